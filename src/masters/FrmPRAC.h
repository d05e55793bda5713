#pragma once

#include "framework/bindings.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QLineEdit;
class QTabWidget;

namespace velmor {

class PracticeParameters;
class PracticeStructure;

// The practice catalogue (PRACTICA_PRIN): code, name, complexity, family, main provider,
// standard cost and behaviour, with the practice's detail on the tabs of `Detalle`. A practice
// marked "Cargo" keeps a charge of its own code (the mirror charge) up to date.
class FrmPRAC final : public Form {
    Q_OBJECT
public:
    FrmPRAC();

    // A new instance showing the practice of the code with only "Ver" (the lists of practices).
    static FrmPRAC* Ver_pra(const QString& code);

protected:
    bool Vali_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;

private:
    QLineEdit* Prac_trb;
    QLineEdit* Nomb_trb;
    QComboBox* Comp_cbx;
    QComboBox* Fmpr_cbx;
    QComboBox* Pres_cbx;
    QCheckBox* Auto_trb;
    QCheckBox* Carg_trb;
    QLineEdit* Cost_trb;
    QLineEdit* Obse_trb;
    QTabWidget* Detalle;
    QGroupBox* Plnt_frm;
    QLabel* Plnt_trb;
    QPushButton* Plnt_acc;
    // The result parameters on tab 0, the composition and generated charges on tab 1.
    PracticeParameters* Parametros;
    PracticeStructure* Estructura;

    void Prac_lee(const Recordset* row);
    // Undoes the save, telling the refusal when there is one.
    bool failed(const QString& why);

    Record rec{QStringLiteral("PRACTICA_PRIN")};
};

} // namespace velmor
