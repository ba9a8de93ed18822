#include "toolkit/ColumnStretch.h"

#include <algorithm>
#include <numeric>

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

void ColumnStretch::Fit() {
    if (!m_view || m_widths.empty()) {
        return;
    }
    const int total = std::accumulate(m_widths.begin(), m_widths.end(), 0);
    const int available = m_view->viewport()->width();
    // The list's width at the window's smallest size, its opening size: what the window has grown since then is
    // shared out, so that at that size every column but the last keeps its width exactly.
    const QWidget* window = m_view->window();
    const int opening = available - std::max(0, window->width() - window->minimumWidth());
    const int extra = available - std::max(total, opening);
    QHeaderView* header = m_view->horizontalHeader();
    int given = 0;
    for (std::size_t column = 0; column < m_widths.size(); ++column) {
        int width = m_widths[column];
        if (column + 1 == m_widths.size()) {
            // The last column ends at the list's right edge once the columns fit.
            width = std::max(width, available - given);
        } else if (extra > 0 && total > 0) {
            width += static_cast<int>(static_cast<long long>(extra) * width / total);
        }
        header->resizeSection(static_cast<int>(column), width);
        given += width;
    }
}
