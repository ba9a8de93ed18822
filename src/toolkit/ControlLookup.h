#pragma once

class QWidget;

// What the data exchange needs of a dialog: its controls, found by template id. CDialog implements it; a test can
// offer any set of widgets through it.
class ControlLookup {
public:
    // The control with template id `id`, or nullptr when there is none (labels have no id) or the dialog is not
    // open. The control belongs to the dialog's window and lives as long as that window.
    virtual QWidget* GetDlgItem(int id) const = 0;

protected:
    ControlLookup() = default;
    ~ControlLookup() = default;
    ControlLookup(const ControlLookup&) = default;
    ControlLookup& operator=(const ControlLookup&) = default;
};
