/*
 * Reads the scripts of an entity type, runs them for one entity, and finds or changes the type and
 * code that identify an entity. Tent_prc hands the scripts over as stored; Tent_ejc puts the key
 * in just before running one.
 */
#include "documents/entities/logic/senders.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"

namespace velmor {

QString Rede_tit(const QString& type)
{
    if (type == QLatin1String("DES"))
        return QStringLiteral("DESTINOS");
    if (type == QLatin1String("REM"))
        return QStringLiteral("REMITENTES");
    return {};
}

SenderTypeScripts Tent_prc(const QString& type)
{
    const Recordset rs = Abre_rst(QStringLiteral("select [TIPOENTI_PRIN].proc_ten_cntr, [TIPOENTI_PRIN].proc_ten_inic, "
                                                 "[TIPOENTI_PRIN].proc_ten_fina from [TIPOENTI_PRIN] "
                                                 "where [TIPOENTI_PRIN].tent_ten = %1")
                                      .arg(Lite_txt(type)));
    // A failed read and an unknown type give the same three empty scripts, which Tent_ejc then
    // passes as successful.
    if (!rs.isOpen() || rs.eof())
        return {};
    return {rs.text(0), rs.text(1), rs.text(2)};
}

bool Tent_ejc(const QString& script, int key)
{
    if (script.trimmed().isEmpty())
        return true;
    // Scripts written before the type form kept them as typed hold double quotes for apostrophes.
    QString sql = script;
    // With key 42, x="A" and k=@ENTI becomes x='A' and k=42. Every double quote is changed, also
    // one inside a text.
    sql.replace(QStringLiteral("@ENTI"), Lite_rgt(key)).replace(QLatin1Char('"'), QLatin1Char('\''));
    return Grab_sql(sql);
}

QString Agru_rgt(const QString& type, const QString& code, int key)
{
    // Blanks count as empty, and one missing half is enough to make the entity group under itself.
    if (type.trimmed().isEmpty() || code.trimmed().isEmpty())
        return Lite_rgt(key);
    return Lite_rgt(Rspt_sql(QStringLiteral("select enti_rgt from [ENTIDADE_PRIN] where [ENTIDADE_PRIN].tent_ent = %1 "
                                            "and [ENTIDADE_PRIN].enti_ent = %2")
                                 .arg(Lite_txt(type.trimmed()), Lite_txt(code.trimmed()))));
}

bool Enti_tra(int key, const QString& type, const QString& code)
{
    // Only type and code change; enti_rgt stays, so rows that refer to the key still find the
    // entity.
    return Grab_sql(QStringLiteral("update [ENTIDADE_PRIN] set tent_ent = %1, enti_ent = %2 where enti_rgt = %3")
                        .arg(Lite_txt(type), Lite_txt(code), Lite_rgt(key)));
}

} // namespace velmor
