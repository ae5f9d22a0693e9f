// The power-monitor screen against the simulator: what a slot shows when it is
// opened, the upload and download of bindings and card-wide settings on one- and
// two-system cards and on further slots, the live read and the reset.
#include <QAbstractItemView>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>
#include <fstream>

#include "core/Colors.h"
#include "screens/skeleton/CardScreen.h"
#include "ui/Geometry.h"
#include "tests/screens/power/GbhFixture.h"
#include "tests/support/Contrast.h"
#include "tests/support/NotReadLook.h"
#include "tests/support/SettingsFileBytes.h"

using namespace talvo;
using namespace talvo::screens;
using namespace talvo::test;

namespace {

std::vector<std::string> entries(const QComboBox* c) {
    std::vector<std::string> out;
    for (int i = 0; i < c->count(); ++i) out.push_back(c->itemText(i).toStdString());
    return out;
}

bool grey(const QWidget* w) { return w->palette().color(QPalette::Base) == ui::toQColor(colors::SysButtonFace); }

// The card-wide setting controls of system #1 and the common ones.
std::vector<QWidget*> firstSystemSettings(const frmGBH* s) {
    return {s->cbWiring, s->txtVT1, s->txtVT2,   s->cbWdra[0], s->txtVCut[0], s->txtICut[0], s->cbInpSig[0],
            s->cbPF,     s->cbQ,    s->cbS,      s->txtIIT,    s->txtVLTIT,   s->txtCur1[0]};
}

// The twelve card-wide texts an upload of slot 1 leaves, in the order of Param 17 to 34.
const std::vector<std::string> kSlot1Params = {"5",   "6600", "110", "150", "0", "400", "4",  "10", "0.5",
                                               "20",  "1.0",  "0",   "1",   "0", "1",   "1",  "15", "30"};

}  // namespace

TEST_F(GbhTest, EachSlotNumbersItsRowsAndOwnsOrBorrowsTheSettings) {
    const struct {
        int slot;
        const char* caption;  // the model frame
        const char* first;    // row captions
        const char* last;
        bool editable;
        bool twoSystems;
    } cases[] = {
        {kTwoSystems, "GBH12B3/D(1)", "+0", "+15", true, true},
        {kSecond, "GBH12B3/D(2)", "+16", "+31", false, true},
        {kThird, "GBH12B3/D(3)", "+32", "+47", false, true},
        {kOneSystem, "GBH11A3/D(1)", "+0", "+15", true, false},
        {kFamilyE, "GBH11E3", "+0", "+15", true, false},
        {kFurtherE, "GBH11E3/D(2)", "+16", "+31", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        frmGBH* s = open(c.slot);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->modelFrame()->title().toStdString(), c.caption);
        EXPECT_EQ(text(s->cardTypeBox()), c.caption);
        EXPECT_EQ(label(s->hexIdx[0]), c.first);
        EXPECT_EQ(label(s->hexIdx[15]), c.last);
        for (QWidget* w : firstSystemSettings(s)) EXPECT_EQ(w->isEnabled(), c.editable) << w->metaObject()->className();
        EXPECT_EQ(grey(s->txtVT1), !c.editable);
        // The rows are the slot's own, always open to the user.
        EXPECT_TRUE(s->cbItem[0]->isEnabled());
        EXPECT_TRUE(s->uploadButton()->isEnabled() && s->downloadButton()->isEnabled() && s->CmdReset->isEnabled());
        EXPECT_EQ(s->IsTypeVariant2(), c.twoSystems);
        const std::vector<std::string> systems = c.twoSystems ? std::vector<std::string>{"#1", "#2"}
                                                              : std::vector<std::string>{"#1"};
        EXPECT_EQ(entries(s->cbCh[0]), systems);
        EXPECT_EQ(s->cbResetVal->count(), c.twoSystems ? 9 : 5);
        for (QWidget* w : std::initializer_list<QWidget*>{s->cbWdra[1], s->txtCur1[1], s->txtVCut[1], s->txtICut[1],
                                                          s->cbInpSig[1]})
            EXPECT_EQ(w->isHidden(), !c.twoSystems);
        EXPECT_TRUE(cardList()->isEnabled());
    }
}

TEST_F(GbhTest, SensorListFollowsTheFamilyLetter) {
    const struct {
        int slot;
        std::vector<std::string> names;
        std::vector<int> ratings;
    } cases[] = {
        {kOneSystem, {"WDRA-08", "WDRA-12", "WDRA-30", "WDRA-50"}, {80, 120, 300, 500}},
        {kTwoSystems, {"WDRB-R5", "WDRB-05", "WDRB-10", "WDRB-20", "WDRB-40", "WDRB-60"}, {5, 50, 100, 200, 400, 600}},
        {kFamilyE, {"WDRE-R5", "WDRE-05", "WDRE-10", "WDRE-20", "WDRE-40", "WDRE-60"}, {5, 50, 100, 200, 400, 600}},
        {kNoSensors, {"nodata"}, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        frmGBH* s = open(c.slot);
        ASSERT_NE(s, nullptr);
        for (QComboBox* list : s->cbWdra) {
            EXPECT_EQ(entries(list), c.names);
            std::vector<int> ratings;
            for (int i = 0; i < list->count(); ++i) ratings.push_back(list->itemData(i).toInt());
            EXPECT_EQ(ratings, c.ratings);
        }
    }
}

TEST_F(GbhTest, UploadOfATwoSystemCard) {
    frmGBH* s = open(kTwoSystems);
    ASSERT_NE(s, nullptr);
    record(kTwoSystems).CardType = "GBH12B31";
    int liveAfter = 0;
    const Frames frames = framesOf(s, [&] {
        uploadCard(s);
        liveAfter = s->LiveReadEnabled;
    });

    Frames expected = Select(kTwoSystems) + R("00", "04") + W("02", "01", "F");
    for (int i = 10; i <= 25; ++i) expected = expected + R("02", std::to_string(i));
    expected = expected + W("03", "01", "F") + W("04", "01", "F");
    for (const char* item : {"10", "13", "14", "12", "11", "17", "16", "15"}) expected = expected + R("03", item);
    for (const char* item : {"12", "11", "17", "16", "15"}) expected = expected + R("04", item);
    for (const char* item : {"20", "21", "22", "18", "19"}) expected = expected + R("03", item);
    EXPECT_EQ(frames, expected);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(G().Connected);

    const CardRecord& rec = record(kTwoSystems);
    EXPECT_EQ(rec.CardType, "GBH12B31");
    EXPECT_EQ(rec.Version, "1.20");
    EXPECT_EQ(rec.Param[1], "40001;2;1;0");
    EXPECT_EQ(rec.Param[10], "40147;1;1;0");
    EXPECT_EQ(rec.Param[11], "0;0;0;0");
    for (int p = 17; p <= 34; ++p) EXPECT_EQ(rec.Param[p], kSlot1Params[static_cast<std::size_t>(p - 17)]) << p;

    // Rows: six two-word bindings, then four one-word ones.
    const GbhBindingRows& rows = s->bindingRows();
    EXPECT_EQ(shown(s->cbItem[0]), "I");
    EXPECT_EQ(shown(s->cbWordNum[0]), "2W");
    EXPECT_TRUE(s->cbItem[1]->isHidden());
    EXPECT_TRUE(s->cbWordNum[1]->isHidden());
    EXPECT_FALSE(s->txtParData[1]->isHidden());
    EXPECT_EQ(shown(s->cbItem[6]), "PF");
    EXPECT_EQ(shown(s->cbCh[6]), "#2");
    EXPECT_EQ(shown(s->cbScale[10]), "2");
    EXPECT_EQ(label(s->txtUnit[10]), "kWh/10");
    EXPECT_EQ(shown(s->cbItem[12]), "HD I1 3");
    EXPECT_EQ(shown(s->cbScale[12]), "3");
    EXPECT_FALSE(s->cbWordNum[12]->isEnabled());  // a one-word item keeps "1W"
    EXPECT_EQ(shown(s->cbItem[14]), "I1");
    EXPECT_EQ(shown(s->cbWordNum[14]), "1W");
    EXPECT_TRUE(s->cbWordNum[14]->isEnabled());
    EXPECT_EQ(shown(s->cbItem[15]), "TIMER");
    EXPECT_EQ(rows.row(15).item, 43);

    // Settings: the first "B" sensor leaves the card's own CT primary open to
    // the user, with the secondary showing the sensor's rating; WDRB-40 locks it.
    EXPECT_EQ(s->cbWiring->currentIndex(), 5);
    EXPECT_EQ(text(s->txtVT1), "6600");
    EXPECT_EQ(text(s->txtVT2), "110");
    EXPECT_EQ(shown(s->cbWdra[0]), "WDRB-R5");
    EXPECT_EQ(text(s->txtCur1[0]), "150");
    EXPECT_FALSE(s->txtCur1[0]->isReadOnly());
    EXPECT_FALSE(s->txtCur2[0]->isHidden());
    EXPECT_EQ(text(s->txtCur2[0]), "5");
    EXPECT_EQ(shown(s->cbWdra[1]), "WDRB-40");
    EXPECT_EQ(text(s->txtCur1[1]), "400");
    EXPECT_TRUE(s->txtCur1[1]->isReadOnly());
    EXPECT_TRUE(s->txtCur2[1]->isHidden());
    EXPECT_EQ(text(s->txtVCut[1]), "20");
    EXPECT_EQ(text(s->txtICut[1]), "1.0");
    EXPECT_EQ(shown(s->cbInpSig[1]), "Current");
    EXPECT_EQ(shown(s->cbQ), "Special type 1");
    EXPECT_EQ(shown(s->cbS), "Sum");
    EXPECT_EQ(text(s->txtVLTIT), "30");
    EXPECT_TRUE(s->txtVT1->isEnabled());
    EXPECT_TRUE(cardList()->isEnabled());
    EXPECT_EQ(liveAfter, -1);  // the live read runs again
}

TEST_F(GbhTest, OneSystemCardReadsAndWritesNothingOfTheSecondSystem) {
    frmGBH* s = open(kOneSystem);
    ASSERT_NE(s, nullptr);
    const Frames up = framesOf(s, [&] { uploadCard(s); });
    EXPECT_TRUE(std::find(up.begin(), up.end(), "G04") == up.end());
    CardRecord& rec = record(kOneSystem);
    for (int p : {22, 23, 26, 27, 29}) EXPECT_EQ(rec.Param[p], "-1") << p;
    EXPECT_EQ(text(s->txtCur1[0]), "300");  // the card's primary, WDRA-30's rating
    EXPECT_TRUE(s->txtCur1[0]->isReadOnly());
    EXPECT_EQ(shown(s->cbWiring), "3-phase/3-wire,balanced load(1CT)");

    for (int p : {22, 23, 26, 27, 29}) rec.Param.setValue(p, "x");
    const Frames down = framesOf(s, [&] { downloadCard(s); });
    EXPECT_TRUE(std::find(down.begin(), down.end(), "G04") == down.end());
    for (int p : {22, 23, 26, 27, 29}) EXPECT_EQ(rec.Param[p], "-1") << p;
    Frames expected = Select(kOneSystem) + R("00", "04") + W("02", "01", "F");
    const char* bindings[] = {"40001;2;1;0", "40003;2;1;0", "40005;2;1;0", "40007;2;1;0",
                              "40009;2;1;0", "40011;2;1;0", "40013;2;1;1", "40129;2;1;2"};
    for (int i = 0; i < 16; ++i) expected = expected + W("02", std::to_string(10 + i), i < 8 ? bindings[i] : "0;0;0;0");
    expected = expected + W("03", "01", "F");
    const std::pair<const char*, const char*> sent[] = {{"10", "2"},   {"13", "440"}, {"14", "110"}, {"11", "300"},
                                                        {"12", "2"},   {"17", "5"},   {"16", "0.4"}, {"15", "1"},
                                                        {"20", "1"},   {"21", "0"},   {"22", "0"},   {"18", "5"},
                                                        {"19", "10"}};
    for (const auto& [item, data] : sent) expected = expected + W("03", item, data);
    expected = expected + W("02", "09", "1");
    EXPECT_EQ(down, expected);
}

TEST_F(GbhTest, TwoSystemDownloadWritesCommonSettingsToBothGroups) {
    frmGBH* s = open(kTwoSystems);
    ASSERT_NE(s, nullptr);
    uploadCard(s);
    type(s->txtVT1, "3300");
    pickEntry(s->cbWdra[1], 2);  // WDRB-10: its rating goes into the CT primary box, as the user's
    EXPECT_EQ(text(s->txtCur1[1]), "100");
    EXPECT_FALSE(DrawnUnread(s->txtCur1[1]));
    messages.shown.clear();
    const Frames frames = framesOf(s, [&] { downloadCard(s); });
    const Frames groupWrites = from(frames, "G03");
    const std::pair<const char*, const char*> first[] = {{"13", "3300"}, {"14", "110"}, {"11", "150"}, {"12", "0"},
                                                         {"17", "10"},   {"16", "0.5"}, {"15", "0"},   {"20", "0"},
                                                         {"21", "1"},    {"22", "1"},   {"18", "15"},  {"19", "30"}};
    // The CT primary the sensor put in is sent with the sensor: the user's
    // pick gave it.
    const std::pair<const char*, const char*> second[] = {{"10", "5"},   {"13", "3300"}, {"14", "110"},
                                                          {"11", "100"}, {"12", "2"},    {"17", "20"},
                                                          {"16", "1.0"}, {"15", "1"},    {"20", "0"},
                                                          {"21", "1"},   {"22", "1"},    {"18", "15"},
                                                          {"19", "30"}};
    Frames expected = W("03", "01", "F") + W("03", "10", "5") + W("04", "10", "5");
    for (const auto& [item, data] : first) expected = expected + W("03", item, data);
    expected = expected + W("04", "01", "F");
    for (const auto& [item, data] : second) expected = expected + W("04", item, data);
    expected = expected + W("02", "09", "1");
    EXPECT_EQ(groupWrites, expected);
    const CardRecord& rec = record(kTwoSystems);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(rec.Param[18], "3300");
    EXPECT_EQ(rec.Param[22], "100");
    EXPECT_EQ(rec.Param[23], "2");
    EXPECT_EQ(sim.value(kTwoSystems, "04", 13), "3300");
    // The bindings went back as the card gave them.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(sim.value(kTwoSystems, "02", 10 + i), rec.Param[i + 1]) << i;
    EXPECT_EQ(rec.Param[7], "41538;1;1;3");
    EXPECT_TRUE(s->txtVT1->isEnabled());
}

// An emptied box or a list without an entry holds no value: not sent, and
// shown as it is, drawn as not read.
TEST_F(GbhTest, AnEmptiedBoxOrListIsNotSentAndHoldsNoValue) {
    frmGBH* s = open(kOneSystem);
    ASSERT_NE(s, nullptr);
    uploadCard(s);
    type(s->txtVT1, "");
    s->cbPF->setCurrentIndex(-1);
    const Frames frames = framesOf(s, [&] { downloadCard(s); });
    const Frames writes = from(frames, "G03");
    const auto itemFrames = [&](const std::string& item) {
        return std::count(writes.begin(), writes.end(), "I" + item);
    };
    EXPECT_EQ(itemFrames("13"), 0);
    EXPECT_EQ(itemFrames("20"), 0);
    EXPECT_EQ(itemFrames("14"), 1);
    EXPECT_EQ(text(s->txtVT1), "");
    EXPECT_TRUE(DrawnUnread(s->txtVT1));
    EXPECT_EQ(shown(s->cbPF), "");
    EXPECT_TRUE(DrawnUnread(s->cbPF));
    EXPECT_EQ(record(kOneSystem).Param.at(18), HeldText{});
    EXPECT_EQ(record(kOneSystem).Param.held(30), Held::NotRead);
}

TEST_F(GbhTest, FurtherSlotShowsItsOwnersSettingsAndWritesOnlyBindings) {
    frmGBH* owner = open(kTwoSystems);
    ASSERT_NE(owner, nullptr);
    uploadCard(owner);
    for (const int slot : {kSecond, kThird}) {
        SCOPED_TRACE(slot);
        frmGBH* s = open(slot);
        ASSERT_EQ(s, owner);  // one screen serves every power monitor
        EXPECT_EQ(text(s->txtVT1), "6600");
        EXPECT_EQ(s->cbWiring->currentIndex(), 5);
        EXPECT_EQ(text(s->txtCur1[1]), "400");
        for (QWidget* w : firstSystemSettings(s)) EXPECT_FALSE(w->isEnabled());
        EXPECT_TRUE(grey(s->txtVT1));
        EXPECT_TRUE(grey(s->txtCur1[0]));
        // Its rows come from its own record: nothing uploaded yet.
        EXPECT_FALSE(s->bindingRows().row(0).bound());
        EXPECT_FALSE(s->cbItem[0]->isHidden());
        EXPECT_TRUE(s->cbItem[1]->isHidden());
    }

    frmGBH* s = open(kSecond);
    uploadCard(s);
    for (QWidget* w : firstSystemSettings(s)) EXPECT_FALSE(w->isEnabled());  // still, after the transfer
    EXPECT_TRUE(s->cbItem[0]->isEnabled());
    EXPECT_EQ(shown(s->cbItem[8]), "U23");
    EXPECT_EQ(shown(s->cbCh[8]), "#2");

    CardRecord& rec = record(kSecond);
    rec.Param.setValue(17, "wiring");
    const Frames frames = framesOf(s, [&] { downloadCard(s); });
    Frames expected = Select(kSecond) + R("00", "04") + W("02", "01", "F");
    for (int i = 0; i < 16; ++i) expected = expected + W("02", std::to_string(10 + i), rec.Param[i + 1]);
    expected = expected + W("02", "09", "1");
    EXPECT_EQ(frames, expected);
    EXPECT_EQ(rec.Param[1], "40033;2;1;0");
    // The settings shown are only copied into the slot's record; the wiring stays.
    EXPECT_EQ(rec.Param[17], "wiring");
    for (int p = 18; p <= 34; ++p) EXPECT_EQ(rec.Param[p], kSlot1Params[static_cast<std::size_t>(p - 17)]) << p;
}

// The old faults: the greyed copies of the card-wide settings on the further
// slots read at about 1.9 : 1; then, holding a value, they were drawn in the
// dark orange of a setting without one (their grey was worked out while the
// main slot showed them not read, from that orange). Sampled where the text
// is drawn: readable, and grey.
TEST_F(GbhTest, GreyedCopiesOfTheCardWideSettingsStayReadable) {
    frmGBH* owner = open(kTwoSystems);
    ASSERT_NE(owner, nullptr);
    uploadCard(owner);
    for (const int slot : {kSecond, kThird}) {
        SCOPED_TRACE(slot);
        frmGBH* s = open(slot);
        for (QWidget* w : firstSystemSettings(s)) {
            SCOPED_TRACE(w->metaObject()->className());
            ASSERT_FALSE(w->isEnabled());
            QRect area = w->rect().adjusted(3, 3, -3, -3);
            if (auto* list = qobject_cast<QComboBox*>(w)) {
                ASSERT_FALSE(list->currentText().isEmpty());
                QStyleOptionComboBox opt;
                opt.initFrom(list);
                opt.editable = list->isEditable();
                area = list->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, list);
            } else {
                ASSERT_FALSE(static_cast<QLineEdit*>(w)->text().isEmpty());
            }
            const TextColours drawn = SampleText(w, area);
            EXPECT_GE(drawn.ratio, 4.5);
            EXPECT_FALSE(IsNotReadOrange(drawn.text)) << drawn.text.name().toStdString();
            EXPECT_LT(drawn.text.hsvSaturation(), 48) << "a grey, not " << drawn.text.name().toStdString();
        }
    }
}

// The old fault: the item list of 472 entries dropped down over the whole
// screen height.
// The row limit is set when the list first drops down: the list looks the same before and after.
TEST_F(GbhTest, TheItemListDropsDownTwentyEntriesHigh) {
    frmGBH* s = open(kTwoSystems);
    ASSERT_NE(s, nullptr);
    QComboBox* list = s->cbItem[0];
    const QImage closed = list->grab().toImage();
    list->showPopup();
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }));
    const int row = view->sizeHintForRow(0);
    ASSERT_GT(row, 0);
    EXPECT_LE(view->viewport()->height(), 20 * row);
    EXPECT_GE(view->viewport()->height(), 19 * row);
    list->hidePopup();
    list->clearFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->isVisible(); }));
    EXPECT_EQ(list->grab().toImage(), closed);
    EXPECT_EQ(list->maxVisibleItems(), 20);
}

TEST_F(GbhTest, TheEntryFillsTheSettingsFromTheRecord) {
    CardRecord& rec = record(kTwoSystems);
    const std::vector<std::string> params = {"2", "440", "110", "75", "0", "999", "1", "5", "0.2", "6", "0.3",
                                             "1", "0",   "1",   "0",  "1", "10",  "20"};
    for (int p = 17; p <= 34; ++p) rec.Param.setValue(p, params[static_cast<std::size_t>(p - 17)]);
    rec.Param.setValue(1, "40005;1;2;1");
    frmGBH* s = open(kTwoSystems);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->cbWiring->currentIndex(), 2);
    EXPECT_EQ(text(s->txtVT1), "440");
    EXPECT_EQ(shown(s->cbWdra[0]), "WDRB-R5");
    EXPECT_EQ(text(s->txtCur1[0]), "75");  // the first sensor: the record's own primary
    EXPECT_EQ(text(s->txtCur2[0]), "5");
    EXPECT_EQ(shown(s->cbWdra[1]), "WDRB-05");
    // Any other: locked, with the record's primary, which is what a Download
    // sends.
    EXPECT_EQ(text(s->txtCur1[1]), "999");
    EXPECT_TRUE(s->txtCur1[1]->isReadOnly());
    EXPECT_EQ(text(s->txtVCut[0]), "5");
    EXPECT_EQ(text(s->txtICut[1]), "0.3");
    EXPECT_EQ(shown(s->cbInpSig[1]), "Voltage");
    EXPECT_EQ(shown(s->cbPF), "Special type 1");
    EXPECT_EQ(text(s->txtVLTIT), "20");
    EXPECT_EQ(shown(s->cbItem[0]), "P");
    EXPECT_EQ(shown(s->cbWordNum[0]), "1W");
    EXPECT_EQ(shown(s->cbCh[0]), "#2");
    EXPECT_EQ(shown(s->cbScale[0]), "1");
    EXPECT_FALSE(s->cbItem[1]->isHidden());  // the first free row
    EXPECT_EQ(s->cbItem[1]->currentIndex(), -1);
    EXPECT_TRUE(s->cbItem[2]->isHidden());

    // A one-system card: the second system's boxes hold "-1".
    CardRecord& one = record(kOneSystem);
    one.Param.setValue(20, "1");
    frmGBH* t = open(kOneSystem);
    EXPECT_EQ(text(t->txtCur1[1]), "-1");
    EXPECT_EQ(text(t->txtVCut[1]), "-1");
    EXPECT_EQ(t->cbWdra[1]->currentIndex(), -1);
}

TEST_F(GbhTest, NumericBoxesKeepOnlyANumberAsItIsTyped) {
    frmGBH* s = open(kTwoSystems);
    ASSERT_NE(s, nullptr);
    // Typed key by key: each change is cleaned as it comes.
    const std::pair<const char*, const char*> cases[] = {{"12a.3.4", "12.34"}, {"--1", "-1"}, {"1-2", "12"}};
    for (QLineEdit* box : {s->txtVT1, s->txtVT2, s->txtVCut[0], s->txtICut[1], s->txtIIT, s->txtVLTIT}) {
        for (const auto& [typed, kept] : cases) {
            box->clear();
            box->setFocus();
            QTest::keyClicks(box, typed);
            EXPECT_EQ(text(box), kept) << typed;
        }
    }
    type(s->txtIIT, "1x5");  // set by the program: cleaned as well
    EXPECT_EQ(text(s->txtIIT), "15");
}

TEST_F(GbhTest, TheUsersPicksRebindTheRows) {
    frmGBH* s = open(kThird);
    ASSERT_NE(s, nullptr);
    uploadCard(s);  // P (2W), HD I1 2 (1W), Q of #2 (2W)
    EXPECT_EQ(shown(s->cbItem[0]), "P");
    EXPECT_EQ(shown(s->cbItem[2]), "HD I1 2");
    EXPECT_EQ(shown(s->cbItem[3]), "Q");
    EXPECT_FALSE(s->cbItem[5]->isHidden());
    EXPECT_TRUE(s->cbItem[6]->isHidden());

    s->cbItem[5]->setCurrentIndex(9);  // I1 in the first free row
    EXPECT_EQ(s->bindingRows().BindInfo[3], "40033;1;1;0");
    EXPECT_FALSE(s->cbWordNum[5]->isHidden());
    EXPECT_FALSE(s->cbItem[6]->isHidden());

    s->cbItem[2]->setCurrentIndex(0);  // the blank item unbinds the row and those below
    EXPECT_EQ(s->cbItem[2]->currentIndex(), -1);
    EXPECT_FALSE(s->cbItem[2]->isHidden());
    EXPECT_TRUE(s->cbWordNum[2]->isHidden());
    EXPECT_TRUE(s->cbItem[3]->isHidden());
    EXPECT_EQ(s->bindingRows().BindInfo[1], "0;0;0;0");

    s->cbWordNum[0]->setCurrentIndex(0);  // one word: row 1 becomes the first free row
    EXPECT_EQ(s->bindingRows().BindInfo[0], "40005;1;1;0");
    EXPECT_FALSE(s->cbItem[1]->isHidden());
    EXPECT_EQ(s->cbItem[1]->currentIndex(), -1);

    // The 16 lists share one list of the 472 items.
    EXPECT_EQ(s->cbItem[0]->count(), 472);
    EXPECT_EQ(s->cbItem[0]->model(), s->cbItem[15]->model());
    EXPECT_EQ(s->cbItem[15]->itemText(471).toStdString(), "HD U3N 31");
}

TEST_F(GbhTest, LiveReadShowsDataWordsAndSignedValues) {
    frmGBH* s = open(kTwoSystems);
    ASSERT_NE(s, nullptr);
    uploadCard(s);
    s->LiveReadEnabled = -1;
    sim.clearFrames();
    ASSERT_TRUE(waitFor([&] { return countFrames("I25") > 0 && !s->busy(); }, 5000));
    Frames expected = Select(kTwoSystems);
    for (int i = 10; i <= 25; ++i) expected = expected + R("01", std::to_string(i));
    const Frames frames = sim.frames();
    ASSERT_GE(frames.size(), expected.size());
    EXPECT_EQ(Frames(frames.begin(), frames.begin() + static_cast<long>(expected.size())), expected);

    const struct {
        int row;
        const char* data;
        const char* value;
    } cells[] = {{0, "1388", "5000"},   {1, "0000", ""},   {2, "55F0", "22000"}, {4, "E240", "123456"},
                 {5, "0001", ""},       {10, "D431", "54321"}, {12, "0019", "25"}, {13, "000C", "12"},
                 {14, "FF9C", "-100"},  {15, "7FFF", "32767"}};
    for (const auto& c : cells) {
        EXPECT_EQ(label(s->txtParData[static_cast<std::size_t>(c.row)]), c.data) << c.row;
        EXPECT_EQ(label(s->txtValue[static_cast<std::size_t>(c.row)]), c.value) << c.row;
    }
    EXPECT_TRUE(s->txtValue[1]->isHidden());  // the second word shows only its data word
    EXPECT_EQ(s->txtParData[0]->palette().color(QPalette::Window), ui::toQColor(colors::SysButtonFace));
    EXPECT_EQ(s->waitForTimer().interval(), 1000);

    // A "TMO" word keeps the cell's text; the value is worked out from it.
    sim.setValue(kTwoSystems, "01", 10, "TMO");
    sim.setValue(kTwoSystems, "01", 15, "TMOUT");
    sim.setValue(kTwoSystems, "01", 14, "0002");
    sim.clearFrames();
    ASSERT_TRUE(waitFor([&] { return countFrames("I25") > 0 && !s->busy(); }, 5000));
    EXPECT_EQ(label(s->txtParData[0]), "1388");
    EXPECT_EQ(label(s->txtParData[5]), "0001");
    EXPECT_EQ(label(s->txtValue[4]), "65538");
    EXPECT_TRUE(messages.shown.empty());
}

// The old fault: the cells were sunken panels, whose lower and right edges are
// drawn lighter than the face: on the grey face they hardly showed, and on the
// white one of a row being read not at all, so that the Data column looked open
// towards the settings beside it. Every side of every cell now stands out from
// its face, grey or white.
TEST_F(GbhTest, TheDataAndValueCellsShowAllFourEdgesOnEitherFace) {
    frmGBH* s = open(kTwoSystems);
    ASSERT_NE(s, nullptr);
    s->LiveReadEnabled = 0;  // the cells keep the faces given here
    settle(s);
    for (std::uint32_t face : {colors::SysButtonFace, colors::SysWindow}) {
        for (QLabel* cell : {s->txtParData[0], s->txtValue[0], s->txtParData[15]}) {
            SCOPED_TRACE(cell->text().toStdString() + (face == colors::SysWindow ? " on white" : " on grey"));
            ui::setBackColor(cell, face);
            const QImage drawn = cell->grab().toImage();
            const QColor back = ui::toQColor(face);
            const int w = drawn.width(), h = drawn.height();
            const struct {
                const char* edge;
                QPoint at;
            } edges[] = {{"left", {0, h / 2}}, {"right", {w - 1, h / 2}}, {"top", {w / 2, 0}}, {"bottom", {w / 2, h - 1}}};
            for (const auto& e : edges)
                EXPECT_GE(test::ContrastRatio(drawn.pixelColor(e.at), back), 1.5) << e.edge;
        }
    }
}

TEST_F(GbhTest, RowsWithoutABindingStillShowTheirDataWord) {
    frmGBH* s = open(kThird);
    ASSERT_NE(s, nullptr);
    uploadCard(s);  // rows 0-1 P, row 2 HD I1 2, rows 3-4 Q; row 5 first free; 6 to 15 hidden
    sim.setValue(kThird, "01", 15, "FFFF");
    sim.setValue(kThird, "01", 20, "8000");
    sim.clearFrames();
    ASSERT_TRUE(waitFor([&] { return countFrames("I25") > 0 && !s->busy(); }, 5000));
    EXPECT_EQ(label(s->txtParData[5]), "FFFF");
    EXPECT_EQ(label(s->txtValue[5]), "");
    EXPECT_EQ(label(s->txtUnit[5]), "");
    EXPECT_EQ(label(s->txtParData[10]), "8000");
    EXPECT_EQ(label(s->txtValue[10]), "");
    EXPECT_EQ(label(s->txtParData[2]), "0003");
    EXPECT_EQ(label(s->txtValue[2]), "3");
}

TEST_F(GbhTest, AnOpenedItemListStopsTheLiveReadUntilATransfer) {
    frmGBH* s = open(kOneSystem);
    ASSERT_NE(s, nullptr);
    s->cbItem[3]->showPopup();
    EXPECT_EQ(s->LiveReadEnabled, 3);
    s->cbItem[3]->hidePopup();
    settle(s);
    sim.clearFrames();
    QTest::qWait(2300);  // two ticks
    EXPECT_EQ(countFrames("G01"), 0u);
    uploadCard(s);
    EXPECT_EQ(s->LiveReadEnabled, -1);
    sim.clearFrames();
    EXPECT_TRUE(waitFor([&] { return countFrames("I25") > 0; }, 3000));
}

TEST_F(GbhTest, ResetWritesTheChosenItemAfterSelectingTheCard) {
    useFakeClock();
    frmGBH* s = open(kTwoSystems);
    ASSERT_NE(s, nullptr);
    const char* items[] = {"25", "26", "27", "28"};
    for (int index = 1; index <= 8; ++index) {
        SCOPED_TRACE(index);
        const std::string group = index <= 4 ? "03" : "04";
        const std::string item = items[(index - 1) % 4];
        const auto t0 = fakeClock.now;
        const Frames frames = framesOf(s, [&] { resetCard(s, index); });
        // The card's own model is read before the reset's write.
        EXPECT_EQ(frames, Select(kTwoSystems) + R("00", "04") + W(group, item, "1"));
        EXPECT_EQ(sim.value(kTwoSystems, group, std::stoi(item)), "1");
        EXPECT_GE(fakeClock.now - t0, 1000);  // the card is given its second
        EXPECT_TRUE(s->CmdReset->isEnabled());
        EXPECT_TRUE(cardList()->isEnabled());
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(GbhTest, ResetWithNothingChosenWritesNothingButLocksForASecond) {
    useFakeClock();
    frmGBH* s = open(kOneSystem);
    ASSERT_NE(s, nullptr);
    for (const int index : {0, -1}) {
        SCOPED_TRACE(index);
        s->cbResetVal->setCurrentIndex(index);
        s->LiveReadEnabled = 0;
        settle(s);
        sim.clearFrames();
        const auto t0 = fakeClock.now;
        s->CmdReset->click();
        EXPECT_FALSE(s->CmdReset->isEnabled());
        EXPECT_FALSE(s->cbItem[0]->isEnabled());
        EXPECT_FALSE(cardList()->isEnabled());
        ASSERT_TRUE(waitFor([&] { return !s->requestPending() && !s->busy(); }));
        EXPECT_TRUE(sim.frames().empty());
        EXPECT_GE(fakeClock.now - t0, 1000);
        EXPECT_TRUE(s->CmdReset->isEnabled());
        EXPECT_TRUE(cardList()->isEnabled());
    }
}

TEST_F(GbhTest, ResetClickedDuringALiveReadWaitsForItsEnd) {
    frmGBH* s = open(kTwoSystems);
    ASSERT_NE(s, nullptr);
    k6sim::Fault slow = fault("I15", kTwoSystems, k6sim::FaultAction::Delay);
    slow.group = "01";
    slow.delayMs = 300;
    slow.count = 1;
    settle(s);
    sim.addFault(slow);
    sim.clearFrames();
    // The click comes from the event loop the live read's exchange runs while it waits.
    s->cbResetVal->setCurrentIndex(1);
    bool clicked = false;
    QTimer poll;
    poll.setInterval(2);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (clicked || !ExchangeWaiting() || countFrames("I15") == 0) return;
        clicked = true;
        EXPECT_TRUE(s->busy());
        s->CmdReset->click();
    });
    poll.start();
    ASSERT_TRUE(waitFor([&] { return clicked && countFrames("G03") > 0 && !s->busy() && !ExchangeWaiting(); }, 8000));
    poll.stop();
    const Frames f = sim.frames();
    const auto lastLive = std::find(f.begin(), f.end(), "I25");
    const auto reset = std::find(f.begin(), f.end(), "G03");
    ASSERT_NE(lastLive, f.end());
    EXPECT_LT(lastLive, reset);  // the live read ran whole first
    EXPECT_EQ(Frames(reset - 8, f.end()), Select(kTwoSystems) + R("00", "04") + W("03", "25", "1"));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(GbhTest, DownloadWaitsForTheNextTickWithTheControlsLocked) {
    frmGBH* s = open(kOneSystem);
    ASSERT_NE(s, nullptr);
    settle(s);
    s->downloadButton()->click();
    EXPECT_FALSE(s->cbWiring->isEnabled());
    EXPECT_FALSE(s->uploadButton()->isEnabled());
    EXPECT_FALSE(cardList()->isEnabled());
    EXPECT_EQ(s->waitForTimer().interval(), 1000);  // the cycle is not cut short for it
    ASSERT_TRUE(waitFor([&] { return !s->requestPending() && !s->busy(); }, 20000));
    EXPECT_EQ(countFrames("I09"), 1u);
    EXPECT_TRUE(s->cbWiring->isEnabled());
    EXPECT_TRUE(cardList()->isEnabled());
}

// The wiring list and the VT primary box the card refused to read: drawn as
// not read and not sent (to neither system), the rest is written.
TEST_F(GbhTest, RefusedSettingsAreNotSentAndNamed) {
    frmGBH* s = open(kTwoSystems);
    ASSERT_NE(s, nullptr);
    k6sim::Fault wiring = test::fault("I10", kTwoSystems, k6sim::FaultAction::Reply, "CNG");
    wiring.group = "03";
    k6sim::Fault vt = test::fault("I13", kTwoSystems, k6sim::FaultAction::Reply, "CNG");
    vt.group = "03";
    sim.addFault(wiring);
    sim.addFault(vt);
    uploadCard(s);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(DrawnUnread(s->cbWiring));
    EXPECT_TRUE(DrawnUnread(s->txtVT1));
    sim.clearFaults();
    const Frames writes = from(framesOf(s, [&] { downloadCard(s); }), "G03");
    const Frames first(writes.begin(), std::find(writes.begin(), writes.end(), "G04"));
    EXPECT_EQ(std::count(first.begin(), first.end(), "I10"), 0);
    EXPECT_EQ(std::count(first.begin(), first.end(), "I13"), 0);
    EXPECT_EQ(std::count(first.begin(), first.end(), "I14"), 1);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "Downloading");
    EXPECT_EQ(messages.shown[0].text, leftOnCard("System Confguration\n" "VT rating Pri."));
}

// A word the card refuses is no word: neither its letters nor a value from them.
TEST_F(GbhTest, ARefusedLiveWordShowsNoWordAndNoValue) {
    frmGBH* s = open(kTwoSystems);
    ASSERT_NE(s, nullptr);
    uploadCard(s);
    s->LiveReadEnabled = -1;
    ASSERT_TRUE(waitFor([&] { return label(s->txtValue[13]) == "12"; }, 5000));  // the word "000C"
    k6sim::Fault f = test::fault("I23", kTwoSystems, k6sim::FaultAction::Reply, "CNG");
    f.group = "01";
    sim.addFault(f);
    sim.clearFrames();
    // A whole pass after the fault (one may have been running when it came).
    ASSERT_TRUE(waitFor([&] { return countFrames("I25") > 1 && !s->busy(); }, 8000));
    EXPECT_EQ(label(s->txtParData[13]), "");
    EXPECT_EQ(label(s->txtValue[13]), "") << "not the \"C\" of \"CNG\" read as a digit";
    EXPECT_EQ(label(s->txtValue[12]), "25");
    EXPECT_TRUE(messages.shown.empty());
}

// Each entry draws every card-wide setting by what it holds for the slot
// entered, and the user's own change of a setting is a value, sent.
TEST_F(GbhTest, EachSlotIsDrawnByItsOwnStatesAndTheUsersChangeIsSent) {
    // Slot 4 read whole, then slot 1 with its wiring refused.
    frmGBH* s = open(kOneSystem);
    ASSERT_NE(s, nullptr);
    uploadCard(s);
    ASSERT_EQ(open(kTwoSystems), s);
    k6sim::Fault wiring = test::fault("I10", kTwoSystems, k6sim::FaultAction::Reply, "CNG");
    wiring.group = "03";
    sim.addFault(wiring);
    uploadCard(s);
    sim.clearFaults();
    EXPECT_TRUE(DrawnUnread(s->cbWiring));
    const std::string refusedShows = shown(s->cbWiring);

    // Slot 4's wiring was read: drawn so, and sent.
    ASSERT_EQ(open(kOneSystem), s);
    EXPECT_FALSE(DrawnUnread(s->cbWiring));
    for (QWidget* w : firstSystemSettings(s)) EXPECT_FALSE(DrawnUnread(w)) << w->metaObject()->className();
    messages.shown.clear();
    Frames writes = from(framesOf(s, [&] { downloadCard(s); }), "G03");
    EXPECT_EQ(std::count(writes.begin(), writes.end(), "I10"), 1);
    EXPECT_TRUE(messages.shown.empty());

    // Slot 1's is drawn not read again, and the user's pick makes it a value,
    // sent to both systems.
    ASSERT_EQ(open(kTwoSystems), s);
    EXPECT_TRUE(DrawnUnread(s->cbWiring));
    EXPECT_EQ(shown(s->cbWiring), refusedShows);
    pickEntry(s->cbWiring, 3);
    EXPECT_FALSE(DrawnUnread(s->cbWiring));
    messages.shown.clear();
    writes = from(framesOf(s, [&] { downloadCard(s); }), "G03");
    EXPECT_EQ(Frames(writes.begin(), writes.begin() + 9), W("03", "01", "F") + W("03", "10", "3") + W("04", "10", "3"));
    EXPECT_EQ(sim.value(kTwoSystems, "04", 10), "3");
    EXPECT_EQ(record(kTwoSystems).Param[17], "3");
    EXPECT_TRUE(messages.shown.empty());
}

// Every kind of control of the card-wide settings, of a setting the systems
// share and of one of system #2, never read, refused, not used by the card or
// unanswered: shown as it was and drawn as not read, not sent, and named
// (unless the card does not use it) by the caption the screen shows.
TEST_F(GbhTest, ASettingWithoutAValueIsDrawnNotReadNotSentAndNamedByItsCaption) {
    const struct {
        const char* kind;
        std::function<QWidget*(frmGBH*)> control;
        const char* group;
        const char* item;
        const char* caption;
    } controls[] = {
        {"box", [](frmGBH* s) -> QWidget* { return s->txtVT1; }, "03", "13", "VT rating Pri."},
        {"box of #2", [](frmGBH* s) -> QWidget* { return s->txtVCut[1]; }, "04", "17", "LowEnd cutout Voltage #2"},
        {"list", [](frmGBH* s) -> QWidget* { return s->cbWiring; }, "03", "10", "System Confguration"},
        {"list of #2", [](frmGBH* s) -> QWidget* { return s->cbInpSig[1]; }, "04", "15", "Freq.  input #2"},
    };
    enum class Before { NeverRead, Refused, Needless, Unanswered };
    const struct {
        const char* what;
        Before before;
    } cases[] = {{"never read", Before::NeverRead},
                 {"refused", Before::Refused},
                 {"not used", Before::Needless},
                 {"unanswered", Before::Unanswered}};
    const auto sentTo = [](const Frames& f, const std::string& group, const std::string& item) {
        for (std::size_t i = 0; i + 2 < f.size(); ++i)
            if (f[i] == "G" + group && f[i + 1] == "I" + item && f[i + 2][0] == 'D') return true;
        return false;
    };
    for (const auto& k : controls) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(k.kind) + ", " + c.what);
            restartWindow();
            connectAndUpload();
            messages.shown.clear();
            frmGBH* s = open(kTwoSystems);
            ASSERT_NE(s, nullptr);
            if (c.before == Before::Refused || c.before == Before::Needless) {
                // The line passes the card's "CNU" back as "NEEDLESS".
                k6sim::Fault f = test::fault(std::string("I") + k.item, kTwoSystems, k6sim::FaultAction::Reply,
                                             c.before == Before::Refused ? "CNG" : "CNU");
                f.group = k.group;
                sim.addFault(f);
                uploadCard(s);
                sim.clearFaults();
                EXPECT_TRUE(messages.shown.empty());
            } else if (c.before == Before::Unanswered) {
                useFakeClock();
                k6sim::Fault f = test::silence(std::string("I") + k.item, kTwoSystems);
                f.group = k.group;
                sim.addFault(f);
                uploadCard(s);
                sim.clearFaults();
                platform::services().clock = &steadyClock;
                EXPECT_EQ(messages.texts(), std::vector<std::string>{"Uploading incomplete"});
                ASSERT_FALSE(G().Connected);
                connectAndUpload();  // nothing read before holds
                messages.shown.clear();
                s = open(kTwoSystems);
            }
            QWidget* control = k.control(s);
            EXPECT_TRUE(DrawnUnread(control));
            const auto showing = [&] {
                auto* box = qobject_cast<QLineEdit*>(control);
                return box ? text(box) : shown(qobject_cast<QComboBox*>(control));
            };
            const std::string before = showing();
            messages.shown.clear();
            const Frames frames = framesOf(s, [&] { downloadCard(s); });
            EXPECT_FALSE(sentTo(frames, k.group, k.item));
            if (std::string(k.group) == "03") {
                EXPECT_FALSE(sentTo(frames, "04", k.item));  // shared: neither system
            }
            EXPECT_EQ(showing(), before);
            EXPECT_TRUE(DrawnUnread(control));
            if (c.before == Before::Needless) {
                EXPECT_TRUE(messages.shown.empty());
            } else if (c.before == Before::Refused) {
                EXPECT_EQ(messages.texts(), std::vector<std::string>{leftOnCard(k.caption)});
            } else {
                ASSERT_EQ(messages.shown.size(), 1u);
                EXPECT_NE(messages.shown[0].text.find(k.caption), std::string::npos) << messages.shown[0].text;
            }
            EXPECT_TRUE(G().Connected);
        }
    }
}

// A CT primary the screen puts in from the sensor the user picks is the
// user's: sent with the sensor.
TEST_F(GbhTest, TheCtPrimaryASensorTheUserPicksPutsInIsTheUsers) {
    frmGBH* s = open(kTwoSystems);
    ASSERT_NE(s, nullptr);
    uploadCard(s);
    EXPECT_FALSE(DrawnUnread(s->txtCur1[0]));
    pickEntry(s->cbWdra[0], 1);
    pickEntry(s->cbWdra[0], 0);  // WDRB-R5: the user's own CT primary
    EXPECT_EQ(text(s->txtCur1[0]), "5");
    EXPECT_FALSE(DrawnUnread(s->txtCur1[0]));
    messages.shown.clear();
    downloadCard(s);
    EXPECT_EQ(sim.value(kTwoSystems, "03", 12), "0");
    EXPECT_EQ(sim.value(kTwoSystems, "03", 11), "5");
    EXPECT_TRUE(messages.shown.empty());
    type(s->txtCur1[0], "75");
    EXPECT_FALSE(DrawnUnread(s->txtCur1[0]));
    messages.shown.clear();
    downloadCard(s);
    EXPECT_EQ(sim.value(kTwoSystems, "03", 11), "75");
    EXPECT_TRUE(messages.shown.empty());
}

// A download names what it leaves by the captions the screen shows, never by
// the card's group and item.
TEST_F(GbhTest, EveryCardWideSettingIsNamedByACaption) {
    for (int slot : {kTwoSystems, kOneSystem, kSecond}) {
        SCOPED_TRACE(slot);
        frmGBH* s = open(slot);
        ASSERT_NE(s, nullptr);
        for (const Setting& row : s->settingRows())
            for (int ch = 1; ch <= row.channels(); ++ch) {
                const std::string name = row.shownName(0, ch);
                EXPECT_NE(name.rfind("Item ", 0), 0u) << name;
                EXPECT_EQ(name.find("Ch."), std::string::npos) << name;  // "Ch" is a binding row here
            }
    }
}

// A settings file: a field with a text holds a value, also the same text a
// refused read left; an empty field holds none, and is neither sent nor checked.
TEST_F(GbhTest, ASettingsFilesFilledFieldsAreValuesAndItsEmptyFieldsAreNot) {
    frmGBH* s = open(kOneSystem);
    ASSERT_NE(s, nullptr);
    k6sim::Fault wiring = test::fault("I10", kOneSystem, k6sim::FaultAction::Reply, "CNG");
    wiring.group = "03";
    record(kOneSystem).Param.setValue(17, "1");
    sim.addFault(wiring);
    uploadCard(s);
    sim.clearFaults();
    ASSERT_EQ(record(kOneSystem).Param[17], "1");  // kept: the file holds it as it was
    // A settings file that holds the record's texts as they stand, the
    // refused wiring's "1" too, but no VT primary, is opened through File Open.
    const CardRecord& rec = record(kOneSystem);
    std::map<std::size_t, std::string> fields{{0, rec.CardType}, {1, rec.Version}};
    for (int i = 1; i <= 64; ++i) fields[static_cast<std::size_t>(1 + i)] = i == 18 ? "" : rec.Param[i];
    for (int ch = 1; ch <= 16; ++ch) fields[static_cast<std::size_t>(65 + ch)] = rec.ChOption[ch];
    const std::string bytes = test::SettingsFileBytes({{kOneSystem, fields}});
    QTemporaryDir dir;
    const std::string path = dir.filePath("gbh.uJx").toStdString();
    std::ofstream(path, std::ios::binary) << bytes;
    cardList()->setCurrentIndex(0);
    files.answers.push_back(path);
    menu("mnuFilesOpen")->trigger();
    ASSERT_TRUE(messages.shown.empty()) << messages.texts().at(0);
    EXPECT_EQ(rec.Param.at(17), (HeldText{"1", Held::Value}));
    EXPECT_EQ(rec.Param.at(18), HeldText{});
    s = open(kOneSystem);
    EXPECT_FALSE(DrawnUnread(s->cbWiring));
    EXPECT_TRUE(DrawnUnread(s->txtVT1));
    messages.shown.clear();
    const Frames frames = framesOf(s, [&] { downloadCard(s); });
    const Frames writes = from(frames, "G03");
    EXPECT_EQ(Frames(writes.begin(), writes.begin() + 6), W("03", "01", "F") + W("03", "10", "1"));
    EXPECT_EQ(std::count(writes.begin(), writes.end(), "I13"), 0);
    EXPECT_EQ(std::count(frames.begin(), frames.end(), "I25"), 1);  // the bindings, written whole
    EXPECT_EQ(messages.texts(), std::vector<std::string>{leftOnCard("VT rating Pri.")});
}

// A download right after Connect, before any Upload: every setting it left
// named in the order the screen shows them, as spelled out here.
TEST_F(GbhTest, AFreshDownloadNamesEverySettingInTheOrderTheScreenShows) {
    connectAndUpload();
    messages.shown.clear();
    frmGBH* s = open(kTwoSystems);
    ASSERT_NE(s, nullptr);
    downloadCard(s);
    // The channels' bindings in the table first, then the settings beside it,
    // top down, #1 before #2.
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{std::string(ui::kLeftAsTheyAreText) +
                                       "Ch +0-15\nSystem Confguration\nVT rating Pri.\nVT rating Sec.\n"
                                       "Clamp Sensor #1\nClamp Sensor #2\nCT rating Pri. #1\nCT rating Pri. #2\n"
                                       "LowEnd cutout Voltage #1\nLowEnd cutout Voltage #2\n"
                                       "LowEnd cutout Current #1\nLowEnd cutout Current #2\nFreq.  input #1\n"
                                       "Freq.  input #2\nPowerFactor sign\nReactive Power sign\n"
                                       "Apparent Power calculation\nAverage(demand)  update interval Current\n"
                                       "Average(demand)  update interval Power"});
}
