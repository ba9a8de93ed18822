#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Collocates.h"
#include "core/SettledWords.h"
#include "core/VocabularyTable.h"
#include "toolkit/CDialog.h"
#include "toolkit/CListCtrl.h"
#include "windows/ScoreRows.h"

// The window "Kollokationen": the entries whose words stand within "Sp&anne:" words left or right of the
// occurrences of one entry, with their words in the spans, their words in the whole text and the log-likelihood of
// the two (see collocates::Of), highest score first. A click on a heading sorts by that column; a double-click (or
// "&Belege" in the context menu) opens the lines of the entry that have the collocate in their span;
// "Be&rechnen" takes a new span; "&Speichern..." writes the list as CSV, TSV or a workbook, "&Drucken..." prints it;
// "&Ende", Enter and Escape close it.
class CKollokationen : public CDialog {
public:
    // `text` is the analysed text, `words` every word of it with its row (settled_words::All), `table` the run's
    // table and `row` the entry; all must outlive the window.
    CKollokationen(std::string_view text, const std::vector<settled_words::Word>& words, const VocabularyTable& table,
                   int row, CDialog* pParent = nullptr);

    std::int32_t m_nSpan = collocates::kDefaultSpan;
    QString m_strSource; // the name of the file the text came from, the title of a printout; empty for "Text"

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id) override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnHelp() override;

private:
    // The collocates with m_nSpan, shown in the list in their first order.
    void Fill();
    void OnBerechnen();
    void OnBelege(int row);

    std::string_view m_text;
    const std::vector<settled_words::Word>& m_words;
    const VocabularyTable& m_table;
    int m_row;
    std::string m_strEntry;
    std::unique_ptr<ScoreRows> m_rows;
    CListCtrl m_listView;
};
