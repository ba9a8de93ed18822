#pragma once

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>

#include "HangGuard.h"
#include "toolkit/CWinApp.h"

// Forgets what the program keeps between sessions in the test folder: its settings and its data folder (the own
// lexicon), so that a test starts as the program does at its very first start.
inline void ForgetProgramState() {
    QSettings(QStringLiteral("tarnik"), QCoreApplication::applicationName()).clear();
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
}

// Runs the Qt Test object `Tests` as the InitInstance of application object `App`, inside the toolkit's own
// start-up (application name, German translations and locale, and what `App` sets up), and returns its result for
// main(), every test function under a TestFunctionGuard. Settings are read and written in Qt's test folder, apart
// from the user's.
template <typename Tests, typename App = CWinApp>
int RunTestsInApp(int argc, char** argv) {
    class TestApp final : public App {
    public:
        TestApp(int count, char** arguments) : m_argc(count), m_argv(arguments) {}

        bool InitInstance() override {
            const TestFunctionGuard guard; // no test function waits for ever on a window nobody answers
            Tests tests;
            m_result = QTest::qExec(&tests, m_argc, m_argv);
            return false;
        }

        int m_argc;
        char** m_argv;
        int m_result = 1;
    };
    // Settings go to a folder of their own for tests (~/.qttest), never to the user's.
    QStandardPaths::setTestModeEnabled(true);
    TestApp app(argc, argv);
    app.Run(argc, argv);
    return app.m_result;
}
