#include "framework/bindings.h"

#include "core/decimal.h"
#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/pictures.h"
#include "framework/seams.h"
#include "framework/vocabulary.h"
#include "schema/definitions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

namespace velmor {

namespace {

using schema::ColumnType;

bool isWhole(ColumnType::Base b)
{
    return b == ColumnType::Int || b == ColumnType::Identity || b == ColumnType::BigInt || b == ColumnType::SmallInt;
}

// The label beside the control in its frame, without its colon.
QString labelOf(QWidget* control)
{
    if (auto* form = control->parentWidget() ? qobject_cast<QFormLayout*>(control->parentWidget()->layout()) : nullptr)
        if (auto* label = qobject_cast<QLabel*>(form->labelForField(control))) {
            QString t = label->text();
            while (t.endsWith(QLatin1Char(':')) || t.endsWith(QLatin1Char(' ')))
                t.chop(1);
            if (!t.isEmpty())
                return t;
        }
    return control->objectName();
}

bool blank(const QString& text) { return text.trimmed().isEmpty(); }

bool isDate(ColumnType::Base b) { return b == ColumnType::DateTime || b == ColumnType::SmallDateTime; }

// The characters a number of the column takes: its digits, a sign and a decimal separator.
int numberWidth(const ColumnType& type)
{
    switch (type.base) {
    case ColumnType::SmallInt:
        return 6;
    case ColumnType::Int:
    case ColumnType::Identity:
        return 11;
    case ColumnType::BigInt:
        return 20;
    case ColumnType::Decimal:
        return type.precision > 0 ? type.precision + (type.scale > 0 ? 2 : 1) : 0;
    default:
        return 0;
    }
}

// Whether the number fits its column: the whole types by their range, a decimal by the digits
// its precision leaves before the point once rounded to its scale.
bool fits(const Decimal& value, const ColumnType& type)
{
    switch (type.base) {
    case ColumnType::SmallInt:
        return value.rounded(0) >= Decimal(-32768) && value.rounded(0) <= Decimal(32767);
    case ColumnType::Int:
    case ColumnType::Identity:
        return value.rounded(0) >= Decimal(-2147483648LL) && value.rounded(0) <= Decimal(2147483647LL);
    case ColumnType::Decimal: {
        const int whole = type.precision - type.scale;
        if (type.precision <= 0 || whole > 30)
            return true;
        __int128 limit = 1;
        for (int i = 0; i < whole; ++i)
            limit *= 10;
        return value.rounded(type.scale).abs() < Decimal::fromUnits(limit, 0);
    }
    default:
        return true;
    }
}

} // namespace

int Long_col(const QString& table, const QString& column)
{
    const schema::Table* t = schema::Definitions::instance().table(table);
    const schema::Column* c = t ? t->column(column) : nullptr;
    return c ? c->parsedType.length : 0;
}

Record::Record(const QString& table) : table_(table) {}

QLineEdit* Record::key(QLineEdit* code, const QString& column, const QString& kind)
{
    add(code, column, Bind::Upper, QString());
    fields_.removeLast(); // the code is written by the insert, never by the set list
    code_ = code;
    codeColumn_ = column;
    kind_ = kind;
    return code;
}

void Record::add(QWidget* control, const QString& column, int flags, const QString& caption)
{
    const schema::Table* t = schema::Definitions::instance().table(table_);
    const schema::Column* def = t ? t->column(column) : nullptr;
    if (!def)
        qFatal("%s: no column %s in %s", qPrintable(control->objectName()), qPrintable(column), qPrintable(table_));
    const ColumnType::Base base = def->parsedType.base;
    Kind kind = Kind::Text;
    if (qobject_cast<QLabel*>(control))
        kind = Kind::Picture;
    else if (qobject_cast<QTextEdit*>(control))
        kind = Kind::Rich;
    else if (dynamic_cast<OptionGroup*>(control))
        kind = Kind::Option;
    else if (qobject_cast<QComboBox*>(control))
        kind = Kind::Code;
    else if (qobject_cast<QCheckBox*>(control))
        kind = Kind::Check;
    else if (qobject_cast<QDateEdit*>(control))
        kind = Kind::Date;
    else if (qobject_cast<QDateTimeEdit*>(control))
        kind = Kind::DateTime;
    else if (qobject_cast<QLineEdit*>(control) && isDate(base))
        kind = Kind::TypedDate;
    else if (base == ColumnType::Decimal)
        kind = Kind::Money;
    else if (isWhole(base))
        kind = Kind::Number;
    if (auto* box = qobject_cast<QLineEdit*>(control)) {
        if (kind == Kind::Text && !(flags & Bind::AnyLength) && def->parsedType.length > 0)
            Long_txt(box, def->parsedType.length);
        // A form may hold a number to fewer figures than its column (an order of two digits).
        else if ((kind == Kind::Number || kind == Kind::Money) && numberWidth(def->parsedType) > 0
                 && box->maxLength() > numberWidth(def->parsedType))
            Long_txt(box, numberWidth(def->parsedType));
        else if (kind == Kind::TypedDate)
            Fech_box(box, flags & Bind::Required);
        if (flags & Bind::AsTyped)
            keepCase(box);
    }
    fields_.append({control, column, kind, flags, caption, def, {}, {}, {}});
}

QComboBox* Record::refer(QComboBox* combo, const QString& column, const QString& table, const QString& key,
                         const QString& code)
{
    add(combo, column, Bind::Upper, QString());
    Field& f = fields_.last();
    f.kind = Kind::Reference;
    f.refTable = table;
    f.refKey = key;
    f.refCode = code;
    return combo;
}

void Record::rule(const QString& records, const QString& references)
{
    rule_ = [records, references](const QString& action, const QString& key) {
        return Baja_gen(action, records, key, references);
    };
}

QString Record::where() const
{
    return QStringLiteral(" where [%1].%2 = %3").arg(table_, codeColumn_, Lite_txt(code_ ? code_->text() : QString()));
}

QString Record::columns() const
{
    QStringList list;
    for (const Field& f : fields_)
        if (f.kind == Kind::Reference)
            // The other table under an alias of its own: the record's table may be that one.
            list << QStringLiteral("(select r.%1 from [%2] r where r.%3 = [%4].%5) as %5")
                        .arg(f.refCode, f.refTable, f.refKey, table_, f.column);
        else
            list << QStringLiteral("[%1].%2").arg(table_, f.column);
    return list.join(QStringLiteral(", "));
}

CodeRead Record::codeRead(QWidget* first) const
{
    QString columns = this->columns();
    if (schema::Definitions::instance().table(table_)->column(QStringLiteral("anul")))
        columns += QStringLiteral(", [%1].anul").arg(table_);
    const QString select = QStringLiteral("select %1 from [%2] where [%2].%3 = ").arg(columns, table_, codeColumn_);
    CodeRead read;
    read.code = code_;
    read.sql = [select](const QString& code) { return select + Lite_txt(code); };
    read.fill = [this](const Recordset* row) { Record::read(row); };
    read.first = first;
    read.kind = kind_;
    return read;
}

void Record::read(const Recordset* row) const
{
    for (const Field& f : fields_) {
        const QVariant v = row ? row->field(f.column) : QVariant();
        switch (f.kind) {
        case Kind::Money: {
            const int scale = f.def->parsedType.scale;
            static_cast<QLineEdit*>(f.control)->setText(
                v.isNull() ? QString() : Decimal::fromVariant(v).toString(QLatin1Char(','), scale));
            break;
        }
        case Kind::Option:
            static_cast<OptionGroup*>(f.control)->setCode(regionalText(v));
            break;
        case Kind::Picture: {
            auto* label = static_cast<QLabel*>(f.control);
            label->setProperty("Tag", QString());
            Imag_crg(label, v.toByteArray());
            break;
        }
        case Kind::TypedDate: {
            const QDateTime at = v.toDateTime();
            static_cast<QLineEdit*>(f.control)->setText(at.isValid() ? at.date().toString(DateShape) : QString());
            break;
        }
        case Kind::DateTime: {
            auto* box = static_cast<QDateTimeEdit*>(f.control);
            const QDateTime at = v.toDateTime();
            box->setDateTime(at.isValid() ? at : seams().now());
            break;
        }
        default:
            Rest_ctl(!row, {{f.control, v}});
            break;
        }
    }
}

QString Record::refusal() const
{
    for (const Field& f : fields_) {
        const QString caption = f.caption.isEmpty() ? labelOf(f.control) : f.caption;
        if (f.kind == Kind::Text) {
            const QString text = static_cast<QLineEdit*>(f.control)->text();
            const int width = f.def->parsedType.length;
            const qsizetype size = (f.flags & Bind::AsTyped) ? text.size() : Norm_txt(text).size();
            if (width > 0 && size > width)
                return caption + QStringLiteral(" no Puede Tener Más de ") + QString::number(width)
                       + QStringLiteral(" Caracteres !!");
        } else if (f.kind == Kind::Number || f.kind == Kind::Money) {
            const QString text = static_cast<QLineEdit*>(f.control)->text().trimmed();
            if (text.isEmpty())
                continue;
            const std::optional<Decimal> value = Decimal::parse(pointDecimalText(text));
            if (!value)
                return caption + QStringLiteral(" no es un Número Válido !!");
            if (!fits(*value, f.def->parsedType))
                return caption + QStringLiteral(" Está Fuera de Rango !!");
        }
    }
    // A date that does not read was told when it was left; it is not stored as none.
    for (const Field& f : fields_)
        if (f.kind == Kind::TypedDate) {
            auto* box = static_cast<QLineEdit*>(f.control);
            if (!blank(box->text()) && !typedDate(box).isValid()) {
                Colr_fnd(box, ErrorColor);
                return QStringLiteral("Fecha Incorrecta !!");
            }
        }
    return QString();
}

QString Record::literal(const Field& f) const
{
    const bool whole = isWhole(f.def->parsedType.base);
    switch (f.kind) {
    case Kind::Text: {
        const QString text = static_cast<QLineEdit*>(f.control)->text();
        return (f.flags & Bind::AsTyped) ? Lite_txt(text) : Lite_nrm(text);
    }
    case Kind::Number:
    case Kind::Money: {
        const QString text = static_cast<QLineEdit*>(f.control)->text();
        if (blank(text))
            return f.def->allowsNull() ? QStringLiteral("Null") : QStringLiteral("0");
        return Lite_num(text);
    }
    case Kind::Date:
        return Lite_fch(static_cast<QDateEdit*>(f.control)->date());
    case Kind::TypedDate:
        return Lite_fch(typedDate(static_cast<QLineEdit*>(f.control)));
    case Kind::DateTime:
        return Lite_fhr(static_cast<QDateTimeEdit*>(f.control)->dateTime());
    case Kind::Check:
        return static_cast<QCheckBox*>(f.control)->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    case Kind::Option: {
        const QString code = static_cast<OptionGroup*>(f.control)->code();
        if (code.isEmpty())
            return QStringLiteral("Null");
        return whole ? Lite_num(code) : Lite_txt(code);
    }
    case Kind::Code: {
        auto* combo = static_cast<QComboBox*>(f.control);
        return whole ? Codn_cbx(combo) : Cods_cbx(combo);
    }
    case Kind::Reference:
        return QStringLiteral("(select r.%1 from [%2] r where r.%3 = %4)")
            .arg(f.refKey, f.refTable, f.refCode, Cods_cbx(static_cast<QComboBox*>(f.control)));
    case Kind::Rich: {
        auto* rich = static_cast<QTextEdit*>(f.control);
        return blank(rich->toPlainText()) ? QStringLiteral("Null") : Lite_txt(rich->toHtml());
    }
    case Kind::Picture:
        break;
    }
    return QString();
}

QString Record::assignments() const
{
    QStringList set;
    for (const Field& f : fields_)
        if (f.kind != Kind::Picture)
            set << f.column + QLatin1Char('=') + literal(f);
    return set.join(QStringLiteral(", "));
}

bool Record::save(const QString& action, QString* refused, const QString& where) const
{
    const QString row = where.isEmpty() ? this->where() : where;
    if (action == Act::Anular || action == Act::Eliminar) {
        if (!code_)
            return true;
        const QString key = Lite_txt(code_->text());
        const Baja done = rule_ ? rule_(action, key)
                                : Baja_gen(action, QStringLiteral("[%1].%2").arg(table_, codeColumn_), key, QString());
        if (done.refused())
            *refused = done.message;
        return done.ok();
    }
    if (action != Act::Nuevo && action != Act::Abrir)
        return true;
    if (const QString why = refusal(); !why.isEmpty()) {
        *refused = why;
        return false;
    }
    if (action == Act::Nuevo && code_
        && !Grab_sql(
            QStringLiteral("insert into [%1] (%2) values (%3)").arg(table_, codeColumn_, Lite_txt(code_->text()))))
        return false;
    QString set = assignments();
    if (schema::Definitions::instance().table(table_)->column(QStringLiteral("alta")))
        set += (set.isEmpty() ? QString() : QStringLiteral(", ")) + Alta_sql();
    if (!set.isEmpty() && !Grab_sql(QStringLiteral("update [%1] set ").arg(table_) + set + row))
        return false;
    for (const Field& f : fields_)
        if (f.kind == Kind::Picture
            && !Grab_img(static_cast<QLabel*>(f.control),
                         QStringLiteral("update [%1] set %2=$1").arg(table_, f.column) + row, refused))
            return false;
    return true;
}

bool Record::valid() const
{
    bool ok = !code_ || !Codi_req(code_).isEmpty();
    for (const Field& f : fields_)
        if ((f.flags & Bind::Required) && f.kind == Kind::Text)
            ok = Text_req(static_cast<QLineEdit*>(f.control)) && ok;
        else if ((f.flags & Bind::Required) && f.kind == Kind::TypedDate
                 && !typedDate(static_cast<QLineEdit*>(f.control)).isValid()) {
            Colr_fnd(f.control, ErrorColor);
            ok = false;
        }
    return ok;
}

QString Record::detail() const
{
    QString name;
    for (const Field& f : fields_)
        if (f.kind == Kind::Text) {
            name = static_cast<QLineEdit*>(f.control)->text();
            break;
        }
    return code_ ? code_->text() + QStringLiteral(" - ") + name : QString();
}

} // namespace velmor
