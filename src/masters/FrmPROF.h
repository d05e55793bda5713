#pragma once

#include "framework/bindings.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;
class QTableWidget;

namespace velmor {

class OptionGroup;
class Recordset;
class SchemePanel;
class Sheet;

// The professionals: code and name, title, licence, address and contact, speciality, sector and
// institution; the switches the appointment book, the attention form and the prints follow;
// the default charges of a visit and of an attention; and the fees of each coverage plan.
class FrmPROF final : public Form {
    Q_OBJECT
public:
    FrmPROF();

    // A new instance showing the professional of the code with only "Ver" (the liquidation forms).
    static FrmPROF* Ver_prf(const QString& code);

protected:
    bool Vali_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    void actionSet(const QString& action) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QLineEdit* Prof_trb;
    QLineEdit* Nomb_trb;
    QComboBox* Titu_cbx;
    QLineEdit* Matr_trb;
    QLineEdit* Domi_trb;
    QLineEdit* Tele_trb;
    QLineEdit* Mail_trb;
    QComboBox* Espe_cbx;
    QComboBox* Sect_cbx;
    QComboBox* Inst_cbx;
    QLineEdit* Obse_trb;
    QCheckBox* Turn_trb;
    QCheckBox* Obra_trb;
    QCheckBox* Hist_trb;
    QTabWidget* Detalle;
    // "&Turnos"
    QCheckBox *Turn_trb_conf, *Turn_trb_pres, *Turn_trb_sobr, *Impr_trb_turn, *Turn_trb_dema, *Turn_trb_carg;
    SchemePanel* scheme; // the weekly scheme below them
    // "Aten&ciones"
    QCheckBox *Aten_trb_libr, *Aten_trb_stan, *Aten_trb_esta, *Aten_trb_estr, *Aten_trb_imag;
    QCheckBox *Aten_trb_prac, *Aten_trb_medi, *Aten_trb_carg;
    QCheckBox *Impr_trb_aten, *Impr_trb_estu, *Impr_trb_rece;
    OptionGroup *Estu_trb, *Rece_trb;
    // "A&rancelamiento"
    QTableWidget* Plan_hoj;
    QLineEdit *Carg_trb_turn, *Nomb_crg_turn, *Carg_trb_aten, *Nomb_crg_aten;

    void feesPage(QWidget* aran);
    void Prof_lee(const Recordset* row);
    void Plan_lee(const QString& code);
    bool Plan_grb(int professional);
    void Tabs_vis(bool turnChanged);

    Record prin{QStringLiteral("PROFESIO_PRIN")};
    Record deta{QStringLiteral("PROFESIO_DETA")};
    Sheet* fees_;
};

} // namespace velmor
