#pragma once

// The rows the tests of the tariffings, the additional charges and the tickets share: two
// coverages with a plan each, a patient, three charges and two professionals.
#include "core/params.h"
#include "framework/output.h"
#include "framework/outputtarget.h"
#include "framework/templates.h"
#include "masters/fixtures.h"
#include "support/masterform.h"
#include "support/workbookrows.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QToolBar>

namespace velmor::test {

class ChargesData : public MasterFormTest {
protected:
    void build()
    {
        start({"ARANCELA_CARG", "ARANCELA_PRIN", "MANUALES_DETA", "MANUALES_PRIN", "TICKETS_COST", "TICKETS_CARG",
               "TICKETS_PRIN", "CARGOS_COST", "COSTCARG_PRIN"});
        os1 = fixture::coverage({.code = "P1OS", .name = "OBRA UNO"});
        fixture::plan(os1, QStringLiteral("P1"));
        os2 = fixture::coverage({.code = "P2OS", .name = "OBRA DOS"});
        fixture::plan(os2, QStringLiteral("P2"));
        patient = fixture::patient({.number = "1001", .name = "GÓMEZ, ANA", .coverage = os1, .plan = "P1"});
        c1 = fixture::charge({.code = "C1", .name = "CONSULTA"});
        c2 = fixture::charge({.code = "C2", .name = "CURACIÓN"});
        c3 = fixture::charge({.code = "C3", .name = "SUTURA"});
        pr1 = fixture::professional("PR1", "LÓPEZ, JUAN");
        pr2 = fixture::professional("PR2", "PAZ, EVA");
        run("insert into [FORMPAGO_PRIN] (fpag_fpg, nomb_fpg) select 'E', 'EFECTIVO' "
            "where not exists (select 1 from [FORMPAGO_PRIN] where fpag_fpg = 'E')");
    }
    // The form of the class the program opened last (a dispatcher's or another form's).
    Form* shown(const char* className) const
    {
        Form* last = nullptr;
        for (Form* f : frame->forms())
            if (f->objectName() == QLatin1String(className))
                last = f;
        return last;
    }
    // A tariffing of the patient on the day, with one line per (charge, coverage).
    int tariffing(const QList<QPair<int, int>>& lines, const QString& origin = QStringLiteral("ATE"), int voucher = 0)
    {
        // A voucher has one tariffing of its origin.
        const int t = fixture::tariffing(patient, day, origin, voucher ? voucher : ++voucher_);
        for (const auto& [charge, coverage] : lines)
            fixture::tariffLine({.tariffing = t, .charge = charge, .coverage = coverage, .plan = "P1"});
        return t;
    }
    void TearDown() override
    {
        registerTemplateStep(QStringLiteral("FrmTICK.ZERN"), {});
        resetOutputHooks();
        plantilla().close();
        MasterFormTest::TearDown();
    }
    // The ticket's template delivered in a templates folder of the test's own; what goes to the
    // printer is counted, and the workbook kept as its macro step sees it.
    void catchPrints()
    {
        ASSERT_TRUE(templates.isValid());
        par().Plan_par = templates.path() + QLatin1Char('/');
        deliverTemplate(templates.path(), QStringLiteral("FrmTICK"));
        registerTemplateStep(QStringLiteral("FrmTICK.ZERN"), [this](workbook::Workbook& b) {
            sheet = plantilla().sheet;
            book = b.saveBytes().value_or(QByteArray());
        });
        outputHooks().print = [this](const QString&, const QString&, int, QString*) {
            ++printed;
            return true;
        };
        outputHooks().convert = [](const QString& input, Office::Kind, const QString& dir, QString*) {
            QDir().mkpath(dir);
            const QString out = dir + QStringLiteral("/") + QFileInfo(input).fileName();
            QFile::remove(out);
            QFile::copy(input, out);
            return out;
        };
        setTarget(OutputTarget::screen());
    }
    static void press(Form* f, const char* bar, const char* word)
    {
        QAction* a = find<QToolBar>(f, bar)->findChild<QAction*>(QString::fromLatin1(word));
        ASSERT_TRUE(a && a->isEnabled()) << word;
        a->trigger();
        pump();
    }
    int voucher_ = 1000;
    QTemporaryDir templates;
    int sheet = 0, printed = 0;
    QByteArray book;
    QDate day{2030, 5, 14};
    int os1 = 0, os2 = 0, patient = 0, c1 = 0, c2 = 0, c3 = 0, pr1 = 0, pr2 = 0;
};

} // namespace velmor::test
