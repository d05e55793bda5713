// The mail form of every output by mail, and a listing mailed through it to a loopback server.
#include "admin/dispatch.h"
#include "core/sqlexec.h"
#include "core/startup.h"
#include "framework/FrmMAIL.h"
#include "framework/convert.h"
#include "framework/messages.h"
#include "framework/output.h"
#include "messaging/FrmCMNS.h"
#include "platform/mail/passwordstore.h"
#include "support/formtest.h"
#include "support/smtpsink.h"

#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

class MailForm : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        salida() = OutputState();
        inicio().Corr_par = true;
    }
    void TearDown() override
    {
        resetOutputHooks();
        setMailPasswordStore(nullptr);
        QSettings(settingsFilePath(), QSettings::IniFormat).remove(QStringLiteral("Correo"));
        salida() = OutputState();
        FormTest::TearDown();
    }
    // Types into a box of the mail form key by key, as the user does.
    static void typeInto(QWidget* box, const QString& text)
    {
        box->setFocus();
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key(c.toUpper().unicode()), Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &press);
        }
    }
    static void send(FrmMAIL* form)
    {
        QAction* a = find<CommandBar>(form, QStringLiteral("Comm_bar"))->action(QStringLiteral("Enviar"));
        ASSERT_TRUE(a);
        a->trigger();
    }
};

TEST_F(MailForm, AddressesTypedUpperReachTheCallerLowerAndTheSubjectAsItStands)
{
    for (const bool derived : {true, false}) {
        salida().Corr_par_deri = derived;
        int height = 0;
        bool commentShown = false;
        scriptedSeams().duringModal = [&](QDialog* d) {
            auto* form = qobject_cast<FrmMAIL*>(d);
            ASSERT_TRUE(form);
            form->show();
            EXPECT_EQ(find<QMenu>(form, QStringLiteral("Comm_men"))->actions().size(), 1);
            EXPECT_EQ(find<QLineEdit>(form, QStringLiteral("Para_trb"))->text(), QStringLiteral("@"));
            find<QLineEdit>(form, QStringLiteral("Para_trb"))->clear();
            typeInto(find<QLineEdit>(form, QStringLiteral("Para_trb")), QStringLiteral("ana@clinica.com"));
            EXPECT_EQ(find<QLineEdit>(form, QStringLiteral("Para_trb"))->text(), QStringLiteral("ANA@CLINICA.COM"));
            typeInto(find<QLineEdit>(form, QStringLiteral("Copo_trb")), QStringLiteral("jefe@clinica.com"));
            typeInto(find<QLineEdit>(form, QStringLiteral("Asun_trb")), QStringLiteral(" ñu"));
            commentShown = find<QTextEdit>(form, QStringLiteral("Come_trb"))->isVisible();
            height = form->height();
            if (commentShown) {
                // The right button shows the format bar; its buttons act on the comment.
                EXPECT_TRUE(find<QToolBar>(form, QStringLiteral("Come_bar"))->isHidden());
                emit find<QTextEdit>(form, QStringLiteral("Come_trb"))->customContextMenuRequested(QPoint(2, 2));
                EXPECT_FALSE(find<QToolBar>(form, QStringLiteral("Come_bar"))->isHidden());
                typeInto(find<QTextEdit>(form, QStringLiteral("Come_trb")), QStringLiteral("adjunto"));
                EXPECT_EQ(find<QTextEdit>(form, QStringLiteral("Come_trb"))->toPlainText(), QStringLiteral("adjunto"));
            }
            send(form);
            EXPECT_EQ(form->result(), QDialog::Accepted);
        };
        OutputTarget t;
        t.text = QStringLiteral("@");
        t.subject = QStringLiteral("Saldo de Cuenta");
        scriptedSeams().expect(QStringLiteral("modal"), QString::number(QDialog::Accepted));
        ASSERT_TRUE(FrmMAIL::compose(t));
        EXPECT_EQ(t.text, QStringLiteral("ana@clinica.com"));
        EXPECT_EQ(t.bcc, QStringLiteral("jefe@clinica.com"));
        EXPECT_EQ(t.subject, QStringLiteral("Saldo de Cuenta ÑU"));
        EXPECT_EQ(commentShown, derived);
        EXPECT_EQ(t.comment.contains(QLatin1String("adjunto")), derived);
        static int withComment = 0;
        if (derived)
            withComment = height;
        else
            EXPECT_EQ(height, withComment - twipsToPx(2310));
    }
    // Closed without "&Enviar": nothing handed back.
    scriptedSeams().duringModal = nullptr;
    OutputTarget t;
    t.text = QStringLiteral("luis@clinica.com");
    scriptedSeams().expect(QStringLiteral("modal"), QString::number(QDialog::Rejected));
    EXPECT_FALSE(FrmMAIL::compose(t));
    EXPECT_EQ(t.text, QStringLiteral("luis@clinica.com"));
}

TEST_F(MailForm, AListingMailedThroughTheFormReachesTheServer)
{
    for (const char* t : {"MENSAJES_ACEP", "MENSAJES_PRIN", "USUARIOS_DETA", "USUARIOS_PRIN"})
        Grab_sql(QStringLiteral("delete from [%1]").arg(QLatin1String(t)));
    const int ana = logIn(QStringLiteral("ANA"), QStringLiteral("5"));
    const int luis = fixture::user({.code = QStringLiteral("LUIS"), .name = QStringLiteral("LUIS")});
    Agre_mns(luis, QDateTime(), QStringLiteral("PEDIDO DE INSUMOS"), QStringLiteral("gasas"), QString(), 0,
             QStringLiteral("M"), 1, QDateTime(), ana, QString(), 0);

    SinkThread sink("secreta");
    mail::MemoryPasswordStore store;
    setMailPasswordStore(&store);
    QString error;
    ASSERT_TRUE(storeMailSettings(
        {QStringLiteral("127.0.0.1"), sink.port(), QStringLiteral("listados@clinica.com"), mail::Security::None, 5},
        QStringLiteral("secreta"), &error))
        << error.toStdString();
    salida().Corr_par_deri = true;

    Abre_prs(QStringLiteral("YRDA"));
    auto* f = qobject_cast<FrmCMNS*>(currentForm(QStringLiteral("FrmCMNS")));
    if (!f)
        for (Form* open : frame->forms())
            f = f ? f : qobject_cast<FrmCMNS*>(open);
    ASSERT_TRUE(f);
    settle(f);
    key(f, Qt::Key_F5);
    ASSERT_EQ(find<QTreeWidget>(f, QStringLiteral("Anal_lvw"))->topLevelItemCount(), 1);

    scriptedSeams().duringModal = [](QDialog* d) {
        auto* form = qobject_cast<FrmMAIL*>(d);
        ASSERT_TRUE(form);
        form->show();
        find<QLineEdit>(form, QStringLiteral("Para_trb"))->clear();
        typeInto(find<QLineEdit>(form, QStringLiteral("Para_trb")), QStringLiteral("Compras@Clinica.com"));
        typeInto(find<QLineEdit>(form, QStringLiteral("Asun_trb")), QStringLiteral("mensajes enviados"));
        send(form);
    };
    scriptedSeams().expect(QStringLiteral("modal"), QString::number(QDialog::Accepted));
    for (QAction* a : find<QToolBar>(f, QStringLiteral("Anal_bar"))->actions())
        if (a->data().toString() == QLatin1String("Enviar"))
            a->trigger();
    pump();
    const QList<SmtpSink::Delivery> got = sink.stop();
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].from, QByteArray("listados@clinica.com"));
    EXPECT_EQ(got[0].rcpt, QList<QByteArray>{"compras@clinica.com"});
    EXPECT_EQ(got[0].user, QByteArray("listados@clinica.com"));
    EXPECT_TRUE(got[0].data.contains("MENSAJES ENVIADOS"));
    EXPECT_TRUE(got[0].data.contains("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"))
        << got[0].data.left(2000).toStdString();
}

} // namespace
} // namespace velmor::test
