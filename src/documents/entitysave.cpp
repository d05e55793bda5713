/*
 * Writes an entity's main row through the stored procedures and turns their answers into a key or
 * a refusal. Under "Nuevo" the order matters: take the number, test that the code is free, then
 * write. The caller's lock has to span all three steps.
 */
#include "documents/entitysave.h"

#include "core/literals.h"
#include "core/params.h"
#include "core/sqlexec.h"
#include "documents/logic/entities.h"
#include "framework/actions.h"
#include "framework/numbering.h"
#include "framework/seams.h"
#include "framework/startparams.h"
#include "lookups/logic/codes.h"

#include <QDate>
#include <QLineEdit>

namespace velmor {

bool Enti_exi(const QString& type, const QString& code)
{
    return !Rspt_sql(QStringLiteral("select 1 from [ENTIDADE_PRIN] where tent_ent = %1 and enti_ent = %2")
                         .arg(Lite_txt(type), Lite_txt(code)))
                .isEmpty();
}

EntitySave Enti_grb(const QString& action, QLineEdit* code, const QString& type, const QString& name, int restricted,
                    const QString& account, const QString& kind)
{
    const QString format = inicio().Fent_par;
    // A read-only box means the code was proposed by the numerator; a code typed by hand is kept
    // as it is.
    if (action == Act::Nuevo && code->isReadOnly()) {
        // The test formats the number just as the box does below, so the code checked is the code
        // stored.
        const QString number = Nume_ult(QStringLiteral("ENT"), type, QString(), QStringLiteral("S"),
                                        [&](const QString& n) { return Enti_exi(type, Form_ent(Val_num(n), format)); });
        // Key 0 with an empty refusal stops the save without a further message.
        if (number.isEmpty())
            return {};
        code->setText(Form_ent(Val_num(number), format));
    }
    // Another workstation may have stored the code since it was read.
    if (action == Act::Nuevo && Enti_exi(type, code->text()))
        return {0, kind + QStringLiteral(" Existente !!")};

    const QDate today = seams().now().date();
    // The values carry no names, so their order must stay the procedure's. The validity end is the
    // same day ten years on; from 29 February 2024 it is 28 February 2034.
    QStringList args{action,
                     code->text(),
                     type,
                     Norm_txt(name),
                     today.toString(QStringLiteral("yyyyMMdd")),
                     today.addYears(10).toString(QStringLiteral("yyyyMMdd")),
                     QString::number(restricted),
                     Norm_txt(account),
                     par().Urgt_par};
    // An empty or non-numeric answer turns into 0, which the test below reads as no key.
    const int key = Ejec_ret(QStringLiteral("ENTIDADE_ACTU"), args).toInt();
    // No key: the insert failed (already told), or the entity was deleted meanwhile.
    if (key == 0 && action != Act::Nuevo)
        return {0, kind + QStringLiteral(" Inexistente !!")};
    return {key, QString()};
}

QString Enti_baj(const QString& action, int key)
{
    QStringList args{action, QString::number(key)};
    return Borr_why(Ejec_ret(QStringLiteral("BORRE_ENTIDADE"), args));
}

} // namespace velmor
