#include "framework/exchange.h"

#include "core/decimal.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/ui.h"
#include "core/values.h"
#include "framework/activity.h"
#include "framework/listviews.h"
#include "framework/progress.h"
#include "framework/seams.h"
#include "framework/startparams.h"
#include "framework/templates.h"
#include "platform/office/office.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace velmor {

namespace {

using workbook::Value;

constexpr int MaxListItems = 65500;

const QString& bookFilter()
{
    static const QString f = QStringLiteral("Libros de Microsoft Excel (*.xls *.xlsx)");
    return f;
}

bool isDecimal(const QVariant& v) { return v.metaType() == QMetaType::fromType<Decimal>(); }

bool isWhole(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool isLegacyBook(const QString& path) { return path.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive); }

QString privateDir() { return QDir::tempPath() + QStringLiteral("/velmor-hoja-XXXXXX"); }

// The save dialog of file output: empty when file output is not allowed or nothing was chosen.
QString askTarget()
{
    auto& in = inicio();
    if (!in.Exce_par) {
        in.Sali_par.clear();
        Mens_box(QStringLiteral("Prestación Deshabilitada por Auditoría !!"), MB::Critical);
        return QString();
    }
    QString name = seams().saveFile(QStringLiteral("Guardar Como"), startFolder(), bookFilter());
    if (!name.isEmpty() && !name.contains(QLatin1String(".xls"), Qt::CaseInsensitive))
        name += QStringLiteral(".xlsx");
    in.Sali_par = name;
    return name;
}

// Writes the rows and saves; the activity window is closed whatever happens.
void deliver(workbook::Workbook& book, const QString& target)
{
    Acti_vnt(QStringLiteral("A"), QStringLiteral("Guardando ") + target);
    QString error;
    if (!saveExchangeBook(book, target, &error))
        Mens_box(QStringLiteral("El Libro de Excel que Intenta Guardar Está Siendo Utilizado, \r\n"
                                "Cierrelo e Intente Nuevamente la Emisión !!"),
                 MB::Critical);
    Acti_vnt(QStringLiteral("F"), QString());
}

QString askSource() { return seams().openFile(QStringLiteral("Abrir"), startFolder(), bookFilter()); }

// The first sheet of the chosen file, or nullptr (told) when it cannot be read.
workbook::Sheet* openSource(workbook::Workbook& book, const QString& path)
{
    QString error;
    if (!loadExchangeBook(path, &book, &error) || !book.sheet(1)) {
        if (error.isEmpty())
            error = book.error();
        Mens_box(QStringLiteral("No se Puede Leer el Libro de Excel ") + path + QStringLiteral(" :\r\n") + error
                     + QStringLiteral(" !!"),
                 MB::Critical);
        return nullptr;
    }
    return book.sheet(1);
}

// Columns A onward formatted as text ("@") over the rows written, then the rows.
void fillAsText(workbook::Sheet& sheet, const QList<QList<Value>>& rows)
{
    int columns = 0;
    for (const auto& row : rows)
        columns = std::max(columns, int(row.size()));
    if (columns > 0)
        sheet.setNumberFormat(workbook::Range{1, 1, int(rows.size()), columns}, QStringLiteral("@"));
    sheet.setRows(1, 1, rows);
}

// The exported workbook: the caller's template when there is one, else a blank workbook.
bool openExport(const QString& code)
{
    if (Abre_pln(par().Plan_par, code))
        return true;
    Acti_vnt(QStringLiteral("F"), QString());
    return false;
}

// Rows from sheet row 1 of the current sheet, the template's own step, then the file.
void finishExport(const QList<QList<Value>>& rows, const QString& target)
{
    if (!rows.isEmpty())
        fillAsText(*plantilla().current(), rows);
    Ejec_mac();
    deliver(plantilla().book, target);
    plantilla().close();
}

bool blankCell(const Value& v) { return v.isEmpty() || (v.kind() == Value::Kind::Text && v.text().isEmpty()); }

} // namespace

Value exchangeCell(const QVariant& v)
{
    // Every cell travels as text, in a text-formatted column, so that codes keep their zeros and
    // the workbook shows what the table holds. The text is the exact value as the workstation
    // writes it, never a masked display.
    const QString text = regionalText(v);
    return text.isEmpty() ? Value() : Value(text);
}

QVariant exchangeValue(const Value& cell, const QVariant& like)
{
    switch (cell.kind()) {
    case Value::Kind::Empty:
        return QString();
    case Value::Kind::Number: {
        const QString digits = cell.text();
        const std::optional<Decimal> d = Decimal::parse(digits);
        if (!d)
            return digits;
        if (like.metaType().id() == QMetaType::QString && !like.toString().isEmpty())
            return digits;
        if (isWhole(like) && d->normalized().scale() == 0)
            return QVariant::fromValue(d->toLongLong());
        return QVariant::fromValue(*d);
    }
    case Value::Kind::Date:
        return cell.hasTime() ? QVariant(cell.dateTime()) : QVariant(cell.date());
    case Value::Kind::Boolean:
        return cell.text() == QLatin1String("TRUE");
    default:
        break;
    }
    // Text read back into a column that held typed values takes that type again.
    const QString text = cell.text();
    if (text.isEmpty())
        return text;
    if (isDecimal(like))
        return QVariant::fromValue(Valr_imp(text));
    if (isWhole(like)) {
        bool ok = false;
        const qlonglong n = text.toLongLong(&ok);
        return ok ? QVariant(n) : QVariant(text);
    }
    if (like.metaType().id() == QMetaType::QDate) {
        const QDate d = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
        return d.isValid() ? QVariant(d) : QVariant(text);
    }
    return text;
}

bool saveExchangeBook(workbook::Workbook& book, const QString& path, QString* error)
{
    if (!isLegacyBook(path)) {
        if (book.save(path))
            return true;
        *error = book.error();
        return false;
    }
    // The old format only comes out of the spreadsheet program: write a private .xlsx beside
    // nothing of the user's, convert it, then put the result in place.
    QTemporaryDir work(privateDir());
    if (!work.isValid()) {
        *error = QStringLiteral("No se pudo crear una carpeta temporal");
        return false;
    }
    const QString base = QFileInfo(path).completeBaseName();
    const QString xlsx = work.filePath(base + QStringLiteral(".xlsx"));
    if (!book.save(xlsx)) {
        *error = book.error();
        return false;
    }
    const QString out = Office::convert(xlsx, Office::Kind::Xls, work.path(), error);
    if (out.isEmpty())
        return false;
    if (QFile::exists(path) && !QFile::remove(path)) {
        *error = QStringLiteral("No se puede reemplazar ") + path;
        return false;
    }
    if (!QFile::copy(out, path)) {
        *error = QStringLiteral("No se puede escribir ") + path;
        return false;
    }
    return true;
}

bool loadExchangeBook(const QString& path, workbook::Workbook* book, QString* error)
{
    if (!isLegacyBook(path)) {
        if (book->load(path))
            return true;
        *error = book->error();
        return false;
    }
    QTemporaryDir work(privateDir());
    if (!work.isValid()) {
        *error = QStringLiteral("No se pudo crear una carpeta temporal");
        return false;
    }
    // Converted from a private copy, so the user's folder gets no stray file.
    const QString copy = work.filePath(QStringLiteral("origen.xls"));
    if (!QFile::copy(path, copy)) {
        *error = QStringLiteral("No se puede leer ") + path;
        return false;
    }
    const QString xlsx = Office::convert(copy, Office::Kind::Xlsx, work.path(), error);
    if (xlsx.isEmpty())
        return false;
    if (book->load(xlsx))
        return true;
    *error = book->error();
    return false;
}

void Expo_hoj(QTableWidget* grid, const QString& code)
{
    if (!grid)
        return;
    const QString target = askTarget();
    if (target.isEmpty())
        return;
    Acti_vnt(QStringLiteral("I"), QStringLiteral("Creando la Hoja de Cálculo ") + target);
    if (!openExport(code))
        return;
    Acti_vnt(QStringLiteral("A"), QStringLiteral("Volcando Información"));
    QList<QList<Value>> rows;
    rows.reserve(grid->rowCount());
    for (int r = 0; r < grid->rowCount(); ++r) {
        QList<Value> row;
        row.reserve(grid->columnCount());
        for (int c = 0; c < grid->columnCount(); ++c)
            row.append(grid->item(r, c) ? exchangeCell(cellValue(grid, r, c)) : Value());
        rows.append(row);
    }
    finishExport(rows, target);
}

void Expo_lvw(QTreeWidget* list, const QString& code)
{
    if (!list)
        return;
    const QString target = askTarget();
    if (target.isEmpty())
        return;
    Acti_vnt(QStringLiteral("I"), QStringLiteral("Creando la Hoja de Cálculo ") + target);
    if (!openExport(code))
        return;
    Acti_vnt(QStringLiteral("A"), QStringLiteral("Volcando Información"));
    const int n = std::min(list->topLevelItemCount(), MaxListItems);
    const int columns = list->columnCount();
    Avan_prg(QStringLiteral("I"), list->topLevelItemCount());
    QList<QList<Value>> rows;
    rows.reserve(n);
    for (int i = 0; i < n; ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        QList<Value> row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row.append(exchangeCell(cellValue(item, c)));
        rows.append(row);
        Avan_prg(QStringLiteral("A"));
    }
    Avan_prg(QStringLiteral("F"));
    finishExport(rows, target);
}

namespace {

// The first sheet of the file the user chooses, with the activity window open; nullptr when the
// user cancels or the file cannot be read (told).
workbook::Sheet* beginImport(workbook::Workbook& book)
{
    const QString path = askSource();
    if (path.isEmpty())
        return nullptr;
    Acti_vnt(QStringLiteral("I"), QStringLiteral("Abriendo la Hoja de Cálculo ") + path);
    workbook::Sheet* sheet = openSource(book, path);
    if (!sheet) {
        Acti_vnt(QStringLiteral("F"), QString());
        return nullptr;
    }
    Acti_vnt(QStringLiteral("A"), QStringLiteral("Incorporando Información"));
    return sheet;
}

// The data rows: from row 1 up to the first row whose column A is empty.
int importRows(workbook::Sheet& sheet)
{
    const int last = sheet.lastRow();
    int r = 0;
    while (r < last && !blankCell(sheet.value(r + 1, 1)))
        ++r;
    return r;
}

} // namespace

void Impo_hoj(QTableWidget* grid)
{
    if (!grid)
        return;
    workbook::Workbook book;
    workbook::Sheet* sheet = beginImport(book);
    if (!sheet)
        return;
    const int columns = grid->columnCount();
    // What each column held decides what its numbers come back as.
    QList<QVariant> like(columns);
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < grid->rowCount() && !like[c].isValid(); ++r)
            if (grid->item(r, c) && !cellText(grid, r, c).isEmpty())
                like[c] = cellValue(grid, r, c);
    grid->setRowCount(0);
    ui().processEvents();
    const int rows = importRows(*sheet);
    for (int r = 1; r <= rows; ++r) {
        grid->setRowCount(r);
        for (int c = 0; c < columns; ++c)
            setCell(grid, r - 1, c, exchangeValue(sheet->value(r, c + 1), like[c]));
    }
    Acti_vnt(QStringLiteral("F"), QString());
}

void Impo_lvw(QTreeWidget* list)
{
    if (!list)
        return;
    workbook::Workbook book;
    workbook::Sheet* sheet = beginImport(book);
    if (!sheet)
        return;
    const int columns = list->columnCount();
    QList<QVariant> like(columns);
    for (int c = 0; c < columns; ++c)
        for (int i = 0; i < list->topLevelItemCount() && !like[c].isValid(); ++i)
            if (!list->topLevelItem(i)->text(c).isEmpty())
                like[c] = cellValue(list->topLevelItem(i), c);
    list->clear();
    const int rows = importRows(*sheet);
    for (int r = 1; r <= rows; ++r) {
        auto* item = new QTreeWidgetItem;
        list->addTopLevelItem(item);
        for (int c = 0; c < columns; ++c)
            setCell(item, c, exchangeValue(sheet->value(r, c + 1), like[c]));
    }
    Acti_vnt(QStringLiteral("F"), QString());
}

} // namespace velmor
