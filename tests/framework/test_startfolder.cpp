// Where the file dialogs start: the folders of the general parameters, else the user's own.
#include "core/literals.h"
#include "core/sqlexec.h"
#include "framework/pictures.h"
#include "framework/seams.h"
#include "support/dbtest.h"
#include "support/scriptedseams.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velmor::test {
namespace {

// Points the session's documents and desktop folders into a temporary directory and checks where
// the file dialogs open. Each test writes its folders through name() into the general row of
// PARAMETR_PRIN, then reads the result from startFolder() or from what the scripted dialog
// recorded. The database row and the environment variable outlive a single test, so TearDown puts
// both back.
class StartFolder : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(home.isValid());
        // The desktop's user folders, as the session names them.
        config = qgetenv("XDG_CONFIG_HOME");
        // On Linux, QStandardPaths looks for user-dirs.dirs under this directory, so the documents
        // and desktop locations come from the temporary home and not from the account running the
        // tests.
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
        QDir().mkpath(home.filePath(QStringLiteral("config")));
        QFile dirs(home.filePath(QStringLiteral("config/user-dirs.dirs")));
        ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
        // The QFile is local to SetUp, so it is flushed and closed before any test body asks for a
        // folder.
        dirs.write(QStringLiteral("XDG_DOCUMENTS_DIR=\"%1\"\nXDG_DESKTOP_DIR=\"%2\"\n")
                       .arg(folder(QStringLiteral("Documentos")), folder(QStringLiteral("Escritorio")))
                       .toUtf8());
        scriptedSeams().reset();
    }
    void TearDown() override
    {
        qputenv("XDG_CONFIG_HOME", config);
        Grab_sql(QStringLiteral("delete from [PARAMETR_PRIN] where usua_rgt=0"));
        DbTest::TearDown();
    }
    QString folder(const QString& name) const { return home.filePath(name); }
    // Replaces the row instead of adding one, so a test can call it repeatedly, as the case loop
    // does, and still have a single row with usua_rgt=0.
    static void name(const QString& files, const QString& backups)
    {
        ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [PARAMETR_PRIN] where usua_rgt=0")));
        ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [PARAMETR_PRIN] (usua_rgt, plan_par, resp_par) values (0, ")
                             + Lite_txt(files) + QStringLiteral(", ") + Lite_txt(backups) + QLatin1Char(')')));
    }

    QTemporaryDir home;
    QByteArray config;
};

TEST_F(StartFolder, NamedFolderElseTheUsersOwn)
{
    const QString files = folder(QStringLiteral("Archivos de la Clínica"));
    const QString backups = folder(QStringLiteral("Respaldos"));
    const QString docs = folder(QStringLiteral("Documentos"));
    const QString desk = folder(QStringLiteral("Escritorio"));
    QDir().mkpath(files);
    QDir().mkpath(backups);
    struct Case {
        QString plan, resp;     // the general parameters' folders
        bool userFolders;       // the documents and desktop folders exist
        QString files, backups; // where the dialogs start
    };
    // The first case names its folder with a trailing slash and expects it back without one. The
    // third names folders that are never created, so they count as not named. The last has neither
    // kind and falls to the home directory.
    const Case cases[] = {
        {files + QLatin1Char('/'), backups, true, files, backups},
        {QString(), QString(), true, docs, desk},
        {folder(QStringLiteral("no existe")), folder(QStringLiteral("tampoco")), true, docs, desk},
        {QString(), QString(), false, QDir::homePath(), QDir::homePath()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plan.toStdString() + " / " + c.resp.toStdString());
        // The cases share one directory tree, so each pass sets the folders up again; the fourth
        // removes what the earlier ones created.
        for (const QString& f : {docs, desk})
            c.userFolders ? (void)QDir().mkpath(f) : (void)QDir(f).removeRecursively();
        name(c.plan, c.resp);
        EXPECT_EQ(startFolder(), c.files);
        EXPECT_EQ(startFolder(StartIn::Backups), c.backups);
    }
}

TEST_F(StartFolder, ThePhotoDialogStartsThereAndTakesEveryUsualPicture)
{
    const QString files = folder(QStringLiteral("Fotos"));
    QDir().mkpath(files);
    name(files, QString());
    QLabel pic;
    scriptedSeams().expect("open", "");
    Elig_img(&pic, 100);
    // Comparing the whole list also proves that just one dialog was opened.
    ASSERT_EQ(scriptedSeams().fileStarts, QStringList{files});
    // Stops the test here if no filter was recorded, because first() on an empty list is
    // undefined.
    ASSERT_FALSE(scriptedSeams().fileFilters.isEmpty());
    for (const char* pattern : {"*.gif", "*.bmp", "*.jpg", "*.jpeg", "*.png"})
        EXPECT_TRUE(scriptedSeams().fileFilters.first().contains(QLatin1String(pattern))) << pattern;
}

} // namespace
} // namespace velmor::test
