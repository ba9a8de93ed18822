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
