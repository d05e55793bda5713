/*
 * Stores, reads and deletes medicine orders, and keeps the list of medicines authorised for each
 * coverage. A new order is made in two steps: Rece_nue inserts bare rows under the next number,
 * and Rece_grb fills them just as it does for an existing order, so both go through the same
 * updates. The writing functions stop at the first statement that fails and do not undo the
 * earlier ones; that is left to the caller. The authorised lists travel as AuthorisedMedicine
 * values between the tables and a fixed-width text file, with Obme_lin and Obme_par as the two
 * halves of that format.
 */
#include "clinical/prescriptions/logic/prescriptions.h"

#include "clinical/patients/logic/patients.h"
#include "clinical/vademecum/logic/vademecum.h"
#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "lookups/logic/codes.h"
#include "lookups/logic/patientkey.h"
#include "masters/logic/vouchercharges.h"

#include <QFile>
#include <QMap>
#include <QSaveFile>
#include <QSet>

namespace velmor {

namespace {

// The largest number that fits in the eight digits of an order number.
constexpr long long HighestNumber = 99999999;

// Pads with zeros: 123 gives "00000123". With equal lengths, the numbers sort as text in numeric
// order.
QString eight(long long n) { return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')); }
// The result goes into the SQL without quotes, so key 0, meaning nothing chosen, becomes the word
// Null and not a reference to a row 0.
QString keyOf(int key) { return key ? QString::number(key) : QStringLiteral("Null"); }

// The bar keeps the two parts apart: code "AB" with presentation "1" gives "AB|1", while "A" with
// "B1" gives "A|B1".
QString lineIdentity(const QString& code, const QString& presentation)
{
    return code.trimmed() + QLatin1Char('|') + presentation.trimmed();
}

} // namespace

// Brings typed text to the stored form. " 123 " gives "00000123"; letters, zero, negative numbers
// and anything above 99999999 give "00000000".
QString Rece_och(const QString& typed)
{
    bool ok = false;
    const long long n = typed.trimmed().toLongLong(&ok);
    return eight(ok && n > 0 && n <= HighestNumber ? n : 0);
}

// The callers take an empty result to mean that the numbers have run out.
QString Rece_ult(int step) { return Nume_max(QStringLiteral("RECETAS_PRIN"), QStringLiteral("rece_rec"), step); }

// Gives 0 when no order has that number. The text is compared as it stands, so it must already
// have its eight digits.
int Rece_key(const QString& number)
{
    return Rspt_sql(QStringLiteral("select rece_rgt from [RECETAS_PRIN] where rece_rec = %1").arg(Lite_txt(number)))
        .toInt();
}

// Reserves the next number by inserting the order's rows and returns the new key, or 0 on failure.
// Reading the highest number and inserting the next are separate statements, so the caller must
// hold a lock that keeps two workstations from running them at once.
int Rece_nue(QString* number)
{
    const QString next = Rece_ult(1);
    if (next.isEmpty())
        return 0;
    const int key =
        Rspt_sql(
            QStringLiteral("insert into [RECETAS_PRIN] (rece_rec) values (%1) returning rece_rgt").arg(Lite_txt(next)))
            .toInt();
    // The detail row is created here because Rece_grb only updates it; without it the free text
    // would have no row to go to and Rece_imp, which joins it, would find no order.
    if (!key || !Grab_sql(QStringLiteral("insert into [RECETAS_DETA] (rece_rgt) values (%1)").arg(key)))
        return 0;
    // The caller may pass null when the number is of no interest.
    if (number)
        *number = next;
    return key;
}

// Writes the order over the rows that Rece_nue made or that already existed: header, free text,
// medicine lines, charges, and last the patient's diagnosis. The key must be that of an existing
// order.
bool Rece_grb(int key, const Prescription& p, const QString& user)
{
    const int patient = Paci_key(p.patient);
    const QString k = QString::number(key);
    // Read before the update below, which replaces the order's patient; Inte_vou needs both the
    // earlier patient and the new one.
    const int before = Vouc_pac(QStringLiteral("REC"), key);
    // The values are passed in a single arg call, which fills the places in one pass. A "%2" typed
    // by the user in the presumptive diagnosis therefore stays as text; chained calls would
    // replace it.
    if (!Grab_sql(QStringLiteral("update [RECETAS_PRIN] set fech_rec = now(), paci_rgt = %1, inte_rgt = %10, "
                                 "inst_rgt = %2, prof_rgt = (select prof_rgt from [PROFESIO_PRIN] "
                                 "where prof_prf = %3 limit 1), diag_rec_pres = %4, diag_rgt = %5, epis_rgt = %6, "
                                 "usua_rec = %7, farm_rec = %8, alta = now(), altabaja = %7 where rece_rgt = %9")
                      .arg(keyOf(patient), keyOf(p.institution), Lite_txt(p.professional), Lite_nrm(p.presumptive),
                           keyOf(p.diagnosis), keyOf(p.episode), Lite_txt(user), Lite_txt(p.pharmacy), k,
                           Inte_vou(QStringLiteral("inte_rgt"), before, patient))))
        return false;
    // The plain text is normalised, while the rich text is stored exactly as the editor gave it.
    if (!Grab_sql(QStringLiteral("update [RECETAS_DETA] set deta_red = %1, deta_red_rtfs = %2 where rece_rgt = %3")
                      .arg(Lite_txt(Norm_txt(p.detail, QStringLiteral("N"))), Lite_txt(p.detailRich), k)))
        return false;

    // A line that keeps its row, medicine and presentation keeps what the pharmacy recorded on it.
    QMap<int, QString> stored;
    // Maps each stored row number to its medicine and presentation, for comparison with the
    // incoming lines.
    for (Recordset rs = Abre_rst(
             QStringLiteral("select secu_rem, medi_rem, prsn_rem from [RECETAS_MEDI] where rece_rgt = %1").arg(k));
         !rs.eof(); rs.moveNext())
        stored.insert(rs.field(0).toInt(), lineIdentity(rs.text(1), rs.text(2)));
    QSet<int> kept;
    // Say rows 1 "ABC|10" and 2 "XYZ|05" are stored, and the form sends 1 "ABC|10" and 2 "XYZ|10".
    // Row 1 is kept and updated; row 2 is deleted and inserted again. A row number that is not
    // stored compares as "-", which can never match because an identity always contains a bar.
    for (const PrescriptionLine& l : p.lines)
        if (stored.value(l.row, QStringLiteral("-")) == lineIdentity(l.code, l.presentation))
            kept.insert(l.row);
    // The deletions come before the insertions so that a row number whose medicine changed is free
    // again.
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        if (!kept.contains(it.key())
            && !Elim_sql(QStringLiteral("delete from [RECETAS_MEDI] where rece_rgt = %1 and secu_rem = %2")
                             .arg(k)
                             .arg(it.key())))
            return false;
    // A kept line has only its detail and dose updated, which leaves its other columns untouched;
    // a new or changed line is inserted with just the columns named here.
    for (const PrescriptionLine& l : p.lines) {
        const QString sql =
            kept.contains(l.row)
                ? QStringLiteral("update [RECETAS_MEDI] set deta_rem = %3, dosi_rem = %4 where rece_rgt = %1 "
                                 "and secu_rem = %2")
                      .arg(k, QString::number(l.row), Lite_nrm(l.detail), Lite_nrm(l.dose))
                : QStringLiteral("insert into [RECETAS_MEDI] (rece_rgt, secu_rem, medi_rem, prsn_rem, deta_rem, "
                                 "dosi_rem) values (%1, %2, %3, %4, %5, %6)")
                      .arg(k, QString::number(l.row), Lite_txt(l.code.trimmed()), Lite_txt(l.presentation.trimmed()),
                           Lite_nrm(l.detail), Lite_nrm(l.dose));
        if (!Grab_sql(sql))
            return false;
    }

    // Without this flag the stored charges are not touched. With it, even an empty list is passed
    // on.
    if (p.charges) {
        const VoucherCharges v{.origin = PrescriptionOrigin,
                               .voucher = key,
                               .patient = patient,
                               .date = Lite_fhr(p.date.isValid() ? QVariant(p.date.startOfDay()) : QVariant()),
                               .user = user,
                               .authorisedBy = {},
                               .authorisedAt = {}};
        if (!Aran_grb(v, p.chargeLines, true))
            return false;
    }
    // The order's diagnosis also becomes the patient's current one. An order with neither a
    // diagnosis nor a presumptive text leaves his as it was; one with just the text sets diag_rgt
    // to Null.
    if (p.diagnosis || !p.presumptive.trimmed().isEmpty())
        return Grab_sql(
            QStringLiteral("update [PACIENTE_PRIN] set diag_rgt = %1, diag_pac_pres = %2 where paci_rgt = %3")
                .arg(keyOf(p.diagnosis), Lite_txt(p.presumptive), keyOf(patient)));
    return true;
}

// Works as a switch: the first call stamps the cancellation time, and a second finds it set and,
// as the case has no else, puts Null back. The charges are handled only if the order itself was
// updated.
bool Rece_anu(int key)
{
    const QString k = QString::number(key);
    return Grab_sql(QStringLiteral("update [RECETAS_PRIN] set anul = case when anul is Null then now() end "
                                   "where rece_rgt = %1")
                        .arg(k))
           && Aran_anu(PrescriptionOrigin, key);
}

// Removes the order from its three tables and then its charges, stopping at the first failure.
bool Rece_bor(int key)
{
    const QString k = QString::number(key);
    for (const char* t : {"RECETAS_PRIN", "RECETAS_DETA", "RECETAS_MEDI"})
        if (!Elim_sql(QStringLiteral("delete from [%1] where rece_rgt = %2").arg(QLatin1String(t), k)))
            return false;
    return Aran_eli(PrescriptionOrigin, key);
}

// Gives the medicine lines of an order by row number. The left joins keep a line whose medicine or
// presentation is not in the master tables: its code and names are then missing, but its detail
// and dose still appear.
QList<PrescriptionRow> Rece_lin(int key)
{
    QList<PrescriptionRow> rows;
    for (Recordset rs = Abre_rst(
             QStringLiteral("select l.secu_rem, m.medi_med, p.prsn_mes, m.nomb_med, p.nomb_mes, l.deta_rem, "
                            "l.dosi_rem from [RECETAS_MEDI] l left join [MEDICAME_PRIN] m on m.medi_med = l.medi_rem "
                            "left join [MEDICAME_PRES] p on p.medi_mes = l.medi_rem and p.prsn_mes = l.prsn_rem "
                            "where l.rece_rgt = %1 order by l.secu_rem")
                 .arg(key));
         !rs.eof(); rs.moveNext())
        rows << PrescriptionRow{rs.field(0).toInt(),   rs.text(1).trimmed(), rs.text(2).trimmed(),
                                rs.text(3).trimmed(),  rs.text(4).trimmed(), rs.field(5).toString(),
                                rs.field(6).toString()};
    return rows;
}

// Gives the patient's prescribed medicines, newest order first and by line within an order. The
// inner joins leave out orders without medicine lines or without a professional.
QList<MedicineHistory> Rece_hme(int patient)
{
    QList<MedicineHistory> lines;
    for (Recordset rs = Abre_rst(
             QStringLiteral("select r.rece_rec, l.secu_rem, r.fech_rec, concat_ws(' ', m.nomb_med, l.deta_rem), "
                            "p.nomb_mes, l.dosi_rem, f.nomb_prf from [RECETAS_PRIN] r "
                            "inner join [RECETAS_MEDI] l on l.rece_rgt = r.rece_rgt "
                            "inner join [PROFESIO_PRIN] f on f.prof_rgt = r.prof_rgt "
                            "left join [MEDICAME_PRIN] m on m.medi_med = l.medi_rem "
                            "left join [MEDICAME_PRES] p on p.medi_mes = l.medi_rem and p.prsn_mes = l.prsn_rem "
                            "where r.paci_rgt = %1 order by r.fech_rec desc, r.rece_rec desc, l.secu_rem")
                 .arg(patient));
         !rs.eof(); rs.moveNext())
        lines << MedicineHistory{
            rs.text(0).trimmed(), rs.field(1).toInt(),    rs.field(2).toDateTime(), rs.field(3).toString().trimmed(),
            rs.text(4).trimmed(), rs.field(5).toString(), rs.text(6).trimmed()};
    return lines;
}

// Collects what the voucher prints as plain lists read by position. The order of the columns in
// the select is therefore part of the result: 0 to 10 make the head and 11 to 34 the patient.
PrescriptionPrint Rece_imp(const QString& number)
{
    PrescriptionPrint out;
    const Recordset rs = Abre_rst(
        QStringLiteral(
            "select r.rece_rec, r.fech_rec, f.prof_prf, f.nomb_prf, u.usua_usu, u.nomb_usu, g.diag_dia, g.nomb_dia, "
            "r.diag_rec_pres, d.deta_red, d.deta_red_rtfs, p.paci_pac, p.nomb_pac, e.fech_pad_cons, e.dire_pad, "
            "e.cpos_pad, e.loca_pad, e.pcia_pad, e.mail_pad, e.tele_pad, e.cont_pad, o.obra_obr, o.nomb_obr, "
            "l.plan_obp, l.nomb_obp, p.afil_pac, t.tdoc_tdc, t.nomb_tdc, p.ndoc_pac, e.fech_pad_naci, e.sexo_pad, "
            "c.esta_civ, c.nomb_civ, e.ocup_pad, e.obse_pad from [RECETAS_PRIN] r "
            "inner join [RECETAS_DETA] d on d.rece_rgt = r.rece_rgt "
            "inner join [PACIENTE_PRIN] p on p.paci_rgt = r.paci_rgt "
            "inner join [PACIENTE_DETA] e on e.paci_rgt = p.paci_rgt "
            "left join [OBRASOCI_PRIN] o on o.obra_rgt = p.obra_rgt "
            "left join [OBRASOCI_PLAN] l on l.obra_rgt = p.obra_rgt and l.plan_obp = p.plan_pac "
            "left join [TIPODOCU_PRIN] t on t.tdoc_tdc = p.tdoc_pac "
            "left join [ESTCIVIL_PRIN] c on c.esta_civ = e.esta_pad "
            "left join [DIAGNOST_PRIN] g on g.diag_rgt = r.diag_rgt "
            "inner join [PROFESIO_PRIN] f on f.prof_rgt = r.prof_rgt "
            "inner join [USUARIOS_PRIN] u on u.usua_usu = r.usua_rec "
            "where r.rece_rec = %1 limit 1")
            .arg(Lite_txt(number)));
    // An unknown number gives empty lists. So does an order whose patient, professional or user
    // row is missing, since those are inner joins; coverage, plan, diagnosis and similar data may
    // be absent.
    if (rs.eof())
        return out;
    auto text = [&rs](int i) { return rs.isNull(i) ? QString() : rs.text(i); };
    for (int i = 0; i <= 10; ++i)
        out.head << text(i);
    for (int i = 11; i <= 29; ++i)
        out.patient << text(i);
    // The age follows the birth date, column 29, so it lands at position 19 of the patient list
    // and columns 30 to 34 move to positions 20 to 24. It is the age on the day of printing, or 0
    // without a birth date.
    const QVariant birth = rs.field(29);
    out.patient << (birth.isNull()
                        ? 0
                        : Edad_fnc(birth.toDate().toString(QStringLiteral("dd/MM/yyyy")), clockNow().date()));
    for (int i = 30; i <= 34; ++i)
        out.patient << text(i);
    // The medicines are read separately, as one order has many. Each becomes six cells in the
    // order of this select, with Null turned into an empty text.
    for (Recordset l = Abre_rst(
             QStringLiteral("select m.medi_med, p.prsn_mes, m.nomb_med, p.nomb_mes, l.deta_rem, l.dosi_rem "
                            "from [RECETAS_PRIN] r inner join [RECETAS_MEDI] l on l.rece_rgt = r.rece_rgt "
                            "left join [MEDICAME_PRIN] m on m.medi_med = l.medi_rem "
                            "left join [MEDICAME_PRES] p on p.medi_mes = l.medi_rem and p.prsn_mes = l.prsn_rem "
                            "where r.rece_rec = %1 order by l.secu_rem")
                 .arg(Lite_txt(number)));
         !l.eof(); l.moveNext()) {
        QStringList cells;
        for (int i = 0; i < 6; ++i)
            cells << (l.isNull(i) ? QString() : l.field(i).toString().trimmed());
        out.lines << cells;
    }
    return out;
}

// ---- medicines authorised per coverage ----

namespace {

// Expects a query with four columns: medicine code, name, presentation code, presentation name.
// The selects of Obme_lee and Obme_ran keep to that order.
QList<AuthorisedMedicine> listOf(const QString& sql)
{
    QList<AuthorisedMedicine> lines;
    for (Recordset rs = Abre_rst(sql); !rs.eof(); rs.moveNext())
        lines << AuthorisedMedicine{rs.text(0).trimmed(), rs.text(1).trimmed(), rs.text(2).trimmed(),
                                    rs.text(3).trimmed()};
    return lines;
}

// Cuts or pads to an exact width: "ABC" in 6 gives "ABC" and three spaces, and "ABCDEFG" gives
// "ABCDEF". The file has no separators, so one wrong width would shift the rest of the line.
QString field(const QString& text, int width) { return text.left(width).leftJustified(width, QLatin1Char(' ')); }

} // namespace

// Lines authorised for the medicine as a whole have no presentation, and the left join keeps them
// in the list.
QList<AuthorisedMedicine> Obme_lee(int coverage)
{
    return listOf(QStringLiteral("select m.medi_med, m.nomb_med, p.prsn_mes, p.nomb_mes from [OBRASOCI_MEDI] o "
                                 "inner join [MEDICAME_PRIN] m on m.medi_med = o.medi_obm "
                                 "left join [MEDICAME_PRES] p on p.medi_mes = o.medi_obm and p.prsn_mes = o.prsn_obm "
                                 "where o.obra_rgt = %1 order by m.nomb_med, p.nomb_mes, o.secu_obm")
                      .arg(coverage));
}

// Proposes a new list and writes nothing: the coverage's medicines whose names fall outside the
// range stay, and the range itself is filled with everything the master has. For a range from "B"
// to "C", an authorised "ASPIRINA" stays and the names between the limits come from the master,
// whether authorised before or not.
QList<AuthorisedMedicine> Obme_ran(int coverage, const QString& from, const QString& to, bool presentations)
{
    const QString a = Lite_txt(from), b = Lite_txt(to);
    // The comparisons are strict because between includes both limits, so a name equal to a limit
    // comes from the master alone. With presentations asked for, the inner join drops the kept
    // lines that have none.
    const QString kept =
        QStringLiteral("select m.medi_med, m.nomb_med, p.prsn_mes, p.nomb_mes from [OBRASOCI_MEDI] o "
                       "inner join [MEDICAME_PRIN] m on m.medi_med = o.medi_obm "
                       "%1 join [MEDICAME_PRES] p on p.medi_mes = o.medi_obm and p.prsn_mes = o.prsn_obm "
                       "where o.obra_rgt = %2 and (m.nomb_med < %3 or m.nomb_med > %4)")
            .arg(presentations ? QStringLiteral("inner") : QStringLiteral("left"), QString::number(coverage), a, b);
    // Without presentations the two Nulls keep the number of columns equal, as union requires.
    const QString added =
        presentations ? QStringLiteral("select m.medi_med, m.nomb_med, p.prsn_mes, p.nomb_mes from [MEDICAME_PRIN] m "
                                       "inner join [MEDICAME_PRES] p on p.medi_mes = m.medi_med "
                                       "where m.nomb_med between %1 and %2")
                            .arg(a, b)
                      : QStringLiteral("select m.medi_med, m.nomb_med, Null, Null from [MEDICAME_PRIN] m "
                                       "where m.nomb_med between %1 and %2")
                            .arg(a, b);
    // union also removes repeated rows; the numbers in the order are columns, the medicine name
    // and the presentation name.
    return listOf(QStringLiteral("select * from (%1 union %2) u order by 2, 4").arg(kept, added));
}

// Replaces the whole list of the coverage, so an empty one leaves it with no authorised medicines.
// The lines are numbered again from 1 in the order given.
bool Obme_grb(int coverage, const QList<AuthorisedMedicine>& lines)
{
    if (!Elim_sql(QStringLiteral("delete from [OBRASOCI_MEDI] where obra_rgt = %1").arg(coverage)))
        return false;
    int sequence = 0;
    for (const AuthorisedMedicine& l : lines)
        if (!Grab_sql(QStringLiteral("insert into [OBRASOCI_MEDI] (obra_rgt, secu_obm, medi_obm, prsn_obm) "
                                     "values (%1, %2, %3, %4)")
                          .arg(QString::number(coverage), QString::number(++sequence), Lite_txt(l.code.trimmed()),
                               Lite_txt(l.presentation.trimmed()))))
            return false;
    return true;
}

// Makes one line of the file, 157 characters wide: code 6, name 64, presentation 2, its name 64,
// then 8 and 13 for troq_mes and barr_mes. Data found in the master replaces that of the line;
// otherwise the line's own values are written.
QString Obme_lin(const AuthorisedMedicine& line)
{
    QString code = line.code, name = line.name, presentation, presentationName, die, bar;
    if (!line.presentation.trimmed().isEmpty()) {
        const Recordset rs = Abre_rst(QStringLiteral("select m.medi_med, m.nomb_med, p.prsn_mes, p.nomb_mes, "
                                                     "p.troq_mes, p.barr_mes from [MEDICAME_PRIN] m "
                                                     "inner join [MEDICAME_PRES] p on p.medi_mes = m.medi_med "
                                                     "where m.medi_med = %1 and p.prsn_mes = %2")
                                          .arg(Lite_txt(line.code), Lite_txt(line.presentation)));
        presentation = line.presentation;
        presentationName = line.presentationName;
        if (!rs.eof()) {
            code = rs.text(0);
            name = rs.text(1);
            presentation = rs.text(2);
            presentationName = rs.text(3);
            die = rs.text(4);
            bar = rs.text(5);
        }
    } else {
        // Without a presentation the last four fields are written as spaces, and Obme_par
        // recognises such a line by that blank tail.
        const Recordset rs =
            Abre_rst(QStringLiteral("select medi_med, nomb_med from [MEDICAME_PRIN] where medi_med = %1")
                         .arg(Lite_txt(line.code)));
        if (!rs.eof()) {
            code = rs.text(0);
            name = rs.text(1);
        }
    }
    return field(code, 6) + field(name, 64) + field(presentation, 2) + field(presentationName, 64) + field(die, 8)
           + field(bar, 13);
}

// Reads back a line of Obme_lin by position: the code at 0, the name at 6, the presentation at 70
// and its name at 72. The two fields from 136 on are not read back, since the master supplies them
// on export. The values keep their padding; Obme_grb trims the codes when it stores them.
AuthorisedMedicine Obme_par(const QString& line)
{
    AuthorisedMedicine m;
    m.code = line.left(6);
    m.name = line.mid(6, 64);
    if (!line.mid(70).trimmed().isEmpty()) {
        m.presentation = line.mid(70, 2);
        m.presentationName = line.mid(72, 64);
    }
    // The file holds six characters of the code, so a full field may be a longer code that was
    // cut. "1234567" is written as "123456"; the search looks for a code with exactly one more
    // character and the same name.
    const QString six = m.code.trimmed();
    if (six.size() == 6) {
        QStringList found;
        // The code's own wildcard characters are escaped, so only the added underscore matches
        // freely. Two rows are enough to show that the answer is ambiguous, and the code is then
        // left as it was read.
        for (Recordset rs =
                 Abre_rst(QStringLiteral("select medi_med from [MEDICAME_PRIN] where medi_med like %1 "
                                         "and rtrim(nomb_med) = %2 limit 2")
                              .arg(Lite_txt(Like_esc(six) + QLatin1Char('_')) + QStringLiteral(" escape '\\'"),
                                   Lite_txt(m.name.trimmed())));
             !rs.eof(); rs.moveNext())
            found << rs.text(0).trimmed();
        if (found.size() == 1)
            m.code = found.first();
    }
    return m;
}

namespace {

// The vademecum's code page: Latin-1 with its own letters in 0x80 to 0x9F.
QByteArray codePage(const QString& text)
{
    // One byte is produced for each QChar, even for one that cannot be represented, so the fixed
    // columns keep their positions in the file.
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() < 0x100) {
            bytes.append(char(c.unicode()));
            continue;
        }
        // A character beyond Latin-1 is searched for by decoding the 32 bytes from 0x80 to 0x9F
        // with Vade_txt, the reader's own table, which keeps both directions in agreement. With no
        // match it becomes a question mark.
        char found = '?';
        for (int b = 0x80; b < 0xA0; ++b)
            if (Vade_txt(QByteArray(1, char(b))).at(0) == c)
                found = char(b);
        bytes.append(found);
    }
    return bytes;
}

} // namespace

bool Obme_exp(const QString& path, const QList<AuthorisedMedicine>& lines, QString* error)
{
    // QSaveFile writes to a temporary file and replaces the target in commit, so a failed export
    // leaves an earlier file intact. Errors during the writes also surface in commit, which is why
    // they are not checked one by one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("No se Pudo Crear el Archivo ") + path + QStringLiteral(" !!");
        return false;
    }
    for (const AuthorisedMedicine& l : lines)
        file.write(codePage(Obme_lin(l)) + "\r\n");
    if (!file.commit()) {
        *error = QStringLiteral("No se Pudo Grabar el Archivo ") + path + QStringLiteral(" !!");
        return false;
    }
    return true;
}

bool Obme_imp(const QString& path, QList<AuthorisedMedicine>* lines, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("No se Pudo Abrir el Archivo ") + path + QStringLiteral(" !!");
        return false;
    }
    // Cleared once the file is open: a file that cannot be opened leaves the caller's list as it
    // was, while one that cannot be decoded leaves it empty.
    lines->clear();
    const std::optional<QString> text = Vade_doc(file.readAll());
    if (!text) {
        *error = QStringLiteral("No se Pudo Abrir el Archivo ") + path + QStringLiteral(" !!");
        return false;
    }
    QStringList rows = text->split(QLatin1Char('\n'));
    // The last CR LF ends a line; it opens none.
    if (!rows.isEmpty() && rows.last().isEmpty())
        rows.removeLast();
    for (QString row : rows) {
        // The split is on the line feed alone, so the carriage return is taken off here; files
        // with either line ending are read alike.
        if (row.endsWith(QLatin1Char('\r')))
            row.chop(1);
        lines->append(Obme_par(row));
    }
    return true;
}

} // namespace velmor
