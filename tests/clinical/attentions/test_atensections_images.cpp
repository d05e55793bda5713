// The images of an attention: chosen files stored byte for byte in their slots, and kept as they
// were stored when the attention is saved again, even after the files are gone.
#include "clinical/attentions/atenimages.h"

#include "clinical/atensectionfixtures.h"
#include "support/dbtest.h"
#include "support/scriptedseams.h"

#include <QBuffer>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

using namespace atensections;

// Returns the file's bytes as read back from disk, because the tests compare bytes and not pixels:
// a JPG decoded and encoded again would differ. An unreadable file gives an empty array, which the
// caller must check.
QByteArray writeImage(const QString& path, Qt::GlobalColor colour, const char* format)
{
    QImage image(12, 8, QImage::Format_RGB32);
    image.fill(colour);
    image.save(path, format);
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The defaulted comparison covers slot, path, name and bytes, so a list check fails on a change in
// any one of them.
struct StoredImage {
    int slot;
    QString path, name;
    QByteArray bytes;
    bool operator==(const StoredImage&) const = default;
};

QList<StoredImage> storedImages(int attention)
{
    QList<StoredImage> list;
    for (const AttentionImage& i : Imag_lee(attention))
        list.append({i.slot, i.path, i.name, i.bytes});
    return list;
}

class AttentionImages : public DbTest {
protected:
    // The section tables are emptied before the patient and the attention are stored. The context
    // needs the attention's key before a section can load or save with it.
    void SetUp() override
    {
        DbTest::SetUp();
        clearSectionTables();
        const int patient = fixture::patient({.number = "P0000001"});
        context.attention =
            attention("00000001", patient, professional("MED", "MEDICA"), QDateTime(QDate(2026, 3, 4), QTime(9, 0)));
        context.action = QStringLiteral("Nuevo");
    }
    AttentionContext context;
};

TEST_F(AttentionImages, AreStoredInTheirSlotsAndKeptByteForByteAcrossAReSave)
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("radiografía.png"));
    const QString second = dir.filePath(QStringLiteral("foto.jpg"));
    const QByteArray firstBytes = writeImage(first, Qt::red, "PNG");
    const QByteArray secondBytes = writeImage(second, Qt::blue, "JPG");
    ASSERT_FALSE(firstBytes.isEmpty());
    ASSERT_FALSE(secondBytes.isEmpty());

    Host host;
    auto* images = host.add(new AtenImages(&host.window));
    host.show();
    images->loadAttention(context);
    // The file choice is answered from the script, so each path is queued just before the action
    // that asks for it. Slot 2 is filled through a double click, slot 5 through a direct call.
    scriptedSeams().expect(QStringLiteral("open"), first);
    QTest::mouseDClick(host.window.findChild<QLabel*>("Imag_trb(2)"), Qt::LeftButton);
    scriptedSeams().expect(QStringLiteral("open"), second);
    images->Imag_elg(5);
    // The enlargement follows the last picture chosen and shows its full path.
    EXPECT_EQ(host.window.findChild<QGroupBox*>("Imag_frm_ampl")->title(), "Ampliación (" + second + ")");
    ASSERT_TRUE(saveSections({images}, context));
    const QList<StoredImage> expected{{2, first, QStringLiteral("radiografía.png"), firstBytes},
                                      {5, second, QStringLiteral("foto.jpg"), secondBytes}};
    EXPECT_EQ(storedImages(context.attention), expected);

    // The files are gone; the attention opened and saved again keeps every byte and name.
    QFile::remove(first);
    QFile::remove(second);
    // The boxes are emptied and filled again from the stored rows, so the second save can't be
    // using the pictures chosen above.
    images->clearAttention();
    context.action = QStringLiteral("Abrir");
    images->loadAttention(context);
    EXPECT_FALSE(host.window.findChild<QLabel*>("Imag_trb(5)")->pixmap().isNull());
    images->Imag_clk(5);
    // A picture that comes from the database is enlarged without a path in the title, although the
    // stored path is kept and saved again below.
    EXPECT_EQ(host.window.findChild<QGroupBox*>("Imag_frm_ampl")->title(), QStringLiteral("Ampliación ()"));
    ASSERT_TRUE(saveSections({images}, context));
    EXPECT_EQ(storedImages(context.attention), expected);

    // Cancelling the choice takes the picture out; the other slot keeps its number.
    scriptedSeams().expect(QStringLiteral("open"), QString());
    // The empty path queued above is how a cancelled dialog answers.
    images->Imag_elg(2);
    ASSERT_TRUE(saveSections({images}, context));
    // What is left is still in slot 5: the slots aren't renumbered when slot 2 becomes empty.
    EXPECT_EQ(storedImages(context.attention), QList<StoredImage>{expected.at(1)});
}

TEST_F(AttentionImages, AFileAboveTheLimitIsRefusedAndLeavesTheBoxEmpty)
{
    QTemporaryDir dir;
    const QString exact = dir.filePath(QStringLiteral("exacta.bmp"));
    const QString big = dir.filePath(QStringLiteral("grande.bmp"));
    // A bitmap of exactly 100 000 bytes is taken; one byte more is refused.
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    // At four bytes a pixel at most, 100 by 100 pixels take about 40 000 bytes, so there is room
    // to pad. The zeros come after the picture's data, where they don't alter the image.
    bytes.append(QByteArray(100000 - bytes.size(), '\0'));
    for (const auto& [path, size] : QList<QPair<QString, int>>{{exact, 100000}, {big, 100001}}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // left() gives no more than the 100 000 bytes there are, so the larger file gets its last
        // byte from the write below.
        f.write(bytes.left(size));
        if (size > bytes.size())
            f.write(QByteArray(size - bytes.size(), '\0'));
    }
    Host host;
    auto* images = host.add(new AtenImages(&host.window));
    host.show();
    images->loadAttention(context);
    scriptedSeams().expect(QStringLiteral("open"), exact);
    images->Imag_elg(1);
    // Both the file and the message are queued before the call, as the refusal is told while the
    // choice is being made.
    scriptedSeams().expect(QStringLiteral("open"), big);
    scriptedUi().expect(QStringLiteral("La Imagen es Muy Extensa (100,001 Kb), 100 Kb Máximo !!"));
    images->Imag_elg(3);
    EXPECT_TRUE(host.window.findChild<QLabel*>("Imag_trb(3)")->pixmap().isNull());
    ASSERT_TRUE(saveSections({images}, context));
    const QList<StoredImage> stored = storedImages(context.attention);
    // The refusal doesn't block the save: the picture in slot 1 is stored whole, and slot 3 leaves
    // no row.
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first().slot, 1);
    EXPECT_EQ(stored.first().bytes.size(), 100000);
}

} // namespace
} // namespace velmor::test
