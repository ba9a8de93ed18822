/*
 * Shows the recorded decisions of the lexicon and changes them. The three buttons work through
 * ForSelected, which collects the keys of the selected rows, applies one change per key, then
 * rebuilds the list and calls m_changed once. The rows are only a view: DecisionRows turns a row
 * number into a form and a place, and those two address the record in m_lexicon. Typing in the
 * search field filters the rows and leaves the lexicon alone.
 */
#include "windows/Lexikon.h"

#include <utility>
#include <vector>

#include "core/StemProposal.h"
#include "core/WordClass.h"
#include "toolkit/AfxMessageBox.h"
#include "toolkit/ComboBox.h"
#include "toolkit/DataExchange.h"
#include "toolkit/HelpWindow.h"
#include "windows/HelpTexts.h"
#include "windows/LexikonIds.h"

namespace {
using namespace lexikon;
} // namespace

CLexikon::CLexikon(Lexicon& lexicon, std::function<void()> changed, CDialog* pParent)
    : CDialog(kTemplate, pParent), m_lexicon(lexicon), m_changed(std::move(changed)) {
    m_listView.SetRowSource(&m_rows);
}

bool CLexikon::OnInitDialog() {
    CDialog::OnInitDialog();
    m_listView.InsertColumn(0, "Wort", LVCFMT_LEFT, 120, -1);
    m_listView.InsertColumn(1, "Eintrag", LVCFMT_LEFT, 120, -1);
    m_listView.InsertColumn(2, "Wortart", LVCFMT_LEFT, 80, -1);
    m_listView.InsertColumn(3, "Quelle", LVCFMT_LEFT, 130, -1);
    m_listView.EnableSorting([this](int column, bool descending) { m_rows.SortBy(column, descending); });
    m_listView.OnDoubleClick([this](int row) {
        // A row without a key or a key without a record leaves the fields as they are. An answer
        // without a class is shown as Sonstiges.
        const DecisionRows::Key* key = m_rows.KeyOf(row);
        const Lexicon::Answer* answer = key != nullptr ? m_lexicon.Recorded(key->form, key->place) : nullptr;
        if (answer != nullptr) {
            m_strEntry = answer->stem;
            m_nClass = WordClassCode(answer->wordClass.value_or(WordClass::Sonstiges));
            UpdateData(false);
        }
    });
    AddShortcut(QKeySequence::Find, kSearchEdit);
    // The labels go in by rising code, so the position chosen in the drop-down list is the class
    // code that m_nClass holds.
    std::vector<std::string> classes;
    for (std::int32_t code = 0; code < kWordClassCount; ++code) {
        classes.emplace_back(ClassLabel(WordClassFromCode(code)));
    }
    combo_box::SetItems(*this, kClassList, classes);
    Refresh();
    return true;
}

bool CLexikon::OnCommand(int id) {
    switch (id) {
    case kChangeButton:
        OnAendern();
        return true;
    case kDeleteButton:
        OnLoeschen();
        return true;
    case kReviewedButton:
        OnGeprueft();
        return true;
    case kSearchEdit:
        GotoDlgCtrl(kSearchEdit);
        return true;
    default:
        return CDialog::OnCommand(id);
    }
}

void CLexikon::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kDecisionList, m_listView);
    DDX_Text(pDX, kSearchEdit, m_strSearch);
    DDX_Text(pDX, kEntryEdit, m_strEntry);
    DDX_CBIndex(pDX, kClassList, m_nClass);
}

void CLexikon::OnEditChange(int id) {
    if (id == kSearchEdit && UpdateData(true)) {
        m_rows.SetFilter(m_strSearch);
        m_listView.Refresh();
    }
}

void CLexikon::OnHelp() {
    ShowHelp(*this, help_texts::kLexicon);
}

// Works in two passes, first the keys and then the changes, since row numbers need not hold once a
// record has changed. m_changed must hold a function, as calling an empty one throws.
void CLexikon::ForSelected(const std::function<void(const DecisionRows::Key&)>& change) {
    std::vector<DecisionRows::Key> keys;
    for (const int row : m_listView.GetSelectedRows()) {
        if (const DecisionRows::Key* key = m_rows.KeyOf(row)) {
            keys.push_back(*key); // copied: the change may remove the record the row shows
        }
    }
    if (keys.empty()) {
        AfxMessageBox("Bitte eine Entscheidung der Liste markieren.");
        return;
    }
    for (const DecisionRows::Key& key : keys) {
        change(key);
    }
    Refresh();
    m_changed();
}

void CLexikon::OnAendern() {
    if (!UpdateData(true)) {
        return;
    }
    const WordClass wordClass = WordClassFromCode(m_nClass);
    // An article is filed under "der/die/das" whatever its stem, as an answer in "Neues Wort" is.
    const std::string entry = wordClass == WordClass::Artikel ? std::string(stem::kArticleEntry) : m_strEntry;
    // Checked before anything is touched, so a refused entry leaves all selected decisions as they
    // were. For an article the text of the field plays no part.
    if (!Lexicon::CanRemember(entry)) {
        AfxMessageBox("Der Eintrag darf nicht leer sein und keinen Tabulator enthalten.");
        GotoDlgCtrl(kEntryEdit);
        return;
    }
    ForSelected([&](const DecisionRows::Key& key) {
        // Each selected form gets the same entry: three selected rows mean three answers written.
        // The class is also set for the entry itself, so that both carry the one chosen.
        m_lexicon.RememberAnswer(key.form, {entry, wordClass, Lexicon::Source::Changed}, key.place);
        m_lexicon.SetEntryClass(entry, wordClass, Lexicon::Source::Changed);
    });
}

void CLexikon::OnLoeschen() {
    ForSelected([this](const DecisionRows::Key& key) { m_lexicon.Forget(key.form, key.place); });
}

void CLexikon::OnGeprueft() {
    ForSelected([this](const DecisionRows::Key& key) {
        // Decisions with a source other than TakenOver are passed over. The answer is copied
        // first, since the pointer leads into the lexicon that RememberAnswer then writes to.
        if (const Lexicon::Answer* answer = m_lexicon.Recorded(key.form, key.place);
            answer != nullptr && answer->source == Lexicon::Source::TakenOver) {
            Lexicon::Answer reviewed = *answer;
            reviewed.source = Lexicon::Source::Reviewed;
            m_lexicon.RememberAnswer(key.form, std::move(reviewed), key.place);
        }
    });
}

void CLexikon::Refresh() {
    // The rows come first, as the list reads its cells from them.
    m_rows.Rebuild();
    m_listView.Refresh();
}
