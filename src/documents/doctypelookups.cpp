#include "documents/doctypelookups.h"

#include "documents/FrmTART.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "framework/masterlookup.h"

#include <QLineEdit>

namespace velmor {

QString Cuen_fnc(QLineEdit* box, const QString& kinds, const QString& flag)
{
    if (const std::optional<QString> early = Oblg_fnc(box, flag))
        return *early;
    const QString code = (Norm_txt(box->text()) + QString(10, QLatin1Char('0'))).left(10);
    box->setText(code);
    const Recordset rs = Abre_rst(QStringLiteral("select nomb_cta, ccnt_cta, anul from [CUENTAS_PRIN] "
                                                 "where cuen_cta = %1 and tipo_cta in %2")
                                      .arg(Lite_txt(code), kinds));
    if (!rs.isOpen() || rs.eof()) {
        const QString none = Falt_fnc(box, QStringLiteral("II"));
        box->clear();
        return none;
    }
    if (!rs.isNull(2))
        return Falt_fnc(box, QStringLiteral("IA"));
    return Enco_fnc(box, rs.text(0) + (rs.field(1).toInt() == 1 ? QStringLiteral(" (CC)") : QString()));
}

QString Tart_fnc(QLineEdit* box, const QString& area, const QString& flag)
{
    return FrmTART::Tart_fnc(box, area, flag);
}

QString Arti_fnc(QLineEdit* box, const QString& type, const QString& flag)
{
    return Mast_fnc(box, QStringLiteral("ARTICULO_PRIN"), flag,
                    type.trimmed().isEmpty() ? QString() : QStringLiteral("tart_art = ") + Lite_nrm(type));
}

} // namespace velmor
