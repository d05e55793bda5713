#include "framework/templates.h"

#include "core/decimal.h"
#include "core/literals.h"
#include "core/params.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "framework/startparams.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QMetaType>

#include <exception>

namespace velmor {

using workbook::Value;
using workbook::Workbook;

workbook::Sheet* TemplateWorkbook::current() { return isOpen() && sheet > 0 ? book.sheet(sheet) : nullptr; }

void TemplateWorkbook::close()
{
    book = Workbook();
    sheet = 0;
    code.clear();
    printer.clear();
    source = TemplateSource::None;
}

TemplateWorkbook& plantilla()
{
    static TemplateWorkbook state;
    return state;
}

namespace {

// The template file of the code in the folder, matching the name in any letter case: a
// template folder copied from another workstation keeps whatever case it was saved with.
QString templateFile(const QString& folder, const QString& code)
{
    if (folder.isEmpty())
        return {};
    const QDir dir(folder);
    const QStringList files = dir.entryList(QDir::Files);
    for (const char* ext : {".xltx", ".xlsx"}) {
        const QString wanted = code + QLatin1String(ext);
        for (const QString& f : files)
            if (f.compare(wanted, Qt::CaseInsensitive) == 0)
                return dir.filePath(f);
    }
    return {};
}

// Shared tail of both openings: the sheet made current and the names defined.
bool finishOpen(TemplateWorkbook& t, int sheet)
{
    const int n = sheet <= 0 ? 1 : sheet;
    if (!t.book.sheet(n)) {
        Mens_box(QStringLiteral("La Hoja que Intenta Utilizar no Existe !!"), MB::Critical);
        t.close();
        return false;
    }
    t.sheet = n;
    t.book.setName(QStringLiteral("ENTORNO"), par().Base_par);
    t.book.setName(QStringLiteral("USUARIO"), par().Usua_par);
    return true;
}

bool loadFailed(TemplateWorkbook& t, const QString& what)
{
    Mens_box(QStringLiteral("No se Pudo Abrir la Plantilla %1 !!\n%2").arg(what, t.book.error()), MB::Critical);
    t.close();
    return false;
}

QHash<QString, TemplateStep>& steps()
{
    static QHash<QString, TemplateStep> registry;
    return registry;
}

} // namespace

bool Abre_pln(const QString& folder, const QString& code, int sheet)
{
    TemplateWorkbook& t = plantilla();
    t.close();
    t.code = code;

    QByteArray stored;
    QString printer;
    bool haveRow = false;
    if (!code.isEmpty()) {
        // A cancelled template, or one stored without a body, is not served.
        Recordset rs = Abre_rst(QStringLiteral("select deta_pln, impr_pln from [PLANTILL_PRIN] "
                                               "where [PLANTILL_PRIN].anul is Null and [PLANTILL_PRIN].plnt_pln=")
                                + Lite_txt(code));
        if (rs.isOpen() && !rs.eof() && !rs.field(0).toByteArray().isEmpty()) {
            haveRow = true;
            stored = rs.field(0).toByteArray();
            printer = rs.field(1).toString().trimmed();
        }
    }

    const QString file = code.isEmpty() ? QString() : templateFile(folder, code);
    if (!file.isEmpty()) {
        if (!t.book.load(file))
            return loadFailed(t, code);
        t.source = TemplateSource::File;
    } else if (haveRow) {
        // Loaded straight from the bytes: no temporary copy is written.
        if (!t.book.loadBytes(stored))
            return loadFailed(t, code);
        t.source = TemplateSource::Stored;
        t.printer = printer;
        if (!printer.isEmpty() && inicio().Sali_par == QLatin1String("IMPRESORA"))
            inicio().Sali_par = printer;
    } else {
        t.book = Workbook::blank();
        t.source = TemplateSource::Blank;
    }
    t.code = code;
    return finishOpen(t, sheet);
}

bool Abre_pln(const QByteArray& templateBytes, int sheet)
{
    TemplateWorkbook& t = plantilla();
    t.close();
    if (!t.book.loadBytes(templateBytes))
        return loadFailed(t, QString());
    t.source = TemplateSource::Bytes;
    return finishOpen(t, sheet);
}

void Sele_hoj(int n, const QString& option)
{
    TemplateWorkbook& t = plantilla();
    if (!t.isOpen() || n < 1 || n > t.book.sheetCount()) {
        Mens_box(QStringLiteral("La Hoja que Intenta Utilizar no Existe !!"), MB::Critical);
        return;
    }
    t.sheet = n;
    if (option == QLatin1String("Limpie")) {
        for (int i = t.book.sheetCount(); i >= 1; --i)
            if (i != n)
                t.book.deleteSheet(i);
        t.sheet = 1;
    }
}

bool openListingSheet(const QString& folder, const QString& code, int sheet)
{
    if (!Abre_pln(folder, code))
        return false;
    const bool exists = sheet <= plantilla().book.sheetCount();
    Sele_hoj(sheet, QStringLiteral("Limpie"));
    if (!exists)
        plantilla().close();
    return exists;
}

namespace {

// The span's columns: "A:M" → 1..13; "C" → 3..3. False when it names no columns.
bool spanColumns(const QString& span, int* first, int* last)
{
    const QStringList parts = span.trimmed().split(QLatin1Char(':'));
    if (parts.size() > 2)
        return false;
    const auto col = [](const QString& letters) {
        return workbook::Range::parse(letters.trimmed() + QLatin1Char('1'));
    };
    const auto a = col(parts.first());
    const auto b = col(parts.last());
    if (!a || !b)
        return false;
    *first = std::min(a->col1, b->col1);
    *last = std::max(a->col1, b->col1);
    return true;
}

void fill(const QList<Value>& values, bool repeat, const QString& span, int row)
{
    workbook::Sheet* s = plantilla().current();
    int first = 0, last = 0;
    if (!s || !spanColumns(span, &first, &last))
        return;
    const int r = std::max(row, 1);
    QList<Value> line;
    const int width = last - first + 1;
    if (repeat) {
        line = QList<Value>(width, values.value(0));
    } else {
        line = values.mid(0, width);
    }
    if (!line.isEmpty())
        s->setRows(r, first, {line});
}

} // namespace

void Llen_rng(const QList<Value>& values, const QString& span, int row) { fill(values, false, span, row); }

void Llen_rng(const Value& value, const QString& span, int row) { fill({value}, true, span, row); }

int Fila_tit()
{
    workbook::Sheet* s = plantilla().current();
    if (!s)
        return 1;
    return std::max(s->pageSetup().titleLastRow, 1);
}

QString Colu_xls(int n) { return n < 1 ? QString() : workbook::columnName(n); }

Value cellValue(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return Value::decimal(v.value<Decimal>().toString());
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        // Whole numbers as exact text: a key above 2^53 must not be rounded.
        return Value::decimal(v.toString());
    case QMetaType::Double:
    case QMetaType::Float:
        return Value(v.toDouble());
    case QMetaType::QDate:
        return Value(v.toDate());
    case QMetaType::QDateTime:
        return Value(v.toDateTime());
    case QMetaType::Bool:
        return Value::boolean(v.toBool());
    default:
        return Value(v.toString());
    }
}

void registerTemplateStep(const QString& name, TemplateStep step)
{
    const QString key = name.toUpper();
    if (step)
        steps().insert(key, step);
    else
        steps().remove(key);
}

void Bord_inf(int row, int lastColumn) { Bord_inf(row, 1, lastColumn, workbook::Line::Thin); }

void Bord_inf(int row, int firstColumn, int lastColumn, workbook::Line line)
{
    workbook::Sheet* s = plantilla().current();
    if (!s)
        return;
    for (int c = firstColumn; c <= lastColumn; ++c) {
        workbook::Border b = s->format(row, c).border;
        b.bottom = line;
        s->setBorder(workbook::Range::cell(row, c), b);
    }
}

void Ejec_mac(const QString& name)
{
    TemplateWorkbook& t = plantilla();
    if (!t.isOpen() || name.isEmpty())
        return;
    const auto& reg = steps();
    auto it = reg.constEnd();
    if (!t.code.isEmpty())
        it = reg.constFind((t.code + QLatin1Char('.') + name).toUpper());
    if (it == reg.constEnd())
        it = reg.constFind(name.toUpper());
    if (it == reg.constEnd())
        return;
    // A step that fails must not stop the output: the caller delivers what was filled.
    try {
        (*it)(t.book);
    } catch (const std::exception&) {
    } catch (...) {
    }
    // The step may have removed sheets; the current one must still exist.
    if (t.sheet > t.book.sheetCount())
        t.sheet = t.book.sheetCount();
}

} // namespace velmor
