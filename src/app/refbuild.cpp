// velmor-refbuild: builds the reference databases that seed a new environment, one SQLite file
// per catalog, from the text data of the repository. The menu tree comes from the dispatch table
// (so the two cannot drift) and the print templates from their text descriptions. The build
// checks what the seeding relies on and, on the first fault of each check, names the table and
// the row; nothing is written unless every check passes.
#include "admin/logic/dispatchtable.h"
#include "platform/db/sqliteconnection.h"
#include "platform/workbook/workbook.h"
#include "schema/reference.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <cstdio>

using namespace velmor;

namespace {

// Only data, dispatch and out are demanded by main; each option takes one value, --sources adds up
// when repeated, and for the others the last value given wins.
const char* const usage =
    "Uso: velmor-refbuild --data CARPETA --templates CARPETA --dispatch dispatch.def --out CARPETA\n"
    "                     [--tables tables.def] [--sources CARPETA]...\n"
    "Cada subcarpeta de --data es un catálogo; cada archivo TABLA.tsv de ella, una tabla.\n";

// A fault of the data: the message names the file (table) and line (row) where it can.
struct Fault {
    QString text;
};

// Every check reports through this throw, so callers can use a checked value on the next line
// without another test. The noreturn mark also lets lineOf end on a call to it without a return
// value.
[[noreturn]] void fault(const QString& text) { throw Fault{text}; }

// The order matters: writeCatalog uses the number of the enumerator as an index into its list of
// SQLite type names, so Int, number 1, must meet "INTEGER". A new type needs a name at the same
// place there and a case in readTable.
enum class Type { Text, Int, Real, Blob };

struct Column {
    QString name;
    Type type = Type::Text;
    Column() = default;
    // Not explicit on purpose of use: the column lists given to generated() are written as
    // {"pres_prs"} or {"orde_prs", Type::Int} and convert through this constructor.
    Column(const char* n, Type t = Type::Text) : name(QString::fromLatin1(n)), type(t) {}
};

// Values are found by position: entry c of a row belongs to columns[c], and entry r of lines
// belongs to rows[r]. Whoever adds a row must add its line too and give one value per column,
// since the checks and the insert index both without testing.
struct Table {
    QString catalog;
    QString name;
    QString source; // file the rows came from, for messages
    QList<Column> columns;
    QList<QList<QVariant>> rows;
    QList<int> lines; // source line of each row; 0 for generated rows

    // Case is ignored, so checks.txt may write a column in either case; -1 means the table has no
    // such column.
    int column(const QString& name) const
    {
        for (int i = 0; i < columns.size(); ++i)
            if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    // For callers that cannot go on without the column: it throws a Fault instead of handing back
    // -1, so the result can index a row directly.
    int require(const QString& name) const
    {
        const int c = column(name);
        if (c < 0)
            fault(QStringLiteral("%1/%2: falta la columna %3").arg(catalog, this->name, name));
        return c;
    }
    QString where(int row) const
    {
        if (lines.value(row) > 0)
            return QStringLiteral("%1/%2, fila de la línea %3 de %4")
                .arg(catalog, name, QString::number(lines[row]), source);
        return QStringLiteral("%1/%2, fila %3").arg(catalog, name, QString::number(row + 1));
    }
};

// The name keeps the spelling of the data subfolder, because it becomes the file name of the
// database; lookups go through the upper-case key in Context. The map keeps tables sorted by name,
// which fixes the order they are written in.
struct Catalog {
    QString name;
    QMap<QString, Table> tables; // by table name
};

// ---------------------------------------------------------------------------------------------
// Text tables: UTF-8, tab-separated, a header of column names ("name" or "name:int", ":real",
// ":blob"), lines starting with "#" are comments, an empty field is Null; "\t", "\n", "\r" and
// "\\" stand for a tab, a line feed, a carriage return and a backslash.

QString unescape(const QString& s)
{
    if (!s.contains(QLatin1Char('\\')))
        return s;
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        // A backslash that ends the field has nothing to escape and is kept as it is.
        if (s[i] != QLatin1Char('\\') || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        const QChar n = s[++i];
        // A character without a special meaning stands for itself. This is also how a row can
        // begin with "#": written as "\#" the line is not taken for a comment, and the field still
        // comes out as "#".
        out += n == QLatin1Char('t')   ? QChar(u'\t')
               : n == QLatin1Char('n') ? QChar(u'\n')
               : n == QLatin1Char('r') ? QChar(u'\r')
                                       : n;
    }
    return out;
}

QStringList readLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        fault(QStringLiteral("%1: no se puede leer").arg(path));
    QString text = QString::fromUtf8(f.readAll());
    // Files with Windows line ends read the same as the others. A carriage return that belongs to
    // the data has to be written as the escape "\r", since the raw character is lost here.
    text.remove(QLatin1Char('\r'));
    // A file that ends in a line feed gives one last empty line; the callers skip empty lines, so
    // it makes no row. The index in the list plus 1 is the line number used in messages.
    return text.split(QLatin1Char('\n'));
}

Table readTable(const QString& catalog, const QString& path)
{
    // Both patterns do more than keep a style: writeCatalog puts table and column names into its
    // SQL without quotes, so they must stay plain identifiers.
    static const QRegularExpression tableName(QStringLiteral("^[A-Z][A-Z0-9_]*$"));
    static const QRegularExpression columnName(QStringLiteral("^[a-z][a-z0-9_]*$"));
    Table t;
    t.catalog = catalog;
    t.name = QFileInfo(path).completeBaseName();
    t.source = QFileInfo(path).fileName();
    if (!tableName.match(t.name).hasMatch())
        fault(QStringLiteral("%1/%2: nombre de tabla no válido").arg(catalog, t.source));
    const QStringList lines = readLines(path);
    bool header = true;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        // Since an empty line is no row, a table of a single column cannot hold a Null row.
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // The split comes before unescape, so a tab written as "\t" inside a value does not start
        // a new field.
        const QStringList fields = line.split(QLatin1Char('\t'));
        const QString at = QStringLiteral("%1/%2, línea %3").arg(catalog, t.source, QString::number(i + 1));
        if (header) {
            for (const QString& f : fields) {
                Column c;
                const QStringList parts = f.split(QLatin1Char(':'));
                c.name = parts[0];
                // value(1) gives an empty text when the header has no ":type", and the column then
                // keeps the default, Text. "orde_prs:int" splits into the name orde_prs and the
                // type int.
                const QString type = parts.value(1);
                if (parts.size() > 2 || !columnName.match(c.name).hasMatch())
                    fault(at + QStringLiteral(": columna no válida «%1»").arg(f));
                if (type == QLatin1String("int"))
                    c.type = Type::Int;
                else if (type == QLatin1String("real"))
                    c.type = Type::Real;
                else if (type == QLatin1String("blob"))
                    c.type = Type::Blob;
                else if (!type.isEmpty() && type != QLatin1String("text"))
                    fault(at + QStringLiteral(": tipo desconocido «%1»").arg(type));
                // The new column is looked for before it is appended, otherwise it would find
                // itself.
                if (t.column(c.name) >= 0)
                    fault(at + QStringLiteral(": columna repetida %1").arg(c.name));
                t.columns << c;
            }
            // The first line that is neither empty nor a comment is the header; from here on each
            // such line is a row.
            header = false;
            continue;
        }
        // Empty fields at the end of a row still need their tabs: with three columns, a row
        // holding only the first value is that value followed by two tabs. This equality is what
        // lets the later code index every row by column number.
        if (fields.size() != t.columns.size())
            fault(at + QStringLiteral(": %1 campos, la cabecera tiene %2").arg(fields.size()).arg(t.columns.size()));
        QList<QVariant> row;
        for (int c = 0; c < fields.size(); ++c) {
            const QString v = unescape(fields[c]);
            // Empty means Null for every type, so a text table cannot express an empty string as
            // something different from Null. It also keeps the number conversions from failing on
            // a field left blank.
            if (v.isEmpty()) {
                row << QVariant();
                continue;
            }
            // Only the two number conversions can set this to false; the Blob and Text cases leave
            // it true.
            bool ok = true;
            switch (t.columns[c].type) {
            case Type::Int:
                row << QVariant(v.toLongLong(&ok));
                break;
            case Type::Real:
                row << QVariant(v.toDouble(&ok));
                break;
            case Type::Blob:
                // Binary data is written in Base64, which has no tabs or line feeds that could
                // break the row.
                row << QVariant(QByteArray::fromBase64(v.toLatin1()));
                break;
            case Type::Text:
                row << QVariant(v);
                break;
            }
            if (!ok)
                fault(at + QStringLiteral(": %1 no es un número: «%2»").arg(t.columns[c].name, v));
        }
        t.rows << row;
        // This must stay next to the append of the row, so both lists keep the same length.
        t.lines << i + 1;
    }
    // A file with only comments is a fault, while one with a header and no rows is a valid empty
    // table.
    if (header)
        fault(QStringLiteral("%1/%2: sin cabecera").arg(catalog, t.source));
    return t;
}

// A table the build makes itself, for the first catalog.
Table generated(const char* name, const char* source, const QList<Column>& columns)
{
    Table t;
    t.catalog = QStringLiteral("Zern0");
    t.name = QString::fromLatin1(name);
    t.source = QString::fromLatin1(source);
    t.columns = columns;
    return t;
}

// ---------------------------------------------------------------------------------------------
// The menu tree: every code the dispatcher opens and every prefix of one, named by the menu
// names file (codes, or form classes for all their codes) and the folder names file.

struct NameFile {
    QMap<QString, QString> names;
    // The line of each key, kept so that buildMenu can point at an entry that has gone stale long
    // after the file was read.
    QMap<QString, int> lines;
    QString source;
};

// Serves both the items file and the folders file; a key is taken as it stands, and whether it
// means anything is decided in buildMenu. Escapes are not undone here, unlike in the data tables.
NameFile readNames(const QString& path)
{
    NameFile n;
    n.source = QFileInfo(path).fileName();
    const QStringList lines = readLines(path);
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].isEmpty() || lines[i].startsWith(QLatin1Char('#')))
            continue;
        const QStringList f = lines[i].split(QLatin1Char('\t'));
        const QString at = QStringLiteral("%1, línea %2").arg(n.source, QString::number(i + 1));
        // Exactly one tab is expected, and a name made only of spaces counts as missing.
        if (f.size() != 2 || f[0].isEmpty() || f[1].trimmed().isEmpty())
            fault(at + QStringLiteral(": se esperaba CLAVE<tab>NOMBRE"));
        if (f[1].size() > 64)
            fault(at + QStringLiteral(": el nombre pasa de 64 caracteres"));
        // Without this check a second entry would silently replace the first one in the map.
        if (n.names.contains(f[0]))
            fault(at + QStringLiteral(": %1 repetido").arg(f[0]));
        n.names.insert(f[0], f[1]);
        n.lines.insert(f[0], i + 1);
    }
    return n;
}

// Tells the two kinds of key in the items file apart: one that starts with "Frm" or "frm" is a
// form class, anything else is a code. buildMenu needs this to know which set a name must be found
// in.
bool isFormKey(const QString& key)
{
    return key.startsWith(QLatin1String("Frm")) || key.startsWith(QLatin1String("frm"));
}

// Gives the rows that stand for menu items. The same list later serves the menu rule and the
// "@dispatch:" values, so a row dropped here counts for neither of them.
QList<DispatchRow> menuRows(const QString& dispatchPath)
{
    QFile f(dispatchPath);
    if (!f.open(QIODevice::ReadOnly))
        fault(QStringLiteral("%1: no se puede leer").arg(dispatchPath));
    QList<DispatchRow> rows;
    try {
        rows = parseDispatch(QString::fromUtf8(f.readAll()));
    } catch (const DispatchError& e) {
        // The parser has its own exception; turning it into a Fault lets the one handler in main
        // report it like any other fault of the data.
        fault(QString::fromUtf8(e.what()));
    }
    // A code that opens nothing is no menu item.
    rows.erase(
        std::remove_if(rows.begin(), rows.end(), [](const DispatchRow& r) { return r.rule == InstanceRule::None; }),
        rows.end());
    return rows;
}

// Only proper prefixes are collected: the code "ABC" gives "A" and "AB", and a code of one
// character gives none. Prefixes shared by several codes appear once.
QSet<QString> prefixesOf(const QList<DispatchRow>& rows)
{
    QSet<QString> out;
    for (const auto& r : rows)
        for (int n = 1; n < r.code.size(); ++n)
            out.insert(r.code.left(n));
    return out;
}

// First gives every code and folder a name, then refuses names without a use, and only then makes
// the rows. Names are therefore complete in both directions: none missing and none left over.
Table buildMenu(const QList<DispatchRow>& rows, const NameFile& items, const NameFile& folders)
{
    QMap<QString, QString> name; // code -> name, ordered by code
    QSet<QString> forms, leaves;
    for (const auto& r : rows) {
        forms.insert(r.formClass);
        leaves.insert(r.code);
        // The name given to the code itself wins; the name of its form class is the fallback, so
        // one entry can serve all the codes of a form.
        const QString n = items.names.value(r.code, items.names.value(r.formClass));
        if (n.isEmpty())
            fault(QStringLiteral("%1: falta el nombre de %2 (%3)").arg(items.source, r.code, r.formClass));
        name.insert(r.code, n);
    }
    const QSet<QString> prefixes = prefixesOf(rows);
    for (const QString& p : prefixes) {
        if (!folders.names.contains(p))
            fault(QStringLiteral("%1: falta el nombre de la carpeta %2").arg(folders.source, p));
        // A prefix that is also a code of its own takes the folder's name here, replacing the
        // item's, but it is still written with type P below because leaves contains it.
        name.insert(p, folders.names.value(p));
    }
    // Names nobody uses any more are stale data: the dispatcher changed.
    for (auto it = items.names.begin(); it != items.names.end(); ++it)
        if (isFormKey(it.key()) ? !forms.contains(it.key()) : !leaves.contains(it.key()))
            fault(QStringLiteral("%1, línea %2: %3 no está en la tabla del despachador")
                      .arg(items.source, QString::number(items.lines.value(it.key())), it.key()));
    for (auto it = folders.names.begin(); it != folders.names.end(); ++it)
        if (!prefixes.contains(it.key()))
            fault(QStringLiteral("%1, línea %2: %3 no es carpeta de ningún código del despachador")
                      .arg(folders.source, QString::number(folders.lines.value(it.key())), it.key()));

    Table t =
        generated("PRESTACI_PRIN", "dispatch.def",
                  {{"pres_prs"}, {"pres_prs_madr"}, {"nomb_prs"}, {"orde_prs", Type::Int}, {"tipo_prs"}, {"esta_prs"}});
    // How many children each parent has so far. The map yields codes in sorted order, so with "A",
    // "AB" and "AC" the row "A" gets order 1 among the top items, "AB" gets 1 under "A" and "AC"
    // gets 2.
    QHash<QString, int> siblings;
    QHash<QString, QString> seen; // parent + name -> code: a folder's items must be told apart
    for (auto it = name.begin(); it != name.end(); ++it) {
        const QString& code = it.key();
        // The parent is the code without its last character. Its row exists, because buildMenu
        // added every proper prefix to the map, and it comes first, because a prefix sorts before
        // the longer code.
        const QString parent = code.left(code.size() - 1);
        // The line feed keeps parent and name apart; neither can contain one, since both files are
        // read line by line.
        const QString key = parent + QLatin1Char('\n') + it.value();
        if (seen.contains(key))
            fault(QStringLiteral("Zern0/PRESTACI_PRIN: %1 y %2 se llaman igual en la misma carpeta: «%3»")
                      .arg(seen[key], code, it.value()));
        seen.insert(key, code);
        const int order = ++siblings[parent];
        // The values follow the column list given to generated() above, so a change in one needs
        // the same change in the other. An item at the top has a Null parent, which the menu rule
        // reads back as an empty text.
        t.rows << QList<QVariant>{code,
                                  parent.isEmpty() ? QVariant() : QVariant(parent),
                                  it.value(),
                                  order,
                                  leaves.contains(code) ? QStringLiteral("P") : QStringLiteral("C"),
                                  QStringLiteral("A")};
        t.lines << 0;
    }
    return t;
}

// ---------------------------------------------------------------------------------------------
// Print templates from text descriptions, one file per template code:
//   name "..."  kind XLT  note "..."          the PLANTILL_PRIN row
//   sheet "NAME"                              starts a sheet (the first one renames Hoja1)
//   orientation landscape|portrait  paper N  fit WIDE TALL  titles FIRST LAST
//   width COL CHARS        text CELL "value" [bold] [italic] [size=N]
//   formula CELL "expr"    (a bare "Sheet!A1" shows blank for an empty cell)
//   headings CELL "h1" "h2" ...  (bold, thin line below)
//   merge RANGE            border RANGE bottom|box [thin|medium]

QStringList words(const QString& line, const QString& at)
{
    QStringList out;
    QString cur;
    // The second flag says that a word has begun, even if it has no characters yet. It is what
    // makes "" an empty word instead of nothing, so a template can write an empty value.
    bool quoted = false, any = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            // Inside quotes a doubled quote is one literal quote and the second is skipped. The
            // input "a ""b""" gives the single word a "b", with its last quote closing the word.
            if (c == QLatin1Char('"') && i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
                cur += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                cur += c;
            }
        } else if (c == QLatin1Char('"')) {
            // A quote can also open in the middle of a word and the pieces join: size="9" gives
            // the word size=9.
            quoted = any = true;
        } else if (c.isSpace()) {
            // Several spaces in a row add no empty words, because the flag is already false after
            // the first.
            if (any)
                out << cur;
            cur.clear();
            any = false;
        } else {
            cur += c;
            any = true;
        }
    }
    // A quoted value cannot run on to the next line, since each line is split on its own.
    if (quoted)
        fault(at + QStringLiteral(": comillas sin cerrar"));
    // The last word has no space after it to push it out.
    if (any)
        out << cur;
    return out;
}

struct TemplateRow {
    QString code, name, kind, note;
    // The saved workbook, as it goes into the Blob column deta_pln.
    QByteArray body;
};

workbook::Line lineOf(const QString& w, const QString& at)
{
    if (w == QLatin1String("thin"))
        return workbook::Line::Thin;
    if (w == QLatin1String("medium"))
        return workbook::Line::Medium;
    fault(at + QStringLiteral(": línea desconocida «%1»").arg(w));
}

// A formula that only shows a cell of a data sheet: a spreadsheet shows an empty cell as 0, so
// the cell the form left empty would print a number nobody wrote.
QString shownFormula(const QString& expr)
{
    static const QRegularExpression reference(QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*|'[^']+')![A-Z]{1,3}[0-9]+$"));
    if (!reference.match(expr).hasMatch())
        return expr;
    // Both marks are replaced by the same reference: Datos!B2 becomes
    // IF(ISBLANK(Datos!B2),"",Datos!B2). An expression with more in it, such as Datos!B2+1, does
    // not match the pattern and passes unchanged.
    return QStringLiteral("IF(ISBLANK(%1),\"\",%1)").arg(expr);
}

// Works in two passes: the first reads the file and sorts the instructions by sheet, the second
// carries them out on a workbook. The number of sheets has to be known before the first cell is
// written, because further sheets are made as copies of the blank one.
TemplateRow buildTemplate(const QString& path)
{
    TemplateRow t;
    t.code = QFileInfo(path).completeBaseName();
    // The default when the file has no "kind" line.
    t.kind = QStringLiteral("XLT");
    const QString file = QFileInfo(path).fileName();
    struct Step {
        QStringList w;
        // The position in the file travels with the instruction, so a fault found in the second
        // pass still names its line.
        QString at;
    };
    QList<QList<Step>> sheets;
    QStringList sheetNames;
    const QStringList lines = readLines(path);
    for (int i = 0; i < lines.size(); ++i) {
        const QString at = QStringLiteral("%1, línea %2").arg(file, QString::number(i + 1));
        if (lines[i].trimmed().startsWith(QLatin1Char('#')))
            continue;
        const QStringList w = words(lines[i], at);
        if (w.isEmpty())
            continue;
        const QString& k = w[0];
        // These three may stand anywhere in the file, also after a sheet has started, and a
        // repeated one replaces the earlier value.
        if (k == QLatin1String("name") || k == QLatin1String("kind") || k == QLatin1String("note")) {
            if (w.size() != 2)
                fault(at + QStringLiteral(": %1 lleva un valor").arg(k));
            (k == QLatin1String("name") ? t.name : k == QLatin1String("kind") ? t.kind : t.note) = w[1];
        } else if (k == QLatin1String("sheet")) {
            if (w.size() != 2)
                fault(at + QStringLiteral(": sheet lleva el nombre de la hoja"));
            sheets.append(QList<Step>());
            sheetNames << w[1];
        } else {
            if (sheets.isEmpty())
                fault(at + QStringLiteral(": «%1» antes de la primera hoja").arg(k));
            // An instruction belongs to the last sheet started. Its words are not looked at yet,
            // so a misspelt one comes to light only in the second pass.
            sheets.last().append(Step{w, at});
        }
    }
    if (sheets.isEmpty())
        fault(file + QStringLiteral(": la plantilla no tiene hojas"));
    // These lengths must fit the columns of the environment's table that the row is copied to; the
    // code is the file name, so a long file name fails here as well.
    if (t.name.size() > 64 || t.code.size() > 16 || t.kind.size() > 3 || t.note.size() > 32)
        fault(file + QStringLiteral(": código, nombre, tipo u observación demasiado largos"));

    workbook::Workbook book = workbook::Workbook::blank();
    // Starts at 1 because the blank workbook already brings the first sheet: three sheets need two
    // copies. It runs before any instruction, so what is copied is still blank.
    for (int s = 1; s < sheets.size(); ++s)
        if (!book.copySheet(s))
            fault(file + QStringLiteral(": ") + book.error());
    for (int s = 0; s < sheets.size(); ++s) {
        // The workbook counts its sheets from 1, the two lists here from 0.
        workbook::Sheet* sh = book.sheet(s + 1);
        if (!sh->rename(sheetNames[s]))
            fault(file + QStringLiteral(": ") + book.error());
        // The page settings are read once, changed by the instructions of the sheet and stored
        // once after the last of them; storing them inside the loop is not needed, but leaving out
        // the final store would lose them all.
        workbook::PageSetup page = sh->pageSetup();
        for (const Step& st : sheets[s]) {
            const QStringList& w = st.w;
            const QString& k = w[0];
            // Word 0 is the instruction itself, so arg(1) is its first value. The other helpers
            // get their word through arg, which is why they can use w[n] in their own messages
            // without testing the length.
            auto arg = [&](int n) {
                if (n >= w.size())
                    fault(st.at + QStringLiteral(": faltan valores"));
                return w[n];
            };
            auto range = [&](int n) {
                const auto r = workbook::Range::parse(arg(n));
                if (!r)
                    fault(st.at + QStringLiteral(": referencia no válida «%1»").arg(w[n]));
                return *r;
            };
            auto number = [&](int n) {
                bool ok = false;
                const double v = arg(n).toDouble(&ok);
                if (!ok)
                    fault(st.at + QStringLiteral(": «%1» no es un número").arg(w[n]));
                return v;
            };
            // Reads the optional words from position from to the end, in whatever order they come;
            // the font change holds only what was named. In "text A1 "Total" bold size=12" the
            // styles start at word 3, and "size=12" gives 12 after its five leading characters are
            // cut.
            auto style = [&](const workbook::Range& r, int from) {
                workbook::FontChange f;
                for (int n = from; n < w.size(); ++n) {
                    if (w[n] == QLatin1String("bold"))
                        f.bold = true;
                    else if (w[n] == QLatin1String("italic"))
                        f.italic = true;
                    else if (w[n].startsWith(QLatin1String("size=")))
                        f.size = w[n].mid(5).toDouble();
                    else
                        fault(st.at + QStringLiteral(": estilo desconocido «%1»").arg(w[n]));
                }
                sh->setFont(r, f);
            };
            // Set by the instructions that write cells, and tested once after the chain, where the
            // workbook's own error text is added to the line.
            bool ok = true;
            if (k == QLatin1String("orientation")) {
                page.orientation = arg(1) == QLatin1String("landscape") ? workbook::Orientation::Landscape
                                                                        : workbook::Orientation::Portrait;
            } else if (k == QLatin1String("paper")) {
                page.paperSize = int(number(1));
            } else if (k == QLatin1String("fit")) {
                page.fitToPage = true;
                page.fitWidth = int(number(1));
                page.fitHeight = int(number(2));
            } else if (k == QLatin1String("titles")) {
                page.titleFirstRow = int(number(1));
                page.titleLastRow = int(number(2));
            } else if (k == QLatin1String("width")) {
                // A column letter alone is not a cell reference, so a row is added to make one:
                // "C" is parsed as "C1" and only its column is used.
                const auto r = workbook::Range::parse(arg(1) + QLatin1Char('1'));
                if (!r)
                    fault(st.at + QStringLiteral(": columna no válida «%1»").arg(w[1]));
                sh->setColumnWidth(r->col1, number(2));
            } else if (k == QLatin1String("text") || k == QLatin1String("formula")) {
                const auto r = range(1);
                // Only the upper left cell of the reference is written and styled, even if a range
                // was given.
                ok = sh->set(r.row1, r.col1,
                             k == QLatin1String("text") ? workbook::Value(arg(2))
                                                        : workbook::Value::formula(shownFormula(arg(2))));
                style(workbook::Range::cell(r.row1, r.col1), 3);
            } else if (k == QLatin1String("headings")) {
                const auto r = range(1);
                QList<workbook::Value> row;
                for (int n = 2; n < w.size(); ++n)
                    row << workbook::Value(w[n]);
                ok = sh->setRows(r.row1, r.col1, {row});
                // The headings run to the right from the first cell, so the last column is the
                // first plus the count minus 1: three headings from column 2 end at column 4.
                const workbook::Range span{r.row1, r.col1, r.row1, r.col1 + int(row.size()) - 1};
                sh->setFont(span, workbook::FontChange{.bold = true});
                sh->setBorder(span, workbook::Border{.bottom = workbook::Line::Thin});
            } else if (k == QLatin1String("merge")) {
                sh->merge(range(1));
            } else if (k == QLatin1String("border")) {
                // Word 3 is optional and stands for a thin line when absent. It is resolved before
                // the kind of border, so an unknown line is reported first.
                const workbook::Line l = lineOf(w.value(3, QStringLiteral("thin")), st.at);
                const QString how = arg(2);
                if (how == QLatin1String("box"))
                    sh->setBorder(range(1), workbook::Border::box(l));
                else if (how == QLatin1String("bottom"))
                    sh->setBorder(range(1), workbook::Border{.bottom = l});
                else
                    fault(st.at + QStringLiteral(": borde desconocido «%1»").arg(how));
            } else {
                fault(st.at + QStringLiteral(": instrucción desconocida «%1»").arg(k));
            }
            if (!ok)
                fault(st.at + QStringLiteral(": ") + book.error());
        }
        sh->setPageSetup(page);
    }
    const auto bytes = book.saveBytes();
    if (!bytes)
        fault(file + QStringLiteral(": ") + book.error());
    t.body = *bytes;
    return t;
}

Table buildTemplates(const QString& folder)
{
    Table t =
        generated("PLANTILL_PRIN", "plantillas",
                  {{"plnt_pln"}, {"nomb_pln"}, {"tipo_pln"}, {"obse_pln"}, {"altabaja"}, {"deta_pln", Type::Blob}});
    QDir dir(folder);
    // Sorted by name, so the rows come out in the same order on each run whatever order the file
    // system lists them in.
    for (const QString& f : dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
        const TemplateRow r = buildTemplate(dir.filePath(f));
        // Empty texts become Null, as they do in the tables read from files.
        auto nullable = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
        // The fifth value, altabaja, is left Null for every template.
        t.rows << QList<QVariant>{r.code, nullable(r.name), nullable(r.kind), nullable(r.note), QVariant(), r.body};
        t.lines << 0;
    }
    return t;
}

// ---------------------------------------------------------------------------------------------
// Checks, one a line of checks.txt: CATALOG TABLE RULE ARGUMENTS. A check whose catalog or
// table has no data yet is passed over. Rules:
//   has COLUMN VALUE...       a row holds each value; "@dispatch:Control,..." stands for every
//                             value the dispatch table writes into those controls
//   unique COLUMN...          no value (or combination of values) twice
//   excludes COLUMN VALUE...  no row holds any of the values
//   sequence KEY [ORDER]      the keys are 1..n without gaps, in ORDER (or in the rows' order)
//   refers COLUMN TABLE COL   every value that is not Null is a COL of TABLE (same catalog)
//   menu                      every dispatcher code and each of its prefixes is an item
//   templates                 every template code the forms' sources open is a row

struct Context {
    // Upper case makes the lookup independent of how the folder or a line of checks.txt spells the
    // catalog. The spelling for messages and file names is in Catalog itself.
    QMap<QString, Catalog> catalogs; // by upper-case name
    QList<DispatchRow> dispatch;
    // Template code to the place that opens it; the second part is only used to tell where a
    // missing template is wanted.
    QMap<QString, QString> templatesUsed;
};

QStringList expand(const QStringList& values, const Context& cx)
{
    QStringList out;
    for (const QString& v : values) {
        if (!v.startsWith(QLatin1String("@dispatch:"))) {
            out << v;
            continue;
        }
        // Cuts the ten characters of "@dispatch:" and splits the rest, so "@dispatch:A,B" asks for
        // the values written into control A or control B. A value that several rows write is kept
        // once.
        const QStringList controls = v.mid(10).split(QLatin1Char(','));
        for (const auto& r : cx.dispatch)
            for (const auto& w : r.writes)
                if (controls.contains(w.control) && !out.contains(w.value))
                    out << w.value;
    }
    return out;
}

// Used by the checks to compare values as text: an integer 5 equals the word "5" of checks.txt,
// and Null equals an empty word.
QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// Stops at the first fault by throwing; runChecks catches it and goes on with the next line. args
// holds the words after the rule's name.
void check(const Table& t, const QString& rule, const QStringList& args, const Context& cx)
{
    auto arg = [&](int n) {
        if (n >= args.size())
            fault(QStringLiteral("checks.txt: a la regla %1 de %2 le faltan argumentos").arg(rule, t.name));
        return args[n];
    };
    // Both rules make the same search for the first row that holds the value and differ only in
    // which outcome is a fault: none found for "has", one found for "excludes".
    if (rule == QLatin1String("has") || rule == QLatin1String("excludes")) {
        const int c = t.require(arg(0));
        const QStringList values = expand(args.mid(1), cx);
        for (const QString& v : values) {
            int found = -1;
            for (int r = 0; r < t.rows.size() && found < 0; ++r)
                if (text(t.rows[r][c]) == v)
                    found = r;
            if (rule == QLatin1String("has") && found < 0)
                fault(
                    QStringLiteral("%1/%2: falta la fila con %3 = «%4»").arg(t.catalog, t.name, t.columns[c].name, v));
            if (rule == QLatin1String("excludes") && found >= 0)
                fault(QStringLiteral("%1: %2 = «%3» está reservado").arg(t.where(found), t.columns[c].name, v));
        }
    } else if (rule == QLatin1String("unique")) {
        QList<int> cols;
        QStringList names;
        // The first turn runs even with no arguments, so that arg(0) reports the missing column
        // instead of the rule passing with nothing to compare.
        for (int n = 0; n == 0 || n < args.size(); ++n) {
            cols << t.require(arg(n));
            names << t.columns[cols.last()].name;
        }
        QHash<QString, int> seen;
        for (int r = 0; r < t.rows.size(); ++r) {
            QStringList parts;
            // Null takes part as an empty text, so two rows with Null in the only column named
            // count as a repetition.
            for (int c : cols)
                parts << text(t.rows[r][c]);
            const QString v = parts.join(QStringLiteral(", "));
            if (seen.contains(v))
                fault(QStringLiteral("%1: %2 = «%3» repite el de la %4")
                          .arg(t.where(r), names.join(QStringLiteral(", ")), v, t.where(seen[v])));
            seen.insert(v, r);
        }
    } else if (rule == QLatin1String("sequence")) {
        const int k = t.require(arg(0));
        const int o = args.size() > 1 ? t.require(args[1]) : -1;
        // Row numbers are sorted instead of the rows, so where() can still name the original line
        // of the one at fault.
        QList<int> order;
        for (int r = 0; r < t.rows.size(); ++r)
            order << r;
        // The stable sort leaves rows with equal order values as they stand in the file, which
        // keeps the expected keys well defined.
        if (o >= 0)
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
                const QVariant& x = t.rows[a][o];
                const QVariant& y = t.rows[b][o];
                // Numbers must be compared as numbers: as text, 10 would come before 9. A Null in
                // a number column sorts as 0.
                if (t.columns[o].type == Type::Int || t.columns[o].type == Type::Real)
                    return x.toDouble() < y.toDouble();
                return text(x) < text(y);
            });
        for (int n = 0; n < order.size(); ++n) {
            bool ok = false;
            const qlonglong v = text(t.rows[order[n]][k]).toLongLong(&ok);
            // Position n, counted from 0, must hold the key n + 1. Keys 1, 2, 4 fail at the third
            // row, where 3 was expected; a repeated key or a Null fails in the same way.
            if (!ok || v != n + 1)
                fault(QStringLiteral("%1: %2 = «%3», se esperaba %4 (las claves se copian sin cambio y van de 1 a n%5)")
                          .arg(t.where(order[n]), t.columns[k].name, text(t.rows[order[n]][k]), QString::number(n + 1),
                               o >= 0 ? QStringLiteral(" en el orden de ") + t.columns[o].name : QString()));
        }
    } else if (rule == QLatin1String("refers")) {
        const int c = t.require(arg(0));
        // The table being checked came out of this map, so its catalog is there.
        const auto cat = cx.catalogs.find(t.catalog.toUpper());
        // A target table that does not exist is a fault, unlike a missing table named at the start
        // of the line, which runChecks passes over.
        if (!cat->tables.contains(arg(1)))
            fault(
                QStringLiteral("%1/%2: %3 apunta a %4, que falta").arg(t.catalog, t.name, t.columns[c].name, args[1]));
        const Table& other = cat->tables[args[1]];
        const int o = other.require(arg(2));
        // The values of the target column are gathered once, so each row needs one lookup instead
        // of a search through the other table.
        QSet<QString> present;
        for (const auto& row : other.rows)
            present.insert(text(row[o]));
        for (int r = 0; r < t.rows.size(); ++r)
            if (!t.rows[r][c].isNull() && !present.contains(text(t.rows[r][c])))
                fault(QStringLiteral("%1: %2 = «%3» no está en %4.%5")
                          .arg(t.where(r), t.columns[c].name, text(t.rows[r][c]), other.name, other.columns[o].name));
    } else if (rule == QLatin1String("menu")) {
        // Holds for a menu table whatever its origin: it compares the rows with the dispatch list
        // again and does not rely on buildMenu having made them.
        const int c = t.require(QStringLiteral("pres_prs"));
        const int p = t.require(QStringLiteral("pres_prs_madr"));
        const int y = t.require(QStringLiteral("tipo_prs"));
        QHash<QString, int> items;
        for (int r = 0; r < t.rows.size(); ++r)
            items.insert(text(t.rows[r][c]), r);
        for (const auto& d : cx.dispatch) {
            const int r = items.value(d.code, -1);
            if (r < 0)
                fault(QStringLiteral("%1/%2: falta el ítem del código %3 (%4)")
                          .arg(t.catalog, t.name, d.code, d.formClass));
            if (text(t.rows[r][y]) != QLatin1String("P"))
                fault(QStringLiteral("%1: %2 abre %3 y no es de tipo P").arg(t.where(r), d.code, d.formClass));
            // The same proper prefixes that prefixesOf yields: for "ABC" the items "A" and "AB"
            // must exist.
            for (int n = 1; n < d.code.size(); ++n)
                if (!items.contains(d.code.left(n)))
                    fault(QStringLiteral("%1/%2: falta la carpeta %3 del código %4")
                              .arg(t.catalog, t.name, d.code.left(n), d.code));
        }
        for (int r = 0; r < t.rows.size(); ++r) {
            const QString code = text(t.rows[r][c]);
            // Every row is tested here, folders included. For a code of one character the expected
            // parent is empty, which a Null parent satisfies.
            if (text(t.rows[r][p]) != code.left(code.size() - 1))
                fault(QStringLiteral("%1: la madre de %2 debe ser «%3»")
                          .arg(t.where(r), code, code.left(code.size() - 1)));
        }
    } else if (rule == QLatin1String("templates")) {
        const int c = t.require(QStringLiteral("plnt_pln"));
        QSet<QString> codes;
        for (const auto& row : t.rows)
            codes.insert(text(row[c]));
        for (auto it = cx.templatesUsed.begin(); it != cx.templatesUsed.end(); ++it)
            if (!codes.contains(it.key()))
                fault(QStringLiteral("%1/%2: falta la plantilla %3 que abre %4")
                          .arg(t.catalog, t.name, it.key(), it.value()));
    } else {
        fault(QStringLiteral("checks.txt: regla desconocida «%1»").arg(rule));
    }
}

QStringList runChecks(const QString& path, const Context& cx)
{
    QStringList faults;
    // The checks file is optional; without it there is nothing to find at fault.
    if (!QFileInfo::exists(path))
        return faults;
    const QStringList lines = readLines(path);
    for (int i = 0; i < lines.size(); ++i) {
        const QString at = QStringLiteral("checks.txt, línea %1").arg(i + 1);
        if (lines[i].trimmed().startsWith(QLatin1Char('#')))
            continue;
        // The handler is inside the loop, so one run reports a fault for each line that fails
        // instead of ending at the first.
        try {
            const QStringList w = words(lines[i], at);
            if (w.isEmpty())
                continue;
            if (w.size() < 3)
                fault(at + QStringLiteral(": se esperaba CATÁLOGO TABLA REGLA ..."));
            const auto cat = cx.catalogs.find(w[0].toUpper());
            // The catalog is found in any case, but the table name must be spelt exactly. The
            // rule's name is not looked at when the line is passed over.
            if (cat == cx.catalogs.end() || !cat->tables.contains(w[1]))
                continue;
            check(cat->tables[w[1]], w[2], w.mid(3), cx);
        } catch (const Fault& f) {
            faults << f.text;
        }
    }
    return faults;
}

// Text widths of the environment's columns (tables.def): a reference text longer than its
// column would stop the seeding at the insert.
using Widths = QHash<QString, QHash<QString, int>>; // TABLE -> column (lower case) -> characters

Widths readWidths(const QString& path)
{
    // Takes the number out of char(n) and varchar(n); columns of other types get no entry and so
    // no limit.
    static const QRegularExpression text(QStringLiteral(R"(^(?:var)?char\s*\((\d+)\)$)"));
    Widths out;
    QString table;
    for (const QString& line : readLines(path)) {
        const QStringList f = line.split(QLatin1Char('|'));
        // Runs of spaces are reduced to one, so aligned columns in the file still match the words
        // tested below.
        const QString head = f[0].simplified();
        if (head.startsWith(QLatin1String("table ")))
            table = head.mid(6).trimmed();
        else if (head.startsWith(QLatin1String("column ")) && f.size() > 1)
            if (const auto m = text.match(f[1].trimmed()); m.hasMatch())
                out[table].insert(head.mid(7).trimmed().toLower(), m.captured(1).toInt());
    }
    return out;
}

// Unlike check, it collects its faults in a list, so all tables are looked at in one run.
QStringList checkWidths(const Context& cx, const Widths& widths)
{
    QStringList faults;
    for (const Catalog& cat : cx.catalogs)
        for (const Table& t : cat.tables) {
            const auto w = widths.find(t.name);
            // A reference table with no sized column of the same name in the definitions has
            // nothing to be measured against.
            if (w == widths.end())
                continue;
            for (int c = 0; c < t.columns.size(); ++c) {
                // The -1 marks a column without a limit and keeps the loop below from running at
                // all. The name is lowered because readWidths stores it that way.
                const int n = w->value(t.columns[c].name.toLower(), -1);
                for (int r = 0; n >= 0 && r < t.rows.size(); ++r)
                    if (text(t.rows[r][c]).size() > n) {
                        faults << QStringLiteral("%1: %2 «%3» pasa de %4 caracteres")
                                      .arg(t.where(r), t.columns[c].name, text(t.rows[r][c]), QString::number(n));
                        // One fault a column is enough to find the problem; without this a limit
                        // set too low would print a line for every long row.
                        break;
                    }
            }
        }
    return faults;
}

// ---------------------------------------------------------------------------------------------

void writeCatalog(const Catalog& cat, const QString& outDir)
{
    // The database is built under a temporary name and takes its final one only when complete, so
    // a failed build leaves the earlier file in place up to the swap at the end.
    const QString final = QDir(outDir).filePath(cat.name + QStringLiteral(".db"));
    const QString temp = final + QStringLiteral(".new");
    // A file left by a run that was cut off would otherwise still hold its tables, and "create
    // table" would fail on them.
    QFile::remove(temp);
    QString error;
    // A half-written file is never left behind.
    struct Cleanup {
        QString path;
        // Set only after the rename; on each fault thrown before it, the destructor removes the
        // temporary file while the exception passes through.
        bool done = false;
        ~Cleanup()
        {
            if (!done)
                QFile::remove(path);
        }
    } cleanup{temp};
    {
        // The inner block closes the connection before the file is renamed. On a fault it also
        // closes it before the cleanup object, declared outside, deletes the file.
        auto db = db::SqliteConnection::open(temp, true, false, &error);
        if (!db)
            fault(QStringLiteral("%1: %2").arg(temp, error));
        // A single transaction for all the tables; without it SQLite would commit each insert
        // separately, which is far slower.
        if (!db->exec("begin", &error))
            fault(error);
        for (const Table& t : cat.tables) {
            QStringList cols, marks;
            for (int i = 0; i < t.columns.size(); ++i) {
                // In the order of the enumerators of Type, which index this list.
                static const char* const types[] = {"TEXT", "INTEGER", "REAL", "BLOB"};
                cols << t.columns[i].name + QLatin1Char(' ') + QLatin1String(types[int(t.columns[i].type)]);
                // SQLite numbers its parameters from 1, so column 0 is bound to ?1.
                marks << QStringLiteral("?%1").arg(i + 1);
            }
            if (!db->exec(QStringLiteral("create table %1 (%2)").arg(t.name, cols.join(QStringLiteral(", "))).toUtf8(),
                          &error))
                fault(QStringLiteral("%1/%2: %3").arg(cat.name, t.name, error));
            // No column names are given, so the values depend on the table having just been
            // created from the same column list in the same order.
            const QByteArray insert =
                QStringLiteral("insert into %1 values (%2)").arg(t.name, marks.join(QLatin1Char(','))).toUtf8();
            for (int r = 0; r < t.rows.size(); ++r)
                if (!db->execParams(insert, t.rows[r], &error))
                    fault(QStringLiteral("%1: %2").arg(t.where(r), error));
        }
        if (!db->exec("commit", &error))
            fault(error);
    }
    // QFile::rename does not replace an existing file, so the old database has to go first.
    QFile::remove(final);
    if (!QFile::rename(temp, final))
        fault(QStringLiteral("%1: no se puede escribir").arg(final));
    cleanup.done = true;
    // Leaves read permission only, for owner, group and others. The next build replaces the file
    // by removing it, not by writing into it.
    QFile(final).setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

// Hands the code back so that main can print and return in one statement; when it lists several
// faults, main ignores the result.
int fail(const QString& text, int code)
{
    std::fprintf(stderr, "velmor-refbuild: %s\n", qUtf8Printable(text));
    return code;
}

} // namespace

// Goes through four stages in a fixed order: read the options, load and generate all tables in
// memory, check them, write the files. The exit code is 2 for a wrong command line, 1 for a fault
// in the data or in writing, and 0 when every catalog was written.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QHash<QString, QString> options;
    QStringList sources;
    const QStringList args = QCoreApplication::arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        static const QStringList known = {QStringLiteral("--data"),   QStringLiteral("--templates"),
                                          QStringLiteral("--tables"), QStringLiteral("--dispatch"),
                                          QStringLiteral("--out"),    QStringLiteral("--sources")};
        // An unknown option and a known one at the end of the line without its value end in the
        // same message.
        if (!known.contains(args[i]) || i + 1 >= args.size())
            return fail(QStringLiteral("argumento no válido: %1\n").arg(args[i]) + QString::fromUtf8(usage), 2);
        if (args[i] == QLatin1String("--sources"))
            sources << args[++i];
        else {
            // The key is stored without its two dashes, so "--out" is looked up as "out".
            options.insert(args[i].mid(2), args[i + 1]);
            ++i;
        }
    }
    for (const char* k : {"data", "dispatch", "out"})
        if (!options.contains(QString::fromLatin1(k)))
            return fail(QString::fromUtf8(usage), 2);

    Context cx;
    try {
        // The folder name becomes the name of the database file, so it is held to letters and
        // digits and must begin with a letter.
        static const QRegularExpression catalogName(QStringLiteral("^[A-Za-z][A-Za-z0-9]*$"));
        const QDir data(options[QStringLiteral("data")]);
        if (!data.exists())
            fault(data.path() + QStringLiteral(": no existe"));
        for (const QString& name : data.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            if (!catalogName.match(name).hasMatch())
                fault(QStringLiteral("%1: nombre de catálogo no válido").arg(name));
            // Two folders that differ only in case would share one key in the map, and one would
            // replace the other.
            if (cx.catalogs.contains(name.toUpper()))
                fault(QStringLiteral("%1: catálogo repetido (las mayúsculas no cuentan)").arg(name));
            Catalog cat;
            cat.name = name;
            const QDir dir(data.filePath(name));
            for (const QString& f : dir.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name)) {
                Table t = readTable(name, dir.filePath(f));
                if (cat.tables.contains(t.name))
                    fault(QStringLiteral("%1/%2: tabla repetida").arg(name, t.name));
                cat.tables.insert(t.name, t);
            }
            cx.catalogs.insert(name.toUpper(), cat);
        }
        // Must come before buildMenu and the checks, which both work from this list.
        cx.dispatch = menuRows(options[QStringLiteral("dispatch")]);
        cx.templatesUsed = templatesOpened(sources);

        // The first catalog holds the generated tables.
        auto zern0 = cx.catalogs.find(QStringLiteral("ZERN0"));
        // Without this catalog no table is generated, and the checks that name those tables are
        // passed over.
        if (zern0 != cx.catalogs.end()) {
            for (const char* generated : {"PRESTACI_PRIN", "PLANTILL_PRIN"})
                if (zern0->tables.contains(QString::fromLatin1(generated)))
                    fault(QStringLiteral("%1/%2: la tabla se genera; no se escribe a mano")
                              .arg(zern0->name, QString::fromLatin1(generated)));
            // The name files live in a subfolder, so the loop above, which lists only files
            // directly in the catalog folder, does not try to read them as tables.
            const QDir menu(data.filePath(zern0->name + QStringLiteral("/menu")));
            if (menu.exists()) {
                Table t = buildMenu(cx.dispatch, readNames(menu.filePath(QStringLiteral("items.tsv"))),
                                    readNames(menu.filePath(QStringLiteral("folders.tsv"))));
                t.catalog = zern0->name;
                zern0->tables.insert(t.name, t);
            }
            // Without a templates folder the table is not made, and checks on PLANTILL_PRIN are
            // then passed over.
            if (options.contains(QStringLiteral("templates"))) {
                Table t = buildTemplates(options[QStringLiteral("templates")]);
                t.catalog = zern0->name;
                zern0->tables.insert(t.name, t);
            }
        }
    } catch (const Fault& f) {
        return fail(f.text, 1);
    }

    // Runs after the generated tables are in place, so that a line of checks.txt can name them
    // like the tables read from files.
    QStringList faults = runChecks(QDir(options[QStringLiteral("data")]).filePath(QStringLiteral("checks.txt")), cx);
    if (options.contains(QStringLiteral("tables"))) {
        try {
            faults << checkWidths(cx, readWidths(options[QStringLiteral("tables")]));
        } catch (const Fault& f) {
            faults << f.text;
        }
    }
    // All the faults found by both kinds of check are printed before leaving, and the output
    // folder has not been touched yet.
    if (!faults.isEmpty()) {
        for (const QString& f : faults)
            fail(f, 1);
        return 1;
    }
    try {
        // Creates missing parent folders too, and succeeds if the folder is already there.
        if (!QDir().mkpath(options[QStringLiteral("out")]))
            fault(options[QStringLiteral("out")] + QStringLiteral(": no se puede crear"));
        for (const Catalog& cat : cx.catalogs)
            writeCatalog(cat, options[QStringLiteral("out")]);
    } catch (const Fault& f) {
        return fail(f.text, 1);
    }
    return 0;
}
