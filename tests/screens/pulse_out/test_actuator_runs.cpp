// Every coarse run the user starts in the actuator's setting mode gets its
// stop, on its own channel, before anything else goes to its card, whatever
// the user does next and wherever the run is in the tick; a run whose card was
// not confirmed gets none; an owed stop's frames follow its card's own model
// read. Against the simulator, in the station's reply dialect of the run.
#include <gtest/gtest.h>

#include "tests/screens/pulse_out/ActuatorRunFixture.h"

using namespace talvo;
using namespace talvo::test;
using Frames = std::vector<std::string>;
using k6sim::FaultAction;

// Ordered pairs of the user's actions, coming before the run went out, after
// it, or with its stop pending, with a sound line: after each action the rule
// of the runs holds; once every button is let go and the mode ended, no motor
// runs, no mode is on, nothing is owed and nothing was told.
TEST_F(ActuatorRunTest, EveryRunGetsItsStopOnItsOwnChannelWhateverTheUserDoesNext) {
    constexpr int kNothing = kActionCount;
    for (const Point p : {kBeforeOut, kOut, kStopPending})
        for (int first = 0; first < kActionCount; ++first)
            for (int second = 0; second <= kNothing; ++second) {
                // Once the screen is gone only the main window's actions are
                // left; once the window is closed, none.
                if (endsTheScreen(first) && second != kNothing && screenAction(second)) continue;
                if (first == kClose && second != kNothing) continue;
                if (screenAction(first) && second == kNothing) continue;
                const std::string at = std::string(name(p)) + ", " + name(first) + ", " + name(second);
                SCOPED_TRACE(at);
                messages.shown.clear();
                runAt(p);
                act(first);
                expectEveryRunAccountedFor(at + ": after the first");
                act(second);
                expectEveryRunAccountedFor(at + ": after the second");
                // The user lets go and ends the mode.
                releaseButtons();
                if (shown()) click(screen_->butMode[0]);
                tick();
                tick();
                idleTurn();
                expectEveryRunAccountedFor(at + ": at the end");
                EXPECT_TRUE(ledger.running().empty());
                for (const char* g : {"03", "04"}) {
                    for (int item : {10, 11}) EXPECT_NE(sim.value(kEAJ2, g, item), "01") << g << "/" << item;
                    EXPECT_EQ(sim.value(kEAJ2, g, 9).find_first_of("12"), std::string::npos) << g << " in a mode";
                }
                EXPECT_FALSE(StopOwed(kEAJ2));
                EXPECT_EQ(messages.texts(), Frames{});
                backToStart();
                if (HasFatalFailure()) return;
            }
}

// A run whose tick could not confirm its card (the card's model read
// unanswered on all its attempts, or another card in the slot) never went
// out: it gets no stop, neither at once nor later, and the tick's failure is
// told as any command's.
TEST_F(ActuatorRunTest, ARunWhoseCardWasNotConfirmedGetsNoStop) {
    struct Case {
        const char* name;
        bool otherCard;  // a power monitor put into the slot, else its model read unanswered
        Frames told;
    };
    const Case cases[] = {
        {"model read unanswered", false,
         {"The actuator on slot 15 did not answer: Coarse Open may not have reached it."}},
        {"another card", true,
         {"Slot 15 now holds another card (GBH11231), not the card these settings were read from: nothing was "
          "written to it. Upload the card list to open its own screen.",
          "The actuator formerly on slot 15 was not stopped by the program: the slot now holds another card "
          "(GBH11231)."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runAt(kBeforeOut);
        messages.shown.clear();
        const k6sim::Station own = sim.station();
        if (c.otherCard) {
            putInSlot("slot 15 GBH model GBH11231");
            sim.setValue(kEAJ2, "03", 11, "77");
        } else {
            sim.addFault(silence("I04", kEAJ2));
        }
        tick();
        EXPECT_FALSE(screen_->setting().coarseRunning(0, Direction::Open));
        releaseButtons();
        tick();
        tick();
        expectEveryRunAccountedFor("after the release");
        EXPECT_EQ(messages.texts(), c.told);
        if (c.otherCard) {
            EXPECT_EQ(sim.value(kEAJ2, "03", 11), "77") << "the power monitor keeps its setting";
        }
        EXPECT_FALSE(StopOwed(kEAJ2));
        sim.clearFaults();
        actuatorBack(own);
        if (shown()) click(screen_->butMode[0]);
        tick();
        backToStart();
    }
}

// A stop owed since the screen was left, the actuator then swapped for one of
// another model that the slot list reports under the same code: its try reads
// the card's own model and sends it nothing; the stop goes with the actuator,
// told. The actuator's own model takes the stop.
TEST_F(ActuatorRunTest, AnOwedStopsTryFollowsItsCardsOwnModelRead) {
    for (const std::string model : {"EAJ2B", "EAJ2"}) {
        SCOPED_TRACE(model);
        runAt(kOut);
        sim.addFault(silence("D15", -1));  // the actuator cannot be selected
        act(kLeave);
        ASSERT_TRUE(StopOwed(kEAJ2));
        sim.clearFaults();
        sim.setStation(withCardPutIn(kEAJ2, "slot 15 EAJ2 model " + model));
        sim.setValue(kEAJ2, "03", 11, "01");
        sim.setValue(kEAJ2, "03", 9, "02");
        messages.shown.clear();
        sim.clearFrames();
        idleTurn();
        EXPECT_FALSE(StopOwed(kEAJ2));
        Frames toTheSlot;  // its data frames but the selects
        for (const std::string& f : stamped())
            if (f.rfind("15|", 0) == 0 && f.find("|00/") == std::string::npos) toTheSlot.push_back(f);
        if (model == "EAJ2") {
            EXPECT_EQ(toTheSlot, (Frames{"15|03/11:00", "15|03/09:00"}));
            EXPECT_EQ(messages.texts(), Frames{});
        } else {
            EXPECT_EQ(toTheSlot, Frames{});
            EXPECT_EQ(sim.value(kEAJ2, "03", 11), "01");
            EXPECT_EQ(sim.value(kEAJ2, "03", 9), "02");
            EXPECT_EQ(messages.texts(), (Frames{"The actuator formerly on slot 15 was not stopped by the program: the "
                                                "slot now holds another card (EAJ2B)."}));
        }
        EXPECT_GE(countFrames("I04"), 1u) << "the card's own model read";
        sim.setStation(pulseStation());
        backToStart();
    }
}

// A stop owed since the screen was left goes out before anything else the
// screen sends when it is opened again, whenever the registry's own next try
// would come: the first tick sends it, before its own frames; while the card
// does not answer it, the screen sends the card nothing else (a setting
// button is told as not reaching it).
TEST_F(ActuatorRunTest, AStopOwedFromBeforeGoesOutBeforeAnythingElseTheScreenSends) {
    for (const bool answered : {true, false}) {
        SCOPED_TRACE(answered ? "the card answers it" : "the card does not answer it");
        messages.shown.clear();
        runAt(kOut);
        sim.addFault(silence("D15", -1));  // the actuator cannot be selected
        act(kLeave);
        ASSERT_TRUE(StopOwed(kEAJ2));
        sim.clearFaults();
        if (!answered) sim.addFault(silence("D00", kEAJ2));
        const std::size_t toldBefore = messages.shown.size();
        const auto toldSince = [&] {
            const Frames all = messages.texts();
            return Frames(all.begin() + static_cast<std::ptrdiff_t>(toldBefore), all.end());
        };
        sim.clearFrames();
        openActuator();
        click(screen_->butMode[1]);
        tick();
        expectEveryRunAccountedFor("opened again");
        Frames toTheSlot;  // the data frames to the actuator's slot but the selects
        for (const std::string& f : stamped())
            if (f.rfind("15|", 0) == 0 && f.find("|00/") == std::string::npos) toTheSlot.push_back(f);
        if (answered) {
            ASSERT_GE(toTheSlot.size(), 3u);
            EXPECT_EQ(Frames(toTheSlot.begin(), toTheSlot.begin() + 3),
                      (Frames{"15|03/11:00", "15|03/09:00", "15|03/01:1"}));
            EXPECT_EQ(toldSince(), Frames{});
            idleTurn();
            EXPECT_FALSE(StopOwed(kEAJ2));
        } else {
            for (const std::string& f : toTheSlot) EXPECT_EQ(f, "15|03/11:00") << "only the stop, again";
            EXPECT_TRUE(screen_->setting().idle()) << "no setting started";
            EXPECT_EQ(toldSince(),
                      (Frames{"The actuator on slot 15 did not answer: Set Close Position may not have reached it."}));
            EXPECT_TRUE(StopOwed(kEAJ2));
            sim.clearFaults();
            tick();
            EXPECT_EQ(sim.value(kEAJ2, "03", 11), "00");
            EXPECT_EQ(sim.value(kEAJ2, "03", 9), "00");
        }
        if (shown() && !screen_->setting().idle()) click(screen_->butMode[0]);
        tick();
        idleTurn();
        backToStart();
    }
}

// An Upload the screen accepted just before the setting mode started (the
// mode takes every tick, so it is still to be served) is served when the
// screen is left: after the motor's stop and the end of the mode. With a stop
// owed to the card from before that the card does not answer, it is not
// made, and the user is told.
TEST_F(ActuatorRunTest, ATransferLeftToServeGoesAfterTheStops) {
    messages.shown.clear();
    runAt(kOut);
    screen_->cmdUp_Click();
    act(kLeave);
    expectEveryRunAccountedFor("left with an Upload to serve");
    EXPECT_GE(countItem("3", "07"), 1u) << "the Upload was served";
    EXPECT_EQ(sim.value(kEAJ2, "03", 11), "00");
    EXPECT_EQ(messages.texts(), Frames{});
    backToStart();

    runAt(kOut);
    sim.addFault(silence("D15", -1));  // the actuator cannot be selected: its stop is owed
    act(kLeave);
    ASSERT_TRUE(StopOwed(kEAJ2));
    sim.clearFaults();
    sim.addFault(silence("D00", kEAJ2));  // nor does it answer the stop later
    openActuator();
    const std::size_t toldBefore = messages.shown.size();
    sim.clearFrames();
    screen_->cmdUp_Click();
    act(kLeave);
    expectEveryRunAccountedFor("left with an Upload to serve and a stop owed");
    EXPECT_EQ(countItem("3", "07"), 0u) << "no Upload before the stop";
    const Frames told = messages.texts();
    EXPECT_EQ(Frames(told.begin() + static_cast<std::ptrdiff_t>(toldBefore), told.end()),
              (Frames{"The actuator on slot 15 did not answer: Upload may not have reached it."}));
    sim.clearFaults();
    idleTurn();
    EXPECT_FALSE(StopOwed(kEAJ2));
    backToStart();
}
