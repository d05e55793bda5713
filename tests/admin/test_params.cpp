// The general and product parameters: their readers into the start form and their windows.
#include "admin/FrmPGEN.h"
#include "admin/FrmPVEL.h"
#include "admin/dispatch.h"
#include "admin/forms.h"

#include "core/recordset.h"
#include "core/sqlexec.h"
#include "framework/combos.h"
#include "framework/pictures.h"
#include "support/formtest.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

namespace velmor::test {
namespace {

// Builds an 8 by 8 picture of one colour and returns it as PNG bytes. The tests compare these
// bytes with what the database or the start form holds, so they keep one result in a variable and
// use it for both the file and the comparison.
QByteArray pictureBytes(Qt::GlobalColor colour)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    // The buffer writes straight into the array through its pointer, and it has to be open for
    // writing before the image can be saved into it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Common ground of the tests below: emptied parameter tables, short helpers for SQL and a folder
// for picture files. The tests build on empty tables, for instance when one row in TRABAJOS_PRIN
// is taken as the trace of their own save.
class Params : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        // A failed delete ends the set-up with a fatal failure, and the framework then skips the
        // test body instead of running it on leftover rows.
        for (const char* t : {"PARAMETR_PRIN", "PARAMETR_IMAG", "PARAMETR_VELM", "TRABAJOS_PRIN", "USUARIOS_PRIN"})
            ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [%1]").arg(QLatin1String(t))));
    }
    // The assertion leaves only this helper, not the test that called it: a failed statement marks
    // the test as failed, but the lines after the call still run.
    static void sql(const QString& statement) { ASSERT_TRUE(Grab_sql(statement)) << statement.toStdString(); }
    static QString value(const QString& query) { return Rspt_sql(query); }
    // Gives an empty array both when there is no row and when the column is Null. Comparing with a
    // real picture therefore proves that the row exists, while a test that has to recognise a Null
    // picture counts rows with "is Null" instead.
    static QByteArray storedBytes(const QString& query)
    {
        const Recordset rs = Abre_rst(query);
        return rs.eof() ? QByteArray() : rs.field(0).toByteArray();
    }
    // A picture file in the test's folder.
    QString pictureFile(const QString& name, const QByteArray& bytes)
    {
        // The file is flushed and closed when the local QFile goes out of scope, so the returned
        // path can be read at once. It stays valid as long as the fixture's folder does.
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // The window of a menu code, opened through the dispatcher.
    template <class F>
    F* openByCode(const char* code, const char* className)
    {
        // The dispatcher gets only the code; the window is then looked up by its class name once
        // pending events have run. The cast is unchecked, so className has to name the same class
        // as F. A window that is not found gives a failure and a null pointer, which is why
        // callers assert the result before using it.
        Abre_prs(QLatin1String(code));
        pump();
        auto* f = static_cast<F*>(currentForm(QLatin1String(className)));
        EXPECT_TRUE(f);
        if (f)
            settle(f);
        return f;
    }
    // Removed with its files when the fixture is destroyed. Each test has its own fixture, so
    // equal file names in two tests do not collide.
    QTemporaryDir dir;
};

// ---- the general parameter reader ----

struct LoadCase {
    // Shown with a failing check through the scoped trace, which is how a failure inside the
    // shared loop is tied to its case.
    const char* name;
    // Run in order on emptied tables. An empty list stands for an environment without parameter
    // rows.
    QStringList statements;
    // The key handed to the reader. With 0 only the general row counts; with 77 the row of that
    // user is laid over it.
    int user;
    std::function<void(const StartParams&)> check;
};

// Runs the reader over a table of cases, all from the same starting state, and then checks the
// stored picture separately because it needs a bound parameter and a callback.
TEST_F(Params, GeneralReaderCases)
{
    // The row with key 0 that most cases share. Columns missing from the list, such as exce_par
    // and fepr_par, stay Null, and the second case relies on that.
    const QString general =
        QStringLiteral("insert into [PARAMETR_PRIN] (usua_rgt, sucu_par, punt_par, tart_par, caja_rgt, "
                       "cont_par, plan_par, fevl_par, herr_par, exit_par, mens_par, mint_par, "
                       "inac_par_bloq, inac_par_cier, mone_par, fent_par, pres_par) values "
                       "(0, 'A', '0001', 'ART', 3, 'S', '/plan/general/', '#0.00', 0, 1, 1, 1, "
                       "15, 30, 'D', '000', 'CLINICA')");
    // The placeholder is not quoted, so it can take an SQL expression or a bare Null as the end of
    // the announcement.
    const QString announce =
        QStringLiteral("insert into [PARAMETR_PRIN] (usua_rgt, anun_par, fech_par_anun) values (0, 'AVISO', %1)");
    // Builds a row for user 77 from a column list and a matching value list. Both placeholders are
    // filled by one call, and the values bring their own quotes.
    const auto user = [](const QString& columns, const QString& values) {
        return QStringLiteral("insert into [PARAMETR_PRIN] (usua_rgt, %1) values (77, %2)").arg(columns, values);
    };
    const QByteArray stored = pictureBytes(Qt::red);
    const LoadCase cases[] = {
        {"without a general row every target takes its default",
         {},
         0,
         [](const StartParams& in) {
             for (const QString* s : {&in.Sucu_par, &in.Punt_par, &in.Tart_par, &in.Merc_par, &in.Alma_par,
                                      &in.Caja_par, &in.Lpre_par, &in.Lpcs_par, &in.Pres_par, &in.Anun_par})
                 EXPECT_TRUE(s->isEmpty());
             // Seven of these nine switches are set to true before the read, so finding them false
             // shows that the reader wrote them and did not merely leave them alone.
             for (bool b : {in.Exce_par, in.Exce_par_clav, in.Corr_par, in.Corr_par_deri, in.Exit_par, in.Mens_par,
                            in.Cont_par, in.Herr_par, in.Mint_par})
                 EXPECT_FALSE(b);
             EXPECT_EQ(in.Inac_par_bloq, QStringLiteral("0"));
             EXPECT_EQ(in.Inac_par_cier, QStringLiteral("0"));
             EXPECT_EQ(in.Mone_par, QStringLiteral("P"));
             EXPECT_EQ(in.Fevl_par, QStringLiteral("############"));
             EXPECT_EQ(in.Fecn_par, QStringLiteral("############"));
             EXPECT_EQ(in.Fent_par, QStringLiteral("0000"));
             // The templates folder and the background are exceptions to the defaults: without a
             // row they keep what the loop put there before the read. The folder also lives in
             // par(), not in the start form.
             EXPECT_EQ(par().Plan_par, QStringLiteral("/plan/arranque/"));
             EXPECT_EQ(in.Fondo, QByteArray("ARRANQUE"));
             EXPECT_TRUE(in.Pres_par_visible);
         }},
        {"a general row is copied as stored",
         {general},
         0,
         [](const StartParams& in) {
             EXPECT_EQ(in.Sucu_par, QStringLiteral("A"));
             EXPECT_EQ(in.Tart_par, QStringLiteral("ART"));
             // The key is the number 3 in the row and arrives as text.
             EXPECT_EQ(in.Caja_par, QStringLiteral("3"));
             EXPECT_TRUE(in.Lpre_par.isEmpty());
             // Two encodings lead to the same kind of switch: cont_par holds the letter 'S', while
             // the others hold 1.
             EXPECT_TRUE(in.Cont_par && in.Exit_par && in.Mens_par && in.Mint_par);
             EXPECT_FALSE(in.Herr_par);
             EXPECT_FALSE(in.Exce_par); // Null switch
             EXPECT_EQ(in.Inac_par_bloq, QStringLiteral("15"));
             EXPECT_EQ(in.Mone_par, QStringLiteral("D"));
             EXPECT_EQ(in.Fevl_par, QStringLiteral("#0.00"));
             EXPECT_TRUE(in.Fepr_par.isEmpty()); // Null mask
             EXPECT_EQ(in.Fent_par, QStringLiteral("000"));
             EXPECT_EQ(in.Pres_par, QStringLiteral("CLINICA"));
             EXPECT_EQ(par().Plan_par, QStringLiteral("/plan/general/"));
         }},
        {"an announcement past its end is not shown",
         {announce.arg(QStringLiteral("localtimestamp - interval '1 minute'"))},
         0,
         [](const StartParams& in) { EXPECT_TRUE(in.Anun_par.isEmpty()); }},
        {"an announcement without an end is not shown",
         {announce.arg(QStringLiteral("Null"))},
         0,
         [](const StartParams& in) { EXPECT_TRUE(in.Anun_par.isEmpty()); }},
        {"an announcement one minute ahead is shown",
         {announce.arg(QStringLiteral("localtimestamp + interval '1 minute'"))},
         0,
         [](const StartParams& in) { EXPECT_EQ(in.Anun_par, QStringLiteral("AVISO")); }},
        {"an empty templates folder in the general row keeps the start-up one",
         {QStringLiteral("insert into [PARAMETR_PRIN] (usua_rgt, plan_par) values (0, '')")},
         0,
         [](const StartParams&) { EXPECT_EQ(par().Plan_par, QStringLiteral("/plan/arranque/")); }},
        {"an empty templates folder in the user row empties it",
         {general, user("plan_par", "''")},
         77,
         [](const StartParams&) { EXPECT_TRUE(par().Plan_par.isEmpty()); }},
        {"a user row with Nulls keeps the general values and overrides the rest",
         {general, user("sucu_par, punt_par, caja_rgt, tart_par, mone_par, herr_par", "Null, Null, 5, 'ZZZ', 'X', 1")},
         77,
         [](const StartParams& in) {
             // The user's row has Null for the branch and the point of sale, so 'A' and '0001'
             // come through from the general row, while the cash box changes from 3 to 5.
             EXPECT_EQ(in.Sucu_par, QStringLiteral("A"));
             EXPECT_EQ(in.Punt_par, QStringLiteral("0001"));
             EXPECT_EQ(in.Caja_par, QStringLiteral("5"));
             EXPECT_EQ(in.Tart_par, QStringLiteral("ART")); // never from the user's row
             // The currency behaves like the line above: the user's row says 'X', yet the general
             // 'D' stays.
             EXPECT_EQ(in.Mone_par, QStringLiteral("D"));
             // The general row has 0 here, so true can only come from the 1 in the user's row.
             EXPECT_TRUE(in.Herr_par);
             EXPECT_TRUE(in.Cont_par); // Null in the user's row
         }},
        {"a user row with cont_par N clears the posting switch",
         {general, user("cont_par", "'N'")},
         77,
         [](const StartParams& in) { EXPECT_FALSE(in.Cont_par); }},
        {"key 0 leaves the user's row out",
         {general, user("sucu_par, caja_rgt", "'B', 5")},
         0,
         [](const StartParams& in) {
             // The row of user 77 exists with 'B' and 5, but key 0 must not pick it up, so the
             // general 'A' and 3 remain.
             EXPECT_EQ(in.Sucu_par, QStringLiteral("A"));
             EXPECT_EQ(in.Caja_par, QStringLiteral("3"));
         }},
        {"a general row without a picture row keeps the background",
         {general},
         0,
         [](const StartParams& in) { EXPECT_EQ(in.Fondo, QByteArray("ARRANQUE")); }},
        {"a Null picture keeps the background",
         {general, QStringLiteral("insert into [PARAMETR_IMAG] (usua_rgt) values (0)")},
         0,
         [](const StartParams& in) { EXPECT_EQ(in.Fondo, QByteArray("ARRANQUE")); }},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both tables are emptied before each case, otherwise the rows of the previous case would
        // take part in this one.
        sql(QStringLiteral("delete from [PARAMETR_PRIN]"));
        sql(QStringLiteral("delete from [PARAMETR_IMAG]"));
        for (const QString& s : c.statements)
            sql(s);
        // Replaces the whole start form, so nothing read by an earlier case is left. The switches
        // are then set against their defaults and the background and folder get recognisable
        // values, which lets a check tell "written by the reader" from "kept".
        inicio() = StartParams();
        for (bool* b : {&inicio().Exce_par, &inicio().Exit_par, &inicio().Mens_par, &inicio().Cont_par,
                        &inicio().Herr_par, &inicio().Mint_par, &inicio().Corr_par})
            *b = true;
        inicio().Fondo = QByteArray("ARRANQUE");
        par().Plan_par = QStringLiteral("/plan/arranque/");
        // The reader is static and returns nothing the test uses: its results are found in
        // inicio() and par(), which is where the checks look.
        FrmPGEN::Leer_par(c.user);
        c.check(inicio());
    }

    // A stored picture replaces the background; the notice tells the start form.
    sql(QStringLiteral("delete from [PARAMETR_PRIN]"));
    sql(QStringLiteral("delete from [PARAMETR_IMAG]"));
    sql(general);
    // The bytes are binary, so they travel as a bound parameter and not inside the text of the
    // statement.
    ASSERT_TRUE(Grab_prm(QStringLiteral("insert into [PARAMETR_IMAG] (usua_rgt, fond_pai) values (0, $1)"),
                         {QVariant(stored)}));
    int told = 0;
    // Set after the loop because each case replaces the start form, callback included. The counter
    // then shows that one read with a stored picture gives exactly one notice.
    inicio().startScreenChanged = [&told] { ++told; };
    FrmPGEN::Leer_par(0);
    EXPECT_EQ(inicio().Fondo, stored);
    EXPECT_EQ(told, 1);
}

// Reads as user 77 and then again with key 0. The second read has to overwrite what the first one
// left, so 'B' and '#0' go back to 'A' and '#0.00' although the user's row is still stored.
TEST_F(Params, KeyZeroAfterALoginDropsTheUsersOverrides)
{
    sql(QStringLiteral("insert into [PARAMETR_PRIN] (usua_rgt, sucu_par, fevl_par) values (0, 'A', '#0.00')"));
    sql(QStringLiteral("insert into [PARAMETR_PRIN] (usua_rgt, sucu_par, fevl_par) values (77, 'B', '#0')"));
    FrmPGEN::Leer_par(77);
    EXPECT_EQ(inicio().Sucu_par, QStringLiteral("B"));
    EXPECT_EQ(inicio().Fevl_par, QStringLiteral("#0"));
    FrmPGEN::Leer_par(0);
    EXPECT_EQ(inicio().Sucu_par, QStringLiteral("A"));
    EXPECT_EQ(inicio().Fevl_par, QStringLiteral("#0.00"));
}

// ---- the general parameters window ----

class GeneralWindow : public Params {
protected:
    // Empties the tables behind the combos and fills them with a few known codes, so that the
    // tests can select by code and know which choices exist.
    void SetUp() override
    {
        Params::SetUp();
        for (const char* t : {"SUCURSAL_PRIN", "PUNTVENT_PRIN", "LISTPREC_PRIN", "MERCADOS_PRIN", "ALMACENE_PRIN",
                              "MONEDAS_PRIN", "CAJAS_PRIN", "TIPOARTI_PRIN"})
            sql(QStringLiteral("delete from [%1]").arg(QLatin1String(t)));
        sql(QStringLiteral("insert into [SUCURSAL_PRIN] (sucu_suc, nomb_suc) values ('A', 'CENTRAL'), ('B', 'NORTE')"));
        // Code 0001 exists in both branches but 0002 only in 'A'. The test of refused saves needs
        // this: going from 'A' to 'B' keeps 0001 chosen but leaves nothing chosen after 0002.
        sql(QStringLiteral("insert into [PUNTVENT_PRIN] (punt_pun, nomb_pun, sucu_pun) values "
                           "('0001', 'CAJA CENTRAL', 'A'), ('0002', 'MOSTRADOR', 'A'), ('0001', 'CAJA NORTE', 'B')"));
        // The server assigns the key, so it is taken from the insert itself and compared later,
        // never written as a fixed number.
        listKey = value(QStringLiteral("insert into [LISTPREC_PRIN] (list_lis, nomb_lis) values ('L1', 'LISTA UNO') "
                                       "returning list_rgt"));
        cajaKey = value(QStringLiteral("insert into [CAJAS_PRIN] (caja_caj, nomb_caj) values ('C1', 'CAJA UNO') "
                                       "returning caja_rgt"));
        sql(QStringLiteral("insert into [MONEDAS_PRIN] (mone_mon, nomb_mon) values ('P', 'PESOS')"));
        admin::registerForms();
        // The name used here is the one the tests expect in the altabaja column after a save.
        logIn(QStringLiteral("ADMIN"), QStringLiteral("8"));
    }
    FrmPGEN* openWindow() { return openByCode<FrmPGEN>("RXFA", "FrmPGEN"); }
    static QComboBox* combo(Form* f, const char* name) { return find<QComboBox>(f, QLatin1String(name)); }
    // Picks an entry by its code and not by its shown text. The branch has to be selected before
    // its point of sale, because the second list is filled from the first. A missing code gives
    // index -1, and the assertion stops the helper before it could clear the selection.
    static void select(Form* f, const char* name, const QString& code)
    {
        QComboBox* c = combo(f, name);
        const int i = c->findData(code, ComboRole::Code);
        ASSERT_GE(i, 0) << name << " has no " << code.toStdString();
        c->setCurrentIndex(i);
    }
    // Takes any SQL expression, not just a column name, which lets a test wrap a column in
    // coalesce to recognise Null. It reads only the row with key 0.
    static QString row(const QString& column)
    {
        return value(QStringLiteral("select %1 from [PARAMETR_PRIN] where usua_rgt=0").arg(column));
    }
    QString listKey, cajaKey;
};

TEST_F(GeneralWindow, FirstSaveCreatesTheRowsStoresWhatIsShownAndReloadsTheStartForm)
{
    // Set before the window opens, because with no stored row the session's folder is what the
    // window proposes.
    par().Plan_par = QStringLiteral("/plan/sesion/");
    FrmPGEN* f = openWindow();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->process(), QStringLiteral("FrmPGEN"));
    choose(f, QStringLiteral("Abrir"));
    // The proposals of an environment without parameters.
    EXPECT_TRUE(find<QCheckBox>(f, QStringLiteral("Cont_trb"))->isChecked());
    EXPECT_EQ(find<QLineEdit>(f, QStringLiteral("Fevl_trb"))->text(), QStringLiteral("########0.00"));
    EXPECT_EQ(find<QLineEdit>(f, QStringLiteral("Fent_trb"))->text(), QStringLiteral("0000"));
    EXPECT_EQ(find<QLineEdit>(f, QStringLiteral("Plan_trb"))->text(), QStringLiteral("/plan/sesion/"));
    EXPECT_TRUE(find<QRadioButton>(f, QStringLiteral("Deri_trb_expr"))->isChecked());
    EXPECT_FALSE(find<QCheckBox>(f, QStringLiteral("Corr_trb"))->isChecked());
    EXPECT_EQ(Codi_cbx(combo(f, "List_cbx_vent")).text(), QString()); // "<NINGUNA>"

    // Branch first, then point of sale: 0002 is not in the list until 'A' is chosen.
    select(f, "Sucu_cbx", QStringLiteral("A"));
    select(f, "Punt_cbx", QStringLiteral("0002"));
    select(f, "List_cbx_cost", listKey);
    select(f, "Caja_cbx", cajaKey);
    select(f, "Mone_cbx", QStringLiteral("P"));
    // The apostrophe would break a statement that did not escape it, and the ñ and ú check that
    // upper-casing goes beyond plain ASCII: the row must hold L'ESTANCIA ÑANDÚ.
    type(f, QStringLiteral("Pres_trb"), QStringLiteral("l'estancia ñandú"));
    find<QCheckBox>(f, QStringLiteral("Exit_trb"))->setChecked(true);
    find<QCheckBox>(f, QStringLiteral("Mint_trb"))->setChecked(true);
    find<QRadioButton>(f, QStringLiteral("Deri_trb_outl"))->setChecked(true);
    find<QCheckBox>(f, QStringLiteral("Corr_trb"))->setChecked(true);
    const QByteArray red = pictureBytes(Qt::red);
    // The answer to the file dialog is queued before the double click that asks for it.
    scriptedSeams().expect(QStringLiteral("open"), pictureFile(QStringLiteral("fondo.png"), red));
    QTest::mouseDClick(find<QLabel>(f, QStringLiteral("Fond_trb")), Qt::LeftButton);
    EXPECT_FALSE(find<QLabel>(f, QStringLiteral("Fond_trb"))->pixmap().isNull());

    // "Confirmación Exitosa" switched on in this very save is already told.
    scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_TRUE(f->atRest());
    EXPECT_EQ(row(QStringLiteral("sucu_par")), QStringLiteral("A"));
    EXPECT_EQ(row(QStringLiteral("punt_par")), QStringLiteral("0002"));
    // The sales list was left at "<NINGUNA>", whose code is empty, and must be stored as Null. The
    // coalesce turns that into -1, which no real key uses here.
    EXPECT_EQ(row(QStringLiteral("coalesce(list_rgt_vent, -1)")), QStringLiteral("-1"));
    EXPECT_EQ(row(QStringLiteral("list_rgt_cost")), listKey);
    EXPECT_EQ(row(QStringLiteral("coalesce(merc_rgt, -1)")), QStringLiteral("-1"));
    EXPECT_EQ(row(QStringLiteral("cont_par")), QStringLiteral("S"));
    EXPECT_EQ(row(QStringLiteral("pres_par")), QStringLiteral("L'ESTANCIA ÑANDÚ"));
    EXPECT_EQ(row(QStringLiteral("corr_par_deri")), QStringLiteral("1"));
    EXPECT_EQ(row(QStringLiteral("corr_par")), QStringLiteral("1"));
    EXPECT_EQ(row(QStringLiteral("mint_par")), QStringLiteral("1"));
    // The backup folder was left empty and is stored as Null, not as an empty text: an empty text
    // would come back as such and fail the comparison.
    EXPECT_EQ(row(QStringLiteral("coalesce(resp_par, 'NULL')")), QStringLiteral("NULL"));
    EXPECT_EQ(row(QStringLiteral("altabaja")), QStringLiteral("ADMIN"));
    EXPECT_EQ(storedBytes(QStringLiteral("select fond_pai from [PARAMETR_IMAG] where usua_rgt=0")), red);
    // The table was emptied in the set-up, so one row means that the save was logged once.
    EXPECT_EQ(value(QStringLiteral("select count(*) from [TRABAJOS_PRIN]")), QStringLiteral("1"));

    // No new login takes place: the save itself reads the parameters again, so the start form
    // already has the new values.
    const StartParams& in = inicio();
    EXPECT_EQ(in.Sucu_par, QStringLiteral("A"));
    EXPECT_EQ(in.Punt_par, QStringLiteral("0002"));
    EXPECT_EQ(in.Caja_par, cajaKey);
    EXPECT_EQ(in.Pres_par, QStringLiteral("L'ESTANCIA ÑANDÚ"));
    EXPECT_TRUE(in.Exit_par && in.Mint_par && in.Corr_par_deri && in.Corr_par && in.Cont_par);
    EXPECT_EQ(in.Fevl_par, QStringLiteral("########0.00"));
    EXPECT_EQ(in.Fondo, red);
    // Saving clears both the shown image and the tag kept on the label, so the next action does
    // not start with the picture of this one.
    EXPECT_TRUE(find<QLabel>(f, QStringLiteral("Fond_trb"))->pixmap().isNull());
    EXPECT_TRUE(pictureTag(find<QLabel>(f, QStringLiteral("Fond_trb"))).isEmpty());

    // "Ver" shows the stored row, the branch's points of sale included, and cannot save.
    choose(f, QStringLiteral("Ver"));
    EXPECT_EQ(Codi_cbx(combo(f, "Punt_cbx")).text(), QStringLiteral("0002"));
    EXPECT_EQ(find<QLineEdit>(f, QStringLiteral("Pres_trb"))->text(), QStringLiteral("L'ESTANCIA ÑANDÚ"));
    EXPECT_TRUE(find<QRadioButton>(f, QStringLiteral("Deri_trb_outl"))->isChecked());
    EXPECT_TRUE(find<QCheckBox>(f, QStringLiteral("Corr_trb"))->isChecked());
    EXPECT_FALSE(find<QLabel>(f, QStringLiteral("Fond_trb"))->pixmap().isNull());
    EXPECT_FALSE(f->Comm_bar()->isEnabled(QStringLiteral("Aceptar")));
}

// The points of sale come when the branch is chosen, after the window showed: the one chosen
// is not cut.
TEST_F(GeneralWindow, APointOfSaleFilledAfterTheWindowShowedIsNotCut)
{
    sql(QStringLiteral("update [PUNTVENT_PRIN] set nomb_pun = 'PUNTO DE VENTA 1 (ZERN)' where sucu_pun = 'B'"));
    // Gives the frame a known size of 1366 by 698, since the width of the combo depends on the
    // space the window gets.
    frame->resize(1366, 768 - 70);
    FrmPGEN* f = openWindow();
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Abrir"));
    select(f, "Sucu_cbx", QStringLiteral("B"));
    select(f, "Punt_cbx", QStringLiteral("0001"));
    // Lets pending layout work finish, so that the width measured below is the final one.
    pump();
    QComboBox* c = combo(f, "Punt_cbx");
    QStyleOptionComboBox option;
    // Copies the widget's rectangle, font and state into the option. The style needs them to work
    // out the text area, which is narrower than the combo because it leaves out the arrow.
    option.initFrom(c);
    const QRect field = c->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, c);
    // Compares pixels: the chosen text, drawn in the combo's font, may be at most as wide as the
    // text area.
    EXPECT_LE(c->fontMetrics().horizontalAdvance(c->currentText()), field.width()) << c->currentText().toStdString();
}

TEST_F(GeneralWindow, FoldersAreStoredAsTypedWhileTheTextUpperCases)
{
    FrmPGEN* f = openWindow();
    choose(f, QStringLiteral("Abrir"));
    // The branch and the point of sale are required for a save, although this test is only about
    // the texts.
    select(f, "Sucu_cbx", QStringLiteral("A"));
    select(f, "Punt_cbx", QStringLiteral("0001"));
    // The field may already hold the proposed folder, and typing would add to it.
    find<QLineEdit>(f, QStringLiteral("Plan_trb"))->clear();
    type(f, QStringLiteral("Plan_trb"), QStringLiteral("/home/ana/Plantillas/"));
    type(f, QStringLiteral("Resp_trb"), QStringLiteral("/home/ana/respaldos/"));
    type(f, QStringLiteral("Pres_trb"), QStringLiteral("clínica"));
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_EQ(row(QStringLiteral("plan_par")), QStringLiteral("/home/ana/Plantillas/"));
    EXPECT_EQ(row(QStringLiteral("resp_par")), QStringLiteral("/home/ana/respaldos/"));
    EXPECT_EQ(row(QStringLiteral("pres_par")), QStringLiteral("CLÍNICA"));
}

// Goes through the outcomes of a save with a stored picture: a cancelled choice keeps it, a new
// file replaces it and "X" removes it. What the label shows and what the save will do are separate
// things, so an empty label alone does not mean removal.
TEST_F(GeneralWindow, PictureIsKeptReplacedOrRemovedByItsPendingChange)
{
    const QByteArray red = pictureBytes(Qt::red), blue = pictureBytes(Qt::blue);
    sql(QStringLiteral("insert into [PARAMETR_PRIN] (usua_rgt, sucu_par, punt_par) values (0, 'A', '0001')"));
    ASSERT_TRUE(
        Grab_prm(QStringLiteral("insert into [PARAMETR_IMAG] (usua_rgt, fond_pai) values (0, $1)"), {QVariant(red)}));
    const QString stored = QStringLiteral("select fond_pai from [PARAMETR_IMAG] where usua_rgt=0");
    FrmPGEN* f = openWindow();
    ASSERT_TRUE(f);
    auto* picture = find<QLabel>(f, QStringLiteral("Fond_trb"));

    // Untouched, and after a cancelled choice (the image is cleared, the stored one stays).
    choose(f, QStringLiteral("Abrir"));
    // An empty path is how the scripted dialog reports that the user cancelled.
    scriptedSeams().expect(QStringLiteral("open"), QString());
    QTest::mouseDClick(picture, Qt::LeftButton);
    EXPECT_TRUE(picture->pixmap().isNull());
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_EQ(storedBytes(stored), red);

    choose(f, QStringLiteral("Abrir"));
    scriptedSeams().expect(QStringLiteral("open"), pictureFile(QStringLiteral("azul.png"), blue));
    QTest::mouseDClick(picture, Qt::LeftButton);
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_EQ(storedBytes(stored), blue);
    EXPECT_EQ(inicio().Fondo, blue);

    // "X": the stored picture goes; the start screen keeps its background for this run.
    choose(f, QStringLiteral("Abrir"));
    find<QPushButton>(f, QStringLiteral("Fond_acc"))->click();
    EXPECT_TRUE(picture->pixmap().isNull());
    choose(f, QStringLiteral("Aceptar"));
    // The row itself stays and only its picture becomes Null. Reading the bytes could not show
    // this, as a missing row would look the same.
    EXPECT_EQ(value(QStringLiteral("select count(*) from [PARAMETR_IMAG] where usua_rgt=0 and fond_pai is Null")),
              QStringLiteral("1"));
    // The reader keeps the current background when the stored picture is Null, so the blue one
    // from the previous save is still there.
    EXPECT_EQ(inicio().Fondo, blue);
}

// Only the general row exists, so updating the picture row would touch nothing and raise no error.
// The save has to insert that row.
TEST_F(GeneralWindow, PictureRowMissingBesideTheGeneralRowIsCreated)
{
    sql(QStringLiteral("insert into [PARAMETR_PRIN] (usua_rgt, sucu_par, punt_par) values (0, 'A', '0001')"));
    const QByteArray red = pictureBytes(Qt::red);
    FrmPGEN* f = openWindow();
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Abrir"));
    scriptedSeams().expect(QStringLiteral("open"), pictureFile(QStringLiteral("fondo.png"), red));
    QTest::mouseDClick(find<QLabel>(f, QStringLiteral("Fond_trb")), Qt::LeftButton);
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_EQ(storedBytes(QStringLiteral("select fond_pai from [PARAMETR_IMAG] where usua_rgt=0")), red);
}

TEST_F(GeneralWindow, RefusedSavesWriteNothingAndKeepTheAction)
{
    sql(QStringLiteral("insert into [PARAMETR_PRIN] (usua_rgt, sucu_par, punt_par, plan_par) "
                       "values (0, 'A', '0001', '/plan/')"));
    // 'Z' is in no stored row. If a refused save read the parameters again, it would turn into
    // 'A', and the shared check would notice.
    inicio().Sucu_par = QStringLiteral("Z");
    FrmPGEN* f = openWindow();
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Abrir"));
    // Used after each refusal: the action is still open, the row is as it was, nothing was logged
    // and the start form was not reloaded.
    const auto expectUnchanged = [&] {
        EXPECT_EQ(f->action(), QStringLiteral("Abrir"));
        EXPECT_EQ(row(QStringLiteral("plan_par")), QStringLiteral("/plan/"));
        EXPECT_EQ(row(QStringLiteral("sucu_par")), QStringLiteral("A"));
        EXPECT_EQ(value(QStringLiteral("select count(*) from [TRABAJOS_PRIN]")), QStringLiteral("0"));
        EXPECT_EQ(inicio().Sucu_par, QStringLiteral("Z"));
    };

    // A branch without a point of sale.
    select(f, "Sucu_cbx", QStringLiteral("B"));
    EXPECT_EQ(Codi_cbx(combo(f, "Punt_cbx")).text(), QStringLiteral("0001")); // the new branch has the same code
    // Goes back to 'A' to choose 0002, a code that 'B' lacks. The return to 'B' then leaves the
    // point of sale empty, which is the missing information the message speaks of.
    select(f, "Sucu_cbx", QStringLiteral("A"));
    select(f, "Punt_cbx", QStringLiteral("0002"));
    select(f, "Sucu_cbx", QStringLiteral("B"));
    EXPECT_EQ(Codi_cbx(combo(f, "Punt_cbx")).text(), QString());
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
    choose(f, QStringLiteral("Aceptar"));
    expectUnchanged();

    // A folder longer than its column.
    select(f, "Punt_cbx", QStringLiteral("0001"));
    // One character more than the 128 that the message allows, so this is the smallest length that
    // must be refused.
    find<QLineEdit>(f, QStringLiteral("Plan_trb"))->setText(QString(129, QLatin1Char('d')));
    scriptedUi().expect(QStringLiteral("La Ubicación Pred. de Archivos no Puede Tener Más de 128 Caracteres !!"));
    choose(f, QStringLiteral("Aceptar"));
    expectUnchanged();

    // A chosen picture that can no longer be read.
    find<QLineEdit>(f, QStringLiteral("Plan_trb"))->setText(QStringLiteral("/otra/"));
    const QString gone = pictureFile(QStringLiteral("borrada.png"), pictureBytes(Qt::green));
    scriptedSeams().expect(QStringLiteral("open"), gone);
    QTest::mouseDClick(find<QLabel>(f, QStringLiteral("Fond_trb")), Qt::LeftButton);
    // Deleted after the choice but before the save. The refusal shows that the save needs the file
    // again and does not rely on the image already on screen.
    QFile::remove(gone);
    scriptedUi().expect(QStringLiteral("No se Puede Leer la Imagen Elegida (") + gone
                        + QStringLiteral("), Elíjala Nuevamente !!"));
    choose(f, QStringLiteral("Aceptar"));
    expectUnchanged();

    // Corrected, the same action saves.
    find<QPushButton>(f, QStringLiteral("Fond_acc"))->click();
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_TRUE(f->atRest());
    EXPECT_EQ(row(QStringLiteral("sucu_par")), QStringLiteral("B"));
    EXPECT_EQ(inicio().Sucu_par, QStringLiteral("B"));
}

TEST_F(GeneralWindow, SaveThatDoesNotCommitGivesTheStartFormItsParametersBack)
{
    // Stored values, start form values and typed values all differ: the branch is 'A' in the row,
    // 'Z' in memory and 'B' in the window. Each check can thus tell where a value came from.
    sql(QStringLiteral("insert into [PARAMETR_PRIN] (usua_rgt, sucu_par, punt_par, exit_par, plan_par) "
                       "values (0, 'A', '0001', 0, '/plan/')"));
    // The process's closing statement fails: the save is undone after the reload ran.
    sql(QStringLiteral("delete from [PROCESOS_PRIN] where proc_pcs='FRMPGEN'"));
    // The closing statement of the process divides by zero, so the server fails after the window's
    // own statements have run.
    sql(QStringLiteral("insert into [PROCESOS_PRIN] (proc_pcs, proc_pcs_fina) values ('FRMPGEN', 'select 1/0')"));
    inicio().Sucu_par = QStringLiteral("Z");
    par().Plan_par = QStringLiteral("/plan/arranque/");
    FrmPGEN* f = openWindow();
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Abrir"));
    select(f, "Sucu_cbx", QStringLiteral("B"));
    select(f, "Punt_cbx", QStringLiteral("0001"));
    find<QCheckBox>(f, QStringLiteral("Exit_trb"))->setChecked(true);
    find<QLineEdit>(f, QStringLiteral("Plan_trb"))->setText(QStringLiteral("/plan/nueva/"));
    scriptedUi().expectFailure(QStringLiteral("Error en la Incorporación de Información al Servidor !!"),
                               QStringLiteral("division by zero"));
    scriptedUi().expect(QStringLiteral("No se Pudo Completar la Grabación, No se Registró Ningún Cambio !!"));
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_EQ(f->action(), QStringLiteral("Abrir"));
    EXPECT_EQ(row(QStringLiteral("sucu_par")), QStringLiteral("A"));
    // 'Z' and not 'A': the start form gets back what it held before the save. Reading the row
    // again would have given 'A', and the folder would likewise have become '/plan/'.
    EXPECT_EQ(inicio().Sucu_par, QStringLiteral("Z"));
    EXPECT_FALSE(inicio().Exit_par);
    EXPECT_EQ(par().Plan_par, QStringLiteral("/plan/arranque/"));
}

TEST_F(GeneralWindow, SecondOpeningShowsTheSameWindow)
{
    FrmPGEN* f = openWindow();
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Ver"));
    // The same code again must bring back the window already open. The pointer, the single form in
    // the frame and the "Ver" action still in progress show that no second one was made and the
    // first was not reset.
    Abre_prs(QStringLiteral("RXFA"));
    pump();
    EXPECT_EQ(currentForm(QStringLiteral("FrmPGEN")), f);
    EXPECT_EQ(frame->forms().size(), 1);
    EXPECT_EQ(f->action(), QStringLiteral("Ver"));
}

// ---- the product parameters ----

class ProductWindow : public Params {
protected:
    void SetUp() override
    {
        Params::SetUp();
        admin::registerForms();
        logIn(QStringLiteral("ADMIN"), QStringLiteral("8"));
    }
    FrmPVEL* openWindow() { return openByCode<FrmPVEL>("YY", "FrmPVEL"); }
    // The product row is found by the text key 'GENERALES', unlike the numeric key 0 of the
    // general parameters.
    static QString row(const QString& column)
    {
        return value(QStringLiteral("select %1 from [PARAMETR_VELM] where usua_pax='GENERALES'").arg(column));
    }
};

TEST_F(ProductWindow, WithoutTheRowShowsDefaultsAndTheSaveCreatesIt)
{
    // Both values are the opposite of what the save should leave, so the last two checks prove
    // that the start form was reloaded.
    inicio().Mens_par = false;
    inicio().Fondo = QByteArray("ARRANQUE");
    FrmPVEL* f = openWindow();
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Abrir"));
    EXPECT_TRUE(find<QRadioButton>(f, QStringLiteral("Nume_trb_paci(0)"))->isChecked());
    EXPECT_TRUE(find<QCheckBox>(f, QStringLiteral("Mens_trb"))->isChecked());
    EXPECT_TRUE(find<QCheckBox>(f, QStringLiteral("Bloq_trb"))->isChecked());
    EXPECT_TRUE(find<QLabel>(f, QStringLiteral("Fond_trb"))->pixmap().isNull());
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_TRUE(f->atRest());
    // Three columns joined into one text: 'M' for the first numbering option, then 1 for the lock
    // and 1 for messaging.
    EXPECT_EQ(row(QStringLiteral("nume_pax_paci || bloq_pax || mens_pax")), QStringLiteral("M11"));
    EXPECT_EQ(row(QStringLiteral("altabaja")), QStringLiteral("ADMIN"));
    EXPECT_TRUE(inicio().Mens_par);
    EXPECT_TRUE(inicio().Fondo.isEmpty()); // no stored background
}

TEST_F(ProductWindow, SavesOptionsSwitchesAndBackgroundIntoTheStartForm)
{
    const QByteArray red = pictureBytes(Qt::red), blue = pictureBytes(Qt::blue);
    // Starts from 'A', which the window shows as the second numbering option; choosing the first
    // one turns it into 'M'.
    sql(QStringLiteral("insert into [PARAMETR_VELM] (usua_pax, nume_pax_paci, bloq_pax, mens_pax) "
                       "values ('GENERALES', 'A', 1, 1)"));
    FrmPVEL* f = openWindow();
    ASSERT_TRUE(f);
    auto* picture = find<QLabel>(f, QStringLiteral("Fond_trb"));
    const QString stored = QStringLiteral("select fond_pax from [PARAMETR_VELM] where usua_pax='GENERALES'");

    // Messaging is on when the timers start, so that switching it off in the save has an effect to
    // show: the timer must no longer be active.
    inicio().Mens_par = true;
    frame->startTimers();
    choose(f, QStringLiteral("Abrir"));
    EXPECT_TRUE(find<QRadioButton>(f, QStringLiteral("Nume_trb_paci(1)"))->isChecked());
    find<QRadioButton>(f, QStringLiteral("Nume_trb_paci(0)"))->setChecked(true);
    find<QCheckBox>(f, QStringLiteral("Mens_trb"))->setChecked(false);
    scriptedSeams().expect(QStringLiteral("open"), pictureFile(QStringLiteral("rojo.png"), red));
    QTest::mouseDClick(picture, Qt::LeftButton);
    choose(f, QStringLiteral("Aceptar"));
    // The option went from 'A' to 'M', the lock was not touched and stays 1, and messaging became
    // 0.
    EXPECT_EQ(row(QStringLiteral("nume_pax_paci || bloq_pax || mens_pax")), QStringLiteral("M10"));
    EXPECT_EQ(storedBytes(stored), red);
    EXPECT_FALSE(inicio().Mens_par);
    EXPECT_FALSE(frame->Mens_tmr()->isActive());
    EXPECT_EQ(inicio().Fondo, red);

    // A cancelled choice clears what is shown but keeps what is stored.
    choose(f, QStringLiteral("Abrir"));
    EXPECT_FALSE(picture->pixmap().isNull());
    scriptedSeams().expect(QStringLiteral("open"), QString());
    QTest::mouseDClick(picture, Qt::LeftButton);
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_EQ(storedBytes(stored), red);

    // A picture chosen and then "X": removed, not stored.
    choose(f, QStringLiteral("Abrir"));
    scriptedSeams().expect(QStringLiteral("open"), pictureFile(QStringLiteral("azul.png"), blue));
    QTest::mouseDClick(picture, Qt::LeftButton);
    // The later step wins: "X" discards the file just chosen and also marks the stored picture for
    // removal, so neither blue nor red is left.
    find<QPushButton>(f, QStringLiteral("Fond_acc"))->click();
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from [PARAMETR_VELM] where fond_pax is Null")),
              QStringLiteral("1"));
    // Here a Null picture empties the background. The general reader differs, as it keeps the one
    // in use.
    EXPECT_TRUE(inicio().Fondo.isEmpty());
}

// Calls the reader without a window. With no row, both targets are reset and not kept, so the
// values set first must disappear.
TEST_F(ProductWindow, ReaderWithoutTheRowTurnsMessagingOffAndClearsTheBackground)
{
    inicio().Mens_par = true;
    inicio().Fondo = QByteArray("ARRANQUE");
    FrmPVEL::Leer_par(0);
    EXPECT_FALSE(inicio().Mens_par);
    EXPECT_TRUE(inicio().Fondo.isEmpty());

    sql(QStringLiteral("insert into [PARAMETR_VELM] (usua_pax, mens_pax) values ('GENERALES', 1)"));
    // The number 42 has no row of its own, yet messaging comes on: the value is taken from the
    // 'GENERALES' row.
    FrmPVEL::Leer_par(42);
    EXPECT_TRUE(inicio().Mens_par);
}

} // namespace
} // namespace velmor::test
