#pragma once

#include <QIcon>
#include <QString>

class CDialog;

// The application object: Run sets up Qt and calls InitInstance, the entry into the program's own code. Derive,
// override InitInstance, and from main: `CTarnikApp app; return app.Run(argc, argv);`.
class CWinApp {
public:
    CWinApp() = default;
    virtual ~CWinApp() = default;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // The program's own start-up; it shows the main window modally. Returning false ends the program; since every
    // window is modal and has closed by the time it returns, true ends it as well. The base returns true.
    virtual bool InitInstance();

    // Kept for the classic start-up sequence: Qt's styles already draw controls three-dimensionally. Does nothing.
    void Enable3dControlsStatic();

    // The icon resource `id`: 128 is the program's icon; any other id gives a null icon.
    QIcon LoadIcon(int id) const;

    // Names the desktop entry the program is installed under (its .desktop file's name without extension), so that
    // the desktop groups the program's windows under its launcher. Call before Run.
    void SetAppID(const QString& appId) { m_strAppID = appId; }

    // Creates the QApplication, names the application after the program file (argv[0] without directory and
    // extension; it captions every message), loads Qt's German translations whatever the desktop's language, makes
    // German the default locale, and calls InitInstance. Returns 0.
    int Run(int argc, char** argv);

    // The main window, set by InitInstance; not owned.
    CDialog* m_pMainWnd = nullptr;

private:
    QString m_strAppID;
};
