/*
 * Packs files into a ZIP in a temporary folder with archive::pack, then checks the volumes, the
 * extracted bytes and the error text against what went in. The fixture supplies the paths, the
 * sample bytes and the output folder, and the list that pack returns is what unpack and volumesOf
 * are then given. The first test depends on its order: the failing extractions run before the good
 * one, and the first volume is deleted last.
 */
#include "platform/archive/archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velmor;

namespace {

class Archive : public testing::Test {
protected:
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        // The file is closed when f goes out of scope, so the bytes are flushed before the caller
        // hands the path on.
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    static QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The fixed seed gives the same bytes on each run, and random bytes hardly compress, so the
    // tests can expect exact volume counts.
    static QByteArray noise(int size)
    {
        QByteArray b(size, Qt::Uninitialized);
        QRandomGenerator gen(7);
        for (char& c : b)
            c = char(gen.bounded(256));
        return b;
    }
    // mkpath also succeeds when the folder is already there, so one test may ask for it more than
    // once.
    QString outFolder()
    {
        const QString out = dir.filePath(QStringLiteral("fuera"));
        QDir().mkpath(out);
        return out;
    }
    QTemporaryDir dir;
};

TEST_F(Archive, PasswordVolumesRoundTripAndWrongPasswordRefused)
{
    const QByteArray data = noise(300 * 1024);
    const QString dump = write(QStringLiteral("CLINICA.dump"), data);
    const QString control = write(QStringLiteral("CLINICA.dump.sha256"), "abc  CLINICA.dump\n");
    const QString zip = dir.filePath(QStringLiteral("CLINICA.zip"));
    QString error;
    const QStringList volumes =
        archive::pack({dump, control}, zip, {QStringLiteral("clave ñandú"), 100 * 1024}, &error);
    // The noise alone is 300 KiB, exactly three volumes of 100 KiB, so the ZIP's own headers push
    // the set to a fourth.
    ASSERT_EQ(volumes.size(), 4) << error.toStdString();
    EXPECT_EQ(volumes.first(), zip + QStringLiteral(".001"));
    EXPECT_FALSE(QFile::exists(zip));
    for (const QString& v : volumes)
        EXPECT_LE(QFileInfo(v).size(), 100 * 1024) << v.toStdString();

    // A standard WinZip AES entry of strength 3 (256 bits): header 0x9901, AE-2, "AE", 3.
    const QByteArray first = read(volumes.first());
    EXPECT_TRUE(first.startsWith("PK\x03\x04"));
    // The literal is split because \x00AE would be read as one hex escape, and its length is given
    // because it contains NULs. The tenth byte is the literal's closing NUL, which falls on the
    // low byte of the compression method, 0 for stored.
    EXPECT_TRUE(first.contains(QByteArray("\x01\x99\x07\x00\x02\x00"
                                          "AE\x03",
                                          10)));
    EXPECT_FALSE(first.contains(data.mid(1000, 64)));

    const QString out = outFolder();
    EXPECT_TRUE(archive::unpack(volumes, QStringLiteral("clave incorrecta"), out, &error).isEmpty());
    EXPECT_TRUE(error.contains(QStringLiteral("Clave"))) << error.toStdString();
    EXPECT_TRUE(archive::unpack(volumes, QString(), out, &error).isEmpty());
    // A refused password must leave no partial dump behind.
    EXPECT_FALSE(QFile::exists(QDir(out).filePath(QStringLiteral("CLINICA.dump"))));
    // With the fourth volume left out, even the right password must fail.
    EXPECT_TRUE(archive::unpack(volumes.mid(0, 3), QStringLiteral("clave ñandú"), out, &error).isEmpty());

    // Any volume names the whole set, in order; a set without its first volume is none.
    EXPECT_EQ(archive::volumesOf(volumes[2]), volumes);
    EXPECT_EQ(archive::volumesOf(zip), QStringList());
    const QStringList back =
        archive::unpack(archive::volumesOf(volumes[0]), QStringLiteral("clave ñandú"), out, &error);
    ASSERT_EQ(back.size(), 2) << error.toStdString();
    EXPECT_EQ(QFileInfo(back[0]).fileName(), QStringLiteral("CLINICA.dump"));
    EXPECT_EQ(read(back[0]), data);
    EXPECT_EQ(QFileInfo(back[1]).fileName(), QStringLiteral("CLINICA.dump.sha256"));
    EXPECT_EQ(read(back[1]), QByteArray("abc  CLINICA.dump\n"));
    QFile::remove(volumes[0]);
    EXPECT_EQ(archive::volumesOf(volumes[1]), QStringList());
}

TEST_F(Archive, ReplacesWhatAnEarlierRunLeftOnlyWhenComplete)
{
    const QString zip = dir.filePath(QStringLiteral("CLINICA.zip"));
    QString error;
    // An earlier run cut a bigger backup into five volumes.
    ASSERT_EQ(
        archive::pack({write(QStringLiteral("CLINICA.dump"), noise(50 * 1024))}, zip, {QString(), 10 * 1024}, &error)
            .size(),
        6);
    // Now it fits in one: the stale volumes go, the archive opens without password.
    const QByteArray small = QByteArray("respaldo pequeño");
    ASSERT_EQ(archive::pack({write(QStringLiteral("CLINICA.dump"), small)}, zip, {QString(), 10 * 1024}, &error),
              QStringList{zip});
    EXPECT_FALSE(QFile::exists(zip + QStringLiteral(".001")));
    // 50 KiB of noise fills five volumes of 10 KiB and the headers need a sixth, so .006 was the
    // last of the earlier set.
    EXPECT_FALSE(QFile::exists(zip + QStringLiteral(".006")));
    // A password given for an archive that has none does no harm.
    const QStringList back = archive::unpack({zip}, QStringLiteral("clave de otras copias"), outFolder(), &error);
    ASSERT_EQ(back.size(), 1) << error.toStdString();
    EXPECT_EQ(read(back[0]), small);

    // A source that does not exist leaves the archive in place.
    EXPECT_TRUE(archive::pack({dir.filePath(QStringLiteral("nada.dump"))}, zip, {}, &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFile::exists(zip));
    // Something that is no archive is told, not extracted.
    EXPECT_TRUE(archive::unpack({write(QStringLiteral("falso.zip"), "no es un zip")}, QString(), outFolder(), &error)
                    .isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
