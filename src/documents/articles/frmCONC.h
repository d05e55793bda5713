#pragma once

#include "documents/recordsection.h"
#include "framework/form.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace velmor {

class ArticleReplacements;
class OptionGroup;
struct ArticleFields;

namespace documents {
class ArticleParties;
class ArticlePrices;
class CharacteristicsTabs;
class RecordNotes;
class RecordProfiles;
class RecordReports;
} // namespace documents

// The articles of the commercial back office ("CONCEPTOS"): code, description, type and the
// detail tabs; the lists of the tabs are sections of their own that the form hosts.
class frmCONC final : public Form {
    Q_OBJECT
public:
    frmCONC();

    // The tab page of `Detalle` a section is built in (0 to 7).
    QWidget* page(int index) const;
    // A section the form loads, clears and saves with the article, in the order added.
    void addSection(documents::RecordSection* section);

    // Builds the structured-code parts: one label and one combo of options per part.
    void Codi_crg_arti();

protected:
    bool Vali_frm(const QString& action) override;
    bool Guar_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    QString Deta_trb(const QString& action) const override;
    void actionSet(const QString& action) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Arti_crg(const Recordset* row);
    // Esc or F12 cancels the entry panel open on the tab shown, as its "X" does; false when none is.
    bool Pane_can();
    void Tart_cam();
    void Cart_gen();
    // The structure or process-sheet window of the article (`sheet`: the process sheet, on level 1).
    void Abre_acc(const QString& formName, const QString& menuCode, bool sheet);
    documents::RecordContext context(const QString& action) const;
    ArticleFields fields() const;

    QLineEdit* Arti_trb;
    QLineEdit* Arti_rgx;
    QLineEdit* Nomb_trb;
    QToolButton* Aler_acc;
    QComboBox* Tart_cbx;
    QTabWidget* Detalle;
    QList<QWidget*> pages_;
    // Generales
    QComboBox* Fami_cbx;
    QComboBox* Line_cbx;
    QLineEdit* Gene_trb;
    QLineEdit* Nomb_trb_gene;
    QLineEdit* Arti_trb_alte[3];
    QComboBox* Orig_cbx;
    QComboBox* Unid_cbx;
    QComboBox* Eart_cbx;
    QLineEdit* Obse_trb;
    QDateEdit* Vali_trb_inic;
    QDateEdit* Vali_trb_fina;
    QLineEdit* Auto_trb;
    QLineEdit* Nuev_trb;
    QComboBox* Ctim_cbx;
    QLineEdit* Cuen_trb[3];
    QLineEdit* Nomb_trb_cuen[3];
    // Ingeniería / Producción
    QLineEdit* Fech_trb_emis;
    QLineEdit* Letr_trb;
    QLineEdit* Fech_trb_actu;
    QLineEdit* Resp_trb;
    QLineEdit* Deta_trb_Inge;
    QLineEdit* Anal_trb;
    QLineEdit* Ruta_trb;
    QLineEdit* Vari_trb;
    QPushButton* Estr_art;
    QPushButton* Ruta_art;
    QCheckBox* Traz_trb;
    QGroupBox* Traz_frm_acti;
    QLineEdit* Masc_trb;
    QComboBox* Nume_cbx_traz;
    QLineEdit* Lote_trb;
    // Compras / Ventas
    OptionGroup* Mrp1_frm_part;
    QLineEdit* Scom_trb;
    QLineEdit* Lead_trb;
    QLineEdit* Adua_trb;
    QLineEdit* Desp_trb;
    QLineEdit* Pais_trb;
    // Precios / Existencias, Reemplazos / Envases
    QLineEdit* Mini_trb;
    QLineEdit* Peso_trb_neto;
    QLineEdit* Peso_trb_brut;
    QLineEdit* Cant_trb_enva;
    // Mensajería / Detalles
    QLineEdit* Deta_box; // "Deta_trb": the name of the work-log hook
    QLineEdit* Proc_trb_inic;
    QLineEdit* Proc_trb_cntr;
    QLineEdit* Proc_trb_fina;
    QLabel* Imag_trb;
    // Codificación
    QGroupBox* Cart_frm;
    QList<QLabel*> Cart_lbl;
    QList<QComboBox*> Cart_cbx;
    QLineEdit* Cart_trb_prop;
    QToolButton* Cart_acc;

    // The parts with rows of their own, saved in this order after the article's row.
    documents::ArticleParties* parties_;
    documents::ArticlePrices* prices_;
    ArticleReplacements* replacements_;
    documents::RecordProfiles* profiles_;
    documents::CharacteristicsTabs* characteristics_;
    documents::RecordNotes* notes_;
    documents::RecordReports* reports_;
    QList<documents::RecordSection*> sections_;
};

} // namespace velmor
