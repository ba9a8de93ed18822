#include "toolkit/AfxMessageBox.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>

#include "toolkit/Windows1252.h"

namespace {

constexpr char kWindowName[] = "AfxMessageBox";

// Assistive technology is to treat the message window as an alert, as it does a desktop message box.
QAccessibleInterface* MessageAccessibility(const QString& className, QObject* object) {
    if (className == QLatin1String("QDialog") && object != nullptr && object->isWidgetType() &&
        object->objectName() == QLatin1String(kWindowName)) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::AlertMessage);
    }
    return nullptr;
}

// The style of the message `type` asks for: a question with "Ja" and "Nein", or the plain message.
MessageStyle StyleOf(unsigned type) {
    MessageStyle style;
    if ((type & 0x000F) == MB_YESNO) {
        style.buttons = MessageStyle::Buttons::YesNo;
        style.icon = MessageStyle::Icon::Question;
        style.defaultNo = (type & 0x0F00) == MB_DEFBUTTON2;
    }
    return style;
}

} // namespace

int AfxMessageBox(std::string_view text, unsigned type, unsigned /*helpId*/) {
    return AfxMessageBox(FromWindows1252(text), StyleOf(type));
}

int AfxMessageBox(const QString& text, unsigned type, unsigned /*helpId*/) {
    return AfxMessageBox(text, StyleOf(type));
}

int AfxMessageBox(std::string_view text, const MessageStyle& style) {
    return AfxMessageBox(FromWindows1252(text), style);
}

int AfxMessageBox(const QString& text, const MessageStyle& style) {
    QAccessible::installFactory(MessageAccessibility); // installed once; later calls change nothing
    MessageWindow window(QLatin1String(kWindowName), text, style, QApplication::activeModalWidget());
    return window.exec();
}
