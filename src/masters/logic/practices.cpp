/*
 * Keeps a charge in step with each practice, under the same code. Carg_ref gives the reasons to
 * refuse before the save, and Carg_pra, inside it, finds or creates the charge and then writes the
 * practice's name, type and dotless code on it. Both refuse a charge of another type, with the
 * same text from refusalOf.
 */
#include "masters/logic/practices.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"
#include "masters/logic/charges.h"

namespace velmor {

namespace {

const QString PracticeType = QStringLiteral("P");

// A charge's name holds at most this many characters of the practice's.
constexpr int ChargeName = 64;

QString refusalOf(const QString& code, const QString& type)
{
    return QStringLiteral("El Código ") + code + QStringLiteral(" Pertenece a un Cargo ")
           + (type.isEmpty() ? QStringLiteral("sin Tipo") : QStringLiteral("de Tipo ") + type)
           + QStringLiteral(", No es Posible Utilizarlo como Cargo de la Práctica !!");
}

} // namespace

QString Alte_pra(const QString& code)
{
    QString dotless = code;
    return dotless.remove(QLatin1Char('.'));
}

QString Carg_ref(const QString& code, const QString& name)
{
    // The charge is named after the practice: a name its column cannot hold is refused, not cut.
    if (QString why = Long_ref(Norm_txt(name), QStringLiteral("Nombre"), ChargeName); !why.isEmpty())
        return why;
    const Recordset rs =
        Abre_rst(QStringLiteral("select tcrg_crg from [CARGOS_PRIN] where carg_crg = ") + Lite_txt(code));
    // A failed query gives no refusal here; Carg_pra runs its own and returns false if that one
    // fails.
    if (!rs.isOpen() || rs.eof())
        return {};
    const QString type = Norm_txt(rs.text(0));
    return type == PracticeType ? QString() : refusalOf(code, type);
}

// `refusal` must point to a string, as it is written without a check when the type differs. When
// it is still empty after a false, a statement failed.
bool Carg_pra(const QString& code, const QString& name, const QDate& today, QString* refusal)
{
    const Recordset rs =
        Abre_rst(QStringLiteral("select carg_rgt, tcrg_crg from [CARGOS_PRIN] where carg_crg = ") + Lite_txt(code));
    if (!rs.isOpen())
        return false;
    QString key;
    if (!rs.eof()) {
        // Read again inside the save: the charge screen may have changed its type meanwhile.
        if (const QString type = Norm_txt(rs.text(1)); type != PracticeType) {
            *refusal = refusalOf(code, type);
            return false;
        }
        key = rs.text(0);
    } else {
        // The new row holds just its code at first; the returned key links the detail row to it,
        // and an empty key ends the save.
        key = Rspt_sql(
            QStringLiteral("insert into [CARGOS_PRIN] (carg_crg) values (%1) returning carg_rgt").arg(Lite_txt(code)));
        if (key.isEmpty() || !Grab_sql(QStringLiteral("insert into [CARGOS_DETA] (carg_rgt) values (%1)").arg(key))
            || !Arti_crg(code, PracticeType, Norm_txt(name), QString(), today, refusal))
            return false;
    }
    // New and existing charges both pass through here, so renaming a practice renames its charge.
    return Grab_sql(QStringLiteral("update [CARGOS_PRIN] set nomb_crg = %1, tcrg_crg = %2, expl_crg = 1, alte_crg = %3 "
                                   "where carg_rgt = %4")
                        .arg(Lite_nrm(name), Lite_txt(PracticeType), Lite_txt(Alte_pra(code)), Lite_rgt(key)));
}

} // namespace velmor
