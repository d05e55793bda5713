#include "clinical/patients/logic/patients.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "masters/logic/vouchercharges.h"
#include "schema/ddl.h"

namespace velmor {

int Edad_fnc(const QString& birth, const QDate& reference)
{
    QDate born = QDate::fromString(birth.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!born.isValid())
        born = reference;
    int age = reference.year() - born.year();
    if (reference.month() < born.month() || (reference.month() == born.month() && reference.day() < born.day()))
        --age;
    return age < 0 || age > 999 ? 0 : age;
}

PatientFound Paci_bus(const QString& typed)
{
    // One round trip; the server runs the name's statement only when no patient has the number.
    // Prepared once per connection: the call itself needs no planning each time.
    static const QString sql =
        QStringLiteral("select paci_pac, nomb_pac, nomb_bus, anul, fech_pac_baja, avis_bus from Paci_bus($1)");
    PatientFound found;
    Recordset rs = Abre_prp(QStringLiteral("paci_bus"), sql, {typed});
    if (!rs.isOpen() || rs.eof())
        return found;
    found.number = rs.text(0);
    found.name = rs.text(1);
    found.byName = rs.field(2).toInt() != 0;
    found.cancelled = !rs.isNull(3);
    if (!rs.isNull(4))
        found.coveredUntil = rs.field(4).toDateTime().date();
    found.hasAlerts = rs.field(5).toBool();
    return found;
}

QString Inte_vou(const QString& column, int stored, int patient)
{
    if (stored && stored == patient)
        return column;
    return Inte_pac(patient);
}

bool Paci_aut()
{
    return Rspt_sql(QStringLiteral("select nume_pax_paci from [PARAMETR_VELM] where usua_pax = 'GENERALES'"))
           == QLatin1String("A");
}

QString Paci_sig()
{
    // Only whole numbers take part; their cast cannot fail. The cast and the condition are those of
    // the key NUME_PACI_PAC, so that the highest is read from it and not from every patient.
    const QString number = QStringLiteral("paci_pac");
    Recordset rs = Abre_rst(QStringLiteral("select max(%1) from [PACIENTE_PRIN] where %2")
                                .arg(schema::ddl::wholeNumberValue(number), schema::ddl::wholeNumberCondition(number)));
    if (!rs.isOpen())
        return QString();
    return QString::number((rs.eof() ? 0 : rs.field(0).toLongLong()) + 1);
}

QString Ubic_sig(const QString& name)
{
    const QString letter = name.left(1);
    if (letter.isEmpty())
        return QStringLiteral("00001");
    // The key INIC_UBIC_PAD holds this first character before the location.
    const QString highest =
        Rspt_sql(QStringLiteral("select max(ubic_pad) from [PACIENTE_DETA] where substring(ubic_pad, 1, 1) = ")
                 + Lite_txt(letter));
    // The number is the run of digits after the letter (none: 0).
    qsizetype end = 1;
    while (end < highest.size() && highest.at(end).isDigit())
        ++end;
    const qlonglong n = highest.mid(1, end - 1).toLongLong();
    return letter + QStringLiteral("%1").arg(n + 1, 5, 10, QLatin1Char('0'));
}

QString Perf_cod(int row) { return QStringLiteral("%1").arg(row, 4, 10, QLatin1Char('0')); }

int Perf_cnt()
{
    return Rspt_sql(QStringLiteral("select count(*) from [ATRIBUTO_PRIN] where tatr_atr = 'PAC'")).toInt();
}

QString Perf_cat(int row)
{
    return QStringLiteral("select cate_att, nomb_att from [ATRIBUTO_CATE] "
                          "where tatr_att = 'PAC' and atri_att = %1 and anul is null order by nomb_att")
        .arg(Lite_txt(Perf_cod(row)));
}

QMap<int, QString> Perf_tit(int rows)
{
    QMap<int, QString> captions;
    for (Recordset rs = Abre_rst(QStringLiteral("select atri_atr, nomb_atr from [ATRIBUTO_PRIN] "
                                                "where tatr_atr = 'PAC' and anul is null"));
         rs.isOpen() && !rs.eof(); rs.moveNext()) {
        // Codes that stand for no row are passed over.
        bool whole = false;
        const int i = rs.text(0).trimmed().toInt(&whole);
        if (!whole || i < 1 || i > rows)
            continue;
        const QString name = rs.text(1);
        captions.insert(i, name.left(1) + name.mid(1).toLower() + QStringLiteral(" :"));
    }
    return captions;
}

} // namespace velmor
