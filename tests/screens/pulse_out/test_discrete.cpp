// The discrete views: which items each family reads, how a reply becomes "ON"
// or "OFF", what a pass that loses the card or the focus leaves behind, and
// the overview rows the JOV16 and UJ8 cards fill during monitoring.
#include <gtest/gtest.h>

#include <QTimer>
#include <functional>

#include "core/CardList.h"
#include "core/Connection.h"
#include "screens/pulse_out/DiscreteRows.h"
#include "screens/pulse_out/DiscreteView.h"
#include "screens/pulse_out/InOutViews.h"
#include "tests/screens/pulse_out/PulseFixture.h"

using namespace talvo;
using namespace talvo::screens;
using namespace talvo::test;
using Frames = std::vector<std::string>;
using k6sim::FaultAction;

namespace {

// Adds one polling helper to PulseTest; the tests below rely on PulseTest's simulator (sim),
// message log (messages) and screen picking.
class DiscreteTest : public PulseTest {
protected:
    // Waits until box `b` shows `want` (as state() gives it).
    bool shows(const QLineEdit* b, const std::string& want) {
        // Polls state(b) until it matches want or the 3000 limit runs out; callers wrap it in
        // ASSERT_TRUE, so a box that never reaches the state ends that case instead of letting
        // later checks read a stale box.
        return waitFor([&] { return state(b) == want; }, 3000);
    }
};


}  // namespace

// Each pass of a discrete view opens with the same three select writes and then reads the family's
// points one by one, with no writes between reads.
TEST_F(DiscreteTest, EachFamilyReadsItsPointsAfterTheThreeSelectWrites) {
    struct Case {
        int slot;
        std::string group;
        int firstItem, count;
    };
    const Case cases[] = {
        {kJO8, "00", 10, 8},  {kJH16, "00", 10, 16}, {kJO32, "01", 10, 32}, {kJO64, "01", 10, 64},
        {kIK16, "00", 10, 16}, {kJOV16, "00", 10, 8}, {kUJ8, "00", 10, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        auto* s = pick<DiscreteView>(c.slot);
        ASSERT_NE(s, nullptr);
        // Discrete views have no Upload button shown; their data comes only from the cyclic
        // passes.
        EXPECT_FALSE(s->uploadButton()->isVisible());
        nextPass(s);
        // Three writes, each group/item/data: G00 I01 DF, then G00 I41 with the slot number as
        // data, then G00 I01 D0. For kJO8 (8 points from item 10), the full list is these 9 frames
        // plus 16 read frames, I10 to I17 each after G00: 25 in all.
        Frames want = {"G00", "I01", "DF", "G00", "I41", "D" + str(c.slot), "G00", "I01", "D0"};
        // A read is a group and an item with no data frame. JO32 and JO64 read from group 01, the
        // other families from group 00.
        for (int k = 0; k < c.count; ++k) {
            want.push_back("G" + c.group);
            want.push_back("I" + str(c.firstItem + k));
        }
        EXPECT_EQ(sim.frames(), want);
        EXPECT_TRUE(messages.shown.empty());
    }
}

TEST_F(DiscreteTest, DataViewsShowThePointsOfTheStation) {
    auto* jo8 = pick<DiscreteDataView>(kJO8);
    settle(jo8);
    std::string on;
    // Builds one character per box: '1' for ON, '0' for OFF, '?' for anything else, so an empty or
    // unknown box shows up in the string rather than counting as OFF.
    for (QLineEdit* b : jo8->txtChData) on += state(b) == "ON" ? '1' : state(b) == "OFF" ? '0' : '?';
    EXPECT_EQ(on, "10110001");
    auto* jo64 = pick<DiscreteDataView>(kJO64);
    settle(jo64);
    ASSERT_EQ(jo64->txtChData.size(), 64u);
    EXPECT_EQ(state(jo64->txtChData[0]), "ON");
    EXPECT_EQ(state(jo64->txtChData[1]), "OFF");
    EXPECT_EQ(state(jo64->txtChData[63]), "ON");
}

// Each case starts from a known box state, then changes either the point's value or the card's
// whole reply for item I10.
TEST_F(DiscreteTest, ReplyTextsToOnAndOff) {
    struct Case {
        const char* name;
        std::string value;  // the point's value on the card ...
        std::string reply;  // ... or the whole reply in place of the card's
        std::string before, after;
    };
    // Traced from the table: only a bare "1" is ON, whether it is the value, follows the leading
    // D, or follows the first colon ("Dx:1"). "1x" and "0" give OFF. A CNG refusal keeps the
    // earlier ON. CNU starts and ends at OFF.
    const Case cases[] = {
        {"1", "1", "", "OFF", "ON"},
        {"1 without a colon", "", "D1", "OFF", "ON"},
        {"1 after the first colon", "", "Dx:1", "OFF", "ON"},
        {"1 and more", "1x", "", "ON", "OFF"},
        {"0", "0", "", "ON", "OFF"},
        {"refused", "", "CNG", "ON", "ON"},
        {"not used", "", "CNU", "OFF", "OFF"},
    };
    auto* s = pick<DiscreteDataView>(kJO8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's injected reply, so the baseline value below is read normally.
        sim.clearFaults();
        sim.setValue(kJO8, "00", 10, c.before == "ON" ? "1" : "0");
        ASSERT_TRUE(shows(s->txtChData[0], c.before));
        if (c.reply.empty())
            sim.setValue(kJO8, "00", 10, c.value);
        else
            sim.addFault(fault("I10", kJO8, FaultAction::Reply, c.reply));
        nextPass(s);
        nextPass(s);
        EXPECT_EQ(state(s->txtChData[0]), c.after);
        EXPECT_TRUE(messages.shown.empty());
    }
}

// Every point is first driven ON on screen and then set to 0 on the card. Point 5 (item I14) is
// then silenced, so one pass shows how far the new values get.
TEST_F(DiscreteTest, FirstMissingPointKeepsTheRestOldShowsOneMessageAndDisconnects) {
    auto* s = pick<DiscreteDataView>(kJO8);
    for (int k = 0; k < 8; ++k) sim.setValue(kJO8, "00", 10 + k, "1");
    ASSERT_TRUE(shows(s->txtChData[7], "ON"));
    ASSERT_TRUE(shows(s->txtChData[1], "ON"));
    for (int k = 0; k < 8; ++k) sim.setValue(kJO8, "00", 10 + k, "0");
    useFakeClock();
    sim.addFault(silence("I14", kJO8));  // point 5
    nextPass(s);
    std::string states;
    for (QLineEdit* b : s->txtChData) states += state(b) == "ON" ? '1' : '0';
    // Points 1 to 4 were read before the silent item and show the new OFF. Point 5 onward keep the
    // old ON: the pass stops at the first missing point and empties nothing.
    EXPECT_EQ(states, "00001111");
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{"Uploading incomplete"}));
    EXPECT_EQ(messages.shown[0].title, "Uploading");
    EXPECT_EQ(messages.shown[0].icon, platform::MsgIcon::Stop);
    EXPECT_FALSE(G().Connected);
    EXPECT_FALSE(serial.isOpen());
    // The cycle goes on; its passes fail at once and say nothing while disconnected.
    EXPECT_TRUE(s->cyclicRun());
    QTest::qWait(1200);
    EXPECT_EQ(messages.shown.size(), 1u);
}

// A one-time 300 delay on point 3's reply keeps the pass inside the event loop long enough for the
// timer below to change the focus mid-pass.
TEST_F(DiscreteTest, CardListFocusMidPassStopsBeforeTheNextPoint) {
    auto* s = pick<DiscreteDataView>(kJO8);
    settle(s);
    k6sim::Fault slow = fault("I12", kJO8, FaultAction::Delay);
    slow.delayMs = 300;
    slow.count = 1;
    sim.addFault(slow);
    sim.clearFrames();
    // The focus moves while point 3's reply is on its way (the pass waits for it
    // in the event loop, where this timer runs).
    QTimer watch;
    // Fires every 5 while the pass waits. It sets the flag only once I12 has gone out once, so the
    // change lands between sending point 3 and reading point 4.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (countFrames("I12") == 1) G().CardListFocused = true;
    });
    watch.start(5);
    ASSERT_TRUE(waitFor([&] { return G().CardListFocused; }));
    watch.stop();
    settle(s);
    // No I13 was sent, so the pass stopped before point 4. The quiet 1100 afterwards shows that no
    // further passes start while the card list has the focus.
    EXPECT_EQ(countFrames("I13"), 0u);
    sim.clearFrames();
    QTest::qWait(1100);
    EXPECT_TRUE(sim.frames().empty());
    EXPECT_TRUE(messages.shown.empty());
    G().CardListFocused = false;
    // Clearing the flag lets passes run again until the last point, I17, is read.
    EXPECT_TRUE(waitFor([&] { return countFrames("I17") >= 1; }));
}

// With the card type box set to NONE or UNKNOWN, passes send nothing and leave the point boxes as
// they were.
TEST_F(DiscreteTest, NoTrafficForAnEmptyCardType) {
    for (const char* type : {"NONE", "UNKNOWN"}) {
        SCOPED_TRACE(type);
        auto* s = pick<DiscreteDataView>(kJO8);
        settle(s);
        const std::string before = state(s->txtChData[0]);
        setBoxText(s->cardTypeBox(), type);
        settle(s);
        sim.clearFrames();
        QTest::qWait(1100);
        EXPECT_TRUE(sim.frames().empty());
        EXPECT_EQ(state(s->txtChData[0]), before);
        // Goes back to the overview so the next round's pick opens the screen again from the
        // start.
        cardList()->setCurrentIndex(0);
    }
}

TEST_F(DiscreteTest, EntryWritesTheModelFieldsIntoTheSlotsOwnRecord) {
    // The versions are blanked first, so the values checked below can only come from opening the
    // screens.
    record(kJO8).Version = "";
    record(kJH16).Version = "";
    auto* s = pick<DiscreteDataView>(kJO8);
    settle(s);
    EXPECT_EQ(record(kJO8).CardType, "JO8");
    EXPECT_EQ(record(kJO8).Version, "1.01");
    auto* jo16 = pick<DiscreteDataView>(kJH16);
    settle(jo16);
    EXPECT_EQ(record(kJH16).CardType, "JH16");
    EXPECT_EQ(record(kJH16).Version, "1.00");
    // Opening the JH16 screen did not touch JO8's record: each screen writes only its own slot's
    // record.
    EXPECT_EQ(record(kJO8).Version, "1.01");
}

TEST_F(DiscreteTest, InOutCharacterOrderOfIk16AndUj8) {
    struct Case {
        int slot;
        std::string reply;  // the channel's value, or "CNG" for a refused read
        std::string di, out;
    };
    // IK16 has the input first, UJ8 the output first; one character is both.
    const Case cases[] = {
        {kIK16, "10", "ON", "OFF"},  {kUJ8, "10", "OFF", "ON"}, {kIK16, "1", "ON", "ON"},
        {kUJ8, "1", "ON", "ON"},     {kIK16, "01", "OFF", "ON"}, {kUJ8, "01", "ON", "OFF"},
        {kIK16, "CNG", "", ""},      // emptied before the read, and a refusal is no state
        {kUJ8, "CNG", "keep", "keep"},
    };
    // "10" gives IK16 input ON and output OFF, but gives UJ8 input OFF and output ON. A single "1"
    // sets both. A CNG empties both IK16 boxes, while UJ8 keeps its previous ON.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.slot) + " " + c.reply);
        auto* s = pick<InOutView>(c.slot);
        sim.clearFaults();
        // "11" puts both boxes ON as the baseline; a "keep" in the table therefore means ON.
        sim.setValue(c.slot, "00", 10, "11");
        ASSERT_TRUE(shows(s->txtDICh[0], "ON"));
        ASSERT_TRUE(shows(s->txtDOCh[0], "ON"));
        if (c.reply == "CNG")
            sim.addFault(fault("I10", c.slot, FaultAction::Reply, "CNG"));
        else
            sim.setValue(c.slot, "00", 10, c.reply);
        nextPass(s);
        nextPass(s);
        EXPECT_EQ(state(s->txtDICh[0]), c.di == "keep" ? "ON" : c.di);
        EXPECT_EQ(state(s->txtDOCh[0]), c.out == "keep" ? "ON" : c.out);
        EXPECT_TRUE(messages.shown.empty());
        cardList()->setCurrentIndex(0);
    }
}

TEST_F(DiscreteTest, Jov16ShowsThreePartsAndEndsThePassOnAnyOtherCount) {
    auto* s = pick<frmJOV16>(kJOV16);
    settle(s);
    EXPECT_EQ(state(s->txtDICh[0]), "ON");
    EXPECT_EQ(state(s->txtDOCh[0]), "OFF");
    EXPECT_EQ(state(s->txtDOStatusCh[0]), "ON");
    EXPECT_EQ(state(s->txtDOStatusCh[1]), "ON");
    EXPECT_EQ(state(s->txtDICh[2]), "OFF");
    // Channel 2's reply has two parts instead of three. Channel 3 is set to values that would
    // change its boxes if it were read.
    sim.setValue(kJOV16, "00", 11, "1,0");      // channel 2: two parts
    sim.setValue(kJOV16, "00", 12, "1,1,1");    // channel 3 would change
    nextPass(s);
    EXPECT_EQ(state(s->txtDICh[0]), "ON");  // before the short reply: new
    // The short reply empties all three of channel 2's boxes. It also ends the pass: channel 3
    // keeps its old OFF, I12 is never sent, and no message or disconnect follows.
    for (QLineEdit* b : {s->txtDICh[1], s->txtDOCh[1], s->txtDOStatusCh[1]}) EXPECT_EQ(text(b), "");
    EXPECT_EQ(state(s->txtDICh[2]), "OFF");  // after it: old
    EXPECT_EQ(countFrames("I12"), 0u);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(G().Connected);
}

// A point's box keeps its state while it is read again and goes straight to a
// new one (emptied first, every box blinked empty pass after pass); the
// overview lamps the in/out cards fill keep their colours while their word is read.
TEST_F(DiscreteTest, PointsKeepTheirStatesWhileTheyAreReadAgain) {
    struct Case {
        int slot;
        std::string item, newValue;
        std::function<QLineEdit*(CardScreen*)> changed;
        std::string newState;
    };
    // Each case changes item 11, the second point, and names the box whose state should change.
    // For UJ8, "00" turns its output OFF.
    const Case cases[] = {
        {kJO8, "11", "1", [](CardScreen* s) { return dynamic_cast<DiscreteDataView*>(s)->txtChData[1]; }, "ON"},
        {kIK16, "11", "11", [](CardScreen* s) { return dynamic_cast<InOutView*>(s)->txtDICh[1]; }, "ON"},
        {kJOV16, "11", "1,1,1", [](CardScreen* s) { return dynamic_cast<InOutView*>(s)->txtDICh[1]; }, "ON"},
        {kUJ8, "11", "00", [](CardScreen* s) { return dynamic_cast<InOutView*>(s)->txtDOCh[1]; }, "OFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        cardList()->setCurrentIndex(0);
        auto* s = pick<DiscreteView>(c.slot);
        ASSERT_NE(s, nullptr);
        nextPass(s);
        // Collects every box on the view: the data boxes, or the input and output boxes plus the
        // JOV16 status boxes.
        std::vector<QLineEdit*> boxes;
        if (auto* d = dynamic_cast<DiscreteDataView*>(s)) boxes = d->txtChData;
        if (auto* io = dynamic_cast<InOutView*>(s)) {
            boxes = io->txtDICh;
            boxes.insert(boxes.end(), io->txtDOCh.begin(), io->txtDOCh.end());
            if (auto* jov = dynamic_cast<frmJOV16*>(s))
                boxes.insert(boxes.end(), jov->txtDOStatusCh.begin(), jov->txtDOStatusCh.end());
        }
        std::vector<std::string> texts;
        for (QLineEdit* b : boxes) {
            ASSERT_FALSE(text(b).empty());
            // Records each text change on any box. Because the whole list must equal just the new
            // state, no box may be emptied or rewritten while it is read again.
            QObject::connect(b, &QLineEdit::textChanged, s, [&texts](const QString& t) { texts.push_back(t.toStdString()); });
        }
        sim.setValue(c.slot, "00", std::stoi(c.item), c.newValue);
        nextPass(s);
        nextPass(s);
        EXPECT_EQ(state(c.changed(s)), c.newState);
        EXPECT_EQ(texts, Frames{c.newState});
        EXPECT_TRUE(messages.shown.empty());
    }
    // The overview rows the JOV16 and UJ8 screens fill, through monitoring passes.
    cardList()->setCurrentIndex(0);
    // Starts monitoring from the overview, with nothing else open.
    ASSERT_TRUE(ReadAllCardsCycData({}));
    std::vector<std::string> neutral;
    // Wraps the overview listener. It still calls the screen's own listener, and after each call
    // it notes any of lamps 1, 8, 17 and 24 on the JOV16 and UJ8 rows that show the neutral
    // SysMenu colour.
    const std::function<void(int)> screen = Overview().listener();
    Overview().setListener([&](int slot) {
        if (screen) screen(slot);
        for (int row : {kJOV16, kUJ8})
            for (int k : {1, 8, 17, 24})
                if (Overview().row(row)->lamps[static_cast<std::size_t>(k - 1)].backColor == colors::SysMenu)
                    neutral.push_back(str(row) + ":" + str(k));
    });
    // Parts map to lamps from the low bit up: 0x80 in the first part sets only bit 7, so lamp 8
    // turns red and lamps 1 to 7 stay green, giving GGGGGGGR.
    sim.setValue(kJOV16, "00", 18, "80,0F,00");
    EXPECT_TRUE(ReadAllCardsCycData({}));
    EXPECT_TRUE(ReadAllCardsCycData({}));
    Overview().setListener(screen);
    EXPECT_EQ(lampColours(kJOV16, 1, 8), "GGGGGGGR");
    EXPECT_EQ(lampColours(kUJ8, 1, 8), "RGGGGGGG");  // 0180: point 1 from its first two digits
    // No watched lamp fell back to neutral between passes.
    EXPECT_EQ(neutral, Frames{});
}

TEST_F(DiscreteTest, OverviewLayoutOfTheRowsTheScreensFill) {
    // The card-list upload laid the rows out through the screens' ShowChDataIO.
    const auto visible = [](int slot, int first, int last) {
        std::string out;
        for (int k = first; k <= last; ++k) out += Overview().row(slot)->lamps[static_cast<std::size_t>(k - 1)].visible ? 'v' : '.';
        return out;
    };
    // The JOV16 row shows lamps 1 to 8 and 17 to 32; the UJ8 row shows 1 to 8 and 17 to 24. Lamps
    // 9 to 16 stay hidden on both.
    EXPECT_EQ(visible(kJOV16, 1, 32), std::string(8, 'v') + std::string(8, '.') + std::string(16, 'v'));
    EXPECT_EQ(visible(kUJ8, 1, 32), std::string(8, 'v') + std::string(8, '.') + std::string(8, 'v') + std::string(8, '.'));
    // These rows hide their numeric values. The IY8 row shows only its wide values and no lamps.
    for (int slot : {kJOV16, kUJ8, kIY8})
        for (const auto& v : Overview().row(slot)->values) EXPECT_FALSE(v.visible) << slot;
    for (const auto& w : Overview().row(kIY8)->wide) EXPECT_TRUE(w.visible);
    EXPECT_EQ(visible(kIY8, 1, 32), std::string(32, '.'));
}

// The old fault: a Connect cleared lamps 1 to 16 of each row, so the 32-point
// rows (KR8, JO32, JO64, IK16) kept points 17 to 32 of the station before,
// and an IY8 row its wide values, until the next Upload's pass.
TEST_F(DiscreteTest, AReconnectLeavesEveryLampNeutralAndEveryValueEmpty) {
    // Slot 16 becomes a KR8 card so that its row has lamps 17 to 32 filled before the reconnect.
    sim.setStation(withCardPutIn(16, "slot 16 KR8\n  set 00 10 8001\n  set 00 11 00FF"));
    button("CmdUpload")->click();
    ASSERT_EQ(cardList()->itemText(16), "16:KR8");
    // What the Upload's monitoring pass showed, points 17 to 32 among it.
    EXPECT_EQ(lampColours(16, 17, 32), "RRRRRRRRGGGGGGGG");  // 00FF
    // Before the reconnect the 32-point rows and the IY8 wide value hold data, so the loop below
    // can check that the reconnect empties them.
    EXPECT_NE(lampColours(kJO64, 17, 32), std::string(16, '-'));
    EXPECT_NE(lampColours(kJO32, 17, 32), std::string(16, '-'));
    EXPECT_NE(Overview().row(kIY8)->wide[0].caption, "");

    menu("mnuConnectDisconnect")->trigger();
    connectThroughMenu();
    ASSERT_TRUE(G().Connected);
    // After the reconnect, every row from 1 to 16 must show all 32 lamps neutral ('-') and every
    // caption empty.
    for (int slot = 1; slot <= 16; ++slot) {
        SCOPED_TRACE(slot);
        const OverviewRow* r = Overview().row(slot);
        EXPECT_EQ(lampColours(slot, 1, 32), std::string(32, '-'));
        for (const auto& v : r->values) EXPECT_EQ(v.caption, "");
        for (const auto& w : r->wide) EXPECT_EQ(w.caption, "");
    }
    EXPECT_TRUE(messages.shown.empty());
}

// Each listed family has both handler functions, and its child screen is a SelfFilledRow.
TEST_F(DiscreteTest, EverySelfFilledFamilyHasAScreenThatFillsItsRow) {
    for (const char* family : kSelfFilledRowFamilies) {
        const OverviewRowHandler* h = FindOverviewRowHandler(family);
        ASSERT_NE(h, nullptr) << family;
        EXPECT_TRUE(h->showChDataIO && h->setOverViewDataIO) << family;
        EXPECT_NE(dynamic_cast<SelfFilledRow*>(ui::childForms().screen(family)), nullptr) << family;
    }
}

TEST_F(DiscreteTest, Jov16OverviewLampsFromItem18) {
    struct Case {
        const char* name;
        std::string value;      // item 18 on the card ...
        std::string reply;      // ... or the whole reply ("" with silent: none)
        bool silent;
        std::string lamps;      // points 1-8 | 17-24 | 25-32
    };
    // The first part drives lamps 1 to 8, the second 17 to 24, the third 25 to 32, each from its
    // low eight bits ("FFFFFFFFFF01" gives 0x01). A fourth part is ignored. Fewer than three
    // parts, no reply, or CNG leave every lamp neutral. Non-hex parts go through LowByteOfHex:
    // "xy" and "" give 0, and "1z" gives 0x01, so lamp 17 is red.
    const Case cases[] = {
        {"three parts", "0F,80,00", "", false, "RRRRGGGG|GGGGGGGR|GGGGGGGG"},
        {"a 12-digit part shows its low eight bits", "FFFFFFFFFF01,0,ff", "", false, "RGGGGGGG|GGGGGGGG|RRRRRRRR"},
        {"fourth part ignored", "01,02,04,FF", "", false, "RGGGGGGG|GRGGGGGG|GGRGGGGG"},
        {"two parts", "0F,80", "", false, "--------|--------|--------"},
        {"no reply", "", "", true, "--------|--------|--------"},
        {"refused", "", "CNG", false, "--------|--------|--------"},
        {"not hex", "xy,1z,", "", false, "GGGGGGGG|RGGGGGGG|GGGGGGGG"},
    };
    useFakeClock();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim.clearFaults();
        // "FF,FF,FF" turns every lamp red first, so a neutral or green result below must come from
        // the case's own pass.
        sim.setValue(kJOV16, "00", 18, "FF,FF,FF");
        ASSERT_TRUE(ReadAllCardsCycData({}));
        ASSERT_EQ(lampColours(kJOV16, 1, 8), "RRRRRRRR");
        // A dummy caption that every pass must clear, whatever the reply.
        Overview().row(kJOV16)->values[0].caption = "x";
        if (c.silent)
            sim.addFault(silence("I18", kJOV16));
        else if (!c.reply.empty())
            sim.addFault(fault("I18", kJOV16, FaultAction::Reply, c.reply));
        else
            sim.setValue(kJOV16, "00", 18, c.value);
        EXPECT_TRUE(ReadAllCardsCycData({}));
        EXPECT_EQ(lampColours(kJOV16, 1, 8) + "|" + lampColours(kJOV16, 17, 24) + "|" + lampColours(kJOV16, 25, 32),
                  c.lamps);
        EXPECT_EQ(Overview().row(kJOV16)->values[0].caption, "");
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_TRUE(G().Connected);
    }
}

TEST_F(DiscreteTest, Uj8OverviewLampsFromItem26) {
    struct Case {
        const char* name;
        std::string value;
        std::string reply;
        bool silent;
        std::string lamps;  // points 1-8 | 17-24
    };
    // "0180": the first two digits, 01, light lamp 1; the last two, 80, light lamp 24. A single
    // character such as "3" serves both halves as 0x03. Longer words use their first two and last
    // two digits. Empty, silent, CNG or CNU leave both halves neutral.
    const Case cases[] = {
        {"two halves", "0180", "", false, "RGGGGGGG|GGGGGGGR"},
        {"one character is both halves", "3", "", false, "RRGGGGGG|RRGGGGGG"},
        {"long word: first two and last two", "80FFFF01", "", false, "GGGGGGGR|RGGGGGGG"},
        {"no reply", "", "", true, "--------|--------"},
        {"empty word", "", "", false, "--------|--------"},
        {"refused", "", "CNG", false, "--------|--------"},
        {"not used", "", "CNU", false, "--------|--------"},
    };
    useFakeClock();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim.clearFaults();
        sim.setValue(kUJ8, "00", 26, "FFFF");
        ASSERT_TRUE(ReadAllCardsCycData({}));
        ASSERT_EQ(lampColours(kUJ8, 1, 8), "RRRRRRRR");
        if (c.silent)
            sim.addFault(silence("I26", kUJ8));
        else if (!c.reply.empty())
            sim.addFault(fault("I26", kUJ8, FaultAction::Reply, c.reply));
        else
            sim.setValue(kUJ8, "00", 26, c.value);
        EXPECT_TRUE(ReadAllCardsCycData({}));
        EXPECT_EQ(lampColours(kUJ8, 1, 8) + "|" + lampColours(kUJ8, 17, 24), c.lamps);
        // Lamps 9 to 16 stay neutral whatever item 26 holds.
        EXPECT_EQ(lampColours(kUJ8, 9, 16), "--------");
        EXPECT_TRUE(messages.shown.empty());
    }
}

TEST(DiscreteRows, LowByteOfHexNeverOverflows) {
    struct Case {
        std::string text;
        unsigned value;
    };
    // Only the low byte survives: "1FF" gives 0xFF and "100" gives 0x00, and long strings never
    // overflow. A leading space is skipped (" 80" gives 0x80), reading stops at the first non-hex
    // character ("8g" gives 0x08), and empty or non-hex text gives 0.
    const Case cases[] = {{"0F", 0x0F},  {"ff", 0xFF},       {"1FF", 0xFF},  {"FFFFFFFFFFFFFFFFFFFF01", 0x01},
                          {"", 0},       {"xy", 0},          {"8g", 0x08},   {" 80", 0x80},
                          {"100", 0x00}, {"0000000000000A", 0x0A}};
    for (const Case& c : cases) EXPECT_EQ(LowByteOfHex(c.text), c.value) << c.text;
}
