#pragma once

#include <functional>

#include <QDialog>
#include <QList>
#include <QString>

class QPushButton;

// How a message window looks: the classic message is captioned with the application's name and shows the
// exclamation icon in the desktop's font.
struct MessageStyle {
    enum class Icon { Exclamation, Information, Question };
    // One "OK" button, or a question answered with "&Ja" (IDYES) or "&Nein" (IDNO); `defaultNo` gives "Nein" the
    // focus.
    enum class Buttons { Ok, YesNo };

    QString caption; // empty: the application's name
    Icon icon = Icon::Exclamation;
    bool fixedPitch = false; // the system's fixed-width font, for text laid out in columns
    Buttons buttons = Buttons::Ok;
    bool defaultNo = false;
    // Makes a picture shown above the text (owned by the parent it is given); the window then grows with the user's
    // resizing, the picture taking the room. Empty: no picture, a window of fixed size.
    std::function<QWidget*(QWidget* parent)> picture;
};

// The window of a message: the icon, the text, and one "OK" button below (or "Ja" and "Nein", see MessageStyle). The
// text is shown exactly as given, wrapped at word boundaries where a line is wider than a comfortable reading width (no
// line breaks are inserted, so a copy and a screen reader get the given text); what does not fit on most of the screen
// scrolls, so the button stays on the screen. A text of more than 64 Ki characters is shown in a read-only view
// (LongTextView) that lays out only the lines in view; a copy still gets the given text. Enter, Escape and Space close
// it with IDOK. The text label's (or view's) objectName is "messageText" and its accessible name the whole text; the
// button's objectName is "1"; the window's accessible description is the text too. A question ends with IDYES or IDNO:
// Enter and Space answer with the focused button, Alt+J and Alt+N with theirs, Escape and the close box with IDNO; its
// buttons' objectNames are "6" and "7".
class MessageWindow : public QDialog {
public:
    // `name` is the window's objectName, set first so that assistive technology sees it from the start. `text` breaks
    // lines with 13 10, 13 or 10. `owner` may be nullptr.
    MessageWindow(const QString& name, const QString& text, const MessageStyle& style, QWidget* owner);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    // The buttons, in their order, the default one (see MessageStyle::defaultNo) set as such.
    QList<QPushButton*> MakeButtons(bool defaultNo);

    bool m_question = false;
};
