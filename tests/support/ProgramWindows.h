#pragma once

#include <QString>
#include <QStringList>

#include "ModalHelper.h"
#include "windows/DialogNeuIds.h"
#include "windows/StatistikIds.h"
#include "windows/TarnikDlgIds.h"

class QTableView;

// Driving the program's three windows: the main window, "Neues Wort" and "Statistik", by the ids of their
// templates, and reading back what they show as a user or a screen reader sees it.

// The objectNames of the three windows.
extern const QString kMainWindow;
extern const QString kStatistics;
extern const QString kNewWord;
// The first line of the summary of the words asked about.
extern const QString kSummaryHeading;

// Clicks into the main window's text field and types `text` there.
void typeIntoTextField(QWidget* window, const QString& text);

// An action for the main window: activates it, types `text` into the text field and presses `key`.
ModalHelper::Action typeAndPress(const QString& text, Qt::Key key, Qt::KeyboardModifiers modifiers);

// An action for the main window: pastes `text` into the text field, as a user does with a text too long to type,
// and starts the statistics.
ModalHelper::Action pasteAndAnalyse(const QString& text);

// An action for a message: appends its text to `texts` and closes it with Enter. `texts` must outlive the helper.
ModalHelper::Action readMessage(QStringList& texts);

// The id of the checked class button of a "Neues Wort" window; -1 when none or more than one is checked.
int checkedClass(QWidget* window);

// One "Neues Wort" window: what it must show, and how the user answers it.
struct Request {
    QString word;
    QString stem;
    int classButton;
    ModalHelper::Action answer;
};

// Answers of a "Neues Wort" window. confirm: Enter. answerStem: Tab from OK to the stem field, the stem replaced
// by `stem`, Enter there. answerClass: Alt and the class's underlined letter, then Enter. editThenEscape: stem and
// class edited, then Escape, which keeps the proposal.
ModalHelper::Action confirm();
ModalHelper::Action answerStem(const QString& stem);
ModalHelper::Action answerClass(Qt::Key letter, int classButton);
ModalHelper::Action editThenEscape(const QString& stem, Qt::Key letter, int classButton);

// Checks that a "Neues Wort" window shows `request` with the focus on OK.
void checkRequest(QWidget* window, const Request& request);

// Every row of the list as "Wort|Wortart|Häufigkeit", read as the view displays it: the first `columns` cells (the
// word list's own three by default; more columns than the list has are left out).
QStringList shownRows(const QTableView* view, int columns = 3);
// The same rows as assistive technology reads them through the table interface.
QStringList accessibleRows(QTableView* view, int columns = 3);
// The column headings as assistive technology announces them for the cells of the first row.
QStringList accessibleHeadings(QTableView* view);

// The texts of the statistics window's three figures: "Textlänge:", "Wortschatz:", "Relation:".
QStringList figures(QWidget* window);

// Clicks into each figure and types; none may change. Leaves the focus in the last figure.
void figuresResistTyping(QWidget* window);

// An action for the statistics window: checks its rows (display and accessibility) and figures, then closes it
// with Enter.
ModalHelper::Action checkStatisticsAndClose(const QStringList& rows, const QStringList& expectedFigures);
