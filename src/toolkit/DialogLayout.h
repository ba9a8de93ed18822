#pragma once

#include <vector>

#include <QSize>

class QFont;
class QScreen;
class QWidget;
struct DialogTemplate;

// Placing the controls of a dialog template. Positions and sizes in a template are dialog units of the dialog's
// font, so that a dialog grows with its font; where a control's text would still not fit, every control is widened
// by the same factor, so that the dialog keeps its proportions and clips nothing.
namespace dialog_layout {

// Pixels per dialog unit.
struct DialogUnits {
    double x = 1.0;
    double y = 1.0;
};

// The dialog units of `font`: a quarter of the average width of the Latin letters across, an eighth of the line
// height down.
DialogUnits BaseUnits(const QFont& font);

// Sets the geometry of `widgets`, the controls of `dialogTemplate` in template order as control_factory makes them,
// and returns the dialog's size in pixels. A label whose rows overlap those of the control it names is moved to sit
// on that control's middle line, so that both texts share a line whatever the font.
QSize Place(const DialogTemplate& dialogTemplate, const std::vector<QWidget*>& widgets, const QFont& font);

// The size a resizable dialog opens at on `screen`: `smallest`, the size Place returned, or less where the screen's
// free area (less room for the window's frame) is smaller and the controls, placed by Place, can follow the smaller
// window as the template says without leaving it or running into each other. `smallest` when `screen` is nullptr.
QSize OpeningSize(const DialogTemplate& dialogTemplate, const std::vector<QWidget*>& widgets, QSize smallest,
                  const QScreen* screen);

} // namespace dialog_layout
