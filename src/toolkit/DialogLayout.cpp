#include "toolkit/DialogLayout.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include "toolkit/DialogTemplate.h"

namespace dialog_layout {

namespace {

using Kind = ControlTemplate::Kind;

// The text a control draws: "&x" shows as "x", "&&" as "&".
QString WithoutMnemonic(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'&' && i + 1 < text.size()) {
            ++i;
        }
        shown.append(text.at(i));
    }
    return shown;
}

// The width a control needs to show its whole text without clipping; 0 for controls without text.
int RequiredWidth(const QWidget* widget, const ControlTemplate& control) {
    switch (control.kind) {
    case Kind::Label:
    case Kind::Radio:
    case Kind::CheckBox:
        return widget->sizeHint().width();
    case Kind::PushButton:
    case Kind::DefPushButton: {
        const auto* button = static_cast<const QPushButton*>(widget);
        QStyleOptionButton option;
        option.initFrom(button);
        option.features = button->autoDefault() ? QStyleOptionButton::AutoDefaultButton : QStyleOptionButton::None;
        option.rect = QRect(0, 0, 1000, 100);
        const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const int inset = option.rect.width() - contents.width();
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
        const double text = QFontMetricsF(button->font()).horizontalAdvance(WithoutMnemonic(control.text));
        return static_cast<int>(std::ceil(text)) + inset + margin;
    }
    case Kind::Edit:
    case Kind::ListView:
    case Kind::Progress:
    case Kind::ComboBox:
        return 0;
    }
    return 0;
}

int RequiredHeight(const QWidget* widget, const ControlTemplate& control) {
    return control.kind == Kind::Label || control.kind == Kind::Radio || control.kind == Kind::CheckBox
               ? widget->sizeHint().height()
               : 0;
}

int ToPixels(int dialogUnits, double pixelsPerUnit) {
    return static_cast<int>(std::lround(dialogUnits * pixelsPerUnit));
}

// The index of the control with template id `id`, or -1.
int IndexOf(const DialogTemplate& dialogTemplate, int id) {
    for (std::size_t i = 0; i < dialogTemplate.controls.size(); ++i) {
        if (dialogTemplate.controls[i].id == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void CentreLabelsOnTheirFields(const DialogTemplate& dialogTemplate, const std::vector<QWidget*>& widgets) {
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        const ControlTemplate& control = dialogTemplate.controls[i];
        const int field =
            control.kind == Kind::Label && control.buddy >= 0 ? IndexOf(dialogTemplate, control.buddy) : -1;
        if (field < 0) {
            continue;
        }
        const QRect fieldRect = widgets[static_cast<std::size_t>(field)]->geometry();
        QRect label = widgets[i]->geometry();
        if (label.top() > fieldRect.bottom() || label.bottom() < fieldRect.top()) {
            continue;
        }
        label.moveTop(fieldRect.center().y() - label.height() / 2);
        widgets[i]->setGeometry(label);
    }
}

} // namespace

DialogUnits BaseUnits(const QFont& font) {
    const QFontMetricsF metrics(font);
    const double averageWidth =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52.0;
    return {averageWidth / 4.0, metrics.height() / 8.0};
}

QSize Place(const DialogTemplate& dialogTemplate, const std::vector<QWidget*>& widgets, const QFont& font) {
    DialogUnits units = BaseUnits(font);
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        const ControlTemplate& control = dialogTemplate.controls[i];
        units.x = std::max(units.x, RequiredWidth(widgets[i], control) / static_cast<double>(control.width));
        units.y = std::max(units.y, RequiredHeight(widgets[i], control) / static_cast<double>(control.height));
    }
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        const ControlTemplate& control = dialogTemplate.controls[i];
        widgets[i]->setGeometry(ToPixels(control.x, units.x), ToPixels(control.y, units.y),
                                ToPixels(control.width, units.x), ToPixels(control.height, units.y));
    }
    CentreLabelsOnTheirFields(dialogTemplate, widgets);
    return {ToPixels(dialogTemplate.width, units.x), ToPixels(dialogTemplate.height, units.y)};
}

} // namespace dialog_layout
