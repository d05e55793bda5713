// Exchange files: the picked definitions written to a new file with every row that travels, and
// read back into the environment, replacing what it holds under the same codes.
#include "core/connection.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "platform/db/sqliteconnection.h"
#include "reportfixtures.h"
#include "support/masterform.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

// Runs the import and export forms for reports, templates and menus against a file in a temporary
// folder. A typical test writes rows, exports them, changes the environment so that its own values
// differ from the file's, imports, and tells from the values found which side won. The exchange
// file is an SQLite database in spite of its .mdb name, so several tests open it directly to spoil
// it or to look inside. run queues the answer to the file dialog before it starts the action;
// definition turns a report's rows into sorted text for comparing before and after.
class Exchange : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        report::clear();
        start({"PLANTILL_PRIN"});
        file = QDir(dir.path()).filePath(QStringLiteral("informes.mdb"));
    }
    // Every column of the report tables for the codes, in a fixed order.
    static QStringList definition(const QString& codes)
    {
        // Each row becomes one line such as INFORMES_PRIN:info_inf=0001,... and the lines are
        // sorted, because the queries ask for no order. The column alta is left out, so a change
        // in it is no difference. Binary values are reduced to a qHash, which can be compared
        // within one run of the program but is no value to write down as expected.
        QStringList out;
        for (const char* t : {"INFORMES_PRIN", "INFORMES_DETA", "INFORMES_PROC", "INFORMES_PARA", "INFORMES_USUA",
                              "INFORMES_MACR", "INFORMES_COLU"}) {
            const QString table = QLatin1String(t);
            const QString code = table == QLatin1String("INFORMES_PRIN")   ? QStringLiteral("info_inf")
                                 : table == QLatin1String("INFORMES_DETA") ? QStringLiteral("info_ind")
                                                                           : QString();
            QString sql = QStringLiteral("select * from [%1]").arg(table);
            for (Recordset rs = Abre_rst(sql); rs.isOpen() && !rs.eof(); rs.moveNext()) {
                QStringList r;
                for (int i = 0; i < rs.fieldCount(); ++i)
                    if (rs.fieldName(i) != QLatin1String("alta"))
                        r << rs.fieldName(i) + QLatin1Char('=')
                                 + (rs.field(i).typeId() == QMetaType::QByteArray
                                        ? QString::number(qHash(rs.field(i).toByteArray()))
                                        : rs.text(i));
                // The filter reads the first column of the row as the report's code:
                // "info_inf=0001" gives 0001. It therefore relies on the code being the first
                // column in all seven tables.
                if (codes.contains(r.first().section(QLatin1Char('='), 1)))
                    out << table + QLatin1Char(':') + r.join(QLatin1Char(','));
            }
            Q_UNUSED(code);
        }
        out.sort();
        return out;
    }
    // The dialog's answer has to be waiting before the action starts. Exportar asks through
    // "save", anything else through "open". A test that must set options between choosing and
    // accepting does these steps itself.
    void run(Form* f, const QString& action, const QString& path)
    {
        scriptedSeams().expect(action == QLatin1String("Exportar") ? QStringLiteral("save") : QStringLiteral("open"),
                               path);
        choose(f, action);
        accept(f);
    }
    QTemporaryDir dir;
    QString file;
};

TEST_F(Exchange, ReportsRoundTripThroughTheFileAndReplaceTheirCodesOnly)
{
    // A report with something in every table that travels. The template's length is given
    // explicitly because its bytes include a NUL, where a plain C string would end.
    report::write({.code = "0001",
                   .name = "UNO",
                   .steps = {"SELECT \"A\" || ->FECHA(getdate())", "UPDATE T SET X = 1"},
                   .sheets = {1, 2},
                   .params = {{"DESDE", "F"}, {"RUBRO", "P", "NOT (\"\")##X##"}},
                   .grants = {"PEDRO", "NADIE"},
                   .help = "<p>Ayuda</p>",
                   .templateBytes = QByteArray("\x01\x02plantilla\x00\xff", 14)});
    ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [INFORMES_MACR] values ('0001', '0003', 'ZERN', 'X')")));
    ASSERT_TRUE(
        Grab_sql(QStringLiteral("insert into [INFORMES_COLU] values ('0001', '0001', 'B', 'IMPORTE', 'N', 'D', 12)")));
    report::write({.code = "0002", .name = "DOS", .steps = {"SELECT 2"}});
    const QStringList before = definition(QStringLiteral("0001"));
    // One main row, one detail, two statements, two parameters, two grants, one macro and one
    // column make ten. The count guards the comparison below, which would also hold between two
    // empty lists.
    ASSERT_EQ(before.size(), 10);

    Form* f = openCode("YOA", "FrmIINF");
    ASSERT_TRUE(f);
    // The picker's choice is kept in its Tag property: the list of codes, which starts with an
    // empty one, and then the column to sort by. Setting it stands for picking report 0001 by
    // hand, so 0002 is not exported.
    find<QPushButton>(f, "Pint_inf")->setProperty("Tag", QStringLiteral("('','0001')##nomb_inf##"));
    run(f, QStringLiteral("Exportar"), file);
    ASSERT_TRUE(QFile::exists(file));

    // The environment changes meanwhile: report 1 edited, report 3 only here.
    ASSERT_TRUE(Grab_sql(QStringLiteral("update [INFORMES_PRIN] set nomb_inf = 'OTRO' where info_inf = '0001'")));
    // Its parameters here differ from the file's: one renamed, one more.
    ASSERT_TRUE(Grab_sql(QStringLiteral(
        "update [INFORMES_PARA] set nomb_inp = 'CAMBIADO' where info_inp = '0001' and secu_inp = '0001'")));
    // A parameter that the file does not have. An import that merely updated matching rows would
    // leave it behind, so its absence afterwards shows that the old rows are removed first.
    ASSERT_TRUE(Grab_sql(QStringLiteral(
        "insert into [INFORMES_PARA] (info_inp, secu_inp, nomb_inp, tipo_inp, anch_inp) values ('0001', '0003', 'SOLO AQUI', 'F', 10)")));
    report::write({.code = "0003", .name = "TRES", .steps = {"SELECT 3"}});
    run(f, QStringLiteral("Importar"), file);

    QStringList after = definition(QStringLiteral("0001"));
    // What does not travel: the macro's remark.
    QStringList expected = before;
    for (QString& line : expected)
        line.replace(QStringLiteral("obse_inm=X"), QStringLiteral("obse_inm="));
    EXPECT_EQ(after, expected);
    // 0002 was not in the file and 0003 did not exist at the export, yet both stay: the import
    // replaces the codes it brings and leaves the others alone. Three detail rows for three
    // reports show that none was doubled.
    EXPECT_EQ(Rspt_sql(QStringLiteral("select string_agg(info_inf, ',' order by info_inf) from [INFORMES_PRIN]")),
              QStringLiteral("0001,0002,0003"));
    EXPECT_EQ(Rspt_sql(QStringLiteral("select count(*) from [INFORMES_DETA]")), QStringLiteral("3"));
}

// The same unreadable file serves both halves. The refused import must leave no entry in
// TRABAJOS_PRIN, and the export that is cancelled at the question must leave the file byte for
// byte as it was.
TEST_F(Exchange, AnExportAsksBeforeReplacingAndADamagedFileIsRefused)
{
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("esto no es un archivo de intercambio");
    }
    Form* f = openCode("YOA", "FrmIINF");
    ASSERT_TRUE(f);
    scriptedUi().expect(QStringLiteral("El Archivo de Intercambio Elegido no Puede Leerse o está Dañado !!"));
    run(f, QStringLiteral("Importar"), file);
    EXPECT_EQ(Rspt_sql(QStringLiteral("select count(*) from [TRABAJOS_PRIN]")), QStringLiteral("0"));

    scriptedUi().expect(QStringLiteral("El Archivo ") + file + QStringLiteral(" ya Existe, ¿Desea Reemplazarlo?"),
                        Answer::Cancel);
    run(f, QStringLiteral("Exportar"), file);
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("esto no es un archivo de intercambio"));
}

} // namespace
} // namespace velmor::test

namespace velmor::test {
namespace {

// The row of FACT is renamed, emptied and cancelled after the export, so the import has to restore
// it in place. Its key plnt_rgt must survive: deleting the row and inserting it again would give
// it a new one and break whatever refers to it.
TEST_F(Exchange, TemplatesRoundTripAndKeepTheKeysDocumentTypesPointAt)
{
    const QByteArray body("\x50\x4b\x03\x04cuerpo\x00\x01", 12);
    ASSERT_TRUE(
        Grab_prm(QStringLiteral("insert into [PLANTILL_PRIN] (plnt_pln, nomb_pln, tipo_pln, impr_pln, deta_pln, "
                                "altabaja) values ('FACT', 'FACTURA', 'XLT', 'LASER', $1, 'ANA')"),
                 {body}));
    ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [PLANTILL_PRIN] (plnt_pln, nomb_pln) values ('OTRA', 'OTRA')")));
    const QString key = Rspt_sql(QStringLiteral("select plnt_rgt from [PLANTILL_PRIN] where plnt_pln = 'FACT'"));
    Form* f = openCode("YPB", "FrmIPLN");
    ASSERT_TRUE(f);
    find<QPushButton>(f, "Pint_pln")->setProperty("Tag", QStringLiteral("('','FACT')##nomb_pln##"));
    const QString path = QDir(dir.path()).filePath(QStringLiteral("plantillas.mdb"));
    run(f, QStringLiteral("Exportar"), path);

    ASSERT_TRUE(Grab_sql(QStringLiteral("update [PLANTILL_PRIN] set nomb_pln = 'CAMBIADA', deta_pln = Null, "
                                        "anul = now() where plnt_pln = 'FACT'")));
    run(f, QStringLiteral("Importar"), path);
    EXPECT_EQ(Rspt_sql(QStringLiteral("select plnt_rgt from [PLANTILL_PRIN] where plnt_pln = 'FACT'")), key);
    // concat_ws skips Nulls, so five columns giving three values say that the other two are Null.
    // anul was cleared, which makes the template live again, and impr_pln lost its LASER, so the
    // printer does not come back with the import.
    EXPECT_EQ(Rspt_sql(QStringLiteral("select concat_ws('|', nomb_pln, tipo_pln, impr_pln, altabaja, anul) "
                                      "from [PLANTILL_PRIN] where plnt_pln = 'FACT'")),
              QStringLiteral("FACTURA|XLT|ANA"));
    EXPECT_EQ(Abre_prm(QStringLiteral("select deta_pln from [PLANTILL_PRIN] where plnt_pln = 'FACT'"), {})
                  .field(0)
                  .toByteArray(),
              body);
    EXPECT_EQ(Rspt_sql(QStringLiteral("select count(*) from [PLANTILL_PRIN]")), QStringLiteral("2"));
}

} // namespace
} // namespace velmor::test

namespace velmor::test {
namespace {

// A menu grant points at a user's key, which differs between environments, so it can only be
// carried over by way of the user's code. The second half rebuilds the users to make the keys
// differ, and leaves JUAN out so that one grant has nobody to go to.
TEST_F(Exchange, MenusTravelWithTheirGrantsMappedByTheUsersCode)
{
    for (const char* t : {"PRESTACI_USUA", "PRESTACI_PRIN", "PROCESOS_USUA"})
        ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [%1]").arg(QLatin1String(t))));
    const int pedro = fixture::user({.code = "PEDRO", .name = "PEDRO"});
    const int juan = fixture::user({.code = "JUAN", .name = "JUAN"});
    ASSERT_TRUE(
        Grab_sql(QStringLiteral("insert into [PRESTACI_PRIN] (pres_prs, nomb_prs, orde_prs, obse_prs, altabaja) "
                                "values ('A', 'ARCHIVO', 1, 'V1', 'ANA'), ('AB', 'BACKUP', Null, 'V1', Null)")));
    ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [PRESTACI_USUA] (pres_pru, usua_rgt) values ('A', %1), ('AB', %2)")
                             .arg(pedro)
                             .arg(juan)));
    ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [PROCESOS_USUA] (proc_pcu, usua_pcu, acti_pcu) "
                                        "values ('FRMPACI', 'PEDRO', '|Nuevo')")));
    Form* f = openCode("YQ", "FrmIMEN");
    ASSERT_TRUE(f);
    const QString path = QDir(dir.path()).filePath(QStringLiteral("menu.mdb"));
    // The steps of run are written out here because the two options have to be ticked after the
    // action is chosen and before it is accepted.
    scriptedSeams().expect(QStringLiteral("save"), path);
    choose(f, QStringLiteral("Exportar"));
    check(f, "Usua_trb")->setChecked(true);
    check(f, "Barr_trb")->setChecked(true);
    accept(f);

    // Another environment: the same users under other keys, one of them missing, no menu.
    for (const char* t : {"PRESTACI_USUA", "PRESTACI_PRIN", "PROCESOS_USUA", "USUARIOS_PRIN"})
        ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [%1]").arg(QLatin1String(t))));
    logIn(QStringLiteral("ADMIN"), QStringLiteral("9"));
    // OTRO is created first so that PEDRO gets another key than before. The check that follows
    // matters: with equal keys, a grant copied without any mapping would pass as well.
    fixture::user({.code = "OTRO"});
    const int pedroHere = fixture::user({.code = "PEDRO", .name = "PEDRO"});
    ASSERT_NE(pedroHere, pedro);
    scriptedSeams().expect(QStringLiteral("open"), path);
    choose(f, QStringLiteral("Importar"));
    check(f, "Usua_trb")->setChecked(true);
    check(f, "Barr_trb")->setChecked(true);
    scriptedUi().expect(QStringLiteral("1 Permisos de Menú no se Incorporaron: su Usuario o Grupo no Existe en este "
                                       "Entorno !!"));
    accept(f);
    // The order of AB was Null and arrives as 0. Its altabaja stays Null, which concat_ws drops,
    // so its text ends at the order.
    EXPECT_EQ(Rspt_sql(QStringLiteral("select string_agg(concat_ws('|', pres_prs, nomb_prs, orde_prs, altabaja), ',' "
                                      "order by pres_prs) from [PRESTACI_PRIN]")),
              QStringLiteral("A|ARCHIVO|1|ANA,AB|BACKUP|0"));
    EXPECT_EQ(Rspt_sql(QStringLiteral("select string_agg(pres_pru || '|' || usua_rgt, ',') from [PRESTACI_USUA]")),
              QStringLiteral("A|%1").arg(pedroHere));
    EXPECT_EQ(Rspt_sql(QStringLiteral("select proc_pcu || usua_pcu || acti_pcu from [PROCESOS_USUA]")),
              QStringLiteral("FRMPACIPEDRO|Nuevo"));
}

// "Reemplaza" empties the environment's menu only for a file of a whole menu, more than 30
// items: one of 30 is added to what the environment holds.
TEST_F(Exchange, ReplacingTakesTheWholeMenuOnlyPastThirtyItems)
{
    Form* f = openCode("YQ", "FrmIMEN");
    ASSERT_TRUE(f);
    // The two sides of the limit. After 30 items come in, the environment's own ZZ is still there
    // beside them; after 31 it is gone. No picker is set, so the export takes the whole menu.
    for (const auto& [items, kept] : {std::pair{30, true}, std::pair{31, false}}) {
        SCOPED_TRACE(items);
        for (const char* t : {"PRESTACI_USUA", "PRESTACI_PRIN"})
            ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [%1]").arg(QLatin1String(t))));
        ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [PRESTACI_PRIN] (pres_prs, nomb_prs, orde_prs) select 'M' || "
                                            "lpad(n::text, 2, '0'), 'MENU ' || n, n from generate_series(1, %1) n")
                                 .arg(items)));
        const QString path = QDir(dir.path()).filePath(QStringLiteral("menu%1.mdb").arg(items));
        scriptedSeams().expect(QStringLiteral("save"), path);
        choose(f, QStringLiteral("Exportar"));
        accept(f);
        // The exported items are deleted and replaced by one that the file does not have. The M
        // items found afterwards can then only have come from the file, and ZZ tells whether the
        // menu was emptied first.
        ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [PRESTACI_PRIN]")));
        ASSERT_TRUE(Grab_sql(
            QStringLiteral("insert into [PRESTACI_PRIN] (pres_prs, nomb_prs, orde_prs) values ('ZZ', 'PROPIO', 1)")));
        scriptedSeams().expect(QStringLiteral("open"), path);
        choose(f, QStringLiteral("Importar"));
        find<QRadioButton>(f, "Form_trb_reem")->click();
        accept(f);
        EXPECT_EQ(Rspt_sql(QStringLiteral("select count(*) from [PRESTACI_PRIN] where pres_prs like 'M%'")),
                  QString::number(items));
        EXPECT_EQ(Rspt_sql(QStringLiteral("select count(*) from [PRESTACI_PRIN] where pres_prs = 'ZZ'")),
                  kept ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

} // namespace
} // namespace velmor::test

#include "platform/db/sqliteconnection.h"

namespace velmor::test {
namespace {

// A file written elsewhere may hold values the environment's columns cannot hold (the file
// database keeps any length): each import leaves out the rows they belong to, names them, and
// takes the others, where the server would have refused the whole file.
TEST_F(Exchange, EachImportLeavesOutAndNamesTheRowsItsColumnsCannotHold)
{
    for (const char* t : {"PRESTACI_USUA", "PRESTACI_PRIN", "PROCESOS_USUA"})
        ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [%1]").arg(QLatin1String(t))));
    report::write({.code = "0001", .name = "UNO", .steps = {"SELECT 1"}, .params = {{"DESDE", "F"}}});
    report::write({.code = "0002", .name = "DOS", .steps = {"SELECT 2"}});
    ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [PLANTILL_PRIN] (plnt_pln, nomb_pln) values ('FACT', 'FACTURA'), "
                                        "('RECI', 'RECIBO')")));
    ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [PRESTACI_PRIN] (pres_prs, nomb_prs, orde_prs) values "
                                        "('A', 'ARCHIVO', 1), ('AB', 'BACKUP', 2)")));
    const QString longText(5000, QLatin1Char('X'));
    // One case for each of the three forms: how to open it and what to pick, how the file is
    // spoiled, how the environment is changed meanwhile, the message due, and a query with its
    // expected result.
    struct Case {
        const char *menu, *form, *button, *tag, *name;
        QStringList tamper;  // statements on the written file
        QStringList changes; // on the environment after the export
        const char* told;
        const char* check; // what the environment holds after the import
        const char* expected;
    };
    // In the first case report 0001 has a width out of range and is left out, so the environment
    // keeps PROPIO with its one parameter, while 0002 goes from OTRO back to the file's DOS. In
    // the menu case the environment was emptied, so A comes in and AB stays missing.
    const Case cases[] = {
        {"YOA",
         "FrmIINF",
         "Pint_inf",
         "('','0001','0002')##nomb_inf##",
         "informes.mdb",
         {QStringLiteral("update INFORMES_PARA set anch_inp = 99999 where info_inp = '0001'")},
         {QStringLiteral("update [INFORMES_PRIN] set nomb_inf = 'PROPIO' where info_inf = '0001'"),
          QStringLiteral("update [INFORMES_PRIN] set nomb_inf = 'OTRO' where info_inf = '0002'")},
         "Filas Rechazadas: 1\nINFORMES_PARA 0001: anch_inp fuera de rango",
         "select string_agg(info_inf || '=' || nomb_inf || '/' || (select count(*) from [INFORMES_PARA] p where "
         "p.info_inp = i.info_inf), ',' order by info_inf) from [INFORMES_PRIN] i",
         "0001=PROPIO/1,0002=DOS/0"},
        {"YPB",
         "FrmIPLN",
         "Pint_pln",
         "('','FACT','RECI')##nomb_pln##",
         "plantillas.mdb",
         // A file made elsewhere: its table keeps no length checks.
         {QStringLiteral("create table copia as select * from PLANTILL_PRIN"),
          QStringLiteral("drop table PLANTILL_PRIN"), QStringLiteral("alter table copia rename to PLANTILL_PRIN"),
          QStringLiteral("update PLANTILL_PRIN set nomb_pln = '%1' where plnt_pln = 'FACT'").arg(longText)},
         {QStringLiteral("update [PLANTILL_PRIN] set nomb_pln = 'OTRA'")},
         "Filas Rechazadas: 1\nPLANTILL_PRIN FACT: nomb_pln de más de 64 caracteres",
         "select string_agg(plnt_pln || '=' || nomb_pln, ',' order by plnt_pln) from [PLANTILL_PRIN]",
         "FACT=OTRA,RECI=RECIBO"},
        {"YQ",
         "FrmIMEN",
         "Pint_prs",
         "not ('')##nomb_prs##",
         "menu.mdb",
         {QStringLiteral("update PRESTACI_PRIN set orde_prs = 99999999999 where pres_prs = 'AB'")},
         {QStringLiteral("delete from [PRESTACI_PRIN]")},
         "Filas Rechazadas: 1\nPRESTACI_PRIN AB: orde_prs fuera de rango",
         "select string_agg(pres_prs || '=' || orde_prs, ',' order by pres_prs) from [PRESTACI_PRIN]",
         "A=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        Form* f = openCode(c.menu, c.form);
        ASSERT_TRUE(f);
        find<QPushButton>(f, c.button)->setProperty("Tag", QLatin1String(c.tag));
        const QString path = QDir(dir.path()).filePath(QLatin1String(c.name));
        run(f, QStringLiteral("Exportar"), path);
        {
            // The connection lives in this block so that it is closed, with its changes written,
            // before the form opens the same file.
            QString error;
            auto db = db::SqliteConnection::open(path, false, false, &error);
            ASSERT_TRUE(db) << error.toStdString();
            for (const QString& sql : c.tamper)
                ASSERT_TRUE(db->exec(sql.toUtf8(), &error)) << error.toStdString();
        }
        for (const QString& sql : c.changes)
            ASSERT_TRUE(Grab_sql(sql));
        // The messages hold accented letters, so they are read as UTF-8. The queries and results
        // below are plain ASCII, for which Latin-1 does.
        scriptedUi().expect(QString::fromUtf8(c.told));
        run(f, QStringLiteral("Importar"), path);
        // An empty action means that the import ran to its end: rows left out are reported but do
        // not make it fail. When nothing can be recorded the form stays on Importar instead.
        EXPECT_EQ(f->action(), QString());
        EXPECT_EQ(Rspt_sql(QLatin1String(c.check)), QLatin1String(c.expected));
        f->close();
        pump();
    }
}

} // namespace
} // namespace velmor::test

namespace velmor::test {
namespace {

// The bad rows of a report file are told, each with what is wrong, and the report they belong to is
// left out whole (the environment keeps its own): a width that is no whole number or lies below 0,
// control characters, a row without its code, a report twice; a row of no report in the file is
// told rather than dropped.
TEST_F(Exchange, AReportFilesBadRowsAreToldAndTheirReportLeftOutWhole)
{
    report::write({.code = "0001", .name = "UNO", .steps = {"SELECT 1"}, .params = {{"DESDE", "F"}}});
    report::write({.code = "0002", .name = "DOS", .steps = {"SELECT 2"}});
    // The names held afterwards tell what happened to each report: PROPIO and OTRO are the
    // environment's own, UNO and DOS the file's. Thus "0001=PROPIO,0002=DOS" means that 0001 was
    // left out and 0002 taken. A row that belongs to neither, without a code or with 0009, stops
    // neither of them.
    const struct {
        const char* tamper;
        const char* told;
        const char* held;
    } cases[] = {
        {"update INFORMES_PARA set anch_inp = '12abc' where info_inp = '0001'",
         "INFORMES_PARA 0001: anch_inp no es un número", "0001=PROPIO,0002=DOS"},
        {"update INFORMES_PARA set anch_inp = -5 where info_inp = '0001'",
         "INFORMES_PARA 0001: anch_inp fuera de rango", "0001=PROPIO,0002=DOS"},
        {"update INFORMES_PARA set anch_inp = 1.5 where info_inp = '0001'",
         "INFORMES_PARA 0001: anch_inp no es un número entero", "0001=PROPIO,0002=DOS"},
        // Values their column's type holds, out of the column's domain.
        {"update INFORMES_PRIN set acce_inf = 1000 where info_inf = '0001'",
         "INFORMES_PRIN 0001: acce_inf fuera de rango", "0001=PROPIO,0002=DOS"},
        {"update INFORMES_PRIN set acce_inf = 2 where info_inf = '0001'", "INFORMES_PRIN 0001: acce_inf fuera de rango",
         "0001=PROPIO,0002=DOS"},
        {"update INFORMES_PROC set hoja_ini = 12 where info_ini = '0001'",
         "INFORMES_PROC 0001: hoja_ini fuera de rango", "0001=PROPIO,0002=DOS"},
        {"update INFORMES_PARA set tipo_inp = 'X' where info_inp = '0001'",
         "INFORMES_PARA 0001: tipo_inp fuera de rango", "0001=PROPIO,0002=DOS"},
        {"update INFORMES_DETA set long_ind_tota = 'Z' where info_ind = '0001'",
         "INFORMES_DETA 0001: long_ind_tota fuera de rango", "0001=PROPIO,0002=DOS"},
        // The import never cancels: a report cancelled in the file would arrive live.
        {"update INFORMES_PRIN set anul = '2024-01-01 00:00:00' where info_inf = '0001'",
         "INFORMES_PRIN 0001: anulado en el archivo", "0001=PROPIO,0002=DOS"},
        {"update INFORMES_PRIN set nomb_inf = 'U' || char(7) || 'NO' where info_inf = '0001'",
         "INFORMES_PRIN 0001: nomb_inf con caracteres de control", "0001=PROPIO,0002=DOS"},
        // A file made elsewhere: its table keeps no key.
        {"create table copia as select * from INFORMES_PRIN; drop table INFORMES_PRIN; alter table copia rename to "
         "INFORMES_PRIN; insert into INFORMES_PRIN (info_inf, nomb_inf) values (Null, 'NULO')",
         "INFORMES_PRIN : sin código", "0001=UNO,0002=DOS"},
        {"insert into INFORMES_PARA (info_inp, secu_inp, nomb_inp) values ('0009', '0001', 'SUELTO')",
         "INFORMES_PARA 0009: sin INFORMES_PRIN en el archivo", "0001=UNO,0002=DOS"},
        {"create table copia as select * from INFORMES_PRIN; drop table INFORMES_PRIN; alter table copia rename to "
         "INFORMES_PRIN; insert into INFORMES_PRIN (info_inf, nomb_inf) values ('0002', 'OTRA VEZ')",
         "INFORMES_PRIN 0002: repetido en el archivo", "0001=UNO,0002=OTRO"},
    };
    Form* f = openCode("YOA", "FrmIINF");
    ASSERT_TRUE(f);
    const QString path = QDir(dir.path()).filePath(QStringLiteral("informes.mdb"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tamper);
        // The last import left mixed names behind, so both are set back before the next export.
        // The old file is removed as well, or the export would stop to ask whether to replace it.
        ASSERT_TRUE(Grab_sql(QStringLiteral("update [INFORMES_PRIN] set nomb_inf = 'UNO' where info_inf = '0001'")));
        ASSERT_TRUE(Grab_sql(QStringLiteral("update [INFORMES_PRIN] set nomb_inf = 'DOS' where info_inf = '0002'")));
        find<QPushButton>(f, "Pint_inf")->setProperty("Tag", QStringLiteral("('','0001','0002')##nomb_inf##"));
        QFile::remove(path);
        run(f, QStringLiteral("Exportar"), path);
        {
            QString error;
            auto db = db::SqliteConnection::open(path, false, false, &error);
            ASSERT_TRUE(db) << error.toStdString();
            // Some cases are several statements separated by semicolons, so this call has to run
            // the whole text and not just its first statement.
            ASSERT_TRUE(db->exec(QByteArray(c.tamper), &error)) << error.toStdString();
        }
        ASSERT_TRUE(Grab_sql(QStringLiteral("update [INFORMES_PRIN] set nomb_inf = 'PROPIO' where info_inf = '0001'")));
        ASSERT_TRUE(Grab_sql(QStringLiteral("update [INFORMES_PRIN] set nomb_inf = 'OTRO' where info_inf = '0002'")));
        scriptedUi().expect(QStringLiteral("Filas Rechazadas: 1\n") + QString::fromUtf8(c.told));
        run(f, QStringLiteral("Importar"), path);
        EXPECT_TRUE(scriptedUi().allShown());
        // coalesce gives a row stored without a code a visible "-", so it would appear in the
        // list. Without it the joined text would be Null and string_agg would skip the row
        // unnoticed.
        EXPECT_EQ(Rspt_sql(QStringLiteral("select string_agg(coalesce(info_inf, '-') || '=' || nomb_inf, ',' order by "
                                          "info_inf) from [INFORMES_PRIN]")),
                  QLatin1String(c.held));
        // Nothing of a report is left half: its parameters are the file's or the environment's own.
        EXPECT_EQ(Rspt_sql(QStringLiteral("select count(*) from [INFORMES_PARA] where info_inp = '0001'")),
                  QStringLiteral("1"));
    }
    f->close();
    pump();
}

// A cancelled report does not travel, chosen or not: the file cannot carry its cancellation.
TEST_F(Exchange, ACancelledReportStaysOutOfTheFile)
{
    report::write({.code = "0001", .name = "ANULADO", .steps = {"SELECT 1"}});
    report::write({.code = "0002", .name = "VIGENTE", .steps = {"SELECT 2"}});
    ASSERT_TRUE(Grab_sql(QStringLiteral("update [INFORMES_PRIN] set anul = now() where info_inf = '0001'")));
    Form* f = openCode("YOA", "FrmIINF");
    ASSERT_TRUE(f);
    // Every report but none: the choice of those left out.
    find<QPushButton>(f, "Pint_inf")->setProperty("Tag", QStringLiteral("not ('')##nomb_inf##"));
    run(f, QStringLiteral("Exportar"), file);
    f->close();
    pump();
    QString error;
    auto db = db::SqliteConnection::open(file, false, true, &error);
    ASSERT_TRUE(db) << error.toStdString();
    // The main table and two that depend on it are read: a bare 0002 in each means that the
    // cancelled report left neither its own row nor orphans behind. Each report has one row in
    // each of these tables, so a doubled one would also show, as 0002,0002.
    for (const char* table : {"INFORMES_PRIN", "INFORMES_DETA", "INFORMES_PROC"}) {
        auto st = db->prepare(QStringLiteral("select group_concat(%1) from %2")
                                  .arg(QLatin1String(table) == QLatin1String("INFORMES_PRIN")   ? "info_inf"
                                       : QLatin1String(table) == QLatin1String("INFORMES_DETA") ? "info_ind"
                                                                                                : "info_ini",
                                       QLatin1String(table))
                                  .toUtf8(),
                              &error);
        ASSERT_FALSE(st.isNull()) << error.toStdString();
        ASSERT_TRUE(st.step());
        EXPECT_EQ(st.value(0).toString(), QStringLiteral("0002")) << table;
    }
}

// A file that lacks a column that travels is told by the column's name before anything of the
// environment is replaced.
TEST_F(Exchange, AFileWithoutAColumnThatTravelsIsToldAndReplacesNothing)
{
    for (const char* t : {"PRESTACI_USUA", "PRESTACI_PRIN", "PROCESOS_USUA"})
        ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [%1]").arg(QLatin1String(t))));
    report::write({.code = "0001", .name = "UNO", .steps = {"SELECT 1"}});
    ASSERT_TRUE(
        Grab_sql(QStringLiteral("insert into [PLANTILL_PRIN] (plnt_pln, nomb_pln) values ('FACT', 'FACTURA')")));
    ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [PRESTACI_PRIN] (pres_prs, nomb_prs, orde_prs) values "
                                        "('A', 'ARCHIVO', 1)")));
    struct Case {
        const char *menu, *form, *button, *tag, *name, *table, *column, *change, *check, *expected;
    };
    const Case cases[] = {
        {"YOA", "FrmIINF", "Pint_inf", "('','0001')##nomb_inf##", "informes.mdb", "INFORMES_PROC", "sqls_ini",
         "update [INFORMES_PRIN] set nomb_inf = 'PROPIO'",
         "select nomb_inf || (select count(*) from [INFORMES_PROC]) from [INFORMES_PRIN]", "PROPIO1"},
        {"YPB", "FrmIPLN", "Pint_pln", "('','FACT')##nomb_pln##", "plantillas.mdb", "PLANTILL_PRIN", "obse_pln",
         "update [PLANTILL_PRIN] set nomb_pln = 'PROPIA'", "select nomb_pln from [PLANTILL_PRIN]", "PROPIA"},
        {"YQ", "FrmIMEN", "Pint_prs", "not ('')##nomb_prs##", "menu.mdb", "PRESTACI_PRIN", "orde_prs",
         "update [PRESTACI_PRIN] set nomb_prs = 'PROPIO'", "select nomb_prs from [PRESTACI_PRIN]", "PROPIO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        Form* f = openCode(c.menu, c.form);
        ASSERT_TRUE(f);
        find<QPushButton>(f, c.button)->setProperty("Tag", QLatin1String(c.tag));
        const QString path = QDir(dir.path()).filePath(QLatin1String(c.name));
        run(f, QStringLiteral("Exportar"), path);
        {
            QString error;
            auto db = db::SqliteConnection::open(path, false, false, &error);
            ASSERT_TRUE(db) << error.toStdString();
            // SQLite will not drop a column that a key or a check uses, and a table made by
            // "create table as select" carries neither. So the copy loses the column first and
            // then takes the place and name of the table.
            const QString t = QLatin1String(c.table);
            for (const QString& sql :
                 {QStringLiteral("create table copia as select * from %1").arg(t),
                  QStringLiteral("alter table copia drop column %1").arg(QLatin1String(c.column)),
                  QStringLiteral("drop table %1").arg(t), QStringLiteral("alter table copia rename to %1").arg(t)})
                ASSERT_TRUE(db->exec(sql.toUtf8(), &error)) << error.toStdString();
        }
        // A change made after the export, so that a value taken from the file could be told from
        // the environment's. For reports the check also counts the statements: PROPIO1 is the own
        // name with its one statement still there.
        ASSERT_TRUE(Grab_sql(QLatin1String(c.change)));
        scriptedUi().expect(QStringLiteral("El Archivo de Intercambio no Tiene la Columna %1 de la Tabla %2 !!")
                                .arg(QLatin1String(c.column), QLatin1String(c.table)));
        // Two messages in this order: the one that names the column, then the one that says
        // nothing was recorded. The form then stays on Importar, unlike an import that finishes
        // with some rows left out.
        scriptedUi().expect(QStringLiteral("No se Pudo Completar la Grabación, No se Registró Ningún Cambio !!"));
        run(f, QStringLiteral("Importar"), path);
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_EQ(f->action(), QStringLiteral("Importar"));
        EXPECT_EQ(Rspt_sql(QLatin1String(c.check)), QLatin1String(c.expected));
        f->close();
        pump();
    }
}

} // namespace
} // namespace velmor::test

namespace velmor::test {
namespace {

// Rewrites one value of an exchange file as another program could have left it: text bytes as
// they stand, or a binary value.
void tamper(const QString& path, const QString& table, const QString& column, const QByteArray& bytes, bool binary)
{
    // The bytes travel as a hexadecimal literal, which SQLite takes as a binary value. The cast to
    // text relabels them without checking them, so broken UTF-8 or a NUL gets into the file
    // untouched, which a QString could not carry. The update has no condition and changes every
    // row of the table. A failed assertion ends this helper, not the test that called it.
    QString error;
    auto db = db::SqliteConnection::open(path, false, false, &error);
    ASSERT_TRUE(db) << error.toStdString();
    const QString value = QStringLiteral("X'%1'").arg(QString::fromLatin1(bytes.toHex()));
    ASSERT_TRUE(db->exec(QStringLiteral("update %1 set %2 = %3")
                             .arg(table, column, binary ? value : QStringLiteral("cast(%1 as text)").arg(value))
                             .toUtf8(),
                         &error))
        << error.toStdString();
}

// A text in another encoding, cut by a NUL or binary would be stored changed: each import refuses
// the whole file with its message, and the environment keeps what it held.
TEST_F(Exchange, AFileWithATextThatIsNotTextIsRefusedWhole)
{
    report::write({.code = "0001", .name = "UNO", .steps = {"SELECT 1"}});
    ASSERT_TRUE(
        Grab_sql(QStringLiteral("insert into [PLANTILL_PRIN] (plnt_pln, nomb_pln) values ('FACT', 'FACTURA')")));
    for (const char* t : {"PRESTACI_USUA", "PRESTACI_PRIN"})
        ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [%1]").arg(QLatin1String(t))));
    ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [PRESTACI_PRIN] (pres_prs, nomb_prs) values ('A', 'ARCHIVO')")));
    const struct {
        const char *menu, *form, *picker, *table, *column, *name;
    } imports[] = {{"YOA", "FrmIINF", "Pint_inf", "INFORMES_PRIN", "nomb_inf", "UNO"},
                   {"YPB", "FrmIPLN", "Pint_pln", "PLANTILL_PRIN", "nomb_pln", "FACTURA"},
                   {"YQ", "FrmIMEN", nullptr, "PRESTACI_PRIN", "nomb_prs", "ARCHIVO"}};
    // The first two are split in pieces because a hexadecimal escape takes in all the hexadecimal
    // digits that follow: the A after the first byte would become part of it. The overlong and
    // surrogate cases are sequences that UTF-8 forbids although a lenient decoder might accept
    // them. The binary one would be good text, and is wrong only by its type.
    const struct {
        const char* what;
        QByteArray bytes;
        bool binary;
    } values[] = {{"Latin-1",
                   QByteArray("\xd1"
                              "AND\xda"),
                   false},
                  {"CP1252",
                   QByteArray("\x93"
                              "UNO\x94"),
                   false},
                  {"overlong", QByteArray("A\xc0\xaf"), false},
                  {"surrogate", QByteArray("A\xed\xa0\x80"), false},
                  {"NUL", QByteArray("AB\0CD", 5), false},
                  {"binary", QByteArray("ABC"), true}};
    for (const auto& i : imports) {
        SCOPED_TRACE(i.form);
        Form* f = openCode(i.menu, i.form);
        ASSERT_TRUE(f);
        // One choice serves both pickers: each form finds its own code in the list. The menu form
        // has no picker here and exports everything.
        if (i.picker)
            find<QPushButton>(f, i.picker)
                ->setProperty("Tag", QStringLiteral("('','0001','FACT')##%1##").arg(QLatin1String(i.column)));
        // The good file is exported once for each form and copied for each value, so that a value
        // is tried alone and never on top of the one before. QFile::copy does not overwrite, hence
        // the removal before it.
        const QString made = QDir(dir.path()).filePath(QLatin1String(i.table) + QStringLiteral(".mdb"));
        run(f, QStringLiteral("Exportar"), made);
        ASSERT_TRUE(QFile::exists(made));
        const QString name = QStringLiteral("select %1 from [%2]").arg(QLatin1String(i.column), QLatin1String(i.table));
        for (const auto& v : values) {
            SCOPED_TRACE(v.what);
            const QString path = QDir(dir.path()).filePath(QStringLiteral("alterado.mdb"));
            QFile::remove(path);
            ASSERT_TRUE(QFile::copy(made, path));
            tamper(path, QLatin1String(i.table), QLatin1String(i.column), v.bytes, v.binary);
            // The expected text names the table in the form's second line and then the column in
            // capitals, for example "INFORMES_PRIN: la columna NOMB_INF tiene un texto...". A
            // binary value is told apart from text that cannot be decoded.
            const QString why =
                v.binary ? QStringLiteral("la columna de texto %1 tiene un valor binario")
                         : QStringLiteral("la columna %1 tiene un texto que no está en UTF-8 o contiene NUL");
            scriptedUi().expect(
                QStringLiteral("El Archivo de Intercambio Elegido no Puede Leerse o está Dañado !!\n%1: ")
                    .arg(QLatin1String(i.table))
                + why.arg(QString::fromLatin1(i.column).toUpper()));
            run(f, QStringLiteral("Importar"), path);
            EXPECT_TRUE(scriptedUi().allShown());
            EXPECT_EQ(Rspt_sql(name), QLatin1String(i.name));
        }
        f->Cier_frm(CloseReason::Program);
        pump();
    }
}

// A file declares the encoding of its texts: one written in UTF-16 is read in it.
TEST_F(Exchange, AFileInTheEncodingItDeclaresIsReadInIt)
{
    report::write({.code = "0001", .name = "ÑANDÚ Y ÁRBOL", .steps = {"SELECT 1"}});
    Form* f = openCode("YOA", "FrmIINF");
    ASSERT_TRUE(f);
    find<QPushButton>(f, "Pint_inf")->setProperty("Tag", QStringLiteral("('','0001')##nomb_inf##"));
    run(f, QStringLiteral("Exportar"), file);

    // The same tables and rows in a file whose texts are held in UTF-16.
    const QString wide = QDir(dir.path()).filePath(QStringLiteral("utf16.mdb"));
    {
        QString error;
        auto db = db::SqliteConnection::open(wide, true, false, &error);
        ASSERT_TRUE(db) << error.toStdString();
        ASSERT_TRUE(db->exec("PRAGMA encoding = 'UTF-16le'", &error)) << error.toStdString();
        auto made = db::SqliteConnection::open(file, false, true, &error);
        ASSERT_TRUE(made) << error.toStdString();
        QStringList creates;
        {
            // The tables are rebuilt from their own create statements, which keeps their keys and
            // checks; copying them with a select would lose these.
            auto rows = made->prepare("select sql from sqlite_master where type = 'table'", &error);
            while (rows.step())
                creates << rows.value(0).toString();
        }
        ASSERT_FALSE(creates.isEmpty());
        for (const QString& create : creates) {
            ASSERT_TRUE(db->exec(create.toUtf8(), &error)) << error.toStdString();
            // The third word of "CREATE TABLE name (...": this relies on a blank after the name
            // and on the name standing without quotes.
            const QString table = create.section(QLatin1Char(' '), 2, 2);
            auto rows = made->prepare(QStringLiteral("select * from %1").arg(table).toUtf8(), &error);
            QStringList marks;
            // SQLite numbers its parameters from one, while the columns read further down count
            // from zero.
            for (int c = 1; c <= rows.columns(); ++c)
                marks << QStringLiteral("?%1").arg(c);
            const QByteArray insert =
                QStringLiteral("insert into %1 values (%2)").arg(table, marks.join(u',')).toUtf8();
            while (rows.step()) {
                QList<QVariant> values;
                for (int c = 0; c < rows.columns(); ++c)
                    values << rows.value(c);
                ASSERT_TRUE(db->execParams(insert, values, &error)) << error.toStdString();
            }
        }
        auto encoding = db->prepare("PRAGMA encoding", &error);
        ASSERT_TRUE(encoding.step());
        ASSERT_EQ(encoding.value(0).toString(), QStringLiteral("UTF-16le"));
    }
    // The name is changed so that finding it right again can only be the work of the import. Its
    // accented letters have different bytes in the two encodings.
    ASSERT_TRUE(Grab_sql(QStringLiteral("update [INFORMES_PRIN] set nomb_inf = 'OTRO' where info_inf = '0001'")));
    run(f, QStringLiteral("Importar"), wide);
    EXPECT_EQ(Rspt_sql(QStringLiteral("select nomb_inf from [INFORMES_PRIN] where info_inf = '0001'")),
              QStringLiteral("ÑANDÚ Y ÁRBOL"));
}

} // namespace
} // namespace velmor::test
