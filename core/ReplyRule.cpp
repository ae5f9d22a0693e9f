#include "core/ReplyRule.h"

#include <algorithm>

#include "core/TextHelpers.h"

namespace talvo {

namespace {

// A value line: "D" and what the card gives ("DTMOUT" is the station's refusal).
bool isValue(const std::string& line) { return !line.empty() && line[0] == 'D' && line != "DTMOUT"; }

// The item number a value line is tagged with ("D04:BW4" -> "04"), or "" when it carries none.
std::string tagOf(const std::string& line) {
    const std::size_t colon = line.find(':');
    if (!isValue(line) || colon == std::string::npos) return {};
    const std::string tag = line.substr(1, colon - 1);
    return IsUnsignedText(tag) ? tag : std::string();
}

// "01" and "1" are the same item.
bool sameItem(const std::string& a, const std::string& b) {
    return IsUnsignedText(a) && IsUnsignedText(b) && CompareDigitTexts(a, b) == 0;
}

// A decimal number in one spelling: no "+", no leading or trailing zeros, no
// bare point, no "-0"; "" when the text is no plain decimal number.
std::string canonicalNumber(const std::string& s) {
    const ScannedNumber n = ScanNumber(s, {.plusSign = true});
    if (n.length == 0 || n.length != s.size()) return {};
    std::string whole(WithoutLeadingZeros(n.whole));
    std::string_view fraction = n.fraction;
    while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
    if (whole.empty()) whole = "0";
    const std::string out = fraction.empty() ? whole : whole + "." + std::string(fraction);
    return n.negative && out != "0" ? "-" + out : out;
}

// Whether the line is word for word what a station answers to one of the
// frames: its echo, or its data tagged with its item. (Not numbers alike: a
// value "1" read for a channel is no reply to the channel's "01".)
bool isAnyForm(const std::vector<SentData>& list, const std::string& line) {
    return std::any_of(list.begin(), list.end(), [&](const SentData& s) {
        const std::string data = TrimBlanks(s.data);
        const std::string tag = tagOf(line);
        return line == TrimBlanks("D" + s.data) ||
               (!tag.empty() && sameItem(tag, s.item) && line.substr(line.find(':') + 1) == data);
    });
}

}  // namespace

bool IsRefusalLine(const std::string& line) { return line == "CNG" || line == "CNU" || line == "DTMOUT"; }

bool SameData(const std::string& a, const std::string& b) {
    if (a == b) return true;
    const std::string x = canonicalNumber(a), y = canonicalNumber(b);
    return !x.empty() && x == y;
}

bool ConfirmsData(const SentData& sent, const std::string& line) {
    // The line has lost its trailing blanks; so does the echo it is held to.
    if (line == TrimBlanks("D" + sent.data)) return true;
    const std::string tag = tagOf(line);
    return !tag.empty() && sameItem(tag, sent.item) &&
           SameData(line.substr(line.find(':') + 1), TrimBlanks(sent.data));
}

ReplyVerdict JudgeReply(FrameRole role, const std::string& frame, const std::string& line, const ReplyContext& c) {
    const bool value = isValue(line);
    if (role == FrameRole::Group) return value ? ReplyVerdict::Other : ReplyVerdict::Take;
    // "COK" answers group frames only; an empty line or a refusal fails the frame at once.
    if (line == "COK") return ReplyVerdict::Other;
    if (line.empty() || IsRefusalLine(line)) return ReplyVerdict::Take;
    // Anything else that is no value: the item's or the write's answer as the
    // card words it, but never the select's. (It ends the wait; a data frame's
    // attempt then fails on it: no confirmation, no value.)
    if (!value) return role == FrameRole::Select ? ReplyVerdict::Other : ReplyVerdict::Take;
    const std::string tag = tagOf(line);
    if (role == FrameRole::Item) {
        // A value tagged with the item is the item's; one tagged with another
        // item is another frame's. A bare value is the card's answer unless a
        // stray reply may be about and it is word for word the echo of a data
        // frame of this turn (the late reply of a select or a write).
        if (!tag.empty()) return sameItem(tag, frame.substr(1)) ? ReplyVerdict::Take : ReplyVerdict::Other;
        return c.inDoubt && isAnyForm(c.sentThisTurn, line) ? ReplyVerdict::Other : ReplyVerdict::Take;
    }
    const SentData own{c.item, frame.substr(1)};
    if (ConfirmsData(own, line)) return ReplyVerdict::Take;
    // The select is what the line learns the selected card from: its own
    // confirmation alone answers it.
    if (role == FrameRole::Select) return ReplyVerdict::Other;
    if (!tag.empty() && !sameItem(tag, c.item)) return ReplyVerdict::Other;
    if (isAnyForm(c.sentThisTurn, line)) return ReplyVerdict::Other;
    // A write tagged with its item but other data is not taken: it is the
    // item's value (a repeated reply to the item frame), not a confirmation.
    if (role == FrameRole::Write && !tag.empty()) return ReplyVerdict::Other;
    // Any other value is the card's answer (a chunk with the request before
    // it, a channel's value, a card's own word for the data).
    return ReplyVerdict::Take;
}

}  // namespace talvo
