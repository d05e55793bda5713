#pragma once

// What every tab of the history browser reads of the browser: the patient on display and the
// filters chosen, kept by FrmCHIS and refreshed before each rebuild of the tabs.
#include "clinical/history/logic/historybrowser.h"

#include <QString>

#include <functional>

namespace velmor {

class Form;

struct ChisState {
    Form* form = nullptr;
    QString number;       // Paci_trb
    int key = 0;          // Paci_rgx: paci_rgt, 0 when the number matches no patient
    bool shown = false;   // a patient is shown (Nomb_pac is not empty)
    QString name;         // Nomb_pac
    QString professional; // Prof_trb: the user's professional
    HistoryFilters filters;
    // The whole history of the patient into the template "FrmCHIS", once the output target is
    // chosen.
    std::function<void()> exportHistory;
};

// The output words of a tab's bar ("Imprimir", "Guardar", "Enviar"): the action marked on the
// form and logged, the target asked, then the history's export when a target was chosen.
void Chis_sal(const ChisState& state, const QString& word);

// False, after "Hoja Vacía !!", when a list or grid has no rows.
bool Chis_fil(int rows);

} // namespace velmor
