#pragma once

#include "framework/form.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace velmor {

class NotesPanel;

// Liquidations of charge lines to a coverage ("OBR") or to a professional ("PRF"), by period or
// by admission (of the coverage chosen, the patient's proposed): the menu code writes the mode
// into Area_fij and shows the frames of its variant.
// "Actualizar" gathers and prices the candidate lines into Anal_lvw, whose amounts may be
// corrected or lines dropped; "Aceptar" stores what the list holds.
class FrmLIQU final : public Form {
    Q_OBJECT
public:
    FrmLIQU();

    // The mode of Area_fij taken up: the caption's suffix; once.
    void Area_fij_Change();
    // Gathers and prices the candidates into the list, closed by its totals row.
    void Cand_liq();
    // Rebuilds the totals row from the amounts the list holds.
    void Tota_liq();
    // The analysis bar's words.
    void Anal_cmd(const QString& word);

protected:
    bool Vali_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    QString Deta_trb(const QString& action) const override;
    QStringList confirmedActions() const override;
    void actionSet(const QString& action) override;
    void showEvent(QShowEvent* e) override;
    void frameActivation(bool active) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // A line's amount left: painted and told when it cannot be stored as typed (told once for the
    // same text). False when it is refused.
    bool Impo_dej(QTreeWidgetItem* item);
    void Liqu_lee(const Recordset* row);
    void Paci_val();
    void Obra_cbx_Click();
    void Anal_ver();
    void Anal_ord(int column);
    void Liqu_imp();
    QString mode() const;
    QTreeWidgetItem* addRow(const QList<QVariant>& values, const QString& amount, bool red);

    QGroupBox* Para_frm;
    QLabel* Area_fij;
    QLineEdit* Liqu_trb;
    QLineEdit* Liqu_rgx;
    QGroupBox* Reli_frm;
    QCheckBox* Reli_trb;
    QGroupBox* Pint_frm;
    QPushButton* Pint_prf;
    QPushButton* Pint_obr;
    QLineEdit* Fech_trb;
    QGroupBox* Obra_frm;
    QComboBox* Obra_cbx;
    QComboBox* Plan_cbx;
    QGroupBox* Prof_frm;
    QComboBox* Prof_cbx;
    QGroupBox* Peri_frm;
    QLineEdit* Fini_trb;
    QLineEdit* Ffin_trb;
    QGroupBox* Paci_frm;
    QLineEdit* Paci_trb;
    QLineEdit* Nomb_pac;
    QComboBox* Admi_cbx;
    QPushButton* Paci_acc;
    QPushButton* Admi_acc;
    QTabWidget* Detalle;
    QToolBar* Anal_bar;
    QTreeWidget* Anal_lvw;
    QGroupBox* Mens_frm;
    NotesPanel* notes_;

    QString mode_;
    bool openedOn_ = false;
    QString printing_; // the number an output action confirmed, printed after the lock
};

} // namespace velmor
