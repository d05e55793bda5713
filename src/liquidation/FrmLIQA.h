#pragma once

#include "core/decimal.h"
#include "framework/form.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolBar;

namespace velmor {

struct ReassignLine;

// The reassignment of charges ("REASIGNACIÓN DE CARGOS"): the charge lines of a patient, a
// professional or a coverage that no coverage liquidation holds, priced at their coverage, given
// another coverage, plan and professional one at a time and written back on "Aceptar".
class FrmLIQA final : public Form {
    Q_OBJECT
public:
    FrmLIQA();

    // The candidate grid of the chosen subject.
    void Reas_arm();
    // The grid toolbar's words.
    void Anal_cmd(const QString& word);
    // The panel's buttons: 0 applies it to the current line, 1 closes it.
    void Asig_acc_Click(int index);

protected:
    QStringList confirmedActions() const override;
    bool Vali_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    QString Deta_trb(const QString& action) const override;
    void actionSet(const QString& action) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Area_fij_Change();
    QString mode() const;
    QWidget* subject() const;
    QString subjectCode() const;
    void Paci_val();
    void Subj_cbx_Click(QComboBox* combo);
    void Asig_abr();
    void Plan_lle(const QString& keep);
    void Reas_pre();
    void Reas_ver();
    void addTotal(const Decimal& total);
    int totalRow() const;
    QList<ReassignLine> gridLines() const;

    QLabel* Area_fij;
    QString shownMode_;
    QString listed_;     // the subject the grid lists
    bool moved_ = false; // a line was given other codes since it was listed
    QGroupBox* Paci_frm;
    QLineEdit* Paci_trb;
    QLineEdit* Nomb_pac;
    QPushButton* Paci_acc;
    QGroupBox* Obra_frm;
    QComboBox* Obra_cbx;
    QPushButton* Obra_acc;
    QGroupBox* Prof_frm;
    QComboBox* Prof_cbx;
    QPushButton* Prof_acc;
    QToolBar* Anal_bar;
    QTableWidget* Anal_hoj;
    QGroupBox* Asig_act;
    QComboBox* Asig_cbx0;
    QComboBox* Asig_cbx1;
    QComboBox* Asig_cbx2;
    QPushButton* Asig_acc0;
    QPushButton* Asig_acc1;
};

} // namespace velmor
