#pragma once

#include "clinical/attentions/logic/attentions.h"
#include "clinical/attentionsection.h"
#include "framework/bindings.h"

#include <QList>
#include <QPair>

class QComboBox;
class QKeyEvent;
class QLabel;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QToolBar;

namespace velmor {

class AtenBar;
class AtenHistory;
class AtenParameters;
class AtenTree;
class ChargesFrame;

// The attention: one encounter of a professional with a patient. The ambulatory area offers the
// patients of the day's appointments, the inpatient area the admitted ones. The professional's
// profile shows the tabs its attentions use; every tab that keeps rows of its own is a section.
class FrmATEN final : public Form {
    Q_OBJECT
public:
    FrmATEN();
    ~FrmATEN() override;

    // A section on its page (a tab page or a frame): loaded, cleared, checked and saved with the
    // attention while its page is shown.
    void addSection(QWidget* page, AttentionSection* section);

    // The tab pages the sections go on.
    QWidget* Evolucion_page(int tab) const;
    QWidget* Detalle_page(int tab) const;

protected:
    bool Vali_frm(const QString& action) override;
    bool Guar_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    QString Deta_trb(const QString& action) const override;
    QStringList confirmedActions() const override;
    void actionSet(const QString& action) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Aten_lee(const Recordset* row);
    // Shapes the tabs, the charges frame and the patient fields after a profile.
    void Prof_tab(const AttentionProfile& p);
    void Prof_apl();
    void Prof_lee();
    void Paci_lle(const QList<OfferedPatient>& patients);
    void Leer_pac(bool loading);
    void Paci_val();
    void Obra_cbx_Click();
    bool keys(QKeyEvent* k);
    QWidget* entered(const QObject* tabBar) const;
    AttentionContext context(const QString& action) const;
    bool shown(const QWidget* page) const;

    Record rec{QStringLiteral("ATENCION_PRIN")};
    Record deta{QStringLiteral("ATENCION_DETA")};
    QLineEdit* Area_trb;
    QLineEdit* Aten_trb;
    QDateEdit* Fech_trb;
    QLineEdit* Prof_trb;
    QLineEdit* Nomb_trb_prof;
    QComboBox* Inst_cbx;
    QLineEdit* Paci_trb;
    QLineEdit* Nomb_pac;
    QComboBox* Paci_cbx;
    QPushButton* Paci_acc;
    QTabWidget* Detalle;
    QTabWidget* Evolucion;
    QLabel* Aviso_lbl; // said while the profile shows no section
    QTextEdit* Deta_trb_;
    QToolBar* Deta_bar;
    QTextEdit* Estu_trb;
    QTextEdit* Medi_trb;
    QComboBox* Epis_cbx;
    QLineEdit* Posi_trb;
    QLineEdit* Actu_trb_fech;
    QLineEdit* Actu_trb_usua;
    QGroupBox* Carg_frm;
    ChargesFrame* charges_;
    QLineEdit* Diag_trb_pres;
    QComboBox* Diag_cbx;
    QGroupBox* Acce_frm;
    QComboBox* Plan_cbx;
    QComboBox* Obra_cbx;

    // Set once the sections are made: the event filter waits for them.
    AtenParameters* parameters_ = nullptr;
    AtenTree* tree_ = nullptr;
    AtenHistory* history_ = nullptr;
    AtenBar* Acci_bar = nullptr;
    QList<QPair<QWidget*, AttentionSection*>> sections_;
    QString defaultCharge_; // the Tag of Carg_hoj: the profile's default charge
    int printed_ = 0;       // the attention to print once the save lock is released
};

} // namespace velmor
