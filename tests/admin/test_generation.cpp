#include "admin/FrmENTO.h"
#include "admin/forms.h"
#include "admin/inicio.h"
#include "admin/logic/seed_end.h"
#include "admin/logic/seeding.h"
#include "core/literals.h"
#include "core/sqlexec.h"
#include "core/startup.h"
#include "framework/combos.h"
#include "framework/templates.h"
#include "generatedtext.h"
#include "platform/db/sqliteconnection.h"
#include "platform/secrets/secretstore.h"
#include "schema/environment.h"
#include "schema/reference.h"
#include "support/dbtest.h"
#include "support/formtest.h"
#include "support/scriptedseams.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <unistd.h>

namespace velmor::test {
namespace {

// Rows of each table that a generation leaves in a new environment on 15 March 2025 (the clock of
// the tests), the postal codes declined; every other table stays empty.
struct Expected {
    const char* table;
    int rows;
};
const Expected generatedRows[] = {
    {"ACTIQUIR_PRIN", 7},   {"AFECTACI_PRIN", 6},  {"ALMACENE_PRIN", 1},    {"AREATCOM_OBJE", 26},
    {"AREATCOM_PRIN", 26},  {"ARTICULO_CONT", 4},  {"ARTICULO_DETA", 4},    {"ARTICULO_INGE", 3},
    {"ARTICULO_OBSE", 4},   {"ARTICULO_PRIN", 4},  {"CALENDAR_PRIN", 4018}, {"CATEIMPO_PRIN", 8},
    {"COMPLEJI_PRIN", 3},   {"CONDFIVA_PRIN", 7},  {"CONDPAGO_PRIN", 5},    {"CONDPAGO_VENC", 6},
    {"ENTIDADE_DETA", 2},   {"ENTIDADE_PRIN", 2},  {"ESPECIAL_PRIN", 1},    {"ESTAARTI_PRIN", 7},
    {"ESTACOMP_PRIN", 4},   {"ESTADIST_OPCI", 9},  {"ESTADIST_PRIN", 13},   {"ESTAEXIS_PRIN", 1},
    {"ESTAVALO_PRIN", 6},   {"ESTCIVIL_PRIN", 5},  {"FORMPAGO_PRIN", 2},    {"IMPUESTO_CTIM", 10},
    {"IMPUESTO_PRIN", 2},   {"INFORMES_COLU", 26}, {"INFORMES_DETA", 6},    {"INFORMES_PARA", 5},
    {"INFORMES_PRIN", 6},   {"INFORMES_PROC", 6},  {"INFORMES_USUA", 6},    {"LINEAS_PRIN", 1},
    {"LISTPREC_PRIN", 2},   {"MERCADOS_PRIN", 4},  {"MONEDAS_PRIN", 3},     {"MOTICATU_PRIN", 5},
    {"MOTIDPLA_PRIN", 4},   {"NUMERADO_PRIN", 44}, {"OBRASOCI_DETA", 13},   {"OBRASOCI_PLAN", 13},
    {"OBRASOCI_PRIN", 13},  {"PARAMETR_IMAG", 1},  {"PARAMETR_PRIN", 1},    {"PARAMETR_VELM", 1},
    {"PARIDADE_PRIN", 3},   {"PLANTILL_PRIN", 47}, {"PRESTACI_PRIN", 456},  {"PROFESIO_DETA", 1},
    {"PROFESIO_HORA", 260}, {"PROFESIO_PRIN", 1},  {"PROVINCI_PRIN", 24},   {"PUNTVENT_PRIN", 1},
    {"RESPONSA_PRIN", 1},   {"SECTORES_PRIN", 3},  {"SERVICIO_PRIN", 4},    {"SUCURSAL_PRIN", 1},
    {"TIPOARTI_EART", 3},   {"TIPOARTI_PRIN", 11}, {"TIPOASIE_PRIN", 5},    {"TIPOCARG_PRIN", 3},
    {"TIPOCOMP_CIVA", 18},  {"TIPOCOMP_CONT", 37}, {"TIPOCOMP_DETA", 37},   {"TIPOCOMP_ESTA", 15},
    {"TIPOCOMP_EVAL", 31},  {"TIPOCOMP_EXIS", 37}, {"TIPOCOMP_PRIN", 37},   {"TIPOCOMP_RELA", 49},
    {"TIPODATO_PRIN", 36},  {"TIPODOCU_PRIN", 5},  {"TIPOENTI_PRIN", 12},   {"TIPOLIQI_COLU", 8},
    {"TIPOLIQI_IMPU", 8},   {"TIPOLIQI_PRIN", 2},  {"TIPOLIQI_TCOM", 9},    {"TIPOPLAZ_PRIN", 5},
    {"TIPORDEN_PRIN", 4},   {"TIPOVALO_PRIN", 5},  {"TITULOS_PRIN", 5},     {"TRANSPOR_PRIN", 1},
    {"TURNOS_LIQU", 2288},  {"TURNOS_PRIN", 2288}, {"USUARIOS_DETA", 7},    {"USUARIOS_PRIN", 7},
    {"ZONAS_PRIN", 1},
};

const QString firstWelcome = QStringLiteral(
    "Bienvenido a Velmor, el sistema que lo ayudará a mejorar el rendimiento de su administración, simplificando las "
    "tareas rutinarias y catapultándolo a la vanguardia tecnológica.");

// The generation window's controls, by name.
QLabel* label(QWidget* w, const QString& name) { return w->findChild<QLabel*>(name); }
QLabel* tick(QWidget* w, int i) { return label(w, QStringLiteral("Tilde(%1)").arg(i)); }
QTimer* timerOf(QWidget* w) { return w->findChild<QTimer*>(QStringLiteral("Timer")); }

// The program's dialogs answered from the script, except that a modal window really runs, shown
// until it closes itself; what the generation window showed at its end is kept.
class RunningSeams final : public Seams {
public:
    struct Seen {
        QString caption;
        QString text;
        QList<int> ticks;
        QList<int> blank; // entries neither ticked nor told left out
        int steps = -1;
        bool timerActive = true;
        bool maximized = false;
        QString password;
    } seen;

    QString inputBox(const QString& p, const QString& t, const QString& v, bool* ok) override
    {
        return scriptedSeams().inputBox(p, t, v, ok);
    }
    QString openFile(const QString& t, const QString& f, const QString& x) override
    {
        return scriptedSeams().openFile(t, f, x);
    }
    QString saveFile(const QString& t, const QString& n, const QString& f) override
    {
        return scriptedSeams().saveFile(t, n, f);
    }
    QString choosePrinter(int* copies) override { return scriptedSeams().choosePrinter(copies); }
    QFont chooseFont(const QFont& f, bool* ok) override { return scriptedSeams().chooseFont(f, ok); }
    QColor chooseColor(const QColor& c, bool* ok) override { return scriptedSeams().chooseColor(c, ok); }
    QString popupMenu(const QStringList& items) override { return scriptedSeams().popupMenu(items); }
    QDateTime now() override { return scriptedSeams().now(); }
    void playSound(const QString& path) override { scriptedSeams().playSound(path); }
    bool shell(const QString& target) override { return scriptedSeams().shell(target); }
    bool startProgram(const QString& program, const QStringList& arguments) override
    {
        return scriptedSeams().startProgram(program, arguments);
    }

    int runModal(QDialog* dialog) override
    {
        seen.password = seedInitialPassword();
        dialog->show();
        EXPECT_TRUE(QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 280000));
        if (auto* w = qobject_cast<FrmENTO*>(dialog)) {
            seen.caption = label(w, QStringLiteral("Piecito"))->text();
            seen.text = label(w, QStringLiteral("Texto"))->text();
            seen.ticks.clear();
            seen.blank.clear();
            for (int i = 0; tick(w, i); ++i)
                if (tick(w, i)->isHidden())
                    seen.blank << i;
                else if (tick(w, i)->text().isEmpty())
                    seen.ticks << i;
            seen.steps = w->steps();
            seen.timerActive = timerOf(w)->isActive();
            seen.maximized = w->windowState().testFlag(Qt::WindowMaximized);
        }
        return dialog->result();
    }
};

// A reference catalog of the test's own, in a base folder the seeding looks in first.
class Catalog {
public:
    explicit Catalog(const QString& catalog)
    {
        QString error;
        db_ = db::SqliteConnection::open(dir_.filePath(catalog + QStringLiteral(".db")), true, false, &error);
        EXPECT_TRUE(db_) << error.toStdString();
        saved_ = par().Ubic_par;
        par().Ubic_par = dir_.path() + QLatin1Char('/');
    }
    ~Catalog() { par().Ubic_par = saved_; }
    void table(const QString& name, const QStringList& columns, const QList<QVariantList>& rows)
    {
        QString error;
        ASSERT_TRUE(db_->exec(
            QStringLiteral("create table %1 (%2)").arg(name, columns.join(QLatin1String(", "))).toUtf8(), &error))
            << error.toStdString();
        QStringList marks;
        for (qsizetype i = 1; i <= columns.size(); ++i)
            marks << QStringLiteral("?%1").arg(i);
        for (const QVariantList& row : rows)
            ASSERT_TRUE(db_->execParams(
                QStringLiteral("insert into %1 values (%2)").arg(name, marks.join(QLatin1String(", "))).toUtf8(), row,
                &error))
                << error.toStdString();
    }

private:
    QTemporaryDir dir_;
    std::unique_ptr<db::SqliteConnection> db_;
    QString saved_;
};

QStringList rows(const QString& sql)
{
    QStringList out;
    for (Recordset rs = Abre_rst(sql); !rs.eof(); rs.moveNext()) {
        QStringList fields;
        for (int i = 0; i < rs.fieldCount(); ++i)
            fields << (rs.isNull(i) ? QStringLiteral("~") : rs.text(i));
        out << fields.join(QLatin1Char('|'));
    }
    return out;
}

bool databaseExists(const QString& name)
{
    auto admin = adminConnection();
    const db::PgResult r =
        admin->exec(QStringLiteral("select count(*) from pg_database where datname = %1").arg(Lite_txt(name)).toUtf8());
    return QByteArray(r.rawAt(0, 0)) != "0";
}

class Seeding : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char* table : {"PROVINCI_PRIN", "CODIPOST_PRIN", "CALENDAR_PRIN"})
            ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [%1]").arg(QLatin1String(table))));
    }
};

// New environments on the sandbox's server, generated through the window.
class Generation : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        secrets::setStore(&keyring);
        setSeams(&seams);
        scriptedSeams().fixedNow = QDateTime(QDate(2025, 3, 15), QTime(10, 0));
    }
    void TearDown() override
    {
        Cier_cnx(Cnx_prin);
        for (const QString& name : made)
            dropDatabases({name, buildDatabaseName(name), name + QStringLiteral("##")});
        setSeams(&scriptedSeams());
        secrets::setStore(nullptr);
        FormTest::TearDown();
    }
    // A new, empty environment as the start form creates it, open on Cnx_prin.
    QString newEnvironment()
    {
        const QString name = QStringLiteral("GEN_%1_%2").arg(getpid()).arg(made.size());
        made << name;
        QString error;
        EXPECT_TRUE(createEnvironment(name, &error)) << error.toStdString();
        EXPECT_TRUE(Abre_cnx(Cnx_prin, name));
        return name;
    }

    mail::MemoryPasswordStore keyring;
    RunningSeams seams;
    QStringList made;
};

TEST_F(Generation, ANewEnvironmentIsBuiltSeededAndTakesItsName)
{
    const QString name = newEnvironment();
    // Without the setting the initial password is asked for.
    scriptedSeams().expect("input", "Inicial1");
    scriptedSeams().expect("input", "Inicial1"); // its verification
    scriptedUi().expect("Desea Incorporar los Códigos Postales ?", Answer::Cancel);
    ASSERT_TRUE(FrmENTO::generate(name));

    ASSERT_TRUE(Cnx_prin && Cnx_prin->isOpen());
    EXPECT_EQ(Cnx_prin->catalog(), name);
    EXPECT_TRUE(hasUsersTable());
    for (const Expected& e : generatedRows)
        EXPECT_EQ(Rspt_sql(QStringLiteral("select count(*) from [%1]").arg(QLatin1String(e.table))),
                  QString::number(e.rows))
            << e.table;
    EXPECT_EQ(Rspt_sql("select count(*) from information_schema.tables where table_name = 'aborrar'"), "0");
    QStringList filled;
    for (Recordset t = Abre_rst("select table_name from information_schema.tables where table_schema = 'public' "
                                "and table_type = 'BASE TABLE' order by 1");
         !t.eof(); t.moveNext())
        if (Rspt_sql("select count(*) from " + t[0].toString()) != "0")
            filled << t[0].toString().toUpper();
    QStringList expectedFilled;
    for (const Expected& e : generatedRows)
        if (e.rows)
            expectedFilled << QString::fromLatin1(e.table);
    EXPECT_EQ(filled, expectedFilled);
    EXPECT_FALSE(databaseExists(buildDatabaseName(name)));
    EXPECT_FALSE(databaseExists(name + "##"));
    ConnectionPtr master;
    ASSERT_TRUE(Abre_cnx(master, "master"));
    EXPECT_TRUE(listEnvironments(master).contains(name));
    Cier_cnx(master);

    // The seeding heard the password; nothing keeps it afterwards.
    EXPECT_EQ(seams.seen.password, "Inicial1");
    EXPECT_TRUE(seedInitialPassword().isEmpty());
    // The schema's two ticks; the clock stood still, so the probe stopped the timer at the first text.
    EXPECT_TRUE(seams.seen.ticks.contains(0));
    EXPECT_TRUE(seams.seen.ticks.contains(1));
    // Every task ends ticked or told left out (the catalog of the optional ones is not there).
    EXPECT_TRUE(seams.seen.blank.isEmpty()) << seams.seen.blank.size();
    EXPECT_EQ(seams.seen.steps, 1);
    EXPECT_EQ(seams.seen.text, firstWelcome);
    EXPECT_FALSE(seams.seen.timerActive);
    EXPECT_FALSE(seams.seen.caption.isEmpty());
    // It takes the room the window manager leaves, not the whole screen under its frame.
    EXPECT_TRUE(seams.seen.maximized);
}

// What is known of the templates the forms print into beyond their opening: the sheets that head a
// form's rows with formulas, and the last title row the rows must start below.
struct TemplateUse {
    const char* code;
    int sheets;
    int titleRows;
};
const TemplateUse templatesPrinted[] = {
    {"FrmAGEN", 2, 2}, // phone book, diary: the user's code on the last title row
    {"FrmCATE", 4, 4}, // histories, counts by professional, speciality, patient: above the last title row
    {"FrmCEST", 5, 4}, // counts per month by practice, professional, patient, complexity; per family
    {"FrmCMNS", 2, 2}, // sent, received: the period on the last title row
    {"FrmCINT", 6, 2}, // the heading above the last title row
    {"FrmCPAC", 5, 2}, // the heading above the last title row
    {"FrmCPRT", 6, 4}, // protocol queries: the period above the last title row
    {"FrmCSTD", 1, 4}, // "  -  " above the last title row
    {"FrmCVAL", 5, 4}, // value follow-up: the query's header above the last title row
    {"FrmCBAN", 3, 4}, // bank and cash queries: the account and period above the last title row
    {"FrmCFND", 4, 4}, // fund queries: the period in B above the last title row
    {"FRMFOND", 1, 1}, // fund movement voucher: its data in row 2 of the second sheet
    {"FrmCTUR", 9, 2}, // the heading above the last title row
    {"FrmCTRA", 2, 2}, // the heading above the last title row
    {"FrmHIST", 1, 4}, // the patient above the last title row
    {"FRMESTU", 5, 1}, // the print sheets of the services; the data sheet 6 holds no formula
    {"FrmINDI", 1, 2}, // the header sheet of a new paper sheet
    {"FrmSIST", 3, 2}, // activities, one user's, locks
    {"FRMPROT", 1, 1}, // laboratory protocol: the results below the heading of the first sheet
};

// Every template the sources open, as the reference build finds them, is stored in a new
// environment and opens without a templates folder, every name its sheets' formulas use defined.
TEST_F(Generation, EveryTemplateTheSourcesOpenComesWithANewEnvironment)
{
    const QMap<QString, QString> opened = templatesOpened({QStringLiteral(VELMOR_SOURCE_DIR "/src")});
    for (const TemplateUse& use : templatesPrinted)
        EXPECT_TRUE(opened.contains(QLatin1String(use.code))) << use.code << ": no source opens it";

    const QString name = newEnvironment();
    scriptedSeams().expect("input", "Inicial1");
    scriptedSeams().expect("input", "Inicial1");
    scriptedUi().expect("Desea Incorporar los Códigos Postales ?", Answer::Cancel);
    ASSERT_TRUE(FrmENTO::generate(name));

    ASSERT_FALSE(opened.isEmpty());
    // A formula that is a name, not a reference to a cell of another sheet.
    static const QRegularExpression plainName(QStringLiteral("^(?![A-Z]{1,3}[0-9]+$)[A-Za-z_][A-Za-z0-9_]*$"));
    for (auto it = opened.cbegin(); it != opened.cend(); ++it) {
        const QString& code = it.key();
        const TemplateUse* use = nullptr;
        for (const TemplateUse& u : templatesPrinted)
            if (code == QLatin1String(u.code))
                use = &u;
        ASSERT_TRUE(Abre_pln(QString(), code, 1)) << code.toStdString() << ", opened by " << it.value().toStdString();
        EXPECT_EQ(plantilla().source, TemplateSource::Stored) << code.toStdString();
        const int sheets = plantilla().book.sheetCount();
        plantilla().close();
        for (int sheet = 1; sheet <= sheets; ++sheet) {
            SCOPED_TRACE(code.toStdString() + " sheet " + std::to_string(sheet));
            ASSERT_TRUE(Abre_pln(QString(), code, sheet));
            workbook::Sheet* s = plantilla().current();
            int formulas = 0;
            for (int r = 1; r <= Fila_tit(); ++r)
                for (int c = 1; c <= 8; ++c)
                    if (const workbook::Value v = s->value(r, c); v.kind() == workbook::Value::Kind::Formula) {
                        ++formulas;
                        if (plainName.match(v.text()).hasMatch()) {
                            EXPECT_TRUE(plantilla().book.name(v.text())) << v.text().toStdString();
                        }
                    }
            if (use && sheet <= use->sheets) {
                EXPECT_GE(Fila_tit(), use->titleRows);
                EXPECT_GT(formulas, 0);
            }
            plantilla().close();
        }
    }

    // A new clinic prints its invoices: the sales types print one copy through a template the
    // environment holds, with the page and the seven data sheets the print fills.
    EXPECT_EQ(Rspt_sql("select string_agg(t.tcom_tcm || ':' || d.sali_tcd || '/' || d.copi_tcd || '/' || "
                       "rtrim(d.plan_tcd), ',' order by t.tcom_tcm) from [TIPOCOMP_PRIN] t "
                       "join [TIPOCOMP_DETA] d on d.tcom_rgt = t.tcom_rgt where t.nomb_tcm like 'FACTURA _'"),
              "FAA:1/1/COMPROBANTE,FAB:1/1/COMPROBANTE");
    EXPECT_EQ(Rspt_sql("select count(*) from [TIPOCOMP_DETA] d where d.sali_tcd > 0 and not exists "
                       "(select 1 from [PLANTILL_PRIN] p where p.plnt_pln = d.plan_tcd and p.deta_pln is not null)"),
              "0");
    ASSERT_TRUE(Abre_pln(QString(), QStringLiteral("COMPROBANTE"), 1));
    EXPECT_EQ(plantilla().source, TemplateSource::Stored);
    EXPECT_EQ(plantilla().book.sheetCount(), 8);
    plantilla().close();
}

TEST_F(Generation, TheStartFormHandsTheChosenEmptyEnvironmentToTheWindow)
{
    QTemporaryDir home;
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    ASSERT_TRUE(writeSetting("MB", "SQL"));
    ASSERT_TRUE(keyring.write(FrmENTO::initialPasswordKey(), "Inicial5", nullptr));
    const QString name = newEnvironment();
    ConnectionPtr master;
    ASSERT_TRUE(Abre_cnx(master, "master") && markEnvironment(name, master));
    Cier_cnx(master);
    setCommandLine({"SN:" + sandboxSocket(), "SU:postgres", "EN:*"});
    {
        StartForm start(frame.get());
        installProgram(*frame, start);
        start.show();
        pump();
        start.Lista_ent();
        pump();
        Sele_cbx(start.Base_cbx(), name);
        ASSERT_EQ(Codi_cbx(start.Base_cbx()).text(), name);
        scriptedUi().expect("Procederemos a la Generación del Entorno " + name + " !!", Answer::Ok);
        scriptedUi().expect("Desea Incorporar los Códigos Postales ?", Answer::Cancel);
        scriptedUi().expect(generatedText(name));
        start.Elig_ent();
        EXPECT_EQ(seams.seen.password, "Inicial5");
        ASSERT_TRUE(Cnx_prin && Cnx_prin->isOpen());
        EXPECT_EQ(Cnx_prin->catalog(), name);
        EXPECT_TRUE(hasUsersTable());
    }
    startHooks() = StartHooks();
    setCommandLine({});
    qputenv("XDG_CONFIG_HOME", oldConfig);
}

TEST_F(Generation, AFailedGenerationLeavesTheEmptyEnvironmentToGenerateAgain)
{
    const QString name = newEnvironment();
    ASSERT_TRUE(keyring.write(FrmENTO::initialPasswordKey(), "Inicial2", nullptr));
    // A type holding the name of a table makes the table builder fail in the copy.
    ASSERT_TRUE(Grab_sql("create type usuarios_prin as (x int)"));
    scriptedUi().expectFailure(QStringLiteral("Error en la Incorporación de Información al Servidor !!"),
                               QStringLiteral("\"usuarios_prin\" is not a table"));
    scriptedUi().expect("El Entorno " + name + " no ha Sido Generado, Queda Vacío y Podrá Generarse Nuevamente !!");
    EXPECT_FALSE(FrmENTO::generate(name));
    EXPECT_EQ(seams.seen.password, "Inicial2");
    ASSERT_TRUE(Cnx_prin && Cnx_prin->isOpen());
    EXPECT_EQ(Cnx_prin->catalog(), name);
    EXPECT_FALSE(databaseExists(buildDatabaseName(name)));
    EXPECT_EQ(Rspt_sql("select count(*) from information_schema.tables where table_schema = 'public'"), "0");

    ASSERT_TRUE(Grab_sql("drop type usuarios_prin"));
    scriptedUi().expect("Desea Incorporar los Códigos Postales ?", Answer::Cancel);
    ASSERT_TRUE(FrmENTO::generate(name));
    EXPECT_TRUE(hasUsersTable());
    EXPECT_FALSE(databaseExists(buildDatabaseName(name)));
}

TEST_F(Generation, NoGenerationStartsWithoutAFitInitialPassword)
{
    const QString name = newEnvironment();
    scriptedSeams().expect("input", ""); // cancelled
    EXPECT_FALSE(FrmENTO::generate(name));
    scriptedSeams().expect("input", "Inicial1");
    scriptedSeams().expect("input", "Inicial2"); // mistyped verification
    scriptedUi().expect("La Clave y su Verificación No Coinciden !!");
    EXPECT_FALSE(FrmENTO::generate(name));
    scriptedSeams().expect("input", "   "); // blanks: the login box would send nothing
    scriptedSeams().expect("input", "   ");
    scriptedUi().expect("Ingrese la Clave Inicial de los Usuarios del Nuevo Entorno !!");
    EXPECT_FALSE(FrmENTO::generate(name));
    scriptedSeams().expect("input", "diecisiete_letras");
    scriptedSeams().expect("input", "diecisiete_letras");
    scriptedUi().expect("La Clave Inicial no Puede Tener Más de 16 Caracteres !!");
    EXPECT_FALSE(FrmENTO::generate(name));
    EXPECT_EQ(seams.seen.steps, -1); // the window never opened
    EXPECT_EQ(Cnx_prin->catalog(), name);
    EXPECT_FALSE(databaseExists(buildDatabaseName(name)));
}

TEST_F(Generation, AnotherWorkstationsBuildUnderWayIsLeftAlone)
{
    const QString name = newEnvironment();
    ASSERT_TRUE(keyring.write(FrmENTO::initialPasswordKey(), "Inicial3", nullptr));
    const QString hidden = buildDatabaseName(name);
    ASSERT_TRUE(adminConnection()->exec(QStringLiteral("CREATE DATABASE \"%1\"").arg(hidden).toUtf8()).ok());
    {
        auto other = adminConnection(hidden);
        scriptedUi().expect("El Entorno " + name + " se Está Generando en Otra Estación !!");
        EXPECT_FALSE(FrmENTO::generate(name));
        EXPECT_TRUE(databaseExists(hidden));
    }
    EXPECT_EQ(Cnx_prin->catalog(), name);
}

TEST_F(Generation, TheCommandGeneratesWithoutWindowsTakingThePasswordFromItsEnvironment)
{
    const QString name = QStringLiteral("GEN_%1_CMD").arg(getpid());
    made << name;
    // The workstation of the run: its file names the installation's base folder, which holds the
    // installation's own clinical catalogue.
    QTemporaryDir home;
    const QString base = home.filePath(QStringLiteral("instalacion/"));
    QDir().mkpath(base);
    QDir().mkpath(home.filePath(QStringLiteral("config/velmor")));
    {
        QFile ws(home.filePath(QStringLiteral("config/velmor/Velmor.par")));
        ASSERT_TRUE(ws.open(QIODevice::WriteOnly));
        ws.write(("VELMOR\n" + base + "\n").toUtf8());
    }
    {
        QString error;
        auto z = db::SqliteConnection::open(base + QStringLiteral("Zern3.db"), true, false, &error);
        ASSERT_TRUE(z) << error.toStdString();
        for (const char* t :
             {"create table DIAGNOST_PRIN (diag_dia, nomb_dia)",
              "insert into DIAGNOST_PRIN values ('A00', 'DIAGNÓSTICO DE LA INSTALACIÓN')",
              "create table PRACTICA_PRIN (prac_pra, nomb_pra, alte_pra, comp_pra, auto_pra, carg_pra)",
              "create table CARGOS_PRIN (carg_crg, nomb_crg, tcrg_crg, subt_crg)",
              "create table CARGOS_ESTR (carg_cre, tucr_cre, fact_cre, ucrg_cre, cant_cre)",
              "create table UNIDCARG_PRIN (ucrg_ucr, nomb_ucr, impo_ucr)",
              "create table MEDICAME_PRIN (medi_med, nomb_med)",
              "create table MEDICAME_DETA (medi_mdd, labo_mdd, orig_mdd, psic_mdd, estu_mdd, vent_mdd)",
              "create table MEDICAME_PRES (medi_mes, prsn_mes, nomb_mes)",
              "create table TERAPEUT_PRIN (tera_ter, nomb_ter)", "create table MEDICAME_TERA (medi_met, tera_met)",
              "create table DROGAS_PRIN (drog_dro, nomb_dro)", "create table MEDICAME_DROG (medi_meg, drog_meg)",
              "create table LABORATO_PRIN (labo_lab, nomb_lab)",
              "create table MEDICAME_PREC (medi_mep, prsn_mep, prec_mep, fech_mep)",
              "create table ESPECIAL_PRIN (espe_esp, nomb_esp)"})
            ASSERT_TRUE(z->exec(t, &error)) << error.toStdString();
    }
    auto run = [&](const QString& password, const QStringList& more, QString* out = nullptr) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("VELMOR_CLAVE_INICIAL");
        if (!password.isEmpty())
            env.insert("VELMOR_CLAVE_INICIAL", password);
        env.insert("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")));
        env.insert("XDG_DATA_HOME", home.filePath(QStringLiteral("data")));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(VELMOR_SANDBOX_DIR "/../src/app/velmor-envbuild"),
                QStringList{"--host", sandboxSocket(), "--user", "postgres", "--name", name, "--generate"} << more);
        EXPECT_TRUE(p.waitForFinished(280000));
        if (out)
            *out = QString::fromUtf8(p.readAllStandardOutput());
        return p.exitCode();
    };
    EXPECT_EQ(run(QString(), {}), 2);
    EXPECT_FALSE(databaseExists(name));
    // A base folder given that does not exist is refused before anything.
    EXPECT_EQ(run(QStringLiteral("Inicial4"), {"--base", home.filePath(QStringLiteral("no_existe"))}), 2);
    EXPECT_FALSE(databaseExists(name));

    // The postal-code question is answered OK, as the window's default button would be.
    QString out;
    ASSERT_EQ(run("Inicial4", {}, &out), 0);
    EXPECT_TRUE(out.contains(QStringLiteral("Base de referencia Zern3: ") + base + QStringLiteral("Zern3.db")))
        << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("Base de referencia Zern1: ") + builtReferenceFolder()))
        << out.toStdString();
    EXPECT_FALSE(databaseExists(buildDatabaseName(name)));
    ASSERT_TRUE(Abre_cnx(Cnx_prin, name));
    EXPECT_TRUE(hasUsersTable());
    EXPECT_EQ(Rspt_sql("select count(*) from [PROVINCI_PRIN]"), "24");
    EXPECT_GE(Rspt_sql("select count(*) from [CALENDAR_PRIN]").toInt(), 4017);
    EXPECT_EQ(rows("select diag_dia, nomb_dia from [DIAGNOST_PRIN]"),
              QStringList{QStringLiteral("A00|DIAGNÓSTICO DE LA INSTALACIÓN")});
}

TEST(GenerationWindow, TheProbeSetsThePaceOfTheWelcomeTexts)
{
    const struct {
        qint64 seconds;
        int interval;
    } cases[] = {{0, 0}, {1, 7168}, {8, 57347}, {9, 60000}, {40, 60000}};
    for (const auto& c : cases)
        EXPECT_EQ(FrmENTO::probeInterval(c.seconds), c.interval) << c.seconds;

    // Ticks after the probe (any interval but 1) go through the texts and stop at the last one.
    FrmENTO w;
    EXPECT_EQ(label(&w, QStringLiteral("Texto"))->text(), ".");
    EXPECT_TRUE(label(&w, QStringLiteral("Imagen"))->pixmap().isNull());
    for (int i = 0; i < 19; ++i)
        EXPECT_TRUE(tick(&w, i) && tick(&w, i)->isHidden()) << i;
    EXPECT_FALSE(tick(&w, 19));
    timerOf(&w)->setInterval(2);
    timerOf(&w)->start();
    ASSERT_TRUE(QTest::qWaitFor([&w] { return w.steps() >= 22; }, 10000));
    timerOf(&w)->stop();
    EXPECT_TRUE(
        label(&w, QStringLiteral("Texto"))->text().startsWith("Zern le agradece la confianza depositada en Velmor"));
    EXPECT_EQ(label(&w, QStringLiteral("Texto"))->text().count("\n\n"), 1);
    EXPECT_TRUE(label(&w, QStringLiteral("Texto"))->text().contains("novedades de Velmor"));
    EXPECT_FALSE(label(&w, QStringLiteral("Imagen"))->pixmap().isNull());
}

TEST_F(Seeding, TheRunnerAsksOpensCaptionsAndTicksInOrder)
{
    QStringList captions;
    QList<int> ticks;
    seedProgress().caption = [&](const QString& c) { captions << c; };
    seedProgress().tick = [&](int t) { ticks << t; };
    QList<const Connection*> catalogs;
    QStringList ran;
    auto phase = [&](const QString& tag, bool result = true) {
        return [&, tag, result] {
            ran << tag;
            catalogs << Cnx_auxi.get();
            return result;
        };
    };
    QList<int> skipped;
    seedProgress().skip = [&](int t) { skipped << t; };
    const QList<SeedPhase> phases{
        {1, "Uno ...", QString(), "ZERN", false, {2}, phase("1")},
        {2, QString(), QString(), "ZERN", false, {3}, phase("2")},
        {3, "Tres ...", "Desea Tres ?", QString(), false, {4, 9, 10}, phase("3")},
        {4, "Cuatro ...", "Desea Cuatro ?", QString(), false, {5}, phase("4")},
        {5, "Cinco ...", "Desea Cinco ?", "Zern9", true, {6}, phase("5")},
        {6, QString(), QString(), QString(), false, {7}, phase("6", false)},
        {7, "Siete ...", QString(), QString(), false, {8}, phase("7")},
    };
    scriptedUi().expect("Desea Tres ?", Answer::Cancel);
    scriptedUi().expect("Desea Cuatro ?", Answer::Ok);
    EXPECT_FALSE(Inic_ent(phases));
    seedProgress() = SeedProgress();

    EXPECT_EQ(ran, (QStringList{"1", "2", "4", "6"}));
    EXPECT_EQ(captions, (QStringList{"Uno ...", "Cuatro ..."}));
    EXPECT_EQ(ticks, (QList<int>{2, 3, 5}));
    // A phase declined or without its catalog says so on every entry it stands for.
    EXPECT_EQ(skipped, (QList<int>{4, 9, 10, 6}));
    // One catalog opened once for the two phases that read it.
    ASSERT_GE(catalogs.size(), 2);
    EXPECT_TRUE(catalogs[0] && catalogs[0] == catalogs[1]);
}

TEST_F(Seeding, TheCalendarCoversAYearBackAndTenAhead)
{
    ASSERT_TRUE(Inco_cal(QDate(2025, 3, 15)));
    EXPECT_EQ(rows("select count(*), min(dias_cal)::date, max(dias_cal)::date from [CALENDAR_PRIN]"),
              QStringList{"4018|15/03/2024|15/03/2035"});
    // By ISO weekday: Monday to Friday clearing days, Saturday not, Sunday a holiday.
    EXPECT_EQ(rows("select extract(isodow from dias_cal)::int, esta_cal, clea_cal, count(*) from [CALENDAR_PRIN] "
                   "group by 1, 2, 3 order by 1"),
              (QStringList{"1|H|1|574", "2|H|1|574", "3|H|1|574", "4|H|1|574", "5|H|1|574", "6|H|0|574", "7|F|0|574"}));
    EXPECT_EQ(Rspt_sql("select count(*) from [CALENDAR_PRIN] where sema_cal is not null or mese_cal is not null "
                       "or obse_cal is not null"),
              "0");
}

TEST_F(Seeding, ProvincesComeAsTheReferenceHoldsThem)
{
    ASSERT_TRUE(Seed_cat("ZERN"));
    ASSERT_TRUE(Inco_cia());
    QString error;
    auto reference = db::SqliteConnection::open(referenceDatabase("ZERN"), false, true, &error);
    ASSERT_TRUE(reference) << error.toStdString();
    QStringList expected;
    auto st = reference->prepare("select pcia_cia, nomb_cia from PROVINCI_PRIN order by pcia_cia", &error);
    while (st.step())
        expected << st.value(0).toString() + "|" + st.value(1).toString();
    EXPECT_EQ(expected.size(), 24);
    EXPECT_EQ(rows("select pcia_cia, nomb_cia from [PROVINCI_PRIN] order by pcia_cia"), expected);
    EXPECT_TRUE(expected.contains("E|ENTRE RÍOS"));
}

TEST_F(Seeding, ReferenceRowsAreCopiedUnchangedInTheirOrderOrRefused)
{
    {
        Catalog zern("ZERN");
        zern.table("PROVINCI_PRIN", {"pcia_cia", "nomb_cia"}, {});
        zern.table("CODIPOST_PRIN", {"cpos_cdp", "alte_cdp", "loca_cdp", "pcia_cdp", "obse_cdp"},
                   {{"8000", "B8000", "BAHÍA BLANCA", "B", QVariant()},
                    {"1000", "C1000", "O'HIGGINS", "C", "muestra"},
                    {"4400", "A4400", "SALTA", "A", QVariant()}});
        ASSERT_TRUE(Seed_cat("ZERN"));
        EXPECT_TRUE(Inco_cia()); // an empty reference table is no failure
        ASSERT_TRUE(Inco_cdp());
    }
    EXPECT_EQ(Rspt_sql("select count(*) from [PROVINCI_PRIN]"), "0");
    EXPECT_EQ(rows("select cpos_cdp, alte_cdp, loca_cdp, pcia_cdp, obse_cdp from [CODIPOST_PRIN] order by ctid"),
              (QStringList{"8000|B8000|BAHÍA BLANCA|B|~", "1000|C1000|O'HIGGINS|C|muestra", "4400|A4400|SALTA|A|~"}));

    // A missing column stops the copy naming it; a blank key is refused by the table.
    Catalog broken("ZERN");
    broken.table("PROVINCI_PRIN", {"pcia_cia", "nombre"}, {{"A", "SALTA"}});
    broken.table("CODIPOST_PRIN", {"cpos_cdp", "alte_cdp", "loca_cdp", "pcia_cdp", "obse_cdp"},
                 {{"9000", QVariant(), "COMODORO", "U", QVariant()}});
    ASSERT_TRUE(Seed_cat("ZERN"));
    scriptedUi().expect(
        "La Tabla de Referencia PROVINCI_PRIN no Contiene la Columna nomb_cia, No es Posible Continuar con la Generación !!");
    EXPECT_FALSE(Inco_cia());
    scriptedUi().expectFailure(
        QStringLiteral("Error en la Incorporación de Información al Servidor !!"),
        QStringLiteral("null value in column \"alte_cdp\" of relation \"codipost_prin\" violates not-null constraint"));
    EXPECT_FALSE(Inco_cdp());
    EXPECT_EQ(Rspt_sql("select count(*) from [PROVINCI_PRIN]"), "0");
    EXPECT_EQ(Rspt_sql("select count(*) from [CODIPOST_PRIN]"), "3");
}

// The delivered reference holds no postal code: a yes to the question is told that none came.
TEST_F(Seeding, AYesToPostcodesTheReferenceLacksIsTold)
{
    ASSERT_TRUE(Seed_cat("ZERN"));
    scriptedUi().expect("La Base de Referencia No Contiene Códigos Postales: Las Localidades se Escribirán en Cada "
                        "Domicilio !!");
    EXPECT_TRUE(Inco_cdp());
    EXPECT_EQ(Rspt_sql("select count(*) from [CODIPOST_PRIN]"), "0");
}

TEST_F(Seeding, TheClosingStepCreatesTheServerObjectsOnlyOnTheServer)
{
    ASSERT_TRUE(Grab_sql("drop function if exists claveusuario"));
    ASSERT_EQ(Rspt_sql("select count(*) from pg_proc where proname = 'claveusuario'"), "0");
    ASSERT_TRUE(Fina_ent());
    EXPECT_EQ(Rspt_sql("select count(*) from pg_proc where proname = 'claveusuario'"), "1");

    const ConnectionPtr server = Cnx_prin;
    QTemporaryDir dir;
    ASSERT_TRUE(Abre_cnx(Cnx_prin, "archivo", {}, dir.path() + "/"));
    EXPECT_TRUE(Fina_ent());
    Cnx_prin = server;
}

} // namespace
} // namespace velmor::test
