#pragma once

#include <algorithm>
#include <vector>

#include <QAbstractButton>
#include <QCloseEvent>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QResizeEvent>
#include <QShortcut>
#include <QShortcutEvent>
#include <QUrl>

#include "toolkit/CDialog.h"
#include "toolkit/Constants.h"
#include "toolkit/ControlFactory.h"
#include "toolkit/DialogLayout.h"
#include "toolkit/DialogTemplate.h"

// The Qt window of a CDialog: the controls of the template, with keyboard and close handling that routes every
// command to the CDialog's OnCommand.
class CDialog::Window : public QDialog {
public:
    Window(CDialog& dialog, const DialogTemplate& dialogTemplate, QWidget* owner)
        : QDialog(owner, WindowFlags(dialogTemplate)), m_dialog(dialog) {
        setObjectName(QStringLiteral("dialog_%1").arg(dialogTemplate.id));
        setWindowTitle(dialogTemplate.caption);
        setWindowModality(Qt::ApplicationModal);
        setSizeGripEnabled(false);
        BuildControls(dialogTemplate);
        auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
        QObject::connect(help, &QShortcut::activated, this, [this] { Route(ID_HELP); });
    }

    void Route(int id) { m_dialog.OnCommand(id); }

    // Ends the modal loop with `result`; during OnInitDialog only remembers it, since the loop has not started.
    void End(int result) {
        m_ended = true;
        m_result = result;
        if (!m_initializing) {
            done(result);
        }
    }

    // Runs the modal loop unless OnInitDialog already ended the dialog.
    int Run(bool focusFirstTabStop) {
        if (m_ended) {
            return m_result;
        }
        if (focusFirstTabStop) {
            FocusFirstTabStop();
        }
        return exec();
    }

    // Takes drops of local files on the window and every control (an edit would otherwise insert the file's URL).
    void AcceptFiles(bool accept) {
        m_acceptFiles = accept;
        setAcceptDrops(accept);
        for (QWidget* child : findChildren<QWidget*>()) {
            if (accept) {
                child->installEventFilter(this);
            }
        }
    }

    bool m_initializing = true;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override {
        if (m_acceptFiles && !LocalFiles(event->mimeData()).isEmpty()) {
            event->acceptProposedAction();
        }
    }

    void dropEvent(QDropEvent* event) override {
        const QStringList paths = m_acceptFiles ? LocalFiles(event->mimeData()) : QStringList();
        if (!paths.isEmpty()) {
            event->acceptProposedAction();
            m_dialog.OnDropFiles(paths);
        }
    }

    void keyPressEvent(QKeyEvent* event) override {
        const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
            RouteEnter();
        } else if (event->key() == Qt::Key_Escape && modifiers == Qt::NoModifier) {
            Route(IDCANCEL);
        } else {
            QDialog::keyPressEvent(event);
        }
    }

    void closeEvent(QCloseEvent* event) override {
        // The close box, Alt+F4 and close() are the Cancel command; the handler decides whether the window ends.
        event->ignore();
        Route(IDCANCEL);
    }

    void reject() override { Route(IDCANCEL); }
    void accept() override { Route(IDOK); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Alt and a button's letter clicks it at once: Qt would click it a moment later, after keys typed
        // meanwhile (Alt+V then Enter would confirm before the class is checked).
        if (event->type() == QEvent::Shortcut) {
            auto* button = qobject_cast<QAbstractButton*>(watched);
            if (button != nullptr && !static_cast<QShortcutEvent*>(event)->isAmbiguous() && button->isEnabled()) {
                button->setFocus(Qt::ShortcutFocusReason);
                button->click();
                return true;
            }
        }
        if (m_acceptFiles && (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove ||
                              event->type() == QEvent::Drop)) {
            auto* drop = static_cast<QDropEvent*>(event);
            const QStringList paths = LocalFiles(drop->mimeData());
            if (!paths.isEmpty()) {
                drop->acceptProposedAction();
                if (event->type() == QEvent::Drop) {
                    m_dialog.OnDropFiles(paths);
                }
                return true;
            }
        }
        // A multi-line edit that does not want Enter leaves it to the dialog.
        if (event->type() == QEvent::KeyPress && m_noReturnEdits.contains(watched)) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                RouteEnter();
                return true;
            }
        }
        return QDialog::eventFilter(watched, event);
    }

private:
    static Qt::WindowFlags WindowFlags(const DialogTemplate& dialogTemplate) {
        Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (dialogTemplate.closeBox) {
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        }
        if (dialogTemplate.resizable) {
            flags |= Qt::WindowMaximizeButtonHint;
        }
        return flags;
    }

    // Enter gives the focused push button's command, else the default push button's, else IDOK.
    void RouteEnter() {
        if (auto* focused = qobject_cast<QPushButton*>(focusWidget()); focused && focused->isEnabled()) {
            Route(focused->objectName().toInt());
            return;
        }
        if (m_defaultButton && m_defaultButton->isEnabled()) {
            Route(m_defaultButton->objectName().toInt());
            return;
        }
        Route(IDOK);
    }

    static QStringList LocalFiles(const QMimeData* data) {
        QStringList paths;
        if (data != nullptr) {
            for (const QUrl& url : data->urls()) {
                if (url.isLocalFile()) {
                    paths.append(url.toLocalFile());
                }
            }
        }
        return paths;
    }

    void FocusFirstTabStop() {
        for (QWidget* control : m_tabStops) {
            if (control->isEnabled()) {
                control->setFocus(Qt::TabFocusReason);
                return;
            }
        }
    }

    // Creates the template's controls, routes their clicks to OnCommand and places them.
    void BuildControls(const DialogTemplate& dialogTemplate) {
        const std::vector<QWidget*> widgets = control_factory::CreateControls(dialogTemplate, *this);
        for (std::size_t i = 0; i < widgets.size(); ++i) {
            Wire(dialogTemplate.controls[i], widgets[i]);
        }
        const QSize size = dialog_layout::Place(dialogTemplate, widgets, font());
        if (!dialogTemplate.resizable) {
            setFixedSize(size);
            return;
        }
        // The placed size is the smallest, unless the screen is smaller: then the window opens as large as the screen
        // holds, and the controls that follow the window's edges move and shrink with it. Other sizes move and grow
        // them as the template says.
        for (std::size_t i = 0; i < widgets.size(); ++i) {
            m_resizing.push_back({widgets[i], widgets[i]->geometry(), dialogTemplate.controls[i]});
        }
        m_baseSize = size;
        const QSize opening = dialog_layout::OpeningSize(dialogTemplate, widgets, size, screen());
        setMinimumSize(opening);
        resize(opening);
        FollowSize(); // at once: a hidden window gets its resize event only when it is shown
        setSizeGripEnabled(true);
        control_factory::NameGrips(*this);
    }

    void resizeEvent(QResizeEvent* event) override {
        QDialog::resizeEvent(event);
        FollowSize();
    }

    // Moves and grows the controls of a resizable dialog as its size differs from the smallest placed size.
    void FollowSize() {
        const int dx = width() - m_baseSize.width();
        const int dy = height() - m_baseSize.height();
        for (const Resizing& item : m_resizing) {
            QRect rect = item.base;
            rect.translate(item.control.moveX ? dx : 0, item.control.moveY ? dy : 0);
            rect.setSize(rect.size() + QSize(item.control.growX ? dx : 0, item.control.growY ? dy : 0));
            item.widget->setGeometry(rect);
        }
    }

public:
    void AddShortcut(const QKeySequence& keys, int id) {
        auto* shortcut = new QShortcut(keys, this);
        QObject::connect(shortcut, &QShortcut::activated, this, [this, id] { Route(id); });
    }

    // True while UpdateData moves members into the controls or back; their texts change then by the program.
    bool& Exchanging() { return m_exchanging; }

private:
    void Wire(const ControlTemplate& control, QWidget* widget) {
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            button->installEventFilter(this);
            const int id = control.id;
            QObject::connect(button, &QAbstractButton::clicked, this, [this, id] { Route(id); });
            if (control.kind == ControlTemplate::Kind::DefPushButton) {
                m_defaultButton = static_cast<QPushButton*>(button);
            }
        }
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            const int id = control.id;
            // Any change but the program's own: typing, pasting, and a screen reader setting the text over the
            // accessibility interface, which Qt does through setText and so without textEdited.
            QObject::connect(edit, &QLineEdit::textChanged, this, [this, id] {
                if (!m_exchanging) {
                    m_dialog.OnEditChange(id);
                }
            });
        }
        if (control.kind == ControlTemplate::Kind::Edit && control.multiLine && !control.wantReturn) {
            widget->installEventFilter(this);
            m_noReturnEdits.append(widget);
        }
        if (control.kind != ControlTemplate::Kind::Label && (widget->focusPolicy() & Qt::TabFocus)) {
            m_tabStops.push_back(widget);
        }
    }

    // A control of a resizable dialog: its geometry at the smallest size, and how it follows a larger one.
    struct Resizing {
        QWidget* widget;
        QRect base;
        ControlTemplate control;
    };

    CDialog& m_dialog;
    std::vector<Resizing> m_resizing; // empty for a dialog of fixed size
    QSize m_baseSize;
    QPushButton* m_defaultButton = nullptr;
    std::vector<QWidget*> m_tabStops; // in tab order
    QList<QObject*> m_noReturnEdits;  // multi-line edits that leave Enter to the dialog
    bool m_acceptFiles = false;
    bool m_ended = false;
    bool m_exchanging = false;
    int m_result = IDCANCEL;
};
