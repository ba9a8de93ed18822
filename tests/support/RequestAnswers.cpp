/*
 * Hands each window the poller reports to the next request in the list, or sends it Escape once
 * the list is used up or the test has failed.
 */
#include "RequestAnswers.h"

#include <utility>

#include <QtTest>

#include "WindowDriving.h"

RequestAnswers::RequestAnswers(QList<Request> requests)
    : m_requests(std::move(requests)), m_poller(
                                           kNewWord, [this](QWidget* window) { Answer(window); }, 5) {}

QString RequestAnswers::Account() const {
    return QStringLiteral("answered %1 of %2 requests").arg(m_answered).arg(m_requests.size());
}

void RequestAnswers::Answer(QWidget* window) {
    if (m_answered == m_requests.size()) {
        QTest::qFail(qPrintable(QStringLiteral("unexpected request: ") + Account()), __FILE__, __LINE__);
        keyToFocus(window, Qt::Key_Escape);
        return;
    }
    const Request& request = m_requests[m_answered++];
    checkRequest(window, request);
    // Also true for a failure recorded earlier in the same test function, not just by this check.
    if (QTest::currentTestFailed()) {
        keyToFocus(window, Qt::Key_Escape);
        return;
    }
    request.answer(window);
}
