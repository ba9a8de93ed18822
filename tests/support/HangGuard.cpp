/*
 * A timer that first fires after the timeout, records one failure and from then on hides modal
 * windows at each tick.
 */
#include "HangGuard.h"

#include <QtTest>

#include "WindowDriving.h"

HangGuard::HangGuard(int timeoutMs) {
    m_timer.setInterval(timeoutMs);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        if (!m_fired) {
            m_fired = true;
            // Ticks quickly from here on, so a further window that comes up once the first is
            // hidden does not wait another full timeout.
            m_timer.setInterval(100);
            QTest::qFail(qPrintable(QStringLiteral("unanswered window: ") + visibleTopLevels().join(u", ")), __FILE__,
                         __LINE__);
        }
        hideModalWindows();
    });
    m_timer.start();
}
