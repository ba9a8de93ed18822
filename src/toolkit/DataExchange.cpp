#include "toolkit/DataExchange.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <string_view>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTableView>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QtDebug>

#include "toolkit/AfxMessageBox.h"
#include "toolkit/CListCtrl.h"
#include "toolkit/ControlLookup.h"
#include "toolkit/Windows1252.h"

namespace {

// The control `id` of the exchange's dialog, or nullptr once the exchange has failed. A missing control is a fault
// of the template or the window class, so it is logged and fails the exchange.
QWidget* Control(CDataExchange* pDX, int id) {
    if (pDX->m_bFailed) {
        return nullptr;
    }
    QWidget* control = pDX->m_pDlgWnd != nullptr ? pDX->m_pDlgWnd->GetDlgItem(id) : nullptr;
    if (control == nullptr) {
        qWarning() << "data exchange: no control" << id;
        pDX->m_bFailed = true;
    }
    return control;
}

// A multi-line edit's text with its line breaks as 13 10.
QString MultiLineText(const QPlainTextEdit& edit) {
    QString text = edit.document()->toRawText(); // keeps no-break spaces, unlike toPlainText
    QString withBreaks;
    withBreaks.reserve(text.size());
    for (const QChar c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == u'\n') {
            withBreaks.append(u"\r\n");
        } else {
            withBreaks.append(c);
        }
    }
    return withBreaks;
}

// The text as the edit shows it; QPlainTextEdit makes a line break of 13 10, 13 and 10 alike.
QString GetText(const QWidget& control) {
    if (const auto* line = qobject_cast<const QLineEdit*>(&control)) {
        return line->text();
    }
    if (const auto* multi = qobject_cast<const QPlainTextEdit*>(&control)) {
        return MultiLineText(*multi);
    }
    return {};
}

void SetText(QWidget& control, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(&control)) {
        line->setText(text);
    } else if (auto* multi = qobject_cast<QPlainTextEdit*>(&control)) {
        multi->setPlainText(text);
    }
}

bool IsEdit(const QWidget& control) {
    return qobject_cast<const QLineEdit*>(&control) != nullptr ||
           qobject_cast<const QPlainTextEdit*>(&control) != nullptr;
}

// "%d" as the classic data exchange reads it: blanks, an optional sign, digits, blanks; within 32 bits.
std::optional<std::int32_t> ParseInt32(std::string_view text) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// The edit `id` of an exchange that has not failed yet, or nullptr (the exchange then fails if the control is
// missing or not an edit).
QWidget* EditFor(CDataExchange* pDX, int id) {
    QWidget* control = Control(pDX, id);
    if (control != nullptr && !IsEdit(*control)) {
        qWarning() << "data exchange: control" << id << "is not an edit";
        pDX->m_bFailed = true;
        return nullptr;
    }
    return control;
}

// The control `id` as a `T` (a `what`), or nullptr; the exchange fails when it is missing or of another kind.
template <typename T>
T* ControlAs(CDataExchange* pDX, int id, const char* what) {
    QWidget* widget = Control(pDX, id);
    if (widget == nullptr) {
        return nullptr;
    }
    auto* control = qobject_cast<T*>(widget);
    if (control == nullptr) {
        qWarning() << "data exchange: control" << id << "is not" << what;
        pDX->m_bFailed = true;
    }
    return control;
}

// Fails the exchange for the line edit `line`, whose `text` has a character Windows-1252 lacks: names it in a
// message and gives the edit the focus, the character selected.
void FailOnUnmappable(CDataExchange* pDX, QLineEdit& line, const QString& text) {
    const qsizetype at = FirstUnmappable(text);
    const char32_t code = at < 0 ? 0 : QStringView(text).mid(at).toUcs4().value(0);
    const qsizetype length = at >= 0 && text[at].isHighSurrogate() ? 2 : 1;
    AfxMessageBox(QStringLiteral("Das Zeichen \u201E%1\u201C (U+%2) gibt es im Zeichensatz Windows-1252 nicht; "
                                 "so kann der Text nicht \u00FCbernommen werden.")
                      .arg(text.mid(at, length), QString::number(code, 16).toUpper().rightJustified(4, u'0')));
    line.setFocus(Qt::OtherFocusReason);
    line.setSelection(static_cast<int>(std::max<qsizetype>(at, 0)), static_cast<int>(length));
    pDX->m_bFailed = true;
}

} // namespace

void DDX_Text(CDataExchange* pDX, int id, std::string& value, char unmappable) {
    QString text = pDX->m_bSaveAndValidate ? QString() : FromWindows1252(value);
    DDX_Text(pDX, id, text);
    if (pDX->m_bSaveAndValidate && !pDX->m_bFailed) {
        // A validator holds only what is typed or pasted; text set from outside (assistive technology sets the
        // text directly) is checked here, so it cannot become something else unnoticed.
        if (auto* line = qobject_cast<QLineEdit*>(pDX->m_pDlgWnd->GetDlgItem(id)); line != nullptr) {
            if (const QValidator* validator = line->validator(); validator != nullptr) {
                int pos = 0;
                if (validator->validate(text, pos) == QValidator::Invalid) {
                    FailOnUnmappable(pDX, *line, text);
                    return;
                }
            }
        }
        value = ToWindows1252(text, unmappable);
    }
}

void DDX_Text(CDataExchange* pDX, int id, QString& value) {
    QWidget* control = EditFor(pDX, id);
    if (control == nullptr) {
        return;
    }
    if (pDX->m_bSaveAndValidate) {
        value = GetText(*control);
    } else {
        SetText(*control, value);
    }
}

void DDX_Text(CDataExchange* pDX, int id, QString& value, std::string& bytes, char unmappable) {
    DDX_Text(pDX, id, value);
    if (pDX->m_bSaveAndValidate && !pDX->m_bFailed) {
        bytes = ToWindows1252(value, unmappable);
    }
}

void DDX_Text(CDataExchange* pDX, int id, std::int32_t& value) {
    QWidget* control = EditFor(pDX, id);
    if (control == nullptr) {
        return;
    }
    if (!pDX->m_bSaveAndValidate) {
        SetText(*control, QString::number(value));
        return;
    }
    const std::optional<std::int32_t> parsed = ParseInt32(GetText(*control).toStdString());
    if (!parsed) {
        AfxMessageBox("Geben Sie eine ganze Zahl ein.");
        control->setFocus(Qt::OtherFocusReason);
        if (auto* line = qobject_cast<QLineEdit*>(control)) {
            line->selectAll();
        }
        pDX->m_bFailed = true;
        return;
    }
    value = *parsed;
}

void DDX_Radio(CDataExchange* pDX, int id, std::int32_t& value) {
    QWidget* control = Control(pDX, id);
    if (control == nullptr) {
        return;
    }
    auto* first = qobject_cast<QAbstractButton*>(control);
    QButtonGroup* group = first != nullptr ? first->group() : nullptr;
    if (group == nullptr) {
        qWarning() << "data exchange: control" << id << "does not start a radio group";
        pDX->m_bFailed = true;
        return;
    }
    const QList<QAbstractButton*> buttons = group->buttons(); // in template order
    const qsizetype start = buttons.indexOf(first);
    if (pDX->m_bSaveAndValidate) {
        value = -1;
        for (qsizetype i = start; i < buttons.size(); ++i) {
            if (buttons[i]->isChecked()) {
                value = static_cast<std::int32_t>(i - start);
                break;
            }
        }
        return;
    }
    // An exclusive group does not let its checked button be unchecked, so lift that while setting.
    group->setExclusive(false);
    for (qsizetype i = start; i < buttons.size(); ++i) {
        buttons[i]->setChecked(i - start == value);
    }
    group->setExclusive(true);
}

void DDX_CBIndex(CDataExchange* pDX, int id, std::int32_t& value) {
    auto* box = pDX->m_bFailed ? nullptr : qobject_cast<QComboBox*>(pDX->m_pDlgWnd->GetDlgItem(id));
    if (box == nullptr) {
        return;
    }
    if (pDX->m_bSaveAndValidate) {
        value = box->currentIndex();
    } else {
        box->setCurrentIndex(value >= 0 && value < box->count() ? value : -1);
    }
}

void DDX_Check(CDataExchange* pDX, int id, std::int32_t& value) {
    QWidget* control = Control(pDX, id);
    if (control == nullptr) {
        return;
    }
    auto* box = qobject_cast<QCheckBox*>(control);
    if (box == nullptr) {
        qWarning() << "data exchange: control" << id << "is not a check box";
        pDX->m_bFailed = true;
        return;
    }
    if (pDX->m_bSaveAndValidate) {
        value = box->isChecked() ? 1 : 0;
    } else {
        box->setChecked(value == 1);
    }
}

void DDX_Control(CDataExchange* pDX, int id, CListCtrl& control) {
    if (auto* view = ControlAs<QTableView>(pDX, id, "a list view")) {
        control.Attach(view);
    }
}

void DDX_MarkedText(CDataExchange* pDX, int id, const std::string& value, std::size_t markStart,
                    std::size_t markLength) {
    auto* edit = ControlAs<QPlainTextEdit>(pDX, id, "a multi-line edit");
    if (edit == nullptr || pDX->m_bSaveAndValidate) {
        return;
    }
    edit->setPlainText(FromWindows1252(value)); // one character per byte, so byte positions are text positions
    const int length = edit->document()->characterCount() - 1; // without the document's closing paragraph mark
    const int start = static_cast<int>(std::min<std::size_t>(markStart, static_cast<std::size_t>(length)));
    const int end = static_cast<int>(std::min<std::size_t>(markStart + markLength, static_cast<std::size_t>(length)));
    if (end <= start) {
        return;
    }
    QTextCursor cursor(edit->document());
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    QTextCharFormat mark;
    mark.setFontWeight(QFont::Bold);
    mark.setBackground(edit->palette().color(QPalette::Highlight));
    mark.setForeground(edit->palette().color(QPalette::HighlightedText));
    cursor.mergeCharFormat(mark);
    // Keep the marked word in view.
    QTextCursor view(edit->document());
    view.setPosition(start);
    edit->setTextCursor(view);
    edit->ensureCursorVisible();
}

void DDX_Progress(CDataExchange* pDX, int id, std::int64_t& value, std::int64_t maximum) {
    auto* bar = ControlAs<QProgressBar>(pDX, id, "a progress bar");
    if (bar == nullptr) {
        return;
    }
    constexpr std::int64_t kLimit = std::numeric_limits<int>::max();
    const std::int64_t top = std::max<std::int64_t>(maximum, 0);
    const std::int64_t scale = top > kLimit ? top / kLimit + 1 : 1;
    if (pDX->m_bSaveAndValidate) {
        value = static_cast<std::int64_t>(bar->value()) * scale;
        return;
    }
    bar->setRange(0, static_cast<int>(top / scale));
    bar->setValue(static_cast<int>(std::clamp<std::int64_t>(value, 0, top) / scale));
}
