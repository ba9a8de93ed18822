/*
 * Puts a label and a drop-down list above a field and keeps them there when the field is laid out
 * anew. m_whole holds the area the three share, m_placed the part left to the field. Show brings
 * the choice up or takes it away, and both it and the event filter divide the area through Place.
 */
#include "windows/FileChoice.h"

#include <utility>

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QSignalBlocker>

FileChoice::FileChoice(QWidget* field, std::function<void(int)> chosen)
    : QObject(field), m_field(field), m_chosen(std::move(chosen)) {}

void FileChoice::Show(const QStringList& names, int current) {
    if (m_field == nullptr) {
        return;
    }
    if (names.size() < 2) {
        if (m_shown) {
            // Cleared before the field grows back, or the event filter would take that for a new
            // layout and shrink it again.
            m_shown = false;
            m_label->hide();
            m_list->hide();
            m_field->setGeometry(m_whole);
        }
        return;
    }
    if (m_list == nullptr) {
        QWidget* window = m_field->parentWidget();
        m_label = new QLabel(QStringLiteral("Da&tei:"), window);
        m_list = new QComboBox(window);
        m_list->setObjectName(QStringLiteral("FileChoice"));
        m_list->setAccessibleName(QStringLiteral("Datei"));
        m_label->setBuddy(m_list);
        QWidget::setTabOrder(m_list, m_field);
        QObject::connect(m_list, &QComboBox::activated, this, [this](int index) { m_chosen(index); });
    }
    {
        const QSignalBlocker quiet(m_list);
        m_list->clear();
        m_list->addItems(names);
        m_list->setCurrentIndex(current);
    }
    // The field has its whole area only while the choice is hidden; read again later, m_whole
    // would lose the list's height on each call.
    if (!m_shown) {
        m_shown = true;
        m_whole = m_field->geometry();
        m_field->installEventFilter(this);
    }
    m_label->show();
    m_list->show();
    Place(m_whole);
}

void FileChoice::Place(const QRect& whole) {
    const int height = m_list->sizeHint().height();
    const int labelWidth = m_label->sizeHint().width();
    const int gap = 4;
    m_label->setGeometry(whole.left(), whole.top(), labelWidth, height);
    m_list->setGeometry(whole.left() + labelWidth + gap, whole.top(), whole.width() - labelWidth - gap, height);
    // Set before the field moves, because setGeometry can deliver its events at once and the
    // filter compares with this. With a list 24 high, a field at top 10 and 300 high goes to top
    // 38 and 272 high.
    m_placed = whole.adjusted(0, height + gap, 0, 0);
    m_field->setGeometry(m_placed);
}

bool FileChoice::eventFilter(QObject* watched, QEvent* event) {
    // The window puts the field back to its whole area as it follows its size; the choice then takes its top again.
    if (watched == m_field && m_shown && (event->type() == QEvent::Resize || event->type() == QEvent::Move) &&
        m_field->geometry() != m_placed) {
        m_whole = m_field->geometry();
        Place(m_whole);
    }
    return QObject::eventFilter(watched, event);
}
