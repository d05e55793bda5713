// A number typed into a grid cell or a box of the forms is stored as it reads whole, or refused
// with the house message and nothing stored: no number is made of the figures a text begins
// with, of an exponent or of a comma and a point mixed up.
#include "core/literals.h"
#include "framework/combos.h"
#include "framework/listviews.h"
#include "framework/startparams.h"
#include "support/masterform.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>

namespace velmor::test {
namespace {

// Types texts into number fields the way a user does, leaves the field, confirms the form and
// compares what the database then holds. Most tests cross a table of places with a table of texts,
// where a null expected value means that the text must be refused. For a refusal the message is
// queued before the step that raises it, the form must not come to rest after the confirmation,
// and the stored value must stay as it was. Values are read back as SQL text, so the column's
// decimals are compared too: "10,5" must come back as "10.50".
class TypedNumbers : public MasterFormTest {
protected:
    // The seeds are what the targets lean on: service H with sheet 1 to open, two accounts for the
    // two sides of a model entry, and a single AFECTACI_PRIN row, which lets its key be read
    // without a filter.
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
        // Delete empties the cell before the typing, so with an empty text that key is the whole
        // edit. Moving the current cell is what leaves it, so the column to leave for must differ
        // from the one typed into.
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
    // Has to leave the field as well as type into it, because the messages on leaving are checked
    // as soon as it returns.
    std::function<void(Form*, const QString&)> put;
    // One entry for each message, in the order they appear; a target that types into two cells
    // lists the same text twice.
    QStringList toldOnLeaving;
    QStringList toldOnConfirming;
    std::function<QString(int)> stored; // "-" when nothing is stored
};

TEST_F(TypedNumbers, AGridCellOrBoxStoresTheNumberTypedOrRefusesIt)
{
    // The general refusal of a confirmation, which the model entry gets after the message about
    // the amount itself.
    const QString malformed = QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!");
    // Sizes both the targets and the results of a case, which are matched by position. A case row
    // given fewer results than this would have the rest filled with null and so expect a refusal
    // there.
    constexpr int Targets = 3;
    const Target targets[Targets] = {
        {"requirement order (whole cell)",
         "GT",
         "FrmSERV",
         [this](Form* f, int) {
             // The same service is opened for each case and its first line typed over, so the
             // table goes on holding one requirement, whose order changes from case to case.
             openRecord(f, QStringLiteral("Abrir"), "Serv_trb", QStringLiteral("H"));
             cell(f, "Requ_hoj", 0, 1, QStringLiteral("grupo"), 2);
         },
         [this](Form* f, const QString& text) { cell(f, "Requ_hoj", 0, 2, text, 1); },
         {QStringLiteral("Orden no es un Número Válido !!")},
         {QStringLiteral("Orden no es un Número Válido !!")},
         [](int) {
             // Reads the whole table on purpose: a second line stored by mistake would show as
             // "12,12" and not match "12". With no line at all the aggregate is null and becomes
             // "-".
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
             // Each case makes a model of its own, numbered from 1, so what an earlier case stored
             // cannot be taken for the result of this one.
             choose(f, QStringLiteral("Nuevo"));
             enter(f, "Asmo_trb", QString::number(i + 1));
             type(f, QStringLiteral("Nomb_trb"), QStringLiteral("modelo"));
             Sele_cbx(combo(f, "Afec_cbx"), TypedNumbers::q(QStringLiteral("select afec_rgt from [AFECTACI_PRIN]")));
             // The accounts are typed by their first figures, 11 and 41, for the seeded 1100000000
             // and 4100000000. Row 0 is left for the debit column and row 1 for the credit column,
             // where the amounts go next.
             cell(f, "Cuen_hoj", 0, 0, QStringLiteral("11"), 2);
             cell(f, "Cuen_hoj", 1, 0, QStringLiteral("41"), 3);
         },
         [this](Form* f, const QString& text) {
             // The same text goes in as the debit of one line and the credit of the other, so a
             // good amount gives an entry that balances: "12" is stored as 12.00/0.00 and
             // 0.00/12.00. Two cells are left, hence two messages for a bad one.
             cell(f, "Cuen_hoj", 0, 2, text, 0);
             cell(f, "Cuen_hoj", 1, 3, text, 0);
         },
         {QStringLiteral("Importe Incorrecto !!"), QStringLiteral("Importe Incorrecto !!")},
         {QStringLiteral("Importe Incorrecto !!"), malformed},
         [](int i) {
             // Finds the model by its code of four figures, '0001' for case 0, and joins its lines
             // in item order as debit/credit pairs. The order clause matters, as the expected text
             // has the debit line first.
             return TypedNumbers::q(QStringLiteral("select coalesce(string_agg(l.debe_amc || '/' || l.habe_amc, ',' "
                                                   "order by l.item_amc), '-') from [ASIEMODE_CUEN] l join "
                                                   "[ASIEMODE_PRIN] m on m.asmo_rgt = l.asmo_rgt where m.asmo_asm = %1")
                                        .arg(Lite_txt(QString::number(i + 1).rightJustified(4, u'0'))));
         }},
    };
    // Null and "0" are different answers: an empty text is not refused but stored as zero, while
    // "abc" must leave the stored value alone.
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
        // Points in threes group thousands in every box alike, never a fraction; a four-figure box
        // holds "12.3" of it.
        {"12.345", {"12345", nullptr, "12345.00/0.00,0.00/12345.00"}},
        {"12.5", {"13", nullptr, "12.50/0.00,0.00/12.50"}},
    };
    // The form is opened once for each target and the cases run on it in turn, so a case also
    // shows that the form recovers from the one before it.
    for (int t = 0; t < Targets; ++t) {
        const Target& target = targets[t];
        SCOPED_TRACE(target.name);
        Form* f = openCode(target.menu, target.form);
        ASSERT_TRUE(f);
        for (int i = 0; i < int(std::size(cases)); ++i) {
            const char* expected = cases[i].stored[t];
            SCOPED_TRACE(cases[i].typed);
            target.prepare(f, i);
            // Taken after the preparation and before the typing, because two of the targets change
            // a record that already has a value. For the service sheet, "1.234,56" comes after
            // "-5" was stored, so its refusal must leave -5, not "-".
            const QString before = target.stored(i);
            if (!expected)
                for (const QString& told : target.toldOnLeaving)
                    scriptedUi().expect(told);
            target.put(f, QLatin1String(cases[i].typed));
            // Checked before the confirmation, so that a message which comes late, when the form
            // is accepted, does not pass for the one due on leaving.
            EXPECT_TRUE(scriptedUi().allShown());
            if (!expected)
                for (const QString& told : target.toldOnConfirming)
                    scriptedUi().expect(told);
            accept(f);
            // A confirmation that goes through brings the form to rest; one that is refused leaves
            // it in its action with the record still open.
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
    // Returns a function bound to one box, which gives both targets the same way of typing on the
    // same form.
    const auto tax = [this](const char* box) {
        return [this, box](Form* f, const QString& text) { enter(f, box, text); };
    };
    // Each target its own codes, from its base on.
    const auto taxCode = [](int i) { return Lite_txt(QString::number(i + 1).rightJustified(4, u'0')); };
    // The base keeps the codes of the two targets apart: with seven cases the rate uses 0001 to
    // 0007 and the minimum 0021 to 0027. Without it the minimum's first record would meet a code
    // the rate may already have stored.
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
             // An aggregate without grouping returns a row even when no record matches, so a tax
             // that was not saved reads as "-" instead of giving an empty result.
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
             // The 20 added here must equal the base passed to newTax for this target, or the
             // query would look for a code the form never typed.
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
                // The box holds letters in upper case, so "1e5" is expected back as "1E5". The box
                // is picked by the target's position, which ties this line to the order of the
                // targets.
                EXPECT_EQ(box(f, t == 0 ? "Alic_trb" : "Mini_trb")->text(),
                          QString::fromLatin1(cases[i].typed).toUpper());
            }
            if (!expected)
                for (const QString& told : target.toldOnConfirming)
                    scriptedUi().expect(told);
            accept(f);
            EXPECT_TRUE(scriptedUi().allShown());
            EXPECT_EQ(f->atRest(), expected != nullptr);
            // Each case has a new code, so a refusal is expected to find nothing at all, and no
            // earlier value has to be remembered.
            EXPECT_EQ(target.stored(i), expected ? QLatin1String(expected) : QStringLiteral("-"));
        }
        f->Cier_frm();
        pump();
    }
}

// Needs a wider set of tables than the fixtures above, since its tests also open customers,
// concepts and assets besides taxes and conditions.
class TypedEntityNumbers : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        start({"AGENDAS_TELE",  "ENTIDADE_USUA", "ENTIDADE_AVIS", "ENTIDADE_PERF", "ENTIDADE_CARA",
               "ARTICULO_ENTI", "COMPARTI_PRIN", "COMPROBA_PRIN", "ENTIDADE_DETA", "ENTIDADE_PRIN",
               "NUMERADO_PRIN", "CONDFIVA_PRIN", "CATEIMPO_PRIN", "MERCADOS_PRIN", "TIPOENTI_PERF",
               "PERFILES_CATE", "PERFILES_PRIN", "CARACTER_SCAR", "CARACTER_PRIN", "CONSAFIP_PRIN"});
        // This table is not among those passed to start, so the five types are removed by code
        // before they are inserted; rows already there would otherwise clash or be doubled.
        run(QStringLiteral("delete from [TIPOENTI_PRIN] where tent_ten in ('CLI', 'CLA', 'CLP', 'PRO', 'PRA')"));
        run(QStringLiteral("insert into [TIPOENTI_PRIN] (tent_ten, nomb_ten) values ('CLI', 'CLIENTES'), "
                           "('CLA', 'CLIENTES AGRUPADOS'), ('CLP', 'POTENCIALES'), ('PRO', 'PROVEEDORES'), "
                           "('PRA', 'PROVEEDORES AGRUPADOS')"));
        run(QStringLiteral("insert into [CONDFIVA_PRIN] (civa_iva, nomb_iva) values ('C', 'CONSUMIDOR FINAL')"));
        // The category's key is made by the database, so the insert itself returns it for the
        // tests to choose in the combo box.
        category = q(QStringLiteral("insert into [CATEIMPO_PRIN] (ctim_cti, nomb_cti, tcti_cti) values ('GEN', "
                                    "'GENERAL', 'E') returning ctim_rgt"));
    }
    // Key of the seeded tax category, as text. It is set in SetUp, after its table has been
    // started, and is valid for that test's run.
    QString category;
};

// A customer's credit limit typed with a comma and a point mixed up, an exponent, letters or a
// decimal more than its column holds is refused as it is left, stays as typed and stops the save; a
// good one is stored exactly, points grouping its thousands.
TEST_F(TypedEntityNumbers, ACustomersCreditLimitIsStoredAsTypedOrRefused)
{
    const QString number = QStringLiteral("Créd. Máx. no es un Número Válido !!");
    const struct {
        const char* typed;
        const char* stored; // null: refused, nothing stored
        // Stays empty for a text that is stored. The refusals need their own message because two
        // rules are tried: a text that is no number, and "0,00005", which is a number but has five
        // decimals against the four allowed.
        QString refused = {};
    } cases[] = {
        {"1,234.56", nullptr, number},
        {"1e5", nullptr, number},
        {"abc", nullptr, number},
        {"1.234,56", "1234.5600"},
        {"", "0.0000"},
        {"0,00005", nullptr, QStringLiteral("Créd. Máx. no Puede Tener Más de 4 Decimales !!")},
        {"1.440", "1440.0000"},
    };
    Form* f = openCode("RACA", "FrmCLPR");
    ASSERT_TRUE(f);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].typed);
        // A new customer for each case: even the refused ones are saved in the end, once
        // corrected, so their codes are used up.
        const QString code = QString::number(i + 1);
        openRecord(f, QStringLiteral("Nuevo"), "Enti_trb", code);
        type(f, QStringLiteral("Nomb_trb"), QStringLiteral("cliente"));
        // The name and both combo boxes get valid values, so that the credit limit is what decides
        // whether the customer is saved.
        Sele_cbx(combo(f, "Fiva_cbx"), QStringLiteral("C"));
        Sele_cbx(combo(f, "Ctim_cbx"), category);
        if (!cases[i].stored)
            scriptedUi().expect(cases[i].refused);
        enter(f, "Cred_trb", QLatin1String(cases[i].typed));
        EXPECT_TRUE(scriptedUi().allShown());
        if (!cases[i].stored) {
            EXPECT_EQ(box(f, "Cred_trb")->text(), QString::fromLatin1(cases[i].typed).toUpper());
            // The same message is queued a second time, since the refused limit is told once on
            // leaving the box and again at the confirmation.
            scriptedUi().expect(cases[i].refused);
        }
        accept(f);
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_EQ(f->atRest(), cases[i].stored != nullptr);
        // The limit is kept in the detail table, so it is reached through the customer's code,
        // which is stored with four figures: "1" is looked up as '0001'.
        const QString stored =
            q(QStringLiteral("select coalesce(max(d.cred_end::text), '-') from [ENTIDADE_DETA] d join "
                             "[ENTIDADE_PRIN] e on e.enti_rgt = d.enti_rgt where e.enti_ent = %1")
                  .arg(Lite_txt(code.rightJustified(4, u'0'))));
        EXPECT_EQ(stored, cases[i].stored ? QLatin1String(cases[i].stored) : QStringLiteral("-"));
        if (!f->atRest()) {
            // Corrected, the same customer is saved.
            enter(f, "Cred_trb", QString());
            // An empty limit counts as 0, so this save must go through. It also brings the form to
            // rest, which the next case needs to begin with "Nuevo".
            accept(f);
            ASSERT_TRUE(f->atRest());
        }
    }
    f->Cier_frm();
    pump();
}

// Every percentage box: a number above 100, or one the two decimals shown would round, is refused
// as the box is left and stays as typed, and the confirmation refuses it again, where the box was
// once emptied and then saved as 0 or Null.
TEST_F(TypedEntityNumbers, ARefusedPercentageStaysAsTypedAndStopsTheSave)
{
    // One row for each percentage box; a form with two of them appears twice, so that each box is
    // tried with the other left alone.
    const struct {
        const char* menu;
        const char* form;
        const char* codeBox;
        const char* box;
    } boxes[] = {
        {"RNCC", "FrmIMPU", "Impu_trb", "Alic_trb"},      {"RXAD", "FrmRESP", "Resp_trb", "Comi_trb_vent"},
        {"RXAD", "FrmRESP", "Resp_trb", "Comi_trb_cobr"}, {"RXAB", "FrmCOND", "Cond_trb", "Boni_trb"},
        {"RACA", "FrmCLPR", "Enti_trb", "Boni_trb"},      {"NP", "frmCONC", "Arti_trb", "Scom_trb"},
        {"RXBG", "frmBUSO", "Arti_trb", "Porc_trb_amor"},
    };
    const QString told = QStringLiteral("Porcentaje Incorrecto !!");
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.box);
        SCOPED_TRACE(b.form);
        Form* f = openCode(b.menu, b.form);
        ASSERT_TRUE(f);
        // Four ways to break one rule. "150" and "100,01" are above 100; "12.345" is too, because
        // a point before three figures groups thousands and it reads 12345; "12,345" is within
        // range but has a third decimal.
        for (const char* typed : {"150", "12.345", "100,01", "12,345"}) {
            SCOPED_TRACE(typed);
            // The same code serves for all the texts, because none of these records is ever saved.
            openRecord(f, QStringLiteral("Nuevo"), b.codeBox, QStringLiteral("77"));
            ASSERT_TRUE(f->Datos()->isEnabled());
            // Brought into view, as the user brings it: its tab chosen.
            for (QWidget* w = box(f, b.box); w && w != f; w = w->parentWidget())
                if (auto* tabs =
                        qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
                    tabs->setCurrentWidget(w);
            // QTabWidget keeps its pages in an inner stack, which is why the walk looks for it two
            // parents above each widget. The events are then pumped so that the chosen page is in
            // view before the box is typed into.
            pump();
            scriptedUi().expect(told);
            enter(f, b.box, QLatin1String(typed));
            EXPECT_TRUE(scriptedUi().allShown());
            // Compared without changing the case, unlike in the other tests, as these texts hold
            // no letters.
            EXPECT_EQ(box(f, b.box)->text(), QLatin1String(typed));
            scriptedUi().expect(told);
            accept(f);
            // Together with the text still in the box, this shows that the save stopped on the
            // percentage and did not go on with 0 in its place.
            EXPECT_FALSE(f->atRest());
            EXPECT_EQ(box(f, b.box)->text(), QLatin1String(typed));
        }
        f->Cier_frm();
        pump();
    }
}

// Works on an index with dated values, which can be typed in two places: the panel that adds a
// line and the grid that lists them.
class TypedIndexValues : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        start({"INDICONT_PRIN", "INDICONT_VALO", "CUENTAS_PRIN"});
    }
    // Finds the action by the word in its data and stops at the first match. The early return also
    // keeps a successful call from reaching the failure recorded at the end.
    static void tool(Form* f, const char* bar, const QString& word)
    {
        for (QAction* a : find<QToolBar>(f, bar)->actions())
            if (a->data().toString() == word) {
                a->trigger();
                return;
            }
        // Records a failure without ending the test, so a missing tool is named in the output and
        // the checks that follow still run.
        ADD_FAILURE() << "no tool " << word.toStdString();
    }
    // A new index with its name, the line panel open on a date.
    void newIndex(Form* f)
    {
        // A refused case of the line panel leaves the panel open. Its value is emptied and the
        // panel dismissed here, before the next index is begun on the same form.
        if (find<QWidget>(f, "Indi_act")->isVisible()) {
            box(f, "Indi_dat(1)")->clear();
            find<QPushButton>(f, "Indi_acc_nok")->click();
        }
        // The values go before the indexes they belong to. With both tables emptied for each case,
        // the check can read the whole values table and find just what this case stored.
        run(QStringLiteral("delete from [INDICONT_VALO]"));
        run(QStringLiteral("delete from [INDICONT_PRIN]"));
        choose(f, QStringLiteral("Nuevo"));
        // The code box is passed with Return and nothing typed into it, so the test does not
        // depend on which code the index has.
        box(f, "Iacn_trb")->setFocus();
        key(f, Qt::Key_Return);
        pump();
        type(f, QStringLiteral("Nomb_trb"), QStringLiteral("ipc"));
        tool(f, "Indi_bar", QStringLiteral("Nuevo"));
        box(f, "Indi_dat(0)")->setText(QStringLiteral("01/03/2026"));
    }
};

// An index value typed into the line panel or straight into the grid is stored as it reads whole,
// or refused as it is left, kept as typed, and nothing is stored.
TEST_F(TypedIndexValues, APanelOrGridValueIsStoredAsTypedOrRefused)
{
    const QString refused = QStringLiteral("Valor no es un Número Válido !!");
    const struct {
        const char* name;
        bool grid;
        // What the confirmation tells after a refused value, in order. The grid needs one message
        // more than the panel.
        QStringList toldOnConfirming;
    } targets[] = {
        // The refused line stays in its open panel; the confirmation sends the user back to it.
        {"line panel", false, {refused}},
        {"grid cell", true, {refused, QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!")}},
    };
    const struct {
        const char* typed;
        const char* stored; // null: refused, nothing stored
    } cases[] = {
        {"1,234.56", nullptr}, {"1e5", nullptr},          {"abc", nullptr},  {"2A", nullptr},
        {"2ó", nullptr},       {"1.234,56", "1234.5600"}, {"7,5", "7.5000"},
    };
    for (const auto& target : targets) {
        SCOPED_TRACE(target.name);
        Form* f = openCode("RFCF", "FrmIACN");
        ASSERT_TRUE(f);
        auto* grid = find<QTableWidget>(f, "Indi_hoj");
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            // Read as UTF-8 because of "2ó": taken as Latin-1, the accented letter would turn into
            // two characters, and the test would type something else.
            const QString typed = QString::fromUtf8(c.typed);
            newIndex(f);
            if (target.grid) {
                // The grid has no line to type into until one is added, so a valid value of 1 goes
                // in through the panel first. The panel is then closed, and the cell is typed
                // over.
                box(f, "Indi_dat(1)")->setText(QStringLiteral("1"));
                find<QPushButton>(f, "Indi_acc_ok")->click();
                find<QPushButton>(f, "Indi_acc_nok")->click();
                ASSERT_EQ(grid->rowCount(), 1);
            }
            // Queued once for either target, although the panel's value is both left and then
            // offered to the OK button.
            if (!c.stored)
                scriptedUi().expect(refused);
            if (target.grid) {
                grid->setFocus(Qt::OtherFocusReason);
                grid->setCurrentCell(0, 1);
                QTest::keyClick(grid, Qt::Key_Delete);
                type(f, QStringLiteral("Indi_hoj"), typed);
                // Column 1 holds the value; going back to column 0 is what makes the grid read it.
                grid->setCurrentCell(0, 0);
                pump();
            } else {
                enter(f, "Indi_dat(1)", typed);
                find<QPushButton>(f, "Indi_acc_ok")->click();
                // A line taken leaves the panel open for the next one.
                if (c.stored)
                    find<QPushButton>(f, "Indi_acc_nok")->click();
            }
            EXPECT_TRUE(scriptedUi().allShown());
            if (!c.stored) {
                // Upper-casing covers the accented letter as well: "2ó" is expected back as "2Ó".
                EXPECT_EQ(target.grid ? grid->item(0, 1)->text() : box(f, "Indi_dat(1)")->text(), typed.toUpper());
                for (const QString& told : target.toldOnConfirming)
                    scriptedUi().expect(told);
            }
            accept(f);
            EXPECT_EQ(f->atRest(), c.stored != nullptr);
            // For a refused grid cell this must give "-" and not the 1 the line was added with,
            // which shows that the whole save stopped and not just the new value.
            EXPECT_EQ(q(QStringLiteral("select coalesce(string_agg(valo_iav::text, ','), '-') from [INDICONT_VALO]")),
                      c.stored ? QLatin1String(c.stored) : QStringLiteral("-"));
        }
        f->Cier_frm();
        pump();
    }
}

// Covers a whole-number box of a record that is also opened again after saving, which the other
// box tests here do not do with an emptied value.
class TypedEntryTypeOrder : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        start({"TIPOASIE_PRIN", "TIPOCOMP_CONT"});
    }
};

// An entry type's order is a whole number: a text that is none is refused as it is left, kept as
// typed and nothing is stored; a blank box stores 0.
TEST_F(TypedEntryTypeOrder, TheOrderIsStoredAsTypedOrRefused)
{
    const QString refused = QStringLiteral("O.E. no es un Número Válido !!");
    // "1," and "1e" begin with a good figure, so they would be stored as 1 if just the leading
    // part of the text were read.
    const struct {
        const char* typed;
        const char* stored; // null: refused, nothing stored
    } cases[] = {{"AB", nullptr}, {"1,", nullptr}, {"1e", nullptr}, {"12", "12"}, {"7", "7"}, {"", "0"}};
    Form* f = openCode("RFDA", "FrmTASI");
    ASSERT_TRUE(f);
    int code = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The codes run from T1 to T6 in the order of the cases, which the last part of the test
        // counts on.
        const QString tipo = QStringLiteral("T%1").arg(++code);
        openRecord(f, QStringLiteral("Nuevo"), "Tasi_trb", tipo);
        enter(f, "Nomb_trb", QStringLiteral("tipo"));
        if (!c.stored)
            scriptedUi().expect(refused);
        enter(f, "Orde_trb", QLatin1String(c.typed));
        // Checked on leaving and again after the confirmation, so each of the two refusals has to
        // come at its own moment.
        EXPECT_TRUE(scriptedUi().allShown());
        if (!c.stored) {
            EXPECT_EQ(box(f, "Orde_trb")->text(), QString::fromLatin1(c.typed).toUpper());
            scriptedUi().expect(refused);
        }
        accept(f);
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_EQ(f->atRest(), c.stored != nullptr);
        EXPECT_EQ(q(QStringLiteral("select coalesce(max(orde_tas::text), '-') from [TIPOASIE_PRIN] where tasi_tas = %1")
                        .arg(Lite_txt(tipo))),
                  c.stored ? QLatin1String(c.stored) : QStringLiteral("-"));
    }
    // Opened again and its order emptied, a type stores 0 as a new one does.
    openRecord(f, QStringLiteral("Abrir"), "Tasi_trb", QStringLiteral("T4"));
    // T4 is the fourth case, stored with "12". A case added before it or a change of order would
    // move that value to another code and break the checks that follow.
    ASSERT_TRUE(f->Datos()->isEnabled());
    EXPECT_EQ(box(f, "Orde_trb")->text(), QStringLiteral("12"));
    enter(f, "Orde_trb", QString());
    accept(f);
    EXPECT_TRUE(f->atRest());
    // Starting from 12 makes the result telling: an emptied box that was skipped in the save would
    // leave 12 behind.
    EXPECT_EQ(q(QStringLiteral("select orde_tas::text from [TIPOASIE_PRIN] where tasi_tas = 'T4'")),
              QStringLiteral("0"));
    f->Cier_frm();
    pump();
}

// Covers the panels of the report designer, where a line has to be taken into its list before the
// report itself can be saved with it.
class TypedReportNumbers : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        start({"INFORMES_COLU", "INFORMES_MACR", "INFORMES_USUA", "INFORMES_PARA", "INFORMES_PROC", "INFORMES_DETA",
               "INFORMES_PRIN"});
    }
    static void press(Form* f, const char* button)
    {
        find<QPushButton>(f, button)->click();
        pump();
    }
};

// A report's sheet, a parameter's width and a column's width typed with a comma and a point mixed
// up, an exponent or letters are refused as they are left, stay as typed, keep the line out of its
// list and stop the save; a good one is stored as the whole number it reads.
TEST_F(TypedReportNumbers, ADesignersNumberBoxesStoreTheNumberTypedOrRefuseIt)
{
    // Describes three panels built alike: the tool bar that opens each, the number box under test,
    // the buttons that take or drop the line, and the query that reads the number back.
    const struct {
        const char* caption;
        const char* bar;
        const char* box;
        const char* ok;
        const char* nok;
        // Gives the line what else it needs, so that when it is kept out of its list the number is
        // the cause.
        std::function<void(Form*)> fill; // the rest of the line, valid
        // SQL with one placeholder, filled with the report's code in the loop. It has to stay a
        // single aggregate, so that a report without lines gives "-".
        const char* stored;
    } targets[] = {
        {"Hoja de Trabajo", "Proc_bar", "Proc_dat_hoja", "Proc_acc_ok", "Proc_acc_nok",
         [](Form* f) {
             box(f, "Proc_dat_orde")->setFocus(Qt::OtherFocusReason);
             pump();
             find<QPlainTextEdit>(f, "Proc_dat_inst")->setPlainText(QStringLiteral("SELECT 1"));
         },
         "select coalesce(string_agg(hoja_ini::text, ','), '-') from [INFORMES_PROC] where info_ini = %1"},
        {"Ancho en Módulos", "Para_bar", "Para_dat_anch", "Para_acc_ok", "Para_acc_nok",
         [this](Form* f) {
             enter(f, "Para_dat_nomb", QStringLiteral("importe"));
             enter(f, "Para_dat_tipo", QStringLiteral("N"));
         },
         "select coalesce(string_agg(anch_inp::text, ','), '-') from [INFORMES_PARA] where info_inp = %1"},
        {"Ancho", "Colu_bar", "Colu_dat(4)", "Colu_acc_ok", "Colu_acc_nok",
         [this](Form* f) { enter(f, "Colu_dat(0)", QStringLiteral("a")); },
         "select coalesce(string_agg(anch_inc::text, ','), '-') from [INFORMES_COLU] where info_inc = %1"},
    };
    const struct {
        // Position in the targets above. The texts are listed by target because the boxes do not
        // share their rules: a sheet typed as 0 is stored as 1, and the widths try longer texts
        // such as "1.000", read as 1000.
        int target;
        const char* typed;
        const char* stored; // null: refused, nothing stored
    } cases[] = {
        {0, "a", nullptr},   {0, "0", "1"},        {0, "7", "7"},        {1, "1,234.56", nullptr}, {1, "1e5", nullptr},
        {1, "abc", nullptr}, {1, "1.000", "1000"}, {1, "12", "12"},      {2, "1,234.56", nullptr}, {2, "1e5", nullptr},
        {2, "abc", nullptr}, {2, "1,5", nullptr},  {2, "1.000", "1000"}, {2, "12", "12"},
    };
    Form* f = openCode("YOB", "FrmINFO");
    ASSERT_TRUE(f);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const auto& target = targets[cases[i].target];
        SCOPED_TRACE(std::string(target.box) + " " + cases[i].typed);
        // Padded to four figures here because the same text is typed as the code and compared in
        // the query.
        const QString code = QString::number(i + 1).rightJustified(4, u'0');
        const QString refused = QString::fromUtf8(target.caption) + QStringLiteral(" no es un Número Válido !!");
        openRecord(f, QStringLiteral("Nuevo"), "Info_trb", code);
        enter(f, "Nomb_trb", QStringLiteral("informe"));
        // This is the "Nuevo" of the panel's own bar, which opens a line, not the one that began
        // the report. It is found by object name within that bar so that the two are not mixed up.
        find<QToolBar>(f, target.bar)->findChild<QAction*>(QStringLiteral("Nuevo"))->trigger();
        pump();
        target.fill(f);
        QLineEdit* number = box(f, target.box);
        number->setFocus(Qt::OtherFocusReason);
        number->clear();
        type(f, QLatin1String(target.box), QLatin1String(cases[i].typed));
        // Reads back what the box really holds, which can differ from the keys sent, for instance
        // in the case of the letters. The later check compares with this and not with the text of
        // the case.
        const QString typed = number->text();
        if (!cases[i].stored)
            scriptedUi().expect(refused);
        key(f, Qt::Key_Return);
        pump();
        // The value has already been left with Return when the button is pressed. One message is
        // queued for both steps.
        press(f, target.ok);
        EXPECT_TRUE(scriptedUi().allShown());
        if (!cases[i].stored) {
            // The line stays in its panel, as typed, and the save stops on it.
            EXPECT_EQ(number->text(), typed);
            // The confirmation finds the refused line still in its open panel and tells it again,
            // so the report is not saved without it unnoticed.
            scriptedUi().expect(refused);
            accept(f);
            EXPECT_FALSE(f->atRest());
            EXPECT_EQ(q(QString::fromLatin1(target.stored).arg(Lite_txt(code))), QStringLiteral("-"));
        }
        // Closes the panel in both outcomes: after a good line it is still open for another, and
        // after a refused one this drops the line. The report can then be saved, with the number
        // in the first case and without the line in the second.
        press(f, target.nok);
        accept(f);
        ASSERT_TRUE(f->atRest());
        EXPECT_EQ(q(QString::fromLatin1(target.stored).arg(Lite_txt(code))),
                  cases[i].stored ? QLatin1String(cases[i].stored) : QStringLiteral("-"));
    }
    f->Cier_frm();
    pump();
}

// Covers one article of one price list, whose price, margin and bonus are kept in three tables
// with different numbers of decimals.
class TypedPriceDetail : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        start({"LISTPREC_ARTI_HIST", "LISTPREC_ARTI", "LISTPREC_MARG", "LISTPREC_BONI", "LISTPREC_USUA"});
        // The currency, the article type and the article are inserted just when absent, as their
        // tables are not among those passed to start and may already hold them.
        run(QStringLiteral("insert into [MONEDAS_PRIN] (mone_mon, nomb_mon) select 'P', 'PESOS' where not exists "
                           "(select 1 from [MONEDAS_PRIN] where mone_mon = 'P')"));
        run(QStringLiteral("insert into [TIPOARTI_PRIN] (tart_tar, nomb_tar) select 'ZTN', 'TIPEADOS' where not "
                           "exists (select 1 from [TIPOARTI_PRIN] where tart_tar = 'ZTN')"));
        run(QStringLiteral("insert into [ARTICULO_PRIN] (arti_art, nomb_art, tart_rgt, tart_art) select 'ZTN1', "
                           "'ARANDELA', tart_rgt, tart_tar from [TIPOARTI_PRIN] where tart_tar = 'ZTN' and not "
                           "exists (select 1 from [ARTICULO_PRIN] where arti_art = 'ZTN1')"));
        // The list is removed and made again, so it has a new key, and the values read by that key
        // belong to this test.
        run(QStringLiteral("delete from [LISTPREC_PRIN] where list_lis = '0077'"));
        list = q(QStringLiteral("insert into [LISTPREC_PRIN] (list_lis, nomb_lis, mone_lis, rest_lis) values "
                                "('0077', 'TIPEADA', 'P', 0) returning list_rgt"));
        inicio().Fepr_par = QStringLiteral("#,##0.00");
    }
    static void press(Form* f, const QString& word)
    {
        for (QAction* a : find<QToolBar>(f, "Arti_bar")->actions())
            if (a->data().toString() == word)
                a->trigger();
        pump();
    }
    static void click(Form* f, const char* button)
    {
        find<QPushButton>(f, button)->click();
        pump();
    }
    // Key of list 0077 as text, returned by its insert; the query for a stored value filters by
    // it.
    QString list;
};

// The price, margin and bonus typed in the entry panel of a list's price detail, or typed or
// pasted on its grid: a text that is no number read whole, one with more decimals than its column,
// a negative value or a price beyond its column stays as typed, is told and stops the save; a
// margin or bonus above 100 becomes 100, in the panel and on the grid alike.
TEST_F(TypedPriceDetail, APriceOrPercentageOfTheDetailIsStoredAsTypedOrRefused)
{
    const struct {
        const char* name;
        const char* view;    // the view's option
        int column;          // the panel's box and the grid's column
        const char* caption; // names it in a refusal
        const char* value;   // the value stored and its table
        const char* table;
        // True when the row is put straight into the grid; false when it goes through the entry
        // panel, which checks the value as it is left.
        bool grid;
    } targets[] = {
        {"panel price", "Area_trb_prec", 4, "Precio Unit.", "prec_lpa", "LISTPREC_ARTI", false},
        {"panel margin", "Area_trb_marg", 5, "% Mrg.", "marg_lpm", "LISTPREC_MARG", false},
        {"panel bonus", "Area_trb_boni", 6, "% Bonif.", "boni_lpb", "LISTPREC_BONI", false},
        {"grid price", "Area_trb_prec", 4, "Precio Unit", "prec_lpa", "LISTPREC_ARTI", true},
        {"grid margin", "Area_trb_marg", 5, "Marg.", "marg_lpm", "LISTPREC_MARG", true},
        {"grid bonus", "Area_trb_boni", 6, "Bonif.", "boni_lpb", "LISTPREC_BONI", true},
    };
    // Counts the rows of the targets so that the results of each case have as many places. A
    // target added above needs its result in every case, since a missing one is null and means
    // refused.
    constexpr int Targets = int(std::size(targets));
    // The ends of the messages, put after the caption, because each target has its own caption
    // even for the same value: "% Mrg." in the panel and "Marg." on the grid.
    const char* const number = " no es un Número Válido !!";
    const char* const range = " Está Fuera de Rango !!";
    const char* const cents = " no Puede Tener Más de 2 Decimales !!";
    // The order of the rules shows in the results. A margin of 99999999999 becomes 100, while a
    // price that large is out of range. Yet "1.234.567,891", also above 100, is refused as a
    // margin for its third decimal, so the decimals are judged before the value is brought down;
    // the price takes it as 1234567.8910.
    const struct {
        const char* typed;
        const char* why;             // the refusal after the caption
        const char* stored[Targets]; // null: refused, the value stored before stays
    } cases[] = {
        {"1,234.56", number, {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}},
        {"1e5", number, {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}},
        {"abc", number, {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}},
        {"12.5", nullptr, {"12.5000", "12.50", "12.50", "12.5000", "12.50", "12.50"}},
        {"1.234.5", number, {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}},
        {"12,5", nullptr, {"12.5000", "12.50", "12.50", "12.5000", "12.50", "12.50"}},
        {"150", nullptr, {"150.0000", "100.00", "100.00", "150.0000", "100.00", "100.00"}},
        {"1.234,56", nullptr, {"1234.5600", "100.00", "100.00", "1234.5600", "100.00", "100.00"}},
        {"12.345", nullptr, {"12345.0000", "100.00", "100.00", "12345.0000", "100.00", "100.00"}},
        {"99999999999", range, {nullptr, "100.00", "100.00", nullptr, "100.00", "100.00"}},
        {"1.234.567,891", cents, {"1234567.8910", nullptr, nullptr, "1234567.8910", nullptr, nullptr}},
        {"12,34567", cents, {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}},
        {"-5", range, {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}},
    };
    Form* f = openCode("RXAABA", "FrmLPRD");
    ASSERT_TRUE(f);
    auto* grid = find<QTreeWidget>(f, "Arti_lvw");
    for (int t = 0; t < Targets; ++t) {
        const auto& target = targets[t];
        SCOPED_TRACE(target.name);
        // The column and the table come from the target and the list's key from SetUp. The test
        // enters a single article, so the maximum is simply its value, or "-" before any is
        // stored.
        const QString stored = QStringLiteral("select coalesce(max(%1::text), '-') from [%2] where list_rgt = %3")
                                   .arg(QLatin1String(target.value), QLatin1String(target.table), list);
        // Builds the name of the panel's box, "Arti_dat(4)" for the price. It is kept in a
        // variable because the helpers take a plain pointer into it.
        const QByteArray panelBox = QStringLiteral("Arti_dat(%1)").arg(target.column).toLatin1();
        // The value a refusal must leave in place. It starts from the database and is read again
        // after each case, so "1.234.5", which follows "12.5", must leave a price of 12.5000.
        QString before = q(stored);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            const char* expected = c.stored[t];
            // A price of four decimals refuses a fifth with its own count.
            const QString told = QString::fromUtf8(target.caption)
                                 + (expected ? QString()
                                    : target.column == 4 && QLatin1String(c.typed) == QLatin1String("12,34567")
                                        ? QStringLiteral(" no Puede Tener Más de 4 Decimales !!")
                                        : QString::fromUtf8(c.why));
            choose(f, QStringLiteral("Abrir"));
            enter(f, "List_trb", QStringLiteral("0077"));
            find<QRadioButton>(f, target.view)->click();
            pump();
            if (target.grid) {
                // The article's row as a spreadsheet pastes it, its value as it stands.
                QList<QVariant> row{QStringLiteral("ZTN"), QStringLiteral("ZTN1"), QStringLiteral("ARANDELA"),
                                    QStringLiteral("P")};
                // Fills the columns between the currency and the value: none for the price in
                // column 4, one for the margin, two for the bonus.
                while (row.size() < target.column)
                    row << QString();
                row << QString::fromLatin1(c.typed).toUpper();
                // The row enters without passing through the panel, so nothing is told yet; for
                // the grid the refusal is queued further down, just before the confirmation.
                Agre_lvw(grid, row);
            } else {
                press(f, QStringLiteral("Nuevo"));
                enter(f, "Arti_dat(0)", QStringLiteral("ZTN"));
                enter(f, "Arti_dat(1)", QStringLiteral("ZTN1"));
                if (!expected)
                    scriptedUi().expect(told);
                enter(f, panelBox.constData(), QLatin1String(c.typed));
                EXPECT_TRUE(scriptedUi().allShown());
                click(f, "Arti_acc_ok");
                if (!expected) {
                    // Kept as typed, and the row stays in the panel.
                    EXPECT_EQ(box(f, panelBox.constData())->text(), QString::fromLatin1(c.typed).toUpper());
                    // A refused row must not have reached the grid, even though the OK button was
                    // pressed on it.
                    EXPECT_EQ(grid->topLevelItemCount(), 0);
                } else {
                    click(f, "Arti_acc_nok");
                }
            }
            // At the confirmation the refusal is told for both ways of entry. The grid adds the
            // general message, so it needs two in this order.
            if (!expected) {
                scriptedUi().expect(told);
                if (target.grid)
                    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
            }
            accept(f);
            EXPECT_TRUE(scriptedUi().allShown());
            EXPECT_EQ(f->atRest(), expected != nullptr);
            EXPECT_EQ(q(stored), expected ? QLatin1String(expected) : before);
            if (!f->atRest()) {
                // Given up, the detail saves what is left: nothing.
                if (target.grid)
                    grid->clear();
                else
                    click(f, "Arti_acc_nok");
                // With the refused row gone, this save must go through and leave the earlier value
                // alone, which shows that an empty detail does not wipe what the list had. It also
                // puts the form at rest for the next case.
                accept(f);
                ASSERT_TRUE(f->atRest());
                EXPECT_EQ(q(stored), before);
            }
            before = q(stored);
        }
    }
    f->Cier_frm();
    pump();
}

// Covers a journal entry in the house currency P, with a second currency D, whose rate is asked
// for in a grid of its own.
class TypedEntryRates : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        start({"ASIENTOS_PRIN", "ASIENTOS_DETA", "ASIENTOS_CUEN", "ASIENTOS_PARI", "ASIENTOS_OBSE", "ASIENTOS_RELA",
               "TIPOASIE_PRIN", "NUMERADO_PRIN", "CUENTAS_PRIN", "CUENTAS_DETA", "AFECTACI_PRIN", "MERCADOS_PRIN",
               "MONEDAS_PRIN", "PARIDADE_PRIN", "PARAMETR_PRIN", "COMPROBA_PRIN"});
        // The statements run in the order listed. The parameters name P as the currency for the
        // period of 2026, and D has a rate of 2 from its first day, so D is the currency the rates
        // grid has to show.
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
        // The clock is fixed on a day inside the seeded period and after the date of D's rate, so
        // the test gives the same result whenever it is run.
        scriptedSeams().fixedNow = QDateTime(QDate(2026, 3, 10), QTime(9, 0));
    }
    // Types into a cell (0-based row) and leaves it for the given column.
    void cell(Form* f, const char* grid, int row, int column, const QString& text, int leaveTo)
    {
        // Works as a user replaces a cell: go to it, press Delete, type, and move to another
        // column. With an empty text the Delete alone changes the cell, which is how the blank
        // rate is tried.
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
        // What the grid shows differs from what is stored: a good "3,5" is written out as
        // "3,500000", a refused text stays in upper case, and an emptied cell stays blank although
        // 0 is stored.
        const char* shown;  // the cell once left
    } cases[] = {{"1,234.56", nullptr, "1,234.56"},
                 {"1e5", nullptr, "1E5"},
                 {"abc", nullptr, "ABC"},
                 {"3,5", "3.500000", "3,500000"},
                 {"", "0.000000", ""}};
    Form* f = openCode("RFAA", "FrmASIE");
    ASSERT_TRUE(f);
    // Number of entries stored so far. The table is counted whole, so with three refusals first it
    // must stay at 0, then go to 1 and 2.
    int saved = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        choose(f, QStringLiteral("Nuevo"));
        Sele_cbx(combo(f, "Tasi_cbx"), QStringLiteral("DIA"));
        // The focus goes to the number and back to the type, with the events pumped each time, as
        // a user would pass through them; the data of the entry are expected to be open after
        // that.
        box(f, "Nume_trb")->setFocus(Qt::TabFocusReason);
        pump();
        combo(f, "Tasi_cbx")->setFocus(Qt::TabFocusReason);
        pump();
        ASSERT_TRUE(f->Datos()->isEnabled());
        Sele_cbx(combo(f, "Afec_cbx"), q(QStringLiteral("select afec_rgt from [AFECTACI_PRIN]")));
        Sele_cbx(combo(f, "Merc_cbx"), q(QStringLiteral("select merc_rgt from [MERCADOS_PRIN]")));
        // A debit of 10 on one account and a credit of 10 on the other make the entry balance, so
        // that the rate is what decides whether it is saved.
        cell(f, "Cuen_hoj", 0, 0, QStringLiteral("11"), 3);
        cell(f, "Cuen_hoj", 0, 3, QStringLiteral("10"), 0);
        cell(f, "Cuen_hoj", 1, 0, QStringLiteral("41"), 4);
        cell(f, "Cuen_hoj", 1, 4, QStringLiteral("10"), 0);
        auto* rates = find<QTableWidget>(f, "Pari_hoj");
        // One row is expected, for D. The cell typed into below is in that row, so the test stops
        // here if it is absent.
        ASSERT_EQ(rates->rowCount(), 1);
        if (!c.stored)
            scriptedUi().expect(refused);
        cell(f, "Pari_hoj", 0, 2, QLatin1String(c.typed), 1);
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_EQ(rates->item(0, 2)->text(), QLatin1String(c.shown));
        // A good entry leads to the offer to print, which is answered with Cancel so that nothing
        // goes to a printer. A refused rate gives its own message again instead.
        scriptedUi().expect(c.stored ? QStringLiteral("Disponga la Impresora para Impresión de Asiento !!") : refused,
                            c.stored ? Answer::Cancel : Answer::Ok);
        accept(f);
        EXPECT_EQ(f->atRest(), c.stored != nullptr);
        EXPECT_EQ(q(QStringLiteral("select count(*) from [ASIENTOS_PRIN]")).toInt(), saved + (c.stored ? 1 : 0));
        if (c.stored) {
            ++saved;
            // The entry just saved is the one with the highest key, and its rate is picked by
            // currency.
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

#include <QComboBox>
#include <QToolBar>
#include <QTreeWidget>

namespace velmor::test {
namespace {

// Shared by the tests of fund movements, bed types and beds, and by the query that lists those
// movements by year.
class TypedFundsAndBeds : public MasterFormTest {
protected:
    void SetUp() override
    {
        MasterFormTest::SetUp();
        start({"FONDOS_PRIN", "PRESUPUE_PRIN", "APLICACI_PRIN", "FORMPAGO_PRIN", "PLAZAS_DISP", "PLAZAS_PRIN",
               "TIPOPLAZ_REQU", "TIPOPLAZ_PRIN"});
        // The payment form comes first because the application refers to it by its code E. The
        // forms then find the application by its name, COSEGUROS.
        run(QStringLiteral("insert into [FORMPAGO_PRIN] (fpag_fpg, nomb_fpg) values ('E', 'EFECTIVO')"));
        run(QStringLiteral("insert into [APLICACI_PRIN] (apli_apl, nomb_apl, movi_apl, fpag_apl) values ('0001', "
                           "'COSEGUROS', 1, 'E')"));
        // The type ZZ gives the beds something to choose. Its code stays clear of those the test
        // makes, which run from AA to HH.
        run(QStringLiteral("insert into [TIPOPLAZ_PRIN] (tpla_tpl, nomb_tpl, inte_tpl) values ('ZZ', 'SALA', 30)"));
    }
};

// A movement's amount typed with a comma and a point mixed up, an exponent or letters is refused
// as it is left, stays as typed and stops the save. A slot length keeps its own rule: what is no
// number read whole counts as none and becomes the least, 30, never a number made of its figures.
TEST_F(TypedFundsAndBeds, AnAmountOrASlotLengthIsStoredAsItReadsWhole)
{
    const QString amount = QStringLiteral("Importe no es un Número Válido !!");
    // Returns a function bound to one box. The Tab key leaves the box as a user does, which sets
    // off the check of its value.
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
    // Gives a code of two equal letters for each case, "AA" for the first and "HH" for the eighth;
    // beyond 26 cases it would run out of letters.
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
             // Setting the index from code does not make Qt emit activated, which is sent when a
             // user chooses. It is emitted by hand so that the form reacts as to a real choice.
             Q_EMIT impu->activated(impu->currentIndex());
             // The remark is what identifies the movement afterwards. It is stored in upper case,
             // so the query below looks for "CASO 0" where "caso 0" was typed.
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
    // The two slot lengths have no null: "abc" and "20" both end as the least, 30, while "45" is
    // kept. "1.234,5" is stored as 1234 there, without its decimal, and as 1234.50 in the amount.
    const struct {
        const char* typed;
        const char* stored[Targets]; // null: refused, nothing stored
    } cases[] = {
        {"1,234.56", {nullptr, "30", "30"}},    {"1e5", {nullptr, "30", "30"}},
        {"abc", {nullptr, "30", "30"}},         {"12abc", {nullptr, "30", "30"}},
        {"45", {"45.00", "45", "45"}},          {"1.234,5", {"1234.50", "1234", "1234"}},
        {"1.440", {"1440.00", "1440", "1440"}}, {"20", {"20.00", "30", "30"}},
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
            // Applies in practice to the amount, the one target with refusals. The messages for
            // the confirmation are queued here, after the check on leaving, so that the two do not
            // mix.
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

// The money boxes of the forms by their names: each takes what its column holds as typed, or
// refuses it as it is left and at the confirmation with the same message, and nothing is stored.
// A third decimal in a box of cents is refused, never rounded; a point groups thousands; an
// amount beyond the column is told before the server sees it.
TEST_F(TypedFundsAndBeds, AMoneyBoxStoresWhatItsColumnHoldsAsTypedOrRefusesIt)
{
    // Adds the tax tables to those the fixture has started, as just this test of the fixture opens
    // the tax form.
    start({"IMPUESTO_CTIM", "IMPUESTO_RELA", "IMPUESTO_PRIN", "CATEIMPO_PRIN", "COMPROBA_IMPU", "TIPOLIQI_IMPU"});
    const auto leave = [this](Form* f, const char* name, const QString& text) {
        box(f, name)->setFocus(Qt::TabFocusReason);
        box(f, name)->clear();
        type(f, QLatin1String(name), text);
        key(f, Qt::Key_Tab);
        pump();
    };
    // A simpler description than Target: one message serves both on leaving and at the
    // confirmation, and it is made from the caption of the box and the reason in the case.
    const struct {
        const char* menu;
        const char* form;
        const char* box;
        const char* caption;
        std::function<void(Form*, int)> prepare;
        std::function<QString(int)> stored;
    } targets[] = {
        {"PA", "FrmFOND", "Impo_trb", "Importe",
         [this](Form* f, int i) {
             choose(f, QStringLiteral("Nuevo"));
             QComboBox* impu = combo(f, "Impu_cbx");
             impu->setCurrentIndex(impu->findText(QStringLiteral("COSEGUROS")));
             Q_EMIT impu->activated(impu->currentIndex());
             // Another word than in the test above, so the remark says which test a movement
             // belongs to; it too is looked up in upper case.
             type(f, QStringLiteral("Obse_trb"), QStringLiteral("dinero %1").arg(i));
         },
         [](int i) {
             return MasterFormTest::q(
                 QStringLiteral("select coalesce(max(impo_fnd::text), '-') from [FONDOS_PRIN] where obse_fnd = %1")
                     .arg(Lite_txt(QStringLiteral("DINERO %1").arg(i))));
         }},
        {"RNCC", "FrmIMPU", "Mini_trb", "Imp. Mínimo",
         [this](Form* f, int i) {
             openRecord(f, QStringLiteral("Nuevo"), "Impu_trb", QString::number(i + 1));
             enter(f, "Nomb_trb", QStringLiteral("iva"));
         },
         [](int i) {
             return MasterFormTest::q(QStringLiteral("select coalesce(max(impo_imp_mini::text), '-') from "
                                                     "[IMPUESTO_PRIN] where impu_imp = %1")
                                          .arg(Lite_txt(QString::number(i + 1).rightJustified(4, u'0'))));
         }},
    };
    const struct {
        const char* typed;
        const char* why; // after the caption; null: stored as `stored`
        const char* stored;
    } cases[] = {
        {"0,005", " no Puede Tener Más de 2 Decimales !!", nullptr},
        {"12,345", " no Puede Tener Más de 2 Decimales !!", nullptr},
        {"1.234.567,891", " no Puede Tener Más de 2 Decimales !!", nullptr},
        {"1234.567", " no Puede Tener Más de 2 Decimales !!", nullptr},
        {"1.234.5", " no es un Número Válido !!", nullptr},
        {"12.5", nullptr, "12.50"},
        {"99999999999", " Está Fuera de Rango !!", nullptr},
        {"12.345", nullptr, "12345.00"},
        {"9.999.999.999,99", nullptr, "9999999999.99"},
        {"0,50", nullptr, "0.50"},
    };
    for (const auto& target : targets) {
        SCOPED_TRACE(target.form);
        Form* f = openCode(target.menu, target.form);
        ASSERT_TRUE(f);
        for (int i = 0; i < int(std::size(cases)); ++i) {
            const auto& c = cases[i];
            SCOPED_TRACE(c.typed);
            target.prepare(f, i);
            // For a text that is stored there is no reason, and the result is just the caption,
            // which is then not used.
            const QString told = QString::fromUtf8(target.caption) + QString::fromUtf8(c.why ? c.why : "");
            if (c.why)
                scriptedUi().expect(told);
            leave(f, target.box, QLatin1String(c.typed));
            EXPECT_TRUE(scriptedUi().allShown());
            if (c.why) {
                EXPECT_EQ(box(f, target.box)->text(), QLatin1String(c.typed));
                scriptedUi().expect(told);
            }
            accept(f);
            EXPECT_TRUE(scriptedUi().allShown());
            EXPECT_EQ(f->atRest(), c.why == nullptr);
            // Each case has its own remark or code, so "-" means that this text stored nothing,
            // whatever the cases before it did.
            EXPECT_EQ(target.stored(i), c.why ? QStringLiteral("-") : QLatin1String(c.stored));
        }
        f->Cier_frm();
        pump();
    }
}

// The year of the fund queries by year: a text that is no number read whole runs no query, stays
// as typed and is told; a year runs it.
TEST_F(TypedFundsAndBeds, AQueryYearThatIsNoNumberRunsNoQuery)
{
    // A movement on the last day of 2026, so that a query for that year has a line to find and
    // would miss it if the period ended too soon.
    run(QStringLiteral("insert into [FONDOS_PRIN] (fond_fnd, apli_rgt, fech_fnd, movi_fnd, fpag_fnd, impo_fnd, "
                       "usua_fnd) select '00000001', apli_rgt, '2026-12-31 10:00', 1, 'E', 100, 'ADMIN' from "
                       "[APLICACI_PRIN]"));
    const QString told = QStringLiteral("Año no es un Número Válido !!");
    for (const char* menu : {"PNAD", "PND"}) {
        SCOPED_TRACE(menu);
        Form* f = openCode(menu, "FrmCFND");
        ASSERT_TRUE(f);
        auto* list = find<QTreeWidget>(f, "Anal_lvw");
        // Triggers the query from its tool bar by the word in the action's data, then pumps the
        // events so that the result is in the list when it is checked.
        const auto refresh = [f] {
            for (QAction* a : find<QToolBar>(f, "Anal_bar")->actions())
                if (a->data().toString() == Act::Actualizar)
                    a->trigger();
            pump();
        };
        // A four-figure box keeps "1,23" of "1,234.56".
        for (const char* typed : {"1,234.56", "1e5", "abc", "2O26"}) {
            SCOPED_TRACE(typed);
            // The list is emptied before each query, so a line found in it afterwards can come
            // from this query alone.
            list->clear();
            box(f, "Anio_trb")->setFocus(Qt::OtherFocusReason);
            box(f, "Anio_trb")->clear();
            type(f, QStringLiteral("Anio_trb"), QLatin1String(typed));
            // The box keeps four characters at most, so the text to compare with is what it holds
            // before the query and not what was typed. In "2O26" the second character is the
            // letter O, not a zero.
            const QString held = box(f, "Anio_trb")->text();
            scriptedUi().expect(told);
            refresh();
            EXPECT_TRUE(scriptedUi().allShown());
            EXPECT_EQ(box(f, "Anio_trb")->text(), held);
            EXPECT_EQ(list->topLevelItemCount(), 0);
        }
        // The good year is typed on the same form after the refusals, which shows that a refused
        // year does not block the next query.
        box(f, "Anio_trb")->clear();
        type(f, QStringLiteral("Anio_trb"), QStringLiteral("2026"));
        refresh();
        EXPECT_TRUE(scriptedUi().allShown());
        QStringList imputations;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            imputations << list->topLevelItem(i)->text(1).trimmed();
        // Looks for the seeded application among the lines of column 1, without fixing how many
        // lines there are or where it stands; the names are trimmed first so that spaces around
        // them do not matter.
        EXPECT_TRUE(imputations.contains(QStringLiteral("COSEGUROS")));
        f->Cier_frm();
        pump();
    }
}

} // namespace
} // namespace velmor::test
