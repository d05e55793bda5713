// The small masters kept by a typed code and a name (specialities, sectors and complexities)
// beyond the common cycle: what they store, their searches, and the sector's own holder and mark.
#include "fixtures.h"
#include "framework/lookups.h"
#include "lookups/logic/search.h"
#include "support/masterform.h"

#include <QCheckBox>

namespace velmor::test {
namespace {

// One row drives a whole run of the parameterised tests. The table and column names are spliced
// into SQL as they stand, and the box and form names are looked up in the open window, so each
// must match the real one exactly.
struct SmallMaster {
    const char* menu;
    const char* form;
    const char* codeBox;
    const char* table;
    const char* codeColumn;
    const char* nameColumn;
    const char* obseColumn;
    const char* kind;
    bool modalSearch;      // "+" searches modally (through the key), else beside the form
    const char* searchHit; // the codes found for "M%" among the search fixture, in order
};

// The hits can be traced through the rows PlusSearchesTheTable stores. By code or name, "M%" takes
// M, MB (by its code, the name being BAJA), X (MUY ALTA, although cancelled) and Z (MAXIMA). By
// name alone MB drops out, and MAXIMA, MEDIANA, MUY ALTA give Z, M, X.
const SmallMaster Masters[] = {
    {"YK", "FrmESPE", "Espe_trb", "ESPECIAL_PRIN", "espe_esp", "nomb_esp", "obse_esp", "Especialidad", false,
     "M,MB,X,Z"},
    // Sectors are searched by name only, in the order of their names.
    {"YF", "FrmSECT", "Sect_trb", "SECTORES_PRIN", "sect_sec", "nomb_sec", "obse_sec", "Sector", true, "Z,M,X"},
    {"YI", "FrmCMPJ", "Cmpj_trb", "COMPLEJI_PRIN", "comp_cmp", "nomb_cmp", "obse_cmp", "Complejidad", false,
     "M,MB,X,Z"},
};

class SmallMasters : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        start({"ESPECIAL_PRIN", "SECTORES_PRIN", "COMPLEJI_PRIN", "PROFESIO_PRIN", "PRACTICA_PRIN"});
    }
    // The search hooks may still hold lambdas that refer to local variables of the test just
    // ended, so they are emptied before the rest is taken down; a later call would write to
    // variables that no longer exist.
    void TearDown() override
    {
        lookupWindows().searchModeless = nullptr;
        lookupWindows().searchModal = nullptr;
        FormTest::TearDown();
    }
    static void row(const SmallMaster& m, const QString& code, const QString& name, bool cancelled = false)
    {
        fixture::codedRow(
            {QLatin1String(m.table), QLatin1String(m.codeColumn), QLatin1String(m.nameColumn), code, name, cancelled});
    }
    // Finds the columns by table name, comparing the characters and not the pointers. A name
    // missing from Masters stores nothing and raises no error.
    static void row(const char* table, const QString& code, const QString& name)
    {
        for (const SmallMaster& m : Masters)
            if (qstrcmp(m.table, table) == 0)
                row(m, code, name);
    }
    // The menu code is taken from the row of the form. An unknown form gives null, which is why
    // callers assert the result before using it.
    Form* open(const char* form)
    {
        for (const SmallMaster& m : Masters)
            if (qstrcmp(m.form, form) == 0)
                return openCode(m.menu, form);
        return nullptr;
    }
};

// The parameter is added here and not in SmallMasters, so the sector's own tests can use the plain
// fixture with TEST_F and run once.
class EachSmallMaster : public SmallMasters, public ::testing::WithParamInterface<SmallMaster> {
protected:
    const SmallMaster& m() const { return GetParam(); }
    // Takes an SQL expression, not just a column list. There is no where clause, so the answer is
    // meaningful while the table holds a single record.
    QString stored(const QString& columns) const
    {
        return q(QStringLiteral("select %1 from [%2]").arg(columns, QLatin1String(m().table)));
    }
};

TEST_P(EachSmallMaster, NuevoAndAbrirStoreTheRecordUpperCased)
{
    Form* f = openCode(m().menu, m().form);
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Nuevo"), m().codeBox, QStringLiteral("ab"));
    EXPECT_EQ(box(f, m().codeBox)->text(), QStringLiteral("AB"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("análisis"));
    type(f, QStringLiteral("Obse_trb"), QStringLiteral("o'brien"));
    accept(f);
    // In SQL a null joined with || makes the whole text null, so the observations, which may be
    // null, go through coalesce. The time in alta changes with each run, so it is reduced to
    // whether it is set.
    const QString columns =
        QStringLiteral("%1 || '|' || %2 || '|' || coalesce(%3, 'NULL') || '|' || altabaja || '|' "
                       "|| (alta is not null)::text")
            .arg(QLatin1String(m().codeColumn), QLatin1String(m().nameColumn), QLatin1String(m().obseColumn));
    EXPECT_EQ(stored(columns), QStringLiteral("AB|ANÁLISIS|O'BRIEN|ADMIN|true"));
    // Read before the second save, while Nuevo is the one action that can have left a line in the
    // log.
    EXPECT_EQ(q(QStringLiteral("select acci_trb || '|' || deta_trb from [TRABAJOS_PRIN]")),
              QStringLiteral("Nuevo|AB - ANÁLISIS"));
    EXPECT_TRUE(f->atRest());

    // The code is typed in lower case again and must find the record stored as AB.
    openRecord(f, QStringLiteral("Abrir"), m().codeBox, QStringLiteral("ab"));
    EXPECT_EQ(box(f, "Nomb_trb")->text(), QStringLiteral("ANÁLISIS"));
    EXPECT_EQ(box(f, "Obse_trb")->text(), QStringLiteral("O'BRIEN"));
    // Back in the code, its text is selected to be typed over.
    box(f, m().codeBox)->setFocus(Qt::MouseFocusReason);
    pump();
    EXPECT_EQ(box(f, m().codeBox)->selectedText(), QStringLiteral("AB"));
    // Emptied observations must reach the column as null and not as an empty text; the coalesce
    // above turns that null into the word NULL.
    box(f, "Obse_trb")->clear();
    accept(f);
    EXPECT_EQ(stored(columns), QStringLiteral("AB|ANÁLISIS|NULL|ADMIN|true"));
    // A count of one shows that Abrir changed the existing row instead of adding a second.
    EXPECT_EQ(q(QStringLiteral("select count(*) from [%1]").arg(QLatin1String(m().table))), QStringLiteral("1"));
}

TEST_P(EachSmallMaster, PlusSearchesTheTable)
{
    row(m(), QStringLiteral("A"), QStringLiteral("ALTA"));
    row(m(), QStringLiteral("M"), QStringLiteral("MEDIANA"));
    row(m(), QStringLiteral("MB"), QStringLiteral("BAJA"));
    row(m(), QStringLiteral("X"), QStringLiteral("MUY ALTA"), true);
    row(m(), QStringLiteral("Z"), QStringLiteral("MAXIMA"));
    QString kind;
    QString filter;
    QWidget* origin = nullptr;
    bool modal = false;
    // Builds one callback for each hook, so the call itself tells which was used. isModal is
    // captured by value because it is a parameter that ends when record returns; the rest refers
    // to the test's own variables, which outlive the calls.
    auto record = [&](bool isModal) {
        return [&, isModal](const QString& t, QWidget* o, const QString& fl) {
            kind = t;
            modal = isModal;
            origin = o;
            filter = fl;
        };
    };
    // Both hooks are in place before "+" is typed, so the request is recorded whichever way the
    // form searches, and a wrong choice shows up in modal.
    lookupWindows().searchModeless = record(false);
    lookupWindows().searchModal = record(true);
    Form* f = openCode(m().menu, m().form);
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Nuevo"));
    type(f, QLatin1String(m().codeBox), QStringLiteral("+"));
    EXPECT_EQ(origin, box(f, m().codeBox));
    EXPECT_EQ(modal, m().modalSearch);
    // The kind is the form's name without its first three letters: FrmESPE asks for ESPE.
    EXPECT_EQ(kind, QLatin1String(m().form).mid(3));
    // The kind and filter the form really sent are fed to the statement builder, so the form and
    // the SQL are tested together without a search window.
    const SearchStatement s = catalogueStatement(kind, filter, QStringLiteral("M%"));
    Recordset rs = Abre_prm(s.sql, s.params);
    QStringList codes;
    // A statement that fails to open leaves the list empty, and the comparison below then fails.
    for (; rs.isOpen() && !rs.eof(); rs.moveNext())
        codes << rs.text(0);
    EXPECT_EQ(codes.join(QLatin1Char(',')), QLatin1String(m().searchHit));
}

// The form's name becomes the last part of the test's name, so it must be unique in Masters and
// made of letters, digits or underscores, as GoogleTest asks.
INSTANTIATE_TEST_SUITE_P(Masters, EachSmallMaster, ::testing::ValuesIn(Masters),
                         [](const ::testing::TestParamInfo<SmallMaster>& info) {
                             return std::string(info.param.form);
                         });

// The mark goes through both values, stored as 1 and then 0, and each is read back into the box by
// opening the record again.
TEST_F(SmallMasters, TheSectorsRequestMarkIsStoredAndReadBack)
{
    Form* f = open("FrmSECT");
    ASSERT_TRUE(f);
    auto* soli = find<QCheckBox>(f, QStringLiteral("Soli_trb"));
    ASSERT_TRUE(soli);
    openRecord(f, QStringLiteral("Nuevo"), "Sect_trb", QStringLiteral("LAB"));
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("LABORATORIO"));
    soli->setChecked(true);
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select soli_sec from [SECTORES_PRIN]")), QStringLiteral("1"));

    openRecord(f, QStringLiteral("Abrir"), "Sect_trb", QStringLiteral("LAB"));
    EXPECT_TRUE(soli->isChecked());
    soli->setChecked(false);
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select soli_sec from [SECTORES_PRIN]")), QStringLiteral("0"));
    openRecord(f, QStringLiteral("Ver"), "Sect_trb", QStringLiteral("LAB"));
    EXPECT_FALSE(soli->isChecked());
}

// Users hold a sector by its key too (professionals run with every master).
TEST_F(SmallMasters, ASectorAUserHoldsIsNotDeleted)
{
    row("SECTORES_PRIN", QStringLiteral("LAB"), QStringLiteral("LABORATORIO"));
    // The subquery may return one row at most, which holds because a single sector was stored just
    // above. Every user then refers to it.
    run(QStringLiteral("update [USUARIOS_PRIN] set sect_rgt = (select sect_rgt from [SECTORES_PRIN])"));
    Form* f = open("FrmSECT");
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Eliminar"), "Sect_trb", QStringLiteral("LAB"));
    // The message is announced before accept, since it is shown while the deletion is being tried.
    scriptedUi().expect(QStringLiteral(
        "No es Posible Eliminar el Ítem Dado que Dicha Acción Transgrede las Reglas de Integridad Relacional al Menos en [USUARIOS_PRIN] !!"));
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select count(*) from [SECTORES_PRIN]")), QStringLiteral("1"));
    // The refused deletion must leave no line in the log either.
    EXPECT_EQ(q(QStringLiteral("select count(*) from [TRABAJOS_PRIN]")), QStringLiteral("0"));
}

} // namespace
} // namespace velmor::test
