#include "windows/DialogNeu.h"

#include "toolkit/DataExchange.h"
#include "toolkit/HelpWindow.h"
#include "windows/DialogNeuIds.h"
#include "windows/HelpTexts.h"

namespace {
using dialog_neu::kFirstClassButton;
using dialog_neu::kStemEdit;
using dialog_neu::kTemplate;
using dialog_neu::kWordEdit;
} // namespace

CDialogNeu::CDialogNeu(CDialog* pParent) : CDialog(kTemplate, pParent) {}

void CDialogNeu::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kWordEdit, m_strWord);
    DDX_Text(pDX, kStemEdit, m_strStem);
    DDX_Radio(pDX, kFirstClassButton, m_nClass);
}

void CDialogNeu::OnHelp() {
    ShowHelp(*this, help_texts::kNewWord);
}
