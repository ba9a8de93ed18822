#pragma once

#include <QPlainTextEdit>
#include <QString>

class QMimeData;

// A read-only view of a text too long to be laid out at once (a summary of a million words): the text is broken into
// lines of at most `lineCharacters` characters at its spaces, each line a paragraph of its own, so that only the lines
// in view are ever laid out. A break takes the place of the space it stands for, so positions stay those of the given
// text, and a copy gets the given text, spaces and all. A run of more characters without a space keeps its line,
// wrapped at the view's width; when a line is over 4096 characters long, the view wraps anywhere instead of at word
// boundaries, which take minutes to find in a line of a million.
class LongTextView : public QPlainTextEdit {
public:
    LongTextView(const QString& text, int lineCharacters, QWidget* parent);

    // The text as given.
    const QString& Text() const { return m_text; }

protected:
    QMimeData* createMimeDataFromSelection() const override;

private:
    QString m_text;
};
