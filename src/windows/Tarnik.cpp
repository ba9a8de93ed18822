/*
 * Starts the program by showing the main window modally, so InitInstance returns only after that
 * window has closed.
 */
#include "windows/Tarnik.h"

#include <QCoreApplication>

#include "windows/TarnikDlg.h"

namespace {
constexpr int kIcon = 128;
}

// The name of the installed desktop entry (res/desktop).
CTarnikApp::CTarnikApp() {
    SetAppID(QStringLiteral("de.tarnik.LinguistikTool"));
}

QStringList CTarnikApp::StartFiles(const QStringList& arguments) {
    return arguments.mid(1);
}

bool CTarnikApp::InitInstance() {
    Enable3dControlsStatic();
    CTarnikDlg dlg;
    dlg.m_hIcon = LoadIcon(kIcon);
    dlg.m_startFiles = StartFiles(QCoreApplication::arguments());
    m_pMainWnd = &dlg;
    dlg.DoModal();
    // The window is a local of this function, so the pointer to it must not outlive the call.
    m_pMainWnd = nullptr;
    return false;
}
