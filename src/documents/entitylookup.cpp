#include "documents/entitylookup.h"

#include "core/params.h"
#include "core/ui.h"
#include "documents/logic/entities.h"
#include "framework/actions.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/form.h"
#include "framework/lookups.h"
#include "framework/masterlookup.h"
#include "framework/numbering.h"
#include "framework/seams.h"
#include "framework/startparams.h"
#include "lookups/logic/codes.h"

#include <QLineEdit>
#include <QTimer>

namespace velmor {

namespace {

// The action of the form that holds the box ("" outside a form).
QString actionOf(const QWidget* box)
{
    for (QWidget* w = box->parentWidget(); w; w = w->parentWidget())
        if (auto* f = qobject_cast<Form*>(w))
            return f->action();
    return {};
}

} // namespace

QString Enti_fnc(QLineEdit* box, const QString& type, const QString& flag, const QString& scope, bool alert)
{
    box->setText(Enti_cmp(box->text(), inicio().Fent_par));
    if (const std::optional<QString> early = Oblg_fnc(box, flag))
        return *early;
    const EntityCheck found = Enti_chk(type, box->text(), par().Urgt_par, scope, seams().now().date());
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
    Enco_fnc(box, found.name);
    const QString action = actionOf(box);
    if (alert && found.alerts && (action.isEmpty() || action == Act::Nuevo || action == Act::Abrir))
        Avis_vnt(QStringLiteral("ENTI"), found.key.toString(), found.name);
    return found.name;
}

void Enti_GotFocus(QLineEdit* box, const QString& type, const QString& action)
{
    const bool nuevo = action == Act::Nuevo;
    const bool bank = type == QLatin1String("BAN");
    if (box->text().isEmpty()) {
        const QString format = inicio().Fent_par;
        const QString last = Nume_ult(QStringLiteral("ENT"), type, QString(), QStringLiteral("C"));
        if (!last.isEmpty()) {
            box->setReadOnly(!bank && nuevo);
            // Codes stored by hand (the delivered "VARIOS" ones among them) are passed over, as
            // the save passes them over when it takes the number.
            long long n = Val_num(last) + (nuevo ? 1 : 0);
            while (nuevo && Enti_exi(type, Form_ent(n, format)))
                ++n;
            Prop_trb(box, Form_ent(n, format));
        } else {
            Prop_trb(box, Form_ent(Enti_max(type) + (nuevo ? 1 : 0), format));
        }
    }
    Sele_txt(box);
    // On a new record the proposed code stays and the user starts at the next field, numbered
    // or not; banks keep the box for typing. Leaving the box reads the record.
    if (nuevo && !bank)
        QTimer::singleShot(0, box, [box] {
            if (box->hasFocus())
                box->clearFocus();
        });
}

QLineEdit* Nomb_enti_box(QLineEdit* box)
{
    return Nomb_box(box, QStringLiteral("ENTIDADE_PRIN"), QStringLiteral("nomb_ent"));
}

} // namespace velmor
