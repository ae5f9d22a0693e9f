#pragma once
// Waiting in a test for a condition, serving the window's events meanwhile.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

namespace talvo::test {

// Serves events until `cond` holds or `ms` pass; true when it held. Between
// looks it sleeps until the next event comes, and no longer than a couple of
// milliseconds (for what another thread, the simulator's, changes), so the
// condition is seen as soon as it holds. (QTest::qWaitFor sleeps 10 ms at a
// time without serving events, which adds up to seconds over a test that
// waits often.) A condition that holds at once runs no events.
template <typename Cond>
bool WaitFor(Cond cond, int ms = 5000) {
    if (cond()) return true;
    QDeadlineTimer deadline(ms, Qt::PreciseTimer);
    QTimer look;
    look.setTimerType(Qt::PreciseTimer);
    look.start(2);
    do {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (cond()) return true;
    } while (!deadline.hasExpired());
    return cond();
}

}  // namespace talvo::test
