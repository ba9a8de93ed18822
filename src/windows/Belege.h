#pragma once

#include <string>

#include "toolkit/CDialog.h"
#include "toolkit/CListCtrl.h"
#include "windows/ContextRows.h"

// The window "Belege": every occurrence of one entry in text order, one line each with the left context, the word as
// written (in bold) and the right context, about 40 characters each side in the fixed-width font, so that the words
// stand one under the other. Above the list the entry, its class and the number of occurrences. A click on a heading
// sorts by that column; Ctrl+C copies the selected lines, "&Speichern..." writes all of them as CSV or TSV; "&Ende",
// Enter and Escape close it.
class CBelege : public CDialog {
public:
    // `rows` must outlive the window.
    CBelege(ContextRows& rows, CDialog* pParent = nullptr);

    std::string m_strEntry;
    std::string m_strClass;
    std::int32_t m_nCount = 0;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id) override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnHelp() override;

private:
    void OnSpeichern();

    ContextRows& m_rows;
    CListCtrl m_listView;
};
