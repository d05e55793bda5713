/*
 * Fills the masters of a medical practice: text templates, a fixed list of health insurers, one
 * professional with his weekly hours, his appointment slots and the reports. Templates and reports
 * come from the reference catalog; the rest is written from values held here. Inco_prf must run
 * before Inco_tur, which finds the professional by the shared code and turns his weekly hours into
 * dated slots. Reports are tied to their parts by code, so the report rows are written before
 * anything that belongs to them.
 */
#include "admin/logic/seed_masters.h"

#include "admin/logic/seedcopy.h"
#include "admin/logic/seeding.h"
#include "core/connection.h"
#include "core/literals.h"
#include "core/sqlexec.h"
#include "core/ui.h"

#include <QStringList>

namespace velmor {

namespace {

// Inco_prf stores this code and professionalKey searches for it. If the two differed, Inco_tur
// would find nobody and create no slots, without any error.
const char* const professionalCode = "0001";

QString professionalKey()
{
    return Rspt_sql(QStringLiteral("select prof_rgt from [PROFESIO_PRIN] where prof_prf = ")
                    + Lite_txt(QString::fromLatin1(professionalCode)));
}

QString joined(const QStringList& columns) { return columns.join(QLatin1String(", ")); }

// How a report table's reference row is written: the columns copied, those written as numbers,
// and the column holding the report's code.
struct ReportPart {
    // The first entry of `columns` must be the report's code, because Inco_inf takes the first
    // value for its check that the report exists. `numbers` repeats names from `columns`; a name
    // that is not there has no effect.
    const char* table;
    QStringList columns;
    QStringList numbers;
};

} // namespace

bool Inco_pln()
{
    // plnt_pln and deta_pln are left out on purpose: the code is inserted first to create the row,
    // and the body is sent apart as bytes. Both are still required in the reference, through the
    // list passed to Seed_rst.
    const QStringList columns{QStringLiteral("nomb_pln"), QStringLiteral("tipo_pln"), QStringLiteral("obse_pln"),
                              QStringLiteral("altabaja")};
    Recordset rs = Seed_rst(QStringLiteral("PLANTILL_PRIN"),
                            QStringList{QStringLiteral("plnt_pln")} << columns << QStringLiteral("deta_pln"));
    if (!rs.isOpen())
        return false;
    for (; !rs.eof(); rs.moveNext()) {
        const QString code = Lite_var(rs.field("plnt_pln"));
        if (!Grab_sql(QStringLiteral("insert into [PLANTILL_PRIN] (plnt_pln) values (%1)").arg(code)))
            return false;
        QStringList set;
        for (const QString& c : columns)
            set << c + QStringLiteral(" = ") + Lite_var(rs.field(c));
        // Already holds the quoted code, and serves both the update of the plain columns and the
        // one that sends the body.
        const QString where = QStringLiteral(" where plnt_pln = ") + code;
        if (!Grab_sql(QStringLiteral("update [PLANTILL_PRIN] set ") + joined(set) + where))
            return false;
        // The body goes as bytes, unchanged; a template without one is written without one.
        const QVariant body = rs.field("deta_pln");
        if (!body.isNull()
            && !Grab_prm(QStringLiteral("update [PLANTILL_PRIN] set deta_pln = $1") + where, {body.toByteArray()}))
            return false;
        Seed_yld();
    }
    Seed_yld();
    // The order decides the codes, because Alta_obr gives each name the next free number: in an
    // empty table the first becomes 0001 and the thirteenth 0013.
    for (const char* name : {"PARTICULAR", "OSDE", "TIM", "STAFF MEDICO", "PAMI", "NUBIAL", "DOCTHOS", "MEDICALS",
                             "MEDICUS", "ACCION MEDICA", "MEDICIEN", "OMINT", "FEMEBA"})
        if (!Alta_obr(QString::fromLatin1(name)))
            return false;
    return true;
}

// Adds one insurer with its detail row and a single plan, 'UNICO'. It can be called one name after
// another, as Inco_pln does, because each call reads the highest code again.
bool Alta_obr(const QString& name)
{
    // An empty table gives an empty text, which toInt reads as 0, so the first code is 0001. With
    // 0013 as the highest, last is 13 and the new code 0014; the padding to four digits keeps the
    // text order equal to the numeric order that max relies on.
    const int last = Rspt_sql(QStringLiteral("select max(obra_obr) from [OBRASOCI_PRIN]")).toInt();
    const QString code = QStringLiteral("%1").arg(last + 1, 4, 10, QLatin1Char('0'));
    // The insert returns its own key, which spares a second lookup by code. An empty answer means
    // that no row was written, and then neither the detail nor the plan may be attempted.
    const QString key =
        Rspt_sql(QStringLiteral("insert into [OBRASOCI_PRIN] (obra_obr, nomb_obr, aran_obr_plan, "
                                "aran_obr_auto, limi_obr_prac) values (%1, %2, 0, 0, 0) returning obra_rgt")
                     .arg(Lite_txt(code), Lite_txt(name)));
    if (key.isEmpty())
        return false;
    return Grab_sql(QStringLiteral("insert into [OBRASOCI_DETA] (obra_rgt) values (%1)").arg(Lite_rgt(key)))
           && Grab_sql(QStringLiteral("insert into [OBRASOCI_PLAN] (obra_rgt, plan_obp, nomb_obp, impo_obp, acti_obp, "
                                      "cose_obp) values (%1, 'UNICO', 'UNICO', 0, 1, 1)")
                           .arg(Lite_rgt(key)));
}

bool Inco_prf()
{
    // Existing professionals go first, so that the fixed code inserted below is not held by two
    // rows and professionalKey has a single match.
    if (!Elim_sql(QStringLiteral("delete from [PROFESIO_PRIN]"))
        || !Elim_sql(QStringLiteral("delete from [PROFESIO_DETA]")))
        return false;
    // The professional's speciality exists even where no speciality catalog is delivered.
    if (Rspt_sql(QStringLiteral("select count(*) from [ESPECIAL_PRIN]")) == QLatin1String("0")
        && !Grab_sql(
            QStringLiteral("insert into [ESPECIAL_PRIN] (espe_esp, nomb_esp) values ('CM', 'CLÍNICA MÉDICA')")))
        return false;
    // The key returned here ties together the detail row, the built-in users and every row of the
    // weekly hours.
    const QString key =
        Rspt_sql(QStringLiteral(
                     "insert into [PROFESIO_PRIN] (prof_prf, nomb_prf, turn_prf, turn_prf_conf, turn_prf_pres, "
                     "turn_prf_dema, turn_prf_sobr, turn_prf_carg, obra_prf, hist_prf, titu_prf, espe_prf, "
                     "aten_prf_libr, aten_prf_stan, aten_prf_esta, aten_prf_estr, aten_prf_imag, aten_prf_prac, "
                     "aten_prf_medi, aten_prf_carg, impr_prf_aten, impr_prf_estu, impr_prf_rece, impr_prf_turn, "
                     "ingr_prf_estu, ingr_prf_rece) "
                     "values (%1, 'VALDEMIRO', 1, 0, 0, 0, 1, 1, 1, 1, 'Dr', 'CM', 1, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, "
                     "'C', 'C') returning prof_rgt")
                     .arg(Lite_txt(QString::fromLatin1(professionalCode))));
    if (key.isEmpty())
        return false;
    // The built-in users are this professional, by the key his insert gave him.
    if (!Grab_sql(QStringLiteral("insert into [PROFESIO_DETA] (prof_rgt) values (%1)").arg(Lite_rgt(key)))
        || !Grab_sql(QStringLiteral("update [USUARIOS_PRIN] set prof_rgt = %1 where tipo_usu = 'U' and usua_usu in "
                                    "('SUPER', 'DOCTOR', 'USUARIO')")
                         .arg(Lite_rgt(key)))
        || !Elim_sql(QStringLiteral("delete from [PROFESIO_HORA]")))
        return false;
    // The hours run from 08:00 to 20:45, since the last hour also gets its four quarters: 13 hours
    // by 4 is 52 times a day, and 260 rows over five days. Weekdays 2 to 6 are Monday to Friday in
    // a count where Sunday is 1; Inco_tur must number the days in the same way.
    for (int hour = 8; hour <= 20; ++hour)
        for (int minute = 0; minute < 60; minute += 15)
            for (int weekday = 2; weekday <= 6; ++weekday) {
                // Hour and minute are padded to two digits so that sorting the text also sorts the
                // time: "08:15" comes before "10:00", which the ordering in Inco_tur depends on.
                const QString time =
                    QStringLiteral("%1:%2").arg(hour, 2, 10, QLatin1Char('0')).arg(minute, 2, 10, QLatin1Char('0'));
                if (!Grab_sql(
                        QStringLiteral("insert into [PROFESIO_HORA] (prof_rgt, dias_prh, hora_prh) values (%1, %2, %3)")
                            .arg(Lite_rgt(key), Lite_txt(QString::number(weekday)), Lite_txt(time))))
                    return false;
            }
    return true;
}

bool Inco_tur() { return Inco_tur(clockNow().date()); }

// Replaces all slots with new ones by crossing each day of the period with the hours PROFESIO_HORA
// holds for its weekday. The start date is a parameter, so the result depends on the clock only
// through the other overload.
bool Inco_tur(const QDate& start)
{
    if (!Elim_sql(QStringLiteral("delete from [TURNOS_PRIN]"))
        || !Elim_sql(QStringLiteral("delete from [TURNOS_LIQU]")))
        return false;
    // Looked up after the old slots are deleted, so without a professional the tables are left
    // empty and the stage still succeeds.
    const QString key = professionalKey();
    if (key.isEmpty())
        return true; // no professional, no availability
    // Both ends are included: a start on the 10th of March runs through the 10th of May. When the
    // target month is shorter, addMonths falls back to its last day.
    const QDate last = start.addMonths(2);
    for (QDate day = start; day <= last; day = day.addDays(1)) {
        Seed_yld();
        // Qt counts Monday as 1 and Sunday as 7. Monday gives 1 % 7 + 1 = 2, Saturday 7, and
        // Sunday 7 % 7 + 1 = 1, the numbering Inco_prf uses for dias_prh.
        const int weekday = day.dayOfWeek() % 7 + 1; // Sunday 1 to Saturday 7
        // With the hours Inco_prf writes, a Saturday or Sunday finds no rows and gets no slots,
        // while a working day gets 52, inserted in order of time.
        Recordset scheme =
            Abre_rst(QStringLiteral("select [PROFESIO_HORA].hora_prh from [PROFESIO_HORA] "
                                    "where [PROFESIO_HORA].prof_rgt = %1 and [PROFESIO_HORA].dias_prh = %2 "
                                    "order by [PROFESIO_HORA].hora_prh")
                         .arg(Lite_rgt(key), QString::number(weekday)));
        if (!scheme.isOpen())
            return false;
        for (; !scheme.eof(); scheme.moveNext()) {
            // Each slot needs a companion row in TURNOS_LIQU under the same key, so the insert
            // returns turn_rgt; an empty answer is a failed insert and stops the stage.
            const QString slot =
                Rspt_sql(QStringLiteral("insert into [TURNOS_PRIN] (prof_rgt, fech_tur, hora_tur, esta_tur) "
                                        "values (%1, %2, %3, 'N') returning turn_rgt")
                             .arg(Lite_rgt(key), Lite_fhr(day), Lite_var(scheme.field(0))));
            if (slot.isEmpty()
                || !Grab_sql(QStringLiteral("insert into [TURNOS_LIQU] (turn_rgt) values (%1)").arg(Lite_rgt(slot))))
                return false;
        }
    }
    return true;
}

bool Inco_inf()
{
    // Splits on a comma followed by one space, so the lists must be written exactly so. Where a
    // list spans several literals, each piece but the last has to end in that separator, or two
    // column names would run together.
    auto s = [](const char* list) { return QString::fromLatin1(list).split(QLatin1String(", ")); };
    // Reports are tied to their parts by the report's code; no identity key is copied.
    if (Recordset rs = Seed_rst(QStringLiteral("INFORMES_PRIN"), s("info_inf, nomb_inf, altabaja")); rs.isOpen()) {
        for (; !rs.eof(); rs.moveNext()) {
            const QString code = Lite_var(rs.field("info_inf"));
            // The insert trigger writes the report's detail row.
            if (!Grab_sql(QStringLiteral("insert into [INFORMES_PRIN] (info_inf) values (%1)").arg(code))
                || !Grab_sql(
                    QStringLiteral("update [INFORMES_PRIN] set nomb_inf = %1, altabaja = %2 where info_inf = %3")
                        .arg(Lite_var(rs.field("nomb_inf")), Lite_var(rs.field("altabaja")), code)))
                return false;
            Seed_yld();
        }
    } else {
        return false;
    }
    // Details are updated and not inserted, because the rows already exist through the trigger on
    // INFORMES_PRIN. This block therefore has to follow the one that writes the reports.
    if (Recordset rs = Seed_rst(QStringLiteral("INFORMES_DETA"), s("info_ind, long_ind_tota, obse_ind, deta_ind"));
        rs.isOpen()) {
        for (; !rs.eof(); rs.moveNext()) {
            // A detail whose report was not copied finds no row and changes nothing.
            if (!Grab_sql(QStringLiteral("update [INFORMES_DETA] set long_ind_tota = %1, obse_ind = %2, deta_ind = %3 "
                                         "where info_ind = %4")
                              .arg(Lite_var(rs.field("long_ind_tota")), Lite_var(rs.field("obse_ind")),
                                   Lite_var(rs.field("deta_ind")), Lite_var(rs.field("info_ind")))))
                return false;
            Seed_yld();
        }
    } else {
        return false;
    }
    // Columns listed as numbers go through Lite_num and the others through Lite_var; an empty
    // second list sends all of them through Lite_var. The code comes first in each entry, as the
    // loop below requires.
    const ReportPart parts[] = {
        {"INFORMES_PROC", s("info_ini, secu_ini, hoja_ini, sqls_ini"), s("hoja_ini")},
        {"INFORMES_PARA",
         s("info_inp, secu_inp, nomb_inp, cont_inp, tipo_inp, obse_inp, pint_inp_sent, pint_inp_pord, "
           "pint_inp_sord, "
           "pint_inp_titu, busq_inp_tipo, busq_inp_filt"),
         {}},
        {"INFORMES_USUA", s("info_inu, usua_inu"), {}},
        {"INFORMES_MACR", s("info_inm, secu_inm, macr_inm"), {}},
        {"INFORMES_COLU", s("info_inc, secu_inc, colu_inc, nomb_inc, tipo_inc, alin_inc, anch_inc"), s("anch_inc")},
    };
    for (const ReportPart& part : parts) {
        Recordset rs = Seed_rst(QString::fromLatin1(part.table), part.columns);
        if (!rs.isOpen())
            return false;
        for (; !rs.eof(); rs.moveNext()) {
            // Keeps the order of part.columns, so values.first() is the report's code. The texts
            // are then placed by a single arg call: with chained calls, a "%1" inside a copied
            // value, such as the SQL in sqls_ini, would be taken for a placeholder.
            QStringList values;
            for (const QString& c : part.columns)
                values << (part.numbers.contains(c) ? Lite_num(rs.field(c)) : Lite_var(rs.field(c)));
            // A part is written only under a report that was copied: its code must not point nowhere.
            if (!Grab_sql(QStringLiteral("insert into [%1] (%2) select %3 where exists (select 1 from [INFORMES_PRIN] "
                                         "where info_inf = %4)")
                              .arg(QLatin1String(part.table), joined(part.columns), values.join(QLatin1String(", ")),
                                   values.first())))
                return false;
            Seed_yld();
        }
    }
    return true;
}

} // namespace velmor
