#pragma once

#include <vector>

class QWidget;
struct DialogTemplate;

// Creating the Qt controls of a dialog template. The controls are neither placed (see DialogLayout.h) nor connected
// to any command: the dialog that owns them does both.
namespace control_factory {

// Creates the controls of `dialogTemplate` as children of `parent` and returns them in template order, one per
// control; `parent` owns them. Each control has the template's styles and accessible name, its objectName is its
// decimal id (a label's is "label_<id of the control it names>", or "label_<index>" when it names none), a tab stop
// takes the focus by Tab and by click, any other control by click only. Radio buttons are made exclusive in groups
// (a group starts at a control with the "group" style or after any control that is not a radio button); each label
// is the buddy of the control it names; the tab order is template order.
std::vector<QWidget*> CreateControls(const DialogTemplate& dialogTemplate, QWidget& parent);

// Names the grips that Qt adds to `window` (the size grip in its corner, the handles of its splitters) for assistive
// technology, which lists them as objects of their own. Call it once the window has its children.
void NameGrips(QWidget& window);

} // namespace control_factory
