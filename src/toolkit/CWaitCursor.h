#pragma once

#include <QApplication>
#include <QCursor>

// Shows the busy cursor over the program's windows for the object's lifetime, for work that keeps the
// window from answering for a noticeable time (loading a large file).
class CWaitCursor {
public:
    CWaitCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~CWaitCursor() { QApplication::restoreOverrideCursor(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};
