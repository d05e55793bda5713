#pragma once

#include "framework/bindings.h"

class QLabel;
class QLineEdit;

namespace velmor {

// The document templates kept in the environment: a spreadsheet or word-processor template
// stored whole under its code, with a name, a default printer and a remark.
class FrmPLNT final : public Form {
    Q_OBJECT
public:
    FrmPLNT();

    // Deta_trb DblClick: the file the next "Nuevo" or "Abrir" stores.
    void Deta_trb_DblClick();

protected:
    bool Grab_frm(const QString& action) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    Record rec{QStringLiteral("PLANTILL_PRIN")};
    QLineEdit* Plnt_trb;
    QLineEdit* Nomb_trb;
    QLineEdit* Impr_trb;
    QLineEdit* Obse_trb;
    QLabel* Deta_trb;

    void Plnt_lee(const Recordset* row);
    void showKind(const QString& kind);
};

// The kind a template file is stored as: "XLT" for spreadsheets, "DOT" for word processing.
QString Tipo_pln(const QString& path);
// The file in the temporary folder a stored template of the code and kind is written to; the
// code never leaves that folder.
QString Arch_pln(const QString& code, const QString& kind);

} // namespace velmor
