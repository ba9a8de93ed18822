#include "windows/Statistik.h"

#include "toolkit/AfxMessageBox.h"
#include "toolkit/Constants.h"
#include "toolkit/DataExchange.h"
#include "toolkit/HelpWindow.h"
#include "windows/DialogNeu.h"
#include "windows/HelpTexts.h"
#include "windows/StatistikIds.h"

namespace {
using statistik::kHistogramButton;
using statistik::kRelationEdit;
using statistik::kRememberedEdit;
using statistik::kTemplate;
using statistik::kTextLengthEdit;
using statistik::kVocabularyEdit;
using statistik::kWordList;
} // namespace

CStatistik::CStatistik(CDialog* pParent) : CDialog(kTemplate, pParent) {
    m_listView.SetRowSource(&m_rows);
}

bool CStatistik::OnInitDialog() {
    CDialog::OnInitDialog();
    m_listView.InsertColumn(0, "Wort", LVCFMT_LEFT, 250, -1);
    m_listView.InsertColumn(1, "Wortart", LVCFMT_LEFT, 100, -1);
    m_listView.InsertColumn(2, "H\xE4ufigkeit", LVCFMT_RIGHT, 90, -1);
    m_analysis.SetMemory(m_pMemory);
    if (m_analysis.RunAnalysis() && m_pMemory != nullptr) {
        m_pMemory->Merge(m_analysis.m_learned);
    }
    return true;
}

bool CStatistik::OnCommand(int id) {
    if (id == kHistogramButton) {
        // Takes the place of OK, so the window stays open. The report's columns line up only in a fixed-width font,
        // so the window shows it in its own message style rather than through ShowMessage.
        AfxMessageBox(m_analysis.HistogramReport(), MessageStyle{.fixedPitch = true});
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
}

void CStatistik::OnHelp() {
    ShowHelp(*this, help_texts::kStatistics);
}

Decision CStatistik::RequestDecision(const DecisionRequest& request) {
    CDialogNeu dialog;
    dialog.m_strWord = request.word;
    dialog.m_strStem = request.stem;
    dialog.m_nClass = WordClassCode(request.wordClass); // the window holds the class as its 32-bit code
    dialog.DoModal();
    return Decision{std::move(dialog.m_strStem), WordClassFromCode(dialog.m_nClass)};
}

void CStatistik::ShowMessage(std::string_view text) {
    AfxMessageBox(text);
}

void CStatistik::RefreshFields() {
    m_rows.Rebuild();
    m_listView.Refresh();
    UpdateData(false);
}
