#pragma once

#include <QString>
#include <QStringList>

#include "toolkit/CWinApp.h"

// The application object: shows the main window modally; the program ends when it closes.
class CTarnikApp : public CWinApp {
public:
    CTarnikApp();

    bool InitInstance() override;

    // The files the command line names for loading ("tarnik FILE...", a file manager's "Open with"): the
    // arguments after the program's name, in their order; several load as a corpus.
    static QStringList StartFiles(const QStringList& arguments);
};
