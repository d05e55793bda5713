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

#include <QComboBox>
#include <QToolBar>
#include <QTreeWidget>

namespace velmor::test {
namespace {

class TypedFundsAndBeds : public MasterFormTest {
protected:
    void SetUp() override
    {
        MasterFormTest::SetUp();
        start({"FONDOS_PRIN", "PRESUPUE_PRIN", "APLICACI_PRIN", "FORMPAGO_PRIN", "PLAZAS_DISP", "PLAZAS_PRIN",
               "TIPOPLAZ_REQU", "TIPOPLAZ_PRIN"});
        run(QStringLiteral("insert into [FORMPAGO_PRIN] (fpag_fpg, nomb_fpg) values ('E', 'EFECTIVO')"));
        run(QStringLiteral("insert into [APLICACI_PRIN] (apli_apl, nomb_apl, movi_apl, fpag_apl) values ('0001', "
                           "'COSEGUROS', 1, 'E')"));
        run(QStringLiteral("insert into [TIPOPLAZ_PRIN] (tpla_tpl, nomb_tpl, inte_tpl) values ('ZZ', 'SALA', 30)"));
    }
};

// A movement's amount typed with a comma and a point mixed up, an exponent or letters is refused
// as it is left, stays as typed and stops the save. A slot length keeps its own rule: what is no
// number read whole counts as none and becomes the least, 30, never a number made of its figures.
TEST_F(TypedFundsAndBeds, AnAmountOrASlotLengthIsStoredAsItReadsWhole)
{
    const QString amount = QStringLiteral("Importe no es un Número Válido !!");
    const auto leave = [this](const char* name) {
        return [this, name](Form* f, const QString& text) {
            box(f, name)->setFocus(Qt::TabFocusReason);
            box(f, name)->clear();
            type(f, QLatin1String(name), text);
            key(f, Qt::Key_Tab);
            pump();
        };
    };
    const auto code = [](int i) { return QString::number(i + 1).rightJustified(4, u'0'); };
    const auto typeCode = [](int i) { return QString(2, QChar(u'A' + i)); };
    constexpr size_t Targets = 3;
    const Target targets[Targets] = {
        {"fund movement amount",
         "PA",
         "FrmFOND",
         [this](Form* f, int i) {
             choose(f, QStringLiteral("Nuevo"));
             QComboBox* impu = combo(f, "Impu_cbx");
             impu->setCurrentIndex(impu->findText(QStringLiteral("COSEGUROS")));
             Q_EMIT impu->activated(impu->currentIndex());
             type(f, QStringLiteral("Obse_trb"), QStringLiteral("caso %1").arg(i));
         },
         leave("Impo_trb"),
         {amount},
         {amount},
         [](int i) {
             return MasterFormTest::q(
                 QStringLiteral("select coalesce(max(impo_fnd::text), '-') from [FONDOS_PRIN] where obse_fnd = %1")
                     .arg(Lite_txt(QStringLiteral("CASO %1").arg(i))));
         }},
        {"bed type slot length",
         "JTP",
         "FrmTPLA",
         [this, typeCode](Form* f, int i) {
             openRecord(f, QStringLiteral("Nuevo"), "Tpla_trb", typeCode(i));
             type(f, QStringLiteral("Nomb_trb"), QStringLiteral("sala"));
         },
         leave("Inte_trb"),
         {},
         {},
         [typeCode](int i) {
             return MasterFormTest::q(
                 QStringLiteral("select coalesce(max(inte_tpl::text), '-') from [TIPOPLAZ_PRIN] where tpla_tpl = %1")
                     .arg(Lite_txt(typeCode(i))));
         }},
        {"bed slot length",
         "JTB",
         "FrmPLAZ",
         [this, code](Form* f, int i) {
             openRecord(f, QStringLiteral("Nuevo"), "Plaz_trb", code(i));
             type(f, QStringLiteral("Nomb_trb"), QStringLiteral("cama"));
             QComboBox* types = combo(f, "Tipo_cbx");
             types->setCurrentIndex(types->findText(QStringLiteral("SALA")));
         },
         leave("Inte_trb"),
         {},
         {},
         [code](int i) {
             return MasterFormTest::q(
                 QStringLiteral("select coalesce(max(inte_pla::text), '-') from [PLAZAS_PRIN] where plaz_pla = %1")
                     .arg(Lite_txt(code(i))));
         }},
    };
    const struct {
        const char* typed;
        const char* stored[Targets]; // null: refused, nothing stored
    } cases[] = {
        {"1,234.56", {nullptr, "30", "30"}}, {"1e5", {nullptr, "30", "30"}}, {"abc", {nullptr, "30", "30"}},
        {"12abc", {nullptr, "30", "30"}},    {"45", {"45.00", "45", "45"}},  {"1.234,5", {"1234.50", "1234", "1234"}},
        {"1.440", {"1.44", "1440", "1440"}}, {"20", {"20.00", "30", "30"}},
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
            if (!expected) {
                // Refused, it stays as typed.
                EXPECT_EQ(box(f, t == 0 ? "Impo_trb" : "Inte_trb")->text(),
                          QString::fromLatin1(cases[i].typed).toUpper());
                for (const QString& told : target.toldOnConfirming)
                    scriptedUi().expect(told);
            }
            accept(f);
            EXPECT_TRUE(scriptedUi().allShown());
            EXPECT_EQ(f->atRest(), expected != nullptr);
            EXPECT_EQ(target.stored(i), expected ? QLatin1String(expected) : QStringLiteral("-"));
        }
        f->Cier_frm();
        pump();
    }
}

// The year of the fund queries by year: a text that is no number read whole runs no query, stays
// as typed and is told; a year runs it.
TEST_F(TypedFundsAndBeds, AQueryYearThatIsNoNumberRunsNoQuery)
{
    run(QStringLiteral("insert into [FONDOS_PRIN] (fond_fnd, apli_rgt, fech_fnd, movi_fnd, fpag_fnd, impo_fnd, "
                       "usua_fnd) select '00000001', apli_rgt, '2026-12-31 10:00', 1, 'E', 100, 'ADMIN' from "
                       "[APLICACI_PRIN]"));
    const QString told = QStringLiteral("Año no es un Número Válido !!");
    for (const char* menu : {"PNAD", "PND"}) {
        SCOPED_TRACE(menu);
        Form* f = openCode(menu, "FrmCFND");
        ASSERT_TRUE(f);
        auto* list = find<QTreeWidget>(f, "Anal_lvw");
        const auto refresh = [f] {
            for (QAction* a : find<QToolBar>(f, "Anal_bar")->actions())
                if (a->data().toString() == Act::Actualizar)
                    a->trigger();
            pump();
        };
        // A four-figure box keeps "1,23" of "1,234.56".
        for (const char* typed : {"1,234.56", "1e5", "abc", "2O26"}) {
            SCOPED_TRACE(typed);
            list->clear();
            box(f, "Anio_trb")->setFocus(Qt::OtherFocusReason);
            box(f, "Anio_trb")->clear();
            type(f, QStringLiteral("Anio_trb"), QLatin1String(typed));
            const QString held = box(f, "Anio_trb")->text();
            scriptedUi().expect(told);
            refresh();
            EXPECT_TRUE(scriptedUi().allShown());
            EXPECT_EQ(box(f, "Anio_trb")->text(), held);
            EXPECT_EQ(list->topLevelItemCount(), 0);
        }
        box(f, "Anio_trb")->clear();
        type(f, QStringLiteral("Anio_trb"), QStringLiteral("2026"));
        refresh();
        EXPECT_TRUE(scriptedUi().allShown());
        QStringList imputations;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            imputations << list->topLevelItem(i)->text(1).trimmed();
        EXPECT_TRUE(imputations.contains(QStringLiteral("COSEGUROS")));
        f->Cier_frm();
        pump();
    }
}

} // namespace
} // namespace velmor::test
