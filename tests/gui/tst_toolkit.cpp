#include "tst_toolkit.h"

#include <QApplication>
#include <QtTest>

#include "ModalHelper.h"
#include "toolkit/CWinApp.h"

namespace {

// Runs the tests as the program's InitInstance, inside the toolkit's own start-up.
class TestApp : public CWinApp {
public:
    TestApp(int argc, char** argv) : m_argc(argc), m_argv(argv) {}

    bool InitInstance() override {
        TestToolkit tests;
        m_result = QTest::qExec(&tests, m_argc, m_argv);
        return false;
    }

    int Result() const { return m_result; }

private:
    int m_argc;
    char** m_argv;
    int m_result = 1;
};

} // namespace

void TestToolkit::cleanup() {
    QTRY_VERIFY2(visibleTopLevels().isEmpty(), qPrintable(visibleTopLevels().join(u", ")));
}

int main(int argc, char** argv) {
    TestApp app(argc, argv);
    app.Run(argc, argv);
    return app.Result();
}
