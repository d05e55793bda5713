// The toolbox: F7 on a form, the forms handing themselves over while it is loaded, the photo
// over the buttons, and its bar administration giving a limited user an action.
#include "admin/FrmACCE.h"
#include "admin/forms.h"
#include "core/literals.h"
#include "core/sqlexec.h"
#include "messaging/FrmZERN.h"
#include "support/formtest.h"

#include <QBuffer>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace velmor::test {
namespace {

class FrmCAJE final : public Form {
public:
    FrmCAJE() : Form(QStringLiteral("FrmCAJE"), QStringLiteral("CAJEROS"))
    {
        Arma_bar({QStringLiteral("ABM")});
        addText(Inicial_frm(), QStringLiteral("Caje_trb"), QStringLiteral("Código :"), 4);
    }
};

class Toolbox : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        for (const char* t : {"PROCESOS_USUA", "PROCESOS_OBJE", "PROCESOS_AVIS", "PROCESOS_PRIN", "USUARIOS_DETA",
                              "USUARIOS_PRIN", "TRABAJOS_PRIN"})
            Grab_sql(QStringLiteral("delete from [%1]").arg(QLatin1String(t)));
        registerAdminForms();
        installToolbox(frame.get());
    }
    void TearDown() override
    {
        delete FrmZERN::instance();
        FormTest::TearDown();
    }
    void become(int key, const QString& code, const QString& level)
    {
        par().Urgt_par = QString::number(key);
        par().Usua_par = code;
        par().Acce_par = level;
    }
    static QAction* tool(FrmZERN* t, const QString& word)
    {
        for (QAction* a : t->Caja_bar()->actions())
            if (a->data().toString() == word)
                return a;
        ADD_FAILURE() << "no tool " << word.toStdString();
        return nullptr;
    }
};

// F7 shows the toolbox on the form; its "Configuracion" administers that form's bar, and what
// it grants a limited user is what the user then finds enabled.
TEST_F(Toolbox, F7ConfigurationGrantsAnActionToALimitedUser)
{
    const int perez = logIn(QStringLiteral("PEREZ"), QStringLiteral("6"));
    logIn(QStringLiteral("ADMIN"), QStringLiteral("9"));
    inicio().loggedIn = true;
    auto* f = open(new FrmCAJE);
    key(f, Qt::Key_F7);
    FrmZERN* t = FrmZERN::instance();
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->isVisible());
    EXPECT_EQ(t->origin(), f);
    EXPECT_TRUE(t->Caja_bar()->isVisible());
    EXPECT_TRUE(frame->Gene_tmr()->isActive());

    bool administered = false;
    scriptedSeams().duringModal = [&](QDialog* d) {
        auto* acce = d->findChild<FrmACCE*>();
        ASSERT_TRUE(acce);
        d->show();
        pump();
        EXPECT_EQ(acce->Orig_trb()->text(), QStringLiteral("FRMCAJE"));
        QTreeWidget* cadm = acce->Cadm_lvw();
        cadm->clearSelection();
        for (int r = 0; r < cadm->topLevelItemCount(); ++r)
            if (cadm->topLevelItem(r)->text(0) == QLatin1String("PEREZ"))
                cadm->topLevelItem(r)->setSelected(true);
        for (int c = 0; c < cadm->columnCount(); ++c)
            if (cadm->headerItem()->text(c) == QLatin1String("Nuevo"))
                emit cadm->header()->sectionClicked(c);
        choose(acce, QStringLiteral("Aceptar"));
        administered = true;
    };
    scriptedSeams().expect(QStringLiteral("modal"), QStringLiteral("1"));
    // The digit presses the button of its number: 6 is "Configuracion".
    QTest::keyClick(t, Qt::Key_6);
    pump();
    EXPECT_TRUE(administered);
    // Without "Herramientas" the toolbox goes after one tool.
    EXPECT_FALSE(FrmZERN::instance());
    EXPECT_FALSE(frame->Gene_tmr()->isActive());
    EXPECT_EQ(Rspt_sql(QStringLiteral("select usua_pcu || '=' || acti_pcu from [PROCESOS_USUA] "
                                      "where proc_pcu = 'FRMCAJE'")),
              QStringLiteral("PEREZ=Nuevo,"));

    become(perez, QStringLiteral("PEREZ"), QStringLiteral("6"));
    auto* again = open(new FrmCAJE);
    EXPECT_TRUE(again->Comm_bar()->isEnabled(QStringLiteral("Nuevo")));
    EXPECT_FALSE(again->Comm_bar()->isEnabled(QStringLiteral("Abrir")));
}

// Loaded after login, the toolbox is told of every form made active; the photo covers the
// buttons until it is clicked, and the buttons hide again after a tool.
TEST_F(Toolbox, ActiveFormsHandThemselvesOverAndThePhotoCoversTheButtons)
{
    const int admin = logIn(QStringLiteral("ADMIN"), QStringLiteral("9"));
    QPixmap px(8, 8);
    px.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    px.save(&buffer, "PNG");
    ASSERT_TRUE(Grab_sql(QStringLiteral("update [USUARIOS_DETA] set foto_usd = decode('%1', 'hex') where usua_rgt = %2")
                             .arg(QString::fromLatin1(png.toHex()))
                             .arg(admin)));
    inicio().Herr_par = true;
    FrmZERN* t = FrmZERN::Most_her();
    EXPECT_TRUE(t->Foto_trb()->isVisible());
    EXPECT_FALSE(t->Caja_bar()->isVisible());
    EXPECT_EQ(t->helpTopic(), QStringLiteral("02"));
    EXPECT_EQ(tool(t, QStringLiteral("Configuracion"))->toolTip(), QStringLiteral("Configuración de la Prestación"));
    // The tools still to come are there, not usable.
    EXPECT_FALSE(tool(t, QStringLiteral("Mensajeria"))->isEnabled());

    auto* f = open(new FrmCAJE);
    EXPECT_EQ(t->origin(), f);
    EXPECT_EQ(t->Proc_trb()->text(), QStringLiteral("FrmCAJE"));
    EXPECT_EQ(tool(t, QStringLiteral("Configuracion"))->toolTip(), QStringLiteral("Configuración (FrmCAJE)"));

    QTest::mouseClick(t->Foto_trb(), Qt::LeftButton);
    EXPECT_TRUE(t->Caja_bar()->isVisible());
    scriptedSeams().expect(QStringLiteral("modal"), QStringLiteral("0"));
    t->Herr_nvo(QStringLiteral("Configuracion"));
    pump();
    // "Herramientas" keeps it loaded.
    ASSERT_EQ(FrmZERN::instance(), t);
    EXPECT_FALSE(t->Caja_bar()->isVisible());
    EXPECT_TRUE(frame->Gene_tmr()->isActive());
}

} // namespace
} // namespace velmor::test
