#pragma once

#include "documents/docform/documentsection.h"
#include "documents/docform/logic/documentview.h"
#include "framework/form.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QShowEvent;
class QTabWidget;
class QTreeWidget;

namespace velmor {

// The one form of every commercial document: the area written into `Atcm_fij` by its opener
// configures it at its first activation, the document type chosen in its header sets the
// remaining rules. Its sections (documentsection.h) build and drive the tabs; everything is
// reached through the controls' names, as the openers and the entry modules do.
class FrmGENE final : public Form {
    Q_OBJECT
public:
    FrmGENE();
    ~FrmGENE() override;

    // The pages of `Detalle` (0 "Artículos" ... 4 "Contables") and of `Detalle_Adicional`
    // (0 "Principales", 1 "Detalles / Mensajería / Características").
    QWidget* Detalle_page(int index) const;
    QWidget* Adicional_page(int index) const;
    // The document date's box, `Fech_trb`.
    const QDateEdit* dateBox() const { return Fech_trb; }

    // Every named control as it stands now; with `exact`, the list and grid cells shown through a
    // mask read as the exact values they keep, so that what is checked, posted and saved is never
    // the rounded text.
    DocumentView vista(bool exact = false) const;
    // Every section, in the order they were created.
    const QList<DocumentSection*>& sections() const { return sections_; }
    // The section of that kind: a search of the form's children passed over all its controls.
    template <typename T>
    T* section() const
    {
        static_assert(std::is_base_of_v<DocumentSection, T>);
        for (DocumentSection* s : sections_)
            if (auto* found = qobject_cast<T*>(s))
                return found;
        return nullptr;
    }

    // Recomputes the totals from the controls and writes them back; mode "N" proposes the value
    // detail again (genearticles.cpp).
    void Tota_cal(const QString& mode = QStringLiteral("N"));
    // Confirms the current action (geneaccept.cpp).
    bool Aceptacion_Gene(const QString& action);
    // Checks a document number typed in the box: "" (told) when it is none (geneaccept.cpp).
    QString Comp_fnc(QLineEdit* box, const QString& type);
    bool Conf_abm() override;

    // The area written into `Atcm_fij` is loaded: its types into `Txxx_cbx`, its reports into
    // `Info_lvw`. It runs by itself when the form is shown or activated with an area it has not
    // loaded; an opener that selects a type before showing the form calls it after the area.
    void Area_chg();
    // The configuration by area, at the first activation (genearea.cpp).
    void Area_cfg();
    // Whether the first activation configured the form.
    bool configured() const { return configured_; }
    // Runs the report selected in `Info_lvw` on what the form shows (genereports.cpp).
    void Info_ver();

    void frameActivation(bool active) override;

protected:
    bool Vali_frm(const QString& action) override;
    bool Guar_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    QStringList confirmedActions() const override;
    void actionSet(const QString& action) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    QString Deta_trb(const QString& action) const override;

private:
    void buildKeyBlock();
    void buildData();
    void buildPrincipales();
    void buildCarriers();
    void Arma_lst();
    void Load_end();
    // The button of the command bar or the menu: "Aceptar" confirms through Aceptacion_Gene.
    void Comm_clk(const QString& word);
    // The area's default entity type and type once an action is set.
    void Area_def();
    // Ctrl shortcuts of the detail lists and Esc / F12 on an open entry panel; true when eaten.
    bool Deta_tec(const QKeyEvent* k);
    // The header data fields' reactions (genedata.cpp).
    void Data_evt();
    void List_clk();
    void Clea_lost();
    void Caja_clk();
    void Fide_lost();
    void Acce_clk(int index);
    void Core_ver();
    void Desc_lost();
    bool Fech_tec(QKeyEvent* k);
    void Cuen_lost();
    void Carp_lost();
    // The leave processing of a header field, as when the user leaves it.
    void leave(QWidget* field);
    void Info_lst();

    QLabel* Atcm_fij;
    QLabel* Sucu_fij;
    QLabel* Pant_fij;
    QLabel* Clav_fij_form;
    QTabWidget* Detalle;
    QTabWidget* Detalle_Adicional;
    QComboBox* Txxx_cbx;
    QLineEdit* Tcom_rgx;
    QLineEdit* Emis_trb;
    QLineEdit* Nume_trb;
    QLineEdit* Comp_rgx;
    QLineEdit* Tent_trb;
    QLineEdit* Enti_trb;
    QLineEdit* Nomb_trb_enti;
    QLineEdit* Enti_rgx;
    QDateEdit* Fech_trb;
    QLineEdit* Tota_trb_fren;
    QGroupBox* Info_frm;
    QTreeWidget* Info_lvw;
    QList<DocumentSection*> sections_;
    QString loadedArea_;
    bool configured_ = false;
    bool configuring_ = false;
    bool refused_ = false;
};

// The text of a control as the document's rules read it: a box's or label's text, a combo's
// code, a date as dd/MM/yyyy, a text box's plain text, "1"/"0" for a check or option; "" for
// any other control and for none.
QString Ctrl_txt(const QWidget* control);
// The same for the form's control of that name.
QString Ctrl_txt(const FrmGENE& form, const QString& name);

} // namespace velmor
