// The services beyond the common cycle: the requirement numbers drawn across every service, what
// a service stores and shows again, the user lists, the template, what a delete takes along,
// refusals, and the search.
#include "masters/FrmSERV.h"
#include "masters/fixtures.h"
#include "support/fixtures.h"
#include "support/masterform.h"

#include "framework/sheet.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace velmor::test {
namespace {

// The tests drive the form through its boxes, grid and lists, then read the tables with their own
// SQL, so a check on what was stored does not rest on what the form shows. Texts are typed in
// lower case in many places and looked up in upper case, which is how the form stores them.
class Services : public MasterFormTest {
protected:
    // ESTUDIOS_PRIN is in the list because study requests hold a service by its key, so rows left
    // there would matter when a service is deleted.
    void SetUp() override
    {
        FormTest::SetUp();
        start({"SERVICIO_PRIN", "SERVICIO_REQU", "SERVICIO_USUA", "SERVICIO_AUTO", "ESTUDIOS_PRIN"});
    }
    // The cast is unchecked: the menu code GT has to open a FrmSERV. A null pointer passes through
    // it, which is why each test asserts the result before using it.
    FrmSERV* openForm() { return static_cast<FrmSERV*>(openCode("GT", "FrmSERV")); }
    // A start declared here hides the inherited ones, so the using declaration below is needed for
    // SetUp to call the one that takes the table names.
    void start(FrmSERV* f, const QString& action, const QString& code) { openRecord(f, action, "Serv_trb", code); }
    using MasterFormTest::start;

    // Types into a cell of the requirements (1-based row) and leaves it for the next column.
    void cell(FrmSERV* f, int row, int column, const QString& text)
    {
        QTableWidget* grid = find<QTableWidget>(f, "Requ_hoj");
        grid->setFocus(Qt::OtherFocusReason);
        // Rows are counted from 1 in the tests and from 0 in the widget, while columns go through
        // unchanged: 0 is hidden, 1 is the question and 2 the order.
        grid->setCurrentCell(row - 1, column);
        // The cell is emptied before typing, so an empty text leaves it blank. That is how a test
        // removes a stored requirement.
        key(f, Qt::Key_Delete);
        type(f, QStringLiteral("Requ_hoj"), text);
        // An order is read, rounded or refused when its cell is left, so the current cell has to
        // move: from column 1 to 2, from any other to 1.
        grid->setCurrentCell(row - 1, column == 1 ? 2 : 1);
    }
    static QString shown(FrmSERV* f, int row, int column)
    {
        // Sheet takes the row counted from 1, so nothing is subtracted here, unlike in cell().
        return Sheet::of(find<QTableWidget>(f, "Requ_hoj"))->text(row, column);
    }

    // The requirements stored for the service, "number|question|order" in number order.
    static QStringList stored(int service)
    {
        QStringList rows;
        // The loop also ends at once when the query does not open, so a failed read gives the same
        // empty list as a service without requirements.
        for (Recordset rs = Abre_rst(QStringLiteral("select requ_srq, nomb_srq, orde_srq from [SERVICIO_REQU] "
                                                    "where serv_rgt = %1 order by requ_srq")
                                         .arg(service));
             rs.isOpen() && !rs.eof(); rs.moveNext())
            rows << rs.text(0) + QLatin1Char('|') + rs.text(1) + QLatin1Char('|') + rs.text(2);
        return rows;
    }
    static QStringList storedUsers(int service, bool authorisers)
    {
        QStringList users;
        // Users and authorisers are in separate tables with different column names, so table and
        // column are chosen together. Both give user codes, not the names shown in the lists.
        const QString sql = authorisers
                                ? QStringLiteral("select usua_sra from [SERVICIO_AUTO] where serv_rgt = %1 order by 1")
                                : QStringLiteral("select usua_sru from [SERVICIO_USUA] where serv_rgt = %1 order by 1");
        for (Recordset rs = Abre_rst(sql.arg(service)); rs.isOpen() && !rs.eof(); rs.moveNext())
            users << rs.text(0);
        return users;
    }
    // The items of a list, "name" with "+" in front when ticked, in list order.
    static QStringList items(const QTreeWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = list->topLevelItem(i);
            out << (item->checkState(0) == Qt::Checked ? QStringLiteral("+") : QString()) + item->text(0);
        }
        return out;
    }
    // The assertion returns from this function only, and the calling test goes on. It has to come
    // before first(), which needs a list that is not empty.
    static void tick(QTreeWidget* list, const QString& name)
    {
        const QList<QTreeWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        found.first()->setCheckState(0, Qt::Checked);
    }
    // The code has to be given as it is stored: a service typed as "rx" is found with "RX". An
    // answer that is not a number gives 0.
    static int serviceKey(const QString& code)
    {
        return q(QStringLiteral("select serv_rgt from [SERVICIO_PRIN] where serv_srv = ") + Lite_txt(code)).toInt();
    }
    void chooseTemplate(FrmSERV* f, const QString& path)
    {
        // The path has to be queued before the double click, since the click is what makes the
        // form ask for a file.
        scriptedSeams().expect(QStringLiteral("open"), path);
        QTest::mouseDClick(find<QLabel>(f, "Plnt_trb"), Qt::LeftButton);
    }
    // Each call writes the same file name, so a second call in one test would replace the first
    // template. The file is closed when the function returns, with its bytes written out before
    // the form reads them.
    QString templateFile(const QByteArray& bytes)
    {
        const QString path = dir_.filePath(QStringLiteral("protocolo.xlsx"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // It lives as long as the fixture object, so the template file is there for the whole test and
    // is removed with it.
    QTemporaryDir dir_;
};

TEST_F(Services, NewRequirementsTakeTheNumbersAfterTheHighestOfEveryService)
{
    struct Case {
        const char* name;
        int otherHighest; // 0: the table is empty
        QList<int> rows;  // grid rows the questions are typed in
        QStringList expected;
    } const cases[] = {
        {"an empty table starts at 1", 0, {1}, {"1|PREGUNTA 1|0"}},
        {"40 in another service gives 41 and 42 in grid order", 40, {3, 5}, {"41|PREGUNTA 3|0", "42|PREGUNTA 5|0"}},
    };
    FrmSERV* f = openForm();
    ASSERT_TRUE(f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The form stays open from one case to the next while the tables are emptied. A number
        // remembered from the first case would give 2 in the second, not 41.
        run(QStringLiteral("delete from [SERVICIO_PRIN]"));
        run(QStringLiteral("delete from [SERVICIO_REQU]"));
        // With 0 there is no other service either, and the requirements table stays empty.
        if (c.otherHighest)
            fixture::serviceRequirement(fixture::service(QStringLiteral("O")), c.otherHighest, QStringLiteral("OTRA"));
        start(f, QStringLiteral("Nuevo"), QStringLiteral("x"));
        type(f, QStringLiteral("Nomb_trb"), QStringLiteral("rayos"));
        for (int row : c.rows)
            cell(f, row, 1, QStringLiteral("pregunta ") + QString::number(row));
        accept(f);
        EXPECT_EQ(stored(serviceKey(QStringLiteral("X"))), c.expected);
    }
}

TEST_F(Services, RequirementsKeepTheirNumbersAndShowInTheirOrder)
{
    const int service = fixture::service(QStringLiteral("L"), QStringLiteral("LABORATORIO"));
    // Number order and shown order differ here: by number AYUNO (5) comes first, by order
    // MEDICACIÓN (1) does. A grid sorted by the wrong column would fail the check below.
    fixture::serviceRequirement(service, 5, QStringLiteral("AYUNO"), 2);
    fixture::serviceRequirement(service, 6, QStringLiteral("MEDICACIÓN"), 1);
    fixture::serviceRequirement(service, 9, QStringLiteral("PESO"), 3);
    FrmSERV* f = openForm();
    ASSERT_TRUE(f);
    start(f, QStringLiteral("Abrir"), QStringLiteral("L"));
    // Shown by their order, 16 free lines below.
    EXPECT_EQ(find<QTableWidget>(f, "Requ_hoj")->rowCount(), 3 + 16);
    EXPECT_EQ((QStringList{shown(f, 1, 1), shown(f, 2, 1), shown(f, 3, 1)}),
              (QStringList{"MEDICACIÓN", "AYUNO", "PESO"}));
    EXPECT_TRUE(find<QTableWidget>(f, "Requ_hoj")->isColumnHidden(0));
    // The highest (9) goes and a new question is typed: it still takes 10, the highest being read
    // before the delete; the removed 5 is not given again.
    cell(f, 2, 1, QString());
    cell(f, 3, 1, QString());
    cell(f, 4, 1, QStringLiteral("alergias"));
    accept(f);
    EXPECT_EQ(stored(service), (QStringList{"6|MEDICACIÓN|1", "10|ALERGIAS|0"}));

    start(f, QStringLiteral("Abrir"), QStringLiteral("L"));
    cell(f, 3, 1, QStringLiteral("embarazo"));
    accept(f);
    EXPECT_EQ(stored(service), (QStringList{"6|MEDICACIÓN|1", "10|ALERGIAS|0", "11|EMBARAZO|0"}));
}

TEST_F(Services, AServiceIsStoredAndShownAgainWholeWithItsTemplate)
{
    // Codes and names differ, accents included, because the lists are ticked by name and the
    // tables are read by code.
    fixture::user({.code = QStringLiteral("PEREZ"), .name = QStringLiteral("PÉREZ JUAN")});
    fixture::user({.code = QStringLiteral("GOMEZ"), .name = QStringLiteral("GÓMEZ ANA")});
    FrmSERV* f = openForm();
    ASSERT_TRUE(f);

    // A service with nothing but its name writes only its own row.
    start(f, QStringLiteral("Nuevo"), QStringLiteral("v"));
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("vacío"));
    accept(f);
    const int empty = serviceKey(QStringLiteral("V"));
    // concat_ws skips null values, so coalesce writes a "-" for the missing remarks and template;
    // without it their absence would not show in the result.
    EXPECT_EQ(q(QStringLiteral("select concat_ws('|', nomb_srv, hoja_srv, exte_srv, coalesce(obse_srv, '-'), "
                               "coalesce(xlts_srv::text, '-')) from [SERVICIO_PRIN] where serv_rgt = %1")
                    .arg(empty)),
              QStringLiteral("VACÍO|0|0|-|-"));
    EXPECT_TRUE(stored(empty).isEmpty());
    EXPECT_TRUE(storedUsers(empty, false).isEmpty());
    EXPECT_TRUE(storedUsers(empty, true).isEmpty());

    // The length is passed because the text holds a zero byte, where a plain C string would end.
    // With the zeros added below the template has 7 + 5000 = 5007 bytes, and a store that handled
    // it as text would cut it short or change it.
    QByteArray bytes("PK\x03\x04\0\xFF\xFE", 7);
    bytes += QByteArray(5000, '\0');
    start(f, QStringLiteral("Nuevo"), QStringLiteral("rx"));
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("radiología"));
    type(f, QStringLiteral("Obse_trb"), QStringLiteral("planta baja"));
    check(f, "Exte_trb")->setChecked(true);
    type(f, QStringLiteral("Hoja_trb"), QStringLiteral("2"));
    cell(f, 1, 1, QStringLiteral("¿embarazo?"));
    // The order is a whole number: 7,4 is rounded to 7 as the cell is left, before any save.
    cell(f, 1, 2, QStringLiteral("7,4"));
    EXPECT_EQ(shown(f, 1, 2), QStringLiteral("7"));
    // The quote has to survive the SQL and the two spaces at the end have to go: O'BRIEN is what
    // is stored.
    cell(f, 2, 1, QStringLiteral("o'brien  "));
    tick(find<QTreeWidget>(f, "Usua_lvw"), QStringLiteral("PÉREZ JUAN"));
    tick(find<QTreeWidget>(f, "Auto_lvw"), QStringLiteral("GÓMEZ ANA"));
    tick(find<QTreeWidget>(f, "Auto_lvw"), QStringLiteral("PÉREZ JUAN"));
    chooseTemplate(f, templateFile(bytes));
    accept(f);

    const int key = serviceKey(QStringLiteral("RX"));
    EXPECT_EQ(q(QStringLiteral("select concat_ws('|', nomb_srv, hoja_srv, exte_srv, obse_srv) from [SERVICIO_PRIN] "
                               "where serv_rgt = %1")
                    .arg(key)),
              QStringLiteral("RADIOLOGÍA|2|1|PLANTA BAJA"));
    // The template is read from the recordset as bytes, since q() gives back text and could not be
    // compared with them.
    EXPECT_EQ(Abre_rst(QStringLiteral("select xlts_srv from [SERVICIO_PRIN] where serv_rgt = %1").arg(key))
                  .field(0)
                  .toByteArray(),
              bytes);
    // Numbers follow the lines of the grid, 1 and 2, whatever the orders 7 and 0 say.
    EXPECT_EQ(stored(key), (QStringList{"1|¿EMBARAZO?|7", "2|O'BRIEN|0"}));
    EXPECT_EQ(storedUsers(key, false), (QStringList{"PEREZ"}));
    EXPECT_EQ(storedUsers(key, true), (QStringList{"GOMEZ", "PEREZ"}));
    // The row with the highest trab_trb is the latest one logged, here the saving of RX after that
    // of V.
    EXPECT_EQ(
        q(QStringLiteral("select acci_trb || '|' || deta_trb from [TRABAJOS_PRIN] order by trab_trb desc limit 1")),
        QStringLiteral("Nuevo|RX - RADIOLOGÍA"));

    start(f, QStringLiteral("Ver"), QStringLiteral("rx"));
    EXPECT_EQ(box(f, "Nomb_trb")->text(), QStringLiteral("RADIOLOGÍA"));
    EXPECT_EQ(box(f, "Obse_trb")->text(), QStringLiteral("PLANTA BAJA"));
    EXPECT_EQ(box(f, "Hoja_trb")->text(), QStringLiteral("2"));
    EXPECT_TRUE(check(f, "Exte_trb")->isChecked());
    // O'BRIEN was typed second but has order 0, so it shows before the question with order 7. An
    // order of 0 is shown as an empty cell.
    EXPECT_EQ((QStringList{shown(f, 1, 1), shown(f, 1, 2), shown(f, 2, 1), shown(f, 2, 2)}),
              (QStringList{"O'BRIEN", "", "¿EMBARAZO?", "7"}));
    // Users by name; the logged-in administrator is a user too.
    EXPECT_EQ(items(find<QTreeWidget>(f, "Usua_lvw")), (QStringList{"ADMIN", "GÓMEZ ANA", "+PÉREZ JUAN"}));
    EXPECT_EQ(items(find<QTreeWidget>(f, "Auto_lvw")), (QStringList{"ADMIN", "+GÓMEZ ANA", "+PÉREZ JUAN"}));
    EXPECT_FALSE(find<QLabel>(f, "Plnt_trb")->pixmap().isNull());
    // V has no template, so the picture shown for RX has to be cleared when the same form goes on
    // to another record.
    start(f, QStringLiteral("Ver"), QStringLiteral("v"));
    EXPECT_TRUE(find<QLabel>(f, "Plnt_trb")->pixmap().isNull());
}

// Each text goes into both the sheet box and the order cell, which do not treat it alike: 2,6 is
// rounded to 3 in the cell but refused in the box.
TEST_F(Services, SheetAndOrderAreStoredAsTypedOrRefused)
{
    struct Case {
        const char* typed;
        const char* shownOrder; // the order cell once left
        const char* stored;     // hoja_srv and orde_srq; null: refused, nothing stored
        bool orderRefused;
    } const cases[] = {{"", "", "0", false},          {"0", "", "0", false},
                       {"12", "12", "12", false},     {"2,6", "3", nullptr, false},
                       {"2A", "2A", nullptr, true},   {"ABC", "ABC", nullptr, true},
                       {"1e5", "1E5", nullptr, true}, {"1,234.56", "1,234.56", nullptr, true}};
    const int service = fixture::service(QStringLiteral("H"), QStringLiteral("HEMOTERAPIA"));
    FrmSERV* f = openForm();
    ASSERT_TRUE(f);
    const auto storedNow = [service] {
        return q(QStringLiteral("select hoja_srv || '|' || coalesce(max(orde_srq)::text, '-') from [SERVICIO_PRIN] s "
                                "left join [SERVICIO_REQU] r on r.serv_rgt = s.serv_rgt where s.serv_rgt = %1 "
                                "group by hoja_srv")
                     .arg(service));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString typed = QLatin1String(c.typed);
        start(f, QStringLiteral("Abrir"), QStringLiteral("H"));
        enter(f, "Hoja_trb", typed);
        // The message comes when the cell is left, so it has to be expected before the typing. 2,6
        // needs none, being rounded.
        if (c.orderRefused)
            scriptedUi().expect(QStringLiteral("Orden no es un Número Válido !!"));
        cell(f, 1, 1, QStringLiteral("grupo"));
        cell(f, 1, 2, typed);
        // Checked before the confirmation, so that a message that came only at the save would not
        // count.
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_EQ(shown(f, 1, 2), QLatin1String(c.shownOrder));
        if (c.stored) {
            accept(f);
            // One value stands for both columns: 12 gives "12|12", while an empty text and 0 both
            // give "0|0".
            EXPECT_EQ(storedNow(), QLatin1String(c.stored) + QLatin1Char('|') + QLatin1String(c.stored));
            continue;
        }
        // The refused cases come after the one that stored 12, so they all start from "12|12" and
        // have to leave it there.
        const QString before = storedNow();
        // The box, refused as it was left, stops the confirmation; mended, the order that does not
        // read does.
        scriptedUi().expect(QStringLiteral("H.Impr. no es un Número Válido !!"));
        accept(f);
        EXPECT_EQ(f->action(), QStringLiteral("Abrir"));
        EXPECT_EQ(storedNow(), before);
        // For 2,6 only the box was wrong and the case ends here. In the others the box is given a
        // valid 5, so that the order is what stops the second confirmation.
        if (c.orderRefused) {
            enter(f, "Hoja_trb", QStringLiteral("5"));
            scriptedUi().expect(QStringLiteral("Orden no es un Número Válido !!"));
            accept(f);
            EXPECT_EQ(f->action(), QStringLiteral("Abrir"));
            EXPECT_EQ(storedNow(), before);
        }
    }
}

TEST_F(Services, UsersCancelledOrTurnedIntoGroupsAreDroppedAtTheNextSave)
{
    fixture::user({.code = QStringLiteral("PEREZ"), .name = QStringLiteral("PÉREZ")});
    fixture::user({.code = QStringLiteral("BAJA"), .name = QStringLiteral("BAJA"), .cancelled = true});
    fixture::user({.code = QStringLiteral("CAJA"), .name = QStringLiteral("CAJA"), .type = QStringLiteral("G")});
    const int service = fixture::service(QStringLiteral("L"), QStringLiteral("LABORATORIO"));
    // Each user is put in both tables, as user and as authoriser, so that both lists start with
    // two rows that no longer belong.
    for (const char* user : {"PEREZ", "BAJA", "CAJA"}) {
        fixture::serviceUser(service, QLatin1String(user));
        fixture::serviceUser(service, QLatin1String(user), true);
    }
    FrmSERV* f = openForm();
    ASSERT_TRUE(f);
    start(f, QStringLiteral("Abrir"), QStringLiteral("L"));
    EXPECT_EQ(items(find<QTreeWidget>(f, "Usua_lvw")), (QStringList{"ADMIN", "+PÉREZ"}));
    EXPECT_EQ(items(find<QTreeWidget>(f, "Auto_lvw")), (QStringList{"ADMIN", "+PÉREZ"}));
    // Nothing was changed on the form: the save alone leaves the ticked users and drops BAJA and
    // CAJA, which the lists do not show.
    accept(f);
    EXPECT_EQ(storedUsers(service, false), (QStringList{"PEREZ"}));
    EXPECT_EQ(storedUsers(service, true), (QStringList{"PEREZ"}));
}

TEST_F(Services, AServiceIsDeletedWithItsRequirementsAndUsers)
{
    const int service = fixture::service(QStringLiteral("R"), QStringLiteral("RADIOLOGÍA"));
    fixture::serviceRequirement(service, 1, QStringLiteral("AYUNO"));
    fixture::serviceUser(service, QStringLiteral("ADMIN"));
    fixture::serviceUser(service, QStringLiteral("ADMIN"), true);
    FrmSERV* f = openForm();
    ASSERT_TRUE(f);
    start(f, QStringLiteral("Eliminar"), QStringLiteral("R"));
    accept(f);
    // This is the only service stored, so whole tables can be counted without a filter.
    for (const char* table : {"SERVICIO_PRIN", "SERVICIO_REQU", "SERVICIO_USUA", "SERVICIO_AUTO"})
        EXPECT_EQ(q(QStringLiteral("select count(*) from [%1]").arg(QLatin1String(table))), QStringLiteral("0"))
            << table;
}

// Each case is one past a limit: 65 characters against 64, order 32768 against 32767, and a next
// number after 32767. The name and the template change as well, so a save that was only partly
// undone would show.
TEST_F(Services, RefusedSavesWriteNothingAndKeepTheFormAndItsTemplateChoice)
{
    struct Case {
        const char* name;
        int highest; // the highest number stored in another service
        int column;
        QString typed;
        const char* message;
    } const cases[] = {
        {"a question over 64 characters", 1, 1, QString(65, QLatin1Char('A')),
         "El Requerimiento de la Fila 1 no Puede Tener Más de 64 Caracteres !!"},
        {"an order over 32767", 1, 2, QStringLiteral("32768"), "El Orden de la Fila 1 Está Fuera de Rango !!"},
        {"no number left after 32767", 32767, 1, QStringLiteral("otra"),
         "No Quedan Números de Requerimiento Disponibles !!"},
    };
    const int other = fixture::service(QStringLiteral("O"));
    const int service = fixture::service(QStringLiteral("L"), QStringLiteral("VIEJO"));
    const QString path = templateFile("NUEVA");
    FrmSERV* f = openForm();
    ASSERT_TRUE(f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The number in the other service sets the case: after 1 the next is 2 and there is room,
        // after 32767 there is none.
        run(QStringLiteral("delete from [SERVICIO_REQU]"));
        fixture::serviceRequirement(other, c.highest, QStringLiteral("OTRA"));
        start(f, QStringLiteral("Abrir"), QStringLiteral("L"));
        box(f, "Nomb_trb")->setText(QStringLiteral("NUEVO"));
        chooseTemplate(f, path);
        // When the order is under test, its line first gets a question that fits, so the order is
        // the only thing wrong with it.
        if (c.column == 2)
            cell(f, 1, 1, QStringLiteral("pregunta"));
        cell(f, 1, c.column, c.typed);
        scriptedUi().expect(QString::fromUtf8(c.message));
        choose(f, QStringLiteral("Aceptar"));
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_EQ(f->action(), QStringLiteral("Abrir"));
        // "VIEJO-" means the old name and no template. The coalesce is needed because joining a
        // null with || would make the whole result null.
        EXPECT_EQ(q(QStringLiteral("select nomb_srv || coalesce(xlts_srv::text, '-') from [SERVICIO_PRIN] "
                                   "where serv_rgt = %1")
                        .arg(service)),
                  QStringLiteral("VIEJO-"));
        EXPECT_TRUE(stored(service).isEmpty());
        // The template chosen is still there for the next confirmation.
        EXPECT_EQ(find<QLabel>(f, "Plnt_trb")->property("Tag").toString(), path);
        EXPECT_FALSE(find<QLabel>(f, "Plnt_trb")->pixmap().isNull());
    }
    // Once the question fits, the same confirmation stores the template and clears the choice.
    cell(f, 1, 1, QStringLiteral("pregunta"));
    // The last case left 32767 as the highest number. With the table emptied the new question can
    // take a number again and the confirmation goes through.
    run(QStringLiteral("delete from [SERVICIO_REQU]"));
    accept(f);
    EXPECT_EQ(Abre_rst(QStringLiteral("select xlts_srv from [SERVICIO_PRIN] where serv_rgt = %1").arg(service))
                  .field(0)
                  .toByteArray(),
              QByteArray("NUEVA"));
    // Tag holds the path of a template chosen but not yet stored, so it is empty once the save has
    // taken it.
    EXPECT_EQ(find<QLabel>(f, "Plnt_trb")->property("Tag").toString(), QString());
}

TEST_F(Services, TheSearchListsCancelledServicesAndTakesThePhraseAsAValue)
{
    fixture::service(QStringLiteral("H"), QStringLiteral("HEMOTERÁPIA"));
    // The third argument cancels the service, and M still has to appear among the results.
    fixture::service(QStringLiteral("M"), QStringLiteral("MEDICINA NUCLEAR"), true);
    fixture::service(QStringLiteral("O"), QStringLiteral("O'HIGGINS"));
    FrmSERV* f = openForm();
    ASSERT_TRUE(f);
    struct Case {
        const char* phrase;
        QStringList codes;
    } const cases[] = {{"", {"H", "M", "O"}}, {"ME", {"M"}}, {"O'H", {"O"}}, {"' or ''='", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phrase);
        // The percent sign makes the phrase a beginning to match: an empty one finds all three,
        // "ME" only MEDICINA NUCLEAR. Quotes are part of the text looked for, so the last phrase
        // finds nothing.
        EXPECT_EQ(searched(f, "Serv_trb", QString::fromUtf8(c.phrase) + QLatin1Char('%')), c.codes);
    }
}

} // namespace
} // namespace velmor::test
