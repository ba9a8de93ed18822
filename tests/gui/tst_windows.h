#pragma once

#include <QObject>

// Tests of the program's windows as a user drives them: the main window, the "Neues Wort" requests, the summary,
// the statistics window and the messages, by control ids and keys. main runs them inside CWinApp::Run, so every case
// sees the program's start-up.
class TestWindows : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void oneAnalysisFromTextToTable();
    void classLetterThenEnterAtOnce();
    void emptyTextIsRefused();
    void textWithoutWordsGivesEmptyResult();
    void enterInTextFieldMakesNewLine();
    void mainWindowEnds_data();
    void mainWindowEnds();
    void charactersOutsideWindows1252();
    void wordLongerThanQtsDefaultLimitKeptWhole();
    void desktopGroupsWindowsUnderTheLauncher();
    void columnsGrowWithTheFont_data();
    void columnsGrowWithTheFont();
    void secondAnalysisAsksAgain();
    void longSummaryKeepsButtonOnScreen();
    void helpOnF1InEveryWindow();
};
