/*
 * Prints the voucher of one fund movement by filling a workbook template, and tells whether a
 * movement calls for one. Fond_prn only reads the imputation's flag; Fond_imp asks the user, reads
 * the data, prints and returns whether the template opened.
 */
#include "funds/fundvoucher.h"

#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "framework/output.h"
#include "framework/outputtarget.h"
#include "framework/progress.h"
#include "framework/templates.h"

namespace velmor {

bool Fond_imp(const QString& number)
{
    if (Mens_box(QStringLiteral("Disponga la Impresora para Impresión de Movimiento de Fondos !!"),
                 MB::OkCancel + MB::Exclamation)
        != Answer::Ok)
        return false;
    Relo_cur(true);
    QList<workbook::Value> values;
    // The left joins keep a movement whose imputation or payment is not found, with those cells
    // empty. The user is a plain join: without a match there is no row and values stays empty.
    const Recordset rs = Abre_prm(
        QStringLiteral("select f.fond_fnd, to_char(f.fech_fnd, 'DD/MM/YYYY'), a.apli_apl, a.nomb_apl, u.usua_usu, "
                       "u.nomb_usu, f.comp_fnd, f.movi_fnd::text, p.fpag_fpg, p.nomb_fpg, f.impo_fnd::text, f.obse_fnd "
                       "from [FONDOS_PRIN] f left join [APLICACI_PRIN] a on a.apli_rgt = f.apli_rgt "
                       "left join [FORMPAGO_PRIN] p on p.fpag_fpg = f.fpag_fnd "
                       "join [USUARIOS_PRIN] u on u.usua_usu = f.usua_fnd where f.fond_fnd = $1"),
        {number});
    // A null becomes an empty text instead of being skipped, so the twelve values stay aligned
    // with columns A to L.
    if (rs.isOpen() && !rs.eof())
        for (int c = 0; c < 12; ++c)
            values << workbook::Value(rs.isNull(c) ? QString() : rs.text(c).trimmed());
    // The output target is shared, so it is kept here and put back at the end, whether or not the
    // template opened.
    const OutputTarget kept = currentTarget();
    setTarget(OutputTarget::parse(QStringLiteral("IMPRESORA")));
    const bool opened = Abre_pln(par().Plan_par, QStringLiteral("FRMFOND"), 0);
    Relo_cur(false);
    if (opened) {
        if (!values.isEmpty()) {
            Sele_hoj(2);
            Llen_rng(values, QStringLiteral("A:L"), 2);
        }
        Sele_hoj(1);
        Ejec_mac(QStringLiteral("ZERN"));
        Sali_pln();
    }
    setTarget(kept);
    return opened;
}

bool Fond_prn(const QString& number)
{
    // An annulled imputation gives no row, and any answer other than 1 means no voucher.
    return Rspt_sql(QStringLiteral("select a.impr_apl from [FONDOS_PRIN] f join [APLICACI_PRIN] a on a.apli_rgt = "
                                   "f.apli_rgt where a.anul is null and f.fond_fnd = %1")
                        .arg(Lite_txt(number)))
               .trimmed()
           == QLatin1String("1");
}

} // namespace velmor
