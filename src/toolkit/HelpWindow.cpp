/*
 * Builds a MessageWindow on the stack with the dialog as its owner; exec() blocks until it is
 * closed, so the window is destroyed when ShowHelp returns.
 */
#include "toolkit/HelpWindow.h"

#include <QDialog>

#include "toolkit/CDialog.h"
#include "toolkit/MessageWindow.h"
#include "toolkit/Windows1252.h"

void ShowHelp(const CDialog& about, std::string_view text) {
    QDialog* owner = about.Widget();
    if (owner == nullptr) {
        return;
    }
    MessageStyle style;
    style.caption = QStringLiteral("Hilfe \u2013 ") + owner->windowTitle();
    style.icon = MessageStyle::Icon::Information;
    MessageWindow window(QStringLiteral("HelpWindow"), FromWindows1252(text), style, owner);
    window.exec();
}
