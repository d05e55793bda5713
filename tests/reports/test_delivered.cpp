// The special reports delivered with the system (data/reference/Zern1): each one, as the
// seeding leaves it, is offered to the work group TODO and runs into its laid-out workbook.
#include "admin/dispatch.h"
#include "core/sqlexec.h"
#include "framework/combos.h"
#include "framework/startparams.h"
#include "reportfixtures.h"
#include "reports/FrmLINF.h"
#include "support/fixtures.h"
#include "support/formtest.h"
#include "support/workbookrows.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

QString catalogue()
{
    return QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../../data/reference/Zern1");
}

// The rows of a catalogue file, the columns named by its first line that is not a comment.
QList<QHash<QString, QString>> tsv(const QString& table)
{
    QFile f(QDir(catalogue()).filePath(table + QStringLiteral(".tsv")));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << table.toStdString();
    QStringList names;
    QList<QHash<QString, QString>> rows;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('#')) || line.isEmpty())
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (names.isEmpty()) {
            for (const QString& n : fields)
                names << n.section(QLatin1Char(':'), 0, 0);
            continue;
        }
        QHash<QString, QString> row;
        for (int i = 0; i < names.size() && i < fields.size(); ++i)
            row.insert(names[i], fields[i]);
        rows << row;
    }
    return rows;
}

class Delivered : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        ASSERT_TRUE(templates.isValid());
        par().Plan_par = templates.path() + QLatin1Char('/');
        report::clear();
        ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [USUARIOS_PRIN]")));
        fixture::group(QStringLiteral("TODO"));
        logIn(QStringLiteral("ANA"), QStringLiteral("3"), QStringLiteral("TODO"));
        // As the seeding copies them: no accessibility, the plain help only.
        for (const auto& r : tsv(QStringLiteral("INFORMES_PRIN")))
            ASSERT_TRUE(Grab_prm(
                QStringLiteral("insert into [INFORMES_PRIN] (info_inf, nomb_inf, altabaja) values ($1, $2, $3)"),
                {r[QStringLiteral("info_inf")], r[QStringLiteral("nomb_inf")], r[QStringLiteral("altabaja")]}));
        for (const auto& r : tsv(QStringLiteral("INFORMES_DETA")))
            ASSERT_TRUE(
                Grab_prm(QStringLiteral("update [INFORMES_DETA] set long_ind_tota = $2, obse_ind = $3, deta_ind = $4 "
                                        "where info_ind = $1"),
                         {r[QStringLiteral("info_ind")], r[QStringLiteral("long_ind_tota")],
                          r[QStringLiteral("obse_ind")], r[QStringLiteral("deta_ind")]}));
        for (const auto& r : tsv(QStringLiteral("INFORMES_PROC")))
            ASSERT_TRUE(Grab_prm(QStringLiteral("insert into [INFORMES_PROC] (info_ini, secu_ini, hoja_ini, sqls_ini) "
                                                "values ($1, $2, $3::smallint, $4)"),
                                 {r[QStringLiteral("info_ini")], r[QStringLiteral("secu_ini")],
                                  r[QStringLiteral("hoja_ini")], r[QStringLiteral("sqls_ini")]}));
        for (const auto& r : tsv(QStringLiteral("INFORMES_PARA")))
            ASSERT_TRUE(Grab_prm(QStringLiteral("insert into [INFORMES_PARA] (info_inp, secu_inp, nomb_inp, tipo_inp) "
                                                "values ($1, $2, $3, $4)"),
                                 {r[QStringLiteral("info_inp")], r[QStringLiteral("secu_inp")],
                                  r[QStringLiteral("nomb_inp")], r[QStringLiteral("tipo_inp")]}));
        for (const auto& r : tsv(QStringLiteral("INFORMES_USUA")))
            ASSERT_TRUE(Grab_prm(QStringLiteral("insert into [INFORMES_USUA] (info_inu, usua_inu) values ($1, $2)"),
                                 {r[QStringLiteral("info_inu")], r[QStringLiteral("usua_inu")]}));
    }
    QTemporaryDir templates;
};

TEST_F(Delivered, EveryDeliveredReportIsOfferedAndRuns)
{
    const auto reports = tsv(QStringLiteral("INFORMES_PRIN"));
    ASSERT_FALSE(reports.isEmpty());
    Abre_prs(QStringLiteral("TG"));
    pump();
    auto* f = qobject_cast<FrmLINF*>(currentForm(QStringLiteral("FrmLINF")));
    ASSERT_TRUE(f);
    auto* list = find<QComboBox>(f, "Info_cbx");
    ASSERT_EQ(list->count(), reports.size());
    inicio().Exit_par = true;
    for (const auto& r : reports) {
        SCOPED_TRACE(r[QStringLiteral("info_inf")].toStdString());
        Sele_cbx(list, r[QStringLiteral("info_inf")]);
        f->Most_par();
        for (int i = 1; i <= 2; ++i)
            find<QDateEdit>(f, QStringLiteral("Fech_trb(%1)").arg(i).toUtf8().constData())->setDate(QDate(2025, 3, 5));
        scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
        workbook::Workbook book;
        workbook::Sheet* s = savedSheet([&] { choose(f, QStringLiteral("Guardar")); },
                                        templates.filePath(QStringLiteral("informe.xlsx")), book);
        ASSERT_TRUE(s);
        EXPECT_TRUE(scriptedUi().allShown());
    }
}

TEST_F(Delivered, TheDaysAppointmentsPerProfessional)
{
    ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [TURNOS_PRIN]")));
    const int patient = fixture::patient({.number = "H1", .name = "GOMEZ LUISA"});
    const QString prof =
        Rspt_sql(QStringLiteral("insert into [PROFESIO_PRIN] (prof_prf, nomb_prf) values ('Z9', 'DRA. ZETA') "
                                "returning prof_rgt"));
    ASSERT_FALSE(prof.isEmpty());
    ASSERT_TRUE(
        Grab_sql(QStringLiteral("insert into [TURNOS_PRIN] (prof_rgt, fech_tur, hora_tur, paci_rgt, esta_tur) values "
                                "(%1, '2025-03-05', '09:30', %2, 'O'), (%1, '2025-03-06', '10:00', %2, 'O'), "
                                "(%1, '2025-03-05', '10:00', Null, 'N')")
                     .arg(prof)
                     .arg(patient)));
    Abre_prs(QStringLiteral("TG"));
    pump();
    auto* f = qobject_cast<FrmLINF*>(currentForm(QStringLiteral("FrmLINF")));
    ASSERT_TRUE(f);
    Sele_cbx(find<QComboBox>(f, "Info_cbx"), QStringLiteral("0001"));
    f->Most_par();
    find<QDateEdit>(f, "Fech_trb(1)")->setDate(QDate(2025, 3, 5));
    workbook::Workbook book;
    workbook::Sheet* s = savedSheet([&] { choose(f, QStringLiteral("Guardar")); },
                                    templates.filePath(QStringLiteral("turnos.xlsx")), book);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->value(1, 1).text(), QStringLiteral("05/03/2025"));
    EXPECT_EQ(rowTexts(s, 3, 5), (QStringList{"DRA. ZETA", "09:30", "H1", "GOMEZ LUISA", "O"}));
    EXPECT_TRUE(s->value(4, 1).isEmpty());
    EXPECT_EQ(s->printArea(), QStringLiteral("$1:$3"));
}

} // namespace
} // namespace velmor::test

namespace velmor::test {
namespace {

TEST_F(Delivered, TheTrialBalanceOfThePeriod)
{
    for (const char* t : {"ASIENTOS_CUEN", "ASIENTOS_PRIN", "CUENTAS_PRIN"})
        ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [%1]").arg(QLatin1String(t))));
    const QString caja =
        Rspt_sql(QStringLiteral("insert into [CUENTAS_PRIN] (cuen_cta, nomb_cta) values ('1.1', 'CAJA') "
                                "returning cuen_rgt"));
    const QString ventas =
        Rspt_sql(QStringLiteral("insert into [CUENTAS_PRIN] (cuen_cta, nomb_cta) values ('4.1', 'VENTAS') "
                                "returning cuen_rgt"));
    int number = 0;
    const auto entry = [&number](const QString& date, const QString& cancelled) {
        ++number;
        return Rspt_sql(QStringLiteral("insert into [ASIENTOS_PRIN] (sucu_asi, asie_asi, nume_asi, fech_asi, anul) "
                                       "values ('A', '%3', '%3', '%1', %2) returning asie_rgt")
                            .arg(date, cancelled, QString::number(number)));
    };
    for (const QString& a : {entry(QStringLiteral("2025-03-05"), QStringLiteral("Null")),
                             entry(QStringLiteral("2025-03-20"), QStringLiteral("Null")),
                             entry(QStringLiteral("2025-03-21"), QStringLiteral("now()")),
                             entry(QStringLiteral("2025-04-01"), QStringLiteral("Null"))})
        ASSERT_TRUE(
            Grab_sql(QStringLiteral("insert into [ASIENTOS_CUEN] (asie_rgt, item_asc, cuen_rgt, debe_asc, habe_asc) "
                                    "values (%1, 1, %2, 100.10, 0), (%1, 2, %3, 0, 100.10)")
                         .arg(a, caja, ventas)));
    Abre_prs(QStringLiteral("TG"));
    pump();
    auto* f = qobject_cast<FrmLINF*>(currentForm(QStringLiteral("FrmLINF")));
    ASSERT_TRUE(f);
    Sele_cbx(find<QComboBox>(f, "Info_cbx"), QStringLiteral("0005"));
    f->Most_par();
    find<QDateEdit>(f, "Fech_trb(1)")->setDate(QDate(2025, 3, 1));
    find<QDateEdit>(f, "Fech_trb(2)")->setDate(QDate(2025, 3, 31));
    workbook::Workbook book;
    workbook::Sheet* s = savedSheet([&] { choose(f, QStringLiteral("Guardar")); },
                                    templates.filePath(QStringLiteral("balance.xlsx")), book);
    ASSERT_TRUE(s);
    EXPECT_EQ(rowTexts(s, 3, 5), (QStringList{"1.1", "CAJA", "200.20", "0.00", "200.20"}));
    EXPECT_EQ(rowTexts(s, 4, 5), (QStringList{"4.1", "VENTAS", "0.00", "200.20", "-200.20"}));
    EXPECT_TRUE(s->value(5, 1).isEmpty());
}

} // namespace
} // namespace velmor::test
