#pragma once

#include "documents/logic/documentview.h"
#include "framework/form.h"

class QLabel;
class QLineEdit;
class QTabWidget;

namespace velmor {

class DocumentSection;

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

    // Every named control as it stands now.
    DocumentView vista() const;
    // Every section, in the order they were created.
    const QList<DocumentSection*>& sections() const { return sections_; }

    // Recomputes the totals from the controls and writes them back; mode "N" proposes the value
    // detail again (genearticles.cpp).
    void Tota_cal(const QString& mode = QStringLiteral("N"));
    // Confirms the current action (geneaccept.cpp).
    bool Aceptacion_Gene(const QString& action);
    // Checks a document number typed in the box: "" (told) when it is none (geneaccept.cpp).
    QString Comp_fnc(QLineEdit* box, const QString& type);
    bool Conf_abm() override;

protected:
    bool Vali_frm(const QString& action) override;
    bool Guar_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    QStringList confirmedActions() const override;
    QString Deta_trb(const QString& action) const override;

private:
    QLabel* Atcm_fij;
    QLabel* Sucu_fij;
    QLabel* Pant_fij;
    QLabel* Clav_fij_form;
    QTabWidget* Detalle;
    QTabWidget* Detalle_Adicional;
    QList<DocumentSection*> sections_;
};

} // namespace velmor
