#pragma once
// The actuator screen in the real main window, against the simulator holding
// sim/stations/pulse.k6: opening it, starting a setting mode, pressing its
// buttons, and what its card holds.
#include <QApplication>
#include <QTest>
#include <algorithm>

#include "core/Globals.h"
#include "screens/pulse_out/frmEAJ2.h"
#include "sim/FamilyPulse.h"
#include "tests/screens/pulse_out/PulseFixture.h"

namespace talvo::test {

class EajTest : public PulseTest {
protected:
    using Frames = std::vector<std::string>;
    void SetUp() override {
        PulseTest::SetUp();
        if (HasFatalFailure()) return;
        activate();
    }
    // The main window shown and active, so that boxes take the focus (a progress
    // window that came and went may have taken the activation).
    void activate() {
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // The data frames of a transfer: all but the card select's.
    Frames transferWrites() const {
        Frames out;
        for (const std::string& w : writes())
            if (w.rfind("00/", 0) != 0) out.push_back(w);
        return out;
    }
    screens::frmEAJ2* open() {
        auto* s = pick<screens::frmEAJ2>(kEAJ2);
        settle(s);
        return s;
    }
    // The data frames of the actuator's channel groups only.
    Frames settingWrites() const {
        Frames out;
        for (const std::string& w : writes())
            if (w.rfind("03/", 0) == 0 || w.rfind("04/", 0) == 0) out.push_back(w);
        return out;
    }
    // A setting mode started by its button; returns after the tick that told the card.
    void start(screens::frmEAJ2* s, int index) {
        settle(s);
        s->butMode[static_cast<std::size_t>(index)]->click();
        ASSERT_FALSE(s->setting().idle());
        nextPass(s);
        ASSERT_EQ(countItem("03", "09"), 1u);
    }
    void press(QPushButton* b) { QTest::mousePress(b, Qt::LeftButton); }
    void release(QPushButton* b) { QTest::mouseRelease(b, Qt::LeftButton); }
    std::string modeLog(const std::string& group) const { return sim.value(kEAJ2, group, k6sim::kActuatorModeLog); }
    // The card is at rest: no coarse move runs and no setting mode is on.
    void expectCardAtRest() {
        EXPECT_EQ(sim.value(kEAJ2, "03", 10), "00");
        EXPECT_EQ(sim.value(kEAJ2, "03", 11), "00");
        EXPECT_EQ(sim.value(kEAJ2, "03", 9), "00");
    }
    // Lets `ms` of the fake clock's time pass in steps, with the ticks running between them.
    void passFakeTime(int ms) {
        for (int t = 0; t < ms; t += 500) {
            fakeClock.now += 500;
            QTest::qWait(100);
        }
    }
    static std::size_t indexOf(const Frames& f, const std::string& x) {
        return static_cast<std::size_t>(std::find(f.begin(), f.end(), x) - f.begin());
    }
};

}  // namespace talvo::test
