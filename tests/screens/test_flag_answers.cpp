// A flag the card answers with anything but a flag ("", "2", "X", "01"): the
// screen shows it by its own rule (an Unused box "0" on its face), but it
// holds no value, so a Download writes nothing for it, the card keeps what it
// holds, and the Download's ending names it. "0" and "1" are values and are
// written back. For every kind of flag control on every screen that has one:
// the Unused boxes of the card-screen skeleton, the HART card's Unused list the
// user may type into, the universal card's Unused list and its CJC and limit
// switches (which read every code as a decimal number: "01" is 1 there), the
// actuator's channel enable and the heat card's "CH2 Disable". And the same
// for the answer to a write of a flag the user typed that is no flag.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <functional>

#include "tests/screens/ScreenFixture.h"

using namespace talvo;
using namespace talvo::screens;

namespace {

// What the card answers to the flag's read, and what comes of it.
struct Answer {
    std::string answer;
    std::string shown;    // what its control shows ("?" a check box neither on nor off)
    bool value;           // whether it holds a value
    std::string written;  // the data a Download writes for it ("" nothing)
};

// The answers in turn, for a control that shows a flag as ShowBitText does:
// "1" as "1", anything else as "0".
const std::vector<Answer> kBitText = {
    {"1", "1", true, "1"}, {"", "0", false, ""},  {"2", "0", false, ""},
    {"X", "0", false, ""}, {"01", "0", false, ""}, {"0", "0", true, "0"},
};

// One flag of one screen.
struct Flag {
    const char* name;
    const char* station;  // in sim/stations
    int slot;
    std::string group;  // where the simulator keeps the flag (its item or key)
    int key;
    std::string item;  // the group and item a Download writes it to ("02/43")
    std::string member;  // what its data begins with, where the card's channel goes in the data ("03")
    std::function<QWidget*(CardScreen*)> control;
    SettingKey where;  // its setting in the slot's record
    std::string left;  // how a Download names it
    std::vector<Answer> answers;
};

// The channel's control of the screen's Unused flag (a box, or the list or
// box its row names).
QWidget* unusedOf(CardScreen* s, int ch) {
    for (const Setting& row : s->settingRows())
        if (row.flag.unused)
            return row.control.channels > 0 ? row.control.widget(ch) : row.boxes[static_cast<std::size_t>(ch - 1)];
    return nullptr;
}
std::function<QWidget*(CardScreen*)> unused(int ch) {
    return [ch](CardScreen* s) { return unusedOf(s, ch); };
}
// The control of the screen's row that the screen names `name`, channel ch.
std::function<QWidget*(CardScreen*)> rowNamed(const std::string& name, int ch) {
    return [name, ch](CardScreen* s) -> QWidget* {
        for (const Setting& row : s->settingRows())
            if (row.name == name)
                return row.control.channels > 0 ? row.control.widget(ch)
                                                : row.boxes[static_cast<std::size_t>(ch - 1)];
        return nullptr;
    };
}

std::string shownBy(const QWidget* w) {
    if (auto* box = qobject_cast<const QLineEdit*>(w)) return ui::text(box);
    if (auto* list = qobject_cast<const QComboBox*>(w)) return list->currentText().toStdString();
    if (auto* check = qobject_cast<const QCheckBox*>(w))
        return check->checkState() == Qt::Checked ? "1" : check->checkState() == Qt::Unchecked ? "0" : "?";
    return "(no control)";
}

// A skeleton screen's Unused flag of channel 2 (group 02, item 43).
Flag bitText(const char* name, const char* station, int slot, const char* left = "Unused, Ch.2") {
    return {name, station, slot, "02", 43, "02/43", "", unused(2), ChOptionKey(slot, 2), left, kBitText};
}

const Flag kFlags[] = {
    bitText("BW4", "default.k6", 1),
    bitText("BW8", "default.k6", 2),
    bitText("BW16", "default.k6", 3),
    bitText("HG4", "default.k6", 4),
    bitText("HG8", "default.k6", 5),
    bitText("HG8A", "default.k6", 6),
    bitText("BWT8", "default.k6", 7),
    bitText("EK4", "default.k6", 8),
    bitText("EK8", "default.k6", 9),
    bitText("ZN2", "default.k6", 10),
    bitText("FD4", "default.k6", 11),
    bitText("FD8", "default.k6", 12, "Un used, Ch.2"),
    bitText("KR4", "default.k6", 13),
    bitText("KR8", "default.k6", 14, "Un used, Ch.2"),
    bitText("LQN8", "pulse.k6", 13),
    // The HART card's list shows the answer as it came (channel 2's group is "2").
    {"XR4", "universal.k6", 4, "02", 27, "2/27", "", unused(2), ChOptionKey(4, 2), "Unused, Ch.2",
     {{"1", "1", true, "1"},
      {"", "", false, ""},
      {"2", "2", false, ""},
      {"X", "X", false, ""},
      {"01", "01", false, ""},
      {"0", "0", true, "0"}}},
    // The universal card's list of channel 3 shows "0" (in use) for a card's
    // number other than 0, "1" for 0; one that is no number leaves it as it
    // was. A download writes the channel and the card's number. (A channel's
    // answer "01" is not asked here: the line cannot tell it from the card's
    // tagged answer to channel 1's request of the same item, which the reply
    // rule passes over; the card-wide limit below takes it.)
    {"YK4 Unused", "universal.k6", 1, "01", 1503, "01/50", "03", unused(3), ChOptionKey(1, 3), "Unused, Ch.3",
     {{"1", "0", true, "031"}, {"", "0", false, ""}, {"2", "0", false, ""}, {"X", "0", false, ""}, {"0", "1", true, "030"}}},
    {"YK4 CJC", "universal.k6", 1, "01", 1253, "01/25", "03", rowNamed("CJC SW", 3), ParamKey(1, 37),
     "CJC SW, Ch.3",
     {{"1", "1", true, "031"}, {"", "?", false, ""}, {"2", "?", false, ""}, {"X", "?", false, ""}, {"0", "0", true, "030"}}},
    {"YK4 Limit", "universal.k6", 1, "01", 57, "01/57", "", rowNamed("Limit", 1), ParamKey(1, 59), "Limit",
     {{"1", "1", true, "1"},
      {"", "?", false, ""},
      {"2", "?", false, ""},
      {"X", "?", false, ""},
      {"01", "1", true, "1"},
      {"0", "0", true, "0"}}},
    // The actuator's list shows "Enable" for "0", "Disable" for any other
    // answer; a download writes the entry's index.
    {"EAJ2 enable", "pulse.k6", 15, "02", 43, "02/43", "", rowNamed("Ch Enable/Disable", 2), ParamKey(15, 13),
     "Ch Enable/Disable, Ch.2",
     {{"1", "Disable", true, "1"},
      {"", "Disable", false, ""},
      {"2", "Disable", false, ""},
      {"X", "Disable", false, ""},
      {"01", "Disable", false, ""},
      {"0", "Enable", true, "0"}}},
    // The heat card's box shows the answer as it came.
    {"FS2 CH2 Disable", "power_heat.k6", 11, "02", 43, "02/43", "", rowNamed("CH2 Disable", 1), ParamKey(11, 24),
     "CH2 Disable",
     {{"1", "1", true, "1"},
      {"", "", false, ""},
      {"2", "2", false, ""},
      {"X", "X", false, ""},
      {"01", "01", false, ""},
      {"0", "0", true, "0"}}},
};

void PrintTo(const Flag& f, std::ostream* os) { *os << f.name; }

class FlagAnswerTest : public test::ScreenTest, public ::testing::WithParamInterface<Flag> {
protected:
    // The data written to the flag's item on its card.
    std::vector<std::string> writesTo(const Flag& f) {
        std::vector<std::string> out;
        const std::string prefix = std::to_string(f.slot) + "|" + f.item + ":";
        for (const std::string& frame : stamped())
            if (frame.rfind(prefix + f.member, 0) == 0) out.push_back(frame.substr(prefix.size()));
        return out;
    }
};

TEST_P(FlagAnswerTest, AnAnswerThatIsNoFlagIsShownByTheRuleButNeverWrittenBack) {
    const Flag& f = GetParam();
    useShippedStation(f.station);
    CardScreen* s = pick(f.slot);
    ASSERT_NE(s, nullptr);
    settle(s);
    QWidget* control = f.control(s);
    ASSERT_NE(control, nullptr);
    for (const Answer& a : f.answers) {
        SCOPED_TRACE("answer \"" + a.answer + "\"");
        sim.setValue(f.slot, f.group, f.key, a.answer);
        messages.shown.clear();
        upload(s);
        ASSERT_TRUE(messages.shown.empty()) << messages.shown[0].text;
        EXPECT_EQ(shownBy(control), a.shown);
        EXPECT_EQ(DrawnUnread(control), !a.value);
        EXPECT_EQ(G().CardRecords.setting(f.where).holdsValue(), a.value);

        sim.clearFrames();
        download(s);
        EXPECT_TRUE(G().Connected);
        EXPECT_EQ(writesTo(f), a.written.empty() ? std::vector<std::string>{} : std::vector<std::string>{a.written});
        if (a.value) {
            EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
        } else {
            EXPECT_EQ(messages.texts(), std::vector<std::string>{test::leftOnCard(f.left)});
            EXPECT_EQ(sim.value(f.slot, f.group, f.key), a.answer) << "the card keeps what it holds";
            EXPECT_TRUE(DrawnUnread(control));
            EXPECT_FALSE(G().CardRecords.setting(f.where).holdsValue());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, FlagAnswerTest, ::testing::ValuesIn(kFlags),
                         [](const ::testing::TestParamInfo<Flag>& flag) {
                             std::string name = flag.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// The user types a flag that is no flag into an Unused box that sends any
// text: the card takes it and answers it, the box shows it as "0", and it
// holds no value; the next Download leaves it and names it.
class FlagWriteTest : public test::ScreenTest {};

TEST_F(FlagWriteTest, AWrittenFlagTheCardAnswersWithNoFlagHoldsNoValue) {
    const struct {
        int slot;
        std::string typed;
    } cases[] = {{3, "01"}, {8, "X"}, {13, "2"}};  // BW16, EK4, KR4
    for (const auto& c : cases) {
        SCOPED_TRACE("slot " + std::to_string(c.slot) + " \"" + c.typed + "\"");
        CardScreen* s = pick(c.slot);
        ASSERT_NE(s, nullptr);
        settle(s);
        upload(s);
        auto* box = qobject_cast<QLineEdit*>(unusedOf(s, 2));
        ASSERT_NE(box, nullptr);
        type(box, c.typed);
        sim.clearFrames();
        messages.shown.clear();
        download(s);
        EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
        EXPECT_EQ(sim.value(c.slot, "02", 43), c.typed);
        EXPECT_EQ(text(box), "0");
        EXPECT_TRUE(DrawnUnread(box));
        EXPECT_EQ(record(c.slot).ChOption.at(2), (HeldText{"0", Held::NotRead}));

        sim.clearFrames();
        download(s);
        for (const std::string& f : stamped())
            EXPECT_EQ(f.find(std::to_string(c.slot) + "|02/43:"), std::string::npos) << f;
        EXPECT_EQ(messages.texts(), std::vector<std::string>{test::leftOnCard("Unused, Ch.2")});
        EXPECT_EQ(sim.value(c.slot, "02", 43), c.typed);
        cardList()->setCurrentIndex(0);
    }
}

}  // namespace
