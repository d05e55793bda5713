// The files of the entities' workbooks when several go out at once.
#include "accounts/logic/outputnames.h"

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

using accounts::Nomb_sal;

TEST(OutputNames, EachEntityGetsAFileOfItsOwnThatStaysInTheFolder)
{
    QSet<QString> used;
    EXPECT_EQ(
        Nomb_sal(QStringLiteral("/tmp/ctas/resumen.xls"), QStringLiteral("ACME S.A."), QStringLiteral("0001"), used),
        QStringLiteral("/tmp/ctas/resumen_ACME SA.xls"));
    // ".HTM" is looked for first; a separator in the name never reaches the path.
    EXPECT_EQ(Nomb_sal(QStringLiteral("/tmp/a.xls.htm"), QStringLiteral("../../etc/passwd"), QStringLiteral("2"), used),
              QStringLiteral("/tmp/a.xls___etc_passwd.htm"));
    // Two entities whose names make the same file: the second is told apart by its code.
    EXPECT_EQ(
        Nomb_sal(QStringLiteral("/tmp/ctas/resumen.xls"), QStringLiteral("ACME SA"), QStringLiteral("0003"), used),
        QStringLiteral("/tmp/ctas/resumen_ACME SA 0003.xls"));
    // Another target (printer, screen, mail) stays as it is.
    EXPECT_EQ(Nomb_sal(QStringLiteral("IMPRESORA"), QStringLiteral("ACME"), QStringLiteral("1"), used),
              QStringLiteral("IMPRESORA"));
}

} // namespace
} // namespace velmor::test
