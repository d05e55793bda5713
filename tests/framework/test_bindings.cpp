// Controls bound to columns: what a bound form writes, reads back and refuses.
#include "core/sqlexec.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/pictures.h"
#include "framework/vocabulary.h"
#include "sampleform.h"
#include "support/formtest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextEdit>

using namespace velmor;
using namespace velmor::test;

namespace {

// One control of each kind over the practices.
class FrmPRAC final : public Form {
public:
    FrmPRAC() : Form(QStringLiteral("FrmPRAC"), QStringLiteral("PRÁCTICAS"))
    {
        Arma_bar({QStringLiteral("ABM")});
        // The code box sits in the opening frame and not among the data, as it has to be filled in
        // before the record can be looked up.
        rec.key(addText(Inicial_frm(), QStringLiteral("Prac_trb"), QStringLiteral("Código :")),
                QStringLiteral("prac_pra"), QStringLiteral("Práctica"));
        // Without AsTyped the text is turned into capitals, so "ecografía" is stored as
        // "ECOGRAFÍA".
        nomb = rec.bind(addText(Datos(), QStringLiteral("Nomb_trb"), QStringLiteral("Nombre :")),
                        QStringLiteral("nomb_pra"), Bind::Required);
        // AsTyped keeps the case, which a path needs. AnyLength lets the box take more than the
        // column's 32 characters, so that a long text is refused on saving and not cut while
        // typing.
        obse = rec.bind(addText(Datos(), QStringLiteral("Obse_trb"), QStringLiteral("Observaciones :")),
                        QStringLiteral("obse_pra"), Bind::AsTyped | Bind::AnyLength);
        // The same call serves text and numbers: what the box accepts follows from the column's
        // type, here a decimal (12,2) and below a smallint.
        impo = rec.bind(addText(Datos(), QStringLiteral("Impo_trb"), QStringLiteral("Importe :")),
                        QStringLiteral("impo_pra"));
        carg = rec.bind(addText(Datos(), QStringLiteral("Carg_trb"), QStringLiteral("Cargo :")),
                        QStringLiteral("carg_pra"));
        // The member carries an underscore because auto is a C++ keyword.
        auto_ = rec.bind(addCheck(Datos(), QStringLiteral("Auto_trb"), QStringLiteral("Autoriza")),
                         QStringLiteral("auto_pra"));
        // Each option carries the code it stands for, and the group is bound as one control: the
        // column receives the code of the checked option.
        tipo = new OptionGroup(Datos(), QStringLiteral("Tipo_frm"), QStringLiteral("Tipo"));
        tipo->add(QStringLiteral("Tipo_trb_ambu"), QStringLiteral("Ambulatoria"), QStringLiteral("AMB"));
        tipo->add(QStringLiteral("Tipo_trb_inte"), QStringLiteral("Internación"), QStringLiteral("INT"));
        rec.bind(tipo, QStringLiteral("tipo_pra"));
        comp = rec.bind(addCombo(Datos(), QStringLiteral("Comp_cbx"), QStringLiteral("Complejidad :")),
                        QStringLiteral("comp_pra"));
        // An empty code is the combo's way to say Null. The other code holds an apostrophe on
        // purpose, so a save that did not quote it properly would fail.
        Agre_cbx(comp, QStringLiteral("<NINGUNA>"), QString());
        Agre_cbx(comp, QStringLiteral("ALTA"), QStringLiteral("A'1"));
        deta = rec.bind(addRich(Datos(), QStringLiteral("Deta_trb"), QStringLiteral("Detalle :")),
                        QStringLiteral("deta_pra"));
        // The names are, in order, the practice's own column, the other table, the key to store
        // from it and the code that the combo shows and selects by.
        cargo = rec.refer(addCombo(Datos(), QStringLiteral("Cgrg_cbx"), QStringLiteral("Cargo Asociado :")),
                          QStringLiteral("carg_rgt"), QStringLiteral("CARGOS_PRIN"), QStringLiteral("carg_rgt"),
                          QStringLiteral("carg_crg"));
        // The list is read while the form is being built, so a test has to insert its positions
        // before it opens the form.
        Llen_cbx(cargo, QStringLiteral("select carg_crg, nomb_crg from [CARGOS_PRIN] order by carg_crg"), QString());
        xlts = rec.bind(Imag_fld(Datos(), QStringLiteral("Xlts_trb"), QStringLiteral("Xlts_acc"), 100).picture,
                        QStringLiteral("xlts_pra"));
        setRecord(rec, nomb);
    }
    // Initialised where it is declared, so the record exists before the constructor's body binds
    // controls to it.
    Record rec{QStringLiteral("PRACTICA_PRIN")};
    // Kept so the tests can reach the controls directly; the constructor assigns each of these
    // pointers.
    QLineEdit *nomb, *obse, *impo, *carg;
    QCheckBox* auto_;
    OptionGroup* tipo;
    QComboBox* comp;
    QComboBox* cargo;
    QTextEdit* deta;
    QLabel* xlts;
};

// A practice whose complexity must be chosen.
class FrmCOMP final : public Form {
public:
    FrmCOMP() : Form(QStringLiteral("FrmCOMP"), QStringLiteral("PRÁCTICAS"))
    {
        Arma_bar({QStringLiteral("ABM")});
        rec.key(addText(Inicial_frm(), QStringLiteral("Prac_trb"), QStringLiteral("Código :")),
                QStringLiteral("prac_pra"), QStringLiteral("Práctica"));
        nomb = rec.bind(addText(Datos(), QStringLiteral("Nomb_trb"), QStringLiteral("Nombre :")),
                        QStringLiteral("nomb_pra"), Bind::Required);
        // On a combo, Required means that the chosen item must have a code that is not empty.
        comp = rec.bind(addCombo(Datos(), QStringLiteral("Comp_cbx"), QStringLiteral("Complejidad :")),
                        QStringLiteral("comp_pra"), Bind::Required);
        // The test selects by position, so the order matters: index 0 is the empty choice and
        // index 1 is ALTA.
        Agre_cbx(comp, QStringLiteral("<NINGUNA>"), QString());
        Agre_cbx(comp, QStringLiteral("ALTA"), QStringLiteral("A"));
        setRecord(rec, nomb);
    }
    Record rec{QStringLiteral("PRACTICA_PRIN")};
    QLineEdit* nomb;
    QComboBox* comp;
};

// A practice whose "Abrir" writes only what the user changed.
class FrmCHNG final : public Form {
public:
    FrmCHNG() : Form(QStringLiteral("FrmCHNG"), QStringLiteral("PRÁCTICAS"))
    {
        Arma_bar({QStringLiteral("ABM")});
        rec.key(addText(Inicial_frm(), QStringLiteral("Prac_trb"), QStringLiteral("Código :")),
                QStringLiteral("prac_pra"), QStringLiteral("Práctica"));
        rec.bind(addText(Datos(), QStringLiteral("Nomb_trb"), QStringLiteral("Nombre :")), QStringLiteral("nomb_pra"),
                 Bind::Required);
        rec.bind(addText(Datos(), QStringLiteral("Obse_trb"), QStringLiteral("Observaciones :")),
                 QStringLiteral("obse_pra"));
        // Changes what a save does with obse_pra: left alone in the form, it is not sent to the
        // server, so a newer value there survives.
        rec.changedOnly();
        setRecord(rec);
    }
    Record rec{QStringLiteral("PRACTICA_PRIN")};
};

class Bindings : public FormTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, before any statement is sent or a user is logged in.
        FormTest::SetUp();
        // Tables are emptied before each test, since the tests reuse the code P1 and some of them
        // count all the rows of a table.
        Grab_sql(QStringLiteral("delete from [PRACTICA_PRIN]"));
        Grab_sql(QStringLiteral("delete from [CARGOS_PRIN]"));
        Grab_sql(QStringLiteral("delete from [ESPECIAL_PRIN]"));
        Grab_sql(QStringLiteral("delete from [PROFESIO_PRIN]"));
        // The user's name matters to the tests: a saved record carries ADMIN in altabaja.
        logIn(QStringLiteral("ADMIN"), QStringLiteral("9"));
    }
    // Opens a new form on each call, so what a test then sees was read from the database and not
    // left over in the controls of an earlier form. Return in the code box is what looks up the
    // record.
    FrmPRAC* begin(const QString& action, const QString& code)
    {
        FrmPRAC* f = open(new FrmPRAC);
        choose(f, action);
        type(f, QStringLiteral("Prac_trb"), code);
        key(f, Qt::Key_Return);
        return f;
    }
    // Takes any SQL expression, not just column names. Without a row P1 a plain column reads as an
    // empty string, while count(*) still answers 0.
    static QString row(const QString& columns)
    {
        return Rspt_sql(QStringLiteral("select ") + columns
                        + QStringLiteral(" from [PRACTICA_PRIN] where prac_pra = 'P1'"));
    }
};

TEST_F(Bindings, NuevoWritesEveryKindWithItsBuilderAndAbrirShowsItBack)
{
    // The directory is deleted when the test ends, so the picture stays on disk for the save and
    // for the size comparison after it.
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("x.png"));
    QPixmap(3, 3).save(png);

    // Typed in lower case on purpose: row() looks for 'P1', so the checks only pass if the code is
    // stored in capitals.
    FrmPRAC* f = begin(QStringLiteral("Nuevo"), QStringLiteral("p1"));
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("ecografía"));
    type(f, QStringLiteral("Obse_trb"), QStringLiteral("/home/ana/Informes"));
    type(f, QStringLiteral("Impo_trb"), QStringLiteral("1234,5"));
    f->auto_->setChecked(true);
    f->tipo->setCode(QStringLiteral("INT"));
    Sele_cbx(f->comp, QStringLiteral("A'1"));
    f->deta->setHtml(QStringLiteral("<b>Ayuno</b> previo"));
    // The picture's file path travels in the Tag property of the label; the save reads the file
    // from there.
    f->xlts->setProperty("Tag", png);
    choose(f, QStringLiteral("Aceptar"));

    // The pieces are joined with ||, where a single Null would make the whole text Null. Only
    // carg_pra was left empty, so it alone needs the coalesce. The amount typed as 1234,5 comes
    // back as 1234.50 because the column keeps two decimals.
    EXPECT_EQ(row("nomb_pra || '|' || obse_pra || '|' || impo_pra || '|' || auto_pra || '|' || tipo_pra || '|' || "
                  "comp_pra || '|' || coalesce(carg_pra::text, 'Null') || '|' || altabaja"),
              QStringLiteral("ECOGRAFÍA|/home/ana/Informes|1234.50|1|INT|A'1|Null|ADMIN"));
    // Qt writes its own HTML for a rich text and may express bold as a font-weight style, so
    // either form is accepted.
    EXPECT_TRUE(row("deta_pra").contains(QStringLiteral("<b>Ayuno</b>"))
                || row("deta_pra").contains(QStringLiteral("font-weight")));
    // Equal lengths show that the whole file was stored and not just its path.
    EXPECT_EQ(row("length(xlts_pra)").toInt(), QFile(png).size());

    // A stored record shows every value as stored; the amount keeps its cents.
    FrmPRAC* g = begin(QStringLiteral("Abrir"), QStringLiteral("P1"));
    EXPECT_EQ(g->nomb->text(), QStringLiteral("ECOGRAFÍA"));
    EXPECT_EQ(g->obse->text(), QStringLiteral("/home/ana/Informes"));
    EXPECT_EQ(g->impo->text(), QStringLiteral("1234,50"));
    EXPECT_EQ(g->carg->text(), QString());
    EXPECT_TRUE(g->auto_->isChecked());
    EXPECT_EQ(g->tipo->code(), QStringLiteral("INT"));
    EXPECT_EQ(Codi_cbx(g->comp).text(), QStringLiteral("A'1"));
    EXPECT_EQ(g->deta->toPlainText(), QStringLiteral("Ayuno previo"));
    EXPECT_FALSE(g->xlts->pixmap().isNull());

    // Cleared values store Null; an unknown stored code checks no option.
    Grab_sql(QStringLiteral("update [PRACTICA_PRIN] set tipo_pra = 'ZZZ'"));
    // The form g was read before the update above, so it still shows INT. Its save writes every
    // bound column and replaces ZZZ.
    g->impo->clear();
    g->deta->clear();
    Sele_cbx(g->comp, QString());
    choose(g, QStringLiteral("Aceptar"));
    EXPECT_EQ(row("coalesce(impo_pra::text, 'Null') || coalesce(deta_pra, 'Null') || coalesce(comp_pra, 'Null')"),
              QStringLiteral("NullNullNull"));
    FrmPRAC* h = begin(QStringLiteral("Ver"), QStringLiteral("P1"));
    EXPECT_EQ(h->tipo->code(), QStringLiteral("INT")); // the save wrote the option shown
    Grab_sql(QStringLiteral("update [PRACTICA_PRIN] set tipo_pra = 'ZZZ'"));
    // A new form is needed to read the changed code. ZZZ belongs to no option, so none is checked
    // and the group's code is empty.
    FrmPRAC* i = begin(QStringLiteral("Ver"), QStringLiteral("P1"));
    EXPECT_EQ(i->tipo->code(), QString());
}

// A combo of another master's codes stores that master's key and shows its code back; a code
// gone by the time of the save stores no key.
TEST_F(Bindings, ReferenceComboStoresTheKeyOfTheChosenCode)
{
    // The doubled apostrophe is SQL for the code C'1. The key the server gives is kept to compare
    // with what the practice stores.
    const QString guardia = Rspt_sql(
        QStringLiteral("insert into [CARGOS_PRIN] (carg_crg, nomb_crg) values ('C''1', 'GUARDIA') returning carg_rgt"));
    ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [CARGOS_PRIN] (carg_crg, nomb_crg) values ('C2', 'NOCHE')")));
    FrmPRAC* f = begin(QStringLiteral("Nuevo"), QStringLiteral("P1"));
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("ECO"));
    Sele_cbx(f->cargo, QStringLiteral("C'1"));
    choose(f, QStringLiteral("Aceptar"));
    // The column holds the numeric key, although the combo was set by its code.
    EXPECT_EQ(row("carg_rgt"), guardia);

    FrmPRAC* g = begin(QStringLiteral("Abrir"), QStringLiteral("P1"));
    EXPECT_EQ(Codi_cbx(g->cargo).text(), QStringLiteral("C'1"));
    // The choice is made while C2 still exists and the row is deleted before the save, so no key
    // can be found for it. The result is Null and not the key of C'1 that was stored before.
    Sele_cbx(g->cargo, QStringLiteral("C2"));
    ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [CARGOS_PRIN] where carg_crg = 'C2'")));
    choose(g, QStringLiteral("Aceptar"));
    EXPECT_EQ(row("coalesce(carg_rgt::text, 'Null')"), QStringLiteral("Null"));
    FrmPRAC* h = begin(QStringLiteral("Ver"), QStringLiteral("P1"));
    EXPECT_EQ(Codi_cbx(h->cargo).text(), QString());
}

TEST_F(Bindings, ValuesThatDoNotFitTheirColumnAreRefusedAndNothingIsWritten)
{
    // Each case fails for another reason: 33 characters for a column of 32, a letter in an amount,
    // two points that group no thousands, and a NUL inside a text.
    const struct {
        const char* box;
        QString text;
        QString message;
    } cases[] = {
        {"Obse_trb", QString(33, QLatin1Char('o')),
         QStringLiteral("Observaciones no Puede Tener Más de 32 Caracteres !!")},
        {"Impo_trb", QStringLiteral("12a"), QStringLiteral("Importe no es un Número Válido !!")},
        {"Carg_trb", QStringLiteral("1.2.3"), QStringLiteral("Cargo no es un Número Válido !!")},
        // The server's text cannot hold a NUL: a pasted one is refused, never dropped or cut at.
        {"Obse_trb", QStringLiteral("AB") + QChar(u'\0') + QStringLiteral("CD"),
         QStringLiteral("El Texto Contiene un Carácter Nulo, que no Puede Guardarse !!")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        FrmPRAC* f = begin(QStringLiteral("Nuevo"), QStringLiteral("P1"));
        type(f, QStringLiteral("Nomb_trb"), QStringLiteral("ECO"));
        // Sets the text in one go, as a paste would, instead of sending it key by key.
        find<QLineEdit>(f, QString::fromLatin1(c.box))->setText(c.text);
        // The message is announced before Aceptar is chosen, because it is shown while that call
        // runs.
        scriptedUi().expect(c.message);
        choose(f, QStringLiteral("Aceptar"));
        EXPECT_EQ(row("count(*)"), QStringLiteral("0"));
        // After a refusal the form stays in its action with the text as typed, so the user can
        // correct it.
        EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
        EXPECT_EQ(find<QLineEdit>(f, QString::fromLatin1(c.box))->text(), c.text);
        // Closes the refused form so that the next case starts from a new one.
        f->Cier_frm();
    }
}

// A number is stored as it reads whole with the house's signs, or refused: never the number
// its text begins with, never a decimal point taken for a thousands one in a whole column.
TEST_F(Bindings, ANumberIsStoredAsItReadsWholeOrRefused)
{
    // The comma is the decimal sign and the point groups thousands, so 1.234,56 is 1234.56 and
    // 1,234.56 is refused. A lone point in the amount can still be a decimal one: 12.5 gives
    // 12.50. In the whole column 1.234 is 1234, 1,5 is refused, and 99999 reads well but exceeds a
    // smallint, which ends at 32767.
    const struct {
        const char* box;
        const char* typed;
        const char* stored; // null: refused
    } cases[] = {
        {"Impo_trb", "1.234,56", "1234.56"}, {"Impo_trb", "1234,5", "1234.50"}, {"Impo_trb", "12.5", "12.50"},
        {"Impo_trb", "1,234.56", nullptr},   {"Impo_trb", "1e5", nullptr},      {"Impo_trb", "12a", nullptr},
        {"Impo_trb", "-5", "-5.00"},         {"Carg_trb", "1.234", "1234"},     {"Carg_trb", "1.000", "1000"},
        {"Carg_trb", "1,5", nullptr},        {"Carg_trb", "99999", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        // A case that was stored leaves its P1 behind, and the next Nuevo with the same code needs
        // it gone.
        Grab_sql(QStringLiteral("delete from [PRACTICA_PRIN]"));
        FrmPRAC* f = begin(QStringLiteral("Nuevo"), QStringLiteral("P1"));
        type(f, QStringLiteral("Nomb_trb"), QStringLiteral("ECO"));
        type(f, QLatin1String(c.box), QLatin1String(c.typed));
        // The messages name the field by its caption without the closing colon, so Importe :
        // becomes Importe.
        const QString caption =
            QLatin1String(c.box) == QLatin1String("Impo_trb") ? QStringLiteral("Importe") : QStringLiteral("Cargo");
        // A message is announced only for the refused cases. Of these, 99999 alone is a valid
        // number, so it gets the text about the range.
        if (!c.stored)
            scriptedUi().expect(caption
                                + (QLatin1String(c.typed) == QLatin1String("99999")
                                       ? QStringLiteral(" Está Fuera de Rango !!")
                                       : QStringLiteral(" no es un Número Válido !!")));
        choose(f, QStringLiteral("Aceptar"));
        EXPECT_TRUE(scriptedUi().allShown());
        const QString column = QLatin1String(c.box) == QLatin1String("Impo_trb") ? QStringLiteral("impo_pra::text")
                                                                                 : QStringLiteral("carg_pra::text");
        // For a refused value no row exists, so the query gives an empty string, the same as the
        // expected one.
        EXPECT_EQ(row(column), c.stored ? QLatin1String(c.stored) : QString());
        f->Cier_frm();
    }
}

TEST_F(Bindings, WidthComesFromTheDefinitionsAndCaseFromTheDeclaration)
{
    FrmPRAC* f = begin(QStringLiteral("Nuevo"), QStringLiteral("P1"));
    // The form never states a width: 9 here and 250 below come from the columns' definitions.
    EXPECT_EQ(find<QLineEdit>(f, QStringLiteral("Prac_trb"))->maxLength(), 9);
    EXPECT_EQ(f->nomb->maxLength(), 250);
    EXPECT_GT(f->obse->maxLength(), 32); // takes any length, refused on saving
    // Numbers take their digits, a sign, the points grouping their thousands and a decimal
    // separator: "-9.999.999.999,99" of a decimal (12,2), "-32.768" of a smallint.
    EXPECT_EQ(f->impo->maxLength(), 17);
    // A sign, five digits and one point make 7. A whole number gets no room for a decimal
    // separator, while the amount's 17 are a sign, twelve digits, three points and a comma.
    EXPECT_EQ(f->carg->maxLength(), 7);
    // The letter ñ has to follow the change to capitals too, and must stay as typed in the box
    // bound with AsTyped.
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("año"));
    type(f, QStringLiteral("Obse_trb"), QStringLiteral("año/Ñu"));
    EXPECT_EQ(f->nomb->text(), QStringLiteral("AÑO"));
    EXPECT_EQ(f->obse->text(), QStringLiteral("año/Ñu"));
}

TEST_F(Bindings, RequiredNameIsCheckedWithTheCode)
{
    FrmPRAC* f = begin(QStringLiteral("Nuevo"), QStringLiteral("P1"));
    // Blanks alone count as missing, so a required box cannot be satisfied with spaces.
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("   "));
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
    choose(f, QStringLiteral("Aceptar"));
    // The box at fault is marked by its background, so the user can see which one the general
    // message means.
    EXPECT_EQ(backColor(f->nomb), ErrorColor);
    EXPECT_EQ(row("count(*)"), QStringLiteral("0"));
}

TEST_F(Bindings, ARequiredComboRefusesTheSaveUntilAChoiceIsMade)
{
    // Repeats the steps of begin(), which only opens the other form.
    FrmCOMP* f = open(new FrmCOMP);
    choose(f, QStringLiteral("Nuevo"));
    type(f, QStringLiteral("Prac_trb"), QStringLiteral("P1"));
    key(f, Qt::Key_Return);
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("ECG"));
    f->comp->setCurrentIndex(0); // the empty choice is no choice
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_EQ(backColor(f->comp), ErrorColor);
    // The combo takes no typing: what it shows is its face, which must carry the fault too.
    const QColor shown = shownColor(f->comp);
    // Compares the colour as painted and asks only for a clear lead of red over green, since the
    // style may shade the exact tone.
    EXPECT_GT(shown.red(), shown.green() + 12) << shown.name().toStdString();
    EXPECT_EQ(row("count(*)"), QStringLiteral("0"));
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));

    // A valid choice must let the same form save, without opening it again, and take the error
    // colour away.
    f->comp->setCurrentIndex(1);
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(backColor(f->comp), normalColor());
    const QColor cleared = shownColor(f->comp);
    // The mirror of the check above: green must lead by more than 12 again, so a red face left
    // behind would fail.
    EXPECT_GT(cleared.green(), cleared.red() + 12) << cleared.name().toStdString();
    EXPECT_EQ(row("comp_pra"), QStringLiteral("A"));
}

TEST_F(Bindings, DeleteRuleRefusesAReferencedRecordAndAnularTogglesIt)
{
    Grab_sql(QStringLiteral("insert into [ESPECIAL_PRIN] (espe_esp, nomb_esp) values ('CAR', 'CARDIOLOGIA')"));
    // The professional holds the speciality's code in espe_prf; this row is what the delete rule
    // has to find.
    Grab_sql(
        QStringLiteral("insert into [PROFESIO_PRIN] (prof_prf, nomb_prf, espe_prf) values ('P01', 'PEREZ', 'CAR')"));
    FrmESPE* f = open(new FrmESPE);
    choose(f, QStringLiteral("Eliminar"));
    type(f, QStringLiteral("Espe_trb"), QStringLiteral("CAR"));
    key(f, Qt::Key_Return);
    // The text comes from the generic search, which names the table holding the reference rather
    // than a label.
    scriptedUi().expect(QStringLiteral("No es Posible Eliminar el Ítem Dado que Dicha Acción Transgrede las Reglas de "
                                       "Integridad Relacional al Menos en [PROFESIO_PRIN] !!"));
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_EQ(Rspt_sql(QStringLiteral("select count(*) from [ESPECIAL_PRIN]")), QStringLiteral("1"));

    f->Cier_frm();
    FrmESPE* g = open(new FrmESPE);
    // The reference is still there, but cancelling does not look for it, so no message is
    // announced and the mark is set.
    choose(g, QStringLiteral("Anular"));
    type(g, QStringLiteral("Espe_trb"), QStringLiteral("CAR"));
    key(g, Qt::Key_Return);
    choose(g, QStringLiteral("Aceptar"));
    EXPECT_EQ(Rspt_sql(QStringLiteral("select count(*) from [ESPECIAL_PRIN] where anul is not null")),
              QStringLiteral("1"));
}

TEST_F(Bindings, ChangedOnlyLeavesWhatOthersWroteSinceTheRead)
{
    Grab_sql(QStringLiteral("insert into [PRACTICA_PRIN] (prac_pra, nomb_pra, obse_pra) values ('P1', 'UNO', 'A')"));
    FrmCHNG* f = open(new FrmCHNG);
    choose(f, QStringLiteral("Abrir"));
    type(f, QStringLiteral("Prac_trb"), QStringLiteral("P1"));
    key(f, Qt::Key_Return);
    // Makes sure the record has been read before the next statement changes it; otherwise the form
    // would load B itself and the test would prove nothing.
    ASSERT_TRUE(f->Datos()->isEnabled());
    // Plays the part of another user who saves while this form still holds the A it read.
    Grab_sql(QStringLiteral("update [PRACTICA_PRIN] set obse_pra = 'B' where prac_pra = 'P1'"));
    find<QLineEdit>(f, "Nomb_trb")->setText(QStringLiteral("DOS"));
    choose(f, QStringLiteral("Aceptar"));
    // DOS comes from this form and B from the other writer. A save that wrote every bound column
    // would give DOSA.
    EXPECT_EQ(row(QStringLiteral("nomb_pra || obse_pra")), QStringLiteral("DOSB"));
}

} // namespace
