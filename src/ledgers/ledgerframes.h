#pragma once

// The parameter frames the ledgers and the balances share: the hidden kind label, the area,
// branch, market and painted selections, read into the filters their statements take.
#include "ledgers/logic/ledgerquery.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace velmor {

class Form;
class OptionGroup;

struct LedgerFrames {
    QLabel* Tcns_fij;
    QGroupBox* Parametros;
    OptionGroup* Tipo_trb;
    QGroupBox* Sucu_frm;
    QComboBox* Sucu_cbx;
    QComboBox* Merc_cbx;
    QPushButton* Pint_afe;
    QPushButton* Pint_cpt;

    // The filters as the frames stand.
    ledgers::Filters filters() const;
};
// Builds the frames into the form's body; `Parametros` holds them, the form adds its own.
LedgerFrames Arma_may(Form* form);
// Moves a kind handed over in the label's Tag into its Caption; true when the form is to be set
// up for the kind (the first time, or a kind arrived).
bool Tcns_act(QLabel* label, bool& setUp);

} // namespace velmor
