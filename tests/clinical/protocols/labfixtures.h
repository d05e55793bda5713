/*
 * Writes laboratory rows straight into the tables with SQL, without going through the
 * application's own saving code. The helpers that insert a service, a study request or a protocol
 * return the generated key, and the next insert needs it: services and patients first, then
 * requests, then the protocols that refer to them. Practices and parameters are tied by code
 * instead. LabScene::build runs the whole chain in that order and leaves the keys in its fields
 * for the tests to read. Nothing is deleted here, so a second build on the same tables adds a
 * second set of rows.
 */
#pragma once

// Rows of the laboratory: services and their users, practices with result parameters, study
// requests and protocols with their practices and results. Only what a test names is written.
#include "support/fixtures.h"

#include <QDateTime>

namespace velmor::test::fixture::lab {

// The returning clause makes the insert answer with the new key. Both texts go into one arg call,
// which replaces them in a single pass, so a percent sign in a name is not taken for a
// placeholder.
inline int service(const QString& code, const QString& name)
{
    return Rspt_sql(QStringLiteral("insert into [SERVICIO_PRIN] (serv_srv, nomb_srv) values (%1, %2) "
                                   "returning serv_rgt")
                        .arg(Lite_txt(code), Lite_txt(name)))
        .toInt();
}

// The user is given by code and no user row is created. The text is the last argument filled in,
// so its content is not searched for placeholders again.
inline void serviceUser(int service, const QString& user)
{
    Grab_sql(QStringLiteral("insert into [SERVICIO_USUA] (serv_rgt, usua_sru) values (%1, %2)")
                 .arg(service)
                 .arg(Lite_txt(user)));
}

inline void labPractice(const QString& code, const QString& name)
{
    Grab_sql(QStringLiteral("insert into [PRACTICA_PRIN] (prac_pra, nomb_pra) values (%1, %2)")
                 .arg(Lite_txt(code), Lite_txt(name)));
}

// Practice code and number identify a parameter, and results refer to it by that pair. The order
// is separate and only sets its place on display: HB is number 2 with order 1, so it comes before
// GR.
struct LabParameter {
    QString practice = {};
    int number = 0;
    QString name = {};
    QString abbreviation = {};
    int order = 0;
    QString female = {}, male = {};             // nrmf_prc, nrmm_prc
    QString above = {}, right = {}, below = {}; // text_prc_supe, _dere, _infe
};

inline void labParameter(const LabParameter& p)
{
    // The values are matched to the columns by position, so a new column has to be added at the
    // same place in both lists.
    Grab_sql(QStringLiteral("insert into [PRACTICA_PARA] (prac_prc, ppra_prc, nomb_prc, abre_prc, oexh_prc, nrmf_prc, "
                            "nrmm_prc, text_prc_supe, text_prc_dere, text_prc_infe) values (")
             + joined({Lite_txt(p.practice), QString::number(p.number), Lite_txt(p.name), Lite_txt(p.abbreviation),
                       QString::number(p.order), Lite_txt(p.female), Lite_txt(p.male), Lite_txt(p.above),
                       Lite_txt(p.right), Lite_txt(p.below)})
             + QStringLiteral(")"));
}

// Patient, service and professional are table keys, with 0 for none; practices are codes.
struct StudyRequest {
    QString number = {};
    int patient = 0;
    int service = 0;
    int professional = 0;
    QDateTime when = {};
    int admission = 0;          // inte_rgt; Null when 0
    QStringList practices = {}; // secu_esp 1, 2... in this order
    bool cancelled = false;
};

// Turns the default 0 of the key fields into Null, so that a reference a test did not name stays
// empty instead of pointing at a row 0.
inline QString keyOrNull(int key) { return key ? QString::number(key) : QStringLiteral("Null"); }

inline int studyRequest(const StudyRequest& r)
{
    // The head goes in first because the practice rows need its key. Cancelling writes the current
    // moment into anul, and a request in force has Null there.
    const int key =
        Rspt_sql(QStringLiteral("insert into [ESTUDIOS_PRIN] (estu_est, paci_rgt, serv_rgt, prof_rgt, fech_est, "
                                "inte_rgt, anul) values (")
                 + joined({Lite_txt(r.number), keyOrNull(r.patient), keyOrNull(r.service), keyOrNull(r.professional),
                           Lite_fhr(r.when), keyOrNull(r.admission),
                           r.cancelled ? QStringLiteral("now()") : QStringLiteral("Null")})
                 + QStringLiteral(") returning estu_rgt"))
            .toInt();
    // The position in the list becomes the sequence, counted from 1.
    for (int i = 0; i < r.practices.size(); ++i)
        Grab_sql(QStringLiteral("insert into [ESTUDIOS_PRAC] (estu_rgt, secu_esp, prac_esp) values (%1, %2, %3)")
                     .arg(key)
                     .arg(i + 1)
                     .arg(Lite_txt(r.practices[i])));
    return key;
}

// The sequence has to be the position of the practice in the protocol's list, since nothing here
// checks it. In p1, GLU is the second practice, so its result has sequence 2.
struct LabResult {
    int sequence = 1;
    QString practice = {};
    int parameter = 0;
    QString text = {};
    QString validatedBy = {}; // usua_ptc_auto; the date with it
};

// Patient and professional are not taken from the request, so a test must name them again: p2
// leaves the professional out and stores Null although its request has one. The default state F is
// a finished protocol; P is one in process.
struct Protocol {
    QString number = {};
    int request = 0;
    int patient = 0;
    int professional = 0;
    QDateTime when = {};
    QString state = QStringLiteral("F");
    QString user = QStringLiteral("ADMIN");
    QString validatedBy = {};   // usua_prt_auto; fech_prt_auto with it
    QStringList practices = {}; // secu_ptp 1, 2...
    QList<LabResult> results = {};
    QString sample = {};
    QString requester = {};
    bool cancelled = false;
};

inline int protocol(const Protocol& p)
{
    // User and date of validation go together: without a user the date is Null. Both values are
    // SQL expressions, so they are joined without quotes.
    const QString validated = p.validatedBy.isEmpty() ? QStringLiteral("Null") : QStringLiteral("localtimestamp");
    const int key =
        Rspt_sql(QStringLiteral("insert into [PROTOCOL_PRIN] (prot_prt, estu_rgt, paci_rgt, prof_rgt, fech_prt, "
                                "esta_prt, usua_prt, usua_prt_auto, fech_prt_auto, mues_prt, soli_prt, anul) values (")
                 + joined({Lite_txt(p.number), keyOrNull(p.request), keyOrNull(p.patient), keyOrNull(p.professional),
                           Lite_fhr(p.when), Lite_txt(p.state), Lite_txt(p.user), Lite_txt(p.validatedBy), validated,
                           Lite_txt(p.sample), Lite_txt(p.requester),
                           p.cancelled ? QStringLiteral("now()") : QStringLiteral("Null")})
                 + QStringLiteral(") returning prot_rgt"))
            .toInt();
    // Every protocol gets its detail row, even one without practices or results.
    Grab_sql(QStringLiteral("insert into [PROTOCOL_DETA] (prot_rgt) values (%1)").arg(key));
    for (int i = 0; i < p.practices.size(); ++i)
        Grab_sql(QStringLiteral("insert into [PROTOCOL_PRAC] (prot_rgt, secu_ptp, prac_ptp) values (%1, %2, %3)")
                     .arg(key)
                     .arg(i + 1)
                     .arg(Lite_txt(p.practices[i])));
    // resu_ptc_abre receives the first 64 characters of the result. The cut is made before
    // Lite_txt quotes the text, so it cannot split an escaped quote. A validated result gets a
    // fixed date, unlike the protocol itself, which takes the current time.
    for (const LabResult& r : p.results)
        Grab_sql(QStringLiteral("insert into [PROTOCOL_PARA] (prot_rgt, secu_ptc, prac_ptc, ppra_ptc, resu_ptc, "
                                "resu_ptc_abre, usua_ptc_auto, fech_ptc_auto) values (")
                 + joined({QString::number(key), QString::number(r.sequence), Lite_txt(r.practice),
                           QString::number(r.parameter), Lite_txt(r.text), Lite_txt(r.text.left(64)),
                           Lite_txt(r.validatedBy),
                           r.validatedBy.isEmpty() ? QStringLiteral("Null") : QStringLiteral("'2030-01-01 08:00'")})
                 + QStringLiteral(")"));
    return key;
}

// The laboratory of the protocol tests. Services LAB (ADMIN works in it) and RAD; practices HEM
// (parameters GR [1] shown second, HB [2] shown first) and GLU (GLU [1]); patients ANA and LUIS.
// Protocols, all of 2031:
//   p1 ANA, LAB, finished 10/03 09:00, HEM and GLU, three results, GR validated by BIOQ
//   p2 LUIS, LAB, finished 10/03 23:59, HEM, admitted, validated by OTRO
//   p3 ANA, LAB, in process 11/03, GLU
//   p4 ANA, LAB, finished 10/03, HEM, cancelled
//   p5 LUIS, LAB, finished 10/03 10:00, no practices
//   p6 LUIS, RAD, finished 10/03 12:00, GLU
// and a request of ANA of 12/03 with HEM and no protocol.
struct LabScene {
    // The keys are 0 until build has run.
    int lab = 0, rad = 0, ana = 0, luis = 0, professional = 0;
    // Only these requests are kept for the tests. r4 is the one without a protocol, and the others
    // stay local to build. From there on the numbers differ: p4 belongs to r5, p5 to r6 and p6 to
    // r7.
    int r1 = 0, r2 = 0, r4 = 0;
    int p1 = 0, p2 = 0, p3 = 0, p4 = 0, p5 = 0, p6 = 0;

    // Without a time the moment is 09:00, so at(3, 10) is 10 March 2031 at nine.
    static QDateTime at(int month, int day, int h = 9, int m = 0) { return {QDate(2031, month, day), QTime(h, m)}; }

    void build()
    {
        lab = service(QStringLiteral("LAB"), QStringLiteral("LABORATORIO"));
        rad = service(QStringLiteral("RAD"), QStringLiteral("RADIOLOGIA"));
        // ADMIN is linked to LAB only, so RAD is a service in which that user does not work.
        serviceUser(lab, QStringLiteral("ADMIN"));
        labPractice(QStringLiteral("HEM"), QStringLiteral("HEMOGRAMA"));
        labPractice(QStringLiteral("GLU"), QStringLiteral("GLUCEMIA"));
        labParameter({.practice = QStringLiteral("HEM"),
                      .number = 1,
                      .name = QStringLiteral("GLOBULOS ROJOS"),
                      .abbreviation = QStringLiteral("GR"),
                      .order = 2,
                      .female = QStringLiteral("4.2 - 5.4"),
                      .male = QStringLiteral("4.7 - 6.1")});
        labParameter({.practice = QStringLiteral("HEM"),
                      .number = 2,
                      .name = QStringLiteral("HEMOGLOBINA"),
                      .abbreviation = QStringLiteral("HB"),
                      .order = 1,
                      .female = QStringLiteral("12 - 16"),
                      .male = QStringLiteral("14 - 18"),
                      .right = QStringLiteral("g/dl")});
        labParameter({.practice = QStringLiteral("GLU"),
                      .number = 1,
                      .name = QStringLiteral("GLUCOSA"),
                      .abbreviation = QStringLiteral("GLU"),
                      .order = 1,
                      .female = QStringLiteral("70 - 110"),
                      .male = QStringLiteral("70 - 110")});
        ana = patient({.number = QStringLiteral("1001"), .name = QStringLiteral("GÓMEZ, ANA")});
        luis = patient({.number = QStringLiteral("1002"), .name = QStringLiteral("PAZ, LUIS")});
        professional = Rspt_sql(QStringLiteral("insert into [PROFESIO_PRIN] (prof_prf, nomb_prf) values "
                                               "('P1', 'ALVAREZ') returning prof_rgt"))
                           .toInt();
        // Gives every request the same professional, which must therefore be inserted before the
        // first call. The admission is left at 0, stored as Null, unless it is passed.
        const auto request = [&](const QString& n, int who, int where, const QDateTime& when,
                                 const QStringList& practices, int admission = 0) {
            return studyRequest({.number = n,
                                 .patient = who,
                                 .service = where,
                                 .professional = professional,
                                 .when = when,
                                 .admission = admission,
                                 .practices = practices});
        };
        r1 = request(QStringLiteral("00000001"), ana, lab, at(3, 10), {QStringLiteral("HEM"), QStringLiteral("GLU")});
        // The last argument fills inte_rgt, which is what makes LUIS an admitted patient in this
        // request and in no other. No admission row is created for it.
        r2 = request(QStringLiteral("00000002"), luis, lab, at(3, 10, 8), {QStringLiteral("HEM")}, 7);
        const int r3 = request(QStringLiteral("00000003"), ana, lab, at(3, 11), {QStringLiteral("GLU")});
        r4 = request(QStringLiteral("00000004"), ana, lab, at(3, 12), {QStringLiteral("HEM")});
        // Dated 5 January while its protocol p4 is of 10 March, so filtering by the request's date
        // and by the protocol's date gives different answers.
        const int r5 = request(QStringLiteral("00000005"), ana, lab, at(1, 5), {QStringLiteral("HEM")});
        const int r6 = request(QStringLiteral("00000006"), luis, lab, at(3, 10), {});
        const int r7 = request(QStringLiteral("00000007"), luis, rad, at(3, 10), {QStringLiteral("GLU")});
        // Both HEM results share sequence 1 and differ in the parameter number. BIOQ validates
        // only the first of them, and the protocol itself stays without validation.
        p1 = protocol({.number = QStringLiteral("00000001"),
                       .request = r1,
                       .patient = ana,
                       .professional = professional,
                       .when = at(3, 10),
                       .practices = {QStringLiteral("HEM"), QStringLiteral("GLU")},
                       .results = {{1, QStringLiteral("HEM"), 1, QStringLiteral("4.5"), QStringLiteral("BIOQ")},
                                   {1, QStringLiteral("HEM"), 2, QStringLiteral("13")},
                                   {2, QStringLiteral("GLU"), 1, QStringLiteral("90")}},
                       .sample = QStringLiteral("M-1"),
                       .requester = QStringLiteral("DR. SOLÍS")});
        // At 23:59 it falls on the last minute of the day, so a range ending on 10 March must
        // cover the whole day to find it. Here the protocol is validated and its result is not,
        // the reverse of p1.
        p2 = protocol({.number = QStringLiteral("00000002"),
                       .request = r2,
                       .patient = luis,
                       .when = at(3, 10, 23, 59),
                       .validatedBy = QStringLiteral("OTRO"),
                       .practices = {QStringLiteral("HEM")},
                       .results = {{1, QStringLiteral("HEM"), 2, QStringLiteral("12")}}});
        p3 = protocol({.number = QStringLiteral("00000003"),
                       .request = r3,
                       .patient = ana,
                       .when = at(3, 11),
                       .state = QStringLiteral("P"),
                       .practices = {QStringLiteral("GLU")}});
        // The value 99 appears in no other result, so it is easy to recognise if a cancelled
        // protocol slips into a list.
        p4 = protocol({.number = QStringLiteral("00000004"),
                       .request = r5,
                       .patient = ana,
                       .when = at(3, 10),
                       .practices = {QStringLiteral("HEM")},
                       .results = {{1, QStringLiteral("HEM"), 2, QStringLiteral("99")}},
                       .cancelled = true});
        p5 = protocol({.number = QStringLiteral("00000005"), .request = r6, .patient = luis, .when = at(3, 10, 10)});
        // Same patient and day as p5 but another service, so the two are told apart by RAD.
        p6 = protocol({.number = QStringLiteral("00000006"),
                       .request = r7,
                       .patient = luis,
                       .when = at(3, 10, 12),
                       .practices = {QStringLiteral("GLU")},
                       .results = {{1, QStringLiteral("GLU"), 1, QStringLiteral("101")}}});
    }
};

} // namespace velmor::test::fixture::lab
