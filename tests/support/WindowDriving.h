#pragma once

#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <QtTest>

#include "ModalHelper.h"

// Driving the toolkit's windows from a test as a user does: keys to the focused control, text typed or committed by
// an input method, controls found by template id, and what a window shows read back.

// The objectName of a CDialog window built from template `templateId`.
QString dialogName(int templateId);
// The objectNames of the message window and of the file dialog.
inline const QString kMessageWindow = QStringLiteral("AfxMessageBox");
inline const QString kFileDialogWindow = QStringLiteral("CFileDialog");

// The control `id` (objectName = decimal id) of `dialog`, as T. Records a test failure naming the dialog, the id and
// what was found, and returns nullptr, when the control is missing, of another type, or disabled; so check the result
// with QVERIFY before using it.
template <typename T>
T* findControl(QWidget* dialog, int id) {
    if (dialog == nullptr) {
        QTest::qFail("findControl: no dialog", __FILE__, __LINE__);
        return nullptr;
    }
    QWidget* widget = dialog->findChild<QWidget*>(QString::number(id));
    T* control = qobject_cast<T*>(widget);
    QString problem;
    if (widget == nullptr) {
        problem = QStringLiteral("no control %1 in %2").arg(id).arg(dialog->objectName());
    } else if (control == nullptr) {
        problem = QStringLiteral("control %1 in %2 is a %3, not a %4")
                      .arg(id)
                      .arg(dialog->objectName(), QLatin1String(widget->metaObject()->className()),
                           QLatin1String(T::staticMetaObject.className()));
    } else if (!control->isEnabled()) {
        problem = QStringLiteral("control %1 in %2 is disabled").arg(id).arg(dialog->objectName());
    }
    if (!problem.isEmpty()) {
        QTest::qFail(qPrintable(problem), __FILE__, __LINE__);
        return nullptr;
    }
    return control;
}

// Sends a key press and release to the widget that has the focus in `window` (the window itself when none has),
// as the user's keyboard would.
void keyToFocus(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Presses `keys` ("Tab", "Alt+S", ...) at the focused control; "close" closes the window as its close box would.
void pressKeys(QWidget* window, const QStringList& keys);

// Types `text` into the focused control: ASCII characters as key presses, every other character as an input method
// commits it (Qt Test's key presses carry only ASCII).
void typeText(QWidget* window, const QString& text);

// Makes `window` the active window again after a window it owned closed, as the desktop's window manager does (the
// offscreen platform has none), so that its mnemonics and shortcuts reach it.
void waitActive(QWidget* window);

// An action for ModalHelper: activates the window and presses `key` at its focused control.
ModalHelper::Action press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// An action for ModalHelper in Qt's file dialog: names `path` in its name field and confirms it with Enter.
ModalHelper::Action chooseFile(const QString& path);

// The objectName of the control that has the focus in `window`, empty when none has.
QString focusName(const QWidget* window);

// The name assistive technology reads for `widget`; "<no accessible>" when it has no accessible interface.
QString accessibleName(QWidget* widget);

// Compares the window's title and accessible name with `title` and each control's accessible name with its entry
// "id=name" of `names`.
void checkAccessibleNames(QWidget* window, const QString& title, const QStringList& names);

// The objects of `window` that assistive technology lists without a name, as "role R at X,Y"; empty when every one
// has a name. Scroll bars, objects that only hold others (frames, panes) and the items of
// tables, trees and lists are left out.
QStringList unnamedAccessibles(QWidget* window);

// Hides every modal window, which ends its modal loop, so that a test that went wrong does not hang.
void hideModalWindows();

// The objectNames (or titles) of all visible top-level windows; end every GUI test with
// QTRY_VERIFY2(visibleTopLevels().isEmpty(), ...).
QStringList visibleTopLevels();

// The text of an AfxMessageBox window ("messageText" label), empty when `window` is none.
QString messageText(QWidget* window);

// The OK button of an AfxMessageBox window when the window and the button lie wholly within the available screen;
// otherwise nullptr, with a test failure recorded that says which does not.
QPushButton* okButtonOnScreen(QWidget* message);
