#pragma once

#include <QList>
#include <QString>

#include "EveryModalWindow.h"
#include "ProgramWindows.h"

// Answers the "Neues Wort" windows of a run, in order, each once: checks what it shows, then runs its answer. Unlike a
// chain of ModalHelper expectations, an answer may wait (for a mnemonic's click) without the next request being
// taken for the same window. A window beyond the list fails the test and is left with Escape.
class RequestAnswers {
public:
    explicit RequestAnswers(QList<Request> requests);

    bool Finished() const { return m_answered == m_requests.size(); }
    // "answered N of M requests", for QVERIFY2.
    QString Account() const;

private:
    void Answer(QWidget* window);

    QList<Request> m_requests;
    qsizetype m_answered = 0;
    EveryModalWindow m_poller;
};
