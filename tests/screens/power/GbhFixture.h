#pragma once
// The power-monitor screen in the real main window, against the simulator's
// station of power monitors (sim/stations/power_monitor.k6): slot 1 a
// two-system card with the "B" sensors and its further slots 2 and 3, slot 4 a
// one-system card with the "A" sensors, slot 5 an "E" card with its further
// slot 6, slot 7 a card without sensor list.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Protocol.h"
#include "screens/power/frmGBH.h"
#include "sim/Simulator.h"
#include "ui/DialogValues.h"
#include "tests/screens/ScreenFixture.h"

namespace talvo::test {

using Frames = std::vector<std::string>;

inline Frames operator+(Frames a, const Frames& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The frames of one item write and one item read.
inline Frames W(const std::string& group, const std::string& item, const std::string& data) {
    return {"G" + group, "I" + item, "D" + data};
}
inline Frames R(const std::string& group, const std::string& item) { return {"G" + group, "I" + item}; }
inline Frames Select(int slot) { return W("00", "01", "F") + W("00", "41", std::to_string(slot)); }

class GbhTest : public ScreenTest {
protected:
    static constexpr int kTwoSystems = 1, kSecond = 2, kThird = 3, kOneSystem = 4, kFamilyE = 5, kFurtherE = 6,
                         kNoSensors = 7;

    void SetUp() override {
        k6sim::Station station;
        std::string error;
        ASSERT_TRUE(k6sim::loadStation(K6SIM_STATIONS_DIR "/power_monitor.k6", station, error)) << error;
        sim.setStation(station);
        ScreenTest::SetUp();
    }

    // Picks the slot in the card list; a slot already picked is entered anew.
    screens::frmGBH* open(int slot) {
        if (cardList()->currentIndex() == slot) cardList()->setCurrentIndex(0);
        auto* s = pick<screens::frmGBH>(slot);
        if (s) settle(s);
        return s;
    }

    // Presses a button of the screen and waits until the request it raised has run.
    void press(screens::frmGBH* s, QPushButton* button) {
        settle(s);
        button->click();
        ASSERT_TRUE(waitFor([&] { return !s->requestPending() && !s->busy() && !ExchangeWaiting(); }, 20000));
    }
    void uploadCard(screens::frmGBH* s) { press(s, s->uploadButton()); }
    void downloadCard(screens::frmGBH* s) { press(s, s->downloadButton()); }
    void resetCard(screens::frmGBH* s, int index) {
        s->cbResetVal->setCurrentIndex(index);
        press(s, s->CmdReset);
    }

    // The frames of a request alone: no live read starts before or after it.
    Frames framesOf(screens::frmGBH* s, const std::function<void()>& request) {
        s->LiveReadEnabled = 0;
        settle(s);
        sim.clearFrames();
        request();
        Frames f = sim.frames();
        s->LiveReadEnabled = 0;
        return f;
    }

    static std::string label(const QLabel* l) { return l->text().toStdString(); }
    // The user's own pick of a list's entry.
    static void pickEntry(QComboBox* list, int index) {
        list->setCurrentIndex(index);
        Q_EMIT list->activated(index);
    }

    // The bindings of a slot, named by the channels the screen shows them on.
    static std::string allBindings(int firstRow = 0) {
        return "Ch +" + std::to_string(firstRow) + "-" + std::to_string(firstRow + 15);
    }
    // The card-wide settings a download names when none holds a value, of a
    // one-system card or of a two-system card, in the order the screen shows
    // them (a row of #1 and #2 beside each other).
    static std::string noSettings(bool twoSystems) {
        const auto both = [twoSystems](const std::string& caption) {
            return caption + " #1\n" + (twoSystems ? caption + " #2\n" : "");
        };
        return "System Confguration\nVT rating Pri.\nVT rating Sec.\n" + both("Clamp Sensor") +
               both("CT rating Pri.") + both("LowEnd cutout Voltage") + both("LowEnd cutout Current") +
               both("Freq.  input") +
               "PowerFactor sign\nReactive Power sign\nApparent Power calculation\n"
               "Average(demand)  update interval Current\nAverage(demand)  update interval Power";
    }
    static std::string shown(const QComboBox* c) { return c->currentText().toStdString(); }

    // Puts a card of another model text into a slot, as if the station had it.
    void putCard(int slot, const std::string& modelText) {
        sim.setStation(withCardPutIn(slot, "slot " + std::to_string(slot) + " GBH model " + modelText));
        listCard(slot, modelText);
    }
};

}  // namespace talvo::test
