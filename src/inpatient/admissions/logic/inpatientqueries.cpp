/*
 * Builds the inpatient listings: six modes, each with a title, column headings and a query of its
 * own. inpatientMode finds the mode for a code, Cint_sql composes its select from shared join
 * fragments and the filter, and Cint_rows runs it and turns each record into display cells,
 * closing with a total row. The headings in Modes, the columns selected in Cint_sql, the cells in
 * rowCells and the position used in totalRow describe the same grid, so a change to one of them
 * has to be carried through the others. Dias_res computes the days shown by the residence listing.
 */
#include "inpatient/admissions/logic/inpatientqueries.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"

#include <QTime>

#include <algorithm>

namespace velmor::inpatient {

namespace {

// Must stay above Modes, which copies it: objects of one source file are initialised from top to
// bottom. The text ends at the equals sign, ready for a register to be appended.
const QString Admission = QStringLiteral("select inte_int from [INTERNAC_PRIN] where [INTERNAC_PRIN].inte_rgt=");

// In the headings each "|" starts a new column, so the text before the first one is column 0,
// which has no title. rowCells puts the record's register there, except in PIN, where it is the
// untitled last cell, column 10. Keep the codes unique, since the first match wins.
const InpatientMode Modes[] = {
    {QStringLiteral("ADM"),
     QStringLiteral("CONSULTA DE ADMISIONES"),
     QStringLiteral("|<T.  |<Fecha Admisión|<Plaza Adm.|<C.U.I.C.   |<Paciente                                "
                    "|<Cob. Médica|<Nº Afiliado|<Egreso Estimado"
                    "|<Diagnóstico                                             |<Fecha Alta          "),
     {QStringLiteral("Obra_frm"), QStringLiteral("Peri_frm")},
     0,
     QStringLiteral("FrmADMI"),
     QStringLiteral("Admi_trb"),
     Admission,
     1,
     10},
    {QStringLiteral("PIN"),
     QStringLiteral("CONSULTA DE PACIENTES INTERNADOS"),
     QStringLiteral("|<Plaza             |<C.U.I.C.   |<Paciente                    |<Cob. Médica|<Nº Afiliado"
                    "|<Profes. Resp.|<Admisión                |<Egreso Estimado|<Diagnóstico                     |"),
     {QStringLiteral("Obra_frm"), QStringLiteral("Deta_frm")},
     10,
     QStringLiteral("FrmADMI"),
     QStringLiteral("Admi_trb"),
     Admission,
     2,
     9},
    {QStringLiteral("PRG"),
     QStringLiteral("CONSULTA DE PRÓRROGAS"),
     QStringLiteral(
         "|<Fecha Prórroga|<C.U.I.C.   |<Paciente                                |<Cob. Médica"
         "|<Nº Afiliado|<Fecha Admisión|<Diagnóstico de Ingreso          |<Motivo de la Prórroga           "),
     {QStringLiteral("Obra_frm"), QStringLiteral("Peri_frm")},
     0,
     QStringLiteral("FrmPROR"),
     QStringLiteral("Pror_trb"),
     QStringLiteral("select pror_prg from [PRORROGA_PRIN] where [PRORROGA_PRIN].pror_rgt="),
     5,
     8},
    {QStringLiteral("ALT"),
     QStringLiteral("CONSULTA DE ALTAS"),
     QStringLiteral(
         "|<Fecha Alta          |<C.U.I.C.   |<Paciente                                |<Cob. Médica"
         "|<Nº Afiliado|<Fecha Admisión|<Diagnóstico de Ingreso          |<Diagnóstico de Egreso           "),
     {QStringLiteral("Obra_frm"), QStringLiteral("Peri_frm")},
     0,
     QStringLiteral("FrmALTA"),
     QStringLiteral("Inta_trb"),
     QStringLiteral("select inta_ina from [INTEALTA_PRIN] where [INTEALTA_PRIN].inta_rgt="),
     3,
     8},
    {QStringLiteral("IND"),
     QStringLiteral("CONSULTA DE INDICACIONES MÉDICAS"),
     QStringLiteral("|<Fecha              |Plaza    |<Paciente                                        |<Md.  |>Cnt. "
                    "|^Inter.|<Indicación                                 |<Fecha Primera   |<Fecha Segunda  "
                    "|<Fecha Última    |<Profesional                "),
     {QStringLiteral("Prof_frm"), QStringLiteral("Peri_frm")},
     0,
     QStringLiteral("FrmINDI"),
     QStringLiteral("Indi_trb"),
     QStringLiteral("select indi_ini from [INTEINDI_PRIN] where [INTEINDI_PRIN].indi_rgt="),
     6,
     11},
    {QStringLiteral("RES"),
     QStringLiteral("CONSULTA DE RESIDENCIA DE PACIENTES EN INTERNACIÓN"),
     QStringLiteral("|<Fecha Admisión|<Fecha Alta          |<C.U.I.C.   |<Paciente                                     "
                    "|<Cob. Médica|<Nº Afiliado|<Diagnóstico de Admisión           |<Diagnóstico de Alta               "
                    "|>Días  "),
     {QStringLiteral("Obra_frm"), QStringLiteral("Peri_frm")},
     0,
     QStringLiteral("FrmADMI"),
     QStringLiteral("Admi_trb"),
     Admission,
     4,
     9},
};

// These column names are read back by rowCells and coverageCell. The obra social's name comes from
// a second table, so a query using this fragment needs the Coverage join too.
const QString Patient = QStringLiteral("[PACIENTE_PRIN].paci_pac,[PACIENTE_PRIN].nomb_pac,[PACIENTE_PRIN].afil_pac,"
                                       "[PACIENTE_PRIN].plan_pac,[OBRASOCI_PRIN].nomb_obr");
// Refers to PACIENTE_PRIN, so it has to follow the point where that table enters the query. Being
// an inner join, it drops patients with no matching obra social.
const QString Coverage =
    QStringLiteral(" inner join [OBRASOCI_PRIN] on [OBRASOCI_PRIN].obra_rgt=[PACIENTE_PRIN].obra_rgt");
const QString Stay = QStringLiteral(" inner join [INTERNAC_DETA] on [INTERNAC_DETA].inte_rgt=[INTERNAC_PRIN].inte_rgt");
// Left joins, so an admission with no discharge is still listed, with its discharge columns null.
// The second join hangs on the first and cannot go before it.
const QString Discharge =
    QStringLiteral(" left join [INTEALTA_PRIN] on [INTEALTA_PRIN].inte_rgt=[INTERNAC_PRIN].inte_rgt"
                   " left join [INTEALTA_DETA] on [INTEALTA_DETA].inta_rgt=[INTEALTA_PRIN].inta_rgt");

// The period's bounds: the first day from 00:00, the last one to 23:59.
QString between(const QString& column, const InpatientFilter& f)
{
    // Both bounds are included: a period from the 3rd to the 3rd runs from 00:00 to 23:59 of that
    // day. When the first day is later than the last, nothing matches. The text starts with "and",
    // so a where clause must already stand before it.
    return QStringLiteral(" and %1 between %2 and %3")
        .arg(column, Lite_fhr(QDateTime(f.from, QTime(0, 0))), Lite_fhr(QDateTime(f.to, QTime(23, 59))));
}

QString coverageFilter(const InpatientFilter& f)
{
    // Zero means every coverage. The condition names OBRASOCI_PRIN, so it only fits queries that
    // include the Coverage join.
    return f.coverage ? QStringLiteral(" and [OBRASOCI_PRIN].obra_rgt=%1").arg(f.coverage) : QString();
}

QString moment(const Recordset& rs, const QString& column)
{
    // A null date gives an empty cell, as for an admission without a discharge. In the Qt format
    // MM is the month and mm the minutes.
    const QVariant v = rs.field(column);
    return v.isNull() ? QString() : v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

QString coverageCell(const Recordset& rs)
{
    return rs.text(QStringLiteral("nomb_obr")) + QStringLiteral("  ") + rs.text(QStringLiteral("plan_pac"));
}

// The cells of one data row of the mode.
QStringList rowCells(const QString& m, const Recordset& rs, const InpatientFilter& f)
{
    // Fields are looked up by bare column name, so each name used below must be selected by the
    // same mode's query in Cint_sql.
    const auto t = [&](const char* column) { return rs.text(QString::fromLatin1(column)); };
    const auto d = [&](const char* column) { return moment(rs, QString::fromLatin1(column)); };
    if (m == QLatin1String("ADM"))
        return {t("inte_rgt"),    t("tint_int"), d("fech_itd_inic"), t("nomb_pla"), t("paci_pac"),     t("nomb_pac"),
                coverageCell(rs), t("afil_pac"), d("fech_itd_fina"), t("diag_itd"), d("fech_iad_fina")};
    // Column 0 repeats the patient's name here, because the register goes to the end.
    if (m == QLatin1String("PIN"))
        return {t("nomb_pac"),      t("nomb_pla"), t("paci_pac"),      t("nomb_pac"),
                coverageCell(rs),   t("afil_pac"), t("resp_itd_prof"), d("fech_itd_inic"),
                d("fech_itd_fina"), t("diag_itd"), t("inte_rgt")};
    if (m == QLatin1String("PRG"))
        return {t("pror_rgt"), d("fech_pgd_fina"), t("paci_pac"), t("nomb_pac"), coverageCell(rs),
                t("afil_pac"), d("fech_itd_inic"), t("diag_itd"), t("moti_pgd")};
    if (m == QLatin1String("ALT"))
        return {t("inta_rgt"), d("fech_iad_fina"), t("paci_pac"), t("nomb_pac"), coverageCell(rs),
                t("afil_pac"), d("fech_itd_inic"), t("diag_itd"), t("diag_iad")};
    if (m == QLatin1String("IND"))
        return {t("indi_rgt"),      d("fech_ini"),      t("plaz_pla"),      t("nomb_pac"),
                t("moda_iid"),      t("cant_iid"),      t("inte_iid"),      t("deta_iid"),
                d("fech_iid_prim"), d("fech_iid_segu"), d("fech_iid_ulti"), t("nomb_prf")};
    // What is left is RES. The end is the admission's expected exit, which a discharge in force
    // overwrites with the real one, so the days of a patient still admitted run up to the expected
    // date.
    const QDateTime start = rs.field(QStringLiteral("fech_itd_inic")).toDateTime();
    const QDateTime end = rs.field(QStringLiteral("fech_itd_fina")).toDateTime();
    return {t("inte_rgt"),      d("fech_itd_inic"),
            d("fech_itd_fina"), t("paci_pac"),
            t("nomb_pac"),      coverageCell(rs),
            t("afil_pac"),      t("diag_itd"),
            t("diag_iad"),      QString::number(Dias_res(start, end, f.from, f.to))};
}

// The total row: the text and the count in the mode's column, every other cell empty.
QStringList totalRow(const QString& m, int cells, int count)
{
    // Starts with all cells empty, as many as a data row has, so the column given to put must be
    // below that number.
    QStringList row(cells);
    const auto put = [&](int column, const char* text) {
        row[column] = QString::fromUtf8(text) + QString::number(count);
    };
    // The text goes under the patient's name, except in PIN, where it goes under the bed. The
    // labels are decoded as UTF-8 because some carry accented letters.
    if (m == QLatin1String("ADM"))
        put(5, "TOTAL DE ADMIS. : ");
    else if (m == QLatin1String("PIN"))
        put(1, "TOTAL : ");
    else if (m == QLatin1String("PRG"))
        put(3, "TOTAL DE PRÓRROGAS : ");
    else if (m == QLatin1String("ALT"))
        put(3, "TOTAL DE ALTAS : ");
    else if (m == QLatin1String("IND"))
        put(3, "TOTAL DE INDICACIONES : ");
    else
        put(4, "TOTAL DE RESIDENCIAS : ");
    return row;
}

// One cell more than there are separators: ADM has 10 of them and so 11 cells, the same number
// rowCells returns.
int columnCount(const InpatientMode& mode) { return int(mode.columns.count(QLatin1Char('|'))) + 1; }

} // namespace

const InpatientMode* inpatientMode(const QString& code)
{
    // The match is exact, including case. The pointer returned refers to the static table, so it
    // stays valid while the program runs and the caller must not delete it; an empty or unknown
    // code gives null.
    for (const InpatientMode& m : Modes)
        if (!code.isEmpty() && m.code == code)
            return &m;
    return nullptr;
}

QString Cint_sql(const InpatientMode& mode, const InpatientFilter& f)
{
    const QString& m = mode.code;
    // The period is tested against the start of the admission. The bed is the one recorded in the
    // admission, and its left join keeps admissions that have none.
    if (m == QLatin1String("ADM"))
        return QStringLiteral("select [INTERNAC_PRIN].inte_rgt,[INTERNAC_PRIN].tint_int,[INTERNAC_DETA].fech_itd_inic,"
                              "[PLAZAS_PRIN].nomb_pla,")
               + Patient
               + QStringLiteral(",[INTERNAC_DETA].fech_itd_fina,[INTERNAC_DETA].diag_itd,[INTEALTA_DETA].fech_iad_fina "
                                "from [INTERNAC_PRIN]")
               + Stay + QStringLiteral(" left join [PLAZAS_PRIN] on [PLAZAS_PRIN].plaz_rgt=[INTERNAC_DETA].plaz_rgt")
               + Discharge
               + QStringLiteral(" inner join [PACIENTE_PRIN] on [PACIENTE_PRIN].paci_rgt=[INTERNAC_PRIN].paci_rgt")
               + Coverage + QStringLiteral(" where [INTERNAC_PRIN].anul is Null")
               + between(QStringLiteral("[INTERNAC_DETA].fech_itd_inic"), f) + coverageFilter(f)
               + QStringLiteral(" order by [INTERNAC_DETA].fech_itd_inic");
    // The period plays no part here, as the listing shows the present state. The bed comes from
    // the patient's row, so it is the current one and not that of the admission. Unless ambulatory
    // stays are asked for, only those of type 'I' are listed.
    if (m == QLatin1String("PIN"))
        // Admitted now is exactly the patient's current-admission reference being set.
        return QStringLiteral("select [PLAZAS_PRIN].nomb_pla,") + Patient
               + QStringLiteral(",[INTERNAC_DETA].resp_itd_prof,[INTERNAC_DETA].fech_itd_inic,"
                                "[INTERNAC_DETA].fech_itd_fina,[INTERNAC_DETA].diag_itd,[INTERNAC_PRIN].inte_rgt "
                                "from [PACIENTE_PRIN] "
                                "left join [PLAZAS_PRIN] on [PLAZAS_PRIN].plaz_rgt=[PACIENTE_PRIN].plaz_rgt "
                                "inner join [INTERNAC_PRIN] on [INTERNAC_PRIN].inte_rgt=[PACIENTE_PRIN].inte_rgt")
               + Stay + Coverage + QStringLiteral(" where [PACIENTE_PRIN].anul is Null")
               + (f.ambulatory ? QString() : QStringLiteral(" and [INTERNAC_PRIN].tint_int='I'")) + coverageFilter(f)
               + QStringLiteral(" order by [PACIENTE_PRIN].nomb_pac");
    // The period is tested against the new expected exit, not against the day the extension was
    // recorded. The inner joins leave out an extension lacking its detail or its admission.
    if (m == QLatin1String("PRG"))
        return QStringLiteral("select [PRORROGA_PRIN].pror_rgt,[PRORROGA_DETA].fech_pgd_fina,") + Patient
               + QStringLiteral(",[INTERNAC_DETA].fech_itd_inic,[INTERNAC_DETA].diag_itd,[PRORROGA_DETA].moti_pgd "
                                "from [PRORROGA_PRIN] "
                                "inner join [PRORROGA_DETA] on [PRORROGA_DETA].pror_rgt=[PRORROGA_PRIN].pror_rgt "
                                "inner join [INTERNAC_PRIN] on [INTERNAC_PRIN].inte_rgt=[PRORROGA_PRIN].inte_rgt")
               + Stay
               + QStringLiteral(" inner join [PACIENTE_PRIN] on [PACIENTE_PRIN].paci_rgt=[PRORROGA_PRIN].paci_rgt")
               + Coverage + QStringLiteral(" where [PRORROGA_PRIN].anul is Null")
               + between(QStringLiteral("[PRORROGA_DETA].fech_pgd_fina"), f) + coverageFilter(f)
               + QStringLiteral(" order by [PRORROGA_DETA].fech_pgd_fina");
    // Starts from the discharges, so stays without one do not appear, and the period is tested
    // against the exit. Both diagnoses are selected: the admission's and the discharge's.
    if (m == QLatin1String("ALT"))
        return QStringLiteral("select [INTEALTA_PRIN].inta_rgt,[INTEALTA_DETA].fech_iad_fina,") + Patient
               + QStringLiteral(",[INTERNAC_DETA].fech_itd_inic,[INTERNAC_DETA].diag_itd,[INTEALTA_DETA].diag_iad "
                                "from [INTEALTA_PRIN] "
                                "inner join [INTEALTA_DETA] on [INTEALTA_DETA].inta_rgt=[INTEALTA_PRIN].inta_rgt "
                                "inner join [INTERNAC_PRIN] on [INTERNAC_PRIN].inte_rgt=[INTEALTA_PRIN].inte_rgt")
               + Stay
               + QStringLiteral(" inner join [PACIENTE_PRIN] on [PACIENTE_PRIN].paci_rgt=[INTEALTA_PRIN].paci_rgt")
               + Coverage + QStringLiteral(" where [INTEALTA_PRIN].anul is Null")
               + between(QStringLiteral("[INTEALTA_DETA].fech_iad_fina"), f) + coverageFilter(f)
               + QStringLiteral(" order by [INTEALTA_DETA].fech_iad_fina");
    // An indication gives one row for each of its detail rows, all with the same register. The bed
    // is the patient's current one, so it is empty once he has left. This query does not join the
    // coverage table, so it is narrowed by professional and coverageFilter cannot be added to it.
    if (m == QLatin1String("IND"))
        return QStringLiteral("select [INTEINDI_PRIN].indi_rgt,[INTEINDI_PRIN].fech_ini,[PLAZAS_PRIN].plaz_pla,"
                              "[PACIENTE_PRIN].nomb_pac,[INTEINDI_DETA].moda_iid,[INTEINDI_DETA].cant_iid,"
                              "[INTEINDI_DETA].inte_iid,[INTEINDI_DETA].deta_iid,[INTEINDI_DETA].fech_iid_prim,"
                              "[INTEINDI_DETA].fech_iid_segu,[INTEINDI_DETA].fech_iid_ulti,[PROFESIO_PRIN].nomb_prf "
                              "from [INTEINDI_PRIN] "
                              "inner join [INTEINDI_DETA] on [INTEINDI_DETA].indi_rgt=[INTEINDI_PRIN].indi_rgt "
                              "inner join [INTERNAC_PRIN] on [INTERNAC_PRIN].inte_rgt=[INTEINDI_PRIN].inte_rgt")
               + Stay
               + QStringLiteral(" inner join [PACIENTE_PRIN] on [PACIENTE_PRIN].paci_rgt=[INTEINDI_PRIN].paci_rgt"
                                " inner join [PROFESIO_PRIN] on [PROFESIO_PRIN].prof_rgt=[INTEINDI_PRIN].prof_rgt"
                                " left join [PLAZAS_PRIN] on [PLAZAS_PRIN].plaz_rgt=[PACIENTE_PRIN].plaz_rgt"
                                " where [INTEINDI_PRIN].anul is Null")
               + between(QStringLiteral("[INTEINDI_PRIN].fech_ini"), f)
               + (f.professional ? QStringLiteral(" and [PROFESIO_PRIN].prof_rgt=%1").arg(f.professional) : QString())
               + QStringLiteral(" order by [INTEINDI_PRIN].fech_ini");
    // RES, and any code not handled above. It takes each stay that overlaps the period: begun by
    // its last minute and ending no earlier than its first. For a period from the 10th to the
    // 20th, a stay from the 5th to the 12th is listed, and one that ended on the 9th is not.
    return QStringLiteral(
               "select [INTERNAC_PRIN].inte_rgt,[INTERNAC_DETA].fech_itd_inic,[INTERNAC_DETA].fech_itd_fina,")
           + Patient + QStringLiteral(",[INTERNAC_DETA].diag_itd,[INTEALTA_DETA].diag_iad from [INTERNAC_PRIN]") + Stay
           + Discharge
           + QStringLiteral(" inner join [PACIENTE_PRIN] on [PACIENTE_PRIN].paci_rgt=[INTERNAC_PRIN].paci_rgt")
           + Coverage
           + QStringLiteral(" where [INTERNAC_DETA].fech_itd_inic <= %1 and [INTERNAC_DETA].fech_itd_fina >= %2"
                            " and [INTERNAC_PRIN].anul is Null")
                 .arg(Lite_fhr(QDateTime(f.to, QTime(23, 59))), Lite_fhr(QDateTime(f.from, QTime(0, 0))))
           + coverageFilter(f) + QStringLiteral(" order by [INTERNAC_DETA].fech_itd_inic");
}

QList<QStringList> Cint_rows(const InpatientMode& mode, const InpatientFilter& filter, QStringList* types)
{
    QList<QStringList> rows;
    Recordset rs = Abre_rst(Cint_sql(mode, filter));
    // An empty result skips the loop and leaves just the total row, with a count of 0.
    for (; !rs.eof(); rs.moveNext()) {
        rows << rowCells(mode.code, rs, filter);
        // One entry for each data row and none for the total, so the list ends one shorter than
        // the rows. Among the queries here, only ADM selects this column.
        if (types)
            *types << rs.text(QStringLiteral("tint_int"));
    }
    // The size is read before the total row is appended, so the count covers the data rows alone.
    rows << totalRow(mode.code, columnCount(mode), int(rows.size()));
    return rows;
}

int Dias_res(const QDateTime& start, const QDateTime& end, const QDate& first, const QDate& last)
{
    // Checked before any clipping: a stay begun and ended on the same day counts as one day, even
    // if it lasted minutes.
    if (start.date() == end.date())
        return 1;
    // The stay is cut to the period, whose first day counts from noon and whose last day ends at
    // 23:59. A stay begun before the period is therefore measured from 12:00 of the first day.
    const QDateTime from = std::max(QDateTime(first, QTime(12, 0)), start);
    const QDateTime to = std::min(QDateTime(last, QTime(23, 59)), end);
    // Minutes are dropped from both ends so that only whole clock hours count: 10:40 becomes
    // 10:00.
    const auto hour = [](const QDateTime& t) { return QDateTime(t.date(), QTime(t.time().hour(), 0)); };
    const long long h = hour(from).secsTo(hour(to)) / 3600;
    // Each full 24 hours adds a day to the first one. From the 3rd at 10:40 to the 5th at 09:15 is
    // 47 hours, so 47 / 24 + 1 = 2 days; leaving at 10:05 makes it 48 hours and 3 days. Nothing
    // left after the cut gives 0, as for an earlier stay that ended at 09:00 on the period's first
    // day.
    return h <= 0 ? 0 : int(h / 24) + 1;
}

} // namespace velmor::inpatient
