// Which reply line answers the frame waiting for one, shape by shape, in both
// ways a station confirms a write (its echo, or tagged with its item).
#include <gtest/gtest.h>

#include "core/CardAnswers.h"
#include "core/ReplyRule.h"

using namespace talvo;

namespace {

constexpr ReplyVerdict Take = ReplyVerdict::Take;
constexpr ReplyVerdict Other = ReplyVerdict::Other;

struct Shape {
    const char* why;
    FrameRole role;
    const char* frame;
    const char* item;  // named since the group frame
    const char* line;
    ReplyVerdict verdict;
};

// Earlier data frames of the turn: the select of card 3 and a write of "1" to item 01.
ReplyContext turn(const std::string& item, bool inDoubt = false) {
    return {item, {{"41", "3"}, {"01", "1"}}, inDoubt};
}

}  // namespace

TEST(ReplyRule, EveryShapeOfReply) {
    const FrameRole G = FrameRole::Group, I = FrameRole::Item, S = FrameRole::Select, W = FrameRole::Write,
                    R = FrameRole::DataRead;
    const Shape shapes[] = {
        // Group frames take anything but a value.
        {"group accepted", G, "G00", "", "COK", Take},
        {"group refused", G, "G00", "", "CNG", Take},
        {"station time-out", G, "G00", "", "DTMOUT", Take},
        {"a value never answers a group", G, "G00", "", "D41:3", Other},
        {"nor an echo", G, "G00", "", "D3", Other},
        // Item frames: a value tagged with the item, a bare value, a refusal.
        {"tagged with the item", I, "I40", "", "D40:1.02", Take},
        {"the item as one digit", I, "I1", "", "D01:F", Take},
        {"tagged with another item", I, "I40", "", "D04:BW4", Other},
        {"a late tagged select", I, "I40", "", "D41:3", Other},
        {"COK is a group's", I, "I40", "", "COK", Other},
        {"refused", I, "I40", "", "CNG", Take},
        {"not used", I, "I40", "", "CNU", Take},
        {"no reply", I, "I40", "", "", Take},
        {"bare value", I, "I04", "", "DK6-OW1:RUN", Take},
        {"a bare value like this turn's select echo, on a sound line", I, "I10", "", "D3", Take},
        // The select: its echo, or its own tag with the same card number.
        {"echo", S, "D3", "41", "D3", Take},
        {"tagged", S, "D3", "41", "D41:3", Take},
        {"tagged, the number as two digits", S, "D3", "41", "D41:03", Take},
        {"tagged, the item as one digit", S, "D03", "41", "D41:3", Take},
        {"the flag, tagged", S, "DF", "01", "D01:F", Take},
        {"another card's select", S, "D3", "41", "D41:15", Other},
        {"another card's echo", S, "D3", "41", "D15", Other},
        {"begins like the echo", S, "D3", "41", "D3:+210.5", Other},
        {"begins like the echo, with more", S, "DF", "01", "DF0", Other},
        {"the flag tagged with the card item", S, "DF", "01", "D41:F", Other},
        {"the item's value", S, "D3", "41", "D41:15", Other},
        {"a word of the card", S, "D3", "41", "XYZ", Other},
        {"COK", S, "D3", "41", "COK", Other},
        {"refused", S, "D3", "41", "CNG", Take},
        {"no reply", S, "D3", "41", "", Take},
        // A write: its echo, or tagged with its item and the same data.
        {"echo", W, "D-150", "42", "D-150", Take},
        {"tagged", W, "D-150", "42", "D42:-150", Take},
        {"tagged, the same number", W, "D1.5", "42", "D42:+1.50", Take},
        {"tagged, text data", W, "DW1004ABCD", "41", "D41:W1004ABCD", Take},
        {"the item's old value, repeated", W, "D0", "42", "D42:1", Other},
        {"another item's value", W, "D0", "42", "D43:0", Other},
        {"this turn's select echo", W, "D0", "42", "D3", Other},
        {"this turn's select, tagged", W, "D0", "42", "D41:3", Other},
        {"this turn's write to another item, tagged", W, "D0", "42", "D01:1", Other},
        {"the card's own answer", W, "D0", "42", "D    NG", Take},
        {"a bare value", W, "D0", "42", "D7", Take},
        {"COK", W, "D0", "42", "COK", Other},
        {"refused", W, "D0", "42", "CNU", Take},
        // A read through the data frame: the value the card gives.
        {"the channel's value", R, "D02", "05", "D05:11", Take},
        {"a value like the channel's number", R, "D02", "50", "D50:1", Take},
        {"a chunk with its request", R, "DR0010", "37", "DR00100102030405060708", Take},
        {"a chunk alone", R, "DR0010", "37", "D0102030405060708", Take},
        {"another item's value", R, "D02", "05", "D06:11", Other},
        {"this turn's select echo", R, "D02", "05", "D3", Other},
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(std::string(s.why) + ": " + s.frame + " answered '" + s.line + "'");
        EXPECT_EQ(JudgeReply(s.role, s.frame, s.line, turn(s.item)), s.verdict);
    }
}

// Once a reply went missing in the turn, a bare value that is word for word a
// data frame's echo of this turn may be its late reply: an item read passes it
// over (the slot-model read takes no "D0", "DF", "D00" or "D1").
TEST(ReplyRule, InDoubtABareEchoOfThisTurnAnswersNoItemRead) {
    const ReplyContext context{"", {{"01", "F"}, {"41", "00"}, {"41", "0"}, {"01", "1"}}, true};
    for (const char* late : {"DF", "D00", "D0", "D1"}) {
        SCOPED_TRACE(late);
        EXPECT_EQ(JudgeReply(FrameRole::Item, "I10", late, context), Other);
    }
    EXPECT_EQ(JudgeReply(FrameRole::Item, "I10", "D10:BW4", context), Take);
    EXPECT_EQ(JudgeReply(FrameRole::Item, "I10", "D2", context), Take);
}

TEST(ReplyRule, SameDataComparesNumbersAsNumbers) {
    const struct {
        const char *a, *b;
        bool same;
    } cases[] = {
        {"3", "03", true},     {"+1.50", "1.5", true}, {"0", "-0", true},     {"1.", "1", true},
        {"-2", "2", false},    {"F", "F", true},       {"F", "f", false},     {"1,2", "01,2", false},
        {"", "", true},        {"", "0", false},       {"1e3", "1000", false}, {"00,00,00", "0,0,0", false},
        {".5", "0.50", true},  {"-", "0", false},
    };
    for (const auto& c : cases) EXPECT_EQ(SameData(c.a, c.b), c.same) << c.a << " / " << c.b;
    // Numbers are compared by their digits, at any length: no overflow.
    const std::string nines(400, '9');
    EXPECT_TRUE(SameData("000" + nines + ".10", "+" + nines + ".1"));
    EXPECT_FALSE(SameData(nines, nines + "9"));
}

TEST(ReplyRule, RefusalLines) {
    for (const char* line : {"CNG", "CNU", "DTMOUT"}) EXPECT_TRUE(IsRefusalLine(line)) << line;
    for (const char* line : {"", "COK", "DCNG", "D41:CNG", "cng", "CNG "}) EXPECT_FALSE(IsRefusalLine(line)) << line;
}

// Which card a reply names: a card code, bare or after the item read and a
// colon, as stations give it. The read's value is the reply line without its
// "D" ("D24:EAJ2" gives "24:EAJ2", "DEAJ2" gives "EAJ2"); a line that is no
// value line (noise) names none at all.
TEST(CardAnswerRule, OnlyAnAnswerThatNamesACardCodeNamesACard) {
    struct Case {
        const char* why;
        const char* value;
        const char* slot15;  // what it names as slot 15's answer (item 24)
        const char* ioCard;  // as an I/O card's own model (slot 15)
        const char* comm;    // as the communication card's model
    };
    const Case cases[] = {
        {"the slot list's answer, tagged", "24:EAJ2", "EAJ2", "", ""},
        {"the slot list's answer, bare", "EAJ2", "EAJ2", "EAJ2", "EAJ2"},
        {"an empty slot, tagged", "24:UNKNOWN", "UNKNOWN", "", ""},
        {"an empty slot, bare", "UNKNOWN", "UNKNOWN", "UNKNOWN", "UNKNOWN"},
        {"the item without its leading zero is the same item", "024:EAJ2", "EAJ2", "", ""},
        {"another slot's answer", "23:EAJ2", "", "", ""},
        {"an I/O card's own model, tagged", "04:BW4", "", "BW4", ""},
        {"an I/O card's own model, bare", "BW4", "BW4", "BW4", "BW4"},
        {"a power monitor's full model, tagged", "04:GBH12B31", "", "GBH12B31", ""},
        {"a power monitor's full model, bare", "GBH12B31", "GBH12B31", "GBH12B31", "GBH12B31"},
        {"the communication card's model and status", "K6-OW1:RUN", "", "", "K6-OW1:RUN"},
        {"the communication card's model alone", "K6-OW1", "", "", "K6-OW1"},
        {"the communication card's item read, a bare echo", "0", "", "", ""},
        {"the run flag's echo", "1", "", "", ""},
        {"the select flag's echo", "F", "", "", ""},
        {"the select's echo", "00", "", "", ""},
        {"a slot's select echo", "15", "", "", ""},
        {"a tagged select's echo", "41:15", "", "", ""},
        {"a tagged run flag's echo", "01:1", "", "", ""},
        {"a live value", "+001.0", "", "", ""},
        {"a live value, tagged", "24:+001.0", "", "", ""},
        {"one capital alone", "K", "", "", ""},
        {"no code after the colon", "24:", "", "", ""},
        {"a number after the colon", "24:0", "", "", ""},
        {"a code in small letters", "24:eaj2", "", "", ""},
        {"a bare code in small letters", "eaj2", "", "", ""},
        {"blanks in the code", "24:EA J2", "", "", ""},
        {"a blank after a bare code", "EAJ2 ", "", "", ""},
        {"a tag that is no number", "X:EAJ2", "", "", ""},
        {"a model without its item", ":BW4", "", "", ""},
        {"a code after two colons", "24:EAJ2:X", "", "", ""},
        {"noise", "\x7f?#", "", "", ""},
        {"nothing", "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(SlotCodeIn(c.value, 15), c.slot15);
        EXPECT_EQ(ModelIn(c.value, 15), c.ioCard);
        EXPECT_EQ(ModelIn(c.value, 0), c.comm);
    }
}

TEST(CardAnswerRule, ACardCodeIsTwoCharactersOrMoreACapitalFirstThenCapitalsAndDigits) {
    for (const char* code : {"BW4", "HG8A", "QFODH103", "GBH", "EAJ2", "UNKNOWN", "ON"}) EXPECT_TRUE(IsCardCode(code)) << code;
    for (const char* text : {"", "0", "15", "F", "K", "4BW", "bw4", "BW-4", "BW 4", "BW4:", "F\r"})
        EXPECT_FALSE(IsCardCode(text)) << text;
}
