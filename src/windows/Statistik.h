#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Analysis.h"
#include "core/AnalysisHost.h"
#include "core/Corpus.h"
#include "toolkit/CDialog.h"
#include "toolkit/CListCtrl.h"
#include "toolkit/Workbook.h"
#include "windows/VocabularyRows.h"

// The "Statistik" window: runs one analysis of m_strAnalyse while it initialises, before it is
// visible, asking about new words in "Neues Wort" windows; then shows the vocabulary table and the
// three figures. "&Histogramm" shows the length histogram, "&Ende" (also Enter and Escape) closes it.
// The table opens in German dictionary order; a click on a heading sorts by that column, "Su&chen:"
// (also Ctrl+F) shows only the entries containing its text, Ctrl+C copies the selected rows and
// "&Speichern..." writes the whole table as CSV or TSV. The window can be made larger. "&Belege"
// (also a double-click on a row and the context menu) lists every occurrence of the selected entry;
// beside the run's three figures it shows the number of entries and of written forms, the type/token
// ratios and the mean word length. Right of the table's three columns the list shows each entry's rank, share of
// the words and number of written forms; the columns share the list's width as the window grows.
//
// The window hosts an Analysis (it is the analysis' AnalysisHost) and owns it for its lifetime. The
// analysis' members are the window's members under their classic names (m_strAnalyse, m_listWords, the
// figures...): references into m_analysis, so that callers and the data exchange use the names the
// window has always had while the data lives in one place only.
//
// A run is determined by its text and its answers, so "Zurück" in a "Neues Wort" window runs the analysis again
// from the start, answering the earlier questions from the answers given, up to the question before; that window
// opens with the answer given there. "Rest übernehmen" answers every later request with its proposal, as Enter
// would; "Analyse abbrechen" ends the window before it is shown, with no result.
class CStatistik : public CDialog, private AnalysisHost {
public:
    explicit CStatistik(CDialog* pParent = nullptr);

    // The own lexicon, while the main window's "Entscheidungen merken" is on; nullptr for the plain run. The run
    // reads it, and what the run learns is added to it once the run has ended as it should or was cancelled (the
    // decisions given before stay). Not owned; must outlive the window.
    Lexicon* m_pMemory = nullptr;

    // For a corpus of several files, set by the caller before DoModal: where each file stands in m_strAnalyse
    // (see corpus::Join) and its name (Windows-1252). The list then shows the words of the first eight files in a
    // column each (the others' columns after "Alle Dateien zeigen" in its context menu), and Belege names the file of
    // every line. Empty for a single text.
    std::vector<corpus::Part> m_parts;
    std::vector<std::string> m_fileNames;
    // The Wortschatz, while the main window's "Wortschatz" is on; nullptr without it. Not owned; must outlive the
    // window.
    const FullFormLexicon* m_pWortschatz = nullptr;
    // The shipped lexicons in use while remembering, in their order below the own lexicon; read only, not owned.
    std::vector<const Lexicon*> m_shipped;
    // The name of the file the text came from, the title of a printout; empty for a typed text ("Text").
    QString m_strSource;

    // Before DoModal: the answers to give the run's first questions without asking, question 1 first (those of
    // an earlier run of the same text, which then shows the same table).
    void ReplayAnswers(std::vector<Decision> answers) { m_answers = std::move(answers); }
    // After DoModal: whether the run was completed (not cancelled), and the answers it was given, question 1 first.
    bool Completed() const { return m_bCompleted; }
    const std::vector<Decision>& Answers() const { return m_answers; }

private:
    Analysis m_analysis{static_cast<AnalysisHost&>(*this)};

public:
    std::string& m_strSummary = m_analysis.m_strSummary;
    std::vector<std::uint32_t>& m_anLengths = m_analysis.m_anLengths;
    std::string& m_strAnalyse = m_analysis.m_strAnalyse; // set by the caller before DoModal
    VocabularyTable& m_listWords = m_analysis.m_listWords;
    std::string& m_strRelation = m_analysis.m_strRelation;
    std::int32_t& m_nTextLength = m_analysis.m_nTextLength;
    std::int32_t& m_nVocabulary = m_analysis.m_nVocabulary;
    std::int32_t& m_nRemembered = m_analysis.m_nRemembered;
    std::int32_t& m_nWortschatz = m_analysis.m_nWortschatz;
    std::int32_t& m_nShipped = m_analysis.m_nShipped; // of m_nRemembered, from the shipped lexicons

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id) override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnHelp() override;
    void OnEditChange(int id) override;

private:
    Decision RequestDecision(const DecisionRequest& request) override;
    void ShowMessage(std::string_view text) override;
    void RefreshFields() override;

    // Escape and Enter in the search field (see the definition).
    void InterceptSearchKeys();
    // Shows or hides the figure `id` with its label.
    void ShowFigure(int id, bool shown);
    // "&Speichern...": the whole table, in the order shown, whatever the search field holds.
    void OnSpeichern();
    // "&Drucken...": the whole table with the figures, through the print dialog.
    void OnDrucken();
    // The whole table, in the order shown, whatever the search field holds.
    workbook::Sheet WholeTable() const;
    // "&Belege": the occurrences of the entry on the shown `row`, found by running the analysis again with
    // the answers of this run; the first selected row when `row` is -1.
    void OnBelege(int row = -1);
    // Inserts the columns right of the table's three (rank, share, forms, and a corpus' files), makes every column
    // sortable and lets the columns share the list's width; the forms and files come from a rerun when first needed.
    void InsertLinguistColumns();
    // "&Kollokationen..." of the Belege of table row `tableRow`: the collocates window over `parent`.
    void OnKollokationen(int tableRow, CDialog& parent);
    // "&Vergleichen...": asks for a reference text and shows the keywords of this text against it.
    void OnVergleichen();
    // The memory the run started from, for a second run; nullptr for the plain run.
    const LexiconLayers* MemoryAtStart() const { return m_pMemory != nullptr ? &m_layers : nullptr; }
    // The bar chart of the length histogram, for the histogram message: a bar for every length, the axes
    // "Buchstaben" and "W\u00F6rter".
    std::function<QWidget*(QWidget*)> LengthChart() const;

    std::string m_strSearch; // the search field's text
    // The figures beside the run's own (see text_figures), filled when the run refreshes the fields.
    std::int32_t m_nFromOwn = 0; // of m_nRemembered, from the own decisions
    std::int32_t m_nEntries = 0;
    std::int32_t m_nForms = 0;
    std::string m_strTypeToken;
    std::string m_strEntriesPerWord;
    std::string m_strStandardised;
    std::string m_strMeanLength;
    // What was remembered when the run started (the run's lessons are merged in after it): with m_answers,
    // what a second run needs to reach each word where this one did.
    Lexicon m_memoryAtStart;
    LexiconLayers m_layers; // m_memoryAtStart over m_shipped, while remembering

    // The answers of the run so far, question 1 first: the one record of them, for "Zurück" and for the
    // second run behind "Belege" (a run is determined by its text, its answers and its memory).
    std::vector<Decision> m_answers;
    std::optional<Decision> m_reasked; // the earlier answer of the question asked again after "Zurück"
    bool m_bAcceptRest = false;        // every further request takes its proposal without a window
    bool m_bCancelled = false;         // the user cancelled the run
    bool m_bCompleted = false;         // the run ended as it should
    std::int64_t m_nWordsInText = 0;   // the text's words, counted before the run

    VocabularyRows m_rows{m_listWords};
    CListCtrl m_listView; // the list control 1002; its rows are m_listWords itself
};
