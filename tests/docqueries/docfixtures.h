#pragma once

// Documents saved as the document form saves them (its header through COMPROBA_ACTU, its article
// lines through their writer), on types, entities and articles of the tests' own.
#include "core/literals.h"
#include "core/sqlexec.h"
#include "documents/docform/logic/documentaccept.h"
#include "documents/docform/logic/documentview.h"
#include "documents/docform/logic/documentwriters.h"
#include "support/fixtures.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace velmor::test::docs {

inline void run(const QString& sql) { ASSERT_TRUE(Grab_sql(sql)) << sql.toStdString(); }

inline void entityType(const QString& code, const QString& name)
{
    run(QStringLiteral("insert into [TIPOENTI_PRIN] (tent_ten, nomb_ten) select %1, %2 where not exists "
                       "(select 1 from [TIPOENTI_PRIN] where tent_ten = %1)")
            .arg(Lite_txt(code), Lite_txt(name)));
}

// An entity with its detail row; restricted ones are seen only by the users listed for them.
inline int entity(const QString& type, const QString& code, const QString& name, bool restricted = false)
{
    entityType(type, type);
    const int key = Rspt_sql(QStringLiteral("insert into [ENTIDADE_PRIN] (tent_ent, enti_ent, nomb_ent, rest_ent) "
                                            "values (%1, %2, %3, %4) returning enti_rgt")
                                 .arg(Lite_txt(type), Lite_txt(code), Lite_txt(name))
                                 .arg(restricted ? 1 : 0))
                        .toInt();
    return key;
}

// A document type of the area with its current-account sign; its lines stay pending by
// `pending` times their quantity.
inline int type(const QString& code, const QString& name, const QString& area, int account = 0, int pending = 0)
{
    // Numbered by point of issue, as the documents' codes carry their point.
    const int key = Rspt_sql(QStringLiteral("insert into [TIPOCOMP_PRIN] (tcom_tcm, nomb_tcm, atcm_tcm, ccte_tcm, "
                                            "emis_tcm) values (%1, %2, %3, %4, 1) returning tcom_rgt")
                                 .arg(Lite_txt(code), Lite_txt(name), Lite_txt(area))
                                 .arg(account))
                        .toInt();
    Grab_sql(QStringLiteral("update [TIPOCOMP_DETA] set pend_tcd_arti = %1 where tcom_rgt = %2").arg(pending).arg(key));
    return key;
}

// The user must authorise the type's documents, at the order given.
inline void authoriser(int type, int user, int order)
{
    run(QStringLiteral("insert into [TIPOCOMP_AUTO] (tcom_rgt, usua_rgt, orde_tca) values (%1, %2, %3)")
            .arg(type)
            .arg(user)
            .arg(order));
}

inline int article(const QString& code, const QString& name, const QString& articleType = QStringLiteral("ZQA"))
{
    run(QStringLiteral("insert into [TIPOARTI_PRIN] (tart_tar, nomb_tar) select %1, %1 where not exists "
                       "(select 1 from [TIPOARTI_PRIN] where tart_tar = %1)")
            .arg(Lite_txt(articleType)));
    return Rspt_sql(QStringLiteral("insert into [ARTICULO_PRIN] (arti_art, nomb_art, tart_rgt, tart_art) select %1, "
                                   "%2, tart_rgt, tart_tar from [TIPOARTI_PRIN] where tart_tar = %3 returning arti_rgt")
                        .arg(Lite_txt(code), Lite_txt(name), Lite_txt(articleType)))
        .toInt();
}

struct Line {
    int article = 0;
    QString quantity = {}, price = {};
};

struct Document {
    QString type = {};   // type code
    QString number = {}; // eight digits
    QDate date = {};
    QString entityType = QStringLiteral("CLI");
    QString entity = {}; // code; none when empty
    QString total = {};  // as typed ("1.234,50")
    QString point = QStringLiteral("0001");
    QString branch = QStringLiteral("1");
    QString notes = {};
    QList<Line> lines = {};
};

// Saves the document as the document form does and returns its key.
inline int save(const Document& d, const QString& userKey = QStringLiteral("1"))
{
    DocumentView v;
    v.fields = {{"Sucu_fij", d.branch},
                {"Txxx_cbx", d.type},
                {"Emis_trb", d.point},
                {"Nume_trb", d.number},
                {"Fech_trb", d.date.toString(QStringLiteral("dd/MM/yyyy"))},
                {"Tent_trb", d.entity.isEmpty() ? QString() : d.entityType},
                {"Enti_trb", d.entity},
                {"Pari_trb", QStringLiteral("1")},
                {"Subt_trb", d.total},
                {"Tota_trb", d.total},
                {"Obse_trb", d.notes},
                {"Mone_cbx", QStringLiteral("P")}};
    const QString code = d.type + d.number + d.point;
    const int key = docaccept::Grab_cab(docaccept::Head_arg(v, QStringLiteral("Nuevo"), code, userKey));
    EXPECT_GT(key, 0) << code.toStdString();
    docwriters::Rows rows;
    for (const Line& l : d.lines) {
        QStringList r(25);
        r[0] = QStringLiteral("ART");
        r[2] = QString::number(l.article);
        r[4] = l.quantity;
        r[5] = l.price;
        rows << r;
    }
    if (!rows.isEmpty()) {
        EXPECT_TRUE(docwriters::Grab_art(rows, key, false, QString()));
    }
    return key;
}

} // namespace velmor::test::docs

namespace velmor::test::docs {

// Leaves no document, no state and none of the tests' types, entities, articles or branches.
inline void clean()
{
    for (
        const char* sql :
        {"delete from [COMPRELA_ARTI]",
         "delete from [COMPROBA_AUTO]",
         "delete from [COMPROBA_ESTA]",
         "delete from [COMPARTI_PRIN]",
         "delete from [COMPRELA_VENC]",
         "delete from [COMPVENC_PRIN]",
         "delete from [COMPROBA_ORDE]",
         "delete from [COMPROBA_DETA]",
         "delete from [COMPROBA_IMPO]",
         "delete from [COMPROBA_PRIN]",
         "delete from [TIPOCOMP_AUTO]",
         "delete from [TIPOCOMP_ESTA]",
         "delete from [ESTACOMP_USUA]",
         "delete from [ESTACOMP_PRIN]",
         "delete from [TIPOCOMP_DETA] where tcom_rgt in (select tcom_rgt from [TIPOCOMP_PRIN] where tcom_tcm like 'Q%')",
         "delete from [TIPOCOMP_PRIN] where tcom_tcm like 'Q%'",
         "delete from [ENTIDADE_USUA] where enti_rgt in (select enti_rgt from [ENTIDADE_PRIN] where enti_ent like 'Q%')",
         "delete from [ENTIDADE_DETA] where enti_rgt in (select enti_rgt from [ENTIDADE_PRIN] where enti_ent like 'Q%')",
         "delete from [ENTIDADE_PRIN] where enti_ent like 'Q%'",
         "delete from [ARTICULO_PRIN] where arti_art like 'Q%'",
         "delete from [SUCURSAL_USUA]",
         "delete from [SUCURSAL_PRIN] where nomb_suc like 'Q%'"})
        run(QString::fromLatin1(sql));
}

} // namespace velmor::test::docs
