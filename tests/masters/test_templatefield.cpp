// The spreadsheet template field: the choice kept pending in the mark's Tag, and what the save
// makes of it in the record's image column.
#include "masters/templatefield.h"

#include "support/dbtest.h"
#include "support/scriptedseams.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <optional>

namespace velmor::test {
namespace {

class TemplateField : public RolledBackTest {
protected:
    void SetUp() override
    {
        // The base setup runs first because the insert below already needs what it prepares.
        RolledBackTest::SetUp();
        // The image column starts Null, so a test can tell "nothing stored yet" from an empty
        // template. The key comes back as text and is appended as it is to the SQL of update() and
        // stored().
        key_ = Rspt_sql(QStringLiteral("insert into [SERVICIO_PRIN] (serv_srv, xlts_srv) values ('T', null) "
                                       "returning serv_rgt"));
        ASSERT_FALSE(key_.isEmpty());
        field_ = Plnt_fld(&frame_);
    }

    // Only the image travels as the bound value $1. The same statement serves store() and the
    // saves under test, so both write the same row.
    QString update() const { return QStringLiteral("update [SERVICIO_PRIN] set xlts_srv=$1 where serv_rgt = ") + key_; }
    QVariant stored() const
    {
        const Recordset rs = Abre_rst(QStringLiteral("select xlts_srv from [SERVICIO_PRIN] where serv_rgt = ") + key_);
        return rs.field(0);
    }
    void store(const QByteArray& bytes) { ASSERT_TRUE(Grab_prm(update(), {QVariant(bytes)})); }
    // The file is closed when f goes out of scope, so the bytes are on disk before a caller uses
    // the path. EXPECT is used because ASSERT cannot return from a function that gives a value.
    QString file(const char* name, const QByteArray& bytes)
    {
        const QString path = dir_.filePath(QLatin1String(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // A double click on the mark answered by the file dialog with `path` ("" cancels).
    void choose(const QString& path)
    {
        // The answer is queued before the double click, since the dialog asks for it during the
        // event. The check afterwards proves that the dialog was really asked for.
        scriptedSeams().expect(QStringLiteral("open"), path);
        QTest::mouseDClick(field_.mark, Qt::LeftButton);
        EXPECT_TRUE(scriptedSeams().allUsed());
    }
    // A Tag never set and an empty one both read as an empty string, so "nothing pending" has one
    // form for the tests.
    QString tag() const { return field_.mark->property("Tag").toString(); }
    bool marked() const { return !field_.mark->pixmap().isNull(); }

    QTemporaryDir dir_;
    QWidget frame_;
    velmor::TemplateField field_{};
    QString key_;
};

TEST_F(TemplateField, TheChosenFileIsStoredByteForByteAndWritesBackEqual)
{
    QByteArray bytes("PK\x03\x04", 4);
    // Zero bytes, high bytes, line ends, quotes and a literal backslash followed by x00 would each
    // be damaged by a text conversion. With the 4 bytes above this makes 4+3+5+8+70000 = 70020
    // bytes.
    bytes += QByteArray(3, '\0') + QByteArray(5, '\xFF') + QByteArray("\r\n'\"\\x00", 8) + QByteArray(70000, '\x7F');
    const QString path = file("plantilla.xlsx", bytes);
    EXPECT_EQ(field_.mark->objectName(), QStringLiteral("Plnt_trb"));
    EXPECT_EQ(field_.remove->objectName(), QStringLiteral("Plnt_acc"));
    EXPECT_EQ(field_.remove->text(), QStringLiteral("X"));

    choose(path);
    EXPECT_EQ(tag(), path);
    EXPECT_TRUE(marked());
    // Nothing is stored before the save.
    EXPECT_TRUE(stored().isNull());

    QString why;
    ASSERT_TRUE(Grab_plnt(field_.mark, update(), &why));
    EXPECT_TRUE(why.isEmpty());
    EXPECT_EQ(tag(), QString());
    EXPECT_FALSE(marked());
    const QByteArray back = stored().toByteArray();
    EXPECT_EQ(back, bytes);

    // Written back to a file, the template equals the chosen one.
    const QString copy = file("copia.xlsx", back);
    QFile a(path), b(copy);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());
}

TEST_F(TemplateField, ThePendingChoiceDecidesWhatTheSaveDoesWithTheStoredTemplate)
{
    // The explicit length keeps the part after the zero byte; without it the array would end at
    // "OLD".
    const QByteArray old("OLD\0OLD", 7);
    const QByteArray fresh("NEW\xFF", 4);
    struct Case {
        const char* name;
        QStringList steps;                  // "file", "cancel", "X"
        std::optional<QByteArray> expected; // nullopt: Null
    } const cases[] = {
        {"nothing chosen keeps", {}, old},
        {"a cancelled dialog keeps", {"cancel"}, old},
        {"a file replaces", {"file"}, fresh},
        {"X removes", {"X"}, std::nullopt},
        {"a file after X stores the file", {"X", "file"}, fresh},
        {"X after a file removes", {"file", "X"}, std::nullopt},
        {"a cancelled dialog keeps the file chosen", {"file", "cancel"}, fresh},
    };
    const QString path = file("nueva.xlsx", fresh);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one row and one mark, so each starts by putting back the old image and
        // dropping what the previous case left pending.
        store(old);
        Plnt_crg(field_.mark, true);
        // The steps run in order and the last real choice wins: "X", "file" ends with the file
        // pending, while "file", "cancel" leaves the file as it was.
        for (const QString& step : c.steps)
            if (step == QLatin1String("X"))
                QTest::mouseClick(field_.remove, Qt::LeftButton);
            else
                choose(step == QLatin1String("file") ? path : QString());
        QString why;
        // The save succeeds with nothing pending too; it then leaves the column alone.
        ASSERT_TRUE(Grab_plnt(field_.mark, update(), &why));
        const QVariant v = stored();
        if (c.expected)
            EXPECT_EQ(v.toByteArray(), *c.expected);
        else
            EXPECT_TRUE(v.isNull());
        EXPECT_EQ(tag(), QString());
    }
}

TEST_F(TemplateField, AFileGoneBeforeTheSaveIsRefusedAndTheChoiceKept)
{
    store("OLD");
    const QString path = file("borrada.xlsx", "NEW");
    choose(path);
    // The file goes after the choice and before the save, so the path in the Tag no longer leads
    // anywhere.
    ASSERT_TRUE(QFile::remove(path));
    QString why;
    EXPECT_FALSE(Grab_plnt(field_.mark, update(), &why));
    EXPECT_EQ(why, QStringLiteral("No se Puede Leer la Plantilla Elegida (") + path
                       + QStringLiteral("), Elíjala Nuevamente !!"));
    // A refused save changes neither side: the row keeps its image, and the mark keeps its path
    // and picture.
    EXPECT_EQ(stored().toByteArray(), QByteArray("OLD"));
    EXPECT_EQ(tag(), path);
    EXPECT_TRUE(marked());
}

TEST_F(TemplateField, ReadingARecordShowsItsMarkAndDropsAChoiceLeftPending)
{
    Plnt_crg(field_.mark, true);
    EXPECT_TRUE(marked());
    Plnt_crg(field_.mark, false);
    EXPECT_FALSE(marked());

    // With a path pending, reading a record without a template must clear both the Tag and the
    // picture.
    choose(file("otra.xlsx", "NEW"));
    Plnt_crg(field_.mark, false);
    EXPECT_EQ(tag(), QString());
    EXPECT_FALSE(marked());
    // A disabled field chooses nothing.
    field_.mark->setEnabled(false);
    QTest::mouseDClick(field_.mark, Qt::LeftButton);
    EXPECT_EQ(tag(), QString());
}

} // namespace
} // namespace velmor::test
