#pragma once
// Which reply line belongs to the frame that waits for one. A station confirms
// a write with its echo ("D3") or tagged with its item ("D41:3"); both are the
// write's own. A line that is recognisably another frame's (a late or repeated
// reply, a value of another item) never answers the frame waiting, so that a
// lost reply is never taken for a received one.
#include <string>
#include <vector>

namespace talvo {

// What the frame waiting for its reply is.
enum class FrameRole {
    Group,     // "G" + group
    Item,      // "I" + item: a read, or the item frame of a write
    Select,    // the data frame of the card select (group "00", item "01" or "41")
    Write,     // the data frame of any other write: the card is to take the data
    DataRead,  // a data frame that asks the card for a value (a channel, a chunk)
};

// A data frame: the item named before it and its data (the frame's text after "D").
struct SentData {
    std::string item;
    std::string data;
};

struct ReplyContext {
    // The item named since the last group frame ("" for none).
    std::string item;
    // The data frames sent earlier in this turn of the line.
    std::vector<SentData> sentThisTurn;
    // A reply went missing in this turn, or a line answered nothing: a stray
    // reply may be on the line.
    bool inDoubt = false;
};

enum class ReplyVerdict {
    Take,   // the frame's reply
    Other,  // another frame's reply: passed over, the wait goes on
};

// A line by which the station turns a frame down: "CNG", "CNU", or its own
// time-out "DTMOUT".
bool IsRefusalLine(const std::string& line);

// `frame` is the frame without its CR; `line` a reply line with its blanks trimmed.
ReplyVerdict JudgeReply(FrameRole role, const std::string& frame, const std::string& line, const ReplyContext& c);

// Whether `line` is a data frame's own confirmation: its echo, or tagged with
// its item and carrying the same data.
bool ConfirmsData(const SentData& sent, const std::string& line);

// Whether two data texts say the same: equal, or the same decimal number
// ("03" and "3", "+1.50" and "1.5").
bool SameData(const std::string& a, const std::string& b);

}  // namespace talvo
