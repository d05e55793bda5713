#pragma once

// The rows the treasury forms work on: calendar days, value states, value types, banks and the
// institution's bank accounts, and a test base that empties them.
#include "core/literals.h"
#include "core/sqlexec.h"
#include "support/masterform.h"

#include <QDate>

namespace velmor::test {

namespace fixture {

// The calendar holds exactly the days from `from` to `to`.
inline void calendar(const QDate& from, const QDate& to)
{
    Grab_sql(QStringLiteral("delete from [CALENDAR_PRIN]"));
    Grab_sql(QStringLiteral("insert into [CALENDAR_PRIN] (dias_cal, esta_cal, clea_cal) "
                            "select d, 'H', 1 from generate_series(%1::timestamp, %2::timestamp, interval '1 day') d")
                 .arg(Lite_fch(from), Lite_fch(to)));
}

// The value states as an environment is seeded with them.
inline void valueStates()
{
    const char* states[][2] = {{"C", "EN CARTERA"},  {"T", "EN TRANSITO"}, {"E", "ENTREGADO"},
                               {"Q", "EN CHEQUERA"}, {"R", "RECHAZADO"},   {"X", "PENDIENTE DE ASIGNAR"}};
    for (const auto& s : states)
        Grab_sql(QStringLiteral("insert into [ESTAVALO_PRIN] (eval_evl, nomb_evl) select %1, %2 "
                                "where not exists (select 1 from [ESTAVALO_PRIN] where eval_evl = %1)")
                     .arg(Lite_txt(QLatin1String(s[0])), Lite_txt(QString::fromUtf8(s[1]))));
}

// Rows a generated environment holds and the forms list: the entity kinds of values, the
// currencies and the VAT conditions.
inline void seedRows()
{
    Grab_sql(QStringLiteral("insert into [TIPOENTI_PRIN] (tent_ten, nomb_ten) select t, n from (values "
                            "('BAN', 'ENTIDADES BANCARIAS'), ('TAR', 'EMISORAS DE TARJETAS'), "
                            "('CUE', 'CUENTAS BANCARIAS'), ('TRJ', 'TARJETAS DE CREDITO'), ('CLI', 'CLIENTES'), "
                            "('PRO', 'PROVEEDORES')) v(t, n) "
                            "where not exists (select 1 from [TIPOENTI_PRIN] where tent_ten = t)"));
    Grab_sql(QStringLiteral("insert into [MONEDAS_PRIN] (mone_mon, nomb_mon) select m, n from (values ('P', 'PESO'), "
                            "('D', 'DOLAR'), ('E', 'EURO')) v(m, n) where not exists "
                            "(select 1 from [MONEDAS_PRIN] where mone_mon = m)"));
    Grab_sql(QStringLiteral("insert into [CONDFIVA_PRIN] (civa_iva, nomb_iva) select c, n from (values "
                            "('C', 'CONSUMIDOR FINAL'), ('I', 'RESP. INSCRIPTO')) v(c, n) where not exists "
                            "(select 1 from [CONDFIVA_PRIN] where civa_iva = c)"));
}

inline int valueState(const char* code)
{
    return Rspt_sql(QStringLiteral("select eval_rgt from [ESTAVALO_PRIN] where eval_evl = ")
                    + Lite_txt(QLatin1String(code)))
        .toInt();
}

struct ValueType {
    QString code;
    QString name;
    QString entityType = {}; // tent_tvl; Null when empty
    bool numbered = true;    // nume_tvl_soli
    bool cash = false;       // caja_tvl
};
inline int valueType(const ValueType& t)
{
    return Rspt_sql(QStringLiteral("insert into [TIPOVALO_PRIN] (tval_tvl, nomb_tvl, tent_tvl, nume_tvl_soli, "
                                   "caja_tvl) values (%1, %2, %3, %4, %5) returning tval_rgt")
                        .arg(Lite_txt(t.code), Lite_txt(t.name),
                             t.entityType.isEmpty() ? "Null" : Lite_txt(t.entityType),
                             QString::number(t.numbered ? 1 : 0), QString::number(t.cash ? 1 : 0)))
        .toInt();
}

struct Entity {
    QString type;
    QString code;
    QString name;
    QString currency = {}; // mone_end
    int owner = 0;         // enti_rgt_agru
};
inline int entity(const Entity& e)
{
    const int key = Rspt_sql(QStringLiteral("insert into [ENTIDADE_PRIN] (tent_ent, enti_ent, nomb_ent) values "
                                            "(%1, %2, %3) returning enti_rgt")
                                 .arg(Lite_txt(e.type), Lite_txt(e.code), Lite_txt(e.name)))
                        .toInt();
    Grab_sql(QStringLiteral("update [ENTIDADE_DETA] set mone_end = %1, enti_rgt_agru = %2 where enti_rgt = %3")
                 .arg(e.currency.isEmpty() ? QStringLiteral("Null") : Lite_txt(e.currency),
                      e.owner ? QString::number(e.owner) : QStringLiteral("Null"), QString::number(key)));
    return key;
}

// A document type of the area whose value lines leave their values in the states given
// (ESTAVALO_PRIN codes) on an incoming and an outgoing movement, and which takes them as a new
// environment's types do: a delivery or a pass those in the incoming state, an ingress those in
// the outgoing one.
inline int docType(const QString& code, const QString& area, const char* in, const char* out)
{
    Grab_sql(QStringLiteral("insert into [AREATCOM_PRIN] (atcm_atc, nomb_atc) select %1, %1 where not exists "
                            "(select 1 from [AREATCOM_PRIN] where atcm_atc = %1)")
                 .arg(Lite_txt(area)));
    const int key = Rspt_sql(QStringLiteral("insert into [TIPOCOMP_PRIN] (tcom_tcm, nomb_tcm, atcm_tcm) values "
                                            "(%1, %1, %2) returning tcom_rgt")
                                 .arg(Lite_txt(code), Lite_txt(area)))
                        .toInt();
    // The type's insert trigger made its detail row.
    Grab_sql(QStringLiteral("update [TIPOCOMP_DETA] set eval_rgt_ingr = %2, eval_rgt_egre = %3 where tcom_rgt = %1")
                 .arg(key)
                 .arg(valueState(in))
                 .arg(valueState(out)));
    Grab_sql(QStringLiteral("insert into [TIPOCOMP_EVAL] (tcom_rgt, mval_tcv, eval_rgt) select %1, m, s from "
                            "(values (-1, %2), (0, %2), (1, %3)) v(m, s) where s <> 0")
                 .arg(key)
                 .arg(valueState(in))
                 .arg(valueState(out)));
    return key;
}

// A saved document of the type and entity, with its value lines written as the document save
// writes them (COMPVALO_ACTU and its packet).
inline int document(int type, int entity, const QString& number, const QDate& day, const QString& values,
                    const QString& currency = QStringLiteral("P"), const QString& rate = QStringLiteral("1"))
{
    const int key = Rspt_sql(QStringLiteral("insert into [COMPROBA_PRIN] (sucu_com, comp_com, tcom_rgt, punt_com, "
                                            "nume_com, fech_com, enti_rgt, alta) select 'A', t.tcom_tcm || %1, %2, "
                                            "'0001', %1, %3, %4, %3 from [TIPOCOMP_PRIN] t where t.tcom_rgt = %2 "
                                            "returning comp_rgt")
                                 .arg(Lite_txt(number), QString::number(type), Lite_fch(day), QString::number(entity)))
                        .toInt();
    // The document's insert trigger made its detail rows.
    Grab_sql(QStringLiteral("update [COMPROBA_DETA] set obse_cod = 'DOC ' || %2 where comp_rgt = %1")
                 .arg(QString::number(key), Lite_txt(number)));
    Grab_sql(QStringLiteral("update [COMPROBA_IMPO] set mone_coi = %2, pari_coi = %3, tota_coi = 0 where comp_rgt = %1")
                 .arg(QString::number(key), Lite_txt(currency), rate));
    QStringList args{QString::number(key), values};
    Ejec_ret(QStringLiteral("COMPVALO_ACTU"), args);
    return key;
}

} // namespace fixture

class TreasuryTest : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        start({"CHEQUERA_VALO", "CHEQUERA_PRIN", "COMPVALO_PRIN", "COMPCAJA_PRIN", "VALORES_DETA", "VALORES_PRIN",
               "TIPOVALO_CAJA", "TIPOVALO_USUA", "TIPOVALO_PRIN", "PARIDADE_PRIN", "MONEDAS_USUA", "ENTIDADE_PRIN"});
        fixture::valueStates();
        fixture::seedRows();
    }
};

} // namespace velmor::test
