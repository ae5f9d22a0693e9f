// The dialog toolkit headless: key filters that govern paste, the dotted
// address, the button guard, the lost-focus checks, the dialog's commands, a
// close asked for while one runs, and a link lost under it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTest>
#include <tuple>

#include "core/Globals.h"
#include "core/KeyFilters.h"
#include "core/MainView.h"
#include "platform/Services.h"
#include "tests/support/Fakes.h"
#include "tests/support/Glyphs.h"
#include "tests/support/RecordPrinters.h"
#include "ui/DialogBoxes.h"
#include "ui/DialogValues.h"
#include "ui/Geometry.h"
#include "ui/SettingsDialog.h"
#include "ui/WrappedBox.h"

using namespace talvo;

namespace {

std::string textOf(const QLineEdit& b) { return ui::text(&b); }

TEST(DialogBoxes, KeyFilterGovernsTypedAndPastedText) {
    QLineEdit box;
    ui::FilterKeys(&box, FilterKeyDigits);
    QTest::keyClicks(&box, "1a2");
    EXPECT_EQ(textOf(box), "12");
    box.insert("3x");  // a paste that holds a character the filter drops is refused whole
    EXPECT_EQ(textOf(box), "12");
    box.insert("34");
    EXPECT_EQ(textOf(box), "1234");
    QApplication::clipboard()->setText("9z");
    box.paste();
    EXPECT_EQ(textOf(box), "1234");
    QApplication::clipboard()->setText("56");
    box.paste();
    EXPECT_EQ(textOf(box), "123456");
    box.insert(QString::fromUtf8("\xe2\x82\xac"));  // "€": no single byte for it
    EXPECT_EQ(textOf(box), "123456");
}

TEST(DialogBoxes, FilterSeesWhereEachCharacterGoesIn) {
    QLineEdit box;
    ui::FilterKeys(&box, FilterKeySignedInteger);
    box.insert("-5");
    EXPECT_EQ(textOf(box), "-5");
    box.insert("-");  // a second minus, at the end
    EXPECT_EQ(textOf(box), "-5");
    box.setCursorPosition(0);
    box.insert("-");  // in front of the one there
    EXPECT_EQ(textOf(box), "-5");
    // Text the program puts in is not filtered; typing after it checks only the new characters.
    ui::setText(&box, "abc");
    box.end(false);
    box.insert("1");
    EXPECT_EQ(textOf(box), "abc1");
}

TEST(DialogBoxes, HexFilterTakesUpperCaseOnly) {
    QLineEdit box;
    ui::FilterKeys(&box, FilterKeyHex);
    QTest::keyClicks(&box, "0aAfF9g");
    EXPECT_EQ(textOf(box), "0AF9");
}

// A box that shows a long code over several lines: the caret goes where the
// user points, Up and Down move it a line, and typing goes through the filter.
TEST(DialogBoxes, AWrappedBoxPutsTheCaretWhereTheUserPointsAndMovesItLineByLine) {
    ui::WrappedBox box;
    ui::FilterKeys(&box, FilterKeyHex);
    box.resize(200, 20);
    box.resize(200, box.heightFor(120));
    const std::string zeros(120, '0');
    ui::setText(&box, zeros);
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(box.cursorPosition(), 0);
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(box.width() - 3, box.height() - 3));
    EXPECT_EQ(box.cursorPosition(), 120);

    box.setCursorPosition(0);
    QTest::keyClick(&box, Qt::Key_Down);
    const int perLine = box.cursorPosition();  // a whole line on
    ASSERT_GT(perLine, 0);
    ASSERT_LT(2 * perLine, 120);
    QTest::keyClick(&box, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(box.cursorPosition(), 2 * perLine);
    EXPECT_EQ(box.selectedText().size(), perLine);
    QTest::keyClick(&box, Qt::Key_Up);
    EXPECT_EQ(box.cursorPosition(), perLine);
    EXPECT_FALSE(box.hasSelectedText());
    QTest::keyClicks(&box, "Az");
    EXPECT_EQ(ui::text(&box), std::string(perLine, '0') + "A" + std::string(120 - perLine, '0'));
}

TEST(DialogBoxes, DottedAddressOrderAndShortTexts) {
    QWidget parent;
    ui::DottedAddress a;
    for (auto& b : a.boxes) b = new QLineEdit(&parent);
    a.set("10.1.2.3");
    EXPECT_EQ(textOf(*a.boxes[3]), "10");
    EXPECT_EQ(textOf(*a.boxes[2]), "1");
    EXPECT_EQ(textOf(*a.boxes[1]), "2");
    EXPECT_EQ(textOf(*a.boxes[0]), "3");
    EXPECT_EQ(a.text(), "10.1.2.3");
    EXPECT_EQ(a.firstEmpty(), nullptr);
    a.set("10.1");  // fewer than three dots: what there is, from the first octet on
    EXPECT_EQ(textOf(*a.boxes[3]), "10");
    EXPECT_EQ(textOf(*a.boxes[2]), "1");
    EXPECT_EQ(textOf(*a.boxes[1]), "");
    EXPECT_EQ(a.firstEmpty(), a.boxes[1]);
    a.set("");
    EXPECT_EQ(a.text(), "...");
}

TEST(DialogBoxes, ButtonGuardHoldsNest) {
    QPushButton a, b;
    ui::ButtonGuard g;
    g.setButtons({&a, &b});
    {
        ui::ButtonGuard::Hold outer(g);
        EXPECT_FALSE(a.isEnabled());
        {
            ui::ButtonGuard::Hold inner(g);
        }
        EXPECT_FALSE(b.isEnabled()) << "an inner hold gives nothing back";
    }
    EXPECT_TRUE(a.isEnabled());
    EXPECT_TRUE(b.isEnabled());
}

// A box checked by its row: the message on failure with the text left as it
// was, a passing Hex text rewritten.
TEST(DialogBoxes, CheckFieldShowsTheRowsMessageOrWhatTheCheckMade) {
    test::RecordingMessageBox messages;
    platform::ScopedServices scope(platform::Services{.messages = &messages});
    const ui::FieldCheck cpu{.kind = ui::FieldKind::Hex, .maxChars = 4, .min = 0, .max = 0xFFFF,
                             .message = "Processor No.:Please enter number 0000 - FFFF"};
    // What the user types into a box bound to its setting.
    QLineEdit box;
    ui::BindSetting(&box, {17, "cpu", 0});
    const auto type = [&box](const std::string& t) {
        {
            const QSignalBlocker quiet(&box);
            ui::setText(&box, t);
        }
        Q_EMIT box.textEdited(box.text());
        Q_EMIT box.textChanged(box.text());
    };
    type("00ff");
    EXPECT_TRUE(ui::CheckField(&box, cpu));
    EXPECT_EQ(textOf(box), "FF");
    type("G1");
    EXPECT_FALSE(ui::CheckField(&box, cpu));
    EXPECT_EQ(textOf(box), "G1");
    EXPECT_EQ(messages.texts(), std::vector<std::string>{cpu.message});
}

// What a reply shows in a box that only displays it: never a refusal's text.
TEST(DialogValues, ShownTextOfRepliesAndRefusals) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"K6-OW1:RUN", "RUN", "VRUN"}, {"2.04", "2.04", "V2.04"}, {"", "", ""},
        {"CNG", "", ""},               {"NEEDLESS", "", ""},      {"x:CNG", "CNG", "VCNG"},
    };
    for (const auto& [reply, shown, version] : cases) {
        EXPECT_EQ(ui::ShownText(reply), shown) << reply;
        EXPECT_EQ(ui::ShownText("V", reply), version) << reply;
    }
}

// A bound box without a value keeps its text, drawn as not read. A read, the
// record or the user's own typing gives it a value; the text the program puts
// in it never does, not even the text it had.
TEST(DialogValues, ABoundBoxHoldsWhatAReadTheRecordOrTheUserGaveIt) {
    ClearCardRecords();
    QLineEdit box;
    ui::BindSetting(&box, {17, "box", 0});
    EXPECT_FALSE(ui::HasValue(&box)) << "nothing read yet";
    EXPECT_TRUE(ui::ShowRead(&box, "x:55"));
    EXPECT_TRUE(ui::HasValue(&box));
    const QColor valueText = box.palette().color(QPalette::Active, QPalette::Text);
    for (const char* refusal : {"CNG", "NEEDLESS", ""}) {
        EXPECT_FALSE(ui::ShowRead(&box, refusal));
        EXPECT_EQ(textOf(box), "55") << refusal;
        EXPECT_FALSE(ui::HasValue(&box)) << refusal;
        EXPECT_NE(box.palette().color(QPalette::Active, QPalette::Text), valueText);
        ui::setText(&box, "55");  // the program's own text: still no value
        EXPECT_FALSE(ui::HasValue(&box));
        EXPECT_TRUE(ui::ShowRead(&box, "x:55"));
        EXPECT_EQ(box.palette().color(QPalette::Active, QPalette::Text), valueText);
    }
    ui::MarkNoValue(&box);
    ui::MarkNoValue(&box);  // twice: the value's look is kept once
    box.setFocus();
    QTest::keyClicks(&box, "6");
    EXPECT_TRUE(ui::HasValue(&box)) << "typed by the user";
    EXPECT_EQ(box.palette().color(QPalette::Active, QPalette::Text), valueText);

    // A box bound to a record field shows its text and what it holds; a text
    // is no value by itself.
    QLineEdit recorded;
    const ui::ValueKey field = ParamKey(17, 5);
    ui::BindSetting(&recorded, field);
    ui::ShowSetting(&recorded);
    EXPECT_TRUE(ui::DrawnUnread(&recorded)) << "an empty record field is no value";
    PutSetting(field, {"9", ui::Held::Value});
    ui::ShowSetting(&recorded);
    EXPECT_EQ(textOf(recorded), "9");
    EXPECT_FALSE(ui::DrawnUnread(&recorded)) << "a field that holds a value";
    for (ui::Held none : {ui::Held::NotRead, ui::Held::Refused}) {
        PutSetting(field, {"9", none});
        ui::ShowSetting(&recorded);
        EXPECT_EQ(textOf(recorded), "9");
        EXPECT_TRUE(ui::DrawnUnread(&recorded)) << "the same text, holding none";
    }
    QTest::keyClicks(&recorded, "1");
    EXPECT_EQ(SettingOf(field), (HeldText{"91", ui::Held::Value})) << "the user's typing goes into the field";
}

// A disabled control drawn while its setting changes state keeps the colours
// an enabled control has: enabled again, a value reads in the normal colour.
TEST(DialogValues, DrawingADisabledControlKeepsTheEnabledColours) {
    QLineEdit box;
    const QColor normal = box.palette().color(QPalette::Active, QPalette::Text);
    box.setEnabled(false);
    ui::DrawHeld(&box, ui::Held::NotRead);
    ui::DrawHeld(&box, ui::Held::Value);
    box.setEnabled(true);
    EXPECT_EQ(box.palette().color(QPalette::Active, QPalette::Text), normal);
}

TEST(DialogValues, ABoundCheckBoxWithoutAValueIsPartlyCheckedUntilTheUserSetsIt) {
    ClearCardRecords();
    QCheckBox box;
    ui::BindSetting(&box, {17, "switch", 0});
    EXPECT_EQ(box.checkState(), Qt::PartiallyChecked);
    EXPECT_FALSE(ui::HasValue(&box));
    box.click();
    EXPECT_TRUE(ui::HasValue(&box));
    EXPECT_FALSE(box.isTristate());
    EXPECT_EQ(box.checkState(), Qt::Checked);
    ui::MarkNoValue(&box);
    EXPECT_EQ(box.checkState(), Qt::PartiallyChecked);
    box.setChecked(false);  // the program's own change
    EXPECT_FALSE(ui::HasValue(&box));
    ui::DrawBound(&box);
    EXPECT_EQ(box.checkState(), Qt::PartiallyChecked);
}

// The four boxes of an address are one setting, each box a part with its own
// state: the user's edit in one gives that box alone its value (changed on
// purpose: it gave all four theirs, the program's texts in the others
// included), the address one once all four are entered; the program's text
// in them gives none.
TEST(DialogValues, AnAddressIsOneSetting) {
    ClearCardRecords();
    QWidget parent;
    ui::DottedAddress a;
    for (auto& b : a.boxes) b = new QLineEdit(&parent);
    const ui::ValueKey key{17, "address", 0};
    ui::BindSetting(a, key);
    a.set("10.1.2.3");
    EXPECT_FALSE(ui::HasValue(a));
    EXPECT_EQ(a.text(), "10.1.2.3");
    for (QLineEdit* b : a.boxes) EXPECT_TRUE(ui::DrawnUnread(b));
    a.boxes[1]->setFocus();
    QTest::keyClicks(a.boxes[1], "9");
    EXPECT_FALSE(ui::HasValue(a)) << "an edit in one box gives that box alone its value";
    EXPECT_TRUE(ui::HasAnyValue(a));
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(ui::DrawnUnread(a.boxes[i]), i != 1) << i;
    EXPECT_EQ(SettingOf(key), (HeldText{"10.1.29.3", Held::NotRead}));
    for (std::size_t i : {0u, 2u, 3u}) {
        a.boxes[i]->setFocus();
        QTest::keyClicks(a.boxes[i], "0");
    }
    EXPECT_TRUE(ui::HasValue(a));
    EXPECT_EQ(SettingOf(key), (HeldText{"100.10.29.30", Held::Value}));
    for (QLineEdit* b : a.boxes) EXPECT_FALSE(ui::DrawnUnread(b));
    ui::MarkNoValue(a);
    a.set("10.1.2.3");
    EXPECT_FALSE(ui::HasValue(a));
    EXPECT_FALSE(ui::HasAnyValue(a));
}

// Controls that show one setting, each part with its own state: the user's
// edit of one gives that part alone a value, never the texts kept from a
// refused read in the others; with a separator the
// setting keeps their texts joined, a value only when every part holds one.
// A read or file of the whole gives all parts its state.
TEST(DialogValues, AGroupOfControlsIsOneSettingOfPartsWithTheirOwnStates) {
    for (const char* separator : {",", ""}) {
        SCOPED_TRACE(std::string("separator '") + separator + "'");
        ClearCardRecords();
        QWidget parent;
        auto* list = new QComboBox(&parent);
        list->addItems({"AI", "DO"});
        list->setCurrentIndex(-1);
        auto* box = new QLineEdit(&parent);
        auto* other = new QLineEdit(&parent);
        const ui::ControlGroup group{{list, box, other}, separator};
        const ui::ValueKey key{17, "row", 0};
        // What the record keeps of each part, and with a separator of the whole.
        const auto kept = [&] {
            std::string parts;
            for (int part = 1; part <= 3; ++part) {
                const HeldText& t = SettingOf({17, "row", part});
                parts += t.text + "|" + std::to_string(static_cast<int>(t.held)) + " ";
            }
            if (*separator) parts += "= " + SettingOf(key).text + "|" + std::to_string(static_cast<int>(HeldOf(key)));
            return parts;
        };
        const auto expected = [&](std::array<const char*, 3> texts, std::array<Held, 3> held, const char* whole,
                                  Held wholeHeld) {
            std::string parts;
            for (std::size_t k = 0; k < 3; ++k)
                parts += std::string(texts[k]) + "|" + std::to_string(static_cast<int>(held[k])) + " ";
            if (*separator) parts += "= " + std::string(whole) + "|" + std::to_string(static_cast<int>(wholeHeld));
            return parts;
        };
        const Held V = Held::Value, N = Held::NotRead, R = Held::Refused;
        ui::BindSettingUnread(group, key);
        ui::setText(box, "8");
        EXPECT_FALSE(ui::HasValue(box)) << "the program's text makes no value";
        box->setFocus();
        QTest::keyClicks(box, "0");
        EXPECT_EQ(kept(), expected({"", "80", ""}, {N, V, N}, ",80,", N)) << "the box typed into alone";
        EXPECT_TRUE(ui::HasValue(box));
        EXPECT_FALSE(ui::HasValue(list));
        EXPECT_TRUE(ui::DrawnUnread(list));

        ui::setText(other, "7");
        list->setCurrentIndex(0);
        ui::TakeShown(group, Held::Value);  // a read of the whole
        EXPECT_EQ(kept(), expected({"AI", "80", "7"}, {V, V, V}, "AI,80,7", V));
        ui::MarkNoValue(group, Held::Refused);
        EXPECT_EQ(kept(), expected({"AI", "80", "7"}, {R, R, R}, "AI,80,7", R));
        for (QWidget* c : group.controls) EXPECT_TRUE(ui::DrawnUnread(c));
        list->setCurrentIndex(1);
        Q_EMIT list->activated(1);  // the user's pick
        EXPECT_EQ(kept(), expected({"DO", "80", "7"}, {V, R, R}, "DO,80,7", R)) << "the pick alone holds a value";
        EXPECT_FALSE(ui::DrawnUnread(list));
        EXPECT_TRUE(ui::DrawnUnread(box));
        box->setFocus();
        QTest::keyClicks(box, "1");
        other->setFocus();
        other->selectAll();
        QTest::keyClicks(other, "9");
        EXPECT_EQ(kept(), expected({"DO", "801", "9"}, {V, V, V}, "DO,801,9", V)) << "every part entered";
        QTest::keyClick(other, Qt::Key_Backspace);
        EXPECT_EQ(kept(), expected({"DO", "801", ""}, {V, V, N}, "DO,801,", N)) << "an emptied part holds none";

        ui::TakeShown(group, Held::NotRead);
        EXPECT_EQ(kept(), expected({"DO", "801", ""}, {N, N, N}, "DO,801,", N));
        EXPECT_TRUE(ui::DrawnUnread(box));
    }
}

// A dialog's own file: a field with a text is a value whatever the setting held;
// an empty field is none, except that an item the card does not use stays so.
TEST(DialogValues, AFilesFieldGivesAValueAndAnEmptyOneNoneButLeavesAnItemTheCardDoesNotUse) {
    struct Case {
        ui::Held before;
        const char* field;
        ui::Held after;
    };
    const Case cases[] = {
        {ui::Held::Value, "5", ui::Held::Value},       {ui::Held::Refused, "5", ui::Held::Value},
        {ui::Held::Needless, "5", ui::Held::Value},    {ui::Held::Value, "", ui::Held::NotRead},
        {ui::Held::Refused, "", ui::Held::NotRead},    {ui::Held::NotRead, "", ui::Held::NotRead},
        {ui::Held::Needless, "", ui::Held::Needless},
    };
    const ui::ValueKey key{17, "file", 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.before)) + " '" + c.field + "'");
        ClearCardRecords();
        SetHeldOf(key, c.before);
        TakeFileField(key, c.field);
        EXPECT_EQ(HeldOf(key), c.after);
        if (c.after == ui::Held::Value) {
            EXPECT_EQ(SettingOf(key).text, c.field);
        }
    }
}

// The ending of a Download names each setting it left once, with its members
// as ranges, one line each.
TEST(DialogValues, LeftAsTheyAreNamesEachSettingOnceWithItsMembersAsRanges) {
    test::RecordingMessageBox messages;
    platform::ScopedServices scope(platform::Services{.messages = &messages});
    ui::LeftAsTheyAre none;
    none.tell();
    EXPECT_TRUE(messages.shown.empty()) << "nothing left: nothing told";
    const auto channels = [](std::initializer_list<int> chs) {
        std::vector<std::string> out;
        for (int ch : chs) out.push_back("Ch." + std::to_string(ch));
        return out;
    };
    struct Case {
        const char* what;
        std::vector<std::string> members;
        const char* line;
    };
    const Case cases[] = {
        {"alone", {}, "Limit"},
        {"one channel", channels({2}), "Limit, Ch.2"},
        {"every channel", channels({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}), "Limit, Ch.1-16"},
        {"two in a row", channels({3, 4}), "Limit, Ch.3, 4"},
        {"runs and gaps, as they came", channels({9, 10, 11, 1, 2, 3, 4, 6, 2}), "Limit, Ch.1-4, 6, 9-11"},
        {"bare numbers", {"1", "3", "4", "5"}, "Limit 1, 3-5"},
        {"zero-padded", {"Ch. No. 01", "Ch. No. 02", "Ch. No. 03", "Ch. No. 16"}, "Limit, Ch. No. 01-03, 16"},
        {"signed", {"+0", "+1", "+2", "+3"}, "Limit +0-3"},
        {"two kinds", {"Ch.1", "Sys.1", "Ch.2", "Ch.3"}, "Limit, Ch.1-3, Sys.1"},
        {"no number", {"low", "high"}, "Limit, low, high"},
        {"a number too long for any channel", {"Ch.12345678901234567890"}, "Limit, Ch.12345678901234567890"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::LeftAsTheyAre left;
        left.add("Limit");
        for (const std::string& m : c.members) left.add("Limit", m);
        EXPECT_EQ(left.list(), c.line);
    }
    ui::LeftAsTheyAre left;
    left.add("Time (0.1sec)");
    left.add("In Slot", "1");
    left.add("In Slot", "3");
    left.add("Time (0.1sec)");
    left.add(ui::Held::Needless, "Delay");
    left.tell();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, std::string(ui::kLeftAsTheyAreText) + "Time (0.1sec)\nIn Slot 1, 3");
    EXPECT_EQ(messages.shown[0].title, "Downloading");
    EXPECT_EQ(messages.shown[0].icon, platform::MsgIcon::Information);
}

// The settings come in the order the screen shows them, row by row and each
// row from left to right, whatever order the Download met them in; one named
// without a control comes right after the setting named before it.
TEST(DialogValues, LeftAsTheyAreNamesTheSettingsInTheOrderTheScreenShowsThem) {
    QWidget screen;
    const auto at = [&](int x, int y) {
        auto* w = new QLineEdit(&screen);
        w->setGeometry(x, y, 60, 22);
        return w;
    };
    // Two rows: Max. and Min. level at the top (Min. a pixel lower), Edge below.
    QLineEdit* max = at(10, 10);
    QLineEdit* min = at(80, 11);
    QLineEdit* edge = at(10, 50);
    ui::LeftAsTheyAre left;
    left.add("Edge", "Ch.1", edge);
    left.add("Limit");
    left.add("Min.", "Ch.1", min);
    left.add("Max.", "Ch.1", max);
    left.add("Time");                // after Max.
    left.add("Min.", "Ch.2", edge);  // a later channel elsewhere: the first place holds
    EXPECT_EQ(left.list(), "Max., Ch.1\nTime\nMin., Ch.1, 2\nEdge, Ch.1\nLimit");

    // A tall frame on the right beside two on the left: each frame is read
    // whole, and the two on the left as a column before the tall one, though
    // a box of the tall one stands higher than the lower left frame.
    auto* modbus = new QGroupBox(&screen);
    modbus->setGeometry(10, 100, 150, 100);
    auto* channels = new QGroupBox(&screen);
    channels->setGeometry(10, 210, 150, 60);
    auto* wireless = new QGroupBox(&screen);
    wireless->setGeometry(170, 100, 150, 200);
    const auto in = [](QWidget* frame, int y) {
        auto* w = new QLineEdit(frame);
        w->setGeometry(10, y, 60, 22);
        return w;
    };
    ui::LeftAsTheyAre framed;
    framed.add("PAN-ID", "", in(wireless, 20));
    framed.add("Network name", "", in(wireless, 150));
    framed.add("Radio channel number", "Ch. No. 01", in(channels, 20));
    framed.add("Parity", "", in(modbus, 60));
    framed.add("Address", "", in(modbus, 20));
    framed.add("Power ON", "", at(10, 70));
    EXPECT_EQ(framed.list(), "Power ON\nAddress\nParity\nRadio channel number, Ch. No. 01\nPAN-ID\nNetwork name");
    // A box as high as two rows beside it: its rows are read as columns.
    QWidget grid;
    const auto cell = [&](int x, int y, int height = 22) {
        auto* w = new QLineEdit(&grid);
        w->setGeometry(x, y, 60, height);
        return w;
    };
    ui::LeftAsTheyAre columns;
    columns.add("Full Scale", "", cell(80, 40));
    columns.add("Zero Base", "", cell(150, 10));
    columns.add("Zero Scale", "", cell(80, 10));
    columns.add("Unused", "", cell(10, 20, 30));
    columns.add("Full Base", "", cell(150, 40));
    EXPECT_EQ(columns.list(), "Unused\nZero Scale\nFull Scale\nZero Base\nFull Base");
}

// What a Download did on the card besides writing values is told first, also
// when it left nothing.
TEST(DialogValues, LeftAsTheyAreTellsWhatTheDownloadDidOnTheCard) {
    test::RecordingMessageBox messages;
    platform::ScopedServices scope(platform::Services{.messages = &messages});
    ui::LeftAsTheyAre cleared;
    for (int ch = 1; ch <= 4; ++ch) cleared.did("Counters cleared", "Ch." + std::to_string(ch));
    cleared.tell();
    ui::LeftAsTheyAre both = cleared;
    both.add("Max.", "Ch.1");
    both.tell();
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{
                                    std::string(ui::kDoneOnCardText) + "Counters cleared, Ch.1-4",
                                    std::string(ui::kDoneOnCardText) + "Counters cleared, Ch.1-4\n\n" +
                                        ui::kLeftAsTheyAreText + "Max., Ch.1",
                                }));
}

// A box without a value has nothing to check: tabbing through it shows no
// message. The user's own entry is checked; one that is no entry (an emptied
// box, or one of blanks) holds no value, which a Download leaves and names.
TEST(DialogValues, CheckFieldPassesABoxWithoutAValue) {
    test::RecordingMessageBox messages;
    platform::ScopedServices scope(platform::Services{.messages = &messages});
    const ui::FieldCheck net{.kind = ui::FieldKind::Number, .min = 1, .max = 239, .message = "bad"};
    ClearCardRecords();
    QLineEdit box;
    ui::BindSetting(&box, {17, "net", 0});
    EXPECT_TRUE(ui::CheckField(&box, net));
    box.setFocus();
    QTest::keyClicks(&box, "0");
    EXPECT_FALSE(ui::CheckField(&box, net));
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"bad"});
    messages.shown.clear();
    for (const char* blank : {"", " ", "   "}) {
        SCOPED_TRACE(std::string("\"") + blank + "\"");
        box.selectAll();
        QTest::keyClick(&box, Qt::Key_Backspace);  // the user's own edit, to an empty box
        QTest::keyClicks(&box, blank);
        EXPECT_FALSE(ui::HasValue(&box));
        EXPECT_TRUE(ui::DrawnUnread(&box));
        EXPECT_TRUE(ui::CheckField(&box, net));
    }
    EXPECT_TRUE(messages.shown.empty());
}

// A dialog with two checked boxes, an ordinary command and an exit button.
class CheckedDialog : public ui::SettingsDialog {
public:
    CheckedDialog() : ui::SettingsDialog(nullptr) {
        setObjectName("CheckedDialog");
        a = new QLineEdit(this);
        b = new QLineEdit(this);
        plain = new QLineEdit(this);
        go = new QPushButton("Go", this);
        go->setObjectName("go");
        exit = new QPushButton("Exit", this);
        a->move(0, 0);
        b->move(0, 40);
        plain->move(0, 80);
        go->move(0, 120);
        exit->move(0, 160);
        buttons().setButtons({go, exit});
        checks().watch(a, [this] { return check(a, "A bad"); });
        checks().watch(b, [this] { return check(b, "B bad"); });
        onCommand(go, [this] {
            Running run(*this);
            busyDuringRun = busy() && !go->isEnabled() && !exit->isEnabled();
            if (during) during();
            ++runs;
        });
        onExit(exit);
    }
    bool check(QLineEdit* box, const char* message) {
        if (box->text() != "bad") return true;
        ui::ShowEntryMessage(message);
        return false;
    }
    QLineEdit *a, *b, *plain;
    QPushButton *go, *exit;
    int runs = 0;
    bool busyDuringRun = false;
    std::function<void()> during;  // what happens while the command runs
};

// A port that went away under the program (a hang-up closed it).
class GonePort : public platform::SerialPort {
public:
    bool open(int, const std::string&) override { return false; }
    void close() override {}
    bool isOpen() const override { return false; }
    bool write(const std::string&) override { return false; }
    int bytesWaiting() override { return -1; }
    std::string readAll() override { return {}; }
    void waitForInput(int) override {}
    void setWholeLines(bool) override {}
    void dropInput() override {}
};

class FocusChecksTest : public ::testing::Test {
protected:
    void SetUp() override {
        scope_ = std::make_unique<platform::ScopedServices>(platform::Services{.messages = &messages});
        G().Connected = true;  // the dialogs are opened over a connected station
        d.show();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    }
    // Moves the focus as a click or Tab would, and lets the deferred check run.
    void focus(QWidget* w) {
        w->setFocus(Qt::TabFocusReason);
        QTest::qWait(20);
    }
    void TearDown() override { G() = Globals{}; }
    test::RecordingMessageBox messages;
    std::unique_ptr<platform::ScopedServices> scope_;
    CheckedDialog d;
};

TEST_F(FocusChecksTest, LeavingAnInvalidBoxShowsItsMessageOnceAndReturnsTheFocus) {
    focus(d.a);
    ui::setText(d.a, "bad");
    focus(d.plain);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"A bad"});
    EXPECT_EQ(QApplication::focusWidget(), d.a);
}

// The old fault: after "A bad" the box the focus had gone on to showed its
// text selected, while the typing went back into A.
TEST_F(FocusChecksTest, TheBoxTheFocusWentOnToKeepsNoSelection) {
    ui::SelectAllOnFocus(d.plain);
    ui::setText(d.plain, "12");
    focus(d.a);
    ui::setText(d.a, "bad");
    focus(d.plain);
    QTest::qWait(20);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"A bad"});
    EXPECT_EQ(QApplication::focusWidget(), d.a);
    EXPECT_FALSE(d.plain->hasSelectedText());
    // A box that keeps the focus still gets its text selected.
    ui::setText(d.a, "good");
    focus(d.plain);
    EXPECT_EQ(QApplication::focusWidget(), d.plain);
    EXPECT_EQ(d.plain->selectedText(), "12");
}

TEST_F(FocusChecksTest, TwoInvalidBoxesDoNotSendTheFocusBackAndForth) {
    ui::setText(d.b, "bad");
    focus(d.a);
    ui::setText(d.a, "bad");
    focus(d.b);
    QTest::qWait(100);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"A bad"}) << "B is never checked: it only had the focus for a moment";
    EXPECT_EQ(QApplication::focusWidget(), d.a);
}

TEST_F(FocusChecksTest, ExitAndOtherWindowsSkipTheCheck) {
    focus(d.a);
    ui::setText(d.a, "bad");
    focus(d.exit);
    EXPECT_TRUE(messages.shown.empty());
    focus(d.a);
    // A message box or another program taking the focus.
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(d.a, &out);
    QTest::qWait(20);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(FocusChecksTest, ACommandChecksTheBoxFirstAndDoesNotActOnAnInvalidOne) {
    focus(d.a);
    ui::setText(d.a, "bad");
    d.go->click();  // given from the keyboard: the box still has the focus
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"A bad"});
    EXPECT_EQ(d.runs, 0);
    ui::setText(d.a, "good");
    d.go->click();
    EXPECT_EQ(d.runs, 1);
    EXPECT_TRUE(d.busyDuringRun) << "the commands are off and the dialog busy while one runs";
    EXPECT_TRUE(d.go->isEnabled());
    EXPECT_TRUE(d.exit->isEnabled());
    d.exit->click();
    EXPECT_FALSE(d.isVisible());
}

// The old fault: Exit, Esc or the frame's close while a transfer waited was
// dropped without a sign.
TEST_F(FocusChecksTest, ClosingWhileACommandRunsClosesOnceItHasEndedWithAWaitCursorMeanwhile) {
    for (const char* way : {"Exit", "Esc", "frame"}) {
        SCOPED_TRACE(way);
        d.show();
        bool visibleAfterAsking = false;
        d.during = [&] {
            if (std::string(way) == "Exit") d.reject();  // the button is off; Esc and Exit both come here
            if (std::string(way) == "Esc") QTest::keyClick(&d, Qt::Key_Escape);
            if (std::string(way) == "frame") d.close();
            visibleAfterAsking = d.isVisible() && d.closeAsked() && d.cursor().shape() == Qt::WaitCursor;
        };
        d.go->click();
        EXPECT_TRUE(visibleAfterAsking) << "kept while the command runs, with the wait cursor";
        ASSERT_TRUE(QTest::qWaitFor([&] { return !d.isVisible(); }, 1000)) << "closed once it ended";
        EXPECT_FALSE(d.closeAsked());
        EXPECT_NE(d.cursor().shape(), Qt::WaitCursor);
    }
}

// The old fault: after a transfer on a dead line the window went on showing
// "Connected" over a closed port, and the dialog's transfers could be clicked.
TEST_F(FocusChecksTest, ALinkLostDuringACommandShowsTheDisconnectedStateAndTurnsTheLineCommandsOff) {
    MainViewState view;
    setMainView(&view);
    view.setLink(colors::LampGreen, "COM1", "Connected");
    GonePort gone;
    d.during = [&] { platform::services().serial = &gone; };
    d.go->click();
    EXPECT_FALSE(G().Connected);
    EXPECT_EQ(view.statusText, "Disconnected");
    EXPECT_FALSE(d.go->isEnabled()) << "a command that needs the line";
    EXPECT_TRUE(d.exit->isEnabled());
    d.go->click();
    EXPECT_EQ(d.runs, 1);
    setMainView(nullptr);
}

// The check of glyphs itself: a character no font can have is told, the
// characters of the screens' texts are not. U+FDD0 and U+10FFFF are
// noncharacters, never assigned, so no font maps them, whatever fonts the
// machine has (a character that is merely rare, such as U+FF65, is drawn where
// a fallback font for East Asian scripts is installed).
TEST(InstalledFonts, AGlyphNoFontHasIsTold) {
    const QFont font = ui::arialFont(9);
    const char32_t none[] = {0xFDD0, 0x10FFFF};
    for (const char32_t ch : none) {
        const QString missing = QString::fromUcs4(&ch, 1);
        EXPECT_EQ(test::NotDrawn("Changing frequency" + missing + "delaytime", font), missing)
            << std::hex << static_cast<unsigned>(ch);
    }
    EXPECT_EQ(test::NotDrawn(QString::fromUtf8("Changing frequency\u00B7delaytime, 0-10V DC, \u00B0C"), font), "");
}

}  // namespace
