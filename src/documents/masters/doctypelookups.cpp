/*
 * Checks article types and articles typed in a box and returns the name to show beside them.
 * Arti_fnc and Arti_cnt take the same path of refusal, code written back, alerts and replacements,
 * but the first reads the article itself through Arti_chk while the second works on a row its
 * caller has read. Both change the box as well as returning a text. An accepted replacement ends
 * differently: Arti_fnc returns its name at once, while Arti_cnt returns "" and sends the focus
 * back.
 */
#include "documents/masters/doctypelookups.h"

#include "documents/masters/FrmTART.h"

#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "documents/articles/logic/articlerecord.h"
#include "framework/convert.h"
#include "framework/lookups.h"
#include "framework/masterlookup.h"
#include "framework/seams.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace velmor {

QString Tart_fnc(QLineEdit* box, const QString& area, const QString& flag)
{
    return FrmTART::Tart_fnc(box, area, flag);
}

QString Arti_fnc(QLineEdit* box, const QString& type, const QString& flag, int entity)
{
    // The warning about an alternate code stops nothing: the result of Oblg_fnc is returned
    // whether or not it was shown.
    if (flag.isEmpty()) {
        const QString other = Arti_alt(box->text());
        if (!other.isEmpty())
            Mens_box(QStringLiteral("Código Existente como Alternativo de ") + other + QStringLiteral(" !!"),
                     MB::Exclamation);
        return Oblg_fnc(box, flag).value_or(QString());
    }
    // A value from Oblg_fnc settles the check here, before the article is read; only an empty
    // optional goes on to Arti_chk.
    if (const std::optional<QString> early = Oblg_fnc(box, flag))
        return *early;
    const ArticleCheck found = Arti_chk(type, box->text(), entity, par().Urgt_par, seams().now().date());
    // An article that was not read only colours the box, while a refusal below also shows its
    // text. In both cases the typed code stays in the box.
    if (!found.read) {
        Colr_fnd(box, ErrorColor);
        return {};
    }
    if (!found.refusal.isEmpty()) {
        Colr_fnd(box, ErrorColor);
        Mens_box(found.refusal, MB::Critical);
        return {};
    }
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
                box->setText(code);
                name = replacement;
            }
    }
    return name;
}

QString Arti_cnt(QLineEdit* box, const Recordset& row)
{
    if (row.eof())
        return {};
    if (const QString refusal = row.text(QStringLiteral("erro_art")).trimmed(); !refusal.isEmpty()) {
        Colr_fnd(box, ErrorColor);
        Mens_box(refusal, MB::Critical);
        return {};
    }
    const QString code = row.text(QStringLiteral("arti_art"));
    const QString name = row.text(QStringLiteral("nomb_art"));
    box->setText(code);
    QString result = Enco_fnc(box, name);
    // The index is tested first because a row may lack this column; a null in it means no alerts.
    if (const int alerts = row.fieldIndex(QStringLiteral("item_arv")); alerts >= 0 && !row.isNull(alerts))
        Avis_vnt(QStringLiteral("ARTI"), code, name);
    if (row.field(QStringLiteral("reem_ear")).toInt() != 1)
        return result;
    // The join goes from the replaced article's key to the row of each replacing article, so
    // cancelled codes are not filtered here and item_arr alone sets the order of the questions.
    Recordset rs = Abre_rst(QStringLiteral("select [ARTICULO_PRIN].arti_art, [ARTICULO_PRIN].nomb_art from "
                                           "[ARTICULO_REEM] inner join [ARTICULO_PRIN] on "
                                           "[ARTICULO_PRIN].arti_rgt=[ARTICULO_REEM].arti_rgt_reem where "
                                           "[ARTICULO_REEM].arti_rgt=%1 order by item_arr")
                                .arg(Lite_rgt(row.field(QStringLiteral("arti_rgt")))));
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
        const QString text = QStringLiteral("Artículo") + QString(17, QLatin1Char(' ')) + code + QLatin1Char(' ') + name
                             + QStringLiteral(" !!\nReemplazado por ") + rs.text(0) + QLatin1Char(' ') + rs.text(1)
                             + QStringLiteral(" !!\nDesea Reemplazarlo ?");
        if (Mens_box(text, MB::OkCancel) == Answer::Ok) {
            box->setText(rs.text(0));
            // Once one replacement is accepted the result stays empty, even if later ones are
            // declined. The key event is posted, not sent, so it is handled after this function
            // has returned, and Qt's queue owns and deletes it.
            result.clear();
            // Back to the code: leaving it again checks the replacement.
            if (QWidget* focus = QApplication::focusWidget())
                QCoreApplication::postEvent(focus, new QKeyEvent(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier));
        }
    }
    return result;
}

} // namespace velmor
