#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QPointer>
#include <QString>
#include <QStringList>

class QTableView;
struct CDataExchange;

// A report-view list over a row source: it stores no rows itself but shows whatever the source holds, so a table of
// any size opens at once and scrolls smoothly. Rows are selected whole, several at a time. Clicking a heading changes
// nothing unless sorting is enabled (the source decides the order). Ctrl+C copies the selected rows as text, Ctrl+A
// selects all, and the context menu offers both and the commands added to it. Bind it to a template's list view with
// DDX_Control; columns may be inserted and everything else set before or after binding.
class CListCtrl {
public:
    // The rows to show. Cells are Windows-1252 bytes. The views returned must stay valid until the next call on the
    // source or the next Refresh.
    class RowSource {
    public:
        virtual ~RowSource() = default;
        // Number of rows, >= 0.
        virtual int RowCount() const = 0;
        // Text of `column` (0 = the item, 1.. = sub-items) in `row`; empty for a column the source does not have.
        virtual std::string_view CellText(int row, int column) const = 0;
    };

    CListCtrl();
    ~CListCtrl();
    CListCtrl(const CListCtrl&) = delete;
    CListCtrl& operator=(const CListCtrl&) = delete;

    // Shows `source` (nullptr: no rows). The source is not owned and must outlive its use here: call
    // SetRowSource(nullptr) or destroy this control before destroying the source.
    void SetRowSource(const RowSource* source);

    // Shows the source's current rows again; call it after the source changed (rows added, removed or edited).
    void Refresh();

    // Inserts a column at position `col` (clamped to the end) with `heading` (Windows-1252), alignment `format`
    // (LVCFMT_LEFT or LVCFMT_RIGHT, for heading and cells) and `width` in pixels at Qt's default font (9 points),
    // scaled with the list's font as the dialog units are; `subItem` is accepted for compatibility (the source's column
    // number is the position). Returns the position used.
    int InsertColumn(int col, std::string_view heading, int format, int width, int subItem = -1);

    // Number of rows of the source (0 without a source).
    int GetItemCount() const;

    // The text of `item`, `subItem` as the source gives it; empty for a row or column outside the table.
    std::string GetItemText(int item, int subItem) const;

    // Makes the headings clickable. A click on a heading calls `sort` with that column and the order, shows Qt's sort
    // indicator on it and shows the rows again; a second click on the same heading reverses the order. The first
    // click on a column asks for descending order when the column is in `descendingFirst`, else ascending. Before
    // the first click no indicator shows: the source's own order stands. The context menu offers the same clicks as
    // "Nach \u00BBheading\u00AB sortieren", for the keyboard and assistive technology, which cannot click a heading.
    void EnableSorting(std::function<void(int column, bool descending)> sort, std::vector<int> descendingFirst = {});
    // Sorts as a click on `column`'s heading that ends in `descending` order would; -1 removes the indicator only.
    void SortBy(int column, bool descending);
    // The column of the last sort, -1 before any; and whether it was descending.
    int SortColumn() const;
    bool SortDescending() const;

    // The selected rows in display order (empty when the list is not bound).
    std::vector<int> GetSelectedRows() const;
    // Selects every row.
    void SelectAll();
    // Makes `row` the current row and selects it alone; nothing for a row outside the list.
    void SelectRow(int row);

    // The headings and then `rows` of the source, one line each with TAB between the cells, quoted where a cell
    // holds a TAB, a line break or a double quote (see table_text). What Ctrl+C puts on the clipboard.
    QString RowsAsText(const std::vector<int>& rows) const;
    // Puts RowsAsText of the selected rows on the clipboard; nothing when none is selected.
    void CopySelection() const;

    // Adds `text` (with '&' before the mnemonic) to the context menu, after "Kopieren" and "Alles ausw\u00E4hlen";
    // `command` runs when it is chosen, with the rows selected; it is offered only while rows are selected unless
    // `needsRows` is false.
    void AddMenuCommand(const QString& text, std::function<void()> command, bool needsRows = true);
    // `command` runs with the row double-clicked.
    void OnDoubleClick(std::function<void(int row)> command);

    // Shows the cells in the system's fixed-width font, so that text in columns lines up.
    void SetFixedPitch(bool fixedPitch);
    // Shows the cells of `column` in bold.
    void SetColumnBold(int column);
    // Sets the width of `column` to hold `characters` average characters of the list's font, plus the cell margins.
    void SetColumnCharacters(int column, int characters);

    // The headings as shown (without mnemonics), one per column.
    QStringList Headings() const;

    // The bound list view, or nullptr while not bound (before DDX_Control, after the dialog closed).
    QTableView* Widget() const;

private:
    class Model;
    friend void DDX_Control(CDataExchange* pDX, int id, CListCtrl& control);
    void Attach(QTableView* view);
    void ApplyToView();
    // Sorts as a click on `column`'s heading does: reversed when the list is sorted by it, else in its first order.
    void SortAsHeadingClick(int column);

    std::unique_ptr<Model> m_model;
    QPointer<QTableView> m_view;
};
