#pragma once

// Builders of the rows tests of several folders need, with only what a test names; every other column stays
// Null. Call them on Cnx_prin.
#include "admin/logic/dispatchtable.h"
#include "core/literals.h"
#include "core/sqlexec.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

namespace velmor::test::fixture {

inline QString joined(const QStringList& values) { return values.join(QStringLiteral(", ")); }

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
               + joined(values) + QStringLiteral(") returning usua_rgt"))
        .toInt();
}

// A work group.
inline int group(const QString& code, const QString& name = QString(), const QString& level = QString())
{
    return user({.code = code, .name = name, .level = level, .type = QStringLiteral("G")});
}

// ---- coverages and patients, for the masters and the clinical card ----

// A row of OBRASOCI_PRIN with its OBRASOCI_DETA row.
struct Coverage {
    QString code = {};
    QString name = {};
    QString contract = {}; // cont_obr; Null when empty
    bool perPlan = false;  // aran_obr_plan
    bool limits = false;   // limi_obr_prac
    bool cancelled = false;
};

inline int coverage(const Coverage& c)
{
    const int key =
        Rspt_sql(QStringLiteral("insert into [OBRASOCI_PRIN] (obra_obr, nomb_obr, cont_obr, aran_obr_plan, "
                                "limi_obr_prac, anul) values (")
                 + joined({Lite_txt(c.code), Lite_txt(c.name.isEmpty() ? c.code : c.name), Lite_txt(c.contract),
                           QString::number(c.perPlan ? 1 : 0), QString::number(c.limits ? 1 : 0),
                           c.cancelled ? QStringLiteral("now()") : QStringLiteral("Null")})
                 + QStringLiteral(") returning obra_rgt"))
            .toInt();
    if (key)
        Grab_sql(QStringLiteral("insert into [OBRASOCI_DETA] (obra_rgt) values (%1)").arg(key));
    return key;
}

// A plan of a coverage (OBRASOCI_PLAN).
inline void plan(int coverage, const QString& code, const QString& contract = QString())
{
    Grab_sql(QStringLiteral("insert into [OBRASOCI_PLAN] (obra_rgt, plan_obp, cont_obp) values (")
             + joined({QString::number(coverage), Lite_txt(code), Lite_txt(contract)}) + QStringLiteral(")"));
}

// A whole patient: its PACIENTE_PRIN, PACIENTE_DETA and PACIENTE_IMAG rows.
struct Patient {
    QString number = {};
    QString name = {};
    int coverage = 0; // obra_rgt; Null when 0
    QString plan = {};
    QString member = {};     // afil_pac
    QDate birth = {};        // fech_pad_naci
    QString location = {};   // ubic_pad
    QDate coveredUntil = {}; // fech_pac_baja
    bool cancelled = false;
};

inline int patient(const Patient& p)
{
    const int key =
        Rspt_sql(QStringLiteral("insert into [PACIENTE_PRIN] (paci_pac, nomb_pac, obra_rgt, plan_pac, afil_pac, "
                                "fech_pac_baja, anul) values (")
                 + joined({Lite_txt(p.number), Lite_txt(p.name.isEmpty() ? p.number : p.name),
                           p.coverage ? QString::number(p.coverage) : QStringLiteral("Null"), Lite_txt(p.plan),
                           Lite_txt(p.member), Lite_fch(p.coveredUntil),
                           p.cancelled ? QStringLiteral("now()") : QStringLiteral("Null")})
                 + QStringLiteral(") returning paci_rgt"))
            .toInt();
    Grab_sql(QStringLiteral("insert into [PACIENTE_DETA] (paci_rgt, fech_pad_naci, ubic_pad) values (%1, %2, %3)")
                 .arg(key)
                 .arg(Lite_fch(p.birth), Lite_txt(p.location)));
    Grab_sql(QStringLiteral("insert into [PACIENTE_IMAG] (paci_rgt) values (%1)").arg(key));
    return key;
}

// ---- commercial documents ----

// A configuration row (AREATCOM_PRIN with its AREATCOM_OBJE row) allowing every action for each
// document area the menu opens that has none: the document form refuses an area without one.
inline void documentAreas()
{
    // The bank and card documents name their account or card as the entity.
    static const QHash<QString, QString> entityTypes = {{"OPB", "CUE"}, {"INB", "CUE"}, {"EVB", "CUE"}, {"PTJ", "TRJ"}};
    QStringList areas;
    for (const DispatchRow& r : dispatchTable())
        for (const DispatchWrite& w : r.writes)
            if (w.control == QLatin1String("Atcm_fij") && !areas.contains(w.value))
                areas << w.value;
    for (const QString& a : areas) {
        if (Rspt_sql(QStringLiteral("select count(*) from [AREATCOM_PRIN] where atcm_atc=") + Lite_txt(a)) == "0")
            Grab_sql(QStringLiteral("insert into [AREATCOM_PRIN] (atcm_atc, nomb_atc, tent_atc_habi, acci_atc) values "
                                    "(%1, %1, %2, 'NUEVO,ABRIR,AUTORIZAR,VER,ANULAR,ELIMINAR,IMPRIMIR,"
                                    "VISTAPRELIMINAR,ENVIAR,EXPORTAR,')")
                         .arg(Lite_txt(a), Lite_txt(entityTypes.value(a))));
        if (Rspt_sql(QStringLiteral("select count(*) from [AREATCOM_OBJE] where atcm_ato=") + Lite_txt(a)) == "0")
            Grab_sql(QStringLiteral("insert into [AREATCOM_OBJE] (atcm_ato) values (%1)").arg(Lite_txt(a)));
    }
}

} // namespace velmor::test::fixture
