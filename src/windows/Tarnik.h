#pragma once

#include "toolkit/CWinApp.h"

// The application object: shows the main window modally; the program ends when it closes.
class CTarnikApp : public CWinApp {
public:
    CTarnikApp();

    bool InitInstance() override;
};
