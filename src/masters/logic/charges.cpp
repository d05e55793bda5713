/*
 * Holds the rules for saving a charge: proposed codes, the translation of kinds and types, the
 * article that goes with a charge, and the statements for its detail lines. Deta_sql only builds
 * text, which the caller runs in the order returned, while the key lookups and Arti_crg go to the
 * database themselves. Deta_sql checks no lengths or ranges; Deta_unfit answers that, value by
 * value.
 */
#include "masters/logic/charges.h"

#include "core/literals.h"
#include "core/params.h"
#include "core/sqlexec.h"
#include "lookups/logic/codes.h"
#include "schema/definitions.h"

namespace velmor {

namespace {

// Three letters for each kind, cut out by position: index 2 starts at character 3 and gives "ANE".
// Another kind needs its three letters here and a higher StructureKinds.
const QString Kinds = QStringLiteral("HONANEAYUGAS");

// Null is tested first, so that a missing value is written as Null and not as an empty text.
QString literal(const QVariant& v)
{
    if (v.isNull())
        return QStringLiteral("Null");
    if (isNumberValue(v))
        return Lite_num(v);
    return Lite_txt(v.toString());
}

// With `nulls` the values are ignored and each column is set to Null, which suits a set list only.
// In a condition "column = Null" matches no row, so key values must not be null.
QString joined(const QList<DetailValue>& values, const QString& between, bool nulls)
{
    QStringList parts;
    for (const DetailValue& v : values)
        parts << v.column + QStringLiteral(" = ") + (nulls ? QStringLiteral("Null") : literal(v.value));
    return parts.join(between);
}

} // namespace

// From "0000412", "Nuevo" gives "0000413" and another action "0000412". Seven is the least width:
// a longer number is not cut.
QString Prop_sum(const QString& highest, const QString& action)
{
    return QStringLiteral("%1").arg(Val_num(highest) + (action == QLatin1String("Nuevo") ? 1 : 0), 7, 10,
                                    QLatin1Char('0'));
}

QString Tucr_cod(int index)
{
    return index >= 1 && index <= StructureKinds ? Kinds.mid((index - 1) * 3, 3) : QString();
}

// Blanks around the kind are dropped but case counts: " ANE " gives 2, "ane" gives 0.
int Tucr_idx(const QString& kind)
{
    for (int i = 1; i <= StructureKinds; ++i)
        if (Tucr_cod(i) == kind.trimmed())
            return i;
    return 0;
}

QString Tart_crg(const QString& chargeType)
{
    if (chargeType == QLatin1String("P"))
        return QStringLiteral("PRA");
    if (chargeType == QLatin1String("O"))
        return QStringLiteral("OTR");
    if (chargeType == QLatin1String("M"))
        return QStringLiteral("MED");
    return {};
}

QString Prof_key(const QString& code)
{
    if (code.isEmpty())
        return {};
    return Rspt_sql(QStringLiteral("select prof_rgt from [PROFESIO_PRIN] where prof_prf = ") + Lite_txt(code));
}

QString Arti_key(const QString& code)
{
    return Rspt_sql(QStringLiteral("select arti_rgt from [ARTICULO_PRIN] where arti_art = ") + Lite_txt(code));
}

bool Arti_crg(const QString& code, const QString& chargeType, const QString& name, const QString& observations,
              const QDate& today, QString* refusal)
{
    const QString type = Tart_crg(chargeType);
    if (type.isEmpty())
        return true;
    // An article that already has this code is left exactly as it is.
    if (!Arti_key(code).isEmpty())
        return true;
    // This is the one failure that fills `refusal`; a failed statement answers false and leaves it
    // untouched.
    if (Rspt_sql(QStringLiteral("select tart_rgt from [TIPOARTI_PRIN] where tart_tar = ") + Lite_txt(type)).isEmpty()) {
        *refusal = QStringLiteral("Tipo de Artículo ") + type
                   + QStringLiteral(" Inexistente, No se Puede Crear el Artículo del Cargo !!");
        return false;
    }
    // The arguments go by position, so their order is part of the call. The validity is 365 days,
    // which over a leap day ends one calendar day short of the year.
    QStringList args{QStringLiteral("Nuevo"),
                     code,
                     type,
                     name,
                     QStringLiteral("1"),
                     QStringLiteral("1"),
                     QStringLiteral("1"),
                     QStringLiteral("1"),
                     observations,
                     QStringLiteral("1"),
                     QStringLiteral("0"),
                     QStringLiteral("0"),
                     today.toString(QStringLiteral("yyyyMMdd")),
                     today.addDays(365).toString(QStringLiteral("yyyyMMdd")),
                     par().Urgt_par};
    const QString article = Ejec_ret(QStringLiteral("ARTICULO_ACTU"), args);
    // The returned key is what the update below finds the new row by.
    if (article.isEmpty())
        return false;
    // Should a 'GENE' row not exist, its subquery yields Null and the column is emptied.
    return Grab_sql(QStringLiteral("update [ARTICULO_DETA] set "
                                   "arti_rgt_fami = (select arti_rgt from [ARTICULO_PRIN] where arti_art = 'GENE'), "
                                   "line_rgt = (select line_rgt from [LINEAS_PRIN] where line_lin = 'GENE'), "
                                   "lote_ard = 0 where arti_rgt = %1")
                        .arg(Lite_rgt(article)));
}

// `owner` goes into the text as given, so it must already be a literal. `values` must not be empty
// when an update is built, or its set list would be.
QStringList Deta_sql(const DetailTable& table, const QString& owner, const DetailLine& line)
{
    const QString name = QStringLiteral("[%1]").arg(table.table);
    QString where = QStringLiteral(" where %1 = %2").arg(table.owner, owner);
    if (!line.keys.isEmpty())
        where += QStringLiteral(" and ") + joined(line.keys, QStringLiteral(" and "), false);
    if (line.store) {
        // Both statements are run: the update changes a row that exists, and the insert adds it
        // otherwise. With the row present the insert does nothing only if a unique constraint
        // covers the line; without one it would add a second row.
        QStringList columns{table.owner}, values{owner};
        for (const QList<DetailValue>* part : {&line.keys, &line.values})
            for (const DetailValue& v : *part) {
                columns << v.column;
                values << literal(v.value);
            }
        return {QStringLiteral("update %1 set ").arg(name) + joined(line.values, QStringLiteral(", "), false) + where,
                QStringLiteral("insert into %1 (%2) values (%3) on conflict do nothing")
                    .arg(name, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")))};
    }
    if (table.kept.isEmpty())
        return {QStringLiteral("delete from %1").arg(name) + where};
    // The row stays while a column the screen does not own still holds something.
    QString empty;
    // With kept columns a and b the delete ends in "and a is null and b is null". If b holds
    // something, the row survives with its shown columns emptied.
    for (const QString& c : table.kept)
        empty += QStringLiteral(" and %1 is null").arg(c);
    return {QStringLiteral("update %1 set ").arg(name) + joined(line.values, QStringLiteral(", "), true) + where,
            QStringLiteral("delete from %1").arg(name) + where + empty};
}

// The bars keep different keys apart: "1", "23" gives "T|1|23" and "12", "3" gives "T|12|3". The
// keys must come in the same order on both sides of a comparison.
QString Line_key(const QString& table, const QStringList& keys)
{
    return table + QLatin1Char('|') + keys.join(QLatin1Char('|'));
}

QString Deta_unfit(const QString& table, const DetailValue& value, const QString& what)
{
    const schema::Table* t = schema::Definitions::instance().table(table);
    const schema::Column* c = t ? t->column(value.column) : nullptr;
    // A table or column absent from the definitions is let through unchecked, as is a null.
    if (!c || value.value.isNull())
        return {};
    using Base = schema::ColumnType::Base;
    const schema::ColumnType& type = c->parsedType;
    if (type.base == Base::Varchar || type.base == Base::Char) {
        // A length of 0 means no limit. With a length of 10, ten characters pass and eleven are
        // refused.
        if (type.length > 0 && value.value.toString().size() > type.length)
            return QStringLiteral("%1 no Puede Tener Más de %2 Caracteres !!").arg(what, QString::number(type.length));
        return {};
    }
    // Every type other than the two text ones is checked as a number.
    if (!type.holds(Decimal::fromVariant(value.value)))
        return QStringLiteral("El Valor de %1 Está Fuera de Rango !!").arg(what);
    return {};
}

} // namespace velmor
