#pragma once

// A small vademecum: the eight fixed-width files written into a folder, and the tables emptied.
#include "core/sqlexec.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace velmor::test::vademecum {

// A fixed-width line: each text written from its 1-based column, blanks between.
inline QString line(std::initializer_list<std::pair<int, QString>> fields)
{
    QString l;
    for (const auto& [column, text] : fields) {
        if (l.size() < column - 1 + text.size())
            l = l.leftJustified(column - 1 + int(text.size()), QLatin1Char(' '));
        l.replace(column - 1, text.size(), text);
    }
    return l;
}

// Writes the file in the vademecum's code page, lines ending in CR LF.
inline void write(const QString& folder, const QString& name, const QStringList& lines)
{
    QFile f(QDir(folder).filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QByteArray bytes;
    for (const QString& l : lines) {
        for (const QChar c : l)
            bytes.append(c == QChar(0x2019) ? char(0x92) : char(c.unicode() & 0xFF));
        bytes.append("\r\n");
    }
    f.write(bytes);
}

// The medicine tables and the medicine charges emptied.
inline void clear()
{
    for (const char* t : {"MEDICAME_PRIN", "MEDICAME_DETA", "MEDICAME_PRES", "MEDICAME_PREC", "MEDICAME_TERA",
                          "MEDICAME_DROG", "MEDICAME_AVIS", "TERAPEUT_PRIN", "DROGAS_PRIN", "LABORATO_PRIN"})
        ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [%1]").arg(QLatin1String(t))));
    ASSERT_TRUE(Grab_sql(QStringLiteral(
        "delete from [CARGOS_DETA] where carg_rgt in (select carg_rgt from [CARGOS_PRIN] where tcrg_crg = 'M')")));
    ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [CARGOS_PRIN] where tcrg_crg = 'M'")));
}

// Two medicines of laboratory 00042 and one withdrawn; three presentations with prices; two
// therapeutic actions and two drugs linked to them.
inline void writeSample(const QString& folder)
{
    write(folder, QStringLiteral("baspro.txt"),
          {line({{1, "0012345"}, {8, "aspirina"}, {49, "00042"}}),
           line({{1, "0012346"}, {8, "ibuprofeno ñandú"}, {54, "X"}, {55, "2"}, {56, "X"}, {57, "1"}}),
           line({{1, "0099999"}, {8, "RETIRADO"}, {49, "00042"}, {58, "B"}})});
    write(folder, QStringLiteral("baspre.txt"),
          {line({{1, "0012345"}, {9, "01"}, {11, "comp x 20"}, {72, "S"}, {74, "00001234"}, {85, "  77912345678"}}),
           line({{1, "0012345"}, {9, "02"}, {11, "jarabe"}, {74, "00000000"}, {98, "A"}}),
           line({{1, "0012346"}, {9, "01"}, {11, "grageas"}}), QString()});
    write(folder, QStringLiteral("basprc.txt"),
          {line({{1, "0012345"}, {9, "01"}, {12, "     1234,56"}, {26, "070310"}}),
           line({{1, "0012345"}, {9, "02"}, {12, "ABC"}, {26, "0702"}}),
           line({{1, "0012346"}, {9, "01"}, {12, "00000012,5"}, {26, "070231"}})});
    write(folder, QStringLiteral("basate.txt"),
          {line({{2, "0001"}, {6, "analgésico"}}), line({{2, "0002"}, {6, "antiinflamatorio"}, {51, "B"}})});
    write(folder, QStringLiteral("basatp.txt"),
          {line({{2, "0001"}, {6, "0012345"}, {13, "500 mg"}, {19, "oral"}, {25, "comp"}, {32, "1"}}),
           line({{2, "0001"}, {6, "0012346"}, {32, "2"}}), line({{2, "0002"}, {6, "0012346"}, {32, "1"}})});
    write(folder, QStringLiteral("basdro.txt"),
          {line({{2, "0101"}, {6, "ácido acetilsalicílico"}}), line({{2, "0102"}, {6, "ibuprofeno"}})});
    write(
        folder, QStringLiteral("basdp.txt"),
        {line({{2, "0101"}, {6, "0012345"}, {13, "500"}, {32, "1"}}), line({{2, "0102"}, {6, "0012346"}, {32, "1"}})});
    write(folder, QStringLiteral("baslab.txt"), {line({{2, "00042"}, {7, "bayern’s"}})});
}

} // namespace velmor::test::vademecum
