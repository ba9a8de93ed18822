/*
 * Two watchdogs on repeating timers, which fire inside the event loop a modal window runs, record
 * one failure and then keep hiding modal windows. HangGuard times its own lifetime;
 * TestFunctionGuard polls and restarts its clock whenever the running test changes.
 */
#include "HangGuard.h"

#include <QtTest>

#include "WindowDriving.h"

HangGuard::HangGuard(int timeoutMs) {
    m_timer.setInterval(timeoutMs);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        if (!m_fired) {
            m_fired = true;
            // Later ticks come every 100 ms, because the code that resumes after one window closes
            // may open another.
            m_timer.setInterval(100);
            QTest::qFail(qPrintable(QStringLiteral("unanswered window: ") + visibleTopLevels().join(u", ")), __FILE__,
                         __LINE__);
        }
        hideModalWindows();
    });
    m_timer.start();
}

TestFunctionGuard::TestFunctionGuard(int timeoutMs) {
    m_running.start();
    m_poll.setInterval(100);
    QObject::connect(&m_poll, &QTimer::timeout, [this, timeoutMs] {
        const QString test = QString::fromUtf8(QTest::currentTestFunction() ? QTest::currentTestFunction() : "") +
                             u'/' + QString::fromUtf8(QTest::currentDataTag() ? QTest::currentDataTag() : "");
        // A new data row counts as a new test, with the full time and its own failure.
        if (test != m_test) {
            m_test = test;
            m_fired = false;
            m_running.restart();
            return;
        }
        if (m_running.elapsed() < timeoutMs || QTest::currentTestFunction() == nullptr) {
            return;
        }
        if (!m_fired) {
            m_fired = true;
            QTest::qFail(qPrintable(QStringLiteral("unanswered window: ") + visibleTopLevels().join(u", ")), __FILE__,
                         __LINE__);
        }
        hideModalWindows();
    });
    m_poll.start();
}
