// The keys every window answers alike, on a real form: help and the refill of a combo.
#include "core/literals.h"
#include "core/sqlexec.h"
#include "framework/combos.h"
#include "support/formtest.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>

namespace velmor::test {
namespace {

// A form with one combo filled from a query and one filled by hand.
class FrmTECL final : public Form {
public:
    FrmTECL() : Form(QStringLiteral("FrmTECL"), QStringLiteral("TECLAS"))
    {
        Arma_bar({QStringLiteral("ABM")});
        code = addText(Inicial_frm(), QStringLiteral("Codi_trb"), QStringLiteral("Código :"), 3);
        fromQuery = addCombo(Inicial_frm(), QStringLiteral("Espe_cbx"), QStringLiteral("Especialidad :"));
        Llen_cbx(fromQuery, QStringLiteral("select espe_esp, nomb_esp from [ESPECIAL_PRIN] order by espe_esp"),
                 QString(), QStringLiteral("<NINGUNO>"));
        byHand = addCombo(Inicial_frm(), QStringLiteral("Fija_cbx"), QStringLiteral("Fija :"));
        Agre_cbx(byHand, QStringLiteral("UNO"), QStringLiteral("1"));
        Tabi_ord({code, fromQuery, byHand});
    }
    QLineEdit* code;
    QComboBox* fromQuery;
    QComboBox* byHand;
};

class Keys : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        ASSERT_TRUE(base.isValid());
        par().Ubic_par = base.path() + QLatin1Char('/');
        ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [ESPECIAL_PRIN]")));
        logIn(QStringLiteral("TECLAS"), QStringLiteral("9"));
        inicio().loggedIn = true;
    }
    void addSpeciality(const char* code)
    {
        ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [ESPECIAL_PRIN] (espe_esp, nomb_esp) values (%1, %1)")
                                 .arg(Lite_txt(QLatin1String(code)))));
    }
    void helpFile(const QString& name)
    {
        QDir().mkpath(base.filePath(QStringLiteral("Ayudas")));
        QFile f(base.filePath(QStringLiteral("Ayudas/") + name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QString notice() const { return frame->statusBar()->currentMessage(); }

    QTemporaryDir base;
};

TEST_F(Keys, F1OpensTheTopicsHelpOrTellsThereIsNone)
{
    const QString none = QStringLiteral("No Hay Ayuda Disponible para Esta Ventana");
    FrmTECL* f = open(new FrmTECL, QStringLiteral("GA"));
    key(f, Qt::Key_F1);
    EXPECT_EQ(notice(), none);
    // The notice goes away by itself.
    auto* expiry = frame->statusBar()->findChild<QTimer*>();
    ASSERT_TRUE(expiry);
    EXPECT_TRUE(expiry->isActive());
    EXPECT_GT(expiry->interval(), 0);

    // A file of another topic is no help for this one; a file named after the topic is.
    helpFile(QStringLiteral("GB Otra.txt"));
    frame->statusBar()->clearMessage();
    key(f, Qt::Key_F1);
    EXPECT_EQ(notice(), none);
    helpFile(QStringLiteral("GA Resultados.txt"));
    scriptedSeams().expect(QStringLiteral("shell"), QStringLiteral("1"));
    key(f, Qt::Key_F1);
    EXPECT_EQ(scriptedSeams().shelled, QStringList{base.filePath(QStringLiteral("Ayudas/GA Resultados.txt"))});
    // An empty topic asks for any help there is.
    f->setHelpTopic(QString());
    scriptedSeams().expect(QStringLiteral("shell"), QStringLiteral("1"));
    key(f, Qt::Key_F1);
    EXPECT_EQ(scriptedSeams().shelled.size(), 2);
}

TEST_F(Keys, F4InAnyWindowOfTheSessionReachesTheLogOut)
{
    int logOuts = 0;
    inicio().logOut = [&] { ++logOuts; };
    FrmTECL* f = open(new FrmTECL);
    key(f, Qt::Key_F4);
    pump();
    EXPECT_EQ(logOuts, 1);
    // Alt+F4 is the window manager's; nobody logged in has no session to leave.
    key(f, Qt::Key_F4, Qt::AltModifier);
    inicio().loggedIn = false;
    key(f, Qt::Key_F4);
    pump();
    EXPECT_EQ(logOuts, 1);
    inicio().logOut = nullptr;
}

TEST_F(Keys, F5RefillsOnlyACombosQueryKeepingTheChoice)
{
    addSpeciality("CAR");
    FrmTECL* f = open(new FrmTECL);
    choose(f, QStringLiteral("Nuevo"));
    ASSERT_EQ(f->fromQuery->count(), 2);
    Sele_cbx(f->fromQuery, QStringLiteral("CAR"));
    addSpeciality("DER");
    f->fromQuery->setFocus();

    // Nobody logged in: F5 does nothing.
    inicio().loggedIn = false;
    key(f, Qt::Key_F5);
    EXPECT_EQ(f->fromQuery->count(), 2);
    inicio().loggedIn = true;
    key(f, Qt::Key_F5);
    ASSERT_EQ(f->fromQuery->count(), 3);
    EXPECT_EQ(f->fromQuery->itemText(0), QStringLiteral("<NINGUNO>"));
    EXPECT_EQ(Codi_cbx(f->fromQuery), QStringLiteral("CAR"));

    // A combo filled by hand has nothing to read again.
    f->byHand->setFocus();
    key(f, Qt::Key_F5);
    EXPECT_EQ(f->byHand->count(), 1);
}

} // namespace
} // namespace velmor::test
