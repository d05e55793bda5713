/*
 * Compares digest::sha256File with the known digests of "abc" and of an empty file, and with
 * QCryptographicHash for larger files, then checks that a missing path and a folder give an empty
 * result.
 */
#include "platform/digest/digest.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velmor;

namespace {

QString write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

} // namespace

// The control files of older backups were written with Qt's hash: every size, around the read
// chunk's bounds too, must give the same text.
TEST(Digest, Sha256OfFilesAsSha256sumWritesIt)
{
    QTemporaryDir dir;
    EXPECT_EQ(digest::sha256File(write(dir, QStringLiteral("abc"), "abc")),
              QByteArray("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    EXPECT_EQ(digest::sha256File(write(dir, QStringLiteral("vacio"), {})),
              QByteArray("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
    for (const int size : {(1 << 20) - 1, 1 << 20, (1 << 20) + 1, 3 * (1 << 20) + 17}) {
        QByteArray bytes(size, Qt::Uninitialized);
        // The i / 7 term keeps the pattern from repeating at each 1 MiB: the byte at 0 is 0, the
        // one at 1048576 is 149796 & 0xff = 36. A block read twice or out of order therefore
        // changes the hash.
        for (int i = 0; i < size; ++i)
            bytes[i] = char((i * 131 + i / 7) & 0xff);
        const QString path = write(dir, QStringLiteral("b%1").arg(size), bytes);
        EXPECT_EQ(digest::sha256File(path), QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex())
            << size;
    }
    EXPECT_TRUE(digest::sha256File(dir.filePath(QStringLiteral("no-existe"))).isEmpty());
    EXPECT_TRUE(digest::sha256File(dir.path()).isEmpty());
}
