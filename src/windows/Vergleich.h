#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Keywords.h"
#include "toolkit/CDialog.h"
#include "toolkit/CListCtrl.h"
#include "windows/ScoreRows.h"

// The window "Vergleich": the entries of this text and of a reference text with their frequency in each, the
// log-likelihood of the difference and the log ratio of the relative frequencies (see keywords::Compare), highest
// log-likelihood first: a positive log ratio marks an entry more frequent here, a negative one an entry more
// frequent there. A click on a heading sorts by that column; "&Speichern..." writes the list as CSV, TSV or a workbook,
// "&Drucken..." prints it; "&Ende", Enter and Escape close it.
class CVergleich : public CDialog {
public:
    CVergleich(const std::vector<keywords::Keyword>& found, CDialog* pParent = nullptr);

    std::string m_strReference; // the reference's file name, Windows-1252
    std::string m_strWords;     // "N hier, M dort"
    QString m_strSource;        // the name of the file the text came from, the title of a printout; empty: "Text"

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id) override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnHelp() override;

private:
    ScoreRows m_rows;
    CListCtrl m_listView;
};
