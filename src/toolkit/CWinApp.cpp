#include "toolkit/CWinApp.h"

#include <QApplication>
#include <QByteArray>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool CWinApp::InitInstance() {
    return true;
}

void CWinApp::Enable3dControlsStatic() {}

QIcon CWinApp::LoadIcon(int id) const {
    if (id == 128) {
        return QIcon(QStringLiteral(":/icons/tarnik.svg"));
    }
    return {};
}

int CWinApp::Run(int argc, char** argv) {
    // The windows are offered to assistive technology (AT-SPI) from the start, also when no screen reader
    // announced itself before the program started; a user's explicit setting is kept.
    if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")) {
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    }
    QApplication application(argc, argv);
    // Messages are captioned with the program file's name, whatever the desktop would call the program.
    if (argc > 0 && argv[0] != nullptr) {
        QApplication::setApplicationName(QFileInfo(QString::fromLocal8Bit(argv[0])).completeBaseName());
    }
    QApplication::setWindowIcon(LoadIcon(128));
    if (!m_strAppID.isEmpty()) {
        QGuiApplication::setDesktopFileName(m_strAppID);
    }

    // All text of the program is German, so Qt's own (context menus, file dialog) is German too.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtTranslator);
    }
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    InitInstance();
    QApplication::removeTranslator(&qtTranslator);
    return 0;
}
