#pragma once

#include "framework/bindings.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class QTabWidget;
class QToolBar;
class QTreeWidget;

namespace velmor {

class OptionGroup;
class RelationEditor;

// The document types: how documents of each type are numbered, move the current account, the
// accounting, the stock and the values, are printed, relate to other documents, are authorised,
// which states they take and who may issue them.
class FrmTCOM final : public Form {
    Q_OBJECT
public:
    FrmTCOM();

protected:
    bool Vali_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    void actionSet(const QString& action) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The tabs of "Habituales" and of Detalle.
    void accountingPage(QWidget* page);
    void articlesPage(QWidget* page);
    void valuesPage(QWidget* page);
    void outputPage(QWidget* page);
    void relationsPage(QWidget* page);
    void statesPage(QWidget* page);
    void fillCombos();

    void Tcom_lee(const Recordset* row);
    // A stored reference to a row cancelled since is shown and kept, not lost on the next save.
    void keepStored(const Recordset* row);
    void Emis_vali();
    void Nume_lee();
    void Nume_acc(bool accept);
    void Stock_vis();
    void Rest_lee();
    void Auto_acc(const QString& word);
    void Civa_omi();
    bool Lists_grb(int key);
    bool Plnt_grb(int key);
    QString templateCopy() const;

    Record prin{QStringLiteral("TIPOCOMP_PRIN")};
    Record deta{QStringLiteral("TIPOCOMP_DETA")};
    Record cont{QStringLiteral("TIPOCOMP_CONT")};
    Record exis{QStringLiteral("TIPOCOMP_EXIS")};

    QLineEdit *Tcom_trb, *Nomb_trb;
    QComboBox* Atcm_cbx;
    QTabWidget *Detalle, *Habituales;
    // "Contables / Impositivos"
    QComboBox *Afec_cbx, *Tasi_cbx, *Ccnt_cbx, *Lisc_cbx, *Ctim_cbx, *Mone_cbx, *Nume_cbx;
    QLineEdit *Cuen_trb, *Nomb_trb_cuen;
    QGroupBox *Civa_frm, *Nume_frm, *Nume_frm_Punt, *Nume_act;
    QTreeWidget* Civa_lvw;
    OptionGroup *Cont_trb_Infl, *Esta_trb_infl;
    QCheckBox *Emis_trb, *Emis_trb_vali, *Fech_trb_fija;
    QToolBar* Nume_bar;
    QTableWidget* Nume_hoj;
    QList<QWidget*> Nume_dat;
    // "Artículos / Existencias"
    QCheckBox *Traz_trb, *Traz_trb_ingr, *Rapi_trb, *Pend_trb_arti, *Enti_trb_arti, *Dife_trb_arti, *Estr_trb_arti;
    QCheckBox *List_trb_forz, *List_trb_enab, *Alma_trb_prin_enab, *Ubic_trb, *Alma_trb_secu_enab;
    QLineEdit *Comi_trb, *Cmax_trb, *Tart_trb, *Arti_trb, *Nomb_trb_arti;
    QComboBox *Eart_cbx, *Tart_cbx, *List_cbx, *Alma_cbx_prin, *Eexi_cbx_prin, *Alma_cbx_secu, *Eexi_cbx_secu;
    OptionGroup *Exis_trb, *Tipo_trb_rela;
    QGroupBox *Alma_frm_prin, *Eexi_frm_prin, *Tipo_frm_rela, *Alma_frm_secu, *Eexi_frm_secu;
    // "Valores / Cta. Cte."
    QTreeWidget *Eval_lvw_ingr, *Eval_lvw_pasa, *Eval_lvw_egre;
    QComboBox *Caja_cbx_prin, *Caja_cbx_secu, *Eval_cbx_ingr, *Eval_cbx_pasa, *Eval_cbx_egre, *Tval_cbx, *Cond_cbx;
    OptionGroup *Banc_trb_Infl, *Valo_trb_movi, *Fide_trb_Infl, *Ccte_trb;
    QCheckBox *Ival_trb, *Ccrd_trb, *Cond_trb_forz;
    QLineEdit *Impo_trb_mini, *Impo_trb_maxi;
    QGroupBox* Ccte_frm;
    // "Salida / Proc. Relac."
    OptionGroup* Sali_trb;
    QComboBox* Plnt_cbx;
    QCheckBox* Auto_trb_impr;
    QLineEdit *Copi_trb, *Reng_trb, *Impr_trb, *Plan_trb, *Proc_trb_cntr, *Proc_trb_inic, *Proc_trb_fina;
    QLabel* Plnt_trb;
    // "Relacionamientos" and "Estados / Usuarios"
    QTreeWidget *Cara_lvw, *Comp_lvw, *Auto_lvw, *Ecmp_lvw, *Rest_lvw;
    RelationEditor* relations_;
    QToolBar* Auto_bar;
    QComboBox* Ecmp_cbx;
    QCheckBox* Rest_trb;

    // The combos whose stored reference is kept when its row was cancelled since.
    struct Kept {
        QComboBox* combo;
        QString column, table;
        bool byKey;
    };
    QList<Kept> kept_;
    // The items added for the type shown.
    QList<QPair<QComboBox*, QString>> shown_;
};

} // namespace velmor
