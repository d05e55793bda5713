// The statistical diagnoses master, opened from its menu code: the code it proposes, a diagnosis
// saved with its admitted charges and read back, the search of its code box, and deleting under
// the references of patients and clinical vouchers.
#include "core/literals.h"
#include "lookups/logic/search.h"
#include "support/fixtures.h"
#include "support/masterform.h"

#include <QTabBar>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

// Returns the generated carg_rgt, since the rows of DIAGNOST_CARG refer to a charge by that key
// and not by the code typed in the grid.
int charge(const QString& code, const QString& name, const QString& kind)
{
    return Rspt_sql(QStringLiteral("insert into [CARGOS_PRIN] (carg_crg, nomb_crg, tcrg_crg) values (%1, %2, %3) "
                                   "returning carg_rgt")
                        .arg(Lite_txt(code), Lite_txt(name), Lite_txt(kind)))
        .toInt();
}

// Each test opens the master by its menu code, works it through its boxes and grid, and then
// checks the tables with SQL. The helpers count grid rows from 1 while columns keep the widget's
// own index: 1 is the charge code, 2 its name and 3 the quantity.
class Diagnoses : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        // The detail rows go before CARGOS_PRIN because DIAGNOST_CARG holds keys of charges.
        for (const char* t : {"DIAGNOST_CARG", "DIAGNOST_SINT", "CARGOS_PRIN"})
            run(QStringLiteral("delete from [%1]").arg(QLatin1String(t)));
        // A patient that still names a diagnosis makes its deletion refused, so links left by
        // other tests are dropped while the patients themselves stay.
        run(QStringLiteral("update [PACIENTE_PRIN] set diag_rgt = Null"));
        for (const char* t : {"ATENCION_PRIN", "ESTUDIOS_PRIN", "RECETAS_PRIN", "INTERNAC_PRIN"})
            run(QStringLiteral("update [%1] set diag_rgt = Null").arg(QLatin1String(t)));
        // Comes last, when the detail rows are gone and the links above no longer point to a
        // diagnosis.
        start({"DIAGNOST_PRIN"});
    }
    static QTableWidget* grid(Form* f) { return find<QTableWidget>(f, "Carg_hoj"); }
    // Types into a cell of the charges grid (system row numbers) and leaves it.
    void cell(Form* f, int row, int column, const QString& text)
    {
        grid(f)->setFocus();
        grid(f)->setCurrentCell(row - 1, column);
        key(f, Qt::Key_Delete);
        type(f, QStringLiteral("Carg_hoj"), text);
        // Going to column 1 of the following line is what leaves the cell: for row 1 the cell
        // typed is at index 0 and the cursor ends at index 1. Callers read the charge name or
        // accept only after this.
        grid(f)->setCurrentCell(row, 1);
        pump();
    }
    // A cell that was never filled has no item, so it reads as empty text just like a blank one.
    static QString text(Form* f, int row, int column)
    {
        const QTableWidgetItem* item = grid(f)->item(row - 1, column);
        return item ? item->text() : QString();
    }
    static QString stored(const QString& code)
    {
        return q(
            QStringLiteral("select string_agg(secu_dic || '=' || coalesce(carg_rgt::text, '-') || 'x' || cant_dic, "
                           "',' order by secu_dic) from [DIAGNOST_CARG] c inner join [DIAGNOST_PRIN] d "
                           "on d.diag_rgt = c.diag_rgt where d.diag_dia = %1")
                .arg(Lite_txt(code)));
    }
};

TEST_F(Diagnoses, NewProposesTheHighestCodePlusOneAndOpenTheHighest)
{
    // The gap between the two codes tells the rules apart: the highest plus one is 0013, while the
    // first free number would be 0008 or lower.
    run("insert into [DIAGNOST_PRIN] (diag_dia, nomb_dia) values ('0007', 'A'), ('0012', 'B')");
    Form* f = openCode("YE", "FrmDIAG");
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->windowTitle().startsWith(QStringLiteral("DIAGNÓSTICOS ESTADÍSTICOS")));
    choose(f, QStringLiteral("Nuevo"));
    EXPECT_EQ(box(f, "Diag_trb")->text(), QStringLiteral("0013"));
    choose(f, QStringLiteral("Abrir"));
    EXPECT_EQ(box(f, "Diag_trb")->text(), QStringLiteral("0012"));
    // A code that begins with a letter counts nothing, and never hides the numbers stored.
    run("insert into [DIAGNOST_PRIN] (diag_dia, nomb_dia) values ('Z01', 'C')");
    // As text Z01 sorts after 0012, so a plain maximum over the codes would pick it and lose the
    // number to continue from.
    choose(f, QStringLiteral("Nuevo"));
    EXPECT_EQ(box(f, "Diag_trb")->text(), QStringLiteral("0013"));
}

TEST_F(Diagnoses, ADiagnosisIsSavedWithItsChargesByRowAndReadBack)
{
    const int consult = charge(QStringLiteral("420101"), QStringLiteral("CONSULTA"), QStringLiteral("P"));
    const int gauze = charge(QStringLiteral("GASA"), QStringLiteral("GASA ESTÉRIL"), QStringLiteral("M"));
    Form* f = openCode("YE", "FrmDIAG");
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Nuevo"), "Diag_trb", QStringLiteral("0001"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    EXPECT_EQ(grid(f)->rowCount(), 16);
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("gripe estacional"));
    type(f, QStringLiteral("Obse_trb"), QStringLiteral("invierno"));
    cell(f, 1, 1, QStringLiteral("420101"));
    EXPECT_EQ(text(f, 1, 2), QStringLiteral("CONSULTA"));
    // The charge of kind P was typed under the first tab; the one of kind M is entered under the
    // second.
    find<QTabBar>(f, "Cargos")->setCurrentIndex(1);
    cell(f, 3, 1, QStringLiteral("GASA"));
    cell(f, 3, 3, QStringLiteral("2"));
    accept(f);
    EXPECT_TRUE(f->atRest());
    // The texts were typed in lower case and are stored in upper case.
    EXPECT_EQ(q("select nomb_dia || '|' || obse_dia || '|' || altabaja from [DIAGNOST_PRIN] where diag_dia = '0001'"),
              QStringLiteral("GRIPE ESTACIONAL|INVIERNO|ADMIN"));
    // The sequence is the line of the grid, so the blank line leaves a gap from 1 to 3. The first
    // charge had no quantity typed and is stored with 1.
    EXPECT_EQ(stored(QStringLiteral("0001")), QStringLiteral("1=%1x1,3=%2x2").arg(consult).arg(gauze));

    // Read back: the name and the lines, sixteen free rows after them; a charge cancelled
    // meanwhile still shows and is saved again.
    run(QStringLiteral("update [CARGOS_PRIN] set anul = now() where carg_rgt = %1").arg(gauze));
    openRecord(f, QStringLiteral("Abrir"), "Diag_trb", QStringLiteral("0001"));
    EXPECT_EQ(box(f, "Nomb_trb")->text(), QStringLiteral("GRIPE ESTACIONAL"));
    EXPECT_EQ(box(f, "Obse_trb")->text(), QStringLiteral("INVIERNO"));
    EXPECT_EQ(grid(f)->rowCount(), 2 + 16);
    EXPECT_EQ(text(f, 2, 1), QStringLiteral("GASA"));
    EXPECT_EQ(text(f, 2, 3), QStringLiteral("2"));
    accept(f);
    // Accepting without changes therefore renumbers the second charge from 3 to 2.
    EXPECT_EQ(stored(QStringLiteral("0001")), QStringLiteral("1=%1x1,2=%2x2").arg(consult).arg(gauze));

    // "Nuevo" on the stored code is told and the code cleared.
    scriptedUi().expect(QStringLiteral("Diagnóstico Existente !!"));
    openRecord(f, QStringLiteral("Nuevo"), "Diag_trb", QStringLiteral("0001"));
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_TRUE(box(f, "Diag_trb")->text().isEmpty());
    EXPECT_FALSE(f->Datos()->isEnabled());
}

TEST_F(Diagnoses, StoredMissingAndBlankCodesAreTold)
{
    run("insert into [DIAGNOST_PRIN] (diag_dia, nomb_dia) values ('0001', 'GRIPE')");
    Form* f = openCode("YE", "FrmDIAG");
    ASSERT_TRUE(f);
    // The first code is the stored one and the second has no row.
    codeStatesAreTold(f, "Diag_trb", QStringLiteral("Diagnóstico"), QStringLiteral("0001"), QStringLiteral("0999"));
}

TEST_F(Diagnoses, WithoutANameNothingIsSaved)
{
    Form* f = openCode("YE", "FrmDIAG");
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Nuevo"), "Diag_trb", QStringLiteral("0001"));
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
    accept(f);
    EXPECT_EQ(q("select count(*) from [DIAGNOST_PRIN]"), QStringLiteral("0"));
    // The form stays in its action, so the entry can be completed and accepted again.
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
}

TEST_F(Diagnoses, TheCodeBoxSearchGivesBackTheCodeTheMasterKeeps)
{
    run("insert into [DIAGNOST_PRIN] (diag_dia, nomb_dia) values ('0100', 'RESFRIO'), ('0200', 'RESFRIO COMUN'), "
        "('0300', 'ASMA')");
    // The cancelled diagnosis matches both "RES%" and "%", yet none of the expected lists below
    // has it.
    run("insert into [DIAGNOST_PRIN] (diag_dia, nomb_dia, anul) values ('0400', 'RESFRIO VIEJO', now())");
    Form* f = openCode("YE", "FrmDIAG");
    ASSERT_TRUE(f);
    QString kind = QStringLiteral("?");
    QString filter;
    QWidget* origin = nullptr;
    // The hook replaces the search window and keeps what the form passes to it. It captures locals
    // by reference, so it has to be removed before they go out of scope.
    lookupWindows().searchModeless = [&](const QString& t, QWidget* o, const QString& fl) {
        kind = t;
        origin = o;
        filter = fl;
    };
    choose(f, QStringLiteral("Nuevo"));
    // Typing "+" in the code box is what asks for the search.
    type(f, QStringLiteral("Diag_trb"), QStringLiteral("+"));
    lookupWindows().searchModeless = nullptr;
    box(f, "Diag_trb")->clear();
    EXPECT_EQ(origin, box(f, "Diag_trb"));
    EXPECT_TRUE(kind.isEmpty());
    // "RES%" can match only names and "03%" only codes, so the two together show that the filter
    // looks in both columns.
    for (auto [pattern, codes] : {std::pair{"RES%", QStringList{"0100", "0200"}},
                                  {"03%", QStringList{"0300"}},
                                  {"%", QStringList{"0100", "0200", "0300"}}}) {
        const SearchStatement s = templateStatement(filter, QString::fromLatin1(pattern), false);
        QStringList found;
        // The first column of the result has to be the code, as that is what the box takes back.
        for (Recordset rs = Abre_prm(s.sql, s.params); rs.isOpen() && !rs.eof(); rs.moveNext())
            found << rs.text(0);
        EXPECT_EQ(found, codes) << pattern;
    }
}

TEST_F(Diagnoses, DeletingIsRefusedWhileAPatientNamesItAndTakesTheDetailRowsOtherwise)
{
    const int consult = charge(QStringLiteral("420101"), QStringLiteral("CONSULTA"), QStringLiteral("P"));
    const QString used = q("insert into [DIAGNOST_PRIN] (diag_dia, nomb_dia) values ('0001', 'USADO') "
                           "returning diag_rgt");
    const QString free = q("insert into [DIAGNOST_PRIN] (diag_dia, nomb_dia) values ('0002', 'LIBRE') "
                           "returning diag_rgt");
    // Both diagnoses get the same detail rows, so the patient's link is the only difference
    // between the one refused and the one deleted.
    for (const QString& d : {used, free}) {
        run(QStringLiteral("insert into [DIAGNOST_CARG] values (%1, 1, %2, 1)").arg(d).arg(consult));
        run(QStringLiteral("insert into [DIAGNOST_SINT] values (%1, 1, 'S1')").arg(d));
    }
    const int patient = fixture::patient({.number = "D0000001", .name = "ANA"});
    run(QStringLiteral("update [PACIENTE_PRIN] set diag_rgt = %1 where paci_rgt = %2").arg(used).arg(patient));

    Form* f = openCode("YE", "FrmDIAG");
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Eliminar"), "Diag_trb", QStringLiteral("0001"));
    scriptedUi().expect(QStringLiteral("No es Posible Eliminar el Ítem Dado que Dicha Acción Transgrede las Reglas de "
                                       "Integridad Relacional al Menos en [PACIENTE_PRIN] !!"));
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select count(*) from [DIAGNOST_PRIN] where diag_rgt = %1").arg(used)), "1");
    // The detail row must survive too: a refused deletion may not leave the diagnosis stripped of
    // its charges.
    EXPECT_EQ(q(QStringLiteral("select count(*) from [DIAGNOST_CARG] where diag_rgt = %1").arg(used)), "1");
    // A refusal is no confirmation: nothing in the work log, and the form keeps its action.
    EXPECT_EQ(q("select count(*) from [TRABAJOS_PRIN] where acci_trb = 'Eliminar'"), "0");
    EXPECT_EQ(f->action(), QStringLiteral("Eliminar"));

    openRecord(f, QStringLiteral("Eliminar"), "Diag_trb", QStringLiteral("0002"));
    accept(f);
    // Counts can't be negative, so a sum of 0 proves that each of the three tables has lost its
    // rows.
    EXPECT_EQ(q(QStringLiteral("select (select count(*) from [DIAGNOST_PRIN] where diag_rgt = %1) + "
                               "(select count(*) from [DIAGNOST_CARG] where diag_rgt = %1) + "
                               "(select count(*) from [DIAGNOST_SINT] where diag_rgt = %1)")
                    .arg(free)),
              "0");

    // "Anular" cancels and a second one restores.
    openRecord(f, QStringLiteral("Anular"), "Diag_trb", QStringLiteral("0001"));
    accept(f);
    // The patient still names 0001, which stops its deletion but not its cancelling.
    EXPECT_EQ(q("select count(*) from [DIAGNOST_PRIN] where anul is not null"), "1");
    // The notice has to be expected before the record is opened, since opening a cancelled one is
    // what shows it.
    scriptedUi().expect(QStringLiteral("Ítem Anulado !!"));
    openRecord(f, QStringLiteral("Anular"), "Diag_trb", QStringLiteral("0001"));
    accept(f);
    EXPECT_EQ(q("select count(*) from [DIAGNOST_PRIN] where anul is not null"), "0");
}

} // namespace
} // namespace velmor::test
