/*
 * Builds the captions, queries and statements that entity forms need, and runs the short ones.
 * Texts pass through the literal helpers before they enter a statement, while keys go in as plain
 * numbers. The functions share no state, so any order works as far as this code goes; those that
 * write report failure by false, or by key 0.
 */
#include "documents/entities/logic/entityrecord.h"

#include "core/literals.h"
#include "core/sqlexec.h"

#include <QStringList>

namespace velmor {

// With type "PRA" the caption "ENTIDADES" becomes "PROVEEDORES AGRUPADOS"; a type not listed here
// gets its caption back unchanged.
QString Enti_cap(const QString& caption, const QString& type)
{
    QString name;
    if (type == QLatin1String("CLI") || type == QLatin1String("CLA"))
        name = QStringLiteral("CLIENTES") + (type == QLatin1String("CLA") ? QStringLiteral(" AGRUPADOS") : QString());
    else if (type == QLatin1String("CLP"))
        name = QStringLiteral("CLIENTES POTENCIALES");
    else if (type == QLatin1String("PRO") || type == QLatin1String("PRA"))
        name =
            QStringLiteral("PROVEEDORES") + (type == QLatin1String("PRA") ? QStringLiteral(" AGRUPADOS") : QString());
    else
        return caption;
    QString out = caption;
    return out.replace(QStringLiteral("ENTIDADES"), name);
}

QString Agru_def(const QString& type)
{
    // Only the first letter decides: "CLA" and "CLP" give "CLI", and anything else, an empty type
    // included, gives "PRO".
    return type.startsWith(QLatin1Char('C')) ? QStringLiteral("CLI") : QStringLiteral("PRO");
}

QString Enti_sql(const QString& type, const QString& code)
{
    return QStringLiteral("select ENTIDADE_VIEW.* from ENTIDADE_VIEW where ENTIDADE_VIEW.tent_ten = %1 "
                          "and ENTIDADE_VIEW.enti_ent = %2")
        .arg(Lite_txt(type), Lite_nrm(code));
}

QString Vali_arg(const QDate& date)
{
    // 1 January 1900 gives "19000101"; the day before it, like an invalid date, gives an empty
    // text.
    return date.isValid() && date.year() >= 1900 ? date.toString(QStringLiteral("yyyyMMdd")) : QString();
}

int Enti_act(const EntityRow& row, const QString& userKey)
{
    // Nine values by position, as in Enti_grb, but here the caller sets the validity dates and the
    // code is taken as given, without numbering or a check for duplicates.
    QStringList args{row.action,
                     Norm_txt(row.code),
                     Norm_txt(row.type),
                     Norm_txt(row.name),
                     Vali_arg(row.from),
                     Vali_arg(row.to),
                     row.restricted ? QStringLiteral("1") : QStringLiteral("0"),
                     Norm_txt(row.account),
                     userKey};
    // An answer that isn't a number reads as 0, the same as no key.
    return Ejec_ret(QStringLiteral("ENTIDADE_ACTU"), args).toInt();
}

QString Scri_txt(const QString& script, int key)
{
    // With key 42 the text `x = "A", @ENTI` becomes `x = 'A', 42`; with key 0 the mark becomes
    // Null. Every double quote is turned, wherever it stands.
    QString out = script;
    out.replace(QStringLiteral("@ENTI"), key ? QString::number(key) : QStringLiteral("Null"));
    return out.replace(QLatin1Char('"'), QLatin1Char('\''));
}

// A blank script counts as done and nothing is sent.
bool Scri_run(const QString& script, int key) { return script.trimmed().isEmpty() || Grab_sql(Scri_txt(script, key)); }

QString Agru_set(const QString& type, const QString& code)
{
    // A piece for the set clause of an update. If no entity has that type and code, the subquery
    // yields null and the grouping is emptied.
    return QStringLiteral("enti_rgt_agru = (select g.enti_rgt from [ENTIDADE_PRIN] g where g.tent_ent = %1 "
                          "and g.enti_ent = %2)")
        .arg(Lite_txt(type), Lite_txt(code));
}

bool Agen_grb(const QString& type, const QString& code, const QString& user, const QString& name, const QString& phone,
              const QString& mail)
{
    // Type and code joined identify the entry: "CLI" and "00012" give "CLI00012". The old entry is
    // deleted first, so saving again replaces it, and a failed delete prevents the insert.
    const QString key = Lite_txt(type + code);
    return Elim_sql(QStringLiteral("delete from [AGENDAS_TELE] where clav_agt = %1").arg(key))
           && Grab_sql(QStringLiteral("insert into [AGENDAS_TELE] (usua_agt, tipo_agt, nomb_agt, tele_agt, mail_agt, "
                                      "clav_agt) values (%1, 'G', %2, %3, %4, %5)")
                           .arg(Lite_txt(user), Lite_nrm(name), Lite_nrm(phone), Lite_nrm(mail), key));
}

bool Tipo_grb(int key, const QString& type, const QString& code)
{
    // The key stays the same, so rows that refer to the entity by enti_rgt still find it. The code
    // is stored as passed, so the caller must have formatted it and made sure it is free.
    return Grab_sql(QStringLiteral("update [ENTIDADE_PRIN] set tent_ent = %1, enti_ent = %2 where enti_rgt = %3")
                        .arg(Lite_txt(type), Lite_txt(code), QString::number(key)));
}

} // namespace velmor
