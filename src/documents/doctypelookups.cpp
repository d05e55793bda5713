/*
 * Checks the code typed in a box against its master and returns the name to show beside it, or ""
 * when it is refused. Cuen_fnc and Arti_fnc first let Oblg_fnc settle the case and reach the
 * master when it gives no answer; Tart_fnc leaves the whole check to Mast_fnc. The box may be
 * rewritten, so its text must be read again after the call.
 */
#include "documents/doctypelookups.h"

#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "documents/logic/articlerecord.h"
#include "framework/convert.h"
#include "framework/lookups.h"
#include "framework/masterlookup.h"
#include "framework/seams.h"

#include <QLineEdit>

namespace velmor {

QString Cuen_fnc(QLineEdit* box, const QString& kinds, const QString& flag)
{
    if (const std::optional<QString> early = Oblg_fnc(box, flag))
        return *early;
    // Zeros are added on the right and the text is cut at ten: "1101" becomes "1101000000", and a
    // longer code loses its tail.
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
    // Tested after the missing case, as it needs a row; the box is not cleared here.
    if (!rs.isNull(2))
        return Falt_fnc(box, QStringLiteral("IA"));
    return Enco_fnc(box, rs.text(0) + (rs.field(1).toInt() == 1 ? QStringLiteral(" (CC)") : QString()));
}

QString Tart_fnc(QLineEdit* box, const QString& area, const QString& flag)
{
    return Mast_fnc(box, QStringLiteral("TIPOARTI_PRIN"), flag,
                    area.trimmed().isEmpty() ? QString() : QStringLiteral("area_tar = ") + Lite_nrm(area));
}

QString Arti_fnc(QLineEdit* box, const QString& type, const QString& flag, int entity)
{
    // Without a flag the article itself is not checked: the user is just warned when the code is
    // already an alternative of another article.
    if (flag.isEmpty()) {
        const QString other = Arti_alt(box->text());
        if (!other.isEmpty())
            Mens_box(QStringLiteral("Código Existente como Alternativo de ") + other + QStringLiteral(" !!"),
                     MB::Exclamation);
        return Oblg_fnc(box, flag).value_or(QString());
    }
    if (const std::optional<QString> early = Oblg_fnc(box, flag))
        return *early;
    const ArticleCheck found = Arti_chk(type, box->text(), entity, par().Urgt_par, seams().now().date());
    // An unread article is marked without a message; a refusal below is marked and explained.
    if (!found.read) {
        Colr_fnd(box, ErrorColor);
        return {};
    }
    if (!found.refusal.isEmpty()) {
        Colr_fnd(box, ErrorColor);
        Mens_box(found.refusal, MB::Critical);
        return {};
    }
    // The code found replaces the typed one, and the alerts and replacements below go by it.
    box->setText(found.code);
    QString name = Enco_fnc(box, found.name);
    if (found.alerts)
        Avis_vnt(QStringLiteral("ARTI"), found.code, found.name);
    if (found.replaced) {
        // Every replacement is offered; the last one accepted stays.
        for (const auto& [code, replacement] : Arti_ree(found.code))
            if (Mens_box(QStringLiteral("Artículo Reemplazado por ") + code + QLatin1Char(' ') + replacement
                             + QStringLiteral(" !!\nDesea Reemplazarlo ?"),
                         MB::OkCancel)
                == Answer::Ok) {
                // Code and name must change together, or the box would show one article and the
                // caller another.
                box->setText(code);
                name = replacement;
            }
    }
    return name;
}

} // namespace velmor
