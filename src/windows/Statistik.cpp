/*
 * Runs the analysis of m_strAnalyse while the window opens and then shows its word list and
 * figures. Questions of the run come to RequestDecision, which replays a recorded answer, takes
 * over the proposal or asks in a CDialogNeu. A stopped run returns false to the loop in
 * OnInitDialog, which ends the window or starts again with one answer fewer. m_answers ties this
 * together: it holds the answers in question order, for the replay and later for finding the
 * occurrences of an entry. The list counts shown rows and m_listWords table rows, so m_rows has to
 * translate between them.
 */
#include "windows/Statistik.h"

#include <algorithm>
#include <limits>
#include <utility>

#include <QKeyEvent>
#include <QLineEdit>

#include "core/Occurrences.h"
#include "core/TextFigures.h"
#include "toolkit/AfxMessageBox.h"
#include "toolkit/BarChart.h"
#include "toolkit/CWaitCursor.h"
#include "toolkit/Constants.h"
#include "toolkit/DataExchange.h"
#include "toolkit/HelpWindow.h"
#include "toolkit/KeyInterceptor.h"
#include "toolkit/Windows1252.h"
#include "windows/Belege.h"
#include "windows/ContextRows.h"
#include "windows/DecisionContext.h"
#include "windows/DialogNeu.h"
#include "windows/HelpTexts.h"
#include "windows/StatistikIds.h"
#include "windows/TableExport.h"

namespace {
using statistik::kBasicLayerEdit;
using statistik::kContextsButton;
using statistik::kEntriesEdit;
using statistik::kEntriesPerWordEdit;
using statistik::kFormsEdit;
using statistik::kHistogramButton;
using statistik::kMeanLengthEdit;
using statistik::kOwnLayerEdit;
using statistik::kPrintButton;
using statistik::kRelationEdit;
using statistik::kRememberedEdit;
using statistik::kSaveButton;
using statistik::kSearchEdit;
using statistik::kStandardisedEdit;
using statistik::kTemplate;
using statistik::kTextLengthEdit;
using statistik::kTypeTokenEdit;
using statistik::kVocabularyEdit;
using statistik::kWordList;
using statistik::kWortschatzEdit;
// Cuts only the upper end, so 3000000000 becomes 2147483647; the value must not lie below the
// 32-bit range.
std::int32_t ClampToInt32(std::int64_t value) {
    return static_cast<std::int32_t>(std::min<std::int64_t>(value, std::numeric_limits<std::int32_t>::max()));
}

} // namespace

CStatistik::CStatistik(CDialog* pParent) : CDialog(kTemplate, pParent) {
    m_listView.SetRowSource(&m_rows);
}

bool CStatistik::OnInitDialog() {
    CDialog::OnInitDialog();
    m_listView.InsertColumn(0, "Wort", LVCFMT_LEFT, 250, -1);
    m_listView.InsertColumn(1, "Wortart", LVCFMT_LEFT, 100, -1);
    m_listView.InsertColumn(2, "H\xE4ufigkeit", LVCFMT_RIGHT, 90, -1);
    InsertLinguistColumns();
    AddShortcut(QKeySequence::Find, kSearchEdit);
    InterceptSearchKeys();
    m_listView.OnDoubleClick([this](int row) { OnBelege(row); });
    m_listView.AddMenuCommand(QStringLiteral("&Belege"), [this] { OnBelege(); });
    if (m_pMemory != nullptr) {
        // The run works with a copy, so the Merge calls below do not change the state it started
        // from. The analysis gets pointers to members, which last as long as the window.
        m_memoryAtStart = *m_pMemory;
        m_layers = LexiconLayers{&m_memoryAtStart, m_shipped};
        m_analysis.SetMemory(&m_layers);
    }
    m_analysis.SetWortschatz(m_pWortschatz);
    // The count of each layer stands only beside a run that used it.
    ShowFigure(kWortschatzEdit, m_pWortschatz != nullptr);
    ShowFigure(kOwnLayerEdit, m_pMemory != nullptr);
    ShowFigure(kBasicLayerEdit, m_pMemory != nullptr && !m_shipped.empty());
    // Counted before the run, since the questions asked during it show their progress against this
    // number.
    m_nWordsInText = Analysis::CountWords(m_strAnalyse);
    // False means that a question stopped the run, and m_bCancelled tells a cancel from a step
    // back. Say question 5 is open with four answers recorded: going back moves answer 4 to
    // m_reasked, the next run replays 1 to 3 without a window, and question 4 opens with the
    // earlier answer filled in.
    while (!m_analysis.RunAnalysis()) {
        if (m_bCancelled) {
            // The run is discarded, but the decisions given before the cancel are kept.
            if (m_pMemory != nullptr) {
                m_pMemory->Merge(m_analysis.m_learned);
            }
            EndDialog(IDCANCEL);
            return true;
        }
        // "Zurück": from the start again, with the answers up to the question before the one that was open.
        if (!m_answers.empty()) {
            m_reasked = std::move(m_answers.back());
            m_answers.pop_back();
        }
        // The next run starts with an empty table, so no entries of the stopped one can remain in
        // it.
        m_listWords = VocabularyTable();
    }
    // Reached only by a run that got to its end; a cancel has returned above.
    m_bCompleted = true;
    if (m_pMemory != nullptr) {
        m_pMemory->Merge(m_analysis.m_learned);
    }
    return true;
}

// The field itself must exist, while a label is optional. The label is found by its object name:
// for an id of 1010 that would be "label_1010".
void CStatistik::ShowFigure(int id, bool shown) {
    GetDlgItem(id)->setVisible(shown);
    if (auto* label = Widget()->findChild<QWidget*>(QStringLiteral("label_%1").arg(id))) {
        label->setVisible(shown);
    }
}

bool CStatistik::OnCommand(int id) {
    if (id == kHistogramButton) {
        // Takes the place of OK, so the window stays open. The report's columns line up only in a fixed-width font,
        // so the window shows it in its own message style rather than through ShowMessage.
        MessageStyle style;
        style.fixedPitch = true;
        style.picture = LengthChart();
        AfxMessageBox(m_analysis.HistogramReport(), style);
        return true;
    }
    if (id == kSearchEdit) {
        GotoDlgCtrl(kSearchEdit);
        return true;
    }
    if (id == kSaveButton) {
        OnSpeichern();
        return true;
    }
    if (id == kPrintButton) {
        OnDrucken();
        return true;
    }
    if (id == kContextsButton) {
        OnBelege();
        return true;
    }
    if (id == statistik::kCompareButton) {
        OnVergleichen();
        return true;
    }
    return CDialog::OnCommand(id);
}

void CStatistik::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kWordList, m_listView);
    DDX_Text(pDX, kRelationEdit, m_strRelation);
    DDX_Text(pDX, kTextLengthEdit, m_nTextLength);
    DDX_Text(pDX, kVocabularyEdit, m_nVocabulary);
    DDX_Text(pDX, kRememberedEdit, m_nRemembered);
    DDX_Text(pDX, kWortschatzEdit, m_nWortschatz);
    // Derived anew on each exchange, before its field is handled: 120 remembered words with 45 of
    // them shipped leave 75 from the own layer.
    m_nFromOwn = m_nRemembered - m_nShipped;
    DDX_Text(pDX, kOwnLayerEdit, m_nFromOwn);
    DDX_Text(pDX, kBasicLayerEdit, m_nShipped);
    DDX_Text(pDX, kSearchEdit, m_strSearch);
    DDX_Text(pDX, kEntriesEdit, m_nEntries);
    DDX_Text(pDX, kFormsEdit, m_nForms);
    DDX_Text(pDX, kTypeTokenEdit, m_strTypeToken);
    DDX_Text(pDX, kEntriesPerWordEdit, m_strEntriesPerWord);
    DDX_Text(pDX, kStandardisedEdit, m_strStandardised);
    DDX_Text(pDX, kMeanLengthEdit, m_strMeanLength);
}

void CStatistik::InterceptSearchKeys() {
    // The cast gives nullptr when the control is not a line edit; the keys then keep their usual
    // effect.
    auto* search = qobject_cast<QLineEdit*>(GetDlgItem(kSearchEdit));
    if (search == nullptr) {
        return;
    }
    // In the search field, Escape first clears a search (a second Escape closes the window as everywhere) and Enter
    // goes to the first row shown: neither throws the run away by a reflex.
    InterceptKeys(*search, [this, search](const QKeyEvent& key) {
        // Keys with Ctrl, Shift or Alt go on as usual. The keypad flag is masked out because Enter
        // on the number pad carries it.
        if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
            return false;
        }
        if (key.key() == Qt::Key_Escape) {
            if (search->text().isEmpty()) {
                return false;
            }
            search->clear(); // the filter follows through OnEditChange
            return true;
        }
        if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
            if (m_rows.RowCount() > 0) {
                m_listView.SelectRow(0);
                GotoDlgCtrl(kWordList);
            }
            // Taken even when no row is shown, so that Enter does not go on to the dialog.
            return true;
        }
        return false;
    });
}

void CStatistik::OnEditChange(int id) {
    if (id == kSearchEdit && UpdateData(true)) {
        m_rows.SetFilter(m_strSearch);
        m_listView.Refresh();
    }
}

// Takes its rows from AllRows and reads the cells by table row, so the shown row numbers of the
// list play no part.
workbook::Sheet CStatistik::WholeTable() const {
    workbook::Sheet table{QStringLiteral("Wortliste"), m_listView.Headings(), {}, {}};
    table.rows.reserve(m_rows.AllRows().size());
    for (const int row : m_rows.AllRows()) {
        QStringList cells;
        for (int column = 0; column < m_rows.ColumnCount(); ++column) {
            cells.append(FromWindows1252(m_rows.TableCell(row, column)));
        }
        table.rows.push_back(std::move(cells));
    }
    // One flag per column; a table of three columns gives false, false, true.
    for (int column = 0; column < m_rows.ColumnCount(); ++column) {
        table.numeric.push_back(column >= 2); // the frequency, rank, share, forms and files
    }
    return table;
}

void CStatistik::OnSpeichern() {
    table_export::SaveTable(*this, "Wortliste.csv", WholeTable());
}

void CStatistik::OnDrucken() {
    table_export::PrintTable(*this, table_export::Printout(*this, m_strSource, WholeTable()));
}

void CStatistik::OnHelp() {
    ShowHelp(*this, help_texts::kStatistics);
}

Decision CStatistik::RequestDecision(const DecisionRequest& request) {
    // Questions count from 1, so the answer to question n stands at index n - 1. A number of 0 or
    // below finds no recorded answer.
    const auto question = static_cast<std::size_t>(request.questionNumber);
    if (question >= 1 && question <= m_answers.size()) {
        return m_answers[question - 1]; // asked before "Zurück": the same question, answered as then
    }
    Decision answer{std::string(request.stem), request.wordClass};
    answer.takenOver = m_bAcceptRest; // unseen, unless the window below is shown
    if (!m_bAcceptRest) {
        CDialogNeu dialog;
        dialog.m_strWord = request.word;
        dialog.m_strStem = request.stem;
        dialog.m_nClass = WordClassCode(request.wordClass); // the window holds the class as its 32-bit code
        dialog.m_strReason = decision_context::ReasonText(request.reason);
        // Set only by a step back and used for the first window opened after it. The stem is moved
        // only after EarlierAnswerText has read it, and the reset gives later questions their own
        // proposals again.
        if (m_reasked) {
            dialog.m_strReason = decision_context::EarlierAnswerText(m_reasked->stem, m_reasked->wordClass);
            dialog.m_strStem = std::move(m_reasked->stem);
            dialog.m_nClass = WordClassCode(m_reasked->wordClass);
            m_reasked.reset();
        }
        const decision_context::Sentence sentence =
            decision_context::SentenceAround(m_strAnalyse, request.offset, request.word.size());
        dialog.m_strSentence = sentence.text;
        dialog.m_nMarkStart = sentence.markStart;
        dialog.m_nMarkLength = sentence.markLength;
        dialog.m_strProgress =
            decision_context::ProgressText(request.questionNumber, request.wordNumber, m_nWordsInText);
        dialog.m_nWordNumber = request.wordNumber;
        dialog.m_nWordCount = m_nWordsInText;
        // Question 1 has no earlier answer to return to.
        dialog.m_bCanGoBack = question > 1;
        dialog.DoModal();
        // Neither choice records an answer, so m_answers still ends at the question before this
        // one, which the loop in OnInitDialog counts on.
        if (dialog.m_nChoice == CDialogNeu::Choice::Back || dialog.m_nChoice == CDialogNeu::Choice::CancelRun) {
            m_bCancelled = dialog.m_nChoice == CDialogNeu::Choice::CancelRun;
            Decision stop;
            stop.stopRun = true;
            return stop;
        }
        // Takes effect from the next question on: this one was seen, and its answer is built
        // without setting takenOver.
        m_bAcceptRest = dialog.m_nChoice == CDialogNeu::Choice::AcceptRest;
        answer = Decision{std::move(dialog.m_strStem), WordClassFromCode(dialog.m_nClass)};
    }
    // One entry per answered question keeps the indexes right for a replay.
    m_answers.push_back(answer);
    return answer;
}

void CStatistik::ShowMessage(std::string_view text) {
    AfxMessageBox(text);
}

// Returns a function that builds the chart, so that its caller can supply the parent. The bars are
// captured by copy and do not depend on this window later. The index is the word length: 12 at
// index 5 gives the bar 5 with the value 12, and lengths without words get no bar.
std::function<QWidget*(QWidget*)> CStatistik::LengthChart() const {
    std::vector<BarChart::Bar> bars;
    for (std::size_t length = 0; length < m_anLengths.size(); ++length) {
        if (m_anLengths[length] != 0) {
            bars.push_back({static_cast<int>(length), m_anLengths[length]});
        }
    }
    return [bars](QWidget* parent) {
        return new BarChart(bars, QStringLiteral("Buchstaben"), QStringLiteral("W\u00F6rter"),
                            QStringLiteral("Wortl\u00E4ngen als Balkendiagramm"), parent);
    };
}

void CStatistik::OnBelege(int row) {
    // A negative row stands for the first selected one.
    if (row < 0) {
        const std::vector<int> selected = m_listView.GetSelectedRows();
        row = selected.empty() ? -1 : selected.front();
    }
    // The shown row is not the table row once the list is sorted or filtered. Without a selection,
    // -1 goes in and the message follows.
    const int tableRow = m_rows.TableRow(row);
    if (tableRow < 0) {
        AfxMessageBox("Bitte einen Eintrag der Wortliste markieren.");
        return;
    }
    std::vector<occurrences::Occurrence> found;
    {
        // The inner block ends the wait cursor before the modal window opens.
        const CWaitCursor wait;
        found = occurrences::OfRow(m_strAnalyse, m_answers, tableRow, MemoryAtStart(), m_pWortschatz);
    }
    ContextRows contexts(m_strAnalyse, std::move(found));
    if (m_parts.size() > 1) {
        contexts.SetFiles(m_parts, m_fileNames);
    }
    CBelege window(contexts, this);
    window.m_strSource = m_strSource;
    window.m_strEntry = m_listWords.GetItemText(tableRow, 0);
    window.m_strClass = m_listWords.GetItemText(tableRow, 1);
    window.m_nCount = contexts.RowCount();
    // Passes on the table row, not the shown one, as the collocates belong to an entry of the
    // table.
    window.m_onCollocates = [this, tableRow](CDialog& parent) { OnKollokationen(tableRow, parent); };
    window.DoModal();
}

// Has to run after m_listWords has changed, since the entry count comes from it. The rows are
// rebuilt before the list redraws, and UpdateData comes last to carry the new values into the
// fields.
void CStatistik::RefreshFields() {
    const text_figures::Figures figures = text_figures::Compute(m_strAnalyse, m_listWords.GetItemCount());
    m_nEntries = ClampToInt32(figures.entries);
    m_nForms = ClampToInt32(figures.forms);
    m_strTypeToken = text_figures::TypeTokenRatioText(figures);
    m_strEntriesPerWord = text_figures::EntriesPerWordText(figures);
    m_strStandardised = text_figures::StandardisedRatioText(figures);
    m_strMeanLength = text_figures::MeanWordLengthText(figures);
    m_rows.Rebuild();
    m_listView.Refresh();
    UpdateData(false);
}
