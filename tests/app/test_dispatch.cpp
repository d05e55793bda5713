// Every form that some folder of this build registers, opened by its menu codes as the program
// opens them.
#include "admin/dispatch.h"
#include "support/fixtures.h"
#include "support/formtest.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace velmor::test {
namespace {

class WholeBuild : public FormTest {};

// Which menu codes open a real form in this build; informative, passes either way.
TEST(WholeBuildCoverage, ListsBuiltAndMissingForms)
{
    QStringList built, missing;
    for (const DispatchRow& r : dispatchTable()) {
        if (r.rule == InstanceRule::None)
            continue;
        (isFormRegistered(r.formClass) ? built : missing) << r.code + QLatin1Char('=') + r.formClass;
    }
    std::printf("Abren un formulario (%lld): %s\n", static_cast<long long>(built.size()),
                qPrintable(built.join(QLatin1Char(' '))));
    std::printf("No disponibles (%lld): %s\n", static_cast<long long>(missing.size()),
                qPrintable(missing.join(QLatin1Char(' '))));
    EXPECT_EQ(built.size() + missing.size(), 328);
}

// Every code whose form this build registers opens that form through the dispatcher, with every
// control its row writes, as the program's menu opens it.
TEST_F(WholeBuild, EveryBuiltCodeOpensItsOwnForm)
{
    logIn(QStringLiteral("ADMIN"), QStringLiteral("9"));
    fixture::documentAreas();
    int opened = 0;
    for (const DispatchRow& r : dispatchTable()) {
        if (r.rule == InstanceRule::None || !isFormRegistered(r.formClass))
            continue;
        SCOPED_TRACE(r.code.toStdString());
        ++opened;
        Abre_prs(r.code);
        pump();
        ASSERT_EQ(frame->forms().size(), 1);
        Form* f = frame->forms().first();
        EXPECT_EQ(QString::fromLatin1(f->metaObject()->className()).section(QLatin1String("::"), -1), r.formClass);
        EXPECT_TRUE(applyWrites(f, r.writes).isEmpty());
        f->Cier_frm(CloseReason::Program);
        pump();
        ASSERT_TRUE(frame->forms().isEmpty());
    }
    EXPECT_GT(opened, 0);
}

} // namespace
} // namespace velmor::test
