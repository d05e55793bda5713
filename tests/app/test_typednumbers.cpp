// A number typed into a grid cell or a box of the forms is stored as it reads whole, or refused
// with the house message and nothing stored: no number is made of the figures a text begins
// with, of an exponent or of a comma and a point mixed up.
#include "core/literals.h"
#include "framework/combos.h"
#include "support/masterform.h"

#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace velmor::test {
namespace {

class TypedNumbers : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        start({"SERVICIO_PRIN", "SERVICIO_REQU", "SERVICIO_USUA", "SERVICIO_AUTO", "ASIEMODE_PRIN", "ASIEMODE_CUEN",
               "CUENTAS_PRIN", "CUENTAS_DETA", "AFECTACI_PRIN"});
        run(QStringLiteral(
            "insert into [SERVICIO_PRIN] (serv_srv, nomb_srv, hoja_srv) values ('H', 'HEMOTERAPIA', 1)"));
        run(QStringLiteral("insert into [CUENTAS_PRIN] (cuen_cta, nomb_cta, tipo_cta) values ('1100000000', 'CAJA', "
                           "'F'), ('4100000000', 'VENTAS', 'F')"));
        run(QStringLiteral("insert into [AFECTACI_PRIN] (afec_afe, nomb_afe) values ('GEN', 'GENERAL')"));
    }
    // Types into a cell (0-based row) and leaves it for the given column.
    void cell(Form* f, const char* grid, int row, int column, const QString& text, int leaveTo)
    {
        auto* g = find<QTableWidget>(f, grid);
        g->setFocus(Qt::OtherFocusReason);
        g->setCurrentCell(row, column);
        QTest::keyClick(g, Qt::Key_Delete);
        QTest::keyClicks(g, text);
        g->setCurrentCell(row, leaveTo);
        pump();
    }
};

// Where a number is typed: how the form is brought to it, how the text is typed and left, the
// messages a refused text gets on leaving and at the confirmation, and what is stored.
struct Target {
    const char* name;
    const char* menu;
    const char* form;
    std::function<void(Form*, int)> prepare; // the case's index, for a fresh code
    std::function<void(Form*, const QString&)> put;
    QStringList toldOnLeaving;
    QStringList toldOnConfirming;
    std::function<QString(int)> stored; // "-" when nothing is stored
};

TEST_F(TypedNumbers, AGridCellOrBoxStoresTheNumberTypedOrRefusesIt)
{
    const QString malformed = QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!");
    constexpr int Targets = 3;
    const Target targets[Targets] = {
        {"requirement order (whole cell)",
         "GT",
         "FrmSERV",
         [this](Form* f, int) {
             openRecord(f, QStringLiteral("Abrir"), "Serv_trb", QStringLiteral("H"));
             cell(f, "Requ_hoj", 0, 1, QStringLiteral("grupo"), 2);
         },
         [this](Form* f, const QString& text) { cell(f, "Requ_hoj", 0, 2, text, 1); },
         {QStringLiteral("Orden no es un Número Válido !!")},
         {QStringLiteral("Orden no es un Número Válido !!")},
         [](int) {
             return TypedNumbers::q(
                 QStringLiteral("select coalesce(string_agg(orde_srq::text, ','), '-') from [SERVICIO_REQU]"));
         }},
        {"service sheet (whole box)",
         "GT",
         "FrmSERV",
         [this](Form* f, int) { openRecord(f, QStringLiteral("Abrir"), "Serv_trb", QStringLiteral("H")); },
         [this](Form* f, const QString& text) { enter(f, "Hoja_trb", text); },
         {},
         {QStringLiteral("H.Impr. no es un Número Válido !!")},
         [](int) { return TypedNumbers::q(QStringLiteral("select hoja_srv::text from [SERVICIO_PRIN]")); }},
        {"model entry debit and credit (amount cells)",
         "RFCE",
         "FrmASMO",
         [this](Form* f, int i) {
             choose(f, QStringLiteral("Nuevo"));
             enter(f, "Asmo_trb", QString::number(i + 1));
             type(f, QStringLiteral("Nomb_trb"), QStringLiteral("modelo"));
             Sele_cbx(combo(f, "Afec_cbx"), TypedNumbers::q(QStringLiteral("select afec_rgt from [AFECTACI_PRIN]")));
             cell(f, "Cuen_hoj", 0, 0, QStringLiteral("11"), 2);
             cell(f, "Cuen_hoj", 1, 0, QStringLiteral("41"), 3);
         },
         [this](Form* f, const QString& text) {
             cell(f, "Cuen_hoj", 0, 2, text, 0);
             cell(f, "Cuen_hoj", 1, 3, text, 0);
         },
         {QStringLiteral("Importe Incorrecto !!"), QStringLiteral("Importe Incorrecto !!")},
         {QStringLiteral("Importe Incorrecto !!"), malformed},
         [](int i) {
             return TypedNumbers::q(QStringLiteral("select coalesce(string_agg(l.debe_amc || '/' || l.habe_amc, ',' "
                                                   "order by l.item_amc), '-') from [ASIEMODE_CUEN] l join "
                                                   "[ASIEMODE_PRIN] m on m.asmo_rgt = l.asmo_rgt where m.asmo_asm = %1")
                                        .arg(Lite_txt(QString::number(i + 1).rightJustified(4, u'0'))));
         }},
    };
    const struct {
        const char* typed;
        const char* stored[Targets]; // per target; null: refused, nothing stored
    } cases[] = {
        {"1,234.56", {nullptr, nullptr, nullptr}},
        {"1e5", {nullptr, nullptr, nullptr}},
        {"abc", {nullptr, nullptr, nullptr}},
        {"2A", {nullptr, nullptr, nullptr}},
        {"", {"0", "0", "0.00/0.00,0.00/0.00"}},
        {"12", {"12", "12", "12.00/0.00,0.00/12.00"}},
        {"-5", {"-5", "-5", "-5.00/0.00,0.00/-5.00"}},
        // A whole cell rounds a decimal; a whole box refuses it.
        {"1.234,56", {"1235", nullptr, "1234.56/0.00,0.00/1234.56"}},
        {"7,6", {"8", nullptr, "7.60/0.00,0.00/7.60"}},
    };
    for (int t = 0; t < Targets; ++t) {
        const Target& target = targets[t];
        SCOPED_TRACE(target.name);
        Form* f = openCode(target.menu, target.form);
        ASSERT_TRUE(f);
        for (int i = 0; i < int(std::size(cases)); ++i) {
            const char* expected = cases[i].stored[t];
            SCOPED_TRACE(cases[i].typed);
            target.prepare(f, i);
            const QString before = target.stored(i);
            if (!expected)
                for (const QString& told : target.toldOnLeaving)
                    scriptedUi().expect(told);
            target.put(f, QLatin1String(cases[i].typed));
            EXPECT_TRUE(scriptedUi().allShown());
            if (!expected)
                for (const QString& told : target.toldOnConfirming)
                    scriptedUi().expect(told);
            accept(f);
            EXPECT_EQ(f->atRest(), expected != nullptr);
            EXPECT_EQ(target.stored(i), expected ? QLatin1String(expected) : before);
        }
        f->Cier_frm();
        pump();
    }
}

// Boxes that a form reads as they are left or confirmed, outside the records' own binding.
class TypedBoxes : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        start({"IMPUESTO_CTIM", "IMPUESTO_RELA", "IMPUESTO_PRIN", "CATEIMPO_PRIN", "COMPROBA_IMPU", "COMPARTI_PRIN",
               "TIPOLIQI_IMPU", "CUENTAS_PRIN"});
    }
};

TEST_F(TypedBoxes, ABoxLeftOrConfirmedStoresTheNumberTypedOrRefusesIt)
{
    const auto tax = [this](const char* box) {
        return [this, box](Form* f, const QString& text) { enter(f, box, text); };
    };
    // Each target its own codes, from its base on.
    const auto taxCode = [](int i) { return Lite_txt(QString::number(i + 1).rightJustified(4, u'0')); };
    const auto newTax = [this](int base) {
        return [this, base](Form* f, int i) {
            openRecord(f, QStringLiteral("Nuevo"), "Impu_trb", QString::number(base + i + 1));
            enter(f, "Nomb_trb", QStringLiteral("iva"));
        };
    };
    const QString percent = QStringLiteral("Porcentaje Incorrecto !!");
    const QString minimum = QStringLiteral("Imp. Mínimo no es un Número Válido !!");
    constexpr size_t Targets = 2;
    const Target targets[Targets] = {
        {"tax rate",
         "RNCC",
         "FrmIMPU",
         newTax(0),
         tax("Alic_trb"),
         {percent},
         {percent},
         [taxCode](int i) {
             return TypedNumbers::q(
                 QStringLiteral("select coalesce(max(alic_imp::text), '-') from [IMPUESTO_PRIN] where impu_imp = %1")
                     .arg(taxCode(i)));
         }},
        {"tax minimum",
         "RNCC",
         "FrmIMPU",
         newTax(20),
         tax("Mini_trb"),
         {minimum},
         {minimum},
         [taxCode](int i) {
             return TypedNumbers::q(QStringLiteral("select coalesce(max(impo_imp_mini::text), '-') from "
                                                   "[IMPUESTO_PRIN] where impu_imp = %1")
                                        .arg(taxCode(20 + i)));
         }},
    };
    const struct {
        const char* typed;
        const char* stored[Targets]; // null: refused, nothing stored
    } cases[] = {
        {"1,234.56", {nullptr, nullptr}}, {"1e5", {nullptr, nullptr}},  {"abc", {nullptr, nullptr}},
        {"12abc", {nullptr, nullptr}},    {"10,5", {"10.50", "10.50"}}, {"100", {"100.00", "100.00"}},
        {"", {"0.00", "0.00"}},
    };
    for (size_t t = 0; t < Targets; ++t) {
        const Target& target = targets[t];
        SCOPED_TRACE(target.name);
        Form* f = openCode(target.menu, target.form);
        ASSERT_TRUE(f);
        for (int i = 0; i < int(std::size(cases)); ++i) {
            const char* expected = cases[i].stored[t];
            SCOPED_TRACE(cases[i].typed);
            target.prepare(f, i);
            if (!expected)
                for (const QString& told : target.toldOnLeaving)
                    scriptedUi().expect(told);
            target.put(f, QLatin1String(cases[i].typed));
            EXPECT_TRUE(scriptedUi().allShown());
            // A refused box keeps what was typed.
            if (!expected) {
                EXPECT_EQ(box(f, t == 0 ? "Alic_trb" : "Mini_trb")->text(),
                          QString::fromLatin1(cases[i].typed).toUpper());
            }
            if (!expected)
                for (const QString& told : target.toldOnConfirming)
                    scriptedUi().expect(told);
            accept(f);
            EXPECT_TRUE(scriptedUi().allShown());
            EXPECT_EQ(f->atRest(), expected != nullptr);
            EXPECT_EQ(target.stored(i), expected ? QLatin1String(expected) : QStringLiteral("-"));
        }
        f->Cier_frm();
        pump();
    }
}

} // namespace
} // namespace velmor::test

namespace velmor::test {
namespace {

class TypedEntityNumbers : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        start({"AGENDAS_TELE",  "ENTIDADE_USUA", "ENTIDADE_AVIS", "ENTIDADE_PERF", "ENTIDADE_CARA",
               "ARTICULO_ENTI", "COMPARTI_PRIN", "COMPROBA_PRIN", "ENTIDADE_DETA", "ENTIDADE_PRIN",
               "NUMERADO_PRIN", "CONDFIVA_PRIN", "CATEIMPO_PRIN", "MERCADOS_PRIN", "TIPOENTI_PERF",
               "PERFILES_CATE", "PERFILES_PRIN", "CARACTER_SCAR", "CARACTER_PRIN", "CONSAFIP_PRIN"});
        run(QStringLiteral("delete from [TIPOENTI_PRIN] where tent_ten in ('CLI', 'CLA', 'CLP', 'PRO', 'PRA')"));
        run(QStringLiteral("insert into [TIPOENTI_PRIN] (tent_ten, nomb_ten) values ('CLI', 'CLIENTES'), "
                           "('CLA', 'CLIENTES AGRUPADOS'), ('CLP', 'POTENCIALES'), ('PRO', 'PROVEEDORES'), "
                           "('PRA', 'PROVEEDORES AGRUPADOS')"));
        run(QStringLiteral("insert into [CONDFIVA_PRIN] (civa_iva, nomb_iva) values ('C', 'CONSUMIDOR FINAL')"));
        category = q(QStringLiteral("insert into [CATEIMPO_PRIN] (ctim_cti, nomb_cti, tcti_cti) values ('GEN', "
                                    "'GENERAL', 'E') returning ctim_rgt"));
    }
    QString category;
};

// A customer's credit limit typed with a comma and a point mixed up, an exponent or letters is
// refused as it is left, stays as typed and stops the save; a good one is stored exactly.
TEST_F(TypedEntityNumbers, ACustomersCreditLimitIsStoredAsTypedOrRefused)
{
    const QString refused = QStringLiteral("Créd. Máx. no es un Número Válido !!");
    const struct {
        const char* typed;
        const char* stored; // null: refused, nothing stored
    } cases[] = {
        {"1,234.56", nullptr}, {"1e5", nullptr}, {"abc", nullptr}, {"1.234,56", "1234.5600"}, {"", "0.0000"},
    };
    Form* f = openCode("RACA", "FrmCLPR");
    ASSERT_TRUE(f);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].typed);
        const QString code = QString::number(i + 1);
        openRecord(f, QStringLiteral("Nuevo"), "Enti_trb", code);
        type(f, QStringLiteral("Nomb_trb"), QStringLiteral("cliente"));
        Sele_cbx(combo(f, "Fiva_cbx"), QStringLiteral("C"));
        Sele_cbx(combo(f, "Ctim_cbx"), category);
        if (!cases[i].stored)
            scriptedUi().expect(refused);
        enter(f, "Cred_trb", QLatin1String(cases[i].typed));
        EXPECT_TRUE(scriptedUi().allShown());
        if (!cases[i].stored) {
            EXPECT_EQ(box(f, "Cred_trb")->text(), QString::fromLatin1(cases[i].typed).toUpper());
            scriptedUi().expect(refused);
        }
        accept(f);
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_EQ(f->atRest(), cases[i].stored != nullptr);
        const QString stored =
            q(QStringLiteral("select coalesce(max(d.cred_end::text), '-') from [ENTIDADE_DETA] d join "
                             "[ENTIDADE_PRIN] e on e.enti_rgt = d.enti_rgt where e.enti_ent = %1")
                  .arg(Lite_txt(code.rightJustified(4, u'0'))));
        EXPECT_EQ(stored, cases[i].stored ? QLatin1String(cases[i].stored) : QStringLiteral("-"));
        if (!f->atRest()) {
            // Corrected, the same customer is saved.
            enter(f, "Cred_trb", QString());
            accept(f);
            ASSERT_TRUE(f->atRest());
        }
    }
    f->Cier_frm();
    pump();
}

} // namespace
} // namespace velmor::test

namespace velmor::test {
namespace {

class TypedEntryRates : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        start({"ASIENTOS_PRIN", "ASIENTOS_DETA", "ASIENTOS_CUEN", "ASIENTOS_PARI", "ASIENTOS_OBSE", "ASIENTOS_RELA",
               "TIPOASIE_PRIN", "NUMERADO_PRIN", "CUENTAS_PRIN", "CUENTAS_DETA", "AFECTACI_PRIN", "MERCADOS_PRIN",
               "MONEDAS_PRIN", "PARIDADE_PRIN", "PARAMETR_PRIN", "COMPROBA_PRIN"});
        for (const char* sql : {
                 "insert into [PARAMETR_PRIN] (usua_rgt, mone_par, fech_par_infe, fech_par_supe) values (0, 'P', "
                 "'2026-01-01', '2026-12-31')",
                 "insert into [MONEDAS_PRIN] (mone_mon, nomb_mon) values ('P', 'PESOS'), ('D', 'DOLARES')",
                 "insert into [PARIDADE_PRIN] (mone_prd, fech_prd, pari_prd) values ('D', '2026-01-01', 2)",
                 "insert into [TIPOASIE_PRIN] (tasi_tas, nomb_tas, area_tas) values ('DIA', 'DIARIO', 'D')",
                 "insert into [CUENTAS_PRIN] (cuen_cta, nomb_cta, tipo_cta) values ('1100000000', 'CAJA', 'F'), "
                 "('4100000000', 'VENTAS', 'F')",
                 "insert into [AFECTACI_PRIN] (afec_afe, nomb_afe) values ('GEN', 'GENERAL')",
                 "insert into [MERCADOS_PRIN] (merc_mer, nomb_mer) values ('M', 'LOCAL')",
             })
            run(QLatin1String(sql));
        inicio().Mone_par = QStringLiteral("P");
        inicio().Sucu_par = QStringLiteral("A");
        inicio().Fevl_par = QStringLiteral("###,###,##0.00");
        scriptedSeams().fixedNow = QDateTime(QDate(2026, 3, 10), QTime(9, 0));
    }
    // Types into a cell (0-based row) and leaves it for the given column.
    void cell(Form* f, const char* grid, int row, int column, const QString& text, int leaveTo)
    {
        auto* g = find<QTableWidget>(f, grid);
        g->setFocus(Qt::OtherFocusReason);
        g->setCurrentCell(row, column);
        QTest::keyClick(g, Qt::Key_Delete);
        QTest::keyClicks(g, text);
        g->setCurrentCell(row, leaveTo);
        pump();
    }
};

// Another currency's rate of the day typed into the journal entry's rates grid is stored as it
// reads whole, or refused as its cell is left, kept as typed, and the entry not saved.
TEST_F(TypedEntryRates, AnEntrysRateOfAnotherCurrencyIsStoredAsTypedOrRefused)
{
    const QString refused = QStringLiteral("Paridad no es un Número Válido !!");
    const struct {
        const char* typed;
        const char* stored; // null: refused, nothing stored
        const char* shown;  // the cell once left
    } cases[] = {{"1,234.56", nullptr, "1,234.56"},
                 {"1e5", nullptr, "1E5"},
                 {"abc", nullptr, "ABC"},
                 {"3,5", "3.500000", "3,500000"},
                 {"", "0.000000", ""}};
    Form* f = openCode("RFAA", "FrmASIE");
    ASSERT_TRUE(f);
    int saved = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        choose(f, QStringLiteral("Nuevo"));
        Sele_cbx(combo(f, "Tasi_cbx"), QStringLiteral("DIA"));
        box(f, "Nume_trb")->setFocus(Qt::TabFocusReason);
        pump();
        combo(f, "Tasi_cbx")->setFocus(Qt::TabFocusReason);
        pump();
        ASSERT_TRUE(f->Datos()->isEnabled());
        Sele_cbx(combo(f, "Afec_cbx"), q(QStringLiteral("select afec_rgt from [AFECTACI_PRIN]")));
        Sele_cbx(combo(f, "Merc_cbx"), q(QStringLiteral("select merc_rgt from [MERCADOS_PRIN]")));
        cell(f, "Cuen_hoj", 0, 0, QStringLiteral("11"), 3);
        cell(f, "Cuen_hoj", 0, 3, QStringLiteral("10"), 0);
        cell(f, "Cuen_hoj", 1, 0, QStringLiteral("41"), 4);
        cell(f, "Cuen_hoj", 1, 4, QStringLiteral("10"), 0);
        auto* rates = find<QTableWidget>(f, "Pari_hoj");
        ASSERT_EQ(rates->rowCount(), 1);
        if (!c.stored)
            scriptedUi().expect(refused);
        cell(f, "Pari_hoj", 0, 2, QLatin1String(c.typed), 1);
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_EQ(rates->item(0, 2)->text(), QLatin1String(c.shown));
        scriptedUi().expect(c.stored ? QStringLiteral("Disponga la Impresora para Impresión de Asiento !!") : refused,
                            c.stored ? Answer::Cancel : Answer::Ok);
        accept(f);
        EXPECT_EQ(f->atRest(), c.stored != nullptr);
        EXPECT_EQ(q(QStringLiteral("select count(*) from [ASIENTOS_PRIN]")).toInt(), saved + (c.stored ? 1 : 0));
        if (c.stored) {
            ++saved;
            EXPECT_EQ(q(QStringLiteral("select p.pari_asp::text from [ASIENTOS_PARI] p where p.mone_asp = 'D' and "
                                       "p.asie_rgt = (select max(asie_rgt) from [ASIENTOS_PRIN])")),
                      QLatin1String(c.stored));
        }
    }
    f->Cier_frm();
    pump();
}

} // namespace
} // namespace velmor::test
