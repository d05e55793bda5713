#pragma once

#include "framework/bindings.h"

class QComboBox;
class QLineEdit;

namespace velmor {

// The data types of every area (TIPODATO_PRIN): one code and name per type, the area's title
// row under the code "*".
class FrmTDAT final : public Form {
    Q_OBJECT
public:
    FrmTDAT();

    // The public look-up of a data type of the area: with an empty flag the typed code (no
    // read); otherwise the type's name, "_" for an allowed empty code, "" on failure. A code
    // typed as a type's alternative code is replaced by the type's own code.
    static QString Tdat_fnc(QLineEdit* box, const QString& area, const QString& flag);
    // Fills a combo with the data types of the area not cancelled, by name, the title row left
    // out; `blank` names the empty choice.
    static void Llen_tdat(QComboBox* combo, const QString& area, const QString& blank = {});

protected:
    bool Vali_frm(const QString& action) override;

private:
    // The area's title, or "" after "II" / "IA" with the box in the error colour.
    QString Area_tit();

    Record rec{QStringLiteral("TIPODATO_PRIN")};
    QLineEdit* Area_trb;
    QLineEdit* Nomb_trb_area;
    QLineEdit* Tipo_trb;
    QLineEdit* Nomb_trb;
    QLineEdit* Alte_trb;
    QComboBox* Nume_cbx;
};

} // namespace velmor
