#pragma once
// The station protocol over the serial line: group, item and data frames ending
// in CR, one exchange at a time, replies ending in CR within 3000 ms, and the
// retry wrappers every screen reads and writes the station through.
#include <functional>
#include <string>

namespace talvo {

inline constexpr int kReplyTimeoutMs = 3000;
// Before a frame goes out after a time-out, or while input nobody asked for is
// waiting, the line must stay this long without a byte (at most kQuietBoundMs
// in all); what arrives meanwhile is dropped.
inline constexpr int kQuietGuardMs = 100;
inline constexpr int kQuietBoundMs = 1000;

// Reads one item; at most retries + 1 attempts. A value, "CNG", "NEEDLESS" or "" (failed).
std::string ReadItem(int retries, const std::string& group, const std::string& item);
// Writes one item; the data reply's value or "" (failed). Rejections fail the attempt.
std::string WriteItem(int retries, const std::string& group, const std::string& item, const std::string& data);
// A read through a data frame: the item frame, then `data` (a channel, a
// chunk's address, or nothing), whose reply is the value the card gives for
// it. "CNG" (also the item's "D    invalid data"), "NEEDLESS", the value or
// "" (failed). Its own card keeps nothing of it, but to any other card the
// data frame is a write: it goes out only to a card its routine confirmed,
// as a write does (core/CardSelected.h).
std::string ReadItemThroughData(int retries, const std::string& group, const std::string& item,
                                const std::string& data);

// A read's result that is no value: the card refused the item ("CNG") or does
// not use it ("NEEDLESS"). A value never reads so, and "" is no answer at all.
// Inline, so that code which only tells refusals apart (the file readers the
// fuzz targets build alone) needs no exchange.
inline bool IsRefusal(const std::string& result) { return result == "CNG" || result == "NEEDLESS"; }
// The refusal a reply line words, as a read gives it: "CNG" for "CNG",
// "NEEDLESS" for "CNU"; "" for any other line.
inline std::string RefusalIn(const std::string& line) {
    return line == "CNG" ? "CNG" : line == "CNU" ? "NEEDLESS" : std::string();
}

// The one card select: its frames. A routine names the card it talks to
// through CardSelected (core/CardSelected.h), which holds the line for that
// card and sends these frames; while it holds the line, the line selects the
// card again by itself whenever it does not know the station has it selected
// (LineHold). Nothing else calls this: only CardSelected and the line's own
// machinery do. The writes go out as `frames` says, each with retries + 1
// attempts:
//   Both             group "00" item "01" := "F", then item "41" := the card No.
//   ItemOnly         item "41" alone (the routine has written "F" before)
//   ItemThenF        item "41", then item "01" := "F"
//   ViaCommCard      "F", item "41" := "00", then item "41" := the card No.
//   BothUnlessKnown  nothing where the line knows the card selected, else as
//                    Both (a routine that sends no frame it can do without)
// The card No. is "00" or "0" for the communication card, "1" to "16" a slot.
// It stops at the first write the card does not answer, and then the station's
// selection is unknown and the routine holding the line is stopped: nothing
// more of it is sent. True when every write was answered (or none was needed);
// the line then knows the card selected. A select never changes the card a
// hold was taken for.
enum class SelectFrames { Both, ItemOnly, ItemThenF, ViaCommCard, BothUnlessKnown };
bool SelectCard(const std::string& cardNo, int retries = 3, SelectFrames frames = SelectFrames::Both);
inline bool SelectCard(int slot, int retries = 3, SelectFrames frames = SelectFrames::Both) {
    return SelectCard(std::to_string(slot), retries, frames);
}

// A fresh select of the card: the line first falls quiet (a late reply to an
// earlier frame is dropped, not taken for this select's), then the select goes
// out whole. Its confirmation is trusted for writing whatever the turn went
// through before it.
bool SelectAfresh(const std::string& cardNo, int retries = 3);
// Before a write, or the model read that confirms a card for one: once a reply
// went missing or a stray line came in a turn, a select confirmed in it may
// have been answered by a late copy of an earlier one, and the card it names
// may not be the one selected: that card is selected afresh (a sound line
// never goes through this). False when that select fails.
bool TrustedSelect();

// A line came that answers nothing asked of the card (noise, a late reply in
// another answer's place): a stray reply may be about for the rest of this
// turn, and the next frame lets the line fall quiet first.
void NoteStrayLine();

// The card the station has selected, as far as the line knows: 0 the
// communication card, 1 to 16 a slot, or kCardUnknown (nothing selected since
// the port was last opened or closed, by anyone, or a write of the select that
// was not answered, whose effect on the station is in doubt).
inline constexpr int kCardUnknown = -1;
int SelectedCard();
// The card number a select writes ("00" and "0" the communication card), or
// kCardUnknown for a text that names no card.
int CardNamedBy(const std::string& cardNo);
// The text a select writes for card `card`: "00" for the communication card (0),
// "1" to "16" for a slot.
std::string CardNoText(int card);
// The station may have lost its selection.
void ForgetSelectedCard();

// A trimmed reply that fails a write's item or data frame: "" (no reply), "CNU",
// "CNG" or the station's own time-out "DTMOUT".
bool IsRejection(const std::string& reply);

// The wrappers' loop, for a card's own kind of attempt: up to retries + 1 calls
// of `attempt`; the first result that is not empty once its blanks are trimmed,
// or "" when every attempt failed.
std::string Retried(int retries, const std::function<std::string()>& attempt);

// Single attempts, each from the group frame on. Input waiting when one starts
// (a late or extra reply) is dropped once the line has fallen quiet; it never
// passes for a reply nor blocks the line.
std::string ReadItemOnce(const std::string& group, const std::string& item);
std::string WriteItemOnce(const std::string& group, const std::string& item, const std::string& data);
// The frames of ReadItemOnce, giving the item frame's reply line as it came
// (blanks trimmed): "" when none came (or the group frame was not accepted).
std::string ReadItemLineOnce(const std::string& group, const std::string& item);

// How one write attempt went: the card took the data; refused it ("CNG" or
// "CNU" to one of its frames, or a data reply without a value); or did not
// answer (no reply, the station's own time-out "DTMOUT", a line to the data
// frame that is neither a reply code nor a value, nothing sent). A write other
// than the select's goes out only to a card its routine confirmed
// (core/CardSelected.h): nothing is sent otherwise.
enum class WriteOutcome { Taken, Refused, Unanswered };
struct WriteAttempt {
    WriteOutcome outcome = WriteOutcome::Unanswered;
    std::string value;  // the data reply's value when taken
};
// The attempt WriteItemOnce makes, the same frames, with its outcome told;
// WriteItemOnce gives the value of a taken one and "" otherwise.
WriteAttempt WriteItemAttempt(const std::string& group, const std::string& item, const std::string& data);
// One attempt of ReadItemThroughData.
std::string ReadItemThroughDataOnce(const std::string& group, const std::string& item, const std::string& data);

// One exchange: the reply without its CR, blanks trimmed; "" on time-out or
// port error. Replies are taken line by line: a line that is not this frame's
// own by the reply rule (core/ReplyRule.h: a late or repeated reply, another
// item's value, "COK" to an item or data frame) is dropped and the wait goes
// on within the same 3000 ms. A data frame sent here is judged as a read
// through it; the writes above are judged as writes (their echo, or tagged
// with their item and the same data). The wait sleeps on the port, the event
// loop and the deadline together, so it costs no processor while the window
// stays live.
std::string TransactTrim(const std::string& frame);

// True while an exchange waits for its reply. A second exchange asked for meanwhile
// (from a handler run by the wait) is refused: it sends nothing and gives "".
bool ExchangeWaiting();

// How many data frames other than the select's have gone out on the line. A
// write that fails may have failed before its data frame left (the select,
// the card's model read, its group or item frame) or after it (no answer):
// a caller for whom that differs (a motor's run, which needs its stop once it
// left) compares the count before and after the write.
long DataFramesSent();

// Lets ms milliseconds pass with the window live: events run as they come and
// the processor sleeps in between. With ms <= 0 it runs the pending events once.
void PauseMs(int ms);

// Puts the exchange back in its start state: idle, time-out off, no late reply
// expected on the line. For a fresh start of the program state.
void ResetExchange();

// "Communication error. ..." titled "Test of communication".
void ShowCommError();

// The reply time-out. Off disarms it, which also ends a waiting exchange.
void IntervalTimerOn(int intervalMs);
void IntervalTimerOff();
bool IntervalTimerCheck();
bool IntervalTimerEnabled();

}  // namespace talvo
