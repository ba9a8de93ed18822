#pragma once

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
