#pragma once

#include "framework/bindings.h"

#include <QSet>
#include <QString>

#include <array>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QTabWidget;
class QTableWidget;
class QTextEdit;
class QToolBar;
class QTreeWidget;

namespace velmor {

class Sheet;

// The catalogue of billable charges (CARGOS_PRIN with CARGOS_DETA): prices per coverage and
// plan, co-payments, prices per professional, cost split, fee structure and requirements; in the
// supplies mode ("ABA" in Area_trb) the stock and supplier prices of the charge's article.
class FrmCARG final : public Form {
    Q_OBJECT
public:
    FrmCARG();

protected:
    bool Grab_frm(const QString& action) override;
    void actionSet(const QString& action) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Layout pieces (FrmCARG.cpp).
    void Arma_hdr();
    void Arma_det();
    void Arma_est(QWidget* page);
    void Arma_req(QWidget* page);
    void Arma_abs();
    void Area_chg();
    bool supplies() const;
    QString Prop_crg(const QString& action) const;
    void Requ_cpy();
    bool Prec_key(QKeyEvent* k);

    // The reading of a charge (chargeformload.cpp).
    void Carg_lee(const Recordset* row);
    void Obra_lee(const QString& code);
    void Paci_lee(const QString& code);
    void Prof_lee(const QString& code);
    void Cost_lee(const QString& code);
    void Estr_lee(const QString& code);
    void Requ_lee(const QString& code);
    void Exis_lee(const QString& code);
    void Prec_lee(const QString& code);

    // The save (chargeformsave.cpp).
    bool Grab_crg(const QString& action);
    bool Arti_new();
    bool Grab_det(const QString& key);
    // Lines read with stored values, by table and line key: only these are emptied by a save.
    QSet<QString> stored_;

    Record prin{QStringLiteral("CARGOS_PRIN")};
    Record deta{QStringLiteral("CARGOS_DETA")};
    Sheet* obra_ = nullptr;
    Sheet* paci_ = nullptr;
    Sheet* prof_ = nullptr;
    Sheet* cost_ = nullptr;
    QString proposed_; // the supply code proposed when the action was chosen

    QLineEdit* Area_trb;
    QLineEdit* Carg_trb;
    QLineEdit* Nomb_trb;
    QComboBox* Tcrg_cbx;
    QLineEdit* Subt_trb;
    QLineEdit* Expl_trb;
    QLineEdit* Alte_trb;
    QLineEdit* Obse_trb;
    QTabWidget* Detalle;
    QTableWidget* Obra_hoj;
    QTableWidget* Paci_hoj;
    QTableWidget* Prof_hoj;
    QTableWidget* Cost_hoj;
    QGroupBox* Estr_frm;
    std::array<QLineEdit*, 4> Fact_trb{};
    std::array<QLineEdit*, 4> Cant_trb{};
    std::array<QComboBox*, 4> Unid_cbx{};
    QGroupBox* Requ_frm;
    QToolBar* Requ_bar_gene;
    QTextEdit* Requ_trb_gene;
    QTreeWidget* Requ_lvw_obra;
    QToolBar* Requ_bar_part;
    QTextEdit* Requ_trb_part;
    QGroupBox* Abas_frm;
    QLineEdit* Crit_trb;
    QLineEdit* Mini_trb;
    QLineEdit* Maxi_trb;
    QComboBox* Umed_cbx;
    QLineEdit* Prec_trb;
    QComboBox* Prov_cbx;
    QTreeWidget* Exis_lvw;
    QTreeWidget* Prec_lvw;
};

} // namespace velmor
