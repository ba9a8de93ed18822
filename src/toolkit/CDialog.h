#pragma once

#include <memory>

#include <QIcon>
#include <QKeySequence>
#include <QStringList>

#include "toolkit/ControlLookup.h"

class QDialog;
class QWidget;
struct CDataExchange;

// A modal dialog built from a dialog template (see DialogTemplate.h). A plain C++ class, not a QObject: it owns
// its Qt window, which exists only while DoModal runs. Window classes derive from it and override the virtual
// handlers; commands (button clicks, Enter, Escape, the close box, F1) arrive in OnCommand. The controls are made
// by control_factory and placed by dialog_layout; this class runs the modal loop and routes the commands.
//
// Keyboard: Enter gives the command of the push button that has the focus, else of the default push button (IDOK
// when the template has none); a multi-line edit that wants Enter keeps it as a line break. Escape and the close box
// give IDCANCEL, also when no control has that id. F1 gives ID_HELP.
class CDialog : public ControlLookup {
public:
    // `templateId` names the template ":/templates/<id>.json". `parent` owns the window while it is open; with no
    // parent the window is owned by the modal window active when DoModal is called (none for the main window).
    // `parent` must outlive this dialog's DoModal.
    explicit CDialog(int templateId, CDialog* parent = nullptr);
    virtual ~CDialog();
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;

    // Builds the window from the template, runs OnInitDialog before it is visible, shows it application-modal
    // (centred over its owner, or on the screen without one) and returns the result given to EndDialog: IDOK or
    // IDCANCEL for the base handlers. Returns -1 without showing anything when the template cannot be loaded. The
    // window is destroyed before DoModal returns.
    int DoModal();

    // Ends the modal loop with `result` once the current handler returns; also valid inside OnInitDialog, in which
    // case the window is never shown. Does nothing when the dialog is not open.
    void EndDialog(int result);

    // Runs DoDataExchange: true = controls to members (validating), false = members to controls. Returns false when
    // an exchange failed (the user has been told why and the control has the focus) or the dialog is not open.
    bool UpdateData(bool saveAndValidate = true);

    // The control with template id `id`, or nullptr when there is none or the dialog is not open. Labels have no id.
    QWidget* GetDlgItem(int id) const override;

    // Lets the user use control `id`, or greys it out so that neither a click, Tab nor its Alt letter reaches it.
    // Does nothing when there is no such control.
    void EnableDlgItem(int id, bool enable);

    // The dialog's Qt window while DoModal runs, else nullptr.
    QDialog* Widget() const;

    // Sets the window icon. Qt has one icon per window, so `big` and small icons are the same.
    void SetIcon(const QIcon& icon, bool big);

    // Gives the command `id` (to OnCommand) when `keys` are pressed anywhere in the open dialog. Valid while DoModal
    // runs (from OnInitDialog on); the shortcut lives as long as the window.
    void AddShortcut(const QKeySequence& keys, int id);

    // Gives the focus to the control `id` and, for an edit, selects its text. Does nothing when there is no such
    // control or the dialog is not open.
    void GotoDlgCtrl(int id);

    // Lets the user drop files from the desktop onto the window, its edits included; each drop of local files
    // arrives in OnDropFiles. Valid before and during DoModal.
    void DragAcceptFiles(bool accept = true);

protected:
    // Runs after the controls exist and before the window is visible. The base transfers members into controls
    // (UpdateData(false)). Return true to give the focus to the first tab stop, false when the handler set it.
    virtual bool OnInitDialog();

    // Command IDOK. The base takes controls into members and, if that succeeded, ends with IDOK.
    virtual void OnOK();

    // Command IDCANCEL. The base ends with IDCANCEL and transfers nothing.
    virtual void OnCancel();

    // Command ID_HELP (F1). The base does nothing.
    virtual void OnHelp();

    // Every command arrives here with its control id. The base maps IDOK to OnOK, IDCANCEL to OnCancel and ID_HELP
    // to OnHelp and returns true for those, false for any other id. Overrides handle their own ids and pass the
    // rest to the base.
    virtual bool OnCommand(int id);

    // Local files dropped onto the window (see DragAcceptFiles), absolute paths in drop order. The base does nothing.
    virtual void OnDropFiles(const QStringList& paths);

    // The text of the one-line edit `id` changed other than by UpdateData: the user typed, pasted or deleted, or
    // assistive technology set it. The base does nothing.
    virtual void OnEditChange(int id);

    // The member-control exchange of UpdateData; the base exchanges nothing.
    virtual void DoDataExchange(CDataExchange* pDX);

private:
    class Window;
    friend class Window;

    int m_templateId;
    CDialog* m_pParent;
    QIcon m_icon;
    bool m_acceptFiles = false;
    std::unique_ptr<Window> m_window;
};
