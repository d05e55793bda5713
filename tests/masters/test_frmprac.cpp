// The practice card opened from its menu codes: what it stores and shows again, the mirror
// charge, the refusals, cancelling and deleting under the references, and the reduced variant.
#include "framework/combos.h"
#include "framework/listviews.h"
#include "masters/FrmPRAC.h"
#include "masters/fixtures.h"
#include "masters/logic/practices.h"
#include "masters/practiceparameters.h"
#include "masters/practicestructure.h"
#include "support/masterform.h"
#include "support/scriptedseams.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace velmor::test {
namespace {

namespace fx = fixture;

// Drives the practice card as a user would and compares what reaches the tables. SetUp supplies
// the rows the card refers to: charge types, an article type, complexities, a family and a
// provider. A test opens the card, brings up a code under an action such as "Nuevo" or "Abrir",
// sets the fields and calls accept(). Messages and file dialogs are scripted before the step that
// raises them. The result is then read back in SQL, mostly as rows joined with "|", and the work
// log shows whether a save counted.
class PracCard : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        start({"PRACTICA_PRIN", "PRACTICA_ESTR", "PRACTICA_PARA", "PRACTICA_PAAB", "PRACTICA_CARG", "CARGOS_PRIN",
               "CARGOS_DETA", "ARTICULO_PRIN", "ARTICULO_DETA", "COMPLEJI_PRIN", "FAMIPRAC_PRIN", "PRESTADO_PRIN",
               "ESTUDIOS_PRAC", "OBRASOCI_PRAC", "PRESTADO_PRAC"});
        // The mirror charge is of type P. M is there to be the other type, which the card must not
        // take over.
        fx::chargeType(QStringLiteral("P"), QStringLiteral("PRACTICA"), false);
        fx::chargeType(QStringLiteral("M"), QStringLiteral("MEDICAMENTO"), true);
        // A new mirror charge brings an article of this type with it.
        fx::articleType(QStringLiteral("PRA"), QStringLiteral("PRACTICAS"));
        for (const char* c : {"AC", "BC"})
            fx::codedRow({QStringLiteral("COMPLEJI_PRIN"), QStringLiteral("comp_cmp"), QStringLiteral("nomb_cmp"),
                          QLatin1String(c), QStringLiteral("COMPLEJIDAD ") + QLatin1String(c)});
        // The card stores the family by this number and not by "F1", so the number is kept for the
        // comparisons.
        family = fx::practiceFamily(QStringLiteral("F1"), QStringLiteral("LABORATORIO"));
        fx::provider(QStringLiteral("PR1"), QStringLiteral("PROVEEDOR UNO"));
    }

    // The cast gives null when another form, or none, was opened, so callers assert the result
    // first. "KP" is the full menu code and "GP" the reduced one.
    FrmPRAC* openCard(const char* menu = "KP") { return qobject_cast<FrmPRAC*>(openCode(menu, "FrmPRAC")); }

    // "Nuevo" of the code with a name, the first complexity and the cost; the rest as the test sets.
    void typeNew(FrmPRAC* f, const QString& code, const QString& name, const QString& cost = QString())
    {
        openRecord(f, QStringLiteral("Nuevo"), "Prac_trb", code);
        // A failed ASSERT leaves just this helper, and the calling test carries on after it.
        ASSERT_TRUE(f->Datos()->isEnabled());
        type(f, QStringLiteral("Nomb_trb"), name);
        // The card refuses to save without a complexity, so a test about that refusal cannot use
        // this helper.
        Sele_cbx(combo(f, "Comp_cbx"), QStringLiteral("AC"));
        // With no cost given the box is left alone, and the card then stores 0.00.
        if (!cost.isEmpty())
            type(f, QStringLiteral("Cost_trb"), cost);
    }
    static QString practiceRow(const QString& code)
    {
        // concat_ws skips Nulls, which would move the later values one place to the left. The
        // columns that may be Null are therefore written as "-", so provider, family and remarks
        // keep their places after the cost.
        return q(QStringLiteral("select concat_ws('|', prac_pra, nomb_pra, comp_pra, auto_pra, carg_pra, alte_pra, "
                                "impo_pra, coalesce(pres_pra, '-'), coalesce(fmpr_rgt::text, '-'), "
                                "coalesce(obse_pra, '-'), altabaja) from [PRACTICA_PRIN] where prac_pra = ")
                 + Lite_txt(code));
    }
    using MasterFormTest::q;
    // Declaring q here would hide the inherited overload, and the using line above keeps it
    // reachable for QString statements.
    static QString q(const char* sql) { return Rspt_sql(QString::fromUtf8(sql)); }
    static QString count(const char* table)
    {
        return q(QStringLiteral("select count(*) from [%1]").arg(QLatin1String(table)));
    }

    // The template chosen by a double click on its mark, the file dialog answering `path`.
    void pickTemplate(FrmPRAC* f, const QString& path)
    {
        // The mark sits on the second tab, which has to be in front to receive the double click.
        find<QTabWidget>(f, "Detalle")->setCurrentIndex(1);
        // The answer is queued first because the dialog is asked for during the double click. The
        // check afterwards proves that it really was asked for.
        scriptedSeams().expect(QStringLiteral("open"), path);
        QTest::mouseDClick(find<QLabel>(f, "Plnt_trb"), Qt::LeftButton);
        EXPECT_TRUE(scriptedSeams().allUsed());
    }
    static QVariant storedTemplate(const char* code)
    {
        // The field is returned raw, so that a test can tell Null from bytes and compare the bytes
        // one by one.
        const Recordset rs = Abre_rst(QStringLiteral("select xlts_pra from [PRACTICA_PRIN] where prac_pra = ")
                                      + Lite_txt(QLatin1String(code)));
        return rs.field(0);
    }
    static bool marked(FrmPRAC* f) { return !find<QLabel>(f, "Plnt_trb")->pixmap().isNull(); }

    int family = 0;
};

TEST_F(PracCard, StoresTheCardAsTypedAndShowsItAgain)
{
    // The alternative code is the code in capitals without its dots: "hb.1" is stored as HB.1 with
    // HB1 beside it, and "7" is the same in both. The cost takes a comma or a point, so "12,5" and
    // "12.5" both become 12.50.
    struct Case {
        const char* typed;
        const char* code;
        const char* alternative;
        const char* cost;
        const char* stored;
    } const cases[] = {{"1.02.03", "1.02.03", "10203", "12,5", "12.50"},
                       {"hb.1", "HB.1", "HB1", "12.5", "12.50"},
                       {"7", "7", "7", "", "0.00"},
                       {"8.8", "8.8", "88", "1234,56", "1234.56"}};
    FrmPRAC* f = openCard();
    ASSERT_TRUE(f);
    // One open card takes all four practices, so a save must leave it ready for the next "Nuevo".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The apostrophe would break a statement that did not quote it, and the accented letters
        // show that capitals reach beyond plain ASCII.
        typeNew(f, QLatin1String(c.typed), QStringLiteral("hemograma o'neill ñandú"), QLatin1String(c.cost));
        EXPECT_EQ(box(f, "Prac_trb")->text(), QLatin1String(c.code));
        accept(f);
        EXPECT_EQ(practiceRow(QLatin1String(c.code)),
                  QStringLiteral("%1|HEMOGRAMA O'NEILL ÑANDÚ|AC|0|0|%2|%3|-|-|-|ADMIN")
                      .arg(QLatin1String(c.code), QLatin1String(c.alternative), QLatin1String(c.stored)));
    }
    // The entries are sorted by their text, not by the time of saving: HB.1 was saved second and
    // comes last.
    EXPECT_EQ(q(QStringLiteral("select string_agg(acci_trb || ' ' || deta_trb, ',' order by deta_trb) "
                               "from [TRABAJOS_PRIN]")),
              QStringLiteral("Nuevo 1.02.03 - HEMOGRAMA O'NEILL ÑANDÚ,Nuevo 7 - HEMOGRAMA O'NEILL ÑANDÚ,"
                             "Nuevo 8.8 - HEMOGRAMA O'NEILL ÑANDÚ,Nuevo HB.1 - HEMOGRAMA O'NEILL ÑANDÚ"));

    // Every field is shown again and a change is stored over it.
    openRecord(f, QStringLiteral("Abrir"), "Prac_trb", QStringLiteral("1.02.03"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    EXPECT_EQ(box(f, "Nomb_trb")->text(), QStringLiteral("HEMOGRAMA O'NEILL ÑANDÚ"));
    EXPECT_EQ(Codi_cbx(combo(f, "Comp_cbx")).text(), QStringLiteral("AC"));
    EXPECT_EQ(box(f, "Cost_trb")->text(), QStringLiteral("12,50"));
    Sele_cbx(combo(f, "Comp_cbx"), QStringLiteral("BC"));
    Sele_cbx(combo(f, "Fmpr_cbx"), QString::number(family));
    Sele_cbx(combo(f, "Pres_cbx"), QStringLiteral("PR1"));
    check(f, "Auto_trb")->setChecked(true);
    type(f, QStringLiteral("Obse_trb"), QStringLiteral("urgente"));
    accept(f);
    // The name, alternative code and cost were not touched and must come through the second save
    // unchanged.
    EXPECT_EQ(practiceRow(QStringLiteral("1.02.03")),
              QStringLiteral("1.02.03|HEMOGRAMA O'NEILL ÑANDÚ|BC|1|0|10203|12.50|PR1|%1|URGENTE|ADMIN").arg(family));
    openRecord(f, QStringLiteral("Abrir"), "Prac_trb", QStringLiteral("1.02.03"));
    EXPECT_EQ(Codi_cbx(combo(f, "Fmpr_cbx")).text(), QString::number(family));
    EXPECT_EQ(Codi_cbx(combo(f, "Pres_cbx")).text(), QStringLiteral("PR1"));
    EXPECT_TRUE(check(f, "Auto_trb")->isChecked());
    // The card is closed so that the next one opens after the family and the provider have been
    // cancelled.
    f->Cier_frm(CloseReason::Program);
    pump();

    // A family or provider cancelled since opens empty, and the next save stores Null there.
    run(QStringLiteral("update [FAMIPRAC_PRIN] set anul = now()"));
    run(QStringLiteral("update [PRESTADO_PRIN] set anul = now()"));
    f = openCard();
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Abrir"), "Prac_trb", QStringLiteral("1.02.03"));
    EXPECT_EQ(combo(f, "Fmpr_cbx")->currentIndex(), -1);
    EXPECT_TRUE(Codi_cbx(combo(f, "Pres_cbx")).isEmpty());
    accept(f);
    EXPECT_EQ(practiceRow(QStringLiteral("1.02.03")),
              QStringLiteral("1.02.03|HEMOGRAMA O'NEILL ÑANDÚ|BC|1|0|10203|12.50|-|-|URGENTE|ADMIN"));
}

TEST_F(PracCard, CodesInTheWrongStateAndAMissingComplexityAreTold)
{
    fx::practice({.code = QStringLiteral("1.02.03"), .name = QStringLiteral("X"), .alternative = "10203"});
    FrmPRAC* f = openCard();
    ASSERT_TRUE(f);
    // The card reads by the code alone: the dotless code opens nothing here.
    codeStatesAreTold(f, "Prac_trb", QStringLiteral("Práctica"), QStringLiteral("1.02.03"), QStringLiteral("10203"));

    // The steps are written out because typeNew() would choose a complexity, the very thing
    // missing here.
    openRecord(f, QStringLiteral("Nuevo"), "Prac_trb", QStringLiteral("5.55"));
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("sin complejidad"));
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
    accept(f);
    // The one practice counted is the fixture's own. The card keeps its action and stays enabled,
    // so the user can complete it and confirm again.
    EXPECT_EQ(count("PRACTICA_PRIN"), QStringLiteral("1"));
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    EXPECT_TRUE(f->Datos()->isEnabled());
}

TEST_F(PracCard, ACodeAnotherWorkstationTookMeanwhileIsToldAndNothingIsWritten)
{
    FrmPRAC* f = openCard();
    ASSERT_TRUE(f);
    typeNew(f, QStringLiteral("3.00"), QStringLiteral("mía"));
    // With the charge ticked the save has more than the practice to write, so an empty CARGOS_PRIN
    // shows that the refusal covers the charge too.
    check(f, "Carg_trb")->setChecked(true);
    // The row appears after "Nuevo" has found the code free. Just a check made at the save can
    // notice it, and the other workstation's name must survive.
    fx::practice({.code = QStringLiteral("3.00"), .name = QStringLiteral("DE OTRO PUESTO")});
    scriptedUi().expect(QStringLiteral("Práctica Existente !!"));
    accept(f);
    EXPECT_EQ(q("select nomb_pra from [PRACTICA_PRIN]"), QStringLiteral("DE OTRO PUESTO"));
    EXPECT_EQ(count("CARGOS_PRIN"), QStringLiteral("0"));
    EXPECT_EQ(count("TRABAJOS_PRIN"), QStringLiteral("0"));
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
}

// The mirror charge is named after the practice: a name longer than the charge's 64 characters
// as it is stored is refused, never cut into the charge. Capitals lengthen nothing: "ß" stays one.
TEST_F(PracCard, ANameTheMirrorChargeCannotHoldIsRefusedNotCut)
{
    const QString refusal = QStringLiteral("Nombre no Puede Tener Más de 64 Caracteres !!");
    // Carg_ref returns the refusal, or an empty text when the name fits. Here 63 letters and one ß
    // make 64 and pass. Were ß turned into SS, they would be 65.
    EXPECT_EQ(Carg_ref(QStringLiteral("1.02"), QString(63, u'a') + QStringLiteral("ß")), QString());
    EXPECT_EQ(Carg_ref(QStringLiteral("1.02"), QString(64, u'a') + QStringLiteral("ß")), refusal);
    // Plain capitals show the same limit: 65 are one too many.
    EXPECT_EQ(Carg_ref(QStringLiteral("1.02"), QString(65, u'A')), refusal);
    // Blanks at the end are not counted, so these 67 characters measure 64.
    EXPECT_EQ(Carg_ref(QStringLiteral("1.02"), QString(64, u'a') + QStringLiteral("   ")), QString());
}

TEST_F(PracCard, TheMirrorChargeIsAPracticeChargeAndNeverTakesOverAnotherType)
{
    // A free code gets a new charge and its article. A charge of type P is taken over and renamed,
    // without a new article. One of type M stops the whole save when the box is ticked, and is
    // left alone when it is not.
    struct Case {
        const char* title;
        const char* existing; // the type of a charge of the code before; "" none
        bool ticked;
        const char* charge;   // the charge row after: code|name|type|units|alternative|alta
        const char* details;  // CARGOS_DETA rows of the charge
        const char* articles; // "type|name" of the article of the code, "" none
        const char* refusal;  // "" when the save goes through
    } const cases[] = {
        {"new", "", true, "1.02|GLUCEMIA|P|1|102|-", "1", "PRA|GLUCEMIA", ""},
        {"practice charge renamed", "P", true, "1.02|GLUCEMIA|P|1|102|-", "1", "", ""},
        {"other type refused", "M", true, "1.02|ANTERIOR|M|-|-|-", "1", "",
         "El Código 1.02 Pertenece a un Cargo de Tipo M, No es Posible Utilizarlo como Cargo de la Práctica !!"},
        {"not ticked", "M", false, "1.02|ANTERIOR|M|-|-|-", "1", "", ""},
        {"not ticked, no charge", "", false, "", "0", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // SetUp runs once for the whole test, so the loop itself clears what the case before it
        // wrote. The charge and article types stay.
        for (const char* t : {"PRACTICA_PRIN", "CARGOS_PRIN", "CARGOS_DETA", "ARTICULO_PRIN", "TRABAJOS_PRIN"})
            run(QStringLiteral("delete from [%1]").arg(QLatin1String(t)));
        // The first character decides: an empty text means that no charge exists beforehand.
        if (*c.existing)
            fx::charge({.code = QStringLiteral("1.02"), .name = QStringLiteral("ANTERIOR"), .type = c.existing});
        FrmPRAC* f = openCard();
        ASSERT_TRUE(f);
        typeNew(f, QStringLiteral("1.02"), QStringLiteral("glucemia"));
        check(f, "Carg_trb")->setChecked(c.ticked);
        const bool refused = *c.refusal;
        if (refused)
            scriptedUi().expect(QString::fromUtf8(c.refusal));
        accept(f);
        // The fixture's charge has Null units and alternative code, so "M|-|-" shows a row nobody
        // touched, while "1|102" was written by the card, 102 being 1.02 without its dot. With no
        // charge at all the query gives an empty text.
        EXPECT_EQ(q("select concat_ws('|', carg_crg, nomb_crg, tcrg_crg, coalesce(expl_crg::text, '-'), "
                    "coalesce(alte_crg, '-'), coalesce(alta::text, '-')) from [CARGOS_PRIN]"),
                  QString::fromUtf8(c.charge));
        // The fixture's charge comes with a detail row of its own, so the count of 1 after the
        // renaming means that no second one was added.
        EXPECT_EQ(count("CARGOS_DETA"), QLatin1String(c.details));
        EXPECT_EQ(q("select tart_art || '|' || nomb_art from [ARTICULO_PRIN] where arti_art = '1.02'"),
                  QString::fromUtf8(c.articles));
        // A refusal over the charge also holds back the practice and the log entry.
        EXPECT_EQ(count("PRACTICA_PRIN"), refused ? QStringLiteral("0") : QStringLiteral("1"));
        EXPECT_EQ(count("TRABAJOS_PRIN"), refused ? QStringLiteral("0") : QStringLiteral("1"));
        if (!refused)
            EXPECT_EQ(q("select carg_pra from [PRACTICA_PRIN]"), c.ticked ? QStringLiteral("1") : QStringLiteral("0"));
        else
            EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
        box(f, "Prac_trb")->clear(); // nothing to read when the form closes
        f->Cier_frm(CloseReason::Program);
        pump();
    }
}

TEST_F(PracCard, AnEmptiedCodeConfirmsNothing)
{
    fx::practice({.code = QStringLiteral("1.01")});
    FrmPRAC* f = openCard();
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Anular"), "Prac_trb", QStringLiteral("1.01"));
    // The code is wiped after the practice was read, so the save finds a card without its key. It
    // has to stop there and not fall back on 1.01.
    box(f, "Prac_trb")->clear();
    // The reason is told first, then the general notice that nothing was recorded.
    scriptedUi().expect(QStringLiteral("Código Incorrecto !!"));
    scriptedUi().expect(QStringLiteral("No se Pudo Completar la Grabación, No se Registró Ningún Cambio !!"));
    accept(f);
    EXPECT_EQ(count("TRABAJOS_PRIN"), QStringLiteral("0"));
    // A Null in anul means that the practice is not cancelled.
    EXPECT_EQ(q("select count(*) from [PRACTICA_PRIN] where anul is null"), QStringLiteral("1"));
}

TEST_F(PracCard, EliminarIsRefusedWhileAComponentOtherwiseTakesTheDetail)
{
    fx::practice({.code = QStringLiteral("1.01"), .name = QStringLiteral("GLUCEMIA")});
    fx::practice({.code = QStringLiteral("2.00"), .name = QStringLiteral("PERFIL")});
    // This row makes 1.01 a part of 2.00, which is what forbids deleting 1.01. Nothing contains
    // 2.00, so that one may go.
    fx::component(QStringLiteral("2.00"), 1, QStringLiteral("1.01"));
    fx::practiceParameter({.practice = QStringLiteral("2.00"), .number = 1, .name = QStringLiteral("GLUCOSA")});
    fx::parameterValue(QStringLiteral("2.00"), 1, QStringLiteral("N"), QStringLiteral("NORMAL"));
    // The charge carries the practice's own code and is also linked to it as a generated charge.
    // The link must go with the practice, the charge must not.
    const int mirror = fx::charge({.code = QStringLiteral("2.00"), .name = QStringLiteral("PERFIL")});
    fx::generatedCharge(QStringLiteral("2.00"), 1, mirror, 1);
    FrmPRAC* f = openCard();
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Eliminar"), "Prac_trb", QStringLiteral("1.01"));
    scriptedUi().expect(QStringLiteral("No es Posible Eliminar el Ítem Dado que Dicha Acción Transgrede las Reglas de "
                                       "Integridad Relacional (ESTRUCTURAS DE PRÁCTICAS)!!"));
    accept(f);
    // Both practices are still there, and the card stays in "Eliminar" so that the same form can
    // go on to the next code.
    EXPECT_EQ(count("PRACTICA_PRIN"), QStringLiteral("2"));
    EXPECT_EQ(count("TRABAJOS_PRIN"), QStringLiteral("0"));
    EXPECT_EQ(f->action(), QStringLiteral("Eliminar"));

    // The composed practice goes with every row hanging on its code; its mirror charge stays.
    openRecord(f, QStringLiteral("Eliminar"), "Prac_trb", QStringLiteral("2.00"));
    accept(f);
    EXPECT_EQ(q("select string_agg(prac_pra, ',') from [PRACTICA_PRIN]"), QStringLiteral("1.01"));
    for (const char* t : {"PRACTICA_ESTR", "PRACTICA_PARA", "PRACTICA_PAAB", "PRACTICA_CARG"})
        EXPECT_EQ(count(t), QStringLiteral("0")) << t;
    EXPECT_EQ(q("select nomb_crg from [CARGOS_PRIN]"), QStringLiteral("PERFIL"));
    // A single entry, for 2.00: the refused deletion of 1.01 left none.
    EXPECT_EQ(q("select acci_trb || ' ' || deta_trb from [TRABAJOS_PRIN]"), QStringLiteral("Eliminar 2.00 - PERFIL"));
}

TEST_F(PracCard, TheTemplateIsStoredAsTheFileAndChangedOnlyBySavingTheCard)
{
    QTemporaryDir dir;
    // The length is given because the zero bytes would end an ordinary C string. Zeros, 0xFF,
    // quotes and a line break are the bytes that get damaged when a file is handled as text or put
    // unescaped into a statement.
    QByteArray bytes("PK\x03\x04\0\0\xFF'\"\r\n", 11);
    // With the filler the file is 50011 bytes long, so a cut at a shorter length would show.
    bytes += QByteArray(50000, '\x7F');
    // The QFile closes when the lambda returns, so the content is written out before the card
    // reads the file.
    auto file = [&dir](const char* name, const QByteArray& content) {
        const QString path = dir.filePath(QLatin1String(name));
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
        return path;
    };
    const QString chosen = file("plantilla.xlsx", bytes);
    FrmPRAC* f = openCard();
    ASSERT_TRUE(f);
    typeNew(f, QStringLiteral("4.00"), QStringLiteral("orina"));
    EXPECT_FALSE(marked(f));
    pickTemplate(f, chosen);
    EXPECT_TRUE(marked(f));
    accept(f);
    EXPECT_EQ(storedTemplate("4.00").toByteArray(), bytes);

    // "Anular" leaves the stored template and the choice pending as they were.
    openRecord(f, QStringLiteral("Anular"), "Prac_trb", QStringLiteral("4.00"));
    EXPECT_TRUE(marked(f));
    // The content differs from the stored template, or a wrong write under "Anular" would go
    // unnoticed.
    const QString other = file("otra.xlsx", QByteArray("OTRA"));
    pickTemplate(f, other);
    accept(f);
    EXPECT_EQ(storedTemplate("4.00").toByteArray(), bytes);
    // The label's Tag holds the path of a file chosen but not yet saved.
    EXPECT_EQ(find<QLabel>(f, "Plnt_trb")->property("Tag").toString(), other);

    // Reading the practice drops that choice; "X" clears the mark and removes the template at the save.
    scriptedUi().expect(QStringLiteral("Ítem Anulado !!"));
    openRecord(f, QStringLiteral("Abrir"), "Prac_trb", QStringLiteral("4.00"));
    EXPECT_TRUE(find<QLabel>(f, "Plnt_trb")->property("Tag").toString().isEmpty());
    EXPECT_TRUE(marked(f));
    find<QTabWidget>(f, "Detalle")->setCurrentIndex(1);
    QTest::mouseClick(find<QPushButton>(f, "Plnt_acc"), Qt::LeftButton);
    EXPECT_FALSE(marked(f));
    // Clearing the mark alone changes nothing in the table.
    EXPECT_EQ(storedTemplate("4.00").toByteArray(), bytes);
    accept(f);
    // Removing the template stores Null, not an empty file.
    EXPECT_TRUE(storedTemplate("4.00").isNull());
    EXPECT_EQ(q("select nomb_pra from [PRACTICA_PRIN]"), QStringLiteral("ORINA"));
}

TEST_F(PracCard, TheStructureTabIsReadWithThePracticeAndRewrittenByItsSave)
{
    for (const char* code : {"PERFIL", "COL", "HDL"})
        fx::practice({.code = QLatin1String(code), .name = QStringLiteral("PRACTICA ") + QLatin1String(code)});
    fx::component(QStringLiteral("PERFIL"), 1, QStringLiteral("COL"));
    // The quantity 3 is there to be found again after the save, which writes the generated charges
    // along with the components.
    fx::generatedCharge(QStringLiteral("PERFIL"), 1, fx::charge({.code = QStringLiteral("001")}), 3);
    FrmPRAC* f = openCard();
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Abrir"), "Prac_trb", QStringLiteral("PERFIL"));
    QTableWidget* parts = find<QTableWidget>(f, "Estr_hoj");
    EXPECT_EQ(cellText(parts, 0, 0), QStringLiteral("COL"));
    EXPECT_EQ(cellText(parts, 0, 2), QStringLiteral("PRACTICA COL"));
    EXPECT_EQ(cellText(find<QTableWidget>(f, "Carg_hoj"), 0, 0), QStringLiteral("001"));
    // The save needs a complexity, so one is chosen whatever the fixture's row holds.
    Sele_cbx(combo(f, "Comp_cbx"), QStringLiteral("AC"));
    find<QTabWidget>(f, "Detalle")->setCurrentIndex(1);
    parts->setFocus(Qt::OtherFocusReason);
    // Row 1 is the free row below COL, where a new component is entered.
    parts->setCurrentCell(1, 0);
    type(f, QStringLiteral("Estr_hoj"), QStringLiteral("hdl"));
    // Leaving the cell ends its edit, so the code is in the grid before the save reads it.
    parts->setCurrentCell(2, 0);
    accept(f);
    // The typed "hdl" is stored in capitals and takes the next number after COL.
    EXPECT_EQ(q("select string_agg(secu_prx || ':' || prac_prx_rela, ' ' order by secu_prx) from [PRACTICA_ESTR]"),
              QStringLiteral("1:COL 2:HDL"));
    EXPECT_EQ(q("select string_agg(item_pro || ':' || cant_pro, ' ') from [PRACTICA_CARG]"), QStringLiteral("1:3"));
}

TEST_F(PracCard, UnderTheReducedMenuTheHiddenParametersAreStillWritten)
{
    fx::practice({.code = QStringLiteral("GLU"), .name = QStringLiteral("GLUCEMIA")});
    fx::practiceParameter({.practice = QStringLiteral("GLU"), .number = 1, .name = QStringLiteral("GLUCOSA")});
    fx::parameterValue(QStringLiteral("GLU"), 1, QStringLiteral("N"), QStringLiteral("NORMAL"));
    FrmPRAC* f = openCard("GP");
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Abrir"), "Prac_trb", QStringLiteral("GLU"));
    // Asserted and not just expected, because the next line uses the first item and would crash on
    // an empty tree. The tree is filled even though its tab is hidden under this menu.
    ASSERT_GE(find<QTreeWidget>(f, "Dete_lvw")->topLevelItemCount(), 1);
    EXPECT_EQ(find<QTreeWidget>(f, "Dete_lvw")->topLevelItem(0)->text(1), QStringLiteral("GLUCOSA"));
    Sele_cbx(combo(f, "Comp_cbx"), QStringLiteral("AC"));
    // Changed since the reading: the save writes the list as it was read.
    run(QStringLiteral("update [PRACTICA_PARA] set nomb_prc = 'OTRO'"));
    run(QStringLiteral("delete from [PRACTICA_PAAB]"));
    accept(f);
    // GLUCOSA is back in place of OTRO, and the deleted value exists again. Neither was in the
    // tables any more when the save ran, so they can only come from what the card had read.
    EXPECT_EQ(q("select ppra_prc || '|' || nomb_prc from [PRACTICA_PARA]"), QStringLiteral("1|GLUCOSA"));
    EXPECT_EQ(q("select ppra_prb || '|' || abre_prb || '|' || nomb_prb from [PRACTICA_PAAB]"),
              QStringLiteral("1|N|NORMAL"));
}

TEST_F(PracCard, BothMenuCodesOpenTheCardAndTheReducedOneHidesTheParameters)
{
    struct Case {
        const char* menu;
        bool parameters;
        int tabsPerRow;
    } const cases[] = {{"KP", true, 0}, {"GP", false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        FrmPRAC* f = openCard(c.menu);
        ASSERT_TRUE(f);
        EXPECT_TRUE(f->windowTitle().startsWith(QStringLiteral("PRÁCTICAS")));
        // Both tabs exist under both menu codes and the reduced one merely hides the first.
        // "Estructura" therefore keeps index 1, which the other tests rely on when they switch to
        // it.
        ASSERT_EQ(find<QTabWidget>(f, "Detalle")->count(), 2);
        EXPECT_EQ(find<QTabWidget>(f, "Detalle")->tabText(0), QStringLiteral("Determinaciones"));
        EXPECT_EQ(find<QTabWidget>(f, "Detalle")->tabText(1), QStringLiteral("Estructura"));
        EXPECT_EQ(find<QTabWidget>(f, "Detalle")->isTabVisible(0), c.parameters);
        EXPECT_TRUE(find<QTabWidget>(f, "Detalle")->isTabVisible(1));
        EXPECT_EQ(find<QTabWidget>(f, "Detalle")->property("TabsPerRow").toInt(), c.tabsPerRow);
        // isVisibleTo asks whether the group would show if its page were in front, so the tab need
        // not be opened for the check.
        EXPECT_TRUE(find<QGroupBox>(f, "Plnt_frm")->isVisibleTo(find<QTabWidget>(f, "Detalle")->widget(1)));
        f->Cier_frm(CloseReason::Program);
        pump();
    }
}

} // namespace
} // namespace velmor::test
