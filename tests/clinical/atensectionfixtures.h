/*
 * Fills the tables behind an attention's sections, runs their save and reads the result back as
 * text. The insert helpers for professionals and attentions return the new key, which the next
 * insert takes, so a professional comes before the attention that names him. Sections are placed
 * in a shown Host window, then saveSections() writes them in one transaction and storedValues()
 * gives the rows to compare. Rows outlive a test, so clearSectionTables() must run before the next
 * one inserts its own.
 */
#pragma once

// The rows the tests of the attention's sections need: statistical parameters and their
// options, a professional, attentions of a patient. Every other column stays Null.
#include "clinical/attentionsection.h"
#include "core/literals.h"
#include "core/savelock.h"
#include "core/sqlexec.h"
#include "support/fixtures.h"

#include <QApplication>
#include <QDateTime>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace velmor::test::atensections {

struct Parameter {
    QString code;
    QString kind;
    int order = 0;
    QString frequency = QStringLiteral("H");
    QString parent = {};
    // These three go into the statement as raw SQL, not as quoted text: give a number such as
    // "10", or leave the word Null for no limit.
    QString minimum = QStringLiteral("Null"), maximum = QStringLiteral("Null"), interval = QStringLiteral("Null");
    bool highlighted = false;
};

// The name is made from the code: "P1" is stored as "PARAM P1".
inline void parameter(const Parameter& p)
{
    // The many-argument arg() replaces all the markers in one pass, so a percent sign inside a
    // value isn't taken for another marker.
    Grab_sql(QStringLiteral("insert into [ESTADIST_PRIN] (esta_ehc, nomb_ehc, orde_ehc, tipo_ehc, frec_ehc, "
                            "esta_ehc_padr, rang_ehc_mini, rang_ehc_maxi, inte_ehc, dest_ehc) "
                            "values (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10)")
                 .arg(Lite_txt(p.code), Lite_txt(QStringLiteral("PARAM ") + p.code), QString::number(p.order),
                      Lite_txt(p.kind), Lite_txt(p.frequency), Lite_txt(p.parent), p.minimum, p.maximum, p.interval,
                      p.highlighted ? QStringLiteral("1") : QStringLiteral("0")));
}

// A cancelled option gets the current time in anul; a valid one keeps it Null.
inline void option(const QString& parameter, const QString& code, const QString& name, bool cancelled = false)
{
    Grab_sql(QStringLiteral("insert into [ESTADIST_OPCI] (esta_eho, opci_eho, nomb_eho, anul) values (%1, %2, %3, %4)")
                 .arg(Lite_txt(parameter), Lite_txt(code), Lite_txt(name),
                      cancelled ? QStringLiteral("now()") : QStringLiteral("Null")));
}

inline int professional(const QString& code, const QString& name)
{
    return Rspt_sql(
               QStringLiteral("insert into [PROFESIO_PRIN] (prof_prf, nomb_prf) values (%1, %2) returning prof_rgt")
                   .arg(Lite_txt(code), Lite_txt(name)))
        .toInt();
}

// A saved attention with its detail row; returns aten_rgt.
inline int attention(const QString& number, int patient, int professional, const QDateTime& when)
{
    const int key =
        Rspt_sql(QStringLiteral("insert into [ATENCION_PRIN] (aten_ate, paci_rgt, prof_rgt, fech_ate, "
                                "diag_ate_pres, usua_ate) values (%1, %2, %3, %4, 'GRIPE', 'MEDICO') "
                                "returning aten_rgt")
                     .arg(Lite_txt(number), QString::number(patient), QString::number(professional), Lite_fhr(when)))
            .toInt();
    // The detail row needs the key returned by the first insert, so it can only come second.
    Grab_sql(QStringLiteral("insert into [ATENCION_DETA] (aten_rgt) values (%1)").arg(key));
    return key;
}

// Every row the sections write or read, so that each test starts from none.
inline void clearSectionTables()
{
    // Detail tables are emptied before their PRIN tables, so no step leaves details without their
    // head row. Patients and professionals aren't touched and stay from test to test.
    for (const char* t :
         {"ATENCION_OPCI", "ATENCION_ESTA", "ATENCION_IMAG", "ATENCION_DETA", "ATENCION_PRIN", "ESTADIST_OPCI",
          "ESTADIST_PRIN", "ESTUDIOS_IMAG", "ESTUDIOS_RESU", "ESTUDIOS_REQU", "ESTUDIOS_PRAC", "ESTUDIOS_DETA",
          "ESTUDIOS_PRIN", "RECETAS_MEDI", "RECETAS_DETA", "RECETAS_PRIN"})
        Grab_sql(QStringLiteral("delete from [%1]").arg(QLatin1String(t)));
}

// The form's side of a save: the save lock and one transaction around the sections' writes.
class HostSave final : public SaveForm {
public:
    // There is no accept button here, so nothing has to be disabled during the save.
    void disableAccept() override {}
};
// Sections are saved in list order. The first that returns false ends the loop, later ones aren't
// asked, and the result is false, as for anything but a commit.
inline bool saveSections(const QList<AttentionSection*>& sections, const AttentionContext& context)
{
    HostSave host;
    return Grab_exc(&host, QStringLiteral("FrmATEN"),
                    [&] {
                        for (AttentionSection* s : sections)
                            if (!s->saveAttention(context))
                                return false;
                        return true;
                    })
           == SaveResult::Committed;
}

// A shown window that holds the sections, so that focus moves as the user's would.
struct Host {
    QWidget window;
    Host()
    {
        new QVBoxLayout(&window);
        window.resize(900, 700);
    }
    template <class S>
    S* add(S* section)
    {
        // The layout makes the section a child of the window, which then deletes it. Pass one
        // created with new, or one destroyed before the Host.
        window.layout()->addWidget(section);
        return section;
    }
    void show()
    {
        window.show();
        // Qt gives keyboard focus only within the active window, so the wait must succeed before a
        // test sends keys or checks focus.
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

// The rows of ATENCION_ESTA of the attention, as "code:text|number|date|options|coded".
inline QStringList storedValues(int attention)
{
    QStringList rows;
    // Null columns become empty text, so a row always has its four bars: a value with only the
    // number 12 reads "P1:|12|||". Ordering by code keeps the list independent of the order of
    // saving.
    Recordset rs = Abre_rst(QStringLiteral("select esta_ats, coalesce(text_ats, ''), coalesce(nume_ats::text, ''), "
                                           "coalesce(to_char(fech_ats, 'DD/MM/YYYY'), ''), coalesce(opci_ats, ''), "
                                           "coalesce(tabl_ats, '') from [ATENCION_ESTA] where aten_rgt = %1 "
                                           "order by esta_ats")
                                .arg(attention));
    for (; !rs.eof(); rs.moveNext())
        rows.append(rs.text(0).trimmed() + QLatin1Char(':') + rs.text(1) + QLatin1Char('|') + rs.text(2)
                    + QLatin1Char('|') + rs.text(3) + QLatin1Char('|') + rs.text(4) + QLatin1Char('|') + rs.text(5));
    return rows;
}

} // namespace velmor::test::atensections
