/*
 * Draws numbers for new records and documents, and checks the codes that go into their boxes.
 * Nume_ult finds the numerator that governs a type and then either reads its last number or
 * advances it. A proposed number is put into a box by Prop_trb and marked by Nume_mar, and
 * Nume_pro later tells whether the user left it alone. The tax id check stands apart: Cuit_vld
 * handles the box, the colour and the message, and cuitValid does the arithmetic.
 */
#include "framework/numbering.h"

#include "core/decimal.h"
#include "core/literals.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "core/values.h"
#include "framework/convert.h"

#include <QLineEdit>
#include <QRegularExpression>

namespace velmor {

namespace {

QString numerator(const QString& area, const QString& type)
{
    // Entity types have a table of their own; the other areas share one table and are told apart
    // by the area column.
    if (area == QLatin1String("ENT"))
        return Rspt_sql(QStringLiteral("select nume_ten from [TIPOENTI_PRIN] where tent_ten = ") + Lite_txt(type))
            .trimmed();
    return Rspt_sql(QStringLiteral("select nume_tdt from [TIPODATO_PRIN] where area_tdt = %1 and tdat_tdt = %2")
                        .arg(Lite_txt(area), Lite_txt(type)))
        .trimmed();
}

// Advances the numerator by one and returns the number taken; "" when its row is missing.
QString advance(const QString& code)
{
    // Adding and reading in a single statement leaves no gap for another workstation. A null
    // counter counts as 0, so its first number is 1.
    Recordset rs = Abre_rst(QStringLiteral("update [NUMERADO_PRIN] set ulti_num = coalesce(ulti_num, 0) + 1 "
                                           "where nume_num = %1 returning ulti_num")
                                .arg(Lite_txt(code)));
    return rs.isOpen() && !rs.eof() ? rs.text(0) : QString();
}

// Bounds the search for a free number, so a `taken` that keeps answering true cannot hold the save
// for ever.
constexpr int MaxTries = 1000;

} // namespace

QString Nume_ult(const QString& area, const QString& type, const QString& value, const QString& mode,
                 const std::function<bool(const QString& number)>& taken)
{
    Q_UNUSED(value);
    if (mode != QLatin1String("C") && mode != QLatin1String("S"))
        return {};
    const QString code = numerator(area, type);
    if (code.isEmpty())
        return {};
    if (mode == QLatin1String("C"))
        return Rspt_sql(QStringLiteral("select ulti_num from [NUMERADO_PRIN] where nume_num = ") + Lite_txt(code));
    // With 41 as the last number and 42 already in use, the first round draws 42 and the second
    // returns 43. Numbers passed over stay consumed.
    for (int i = 0; i < MaxTries; ++i) {
        const QString n = advance(code);
        if (n.isEmpty() || !taken || !taken(n))
            return n;
    }
    Mens_box(QStringLiteral("No Hay Números Libres en el Numerador ") + code + QStringLiteral(" !!"), MB::Critical);
    return {};
}

int Nume_cmp(const QString& branch, const QString& type, const QString& point, const QString& number,
             const QString& entity, const QString& action)
{
    QStringList args{branch,
                     type,
                     point,
                     QString::number(Decimal::read(number).toLongLong()),
                     QString::number(Decimal::read(entity).toLongLong()),
                     action};
    return int(Decimal::read(Ejec_ret(QStringLiteral("NUMECOMP_ACTU"), args)).toLongLong());
}

bool cuitValid(const QString& text)
{
    static const QRegularExpression dashed(QStringLiteral("^\\d{2}-\\d{8}-\\d$"));
    if (!dashed.match(text).hasMatch())
        return false;
    // Positions 2 and 11 hold the dashes, so these two pieces are the first ten digits.
    const QString digits = text.left(2) + text.mid(3, 8);
    static const int weights[10] = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    int sum = 0;
    for (int i = 0; i < 10; ++i)
        sum += digits[i].digitValue() * weights[i];
    // The outer % 11 turns the 11 of a sum divisible by 11 into 0. For 20-12345678 the sum is 148,
    // 148 % 11 is 5, and the check digit is 6.
    const int check = (11 - sum % 11) % 11;
    // A check value of 10 is written with its last digit, 0.
    return text.back().digitValue() == check % 10;
}

QString Exce_cod(const QString& code, int width)
{
    return code.size() > width ? QStringLiteral("El Próximo Código %1 Excede los %2 Caracteres Admitidos !!")
                                     .arg(code, QString::number(width))
                               : QString();
}

namespace {
const char* const Proposed = "proposedNumber";
}

void Nume_mar(QLineEdit* box, const QString& proposed) { box->setProperty(Proposed, proposed); }

bool Nume_pro(const QLineEdit* box)
{
    const QString proposed = box->property(Proposed).toString();
    // An unmarked box has an empty property, which would equal an empty box without the first
    // test.
    return !proposed.isEmpty() && proposed == box->text();
}

QString Nume_tom(const QString& proposed, const QString& kept)
{
    return QStringLiteral("El Número %1 Fue Tomado por Otra Estación de Trabajo, se Grabó con el Número %2 !!")
        .arg(proposed, kept);
}

bool Prop_trb(QLineEdit* box, const QString& code)
{
    // A code exactly as long as maxLength still fits.
    if (const QString why = Exce_cod(code, box->maxLength()); !why.isEmpty()) {
        box->clear();
        Mens_box(why, MB::Exclamation);
        return false;
    }
    box->setText(code);
    return !code.isEmpty();
}

bool Cuit_vld(QLineEdit* box, const QString& vatCondition, const QString& testFlag)
{
    // The test for empty text is needed because contains() is true for an empty string. The match
    // is by substring, so "A" and "CA" are both exempt.
    if ((!vatCondition.isEmpty() && QStringLiteral("CAXL").contains(vatCondition)) || testFlag == QLatin1String("N"))
        return true;
    if (!box)
        return false;
    // Eleven characters typed without dashes get them, digits or not; the check then wants digits.
    const QString typed = box->text();
    // "20123456786" becomes "20-12345678-6". The box keeps the dashes even when the check then
    // fails.
    if (typed.size() == 11 && !typed.contains(QLatin1Char('-')))
        box->setText(typed.left(2) + QLatin1Char('-') + typed.mid(2, 8) + QLatin1Char('-') + typed.mid(10, 1));
    if (cuitValid(box->text())) {
        Colr_fnd(box, normalColor());
        return true;
    }
    Colr_fnd(box, ErrorColor);
    Mens_box(QStringLiteral("La C.U.I.T. no es Válida, Verifíquela !!"), MB::Exclamation);
    return false;
}

} // namespace velmor
