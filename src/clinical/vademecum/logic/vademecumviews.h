#pragma once

// What the vademecum's windows show of a medicine: its details, presentations with their price,
// therapeutic actions and drugs, and the alternatives that share an action or a drug.
#include <QList>
#include <QString>
#include <QVariant>

namespace velmor {

class Recordset;

// Rows of a list: one value per column, Null for an empty cell.
using VadeRows = QList<QList<QVariant>>;

// The medicine with its details row and a known laboratory; not found otherwise.
struct MedicineCard {
    bool found = false;
    bool cancelled = false;
    QString name, laboratory, laboratoryName;
    QString origin, psychotropic, narcotic, sale; // orig_mdd, psic_mdd, estu_mdd, vent_mdd
};
MedicineCard Medi_car(const QString& code);
// The card's query (its row holds "anul") and the card of the row it gave.
QString Medi_sel(const QString& code);
MedicineCard Medi_car(const Recordset& row);

// Presentations by name: number, name, price, validity date, troquel, bar code.
VadeRows Pres_lst(const QString& code);
// Therapeutic actions (drugs) by rank: rank, code, name, detail, route, medium.
VadeRows Tera_lst(const QString& code);
VadeRows Drog_lst(const QString& code);

// Every presentation of every medicine (with its details and a known laboratory) that has the
// therapeutic action ('T') or the drug ('D'): medicine, presentation, medicine's name,
// presentation's name, price, laboratory's name; by medicine name, then presentation name.
VadeRows Alte_lst(QChar kind, const QString& code);
// The medicines of a drug as the query by drug lists them: the same columns, by medicine name.
VadeRows Mono_lst(const QString& drug);

} // namespace velmor
