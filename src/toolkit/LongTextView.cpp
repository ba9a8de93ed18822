#include "toolkit/LongTextView.h"

#include <QMimeData>
#include <QTextCursor>

namespace {

// The longest line wrapped at word boundaries. In a longer one without a space, the layout measures the rest of
// the line again for each line it wraps into, looking for a word boundary: a million characters took minutes.
constexpr qsizetype kLongestLineWrappedAtWords = 4096;

// `text` with the last space before each point where a line would grow past `lineCharacters` made a line break.
QString BrokenAtSpaces(QString text, int lineCharacters) {
    qsizetype lineStart = 0;
    qsizetype lastSpace = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\n') {
            lineStart = i + 1;
            lastSpace = -1;
            continue;
        }
        if (c == u' ') {
            lastSpace = i;
        }
        if (i - lineStart >= lineCharacters && lastSpace > lineStart) {
            text[lastSpace] = u'\n';
            lineStart = lastSpace + 1;
            lastSpace = -1;
        }
    }
    return text;
}

bool HasLineLongerThan(const QString& text, qsizetype most) {
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'\n') {
            lineStart = i + 1;
        } else if (i - lineStart >= most) {
            return true;
        }
    }
    return false;
}

} // namespace

LongTextView::LongTextView(const QString& text, int lineCharacters, QWidget* parent)
    : QPlainTextEdit(parent), m_text(text) {
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    const QString lines = BrokenAtSpaces(text, lineCharacters);
    if (HasLineLongerThan(lines, kLongestLineWrappedAtWords)) {
        setWordWrapMode(QTextOption::WrapAnywhere); // such a line is a run without a space: it breaks anywhere
    }
    setPlainText(lines);
}

QMimeData* LongTextView::createMimeDataFromSelection() const {
    const QTextCursor cursor = textCursor();
    auto* copied = new QMimeData; // owned by the clipboard or the drag that asked for it
    copied->setText(m_text.mid(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()));
    return copied;
}
