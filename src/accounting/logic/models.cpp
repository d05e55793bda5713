/*
 * Reads the lines of a model entry, replaces them and checks them. Asmo_grb does not call
 * Asmo_ctr, so a caller that wants the check has to run it before saving. Replacing means delete,
 * then insert inside the caller's transaction, so a false return must end in a rollback or the old
 * lines are lost.
 */
#include "accounting/logic/models.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"
#include "lookups/logic/patientkey.h"

#include <QStringList>

namespace velmor::accounting {

QList<ModelLine> Asmo_lin(const QString& model)
{
    QList<ModelLine> out;
    for (Recordset rs = Abre_rst(QStringLiteral("select c.cuen_cta, c.nomb_cta, l.debe_amc, l.habe_amc, c.ccnt_cta "
                                                "from [ASIEMODE_CUEN] l join [ASIEMODE_PRIN] m on m.asmo_rgt = "
                                                "l.asmo_rgt join [CUENTAS_PRIN] c on c.cuen_rgt = l.cuen_rgt where "
                                                "m.asmo_asm = %1 order by l.item_amc")
                                     .arg(Lite_txt(model)));
         rs.isOpen() && !rs.eof(); rs.moveNext())
        out << ModelLine{rs.text(0), rs.text(1), rs.field(4).toInt() != 0, Decimal::fromVariant(rs.field(2)),
                         Decimal::fromVariant(rs.field(3))};
    return out;
}

bool Asmo_grb(int model, const QList<ModelSave>& lines)
{
    const QString key = Lite_rgt(model);
    if (!Elim_sql(QStringLiteral("delete from [ASIEMODE_CUEN] where asmo_rgt = ") + key))
        return false;
    QStringList rows;
    for (const ModelSave& l : lines)
        rows << QStringLiteral("(%1, %2, %3, %4, %5)")
                    .arg(key, QString::number(l.item), Cuen_sub(l.account), l.debit.toString(2), l.credit.toString(2));
    // A model may be left without lines: the delete alone has then done the work.
    return rows.isEmpty()
           || Grab_sql(QStringLiteral("insert into [ASIEMODE_CUEN] (asmo_rgt, item_amc, cuen_rgt, debe_amc, habe_amc) "
                                      "values ")
                       + rows.join(QStringLiteral(", ")));
}

QString Asmo_ctr(const QList<TypedLine>& lines, bool percentages, const QString& mask)
{
    Decimal total;
    // In an amount model credits count against debits, so a balanced one totals 0. In a percentage
    // model they add up: 60 debit and 40 credit give 100.
    for (const TypedLine& l : lines)
        total = total + l.debit + (percentages ? l.credit : -l.credit);
    // Rounding comes before both tests, so a difference of 0.004 passes and one of 0.01 is
    // refused. An empty list totals 0, which passes as an amount model and fails as a percentage
    // one.
    const Decimal rounded = evenRound(total, 2);
    if (!percentages && !rounded.isZero())
        return QStringLiteral("El Asiento No Balancea, Existe Una Diferencia De ") + formatNumber(rounded.abs(), mask)
               + QStringLiteral(" Entre Debe y Haber !!");
    if (percentages && rounded != Decimal(100))
        return QStringLiteral("Los Porcentajes no Suman 100% !! (") + formatNumber(rounded.abs(), mask)
               + QLatin1Char(')');
    return QString();
}

} // namespace velmor::accounting
