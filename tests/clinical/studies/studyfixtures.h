/*
 * Stores the rows around a study request with direct inserts and hands back database keys, which
 * the caller passes on to the next builder. The key from service() goes to authoriser() and into
 * Request::service, and request() returns the key of the stored request. Texts are turned into SQL
 * literals by Lite_txt, and a missing reference is written as Null. Repeated rows are numbered
 * from 1 in the order of the list given.
 */
#pragma once

// The rows around a study request: practices, services with their requirements and authorising
// users, and a stored request with its lines, answers and results. Call them on Cnx_prin.
#include "core/literals.h"
#include "core/sqlexec.h"
#include "support/fixtures.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

namespace velmor::test::fixture {
inline namespace studies {

// A practice is in force while anul is Null; a cancelled one gets the current time there.
inline void practice(const QString& code, const QString& name, bool cancelled = false)
{
    Grab_sql(QStringLiteral("insert into [PRACTICA_PRIN] (prac_pra, nomb_pra, anul) values (%1, %2, %3)")
                 .arg(Lite_txt(code), Lite_txt(name), cancelled ? QStringLiteral("now()") : QStringLiteral("Null")));
}

// A service printing on `sheet`, with its requirements (number, wording) in the order given.
inline int service(const QString& name, int sheet, const QList<QPair<int, QString>>& requirements = {})
{
    // The code is the first three letters of the name, LAB for LABORATORIO, so services in one
    // test should differ in them.
    const int key = Rspt_sql(QStringLiteral("insert into [SERVICIO_PRIN] (serv_srv, nomb_srv, hoja_srv) "
                                            "values (%1, %2, %3) returning serv_rgt")
                                 .arg(Lite_txt(name.left(3)), Lite_txt(name))
                                 .arg(sheet))
                        .toInt();
    int order = 0;
    for (const auto& [number, wording] : requirements)
        Grab_sql(QStringLiteral("insert into [SERVICIO_REQU] (serv_rgt, requ_srq, nomb_srq, orde_srq) "
                                "values (%1, %2, %3, %4)")
                     .arg(key)
                     .arg(number)
                     .arg(Lite_txt(wording))
                     .arg(++order));
    // The key comes from the insert itself, through its returning clause.
    return key;
}

inline void authoriser(int service, const QString& user)
{
    Grab_sql(QStringLiteral("insert into [SERVICIO_AUTO] (serv_rgt, usua_sra) values (%1, %2)")
                 .arg(service)
                 .arg(Lite_txt(user)));
}

// What a test leaves out keeps its default; the keys use 0 for none.
struct Request {
    QString number = {};
    int patient = 0;
    int professional = 0;
    int service = 0;
    QString user = {};
    QDateTime when = {};
    QList<QPair<QString, QString>> practices = {}; // code, free text; rows 1, 2, ...
    QList<QPair<int, QString>> answers = {};       // requirement, answer
};

inline int request(const Request& r)
{
    // Writes key 0 as Null, so the column stays empty instead of pointing at a row numbered 0.
    const auto num = [](int n) { return n ? QString::number(n) : QStringLiteral("Null"); };
    const int key =
        Rspt_sql(QStringLiteral("insert into [ESTUDIOS_PRIN] (estu_est, paci_rgt, prof_rgt, serv_rgt, usua_est, "
                                "fech_est) values (%1, %2, %3, %4, %5, %6) returning estu_rgt")
                     .arg(Lite_txt(r.number), num(r.patient), num(r.professional), num(r.service), Lite_txt(r.user),
                          Lite_fhr(r.when)))
            .toInt();
    // The detail row holds just the key here, its other columns left to the database.
    Grab_sql(QStringLiteral("insert into [ESTUDIOS_DETA] (estu_rgt) values (%1)").arg(key));
    int row = 0;
    // The counter is raised before use, so the first practice gets row 1.
    for (const auto& [code, free] : r.practices)
        Grab_sql(QStringLiteral("insert into [ESTUDIOS_PRAC] (estu_rgt, secu_esp, prac_esp, deta_esp) "
                                "values (%1, %2, %3, %4)")
                     .arg(key)
                     .arg(++row)
                     .arg(Lite_txt(code), Lite_txt(free)));
    for (const auto& [requirement, answer] : r.answers)
        Grab_sql(QStringLiteral("insert into [ESTUDIOS_REQU] (estu_rgt, requ_esq, text_esq) values (%1, %2, %3)")
                     .arg(key)
                     .arg(requirement)
                     .arg(Lite_txt(answer)));
    return key;
}

} // namespace studies
} // namespace velmor::test::fixture
