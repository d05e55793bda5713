#pragma once

// Builders of the charge, contract and master rows the masters' tests need, with only what a
// test names; every other column stays Null. Call them on Cnx_prin.
#include "core/literals.h"
#include "core/sqlexec.h"
#include "support/fixtures.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmor::test::fixture {

// A decimal amount as SQL: the text as given ("150.00"), Null when empty.
inline QString amountSql(const QString& amount) { return amount.isEmpty() ? QStringLiteral("Null") : amount; }

inline QString numberSql(const std::optional<int>& n) { return n ? QString::number(*n) : QStringLiteral("Null"); }

// A charge: CARGOS_PRIN with its CARGOS_DETA row.
struct Charge {
    QString code = {};
    QString name = {};
    QString type = QStringLiteral("P");
    bool cancelled = false;
};

inline int charge(const Charge& c)
{
    const int key = Rspt_sql(QStringLiteral("insert into [CARGOS_PRIN] (carg_crg, nomb_crg, tcrg_crg, anul) values (")
                             + joined({Lite_txt(c.code), Lite_txt(c.name.isEmpty() ? c.code : c.name), Lite_txt(c.type),
                                       c.cancelled ? QStringLiteral("now()") : QStringLiteral("Null")})
                             + QStringLiteral(") returning carg_rgt"))
                        .toInt();
    if (key)
        Grab_sql(QStringLiteral("insert into [CARGOS_DETA] (carg_rgt) values (%1)").arg(key));
    return key;
}

// The price and maxima of a charge for a coverage as a whole (CARGOS_OBRA).
struct CoveragePrice {
    int charge = 0, coverage = 0;
    QString price = {}; // impo_cro, "150.00"; Null when empty
    std::optional<int> monthly = {}, yearly = {};
};

inline void coveragePrice(const CoveragePrice& p)
{
    Grab_sql(QStringLiteral("insert into [CARGOS_OBRA] (carg_rgt, obra_rgt, impo_cro, maxm_cro, maxa_cro) values (")
             + joined({QString::number(p.charge), QString::number(p.coverage), amountSql(p.price), numberSql(p.monthly),
                       numberSql(p.yearly)})
             + QStringLiteral(")"));
}

// The same for one plan of the coverage (CARGOS_PLAN).
struct PlanPrice {
    int charge = 0, coverage = 0;
    QString plan = {};
    QString price = {};
    std::optional<int> monthly = {}, yearly = {};
};

inline void planPrice(const PlanPrice& p)
{
    Grab_sql(QStringLiteral("insert into [CARGOS_PLAN] (carg_rgt, obra_rgt, plan_crp, impo_crp, maxm_crp, maxa_crp) "
                            "values (")
             + joined({QString::number(p.charge), QString::number(p.coverage), Lite_txt(p.plan), amountSql(p.price),
                       numberSql(p.monthly), numberSql(p.yearly)})
             + QStringLiteral(")"));
}

// What the patient pays for a charge under a plan (CARGOS_PACI).
inline void copayment(int charge, int coverage, const QString& plan, const QString& amount)
{
    Grab_sql(QStringLiteral("insert into [CARGOS_PACI] (carg_rgt, obra_rgt, plan_crc, impo_crc) values (")
             + joined({QString::number(charge), QString::number(coverage), Lite_txt(plan), amountSql(amount)})
             + QStringLiteral(")"));
}

// A professional (PROFESIO_PRIN).
inline int professional(const QString& code, const QString& name = QString())
{
    return Rspt_sql(QStringLiteral("insert into [PROFESIO_PRIN] (prof_prf, nomb_prf) values (")
                    + joined({Lite_txt(code), Lite_txt(name.isEmpty() ? code : name)})
                    + QStringLiteral(") returning prof_rgt"))
        .toInt();
}

// The price of a charge for a professional (CARGOS_PROF).
inline void professionalPrice(int charge, int professional, const QString& amount)
{
    Grab_sql(QStringLiteral("insert into [CARGOS_PROF] (carg_rgt, prof_rgt, impo_crf) values (")
             + joined({QString::number(charge), QString::number(professional), amountSql(amount)})
             + QStringLiteral(")"));
}

// A general tariff contract (CONTRATO_PRIN with its CONTRATO_DETA row).
inline void contract(const QString& code, const QString& name = QString(), bool cancelled = false)
{
    Grab_sql(QStringLiteral("insert into [CONTRATO_PRIN] (cont_con, nomb_con, anul) values (")
             + joined({Lite_txt(code), Lite_txt(name.isEmpty() ? code : name),
                       cancelled ? QStringLiteral("now()") : QStringLiteral("Null")})
             + QStringLiteral(")"));
    Grab_sql(QStringLiteral("insert into [CONTRATO_DETA] (cont_cod) values (%1)").arg(Lite_txt(code)));
}

// One line of a contract (CONTRATO_CARG), numbered after the contract's last.
struct ContractLine {
    QString contract = {};
    int charge = 0;
    QString price = {}, copayment = {};
    std::optional<int> monthly = {}, yearly = {};
};

inline void contractLine(const ContractLine& l)
{
    Grab_sql(
        QStringLiteral("insert into [CONTRATO_CARG] (cont_cog, secu_cog, carg_rgt, prec_cog, cose_cog, "
                       "maxm_cog, maxa_cog) values (")
        + joined({Lite_txt(l.contract),
                  QStringLiteral("(select coalesce(max(secu_cog), 0) + 1 from [CONTRATO_CARG] where cont_cog = %1)")
                      .arg(Lite_txt(l.contract)),
                  QString::number(l.charge), amountSql(l.price), amountSql(l.copayment), numberSql(l.monthly),
                  numberSql(l.yearly)})
        + QStringLiteral(")"));
}

// A stored tariffing of a voucher (ARANCELA_PRIN) for the patient on the date, from the origin.
inline int tariffing(int patient, const QDate& date, const QString& origin = QStringLiteral("ATE"), int voucher = 0)
{
    return Rspt_sql(QStringLiteral("insert into [ARANCELA_PRIN] (paci_rgt, fech_ara, tcmp_ara, cmpr_rgt) values (")
                    + joined({QString::number(patient), Lite_fch(date), Lite_txt(origin),
                              voucher ? QString::number(voucher) : QStringLiteral("Null")})
                    + QStringLiteral(") returning aran_rgt"))
        .toInt();
}

// One line of a tariffing (ARANCELA_CARG), numbered after the tariffing's last.
struct TariffLine {
    int tariffing = 0, charge = 0, quantity = 1, coverage = 0;
    QString plan = {};
    std::optional<int> coverageLiquidation = {}, professionalLiquidation = {};
};

inline void tariffLine(const TariffLine& l)
{
    Grab_sql(
        QStringLiteral("insert into [ARANCELA_CARG] (aran_rgt, secu_arg, carg_rgt, cant_arg, obra_rgt, plan_arg, "
                       "liqu_rgt_obra, liqu_rgt_prof) values (")
        + joined({QString::number(l.tariffing),
                  QStringLiteral("(select coalesce(max(secu_arg), 0) + 1 from [ARANCELA_CARG] where aran_rgt = %1)")
                      .arg(l.tariffing),
                  QString::number(l.charge), QString::number(l.quantity), QString::number(l.coverage), Lite_txt(l.plan),
                  numberSql(l.coverageLiquidation), numberSql(l.professionalLiquidation)})
        + QStringLiteral(")"));
}

// ---- the charge catalogue: cost factors, structure units, warehouses, entities, articles ----

// A cost factor (COSTCARG_PRIN).
inline int costFactor(const QString& code, const QString& name, int order = 0)
{
    return Rspt_sql(QStringLiteral("insert into [COSTCARG_PRIN] (ccrg_ccr, nomb_ccr, orde_ccr) values (")
                    + joined({Lite_txt(code), Lite_txt(name), QString::number(order)})
                    + QStringLiteral(") returning ccrg_rgt"))
        .toInt();
}

// A structure unit (UNIDCARG_PRIN) with the money value of one unit (Null when empty).
inline void chargeUnit(const QString& code, const QString& name, const QString& value = QString())
{
    Grab_sql(QStringLiteral("insert into [UNIDCARG_PRIN] (ucrg_ucr, nomb_ucr, impo_ucr) values (")
             + joined({Lite_txt(code), Lite_txt(name), amountSql(value)}) + QStringLiteral(")"));
}

// A warehouse (ALMACENE_PRIN).
inline int warehouse(const QString& code, const QString& name)
{
    return Rspt_sql(QStringLiteral("insert into [ALMACENE_PRIN] (alma_alm, nomb_alm) values (")
                    + joined({Lite_txt(code), Lite_txt(name)}) + QStringLiteral(") returning alma_rgt"))
        .toInt();
}

// A charge type (TIPOCARG_PRIN), kept in stock or not; left as it is when it exists.
inline void chargeType(const QString& code, const QString& name, bool stock)
{
    Grab_sql(QStringLiteral("insert into [TIPOCARG_PRIN] (tcrg_tcr, nomb_tcr, exis_tcr) values (")
             + joined({Lite_txt(code), Lite_txt(name), QString::number(stock ? 1 : 0)})
             + QStringLiteral(") on conflict do nothing"));
}

// An article type (TIPOARTI_PRIN) unless it exists.
inline void articleType(const QString& code, const QString& name)
{
    Grab_sql(QStringLiteral("insert into [TIPOARTI_PRIN] (tart_tar, nomb_tar) select %1, %2 where not exists "
                            "(select 1 from [TIPOARTI_PRIN] where tart_tar = %1)")
                 .arg(Lite_txt(code), Lite_txt(name)));
}

// An article (ARTICULO_PRIN) of the code and article type, as the commercial side makes it.
inline int article(const QString& code, const QString& type = QStringLiteral("MED"))
{
    articleType(type, type);
    return Rspt_sql(
               QStringLiteral("insert into [ARTICULO_PRIN] (arti_art, nomb_art, tart_art, tart_rgt) values (")
               + joined(
                   {Lite_txt(code), Lite_txt(code), Lite_txt(type),
                    QStringLiteral("(select tart_rgt from [TIPOARTI_PRIN] where tart_tar = %1)").arg(Lite_txt(type))})
               + QStringLiteral(") returning arti_rgt"))
        .toInt();
}

// A stock row of an article in a warehouse (EXISTENC_PRIN), state 1.
inline void stock(int warehouse, int article, const QString& quantity, const QString& location)
{
    Grab_sql(QStringLiteral("insert into [EXISTENC_PRIN] (alma_rgt, arti_rgt, eexi_rgt, cant_exi, ubic_exi) values (")
             + joined({QString::number(warehouse), QString::number(article), QStringLiteral("1"), amountSql(quantity),
                       Lite_txt(location)})
             + QStringLiteral(")"));
}

// An entity's price of an article (ARTICULO_PREC).
inline void articlePrice(int article, int entity, const QString& price)
{
    Grab_sql(QStringLiteral("insert into [ARTICULO_PREC] (arti_rgt, enti_rgt, prec_ars) values (")
             + joined({QString::number(article), QString::number(entity), amountSql(price)}) + QStringLiteral(")"));
}

// A row of another table that names the charge by its key: the table, the column holding the
// key, and the other columns the row needs ("secu_dic" = 1 ...).
inline void chargeReference(const QString& table, const QString& column, int charge,
                            const QList<QPair<QString, QString>>& others = {})
{
    QStringList columns{column}, values{QString::number(charge)};
    for (const auto& [c, v] : others) {
        columns << c;
        values << v;
    }
    Grab_sql(QStringLiteral("insert into [%1] (%2) values (%3)").arg(table, joined(columns), joined(values)));
}

// ---- coverages form: the imputations and customer entities its combos offer ----

// A cash-fund imputation (APLICACI_PRIN); returns its key.
inline int imputation(const QString& code, const QString& name, bool cancelled = false)
{
    return Rspt_sql(
               QStringLiteral("insert into [APLICACI_PRIN] (apli_apl, nomb_apl, anul) values (")
               + joined({Lite_txt(code), Lite_txt(name), cancelled ? QStringLiteral("now()") : QStringLiteral("Null")})
               + QStringLiteral(") returning apli_rgt"))
        .toInt();
}

// An entity of the type (ENTIDADE_PRIN; "CLI" a customer, "PRO" a supplier); returns its key.
inline int entity(const QString& code, const QString& name, const QString& type = QStringLiteral("CLI"),
                  bool cancelled = false)
{
    return Rspt_sql(QStringLiteral("insert into [ENTIDADE_PRIN] (tent_ent, enti_ent, nomb_ent, anul) values (")
                    + joined({Lite_txt(type), Lite_txt(code), Lite_txt(name),
                              cancelled ? QStringLiteral("now()") : QStringLiteral("Null")})
                    + QStringLiteral(") returning enti_rgt"))
        .toInt();
}

// --- Tariff look-ups and limits ---

// A voucher key of its own for each tariffing a test stores without a source voucher: a tariffing
// is unique per origin and voucher, Null included.
inline int looseVoucher()
{
    static int last = 900000;
    return ++last;
}

// A tariffing line attended by a professional: tariffLine with its prof_rgt set.
inline void professionalLine(const TariffLine& l, int professional)
{
    tariffLine(l);
    Grab_sql(QStringLiteral("update [ARANCELA_CARG] set prof_rgt = %1 where aran_rgt = %2 and secu_arg = "
                            "(select max(secu_arg) from [ARANCELA_CARG] where aran_rgt = %2)")
                 .arg(professional)
                 .arg(l.tariffing));
}

// The source voucher of a tariffing for its origin code, with its code; an appointment has none
// (it is named by its key). Returns the voucher's key.
inline int sourceVoucher(const QString& origin, const QString& code = QString())
{
    if (origin == u"TUR") {
        // Appointments are unique per professional, day and time: each one gets a day of its own.
        static int day = 0;
        return Rspt_sql(QStringLiteral("insert into [TURNOS_PRIN] (prof_rgt, fech_tur, hora_tur) values (0, %1, "
                                       "'08:00') returning turn_rgt")
                            .arg(Lite_fch(QDate(2026, 1, 1).addDays(day++))))
            .toInt();
    }
    static const QHash<QString, QStringList> tables = {
        {QStringLiteral("ADI"),
         {QStringLiteral("MANUALES_PRIN"), QStringLiteral("manu_man"), QStringLiteral("manu_rgt")}},
        {QStringLiteral("ATE"),
         {QStringLiteral("ATENCION_PRIN"), QStringLiteral("aten_ate"), QStringLiteral("aten_rgt")}},
        {QStringLiteral("CIR"),
         {QStringLiteral("CIRUGIAS_PRIN"), QStringLiteral("ciru_cir"), QStringLiteral("ciru_rgt")}},
        {QStringLiteral("EST"),
         {QStringLiteral("ESTUDIOS_PRIN"), QStringLiteral("estu_est"), QStringLiteral("estu_rgt")}},
        {QStringLiteral("INA"),
         {QStringLiteral("INTEALTA_PRIN"), QStringLiteral("inta_ina"), QStringLiteral("inta_rgt")}},
        {QStringLiteral("INT"),
         {QStringLiteral("INTERNAC_PRIN"), QStringLiteral("inte_int"), QStringLiteral("inte_rgt")}},
        {QStringLiteral("PRT"),
         {QStringLiteral("PROTOCOL_PRIN"), QStringLiteral("prot_prt"), QStringLiteral("prot_rgt")}},
        {QStringLiteral("REC"),
         {QStringLiteral("RECETAS_PRIN"), QStringLiteral("rece_rec"), QStringLiteral("rece_rgt")}},
    };
    const QStringList t = tables.value(origin);
    return Rspt_sql(QStringLiteral("insert into [%1] (%2) values (%3) returning %4")
                        .arg(t.value(0), t.value(1), Lite_txt(code), t.value(2)))
        .toInt();
}

// ---- practices (PRACTICA_PRIN) and the practices a coverage authorises (OBRASOCI_PRAC) ----

struct Practice {
    QString code = {};
    QString name = {};
    QString alternative = {}; // alte_pra; Null when empty
    bool cancelled = false;
};

inline int practice(const Practice& p)
{
    return Rspt_sql(QStringLiteral("insert into [PRACTICA_PRIN] (prac_pra, nomb_pra, alte_pra, anul) values (")
                    + joined({Lite_txt(p.code), Lite_txt(p.name.isEmpty() ? p.code : p.name), Lite_txt(p.alternative),
                              p.cancelled ? QStringLiteral("now()") : QStringLiteral("Null")})
                    + QStringLiteral(") returning prac_rgt"))
        .toInt();
}

// One stored row of a coverage's list of authorised practices.
inline void authorised(int coverage, int sequence, const QString& practice)
{
    Grab_sql(QStringLiteral("insert into [OBRASOCI_PRAC] (obra_rgt, secu_oba, prac_oba) values (")
             + joined({QString::number(coverage), QString::number(sequence), Lite_txt(practice)})
             + QStringLiteral(")"));
}

// ---- contracts: fee structures ----

// One row of a charge's fee structure (CARGOS_ESTR): factor × quantity units.
inline void feeStructure(int charge, const QString& kind, const QString& factor, int quantity, const QString& unit)
{
    Grab_sql(QStringLiteral("insert into [CARGOS_ESTR] (carg_rgt, tucr_cre, fact_cre, cant_cre, ucrg_cre) values (")
             + joined({QString::number(charge), Lite_txt(kind), amountSql(factor), QString::number(quantity),
                       Lite_txt(unit)})
             + QStringLiteral(")"));
}

// The stored lines of a contract in their order, "secu:charge:price:copay:monthly:yearly:auth"
// each ("-" for a line without charge, "null" for an amount without value; Null maxima and
// marks are left out).
inline QString contractLines(const QString& contract)
{
    return Rspt_sql(QStringLiteral("select string_agg(concat_ws(':', g.secu_cog, coalesce(c.carg_crg, '-'), "
                                   "coalesce(g.prec_cog::text, 'null'), coalesce(g.cose_cog::text, 'null'), "
                                   "g.maxm_cog, g.maxa_cog, g.auto_cog), ' ' order by g.secu_cog) "
                                   "from [CONTRATO_CARG] g left join [CARGOS_PRIN] c on c.carg_rgt = g.carg_rgt "
                                   "where g.cont_cog = ")
                    + Lite_txt(contract));
}

// ---- small masters: specialities, sectors, complexities ----

// A row of a master kept by a code and a name (ESPECIAL_PRIN, SECTORES_PRIN, COMPLEJI_PRIN).
struct CodedRow {
    QString table;
    QString codeColumn;
    QString nameColumn;
    QString code;
    QString name;
    bool cancelled = false;
};

inline void codedRow(const CodedRow& r)
{
    Grab_sql(
        QStringLiteral("insert into [%1] (%2, %3, anul) values (").arg(r.table, r.codeColumn, r.nameColumn)
        + joined({Lite_txt(r.code), Lite_txt(r.name), r.cancelled ? QStringLiteral("now()") : QStringLiteral("Null")})
        + QStringLiteral(")"));
}

// ---- practice families (FAMIPRAC_PRIN) and institutions (INSTITUC_PRIN) ----

inline int practiceFamily(const QString& code, const QString& name = QString())
{
    return Rspt_sql(QStringLiteral("insert into [FAMIPRAC_PRIN] (fmpr_fmp, nomb_fmp) values (")
                    + joined({Lite_txt(code), Lite_txt(name.isEmpty() ? code : name)})
                    + QStringLiteral(") returning fmpr_rgt"))
        .toInt();
}

inline int institution(const QString& code, const QString& name = QString(), bool cancelled = false)
{
    return Rspt_sql(QStringLiteral("insert into [INSTITUC_PRIN] (inst_ins, nomb_ins, anul) values (")
                    + joined({Lite_txt(code), Lite_txt(name.isEmpty() ? code : name),
                              cancelled ? QStringLiteral("now()") : QStringLiteral("Null")})
                    + QStringLiteral(") returning inst_rgt"))
        .toInt();
}

// ---- the weekly scheme of a professional (PROFESIO_HORA) ----

// A scheduled hour of a weekday (1 Sunday ... 7 Saturday), or with a count the weekday's count row.
inline void schemeRow(int professional, int day, const QString& hour, std::optional<int> count = {})
{
    Grab_sql(QStringLiteral("insert into [PROFESIO_HORA] (prof_rgt, dias_prh, hora_prh, cant_prh) values (")
             + joined({QString::number(professional), QString::number(day), Lite_txt(hour), numberSql(count)})
             + QStringLiteral(")"));
}

// ---- result parameters of a practice (PRACTICA_PARA, PRACTICA_PAAB) and protocol results ----

struct PracticeParameter {
    QString practice = {};
    int number = 0;
    QString name = {};
    std::optional<int> order = {};
    QString womenMinimum = {}; // minf_prc; Null when empty
};

inline void practiceParameter(const PracticeParameter& p)
{
    Grab_sql(QStringLiteral("insert into [PRACTICA_PARA] (prac_prc, ppra_prc, nomb_prc, oexh_prc, minf_prc) values (")
             + joined({Lite_txt(p.practice), QString::number(p.number), Lite_txt(p.name), numberSql(p.order),
                       amountSql(p.womenMinimum)})
             + QStringLiteral(")"));
}

inline void parameterValue(const QString& practice, int number, const QString& abbreviation, const QString& text)
{
    Grab_sql(QStringLiteral("insert into [PRACTICA_PAAB] (prac_prb, ppra_prb, abre_prb, nomb_prb) values (")
             + joined({Lite_txt(practice), QString::number(number), Lite_txt(abbreviation), Lite_txt(text)})
             + QStringLiteral(")"));
}

// A result recorded in a protocol under the practice's parameter number.
inline void protocolResult(const QString& practice, int number)
{
    Grab_sql(QStringLiteral("insert into [PROTOCOL_PARA] (prot_rgt, secu_ptc, prac_ptc, ppra_ptc, resu_ptc) values (")
             + joined({QStringLiteral("1"), QString::number(number), Lite_txt(practice), QString::number(number),
                       QStringLiteral("'95'")})
             + QStringLiteral(")"));
}

// ---- the structure of a practice: its components and the charges it generates ----

// A component of a composed practice (PRACTICA_ESTR), at its sequence.
inline bool component(const QString& practice, int sequence, const QString& component)
{
    return Grab_sql(QStringLiteral("insert into [PRACTICA_ESTR] (prac_prx, secu_prx, prac_prx_rela) values (")
                    + joined({Lite_txt(practice), QString::number(sequence), Lite_txt(component)})
                    + QStringLiteral(")"));
}

// A charge a practice generates (PRACTICA_CARG), by the charge's key (0 stores Null).
inline bool generatedCharge(const QString& practice, int item, int charge, int quantity)
{
    return Grab_sql(QStringLiteral("insert into [PRACTICA_CARG] (prac_pro, item_pro, carg_rgt, cant_pro) values (")
                    + joined({Lite_txt(practice), QString::number(item),
                              charge ? QString::number(charge) : QStringLiteral("Null"), QString::number(quantity)})
                    + QStringLiteral(")"));
}

// ---- professionals card (PROFESIO_PRIN with its PROFESIO_DETA row) ----

// A professional as the card stores it: the main row and its address row; returns its key.
inline int professionalCard(const QString& code, const QString& name = QString(), const QString& speciality = QString())
{
    const int key = professional(code, name);
    if (key) {
        Grab_sql(QStringLiteral("update [PROFESIO_PRIN] set espe_prf = %1 where prof_rgt = %2")
                     .arg(Lite_txt(speciality))
                     .arg(key));
        Grab_sql(QStringLiteral("insert into [PROFESIO_DETA] (prof_rgt) values (%1)").arg(key));
    }
    return key;
}

// ---- providers (PRESTADO_PRIN with PRESTADO_DETA) and their practices (PRESTADO_PRAC) ----

// A provider; without its detail row it reads as missing.
inline void provider(const QString& code, const QString& name = QString(), bool cancelled = false, bool detail = true)
{
    Grab_sql(QStringLiteral("insert into [PRESTADO_PRIN] (pres_pre, nomb_pre, anul) values (")
             + joined({Lite_txt(code), Lite_txt(name.isEmpty() ? code : name),
                       cancelled ? QStringLiteral("now()") : QStringLiteral("Null")})
             + QStringLiteral(")"));
    if (detail)
        Grab_sql(QStringLiteral("insert into [PRESTADO_DETA] (pres_psd) values (%1)").arg(Lite_txt(code)));
}

// One stored row of a provider's list; the amount as SQL text, Null when empty.
inline void providerPractice(const QString& provider, int sequence, const QString& practice,
                             const QString& amount = QString())
{
    Grab_sql(QStringLiteral("insert into [PRESTADO_PRAC] (pres_prp, secu_prp, prac_prp, impo_prp) values (")
             + joined({Lite_txt(provider), QString::number(sequence), Lite_txt(practice), amountSql(amount)})
             + QStringLiteral(")"));
}

// ---- services (SERVICIO_PRIN with its requirements and user lists) ----

inline int service(const QString& code, const QString& name = QString(), bool cancelled = false)
{
    return Rspt_sql(QStringLiteral("insert into [SERVICIO_PRIN] (serv_srv, nomb_srv, anul) values (")
                    + joined({Lite_txt(code), Lite_txt(name.isEmpty() ? code : name),
                              cancelled ? QStringLiteral("now()") : QStringLiteral("Null")})
                    + QStringLiteral(") returning serv_rgt"))
        .toInt();
}

inline void serviceRequirement(int service, int number, const QString& question, int order = 0)
{
    Grab_sql(
        QStringLiteral("insert into [SERVICIO_REQU] (serv_rgt, requ_srq, nomb_srq, orde_srq) values (%1, %2, %3, %4)")
            .arg(service)
            .arg(number)
            .arg(Lite_txt(question))
            .arg(order));
}

// A user who works in the service, or with `authorises` one who authorises its requests.
inline void serviceUser(int service, const QString& user, bool authorises = false)
{
    Grab_sql(QStringLiteral("insert into [%1] (serv_rgt, %2) values (%3, %4)")
                 .arg(authorises ? QStringLiteral("SERVICIO_AUTO") : QStringLiteral("SERVICIO_USUA"),
                      authorises ? QStringLiteral("usua_sra") : QStringLiteral("usua_sru"))
                 .arg(service)
                 .arg(Lite_txt(user)));
}

// A study request addressed to the service.
inline void studyRequest(const QString& number, int service)
{
    Grab_sql(QStringLiteral("insert into [ESTUDIOS_PRIN] (estu_est, serv_rgt) values (%1, %2)")
                 .arg(Lite_txt(number))
                 .arg(service));
}

} // namespace velmor::test::fixture
