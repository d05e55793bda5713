#pragma once

#include "framework/bindings.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QTreeWidget;

namespace velmor {

// The entity types (TIPOENTI_PRIN): the numerator of their entities' codes, the profiles and
// reports offered on the entity card, and the scripts run when an entity is saved.
class FrmTENT final : public Form {
    Q_OBJECT
public:
    FrmTENT();

    // The check of an entity-type code typed in a box, for every form that takes one. With an
    // empty flag no read: a code is returned as typed, a blank one is told ("CI"). With "N" an
    // empty box gives "_"; with another flag an empty box gives "" in the error colour. Else the
    // type is read: missing "II", cancelled "IA" (both ""), found: its code written back and its
    // name returned.
    static QString Tent_fnc(QLineEdit* box, const QString& obli);

protected:
    bool Grab_frm(const QString& action) override;

private:
    void Tent_lee(const Recordset* row);
    // Offers the numerator the row names when no numerator of that code is made yet.
    void Nume_ofr(const Recordset* row);

    Record rec{QStringLiteral("TIPOENTI_PRIN")};
    QLineEdit* Tent_trb;
    QLineEdit* Nomb_trb;
    QComboBox* Nume_cbx;
    QCheckBox* Audi_trb;
    QLineEdit* Obse_trb;
    QTabWidget* Rela_trb;
    QTreeWidget* Perf_lvw;
    QTreeWidget* Info_lvw;
    QPlainTextEdit* Proc_trb_cntr;
    QPlainTextEdit* Proc_trb_inic;
    QPlainTextEdit* Proc_trb_fina;
    int unmade = -1; // the item of the numerator not made yet, -1 when none is offered
};

} // namespace velmor
