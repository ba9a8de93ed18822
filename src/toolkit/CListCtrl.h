#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <QPointer>

class QTableView;
struct CDataExchange;

// A report-view list over a row source: it stores no rows itself but shows whatever the source holds, so a table of
// any size opens at once and scrolls smoothly. Rows are selected whole, several at a time, and a selection has no
// effect; clicking a heading changes nothing (the source decides the order). Bind it to a template's list view with
// DDX_Control; columns may be inserted before or after binding.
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

    // The bound list view, or nullptr while not bound (before DDX_Control, after the dialog closed).
    QTableView* Widget() const;

private:
    class Model;
    friend void DDX_Control(CDataExchange* pDX, int id, CListCtrl& control);
    void Attach(QTableView* view);

    std::unique_ptr<Model> m_model;
    QPointer<QTableView> m_view;
};
