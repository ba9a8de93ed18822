/*
 * Sends keys and text to toolkit windows, inspects their controls and clears up windows left open.
 * Keyboard input goes to the window's focusWidget(), so the focus must be set before typing, while
 * mnemonics also need the window to be active. The functions that return an Action build a lambda
 * for a helper to run later; the rest act at once. Several readers return a marker or an empty
 * text for a missing object, so that a comparison fails in place of a crash.
 */
#include "WindowDriving.h"

#include <QAccessible>
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

#include "toolkit/Constants.h"
#include "toolkit/LongTextView.h"

QString dialogName(int templateId) {
    return QStringLiteral("dialog_%1").arg(templateId);
}

void keyToFocus(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = window->focusWidget() != nullptr ? window->focusWidget() : window;
    QTest::keyClick(target, key, modifiers);
}

void pressKeys(QWidget* window, const QStringList& keys) {
    for (const QString& key : keys) {
        if (key == u"close") {
            window->close();
            continue;
        }
        // Only the first combination counts: "Alt+S" becomes the key S with the Alt modifier.
        const QKeyCombination combination = QKeySequence::fromString(key, QKeySequence::PortableText)[0];
        keyToFocus(window, combination.key(), combination.keyboardModifiers());
    }
}

void typeText(QWidget* window, const QString& text) {
    // Looked up once, so the whole text goes to this widget even if a key moves the focus.
    QWidget* target = window->focusWidget() != nullptr ? window->focusWidget() : window;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar character = text[i];
        if (character.unicode() < 0x80) {
            QTest::keyClick(target, static_cast<char>(character.unicode()));
            continue;
        }
        // A character beyond U+FFFF takes two QChars and must be committed whole. For a, é and
        // U+1F600 the size is 4: a goes as a key, é with length 1, then i = 2 takes length 2 and
        // moves to 3, and the loop ends at 4.
        const qsizetype length = character.isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QInputMethodEvent commit;
        commit.setCommitString(text.mid(i, length));
        QApplication::sendEvent(target, &commit);
        i += length - 1;
    }
}

void waitActive(QWidget* window) {
    window->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), window);
}

ModalHelper::Action press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    return [key, modifiers](QWidget* window) {
        waitActive(window);
        keyToFocus(window, key, modifiers);
    };
}

ModalHelper::Action chooseFile(const QString& path) {
    return [path](QWidget* window) {
        auto* name = window->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setFocus();
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    };
}

QString focusName(const QWidget* window) {
    return window->focusWidget() != nullptr ? window->focusWidget()->objectName() : QString();
}

QString accessibleName(QWidget* widget) {
    QAccessibleInterface* accessible = widget != nullptr ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    return accessible != nullptr ? accessible->text(QAccessible::Name) : QStringLiteral("<no accessible>");
}

void checkAccessibleNames(QWidget* window, const QString& title, const QStringList& names) {
    QCOMPARE(window->windowTitle(), title);
    QCOMPARE(accessibleName(window), title);
    for (const QString& entry : names) {
        const QStringList parts = entry.split(u'=');
        // Only the id before the first "=" is taken from the split, and the whole entry is
        // compared, so a name may itself contain "=".
        QCOMPARE(parts[0] + u'=' + accessibleName(window->findChild<QWidget*>(parts[0])), entry);
    }
}

namespace {

// Objects that only hold others; a screen reader passes over them when they have no name.
bool isContainer(QAccessible::Role role) {
    return role == QAccessible::Client || role == QAccessible::Pane || role == QAccessible::Grouping ||
           role == QAccessible::Border || role == QAccessible::Splitter || role == QAccessible::LayeredPane;
}

void collectUnnamed(QAccessibleInterface* parent, QStringList& unnamed) {
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface* child = parent->child(i);
        // An invisible object is skipped together with everything below it.
        if (child == nullptr || child->state().invisible || child->role() == QAccessible::ScrollBar) {
            continue;
        }
        // A name of blanks alone counts as none.
        if (!isContainer(child->role()) && child->text(QAccessible::Name).trimmed().isEmpty()) {
            const QRect box = child->rect();
            unnamed.append(QStringLiteral("role %1 at %2,%3").arg(child->role()).arg(box.x()).arg(box.y()));
        }
        if (child->role() != QAccessible::Table && child->role() != QAccessible::Tree &&
            child->role() != QAccessible::List) {
            collectUnnamed(child, unnamed);
        }
    }
}

} // namespace

QStringList unnamedAccessibles(QWidget* window) {
    QStringList unnamed;
    if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(window)) {
        collectUnnamed(accessible, unnamed);
    }
    return unnamed;
}

void hideModalWindows() {
    // Asks anew after each hide, so nested windows go one by one until no modal window is left.
    while (QWidget* modal = QApplication::activeModalWidget()) {
        modal->hide(); // ends the modal loop of a QDialog
    }
}

QStringList visibleTopLevels() {
    QStringList names;
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible()) {
            names.append(widget->objectName().isEmpty() ? widget->windowTitle() : widget->objectName());
        }
    }
    return names;
}

QString messageText(QWidget* window) {
    if (window == nullptr) {
        return {};
    }
    // Both kinds of message text carry the same objectName, so the widget type tells them apart.
    if (const auto* view = window->findChild<LongTextView*>(QStringLiteral("messageText"))) {
        return view->Text();
    }
    const auto* label = window->findChild<QLabel*>(QStringLiteral("messageText"));
    return label != nullptr ? label->text() : QString();
}

QPushButton* okButtonOnScreen(QWidget* message) {
    const QRect screen = message->screen()->availableGeometry();
    // qVerify is called as a function because the QVERIFY macro has a bare return, which a
    // function returning a pointer cannot use.
    if (!QTest::qVerify(screen.contains(message->frameGeometry()), "window on screen", "", __FILE__, __LINE__)) {
        return nullptr;
    }
    auto* ok = findControl<QPushButton>(message, IDOK);
    // The button's corner is mapped to global coordinates first, because the screen rectangle is
    // given in those.
    if (ok == nullptr || !QTest::qVerify(screen.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size())),
                                         "OK button on screen", "", __FILE__, __LINE__)) {
        return nullptr;
    }
    return ok;
}
