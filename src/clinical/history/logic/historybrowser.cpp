/*
 * Reads one patient's record from the database in pieces: a function builds one SQL statement,
 * runs it and copies the rows into plain structs. Lists come first and details after: the key or
 * number of a list row (attention, request, prescription, image) goes back into a second function
 * that reads that one record. Diag_sql and Epis_sql stop short of the database and return only the
 * statement's text. No state is kept between calls. Fields are mostly read by position and the
 * structs filled in member order, so a column added to or moved in a select must be matched in the
 * append below it.
 */
#include "clinical/history/logic/historybrowser.h"

#include "clinical/attentions/logic/attentionsections.h"
#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"

namespace velmor {

namespace {

// Gives the number as text because the several-argument form of QString::arg takes only strings.
// The statements below need that form wherever a ready-made condition is inserted beside a number.
QString key(int k) { return QString::number(k); }

// The attention's conditions of the filters, each followed by " and ".
QString filterConditions(const HistoryFilters& f)
{
    // The conditions use the alias a, so the calling statement must name ATENCION_PRIN that way
    // and place this text directly before another condition. Diagnosis 7 with episode 0 gives
    // "a.diag_rgt = 7 and "; two zeros give an empty text, and the caller's where clause still
    // reads correctly.
    QString where;
    if (f.diagnosis)
        where += QStringLiteral("a.diag_rgt = %1 and ").arg(f.diagnosis);
    if (f.episode)
        where += QStringLiteral("a.epis_rgt = %1 and ").arg(f.episode);
    return where;
}

// Reads by column name, so it does not depend on the column's position but does depend on the name
// or alias in the select. A value that does not convert gives an invalid QDateTime.
QDateTime when(const Recordset& rs, const char* column) { return rs.field(QLatin1String(column)).toDateTime(); }

} // namespace

UserProfessional Chis_prf(int user)
{
    // The inner join leaves no row for a user without a professional, which is the empty result
    // below. Only the first row is read.
    const Recordset rs = Abre_rst(QStringLiteral("select p.prof_prf, p.nomb_prf from [PROFESIO_PRIN] p "
                                                 "inner join [USUARIOS_PRIN] u on u.prof_rgt = p.prof_rgt "
                                                 "where u.usua_rgt = %1")
                                      .arg(user));
    if (rs.eof())
        return {};
    return {rs.text(0).trimmed(), rs.text(1).trimmed()};
}

QString Diag_sql(int patient)
{
    // Several attentions can carry the same diagnosis, so without distinct the join would repeat
    // it once for each of them.
    return QStringLiteral("select distinct d.diag_rgt, d.nomb_dia from [DIAGNOST_PRIN] d "
                          "inner join [ATENCION_PRIN] a on a.diag_rgt = d.diag_rgt "
                          "where a.paci_rgt = %1 and d.anul is Null order by d.nomb_dia")
        .arg(patient);
}

QString Epis_sql(int patient)
{
    // Episodes are read without going through the attentions, so one that no attention carries is
    // offered as well; choosing it as a filter leaves the attention list empty.
    return QStringLiteral("select epis_rgt, nomb_pap from [PACIENTE_EPIS] where paci_rgt = %1 and anul is Null "
                          "order by nomb_pap")
        .arg(patient);
}

// The phrase is searched in the plain text column, not in the rich one, so formatting codes do not
// produce matches. The attention needs its ATENCION_DETA row to appear, while the professional is
// optional through the outer join.
QList<FreeAttention> Aten_lst(int patient, const HistoryFilters& filters, const QString& phrase)
{
    QString where = filterConditions(filters);
    // A phrase that normalizes to nothing adds no condition, so the whole list comes back rather
    // than a search for blanks.
    if (!Norm_txt(phrase).isEmpty())
        where += QStringLiteral("upper(d.deta_atd) like %1 and ").arg(Lite_lik(phrase));
    QList<FreeAttention> list;
    // Both values go into one arg call, which replaces the markers in a single pass. With chained
    // calls, a phrase that left "%2" inside the condition would have that part replaced by the
    // patient's key.
    for (Recordset rs = Abre_rst(QStringLiteral("select a.aten_rgt, a.fech_ate, d.deta_atd, d.deta_atd_rtfs, "
                                                "p.nomb_prf from [ATENCION_PRIN] a "
                                                "inner join [ATENCION_DETA] d on d.aten_rgt = a.aten_rgt "
                                                "left outer join [PROFESIO_PRIN] p on p.prof_rgt = a.prof_rgt "
                                                "where %1a.paci_rgt = %2 and a.anul is Null "
                                                "order by a.fech_ate desc, a.aten_ate desc")
                                     .arg(where, key(patient)));
         !rs.eof(); rs.moveNext())
        list.append({rs.field(0).toInt(), rs.text(2), rs.text(3), when(rs, "fech_ate"), rs.text(4).trimmed()});
    return list;
}

QString Aten_nro(int attention)
{
    // Takes the internal key, as Aten_lst returns it, and gives the number people see; the two are
    // different columns.
    return Rspt_sql(
        QStringLiteral("select aten_ate from [ATENCION_PRIN] where aten_rgt = %1").arg(Lite_rgt(attention)));
}

// The parameter's type decides how a value is shown. Type "O" holds a set of option codes, which
// are turned into names; for other types the value columns are joined as they are.
QList<EvolutionValue> Evol_lst(int patient, const QString& parameter, const HistoryFilters& filters)
{
    QList<EvolutionValue> list;
    for (Recordset rs = Abre_rst(QStringLiteral("select a.aten_rgt, a.fech_ate, s.text_ats, s.nume_ats, s.fech_ats, "
                                                "s.opci_ats, o.nomb_eho, p.nomb_prf, e.tipo_ehc "
                                                "from [ATENCION_PRIN] a "
                                                "inner join [ATENCION_ESTA] s on s.aten_rgt = a.aten_rgt "
                                                "inner join [ESTADIST_PRIN] e on e.esta_ehc = s.esta_ats "
                                                "left outer join [ESTADIST_OPCI] o on o.esta_eho = s.esta_ats "
                                                "and o.opci_eho = s.tabl_ats "
                                                "inner join [PROFESIO_PRIN] p on p.prof_rgt = a.prof_rgt "
                                                "where %1s.esta_ats = %2 and a.paci_rgt = %3 and a.anul is Null "
                                                "order by a.fech_ate desc, a.aten_ate")
                                     .arg(filterConditions(filters), Lite_txt(parameter), key(patient)));
         !rs.eof(); rs.moveNext()) {
        QString detail;
        // Column 8 is tipo_ehc and column 5 the stored codes. Opci_nom runs once for each such
        // row, and every name is followed by a comma and a blank: options A and B give "A, B, ".
        if (rs.text(8).trimmed() == QLatin1String("O")) {
            // The stored codes are looked up as values, never pasted into the statement.
            for (const QString& name : Opci_nom(parameter, quotedCodes(rs.text(5))))
                detail += name + QStringLiteral(", ");
        } else {
            // Columns 2 to 6 are the text, the number, the date, the option codes and the name of
            // the single option joined through tabl_ats. They are run together without separators,
            // so inserting a column among them changes the shown value.
            for (int c = 2; c <= 6; ++c)
                detail += rs.text(c);
        }
        list.append({rs.field(0).toInt(), when(rs, "fech_ate"), detail, rs.text(7).trimmed()});
    }
    return list;
}

QList<StoredImage> Imgs_lst(int patient, int limit)
{
    QList<StoredImage> list;
    // In the union the first select names the columns, so "fecha" and "regi" cover both halves.
    // The order and the limit apply to the combined rows: with a limit of 10, the ten newest may
    // all be study images. The letter in the first column tells Imgs_byt which table to read,
    // since the same key can exist in both.
    for (Recordset rs = Abre_rst(QStringLiteral("select 'A' as origen, a.fech_ate as fecha, a.aten_rgt as regi, "
                                                "i.secu_ati as secu from [ATENCION_PRIN] a "
                                                "inner join [ATENCION_IMAG] i on i.aten_rgt = a.aten_rgt "
                                                "where a.paci_rgt = %1 and a.anul is Null "
                                                "union all "
                                                "select 'E', e.fech_est, e.estu_rgt, i.secu_esi from [ESTUDIOS_PRIN] e "
                                                "inner join [ESTUDIOS_IMAG] i on i.estu_rgt = e.estu_rgt "
                                                "where e.paci_rgt = %1 and e.anul is Null "
                                                "order by fecha desc, regi desc limit %2")
                                     .arg(key(patient), key(limit)));
         !rs.eof(); rs.moveNext())
        list.append({rs.text(0), when(rs, "fecha"), rs.field(2).toInt(), rs.field(3).toInt()});
    return list;
}

QByteArray Imgs_byt(const StoredImage& image)
{
    // Any origin other than "E" is read as an attention's image. Record and sequence together
    // identify the picture; a missing row gives an empty array.
    const QString sql =
        image.origin == QLatin1String("E")
            ? QStringLiteral("select imag_esi from [ESTUDIOS_IMAG] where estu_rgt = %1 and secu_esi = %2")
            : QStringLiteral("select imag_ati from [ATENCION_IMAG] where aten_rgt = %1 and secu_ati = %2");
    const Recordset rs = Abre_rst(sql.arg(key(image.record), key(image.sequence)));
    return rs.eof() ? QByteArray() : rs.field(0).toByteArray();
}

QList<HistoryStudy> Estu_lst(int patient)
{
    QList<HistoryStudy> list;
    for (Recordset rs = Abre_rst(QStringLiteral("select e.estu_rgt, e.fech_est, s.nomb_srv from [ESTUDIOS_PRIN] e "
                                                "inner join [ESTUDIOS_DETA] d on d.estu_rgt = e.estu_rgt "
                                                "left outer join [SERVICIO_PRIN] s on s.serv_rgt = e.serv_rgt "
                                                "where e.paci_rgt = %1 and e.anul is Null "
                                                "order by e.fech_est desc, e.estu_rgt desc")
                                     .arg(patient));
         !rs.eof(); rs.moveNext())
        list.append({rs.field(0).toInt(), when(rs, "fech_est"), rs.text(2).trimmed()});
    return list;
}

QString Estu_nro(int request)
{
    return Rspt_sql(QStringLiteral("select estu_est from [ESTUDIOS_PRIN] where estu_rgt = %1").arg(Lite_rgt(request)));
}

QList<StudyLine> Estu_prc(int request)
{
    QList<StudyLine> list;
    // The practice is outer joined, so a line whose code is not in PRACTICA_PRIN is still listed.
    for (Recordset rs = Abre_rst(QStringLiteral("select e.estu_rgt, l.secu_esp, l.prac_esp, l.deta_esp, l.resu_esp, "
                                                "p.nomb_pra from [ESTUDIOS_PRIN] e "
                                                "inner join [ESTUDIOS_PRAC] l on l.estu_rgt = e.estu_rgt "
                                                "left outer join [PRACTICA_PRIN] p on p.prac_pra = l.prac_esp "
                                                "where e.estu_rgt = %1 order by l.secu_esp")
                                     .arg(Lite_rgt(request)));
         !rs.eof(); rs.moveNext()) {
        QString result = rs.text(4);
        // Carriage returns go first so that a Windows line end gives one blank: "a\r\nb" becomes
        // "a b".
        result.remove(QLatin1Char('\r'));
        result.replace(QLatin1Char('\n'), QLatin1Char(' '));
        list.append({rs.field(0).toInt(), rs.field(1).toInt(), rs.text(2).trimmed(), rs.text(5) + rs.text(3), result});
    }
    return list;
}

namespace {

// The patient's protocol results with their practice and parameter.
const QString ResultJoins =
    QStringLiteral("from [PROTOCOL_PRIN] t "
                   "inner join [PROTOCOL_PRAC] c on c.prot_rgt = t.prot_rgt "
                   "inner join [PROTOCOL_PARA] r on r.prot_rgt = t.prot_rgt and r.secu_ptc = c.secu_ptp "
                   "inner join [PRACTICA_PRIN] p on p.prac_pra = r.prac_ptc "
                   "inner join [PRACTICA_PARA] m on m.prac_prc = r.prac_ptc and m.ppra_prc = r.ppra_ptc "
                   "where t.paci_rgt = %1 and t.anul is Null and r.resu_ptc is not Null ");

} // namespace

// Rows and cells come from the same joins and conditions, so a cell of Resu_cel finds its row here
// by practice code and parameter. Both functions trim the code; trimming it in only one would
// break that match.
QList<ResultRow> Resu_fil(int patient)
{
    QList<ResultRow> list;
    // Grouping folds repeated results: a parameter measured in three protocols gives one row here
    // and three cells in Resu_cel. The display order oexh_prc is grouped too because the sort uses
    // it.
    for (Recordset rs = Abre_rst(QStringLiteral("select p.prac_pra, p.nomb_pra, m.ppra_prc, m.nomb_prc ")
                                 + ResultJoins.arg(patient)
                                 + QStringLiteral("group by p.nomb_pra, p.prac_pra, m.ppra_prc, m.nomb_prc, m.oexh_prc "
                                                  "order by p.prac_pra, m.oexh_prc"));
         !rs.eof(); rs.moveNext())
        list.append({rs.text(0).trimmed(), rs.text(1).trimmed(), rs.field(2).toInt(), rs.text(3).trimmed()});
    return list;
}

QList<ResultCell> Resu_cel(int patient)
{
    QList<ResultCell> list;
    // Ascending dates let a caller build the protocol columns from left to right; the protocol key
    // keeps the cells of one protocol together when two share a date.
    for (Recordset rs = Abre_rst(QStringLiteral("select t.prot_rgt, t.fech_prt, p.prac_pra, m.ppra_prc, r.resu_ptc ")
                                 + ResultJoins.arg(patient) + QStringLiteral("order by t.fech_prt, t.prot_rgt"));
         !rs.eof(); rs.moveNext())
        list.append({rs.field(0).toInt(), when(rs, "fech_prt"), rs.text(2).trimmed(), rs.field(3).toInt(), rs.text(4)});
    return list;
}

QList<HistoryPrescription> Rece_lst(int patient, const QString& medicine)
{
    QString where;
    // An exists test, not a join, keeps a prescription with two matching lines from appearing
    // twice. The medicine is outer joined so that a line can match by its detail alone. One arg
    // call fills both %1 markers, and the closing blank separates the condition from "order by".
    if (!Norm_txt(medicine).isEmpty())
        where = QStringLiteral("and exists (select 1 from [RECETAS_MEDI] l "
                               "left outer join [MEDICAME_PRIN] m on m.medi_med = l.medi_rem "
                               "where l.rece_rgt = r.rece_rgt and (upper(m.nomb_med) like %1 "
                               "or upper(l.deta_rem) like %1)) ")
                    .arg(Lite_lik(medicine));
    QList<HistoryPrescription> list;
    for (Recordset rs = Abre_rst(QStringLiteral("select r.rece_rec, r.fech_rec, p.nomb_prf from [RECETAS_PRIN] r "
                                                "inner join [RECETAS_DETA] d on d.rece_rgt = r.rece_rgt "
                                                "left outer join [PROFESIO_PRIN] p on p.prof_rgt = r.prof_rgt "
                                                "where r.paci_rgt = %1 and r.anul is Null %2"
                                                "order by r.fech_rec desc, r.rece_rec desc")
                                     .arg(key(patient), where));
         !rs.eof(); rs.moveNext())
        list.append({rs.text(0).trimmed(), when(rs, "fech_rec"), rs.text(2).trimmed()});
    return list;
}

QList<HistoryPrescriptionLine> Rece_med(const QString& number)
{
    QList<HistoryPrescriptionLine> list;
    // Looks the prescription up by its visible number, as Rece_lst returns it, not by the internal
    // key. A presentation is matched on medicine and presentation code together, and the outer
    // joins keep a line that lacks either.
    for (Recordset rs = Abre_rst(QStringLiteral("select r.rece_rec, l.secu_rem, m.nomb_med, s.nomb_mes, l.deta_rem, "
                                                "l.dosi_rem from [RECETAS_PRIN] r "
                                                "inner join [RECETAS_MEDI] l on l.rece_rgt = r.rece_rgt "
                                                "left outer join [MEDICAME_PRIN] m on m.medi_med = l.medi_rem "
                                                "left outer join [MEDICAME_PRES] s on s.medi_mes = l.medi_rem "
                                                "and s.prsn_mes = l.prsn_rem "
                                                "where r.rece_rec = %1 order by l.secu_rem")
                                     .arg(Lite_txt(number)));
         !rs.eof(); rs.moveNext())
        list.append({rs.text(0).trimmed(), rs.field(1).toInt(), rs.text(2) + rs.text(4), rs.text(3).trimmed(),
                     rs.text(5).trimmed()});
    return list;
}

} // namespace velmor
