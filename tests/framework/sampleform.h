#pragma once

// A small master form built only for the tests: the specialities (ESPECIAL_PRIN), declared the
// way every master form is.
#include "framework/bindings.h"
#include "framework/vocabulary.h"

#include <QLineEdit>

namespace velmor::test {

class FrmESPE final : public Form {
public:
    FrmESPE() : Form(QStringLiteral("FrmESPE"), QStringLiteral("ESPECIALIDADES"))
    {
        Arma_bar({QStringLiteral("ABM")});
        code = rec.key(addText(Inicial_frm(), QStringLiteral("Espe_trb"), QStringLiteral("Código :")),
                       QStringLiteral("espe_esp"), QStringLiteral("Especialidad"));
        name = rec.bind(addText(Datos(), QStringLiteral("Nomb_trb"), QStringLiteral("Nombre :")),
                        QStringLiteral("nomb_esp"), Bind::Required);
        obse = rec.bind(addText(Datos(), QStringLiteral("Obse_trb"), QStringLiteral("Observaciones :")),
                        QStringLiteral("obse_esp"));
        rec.rule(QStringLiteral("[ESPECIAL_PRIN].espe_esp"), QStringLiteral("[PROFESIO_PRIN].espe_prf"));
        setRecord(rec, name);
        Tabi_ord({code, name, obse});
        resize(520, 260);
    }

    Record rec{QStringLiteral("ESPECIAL_PRIN")};
    QLineEdit* code;
    QLineEdit* name;
    QLineEdit* obse;
    // A test may make the statements fail after they ran, or refuse the save.
    bool failAfterStatements = false;
    QString refusal;
    // A test may refuse every action before the lock; the save tells whether it ran.
    QString guard;
    bool saved = false;
    // A test may have a new record take its code inside the lock, as a numbered one does.
    QString takenCode;

protected:
    bool Guar_frm(const QString&) override
    {
        if (guard.isEmpty())
            return true;
        Mens_box(guard, MB::Critical);
        return false;
    }
    bool Grab_frm(const QString& action) override
    {
        saved = true;
        if (!refusal.isEmpty())
            return refuse(refusal);
        if (!takenCode.isEmpty())
            code->setText(takenCode);
        return Form::Grab_frm(action) && !failAfterStatements;
    }
};

} // namespace velmor::test
