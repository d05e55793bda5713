#include "core/params.h"
#include "core/startup.h"
#include "platform/secrets/secretstore.h"
#include "support/scriptedui.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace velmor;

namespace {

// A workstation of its own: settings, workstation file and keyring start empty.
class StartSettings : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
        secrets::setStore(&keyring);
        par() = Parametros();
    }
    void TearDown() override
    {
        secrets::setStore(nullptr);
        qputenv("XDG_CONFIG_HOME", oldConfig);
    }
    QString settingsText() const
    {
        QFile f(settingsFilePath());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QTemporaryDir home;
    QByteArray oldConfig;
    mail::MemoryPasswordStore keyring;
};

TEST_F(StartSettings, SwitchesAreWholeArgumentsAndKeepTheCaseOfPathsNamesAndPasswords)
{
    EXPECT_TRUE(settingsFilePath().startsWith(home.path()));
    struct Case {
        QStringList args;
        const char* key;
        QString value;
    } cases[] = {
        {{"en:velmor"}, "EN", "VELMOR"},
        {{"us:ana", "pr:ab"}, "PR", "AB"},
        // In capitals as the login box gives them: "ß" has none of its own and stays.
        {{"us:weiß", "cl:ﬁn"}, "US", "WEIß"},
        {{"us:weiß", "cl:ﬁn"}, "CL", "ﬁN"},
        {{"SU:MiUsuario", "SP:ClaVe"}, "SU", "MiUsuario"},
        {{"SU:MiUsuario", "SP:ClaVe"}, "SP", "ClaVe"},
        {{"SNA:servidor2"}, "SNA", "servidor2"},
        {{"SPA:Alterna"}, "SPA", "Alterna"},
        {{"SN:/run/Velmor/sock"}, "SN", "/run/Velmor/sock"},
        {{"UB:/home/Ana/Velmor/"}, "UB", "/home/Ana/Velmor/"},
        // A value that holds another key and a colon is still only its own switch's value.
        {{"UB:/datos/EN:/x/"}, "EN", ""},
        {{"UB:/datos/SNA:x/"}, "SNA", ""},
        // "SN:" is not the start of "SNA:".
        {{"SNA:alterno"}, "SN", ""},
        // A bare "KEY:" takes the next word, as blanks after the colon are skipped.
        {{"EN:", "prueba"}, "EN", "PRUEBA"},
        {{"EN:"}, "EN", ""},
        {{"xEN:VELMOR"}, "EN", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString() + " -> " + c.key);
        EXPECT_EQ(Parm_ini(c.args, QLatin1String(c.key)), c.value);
    }
    // Flags are arguments of their own: a folder starting with "/p" or "/r" is none.
    EXPECT_TRUE(hasFlag({"/p"}, "/P"));
    EXPECT_TRUE(hasFlag({"EN:X", "/R"}, "/R"));
    EXPECT_FALSE(hasFlag({"UB:/proyectos/", "/pruebas/"}, "/P"));
    EXPECT_FALSE(hasFlag({"/ruta/"}, "/R"));
}

TEST_F(StartSettings, AnUnknownKeyIsToldAndGivesNothing)
{
    test::scriptedUi().expect("Parámetro Incorrecto XX !!");
    EXPECT_EQ(Parm_ini({"XX:1"}, "XX"), "");
    ASSERT_FALSE(test::scriptedUi().shown().isEmpty());
    EXPECT_EQ(test::scriptedUi().shown().last().style, MB::Critical);
}

TEST_F(StartSettings, SlashRStoresTheGivenSwitchesWithPasswordsOnlyInTheKeyring)
{
    Parm_ini({"/r", "EN:prueba", "SP:Secreta", "SNA:alterno", "US:ana"}, "EN");
    Parm_ini({"/r", "EN:prueba", "SP:Secreta", "SNA:alterno", "US:ana"}, "SP");
    Parm_ini({"/r", "EN:prueba", "SP:Secreta", "SNA:alterno", "US:ana"}, "SNA");
    Parm_ini({"/r", "EN:prueba", "SP:Secreta", "SNA:alterno", "US:ana"}, "US");
    // A start without switches reads what was stored; the alternate server is never stored.
    EXPECT_EQ(Parm_ini({}, "EN"), "PRUEBA");
    EXPECT_EQ(Parm_ini({}, "SP"), "Secreta");
    EXPECT_EQ(Parm_ini({}, "US"), "ANA");
    EXPECT_EQ(Parm_ini({}, "SNA"), "");
    const QString ini = settingsText();
    EXPECT_TRUE(ini.contains("[MotorPrincipal]"));
    EXPECT_TRUE(ini.contains("EN=PRUEBA"));
    EXPECT_TRUE(ini.contains("[Usuario]"));
    EXPECT_FALSE(ini.contains("Secreta"));
    EXPECT_FALSE(ini.contains("SP="));
    QString kept;
    EXPECT_TRUE(keyring.read("MotorPrincipal/SP", &kept, nullptr));
    EXPECT_EQ(kept, "Secreta");

    // The command line wins over the store; an empty value with /R removes what is stored, and
    // a switch absent from a /R start keeps its stored value.
    EXPECT_EQ(Parm_ini({"EN:otro"}, "EN"), "OTRO");
    EXPECT_EQ(Parm_ini({"/R", "EN:"}, "EN"), "");
    EXPECT_EQ(Parm_ini({"/R", "EN:"}, "US"), "ANA");
    EXPECT_EQ(Parm_ini({}, "EN"), "");
    bool stored = true;
    readSetting("EN", &stored);
    EXPECT_FALSE(stored);
    EXPECT_EQ(Parm_ini({"/R", "SP:"}, "SP"), "");
    EXPECT_EQ(Parm_ini({}, "SP"), "");
}

TEST_F(StartSettings, SwitchesOfTheStartFillTheRunTimeParameters)
{
    writeSetting("SN", "servidor");
    writeSetting("SPA", "Alterna");
    setCommandLine({"SU:Admin", "EN:velmor"});
    Carg_swt();
    EXPECT_EQ(par().sw("SN"), "servidor");
    EXPECT_EQ(par().sw("SU"), "Admin");
    EXPECT_EQ(par().sw("EN"), "VELMOR");
    EXPECT_EQ(par().sw("SPA"), "Alterna");
    EXPECT_EQ(par().switches.size(), 13);
    setCommandLine({});
}

TEST_F(StartSettings, WorkstationFileRoundTrip)
{
    EXPECT_TRUE(workstationFilePath().startsWith(home.path()));
    EXPECT_FALSE(readWorkstationFile().exists);
    ASSERT_TRUE(writeWorkstationFile("VELMOR_PRUEBA", "/srv/Velmor/"));
    velmor::Workstation w = readWorkstationFile();
    EXPECT_TRUE(w.exists);
    EXPECT_EQ(w.environment, "VELMOR_PRUEBA");
    EXPECT_TRUE(w.hasBase);
    EXPECT_EQ(w.base, "/srv/Velmor/");
    // An empty environment is an empty first line, not a missing one.
    ASSERT_TRUE(writeWorkstationFile("", "/srv/"));
    w = readWorkstationFile();
    EXPECT_EQ(w.environment, "");
    EXPECT_EQ(w.base, "/srv/");
    // A file of one line proposes its environment and no base folder.
    QFile f(workstationFilePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("SOLO\n");
    f.close();
    w = readWorkstationFile();
    EXPECT_EQ(w.environment, "SOLO");
    EXPECT_FALSE(w.hasBase);
}

TEST(StartArguments, PasswordsLeaveTheProcessArgumentsOnceRead)
{
    std::vector<std::string> text = {"velmor", "SP:Clave1", "CL:", "Clave2", "spa:Clave3", "UB:/x/", "SU:ana"};
    std::vector<char*> argv;
    for (std::string& t : text)
        argv.push_back(t.data());
    hideSecretArguments(int(argv.size()), argv.data());
    EXPECT_STREQ(argv[1], "SP:******");
    EXPECT_STREQ(argv[2], "CL:");
    EXPECT_STREQ(argv[3], "******");
    EXPECT_STREQ(argv[4], "spa:******");
    EXPECT_STREQ(argv[5], "UB:/x/");
    EXPECT_STREQ(argv[6], "SU:ana");
}

TEST_F(StartSettings, PasswordsWithBlanksAroundTheirKeyAreHiddenAsTheyAreRead)
{
    const struct {
        const char* key;
        std::vector<std::string> args;
    } cases[] = {
        {"CL", {" CL:secreto"}},
        {"SP", {"\tSP:secreto"}},
        {"CL", {"CL: ", "secreto"}},
        {"SPA", {" spa: secreto ", "CL:"}},
        {"SP", {"SP:primero", "SP:secreto"}}, // the start reads the first; none stays visible
    };
    for (const auto& c : cases) {
        std::vector<std::string> text = {"velmor"};
        text.insert(text.end(), c.args.begin(), c.args.end());
        std::vector<char*> argv;
        for (std::string& t : text)
            argv.push_back(t.data());
        auto args = [&] {
            QStringList out;
            for (size_t i = 1; i < argv.size(); ++i)
                out << QString::fromLocal8Bit(argv[i]);
            return out;
        };
        EXPECT_FALSE(Parm_ini(args(), c.key).isEmpty()) << c.key;
        hideSecretArguments(int(argv.size()), argv.data());
        const QString read = Parm_ini(args(), c.key);
        EXPECT_FALSE(read.isEmpty()) << c.args[0];
        EXPECT_EQ(read, QString(read.size(), u'*')) << c.args[0];
        for (char* a : argv) {
            EXPECT_EQ(std::strstr(a, "secreto"), nullptr) << c.args[0];
            EXPECT_EQ(std::strstr(a, "primero"), nullptr) << c.args[0];
        }
    }
}

TEST(StartArguments, ComputerAndUserNames)
{
    EXPECT_FALSE(Nomb_equ("NPC").isEmpty());
    EXPECT_FALSE(Nomb_equ("USR").isEmpty());
    EXPECT_EQ(Nomb_equ("XYZ"), "");
    EXPECT_TRUE(defaultBaseFolder().endsWith("/velmor/"));
}

TEST(StartArguments, TestsKeepOutOfTheUsersFolders)
{
    const QString home = QDir::homePath();
    for (const QString& path : {settingsFilePath(), workstationFilePath(), defaultBaseFolder()})
        EXPECT_FALSE(path.startsWith(home + "/.config") || path.startsWith(home + "/.local")) << path.toStdString();
}

} // namespace
