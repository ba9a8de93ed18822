/*
 * Fills a drop-down list found by template id and reports the user's choices in it.
 */
#include "toolkit/ComboBox.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "toolkit/ControlLookup.h"
#include "toolkit/Windows1252.h"

namespace combo_box {

void SetItems(const ControlLookup& dialog, int id, const std::vector<std::string>& items) {
    auto* box = qobject_cast<QComboBox*>(dialog.GetDlgItem(id));
    if (box == nullptr) {
        return;
    }
    // Clearing and refilling move the current index, so the box's signals stay blocked until the
    // function returns.
    const QSignalBlocker quiet(box);
    box->clear();
    for (const std::string& item : items) {
        box->addItem(FromWindows1252(item));
    }
    box->setCurrentIndex(items.empty() ? -1 : 0);
}

void OnChosen(const ControlLookup& dialog, int id, std::function<void()> changed) {
    auto* box = qobject_cast<QComboBox*>(dialog.GetDlgItem(id));
    if (box != nullptr) {
        // Qt emits activated only for user interaction; box as context ends the connection with
        // it.
        QObject::connect(box, &QComboBox::activated, box, [changed = std::move(changed)](int) { changed(); });
    }
}

} // namespace combo_box
