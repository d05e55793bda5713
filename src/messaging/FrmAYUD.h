#pragma once

#include "framework/form.h"

class QTreeWidget;

namespace velmor {

class FrmMDIS;

// The multimedia help: the help videos and programs of the window in which F1 was pressed,
// with their length in minutes; a double click or Enter plays the chosen one. The entries
// live in the "Ayudas" folder of the base folder, each named after its window's help key.
class FrmAYUD final : public Form {
    Q_OBJECT
public:
    FrmAYUD();

    // The list of the help key (the list's Tag); empty lists every entry.
    void Llen_ayu();
    // Plays the selected entry and closes the window.
    void Ejec_ayu();
    // F1: the help window of the key, modal; nothing when the key has no entries.
    static void Most_ayu(const QString& key);

signals:
    void closed();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QTreeWidget* list_;
};

// Gives the frame its F1: the help window of the window's key.
void installHelp(FrmMDIS* frame);

} // namespace velmor
