#include "windows/DialogNeu.h"

#include "core/WordClass.h"
#include "toolkit/AfxMessageBox.h"
#include "toolkit/DataExchange.h"
#include "toolkit/HelpWindow.h"
#include "windows/DecisionContext.h"
#include "windows/DialogNeuIds.h"
#include "windows/HelpTexts.h"

namespace {
using dialog_neu::kAcceptRestButton;
using dialog_neu::kBackButton;
using dialog_neu::kCancelRunButton;
using dialog_neu::kFirstClassButton;
using dialog_neu::kLastClassButton;
using dialog_neu::kProgressBar;
using dialog_neu::kProgressEdit;
using dialog_neu::kReasonEdit;
using dialog_neu::kSentenceEdit;
using dialog_neu::kStemEdit;
using dialog_neu::kTemplate;
using dialog_neu::kWordEdit;

constexpr const char* kAcceptRestQuestion = "Alle weiteren W\xF6rter mit ihrem Vorschlag \xFC"
                                            "bernehmen, ohne weitere Fragen?";
constexpr const char* kCancelRunQuestion = "Analyse abbrechen? Die bisherigen Antworten gehen verloren; der Text "
                                           "bleibt, wie er ist.";
} // namespace

CDialogNeu::CDialogNeu(CDialog* pParent) : CDialog(kTemplate, pParent) {}

bool CDialogNeu::OnInitDialog() {
    CDialog::OnInitDialog();
    EnableDlgItem(kBackButton, m_bCanGoBack);
    ShowReason(m_nClass);
    return true;
}

bool CDialogNeu::OnCommand(int id) {
    if (id >= kFirstClassButton && id <= kLastClassButton) {
        ShowReason(id - kFirstClassButton);
        return true;
    }
    switch (id) {
    case kBackButton:
        m_nChoice = Choice::Back;
        EndDialog(IDCANCEL);
        return true;
    case kAcceptRestButton:
        EndAfterConfirming(kAcceptRestQuestion, Choice::AcceptRest);
        return true;
    case kCancelRunButton:
        EndAfterConfirming(kCancelRunQuestion, Choice::CancelRun);
        return true;
    default:
        return CDialog::OnCommand(id);
    }
}

void CDialogNeu::EndAfterConfirming(const char* question, Choice choice) {
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) {
        // Back to deciding: Enter confirms the word again rather than asking once more.
        GotoDlgCtrl(dialog_neu::kOkButton);
        return;
    }
    // Accepting the rest answers this request too, as Enter would: with the fields as they stand.
    if (choice == Choice::AcceptRest && !UpdateData(true)) {
        return;
    }
    m_nChoice = choice;
    EndDialog(choice == Choice::AcceptRest ? IDOK : IDCANCEL);
}

void CDialogNeu::ShowReason(std::int32_t classCode) {
    // With Artikel checked the stem is not used, which the line then says; after the reason of the proposal when
    // that was Artikel too.
    const std::int32_t article = WordClassCode(WordClass::Artikel);
    std::string line = m_strReason;
    if (classCode == article) {
        line = m_nClass == article && !m_strReason.empty() ? m_strReason + "; " : std::string();
        line += decision_context::kArticleNote;
    }
    CDataExchange exchange;
    exchange.m_pDlgWnd = this;
    DDX_Text(&exchange, kReasonEdit, line);
}

void CDialogNeu::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kWordEdit, m_strWord);
    DDX_Text(pDX, kStemEdit, m_strStem);
    DDX_Radio(pDX, kFirstClassButton, m_nClass);
    if (!pDX->m_bSaveAndValidate) {
        // Shown only: the answer is the word, the stem and the class.
        DDX_MarkedText(pDX, kSentenceEdit, m_strSentence, m_nMarkStart, m_nMarkLength);
        DDX_Text(pDX, kProgressEdit, m_strProgress);
        DDX_Progress(pDX, kProgressBar, m_nWordNumber, m_nWordCount);
    }
}

void CDialogNeu::OnHelp() {
    ShowHelp(*this, help_texts::kNewWord);
}
