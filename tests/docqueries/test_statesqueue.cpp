// The states a document may take and the history they leave, and the authorisation queue's
// listing and order of authorisers, on documents saved as the document form saves them.
#include "docqueries/logic/authqueue.h"
#include "docqueries/logic/documentstates.h"

#include "core/savelock.h"
#include "docqueries/docfixtures.h"
#include "documents/docform/logic/documentauthorisation.h"
#include "support/dbtest.h"

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

// Lets a state be given without a window: the save asks for a form whose accept button it can
// disable, and here there is nothing to disable.
struct NoForm final : SaveForm {
    void disableAccept() override {}
};

// Reads the first columns of each row, trimmed and joined by bars. A query without rows gives an
// empty list, so callers that take value(0) get an empty string and not a crash.
QStringList column(const QString& sql, int columns = 1)
{
    QStringList out;
    for (Recordset rs = Abre_rst(sql); !rs.eof(); rs.moveNext()) {
        QStringList row;
        for (int c = 0; c < columns; ++c)
            row << rs.text(c).trimmed();
        out << row.join(QLatin1Char('|'));
    }
    return out;
}

class Base : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        docs::clean();
        // A fixed user name, so that the history rows can be compared with QUIEN whoever runs the
        // tests.
        par().Usua_par = QStringLiteral("QUIEN");
        typeKey = docs::type(QStringLiteral("QRQ"), QStringLiteral("REQUISICION"), QStringLiteral("QRC"));
        docs::entity(QStringLiteral("CLI"), QStringLiteral("Q0001"), QStringLiteral("PROVEEDOR"));
    }
    // Saves a requisition in May 2031. The dates do not depend on the clock, and they fall inside
    // the period the queue filter asks for.
    int document(const char* number, int day = 10)
    {
        return docs::save({.type = QStringLiteral("QRQ"),
                           .number = QLatin1String(number),
                           .date = QDate(2031, 5, day),
                           .entity = QStringLiteral("Q0001"),
                           .total = QStringLiteral("10")});
    }
    int typeKey = 0;
};

class States : public Base {
protected:
    // Adds a state and ties it to the type of the test documents. A previous state of 0 is stored
    // as Null, so nothing has to come before it; a restricted one is offered only to the users
    // listed for it.
    int state(const char* code, const char* name, int order, int previous = 0, bool final = false,
              bool restricted = false)
    {
        const int key = Rspt_sql(QStringLiteral("insert into [ESTACOMP_PRIN] (ecmp_ecm, nomb_ecm, orde_ecm, "
                                                "ecmp_rgt_prev, fina_ecm, rest_ecm) values (%1, %2, %3, %4, %5, "
                                                "%6) returning ecmp_rgt")
                                     .arg(Lite_txt(QLatin1String(code)), Lite_txt(QLatin1String(name)))
                                     .arg(order)
                                     .arg(previous ? QString::number(previous) : QStringLiteral("Null"))
                                     .arg(final ? 1 : 0)
                                     .arg(restricted ? 1 : 0))
                            .toInt();
        docs::run(
            QStringLiteral("insert into [TIPOCOMP_ESTA] (tcom_rgt, ecmp_rgt) values (%1, %2)").arg(typeKey).arg(key));
        return key;
    }
    // Always asks on behalf of user 1, which is why the test that lifts a restriction lists that
    // same key. Each entry reads as key and name, joined by a bar.
    QStringList offered(int doc) { return column(ecmp::Esta_sql(doc, QStringLiteral("1")), 2); }
    // Records the state through the same call for every test, under the current user, and returns
    // whether it was saved.
    bool give(int doc, int s) { return ecmp::Esta_grb(&form, QStringLiteral("FrmCCOM"), doc, s, par().Usua_par); }
    NoForm form;
};

TEST_F(States, OfferedStatesFollowTheOrderThePreviousStateAndTheUsersAllowed)
{
    const int a = state("QA", "ABIERTO", 1);
    const int b = state("QB", "CERRADO", 2, a, true);
    const int c = state("QC", "REVISADO", 2);
    const int r = state("QR", "RESERVADO", 3, 0, false, true);
    const int doc = document("00000001");
    const QString sa = QString::number(a), sb = QString::number(b), sc = QString::number(c);
    // CERRADO is missing because ABIERTO has not been given yet, and RESERVADO because it is
    // restricted. REVISADO needs neither, so a document may start with it despite its higher
    // order.
    EXPECT_EQ(offered(doc), (QStringList{sa + "|ABIERTO", sc + "|REVISADO"}));
    ASSERT_TRUE(give(doc, a));
    // ABIERTO stays on offer as the current state, and CERRADO now joins as the state that may
    // follow it. CERRADO and REVISADO share order 2 and come out by name.
    EXPECT_EQ(offered(doc), (QStringList{sa + "|ABIERTO", sb + "|CERRADO", sc + "|REVISADO"}));
    // A restricted state only for the users listed for it.
    docs::run(QStringLiteral("insert into [ESTACOMP_USUA] (ecmp_rgt, usua_rgt) values (%1, 1)").arg(r));
    EXPECT_EQ(offered(doc).size(), 4);
    // A state whose restriction was never set is free, as one set to 0.
    const int n = state("QN", "SIN MARCA", 3);
    docs::run(QStringLiteral("update [ESTACOMP_PRIN] set rest_ecm = Null where ecmp_rgt = %1").arg(n));
    EXPECT_TRUE(offered(doc).contains(QString::number(n) + "|SIN MARCA"));
    // REVISADO has order 2, so from here on states of order 1 are out of reach.
    ASSERT_TRUE(give(doc, c));
    // Never back to a lower order.
    EXPECT_FALSE(offered(doc).contains(sa + "|ABIERTO"));
    // The totals line's key names no document: nothing to offer.
    EXPECT_TRUE(offered(0).isEmpty());
}

TEST_F(States, GivingAStateMovesTheHeaderAndStampsOneHistoryRowPerState)
{
    const int a = state("QA", "ABIERTO", 1);
    const int f = state("QF", "FINAL", 2, 0, true);
    const int g = state("QG", "REABIERTO", 2);
    const int h = state("QH", "ARCHIVADO", 3);
    const int doc = document("00000001");
    // The responsible comes from the document's details and the place from its work order; each
    // history row has to take a copy of both.
    docs::run(QStringLiteral("update [COMPROBA_DETA] set resp_cod = 'QR1' where comp_rgt = %1").arg(doc));
    docs::run(QStringLiteral("insert into [COMPROBA_ORDE] (comp_rgt, ubic_con) values (%1, 'DEPOSITO 2')").arg(doc));
    // Gives the current state and a 1 or 0 for whether the finishing moment is set, so 1 after the
    // bar means that the document counts as finished.
    const auto header = [doc] {
        return column(QStringLiteral(
                          "select ecmp_rgt, (fina_com is not null)::int from [COMPROBA_PRIN] where comp_rgt = %1")
                          .arg(doc),
                      2)
            .value(0);
    };
    const auto history = [doc] {
        return column(QStringLiteral("select item_cos, ecmp_rgt, usua_cos, resp_cos, ubic_cos, (fech_cos_cump is not "
                                     "null)::int from [COMPROBA_ESTA] where comp_rgt = %1 order by item_cos")
                          .arg(doc),
                      6);
    };
    ASSERT_TRUE(give(doc, a));
    ASSERT_TRUE(give(doc, f));
    EXPECT_EQ(header(), QStringLiteral("%1|1").arg(f));
    // Reads the finishing moment of the header and the moment of the history row for the current
    // state. They are taken to the microsecond, so that two saves close together still differ.
    const auto stamps = [doc] {
        return column(QStringLiteral("select to_char(c.fina_com, 'HH24:MI:SS.US'), to_char(h.fech_cos_cump, "
                                     "'HH24:MI:SS.US') from [COMPROBA_PRIN] c inner join [COMPROBA_ESTA] h on "
                                     "h.comp_rgt = c.comp_rgt and h.ecmp_rgt = c.ecmp_rgt where c.comp_rgt = %1")
                          .arg(doc),
                      2)
            .value(0);
    };
    const QString stamped = stamps();
    // The current state given again stamps its row anew; no row is added.
    ASSERT_TRUE(give(doc, f));
    EXPECT_NE(stamps(), stamped);
    EXPECT_EQ(history().size(), 2);
    ASSERT_TRUE(give(doc, g));
    // Moving on to a state that is not final takes the finishing moment off the header again.
    EXPECT_EQ(header(), QStringLiteral("%1|0").arg(g));
    // A state it had before: its row re-stamped, none added, the finishing moment back.
    ASSERT_TRUE(give(doc, f));
    EXPECT_EQ(header(), QStringLiteral("%1|1").arg(f));
    EXPECT_NE(stamps(), stamped);
    ASSERT_TRUE(give(doc, g));
    ASSERT_TRUE(give(doc, h));
    // Seven saves leave four rows: the order was a, f, f, g, f, g, h, and a state that comes back
    // reuses its row. The numbers therefore follow the first time each state was given.
    EXPECT_EQ(history(), (QStringList{QStringLiteral("1|%1|QUIEN|QR1|DEPOSITO 2|1").arg(a),
                                      QStringLiteral("2|%1|QUIEN|QR1|DEPOSITO 2|1").arg(f),
                                      QStringLiteral("3|%1|QUIEN|QR1|DEPOSITO 2|1").arg(g),
                                      QStringLiteral("4|%1|QUIEN|QR1|DEPOSITO 2|1").arg(h)}));
    // Without responsible or work order, or with blank ones, the row holds Null there.
    const int other = document("00000002");
    const int blank = document("00000003");
    docs::run(QStringLiteral("update [COMPROBA_DETA] set resp_cod = '  ' where comp_rgt = %1").arg(blank));
    docs::run(QStringLiteral("insert into [COMPROBA_ORDE] (comp_rgt, ubic_con) values (%1, '')").arg(blank));
    ASSERT_TRUE(give(other, a));
    ASSERT_TRUE(give(blank, a));
    // The dash stands for Null only. Without it a blank text and a Null would both come back empty
    // after trimming, and the check could not tell them apart.
    EXPECT_EQ(column(QStringLiteral("select coalesce(resp_cos, '-'), coalesce(ubic_cos, '-') from [COMPROBA_ESTA] "
                                    "where comp_rgt in (%1, %2)")
                         .arg(other)
                         .arg(blank),
                     2),
              (QStringList{"-|-", "-|-"}));
    // A row that names no document writes nothing.
    EXPECT_FALSE(give(0, a));
}

// Two users of order 1 and one of order 2 authorise the requisitions of area QRC.
class Queue : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        // Added only when missing, so the insert can run before each test without repeating the
        // area.
        docs::run("insert into [AREATCOM_PRIN] (atcm_atc, nomb_atc) select 'QRC', 'REQUISICIONES' where not exists "
                  "(select 1 from [AREATCOM_PRIN] where atcm_atc = 'QRC')");
        ana = fixture::user({.code = QStringLiteral("QANA"), .name = QStringLiteral("ANA")});
        beto = fixture::user({.code = QStringLiteral("QBETO"), .name = QStringLiteral("BETO")});
        ciro = fixture::user({.code = QStringLiteral("QCIRO"), .name = QStringLiteral("CIRO")});
        // Set before any document is saved, since saving creates the rows in which these users
        // wait.
        docs::authoriser(typeKey, ana, 1);
        docs::authoriser(typeKey, beto, 1);
        docs::authoriser(typeKey, ciro, 2);
    }
    void TearDown() override
    {
        docs::clean();
        docs::run("delete from [USUARIOS_PRIN] where usua_usu like 'Q%'");
        Base::TearDown();
    }
    // The user's queue for May 2031, either waiting or, with granted set, already authorised. The
    // tests vary the user, this switch and the area.
    caut::QueueFilter filter(int user, bool granted = false) const
    {
        caut::QueueFilter f;
        f.area = QStringLiteral("QRC");
        f.granted = granted;
        f.from = QDate(2031, 5, 1);
        f.to = QDate(2031, 5, 31);
        f.userKey = QString::number(user);
        f.amountMask = QStringLiteral("#####0.00");
        return f;
    }
    static QStringList keys(const QList<caut::QueueLine>& lines)
    {
        QStringList out;
        for (const caut::QueueLine& l : lines)
            out << l.key;
        return out;
    }
    int ana = 0, beto = 0, ciro = 0;
};

TEST_F(Queue, TheOrderOfAuthorisersAndTheMessageThatNamesTheMissingOnes)
{
    const int doc = document("00000001");
    EXPECT_EQ(column(caut::Area_sql(QString::number(ciro)), 2), QStringList{"QRC|REQUISICIONES"});
    // A key that authorises no type gets no area at all.
    EXPECT_TRUE(column(caut::Area_sql(QStringLiteral("999999"))).isEmpty());

    // ANA waits for nobody: BETO has the same order, and only a lower one blocks.
    EXPECT_TRUE(caut::Falt_aut(doc, QString::number(ana)).isEmpty());
    const QStringList missing = caut::Falt_aut(doc, QString::number(ciro));
    EXPECT_EQ(missing, (QStringList{"ANA", "BETO"}));
    // Each name brings its own comma and space, the last one included, so the text ends with a
    // comma, two spaces and the exclamation marks.
    EXPECT_EQ(caut::Falt_msg(missing), QStringLiteral("Faltan las Autorizaciones de ANA, BETO,  !!"));

    // One of order 1 authorises: the other's row goes and order 2 may go on.
    ASSERT_TRUE(Tran_ini());
    ASSERT_TRUE(docauth::Grab_aut(doc, beto, QStringLiteral("BETO")));
    ASSERT_TRUE(Tran_fin());
    EXPECT_TRUE(caut::Falt_aut(doc, QString::number(ciro)).isEmpty());

    // A pending user no longer in the type's list blocks no one.
    const int other = document("00000002");
    docs::run(QStringLiteral("delete from [TIPOCOMP_AUTO] where usua_rgt in (%1, %2)").arg(ana).arg(beto));
    EXPECT_TRUE(caut::Falt_aut(other, QString::number(ciro)).isEmpty());
}

TEST_F(Queue, PendingAndGrantedListsOfTheUser)
{
    const int first = document("00000001", 10);
    const int second = document("00000002", 12);
    // The date is written directly and not through Grab_aut, which would remove BETO's waiting
    // row; his list is needed just below.
    docs::run(QStringLiteral("update [COMPROBA_AUTO] set fech_cou = '2031-05-31 23:59:00' where comp_rgt = %1 and "
                             "usua_rgt = %2")
                  .arg(first)
                  .arg(ana));
    // Thirty seconds later than the first, which puts it past the limit of 23:59:00 on the last
    // day.
    docs::run(QStringLiteral("update [COMPROBA_AUTO] set fech_cou = '2031-05-31 23:59:30' where comp_rgt = %1 and "
                             "usua_rgt = %2")
                  .arg(second)
                  .arg(ana));
    // BETO has authorised neither, so both still wait for him; what was granted to ANA does not
    // touch his list.
    EXPECT_EQ(keys(caut::Cons_aut(caut::View::Documents, filter(beto))),
              (QStringList{QString::number(first), QString::number(second)}));
    // Granted up to the last day at 23:59:00; the authorisation date shown.
    const QList<caut::QueueLine> granted = caut::Cons_aut(caut::View::Documents, filter(ana, true));
    ASSERT_EQ(keys(granted), QStringList{QString::number(first)});
    // The first cell is the day of the authorisation, 31 May, and not the document's own date of
    // 10 May. The total follows the mask set in the filter.
    EXPECT_EQ(granted[0].cells, (QStringList{"31/05/2031", "QRQ", "00000001", "Q0001", "PROVEEDOR", "10,00", ""}));
    // Nothing waits for ANA any more, even though her second authorisation is too late for the
    // granted list: that document appears in neither.
    EXPECT_TRUE(caut::Cons_aut(caut::View::Documents, filter(ana)).isEmpty());
    // A cancelled document that still waits is listed as such; no area lists nothing.
    docs::run(QStringLiteral("update [COMPROBA_PRIN] set anul = now() where comp_rgt = %1").arg(second));
    EXPECT_EQ(caut::Cons_aut(caut::View::Documents, filter(beto))[1].cells[4], QStringLiteral("A N U L A D O"));
    // The documents were saved without values, so the view that lists by value has no lines to
    // show for them.
    EXPECT_TRUE(caut::Cons_aut(caut::View::Values, filter(beto)).isEmpty());
    caut::QueueFilter none = filter(beto);
    none.area.clear();
    EXPECT_TRUE(caut::Cons_aut(caut::View::Documents, none).isEmpty());
}

} // namespace
} // namespace velmor::test
