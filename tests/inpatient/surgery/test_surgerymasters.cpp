// The surgery masters beyond the common cycle: the codes they propose, a type's standard charges
// and usual team, a member's title and role.
#include "core/literals.h"
#include "support/masterform.h"

#include <QComboBox>
#include <QTableWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

namespace surgery {

// "kind" is the charge's type, which the surgery type's form matches against the tab in use: 'P',
// 'M' and 'O' serve the first, second and third tab.
int charge(const QString& code, const QString& name, const QString& kind)
{
    return Rspt_sql(QStringLiteral("insert into [CARGOS_PRIN] (carg_crg, nomb_crg, tcrg_crg) values (%1, %2, %3) "
                                   "returning carg_rgt")
                        .arg(Lite_txt(code), Lite_txt(name), Lite_txt(kind)))
        .toInt();
}

// Looks the role up and does not create it: the roles are already in the database. Cancelled ones
// are found too, as the query does not look at "anul".
int role(const char* code)
{
    return Rspt_sql(
               QStringLiteral("select aqui_rgt from [ACTIQUIR_PRIN] where aqui_aqr = '%1'").arg(QLatin1String(code)))
        .toInt();
}

// A member without a title gets a real null, not an empty text; the tests show it as '-' through
// coalesce.
int member(const QString& code, const QString& name, int roleKey, const QString& title = QString())
{
    return Rspt_sql(QStringLiteral("insert into [EQUIQUIR_PRIN] (equi_eqr, nomb_eqr, aqui_rgt, titu_eqr) "
                                   "values (%1, %2, %3, %4) returning equi_rgt")
                        .arg(Lite_txt(code), Lite_txt(name), QString::number(roleKey),
                             title.isEmpty() ? QStringLiteral("Null") : Lite_txt(title)))
        .toInt();
}

} // namespace surgery

// ACTIQUIR_PRIN is left out because the tests look up roles it already holds. Emptying it here
// would leave members without a role to refer to.
const char* const Tables[] = {"TIPOCIRU_PRIN", "TIPOCIRU_CONS", "TIPOCIRU_EQUI", "EQUIQUIR_PRIN",
                              "CIRUGIAS_EQUI", "CARGOS_PRIN",   "TITULOS_PRIN"};

// Works on the two masters through their forms and reads the result back with SQL. The helpers
// below count grid rows from 1, as the stored lines do.
class SurgeryMasters : public MasterFormTest {
protected:
    void SetUp() override
    {
        // FormTest's SetUp is called directly, and the tables are emptied before start(), so the
        // forms begin without codes, members or charges left by an earlier test.
        FormTest::SetUp();
        for (const char* t : Tables)
            run(QStringLiteral("delete from [%1]").arg(QLatin1String(t)));
        // One of the tests cancels a role. This lifts it, so that the tests do not depend on the
        // order they run in.
        run(QStringLiteral("update [ACTIQUIR_PRIN] set anul = Null"));
        start({});
    }
    QTableWidget* grid(Form* f) { return find<QTableWidget>(f, "Carg_hoj"); }
    // Types into a cell of the charges grid (system row numbers) and leaves it.
    void cell(Form* f, int row, int column, const QString& text)
    {
        // The grid takes the focus first, since the keys are then sent to it. Delete empties the
        // cell before the new text goes in: on a quantity it leaves the row's code alone, on a
        // code it clears the row.
        grid(f)->setFocus();
        grid(f)->setCurrentCell(row - 1, column);
        key(f, Qt::Key_Delete);
        type(f, QStringLiteral("Carg_hoj"), text);
        // "row" without the "- 1" is the row below, so leaving the cell makes the form take what
        // was typed.
        grid(f)->setCurrentCell(row, 1); // the next row's code: nothing to read there
        pump();
    }
    QString text(Form* f, int row, int column)
    {
        // A cell that was never filled has no item and is read as empty text.
        const QTableWidgetItem* item = grid(f)->item(row - 1, column);
        return item ? item->text() : QString();
    }
    static QTreeWidget* team(Form* f) { return find<QTreeWidget>(f, "Equi_lvw"); }
    static QStringList teamItems(Form* f)
    {
        // Each entry joins the name, the role and a star when ticked, so one comparison checks who
        // is listed, in what order and who belongs to the team.
        QStringList out;
        for (int i = 0; i < team(f)->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = team(f)->topLevelItem(i);
            out << item->text(0) + (item->checkState(0) == Qt::Checked ? QStringLiteral(" *") : QString());
        }
        return out;
    }
    static void tick(Form* f, const QString& name)
    {
        // The entries carry the role in brackets, so the name is matched from the start: "ANA"
        // finds "ANA (CIRUJANO)". It ticks every entry that begins so, and nothing when there is
        // none.
        for (int i = 0; i < team(f)->topLevelItemCount(); ++i)
            if (team(f)->topLevelItem(i)->text(0).startsWith(name))
                team(f)->topLevelItem(i)->setCheckState(0, Qt::Checked);
    }
};

// Codes are compared as numbers: one typed without its zeros is no higher than a longer one,
// and one that does not begin with digits counts nothing.
TEST_F(SurgeryMasters, NewProposesTheHighestNumberPlusOneAndTheOthersTheHighest)
{
    // "stored" holds the codes to insert, parted by spaces. The other two are the codes proposed
    // by the actions of those names.
    struct Case {
        const char* stored;
        const char* nuevo;
        const char* abrir;
    };
    // With "0012" and "9" the highest is 12, so the next is 0013, though as text "9" would sort
    // last. With "9" and "0008" the highest is 9: it is proposed padded as 0009, and the next as
    // 0010. "A999" counts nothing, which leaves 99. An empty table gives 0001 and 0000.
    const Case cases[] = {{"", "0001", "0000"},
                          {"0007 0012", "0013", "0012"},
                          {"0012 9", "0013", "0012"},
                          {"9 0008", "0010", "0009"},
                          {"A999 0099", "0100", "0099"}};
    struct Master {
        const char* menu;
        const char* form;
        const char* box;
        const char* table;
        const char* column;
    };
    const Master masters[] = {{"JFU", "FrmTPCR", "Tpcr_trb", "TIPOCIRU_PRIN", "tpcr_tcg"},
                              {"JFW", "FrmEQUI", "Equi_trb", "EQUIQUIR_PRIN", "equi_eqr"}};
    // The form stays open through the cases; choosing an action again works out the proposal from
    // the rows stored by then.
    for (const Master& m : masters) {
        Form* f = openCode(m.menu, m.form);
        ASSERT_TRUE(f);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(m.form) + " " + c.stored);
            run(QStringLiteral("delete from [%1]").arg(QLatin1String(m.table)));
            // Skipping empty parts makes the first case, an empty text, insert nothing.
            for (const QString& code : QString::fromLatin1(c.stored).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                run(QStringLiteral("insert into [%1] (%2) values (%3)")
                        .arg(QLatin1String(m.table), QLatin1String(m.column), Lite_txt(code)));
            choose(f, QStringLiteral("Nuevo"));
            EXPECT_EQ(box(f, m.box)->text(), QLatin1String(c.nuevo));
            choose(f, QStringLiteral("Abrir"));
            EXPECT_EQ(box(f, m.box)->text(), QLatin1String(c.abrir));
        }
        // A next number wider than the code is told, and nothing is proposed.
        run(QStringLiteral("insert into [%1] (%2) values ('9999')")
                .arg(QLatin1String(m.table), QLatin1String(m.column)));
        // '9999' joins the codes of the last case and becomes the highest, so the next number
        // needs five digits where the code has four.
        scriptedUi().expect(QStringLiteral("El Próximo Código 10000 Excede los 4 Caracteres Admitidos !!"));
        choose(f, QStringLiteral("Nuevo"));
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_EQ(box(f, m.box)->text(), QString());
    }
}

TEST_F(SurgeryMasters, ATypeStoresItsChargesByRowAndItsTickedTeam)
{
    // One charge for each of the three tabs used below. The key of the third is not kept, because
    // its row is cleared before the save and must not be stored.
    const int consult = surgery::charge(QStringLiteral("420101"), QStringLiteral("CONSULTA"), QStringLiteral("P"));
    const int gauze = surgery::charge(QStringLiteral("GASA"), QStringLiteral("GASA ESTÉRIL"), QStringLiteral("M"));
    surgery::charge(QStringLiteral("SALA"), QStringLiteral("DERECHO DE SALA"), QStringLiteral("O"));
    const int ana = surgery::member(QStringLiteral("0001"), QStringLiteral("ANA"), surgery::role("CIR"));
    surgery::member(QStringLiteral("0002"), QStringLiteral("BETO"), surgery::role("ANE"));
    // CARLA is cancelled before the form opens, so the team offered below is ANA and BETO alone.
    const int gone = surgery::member(QStringLiteral("0003"), QStringLiteral("CARLA"), surgery::role("AYU"));
    run(QStringLiteral("update [EQUIQUIR_PRIN] set anul = now() where equi_rgt = %1").arg(gone));

    Form* f = openCode("JFU", "FrmTPCR");
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Nuevo"), "Tpcr_trb", QStringLiteral("0001"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    // A new type: sixteen empty rows, every active member unticked, with its role.
    EXPECT_EQ(grid(f)->rowCount(), 16);
    EXPECT_EQ(teamItems(f), (QStringList{QStringLiteral("ANA (CIRUJANO)"), QStringLiteral("BETO (ANESTESIÓLOGO)")}));
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("apendicectomía"));

    // A found charge without quantity takes 1; a quantity is rounded to a whole number.
    cell(f, 1, 1, QStringLiteral("420101"));
    // Leaving the code cell looks the charge up and fills in its name and quantity.
    EXPECT_EQ(text(f, 1, 2), QStringLiteral("CONSULTA"));
    EXPECT_EQ(text(f, 1, 3), QStringLiteral("1"));
    // The tabs share one grid and one numbering: the line typed on the second tab is row 2, after
    // the row 1 of the first.
    find<QTabBar>(f, "Cargos")->setCurrentIndex(1);
    cell(f, 2, 1, QStringLiteral("GASA"));
    // The comma is the decimal mark: 2,6 is rounded up to 3. Column 0 holds the kind of the charge
    // that was found.
    cell(f, 2, 3, QStringLiteral("2,6"));
    EXPECT_EQ(text(f, 2, 0), QStringLiteral("M"));
    EXPECT_EQ(text(f, 2, 3), QStringLiteral("3"));
    find<QTabBar>(f, "Cargos")->setCurrentIndex(2);
    cell(f, 3, 1, QStringLiteral("SALA"));
    // A code of a charge of another kind than the tab's is told so and is not stored.
    run(QStringLiteral(
        "insert into [TIPOCARG_PRIN] (tcrg_tcr, nomb_tcr) values ('O', 'OTROS') on conflict do nothing"));
    // The third tab is in use, whose kind is 'O', while GASA is of kind 'M'. The message names the
    // kind by its description, so a row for 'O' is put in place first if there is none.
    scriptedUi().expect(QStringLiteral("El Cargo Debe Ser de Tipo OTROS !!"));
    cell(f, 4, 1, QStringLiteral("GASA"));
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(text(f, 4, 2), QString());
    // The tab shows only its kind's lines; the others stay stored.
    EXPECT_TRUE(grid(f)->isRowHidden(0));
    // Counted from 0 here: row 0 is the consultation of the first tab, and row 2 is SALA, which
    // belongs to the tab shown.
    EXPECT_FALSE(grid(f)->isRowHidden(2));
    // Delete on a code clears its row: the rows left keep their numbers.
    grid(f)->setFocus();
    grid(f)->setCurrentCell(2, 1);
    key(f, Qt::Key_Delete);
    find<QTabBar>(f, "Cargos")->setCurrentIndex(0);
    cell(f, 5, 1, QStringLiteral("420101"));
    cell(f, 5, 3, QStringLiteral("0"));
    // A quantity of 0 is shown as a blank cell but stored as 0, as the last line of the saved text
    // shows.
    EXPECT_EQ(text(f, 5, 3), QString());
    tick(f, QStringLiteral("ANA"));
    accept(f);
    EXPECT_TRUE(f->atRest());

    const QString type = q(QStringLiteral("select tpcr_rgt from [TIPOCIRU_PRIN] where tpcr_tcg = '0001'"));
    EXPECT_EQ(q(QStringLiteral("select string_agg(secu_tgc || '=' || carg_rgt || 'x' || cant_tgc, ',' "
                               "order by secu_tgc) from [TIPOCIRU_CONS] where tpcr_rgt = %1")
                    .arg(type)),
              QStringLiteral("1=%1x1,2=%2x3,5=%1x0").arg(consult).arg(gauze));
    EXPECT_EQ(
        q(QStringLiteral("select string_agg(equi_rgt::text, ',') from [TIPOCIRU_EQUI] where tpcr_rgt = %1").arg(type)),
        QString::number(ana));

    // Opened again: its lines first, sixteen empty rows after them, the team ticked.
    openRecord(f, QStringLiteral("Abrir"), "Tpcr_trb", QStringLiteral("0001"));
    // Three stored lines and sixteen empty rows. The lines are loaded one after another, so the
    // one saved as 5 now stands in row 3, where its quantity of 0 is blank again.
    EXPECT_EQ(grid(f)->rowCount(), 3 + 16);
    EXPECT_EQ(text(f, 2, 1), QStringLiteral("GASA"));
    EXPECT_EQ(text(f, 3, 3), QString());
    EXPECT_EQ(teamItems(f), (QStringList{QStringLiteral("ANA (CIRUJANO) *"), QStringLiteral("BETO (ANESTESIÓLOGO)")}));
    // A member cancelled meanwhile drops out of the team at the next save.
    run(QStringLiteral("update [EQUIQUIR_PRIN] set anul = now() where equi_rgt = %1").arg(ana));
    // Opened again after the cancellation, so the list is read without ANA. No tick is left, and
    // the save writes the team as it is shown.
    openRecord(f, QStringLiteral("Abrir"), "Tpcr_trb", QStringLiteral("0001"));
    EXPECT_EQ(teamItems(f), QStringList{QStringLiteral("BETO (ANESTESIÓLOGO)")});
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select count(*) from [TIPOCIRU_EQUI] where tpcr_rgt = %1").arg(type)),
              QStringLiteral("0"));
    // Saving an untouched record keeps its three charges, the one with quantity 0 included.
    EXPECT_EQ(q(QStringLiteral("select count(*) from [TIPOCIRU_CONS] where tpcr_rgt = %1").arg(type)),
              QStringLiteral("3"));

    // "Nuevo" on the stored code shows what it holds, closed, and clears the code.
    scriptedUi().expect(QStringLiteral("Tipo de Cirugía Existente !!"));
    openRecord(f, QStringLiteral("Nuevo"), "Tpcr_trb", QStringLiteral("0001"));
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_FALSE(f->Datos()->isEnabled());
    // The stored type's lines remain in view although the data area is disabled.
    EXPECT_EQ(text(f, 1, 1), QStringLiteral("420101"));
}

// Deleting a type no surgery uses removes its charges and team with it.
TEST_F(SurgeryMasters, DeletingATypeTakesItsDetailRows)
{
    // CIRUGIAS_PRIN is not among the tables emptied in SetUp, and a surgery that uses the type
    // would change the case being tested.
    run(QStringLiteral("delete from [CIRUGIAS_PRIN]"));
    const int consult = surgery::charge(QStringLiteral("420101"), QStringLiteral("CONSULTA"), QStringLiteral("P"));
    const int ana = surgery::member(QStringLiteral("0001"), QStringLiteral("ANA"), surgery::role("CIR"));
    const QString type = q(QStringLiteral("insert into [TIPOCIRU_PRIN] (tpcr_tcg, nomb_tcg) values ('0001', 'UNO') "
                                          "returning tpcr_rgt"));
    // No columns are named, so the values follow the table's own order: type, line, charge and
    // quantity. A change in the table's columns reaches this statement and the next.
    run(QStringLiteral("insert into [TIPOCIRU_CONS] values (%1, 1, %2, 1)").arg(type).arg(consult));
    run(QStringLiteral("insert into [TIPOCIRU_EQUI] values (%1, %2)").arg(type).arg(ana));
    Form* f = openCode("JFU", "FrmTPCR");
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Eliminar"), "Tpcr_trb", QStringLiteral("0001"));
    accept(f);
    // Counts cannot be negative, so a sum of 0 means that each of the three tables is empty.
    EXPECT_EQ(q(QStringLiteral("select (select count(*) from [TIPOCIRU_PRIN]) + (select count(*) from [TIPOCIRU_CONS]) "
                               "+ (select count(*) from [TIPOCIRU_EQUI])")),
              QStringLiteral("0"));
}

TEST_F(SurgeryMasters, AMemberKeepsNoTitleOrRoleThatIsGone)
{
    run(QStringLiteral("insert into [TITULOS_PRIN] (titu_tit, nomb_tit) values ('DR', 'DOCTOR')"));
    Form* f = openCode("JFW", "FrmEQUI");
    ASSERT_TRUE(f);
    // The roles by name, with no empty choice; the titles after "<NINGUNO>".
    QStringList roles;
    // The entries are trimmed, so blanks around a role's name do not affect the comparison.
    for (int i = 0; i < combo(f, "Aqui_cbx")->count(); ++i)
        roles << combo(f, "Aqui_cbx")->itemText(i).trimmed();
    // Accented letters sort with their plain ones: "ANÁTOMO" comes before "ANESTESIÓLOGO", which
    // an order by character code would reverse.
    EXPECT_EQ(roles, (QStringList{"ANÁTOMO PATÓLOGO", "ANESTESIÓLOGO", "AYUDANTE", "CIRUJANO", "INSTRUMENTADOR",
                                  "MONITOREADOR", "TRANSFUSIONISTA"}));
    EXPECT_EQ(combo(f, "Titu_cbx")->itemText(0).trimmed(), QStringLiteral("<NINGUNO>"));

    // A new member on "<NINGUNO>" stores no title; without a role nothing is stored.
    openRecord(f, QStringLiteral("Nuevo"), "Equi_trb", QStringLiteral("0001"));
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("pérez"));
    type(f, QStringLiteral("Matr_trb"), QStringLiteral("mp 1234"));
    Sele_cbx(combo(f, "Titu_cbx"), QString());
    // No role has been chosen yet, so the save is refused. The form keeps what was typed, and the
    // second attempt needs only the role.
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select count(*) from [EQUIQUIR_PRIN]")), QStringLiteral("0"));
    Sele_cbx(combo(f, "Aqui_cbx"), QString::number(surgery::role("INT")));
    accept(f);
    // The name and the licence were typed in lower case and are stored in capitals, accents
    // included: "pérez" becomes "PÉREZ".
    EXPECT_EQ(q(QStringLiteral("select nomb_eqr || '|' || coalesce(titu_eqr, '-') || '|' || matr_eqr || '|' || "
                               "aqui_rgt from [EQUIQUIR_PRIN]")),
              QStringLiteral("PÉREZ|-|MP 1234|%1").arg(surgery::role("INT")));
}

// A cancelled title and a cancelled role load as no choice; "Abrir" then needs a role and stores
// no title.
TEST_F(SurgeryMasters, AMemberOfACancelledTitleAndRoleNeedsANewRole)
{
    run(QStringLiteral("insert into [TITULOS_PRIN] (titu_tit, nomb_tit, anul) values ('LIC', 'LICENCIADO', now())"));
    // The member is stored while the role is still active, and the role is cancelled afterwards,
    // as would happen to a member already in use.
    surgery::member(QStringLiteral("0002"), QStringLiteral("GOMEZ"), surgery::role("MON"), QStringLiteral("LIC"));
    run(QStringLiteral("update [ACTIQUIR_PRIN] set anul = now() where aqui_aqr = 'MON'"));
    Form* f = openCode("JFW", "FrmEQUI");
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Abrir"), "Equi_trb", QStringLiteral("0002"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    // An index of -1 is no choice at all, which differs from "<NINGUNO>", the first entry of the
    // titles.
    EXPECT_EQ(combo(f, "Titu_cbx")->currentIndex(), -1);
    EXPECT_EQ(combo(f, "Aqui_cbx")->currentIndex(), -1);
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
    accept(f);
    // The refused save leaves the record open, so choosing a role is enough to go on.
    EXPECT_EQ(f->action(), QStringLiteral("Abrir"));
    Sele_cbx(combo(f, "Aqui_cbx"), QString::number(surgery::role("AYU")));
    accept(f);
    // The member came with the title 'LIC'. As the combo could not show it, the save replaces it
    // with a null.
    EXPECT_EQ(q(QStringLiteral("select coalesce(titu_eqr, '-') || '|' || aqui_rgt from [EQUIQUIR_PRIN] "
                               "where equi_eqr = '0002'")),
              QStringLiteral("-|%1").arg(surgery::role("AYU")));
}

// Types are found by code or name, members by name only.
TEST_F(SurgeryMasters, TheSearchesFindTypesByCodeOrNameAndMembersByName)
{
    // The second type's name begins with the first one's code, so a single pattern can match one
    // by code and the other by name.
    run(QStringLiteral("insert into [TIPOCIRU_PRIN] (tpcr_tcg, nomb_tcg) values ('0001', 'CESÁREA'), "
                       "('0002', '0001 COLECISTECTOMÍA')"));
    surgery::member(QStringLiteral("0001"), QStringLiteral("ROJAS"), surgery::role("CIR"));
    // The same arrangement for the members: were codes searched as well, "0001%" would also bring
    // ROJAS.
    surgery::member(QStringLiteral("0002"), QStringLiteral("0001 ALVAREZ"), surgery::role("CIR"));
    Form* types = openCode("JFU", "FrmTPCR");
    ASSERT_TRUE(types);
    // Type 0001 is found by its code and 0002 by its name.
    EXPECT_EQ(searched(types, "Tpcr_trb", QStringLiteral("0001%")), (QStringList{"0001", "0002"}));
    EXPECT_EQ(searched(types, "Tpcr_trb", QStringLiteral("CES%")), QStringList{"0001"});
    Form* members = openCode("JFW", "FrmEQUI");
    ASSERT_TRUE(members);
    // Only the member whose name begins with 0001 is found; the one whose code is 0001 is reached
    // by name in the next search.
    EXPECT_EQ(searched(members, "Equi_trb", QStringLiteral("0001%")), QStringList{"0002"});
    EXPECT_EQ(searched(members, "Equi_trb", QStringLiteral("ROJ%")), QStringList{"0001"});
}

} // namespace
} // namespace velmor::test
