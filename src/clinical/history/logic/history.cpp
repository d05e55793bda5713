#include "clinical/history/logic/history.h"

#include "clinical/patients/logic/patients.h"
#include "core/literals.h"
#include "core/sqlexec.h"
#include "core/ui.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <iterator>

namespace velmor {

QString Hist_col() { return QStringLiteral("T.||  |<Fecha         |<Detalle") + QString(148, QLatin1Char(' ')); }

namespace {

const QString Br = QStringLiteral("\n");
const QString Rule = QStringLiteral("-=-=-=-=-=-=-=-=-=-= ");

// The document's body: plain text with line breaks and tabs, each piece in one of the colours of
// the document's table (0 the default, 1 red, 2 blue).
class Body {
public:
    void colour(int c) { pieces_.append({c, QString()}); }
    void add(const QString& text)
    {
        if (pieces_.isEmpty())
            colour(0);
        pieces_.last().second += text;
    }
    QString html() const
    {
        QString out = QStringLiteral("<html><head><meta name=\"qrichtext\" content=\"1\" /></head>"
                                     "<body style=\"font-family:'Verdana'; font-size:10pt;\">"
                                     "<p style=\"margin:0; white-space:pre-wrap;\">");
        for (const auto& [c, text] : pieces_) {
            if (text.isEmpty())
                continue;
            QString t = text.toHtmlEscaped();
            t.replace(Br, QStringLiteral("<br />"));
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

QString dateText(const QVariant& v, const char* format)
{
    return v.isNull() ? QString() : v.toDateTime().toString(QString::fromLatin1(format));
}

// What an event's lines add to the document's body and to its grid cell, and the row's height.
struct Detail {
    QString body;
    QString cell;
    int height = HistStandardRow;
};

void apply(const Detail& d, HistoryRow& row)
{
    row.cells[4] += d.cell;
    row.heightTwips = d.height;
}

// A clinical text of the event (the attention's note, the request's result): one body line and,
// in the grid, the text as typed with the row as high as the text is long.
void textLine(const QString& text, Detail& d)
{
    d.body += Br + text;
    d.cell += text + Br;
    d.height = 480 + 210 * int(text.size() / 70);
}

// The names of the options of the parameters the patient's attentions hold, read at the first
// need, in one statement for the whole history.
class OptionNames {
public:
    explicit OptionNames(const QString& patient) : patient_(patient) {}

    // The names of the options chosen in `stored`, alphabetically, each followed by ", ".
    QString of(const QString& parameter, const QString& stored)
    {
        static const QRegularExpression quoted(QStringLiteral("\"([^\"]*)\""));
        QSet<QString> codes;
        for (auto m = quoted.globalMatch(stored); m.hasNext();)
            codes.insert(m.next().captured(1));
        if (codes.isEmpty())
            return {};
        read();
        QString names;
        for (const auto& [code, name] : options_.value(parameter))
            if (codes.contains(code))
                names += name + QStringLiteral(", ");
        return names;
    }

private:
    void read()
    {
        if (read_)
            return;
        read_ = true;
        Recordset rs = Abre_rst(QStringLiteral("select o.esta_eho, o.opci_eho, o.nomb_eho from [ESTADIST_OPCI] o "
                                               "where o.esta_eho in (select s.esta_ats from [ATENCION_ESTA] s "
                                               "inner join [ATENCION_PRIN] a on a.aten_rgt = s.aten_rgt "
                                               "where a.paci_rgt = %1) order by o.nomb_eho")
                                    .arg(patient_));
        for (; !rs.eof(); rs.moveNext()) {
            // A fixed-width code compares without its trailing blanks.
            QString parameter = rs.text(0);
            while (parameter.endsWith(QLatin1Char(' ')))
                parameter.chop(1);
            options_[parameter].append({rs.text(1), rs.text(2)});
        }
    }

    QString patient_;
    bool read_ = false;
    QHash<QString, QList<QPair<QString, QString>>> options_; // by parameter, in name order
};

// Where both statements that read an attention's values have them: after its key and its note,
// the value as text, number, date and options, then the parameter's code, name and type.
enum ValueColumn { TextValue = 2, NumberValue, DateValue, OptionsValue, Code, Name, Type };

// The value lines of an attention's statistical parameters, one row of the recordset at a time;
// `previous` is the code whose heading was written last. Codes are compared as written: those in
// letters ("PESO", "ALER") all read as the number 0 and would share one heading.
void parameterLine(const Recordset& rs, QString& previous, QString& text, Detail& d, OptionNames& options)
{
    if (rs.isNull(Code))
        return;
    const QString code = rs.text(Code).trimmed();
    if (code != previous) {
        previous = code;
        const QString heading = rs.text(Name) + QStringLiteral(": ");
        text += Br + heading;
        d.cell += heading;
        d.height += 210;
    }
    const QString stored = rs.text(OptionsValue);
    QString names;
    if (rs.text(Type).trimmed() == QLatin1String("O"))
        names = options.of(code, stored);
    const QString value =
        rs.text(TextValue) + rs.text(NumberValue) + rs.text(DateValue) + (names.isEmpty() ? stored : names);
    text += value;
    d.cell += value + Br;
}

// The details of all the events of one kind come in one statement, the rows of each event
// together and first of all its key: whether the row is still of the event `key`.
bool within(const Recordset& rs, int key) { return !rs.eof() && rs.field(0).toInt() == key; }

void attentionDetail(Recordset& rs, int key, Detail& d, OptionNames& options)
{
    // The note's row is written with the attention; one missing still lets its values show.
    if (!rs.isNull(1))
        textLine(rs.text(1), d);
    QString previous;
    QString text;
    for (; within(rs, key); rs.moveNext())
        parameterLine(rs, previous, text, d, options);
    d.body += text;
}

void requestDetail(Recordset& rs, int key, Detail& d, OptionNames&)
{
    if (!rs.isNull(1))
        textLine(rs.text(1), d);
    for (; within(rs, key); rs.moveNext()) {
        QString line;
        if (!val(rs, "prac_pra").trimmed().isEmpty())
            line = val(rs, "prac_pra").trimmed() + QStringLiteral(" - ") + val(rs, "nomb_pra");
        line += val(rs, "deta_esp") + QStringLiteral(" : ") + val(rs, "resu_esp");
        d.body += Br + line;
        d.cell += line + Br;
        d.height += 210;
    }
}

// The kinds whose lines are each one row of their statement, `height` twips high.
void lines(Recordset& rs, int key, Detail& d, int height, QString (*line)(const Recordset&))
{
    for (; within(rs, key); rs.moveNext()) {
        const QString text = line(rs);
        d.body += Br + text;
        d.cell += text + Br;
        d.height += height;
    }
}

void prescriptionDetail(Recordset& rs, int key, Detail& d, OptionNames&)
{
    lines(rs, key, d, 210, [](const Recordset& r) {
        return val(r, "nomb_med") + val(r, "deta_rem") + QStringLiteral(" [") + val(r, "dosi_rem")
               + QStringLiteral("]");
    });
}

void admissionDetail(Recordset& rs, int key, Detail& d, OptionNames&)
{
    lines(rs, key, d, 420, [](const Recordset& r) {
        return QStringLiteral("Diagnóstico de Admisión : ") + val(r, "diag_itd") + Br
               + QStringLiteral("Consideraciones Generales : ") + val(r, "deta_itd");
    });
}

void indicationDetail(Recordset& rs, int key, Detail& d, OptionNames&)
{
    lines(rs, key, d, 420, [](const Recordset& r) { return QStringLiteral("Indicaciones : ") + val(r, "deta_iid"); });
}

void noteDetail(Recordset& rs, int key, Detail& d, OptionNames&)
{
    lines(rs, key, d, 210, [](const Recordset& r) { return val(r, "deta_inn"); });
}

void dischargeDetail(Recordset& rs, int key, Detail& d, OptionNames&)
{
    lines(rs, key, d, 420, [](const Recordset& r) {
        return QStringLiteral("Diagnóstico de Alta : ") + val(r, "diag_iad") + Br
               + QStringLiteral("Consideraciones Generales : ") + val(r, "deta_iad");
    });
}

// The professional as the titles show it: title, ". ", name; Null when either is Null.
const QString Prof = QStringLiteral("f.titu_prf || '. ' || f.nomb_prf as prof");

// One kind of event: letter, main table (alias t), key, number, date, whether the diagnosis and
// episode filters apply; the statement of its details, whose %1 is the selection of its events,
// and what makes them from its rows.
struct Kind {
    const char *letter, *table, *key, *number, *date;
    bool filtered;
    const char* detail;
    void (*read)(Recordset&, int, Detail&, OptionNames&);
};
const Kind Kinds[] = {
    {"A", "ATENCION_PRIN", "aten_rgt", "aten_ate", "fech_ate", true,
     "select t.aten_rgt, d.deta_atd, s.text_ats, s.nume_ats, s.fech_ats, s.opci_ats, e.esta_ehc, e.nomb_ehc, "
     "e.tipo_ehc from [ATENCION_PRIN] t "
     "left join [ATENCION_DETA] d on d.aten_rgt = t.aten_rgt "
     "left join [ATENCION_ESTA] s on s.aten_rgt = t.aten_rgt "
     "left join [ESTADIST_PRIN] e on e.esta_ehc = s.esta_ats where %1 order by t.aten_rgt, e.orde_ehc, e.esta_ehc",
     attentionDetail},
    {"E", "ESTUDIOS_PRIN", "estu_rgt", "estu_est", "fech_est", true,
     "select t.estu_rgt, d.resu_esd, p.deta_esp, r.prac_pra, r.nomb_pra, p.resu_esp from [ESTUDIOS_PRIN] t "
     "left join [ESTUDIOS_DETA] d on d.estu_rgt = t.estu_rgt "
     "left join [ESTUDIOS_PRAC] p on p.estu_rgt = t.estu_rgt "
     "left join [PRACTICA_PRIN] r on r.prac_pra = p.prac_esp where %1 order by t.estu_rgt, p.secu_esp",
     requestDetail},
    {"R", "RECETAS_PRIN", "rece_rgt", "rece_rec", "fech_rec", true,
     "select t.rece_rgt, m.nomb_med, l.deta_rem, l.dosi_rem from [RECETAS_PRIN] t "
     "inner join [RECETAS_DETA] d on d.rece_rgt = t.rece_rgt "
     "left join [RECETAS_MEDI] l on l.rece_rgt = t.rece_rgt "
     "left join [MEDICAME_PRIN] m on m.medi_med = l.medi_rem where %1 order by t.rece_rgt, l.secu_rem",
     prescriptionDetail},
    {"I", "INTERNAC_PRIN", "inte_rgt", "inte_int", "fech_int", true,
     "select t.inte_rgt, d.diag_itd, d.deta_itd from [INTERNAC_PRIN] t "
     "inner join [INTERNAC_DETA] d on d.inte_rgt = t.inte_rgt where %1 order by t.inte_rgt",
     admissionDetail},
    {"D", "INTEINDI_PRIN", "indi_rgt", "indi_ini", "fech_ini", false,
     "select t.indi_rgt, d.deta_iid from [INTEINDI_PRIN] t "
     "inner join [INTEINDI_DETA] d on d.indi_rgt = t.indi_rgt where %1 order by t.indi_rgt",
     indicationDetail},
    {"N", "INTENOVE_PRIN", "intn_rgt", nullptr, "fech_inn", false,
     "select t.intn_rgt, t.deta_inn from [INTENOVE_PRIN] t where %1 order by t.intn_rgt", noteDetail},
    {"L", "INTEALTA_PRIN", "inta_rgt", "inta_ina", "fech_ina", false,
     "select t.inta_rgt, d.diag_iad, d.deta_iad from [INTEALTA_PRIN] t "
     "inner join [INTEALTA_DETA] d on d.inta_rgt = t.inta_rgt where %1 order by t.inta_rgt",
     dischargeDetail},
};

// The events of one kind that the history shows.
QString selection(const Kind& k, const QString& patient, int diagnosis, int episode)
{
    QString where = QStringLiteral("t.anul is Null and t.paci_rgt = ") + patient;
    if (k.filtered && diagnosis != 0)
        where += QStringLiteral(" and t.diag_rgt = ") + Lite_rgt(diagnosis);
    if (k.filtered && episode != 0)
        where += QStringLiteral(" and t.epis_rgt = ") + Lite_rgt(episode);
    return where;
}

QString eventList(const QString& patient, int diagnosis, int episode)
{
    QStringList parts;
    for (const Kind& k : Kinds)
        parts.append(QStringLiteral("select '%1' as Tipo, t.%2 as Registro, %3 as Numero, t.%4 as Fecha, f.prof_prf, "
                                    "%5 from [%6] t left join [PROFESIO_PRIN] f on f.prof_rgt = t.prof_rgt where %7")
                         .arg(QLatin1String(k.letter), QLatin1String(k.key),
                              k.number ? QStringLiteral("t.") + QLatin1String(k.number) : QStringLiteral("''"),
                              QLatin1String(k.date), Prof, QLatin1String(k.table),
                              selection(k, patient, diagnosis, episode)));
    return parts.join(QStringLiteral(" union all ")) + QStringLiteral(" order by Fecha desc, Tipo");
}

// A new event row: letter, number, letter, date (dd/MM/yyyy first in `when`), and the
// professional's line.
HistoryRow& eventRow(HistoryResult& h, const Recordset& rs, const QString& when, const QString& professional)
{
    const QString kind = val(rs, "Tipo");
    const QString prof = val(rs, "prof");
    h.rows.append({{kind, val(rs, "Numero").trimmed(), kind, when.left(10), prof.isEmpty() ? QString() : prof + Br},
                   {},
                   HistStandardRow});
    HistoryRow& row = h.rows.last();
    const bool hasProfessional = !rs.isNull(rs.fieldIndex(QStringLiteral("prof_prf")));
    if (hasProfessional && val(rs, "prof_prf") != professional)
        row.colors.insert(3, HistOtherProfessional);
    return row;
}

// The list of events first, then the details of each kind that has events, a statement each.
void fullHistory(const HistoryRequest& r, const QString& patient, HistoryResult& h, Body& body)
{
    struct Event {
        int kind;
        int key;
        QString title;
    };
    QList<Event> events;
    for (Recordset rs = Abre_rst(eventList(patient, r.diagnosis, r.episode)); !rs.eof(); rs.moveNext()) {
        const QString letter = val(rs, "Tipo");
        const int kind = int(std::find_if(std::begin(Kinds), std::end(Kinds),
                                          [&](const Kind& k) { return letter == QLatin1String(k.letter); })
                             - std::begin(Kinds));
        const QString when = dateText(rs.field(QStringLiteral("Fecha")), "dd/MM/yyyy HH:mm");
        events.append({kind, rs.field(QStringLiteral("Registro")).toInt(),
                       Br + Br + Rule + when + QLatin1Char('\t') + val(rs, "prof")});
        (void)eventRow(h, rs, when, r.professional);
    }
    OptionNames options(patient);
    QHash<int, Detail> details[std::size(Kinds)];
    for (size_t k = 0; k < std::size(Kinds); ++k) {
        if (std::none_of(events.cbegin(), events.cend(), [&](const Event& e) { return e.kind == int(k); }))
            continue;
        Recordset rs =
            Abre_rst(QString::fromLatin1(Kinds[k].detail).arg(selection(Kinds[k], patient, r.diagnosis, r.episode)));
        while (!rs.eof()) {
            const int key = rs.field(0).toInt();
            Kinds[k].read(rs, key, details[k][key], options);
        }
    }
    bool blue = false;
    for (qsizetype i = 0; i < events.size(); ++i) {
        const Event& e = events.at(i);
        blue = !blue;
        body.add(QStringLiteral(" "));
        body.colour(blue ? 2 : 0);
        body.add(e.title);
        const Detail d = details[e.kind].value(e.key);
        body.add(d.body);
        apply(d, h.rows[i + 1]);
    }
}

void attentionsOnly(const HistoryRequest& r, const QString& patient, HistoryResult& h)
{
    // Ordered by the attention too, so that two of the same time keep their rows together.
    Recordset rs = Abre_rst(QStringLiteral("select a.aten_rgt, d.deta_atd as Detalle, s.text_ats, s.nume_ats, "
                                           "s.fech_ats, s.opci_ats, e.esta_ehc, e.nomb_ehc, e.tipo_ehc, 'A' as Tipo, "
                                           "a.aten_ate as Numero, a.fech_ate as Fecha, f.prof_prf, %2 "
                                           "from [ATENCION_PRIN] a "
                                           "inner join [ATENCION_DETA] d on d.aten_rgt = a.aten_rgt "
                                           "left join [ATENCION_ESTA] s on s.aten_rgt = a.aten_rgt "
                                           "left join [ESTADIST_PRIN] e on e.esta_ehc = s.esta_ats "
                                           "inner join [PROFESIO_PRIN] f on f.prof_rgt = a.prof_rgt "
                                           "where a.anul is Null and a.paci_rgt = %1 "
                                           "order by a.fech_ate desc, a.aten_rgt desc, e.orde_ehc, e.esta_ehc")
                                .arg(patient, Prof));
    OptionNames options(patient);
    while (!rs.eof()) {
        const int key = rs.field(0).toInt();
        const QString when = dateText(rs.field(QStringLiteral("Fecha")), "dd/MM/yyyy");
        h.appended += Br + Br + Rule + when + QLatin1Char('\t') + val(rs, "prof");
        HistoryRow& row = eventRow(h, rs, when, r.professional);
        Detail d;
        if (!rs.isNull(1)) {
            h.appended += Br + rs.text(1);
            textLine(rs.text(1), d);
        }
        QString previous;
        for (; within(rs, key); rs.moveNext())
            parameterLine(rs, previous, h.appended, d, options);
        apply(d, row);
    }
}

} // namespace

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
            const QDate today = r.today.isValid() ? r.today : clockNow().date();
            const QStringList lines{
                QStringLiteral("Nombre : ") + val(p, "nomb_pac") + QStringLiteral("   Edad : ")
                    + QString::number(Edad_fnc(dateText(p.field(QStringLiteral("fech_pad_naci")), "dd/MM/yyyy"), today))
                    + QStringLiteral(" años"),
                QStringLiteral("Cobertura Médica : ") + val(p, "nomb_obr") + QStringLiteral("   Plan : ")
                    + val(p, "nomb_obp") + QStringLiteral("   Nº de Afil. : ") + val(p, "afil_pac"),
                QStringLiteral("Diagnóstico : ") + val(p, "nomb_dia")};
            for (int i = 0; i < lines.size(); ++i)
                body.add((i ? Br : QString()) + QLatin1Char('\t') + lines.at(i));
            h.rows.append({{QString(), QString(), QString(), QString(), lines.join(Br)},
                           {{3, HistHeaderColor}, {4, HistHeaderColor}},
                           630});
            Recordset s = Abre_rst(QStringLiteral("select pp.nomb_ppc, pe.text_pae from [PACIENTE_ESTA] pe "
                                                  "inner join [PARAPACI_PRIN] pp on pp.ppac_rgt = pe.ppac_rgt "
                                                  "where pe.paci_rgt = %1 and pp.hist_ppc = 1 "
                                                  "order by pp.orde_ppc, pp.ppac_rgt")
                                       .arg(patient));
            for (; !s.eof(); s.moveNext()) {
                const QString line = val(s, "nomb_ppc") + QStringLiteral(": ") + val(s, "text_pae");
                body.add(Br + QLatin1Char('\t') + line);
                h.rows.first().cells[4] += Br + line;
                h.rows.first().heightTwips += 210;
            }
        }
    }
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
