#pragma once
// The actuator screen's setting mode driven as the user drives it, one action
// at a time, with the ticks and the idle turns of the line coming when the
// test says (the program's own timers run on real time, so they are held
// still here) and the fake clock; after every action the rule of the coarse
// runs is checked (RunLedger) together with what the program knows of them.
#include <QAction>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "core/LineTurn.h"
#include "core/OwedStops.h"
#include "core/Protocol.h"
#include "tests/screens/pulse_out/EajFixture.h"
#include "tests/screens/pulse_out/RunLedger.h"
#include "ui/ChildForms.h"

namespace talvo::test {

class ActuatorRunTest : public EajTest {
protected:
    // The user's actions on the setting mode. Each does nothing where the
    // user could not do it now (a button disabled or not shown).
    enum Action {
        kPress,          // the coarse Close button pressed (the one held before is let go)
        kRelease,        // every coarse button held is let go
        kPressAgain,     // the coarse Open button pressed again (let go first when held)
        kEnd,            // the end button
        kOtherStart,     // the end button, channel 2 picked, "Set Close Position"
        kPick,           // another card's slot picked in the card list
        kLeave,          // the overview picked
        kDisconnect,     // menu Disconnect
        kClose,          // the main window closed
        kActionCount
    };
    static const char* name(int a) {
        static const char* const names[] = {"press",  "release",   "press again", "end",    "other channel's start",
                                            "a pick", "leaving", "Disconnect",  "closing"};
        return a >= 0 && a < kActionCount ? names[a] : "?";
    }
    // Whether an action is one on the screen, which the screen must be shown for.
    static bool screenAction(int a) { return a <= kOtherStart; }
    static bool endsTheScreen(int a) { return !screenAction(a); }
    // Where in the tick the run is when the actions come.
    enum Point { kBeforeOut, kOut, kStopPending };
    static const char* name(Point p) {
        return p == kBeforeOut ? "before the run went out" : p == kOut ? "after it went out" : "with its stop pending";
    }

    void SetUp() override {
        EajTest::SetUp();
        if (HasFatalFailure()) return;
        useFakeClock();
        // Lost frames, many of them: their time-outs pass quickly.
        fakeClock.fakeMsPerRealMs = 100;
        freeze();
    }

    // The program's timers stand still: the ticks and the idle turns come when the test says.
    void freeze() {
        for (QTimer* t : window->findChildren<QTimer*>(Qt::FindDirectChildrenOnly))
            if (t->interval() == kOwedStopIdleCheckMs) t->stop();
        if (screen_) screen_->waitForTimer().stop();
        if (auto* shown = dynamic_cast<screens::CardScreen*>(ui::childForms().screen(G().CurFormType)))
            shown->waitForTimer().stop();
    }
    // Until nothing waits for the line or runs on it; the main window active
    // again (a progress window may have taken the activation), so that a
    // button the user presses takes the focus from the one held before, as
    // one mouse does.
    void quiet() {
        ASSERT_TRUE(waitFor(
            [this] { return !ExchangeWaiting() && !ActionsWaiting() && !(screen_ && screen_->busy()); }, 60000));
        freeze();
        if (!window->isActiveWindow()) activate();
    }
    bool shown() const { return screen_ && ui::childForms().isShown(screen_.data()) && connected(); }
    bool connected() const { return G().Connected; }

    // The actuator's screen opened by its slot, at rest, its timer still.
    void openActuator() {
        screen_ = pick<screens::frmEAJ2>(kEAJ2);
        quiet();
    }
    // One tick of the actuator's screen, now.
    void tick() {
        if (!shown()) return;
        QTimer& t = screen_->waitForTimer();
        t.start(0);
        ASSERT_TRUE(waitFor([&] { return !screen_ || (!screen_->busy() && (t.interval() != 0 || !t.isActive())); },
                            60000));
        quiet();
    }
    // A turn of the line of its own for an owed stop, once it is due.
    void idleTurn() {
        fakeClock.now += kOwedStopRetryMs + 100;
        ServeOwedStops();
        quiet();
    }
    void click(QPushButton* b) {
        if (!b->isEnabled() || !b->isVisible()) return;
        QTest::mouseClick(b, Qt::LeftButton);
        quiet();
    }
    void pressButton(QPushButton* b) {
        if (b->isEnabled() && b->isVisible() && !b->isDown()) QTest::mousePress(b, Qt::LeftButton);
    }
    void releaseButtons() {
        if (!screen_) return;
        for (QPushButton* b : {screen_->CloseCoaseAdjBut, screen_->OpenCoaseAdjBut})
            if (b->isDown()) QTest::mouseRelease(b, Qt::LeftButton);
    }

    void act(int a) {
        screens::frmEAJ2* s = screen_;
        const bool onScreen = shown();
        switch (a) {
            case kPress:
                if (onScreen) pressButton(s->CloseCoaseAdjBut);
                break;
            case kRelease: releaseButtons(); break;
            case kPressAgain:
                if (!onScreen) break;
                if (s->OpenCoaseAdjBut->isDown()) QTest::mouseRelease(s->OpenCoaseAdjBut, Qt::LeftButton);
                pressButton(s->OpenCoaseAdjBut);
                break;
            case kEnd:
                if (onScreen) click(s->butMode[0]);
                break;
            case kOtherStart:
                if (!onScreen) break;
                click(s->butMode[0]);
                if (s->Channel[1]->isEnabled()) QTest::mouseClick(s->Channel[1], Qt::LeftButton);
                click(s->butMode[1]);
                break;
            case kPick:
            case kLeave:
                if (!connected()) break;
                cardList()->setCurrentIndex(a == kPick ? static_cast<int>(kIY8) : 0);
                break;
            case kDisconnect:
                if (connected()) menu("mnuConnectDisconnect")->trigger();
                break;
            case kClose: window->close(); break;
            default: break;
        }
        quiet();
    }

    // The actuator's screen in a setting mode of channel 1 (open position),
    // its coarse Open button pressed, at `p`.
    void runAt(Point p) {
        openActuator();
        click(screen_->butMode[2]);
        tick();
        pressButton(screen_->OpenCoaseAdjBut);
        if (p != kBeforeOut) tick();
        if (p == kStopPending) QTest::mouseRelease(screen_->OpenCoaseAdjBut, Qt::LeftButton);
        ASSERT_EQ(screen_->setting().coarseRunning(0, Direction::Open), p != kBeforeOut);
    }

    // Back to a connected program with the card list read, the actuator's
    // screen not shown: after a Disconnect a Connect, after closing a new run.
    void backToStart() {
        if (endCalls > endsSeen_) {
            endsSeen_ = endCalls;
            restartWindow();
            sim.setStation(pulseStation());
            ledger.forget();
            ledger.otherCardIn(false);
            connectAndUpload();
            activate();
            freeze();
        } else if (!connected()) {
            connectAndUpload();
            freeze();
        }
        if (G().CurCardNo != 0) cardList()->setCurrentIndex(0);
        quiet();
    }

    // Another card put into the actuator's slot (a description line, as for
    // withCardPutIn), or the actuator's own station back: from the frames that
    // follow on, the ledger holds them to it.
    void putInSlot(const std::string& description) {
        ledger.follow(sim.everyFrame());
        sim.setStation(withCardPutIn(kEAJ2, description));
        ledger.otherCardIn(true);
        putInAt_ = messages.shown.size();
    }
    void actuatorBack(const k6sim::Station& own) {
        ledger.follow(sim.everyFrame());
        sim.setStation(own);
        ledger.otherCardIn(false);
    }

    static bool startsWith(const std::string& s, const std::string& head) { return s.rfind(head, 0) == 0; }
    // Whether a message beginning `head` was shown (since the `from`th).
    bool told(const std::string& head, std::size_t from = 0) const {
        const std::vector<std::string> texts = messages.texts();
        for (std::size_t i = from; i < texts.size(); ++i)
            if (startsWith(texts[i], head)) return true;
        return false;
    }

    // The rule of the runs, after an action: the frames keep it, and every run
    // that went out, and every motor the card runs, is the screen's still (it
    // sends the stop before anything else), or owed and told, or gone with the
    // actuator, told.
    void expectEveryRunAccountedFor(const std::string& where) {
        ledger.follow(sim.everyFrame());
        for (const std::string& f : ledger.takeFaults()) ADD_FAILURE() << where << ": " << f;
        const std::string slot = "slot " + std::to_string(kEAJ2);
        const bool owedAndTold = StopOwed(kEAJ2) && told("The actuator on " + slot + " could not be stopped");
        const bool gone =
            ledger.otherCardIn() && told("The actuator formerly on " + slot + " was not stopped", putInAt_);
        bool open = false;
        for (int c = 0; c < 2; ++c)
            for (int d = 0; d < 2; ++d) {
                const std::string group = screens::ChannelGroup(static_cast<std::size_t>(c));
                const int item = d == 0 ? 10 : 11;
                const bool sent = ledger.running().count(group + "/" + std::to_string(item)) > 0;
                const bool runs = !ledger.otherCardIn() && sim.value(kEAJ2, group, item) == "01";
                if (!sent && !runs) continue;
                open = true;
                const bool screenHasIt =
                    screen_ && shown() && screen_->setting().coarseRunning(c, d == 0 ? Direction::Close : Direction::Open);
                EXPECT_TRUE(screenHasIt || owedAndTold || gone)
                    << where << ": the motor on " << group << "/" << item << (sent ? " was sent to run" : " runs")
                    << " and nothing owes it a stop";
            }
        if (gone && open) ledger.forget();
        EXPECT_TRUE(!StopOwed(kEAJ2) || owedAndTold) << where << ": a stop owed and not told";
    }

    using Direction = screens::Direction;
    QPointer<screens::frmEAJ2> screen_;
    RunLedger ledger{kEAJ2};
    int endsSeen_ = 0;
    std::size_t putInAt_ = 0;  // the messages shown before the last card was put into the slot
};

}  // namespace talvo::test
