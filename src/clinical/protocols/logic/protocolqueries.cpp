/*
 * Builds and runs the six protocol enquiries and shapes their records into rows of text cells. The
 * kind in the filter picks the SQL in Cons_prt_sql and then the reader in Cons_prt. Two of the
 * readers fold consecutive records into one row, so they depend on the sort order of their own
 * query. The cells must also follow the order of the column specs in protocolColumns and
 * detColumns, and for DET the same parameter list has to feed both the columns and the rows.
 */
#include "clinical/protocols/logic/protocolqueries.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"

#include <QDateTime>
#include <QHash>

namespace velmor {

namespace {

using namespace cprt;

QString period(const ProtocolFilter& f, const QString& column)
{
    // Both days are included: from 1 March to 3 March the bounds are 1 March 00:00 and 3 March
    // 23:59. The column is passed in because DET filters on the request's date and the other
    // callers on the protocol's.
    return column + QStringLiteral(" between ") + Lite_fpr(QDateTime(f.from, QTime(0, 0))) + QStringLiteral(" and ")
           + Lite_fpr(QDateTime(f.to, QTime(23, 59)));
}

QString serviceFilter(const ProtocolFilter& f)
{
    // The text begins with "and", so it must follow another condition, and the query has to join
    // SERVICIO_PRIN. An empty service adds nothing and leaves all services in.
    return f.service.isEmpty() ? QString() : QStringLiteral(" and [SERVICIO_PRIN].serv_rgt=") + Lite_num(f.service);
}

QString day(const Recordset& rs, const QString& column)
{
    // A null or unreadable date becomes an empty cell; the time of day is dropped.
    const QDateTime when = rs.field(column).toDateTime();
    return when.isValid() ? when.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// The query has to select inte_rgt for this to work; a request with a value there counts as
// admitted, one with null as outpatient.
bool admitted(const Recordset& rs) { return !rs.isNull(rs.fieldIndex(QStringLiteral("inte_rgt"))); }

// The joins GEN and PND share: one record per practice of a protocol.
const QString PracticeJoins =
    QStringLiteral("from [PROTOCOL_PRIN] "
                   "inner join [PROTOCOL_PRAC] on [PROTOCOL_PRAC].prot_rgt=[PROTOCOL_PRIN].prot_rgt "
                   "inner join [PRACTICA_PRIN] on [PRACTICA_PRIN].prac_pra=[PROTOCOL_PRAC].prac_ptp "
                   "inner join [ESTUDIOS_PRIN] on [ESTUDIOS_PRIN].estu_rgt=[PROTOCOL_PRIN].estu_rgt "
                   "inner join [SERVICIO_PRIN] on [SERVICIO_PRIN].serv_rgt=[ESTUDIOS_PRIN].serv_rgt "
                   "inner join [PACIENTE_PRIN] on [PACIENTE_PRIN].paci_rgt=[PROTOCOL_PRIN].paci_rgt "
                   "left outer join [PROFESIO_PRIN] on [PROFESIO_PRIN].prof_rgt=[PROTOCOL_PRIN].prof_rgt ");

QString generalSql(const ProtocolFilter& f)
{
    // Takes protocols in any state, as long as they are not annulled. The shared joins give one
    // record per practice, so a protocol with no practices does not appear. Sorting by prot_rgt
    // after the date keeps the records of one protocol together even when several share the same
    // date, and byProtocol needs that.
    return QStringLiteral("select [PROTOCOL_PRIN].prot_rgt, [PROTOCOL_PRIN].prot_prt, [PROTOCOL_PRIN].fech_prt, "
                          "[PROTOCOL_PRIN].usua_prt_auto, [PACIENTE_PRIN].paci_pac, [PACIENTE_PRIN].nomb_pac, "
                          "[PROFESIO_PRIN].nomb_prf, [SERVICIO_PRIN].nomb_srv, [ESTUDIOS_PRIN].inte_rgt, "
                          "[PRACTICA_PRIN].prac_pra, [PRACTICA_PRIN].nomb_pra ")
           + PracticeJoins + QStringLiteral("where ") + period(f, QStringLiteral("[PROTOCOL_PRIN].fech_prt"))
           + serviceFilter(f)
           + QStringLiteral(" and [PROTOCOL_PRIN].anul is Null order by [PROTOCOL_PRIN].fech_prt, "
                            "[PROTOCOL_PRIN].prot_rgt, [PROTOCOL_PRAC].secu_ptp");
}

QString inProcessSql(const ProtocolFilter& f)
{
    // Lists the protocols in state P of the services linked to the user in SERVICIO_USUA. The
    // period and the service of the filter play no part here, so old protocols stay listed while
    // they keep that state. The order is the same as for GEN, since byProtocol reads both.
    return QStringLiteral("select [PROTOCOL_PRIN].prot_rgt, [PROTOCOL_PRIN].prot_prt, [PROTOCOL_PRIN].fech_prt, "
                          "[PROTOCOL_PRIN].mues_prt, [PROTOCOL_PRIN].fech_prt_mues, [PROTOCOL_PRIN].soli_prt, "
                          "[PACIENTE_PRIN].paci_pac, [PACIENTE_PRIN].nomb_pac, [PLAZAS_PRIN].plaz_pla, "
                          "[PROFESIO_PRIN].nomb_prf, [ESTUDIOS_PRIN].inte_rgt, [PRACTICA_PRIN].prac_pra, "
                          "[PRACTICA_PRIN].nomb_pra ")
           + PracticeJoins
           + QStringLiteral("inner join [SERVICIO_USUA] on [SERVICIO_USUA].serv_rgt=[ESTUDIOS_PRIN].serv_rgt "
                            "left outer join [PLAZAS_PRIN] on [PLAZAS_PRIN].plaz_rgt=[PACIENTE_PRIN].plaz_rgt "
                            "where [PROTOCOL_PRIN].esta_prt='P' and [SERVICIO_USUA].usua_sru=")
           + Lite_txt(f.user)
           + QStringLiteral(" and [PROTOCOL_PRIN].anul is Null order by [PROTOCOL_PRIN].fech_prt, "
                            "[PROTOCOL_PRIN].prot_rgt, [PROTOCOL_PRAC].secu_ptp");
}

QString finishedSql(const ProtocolFilter& f)
{
    // One record per protocol, as the practices are not joined; Cons_prt can turn each record
    // straight into a row.
    return QStringLiteral("select [PROTOCOL_PRIN].prot_rgt, [PROTOCOL_PRIN].prot_prt, [PROTOCOL_PRIN].fech_prt, "
                          "[PACIENTE_PRIN].paci_pac, [PACIENTE_PRIN].nomb_pac, [SERVICIO_PRIN].nomb_srv, "
                          "[ESTUDIOS_PRIN].inte_rgt from [PROTOCOL_PRIN] "
                          "inner join [ESTUDIOS_PRIN] on [ESTUDIOS_PRIN].estu_rgt=[PROTOCOL_PRIN].estu_rgt "
                          "inner join [SERVICIO_PRIN] on [SERVICIO_PRIN].serv_rgt=[ESTUDIOS_PRIN].serv_rgt "
                          "inner join [PACIENTE_PRIN] on [PACIENTE_PRIN].paci_rgt=[PROTOCOL_PRIN].paci_rgt "
                          "where [PROTOCOL_PRIN].esta_prt='F' and ")
           + period(f, QStringLiteral("[PROTOCOL_PRIN].fech_prt")) + serviceFilter(f)
           + QStringLiteral(" and [PROTOCOL_PRIN].anul is Null order by [PROTOCOL_PRIN].fech_prt, "
                            "[PROTOCOL_PRIN].prot_rgt");
}

QString pendingSql(const ProtocolFilter& f)
{
    // Finished protocols with no authorisation date yet, limited to the user's services through
    // SERVICIO_USUA. As with PND, neither the period nor the service of the filter is applied.
    return QStringLiteral("select [PROTOCOL_PRIN].prot_rgt, [PROTOCOL_PRIN].prot_prt, [PROTOCOL_PRIN].fech_prt, "
                          "[PACIENTE_PRIN].paci_pac, [PACIENTE_PRIN].nomb_pac from [PROTOCOL_PRIN] "
                          "inner join [ESTUDIOS_PRIN] on [ESTUDIOS_PRIN].estu_rgt=[PROTOCOL_PRIN].estu_rgt "
                          "inner join [SERVICIO_PRIN] on [SERVICIO_PRIN].serv_rgt=[ESTUDIOS_PRIN].serv_rgt "
                          "inner join [SERVICIO_USUA] on [SERVICIO_USUA].serv_rgt=[ESTUDIOS_PRIN].serv_rgt "
                          "inner join [PACIENTE_PRIN] on [PACIENTE_PRIN].paci_rgt=[PROTOCOL_PRIN].paci_rgt "
                          "where [PROTOCOL_PRIN].esta_prt='F' and [SERVICIO_USUA].usua_sru=")
           + Lite_txt(f.user)
           + QStringLiteral(" and [PROTOCOL_PRIN].fech_prt_auto is Null and [PROTOCOL_PRIN].anul is Null "
                            "order by [PROTOCOL_PRIN].fech_prt, [PROTOCOL_PRIN].prot_rgt");
}

QString practiceCountSql(const ProtocolFilter& f)
{
    // Counts practice lines and not protocols: a finished protocol with three practices adds one
    // to each of the three. Each line is either outpatient or admitted, depending on whether
    // inte_rgt is null, so the two sums always add up to cant_ptp.
    return QStringLiteral("select [PRACTICA_PRIN].prac_pra, [PRACTICA_PRIN].nomb_pra, "
                          "count([PROTOCOL_PRIN].prot_rgt)::int as cant_ptp, "
                          "sum(case when [ESTUDIOS_PRIN].inte_rgt is Null then 1 else 0 end)::int as ambu_ptp, "
                          "sum(case when [ESTUDIOS_PRIN].inte_rgt is Null then 0 else 1 end)::int as inte_ptp "
                          "from [PROTOCOL_PRIN] "
                          "inner join [PROTOCOL_PRAC] on [PROTOCOL_PRAC].prot_rgt=[PROTOCOL_PRIN].prot_rgt "
                          "inner join [PRACTICA_PRIN] on [PRACTICA_PRIN].prac_pra=[PROTOCOL_PRAC].prac_ptp "
                          "inner join [ESTUDIOS_PRIN] on [ESTUDIOS_PRIN].estu_rgt=[PROTOCOL_PRIN].estu_rgt "
                          "inner join [SERVICIO_PRIN] on [SERVICIO_PRIN].serv_rgt=[ESTUDIOS_PRIN].serv_rgt "
                          "where [PROTOCOL_PRIN].esta_prt='F' and ")
           + period(f, QStringLiteral("[PROTOCOL_PRIN].fech_prt")) + serviceFilter(f)
           + QStringLiteral(" and [PROTOCOL_PRIN].anul is Null group by [PRACTICA_PRIN].prac_pra, "
                            "[PRACTICA_PRIN].nomb_pra order by [PRACTICA_PRIN].prac_pra");
}

QString determinationsSql(const ProtocolFilter& f)
{
    const QString practice = Lite_txt(f.practice);
    // Used twice below, once to list the requests and once to choose the patients whose results
    // are shown. Sharing the one condition is what guarantees that each result has a request of
    // the same patient above it.
    const QString requests = QStringLiteral("[ESTUDIOS_PRAC].prac_esp=") + practice + QStringLiteral(" and ")
                             + period(f, QStringLiteral("[ESTUDIOS_PRIN].fech_est"))
                             + QStringLiteral(" and [ESTUDIOS_PRIN].anul is Null");
    // Joins two kinds of record. Those with orden 0 are the requests of the practice within the
    // period, with or without a protocol. Those with orden 1 are results of that practice in
    // finished protocols of the same patients, whatever their date. Both halves must list the same
    // columns in the same order, and the first fills the result columns with typed blanks. The
    // final order gives, patient by patient, the requests first and then the results, newest
    // first; paci_rgt keeps patients with equal names apart.
    return QStringLiteral("select 0 as orden, [ESTUDIOS_PRIN].estu_rgt, [ESTUDIOS_PRIN].estu_est, "
                          "[ESTUDIOS_PRIN].fech_est, [PACIENTE_PRIN].paci_rgt, [PACIENTE_PRIN].paci_pac, "
                          "[PACIENTE_PRIN].nomb_pac, [PROTOCOL_PRIN].prot_rgt, [PROTOCOL_PRIN].prot_prt, "
                          "''::varchar as abre_prc, 0 as ppra_ptc, ''::varchar as resu_ptc_abre "
                          "from [ESTUDIOS_PRIN] "
                          "inner join [ESTUDIOS_PRAC] on [ESTUDIOS_PRAC].estu_rgt=[ESTUDIOS_PRIN].estu_rgt "
                          "inner join [PACIENTE_PRIN] on [PACIENTE_PRIN].paci_rgt=[ESTUDIOS_PRIN].paci_rgt "
                          "left outer join [PROTOCOL_PRIN] on [PROTOCOL_PRIN].estu_rgt=[ESTUDIOS_PRIN].estu_rgt "
                          "where ")
           + requests
           + QStringLiteral(" union all "
                            "select 1 as orden, [ESTUDIOS_PRIN].estu_rgt, [ESTUDIOS_PRIN].estu_est, "
                            "[ESTUDIOS_PRIN].fech_est, [PACIENTE_PRIN].paci_rgt, [PACIENTE_PRIN].paci_pac, "
                            "[PACIENTE_PRIN].nomb_pac, [PROTOCOL_PRIN].prot_rgt, [PROTOCOL_PRIN].prot_prt, "
                            "[PRACTICA_PARA].abre_prc, [PROTOCOL_PARA].ppra_ptc, [PROTOCOL_PARA].resu_ptc_abre "
                            "from [PROTOCOL_PRIN] "
                            "inner join [PROTOCOL_PARA] on [PROTOCOL_PARA].prot_rgt=[PROTOCOL_PRIN].prot_rgt "
                            "inner join [PRACTICA_PARA] on [PRACTICA_PARA].prac_prc=[PROTOCOL_PARA].prac_ptc "
                            "and [PRACTICA_PARA].ppra_prc=[PROTOCOL_PARA].ppra_ptc "
                            "inner join [ESTUDIOS_PRIN] on [ESTUDIOS_PRIN].estu_rgt=[PROTOCOL_PRIN].estu_rgt "
                            "inner join [PACIENTE_PRIN] on [PACIENTE_PRIN].paci_rgt=[PROTOCOL_PRIN].paci_rgt "
                            "where [PROTOCOL_PRIN].esta_prt='F' and [PROTOCOL_PARA].prac_ptc=")
           + practice
           + QStringLiteral(" and [PROTOCOL_PRIN].paci_rgt in (select [ESTUDIOS_PRIN].paci_rgt from [ESTUDIOS_PRIN] "
                            "inner join [ESTUDIOS_PRAC] on [ESTUDIOS_PRAC].estu_rgt=[ESTUDIOS_PRIN].estu_rgt where ")
           + requests
           + QStringLiteral(") and [PROTOCOL_PRIN].anul is Null "
                            "order by nomb_pac, paci_rgt, orden, fech_est desc, prot_rgt desc, ppra_ptc");
}

// Turns the records of GEN and PND, one per practice, into grid rows. It compares each key only
// with the previous one, so the records of a protocol must arrive together.
QList<ProtocolRow> byProtocol(Recordset& rs, const ProtocolFilter& f)
{
    const bool pnd = f.kind == PND;
    // GEN has 9 cells of its own (0 to 8) and PND has 10 (0 to 9), so the practice code and name
    // go to 9 and 10 or to 10 and 11. A column added to either list below means changing these
    // numbers and the spec in protocolColumns.
    const int width = pnd ? 12 : 11;
    const int practiceColumn = pnd ? 10 : 9;
    QList<ProtocolRow> rows;
    QString kept;
    for (; !rs.eof(); rs.moveNext()) {
        const QString key = rs.text(QStringLiteral("prot_rgt"));
        // The first record of a protocol makes the full row; only this row gets the icon and the
        // admitted mark.
        if (key != kept) {
            ProtocolRow row;
            row.icon = true;
            row.admitted = admitted(rs);
            row.cells << key << QString() << rs.text(QStringLiteral("prot_prt")) << day(rs, QStringLiteral("fech_prt"));
            if (pnd)
                row.cells << rs.text(QStringLiteral("mues_prt")) << day(rs, QStringLiteral("fech_prt_mues"))
                          << rs.text(QStringLiteral("paci_pac")) << rs.text(QStringLiteral("nomb_pac"))
                          << rs.text(QStringLiteral("soli_prt")) << rs.text(QStringLiteral("plaz_pla"));
            else
                row.cells << rs.text(QStringLiteral("nomb_srv")) << rs.text(QStringLiteral("paci_pac"))
                          << rs.text(QStringLiteral("nomb_pac")) << rs.text(QStringLiteral("nomb_prf"))
                          << rs.text(QStringLiteral("usua_prt_auto"));
            while (row.cells.size() < width)
                row.cells << QString();
            rows << row;
            kept = key;
        } else if (f.withPractices) {
            // Further practices get a row of their own that repeats just the key, so the row can
            // still be traced to its protocol while the other cells stay blank.
            ProtocolRow row;
            row.cells << key;
            while (row.cells.size() < width)
                row.cells << QString();
            rows << row;
        } else {
            // With practices hidden, the remaining records of a protocol add nothing.
            continue;
        }
        // Runs for the full row and for the extra ones alike, so the first practice shares the
        // line of its protocol.
        if (f.withPractices) {
            rows.last().cells[practiceColumn] = rs.text(QStringLiteral("prac_pra"));
            rows.last().cells[practiceColumn + 1] = rs.text(QStringLiteral("nomb_pra"));
        }
    }
    // Cuts off the two practice cells, because protocolColumns leaves those columns out as well in
    // this case.
    if (!f.withPractices)
        for (ProtocolRow& r : rows)
            r.cells = r.cells.mid(0, practiceColumn);
    return rows;
}

// Copies the counts and adds them up as it goes. The TOTAL row is appended even when there are no
// records, and then shows three zeros.
QList<ProtocolRow> practiceCounts(Recordset& rs)
{
    QList<ProtocolRow> rows;
    qint64 outpatient = 0, inpatient = 0, total = 0;
    for (; !rs.eof(); rs.moveNext()) {
        const qint64 a = rs.field(QStringLiteral("ambu_ptp")).toLongLong();
        const qint64 i = rs.field(QStringLiteral("inte_ptp")).toLongLong();
        const qint64 t = rs.field(QStringLiteral("cant_ptp")).toLongLong();
        outpatient += a;
        inpatient += i;
        total += t;
        rows << ProtocolRow{{QString(), rs.text(QStringLiteral("prac_pra")), rs.text(QStringLiteral("nomb_pra")),
                             QString::number(a), QString::number(i), QString::number(t)}};
    }
    rows << ProtocolRow{{QString(), QStringLiteral("TOTAL"), QString(), QString::number(outpatient),
                         QString::number(inpatient), QString::number(total)}};
    return rows;
}

// Makes one row per request and one per protocol with results, spreading the results of a protocol
// over the parameter columns.
QList<ProtocolRow> determinations(Recordset& rs, const QList<PracticeParameter>& parameters)
{
    QHash<QString, int> columns;
    // Cells 0 to 5 are fixed, so the parameters start at 6: with three of them the columns are 6,
    // 7 and 8 and the row is 9 cells wide.
    for (int i = 0; i < parameters.size(); ++i)
        columns.insert(parameters[i].key, 6 + int(i));
    const int width = 6 + int(parameters.size());
    QList<ProtocolRow> rows;
    QString kept;
    for (; !rs.eof(); rs.moveNext()) {
        const bool result = rs.field(QStringLiteral("orden")).toInt() == 1;
        const QString protocol = rs.text(QStringLiteral("prot_rgt"));
        // Each request record opens a row. A result opens one only when its protocol differs from
        // that of the last result, so five results of one protocol end up in a single row.
        if (!result || protocol != kept) {
            ProtocolRow row;
            row.result = result;
            // The first cell holds a protocol key on a result row and a request key otherwise;
            // row.result tells which of the two it is.
            row.cells << (result ? protocol : rs.text(QStringLiteral("estu_rgt")))
                      << rs.text(QStringLiteral("estu_est")) << rs.text(QStringLiteral("prot_prt"))
                      << day(rs, QStringLiteral("fech_est"));
            // The patient's code and name are left blank on result rows, since the patient's
            // requests come just before them in the sort order.
            if (result)
                row.cells << QString() << QString();
            else
                row.cells << rs.text(QStringLiteral("paci_pac")) << rs.text(QStringLiteral("nomb_pac"));
            while (row.cells.size() < width)
                row.cells << QString();
            rows << row;
            if (result)
                kept = protocol;
        }
        if (result) {
            // A result of a parameter the practice no longer lists has no column to go to.
            const QString key = rs.text(QStringLiteral("abre_prc")) + QStringLiteral(" [")
                                + rs.text(QStringLiteral("ppra_ptc")) + QStringLiteral("]");
            // The key is put together exactly as in Para_prc; a change to the format in one place
            // only would leave the result cells empty.
            if (const auto it = columns.constFind(key); it != columns.constEnd())
                rows.last().cells[*it] = rs.text(QStringLiteral("resu_ptc_abre"));
        }
    }
    return rows;
}

} // namespace

QString protocolKindCaption(const QString& kind)
{
    static const QHash<QString, QString> captions{
        {GEN, QStringLiteral("CONSULTA GENERAL DE PROTOCOLOS")},
        {PND, QStringLiteral("CONSULTA DE PROTOCOLOS EN PROCESO")},
        {END, QStringLiteral("CONSULTA DE PROTOCOLOS FINALIZADOS")},
        {AUT, QStringLiteral("CONSULTA DE PROTOCOLOS PENDIENTES DE AUTORIZACIÓN")},
        {PRA, QStringLiteral("CONSULTA DE PRÁCTICAS EFECTUADAS")},
        {DET, QStringLiteral("CONSULTA DE DETERMINACIONES PENDIENTES")},
    };
    // An unknown kind gives an empty caption.
    return captions.value(kind);
}

int protocolKindSheet(const QString& kind)
{
    // A comma has to be refused here, because a text such as "GEN,PND" would be found at position
    // 0 and pass for the first sheet.
    if (kind.isEmpty() || kind.contains(QLatin1Char(',')))
        return 0;
    // Each entry takes four characters with its comma, so a true match starts at a multiple of
    // four. PND is found at 4 and gives sheet 2; a fragment such as "ND" is found at 5 and gives
    // 0, which stands for no sheet.
    const qsizetype at = QStringLiteral("GEN,PND,END,AUT,PRA,DET,").indexOf(kind + QLatin1Char(','));
    return at < 0 || at % 4 != 0 ? 0 : int(at / 4) + 1;
}

QString protocolColumns(const QString& kind, bool withPractices)
{
    // Each "|" starts a new column, and the leading one leaves an untitled first column for the
    // key. The number and order of columns must equal the cells the readers build: GEN has 9, PND
    // 10, END 8, AUT 7, PRA 6 and DET 6 before its parameters.
    static const QHash<QString, QString> specs{
        {GEN, QStringLiteral("|<E.|<Protocolo|<Fecha           |<Servicio    ||<Paciente                          "
                             "                 |<Solicitante|<Autorizante")},
        {PND, QStringLiteral("|<E.|<Protocolo|<Fecha           |<Muestra  |<Fecha Mst.||<Paciente              "
                             "                |<Solicitante     |Plaza  ")},
        {END, QStringLiteral("|<E.|<Protocolo|<Fecha           |<Servicio    |<CUIC            |<Paciente      "
                             "                        |<Profesional                 ")},
        {AUT, QStringLiteral("|<Protocolo|<Fecha           |<CUIC            |<Paciente                        "
                             "      ||<Profesional                 ")},
        {PRA, QStringLiteral("|<Práctica |<Descripción                                                         "
                             "                       |>Ambulat. |>Internac.|>Total        ")},
        {DET, QStringLiteral("|<Sol.Est. |<Protocolo|<Fecha           |<CUIC            |<Paciente             "
                             "                 ")},
    };
    QString spec = specs.value(kind);
    // Adds the two practice columns for the kinds read by byProtocol; the other kinds ignore the
    // flag.
    if ((kind == GEN || kind == PND) && withPractices)
        spec += QStringLiteral("|<Práctica |<Detalle                                                             ");
    return spec;
}

QList<PracticeParameter> Para_prc(const QString& code)
{
    QList<PracticeParameter> out;
    // The sort order fixes the order of the DET columns, as detColumns and determinations both go
    // by position in this list.
    Recordset rs =
        Abre_rst(QStringLiteral("select ppra_prc, nomb_prc, abre_prc from [PRACTICA_PARA] where "
                                "[PRACTICA_PARA].prac_prc=")
                 + Lite_txt(code) + QStringLiteral(" order by [PRACTICA_PARA].oexh_prc, [PRACTICA_PARA].ppra_prc"));
    for (; !rs.eof(); rs.moveNext()) {
        PracticeParameter p;
        p.number = rs.field(QStringLiteral("ppra_prc")).toInt();
        p.name = rs.text(QStringLiteral("nomb_prc"));
        p.abbreviation = rs.text(QStringLiteral("abre_prc"));
        // The number makes the key unique within the practice even if two parameters share an
        // abbreviation: HB with number 2 becomes "HB [2]". The same text serves as the column
        // title and as the lookup key for results.
        p.key = p.abbreviation + QStringLiteral(" [") + QString::number(p.number) + QStringLiteral("]");
        out << p;
    }
    return out;
}

QString detColumns(const QList<PracticeParameter>& parameters)
{
    // Appends one column per parameter after the six fixed ones, which is why determinations
    // counts from 6.
    QString spec = protocolColumns(DET);
    for (const PracticeParameter& p : parameters)
        spec += QLatin1Char('|') + p.key;
    return spec;
}

QString Cons_prt_sql(const ProtocolFilter& f)
{
    // An unknown kind falls through all the tests and gives an empty text, which Cons_prt takes as
    // nothing to run.
    if (f.kind == GEN)
        return generalSql(f);
    if (f.kind == PND)
        return inProcessSql(f);
    if (f.kind == END)
        return finishedSql(f);
    if (f.kind == AUT)
        return pendingSql(f);
    if (f.kind == PRA)
        return practiceCountSql(f);
    if (f.kind == DET)
        return determinationsSql(f);
    return {};
}

// Runs the enquiry and hands the records to the reader for its kind. The parameters matter only
// for DET and should come from Para_prc for the same practice as in the filter, or the results
// will not find their columns.
QList<ProtocolRow> Cons_prt(const ProtocolFilter& f, const QList<PracticeParameter>& parameters)
{
    const QString sql = Cons_prt_sql(f);
    // Returns before the database is touched when the kind is unknown.
    if (sql.isEmpty())
        return {};
    Recordset rs = Abre_rst(sql);
    if (f.kind == GEN || f.kind == PND)
        return byProtocol(rs, f);
    if (f.kind == PRA)
        return practiceCounts(rs);
    if (f.kind == DET)
        return determinations(rs, parameters);
    // Only END and AUT get this far; their queries give one record per protocol, so nothing has to
    // be folded.
    QList<ProtocolRow> rows;
    for (; !rs.eof(); rs.moveNext()) {
        ProtocolRow row;
        row.cells << rs.text(QStringLiteral("prot_rgt"));
        // END has a second cell for the icon and also shows the service; AUT has neither. The
        // blank cells bring the rows to the 8 and 7 columns of their specs.
        if (f.kind == END) {
            row.icon = true;
            row.admitted = admitted(rs);
            row.cells << QString() << rs.text(QStringLiteral("prot_prt")) << day(rs, QStringLiteral("fech_prt"))
                      << rs.text(QStringLiteral("nomb_srv")) << rs.text(QStringLiteral("paci_pac"))
                      << rs.text(QStringLiteral("nomb_pac")) << QString();
        } else {
            row.cells << rs.text(QStringLiteral("prot_prt")) << day(rs, QStringLiteral("fech_prt"))
                      << rs.text(QStringLiteral("paci_pac")) << rs.text(QStringLiteral("nomb_pac")) << QString()
                      << QString();
        }
        rows << row;
    }
    return rows;
}

} // namespace velmor
