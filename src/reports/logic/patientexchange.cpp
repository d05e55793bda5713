/*
 * Creates, updates and lists patients through parameterised statements, so no value is spliced
 * into the SQL text. The key that Paci_alt returns is what Paci_act matches in paci_rgt, so a
 * patient must exist before its row is written. No transaction is started here: keeping the
 * several statements of one patient together is up to the caller.
 */
#include "reports/logic/patientexchange.h"

#include "core/recordset.h"
#include "core/sqlexec.h"

namespace velmor {

std::optional<QVariant> Paci_alt(const QString& code)
{
    // "returning" hands back the new key with the insert itself, so no second lookup by code is
    // needed.
    Recordset made =
        Abre_prm(QStringLiteral("insert into [PACIENTE_PRIN] (paci_pac) values ($1) returning paci_rgt"), {code});
    if (!made.isOpen() || made.eof())
        return std::nullopt;
    const QVariant key = made.field(0);
    // Paci_act updates the detail row without inserting one, and Paci_exp's inner join lists only
    // patients that have it.
    if (!Grab_prm(QStringLiteral("insert into [PACIENTE_DETA] (paci_rgt) values ($1)"), {key})
        || !Grab_prm(QStringLiteral("insert into [PACIENTE_IMAG] (paci_rgt) values ($1)"), {key}))
        return std::nullopt;
    return key;
}

bool Paci_act(const PatientRow& r)
{
    // Null keeps the stored value only in the coalesced columns; obra_rgt and altabaja take theirs
    // as given, Null included. With a Null document, a stored 123 stays 123 and a stored Null
    // becomes 0.
    return Grab_prm(
               QStringLiteral("update [PACIENTE_PRIN] set nomb_pac = coalesce($2, nomb_pac), "
                              "afil_pac = coalesce($3, afil_pac), tdoc_pac = coalesce($4, tdoc_pac), "
                              "ndoc_pac = coalesce($5::integer, ndoc_pac, 0), "
                              "fech_pac_alta = coalesce($6::timestamp, fech_pac_alta), "
                              "fech_pac_baja = coalesce($7::timestamp, fech_pac_baja), turn_pac_conf = 0, "
                              "obra_rgt = $8::integer, plan_pac = Null, alta = now(), altabaja = $9 "
                              "where paci_rgt = $1::integer"),
               {r.key, r.name, r.affiliate, r.documentKind, r.document, r.registered, r.discharged, r.coverage, r.user})
           && Grab_prm(
               QStringLiteral("update [PACIENTE_DETA] set fech_pad_naci = coalesce($2::timestamp, fech_pad_naci), "
                              "sexo_pad = coalesce($3, sexo_pad) where paci_rgt = $1::integer"),
               {r.key, r.born, r.sex});
}

std::optional<QList<QList<QVariant>>> Paci_exp(const QString& coverage)
{
    Recordset rs =
        Abre_prm(QStringLiteral("select [PACIENTE_PRIN].paci_pac, [PACIENTE_PRIN].nomb_pac, "
                                "[PACIENTE_PRIN].tdoc_pac, [PACIENTE_PRIN].ndoc_pac from [PACIENTE_PRIN] "
                                "inner join [PACIENTE_DETA] on [PACIENTE_DETA].paci_rgt=[PACIENTE_PRIN].paci_rgt "
                                "where [PACIENTE_PRIN].obra_rgt = $1::integer order by [PACIENTE_PRIN].nomb_pac"),
                 {coverage});
    // A coverage without patients passes this test and gives an empty list, distinct from a failed
    // read.
    if (!rs.isOpen())
        return std::nullopt;
    QList<QList<QVariant>> rows;
    for (; !rs.eof(); rs.moveNext())
        rows << QList<QVariant>{rs.field(0), rs.field(1), rs.field(2), rs.field(3)};
    return rows;
}

} // namespace velmor
