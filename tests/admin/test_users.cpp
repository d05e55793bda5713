// The users and work groups form opened for real: defaults, the code and rank rules, what a
// confirmation stores, the granted menu tree and the public look-up.
#include "admin/FrmUSUA.h"
#include "admin/forms.h"
#include "admin/grantstree.h"
#include "core/literals.h"
#include "core/sqlexec.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/rights.h"
#include "support/casenames.h"
#include "support/fixtures.h"
#include "support/formtest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

namespace velmor::test {
namespace {

// A tree node carries one of these three states. In the tests below Autorizado marks a code the
// record holds itself, Condicional one it holds only through its work group, and Prohibido one it
// does not hold. states() cuts them down to their first letters, A, C and P.
const QString Prohibido = GrantState::Prohibido;
const QString Condicional = GrantState::Condicional;
const QString Autorizado = GrantState::Autorizado;

// Fixture for the whole form. A test stores its records with user() and grant(), logs in through
// openAs(), drives the form with read(), dbl() and accept(), and then compares both the controls
// and the stored rows.
class Users : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        // The program's clock held at the day the users are valid from, midnight or not.
        scriptedSeams().fixedNow = QDateTime(day, QTime::currentTime());
        admin::registerForms();
        // Several tests count a whole table with no where clause, PRESTACI_USUA and TRABAJOS_PRIN
        // among them, so rows left by an earlier test would break them. USUARIOS_PRIN is emptied
        // last, after the tables that hold rows for its users.
        for (const char* t :
             {"PRESTACI_USUA", "PRESTACI_BARR", "PRESTACI_PRIN", "PROCESOS_USUA", "PROCESOS_OBJE", "PROCESOS_AVIS",
              "USUARIOS_INTE", "USUARIOS_AUDI", "TRABAJOS_PRIN", "CONTRATO_PRIN", "USUARIOS_PRIN"})
            ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [%1]").arg(QLatin1String(t))));
        // Three levels: G > GN > GNA, with siblings at each level, and the users form under Y.
        for (const auto& [code, parent, name, kind] :
             std::initializer_list<std::tuple<const char*, const char*, const char*, const char*>>{
                 {"G", "", "GESTION", "C"},
                 {"GA", "G", "ESTUDIOS", "P"},
                 {"GN", "G", "NOMENCLADOR", "C"},
                 {"GNA", "GN", "PRACTICAS", "P"},
                 {"GNB", "GN", "FAMILIAS", "P"},
                 {"Y", "", "SISTEMA", "C"},
                 {"YA", "Y", "USUARIOS", "P"}})
            ASSERT_TRUE(Grab_sql(
                QStringLiteral("insert into [PRESTACI_PRIN] (pres_prs, pres_prs_madr, nomb_prs, tipo_prs, "
                               "esta_prs) values ('%1', '%2', '%3', '%4', 'A')")
                    .arg(QLatin1String(code), QLatin1String(parent), QLatin1String(name), QLatin1String(kind))));
    }

    // The queries here give back one value, so checks on several columns join them with '|' and
    // checks on several rows use string_agg. In PostgreSQL one null operand makes a whole || chain
    // null, which is why columns that may be null are wrapped in coalesce.
    static QString q(const QString& sql) { return Rspt_sql(sql); }
    static QString q(const char* sql) { return Rspt_sql(QString::fromUtf8(sql)); }

    // A user or work group valid from a year ago for ten years, with its detail row.
    int user(const QString& code, const QString& level, const QString& type = QStringLiteral("U"), int group = 0)
    {
        // The validity runs from 365 days before the test day to 3650 days after it, so the fixed
        // clock falls inside it. The result is the numeric key that grant() and grantsOf() take; a
        // group of 0 stands for no work group.
        return fixture::user({.code = code,
                              .name = QStringLiteral("NOMBRE ") + code,
                              .level = level,
                              .type = type,
                              .group = group,
                              .from = day.addDays(-365),
                              .until = day.addDays(3650)});
    }
    // Writes the rows directly, without adding the folders above a code, so a test can set up a
    // grant whose parent is missing. It returns void because the fatal googletest assertions need
    // a void function.
    static void grant(int key, const QStringList& codes)
    {
        for (const QString& c : codes)
            ASSERT_TRUE(Grab_sql(
                QStringLiteral("insert into [PRESTACI_USUA] (usua_rgt, pres_pru) values (%1, '%2')").arg(key).arg(c)));
    }
    // The codes come back sorted and joined by commas, such as "G,GN,GNB", so the order of
    // insertion does not matter. With no rows string_agg yields null, which the tests see as an
    // empty string.
    static QString grantsOf(int key)
    {
        return q(QStringLiteral("select string_agg(pres_pru, ',' order by pres_pru) from [PRESTACI_USUA] "
                                "where usua_rgt = %1")
                     .arg(key));
    }

    // Logs in and opens the form; a user below full access gets every action of the form.
    FrmUSUA* openAs(const QString& code, const QString& level, const QString& group = QString())
    {
        logIn(code, level, group);
        // The level is compared as text, one character against another: "6" sorts before "8" and
        // gets the row of allowed actions, while "8" and "9" do without it.
        if (level < QLatin1String("8")) {
            EXPECT_TRUE(Grab_sql(QStringLiteral("insert into [PROCESOS_USUA] (proc_pcu, usua_pcu, acti_pcu) "
                                                "values ('FRMUSUA', %1, 'Nuevo,Abrir,Ver,Anular,Eliminar,')")
                                     .arg(Lite_txt(code))));
        }
        return open(new FrmUSUA);
    }
    // The action has to be chosen before the code is entered, because the same code is treated
    // differently under each: a stored one is refused under "Nuevo" and shown under "Abrir". Enter
    // is what makes the form look the code up, so a message expected from that look-up must be
    // scripted before this call.
    void read(FrmUSUA* f, const QString& action, const QString& code)
    {
        choose(f, action);
        type(f, QStringLiteral("Usua_trb"), code);
        key(f, Qt::Key_Return);
    }
    void accept(FrmUSUA* f) { choose(f, QStringLiteral("Aceptar")); }

    // T defaults to QWidget, which is enough for checks such as isEnabled() or isHidden(); name
    // the real class when the test needs its own members, as in w<QLineEdit>(f,
    // "Usua_trb")->text().
    template <class T = QWidget>
    static T* w(FrmUSUA* f, const char* name)
    {
        return find<T>(f, QString::fromLatin1(name));
    }
    static QTreeWidget* tree(FrmUSUA* f) { return w<QTreeWidget>(f, "Pres_tvw"); }
    // Searches the tree at every depth by code and not by label, since the label changes with the
    // level of the logged user. A missing code is reported with ADD_FAILURE, because a function
    // that returns a value can't use the ASSERT macros.
    static QTreeWidgetItem* node(FrmUSUA* f, const QString& code)
    {
        for (QTreeWidgetItemIterator it(tree(f)); *it; ++it)
            if (Pres_cod(*it) == code)
                return *it;
        ADD_FAILURE() << "no node " << code.toStdString();
        return nullptr;
    }
    static QString state(FrmUSUA* f, const char* code) { return Pres_est(node(f, QString::fromLatin1(code))); }
    // Lists the nodes from top to bottom, each parent before its children, so the whole tree can
    // be compared in one string. With nothing granted it reads "G=P GA=P GN=P GNA=P GNB=P Y=P
    // YA=P".
    static QString states(FrmUSUA* f)
    {
        QStringList out;
        for (QTreeWidgetItemIterator it(tree(f)); *it; ++it)
            out << Pres_cod(*it) + QLatin1Char('=') + Pres_est(*it).left(1);
        return out.join(QLatin1Char(' '));
    }
    // A double click on the node, as the user makes it.
    void dbl(FrmUSUA* f, const char* code)
    {
        QTreeWidget* t = tree(f);
        QTreeWidgetItem* n = node(f, QString::fromLatin1(code));
        // A node inside a folded branch has no visible rectangle, and one outside the view can't
        // be hit by the mouse. Unfolding and scrolling must therefore come before the position is
        // worked out.
        t->expandAll();
        t->scrollToItem(n);
        // visualItemRect() gives viewport coordinates, so the mouse events below go to the
        // viewport and not to the tree widget itself.
        const QPoint at = t->visualItemRect(n).center();
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, at);
        pump();
        // The double click grants; it does not fold the branch, so the next one lands where aimed.
        EXPECT_TRUE(n->childCount() == 0 || n->isExpanded()) << code;
    }

    // Today, read once: the users' day and the program's.
    const QDate day = QDate::currentDate();
};

// ---- defaults and what "Nuevo" stores ----

TEST_F(Users, NewCodeShowsSafeDefaultsAndStoresAUserWithoutGrants)
{
    // The tests that read the log table TRABAJOS_PRIN turn this switch on first. With it on, a
    // successful save shows the message scripted further down; tests that leave it off save
    // without scripting one.
    inicio().Exit_par = true;
    FrmUSUA* f = openAs(QStringLiteral("ADMIN"), QStringLiteral("9"));
    // Stored after the form is already open, and still listed among the audited users below: that
    // list is filled when a code is read, unlike the group list, which is read when the form
    // loads.
    user(QStringLiteral("ACTIVO"), QStringLiteral("6"));
    // Typed in lower case on purpose: the box must show "ANA", and the name typed later must be
    // stored in upper case too, accent and ñ included.
    read(f, QStringLiteral("Nuevo"), QStringLiteral("ana"));
    EXPECT_EQ(w<QLineEdit>(f, "Usua_trb")->text(), QStringLiteral("ANA"));
    EXPECT_TRUE(f->Datos()->isEnabled());
    EXPECT_TRUE(w<QRadioButton>(f, "Tipo_trb_usua")->isChecked());
    EXPECT_TRUE(w<QRadioButton>(f, "Cone_trb_lans")->isChecked());
    EXPECT_TRUE(w<QRadioButton>(f, "Acce_trb_limi")->isChecked());
    EXPECT_TRUE(w<QCheckBox>(f, "Rest_trb")->isChecked());
    EXPECT_EQ(w<QDateEdit>(f, "Vali_trb_inic")->date(), day);
    EXPECT_EQ(w<QDateEdit>(f, "Vali_trb_fina")->date(), day.addYears(10));
    // Accepts both -1 (nothing selected) and 0 (the first entry) as no work group chosen.
    EXPECT_TRUE(w<QComboBox>(f, "Grup_cbx")->currentIndex() < 1);
    EXPECT_EQ(states(f), QStringLiteral("G=P GA=P GN=P GNA=P GNB=P Y=P YA=P"));
    // The list offers 16 free rows for a record without addresses. Stored addresses add to them:
    // the record with two of them in a later test shows 18.
    EXPECT_EQ(w<QTreeWidget>(f, "Dire_lvw")->topLevelItemCount(), 16);
    auto* audited = w<QTreeWidget>(f, "Audi_lvw");
    ASSERT_EQ(audited->topLevelItemCount(), 2); // ADMIN and ACTIVO
    EXPECT_EQ(audited->topLevelItem(0)->checkState(0), Qt::Unchecked);

    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("ana núñez"));
    scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
    accept(f);
    EXPECT_TRUE(f->atRest());
    // Level 6 is what the preselected Acce_trb_limi stores, and altabaja takes the code of the
    // logged user, not that of the new record.
    EXPECT_EQ(q("select nomb_usu || '|' || tipo_usu || '|' || acce_usu || '|' || altabaja from [USUARIOS_PRIN] "
                "where usua_usu = 'ANA'"),
              QStringLiteral("ANA NÚÑEZ|U|6|ADMIN"));
    // The 1 and the 0 are the defaults seen above, Rest_trb ticked and Cone_trb_lans chosen. No
    // first password was typed, so clav_usu stays null and coalesce turns it into 'sin clave';
    // without it the whole string would be null.
    EXPECT_EQ(q("select d.rest_usd || '|' || d.cone_usd || '|' || coalesce(u.clav_usu, 'sin clave') "
                "from [USUARIOS_PRIN] u join [USUARIOS_DETA] d on d.usua_rgt = u.usua_rgt where u.usua_usu = 'ANA'"),
              QStringLiteral("1|0|sin clave"));
    // The tree was shown with every node at P and nobody touched it, so the save must add no
    // grant; the blank address rows must not be stored either.
    EXPECT_EQ(q("select count(*) from [PRESTACI_USUA]"), QStringLiteral("0"));
    EXPECT_EQ(q("select count(*) from [USUARIOS_INTE]"), QStringLiteral("0"));
    EXPECT_EQ(q("select acci_trb || '|' || deta_trb from [TRABAJOS_PRIN]"), QStringLiteral("Nuevo|ANA - ANA NÚÑEZ"));
}

// Under "Nuevo" a code that begins with a number other than zero is emptied and refused.
TEST_F(Users, NewCodesBeginningWithANumberAreRefused)
{
    FrmUSUA* f = openAs(QStringLiteral("ADMIN"), QStringLiteral("9"));
    // "12AB" is refused for its leading number although letters follow, "0" passes as the
    // exception, and "A12" passes because its digits do not come first. Only the first entry names
    // std::pair; the braces after it are converted to the same type.
    for (const auto& [typed, accepted] : {std::pair{"123", false}, {"12AB", false}, {"0", true}, {"A12", true}}) {
        if (!accepted)
            scriptedUi().expect(QStringLiteral("Código Incorrecto !!"));
        read(f, QStringLiteral("Nuevo"), QString::fromLatin1(typed));
        EXPECT_EQ(f->Datos()->isEnabled(), accepted) << typed;
        EXPECT_EQ(w<QLineEdit>(f, "Usua_trb")->text(), accepted ? QString::fromLatin1(typed) : QString()) << typed;
        // A refusal leaves the action in place, so another code can be entered straight away.
        EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    }
}

// The common cycle tells the code; nothing of the stored record, its grants included, stays shown.
TEST_F(Users, AStoredCodeUnderNuevoShowsNothingOfItsRecord)
{
    FrmUSUA* f = openAs(QStringLiteral("ADMIN"), QStringLiteral("9"));
    // user() runs first and hands its key to grant(), so the record under test has a grant that
    // could wrongly stay on screen.
    grant(user(QStringLiteral("PEPE"), QStringLiteral("6")), {QStringLiteral("G")});
    scriptedUi().expect(QStringLiteral("Usuario Existente !!"));
    read(f, QStringLiteral("Nuevo"), QStringLiteral("PEPE"));
    EXPECT_TRUE(w<QLineEdit>(f, "Nomb_trb")->text().isEmpty());
    // The tree must be empty, not merely filled with nodes at P as it is for an accepted new code.
    EXPECT_EQ(tree(f)->topLevelItemCount(), 0);
}

// ---- the rank rule ----

struct RankCase {
    // Levels are one-character codes given as text, both for the logged user and for the record
    // being opened.
    const char* logged;
    const char* other; // level of the other record; nullptr: the logged user's own record
    bool allowed;
};

// googletest finds this function by argument-dependent lookup, so it must stay in the same
// namespace as RankCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const RankCase& c, std::ostream* os)
{
    *os << "level " << c.logged << " on " << (c.other ? c.other : "own");
}

// Users already derives from the googletest base class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second copy of that base.
class UsersRank : public Users, public testing::WithParamInterface<RankCase> {};

// A record opens if its level is strictly below that of the logged user, or if it is the user's
// own. Level 8 is refused on another 8 yet allowed on itself, and 9 is refused on another 9, so
// the highest level listed here gives no exemption.
TEST_P(UsersRank, RecordsAtOrAboveTheUsersLevelAreRefused)
{
    const RankCase c = GetParam();
    FrmUSUA* f = openAs(QStringLiteral("YO"), QString::fromLatin1(c.logged));
    const QString code = c.other ? QStringLiteral("OTRO") : QStringLiteral("YO");
    // For the own-record cases nothing is added, because logging in has already left a stored
    // record for YO.
    if (c.other)
        user(code, QString::fromLatin1(c.other));
    if (!c.allowed)
        scriptedUi().expect(QStringLiteral("¿¿Qué Intenta Hacer ??"));
    read(f, QStringLiteral("Abrir"), code);
    EXPECT_EQ(f->Datos()->isEnabled(), c.allowed);
    EXPECT_EQ(w<QLineEdit>(f, "Usua_trb")->text(), code); // the code stays
    EXPECT_EQ(w<QLineEdit>(f, "Nomb_trb")->text().isEmpty(), !c.allowed);
    EXPECT_EQ(f->action(), QStringLiteral("Abrir"));
}

// The last case shows that levels are not ranked by plain text order: "X" sorts after "6" as a
// character, yet a level 6 user may open such a record.
INSTANTIATE_TEST_SUITE_P(Levels, UsersRank,
                         testing::Values(RankCase{"8", "8", false}, RankCase{"8", "6", true},
                                         RankCase{"8", nullptr, true}, RankCase{"9", "9", false},
                                         RankCase{"6", "8", false}, RankCase{"6", "0", true}, RankCase{"6", "X", true}),
                         velmor::test::ReadableName());

// A refused record can't be deleted or cancelled by confirming anyway.
TEST_F(Users, RefusedRecordIsNeitherDeletedNorLogged)
{
    inicio().Exit_par = true;
    FrmUSUA* f = openAs(QStringLiteral("JEFE"), QStringLiteral("8"));
    user(QStringLiteral("OTRO"), QStringLiteral("8"));
    // Each round scripts two messages. The first answers the read, which the rank rule refuses;
    // the second answers the confirmation, which finds no record loaded and so reports missing
    // information. The action stays selected both times.
    for (const char* action : {"Eliminar", "Anular"}) {
        scriptedUi().expect(QStringLiteral("¿¿Qué Intenta Hacer ??"));
        read(f, QString::fromLatin1(action), QStringLiteral("OTRO"));
        scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
        accept(f);
        EXPECT_EQ(f->action(), QString::fromLatin1(action));
    }
    // count(anul) skips nulls, so "1|0" means that the row still exists and has not been
    // cancelled.
    EXPECT_EQ(q("select count(*) || '|' || count(anul) from [USUARIOS_PRIN] where usua_usu = 'OTRO'"),
              QStringLiteral("1|0"));
    EXPECT_EQ(q("select count(*) from [TRABAJOS_PRIN]"), QStringLiteral("0"));
}

TEST_F(Users, LevelOptionsFollowTheLoggedLevel)
{
    FrmUSUA* six = openAs(QStringLiteral("SEIS"), QStringLiteral("6"));
    // The data frame is disabled at rest: what counts is each option's own state within it.
    EXPECT_FALSE(w(six, "Acce_trb_ilim")->isEnabledTo(six->Datos()));
    EXPECT_FALSE(w(six, "Barr_trb")->isEnabledTo(six->Datos()));
    // isHidden() tells whether this option itself was hidden, while isVisible() would also be
    // false when a parent is not shown.
    EXPECT_TRUE(w(six, "Acce_trb_dios")->isHidden());
    EXPECT_TRUE(w(six, "Acce_trb_limi")->isEnabledTo(six->Datos()));
    // The options are set up for the level in force when a form opens, so the first form is
    // closed, the level is raised in par() and a new form is opened to see the change.
    six->Cier_frm();
    par().Acce_par = QStringLiteral("9");
    auto* nine = open(new FrmUSUA);
    EXPECT_TRUE(w(nine, "Acce_trb_ilim")->isEnabledTo(nine->Datos()));
    EXPECT_TRUE(w(nine, "Barr_trb")->isEnabledTo(nine->Datos()));
    EXPECT_FALSE(w(nine, "Acce_trb_dios")->isHidden());
}

// Other forms open it on one code, in the automatic action "Ver".
TEST_F(Users, OpenedOnACodeInVerShowsThatRecord)
{
    logIn(QStringLiteral("ADMIN"), QStringLiteral("9"));
    user(QStringLiteral("PEPE"), QStringLiteral("6"));
    auto* f = new FrmUSUA;
    // The code goes into the box before the form is opened, since opening it in "Ver" is what
    // reads the record. That is why this test does not go through openAs(), which opens the form
    // with an empty box.
    find<QLineEdit>(f, QStringLiteral("Usua_trb"))->setText(QStringLiteral("PEPE"));
    open(f, QStringLiteral("YA"), QString(), false, QStringLiteral("Ver"));
    pump();
    EXPECT_EQ(f->action(), QStringLiteral("Ver"));
    EXPECT_EQ(w<QLineEdit>(f, "Nomb_trb")->text(), QStringLiteral("NOMBRE PEPE"));
    EXPECT_TRUE(f->Datos()->isEnabled());
    // The data frame is enabled so that the record can be looked through, but without "Aceptar"
    // nothing in it can be stored.
    EXPECT_FALSE(f->Comm_bar()->isEnabled(QStringLiteral("Aceptar")));
}

// ---- what "Abrir" stores ----

TEST_F(Users, WorkGroupAndMembershipStoreBothGroupColumnsTogether)
{
    FrmUSUA* f = openAs(QStringLiteral("ADMIN"), QStringLiteral("9"));
    const int group = user(QStringLiteral("ENFERM"), QStringLiteral("0"), QStringLiteral("G"));
    user(QStringLiteral("PEPE"), QStringLiteral("6"));
    f->Cier_frm();
    f = open(new FrmUSUA); // the group list is read when the form loads

    read(f, QStringLiteral("Abrir"), QStringLiteral("PEPE"));
    auto* groups = w<QComboBox>(f, "Grup_cbx");
    // The entry is looked up by the name of the group, and the save must turn it into both
    // columns: the numeric key in usua_rgt_grup and the code in usua_usu_grup.
    groups->setCurrentIndex(groups->findText(QStringLiteral("NOMBRE ENFERM")));
    accept(f);
    EXPECT_EQ(q("select usua_rgt_grup || '|' || usua_usu_grup from [USUARIOS_PRIN] where usua_usu = 'PEPE'"),
              QStringLiteral("%1|ENFERM").arg(group));

    read(f, QStringLiteral("Abrir"), QStringLiteral("PEPE"));
    EXPECT_EQ(groups->currentText(), QStringLiteral("NOMBRE ENFERM"));
    // click() acts as the user does and emits clicked(), which setChecked() would not. Turning the
    // record into a work group picks the level option for none and hides the level frame.
    w<QRadioButton>(f, "Tipo_trb_grup")->click();
    EXPECT_TRUE(w<QRadioButton>(f, "Acce_trb_ning")->isChecked());
    EXPECT_TRUE(w<QWidget>(f, "Acce_frm")->isHidden());
    accept(f);
    // A work group can't belong to another group, so both membership columns are emptied together.
    // The key is cast to text because coalesce needs the same type on both sides, here the word
    // 'Null'.
    EXPECT_EQ(q("select tipo_usu || '|' || acce_usu || '|' || coalesce(usua_rgt_grup::text, 'Null') || '|' || "
                "coalesce(usua_usu_grup, 'Null') from [USUARIOS_PRIN] where usua_usu = 'PEPE'"),
              QStringLiteral("G|0|Null|Null"));
}

TEST_F(Users, AddressesKeepTheirPositionsAndAuditedUsersFollowTheAuditorFlag)
{
    FrmUSUA* f = openAs(QStringLiteral("ADMIN"), QStringLiteral("9"));
    const int pepe = user(QStringLiteral("PEPE"), QStringLiteral("6"));
    const int ana = user(QStringLiteral("ANA"), QStringLiteral("6"));
    // One arg() call fills both rows, since QString::arg replaces every occurrence of the
    // lowest-numbered marker.
    Grab_sql(QStringLiteral("insert into [USUARIOS_INTE] (usua_rgt, item_usi, dire_usi) values (%1, 1, 'A@X.COM'), "
                            "(%1, 2, 'B@X.COM')")
                 .arg(pepe));
    read(f, QStringLiteral("Abrir"), QStringLiteral("PEPE"));
    auto* addresses = w<QTreeWidget>(f, "Dire_lvw");
    // Two stored addresses plus the 16 free rows.
    ASSERT_EQ(addresses->topLevelItemCount(), 18);
    // The list is on the second tab, and a widget that is not shown can't take the keyboard focus
    // that the key presses below depend on.
    w<QTabBar>(f, "Accesos")->setCurrentIndex(1);
    EXPECT_TRUE(addresses->isVisible());
    addresses->setFocus();
    addresses->setCurrentItem(addresses->topLevelItem(0));
    key(f, Qt::Key_Delete);
    addresses->setCurrentItem(addresses->topLevelItem(3));
    type(f, QStringLiteral("Dire_lvw"), QStringLiteral("ñu_1@x.es"));
    key(f, Qt::Key_Backspace);

    auto* audited = w<QTreeWidget>(f, "Audi_lvw");
    // The row is found by the user key in column 1, so the test does not rely on the order in
    // which the list shows the users.
    for (int i = 0; i < audited->topLevelItemCount(); ++i)
        if (cellValue(audited->topLevelItem(i), 1).toInt() == ana)
            audited->topLevelItem(i)->setCheckState(0, Qt::Checked);
    w<QCheckBox>(f, "Audi_trb")->setChecked(true);
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select string_agg(item_usi || '=' || dire_usi, ' ' order by item_usi) from "
                               "[USUARIOS_INTE] where usua_rgt = %1")
                    .arg(pepe)),
              QStringLiteral("2=B@X.COM 4=ÑU_1@X.E"));
    EXPECT_EQ(q(QStringLiteral("select string_agg(usua_rgt_audi::text, ',') from [USUARIOS_AUDI] where usua_rgt = %1")
                    .arg(pepe)),
              QString::number(ana));

    // Unticking "Auditor" drops every audited user, whatever the list still shows.
    read(f, QStringLiteral("Abrir"), QStringLiteral("PEPE"));
    EXPECT_TRUE(w<QCheckBox>(f, "Audi_trb")->isChecked());
    w<QCheckBox>(f, "Audi_trb")->setChecked(false);
    accept(f);
    EXPECT_EQ(q("select count(*) from [USUARIOS_AUDI]"), QStringLiteral("0"));
}

// The form clears a password, and the login check then asks for a new one instead of accepting
// the old; or it gives a first password, which logs in once to be changed.
TEST_F(Users, PasswordIsKeptAsTheLoginChecksItUntilClearedHere)
{
    FrmUSUA* f = openAs(QStringLiteral("ADMIN"), QStringLiteral("9"));
    user(QStringLiteral("PEPE"), QStringLiteral("6"));
    // The password is stored through the database function ClaveUsuario, so that IngresoUsuario
    // has the same form to compare with. The text travels as a bound parameter and not inside the
    // statement.
    ASSERT_TRUE(Cnx_prin->pg()
                    ->execParams("update usuarios_prin set clav_usu = ClaveUsuario($1) where usua_usu = 'PEPE'",
                                 {QStringLiteral("SECRETO1")})
                    .ok());
    // As the password change leaves it: the password is one PEPE chose.
    ASSERT_TRUE(
        Grab_sql(QStringLiteral("update usuarios_deta set ucla_usd = (select clav_usu || ',' from usuarios_prin "
                                "where usua_usu = 'PEPE') where usua_rgt = %1")
                     .arg(q("select usua_rgt from usuarios_prin where usua_usu = 'PEPE'"))));
    // Gives the error text and the change flag joined by '|'. "|" means accepted with nothing due,
    // "|1" accepted with a change due, and a message followed by "1" refused while a new password
    // is asked for. The time passed is the fixed clock, which lies within PEPE's validity.
    auto login = [](const char* password) {
        const Recordset rs =
            Ejec_rst(QStringLiteral("IngresoUsuario"), {QStringLiteral("PEPE"), QString::fromLatin1(password),
                                                        scriptedSeams().now().toString(Qt::ISODate)});
        EXPECT_TRUE(rs.isOpen() && !rs.eof());
        return rs.text(QStringLiteral("erro_cnt")) + QLatin1Char('|') + rs.text(QStringLiteral("camb_usu"));
    };
    EXPECT_FALSE(q("select clav_usu from [USUARIOS_PRIN] where usua_usu = 'PEPE'").contains(QLatin1String("SECRETO1")));
    EXPECT_EQ(login("SECRETO1"), QStringLiteral("|"));
    EXPECT_EQ(login("OTRA"), QStringLiteral("La Identificación Ingresada es Incorrecta !!|"));

    read(f, QStringLiteral("Abrir"), QStringLiteral("PEPE"));
    EXPECT_FALSE(w<QCheckBox>(f, "Clav_trb")->isChecked());
    // Saving with the box unticked and no first password typed must leave the stored one alone;
    // the login after it proves that.
    accept(f);
    EXPECT_EQ(login("SECRETO1"), QStringLiteral("|"));

    read(f, QStringLiteral("Abrir"), QStringLiteral("PEPE"));
    w<QCheckBox>(f, "Clav_trb")->setChecked(true);
    accept(f);
    EXPECT_EQ(q("select coalesce(clav_usu, 'Null') from [USUARIOS_PRIN] where usua_usu = 'PEPE'"),
              QStringLiteral("Null"));
    EXPECT_EQ(login("SECRETO1"), QStringLiteral("La Identificación Ingresada es Incorrecta !!|"));
    // After the clearing the old password is simply wrong, while an empty one is refused with the
    // flag set, which is how the login learns that a new one has to be chosen.
    EXPECT_EQ(login(""), QStringLiteral("La Identificación Ingresada es Incorrecta !!|1"));

    // A first password, typed as the login box sends it (upper case): accepted, with a change due.
    read(f, QStringLiteral("Abrir"), QStringLiteral("PEPE"));
    // setText() puts the mixed-case text in as it is, and the login below succeeds with
    // "PRIMERA1", so the conversion to upper case must take place before the password is stored.
    w<QLineEdit>(f, "Clav_trb_inic")->setText(QStringLiteral("Primera1"));
    accept(f);
    EXPECT_FALSE(q("select clav_usu from [USUARIOS_PRIN] where usua_usu = 'PEPE'").contains(QLatin1String("PRIMERA1")));
    EXPECT_EQ(login("PRIMERA1"), QStringLiteral("|1"));
    EXPECT_EQ(login("SECRETO1"), QStringLiteral("La Identificación Ingresada es Incorrecta !!|"));
    read(f, QStringLiteral("Abrir"), QStringLiteral("PEPE"));
    EXPECT_TRUE(w<QLineEdit>(f, "Clav_trb_inic")->text().isEmpty()) << "never shown again";
}

// A password given here joins the history: neither it nor one the user had chosen before may be
// chosen again, however many changes later.
TEST_F(Users, AGivenPasswordStaysInTheHistory)
{
    FrmUSUA* f = openAs(QStringLiteral("ADMIN"), QStringLiteral("9"));
    user(QStringLiteral("PEPE"), QStringLiteral("6"));
    // Calls the procedure behind the user's own password change, which returns "1" on success. The
    // calls are asserted, because a change that failed would leave the history without the
    // password checked later.
    auto change = [](const char* current, const char* next) {
        QStringList args{QStringLiteral("PEPE"), QString::fromLatin1(current), QString::fromLatin1(next)};
        return Ejec_ret(QStringLiteral("CambioClave"), args);
    };
    auto used = [](const char* password) {
        QStringList args{QStringLiteral("PEPE"), QString::fromLatin1(password)};
        // Returns "1" for a password already in the history of PEPE and "0" for one that is not.
        return Ejec_ret(QStringLiteral("ClaveUtilizada"), args);
    };
    auto give = [&](const char* password) {
        read(f, QStringLiteral("Abrir"), QStringLiteral("PEPE"));
        w<QLineEdit>(f, "Clav_trb_inic")->setText(QString::fromLatin1(password));
        accept(f);
    };
    // Given and chosen passwords alternate here: DADA1 given, PROPIA1 chosen, DADA2 given, then
    // PROPIA2 and PROPIA3 chosen. This makes sure that giving a second one does not wipe what came
    // before it.
    give("DADA1");
    ASSERT_EQ(change("DADA1", "PROPIA1"), QStringLiteral("1"));
    give("DADA2");
    // The login asks for a password of his own again, though he had chosen one.
    const Recordset rs = Ejec_rst(QStringLiteral("IngresoUsuario"), {QStringLiteral("PEPE"), QStringLiteral("DADA2"),
                                                                     scriptedSeams().now().toString(Qt::ISODate)});
    ASSERT_TRUE(rs.isOpen() && !rs.eof());
    EXPECT_EQ(rs.text(QStringLiteral("camb_usu")), QStringLiteral("1"));
    ASSERT_EQ(change("DADA2", "PROPIA2"), QStringLiteral("1"));
    ASSERT_EQ(change("PROPIA2", "PROPIA3"), QStringLiteral("1"));
    // All five must count as used, the current PROPIA3 included; NUEVA9 after them shows that the
    // answer is not "1" for everything.
    for (const char* p : {"DADA1", "PROPIA1", "DADA2", "PROPIA2", "PROPIA3"})
        EXPECT_EQ(used(p), QStringLiteral("1")) << p;
    EXPECT_EQ(used("NUEVA9"), QStringLiteral("0"));
}

TEST_F(Users, PhotoIsReplacedRemovedOrLeftAsItWas)
{
    FrmUSUA* f = openAs(QStringLiteral("ADMIN"), QStringLiteral("9"));
    const int pepe = user(QStringLiteral("PEPE"), QStringLiteral("6"));
    // The directory and its files are deleted when this object goes out of scope, so it must
    // outlive every step that opens them.
    QTemporaryDir dir;
    const QString small = dir.filePath(QStringLiteral("foto.bmp"));
    ASSERT_TRUE(QImage(8, 8, QImage::Format_RGB32).save(small, "BMP"));
    const QString large = dir.filePath(QStringLiteral("grande.bmp"));
    {
        // The inner block closes the file, and so writes it out to disk, before the form is asked
        // to open it. The content need not be a real image, as the refusal expected is about the
        // size.
        QFile big(large);
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        big.write(QByteArray(20001, 'x'));
    }
    QFile expected(small);
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    // The stored column is compared in hexadecimal with the file itself, so the photo must be
    // saved byte for byte and not encoded again. Both toHex() and encode() write lower-case
    // digits.
    const QString bytes = QString::fromLatin1(expected.readAll().toHex());
    auto stored = [pepe] {
        return q(QStringLiteral("select coalesce(encode(foto_usd, 'hex'), 'Null') from [USUARIOS_DETA] "
                                "where usua_rgt = %1")
                     .arg(pepe));
    };

    read(f, QStringLiteral("Abrir"), QStringLiteral("PEPE"));
    // The path the file choice will answer with must be scripted before the double click that
    // opens it.
    scriptedSeams().expect(QStringLiteral("open"), small);
    QTest::mouseDClick(w(f, "Foto_trb"), Qt::LeftButton);
    accept(f);
    EXPECT_EQ(stored(), bytes);

    // A refused file and a cancelled choice leave the stored photo alone.
    read(f, QStringLiteral("Abrir"), QStringLiteral("PEPE"));
    EXPECT_FALSE(w<QLabel>(f, "Foto_trb")->pixmap().isNull());
    scriptedSeams().expect(QStringLiteral("open"), large);
    scriptedUi().expect(QStringLiteral("La Imagen es Muy Extensa (20,001 Kb), 20 Kb Máximo !!"));
    QTest::mouseDClick(w(f, "Foto_trb"), Qt::LeftButton);
    scriptedSeams().expect(QStringLiteral("open"), QString());
    QTest::mouseDClick(w(f, "Foto_trb"), Qt::LeftButton);
    // This save follows two choices that gave no new picture, so it must write back the photo read
    // with the record, neither emptying the column nor storing the large file.
    accept(f);
    EXPECT_EQ(stored(), bytes);

    read(f, QStringLiteral("Abrir"), QStringLiteral("PEPE"));
    // A single click on Foto_acc removes the photo, and the save then stores null.
    QTest::mouseClick(w(f, "Foto_acc"), Qt::LeftButton);
    accept(f);
    EXPECT_EQ(stored(), QStringLiteral("Null"));
}

TEST_F(Users, OwnMessagingFlagSwitchesTheProgramsMessagingOnceSaved)
{
    FrmUSUA* f = openAs(QStringLiteral("YO"), QStringLiteral("6"));
    Grab_sql(QStringLiteral("update [USUARIOS_DETA] set mens_usd = 1 where usua_rgt = ") + par().Urgt_par);
    // The stored flag and the running program both start with messaging on, so the two checks
    // below can tell the moment of unticking from the moment of saving.
    inicio().Mens_par = true;
    read(f, QStringLiteral("Abrir"), QStringLiteral("YO"));
    EXPECT_TRUE(w<QCheckBox>(f, "Mens_trb")->isChecked());
    w<QCheckBox>(f, "Mens_trb")->setChecked(false);
    // Unticking changes only the form; the program keeps its messaging until the record is stored,
    // so leaving without saving has no effect.
    EXPECT_TRUE(inicio().Mens_par);
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("X"));
    accept(f);
    EXPECT_FALSE(inicio().Mens_par);
    // The timer must stop along with the flag, or the program would go on working for a service
    // that is switched off.
    EXPECT_FALSE(frame->Mens_tmr()->isActive());
}

// ---- rights on one's own record ----

TEST_F(Users, NobodyRaisesTheirOwnRightsOrThoseOfTheirGroup)
{
    // The groups are stored before the login, since the user logs in as a member of ENFERM and the
    // form reads its list of groups when it loads.
    const int group = user(QStringLiteral("ENFERM"), QStringLiteral("0"), QStringLiteral("G"));
    const int other = user(QStringLiteral("OTROGR"), QStringLiteral("0"), QStringLiteral("G"));
    grant(group, {QStringLiteral("G"), QStringLiteral("GA")});
    FrmUSUA* f = openAs(QStringLiteral("PEPE"), QStringLiteral("6"), QStringLiteral("ENFERM"));
    const int me = par().Urgt_par.toInt();
    // The membership key and the dates are set to fixed values because the snapshot below joins
    // them with ||, where a single null would blank the whole comparison. The flags start at 1, 0
    // and 0, the opposite of what the test later sets in the controls.
    Grab_sql(QStringLiteral("update [USUARIOS_PRIN] set usua_rgt_grup = %1, vali_usu_inic = '2026-01-01', "
                            "vali_usu_fina = '2027-01-01' where usua_rgt = %2")
                 .arg(group)
                 .arg(me));
    Grab_sql(QStringLiteral("update [USUARIOS_DETA] set rest_usd = 1, barr_usd = 0, audi_usd = 0 where usua_rgt = %1")
                 .arg(me));
    // Snapshot of the columns that decide what the user may do, leaving out the name, which the
    // user may change. The same expression is read again after the save.
    const QString before = q(QStringLiteral("select acce_usu || tipo_usu || usua_rgt_grup || usua_usu_grup || "
                                            "vali_usu_inic || vali_usu_fina || coalesce(prof_rgt, 0) || d.rest_usd || "
                                            "d.barr_usd || d.audi_usd from [USUARIOS_PRIN] u join [USUARIOS_DETA] d "
                                            "on d.usua_rgt = u.usua_rgt where u.usua_rgt = %1")
                                 .arg(me));

    read(f, QStringLiteral("Abrir"), QStringLiteral("PEPE"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    // The level, the type, the group, the validity, the profession box Prof_cbx and the first
    // password are all locked on one's own record, and the name checked below is not.
    for (const char* name : {"Acce_trb_ning", "Acce_trb_limi", "Tipo_trb_grup", "Grup_cbx", "Rest_trb", "Audi_trb",
                             "Vali_trb_fina", "Prof_cbx", "Clav_trb_inic"})
        EXPECT_FALSE(w(f, name)->isEnabled()) << name;
    EXPECT_TRUE(w(f, "Nomb_trb")->isEnabled());
    // ENFERM holds GA and the user does not, so the node shows the grant as coming from the group.
    EXPECT_EQ(state(f, "GA"), Condicional);
    dbl(f, "GNA"); // nothing: the grants of one's own record are not one's to give
    EXPECT_EQ(state(f, "GNA"), Prohibido);

    // Whatever the controls are made to show, the save keeps the stored rights.
    w<QRadioButton>(f, "Acce_trb_ilim")->setChecked(true);
    // Setters work on a disabled control too, so these lines reach states the mouse and keyboard
    // could not. The save must therefore rest on the stored rights and not on the controls being
    // locked.
    w<QCheckBox>(f, "Rest_trb")->setChecked(false);
    w<QCheckBox>(f, "Barr_trb")->setChecked(true);
    w<QCheckBox>(f, "Audi_trb")->setChecked(true);
    auto* groups = w<QComboBox>(f, "Grup_cbx");
    groups->setCurrentIndex(groups->findText(QStringLiteral("NOMBRE OTROGR")));
    w<QDateEdit>(f, "Vali_trb_fina")->setDate(QDate(2099, 1, 1));
    // Pres_img changes the state of the node directly, going round the double click, which was
    // seen above to do nothing on this record.
    Pres_img(node(f, QStringLiteral("G")), Autorizado);
    w<QLineEdit>(f, "Nomb_trb")->setText(QStringLiteral("pepe pérez"));
    accept(f);
    EXPECT_TRUE(f->atRest());
    // The new name proves that the save went through. Without this check a save that failed would
    // also leave the rights as they were.
    EXPECT_EQ(q(QStringLiteral("select nomb_usu from [USUARIOS_PRIN] where usua_rgt = %1").arg(me)),
              QStringLiteral("PEPE PÉREZ"));
    EXPECT_EQ(q(QStringLiteral("select acce_usu || tipo_usu || usua_rgt_grup || usua_usu_grup || vali_usu_inic || "
                               "vali_usu_fina || coalesce(prof_rgt, 0) || d.rest_usd || d.barr_usd || d.audi_usd "
                               "from [USUARIOS_PRIN] u join [USUARIOS_DETA] d on d.usua_rgt = u.usua_rgt "
                               "where u.usua_rgt = %1")
                    .arg(me)),
              before);
    EXPECT_TRUE(grantsOf(me).isEmpty());

    // Nor through the group's record (below the user's level, so the rank rule lets it open).
    read(f, QStringLiteral("Abrir"), QStringLiteral("ENFERM"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    dbl(f, "GNA");
    EXPECT_EQ(state(f, "GNA"), Prohibido);
    // The same direct change on the group's tree, because a save that took the tree as shown would
    // give the user Y through the group.
    Pres_img(node(f, QStringLiteral("Y")), Autorizado);
    accept(f);
    EXPECT_EQ(grantsOf(group), QStringLiteral("G,GA"));

    // Another group is not the user's: its grants are edited as usual.
    read(f, QStringLiteral("Abrir"), QStringLiteral("OTROGR"));
    dbl(f, "GA");
    accept(f);
    // The double click on GA also granted its folder G, so two rows are stored.
    EXPECT_EQ(grantsOf(other), QStringLiteral("G,GA"));
}

// ---- the granted menu tree ----

TEST_F(Users, TreeShowsOwnAndGroupGrantsApartAndCodesOnlyForFullAccess)
{
    const int group = user(QStringLiteral("ENFERM"), QStringLiteral("0"), QStringLiteral("G"));
    const int pepe = user(QStringLiteral("PEPE"), QStringLiteral("6"), QStringLiteral("U"), group);
    grant(group, {QStringLiteral("G"), QStringLiteral("GA"), QStringLiteral("GN"), QStringLiteral("GNA")});
    grant(pepe, {QStringLiteral("G"), QStringLiteral("GN"), QStringLiteral("GNB")});
    FrmUSUA* f = openAs(QStringLiteral("ADMIN"), QStringLiteral("8"));
    read(f, QStringLiteral("Ver"), QStringLiteral("PEPE"));
    // G and GN are held both ways and show as the user's own, which wins over the group. GA and
    // GNA come from the group only, GNB from the user only, and nobody holds Y or YA.
    EXPECT_EQ(states(f), QStringLiteral("G=A GA=C GN=A GNA=C GNB=A Y=P YA=P"));
    // Level 8 sees the code after the name; the level 6 login at the end of the test sees the name
    // alone.
    EXPECT_EQ(node(f, QStringLiteral("GNA"))->text(0), QStringLiteral("PRACTICAS (GNA)"));
    EXPECT_EQ(node(f, QStringLiteral("GNA"))->parent(), node(f, QStringLiteral("GN")));
    // A work group has no group: only its own grants show.
    read(f, QStringLiteral("Ver"), QStringLiteral("ENFERM"));
    EXPECT_EQ(states(f), QStringLiteral("G=A GA=A GN=A GNA=A GNB=P Y=P YA=P"));

    f->Cier_frm();
    FrmUSUA* six = openAs(QStringLiteral("SEIS"), QStringLiteral("6"));
    read(six, QStringLiteral("Ver"), QStringLiteral("ENFERM"));
    EXPECT_EQ(node(six, QStringLiteral("GNA"))->text(0), QStringLiteral("PRACTICAS"));
}

TEST_F(Users, GrantingMarksThePathAndSubtreeWithdrawingOnlyTheSubtree)
{
    const int group = user(QStringLiteral("ENFERM"), QStringLiteral("0"), QStringLiteral("G"));
    const int pepe = user(QStringLiteral("PEPE"), QStringLiteral("6"), QStringLiteral("U"), group);
    // The group holds a code without its folder (as a menu exchange may leave it).
    grant(group, {QStringLiteral("YA")});
    FrmUSUA* f = openAs(QStringLiteral("ADMIN"), QStringLiteral("9"));
    read(f, QStringLiteral("Abrir"), QStringLiteral("PEPE"));

    dbl(f, "GNA"); // a leaf three levels deep
    // The path G, GN, GNA is granted down to the leaf, while the siblings GA and GNB stay as they
    // were.
    EXPECT_EQ(states(f), QStringLiteral("G=A GA=P GN=A GNA=A GNB=P Y=P YA=C"));
    // Withdrawing asks first, and Cancel must leave the whole tree unchanged.
    scriptedUi().expect(QStringLiteral("Desea Deshabilitar Esta Prestación y Subsiguientes ??"), Answer::Cancel);
    dbl(f, "GN");
    EXPECT_EQ(states(f), QStringLiteral("G=A GA=P GN=A GNA=A GNB=P Y=P YA=C"));
    scriptedUi().expect(QStringLiteral("Desea Deshabilitar Esta Prestación y Subsiguientes ??"), Answer::Ok);
    dbl(f, "GN");
    // GN and the nodes under it are withdrawn, but G stays granted: taking a branch away does not
    // touch the folders above it.
    EXPECT_EQ(states(f), QStringLiteral("G=A GA=P GN=P GNA=P GNB=P Y=P YA=C"));
    dbl(f, "YA"); // held through the group: nothing
    EXPECT_EQ(state(f, "YA"), Condicional);
    dbl(f, "GNB");
    dbl(f, "Y"); // granting a branch makes the group's codes in it the user's own too
    // Granting GNB brings its folder GN back without reviving GNA. Granting Y reaches down to YA,
    // which turns from C to A.
    EXPECT_EQ(states(f), QStringLiteral("G=A GA=P GN=A GNA=P GNB=A Y=A YA=A"));
    accept(f);
    EXPECT_EQ(grantsOf(pepe), QStringLiteral("G,GN,GNB,Y,YA"));
    // Making YA the user's own adds a row for the user and takes none from the group.
    EXPECT_EQ(grantsOf(group), QStringLiteral("YA"));

    // Withdrawing everything stores no row; the group's grants show again.
    read(f, QStringLiteral("Abrir"), QStringLiteral("PEPE"));
    scriptedUi().expect(QStringLiteral("Desea Deshabilitar Esta Prestación y Subsiguientes ??"), Answer::Ok);
    dbl(f, "G");
    scriptedUi().expect(QStringLiteral("Desea Deshabilitar Esta Prestación y Subsiguientes ??"), Answer::Ok);
    dbl(f, "Y");
    // With every node withdrawn the save must delete the five rows stored before, not merely skip
    // the insert.
    accept(f);
    EXPECT_TRUE(grantsOf(pepe).isEmpty());
    read(f, QStringLiteral("Ver"), QStringLiteral("PEPE"));
    // YA shows C again because the group's row was never touched.
    EXPECT_EQ(states(f), QStringLiteral("G=P GA=P GN=P GNA=P GNB=P Y=P YA=C"));
    // "Ver" stores nothing: changes stay in the form.
    dbl(f, "GA");
    EXPECT_FALSE(f->Comm_bar()->isEnabled(QStringLiteral("Aceptar")));
    EXPECT_TRUE(grantsOf(pepe).isEmpty());
}

TEST_F(Users, EnterOnTheTreeOpensOnlyWhatTheLoggedUserMayOpen)
{
    const int group = user(QStringLiteral("ENFERM"), QStringLiteral("0"), QStringLiteral("G"));
    FrmUSUA* f = openAs(QStringLiteral("SEIS"), QStringLiteral("6"));
    const int me = par().Urgt_par.toInt();
    read(f, QStringLiteral("Ver"), QStringLiteral("ENFERM"));
    // Enter acts on the current item of the tree that has the focus, so both are set before the
    // key is pressed.
    auto enterOn = [&](const char* code) {
        tree(f)->setFocus();
        tree(f)->setCurrentItem(node(f, QString::fromLatin1(code)));
        key(f, Qt::Key_Return);
    };
    scriptedUi().expect(QStringLiteral("Su Menú No Contempla Esta Prestación !!"));
    enterOn("YA");
    EXPECT_EQ(frame->forms().size(), 1);
    grant(group, {QStringLiteral("Y"), QStringLiteral("YA")}); // the edited record's grants are not the user's
    scriptedUi().expect(QStringLiteral("Su Menú No Contempla Esta Prestación !!"));
    enterOn("YA");
    EXPECT_EQ(frame->forms().size(), 1);

    // The grants take effect without a new login or another read of the record, so the check looks
    // at the stored grants at the moment Enter is pressed.
    grant(me, {QStringLiteral("Y"), QStringLiteral("YA")});
    enterOn("Y"); // a folder opens nothing
    EXPECT_EQ(frame->forms().size(), 1);
    enterOn("YA");
    // A fatal check, because the lines below take the last form as the newly opened one.
    ASSERT_EQ(frame->forms().size(), 2);
    // The node opens a second instance of the form and does not bring the first one forward.
    EXPECT_NE(frame->forms().last(), f);
    EXPECT_EQ(frame->forms().last()->objectName(), QStringLiteral("FrmUSUA"));
}

// ---- "Anular" and "Eliminar" ----

TEST_F(Users, EliminarRefusesAReferredUserAndSaysWhy)
{
    inicio().Exit_par = true;
    FrmUSUA* f = openAs(QStringLiteral("ADMIN"), QStringLiteral("9"));
    const int pepe = user(QStringLiteral("PEPE"), QStringLiteral("6"));
    grant(pepe, {QStringLiteral("G")});
    // The contract refers to the user by code, and this one row is enough to block the deletion.
    // The message names the table concerned in brackets.
    Grab_sql(QStringLiteral("insert into [CONTRATO_PRIN] (cont_con, usua_con) values ('C1', 'PEPE')"));
    read(f, QStringLiteral("Eliminar"), QStringLiteral("PEPE"));
    scriptedUi().expect(QStringLiteral(
        "No es Posible Eliminar el Ítem Dado que Dicha Acción Transgrede las Reglas de Integridad Relacional (CONTRATOS)!!"));
    accept(f);
    EXPECT_EQ(f->action(), QStringLiteral("Eliminar"));
    EXPECT_EQ(q("select count(*) from [USUARIOS_PRIN] where usua_usu = 'PEPE'"), QStringLiteral("1"));
    // The grants must survive as well: a refused deletion may not leave the user stored but
    // stripped of the rows that depend on it.
    EXPECT_EQ(grantsOf(pepe), QStringLiteral("G"));
    EXPECT_EQ(q("select count(*) from [TRABAJOS_PRIN]"), QStringLiteral("0"));
}

// A new record with a deleted one's code starts with nothing of it.
TEST_F(Users, DeletedUsersCodeReusedInheritsNothing)
{
    FrmUSUA* f = openAs(QStringLiteral("ADMIN"), QStringLiteral("9"));
    // PEPE is a work group here so that the test can also follow what happens to a member when its
    // group is deleted.
    const int group = user(QStringLiteral("PEPE"), QStringLiteral("0"), QStringLiteral("G"));
    const int member = user(QStringLiteral("ANA"), QStringLiteral("6"), QStringLiteral("U"), group);
    grant(group, {QStringLiteral("G"), QStringLiteral("GA")});
    Grab_sql(
        QStringLiteral("insert into [PRESTACI_BARR] (pres_prb, usua_rgt, secu_prb) values ('GA', %1, 1)").arg(group));
    // This row and the next are tied to the code PEPE and not to the numeric key. If they stayed
    // behind, a later record with the same code would pick them up.
    Grab_sql(QStringLiteral("insert into [PROCESOS_USUA] (proc_pcu, usua_pcu, acti_pcu) values ('FRMESPE', 'PEPE', "
                            "'Nuevo,Eliminar,')"));
    Grab_sql(QStringLiteral("insert into [PROCESOS_OBJE] (proc_pco, obje_pco, usua_pco, visi_pco) values ('FRMESPE', "
                            "'Nomb_trb', 'PEPE', 0)"));
    Grab_sql(QStringLiteral("insert into [PROCESOS_AVIS] (proc_pcv, usua_rgt, acti_pcv) values ('FRMESPE', %1, "
                            "'Nuevo,')")
                 .arg(group));
    Grab_sql(
        QStringLiteral("insert into [USUARIOS_INTE] (usua_rgt, item_usi, dire_usi) values (%1, 1, 'P@X')").arg(group));
    // One row in each direction, so the deletion has to clear PEPE both as the auditor and as the
    // audited user.
    Grab_sql(QStringLiteral("insert into [USUARIOS_AUDI] (usua_rgt, usua_rgt_audi) values (%1, %2), (%2, %1)")
                 .arg(group)
                 .arg(member));

    read(f, QStringLiteral("Eliminar"), QStringLiteral("PEPE"));
    accept(f);
    EXPECT_TRUE(f->atRest());
    // The counts are added into one number, so "0" requires every table to be clear. The tables
    // without a where clause hold nothing but the rows set up in this test.
    EXPECT_EQ(q(QStringLiteral("select (select count(*) from [USUARIOS_PRIN] where usua_usu = 'PEPE') "
                               "+ (select count(*) from [USUARIOS_DETA] where usua_rgt = %1) "
                               "+ (select count(*) from [PRESTACI_USUA]) + (select count(*) from [PRESTACI_BARR]) "
                               "+ (select count(*) from [PROCESOS_USUA] where usua_pcu = 'PEPE') "
                               "+ (select count(*) from [PROCESOS_OBJE]) + (select count(*) from [PROCESOS_AVIS]) "
                               "+ (select count(*) from [USUARIOS_INTE]) + (select count(*) from [USUARIOS_AUDI])")
                    .arg(group)),
              QStringLiteral("0"));
    // The member itself survives, and both group columns are emptied together, as they are when a
    // membership is removed in the form.
    EXPECT_EQ(q(QStringLiteral("select coalesce(usua_rgt_grup::text, '') || coalesce(usua_usu_grup, '') from "
                               "[USUARIOS_PRIN] where usua_rgt = %1")
                    .arg(member)),
              QString());

    read(f, QStringLiteral("Nuevo"), QStringLiteral("PEPE"));
    EXPECT_EQ(states(f), QStringLiteral("G=P GA=P GN=P GNA=P GNB=P Y=P YA=P"));
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("OTRO PEPE"));
    accept(f);
    const int again = q("select usua_rgt from [USUARIOS_PRIN] where usua_usu = 'PEPE'").toInt();
    // The new record gets a higher key, so rows tied to the old key could not attach to it.
    EXPECT_GT(again, group);
    EXPECT_TRUE(grantsOf(again).isEmpty());
    // The program is pointed at the new record by hand, without a login, so that userRights()
    // looks for the FRMESPE rows under the reused code and must find none.
    par().Urgt_par = QString::number(again);
    par().Usua_par = QStringLiteral("PEPE");
    EXPECT_TRUE(userRights(QStringLiteral("FrmESPE")).lists.isEmpty());
}

// Another workstation takes the code meanwhile: the save fails whole and the form keeps it.
TEST_F(Users, FailedSaveChangesNothingAndKeepsTheForm)
{
    inicio().Exit_par = true;
    FrmUSUA* f = openAs(QStringLiteral("ADMIN"), QStringLiteral("9"));
    read(f, QStringLiteral("Nuevo"), QStringLiteral("DUPL"));
    // Gives the pending save a grant to write, so the later count of PRESTACI_USUA really shows
    // that nothing was stored.
    dbl(f, "GA");
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("MIO"));
    // Another workstation stores the code meanwhile: told inside the lock, before anything is written.
    user(QStringLiteral("DUPL"), QStringLiteral("6"));
    scriptedUi().expect(QStringLiteral("Usuario Existente !!"));
    accept(f);
    // Makes sure that the message came up during the save, and that the record was not simply left
    // unsaved without a word.
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    EXPECT_EQ(w<QLineEdit>(f, "Nomb_trb")->text(), QStringLiteral("MIO"));
    // string_agg would list two names if a second DUPL had been stored, and "MIO" if the other
    // record had been overwritten.
    EXPECT_EQ(q("select string_agg(nomb_usu, ',') from [USUARIOS_PRIN] where usua_usu = 'DUPL'"),
              QStringLiteral("NOMBRE DUPL"));
    EXPECT_EQ(q("select count(*) from [PRESTACI_USUA]"), QStringLiteral("0"));
    EXPECT_EQ(q("select count(*) from [TRABAJOS_PRIN]"), QStringLiteral("0"));
}

// ---- the public look-up ----

struct LookupCase {
    // One call of the look-up: the text in the box and the two arguments, then the text returned,
    // the message shown and whether the box is marked as wrong.
    const char* typed;
    const char* type;
    const char* obligation;
    const char* result;
    const char* message; // nullptr: none
    bool error;          // the box is painted in the error colour
};

// An empty text is printed as the word "empty", since the case would otherwise begin with nothing
// to tell it by.
void PrintTo(const LookupCase& c, std::ostream* os)
{
    *os << (*c.typed ? c.typed : "empty") << " " << c.type << " " << c.obligation;
}

class UsersLookup : public Users, public testing::WithParamInterface<LookupCase> {};

TEST_P(UsersLookup, AnswersByObligationAndType)
{
    const LookupCase c = GetParam();
    user(QStringLiteral("PEPE"), QStringLiteral("6"));
    user(QStringLiteral("BAJA"), QStringLiteral("6"));
    Grab_sql(QStringLiteral("update [USUARIOS_PRIN] set anul = now() where usua_usu = 'BAJA'"));
    user(QStringLiteral("ENFERM"), QStringLiteral("0"), QStringLiteral("G"));
    // The box stands alone with no form around it, because the look-up is static and other forms
    // call it with a box of their own.
    QLineEdit box;
    box.setText(QString::fromUtf8(c.typed));
    if (c.message)
        scriptedUi().expect(QString::fromUtf8(c.message));
    const QString before = box.text();
    EXPECT_EQ(FrmUSUA::Usua_fnc(&box, QString::fromLatin1(c.type), QString::fromLatin1(c.obligation)),
              QString::fromUtf8(c.result));
    // The look-up reports through its result, a message and the colour; the text typed stays as it
    // was, even when it is refused.
    EXPECT_EQ(box.text(), before);
    EXPECT_EQ(backColor(&box) == ErrorColor, c.error);
}

// An empty box gives "_" under "N" but an empty result and the error colour, with no message,
// under "O". ENFERM is a work group, so type "U" does not find it while an empty type does. With
// no obligation an unknown code such as NADIE comes back as typed, though a text of blanks is
// refused.
INSTANTIATE_TEST_SUITE_P(Cases, UsersLookup,
                         testing::Values(LookupCase{"", "", "N", "_", nullptr, false},
                                         LookupCase{" ", "", "N", "", "Ítem Inexistente !!", true},
                                         LookupCase{"BAJA", "U", "O", "", "Ítem Anulado !!", true},
                                         LookupCase{"ENFERM", "U", "O", "", "Ítem Inexistente !!", true},
                                         LookupCase{"ENFERM", "", "O", "NOMBRE ENFERM", nullptr, false},
                                         LookupCase{"PEPE", "U", "O", "NOMBRE PEPE", nullptr, false},
                                         LookupCase{"NADIE", "", "", "NADIE", nullptr, false},
                                         LookupCase{"  ", "", "", "", "Código Incorrecto !!", true},
                                         LookupCase{"", "U", "O", "", nullptr, true}),
                         velmor::test::ReadableName());

} // namespace
} // namespace velmor::test
