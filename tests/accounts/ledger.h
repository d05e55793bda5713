#pragma once

// Current-account rows for the tests: document types with their account sign, entities (grouped
// under themselves unless told), and documents whose due dates and applications are written by
// the document storage's own writers, so that the pending amounts are the server's.
#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "documents/docform/logic/documentwriters.h"
#include "support/fixtures.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace velmor::test::ledger {

inline QString q(const QString& sql) { return Rspt_sql(sql); }

inline void run(const QString& sql) { ASSERT_TRUE(Grab_sql(sql)) << sql.toStdString(); }

// A document type of the code with its account sign; the one there is when the code exists.
inline int docType(const QString& code, int sign, const QString& area = QStringLiteral("MNV"))
{
    fixture::documentAreas();
    const QString found =
        q(QStringLiteral("select tcom_rgt from [TIPOCOMP_PRIN] where tcom_tcm=%1").arg(Lite_txt(code)));
    if (!found.isEmpty()) {
        Grab_sql(QStringLiteral("update [TIPOCOMP_PRIN] set ccte_tcm=%1, atcm_tcm=%2 where tcom_rgt=%3")
                     .arg(sign)
                     .arg(Lite_txt(area), found));
        return found.toInt();
    }
    return q(QStringLiteral("insert into [TIPOCOMP_PRIN] (tcom_tcm, nomb_tcm, atcm_tcm, ccte_tcm) values (%1, %1, %2, "
                            "%3) returning tcom_rgt")
                 .arg(Lite_txt(code), Lite_txt(area))
                 .arg(sign))
        .toInt();
}

struct Entity {
    QString code;
    QString name;
    QString type = QStringLiteral("CLI");
    int group = 0; // the grouping entity; 0: itself
    int restricted = 0;
    QString credit = {}; // its own credit limit
    QString phone = {};
    QString currency = {};
};

inline int entity(const Entity& e)
{
    if (q(QStringLiteral("select count(*) from [TIPOENTI_PRIN] where tent_ten=%1").arg(Lite_txt(e.type))) == u"0")
        Grab_sql(
            QStringLiteral("insert into [TIPOENTI_PRIN] (tent_ten, nomb_ten) values (%1, %1)").arg(Lite_txt(e.type)));
    const int key = q(QStringLiteral("insert into [ENTIDADE_PRIN] (tent_ent, enti_ent, nomb_ent, rest_ent) values "
                                     "(%1, %2, %3, %4) returning enti_rgt")
                          .arg(Lite_txt(e.type), Lite_txt(e.code), Lite_txt(e.name))
                          .arg(e.restricted))
                        .toInt();
    Grab_sql(QStringLiteral("insert into [ENTIDADE_DETA] (enti_rgt) select %1 where not exists (select 1 from "
                            "[ENTIDADE_DETA] where enti_rgt=%1)")
                 .arg(key));
    Grab_sql(QStringLiteral("update [ENTIDADE_DETA] set enti_rgt_agru=%1, cred_end=%2, tele_end=%3, mone_end=%4 "
                            "where enti_rgt=%5")
                 .arg(e.group ? e.group : key)
                 .arg(e.credit.isEmpty() ? QStringLiteral("Null") : e.credit, Lite_txt(e.phone), Lite_txt(e.currency))
                 .arg(key));
    return key;
}

struct Due {
    QString amount;
    QDate date;
    QString note = {};
};

struct Document {
    int type = 0;
    QString typeCode;
    int entity = 0;
    QDate date;
    QString total;
    QList<Due> dues = {};
    QString currency = {};
    QString parity = QStringLiteral("1");
    QString branch = QStringLiteral("1");
};

inline int document(const Document& d)
{
    static int serial = 0;
    const QString number = QStringLiteral("%1").arg(++serial, 8, 10, QLatin1Char('0'));
    const int key =
        q(QStringLiteral("insert into [COMPROBA_PRIN] (sucu_com, comp_com, tcom_rgt, tcom_com, punt_com, nume_com, "
                         "fech_com, enti_rgt) values (%1, %2, %3, %4, '0001', %5, %6, %7) returning comp_rgt")
              .arg(Lite_txt(d.branch), Lite_txt(QStringLiteral("0001-") + number))
              .arg(d.type)
              .arg(Lite_txt(d.typeCode), Lite_txt(number), Lite_fch(d.date))
              .arg(d.entity))
            .toInt();
    // The header's insert may bring its detail and amounts rows: they are completed, not doubled.
    for (const char* t : {"COMPROBA_DETA", "COMPROBA_IMPO"})
        Grab_sql(QStringLiteral("insert into [%1] (comp_rgt) select %2 where not exists (select 1 from [%1] where "
                                "comp_rgt=%2)")
                     .arg(QLatin1String(t))
                     .arg(key));
    Grab_sql(QStringLiteral("update [COMPROBA_DETA] set obse_cod='DOC' where comp_rgt=%1").arg(key));
    Grab_sql(QStringLiteral("update [COMPROBA_IMPO] set tota_coi=%1, mone_coi=%2, pari_coi=%3 where comp_rgt=%4")
                 .arg(d.total, d.currency.isEmpty() ? QStringLiteral("Null") : Lite_txt(d.currency), d.parity)
                 .arg(key));
    docwriters::Rows rows;
    int item = 0;
    for (const Due& due : d.dues)
        rows << QStringList{QStringLiteral("%1").arg(++item, 4, 10, QLatin1Char('0')),
                            due.date.toString(QStringLiteral("dd/MM/yyyy")), due.amount, due.note};
    EXPECT_TRUE(docwriters::Grab_ven(rows, QStringLiteral("VEN"), {}, d.date, key));
    return key;
}

// The applying document pays `amount` of the due date `item` of `target`, on the side the
// document form shows it: "Haber" for a target whose account sign is -1.
inline void apply(int applying, int target, int item, const QString& amount, bool credit = false)
{
    QStringList row(12);
    row[4] = QString::number(item);
    row[credit ? 7 : 6] = amount;
    row[11] = QString::number(target);
    EXPECT_TRUE(docwriters::Grab_apl({row}, applying));
}

} // namespace velmor::test::ledger
