#pragma once

// Open admissions as the admission's save leaves them, and the print templates as the build
// delivers them, for the tests of the stay records (discharges, extensions).
#include "core/literals.h"
#include "core/params.h"
#include "core/sqlexec.h"
#include "framework/output.h"
#include "framework/startparams.h"
#include "framework/templates.h"
#include "inpatient/fixtures.h"
#include "platform/db/sqliteconnection.h"
#include "schema/reference.h"
#include "support/workbookrows.h"

#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velmor::test::stay {

struct Admission {
    int patient = 0;
    int bed = 0; // 0: no bed
    QDateTime from, to;
    QString number = QStringLiteral("00000001");
};

// An open admission: numbered, its detail with the period and the bed, the patient linked to it
// and to the bed, the bed's slots of the period held ("O"). Returns its inte_rgt.
inline int admission(const Admission& a)
{
    const int key = Rspt_sql(QStringLiteral("insert into [INTERNAC_PRIN] (inte_int, paci_rgt, tint_int, fech_int) "
                                            "values (%1, %2, 'I', %3) returning inte_rgt")
                                 .arg(Lite_txt(a.number), QString::number(a.patient), Lite_fhr(a.from)))
                        .toInt();
    const QString bed = a.bed ? QString::number(a.bed) : QStringLiteral("Null");
    Grab_sql(QStringLiteral("insert into [INTERNAC_DETA] (inte_rgt, fech_itd_inic, fech_itd_fina, tpla_rgt, plaz_rgt) "
                            "values (%1, %2, %3, (select tpla_rgt from [PLAZAS_PRIN] where plaz_rgt = %4), %4)")
                 .arg(QString::number(key), Lite_fhr(a.from), Lite_fhr(a.to), bed));
    Grab_sql(QStringLiteral("update [PACIENTE_PRIN] set inte_rgt = %1, plaz_rgt = %2 where paci_rgt = %3")
                 .arg(QString::number(key), bed, QString::number(a.patient)));
    if (a.bed)
        fixture::hold(a.bed, a.from, a.to, a.patient, QStringLiteral("O"));
    return key;
}

// What a stay record's sheet printed: the delivered template in a folder of its own, the data
// sheet's rows 2 and 4 as its ZERN step finds them, and the prints, with the screen chosen as the
// target beforehand.
struct PrintedSheet {
    QTemporaryDir templates;
    QString code;
    QStringList record, patient;
    int prints = 0;

    void start(const QString& templateCode, int recordCells)
    {
        code = templateCode;
        ASSERT_TRUE(templates.isValid());
        deliverTemplate(templates.path(), code);
        par().Plan_par = templates.path() + QLatin1Char('/');
        registerTemplateStep(code + QStringLiteral(".ZERN"), [this, recordCells](workbook::Workbook& book) {
            ASSERT_GE(book.sheetCount(), 2);
            record = rowTexts(book.sheet(2), 2, recordCells);
            patient = rowTexts(book.sheet(2), 4, 25);
        });
        outputHooks().print = [this](const QString&, const QString&, int, QString*) { return ++prints > 0; };
        setTarget(OutputTarget::screen());
    }
    ~PrintedSheet()
    {
        resetOutputHooks();
        if (!code.isEmpty())
            registerTemplateStep(code + QStringLiteral(".ZERN"), {});
        plantilla().close();
    }
};

} // namespace velmor::test::stay
