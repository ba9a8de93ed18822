#pragma once

#include <functional>

#include <QList>
#include <QStringList>

#include "toolkit/CDialog.h"
#include "toolkit/DataExchange.h"

// A dialog over any template whose handlers the test supplies; it records every command it receives and passes it
// on to the toolkit's routing.
class ProbeDialog : public CDialog {
public:
    explicit ProbeDialog(int templateId, CDialog* parent = nullptr) : CDialog(templateId, parent) {}

    std::function<void()> onInit;                   // runs after the base initialisation
    std::function<void(CDataExchange*)> onExchange; // the dialog's data exchange
    QList<int> commands;                            // every command, in order
    int helpCount = 0;
    QStringList dropped; // paths of every drop, in order

    using CDialog::DragAcceptFiles;
    using CDialog::EndDialog;
    using CDialog::UpdateData;

protected:
    bool OnInitDialog() override {
        const bool focusFirst = CDialog::OnInitDialog();
        if (onInit) {
            onInit();
        }
        return focusFirst;
    }
    bool OnCommand(int id) override {
        commands.append(id);
        return CDialog::OnCommand(id);
    }
    void OnHelp() override { ++helpCount; }
    void OnDropFiles(const QStringList& paths) override { dropped += paths; }
    void DoDataExchange(CDataExchange* pDX) override {
        if (onExchange) {
            onExchange(pDX);
        }
    }
};
