#pragma once

#include "framework/bindings.h"

class QLineEdit;

namespace velmor {

// The accounting centres (CENTCONT_PRIN): entry lines, accounts, document types, article lines
// and entities name one by its key.
class FrmCCNT final : public Form {
    Q_OBJECT
public:
    FrmCCNT();

    // The check of a centre code typed in a box or a grid cell: with an empty flag a code that
    // is not blank passes as typed ("CI" when blank); "N" takes an empty code as "_", "O" refuses
    // it unpainted by a message; otherwise the exact code is read (never padded nor rewritten):
    // missing "II", cancelled "IA", both painted, found its name.
    static QString Ccnt_fnc(QWidget* field, const QString& flag);

protected:
    void actionSet(const QString& action) override;

private:
    Record rec{QStringLiteral("CENTCONT_PRIN")};
    QLineEdit* Ccnt_trb;
    QLineEdit* Nomb_trb;
    QLineEdit* Obse_trb;
};

} // namespace velmor
