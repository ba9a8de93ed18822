#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/Lexicon.h"
#include "toolkit/CDialog.h"
#include "toolkit/CListCtrl.h"
#include "windows/DecisionRows.h"

// The window "Lexikon": the own decisions as a table (written form, entry, class, source and place), sortable by
// every column and searchable. "Ä&ndern" gives the selected decisions the entry and class of the fields below the
// table (a double-click fills them from a row), "&Löschen" forgets them, "Als &geprüft markieren" marks the selected
// decisions taken over by "Rest übernehmen" as reviewed. Every change goes into the lexicon at once and is handed
// to `changed`, which stores it; the next analysis uses it.
class CLexikon : public CDialog {
public:
    // `lexicon` must outlive the window; `changed` runs after every change.
    CLexikon(Lexicon& lexicon, std::function<void()> changed, CDialog* pParent = nullptr);

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id) override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnEditChange(int id) override;
    void OnHelp() override;

private:
    // Applies `change` to every selected decision (its form and place), then shows and stores the lexicon; nothing
    // and a message when no decision is selected.
    void ForSelected(const std::function<void(const DecisionRows::Key&)>& change);
    void OnAendern();
    void OnLoeschen();
    void OnGeprueft();
    // The list after the lexicon changed: rebuilt in its sort and filter.
    void Refresh();

    Lexicon& m_lexicon;
    std::function<void()> m_changed;
    std::string m_strSearch;
    std::string m_strEntry;
    std::int32_t m_nClass = 0; // the class chosen below the table, as its code
    DecisionRows m_rows{m_lexicon};
    CListCtrl m_listView;
};
