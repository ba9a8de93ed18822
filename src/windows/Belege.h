#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/CDialog.h"
#include "toolkit/CListCtrl.h"
#include "toolkit/Workbook.h"
#include "windows/ContextRows.h"

// The window "Belege": every occurrence of one entry in text order, one line each with the left context, the word as
// written (in bold) and the right context, about 40 characters each side in the fixed-width font, so that the words
// stand one under the other, and the line of the text each stands on. Above the list the entry, its class, the number
// of occurrences and "&Form:", which shows the lines of every written form or of one. A click on a heading sorts by
// that column; "So&rtieren:" sorts by up to three keys (the word, the first to third word right or left of it, the
// line). Ctrl+C copies the selected lines, "&Speichern..." writes those shown as CSV, TSV or a workbook and
// "&Drucken..." prints them; "&Ende", Enter and Escape close it.
class CBelege : public CDialog {
public:
    // `rows` must outlive the window.
    CBelege(ContextRows& rows, CDialog* pParent = nullptr);

    QString m_strSource; // the name of the file the text came from, the title of a printout; empty for "Text"
    std::string m_strEntry;
    std::string m_strClass;
    std::int32_t m_nCount = 0;
    // What "&Kollokationen..." does, with this window as the parent of what it shows; without it the button is
    // greyed out.
    std::function<void(CDialog& parent)> m_onCollocates;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id) override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnHelp() override;

private:
    void OnSpeichern();
    // "&Drucken...": the lines shown, through the print dialog.
    void OnDrucken();
    // The lines shown, in their order, each with its line number.
    workbook::Sheet LinesShown() const;
    // The choice of "&Form:" or of a sort key changed: the lines shown anew.
    void OnFormChosen();
    void OnSortChosen();

    std::int32_t m_nForm = 0;                 // the row of "&Form:": 0 all forms, else one of m_forms
    std::int32_t m_anSortKeys[3] = {0, 0, 0}; // the rows of the three sort keys: 0 none
    std::vector<ContextRows::Form> m_forms;
    ContextRows& m_rows;
    CListCtrl m_listView;
};
