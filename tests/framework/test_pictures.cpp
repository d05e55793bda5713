// Picture fields.
#include "framework/pictures.h"

#include "support/scriptedseams.h"
#include "support/scriptedui.h"

#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPixmap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velmor;
using velmor::test::scriptedSeams;
using velmor::test::scriptedUi;

namespace {

// Writes a file of exactly size bytes. The content is no picture, as these tests turn on the size
// alone. The file is closed when f goes out of scope, so all its bytes are on disk before the
// caller uses the path.
QString fileOf(const QTemporaryDir& dir, const char* name, qint64 size)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(size, 'x'));
    return path;
}

TEST(Picture, LimitIsInclusive)
{
    QTemporaryDir dir;
    QLabel pic;
    // The limit counts 1000 bytes to the Kb: 20 * 1000 = 20000 bytes still pass, and one more is
    // refused.
    const QString exact = fileOf(dir, "exacto.jpg", 20000);
    scriptedSeams().expect("open", exact);
    Elig_img(&pic, 20);
    EXPECT_EQ(pictureTag(&pic), exact);

    const QString over = fileOf(dir, "grande.jpg", 20001);
    scriptedSeams().expect("open", over);
    scriptedUi().expect("La Imagen es Muy Extensa (20,001 Kb), 20 Kb Máximo !!");
    Elig_img(&pic, 20);
    // The refusal also drops the tag left by the file accepted before.
    EXPECT_EQ(pictureTag(&pic), "");
    ASSERT_FALSE(scriptedUi().shown().isEmpty());
    EXPECT_EQ(scriptedUi().shown().last().style, 16);
}

TEST(Picture, RefusalShowsKbWithTheDecimalComma)
{
    QTemporaryDir dir;
    QLabel pic;
    // 153612 / 1000 is 153.612, shown with all three decimals after the comma.
    scriptedSeams().expect("open", fileOf(dir, "foto.bmp", 153612));
    scriptedUi().expect("La Imagen es Muy Extensa (153,612 Kb), 100 Kb Máximo !!");
    Elig_img(&pic, 100);
    EXPECT_EQ(pictureTag(&pic), "");
}

TEST(Picture, CancelClearsThePictureAndItsTag)
{
    QLabel pic;
    QPixmap pm(4, 4);
    pm.fill(Qt::red);
    // The label starts with both a picture and a tag, so finding them empty proves that they were
    // cleared.
    pic.setPixmap(pm);
    pic.setProperty("Tag", "viejo.jpg");
    scriptedSeams().expect("open", "");
    Elig_img(&pic, 100);
    EXPECT_EQ(pictureTag(&pic), "");
    EXPECT_TRUE(pic.pixmap().isNull());
}

} // namespace

#include "core/params.h"

#include <QBuffer>
#include <QDir>
#include <QImage>

namespace {

QByteArray imageBytes(const char* format)
{
    // The sides differ, so a size with width and height exchanged would not pass.
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return bytes;
}

// The temporary folder of a test, put back as it was afterwards.
struct TempFolder {
    QTemporaryDir dir;
    // This initializer runs before the constructor body, so it takes the value that the body then
    // replaces.
    QString before = par().Temp_par;
    TempFolder() { par().Temp_par = dir.path() + QLatin1Char('/'); }
    // The destructor body runs before dir is destroyed, so the parameter stops naming the folder
    // before it is deleted.
    ~TempFolder() { par().Temp_par = before; }
    QString path() const { return dir.path(); }
};

// A 1×1 GIF: Qt reads the format but does not write it.
const QByteArray Gif = QByteArray::fromBase64("R0lGODlhAQABAIAAAP///wAAACH5BAEAAAAALAAAAAABAAEAAAICRAEAOw==");

// Stored bytes are shown whatever their format; no bytes, or bytes that are no picture, leave
// the label empty and usable; nothing is left in the temporary folder.
TEST(Picture, StoredBytesAreShownByTheirContent)
{
    TempFolder temp;
    struct Case {
        const char* what;
        QByteArray bytes;
        QSize size;
    };
    const Case cases[] = {
        {"jpeg", imageBytes("JPG"), {4, 3}},
        {"png", imageBytes("PNG"), {4, 3}},
        {"gif", Gif, {1, 1}},
        {"vacío", {}, {0, 0}},
        {"no imagen", "no soy una imagen", {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QLabel pic;
        // No case has this size, so a picture left over from before would be noticed. A null
        // pixmap measures 0 by 0, which is what the two cases without a picture expect.
        pic.setPixmap(QPixmap(2, 2));
        Imag_crg(&pic, c.bytes);
        EXPECT_EQ(pic.pixmap().size(), c.size);
        EXPECT_TRUE(pic.isEnabled());
    }
    EXPECT_TRUE(QDir(temp.path()).isEmpty());
}

// The editor takes the file the picture was chosen from, else a copy written in the program's
// temporary folder; an empty picture starts nothing; a missing editor is told.
TEST(Picture, TheEditorOpensTheChosenFileOrACopyInTheTemporaryFolder)
{
    TempFolder temp;
    QTemporaryDir chosen;
    QLabel pic;
    // With no message scripted, the empty picture has to end the call before the editor is missed.
    scriptedSeams().programsMissing = true;
    Imag_edi(&pic);
    EXPECT_TRUE(scriptedSeams().started.isEmpty()) << "nothing to edit";
    scriptedSeams().programsMissing = false;

    // This picture came from bytes and has no file behind it, so the editor gets the copy.
    Imag_crg(&pic, imageBytes("PNG"));
    Imag_edi(&pic);
    const QString copy = QDir(temp.path()).filePath(QStringLiteral("$$$$.bmp"));
    ASSERT_EQ(scriptedSeams().started, QStringList{QStringLiteral("/usr/bin/xdg-open ") + copy});
    EXPECT_EQ(QImage(copy).size(), QSize(4, 3));

    const QString file = chosen.filePath(QStringLiteral("foto.jpg"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(imageBytes("JPG"));
    // Closed here so that the bytes are in the file before the editor is started on it.
    out.close();
    // The label still shows the earlier picture; the tag alone makes the call prefer the file to a
    // new copy.
    pic.setProperty("Tag", file);
    scriptedSeams().started.clear();
    Imag_edi(&pic);
    EXPECT_EQ(scriptedSeams().started, QStringList{QStringLiteral("/usr/bin/xdg-open ") + file});

    scriptedSeams().programsMissing = true;
    scriptedUi().expect(QStringLiteral("Editor de Imágenes Ausente !!"));
    Imag_edi(&pic);
    EXPECT_TRUE(scriptedUi().allShown());
    // The flag stays set between calls of scriptedSeams(), so it is put back for the tests that
    // follow.
    scriptedSeams().programsMissing = false;
}

} // namespace
