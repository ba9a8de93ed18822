#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "toolkit/CDialog.h"

// The "Neues Wort" window: shows a word the analysis could not place with the proposed stem and word class, and
// lets the user correct stem and class. Escape leaves the members as they were set. Around the decision it shows
// the sentence with the word marked, how far the run has come, and where the proposal came from; its buttons can
// also take the run one question back, accept every remaining proposal, or cancel the run, which m_nChoice reports.
class CDialogNeu : public CDialog {
public:
    // How the user left the window.
    enum class Choice {
        Answer,     // OK, Enter or Escape: the members hold the answer
        Back,       // "Zurück": the previous question again; the members are not an answer
        AcceptRest, // "Rest übernehmen", confirmed: the members hold the answer, later requests take their proposals
        CancelRun,  // "Analyse abbrechen", confirmed: no answer, and the run ends
    };

    explicit CDialogNeu(CDialog* pParent = nullptr);

    std::string m_strWord;      // the word as written (Windows-1252), shown read-only
    std::string m_strStem;      // the stem, editable
    std::int32_t m_nClass = -1; // the word class: index of the checked radio button, counted from 1014

    std::string m_strSentence;      // the sentence around the word (Windows-1252), read-only
    std::size_t m_nMarkStart = 0;   // the word within m_strSentence
    std::size_t m_nMarkLength = 0;  // its length there
    std::string m_strProgress;      // "Frage 12 · Wort 230 von 964"
    std::int64_t m_nWordNumber = 0; // the word's number, for the progress bar
    std::int64_t m_nWordCount = 0;  // the words in the text, the progress bar's end
    std::string m_strReason;        // where the proposal came from; see ShowReason for Artikel
    bool m_bCanGoBack = false;      // "Zurück" is enabled: an earlier question exists
    Choice m_nChoice = Choice::Answer;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id) override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnHelp() override;

private:
    // Shows the reason line for the class whose button `classCode` is checked: m_strReason, or with Artikel checked
    // the note that the stem is not used (after m_strReason when the proposal was Artikel too).
    void ShowReason(std::int32_t classCode);
    // Ends the window with `choice` after the user said "Ja" to `question`.
    void EndAfterConfirming(const char* question, Choice choice);
};
