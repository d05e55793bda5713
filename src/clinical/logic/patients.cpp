/*
 * Reckons ages and proposes the next patient number and the next location code from the highest
 * ones stored.
 */
#include "clinical/logic/patients.h"

#include "core/literals.h"
#include "core/sqlexec.h"

namespace velmor {

int Edad_fnc(const QString& birth, const QDate& reference)
{
    QDate born = QDate::fromString(birth.trimmed(), QStringLiteral("dd/MM/yyyy"));
    // An unreadable birth date counts as the reference day and gives age 0.
    if (!born.isValid())
        born = reference;
    int age = reference.year() - born.year();
    // One year less before the birthday: born 15/08/1980, on 14/08/2020 the age is 39.
    if (reference.month() < born.month() || (reference.month() == born.month() && reference.day() < born.day()))
        --age;
    return age < 0 || age > 999 ? 0 : age;
}

bool Paci_aut()
{
    return Rspt_sql(QStringLiteral("select nume_pax_paci from [PARAMETR_VELM] where usua_pax = 'GENERALES'"))
           == QLatin1String("A");
}

QString Paci_sig()
{
    // Only whole numbers take part; their cast cannot fail.
    Recordset rs =
        Abre_rst(QStringLiteral("select max(paci_pac::bigint) from [PACIENTE_PRIN] where paci_pac ~ '^[0-9]{1,18}$'"));
    // A failed query gives an empty text, whereas a table without numbers gives 1.
    if (!rs.isOpen())
        return QString();
    return QString::number((rs.eof() ? 0 : rs.field(0).toLongLong()) + 1);
}

QString Ubic_sig(const QString& name)
{
    const QString letter = name.left(1);
    if (letter.isEmpty())
        return QStringLiteral("00001");
    const QString highest =
        Rspt_sql(QStringLiteral("select max(ubic_pad) from [PACIENTE_DETA] where substring(ubic_pad, 1, 1) = ")
                 + Lite_txt(letter));
    // The number is the run of digits after the letter (none: 0).
    qsizetype end = 1;
    // From "A00041" the digits 00041 are taken and the result is "A00042". The zeros matter: max()
    // compares text, and equal lengths keep that in step with the numbers.
    while (end < highest.size() && highest.at(end).isDigit())
        ++end;
    const qlonglong n = highest.mid(1, end - 1).toLongLong();
    return letter + QStringLiteral("%1").arg(n + 1, 5, 10, QLatin1Char('0'));
}

} // namespace velmor
