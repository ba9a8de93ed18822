/*
 * Polls with a timer for the active modal window and runs the action when a visible one with the
 * right objectName differs from the last one handled.
 */
#include "EveryModalWindow.h"

#include <utility>

#include <QApplication>

EveryModalWindow::EveryModalWindow(QString name, Action action, int intervalMs)
    : m_name(std::move(name)), m_action(std::move(action)) {
    m_timer.setInterval(intervalMs);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        QWidget* active = QApplication::activeModalWidget();
        if (active != nullptr && active->isVisible() && active->objectName() == m_name && active != m_last) {
            // Remembered through a QPointer, which becomes null when the window is destroyed, so a
            // later window at the same address still counts as new.
            m_last = active;
            ++m_count;
            m_action(active);
        }
    });
    m_timer.start();
}
