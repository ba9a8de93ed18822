#pragma once

#include <cstdint>
#include <string>

#include "toolkit/CDialog.h"

// The "Neues Wort" window: shows a word the analysis could not place with the proposed stem and word
// class, and lets the user correct stem and class. Escape leaves the members as they were set.
class CDialogNeu : public CDialog {
public:
    explicit CDialogNeu(CDialog* pParent = nullptr);

    std::string m_strWord;      // the word as written (Windows-1252), shown read-only
    std::string m_strStem;      // the stem, editable
    std::int32_t m_nClass = -1; // the word class: index of the checked radio button, counted from 1014

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnHelp() override;
};
