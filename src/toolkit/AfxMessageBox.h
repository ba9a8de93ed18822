#pragma once

#include <string_view>

#include <QString>

#include "toolkit/Constants.h"
#include "toolkit/MessageWindow.h"

// Shows `text` (Windows-1252 bytes; 13 10, 13 or 10 break lines) as an application-modal message with the
// exclamation icon and one "OK" button, captioned with the application's name (the program file's name without
// directory and extension), owned by the active modal window. A text too large for the screen scrolls inside the
// message so that the button stays on the screen; a line wider than a comfortable reading width wraps at word
// boundaries (see MessageWindow). Enter, Escape and Space close it; returns IDOK. With MB_YESNO in `type` it asks
// a question instead, with the question icon and the buttons "&Ja" and "&Nein" (the focus on "Nein" with
// MB_DEFBUTTON2), and returns IDYES or IDNO (Escape and the close box: IDNO). Other bits of `type`, and `helpId`,
// are accepted for compatibility and change nothing.
//
// For tests and assistive technology: the window's objectName is "AfxMessageBox" and its accessible role an alert;
// the text label is "messageText" and carries the whole text as its accessible name; the buttons are "1", or "6"
// and "7".
int AfxMessageBox(std::string_view text, unsigned type = MB_OK, unsigned helpId = 0);

// The same for text that is not Windows-1252 bytes, such as a message naming a file whose name the code page
// cannot hold.
int AfxMessageBox(const QString& text, unsigned type = MB_OK, unsigned helpId = 0);

// The same message in `style`: another caption or icon, or the fixed-width font for text laid out in columns.
int AfxMessageBox(std::string_view text, const MessageStyle& style);
int AfxMessageBox(const QString& text, const MessageStyle& style);

// A literal is Windows-1252 text, like the program's other strings.
inline int AfxMessageBox(const char* text, unsigned type = MB_OK, unsigned helpId = 0) {
    return AfxMessageBox(std::string_view(text), type, helpId);
}
