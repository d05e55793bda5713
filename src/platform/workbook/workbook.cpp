/*
 * Holds an Excel package in memory as named parts and edits their XML in place, so a part that was
 * not edited is saved with the bytes it came with. Loading unzips the bytes into a WorkbookImpl,
 * whose open() follows the relationships from the package to the workbook part, the shared
 * strings, the styles and the sheets. Sheet methods then reach cells through row() and cell(), and
 * change looks by deriving new style indexes. An edit has to mark its part dirty, because
 * saveBytes() writes out the XML of dirty parts and the original bytes of the rest. Failures come
 * back as false or null, with the message for the user left in WorkbookImpl::error.
 */
#include "platform/workbook/workbook.h"

#include "platform/text/utf8.h"
#include "platform/workbook/package.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <unordered_map>

namespace velmor::workbook {

namespace {

// The last row and the last column (XFD) of a sheet, both counted from 1 and both still valid
// positions.
constexpr int kMaxRow = 1048576;
constexpr int kMaxCol = 16384;
// Compared with QString::size(), so it counts UTF-16 units: a character outside the basic plane
// uses two.
constexpr qsizetype kMaxText = 32767;

// saveBytes() exchanges a template type for the workbook type of the same kind, plain for plain
// and macro for macro.
const char* const kCtWorkbook = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml";
const char* const kCtTemplate = "application/vnd.openxmlformats-officedocument.spreadsheetml.template.main+xml";
const char* const kCtMacroWorkbook = "application/vnd.ms-excel.sheet.macroEnabled.main+xml";
const char* const kCtMacroTemplate = "application/vnd.ms-excel.template.macroEnabled.main+xml";
const char* const kCtWorksheet = "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml";
const char* const kRelWorksheet = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet";

// A text made of nothing but blanks is kept when it is the sole child, so a cell holding one space
// does not come back empty. The XML declaration is kept as a node because kFormat adds none when
// writing.
constexpr unsigned kParse = pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single;

// A part read as it says it is written: UTF-16 by its byte-order mark, ISO-8859-1 when its
// declaration names it, otherwise UTF-8 taken only whole. NUL, written or as a reference, ends a
// text where it stands and is no XML: such a part is refused, as is an encoding it cannot be read in.
enum class PartLoad { Loaded, NotXml, NotText };
// The checks run on the raw bytes before the parser sees them, and the result tells partRefusal()
// which message to give.
PartLoad loadPart(pugi::xml_document& doc, const QByteArray& raw)
{
    pugi::xml_encoding encoding = pugi::encoding_utf8;
    // Either UTF-16 byte-order mark hands the choice to pugixml, which tells the two byte orders
    // apart by that mark.
    if (raw.startsWith("\xFF\xFE") || raw.startsWith("\xFE\xFF")) {
        encoding = pugi::encoding_auto;
    } else {
        // The head is looked at as Latin-1, where any byte is one character, so the search works
        // before the encoding is known. A part starting with a UTF-8 byte-order mark does not
        // match and is taken as UTF-8.
        static const QRegularExpression declared(QStringLiteral(R"(^\s*<\?xml[^>]*\bencoding\s*=\s*["']([^"']*)["'])"),
                                                 QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = declared.match(QString::fromLatin1(raw.left(256)));
        const QString name = m.hasMatch() ? m.captured(1).toLower() : QStringLiteral("utf-8");
        if (name == QLatin1String("iso-8859-1") || name == QLatin1String("latin1") || name == QLatin1String("latin-1"))
            encoding = pugi::encoding_latin1;
        else if (name != QLatin1String("utf-8") && name != QLatin1String("utf8"))
            return PartLoad::NotText;
    }
    // In UTF-16 half the bytes of plain Latin text are zero, so this test applies to the byte-wise
    // encodings alone.
    if (encoding != pugi::encoding_auto && raw.contains('\0'))
        return PartLoad::NotText;
    if (encoding == pugi::encoding_utf8 && text::badUtf8(raw.constData(), raw.size()) >= 0)
        return PartLoad::NotText;
    // Matches "&#0;" as well as "&#x00;". The plain search for "&#" comes first, so most large
    // parts are not converted to a QString just for this.
    static const QRegularExpression nul(QStringLiteral("&#(?:x0*|0+);"), QRegularExpression::CaseInsensitiveOption);
    if (raw.contains("&#") && nul.match(QString::fromLatin1(raw)).hasMatch())
        return PartLoad::NotText;
    // A buffer that parses but has no root element is refused here too; callers use
    // document_element() without checking it.
    if (!doc.load_buffer(raw.constData(), size_t(raw.size()), kParse, encoding) || !doc.document_element())
        return PartLoad::NotXml;
    // Held and written again in UTF-8: the declaration says so.
    if (pugi::xml_node head = doc.first_child();
        encoding != pugi::encoding_utf8 && head.type() == pugi::node_declaration)
        if (pugi::xml_attribute a = head.attribute("encoding"))
            a.set_value("UTF-8");
    return PartLoad::Loaded;
}

// Meant for a load that failed: any value but NotText gives the message about invalid XML.
QString partRefusal(PartLoad load, const QString& part)
{
    return load == PartLoad::NotText
               ? QStringLiteral("El libro está dañado: la parte «%1» no está escrita en UTF-8 ni en la "
                                "codificación que declara, o contiene NUL.")
                     .arg(part)
               : QStringLiteral("El libro está dañado: la parte «%1» no es XML válido.").arg(part);
}
// Raw output adds no indentation, which would otherwise put blanks between elements. The flag
// about the declaration stops pugixml from making one up; a declaration held in the document is
// still written.
constexpr unsigned kFormat = pugi::format_raw | pugi::format_no_declaration;

// Element order of a worksheet; new elements must land in their place or Excel rejects the file.
const std::vector<std::string> kSheetOrder = {"sheetPr",
                                              "dimension",
                                              "sheetViews",
                                              "sheetFormatPr",
                                              "cols",
                                              "sheetData",
                                              "sheetCalcPr",
                                              "sheetProtection",
                                              "protectedRanges",
                                              "scenarios",
                                              "autoFilter",
                                              "sortState",
                                              "dataConsolidate",
                                              "customSheetViews",
                                              "mergeCells",
                                              "phoneticPr",
                                              "conditionalFormatting",
                                              "dataValidations",
                                              "hyperlinks",
                                              "printOptions",
                                              "pageMargins",
                                              "pageSetup",
                                              "headerFooter",
                                              "rowBreaks",
                                              "colBreaks",
                                              "customProperties",
                                              "cellWatches",
                                              "ignoredErrors",
                                              "smartTags",
                                              "drawing",
                                              "legacyDrawing",
                                              "legacyDrawingHF",
                                              "picture",
                                              "oleObjects",
                                              "controls",
                                              "webPublishItems",
                                              "tableParts",
                                              "extLst"};
// Children of the workbook element follow a fixed order as well; ensureChild() uses this list when
// definedNames or calcPr has to be added.
const std::vector<std::string> kWorkbookOrder = {"fileVersion",    "fileSharing",
                                                 "workbookPr",     "workbookProtection",
                                                 "bookViews",      "sheets",
                                                 "functionGroups", "externalReferences",
                                                 "definedNames",   "calcPr",
                                                 "oleSize",        "customWorkbookViews",
                                                 "pivotCaches",    "smartTagPr",
                                                 "smartTagTypes",  "webPublishing",
                                                 "fileRecoveryPr", "webPublishObjects",
                                                 "extLst"};
// The same for the children of sheetPr, where setPageSetup() adds pageSetUpPr.
const std::vector<std::string> kSheetPrOrder = {"tabColor", "outlinePr", "pageSetUpPr"};
// The same for the style sections that loadStyles() and fmtId() create when the file has none.
const std::vector<std::string> kStylesOrder = {"numFmts",      "fonts",   "fills",      "borders",
                                               "cellStyleXfs", "cellXfs", "cellStyles", "dxfs",
                                               "tableStyles",  "colors",  "extLst"};

// Returns the child if it exists, otherwise inserts it before the first sibling that comes later
// in order. Adding "cols" to a sheet with sheetViews and sheetData passes sheetViews, stops at
// sheetData and lands between them. Siblings that are not in the list are passed over, and with no
// later sibling the child goes last.
pugi::xml_node ensureChild(pugi::xml_node parent, const std::vector<std::string>& order, const char* name)
{
    if (auto c = parent.child(name))
        return c;
    auto pos = std::find(order.begin(), order.end(), name);
    for (auto n = parent.first_child(); n; n = n.next_sibling()) {
        auto at = std::find(order.begin(), order.end(), n.name());
        if (at != order.end() && at > pos)
            return parent.insert_child_before(name, n);
    }
    return parent.append_child(name);
}

// Gets or adds, so that setting a value twice does not leave the attribute twice on the element.
pugi::xml_attribute attr(pugi::xml_node n, const char* name)
{
    auto a = n.attribute(name);
    return a ? a : n.append_attribute(name);
}

// Shortest text that reads back as the same double ("0.4", not "0.40000000000000002").
void setNum(pugi::xml_attribute a, double v)
{
    // The shortest form of a double needs at most 24 characters. to_chars() writes no terminator,
    // so one byte is held back for it.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf - 1, v);
    *r.ptr = 0;
    a.set_value(buf);
}

std::string u8(const QString& s) { return s.toStdString(); }
QString qs(const char* s) { return QString::fromUtf8(s); }

// The slash stays on the result: "xl/workbook.xml" gives "xl/", and a name without folders gives
// an empty string, so a file name can be appended in both cases.
std::string dirOf(const std::string& part)
{
    const auto p = part.rfind('/');
    return p == std::string::npos ? std::string() : part.substr(0, p + 1);
}
std::string fileOf(const std::string& part)
{
    const auto p = part.rfind('/');
    return p == std::string::npos ? part : part.substr(p + 1);
}
// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels", the place where a package keeps the
// relationships of that part.
std::string relsOf(const std::string& part) { return dirOf(part) + "_rels/" + fileOf(part) + ".rels"; }

// A relationship target against the folder of the part that holds it.
std::string resolve(const std::string& source, const std::string& target)
{
    // A leading slash counts from the package root, anything else from the folder of source. For
    // "xl/worksheets/sheet1.xml" and "../drawings/drawing1.xml" the loop below yields
    // "xl/drawings/drawing1.xml".
    std::string path = !target.empty() && target[0] == '/' ? target.substr(1) : dirOf(source) + target;
    std::vector<std::string> segs;
    size_t start = 0;
    // start may equal the size once, after a trailing slash; the empty segment found there is
    // dropped.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        std::string seg = path.substr(start, end - start);
        // A ".." with nothing left to remove is ignored, so the result stays inside the package.
        if (seg == "..") {
            if (!segs.empty())
                segs.pop_back();
        } else if (!seg.empty() && seg != ".") {
            segs.push_back(seg);
        }
        start = end + 1;
    }
    std::string out;
    for (const auto& s : segs)
        out += (out.empty() ? "" : "/") + s;
    return out;
}

// Reads "B3" (dollar signs allowed). Letters and digits beyond the sheet's limits saturate one
// past them, so that a caller can refuse the reference without the number overflowing.
int columnOf(const char* ref, int* row = nullptr)
{
    // Letters are digits in base 26 that run from 1 to 26, so "AB" is 1 * 26 + 2 = 28. Without
    // letters the column is 0 and without digits the row is 0; neither is a position on a sheet.
    int col = 0;
    const char* p = ref;
    if (*p == '$')
        ++p;
    while ((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z')) {
        // The mask turns lower case into upper case. "XFE" would be 16385, which is also the value
        // at which longer columns stop.
        col = std::min(col * 26 + ((*p & 0xDF) - 'A' + 1), kMaxCol + 1);
        ++p;
    }
    if (row) {
        if (*p == '$')
            ++p;
        int r = 0;
        while (*p >= '0' && *p <= '9')
            r = std::min(r * 10 + (*p++ - '0'), kMaxRow + 1);
        *row = r;
    }
    return col;
}

// Room for any column and row an int holds: seven letters, a sign, ten digits and the end.
constexpr size_t kRefBuf = 24;

// Writes from the start of buf, replacing what it held. The caller's array must have exactly
// kRefBuf characters, which the parameter type enforces.
void appendRef(char (&buf)[kRefBuf], int row, int col)
{
    char letters[8];
    int n = 0;
    while (col > 0) {
        // Subtracting one before dividing accounts for the missing zero digit: 28 gives 'B', then
        // 27 / 26 = 1 gives 'A', and 26 gives 'Z' with nothing left over. The letters come out
        // last first, so they are copied backwards below.
        letters[n++] = char('A' + (col - 1) % 26);
        col = (col - 1) / 26;
    }
    char* p = buf;
    while (n)
        *p++ = letters[--n];
    auto res = std::to_chars(p, buf + kRefBuf - 1, row);
    *res.ptr = 0;
}

// Accepts "12" and "-0.5"; refuses ".5", "5.", "+1", "1e5" and an empty text. write() relies on it
// to let exact decimals through unchanged.
bool isDecimalText(const QString& s)
{
    qsizetype i = 0;
    const qsizetype n = s.size();
    if (i < n && s[i] == u'-')
        ++i;
    // isDigit() is also true for the digits of other scripts, hence the extra test for ASCII in
    // both loops.
    const qsizetype digits = i;
    while (i < n && s[i].isDigit() && s[i].unicode() < 128)
        ++i;
    if (i == digits)
        return false;
    if (i < n && s[i] == u'.') {
        const qsizetype frac = ++i;
        while (i < n && s[i].isDigit() && s[i].unicode() < 128)
            ++i;
        if (i == frac)
            return false;
    }
    return i == n;
}

// Cell text escapes characters XML cannot hold as _xHHHH_, and a literal "_x" sequence too.
QString escapeText(const QString& s)
{
    // Most texts need no escaping, and this pass returns them without building a copy. An
    // underscore ends the shortcut because it may begin something that looks like an escape.
    bool plain = true;
    for (QChar c : s)
        if ((c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == u'_' || c.unicode() == 0xFFFE
            || c.unicode() == 0xFFFF) {
            plain = false;
            break;
        }
    if (plain)
        return s;
    // A cell text that really reads "_x0041_" must not come back as "A". Its first underscore is
    // escaped, giving "_x005F_x0041_", and unescapeText() restores the original from that.
    static const QRegularExpression escaped(QStringLiteral("_x[0-9A-Fa-f]{4}_"));
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        // The first part covers control characters other than tab and line ends; the second covers
        // U+FFFE and U+FFFF.
        const bool control = (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c.unicode() >= 0xFFFE;
        if (control
            || (c == u'_'
                && escaped.match(s, i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption)
                       .hasMatch()))
            out += QStringLiteral("_x%1_").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper().replace(u'X', u'x');
        else
            out += c;
    }
    return out;
}

// Undoes escapeText(). Matches do not overlap and go from left to right: in "_x005F_x0041_" the
// first seven characters become "_", and the rest, "x0041_", no longer matches.
QString unescapeText(const QString& s)
{
    if (!s.contains(QLatin1String("_x")))
        return s;
    static const QRegularExpression esc(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString out;
    qsizetype last = 0;
    auto it = esc.globalMatch(s);
    while (it.hasNext()) {
        auto m = it.next();
        out += QStringView(s).mid(last, m.capturedStart() - last);
        out += QChar(char16_t(m.captured(1).toUShort(nullptr, 16)));
        last = m.capturedEnd();
    }
    // The text after the last escape, or the whole text when nothing matched.
    out += QStringView(s).mid(last);
    return out;
}

// Takes an si or is element. A null node has no children and gives an empty text.
QString innerText(pugi::xml_node n)
{
    // Rich text runs concatenated; phonetic runs are not part of the value.
    QString out;
    for (auto c : n.children()) {
        if (!strcmp(c.name(), "t"))
            out += qs(c.text().get());
        else if (!strcmp(c.name(), "r"))
            out += qs(c.child("t").text().get());
    }
    return unescapeText(out);
}

// The XML text of a node, used by derive() as the key that tells whether two cell styles are the
// same.
std::string serialize(const pugi::xml_node& n)
{
    struct W : pugi::xml_writer {
        std::string s;
        void write(const void* d, size_t len) override { s.append(static_cast<const char*>(d), len); }
    } w;
    n.print(w, "", kFormat);
    // A member of a local object is not moved on return by itself, so the move is written out to
    // avoid copying the text.
    return std::move(w.s);
}

// The bytes of a whole document, its declaration included; saveBytes() and copySheet() use it for
// parts whose XML may differ from the raw bytes.
QByteArray serializeDoc(const pugi::xml_document& doc)
{
    struct W : pugi::xml_writer {
        QByteArray s;
        void write(const void* d, size_t len) override { s.append(static_cast<const char*>(d), qsizetype(len)); }
    } w;
    doc.save(w, "", kFormat, pugi::encoding_utf8);
    return std::move(w.s);
}

// The file wants the opacity in front of the colour: 0x00FF00 becomes "FF00FF00". Bits above the
// lowest 24 are dropped.
QString hexColor(quint32 rgb) { return QStringLiteral("FF%1").arg(rgb & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper(); }
// The last six digits are the colour, so the opacity in front is ignored. A colour given in
// another way than rgb, or no colour element at all, reads as 0, which is black.
quint32 readColor(pugi::xml_node c)
{
    if (auto rgb = c.attribute("rgb"))
        return quint32(QString::fromLatin1(rgb.value()).right(6).toUInt(nullptr, 16));
    return 0;
}

const std::map<int, const char*>& builtinFormats()
{
    static const std::map<int, const char*> m = {{0, "General"},
                                                 {1, "0"},
                                                 {2, "0.00"},
                                                 {3, "#,##0"},
                                                 {4, "#,##0.00"},
                                                 {9, "0%"},
                                                 {10, "0.00%"},
                                                 {11, "0.00E+00"},
                                                 {12, "# ?/?"},
                                                 {13, "# ?\?/??"},
                                                 {14, "mm-dd-yy"},
                                                 {15, "d-mmm-yy"},
                                                 {16, "d-mmm"},
                                                 {17, "mmm-yy"},
                                                 {18, "h:mm AM/PM"},
                                                 {19, "h:mm:ss AM/PM"},
                                                 {20, "h:mm"},
                                                 {21, "h:mm:ss"},
                                                 {22, "m/d/yy h:mm"},
                                                 {37, "#,##0 ;(#,##0)"},
                                                 {38, "#,##0 ;[Red](#,##0)"},
                                                 {39, "#,##0.00;(#,##0.00)"},
                                                 {40, "#,##0.00;[Red](#,##0.00)"},
                                                 {45, "mm:ss"},
                                                 {46, "[h]:mm:ss"},
                                                 {47, "mmss.0"},
                                                 {48, "##0.0E+0"},
                                                 {49, "@"}};
    return m;
}

// Whether the format code shows one of the letters outside quotes, escapes and brackets.
bool showsAnyOf(const QString& code, const QString& letters)
{
    // The letters count only in plain positions. In "[Red]0.00" the d stands inside brackets, so
    // the code is no date, while "[h]:mm:ss" is still one thanks to its m and s.
    bool quoted = false;
    int bracket = 0;
    // A backslash, an underscore or an asterisk takes the character after it literally, as a width
    // or as a filler, so the loop jumps over both.
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'"')
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == u'\\' || c == u'_' || c == u'*')
            ++i;
        else if (c == u'[')
            ++bracket;
        else if (c == u']')
            --bracket;
        else if (!bracket && letters.contains(c))
            return true;
    }
    return false;
}

// An m may be a month or a minute; either makes a date format here, but it does not count in
// isTimeCode().
bool isDateCode(const QString& code) { return showsAnyOf(code, QStringLiteral("dmyhsDMYHS")); }

// A date format that shows the time of day (hours or seconds outside quotes and brackets).
bool isTimeCode(const QString& code) { return showsAnyOf(code, QStringLiteral("hsHS")); }

// The value of the style attribute on a border edge. None gives an empty string, and borderIndex()
// writes no style for such an edge.
const char* lineName(Line l)
{
    switch (l) {
    case Line::Thin:
        return "thin";
    case Line::Medium:
        return "medium";
    case Line::Thick:
        return "thick";
    case Line::Dashed:
        return "dashed";
    case Line::Dotted:
        return "dotted";
    case Line::Double:
        return "double";
    case Line::Hair:
        return "hair";
    case Line::None:
        break;
    }
    return "";
}
// Searches the names lineName() gives, so a new line kind has to be added to this list as well. A
// missing attribute arrives as an empty string and reads as None.
Line lineOf(const char* s)
{
    for (Line l : {Line::Thin, Line::Medium, Line::Thick, Line::Dashed, Line::Dotted, Line::Double, Line::Hair})
        if (!strcmp(lineName(l), s))
            return l;
    return *s ? Line::Thin : Line::None; // other dash styles read as a plain line
}

// An apostrophe inside the name is doubled, as formulas require: O'Higgins becomes 'O''Higgins'.
QString quoteSheet(const QString& name)
{
    return QLatin1Char('\'') + QString(name).replace(u'\'', QLatin1String("''")) + QLatin1Char('\'');
}

} // namespace

// ---------------------------------------------------------------------------------------------

Value::Value(double number) : kind_(Kind::Number)
{
    // A number is held as text, and infinities have no text a cell accepts. "NaN" is neither a
    // plain decimal nor an exponent form, so write() reports it.
    if (!std::isfinite(number)) {
        text_ = QStringLiteral("NaN"); // refused when written
        return;
    }
    // The shortest form may carry an exponent, such as "1e+300", which write() allows. The length
    // is passed on explicitly, so no terminator is needed.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, number);
    text_ = QString::fromLatin1(buf, r.ptr - buf);
}

// Keeps the digits as given, so "12.10" reaches the file as "12.10" without passing through a
// double. The text is not checked here; write() refuses it if it is not a number.
Value Value::decimal(const QString& exactText)
{
    Value v;
    v.kind_ = Kind::Number;
    v.text_ = exactText.trimmed();
    return v;
}

// The f element of a cell holds the formula without its equals sign, so a single leading one is
// dropped.
Value Value::formula(const QString& formula)
{
    Value v;
    v.kind_ = Kind::Formula;
    v.text_ = formula.startsWith(u'=') ? formula.mid(1) : formula;
    return v;
}

// write() compares with "TRUE" to choose between 1 and 0, so the two words here must stay as they
// are.
Value Value::boolean(bool b)
{
    Value v;
    v.kind_ = Kind::Boolean;
    v.text_ = b ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    return v;
}

// Dates keep no text of their own: it is made here in ISO form, with the time when the value has a
// valid one.
QString Value::text() const
{
    if (kind_ != Kind::Date)
        return text_;
    return time_.isValid() ? dateTime().toString(Qt::ISODate) : date_.toString(Qt::ISODate);
}
// Gives 0 for the other kinds, dates and texts that look like numbers included.
double Value::number() const { return kind_ == Kind::Number ? text_.toDouble() : 0; }

// Row 0 adds exactly one digit, which is cut off again: 28 gives "AB0" and then "AB".
QString columnName(int col)
{
    char buf[kRefBuf];
    appendRef(buf, 0, col);
    return QString::fromLatin1(buf).chopped(1);
}
QString cellName(int row, int col)
{
    char buf[kRefBuf];
    appendRef(buf, row, col);
    return QString::fromLatin1(buf);
}

// Accepts "B3", "$B$3" and "B3:D9", in either case of letters. Whole columns such as "A:A" have no
// row digits and give nullopt.
std::optional<Range> Range::parse(const QString& ref)
{
    static const QRegularExpression re(
        QStringLiteral("^\\$?([A-Za-z]{1,3})\\$?(\\d{1,7})(?::\\$?([A-Za-z]{1,3})\\$?(\\d{1,7}))?$"));
    auto m = re.match(ref.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    Range r;
    // The captures leave the dollar signs out, so letters and digits can be joined and read in one
    // go.
    const QByteArray a = (m.captured(1) + m.captured(2)).toLatin1();
    r.col1 = columnOf(a.constData(), &r.row1);
    // A single cell is a range whose two corners are the same.
    r.row2 = r.row1;
    r.col2 = r.col1;
    if (m.hasCaptured(3)) {
        const QByteArray b = (m.captured(3) + m.captured(4)).toLatin1();
        r.col2 = columnOf(b.constData(), &r.row2);
    }
    // The corners may come in any order: "D9:B3" and "B9:D3" both end as B3:D9. Loops over a range
    // rely on this.
    if (r.row1 > r.row2)
        std::swap(r.row1, r.row2);
    if (r.col1 > r.col2)
        std::swap(r.col1, r.col2);
    // The pattern lets through row 0 and columns up to ZZZ. columnOf() holds too large a column at
    // one past the limit, so the comparison still catches it.
    if (r.row1 < 1 || r.row2 > kMaxRow || r.col1 < 1 || r.col2 > kMaxCol)
        return std::nullopt;
    return r;
}

// One cell is written without a colon, so the result of parse() for "B3" prints as "B3" again.
QString Range::toString() const
{
    const QString a = cellName(row1, col1);
    return row1 == row2 && col1 == col2 ? a : a + QLatin1Char(':') + cellName(row2, col2);
}

// ---------------------------------------------------------------------------------------------

struct Part {
    // The bytes from the archive. Once the part is dirty and has a document they are out of date,
    // and saving no longer uses them.
    QByteArray raw;
    // Parsed by xml() at the first request, or made there for a new part. It sits on the heap, so
    // pointers to it survive moves of the Part.
    std::unique_ptr<pugi::xml_document> doc;
    // Decides at saving between the document and the raw bytes; an edit without this mark would be
    // lost.
    bool dirty = false;
};

// One worksheet and its place in the workbook. The nodes are handles into documents owned by
// WorkbookImpl::parts, so they are valid for as long as that part exists.
struct SheetData {
    std::string part;
    pugi::xml_document* doc = nullptr;
    pugi::xml_node root, data;
    pugi::xml_node entry; // its <sheet> in the workbook part
    // Row number to row element. The order of the keys is the order in the XML, which row() needs
    // to find where a new row goes; a row added to one must be added to the other.
    std::map<int, pugi::xml_node> rows;
    // The object callers receive. It points back at this SheetData, so it ends with deleteSheet()
    // or with the loading of another workbook.
    std::unique_ptr<Sheet> handle;
};

// An index over the styles part. The position of a node in its vector is the id the file uses for
// it, so nodes may be added at the end but not removed or reordered.
struct Styles {
    pugi::xml_document* doc = nullptr;
    pugi::xml_node root, numFmts, fonts, fills, borders, cellXfs;
    std::vector<pugi::xml_node> fontNodes, fillNodes, borderNodes, xfNodes;
    // Format codes the file defines itself, by numFmtId. They win over the built-in ones in
    // fmtCode().
    std::map<int, QString> custom;
    // Content of a node to its index, each filled at its first use. Where the file repeats a
    // style, emplace() keeps the lowest index.
    std::map<std::string, int> fontKey, fillKey, borderKey, xfKey;
    // Remembers derive() by style, changed part and new value, so formatting a large range does
    // the XML work once for each distinct starting style.
    std::map<std::tuple<int, int, int>, int> derived;
    // Runs parallel to xfNodes: whoever adds a node there must add an entry here.
    std::vector<signed char> xfDate; // -1 unknown, 0 no, 1 date format
};

// The state behind a Workbook. Its address is stored in the Sheet handles, so the object itself is
// not moved; a Workbook moves the pointer to it.
struct WorkbookImpl {
    // Runs after open() has succeeded, and skips sheets that already have a handle so that
    // pointers given out stay good.
    void makeHandles()
    {
        for (auto& s : sheets)
            if (!s->handle)
                s->handle.reset(new Sheet(this, s.get()));
    }
    // Part names in the order they are written. Whoever adds a part must add its name here, or it
    // is left out of the saved file.
    std::vector<std::string> order;
    std::unordered_map<std::string, Part> parts;
    std::string wbPart, stylesPart;
    // These three point into documents owned by parts and are set in open(). A null wb means that
    // no workbook is open.
    pugi::xml_document* wb = nullptr;
    pugi::xml_document* wbRels = nullptr;
    pugi::xml_document* types = nullptr;
    std::vector<std::unique_ptr<SheetData>> sheets;
    // The shared strings by position; a cell of type "s" holds an index into this list.
    std::vector<QString> shared;
    Styles st;
    // Chooses the day from which date serials count. read() and write() must both follow it, or
    // dates shift by about four years.
    bool date1904 = false;
    // Set when write() stores a formula, since it goes out without a result; saveBytes() then asks
    // for a recalculation on opening.
    bool formulas = false;
    QString error;

    pugi::xml_document* xml(const std::string& name, bool create = false);
    // operator[] would add an empty part for an unknown name, so name must already be in parts.
    void dirty(const std::string& name) { parts[name].dirty = true; }
    bool open();
    bool indexSheet(SheetData& s);
    bool loadStyles();

    QString fmtCode(int id) const;
    int fmtId(const QString& code);
    bool xfIsDate(int xf);
    int derive(int xf, int comp, int value);
    Font fontAt(int i) const;
    Border borderAt(int i) const;
    std::optional<quint32> fillAt(int i) const;
    int fontIndex(const Font& f);
    int borderIndex(const Border& b);
    int fillIndex(std::optional<quint32> rgb);
    // A cell that already shows dates keeps its own format; any other gets a style that differs
    // from its own in the number format alone.
    int dateXf(int xf) { return xfIsDate(xf) ? xf : derive(xf, 0, fmtId(QStringLiteral("dd/mm/yyyy"))); }
    // A date with a time keeps a format that shows the time; any other takes one.
    int dateTimeXf(int xf, bool seconds)
    {
        // A true xfIsDate() also means that xf is within xfNodes, which makes the index that
        // follows valid.
        if (xfIsDate(xf) && isTimeCode(fmtCode(st.xfNodes[size_t(xf)].attribute("numFmtId").as_int())))
            return xf;
        return derive(xf, 0,
                      fmtId(seconds ? QStringLiteral("dd/mm/yyyy hh:mm:ss") : QStringLiteral("dd/mm/yyyy hh:mm")));
    }

    pugi::xml_node row(SheetData& s, int r, bool create);
    pugi::xml_node cell(SheetData& s, int r, int c, bool create);
    bool write(SheetData& s, pugi::xml_node c, int r, int col, const Value& v);
    Value read(pugi::xml_node c);
    // A missing cell and a cell without the attribute both use style 0, the default of the format.
    int styleOf(pugi::xml_node c) const { return c ? c.attribute("s").as_int(0) : 0; }

    // Without create the result may be a null node. Looping over its children is harmless, so
    // readers need no check.
    pugi::xml_node definedNames(bool create)
    {
        auto root = wb->document_element();
        return create ? ensureChild(root, kWorkbookOrder, "definedNames") : root.child("definedNames");
    }
    // Counts from 1, like the sheet numbers callers use; 0 means that the sheet is not in the
    // list.
    int indexOf(const SheetData* s) const
    {
        for (size_t i = 0; i < sheets.size(); ++i)
            if (sheets[i].get() == s)
                return int(i) + 1;
        return 0;
    }
    std::string newRelId(pugi::xml_node rels);
    // The part is one the workbook holds open: the package's own, the styles or a sheet's.
    bool inUse(const std::string& part) const
    {
        if (part == "[Content_Types].xml" || part == "_rels/.rels" || part == wbPart || part == relsOf(wbPart)
            || part == stylesPart)
            return true;
        // While open() runs, this list holds the sheets accepted so far, which is how a second
        // sheet naming the same part is noticed.
        for (const auto& s : sheets)
            if (part == s->part || part == relsOf(s->part))
                return true;
        return false;
    }
    std::string freePart(const std::string& like);
    void addOverride(const std::string& part, const char* type);
    void removeOverride(const std::string& part);
    const char* overrideOf(const std::string& part);
};

// The document of a part, parsed at the first request and the same pointer afterwards. create
// matters for a missing part only: it is then added with nothing but a declaration, and the caller
// supplies the root element. On failure the result is null and error says why.
pugi::xml_document* WorkbookImpl::xml(const std::string& name, bool create)
{
    auto it = parts.find(name);
    if (it == parts.end()) {
        if (!create) {
            error = QStringLiteral("El libro está dañado: falta la parte «%1».").arg(qs(name.c_str()));
            return nullptr;
        }
        order.push_back(name);
        Part& p = parts[name];
        p.doc = std::make_unique<pugi::xml_document>();
        auto decl = p.doc->append_child(pugi::node_declaration);
        decl.append_attribute("version") = "1.0";
        decl.append_attribute("encoding") = "UTF-8";
        decl.append_attribute("standalone") = "yes";
        // A new part has no raw bytes, so it must be saved from its document even if nobody edits
        // it again.
        p.dirty = true;
        return p.doc.get();
    }
    Part& p = it->second;
    if (!p.doc) {
        auto doc = std::make_unique<pugi::xml_document>();
        if (const PartLoad load = loadPart(*doc, p.raw); load != PartLoad::Loaded) {
            error = partRefusal(load, qs(name.c_str()));
            return nullptr;
        }
        // Stored after a successful load only; a part that cannot be read is therefore refused
        // again at the next request.
        p.doc = std::move(doc);
    }
    return p.doc.get();
}

// The lowest free "rIdN". Ids in use are compared by their full text, so other naming styles in
// the file do not matter.
std::string WorkbookImpl::newRelId(pugi::xml_node rels)
{
    for (int n = 1;; ++n) {
        const std::string id = "rId" + std::to_string(n);
        if (!rels.find_child_by_attribute("Relationship", "Id", id.c_str()))
            return id;
    }
}

std::string WorkbookImpl::freePart(const std::string& like)
{
    // "xl/worksheets/sheet3.xml" → the first free "xl/worksheets/sheetN.xml".
    const std::string dir = dirOf(like), file = fileOf(like);
    // Without an extension the dot is npos: the stem is then the whole name and ext stays empty.
    const auto dot = file.rfind('.');
    std::string stem = file.substr(0, dot), ext = dot == std::string::npos ? "" : file.substr(dot);
    // The number at the end goes first, so a copy of "drawing12.xml" is looked for from
    // "drawing1.xml" up and does not become "drawing121.xml".
    while (!stem.empty() && isdigit(static_cast<unsigned char>(stem.back())))
        stem.pop_back();
    for (int n = 1;; ++n) {
        std::string cand = dir + stem + std::to_string(n) + ext;
        // The relationships name must be free too, or a leftover .rels part would attach itself to
        // the new part.
        if (!parts.count(cand) && !parts.count(relsOf(cand)))
            return cand;
    }
}

// Part names carry a leading slash in the content types but none in parts, so it is added here and
// in the two functions below.
void WorkbookImpl::addOverride(const std::string& part, const char* type)
{
    auto t = types->document_element().append_child("Override");
    t.append_attribute("PartName") = ("/" + part).c_str();
    t.append_attribute("ContentType") = type;
    dirty("[Content_Types].xml");
}

void WorkbookImpl::removeOverride(const std::string& part)
{
    auto root = types->document_element();
    if (auto o = root.find_child_by_attribute("Override", "PartName", ("/" + part).c_str())) {
        root.remove_child(o);
        dirty("[Content_Types].xml");
    }
}

// Null when the part has no entry of its own and is covered by the default for its extension. The
// text belongs to the types document.
const char* WorkbookImpl::overrideOf(const std::string& part)
{
    auto o = types->document_element().find_child_by_attribute("Override", "PartName", ("/" + part).c_str());
    return o ? o.attribute("ContentType").value() : nullptr;
}

// Goes from the outside in: content types, package relationships, workbook part, its
// relationships, then strings, sheets and styles. The order matters, as each step uses names found
// by the one before. On false the object is half filled, and loadBytes() throws it away.
bool WorkbookImpl::open()
{
    types = xml("[Content_Types].xml");
    pugi::xml_document* rootRels = types ? xml("_rels/.rels") : nullptr;
    if (!types || !rootRels) {
        if (error.isEmpty())
            error = QStringLiteral("El libro está dañado: falta la parte «%1».")
                        .arg(types ? QStringLiteral("_rels/.rels") : QStringLiteral("[Content_Types].xml"));
        return false;
    }
    // The main part may have any name; it is found by the end of its relationship type, which
    // covers more than one namespace for it.
    for (auto r : rootRels->document_element().children("Relationship"))
        if (std::string(r.attribute("Type").value()).ends_with("/officeDocument"))
            wbPart = resolve("", r.attribute("Target").value());
    if (wbPart.empty() || !parts.count(wbPart)) {
        error = QStringLiteral("El libro está dañado: falta la parte principal del libro.");
        return false;
    }
    if (!(wb = xml(wbPart)))
        return false;
    const std::string relsName = relsOf(wbPart);
    if (!parts.count(relsName) || !(wbRels = xml(relsName))) {
        if (error.isEmpty())
            error = QStringLiteral("El libro está dañado: falta la parte «%1».").arg(qs(relsName.c_str()));
        return false;
    }
    date1904 = wb->document_element().child("workbookPr").attribute("date1904").as_bool();

    // Relationship id to the full name of the part, so the sheet entries can be matched below.
    std::map<std::string, std::string> targets;
    for (auto r : wbRels->document_element().children("Relationship")) {
        const std::string type = r.attribute("Type").value();
        const std::string target = resolve(wbPart, r.attribute("Target").value());
        // A sheet is found, copied and deleted by its relationship's name: a nameless or repeated
        // one would let an edit point a sheet at the wrong part.
        const std::string id = r.attribute("Id").value();
        if (id.empty() || targets.count(id)) {
            error = QStringLiteral("El libro está dañado: una relación de «%1» no tiene nombre o lo repite.")
                        .arg(qs(relsName.c_str()));
            return false;
        }
        targets[id] = target;
        if (type.ends_with("/sharedStrings") && parts.count(target)) {
            // Read once into its own document; the part itself stays untouched.
            const QByteArray& raw = parts[target].raw;
            pugi::xml_document sst;
            if (const PartLoad load = loadPart(sst, raw); load != PartLoad::Loaded) {
                error = partRefusal(load, qs(target.c_str()));
                return false;
            }
            // Cells refer to the strings by position, so an empty si must still take its place in
            // the list.
            for (auto si : sst.document_element().children("si"))
                shared.push_back(innerText(si));
        } else if (type.ends_with("/styles")) {
            stylesPart = target;
        }
    }
    if (!stylesPart.empty()) {
        const std::string named = stylesPart;
        // inUse() also compares with stylesPart. It is cleared for the moment, or the part would
        // be found to clash with itself.
        stylesPart.clear();
        if (inUse(named)) {
            error = QStringLiteral("El libro está dañado: la parte «%1» se usa más de una vez.").arg(qs(named.c_str()));
            return false;
        }
        stylesPart = named;
    }
    auto sheetsNode = wb->document_element().child("sheets");
    for (auto s : sheetsNode.children("sheet")) {
        // The prefix of the relationship attribute is up to the file, so the match is on ":id".
        // The plain sheetId attribute has no colon and does not match.
        std::string rid;
        for (auto a : s.attributes())
            if (std::string(a.name()).ends_with(":id"))
                rid = a.value();
        auto d = std::make_unique<SheetData>();
        d->entry = s;
        d->part = targets.count(rid) ? targets[rid] : std::string();
        // An id without a relationship leaves the name empty, and a relationship may name a part
        // the archive does not have; both count as a missing sheet.
        if (d->part.empty() || !parts.count(d->part)) {
            error = QStringLiteral("El libro está dañado: falta la hoja «%1».").arg(qs(s.attribute("name").value()));
            return false;
        }
        // Each sheet has parts of its own: deleting one must not take away what another uses.
        if (inUse(d->part) || inUse(relsOf(d->part))) {
            error = QStringLiteral("El libro está dañado: la hoja «%1» comparte sus partes con otra.")
                        .arg(qs(s.attribute("name").value()));
            return false;
        }
        if (!(d->doc = xml(d->part)) || !indexSheet(*d))
            return false;
        // Added after its own checks, so that inUse() sees it for the next sheet but not for
        // itself.
        sheets.push_back(std::move(d));
    }
    if (sheets.empty()) {
        error = QStringLiteral("El libro no tiene hojas.");
        return false;
    }
    // Comes last because it needs the sheets in place: inUse() has to see them if the styles part
    // must be guessed.
    return loadStyles();
}

// Builds the row index and gives rows and cells strictly rising numbers, which row() and cell()
// rely on when they search and insert. Corrected numbers stay in the document and do not mark the
// part dirty, so a sheet that is only read is saved with its original bytes.
bool WorkbookImpl::indexSheet(SheetData& s)
{
    s.root = s.doc->document_element();
    s.rows.clear();
    if (strcmp(s.root.name(), "worksheet") != 0) {
        error = QStringLiteral("La hoja «%1» no es una hoja de cálculo.").arg(qs(s.entry.attribute("name").value()));
        return false;
    }
    // A sheet without this element gets an empty one, so that later edits have somewhere to put
    // rows.
    s.data = s.root.child("sheetData");
    if (!s.data)
        s.data = ensureChild(s.root, kSheetOrder, "sheetData");
    auto outside = [&](const char* ref) {
        error = QStringLiteral("El libro está dañado: la hoja «%1» tiene una celda fuera de la hoja («%2»).")
                    .arg(qs(s.entry.attribute("name").value()), qs(ref));
        return false;
    };
    // The lowest number the next row may have. Rows numbered 3, nothing and 2 become 3, 4 and 5.
    int next = 1;
    for (auto r : s.data.children("row")) {
        // Rows and cells out of order (or without a number) follow the one before them.
        long long rn = r.attribute("r").as_llong(0);
        if (rn > kMaxRow)
            return outside(r.attribute("r").value());
        if (rn < next) {
            // A row that must follow the last possible row has no number left to take.
            if (next > kMaxRow)
                return outside(r.attribute("r").value());
            rn = next;
            attr(r, "r") = next;
        }
        next = int(rn) + 1;
        s.rows[int(rn)] = r;
        int col = 1;
        for (auto c : r.children("c")) {
            // A cell without a reference counts as column 0, which is below any expected column
            // and so gets the next one.
            int cn = c.attribute("r") ? columnOf(c.attribute("r").value()) : 0;
            if (cn > kMaxCol)
                return outside(c.attribute("r").value());
            // The same rule as for rows: cells C, unnumbered and A in one row become C, D and E.
            if (cn < col) {
                if (col > kMaxCol)
                    return outside(c.attribute("r").value());
                cn = col;
                char buf[kRefBuf];
                appendRef(buf, int(rn), cn);
                // The reference is written back because cell() finds columns by reading this
                // attribute.
                attr(c, "r") = buf;
            }
            col = cn + 1;
        }
    }
    return true;
}

// Fills st from the styles part, which is found or made first. Missing or empty sections get a
// default, so index 0 exists for fonts, fills, borders and cell styles, and code that falls back
// to style 0 can rely on it.
bool WorkbookImpl::loadStyles()
{
    if (stylesPart.empty()) {
        // No relationship names the styles: a styles part left where Excel puts it is taken as
        // it stands, otherwise an empty one is made.
        const std::string usual = resolve(wbPart, "styles.xml");
        const bool kept = parts.count(usual) > 0;
        if (kept && inUse(usual)) {
            error = QStringLiteral("El libro está dañado: la parte «%1» se usa más de una vez.").arg(qs(usual.c_str()));
            return false;
        }
        stylesPart = usual;
        // Creates the part only when it is not there; an existing one is parsed and may still be
        // refused.
        auto* doc = xml(stylesPart, !kept);
        if (!doc)
            return false;
        // A part that nothing refers to is ignored when the file is opened, so the relationship is
        // added for a kept part as well as for a new one.
        auto rel = wbRels->document_element().append_child("Relationship");
        rel.append_attribute("Id") = newRelId(wbRels->document_element()).c_str();
        rel.append_attribute("Type") = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
        rel.append_attribute("Target") = ("/" + stylesPart).c_str();
        dirty(relsOf(wbPart));
        if (!kept)
            doc->append_child("styleSheet").append_attribute("xmlns") =
                "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
        // The part also needs its content type; one that is already declared is not repeated.
        if (!overrideOf(stylesPart))
            addOverride(stylesPart, "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml");
    }
    if (!(st.doc = xml(stylesPart)))
        return false;
    st.root = st.doc->document_element();
    if (strcmp(st.root.name(), "styleSheet") != 0) {
        error = QStringLiteral("El libro está dañado: la parte «%1» no tiene los estilos del libro.")
                    .arg(qs(stylesPart.c_str()));
        return false;
    }
    // May be a null node when the file defines no formats. It then stays null until fmtId() needs
    // the section.
    st.numFmts = st.root.child("numFmts");
    for (auto f : st.numFmts.children("numFmt"))
        st.custom[f.attribute("numFmtId").as_int()] = qs(f.attribute("formatCode").value());
    // Records whether a default had to be added; a complete styles part stays clean and keeps its
    // original bytes.
    bool changed = false;
    // Collects the items of one section in file order, so their positions equal their ids. An
    // absent section is made in its proper place, and an empty one receives def as its first item.
    auto section = [&](const char* name, const char* item, std::vector<pugi::xml_node>& nodes, const char* def) {
        auto sec = st.root.child(name);
        if (!sec) {
            sec = ensureChild(st.root, kStylesOrder, name);
            changed = true;
        }
        for (auto n : sec.children(item))
            nodes.push_back(n);
        if (nodes.empty()) {
            pugi::xml_document tmp;
            tmp.load_string(def);
            // append_copy() copies the node into the styles document, so tmp may go away
            // afterwards.
            nodes.push_back(sec.append_copy(tmp.document_element()));
            if (!strcmp(name, "fills")) { // Excel reserves the second fill
                tmp.load_string("<fill><patternFill patternType=\"gray125\"/></fill>");
                nodes.push_back(sec.append_copy(tmp.document_element()));
            }
            changed = true;
        }
        return sec;
    };
    st.fonts = section("fonts", "font", st.fontNodes, "<font><sz val=\"11\"/><name val=\"Calibri\"/></font>");
    st.fills = section("fills", "fill", st.fillNodes, "<fill><patternFill patternType=\"none\"/></fill>");
    st.borders =
        section("borders", "border", st.borderNodes, "<border><left/><right/><top/><bottom/><diagonal/></border>");
    // The cell styles point at this section through xfId, so it needs at least one entry when the
    // file leaves it out. No index of it is kept.
    if (!st.root.child("cellStyleXfs")) {
        pugi::xml_document tmp;
        tmp.load_string("<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>");
        ensureChild(st.root, kStylesOrder, "cellStyleXfs").append_copy(tmp.document_element());
        changed = true;
    }
    st.cellXfs = section("cellXfs", "xf", st.xfNodes,
                         "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>");
    // Sized after the cell styles are known; xfIsDate() fills the entries as they are asked for.
    st.xfDate.assign(st.xfNodes.size(), -1);
    if (changed)
        dirty(stylesPart);
    return true;
}

// The file's own code for a number comes first, then the built-in one. An unknown number reads as
// General.
QString WorkbookImpl::fmtCode(int id) const
{
    if (auto it = st.custom.find(id); it != st.custom.end())
        return it->second;
    if (auto it = builtinFormats().find(id); it != builtinFormats().end())
        return qs(it->second);
    return QStringLiteral("General");
}

// Looks for the code in the file's formats and then in the built-in ones, and adds it as a new
// format when neither has it.
int WorkbookImpl::fmtId(const QString& code)
{
    for (const auto& [id, c] : st.custom)
        if (c == code)
            return id;
    for (const auto& [id, c] : builtinFormats())
        if (code == qs(c))
            return id;
    // Numbers below 164 are reserved for built-in formats. With 170 as the highest in the file the
    // new one is 171; with 20 as the highest it is 164.
    int id = 164;
    // Adding one to the largest int would overflow. In that case the search starts at 164, and the
    // loop below finds the first gap.
    if (!st.custom.empty() && st.custom.rbegin()->first < std::numeric_limits<int>::max())
        id = std::max(id, st.custom.rbegin()->first + 1);
    while (st.custom.count(id))
        ++id;
    st.custom[id] = code;
    if (!st.numFmts)
        st.numFmts = ensureChild(st.root, kStylesOrder, "numFmts");
    auto f = st.numFmts.append_child("numFmt");
    f.append_attribute("numFmtId") = id;
    f.append_attribute("formatCode") = u8(code).c_str();
    dirty(stylesPart);
    return id;
}

// Decides from the number for built-in formats and from the code for the file's own, and keeps the
// answer in xfDate. An index outside the list is no date.
bool WorkbookImpl::xfIsDate(int xf)
{
    if (xf < 0 || size_t(xf) >= st.xfNodes.size())
        return false;
    if (st.xfDate[size_t(xf)] < 0) {
        const int id = st.xfNodes[size_t(xf)].attribute("numFmtId").as_int();
        st.xfDate[size_t(xf)] =
            (id >= 14 && id <= 22) || (id >= 45 && id <= 47) || (id >= 164 && isDateCode(fmtCode(id))) ? 1 : 0;
    }
    return st.xfDate[size_t(xf)] == 1;
}

// A cell style equal to xf but for one part: 0 number format, 1 font, 2 fill, 3 border, 4 alignment.
int WorkbookImpl::derive(int xf, int comp, int value)
{
    // A style index from the file may point nowhere; such a cell is treated as having style 0.
    if (xf < 0 || size_t(xf) >= st.xfNodes.size())
        xf = 0;
    const auto key = std::make_tuple(xf, comp, value);
    if (auto it = st.derived.find(key); it != st.derived.end())
        return it->second;
    // Built at the first change of format, so a workbook that is only read does not pay for it. It
    // must hold the existing styles before a new one is compared.
    if (st.xfKey.empty())
        for (size_t i = 0; i < st.xfNodes.size(); ++i)
            st.xfKey.emplace(serialize(st.xfNodes[i]), int(i));
    static const char* ids[] = {"numFmtId", "fontId", "fillId", "borderId"};
    static const char* applies[] = {"applyNumberFormat", "applyFont", "applyFill", "applyBorder"};
    // The copy goes into the document first and is edited there; if an equal style turns up, it is
    // taken out again.
    auto n = st.cellXfs.append_copy(st.xfNodes[size_t(xf)]);
    if (comp == 4) {
        // The alignment is the xf's first child, not an attribute: value = horizontal * 100 +
        // vertical * 10 + wrap.
        n.remove_child("alignment");
        // Indexed by the numbers setAlignment() packs, so the order here must follow the order of
        // HAlign and VAlign. 211 unpacks to center, top and wrapped.
        static const char* horizontal[] = {"general", "left", "center", "right"};
        static const char* vertical[] = {"bottom", "top", "center"};
        const int h = value / 100, v = (value / 10) % 10;
        // 0 stands for the default alignment, which is written as no element at all.
        if (value != 0) {
            auto a = n.prepend_child("alignment");
            if (h > 0 && h < 4)
                a.append_attribute("horizontal") = horizontal[h];
            if (v > 0 && v < 3)
                a.append_attribute("vertical") = vertical[v];
            if (value % 10)
                a.append_attribute("wrapText") = 1;
        }
        attr(n, "applyAlignment") = 1;
    } else {
        attr(n, ids[comp]) = value;
        // The flag tells Excel to use this part of the cell style and not that of the named style
        // beneath it.
        attr(n, applies[comp]) = 1;
    }
    const std::string k = serialize(n);
    int result;
    // An equal style already in the file is reused, so repeated formatting does not make the list
    // of styles grow.
    if (auto it = st.xfKey.find(k); it != st.xfKey.end()) {
        st.cellXfs.remove_child(n);
        result = it->second;
    } else {
        result = int(st.xfNodes.size());
        // xfNodes, xfDate and xfKey grow together here; result is both the position and the id
        // that cells will carry.
        st.xfNodes.push_back(n);
        st.xfDate.push_back(-1);
        st.xfKey.emplace(k, result);
        dirty(stylesPart);
    }
    // Stored under the corrected xf, after an index that points nowhere was replaced by 0.
    st.derived[key] = result;
    return result;
}

// An index outside the list gives a default Font, and so do the fields the node leaves out.
Font WorkbookImpl::fontAt(int i) const
{
    Font f;
    if (i < 0 || size_t(i) >= st.fontNodes.size())
        return f;
    auto n = st.fontNodes[size_t(i)];
    if (auto v = n.child("name"))
        f.name = qs(v.attribute("val").value());
    if (auto v = n.child("sz"))
        f.size = v.attribute("val").as_double(11);
    // A tag without a value means yes, so "<b/>" is bold. "0" and "false" switch it off, and
    // "none" does so for underlines.
    auto flag = [&](const char* tag) {
        auto v = n.child(tag);
        return v
               && (!v.attribute("val")
                   || (strcmp(v.attribute("val").value(), "0") != 0 && strcmp(v.attribute("val").value(), "false") != 0
                       && strcmp(v.attribute("val").value(), "none") != 0));
    };
    f.bold = flag("b");
    f.italic = flag("i");
    f.underline = flag("u");
    f.color = readColor(n.child("color"));
    return f;
}

// A Border has a single colour for its four edges, so the first edge that names one decides, in
// the order left, right, top, bottom.
Border WorkbookImpl::borderAt(int i) const
{
    Border b;
    if (i < 0 || size_t(i) >= st.borderNodes.size())
        return b;
    auto n = st.borderNodes[size_t(i)];
    b.left = lineOf(n.child("left").attribute("style").value());
    b.right = lineOf(n.child("right").attribute("style").value());
    b.top = lineOf(n.child("top").attribute("style").value());
    b.bottom = lineOf(n.child("bottom").attribute("style").value());
    for (const char* e : {"left", "right", "top", "bottom"})
        if (auto c = n.child(e).child("color")) {
            b.color = readColor(c);
            break;
        }
    return b;
}

// Reports solid fills alone; any other pattern counts as no fill. In a solid fill the visible
// colour is the foreground one.
std::optional<quint32> WorkbookImpl::fillAt(int i) const
{
    if (i < 0 || size_t(i) >= st.fillNodes.size())
        return std::nullopt;
    auto p = st.fillNodes[size_t(i)].child("patternFill");
    if (strcmp(p.attribute("patternType").value(), "solid") != 0)
        return std::nullopt;
    return readColor(p.child("fgColor"));
}

// Returns the index of a font that matches f, adding one if needed. Keys look like
// "Calibri|11|100|0" for a bold, black Calibri 11.
int WorkbookImpl::fontIndex(const Font& f)
{
    auto keyOf = [](const Font& x) {
        return u8(QStringLiteral("%1|%2|%3%4%5|%6")
                      .arg(x.name, QString::number(x.size), QString::number(x.bold), QString::number(x.italic),
                           QString::number(x.underline), QString::number(x.color)));
    };
    // Existing fonts go through fontAt() so that their keys are formed in the same way as the key
    // of f.
    if (st.fontKey.empty())
        for (size_t i = 0; i < st.fontNodes.size(); ++i)
            st.fontKey.emplace(keyOf(fontAt(int(i))), int(i));
    const std::string k = keyOf(f);
    if (auto it = st.fontKey.find(k); it != st.fontKey.end())
        return it->second;
    auto n = st.fonts.append_child("font");
    // The children are written in the order Excel itself uses: the flags, then size, colour and
    // name.
    if (f.bold)
        n.append_child("b");
    if (f.italic)
        n.append_child("i");
    if (f.underline)
        n.append_child("u");
    setNum(n.append_child("sz").append_attribute("val"), f.size);
    n.append_child("color").append_attribute("rgb") = u8(hexColor(f.color)).c_str();
    n.append_child("name").append_attribute("val") = u8(f.name).c_str();
    const int i = int(st.fontNodes.size());
    st.fontNodes.push_back(n);
    st.fontKey.emplace(k, i);
    dirty(stylesPart);
    return i;
}

// Works like fontIndex(): the key is made of the four lines and the colour, and an unknown
// combination becomes a new border.
int WorkbookImpl::borderIndex(const Border& b)
{
    auto keyOf = [](const Border& x) {
        return std::to_string(int(x.left)) + "|" + std::to_string(int(x.right)) + "|" + std::to_string(int(x.top)) + "|"
               + std::to_string(int(x.bottom)) + "|" + std::to_string(x.color);
    };
    if (st.borderKey.empty())
        for (size_t i = 0; i < st.borderNodes.size(); ++i)
            st.borderKey.emplace(keyOf(borderAt(int(i))), int(i));
    const std::string k = keyOf(b);
    if (auto it = st.borderKey.find(k); it != st.borderKey.end())
        return it->second;
    auto n = st.borders.append_child("border");
    // All four edges are written even without a line, in the order the format asks for; an edge
    // without a line stays an empty element.
    for (auto [e, l] : {std::pair{"left", b.left}, {"right", b.right}, {"top", b.top}, {"bottom", b.bottom}}) {
        auto edge = n.append_child(e);
        if (l != Line::None) {
            edge.append_attribute("style") = lineName(l);
            edge.append_child("color").append_attribute("rgb") = u8(hexColor(b.color)).c_str();
        }
    }
    n.append_child("diagonal");
    const int i = int(st.borderNodes.size());
    st.borderNodes.push_back(n);
    st.borderKey.emplace(k, i);
    dirty(stylesPart);
    return i;
}

// No colour means fill 0, which is the empty fill by convention and by the default that
// loadStyles() adds.
int WorkbookImpl::fillIndex(std::optional<quint32> rgb)
{
    if (!rgb)
        return 0;
    const std::string k = std::to_string(*rgb & 0xFFFFFF);
    // Patterned and empty fills have no colour here and get no key, so they are not chosen for a
    // solid fill.
    if (st.fillKey.empty())
        for (size_t i = 0; i < st.fillNodes.size(); ++i)
            if (auto c = fillAt(int(i)))
                st.fillKey.emplace(std::to_string(*c), int(i));
    if (auto it = st.fillKey.find(k); it != st.fillKey.end())
        return it->second;
    auto p = st.fills.append_child("fill").append_child("patternFill");
    p.append_attribute("patternType") = "solid";
    p.append_child("fgColor").append_attribute("rgb") = u8(hexColor(*rgb)).c_str();
    p.append_child("bgColor").append_attribute("indexed") = 64;
    const int i = int(st.fillNodes.size());
    // p is the inner patternFill, while the list holds the fill elements around it.
    st.fillNodes.push_back(p.parent());
    st.fillKey.emplace(k, i);
    dirty(stylesPart);
    return i;
}

// Finds row r or, with create, adds it in its place. lower_bound() answers both questions: with
// rows 2, 5 and 9 it gives row 9 for r = 7, and the new row goes before it.
pugi::xml_node WorkbookImpl::row(SheetData& s, int r, bool create)
{
    auto it = s.rows.lower_bound(r);
    if (it != s.rows.end() && it->first == r)
        return it->second;
    if (!create)
        return {};
    auto n = it == s.rows.end() ? s.data.append_child("row") : s.data.insert_child_before("row", it->second);
    n.append_attribute("r") = r;
    // The index must learn of the new element at once, or the next call would add the same row
    // again.
    s.rows.emplace_hint(it, r, n);
    return n;
}

// Finds a cell or, with create, adds it between its neighbours, since cells must stand in column
// order. Without create nothing changes, and a missing cell is a null node.
pugi::xml_node WorkbookImpl::cell(SheetData& s, int r, int c, bool create)
{
    auto rn = row(s, r, create);
    if (!rn)
        return {};
    // Listings fill left to right: the last cell is the usual place.
    auto last = rn.last_child();
    while (last && strcmp(last.name(), "c") != 0)
        last = last.previous_sibling();
    pugi::xml_node before;
    // When the last cell lies left of c there is nothing to search, which keeps filling a row from
    // left to right quick. Otherwise the cells are walked until c or the first one beyond it.
    if (last && columnOf(last.attribute("r").value()) >= c) {
        for (auto n = rn.child("c"); n; n = n.next_sibling("c")) {
            const int col = columnOf(n.attribute("r").value());
            if (col == c)
                return n;
            if (col > c) {
                before = n;
                break;
            }
        }
    }
    if (!create)
        return {};
    // spans is an optional hint about which columns the row uses; a new cell may lie outside it,
    // so it is dropped.
    rn.remove_attribute("spans");
    // Three places: before the first cell further right, after the last cell, or at the front of a
    // row that has no cells.
    auto n = before ? rn.insert_child_before("c", before)
                    : (last ? rn.insert_child_after("c", last) : rn.prepend_child("c"));
    char buf[kRefBuf];
    appendRef(buf, r, c);
    // Later searches read the column from this attribute, so a cell must not be left without it.
    n.append_attribute("r") = buf;
    return n;
}

// Works in two passes over the kind of value. The first checks and converts, the second replaces
// the content, so a refused value leaves the cell as it was. The style attribute is kept, and
// formatting survives a new value.
bool WorkbookImpl::write(SheetData& s, pugi::xml_node c, int r, int col, const Value& v)
{
    auto fail = [&](const QString& msg) {
        error = msg;
        return false;
    };
    auto where = [&] {
        return QStringLiteral("%1 de la hoja «%2»").arg(cellName(r, col), qs(s.entry.attribute("name").value()));
    };
    double serial = 0;
    switch (v.kind()) {
    case Value::Kind::Number:
        // Doubles may come in exponent form; exact decimals must be plain digits.
        if (!isDecimalText(v.text_) && !(v.text_.contains(u'e') && std::isfinite(v.text_.toDouble())))
            return fail(QStringLiteral("Número inválido para la celda %1: «%2».").arg(where(), v.text_));
        break;
    case Value::Kind::Text:
        if (v.text_.size() > kMaxText)
            return fail(QStringLiteral("El texto de la celda %1 supera los 32.767 caracteres que admite una celda.")
                            .arg(where()));
        break;
    case Value::Kind::Date:
        if (v.date_.isValid()) {
            // In this system 1 January 1904 is day 0.
            if (date1904)
                serial = double(QDate(1904, 1, 1).daysTo(v.date_));
            else if (v.date_ >= QDate(1900, 3, 1))
                serial = double(QDate(1899, 12, 30).daysTo(v.date_));
            else
                serial = double(QDate(1899, 12, 31).daysTo(v.date_));
            // The time is the fraction of a day: 18:00 adds 0.75.
            if (v.time_.isValid())
                serial += double(v.time_.msecsSinceStartOfDay()) / 86400000.0;
            // The first day is 1 in the 1900 system and 0 in the 1904 one; earlier dates have no
            // serial a sheet can show.
            if (serial < (date1904 ? 0 : 1))
                return fail(
                    QStringLiteral("La fecha de la celda %1 es anterior a las que admite una hoja de cálculo: «%2».")
                        .arg(where(), v.date_.toString(QStringLiteral("dd/MM/yyyy"))));
        }
        break;
    default:
        break;
    }
    // The old value, formula and inline text go, together with the attributes that described them:
    // the type and the indexes of cell and value metadata.
    while (auto ch = c.first_child())
        c.remove_child(ch);
    c.remove_attribute("t");
    c.remove_attribute("cm");
    c.remove_attribute("vm");
    switch (v.kind()) {
    // Both leave an empty cell that keeps its style; an error read from a file is thus not written
    // back as one.
    case Value::Kind::Empty:
    case Value::Kind::Error:
        break;
    case Value::Kind::Text: {
        if (v.text_.isEmpty())
            break;
        // The text is stored in the cell itself, so the shared strings part, and the indexes into
        // it, can stay as they are.
        c.append_attribute("t") = "inlineStr";
        auto t = c.append_child("is").append_child("t");
        // Without this mark, blanks at either end of the text may be dropped when the file is
        // opened.
        if (v.text_.front().isSpace() || v.text_.back().isSpace())
            t.append_attribute("xml:space") = "preserve";
        t.text().set(u8(escapeText(v.text_)).c_str());
        break;
    }
    case Value::Kind::Number:
        // The first pass let through nothing but a number in text form, and its digits go out as
        // they stand.
        c.append_child("v").text().set(v.text_.toLatin1().constData());
        break;
    case Value::Kind::Date: {
        // An invalid date is not an error: the cell ends up empty.
        if (!v.date_.isValid())
            break;
        // The serial alone would show as a plain number, so the cell is given a date format if it
        // has none. Seconds are shown when the time has seconds or milliseconds.
        attr(c, "s") = v.time_.isValid() ? dateTimeXf(styleOf(c), v.time_.second() != 0 || v.time_.msec() != 0)
                                         : dateXf(styleOf(c));
        char buf[32];
        // A double needs at most 24 characters here, so there is room for the terminator.
        auto res = std::to_chars(buf, buf + sizeof buf, serial);
        *res.ptr = 0;
        c.append_child("v").text().set(buf);
        break;
    }
    case Value::Kind::Boolean:
        c.append_attribute("t") = "b";
        c.append_child("v").text().set(v.text_ == QLatin1String("TRUE") ? "1" : "0");
        break;
    case Value::Kind::Formula:
        c.append_child("f").text().set(u8(v.text_).c_str());
        // No result is stored with the formula; the flag makes saveBytes() ask for one to be
        // worked out.
        formulas = true;
        break;
    }
    return true;
}

// Turns a cell into a Value according to its type attribute. A null node gives an empty Value, so
// value() can pass on the result of cell() unchecked.
Value WorkbookImpl::read(pugi::xml_node c)
{
    if (!c)
        return {};
    const char* t = c.attribute("t").value();
    // The formula comes before the type, which in such a cell describes the stored result.
    if (auto f = c.child("f"))
        return Value::formula(qs(f.text().get()));
    if (!strcmp(t, "inlineStr"))
        return Value(innerText(c.child("is")));
    auto v = c.child("v");
    if (!v)
        return {};
    const char* txt = v.text().get();
    if (!strcmp(t, "s")) {
        // A missing index becomes -1 and then a huge size_t, so the range check covers it together
        // with indexes that are too large.
        const auto i = size_t(v.text().as_llong(-1));
        return i < shared.size() ? Value(shared[i]) : Value();
    }
    if (!strcmp(t, "str"))
        return Value(unescapeText(qs(txt)));
    if (!strcmp(t, "b"))
        return Value::boolean(v.text().as_int() != 0);
    if (!strcmp(t, "e")) {
        // Built as a text, such as "#N/A", and then relabelled, so the code of the error can still
        // be read.
        Value e = Value(qs(txt));
        e.kind_ = Value::Kind::Error;
        return e;
    }
    // Serial days run to 9999-12-31; anything else is read as the number it is.
    if (const double day = v.text().as_double(); xfIsDate(styleOf(c)) && day >= 0 && day < 2958466) {
        int serial = int(std::floor(day));
        // The fraction is the time of day, to the millisecond; a format that shows a time keeps
        // one even at midnight.
        qint64 ms = std::llround((day - serial) * 86400000.0);
        // Rounding may reach a full day: a fraction a hair below 1 gives 86400000 ms, which is
        // midnight of the next day and no valid time.
        if (ms >= 86400000) {
            ++serial;
            ms = 0;
        }
        // xfIsDate() above has already shown that this index is within xfNodes.
        const int xf = styleOf(c);
        const bool timed = ms != 0 || isTimeCode(fmtCode(st.xfNodes[size_t(xf)].attribute("numFmtId").as_int()));
        QDate date;
        // The reverse of the count in write(): 45000.75 in the 1900 system is 15 March 2023 at
        // 18:00.
        if (date1904)
            date = QDate(1904, 1, 1).addDays(serial);
        else if (serial >= 61)
            date = QDate(1899, 12, 30).addDays(serial);
        else if (serial >= 1 && serial < 60)
            date = QDate(1899, 12, 31).addDays(serial);
        // In the 1900 system, days 0 and 60 match no calendar date; date then stays invalid and
        // the cell is returned as a number.
        if (date.isValid())
            return timed ? Value(QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(ms)))) : Value(date);
    }
    // The digits are passed on as the file has them, so nothing is lost to a double.
    return Value::decimal(qs(txt));
}

// ---------------------------------------------------------------------------------------------

int Sheet::number() const { return wb_->indexOf(d_); }
QString Sheet::name() const { return qs(d_->entry.attribute("name").value()); }

// Changes the name in the workbook part and in the defined names that mention it. Refused names
// leave the workbook unchanged and set error.
bool Sheet::rename(const QString& newName)
{
    auto& w = *wb_;
    static const QRegularExpression bad(QStringLiteral(R"([:\\/?*\[\]])"));
    if (newName.isEmpty() || newName.size() > 31 || newName.contains(bad) || newName.startsWith(u'\'')
        || newName.endsWith(u'\'')) {
        w.error = QStringLiteral("Nombre de hoja no válido: %1").arg(newName);
        return false;
    }
    const QString old = name();
    // The sheet itself is left out of the comparison, so changing just the case of its name is
    // allowed.
    for (auto& o : w.sheets)
        if (o.get() != d_
            && QString::compare(qs(o->entry.attribute("name").value()), newName, Qt::CaseInsensitive) == 0) {
            w.error = QStringLiteral("Ya existe una hoja llamada %1.").arg(newName);
            return false;
        }
    d_->entry.attribute("name").set_value(u8(newName).c_str());
    if (auto names = w.definedNames(false)) {
        for (auto n : names.children("definedName")) {
            QString f = qs(n.text().get());
            const QString before = f;
            // First the quoted form, then the bare one. With Ventas renamed to Caja, both
            // 'Ventas'!$A$1 and Ventas!$A$1 become 'Caja'!$A$1.
            f.replace(quoteSheet(old) + QLatin1Char('!'), quoteSheet(newName) + QLatin1Char('!'));
            f.replace(
                QRegularExpression(QStringLiteral("(^|[,(])") + QRegularExpression::escape(old) + QStringLiteral("!")),
                QStringLiteral("\\1") + quoteSheet(newName) + QLatin1Char('!'));
            if (f != before)
                n.text().set(u8(f).c_str());
        }
    }
    w.dirty(w.wbPart);
    w.error.clear();
    return true;
}

// The position is checked before cell() is called, because cell() would create whatever it is
// asked for.
bool Sheet::set(int row, int col, const Value& v)
{
    auto& w = *wb_;
    if (row < 1 || row > kMaxRow || col < 1 || col > kMaxCol) {
        w.error = QStringLiteral("Celda fuera de la hoja: fila %1, columna %2.").arg(row).arg(col);
        return false;
    }
    w.error.clear();
    // Marked before the outcome is known: cell() may have added an element even when write() then
    // refuses the value.
    w.dirty(d_->part);
    return w.write(*d_, w.cell(*d_, row, col, true), row, col, v);
}

// Writes a block with its top left corner at row and col. Rows may differ in length; cells beyond
// the end of a short row are left alone, while an empty Value inside it clears its cell.
bool Sheet::setRows(int row, int col, const QList<QList<Value>>& rows)
{
    auto& w = *wb_;
    qsizetype width = 0;
    for (const auto& r : rows)
        width = std::max(width, r.size());
    // The last row and column must still fit: 7 rows starting at 1048570 end exactly at 1048576,
    // and 8 are refused before anything is written.
    if (row < 1 || col < 1 || row + rows.size() - 1 > kMaxRow || col + width - 1 > kMaxCol) {
        w.error = QStringLiteral("El bloque de celdas no cabe en la hoja: fila %1, columna %2.").arg(row).arg(col);
        return false;
    }
    w.error.clear();
    w.dirty(d_->part);
    // A refused value does not stop the block. The others are still written, the result is false,
    // and error keeps the first message.
    bool ok = true;
    QString firstError;
    for (qsizetype i = 0; i < rows.size(); ++i)
        for (qsizetype j = 0; j < rows[i].size(); ++j) {
            const int r = row + int(i), c = col + int(j);
            if (!w.write(*d_, w.cell(*d_, r, c, true), r, c, rows[i][j]) && ok) {
                ok = false;
                firstError = w.error;
            }
        }
    w.error = firstError;
    return ok;
}

// Looks the cell up without creating it, so reading leaves the sheet untouched.
Value Sheet::value(int row, int col) const { return wb_->read(wb_->cell(*d_, row, col, false)); }

// The highest row present in the XML, even if it holds nothing but formatting or a height; 0 for a
// sheet without rows.
int Sheet::lastRow() const { return d_->rows.empty() ? 0 : d_->rows.rbegin()->first; }

bool Sheet::hasFormulas() const
{
    for (const auto& [r, row] : d_->rows)
        for (auto c : row.children("c"))
            if (c.child("f"))
                return true;
    return false;
}

// Leaves each formula's last stored result in its place. The type attribute stays because it
// describes that result.
void Sheet::formulasToValues()
{
    bool changed = false;
    for (const auto& [r, row] : d_->rows)
        for (auto c : row.children("c"))
            if (auto f = c.child("f")) {
                c.remove_child(f);
                // A formula that was stored without a result, as write() does, leaves an empty
                // cell, and a type without a value would have nothing to describe.
                if (!c.child("v"))
                    c.remove_attribute("t");
                changed = true;
            }
    if (changed)
        wb_->dirty(d_->part);
}

namespace {
// Gives each cell of the range the style index that f makes from its present one. Cells that do
// not exist are created, since an empty cell must be there to carry a format. Corners in the wrong
// order make the loops do nothing.
template <typename F>
void eachCell(WorkbookImpl& w, SheetData& s, const Range& r, F&& f)
{
    w.dirty(s.part);
    for (int row = r.row1; row <= r.row2; ++row)
        for (int col = r.col1; col <= r.col2; ++col) {
            auto c = w.cell(s, row, col, true);
            attr(c, "s") = f(w.styleOf(c));
        }
}
} // namespace

// The id is looked up once for the range; derive() then keeps the font, fill, border and alignment
// of each cell.
void Sheet::setNumberFormat(const Range& r, const QString& code)
{
    auto& w = *wb_;
    const int id = w.fmtId(code);
    eachCell(w, *d_, r, [&](int xf) { return w.derive(xf, 0, id); });
}

// Fields without a value keep what each cell has, so making a range bold preserves different sizes
// in it. That is why the font is worked out cell by cell and not once for the range.
void Sheet::setFont(const Range& r, const FontChange& f)
{
    auto& w = *wb_;
    eachCell(w, *d_, r, [&](int xf) {
        const int cur = xf < int(w.st.xfNodes.size()) ? w.st.xfNodes[size_t(xf)].attribute("fontId").as_int() : 0;
        Font font = w.fontAt(cur);
        if (f.name)
            font.name = *f.name;
        if (f.size)
            font.size = *f.size;
        if (f.bold)
            font.bold = *f.bold;
        if (f.italic)
            font.italic = *f.italic;
        if (f.underline)
            font.underline = *f.underline;
        if (f.color)
            font.color = *f.color & 0xFFFFFF;
        return w.derive(xf, 1, w.fontIndex(font));
    });
}

// Each cell gets the same four edges, so a range ends up as a grid and not as a frame around it.
void Sheet::setBorder(const Range& r, const Border& b)
{
    auto& w = *wb_;
    const int id = w.borderIndex(b);
    eachCell(w, *d_, r, [&](int xf) { return w.derive(xf, 3, id); });
}

// Without a colour the cells return to fill 0, which takes their background away.
void Sheet::setFill(const Range& r, std::optional<quint32> rgb)
{
    auto& w = *wb_;
    const int id = w.fillIndex(rgb);
    eachCell(w, *d_, r, [&](int xf) { return w.derive(xf, 2, id); });
}

void Sheet::setAlignment(const Range& r, const Alignment& a)
{
    auto& w = *wb_;
    // Packed into one number so that it fits derive() and its memory of earlier results; derive()
    // takes it apart again with the same factors.
    const int value = int(a.horizontal) * 100 + int(a.vertical) * 10 + (a.wrap ? 1 : 0);
    eachCell(w, *d_, r, [&](int xf) { return w.derive(xf, 4, value); });
}

// Reads without creating anything. A missing cell, or a style index that points nowhere, reports
// the format of style 0.
CellFormat Sheet::format(int row, int col) const
{
    auto& w = *wb_;
    int xf = w.styleOf(w.cell(*d_, row, col, false));
    if (xf < 0 || size_t(xf) >= w.st.xfNodes.size())
        xf = 0;
    auto n = w.st.xfNodes[size_t(xf)];
    CellFormat f;
    f.numberFormat = w.fmtCode(n.attribute("numFmtId").as_int());
    f.font = w.fontAt(n.attribute("fontId").as_int());
    f.border = w.borderAt(n.attribute("borderId").as_int());
    f.fill = w.fillAt(n.attribute("fillId").as_int());
    if (const auto a = n.child("alignment")) {
        const std::string h = a.attribute("horizontal").as_string();
        const std::string v = a.attribute("vertical").as_string();
        // Alignments the enum has no name for, such as "justify", read as General, and vertical
        // ones as Bottom.
        f.alignment.horizontal = h == "left"     ? HAlign::Left
                                 : h == "center" ? HAlign::Center
                                 : h == "right"  ? HAlign::Right
                                                 : HAlign::General;
        f.alignment.vertical = v == "top" ? VAlign::Top : v == "center" ? VAlign::Center : VAlign::Bottom;
        f.alignment.wrap = a.attribute("wrapText").as_bool();
    }
    return f;
}

void Sheet::merge(const Range& r)
{
    auto& w = *wb_;
    auto m = ensureChild(d_->root, kSheetOrder, "mergeCells");
    m.append_child("mergeCell").append_attribute("ref") = u8(r.toString()).c_str();
    // The attribute must agree with the number of children, so it is counted afresh after the
    // addition.
    attr(m, "count") = int(std::distance(m.children("mergeCell").begin(), m.children("mergeCell").end()));
    w.dirty(d_->part);
}

// References that Range::parse() does not understand are left out of the list.
QList<Range> Sheet::merges() const
{
    QList<Range> out;
    for (auto m : d_->root.child("mergeCells").children("mergeCell"))
        if (auto r = Range::parse(qs(m.attribute("ref").value())))
            out.append(*r);
    return out;
}

// A col element covers the columns from min to max. The spans are taken to be in rising order, so
// the walk ends at the first one that contains col or begins after it.
void Sheet::setColumnWidth(int col, double width)
{
    auto& w = *wb_;
    auto cols = ensureChild(d_->root, kSheetOrder, "cols");
    w.dirty(d_->part);
    for (auto c = cols.child("col"); c; c = c.next_sibling("col")) {
        const int lo = c.attribute("min").as_int(), hi = c.attribute("max").as_int();
        if (col > hi)
            continue;
        // col falls in a gap before this span and gets an element of its own there.
        if (col < lo) {
            auto n = cols.insert_child_before("col", c);
            n.append_attribute("min") = col;
            n.append_attribute("max") = col;
            setNum(n.append_attribute("width"), width);
            n.append_attribute("customWidth") = 1;
            return;
        }
        // Split a span so that only this column changes.
        if (lo < col) {
            // For column 4 in a span from 2 to 6, the copies become 2 to 3 and 5 to 6 with the old
            // width, and the original shrinks to column 4. The copies must be made before the
            // original is changed.
            auto left = cols.insert_copy_before(c, c);
            attr(left, "max") = col - 1;
        }
        if (hi > col) {
            auto right = cols.insert_copy_after(c, c);
            attr(right, "min") = col + 1;
        }
        attr(c, "min") = col;
        attr(c, "max") = col;
        setNum(attr(c, "width"), width);
        attr(c, "customWidth") = 1;
        return;
    }
    // Reached when col lies beyond the last span or there are none.
    auto n = cols.append_child("col");
    n.append_attribute("min") = col;
    n.append_attribute("max") = col;
    setNum(n.append_attribute("width"), width);
    n.append_attribute("customWidth") = 1;
}

// 0 means that no element covers the column, so it has the default width of the sheet.
double Sheet::columnWidth(int col) const
{
    for (auto c : d_->root.child("cols").children("col"))
        if (col >= c.attribute("min").as_int() && col <= c.attribute("max").as_int())
            return c.attribute("width").as_double(0);
    return 0;
}

void Sheet::setRowHeight(int row, double points)
{
    auto& w = *wb_;
    auto r = w.row(*d_, row, true);
    setNum(attr(r, "ht"), points);
    // Marks the height as chosen by hand; without it Excel may fit the row to its content again.
    attr(r, "customHeight") = 1;
    w.dirty(d_->part);
}

// 0 for a row that does not exist or has no height of its own.
double Sheet::rowHeight(int row) const
{
    auto r = wb_->row(*d_, row, false);
    return r ? r.attribute("ht").as_double(0) : 0;
}

// Writes margins, page settings and the fit option into the sheet, and the repeated rows into the
// workbook part; two parts are therefore marked dirty.
void Sheet::setPageSetup(const PageSetup& p)
{
    auto& w = *wb_;
    w.dirty(d_->part);
    auto m = ensureChild(d_->root, kSheetOrder, "pageMargins");
    setNum(attr(m, "left"), p.left);
    setNum(attr(m, "right"), p.right);
    setNum(attr(m, "top"), p.top);
    setNum(attr(m, "bottom"), p.bottom);
    setNum(attr(m, "header"), p.header);
    setNum(attr(m, "footer"), p.footer);
    auto ps = ensureChild(d_->root, kSheetOrder, "pageSetup");
    // Without a paper size, the one already in the file stays.
    if (p.paperSize > 0)
        attr(ps, "paperSize") = p.paperSize;
    if (p.orientation == Orientation::Default)
        ps.remove_attribute("orientation");
    else
        attr(ps, "orientation") = p.orientation == Orientation::Landscape ? "landscape" : "portrait";
    // The switch for fitting to pages lives in sheetPr, apart from the page counts, which stand in
    // pageSetup.
    auto pr = ensureChild(d_->root, kSheetOrder, "sheetPr");
    auto fit = ensureChild(pr, kSheetPrOrder, "pageSetUpPr");
    attr(fit, "fitToPage") = p.fitToPage ? 1 : 0;
    if (p.fitToPage) {
        attr(ps, "fitToWidth") = p.fitWidth;
        attr(ps, "fitToHeight") = p.fitHeight;
    }

    // Print titles are a name local to the sheet.
    const int local = number() - 1;
    auto names = w.definedNames(true);
    pugi::xml_node titles;
    for (auto n : names.children("definedName"))
        if (!strcmp(n.attribute("name").value(), "_xlnm.Print_Titles")
            && n.attribute("localSheetId").as_int(-1) == local)
            titles = n;
    w.dirty(w.wbPart);
    // No title rows: an existing name is removed, and so is the list if that leaves it empty,
    // since an empty definedNames element is not valid.
    if (p.titleFirstRow <= 0) {
        if (titles)
            names.remove_child(titles);
        if (!names.first_child())
            w.wb->document_element().remove_child(names);
        return;
    }
    if (!titles) {
        titles = names.append_child("definedName");
        titles.append_attribute("name") = "_xlnm.Print_Titles";
        titles.append_attribute("localSheetId") = local;
    }
    // A last row below the first, such as an unset 0, means a single row. Rows 1 to 3 of Hoja1 are
    // written as 'Hoja1'!$1:$3.
    const int last = std::max(p.titleFirstRow, p.titleLastRow);
    titles.text().set(u8(QStringLiteral("%1!$%2:$%3")
                             .arg(quoteSheet(name()), QString::number(p.titleFirstRow), QString::number(last)))
                          .c_str());
}

// Reads back what setPageSetup() writes. Attributes the file lacks keep the defaults of PageSetup
// or the values given here.
PageSetup Sheet::pageSetup() const
{
    auto& w = *wb_;
    PageSetup p;
    if (auto m = d_->root.child("pageMargins")) {
        p.left = m.attribute("left").as_double(p.left);
        p.right = m.attribute("right").as_double(p.right);
        p.top = m.attribute("top").as_double(p.top);
        p.bottom = m.attribute("bottom").as_double(p.bottom);
        p.header = m.attribute("header").as_double(p.header);
        p.footer = m.attribute("footer").as_double(p.footer);
    }
    auto ps = d_->root.child("pageSetup");
    p.paperSize = ps.attribute("paperSize").as_int(0);
    const char* o = ps.attribute("orientation").value();
    p.orientation = !strcmp(o, "landscape")  ? Orientation::Landscape
                    : !strcmp(o, "portrait") ? Orientation::Portrait
                                             : Orientation::Default;
    p.fitToPage = d_->root.child("sheetPr").child("pageSetUpPr").attribute("fitToPage").as_bool();
    p.fitWidth = ps.attribute("fitToWidth").as_int(1);
    p.fitHeight = ps.attribute("fitToHeight").as_int(1);
    const int local = number() - 1;
    for (auto n : w.definedNames(false).children("definedName"))
        if (!strcmp(n.attribute("name").value(), "_xlnm.Print_Titles")
            && n.attribute("localSheetId").as_int(-1) == local) {
            // Looks for the part with rows. In 'H'!$A:$B,'H'!$1:$2 the columns do not match the
            // digits, so rows 1 and 2 are found.
            static const QRegularExpression rows(QStringLiteral("!\\$(\\d+):\\$(\\d+)"));
            auto mm = rows.match(qs(n.text().get()));
            if (mm.hasMatch()) {
                p.titleFirstRow = mm.captured(1).toInt();
                p.titleLastRow = mm.captured(2).toInt();
            }
        }
    return p;
}

// ref is stored as given, behind the quoted name of this sheet. An empty ref removes the area, and
// the list of names too if nothing else is in it.
void Sheet::setPrintArea(const QString& ref)
{
    auto& w = *wb_;
    // Names local to a sheet carry its position counted from 0, while number() counts from 1.
    const int local = number() - 1;
    auto names = w.definedNames(true);
    pugi::xml_node area;
    for (auto n : names.children("definedName"))
        if (!strcmp(n.attribute("name").value(), "_xlnm.Print_Area") && n.attribute("localSheetId").as_int(-1) == local)
            area = n;
    w.dirty(w.wbPart);
    if (ref.isEmpty()) {
        if (area)
            names.remove_child(area);
        if (!names.first_child())
            w.wb->document_element().remove_child(names);
        return;
    }
    if (!area) {
        area = names.append_child("definedName");
        area.append_attribute("name") = "_xlnm.Print_Area";
        area.append_attribute("localSheetId") = local;
    }
    area.text().set(u8(quoteSheet(name()) + QLatin1Char('!') + ref).c_str());
}

void Sheet::setPageHeader(const QString& codes)
{
    wb_->dirty(d_->part);
    // Only the header for odd pages is removed; a footer in the same element stays.
    if (codes.isEmpty()) {
        if (auto hf = d_->root.child("headerFooter"))
            hf.remove_child("oddHeader");
        return;
    }
    auto hf = ensureChild(d_->root, kSheetOrder, "headerFooter");
    auto odd = hf.child("oddHeader");
    // The header must come first inside headerFooter, before any footer.
    if (!odd)
        odd = hf.prepend_child("oddHeader");
    odd.text().set(u8(codes).c_str());
}

QString Sheet::pageHeader() const { return qs(d_->root.child("headerFooter").child("oddHeader").text().get()); }

// Returns the reference without the sheet name, in the form setPrintArea() takes it.
QString Sheet::printArea() const
{
    const int local = number() - 1;
    for (auto n : wb_->definedNames(false).children("definedName"))
        if (!strcmp(n.attribute("name").value(), "_xlnm.Print_Area")
            && n.attribute("localSheetId").as_int(-1) == local) {
            const QString f = qs(n.text().get());
            // A sheet name may contain an exclamation mark itself, so the last one is the
            // separator.
            const qsizetype bang = f.lastIndexOf(QLatin1Char('!'));
            return bang < 0 ? f : f.mid(bang + 1);
        }
    return {};
}

// ---------------------------------------------------------------------------------------------

Workbook::Workbook() : d_(std::make_unique<WorkbookImpl>()) {}
// Defined here, where WorkbookImpl is complete, because deleting it needs the full type.
Workbook::~Workbook() = default;
// Sheet handles point at the WorkbookImpl and not at the Workbook, so they survive a move. The
// object moved from has no d_ left, which is why the short queries below test it.
Workbook::Workbook(Workbook&&) noexcept = default;
Workbook& Workbook::operator=(Workbook&&) noexcept = default;

namespace {
// Shared by loading and blank(): stores the parts, opens the workbook and then makes the handles.
bool fromEntries(WorkbookImpl& d, zip::Entries&& entries)
{
    for (auto& [name, data] : entries) {
        // When an archive repeats a name, it keeps its first place in the order and its last
        // content.
        if (!d.parts.count(name))
            d.order.push_back(name);
        d.parts[name].raw = std::move(data);
    }
    if (!d.open())
        return false;
    d.makeHandles();
    return true;
}
} // namespace

// Builds the parts of a minimal workbook with one sheet, Hoja1, and opens them by the same path as
// a loaded file, so both end in the same state.
Workbook Workbook::blank()
{
    static const char* const xmlDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
    auto part = [&](const char* body) { return QByteArray(xmlDecl) + body; };
    zip::Entries e;
    e.emplace_back(
        "[Content_Types].xml",
        part(
            "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
            "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
            "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
            "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
            "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
            "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
            "</Types>"));
    e.emplace_back(
        "_rels/.rels",
        part(
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
            "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"xl/workbook.xml\"/>"
            "</Relationships>"));
    e.emplace_back("xl/workbook.xml",
                   part("<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                        "<bookViews><workbookView/></bookViews>"
                        "<sheets><sheet name=\"Hoja1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"));
    // The ids here must match the r:id of the sheet in the workbook part; the targets are relative
    // to the xl folder.
    e.emplace_back(
        "xl/_rels/workbook.xml.rels",
        part(
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
            "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
            "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>"
            "</Relationships>"));
    // Has the sections loadStyles() looks for, so nothing needs to be added and the part starts
    // out clean.
    e.emplace_back(
        "xl/styles.xml",
        part(
            "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
            "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
            "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill><fill><patternFill patternType=\"gray125\"/></fill></fills>"
            "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
            "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
            "<cellXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/></cellXfs>"
            "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
            "</styleSheet>"));
    e.emplace_back(
        "xl/worksheets/sheet1.xml",
        part(
            "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
            "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
            "<sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\"/></sheetViews>"
            "<sheetData/><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/>"
            "</worksheet>"));
    Workbook wb;
    fromEntries(*wb.d_, std::move(e));
    return wb;
}

// On failure no workbook is open, whatever was open before, and error names the file where it
// could not be read or is no workbook.
bool Workbook::load(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        d_ = std::make_unique<WorkbookImpl>();
        d_->error = QStringLiteral("No se puede leer el archivo «%1».").arg(path);
        return false;
    }
    const bool ok = loadBytes(f.readAll());
    // Recognises the message of loadBytes() for bytes that are no package by its first words and
    // puts the path in its place; rewording it there means changing this test. Other messages
    // about damage pass through unchanged.
    if (!ok && d_->error.startsWith(QLatin1String("Los datos")))
        d_->error = QStringLiteral("«%1» no es un libro de Excel (.xlsx o .xltx) o está dañado.").arg(path);
    return ok;
}

// The previous workbook goes first, so Sheet pointers taken from it are invalid from here on even
// if the load fails.
bool Workbook::loadBytes(const QByteArray& bytes)
{
    d_ = std::make_unique<WorkbookImpl>();
    zip::Entries e;
    if (!zip::read(bytes, e) || e.empty()) {
        d_->error = QStringLiteral("Los datos recibidos no son un libro de Excel (.xlsx o .xltx) o están dañados.");
        return false;
    }
    if (!fromEntries(*d_, std::move(e))) {
        // A failed open leaves a half-filled object. Only its message is carried over to a fresh
        // one, so isOpen() is false.
        const QString err = d_->error;
        d_ = std::make_unique<WorkbookImpl>();
        d_->error = err;
        return false;
    }
    return true;
}

bool Workbook::isOpen() const { return d_ && d_->wb; }
QString Workbook::error() const { return d_ ? d_->error : QString(); }
int Workbook::sheetCount() const { return d_ ? int(d_->sheets.size()) : 0; }

// Sheets count from 1. Success clears error; an unknown number or a closed workbook gives null and
// a message. The pointer stays good until that sheet is deleted or another workbook is loaded.
Sheet* Workbook::sheet(int number)
{
    if (!d_)
        return nullptr;
    if (!isOpen()) {
        d_->error = QStringLiteral("No hay un libro abierto.");
        return nullptr;
    }
    if (number < 1 || number > sheetCount()) {
        d_->error = QStringLiteral("La hoja %1 no existe en el libro (tiene %2).").arg(number).arg(sheetCount());
        return nullptr;
    }
    d_->error.clear();
    return d_->sheets[size_t(number - 1)]->handle.get();
}

// Copies a sheet and places the copy right after it, with its own parts, relationship, workbook
// entry and local names. The order of the steps keeps d.sheets, the sheet elements and the
// localSheetId values in agreement about positions.
Sheet* Workbook::copySheet(int number)
{
    Sheet* src = sheet(number);
    if (!src)
        return nullptr;
    auto& d = *d_;
    SheetData& s = *src->d_;
    // A damaged relationships part of the source stops the copy before anything is added.
    const std::string srcRels = relsOf(s.part);
    pugi::xml_document* rels = d.parts.count(srcRels) ? d.xml(srcRels) : nullptr;
    if (d.parts.count(srcRels) && !rels)
        return nullptr;
    auto copy = std::make_unique<SheetData>();
    copy->part = d.freePart(s.part);
    pugi::xml_document* doc = d.xml(copy->part, true);
    // A deep copy of the current document, edits not yet saved included. The new part is already
    // dirty because xml() created it.
    doc->reset(*s.doc);
    // Two selected tabs would open as a group, and typing would then go into both sheets.
    for (auto v : doc->document_element().child("sheetViews").children("sheetView"))
        v.remove_attribute("tabSelected");

    // Parts that belong to one sheet only (drawings, comments, printer settings) get their own copy.
    if (rels) {
        // Relationship ids stay the same, so the r:id references inside the copied sheet remain
        // valid.
        auto* newRels = d.xml(relsOf(copy->part), true);
        newRels->reset(*rels);
        for (auto r : newRels->document_element().children("Relationship")) {
            const std::string type = r.attribute("Type").value();
            if (!strcmp(r.attribute("TargetMode").value(), "External"))
                continue;
            if (!(type.ends_with("/drawing") || type.ends_with("/vmlDrawing") || type.ends_with("/comments")
                  || type.ends_with("/printerSettings")))
                continue;
            const std::string target = r.attribute("Target").value();
            const std::string from = resolve(s.part, target);
            if (!d.parts.count(from))
                continue;
            const std::string to = d.freePart(from);
            d.order.push_back(to);
            // Adding to an unordered_map does not invalidate references to its elements, so np and
            // op can be held together.
            Part& np = d.parts[to];
            Part& op = d.parts[from];
            // A parsed part may have been edited, so its document is preferred to the raw bytes.
            np.raw = op.doc ? serializeDoc(*op.doc) : op.raw;
            if (d.parts.count(relsOf(from))) {
                Part& orr = d.parts[relsOf(from)];
                QByteArray raw = orr.doc ? serializeDoc(*orr.doc) : orr.raw;
                d.order.push_back(relsOf(to));
                // The relative targets inside still work, because freePart() keeps the copy in the
                // same folder as its source.
                d.parts[relsOf(to)].raw = raw;
            }
            // Without an entry of its own, the source is covered by the default for its extension,
            // and so is the copy.
            if (const char* ct = d.overrideOf(from))
                d.addOverride(to, std::string(ct).c_str());
            // Only the file name changes: "../drawings/drawing1.xml" becomes
            // "../drawings/drawing2.xml" and stays relative.
            r.attribute("Target").set_value(
                (target.substr(0, target.size() - fileOf(target).size()) + fileOf(to)).c_str());
        }
    }

    // Its entry in the workbook, right after the source, with a name Excel would give it.
    const QString base = src->name();
    QString newName;
    for (int k = 2;; ++k) {
        const QString suffix = QStringLiteral(" (%1)").arg(k);
        // The name is cut to leave room for the suffix within 31 characters: " (2)" takes 4, so at
        // most 27 of the original remain.
        newName = base.left(31 - suffix.size()) + suffix;
        bool taken = false;
        for (auto& o : d.sheets)
            taken =
                taken || QString::compare(qs(o->entry.attribute("name").value()), newName, Qt::CaseInsensitive) == 0;
        if (!taken)
            break;
    }
    auto wbRoot = d.wb->document_element();
    auto sheetsNode = wbRoot.child("sheets");
    // The sheetId must be unique in the workbook and is not tied to the position, so the copy
    // takes one above the highest.
    long long maxId = 0;
    for (auto e : sheetsNode.children("sheet"))
        maxId = std::max(maxId, e.attribute("sheetId").as_llong());
    auto relsRoot = d.wbRels->document_element();
    const std::string rid = d.newRelId(relsRoot);
    auto rel = relsRoot.append_child("Relationship");
    rel.append_attribute("Id") = rid.c_str();
    rel.append_attribute("Type") = kRelWorksheet;
    rel.append_attribute("Target") = ("/" + copy->part).c_str();
    d.dirty(relsOf(d.wbPart));
    // Starts from the source's entry to keep any other attributes; name, sheetId and relationship
    // id are then replaced.
    auto entry = sheetsNode.insert_copy_after(s.entry, s.entry);
    entry.attribute("name").set_value(u8(newName).c_str());
    attr(entry, "sheetId") = maxId + 1;
    for (auto a : entry.attributes())
        if (std::string(a.name()).ends_with(":id"))
            a.set_value(rid.c_str());
    // The copy of a hidden sheet is visible.
    entry.remove_attribute("state");
    copy->entry = entry;
    d.addOverride(copy->part, kCtWorksheet);
    d.dirty(d.wbPart);

    // Names local to later sheets move one place; the source's local names are repeated for the copy.
    const int at = number; // 0-based position of the copy
    if (auto names = d.definedNames(false)) {
        // Gathered first and copied afterwards, so the loop does not run into the names it would
        // be adding.
        std::vector<pugi::xml_node> own;
        for (auto n : names.children("definedName")) {
            auto a = n.attribute("localSheetId");
            if (!a)
                continue;
            // Copying sheet 2 of 4 gives at = 2: the names of the third and fourth sheets go from
            // 2 and 3 to 3 and 4, and those of the source, with 1, are repeated with 2.
            if (a.as_int() >= at)
                a.set_value(a.as_int() + 1);
            else if (a.as_int() == at - 1)
                own.push_back(n);
        }
        for (auto n : own) {
            auto c = names.insert_copy_after(n, n);
            c.attribute("localSheetId").set_value(at);
            QString f = qs(c.text().get());
            // The same two replacements as in rename(), so that the print area and titles of the
            // copy refer to the copy.
            f.replace(quoteSheet(base) + QLatin1Char('!'), quoteSheet(newName) + QLatin1Char('!'));
            f.replace(
                QRegularExpression(QStringLiteral("(^|[,(])") + QRegularExpression::escape(base) + QStringLiteral("!")),
                QStringLiteral("\\1") + quoteSheet(newName) + QLatin1Char('!'));
            c.text().set(u8(f).c_str());
        }
    }

    copy->doc = doc;
    // The copy needs its own row index, since the nodes of the source belong to another document.
    if (!d.indexSheet(*copy))
        return nullptr;
    copy->handle.reset(new Sheet(d_.get(), copy.get()));
    Sheet* result = copy->handle.get();
    // Index number is the place right after the source. The vector moves pointers, so existing
    // SheetData and Sheet objects keep their addresses.
    d.sheets.insert(d.sheets.begin() + number, std::move(copy));
    return result;
}

// Removes the sheet's relationship, entry, content type and parts, then moves the positions stored
// elsewhere. The last remaining sheet is refused, since a workbook needs one.
bool Workbook::deleteSheet(int number)
{
    Sheet* victim = sheet(number);
    if (!victim)
        return false;
    auto& d = *d_;
    if (d.sheets.size() == 1) {
        d.error = QStringLiteral("No se puede eliminar la única hoja del libro.");
        return false;
    }
    SheetData& s = *victim->d_;
    auto relsRoot = d.wbRels->document_element();
    // Reads the id from the entry, so this has to happen before the entry itself is removed.
    for (auto a : s.entry.attributes())
        if (std::string(a.name()).ends_with(":id"))
            if (auto r = relsRoot.find_child_by_attribute("Relationship", "Id", a.value()))
                relsRoot.remove_child(r);
    d.dirty(relsOf(d.wbPart));
    s.entry.parent().remove_child(s.entry);
    d.removeOverride(s.part);
    for (const std::string& p : {s.part, relsOf(s.part)}) {
        // This destroys the document that s.doc and its nodes point into; they must not be used
        // from here on.
        d.parts.erase(p);
        d.order.erase(std::remove(d.order.begin(), d.order.end(), p), d.order.end());
    }
    const int at = number - 1;
    if (auto names = d.definedNames(false)) {
        for (auto n = names.first_child(); n;) {
            // Taken before the node may be removed, because a removed node no longer leads to its
            // neighbour.
            auto next = n.next_sibling();
            if (auto a = n.attribute("localSheetId")) {
                // Names local to the deleted sheet go with it; those of later sheets move one
                // place down.
                if (a.as_int() == at)
                    names.remove_child(n);
                else if (a.as_int() > at)
                    a.set_value(a.as_int() - 1);
            }
            n = next;
        }
        if (!names.first_child())
            names.parent().remove_child(names);
    }
    const int remaining = int(d.sheets.size()) - 1;
    for (auto v : d.wb->document_element().child("bookViews").children("workbookView"))
        for (const char* an : {"activeTab", "firstSheet"})
            if (auto a = v.attribute(an)) {
                int val = a.as_int();
                // With three sheets, deleting the first turns tab 2 into 1. Deleting the third
                // while it is active gives 2 >= 2 and so 1 as well. If a middle one was active,
                // the number stays and means the sheet that moved up.
                if (val > at || val >= remaining)
                    --val;
                a.set_value(std::max(0, val));
            }
    d.dirty(d.wbPart);
    // Destroys the SheetData and its handle, so s and victim end here; it comes after their last
    // use.
    d.sheets.erase(d.sheets.begin() + at);
    d.error.clear();
    return true;
}

// Stores a text constant under a name valid in the whole workbook, replacing one that differs only
// in case. Names local to a sheet are not considered.
void Workbook::setName(const QString& name, const QString& text)
{
    if (!isOpen())
        return;
    auto& d = *d_;
    auto names = d.definedNames(true);
    pugi::xml_node n;
    for (auto c : names.children("definedName"))
        if (!c.attribute("localSheetId")
            && QString::compare(qs(c.attribute("name").value()), name, Qt::CaseInsensitive) == 0)
            n = c;
    if (!n) {
        // Excel keeps names in alphabetical order.
        pugi::xml_node before;
        for (auto c : names.children("definedName"))
            if (!before && QString::compare(qs(c.attribute("name").value()), name, Qt::CaseInsensitive) > 0)
                before = c;
        n = before ? names.insert_child_before("definedName", before) : names.append_child("definedName");
        n.append_attribute("name") = u8(name).c_str();
    }
    // The content of a name is a formula, so the text is written as a string literal with inner
    // quotes doubled: a\"b becomes \"a\"\"b\".
    const QString quoted = QLatin1Char('"') + QString(text).replace(u'"', QLatin1String("\"\"")) + QLatin1Char('"');
    n.text().set(u8(quoted).c_str());
    d.dirty(d.wbPart);
}

// Undoes the quoting of setName(). A name that holds something else, such as a cell reference, is
// returned as it is written; an unknown one gives nullopt.
std::optional<QString> Workbook::name(const QString& name) const
{
    if (!isOpen())
        return std::nullopt;
    for (auto c : d_->definedNames(false).children("definedName"))
        if (!c.attribute("localSheetId")
            && QString::compare(qs(c.attribute("name").value()), name, Qt::CaseInsensitive) == 0) {
            QString f = qs(c.text().get());
            if (f.size() >= 2 && f.startsWith(u'"') && f.endsWith(u'"'))
                return f.mid(1, f.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
            return f;
        }
    return std::nullopt;
}

// Brings derived data up to date, then packs the parts in their stored order. The workbook stays
// open and can be edited and saved again.
std::optional<QByteArray> Workbook::saveBytes()
{
    if (!isOpen()) {
        d_->error = QStringLiteral("No hay un libro abierto.");
        return std::nullopt;
    }
    auto& d = *d_;
    // A template saved as a workbook must say so, or Excel refuses the file.
    if (auto o =
            d.types->document_element().find_child_by_attribute("Override", "PartName", ("/" + d.wbPart).c_str())) {
        auto ct = o.attribute("ContentType");
        if (!strcmp(ct.value(), kCtTemplate))
            ct.set_value(kCtWorkbook), d.dirty("[Content_Types].xml");
        else if (!strcmp(ct.value(), kCtMacroTemplate))
            ct.set_value(kCtMacroWorkbook), d.dirty("[Content_Types].xml");
    }
    bool cellsChanged = false;
    for (auto& s : d.sheets) {
        if (!d.parts[s->part].dirty)
            continue;
        cellsChanged = true;
        // Start values that any cell improves on; a maxCol still at 0 means that no cell was
        // found.
        int minCol = kMaxCol, maxCol = 0;
        for (const auto& [r, node] : s->rows) {
            // Cells are in column order, so the first and the last of each row are enough to find
            // the width of the used area.
            if (auto c = node.child("c"))
                minCol = std::min(minCol, columnOf(c.attribute("r").value()));
            if (auto c = node.last_child(); c && !strcmp(c.name(), "c"))
                maxCol = std::max(maxCol, columnOf(c.attribute("r").value()));
        }
        if (maxCol > 0) {
            auto dim = ensureChild(s->root, kSheetOrder, "dimension");
            attr(dim, "ref") =
                u8(Range{s->rows.begin()->first, minCol, s->rows.rbegin()->first, maxCol}.toString()).c_str();
        }
    }
    if (cellsChanged) {
        // The calculation chain is a cache of formula cells; a stale one makes Excel repair the file.
        auto relsRoot = d.wbRels->document_element();
        for (auto r = relsRoot.first_child(); r;) {
            auto next = r.next_sibling();
            if (std::string(r.attribute("Type").value()).ends_with("/calcChain")) {
                const std::string p = resolve(d.wbPart, r.attribute("Target").value());
                // A damaged file may name a sheet or the workbook as its calculation chain; then
                // just the relationship goes and the part stays.
                if (!d.inUse(p)) {
                    d.parts.erase(p);
                    d.order.erase(std::remove(d.order.begin(), d.order.end(), p), d.order.end());
                    d.removeOverride(p);
                }
                relsRoot.remove_child(r);
                d.dirty(relsOf(d.wbPart));
            }
            r = next;
        }
    }
    if (d.formulas) {
        // Asks for all formulas to be worked out on opening, since those written here carry no
        // result.
        attr(ensureChild(d.wb->document_element(), kWorkbookOrder, "calcPr"), "fullCalcOnLoad") = 1;
        d.dirty(d.wbPart);
    }
    if (d.parts[d.stylesPart].dirty) {
        // Nodes were added without touching the counts, so they are set once here; numFmts may be
        // null when the file has no formats of its own.
        for (auto sec : {d.st.numFmts, d.st.fonts, d.st.fills, d.st.borders, d.st.cellXfs})
            if (sec)
                attr(sec, "count") = int(std::distance(sec.children().begin(), sec.children().end()));
    }
    zip::Entries out;
    out.reserve(d.order.size());
    for (const auto& name : d.order) {
        auto it = d.parts.find(name);
        if (it == d.parts.end())
            continue;
        Part& p = it->second;
        // The one place where dirty decides: edited parts are written from their document, the
        // rest byte for byte as they came.
        out.emplace_back(name, p.dirty && p.doc ? serializeDoc(*p.doc) : p.raw);
    }
    QByteArray bytes = zip::write(out);
    // A package has at least its content types, so no bytes can only mean a failure.
    if (bytes.isEmpty()) {
        d.error = QStringLiteral("No se pudo armar el archivo del libro.");
        return std::nullopt;
    }
    d.error.clear();
    return bytes;
}

bool Workbook::save(const QString& path)
{
    auto bytes = saveBytes();
    if (!bytes)
        return false;
    // QSaveFile writes to a temporary file and puts it in place on commit(), so a failed save
    // leaves an existing file as it was.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(*bytes) != bytes->size() || !f.commit()) {
        d_->error = QStringLiteral("No se puede grabar el libro en «%1».").arg(path);
        return false;
    }
    return true;
}

} // namespace velmor::workbook
