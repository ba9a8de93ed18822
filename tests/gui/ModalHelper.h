#pragma once

#include <deque>
#include <functional>

#include <QMetaObject>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QtTest>

// Drives modal windows from a test. Arm it before the call that blocks (DoModal, exec, a handler that opens a
// window); a timer then polls until QApplication::activeModalWidget() is the expected window, runs the action on it
// and records that it ran. Chain one Expect per window in the order they come up, nested ones included:
//
//     ModalHelper modal;
//     modal.Expect("dialog_130", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); })
//          .Expect("AfxMessageBox", [&](QWidget* w) { text = messageText(w); closeMessage(w); });
//     dialog.DoModal();
//     QVERIFY2(modal.Finished(), qPrintable(modal.Pending()));
//
// A window is matched by objectName (CDialog windows are "dialog_<template id>", the message "AfxMessageBox", the
// file dialog "CFileDialog") or by window title. When an expected window has not come up within the timeout, the
// helper records a test failure and hides every modal window, so the blocked call returns instead of hanging.
class ModalHelper {
public:
    using Action = std::function<void(QWidget* window)>;

    explicit ModalHelper(int timeoutMs = 10000);
    ~ModalHelper();
    ModalHelper(const ModalHelper&) = delete;
    ModalHelper& operator=(const ModalHelper&) = delete;

    // Queues `action` for the next window named `objectNameOrTitle`; returns *this for chaining.
    ModalHelper& Expect(const QString& objectNameOrTitle, Action action);

    // True when every queued action has run.
    bool Finished() const { return m_pending.empty() && !m_timedOut; }
    // Names of the windows ran on, in order.
    QStringList Ran() const { return m_ran; }
    // A readable account of what is still waiting, for QVERIFY2.
    QString Pending() const;

private:
    struct Expectation {
        QString name;
        Action action;
    };
    void Poll();

    std::deque<Expectation> m_pending;
    QStringList m_ran;
    QTimer m_timer;
    int m_timeoutMs;
    int m_waitedMs = 0;
    bool m_timedOut = false;
};

// The control `id` (objectName = decimal id) of `dialog`, as T. Records a test failure naming the dialog, the id and
// what was found, and returns nullptr, when the control is missing, of another type, or disabled; so check the result
// with QVERIFY before using it.
template <typename T>
T* findControl(QWidget* dialog, int id) {
    if (dialog == nullptr) {
        QTest::qFail("findControl: no dialog", __FILE__, __LINE__);
        return nullptr;
    }
    QWidget* widget = dialog->findChild<QWidget*>(QString::number(id));
    T* control = qobject_cast<T*>(widget);
    QString problem;
    if (widget == nullptr) {
        problem = QStringLiteral("no control %1 in %2").arg(id).arg(dialog->objectName());
    } else if (control == nullptr) {
        problem = QStringLiteral("control %1 in %2 is a %3, not a %4")
                      .arg(id)
                      .arg(dialog->objectName(), QLatin1String(widget->metaObject()->className()),
                           QLatin1String(T::staticMetaObject.className()));
    } else if (!control->isEnabled()) {
        problem = QStringLiteral("control %1 in %2 is disabled").arg(id).arg(dialog->objectName());
    }
    if (!problem.isEmpty()) {
        QTest::qFail(qPrintable(problem), __FILE__, __LINE__);
        return nullptr;
    }
    return control;
}

// Sends a key press and release to the widget that has the focus in `window` (the window itself when none has),
// as the user's keyboard would.
void keyToFocus(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// The objectNames (or titles) of all visible top-level windows; end every GUI test with
// QTRY_VERIFY2(visibleTopLevels().isEmpty(), ...).
QStringList visibleTopLevels();

// The text of an AfxMessageBox window ("messageText" label), empty when `window` is none.
QString messageText(QWidget* window);

// The OK button of an AfxMessageBox window when the window and the button lie wholly within the available screen;
// otherwise nullptr, with a test failure recorded that says which does not.
QPushButton* okButtonOnScreen(QWidget* message);
