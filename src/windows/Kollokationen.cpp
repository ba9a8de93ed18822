/*
 * Computes the collocates of one table row and lists them. OnInitDialog sets up the list and calls
 * Fill, which asks collocates::Of for the span in m_nSpan and puts the result into a new
 * ScoreRows; OnBerechnen calls Fill again once a typed span has passed its check. Sorting, saving,
 * printing and OnBelege work on that one m_rows, so a row number from the list has to be resolved
 * through ScoreRows::At.
 */
#include "windows/Kollokationen.h"

#include "core/Scores.h"
#include "toolkit/AfxMessageBox.h"
#include "toolkit/Constants.h"
#include "toolkit/DataExchange.h"
#include "toolkit/HelpWindow.h"
#include "windows/Belege.h"
#include "windows/ContextRows.h"
#include "windows/HelpTexts.h"
#include "windows/KollokationenIds.h"
#include "windows/TableExport.h"

CKollokationen::CKollokationen(std::string_view text, const std::vector<settled_words::Word>& words,
                               const VocabularyTable& table, int row, CDialog* pParent)
    : CDialog(kollokationen::kTemplate, pParent), m_text(text), m_words(words), m_table(table), m_row(row),
      m_strEntry(table.EntryText(row)) {}

bool CKollokationen::OnInitDialog() {
    CDialog::OnInitDialog();
    m_listView.InsertColumn(0, "Eintrag", LVCFMT_LEFT, 160, -1);
    m_listView.InsertColumn(1, "Wortart", LVCFMT_LEFT, 90, -1);
    m_listView.InsertColumn(2, "In der Spanne", LVCFMT_RIGHT, 100, -1);
    m_listView.InsertColumn(3, "Gesamt", LVCFMT_RIGHT, 70, -1);
    m_listView.InsertColumn(4, "Log-Likelihood", LVCFMT_RIGHT, 110, -1);
    // The callback looks m_rows up on each call because Fill replaces the object; the test covers
    // a call before the first Fill.
    m_listView.EnableSorting(
        [this](int column, bool descending) {
            if (m_rows) {
                m_rows->SortBy(column, descending);
            }
        },
        {2, 3, 4});
    m_listView.OnDoubleClick([this](int row) { OnBelege(row); });
    m_listView.AddMenuCommand(QStringLiteral("&Belege"), [this] {
        const std::vector<int> selected = m_listView.GetSelectedRows();
        // With nothing selected, -1 makes ScoreRows::At return nullptr, and OnBelege shows its
        // message.
        OnBelege(selected.empty() ? -1 : selected.front());
    });
    Fill();
    m_listView.SelectRow(0);
    GotoDlgCtrl(kollokationen::kList);
    return false;
}

bool CKollokationen::OnCommand(int id) {
    if (id == kollokationen::kComputeButton) {
        OnBerechnen();
        return true;
    }
    // Built only when a button asks for it, in the order shown at that moment.
    const auto table = [this] { return m_rows->Sheet(QStringLiteral("Kollokationen"), m_listView.Headings()); };
    if (id == kollokationen::kSaveButton) {
        table_export::SaveTable(*this, "Kollokationen.csv", table());
        return true;
    }
    if (id == kollokationen::kPrintButton) {
        table_export::PrintTable(*this, table_export::Printout(*this, m_strSource, table()));
        return true;
    }
    return CDialog::OnCommand(id);
}

void CKollokationen::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kollokationen::kList, m_listView);
    DDX_Text(pDX, kollokationen::kEntryEdit, m_strEntry);
    DDX_Text(pDX, kollokationen::kSpanEdit, m_nSpan);
}

void CKollokationen::OnHelp() {
    ShowHelp(*this, help_texts::kCollocates);
}

void CKollokationen::Fill() {
    std::vector<ScoreRows::Row> rows;
    for (const collocates::Collocate& found : collocates::Of(m_words, m_row, m_nSpan, m_table)) {
        // Cells and numbers run parallel by column, so the two text columns get a 0. The numbers
        // are needed for sorting: as text, "10" would stand before "9".
        rows.push_back(
            {{std::string(m_table.EntryText(found.row)), std::string(m_table.LabelText(found.row)),
              std::to_string(found.inSpan), std::to_string(found.total), scores::ScoreText(found.logLikelihood, ',')},
             {0, 0, static_cast<double>(found.inSpan), static_cast<double>(found.total), found.logLikelihood},
             found.row});
    }
    // The list holds a plain pointer to the rows, so it is detached before the assignment destroys
    // the old ScoreRows.
    m_listView.SetRowSource(nullptr);
    m_rows = std::make_unique<ScoreRows>(std::move(rows), std::vector<bool>{false, false, true, true, true});
    m_listView.SetRowSource(m_rows.get());
    m_listView.SortBy(-1, false);
}

void CKollokationen::OnBerechnen() {
    // Reading the fields overwrites m_nSpan, so the old value is kept: with 5 in force and 0
    // typed, the field goes back to 5 and still matches the list, which was not refilled.
    const std::int32_t before = m_nSpan;
    if (!UpdateData(true)) {
        return;
    }
    if (m_nSpan < 1 || m_nSpan > collocates::kLongestSpan) {
        m_nSpan = before;
        UpdateData(false);
        AfxMessageBox("Die Spanne muss zwischen 1 und 50 W\xF6rtern liegen.");
        GotoDlgCtrl(kollokationen::kSpanEdit);
        return;
    }
    Fill();
}

void CKollokationen::OnBelege(int row) {
    const ScoreRows::Row* shown = m_rows ? m_rows->At(row) : nullptr;
    if (shown == nullptr) {
        AfxMessageBox("Bitte eine Kollokation der Liste markieren.");
        return;
    }
    // The row's id is the collocate's table row, put there by Fill. The lines are declared before
    // the window that is given them, so they outlive it.
    ContextRows lines(m_text, collocates::SharedLines(m_words, m_row, shown->id, m_nSpan));
    CBelege window(lines, this);
    window.m_strEntry = m_strEntry + " \x96 " + shown->cells[0]; // en dash between the entry and the collocate
    window.m_strClass = std::string(m_table.LabelText(m_row));
    window.m_nCount = lines.RowCount();
    window.DoModal();
}
