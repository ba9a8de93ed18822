/*
 * Runs the toolkit tests inside the application object and, after each test, waits until no
 * top-level window is left visible.
 */
#include "tst_toolkit.h"

#include <QApplication>
#include <QtTest>

#include "ModalHelper.h"
#include "TestApp.h"
#include "WindowDriving.h"
#include "toolkit/CWinApp.h"

void TestToolkit::cleanup() {
    QTRY_VERIFY2(visibleTopLevels().isEmpty(), qPrintable(visibleTopLevels().join(u", ")));
}

int main(int argc, char** argv) {
    return RunTestsInApp<TestToolkit>(argc, argv);
}
