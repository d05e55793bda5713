#pragma once

// Builders of the rows many tests need, with only what a test names; every other column stays
// Null. Call them on Cnx_prin.
#include "core/literals.h"
#include "core/sqlexec.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace velmor::test::fixture {

// A row of USUARIOS_PRIN: a user ("U") or a work group ("G").
struct User {
    QString code = {};
    QString name = {};  // Null when empty
    QString level = {}; // acce_usu; Null when empty
    QString type = QStringLiteral("U");
    int group = 0;          // the work group's key: usua_rgt_grup and its code in usua_usu_grup
    QString groupCode = {}; // the work group by its code only (usua_usu_grup), when no key is given
    QDate from = {};        // validity; Null when not given
    QDate until = {};
    bool cancelled = false; // anul set
};

// Inserts the user and returns its key (0 when the insert failed).
inline int user(const User& u)
{
    const QString groupCode =
        u.group ? QStringLiteral("(select g.usua_usu from [USUARIOS_PRIN] g where g.usua_rgt = %1)").arg(u.group)
                : Lite_txt(u.groupCode);
    const QStringList values = {Lite_txt(u.code),
                                Lite_txt(u.name),
                                Lite_txt(u.level),
                                Lite_txt(u.type),
                                u.group ? QString::number(u.group) : QStringLiteral("Null"),
                                groupCode,
                                Lite_fch(u.from),
                                Lite_fch(u.until),
                                u.cancelled ? QStringLiteral("now()") : QStringLiteral("Null")};
    return Rspt_sql(
               QStringLiteral("insert into [USUARIOS_PRIN] (usua_usu, nomb_usu, acce_usu, tipo_usu, usua_rgt_grup, "
                              "usua_usu_grup, vali_usu_inic, vali_usu_fina, anul) values (")
               + values.join(QStringLiteral(", ")) + QStringLiteral(") returning usua_rgt"))
        .toInt();
}

// A work group.
inline int group(const QString& code, const QString& name = QString(), const QString& level = QString())
{
    return user({.code = code, .name = name, .level = level, .type = QStringLiteral("G")});
}

} // namespace velmor::test::fixture
