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
    const QString exact = fileOf(dir, "exacto.jpg", 20000);
    scriptedSeams().expect("open", exact);
    Elig_img(&pic, 20);
    EXPECT_EQ(pictureTag(&pic), exact);

    const QString over = fileOf(dir, "grande.jpg", 20001);
    scriptedSeams().expect("open", over);
    scriptedUi().expect("La Imagen es Muy Extensa (20,001 Kb), 20 Kb Máximo !!");
    Elig_img(&pic, 20);
    EXPECT_EQ(pictureTag(&pic), "");
    ASSERT_FALSE(scriptedUi().shown().isEmpty());
    EXPECT_EQ(scriptedUi().shown().last().style, 16);
}

TEST(Picture, RefusalShowsKbWithTheDecimalComma)
{
    QTemporaryDir dir;
    QLabel pic;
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
    pic.setPixmap(pm);
    pic.setProperty("Tag", "viejo.jpg");
    scriptedSeams().expect("open", "");
    Elig_img(&pic, 100);
    EXPECT_EQ(pictureTag(&pic), "");
    EXPECT_TRUE(pic.pixmap().isNull());
}

} // namespace
