// Laboratory protocols without the form: numbering, the requests offered, reading a stored
// protocol, the charges of its practices and the save with its copy into the study request.
#include "clinical/protocols/logic/protocols.h"

#include "clinical/protocols/protocolfixtures.h"
#include "support/dbtest.h"

namespace velmor::test {
namespace {

// Fills a charge line with just its code and quantity; the remaining members stay zero or empty,
// since the tests compare neither.
VoucherChargeLine line(const QString& code, const QString& quantity) { return {code, quantity, 0, {}, {}}; }

// Each test starts from one authorised request of patient 1001 with practices P1, P2 and P3. P1
// has one result parameter, P2 has two and P3 none, so the grid holds two headings and three
// result rows.
class Protocols : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The tests count rows over whole tables without a filter, so rows left by an earlier test
        // would change their numbers.
        fixture::clearProtocolTables();
        serv = fixture::service(QStringLiteral("LAB"), {"LABO"});
        fixture::labPractice(QStringLiteral("P1"), QStringLiteral("GLUCEMIA"), {"GLUCOSA"});
        fixture::labPractice(QStringLiteral("P2"), QStringLiteral("HEMOGRAMA"), {"HEMATIES", "LEUCOCITOS"});
        fixture::labPractice(QStringLiteral("P3"), QStringLiteral("CONSULTA"), {});
        patient = fixture::patient({.number = QStringLiteral("1001"), .name = QStringLiteral("GÓMEZ, ANA")});
        // The practices take the sequences 1, 2 and 3 in this order; later SQL addresses them
        // through secu_esp, for example 3 for P3.
        request = fixture::studyRequest(
            {.number = QStringLiteral("00000123"), .patient = patient, .practices = {"P1", "P2", "P3"}});
        fixture::authorise(request, serv);
    }

    // A new protocol on the request with the given results of its parameter rows, in grid order.
    ProtocolSave fresh(const QStringList& results = {})
    {
        // The request is read again on each call, so the grid reflects the parameters stored at
        // that moment. The test that changes P1's parameters depends on this.
        const RequestLoad r = Estu_car(request);
        ProtocolSave s;
        s.request = request;
        s.patientCode = r.patientCode;
        s.state = QStringLiteral("P");
        s.date = QDate(2031, 3, 11);
        s.practices = r.practices;
        int i = 0;
        for (const ResultGridRow& row : r.rows)
            if (!row.practice && i < results.size()) {
                // An empty string uses up its position without adding a result. With {"90", "",
                // "X"}, GLUCOSA gets 90, HEMATIES nothing and LEUCOCITOS X. A list shorter than
                // the grid leaves the last rows without a result.
                if (!results[i].isEmpty())
                    s.results.append({row.sequence, row.code, row.parameter, row.name, results[i]});
                ++i;
            }
        // Keeps the result texts the request holds now. The save is refused if they have changed
        // since, so a test that simulates another user must call fresh() before making its change.
        s.seen = Resu_vis(request);
        return s;
    }
    bool save(ProtocolSave& s, const QString& action)
    {
        // Without this, the message of an earlier refused save could satisfy a later check on why.
        why.clear();
        // The save also writes back into s: afterwards s.number holds the number really given and
        // s.key the stored protocol, which the tests use in their queries.
        return Prot_grb(s, action, QStringLiteral("LABO"), &why);
    }
    QStringList practiceTexts() const
    {
        QStringList list;
        // Null is written as <null> so that a practice never given a result can be told from one
        // whose text is empty.
        for (Recordset rs =
                 Abre_rst(QStringLiteral("select secu_esp, resu_esp from [ESTUDIOS_PRAC] where estu_rgt = %1 "
                                         "order by secu_esp")
                              .arg(request));
             !rs.eof(); rs.moveNext())
            list << rs.text(0) + QLatin1Char('=') + (rs.isNull(1) ? QStringLiteral("<null>") : rs.text(1));
        return list;
    }
    QString one(const QString& sql) const { return Rspt_sql(sql); }

    int serv = 0, patient = 0, request = 0;
    QString why;
};

TEST_F(Protocols, NumbersAreEightDigitsAndTheNextIsTakenAtTheSave)
{
    // Numbers are padded with zeros to eight digits, and a text that is not a number becomes zero.
    EXPECT_EQ(Prot_num(QStringLiteral("42")), QStringLiteral("00000042"));
    EXPECT_EQ(Prot_num(QStringLiteral("AB")), QStringLiteral("00000000"));
    EXPECT_EQ(Prot_ult(1), QStringLiteral("00000001"));
    EXPECT_EQ(Prot_ult(0), QStringLiteral("00000000"));
    // With 41 as the highest stored number, the save must give 42. The row belongs to request 0,
    // so it does not occupy the request under test.
    Grab_sql(QStringLiteral("insert into [PROTOCOL_PRIN] (prot_prt, estu_rgt) values ('00000041', 0)"));

    ProtocolSave s = fresh();
    s.number = QStringLiteral("00000001"); // a stale proposal
    ASSERT_TRUE(save(s, QStringLiteral("Nuevo"))) << why.toStdString();
    EXPECT_EQ(s.number, QStringLiteral("00000042"));
    EXPECT_EQ(one(QStringLiteral("select count(*) from [PROTOCOL_DETA] where prot_rgt = %1").arg(s.key)), "1");

    // One protocol per request, even when two workstations opened it at once.
    ProtocolSave again = fresh();
    // The second attempt fills its grid without trouble; the refusal comes from the save itself,
    // which looks for a protocol already on the request.
    EXPECT_FALSE(save(again, QStringLiteral("Nuevo")));
    EXPECT_EQ(why, QStringLiteral("La Solicitud ya Tiene un Protocolo !!"));
}

TEST_F(Protocols, OnlyAuthorisedRequestsOfTheUsersServicesWithoutProtocolAreOffered)
{
    const int other = fixture::service(QStringLiteral("RAD"), {"OTRO"});
    const int foreign = fixture::studyRequest({.number = QStringLiteral("00000124"), .patient = patient});
    // This request is authorised, but for a service that LABO does not belong to.
    fixture::authorise(foreign, other);
    fixture::studyRequest({.number = QStringLiteral("00000125"), .patient = patient}); // not authorised
    const int cancelled =
        fixture::studyRequest({.number = QStringLiteral("00000126"), .patient = patient, .cancelled = true});
    // Authorised for LABO's own service, so that its cancellation is the one reason left for not
    // offering it.
    fixture::authorise(cancelled, serv);

    QList<OfferedRequest> offered = Estu_ofr(QStringLiteral("LABO"));
    ASSERT_EQ(offered.size(), 1);
    EXPECT_EQ(offered[0].key, request);
    EXPECT_EQ(offered[0].text, QStringLiteral("GÓMEZ, ANA (00000123)"));

    ProtocolSave s = fresh();
    ASSERT_TRUE(save(s, QStringLiteral("Nuevo")));
    Grab_sql(QStringLiteral("update [PROTOCOL_PRIN] set anul = now()"));
    EXPECT_TRUE(Estu_ofr(QStringLiteral("LABO")).isEmpty()); // a cancelled protocol still holds its request

    // Outside "Ver" the protocol is found only by the users of its request's service.
    EXPECT_TRUE(Prot_lee(s.number, false, QStringLiteral("LABO")).found);
    EXPECT_FALSE(Prot_lee(s.number, false, QStringLiteral("OTRO")).found);
    // Passing true stands for "Ver" and lifts the service restriction: OTRO now finds the
    // protocol, which is also reported as cancelled.
    const ProtocolHeader h = Prot_lee(s.number, true, QStringLiteral("OTRO"));
    EXPECT_TRUE(h.found);
    EXPECT_TRUE(h.cancelled);
    EXPECT_EQ(h.requestText, QStringLiteral("GÓMEZ, ANA (00000123)"));
}

TEST_F(Protocols, ANewProtocolStoresItsResultsAndCopiesThemIntoTheRequest)
{
    const RequestLoad r = Estu_car(request);
    ASSERT_TRUE(r.found);
    // The practice without result parameters is left out.
    ASSERT_EQ(r.practices.size(), 2);
    // Practice headings get an asterisk so that one list checks both the order of the rows and
    // their kind.
    QStringList names;
    for (const ResultGridRow& row : r.rows)
        names << (row.practice ? QStringLiteral("*") : QString()) + row.name;
    EXPECT_EQ(names, (QStringList{"*GLUCEMIA", "GLUCOSA", "*HEMOGRAMA", "HEMATIES", "LEUCOCITOS"}));

    // The results form wrote the consultation's result: the protocol leaves it alone.
    Grab_sql(QStringLiteral("update [ESTUDIOS_PRAC] set resu_esp = 'INFORME' where estu_rgt = %1 and secu_esp = 3")
                 .arg(request));
    // Six characters longer than the 64 kept in resu_ptc_abre. The full text must still come back
    // from the grid and from the copy in the request.
    const QString longResult = QString(70, QLatin1Char('X'));
    ProtocolSave s = fresh({"90", "", longResult});
    s.observation = QStringLiteral("ayuno");
    ASSERT_TRUE(save(s, QStringLiteral("Nuevo"))) << why.toStdString();

    // The copy puts a line break, the parameter name, a colon and the value for each result given.
    // HEMATIES was left empty and does not appear.
    EXPECT_EQ(practiceTexts(), (QStringList{"1=\r\nGLUCOSA:90", "2=\r\nLEUCOCITOS:" + longResult, "3=INFORME"}));
    EXPECT_EQ(one(QStringLiteral("select count(*) from [PROTOCOL_PARA]")), "2");
    // Parameter 2 exists in P2 alone, so the filter finds a single row, the one of LEUCOCITOS.
    EXPECT_EQ(one(QStringLiteral("select length(resu_ptc_abre) from [PROTOCOL_PARA] where ppra_ptc = 2")), "64");
    EXPECT_EQ(one(QStringLiteral("select obse_prt from [PROTOCOL_PRIN]")), "AYUNO");

    const QList<ResultGridRow> rows = Prot_res(s.number);
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[1].result, QStringLiteral("90"));
    // HEMATIES has no stored result, yet its row is still in the grid: indexes 0 and 2 are the
    // headings, 1, 3 and 4 the parameters.
    EXPECT_EQ(rows[3].result, QString());
    EXPECT_EQ(rows[4].result, longResult);
    EXPECT_EQ(Prot_his(QStringLiteral("P1"), 1, QStringLiteral("1001")).value(0).value, QStringLiteral("90"));
}

TEST_F(Protocols, AResultEditedAfterItsValidationLosesTheStamp)
{
    ProtocolSave s = fresh({"90", "4.5", "7000"});
    ASSERT_TRUE(save(s, QStringLiteral("Nuevo")));
    // Validates the three results and then the header directly in the tables, with a fixed time
    // that can be compared after the edit.
    Grab_sql(QStringLiteral("update [PROTOCOL_PARA] set usua_ptc_auto = 'JEFE', fech_ptc_auto = '2031-03-12 08:30'"));
    Grab_sql(QStringLiteral("update [PROTOCOL_PRIN] set usua_prt_auto = 'JEFE', fech_prt_auto = now()"));

    // Just HEMATIES changes, from 4.5 to 4.8; the other two values are sent again as they were.
    ProtocolSave edit = fresh({"90", "4.8", "7000"});
    edit.number = s.number;
    ASSERT_TRUE(save(edit, QStringLiteral("Abrir"))) << why.toStdString();
    // The pairs come in practice order: GLUCOSA, HEMATIES, LEUCOCITOS. The edited one loses its
    // user, and the other two keep theirs because their values did not change.
    EXPECT_EQ(one(QStringLiteral("select string_agg(ppra_ptc || '=' || coalesce(usua_ptc_auto, '-'), ',' "
                                 "order by secu_ptc, ppra_ptc) from [PROTOCOL_PARA]")),
              "1=JEFE,1=-,2=JEFE");
    // One edited result is enough to take the validation off the whole protocol.
    EXPECT_EQ(one(QStringLiteral("select coalesce(usua_prt_auto, '-') from [PROTOCOL_PRIN]")), "-");
    EXPECT_EQ(Prot_res(s.number).value(1).validatedAt, QDateTime(QDate(2031, 3, 12), QTime(8, 30)));
}

TEST_F(Protocols, FinishedChargesAreGroupedAndSummedAndStayWhileTheFrameIsHidden)
{
    const int tube = fixture::charge(QStringLiteral("TUBO"), QStringLiteral("TUBO DE ENSAYO"));
    const int glu = fixture::charge(QStringLiteral("GLU"), QStringLiteral("DETERMINACIÓN GLUCOSA"));
    fixture::practiceCharge(QStringLiteral("P1"), 1, glu, 1);
    fixture::practiceCharge(QStringLiteral("P1"), 2, tube, 1);
    fixture::practiceCharge(QStringLiteral("P2"), 1, tube, 2);
    fixture::practiceCharge(QStringLiteral("P3"), 1, tube, 1); // no parameters, still charged
    Grab_sql(QStringLiteral("insert into [ESTUDIOS_PRAC] (estu_rgt, secu_esp, prac_esp) values (%1, 4, 'P1')")
                 .arg(request)); // requested twice

    QStringList lines;
    for (const ChargeRow& c : Prot_crg(request))
        lines << c.type + ' ' + c.code + ' ' + c.quantity;
    // P1 counts twice, so GLU is 1 + 1 = 2. TUBO adds 1 + 1 from P1, 2 from P2 and 1 from P3,
    // which makes 5.
    EXPECT_EQ(lines, (QStringList{"P GLU 2", "P TUBO 5"}));

    ProtocolSave s = fresh({"90"});
    s.state = QStringLiteral("F");
    // Tells the save that the charge lines take part. While it is unset, as fresh() leaves it, the
    // stored charges are not touched.
    s.charges = true;
    s.lines = {line(QStringLiteral("GLU"), QStringLiteral("2")), line(QStringLiteral("TUBO"), QStringLiteral("5"))};
    ASSERT_TRUE(save(s, QStringLiteral("Nuevo"))) << why.toStdString();
    EXPECT_EQ(
        one(QStringLiteral("select count(*) from [ARANCELA_PRIN] where tcmp_ara = 'PRT' and cmpr_rgt = %1").arg(s.key)),
        "1");
    EXPECT_EQ(Aran_lee(ProtocolOrigin, s.key).size(), 2);

    // Saved again in process: the stored charges stay as they were.
    ProtocolSave later = fresh({"95"});
    later.number = s.number;
    ASSERT_TRUE(save(later, QStringLiteral("Abrir")));
    EXPECT_EQ(Aran_lee(ProtocolOrigin, s.key).size(), 2);
    // Finished with no line: the earlier charges go and no header is written.
    later.charges = true;
    // An empty list with charges set is an order to remove what was stored, unlike an unset flag,
    // which keeps it.
    later.lines.clear();
    // The previous save changed the text in the request from 90 to 95, so the snapshot taken by
    // fresh() no longer matches and must be renewed.
    later.seen = Resu_vis(request);
    ASSERT_TRUE(save(later, QStringLiteral("Abrir")));
    EXPECT_EQ(one(QStringLiteral("select count(*) from [ARANCELA_PRIN]")), "0");
}

TEST_F(Protocols, CancellingTakesTheChargesOutOfBillingAndDeletingKeepsTheCopy)
{
    const int tube = fixture::charge(QStringLiteral("TUBO"), QStringLiteral("TUBO DE ENSAYO"));
    Q_UNUSED(tube);
    ProtocolSave s = fresh({"90"});
    s.charges = true;
    s.lines = {line(QStringLiteral("TUBO"), QStringLiteral("1"))};
    ASSERT_TRUE(save(s, QStringLiteral("Nuevo")));
    // Joins the protocol with its charge header and tells for both whether they are free of a
    // cancellation: true/true means both are active.
    const QString state = QStringLiteral("select (p.anul is null)::text || '/' || (a.anul is null)::text from "
                                         "[PROTOCOL_PRIN] p join [ARANCELA_PRIN] a on a.cmpr_rgt = p.prot_rgt");
    // The same call cancels and restores: the first one sets both marks and the second, further
    // down, removes them.
    ASSERT_TRUE(Prot_anu(s.key));
    EXPECT_EQ(one(state), "false/false");
    // Written again while cancelled, the charges stay cancelled.
    ProtocolSave edit = fresh({"91"});
    edit.number = s.number;
    edit.charges = true;
    edit.lines = s.lines;
    ASSERT_TRUE(save(edit, QStringLiteral("Abrir")));
    EXPECT_EQ(one(state), "false/false");
    ASSERT_TRUE(Prot_anu(s.key));
    EXPECT_EQ(one(state), "true/true");

    // Deleting empties the protocol and charge tables, but the text copied by the last save, with
    // 91, stays in the request.
    ASSERT_TRUE(Prot_eli(s.key));
    for (const char* t :
         {"PROTOCOL_PRIN", "PROTOCOL_DETA", "PROTOCOL_PRAC", "PROTOCOL_PARA", "ARANCELA_PRIN", "ARANCELA_CARG"})
        EXPECT_EQ(one(QStringLiteral("select count(*) from [%1]").arg(QLatin1String(t))), "0") << t;
    EXPECT_EQ(practiceTexts().value(0), QStringLiteral("1=\r\nGLUCOSA:91"));
}

TEST_F(Protocols, AResultTheResultsFormStoredMeanwhileRefusesTheSave)
{
    ProtocolSave s = fresh({"90"});
    ASSERT_TRUE(save(s, QStringLiteral("Nuevo")));
    ProtocolSave edit = fresh({"95"});
    edit.number = s.number;
    // Writes over the copy after edit took its snapshot, as the results form would do from another
    // workstation.
    Grab_sql(QStringLiteral("update [ESTUDIOS_PRAC] set resu_esp = 'A MANO' where estu_rgt = %1 and secu_esp = 1")
                 .arg(request));
    EXPECT_FALSE(save(edit, QStringLiteral("Abrir")));
    EXPECT_FALSE(why.isEmpty());
}

// The grid was filled from the practices' parameters; another workstation changed them since.
TEST_F(Protocols, AParameterChangedSinceTheGridWasFilledRefusesTheSave)
{
    ProtocolSave s = fresh({"90", "4.5"});
    // GLUCOSA is removed and a new parameter takes the number it had.
    Grab_sql(QStringLiteral("delete from [PRACTICA_PARA] where prac_prc = 'P1'"));
    // The new parameter reuses number 1, so the number alone would not reveal the change; saving
    // the old grid would file a GLUCOSA value under COLESTEROL.
    Grab_sql(QStringLiteral("insert into [PRACTICA_PARA] (prac_prc, ppra_prc, nomb_prc, oexh_prc) "
                            "values ('P1', 1, 'COLESTEROL', 1)"));
    EXPECT_FALSE(save(s, QStringLiteral("Nuevo")));
    EXPECT_EQ(why, QStringLiteral("Los Parámetros de la Práctica P1 Fueron Modificados por Otro Usuario Mientras se "
                                  "Editaban, Vuelva a Abrir el Protocolo !!"));
    // The refusal leaves no results behind, not even those of P2, whose parameters had not
    // changed.
    EXPECT_EQ(one(QStringLiteral("select count(*) from [PROTOCOL_PARA]")), "0");

    // Read again, the grid names what the numbers mean now.
    ProtocolSave again = fresh({"180", "4.5"});
    ASSERT_TRUE(save(again, QStringLiteral("Nuevo"))) << why.toStdString();
    EXPECT_EQ(practiceTexts().value(0), QStringLiteral("1=\r\nCOLESTEROL:180"));
}

TEST_F(Protocols, ValuesLongerThanTheirColumnsAreRefusedBeforeWriting)
{
    ProtocolSave s = fresh();
    EXPECT_EQ(Prot_ref(s), QString());
    // One character over the limit of 32. An empty answer from Prot_ref means that the values fit.
    s.requester = QString(33, QLatin1Char('A'));
    EXPECT_EQ(Prot_ref(s), QStringLiteral("Solicitante no Puede Tener Más de 32 Caracteres !!"));
    EXPECT_EQ(Prot_arc(QStringLiteral("c:\\fotos\\placa.bmp")), QStringLiteral("placa.bmp"));
}

} // namespace
} // namespace velmor::test
