// The skeleton every card screen shares: opener order, the timer cycle, the
// requests, the failed transfers and the slot a transfer belongs to. Shown on
// the 4-channel scaled input screen and the temperature screen.
#include <gtest/gtest.h>

#include "core/Connection.h"
#include "core/LineTurn.h"
#include "core/OwedStops.h"
#include "platform/Services.h"
#include "screens/analog_in/frmBW.h"
#include "screens/analog_in/frmHG4.h"
#include "screens/analog_in/frmHG8.h"
#include "screens/power/frmGBH.h"
#include "shell/frmLoading.h"
#include "tests/screens/ScreenFixture.h"

using namespace talvo;
using namespace talvo::screens;
using Frames = std::vector<std::string>;
using k6sim::Fault;
using k6sim::FaultAction;
using test::fault;
using test::silence;

namespace {

class CardScreenTest : public test::BothWriteReplies<test::ScreenTest> {};

}  // namespace

TEST_P(CardScreenTest, OrderAOpenerRunsTheEntryFirstThenSelectsAndReadsTheVersion) {
    G().CardListFocused = true;  // the list still has the focus while the opener runs
    auto* s = pick<frmBW4>(1);
    EXPECT_EQ(sim.frames(), (Frames{"G00", "I01", "DF", "G00", "I41", "D1", "G00", "I40"}));
    EXPECT_EQ(text(s->cardTypeBox()), "BW4");
    EXPECT_EQ(text(s->cardNoBox()), "1");
    EXPECT_EQ(text(s->versionBox()), "1.02");
    EXPECT_EQ(s->modelFrame()->title(), "BW4");
    EXPECT_TRUE(s->cyclicRun());
    EXPECT_TRUE(s->waitForTimer().isActive());
}

TEST_P(CardScreenTest, OrderBOpenerReadsFirstAndEntersLast) {
    G().CardListFocused = true;
    auto* s = pick<frmHG4>(4);
    EXPECT_EQ(sim.frames(), (Frames{"G00", "I01", "DF", "G00", "I41", "D4", "G00", "I40", "G00", "I25", "G00", "I26",
                                    "G00", "I27", "G00", "I28", "G00", "I20", "G00", "I19"}));
    EXPECT_EQ(text(s->txtInputType[0]), "K");
    EXPECT_EQ(text(s->txtBurnout), "UP");
    EXPECT_EQ(text(s->txtUnit), "degC");
}

TEST_P(CardScreenTest, CycleReadsLiveValuesEvery500msAndNotWhileTheListHasTheFocus) {
    auto* s = pick<frmBW4>(1);
    ASSERT_TRUE(waitFor([&] { return text(s->txtParData[0]) == "+0125"; }));
    EXPECT_EQ(text(s->txtParData[1]), "+0020");  // "+002.0"
    G().CardListFocused = true;
    settle(s);
    sim.clearFrames();
    QTest::qWait(1200);
    EXPECT_TRUE(sim.frames().empty());
    G().CardListFocused = false;
    EXPECT_TRUE(waitFor([&] { return !sim.frames().empty(); }, 1500));
}

// The old fault: with the select of card 1 lost on the line, a stray value
// tagged with item 10 ("D10:+210.5") passed for the select's echo, and the
// screen of card 1 showed card 2's value. The select is sent again instead.
TEST_P(CardScreenTest, AStrayValueThatBeginsWithTheSelectsEchoNeverShowsAnotherCardsValue) {
    auto* s = pick<frmBW4>(1);
    ASSERT_TRUE(waitFor([&] { return text(s->txtParData[0]) == "+0125"; }));
    sim.setValue(2, "00", 10, "+210.5");
    settle(s);
    {
        // Another routine selected card 2 meanwhile.
        LineHold other(2);
        ASSERT_TRUE(SelectCard(2));
    }
    Fault stray = fault("I41", 2, FaultAction::ExtraLate, "D10:+210.5");
    stray.delayMs = 20;
    stray.count = 1;
    sim.addFault(stray);
    Fault lost = silence("D1", 2);
    lost.count = 1;
    sim.addFault(lost);
    sim.clearFrames();
    ASSERT_TRUE(waitFor([&] { return countFrames("I13") >= 1 && !s->busy(); }, 10000));
    EXPECT_EQ(text(s->txtParData[0]), "+0125");
    const Frames w = stamped();
    EXPECT_EQ(std::count(w.begin(), w.end(), "1|00/41:1"), 2) << "the lost select is sent again";
    EXPECT_TRUE(messages.shown.empty());
}

// The old fault: an opener whose select the station did not answer left the
// version of the card shown before in the box, where a screen that works out
// its settings from the version (IY4A) took it for this card's.
TEST_P(CardScreenTest, AnOpenerThatCannotSelectItsCardShowsNoVersion) {
    auto* s = pick<frmHG8>(5);  // the screen the HG8 in slot 5 and the HG8A in slot 6 share
    settle(s);
    ASSERT_EQ(text(s->versionBox()), "0.9");
    useFakeClock();
    sim.addFault(silence("D6", -1));
    ASSERT_EQ(pick<frmHG8>(6), s);
    EXPECT_EQ(text(s->versionBox()), "");
}

TEST_P(CardScreenTest, DownloadClickedAfterUploadRunsFirst) {
    auto* s = pick<frmBW4>(1);
    settle(s);
    type(s->txtZScale[0], "123");
    sim.clearFrames();
    s->uploadButton()->click();
    s->downloadButton()->click();
    s->uploadButton()->click();  // twice before the tick: one upload
    // The download writes only the box that holds a value; the upload reads all 16 items.
    ASSERT_TRUE(waitFor([&] { return countFrames("I49") >= 1; }));
    settle(s);
    const Frames f = sim.frames();
    const auto firstItem42 = std::find(f.begin(), f.end(), "I42");
    ASSERT_NE(firstItem42, f.end());
    ASSERT_NE(firstItem42 + 1, f.end());
    EXPECT_EQ(*(firstItem42 + 1), "D123");  // the download's write came first
    EXPECT_EQ(countFrames("D123"), 1u);      // one download
    EXPECT_EQ(countFrames("I49"), 1u);       // one upload (the download had nothing for item 49)
    EXPECT_EQ(sim.value(1, "01", 42), "123");
}

TEST_P(CardScreenTest, HiddenScreenMakesOneSilentTickAndStops) {
    auto* s = pick<frmBW4>(1);
    settle(s);
    button("cmdOverView")->click();
    sim.clearFrames();
    ASSERT_TRUE(waitFor([&] { return !s->cyclicRun(); }, 1500));
    QTest::qWait(700);
    EXPECT_TRUE(sim.frames().empty());
    EXPECT_FALSE(s->waitForTimer().isActive());
}

TEST_P(CardScreenTest, ModelCodeThatNoRowMatchesShowsTheEmptySlotScreen) {
    auto* s = pick<frmBW4>(1);
    settle(s);
    record(3).CardType = "XX9";
    cardList()->setCurrentIndex(3);
    EXPECT_EQ(G().CurFormType, "NONE");
    EXPECT_TRUE(ui::childForms().isShown("NONE"));
    EXPECT_FALSE(ui::childForms().isShown(s));
    ASSERT_TRUE(waitFor([&] { return !s->cyclicRun(); }, 1500));
}

TEST_P(CardScreenTest, UploadThatLosesTheCardStopsKeepsTheRestAndDisconnects) {
    auto* s = pick<frmBW4>(1);
    settle(s);
    for (int i = 1; i <= 16; ++i) record(1).Param.setValue(i, "old" + std::to_string(i));
    record(1).ChOption.setValue(1, "1");
    useFakeClock();
    sim.addFault(silence("I12", 1));  // channel 2's zero adjust, group 01
    upload(s);
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{"Uploading incomplete"}));
    EXPECT_EQ(messages.shown[0].title, "Uploading");
    EXPECT_FALSE(G().Connected);
    EXPECT_FALSE(serial.isOpen());
    EXPECT_EQ(record(1).Param[1], "0");      // read before the failure
    EXPECT_EQ(record(1).Param[6], "10000");  // channel 2's full scale came
    EXPECT_EQ(record(1).Param[7], "old7");   // not read
    EXPECT_EQ(record(1).Param[16], "old16");
    EXPECT_EQ(record(1).ChOption[1], "1");
    EXPECT_FALSE(window->progressWindow() && window->progressWindow()->isVisible());
    EXPECT_FALSE(window->isEnabled(MainControl::cboCardNo));
}

// The old fault: a refused read was shown and stored as "CNG", and the next
// Download wrote that text to the card.
TEST_P(CardScreenTest, ARefusedReadKeepsTheBoxAndTheRecordAndIsNeverWrittenBack) {
    auto* s = pick<frmBW4>(1);
    settle(s);
    record(1).Param.setValue(1, "111");  // channel 1's zero scale, as stored
    record(1).Param.setValue(5, "222");  // channel 2's
    type(s->txtZScale[0], "111");
    type(s->txtZScale[1], "222");
    for (const char* refusal : {"CNG", "CNU"}) {
        SCOPED_TRACE(refusal);
        Fault f;
        f.frame = "I42";  // channel 1's zero scale
        f.card = 1;
        f.action = FaultAction::Reply;
        f.text = refusal;
        sim.clearFaults();
        sim.addFault(f);
        upload(s);
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_TRUE(G().Connected);
        EXPECT_EQ(text(s->txtZScale[0]), "111");
        EXPECT_EQ(record(1).Param[1], "111");
        EXPECT_EQ(text(s->txtZScale[1]), sim.value(1, "01", 44)) << "the others are read";
    }
    sim.clearFaults();
    sim.clearFrames();
    const std::string cardOwn = sim.value(1, "01", 42);
    download(s);
    // Nor is the kept text written: it was not read from the card, which keeps its own.
    EXPECT_EQ(sim.value(1, "01", 42), cardOwn);
    EXPECT_EQ(countFrames("D111"), 0u);
    EXPECT_EQ(record(1).Param[1], "111");
    for (const std::string& f : sim.frames()) EXPECT_EQ(f.find("CN"), std::string::npos) << f;
}

// The record keeps what the user typed, sent or not: it stays the user's
// value.
TEST_P(CardScreenTest, DownloadThatLosesTheCardKeepsTheUsersEntries) {
    auto* s = pick<frmBW4>(1);
    settle(s);
    for (int ch = 0; ch < 4; ++ch) type(s->txtZScale[static_cast<std::size_t>(ch)], std::to_string(100 + ch));
    Fault f;
    f.frame = "D101";
    f.card = 1;
    f.action = FaultAction::Reply;
    f.text = "CNG";
    sim.addFault(f);
    download(s);
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{"Downloading incomplete"}));
    EXPECT_EQ(messages.shown[0].title, "Downloading");
    EXPECT_FALSE(G().Connected);
    EXPECT_EQ(record(1).Param[1], "100");
    // Channel 2's zero scale was refused, channels 3 and 4 not reached.
    for (int ch = 2; ch <= 4; ++ch)
        EXPECT_EQ(record(1).Param.at(4 * ch - 3), (HeldText{std::to_string(99 + ch), Held::Value}));
    EXPECT_EQ(sim.value(1, "01", 42), "100");
}

TEST_P(CardScreenTest, TransferStaysWithTheSlotItStartedOn) {
    auto* s = pick<frmBW4>(1);
    settle(s);
    Fault slow;
    slow.frame = "I16";
    slow.card = 1;
    slow.action = FaultAction::Delay;
    slow.delayMs = 300;
    sim.addFault(slow);
    bool listWasDisabled = false;
    QTimer::singleShot(150, [&] {
        listWasDisabled = !window->isEnabled(MainControl::cboCardNo);
        G().CurCardNo = 2;  // as if another slot had been picked meanwhile
    });
    upload(s);
    EXPECT_TRUE(listWasDisabled);
    EXPECT_EQ(static_cast<long>(countFrames("D2")), 0);
    EXPECT_EQ(record(1).Param[16], "1.000");
    EXPECT_EQ(record(2).Param[16], "");
    EXPECT_TRUE(window->isEnabled(MainControl::cboCardNo));
}

TEST_P(CardScreenTest, FailedLiveReadReportsOnlyWhileConnected) {
    auto* s = pick<frmBW4>(1);
    settle(s);
    ASSERT_TRUE(waitFor([&] { return text(s->txtParData[0]) == "+0125"; }));
    useFakeClock();
    sim.addFault(silence("I13", 1));
    ASSERT_TRUE(waitFor([&] { return !G().Connected; }));
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{"Uploading incomplete"}));
    EXPECT_EQ(text(s->txtParData[0]), "+0125");  // no box changed
    QTest::qWait(1200);                          // later failing reads while disconnected show nothing
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(s->cyclicRun());
}

// BW8 stops its cycle when another screen takes its place, not when a message
// box, a file dialog or another program takes the focus.
TEST_P(CardScreenTest, ScreenThatStopsWhenDeactivatedKeepsItsCycleWhenTheFocusGoesElsewhere) {
    auto* s = pick<frmBW8>(2);
    settle(s);
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(s, &deactivate);
    EXPECT_TRUE(s->waitForTimer().isActive());
    sim.clearFrames();
    EXPECT_TRUE(waitFor([&] { return countFrames("I10") >= 1; }, 3000));  // the live read goes on
}

TEST_P(CardScreenTest, ScreenThatStopsWhenDeactivatedStopsWhenAnotherScreenIsShownAndRunsWhenEnteredAgain) {
    auto* s = pick<frmBW8>(2);
    settle(s);
    cardList()->setCurrentIndex(0);
    EXPECT_FALSE(s->waitForTimer().isActive());
    sim.clearFrames();
    QTest::qWait(700);
    EXPECT_TRUE(sim.frames().empty());
    pick<frmBW8>(2);
    EXPECT_TRUE(s->waitForTimer().isActive());
}

// The screens keep their own colours in the client area, and the client area
// around a screen (which does not fill it) is in the screens' background: no
// band along their right and bottom edges.
TEST_P(CardScreenTest, ScreensKeepTheirOwnColoursAndTheClientAreaShowsNoBand) {
    auto* s = pick<frmBW4>(1);
    settle(s);
    upload(s);
    QWidget* overview = window->findChild<QWidget*>("frmOverview");
    ASSERT_NE(overview, nullptr);
    for (QWidget* w : {static_cast<QWidget*>(s), overview}) {
        EXPECT_EQ(w->backgroundRole(), QPalette::Window);
        EXPECT_EQ(w->foregroundRole(), QPalette::WindowText);
    }
    const QImage img = s->txtEnable[0]->grab().toImage();
    EXPECT_EQ(QColor(img.pixel(img.width() - 4, img.height() / 2)), QColor(0, 128, 0));  // "0" on green
    const QColor background = QApplication::palette().color(QPalette::Window);
    EXPECT_EQ(QColor(s->grab().toImage().pixel(3, 3)), background);
    QWidget* area = window->findChild<QWidget*>("mdiClient");
    ASSERT_NE(area, nullptr);
    const QImage whole = window->grab().toImage();
    const QRect screen(s->mapTo(window.get(), QPoint(0, 0)), s->size());
    const QRect client(area->mapTo(window.get(), QPoint(0, 0)), area->size());
    ASSERT_GT(client.right(), screen.right());
    ASSERT_GT(client.bottom(), screen.bottom());
    for (const QPoint p : {QPoint(client.right() - 1, client.center().y()), QPoint(client.center().x(), client.bottom() - 1),
                           QPoint(client.right() - 1, client.bottom() - 1)})
        EXPECT_EQ(QColor(whole.pixel(p)), background) << p.x() << "," << p.y();
}

TEST_P(CardScreenTest, SameScreenForAnotherSlotShowsThatSlotAndRunsTheEntryAgain) {
    k6sim::Station st = sim.station();
    st.slot(15).code = "BW4";
    sim.setStation(st);
    button("CmdUpload")->click();
    record(1).Param.setValue(1, "slot1");
    record(15).Param.setValue(1, "slot15");
    auto* s = pick<frmBW4>(1);
    settle(s);
    EXPECT_EQ(text(s->txtZScale[0]), "slot1");
    auto* again = pick<frmBW4>(15);
    EXPECT_EQ(again, s);
    EXPECT_TRUE(ui::childForms().isShown(s));
    EXPECT_EQ(text(s->cardNoBox()), "15");
    EXPECT_EQ(text(s->txtZScale[0]), "slot15");
    EXPECT_TRUE(s->cyclicRun());
    EXPECT_FALSE(ui::childForms().isShown("Over"));
}

TEST_P(CardScreenTest, EmptySlotAfterACardScreenShowsTheEmptySlotScreenOnly) {
    auto* s = pick<frmBW4>(1);
    settle(s);
    sim.clearFrames();
    cardList()->setCurrentIndex(15);  // "NONE"
    EXPECT_EQ(G().CurFormType, "NONE");
    EXPECT_TRUE(ui::childForms().isShown("NONE"));
    EXPECT_FALSE(ui::childForms().isShown(s));
    EXPECT_FALSE(ui::childForms().isShown("Over"));
    EXPECT_TRUE(sim.frames().empty());  // nothing is sent for an empty slot
}

// A row that lists no group for a channel it has is a programming error: a
// debug build stops on it rather than quietly addressing another group.
TEST(SettingRowTest, AChannelWithoutItsOwnGroupStopsADebugBuild) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Setting s{.at = {.channelGroups = {"3", "4"}}};
    EXPECT_EQ(s.groupOn(0, 1), "3");
    EXPECT_EQ(s.groupOn(0, 2), "4");
    EXPECT_DEBUG_DEATH(s.groupOn(0, 3), "");
#ifdef NDEBUG
    // A release build takes the nearest group the row lists, never one past the list.
    EXPECT_EQ(s.groupOn(0, 3), "4");
    EXPECT_EQ(s.groupOn(0, 0), "3");
#endif
}

TALVO_BOTH_WRITE_REPLIES(CardScreenTest);

// A card put into the slot while its screen is open, with no card list read
// since: every command of the screen that writes reads the card's own model
// before its first write, writes nothing into the other card, says which card
// the slot now holds, and keeps the link. The screen's own card back in the
// slot: the same command writes it as before.
TEST_P(CardScreenTest, EveryCommandThatWritesConfirmsItsCardFirst) {
    struct Case {
        const char* name;
        int slot;
        const char* other;  // the card put into the slot (its own model text)
        std::function<void(screens::CardScreen*)> run;
    };
    const Case cases[] = {
        {"a card screen's Download", 1, "HG4", [this](screens::CardScreen* s) { download(s); }},
        {"a card screen's Download", 12, "BW8", [this](screens::CardScreen* s) { download(s); }},
        {"a card screen's Download", 13, "KR8", [this](screens::CardScreen* s) { download(s); }},
        {"a card screen's Upload (its open flag)", 1, "HG4", [this](screens::CardScreen* s) { upload(s); }},
        {"the power monitor's Download", 16, "GBH12231", [this](screens::CardScreen* s) { download(s); }},
        {"the power monitor's Upload", 16, "GBH12231", [this](screens::CardScreen* s) { upload(s); }},
        {"the power monitor's Reset", 16, "GBH12231",
         [this](screens::CardScreen* s) {
             auto* gbh = dynamic_cast<screens::frmGBH*>(s);
             ASSERT_NE(gbh, nullptr);
             gbh->cbResetVal->setCurrentIndex(1);
             runRequest(s, gbh->CmdReset);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* s = pick(c.slot);
        upload(s);
        const CardRecord kept = record(c.slot);
        expectNothingWrittenIntoAnotherCard(
            c.slot, "slot " + std::to_string(c.slot) + " " + std::string(c.other).substr(0, 3) + " model " + c.other,
            c.other, [&] { c.run(s); });
        EXPECT_EQ(record(c.slot).CardType, kept.CardType) << "the record takes no other card's model";
        EXPECT_EQ(record(c.slot), kept) << "nor anything else of it";
        // The screen's own card back in the slot: the same command writes it.
        messages.shown.clear();
        sim.clearFrames();
        c.run(s);
        const Frames w = stamped();
        EXPECT_TRUE(std::any_of(w.begin(), w.end(), [](const std::string& f) { return f.find("|00/") == std::string::npos; }))
            << "written";
        EXPECT_TRUE(messages.shown.empty()) << (messages.shown.empty() ? "" : messages.shown[0].text);
        cardList()->setCurrentIndex(0);
    }
}

// The same with the Upload of every family the default station holds: its
// first data frame (a group's open flag) goes only to a card that gave its
// own model, and nothing of the other card is taken for the screen's.
TEST_P(CardScreenTest, EveryFamilysUploadConfirmsItsCardFirst) {
    struct Case {
        const char* family;
        int slot;
        const char* other;  // the card put into the slot
    };
    const Case cases[] = {
        {"scaled input, 16 channels", 3, "ZN2"},
        {"temperature, 4 channels", 4, "BW8"},
        {"temperature, 8 channels", 5, "EK8"},
        {"8-channel input with its own modules", 7, "HG4"},
        {"scale and base", 8, "FD4"},
        {"tare and load", 10, "KR4"},
        {"base-scaled, 4 channels", 11, "HG8"},
        {"base-scaled, 8 channels", 12, "BW8"},
        {"alarm, 4 channels", 13, "FD8"},
        {"alarm, 8 channels", 14, "KR4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        expectUploadConfirmsItsCardFirst(c.slot, c.other, c.other);
    }
}

// The select of a Download lost on the line while a late copy of an earlier
// select's echo arrives: the line takes the copy for the select, but the
// card's own model then shows another card was answering; the line selects
// afresh, reads the model again, and writes into its own card only.
TEST_P(CardScreenTest, ALateCopyOfAnEarlierSelectsEchoNeverLetsADownloadWriteAnotherCard) {
    auto* s = pick<frmBW4>(1);
    upload(s);
    settle(s);
    {
        // Another routine selected card 2 meanwhile (a stop's try, say).
        LineHold other(2);
        ASSERT_TRUE(SelectCard(2));
    }
    const bool tagged = GetParam() == k6sim::WriteReplies::Tagged;
    // The reply to the select's item frame comes with a copy of an earlier
    // select's confirmation of card 1 behind it, and the select itself is lost.
    Fault late = fault("I41", 2, FaultAction::ExtraLate, tagged ? "D41:1" : "D1");
    late.delayMs = 20;
    late.count = 1;
    sim.addFault(late);
    Fault lost = silence("D1", 2);
    lost.group = "00";
    lost.count = 1;
    sim.addFault(lost);
    sim.setValue(2, "01", 42, "card2");
    sim.clearFrames();
    download(s);
    for (const std::string& f : stamped()) EXPECT_NE(f.rfind("2|0", 0) == 0 && f.rfind("2|00/", 0) != 0, true) << f;
    EXPECT_EQ(sim.value(2, "01", 42), "card2") << "nothing written into card 2";
    EXPECT_NE(std::find(stamped().begin(), stamped().end(), "1|01/01:1"), stamped().end()) << "card 1 written";
    EXPECT_TRUE(messages.shown.empty()) << (messages.shown.empty() ? "" : messages.shown[0].text);
}

// A stop owed to another card falls due while a modal window is open over a
// card screen whose cycle goes on: no tick takes the line under the window,
// so nothing of the stop goes out there; once the window is closed it does.
TEST_P(CardScreenTest, NoTickTriesAnOwedStopUnderAModalWindow) {
    auto* s = pick<frmBW4>(1);
    settle(s);
    useFakeClock();
    int tries = 0;
    OweStop(2, "BW8", [&tries] {
        ++tries;
        LineHold hold(2);
        return SelectCard(2, 0);
    });
    messages.shown.clear();
    fakeClock.now += kOwedStopRetryMs;
    {
        platform::ModalScope modal;
        settle(s);
        sim.clearFrames();
        QTest::qWait(1500);
        EXPECT_TRUE(s->waitForTimer().isActive()) << "the cycle goes on under the window";
        EXPECT_EQ(tries, 0);
        EXPECT_TRUE(sim.frames().empty());
    }
    ASSERT_TRUE(waitFor([] { return !StopsOwed(); }, 5000));
    EXPECT_EQ(tries, 1);
}
