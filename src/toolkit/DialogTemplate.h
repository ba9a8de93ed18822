#pragma once

#include <optional>
#include <vector>

#include <QString>

// A dialog template as data: the window's caption, size and style, and its controls in tab order. Positions and
// sizes are in dialog units (a quarter of the average character width horizontally, an eighth of the character
// height vertically), so that a dialog scales with its font.
struct ControlTemplate {
    enum class Kind { PushButton, DefPushButton, Edit, Label, Radio, CheckBox, ListView, Progress, ComboBox };

    int id = -1; // command and exchange id; -1 for labels
    Kind kind = Kind::Label;
    QString text;           // with '&' before the mnemonic letter
    QString accessibleName; // for edits and lists: the name assistive technology reads; may be empty
    QString toolTip;        // shown when the pointer rests on the control; may be empty
    int buddy = -1;         // for labels: the id of the control the label names, -1 for none
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool readOnly = false;
    bool border = false;
    bool multiLine = false;
    bool vScroll = false;
    bool hScroll = false;
    bool wantReturn = false; // a multi-line edit keeps Enter as a line break
    bool noWrap = false;
    bool group = false;       // starts a group of radio buttons
    bool tabStop = false;     // reached with Tab
    bool autoScroll = false;  // an edit scrolls with the caret
    bool report = false;      // a list view shows columns with headings
    bool sorted = false;      // a list view keeps its rows in ascending order (the row source does)
    bool windows1252 = false; // an edit takes only characters Windows-1252 has

    // How the control follows a resizable dialog: it keeps its distance to the left and top edges, and with these
    // flags moves with the right or bottom edge, or grows with it (keeping both distances).
    bool moveX = false;
    bool moveY = false;
    bool growX = false;
    bool growY = false;
};

struct DialogTemplate {
    int id = 0;
    QString caption;
    int width = 0;
    int height = 0;
    bool closeBox = false;                 // system menu and close box in the caption bar
    bool resizable = false;                // the user can make it larger; its template size is its minimum
    std::vector<ControlTemplate> controls; // in tab order
};

// The template `id`, read from the resource ":/templates/<id>.json"; nullopt when it is missing or malformed
// (the reason goes to the Qt warning log).
std::optional<DialogTemplate> LoadDialogTemplate(int id);
