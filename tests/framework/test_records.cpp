// A whole master declared: a detail record joined to its main one, a code taken meanwhile, the
// combos of other masters and the public look-up.
#include "core/sqlexec.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/masterlookup.h"
#include "framework/vocabulary.h"
#include "support/formtest.h"
#include "support/sandbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTableWidget>

using namespace velmor;
using namespace velmor::test;

namespace {

// A professional and its detail row, a charge taken by its code and two combos of masters.
class FrmPROF final : public Form {
public:
    FrmPROF() : Form(QStringLiteral("FrmPROF"), QStringLiteral("PROFESIONALES"))
    {
        Arma_bar({QStringLiteral("ABM")});
        // The last argument names the record in messages, as in "Profesional Inexistente !!" and
        // "Profesional Existente !!".
        prin.key(addText(Inicial_frm(), QStringLiteral("Prof_trb"), QStringLiteral("Código :")),
                 QStringLiteral("prof_prf"), QStringLiteral("Profesional"));
        nomb = prin.bind(addText(Datos(), QStringLiteral("Nomb_trb"), QStringLiteral("Nombre :")),
                         QStringLiteral("nomb_prf"), Bind::Required);
        espe = prin.bind(addCombo(Datos(), QStringLiteral("Espe_cbx"), QStringLiteral("Especialidad :")),
                         QStringLiteral("espe_prf"));
        sect = prin.bind(addCombo(Datos(), QStringLiteral("Sect_cbx"), QStringLiteral("Sector :")),
                         QStringLiteral("sect_rgt"));
        // The box holds the charge's code, while the row stores its key: typing "T1" saves in
        // carg_rgt_turn the carg_rgt of the CARGOS_PRIN row whose carg_crg is "T1". An emptied box
        // stores Null.
        carg = prin.refer(addText(Datos(), QStringLiteral("Carg_trb"), QStringLiteral("Cargo :")),
                          QStringLiteral("carg_rgt_turn"), QStringLiteral("CARGOS_PRIN"), QStringLiteral("carg_rgt"),
                          QStringLiteral("carg_crg"));
        // Shows the name of the charge through the same reference as the box above, so reading a
        // row with "T1" fills it with "TURNO".
        cargName = prin.show(addText(Datos(), QStringLiteral("Nomb_crg"), QStringLiteral("Nombre :")),
                             QStringLiteral("carg_rgt_turn"), QStringLiteral("CARGOS_PRIN"), QStringLiteral("carg_rgt"),
                             QStringLiteral("nomb_crg"));
        tele = deta.bind(addText(Datos(), QStringLiteral("Tele_trb"), QStringLiteral("Teléfonos :")),
                         QStringLiteral("tele_prd"));
        obse = deta.bind(addText(Datos(), QStringLiteral("Obse_trb"), QStringLiteral("Observaciones :")),
                         QStringLiteral("obse_prd"), Bind::AnyLength);
        // With no column named, the two rows are tied by the main row's key, prof_rgt, which is
        // known only once the main row has been inserted.
        prin.join(deta);
        // Left without its last argument, the combo stores the master's code, such as "CAR" in
        // espe_prf. The next one passes true and stores the master's key, to suit sect_rgt.
        Llen_mae(espe, QStringLiteral("ESPECIAL_PRIN"), QStringLiteral("<NINGUNA>"));
        Llen_mae(sect, QStringLiteral("SECTORES_PRIN"), QString(), true);
        setRecord(prin, nomb);
    }
    // Default initializers run before the constructor body, so both records exist when the body
    // binds boxes to them.
    Record prin{QStringLiteral("PROFESIO_PRIN")};
    Record deta{QStringLiteral("PROFESIO_DETA")};
    QLineEdit *nomb, *carg, *cargName, *tele, *obse;
    QComboBox *espe, *sect;
};

// A contract with the one row per contract that nothing shows.
class FrmCONT final : public Form {
public:
    FrmCONT() : Form(QStringLiteral("FrmCONT"), QStringLiteral("CONTRATOS"))
    {
        Arma_bar({QStringLiteral("ABM")});
        prin.key(addText(Inicial_frm(), QStringLiteral("Cont_trb"), QStringLiteral("Código :")),
                 QStringLiteral("cont_con"), QStringLiteral("Contrato"));
        nomb = prin.bind(addText(Datos(), QStringLiteral("Nomb_trb"), QStringLiteral("Nombre :")),
                         QStringLiteral("nomb_con"), Bind::Required);
        // Here the tie is the code itself: cont_cod receives "0001", not a generated key. No box
        // is bound to the detail.
        prin.join(deta, QStringLiteral("cont_cod"));
        setRecord(prin, nomb);
    }
    Record prin{QStringLiteral("CONTRATO_PRIN")};
    Record deta{QStringLiteral("CONTRATO_DETA")};
    QLineEdit* nomb;
};

class Records : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        // Details go before their main rows, and professionals before the charges, specialities
        // and sectors they point to, so that no row is deleted while another may still refer to
        // it.
        for (const char* table : {"PROFESIO_DETA", "PROFESIO_PRIN", "CARGOS_PRIN", "ESPECIAL_PRIN", "SECTORES_PRIN",
                                  "CONTRATO_DETA", "CONTRATO_PRIN"})
            Grab_sql(QStringLiteral("delete from [%1]").arg(QLatin1String(table)));
        logIn(QStringLiteral("ADMIN"), QStringLiteral("9"));
    }
    // Takes a new form up to the point where its code has been read: the action, the code, then
    // Return. Each call opens another form, so what it shows comes from the database and not from
    // boxes filled earlier.
    FrmPROF* begin(const QString& action, const QString& code)
    {
        FrmPROF* f = open(new FrmPROF);
        choose(f, action);
        type(f, QStringLiteral("Prof_trb"), code);
        key(f, Qt::Key_Return);
        return f;
    }
    // The inner join gives a row only if the detail carries the key of that professional, so the
    // result proves the tie as well as the values. The coalesce is needed because in SQL a Null
    // joined with || makes the whole text Null.
    static QString detail(const QString& code)
    {
        return Rspt_sql(
            QStringLiteral("select d.tele_prd || '|' || coalesce(d.obse_prd, 'Null') from [PROFESIO_DETA] d "
                           "join [PROFESIO_PRIN] p on p.prof_rgt = d.prof_rgt where p.prof_prf = ")
            + Lite_txt(code));
    }
    static QString count(const QString& table)
    {
        return Rspt_sql(QStringLiteral("select count(*) from [%1]").arg(table));
    }
};

TEST_F(Records, JoinedDetailIsInsertedWithTheNewKeyReadInTheJoinAndUpdatedByTheKey)
{
    // The charge is stored first, since the form has to find "T1" to turn it into a key.
    Grab_sql(QStringLiteral("insert into [CARGOS_PRIN] (carg_crg, nomb_crg) values ('T1', 'TURNO')"));
    // Another professional's detail must not be touched by the updates of this one.
    const QString other = Rspt_sql(
        QStringLiteral("insert into [PROFESIO_PRIN] (prof_prf, nomb_prf) values ('P2', 'OTRO') returning prof_rgt"));
    Grab_sql(QStringLiteral("insert into [PROFESIO_DETA] (prof_rgt, tele_prd) values (%1, '999')").arg(other));

    FrmPROF* f = begin(QStringLiteral("Nuevo"), QStringLiteral("P1"));
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("PEREZ"));
    type(f, QStringLiteral("Carg_trb"), QStringLiteral("T1"));
    type(f, QStringLiteral("Tele_trb"), QStringLiteral("4444"));
    choose(f, QStringLiteral("Aceptar"));
    // The remarks box was left blank, and a blank text is stored as Null.
    EXPECT_EQ(detail(QStringLiteral("P1")), QStringLiteral("4444|Null"));
    EXPECT_EQ(Rspt_sql(QStringLiteral("select c.carg_crg from [PROFESIO_PRIN] p join [CARGOS_PRIN] c "
                                      "on c.carg_rgt = p.carg_rgt_turn where p.prof_prf = 'P1'")),
              QStringLiteral("T1"));

    FrmPROF* g = begin(QStringLiteral("Abrir"), QStringLiteral("P1"));
    EXPECT_EQ(g->tele->text(), QStringLiteral("4444"));
    EXPECT_EQ(g->carg->text(), QStringLiteral("T1"));
    EXPECT_EQ(g->cargName->text(), QStringLiteral("TURNO"));
    g->tele->clear();
    type(g, QStringLiteral("Tele_trb"), QStringLiteral("5555"));
    type(g, QStringLiteral("Obse_trb"), QStringLiteral("NOCHE"));
    // Emptying the code box has to release the reference, not leave the old key in place.
    g->carg->clear();
    choose(g, QStringLiteral("Aceptar"));
    EXPECT_EQ(detail(QStringLiteral("P1")), QStringLiteral("5555|NOCHE"));
    EXPECT_EQ(detail(QStringLiteral("P2")), QStringLiteral("999|Null"));
    // One row for each professional: the second save updated the detail of P1 and did not insert
    // another.
    EXPECT_EQ(count(QStringLiteral("PROFESIO_DETA")), QStringLiteral("2"));
    // The key is cast to text because coalesce needs both its arguments to be of one type.
    EXPECT_EQ(Rspt_sql(QStringLiteral("select coalesce(carg_rgt_turn::text, 'Null') from [PROFESIO_PRIN] "
                                      "where prof_prf = 'P1'")),
              QStringLiteral("Null"));

    // A main row without its detail is not read as a whole record.
    Grab_sql(QStringLiteral("insert into [PROFESIO_PRIN] (prof_prf, nomb_prf) values ('P3', 'SOLO')"));
    scriptedUi().expect(QStringLiteral("Profesional Inexistente !!"));
    begin(QStringLiteral("Ver"), QStringLiteral("P3"));
}

// Joined by the code: made on "Nuevo", and a main row stored without it still reads.
TEST_F(Records, ADetailThatShowsNothingIsMadeWithTheRowAndLeftOutOfTheRead)
{
    FrmCONT* f = open(new FrmCONT);
    choose(f, QStringLiteral("Nuevo"));
    type(f, QStringLiteral("Cont_trb"), QStringLiteral("0001"));
    key(f, Qt::Key_Return);
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("GENERAL"));
    choose(f, QStringLiteral("Aceptar"));
    // The query joins the codes of all detail rows, so "0001" alone shows that exactly one was
    // made and that it carries the contract's code.
    EXPECT_EQ(Rspt_sql(QStringLiteral("select string_agg(cont_cod, ',') from [CONTRATO_DETA]")),
              QStringLiteral("0001"));

    // Stored past the form, so this contract has no detail row. Unlike the professional P3, it
    // must still open.
    Grab_sql(QStringLiteral("insert into [CONTRATO_PRIN] (cont_con, nomb_con) values ('0002', 'SOLO')"));
    choose(f, QStringLiteral("Abrir"));
    type(f, QStringLiteral("Cont_trb"), QStringLiteral("0002"));
    key(f, Qt::Key_Return);
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(f->nomb->text(), QStringLiteral("SOLO"));
    // Reading the contract "0002" did not make the detail it lacks.
    EXPECT_EQ(count(QStringLiteral("CONTRATO_DETA")), QStringLiteral("1"));
}

TEST_F(Records, ADetailValueThatDoesNotFitRefusesTheWholeSave)
{
    FrmPROF* f = begin(QStringLiteral("Nuevo"), QStringLiteral("P1"));
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("PEREZ"));
    // One character more than the 32 allowed. QLineEdit::setText() cuts its text at maxLength, so
    // the message can appear only because Bind::AnyLength lets the box hold more, leaving the
    // check to "Aceptar".
    f->obse->setText(QString(33, QLatin1Char('o')));
    scriptedUi().expect(QStringLiteral("Observaciones no Puede Tener Más de 32 Caracteres !!"));
    choose(f, QStringLiteral("Aceptar"));
    // The value at fault belongs to the detail, yet the main row must not be stored either. The
    // form stays in "Nuevo", so the user can shorten the text and accept again.
    EXPECT_EQ(count(QStringLiteral("PROFESIO_PRIN")), QStringLiteral("0"));
    EXPECT_EQ(count(QStringLiteral("PROFESIO_DETA")), QStringLiteral("0"));
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
}

// The code was free when it was read; another workstation stores it before this one confirms.
TEST_F(Records, ACodeTakenByAnotherWorkstationIsToldInsideTheLock)
{
    FrmPROF* f = begin(QStringLiteral("Nuevo"), QStringLiteral("P1"));
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("PEREZ"));
    type(f, QStringLiteral("Tele_trb"), QStringLiteral("4444"));
    // A connection of its own plays the other workstation. It writes after Return has found the
    // code free and before "Aceptar", the gap that the check on Return cannot cover.
    auto other = adminConnection(testDatabase());
    ASSERT_TRUE(other->exec("insert into profesio_prin (prof_prf, nomb_prf) values ('P1', 'GOMEZ')").ok());

    scriptedUi().expect(QStringLiteral("Profesional Existente !!"));
    choose(f, QStringLiteral("Aceptar"));
    ASSERT_FALSE(scriptedUi().shown().isEmpty());
    EXPECT_EQ(scriptedUi().shown().last().style, MB::Exclamation);
    // The query has no condition: the other workstation's row is the only one in the table. No
    // detail was left behind for the refused record either.
    EXPECT_EQ(Rspt_sql(QStringLiteral("select nomb_prf from [PROFESIO_PRIN]")), QStringLiteral("GOMEZ"));
    EXPECT_EQ(count(QStringLiteral("PROFESIO_DETA")), QStringLiteral("0"));
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    // What was typed stays in the form, so the refusal costs the user nothing but a new code.
    EXPECT_EQ(f->nomb->text(), QStringLiteral("PEREZ"));
}

// The live rows by name, the empty choice first when named; codes or keys as the column holds.
TEST_F(Records, MasterComboListsTheLiveRowsAndStoresTheirCodeOrKey)
{
    // "TRA" goes in before "CAR" so that the order by name cannot come from the order of
    // insertion.
    Grab_sql(QStringLiteral("insert into [ESPECIAL_PRIN] (espe_esp, nomb_esp) values ('TRA', 'TRAUMATOLOGIA')"));
    Grab_sql(QStringLiteral("insert into [ESPECIAL_PRIN] (espe_esp, nomb_esp) values ('CAR', 'CARDIOLOGIA')"));
    // A date in anul marks a row as annulled, so "ANTIGUA" must be absent from the list.
    Grab_sql(QStringLiteral("insert into [ESPECIAL_PRIN] (espe_esp, nomb_esp, anul) values ('VIE', 'ANTIGUA', now())"));
    const QString guardia = Rspt_sql(
        QStringLiteral("insert into [SECTORES_PRIN] (sect_sec, nomb_sec) values ('G', 'GUARDIA') returning sect_rgt"));

    // The form's constructor calls Llen_mae, so the masters have their rows before begin() builds
    // the form.
    FrmPROF* f = begin(QStringLiteral("Nuevo"), QStringLiteral("P1"));
    QStringList shown;
    for (int i = 0; i < f->espe->count(); ++i)
        shown << f->espe->itemText(i);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("<NINGUNA>"), QStringLiteral("CARDIOLOGIA"),
                                  QStringLiteral("TRAUMATOLOGIA")}));
    // This combo was given no name for an empty choice, so "GUARDIA" is its single item.
    EXPECT_EQ(f->sect->count(), 1);

    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("PEREZ"));
    // Sele_cbx selects by the value to be stored, not by the text shown: a code for the
    // speciality, a key for the sector.
    Sele_cbx(f->espe, QStringLiteral("CAR"));
    Sele_cbx(f->sect, guardia);
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_EQ(Rspt_sql(QStringLiteral("select espe_prf || '|' || sect_rgt from [PROFESIO_PRIN]")),
              QStringLiteral("CAR|") + guardia);
}

// The endings of a look-up, on a grid's cell as on a text box.
TEST_F(Records, LookupEndsAsItsSearchFound)
{
    // The values of found are, in order, whether a row was found, whether it is annulled, the code
    // to write back, the name, and the reason it cannot be used. Only the second case returns the
    // name and changes the cell; the other three return nothing, show a message and leave "ec" as
    // it was typed.
    const struct {
        const char* name;
        Found found;
        const char* result;
        const char* message;
        const char* cellAfter;
    } cases[] = {
        {"nothing found", {}, "", "Ítem Inexistente !!", "ec"},
        {"found by its name: the code is written back", {true, false, "ECO", "ECOGRAFIA", {}}, "ECOGRAFIA", "", "ECO"},
        {"cancelled", {true, true, {}, "ECOGRAFIA", {}}, "", "Ítem Anulado !!", "ec"},
        {"found but not usable", {true, false, {}, "ECOGRAFIA", "Sin Cobertura !!"}, "", "Sin Cobertura !!", "ec"},
    };
    QTableWidget grid(1, 1);
    // The look-up is given the grid and no position, so the current cell tells it where to read
    // and write.
    grid.setCurrentCell(0, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new item, as the second one leaves "ECO" in the cell. The grid
        // owns its items and deletes the one replaced.
        grid.setItem(0, 0, new QTableWidgetItem(QStringLiteral("ec")));
        if (*c.message)
            scriptedUi().expect(QString::fromUtf8(c.message));
        QString seen;
        // The function passed in stands for the search. It keeps the text it was handed, to be
        // checked below, and gives the answer of the case, so these endings need no rows in the
        // database.
        EXPECT_EQ(Look_fnc(&grid, QStringLiteral("S"),
                           [&](const QString& typed) {
                               seen = typed;
                               return c.found;
                           }),
                  QString::fromUtf8(c.result));
        EXPECT_EQ(seen, QStringLiteral("ec"));
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_EQ(grid.item(0, 0)->text(), QString::fromUtf8(c.cellAfter));
    }

    // The plain search of a master: its exact code, within the filter.
    Grab_sql(QStringLiteral("insert into [SECTORES_PRIN] (sect_sec, nomb_sec, soli_sec) values ('G', 'GUARDIA', 1)"));
    // The typed code is in lower case and the stored one in upper case; they have to match all the
    // same.
    QLineEdit box(QStringLiteral("g"));
    EXPECT_EQ(Mast_fnc(&box, QStringLiteral("SECTORES_PRIN"), QStringLiteral("S")), QStringLiteral("GUARDIA"));
    scriptedUi().expect(QStringLiteral("Ítem Inexistente !!"));
    // The row has soli_sec = 1, so under this filter the very code that was just found no longer
    // exists, and the box takes the error colour.
    EXPECT_EQ(Mast_fnc(&box, QStringLiteral("SECTORES_PRIN"), QStringLiteral("S"), QStringLiteral("soli_sec = 0")),
              QString());
    EXPECT_EQ(backColor(&box), ErrorColor);
}

// Data types: the same code in several areas, each its own row.
class FrmTDAT final : public Form {
public:
    FrmTDAT() : Form(QStringLiteral("FrmTDAT"), QStringLiteral("TIPOS DE DATOS"))
    {
        Arma_bar({QStringLiteral("ABM")});
        // The area is the scope and the type is the code within it: "KG" may be stored under both
        // "ZZA" and "ZZB", and a code is found or refused only among the rows of the area typed.
        rec.within(addText(Inicial_frm(), QStringLiteral("Area_trb"), QStringLiteral("Área :")),
                   QStringLiteral("area_tdt"));
        rec.key(addText(Inicial_frm(), QStringLiteral("Tipo_trb"), QStringLiteral("Código :")),
                QStringLiteral("tdat_tdt"), QStringLiteral("Tipo de Dato"));
        setRecord(rec, rec.bind(addText(Datos(), QStringLiteral("Nomb_trb"), QStringLiteral("Nombre :")),
                                QStringLiteral("nomb_tdt"), Bind::Required));
    }
    Record rec{QStringLiteral("TIPODATO_PRIN")};
};

class ScopedRecords : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        // Only the areas beginning with "ZZ" belong to these tests, so the other data types in the
        // table are left alone. rows() looks at the same areas.
        Grab_sql(QStringLiteral("delete from [TIPODATO_PRIN] where area_tdt like 'ZZ%'"));
        Grab_sql(QStringLiteral("insert into [TIPODATO_PRIN] (area_tdt, tdat_tdt, nomb_tdt) values "
                                "('ZZA', 'KG', 'KILO A'), ('ZZB', 'KG', 'KILO B')"));
        logIn(QStringLiteral("ADMIN"), QStringLiteral("9"));
        // One form serves the whole test, so each action also shows that the one before left the
        // form ready for another.
        f = open(new FrmTDAT);
    }
    // The area is filled before Return is pressed on the code, because the read needs both.
    void begin(const QString& action, const QString& area, const QString& code)
    {
        choose(f, action);
        type(f, QStringLiteral("Area_trb"), area);
        type(f, QStringLiteral("Tipo_trb"), code);
        key(f, Qt::Key_Return);
    }
    // Writes each row as area.code=name, with "*" after the name of an annulled one, so the rows
    // of SetUp give "ZZA.KG=KILO A,ZZB.KG=KILO B". The order by area keeps the text the same on
    // every run.
    static QString rows()
    {
        return Rspt_sql(QStringLiteral("select string_agg(area_tdt || '.' || tdat_tdt || '=' || nomb_tdt || "
                                       "case when anul is null then '' else '*' end, ',' order by area_tdt) "
                                       "from [TIPODATO_PRIN] where area_tdt like 'ZZ%'"));
    }
    FrmTDAT* f = nullptr;
};

TEST_F(ScopedRecords, ACodeIsReadWrittenAndToldWithinItsScope)
{
    // Both areas hold "KG", so getting "KILO B" proves that the area took part in the search.
    // Lower case is accepted in both boxes.
    begin(QStringLiteral("Ver"), QStringLiteral("zzb"), QStringLiteral("kg"));
    EXPECT_EQ(find<QLineEdit>(f, QStringLiteral("Nomb_trb"))->text(), QStringLiteral("KILO B"));

    // The message is scripted before begin(), because the code is refused as soon as Return is
    // pressed, before any "Aceptar".
    scriptedUi().expect(QStringLiteral("Tipo de Dato Existente !!"));
    begin(QStringLiteral("Nuevo"), QStringLiteral("ZZA"), QStringLiteral("KG"));
    EXPECT_TRUE(scriptedUi().allShown());
    // The same code is free in an area that does not have it yet.
    begin(QStringLiteral("Nuevo"), QStringLiteral("ZZC"), QStringLiteral("KG"));
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("KILO C"));
    choose(f, QStringLiteral("Aceptar"));

    begin(QStringLiteral("Abrir"), QStringLiteral("ZZA"), QStringLiteral("KG"));
    // After the read the record holds the key of the row in "ZZA"; the code alone would fit three
    // rows by now.
    EXPECT_EQ(f->rec.key(),
              Rspt_sql(QStringLiteral("select tdat_rgt from [TIPODATO_PRIN] where area_tdt = 'ZZA'")).toInt());
    find<QLineEdit>(f, QStringLiteral("Nomb_trb"))->clear();
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("KILOGRAMO"));
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_EQ(rows(), QStringLiteral("ZZA.KG=KILOGRAMO,ZZB.KG=KILO B,ZZC.KG=KILO C"));

    // "Anular" keeps the row and marks it, while "Eliminar" takes it out: "ZZB" gains its "*" and
    // "ZZC" disappears.
    begin(QStringLiteral("Anular"), QStringLiteral("ZZB"), QStringLiteral("KG"));
    choose(f, QStringLiteral("Aceptar"));
    begin(QStringLiteral("Eliminar"), QStringLiteral("ZZC"), QStringLiteral("KG"));
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_EQ(rows(), QStringLiteral("ZZA.KG=KILOGRAMO,ZZB.KG=KILO B*"));

    // Stored meanwhile in the same scope by another workstation: told inside the lock.
    begin(QStringLiteral("Nuevo"), QStringLiteral("ZZD"), QStringLiteral("LB"));
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("LIBRA"));
    // The temporary connection lives until the end of the full expression, so the row is stored
    // and ok() read before it closes.
    ASSERT_TRUE(adminConnection(testDatabase())
                    ->exec("insert into tipodato_prin (area_tdt, tdat_tdt, nomb_tdt) values ('ZZD', 'LB', 'OTRA')")
                    .ok());
    scriptedUi().expect(QStringLiteral("Tipo de Dato Existente !!"));
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    EXPECT_EQ(rows(), QStringLiteral("ZZA.KG=KILOGRAMO,ZZB.KG=KILO B*,ZZD.LB=OTRA"));
}

// A user with a box of every kind a record binds: its text, option, order, dates and, in the
// detail row, a check box.
class FrmUSUA final : public Form {
public:
    FrmUSUA() : Form(QStringLiteral("FrmUSUA"), QStringLiteral("USUARIOS"))
    {
        Arma_bar({QStringLiteral("ABM")});
        prin.key(addText(Inicial_frm(), QStringLiteral("Usua_trb"), QStringLiteral("Código :")),
                 QStringLiteral("usua_usu"), QStringLiteral("Usuario"));
        prin.bind(addText(Datos(), QStringLiteral("Nomb_trb"), QStringLiteral("Nombre :")), QStringLiteral("nomb_usu"));
        // Each option gives its control name, its caption and its code; the code, "U" or "G", is
        // what tipo_usu holds.
        tipo = new OptionGroup(Datos(), QStringLiteral("Tipo_opt"), QStringLiteral("Tipo"),
                               {{QStringLiteral("Tipo_trb(0)"), QStringLiteral("Usuario"), QStringLiteral("U")},
                                {QStringLiteral("Tipo_trb(1)"), QStringLiteral("Grupo"), QStringLiteral("G")}});
        prin.bind(tipo, QStringLiteral("tipo_usu"));
        orde = prin.bind(addText(Datos(), QStringLiteral("Sect_trb"), QStringLiteral("Sector :")),
                         QStringLiteral("sect_rgt"));
        prin.bind(addDate(Datos(), QStringLiteral("Vali_trb_inic"), QStringLiteral("Desde :")),
                  QStringLiteral("vali_usu_inic"));
        // The end date is bound through a text box and the start date through a date box, so the
        // test covers both ways of showing a date and time.
        prin.bind(addText(Datos(), QStringLiteral("Vali_trb_fina"), QStringLiteral("Hasta :")),
                  QStringLiteral("vali_usu_fina"));
        deta.bind(addCheck(Datos(), QStringLiteral("Mens_trb"), QStringLiteral("Mensajería")),
                  QStringLiteral("mens_usd"));
        prin.join(deta);
        setRecord(prin);
        // The form's own default: a user of no kind is shown as a user.
        CodeRead read = prin.codeRead(nullptr);
        read.fill = [this](const Recordset* row) {
            prin.read(row);
            if (tipo->code().isEmpty())
                tipo->setCode(QStringLiteral("U"));
        };
        setCodeRead(read);
    }
    bool Grab_frm(const QString& action) override
    {
        // A blank order stands for 0, as the masters' orders do.
        Cero_box(orde);
        return Form::Grab_frm(action);
    }
    Record prin{QStringLiteral("USUARIOS_PRIN")};
    Record deta{QStringLiteral("USUARIOS_DETA")};
    OptionGroup* tipo;
    QLineEdit* orde;
};

class UntouchedRecords : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        logIn(QStringLiteral("ADMIN"), QStringLiteral("9"));
        // The details go first, as they are found through the keys of their users, which would be
        // gone once the users were deleted.
        Grab_sql(QStringLiteral("delete from [USUARIOS_DETA] where usua_rgt in (select usua_rgt from "
                                "[USUARIOS_PRIN] where usua_usu like 'ZZ%')"));
        Grab_sql(QStringLiteral("delete from [USUARIOS_PRIN] where usua_usu like 'ZZ%'"));
    }
    // Each bound column of the user, Null shown as "-".
    static QString stored(const QString& code)
    {
        // concat_ws leaves out Null arguments, which would move later values into the wrong place,
        // so each column is turned into "-" first and the text has six parts. The left join keeps
        // a user without a detail, with "-" as the last part.
        return Rspt_sql(QStringLiteral("select concat_ws('|', coalesce(u.nomb_usu, '-'), coalesce(u.tipo_usu, '-'), "
                                       "coalesce(u.sect_rgt::text, '-'), coalesce(u.vali_usu_inic::text, '-'), "
                                       "coalesce(u.vali_usu_fina::text, '-'), coalesce(d.mens_usd::text, '-')) "
                                       "from [USUARIOS_PRIN] u left join [USUARIOS_DETA] d on d.usua_rgt = "
                                       "u.usua_rgt where u.usua_usu = ")
                        + Lite_txt(code));
    }
    FrmUSUA* begin(const QString& action, const QString& code)
    {
        FrmUSUA* f = open(new FrmUSUA);
        choose(f, action);
        type(f, QStringLiteral("Usua_trb"), code);
        key(f, Qt::Key_Return);
        return f;
    }
};

// A row read and accepted with its boxes as they were shown writes back what it held: Null stays
// Null under a blank box, an unticked box, the form's own default option and a date box's
// proposal, and a time stays under a date box; what the user changes is written, and a new
// record writes what its boxes hold.
TEST_F(UntouchedRecords, WhatTheUserLeftAsItWasReadIsWrittenBackAsItWasStored)
{
    // The six parts are the name, the kind, the order, the start, the end and the check box.
    const QString none = QStringLiteral("-|-|-|-|-|-");
    // The times of day are there because a date box edited by day would lose them: they last only
    // if an untouched column keeps its stored value.
    const QString timed = QStringLiteral("ANA|U|7|2026-03-04 10:11:12|2027-05-06 13:14:15|1");
    const struct {
        const char* name;
        QString stored;                  // the row as another program left it
        std::function<void(Form*)> edit; // what the user changes, nothing when null
        QString saved;                   // the row after "Aceptar"
    } cases[] = {
        {"every column Null", none, nullptr, none},
        {"every column given", timed, nullptr, timed},
        {"the box ticked and the order typed", none,
         [this](Form* f) {
             // From a row of Nulls only these two columns change, to 1 and 3. The kind stays Null
             // although the form shows "U", and the dates stay Null as well.
             find<QCheckBox>(f, "Mens_trb")->setChecked(true);
             type(f, QStringLiteral("Sect_trb"), QStringLiteral("3"));
         },
         QStringLiteral("-|-|3|-|-|1")},
        {"the box unticked and the dates moved", timed,
         [](Form* f) {
             find<QCheckBox>(f, "Mens_trb")->setChecked(false);
             // A new date is written without the old time, so 10:11:12 becomes 00:00:00. The text
             // box reads day before month: "07/05/2027" is stored as 2027-05-07.
             find<QDateEdit>(f, "Vali_trb_inic")->setDate(QDate(2026, 3, 5));
             find<QLineEdit>(f, "Vali_trb_fina")->setText(QStringLiteral("07/05/2027"));
         },
         QStringLiteral("ANA|U|7|2026-03-05 00:00:00|2027-05-07 00:00:00|0")},
        {"the order emptied", timed, [](Form* f) { find<QLineEdit>(f, "Sect_trb")->clear(); },
         QStringLiteral("ANA|U|0|2026-03-04 10:11:12|2027-05-06 13:14:15|1")},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a user of its own, "ZZ1" to "ZZ4", so no case can see what another saved.
        const QString code = QStringLiteral("ZZ%1").arg(++n);
        const QStringList v = c.stored.split(QLatin1Char('|'));
        // Turns a part of the stored text into SQL: "-" becomes Null, a text is quoted and a
        // number goes in as it is. For the second case value(1, true) is 'U' in quotes and
        // value(2, false) is a bare 7.
        const auto value = [&](int i, bool text) {
            return v[i] == u"-" ? QStringLiteral("Null") : text ? Lite_txt(v[i]) : v[i];
        };
        ASSERT_TRUE(Grab_sql(
            QStringLiteral("insert into [USUARIOS_PRIN] (usua_usu, nomb_usu, tipo_usu, sect_rgt, "
                           "vali_usu_inic, vali_usu_fina) values (%1, %2, %3, %4, %5, %6)")
                .arg(Lite_txt(code), value(0, true), value(1, true), value(2, false), value(3, true), value(4, true))));
        // Adds the detail only if the user has none, so that exactly one is there for the update
        // that follows, which sets the check box value of the case.
        ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [USUARIOS_DETA] (usua_rgt) select usua_rgt from "
                                            "[USUARIOS_PRIN] u where usua_usu = %1 and not exists (select 1 from "
                                            "[USUARIOS_DETA] d where d.usua_rgt = u.usua_rgt)")
                                 .arg(Lite_txt(code))));
        ASSERT_TRUE(Grab_sql(QStringLiteral("update [USUARIOS_DETA] set mens_usd = %1 where usua_rgt = (select "
                                            "usua_rgt from [USUARIOS_PRIN] where usua_usu = %2)")
                                 .arg(value(5, false), Lite_txt(code))));
        // Checks the preparation itself: if the row did not start as the case says, the comparison
        // after "Aceptar" would prove nothing.
        ASSERT_EQ(stored(code), c.stored);
        FrmUSUA* f = begin(QStringLiteral("Abrir"), code);
        if (c.edit)
            c.edit(f);
        choose(f, QStringLiteral("Aceptar"));
        EXPECT_TRUE(f->atRest());
        EXPECT_EQ(stored(code), c.saved);
        // The form is closed and the pending events are run before the next case opens its own.
        f->Cier_frm();
        pump();
    }
    // A new user's boxes left as "Nuevo" shows them: the unticked box and the blank order store 0.
    FrmUSUA* f = begin(QStringLiteral("Nuevo"), QStringLiteral("ZZN"));
    // Day before month again: this is the first of February, as the stored 2027-02-01 shows.
    find<QLineEdit>(f, "Vali_trb_fina")->setText(QStringLiteral("01/02/2027"));
    find<QDateEdit>(f, "Vali_trb_inic")->setDate(QDate(2027, 1, 1));
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_TRUE(f->atRest());
    EXPECT_EQ(stored(QStringLiteral("ZZN")), QStringLiteral("-|U|0|2027-01-01 00:00:00|2027-02-01 00:00:00|0"));
}

} // namespace
