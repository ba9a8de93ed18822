/*
 * Fills the comparison list from the keywords found, sorts it on a heading click and hands it to
 * saving or printing. The constructor turns the keywords into rows once; after that m_rows alone
 * supplies the list, the sorting and the exported sheet. The public strings have to be set before
 * the window opens for the edits to show them.
 */
#include "windows/Vergleich.h"

#include "core/Scores.h"
#include "toolkit/Constants.h"
#include "toolkit/DataExchange.h"
#include "toolkit/HelpWindow.h"
#include "windows/HelpTexts.h"
#include "windows/TableExport.h"
#include "windows/VergleichIds.h"

namespace {

// Each count and score goes in twice, as cell text and as a number, because as text "10" would
// stand before "9". The two text columns get 0 as their number. The last value is the keyword's
// position in `found`, 0 for the first, since the size is read before the row is added.
std::vector<ScoreRows::Row> RowsOf(const std::vector<keywords::Keyword>& found) {
    std::vector<ScoreRows::Row> rows;
    rows.reserve(found.size());
    for (const keywords::Keyword& keyword : found) {
        rows.push_back({{keyword.entry, keyword.label, std::to_string(keyword.here), std::to_string(keyword.there),
                         scores::ScoreText(keyword.logLikelihood, ','), scores::ScoreText(keyword.logRatio, ',')},
                        {0, 0, static_cast<double>(keyword.here), static_cast<double>(keyword.there),
                         keyword.logLikelihood, keyword.logRatio},
                        static_cast<int>(rows.size())});
    }
    return rows;
}

} // namespace

CVergleich::CVergleich(const std::vector<keywords::Keyword>& found, CDialog* pParent)
    : CDialog(vergleich::kTemplate, pParent), m_rows(RowsOf(found), {false, false, true, true, true, true}) {
    // The list refers to m_rows from here on; m_rows is declared before m_listView and is
    // therefore destroyed after it.
    m_listView.SetRowSource(&m_rows);
}

bool CVergleich::OnInitDialog() {
    CDialog::OnInitDialog();
    m_listView.InsertColumn(0, "Eintrag", LVCFMT_LEFT, 150, -1);
    m_listView.InsertColumn(1, "Wortart", LVCFMT_LEFT, 90, -1);
    m_listView.InsertColumn(2, "Hier", LVCFMT_RIGHT, 70, -1);
    m_listView.InsertColumn(3, "Dort", LVCFMT_RIGHT, 70, -1);
    m_listView.InsertColumn(4, "Log-Likelihood", LVCFMT_RIGHT, 110, -1);
    m_listView.InsertColumn(5, "Log-Ratio", LVCFMT_RIGHT, 80, -1);
    m_listView.EnableSorting([this](int column, bool descending) { m_rows.SortBy(column, descending); }, {2, 3, 4, 5});
    m_listView.SelectRow(0);
    GotoDlgCtrl(vergleich::kList);
    // False leaves the focus on the list, where the line above put it.
    return false;
}

bool CVergleich::OnCommand(int id) {
    // A lambda, so that the sheet is built only for the two buttons that need it.
    const auto table = [this] { return m_rows.Sheet(QStringLiteral("Vergleich"), m_listView.Headings()); };
    if (id == vergleich::kSaveButton) {
        table_export::SaveTable(*this, "Vergleich.csv", table());
        return true;
    }
    if (id == vergleich::kPrintButton) {
        table_export::PrintTable(*this, table_export::Printout(*this, m_strSource, table()));
        return true;
    }
    return CDialog::OnCommand(id);
}

void CVergleich::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, vergleich::kList, m_listView);
    DDX_Text(pDX, vergleich::kReferenceEdit, m_strReference);
    DDX_Text(pDX, vergleich::kWordsEdit, m_strWords);
}

void CVergleich::OnHelp() {
    ShowHelp(*this, help_texts::kKeywords);
}
