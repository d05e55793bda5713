// The writers of a document's parts: the packets they build, the rows the server keeps from
// them, a re-save by the document's key, a refused delete, and the authorisation chain.
#include "documents/docform/logic/documentauthorisation.h"
#include "documents/docform/logic/documentwriters.h"

#include "core/sqlexec.h"
#include "support/dbtest.h"

#include <functional>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

using namespace docwriters;

// An article grid row: type, code, key, description, quantity, price, identifier, note, date.
QStringList article(const QString& key, const QString& quantity, const QString& price, const QString& note = {},
                    const QString& date = QStringLiteral("15/03/2024"))
{
    // The writers read cells by position, so the row has its full 25 cells even though most stay
    // empty; tests fill others, up to cell 24, by index.
    QStringList r(25);
    r[0] = QStringLiteral("ART");
    r[1] = QStringLiteral("A") + key;
    r[2] = key;
    r[3] = QStringLiteral("ARTICULO");
    r[4] = quantity;
    r[5] = price;
    // Typed in lower case on purpose: the expected packets and stored rows hold "ID", which shows
    // that the writer puts it in capitals.
    r[6] = QStringLiteral("id");
    r[7] = note;
    r[9] = date;
    return r;
}

// The second cell does not travel: the packet carries only code, base, rate and amount.
QStringList tax(const QString& code, const QString& base, const QString& rate, const QString& amount)
{
    return {code, QStringLiteral("IVA"), base, rate, amount};
}

TEST(RowPackets, FieldFormsAndReservedMarks)
{
    EXPECT_EQ(Pqt_row({QStringLiteral("1"), QStringLiteral("ABC"), QString()}), QStringLiteral("{1|ABC|}"));
    // A key of 0 means no key and is sent as the word Null, while an empty number is sent as 0.
    EXPECT_EQ(Pqt_rgt(QStringLiteral("0")), QStringLiteral("Null"));
    EXPECT_EQ(Pqt_rgt(QString()), QStringLiteral("Null"));
    EXPECT_EQ(Pqt_num(QString()), QStringLiteral("0"));
    // The decimal comma of a typed number becomes the point the server reads.
    EXPECT_EQ(Pqt_num(QStringLiteral("-12,5")), QStringLiteral("-12.5"));
    EXPECT_EQ(Pqt_fch(QStringLiteral("05/02/2024")), QStringLiteral("20240205"));
    // A date this early counts as no date and gives an empty field, just like a text that is not a
    // date.
    EXPECT_EQ(Pqt_fch(QDate(1899, 12, 31)), QString());
    EXPECT_EQ(Pqt_fch(QStringLiteral("no")), QString());
    // Pqt_nrm cuts trailing blanks and turns to capitals; Pqt_cel, next, leaves the case as typed.
    // Neither touches an apostrophe.
    EXPECT_EQ(Pqt_nrm(QStringLiteral("d'ar  ")), QStringLiteral("D'AR"));
    EXPECT_EQ(Pqt_cel(QStringLiteral("o'k \"")), QStringLiteral("o'k \""));
    // A typed mark would split the row and shift every field after it: it travels escaped.
    EXPECT_EQ(Pqt_nrm(QStringLiteral("a|b{c}%1")), QStringLiteral("A%7CB%7BC%7D%251"));
    // A typed "null" would read like the Null that stands for a missing key, so its first letter
    // is escaped. The percent sign is itself escaped, as in the line above, so a typed "%1" cannot
    // pass for an escape.
    EXPECT_EQ(Pqt_cel(QStringLiteral("null")), QStringLiteral("%6Eull"));
}

TEST(RowPackets, ArticleNameOnlyForFreeTextLinesAndTracesKeepTheirGroups)
{
    // A line with no article key sends its description, in capitals; a line with a key leaves that
    // field empty, as the second row's "{7||" shows.
    QStringList free = article(QString(), QStringLiteral("1"), QStringLiteral("5"));
    free[0] = QStringLiteral("ESC");
    free[1].clear();
    free[3] = QStringLiteral("servicio libre");
    QStringList coded = article(QStringLiteral("7"), QStringLiteral("1"), QStringLiteral("5"));
    coded[0] = QStringLiteral("ESC");
    // A costed line's three accounts: the line keeps the direct one, and its cost last. A lot's
    // quantity typed with a comma reaches the server as a number.
    coded[12] = QStringLiteral("5,25");
    // Thirty characters, ten for each account; one account of ten is what reaches the packet.
    coded[13] = QStringLiteral("511000000011500000005110000000");
    // Each bracketed group is one lot with tab-separated cells. Groups become nested rows with the
    // same marks as the packet, so they travel escaped; otherwise their braces would end the outer
    // row early.
    coded[24] = QStringLiteral("[3\tL01\t2,5][\tL02\t1]");
    const QStringList packets = Pqt_art({free, coded});
    ASSERT_EQ(packets.size(), 1);
    // Splitting removes the closing brace, so the checks on rows[0] and rows[1] leave it out,
    // while the last check, on the packet itself, includes it.
    const QStringList rows = packets[0].split(QLatin1Char('}'), Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("{|SERVICIO LIBRE|1|5|0|20240315|ID|")));
    EXPECT_TRUE(rows[1].startsWith(QStringLiteral("{7||1|5|0|20240315|ID||5110000000|")));
    EXPECT_TRUE(rows[0].endsWith(QStringLiteral("||0")));
    EXPECT_TRUE(packets[0].endsWith(QStringLiteral("|%7B3%7CL01%7C2.5%7D%7B%7CL02%7C1%7D|5.25}")));
}

TEST(RowPackets, ArticlesSplitOncePastTheLimitAndLoseNoRow)
{
    Rows grid;
    // The number goes into both key and note, which makes every row different: a lost, repeated or
    // misplaced row would change the joined text.
    for (int i = 1; i <= 60; ++i)
        grid << article(QString::number(i), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("NOTA %1").arg(i));
    const QStringList packets = Pqt_art(grid);
    // More than one packet is required, or the size loop below would have nothing to check.
    ASSERT_GT(packets.size(), 1);
    QString whole;
    // Builds the same rows one call at a time. A row's text must not depend on its place in the
    // grid or on the packet it falls in, so the pieces join into the same text.
    for (const QStringList& r : grid)
        whole += Pqt_art({r}).value(0);
    EXPECT_EQ(packets.join(QString()), whole);
    // The last packet holds whatever rows remain and may be short, so it is left out of the size
    // check.
    for (const QString& p : packets.mid(0, packets.size() - 1)) {
        // A packet is closed only after the row that takes it past the limit, so rows stay whole:
        // each full packet is larger than kPacketLimit, yet must stay under 2048 characters.
        EXPECT_GT(p.size(), kPacketLimit);
        EXPECT_LT(p.size(), 2048);
    }
}

TEST(RowPackets, DueDatesSkipEmptyRowsAndCardCouponsSplitByInstalments)
{
    // Only the first row has both an amount and a date. The second has amount 0 and the third no
    // date, so neither is sent.
    const Rows grid = {{QStringLiteral("0001"), QStringLiteral("10/04/2024"), QStringLiteral("50"), QString()},
                       {QStringLiteral("0002"), QStringLiteral("10/05/2024"), QStringLiteral("0"), QString()},
                       {QStringLiteral("0003"), QString(), QStringLiteral("9"), QString()}};
    EXPECT_EQ(Pqt_ven(grid, QStringLiteral("VEN"), {}, QDate(2024, 3, 1)), QStringLiteral("{50|20240410|}"));

    // Cell 5 is the coupon's number, 8 its instalments and 10 its amount: 1000 in 3 instalments
    // gives three rows of 333.333333333333.
    QStringList coupon(19);
    coupon[5] = QStringLiteral("c-12");
    coupon[8] = QStringLiteral("3");
    coupon[10] = QStringLiteral("1000");
    // A coupon without instalments adds no row, even though it has an amount.
    QStringList none(19);
    none[10] = QStringLiteral("5");
    // With "PTJ" the due dates come from the coupons and the grid is not read. Each month is
    // counted from the document's date: 31 January, 29 February, 31 March. Counting from the
    // previous due date would give 29 March.
    EXPECT_EQ(Pqt_ven(grid, QStringLiteral("PTJ"), {coupon, none}, QDate(2024, 1, 31)),
              QStringLiteral("{333.333333333333|20240131|C-12}{333.333333333333|20240229|C-12}"
                             "{333.333333333333|20240331|C-12}"));
}

TEST(RowPackets, TaxesWithoutBaseAndAmountAreLeftOutAndApplicationsNet)
{
    EXPECT_EQ(Pqt_imp({tax(QStringLiteral("IV21"), QStringLiteral("100"), QStringLiteral("21"), QStringLiteral("21")),
                       tax(QStringLiteral("IV10"), QStringLiteral("0"), QStringLiteral("10.5"), QStringLiteral("0"))}),
              QStringLiteral("{IV21|100|21|21}"));
    // Cell 11 is the key; the amount sent is cell 6 less cell 7, here 100 - 30.5 = 69.5.
    QStringList applied(12);
    applied[4] = QStringLiteral("2");
    applied[6] = QStringLiteral("100");
    applied[7] = QStringLiteral("30.5");
    applied[11] = QStringLiteral("44");
    EXPECT_EQ(Pqt_apl({applied}), QStringLiteral("{44|2|69.5}"));
}

// A bank movement's lines become values whose note is the article's name: the name is given as far
// as the note holds, so that the value writer, which refuses a longer text, takes it.
TEST(RowPackets, AValueNoteTakenFromAnArticleNameFitsTheNote)
{
    QStringList line = article(QStringLiteral("7"), QStringLiteral("1"), QStringLiteral("10"));
    // Longer than the 64 characters a note holds, so the cut shows in the packet.
    line[3] = QString(100, QLatin1Char('N'));
    const QStringList packets = Pqt_val({}, QStringLiteral("INB"), QStringLiteral("CUE"), QStringLiteral("BCO01"),
                                        {line}, {}, QStringLiteral("P"));
    ASSERT_EQ(packets.size(), 1);
    EXPECT_EQ(packets[0].split(QLatin1Char('|')).value(10), QString(64, QLatin1Char('N')));
}

// The fixture of the tests that write to the database. type, art1 and art2 hold the keys of rows
// that masters() inserts, so they are valid only while the transaction that inserted those rows
// lives; a test that starts a new transaction has to call masters() again.
class DocumentStorage : public RolledBackTest {
protected:
    // A failed ASSERT returns from run() only: the failure is recorded, but the calling test goes
    // on to its next line.
    static void run(const QString& sql) { ASSERT_TRUE(Grab_sql(sql)) << sql.toStdString(); }
    static QString q(const QString& sql) { return Rspt_sql(sql); }
    // Reads only the first column of each record and joins the records with a semicolon, so
    // queries pack their columns into one text and need an order by to give a stable result.
    static QString rows(const QString& sql)
    {
        QStringList out;
        for (Recordset rs = Abre_rst(sql); !rs.eof(); rs.moveNext())
            out << rs.text(0);
        return out.join(QLatin1Char(';'));
    }

    void SetUp() override
    {
        // The base goes first, so that the masters are inserted inside the test's transaction and
        // disappear with it.
        RolledBackTest::SetUp();
        masters();
    }
    // The document type and the articles of the tests, in the test's transaction.
    void masters()
    {
        // The new key comes back as text; if the insert fails, toInt() gives 0, which the next
        // check catches.
        type = q(QStringLiteral("insert into [TIPOCOMP_PRIN] (tcom_tcm, nomb_tcm) values ('FVZ', 'FACTURA') "
                                "returning tcom_rgt"))
                   .toInt();
        ASSERT_NE(type, 0);
        // Adds the detail row only if the type does not have one yet, so that the update below
        // finds a row to change in either case.
        run(QStringLiteral("insert into [TIPOCOMP_DETA] (tcom_rgt) select %1 where not exists "
                           "(select 1 from [TIPOCOMP_DETA] where tcom_rgt = %1)")
                .arg(type));
        run(QStringLiteral("update [TIPOCOMP_DETA] set pend_tcd_arti = 1, dife_tcd_arti = 1 where tcom_rgt = %1")
                .arg(type));
        run(QStringLiteral("insert into [TIPOARTI_PRIN] (tart_tar, nomb_tar) values ('ZZW', 'PRUEBA')"));
        // The article takes the key and code of its type from the row just inserted; without that
        // type the select would return nothing and no article would be added.
        for (const char* code : {"ZW1", "ZW2"})
            run(QStringLiteral("insert into [ARTICULO_PRIN] (arti_art, nomb_art, tart_rgt, tart_art) select '%1', "
                               "'%1', tart_rgt, tart_tar from [TIPOARTI_PRIN] where tart_tar = 'ZZW'")
                    .arg(QLatin1String(code)));
        art1 = q(QStringLiteral("select arti_rgt from [ARTICULO_PRIN] where arti_art = 'ZW1'"));
        art2 = q(QStringLiteral("select arti_rgt from [ARTICULO_PRIN] where arti_art = 'ZW2'"));
    }

    // Inserts a bare header, without parts, and returns its key. The checks are EXPECT because a
    // function that returns a value cannot use ASSERT.
    int document(const QString& number)
    {
        const int key = q(QStringLiteral("insert into [COMPROBA_PRIN] (sucu_com, comp_com, tcom_rgt, fech_com) "
                                         "values ('Z', %1, %2, '2024-03-15') returning comp_rgt")
                              .arg(Lite_txt(number))
                              .arg(type))
                            .toInt();
        EXPECT_TRUE(Grab_sql(QStringLiteral("insert into [COMPROBA_DETA] (comp_rgt) select %1 where not exists "
                                            "(select 1 from [COMPROBA_DETA] where comp_rgt = %1)")
                                 .arg(key)));
        // Due dates saved without a note of their own take this text, which the read-back test
        // looks for.
        EXPECT_TRUE(Grab_sql(
            QStringLiteral("update [COMPROBA_DETA] set obse_cod = 'NOTA DEL DOC' where comp_rgt = %1").arg(key)));
        return key;
    }

    DocumentParts invoice() const
    {
        DocumentParts p;
        // The figures agree with each other: 2 × 10.5 + 1 × 4 = 25, plus 21 % tax 5.25 = 30.25,
        // which is 15.12 + 15.13 in the two due dates. The line of quantity 0 and the tax without
        // base are there to be left out.
        p.articles = {article(art1, QStringLiteral("2"), QStringLiteral("10.5"), QStringLiteral("it's")),
                      article(art2, QStringLiteral("0"), QStringLiteral("3")),
                      article(art2, QStringLiteral("1"), QStringLiteral("4"), QString(), QStringLiteral("01/01/1950"))};
        p.taxes = {tax(QStringLiteral("IV21"), QStringLiteral("25"), QStringLiteral("21"), QStringLiteral("5.25")),
                   tax(QStringLiteral("IV10"), QStringLiteral("0"), QStringLiteral("10.5"), QStringLiteral("0"))};
        p.dueDates = {
            {QStringLiteral("0001"), QStringLiteral("15/04/2024"), QStringLiteral("15.12"), QStringLiteral("a")},
            {QStringLiteral("0002"), QStringLiteral("15/05/2024"), QStringLiteral("15.13"), QString()}};
        p.vouchers = {{QStringLiteral("V"), {}, {}, {}, QStringLiteral("901")}};
        p.area = QStringLiteral("VEN");
        p.date = QDate(2024, 3, 15);
        p.typeKey = type;
        return p;
    }

    // concat_ws skips nulls, so the date is coalesced to an empty text: a line without date shows
    // as "//" and keeps its fields in place. A missing note simply ends the text after the
    // identifier.
    QString lines(int key)
    {
        return rows(
            QStringLiteral(
                "select concat_ws('/', item_coa, arti_rgt, cant_coa::numeric(14,2), "
                "prec_coa::numeric(14,2), pend_coa::numeric(14,2), coalesce(to_char(fech_coa, 'yyyymmdd'), ''), "
                "iden_coa, obse_coa) from [COMPARTI_PRIN] where comp_rgt = %1 order by item_coa")
                .arg(key));
    }
    // Lines, taxes, due dates and vouchers, separated by "#", so a document without parts reads
    // "###" and a single comparison covers all four tables.
    QString parts(int key)
    {
        return lines(key) + QLatin1Char('#')
               + rows(QStringLiteral("select concat_ws('/', impu_coh, impo_coh_base, alic_coh, impo_coh_dete) "
                                     "from [COMPROBA_IMPU] where comp_rgt = %1 order by impu_coh")
                          .arg(key))
               + QLatin1Char('#')
               + rows(
                   QStringLiteral(
                       "select concat_ws('/', item_coc, impo_coc::numeric(12,2), pend_coc::numeric(12,2), to_char(fech_coc_venc, "
                       "'yyyymmdd'), obse_coc) from [COMPVENC_PRIN] where comp_rgt = %1 order by item_coc")
                       .arg(key))
               + QLatin1Char('#')
               + rows(QStringLiteral("select item_cob || '/' || vouc_rgt from [COMPVOUC_PRIN] where comp_rgt = %1 "
                                     "order by item_cob")
                          .arg(key));
    }

    int type = 0;
    QString art1, art2;
};

TEST_F(DocumentStorage, SalesInvoicePartsAreReadBackInGridOrder)
{
    const int key = document(QStringLiteral("0001-00000001"));
    // The numbering follows the rows kept, not the rows of the grid: the third article is stored
    // as item 2 because the second is dropped.
    ASSERT_TRUE(Grab_par(invoice(), key));
    // The line of quantity 0 is dropped, the one dated before 1962 keeps no date; an empty note
    // of a due date takes the document's.
    EXPECT_EQ(parts(key), QStringLiteral("1/%1/2.00/10.50/2.00/20240315/ID/IT'S;2/%2/1.00/4.00/1.00//ID#"
                                         "IV21/25.00/21.00/5.25#"
                                         "1/15.12/15.12/20240415/A;2/15.13/15.13/20240515/NOTA DEL DOC#1/901")
                              .arg(art1, art2));
}

TEST_F(DocumentStorage, AReSaveByItsKeyReplacesItsPartsAndTouchesNoOther)
{
    const int key = document(QStringLiteral("0001-00000002"));
    const int other = document(QStringLiteral("0001-00000003"));
    ASSERT_TRUE(Grab_par(invoice(), key));
    ASSERT_TRUE(Grab_par(invoice(), other));
    const QString before = parts(other);

    // Starts as true so that the false checked below can only have been written by the call.
    bool failed = true;
    // With "Abrir" the parts are removed but the header and its key stay, ready for the save that
    // follows; "Eliminar" removes the header too.
    EXPECT_EQ(Borr_comp(QStringLiteral("Abrir"), key, &failed), QStringLiteral("ELIMINACIÓN EXITOSA"));
    EXPECT_FALSE(failed);
    EXPECT_EQ(parts(key), QStringLiteral("###"));
    DocumentParts changed = invoice();
    // Of the two articles left, the first has quantity 0 and is dropped, so a single line is
    // stored, as item 1.
    changed.articles.removeFirst();
    changed.vouchers << QStringList{QStringLiteral("V"), {}, {}, {}, QStringLiteral("902")};
    ASSERT_TRUE(Grab_par(changed, key));

    // Numbered from 1 again, the header and its key kept, the other document as it was.
    EXPECT_EQ(lines(key), QStringLiteral("1/%1/1.00/4.00/1.00//ID").arg(art2));
    EXPECT_TRUE(parts(key).endsWith(QStringLiteral("#1/901;2/902")));
    EXPECT_EQ(q(QStringLiteral("select comp_com from [COMPROBA_PRIN] where comp_rgt = %1").arg(key)),
              QStringLiteral("0001-00000002"));
    EXPECT_EQ(parts(other), before);
}

TEST_F(DocumentStorage, ARefusedDeleteKeepsEveryPart)
{
    const int key = document(QStringLiteral("0001-00000004"));
    const int later = document(QStringLiteral("0001-00000005"));
    ASSERT_TRUE(Grab_par(invoice(), key));
    // Cell 9 holds the key of the document the relation points to. The relation is saved under the
    // later document and is what blocks the deletion of the first.
    QStringList relation(10);
    relation[4] = QStringLiteral("FAC");
    relation[5] = QStringLiteral("30.25");
    relation[6] = QStringLiteral("30.25");
    relation[9] = QString::number(key);
    ASSERT_TRUE(Grab_rel({relation}, later));
    const QString before = parts(key);

    bool failed = true;
    const QString outcome = Borr_comp(QStringLiteral("Eliminar"), key, &failed);
    // A refusal is not a failure: the flag ends false and the reason comes in the returned text.
    EXPECT_FALSE(failed);
    EXPECT_TRUE(outcome.startsWith(QStringLiteral("RELACIONADO"))) << outcome.toStdString();
    EXPECT_EQ(parts(key), before);
    EXPECT_EQ(q(QStringLiteral("select count(*) from [COMPROBA_PRIN] where comp_rgt = %1").arg(key)),
              QStringLiteral("1"));
}

// Only a deletion done gives the last number back to the numerator.
TEST_F(DocumentStorage, OnlyADeletionDoneGivesItsNumberBack)
{
    // Ties the type to the numerator created next, whose last number, 5, is that of the second
    // document.
    run(QStringLiteral("update [TIPOCOMP_PRIN] set nume_tcm = 'NZW1', emis_tcm = 0 where tcom_rgt = %1").arg(type));
    run(QStringLiteral("insert into [NUMERADO_PRIN] (nume_num, ulti_num) values ('NZW1', 5)"));
    const int first = document(QStringLiteral("0001-00000004"));
    const int last = document(QStringLiteral("0001-00000005"));
    // document() fills only the full number, so the two columns for its parts are set here: from
    // "0001-00000005", the last eight characters are "00000005".
    run(QStringLiteral("update [COMPROBA_PRIN] set punt_com = '0001', nume_com = right(comp_com, 8) "
                       "where comp_rgt in (%1, %2)")
            .arg(first)
            .arg(last));
    QStringList relation(10);
    relation[4] = QStringLiteral("FAC");
    relation[9] = QString::number(last);
    ASSERT_TRUE(Grab_rel({relation}, first));
    // Queries the table on each call, so that the checks before and after the deletion see its
    // current value.
    const auto numerator = [] {
        return q(QStringLiteral("select ulti_num from [NUMERADO_PRIN] where nume_num = 'NZW1'"));
    };
    // Has to agree with the header that document() writes: "Z", type code "FVZ", and the two parts
    // of the number set above.
    const DocumentNumber number{QStringLiteral("Z"), QStringLiteral("FVZ"), QStringLiteral("0001"),
                                QStringLiteral("00000005"), QString()};

    QString reasons;
    EXPECT_FALSE(Baja_comp(QStringLiteral("Eliminar"), last, number, &reasons));
    EXPECT_TRUE(reasons.startsWith(QStringLiteral("RELACIONADO"))) << reasons.toStdString();
    EXPECT_EQ(numerator(), QStringLiteral("5"));

    // The relation is stored under the first document, so it is deleted by that key; nothing then
    // holds the last one back.
    run(QStringLiteral("delete from [COMPRELA_PRIN] where comp_rgt = %1").arg(first));
    EXPECT_TRUE(Baja_comp(QStringLiteral("Eliminar"), last, number, &reasons));
    // 5 goes back to 4, so the next document can take number 5 again.
    EXPECT_EQ(numerator(), QStringLiteral("4"));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [COMPROBA_PRIN] where comp_rgt = %1").arg(last)),
              QStringLiteral("0"));
}

// A transfer: the primary warehouse takes the line, the secondary gives it, numbered after it;
// a re-save by the key writes the same movements again and the stock stays as after one save.
TEST_F(DocumentStorage, SecondaryWarehouseMovesOppositeAndAReSaveKeepsTheStock)
{
    run(QStringLiteral("insert into [TIPOCOMP_EXIS] (tcom_rgt) select %1 where not exists "
                       "(select 1 from [TIPOCOMP_EXIS] where tcom_rgt = %1)")
            .arg(type));
    run(QStringLiteral("update [TIPOCOMP_EXIS] set exis_tcx = 1 where tcom_rgt = %1").arg(type));
    const int key = document(QStringLiteral("0001-00000007"));
    DocumentParts p;
    QStringList line = article(art1, QStringLiteral("2"), QStringLiteral("10"));
    // Cell 15 is the primary warehouse and cell 16 the secondary. The second line has only the
    // primary, so it makes one movement where the first makes two.
    line[15] = QStringLiteral("7");
    line[16] = QStringLiteral("8");
    QStringList stay = article(art2, QStringLiteral("1"), QStringLiteral("3"));
    stay[15] = QStringLiteral("7");
    p.articles = {line, stay};
    p.primaryState = QStringLiteral("3");
    p.secondaryState = QStringLiteral("4");
    p.date = QDate(2024, 3, 15);
    p.typeKey = type;
    // The last column links a secondary movement to the item of the line it comes from.
    const QString moves = QStringLiteral("select concat_ws('/', item_coe, alma_rgt, eexi_rgt, cant_coe::numeric(14,2), "
                                         "impo_coe::numeric(14,2), item_coe_rela) from [COMPEXIS_PRIN] "
                                         "where comp_rgt = %1 order by item_coe")
                              .arg(key);
    const QString stock = QStringLiteral("select concat_ws('/', alma_rgt, arti_rgt, cant_exi::numeric(14,2)) from "
                                         "[EXISTENC_PRIN] where arti_rgt in (%1, %2) order by alma_rgt, arti_rgt")
                              .arg(art1, art2);
    ASSERT_TRUE(Grab_par(p, key));
    const QString written = rows(moves);
    // The two primary movements take items 1 and 2, so the secondary one is item 3: warehouse 8,
    // state 4, quantity -2, amount -(2 × 10) = -20, linked to item 1.
    EXPECT_TRUE(written.endsWith(QStringLiteral(";3/8/4/-2.00/-20.00/1"))) << written.toStdString();
    EXPECT_EQ(rows(QStringLiteral("select count(*) from [COMPEXIS_PRIN] where comp_rgt = %1").arg(key)),
              QStringLiteral("3"));
    const QString after = rows(stock);

    // Removing the parts must also take their stock back. Otherwise the second save would leave 4
    // of the first article in warehouse 7 instead of 2.
    ASSERT_FALSE(Borr_comp(QStringLiteral("Abrir"), key).isEmpty());
    ASSERT_TRUE(Grab_par(p, key));
    EXPECT_EQ(rows(moves), written);
    EXPECT_EQ(rows(stock), after);
    // Rows come by warehouse and then by article key, so the expected text relies on ZW1, inserted
    // first, having the lower key.
    EXPECT_EQ(after, QStringLiteral("7/%1/2.00;7/%2/1.00;8/%1/-2.00").arg(art1, art2));
}

TEST_F(DocumentStorage, EmptyPartsSendNothing)
{
    const int key = document(QStringLiteral("0001-00000006"));
    DocumentParts empty;
    empty.typeKey = type;
    empty.primaryState = QStringLiteral("1");
    // Taken after document(), whose own statements would otherwise count. The type and the state
    // set above must not make the save send anything by themselves.
    const qint64 before = Cant_sql;
    ASSERT_TRUE(Grab_par(empty, key));
    EXPECT_EQ(Cant_sql, before);
}

// A text reaches the server cut at a NUL: the writers refuse a packet that does not end where
// its last row does, naming the part, so that no client stores a document without the lines it
// sent. Each part is tried in a document of its own transaction.
TEST_F(DocumentStorage, APacketCutOnItsWayIsRefusedWhole)
{
    // Built from a QChar so that the string really holds one NUL character, which a plain literal
    // would take as its end.
    const QString nul(QChar(u'\0'));
    // part is the word the refusal must name; write returns the writer's own result, which has to
    // be false. The lambdas read art1 when they run, so they see the key of the current masters.
    const struct {
        const char* part;
        std::function<bool(int key)> write;
    } parts[] = {
        {"Valores",
         [&](int key) {
             // The NUL falls in the middle of a cell, so a cut would lose the rest of that row; in
             // the other two parts it closes the note.
             return Grab_val({{QStringLiteral("I"),
                               QStringLiteral("CH"),
                               QStringLiteral("BAN"),
                               QStringLiteral("0001"),
                               QString(),
                               QStringLiteral("AB") + nul + QStringLiteral("CD"),
                               QStringLiteral("15/03/2024"),
                               {},
                               {},
                               QStringLiteral("P"),
                               QStringLiteral("1")}},
                             QStringLiteral("COV"), QString(), QString(), {}, {}, QStringLiteral("P"), key);
         }},
        {"Artículos",
         [&](int key) {
             return Grab_art({article(art1, QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("A") + nul)}, key,
                             false, QString());
         }},
        {"Vencimientos",
         [&](int key) {
             return Grab_ven({{QStringLiteral("0001"), QStringLiteral("15/04/2024"), QStringLiteral("15"),
                               QStringLiteral("A") + nul}},
                             QStringLiteral("VEN"), {}, QDate(2024, 3, 15), key);
         }},
    };
    for (const auto& p : parts) {
        SCOPED_TRACE(p.part);
        // The same number can be used in each round because the previous document was undone with
        // its transaction.
        const int key = document(QStringLiteral("0001-00000007"));
        // Set before the write, since the refusal is shown as a message during the call.
        scriptedUi().expectAny();
        EXPECT_FALSE(p.write(key));
        // Stops here if nothing was shown, because last() needs a list that is not empty.
        ASSERT_FALSE(scriptedUi().shown().isEmpty());
        EXPECT_TRUE(scriptedUi().shown().last().text.contains(
            QStringLiteral("Los %1 del Comprobante Llegaron Incompletos, No se Registró Ningún Cambio !!")
                .arg(QString::fromUtf8(p.part))))
            << scriptedUi().shown().last().text.toStdString();
        // Clears the shown messages, so that the next round cannot pass on this one's text.
        scriptedUi().reset();
        // Undoing the transaction removes the type and the articles too, so masters() has to
        // insert them again and refresh type, art1 and art2 before the next part is tried.
        Tran_anu();
        ASSERT_TRUE(Tran_ini());
        masters();
    }
}

class Authorisation : public DocumentStorage {
protected:
    // Creates a user and lists it for the document type at the given order. Users that share an
    // order are alternatives to one another.
    int authoriser(const QString& code, int order)
    {
        const int key = fixture::user({.code = code, .name = QStringLiteral("NOMBRE ") + code, .level = "1"});
        EXPECT_TRUE(Grab_sql(QStringLiteral("insert into [TIPOCOMP_AUTO] (tcom_rgt, usua_rgt, orde_tca) values "
                                            "(%1, %2, %3)")
                                 .arg(type)
                                 .arg(key)
                                 .arg(order)));
        return key;
    }
    // One "code/icon/mark" for each authoriser, the mark being "d" when there is a date and "-"
    // when there is none, since the date itself would change from run to run.
    QString chain(int doc)
    {
        QStringList out;
        for (const docauth::Authoriser& a : docauth::Auto_crg_comp(doc, 1))
            out << a.code + QLatin1Char('/') + a.icon() + QLatin1Char('/') + (a.dateText().isEmpty() ? "-" : "d");
        return out.join(QLatin1Char(';'));
    }
    // A document not yet authorised has a null here, shown as "-" to tell it apart from an empty
    // text.
    QString stamp(int doc)
    {
        return q(
            QStringLiteral("select coalesce(auto_cod_usua, '-') from [COMPROBA_DETA] where comp_rgt = %1").arg(doc));
    }
};

TEST_F(Authorisation, OneOfAnOrderIsEnoughAndTheLastStampsTheDocument)
{
    const int a = authoriser(QStringLiteral("ZA"), 1);
    const int b = authoriser(QStringLiteral("ZB"), 1);
    const int c = authoriser(QStringLiteral("ZC"), 2);
    // A real user, but listed neither for the type nor for the document.
    const int outsider = fixture::user({.code = QStringLiteral("ZX"), .name = QStringLiteral("X"), .level = "1"});
    const int doc = document(QStringLiteral("0001-00000010"));
    for (int u : {a, b, c})
        run(QStringLiteral("insert into [COMPROBA_AUTO] (comp_rgt, usua_rgt) values (%1, %2)").arg(doc).arg(u));
    EXPECT_EQ(chain(doc), QStringLiteral("ZA/Prohibido/-;ZB/Prohibido/-;ZC/Prohibido/-"));

    // The call returns true for a user outside the chain, yet changes nothing, as the same chain
    // read again shows.
    ASSERT_TRUE(docauth::Grab_aut(doc, outsider, QStringLiteral("ZX")));
    EXPECT_EQ(chain(doc), QStringLiteral("ZA/Prohibido/-;ZB/Prohibido/-;ZC/Prohibido/-"));

    ASSERT_TRUE(docauth::Grab_aut(doc, a, QStringLiteral("ZA")));
    // ZA settles order 1, so ZB, its alternative, leaves the chain. Order 2 is still pending, and
    // that is why the document has no stamp yet.
    EXPECT_EQ(chain(doc), QStringLiteral("ZA/Autorizado/d;ZC/Prohibido/-"));
    EXPECT_EQ(stamp(doc), QStringLiteral("-"));

    // The stamp is the text passed here, not the user's own code ZC; its apostrophe must reach the
    // table intact.
    ASSERT_TRUE(docauth::Grab_aut(doc, c, QStringLiteral("O'NEIL")));
    EXPECT_EQ(chain(doc), QStringLiteral("ZA/Autorizado/d;ZC/Autorizado/d"));
    EXPECT_EQ(stamp(doc), QStringLiteral("O'NEIL"));

    // Nothing pending: whoever confirms again rewrites the stamp and nothing else.
    ASSERT_TRUE(docauth::Grab_aut(doc, a, QStringLiteral("ZA")));
    EXPECT_EQ(stamp(doc), QStringLiteral("ZA"));
    EXPECT_EQ(chain(doc), QStringLiteral("ZA/Autorizado/d;ZC/Autorizado/d"));
    // The same document gives an empty list when the second argument is 0 instead of the 1 that
    // chain() passes.
    EXPECT_TRUE(docauth::Auto_crg_comp(doc, 0).isEmpty());
}

} // namespace
} // namespace velmor::test
