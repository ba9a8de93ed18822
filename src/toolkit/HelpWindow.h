#pragma once

#include <string_view>

class CDialog;

// Shows `text` (Windows-1252 bytes; 13 10, 13 or 10 break lines) as the help of the open dialog `about`: a window of
// its own captioned "Hilfe – <about's caption>", with the information icon and one "OK" button, modal over `about`;
// its text wraps and is never clipped (see MessageWindow). Returns once it is closed; does nothing when `about` is
// not open.
//
// For tests and assistive technology: the window's objectName is "HelpWindow", a dialog named by its caption whose
// description is the text; the text label is "messageText" with the whole text as its accessible name.
void ShowHelp(const CDialog& about, std::string_view text);
