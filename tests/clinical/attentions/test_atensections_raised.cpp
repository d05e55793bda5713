// The study request and the prescription raised from an attention: written from the practices
// and medicines grids, and kept (key, number, results) when the attention is saved again.
#include "clinical/attentions/atenmedicines.h"
#include "clinical/attentions/atenpractices.h"

#include "clinical/atensectionfixtures.h"
#include "support/dbtest.h"

#include <QComboBox>
#include <QTableWidget>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

using namespace atensections;

// Each record becomes one string with its cells joined by '|'. A null reads "-" and other values
// are trimmed, so a padded column compares with plain text. An empty value gives an empty cell,
// which keeps it apart from null. A query without records gives an empty list.
QStringList rows(const QString& sql)
{
    QStringList list;
    Recordset rs = Abre_rst(sql);
    for (; !rs.eof(); rs.moveNext()) {
        QStringList cells;
        for (int i = 0; i < rs.fieldCount(); ++i)
            cells.append(rs.isNull(i) ? QStringLiteral("-") : rs.text(i).trimmed());
        list.append(cells.join(QLatin1Char('|')));
    }
    return list;
}

// The tests share a patient with one attention of 4 March 2026 at 09:30 and small catalogues of
// practices, providers, pharmacies and medicines. The same context is handed to loading, saving
// and deleting, and a test changes its action between a first save and a later one.
class RaisedVouchers : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        clearSectionTables();
        // The component and presentation rows go before the practices and medicines whose codes
        // they carry. Every table emptied here is refilled below, so a lookup by code or by name
        // prefix meets known rows.
        for (const char* t :
             {"PRACTICA_ESTR", "PRACTICA_PRIN", "PRESTADO_PRIN", "FARMACIA_PRIN", "MEDICAME_PRES", "MEDICAME_PRIN"})
            Grab_sql(QStringLiteral("delete from [%1]").arg(QLatin1String(t)));
        Grab_sql("insert into [PRACTICA_PRIN] (prac_pra, nomb_pra) values ('420101', 'RX TORAX'), "
                 "('180104', 'ECOGRAFIA'), ('660001', 'HEMOGRAMA'), ('660002', 'GLUCEMIA'), ('669999', 'PERFIL')");
        // 669999 is a composite: its components 660001 and 660002 hang on it with the sequence 1
        // and 2, the order in which they later fill the grid.
        Grab_sql("insert into [PRACTICA_ESTR] (prac_prx, secu_prx, prac_prx_rela) values ('669999', 1, '660001'), "
                 "('669999', 2, '660002')");
        Grab_sql("insert into [PRESTADO_PRIN] (pres_pre, nomb_pre) values ('LAB1', 'LABORATORIO CENTRAL')");
        Grab_sql("insert into [FARMACIA_PRIN] (farm_far, nomb_far) values ('F1', 'FARMACIA SOL')");
        Grab_sql("insert into [MEDICAME_PRIN] (medi_med, nomb_med) values ('0000001', 'IBUPROFENO 400')");
        Grab_sql("insert into [MEDICAME_PRES] (medi_mes, prsn_mes, nomb_mes) values ('0000001', '01', 'COMP X 10')");
        patient = fixture::patient({.number = "P0000001"});
        const int prof = professional("MED", "MEDICA");
        context.attention = attention("00000001", patient, prof, QDateTime(QDate(2026, 3, 4), QTime(9, 30)));
        context.patient = patient;
        context.professional = QStringLiteral("MED");
        context.action = QStringLiteral("Nuevo");
    }
    // Rows are counted from 1 here, like the saved line numbers, while the grid counts from 0: row
    // 4 is item row 3. Moving to a neighbouring cell of the same row ends the edit, so its outcome
    // can be read at once. Column 0 has no left neighbour and moves to column 1.
    static void typeCell(QTableWidget* grid, int row, int column, const QString& text)
    {
        grid->setCurrentCell(row - 1, column);
        QTest::keyClicks(grid, text);
        grid->setCurrentCell(row - 1, column == 0 ? 1 : column - 1);
    }
    int patient = 0;
    AttentionContext context;
};

TEST_F(RaisedVouchers, TheRequestIsWrittenFromTheGridAndKeepsItsKeyNumberAndResultsWhenSavedAgain)
{
    Host host;
    auto* practices = host.add(new AtenPractices(&host.window));
    host.show();
    practices->loadAttention(context);
    auto* grid = host.window.findChild<QTableWidget*>("Prac_hoj");
    ASSERT_EQ(grid->rowCount(), 16);
    typeCell(grid, 1, 0, "420101");
    EXPECT_EQ(grid->item(0, 2)->text(), QStringLiteral("RX TORAX"));
    typeCell(grid, 3, 0, "ECOG"); // a name prefix finds the practice and writes its code
    EXPECT_EQ(grid->item(2, 0)->text(), QStringLiteral("180104"));
    typeCell(grid, 4, 1, "CONTROL EN 30 DIAS");
    // The message is announced before the typing because it comes up inside typeCell, before that
    // call returns.
    scriptedUi().expect(QStringLiteral("Ítem Inexistente !!")); // a code that is no practice
    typeCell(grid, 6, 0, "999");
    // The quotes check that the text survives its way through the SQL that stores it.
    host.window.findChild<QTextEdit*>("Estu_trb")->setPlainText(QStringLiteral("Urgente 'hoy'"));
    auto* provider = host.window.findChild<QComboBox*>("Pres_cbx");
    EXPECT_EQ(provider->currentText(), QStringLiteral("<NINGUNO>"));
    // Index 0 is the "<NINGUNO>" entry, so index 1 is the single provider inserted in SetUp. The
    // saved request must hold its code, LAB1.
    provider->setCurrentIndex(1);
    ASSERT_TRUE(saveSections({practices}, context));

    // The key is remembered to show after the second save that the request was kept and updated,
    // not replaced by a new one.
    const QString key = QString::number(Estu_atn(context.attention));
    EXPECT_EQ(rows("select estu_est, aten_rgt, paci_rgt, to_char(fech_est, 'DD/MM/YYYY HH24:MI'), diag_est_pres, "
                   "usua_est, pres_est, altabaja from [ESTUDIOS_PRIN]"),
              QStringList{QStringLiteral("00000001|%1|%2|04/03/2026 09:30|GRIPE|MEDICO|LAB1|MEDICO")
                              .arg(context.attention)
                              .arg(patient)});
    // Rows 1, 3 and 4 keep their numbers; row 6 holds no practice found.
    const QStringList lines{"1|420101|-", "3|180104|-", "4|-|CONTROL EN 30 DIAS"};
    // Row 4 shows that free text is enough for a line: its practice stays null and reads "-".
    EXPECT_EQ(rows("select secu_esp, prac_esp, deta_esp from [ESTUDIOS_PRAC] order by secu_esp"), lines);
    EXPECT_EQ(rows("select deta_esd from [ESTUDIOS_DETA]"), QStringList{"Urgente 'hoy'"});

    // Other forms record results on the request.
    Grab_sql("update [ESTUDIOS_PRAC] set resu_esp = 'NORMAL' where secu_esp = 1");
    Grab_sql("update [ESTUDIOS_DETA] set resu_esd = 'INFORME FINAL'");
    Grab_sql(QStringLiteral("insert into [ESTUDIOS_RESU] (estu_rgt, mres_esr, para_esr, text_esr) "
                            "values (%1, 'M1', 'P1', 'VALOR')")
                 .arg(key));

    // Opened again, the grid shows the lines in their rows; a new practice and a removed one.
    practices->clearAttention();
    // The section was cleared just before, so what the grid shows after loading has been read from
    // the database.
    context.action = QStringLiteral("Abrir");
    practices->loadAttention(context);
    EXPECT_EQ(grid->item(0, 2)->text(), QStringLiteral("RX TORAX"));
    EXPECT_EQ(grid->item(2, 0)->text(), QStringLiteral("180104"));
    EXPECT_EQ(grid->item(3, 1)->text(), QStringLiteral("CONTROL EN 30 DIAS"));
    EXPECT_EQ(provider->currentText().trimmed(), QStringLiteral("LABORATORIO CENTRAL"));
    EXPECT_EQ(host.window.findChild<QTextEdit*>("Estu_trb")->toPlainText(), QStringLiteral("Urgente 'hoy'"));
    // Row 3 loses its code with the Delete key, and the move to column 1 ends that edit before row
    // 2 is typed.
    grid->setCurrentCell(2, 0);
    QTest::keyClick(grid, Qt::Key_Delete);
    grid->setCurrentCell(2, 1);
    typeCell(grid, 2, 0, "660001");
    ASSERT_TRUE(saveSections({practices}, context));

    EXPECT_EQ(QString::number(Estu_atn(context.attention)), key);
    EXPECT_EQ(rows("select estu_est from [ESTUDIOS_PRIN]"), QStringList{"00000001"});
    EXPECT_EQ(rows("select secu_esp, prac_esp, coalesce(resu_esp, '-') from [ESTUDIOS_PRAC] order by secu_esp"),
              (QStringList{"1|420101|NORMAL", "2|660001|-", "4|-|-"}));
    EXPECT_EQ(rows("select resu_esd from [ESTUDIOS_DETA]"), QStringList{"INFORME FINAL"});
    EXPECT_EQ(rows("select text_esr from [ESTUDIOS_RESU]"), QStringList{"VALOR"});

    // "Eliminar" takes the request with everything hung on it.
    ASSERT_TRUE(practices->deleteAttention(context));
    // The four tables are read as one list, so a row left behind in any of them makes it
    // non-empty.
    EXPECT_TRUE(rows("select estu_rgt from [ESTUDIOS_PRIN] union all select estu_rgt from [ESTUDIOS_RESU] "
                     "union all select estu_rgt from [ESTUDIOS_PRAC] union all select estu_rgt from [ESTUDIOS_DETA]")
                    .isEmpty());
}

TEST_F(RaisedVouchers, AnExhaustedNumberingIsToldAndRaisesNoRequest)
{
    // This is the highest number of eight digits, so there is no next one. The row names no
    // attention: it matters to the numbering and is not taken for this attention's own request.
    Grab_sql("insert into [ESTUDIOS_PRIN] (estu_est) values ('99999999')");
    Host host;
    auto* practices = host.add(new AtenPractices(&host.window));
    host.show();
    practices->loadAttention(context);
    typeCell(host.window.findChild<QTableWidget*>("Prac_hoj"), 1, 0, "420101");
    scriptedUi().expect(QStringLiteral("Se Agotó la Numeración de Solicitudes de Estudios !!"));
    EXPECT_FALSE(saveSections({practices}, context));
    EXPECT_EQ(rows("select estu_est from [ESTUDIOS_PRIN]"), QStringList{QStringLiteral("99999999")});
}

TEST_F(RaisedVouchers, ACompositePracticeFillsItsComponentsAndAnEmptiedGridRemovesAnUnworkedRequest)
{
    Host host;
    auto* practices = host.add(new AtenPractices(&host.window));
    host.show();
    practices->loadAttention(context);
    auto* grid = host.window.findChild<QTableWidget*>("Prac_hoj");
    typeCell(grid, 2, 0, "ECO");
    typeCell(grid, 3, 0, "420101");
    // Row 2 is emptied and the composite typed in its place. The components take rows 2 and 3:
    // 660001 goes where ECOGRAFIA was and 660002 overwrites 420101. The code 669999 itself stays
    // in neither row.
    grid->setCurrentCell(1, 0);
    QTest::keyClick(grid, Qt::Key_Delete);
    typeCell(grid, 2, 0, "669999"); // over what rows 2 and 3 held
    EXPECT_EQ(grid->item(1, 0)->text(), QStringLiteral("660001"));
    EXPECT_EQ(grid->item(2, 0)->text(), QStringLiteral("660002"));
    EXPECT_EQ(grid->item(2, 2)->text(), QStringLiteral("GLUCEMIA"));
    ASSERT_TRUE(saveSections({practices}, context));
    EXPECT_EQ(rows("select secu_esp, prac_esp from [ESTUDIOS_PRAC] order by secu_esp"),
              (QStringList{"2|660001", "3|660002"}));

    context.action = QStringLiteral("Abrir");
    // The grid still holds what was just saved, so both rows can be emptied without loading the
    // attention again.
    for (int row : {2, 3}) {
        grid->setCurrentCell(row - 1, 0);
        QTest::keyClick(grid, Qt::Key_Delete);
    }
    // Leaving row 3 ends the last edit before the save reads the grid.
    grid->setCurrentCell(0, 0);
    ASSERT_TRUE(saveSections({practices}, context));
    // Estu_atn gives 0 when the attention has no request.
    EXPECT_EQ(Estu_atn(context.attention), 0);
    EXPECT_TRUE(rows("select estu_rgt from [ESTUDIOS_DETA]").isEmpty());
}

// Emptied of its practices on a re-save, the request goes with its charges, unless a protocol
// was made on it or one of its charges was liquidated: then it stays as it is.
TEST_F(RaisedVouchers, AnEmptiedGridRemovesTheRequestWithItsChargesUnlessOthersHoldIt)
{
    struct Case {
        const char* name;
        QString hold;
        QString left; // the requests and their charge lines afterwards
    };
    const Case cases[] = {
        {"charged only", QString(), QStringLiteral("0|0")},
        {"a liquidated charge", QStringLiteral("update [ARANCELA_CARG] set liqu_rgt_prof = 3"), QStringLiteral("1|1")},
        {"a protocol",
         QStringLiteral("insert into [PROTOCOL_PRIN] (prot_prt, estu_rgt) select '00000001', estu_rgt "
                        "from [ESTUDIOS_PRIN]"),
         QStringLiteral("1|1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from empty tables, as a protocol or a liquidated line of the previous
        // case would disturb the counts. Rows that point at a request are deleted before it.
        for (const char* t :
             {"PROTOCOL_PRIN", "ARANCELA_CARG", "ARANCELA_PRIN", "ESTUDIOS_PRAC", "ESTUDIOS_DETA", "ESTUDIOS_PRIN"})
            Grab_sql(QStringLiteral("delete from [%1]").arg(QLatin1String(t)));
        // The voucher is built by hand and given straight to Estu_grb, so the rule is checked
        // without a form or a grid.
        RaisedLine line;
        line.row = 1;
        line.code = QStringLiteral("420101");
        RaisedVoucher request;
        request.lines.append(line);
        ASSERT_TRUE(Estu_grb(context.attention, request));
        // Two values together tie the charge to the request: the kind 'EST' in tcmp_ara and the
        // request's key in cmpr_rgt.
        const int aran = Rspt_sql(QStringLiteral("insert into [ARANCELA_PRIN] (paci_rgt, tcmp_ara, cmpr_rgt) values "
                                                 "(%1, 'EST', %2) returning aran_rgt")
                                      .arg(patient)
                                      .arg(Estu_atn(context.attention)))
                             .toInt();
        Grab_sql(
            QStringLiteral("insert into [ARANCELA_CARG] (aran_rgt, secu_arg, cant_arg) values (%1, 1, 1)").arg(aran));
        // The hold has to come after the request and its charge exist: one statement updates the
        // charge line and the other selects the request's key.
        if (!c.hold.isEmpty())
            Grab_sql(c.hold);
        // A voucher without lines stands for an emptied grid. The call must return true in all
        // three cases, since keeping a held request does not count as a failure.
        ASSERT_TRUE(Estu_grb(context.attention, RaisedVoucher{}));
        EXPECT_EQ(rows("select (select count(*) from [ESTUDIOS_PRIN]), (select count(*) from [ARANCELA_CARG])"),
                  QStringList{c.left});
    }
}

TEST_F(RaisedVouchers, ThePrescriptionIsWrittenFromTheGridAndKeepsWhatThePharmacyRecorded)
{
    Host host;
    auto* medicines = host.add(new AtenMedicines(&host.window));
    host.show();
    medicines->loadAttention(context);
    auto* grid = host.window.findChild<QTableWidget*>("Medi_hoj");
    typeCell(grid, 1, 0, "IBU");
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("0000001"));
    EXPECT_EQ(grid->item(0, 2)->text(), QStringLiteral("IBUPROFENO 400"));
    // A presentation is stored under its medicine's code and its own, so "01" gets its name
    // through the medicine already found in this row.
    typeCell(grid, 1, 1, "01");
    EXPECT_EQ(grid->item(0, 3)->text(), QStringLiteral("COMP X 10"));
    typeCell(grid, 1, 5, "1 cada 8 hs");
    typeCell(grid, 2, 4, "crema 'x'");
    auto* pharmacy = host.window.findChild<QComboBox*>("Farm_cbx");
    pharmacy->setCurrentIndex(1);
    ASSERT_TRUE(saveSections({medicines}, context));

    const int key = Rece_atn(context.attention);
    ASSERT_GT(key, 0);
    EXPECT_EQ(rows("select rece_rec, farm_rec, diag_rec_pres from [RECETAS_PRIN]"), QStringList{"00000001|F1|GRIPE"});
    const QStringList lines{"1|0000001|01|-|1 CADA 8 HS", "2|-|-|CREMA 'X'|-"};
    EXPECT_EQ(rows("select secu_rem, medi_rem, prsn_rem, deta_rem, dosi_rem from [RECETAS_MEDI] order by secu_rem"),
              lines);
    // The prescription's rich text is written even when its detail box is empty.
    EXPECT_EQ(rows("select case when deta_red_rtfs is null then 'N' else 'S' end from [RECETAS_DETA]"),
              QStringList{"S"});

    Grab_sql("update [RECETAS_MEDI] set resu_rem = 'ENTREGADO' where secu_rem = 1");
    medicines->clearAttention();
    context.action = QStringLiteral("Abrir");
    medicines->loadAttention(context);
    EXPECT_EQ(grid->item(0, 3)->text(), QStringLiteral("COMP X 10"));
    // Backspace on the selected cell takes off the last character, so "1 CADA 8 HS" becomes "1
    // CADA 8 H". The move to column 4 ends the edit before the save, which must change the dose
    // and leave the pharmacy's result alone.
    grid->setCurrentCell(0, 5);
    QTest::keyClick(grid, Qt::Key_Backspace);
    grid->setCurrentCell(0, 4);
    ASSERT_TRUE(saveSections({medicines}, context));
    EXPECT_EQ(Rece_atn(context.attention), key);
    EXPECT_EQ(rows("select secu_rem, dosi_rem, resu_rem from [RECETAS_MEDI] where secu_rem = 1"),
              QStringList{"1|1 CADA 8 H|ENTREGADO"});
}

} // namespace
} // namespace velmor::test
