#pragma once

// Laboratory protocols: a service its users work in, practices with result parameters and the
// charges they generate, and authorised study requests of the service.
#include "clinical/resultfixtures.h"

namespace velmor::test::fixture {

inline void clearProtocolTables()
{
    clearResultTables();
    for (const char* t : {"PROTOCOL_PRIN", "PROTOCOL_DETA", "PROTOCOL_PRAC", "PROTOCOL_PARA", "PROTOCOL_IMAG",
                          "ARANCELA_CARG", "ARANCELA_PRIN", "PRACTICA_PAAB", "PRACTICA_PARA", "PRACTICA_CARG",
                          "PRACTICA_PRIN", "CARGOS_PRIN", "SERVICIO_USUA", "SERVICIO_PRIN"})
        Grab_sql(QStringLiteral("delete from [%1]").arg(QLatin1String(t)));
}

// A service with the users who work in it; returns serv_rgt.
inline int service(const QString& code, const QStringList& users)
{
    const int key = Rspt_sql(QStringLiteral("insert into [SERVICIO_PRIN] (serv_srv, nomb_srv) values (%1, %1) "
                                            "returning serv_rgt")
                                 .arg(Lite_txt(code)))
                        .toInt();
    for (const QString& u : users)
        Grab_sql(QStringLiteral("insert into [SERVICIO_USUA] (serv_rgt, usua_sru) values (%1, %2)")
                     .arg(key)
                     .arg(Lite_txt(u)));
    return key;
}

// A practice with its result parameters 1, 2 ... in display order.
inline void labPractice(const QString& code, const QString& name, const QStringList& parameters)
{
    Grab_sql(QStringLiteral("insert into [PRACTICA_PRIN] (prac_pra, nomb_pra) values (%1, %2)")
                 .arg(Lite_txt(code), Lite_txt(name)));
    for (int i = 0; i < parameters.size(); ++i)
        Grab_sql(QStringLiteral("insert into [PRACTICA_PARA] (prac_prc, ppra_prc, nomb_prc, oexh_prc) "
                                "values (%1, %2, %3, %2)")
                     .arg(Lite_txt(code))
                     .arg(i + 1)
                     .arg(Lite_txt(parameters[i])));
}

// A charge of the type; returns carg_rgt.
inline int charge(const QString& code, const QString& name, const QString& type = QStringLiteral("P"))
{
    return Rspt_sql(QStringLiteral("insert into [CARGOS_PRIN] (carg_crg, nomb_crg, tcrg_crg) values (%1, %2, %3) "
                                   "returning carg_rgt")
                        .arg(Lite_txt(code), Lite_txt(name), Lite_txt(type)))
        .toInt();
}

// A charge the practice generates, with its quantity.
inline void practiceCharge(const QString& practice, int item, int charge, int quantity)
{
    Grab_sql(QStringLiteral("insert into [PRACTICA_CARG] (prac_pro, item_pro, carg_rgt, cant_pro) values (%1, %2, "
                            "%3, %4)")
                 .arg(Lite_txt(practice))
                 .arg(item)
                 .arg(charge)
                 .arg(quantity));
}

// Authorises a study request for the service.
inline void authorise(int request, int service)
{
    Grab_sql(QStringLiteral("update [ESTUDIOS_PRIN] set serv_rgt = %2, fech_est_auto = '2031-03-10 10:00', "
                            "usua_est_auto = 'ADMIN' where estu_rgt = %1")
                 .arg(request)
                 .arg(service));
}

} // namespace velmor::test::fixture
