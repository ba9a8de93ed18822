#pragma once

// Command ids, return values and style flags of the dialog toolkit. The values follow the classic dialog API so
// that templates and windows can use the numbers they were designed with.

// Results of DoModal and AfxMessageBox, and the commands of the OK and Cancel buttons.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// The help command; F1 in any dialog issues it, and CDialog routes it to OnHelp.
inline constexpr int ID_HELP = 57670;

// Message box types: one OK button with the exclamation icon, or a question with "Ja" and "Nein" (MB_YESNO, with the
// question icon), whose default is "Ja" or, with MB_DEFBUTTON2, "Nein".
inline constexpr unsigned MB_OK = 0x0000;
inline constexpr unsigned MB_YESNO = 0x0004;
inline constexpr unsigned MB_ICONQUESTION = 0x0020;
inline constexpr unsigned MB_ICONEXCLAMATION = 0x0030;
inline constexpr unsigned MB_DEFBUTTON2 = 0x0100;

// Column alignment of CListCtrl::InsertColumn, for heading and cells.
inline constexpr int LVCFMT_LEFT = 0x0000;
inline constexpr int LVCFMT_RIGHT = 0x0001;

// Flags of CFileDialog; accepted for compatibility, they change nothing but OFN_ALLOWMULTISELECT (several files).
inline constexpr unsigned OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr unsigned OFN_HIDEREADONLY = 0x00000004;
inline constexpr unsigned OFN_ALLOWMULTISELECT = 0x00000200;
