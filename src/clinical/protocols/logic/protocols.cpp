/*
 * Reads protocols from the database into plain structs and writes them back, building each
 * statement as SQL text from quoted literals, with bound parameters for the images. A stored
 * protocol is read as a header, its practices, a result grid and its images; a new one starts from
 * a request, whose practices lay out the same kind of grid. Saving takes one ProtocolSave and
 * rewrites the header, practices, results, images and, when asked, the charges, in that order.
 * Length and quantity checks are separate from the save, which does not run them itself. No
 * function here starts a transaction, so grouping the statements of a save or a deletion is up to
 * the caller.
 */
#include "clinical/protocols/logic/protocols.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"
#include "lookups/logic/codes.h"
#include "lookups/logic/patientkey.h"

#include <QHash>

#include <algorithm>
#include <tuple>

namespace velmor {

namespace {

// The largest number that still fits the eight digits of a protocol number.
constexpr long long HighestNumber = 99999999;

// Pads with zeros to at least eight digits: 42 gives "00000042". The width is a minimum, so a
// longer number would not be cut; Prot_num checks the range first.
QString eight(long long n) { return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')); }

// A key of 0 stands for "none" throughout this code, so it is written as SQL Null rather than as a
// reference to row 0.
QString keyOrNull(int key) { return key ? QString::number(key) : QStringLiteral("Null"); }

// Returns false in every case, so a caller can set the message and leave in one statement.
bool refused(QString* refusal, const QString& text)
{
    // The message is optional: with a null pointer the caller still gets the false.
    if (refusal)
        *refusal = text;
    return false;
}

// Gives a finished SQL literal, not a value to be quoted again. A valid date is written as the
// start of that day, an invalid one as Null.
QString dateOrNull(const QDate& d) { return d.isValid() ? Lite_fhr(QVariant(d.startOfDay())) : QStringLiteral("Null"); }

// The parameter rows of a grid, practice by practice, from rows ordered by sequence and display order.
void layRows(Recordset& rs, QList<ProtocolPractice>* practices, QList<ResultGridRow>* rows)
{
    // Columns are read by position: sequence, practice code, practice name, parameter number,
    // parameter name. Each query passed here must select them in that order. Sequences are
    // expected to be non-zero, because 0 means that no practice has been opened yet.
    int last = 0;
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
        const int sequence = rs.field(0).toInt();
        const QString code = rs.text(1);
        // A change of sequence, not of code, opens a new practice, so the same practice asked for
        // twice gets two headings. Rows with sequences 1, 1, 2 give a heading, two parameters, a
        // heading and one parameter.
        if (sequence != last) {
            last = sequence;
            if (practices)
                practices->append({sequence, code, rs.text(2)});
            rows->append({.practice = true, .sequence = sequence, .code = code, .name = rs.text(2)});
        }
        rows->append({.sequence = sequence, .code = code, .parameter = rs.field(3).toInt(), .name = rs.text(4)});
    }
}

// A result's place: practice sequence, practice code and parameter number.
QString place(int sequence, const QString& code, int parameter)
{
    // The separators keep neighbouring parts apart: sequence 1 with code "23" and sequence 12 with
    // code "3" would otherwise run together. All parts are replaced in a single arg call, so a
    // percent sign inside a code is not taken for a placeholder.
    return QStringLiteral("%1|%2|%3").arg(QString::number(sequence), code, QString::number(parameter));
}

} // namespace

// Turns typed text into the eight-digit form: " 42 " gives "00000042". Empty text, letters, a
// negative number or one above HighestNumber all give "00000000".
QString Prot_num(const QString& typed)
{
    bool ok = false;
    const long long n = typed.trimmed().toLongLong(&ok);
    return eight(ok && n >= 0 && n <= HighestNumber ? n : 0);
}

// Prot_grb calls this with a step of 1 for a new protocol and takes an empty answer to mean that
// the numbering is used up.
QString Prot_ult(int step) { return Nume_max(QStringLiteral("PROTOCOL_PRIN"), QStringLiteral("prot_prt"), step); }

// Finds one protocol by number, limited to requests whose service is assigned to the user. With
// anyService the user no longer matters, but the service must still be assigned to somebody. Using
// exists rather than a join keeps several assigned users from multiplying the row.
QString Prot_sql(const QString& number, bool anyService, const QString& user)
{
    // The detail row, request, service and patient are inner joins, so a protocol lacking one of
    // them is not found; only the professional may be missing. The patient's code and name come
    // through the request, while paci_rgt is the protocol's own column.
    QString sql = QStringLiteral(
                      "select p.prot_rgt, p.estu_rgt, p.paci_rgt, p.fech_prt, p.fech_prt_mues, p.mues_prt, p.soli_prt, "
                      "p.obse_prt, p.esta_prt, p.alta, p.altabaja, p.anul, c.paci_pac, c.nomb_pac, c.obra_rgt, "
                      "c.plan_pac, f.prof_prf, f.nomb_prf, c.nomb_pac || ' (' || e.estu_est || ')' as estu_txt "
                      "from [PROTOCOL_PRIN] p join [PROTOCOL_DETA] d on d.prot_rgt = p.prot_rgt "
                      "join [ESTUDIOS_PRIN] e on e.estu_rgt = p.estu_rgt "
                      "join [SERVICIO_PRIN] s on s.serv_rgt = e.serv_rgt "
                      "join [PACIENTE_PRIN] c on c.paci_rgt = e.paci_rgt "
                      "left join [PROFESIO_PRIN] f on f.prof_rgt = e.prof_rgt "
                      "where p.prot_prt = %1 and exists (select 1 from [SERVICIO_USUA] u where u.serv_rgt = e.serv_rgt")
                      .arg(Lite_txt(number));
    // The exists clause is still open at this point, so the user condition falls inside it; the
    // closing bracket is added with the limit below.
    if (!anyService)
        sql += QStringLiteral(" and u.usua_sru = %1").arg(Lite_txt(user));
    return sql + QStringLiteral(") limit 1");
}

// Fills the header by column name, so the order of the select list in Prot_sql is free but its
// names and aliases are not. A null pointer, a closed recordset or one without rows gives a
// default header whose found is not set here.
ProtocolHeader Prot_cab(const Recordset* row)
{
    ProtocolHeader h;
    if (!row || !row->isOpen() || row->eof())
        return h;
    const Recordset& rs = *row;
    h.found = true;
    // Any value in anul marks the protocol as cancelled; Prot_anu sets and clears it.
    h.cancelled = !rs.isNull(rs.fieldIndex(QStringLiteral("anul")));
    h.key = rs.field(QStringLiteral("prot_rgt")).toInt();
    h.request = rs.field(QStringLiteral("estu_rgt")).toInt();
    h.requestText = rs.text(QStringLiteral("estu_txt"));
    h.patientKey = rs.field(QStringLiteral("paci_rgt")).toInt();
    h.patientCode = rs.text(QStringLiteral("paci_pac"));
    h.patientName = rs.text(QStringLiteral("nomb_pac"));
    h.professionalCode = rs.text(QStringLiteral("prof_prf"));
    h.professionalName = rs.text(QStringLiteral("nomb_prf"));
    h.coverage = rs.field(QStringLiteral("obra_rgt")).toInt();
    h.plan = rs.text(QStringLiteral("plan_pac"));
    h.state = rs.text(QStringLiteral("esta_prt")).trimmed();
    h.date = rs.field(QStringLiteral("fech_prt")).toDateTime().date();
    h.sampleDate = rs.field(QStringLiteral("fech_prt_mues")).toDateTime().date();
    h.sample = rs.text(QStringLiteral("mues_prt"));
    h.requester = rs.text(QStringLiteral("soli_prt"));
    h.observation = rs.text(QStringLiteral("obse_prt"));
    h.updatedBy = rs.text(QStringLiteral("altabaja"));
    h.updatedAt = rs.field(QStringLiteral("alta")).toDateTime();
    return h;
}

ProtocolHeader Prot_lee(const QString& number, bool anyService, const QString& user)
{
    // A failed query, an unknown number and a protocol outside the user's services all come back
    // the same way, as a header that was not found.
    const Recordset rs = Abre_rst(Prot_sql(number, anyService, user));
    return Prot_cab(&rs);
}

QList<ProtocolPractice> Prot_prc_lee(const QString& number)
{
    QList<ProtocolPractice> list;
    // Goes to the practices directly, without their parameters, so a practice that has no
    // parameters is listed here although it has no rows in Prot_res.
    for (Recordset rs = Abre_rst(QStringLiteral("select t.secu_ptp, r.prac_pra, r.nomb_pra from [PROTOCOL_PRIN] p "
                                                "join [PROTOCOL_PRAC] t on t.prot_rgt = p.prot_rgt "
                                                "join [PRACTICA_PRIN] r on r.prac_pra = t.prac_ptp "
                                                "where p.prot_prt = %1 order by t.secu_ptp")
                                     .arg(Lite_txt(number)));
         rs.isOpen() && !rs.eof(); rs.moveNext())
        list.append({rs.field(0).toInt(), rs.text(1), rs.text(2)});
    return list;
}

// Builds the grid in two passes: first an empty row for each parameter the practices have now,
// then the stored results laid over those rows. A parameter without a stored result therefore
// still shows, with an empty cell.
QList<ResultGridRow> Prot_res(const QString& number)
{
    QList<ResultGridRow> rows;
    Recordset rs = Abre_rst(QStringLiteral("select t.secu_ptp, r.prac_pra, r.nomb_pra, a.ppra_prc, a.nomb_prc "
                                           "from [PROTOCOL_PRIN] p join [PROTOCOL_PRAC] t on t.prot_rgt = p.prot_rgt "
                                           "join [PRACTICA_PRIN] r on r.prac_pra = t.prac_ptp "
                                           "join [PRACTICA_PARA] a on a.prac_prc = r.prac_pra "
                                           "where p.prot_prt = %1 order by t.secu_ptp, a.oexh_prc, a.ppra_prc")
                                .arg(Lite_txt(number)));
    // Only the grid is wanted here; Prot_prc_lee reads the list of practices on its own.
    layRows(rs, nullptr, &rows);
    // Each stored result goes to the row of its own practice sequence and parameter number, so two
    // parameters sharing a display order still get their own results.
    QHash<QString, int> at;
    // Heading rows stay out of the index, since a result belongs to a parameter. The index holds
    // positions in rows, so nothing may be inserted or removed between this loop and the next.
    for (int i = 0; i < rows.size(); ++i)
        if (!rows[i].practice)
            at.insert(place(rows[i].sequence, rows[i].code, rows[i].parameter), i);
    for (Recordset r =
             Abre_rst(QStringLiteral("select a.secu_ptc, a.prac_ptc, a.ppra_ptc, a.resu_ptc, a.usua_ptc_auto, "
                                     "a.fech_ptc_auto from [PROTOCOL_PRIN] p join [PROTOCOL_PARA] a "
                                     "on a.prot_rgt = p.prot_rgt where p.prot_prt = %1")
                          .arg(Lite_txt(number)));
         r.isOpen() && !r.eof(); r.moveNext()) {
        // A result whose parameter is no longer defined for its practice has no row to go to and
        // is passed over.
        const auto it = at.constFind(place(r.field(0).toInt(), r.text(1), r.field(2).toInt()));
        if (it == at.cend())
            continue;
        ResultGridRow& row = rows[it.value()];
        row.result = r.text(3);
        row.validatedBy = r.text(4);
        row.validatedAt = r.field(5).toDateTime();
    }
    return rows;
}

// Offers the requests a new protocol can be opened on: not cancelled, with fech_est_auto filled,
// in one of the user's services and without a protocol. The left join does not look at the
// protocol's anul, so a request whose protocol was cancelled is not offered again, in line with
// the check in Prot_grb.
QList<OfferedRequest> Estu_ofr(const QString& user)
{
    QList<OfferedRequest> list;
    for (Recordset rs =
             Abre_rst(QStringLiteral("select e.estu_rgt, c.nomb_pac || ' (' || e.estu_est || ')' "
                                     "from [ESTUDIOS_PRIN] e join [PACIENTE_PRIN] c on c.paci_rgt = e.paci_rgt "
                                     "left join [PROTOCOL_PRIN] p on p.estu_rgt = e.estu_rgt "
                                     "where p.prot_prt is null and e.fech_est_auto is not null "
                                     "and e.anul is null and e.serv_rgt in (select u.serv_rgt from "
                                     "[SERVICIO_USUA] u where u.usua_sru = %1) "
                                     "order by c.nomb_pac, e.estu_est")
                          .arg(Lite_txt(user)));
         rs.isOpen() && !rs.eof(); rs.moveNext())
        list.append({rs.field(0).toInt(), rs.text(1)});
    return list;
}

// Prepares a new protocol from a request: the header data first, then the practices and their
// empty result rows. If the request is not found, the second query is not run.
RequestLoad Estu_car(int request)
{
    RequestLoad r;
    const Recordset h = Abre_rst(QStringLiteral("select f.prof_prf, f.nomb_prf, c.paci_pac, c.paci_rgt, c.nomb_pac, "
                                                "c.obra_rgt, c.plan_pac, e.soli_est from [ESTUDIOS_PRIN] e "
                                                "left join [PROFESIO_PRIN] f on f.prof_rgt = e.prof_rgt "
                                                "join [PACIENTE_PRIN] c on c.paci_rgt = e.paci_rgt "
                                                "where e.estu_rgt = %1")
                                     .arg(Lite_rgt(request)));
    if (!h.isOpen() || h.eof())
        return r;
    r.found = true;
    r.professionalCode = h.text(0);
    r.professionalName = h.text(1);
    r.patientCode = h.text(2);
    r.patientKey = h.field(3).toInt();
    r.patientName = h.text(4);
    r.coverage = h.field(5).toInt();
    r.plan = h.text(6);
    r.requester = h.text(7);
    Recordset rs = Abre_rst(QStringLiteral("select t.secu_esp, r.prac_pra, r.nomb_pra, a.ppra_prc, a.nomb_prc "
                                           "from [ESTUDIOS_PRAC] t join [PRACTICA_PRIN] r on r.prac_pra = t.prac_esp "
                                           "join [PRACTICA_PARA] a on a.prac_prc = r.prac_pra "
                                           "where t.estu_rgt = %1 order by t.secu_esp, a.oexh_prc, a.ppra_prc")
                                .arg(Lite_rgt(request)));
    // One pass fills both lists, so their sequences agree. Practices are reached through their
    // parameters here, so one without parameters appears in neither list.
    layRows(rs, &r.practices, &r.rows);
    return r;
}

// Adds up the charges of all practices in the request. If two practices carry the same charge with
// quantities 1 and 2, one row with 3 comes out; a practice requested twice counts twice.
QList<ChargeRow> Prot_crg(int request)
{
    QList<ChargeRow> list;
    for (Recordset rs =
             Abre_rst(QStringLiteral("select c.tcrg_crg, c.carg_crg, c.nomb_crg, sum(g.cant_pro) "
                                     "from [ESTUDIOS_PRAC] t join [PRACTICA_CARG] g on g.prac_pro = t.prac_esp "
                                     "join [CARGOS_PRIN] c on c.carg_rgt = g.carg_rgt "
                                     "where t.estu_rgt = %1 group by c.tcrg_crg, c.carg_crg, c.nomb_crg "
                                     "order by c.tcrg_crg, c.carg_crg")
                          .arg(Lite_rgt(request)));
         rs.isOpen() && !rs.eof(); rs.moveNext())
        list.append({.type = rs.text(0), .code = rs.text(1), .name = rs.text(2), .quantity = rs.text(3)});
    return list;
}

// Lists a patient's results for one parameter, newest first, with the higher key first when dates
// are equal. Cancelled protocols and the one being edited are not filtered out; the protocol key
// in each row lets the caller tell them apart.
QList<EarlierResult> Prot_his(const QString& practice, int parameter, const QString& patient)
{
    QList<EarlierResult> list;
    for (Recordset rs =
             Abre_rst(QStringLiteral("select p.prot_rgt, p.fech_prt, p.fech_prt_mues, p.mues_prt, a.resu_ptc "
                                     "from [PROTOCOL_PRIN] p join [PROTOCOL_PARA] a on a.prot_rgt = p.prot_rgt "
                                     "join [PACIENTE_PRIN] c on c.paci_rgt = p.paci_rgt "
                                     "where a.prac_ptc = %1 and a.ppra_ptc = %2 and c.paci_pac = %3 "
                                     "order by p.fech_prt desc, p.prot_rgt desc")
                          .arg(Lite_txt(practice), Lite_rgt(parameter), Lite_txt(patient)));
         rs.isOpen() && !rs.eof(); rs.moveNext())
        list.append({rs.field(0).toInt(), rs.field(1).toDateTime().date(), rs.field(2).toDateTime().date(), rs.text(3),
                     rs.text(4)});
    return list;
}

// Looks up the text an abbreviation stands for. Abbreviations belong to one parameter of one
// practice, so the same letters can mean something else under another parameter.
QString Prot_abr(const QString& practice, int parameter, const QString& abbreviation)
{
    return Rspt_sql(QStringLiteral("select nomb_prb from [PRACTICA_PAAB] where prac_prb = %1 and ppra_prb = %2 "
                                   "and abre_prb = %3")
                        .arg(Lite_txt(practice), Lite_num(parameter), Lite_txt(abbreviation)));
}

// Takes the protocol's key, not its number, and loads the full bytes of every image, in slot
// order.
QList<ProtocolImage> Prot_img(int protocol)
{
    QList<ProtocolImage> list;
    for (Recordset rs = Abre_rst(QStringLiteral("select secu_pti, arch_pti, imag_pti from [PROTOCOL_IMAG] "
                                                "where prot_rgt = %1 order by secu_pti")
                                     .arg(Lite_rgt(protocol)));
         rs.isOpen() && !rs.eof(); rs.moveNext())
        list.append({rs.field(0).toInt(), rs.text(1), rs.field(2).toByteArray()});
    return list;
}

// Keeps what follows the last separator of either kind: "C:\a/b.png" gives "b.png". Without a
// separator the cut is -1, so the whole text is returned; a path ending in one gives an empty
// name.
QString Prot_arc(const QString& path)
{
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(cut + 1);
}

// Returns the reason the first failing check gives, or empty text when the data can be saved. The
// limits are inclusive: an observation of 32 characters passes and one of 33 does not. Prot_grb
// does not call this, so it has to be run before saving.
QString Prot_ref(const ProtocolSave& s)
{
    if (s.observation.trimmed().size() > 32)
        return Long_why(QStringLiteral("Observaciones"), 32);
    if (s.requester.trimmed().size() > 32)
        return Long_why(QStringLiteral("Solicitante"), 32);
    if (s.sample.trimmed().size() > 16)
        return Long_why(QStringLiteral("Nº ID."), 16);
    // The path is measured untrimmed because Prot_grb stores it untrimmed.
    for (const ProtocolImage& i : s.images)
        if (i.path.size() > 255)
            return Long_why(QStringLiteral("La Ruta de la Imagen %1").arg(i.slot), 255);
    // Cant_ctr answers with the index of the offending line, and a negative value means there is
    // none; index 0 is therefore a real failure.
    if (const int bad = Cant_ctr(s.lines); bad >= 0)
        return Cant_msg(s.lines[bad]);
    return QString();
}

// Returns 0 when the number does not exist, because empty text converts to 0; Prot_grb relies on
// that to detect a missing protocol.
int Prot_key(const QString& number)
{
    return Rspt_sql(QStringLiteral("select prot_rgt from [PROTOCOL_PRIN] where prot_prt = %1").arg(Lite_txt(number)))
        .toInt();
}

// Saves a new or existing protocol, writing its number and key back into s. A false with a refusal
// text is a rule that was broken; a false without one is a statement that failed. Either can come
// after earlier statements have already run, and nothing is undone here.
bool Prot_grb(ProtocolSave& s, const QString& action, const QString& user, QString* refusal)
{
    // Results go in under their parameters' numbers: a parameter removed or renamed since the
    // grid was filled would take a result typed for another.
    QStringList practices;
    // The list holds quoted literals, not raw codes, so it can be joined straight into the "in"
    // clause; each practice goes in once.
    for (const ResultLine& r : s.results)
        if (!practices.contains(Lite_txt(r.practice)))
            practices << Lite_txt(r.practice);
    // Without results there is nothing to compare, and an empty "in ()" would not be valid SQL.
    if (!practices.isEmpty()) {
        Recordset rs = Abre_rst(QStringLiteral("select prac_prc, ppra_prc, nomb_prc from [PRACTICA_PARA] "
                                               "where prac_prc in (")
                                + practices.join(QStringLiteral(", ")) + QLatin1Char(')'));
        if (!rs.isOpen())
            return false;
        QHash<QPair<QString, int>, QString> names;
        for (; !rs.eof(); rs.moveNext())
            names.insert({rs.text(0), rs.field(1).toInt()}, rs.text(2).trimmed());
        // Runs over all result lines, including those left empty, and before anything is written.
        // If parameter 3 was filled in as "Glucosa" and is now called something else or is gone,
        // the whole save is refused.
        for (const ResultLine& r : s.results)
            if (const auto it = names.constFind({r.practice, r.parameter});
                it == names.cend() || *it != r.name.trimmed())
                return refused(refusal, QStringLiteral("Los Parámetros de la Práctica ") + r.practice
                                            + QStringLiteral(" Fueron Modificados por Otro Usuario Mientras se "
                                                             "Editaban, Vuelva a Abrir el Protocolo !!"));
    }
    const bool isNew = action == QLatin1String("Nuevo");
    if (isNew) {
        // One protocol per request: another workstation may have opened one on it meanwhile.
        if (!Rspt_sql(
                 QStringLiteral("select 1 from [PROTOCOL_PRIN] where estu_rgt = %1 limit 1").arg(Lite_rgt(s.request)))
                 .isEmpty())
            return refused(refusal, QStringLiteral("La Solicitud ya Tiene un Protocolo !!"));
        // The number is taken only at saving time, and s.number keeps it even if a later step
        // fails.
        s.number = Prot_ult(1);
        if (s.number.isEmpty())
            return refused(refusal, QStringLiteral("Se Agotó la Numeración de Protocolos !!"));
        s.key = Rspt_sql(QStringLiteral("insert into [PROTOCOL_PRIN] (prot_prt) values (%1) returning prot_rgt")
                             .arg(Lite_txt(s.number)))
                    .toInt();
        // The detail row is needed even though it holds just the key: Prot_sql joins it, and
        // without it the protocol could not be opened again.
        if (!s.key || !Grab_sql(QStringLiteral("insert into [PROTOCOL_DETA] (prot_rgt) values (%1)").arg(s.key)))
            return false;
    } else {
        // The key is looked up again from the number, so whatever s.key held before is replaced.
        s.key = Prot_key(s.number);
        if (!s.key)
            return refused(refusal, QStringLiteral("Protocolo Inexistente !!"));
    }
    const QString k = QString::number(s.key);
    // A patient or professional that cannot be resolved becomes key 0 and is stored as Null by
    // keyOrNull; it does not stop the save.
    const int patient = Paci_key(s.patientCode);
    const int professional = Rspt_sql(QStringLiteral("select prof_rgt from [PROFESIO_PRIN] where prof_prf = %1 limit 1")
                                          .arg(Lite_txt(s.professionalCode)))
                                 .toInt();
    // Every save withdraws the protocol's validation: it returns to the validation queue.
    if (!Grab_sql(QStringLiteral("update [PROTOCOL_PRIN] set fech_prt = date_trunc('minute', localtimestamp), "
                                 "paci_rgt = %2, prof_rgt = %3, estu_rgt = %4, esta_prt = %5, usua_prt = %6, "
                                 "obse_prt = %7, soli_prt = %8, mues_prt = %9, fech_prt_auto = Null, "
                                 "usua_prt_auto = Null, fech_prt_mues = %10, alta = localtimestamp, altabaja = %6 "
                                 "where prot_rgt = %1")
                      .arg(k, keyOrNull(patient), keyOrNull(professional), keyOrNull(s.request),
                           s.state.isEmpty() ? QStringLiteral("Null") : Lite_txt(s.state), Lite_txt(user),
                           Lite_nrm(s.observation), Lite_nrm(s.requester), Lite_nrm(s.sample),
                           dateOrNull(s.sampleDate))))
        return false;

    // Practices are deleted and inserted again rather than compared, so removed, added and
    // reordered ones need no separate handling.
    if (!Grab_sql(QStringLiteral("delete from [PROTOCOL_PRAC] where prot_rgt = %1").arg(k)))
        return false;
    QStringList codes;
    for (const ProtocolPractice& p : s.practices) {
        codes << p.code;
        if (!Grab_sql(QStringLiteral("insert into [PROTOCOL_PRAC] (prot_rgt, secu_ptp, prac_ptp) values (%1, %2, %3)")
                          .arg(k, Lite_num(p.sequence), Lite_txt(p.code))))
            return false;
    }

    // A stored validation stays with its result only while the result is the text validated.
    QHash<QString, std::tuple<QString, QString, QString>> stamps;
    // Must be read before the delete below, which removes the stored validations together with
    // their results.
    for (Recordset rs = Abre_rst(QStringLiteral("select secu_ptc, prac_ptc, ppra_ptc, resu_ptc, usua_ptc_auto, "
                                                "fech_ptc_auto from [PROTOCOL_PARA] where prot_rgt = %1 "
                                                "and usua_ptc_auto is not null")
                                     .arg(k));
         rs.isOpen() && !rs.eof(); rs.moveNext())
        stamps.insert(place(rs.field(0).toInt(), rs.text(1), rs.field(2).toInt()),
                      {rs.text(3), rs.text(4), Lite_fhr(rs.field(5))});
    if (!Grab_sql(QStringLiteral("delete from [PROTOCOL_PARA] where prot_rgt = %1").arg(k)))
        return false;
    QList<ProtocolLine> copied;
    for (const ResultLine& r : s.results) {
        // Empty results are not stored, so clearing a cell removes its row. Text made only of
        // spaces does not count as empty.
        if (r.result.isEmpty())
            continue;
        QString by = QStringLiteral("Null");
        QString at = QStringLiteral("Null");
        // The comparison is exact: a validated "5.2" saved again as "5.2" keeps its user and time,
        // while "5.20" loses both. The sequence is part of the key, so a practice moved to another
        // sequence loses them too.
        if (const auto it = stamps.constFind(place(r.sequence, r.practice, r.parameter));
            it != stamps.cend() && std::get<0>(it.value()) == r.result) {
            by = Lite_txt(std::get<1>(it.value()));
            // Already an SQL literal, made by Lite_fhr when the stamps were read, so it must not
            // be quoted again.
            at = std::get<2>(it.value());
        }
        // The result is stored in full and once more cut to its first 64 characters. All values go
        // into one arg call, so a result containing something like "%2" stays as typed.
        if (!Grab_sql(
                QStringLiteral("insert into [PROTOCOL_PARA] (prot_rgt, secu_ptc, prac_ptc, ppra_ptc, resu_ptc, "
                               "resu_ptc_abre, usua_ptc_auto, fech_ptc_auto) values (%1, %2, %3, %4, %5, %6, %7, %8)")
                    .arg(k, Lite_num(r.sequence), Lite_txt(r.practice), Lite_num(r.parameter), Lite_txt(r.result),
                         Lite_txt(r.result.left(64)), by, at)))
            return false;
        copied.append({r.practice, r.name, r.result});
    }
    // Gets the practice codes in saved order and only the results that were stored. It runs after
    // those inserts, so a refusal here arrives when the header, practices and results are already
    // written.
    if (!Prot_prc(s.seen, codes, copied, refusal))
        return false;

    if (!Grab_sql(QStringLiteral("delete from [PROTOCOL_IMAG] where prot_rgt = %1").arg(k)))
        return false;
    // Bound parameters are used here because the image is raw bytes. An empty path, or a path with
    // no file name after its last separator, is stored as null.
    for (const ProtocolImage& i : s.images) {
        const QString name = Prot_arc(i.path);
        if (!Grab_prm(QStringLiteral("insert into [PROTOCOL_IMAG] (prot_rgt, secu_pti, arch_pti, nomb_pti, imag_pti) "
                                     "values ($1, $2, $3, $4, $5)"),
                      {s.key, i.slot, i.path.isEmpty() ? QVariant() : QVariant(i.path),
                       name.isEmpty() ? QVariant() : QVariant(name), i.bytes}))
            return false;
    }

    // With charges off, the save ends here and does not touch charges stored earlier.
    if (!s.charges)
        return true;
    // Charges are tied to the protocol by its origin and key, the same pair Prot_anu and Prot_eli
    // use. Their date is s.date, whereas the header's fech_prt was set to the server's current
    // time.
    return Aran_grb({.origin = ProtocolOrigin,
                     .voucher = s.key,
                     .patient = patient,
                     .date = dateOrNull(s.date),
                     .user = user,
                     .authorisedBy = {},
                     .authorisedAt = {}},
                    s.lines, true);
}

// Works as a switch: the case has no else, so a null anul gets the current time and a filled one
// goes back to null. The charges are handled only if the header update succeeded.
bool Prot_anu(int protocol)
{
    const QString k = Lite_rgt(protocol);
    return Grab_sql(QStringLiteral("update [PROTOCOL_PRIN] set anul = case when anul is null then localtimestamp "
                                   "end where prot_rgt = %1")
                        .arg(k))
           && Aran_anu(ProtocolOrigin, protocol);
}

bool Prot_eli(int protocol)
{
    const QString k = Lite_rgt(protocol);
    // The table names come from this fixed list, so they go into the statement unquoted. The first
    // failure ends the deletion, and the charges are removed last, once all five tables are done.
    for (const char* t : {"PROTOCOL_PRIN", "PROTOCOL_DETA", "PROTOCOL_PRAC", "PROTOCOL_PARA", "PROTOCOL_IMAG"})
        if (!Grab_sql(QStringLiteral("delete from [%1] where prot_rgt = %2").arg(QLatin1String(t), k)))
            return false;
    return Aran_eli(ProtocolOrigin, protocol);
}

} // namespace velmor
