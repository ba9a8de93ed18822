#include "toolkit/AfxMessageBox.h"

#include <algorithm>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include "toolkit/Windows1252.h"

namespace {

constexpr char kWindowName[] = "AfxMessageBox";

// Assistive technology is to treat the message window as an alert, as it does a desktop message box.
QAccessibleInterface* MessageAccessibility(const QString& className, QObject* object) {
    if (className == QLatin1String("QDialog") && object != nullptr && object->isWidgetType() &&
        object->objectName() == QLatin1String(kWindowName)) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::AlertMessage);
    }
    return nullptr;
}

// Line breaks of the message (13 10, 13 or 10) as Qt's '\n'.
QString WithUnixBreaks(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

// The message window: icon, the text in a scroll area as large as the text but at most most of the screen, and
// the OK button below.
class MessageWindow : public QDialog {
public:
    MessageWindow(const QString& text, QWidget* owner)
        : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowCloseButtonHint) {
        setObjectName(QLatin1String(kWindowName));
        setWindowTitle(QApplication::applicationName());
        setWindowModality(Qt::ApplicationModal);

        auto* icon = new QLabel(this);
        const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(iconSize));
        icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
        icon->setAccessibleName(QStringLiteral("Warnung"));

        auto* label = new QLabel(text, this);
        label->setObjectName(QStringLiteral("messageText"));
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(false);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setAccessibleName(text);

        auto* scroll = new QScrollArea(this);
        scroll->setObjectName(QStringLiteral("messageScroll"));
        scroll->setWidget(label);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setFocusPolicy(Qt::NoFocus);

        auto* ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setObjectName(QStringLiteral("1"));
        ok->setDefault(true);
        ok->setAutoDefault(true);
        QObject::connect(ok, &QPushButton::clicked, this, [this] { done(IDOK); });

        auto* body = new QHBoxLayout;
        body->addWidget(icon, 0, Qt::AlignTop);
        body->addWidget(scroll, 1);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        buttons->addWidget(ok);
        buttons->addStretch(1);
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(body, 1);
        layout->addLayout(buttons);

        // As large as the text, but no more than 80 % of the screen; the rest scrolls.
        const QScreen* screen =
            owner != nullptr && owner->screen() != nullptr ? owner->screen() : QApplication::primaryScreen();
        const QSize available = screen != nullptr ? screen->availableGeometry().size() : QSize(800, 600);
        const QSize textSize = label->sizeHint();
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        const QSize chrome = QSize(iconSize + 4 * layout->spacing(), ok->sizeHint().height() + 4 * layout->spacing()) +
                             QSize(layout->contentsMargins().left() + layout->contentsMargins().right(),
                                   layout->contentsMargins().top() + layout->contentsMargins().bottom());
        const QSize limit = available * 0.8 - chrome;
        QSize viewport = textSize.boundedTo(limit);
        if (textSize.height() > limit.height()) {
            viewport.rwidth() = std::min(viewport.width() + bar, limit.width());
        }
        if (textSize.width() > limit.width()) {
            viewport.rheight() = std::min(viewport.height() + bar, limit.height());
        }
        scroll->setFixedSize(viewport.expandedTo(QSize(1, 1)));
        setFixedSize(sizeHint());
        ok->setFocus(Qt::OtherFocusReason);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            done(IDOK);
            return;
        }
        QDialog::keyPressEvent(event);
    }

    void reject() override { done(IDOK); }
};

} // namespace

int AfxMessageBox(std::string_view text, unsigned type, unsigned helpId) {
    return AfxMessageBox(FromWindows1252(text), type, helpId);
}

int AfxMessageBox(const QString& text, unsigned /*type*/, unsigned /*helpId*/) {
    QAccessible::installFactory(MessageAccessibility); // installed once; later calls change nothing
    MessageWindow window(WithUnixBreaks(text), QApplication::activeModalWidget());
    window.exec();
    return IDOK;
}
