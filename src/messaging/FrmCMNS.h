#pragma once

#include "framework/form.h"

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolBar;
class QTreeWidget;

namespace velmor {

// The message queries: the messages the user sent ("ENV") or received ("REC") over a period of
// due dates, optionally only those holding some words; one opens in the incoming-message
// window, the list goes to the "FrmCMNS" template. The mode comes from the opener through the
// Tag of Tcns_fij and stays for the life of the form.
class FrmCMNS final : public Form {
    Q_OBJECT
public:
    FrmCMNS();

    QString mode() const;
    // Cons_mns: runs the query of the mode into the list.
    void Cons_mns();
    // "Ver": the selected message in a new incoming-message window.
    void Most_mns();

protected:
    bool running() const override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QGroupBox* Para_frm;
    QLabel* Tcns_fij;
    QGroupBox* Parametros;
    QDateEdit* Fini_trb;
    QDateEdit* Ffin_trb;
    QLineEdit* Filt_trb;
    QToolBar* Anal_bar;
    QTreeWidget* Anal_lvw;

    void setUp();
    void command(const QString& word);
    void output(const QString& word);
};

} // namespace velmor
