#pragma once

#include "framework/bindings.h"

class QLineEdit;

namespace velmor {

// The numerators (NUMERADO_PRIN): named counters whose last number the numbering services
// advance; document, entry, data and entity types name one by its code.
class FrmNUME final : public Form {
    Q_OBJECT
public:
    FrmNUME();

    // The check of a numerator's code typed in a box (the master look-up rule: with an empty
    // flag no read; "N" an empty box gives "_"; else missing "II", cancelled "IA", found its name).
    static QString Nume_fnc(QLineEdit* box, const QString& obli);

protected:
    void actionSet(const QString& action) override;

private:
    Record rec{QStringLiteral("NUMERADO_PRIN")};
    QLineEdit* Nume_trb;
    QLineEdit* Nomb_trb;
    QLineEdit* Ulti_trb;
    QLineEdit* Idtr_trb;
    QLineEdit* Obse_trb;
};

} // namespace velmor
