#include "windows/DialogNeu.h"

#include "toolkit/AfxMessageBox.h"
#include "toolkit/DataExchange.h"
#include "windows/HelpTexts.h"

namespace {
constexpr int kTemplate = 130;
constexpr int kWordEdit = 1012;
constexpr int kStemEdit = 1013;
constexpr int kFirstClassButton = 1014;
} // namespace

CDialogNeu::CDialogNeu(CDialog* pParent) : CDialog(kTemplate, pParent) {}

void CDialogNeu::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kWordEdit, m_strWord);
    DDX_Text(pDX, kStemEdit, m_strStem);
    DDX_Radio(pDX, kFirstClassButton, m_nClass);
}

void CDialogNeu::OnHelp() {
    AfxMessageBox(help_texts::kNewWord);
}
