/*
 * Gathers a patient's clinical history from the database into rows for a grid and text for a box.
 * Armahist finds the patient, writes the header row and then takes one of two paths: the full
 * history, with events of seven kinds in an HTML document, or the attentions alone, as plain text
 * in `appended`. On both paths the detail functions write to the text and to the detail cell of
 * the event's grid row, raising the row's height as they go. The row must therefore exist before
 * its detail is written.
 */
#include "clinical/logic/history.h"

#include "clinical/logic/patients.h"
#include "core/literals.h"
#include "core/sqlexec.h"

#include <QDateTime>
#include <QRegularExpression>

#include <functional>

namespace velmor {

// Five headings parted by bars, in the order of the five cells that eventRow and Armahist append:
// index 3 is the date and index 4 the detail. A change of order here must be made there and in the
// colour keys too.
QString Hist_col() { return QStringLiteral("T.||  |<Fecha         |<Detalle") + QString(148, QLatin1Char(' ')); }

namespace {

const QString Br = QStringLiteral("\n");
const QString Rule = QStringLiteral("-=-=-=-=-=-=-=-=-=-= ");

// The document's body: plain text with line breaks and tabs, each piece in one of the colours of
// the document's table (0 the default, 1 red, 2 blue).
class Body {
public:
    // Opens a new piece even when the colour stays the same; a piece that gets no text is left out
    // by html().
    void colour(int c) { pieces_.append({c, QString()}); }
    void add(const QString& text)
    {
        // Text added before a colour was chosen takes the default one; without this, last() would
        // be called on an empty list.
        if (pieces_.isEmpty())
            colour(0);
        pieces_.last().second += text;
    }
    // Joins the pieces in the order they were written. Tabs and runs of blanks survive because the
    // paragraph is styled pre-wrap.
    QString html() const
    {
        QString out = QStringLiteral("<html><head><meta name=\"qrichtext\" content=\"1\" /></head>"
                                     "<body style=\"font-family:'Verdana'; font-size:10pt;\">"
                                     "<p style=\"margin:0; white-space:pre-wrap;\">");
        for (const auto& [c, text] : pieces_) {
            if (text.isEmpty())
                continue;
            // Escaping comes before the line breaks are replaced; the other way round, the break
            // tags would be escaped and shown as text.
            QString t = text.toHtmlEscaped();
            t.replace(Br, QStringLiteral("<br />"));
            // Both values go into one arg() call, so a %1 or %2 inside a clinical text is not
            // taken for a place to fill.
            if (c == 0)
                out += t;
            else
                out += QStringLiteral("<span style=\"color:%1;\">%2</span>")
                           .arg(c == 1 ? QStringLiteral("#ff0000") : QStringLiteral("#0000ff"), t);
        }
        return out + QStringLiteral("</p></body></html>");
    }

private:
    QList<QPair<int, QString>> pieces_;
};

// A column's text, Null as empty.
QString val(const Recordset& rs, const char* column) { return rs.text(QLatin1String(column)); }

// A Null date gives an empty text, which Edad_fnc in turn reads as an unknown birth date.
QString dateText(const QVariant& v, const char* format)
{
    return v.isNull() ? QString() : v.toDateTime().toString(QString::fromLatin1(format));
}

// The row of one event, growing as its lines are written.
struct EventRow {
    // Points into the result's list of rows and owns nothing. Appending another row may move the
    // list's elements, so the pointer has to be taken anew for each event.
    HistoryRow* row;
    QString& detail() { return row->cells[4]; }
    void grow(int twips) { row->heightTwips += twips; }
};

// A clinical text of the event (the attention's note, the request's result): one body line and,
// in the grid, the text closed by ".=" with the row as high as the text is long.
void textLine(const QString& text, Body& body, EventRow& e)
{
    body.add(Br + text);
    e.detail() += text + QStringLiteral(".=") + Br;
    // The height is set, not added to, so this must run before the lines that call grow(). The
    // division drops the remainder: 150 characters give 480 + 210 * 2 = 900 twips, and fewer than
    // 70 give 480.
    e.row->heightTwips = 480 + 210 * int(text.size() / 70);
}

// The names of the chosen options of an options parameter, alphabetically, each followed by ", ".
QString optionNames(const QString& parameter, const QString& stored)
{
    // The stored value holds its codes between double quotes; whatever stands outside the quotes
    // is ignored. A stored "A","C" yields the two codes A and C.
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]*)\""));
    QStringList codes;
    for (auto m = quoted.globalMatch(stored); m.hasNext();)
        codes.append(Lite_txt(m.next().captured(1)));
    // With no quoted code the list would be an empty "in ()", which is not valid SQL. The empty
    // result makes parameterLine show the stored value as it is.
    if (codes.isEmpty())
        return {};
    QString names;
    Recordset rs = Abre_rst(QStringLiteral("select nomb_eho from [ESTADIST_OPCI] where esta_eho = %1 "
                                           "and opci_eho in (%2) order by nomb_eho")
                                .arg(Lite_txt(parameter), codes.join(QLatin1Char(','))));
    // The last name keeps its ", " as well. Codes without a matching option add nothing, and if
    // none matches the result is empty, as above.
    for (; !rs.eof(); rs.moveNext())
        names += rs.text(0) + QStringLiteral(", ");
    return names;
}

// The value lines of an attention's statistical parameters, one row of the recordset at a time;
// `previous` is the code whose heading was written last. Codes are compared as written: those in
// letters ("PESO", "ALER") all read as the number 0 and would share one heading.
void parameterLine(const Recordset& rs, QString& previous, QString& text, EventRow& e)
{
    // The left joins give an attention without values one row whose parameter columns are Null;
    // there is nothing to write for it.
    if (rs.isNull(rs.fieldIndex(QStringLiteral("esta_ehc"))))
        return;
    const QString code = val(rs, "esta_ehc").trimmed();
    // The heading is written when the code changes from one row to the next, so the query must
    // bring the rows of a code together, as both callers do by ordering on e.orde_ehc, e.esta_ehc.
    // For the codes PESO, PESO, ALER two headings are written and the row grows by 420 twips.
    if (code != previous) {
        previous = code;
        text += Br + val(rs, "nomb_ehc") + QStringLiteral(": ");
        e.detail() += val(rs, "nomb_ehc") + QStringLiteral(": ");
        e.grow(210);
    }
    QString options;
    // Type O marks a parameter whose value is a choice of options, which needs a second query to
    // turn codes into names.
    if (val(rs, "tipo_ehc").trimmed() == QLatin1String("O"))
        options = optionNames(code, val(rs, "opci_ats"));
    // The value columns are joined without a separator and a Null one adds nothing, so a row with
    // a single filled column shows just that value, whatever its type. Option names replace the
    // stored codes when some were found.
    const QString value = val(rs, "text_ats") + val(rs, "nume_ats") + val(rs, "fech_ats")
                          + (options.isEmpty() ? val(rs, "opci_ats") : options);
    text += value;
    // The grid ends each value with a line break, whereas the text breaks the line before each
    // heading.
    e.detail() += value + Br;
}

// The columns of an attention's values with their parameters.
const QString ValueColumns = QStringLiteral("s.text_ats, s.nume_ats, s.fech_ats, s.opci_ats, e.esta_ehc, e.nomb_ehc, "
                                            "e.tipo_ehc");

// Reads the note and the values in one query, so the note comes back on each of the attention's
// rows. It is written once, from the first row, and the loop then starts on that same row because
// its values are still to be read.
void attentionDetail(int key, Body& body, EventRow& e)
{
    // The note's row is written with the attention; one missing still lets its values show.
    Recordset rs = Abre_rst(QStringLiteral("select d.deta_atd as Detalle, %2 from [ATENCION_PRIN] a "
                                           "left join [ATENCION_DETA] d on d.aten_rgt = a.aten_rgt "
                                           "left join [ATENCION_ESTA] s on s.aten_rgt = a.aten_rgt "
                                           "left join [ESTADIST_PRIN] e on e.esta_ehc = s.esta_ats "
                                           "where a.aten_rgt = %1 order by e.orde_ehc, e.esta_ehc")
                                .arg(key)
                                .arg(ValueColumns));
    // No row means that the attention itself was not found; the event then keeps just the line of
    // its professional.
    if (rs.eof())
        return;
    // Column 0 is the note. textLine has to come before the loop, since it sets the row's height
    // and parameterLine adds to it.
    if (!rs.isNull(0))
        textLine(rs.text(0), body, e);
    QString previous;
    QString text;
    for (; !rs.eof(); rs.moveNext())
        parameterLine(rs, previous, text, e);
    // The values were collected apart and enter the document together, after the note; with no
    // values this adds an empty text.
    body.add(text);
}

// Works like attentionDetail: the request's own result is repeated on each row and written once
// from the first, then the loop goes over the practices from that same row, in the order of
// secu_esp.
void requestDetail(int key, Body& body, EventRow& e)
{
    Recordset rs = Abre_rst(QStringLiteral("select d.resu_esd as Detalle, p.deta_esp, r.prac_pra, r.nomb_pra, "
                                           "p.resu_esp from [ESTUDIOS_PRIN] s "
                                           "left join [ESTUDIOS_DETA] d on d.estu_rgt = s.estu_rgt "
                                           "left join [ESTUDIOS_PRAC] p on p.estu_rgt = s.estu_rgt "
                                           "left join [PRACTICA_PRIN] r on r.prac_pra = p.prac_esp "
                                           "where s.estu_rgt = %1 order by p.secu_esp")
                                .arg(key));
    if (rs.eof())
        return;
    if (!rs.isNull(0))
        textLine(rs.text(0), body, e);
    for (; !rs.eof(); rs.moveNext()) {
        QString line;
        // The code and name come from the practice table through a left join. When no practice
        // matches, the line starts directly with the request's own detail text.
        if (!val(rs, "prac_pra").trimmed().isEmpty())
            line = val(rs, "prac_pra").trimmed() + QStringLiteral(" - ") + val(rs, "nomb_pra");
        line += val(rs, "deta_esp") + QStringLiteral(" : ") + val(rs, "resu_esp");
        body.add(Br + line);
        e.detail() += line + Br;
        e.grow(210);
    }
}

// The detail of the kinds whose lines are each one row of a query: `line` makes it.
void plainDetail(const QString& sql, int height, const std::function<QString(const Recordset&)>& line, Body& body,
                 EventRow& e)
{
    // The height is added once per row of the query, whatever the length of the text, so a `line`
    // that returns two lines needs a height for two. A query without rows leaves the event with
    // its professional's line.
    for (Recordset rs = Abre_rst(sql); !rs.eof(); rs.moveNext()) {
        const QString text = line(rs);
        body.add(Br + text);
        e.detail() += text + Br;
        e.grow(height);
    }
}

// Chooses the query by the letter of the event. The letters are those of Kinds, so a kind added
// there needs a branch here; for an unknown letter no detail is written.
void eventDetail(const QString& kind, int key, Body& body, EventRow& e)
{
    const QString k = QString::number(key);
    if (kind == QLatin1String("A"))
        attentionDetail(key, body, e);
    else if (kind == QLatin1String("E"))
        requestDetail(key, body, e);
    else if (kind == QLatin1String("R"))
        plainDetail(
            QStringLiteral("select m.nomb_med, l.deta_rem, l.dosi_rem from [RECETAS_PRIN] r "
                           "inner join [RECETAS_DETA] d on d.rece_rgt = r.rece_rgt "
                           "left join [RECETAS_MEDI] l on l.rece_rgt = r.rece_rgt "
                           "left join [MEDICAME_PRIN] m on m.medi_med = l.medi_rem "
                           "where r.rece_rgt = %1 order by l.secu_rem")
                .arg(k),
            210,
            [](const Recordset& rs) {
                // The medicine's name and the free detail stand side by side and a Null one adds
                // nothing; the dose follows in brackets.
                return val(rs, "nomb_med") + val(rs, "deta_rem") + QStringLiteral(" [") + val(rs, "dosi_rem")
                       + QStringLiteral("]");
            },
            body, e);
    else if (kind == QLatin1String("I"))
        plainDetail(
            QStringLiteral("select d.diag_itd, d.deta_itd from [INTERNAC_PRIN] i "
                           "inner join [INTERNAC_DETA] d on d.inte_rgt = i.inte_rgt where i.inte_rgt = %1")
                .arg(k),
            420,
            [](const Recordset& rs) {
                // Two labelled lines from one row, which is why the height passed is 420, twice
                // the 210 of a single line.
                return QStringLiteral("Diagnóstico de Admisión : ") + val(rs, "diag_itd") + Br
                       + QStringLiteral("Consideraciones Generales : ") + val(rs, "deta_itd");
            },
            body, e);
    else if (kind == QLatin1String("D"))
        plainDetail(
            QStringLiteral("select d.deta_iid from [INTEINDI_PRIN] i "
                           "inner join [INTEINDI_DETA] d on d.indi_rgt = i.indi_rgt where i.indi_rgt = %1")
                .arg(k),
            420, [](const Recordset& rs) { return QStringLiteral("Indicaciones : ") + val(rs, "deta_iid"); }, body, e);
    else if (kind == QLatin1String("N"))
        plainDetail(
            QStringLiteral("select deta_inn from [INTENOVE_PRIN] where intn_rgt = %1").arg(k), 210,
            [](const Recordset& rs) { return val(rs, "deta_inn"); }, body, e);
    else if (kind == QLatin1String("L"))
        plainDetail(
            QStringLiteral("select d.diag_iad, d.deta_iad from [INTEALTA_PRIN] a "
                           "inner join [INTEALTA_DETA] d on d.inta_rgt = a.inta_rgt where a.inta_rgt = %1")
                .arg(k),
            420,
            [](const Recordset& rs) {
                // Again two lines in one text, matching the height of 420.
                return QStringLiteral("Diagnóstico de Alta : ") + val(rs, "diag_iad") + Br
                       + QStringLiteral("Consideraciones Generales : ") + val(rs, "deta_iad");
            },
            body, e);
}

// The professional as the titles show it: title, ". ", name; Null when either is Null.
const QString Prof = QStringLiteral("f.titu_prf || '. ' || f.nomb_prf as prof");

// One selection of the event list: letter, main table and alias, key, number, date, and whether
// the diagnosis and episode filters apply.
struct Kind {
    // `number` may be null for a table without such a column; the other names must be set, as they
    // go straight into the SQL.
    const char *letter, *table, *key, *number, *date;
    bool filtered;
};
// The unfiltered kinds stay in the list even when a diagnosis or an episode is asked for.
const Kind Kinds[] = {
    {"A", "ATENCION_PRIN", "aten_rgt", "aten_ate", "fech_ate", true},
    {"E", "ESTUDIOS_PRIN", "estu_rgt", "estu_est", "fech_est", true},
    {"R", "RECETAS_PRIN", "rece_rgt", "rece_rec", "fech_rec", true},
    {"I", "INTERNAC_PRIN", "inte_rgt", "inte_int", "fech_int", true},
    {"D", "INTEINDI_PRIN", "indi_rgt", "indi_ini", "fech_ini", false},
    {"N", "INTENOVE_PRIN", "intn_rgt", nullptr, "fech_inn", false},
    {"L", "INTEALTA_PRIN", "inta_rgt", "inta_ina", "fech_ina", false},
};

// Builds one select per kind and joins them. `patient` is put into the SQL as it stands and must
// be the patient's paci_rgt in digits, as Armahist takes it from the database.
QString eventList(const QString& patient, int diagnosis, int episode)
{
    QStringList parts;
    for (const Kind& k : Kinds) {
        // Cancelled records have `anul` filled and are left out.
        QString where = QStringLiteral("t.anul is Null and t.paci_rgt = ") + patient;
        // Zero stands for no filter, here and for the episode below.
        if (k.filtered && diagnosis != 0)
            where += QStringLiteral(" and t.diag_rgt = ") + Lite_rgt(diagnosis);
        if (k.filtered && episode != 0)
            where += QStringLiteral(" and t.epis_rgt = ") + Lite_rgt(episode);
        // The parts of a union must have the same columns in the same order, so a kind without a
        // number selects an empty text in its place. The left join keeps events that have no
        // professional.
        parts.append(QStringLiteral("select '%1' as Tipo, t.%2 as Registro, %3 as Numero, t.%4 as Fecha, f.prof_prf, "
                                    "%5 from [%6] t left join [PROFESIO_PRIN] f on f.prof_rgt = t.prof_rgt where %7")
                         .arg(QLatin1String(k.letter), QLatin1String(k.key),
                              k.number ? QStringLiteral("t.") + QLatin1String(k.number) : QStringLiteral("''"),
                              QLatin1String(k.date), Prof, QLatin1String(k.table), where));
    }
    // The closing order applies to the whole union: newest first, and at the same moment by
    // letter, so that an attention (A) comes before a prescription (R).
    return parts.join(QStringLiteral(" union all ")) + QStringLiteral(" order by Fecha desc, Tipo");
}

// A new event row: letter, number, letter, date, and the professional's line.
HistoryRow& eventRow(HistoryResult& h, const Recordset& rs, const QString& professional)
{
    const QString kind = val(rs, "Tipo");
    const QString prof = val(rs, "prof");
    // The professional's line opens the detail cell, and the event's own lines are added behind
    // it.
    h.rows.append({{kind, val(rs, "Numero").trimmed(), kind, dateText(rs.field(QStringLiteral("Fecha")), "dd/MM/yyyy"),
                    prof.isEmpty() ? QString() : prof + Br},
                   {},
                   HistStandardRow});
    // This reference holds until the next row is appended.
    HistoryRow& row = h.rows.last();
    // Marks the date cell of events by a professional other than the one in the request. An event
    // without a professional is not marked, hence the test for Null before the comparison.
    const bool hasProfessional = !rs.isNull(rs.fieldIndex(QStringLiteral("prof_prf")));
    if (hasProfessional && val(rs, "prof_prf") != professional)
        row.colors.insert(3, HistOtherProfessional);
    return row;
}

// Walks the event list once and runs a detail query for each event. Call it after the header row
// has been added, so that the events follow it.
void fullHistory(const HistoryRequest& r, const QString& patient, HistoryResult& h, Body& body)
{
    bool blue = false;
    for (Recordset rs = Abre_rst(eventList(patient, r.diagnosis, r.episode)); !rs.eof(); rs.moveNext()) {
        // The flag flips before it is used, so the first event is blue, the second has the default
        // colour, the third is blue again.
        blue = !blue;
        body.add(QStringLiteral(" "));
        body.colour(blue ? 2 : 0);
        body.add(Br + Br + Rule + dateText(rs.field(QStringLiteral("Fecha")), "dd/MM/yyyy HH:mm") + QLatin1Char('\t')
                 + val(rs, "prof"));
        // A fresh EventRow per event, since eventRow has just appended to the list and earlier
        // pointers may no longer hold.
        EventRow e{&eventRow(h, rs, r.professional)};
        eventDetail(val(rs, "Tipo"), rs.field(QStringLiteral("Registro")).toInt(), body, e);
    }
}

// One query brings the attentions with their notes and values, and a change of key marks where the
// next attention begins. The inner joins limit it to attentions that have a note record and a
// professional. For rows with the keys 9, 9, 7 it writes two headings and two grid rows.
void attentionsOnly(const HistoryRequest& r, const QString& patient, HistoryResult& h)
{
    // Ordered by the attention too, so that two of the same time keep their rows together.
    Recordset rs = Abre_rst(QStringLiteral("select 'A' as Tipo, a.aten_rgt, a.aten_ate as Numero, a.fech_ate as Fecha, "
                                           "d.deta_atd as Detalle, f.prof_prf, %2, %3 from [ATENCION_PRIN] a "
                                           "inner join [ATENCION_DETA] d on d.aten_rgt = a.aten_rgt "
                                           "left join [ATENCION_ESTA] s on s.aten_rgt = a.aten_rgt "
                                           "left join [ESTADIST_PRIN] e on e.esta_ehc = s.esta_ats "
                                           "inner join [PROFESIO_PRIN] f on f.prof_rgt = a.prof_rgt "
                                           "where a.anul is Null and a.paci_rgt = %1 "
                                           "order by a.fech_ate desc, a.aten_rgt desc, e.orde_ehc, e.esta_ehc")
                                .arg(patient, Prof, ValueColumns));
    // No key has been seen yet, so the first row opens an attention and sets e.row, which is null
    // until then.
    int attention = -1;
    QString previous;
    EventRow e{nullptr};
    for (; !rs.eof(); rs.moveNext()) {
        const int key = rs.field(QStringLiteral("aten_rgt")).toInt();
        if (key != attention) {
            attention = key;
            // Without this, an attention whose first code equals the last code of the one before
            // would lose its heading.
            previous.clear();
            h.appended += Br + Br + Rule + dateText(rs.field(QStringLiteral("Fecha")), "dd/MM/yyyy") + QLatin1Char('\t')
                          + val(rs, "prof");
            e.row = &eventRow(h, rs, r.professional);
            if (!rs.isNull(rs.fieldIndex(QStringLiteral("Detalle")))) {
                // textLine needs a body to write to, but this mode makes no document; the note
                // went into `appended` on its own, and this body is thrown away.
                Body ignored;
                h.appended += Br + val(rs, "Detalle");
                textLine(val(rs, "Detalle"), ignored, e);
            }
        }
        parameterLine(rs, previous, h.appended, e);
    }
}

} // namespace

// A blank or unknown patient number leaves `found` false and the rows empty; full mode still
// returns a document, holding nothing but the opening blank.
HistoryResult Armahist(const HistoryRequest& r)
{
    HistoryResult h;
    Body body;
    body.colour(1);
    body.add(QStringLiteral(" "));
    body.colour(0);
    QString patient;
    if (!r.patient.trimmed().isEmpty()) {
        Recordset p = Abre_rst(QStringLiteral("select p.paci_rgt, p.nomb_pac, p.afil_pac, d.fech_pad_naci, o.nomb_obr, "
                                              "l.nomb_obp, g.nomb_dia from [PACIENTE_PRIN] p "
                                              "inner join [PACIENTE_DETA] d on d.paci_rgt = p.paci_rgt "
                                              "left join [DIAGNOST_PRIN] g on g.diag_rgt = p.diag_rgt "
                                              "left join [OBRASOCI_PRIN] o on o.obra_rgt = p.obra_rgt "
                                              "left join [OBRASOCI_PLAN] l on l.obra_rgt = p.obra_rgt "
                                              "and l.plan_obp = p.plan_pac where p.paci_pac = %1")
                                   .arg(Lite_txt(r.patient)));
        if (!p.eof()) {
            h.found = true;
            patient = QString::number(p.field(0).toInt());
            // The request may fix the day on which the age is reckoned; an invalid date means the
            // current day.
            const QDate today = r.today.isValid() ? r.today : QDate::currentDate();
            // The same three lines serve both displays: the document gets each behind a tab, the
            // grid gets them joined in one cell. The birth date is turned into dd/MM/yyyy because
            // Edad_fnc parses that form.
            const QStringList lines{
                QStringLiteral("Nombre : ") + val(p, "nomb_pac") + QStringLiteral("   Edad : ")
                    + QString::number(Edad_fnc(dateText(p.field(QStringLiteral("fech_pad_naci")), "dd/MM/yyyy"), today))
                    + QStringLiteral(" años"),
                QStringLiteral("Cobertura Médica : ") + val(p, "nomb_obr") + QStringLiteral("   Plan : ")
                    + val(p, "nomb_obp") + QStringLiteral("   Nº de Afil. : ") + val(p, "afil_pac"),
                QStringLiteral("Diagnóstico : ") + val(p, "nomb_dia")};
            for (int i = 0; i < lines.size(); ++i)
                body.add((i ? Br : QString()) + QLatin1Char('\t') + lines.at(i));
            // The header is the first row, with the date and detail cells coloured; 630 twips are
            // three lines of 210.
            h.rows.append({{QString(), QString(), QString(), QString(), lines.join(Br)},
                           {{3, HistHeaderColor}, {4, HistHeaderColor}},
                           630});
            // Patient parameters flagged for the history extend the header, in their set order.
            Recordset s = Abre_rst(QStringLiteral("select pp.nomb_ppc, pe.text_pae from [PACIENTE_ESTA] pe "
                                                  "inner join [PARAPACI_PRIN] pp on pp.ppac_rgt = pe.ppac_rgt "
                                                  "where pe.paci_rgt = %1 and pp.hist_ppc = 1 "
                                                  "order by pp.orde_ppc, pp.ppac_rgt")
                                       .arg(patient));
            for (; !s.eof(); s.moveNext()) {
                const QString line = val(s, "nomb_ppc") + QStringLiteral(": ") + val(s, "text_pae");
                body.add(Br + QLatin1Char('\t') + line);
                // The header is still the one row in the list, so first() is the right one. Two
                // parameters bring its height to 630 + 420 = 1050.
                h.rows.first().cells[4] += Br + line;
                h.rows.first().heightTwips += 210;
            }
        }
    }
    // Full mode fills `document` and the other mode `appended`; the caller must show the one that
    // belongs to the mode it asked for.
    if (r.full) {
        if (h.found)
            fullHistory(r, patient, h, body);
        h.document = body.html();
    } else if (h.found) {
        attentionsOnly(r, patient, h);
    }
    return h;
}

} // namespace velmor
