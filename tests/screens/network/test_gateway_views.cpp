// The data views of the slots behind a gateway against the simulator.
#include <gtest/gtest.h>

#include <QLabel>

#include "core/Colors.h"
#include "core/Globals.h"
#include "core/Protocol.h"
#include "screens/network/frmQFODHdata.h"
#include "screens/network/frmQx.h"
#include "screens/skeleton/TextBoxes.h"
#include "ui/ChildForms.h"
#include "ui/Geometry.h"
#include "tests/screens/network/NetworkFixture.h"

using namespace talvo;
using talvo::test::NetworkTest;

namespace {

// Slot 1 holds gateway index 3 with layout "3,8" in group 17, item 62; slot 2 holds index 12 with
// "2,4" in item 71. The count after the comma is what the views show, 8 and 4. Slots 3 and 4 are
// QM cards, and only slot 3 has group 00 items to read.
const char* const kStation =
    "comm K6-QFODH1:RUN version K6-QFODH1:2.00\n"
    "slot 1 QFODH103\n  set 17 62 3,8\n"
    "slot 2 QFODH10C\n  set 17 71 2,4\n"
    "slot 3 QM13\n  set 00 10 12.5,7\n  set 00 11 1234,5678\n  set 00 12 CNG\n"
    "slot 4 QM19\n";

TEST(GatewayViews, SlotIndexAndChannelCount) {
    const std::pair<const char*, int> names[] = {
        {"QFODH1(3)", 3}, {"QFODH1(12)", 12}, {"QFODH1", 1}, {"QFODH1(123)", 1}, {"QFODH1(x)", 0}, {"", 1}};
    for (const auto& [name, index] : names) EXPECT_EQ(network::GatewaySlotIndex(name), index) << name;
    // Only a plain decimal from 0 to 16 counts. Anything over 16, signed, fractional, non-numeric
    // or zero-padded ("0016") gives 0.
    const std::pair<const char*, int> counts[] = {{"8", 8}, {"0", 0}, {"16", 16}, {"17", 0}, {"20", 0},
                                                  {"", 0},  {"-1", 0}, {"1.5", 0}, {"x", 0}, {"0016", 0}};
    for (const auto& [field, count] : counts) EXPECT_EQ(network::LayoutChannelCount(field), count) << field;
    // Only QM13 (32) and QM18 (112) have a row base here; every other code, known or not, gives 0.
    const std::pair<const char*, int> bases[] = {{"QM13", 32}, {"QM19", 0}, {"QM10", 0}, {"QM11", 0}, {"QM18", 112}, {"QMx", 0}, {"", 0}};
    for (const auto& [code, base] : bases) EXPECT_EQ(network::QxRowBase(code), base) << code;
}

class GatewayViewTest : public NetworkTest {
protected:
    template <class S>
    S* pick(int slot) {
        cardList()->setCurrentIndex(slot);
        auto* s = dynamic_cast<S*>(ui::childForms().screen(G().CurFormType));
        EXPECT_NE(s, nullptr) << "slot " << slot << " shows " << G().CurFormType;
        return s;
    }
    // Lets one whole pass of the live read go by; the frames then hold that pass
    // (from its card select to `lastItem`, its last read).
    void nextPass(screens::CardScreen* s, const std::string& lastItem) {
        // A pass already running when the frames are cleared would show up only in part. The first
        // wait for `lastItem` lets that pass end, and the second clear and wait then captures
        // exactly one whole pass.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !s->busy() && !ExchangeWaiting(); }, 3000));
        sim.clearFrames();
        ASSERT_TRUE(QTest::qWaitFor([&] { return countFrames(lastItem) > 0; }, 3000));
        sim.clearFrames();
        ASSERT_TRUE(QTest::qWaitFor([&] { return countFrames(lastItem) > 0; }, 3000));
        QTest::qWait(30);  // the last value goes into its box after the pause
    }
    static QColor base(QLineEdit* b) { return b->palette().color(QPalette::Base); }
};

TEST_F(GatewayViewTest, GatewaySlotShowsItsTypeAndReadsItsChannels) {
    connectTo(kStation);
    auto* s = pick<network::frmQFODHdata>(1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(screens::boxText(s->cardTypeBox()), "QFODH1(3)");
    // On entry the view selects group 17, writes item 01, selects the group again and reads the
    // layout item, 62 for slot 1.
    EXPECT_TRUE(framesContain({"G17", "I01", "D1", "G17", "I62"}));
    EXPECT_EQ(in<QLabel>(*s, "txtTitle")->text(), "Input Value");
    EXPECT_EQ(text(*s, "cardType"), "DI");
    EXPECT_EQ(text(*s, "ChNo"), "8");
    for (const char* b : {"cardType", "ChNo"}) expectDisplayOnly(in(*s, b));
    // With 8 channels, box 8 is the last one in use and box 9 the first greyed one.
    EXPECT_EQ(base(in(*s, "txtData_8")), ui::toQColor(colors::SysWindow));
    EXPECT_EQ(base(in(*s, "txtData_9")), ui::toQColor(colors::SysButtonFace));
    nextPass(s, "I17");
    const auto f = sim.frames();
    // Channel n is read as item 9+n, so 8 channels read I10 through I17, each once per pass, and
    // never I18.
    EXPECT_EQ(std::count(f.begin(), f.end(), "I10"), 1);
    EXPECT_EQ(std::count(f.begin(), f.end(), "I17"), 1);
    EXPECT_EQ(std::count(f.begin(), f.end(), "I18"), 0);
    EXPECT_EQ(text(*s, "txtData_1"), "100");
    EXPECT_EQ(text(*s, "txtData_8"), "800");

    auto* twelve = pick<network::frmQFODHdata>(2);
    ASSERT_NE(twelve, nullptr);
    EXPECT_EQ(screens::boxText(twelve->cardTypeBox()), "QFODH1(12)");
    EXPECT_EQ(in<QLabel>(*twelve, "txtTitle")->text(), "Output Value");
    EXPECT_EQ(text(*twelve, "cardType"), "AO");
    EXPECT_EQ(twelve->channelCount(), 4);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(GatewayViewTest, LayoutsWithoutChannelsReadNothing) {
    // Zero channels, more than 16, an empty value, no comma and a non-number after the comma each
    // leave the view with no channels.
    for (const char* layout : {"1,0", "1,20", "\"\"", "5", "1,x"}) {
        restartWindow();
        connectTo(std::string("comm K6-QFODH1:RUN version K6-QFODH1:2.00\nslot 1 QFODH103\n  set 17 62 ") + layout +
                  "\n");
        auto* s = pick<network::frmQFODHdata>(1);
        ASSERT_NE(s, nullptr) << layout;
        EXPECT_EQ(s->channelCount(), 0) << layout;
        for (int c = 1; c <= 16; ++c)
            EXPECT_EQ(base(in(*s, QString("txtData_%1").arg(c))), ui::toQColor(colors::SysButtonFace)) << layout;
        // Waiting 700 ms gives a live read time to start; none may read item 10 or raise a
        // message.
        QTest::qWait(700);
        EXPECT_EQ(countFrames("I10"), 0u) << layout;
        EXPECT_TRUE(messages.shown.empty()) << layout;
    }
}

TEST_F(GatewayViewTest, QxLabelsItsRowsAndSplitsItsWords) {
    connectTo(kStation);
    auto* s = pick<network::frmQx>(3);
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->uploadButton()->isVisible());
    // The row labels are the QM13 base of 32 plus rows 0 to 15, so +32 to +47.
    EXPECT_EQ(in<QLabel>(*s, "hexIdx_0")->text(), "+32");
    EXPECT_EQ(in<QLabel>(*s, "hexIdx_15")->text(), "+47");
    nextPass(s, "I25");
    EXPECT_EQ(text(*s, "txtParInData_1"), "125");
    // An answer with a comma is split at it: the part before goes in the input box, the part after
    // in the output box.
    EXPECT_EQ(text(*s, "txtParOutData_1"), "7");
    EXPECT_EQ(text(*s, "txtParInData_2"), "1234");
    EXPECT_EQ(text(*s, "txtParOutData_2"), "5678");
    EXPECT_EQ(text(*s, "txtParInData_3"), "CNG") << "no comma: the answer in both";
    EXPECT_EQ(text(*s, "txtParOutData_3"), "CNG");
    auto* nine = pick<network::frmQx>(4);
    ASSERT_NE(nine, nullptr);
    // QM19 has base 0, so its labels start at +0.
    EXPECT_EQ(in<QLabel>(*nine, "hexIdx_0")->text(), "+0");
}

// Another card put behind the gateway in a slot whose data view is opened,
// with no card list read since: the view's entry opens group 17 of its card
// with a data frame (item 01 := "1"), a write to any card but its own, so it
// reads the card's model first and sends the other card nothing more, shows
// nothing of it, tells which card the slot holds, and keeps the link. Its own
// card back, the entry runs as before.
TEST_F(GatewayViewTest, TheEntryOpensTheGroupOfItsOwnCardOnly) {
    struct Case {
        int slot;
        const char* other;  // the card put in: its code and items
        const char* model;
        std::string channels;  // what the own card's view shows
    };
    const Case cases[] = {
        {1, "QM13\n  set 00 10 12.5,7\n", "QM13", "8"},
        {2, "QFODH103\n  set 17 62 3,8\n", "QFODH103", "4"},  // another index of the gateway
    };
    connectTo(kStation);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        // The station is kept so the own card can be put back after each case.
        const k6sim::Station own = sim.station();
        k6sim::Station swapped = own, parsed;
        std::string error;
        ASSERT_TRUE(k6sim::parseStation("slot " + std::to_string(c.slot) + " " + c.other, parsed, error)) << error;
        swapped.slot(c.slot) = parsed.slot(c.slot);
        sim.setStation(swapped);
        messages.shown.clear();
        sim.clearFrames();
        auto* s = pick<network::frmQFODHdata>(c.slot);
        ASSERT_NE(s, nullptr);
        // Each stamped frame sent must begin at group 00, that is, only selects and the model
        // read; nothing is written to the other card.
        for (const std::string& f : talvo::test::StampFrames(sim.frames()))
            EXPECT_EQ(f.find("|00/"), f.find('|')) << "only selects and the model read went to the slot: " << f;
        EXPECT_TRUE(sim.station().slot(c.slot) == swapped.slot(c.slot)) << "the other card keeps what it holds";
        EXPECT_EQ(messages.texts(), std::vector<std::string>{"Slot " + std::to_string(c.slot) +
                                                             " now holds another card (" + c.model +
                                                             "), not the card these settings were read from: "
                                                             "nothing was written to it. Upload the card list to "
                                                             "open its own screen."});
        EXPECT_EQ(text(*s, "ChNo"), "") << "nothing of the other card is shown";
        EXPECT_EQ(s->channelCount(), 0);
        EXPECT_TRUE(G().Connected);

        sim.setStation(own);
        // Moving to slot 0 first makes the next pick a fresh entry into the slot's view.
        cardList()->setCurrentIndex(0);
        messages.shown.clear();
        sim.clearFrames();
        s = pick<network::frmQFODHdata>(c.slot);
        ASSERT_NE(s, nullptr);
        // The layout item is 59 plus the gateway index: slot 1 has index 3 and reads I62, slot 2
        // has index 12 and reads I71.
        const std::string layoutItem = "I" + std::to_string(59 + (c.slot == 1 ? 3 : 12));
        EXPECT_TRUE(framesContain({"G00", "I04", "G17", "I01", "D1", "G17", layoutItem}));
        EXPECT_EQ(text(*s, "ChNo"), c.channels);
        EXPECT_TRUE(messages.shown.empty()) << (messages.shown.empty() ? "" : messages.shown[0].text);
        // Each case starts from slot 0, so the next case's pick enters its view anew.
        cardList()->setCurrentIndex(0);
    }
}

TEST_F(GatewayViewTest, AFailedReadWhileConnectedShowsOneMessageAndDisconnects) {
    connectTo(kStation);
    auto* s = pick<network::frmQFODHdata>(1);
    ASSERT_NE(s, nullptr);
    // The fake clock lets the timeout of the silenced read pass without waiting for it in real
    // time.
    useFakeClock();
    // Item 12 (channel 3) gets no answer once, and that alone fails the pass.
    sim.addFault(talvo::test::silence("I12", 1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.shown.empty(); }, 10000));
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Uploading incomplete"});
    EXPECT_EQ(messages.shown[0].title, "Uploading");
    EXPECT_FALSE(G().Connected);
    // Later passes run after the link is dropped, and none may add a second message.
    QTest::qWait(1200);
    EXPECT_EQ(messages.shown.size(), 1u) << "later passes tell nothing more";
}

}  // namespace

// A value the card refuses shows as no value, not as the refusal's text.
TEST_F(GatewayViewTest, ARefusedValueShowsNoValue) {
    connectTo(kStation);
    auto* s = pick<network::frmQFODHdata>(1);
    ASSERT_NE(s, nullptr);
    for (const char* refusal : {"CNG", "CNU"}) {
        SCOPED_TRACE(refusal);
        // The first refusal's fault is removed so that each refusal is tested alone.
        sim.clearFaults();
        // Item 11 is channel 2. Only its answer is replaced, so channel 1 still shows the
        // simulator's 100.
        sim.addFault(test::fault("I11", 1, k6sim::FaultAction::Reply, refusal));
        nextPass(s, "I17");
        EXPECT_EQ(text(*s, "txtData_2"), "");
        EXPECT_EQ(text(*s, "txtData_1"), "100");
        EXPECT_TRUE(messages.shown.empty());
    }
}
