// Each setting's text and state live in the card's record: only a read from
// the card in the slot, a settings file written for that card, or the user's
// own entry makes a value. Tried as a user meets it: a card changed in a slot,
// an entry across leaving the screen, files for another card or an older
// layout; and, so that nothing passes by sending nothing, a healthy Upload,
// change and Download, and a Save and Open on the same cards.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QTemporaryDir>
#include <functional>

#include "core/Globals.h"
#include "screens/analog_in/frmBW.h"
#include "screens/analog_in/frmBW16.h"
#include "screens/analog_in/frmHG4.h"
#include "screens/base_alarm_in/frmFD8.h"
#include "screens/base_alarm_in/frmKR4.h"
#include "screens/base_alarm_in/frmKR8.h"
#include "screens/base_alarm_in/frmZN2.h"
#include "screens/skeleton/CardScreen.h"
#include "screens/universal_in/frmYK4.h"
#include "tests/screens/ScreenFixture.h"

using namespace talvo;
using namespace talvo::screens;

namespace {

// One card of each kind of control: boxes, flags, a check box, lists.
constexpr const char* kStation =
    "comm K6-OW1:RUN version 1.00\n"
    "slot 1 BW4 version 1.02\n"
    "slot 2 BW16\n"
    "slot 3 HG4\n"
    "slot 4 FD8\n"
    "slot 5 ZN2\n"
    "slot 6 YK4 version 1.10\n"
    "slot 7 KR4\n"
    "slot 8 KR8\n"
    "slot 9 UNKNOWN\n";
constexpr int kBW4 = 1, kBW16 = 2, kHG4 = 3, kFD8 = 4, kZN2 = 5, kYK4 = 6, kKR4 = 7, kKR8 = 8, kEmpty = 9;

k6sim::Station parsed(const std::string& text) {
    k6sim::Station s;
    std::string error;
    EXPECT_TRUE(k6sim::parseStation(text, s, error)) << error;
    return s;
}

void pickEntry(QComboBox* l, const std::string& text) {
    const int i = l->findText(QString::fromLatin1(text.c_str()), Qt::MatchExactly | Qt::MatchCaseSensitive);
    ASSERT_GE(i, 0) << text;
    l->setCurrentIndex(i);
    Q_EMIT l->activated(i);
}

template <class Screen>
Screen& as(CardScreen* s) {
    return *dynamic_cast<Screen*>(s);
}

class SettingStoreTest : public test::ScreenTest {
public:
    SettingStoreTest() { sim.setStation(parsed(kStation)); }

protected:
    // What the card in `slot` took as settings since the frames were cleared:
    // "group/item:data", without the selects and the groups' openings.
    std::vector<std::string> settingWrites(int slot) const {
        std::vector<std::string> out;
        const std::string card = std::to_string(slot) + "|";
        for (const std::string& f : stamped()) {
            if (f.rfind(card, 0) != 0) continue;
            const std::string what = f.substr(card.size());
            const std::string groupItem = what.substr(0, what.find(':'));
            if (groupItem.substr(groupItem.find('/')) == "/01" || groupItem == "00/41") continue;
            out.push_back(what);
        }
        return out;
    }
    // Puts another card into `slot` (its family's items), or none for "UNKNOWN".
    void putCard(int slot, const std::string& code) {
        k6sim::Station st = sim.station();
        st.slot(slot) = parsed("slot " + std::to_string(slot) + " " + code + "\n").slot(slot);
        sim.setStation(st);
    }
    // The main window's Upload: the card list is read, then one monitoring pass.
    void listCards() {
        cardList()->setCurrentIndex(0);
        button("CmdUpload")->click();
        ASSERT_TRUE(waitFor([&] { return button("CmdUpload")->isEnabled() && !ExchangeWaiting(); }));
    }
    CardScreen* open(int slot) {
        CardScreen* s = pick(slot);
        if (s) settle(s);
        return s;
    }
    void leaveAndComeBack(int slot) {
        cardList()->setCurrentIndex(slot == kBW4 ? kZN2 : kBW4);
        open(slot);
    }
    std::string savePath() const { return dir.filePath("station.uJx").toStdString(); }
    void saveFile() {
        cardList()->setCurrentIndex(0);
        files.answers.push_back(savePath());
        menu("mnuFilesSave")->trigger();
    }
    void openFile(const std::string& path) {
        button("cmdOverView")->click();  // File Open is on with the overview
        files.answers.push_back(path);
        menu("mnuFilesOpen")->trigger();
    }

    QTemporaryDir dir;
};

// ---- A card changed in a slot ----

struct ChangedCard {
    const char* name;
    int slot;
    std::string newCode;     // what the slot holds after the change ("UNKNOWN": none)
    std::string thenCode;    // a card put back after an empty slot, else ""
    std::function<void(CardScreen*)> enter;  // the user's entry before the change, on the old card's screen
    // What the new card's Download writes all the same: what its model fixes
    // (an "/A" card's ADC speed), drawn as a value.
    std::vector<std::string> fixedByModel{};
};

void PrintTo(const ChangedCard& c, std::ostream* os) { *os << c.name; }

class ChangedCardTest : public SettingStoreTest, public ::testing::WithParamInterface<ChangedCard> {};

// The old card's screen is uploaded (and given an entry); the card is changed
// and the main Upload lists it. The slot's record starts empty: the new card's
// screen, without an Upload of its own, shows nothing as a value, and its
// Download writes nothing and refuses nothing, naming what it left.
TEST_P(ChangedCardTest, ACardChangedInASlotTakesNothingOfTheOldCard) {
    const ChangedCard& c = GetParam();
    CardScreen* s = open(c.slot);
    ASSERT_NE(s, nullptr);
    upload(s);
    c.enter(s);
    ASSERT_TRUE(record(c.slot).holdsSettings());

    putCard(c.slot, c.newCode);
    listCards();
    if (!c.thenCode.empty()) {
        // An empty slot is listed, then a card is put back.
        EXPECT_EQ(record(c.slot).CardType, "NONE");
        EXPECT_FALSE(record(c.slot).holdsSettings());
        putCard(c.slot, c.thenCode);
        listCards();
    }
    const CardRecord& rec = record(c.slot);
    EXPECT_FALSE(rec.holdsSettings()) << "nothing of the old card's";
    EXPECT_EQ(rec.Version, "");

    CardScreen* now = open(c.slot);
    ASSERT_NE(now, nullptr);
    for (const Setting& row : now->settingRows())
        for (int ch = 1; ch <= row.channels(); ++ch) {
            QWidget* w = row.boxes.empty() ? (row.control.widget ? row.control.widget(ch) : nullptr)
                                           : row.boxes[static_cast<std::size_t>(ch - 1)];
            if (w && c.fixedByModel.empty()) {
                EXPECT_TRUE(DrawnUnread(w)) << row.shownName(now->shownVariant(), ch);
            }
        }
    messages.shown.clear();
    sim.clearFrames();
    download(now);
    EXPECT_EQ(settingWrites(c.slot), c.fixedByModel);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "Downloading") << messages.shown[0].text;
    EXPECT_TRUE(G().Connected);
}

const ChangedCard kChangedCards[] = {
    {"KR4ToKR8", kKR4, "KR8", "", [](CardScreen* s) { test::ScreenTest::type(as<frmKR4>(s).txtEnable[0], "1"); }},
    {"BW4ToBW8", kBW4, "BW8", "", [](CardScreen* s) { test::ScreenTest::type(as<frmBW4>(s).txtZScale[0], "7"); }},
    {"BW4ToKR4", kBW4, "KR4", "", [](CardScreen*) {}},
    {"KR4ToBW4", kKR4, "BW4", "", [](CardScreen*) {}},
    {"BW16ToBW4", kBW16, "BW4", "", [](CardScreen* s) { test::ScreenTest::type(as<frmBW16>(s).txtZScale[0], "9"); }},
    {"HG4ToHG8A", kHG4, "HG8A", "", [](CardScreen* s) { as<frmHG4>(s).chkLimit->click(); }},
    {"YK4ToYK4A", kYK4, "YK4A", "", [](CardScreen* s) { pickEntry(as<frmYK4>(s).List_InputType[0], "K(CA)"); },
     {"01/13:3"}},
    {"KR4ThenNoCardThenKR4", kKR4, "UNKNOWN", "KR4", [](CardScreen*) {}},
};

INSTANTIATE_TEST_SUITE_P(Slots, ChangedCardTest, ::testing::ValuesIn(kChangedCards),
                         [](const auto& param) { return std::string(param.param.name); });

// ---- A user's entry across leaving the screen and coming back ----

struct Entry {
    const char* name;
    int slot;
    std::function<QWidget*(CardScreen*)> control;
    std::function<void(CardScreen*)> enter;        // on a screen never read
    std::function<std::string(CardScreen*)> shows; // what the control shows
    std::string shown;                             // ... after the entry
    std::string write;                             // what the Download writes for it
};

void PrintTo(const Entry& e, std::ostream* os) { *os << e.name; }

class EntryTest : public SettingStoreTest, public ::testing::WithParamInterface<Entry> {};

std::string boxShows(QWidget* w) { return test::ScreenTest::text(dynamic_cast<QLineEdit*>(w)); }

template <class Screen>
Entry unusedFlag(const char* name, int slot) {
    const auto box = [](CardScreen* s) -> QWidget* { return as<Screen>(s).txtEnable[0]; };
    return {name,
            slot,
            box,
            [](CardScreen* s) { test::ScreenTest::type(as<Screen>(s).txtEnable[0], "1"); },
            [box](CardScreen* s) { return boxShows(box(s)); },
            "1",
            "02/42:1"};
}

// The user's entry in a screen never read survives picking another slot and
// coming back: shown as entered, drawn as a value, and written as entered.
// (It came back as "0", or empty, drawn as a value, and a Download wrote that.)
TEST_P(EntryTest, AnEntryIsKeptAcrossLeavingAndComingBack) {
    const Entry& e = GetParam();
    CardScreen* s = open(e.slot);
    ASSERT_NE(s, nullptr);
    e.enter(s);
    EXPECT_FALSE(DrawnUnread(e.control(s)));
    leaveAndComeBack(e.slot);
    EXPECT_EQ(e.shows(s), e.shown);
    EXPECT_FALSE(DrawnUnread(e.control(s)));
    sim.clearFrames();
    download(s);
    EXPECT_EQ(settingWrites(e.slot), std::vector<std::string>{e.write});
}

const Entry kEntries[] = {
    unusedFlag<frmBW4>("BW4Unused", kBW4),
    unusedFlag<frmKR4>("KR4Unused", kKR4),
    unusedFlag<frmKR8>("KR8Unused", kKR8),
    unusedFlag<frmFD8>("FD8Unused", kFD8),
    unusedFlag<frmHG4>("HG4Unused", kHG4),
    unusedFlag<frmZN2>("ZN2Unused", kZN2),
    {"BW16ZeroScale", kBW16, [](CardScreen* s) -> QWidget* { return as<frmBW16>(s).txtZScale[0]; },
     [](CardScreen* s) { test::ScreenTest::type(as<frmBW16>(s).txtZScale[0], "125"); },
     [](CardScreen* s) { return test::ScreenTest::text(as<frmBW16>(s).txtZScale[0]); }, "125", "01/42:125"},
    {"KR4SetValue", kKR4, [](CardScreen* s) -> QWidget* { return as<frmKR4>(s).txtAlarm[0][0]; },
     [](CardScreen* s) { test::ScreenTest::type(as<frmKR4>(s).txtAlarm[0][0], "12"); },
     [](CardScreen* s) { return test::ScreenTest::text(as<frmKR4>(s).txtAlarm[0][0]); }, "12", "04/10:12"},
    {"KR8Direction", kKR8, [](CardScreen* s) -> QWidget* { return as<frmKR8>(s).txtAlarmLevel[1][0]; },
     [](CardScreen* s) { test::ScreenTest::type(as<frmKR8>(s).txtAlarmLevel[1][0], "1"); },
     [](CardScreen* s) { return test::ScreenTest::text(as<frmKR8>(s).txtAlarmLevel[1][0]); }, "1", "04/16:1"},
    {"HG4Limit", kHG4, [](CardScreen* s) -> QWidget* { return as<frmHG4>(s).chkLimit; },
     [](CardScreen* s) { as<frmHG4>(s).chkLimit->click(); },
     [](CardScreen* s) { return std::string(as<frmHG4>(s).chkLimit->isChecked() ? "on" : "off"); }, "on",
     "00/56:1"},
    {"YK4InputType", kYK4, [](CardScreen* s) -> QWidget* { return as<frmYK4>(s).List_InputType[1]; },
     [](CardScreen* s) { pickEntry(as<frmYK4>(s).List_InputType[1], "K(CA)"); },
     [](CardScreen* s) { return as<frmYK4>(s).List_InputType[1]->currentText().toStdString(); }, "K(CA)",
     "01/05:0211"},
};

INSTANTIATE_TEST_SUITE_P(Controls, EntryTest, ::testing::ValuesIn(kEntries),
                         [](const auto& param) { return std::string(param.param.name); });

// ---- Settings files ----

// A file saved with a BW4 in slot 1, opened while slot 1 holds a KR4 (and the
// same for a KR4 and a KR8, a BW16 and a BW4): the record gives the slot no
// settings, Open says which slots' records were written for another card, and
// the screen's Download writes nothing of the file.
TEST_F(SettingStoreTest, AFilesRecordForAnotherCardGivesTheSlotNothing) {
    for (int slot : {kBW4, kKR4, kBW16}) {
        CardScreen* s = open(slot);
        upload(s);
    }
    saveFile();
    ASSERT_TRUE(messages.shown.empty()) << messages.texts()[0];
    putCard(kBW4, "KR4");
    putCard(kKR4, "KR8");
    putCard(kBW16, "BW4");
    listCards();
    messages.shown.clear();
    openFile(savePath());
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{"Settings file records written for another card give it no settings: "
                                       "slot 1 (written for BW4, holds KR4); slot 2 (written for BW16, holds BW4); "
                                       "slot 7 (written for KR4, holds KR8)."});
    for (int slot : {kBW4, kKR4, kBW16}) {
        SCOPED_TRACE(slot);
        EXPECT_FALSE(record(slot).holdsSettings());
        CardScreen* s = open(slot);
        messages.shown.clear();
        sim.clearFrames();
        download(s);
        EXPECT_EQ(settingWrites(slot), std::vector<std::string>{});
    }
}

// A file opened before the card list showed a slot's card (a list read that
// stopped before it): the slot's record holds its values for the card type it
// was written for. The next list shows a KR8 where the file's KR4 was: that
// record is dropped, and said so, once; a slot whose card matches keeps the
// file's values.
TEST_F(SettingStoreTest, AFileOpenedBeforeTheCardListHoldsItsValuesUntilTheListShowsAnotherCard) {
    CardScreen* s = open(kKR4);
    upload(s);
    s = open(kBW4);
    upload(s);
    saveFile();
    restartWindow();
    connectThroughMenu();
    useFakeClock();
    sim.addFault(test::silence("I" + std::to_string(kKR4 + 9), 0));  // the list stops at slot 7
    button("CmdUpload")->click();
    ASSERT_TRUE(waitFor([&] { return menu("mnuFilesOpen")->isEnabled() && !ExchangeWaiting(); }));
    sim.clearFaults();
    platform::services().clock = &steadyClock;
    ASSERT_EQ(record(kKR4).CardType, "");
    messages.shown.clear();
    openFile(savePath());
    EXPECT_TRUE(messages.shown.empty()) << messages.texts()[0];
    EXPECT_EQ(record(kKR4).FileType, "KR4");
    EXPECT_TRUE(record(kKR4).Param.holdsValue(4));
    EXPECT_TRUE(record(kBW4).Param.holdsValue(1));

    putCard(kKR4, "KR8");
    listCards();
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Settings file records written for another card give it "
                                                         "no settings: slot 7 (written for KR4, holds KR8)."});
    EXPECT_FALSE(record(kKR4).holdsSettings());
    EXPECT_TRUE(record(kBW4).Param.holdsValue(1)) << "the BW4's record is the BW4's";
    messages.shown.clear();
    s = open(kKR4);
    sim.clearFrames();
    download(s);
    EXPECT_EQ(settingWrites(kKR4), std::vector<std::string>{});
    s = open(kBW4);
    sim.setValue(kBW4, "01", 42, "card");
    download(s);
    EXPECT_EQ(sim.value(kBW4, "01", 42), record(kBW4).Param[1]) << "the file's value, for the BW4 it was written for";
}

// An older 16-channel file: its scales are written, and the adjusts it never
// held are not (the card keeps its own), though the widening shows them.
TEST_F(SettingStoreTest, AnOlderSixteenChannelFileGivesNoAdjusts) {
    std::string line = "\"BW16\",\"1.00\"";
    for (int i = 1; i <= 64; ++i) line += i <= 32 ? ",\"" + std::to_string(100 + i) + "\"" : ",\"\"";
    for (int i = 1; i <= 16; ++i) line += ",\"\"";
    std::string file;
    for (int n = 1; n <= 17; ++n) {
        if (n == kBW16) {
            file += line + "\r\n";
            continue;
        }
        std::string empty = "\"\"";
        for (int f = 2; f <= 82; ++f) empty += ",\"\"";
        file += empty + "\r\n";
    }
    const std::string path = dir.filePath("old.uJx").toStdString();
    {
        QFile f(QString::fromStdString(path));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(file.data(), static_cast<qint64>(file.size()));
    }
    for (int ch = 1; ch <= 16; ++ch) {
        sim.setValue(kBW16, "01", 2 * ch + 8, "0.50");   // zero adjust
        sim.setValue(kBW16, "01", 2 * ch + 9, "1.2000");  // full adjust
    }
    openFile(path);
    EXPECT_TRUE(messages.shown.empty()) << messages.texts()[0];
    auto& s = as<frmBW16>(open(kBW16));
    s.changeButton->click();
    EXPECT_EQ(test::ScreenTest::text(s.txtZScale[0]), "0.00");
    EXPECT_TRUE(DrawnUnread(s.txtZScale[0]));
    s.changeButton->click();
    sim.clearFrames();
    download(&s);
    for (int ch = 1; ch <= 16; ++ch) {
        SCOPED_TRACE(ch);
        EXPECT_EQ(sim.value(kBW16, "01", 2 * ch + 40), std::to_string(100 + 2 * ch - 1));
        EXPECT_EQ(sim.value(kBW16, "01", 2 * ch + 41), std::to_string(100 + 2 * ch));
        EXPECT_EQ(sim.value(kBW16, "01", 2 * ch + 8), "0.50");
        EXPECT_EQ(sim.value(kBW16, "01", 2 * ch + 9), "1.2000");
    }
}

// ---- So that nothing passes by sending nothing ----

// A healthy Upload, one change, a Download: the card ends with what it had and
// the change, every setting written, nothing left and named.
TEST_F(SettingStoreTest, AHealthyUploadChangeAndDownloadWritesTheChange) {
    struct Case {
        int slot;
        std::function<void(CardScreen*)> change;
        std::string group;
        int item;
        std::string changed;
    };
    const Case cases[] = {
        {kBW4, [](CardScreen* s) { type(as<frmBW4>(s).txtZScale[1], "-250"); }, "01", 44, "-250"},
        {kKR4, [](CardScreen* s) { type(as<frmKR4>(s).txtEnable[2], "1"); }, "02", 44, "1"},
        {kKR8, [](CardScreen* s) { type(as<frmKR8>(s).txtAlarmLevel[3][7], "1"); }, "04", 88, "1"},
        {kHG4, [](CardScreen* s) { as<frmHG4>(s).chkLimit->click(); }, "00", 56, "0"},
        {kBW16, [](CardScreen* s) { type(as<frmBW16>(s).txtFScale[15], "7000"); }, "01", 73, "7000"},
        {kZN2, [](CardScreen* s) { type(as<frmZN2>(s).txtTare[1], "2.5"); }, "01", 9, "2.5"},
    };
    sim.setValue(kHG4, "00", 56, "ENA");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        CardScreen* s = open(c.slot);
        upload(s);
        ASSERT_TRUE(messages.shown.empty()) << messages.texts()[0];
        k6sim::Card expected = sim.station().slot(c.slot);
        expected.groups[c.group][c.item] = c.changed;
        c.change(s);
        sim.clearFrames();
        download(s);
        EXPECT_TRUE(messages.shown.empty()) << messages.texts()[0];
        EXPECT_EQ(sim.station().slot(c.slot).groups, expected.groups);
        EXPECT_GT(settingWrites(c.slot).size(), 1u) << "every value written, not the change alone";
    }
}

// A Save and an Open on the same cards: the file's values go to the cards,
// whatever the cards hold by then.
TEST_F(SettingStoreTest, ASaveAndOpenOnTheSameCardsWritesTheFilesValues) {
    const int slots[] = {kBW4, kKR4, kKR8, kZN2, kFD8};
    std::map<int, k6sim::Card> atSave;
    for (int slot : slots) {
        CardScreen* s = open(slot);
        upload(s);
        atSave[slot] = sim.station().slot(slot);
    }
    saveFile();
    // The cards change meanwhile (another station set up by hand, say).
    for (int slot : slots) {
        CardScreen* s = open(slot);
        for (const Setting& row : s->settingRows())
            if (!row.boxes.empty() && !row.flag.unused) type(row.boxes.front(), "1");
        download(s);
        ASSERT_NE(sim.station().slot(slot).groups, atSave[slot].groups);
    }
    messages.shown.clear();
    openFile(savePath());
    ASSERT_TRUE(messages.shown.empty()) << messages.texts()[0];
    for (int slot : slots) {
        SCOPED_TRACE(slot);
        CardScreen* s = open(slot);
        download(s);
        EXPECT_TRUE(messages.shown.empty()) << messages.texts()[0];
        EXPECT_EQ(sim.station().slot(slot).groups, atSave[slot].groups);
    }
}

}  // namespace
