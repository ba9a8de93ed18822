// The program's start-up as a user's desktop runs it: without QT_ACCESSIBILITY or any other variable the GUI tests
// set for themselves, so that what the start-up promises is seen as it is.

#include <QtTest>

#include "TestApp.h"
#include "windows/Tarnik.h"

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void accessibilityOnFromTheStart();
};

void TestStartup::accessibilityOnFromTheStart() {
    QVERIFY2(!qEnvironmentVariableIsSet("QT_ACCESSIBILITY"), "run without QT_ACCESSIBILITY, as a desktop starts it");
    // The windows are offered to assistive technology even when no screen reader announced itself; a value the
    // user set is kept. CTest registers this test once without the variable and once with it set to 0.
    const QByteArray expected = qgetenv("TARNIK_EXPECTED_ALWAYS_ON");
    QVERIFY(!expected.isEmpty());
    QCOMPARE(qgetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), expected);
}

int main(int argc, char** argv) {
    return RunTestsInApp<TestStartup, CTarnikApp>(argc, argv);
}

#include "tst_startup.moc"
