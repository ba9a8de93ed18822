#include "toolkit/DialogLayout.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QPushButton>
#include <QScreen>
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
        // The character after an ampersand is taken literally, so "A&&B" gives "A&B" and "&OK"
        // gives "OK". An ampersand at the very end has no successor and is kept.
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

// Rounds to the nearest pixel: at 1.75 pixels per unit, 7 units are 12.25 and become 12, while 50
// units are 87.5 and become 88.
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

// The pixels per dialog unit across that `control` needs to show its text: within its own width, and for a label on
// the row of the field it names, to the left of it, also a space's width clear of that field, so that its text never
// runs into the field's.
double UnitsAcross(const DialogTemplate& dialogTemplate, const QWidget* widget, const ControlTemplate& control) {
    const int required = RequiredWidth(widget, control);
    const double own = required / static_cast<double>(std::max(control.width, 1));
    const int field = control.kind == Kind::Label && control.buddy >= 0 ? IndexOf(dialogTemplate, control.buddy) : -1;
    if (field < 0) {
        return own;
    }
    const ControlTemplate& named = dialogTemplate.controls[static_cast<std::size_t>(field)];
    const bool sameRow = named.y < control.y + control.height && control.y < named.y + named.height;
    if (!sameRow || named.x <= control.x) {
        return own;
    }
    const double gap = QFontMetricsF(widget->font()).horizontalAdvance(u' ');
    return std::max(own, (required + gap) / (named.x - control.x));
}

// Moves labels vertically only. A field with top 40 and height 25 has its centre at 52, so a label
// 16 high gets top 44.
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
        // A label wholly above or below its field is a heading rather than a neighbour in the same
        // row, and stays put.
        if (label.top() > fieldRect.bottom() || label.bottom() < fieldRect.top()) {
            continue;
        }
        label.moveTop(fieldRect.center().y() - label.height() / 2);
        widgets[i]->setGeometry(label);
    }
}

// A control's extent along one axis of a window, its extent along the other, and how it follows the window's edge.
struct Span {
    int first;
    int last;
    int crossFirst;
    int crossLast;
    bool moves;
    bool grows;
};

// How far a window of `extent` pixels along an axis may shrink, up to `wanted`, with every control still inside it:
// one that stays put keeps within the window, one that grows keeps half its size, and one that moves with the edge
// keeps at least a quarter of its distance to the controls that stay put before it on its row.
int ShrinkBy(const std::vector<Span>& spans, int extent, int wanted) {
    int allowed = wanted;
    for (const Span& span : spans) {
        if (span.grows) {
            allowed = std::min(allowed, (span.last - span.first) / 2);
            continue;
        }
        if (!span.moves) {
            allowed = std::min(allowed, extent - 1 - span.last);
            continue;
        }
        for (const Span& other : spans) {
            const bool sameRow = other.crossFirst <= span.crossLast && span.crossFirst <= other.crossLast;
            if (!other.moves && !other.grows && sameRow && other.last < span.first) {
                allowed = std::min(allowed, (span.first - other.last) * 3 / 4);
            }
        }
    }
    return std::max(0, allowed);
}

} // namespace

// A horizontal unit is a quarter of the average letter width, a vertical one an eighth of the font
// height. If the 52 letters measure 364 pixels and the height is 16, the units are 1.75 and 2.0.
// Fractions are kept until ToPixels rounds.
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
        units.x = std::max(units.x, UnitsAcross(dialogTemplate, widgets[i], control));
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

QSize OpeningSize(const DialogTemplate& dialogTemplate, const std::vector<QWidget*>& widgets, QSize smallest,
                  const QScreen* screen) {
    if (screen == nullptr) {
        return smallest;
    }
    // Room for the frame and title bar the desktop adds around the window.
    constexpr int kFrameWidth = 16;
    constexpr int kFrameHeight = 48;
    const QSize free = screen->availableGeometry().size() - QSize(kFrameWidth, kFrameHeight);
    std::vector<Span> across;
    std::vector<Span> down;
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        const ControlTemplate& control = dialogTemplate.controls[i];
        const QRect rect = widgets[i]->geometry();
        across.push_back({rect.left(), rect.right(), rect.top(), rect.bottom(), control.moveX, control.growX});
        down.push_back({rect.top(), rect.bottom(), rect.left(), rect.right(), control.moveY, control.growY});
    }
    const int width = smallest.width() - ShrinkBy(across, smallest.width(), smallest.width() - free.width());
    const int height = smallest.height() - ShrinkBy(down, smallest.height(), smallest.height() - free.height());
    return {width, height};
}

} // namespace dialog_layout
