#pragma once

#include "framework/bindings.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QToolBar;

namespace velmor {

class ChargesFrame;
class EstuHistory;
class EstuPractices;

// The study request: a service of the institution or an external provider is asked for practices
// on a patient, with the service's requirements, a diagnosis and the charges they produce. A
// request is saved, authorised (at once for a user entitled to the service), cancelled, deleted
// and opened read-only from other forms by its number.
class FrmESTU final : public Form {
    Q_OBJECT
public:
    FrmESTU();
    ~FrmESTU() override;

protected:
    bool Vali_frm(const QString& action) override;
    bool Guar_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    QString Deta_trb(const QString& action) const override;
    QStringList confirmedActions() const override;
    void actionSet(const QString& action) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Estu_lee(const Recordset* row);
    void Paci_val();
    // The patient chosen: his diagnosis, coverage, plan and episodes, his earlier practices and
    // history. `stamp` re-attributes the charge lines to his coverage and plan.
    void Paci_lee(bool stamp);
    void Prof_lee();
    void Obra_cbx_Click(bool stamp);
    void Acci_bot(const QString& word);
    void proposeNumber();

    Record rec{QStringLiteral("ESTUDIOS_PRIN")};
    Record deta{QStringLiteral("ESTUDIOS_DETA")};
    QLineEdit* Estu_trb;
    QLineEdit* Prof_trb;
    QLineEdit* Nomb_trb_prof;
    QComboBox* Inst_cbx;
    QLineEdit* Paci_trb;
    QLineEdit* Nomb_pac;
    QPushButton* Paci_acc;
    QDateEdit* Fech_trb;
    QTabWidget* Detalle;
    QTextEdit* Deta_trb_;
    QToolBar* Deta_bar;
    QComboBox* Tord_cbx;
    QGroupBox* Serv_frm;
    QComboBox* Serv_cbx;
    QLineEdit* Prot_trb;
    QPushButton* Prot_acc;
    QToolBar* Acci_bar;
    QLineEdit* Soli_trb;
    QComboBox* Epis_cbx;
    QLineEdit* Actu_trb_fech;
    QLineEdit* Actu_trb_usua;
    QGroupBox* Carg_frm;
    QComboBox* Diag_cbx;
    QLineEdit* Diag_trb_pres;
    QComboBox* Pres_cbx;
    QComboBox* Plan_cbx;
    QComboBox* Obra_cbx;

    EstuPractices* practices_;
    ChargesFrame* charges_;
    EstuHistory* history_;
    // The patient whose data the form shows: leaving the box with him again changes nothing.
    QString shownPatient_;
    int printed_ = 0;
    bool firstAction_ = true; // an opener's number waits in the box for the first action // the request "Imprimir"
                              // prints once the save lock is released
};

} // namespace velmor
