#include "core/recordset.h"

#include "core/decimal.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace velmor {

namespace {

// Type OIDs of the PostgreSQL built-in types the schema uses.
enum Oid : unsigned {
    BoolOid = 16,
    ByteaOid = 17,
    Int8Oid = 20,
    Int2Oid = 21,
    Int4Oid = 23,
    OidOid = 26,
    Float4Oid = 700,
    Float8Oid = 701,
    DateOid = 1082,
    TimeOid = 1083,
    TimestampOid = 1114,
    TimestampTzOid = 1184,
    NumericOid = 1700,
};

// The day of the server's text of a date or a date-time without zone: "yyyy-mm-dd" or a longer
// year, a time after a blank, " BC" at its end (a year before Christ counts back from -1, as QDate
// counts); invalid for any other text (infinity).
QDate serverDay(const char* raw)
{
    const QString t = QString::fromLatin1(raw);
    const qsizetype end = t.indexOf(QLatin1Char(' '));
    const QStringList parts = t.left(end < 0 ? t.size() : end).split(QLatin1Char('-'));
    if (parts.size() != 3 || parts[0].size() < 4 || parts[1].size() != 2 || parts[2].size() != 2)
        return {};
    bool y = false, m = false, d = false;
    const int year = parts[0].toInt(&y), month = parts[1].toInt(&m), day = parts[2].toInt(&d);
    if (!y || !m || !d || year <= 0)
        return {};
    return QDate(t.endsWith(QLatin1String(" BC")) ? -year : year, month, day);
}

QDateTime parseTimestamp(const char* raw, bool withZone)
{
    QString t = QString::fromLatin1(raw);
    if (!withZone) {
        // A year the ISO reading does not take (past 9999, before Christ) is read by its parts.
        if (const QDateTime read =
                QDateTime::fromString(QString(t).replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODateWithMs);
            read.isValid())
            return read;
        const QDate day = serverDay(raw);
        if (!day.isValid())
            return {};
        const QString clock = t.section(QLatin1Char(' '), 1, 1);
        return QDateTime(day, clock.isEmpty() ? QTime(0, 0) : QTime::fromString(clock, Qt::ISODateWithMs));
    }
    t.replace(QLatin1Char(' '), QLatin1Char('T'));
    if (withZone) {
        // "+01" and "-03" offsets need minutes for Qt.
        const qsizetype sign = std::max(t.lastIndexOf(QLatin1Char('+')), t.lastIndexOf(QLatin1Char('-')));
        if (sign > 10 && t.size() - sign == 3)
            t += QLatin1String(":00");
        return QDateTime::fromString(t, Qt::ISODateWithMs).toLocalTime();
    }
    return QDateTime::fromString(t, Qt::ISODateWithMs);
}

// The server writes numerics as plain digits with an optional sign and point; read them without
// going through text objects. "NaN" and anything unexpected take the general parser.
QVariant numericValue(const char* raw)
{
    const char* p = raw;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    quint64 units = 0; // 18 digits fit; longer numbers take the general parser
    int scale = 0;
    int digits = 0;
    bool point = false;
    for (; *p; ++p) {
        if (*p >= '0' && *p <= '9') {
            units = units * 10 + quint64(*p - '0');
            if (point)
                ++scale;
            if (++digits > 18)
                break;
        } else if (*p == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (*p || digits == 0) {
        const auto d = Decimal::parse(QString::fromLatin1(raw));
        return d ? QVariant::fromValue(*d) : QVariant();
    }
    const __int128 mantissa = units;
    return QVariant::fromValue(Decimal::fromUnits(negative ? -mantissa : mantissa, scale));
}

// Whole numbers as the server writes them: an optional minus and digits.
qlonglong wholeNumber(const char* p)
{
    const bool negative = *p == '-';
    if (negative)
        ++p;
    qulonglong v = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        v = v * 10 + qulonglong(*p - '0');
    return negative ? qlonglong(0 - v) : qlonglong(v);
}

QVariant serverValue(const db::PgResult& r, unsigned type, int row, int col)
{
    const char* raw = r.valueAt(row, col);
    if (!raw)
        return {};
    switch (type) {
    case BoolOid:
        return raw[0] == 't';
    case Int2Oid:
    case Int4Oid:
        return int(wholeNumber(raw));
    case Int8Oid:
    case OidOid:
        return wholeNumber(raw);
    case Float4Oid:
    case Float8Oid:
        return std::strtod(raw, nullptr);
    case NumericOid:
        return numericValue(raw);
    case DateOid:
        return serverDay(raw);
    case TimeOid:
        return QTime::fromString(QLatin1String(raw), Qt::ISODateWithMs);
    case TimestampOid:
        return parseTimestamp(raw, false);
    case TimestampTzOid:
        return parseTimestamp(raw, true);
    case ByteaOid: {
        // Text output of bytea is "\x" and hex digits.
        const qsizetype length = qsizetype(std::strlen(raw));
        if (length >= 2 && raw[0] == '\\' && raw[1] == 'x')
            return QByteArray::fromHex(QByteArray::fromRawData(raw + 2, length - 2));
        return QByteArray(raw, length);
    }
    // Text values hold no zero byte, so the end of the string is the end of the value.
    default:
        return QString::fromUtf8(raw);
    }
}

} // namespace

Recordset Recordset::fromServer(db::PgResult result)
{
    Recordset rs;
    rs.open_ = result.ok();
    rs.pg_ = std::move(result);
    rs.rows_ = rs.pg_.rows();
    const int n = rs.pg_.columns();
    rs.types_.resize(n);
    for (int c = 0; c < n; ++c)
        rs.types_[c] = rs.pg_.columnType(c);
    return rs;
}

Recordset Recordset::fromFile(db::SqliteStatement statement)
{
    Recordset rs;
    rs.file_ = std::make_shared<db::SqliteStatement>(std::move(statement));
    rs.fileEof_ = !rs.file_->step();
    rs.open_ = !rs.file_->failed();
    return rs;
}

void Recordset::moveNextFile()
{
    if (!fileEof_)
        fileEof_ = !file_->step();
}

int Recordset::fieldCount() const
{
    if (file_)
        return file_->columns();
    return pg_.columns();
}

QString Recordset::fieldName(int i) const { return file_ ? file_->columnName(i) : pg_.columnName(i); }

int Recordset::fieldIndex(const QString& name) const
{
    if (!file_)
        return pg_.isNull() ? -1 : pg_.columnIndex(name);
    const int n = file_->columns();
    for (int i = 0; i < n; ++i)
        if (QString::compare(file_->columnName(i), name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant Recordset::field(int i) const
{
    // A server row comes first: it is read field by field, many times per query. A server
    // recordset that is not open has no rows, and an unsigned index stands for both bounds.
    if (row_ < rows_ && size_t(unsigned(i)) < types_.size())
        return serverValue(pg_, types_[i], row_, i);
    if (!open_ || i < 0 || !file_)
        return {};
    return fileEof_ || i >= file_->columns() ? QVariant() : file_->value(i);
}

QVariant Recordset::field(const QString& name) const { return field(fieldIndex(name)); }

bool Recordset::isNull(int i) const { return field(i).isNull(); }

QDate Recordset::date(int i) const
{
    // The server writes a date and a date-time without zone as "yyyy-mm-dd", the time after a
    // blank; other shapes (years past 9999, BC, infinity) and zoned values take the typed step.
    if (!file_ && open_ && i >= 0 && row_ < rows_ && i < int(types_.size())
        && (types_[i] == DateOid || types_[i] == TimestampOid)) {
        const char* raw = pg_.valueAt(row_, i);
        if (!raw)
            return {};
        const auto digits = [raw](int from, int count) {
            int v = 0;
            for (int k = from; k < from + count; ++k) {
                if (raw[k] < '0' || raw[k] > '9')
                    return -1;
                v = v * 10 + (raw[k] - '0');
            }
            return v;
        };
        // Each test stops at the first character that does not fit, the end of the text included.
        int y = -1, m = -1, d = -1;
        if ((y = digits(0, 4)) >= 0 && raw[4] == '-' && (m = digits(5, 2)) >= 0 && raw[7] == '-'
            && (d = digits(8, 2)) >= 0 && (raw[10] == '\0' || (raw[10] == ' ' && !std::strstr(raw, "BC"))))
            return QDate(y, m, d);
    }
    return field(i).toDate();
}
QString Recordset::text(int i) const
{
    // Text and whole numbers are written by the server as the workstation writes them: the
    // value needs no typed step.
    if (!file_ && open_ && i >= 0 && row_ < rows_ && i < int(types_.size())) {
        switch (types_[i]) {
        case Int2Oid:
        case Int4Oid:
        case Int8Oid:
        case OidOid:
            if (const char* raw = pg_.valueAt(row_, i))
                return QString::fromLatin1(raw);
            return {};
        case BoolOid:
        case ByteaOid:
        case Float4Oid:
        case Float8Oid:
        case NumericOid:
        case DateOid:
        case TimeOid:
        case TimestampOid:
        case TimestampTzOid:
            break;
        default:
            return QString::fromUtf8(pg_.valueAt(row_, i));
        }
    }
    return regionalText(field(i));
}
QString Recordset::text(const QString& name) const { return text(fieldIndex(name)); }

int Recordset::rowCount() const
{
    if (!open_)
        return 0;
    return file_ ? -1 : rows_;
}

QString regionalText(const QVariant& v)
{
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(QStringLiteral("dd/MM/yyyy"));
        return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Double:
        return QString::number(v.toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("Verdadero") : QStringLiteral("Falso");
    case QMetaType::QByteArray:
        return QString::fromUtf8(v.toByteArray());
    default:
        break;
    }
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return v.value<Decimal>().normalized().toString(QLatin1Char(','), -1);
    return v.toString();
}

} // namespace velmor
