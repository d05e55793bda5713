/*
 * Cuts fixed-width lines into rows in memory, then writes those rows to the database inside one
 * transaction. Impo_vad drives it: fileIn finds each file, Vade_doc decodes it and readLines fills
 * a Read through the field readers. Once all are read, upsert and writeDetails hand their SQL to
 * overRows, which runs it over the rows in the form the connection needs. Rows and Table constants
 * are matched by position, so the order of values built in readLines has to follow the column
 * order of the table. createCharges comes last because it joins the medicines and presentations
 * just written.
 */
#include "clinical/vademecum/logic/vademecum.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>

namespace velmor {

// The order counts twice: Impo_vad reads in it and later writes in it. Each link file follows the
// master whose counter it continues, so basatp.txt adds to the Tera count that basate.txt started.
const QList<VadeFile>& Vade_arc()
{
    static const QList<VadeFile> files{
        {QStringLiteral("baspro.txt"), VadeBox::Medi, true},  {QStringLiteral("baspre.txt"), VadeBox::Pres, true},
        {QStringLiteral("basprc.txt"), VadeBox::Prec, true},  {QStringLiteral("basate.txt"), VadeBox::Tera, true},
        {QStringLiteral("basatp.txt"), VadeBox::Tera, false}, {QStringLiteral("basdro.txt"), VadeBox::Drog, true},
        {QStringLiteral("basdp.txt"), VadeBox::Drog, false},  {QStringLiteral("baslab.txt"), VadeBox::Labo, true},
    };
    return files;
}

// One byte gives exactly one character, so a column number in the file stays the same index in the
// text. Byte 0x80 becomes high[0], the euro sign, while 0xD1 falls outside the table and becomes
// U+00D1 directly.
QString Vade_txt(const QByteArray& bytes)
{
    // 0x80..0x9F are the code page's own; the rest is Latin-1. Unassigned bytes keep their value.
    static const char16_t high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        // Plain char may be signed. Without the cast a byte such as 0x80 would be negative, miss
        // the range test and never reach the table.
        const auto b = static_cast<unsigned char>(c);
        text.append(b >= 0x80 && b < 0xA0 ? QChar(high[b - 0x80]) : QChar(b));
    }
    return text;
}

std::optional<QString> Vade_doc(const QByteArray& bytes)
{
    // A NUL would end the text where it stands on the server: such a file is no text file.
    if (bytes.contains('\0'))
        return std::nullopt;
    return Vade_txt(bytes);
}

namespace {

// Columns are counted from 1 and QString from 0, hence the minus one. Past the end of the line
// QString::mid gives a shorter or empty string, so no length check is needed here.
QString mid(const QString& line, int from, int width) { return line.mid(from - 1, width); }

bool blank(const QString& s) { return s.trimmed().isEmpty(); }

} // namespace

// Blanks anywhere in the field turn to zeros, not just leading ones: "  12" gives "0012" and "12
// " gives "1200". Keys are built from this, so the same medicine has to pass through it in every
// file to match.
QString Vade_cod(const QString& line, int from, int width)
{
    return mid(line, from, width).replace(QLatin1Char(' '), QLatin1Char('0'));
}

QVariant Vade_nom(const QString& line, int from, int width)
{
    const QString name = Norm_txt(mid(line, from, width));
    // An invalid QVariant is what arrayOf and literal recognise as Null; an empty string would be
    // stored as text instead.
    return name.trimmed().isEmpty() ? QVariant() : QVariant(name);
}

QVariant Vade_mar(const QString& line, int column)
{
    const QString mark = mid(line, column, 1);
    return blank(mark) ? QVariant() : QVariant(mark);
}

// Returns text rather than a double, so decimals reach the database exactly as typed. " 00012.50"
// gives "12.50", ".5" gives "0.5", "12." gives "12", and "1.2.3" stops at the second point and
// gives "1.2".
QString Vade_val(const QString& text)
{
    // The number its first characters form, blanks passed over; 0 when there is none.
    QString digits;
    bool point = false;
    bool started = false;
    for (const QChar c : text) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t'))
            continue;
        if (!started && (c == QLatin1Char('-') || c == QLatin1Char('+'))) {
            // A sign counts only before anything else. With started set, a second sign ends the
            // number, so "--5" leaves no digits and gives "0".
            started = true;
            if (c == QLatin1Char('-'))
                digits.append(c);
            continue;
        }
        started = true;
        // QChar::isDigit also accepts the digits of other scripts; the bound of 128 keeps just 0
        // to 9.
        if (c.isDigit() && c.unicode() < 128)
            digits.append(c);
        else if (c == QLatin1Char('.') && !point) {
            point = true;
            digits.append(c);
        } else
            break;
    }
    QString plain = digits.startsWith(QLatin1Char('-')) ? digits.mid(1) : digits;
    if (plain.startsWith(QLatin1Char('.')))
        plain.prepend(QLatin1Char('0'));
    if (plain.endsWith(QLatin1Char('.')))
        plain.chop(1);
    // One zero is left in front of a point: "000.5" becomes "0.5", not ".5".
    while (plain.size() > 1 && plain.startsWith(QLatin1Char('0')) && plain.at(1) != QLatin1Char('.'))
        plain.remove(0, 1);
    // A value made of zeros and a point is reduced to "0", which also drops its sign: "-0.00"
    // gives "0".
    if (plain.isEmpty() || QString(plain).remove(QLatin1Char('0')).remove(QLatin1Char('.')).isEmpty())
        return QStringLiteral("0");
    return digits.startsWith(QLatin1Char('-')) ? QLatin1Char('-') + plain : plain;
}

QVariant Vade_nro(const QString& line, int from, int width)
{
    const QString field = mid(line, from, width);
    QString trimmed = field;
    while (!trimmed.isEmpty() && trimmed.at(0) == QLatin1Char(' '))
        trimmed.remove(0, 1);
    // Only the leading digits count: a field of zeros, or of letters, is no number.
    QString lead;
    for (const QChar c : trimmed) {
        if (!c.isDigit() || c.unicode() >= 128)
            break;
        lead.append(c);
    }
    // The digits decide whether there is a number, but the result is the whole field less its
    // leading blanks. "  00450A" is therefore kept as "00450A", zeros and letter included, while
    // "000" and "A12" give Null.
    if (lead.isEmpty() || QString(lead).remove(QLatin1Char('0')).isEmpty())
        return {};
    return trimmed;
}

QVariant Vade_fch(const QString& line, int from)
{
    QString field = mid(line, from, 6);
    while (!field.isEmpty() && field.at(0) == QLatin1Char(' '))
        field.remove(0, 1);
    // One leading blank is allowed, for a year whose first zero was left out: " 50312" has five
    // characters and reads as 05-03-12. Anything shorter gives Null.
    if (field.size() < 5)
        return {};
    // Reads two columns with blanks as zeros. Text that is not a number, or a line that ends
    // before the field, gives -1, which the test below turns into Null.
    auto part = [&](int at) {
        bool ok = false;
        const int n = Vade_cod(line, at, 2).toInt(&ok);
        return ok ? n : -1;
    };
    const int day = part(from + 4), month = part(from + 2), year = part(from);
    if (day < 0 || month < 0 || year < 0)
        return {};
    // Two-digit years split at 30: 29 is 2029 and 30 is 1930. A zero day or month passes the test
    // for negatives and is stopped by isValid.
    const QDate date(year < 30 ? 2000 + year : 1900 + year, month, day);
    if (!date.isValid())
        return {};
    return QDateTime(date, QTime(0, 0));
}

namespace {

// The rows of one table read from a file: one per key, the last line of a key winning, as if
// each line had been written in turn.
struct Rows {
    QList<QList<QVariant>> rows;
    // Maps a key to its index in rows; this stays valid because rows are replaced in place or
    // appended, never removed.
    QHash<QString, qsizetype> at;
    void put(const QString& key, QList<QVariant> row)
    {
        const auto i = at.constFind(key);
        if (i != at.constEnd()) {
            // The later row takes the earlier one's place, so the row order remains that of each
            // key's first line.
            rows[*i] = std::move(row);
            return;
        }
        // The size before the append is the index the new row is about to get, so this has to come
        // first.
        at.insert(key, rows.size());
        rows.append(std::move(row));
    }
};

// Chooses the array type and the text form of a column in overRows and arrayOf, and the literal
// writer for a file database.
enum class Kind { Text, Number, Moment };

struct Column {
    QString name;
    Kind kind = Kind::Text;
};

// One table of the import: its key columns first, then the data columns its update sets.
struct Table {
    QString name;
    QList<Column> columns;
    // How many of the leading columns make up the key: upsert uses them as the conflict target and
    // updates the rest.
    int keys = 1;
};

const Table MediPrin{QStringLiteral("MEDICAME_PRIN"),
                     {{QStringLiteral("medi_med")}, {QStringLiteral("nomb_med")}, {QStringLiteral("esta_med")}}};
// Written by writeDetails, not by upsert, since a detail row is inserted under a different
// condition. The columns still name the fields of "u" that its SQL uses.
const Table MediDeta{QStringLiteral("MEDICAME_DETA"),
                     {{QStringLiteral("medi_mdd")},
                      {QStringLiteral("labo_mdd")},
                      {QStringLiteral("orig_mdd")},
                      {QStringLiteral("psic_mdd")},
                      {QStringLiteral("estu_mdd")},
                      {QStringLiteral("vent_mdd")}}};
const Table MediPres{QStringLiteral("MEDICAME_PRES"),
                     {{QStringLiteral("medi_mes")},
                      {QStringLiteral("prsn_mes")},
                      {QStringLiteral("nomb_mes")},
                      {QStringLiteral("troq_mes")},
                      {QStringLiteral("barr_mes")},
                      {QStringLiteral("pami_mes")},
                      {QStringLiteral("ioma_mes")},
                      {QStringLiteral("ioma_mes_norm")},
                      {QStringLiteral("esta_mes")}},
                     2};
const Table MediPrec{QStringLiteral("MEDICAME_PREC"),
                     {{QStringLiteral("medi_mep")},
                      {QStringLiteral("prsn_mep")},
                      {QStringLiteral("prec_mep"), Kind::Number},
                      {QStringLiteral("fech_mep"), Kind::Moment}},
                     2};
const Table TeraPrin{QStringLiteral("TERAPEUT_PRIN"),
                     {{QStringLiteral("tera_ter")}, {QStringLiteral("nomb_ter")}, {QStringLiteral("esta_ter")}}};
const Table MediTera{QStringLiteral("MEDICAME_TERA"),
                     {{QStringLiteral("medi_met")},
                      {QStringLiteral("tera_met")},
                      {QStringLiteral("espe_met")},
                      {QStringLiteral("vias_met")},
                      {QStringLiteral("mios_met")},
                      {QStringLiteral("impo_met")}},
                     2};
const Table DrogPrin{QStringLiteral("DROGAS_PRIN"),
                     {{QStringLiteral("drog_dro")}, {QStringLiteral("nomb_dro")}, {QStringLiteral("esta_dro")}}};
const Table MediDrog{QStringLiteral("MEDICAME_DROG"),
                     {{QStringLiteral("medi_meg")},
                      {QStringLiteral("drog_meg")},
                      {QStringLiteral("espe_meg")},
                      {QStringLiteral("vias_meg")},
                      {QStringLiteral("mios_meg")},
                      {QStringLiteral("impo_meg")}},
                     2};
const Table LaboPrin{QStringLiteral("LABORATO_PRIN"),
                     {{QStringLiteral("labo_lab")}, {QStringLiteral("nomb_lab")}, {QStringLiteral("esta_lab")}}};

// Keeps the field as it stands, blanks around it included, whereas Vade_nom normalises it.
QVariant text(const QString& line, int from, int width)
{
    const QString field = mid(line, from, width);
    return blank(field) ? QVariant() : QVariant(field);
}

// The link of a medicine with an action or a drug: code in 2-5, medicine in 6-12, then its data.
QList<QVariant> linkRow(const QString& line)
{
    // The medicine comes first here although the line has it second, because MediTera and MediDrog
    // both start with the medicine column. Column 31 is not read.
    return {Vade_cod(line, 6, 7),  Vade_cod(line, 2, 4),  text(line, 13, 6),
            Vade_nom(line, 19, 6), Vade_nom(line, 25, 6), Vade_nom(line, 32, 1)};
}

// What a file gives: its shortest line (the end of its key fields), its state column (0: none used
// to skip) and the rows of its lines.
struct Read {
    Rows main;
    Rows deta; // baspro.txt's details
    // Counts lines taken, not rows: two lines with the same key add 2 here but leave one row in
    // main.
    int kept = 0;
};

QString refusal(const QString& file, int line, const QString& what)
{
    return QStringLiteral("%1 en la Línea %2 del Archivo %3 !!").arg(what, QString::number(line), file);
}

// Reads a file's lines into rows; false with the refusal when a line cannot be taken.
bool readLines(const QString& name, const QString& content, bool complete, Read& out, QString* error)
{
    // The first number is where the last key field ends: in baspre.txt the presentation takes
    // columns 9 and 10, hence 10. With 0 as state column no line is skipped, so a basate.txt line
    // is kept whatever its column 51 holds.
    static const QHash<QString, QPair<int, int>> shape{
        // shortest line (end of the key fields), state column used to skip
        {QStringLiteral("baspro.txt"), {7, 58}}, {QStringLiteral("baspre.txt"), {10, 98}},
        {QStringLiteral("basprc.txt"), {10, 0}}, {QStringLiteral("basate.txt"), {5, 0}},
        {QStringLiteral("basatp.txt"), {12, 0}}, {QStringLiteral("basdro.txt"), {5, 51}},
        {QStringLiteral("basdp.txt"), {12, 0}},  {QStringLiteral("baslab.txt"), {6, 22}},
    };
    const auto [shortest, state] = shape.value(name);
    // A DOS end-of-file mark ends the file's text.
    const qsizetype end = content.indexOf(QChar(0x1A));
    const QStringList lines = (end < 0 ? content : content.left(end)).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty())
            continue;
        // Counted from 1 with empty lines included, so the number in a refusal is the one a text
        // editor shows.
        const int number = int(i + 1);
        // Tested before the padding below, which would make every line long enough, and before the
        // skip, so a withdrawn line cut inside its key refuses the import too.
        if (line.size() < shortest) {
            *error = refusal(name, number, QStringLiteral("Registro Incompleto"));
            return false;
        }
        // The line is not padded yet; one that ends before its state column gives an empty mark
        // here and is kept.
        if (state > 0 && !complete && mid(line, state, 1) == QLatin1String("B"))
            continue;
        // Past the end of a line its fields are blank, as in a full-width line.
        line = line.leftJustified(98, QLatin1Char(' '));
        ++out.kept;
        if (name == QLatin1String("baspro.txt")) {
            const QString code = Vade_cod(line, 1, 7);
            out.main.put(code, {code, Vade_nom(line, 8, 40), Vade_mar(line, 58)});
            const QString labo = Vade_cod(line, 49, 5);
            // A blank column gives the first value. Otherwise the result is the second value, or
            // the character itself when that is empty: "X" in column 54 gives "I", while "X" in
            // column 55 stays "X".
            auto flag = [&](int column, const QString& ifBlank, const QString& ifSet) {
                const QString c = mid(line, column, 1);
                return blank(c) ? ifBlank : ifSet.isEmpty() ? c : ifSet;
            };
            // Shares the code with main, so both lists keep the same medicines. Column 57 is read
            // before 56 because estu_mdd precedes vent_mdd in MediDeta.
            out.deta.put(code, {code, labo, flag(54, QStringLiteral("N"), QStringLiteral("I")),
                                flag(55, QStringLiteral("N"), {}), flag(57, QStringLiteral("N"), {}),
                                flag(56, QStringLiteral("R"), QStringLiteral("L"))});
        } else if (name == QLatin1String("baspre.txt")) {
            // Column 8 lies between the two codes and is not read. Medicine and presentation
            // together form the key, as MediPres has two key columns.
            const QString medi = Vade_cod(line, 1, 7), prsn = Vade_cod(line, 9, 2);
            out.main.put(medi + QLatin1Char('|') + prsn,
                         {medi, prsn, Vade_nom(line, 11, 60), Vade_nro(line, 74, 8), Vade_nro(line, 85, 13),
                          Vade_mar(line, 72), Vade_mar(line, 82), Vade_mar(line, 83), Vade_mar(line, 98)});
        } else if (name == QLatin1String("basprc.txt")) {
            const QString medi = Vade_cod(line, 1, 7), prsn = Vade_cod(line, 9, 2);
            // A decimal comma becomes the point Vade_val looks for, so "1234,50" gives "1234.50".
            // The field is 13 wide and can hold more than ten whole digits, hence the check that
            // follows; it leaves the sign out of the count.
            const QString price = Vade_val(mid(line, 12, 13).replace(QLatin1Char(','), QLatin1Char('.')));
            // The column holds ten whole digits: a longer price is refused, never cut.
            if (price.section(QLatin1Char('.'), 0, 0).remove(QLatin1Char('-')).size() > 10) {
                *error = refusal(name, number, QStringLiteral("Precio Fuera de Rango"));
                return false;
            }
            out.main.put(medi + QLatin1Char('|') + prsn, {medi, prsn, price, Vade_fch(line, 26)});
        } else if (name == QLatin1String("basate.txt") || name == QLatin1String("basdro.txt")) {
            // Both masters share one layout: code in 2-5, name in 6-50, state in 51.
            const QString code = Vade_cod(line, 2, 4);
            out.main.put(code, {code, Vade_nom(line, 6, 45), Vade_mar(line, 51)});
        } else if (name == QLatin1String("baslab.txt")) {
            const QString code = Vade_cod(line, 2, 5);
            out.main.put(code, {code, Vade_nom(line, 7, 15), Vade_mar(line, 22)});
        } else {
            // What remains is the two link files. Row values 0 and 1 are the medicine and its
            // action or drug, the two key columns.
            const QList<QVariant> row = linkRow(line);
            out.main.put(row.at(0).toString() + QLatin1Char('|') + row.at(1).toString(), row);
        }
    }
    return true;
}

// The name has to be one of the eight from Vade_arc: for another one value() would give a null
// pointer, which is dereferenced here.
const Table& tableOf(const QString& file)
{
    static const QHash<QString, const Table*> tables{
        {QStringLiteral("baspro.txt"), &MediPrin}, {QStringLiteral("baspre.txt"), &MediPres},
        {QStringLiteral("basprc.txt"), &MediPrec}, {QStringLiteral("basate.txt"), &TeraPrin},
        {QStringLiteral("basatp.txt"), &MediTera}, {QStringLiteral("basdro.txt"), &DrogPrin},
        {QStringLiteral("basdp.txt"), &MediDrog},  {QStringLiteral("baslab.txt"), &LaboPrin},
    };
    return *tables.value(file);
}

// A column of values as a server array: every element quoted, Null unquoted.
QString arrayOf(const QList<QList<QVariant>>& rows, int column, Kind kind)
{
    QString a = QStringLiteral("{");
    for (qsizetype r = 0; r < rows.size(); ++r) {
        if (r > 0)
            a.append(QLatin1Char(','));
        const QVariant& v = rows.at(r).at(column);
        // Inside a PostgreSQL array the bare word NULL is a null element, while "NULL" in quotes
        // would be four letters of text.
        if (v.isNull()) {
            a.append(QLatin1String("NULL"));
            continue;
        }
        QString s =
            kind == Kind::Moment ? v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : v.toString();
        s.remove(QChar(0));
        // Backslashes are doubled first; done after the quotes, this would also double the
        // backslashes just added to escape them. The text 5" becomes "5\"" in the array.
        s.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
        a.append(QLatin1Char('"') + s + QLatin1Char('"'));
    }
    a.append(QLatin1Char('}'));
    return a;
}

// The file database's counterpart of arrayOf: one value written into the SQL text, in the form its
// kind needs.
QString literal(const QVariant& v, Kind kind)
{
    if (v.isNull())
        return QStringLiteral("Null");
    switch (kind) {
    case Kind::Number:
        return Lite_num(v.toString());
    case Kind::Moment:
        return Lite_fhr(v);
    case Kind::Text:
        break;
    }
    return Lite_txt(v.toString());
}

QString names(const QList<Column>& columns, const QString& prefix = {})
{
    QStringList n;
    for (const Column& c : columns)
        n << prefix + c.name;
    return n.join(QStringLiteral(", "));
}

// Runs a statement over every row: `source(s)` is the select of the rows as "u" with the
// table's column names. On the server one statement takes every row as arrays; a file database
// runs it once per row, with the row's literals.
bool overRows(const Table& t, const QList<QList<QVariant>>& rows, const std::function<QString(const QString&)>& sql)
{
    // With no rows there is nothing to run and the step counts as done, so an empty file does not
    // fail the import.
    if (rows.isEmpty())
        return true;
    // Without a connection object the row-by-row branch is taken, as for a file database.
    if (Cnx_prin && Cnx_prin->isServer()) {
        QStringList args;
        QList<QVariant> params;
        for (qsizetype i = 0; i < t.columns.size(); ++i) {
            const Kind k = t.columns.at(i).kind;
            // Each column travels as a single array parameter, so the number of parameters depends
            // on the columns and not on the rows. A leading underscore is PostgreSQL's name for an
            // array type: _text is text[].
            args << QStringLiteral("$%1::%2").arg(i + 1).arg(k == Kind::Number   ? QStringLiteral("_numeric")
                                                             : k == Kind::Moment ? QStringLiteral("_timestamp")
                                                                                 : QStringLiteral("_text"));
            params << arrayOf(rows, int(i), k);
        }
        // unnest with several arrays puts their n-th elements side by side, which rebuilds the
        // rows. For MediPrin the source reads: select * from unnest($1::_text, $2::_text,
        // $3::_text) as u(medi_med, nomb_med, esta_med).
        return Grab_prm(sql(QStringLiteral("select * from unnest(%1) as u(%2)")
                                .arg(args.join(QStringLiteral(", ")), names(t.columns))),
                        params);
    }
    for (const QList<QVariant>& row : rows) {
        QStringList values;
        for (qsizetype i = 0; i < t.columns.size(); ++i)
            values << literal(row.at(i), t.columns.at(i).kind) + QStringLiteral(" as ") + t.columns.at(i).name;
        // Stops at the first row that fails; the rows already written are undone by the rollback
        // in Impo_vad.
        if (!Grab_sql(sql(QStringLiteral("select ") + values.join(QStringLiteral(", ")))))
            return false;
    }
    return true;
}

// Insert-if-missing-then-update of every row by its key.
bool upsert(const Table& t, const QList<QList<QVariant>>& rows)
{
    // For MediTera the keys are medi_met and tera_met, and the other four columns become sets such
    // as "espe_met = excluded.espe_met", where excluded is the row that could not be inserted.
    const QList<Column> keys = t.columns.mid(0, t.keys);
    QStringList sets;
    for (const Column& c : t.columns.mid(t.keys))
        sets << QStringLiteral("%1 = excluded.%1").arg(c.name);
    return overRows(t, rows, [&](const QString& source) {
        // "where true" keeps a parser such as SQLite's from taking "on conflict" for the "on" of a
        // join. All values go through one arg call, so a "%1" inside a name in source is not
        // replaced in turn.
        return QStringLiteral("insert into [%1] (%2) select %3 from (%4) as u where true "
                              "on conflict (%5) do update set %6")
            .arg(t.name, names(t.columns), names(t.columns, QStringLiteral("u.")), source, names(keys),
                 sets.join(QStringLiteral(", ")));
    });
}

// A medicine's details: their row comes only with a new medicine, then every detail row of the
// file's medicines is set.
bool writeDetails(const QList<QList<QVariant>>& rows)
{
    // Has to run before the medicines are written: "not exists" looks for the code in
    // MEDICAME_PRIN, and after the upsert it would find every one and insert nothing.
    const bool inserted = overRows(MediDeta, rows, [](const QString& source) {
        return QStringLiteral("insert into [MEDICAME_DETA] (medi_mdd) select u.medi_mdd from (%1) as u "
                              "where not exists (select 1 from [MEDICAME_PRIN] m where m.medi_med = u.medi_mdd) "
                              "on conflict do nothing")
            .arg(source);
    });
    // The insert sets just the code, so new rows get their data here too. A medicine already known
    // but without a details row matches nothing and stays without one.
    return inserted && overRows(MediDeta, rows, [](const QString& source) {
               return QStringLiteral("update [MEDICAME_DETA] set labo_mdd = u.labo_mdd, orig_mdd = u.orig_mdd, "
                                     "psic_mdd = u.psic_mdd, estu_mdd = u.estu_mdd, vent_mdd = u.vent_mdd "
                                     "from (%1) as u where [MEDICAME_DETA].medi_mdd = u.medi_mdd")
                   .arg(source);
           });
}

// A charge for every presentation of a known medicine that has none, coded medicine "-"
// presentation; its details row with it. Existing charges are left as they are.
int createCharges(bool* ok)
{
    // Medicine 0001234 with presentation 01 gives charge 0001234-01. Joining with a Null gives
    // Null, so when one name is missing coalesce falls back to the other, then to the code. The
    // joins cover the whole tables, not just the rows imported now. The final count is of the
    // details rows, one for each new charge.
    const Recordset rs = Abre_rst(QStringLiteral(
        "with nuevos as (insert into [CARGOS_PRIN] (carg_crg, nomb_crg, tcrg_crg, expl_crg, alte_crg) "
        "select c.carg_crg, left(coalesce(c.nomb_med || ' ** ' || c.nomb_mes, c.nomb_med, c.nomb_mes, c.carg_crg), 64), "
        "'M', 1, nullif(left(c.barr_mes, 20), '') from (select m.medi_med || '-' || p.prsn_mes as carg_crg, "
        "m.nomb_med, p.nomb_mes, p.barr_mes from [MEDICAME_PRIN] m join [MEDICAME_PRES] p on p.medi_mes = m.medi_med) c "
        "where not exists (select 1 from [CARGOS_PRIN] k where k.carg_crg = c.carg_crg) order by c.carg_crg "
        "returning carg_rgt), "
        "detalle as (insert into [CARGOS_DETA] (carg_rgt) select carg_rgt from nuevos returning carg_rgt) "
        "select count(*) from detalle"));
    *ok = rs.isOpen() && !rs.eof();
    // A count gives one row even when it is 0, so a result without a row means the statement
    // failed, not that there was nothing to create.
    return *ok ? rs.field(0).toInt() : 0;
}

// The file of the name in the folder, its letters in any case (the files come from Windows).
QString fileIn(const QDir& dir, const QString& name)
{
    if (dir.exists(name))
        return dir.filePath(name);
    // Without QDir::CaseSensitive the name filter ignores case, so BASPRO.TXT is found. An empty
    // result tells Impo_vad that the file is missing.
    const QStringList found = dir.entryList({name}, QDir::Files);
    return found.isEmpty() ? QString() : dir.filePath(found.first());
}

} // namespace

VadeResult Impo_vad(const QString& folder, bool complete, const std::function<void(const VadeFile&, int)>& kept)
{
    VadeResult result;
    const QDir dir(folder.isEmpty() ? QDir::currentPath() : folder);
    struct Loaded {
        QString name;
        Read read;
    };
    QList<Loaded> loaded;
    for (const VadeFile& f : Vade_arc()) {
        const QString path = fileIn(dir, f.name);
        if (path.isEmpty())
            continue;
        QFile file(path);
        // A file that exists but cannot be opened refuses the import, while a missing one is
        // passed over above.
        if (!file.open(QIODevice::ReadOnly)) {
            result.error = QStringLiteral("No se Puede Leer el Archivo %1 !!").arg(f.name);
            return result;
        }
        const std::optional<QString> text = Vade_doc(file.readAll());
        if (!text) {
            result.error = QStringLiteral("No se Puede Leer el Archivo %1 !!").arg(f.name);
            return result;
        }
        Loaded l{f.name, {}};
        if (!readLines(f.name, *text, complete, l.read, &result.error))
            return result;
        // Called while reading, before anything is written, so the counts of earlier files have
        // been reported even if a later file refuses the import.
        if (kept)
            kept(f, l.read.kept);
        loaded.append(std::move(l));
    }

    // From here on failures leave result.error empty: ok false with no text means the database
    // step failed, not the reading.
    if (!Tran_ini())
        return result;
    bool ok = true;
    for (const Loaded& l : loaded) {
        // The details go ahead of the medicines because writeDetails tells a new medicine by its
        // absence from MEDICAME_PRIN.
        if (l.name == QLatin1String("baspro.txt"))
            ok = ok && writeDetails(l.read.deta.rows);
        // Once a step has failed, the && keeps the remaining ones from running in a transaction
        // that will be undone.
        ok = ok && upsert(tableOf(l.name), l.read.main.rows);
    }
    // Medicine charges are made by the server's own statement; a file database has none to make.
    if (ok && Cnx_prin && Cnx_prin->isServer())
        result.charges = createCharges(&ok);
    if (!ok) {
        Tran_anu();
        return result;
    }
    result.ok = Tran_fin();
    // If the commit fails the charges counted above were not kept either, so the count goes back
    // to 0.
    if (!result.ok)
        result.charges = 0;
    return result;
}

} // namespace velmor
