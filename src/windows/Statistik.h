#pragma once

#include "core/Analysis.h"
#include "core/AnalysisHost.h"
#include "toolkit/CDialog.h"
#include "toolkit/CListCtrl.h"
#include "windows/VocabularyRows.h"

// The "Statistik" window: runs one analysis of m_strAnalyse while it initialises, before it is
// visible, asking about new words in "Neues Wort" windows; then shows the vocabulary table and the
// three figures. "&Histogramm" shows the length histogram, "&Ende" (also Enter and Escape) closes it.
// The analysis members (m_strAnalyse, m_listWords, the figures) come from Analysis.
class CStatistik : public CDialog, private AnalysisHost, public Analysis {
public:
    explicit CStatistik(CDialog* pParent = nullptr);

    // What is remembered, while the main window's "Entscheidungen merken" is on; nullptr for the plain run.
    // The run reads it, and what the run learns is added to it once the run has ended as it should. Not owned;
    // must outlive the window.
    Lexicon* m_pMemory = nullptr;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id) override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnHelp() override;

private:
    Decision RequestDecision(const DecisionRequest& request) override;
    void ShowMessage(std::string_view text) override;
    void RefreshFields() override;

    VocabularyRows m_rows{m_listWords};
    CListCtrl m_listView; // the list control 1002; its rows are m_listWords itself
};
