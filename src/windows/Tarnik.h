#pragma once

#include <QString>
#include <QStringList>

#include "toolkit/CWinApp.h"

// The application object: shows the main window modally; the program ends when it closes.
class CTarnikApp : public CWinApp {
public:
    CTarnikApp();

    bool InitInstance() override;

    // The file the command line names for loading ("tarnik FILE", a file manager's "Open with"): the first
    // argument after the program's name, empty when there is none.
    static QString StartFile(const QStringList& arguments);
};
