// The small accounting masters through the common cycle, keyed by menu code.
#include "accounting/forms.h"
#include "core/literals.h"
#include "support/mastercycle.h"

namespace velmor::test {
namespace {

void run(const QString& sql) { ASSERT_TRUE(Grab_sql(sql)) << sql.toStdString(); }

template <const char* Table, const char* Code, const char* Name>
void store(const QString& c, const QString& n)
{
    run(QStringLiteral("insert into [%1] (%2, %3) values (%4, %5)")
            .arg(QLatin1String(Table), QLatin1String(Code), QLatin1String(Name), Lite_txt(c), Lite_txt(n)));
}

constexpr char Afectaci[] = "AFECTACI_PRIN", afec_afe[] = "afec_afe", nomb_afe[] = "nomb_afe";
constexpr char Centcont[] = "CENTCONT_PRIN", ccnt_ccn[] = "ccnt_ccn", nomb_ccn[] = "nomb_ccn";
constexpr char Tipoasie[] = "TIPOASIE_PRIN", tasi_tas[] = "tasi_tas", nomb_tas[] = "nomb_tas";

const MasterCase Cases[] = {
    // Entries keep their assignment by its key in their detail row.
    {"RFCB", "frmAFEC", "Afec_trb", "Afectación Contable", Afectaci, afec_afe, nomb_afe, "GEN VTA CMP ZZZ",
     "AFECTACI_PRIN ASIENTOS_DETA", store<Afectaci, afec_afe, nomb_afe>,
     [](const QString& c) {
         run(QStringLiteral("insert into [ASIENTOS_DETA] (asie_rgt, afec_rgt) select 1, afec_rgt from [AFECTACI_PRIN] "
                            "where afec_afe = %1")
                 .arg(Lite_txt(c)));
     },
     "ASIENTOS_DETA", HeldIn},
    // An account names its default centre by key: it may be cancelled, not deleted.
    {"RFCC", "FrmCCNT", "Ccnt_trb", "Centro Contable", Centcont, ccnt_ccn, nomb_ccn, "0001 0002 0003 0009",
     "CENTCONT_PRIN CUENTAS_PRIN", store<Centcont, ccnt_ccn, nomb_ccn>,
     [](const QString& c) {
         run(QStringLiteral("insert into [CUENTAS_PRIN] (cuen_cta, ccnt_rgt) select '1100000000', ccnt_rgt from "
                            "[CENTCONT_PRIN] where ccnt_ccn = %1")
                 .arg(Lite_txt(c)));
     },
     "CUENTAS_PRIN", HeldIn},
    // Document types name the entry type of their postings by its code.
    {"RFDA", "FrmTASI", "Tasi_trb", "Tipo de Asiento Contable", Tipoasie, tasi_tas, nomb_tas, "DIA APE CIE ZZZ",
     "TIPOASIE_PRIN TIPOCOMP_CONT ASIENTOS_PRIN", store<Tipoasie, tasi_tas, nomb_tas>,
     [](const QString& c) {
         run(QStringLiteral("insert into [TIPOCOMP_CONT] (tcom_rgt, tasi_tcc) values (1, %1)").arg(Lite_txt(c)));
     },
     "TIPOCOMP_CONT", HeldIn},
};

INSTANTIATE_TEST_SUITE_P(Accounting, MasterCycle, ::testing::ValuesIn(Cases), masterCaseName);

} // namespace
} // namespace velmor::test
