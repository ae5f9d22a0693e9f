#include "core/OwedStops.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "core/CardList.h"
#include "core/CardSelected.h"
#include "core/Globals.h"
#include "core/LineTurn.h"
#include "core/MainView.h"
#include "core/Protocol.h"
#include "platform/Services.h"

namespace talvo {

namespace {

struct Owed {
    long id;
    int slot;
    std::string model;
    std::function<bool()> send;
    std::int64_t lastTry = 0;
    bool tried = false;
};

struct OwedState {
    // Stops stay here while they are tried, so that whoever asks meanwhile
    // (closing the window) still sees them owed.
    std::vector<Owed> owed;
    long nextId = 1;
    std::set<int> unansweredOnScreen;  // slots whose screen sends the stop again itself
    bool sending = false;
    std::string shown;
};

OwedState& state() {
    static OwedState s;
    return s;
}

void tell(const std::string& text) {
    if (auto* m = platform::services().messages) m->show(text, "", platform::MsgIcon::Exclamation);
}

std::string notStopped(int slot) {
    return "The actuator on slot " + std::to_string(slot) + " could not be stopped: its card did not answer.";
}

}  // namespace

void TellStopDropped(int slot, const std::string& model) {
    tell("The actuator formerly on slot " + std::to_string(slot) +
         " was not stopped by the program: the slot now holds " +
         (model == "NONE" || model.empty() ? std::string("no card") : "another card (" + model + ")") + ".");
}

namespace {

void showOwed() {
    OwedState& s = state();
    const std::string text = OwedStopsText();
    if (text == s.shown) return;
    s.shown = text;
    mainView().setStopsOwed(text);
}

bool portOpen() {
    const platform::SerialPort* port = platform::services().serial;
    return port && port->isOpen();
}

// Whether a try can be made now: every try reads the slot's model first, so
// it needs the link up.
bool canTry() { return G().Connected && portOpen(); }

bool due(const Owed& o) { return !o.tried || platform::NowMs() - o.lastTry >= kOwedStopRetryMs; }

enum class Tried { Answered, Owed, Dropped };

Owed* find(long id) {
    auto& owed = state().owed;
    const auto it = std::find_if(owed.begin(), owed.end(), [id](const Owed& o) { return o.id == id; });
    return it == owed.end() ? nullptr : &*it;
}

// The slot's card as the card list reads it, one attempt a frame, so that a
// silent station never stalls the line: its model, "NONE" for an empty slot,
// or "" when no answer in the list's own form came (core/CardAnswers.h: a bare
// echo, a number or noise names no card).
std::string slotCardNow(int slot) {
    // A read: no select where the line knows the communication card selected.
    const CardSelected list(0, 0, SelectFrames::BothUnlessKnown, Confirm::NotNeeded);
    if (!list) return {};
    const SlotModel read = ReadSlotModel(slot, 0);
    return read.kind == Answer::Card ? read.model : std::string();
}

// One try: the slot's card is read first, every time, and the stop is tried
// only while the slot list names the same actuator. A slot that names another
// card, or none, is read once more: a late copy of an earlier answer could
// have named it, and the stop goes only when both reads agree. The stop's
// frames, like every data frame, follow the card's own model read in this
// turn (one attempt a frame): a card that names another model in both its
// looks gets nothing, and its stop goes with the actuator, told; one that
// gives no model keeps its stop owed. Nothing held across the calls out: they
// may show a box, during which the registry may change.
Tried tryOnce(long id) {
    const Owed* o = find(id);
    if (!o) return Tried::Dropped;
    const int slot = o->slot;
    const std::string owedModel = o->model;
    const std::function<bool()> send = o->send;
    // The slot's read and the stop's frames are one turn of the line: what
    // the read met (a stray line, a lost reply) still counts for the stop.
    const LineHold wholeTry;
    const std::string card = slotCardNow(slot);
    // Nothing is known of the slot now.
    if (card.empty()) return Tried::Owed;
    if (card != owedModel) {
        if (slotCardNow(slot) != card) return Tried::Owed;
        TellStopDropped(slot, card);
        return Tried::Dropped;
    }
    // The stop's first write reads the card's own model; what it finds is
    // told here, in the stop's own words, not by the line.
    LineHold stop(slot, Confirm::BeforeWriting, owedModel);
    SetHeldConfirmManner({.retries = 0, .told = false});
    const bool answered = send();
    if (HeldCardConfirm() == CardConfirm::Refused && RefusedCardCheck() == CardCheck::Other) {
        TellStopDropped(slot, HeldCardModelRead());
        return Tried::Dropped;
    }
    return answered ? Tried::Answered : Tried::Owed;
}

void tryStop(long id) {
    const Tried t = tryOnce(id);
    Owed* o = find(id);
    if (!o) return;
    if (t != Tried::Owed) {
        auto& owed = state().owed;
        owed.erase(owed.begin() + (o - owed.data()));
        return;
    }
    // The next try waits its time from the end of this one, so a silent card
    // holds the line a few seconds at a time, with the rest of the time free.
    o->tried = true;
    o->lastTry = platform::NowMs();
}

// The stop most overdue of those due: one never tried first, then the one
// waiting longest; 0 when none is due.
long mostOverdue() {
    const Owed* best = nullptr;
    for (const Owed& o : state().owed) {
        if (!due(o)) continue;
        if (!best || (best->tried && (!o.tried || o.lastTry < best->lastTry))) best = &o;
    }
    return best ? best->id : 0;
}

// `one`: the turn's single try, of the stop most overdue; else every stop.
bool sendStops(bool one) {
    OwedState& s = state();
    if (s.sending || s.owed.empty()) return s.owed.empty();
    // Nothing can reach the card now: it goes out once the link is up again.
    if (!canTry()) return false;
    s.sending = true;
    std::vector<long> ids;
    if (one) {
        if (const long id = mostOverdue()) ids.push_back(id);
    } else {
        for (const Owed& o : s.owed) ids.push_back(o.id);
    }
    for (const long id : ids) tryStop(id);
    s.sending = false;
    showOwed();
    return s.owed.empty();
}

}  // namespace

void OweStop(int slot, const std::string& model, std::function<bool()> send) {
    OwedState& s = state();
    s.unansweredOnScreen.erase(slot);
    // A stop already owed to the slot is not told twice.
    const bool toldBefore = StopOwed(slot);
    // Its first try has just failed: the next waits its time.
    s.owed.push_back({s.nextId++, slot, model, std::move(send), platform::NowMs(), true});
    showOwed();
    if (!toldBefore) tell(notStopped(slot) + " The stop is sent again before anything else.");
}

void StopUnanswered(int slot) {
    OwedState& s = state();
    if (!s.unansweredOnScreen.insert(slot).second) return;
    showOwed();
    tell(notStopped(slot) + " The stop is sent again until the card answers it.");
}

void StopAnswered(int slot) {
    if (state().unansweredOnScreen.erase(slot) > 0) showOwed();
}

bool StopsOwed() { return !state().owed.empty() || !state().unansweredOnScreen.empty(); }

bool StopOwed(int slot) {
    const OwedState& s = state();
    return s.unansweredOnScreen.count(slot) > 0 ||
           std::any_of(s.owed.begin(), s.owed.end(), [slot](const Owed& o) { return o.slot == slot; });
}

std::string OwedStopsText() {
    const OwedState& s = state();
    std::set<int> slots = s.unansweredOnScreen;
    for (const Owed& o : s.owed) slots.insert(o.slot);
    if (slots.empty()) return {};
    std::string list;
    for (int slot : slots) list += (list.empty() ? "" : ", ") + std::to_string(slot);
    return (slots.size() == 1 ? "Stop owed: slot " : "Stops owed: slots ") + list;
}

bool SendOwedStops() { return sendStops(true); }

bool SendOwedStopsNow() { return sendStops(false); }

void ServeOwedStops() {
    const OwedState& s = state();
    if (s.owed.empty() || s.sending || !LineFreeForRoutine() || platform::topModal() != 0) return;
    if (!canTry() || std::none_of(s.owed.begin(), s.owed.end(), due)) return;
    // A turn's start tries the stop that is due.
    LineHold turn;
}

void OwedStopsAwaitCardList() {
    // Tried as soon as the link is up.
    for (Owed& o : state().owed) o.tried = false;
    // The screen that sent its stop itself is gone with the link; what it
    // still owed went to the registry before the link closed.
    state().unansweredOnScreen.clear();
    showOwed();
}

namespace {
auto owedToOther(int slot, const std::string& model) {
    return [slot, model](const Owed& o) { return o.slot == slot && o.model != model; };
}
}  // namespace

bool StopOwedToOther(int slot, const std::string& model) {
    const auto& owed = state().owed;
    return std::any_of(owed.begin(), owed.end(), owedToOther(slot, model));
}

void DropStopsOwedToOther(int slot, const std::string& model) {
    OwedState& s = state();
    if (!StopOwedToOther(slot, model)) return;
    s.owed.erase(std::remove_if(s.owed.begin(), s.owed.end(), owedToOther(slot, model)), s.owed.end());
    showOwed();
    TellStopDropped(slot, model);
}

void ForgetOwedStops() {
    OwedState& s = state();
    s.owed.clear();
    s.unansweredOnScreen.clear();
    showOwed();
}

}  // namespace talvo
