/*
 * Fills slot `slot`'s record with stored settings, then opens the power monitor screen twice by
 * choosing the slot in the card list. Each opening's processor time and longest event-loop stall
 * are reported. Once the screen has settled, its wait timer is stopped so that one live read
 * (procCycDataRead) can be timed alone against the time its bytes need on the wire. The timer is
 * then restarted and the list is set back to index 0.
 */
#include "bench/bench_power_monitor.h"

#include <QComboBox>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>

#include "core/Globals.h"
#include "core/Protocol.h"
#include "screens/power/frmGBH.h"
#include "ui/ChildForms.h"

namespace talvo::bench {

namespace {

// Ten bits a byte at 9600 bit/s gives about 1.042 ms a byte.
constexpr double kMsPerByte = 10.0 * 1000.0 / 9600.0;  // 8N1

double clockMs(clockid_t id) {
    timespec ts{};
    clock_gettime(id, &ts);
    return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}
double wallMs() { return clockMs(CLOCK_MONOTONIC); }
double cpuMs() { return clockMs(CLOCK_THREAD_CPUTIME_ID); }

std::string fmt(const char* f, double a, double b = 0, double c = 0) {
    char buf[160];
    std::snprintf(buf, sizeof buf, f, a, b, c);
    return buf;
}

// Serves events for `ms` in a nested loop, so timers and line replies keep being handled while the
// caller waits.
void serveEventsFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs `work` from the event loop and gives the longest gap between the ticks
// of a timer that asks to run every 5 ms meanwhile.
double longestStall(const std::function<void()>& work) {
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(5);
    // `last` starts now, so the first gap counts from before `work` begins.
    double last = wallMs(), worst = 0;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const double t = wallMs();
        worst = std::max(worst, t - last);
        last = t;
    });
    bool done = false;
    probe.start();
    QTimer::singleShot(0, [&] {
        work();
        done = true;
    });
    while (!done) serveEventsFor(5);
    // Also counts the gap since the last tick, so work that never lets the probe tick still
    // reports its whole length.
    worst = std::max(worst, wallMs() - last);
    probe.stop();
    return worst;
}

// A record as a settings file or an earlier upload leaves it: 16 bindings and
// every card-wide setting.
void fillRecord(int slot) {
    CardRecord* rec = G().CardRecords.get(slot);
    if (!rec) return;
    const char* bindings[] = {"40001;2;1;0", "40003;2;1;0", "40005;2;1;1", "40011;2;1;0",
                              "40013;2;1;0", "40129;2;1;2", "41537;1;1;0", "41538;1;1;3",
                              "41539;1;1;0", "41540;1;1;0"};
    // Parameters 1 to 10 get the listed bindings and 11 to 16 get "0;0;0;0".
    for (int i = 0; i < 16; ++i) rec->Param.setValue(i + 1, i < 10 ? bindings[i] : "0;0;0;0");
    const char* settings[] = {"4", "6600", "110", "100", "0", "-1", "-1", "10", "0.5",
                              "-1", "-1", "0", "-1", "0", "1", "0", "15", "30"};
    // Parameters 17 to 34 take the 18 settings in order: p = 17 gives settings[0].
    for (int p = 17; p <= 34; ++p) rec->Param.setValue(p, settings[p - 17]);
}

}  // namespace

void benchPowerMonitor(const PowerMonitorBench& b) {
    fillRecord(b.slot);

    // The first opening builds the screen and its lists; the second finds them built.
    for (const char* which : {"first", "again"}) {
        b.cardList->setCurrentIndex(0);
        // Leaves time for the screen to close before it is opened again.
        serveEventsFor(300);
        double cpu = 0;
        const double stall = longestStall([&] {
            const double c0 = cpuMs();
            b.cardList->setCurrentIndex(b.slot);  // the opener runs whole, its first live read too
            cpu = cpuMs() - c0;
        });
        b.report(std::string("Power monitor opened (") + which + "), processor", fmt("%.1f ms", cpu), "< 100 ms",
                 cpu < 100.0);
        b.report(std::string("Power monitor opened (") + which + "), longest stall", fmt("%.1f ms", stall),
                 "<= 50 ms", stall <= 50.0);
    }

    // Null when the current screen is no frmGBH, for example when the opening failed.
    auto* screen = dynamic_cast<screens::frmGBH*>(ui::childForms().screen(G().CurFormType));
    if (!screen) {
        b.report("Power monitor live read, paced", "the screen did not open", "<= 110 % of wire time", false);
        return;
    }
    // The cycle held, one live read on its own.
    while (screen->busy() || ExchangeWaiting()) serveEventsFor(5);
    screen->waitForTimer().stop();
    const std::size_t bytes0 = b.lineBytes();
    const double t0 = wallMs(), c0 = cpuMs();
    screen->procCycDataRead();
    const double ms = wallMs() - t0, cpu = cpuMs() - c0;
    // For example, 960 bytes crossing the line give 1000 ms of wire time.
    const double wire = static_cast<double>(b.lineBytes() - bytes0) * kMsPerByte;
    // The figure counts only when the link held and bytes crossed; otherwise the percentage shows
    // 0.
    const bool read = G().Connected && wire > 0;
    std::fprintf(stderr, "power monitor live read: processor %.1f ms\n", cpu);
    b.report("Power monitor live read, 16 rows, paced",
             fmt("%.0f ms = %.1f %% of wire %.0f ms", ms, read ? 100.0 * ms / wire : 0, wire),
             "<= 110 % of wire time", read && ms <= 1.10 * wire);
    screen->waitForTimer().start(10);
    b.cardList->setCurrentIndex(0);
    serveEventsFor(800);
}

}  // namespace talvo::bench
