// A master form opened for real: rights, keys, the confirmation cycle and the unload guard.
#include "sampleform.h"
#include "support/fixtures.h"
#include "support/formtest.h"

#include "core/savelock.h"
#include "core/sqlexec.h"
#include "framework/listviews.h"
#include "framework/qtui.h"
#include "framework/rights.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>

using namespace velmor;
using namespace velmor::test;

namespace {

class FormCycle : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        Grab_sql(QStringLiteral("delete from [ESPECIAL_PRIN]"));
        Grab_sql(QStringLiteral("delete from [TRABAJOS_PRIN]"));
        Grab_sql(QStringLiteral("delete from [PROCESOS_USUA]"));
        Grab_sql(QStringLiteral("delete from [PROCESOS_OBJE]"));
        Grab_sql(QStringLiteral("delete from [USUARIOS_PRIN]"));
    }
    void grant(const QString& who, const QString& list, const QString& process = QStringLiteral("FrmESPE"))
    {
        ASSERT_TRUE(Grab_sql(
            QStringLiteral("insert into [PROCESOS_USUA] (proc_pcu, usua_pcu, acti_pcu) values ('%1', '%2', '%3')")
                .arg(process, who, list)));
    }
    QString count(const QString& sql) { return Rspt_sql(sql); }
    FrmESPE* openAsAdmin()
    {
        logIn(QStringLiteral("ADMIN"), QStringLiteral("9"));
        return open(new FrmESPE);
    }
    void newRecord(FrmESPE* f, const QString& code, const QString& name)
    {
        choose(f, QStringLiteral("Nuevo"));
        type(f, QStringLiteral("Espe_trb"), code);
        key(f, Qt::Key_Return); // leaves the code: the record is read
        type(f, QStringLiteral("Nomb_trb"), name);
    }
};

TEST_F(FormCycle, NuevoSavesLogsTellsAndClears)
{
    inicio().Exit_par = true;
    par().Plan_par = QStringLiteral("/plantillas/");
    FrmESPE* f = openAsAdmin();
    EXPECT_TRUE(f->atRest());
    newRecord(f, QStringLiteral("car"), QStringLiteral("cardiología"));
    EXPECT_EQ(f->code->text(), QStringLiteral("CAR"));
    EXPECT_EQ(f->name->text(), QStringLiteral("CARDIOLOGÍA"));
    EXPECT_TRUE(f->Datos()->isEnabled());
    scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_EQ(count("select nomb_esp from [ESPECIAL_PRIN] where espe_esp = 'CAR'"), QStringLiteral("CARDIOLOGÍA"));
    EXPECT_EQ(count("select altabaja from [ESPECIAL_PRIN] where espe_esp = 'CAR'"), QStringLiteral("ADMIN"));
    EXPECT_EQ(count("select acci_trb || '|' || area_trb || '|' || deta_trb from [TRABAJOS_PRIN]"),
              QStringLiteral("Nuevo|ESPECIALIDADES  |CAR - CARDIOLOGÍA"));
    EXPECT_EQ(scriptedSeams().sounds, QStringList{QStringLiteral("/plantillas/clap.wav")});
    EXPECT_TRUE(f->atRest());
    EXPECT_TRUE(f->code->text().isEmpty());
    EXPECT_TRUE(f->name->text().isEmpty());
    EXPECT_FALSE(f->Datos()->isEnabled());
    EXPECT_FALSE(f->Comm_bar()->isEnabled(QStringLiteral("Aceptar")));
    EXPECT_FALSE(f->windowTitle().contains(QLatin1Char('[')));
}

TEST_F(FormCycle, AbrirShowsTheSavedRecordAndRewritesIt)
{
    Grab_sql(
        QStringLiteral("insert into [ESPECIAL_PRIN] (espe_esp, nomb_esp, obse_esp) values ('PED', 'PEDIATRIA', 'X')"));
    FrmESPE* f = openAsAdmin();
    choose(f, QStringLiteral("Abrir"));
    type(f, QStringLiteral("Espe_trb"), QStringLiteral("ped"));
    key(f, Qt::Key_Return);
    EXPECT_EQ(f->name->text(), QStringLiteral("PEDIATRIA"));
    EXPECT_EQ(f->obse->text(), QStringLiteral("X"));
    f->name->selectAll();
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("pediatría"));
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_EQ(count("select nomb_esp from [ESPECIAL_PRIN] where espe_esp = 'PED'"), QStringLiteral("PEDIATRÍA"));
    EXPECT_EQ(count("select count(*) from [ESPECIAL_PRIN]"), QStringLiteral("1"));
}

TEST_F(FormCycle, ExistingCodeUnderNuevoIsToldAndEmptied)
{
    Grab_sql(QStringLiteral("insert into [ESPECIAL_PRIN] (espe_esp, nomb_esp) values ('PED', 'PEDIATRIA')"));
    FrmESPE* f = openAsAdmin();
    choose(f, QStringLiteral("Nuevo"));
    type(f, QStringLiteral("Espe_trb"), QStringLiteral("PED"));
    scriptedUi().expect(QStringLiteral("Especialidad Existente !!"));
    key(f, Qt::Key_Return);
    EXPECT_TRUE(f->code->text().isEmpty());
    EXPECT_FALSE(f->Datos()->isEnabled());
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
}

TEST_F(FormCycle, IncompleteDataIsRefusedAndKept)
{
    FrmESPE* f = openAsAdmin();
    newRecord(f, QStringLiteral("CAR"), QString());
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    EXPECT_EQ(f->code->text(), QStringLiteral("CAR"));
    EXPECT_EQ(count("select count(*) from [TRABAJOS_PRIN]"), QStringLiteral("0"));
}

// A failed or refused save writes nothing (work log included), tells why after the lock is
// released, and keeps the form in its action with "Aceptar" usable.
TEST_F(FormCycle, FailedOrRefusedSaveChangesNothing)
{
    inicio().Exit_par = true;
    FrmESPE* f = openAsAdmin();
    newRecord(f, QStringLiteral("CAR"), QStringLiteral("CARDIO"));
    f->failAfterStatements = true;
    scriptedUi().expect(QStringLiteral("No se Pudo Completar la Grabación, No se Registró Ningún Cambio !!"));
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_EQ(count("select count(*) from [ESPECIAL_PRIN]"), QStringLiteral("0"));
    EXPECT_EQ(count("select count(*) from [TRABAJOS_PRIN]"), QStringLiteral("0"));
    EXPECT_EQ(count("select count(*) from [BLOQUEOS_PRIN]"), QStringLiteral("0"));
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    EXPECT_EQ(f->name->text(), QStringLiteral("CARDIO"));
    EXPECT_TRUE(f->Comm_bar()->isEnabled(QStringLiteral("Aceptar")));
    EXPECT_TRUE(scriptedSeams().sounds.isEmpty());

    f->failAfterStatements = false;
    f->refusal = QStringLiteral("La Especialidad Tiene Profesionales Asignados !!");
    scriptedUi().expect(f->refusal);
    choose(f, QStringLiteral("Aceptar"));
    // The refusal is shown once the save lock is free again.
    EXPECT_EQ(count("select count(*) from [BLOQUEOS_PRIN]"), QStringLiteral("0"));
    EXPECT_EQ(count("select count(*) from [TRABAJOS_PRIN]"), QStringLiteral("0"));
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));

    f->refusal.clear();
    scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_EQ(count("select count(*) from [ESPECIAL_PRIN]"), QStringLiteral("1"));
}

// A save that takes the record's code inside the lock logs that code, not the one proposed; a save
// undone after its statements logs nothing.
TEST_F(FormCycle, TheWorkLogNamesTheCodeTheSaveStored)
{
    inicio().Exit_par = true;
    FrmESPE* f = openAsAdmin();
    newRecord(f, QStringLiteral("CAR"), QStringLiteral("CARDIO"));
    f->takenCode = QStringLiteral("CAS");
    scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_EQ(count("select string_agg(espe_esp, ',') from [ESPECIAL_PRIN]"), QStringLiteral("CAS"));
    EXPECT_EQ(count("select acci_trb || '|' || deta_trb from [TRABAJOS_PRIN]"), QStringLiteral("Nuevo|CAS - CARDIO"));

    newRecord(f, QStringLiteral("NEU"), QStringLiteral("NEURO"));
    f->takenCode = QStringLiteral("NEV");
    f->failAfterStatements = true;
    scriptedUi().expect(SaveFailed);
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_EQ(count("select count(*) from [TRABAJOS_PRIN]"), QStringLiteral("1"));
}

// An open item-entry panel ("..._act", or a member of such an array, in any letter case) stops
// the confirmation; a frame whose name only begins so ("Traz_frm_acti") is no panel.
TEST_F(FormCycle, AnOpenEntryPanelStopsTheConfirmation)
{
    FrmESPE* f = openAsAdmin();
    newRecord(f, QStringLiteral("CAR"), QStringLiteral("CARDIO"));
    const std::pair<const char*, bool> names[] = {
        {"Prov_act", true},     {"Dato_ACT(12)", true},    {"Traz_frm_acti", false}, {"Dato_act()", false},
        {"Dato_act(x)", false}, {"Dato_act(1)(2)", false}, {"Datoact(1)", false},
    };
    QList<QGroupBox*> frames;
    for (const auto& [name, panel] : names) {
        auto* frame = new QGroupBox(f->Datos());
        frame->setObjectName(QLatin1String(name));
        frame->hide();
        frames << frame;
    }
    const QString stop = QStringLiteral("Por Favor, Cierre las Ventanas de Ingreso de Ítems !!");
    for (qsizetype i = 0; i < frames.size(); ++i) {
        frames[i]->show();
        if (names[i].second)
            scriptedUi().expect(stop);
        EXPECT_EQ(Item_abi(f), names[i].second) << names[i].first;
        frames[i]->hide();
    }
    frames[0]->show();
    scriptedUi().expect(stop);
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_EQ(count("select count(*) from [ESPECIAL_PRIN]"), QStringLiteral("0"));
    frames[0]->hide();
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_EQ(count("select count(*) from [ESPECIAL_PRIN]"), QStringLiteral("1"));
}

TEST_F(FormCycle, RefusedEliminarLogsNothing)
{
    inicio().Exit_par = true;
    Grab_sql(QStringLiteral("insert into [ESPECIAL_PRIN] (espe_esp, nomb_esp) values ('PED', 'PEDIATRIA')"));
    FrmESPE* f = openAsAdmin();
    choose(f, QStringLiteral("Eliminar"));
    type(f, QStringLiteral("Espe_trb"), QStringLiteral("PED"));
    key(f, Qt::Key_Return);
    f->refusal = QStringLiteral("Existen Profesionales con esta Especialidad !!");
    scriptedUi().expect(f->refusal);
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_EQ(count("select count(*) from [ESPECIAL_PRIN]"), QStringLiteral("1"));
    EXPECT_EQ(count("select count(*) from [TRABAJOS_PRIN]"), QStringLiteral("0"));
    f->refusal.clear();
    scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_EQ(count("select count(*) from [ESPECIAL_PRIN]"), QStringLiteral("0"));
    EXPECT_EQ(count("select acci_trb from [TRABAJOS_PRIN]"), QStringLiteral("Eliminar"));
}

TEST_F(FormCycle, GuardBeforeTheLockStopsEveryAction)
{
    Grab_sql(QStringLiteral("insert into [ESPECIAL_PRIN] (espe_esp, nomb_esp) values ('PED', 'PEDIATRIA')"));
    FrmESPE* f = openAsAdmin();
    f->guard = QStringLiteral("Existen Cargos Liquidados !!");
    for (const QString& action : {QStringLiteral("Anular"), QStringLiteral("Eliminar")}) {
        choose(f, action);
        type(f, QStringLiteral("Espe_trb"), QStringLiteral("PED"));
        key(f, Qt::Key_Return);
        scriptedUi().expect(f->guard);
        choose(f, QStringLiteral("Aceptar"));
        EXPECT_FALSE(f->saved) << action.toStdString();
        EXPECT_EQ(f->action(), action);
        EXPECT_EQ(count("select count(*) from [ESPECIAL_PRIN] where anul is Null"), QStringLiteral("1"));
        EXPECT_EQ(count("select count(*) from [TRABAJOS_PRIN]"), QStringLiteral("0"));
    }
}

TEST_F(FormCycle, CloseAfterConfirmUnloads)
{
    logIn(QStringLiteral("ADMIN"), QStringLiteral("9"));
    QPointer<FrmESPE> f = open(new FrmESPE, QStringLiteral("0"), QString(), true);
    newRecord(f, QStringLiteral("CAR"), QStringLiteral("CARDIO"));
    choose(f, QStringLiteral("Aceptar"));
    pump();
    EXPECT_TRUE(f.isNull());
}

// Rights: the user's and the group's lists together, whole words, levels as numbers.
TEST_F(FormCycle, RightsOfUserAndGroup)
{
    struct R {
        const char* level;
        const char* user;
        const char* group;
        QList<bool> enabled; // Nuevo Abrir Ver Anular Eliminar
    };
    const R cases[] = {
        {"6", "", "", {false, false, false, false, false}},
        {"6", "Nuevo,", "Ver,", {true, false, true, false, false}},
        {"6", "AbrirContinuo,VerNotas,", "", {false, false, false, false, false}},
        {"8", "", "", {true, true, true, true, true}},
        {"10", "", "", {true, true, true, true, true}},
    };
    int n = 0;
    for (const R& r : cases) {
        const QString user = QStringLiteral("U%1").arg(++n);
        const QString group = QStringLiteral("G%1").arg(n);
        fixture::group(group);
        logIn(user, QString::fromLatin1(r.level), group);
        if (*r.user)
            grant(user, QString::fromLatin1(r.user));
        if (*r.group)
            grant(group, QString::fromLatin1(r.group));
        FrmESPE* f = open(new FrmESPE);
        const QStringList words = {"Nuevo", "Abrir", "Ver", "Anular", "Eliminar"};
        for (int i = 0; i < words.size(); ++i)
            EXPECT_EQ(f->Comm_bar()->isEnabled(words[i]), r.enabled[i])
                << r.level << " " << r.user << " " << words[i].toStdString();
        // Clearing and choosing actions never bring back what the rights took away.
        if (r.enabled[0]) {
            choose(f, QStringLiteral("Nuevo"));
            Limp_frm(f, QString());
            f->Comm_bar()->Habi_bar(true);
            EXPECT_EQ(f->Comm_bar()->isEnabled(QStringLiteral("Abrir")), r.enabled[1]);
        }
        f->Cier_frm();
        pump();
    }
}

TEST_F(FormCycle, AutomaticActionGrantedOrRefused)
{
    Grab_sql(QStringLiteral("insert into [ESPECIAL_PRIN] (espe_esp, nomb_esp) values ('PED', 'PEDIATRIA')"));
    logIn(QStringLiteral("PEPE"), QStringLiteral("6"));
    grant(QStringLiteral("PEPE"), QStringLiteral("Nuevo,"));
    auto* refused = new FrmESPE;
    scriptedUi().expect(QStringLiteral("Usted No Dispone de Dicha Acción !!!"));
    open(refused, QStringLiteral("0"), QString(), false, QStringLiteral("Ver"));
    EXPECT_TRUE(refused->atRest());
    for (int i = 1; i <= refused->Comm_bar()->count(); ++i)
        EXPECT_FALSE(refused->Comm_bar()->isEnabled(i)) << i;
    refused->Cier_frm();
    pump();

    grant(QStringLiteral("PEPE"), QStringLiteral("Ver,"), QStringLiteral("FRMVESP"));
    auto* granted = new FrmESPE;
    granted->code->setText(QStringLiteral("PED"));
    open(granted, QStringLiteral("0"), QStringLiteral("FRMVESP"), false, QStringLiteral("Ver"));
    EXPECT_EQ(granted->action(), QStringLiteral("Ver"));
    EXPECT_EQ(granted->name->text(), QStringLiteral("PEDIATRIA")); // the sent Tab read the record
    EXPECT_FALSE(granted->Comm_bar()->isEnabled(QStringLiteral("Nuevo")));
    EXPECT_EQ(granted->process(), QStringLiteral("FRMVESP"));
}

TEST_F(FormCycle, LayoutOverridesGroupThenUser)
{
    fixture::group(QStringLiteral("GRUPO"));
    logIn(QStringLiteral("PEPE"), QStringLiteral("9"), QStringLiteral("GRUPO"));
    Grab_sql(QStringLiteral("insert into [PROCESOS_OBJE] (proc_pco, obje_pco, usua_pco, capt_pco, enab_pco) values "
                            "('FrmESPE', 'DATOS', 'PEPE', 'Del Usuario', null), "
                            "('FrmESPE', 'DATOS', 'GRUPO', 'Del Grupo', null), "
                            "('FrmESPE', 'OBSE_TRB', 'GRUPO', null, 0), "
                            "('FrmESPE', 'ME', 'GRUPO', 'ESPECIALIDADES MÉDICAS', null)"));
    FrmESPE* f = open(new FrmESPE);
    EXPECT_EQ(f->Datos()->title(), QStringLiteral("Del Usuario"));
    EXPECT_FALSE(f->obse->isEnabled());
    EXPECT_EQ(f->windowTitle(), QStringLiteral("ESPECIALIDADES MÉDICAS"));
}

// The tab place and a grid's format stored for the user are what the opened form has.
TEST_F(FormCycle, LayoutOverridesTakeTabPlaceAndGridFormat)
{
    logIn(QStringLiteral("PEPE"), QStringLiteral("9"));
    Grab_sql(QStringLiteral("insert into [PROCESOS_OBJE] (proc_pco, obje_pco, usua_pco, tabi_pco, fstr_pco) values "
                            "('FrmESPE', 'OBSE_TRB', 'PEPE', 0, null), "
                            "('FrmESPE', 'DETA_HOJ', 'PEPE', null, '<Código|<Nombre|>Importe')"));
    auto* f = new FrmESPE;
    auto* grid = new QTableWidget(f);
    grid->setObjectName(QStringLiteral("Deta_hoj"));
    Form_hoj(grid, QStringLiteral("<Código|<Nombre"));
    f->addToBody(grid);
    open(f);

    QList<QWidget*> order;
    for (QWidget* w = f->nextInFocusChain(); w != f; w = w->nextInFocusChain())
        if (w == f->code || w == f->name || w == f->obse)
            order << w;
    EXPECT_EQ(order, (QList<QWidget*>{f->obse, f->code, f->name}));
    ASSERT_EQ(grid->columnCount(), 3);
    EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), QStringLiteral("Importe"));
}

// Keys: upper case, Enter at rest, Esc and F12 by action, the close box guard.
TEST_F(FormCycle, TypedLettersArriveUpperCase)
{
    FrmESPE* f = openAsAdmin();
    newRecord(f, QStringLiteral("ñu"), QStringLiteral("áéíóúü ñandú"));
    EXPECT_EQ(f->code->text(), QStringLiteral("ÑU"));
    EXPECT_EQ(f->name->text(), QStringLiteral("ÁÉÍÓÚÜ ÑANDÚ"));
}

TEST_F(FormCycle, EnterAtRestStartsNuevoOnlyWhenGranted)
{
    FrmESPE* f = openAsAdmin();
    key(f, Qt::Key_Return);
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    EXPECT_EQ(QApplication::focusWidget(), f->code);
    f->Cier_frm();
    pump();

    logIn(QStringLiteral("PEPE"), QStringLiteral("6"));
    grant(QStringLiteral("PEPE"), QStringLiteral("Abrir,"));
    FrmESPE* g = open(new FrmESPE);
    key(g, Qt::Key_Return);
    EXPECT_TRUE(g->atRest());
}

TEST_F(FormCycle, ClosingKeysAndGuard)
{
    struct K {
        const char* action;
        Qt::Key key; // 0: the close box
        int answer;  // to the question, when asked
        bool asks;
        bool closes;
    };
    const K cases[] = {
        {"Abrir", Qt::Key_Escape, 0, false, false},
        {"Ver", Qt::Key_Escape, 0, false, true},
        {"", Qt::Key_Escape, 0, false, true},
        {"Nuevo", Qt::Key_F12, 0, false, true},
        {"Nuevo", Qt::Key(0), Answer::Cancel, true, false},
        {"Nuevo", Qt::Key(0), Answer::Ok, true, true},
        {"Ver", Qt::Key(0), 0, false, true},
    };
    logIn(QStringLiteral("ADMIN"), QStringLiteral("9"));
    for (const K& k : cases) {
        QPointer<FrmESPE> f = open(new FrmESPE);
        if (*k.action)
            choose(f, QString::fromLatin1(k.action));
        if (k.asks)
            scriptedUi().expect(
                QStringLiteral("Atención, Si Sale Puede Perder La Información Ingresada y No Confirmada !!"), k.answer);
        if (k.key)
            key(f, k.key);
        else
            f->parentWidget()->close(); // the close box of the window
        pump();
        EXPECT_EQ(f.isNull(), k.closes) << k.action << " " << int(k.key);
        if (f)
            f->Cier_frm();
        pump();
    }
}

TEST_F(FormCycle, LastFormThanksTheUser)
{
    logIn(QStringLiteral("ADMIN"), QStringLiteral("9"));
    bool ended = false;
    inicio().loggedIn = true;
    inicio().endProgram = [&ended] { ended = true; };
    FrmESPE* f = open(new FrmESPE);
    scriptedUi().expect(QStringLiteral("Gracias por Utilizar test_framework !!"));
    key(f, Qt::Key_F12);
    pump();
    EXPECT_TRUE(ended);
}

// Not a check: the sample form as a user sees it, for a look by eye.
TEST_F(FormCycle, Screenshot)
{
    Grab_sql(QStringLiteral("insert into [ESPECIAL_PRIN] (espe_esp, nomb_esp) values ('PED', 'PEDIATRIA')"));
    FrmESPE* f = openAsAdmin();
    choose(f, QStringLiteral("Abrir"));
    type(f, QStringLiteral("Espe_trb"), QStringLiteral("ped"));
    key(f, Qt::Key_Return);
    const QString out = qEnvironmentVariable("VELMOR_SCREENSHOT");
    if (!out.isEmpty())
        frame->grab().save(out);
    EXPECT_EQ(f->name->text(), QStringLiteral("PEDIATRIA"));
}

} // namespace

// A field below the room the frame gives the form is scrolled into view when it takes the focus.
TEST_F(FormCycle, AFieldOutOfSightIsBroughtIntoViewWhenItTakesTheFocus)
{
    FrmESPE* f = openAsAdmin();
    auto* low = new QLineEdit(f->Datos());
    low->setObjectName(QStringLiteral("Low_trb"));
    f->Datos()->layout()->addItem(new QSpacerItem(10, 2000, QSizePolicy::Minimum, QSizePolicy::Fixed));
    f->Datos()->layout()->addWidget(low);
    f->resize(520, 300);
    pump();
    QScrollBar* bar = f->bodyArea()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), 0);
    f->Datos()->setEnabled(true);
    low->setFocus();
    pump();
    EXPECT_GT(bar->value(), 0);
    const QRect seen(f->bodyArea()->viewport()->mapToGlobal(QPoint()), f->bodyArea()->viewport()->size());
    EXPECT_TRUE(seen.contains(low->mapToGlobal(low->rect().center())));
}

// Text pasted into a box that would come out longer than its column is not cut without a word:
// the user is told, the box keeps what it held. A paste that fits is done as before, by the keys
// and by the box's own menu alike.
TEST_F(FormCycle, APasteLongerThanTheBoxTakesIsToldAndLosesNothing)
{
    FrmESPE* f = openAsAdmin();
    newRecord(f, QStringLiteral("CAR"), QString());
    QLineEdit* notes = f->obse; // 32 characters
    ASSERT_EQ(notes->maxLength(), 32);
    const QString told = QStringLiteral("El Texto Pegado Excede los 32 Caracteres que Admite el Campo, no se Pegó !!");
    const QString thirty(30, QLatin1Char('X'));
    enum class Way { CtrlV, ShiftInsert, Menu };
    struct Case {
        const char* name;
        Way way;
        QString held; // the box's text, wholly selected when `selected`
        bool selected;
        QString pasted;
        QString after;
    };
    const Case cases[] = {
        {"fits", Way::CtrlV, QStringLiteral("AB"), false, thirty, QStringLiteral("AB") + thirty},
        {"one over", Way::CtrlV, QStringLiteral("ABC"), false, thirty, QStringLiteral("ABC")},
        {"over alone", Way::ShiftInsert, QString(), false, QString(33, QLatin1Char('Y')), QString()},
        {"replacing the selection", Way::ShiftInsert, QStringLiteral("ABCDEFGHIJ"), true, QString(32, QLatin1Char('Z')),
         QString(32, QLatin1Char('Z'))},
        {"by the menu, over", Way::Menu, QStringLiteral("AB"), false, QString(31, QLatin1Char('W')),
         QStringLiteral("AB")},
        {"by the menu, fits", Way::Menu, QStringLiteral("AB"), false, thirty, QStringLiteral("AB") + thirty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notes->setFocus(Qt::TabFocusReason);
        notes->setText(c.held);
        if (c.selected)
            notes->selectAll();
        else
            notes->end(false);
        QGuiApplication::clipboard()->setText(c.pasted);
        if (c.after == c.held && !c.pasted.isEmpty())
            scriptedUi().expect(told);
        switch (c.way) {
        case Way::CtrlV:
            QTest::keyClick(notes, Qt::Key_V, Qt::ControlModifier);
            break;
        case Way::ShiftInsert:
            QTest::keyClick(notes, Qt::Key_Insert, Qt::ShiftModifier);
            break;
        case Way::Menu: {
            QContextMenuEvent menu(QContextMenuEvent::Keyboard, notes->rect().center(),
                                   notes->mapToGlobal(notes->rect().center()));
            QCoreApplication::sendEvent(notes, &menu);
            auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_TRUE(popup);
            auto* paste = popup->findChild<QAction*>(QStringLiteral("edit-paste"));
            ASSERT_TRUE(paste);
            paste->trigger();
            popup->close();
            break;
        }
        }
        pump();
        EXPECT_EQ(notes->text(), c.after);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.pasted);
    }
    // Typing is as it was: the box stops at its length.
    notes->clear();
    QTest::keyClicks(notes, QString(40, QLatin1Char('Q')));
    EXPECT_EQ(notes->text(), QString(32, QLatin1Char('Q')));
}

// A click gives the focus where the pointer is: the body stays put, so that the row clicked in a
// list taller than the room is the row chosen.
TEST_F(FormCycle, AClickIntoAControlDoesNotScrollTheBody)
{
    FrmESPE* f = openAsAdmin();
    auto* list = new QTreeWidget(f->Datos());
    list->setObjectName(QStringLiteral("Usua_lvw"));
    list->setFixedHeight(900);
    for (int i = 0; i < 60; ++i)
        new QTreeWidgetItem(list, {QString::number(i)});
    f->Datos()->layout()->addItem(new QSpacerItem(10, 600, QSizePolicy::Minimum, QSizePolicy::Fixed));
    f->Datos()->layout()->addWidget(list);
    f->resize(520, 300);
    f->Datos()->setEnabled(true);
    pump();
    QScrollBar* bar = f->bodyArea()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    // Scrolled down to a row in the middle of the list, whose top is out of sight above.
    QTreeWidgetItem* row = list->topLevelItem(40);
    const QPoint rowAt = list->viewport()->mapTo(f->bodyArea()->widget(), list->visualItemRect(row).center());
    bar->setValue(rowAt.y() - 100);
    pump();
    const int before = bar->value();
    ASSERT_GT(before, list->mapTo(f->bodyArea()->widget(), QPoint()).y());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(row).center());
    pump();
    EXPECT_EQ(QApplication::focusWidget(), list);
    EXPECT_EQ(bar->value(), before);
    EXPECT_EQ(list->currentItem(), row);
    // The keyboard still brings a control out of sight into view.
    f->name->setFocus(Qt::TabFocusReason);
    pump();
    const QRect seen(f->bodyArea()->viewport()->mapToGlobal(QPoint()), f->bodyArea()->viewport()->size());
    EXPECT_TRUE(seen.contains(f->name->mapToGlobal(f->name->rect().center())));
}

// A click that leaves the code box: the record is read and the keyboard sent to the name, out of
// sight above. The body stays put while the button is down, so the button pressed takes the
// click; the name comes into view once the button is let go.
TEST_F(FormCycle, AClickLeavingABoxThatSendsTheKeyboardOnIsNotLost)
{
    FrmESPE* f = openAsAdmin();
    auto* button = new QPushButton(QStringLiteral("Ir"), f->Datos());
    f->Datos()->layout()->addItem(new QSpacerItem(10, 900, QSizePolicy::Minimum, QSizePolicy::Fixed));
    f->Datos()->layout()->addWidget(button);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
    f->resize(520, 300);
    choose(f, QStringLiteral("Nuevo"));
    type(f, QStringLiteral("Espe_trb"), QStringLiteral("car"));
    ASSERT_FALSE(f->Datos()->isEnabled());
    QScrollBar* bar = f->bodyArea()->verticalScrollBar();
    bar->setValue(bar->maximum());
    pump();
    const auto inView = [f](const QWidget* w) {
        const QRect seen(f->bodyArea()->viewport()->mapToGlobal(QPoint()), f->bodyArea()->viewport()->size());
        return seen.contains(w->mapToGlobal(w->rect().center()));
    };
    ASSERT_TRUE(inView(button));
    ASSERT_FALSE(inView(f->name));
    const int scrolled = bar->value();

    // Pressed and let go at one point of the window, as the mouse does.
    QWindow* window = f->window()->windowHandle();
    const QPoint at = window->mapFromGlobal(button->mapToGlobal(button->rect().center()));
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    pump();
    EXPECT_EQ(QApplication::focusWidget(), f->name) << "the code was read as the press left it";
    EXPECT_EQ(bar->value(), scrolled) << "the body moved under the pointer";
    QTest::mouseRelease(window, Qt::LeftButton, {}, at);
    pump();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(inView(f->name));
}

// A refusal for missing data sends the user to the first field the checks marked, in view:
// below the fold of the body, or on a tab page not shown.
TEST_F(FormCycle, MissingDataTakesTheUserToTheFirstMissingField)
{
    FrmESPE* f = openAsAdmin();
    auto* high = new QWidget(f->Datos());
    high->setFixedHeight(2000);
    qobject_cast<QFormLayout*>(f->Datos()->layout())->insertRow(0, high);
    f->resize(520, 300);
    newRecord(f, QStringLiteral("CAR"), QString());
    f->bodyArea()->verticalScrollBar()->setValue(0);
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_EQ(QApplication::focusWidget(), f->name);
    const QRect seen(f->bodyArea()->viewport()->mapToGlobal(QPoint()), f->bodyArea()->viewport()->size());
    EXPECT_TRUE(seen.contains(f->name->mapToGlobal(f->name->rect().center())));
}

namespace {

// The specialities with the name on the second page of tabs.
class FrmTABS final : public Form {
public:
    FrmTABS() : Form(QStringLiteral("FrmESPE"), QStringLiteral("ESPECIALIDADES"))
    {
        Arma_bar({QStringLiteral("ABM")});
        code = rec.key(addText(Inicial_frm(), QStringLiteral("Espe_trb"), QStringLiteral("Código :")),
                       QStringLiteral("espe_esp"), QStringLiteral("Especialidad"));
        Grid grid(Datos());
        tabs = grid.add<QTabWidget>(QStringLiteral("Fich_tab"), 0, 0);
        obse = rec.bind(addText(Ctrl_new<QGroupBox>(Page_add(tabs, QStringLiteral("Uno_pag"), QStringLiteral("Uno")),
                                                    QStringLiteral("Obse_frm")),
                                QStringLiteral("Obse_trb"), QStringLiteral("Observaciones :")),
                        QStringLiteral("obse_esp"));
        name = rec.bind(addText(Ctrl_new<QGroupBox>(Page_add(tabs, QStringLiteral("Dos_pag"), QStringLiteral("Dos")),
                                                    QStringLiteral("Nomb_frm")),
                                QStringLiteral("Nomb_trb"), QStringLiteral("Nombre :")),
                        QStringLiteral("nomb_esp"), Bind::Required);
        setRecord(rec, obse);
        Tabi_ord({code, obse, name});
    }
    Record rec{QStringLiteral("ESPECIAL_PRIN")};
    QLineEdit* code;
    QLineEdit* obse;
    QLineEdit* name;
    QTabWidget* tabs;
};

} // namespace

TEST_F(FormCycle, MissingDataOnAnotherTabPageShowsThatPage)
{
    logIn(QStringLiteral("ADMIN"), QStringLiteral("9"));
    auto* f = open(new FrmTABS);
    choose(f, QStringLiteral("Nuevo"));
    type(f, QStringLiteral("Espe_trb"), QStringLiteral("CAR"));
    key(f, Qt::Key_Return);
    ASSERT_EQ(f->tabs->currentIndex(), 0);
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_EQ(f->tabs->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), f->name);
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
}

// The same with the box shown as the program shows it, a window of its own that takes the
// keyboard while it is up, and with the keyboard still elsewhere when it closes (the window
// manager gives it back to the program's window a moment later): the page is shown and the field
// is the one the form's window gives the keyboard to.
TEST_F(FormCycle, MissingDataOnAnotherTabPageShowsThatPageAfterTheShownBox)
{
    logIn(QStringLiteral("ADMIN"), QStringLiteral("9"));
    auto* f = open(new FrmTABS);
    choose(f, QStringLiteral("Nuevo"));
    type(f, QStringLiteral("Espe_trb"), QStringLiteral("CAR"));
    key(f, Qt::Key_Return);
    ASSERT_EQ(f->tabs->currentIndex(), 0);
    QtUi shown;
    setUi(&shown);
    const auto restore = qScopeGuard([] { setUi(&scriptedUi()); });
    QString told;
    QWidget elsewhere;
    // The box is answered once it is up; one that never came up fails the test below.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&told, &answer, &elsewhere] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            told = box->text();
            answer.stop();
            box->accept();
            elsewhere.show();
            elsewhere.activateWindow();
            QApplication::processEvents();
        }
    });
    answer.start(10);
    choose(f, QStringLiteral("Aceptar"));
    pump();
    answer.stop();
    EXPECT_EQ(told, QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
    EXPECT_EQ(f->tabs->currentIndex(), 1);
    EXPECT_EQ(f->window()->focusWidget(), f->name);
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
}

namespace {

// A form that hears a tab widget held in a frame: its page changing, and its going (which Qt
// tells even of an object whose signals are blocked). What it hears after its own end is noted.
class FrmPAGS final : public Form {
public:
    FrmPAGS() : Form(QStringLiteral("FrmESPE"), QStringLiteral("ESPECIALIDADES"))
    {
        tabs =
            Ctrl_new<QTabWidget>(Fram_new(Datos(), QStringLiteral("Fich_frm"), QString()), QStringLiteral("Fich_tab"));
        Page_add(tabs, QStringLiteral("Uno_pag"), QStringLiteral("Uno"));
        Page_add(tabs, QStringLiteral("Dos_pag"), QStringLiteral("Dos"));
        connect(tabs, &QTabWidget::currentChanged, this, &FrmPAGS::hear);
        connect(tabs, &QObject::destroyed, this, &FrmPAGS::hear);
    }
    ~FrmPAGS() override { ended = this; }
    void hear()
    {
        ++heard;
        heardPastItsEnd = heardPastItsEnd || ended == this;
    }
    QTabWidget* tabs;
    int heard = 0;
    static inline const void* ended = nullptr;
    static inline bool heardPastItsEnd = false;
};

} // namespace

// Qt takes what a form holds down after the form's destructor: however deep a widget is held, the
// form no longer hears it then.
TEST_F(FormCycle, AWidgetHeldDeepInTheFormIsNotHeardOnceTheFormIsGone)
{
    logIn(QStringLiteral("ADMIN"), QStringLiteral("9"));
    QPointer<FrmPAGS> f = open(new FrmPAGS);
    f->tabs->setCurrentIndex(1);
    EXPECT_EQ(f->heard, 1);
    f->Cier_frm(CloseReason::Program);
    pump();
    ASSERT_TRUE(f.isNull());
    EXPECT_FALSE(FrmPAGS::heardPastItsEnd);
}
