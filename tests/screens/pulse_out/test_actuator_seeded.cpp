// Seeded runs of the user's actions on the actuator's setting mode mixed with
// line faults and cards put into its slot: after every step, every coarse run
// that went out has had its stop on its own channel before any other frame
// reached its card, or is still the screen's, or is owed and told, or went
// with the actuator, told (ActuatorRunTest::expectEveryRunAccountedFor); at
// the end of each run, with the line sound and the actuator back, nothing is
// left running or owed.
//
// Deterministic: fixed seeds, the fake clock, and no timer of the program's
// running on its own (the ticks and the idle turns come as steps); the faults
// are lost or refused frames, never late ones.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "tests/screens/pulse_out/ActuatorRunFixture.h"

using namespace talvo;
using namespace talvo::test;
using k6sim::FaultAction;

namespace {

// 16 runs of 40 steps. The steps' weights follow where the user is, so most
// of them fall in a setting mode with a motor moving; together the runs send
// some 30 coarse runs, close the window a dozen times, leave some 10 stops
// owed and see some 5 go with the actuator. That took every fault of this
// procedure found so far (a stop on the wrong channel, a stop for a run that
// never went out, a run pressed again losing its stop, an owed stop's frames
// going to another model, an older owed stop ending a mode before a newer
// one's motor stopped), and the floors at the end keep the runs doing so.
// Lost frames cost most of the time: the program takes 10 to 15 s on a
// loaded machine, and its two reply dialects run side by side in the suite.
constexpr std::uint32_t kFirstSeed = 59;
constexpr int kRuns = 16;
constexpr int kSteps = 40;

class SeededRunTest : public ActuatorRunTest {
protected:
    enum Step {
        kUserAction,   // one of ActuatorRunTest's actions
        kCoarse,       // one of its coarse buttons' actions
        kFineStep,     // a fine button clicked
        kStartMode,    // "Set Close Position" or "Set Open Position"
        kChannel,      // Ch1 or Ch2 picked
        kTick,
        kOpen,       // the actuator's screen picked
        kConnect,    // Connect and the card list read (after a Disconnect)
        kIdleTurn,   // time passes with the line idle
        kFault,      // a line fault armed
        kLostLeave,  // the screen left while its card answers no stop, or no select
        kOtherCard,  // an actuator of another model (listed as the same), or a power monitor, put into the slot
        kActuator,   // the actuator put back
        kStepCount
    };

    std::uint32_t draw(std::uint32_t n) { return rng_() % n; }

    // The next step, drawn with weights that follow where the user is, so
    // that most steps fall in a setting mode with the motor moving.
    Step next() {
        const auto from = [this](std::initializer_list<std::pair<Step, std::uint32_t>> weights) {
            std::uint32_t total = 0;
            for (const auto& w : weights) total += w.second;
            std::uint32_t at = draw(total);
            for (const auto& w : weights) {
                if (at < w.second) return w.first;
                at -= w.second;
            }
            return kTick;
        };
        if (!connected()) return from({{kConnect, 6}, {kIdleTurn, 1}, {kFault, 1}, {kUserAction, 1}});
        // A stop owed, its screen left: the turns that try it, the cards it may meet.
        if (StopOwed(kEAJ2) && !shown())
            return from({{kIdleTurn, 4}, {kOtherCard, 5}, {kActuator, 1}, {kOpen, 1}, {kFault, 1}, {kUserAction, 1}});
        if (ledger.otherCardIn() && draw(4) == 0) return kActuator;
        if (!shown()) return from({{kOpen, 6}, {kIdleTurn, 2}, {kFault, 1}, {kOtherCard, 1}, {kUserAction, 1}});
        if (screen_->setting().idle())
            return from({{kStartMode, 6}, {kChannel, 2}, {kTick, 2}, {kUserAction, 1}, {kFault, 1}});
        return from({{kCoarse, 9},
                     {kTick, 8},
                     {kFineStep, 1},
                     {kUserAction, 3},
                     {kFault, 2},
                     {kLostLeave, 1},
                     {kOtherCard, 1},
                     {kIdleTurn, 1}});
    }

    void armFault() {
        const int kinds = 7;
        k6sim::Fault f;
        f.card = kEAJ2;
        f.action = FaultAction::Silence;
        switch (draw(kinds)) {
            case 0: f.count = 1; break;  // the next frame to the actuator's card is lost
            case 1: f.frame = "I04"; f.count = 4; break;  // a model read unanswered on all its attempts
            case 2: f.frame = "D15"; f.card = -1; f.count = 4; break;  // a select of the slot not taken
            case 3: f.frame = "D00"; f.count = 4; break;  // a stop (or an end) unanswered on all its attempts
            case 4: f.frame = "D01"; f.count = 1; break;  // a run's data frame lost: it went out
            case 5:  // a run refused: it went out
                f.frame = "D01";
                f.action = FaultAction::Reply;
                f.text = "CNG";
                f.count = 1;
                break;
            default:  // noise in place of the model's answer
                f.frame = "I04";
                f.action = FaultAction::Reply;
                f.text = "XYZ";
                f.count = 2;
                break;
        }
        sim.addFault(f);
    }

    void step(Step s) {
        switch (s) {
            case kUserAction:
                act(static_cast<int>(draw(kActionCount)));
                if (endCalls > endsSeen_) {
                    expectEveryRunAccountedFor("closed");
                    backToStart();
                }
                break;
            case kCoarse: {
                const int coarse[] = {kPress, kRelease, kPressAgain};
                act(coarse[draw(3)]);
                break;
            }
            case kFineStep:
                if (shown()) click(draw(2) ? screen_->OpenFineAdjBut : screen_->CloseFineAdjBut);
                break;
            case kStartMode:
                if (shown()) click(screen_->butMode[draw(2) ? 1 : 2]);
                break;
            case kChannel:
                if (shown() && screen_->Channel[0]->isEnabled())
                    QTest::mouseClick(screen_->Channel[draw(2)], Qt::LeftButton);
                break;
            case kTick: tick(); break;
            case kOpen:
                if (connected() && !shown()) openActuator();
                break;
            case kConnect:
                if (!connected()) backToStart();
                break;
            case kIdleTurn: idleTurn(); break;
            case kFault: armFault(); break;
            case kLostLeave: {
                // All the attempts of the stop's first try, and of its next.
                k6sim::Fault f = draw(2) ? silence("D00", kEAJ2) : silence("D15", -1);
                f.count = 8;
                sim.addFault(f);
                act(draw(2) ? kLeave : kPick);
                break;
            }
            case kOtherCard:
                if (!ledger.otherCardIn())
                    putInSlot(draw(3) == 0 ? "slot 15 GBH model GBH11231" : "slot 15 EAJ2 model EAJ2B");
                break;
            case kActuator:
                if (ledger.otherCardIn()) actuatorBack(pulseStation());
                break;
            default: break;
        }
        quiet();
    }

    std::mt19937 rng_;
};

}  // namespace

TEST_F(SeededRunTest, EveryRunIsStoppedOwedOrToldAfterEveryStep) {
    std::size_t owedAndTold = 0, gone = 0;
    for (int run = 0; run < kRuns; ++run) {
        const std::uint32_t seed = kFirstSeed + static_cast<std::uint32_t>(run);
        SCOPED_TRACE("seed " + std::to_string(seed));
        rng_.seed(seed);
        messages.shown.clear();
        openActuator();
        for (int i = 0; i < kSteps; ++i) {
            step(next());
            expectEveryRunAccountedFor("step " + std::to_string(i));
            if (HasFatalFailure()) return;
        }
        // The line sound again, the actuator back, every button let go and the
        // mode ended: nothing is left running, in a mode, or owed.
        sim.clearFaults();
        if (ledger.otherCardIn()) actuatorBack(pulseStation());
        backToStart();
        openActuator();
        releaseButtons();
        click(screen_->butMode[0]);
        tick();
        tick();
        idleTurn();
        idleTurn();
        expectEveryRunAccountedFor("at the end");
        EXPECT_TRUE(ledger.running().empty());
        EXPECT_FALSE(StopOwed(kEAJ2));
        for (const char* g : {"03", "04"})
            for (int item : {10, 11}) EXPECT_NE(sim.value(kEAJ2, g, item), "01") << g << "/" << item;
        for (const std::string& t : messages.texts()) {
            owedAndTold += startsWith(t, "The actuator on slot 15 could not be stopped");
            gone += startsWith(t, "The actuator formerly on slot 15 was not stopped");
        }
        backToStart();
        if (HasFailure()) return;
    }
    // The runs went where the faults were: coarse runs went out, stops were
    // owed, and stops went with the actuator.
    std::size_t runs = 0;
    std::string group, item;
    for (const std::string& f : sim.everyFrame()) {
        if (f.empty()) continue;
        if (f[0] == 'G') group = f.substr(1);
        if (f[0] == 'I') item = f.substr(1);
        runs += f == "D01" && (group == "03" || group == "04") && (item == "10" || item == "11");
    }
    EXPECT_GE(runs, 25u);
    EXPECT_GE(owedAndTold, 5u);
    EXPECT_GE(gone, 1u);
}
