#pragma once

// A small master form built only for the tests: the specialities (ESPECIAL_PRIN), declared the
// way every master form is.
#include "core/literals.h"
#include "core/sqlexec.h"
#include "framework/form.h"

#include <QGroupBox>
#include <QLineEdit>

namespace velmor::test {

class FrmESPE final : public Form {
public:
    FrmESPE() : Form(QStringLiteral("FrmESPE"), QStringLiteral("ESPECIALIDADES"))
    {
        Arma_bar({QStringLiteral("ABM")});
        code = addText(Inicial_frm(), QStringLiteral("Espe_trb"), QStringLiteral("Código :"), 3);
        name = addText(Datos(), QStringLiteral("Nomb_trb"), QStringLiteral("Nombre :"), 64);
        obse = addText(Datos(), QStringLiteral("Obse_trb"), QStringLiteral("Observaciones :"), 32);
        setCodeRead({code,
                     [](const QString& c) {
                         return QStringLiteral("select nomb_esp, obse_esp, anul from [ESPECIAL_PRIN] "
                                               "where espe_esp = ") + Lite_txt(c);
                     },
                     {{name, QStringLiteral("nomb_esp")}, {obse, QStringLiteral("obse_esp")}},
                     name,
                     QStringLiteral("Especialidad")});
        Tabi_ord({code, name, obse});
        resize(520, 260);
    }

    QLineEdit* code;
    QLineEdit* name;
    QLineEdit* obse;
    // A test may make the statements fail after they ran, or refuse the save.
    bool failAfterStatements = false;
    QString refusal;

protected:
    bool Vali_frm(const QString&) override
    {
        return !Codi_req(code).isEmpty() && !name->text().trimmed().isEmpty();
    }
    bool Grab_frm(const QString& action) override
    {
        const QString where = QStringLiteral(" where espe_esp = ") + Lite_txt(code->text());
        if (!refusal.isEmpty())
            return refuse(refusal);
        if (action == QLatin1String("Nuevo")
            && !Grab_sql(QStringLiteral("insert into [ESPECIAL_PRIN] (espe_esp) values (%1)").arg(Lite_txt(code->text()))))
            return false;
        if (action == QLatin1String("Nuevo") || action == QLatin1String("Abrir")) {
            if (!Grab_sql(QStringLiteral("update [ESPECIAL_PRIN] set nomb_esp=%1, obse_esp=%2, ")
                              .arg(Lite_nrm(name->text()), Lite_nrm(obse->text()))
                          + Alta_sql() + where))
                return false;
        }
        if (action == QLatin1String("Eliminar") && !Elim_sql(QStringLiteral("delete from [ESPECIAL_PRIN]") + where))
            return false;
        return !failAfterStatements;
    }
    QString Deta_trb(const QString&) const override { return code->text() + QStringLiteral(" - ") + name->text(); }
};

} // namespace velmor::test
