#include "toolkit/CListCtrl.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QTableView>

#include "toolkit/Constants.h"
#include "toolkit/DialogLayout.h"
#include "toolkit/Windows1252.h"

namespace {

struct Column {
    QString heading;
    Qt::Alignment alignment;
    int width = 0;
};

// The font at which a column's width is its given number of pixels: Qt's default, the generic sans-serif family at
// 9 points.
QFont ReferenceFont() {
    return QFont(QStringLiteral("Sans Serif"), 9);
}

// `width` pixels of the reference font in pixels of `view`'s font, scaled as the dialog units are, so that a
// larger font widens the columns with the texts in them.
int ScaledWidth(int width, const QWidget& view) {
    const double scale = dialog_layout::BaseUnits(view.font()).x / dialog_layout::BaseUnits(ReferenceFont()).x;
    return static_cast<int>(std::lround(width * scale));
}

Qt::Alignment ToAlignment(int format) {
    return ((format & LVCFMT_RIGHT) != 0 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

} // namespace

// Answers the view straight from the row source: no copies, so the size of the table costs nothing until a row is
// painted or read.
class CListCtrl::Model : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() || m_source == nullptr ? 0 : std::max(0, m_source->RowCount());
    }

    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || m_source == nullptr || index.column() >= columnCount({})) {
            return {};
        }
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole || role == Qt::ToolTipRole) {
            return FromWindows1252(m_source->CellText(index.row(), index.column()));
        }
        if (role == Qt::TextAlignmentRole) {
            return QVariant::fromValue(m_columns[static_cast<std::size_t>(index.column())].alignment);
        }
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || section < 0 || section >= columnCount({})) {
            return {};
        }
        const Column& column = m_columns[static_cast<std::size_t>(section)];
        if (role == Qt::DisplayRole) {
            return column.heading;
        }
        if (role == Qt::TextAlignmentRole) {
            return QVariant::fromValue(column.alignment);
        }
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
    }

    void SetSource(const RowSource* source) {
        beginResetModel();
        m_source = source;
        endResetModel();
    }

    void Reset() {
        beginResetModel();
        endResetModel();
    }

    int InsertColumn(int position, Column column) {
        const int at = std::clamp(position, 0, static_cast<int>(m_columns.size()));
        beginInsertColumns({}, at, at);
        m_columns.insert(m_columns.begin() + at, std::move(column));
        endInsertColumns();
        return at;
    }

    const RowSource* Source() const { return m_source; }
    const std::vector<Column>& Columns() const { return m_columns; }

private:
    const RowSource* m_source = nullptr;
    std::vector<Column> m_columns;
};

CListCtrl::CListCtrl() : m_model(std::make_unique<Model>()) {}

CListCtrl::~CListCtrl() {
    if (m_view) {
        m_view->setModel(nullptr);
    }
}

void CListCtrl::SetRowSource(const RowSource* source) {
    m_model->SetSource(source);
}

void CListCtrl::Refresh() {
    m_model->Reset();
}

int CListCtrl::InsertColumn(int col, std::string_view heading, int format, int width, int /*subItem*/) {
    const int at = m_model->InsertColumn(col, {FromWindows1252(heading), ToAlignment(format), width});
    if (m_view) {
        m_view->horizontalHeader()->resizeSection(at, ScaledWidth(width, *m_view));
    }
    return at;
}

int CListCtrl::GetItemCount() const {
    return m_model->rowCount({});
}

std::string CListCtrl::GetItemText(int item, int subItem) const {
    const RowSource* source = m_model->Source();
    if (source == nullptr || item < 0 || item >= GetItemCount() || subItem < 0 || subItem >= m_model->columnCount({})) {
        return {};
    }
    return std::string(source->CellText(item, subItem));
}

QTableView* CListCtrl::Widget() const {
    return m_view;
}

void CListCtrl::Attach(QTableView* view) {
    if (m_view == view) {
        return;
    }
    if (m_view) {
        m_view->setModel(nullptr);
    }
    m_view = view;
    view->setModel(m_model.get());
    const std::vector<Column>& columns = m_model->Columns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        view->horizontalHeader()->resizeSection(static_cast<int>(i), ScaledWidth(columns[i].width, *view));
    }
}
