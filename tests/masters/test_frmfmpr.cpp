// The practice families and the institutions beyond the common cycle: what they store and leave
// alone, a code another workstation took meanwhile, and their searches.
#include "framework/bindings.h"
#include "framework/convert.h"
#include "framework/lookups.h"
#include "lookups/FrmDOMI.h"
#include "lookups/logic/search.h"
#include "masters/FrmINST.h"
#include "masters/fixtures.h"
#include "support/masterform.h"

namespace velmor::test {
namespace {

class FamiliesAndInstitutions : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        start({"FAMIPRAC_PRIN", "INSTITUC_PRIN", "PRACTICA_PRIN", "PROFESIO_PRIN"});
    }
};

// What the test of a code taken meanwhile needs to run the same steps on either form. store puts a
// record straight into the table, without passing through the form.
struct Master {
    const char* menu;
    const char* form;
    const char* codeBox;
    int (*store)(const QString& code, const QString& name);
    const char* kind; // the record's word in "... Existente !!"
};
// A lambda that captures nothing converts to the plain function pointer in store, and it fixes the
// call at a code and a name whatever else the fixture function accepts.
const Master Families{"GQ", "FrmFMPR", "Fmpr_trb",
                      [](const QString& c, const QString& n) { return fixture::practiceFamily(c, n); },
                      "Familia de Prácticas"};
const Master Institutions{"VL", "FrmINST", "Inst_trb",
                          [](const QString& c, const QString& n) { return fixture::institution(c, n); }, "Institución"};

// The code is text: read as a number, 7 would find the record 0007. The helper is given one code
// that exists and one that does not.
TEST_F(FamiliesAndInstitutions, AnInstitutionCodeIsReadAsTyped)
{
    fixture::institution(QStringLiteral("0007"));
    Form* g = openCode("VL", "FrmINST");
    ASSERT_TRUE(g);
    // 7 is not 0007.
    codeStatesAreTold(g, "Inst_trb", QStringLiteral("Institución"), QStringLiteral("0007"), QStringLiteral("7"));
}

TEST_F(FamiliesAndInstitutions, AFamilyIsStoredWithItsOrderAndItsAuditColumnsAreLeftAlone)
{
    Form* f = openCode("GQ", "FrmFMPR");
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Nuevo"), "Fmpr_trb", QStringLiteral("a1"));
    EXPECT_EQ(box(f, "Fmpr_trb")->text(), QStringLiteral("A1"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("imágenes"));
    type(f, QStringLiteral("Obse_trb"), QStringLiteral("o'neill"));
    accept(f);
    // concat_ws skips nulls together with their separator, which would shift the fields after
    // them. The audit columns are therefore shown as "-" when null, and trim keeps any padding of
    // the code out of the comparison.
    const QString row = QStringLiteral("select concat_ws('|', trim(fmpr_fmp), nomb_fmp, oexh_fmp, obse_fmp, "
                                       "coalesce(altabaja, '-'), coalesce(alta::text, '-')) from [FAMIPRAC_PRIN]");
    // An empty order is stored as 0.
    EXPECT_EQ(q(row), QStringLiteral("A1|IMÁGENES|0|O'NEILL|-|-"));
    EXPECT_EQ(q(QStringLiteral("select acci_trb || '|' || deta_trb from [TRABAJOS_PRIN]")),
              QStringLiteral("Nuevo|A1 - IMÁGENES"));

    // A foreign user name is planted so that a later save that wrote the audit column would show;
    // each round below expects OTRO to be still there.
    run(QStringLiteral("update [FAMIPRAC_PRIN] set altabaja = 'OTRO'"));
    // An order is a whole number read whole: what is none is refused, the stored order kept.
    struct Case {
        const char* typed;
        const char* stored; // null: refused
    } const orders[] = {{"12", "12"}, {"3X", nullptr}, {"ABC", nullptr}, {"1,5", nullptr}, {"1.440", "1440"}};
    // The last order accepted, which a refused one must leave in the table: 0 at first, 12 through
    // the three refusals, then 1440.
    QString kept = QStringLiteral("0");
    for (const Case& c : orders) {
        SCOPED_TRACE(c.typed);
        // A refused save leaves the record open, so it is opened again only after a save that went
        // through. 3X needs opening after 12 was stored; ABC, 1,5 and 1.440 are typed into the
        // card that the refusal left open.
        if (f->atRest())
            openRecord(f, QStringLiteral("Abrir"), "Fmpr_trb", QStringLiteral("A1"));
        // On the rounds that follow a refusal this also shows that the other boxes kept their
        // text.
        EXPECT_EQ(box(f, "Obse_trb")->text(), QStringLiteral("O'NEILL"));
        box(f, "Oexh_trb")->clear();
        type(f, QStringLiteral("Oexh_trb"), QLatin1String(c.typed));
        if (!c.stored)
            scriptedUi().expect(QStringLiteral("O.Exh. no es un Número Válido !!"));
        accept(f);
        // Checked inside the loop so that a message that failed to appear is reported under the
        // order that should have raised it.
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_EQ(f->atRest(), c.stored != nullptr);
        if (c.stored)
            kept = QLatin1String(c.stored);
        EXPECT_EQ(q(QStringLiteral("select oexh_fmp || '|' || altabaja from [FAMIPRAC_PRIN]")),
                  kept + QStringLiteral("|OTRO"));
    }
    ASSERT_TRUE(f->atRest());

    // An order the column cannot hold is refused before anything is written.
    openRecord(f, QStringLiteral("Abrir"), "Fmpr_trb", QStringLiteral("A1"));
    box(f, "Oexh_trb")->clear();
    type(f, QStringLiteral("Oexh_trb"), QStringLiteral("40000"));
    // The earlier saves left their lines in the log. It is emptied here so that the count of 0
    // below speaks for this save alone.
    run(QStringLiteral("delete from [TRABAJOS_PRIN]"));
    scriptedUi().expect(QStringLiteral("O.Exh. Está Fuera de Rango !!"));
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select oexh_fmp from [FAMIPRAC_PRIN]")), QStringLiteral("1440"));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [TRABAJOS_PRIN]")), QStringLiteral("0"));
    // The form stays in Abrir with the order still to be corrected; it does not go back to rest.
    EXPECT_EQ(f->action(), QStringLiteral("Abrir"));
}

TEST_F(FamiliesAndInstitutions, AnInstitutionIsStoredByTheKeyItsInsertGaveAndReadBack)
{
    // PROVINCI_PRIN is not among the tables named in SetUp, so a ZZ row left from before is
    // removed to let the insert go through and to be sure its name is ZETA.
    run(QStringLiteral("delete from [PROVINCI_PRIN] where pcia_cia = 'ZZ'"));
    run(QStringLiteral("insert into [PROVINCI_PRIN] (pcia_cia, nomb_cia) values ('ZZ', 'ZETA')"));
    // The cast gives null both when the form did not open and when it is of another class, so the
    // one assertion covers both.
    auto* f = qobject_cast<FrmINST*>(openCode("VL", "FrmINST"));
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Nuevo"), "Inst_trb", QStringLiteral("7"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("hospital ñandú"));
    // The parts as the address dialog writes them back.
    const std::pair<const char*, const char*> parts[] = {{"Dire_trb", "SAN MARTÍN 12"},
                                                         {"Cpos_trb", "5000"},
                                                         {"Loca_trb", "CÓRDOBA"},
                                                         {"Pcia_trb", "ZZ"},
                                                         {"Cont_trb", "PÉREZ"}};
    // The text is set directly and not typed, so it is already in capitals here. fromUtf8 is
    // needed for the accented letters.
    for (const auto& [name, text] : parts)
        box(f, name)->setText(QString::fromUtf8(text));
    type(f, QStringLiteral("Tele_trb"), QStringLiteral("351-4"));
    // The address must keep its capitals and small letters as typed, while the name and the
    // observations are stored in upper case.
    type(f, QStringLiteral("Mail_trb"), QStringLiteral("Info@Hosp.org"));
    type(f, QStringLiteral("Obse_trb"), QStringLiteral("guardia"));
    accept(f);
    const QString row = QStringLiteral(
        "select concat_ws('|', inst_rgt, inst_ins, nomb_ins, dire_ins, cpos_ins, loca_ins, pcia_ins, cont_ins, "
        "tele_ins, mail_ins, obse_ins, coalesce(altabaja, '-'), coalesce(alta::text, '-')) from [INSTITUC_PRIN]");
    // The key is given by the insert and cannot be known beforehand. With one institution stored,
    // the highest key is its own, and it is compared again after the second save.
    const QString key = q(QStringLiteral("select max(inst_rgt) from [INSTITUC_PRIN]"));
    EXPECT_EQ(q(row), key
                          + QStringLiteral("|7|HOSPITAL ÑANDÚ|SAN MARTÍN 12|5000|CÓRDOBA|ZZ|PÉREZ|351-4|"
                                           "Info@Hosp.org|GUARDIA|-|-"));

    // Besides the foreign user name, the cancelled mark is set to null: such a record must still
    // open and be saved.
    run(QStringLiteral("update [INSTITUC_PRIN] set altabaja = 'OTRO', anul = null"));
    openRecord(f, QStringLiteral("Abrir"), "Inst_trb", QStringLiteral("7"));
    EXPECT_EQ(box(f, "Nomb_trb")->text(), QStringLiteral("HOSPITAL ÑANDÚ"));
    // The line is put together from the stored parts. The province appears by its name, ZETA,
    // found through the code ZZ, and the contact, PÉREZ, is left out.
    EXPECT_EQ(box(f, "Domi_trb")->text(), QStringLiteral("SAN MARTÍN 12   - (5000)  CÓRDOBA - Pcia. de ZETA"));
    EXPECT_EQ(box(f, "Mail_trb")->text(), QStringLiteral("Info@Hosp.org"));
    box(f, "Tele_trb")->clear();
    accept(f);
    // The same key as before shows that the save changed the row in place and did not delete and
    // insert it. The emptied telephone is stored as null.
    EXPECT_EQ(q(QStringLiteral("select concat_ws('|', inst_rgt, coalesce(tele_ins, 'NULL'), altabaja) "
                               "from [INSTITUC_PRIN]")),
              key + QStringLiteral("|NULL|OTRO"));
}

// Plays two workstations in one process. The form first finds the code free and lets the data be
// typed, and the record of the other one arrives after that check, so the clash can be noticed
// only when saving.
TEST_F(FamiliesAndInstitutions, ACodeTakenMeanwhileIsToldAndNothingIsWritten)
{
    for (const Master* m : {&Families, &Institutions}) {
        SCOPED_TRACE(m->form);
        Form* f = openCode(m->menu, m->form);
        ASSERT_TRUE(f);
        openRecord(f, QStringLiteral("Nuevo"), m->codeBox, QStringLiteral("0001"));
        ASSERT_TRUE(f->Datos()->isEnabled());
        type(f, QStringLiteral("Nomb_trb"), QStringLiteral("mía"));
        // This must come after openRecord: stored earlier, the code would already exist when typed
        // and Nuevo would not reach the save.
        m->store(QStringLiteral("0001"), QStringLiteral("DE OTRO"));
        scriptedUi().expect(QString::fromUtf8(m->kind) + QStringLiteral(" Existente !!"));
        accept(f);
        // The card stays in Nuevo after the refusal, so what was typed is not taken as saved.
        EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
        EXPECT_EQ(q(QStringLiteral("select count(*) from [TRABAJOS_PRIN]")), QStringLiteral("0"));
    }
    EXPECT_EQ(q(QStringLiteral("select nomb_fmp from [FAMIPRAC_PRIN]")), QStringLiteral("DE OTRO"));
    // string_agg joins the names of all rows, so a second institution with the same code would
    // show up here beside DE OTRO.
    EXPECT_EQ(q(QStringLiteral("select string_agg(nomb_ins, ',') from [INSTITUC_PRIN]")), QStringLiteral("DE OTRO"));
}

// Each table gets one record that matches by code and one that matches by name. For the families,
// 0001 comes in as LABORATORIO and L3 by its code, while 0002, IMÁGENES, matches neither way. The
// professional LX would appear if a search read the wrong table.
TEST_F(FamiliesAndInstitutions, PlusListsOnlyItsOwnRecordsByCodeOrName)
{
    fixture::practiceFamily(QStringLiteral("0001"), QStringLiteral("LABORATORIO"));
    fixture::practiceFamily(QStringLiteral("0002"), QStringLiteral("IMÁGENES"));
    fixture::practiceFamily(QStringLiteral("L3"), QStringLiteral("OTRAS"));
    fixture::institution(QStringLiteral("L1"), QStringLiteral("CLÍNICA"));
    fixture::institution(QStringLiteral("0002"), QStringLiteral("LA MATERNIDAD"));
    // Its code matches L%, so the cancelled mark is the one thing that keeps it out of the list.
    fixture::institution(QStringLiteral("L9"), QStringLiteral("CERRADA"), true);
    fixture::professional(QStringLiteral("LX"));
    Form* f = openCode("GQ", "FrmFMPR");
    ASSERT_TRUE(f);
    EXPECT_EQ(searched(f, "Fmpr_trb", QStringLiteral("L%")), (QStringList{"0001", "L3"}));
    Form* g = openCode("VL", "FrmINST");
    ASSERT_TRUE(g);
    // Cancelled institutions are not offered.
    EXPECT_EQ(searched(g, "Inst_trb", QStringLiteral("L%")), (QStringList{"0002", "L1"}));
}

// The address dialog takes no more than the institution's columns hold: a long locality typed
// in it is cut at the column's width and the card saves it.
TEST_F(FamiliesAndInstitutions, TheAddressDialogTakesWhatTheInstitutionsColumnsHold)
{
    auto* f = qobject_cast<FrmINST*>(openCode("VL", "FrmINST"));
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Nuevo"), "Inst_trb", QStringLiteral("7"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("hospital"));
    // Entering the address box is what brings up the dialog; the events are let run before it is
    // looked for among the children of the frame.
    box(f, "Domi_trb")->setFocus(Qt::TabFocusReason);
    pump();
    auto* domi = frame->findChild<FrmDOMI*>();
    ASSERT_TRUE(domi);
    const std::pair<QLineEdit*, const char*> parts[] = {{find<QLineEdit>(domi, "Dire_trb"), "dire_ins"},
                                                        {find<QLineEdit>(domi, "Cpos_trb"), "cpos_ins"},
                                                        {find<QLineEdit>(domi, "Loca_trb"), "loca_ins"},
                                                        {find<QLineEdit>(domi, "Cont_trb"), "cont_ins"}};
    for (const auto& [part, column] : parts) {
        const int width = Long_col(QStringLiteral("INSTITUC_PRIN"), QLatin1String(column));
        // A width of 0 or less would make the limit below meaningless, so the test stops here.
        ASSERT_GT(width, 0) << column;
        // A box may be narrower than its column but not wider. A QLineEdit without a limit of its
        // own takes 32767 characters and would fail here.
        EXPECT_LE(part->maxLength(), width) << column;
    }
    // Fixes the width that the expected text relies on: VILLA GENERAL BE is exactly 16 characters,
    // spaces included.
    ASSERT_EQ(Long_col(QStringLiteral("INSTITUC_PRIN"), QStringLiteral("loca_ins")), 16);
    find<QLineEdit>(domi, "Loca_trb")->setFocus(Qt::OtherFocusReason);
    // Real key events are sent, so the change to capitals and the cut at the limit act as they do
    // for a user.
    QTest::keyClicks(find<QLineEdit>(domi, "Loca_trb"), QStringLiteral("villa general belgrano centro"));
    EXPECT_EQ(find<QLineEdit>(domi, "Loca_trb")->text(), QStringLiteral("VILLA GENERAL BE"));
    // Called directly in place of moving the focus out of the contact box. It has to come before
    // accept, because the save takes the locality from the card and not from the dialog.
    domi->Cont_lost();
    pump();
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select loca_ins from [INSTITUC_PRIN] where inst_ins = '7'")),
              QStringLiteral("VILLA GENERAL BE"));
}

// A save refused for a blank name paints the name; the next record read shows it normal again.
TEST_F(FamiliesAndInstitutions, AReadAfterARefusedSaveGivesTheNameItsNormalColour)
{
    fixture::institution(QStringLiteral("0001"), QStringLiteral("UNO"));
    fixture::institution(QStringLiteral("0002"), QStringLiteral("DOS"));
    auto* f = qobject_cast<FrmINST*>(openCode("VL", "FrmINST"));
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Abrir"), "Inst_trb", QStringLiteral("0001"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    box(f, "Nomb_trb")->clear();
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
    accept(f);
    EXPECT_EQ(backColor(box(f, "Nomb_trb")), ErrorColor);
    EXPECT_EQ(q(QStringLiteral("select nomb_ins from [INSTITUC_PRIN] where inst_ins = '0001'")), QStringLiteral("UNO"));
    // The second code is entered without choosing Abrir again, since the refused save left the
    // action open. The colour must therefore be reset by the reading itself and not by a new start
    // of the action.
    enter(f, "Inst_trb", QStringLiteral("0002"));
    EXPECT_EQ(box(f, "Nomb_trb")->text(), QStringLiteral("DOS"));
    EXPECT_EQ(backColor(box(f, "Nomb_trb")), normalColor());
}

} // namespace
} // namespace velmor::test
