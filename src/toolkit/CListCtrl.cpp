/*
 * Shows the rows of a caller's RowSource in a QTableView, with sorting, a context menu and copying
 * as text. The nested model holds the columns and settings, so they can be set before a view is
 * attached; ApplyToView carries them over to the view once there is one. With a view, heading
 * clicks, menu entries and SortBy all sort by changing the header's sort indicator, whose signal
 * runs the sort callback and then resets the model, so that the view reads the rows again. Cell
 * texts are fetched from the source on demand, which therefore has to stay alive while it is set.
 */
#include "toolkit/CListCtrl.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QAbstractTableModel>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFontDatabase>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableView>

#include "toolkit/Constants.h"
#include "toolkit/DialogLayout.h"
#include "toolkit/TableText.h"
#include "toolkit/Windows1252.h"

namespace {

struct Column {
    QString heading;
    Qt::Alignment alignment;
    // In pixels at the reference font; ApplyToView scales it to the view's font and ignores it
    // when `characters` is set.
    int width = 0;
    // The direction of the first sort by this column; sorting by it again reverses the direction.
    bool descendingFirst = false;
    bool bold = false;
    int characters = 0; // width in average characters instead of `width`, when > 0
};

struct MenuCommand {
    QString text;
    std::function<void()> command;
    bool needsRows = true; // offered only while rows are selected
};

// The font at which a column's width is its given number of pixels: Qt's default, the generic sans-serif family at
// 9 points.
QFont ReferenceFont() {
    return QFont(QStringLiteral("Sans Serif"), 9);
}

// `width` pixels of the reference font in pixels of `view`'s font, scaled as the dialog units are, so that a
// larger font widens the columns with the texts in them.
int ScaledWidth(int width, const QWidget& view) {
    // Only the ratio of the horizontal base units counts: 9 for the view against 6 for the
    // reference turns a width of 100 into 150.
    const double scale = dialog_layout::BaseUnits(view.font()).x / dialog_layout::BaseUnits(ReferenceFont()).x;
    return static_cast<int>(std::lround(width * scale));
}

// Only the LVCFMT_RIGHT bit is looked at; a format without it is aligned left.
Qt::Alignment ToAlignment(int format) {
    return ((format & LVCFMT_RIGHT) != 0 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

} // namespace

// Answers the view straight from the row source: no copies, so the size of the table costs nothing until a row is
// painted or read.
class CListCtrl::Model : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex& parent) const override {
        // A table's cells have no children, so a valid parent has no rows. A negative count from
        // the source is treated as an empty table.
        return parent.isValid() || m_source == nullptr ? 0 : std::max(0, m_source->RowCount());
    }

    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || m_source == nullptr || index.column() >= columnCount({})) {
            return {};
        }
        // The tooltip repeats the cell's text, so a text cut off by a narrow column can still be
        // read in full.
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole || role == Qt::ToolTipRole) {
            return FromWindows1252(m_source->CellText(index.row(), index.column()));
        }
        const Column& column = m_columns[static_cast<std::size_t>(index.column())];
        if (role == Qt::TextAlignmentRole) {
            return QVariant::fromValue(column.alignment);
        }
        if (role == Qt::FontRole && (column.bold || m_fixedPitch)) {
            // A default QFont with just its weight set lets the delegate take family and size from
            // the view's font; the fixed-pitch font replaces them.
            QFont font = m_fixedPitch ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : QFont();
            font.setBold(column.bold);
            return font;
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
        // QHeaderView asks for this role when a heading other than the currently sorted one is
        // clicked; SortAsHeadingClick applies the same rule for the menu.
        if (role == Qt::InitialSortOrderRole) {
            return column.descendingFirst ? Qt::DescendingOrder : Qt::AscendingOrder;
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
        // With three columns, position 10 becomes 3 (appended) and -1 becomes 0. Callers get the
        // position actually used, and columns from there on move up by one.
        const int at = std::clamp(position, 0, static_cast<int>(m_columns.size()));
        beginInsertColumns({}, at, at);
        m_columns.insert(m_columns.begin() + at, std::move(column));
        endInsertColumns();
        return at;
    }

    const RowSource* Source() const { return m_source; }
    std::vector<Column>& Columns() { return m_columns; }

    std::function<void(int column, bool descending)> m_sort; // empty: headings are not clickable
    std::vector<MenuCommand> m_menuCommands;
    std::function<void(int row)> m_doubleClick;
    bool m_fixedPitch = false;
    bool m_sortedOnce = false; // a heading has been clicked (or SortBy called)
    CListCtrl* m_control = nullptr;

protected:
    // Ctrl+C copies whole rows, not the current cell as the view would.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
            m_control->CopySelection();
            // Consumes the key press; otherwise the view would handle it as well and replace the
            // copied rows with the current cell.
            return true;
        }
        return QAbstractTableModel::eventFilter(watched, event);
    }

private:
    const RowSource* m_source = nullptr;
    std::vector<Column> m_columns;
};

CListCtrl::CListCtrl() : m_model(std::make_unique<Model>()) {
    // The model's event filter calls CopySelection through this pointer.
    m_model->m_control = this;
}

CListCtrl::~CListCtrl() {
    if (m_view) {
        m_view->setModel(nullptr);
    }
}

// The source is borrowed, not owned. nullptr empties the table but keeps its columns.
void CListCtrl::SetRowSource(const RowSource* source) {
    m_model->SetSource(source);
}

// Needed after the source's rows have changed, since the model does not notice that by itself. The
// reset also clears the selection.
void CListCtrl::Refresh() {
    m_model->Reset();
}

int CListCtrl::InsertColumn(int col, std::string_view heading, int format, int width, int /*subItem*/) {
    const int at = m_model->InsertColumn(col, {FromWindows1252(heading), ToAlignment(format), width});
    ApplyToView();
    return at;
}

int CListCtrl::GetItemCount() const {
    return m_model->rowCount({});
}

// Returns a copy of the cell in the source's Windows-1252 bytes; a position outside the table, or
// no source, gives an empty string.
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
    // Attaching the same view again must not connect the signals a second time, or each sort and
    // double-click would run its callback twice.
    if (m_view == view) {
        return;
    }
    if (m_view) {
        m_view->removeEventFilter(m_model.get());
        m_view->setModel(nullptr);
    }
    m_view = view;
    view->setModel(m_model.get());
    view->installEventFilter(m_model.get());
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is built anew for each request, so it reflects the selection, commands and columns
    // of that moment.
    QObject::connect(view, &QWidget::customContextMenuRequested, view, [this](const QPoint& at) {
        QMenu menu(m_view);
        menu.setObjectName(QStringLiteral("listMenu"));
        QAction* copy = menu.addAction(QStringLiteral("&Kopieren"), [this] { CopySelection(); });
        // Shows the key beside the text; in the table itself the model's event filter handles
        // Ctrl+C.
        copy->setShortcut(QKeySequence::Copy);
        copy->setEnabled(!GetSelectedRows().empty());
        menu.addAction(QStringLiteral("&Alles ausw\u00E4hlen"), [this] { SelectAll(); })
            ->setShortcut(QKeySequence::SelectAll);
        if (!m_model->m_menuCommands.empty()) {
            menu.addSeparator();
        }
        for (const MenuCommand& command : m_model->m_menuCommands) {
            menu.addAction(command.text, command.command)->setEnabled(!command.needsRows || !GetSelectedRows().empty());
        }
        if (m_model->m_sort) {
            menu.addSeparator();
            const QStringList headings = Headings();
            for (qsizetype i = 0; i < headings.size(); ++i) {
                const int column = static_cast<int>(i);
                // Hidden columns get no entry, but the others keep their model index: with column
                // 1 hidden, the second entry still sorts by column 2.
                if (m_view->isColumnHidden(column)) {
                    continue;
                }
                menu.addAction(QStringLiteral("Nach \u00BB%1\u00AB sortieren").arg(headings[i]),
                               [this, column] { SortAsHeadingClick(column); });
            }
        }
        menu.exec(m_view->viewport()->mapToGlobal(at));
    });
    QObject::connect(view, &QAbstractItemView::doubleClicked, view, [this](const QModelIndex& index) {
        if (m_model->m_doubleClick && index.isValid()) {
            m_model->m_doubleClick(index.row());
        }
    });
    // The one place where an attached table is sorted: the signal comes from heading clicks as
    // well as from SortBy. Column -1 means that no column is sorted and is ignored. Refresh has to
    // follow the callback, so that the view reads the rows in their new order.
    QObject::connect(view->horizontalHeader(), &QHeaderView::sortIndicatorChanged, view,
                     [this](int column, Qt::SortOrder order) {
                         if (m_model->m_sort && column >= 0) {
                             m_model->m_sortedOnce = true;
                             m_view->horizontalHeader()->setSortIndicatorShown(true);
                             m_model->m_sort(column, order == Qt::DescendingOrder);
                             Refresh();
                         }
                     });
    ApplyToView();
}

// Does nothing without a view; Attach calls it again once there is one. Each call gives every
// column its computed width anew, replacing any width set in the meantime.
void CListCtrl::ApplyToView() {
    if (!m_view) {
        return;
    }
    QHeaderView* header = m_view->horizontalHeader();
    const bool sortable = static_cast<bool>(m_model->m_sort);
    header->setSectionsClickable(sortable);
    // The indicator (and the room Qt keeps for it in every heading) shows from the first sort on.
    if (!m_model->m_sortedOnce) {
        const QSignalBlocker quiet(header);
        // With section -1 no column counts as sorted, so the first click on any heading, column 0
        // included, takes that column's initial order instead of reversing an existing one.
        header->setSortIndicator(-1, Qt::AscendingOrder);
    }
    header->setSortIndicatorShown(sortable && m_model->m_sortedOnce);
    QFont font = m_model->m_fixedPitch ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : m_view->font();
    const QFontMetrics metrics(font);
    // Row height only ever grows here: a font height of 15 raises a default of 17 to 19, while a
    // default of 30 stays.
    m_view->verticalHeader()->setDefaultSectionSize(
        std::max(m_view->verticalHeader()->defaultSectionSize(), metrics.height() + 4));
    const std::vector<Column>& columns = m_model->Columns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // With a focus margin of 2 this gives 2 * (2 + 1) + 8 = 14, so ten characters averaging 7
        // pixels make a column 84 pixels wide.
        const int margins = 2 * (m_view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_view) + 1) + 8;
        const int width = columns[i].characters > 0 ? columns[i].characters * metrics.averageCharWidth() + margins
                                                    : ScaledWidth(columns[i].width, *m_view);
        header->resizeSection(static_cast<int>(i), width);
    }
}

// The columns named in `descendingFirst` must have been inserted before; indexes outside the table
// are skipped. An empty `sort` turns clicking on headings off again.
void CListCtrl::EnableSorting(std::function<void(int column, bool descending)> sort, std::vector<int> descendingFirst) {
    m_model->m_sort = std::move(sort);
    for (const int column : descendingFirst) {
        if (column >= 0 && static_cast<std::size_t>(column) < m_model->Columns().size()) {
            m_model->Columns()[static_cast<std::size_t>(column)].descendingFirst = true;
        }
    }
    ApplyToView();
}

void CListCtrl::SortBy(int column, bool descending) {
    if (m_view) {
        // Changing the indicator triggers the handler connected in Attach, which does the sorting;
        // calling m_sort here too would sort twice. Without a view there is no such signal, so the
        // other branch sorts directly.
        m_view->horizontalHeader()->setSortIndicator(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    } else if (m_model->m_sort && column >= 0) {
        m_model->m_sort(column, descending);
        Refresh();
    }
}

void CListCtrl::SortAsHeadingClick(int column) {
    const std::vector<Column>& columns = m_model->Columns();
    if (column < 0 || static_cast<std::size_t>(column) >= columns.size()) {
        return;
    }
    // A column marked descendingFirst is sorted descending when first picked and ascending when
    // picked again.
    SortBy(column,
           SortColumn() == column ? !SortDescending() : columns[static_cast<std::size_t>(column)].descendingFirst);
}

int CListCtrl::SortColumn() const {
    // Before the first sort the indicator is hidden, which is reported as -1, just like a missing
    // view.
    return m_view && m_view->horizontalHeader()->isSortIndicatorShown()
               ? m_view->horizontalHeader()->sortIndicatorSection()
               : -1;
}

bool CListCtrl::SortDescending() const {
    return m_view && m_view->horizontalHeader()->sortIndicatorOrder() == Qt::DescendingOrder;
}

std::vector<int> CListCtrl::GetSelectedRows() const {
    std::vector<int> rows;
    if (!m_view || m_view->selectionModel() == nullptr) {
        return rows;
    }
    for (const QModelIndex& index : m_view->selectionModel()->selectedRows()) {
        rows.push_back(index.row());
    }
    // The selection model lists rows in no guaranteed order; sorting makes copied text follow the
    // table: rows 7 and 2 come out as 2, 7.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void CListCtrl::SelectRow(int row) {
    if (m_view && row >= 0 && row < GetItemCount()) {
        // Moves the current cell along with the selection, so that the arrow keys continue from
        // this row.
        m_view->setCurrentIndex(m_model->index(row, 0));
        m_view->selectRow(row);
    }
}

void CListCtrl::SelectAll() {
    if (m_view) {
        m_view->selectAll();
    }
}

QStringList CListCtrl::Headings() const {
    QStringList headings;
    for (const Column& column : m_model->Columns()) {
        // Drops the mnemonic marks, so that "&Name" appears as "Name" in the copied text and in
        // the sort entries of the menu.
        headings.append(QString(column.heading).remove(u'&'));
    }
    return headings;
}

// The heading line comes first, then one line per entry of `rows` in the order given. Hidden
// columns are included, as the loop runs over the model's columns.
QString CListCtrl::RowsAsText(const std::vector<int>& rows) const {
    QString text = table_text::Line(Headings(), table_text::Format::Tsv);
    const int columns = m_model->columnCount({});
    for (const int row : rows) {
        QStringList cells;
        for (int column = 0; column < columns; ++column) {
            cells.append(FromWindows1252(GetItemText(row, column)));
        }
        text += table_text::Line(cells, table_text::Format::Tsv);
    }
    return text;
}

void CListCtrl::CopySelection() const {
    const std::vector<int> rows = GetSelectedRows();
    // With nothing selected the clipboard keeps its content, rather than receiving just a heading
    // line.
    if (!rows.empty()) {
        QApplication::clipboard()->setText(RowsAsText(rows));
    }
}

// Commands appear in the order they were added, and may be added before or after Attach.
void CListCtrl::AddMenuCommand(const QString& text, std::function<void()> command, bool needsRows) {
    m_model->m_menuCommands.push_back({text, std::move(command), needsRows});
}

void CListCtrl::OnDoubleClick(std::function<void(int row)> command) {
    m_model->m_doubleClick = std::move(command);
}

void CListCtrl::SetFixedPitch(bool fixedPitch) {
    m_model->m_fixedPitch = fixedPitch;
    // Widths given in characters and the row height depend on the font, so they are recomputed
    // before the reset makes the view ask for the cell fonts again.
    ApplyToView();
    Refresh();
}

void CListCtrl::SetColumnBold(int column) {
    if (column >= 0 && static_cast<std::size_t>(column) < m_model->Columns().size()) {
        // Sets just the flag; the view picks it up when it next asks the model for a cell's font.
        m_model->Columns()[static_cast<std::size_t>(column)].bold = true;
    }
}

void CListCtrl::SetColumnCharacters(int column, int characters) {
    if (column >= 0 && static_cast<std::size_t>(column) < m_model->Columns().size()) {
        // A value of 0 or less returns the column to its width in pixels.
        m_model->Columns()[static_cast<std::size_t>(column)].characters = characters;
        ApplyToView();
    }
}
