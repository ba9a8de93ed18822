#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class QString;

class CListCtrl;
class ControlLookup;

// The state of one UpdateData call, handed to DoDataExchange and on to the DDX_ functions.
struct CDataExchange {
    bool m_bSaveAndValidate = false;          // true: controls to members; false: members to controls
    const ControlLookup* m_pDlgWnd = nullptr; // the dialog whose controls are exchanged
    bool m_bFailed = false;                   // set by the first exchange that fails; later exchanges then do nothing
};

// The whole text of edit `id` (single or multi-line) with `value`, as Windows-1252 bytes. A line break of a
// multi-line edit is the two bytes 13 10; towards the window 13 10, a lone 13 and a lone 10 each make a line break.
// On save a character Windows-1252 cannot hold becomes `unmappable`.
void DDX_Text(CDataExchange* pDX, int id, std::string& value, char unmappable = '?');

// The same exchange with a QString member, for text that is not Windows-1252 bytes: the whole text, line breaks of
// a multi-line edit as "\r\n" both ways as above; nothing is lost.
void DDX_Text(CDataExchange* pDX, int id, QString& value);

// The same exchange with a QString member that keeps the whole text (characters Windows-1252 lacks included), and on
// save also its Windows-1252 bytes into `bytes`, a character the code page lacks as `unmappable`. Towards the window
// only `value` is shown; `bytes` is then unchanged.
void DDX_Text(CDataExchange* pDX, int id, QString& value, std::string& bytes, char unmappable);

// The text of edit `id` as a decimal 32-bit signed number ("%d"). On save a text that is not such a number (blanks
// around it are allowed) shows a German message, gives the edit the focus and fails the exchange; `value` is then
// unchanged.
void DDX_Text(CDataExchange* pDX, int id, std::int32_t& value);

// The index of the chosen row of drop-down list `id` (-1 when none is chosen). Towards the window chooses that row;
// an index outside the rows chooses none.
void DDX_CBIndex(CDataExchange* pDX, int id, std::int32_t& value);

// The index of the checked button of the radio group that starts at control `id` (-1 when none is checked). Towards
// the window checks that button and unchecks the others; -1 or an index outside the group unchecks them all.
void DDX_Radio(CDataExchange* pDX, int id, std::int32_t& value);

// Exchanges the state of check box `id` with `value`: 1 checked, 0 not (towards the window, anything but 1
// unchecks it).
void DDX_Check(CDataExchange* pDX, int id, std::int32_t& value);

// Binds `control` to the list view `id`, in both directions; the binding lasts until the dialog's window closes.
void DDX_Control(CDataExchange* pDX, int id, CListCtrl& control);

// Towards the window: shows `value` (Windows-1252 bytes) in the multi-line edit `id` with the `markLength` characters
// from `markStart` marked (bold on a highlight), so that they stand out at a glance; a mark beyond the text is cut to
// it. On save nothing is exchanged: the text is for reading.
void DDX_MarkedText(CDataExchange* pDX, int id, const std::string& value, std::size_t markStart,
                    std::size_t markLength);

// The position `value` of the progress bar `id` between 0 and `maximum` (values beyond 2^31 - 1 are scaled down
// together). On save `value` takes the bar's position (scaled back).
void DDX_Progress(CDataExchange* pDX, int id, std::int64_t& value, std::int64_t maximum);
