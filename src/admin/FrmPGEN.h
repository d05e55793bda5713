#pragma once

#include "framework/bindings.h"
#include "framework/startparams.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velmor {

class OptionGroup;

// The general parameters of the environment: the general row of PARAMETR_PRIN (key 0) and the
// start-screen background of PARAMETR_IMAG. A user's own row is not edited here.
class FrmPGEN final : public Form {
    Q_OBJECT
public:
    FrmPGEN();

    // Copies the general row into the start form's parameters and, for a user's key, the
    // columns that the user's own row overrides. Runs without the window.
    static void Leer_par(int userKey);

protected:
    bool Vali_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    QStringList confirmedActions() const override;
    void actionSet(const QString& action) override;

private:
    void Carg_par();
    void Sucu_cli();

    Record rec{QStringLiteral("PARAMETR_PRIN")};
    Record img{QStringLiteral("PARAMETR_IMAG")};
    QComboBox* Sucu_cbx;
    QComboBox* Punt_cbx;
    QComboBox* Tart_cbx;
    QComboBox* Merc_cbx;
    QComboBox* Alma_cbx;
    QComboBox* Mone_cbx;
    QComboBox* Caja_cbx;
    QComboBox* List_cbx_vent;
    QComboBox* List_cbx_cost;
    QComboBox* List_cbx_cvnt;
    QComboBox* List_cbx_ccst;
    QCheckBox* Cont_trb;
    QLineEdit* Pres_trb;
    QLineEdit* Plan_trb;
    QLineEdit* Resp_trb;
    QLineEdit* Fevl_trb;
    QLineEdit* Fepr_trb;
    QLineEdit* Fecn_trb;
    QLineEdit* Fent_trb;
    QLabel* Vers_trb;
    OptionGroup* Deri_opt;
    QCheckBox* Corr_trb;
    QCheckBox* Exit_trb;
    QCheckBox* Mens_trb;
    QCheckBox* Herr_trb;
    QCheckBox* Mint_trb;
    QLabel* Fond_trb;
    QPushButton* Fond_acc;

    // The start form's parameters before the save reloaded them: put back when the save does
    // not commit, so that the session never runs with values that were not stored.
    std::optional<StartParams> before_;
    QString planBefore_;
};

} // namespace velmor
