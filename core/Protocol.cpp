#include "core/Protocol.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/CardSelected.h"
#include "core/LineTurn.h"
#include "core/ReplyRule.h"
#include "core/TextHelpers.h"
#include "platform/Services.h"

namespace talvo {

namespace {

constexpr char CR = '\r';
constexpr std::size_t kEchoesKept = 64;

struct ExchangeState {
    bool timerEnabled = false;
    bool expired = false;
    std::int64_t deadline = 0;
    bool waiting = false;
    // A frame went out whose reply did not come (or more came than its reply):
    // what it still sends must not pass for the next frame's reply.
    bool lineSuspect = false;
    // The group of the last group frame, and the item text of the item frame
    // sent since it ("" for none): a data frame may be answered with that
    // item's tagged value.
    std::string groupSent;
    std::string itemSent;
    // The data frames sent in this turn of the line: a reply of one of them
    // is a late one, never the next one's.
    std::vector<SentData> sentThisTurn;
    long dataTurn = -1;
    // The turn in which a reply went missing or a line came that answered
    // nothing: from then on a stray reply may be on the line.
    long doubtTurn = -1;
    // The card the station has selected, as far as the line knows, and the
    // port session it was learned in (it holds only within that session).
    int selected = kCardUnknown;
    long selectedSession = -1;
    // Attempts running now: their own group frames are not checked again.
    int attempts = 0;
    // The card the line knows selected was confirmed in a turn in doubt: a
    // write selects it afresh first.
    bool selectUntrusted = false;
    // Data frames other than the select's that have gone out (DataFramesSent).
    long dataFramesSent = 0;
};

ExchangeState& state() {
    static ExchangeState s;
    return s;
}

platform::SerialPort* port() { return platform::services().serial; }

// Frames are Latin-1 text; a control character inside a group, item or data
// text would split the frame or forge another one, so such a text is refused.
bool isFrameText(const std::string& s) { return !HoldsControl(s); }

// Lets the time pass until `until` at most, with the window live; returns early
// once the port has input or events ran, so callers loop on their condition.
void waitUntil(std::int64_t until, platform::SerialPort* p) {
    platform::Services& sv = platform::services();
    const std::int64_t left = until - platform::NowMs();
    if (sv.clock)
        sv.clock->waitMs(left > 0 ? static_cast<int>(left) : 0, sv.pump, p);
    else if (sv.pump)
        sv.pump->processEventsOnce();
}

// Lets the line fall quiet before a frame goes out: what arrives is a late or
// unasked-for reply and is dropped, until no byte came for kQuietGuardMs, or
// kQuietBoundMs passed in all (a line that never falls quiet is then left to
// the reply rules). False when the port fails.
bool dropUntilQuiet(platform::SerialPort* p) {
    if (!platform::services().clock) {
        // No time to measure quiet by: drop what is there.
        if (p->bytesWaiting() < 0) return false;
        p->readAll();
        return true;
    }
    const std::int64_t start = platform::NowMs();
    std::int64_t lastInput = start;
    for (;;) {
        const int n = p->bytesWaiting();
        if (n < 0) return false;
        const std::int64_t t = platform::NowMs();
        if (n > 0) {
            p->readAll();
            lastInput = t;
        } else if (t - lastInput >= kQuietGuardMs) {
            return true;
        }
        if (t - start >= kQuietBoundMs) return true;
        waitUntil(std::min(lastInput + kQuietGuardMs, start + kQuietBoundMs), p);
    }
}

bool settleLine(platform::SerialPort* p) {
    // Quiet is told by characters, not lines: those of an unfinished line count.
    p->setWholeLines(false);
    const bool ok = dropUntilQuiet(p);
    p->setWholeLines(true);
    return ok;
}

bool isSelectWrite(const std::string& group, const std::string& item) {
    return group == "00" && (item == "01" || item == "41");
}

long portSession() {
    const platform::SerialPort* p = port();
    return p ? p->session() : -1;
}

// What the line knows when a reply line comes.
ReplyContext currentContext() {
    const ExchangeState& s = state();
    return {s.itemSent, s.sentThisTurn, s.doubtTurn == LineTurnNumber()};
}

// A reply went missing, or a line came that answered nothing: a stray reply
// may be on the line for the rest of this turn.
void doubt() { state().doubtTurn = LineTurnNumber(); }

void noteDataSent(const std::string& data) {
    ExchangeState& s = state();
    const SentData sent{s.itemSent, data};
    const auto same = [&](const SentData& d) { return d.item == sent.item && d.data == sent.data; };
    if (std::none_of(s.sentThisTurn.begin(), s.sentThisTurn.end(), same)) {
        // A turn that lasts (monitoring) keeps the most recent ones.
        if (s.sentThisTurn.size() >= kEchoesKept) s.sentThisTurn.erase(s.sentThisTurn.begin());
        s.sentThisTurn.push_back(sent);
    }
}

std::string valueOf(const std::string& reply) { return reply.size() > 1 ? reply.substr(1) : std::string(); }


int knownCard() {
    const ExchangeState& s = state();
    const platform::SerialPort* p = port();
    return p && p->session() == s.selectedSession ? s.selected : kCardUnknown;
}

void learnCard(int card) {
    ExchangeState& s = state();
    s.selected = card;
    s.selectedSession = portSession();
    s.selectUntrusted = false;
}

// A data frame as it is about to go out: the group and item named before it.
struct DataFrameOut {
    const std::string& group;
    const std::string& item;
    const std::string& data;
};

// Group "01" item "01" := "1", the flag that opens a card's group "01": every
// routine writes it into every card it talks to, and each monitoring pass into
// every card of the station, so a card gets nothing from it that it does not
// get from the next pass.
bool isRunFlag(const DataFrameOut& f) {
    return (f.group == "01" || f.group == "1") && (f.item == "01" || f.item == "1") && f.data == "1";
}

// Before a data frame goes out: its card selected (afresh after a select in
// doubt) and confirmed. A data frame is a write to every card but the one it
// is meant for, whatever it is sent for (a write, a read through it, a
// group's open flag): only the select's own frames, the run flag of a routine
// that only reads, and the stop of a move sent at once (see StopOfMoveAtOnce)
// go out without the card confirmed in this routine.
bool readyToWrite(const DataFrameOut& frame) {
    const int card = HeldCard();
    if (card == kNoCard) return true;
    if (card != knownCard() && !SelectCard(CardNoText(card))) return false;
    if (HeldCardConfirm() == CardConfirm::NotNeeded && isRunFlag(frame)) return !HeldCardFailed();
    if (!TrustedSelect()) return false;
    if (HeldCardConfirm() != CardConfirm::Confirmed && !HeldStopAtOnce() &&
        ConfirmHeldCard(HeldConfirmManner().retries).check != CardCheck::Same)
        return false;
    return !HeldCardFailed();
}

// Before an attempt's frames go out: the card the routine holding the line is
// for is selected first, unless the line knows it is; nothing goes out once a
// select of the routine has failed. An attempt that sends a data frame (other
// than the select's) is ready only for its confirmed card.
bool cardReady(bool selectFrame, const DataFrameOut* data = nullptr) {
    if (HeldCardFailed()) return false;
    const int card = HeldCard();
    if (selectFrame || card == kNoCard) return true;
    if (data) return readyToWrite(*data);
    return card == knownCard() || SelectCard(CardNoText(card));
}

// One attempt of a read or write, counted so that its own frames are not checked again.
class Attempt {
public:
    explicit Attempt(bool selectFrame, const DataFrameOut* data = nullptr) : ready_(cardReady(selectFrame, data)) {
        ++state().attempts;
    }
    ~Attempt() { --state().attempts; }
    Attempt(const Attempt&) = delete;
    Attempt& operator=(const Attempt&) = delete;
    bool ready() const { return ready_; }

private:
    bool ready_;
};

// What a write of the select came to: the card the station has selected now;
// a select not taken leaves it in doubt and stops the routine. One confirmed
// in a turn in doubt may have been a late copy's: not trusted for a write.
void noteSelectWrite(const std::string& item, const std::string& data, bool taken) {
    if (taken && item == "41") {
        learnCard(CardNamedBy(data));
        state().selectUntrusted = state().doubtTurn == LineTurnNumber();
    } else if (!taken) {
        learnCard(kCardUnknown);
        FailHeldCard();
    }
}

}  // namespace

std::string CardNoText(int card) { return card == 0 ? std::string("00") : std::to_string(card); }

int CardNamedBy(const std::string& cardNo) {
    if (!IsUnsignedText(cardNo) || cardNo.size() > 2) return kCardUnknown;
    const int n = std::stoi(cardNo);
    return n <= 16 ? n : kCardUnknown;
}

int SelectedCard() { return knownCard(); }

void ForgetSelectedCard() { learnCard(kCardUnknown); }

void NoteStrayLine() {
    state().lineSuspect = true;
    doubt();
}

bool IsRejection(const std::string& reply) {
    return reply.empty() || IsRefusalLine(reply);
}

std::string Retried(int retries, const std::function<std::string()>& attempt) {
    std::string result;
    for (int i = 0; i <= retries; ++i) {
        result = TrimBlanks(attempt());
        if (!result.empty()) break;
    }
    return result;
}

void IntervalTimerOn(int intervalMs) {
    ExchangeState& s = state();
    s.expired = false;
    s.deadline = platform::NowMs() + intervalMs;
    s.timerEnabled = true;
}

void IntervalTimerOff() { state().timerEnabled = false; }

bool IntervalTimerCheck() {
    ExchangeState& s = state();
    if (s.timerEnabled && platform::NowMs() >= s.deadline) s.expired = true;
    return s.expired;
}

bool IntervalTimerEnabled() { return state().timerEnabled; }

bool ExchangeWaiting() { return state().waiting; }

long DataFramesSent() { return state().dataFramesSent; }

void ResetExchange() { state() = ExchangeState{}; }

namespace {

// A data frame is a read through it unless its sender says otherwise.
FrameRole roleOf(const std::string& frame, FrameRole dataRole) {
    if (frame[0] == 'G') return FrameRole::Group;
    if (frame[0] == 'I') return FrameRole::Item;
    return dataRole;
}

// Gets the line ready and sends the frame; false when nothing went out.
bool sendFrame(platform::SerialPort* p, const std::string& frame) {
    ExchangeState& s = state();
    // After a time-out the missed reply may still be on its way, and input
    // waiting now answers no frame of ours: let the line fall quiet first.
    if (s.lineSuspect || p->bytesWaiting() != 0) {
        doubt();
        if (!settleLine(p)) return false;
        s.lineSuspect = false;
    }
    // Nothing that came before the frame can be its reply; the characters of
    // a line not yet ended (which the count above does not see) go too.
    p->dropInput();
    const std::string text = frame.substr(0, frame.size() - 1);
    if (frame[0] == 'G') {
        s.groupSent = text.substr(1);
        s.itemSent.clear();
    }
    if (frame[0] == 'I') s.itemSent = text.substr(1);
    if (s.dataTurn != LineTurnNumber()) {
        s.dataTurn = LineTurnNumber();
        s.sentThisTurn.clear();
    }
    IntervalTimerOn(kReplyTimeoutMs);
    return p->write(frame);
}

// Reads reply lines until one is the frame's own (true, in `reply`), the
// time-out, or a port error. Lines of other frames are passed over.
bool awaitReply(platform::SerialPort* p, const std::string& text, FrameRole role, std::string& reply) {
    ExchangeState& s = state();
    const ReplyContext context = currentContext();
    std::string line;  // the characters since the last CR
    for (;;) {
        waitUntil(s.deadline, p);
        const int waiting = p->bytesWaiting();
        if (waiting < 0) return false;
        // Each CR ends a line; a chunk may hold a stale line and then the reply.
        const std::string chunk = waiting > 0 ? p->readAll() : std::string();
        for (std::size_t i = 0; i < chunk.size(); ++i) {
            if (chunk[i] != CR) {
                line += chunk[i];
                continue;
            }
            const ReplyVerdict v = JudgeReply(role, text, TrimBlanks(line), context);
            if (v == ReplyVerdict::Take) {
                reply = line;
                // Whatever followed the reply answers nothing we sent.
                if (i + 1 < chunk.size()) s.lineSuspect = true;
                return true;
            }
            doubt();
            line.clear();
        }
        if (IntervalTimerCheck() || !IntervalTimerEnabled()) return false;
    }
}

std::string exchange(const std::string& frame, FrameRole dataRole, std::string& reply) {
    reply.clear();
    ExchangeState& s = state();
    platform::SerialPort* p = port();
    if (s.waiting || !p || frame.empty() || frame.back() != CR ||
        !isFrameText(frame.substr(0, frame.size() - 1)))
        return reply;

    // An action kept back while this exchange waits runs once it has ended,
    // even when no routine holds the line around it.
    LineHold hold{LineHold::OneExchange{}};
    s.waiting = true;
    const std::string text = frame.substr(0, frame.size() - 1);
    const FrameRole role = roleOf(frame, dataRole);
    const bool written = sendFrame(p, frame);
    const bool answered = written && awaitReply(p, text, role, reply);
    if (frame[0] == 'D' && written) {
        noteDataSent(text.substr(1));
        if (!isSelectWrite(s.groupSent, s.itemSent)) ++s.dataFramesSent;
    }
    if (!answered) {
        reply.clear();
        if (written) s.lineSuspect = true;
        doubt();
    }
    IntervalTimerOff();
    s.waiting = false;
    return reply;
}

std::string exchangeTrim(const std::string& frame, FrameRole dataRole) {
    const ExchangeState& s = state();
    // A routine's own frames go to its card too; its own data frame only to a
    // card already confirmed (a model read now would stand between the item
    // frame and its data).
    if (s.attempts == 0 && !frame.empty()) {
        if (frame[0] == 'G' && !cardReady(false)) return {};
        if (frame[0] == 'D' && HeldCard() != kNoCard && !isSelectWrite(s.groupSent, s.itemSent) &&
            (HeldCardFailed() || HeldCardConfirm() != CardConfirm::Confirmed))
            return {};
    }
    std::string reply;
    return TrimBlanks(exchange(frame, dataRole, reply));
}

// The data frame of a write or of a read through it, judged as such.
std::string sendData(const std::string& data, FrameRole role) { return exchangeTrim("D" + data + CR, role); }

}  // namespace

std::string TransactTrim(const std::string& frame) { return exchangeTrim(frame, FrameRole::DataRead); }

std::string ReadItemLineOnce(const std::string& group, const std::string& item) {
    if (!isFrameText(group) || !isFrameText(item) || ExchangeWaiting()) return {};
    const Attempt attempt(false);
    if (!attempt.ready()) return {};
    if (TransactTrim("G" + group + CR) != "COK") return {};
    if (item.empty()) return {};
    return TransactTrim("I" + item + CR);
}

std::string ReadItemOnce(const std::string& group, const std::string& item) {
    const std::string r = ReadItemLineOnce(group, item);
    if (const std::string refusal = RefusalIn(r); !refusal.empty()) return refusal;
    if (r == "DTMOUT") return {};
    return valueOf(r);
}

WriteAttempt WriteItemAttempt(const std::string& group, const std::string& item, const std::string& data) {
    // A frame the card did not take: "CNG" and "CNU" say no, anything else is no answer.
    const auto told = [](const std::string& reply) {
        return WriteAttempt{reply == "CNG" || reply == "CNU" ? WriteOutcome::Refused : WriteOutcome::Unanswered, ""};
    };
    if (!isFrameText(group) || !isFrameText(item) || !isFrameText(data) || ExchangeWaiting()) return {};
    const bool select = isSelectWrite(group, item);
    // Every write but the select's own goes only to a card the routine confirmed.
    const DataFrameOut frame{group, item, data};
    const Attempt attempt(select, &frame);
    if (!attempt.ready()) return {};
    const std::string g = TransactTrim("G" + group + CR);
    if (g != "COK") return told(g);
    if (const std::string i = TransactTrim("I" + item + CR); IsRejection(i)) return told(i);
    const std::string d = sendData(data, select ? FrameRole::Select : FrameRole::Write);
    if (IsRejection(d)) return told(d);
    // A line that is neither a reply code nor a value (line noise) confirms nothing.
    if (d[0] != 'D') return {};
    // An answer without a value takes nothing.
    const std::string value = valueOf(d);
    if (value.empty()) return {WriteOutcome::Refused, ""};
    return {WriteOutcome::Taken, value};
}

std::string WriteItemOnce(const std::string& group, const std::string& item, const std::string& data) {
    const WriteAttempt a = WriteItemAttempt(group, item, data);
    return a.outcome == WriteOutcome::Taken ? a.value : std::string();
}

std::string ReadItemThroughDataOnce(const std::string& group, const std::string& item, const std::string& data) {
    if (!isFrameText(group) || !isFrameText(item) || !isFrameText(data) || ExchangeWaiting()) return {};
    // A read, but through a data frame, which is a write to any other card:
    // it goes only to the card the routine confirmed.
    const DataFrameOut frame{group, item, data};
    const Attempt attempt(isSelectWrite(group, item), &frame);
    if (!attempt.ready()) return {};
    if (TransactTrim("G" + group + CR) != "COK") return {};
    if (item.empty()) return {};
    const std::string r = TransactTrim("I" + item + CR);
    if (r == "D    invalid data") return "CNG";
    if (const std::string refusal = RefusalIn(r); !refusal.empty()) return refusal;
    if (r.empty() || r == "DTMOUT") return {};
    // The value the card gives for the data, or "" on any rejection or a line
    // that is no value (line noise).
    const std::string d = sendData(data, FrameRole::DataRead);
    return IsRejection(d) || d[0] != 'D' ? std::string() : valueOf(d);
}

bool SelectCard(const std::string& cardNo, int retries, SelectFrames frames) {
    const auto write = [retries](const char* item, const std::string& data) {
        return !WriteItem(retries, "00", item, data).empty();
    };
    switch (frames) {
    case SelectFrames::Both: return write("01", "F") && write("41", cardNo);
    case SelectFrames::ItemOnly: return write("41", cardNo);
    case SelectFrames::ItemThenF: return write("41", cardNo) && write("01", "F");
    case SelectFrames::ViaCommCard: return write("01", "F") && write("41", "00") && write("41", cardNo);
    case SelectFrames::BothUnlessKnown:
        return (CardNamedBy(cardNo) != kCardUnknown && knownCard() == CardNamedBy(cardNo)) ||
               (write("01", "F") && write("41", cardNo));
    }
    return false;
}

std::string ReadItem(int retries, const std::string& group, const std::string& item) {
    return Retried(retries, [&] { return ReadItemOnce(group, item); });
}

bool SelectAfresh(const std::string& cardNo, int retries) {
    learnCard(kCardUnknown);
    // What the line still carries is dropped first.
    if (platform::SerialPort* p = port(); p && !state().waiting && !settleLine(p)) return false;
    const bool ok = SelectCard(cardNo, retries);
    if (ok) state().selectUntrusted = false;
    return ok;
}

bool TrustedSelect() {
    const ExchangeState& s = state();
    const int card = HeldCard();
    if (card == kNoCard || !s.selectUntrusted || card != knownCard()) return true;
    return SelectAfresh(CardNoText(card));
}

std::string WriteItem(int retries, const std::string& group, const std::string& item, const std::string& data) {
    std::string r = Retried(retries, [&] { return WriteItemOnce(group, item, data); });
    if (isSelectWrite(group, item)) noteSelectWrite(item, data, !r.empty());
    return r;
}

std::string ReadItemThroughData(int retries, const std::string& group, const std::string& item,
                                const std::string& data) {
    return Retried(retries, [&] { return ReadItemThroughDataOnce(group, item, data); });
}

void PauseMs(int ms) {
    platform::Services& sv = platform::services();
    if (!sv.clock) {
        if (sv.pump) sv.pump->processEventsOnce();
        return;
    }
    const std::int64_t end = sv.clock->nowMs() + std::max(ms, 0);
    do {
        const std::int64_t left = end - sv.clock->nowMs();
        sv.clock->waitMs(left > 0 ? static_cast<int>(left) : 0, sv.pump);
    } while (sv.clock->nowMs() < end);
}

void ShowCommError() {
    if (auto* m = platform::services().messages)
        m->show("Communication error. Check the signal conditioner, cable and/or COM port setting.",
                "Test of communication", platform::MsgIcon::Exclamation);
}

}  // namespace talvo
