// Internal messages: composing them, their delivery through the frame's poll in the recipient's
// own session, the return notice, replies, authorisation requests and the message queries.
#include "admin/dispatch.h"
#include "core/connection.h"
#include "core/literals.h"
#include "core/sqlexec.h"
#include "framework/convert.h"
#include "framework/messages.h"
#include "messaging/FrmCMNS.h"
#include "messaging/FrmMENS.h"
#include "messaging/FrmRMNS.h"
#include "support/formtest.h"
#include "support/sandbox.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

class Messages : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        // The program's clock held at the day the messages are dated by, midnight or not.
        scriptedSeams().fixedNow = QDateTime(day, QTime::currentTime());
        for (const char* t : {"MENSAJES_ACEP", "MENSAJES_PRIN", "AUTORIZA_PRIN", "ACCESOS_PRIN", "USUARIOS_DETA",
                              "USUARIOS_PRIN", "TRABAJOS_PRIN"})
            Grab_sql(QStringLiteral("delete from [%1]").arg(QLatin1String(t)));
        installMessaging(frame.get());
    }
    void TearDown() override
    {
        for (FrmRMNS* w : windows())
            delete w;
        noteWindows() = NoteWindows();
        Cier_cnx(other);
        FormTest::TearDown();
    }

    // A user (or group) and whether it takes part in messaging.
    static int person(const QString& code, int group = 0, int messaging = 1, const QString& type = "U")
    {
        const int key = fixture::user({.code = code, .name = code, .type = type, .group = group});
        takesPart(key, messaging);
        return key;
    }
    // The logged-in user; at level 8 every action of the forms is the user's.
    int sender(const QString& code = QStringLiteral("PEDRO"), const QString& level = QStringLiteral("8"))
    {
        const int key = logIn(code, level);
        takesPart(key, 1);
        return key;
    }
    static void takesPart(int key, int messaging)
    {
        Grab_sql(QStringLiteral("insert into [USUARIOS_DETA] (usua_rgt) select %1 where not exists "
                                "(select 1 from [USUARIOS_DETA] where usua_rgt=%1)")
                     .arg(key));
        Grab_sql(QStringLiteral("update [USUARIOS_DETA] set mens_usd=%1 where usua_rgt=%2").arg(messaging).arg(key));
    }

    QList<FrmRMNS*> windows() const { return frame ? frame->findChildren<FrmRMNS*>() : QList<FrmRMNS*>(); }

    // The frame's poll for the user, in a session of its own (another workstation).
    QList<FrmRMNS*> pollAs(int user)
    {
        if (!other) {
            EXPECT_TRUE(Abre_cnx(other, par().Base_par));
        }
        const QString me = par().Urgt_par;
        const QList<FrmRMNS*> before = windows();
        std::swap(Cnx_prin, other);
        par().Urgt_par = QString::number(user);
        frame->Mens_poll();
        std::swap(Cnx_prin, other);
        par().Urgt_par = me;
        QList<FrmRMNS*> opened;
        for (FrmRMNS* w : windows())
            if (!before.contains(w))
                opened << w;
        return opened;
    }

    FrmMENS* compose()
    {
        Abre_prs(QStringLiteral("YRA"));
        auto* f = qobject_cast<FrmMENS*>(currentForm(QStringLiteral("FrmMENS")));
        EXPECT_TRUE(f);
        if (f)
            settle(f);
        return f;
    }
    // The composition form an opener other than the menu opened.
    FrmMENS* opened() const
    {
        for (Form* open : frame->forms())
            if (auto* f = qobject_cast<FrmMENS*>(open))
                return f;
        return nullptr;
    }
    static QTreeWidgetItem* row(FrmMENS* f, int key)
    {
        auto* list = find<QTreeWidget>(f, QStringLiteral("Usua_lvw"));
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(0) == QString::number(key))
                return list->topLevelItem(i);
        return nullptr;
    }
    static void tick(FrmMENS* f, int key)
    {
        QTreeWidgetItem* item = row(f, key);
        ASSERT_TRUE(item) << key;
        item->setCheckState(0, Qt::Checked);
    }
    // The subject typed and left, as the user does.
    void subject(FrmMENS* f, const QString& text)
    {
        type(f, QStringLiteral("Nomb_trb"), text);
        key(f, Qt::Key_Return);
    }

    ConnectionPtr other;
    // Today, read once: the messages' day and the program's.
    const QDate day = QDate::currentDate();
};

// ---- composition and delivery ----

TEST_F(Messages, GroupMessageWithReturnNoticeReachesEveryMemberOnceThroughThePoll)
{
    inicio().Mens_par = true;
    const int pedro = sender();
    const int caja = person(QStringLiteral("CAJA"), 0, 1, QStringLiteral("G"));
    const int ana = person(QStringLiteral("ANA"), caja);
    const int luis = person(QStringLiteral("LUIS"), caja, 0); // not in messaging: the group reaches him
    person(QStringLiteral("BAJA"), 0, 1);
    Grab_sql(QStringLiteral("update [USUARIOS_PRIN] set anul=now() where usua_usu='BAJA'"));
    Grab_sql(QStringLiteral("insert into [ACCESOS_PRIN] (usua_rgt, fech_acc_ingr) values (%1, '2026-03-01 08:00'), "
                            "(%1, '2026-03-02 09:15')")
                 .arg(ana));

    FrmMENS* f = compose();
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Nuevo"));
    EXPECT_FALSE(f->Datos()->isEnabled());
    // Groups first, then users by name; the cancelled one and those out of messaging are left out.
    QStringList listed;
    auto* users = find<QTreeWidget>(f, QStringLiteral("Usua_lvw"));
    for (int i = 0; i < users->topLevelItemCount(); ++i)
        listed << users->topLevelItem(i)->text(2);
    EXPECT_EQ(listed, (QStringList{"CAJA", "ANA", "PEDRO"}));
    EXPECT_EQ(row(f, ana)->text(3), regionalText(QDateTime(QDate(2026, 3, 2), QTime(9, 15))));
    EXPECT_EQ(row(f, pedro)->text(3), QString());

    subject(f, QStringLiteral("cita de mañana"));
    EXPECT_TRUE(f->Datos()->isEnabled());
    EXPECT_TRUE(find<QCheckBox>(f, QStringLiteral("Avis_trb"))->isChecked());
    EXPECT_TRUE(f->findChild<QRadioButton*>(QStringLiteral("Prio_trb_norm"))->isChecked());
    EXPECT_TRUE(f->findChild<QRadioButton*>(QStringLiteral("Envi_trb_inme"))->isChecked());
    EXPECT_TRUE(find<QGroupBox>(f, QStringLiteral("Fech_frm"))->isHidden());
    EXPECT_EQ(find<QLineEdit>(f, QStringLiteral("Fech_trb_cadu"))->text(),
              day.addDays(365).toString(QStringLiteral("dd/MM/yyyy")));
    type(f, QStringLiteral("Deta_trb"), QStringLiteral("Traer la historia de O'Brien"));
    tick(f, caja);
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_TRUE(f->atRest());

    Recordset rs = Abre_rst(QStringLiteral(
        "select usua_rgt_dest, asun_mns, deta_mns, avis_mns, tipo_mns, prio_mns, usua_rgt_orig, area_mns, regi_rgt, "
        "fech_mns_cadu from [MENSAJES_PRIN] order by usua_rgt_dest"));
    QList<int> to;
    for (; !rs.eof(); rs.moveNext()) {
        to << rs.field(0).toInt();
        EXPECT_EQ(rs.text(1), QStringLiteral("CITA DE MAÑANA"));
        EXPECT_EQ(rs.text(2), QStringLiteral("Traer la historia de O'Brien"));
        EXPECT_EQ(rs.field(3).toInt(), 1);
        EXPECT_EQ(rs.text(4), QStringLiteral("M"));
        EXPECT_EQ(rs.field(5).toInt(), 1);
        EXPECT_EQ(rs.field(6).toInt(), pedro);
        EXPECT_TRUE(rs.isNull(7));
        EXPECT_EQ(rs.field(8).toInt(), 0);
        EXPECT_EQ(rs.field(9).toDateTime().date(), day.addDays(365));
    }
    EXPECT_EQ(to, (QList<int>{ana, luis}));
    EXPECT_EQ(Rspt_sql(QStringLiteral(
                  "select rtrim(area_trb) || '|' || deta_trb from [TRABAJOS_PRIN] where acci_trb='Nuevo'")),
              QStringLiteral("MENSAJES A USUARIOS|CITA DE MAÑANA"));

    // Ana's workstation: one window, her message, once.
    scriptedSeams().sounds.clear();
    QList<FrmRMNS*> got = pollAs(ana);
    ASSERT_EQ(got.size(), 1);
    FrmRMNS* w = got.first();
    EXPECT_TRUE(w->windowTitle().startsWith(QLatin1String("Mensaje de PEDRO ("))) << w->windowTitle().toStdString();
    EXPECT_EQ(find<QLabel>(w, QStringLiteral("Asun_trb"))->text(), QStringLiteral("CITA DE MAÑANA !!"));
    EXPECT_EQ(find<QTextEdit>(w, QStringLiteral("Deta_trb"))->toPlainText(),
              QStringLiteral("Traer la historia de O'Brien"));
    EXPECT_FALSE(find<QPushButton>(w, QStringLiteral("Contestar"))->isHidden());
    EXPECT_TRUE(find<QPushButton>(w, QStringLiteral("Autorizar"))->isHidden());
    EXPECT_EQ(scriptedSeams().sounds, QStringList{par().Plan_par + QStringLiteral("ringin1.wav")});
    EXPECT_TRUE(pollAs(ana).isEmpty());
    ASSERT_EQ(pollAs(luis).size(), 1);

    // Back at Pedro's: one return notice from each of them, short, without buttons.
    scriptedSeams().sounds.clear();
    got = pollAs(pedro);
    ASSERT_EQ(got.size(), 2);
    QStringList notices;
    for (FrmRMNS* n : got) {
        notices << n->windowTitle().section(QLatin1Char('('), 0, 0);
        EXPECT_EQ(n->height(), twipsToPx(1260));
        EXPECT_TRUE(find<QPushButton>(n, QStringLiteral("Contestar"))->isHidden()
                    && find<QPushButton>(n, QStringLiteral("Autorizar"))->isHidden());
        EXPECT_EQ(find<QLabel>(n, QStringLiteral("Asun_trb"))->text(), QStringLiteral("CITA DE MAÑANA !!"));
    }
    EXPECT_EQ(notices, (QStringList{"Aviso de Retorno de ANA ", "Aviso de Retorno de LUIS "}));
    EXPECT_EQ(scriptedSeams().sounds.value(0), par().Plan_par + QStringLiteral("ringin0.wav"));
    EXPECT_TRUE(pollAs(pedro).isEmpty());
}

TEST_F(Messages, ReplyGoesToTheSenderWithTheSubjectAndRecordOfTheMessage)
{
    inicio().Mens_par = true;
    const int pedro = person(QStringLiteral("PEDRO"));
    const int ana = sender(QStringLiteral("ANA"));
    Agre_mns(ana, QDateTime(), QStringLiteral("ESTUDIO !! LISTO"), QStringLiteral("ver"), QString(), 0,
             QStringLiteral("M"), 2, QDateTime(), pedro, QStringLiteral("PAC"), 42);
    const QList<FrmRMNS*> got = pollAs(ana);
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(find<QLabel>(got.first(), QStringLiteral("Regi_fij"))->text(), QStringLiteral("42"));

    // A click on the photo replies too.
    QTest::mouseClick(find<QLabel>(got.first(), QStringLiteral("Foto_trb")), Qt::LeftButton);
    pump();
    EXPECT_TRUE(windows().isEmpty());
    FrmMENS* f = opened();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    EXPECT_TRUE(find<QGroupBox>(f, QStringLiteral("Dist_frm"))->isHidden());
    EXPECT_FALSE(find<QLineEdit>(f, QStringLiteral("Nomb_trb"))->isEnabled());
    EXPECT_EQ(find<QLineEdit>(f, QStringLiteral("Nomb_trb"))->text(), QStringLiteral("ESTUDIO LISTO"));
    EXPECT_EQ(find<QLineEdit>(f, QStringLiteral("Usua_trb"))->text(), QString::number(pedro));
    EXPECT_TRUE(f->Datos()->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), find<QTextEdit>(f, QStringLiteral("Deta_trb")));
    type(f, QStringLiteral("Deta_trb"), QStringLiteral("Gracias"));
    QPointer<FrmMENS> alive(f);
    choose(f, QStringLiteral("Aceptar"));
    pump();
    EXPECT_FALSE(alive); // closed after confirming
    Recordset rs = Abre_rst(QStringLiteral("select usua_rgt_orig, asun_mns, area_mns, regi_rgt, deta_mns "
                                           "from [MENSAJES_PRIN] where usua_rgt_dest=%1")
                                .arg(pedro));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(0).toInt(), ana);
    EXPECT_EQ(rs.text(1), QStringLiteral("ESTUDIO LISTO"));
    EXPECT_EQ(rs.text(2), QStringLiteral("PAC"));
    EXPECT_EQ(rs.field(3).toInt(), 42);
    EXPECT_EQ(rs.text(4), QStringLiteral("Gracias"));
}

// The subject takes no more than the writer keeps of it.
TEST_F(Messages, TheSubjectTakesNoMoreThanItsColumn)
{
    inicio().Mens_par = true;
    sender();
    FrmMENS* f = compose();
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Nuevo"));
    auto* box = find<QLineEdit>(f, QStringLiteral("Nomb_trb"));
    box->insert(QString(70, QLatin1Char('Z')));
    EXPECT_EQ(box->text(), QString(64, QLatin1Char('Z')));
}

TEST_F(Messages, ConfirmingNeedsASubjectARecipientAndDatesThatRead)
{
    inicio().Mens_par = true;
    sender();
    const int ana = person(QStringLiteral("ANA"));
    FrmMENS* f = compose();
    ASSERT_TRUE(f);
    const QString missing = QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!");
    choose(f, QStringLiteral("Nuevo"));
    subject(f, QStringLiteral("aviso"));
    scriptedUi().expect(missing); // nobody ticked
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));

    tick(f, ana);
    find<QLineEdit>(f, QStringLiteral("Fech_trb_cadu"))->setText(QStringLiteral("31/02/2027")); // no such day
    scriptedUi().expect(missing);
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_EQ(backColor(find<QLineEdit>(f, QStringLiteral("Fech_trb_cadu"))), ErrorColor);

    // Deferred: today at this minute offered; a time that does not read is refused too.
    find<QLineEdit>(f, QStringLiteral("Fech_trb_cadu"))->setText(QStringLiteral("01/03/2031"));
    QTest::mouseClick(f->findChild<QRadioButton*>(QStringLiteral("Envi_trb_dife")), Qt::LeftButton);
    EXPECT_FALSE(find<QGroupBox>(f, QStringLiteral("Fech_frm"))->isHidden());
    EXPECT_EQ(find<QLineEdit>(f, QStringLiteral("Fech_trb"))->text(), day.toString(QStringLiteral("dd/MM/yyyy")));
    find<QLineEdit>(f, QStringLiteral("Fech_trb"))->setText(QStringLiteral("01/02/2030"));
    find<QLineEdit>(f, QStringLiteral("Hora_trb"))->setText(QStringLiteral("25:00"));
    scriptedUi().expect(missing);
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_EQ(Rspt_sql(QStringLiteral("select count(*) from [MENSAJES_PRIN]")), QStringLiteral("0"));

    find<QLineEdit>(f, QStringLiteral("Hora_trb"))->setText(QStringLiteral("10:30"));
    f->findChild<QRadioButton*>(QStringLiteral("Prio_trb_alta"))->setChecked(true);
    find<QCheckBox>(f, QStringLiteral("Avis_trb"))->setChecked(false);
    choose(f, QStringLiteral("Aceptar"));
    Recordset rs = Abre_rst(QStringLiteral("select fech_mns, fech_mns_cadu, prio_mns, avis_mns from [MENSAJES_PRIN]"));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(0).toDateTime(), QDateTime(QDate(2030, 2, 1), QTime(10, 30)));
    EXPECT_EQ(rs.field(1).toDateTime().date(), QDate(2031, 3, 1));
    EXPECT_EQ(rs.field(2).toInt(), 2);
    EXPECT_EQ(rs.field(3).toInt(), 0);
    EXPECT_TRUE(pollAs(ana).isEmpty()); // not due yet

    // With messaging off nobody is offered, so nothing can be sent.
    inicio().Mens_par = false;
    choose(f, QStringLiteral("Nuevo"));
    EXPECT_EQ(find<QTreeWidget>(f, QStringLiteral("Usua_lvw"))->topLevelItemCount(), 0);
    subject(f, QStringLiteral("otro"));
    scriptedUi().expect(missing);
    choose(f, QStringLiteral("Aceptar"));
}

TEST_F(Messages, AnAuthorisationRequestKeepsItsFirstAuthoriser)
{
    const int ana = sender(QStringLiteral("ANA"));
    const int luis = person(QStringLiteral("LUIS"));
    const int pedro = person(QStringLiteral("PEDRO"));
    const int request = Rspt_sql(QStringLiteral("insert into [AUTORIZA_PRIN] (usua_rgt_soli, fech_aut_soli) "
                                                "values (%1, now()) returning auto_rgt")
                                     .arg(ana))
                            .toInt();
    for (int to : {luis, pedro})
        Agre_mns(to, QDateTime(), QStringLiteral("DESCUENTO"), QStringLiteral("20 %"), QString(), 0,
                 QStringLiteral("U"), 1, QDateTime(), ana, QString(), request);
    const QList<FrmRMNS*> atLuis = pollAs(luis);
    const QList<FrmRMNS*> atPedro = pollAs(pedro);
    ASSERT_EQ(atLuis.size(), 1);
    ASSERT_EQ(atPedro.size(), 1);
    EXPECT_TRUE(atLuis.first()->windowTitle().startsWith(QStringLiteral("Solicitud de Autorización de ANA")));
    EXPECT_FALSE(find<QPushButton>(atLuis.first(), QStringLiteral("Autorizar"))->isHidden());
    EXPECT_TRUE(find<QPushButton>(atLuis.first(), QStringLiteral("Contestar"))->isHidden());

    par().Urgt_par = QString::number(luis);
    QTest::mouseClick(find<QPushButton>(atLuis.first(), QStringLiteral("Autorizar")), Qt::LeftButton);
    par().Urgt_par = QString::number(pedro);
    QTest::mouseClick(find<QPushButton>(atPedro.first(), QStringLiteral("Autorizar")), Qt::LeftButton);
    pump();
    EXPECT_TRUE(windows().isEmpty());
    EXPECT_EQ(Rspt_sql(QStringLiteral("select usua_rgt_auto from [AUTORIZA_PRIN] where auto_rgt=%1").arg(request)),
              QString::number(luis));
}

TEST_F(Messages, ANoteOfARecordIsComposedWithItsAreaAndShownWithoutReply)
{
    inicio().Mens_par = true;
    const int pedro = sender();
    const int ana = person(QStringLiteral("ANA"));
    Nota_reg(QStringLiteral("Nuevo"), QStringLiteral("PAC"), 7, nullptr);
    FrmMENS* f = opened();
    ASSERT_TRUE(f);
    settle(f);
    EXPECT_FALSE(find<QGroupBox>(f, QStringLiteral("Dist_frm"))->isHidden());
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    subject(f, QStringLiteral("control"));
    tick(f, ana);
    choose(f, QStringLiteral("Aceptar"));
    pump();
    const QString key = Rspt_sql(QStringLiteral("select mens_rgt from [MENSAJES_PRIN] where area_mns='PAC' and "
                                                "regi_rgt=7 and usua_rgt_orig=%1")
                                     .arg(pedro));
    ASSERT_FALSE(key.isEmpty());
    Nota_reg(QStringLiteral("Ver"), QString(), key.toInt(), nullptr);
    ASSERT_EQ(windows().size(), 1);
    EXPECT_TRUE(find<QPushButton>(windows().first(), QStringLiteral("Contestar"))->isHidden());
    EXPECT_EQ(find<QLabel>(windows().first(), QStringLiteral("Asun_trb"))->text(), QStringLiteral("CONTROL !!"));
}

// ---- the message queries ----

class Queries : public Messages {
protected:
    FrmCMNS* query(const QString& code)
    {
        Abre_prs(code);
        FrmCMNS* f = nullptr;
        for (Form* open : frame->forms())
            if (auto* q = qobject_cast<FrmCMNS*>(open); q && !seen.contains(q))
                f = q;
        EXPECT_TRUE(f);
        if (f) {
            seen << f;
            settle(f);
        }
        return f;
    }
    static QStringList subjects(FrmCMNS* f)
    {
        QStringList out;
        auto* list = find<QTreeWidget>(f, QStringLiteral("Anal_lvw"));
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(2);
        return out;
    }
    static void message(int from, int to, const char* subject, const QDateTime& due, const QString& type = "M",
                        const QString& detail = QStringLiteral("texto"))
    {
        Agre_mns(to, due, QLatin1String(subject), detail, QString(), 0, type, 1, due.addDays(30), from, QString(), 0);
    }
    QList<FrmCMNS*> seen;
};

TEST_F(Queries, EachModeListsTheUsersOwnUnlessTheLevelAsANumberSeesAll)
{
    const int ana = sender(QStringLiteral("ANA"), QStringLiteral("5"));
    const int luis = person(QStringLiteral("LUIS"));
    const int pedro = person(QStringLiteral("PEDRO"));
    const QDate day(2026, 5, 10);
    message(ana, luis, "DE ANA", QDateTime(day, QTime(9, 0)));
    message(luis, ana, "PARA ANA", QDateTime(day, QTime(10, 0)));
    message(luis, pedro, "ENTRE OTROS", QDateTime(day, QTime(11, 0)));
    message(luis, ana, "AL FILO", QDateTime(day.addDays(1), QTime(0, 0))); // midnight after Hasta: listed
    message(luis, ana, "TARDE", QDateTime(day.addDays(1), QTime(0, 1)));
    message(luis, ana, "AVISO", QDateTime(day, QTime(12, 0)), QStringLiteral("S"));
    message(luis, ana, "PEDIDO", QDateTime(day, QTime(12, 0)), QStringLiteral("U"));

    FrmCMNS* sent = query(QStringLiteral("YRDA"));
    ASSERT_TRUE(sent);
    EXPECT_TRUE(sent->windowTitle().startsWith(QLatin1String("CONSULTA DE MENSAJES ENVIADOS (")));
    EXPECT_EQ(find<QTreeWidget>(sent, QStringLiteral("Anal_lvw"))->headerItem()->text(1), QStringLiteral("Enviado"));
    EXPECT_EQ(find<QTreeWidget>(sent, QStringLiteral("Anal_lvw"))->headerItem()->text(4),
              QStringLiteral("Destinatario"));
    find<QDateEdit>(sent, QStringLiteral("Fini_trb"))->setDate(day);
    find<QDateEdit>(sent, QStringLiteral("Ffin_trb"))->setDate(day);
    key(sent, Qt::Key_F5);
    ASSERT_EQ(subjects(sent), QStringList{"DE ANA"});
    EXPECT_EQ(find<QTreeWidget>(sent, QStringLiteral("Anal_lvw"))->topLevelItem(0)->text(4), QStringLiteral("LUIS"));

    FrmCMNS* received = query(QStringLiteral("YRDB"));
    ASSERT_TRUE(received);
    EXPECT_TRUE(received->windowTitle().startsWith(QLatin1String("CONSULTA DE MENSAJES RECIBIDOS (")));
    EXPECT_EQ(find<QTreeWidget>(received, QStringLiteral("Anal_lvw"))->headerItem()->text(4),
              QStringLiteral("Remitente"));
    find<QDateEdit>(received, QStringLiteral("Fini_trb"))->setDate(day);
    find<QDateEdit>(received, QStringLiteral("Ffin_trb"))->setDate(day);
    key(received, Qt::Key_F5);
    EXPECT_EQ(subjects(received), (QStringList{"AL FILO", "PARA ANA"}));

    // From level 9 every message is seen; "10" is above 9 as a number, though not as a text.
    for (const char* level : {"9", "10"}) {
        SCOPED_TRACE(level);
        par().Acce_par = QLatin1String(level);
        key(sent, Qt::Key_F5);
        EXPECT_EQ(subjects(sent).size(), 4);
        EXPECT_TRUE(subjects(sent).contains(QStringLiteral("ENTRE OTROS")));
    }

    // Hasta before Desde: nothing.
    find<QDateEdit>(sent, QStringLiteral("Ffin_trb"))->setDate(day.addDays(-1));
    key(sent, Qt::Key_F5);
    EXPECT_TRUE(subjects(sent).isEmpty());
    scriptedUi().expect(QStringLiteral("Hoja Vacía !!"));
    for (QAction* a : find<QToolBar>(sent, QStringLiteral("Anal_bar"))->actions())
        if (a->data().toString() == QLatin1String("Ver"))
            a->trigger();
}

TEST_F(Queries, ReceivedRowsSeenFirstAndTheFilterAsTyped)
{
    const int ana = sender(QStringLiteral("ANA"));
    const int luis = person(QStringLiteral("LUIS"));
    const QDateTime due = scriptedSeams().now().addSecs(-3600);
    message(luis, ana, "PRIMERO", due);
    EXPECT_EQ(pollAs(ana).size(), 1); // seen
    message(luis, ana, "NUNCA VISTO", due.addSecs(60));
    message(luis, ana, "O'HARA 50% LISTO", due.addSecs(120), QStringLiteral("M"), QStringLiteral("detalle"));
    message(luis, ana, "OTRO 50 LISTO", due.addSecs(180), QStringLiteral("M"), QStringLiteral("Con Minusculas"));
    message(luis, ana, "SEGUNDO", due.addSecs(240));
    EXPECT_EQ(pollAs(ana).size(), 4);
    message(luis, ana, "PENDIENTE", due.addSecs(300));

    FrmCMNS* f = query(QStringLiteral("YRDB"));
    ASSERT_TRUE(f);
    find<QDateEdit>(f, QStringLiteral("Fini_trb"))->setDate(due.date());
    key(f, Qt::Key_F5);
    const QStringList all = subjects(f);
    ASSERT_EQ(all.size(), 6);
    EXPECT_EQ(all.last(), QStringLiteral("PENDIENTE")); // never seen: last, its Recibido empty
    EXPECT_EQ(find<QTreeWidget>(f, QStringLiteral("Anal_lvw"))->topLevelItem(5)->text(1), QString());
    EXPECT_FALSE(find<QTreeWidget>(f, QStringLiteral("Anal_lvw"))->topLevelItem(0)->text(1).isEmpty());

    const struct {
        const char* filter;
        QStringList found;
    } cases[] = {
        {"o'hara", {"O'HARA 50% LISTO"}}, {"50%", {"O'HARA 50% LISTO"}}, {"minusculas", {"OTRO 50 LISTO"}}, {"_0", {}}};
    for (const auto& c : cases) {
        find<QLineEdit>(f, QStringLiteral("Filt_trb"))->setText(QString::fromUtf8(c.filter));
        key(f, Qt::Key_F5);
        EXPECT_EQ(subjects(f), c.found) << c.filter;
    }

    // A message opened from the list shows its reply button; nothing is marked.
    find<QLineEdit>(f, QStringLiteral("Filt_trb"))->setText(QStringLiteral("pendiente"));
    key(f, Qt::Key_F5);
    auto* list = find<QTreeWidget>(f, QStringLiteral("Anal_lvw"));
    list->setCurrentItem(list->topLevelItem(0));
    list->setFocus();
    const QList<FrmRMNS*> before = windows();
    key(f, Qt::Key_Return);
    FrmRMNS* shown = nullptr;
    for (FrmRMNS* w : windows())
        shown = before.contains(w) ? shown : w;
    ASSERT_TRUE(shown);
    EXPECT_FALSE(find<QPushButton>(shown, QStringLiteral("Contestar"))->isHidden());
    EXPECT_TRUE(shown->windowTitle().startsWith(QLatin1String("Mensaje de LUIS (")))
        << shown->windowTitle().toStdString();
    EXPECT_EQ(Rspt_sql(QStringLiteral("select count(*) from [MENSAJES_ACEP]")), QStringLiteral("5"));
}

} // namespace
} // namespace velmor::test
