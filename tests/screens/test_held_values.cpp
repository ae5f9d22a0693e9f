// What a card screen does with a read the card refuses ("CNG"), says it does
// not use ("CNU") or leaves unanswered: the control keeps what it showed, drawn
// as not read, the record keeps its text, and a download sends nothing for it
// and says which settings it left as they are on the card.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTemporaryDir>
#include <functional>

#include "core/Connection.h"
#include "screens/skeleton/CardScreen.h"
#include "screens/analog_in/frmBW.h"
#include "screens/analog_in/frmBW16.h"
#include "screens/analog_in/frmBWT8.h"
#include "screens/analog_in/frmHG4.h"
#include "screens/analog_in/frmHG8.h"
#include "screens/base_alarm_in/frmKR4.h"
#include "screens/base_alarm_in/frmKR8.h"
#include "screens/base_alarm_in/frmZN2.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/support/NotReadLook.h"

using namespace talvo;
using namespace talvo::screens;
using k6sim::FaultAction;
using test::fault;

namespace {

// One setting of one card screen of the default station.
struct Item {
    const char* name;
    int slot;
    std::string group;
    int item;
    std::function<QWidget*(CardScreen*)> control;
    std::string cardValue;  // what the card holds at the first upload
    std::string leftName;   // how the download's message names it
    SettingKey where;       // its setting in the slot's record
};

// The record with the setting `where` names holding `h`, its text as it was.
CardRecord holding(CardRecord r, const SettingKey& where, Held h) {
    switch (where.field) {
        case RecordField::Param: r.Param.setHeld(where.ch, h); break;
        case RecordField::ChOption: r.ChOption.setHeld(where.ch, h); break;
        case RecordField::Named: {
            HeldText t = r.Named.at(where.setting, where.ch);
            t.held = h;
            r.Named.put(where.setting, where.ch, t);
            break;
        }
    }
    return r;
}

template <class Screen, class Member>
std::function<QWidget*(CardScreen*)> boxOf(Member member, std::size_t i) {
    return [member, i](CardScreen* s) -> QWidget* { return (dynamic_cast<Screen*>(s)->*member)[i]; };
}
template <class Screen>
std::function<QWidget*(CardScreen*)> limitOf() {
    return [](CardScreen* s) -> QWidget* { return dynamic_cast<Screen*>(s)->chkLimit; };
}

const Item kItems[] = {
    {"BW4ZeroScale", 1, "01", 42, boxOf<frmBW4>(&frmBW4::txtZScale, 0), "777", "Zero Scale, Ch.1", ParamKey(1, 1)},
    {"BW4Unused", 1, "02", 42, boxOf<frmBW4>(&frmBW4::txtEnable, 0), "1", "Unused, Ch.1", ChOptionKey(1, 1)},
    {"BW16ZeroScale", 3, "01", 42, boxOf<frmBW16>(&frmBW16::txtZScale, 0), "777", "Z-Scale, Ch.1", ParamKey(3, 1)},
    {"HG4Limit", 4, "00", 56, limitOf<frmHG4>(), "ENA", "Limit", ParamKey(4, 64)},
    {"HG8ALimit", 6, "00", 56, limitOf<frmHG8>(), "ENA", "Limit", ParamKey(6, 64)},
    {"KR4Unused", 13, "02", 42, boxOf<frmKR4>(&frmKR4::txtEnable, 0), "1", "Unused, Ch.1", ChOptionKey(13, 1)},
    {"KR4HoldTime", 13, "04", 9, [](CardScreen* s) -> QWidget* { return dynamic_cast<frmKR4*>(s)->txtHoldTime; },
     "5", "Hold Time", ParamKey(13, 3)},
    {"KR8Direction", 14, "04", 15,
     [](CardScreen* s) -> QWidget* { return dynamic_cast<frmKR8*>(s)->txtAlarmLevel[0][0]; }, "1",
     "Alarm1 Cond. Dir, Ch.1", {14, "Direction 1", 1}},
    {"ZN2TareRatio", 10, "01", 8, boxOf<frmZN2>(&frmZN2::txtTare, 0), "2.5", "Tare ratio, Ch.1", ParamKey(10, 5)},
};

// A case is named by its name in a failure, not by its bytes.
void PrintTo(const Item& c, std::ostream* os) { *os << c.name; }

enum class Answer { Refused, Needless, Unanswered };
const char* answerName(Answer a) {
    return a == Answer::Refused ? "CNG" : a == Answer::Needless ? "CNU" : "Silence";
}

class HeldValueTest : public test::ScreenTest, public ::testing::WithParamInterface<std::tuple<Item, Answer>> {
protected:
    // The data frames written to the item on its card.
    std::vector<std::string> writesTo(const Item& c) {
        std::vector<std::string> out;
        const std::string prefix = std::to_string(c.slot) + "|" + c.group + "/" + std::to_string(c.item) + ":";
        for (const std::string& f : stamped())
            if (f.rfind(prefix, 0) == 0) out.push_back(f);
        return out;
    }
    k6sim::Fault answerTo(const Item& c, Answer a) {
        k6sim::Fault f = a == Answer::Unanswered
                             ? test::silence("I" + std::to_string(c.item), c.slot)
                             : fault("I" + std::to_string(c.item), c.slot, FaultAction::Reply,
                                     a == Answer::Refused ? "CNG" : "CNU");
        f.group = c.group;
        return f;
    }
};

// After a whole upload read the card's value, the card refuses the item, says
// it does not use it, or leaves it unanswered; then a download.
TEST_P(HeldValueTest, AnItemTheCardDidNotGiveIsNeitherShownAsReadNorSent) {
    const auto& [c, answer] = GetParam();
    sim.setValue(c.slot, c.group, c.item, c.cardValue);
    CardScreen* s = pick(c.slot);
    ASSERT_NE(s, nullptr);
    settle(s);
    upload(s);
    ASSERT_TRUE(messages.shown.empty());
    QWidget* control = c.control(s);
    EXPECT_FALSE(DrawnUnread(control));
    const CardRecord before = record(c.slot);
    // A refusal keeps the text as no value; an unanswered read, which ends
    // the upload, changes nothing.
    const CardRecord kept = answer == Answer::Unanswered ? before
                            : holding(before, c.where, answer == Answer::Refused ? Held::Refused : Held::Needless);

    if (answer == Answer::Unanswered) useFakeClock();
    sim.addFault(answerTo(c, answer));
    upload(s);
    EXPECT_EQ(record(c.slot), kept) << "the record keeps its texts, and the item holds no value";
    if (answer == Answer::Unanswered) {
        // The failed-transfer path: told, disconnected, nothing drawn otherwise.
        EXPECT_EQ(messages.texts(), (std::vector<std::string>{"Uploading incomplete"}));
        EXPECT_FALSE(G().Connected);
        EXPECT_FALSE(DrawnUnread(control));
        return;
    }
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(G().Connected);
    EXPECT_TRUE(DrawnUnread(control));

    // Whatever the card holds now stays: nothing is sent for the item, and the
    // download goes on with the rest.
    sim.clearFaults();
    sim.setValue(c.slot, c.group, c.item, "9");
    sim.clearFrames();
    download(s);
    EXPECT_TRUE(G().Connected);
    EXPECT_TRUE(writesTo(c).empty());
    EXPECT_EQ(sim.value(c.slot, c.group, c.item), "9");
    for (const std::string& f : sim.frames()) EXPECT_EQ(f.find("CN"), std::string::npos) << f;
    EXPECT_EQ(record(c.slot), kept);
    if (answer == Answer::Needless) {
        EXPECT_TRUE(messages.shown.empty()) << "an item the card does not use is no loss";
    } else {
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].title, "Downloading");
        EXPECT_EQ(messages.shown[0].icon, platform::MsgIcon::Information);
        const std::string& text = messages.shown[0].text;
        EXPECT_NE(text.find(c.leftName), std::string::npos) << text;
    }

    // It stays without a value when the screen is entered again for its slot ...
    messages.shown.clear();
    cardList()->setCurrentIndex(c.slot == 1 ? 2 : 1);
    pick(c.slot);
    settle(s);
    control = c.control(s);
    EXPECT_TRUE(DrawnUnread(control));
    // ... and a later read that the card answers gives it its value back;
    // but for an Unused flag, to which the card's "9" is no flag: that still
    // holds none, and is named again.
    const bool flag = c.where.field == RecordField::ChOption;
    upload(s);
    EXPECT_EQ(DrawnUnread(control), flag);
    sim.clearFrames();
    download(s);
    EXPECT_EQ(writesTo(c).empty(), flag);
    if (flag)
        EXPECT_EQ(messages.texts(), std::vector<std::string>{test::leftOnCard(c.leftName)});
    else
        EXPECT_TRUE(messages.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(CardScreens, HeldValueTest,
                         ::testing::Combine(::testing::ValuesIn(kItems),
                                            ::testing::Values(Answer::Refused, Answer::Needless, Answer::Unanswered)),
                         [](const auto& param) {
                             return std::string(std::get<0>(param.param).name) + "_" +
                                    answerName(std::get<1>(param.param));
                         });

class HeldValueScreenTest : public test::ScreenTest {};

// Every screen of the station as it opens, before its own Upload: each control
// that holds no value reads at 4.5 : 1 at least in the one dark orange (an
// empty one says so), the red and green Unused boxes too, and carries the
// dashed frame while the user can change it; a control the user cannot change
// (disabled, or a box that only shows its text, as BWT8's Base and Leadwire
// boxes on a 0-10V channel) never carries it nor the orange. Sampled from the
// screen as it paints itself. (The old faults: grey at 3.9 : 1 in the Unused
// boxes, an empty box plain white, either easy to take for a disabled
// control; then white text on the Unused boxes whether read or not, and the
// frame on BWT8's greyed boxes.)
TEST_F(HeldValueScreenTest, EveryScreenAsOpenedDrawsWhatHoldsNoValueLegiblyAndMarked) {
    int sampled = 0, greyed = 0;
    for (int slot = 1; slot <= 16; ++slot) {
        if (record(slot).CardType == "NONE") continue;
        CardScreen* s = pick(slot);
        if (!s) continue;
        settle(s);
        for (QWidget* w : s->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(s) || !DrawnUnread(w)) continue;
            SCOPED_TRACE(G().CurFormType + " " + w->metaObject()->className() + " " + w->objectName().toStdString());
            const test::NotReadSample look = test::SampleNotRead(w);
            auto* box = qobject_cast<QLineEdit*>(w);
            if (!w->isEnabled() || (box && box->isReadOnly())) {
                ++greyed;
                EXPECT_EQ(look.markPixels, 0) << "a control the user cannot change";
                EXPECT_FALSE(test::IsNotReadOrange(look.text.text)) << look.text.text.name().toStdString();
                EXPECT_TRUE(w->toolTip().startsWith("Not ")) << w->toolTip().toStdString();
                continue;
            }
            ++sampled;
            EXPECT_GT(look.markPixels, 0) << "the dashed frame";
            if (!test::NotReadTextArea(w).isEmpty()) {
                EXPECT_GE(look.text.ratio, 4.5)
                    << look.text.text.name().toStdString() << " on " << look.text.back.name().toStdString();
                EXPECT_TRUE(test::IsNotReadOrange(look.text.text)) << look.text.text.name().toStdString();
            }
        }
    }
    EXPECT_GT(sampled, 0);
    EXPECT_GT(greyed, 0);
}

// BWT8's Base and Leadwire boxes of a channel whose module is a voltage input
// (channels 2 and 4 of the station) take no typing and are grey: no frame,
// whatever they hold; those of a resistance-thermometer channel are framed.
TEST_F(HeldValueScreenTest, Bwt8BoxesOfAVoltageChannelAreGreyedNotFramed) {
    auto* s = pick<frmBWT8>(7);
    ASSERT_NE(s, nullptr);
    settle(s);
    for (int ch = 1; ch <= 4; ++ch) {
        const std::size_t i = static_cast<std::size_t>(ch - 1);
        const bool voltage = text(s->txtInputType[i]) == "0-10V DC";
        for (QLineEdit* b : {s->txtZBase[i], s->txtFBase[i], s->txtLineR[i]}) {
            SCOPED_TRACE(b->objectName().toStdString() + " Ch." + std::to_string(ch));
            ASSERT_TRUE(DrawnUnread(b));
            EXPECT_EQ(b->isReadOnly(), voltage);
            EXPECT_EQ(test::SampleNotRead(b).markPixels > 0, !voltage);
        }
    }
    EXPECT_EQ(text(s->txtInputType[1]), "0-10V DC");
    EXPECT_EQ(text(s->txtInputType[0]), "Pt1000");
}

TEST_F(HeldValueScreenTest, TheUserTypingIntoABoxWithoutAValueMakesItSent) {
    auto* s = pick<frmBW4>(1);
    settle(s);
    k6sim::Fault f = fault("I42", 1, FaultAction::Reply, "CNG");
    f.group = "01";
    sim.addFault(f);
    upload(s);
    ASSERT_TRUE(DrawnUnread(s->txtZScale[0]));
    sim.clearFaults();
    s->txtZScale[0]->setFocus();
    s->txtZScale[0]->selectAll();
    QTest::keyClicks(s->txtZScale[0], "321");
    EXPECT_FALSE(DrawnUnread(s->txtZScale[0]));
    download(s);
    EXPECT_EQ(sim.value(1, "01", 42), "321");
    EXPECT_TRUE(messages.shown.empty());
}

// File Open replaces what each setting held: a field the file fills holds a
// value, and an empty field holds none. A refused setting is saved empty,
// whatever text it showed, so the file gives it no value.
TEST_F(HeldValueScreenTest, AFileOpenedGivesEachSettingWhatTheFileHolds) {
    record(1).Param.setValue(1, "111");  // zero scale Ch.1 and Ch.2, as downloaded before
    record(1).Param.setValue(5, "222");
    auto* s = pick<frmBW4>(1);
    settle(s);
    for (const char* item : {"I42", "I44"}) {
        k6sim::Fault f = fault(item, 1, FaultAction::Reply, "CNG");
        f.group = "01";
        sim.addFault(f);
    }
    upload(s);
    sim.clearFaults();
    ASSERT_TRUE(DrawnUnread(s->txtZScale[0]));
    ASSERT_TRUE(DrawnUnread(s->txtZScale[1]));
    // The file holds nothing for Ch.1 (refused), a value for Ch.2, none for Ch.3.
    QTemporaryDir dir;
    const std::string path = dir.filePath("station.uJx").toStdString();
    record(1).Param.setValue(5, "432");
    record(1).Param.forget(9);
    cardList()->setCurrentIndex(0);
    files.answers.push_back(path);
    menu("mnuFilesSave")->trigger();
    files.answers.push_back(path);
    menu("mnuFilesOpen")->trigger();
    ASSERT_EQ(record(1).Param.at(1), HeldText{});
    ASSERT_EQ(record(1).Param.at(5), (HeldText{"432", Held::Value}));
    pick<frmBW4>(1);
    settle(s);
    EXPECT_TRUE(DrawnUnread(s->txtZScale[0]));
    EXPECT_FALSE(DrawnUnread(s->txtZScale[1]));
    EXPECT_TRUE(DrawnUnread(s->txtZScale[2]));
    const std::string cardOwn = sim.value(1, "01", 42);
    messages.shown.clear();
    download(s);
    EXPECT_EQ(sim.value(1, "01", 42), cardOwn);
    EXPECT_EQ(sim.value(1, "01", 44), "432");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("Zero Scale, Ch.1, 3"), std::string::npos) << messages.shown[0].text;
}

// A second station after a reconnect inherits nothing: what the first one's
// cards refused says nothing of the second's.
TEST_F(HeldValueScreenTest, AReconnectForgetsWhatTheCardsBeforeHeld) {
    auto* s = pick<frmBW4>(1);
    settle(s);
    k6sim::Fault f = fault("I42", 1, FaultAction::Reply, "CNG");
    f.group = "01";
    sim.addFault(f);
    upload(s);
    sim.clearFaults();
    ASSERT_TRUE(DrawnUnread(s->txtZScale[0]));
    menu("mnuConnectDisconnect")->trigger();
    connectAndUpload();
    s = pick<frmBW4>(1);
    settle(s);
    upload(s);
    EXPECT_FALSE(DrawnUnread(s->txtZScale[0]));
}

// Texts the screens only show: a refusal shows no value, and the record keeps
// the version it held.
TEST_F(HeldValueScreenTest, ARefusalIsNeverShownAsAValue) {
    record(1).Version = "1.01";
    for (const char* refusal : {"CNG", "CNU"}) {
        SCOPED_TRACE(refusal);
        sim.clearFaults();
        sim.addFault(fault("I40", 1, FaultAction::Reply, refusal));  // the version
        k6sim::Fault live = fault("I10", 1, FaultAction::Reply, refusal);
        live.group = "00";
        sim.addFault(live);
        cardList()->setCurrentIndex(2);
        auto* s = pick<frmBW4>(1);
        settle(s);
        EXPECT_EQ(text(s->versionBox()), "");
        upload(s);
        EXPECT_EQ(record(1).Version, "1.01");
        // The live value of channel 1: no value, while channel 2's comes.
        ASSERT_TRUE(waitFor([&] { return text(s->txtParData[1]) == "+0020"; }));
        EXPECT_EQ(text(s->txtParData[0]), "");
        EXPECT_TRUE(messages.shown.empty());
    }
}

TEST_F(HeldValueScreenTest, TheTemperatureScreensShowNoRefusedInputTypeBurnoutOrUnit) {
    sim.addFault(fault("I25", 4, FaultAction::Reply, "CNG"));
    sim.addFault(fault("I20", 4, FaultAction::Reply, "CNU"));
    sim.addFault(fault("I19", 4, FaultAction::Reply, "CNG"));
    auto* s = pick<frmHG4>(4);
    settle(s);
    EXPECT_EQ(text(s->txtInputType[0]), "");
    EXPECT_EQ(text(s->txtInputType[1]), "K");
    EXPECT_EQ(text(s->txtBurnout), "");
    EXPECT_EQ(text(s->txtUnit), "");
}

// A module the card does not name is not taken for a voltage module.
TEST_F(HeldValueScreenTest, BWT8ShowsNoInputTypeForAModuleItDidNotName) {
    sim.setValue(7, "00", 55, "UB01");
    sim.setValue(7, "00", 56, "UB01");
    auto* s = pick<frmBWT8>(7);
    settle(s);
    ASSERT_EQ(text(s->txtInputType[0]), "Pt1000");
    ASSERT_FALSE(s->txtZBase[0]->isReadOnly());
    sim.addFault(fault("I55", 7, FaultAction::Reply, "CNG"));
    useFakeClock();
    sim.addFault(test::silence("I56", 7));
    cardList()->setCurrentIndex(1);
    pick<frmBWT8>(7);
    settle(s);
    for (std::size_t i : {0u, 1u}) {
        EXPECT_EQ(text(s->txtInputType[i]), "") << i;
        EXPECT_FALSE(s->txtZBase[i]->isReadOnly()) << i;
    }
}

}  // namespace
// The Unused flag a fresh screen shows ("0" on green, no record yet) is put
// there by the program: drawn as not read, never sent, and named by the
// download, as after a first upload that the card refused. (Changed on
// purpose: the fresh screen's default used to be sent.)
TEST_F(HeldValueScreenTest, AFreshScreensDefaultIsNeverSent) {
    for (const bool refusedFirst : {false, true}) {
        SCOPED_TRACE(refusedFirst ? "refused first upload" : "fresh screen");
        sim.clearFaults();
        record(13).ChOption.clear();
        sim.setValue(13, "02", 42, "1");
        cardList()->setCurrentIndex(1);
        auto* s = pick<frmKR4>(13);
        settle(s);
        ASSERT_EQ(text(s->txtEnable[0]), "0");
        EXPECT_TRUE(DrawnUnread(s->txtEnable[0]));
        if (refusedFirst) {
            k6sim::Fault f = fault("I42", 13, FaultAction::Reply, "CNG");
            f.group = "02";
            sim.addFault(f);
            upload(s);
            sim.clearFaults();
        }
        messages.shown.clear();
        download(s);
        EXPECT_EQ(sim.value(13, "02", 42), "1");
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_NE(messages.shown[0].text.find("Unused, Ch.1"), std::string::npos) << messages.shown[0].text;
    }
}

// A click on a partly checked limit box gives it a value the user sees: on.
TEST_F(HeldValueScreenTest, AClickOnAPartlyCheckedBoxSetsIt) {
    sim.setValue(4, "00", 56, "DIS");
    auto* s = pick<frmHG4>(4);
    settle(s);
    sim.addFault(fault("I56", 4, FaultAction::Reply, "CNG"));
    upload(s);
    ASSERT_EQ(s->chkLimit->checkState(), Qt::PartiallyChecked);
    sim.clearFaults();
    QTest::mouseClick(s->chkLimit, Qt::LeftButton, {}, QPoint(6, s->chkLimit->height() / 2));
    EXPECT_EQ(s->chkLimit->checkState(), Qt::Checked);
    EXPECT_FALSE(s->chkLimit->isTristate());
    EXPECT_FALSE(DrawnUnread(s->chkLimit));
    download(s);
    EXPECT_EQ(sim.value(4, "00", 56), "1");
    EXPECT_TRUE(messages.shown.empty());
}

// A kept text the card refused to read is not sent, so it is not checked
// either: it cannot hold back the download of the rest.
TEST_F(HeldValueScreenTest, ARefusedSettingsTextIsNotRangeChecked) {
    auto* s = pick<frmBW4>(1);
    settle(s);
    record(1).Param.setValue(1, "999999");  // out of range, as a file may hold it
    cardList()->setCurrentIndex(2);
    pick<frmBW4>(1);
    settle(s);
    k6sim::Fault f = fault("I42", 1, FaultAction::Reply, "CNG");
    f.group = "01";
    sim.addFault(f);
    upload(s);
    sim.clearFaults();
    type(s->txtZScale[1], "123");
    download(s);
    EXPECT_EQ(sim.value(1, "01", 44), "123");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "Downloading");
}

// The last write of a download that the card refuses or leaves unanswered is
// told, and the record keeps what it held with the user's entry: that stays
// the user's value, for the next Download.
TEST_F(HeldValueScreenTest, AFailedLastWriteIsToldAndTheRecordKeepsTheUsersEntry) {
    struct Case {
        const char* name;
        int slot;
        std::string group, item;  // the last write's item frame
        std::function<void(CardScreen*)> change;  // what the user changed before
        std::function<void(CardRecord&)> entered;  // the change in the record
    };
    const Case cases[] = {
        {"BW4 Unused of channel 4", 1, "02", "I45",
         [](CardScreen* s) { type(dynamic_cast<frmBW4*>(s)->txtEnable[3], "1"); },
         [](CardRecord& r) { r.ChOption.setValue(4, "1"); }},
        {"HG4 limit", 4, "00", "I56", [](CardScreen* s) { dynamic_cast<frmHG4*>(s)->chkLimit->click(); },
         [](CardRecord& r) { r.Param.setValue(64, "1"); }},
        {"HG8A limit", 6, "00", "I56", [](CardScreen* s) { dynamic_cast<frmHG8*>(s)->chkLimit->click(); },
         [](CardRecord& r) { r.Param.setValue(64, "1"); }},
    };
    for (const bool silent : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (silent ? ", unanswered" : ", refused"));
            restartWindow();
            connectAndUpload();
            messages.shown.clear();
            CardScreen* s = pick(c.slot);
            ASSERT_NE(s, nullptr);
            settle(s);
            upload(s);
            CardRecord expected = record(c.slot);
            c.entered(expected);
            c.change(s);
            if (silent) useFakeClock();
            k6sim::Fault f = silent ? test::silence(c.item, c.slot) : fault(c.item, c.slot, FaultAction::Reply, "CNG");
            f.group = c.group;
            sim.addFault(f);
            download(s);
            EXPECT_EQ(messages.texts(), (std::vector<std::string>{"Downloading incomplete"}));
            EXPECT_FALSE(G().Connected);
            EXPECT_EQ(record(c.slot).Param, expected.Param);
            EXPECT_EQ(record(c.slot).ChOption, expected.ChOption);
            sim.clearFaults();
            platform::services().clock = &steadyClock;
        }
    }
}

// A check box whose caption stands beside it as a label of its own ("Limit"
// of the temperature cards) greys that caption with it, as every greyed
// control's caption is. (The old fault: HG8's greyed "Limit" kept a black
// caption.)
TEST_F(HeldValueScreenTest, ACheckBoxsSeparateCaptionIsGreyedWithIt) {
    for (const int slot : {5, 6}) {  // HG8 without the limit, HG8A with it
        SCOPED_TRACE(slot);
        cardList()->setCurrentIndex(0);
        auto* s = pick<frmHG8>(slot);
        ASSERT_NE(s, nullptr);
        settle(s);
        auto* caption = s->findChild<QLabel*>("LabelLimit");
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(s->chkLimit->isEnabled(), slot == 6);
        EXPECT_EQ(caption->isEnabled(), s->chkLimit->isEnabled());
        // Greyed: as faint as the style's grey; otherwise black on the face.
        const test::TextColours c = test::SampleText(caption);
        if (caption->isEnabled())
            EXPECT_GT(c.ratio, 10.0) << c.text.name().toStdString();
        else
            EXPECT_LT(c.ratio, 3.0) << c.text.name().toStdString();
    }
}
