// The internal sectors: entities of the type "SEC" with their price list, costs and observations.
#include "core/literals.h"
#include "core/params.h"
#include "framework/lookups.h"
#include "support/masterform.h"
#include "support/scriptedseams.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

namespace sectors {

// Inserts only the main row and returns its generated enti_rgt, the key that rows in the cost,
// user, profile and characteristic tables point to. Columns not named here take the table's
// defaults. The name is read as UTF-8 so it may carry accents, while type and code are read as
// Latin-1.
int entity(const char* type, const char* code, const char* name)
{
    // The three values go to one arg call, which fills the places in a single pass, so a percent
    // sign and digit inside a name is not taken for another place.
    return Rspt_sql(QStringLiteral("insert into [ENTIDADE_PRIN] (tent_ent, enti_ent, nomb_ent) values (%1, %2, %3) "
                                   "returning enti_rgt")
                        .arg(Lite_txt(QLatin1String(type)), Lite_txt(QLatin1String(code)),
                             Lite_txt(QString::fromUtf8(name))))
        .toInt();
}

} // namespace sectors

class Sectors : public MasterFormTest {
protected:
    // The rows are prepared before start runs, so whatever it brings up already finds the emptied
    // tables and the two entity types.
    void SetUp() override
    {
        FormTest::SetUp();
        // These tables are emptied whole, not just of sectors, so the tests can count entities or
        // read the numerator without a where clause.
        for (const char* t :
             {"ENTIDADE_PRIN", "ENTIDADE_DETA", "ENTIDADE_COST", "ENTIDADE_AVIS", "LISTPREC_PRIN", "NUMERADO_PRIN"})
            run(QStringLiteral("delete from [%1]").arg(QLatin1String(t)));
        // Deleting and inserting the types again also drops a numerator that the numbered test has
        // set in nume_ten, so the tests do not depend on their order.
        run(QStringLiteral("delete from [TIPOENTI_PRIN] where tent_ten in ('SEC', 'CLI')"));
        run(QStringLiteral("insert into [TIPOENTI_PRIN] (tent_ten, nomb_ten) values ('SEC', 'SECTORES INTERNOS'), "
                           "('CLI', 'CLIENTES')"));
        start({});
    }
    // Reads a stored sector as one line: name, rest_ent, price list key, observations, then fixed,
    // variable and labour costs. The inner joins give no row unless the detail and cost rows both
    // exist, so a match also proves that those were written.
    static QString sector(const QString& code)
    {
        // A null joined with || makes the whole text null, so the optional price list and
        // observations fall back to '-'. The float8 casts drop trailing zeros: 1500.50 reads as
        // 1500.5.
        return q(QStringLiteral("select e.nomb_ent || '|' || e.rest_ent || '|' || coalesce(d.list_rgt::text, '-') "
                                "|| '|' || coalesce(d.obse_end, '-') || '|' || c.cost_enc_fijo::float8 || '|' || "
                                "c.cost_enc_vari::float8 || '|' || c.cost_enc_mobr::float8 from [ENTIDADE_PRIN] e "
                                "inner join [ENTIDADE_DETA] d on d.enti_rgt = e.enti_rgt "
                                "inner join [ENTIDADE_COST] c on c.enti_rgt = e.enti_rgt "
                                "where e.tent_ent = 'SEC' and e.enti_ent = %1")
                     .arg(Lite_txt(code)));
    }
    // Fills boxes 0 to 2 in the order fixed, variable, labour. Each box is cleared first so an
    // earlier value cannot mix with the new one; an empty argument leaves its box blank, which the
    // save stores as 0.
    void costs(Form* f, const QString& fixed, const QString& variable, const QString& labour)
    {
        const QString values[] = {fixed, variable, labour};
        for (int i = 0; i < 3; ++i) {
            find<QLineEdit>(f, QStringLiteral("Cost_trb(%1)").arg(i))->clear();
            type(f, QStringLiteral("Cost_trb(%1)").arg(i), values[i]);
        }
    }
    // Returns the costs as the boxes show them, with a decimal comma, unlike the stored values in
    // sector, which have a decimal point.
    static QString shownCosts(Form* f)
    {
        QStringList out;
        for (int i = 0; i < 3; ++i)
            out << find<QLineEdit>(f, QStringLiteral("Cost_trb(%1)").arg(i))->text();
        return out.join(QLatin1Char('|'));
    }
};

TEST_F(Sectors, ANewSectorKeepsItsCostsAndShowsThemAgain)
{
    // The generated key is kept because the sector row stores list_rgt, not the visible code
    // '0001'.
    const QString list = q(QStringLiteral("insert into [LISTPREC_PRIN] (list_lis, nomb_lis) values ('0001', "
                                          "'GENERAL') returning list_rgt"));
    Form* f = openCode("RGCA", "FrmINTE");
    ASSERT_TRUE(f);
    EXPECT_EQ(find<QLabel>(f, "Tent_fij")->text(), QStringLiteral("SEC"));
    choose(f, QStringLiteral("Nuevo"));
    // With no sectors stored and no numerator on the type, the first code proposed is 0001; the
    // test then types over it.
    EXPECT_EQ(box(f, "Enti_trb")->text(), QStringLiteral("0001"));
    EXPECT_FALSE(find<QToolButton>(f, "Aler_acc")->isVisible());
    // A code of digits is read in the entity format.
    enter(f, "Enti_trb", QStringLiteral("7"));
    EXPECT_EQ(box(f, "Enti_trb")->text(), QStringLiteral("0007"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    EXPECT_EQ(Text_cbx(combo(f, "List_cbx")).trimmed(), QStringLiteral("<NINGUNA>"));
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("quirófano"));
    costs(f, QStringLiteral("1500,50"), QStringLiteral("200"), QString());
    type(f, QStringLiteral("Obse_trb"), QStringLiteral("planta baja"));
    accept(f);
    EXPECT_TRUE(f->atRest());
    // Name and observations were typed in lower case and are stored in capitals, the accented
    // letter included. No list was chosen, hence the '-', and the blank labour cost became 0.
    EXPECT_EQ(sector(QStringLiteral("0007")), QStringLiteral("QUIRÓFANO|0|-|PLANTA BAJA|1500.5|200|0"));
    // Today comes from the test seams' clock, so the expected validity, from today to the same day
    // ten years on, does not rest on a separate reading of the time.
    const QDate today = seams().now().date();
    EXPECT_EQ(q(QStringLiteral("select vali_ent_inic::date || '|' || vali_ent_fina::date from [ENTIDADE_PRIN]")),
              today.toString(Qt::ISODate) + QLatin1Char('|') + today.addYears(10).toString(Qt::ISODate));
    // The query joins every row of the work log, so a second entry for the same save would make
    // the comparison fail.
    EXPECT_EQ(q(QStringLiteral("select string_agg(acci_trb || '|' || deta_trb, ',') from [TRABAJOS_PRIN]")),
              QStringLiteral("Nuevo|0007 - QUIRÓFANO"));

    // Opened again it shows what it keeps; a price list chosen is stored by its key.
    openRecord(f, QStringLiteral("Abrir"), "Enti_trb", QStringLiteral("0007"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    // isVisibleTo asks whether the button would show if the form were shown, so the answer does
    // not depend on the form's own window.
    EXPECT_TRUE(find<QToolButton>(f, "Aler_acc")->isVisibleTo(f));
    EXPECT_EQ(shownCosts(f), QStringLiteral("1500,5|200|0"));
    EXPECT_EQ(box(f, "Obse_trb")->text(), QStringLiteral("PLANTA BAJA"));
    Sele_cbx(combo(f, "List_cbx"), list);
    // The point groups thousands and the comma marks decimals, so 1.234,5 must be stored as
    // 1234.5. The zero replaces the earlier 200.
    costs(f, QStringLiteral("1.234,5"), QStringLiteral("0"), QStringLiteral("7"));
    accept(f);
    EXPECT_EQ(sector(QStringLiteral("0007")), QStringLiteral("QUIRÓFANO|0|%1|PLANTA BAJA|1234.5|0|7").arg(list));
}

// The sector form shows no admitted users, profiles or characteristics: its re-save keeps them.
TEST_F(Sectors, AReSaveKeepsWhatTheFormDoesNotShow)
{
    const int key = sectors::entity("SEC", "0003", "GUARDIA");
    run(QStringLiteral("insert into [ENTIDADE_COST] (enti_rgt) values (%1)").arg(key));
    const QString profile = q(QStringLiteral("insert into [PERFILES_PRIN] (perf_per, nomb_per) values ('SEZ', "
                                             "'SECTOR') returning perf_rgt"));
    const QString characteristic = q(QStringLiteral("insert into [CARACTER_PRIN] (cara_car, nomb_car, area_car) "
                                                    "values ('SEZ', 'TURNO', 'ENT') returning cara_rgt"));
    // An entity is linked to an option of a characteristic, not to the characteristic itself, so
    // the key kept for the link below is the option's scar_rgt.
    const QString option = q(QStringLiteral("insert into [CARACTER_SCAR] (cara_rgt, nomb_cas, oexh_cas) values "
                                            "(%1, 'NOCHE', 1) returning scar_rgt")
                                 .arg(characteristic));
    run(QStringLiteral("insert into [ENTIDADE_USUA] (enti_rgt, usua_rgt) values (%1, %2)")
            .arg(key)
            .arg(par().Urgt_par));
    run(QStringLiteral("insert into [ENTIDADE_PERF] (enti_rgt, perf_rgt, cate_enp) values (%1, %2, 'A')")
            .arg(key)
            .arg(profile));
    run(QStringLiteral("insert into [ENTIDADE_CARA] (enti_rgt, scar_rgt, deta_enz) values (%1, %2, 'FIJO')")
            .arg(key)
            .arg(option));
    // One arg call replaces all three %1 marks with the key. The same query runs before and after
    // the save, so links lost in the save would show as a 0.
    const QString kept = QStringLiteral("select (select count(*) from [ENTIDADE_USUA] where enti_rgt = %1) || '|' || "
                                        "(select count(*) from [ENTIDADE_PERF] where enti_rgt = %1) || '|' || "
                                        "(select count(*) from [ENTIDADE_CARA] where enti_rgt = %1)")
                             .arg(key);
    ASSERT_EQ(q(kept), QStringLiteral("1|1|1"));

    Form* f = openCode("RGCA", "FrmINTE");
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Abrir"), "Enti_trb", QStringLiteral("0003"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    type(f, QStringLiteral("Obse_trb"), QStringLiteral("planta alta"));
    accept(f);
    EXPECT_TRUE(f->atRest());
    // The changed observation proves that the save really wrote, without which the unchanged
    // counts below would mean nothing.
    EXPECT_EQ(q(QStringLiteral("select obse_end from [ENTIDADE_DETA] where enti_rgt = %1").arg(key)),
              QStringLiteral("PLANTA ALTA"));
    EXPECT_EQ(q(kept), QStringLiteral("1|1|1"));
}

// A cost that is no number is refused before anything is written, and the form keeps its data.
TEST_F(Sectors, ACostThatIsNoNumberIsRefused)
{
    Form* f = openCode("RGCA", "FrmINTE");
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Nuevo"), "Enti_trb", QStringLiteral("0001"));
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("guardia"));
    costs(f, QStringLiteral("12abc"), QString(), QString());
    // The message is announced before the accept because it appears while the accept is running.
    scriptedUi().expect(QStringLiteral("Costos Fijos no es un Número Válido !!"));
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select count(*) from [ENTIDADE_PRIN]")), QStringLiteral("0"));
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    EXPECT_EQ(box(f, "Nomb_trb")->text(), QStringLiteral("GUARDIA"));
}

// Only entities of the type are read: another type's code is missing, and free for a new sector.
TEST_F(Sectors, AnotherTypesCodeIsNoSector)
{
    sectors::entity("CLI", "0005", "CLIENTE");
    Form* f = openCode("RGCA", "FrmINTE");
    ASSERT_TRUE(f);
    scriptedUi().expect(QStringLiteral("Sector Interno Inexistente !!"));
    openRecord(f, QStringLiteral("Abrir"), "Enti_trb", QStringLiteral("0005"));
    // Confirms that the announced message did appear, so the disabled data area comes from the
    // refused code.
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_FALSE(f->Datos()->isEnabled());
    openRecord(f, QStringLiteral("Nuevo"), "Enti_trb", QStringLiteral("0005"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    EXPECT_EQ(box(f, "Nomb_trb")->text(), QString());
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("farmacia"));
    accept(f);
    EXPECT_EQ(sector(QStringLiteral("0005")), QStringLiteral("FARMACIA|0|-|-|0|0|0"));
    // Both rows now hold code 0005, so a code is unique only within its type, and saving the
    // sector left the client's row alone.
    EXPECT_EQ(q(QStringLiteral("select nomb_ent from [ENTIDADE_PRIN] where tent_ent = 'CLI'")),
              QStringLiteral("CLIENTE"));
}

// With a numerator for the type, a new sector's code is the numerator's, taken at the save.
TEST_F(Sectors, ANumberedTypeTakesItsCodeFromTheNumeratorAtTheSave)
{
    // ulti_num holds the last number given, so 4 leads to the proposal 0005.
    run(QStringLiteral("insert into [NUMERADO_PRIN] (nume_num, nomb_num, ulti_num) values ('0001', 'SECTORES', 4)"));
    run(QStringLiteral("update [TIPOENTI_PRIN] set nume_ten = '0001' where tent_ten = 'SEC'"));
    sectors::entity("SEC", "0006", "TOMADO A MANO");
    Form* f = openCode("RGCA", "FrmINTE");
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Nuevo"));
    // The proposal is read after the box gets the focus and pump has let the pending events run.
    box(f, "Enti_trb")->setFocus(Qt::OtherFocusReason);
    pump();
    EXPECT_EQ(box(f, "Enti_trb")->text(), QStringLiteral("0005"));
    EXPECT_TRUE(box(f, "Enti_trb")->isReadOnly());
    // The box cannot be typed into: its leaving reads the proposal.
    box(f, "Nomb_trb")->setFocus(Qt::OtherFocusReason);
    pump();
    ASSERT_TRUE(f->Datos()->isEnabled());
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("lavadero"));
    // Another workstation takes 5 meanwhile; 6 was typed by hand: the save takes 7.
    run(QStringLiteral("update [NUMERADO_PRIN] set ulti_num = 5"));
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select nomb_ent from [ENTIDADE_PRIN] where enti_ent = '0007'")),
              QStringLiteral("LAVADERO"));
    // The counter ends on the number used, 7, having stepped over the 6 held by the hand-typed
    // sector, so the next one starts after it.
    EXPECT_EQ(q(QStringLiteral("select ulti_num from [NUMERADO_PRIN]")), QStringLiteral("7"));
    // The work log names the code stored, not the one proposed.
    EXPECT_EQ(q(QStringLiteral("select deta_trb from [TRABAJOS_PRIN] where acci_trb = 'Nuevo'")),
              QStringLiteral("0007 - LAVADERO"));
}

TEST_F(Sectors, TheAlertImageOpensTheSectorsAlerts)
{
    const int key = sectors::entity("SEC", "0003", "COCINA");
    QStringList opened;
    // The hook stands in for the alerts window and notes its arguments. It holds a reference to
    // the local list, so it is cleared below before that list goes out of scope.
    lookupWindows().alerts = [&](const QString& kind, const QString& record, const QString& name) {
        opened << kind + QLatin1Char('|') + record + QLatin1Char('|') + name;
    };
    Form* f = openCode("RGCA", "FrmINTE");
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Ver"), "Enti_trb", QStringLiteral("0003"));
    find<QToolButton>(f, "Aler_acc")->click();
    lookupWindows().alerts = nullptr;
    // Exactly one opening is expected, and it passes the sector's key, not its code 0003.
    EXPECT_EQ(opened, QStringList{QStringLiteral("ENTI|%1|COCINA").arg(key)});
    // Seeing a sector is logged.
    EXPECT_EQ(q(QStringLiteral("select string_agg(acci_trb || '|' || deta_trb, ',') from [TRABAJOS_PRIN]")),
              QStringLiteral("Ver|0003 - COCINA"));
}

} // namespace
} // namespace velmor::test
