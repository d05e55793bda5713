/*
 * Writes a header row and a detail row for each document and numbers it from its own generated
 * key. The admission comes first, because discharges, extensions and indications store its key and
 * the patient's. These later records only add their own rows: they do not move the admission's end
 * or release the patient from his bed, so a test describes that state through the fields of the
 * admission. Planned admissions stand apart, with a number given by the caller.
 */
#pragma once

// Admissions, discharges, stay extensions and medical indications as their saves leave them, for
// the forms that only read them (the inpatient queries, the transits). Every other column stays
// Null. Call them on Cnx_prin.
#include "core/literals.h"
#include "core/sqlexec.h"
#include "platform/db/sqliteconnection.h"
#include "schema/reference.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace velmor::test::stays {

inline void clear()
{
    // This reaches beyond the tables written below, to beds, patients and coverages, so call it
    // before seeding those and not after.
    for (const char* t : {"internac_prin", "internac_deta", "intealta_prin", "intealta_deta", "prorroga_prin",
                          "prorroga_deta", "inteindi_prin", "inteindi_deta", "transito_prin", "transito_deta",
                          "plazas_requ", "plazas_disp", "plazas_prin", "tipoplaz_prin", "paciente_deta",
                          "paciente_imag", "paciente_prin", "obrasoci_prin", "profesio_prin"})
        Elim_sql(QStringLiteral("delete from [%1]").arg(QString::fromLatin1(t)));
}

// 0 stands for "none" throughout these helpers and becomes Null.
inline QString key(int k) { return k ? QString::number(k) : QStringLiteral("Null"); }
// 42 gives "00000042". Eight is the least width, so a longer key is not cut.
inline QString number(int n) { return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')); }

struct Admission {
    int patient = 0;
    QDateTime start = {};
    QDateTime end = {}; // the expected exit, or the real one after a discharge
    QString kind = QStringLiteral("I");
    QString diagnosis = {};
    QString responsible = {};
    int bed = 0;
    // When false the patient's row is left alone, as for a past stay. When true it is rewritten
    // even with bed 0, which sets his bed to Null.
    bool current = true; // the patient's current admission, in that bed
    bool cancelled = false;
};

// Returns the admission's inte_rgt; its number is the key in eight digits.
inline int admission(const Admission& a)
{
    // The number goes in empty because it is made from the key, which exists only after the
    // insert; the update below fills it. The discharge, extension and indication helpers follow
    // the same two steps.
    const int k = Rspt_sql(QStringLiteral("insert into [INTERNAC_PRIN] (inte_int, paci_rgt, tint_int, anul) values "
                                          "('', %1, %2, %3) returning inte_rgt")
                               .arg(key(a.patient), Lite_txt(a.kind),
                                    a.cancelled ? QStringLiteral("now()") : QStringLiteral("Null")))
                      .toInt();
    Grab_sql(
        QStringLiteral("update [INTERNAC_PRIN] set inte_int = %1 where inte_rgt = %2").arg(Lite_txt(number(k))).arg(k));
    // The period and the bed live in the detail, not the header. The bed's slots are not marked as
    // held.
    Grab_sql(QStringLiteral("insert into [INTERNAC_DETA] (inte_rgt, fech_itd_inic, fech_itd_fina, diag_itd, "
                            "resp_itd_prof, plaz_rgt) values (%1, %2, %3, %4, %5, %6)")
                 .arg(QString::number(k), Lite_fhr(a.start), Lite_fhr(a.end), Lite_txt(a.diagnosis),
                      Lite_txt(a.responsible), key(a.bed)));
    // The last current admission made for a patient wins the link. The cancelled flag is not
    // looked at here, so a cancelled admission that should not be his present one needs current =
    // false as well.
    if (a.current)
        Grab_sql(QStringLiteral("update [PACIENTE_PRIN] set inte_rgt = %1, plaz_rgt = %2 where paci_rgt = %3")
                     .arg(QString::number(k), key(a.bed), QString::number(a.patient)));
    return k;
}

// A discharge of the admission at `exit`; returns its inta_rgt.
inline int discharge(int admission, int patient, const QDateTime& exit, const QString& diagnosis,
                     bool cancelled = false)
{
    // The patient is stored as given and not compared with the admission's own, so pass the same
    // one to both.
    const int k = Rspt_sql(QStringLiteral("insert into [INTEALTA_PRIN] (inta_ina, inte_rgt, paci_rgt, anul) values "
                                          "('', %1, %2, %3) returning inta_rgt")
                               .arg(QString::number(admission), QString::number(patient),
                                    cancelled ? QStringLiteral("now()") : QStringLiteral("Null")))
                      .toInt();
    Grab_sql(
        QStringLiteral("update [INTEALTA_PRIN] set inta_ina = %1 where inta_rgt = %2").arg(Lite_txt(number(k))).arg(k));
    // The exit is stored here alone; to have the admission show it too, give it as the admission's
    // end.
    Grab_sql(QStringLiteral("insert into [INTEALTA_DETA] (inta_rgt, fech_iad_fina, diag_iad) values (%1, %2, %3)")
                 .arg(QString::number(k), Lite_fhr(exit), Lite_txt(diagnosis)));
    return k;
}

// A stay extension of the admission to `until`; returns its pror_rgt.
inline int extension(int admission, int patient, const QDateTime& until, const QString& reason)
{
    // Chained arg calls do here because both values are numbers and cannot bring in a marker of
    // their own.
    const int k = Rspt_sql(QStringLiteral("insert into [PRORROGA_PRIN] (pror_prg, inte_rgt, paci_rgt) values "
                                          "('', %1, %2) returning pror_rgt")
                               .arg(admission)
                               .arg(patient))
                      .toInt();
    Grab_sql(
        QStringLiteral("update [PRORROGA_PRIN] set pror_prg = %1 where pror_rgt = %2").arg(Lite_txt(number(k))).arg(k));
    // The new end stays in the extension's detail, and the admission keeps the one it was made
    // with.
    Grab_sql(QStringLiteral("insert into [PRORROGA_DETA] (pror_rgt, fech_pgd_fina, moti_pgd) values (%1, %2, %3)")
                 .arg(QString::number(k), Lite_fhr(until), Lite_txt(reason)));
    return k;
}

// Returns prof_rgt, which indication() needs, so professionals are made first.
inline int professional(const QString& code, const QString& name)
{
    return Rspt_sql(
               QStringLiteral("insert into [PROFESIO_PRIN] (prof_prf, nomb_prf) values (%1, %2) returning prof_rgt")
                   .arg(Lite_txt(code), Lite_txt(name)))
        .toInt();
}

// A medical indication of the admission dated `at`; returns its indi_rgt.
inline int indication(int admission, int patient, int professional, const QDateTime& at, const QString& text)
{
    // No executions are created: a test that needs them inserts its own under the returned key.
    const int k = Rspt_sql(QStringLiteral("insert into [INTEINDI_PRIN] (indi_ini, inte_rgt, paci_rgt, prof_rgt, "
                                          "fech_ini) values ('', %1, %2, %3, %4) returning indi_rgt")
                               .arg(QString::number(admission), QString::number(patient), QString::number(professional),
                                    Lite_fhr(at)))
                      .toInt();
    Grab_sql(
        QStringLiteral("update [INTEINDI_PRIN] set indi_ini = %1 where indi_rgt = %2").arg(Lite_txt(number(k))).arg(k));
    // Mode, quantity and interval are the same for every indication; only the text and the date
    // vary. The date serves both as the indication's own and as its first dose (fech_iid_prim).
    Grab_sql(QStringLiteral("insert into [INTEINDI_DETA] (indi_rgt, moda_iid, cant_iid, inte_iid, deta_iid, "
                            "fech_iid_prim) values (%1, 'IV', 3, '08:00', %2, %3)")
                 .arg(QString::number(k), Lite_txt(text), Lite_fhr(at)));
    return k;
}

// A planned admission (a transit of kind "RES"): the bed type by its code, the bed when given, the
// granting moment and user.
struct Planned {
    // Joins the header to its detail row, so use a different one for each planned admission in a
    // test.
    QString number = {};
    int patient = 0;
    QString type = {}; // tpla_tpl
    // 0 leaves the bed Null, with the type alone as destination.
    int bed = 0;
    QDateTime entry = {};
    QDateTime exit = {};
    QDateTime granted = {};
    QString grantedBy = {};
    // Goes to tran_tra_cump; it is a text, not a key.
    QString fulfilledBy = {};
    bool cancelled = false;
};

inline void planned(const Planned& p)
{
    // Qt reads %10 as the tenth marker, not as %1 followed by a zero. The type is stored by its
    // code, unlike the bed, which is stored by its key.
    Grab_sql(QStringLiteral("insert into [TRANSITO_PRIN] (tran_tra, tipo_tra, paci_rgt, tpla_tra_dest, plaz_rgt_dest, "
                            "fech_tra_ingr, fech_tra_egre, fech_tra_otor, usua_tra_otor, tran_tra_cump, anul) values "
                            "(%1, 'RES', %2, %3, %4, %5, %6, %7, %8, %9, %10)")
                 .arg(Lite_txt(p.number), key(p.patient), Lite_txt(p.type), key(p.bed), Lite_fhr(p.entry),
                      Lite_fhr(p.exit), Lite_fhr(p.granted), Lite_txt(p.grantedBy), Lite_txt(p.fulfilledBy),
                      p.cancelled ? QStringLiteral("now()") : QStringLiteral("Null")));
    // The detail carries nothing but the number, as no generated key is read back from the header.
    Grab_sql(QStringLiteral("insert into [TRANSITO_DETA] (tran_trd) values (%1)").arg(Lite_txt(p.number)));
}

} // namespace velmor::test::stays
