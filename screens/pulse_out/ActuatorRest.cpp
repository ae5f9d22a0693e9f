#include "screens/pulse_out/ActuatorRest.h"

#include <cstdint>
#include <utility>

#include "core/CardSelected.h"
#include "core/Connection.h"
#include "core/Globals.h"
#include "core/LineTurn.h"
#include "core/OwedStops.h"
#include "core/Protocol.h"
#include "platform/Services.h"

namespace talvo::screens {

ActuatorLine::Went StationLine::write(const std::string& group, const std::string& item, const std::string& data) {
    const long before = DataFramesSent();
    if (!WriteItem(retries_, group, item, data).empty()) return Went::Answered;
    return DataFramesSent() != before ? Went::Unanswered : Went::NotOut;
}

ActuatorLine::Went StationLine::writeStopAtOnce(const std::string& group, const std::string& item,
                                                const std::string& data) {
    const StopOfMoveAtOnce atOnce;
    return write(group, item, data);
}

std::string StationLine::read(const std::string& group, const std::string& item) {
    return ReadItem(retries_, group, item);
}

void TellUnanswered(int slot, const std::vector<std::string>& commands) {
    // A card that is not the screen's actuator got none of them, and that was told.
    if (commands.empty() || HeldCardRefused()) return;
    std::string list;
    for (const std::string& c : commands) list += (list.empty() ? "" : ", ") + c;
    // A command to a motor that may not have gone out is never passed over in silence.
    if (auto* m = platform::services().messages)
        m->show("The actuator on slot " + std::to_string(slot) + " did not answer: " + list + " may not have reached it.",
                "", platform::MsgIcon::Exclamation);
}

ActuatorRest::ActuatorRest(ActuatorSetting& setting, std::function<void()> shownAtRest)
    : setting_(setting),
      shownAtRest_(std::move(shownAtRest)),
      key_("ActuatorRest@" + std::to_string(reinterpret_cast<std::uintptr_t>(this))),
      self_(std::make_shared<ActuatorRest*>(this)) {
    // The link may go down or the program end while the motor runs.
    SetBeforeLinkCloses(key_, [this] { return bringToRest(); });
}

ActuatorRest::~ActuatorRest() { SetBeforeLinkCloses(key_, {}); }

bool ActuatorRest::owed() const { return setting_.owesStop() || setting_.testSendAsked(); }

std::shared_ptr<ActuatorStop> ActuatorRest::owedTo(int slot) const {
    const auto it = owed_.find(slot);
    if (it == owed_.end()) return nullptr;
    auto stop = it->second.stop.lock();
    return stop && stop->any() ? stop : nullptr;
}

bool ActuatorRest::sendOwedFirst(ActuatorLine& line) {
    const std::shared_ptr<ActuatorStop> before = owedTo(slot_);
    // What the registry finds answered here it gives up at its next try.
    return !before || SendStop(*before, line);
}

bool ActuatorRest::bringToRest() {
    if (!owed()) return true;
    if (!LineFree()) return false;
    const int slot = slot_;
    const CardSelected card(slot);
    // Nothing goes to a card that is not the screen's actuator: it is
    // confirmed before the first frame for it.
    const CardCheck check = card ? ConfirmHeldCard().check : CardCheck::Unanswered;
    if (check == CardCheck::Other || check == CardCheck::Refused) {
        cardNotConfirmed(check);
        return true;
    }
    StationLine line;
    auto stop = std::make_shared<ActuatorStop>(setting_.takeStop());
    // A stop still owed to the card from before goes with this one, as one
    // (alone, the registry tries it, core/OwedStops.h).
    const std::shared_ptr<ActuatorStop> before = owedTo(slot);
    if (before) {
        before->add(*stop);
        stop = before;
    }
    // The motors stop before anything else goes to the card; what the user
    // asked of the test mode follows, as the tick would have sent it (it is
    // told when it could not go: no select, or a motor not stopped).
    const bool motorsStopped = check == CardCheck::Same && SendMotorStops(*stop, line);
    if (motorsStopped)
        setting_.sendTestRequests(line);
    else
        setting_.dropTestRequests();
    std::vector<std::string> unanswered = setting_.takeUnanswered();
    if (shownAtRest_) shownAtRest_();
    if (stop->any() && !(motorsStopped && SendStop(*stop, line)) && stop != before)
        owe(stop);
    else
        StopAnswered(slot);
    TellUnanswered(slot, unanswered);
    return true;
}

void ActuatorRest::owe(std::shared_ptr<ActuatorStop> stop) {
    const int slot = slot_;
    const CardRecord* rec = G().CardRecords.get(slot);
    const std::string model = rec ? rec->CardType : std::string();
    // One stop owed to a card at a time: a later one joins it, so that no
    // try of an older one ends a mode before a newer one's motor has stopped.
    if (const auto before = owedTo(slot); before && owed_[slot].model == model) {
        before->add(*stop);
        StopAnswered(slot);
        return;
    }
    owed_[slot] = {stop, model};
    // Later tries take one attempt a frame, so that a silent card never stalls
    // the line; each reads the slot's card on the slot list first, and the
    // first of the frames sent here reads the card's own model (the registry
    // holds the line for the slot while this runs, core/OwedStops.h).
    OweStop(slot, model, [slot, stop] {
        // Its screen may have sent it meanwhile.
        if (!stop->any()) return true;
        const CardSelected again(slot, 0);
        StationLine once(0);
        return again && SendStop(*stop, once);
    });
}

void ActuatorRest::cardNotConfirmed(CardCheck check) {
    // What was asked of the actuator does not go to the card now in its slot.
    setting_.dropTestRequests();
    setting_.takeUnanswered();
    auto stop = std::make_shared<ActuatorStop>(setting_.takeStop());
    if (shownAtRest_) shownAtRest_();
    // A stop owed from before takes this one with it: its own next try reads
    // the slot and decides, and tells.
    if (const auto before = owedTo(slot_)) {
        before->add(*stop);
        StopAnswered(slot_);
        return;
    }
    // Another card there: the actuator is gone, and its stop with it (the
    // user was told which card the slot holds, and that a stop it was owed did
    // not reach it). A card that keeps its model to itself may still be the
    // actuator: its stop stays owed, each try reading the slot's model first.
    if (check == CardCheck::Refused && stop->any()) {
        owe(stop);
        return;
    }
    StopAnswered(slot_);
    if (check == CardCheck::Other && stop->any()) TellStopDropped(slot_, HeldCardModelRead());
}

void ActuatorRest::bringToRestSoon() {
    if (bringToRest()) return;
    std::weak_ptr<ActuatorRest*> self = self_;
    RunWhenLineFree(key_, [self] {
        if (const auto rest = self.lock()) (*rest)->bringToRest();
    });
}

}  // namespace talvo::screens
