#pragma once

// Command ids, return values and style flags of the dialog toolkit. The values follow the classic dialog API so
// that templates and windows can use the numbers they were designed with.

// Results of DoModal and AfxMessageBox, and the commands of the OK and Cancel buttons.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

// The help command; F1 in any dialog issues it, and CDialog routes it to OnHelp.
inline constexpr int ID_HELP = 57670;

// Message box types (AfxMessageBox shows one OK button and the exclamation icon whatever is asked).
inline constexpr unsigned MB_OK = 0x0000;
inline constexpr unsigned MB_ICONEXCLAMATION = 0x0030;

// Column alignment of CListCtrl::InsertColumn, for heading and cells.
inline constexpr int LVCFMT_LEFT = 0x0000;
inline constexpr int LVCFMT_RIGHT = 0x0001;

// Flags of CFileDialog; accepted for compatibility, they change nothing.
inline constexpr unsigned OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr unsigned OFN_HIDEREADONLY = 0x00000004;
