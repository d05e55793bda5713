#pragma once

// A form test on an environment of its own, generated through the generation window as the start
// form does it: the window really runs until it closes itself, and the environment is dropped at
// the end of the test.
#include "admin/FrmENTO.h"
#include "admin/FrmPGEN.h"
#include "admin/logic/seeding.h"
#include "platform/mail/passwordstore.h"
#include "platform/secrets/secretstore.h"
#include "schema/environment.h"
#include "support/masterform.h"
#include "support/sandbox.h"
#include "support/scriptedseams.h"

#include <QTest>

#include <unistd.h>

namespace velmor::test {

// The scripted seams, except that a modal window is shown until it closes itself.
class ModalRunningSeams final : public Seams {
public:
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
        if (!qobject_cast<FrmENTO*>(dialog))
            return scriptedSeams().runModal(dialog);
        dialog->show();
        EXPECT_TRUE(QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 280000));
        return dialog->result();
    }
};

class NewEnvironmentTest : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        secrets::setStore(&keyring);
        ASSERT_TRUE(keyring.write(FrmENTO::initialPasswordKey(), QStringLiteral("Inicial1"), nullptr));
        setSeams(&seams);
        name = QStringLiteral("GEN_%1_ROAD").arg(getpid());
        QString error;
        ASSERT_TRUE(createEnvironment(name, &error)) << error.toStdString();
        ASSERT_TRUE(Abre_cnx(Cnx_prin, name));
        scriptedUi().expect(QStringLiteral("Desea Incorporar los Códigos Postales ?"), Answer::Cancel);
        ASSERT_TRUE(FrmENTO::generate(name));
        ASSERT_TRUE(Cnx_prin && Cnx_prin->isOpen());
        // The administrator logs in and the session reads the environment's parameters.
        const int user = logIn(QStringLiteral("ADMIN"), QStringLiteral("9"));
        FrmPGEN::Leer_par(user);
        inicio().Exit_par = false;
        inicio().Mens_par = false;
    }
    void TearDown() override
    {
        FormTest::TearDown();
        dropDatabases({name, buildDatabaseName(name), name + QStringLiteral("##")});
        setSeams(&scriptedSeams());
        secrets::setStore(nullptr);
    }

    mail::MemoryPasswordStore keyring;
    ModalRunningSeams seams;
    QString name;
};

} // namespace velmor::test
