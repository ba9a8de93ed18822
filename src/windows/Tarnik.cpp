#include "windows/Tarnik.h"

#include "windows/TarnikDlg.h"

namespace {
constexpr int kIcon = 128;
}

// The name of the installed desktop entry (res/desktop).
CTarnikApp::CTarnikApp() {
    SetAppID(QStringLiteral("de.tarnik.LinguistikTool"));
}

bool CTarnikApp::InitInstance() {
    Enable3dControlsStatic();
    CTarnikDlg dlg;
    dlg.m_hIcon = LoadIcon(kIcon);
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
    return false;
}
