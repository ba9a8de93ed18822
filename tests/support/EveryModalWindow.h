#pragma once

#include <functional>

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

// Runs an action on each window named `name` that comes up as the active modal window, once per window, for as long
// as it lives: a user who answers every window of a kind the same way (holding Enter down, say). ModalHelper is for
// windows that come up in a known order, each with its own action.
class EveryModalWindow {
public:
    using Action = std::function<void(QWidget* window)>;

    // Polls every `intervalMs` (0: whenever the event loop is idle). The action runs from the timer, so it may wait
    // (QTRY_*) before the next window is looked for.
    EveryModalWindow(QString name, Action action, int intervalMs = 0);
    EveryModalWindow(const EveryModalWindow&) = delete;
    EveryModalWindow& operator=(const EveryModalWindow&) = delete;

    // How many windows the action ran on.
    int Count() const { return m_count; }

private:
    QString m_name;
    Action m_action;
    QTimer m_timer;
    QPointer<QWidget> m_last;
    int m_count = 0;
};
