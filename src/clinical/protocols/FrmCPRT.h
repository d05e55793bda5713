#pragma once

#include "clinical/protocols/logic/protocolqueries.h"
#include "framework/form.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolBar;
class QTreeWidget;

namespace velmor {

// The protocol queries: the kind written into Area_fij before the form shows decides its caption,
// parameters, columns and statement; the list goes to the "FrmCPRT" template, one sheet per kind.
// Nothing is written to the database but the work-log entry of an output.
class FrmCPRT final : public Form {
    Q_OBJECT
public:
    FrmCPRT();

    QString kind() const { return kind_; }
    // Sets the form up for the kind in Area_fij; once.
    void Area_fij_Change();
    // The buttons of Anal_bar, by their tags.
    void command(const QString& word);
    // Runs the kind's query into the list.
    void Cons_prt();
    // The list into the template.
    void Expo_prt();
    // Leaving the practice: its name and the DET columns of its parameters.
    void Prac_trb_LostFocus();

protected:
    bool running() const override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    ProtocolFilter filter() const;
    // The selected row's protocol, read-only.
    void Most_prt();

    QLabel* Area_fij;
    QGroupBox* Parametros;
    QGroupBox* Deta_frm;
    QCheckBox* Deta_trb;
    QGroupBox* Peri_frm;
    QDateEdit* Fini_trb;
    QDateEdit* Ffin_trb;
    QGroupBox* Serv_frm;
    QComboBox* Serv_cbx;
    QGroupBox* Prac_frm;
    QLineEdit* Prac_trb;
    QLineEdit* Nomb_pra;
    QToolBar* Anal_bar;
    QTreeWidget* Anal_lvw;

    QString kind_;
    QList<PracticeParameter> parameters_;
};

} // namespace velmor
