// The session: the lock window, the password change, log-out and exit.
#include "admin/FrmBLOQ.h"
#include "admin/FrmCLAV.h"
#include "admin/session.h"
#include "core/literals.h"
#include "core/login.h"
#include "core/sqlexec.h"
#include "framework/sampleform.h"
#include "support/formtest.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTimer>

namespace velmor::test {
namespace {

// Each test starts with an empty work log and one parameters row, 0, that has the strong password
// rule off. The helpers then split in two: some read and write the database directly to set up
// users or check what was stored, the others drive the windows through focus and key events, so
// the windows' own handlers do the work under test.
class Session : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        // Later checks count the log's rows or select from it without a filter, so entries left by
        // an earlier test would spoil them.
        Grab_sql(QStringLiteral("delete from [TRABAJOS_PRIN]"));
        Grab_sql(QStringLiteral("delete from [PARAMETR_PRIN] where usua_rgt = 0"));
        // strongRule() only updates this row; were it absent, the update would match nothing and
        // the rule would stay as it was.
        ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [PARAMETR_PRIN] (usua_rgt, clav_par_cifr) values (0, 0)")));
    }
    // A user whose stored password is the server's hash of `password` (none when empty).
    int addUser(const QString& name, const QString& password)
    {
        const int key = logIn(name, QStringLiteral("5"));
        if (!password.isEmpty()) {
            QStringList args{password};
            const QString hash = Ejec_ret(QStringLiteral("ClaveUsuario"), args);
            // EXPECT and not ASSERT: a fatal assertion can't be used in a function that returns a
            // value. With an empty password this update is skipped and clav_usu stays as logIn()
            // left it.
            EXPECT_TRUE(Grab_sql(QStringLiteral("update [USUARIOS_PRIN] set clav_usu = %1 where usua_rgt = %2")
                                     .arg(Lite_txt(hash))
                                     .arg(key)));
        }
        return key;
    }
    // Asks the database function ClaveValida to compare, since the stored value is a hash. Any
    // answer but "1", an empty one included, counts as no match.
    static bool matches(int user, const QString& password)
    {
        QStringList args{QString::number(user), password};
        return Ejec_ret(QStringLiteral("ClaveValida"), args) == QLatin1String("1");
    }
    // The first value comes back as text; callers that need a number use toInt(), which turns
    // empty text into 0.
    static QString column(const QString& sql) { return Rspt_sql(sql); }
    static void strongRule(bool on)
    {
        // A fatal assertion inside a helper leaves only the helper; the calling test goes on.
        ASSERT_TRUE(Grab_sql(
            QStringLiteral("update [PARAMETR_PRIN] set clav_par_cifr = %1 where usua_rgt = 0").arg(on ? 1 : 0)));
    }
    // Shows a window and gives it the keyboard, as its opening would.
    static void showActive(QWidget& w)
    {
        w.show();
        QApplication::setActiveWindow(&w);
        // Widgets get focus events only in the active window, and the windows' checks hang on
        // those events, so typing has to wait for this.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    static void typeInto(QLineEdit* box, const QString& text)
    {
        // Taking the focus first makes the box typed in before lose it, as when the user moves on.
        // With this focus reason the old text isn't selected, so new keys add to whatever the box
        // still holds.
        box->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(box, text);
    }
    // Types the three boxes and leaves the last one, as the user would.
    static void change(FrmCLAV& w, const QString& current, const QString& fresh, const QString& again)
    {
        typeInto(find<QLineEdit>(&w, "Clav_trb_actu"), current);
        typeInto(find<QLineEdit>(&w, "Clav_trb_nuev"), fresh);
        // Moving on to this box is what has the new password checked, so a refusal would show
        // here, before Return asks for the change.
        typeInto(find<QLineEdit>(&w, "Clav_trb_veri"), again);
        QTest::keyClick(find<QLineEdit>(&w, "Clav_trb_veri"), Qt::Key_Return);
        pump();
    }
    int works(const QString& action)
    {
        return column(QStringLiteral("select count(*) from [TRABAJOS_PRIN] where acci_trb = %1").arg(Lite_txt(action)))
            .toInt();
    }
};

// ---- the lock window ----

TEST_F(Session, TheLockOpensOnlyWithTheUsersPassword)
{
    const int user = addUser(QStringLiteral("ROSA"), QStringLiteral("CLAVE9"));
    // The poll is started first so that finding it stopped below proves that building the lock
    // window stopped it.
    frame->Mens_tmr()->start();
    FrmBLOQ lock(frame.get());
    EXPECT_EQ(lock.windowTitle(), QStringLiteral("SESIÓN DE ROSA BLOQUEDA"));
    EXPECT_TRUE(find<QCheckBox>(&lock, "Mens_trb")->isChecked());
    EXPECT_FALSE(frame->Mens_tmr()->isActive()); // no poll while locked
    showActive(lock);
    const QDateTime back(QDate(2026, 3, 2), QTime(9, 30));
    // The clock is fixed before the password is entered, so the activity time set on unlocking can
    // be compared exactly.
    scriptedSeams().fixedNow = back;
    // Typed in lower case: passwords are compared upper-cased.
    typeInto(find<QLineEdit>(&lock, "Clav_trb"), QStringLiteral("clave9"));
    QTest::keyClick(find<QLineEdit>(&lock, "Clav_trb"), Qt::Key_Return);
    EXPECT_EQ(lock.result(), QDialog::Accepted);
    EXPECT_FALSE(lock.isVisible());
    EXPECT_EQ(inicio().Acti_par, back); // the idle count starts again
    EXPECT_TRUE(frame->Mens_tmr()->isActive());
    EXPECT_TRUE(matches(user, QStringLiteral("CLAVE9")));

    // Esc with the right password closes it too, but leaves the poll stopped.
    FrmBLOQ again(frame.get());
    // The first unlock had started the poll again; the second lock window stops it once more.
    EXPECT_FALSE(frame->Mens_tmr()->isActive());
    // The box is checked just as it was for Return, so the different outcome for the poll below
    // comes from leaving with Esc.
    EXPECT_TRUE(find<QCheckBox>(&again, "Mens_trb")->isChecked());
    showActive(again);
    typeInto(find<QLineEdit>(&again, "Clav_trb"), QStringLiteral("CLAVE9"));
    QTest::keyClick(find<QLineEdit>(&again, "Clav_trb"), Qt::Key_Escape);
    EXPECT_EQ(again.result(), QDialog::Accepted);
    EXPECT_FALSE(frame->Mens_tmr()->isActive());
}

TEST_F(Session, EveryOtherWayOutOfTheLockEndsTheProgram)
{
    const int user = addUser(QStringLiteral("ROSA"), QStringLiteral("CLAVE9"));
    struct Case {
        const char* typed;
        bool cancelled;
    };
    // No password, a wrong one, and the right one of a user who has been cancelled: the last shows
    // that a matching password alone isn't enough.
    for (const Case& c : {Case{"", false}, Case{"CLAVE8", false}, Case{"CLAVE9", true}}) {
        // Both states are written on every round, so a case doesn't depend on what the one before
        // it left in anul.
        ASSERT_TRUE(Grab_sql(QStringLiteral("update [USUARIOS_PRIN] set anul = %1 where usua_rgt = %2")
                                 .arg(c.cancelled ? QStringLiteral("now()") : QStringLiteral("null"))
                                 .arg(user)));
        FrmBLOQ lock(frame.get());
        find<QLineEdit>(&lock, "Clav_trb")->setText(QLatin1String(c.typed));
        // The end of the program arrives here as an exception, which lets the loop go on to the
        // next case.
        EXPECT_THROW(lock.Sali_blo(), ProgramEnded) << c.typed;
    }
}

TEST_F(Session, TheWatchShowsTheLockWindow)
{
    addUser(QStringLiteral("ROSA"), QStringLiteral("CLAVE9"));
    Sesi_con(*frame);
    inicio().Inac_par_bloq = QStringLiteral("1");
    inicio().Acti_par = QDateTime(QDate(2026, 3, 2), QTime(9, 0));
    // With Inac_par_bloq at 1, exactly 60 seconds without activity are enough: last activity 9:00,
    // now 9:01.
    scriptedSeams().fixedNow = inicio().Acti_par.addSecs(60);
    // The expected modal window has to be registered before the watch runs, because Segu_watch()
    // opens it during the call.
    scriptedSeams().expect(QStringLiteral("modal"), QStringLiteral("1"));
    frame->Segu_watch();
}

// ---- the password change ----

TEST(PasswordRules, LengthLettersAndDigits)
{
    const QString eight = QStringLiteral("Clave Inválida, 8 Caracteres Mínimo !!");
    const QString four = QStringLiteral("Clave Inválida, 4 Caracteres Mínimo !!");
    const QString mixed =
        QStringLiteral("Clave Inválida, Debe Contener al Menos un Caracter Alfabético y otro Numérico !!");
    // An empty refusal means the password is accepted. In the last row the literal is split before
    // the 1 because a hex escape would otherwise take that digit as its own.
    const struct {
        const char* password;
        bool strong;
        QString refusal;
    } cases[] = {
        {"1234", false, {}},
        {"ABC", false, four},
        {"", false, four},
        {"ABCDEFGH", true, mixed},
        {"12345678", true, mixed},
        {"ABC1234", true, eight},
        {"", true, eight},
        {"ABCD1234", true, {}},
        {"\xc3\x91\xc3\x91\xc3\x91\xc3\x91\xc3\x91\xc3\x91\xc3\x91"
         "1",
         true, mixed}, // Ñ is no letter here
    };
    // Length is counted in characters after decoding: seven Ñ and a 1 take 15 bytes but make 8
    // characters, so that row passes the length rule and fails for want of a letter. "ABC1234" has
    // both kinds but only 7 characters, so it gets the length message.
    for (const auto& c : cases)
        EXPECT_EQ(Clav_inv(QString::fromUtf8(c.password), c.strong), c.refusal) << c.password << " " << c.strong;
}

TEST_F(Session, AChangeIsStoredHashedAndKeptInTheHistory)
{
    const int user = addUser(QStringLiteral("TOMAS"), QStringLiteral("ABCD"));
    FrmCLAV w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("CAMBIO DE CONTRASEÑA"));
    showActive(w);
    change(w, QStringLiteral("abcd"), QStringLiteral("efgh"), QStringLiteral("efgh"));
    EXPECT_EQ(find<QLineEdit>(&w, "Clav_trb_nuev")->text(), QStringLiteral("EFGH")); // upper-cased as typed
    ASSERT_TRUE(w.changed());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(w.password(), QStringLiteral("EFGH"));
    EXPECT_TRUE(matches(user, QStringLiteral("EFGH")));
    EXPECT_FALSE(matches(user, QStringLiteral("ABCD")));
    const QString stored = column(QStringLiteral("select clav_usu from [USUARIOS_PRIN] where usua_rgt = %1").arg(user));
    const QString history =
        column(QStringLiteral("select ucla_usd from [USUARIOS_DETA] where usua_rgt = %1").arg(user));
    // "$2" is how a bcrypt hash begins, so the column holds a hash and not the typed text.
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$2")));
    // Each history entry ends in a comma. Only the new hash is there: addUser() wrote the first
    // password straight into the user's row, past the history.
    EXPECT_EQ(history, stored + QLatin1Char(','));
    EXPECT_FALSE(history.contains(QStringLiteral("EFGH")));
}

TEST_F(Session, AnEarlierPasswordIsRefused)
{
    addUser(QStringLiteral("TOMAS"), QString());
    // No password yet: none is asked for. Then two changes build the history.
    for (const auto& [current, fresh] : {std::pair{"", "UNO1"}, std::pair{"UNO1", "DOS2"}}) {
        // A new window for each change, as the second one must accept "UNO1" as the current
        // password that the first has just stored.
        FrmCLAV w;
        showActive(w);
        change(w, QLatin1String(current), QLatin1String(fresh), QLatin1String(fresh));
        ASSERT_TRUE(w.changed()) << fresh;
    }
    for (const char* used : {"UNO1", "DOS2"}) { // an older one, and the current one
        FrmCLAV w;
        showActive(w);
        typeInto(find<QLineEdit>(&w, "Clav_trb_actu"), QStringLiteral("DOS2"));
        typeInto(find<QLineEdit>(&w, "Clav_trb_nuev"), QLatin1String(used));
        // Registered before the focus moves, since the message appears while the verification box
        // is being entered.
        scriptedUi().expect(QStringLiteral("Clave Inválida ya ha Sido Utilizada !!"));
        find<QLineEdit>(&w, "Clav_trb_veri")->setFocus(Qt::TabFocusReason);
        pump();
        EXPECT_TRUE(find<QLineEdit>(&w, "Clav_trb_nuev")->text().isEmpty());
        EXPECT_TRUE(scriptedUi().allShown()) << used;
    }
    strongRule(true);
    FrmCLAV w;
    showActive(w);
    // Seven characters with letters and digits: enough for the basic rule of four, one short of
    // the strong rule's eight.
    typeInto(find<QLineEdit>(&w, "Clav_trb_nuev"), QStringLiteral("TRES333"));
    scriptedUi().expect(QStringLiteral("Clave Inválida, 8 Caracteres Mínimo !!"));
    find<QLineEdit>(&w, "Clav_trb_veri")->setFocus(Qt::TabFocusReason);
    pump();
    EXPECT_FALSE(w.changed());
}

TEST_F(Session, AWrongCurrentPasswordIsToldAndTheWindowStaysOpen)
{
    const int user = addUser(QStringLiteral("TOMAS"), QStringLiteral("ABCD"));
    FrmCLAV w;
    showActive(w);
    // A verification that differs: nothing, silently.
    change(w, QStringLiteral("ABCD"), QStringLiteral("WXYZ"), QStringLiteral("WXYQ"));
    EXPECT_FALSE(w.changed());
    EXPECT_TRUE(w.isVisible());
    // The boxes are emptied by hand because change() would otherwise type after the text they
    // still hold.
    find<QLineEdit>(&w, "Clav_trb_actu")->clear();
    find<QLineEdit>(&w, "Clav_trb_nuev")->clear();
    find<QLineEdit>(&w, "Clav_trb_veri")->clear();
    scriptedUi().expect(QStringLiteral("La Contraseña Actual es Incorrecta, No se Registró el Cambio !!"));
    change(w, QStringLiteral("ABCE"), QStringLiteral("WXYZ"), QStringLiteral("WXYZ"));
    EXPECT_FALSE(w.changed());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(find<QLineEdit>(&w, "Clav_trb_actu")->text().isEmpty());
    EXPECT_TRUE(matches(user, QStringLiteral("ABCD")));
    // The refused attempts must leave no entry in the history either; coalesce makes a null there
    // read as empty text.
    EXPECT_EQ(
        column(QStringLiteral("select coalesce(ucla_usd, '') from [USUARIOS_DETA] where usua_rgt = %1").arg(user)),
        QString());
    // The right one now: stored.
    typeInto(find<QLineEdit>(&w, "Clav_trb_actu"), QStringLiteral("ABCD"));
    // Only the current password was typed again: the refusal emptied that box alone, and the other
    // two still hold "WXYZ".
    find<QLineEdit>(&w, "Clav_trb_veri")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(find<QLineEdit>(&w, "Clav_trb_veri"), Qt::Key_Return);
    pump();
    EXPECT_TRUE(w.changed());
    EXPECT_TRUE(matches(user, QStringLiteral("WXYZ")));
}

// ---- log-out and exit ----

TEST_F(Session, LogOutClosesTheSessionAndWritesNothing)
{
    const int user = logIn(QStringLiteral("ADMIN"), QStringLiteral("9"));
    inicio().loggedIn = true;
    // The message flag, the running poll and two open windows are set up so that the log-out has
    // something to undo in each.
    inicio().Mens_par = true;
    frame->Mens_tmr()->start();
    open(new FrmESPE);
    open(new FrmESPE);
    int logins = 0;
    // The callback holds a reference to a local counter, so it is removed again before the test
    // ends.
    inicio().showLogin = [&] { ++logins; };
    ASSERT_TRUE(Sale_ses());
    pump();
    EXPECT_TRUE(frame->forms().isEmpty());
    EXPECT_EQ(logins, 1);
    EXPECT_FALSE(inicio().loggedIn);
    EXPECT_EQ(par().Urgt_par, QString::number(user)); // kept for the exit's entry
    EXPECT_TRUE(par().Usua_par.isEmpty());
    EXPECT_TRUE(par().Acce_par.isEmpty());
    EXPECT_FALSE(inicio().Mens_par);
    EXPECT_FALSE(frame->Mens_tmr()->isActive());
    // No connection object and a closed one are both accepted as logged out.
    EXPECT_FALSE(Cnx_prin && Cnx_prin->isOpen());
    // The watch and the poll have no connection to work on.
    inicio().Acti_par = QDateTime(QDate(2026, 3, 2), QTime(9, 0));
    scriptedSeams().fixedNow = inicio().Acti_par.addDays(1);
    frame->Segu_watch();
    frame->Mens_poll();
    // F4 with the login area showing does nothing more.
    EXPECT_TRUE(Sale_ses());
    // Still one: the second call reports success without showing the login again.
    EXPECT_EQ(logins, 1);
    inicio().showLogin = nullptr;

    EXPECT_EQ(works(QStringLiteral("Ingreso")), 0);

    // The exit after a log-out, once connected again, writes "Egreso" for the last user.
    useSandbox();
    Egre_ses([] {});
    // Fatal on purpose: the next query has no filter and names the right user only if the log
    // holds exactly one row.
    ASSERT_EQ(works(QStringLiteral("Egreso")), 1);
    EXPECT_EQ(column(QStringLiteral("select usua_rgt from [TRABAJOS_PRIN]")).toInt(), user);
}

TEST_F(Session, TheExitWritesEgresoForTheUserOfTheSession)
{
    const int user = logIn(QStringLiteral("ADMIN"), QStringLiteral("9"));
    inicio().loggedIn = true;
    // An open window, to show that the exit closes the forms as well as writing its entry.
    open(new FrmESPE);
    Egre_ses([] {});
    pump();
    EXPECT_TRUE(frame->forms().isEmpty());
    ASSERT_EQ(works(QStringLiteral("Egreso")), 1);
    EXPECT_EQ(column(QStringLiteral("select usua_rgt from [TRABAJOS_PRIN]")).toInt(), user);
    EXPECT_EQ(column(QStringLiteral("select area_trb from [TRABAJOS_PRIN]")), QStringLiteral("SISTEMA"));
    EXPECT_EQ(column(QStringLiteral("select deta_trb from [TRABAJOS_PRIN]")), workLogDetail());
    EXPECT_TRUE(workLogDetail().startsWith(QStringLiteral("Equipo : ")));
    EXPECT_TRUE(workLogDetail().contains(QStringLiteral("  Usuario : ")));
}

TEST_F(Session, NoEgresoWithoutAnIdentifiedUser)
{
    // A refused login leaves no user key: closing the start form writes nothing.
    par().Urgt_par.clear();
    // The user key decides whether an entry is written. A log-out keeps it, which is why the exit
    // after one still writes "Egreso", while here it is empty.
    Egre_ses([] {});
    EXPECT_EQ(works(QStringLiteral("Egreso")), 0);
}

} // namespace
} // namespace velmor::test
