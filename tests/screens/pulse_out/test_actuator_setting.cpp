// The actuator's end-position setting and test mode as plain state, tick by
// tick, without widgets and without a clock: which frames each tick sends for
// the presses and releases between ticks, what ending a setting sends, and
// that a stop counts as done only once the card has answered it.
#include <gtest/gtest.h>

#include <set>

#include "screens/pulse_out/ActuatorSetting.h"

using namespace talvo::screens;
using Frames = std::vector<std::string>;

namespace {

// Records "group/item:data" for a write and "group/item?" for a read; the writes
// listed in `unanswered` get no answer, those in `notOut` never go out (not
// recorded). The stops sent at once are also listed in `atOnce`.
class FakeLine : public ActuatorLine {
public:
    Went write(const std::string& group, const std::string& item, const std::string& data) override {
        const std::string f = group + "/" + item + ":" + data;
        if (notOut.count(f)) return Went::NotOut;
        frames.push_back(f);
        return unanswered.count(f) ? Went::Unanswered : Went::Answered;
    }
    Went writeStopAtOnce(const std::string& group, const std::string& item, const std::string& data) override {
        atOnce.push_back(group + "/" + item + ":" + data);
        return write(group, item, data);
    }
    std::string read(const std::string& group, const std::string& item) override {
        frames.push_back(group + "/" + item + "?");
        return "D28:" + raw;
    }
    Frames take() {
        Frames f;
        f.swap(frames);
        return f;
    }
    Frames frames, atOnce;
    std::set<std::string> unanswered, notOut;
    std::string raw = "5000";
};

class SettingTest : public ::testing::Test {
protected:
    // One tick: the frames it sent.
    Frames tick() {
        std::string raw;
        s.adjust(line, raw);
        return line.take();
    }
    // Puts the card into a setting mode of channel 1 and runs its first tick.
    void startClose() {
        s.startSetting(ActuatorSetting::kClosePosition);
        ASSERT_EQ(tick(), (Frames{"03/09:01", "03/28?"}));
    }
    ActuatorSetting s;
    FakeLine line;
};

}  // namespace

TEST_F(SettingTest, StartingASettingModeTellsTheCardFirst) {
    EXPECT_TRUE(s.idle());
    EXPECT_FALSE(s.owesStop());
    s.chooseChannel(1);
    s.startSetting(ActuatorSetting::kOpenPosition);
    EXPECT_FALSE(s.idle());
    EXPECT_FALSE(s.owesStop()) << "nothing told to the card yet";
    EXPECT_EQ(tick(), (Frames{"04/09:02", "04/28?"}));
    EXPECT_TRUE(s.owesStop());
    EXPECT_EQ(s.channel(), 1);
}

TEST_F(SettingTest, FinePressAndReleaseBetweenTwoTicksGivesExactlyOneStep) {
    startClose();
    s.finePressed(Direction::Close);
    s.fineReleased(Direction::Close);
    EXPECT_EQ(tick(), (Frames{"03/10:02", "03/28?"}));
    EXPECT_EQ(tick(), (Frames{"03/28?"}));
}

TEST_F(SettingTest, FineHeldStepsEveryTickAndOnceMoreAfterTheRelease) {
    startClose();
    s.finePressed(Direction::Open);
    EXPECT_EQ(tick(), (Frames{"03/11:02", "03/28?"}));
    EXPECT_EQ(tick(), (Frames{"03/11:02", "03/28?"}));
    s.fineReleased(Direction::Open);
    EXPECT_EQ(tick(), (Frames{"03/11:02", "03/28?"}));
    EXPECT_EQ(tick(), (Frames{"03/28?"}));
}

TEST_F(SettingTest, CoarseHoldOverThreeTicksRunsOnceAndStopsOnceAfterTheRelease) {
    startClose();
    s.coarsePressed(Direction::Close);
    EXPECT_EQ(tick(), (Frames{"03/10:01", "03/28?"}));
    EXPECT_TRUE(s.coarseRunning(Direction::Close));
    EXPECT_EQ(tick(), (Frames{"03/28?"}));
    EXPECT_EQ(tick(), (Frames{"03/28?"}));
    s.coarseReleased(Direction::Close);
    EXPECT_EQ(tick(), (Frames{"03/10:00", "03/28?"}));
    EXPECT_FALSE(s.coarseRunning(Direction::Close));
    EXPECT_EQ(tick(), (Frames{"03/28?"}));
}

TEST_F(SettingTest, ShortCoarseClickRunsForOneTick) {
    startClose();
    s.coarsePressed(Direction::Open);
    s.coarseReleased(Direction::Open);
    EXPECT_EQ(tick(), (Frames{"03/11:01", "03/28?"}));
    EXPECT_EQ(tick(), (Frames{"03/11:00", "03/28?"}));
}

TEST_F(SettingTest, FineLevelGoesOutBeforeAnyStepOfItsTick) {
    startClose();
    s.finePressed(Direction::Close);
    s.coarsePressed(Direction::Open);
    s.chooseFineLevel(2);  // "L3"
    EXPECT_EQ(tick(), (Frames{"03/08:200", "03/10:02", "03/11:01", "03/28?"}));
    s.chooseFineLevel(0);
    s.fineReleased(Direction::Close);
    // The coarse run held meanwhile stops before them, and goes on after.
    EXPECT_EQ(tick(), (Frames{"03/11:00", "03/08:50", "03/10:02", "03/11:01", "03/28?"}));
}

TEST_F(SettingTest, EndSendsItsStopAtTheNextTickWithoutARawRead) {
    startClose();
    s.endSetting();
    EXPECT_FALSE(s.idle());
    EXPECT_EQ(tick(), (Frames{"03/09:00"}));
    EXPECT_TRUE(s.idle());
    EXPECT_FALSE(s.owesStop());
}

TEST_F(SettingTest, EndStopsEveryRunningCoarseMoveFirst) {
    startClose();
    s.coarsePressed(Direction::Open);
    tick();
    // A release that falls into the end's tick still gets its stop.
    s.coarseReleased(Direction::Open);
    s.endSetting();
    EXPECT_EQ(tick(), (Frames{"03/11:00", "03/09:00"}));
    EXPECT_FALSE(s.coarseRunning(Direction::Open));
    // The button released after the end sends nothing.
    s.coarseReleased(Direction::Open);
    s.startSetting(ActuatorSetting::kOpenPosition);
    EXPECT_EQ(tick(), (Frames{"03/09:02", "03/28?"}));
}

TEST_F(SettingTest, TakeStopOwesTheMotorsStopThenTheEndOfTheModeOnlyWhenOwed) {
    ActuatorStop none = s.takeStop();
    EXPECT_FALSE(none.any());
    EXPECT_TRUE(SendStop(none, line));
    EXPECT_TRUE(line.take().empty());  // nothing runs, nothing is sent
    s.chooseChannel(1);
    s.startSetting(ActuatorSetting::kOpenPosition);
    tick();
    s.coarsePressed(Direction::Open);
    tick();
    ActuatorStop stop = s.takeStop();
    EXPECT_FALSE(s.owesStop());
    EXPECT_TRUE(s.idle());
    EXPECT_TRUE(SendStop(stop, line));
    EXPECT_EQ(line.take(), (Frames{"04/11:00", "04/09:00"}));
    EXPECT_FALSE(stop.any());
}

TEST_F(SettingTest, AModeStartedButNotYetToldToTheCardOwesNothing) {
    s.startSetting(ActuatorSetting::kClosePosition);
    s.coarsePressed(Direction::Close);  // its run never went out
    EXPECT_FALSE(s.owesStop());
    ActuatorStop stop = s.takeStop();
    EXPECT_FALSE(stop.any());
}

// The old fault: a stop that got no answer was taken as done, and the motor ran on.
TEST_F(SettingTest, AStopTheCardDoesNotAnswerStaysOwedUntilItIsAnswered) {
    startClose();
    s.coarsePressed(Direction::Close);
    tick();
    s.coarseReleased(Direction::Close);
    line.unanswered = {"03/10:00"};
    // Nothing more is asked of the card in that tick: the stop is told at once.
    EXPECT_EQ(tick(), (Frames{"03/10:00"}));
    EXPECT_TRUE(s.coarseRunning(Direction::Close));
    // The end button: neither the stop nor the end's "09" is taken while unanswered.
    s.endSetting();
    EXPECT_EQ(tick(), (Frames{"03/10:00"}));
    EXPECT_FALSE(s.idle());
    line.unanswered.clear();
    EXPECT_EQ(tick(), (Frames{"03/10:00", "03/09:00"}));
    EXPECT_TRUE(s.idle());
    EXPECT_FALSE(s.owesStop());

    // Taken out of the screen: each part is given up only once answered, and the
    // mode ends only after the motor has stopped.
    ActuatorStop stop;
    stop.coarse[1] = {false, true};
    stop.endMode[1] = true;
    stop.testOff[0] = true;
    line.unanswered = {"04/11:00", "03/50:00"};
    EXPECT_FALSE(SendStop(stop, line));
    EXPECT_EQ(line.take(), (Frames{"04/11:00", "03/50:00"}));
    line.unanswered = {"03/50:00"};
    EXPECT_FALSE(SendStop(stop, line));
    EXPECT_EQ(line.take(), (Frames{"04/11:00", "04/09:00", "03/50:00"}));
    line.unanswered.clear();
    EXPECT_TRUE(SendStop(stop, line));
    EXPECT_EQ(line.take(), (Frames{"03/50:00"}));
}

// A run whose frame never went out (its card's model read unanswered, another
// card in the slot) needs no stop and gets none; it is told as any command.
TEST_F(SettingTest, ARunThatNeverWentOutGetsNoStop) {
    startClose();
    s.coarsePressed(Direction::Open);
    line.notOut = {"03/11:01"};
    EXPECT_EQ(tick(), (Frames{"03/28?"}));
    EXPECT_FALSE(s.coarseRunning(Direction::Open));
    EXPECT_EQ(s.takeUnanswered(), (Frames{"Coarse Open"}));
    s.coarseReleased(Direction::Open);
    EXPECT_EQ(tick(), (Frames{"03/28?"}));
    EXPECT_FALSE(s.takeStop().anyMotor());
    EXPECT_TRUE(line.atOnce.empty());
    // One that went out and was not answered may run: its stop goes at once.
    line.notOut.clear();
    s.startSetting(ActuatorSetting::kClosePosition);
    tick();
    s.coarsePressed(Direction::Open);
    line.unanswered = {"03/11:01"};
    EXPECT_EQ(tick(), (Frames{"03/11:01", "03/28?"}));
    EXPECT_TRUE(s.coarseRunning(Direction::Open));
    s.coarseReleased(Direction::Open);
    EXPECT_EQ(tick(), (Frames{"03/11:00", "03/28?"}));
    EXPECT_EQ(line.atOnce, (Frames{"03/11:00"}));
}

// The channel of a run is fixed when it goes out: ending the mode, picking the
// other channel and starting its setting before the next tick stops the first
// channel's motor on its own group, ends its mode, and only then starts the
// other's.
TEST_F(SettingTest, EachRunIsStoppedOnItsOwnChannelBeforeAnotherModeStarts) {
    for (const bool released : {true, false}) {
        SCOPED_TRACE(released ? "released" : "still held");
        s.reset();
        startClose();
        s.coarsePressed(Direction::Close);
        tick();
        if (released) s.coarseReleased(Direction::Close);
        s.endSetting();
        s.chooseChannel(1);
        s.startSetting(ActuatorSetting::kOpenPosition);
        line.atOnce.clear();
        EXPECT_EQ(tick(), (Frames{"03/10:00", "03/09:00", "04/09:02", "04/28?"}));
        EXPECT_EQ(line.atOnce, (Frames{"03/10:00"})) << "its stop at once, with no read";
        EXPECT_EQ(s.channel(), 1);
        // The mode of channel 2 ends on its own group.
        s.chooseChannel(0);
        s.endSetting();
        EXPECT_EQ(tick(), (Frames{"04/09:00"}));
        EXPECT_FALSE(s.owesStop());
    }
}

// Pressed again before its stop went out: the run goes on and stays owed its
// stop, which goes out after the next release, or whatever takes the screen away.
TEST_F(SettingTest, ARunPressedAgainBeforeItsStopStaysOwed) {
    startClose();
    s.coarsePressed(Direction::Open);
    tick();
    s.coarseReleased(Direction::Open);
    s.coarsePressed(Direction::Open);
    EXPECT_EQ(tick(), (Frames{"03/28?"})) << "neither stopped nor run again";
    EXPECT_TRUE(s.coarseRunning(Direction::Open));
    ActuatorStop stop = s.takeStop();
    EXPECT_TRUE(stop.coarse[0][1]);
    EXPECT_TRUE(SendStop(stop, line));
    EXPECT_EQ(line.take(), (Frames{"03/11:00", "03/09:00"}));
    // And after a release, at the next tick.
    startClose();
    s.coarsePressed(Direction::Close);
    tick();
    s.coarseReleased(Direction::Close);
    s.coarsePressed(Direction::Close);
    tick();
    s.coarseReleased(Direction::Close);
    EXPECT_EQ(tick(), (Frames{"03/10:00", "03/28?"}));
    EXPECT_FALSE(s.coarseRunning(Direction::Close));
}

// A run goes out only with no other run of the card out, so that each one's
// stop comes before anything else reaches the card: two buttons clicked
// before a tick run one after the other, in the order pressed; a run held
// again after its release, with a fine step asked for meanwhile, stops for
// the step and goes on after it.
TEST_F(SettingTest, ARunGoesOutOnlyWithNoOtherRunOut) {
    startClose();
    s.coarsePressed(Direction::Close);
    s.coarseReleased(Direction::Close);
    s.coarsePressed(Direction::Open);
    EXPECT_EQ(tick(), (Frames{"03/10:01", "03/28?"}));
    EXPECT_EQ(tick(), (Frames{"03/10:00", "03/11:01", "03/28?"}));
    s.coarseReleased(Direction::Open);
    s.finePressed(Direction::Close);
    s.fineReleased(Direction::Close);
    s.coarsePressed(Direction::Open);
    EXPECT_EQ(tick(), (Frames{"03/11:00", "03/10:02", "03/11:01", "03/28?"}));
    EXPECT_EQ(tick(), (Frames{"03/28?"}));
    EXPECT_TRUE(s.coarseRunning(Direction::Open));
}

// Before a mode button's own frames every run that went out is stopped: at
// once at its first try, as any write once the card did not answer it; the
// ticks send it again before anything else.
TEST_F(SettingTest, StopMotorsStopsEveryRunThatWentOut) {
    startClose();
    s.coarsePressed(Direction::Close);
    tick();
    line.atOnce.clear();
    line.unanswered = {"03/10:00"};
    EXPECT_FALSE(s.stopMotors(line));
    EXPECT_EQ(line.take(), (Frames{"03/10:00"}));
    EXPECT_EQ(line.atOnce, (Frames{"03/10:00"}));
    EXPECT_TRUE(s.stopUnanswered());
    s.endSetting();
    EXPECT_EQ(tick(), (Frames{"03/10:00"}));
    line.unanswered.clear();
    EXPECT_EQ(tick(), (Frames{"03/10:00", "03/09:00"}));
    EXPECT_EQ(line.atOnce, (Frames{"03/10:00"})) << "sent again as any write";
    EXPECT_FALSE(s.owesStop());
    EXPECT_TRUE(s.stopMotors(line)) << "nothing runs: nothing sent";
    EXPECT_TRUE(line.take().empty());
}

TEST_F(SettingTest, TestModeRequestsComeBeforeThePosition) {
    FakeLine& l = line;
    EXPECT_FALSE(s.serveTestRequests(l));
    s.chooseTestChannel(1);
    s.sendTestPosition("5");
    s.switchTestMode(true);
    EXPECT_TRUE(s.serveTestRequests(l));
    EXPECT_EQ(l.take(), (Frames{"04/50:01"}));
    EXPECT_TRUE(s.serveTestRequests(l));
    EXPECT_EQ(l.take(), (Frames{"04/51:5"}));
    // Switching off is a stop: asked for again until the card answers it.
    s.switchTestMode(false);
    l.unanswered = {"04/50:00"};
    s.serveTestRequests(l);
    EXPECT_TRUE(s.owesStop());
    l.unanswered.clear();
    s.serveTestRequests(l);
    EXPECT_EQ(l.take(), (Frames{"04/50:00", "04/50:00"}));
    EXPECT_FALSE(s.owesStop());
    // Switched off and never answered: part of what the card is owed.
    s.switchTestMode(false);
    EXPECT_TRUE(s.takeStop().testOff[1]);
}

TEST(ActuatorRaw, RegionOfTheSettingMode) {
    struct Case {
        ActuatorSetting::Mode mode;
        std::string raw;
        bool in;
    };
    const Case cases[] = {
        {ActuatorSetting::kClosePosition, "4000", true}, {ActuatorSetting::kClosePosition, "4001", false},
        {ActuatorSetting::kClosePosition, "", true},     {ActuatorSetting::kClosePosition, "12ab", true},
        {ActuatorSetting::kOpenPosition, "6000", true},  {ActuatorSetting::kOpenPosition, "5999.9", false},
        {ActuatorSetting::kOpenPosition, "", false},     {ActuatorSetting::kNone, "9000", false},
    };
    for (const Case& c : cases) EXPECT_EQ(ActuatorSetting::RawInRegion(c.mode, c.raw), c.in) << c.raw;
}

TEST(ActuatorTestPosition, PlainDecimalWithAtMostOneDecimal) {
    struct Case {
        double value;
        std::string text;
    };
    const Case cases[] = {{0, "0"},        {5, "5"},          {0.5, "0.5"},   {100.5, "100.5"}, {-0.5, "-0.5"},
                          {5.04, "5"},     {99.96, "100"},    {-0.04, "0"},   {12.25f, "12.3"}, {0.1f, "0.1"}};
    for (const Case& c : cases) EXPECT_EQ(FormatTestPosition(c.value), c.text) << c.value;
}
