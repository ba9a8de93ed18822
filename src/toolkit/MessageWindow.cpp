#include "toolkit/MessageWindow.h"

#include <algorithm>

#include <QApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include "toolkit/Constants.h"
#include "toolkit/ControlFactory.h"
#include "toolkit/LongTextView.h"

namespace {

// The widest a wrapped line grows, in average characters of the text's font: a comfortable reading width.
constexpr int kWrapCharacters = 75;
// A longer text goes into a view that lays out only the lines in view: a label lays out the whole text several
// times before it is shown (a summary of 21,000 words, 200,000 characters, took 1.4 s so; one of a million words
// many minutes).
constexpr qsizetype kLongestLabelText = 64 * 1024;

// Line breaks of the message (13 10, 13 or 10) as Qt's '\n'.
QString WithUnixBreaks(QString text) {
    // The pair goes first: "a\r\nb" becomes "a\nb", whereas replacing single 13s first would turn
    // it into two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

// Exclamation leaves the switch for the final return, which also gives a result for a value
// outside the enumeration.
QStyle::StandardPixmap IconPixmap(MessageStyle::Icon icon) {
    switch (icon) {
    case MessageStyle::Icon::Information:
        return QStyle::SP_MessageBoxInformation;
    case MessageStyle::Icon::Question:
        return QStyle::SP_MessageBoxQuestion;
    case MessageStyle::Icon::Exclamation:
        break;
    }
    return QStyle::SP_MessageBoxWarning;
}

// The icon is only a picture, so this German word is what a screen reader says for it. The cases
// must stay in step with IconPixmap.
QString IconName(MessageStyle::Icon icon) {
    switch (icon) {
    case MessageStyle::Icon::Information:
        return QStringLiteral("Information");
    case MessageStyle::Icon::Question:
        return QStringLiteral("Frage");
    case MessageStyle::Icon::Exclamation:
        break;
    }
    return QStringLiteral("Warnung");
}

QLabel* MakeIcon(MessageStyle::Icon kind, int size, QWidget* window) {
    auto* icon = new QLabel(window);
    icon->setObjectName(QStringLiteral("messageIcon"));
    icon->setPixmap(window->style()->standardIcon(IconPixmap(kind), nullptr, window).pixmap(size));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    icon->setAccessibleName(IconName(kind));
    return icon;
}

// The text's label in a scroll area of its own.
QScrollArea* MakeTextLabel(const QString& text, bool fixedPitch, QWidget* window) {
    auto* label = new QLabel(text, window);
    label->setObjectName(QStringLiteral("messageText"));
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAccessibleName(text);
    if (fixedPitch) {
        label->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    }
    auto* scroll = new QScrollArea(window);
    scroll->setObjectName(QStringLiteral("messageScroll"));
    scroll->setWidget(label);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    return scroll;
}

// A text too long for a label, in a view of its own.
LongTextView* MakeLongText(const QString& text, bool fixedPitch, QWidget* window) {
    auto* view = new LongTextView(text, kWrapCharacters, window);
    view->setObjectName(QStringLiteral("messageText"));
    view->setAccessibleName(text);
    if (fixedPitch) {
        view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    }
    return view;
}

// Makes `view` as wide as the reading width and as high as `limit`.
void SizeLongText(LongTextView& view, QSize limit, int bar) {
    const int width = (kWrapCharacters + 2) * view.fontMetrics().averageCharWidth() + bar + 2 * view.frameWidth();
    view.setFixedSize(QSize(width, limit.height()).boundedTo(limit));
}

// Gives `scroll`, which shows the text's label, the size of the text, wrapped at a reading width, but no more than
// `limit`; what is larger scrolls.
void SizeToText(QScrollArea& scroll, QSize limit, int bar) {
    QLabel& label = *qobject_cast<QLabel*>(scroll.widget());
    label.setWordWrap(false);
    QSize textSize = label.sizeHint();
    const int wrapWidth = std::min(limit.width(), kWrapCharacters * label.fontMetrics().averageCharWidth());
    if (textSize.width() > wrapWidth) {
        // A word wider than the wrap width keeps its line, which then scrolls across.
        label.setWordWrap(true);
        const int width = std::max(wrapWidth, label.minimumSizeHint().width());
        textSize = QSize(width, label.heightForWidth(width));
    }
    QSize viewport = textSize.boundedTo(limit);
    // A text that fits gets no scroll bar: the scroll area would otherwise guess one from the wrapped label's
    // minimum size and narrow the text under it.
    if (textSize.height() > limit.height()) {
        viewport.rwidth() = std::min(viewport.width() + bar, limit.width());
    } else {
        scroll.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    if (textSize.width() > limit.width()) {
        viewport.rheight() = std::min(viewport.height() + bar, limit.height());
    } else {
        scroll.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    scroll.setFixedSize(viewport.expandedTo(QSize(1, 1)));
}

} // namespace

MessageWindow::MessageWindow(const QString& name, const QString& message, const MessageStyle& style, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint) {
    setObjectName(name);
    const QString text = WithUnixBreaks(message);
    setAccessibleDescription(text);
    setWindowTitle(style.caption.isEmpty() ? QApplication::applicationName() : style.caption);
    setWindowModality(Qt::ApplicationModal);

    m_question = style.buttons == MessageStyle::Buttons::YesNo;
    const int iconSize = this->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    QLabel* icon = MakeIcon(style.icon, iconSize, this);
    const bool longText = text.size() > kLongestLabelText;
    QWidget* textView = longText ? static_cast<QWidget*>(MakeLongText(text, style.fixedPitch, this))
                                 : MakeTextLabel(text, style.fixedPitch, this);
    QList<QPushButton*> buttonList = MakeButtons(style.defaultNo);
    QPushButton* ok = buttonList.front()->isDefault() ? buttonList.front() : buttonList.back();

    auto* body = new QHBoxLayout;
    body->addWidget(icon, 0, Qt::AlignTop);
    body->addWidget(textView);
    body->addStretch(1); // a window grown for a picture keeps the text beside its icon
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* button : buttonList) {
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    QWidget* picture = style.picture ? style.picture(this) : nullptr;
    if (picture != nullptr) {
        layout->addWidget(picture, 1);
    }
    layout->addLayout(body, picture != nullptr ? 0 : 1);
    layout->addLayout(buttons);

    // As large as the text, but no more than 80 % of the screen; the rest scrolls.
    const QScreen* screen =
        owner != nullptr && owner->screen() != nullptr ? owner->screen() : QApplication::primaryScreen();
    const QSize available = screen != nullptr ? screen->availableGeometry().size() : QSize(800, 600);
    const QSize chrome = QSize(iconSize + 4 * layout->spacing(), ok->sizeHint().height() + 4 * layout->spacing()) +
                         QSize(layout->contentsMargins().left() + layout->contentsMargins().right(),
                               layout->contentsMargins().top() + layout->contentsMargins().bottom());
    const QSize limit = available * 0.8 - chrome;
    const int bar = this->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    if (longText) {
        SizeLongText(*static_cast<LongTextView*>(textView), limit, bar);
    } else {
        SizeToText(*static_cast<QScrollArea*>(textView), limit, bar);
    }
    if (picture != nullptr) {
        setSizeGripEnabled(true);
        control_factory::NameGrips(*this);
        setMinimumSize(minimumSizeHint());
        resize(sizeHint().boundedTo(available * 0.9));
    } else {
        setFixedSize(sizeHint());
    }
    ok->setFocus(Qt::OtherFocusReason);
}

QList<QPushButton*> MessageWindow::MakeButtons(bool defaultNo) {
    // OK, or Ja and Nein; the default one has the focus.
    QList<QPushButton*> buttonList;
    const auto addButton = [&](const QString& caption, int result) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(QString::number(result));
        button->setAutoDefault(true);
        QObject::connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
        buttonList.append(button);
        return button;
    };
    QPushButton* ok = nullptr;
    if (m_question) {
        QPushButton* yes = addButton(QStringLiteral("&Ja"), IDYES);
        QPushButton* no = addButton(QStringLiteral("&Nein"), IDNO);
        ok = defaultNo ? no : yes;
    } else {
        ok = addButton(QStringLiteral("OK"), IDOK);
    }
    ok->setDefault(true);
    return buttonList;
}

// With a lone OK button, Enter and Escape close the window wherever the focus is. For a question
// they go to QDialog, so that Enter can't answer for a button the user didn't choose.
void MessageWindow::keyPressEvent(QKeyEvent* event) {
    if (m_question) {
        // Enter on the focused button is QDialog's; Escape comes to reject().
        QDialog::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        done(IDOK);
        return;
    }
    QDialog::keyPressEvent(event);
}

// QDialog's own reject() would end with 0, which is none of the ids callers compare with.
void MessageWindow::reject() {
    done(m_question ? IDNO : IDOK);
}
