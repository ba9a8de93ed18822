#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QTimer>

// Keeps a test from hanging on a window nobody answers: after `timeoutMs` it records a failure naming the open
// windows and keeps hiding modal windows, so the blocked DoModal returns.
class HangGuard {
public:
    explicit HangGuard(int timeoutMs = 30000);
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;

private:
    QTimer m_timer;
    bool m_fired = false;
};

// The same for every test function of a whole test run, armed once before QTest::qExec: a test function (with
// its data row) that runs longer than `timeoutMs` fails naming the open windows, and the modal windows are hidden
// until the next one starts. It sees the test in front by polling, so it needs the event loop that a modal window
// runs.
class TestFunctionGuard {
public:
    explicit TestFunctionGuard(int timeoutMs = 60000);
    TestFunctionGuard(const TestFunctionGuard&) = delete;
    TestFunctionGuard& operator=(const TestFunctionGuard&) = delete;

private:
    QTimer m_poll;
    QElapsedTimer m_running; // since the test in front started
    QString m_test;          // the test function and data row in front
    bool m_fired = false;
};
