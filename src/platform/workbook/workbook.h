#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

#include <memory>
#include <optional>

// Spreadsheet workbooks (.xlsx, .xltx) filled from a template. The package is edited in place:
// only the parts that change are written again, everything else of the template is kept as it
// came. Formulas are stored as text and never evaluated. Sheets are numbered from 1.
namespace velmor::workbook {

// A cell's content. Numbers keep their exact decimal text when they come from one.
class Value {
public:
    enum class Kind { Empty, Text, Number, Date, Boolean, Formula, Error };

    Value() = default;
    Value(const QString& text) : kind_(Kind::Text), text_(text) {}
    Value(const char* text) : kind_(Kind::Text), text_(QString::fromUtf8(text)) {}
    Value(double number);
    Value(int number) : Value(double(number)) {}
    Value(const QDate& date) : kind_(Kind::Date), date_(date) {}
    // A date with its time of day: written as a serial with its fraction, in a format that shows
    // the time, and read back with it.
    Value(const QDateTime& moment) : kind_(Kind::Date), date_(moment.date()), time_(moment.time()) {}

    // An exact decimal written as it stands ("-1234.50"); anything else is refused when written.
    static Value decimal(const QString& exactText);
    static Value formula(const QString& formula); // without the leading "="
    static Value boolean(bool b);

    Kind kind() const { return kind_; }
    bool isEmpty() const { return kind_ == Kind::Empty; }
    // Text, the number as stored ("12.5"), the formula, "TRUE"/"FALSE", the error code, or the
    // date (with its time when it has one) as ISO text.
    QString text() const;
    double number() const;
    QDate date() const { return date_; }
    // The time of a date that has one (invalid for a plain date).
    QTime time() const { return time_; }
    bool hasTime() const { return time_.isValid(); }
    QDateTime dateTime() const { return QDateTime(date_, time_.isValid() ? time_ : QTime(0, 0)); }

    bool operator==(const Value&) const = default;

private:
    friend struct WorkbookImpl;
    Kind kind_ = Kind::Empty;
    QString text_;
    QDate date_;
    QTime time_;
};

struct Range {
    int row1 = 1, col1 = 1, row2 = 1, col2 = 1;
    static Range cell(int row, int col) { return {row, col, row, col}; }
    // "B3" or "A1:C10" (dollar signs allowed); nullopt when it is not a reference.
    static std::optional<Range> parse(const QString& ref);
    QString toString() const;
    bool operator==(const Range&) const = default;
};

// "A".."XFD" ↔ 1..16384; "B3" ↔ (3, 2).
QString columnName(int col);
QString cellName(int row, int col);

// Colours are 0xRRGGBB.
struct Font {
    QString name = QStringLiteral("Calibri");
    double size = 11;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    quint32 color = 0x000000;
    bool operator==(const Font&) const = default;
};

// Changes to a cell's font; fields left empty keep what the cell has.
struct FontChange {
    std::optional<QString> name = {};
    std::optional<double> size = {};
    std::optional<bool> bold = {}, italic = {}, underline = {};
    std::optional<quint32> color = {};
};

enum class Line { None, Thin, Medium, Thick, Dashed, Dotted, Double, Hair };

struct Border {
    Line left = Line::None, right = Line::None, top = Line::None, bottom = Line::None;
    quint32 color = 0x000000;
    static Border box(Line l, quint32 color = 0) { return {l, l, l, l, color}; }
    bool operator==(const Border&) const = default;
};

enum class HAlign { General, Left, Center, Right };
enum class VAlign { Bottom, Top, Center };

struct Alignment {
    HAlign horizontal = HAlign::General;
    VAlign vertical = VAlign::Bottom;
    bool wrap = false; // the text breaks into lines inside the cell
    bool operator==(const Alignment&) const = default;
};

struct CellFormat {
    QString numberFormat = QStringLiteral("General");
    Font font;
    Border border;
    std::optional<quint32> fill; // solid fill colour, none when empty
    Alignment alignment;
};

enum class Orientation { Default, Portrait, Landscape };

struct PageSetup {
    Orientation orientation = Orientation::Default;
    int paperSize = 0; // Excel paper code (9 = A4, 1 = carta, 5 = oficio); 0 = sin indicar
    // Margins in inches.
    double left = 0.7, right = 0.7, top = 0.75, bottom = 0.75, header = 0.3, footer = 0.3;
    bool fitToPage = false;
    int fitWidth = 1, fitHeight = 0;         // pages wide / tall when fitting; 0 = as many as needed
    int titleFirstRow = 0, titleLastRow = 0; // rows repeated on every page; 0 = none
};

class Workbook;
struct SheetData;
struct WorkbookImpl;

// A worksheet of a workbook; valid while the workbook lives and the sheet is not deleted.
class Sheet {
public:
    int number() const;
    QString name() const;
    // Gives the sheet a new name (1 to 31 characters, none of : \\ / ? * [ ], unique in the
    // workbook, any letter case); formulas of workbook names follow it. False (and the
    // workbook's error) when the name is refused.
    bool rename(const QString& newName);

    // Writes one cell; false (and the workbook's error) when the value cannot be written.
    bool set(int row, int col, const Value& v);
    // Writes a block of rows starting at (row, col); the fast way to fill listings.
    bool setRows(int row, int col, const QList<QList<Value>>& rows);
    Value value(int row, int col) const;
    // The highest row the sheet holds; 0 when it holds none.
    int lastRow() const;
    // Some cell holds a formula.
    bool hasFormulas() const;
    // Every formula gives way to the result last calculated for it (empty when it has none), so
    // the sheet reads the same without the cells or sheets its formulas refer to.
    void formulasToValues();

    void setNumberFormat(const Range& r, const QString& code);
    void setFont(const Range& r, const FontChange& f);
    void setBorder(const Range& r, const Border& b);
    void setFill(const Range& r, std::optional<quint32> rgb);
    void setAlignment(const Range& r, const Alignment& a);
    CellFormat format(int row, int col) const;

    void merge(const Range& r);
    QList<Range> merges() const;

    void setColumnWidth(int col, double width);
    double columnWidth(int col) const; // 0 when the column keeps the default width
    void setRowHeight(int row, double points);
    double rowHeight(int row) const; // 0 when the row keeps the default height

    void setPageSetup(const PageSetup& p);
    PageSetup pageSetup() const;
    // The sheet's print area, a reference of the sheet ("$1:$7", "A1:D9"); empty removes it.
    void setPrintArea(const QString& ref);
    // The print area without the sheet's name ("$1:$7"); empty when the sheet has none.
    QString printArea() const;
    // The page header of every printed page in the spreadsheet's header codes ("&C&P de &N");
    // empty removes it.
    void setPageHeader(const QString& codes);
    QString pageHeader() const;

private:
    friend class Workbook;
    friend struct WorkbookImpl;
    Sheet(WorkbookImpl* wb, SheetData* d) : wb_(wb), d_(d) {}
    WorkbookImpl* wb_;
    SheetData* d_;
};

class Workbook {
public:
    Workbook();
    ~Workbook();
    Workbook(Workbook&&) noexcept;
    Workbook& operator=(Workbook&&) noexcept;
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    // A workbook with one empty sheet "Hoja1".
    static Workbook blank();
    // False with error() set when the file or bytes are not a workbook or template.
    bool load(const QString& path);
    bool loadBytes(const QByteArray& bytes);
    bool isOpen() const;
    // The last failure, in Spanish; empty when the last operation went well.
    QString error() const;

    int sheetCount() const;
    // nullptr (and error()) when there is no such sheet.
    Sheet* sheet(int number);
    // Copies a sheet right after itself, with its own print titles; returns the copy.
    Sheet* copySheet(int number);
    bool deleteSheet(int number);

    // Workbook-level names holding text ("ENTORNO", "USUARIO").
    void setName(const QString& name, const QString& text);
    // The text of a name; for a name that refers to cells, its formula. nullopt if not defined.
    std::optional<QString> name(const QString& name) const;

    // A template saved as a workbook gets the workbook content type.
    bool save(const QString& path);
    std::optional<QByteArray> saveBytes();

private:
    std::unique_ptr<WorkbookImpl> d_;
};

} // namespace velmor::workbook
