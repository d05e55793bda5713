/*
 * Reads, checks and writes the parts of an attention kept outside its main row: parameter values,
 * images, formatted texts, and the study request and prescription raised from it. Parameter values
 * travel as text keyed by parameter code; Esta_ctr checks them before Esta_grb turns them into
 * typed columns, and Esta_lee turns them back. Values and images are saved by deleting the stored
 * rows and inserting the given ones. The raised vouchers instead keep their unchanged lines, and
 * one set of functions serves both kinds through a RaisedKind that names tables and columns. Their
 * headers are copied from the stored attention, so that row must be written first.
 */
#include "clinical/attentions/logic/attentionsections.h"

#include "clinical/patients/logic/patients.h"
#include "clinical/prescriptions/logic/prescriptions.h"
#include "clinical/studies/logic/studies.h"
#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "core/values.h"
#include "lookups/logic/codes.h"
#include "schema/definitions.h"

#include <QSet>

#include <cmath>

namespace velmor {

namespace {

QString key(int k) { return QString::number(k); }

// The declared length from the schema definitions, or 0 when the table or the column is not
// defined there.
int width(const QString& table, const QString& column)
{
    const schema::Table* t = schema::Definitions::instance().table(table);
    const schema::Column* c = t ? t->column(column) : nullptr;
    return c ? c->parsedType.length : 0;
}

const QString DateForm = QStringLiteral("dd/MM/yyyy");

// The column of ATENCION_ESTA that holds a kind's value; "" for a kind without one.
QString valueColumn(const QString& kind)
{
    // Esta_lee reads the same five kinds by column position, so a new kind has to be added in both
    // places and in the select there.
    static const QMap<QString, QString> columns{{QStringLiteral("T"), QStringLiteral("text_ats")},
                                                {QStringLiteral("N"), QStringLiteral("nume_ats")},
                                                {QStringLiteral("F"), QStringLiteral("fech_ats")},
                                                {QStringLiteral("O"), QStringLiteral("opci_ats")},
                                                {QStringLiteral("C"), QStringLiteral("tabl_ats")}};
    return columns.value(kind);
}

// A number the column decimal (12,2) can hold.
bool fitsNumber(const Decimal& value)
{
    // Twelve digits with two decimals leave ten before the point, so the limit is 10 to the tenth.
    // Rounding comes before the comparison: 9999999999.996 becomes 10000000000.00 and is refused.
    static const Decimal limit = Decimal::read(u"10000000000");
    return value.rounded(2).abs() < limit;
}

// Expects a value that Esta_ctr has accepted. An unreadable number would be written as zero and an
// unreadable date as Null, without any message.
QString valueLiteral(const QString& kind, const QString& value)
{
    if (kind == QLatin1String("N"))
        return Lite_num(typedNumber(value).value_or(Decimal()).rounded(2).toString());
    if (kind == QLatin1String("F")) {
        const auto d = readDate(value);
        return d ? Lite_fch(d->date) : QStringLiteral("Null");
    }
    return Lite_txt(value);
}

} // namespace

// Cancelled parameters are left out. The code as second sort key keeps the order steady when
// orde_ehc repeats, and this order also decides which message Esta_ctr gives first when its list
// comes from here.
QList<AttentionParameter> Esta_lst()
{
    QList<AttentionParameter> list;
    Recordset rs = Abre_rst(QStringLiteral(
        "select esta_ehc, nomb_ehc, tipo_ehc, frec_ehc, esta_ehc_padr, dest_ehc from [ESTADIST_PRIN] "
        "where [ESTADIST_PRIN].anul is Null order by [ESTADIST_PRIN].orde_ehc, [ESTADIST_PRIN].esta_ehc"));
    for (; !rs.eof(); rs.moveNext())
        list.append({rs.text(0).trimmed(), rs.text(1).trimmed(), rs.text(2).trimmed(), rs.text(3).trimmed(),
                     rs.text(4).trimmed(), rs.field(5).toInt() == 1});
    return list;
}

// Cancelled parameters are read too, since there is no condition on anul. A row whose parameter no
// longer exists survives the left join but has no kind, so its value stays empty and it gets no
// entry.
ParameterValues Esta_lee(int attention)
{
    ParameterValues values;
    Recordset rs = Abre_rst(QStringLiteral("select [ATENCION_ESTA].esta_ats, [ESTADIST_PRIN].tipo_ehc, text_ats, "
                                           "nume_ats, fech_ats, opci_ats, tabl_ats from [ATENCION_ESTA] "
                                           "left join [ESTADIST_PRIN] on [ESTADIST_PRIN].esta_ehc = "
                                           "[ATENCION_ESTA].esta_ats where [ATENCION_ESTA].aten_rgt = ")
                            + key(attention));
    for (; !rs.eof(); rs.moveNext()) {
        const QString kind = rs.text(1).trimmed();
        QString value;
        if (kind == QLatin1String("N"))
            // The stored number as a box shows it, decimal comma and no zero.
            value = rs.isNull(3) ? QString()
                                 : numberValue(Decimal::fromVariant(rs.field(3)).normalized().toString(u',', -1));
        else if (kind == QLatin1String("F"))
            value = rs.isNull(4) ? QString() : rs.field(4).toDateTime().date().toString(DateForm);
        else if (kind == QLatin1String("T"))
            value = rs.field(2).toString();
        else if (kind == QLatin1String("O"))
            value = rs.field(5).toString();
        else if (kind == QLatin1String("C"))
            value = rs.field(6).toString();
        // Empty values get no entry, so a stored zero, which numberValue turns into an empty text,
        // looks the same as a parameter never filled in.
        if (!value.isEmpty())
            values.insert(rs.text(0).trimmed(), value);
    }
    return values;
}

// Returns the message for the first value that cannot be stored, or an empty string when there is
// none. Empty values are skipped, as Esta_grb does not write them, and so are kinds without a
// column, which have no value to check.
QString Esta_ctr(const QList<AttentionParameter>& parameters, const ParameterValues& values)
{
    for (const AttentionParameter& p : parameters) {
        const QString value = values.value(p.code);
        const QString column = valueColumn(p.kind);
        if (value.isEmpty() || column.isEmpty())
            continue;
        if (p.kind == QLatin1String("N")) {
            const std::optional<Decimal> number = typedNumber(value);
            if (!number)
                return QStringLiteral("%1 no es un Número Válido !!").arg(p.name);
            if (!fitsNumber(*number))
                return QStringLiteral("%1 Fuera de Rango !!").arg(p.name);
        } else if (p.kind == QLatin1String("F")) {
            if (!readDate(value))
                return QStringLiteral("Fecha Incorrecta !!");
        } else {
            // The limit comes from the schema, so widening the column there moves the check with
            // it. A width of 0 means no known limit and skips this test.
            const int w = width(QStringLiteral("ATENCION_ESTA"), column);
            if (w > 0 && value.size() > w)
                return QStringLiteral("%1 no Puede Tener Más de %2 Caracteres !!").arg(p.name, QString::number(w));
            // A multiple choice is stored twice, so it has two limits. The quoted list must fit
            // opci_ats, where the codes A1 and B2 take nine characters with their quotes and
            // comma, and each bare code must fit opci_ato.
            if (p.kind == QLatin1String("O")) {
                const int ow = width(QStringLiteral("ATENCION_OPCI"), QStringLiteral("opci_ato"));
                for (const QString& code : quotedCodes(value))
                    if (code.size() > ow)
                        return QStringLiteral("%1 no Puede Tener Más de %2 Caracteres !!")
                            .arg(p.name, QString::number(ow));
            }
        }
    }
    return {};
}

// The options go first because they detail the parameter rows. If that deletion fails, the values
// are not touched.
bool Esta_eli(int attention)
{
    return Elim_sql(QStringLiteral("delete from [ATENCION_OPCI] where [ATENCION_OPCI].aten_rgt = ") + key(attention))
           && Elim_sql(QStringLiteral("delete from [ATENCION_ESTA] where [ATENCION_ESTA].aten_rgt = ")
                       + key(attention));
}

// Replaces the whole set. The stored values are deleted first, so one whose parameter is not in
// the list, or whose text is now empty, is gone after the save.
bool Esta_grb(int attention, const QList<AttentionParameter>& parameters, const ParameterValues& values)
{
    if (!Esta_eli(attention))
        return false;
    for (const AttentionParameter& p : parameters) {
        const QString value = values.value(p.code);
        if (value.isEmpty())
            continue;
        const QString column = valueColumn(p.kind);
        // A kind without a column still gets a row with the attention and the code, which records
        // only that the parameter was filled in. For kind "N" the column list becomes aten_rgt,
        // esta_ats, nume_ats.
        QString sql =
            QStringLiteral("insert into [ATENCION_ESTA] (aten_rgt, esta_ats%1) values (%2, %3%4)")
                .arg(column.isEmpty() ? QString() : QStringLiteral(", ") + column, key(attention), Lite_txt(p.code),
                     column.isEmpty() ? QString() : QStringLiteral(", ") + valueLiteral(p.kind, value));
        if (!Grab_sql(sql))
            return false;
        if (p.kind != QLatin1String("O"))
            continue;
        const QStringList codes = quotedCodes(value);
        // The set drops repeated codes, so A, B, A gives two rows. opci_ats keeps the list as it
        // was passed, repetitions included.
        for (const QString& code : QSet<QString>(codes.begin(), codes.end()))
            if (!Grab_sql(
                    QStringLiteral("insert into [ATENCION_OPCI] (aten_rgt, esta_ato, opci_ato) values (%1, %2, %3)")
                        .arg(key(attention), Lite_txt(p.code), Lite_txt(code))))
                return false;
    }
    return true;
}

// Reads the list form stored in opci_ats, with or without quotes. Empty items are dropped, so "A",
// "B",,"" gives A and B. The split ignores quotes, so a code must not contain a comma.
QStringList quotedCodes(const QString& value)
{
    QStringList codes;
    for (const QString& part : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // Blanks are trimmed before the quotes are removed, so space around the quotes goes while
        // space inside them stays part of the code.
        QString code = part.trimmed();
        if (code.startsWith(QLatin1Char('"')))
            code.remove(0, 1);
        if (code.endsWith(QLatin1Char('"')))
            code.chop(1);
        if (!code.isEmpty())
            codes.append(code);
    }
    return codes;
}

// The counterpart of quotedCodes: A and B become "A","B". Codes are not escaped, so they must hold
// neither quotes nor commas. An empty list gives an empty text, which Esta_grb treats as no value.
QString quoteCodes(const QStringList& codes)
{
    QStringList quoted;
    for (const QString& c : codes)
        quoted.append(QLatin1Char('"') + c + QLatin1Char('"'));
    return quoted.join(QLatin1Char(','));
}

// Without validOnly the cancelled options are listed too, so that a code stored earlier can still
// be matched to its name.
QList<ParameterOption> Opci_lst(const QString& parameter, bool validOnly)
{
    QList<ParameterOption> list;
    Recordset rs = Abre_rst(
        QStringLiteral("select [ESTADIST_OPCI].opci_eho, [ESTADIST_OPCI].nomb_eho from [ESTADIST_OPCI] "
                       "where [ESTADIST_OPCI].esta_eho = %1%2 order by [ESTADIST_OPCI].nomb_eho")
            .arg(Lite_txt(parameter), validOnly ? QStringLiteral(" and [ESTADIST_OPCI].anul is Null") : QString()));
    for (; !rs.eof(); rs.moveNext())
        list.append({rs.text(0).trimmed(), rs.text(1).trimmed()});
    return list;
}

// The names come back in alphabetical order, not in that of the codes. Cancelled options keep
// their name here, and a code without an option adds nothing, so the result can be shorter than
// the input and must not be paired with it by position.
QStringList Opci_nom(const QString& parameter, const QStringList& codes)
{
    QStringList names;
    // An empty "in ()" is not valid SQL, so no codes means no query.
    if (codes.isEmpty())
        return names;
    QStringList literals;
    for (const QString& c : codes)
        literals.append(Lite_txt(c));
    Recordset rs = Abre_rst(QStringLiteral("select [ESTADIST_OPCI].nomb_eho from [ESTADIST_OPCI] where "
                                           "[ESTADIST_OPCI].esta_eho = %1 and [ESTADIST_OPCI].opci_eho in (%2) "
                                           "order by [ESTADIST_OPCI].nomb_eho")
                                .arg(Lite_txt(parameter), literals.join(QLatin1Char(','))));
    for (; !rs.eof(); rs.moveNext())
        names.append(rs.text(0).trimmed());
    return names;
}

QString numberValue(const QString& typed)
{
    const std::optional<Decimal> v = typedNumber(typed);
    // Text that is no number comes back as typed, so that Esta_ctr can still refuse it with the
    // parameter's name. Blank text becomes empty.
    if (!v)
        return typed.trimmed().isEmpty() ? QString() : typed;
    // Zero counts as not filled in and gives an empty text, which is then neither checked nor
    // stored.
    return v->isZero() ? QString() : v->normalized().toString(QLatin1Char(','), -1);
}

// Returns one line for each attention of the patient that holds the parameter. The range is
// optional and is written only when there is at least one row; otherwise the caller's object keeps
// its contents.
QList<EvolutionLine> Evol_lee(const QString& patientCode, const QString& parameter, bool oldestFirst,
                              EvolutionRange* range)
{
    QList<EvolutionLine> lines;
    // The direction applies to the date alone: attentions with the same fech_ate follow their
    // number upwards in both orders. The option table is joined on tabl_ats, so it names the
    // choice of kind "C", while kind "O" needs its own lookup further down. Its left join keeps
    // values that have no such option.
    Recordset rs = Abre_rst(
        QStringLiteral(
            "select [ATENCION_PRIN].aten_rgt, [ATENCION_PRIN].fech_ate, text_ats, nume_ats, fech_ats, opci_ats, "
            "[ESTADIST_OPCI].nomb_eho, [PROFESIO_PRIN].nomb_prf, [ESTADIST_PRIN].tipo_ehc, "
            "[ESTADIST_PRIN].rang_ehc_mini, [ESTADIST_PRIN].rang_ehc_maxi, [ESTADIST_PRIN].inte_ehc "
            "from [ATENCION_PRIN] "
            "inner join [ATENCION_ESTA] on [ATENCION_ESTA].aten_rgt = [ATENCION_PRIN].aten_rgt "
            "inner join [ESTADIST_PRIN] on [ESTADIST_PRIN].esta_ehc = [ATENCION_ESTA].esta_ats "
            "left outer join [ESTADIST_OPCI] on [ESTADIST_OPCI].esta_eho = [ATENCION_ESTA].esta_ats "
            "and [ESTADIST_OPCI].opci_eho = [ATENCION_ESTA].tabl_ats "
            "inner join [PACIENTE_PRIN] on [PACIENTE_PRIN].paci_rgt = [ATENCION_PRIN].paci_rgt "
            "inner join [PROFESIO_PRIN] on [PROFESIO_PRIN].prof_rgt = [ATENCION_PRIN].prof_rgt "
            "where [ATENCION_ESTA].esta_ats = %1 and [PACIENTE_PRIN].paci_pac = %2 "
            "order by [ATENCION_PRIN].fech_ate %3, [ATENCION_PRIN].aten_ate")
            .arg(Lite_txt(parameter), Lite_txt(patientCode), oldestFirst ? QString() : QStringLiteral("desc")));
    bool first = true;
    for (; !rs.eof(); rs.moveNext()) {
        // The bounds and the interval belong to the parameter, which is the same on every row, so
        // the first row is enough. A Null stays an empty optional, which Evol_eje replaces with
        // its own choice.
        if (first && range) {
            auto read = [&rs](int i) {
                return rs.isNull(i) ? std::optional<Decimal>() : Decimal::fromVariant(rs.field(i));
            };
            *range = {read(9), read(10), read(11)};
        }
        first = false;
        EvolutionLine line;
        line.attention = rs.field(0).toInt();
        line.date = rs.field(1).toDateTime();
        line.professional = rs.text(7).trimmed();
        // The number is set only when nume_ats holds one, which keeps a missing value apart from a
        // real zero.
        if (!rs.isNull(3))
            line.number = Decimal::fromVariant(rs.field(3));
        if (rs.text(8).trimmed() == QLatin1String("O")) {
            // This runs one more query for each line of kind "O". Each name is followed by a comma
            // and a blank, the last one too.
            const QStringList names = Opci_nom(parameter, quotedCodes(rs.text(5)));
            for (const QString& n : names)
                line.detail += n + QStringLiteral(", ");
        } else {
            // Esta_grb fills at most one value column per row and Null columns add nothing, so
            // joining them yields the one that is set. For kind "C" the option's name stands in
            // for its code.
            line.detail = rs.text(2) + rs.text(3) + rs.text(4) + rs.text(5) + rs.text(6).trimmed();
        }
        lines.append(line);
    }
    return lines;
}

// Works out the limits of the chart's axis from the parameter's range and the values. With bounds
// 0 and 10, interval 5 and the values 3 and 12, the 12 lies above the maximum: floor(12 / 5) + 1
// is 3, so the maximum becomes 15 and there are 3 divisions.
EvolutionAxis Evol_eje(const EvolutionRange& range, const QList<Decimal>& values)
{
    EvolutionAxis axis;
    double low = 0, high = 0;
    bool any = false;
    // The first value sets both ends. Starting from the initial zeros instead would pull the low
    // end of 5 and 8 down to 0. Without values both ends stay 0.
    for (const Decimal& v : values) {
        const double d = v.toDouble();
        low = any ? std::min(low, d) : d;
        high = any ? std::max(high, d) : d;
        any = true;
    }
    // A missing bound follows the values.
    axis.minimum = range.minimum ? range.minimum->toDouble() : low;
    axis.maximum = range.maximum ? range.maximum->toDouble() : high;
    // The interval is used as a whole number: 2.5 becomes 2, and 0.4 becomes 0, which counts as
    // having no interval.
    const double interval = range.interval ? std::nearbyint(range.interval->toDouble()) : 0; // a half to the even
    // Without a usable interval there is no grid to align to, so the bounds are only widened to
    // take in the lowest and highest value, and divisions keeps its initial value.
    if (interval <= 0) {
        axis.minimum = std::min(axis.minimum, low);
        axis.maximum = std::max(axis.maximum, high);
        return axis;
    }
    const double rmin = axis.minimum, rmax = axis.maximum;
    for (const Decimal& v : values) {
        const double d = v.toDouble();
        if (d < rmin)
            axis.minimum = interval * (std::floor(d / interval) - 1);
        else if (d > rmax)
            axis.maximum = interval * (std::floor(d / interval) + 1);
    }
    // Rounded rather than cut, because the division of doubles can land just under a whole number
    // and a plain cast would lose a division.
    axis.divisions = int(std::lround((axis.maximum - axis.minimum) / interval));
    return axis;
}

// Loads the bytes of every image of the attention into memory. The result has the form that
// Imag_grb takes, with secu_ati as the slot.
QList<AttentionImage> Imag_lee(int attention)
{
    QList<AttentionImage> images;
    Recordset rs = Abre_rst(QStringLiteral("select secu_ati, arch_ati, nomb_ati, imag_ati from [ATENCION_IMAG] "
                                           "where [ATENCION_IMAG].aten_rgt = %1 order by secu_ati")
                                .arg(key(attention)));
    for (; !rs.eof(); rs.moveNext())
        images.append({rs.field(0).toInt(), rs.field(1).toString(), rs.field(2).toString(), rs.field(3).toByteArray()});
    return images;
}

bool Imag_eli(int attention)
{
    return Elim_sql(QStringLiteral("delete from [ATENCION_IMAG] where [ATENCION_IMAG].aten_rgt = ") + key(attention));
}

// The list must be the complete set with its bytes loaded: the stored images are deleted first, so
// one that is left out is lost, and one without bytes is stored without its picture.
bool Imag_grb(int attention, const QList<AttentionImage>& images)
{
    if (!Imag_eli(attention))
        return false;
    // The values are bound as parameters, so the picture's bytes need no conversion to an SQL
    // literal. An empty path or name is stored as Null.
    for (const AttentionImage& i : images)
        if (!Grab_prm(QStringLiteral("insert into [ATENCION_IMAG] (aten_rgt, secu_ati, arch_ati, nomb_ati, imag_ati) "
                                     "values ($1, $2, $3, $4, $5)"),
                      {attention, i.slot, i.path.isEmpty() ? QVariant() : QVariant(i.path),
                       i.name.isEmpty() ? QVariant() : QVariant(i.name), i.bytes}))
            return false;
    return true;
}

// ---- raised request and prescription ----

namespace {

// What tells the two raised vouchers apart; the statements are the same.
struct RaisedKind {
    QString prin, deta, lines;   // tables
    QString key, number;         // estu_rgt, estu_est
    QString prefix;              // "est" / "rec": the header's own column suffix
    QString detail;              // deta_esd / deta_red
    QString seq, code, lineText; // secu_esp, prac_esp, deta_esp
    QString assignee;            // pres_est / farm_rec
    // Each %1 stands for the voucher's key. writeRaised puts the text directly after "select 1
    // where", so it has to be a complete condition.
    QString work;                // a condition on the key that holds when others worked on it
    QString exhausted;           // told when no number is left
};

const RaisedKind& request()
{
    // The values are assigned by position and many of them are plain strings, so their order must
    // follow the fields of RaisedKind exactly; two swapped names would still compile. The object
    // is built once, on first use.
    static const RaisedKind k{
        QStringLiteral("ESTUDIOS_PRIN"),
        QStringLiteral("ESTUDIOS_DETA"),
        QStringLiteral("ESTUDIOS_PRAC"),
        QStringLiteral("estu_rgt"),
        QStringLiteral("estu_est"),
        QStringLiteral("est"),
        QStringLiteral("deta_esd"),
        QStringLiteral("secu_esp"),
        QStringLiteral("prac_esp"),
        QStringLiteral("deta_esp"),
        QStringLiteral("pres_est"),
        QStringLiteral("exists (select 1 from [ESTUDIOS_RESU] where [ESTUDIOS_RESU].estu_rgt = %1) "
                       "or exists (select 1 from [ESTUDIOS_IMAG] where [ESTUDIOS_IMAG].estu_rgt = %1) "
                       "or exists (select 1 from [ESTUDIOS_DETA] where [ESTUDIOS_DETA].estu_rgt = %1 "
                       "and ([ESTUDIOS_DETA].resu_esd is not Null or [ESTUDIOS_DETA].mres_esd is not Null)) "
                       "or exists (select 1 from [ESTUDIOS_PRAC] where [ESTUDIOS_PRAC].estu_rgt = %1 "
                       "and ([ESTUDIOS_PRAC].resu_esp is not Null or [ESTUDIOS_PRAC].usua_esp_auto is not Null "
                       "or [ESTUDIOS_PRAC].usua_esp_canc is not Null)) "
                       "or exists (select 1 from [ESTUDIOS_PRIN] where [ESTUDIOS_PRIN].estu_rgt = %1 "
                       "and ([ESTUDIOS_PRIN].usua_est_auto is not Null or [ESTUDIOS_PRIN].usua_est_impr is not Null)) "
                       "or exists (select 1 from [PROTOCOL_PRIN] where [PROTOCOL_PRIN].estu_rgt = %1) "
                       "or exists (select 1 from [ARANCELA_PRIN] a inner join [ARANCELA_CARG] c "
                       "on c.aran_rgt = a.aran_rgt where a.tcmp_ara = 'EST' and a.cmpr_rgt = %1 "
                       "and (c.liqu_rgt_obra is not Null or c.liqu_rgt_prof is not Null))"),
        QStringLiteral("Se Agotó la Numeración de Solicitudes de Estudios !!")};
    return k;
}

const RaisedKind& prescription()
{
    // Filled by position like the one for requests. Its condition looks at the RECETAS tables and
    // at charges under 'REC', and it has no counterpart to the image, result and protocol tables
    // that a request checks.
    static const RaisedKind k{
        QStringLiteral("RECETAS_PRIN"),
        QStringLiteral("RECETAS_DETA"),
        QStringLiteral("RECETAS_MEDI"),
        QStringLiteral("rece_rgt"),
        QStringLiteral("rece_rec"),
        QStringLiteral("rec"),
        QStringLiteral("deta_red"),
        QStringLiteral("secu_rem"),
        QStringLiteral("medi_rem"),
        QStringLiteral("deta_rem"),
        QStringLiteral("farm_rec"),
        QStringLiteral("exists (select 1 from [RECETAS_DETA] where [RECETAS_DETA].rece_rgt = %1 "
                       "and [RECETAS_DETA].resu_red is not Null) "
                       "or exists (select 1 from [RECETAS_MEDI] where [RECETAS_MEDI].rece_rgt = %1 "
                       "and ([RECETAS_MEDI].resu_rem is not Null or [RECETAS_MEDI].usua_rem_auto is not Null "
                       "or [RECETAS_MEDI].usua_rem_canc is not Null)) "
                       "or exists (select 1 from [RECETAS_PRIN] where [RECETAS_PRIN].rece_rgt = %1 "
                       "and ([RECETAS_PRIN].usua_rec_auto is not Null or [RECETAS_PRIN].usua_rec_impr is not Null)) "
                       "or exists (select 1 from [ARANCELA_PRIN] a inner join [ARANCELA_CARG] c "
                       "on c.aran_rgt = a.aran_rgt where a.tcmp_ara = 'REC' and a.cmpr_rgt = %1 "
                       "and (c.liqu_rgt_obra is not Null or c.liqu_rgt_prof is not Null))"),
        QStringLiteral("Se Agotó la Numeración de Órdenes de Medicación !!")};
    return k;
}

// Tells the kinds apart by the column suffix, so "rec" must remain the prefix of the prescription
// and of no other kind.
bool isPrescription(const RaisedKind& k) { return k.prefix == QLatin1String("rec"); }

// min always returns one row: the lowest key if the attention had several vouchers, or Null when
// it has none, which toInt reads as 0. Callers take 0 as no voucher.
int raisedKey(const RaisedKind& k, int attention)
{
    return Rspt_sql(
               QStringLiteral("select min(%1) from [%2] where [%2].aten_rgt = %3").arg(k.key, k.prin, key(attention)))
        .toInt();
}

// The voucher's own deletion, charges included: none is left naming a voucher that is gone.
bool removeRaised(const RaisedKind& k, int voucher)
{
    return isPrescription(k) ? Rece_bor(voucher) : Estu_bor(voucher);
}

// A line's identity: a line that keeps it keeps what others recorded on it.
QString lineIdentity(const QString& code, const QString& presentation)
{
    // The bar keeps the two parts apart: without it, code A1 with presentation 2 would equal code
    // A with presentation 12. Request lines have no presentation, so P10 becomes "P10|" both as
    // stored and as given.
    return code.trimmed() + QLatin1Char('|') + presentation.trimmed();
}

// Brings the stored voucher into line with the given one: it removes the voucher when there are no
// lines, creates it when it is missing, then refreshes header, text and lines. The attention must
// already be stored with its user, because the header is copied from it. A false result can come
// after some statements have run, so the caller must treat the whole save as failed.
bool writeRaised(const RaisedKind& k, int attention, const RaisedVoucher& v)
{
    int voucher = raisedKey(k, attention);
    // No lines means the voucher is no longer wanted. Without a stored one there is nothing to do.
    if (v.lines.isEmpty()) {
        if (!voucher)
            return true;
        // The query returns 1 when the condition holds and no row otherwise. A voucher that others
        // have worked on is left exactly as stored, and the call still succeeds, so the attention
        // can be saved.
        const bool worked =
            Rspt_sql(QStringLiteral("select 1 where ") + k.work.arg(key(voucher))) == QLatin1String("1");
        return worked || removeRaised(k, voucher);
    }
    if (!voucher) {
        // The number is taken inside the save lock that the caller holds.
        const QString next = Nume_max(k.prin, k.number, 1);
        if (next.isEmpty()) {
            Mens_box(k.exhausted, MB::Critical);
            return false;
        }
        // Only the number is inserted here. The updates below fill in the rest, so a new voucher
        // and an existing one take the same path. A failed insert gives no key, which reads as 0.
        voucher = Rspt_sql(QStringLiteral("insert into [%1] (%2) values (%3) returning %4")
                               .arg(k.prin, k.number, Lite_txt(next), k.key))
                      .toInt();
        // The row for the text has to be created now, since the later statement on this table is
        // an update and would find nothing to change.
        if (!voucher || !Grab_sql(QStringLiteral("insert into [%1] (%2) values (%3)").arg(k.deta, k.key, key(voucher))))
            return false;
    }
    const QString p = k.prefix;
    // Date, patient, professional, admission and diagnosis are copied within the database, so each
    // save brings the voucher back in step with its attention. alta and altabaja are renewed each
    // time as well, not just at creation.
    if (!Grab_sql(QStringLiteral("update [%1] set fech_%2 = a.fech_ate, paci_rgt = a.paci_rgt, prof_rgt = a.prof_rgt, "
                                 "aten_rgt = a.aten_rgt, inst_rgt = a.inst_rgt, diag_rgt = a.diag_rgt, "
                                 "diag_%2_pres = a.diag_ate_pres, usua_%2 = a.usua_ate, %3 = %4, alta = now(), "
                                 "altabaja = a.usua_ate from [ATENCION_PRIN] a where a.aten_rgt = %5 "
                                 "and [%1].%6 = %7")
                      .arg(k.prin, p, k.assignee, Lite_txt(v.assignee), key(attention), k.key, key(voucher))))
        return false;
    if (!Grab_sql(QStringLiteral("update [%1] set %2 = %3, %2_rtfs = %4 where [%1].%5 = %6")
                      .arg(k.deta, k.detail, Lite_txt(v.detail), Lite_txt(v.detailRich), k.key, key(voucher))))
        return false;

    // Lines: a row whose practice (medicine and presentation) stays keeps its stored line.
    QMap<int, QString> stored;
    // A request selects an empty text as third column, so that the loop can build the identity of
    // both kinds in the same way.
    Recordset rs =
        Abre_rst(QStringLiteral("select %1, %2%3 from [%4] where [%4].%5 = %6")
                     .arg(k.seq, k.code, isPrescription(k) ? QStringLiteral(", prsn_rem") : QStringLiteral(", ''"),
                          k.lines, k.key, key(voucher)));
    for (; !rs.eof(); rs.moveNext())
        stored.insert(rs.field(0).toInt(), lineIdentity(rs.text(1), rs.text(2)));
    QSet<int> kept;
    // A line is kept only if its row number and its identity both match. If row 2 held P10 and now
    // holds P20, it is not kept: the old line is deleted and a new one inserted under the same
    // number.
    for (const RaisedLine& l : v.lines)
        if (stored.contains(l.row) && stored.value(l.row) == lineIdentity(l.code, l.presentation))
            kept.insert(l.row);
    // Deletions run before any insert because a replaced line reuses its row number, and the old
    // and new line would otherwise stand side by side under it.
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        if (!kept.contains(it.key())
            && !Elim_sql(QStringLiteral("delete from [%1] where [%1].%2 = %3 and [%1].%4 = %5")
                             .arg(k.lines, k.key, key(voucher), k.seq, key(it.key()))))
            return false;
    for (const RaisedLine& l : v.lines) {
        QString sql;
        // A kept line changes only its text and, in a prescription, its dose. The columns others
        // fill, such as resu_esp or usua_rem_auto, are not named here and so survive. New lines
        // take their number from row, which must therefore be unique within the list.
        if (kept.contains(l.row))
            sql = QStringLiteral("update [%1] set %2 = %3%4 where [%1].%5 = %6 and [%1].%7 = %8")
                      .arg(k.lines, k.lineText, Lite_txt(l.detail),
                           isPrescription(k) ? QStringLiteral(", dosi_rem = ") + Lite_txt(l.dose) : QString(), k.key,
                           key(voucher), k.seq, key(l.row));
        else if (isPrescription(k))
            sql = QStringLiteral("insert into [RECETAS_MEDI] (rece_rgt, secu_rem, medi_rem, prsn_rem, deta_rem, "
                                 "dosi_rem) values (%1, %2, %3, %4, %5, %6)")
                      .arg(key(voucher), key(l.row), Lite_txt(l.code), Lite_txt(l.presentation), Lite_txt(l.detail),
                           Lite_txt(l.dose));
        else
            sql = QStringLiteral("insert into [ESTUDIOS_PRAC] (estu_rgt, secu_esp, prac_esp, deta_esp) "
                                 "values (%1, %2, %3, %4)")
                      .arg(key(voucher), key(l.row), Lite_txt(l.code), Lite_txt(l.detail));
        if (!Grab_sql(sql))
            return false;
    }
    return true;
}

// Without a voucher the result is empty, which writeRaised would read as having no lines. The rows
// are passed back with their stored numbers, and a later save needs these to recognise the lines
// it can keep.
RaisedVoucher readRaised(const RaisedKind& k, int attention)
{
    RaisedVoucher v;
    const int voucher = raisedKey(k, attention);
    if (!voucher)
        return v;
    // The left join still returns the header when the text row is missing; the two texts are then
    // empty.
    Recordset head = Abre_rst(QStringLiteral("select p.%1, d.%2, d.%2_rtfs from [%3] p left join [%4] d on d.%5 = p.%5 "
                                             "where p.%5 = %6")
                                  .arg(k.assignee, k.detail, k.prin, k.deta, k.key, key(voucher)));
    if (!head.eof()) {
        v.assignee = head.text(0).trimmed();
        v.detail = head.field(1).toString();
        v.detailRich = head.field(2).toString();
    }
    // Both selects put row, code, text and name in the first four columns, which the loop reads
    // for either kind. Only the prescription has the three that follow. The left joins keep a line
    // whose code is no longer in the master table, with an empty name.
    const QString sql =
        isPrescription(k)
            ? QStringLiteral(
                "select l.secu_rem, l.medi_rem, l.deta_rem, m.nomb_med, l.prsn_rem, l.dosi_rem, p.nomb_mes "
                "from [RECETAS_MEDI] l left join [MEDICAME_PRIN] m on m.medi_med = l.medi_rem "
                "left join [MEDICAME_PRES] p on p.medi_mes = l.medi_rem and p.prsn_mes = l.prsn_rem "
                "where l.rece_rgt = %1 order by l.secu_rem")
            : QStringLiteral("select l.secu_esp, l.prac_esp, l.deta_esp, p.nomb_pra from [ESTUDIOS_PRAC] l "
                             "left join [PRACTICA_PRIN] p on p.prac_pra = l.prac_esp where l.estu_rgt = %1 "
                             "order by l.secu_esp");
    Recordset rs = Abre_rst(sql.arg(key(voucher)));
    for (; !rs.eof(); rs.moveNext()) {
        RaisedLine l;
        l.row = rs.field(0).toInt();
        l.code = rs.text(1).trimmed();
        l.detail = rs.field(2).toString();
        l.name = rs.text(3).trimmed();
        if (isPrescription(k)) {
            l.presentation = rs.text(4).trimmed();
            l.dose = rs.field(5).toString();
            l.presentationName = rs.text(6).trimmed();
        }
        v.lines.append(l);
    }
    return v;
}

} // namespace

int Estu_atn(int attention) { return raisedKey(request(), attention); }
int Rece_atn(int attention) { return raisedKey(prescription(), attention); }
RaisedVoucher Estu_lee(int attention) { return readRaised(request(), attention); }
RaisedVoucher Rece_lee(int attention) { return readRaised(prescription(), attention); }
bool Estu_grb(int attention, const RaisedVoucher& v) { return writeRaised(request(), attention, v); }
bool Rece_grb(int attention, const RaisedVoucher& v) { return writeRaised(prescription(), attention, v); }

// Removes the request without testing the work condition, unlike a save that leaves no lines. An
// attention without a request counts as success.
bool Estu_eli(int attention)
{
    const int voucher = Estu_atn(attention);
    return !voucher || removeRaised(request(), voucher);
}

bool Rece_eli(int attention)
{
    const int voucher = Rece_atn(attention);
    return !voucher || removeRaised(prescription(), voucher);
}

namespace {

// Anything other than "medi" selects the studies column. The caller's word is only compared and
// never becomes part of a statement.
QString detailColumn(const QString& which)
{
    return which == QLatin1String("medi") ? QStringLiteral("medi_atd") : QStringLiteral("estu_atd");
}

} // namespace

DetailText Atdt_lee(int attention, const QString& which)
{
    const QString column = detailColumn(which);
    Recordset rs =
        Abre_rst(QStringLiteral("select %1, %1_rtfs from [ATENCION_DETA] where [ATENCION_DETA].aten_rgt = %2")
                     .arg(column, key(attention)));
    return rs.eof() ? DetailText() : DetailText{rs.field(0).toString(), rs.field(1).toString()};
}

// An update only, so the attention's row in ATENCION_DETA must exist. Aten_grb writes the same
// plain column without its formatted twin, so the two must be given matching text, and the later
// call decides what the plain column holds.
bool Atdt_grb(int attention, const QString& which, const DetailText& text)
{
    return Grab_sql(
        QStringLiteral("update [ATENCION_DETA] set %1 = %2, %1_rtfs = %3 where [ATENCION_DETA].aten_rgt = %4")
            .arg(detailColumn(which), Lite_txt(text.plain), Lite_txt(text.rich), key(attention)));
}

// Gives one entry per line, not per request: the newest request first, its lines in their own
// order. The inner join drops requests without lines, and cancelled requests are left out.
QList<HistoryLine> Estu_his(int patient)
{
    QList<HistoryLine> lines;
    Recordset rs = Abre_rst(
        QStringLiteral("select e.estu_est, l.secu_esp, e.fech_est, l.prac_esp, p.nomb_pra, l.deta_esp, l.resu_esp, "
                       "f.nomb_prf from [ESTUDIOS_PRIN] e inner join [ESTUDIOS_PRAC] l on l.estu_rgt = e.estu_rgt "
                       "left join [PRACTICA_PRIN] p on p.prac_pra = l.prac_esp "
                       "left join [PROFESIO_PRIN] f on f.prof_rgt = e.prof_rgt "
                       "where e.paci_rgt = %1 and e.anul is Null order by e.fech_est desc, e.estu_est desc, l.secu_esp")
            .arg(key(patient)));
    for (; !rs.eof(); rs.moveNext())
        lines.append({rs.text(0).trimmed(), rs.field(1).toInt(), rs.field(2).toDateTime(), rs.text(3).trimmed(),
                      (rs.text(4).trimmed() + QLatin1Char(' ') + rs.text(5)).trimmed(), rs.text(6), QString(),
                      rs.text(7).trimmed()});
    return lines;
}

// Has the same order and the same exclusions as Estu_his. The sixth value is the presentation's
// name here, where a request gives resu_esp, so a reader of the lines must know which of the two
// lists it holds.
QList<HistoryLine> Rece_his(int patient)
{
    QList<HistoryLine> lines;
    Recordset rs = Abre_rst(
        QStringLiteral(
            "select r.rece_rec, l.secu_rem, r.fech_rec, l.medi_rem, m.nomb_med, l.deta_rem, p.nomb_mes, "
            "l.dosi_rem, f.nomb_prf from [RECETAS_PRIN] r inner join [RECETAS_MEDI] l on l.rece_rgt = r.rece_rgt "
            "left join [MEDICAME_PRIN] m on m.medi_med = l.medi_rem "
            "left join [MEDICAME_PRES] p on p.medi_mes = l.medi_rem and p.prsn_mes = l.prsn_rem "
            "left join [PROFESIO_PRIN] f on f.prof_rgt = r.prof_rgt "
            "where r.paci_rgt = %1 and r.anul is Null order by r.fech_rec desc, r.rece_rec desc, l.secu_rem")
            .arg(key(patient)));
    for (; !rs.eof(); rs.moveNext())
        lines.append({rs.text(0).trimmed(), rs.field(1).toInt(), rs.field(2).toDateTime(), rs.text(3).trimmed(),
                      (rs.text(4).trimmed() + QLatin1Char(' ') + rs.text(5)).trimmed(), rs.text(6).trimmed(),
                      rs.text(7), rs.text(8).trimmed()});
    return lines;
}

} // namespace velmor
