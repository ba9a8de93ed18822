#pragma once

#include <vector>

#include <QObject>
#include <QPointer>

class QTableView;

// Lets the columns of a list share its width as its window grows: the width the list gains beyond its width at the
// window's smallest size (and beyond the columns' own widths) goes to the columns in the shares of the widths they
// had when the stretch was installed, and the last column reaches to the list's right edge. At the smallest size
// every column but the last keeps its width exactly; a list narrower than its columns shows them as set (and
// scrolls). Hidden columns take no share, and the last column shown reaches to the edge.
class ColumnStretch final : public QObject {
public:
    // Installs the stretch on `view` (owned by it) with the view's current column widths as the widths it never
    // goes below; nothing for nullptr.
    static void Install(QTableView* view);
    // Shares the width out again, after columns of `view` were hidden or shown.
    static void Refit(QTableView* view);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ColumnStretch(QTableView* view, std::vector<int> widths);
    void Fit();

    QPointer<QTableView> m_view;
    std::vector<int> m_widths; // the columns' widths when installed
};
