// The plain masters of this folder through the common cycle, keyed by menu code.
#include "core/literals.h"
#include "support/mastercycle.h"

namespace velmor::test {
namespace {

void run(const QString& sql) { ASSERT_TRUE(Grab_sql(sql)) << sql.toStdString(); }

// A master row holding only its code and its name.
template <const char* Table, const char* Code, const char* Name>
void store(const QString& c, const QString& n)
{
    run(QStringLiteral("insert into [%1] (%2, %3) values (%4, %5)")
            .arg(QLatin1String(Table), QLatin1String(Code), QLatin1String(Name), Lite_txt(c), Lite_txt(n)));
}

const char* const Integrity = "Transgrede las Reglas de Integridad Relacional al Menos en";

constexpr char Zonas[] = "ZONAS_PRIN", zona_zon[] = "zona_zon", nomb_zon[] = "nomb_zon";
constexpr char Formpago[] = "FORMPAGO_PRIN", fpag_fpg[] = "fpag_fpg", nomb_fpg[] = "nomb_fpg";
constexpr char Numerado[] = "NUMERADO_PRIN", nume_num[] = "nume_num", nomb_num[] = "nomb_num";

const MasterCase Cases[] = {
    // Entities keep a zone by its code; codes hold letters.
    {"RXCA", "frmZONA", "Zona_trb", "Zona", Zonas, zona_zon, nomb_zon, "GENE NORT SUR OEST", "ZONAS_PRIN ENTIDADE_DETA",
     store<Zonas, zona_zon, nomb_zon>,
     [](const QString& c) {
         run(QStringLiteral("insert into [ENTIDADE_DETA] (enti_rgt, zona_end) values (1, %1)").arg(Lite_txt(c)));
     },
     "ENTIDADE_DETA", Integrity},
    // A fund movement keeps the form of payment by its code, the table's key.
    {"PT", "FrmFPAG", "Fpag_trb", "Forma de Pago", Formpago, fpag_fpg, nomb_fpg, "E B CH X",
     "FORMPAGO_PRIN FONDOS_PRIN", store<Formpago, fpag_fpg, nomb_fpg>,
     [](const QString& c) {
         run(QStringLiteral("insert into [FONDOS_PRIN] (fond_fnd, fpag_fnd) values ('00000001', %1)").arg(Lite_txt(c)));
     },
     "FONDOS_PRIN", Integrity},
    // A point of a document type numbers through a numerator named by its code.
    {"RXDG", "FrmNUME", "Nume_trb", "Numerador", Numerado, nume_num, nomb_num, "0001 0002 0003 0009",
     "NUMERADO_PRIN TIPOCOMP_PUNT", store<Numerado, nume_num, nomb_num>,
     [](const QString& c) {
         run(QStringLiteral("insert into [TIPOCOMP_PUNT] (tcom_rgt, punt_tcp, nume_tcp) "
                            "values (1, '0001', %1)")
                 .arg(Lite_txt(c)));
     },
     "TIPOCOMP_PUNT", Integrity},
};

INSTANTIATE_TEST_SUITE_P(Documents, MasterCycle, ::testing::ValuesIn(Cases), masterCaseName);

} // namespace
} // namespace velmor::test
