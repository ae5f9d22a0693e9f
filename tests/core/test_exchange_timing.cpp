// How the exchange spends real time: it sleeps while it waits and keeps the
// window live, a pause lasts its time, and monitoring an empty station rests. These tests measure real time, so
// their program runs with no other test beside it.
#include <gtest/gtest.h>

#include <QTimer>
#include <algorithm>
#include <chrono>
#include <ctime>

#include "core/CardList.h"
#include "core/Connection.h"
#include "core/Globals.h"
#include "core/MainView.h"
#include "core/Protocol.h"
#include "platform/Services.h"
#include "platform/qt/QtSerialPort.h"
#include "tests/support/SimFixture.h"

using namespace talvo;
using k6sim::FaultAction;

namespace {

class ExchangeTimingTest : public test::SimTest {
protected:
    ExchangeTimingTest() { pinWriteReplies(k6sim::WriteReplies::Echo); }
    MainViewState view;
};

k6sim::Fault action(const std::string& frame, FaultAction a) {
    k6sim::Fault f;
    f.frame = frame;
    f.action = a;
    return f;
}

// Counts how often a waiting exchange looks at the line.
class CountingPort : public platform::QtSerialPort {
public:
    int bytesWaiting() override {
        ++looks;
        return QtSerialPort::bytesWaiting();
    }
    int looks = 0;
};

}  // namespace

// The wait blocks on the line, the event loop and the deadline together: on a
// silent line it looks at the line when an event wakes it, not every millisecond,
// and the window's timers keep running throughout.
TEST_F(ExchangeTimingTest, ExchangeWaitSleepsAndKeepsTheWindowLive) {
    serial.close();
    CountingPort port;
    ASSERT_TRUE(port.open(1, "9600,n,8,1"));
    platform::services().serial = &port;
    sim.addFault(action("I40", FaultAction::Silence));
    QTimer ticker;
    int ticks = 0;
    double worstGapMs = 0;
    auto last = std::chrono::steady_clock::now();
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const auto t = std::chrono::steady_clock::now();
        worstGapMs = std::max(worstGapMs, std::chrono::duration<double, std::milli>(t - last).count());
        last = t;
        ++ticks;
    });
    ticker.start(20);
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(TransactTrim("I40\r"), "");
    ticker.stop();
    // The clock counts whole milliseconds.
    EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(kReplyTimeoutMs - 2));
    EXPECT_GE(ticks, kReplyTimeoutMs / 20 / 2);
    EXPECT_LT(worstGapMs, 500.0);           // a wait that held the loop would show 3000 ms
    EXPECT_LT(port.looks, 3 * ticks + 20);  // about one look per tick; polling would make ~3000
    platform::services().serial = &serial;
}

// A pause lasts its time with the window live; on the fake clock it moves only
// the fake time.
TEST_F(ExchangeTimingTest, PauseKeepsTheWindowLive) {
    QTimer ticker;
    int ticks = 0;
    int level = -1;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        ++ticks;
        level = platform::eventLevel();
    });
    ticker.start(5);
    const auto t0 = std::chrono::steady_clock::now();
    PauseMs(100);
    const auto took = std::chrono::steady_clock::now() - t0;
    ticker.stop();
    EXPECT_GE(took, std::chrono::milliseconds(99));  // whole milliseconds
    EXPECT_LT(took, std::chrono::milliseconds(1000));
    EXPECT_GE(ticks, 5);
    EXPECT_EQ(level, platform::eventLevel() + 1);

    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    PauseMs(0);  // runs what is pending, once
    EXPECT_TRUE(ran);

    useFakeClock();
    const auto fake0 = fakeClock.now;
    const auto real0 = std::chrono::steady_clock::now();
    PauseMs(5000);
    EXPECT_EQ(fakeClock.now - fake0, 5000);
    EXPECT_LT(std::chrono::steady_clock::now() - real0, std::chrono::milliseconds(500));
}

// Monitoring with every slot empty sends nothing and rests between its
// passes: it does not spin a core.
TEST_F(ExchangeTimingTest, MonitoringWithEveryslotEmptyDoesNotSpin) {
    setMainView(&view);
    ASSERT_EQ(OpenPortAndConnect(1), PortResult::Connected);
    sim.clearFrames();
    for (int n = 1; n <= 16; ++n) G().CardRecords.get(n)->CardType = "NONE";
    G().CycReadOn = true;
    QTimer::singleShot(400, [] { G().CycReadOn = false; });
    const std::clock_t cpu0 = std::clock();
    RunCycRead();
    const double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpu0) / CLOCKS_PER_SEC;
    EXPECT_LT(cpuMs, 200.0);
    EXPECT_TRUE(sim.frames().empty());
    setMainView(nullptr);
}
