/*
 * Turns a dialog template into Qt widgets in one pass over its controls, then ties labels to the
 * controls they name in a second pass, because a label may come before its target. The caller
 * carries the open radio group from one control to the next. The returned vector runs parallel to
 * the template's controls, and the second pass relies on those matching indexes. It finds its
 * targets by object name, which the first pass sets to the decimal id.
 */
#include "toolkit/ControlFactory.h"

#include <limits>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSizeGrip>
#include <QSplitterHandle>
#include <QTableView>

#include "toolkit/DialogTemplate.h"
#include "toolkit/Windows1252Validator.h"

namespace control_factory {

namespace {

using Kind = ControlTemplate::Kind;

// Both edit classes fill their text area with the palette's Base colour, so giving that role the
// Window colour is enough. The colour is taken once, at the call.
void TakeWindowBackground(QWidget& edit) {
    QPalette palette = edit.palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    edit.setPalette(palette);
}

QWidget* CreateLineEdit(const ControlTemplate& control, QWidget& parent) {
    auto* edit = new QLineEdit(&parent);
    edit->setMaxLength(std::numeric_limits<int>::max()); // carries any text whole, not Qt's default 32,767
    // Refused typing or pasting gives a beep. The byte-string DDX_Text looks for this validator
    // again when saving and checks the text only if one is set.
    if (control.windows1252) {
        edit->setValidator(new Windows1252Validator(edit));
        QObject::connect(edit, &QLineEdit::inputRejected, edit, [] { QApplication::beep(); });
    }
    edit->setFrame(control.border);
    edit->setReadOnly(control.readOnly);
    if (control.readOnly) {
        // A field the user cannot change looks like the window around it, not like an input field.
        TakeWindowBackground(*edit);
    }
    return edit;
}

QWidget* CreateMultiLineEdit(const ControlTemplate& control, QWidget& parent) {
    auto* edit = new QPlainTextEdit(&parent);
    // Either flag turns wrapping off: a horizontal scroll bar has nothing to scroll while lines
    // wrap at the widget's width.
    edit->setLineWrapMode(control.noWrap || control.hScroll ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    edit->setVerticalScrollBarPolicy(control.vScroll ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    edit->setHorizontalScrollBarPolicy(control.hScroll ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    edit->setFrameShape(control.border ? QFrame::StyledPanel : QFrame::NoFrame);
    edit->setReadOnly(control.readOnly);
    // Tab moves on to the next control instead of being typed into the text, so keyboard users can
    // leave the field.
    edit->setTabChangesFocus(true);
    if (control.readOnly && !control.border) {
        // A text shown without a frame reads as part of the window.
        TakeWindowBackground(*edit);
    }
    return edit;
}

QWidget* CreateListView(const ControlTemplate& control, QWidget& parent) {
    auto* view = new QTableView(&parent);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSortingEnabled(false);
    // Otherwise Tab would step from cell to cell and hold the focus inside the list.
    view->setTabKeyNavigation(false);
    view->setShowGrid(false);
    view->setWordWrap(false);
    view->setCornerButtonEnabled(false);
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows have one fixed height, so Qt need not measure cell contents however many rows there
    // are. A font 15 pixels high gives rows of 19.
    view->verticalHeader()->setDefaultSectionSize(QFontMetrics(parent.font()).height() + 4);
    view->horizontalHeader()->setSectionsClickable(false);
    view->horizontalHeader()->setSectionsMovable(false);
    view->horizontalHeader()->setHighlightSections(false);
    view->setFrameShape(control.border ? QFrame::StyledPanel : QFrame::NoFrame);
    return view;
}

// `radioGroup` is the group the next radio button joins, nullptr when it starts a new one.
QWidget* CreateControl(const ControlTemplate& control, QWidget& parent, QButtonGroup*& radioGroup) {
    // A control of any other kind closes the open group, even a label: radio, radio, label, radio
    // makes one group of two and one of one.
    if (control.kind != Kind::Radio) {
        radioGroup = nullptr;
    }
    switch (control.kind) {
    case Kind::PushButton:
    case Kind::DefPushButton: {
        auto* button = new QPushButton(control.text, &parent);
        button->setAutoDefault(true);
        button->setDefault(control.kind == Kind::DefPushButton);
        return button;
    }
    case Kind::Radio: {
        // The group makes the buttons exclusive; auto-exclusivity stays on because assistive technology
        // tells radio buttons from check boxes by it.
        auto* radio = new QRadioButton(control.text, &parent);
        if (radioGroup == nullptr || control.group) {
            radioGroup = new QButtonGroup(&parent);
            radioGroup->setExclusive(true);
        }
        // Buttons must join in template order, since DDX_Radio takes a button's position in the
        // group as its value.
        radioGroup->addButton(radio);
        return radio;
    }
    case Kind::CheckBox:
        return new QCheckBox(control.text, &parent);
    case Kind::Label: {
        auto* label = new QLabel(control.text, &parent);
        // Qt's default would guess the format and could render text that looks like markup as rich
        // text.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(false);
        return label;
    }
    case Kind::Edit:
        return control.multiLine ? CreateMultiLineEdit(control, parent) : CreateLineEdit(control, parent);
    case Kind::ListView:
        return CreateListView(control, parent);
    case Kind::ComboBox: {
        // A drop-down list to choose from; its rows are set by the window.
        auto* box = new QComboBox(&parent);
        box->setEditable(false);
        return box;
    }
    case Kind::Progress: {
        // The position is the bar itself; a text beside it says it in words.
        auto* bar = new QProgressBar(&parent);
        bar->setTextVisible(false);
        return bar;
    }
    }
    // Reached only by a kind without a case above. CreateControls uses the result without a null
    // check, so a new kind needs its own case.
    return nullptr;
}

// Must run after the controls have their object names. A buddy id that matches no direct child
// leaves the label without a buddy. The cast to QLabel holds because CreateControl makes a QLabel
// for that kind.
void LinkLabels(const DialogTemplate& dialogTemplate, const std::vector<QWidget*>& widgets, const QWidget& parent) {
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        const ControlTemplate& control = dialogTemplate.controls[i];
        if (control.kind == Kind::Label && control.buddy >= 0) {
            if (QWidget* buddy =
                    parent.findChild<QWidget*>(QString::number(control.buddy), Qt::FindDirectChildrenOnly)) {
                static_cast<QLabel*>(widgets[i])->setBuddy(buddy);
            }
        }
    }
}

} // namespace

std::vector<QWidget*> CreateControls(const DialogTemplate& dialogTemplate, QWidget& parent) {
    std::vector<QWidget*> widgets;
    widgets.reserve(dialogTemplate.controls.size());
    QWidget* previousInTabOrder = nullptr;
    QButtonGroup* radioGroup = nullptr;
    for (std::size_t i = 0; i < dialogTemplate.controls.size(); ++i) {
        const ControlTemplate& control = dialogTemplate.controls[i];
        QWidget* widget = CreateControl(control, parent, radioGroup);
        if (control.kind == Kind::Label) {
            // The prefix keeps a label from being found in place of its control: the label for
            // control 1001 is "label_1001", the control itself "1001".
            widget->setObjectName(control.buddy >= 0 ? QStringLiteral("label_%1").arg(control.buddy)
                                                     : QStringLiteral("label_%1").arg(i));
        } else {
            widget->setObjectName(QString::number(control.id));
            widget->setFocusPolicy(control.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
            // Each call places one widget after its predecessor, so the chain has to be built
            // front to back. Labels are left out of it.
            if (previousInTabOrder != nullptr) {
                QWidget::setTabOrder(previousInTabOrder, widget);
            }
            previousInTabOrder = widget;
        }
        // An empty name is not set, which leaves Qt to derive one, for example from a button's
        // text or a label's buddy link.
        if (!control.accessibleName.isEmpty()) {
            widget->setAccessibleName(control.accessibleName);
        }
        if (!control.toolTip.isEmpty()) {
            widget->setToolTip(control.toolTip);
        }
        widgets.push_back(widget);
    }
    LinkLabels(dialogTemplate, widgets, parent);
    return widgets;
}

// The searches include nested children, so splitters inside other widgets are covered too, but
// only grips and handles that exist at the time of the call get a name.
void NameGrips(QWidget& window) {
    for (QSizeGrip* grip : window.findChildren<QSizeGrip*>()) {
        grip->setAccessibleName(QStringLiteral("Fenstergr\u00F6\u00DFe \u00E4ndern"));
    }
    for (QSplitterHandle* handle : window.findChildren<QSplitterHandle*>()) {
        handle->setAccessibleName(QStringLiteral("Trennlinie verschieben"));
    }
}

} // namespace control_factory
