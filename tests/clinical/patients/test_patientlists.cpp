// The patient card's lists: episodes, profiles and statistical values, loaded, typed into and
// saved against the real database, on a small form that holds only their frames.
#include "clinical/patients/patientlists.h"

#include "clinical/fixtures.h"
#include "core/recordset.h"
#include "framework/combos.h"
#include "framework/vocabulary.h"
#include "support/formtest.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

// The smallest form that PatientLists can live on: it supplies the three frames, and PatientLists
// puts its own widgets in them. Opened as a real form, so focus and key presses can be tested as
// well as the loaded data.
class ListsHost final : public Form {
public:
    ListsHost() : Form(QStringLiteral("FrmLIST"), QStringLiteral("LISTAS"))
    {
        // The frames come first because PatientLists takes them in its constructor. The
        // statistical values get the whole second row, spanning both columns.
        Grid grid(Datos());
        QGroupBox* epis = grid.frame(QStringLiteral("Epis_frm"), QStringLiteral("Episodios"), 0, 0);
        QGroupBox* atri = grid.frame(QStringLiteral("Atri_frm"), QStringLiteral("Perfiles"), 0, 1);
        QGroupBox* info = grid.frame(QStringLiteral("Info_frm"), QStringLiteral("Información Estadística"), 1, 0, 1, 2);
        lists = new PatientLists(epis, atri, info);
        resize(1000, 640);
    }
    PatientLists* lists;
};

// What a list shows: its rows' cells from the first visible column on, joined by "|".
QStringList shown(const QTreeWidget* list, int from)
{
    // With from = 0 the hidden key column is included, so the empty row for a new episode reads
    // "|"; with from = 1 the same row reads "". Rows keep the list's order, so a comparison checks
    // the order too.
    QStringList rows;
    for (int r = 0; r < list->topLevelItemCount(); ++r) {
        QStringList cells;
        for (int c = from; c < list->columnCount(); ++c)
            cells << list->topLevelItem(r)->text(c);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// The first field of each row the query returns, as text and in the query's order. A query that
// can return several rows needs an "order by" for its result to be comparable.
QStringList column(const QString& sql)
{
    QStringList out;
    for (Recordset rs = Abre_rst(sql); !rs.eof(); rs.moveNext())
        out << rs.text(0);
    return out;
}

// Each test makes its rows, calls host(), and then load() with the patient's number. Attributes
// must exist before host(), since the profile rows are already shown or hidden when the form
// opens; the parameters are read again by load().
class PatientListsCard : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        // Emptied before each test so that whole-table counts and complete lists can be compared
        // exactly. A failed delete is fatal here, and the test body is then not run.
        for (const char* table : {"ATRIBUTO_PRIN", "ATRIBUTO_CATE", "PARAPACI_PRIN", "PACIENTE_PRIN", "PACIENTE_DETA",
                                  "PACIENTE_IMAG", "PACIENTE_EPIS", "PACIENTE_ATRI", "PACIENTE_ESTA"})
            ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [%1]").arg(QLatin1String(table))));
    }

    // The card's frames with their lists, built over the rows the test has made.
    ListsHost* host()
    {
        form = open(new ListsHost);
        // Qt gives no focus or key input to the children of a disabled widget, so the typing tests
        // depend on this.
        form->Datos()->setEnabled(true);
        return form;
    }
    // Goes through form, so host() must have been called first.
    PatientLists* lists() const { return form->lists; }

    // Types into the "Detalle" of the list's row: "\b" is Backspace, "\x7f" Delete.
    void typeInto(QTreeWidget* list, int row, const QString& keys)
    {
        // The row is made current and the list focused before any key is sent, because Backspace
        // and Delete are addressed to the form and not to the list. For a row that does not exist
        // topLevelItem() gives null, which leaves no current row; the empty-list check uses this.
        list->setCurrentItem(list->topLevelItem(row));
        list->setFocus(Qt::OtherFocusReason);
        for (const QChar c : keys) {
            if (c == QLatin1Char('\b'))
                key(form, Qt::Key_Backspace);
            else if (c == QChar(0x7f))
                key(form, Qt::Key_Delete);
            else
                type(form, list->objectName(), QString(c));
        }
    }

    // Wraps the save in a transaction, as save() expects its caller to do. It takes the patient's
    // key (paci_rgt), not the number that load() takes. The transaction calls are checked with
    // EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
    bool saveFor(int patient)
    {
        EXPECT_TRUE(Tran_ini());
        const bool done = lists()->save(patient);
        EXPECT_TRUE(Tran_fin());
        return done;
    }

    // Null until host() runs; a second host() replaces it, so the earlier form has to be closed
    // before that.
    ListsHost* form = nullptr;
};

TEST_F(PatientListsCard, LoadShowsTheEpisodesProfilesAndValuesOfThePatient)
{
    fixture::attribute(QStringLiteral("0001"), QStringLiteral("GRUPO SANGUINEO"));
    fixture::category(QStringLiteral("0001"), QStringLiteral("0001"), QStringLiteral("A"));
    fixture::category(QStringLiteral("0001"), QStringLiteral("0002"), QStringLiteral("B"));
    fixture::attribute(QStringLiteral("0002"), QStringLiteral("TABAQUISMO"));
    fixture::category(QStringLiteral("0002"), QStringLiteral("0001"), QStringLiteral("SI"));
    // The order numbers run against the order of creation: PESO is made first but must be shown
    // second. VIEJO has order 0, so it would head the list if cancelled parameters were not left
    // out.
    const int weight = fixture::parameter({.name = QStringLiteral("PESO"), .order = 2});
    const int height = fixture::parameter({.name = QStringLiteral("TALLA"), .order = 1, .bold = true});
    const int old = fixture::parameter({.name = QStringLiteral("VIEJO"), .order = 0, .cancelled = true});
    // Has no value for the patient, yet must still appear with an empty cell, since that is where
    // a first value is typed.
    fixture::parameter({.name = QStringLiteral("NOTAS"), .order = 3});
    const int patient = fixture::patient({.number = QStringLiteral("100"), .name = QStringLiteral("PEREZ JUAN")});
    const int flu = fixture::episode(patient, QStringLiteral("GRIPE"));
    const int fracture = fixture::episode(patient, QStringLiteral("FRACTURA"), true);
    fixture::profile(patient, QStringLiteral("0001"), QStringLiteral("0002"));
    fixture::value(patient, weight, QStringLiteral("70"));
    fixture::value(patient, height, QStringLiteral("1,75"));
    fixture::value(patient, old, QStringLiteral("OCULTO"));
    // A second patient with rows in all three tables: any of them turning up below would mean a
    // query is not limited to the patient loaded.
    const int other = fixture::patient({.number = QStringLiteral("200")});
    fixture::episode(other, QStringLiteral("OTRO"));
    fixture::profile(other, QStringLiteral("0002"), QStringLiteral("0001"));
    fixture::value(other, weight, QStringLiteral("99"));
    host();

    lists()->load(QStringLiteral("100"));
    // Cancelled episodes too, in key order, then the empty row a new one is typed into.
    EXPECT_EQ(shown(lists()->Epis_lvw, 1), (QStringList{"GRIPE", "FRACTURA", ""}));
    // The stored rows carry their key in the hidden first column and the new row has none.
    EXPECT_EQ(shown(lists()->Epis_lvw, 0),
              (QStringList{QString::number(flu) + "|GRIPE", QString::number(fracture) + "|FRACTURA", "|"}));
    // The stored profile is category 0002 of attribute 0001, hence "B". The patient has no profile
    // for the second attribute, so its combo stands on the entry for none.
    EXPECT_EQ(Text_cbx(lists()->Atri_cbx[0]), QStringLiteral("B"));
    EXPECT_EQ(Text_cbx(lists()->Atri_cbx[1]), QStringLiteral("<NINGUNA>"));
    // In parameter order; the cancelled parameter's value is not shown.
    EXPECT_EQ(shown(lists()->Info_lvw, 1), (QStringList{"TALLA|1,75", "PESO|70", "NOTAS|"}));
    // Stops here if rows are missing, as topLevelItem() would return null and the font checks
    // would dereference it.
    ASSERT_GT(lists()->Info_lvw->topLevelItemCount(), 1);
    EXPECT_TRUE(lists()->Info_lvw->topLevelItem(0)->font(1).bold());
    EXPECT_FALSE(lists()->Info_lvw->topLevelItem(1)->font(1).bold());
    EXPECT_TRUE(lists()->Info_lvw->isColumnHidden(0));
    EXPECT_TRUE(lists()->Epis_lvw->isColumnHidden(0));

    // A number that is no patient: nothing of the last one stays.
    lists()->load(QStringLiteral("999"));
    // The lists return to their blank state, not to nothing: the new-episode row and the parameter
    // names remain, without values.
    EXPECT_EQ(shown(lists()->Epis_lvw, 0), QStringList{"|"});
    EXPECT_EQ(Text_cbx(lists()->Atri_cbx[0]), QStringLiteral("<NINGUNA>"));
    EXPECT_EQ(shown(lists()->Info_lvw, 1), (QStringList{"TALLA|", "PESO|", "NOTAS|"}));
}

TEST_F(PatientListsCard, ProfileRowsFollowTheAttributesOfPatients)
{
    host();
    // All eight label and combo pairs exist even with no attributes, only hidden. The object names
    // count from 1, so index 0 is "Atri_cbx(1)".
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(lists()->Atri_lbl[i]->isHidden()) << i;
        EXPECT_TRUE(lists()->Atri_cbx[i]->isHidden()) << i;
        EXPECT_EQ(lists()->Atri_cbx[i]->objectName(), QStringLiteral("Atri_cbx(%1)").arg(i + 1));
    }
    form->Cier_frm(CloseReason::Program);
    pump();

    // Three attributes, the second cancelled: three rows, two of them named.
    fixture::attribute(QStringLiteral("0001"), QStringLiteral("GRUPO SANGUINEO"));
    // A cancelled attribute keeps its place, so the third one stays at index 2 and does not move
    // up. Only its name is withheld: the label falls back to the numbered "2º Perfil _____:".
    fixture::attribute(QStringLiteral("0002"), QStringLiteral("ALERGIAS"), true);
    // The odd capitals show how a label is made: the first letter is kept as stored and the rest
    // lower-cased. "GRUPO SANGUINEO" gives "Grupo sanguineo", while "tIPO DE PIEL" gives "tipo de
    // piel".
    fixture::attribute(QStringLiteral("0003"), QStringLiteral("tIPO DE PIEL"));
    // Codes and names run in opposite orders (0001 is "B", 0002 is "A"), so the combo's order
    // tells sorting by name from sorting by code.
    fixture::category(QStringLiteral("0001"), QStringLiteral("0001"), QStringLiteral("B"));
    fixture::category(QStringLiteral("0001"), QStringLiteral("0002"), QStringLiteral("A"));
    fixture::category(QStringLiteral("0001"), QStringLiteral("0003"), QStringLiteral("AB"), true);
    fixture::category(QStringLiteral("0002"), QStringLiteral("0001"), QStringLiteral("POLEN"));
    host();
    QStringList labels;
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(lists()->Atri_cbx[i]->isHidden(), i >= 3) << i;
        EXPECT_EQ(lists()->Atri_lbl[i]->isHidden(), i >= 3) << i;
        labels << lists()->Atri_lbl[i]->text();
    }
    EXPECT_EQ(labels.mid(0, 3), (QStringList{"Grupo sanguineo :", "2º Perfil _____:", "tipo de piel :"}));
    QStringList items;
    for (int i = 0; i < lists()->Atri_cbx[0]->count(); ++i)
        items << lists()->Atri_cbx[0]->itemText(i);
    EXPECT_EQ(items, (QStringList{"<NINGUNA>", "A", "B"})); // by name, cancelled categories left out
    // The cancelled attribute's combo is filled all the same: "<NINGUNA>" and "POLEN".
    EXPECT_EQ(lists()->Atri_cbx[1]->count(), 2);
    EXPECT_EQ(lists()->tabOrder().size(), 8);
}

TEST_F(PatientListsCard, TypingIntoTheDetailColumn)
{
    fixture::parameter({.name = QStringLiteral("PESO"), .order = 1});
    const int patient = fixture::patient({.number = QStringLiteral("100")});
    fixture::episode(patient, QStringLiteral("GRIPE"));
    host();
    // One value cell, the keys typed into it and the text expected afterwards. Delete and "5" are
    // separate literals because in "\x7f5" the 5 would be read as another hex digit of the escape.
    struct Case {
        const char* name;
        const char* stored; // the value before typing
        QString keys;
        QString shown;
    } cases[] = {
        {"letters upper-cased", "", QStringLiteral("abc 1,5"), QStringLiteral("ABC 1,5")},
        {"ñ becomes Ñ", "", QStringLiteral("ñu"), QStringLiteral("ÑU")},
        {"ó becomes Ó, a Spanish letter", "", QStringLiteral("ó"), QStringLiteral("Ó")},
        {"ò is past the range", "X", QStringLiteral("ò"), QStringLiteral("X")},
        {"Backspace removes the last", "70", QStringLiteral("\b"), QStringLiteral("7")},
        {"Backspace on an empty value", "", QStringLiteral("\b\ba"), QStringLiteral("A")},
        {"Delete empties", "70", QStringLiteral("\x7f") + QStringLiteral("5"), QStringLiteral("5")},
    };
    for (const Case& c : cases) {
        // Loading again drops what the previous case typed, as nothing is saved in between.
        lists()->load(QStringLiteral("100"));
        ASSERT_GT(lists()->Info_lvw->topLevelItemCount(), 0);
        // The starting value is put straight into the cell, so no stored row is needed. Column 2
        // holds the value and column 1 the parameter's name, which typing must leave alone.
        lists()->Info_lvw->topLevelItem(0)->setText(2, QString::fromUtf8(c.stored));
        typeInto(lists()->Info_lvw, 0, c.keys);
        EXPECT_EQ(lists()->Info_lvw->topLevelItem(0)->text(2), c.shown) << c.name;
        EXPECT_EQ(lists()->Info_lvw->topLevelItem(0)->text(1), QStringLiteral("PESO")) << c.name;
    }

    // The episode's name stops at its column's width.
    lists()->load(QStringLiteral("100"));
    // Row 0 is the stored "GRIPE" and row 1 the empty new one. Of the 70 letters typed the first
    // 64 stay and the last six are dropped.
    typeInto(lists()->Epis_lvw, 1, QString(70, QLatin1Char('x')));
    ASSERT_GT(lists()->Epis_lvw->topLevelItemCount(), 1);
    EXPECT_EQ(lists()->Epis_lvw->topLevelItem(1)->text(1), QString(64, QLatin1Char('X')));
    EXPECT_EQ(lists()->Epis_lvw->topLevelItem(0)->text(1), QStringLiteral("GRIPE"));

    // With no parameter the list is empty and keys change nothing.
    Grab_sql(QStringLiteral("delete from [PARAPACI_PRIN]"));
    lists()->load(QStringLiteral("100"));
    ASSERT_EQ(lists()->Info_lvw->topLevelItemCount(), 0);
    // There is no row 0, so the keys arrive with no current item: a letter, Backspace and Delete
    // must each cope with that and add no row.
    typeInto(lists()->Info_lvw, 0, QStringLiteral("a\b") + QChar(0x7f));
    EXPECT_EQ(lists()->Info_lvw->topLevelItemCount(), 0);
}

TEST_F(PatientListsCard, SaveStoresNewEpisodesProfilesAndValuesAsShown)
{
    fixture::attribute(QStringLiteral("0001"), QStringLiteral("GRUPO SANGUINEO"));
    fixture::category(QStringLiteral("0001"), QStringLiteral("0001"), QStringLiteral("A"));
    fixture::category(QStringLiteral("0001"), QStringLiteral("0002"), QStringLiteral("B"));
    fixture::attribute(QStringLiteral("0002"), QStringLiteral("TABAQUISMO"));
    fixture::category(QStringLiteral("0002"), QStringLiteral("0001"), QStringLiteral("SI"));
    const int weight = fixture::parameter({.name = QStringLiteral("PESO"), .order = 1});
    const int height = fixture::parameter({.name = QStringLiteral("TALLA"), .order = 2});
    const int notes = fixture::parameter({.name = QStringLiteral("NOTAS"), .order = 3});
    // Its stored value is not on screen, and saving replaces the patient's values with the ones
    // shown, so "OCULTO" is expected to be gone afterwards.
    const int old = fixture::parameter({.name = QStringLiteral("VIEJO"), .order = 4, .cancelled = true});
    const int patient = fixture::patient({.number = QStringLiteral("100")});
    fixture::episode(patient, QStringLiteral("GRIPE"));
    fixture::profile(patient, QStringLiteral("0001"), QStringLiteral("0002"));
    fixture::profile(patient, QStringLiteral("0002"), QStringLiteral("0001"));
    fixture::value(patient, weight, QStringLiteral("70"));
    fixture::value(patient, height, QStringLiteral("1,75"));
    fixture::value(patient, old, QStringLiteral("OCULTO"));
    const int other = fixture::patient({.number = QStringLiteral("200")});
    fixture::profile(other, QStringLiteral("0001"), QStringLiteral("0001"));
    fixture::value(other, weight, QStringLiteral("99"));
    host();
    lists()->load(QStringLiteral("100"));

    typeInto(lists()->Epis_lvw, 0, QStringLiteral(" cambiada"));    // a stored episode: screen only
    // The apostrophe must survive being written through SQL, and the trailing spaces are trimmed
    // from an episode's name. A statistical value keeps its own: NOTAS below is stored as "OBS 'A'
    // " with the final space.
    typeInto(lists()->Epis_lvw, 1, QStringLiteral("d'artagnan  ")); // the new one
    Sele_cbx(lists()->Atri_cbx[0], QStringLiteral("0001"));
    Sele_cbx(lists()->Atri_cbx[1], QString());                  // "<NINGUNA>"
    typeInto(lists()->Info_lvw, 0, QStringLiteral("\x7f"));     // PESO emptied
    typeInto(lists()->Info_lvw, 2, QStringLiteral("obs 'a' ")); // NOTAS as typed
    ASSERT_TRUE(saveFor(patient));

    const QString of = QStringLiteral(" where paci_rgt = %1").arg(patient);
    EXPECT_EQ(column("select nomb_pap from [PACIENTE_EPIS]" + of + " order by epis_rgt"),
              (QStringList{"GRIPE", "D'ARTAGNAN"}));
    // One row is left: attribute 0001 changed from 0002 to 0001, while choosing "<NINGUNA>"
    // removed the row of 0002 altogether. The coalesce is needed because joining a null with ||
    // would make the whole text null.
    EXPECT_EQ(
        column("select tatr_paa || atri_paa || '=' || cate_paa || coalesce(deta_paa, '') from [PACIENTE_ATRI]" + of),
        QStringList{"PAC0001=0001"});
    // The emptied PESO has no row, TALLA is stored again although nobody typed in it, and NOTAS
    // gains its first row.
    EXPECT_EQ(column("select ppac_rgt || '=' || text_pae from [PACIENTE_ESTA]" + of + " order by ppac_rgt"),
              (QStringList{QString::number(height) + "=1,75", QString::number(notes) + "=OBS 'A' "}));
    // Another patient's rows stay.
    const QString ofOther = QStringLiteral(" where paci_rgt = %1").arg(other);
    EXPECT_EQ(column("select cate_paa from [PACIENTE_ATRI]" + ofOther), QStringList{"0001"});
    EXPECT_EQ(column("select text_pae from [PACIENTE_ESTA]" + ofOther), QStringList{"99"});

    // Loaded again, the new episode is a stored one and a second save adds nothing.
    lists()->load(QStringLiteral("100"));
    // The row typed before now comes back as a stored one with a fresh empty row below it. That
    // empty row must not be saved as an episode, so the count stays at 2.
    EXPECT_EQ(shown(lists()->Epis_lvw, 1), (QStringList{"GRIPE", "D'ARTAGNAN", ""}));
    ASSERT_TRUE(saveFor(patient));
    EXPECT_EQ(column("select count(*) from [PACIENTE_EPIS]" + of), QStringList{"2"});
    EXPECT_EQ(column("select count(*) from [PACIENTE_ESTA]" + of), QStringList{"2"});
}

TEST_F(PatientListsCard, AFailedStatementMakesTheSaveFalse)
{
    const int weight = fixture::parameter({.name = QStringLiteral("PESO"), .order = 1});
    const int patient = fixture::patient({.number = QStringLiteral("100")});
    fixture::value(patient, weight, QStringLiteral("70"));
    host();
    lists()->load(QStringLiteral("100"));
    // The patient has no episodes, so row 0 is already the empty new one.
    typeInto(lists()->Epis_lvw, 0, QStringLiteral("nuevo"));
    // Opened by hand instead of through saveFor(), because the rename below must belong to the
    // same transaction and Tran_fin() is expected to fail.
    ASSERT_TRUE(Tran_ini());
    // The values' table is out of reach: their delete fails after the episode was written.
    ASSERT_TRUE(Grab_sql(QStringLiteral("alter table paciente_esta rename to paciente_esta_fuera")));
    // Announced before the save, which is when the error message appears. The second text is the
    // database's own error.
    scriptedUi().expectFailure(QStringLiteral("Error en la Eliminación de Información del Servidor !!"),
                               QStringLiteral("relation \"paciente_esta\" does not exist"));
    EXPECT_FALSE(lists()->save(patient));
    EXPECT_FALSE(Tran_fin()); // the card then rolls everything back
    // The episode had been written before the delete failed, so a count of 0 shows that it was
    // undone with the rest. The rename is undone too, which is why the next query finds the
    // values' table under its usual name, with "70" still in it.
    EXPECT_EQ(column("select count(*) from [PACIENTE_EPIS]"), QStringList{"0"});
    EXPECT_EQ(column("select text_pae from [PACIENTE_ESTA]"), QStringList{"70"});
}

} // namespace
} // namespace velmor::test
