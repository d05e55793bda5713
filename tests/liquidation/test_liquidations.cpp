// Liquidations without the form: the lines a period or an admission gathers, priced by the
// tariff; the save with its LIQ document and generated article; two workstations taking one line;
// annulment, restoration and deletion; the guard of an invoiced liquidation; the load.
#include "core/savelock.h"
#include "liquidation/liqfixtures.h"
#include "liquidation/logic/liquidations.h"
#include "support/dbtest.h"

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

using namespace velmor::liq;

// The year is fixed at 2026 and the hour defaults to 10:00, which is why most expected strings
// below read "10:00" though no fixture line names an hour.
QDateTime at(int month, int day, int hour = 10, int minute = 0)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, minute));
}

// May of 2026 at OSDE: authorised RX x2 by RUIZ on 31/05 23:59 and LAB x3 without professional on
// 20/05 are candidates; the RX of 01/06 00:00, an unauthorised one, a cancelled header, a
// cancelled additional-charges entry and an admission's line are not.
class Liquidations : public DbTest, public fixture::Clinic {
protected:
    // Builds the base fixture, then the charges on top of it. The line of 31/05 is stored before
    // that of 20/05, so an expected list that starts with 20/05 also proves the gathering sorts by
    // date and not by key.
    void SetUp() override
    {
        DbTest::SetUp();
        build();
        using fixture::charged;
        // The last minute of the period's last day: a bound that compared with midnight of 31/05
        // would lose this line.
        lastDay = charged({.patient = patient, .at = at(5, 31, 23, 59), .authorised = true});
        line(lastDay, rx, 2, ruiz);
        // One minute after the line above, so the two together pin the upper bound from both
        // sides.
        line(charged({.patient = patient, .at = at(6, 1, 0, 0), .authorised = true}), rx, 1, ruiz);
        // Authorised by nobody, but otherwise billable: it appears below as soon as its coverage
        // stops asking for the authorisation.
        line(charged({.patient = patient, .at = at(5, 10)}), rx, 1, ruiz);
        line(charged({.patient = patient, .at = at(5, 11), .authorised = true, .cancelled = true}), rx, 1, ruiz);
        // The tariffing that hangs from this voucher is itself in force and authorised; the
        // cancellation sits in the source voucher alone, so the gathering must look there to leave
        // the line out.
        const int entry = fixture::sourceVoucher(QStringLiteral("ADI"), QStringLiteral("00009001"));
        Grab_sql(QStringLiteral("update [MANUALES_PRIN] set anul = now() where manu_rgt = %1").arg(entry));
        line(charged({.patient = patient,
                      .at = at(5, 12),
                      .origin = QStringLiteral("ADI"),
                      .authorised = true,
                      .voucher = entry}),
             rx, 1, ruiz);
        // The returned key serves below both as the admission and as the source voucher of the
        // tariffing of the stay.
        admission = Rspt_sql(QStringLiteral("insert into [INTERNAC_PRIN] (inte_int, paci_rgt) values ('00000077', %1) "
                                            "returning inte_rgt")
                                 .arg(patient))
                        .toInt();
        // Dated inside May and authorised, so it is its admission that keeps it out of the month's
        // gathering, not its date or state.
        inStay = charged({.patient = patient,
                          .at = at(5, 13),
                          .origin = QStringLiteral("INT"),
                          .authorised = true,
                          .admission = admission,
                          .voucher = admission});
        line(inStay, lab, 1, paz);
        // LAB x3 at 33.33 gives the 99.99 expected below. Its line is added without a
        // professional, which matters when professionals are picked or when one professional's
        // month is gathered.
        noProfessional = charged({.patient = patient, .at = at(5, 20), .authorised = true});
        line(noProfessional, lab, 3);
    }

    // A private charge of the stay, RX x2 at 45.00: its coverage.
    int privateCharge() const
    {
        // Each call writes to the database, a coverage with its price and one more line on the
        // stay's tariffing, so a test calls it once and keeps the returned key.
        const int particular =
            fixture::coverage({.code = QStringLiteral("PART"), .name = QStringLiteral("PARTICULAR")});
        fixture::coveragePrice({.charge = rx, .coverage = particular, .price = QStringLiteral("45.00")});
        fixture::tariffLine({.tariffing = inStay, .charge = rx, .quantity = 2, .coverage = particular});
        return particular;
    }

    // The number tells the gathering which liquidation is asking: lines already linked to that
    // number come back marked, while lines linked to another one are left out.
    Gathering may(const QString& number = QStringLiteral("00000001")) const
    {
        return {.kind = Coverage,
                .scope = Scope::Coverage,
                .from = QDate(2026, 5, 1),
                .to = QDate(2026, 5, 31),
                .coverage = osde,
                .number = number};
    }

    // The liquidation of what the gathering gives, as the form confirms it.
    Liquidation of(const Gathering& g, const QString& number) const
    {
        // The dates go in twice, as dates and as the text the form would show. For a
        // professional's scope the coverage is set to 0, so the liquidation belongs to the
        // professional alone.
        Liquidation l{.kind = g.kind,
                      .number = number,
                      .date = QDate(2026, 6, 2),
                      .from = g.from,
                      .to = g.to,
                      .fromText = g.from.toString(QStringLiteral("dd/MM/yyyy")),
                      .toText = g.to.toString(QStringLiteral("dd/MM/yyyy")),
                      .admission = g.admission,
                      .coverage = g.scope == Scope::Professional ? 0 : g.coverage,
                      .professional = g.professional,
                      .plan = g.plan,
                      .reliquidate = g.reliquidate,
                      .branch = QStringLiteral("1"),
                      .user = QStringLiteral("ADMIN")};
        const QList<Candidate> found = Cand_liq(g).value();
        // Lines keep the gathered order and the total is their sum: for May, LAB 99.99 first, then
        // RX 200.00, total 299.99. Tests that drop or alter a line by position rely on this order.
        for (const Candidate& c : found) {
            l.lines << Line{c.tariffing, c.sequence, c.amount};
            l.total += c.amount;
        }
        return l;
    }

    struct Done {
        SaveResult result;
        QString refusal;
    };
    // Runs the save the way the form does, with Liqu_grb inside Grab_exc, and hands back both the
    // outcome and the text of the refusal, so that a test can tell why a save was declined.
    static Done save(const QString& action, const Liquidation& l)
    {
        Refusal why;
        // The lambda fills the refusal by reference, so its text is read after Grab_exc has
        // returned.
        const SaveResult r = Grab_exc(nullptr, QStringLiteral("FRMLIQU"), [&] { return Liqu_grb(action, l, why); });
        return {r, why.text};
    }

    static QString one(const QString& sql) { return Rspt_sql(sql); }
    // Flattens a result to one string: cells trimmed and joined by a bar, rows joined by a blank.
    // A Null cell leaves nothing between its bars, so an expected string may end in a bar.
    static QString rows(const QString& sql)
    {
        QStringList out;
        for (Recordset rs = Abre_rst(sql); !rs.eof(); rs.moveNext()) {
            QStringList cells;
            for (int i = 0; i < rs.fieldCount(); ++i)
                cells << rs.text(i).trimmed();
            out << cells.join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char(' '));
    }
    // One line per candidate, as in "31/05 23:59 RXx2 200.00", with an asterisk when it is linked
    // to the asking liquidation. Comparing the whole string checks order, quantity and price at
    // once.
    static QString shown(const QList<Candidate>& list)
    {
        QStringList out;
        for (const Candidate& c : list)
            out << QStringLiteral("%1 %2x%3 %4%5")
                       .arg(c.date.toString(QStringLiteral("dd/MM hh:mm")), c.chargeCode)
                       .arg(c.quantity)
                       .arg(c.amount.toString(2), c.linked ? QStringLiteral("*") : QString());
        return out.join(QStringLiteral(", "));
    }

    // Keys of the tariffings and the admission that SetUp stores; the tests use them to single out
    // one header or to gather the stay.
    int lastDay = 0, admission = 0, inStay = 0, noProfessional = 0;
};

// Goes through the three scopes, coverage, admission and professional, on the same data. The steps
// change the database as they go, so their order counts.
TEST_F(Liquidations, AMonthTakesItsLastMinuteAndOnlyWhatMayBeBilled)
{
    const auto month = Cand_liq(may());
    ASSERT_TRUE(month);
    // LAB is 3 x 33.33 and RX 2 x 100.00. The five other lines of SetUp are absent, each for a
    // different reason.
    EXPECT_EQ(shown(*month), QStringLiteral("20/05 10:00 LABx3 99.99, 31/05 23:59 RXx2 200.00"));
    const Candidate& c = month->at(1);
    EXPECT_EQ(c.origin, QStringLiteral("ATE"));
    // Code, name and member number are joined to compare them in one go: "1001", "GÓMEZ, ANA" and
    // "A-77".
    EXPECT_EQ(c.patient + c.patientName + c.member, QStringLiteral("1001GÓMEZ, ANAA-77"));
    EXPECT_EQ(c.coverage + c.coverageName + c.plan, QStringLiteral("OSDEOSDEA"));
    EXPECT_EQ(c.professional + c.professionalName, QStringLiteral("PR1RUIZ, EVA"));
    EXPECT_EQ(c.chargeName, QStringLiteral("RX TÓRAX"));

    // A picked professional leaves out the line without one; a coverage needing no authorisation
    // takes the unauthorised line too.
    Gathering picked = may();
    // The pick names PR1, the code of RUIZ, so the RX line stays and the LAB line without
    // professional goes.
    picked.professionals = QStringLiteral("('','PR1')##nomb_prf##");
    EXPECT_EQ(shown(Cand_liq(picked).value()), QStringLiteral("31/05 23:59 RXx2 200.00"));
    // A flag not set asks for the authorisation as 1 does.
    Grab_sql(QStringLiteral("update [OBRASOCI_PRIN] set aran_obr_auto = Null"));
    EXPECT_EQ(shown(Cand_liq(picked).value()), QStringLiteral("31/05 23:59 RXx2 200.00"));
    // The flag stays at 0 for the rest of this test, which also lets the line of 10/05 into the
    // professional's month further down.
    Grab_sql(QStringLiteral("update [OBRASOCI_PRIN] set aran_obr_auto = 0"));
    // The unauthorised line of 10/05 comes in. Those of 11/05 and 12/05, also by RUIZ, stay out,
    // since a cancelled header or voucher has nothing to do with authorisation.
    EXPECT_EQ(shown(Cand_liq(picked).value()), QStringLiteral("10/05 10:00 RXx1 100.00, 31/05 23:59 RXx2 200.00"));

    // Without a whole period nothing is gathered, whatever the scope.
    Gathering open = may();
    open.to = QDate();
    EXPECT_TRUE(Cand_liq(open).value().isEmpty());

    // The admission's lines of the coverage, whatever their date, and only in the admission's
    // scope; its private line is the private coverage's to liquidate, at its price.
    Gathering stay{.scope = Scope::Admission,
                   .from = QDate(2026, 1, 1),
                   .to = QDate(2026, 1, 1),
                   .coverage = osde,
                   .admission = admission};
    // Copied from the gathering of the stay, so the two differ in coverage alone.
    Gathering privately = stay;
    privately.coverage = privateCharge();
    // The period is a single day in January and the line is of 13/05, so the dates don't filter
    // here. By now the private line is on the same tariffing, and it is left out because its
    // coverage is another.
    EXPECT_EQ(shown(Cand_liq(stay).value()), QStringLiteral("13/05 10:00 LABx1 33.33"));
    // 2 x 45.00, the price set by privateCharge for the private coverage.
    EXPECT_EQ(shown(Cand_liq(privately).value()), QStringLiteral("13/05 10:00 RXx2 90.00"));
    // Without a coverage the admission's scope gives nothing, rather than the lines of all its
    // coverages.
    privately.coverage = 0;
    EXPECT_EQ(shown(Cand_liq(privately).value()), QString());

    // A professional's month takes his lines of the period at his price, not an admission's.
    const auto monthOf = [](int professional) {
        return Gathering{.kind = Professional,
                         .scope = Scope::Professional,
                         .from = QDate(2026, 5, 1),
                         .to = QDate(2026, 5, 31),
                         .professional = professional};
    };
    // RUIZ's price for RX is 40.00 against the coverage's 100.00: 1 x 40.00 and 2 x 40.00. The
    // line of 10/05 is here because the flag was set to 0 above; with the flag as built, the same
    // month gives the line of 31/05 alone.
    EXPECT_EQ(shown(Cand_liq(monthOf(ruiz)).value()), QStringLiteral("10/05 10:00 RXx1 40.00, 31/05 23:59 RXx2 80.00"));
    // The one line of this professional belongs to the admission, so his month is empty though it
    // falls in May.
    EXPECT_EQ(shown(Cand_liq(monthOf(paz)).value()), QString());
}

// Follows one liquidation through its life: numbering, first save, what other gatherings then see,
// a second save with fewer lines, and a professional's liquidation over the same charge.
TEST_F(Liquidations, ACoverageLiquidationIsStoredWithItsLiqDocumentAndArticle)
{
    // A liquidation of the professional's kind takes number 11, and the coverage's goes on from
    // it: both kinds share one numbering.
    Grab_sql(QStringLiteral("insert into [LIQUIDAC_PRIN] (liqu_liq, tipo_liq) values ('00000011', 'PRF')"));
    // Leaves the counter of the free-text articles at 41, so the article generated by the save
    // must be number 42.
    Grab_sql(QStringLiteral("update [NUMERADO_PRIN] set ulti_num = 41 where nume_num = 'ESC'"));
    // A new liquidation is offered the last number plus one, 12; opening is offered the last one
    // stored, 11.
    EXPECT_EQ(Liqu_prx(QStringLiteral("Nuevo")), QStringLiteral("00000012"));
    EXPECT_EQ(Liqu_prx(QStringLiteral("Abrir")), QStringLiteral("00000011"));
    const Liquidation l = of(may(), Liqu_sig());
    ASSERT_EQ(l.number, QStringLiteral("00000012"));
    ASSERT_EQ(save(QStringLiteral("Nuevo"), l).result, SaveResult::Committed);

    // Kept as text because it is spliced into the queries that follow.
    const QString key = one(QStringLiteral("select liqu_rgt from [LIQUIDAC_PRIN] where liqu_liq = '00000012'"));
    // The amount is the sum of the two lines, 99.99 + 200.00. The professional's key is Null,
    // hence the empty cell at the end.
    EXPECT_EQ(rows(QStringLiteral("select tipo_liq, fech_liq, fech_liq_inic, fech_liq_fina, impo_liq, altabaja, "
                                  "(obra_rgt = %1)::int, prof_rgt from [LIQUIDAC_PRIN] where liqu_rgt = %2")
                       .arg(osde)
                       .arg(key)),
              QStringLiteral("OBR|02/06/2026|01/05/2026|31/05/2026|299,99|ADMIN|1|"));
    EXPECT_EQ(one(QStringLiteral("select count(*) from [LIQUIDAC_DETA] where liqu_rgt = ") + key), "1");
    // The stored lines are numbered from 1 in the order of the list. The middle column tells which
    // one is the RX of lastDay: the second.
    EXPECT_EQ(
        rows(QStringLiteral("select secu_lia, (aran_rgt = %1)::int, impo_lia from [LIQUIDAC_ARAN] where liqu_rgt = %2 "
                            "order by secu_lia")
                 .arg(lastDay)
                 .arg(key)),
        QStringLiteral("1|0|99,99 2|1|200"));
    // Linked towards coverages only; every professional and coverage of the masters was picked.
    EXPECT_EQ(rows(QStringLiteral("select count(*) filter (where liqu_rgt_obra = %1), count(liqu_rgt_prof) from "
                                  "[ARANCELA_CARG]")
                       .arg(key)),
              QStringLiteral("2|0"));
    EXPECT_EQ(one(QStringLiteral("select count(*) from [LIQUIDAC_PROF] where liqu_rgt = ") + key), "2");
    EXPECT_EQ(one(QStringLiteral("select count(*) from [LIQUIDAC_OBRA] where liqu_rgt = ") + key), "1");

    // The document takes its key from the type and the liquidation's number, is dated like the
    // liquidation and is made out to the coverage's customer.
    EXPECT_EQ(rows(QStringLiteral("select c.sucu_com, c.tcom_com, c.nume_com, c.fech_com, (c.enti_rgt = %1)::int, "
                                  "i.subt_coi, i.tota_coi from [COMPROBA_PRIN] c join [COMPROBA_IMPO] i on "
                                  "i.comp_rgt = c.comp_rgt where c.comp_com = 'LIQ00000012'")
                       .arg(customer)),
              QStringLiteral("1|LIQ|00000012|02/06/2026|1|299,99|299,99"));
    // However many charges are liquidated, the document carries a single item: quantity 1 at the
    // whole total, still pending, on an article whose name spells out the number and the period.
    EXPECT_EQ(rows(QStringLiteral("select a.item_coa, a.cant_coa, a.prec_coa, a.impo_coa, a.pend_coa, r.arti_art, "
                                  "r.nomb_art, r.tart_art from [COMPARTI_PRIN] a join [ARTICULO_PRIN] r on "
                                  "r.arti_rgt = a.arti_rgt join [COMPROBA_PRIN] c on c.comp_rgt = a.comp_rgt "
                                  "where c.comp_com = 'LIQ00000012'")),
              QStringLiteral("1|1|299,99|299,99|1|00000000000000000042|Liquidación Nº00000012  Ambulatorio de "
                             "01/05/2026 a 31/05/2026|ESC"));

    // Its own lines come back to it, marked; another liquidation of the kind no longer sees them,
    // one to the professional still does.
    EXPECT_EQ(shown(Cand_liq(may(QStringLiteral("00000012"))).value()),
              QStringLiteral("20/05 10:00 LABx3 99.99*, 31/05 23:59 RXx2 200.00*"));
    // The same month asked for by number 13 is empty, as both lines are now linked to number 12.
    EXPECT_TRUE(Cand_liq(may(QStringLiteral("00000013"))).value().isEmpty());
    const Gathering fees{.kind = Professional,
                         .scope = Scope::Professional,
                         .from = QDate(2026, 5, 1),
                         .to = QDate(2026, 5, 31),
                         .professional = ruiz,
                         .number = QStringLiteral("00000013")};
    // RX x2 at the professional's 40.00. The line is linked towards the coverage but not towards
    // the professional, and each side is checked by itself.
    EXPECT_EQ(shown(Cand_liq(fees).value()), QStringLiteral("31/05 23:59 RXx2 80.00"));

    // Saved again with a line left out: that line is free again, the document rewritten on the
    // article it had, no new free-text article spent.
    Liquidation fewer = l;
    // Takes out the LAB line, first by date. The total is then set by hand, 299.99 - 99.99 = 200,
    // because the save is given the total and the lines separately.
    fewer.lines.removeFirst();
    fewer.total = Decimal(200);
    ASSERT_EQ(save(QStringLiteral("Abrir"), fewer).result, SaveResult::Committed);
    // Number 13 can now gather the LAB line, so the second save released the old links before
    // setting those of the shorter list.
    EXPECT_EQ(shown(Cand_liq(may(QStringLiteral("00000013"))).value()), QStringLiteral("20/05 10:00 LABx3 99.99"));
    EXPECT_EQ(rows(QStringLiteral("select a.prec_coa, r.arti_art from [COMPARTI_PRIN] a join [ARTICULO_PRIN] r on "
                                  "r.arti_rgt = a.arti_rgt join [COMPROBA_PRIN] c on c.comp_rgt = a.comp_rgt "
                                  "where c.comp_com = 'LIQ00000012'")),
              QStringLiteral("200|00000000000000000042"));
    EXPECT_EQ(one(QStringLiteral("select count(*) from [ARTICULO_PRIN] where tart_art = 'ESC'")), "1");

    // The professional's liquidation links the professional's column and leaves the coverage's.
    const Liquidation fee = of(fees, QStringLiteral("00000013"));
    ASSERT_EQ(fee.lines.size(), 1);
    ASSERT_EQ(save(QStringLiteral("Nuevo"), fee).result, SaveResult::Committed);
    const QString feeKey = one(QStringLiteral("select liqu_rgt from [LIQUIDAC_PRIN] where liqu_liq = '00000013'"));
    // The tariffing of lastDay has one line, and it now carries both links at once: number 13
    // towards the professional and number 12 towards the coverage.
    EXPECT_EQ(rows(QStringLiteral("select count(*) filter (where liqu_rgt_prof = %1), count(*) filter (where "
                                  "liqu_rgt_obra = %2) from [ARANCELA_CARG] where aran_rgt = %3")
                       .arg(feeKey, key)
                       .arg(lastDay)),
              QStringLiteral("1|1"));
}

// The save checks its lines again instead of relying on what was gathered. Each step here makes
// the gathered list stale in a different way.
TEST_F(Liquidations, ALineTakenByAnotherWorkstationMeanwhileRefusesTheSave)
{
    // Both lists are gathered before either is saved, as two workstations would do, so both hold
    // the same two lines.
    const Liquidation first = of(may(), QStringLiteral("00000001"));
    const Liquidation second = of(may(), QStringLiteral("00000002"));
    ASSERT_EQ(save(QStringLiteral("Nuevo"), second).result, SaveResult::Committed);

    const Done refused = save(QStringLiteral("Nuevo"), first);
    EXPECT_EQ(refused.result, SaveResult::Declined);
    EXPECT_EQ(refused.refusal, TakenMeanwhile);
    // A declined save leaves neither the header nor the document behind.
    EXPECT_EQ(one(QStringLiteral("select count(*) from [LIQUIDAC_PRIN] where liqu_liq = '00000001'")), "0");
    EXPECT_EQ(one(QStringLiteral("select count(*) from [COMPROBA_PRIN] where comp_com = 'LIQ00000001'")), "0");

    // Re-liquidating takes them over; the other liquidation keeps its rows.
    Liquidation again = first;
    again.reliquidate = true;
    ASSERT_EQ(save(QStringLiteral("Nuevo"), again).result, SaveResult::Committed);
    // Both links now point to number 1, so number 2 has none left and does not appear in the
    // grouping.
    EXPECT_EQ(rows(QStringLiteral("select l.liqu_liq, count(*) from [ARANCELA_CARG] a join [LIQUIDAC_PRIN] l on "
                                  "l.liqu_rgt = a.liqu_rgt_obra group by l.liqu_liq")),
              QStringLiteral("00000001|2"));
    // Two rows for each of the two liquidations: taking the links over does not delete the rows of
    // the one that loses them.
    EXPECT_EQ(one(QStringLiteral("select count(*) from [LIQUIDAC_ARAN]")), "4");

    // Nor a line of another coverage, as when the coverage was changed after the gathering: the
    // whole liquidation is billed to its own.
    Grab_sql(QStringLiteral("update [ARANCELA_CARG] set liqu_rgt_obra = Null"));
    Liquidation elsewhere = of(may(), QStringLiteral("00000004"));
    // The coverage is swapped once the lines have been gathered for the first one, so they no
    // longer match the liquidation.
    elsewhere.coverage = privateCharge();
    EXPECT_EQ(save(QStringLiteral("Nuevo"), elsewhere).refusal, TakenMeanwhile);
    EXPECT_EQ(one(QStringLiteral("select count(*) from [LIQUIDAC_PRIN] where liqu_liq = '00000004'")), "0");

    // A voucher cancelled after the gathering is not liquidated either.
    const Liquidation third = of(may(), QStringLiteral("00000003"));
    Grab_sql(QStringLiteral("update [ARANCELA_CARG] set liqu_rgt_obra = Null"));
    // With the links cleared, the cancelled header is the one cause left for a refusal. It affects
    // one of the two lines, and that is enough to decline the whole liquidation.
    Grab_sql(QStringLiteral("update [ARANCELA_PRIN] set anul = now() where aran_rgt = %1").arg(lastDay));
    EXPECT_EQ(save(QStringLiteral("Nuevo"), third).refusal, TakenMeanwhile);
}

TEST_F(Liquidations, AMonthOfALargeCoverageSavesMoreLinesThanASmallintCounts)
{
    // 8,000 authorised tariffings of five RX lines each in May, beside the two lines of the month.
    const QString first = one(QStringLiteral("select coalesce(max(aran_rgt), 0) + 1 from [ARANCELA_PRIN]"));
    // The first new key is read beforehand so that the next insert can pick out these tariffings
    // alone. 8,000 minutes from 15/05 08:00 end on 20/05 at 21:20, so every one falls in May, and
    // the authorisation date makes them billable.
    ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [ARANCELA_PRIN] (paci_rgt, fech_ara, tcmp_ara, cmpr_rgt, "
                                        "fech_ara_auto) select %1, timestamp '2026-05-15 08:00' + g * interval "
                                        "'1 minute', 'ATE', 900000 + g, now() from generate_series(1, 8000) g")
                             .arg(patient)));
    ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [ARANCELA_CARG] (aran_rgt, secu_arg, carg_rgt, cant_arg, "
                                        "obra_rgt, plan_arg) select a.aran_rgt, s, %1, 1, %2, 'A' from "
                                        "[ARANCELA_PRIN] a cross join generate_series(1, 5) s where a.aran_rgt >= %3")
                             .arg(rx)
                             .arg(osde)
                             .arg(first)));
    // Counted for the planner, as a server does with a month's rows; unknown counts gather slowly.
    ASSERT_TRUE(Grab_sql(QStringLiteral("analyze [ARANCELA_PRIN]"))
                && Grab_sql(QStringLiteral("analyze [ARANCELA_CARG]")));
    const Liquidation l = of(may(), QStringLiteral("00000021"));
    // 8,000 x 5 lines plus the two of SetUp, beyond the 32,767 a smallint can hold.
    ASSERT_EQ(l.lines.size(), 40002);
    ASSERT_EQ(save(QStringLiteral("Nuevo"), l).result, SaveResult::Committed);
    // Count, highest number and distinct numbers agree, so the sequence repeats nothing. The sum
    // is 40,000 x 100.00 + 299.99.
    EXPECT_EQ(rows(QStringLiteral("select count(*), max(a.secu_lia), count(distinct a.secu_lia), sum(a.impo_lia) "
                                  "from [LIQUIDAC_ARAN] a join [LIQUIDAC_PRIN] l on l.liqu_rgt = a.liqu_rgt "
                                  "where l.liqu_liq = '00000021'")),
              QStringLiteral("40002|40002|40002|4000299,99"));
    EXPECT_EQ(one(QStringLiteral("select count(liqu_rgt_obra) from [ARANCELA_CARG]")), "40002");
}

TEST_F(Liquidations, AnnulmentFreesTheLinesAndARestoredLiquidationBillsNothing)
{
    const Liquidation l = of(may(), QStringLiteral("00000005"));
    ASSERT_EQ(save(QStringLiteral("Nuevo"), l).result, SaveResult::Committed);
    ASSERT_EQ(save(QStringLiteral("Anular"), l).result, SaveResult::Committed);
    // One row with, in order: liquidation annulled, its amount, document annulled, its total, its
    // item's amount, stored lines, and charges linked to any coverage liquidation. The last count
    // covers the whole table, not this liquidation alone.
    const QString state = QStringLiteral(
        "select (l.anul is not Null)::int, l.impo_liq, (c.anul is not Null)::int, i.tota_coi, a.impo_coa, "
        "(select count(*) from [LIQUIDAC_ARAN] x where x.liqu_rgt = l.liqu_rgt), "
        "(select count(liqu_rgt_obra) from [ARANCELA_CARG]) from [LIQUIDAC_PRIN] l, [COMPROBA_PRIN] c "
        "join [COMPROBA_IMPO] i on i.comp_rgt = c.comp_rgt join [COMPARTI_PRIN] a on a.comp_rgt = c.comp_rgt "
        "where l.liqu_liq = '00000005' and c.comp_com = 'LIQ00000005'");
    // Annulling keeps the amounts on the liquidation and its document, but deletes the stored
    // lines and clears the links.
    EXPECT_EQ(rows(state), QStringLiteral("1|299,99|1|299,99|299,99|0|0"));

    // The freed lines go to another liquidation; the restored one holds nothing to bill twice.
    ASSERT_EQ(save(QStringLiteral("Nuevo"), of(may(QStringLiteral("00000006")), QStringLiteral("00000006"))).result,
              SaveResult::Committed);
    // "Anular" on an annulled liquidation restores it. The list passed still holds two lines and
    // 299.99, and the save must not bring them back.
    ASSERT_EQ(save(QStringLiteral("Anular"), l).result, SaveResult::Committed);
    // In force again with every amount at zero; the 2 at the end are the links of number 6.
    EXPECT_EQ(rows(state), QStringLiteral("0|0|0|0|0|0|2"));
}

TEST_F(Liquidations, AnInvoicedLiquidationChangesOnlyOnceItsInvoiceIsUndone)
{
    const Liquidation l = of(may(), QStringLiteral("00000007"));
    ASSERT_EQ(save(QStringLiteral("Nuevo"), l).result, SaveResult::Committed);
    const QString invoice = one(QStringLiteral("insert into [COMPROBA_PRIN] (sucu_com, comp_com, tcom_com) values "
                                               "('1', 'FAC0001-00000031', 'FAC') returning comp_rgt"));
    // Ties the liquidation to the invoice; no filter is needed because it is the only one stored
    // in this test.
    Grab_sql(QStringLiteral("update [LIQUIDAC_PRIN] set comp_rgt = %1").arg(invoice));
    // Changing, annulling and deleting are all declined with a message that names the invoice, and
    // the links stay as they were.
    for (const char* action : {"Abrir", "Anular", "Eliminar"}) {
        const Done d = save(QString::fromLatin1(action), l);
        EXPECT_EQ(d.result, SaveResult::Declined) << action;
        EXPECT_EQ(d.refusal, invoicedMessage(QStringLiteral("FAC0001-00000031"))) << action;
    }
    EXPECT_EQ(one(QStringLiteral("select count(liqu_rgt_obra) from [ARANCELA_CARG]")), "2");

    // Once the invoice is annulled the liquidation may go, with its document of this branch; its
    // generated article stays.
    Grab_sql(QStringLiteral("update [COMPROBA_PRIN] set anul = now() where comp_rgt = ") + invoice);
    // The liquidation still points to the invoice, so the guard looks at whether that invoice is
    // in force and not merely at whether there is one.
    ASSERT_EQ(save(QStringLiteral("Eliminar"), l).result, SaveResult::Committed);
    EXPECT_EQ(rows(QStringLiteral("select (select count(*) from [LIQUIDAC_PRIN] where liqu_liq = '00000007'), "
                                  "(select count(*) from [COMPROBA_PRIN] where comp_com = 'LIQ00000007'), "
                                  "(select count(liqu_rgt_obra) from [ARANCELA_CARG]), "
                                  "(select count(*) from [ARTICULO_PRIN] where tart_art = 'ESC')")),
              QStringLiteral("0|0|0|1"));
}

TEST_F(Liquidations, TheLoadGivesTheStoredLinesAmountsAndPickedCodes)
{
    Liquidation l = of(may(), QStringLiteral("00000009"));
    ASSERT_EQ(l.lines.size(), 2);
    // An amount the tariff would not give, 1234.50 instead of 200.00, so the load must return what
    // was stored and not price the line again.
    l.lines[1].amount = Decimal::read(u"1234.50");
    l.professionals = QStringLiteral("('','PR1')##nomb_prf##");
    ASSERT_EQ(save(QStringLiteral("Nuevo"), l).result, SaveResult::Committed);

    const auto loaded = Liqu_lee(QStringLiteral("00000009"), Coverage);
    ASSERT_TRUE(loaded && loaded->found);
    // Both lines come back although the pick names PR1 and the LAB line has no professional: the
    // save keeps the pick beside the lines and does not filter them by it.
    EXPECT_EQ(shown(loaded->lines), QStringLiteral("20/05 10:00 LABx3 99.99*, 31/05 23:59 RXx2 1234.50*"));
    EXPECT_EQ(loaded->professionals, QStringLiteral("('','PR1')##nomb_prf##"));
    // No coverage was picked before the save, so the load gives back the full list of the masters,
    // here a single code.
    EXPECT_EQ(loaded->coverages, QStringLiteral("('','OSDE')##nomb_obr##"));
    EXPECT_EQ(loaded->coverage, osde);
    EXPECT_EQ(loaded->from, QDate(2026, 5, 1));
    EXPECT_FALSE(loaded->cancelled);

    // Read in the other kind it is not found, though its lines are read.
    const auto other = Liqu_lee(QStringLiteral("00000009"), Professional);
    ASSERT_TRUE(other);
    EXPECT_FALSE(other->found);
    EXPECT_EQ(other->lines.size(), 2);

    // A typed number is padded to eight digits; text that is no number, or nothing at all, becomes
    // zero.
    for (const auto& [typed, number] : {std::pair{"12", "00000012"}, {"ABC", "00000000"}, {"", "00000000"}})
        EXPECT_EQ(Liqu_nrm(QString::fromLatin1(typed)), QString::fromLatin1(number)) << typed;
}

} // namespace
} // namespace velmor::test
