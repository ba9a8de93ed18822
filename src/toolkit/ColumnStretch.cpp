#include "toolkit/ColumnStretch.h"

#include <algorithm>

#include <QEvent>
#include <QHeaderView>
#include <QTableView>

void ColumnStretch::Install(QTableView* view) {
    if (view == nullptr) {
        return;
    }
    std::vector<int> widths;
    for (int column = 0; column < view->model()->columnCount(); ++column) {
        widths.push_back(view->horizontalHeader()->sectionSize(column));
    }
    auto* stretch = new ColumnStretch(view, std::move(widths)); // owned by the view
    view->viewport()->installEventFilter(stretch);
    stretch->Fit();
}

ColumnStretch::ColumnStretch(QTableView* view, std::vector<int> widths)
    : QObject(view), m_view(view), m_widths(std::move(widths)) {}

bool ColumnStretch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && m_view && watched == m_view->viewport()) {
        Fit();
    }
    return QObject::eventFilter(watched, event);
}

void ColumnStretch::Refit(QTableView* view) {
    if (view == nullptr) {
        return;
    }
    for (QObject* child : view->children()) {
        if (auto* stretch = dynamic_cast<ColumnStretch*>(child)) {
            stretch->Fit();
        }
    }
}

void ColumnStretch::Fit() {
    if (!m_view || m_widths.empty()) {
        return;
    }
    QHeaderView* header = m_view->horizontalHeader();
    std::vector<int> shown; // the columns not hidden
    int total = 0;
    for (std::size_t column = 0; column < m_widths.size(); ++column) {
        if (!header->isSectionHidden(static_cast<int>(column))) {
            shown.push_back(static_cast<int>(column));
            total += m_widths[column];
        }
    }
    const int available = m_view->viewport()->width();
    // The list's width at the window's smallest size, its opening size: what the window has grown since then is
    // shared out, so that at that size every column but the last keeps its width exactly.
    const QWidget* window = m_view->window();
    const int opening = available - std::max(0, window->width() - window->minimumWidth());
    const int extra = available - std::max(total, opening);
    int given = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        int width = m_widths[static_cast<std::size_t>(shown[i])];
        if (i + 1 == shown.size()) {
            // The last column ends at the list's right edge once the columns fit.
            width = std::max(width, available - given);
        } else if (extra > 0 && total > 0) {
            width += static_cast<int>(static_cast<long long>(extra) * width / total);
        }
        header->resizeSection(shown[i], width);
        given += width;
    }
}
