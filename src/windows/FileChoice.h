#pragma once

#include <functional>

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QStringList>

class QComboBox;
class QLabel;
class QWidget;

// The choice of the file shown in the text field while several files are loaded: a label "Da&tei:" and a drop-down
// list above the field, which gives up their height. Made when first needed, so a window with one file has no
// trace of it; hidden again with one file, when the field gets its whole height back. It follows the field as the
// window grows or shrinks.
class FileChoice final : public QObject {
public:
    // `field` is the text field; `chosen` is called with the index of a file the user chooses.
    FileChoice(QWidget* field, std::function<void(int)> chosen);

    // Lists `names` with `current` chosen and shows the choice; with fewer than two names, hides it.
    void Show(const QStringList& names, int current);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Places the label and list at the top of `whole` (the field's own area) and the field below them.
    void Place(const QRect& whole);

    QPointer<QWidget> m_field;
    QLabel* m_label = nullptr; // owned by the window, as the list
    QComboBox* m_list = nullptr;
    std::function<void(int)> m_chosen;
    bool m_shown = false;
    QRect m_whole;  // the field's area without the choice
    QRect m_placed; // where the field was put below the choice
};
