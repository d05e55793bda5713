#pragma once

#include "framework/bindings.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QTreeWidget;

namespace velmor {

class AdmittedUsers;

// The article types (TIPOARTI_PRIN): how their articles behave, the tax category and numerator
// proposed for them, the states, profiles and reports offered for them, the users admitted to a
// restricted type, and the scripts the article saves run.
class FrmTART final : public Form {
    Q_OBJECT
public:
    FrmTART();

    // The check of an article-type code typed in a box, for every form that takes one. With an
    // empty flag no read: a code is returned as typed, a blank one is told ("CI"). With "N" an
    // empty box gives "_"; with another flag an empty box gives "" in the error colour. Else the
    // type is read by its code or its alternate code (within `area` when given): missing "II",
    // cancelled "IA" (both ""), found: its own code written back and its name returned.
    static QString Tart_fnc(QLineEdit* box, const QString& area, const QString& flag);

protected:
    bool Grab_frm(const QString& action) override;

private:
    void Tart_lee(const Recordset* row);

    Record rec{QStringLiteral("TIPOARTI_PRIN")};
    QLineEdit* Tart_trb;
    QLineEdit* Nomb_trb;
    QCheckBox* Tipo_trb;
    QString area_; // the area the type was read with
    QCheckBox* Exis_trb;
    QCheckBox* Traz_trb;
    QCheckBox* Area_trb_comp;
    QCheckBox* Area_trb_prod;
    QCheckBox* Area_trb_vent;
    QComboBox* Ctim_cbx;
    QComboBox* Nume_cbx;
    QLineEdit* Alte_trb;
    QLineEdit* Obse_trb;
    AdmittedUsers* Rest;
    QTabWidget* Rela_trb;
    QTreeWidget* Eart_lvw;
    QTreeWidget* Perf_lvw;
    QTreeWidget* Info_lvw;
    QPlainTextEdit* Proc_trb_cntr;
    QPlainTextEdit* Proc_trb_inic;
    QPlainTextEdit* Proc_trb_fina;
};

} // namespace velmor
