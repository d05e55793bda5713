/*
 * Reads and writes a study request through plain statements, with no window involved. The save
 * goes through Estu_grb, which updates a request row that must already exist, reconciles its
 * practice lines with the stored ones, rewrites its answers and ends with the automatic
 * authorisation. The readers return value structures, empty or with found unset when there is
 * nothing to read; the grid loaders, the save and the printout share them. Practice lines are
 * identified by request and row number, so the row a practice occupies on screen is part of what
 * is stored.
 */
#include "clinical/studies/logic/studies.h"

#include "clinical/patients/logic/patients.h"

#include "clinical/studies/logic/studyauth.h"
#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "lookups/logic/codes.h"
#include "masters/logic/vouchercharges.h"

#include <QDateTime>
#include <QSet>

#include <algorithm>

namespace velmor {

namespace {

constexpr long long HighestNumber = 99999999;
constexpr int PracticeRow = 10;
constexpr int AnswerRow = 20;

QString eight(long long n) { return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')); }
QString key(int k) { return QString::number(k); }

// Null gives an empty text, so a missing date shows as a blank cell.
QString day(const QVariant& v)
{
    return v.isNull() ? QString() : v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

QString Estu_num(const QString& typed)
{
    const QString t = typed.trimmed();
    qsizetype digits = 0;
    // isDigit also accepts digits of other scripts, which toLongLong does not read; the bound of
    // 128 ends the run at the first of them. The digits are counted before converting, so a very
    // long entry cannot overflow: "123456789" has nine and gives "99999999".
    while (digits < t.size() && t.at(digits).isDigit() && t.at(digits).unicode() < 128)
        ++digits;
    // More digits than the column holds read as the highest number: it is never stored.
    return eight(digits > 8 ? HighestNumber : t.left(digits).toLongLong());
}

QString Estu_ult(int step) { return Nume_max(QStringLiteral("ESTUDIOS_PRIN"), QStringLiteral("estu_est"), step); }

// A user with no professional makes the inner select yield null, which equals no prof_rgt, so the
// result keeps found false. The entry mode is kept as stored because freeEntry trims it.
StudyProfessional Prof_est(int user)
{
    StudyProfessional p;
    const Recordset rs = Abre_rst(QStringLiteral("select p.prof_prf, p.ingr_prf_estu from [PROFESIO_PRIN] p where "
                                                 "p.prof_rgt = (select u.prof_rgt from [USUARIOS_PRIN] u "
                                                 "where u.usua_rgt = %1)")
                                      .arg(user));
    if (!rs.isOpen() || rs.eof())
        return p;
    p.found = true;
    p.code = rs.text(0).trimmed();
    p.entry = rs.text(1);
    return p;
}

QString Prof_nom(const QString& code)
{
    return Rspt_sql(QStringLiteral("select nomb_prf from [PROFESIO_PRIN] where prof_prf = %1 and anul is Null")
                        .arg(Lite_txt(code)));
}

QList<StudyPractice> Estu_pra(int request)
{
    QList<StudyPractice> out;
    // The outer join keeps lines whose code matches no practice, such as free text; an inner join
    // would lose them here, and Estu_grb, which compares against this list, would not know they
    // are stored.
    for (Recordset rs = Abre_rst(QStringLiteral("select l.secu_esp, l.prac_esp, l.deta_esp, p.nomb_pra from "
                                                "[ESTUDIOS_PRAC] l left join [PRACTICA_PRIN] p on "
                                                "p.prac_pra = l.prac_esp where l.estu_rgt = %1 order by l.secu_esp")
                                     .arg(request));
         rs.isOpen() && !rs.eof(); rs.moveNext())
        out << StudyPractice{rs.field(0).toInt(), rs.text(1).trimmed(), rs.text(2), rs.text(3).trimmed()};
    return out;
}

QList<StudyPractice> Prac_cmp(const QString& practice, int start)
{
    QList<StudyPractice> out;
    for (Recordset rs = Abre_rst(QStringLiteral("select s.secu_prx, p.prac_pra, p.nomb_pra from [PRACTICA_ESTR] s "
                                                "inner join [PRACTICA_PRIN] p on p.prac_pra = s.prac_prx_rela "
                                                "where s.prac_prx = %1 order by s.secu_prx")
                                     .arg(Lite_txt(practice)));
         rs.isOpen() && !rs.eof(); rs.moveNext()) {
        // Positions count from 1, so the first component lands on the starting row itself: with
        // start 4, positions 1 and 3 go to rows 4 and 6. Gaps between positions are kept as gaps
        // between rows.
        const int row = start + rs.field(0).toInt() - 1;
        // Grid rows begin at 1; a position of 0 expanded from row 1 would give row 0 and is left
        // out.
        if (row >= 1)
            out << StudyPractice{row, rs.text(1).trimmed(), QString(), rs.text(2).trimmed()};
    }
    return out;
}

QList<StudyAnswer> Estu_req(int request)
{
    QList<StudyAnswer> out;
    // The requirement is matched by number and by the service now on the request. Once the service
    // changes, an answer whose number the new service does not have is no longer returned,
    // although its row stays until the next save.
    for (Recordset rs = Abre_rst(QStringLiteral("select r.requ_srq, r.nomb_srq, a.text_esq from [ESTUDIOS_REQU] a "
                                                "inner join [ESTUDIOS_PRIN] e on e.estu_rgt = a.estu_rgt "
                                                "inner join [SERVICIO_REQU] r on r.serv_rgt = e.serv_rgt "
                                                "and r.requ_srq = a.requ_esq where a.estu_rgt = %1 "
                                                "order by r.orde_srq, r.requ_srq")
                                     .arg(request));
         rs.isOpen() && !rs.eof(); rs.moveNext())
        out << StudyAnswer{rs.field(0).toInt(), rs.text(1).trimmed(), rs.text(2)};
    return out;
}

QList<StudyAnswer> Serv_req(int service)
{
    QList<StudyAnswer> out;
    if (!service)
        return out;
    for (Recordset rs = Abre_rst(QStringLiteral("select requ_srq, nomb_srq from [SERVICIO_REQU] where serv_rgt = %1 "
                                                "order by orde_srq, requ_srq")
                                     .arg(service));
         rs.isOpen() && !rs.eof(); rs.moveNext())
        out << StudyAnswer{rs.field(0).toInt(), rs.text(1).trimmed(), QString()};
    return out;
}

QList<EarlierPractice> Prac_his(int patient)
{
    QList<EarlierPractice> out;
    // The detail joins the practice's name and the free text with nothing between them. The outer
    // join on the practice keeps free-text lines, which then show their text alone.
    for (Recordset rs =
             Abre_rst(QStringLiteral("select e.estu_est, l.secu_esp, e.fech_est, p.prac_pra, p.nomb_pra, l.deta_esp, "
                                     "l.resu_esp, f.nomb_prf from [ESTUDIOS_PRIN] e inner join [ESTUDIOS_PRAC] l on "
                                     "l.estu_rgt = e.estu_rgt left join [PRACTICA_PRIN] p on p.prac_pra = l.prac_esp "
                                     "inner join [PROFESIO_PRIN] f on f.prof_rgt = e.prof_rgt where e.paci_rgt = %1 "
                                     "order by e.fech_est desc, e.estu_est desc, l.secu_esp")
                          .arg(patient));
         rs.isOpen() && !rs.eof(); rs.moveNext())
        out << EarlierPractice{rs.text(0).trimmed(),
                               rs.field(1).toInt(),
                               day(rs.field(2)),
                               rs.text(3).trimmed(),
                               rs.text(4).trimmed() + rs.text(5),
                               rs.text(6),
                               rs.text(7).trimmed()};
    return out;
}

// Stops at the first statement that fails and returns false, leaving earlier statements done, so
// it relies on the surrounding save to undo them. The request row and its detail row are updated,
// not inserted, and have to be there before the call.
bool Estu_grb(const StudySave& s)
{
    const QString k = key(s.request);
    // The patient is read back from the request, so the bound columns must have been written by
    // now; s.stored holds the one it had earlier, and Inte_vou receives both.
    const int patient = Vouc_pac(QStringLiteral("EST"), s.request);
    if (!Grab_sql(QStringLiteral("update [ESTUDIOS_PRIN] set usua_est = %1, inte_rgt = %2 where estu_rgt = %3")
                      .arg(Lite_txt(s.user), Inte_vou(QStringLiteral("inte_rgt"), s.stored, patient), k)))
        return false;
    if (!Grab_sql(QStringLiteral("update [ESTUDIOS_DETA] set deta_esd = %1 where estu_rgt = %2")
                      .arg(Lite_txt(Norm_txt(s.detail, QStringLiteral("N"))), k)))
        return false;

    // A stored line whose row keeps its practice keeps what the result entry recorded on it; the
    // others are replaced.
    QSet<int> kept;
    {
        // Example: stored rows are 1=A, 2=B, 3=C and the grid holds 1=A, 2=D. Only row 1 is kept;
        // rows 2 and 3 are deleted, then row 1 gets its new free text and row 2 is inserted with
        // D. The deletes come first because an inserted line may reuse the row number of a deleted
        // one.
        QHash<int, QString> stored;
        for (const StudyPractice& p : Estu_pra(s.request))
            stored.insert(p.row, p.code);
        for (const StudyPractice& p : s.practices)
            if (stored.contains(p.row) && stored.value(p.row) == p.code)
                kept.insert(p.row);
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            if (!kept.contains(it.key())
                && !Elim_sql(QStringLiteral("delete from [ESTUDIOS_PRAC] where estu_rgt = %1 and secu_esp = %2")
                                 .arg(k, key(it.key()))))
                return false;
    }
    for (const StudyPractice& p : s.practices) {
        // A kept line has only its free text updated; the other columns, resu_esp among them, are
        // left untouched.
        const QString sql =
            kept.contains(p.row)
                ? QStringLiteral("update [ESTUDIOS_PRAC] set deta_esp = %3 where estu_rgt = %1 and secu_esp = %2")
                      .arg(k, key(p.row), Lite_nrm(p.detail))
                : QStringLiteral("insert into [ESTUDIOS_PRAC] (estu_rgt, secu_esp, prac_esp, deta_esp) "
                                 "values (%1, %2, %3, %4)")
                      .arg(k, key(p.row), Lite_txt(p.code), Lite_nrm(p.detail));
        if (!Grab_sql(sql))
            return false;
    }

    // Answers are removed and written again as a whole, so one cleared on screen disappears from
    // the request.
    if (!Elim_sql(QStringLiteral("delete from [ESTUDIOS_REQU] where estu_rgt = %1").arg(k)))
        return false;
    QSet<int> answered;
    for (const StudyAnswer& a : s.answers) {
        // A row without a requirement, or a requirement answered twice, has nothing to be kept by.
        if (!a.requirement || Norm_txt(a.answer).isEmpty() || answered.contains(a.requirement))
            continue;
        // Marked only after the blank check, so an empty answer does not block a later one: for
        // requirement 3 answered "" and then "No", the "No" is stored.
        answered.insert(a.requirement);
        if (!Grab_sql(QStringLiteral("insert into [ESTUDIOS_REQU] (estu_rgt, requ_esq, text_esq) values (%1, %2, %3)")
                          .arg(k, key(a.requirement), Lite_nrm(a.answer))))
            return false;
    }
    // Comes last, so a save that failed earlier never stamps an authorisation. Its failure fails
    // the save.
    return Estu_aut(s.request, s.service, s.user);
}

// Does not look for a protocol itself: Estu_ref has to be asked beforehand. Asked afterwards it
// would find nothing, because its query joins the ESTUDIOS_PRIN row deleted here first.
bool Estu_bor(int request)
{
    const QString k = key(request);
    // The names are fixed literals, which is why they can be placed in the statement directly. A
    // new table keyed by estu_rgt that belongs to a request has to be added here, or its rows are
    // left behind.
    for (const char* table :
         {"ESTUDIOS_PRIN", "ESTUDIOS_DETA", "ESTUDIOS_PRAC", "ESTUDIOS_RESU", "ESTUDIOS_IMAG", "ESTUDIOS_REQU"})
        if (!Elim_sql(QStringLiteral("delete from [%1] where estu_rgt = %2").arg(QLatin1String(table), k)))
            return false;
    return Aran_eli(QStringLiteral("EST"), request);
}

QString Estu_ref(int request)
{
    // With several protocols the one with the lowest prot_rgt is named, so the message stays the
    // same from one attempt to the next.
    const Recordset rs = Abre_rst(QStringLiteral("select e.estu_est, p.prot_prt from [PROTOCOL_PRIN] p "
                                                 "inner join [ESTUDIOS_PRIN] e on e.estu_rgt = p.estu_rgt "
                                                 "where p.estu_rgt = %1 order by p.prot_rgt limit 1")
                                      .arg(key(request)));
    if (rs.eof())
        return {};
    return QStringLiteral("La Solicitud %1 Tiene el Protocolo %2, Elimine Primero el Protocolo !!")
        .arg(rs.text(0).trimmed(), rs.text(1).trimmed());
}

// Compares with the stored text, so the number should have passed through Estu_num: "123" is not
// the same text as "00000123". An empty reply converts to 0.
int Estu_key(const QString& number)
{
    return Rspt_sql(QStringLiteral("select estu_rgt from [ESTUDIOS_PRIN] where estu_est = %1").arg(Lite_txt(number)))
        .toInt();
}

StudyPatient Paci_est(int patient)
{
    StudyPatient p;
    const Recordset rs = Abre_rst(
        QStringLiteral("select diag_rgt, obra_rgt, plan_pac from [PACIENTE_PRIN] where paci_rgt = %1").arg(patient));
    if (!rs.isOpen() || rs.eof())
        return p;
    p.found = true;
    // Null becomes "", meaning no choice, and stays distinct from a stored 0, which would come
    // through as "0".
    p.diagnosis = rs.isNull(0) ? QString() : rs.text(0);
    p.coverage = rs.isNull(1) ? QString() : rs.text(1);
    p.plan = rs.text(2).trimmed();
    return p;
}

StudyFound Estu_bus(const QString& number)
{
    StudyFound f;
    const Recordset rs = Abre_rst(
        QStringLiteral("select fech_est, anul from [ESTUDIOS_PRIN] where estu_est = %1").arg(Lite_txt(number)));
    if (!rs.isOpen() || rs.eof())
        return f;
    f.found = true;
    // The query does not filter on anul, so a cancelled request is still found and is told apart
    // from a number that does not exist.
    f.cancelled = !rs.isNull(1);
    f.date = rs.isNull(0) ? QString() : rs.field(0).toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    return f;
}

// Builds the cells as row and values, already placed for the data sheet. When the request cannot
// be read, found stays false and the cell list is empty.
StudyPrintout Estu_hoj(int request)
{
    StudyPrintout out;
    // What is not printed (the patient's detail, coverage, service, recording user) does not keep
    // the request from printing.
    const Recordset rs = Abre_rst(
        QStringLiteral("select e.estu_est, e.fech_est, f.nomb_prf, u.usua_usu, u.nomb_usu, p.paci_pac, p.nomb_pac, "
                       "s.hoja_srv from [ESTUDIOS_PRIN] e inner join [ESTUDIOS_DETA] d on d.estu_rgt = e.estu_rgt "
                       "inner join [PACIENTE_PRIN] p on p.paci_rgt = e.paci_rgt "
                       "left join [PROFESIO_PRIN] f on f.prof_rgt = e.prof_rgt "
                       "left join [SERVICIO_PRIN] s on s.serv_rgt = e.serv_rgt "
                       "left join [USUARIOS_PRIN] u on u.usua_usu = e.usua_est where e.estu_rgt = %1")
            .arg(request));
    if (!rs.isOpen() || rs.eof())
        return out;
    out.found = true;
    // A service without a print sheet prints on the first, as a new service does.
    out.sheet = rs.isNull(7) || rs.field(7).toInt() < 1 ? 1 : rs.field(7).toInt();
    out.cells << StudyCells{
        2, {rs.text(0).trimmed(), day(rs.field(1)), rs.text(2).trimmed(), rs.text(3).trimmed(), rs.text(4).trimmed()}};
    out.cells << StudyCells{4, {rs.text(5).trimmed(), rs.text(6).trimmed()}};
    // After the loop this is the first free row. Three practices leave it at 13, and the answers
    // start at 20; ten leave it at exactly 20; twelve fill rows 10 to 21, and the answers start at
    // 22.
    int row = PracticeRow;
    for (Recordset l = Abre_rst(QStringLiteral("select p.prac_pra, p.nomb_pra, l.deta_esp from [ESTUDIOS_PRAC] l "
                                               "left join [PRACTICA_PRIN] p on p.prac_pra = l.prac_esp "
                                               "where l.estu_rgt = %1 order by l.secu_esp")
                                    .arg(request));
         l.isOpen() && !l.eof(); l.moveNext())
        out.cells << StudyCells{row++, {l.text(0).trimmed(), l.text(1).trimmed(), l.text(2)}};
    // The answers never overwrite a practice: past ten practices they follow the last one.
    row = std::max(row, AnswerRow);
    for (const StudyAnswer& a : Estu_req(request))
        out.cells << StudyCells{row++, {key(a.requirement), a.name, a.answer}};
    return out;
}

} // namespace velmor
