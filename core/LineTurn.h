#pragma once
// Whose turn the serial line is. One routine talks to the station at a time: an
// exchange, or a routine that runs several of them (a card screen's opener, a
// transfer or tick, the card-list upload, a monitoring pass, the connect
// handshake) holds the line until it ends. Exchanges yield to the event loop, so
// the user can act while a routine holds the line; what the user asks for then is
// kept and runs as soon as the line is free, in the order asked, instead of being
// refused half-way by the exchange.
//
// Screens and dialogs that start traffic from a handler call RunWhenLineFree;
// routines that run several exchanges hold a LineHold for their whole length.
// Timer-driven work (a card screen's tick) asks LineFreeForRoutine and waits for
// its next tick when it says no.
#include <functional>
#include <string>

namespace talvo {

// When a routine confirms its card (core/CardSelected.h): BeforeWriting, the
// card's own model is read before the routine's first data frame goes out,
// and nothing is sent to a card that does not give the model the routine holds
// it to; NotNeeded, for a routine that only reads (monitoring, a live read, the
// connect), whose run flag (group "01" item "01" := "1", which every card gets
// from each monitoring pass) goes out unconfirmed: any other data frame it
// sends confirms the card first all the same.
// ReadsOnly, for a command that reads and opens groups (a dialog's Upload):
// as BeforeWriting, but a communication card connected without a model,
// which nothing can be held to, is read all the same (nothing else is sent to
// it: its writes are refused).
enum class Confirm { BeforeWriting, NotNeeded, ReadsOnly };

// How far the card of a routine that writes is confirmed.
enum class CardConfirm {
    NotNeeded,   // a reading routine: only its data frames other than the run flag confirm
    Pending,     // the model is read before the first write
    Confirmed,   // the card gave the model the routine holds it to
    Refused,     // it gave another model, or none: nothing more is written
};

// Holds the line for the lifetime of the object. Code called by the holder keeps
// talking to the station; a handler that runs on top of it (from an event loop
// the holder's wait runs) finds the line busy.
//
// A hold may name the card its routine is for (0 the communication card, 1 to
// 16 a slot), and keeps that card for its whole life. The station sends every
// frame to the card selected last, so while such a hold is the innermost that
// names a card, the line selects that card before a frame goes out unless it
// knows the station has it selected; a routine nested in it for another card
// takes a hold of its own, and when that ends the outer card is selected again
// before the outer routine's next frame. Once a select within the hold has
// failed, nothing more of the routine is sent: its reads and writes fail at
// once, and the routine takes its failure path.
class LineHold {
public:
    LineHold();
    // A hold naming a card is the line's own machinery unless it says
    // otherwise: routines name their card through CardSelected, and the
    // holds of commands (a card screen's tick, a dialog's command) say
    // BeforeWriting. `model`: the model the card is held to before a write
    // ("" the one the card list gave for the slot, or the communication
    // card's model read at the connect).
    explicit LineHold(int card, Confirm confirm = Confirm::NotNeeded, std::string model = {});
    // The hold of one exchange: it does not count as a turn of its own (see LineTurnNumber).
    struct OneExchange {};
    explicit LineHold(OneExchange);
    ~LineHold();
    LineHold(const LineHold&) = delete;
    LineHold& operator=(const LineHold&) = delete;

private:
    void take(int card, bool countsAsTurn, Confirm confirm = Confirm::NotNeeded, std::string model = {});
    long id_;
};

// The card the innermost hold naming one is for; kNoCard when none names one.
inline constexpr int kNoCard = -1;
int HeldCard();
// Whether the innermost hold is a routine's for `card` (a routine nested in it
// for no card, such as an owed stop's try, is a routine of its own).
bool LineHeldFor(int card);
// Whether a select failed within a hold the current routine runs in.
bool HeldCardFailed();
// The confirmation of the innermost hold naming a card (NotNeeded without
// one), the model it holds the card to, and the model the card gave.
CardConfirm HeldCardConfirm();
const std::string& HeldCardExpected();
// Whether the innermost hold naming a card is a command's that only reads (Confirm::ReadsOnly).
bool HeldCardReadsOnly();
const std::string& HeldCardModelRead();
// What the confirmation came to (core/CardSelected.cpp).
void SetHeldCardConfirm(CardConfirm c, const std::string& modelRead = {});
// Whether the routine's writes now are the stop of a move, sent at once
// (core/CardSelected.h, StopOfMoveAtOnce), and setting it on the innermost
// hold naming a card.
bool HeldStopAtOnce();
void SetHeldStopAtOnce(bool atOnce);
// How the innermost hold naming a card has it confirmed before its first
// write: each frame of the model read (and of a fresh select between its two
// looks) with `retries`, and a card found to be another, or to give no model,
// told by the line or left to the routine to tell in its own words (an owed
// stop's try, made every few seconds with one attempt a frame).
struct ConfirmManner {
    int retries = 3;
    bool told = true;
};
ConfirmManner HeldConfirmManner();
void SetHeldConfirmManner(ConfirmManner manner);
// Whether the routine running now stopped because its card was not the one it
// was held to (the user was told so): its own failure message is not shown,
// and the link stays.
bool HeldCardRefused();
// A select within the routine failed: the innermost hold naming a card (else
// the innermost) sends nothing more. Outside every hold it does nothing.
void FailHeldCard();

// The link is to close while a routine that never ends by itself (monitoring)
// holds the line: every routine holding it now sends nothing more, the
// exchange waiting now ends, and they unwind without telling a loss.
void CancelHeldRoutines();
// Whether the routine running now was cancelled so.
bool HeldRoutineCancelled();

// Counts the turns of the line: a new number whenever a routine's outermost hold
// starts (exchanges made outside every routine share the number before them).
long LineTurnNumber();

// True when no exchange waits and no routine below the current event loop holds
// the line (holds taken by the code that called us do not count).
bool LineFree();
// For timer-driven routines: the line is free and no user action waits for it.
bool LineFreeForRoutine();

// Runs the action now when the line is free; otherwise keeps it and runs it from
// the event loop as soon as the line is free. Actions run one at a time in the
// order they were asked for; an action asked for with the key of one that has
// not started yet replaces it (a newer card-list pick replaces an older one).
void RunWhenLineFree(const std::string& key, std::function<void()> action);
// The same for a command whose state may change while it waits: when it runs
// later, it runs only if `stillWanted` says so then (its control is still enabled,
// its window still there). Run at once, it is not asked.
void RunWhenLineFree(const std::string& key, std::function<void()> action, std::function<bool()> stillWanted);

// Whether an action waits for its turn.
bool ActionsWaiting();
bool ActionWaiting(const std::string& key);
// Forgets the waiting actions (the program ends, or a test starts afresh).
void ClearWaitingActions();

}  // namespace talvo
