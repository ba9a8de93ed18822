#pragma once

#include <deque>
#include <functional>

#include <QMetaObject>
#include <QPointer>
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
