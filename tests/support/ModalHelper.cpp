/*
 * Works through a queue of expected windows. Each poll compares the active modal window with the
 * front entry only; on a match the entry leaves the queue and its action is posted to the event
 * loop. The waiting time starts anew with each match and each Expect, so the timeout applies to
 * one window and not to the whole chain. A timeout or a failed check hides the modal windows to
 * release the blocked call.
 */
#include "ModalHelper.h"

#include <QApplication>
#include <QDialog>

#include "WindowDriving.h"

namespace {

// Also the step by which Poll counts the waiting time: a timeout of 10000 runs out at the 1000th
// poll without a match. Time in which the timer cannot fire is not counted.
constexpr int kPollMs = 10;

bool Matches(const QWidget* window, const QString& name) {
    return window->objectName() == name || window->windowTitle() == name;
}

} // namespace

ModalHelper::ModalHelper(int timeoutMs) : m_timeoutMs(timeoutMs) {
    m_timer.setInterval(kPollMs);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
}

ModalHelper::~ModalHelper() {
    m_timer.stop();
}

ModalHelper& ModalHelper::Expect(const QString& objectNameOrTitle, Action action) {
    m_pending.push_back({objectNameOrTitle, std::move(action)});
    m_waitedMs = 0;
    m_timer.start();
    return *this;
}

QString ModalHelper::Pending() const {
    QStringList names;
    for (const Expectation& expectation : m_pending) {
        names.append(expectation.name);
    }
    QWidget* active = QApplication::activeModalWidget();
    return QStringLiteral("ran on [%1]; still waiting for [%2]%3; active modal window: %4")
        .arg(m_ran.join(u", "), names.join(u", "), m_timedOut ? QStringLiteral(" (timed out)") : QString(),
             active != nullptr ? active->objectName() : QStringLiteral("none"));
}

void ModalHelper::Poll() {
    if (m_pending.empty()) {
        m_timer.stop();
        return;
    }
    QWidget* active = QApplication::activeModalWidget();
    if (active != nullptr && active->isVisible() && Matches(active, m_pending.front().name)) {
        // Taken off the queue before the action runs, so that while the action blocks in a nested
        // window, the next entry is already at the front for the polls there.
        Expectation expectation = std::move(m_pending.front());
        m_pending.pop_front();
        m_ran.append(expectation.name);
        m_waitedMs = 0;
        // Run the action from the event loop, not from this timer: a window the action opens then has its own loop
        // in which the timer (not re-entrant while it is being delivered) can poll again.
        const QPointer<QWidget> window(active);
        // The timer serves as context object: if the helper is destroyed first, Qt drops the
        // posted call.
        QMetaObject::invokeMethod(
            &m_timer,
            [window, action = std::move(expectation.action), name = expectation.name] {
                // The window may be destroyed between the poll and this call; the QPointer then is
                // null and the action is not run on a dangling pointer.
                if (window.isNull()) {
                    QTest::qFail(qPrintable(QStringLiteral("ModalHelper: %1 closed before its action ran").arg(name)),
                                 __FILE__, __LINE__);
                    return;
                }
                action(window.data());
                if (QTest::currentTestFailed()) {
                    hideModalWindows(); // a failed check left the window open; let the test go on
                }
            },
            Qt::QueuedConnection);
        return;
    }
    m_waitedMs += kPollMs;
    if (m_waitedMs < m_timeoutMs) {
        return;
    }
    // The entry stays in the queue, so Pending() can name the window that did not come.
    m_timedOut = true;
    m_timer.stop();
    QTest::qFail(qPrintable(QStringLiteral("ModalHelper timed out: ") + Pending()), __FILE__, __LINE__);
    hideModalWindows();
}
