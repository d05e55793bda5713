#pragma once

// The charges a liquidation gathers: a clinic of one coverage (OSDE, billed to the customer
// entity OSDE S.A., plan A) with a patient, two professionals and two charges priced in the plan,
// and the builders of the tariffings of a test. Call them on Cnx_prin.
#include "core/literals.h"
#include "core/sqlexec.h"
#include "masters/fixtures.h"

#include <QDateTime>

namespace velmor::test::fixture {

inline namespace liquidation {

// A tariffing header dated to the minute, of its own voucher of the origin.
struct Charged {
    int patient = 0;
    QDateTime at = {};
    QString origin = QStringLiteral("ATE");
    bool authorised = false;
    int admission = 0;
    bool cancelled = false;
    int voucher = 0; // 0: a new voucher of the origin
};

inline int charged(const Charged& c)
{
    static int numbered = 0;
    const int voucher =
        c.voucher ? c.voucher : sourceVoucher(c.origin, QStringLiteral("%1").arg(++numbered, 8, 10, QLatin1Char('0')));
    return Rspt_sql(QStringLiteral("insert into [ARANCELA_PRIN] (paci_rgt, fech_ara, tcmp_ara, cmpr_rgt, inte_rgt, "
                                   "fech_ara_auto, anul) values (")
                    + joined({QString::number(c.patient), Lite_fhr(c.at), Lite_txt(c.origin), QString::number(voucher),
                              c.admission ? QString::number(c.admission) : QStringLiteral("Null"),
                              c.authorised ? QStringLiteral("now()") : QStringLiteral("Null"),
                              c.cancelled ? QStringLiteral("now()") : QStringLiteral("Null")})
                    + QStringLiteral(") returning aran_rgt"))
        .toInt();
}

struct Clinic {
    int customer = 0, osde = 0, patient = 0, rx = 0, lab = 0, ruiz = 0, paz = 0;

    void build()
    {
        // A new environment's free-text article type and its numerator, which the LIQ document's
        // generated article takes.
        if (Rspt_sql(QStringLiteral("select count(*) from [TIPOARTI_PRIN] where tart_tar = 'ESC'")) == "0")
            articleType(QStringLiteral("ESC"), QStringLiteral("ESCRITOS"));
        if (Rspt_sql(QStringLiteral("select count(*) from [NUMERADO_PRIN] where nume_num = 'ESC'")) == "0")
            Grab_sql(QStringLiteral("insert into [NUMERADO_PRIN] (nume_num, nomb_num, ulti_num) values "
                                    "('ESC', 'ESCRITOS', 0)"));
        customer = entity(QStringLiteral("OSDE"), QStringLiteral("OSDE S.A."));
        osde = coverage({.code = QStringLiteral("OSDE"), .name = QStringLiteral("OSDE")});
        Grab_sql(QStringLiteral("update [OBRASOCI_PRIN] set enti_rgt = %1, aran_obr_auto = 1 where obra_rgt = %2")
                     .arg(customer)
                     .arg(osde));
        plan(osde, QStringLiteral("A"));
        patient = fixture::patient({.number = QStringLiteral("1001"),
                                    .name = QStringLiteral("GÓMEZ, ANA"),
                                    .coverage = osde,
                                    .plan = QStringLiteral("A"),
                                    .member = QStringLiteral("A-77")});
        rx = charge({.code = QStringLiteral("RX"), .name = QStringLiteral("RX TÓRAX")});
        lab = charge({.code = QStringLiteral("LAB"), .name = QStringLiteral("HEMOGRAMA")});
        planPrice({.charge = rx, .coverage = osde, .plan = QStringLiteral("A"), .price = QStringLiteral("100.00")});
        planPrice({.charge = lab, .coverage = osde, .plan = QStringLiteral("A"), .price = QStringLiteral("33.33")});
        ruiz = professional(QStringLiteral("PR1"), QStringLiteral("RUIZ, EVA"));
        paz = professional(QStringLiteral("PR2"), QStringLiteral("PAZ, LUIS"));
        professionalPrice(rx, ruiz, QStringLiteral("40.00"));
    }

    // A line of the tariffing for OSDE plan A, attended by the professional (none with 0).
    void line(int tariffing, int charge, int quantity = 1, int professional = 0) const
    {
        const TariffLine l{.tariffing = tariffing,
                           .charge = charge,
                           .quantity = quantity,
                           .coverage = osde,
                           .plan = QStringLiteral("A")};
        if (professional)
            professionalLine(l, professional);
        else
            tariffLine(l);
    }
};

} // namespace liquidation

} // namespace velmor::test::fixture
