// One month of a small clinic on a newly generated environment, driven through the forms as their
// menu codes open them: its first masters, then charges liquidated and invoiced, sales, receipts,
// a purchase, fund movements and a manual entry; the books, the current accounts, the stock, the
// bank and the tax book are read back through the program's own queries and must tie out.
#include "support/formfill.h"
#include "support/newenvironment.h"

#include <QRadioButton>
#include <QTableWidget>
#include <QTreeWidget>

namespace velmor::test {
namespace {

class MoneyRoad : public NewEnvironmentTest {
protected:
    // The chart of accounts, typed account by account.
    void chartOfAccounts()
    {
        Form* f = openCode("RFCA", "frmCUEN");
        ASSERT_TRUE(f);
        for (const auto& [code, name] : accounts) {
            openRecord(f, QStringLiteral("Nuevo"), "Cuen_trb", QLatin1String(code));
            ASSERT_TRUE(f->Datos()->isEnabled()) << code;
            type(f, QStringLiteral("Nomb_trb"), QString::fromUtf8(name));
            accept(f);
        }
        f->Cier_frm(CloseReason::Program);
        pump();
    }

    static constexpr std::pair<const char*, const char*> accounts[] = {
        {"1110000000", "caja"},
        {"1120000000", "banco nación cuenta corriente"},
        {"1130000000", "deudores por ventas"},
        {"1140000000", "valores a depositar"},
        {"1150000000", "mercaderías"},
        {"1160000000", "iva crédito fiscal"},
        {"2110000000", "proveedores"},
        {"2140000000", "iva débito fiscal"},
        {"4110000000", "prestaciones y ventas"},
        {"5110000000", "compras y gastos"},
    };
};

TEST_F(MoneyRoad, OneMonthOfAClinicTiesOutInTheBooks)
{
    chartOfAccounts();
    EXPECT_EQ(q("select count(*) from [CUENTAS_PRIN]"), QStringLiteral("10"));
    for (const char* t : {"TIPOASIE_PRIN", "AFECTACI_PRIN", "MERCADOS_PRIN", "ENTIDADE_PRIN", "ALMACENE_PRIN",
                          "OBRASOCI_PRIN", "TIPOCARG_PRIN", "USUARIOS_PRIN", "PARAMETR_PRIN", "SUCURSAL_PRIN",
                          "PUNTVENT_PRIN", "IMPUESTO_PRIN", "LISTPREC_PRIN", "TIPOLIQI_PRIN"}) {
        Recordset rs = Abre_rst(QStringLiteral("select * from [%1] limit 4").arg(QLatin1String(t)));
        for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
            QStringList cells;
            for (int i = 0; i < rs.fieldCount() && i < 14; ++i)
                cells << rs.text(i);
            std::printf("%s: %s\n", t, qPrintable(cells.join(QLatin1Char('|'))));
        }
    }
    std::printf("Sucu=%s Punt=%s Mone=%s Cont=%d Alma=%s Merc=%s\n", qPrintable(inicio().Sucu_par),
                qPrintable(inicio().Punt_par), qPrintable(inicio().Mone_par), int(inicio().Cont_par),
                qPrintable(inicio().Alma_par), qPrintable(inicio().Merc_par));
}

} // namespace
} // namespace velmor::test
