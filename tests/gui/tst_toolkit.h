#pragma once

#include <QObject>

// Tests of the dialog toolkit on real windows. One class, its cases spread over the tst_toolkit_*.cpp files by
// subject; main runs it inside CWinApp::Run, so every case sees the program's start-up (German translations and
// locale, application name from the program file).
class TestToolkit : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    // tst_toolkit_text.cpp: text conversion and file reading
    void windows1252RoundTripsEveryByte();
    void windows1252Characters_data();
    void windows1252Characters();
    void windows1252Unmappable_data();
    void windows1252Unmappable();
    void fileReadsChunksToTheEnd();
    void fileOpenFails_data();
    void fileOpenFails();
    void fileReportsFailingDevice();

    // tst_toolkit_dialogs.cpp: templates, layout, keyboard, data exchange
    void templatesLayOutWithoutClipping_data();
    void templatesLayOutWithoutClipping();
    void layoutScalesWithFont();
    void tabOrderAndNames_data();
    void tabOrderAndNames();
    void keyboardCommands_data();
    void keyboardCommands();
    void radioButtonsByMnemonicOnly();
    void multiLineEditKeepsEnter();
    void helpKeyReachesOnHelp();
    void endDialogDuringInit();
    void nestedDialogIsOwnedAndCentred();
    void ddxText_data();
    void ddxText();
    void ddxInt_data();
    void ddxInt();
    void ddxTextWithQString();
    void droppedFilesReachTheDialog();
    void ddxRadio_data();
    void ddxRadio();

    // tst_toolkit_layout.cpp: the layout and the control factory without a dialog, the data exchange's seam
    void layoutSizesAreDialogUnitsOfTheFont_data();
    void layoutSizesAreDialogUnitsOfTheFont();
    void layoutWidensUniformlyToFitText();
    void layoutCentresLabelsOnTheirFields_data();
    void layoutCentresLabelsOnTheirFields();
    void layoutLeavesLabelAboveItsFieldInPlace();
    void dataExchangeNeedsOnlyControlLookup();

    // tst_toolkit_controls.cpp: message box, list control, file dialog, application object
    void messageBoxIsAnAlert();
    void messageBoxCloses_data();
    void messageBoxCloses();
    void hugeMessageKeepsButtonOnScreen_data();
    void hugeMessageKeepsButtonOnScreen();
    void longMessageCopiesTheGivenText();
    void listShowsRowSource();
    void listIgnoresHeaderClicksAndSelectsRows();
    void fileDialog_data();
    void fileDialog();
    void applicationSetup();
};
