#include "inpatient/indications/logic/indications.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "inpatient/beds/logic/reservations.h"
#include "inpatient/logic/staysheets.h"
#include "lookups/logic/codes.h"
#include "lookups/logic/patientkey.h"

#include <QHash>

namespace velmor {

namespace {

QString key(int k) { return QString::number(k); }

QDateTime minute(const QDateTime& at)
{
    if (!at.isValid())
        return {};
    return QDateTime(at.date(), QTime(at.time().hour(), at.time().minute()));
}

// Plain texts keep their case.
const QString Keep = QStringLiteral("N");

} // namespace

QDateTime Inte_sum(const QDateTime& from, const QString& interval, int times)
{
    if (!from.isValid())
        return {};
    const QString t = interval.trimmed();
    const int hours = t.left(2).toInt();
    const int minutes = t.size() >= 4 ? t.right(2).toInt() : 0;
    return minute(from).addSecs(static_cast<qint64>(times) * (hours * 3600 + minutes * 60));
}

QDateTime Indi_ulti(const QDateTime& second, int count, const QString& interval)
{
    return Inte_sum(second, interval, count - 2);
}

QList<QDateTime> Indi_cro(const QDateTime& first, const QDateTime& second, int count, const QString& interval)
{
    QList<QDateTime> due{minute(first)};
    for (int k = 2; k <= count; ++k)
        due << Inte_sum(second, interval, k - 2);
    return due;
}

QString Indi_ult(int step) { return Nume_max(QStringLiteral("INTEINDI_PRIN"), QStringLiteral("indi_ini"), step); }

QString Indi_why(const QString& patient)
{
    const QString admitted =
        Rspt_sql(QStringLiteral("select count(*) from [PACIENTE_PRIN] p inner join [INTERNAC_PRIN] i on i.inte_rgt = "
                                "p.inte_rgt where p.paci_pac = %1 and p.plaz_rgt is not null")
                     .arg(Lite_txt(patient)));
    return admitted.toInt() > 0 ? QString()
                                : QStringLiteral("El Paciente no Se Encuentra Internado en una Plaza, No se Registró "
                                                 "la Indicación !!");
}

int Indi_nue(const QString& number)
{
    const int k = Rspt_sql(QStringLiteral("insert into [INTEINDI_PRIN] (indi_ini) values (%1) returning indi_rgt")
                               .arg(Lite_txt(number)))
                      .toInt();
    if (!k || !Grab_sql(QStringLiteral("insert into [INTEINDI_DETA] (indi_rgt) values (%1)").arg(k)))
        return 0;
    return k;
}

int Indi_key(const QString& number)
{
    return Rspt_sql(QStringLiteral("select indi_rgt from [INTEINDI_PRIN] where [INTEINDI_PRIN].indi_ini = %1")
                        .arg(Lite_txt(number)))
        .toInt();
}

bool Indi_grb(const Indication& i, bool isNew, const QString& user)
{
    const QString admission =
        isNew
            ? Rspt_sql(QStringLiteral("select inte_rgt from [PACIENTE_PRIN] where [PACIENTE_PRIN].paci_pac = %1")
                           .arg(Lite_txt(i.patient)))
            : Rspt_sql(
                QStringLiteral("select inte_rgt from [INTEINDI_PRIN] where [INTEINDI_PRIN].indi_rgt = %1").arg(i.key));
    const int patient = Paci_key(i.patient);
    const QString professional =
        i.professional.trimmed().isEmpty()
            ? QString()
            : Rspt_sql(QStringLiteral("select prof_rgt from [PROFESIO_PRIN] where [PROFESIO_PRIN].prof_prf = %1")
                           .arg(Lite_txt(i.professional.trimmed())));
    if (!Grab_sql(QStringLiteral("update [INTEINDI_PRIN] set fech_ini = date_trunc('minute', localtimestamp), "
                                 "inte_rgt = %1, paci_rgt = %2, prof_rgt = %3, alta = localtimestamp, altabaja = %4 "
                                 "where indi_rgt = %5")
                      .arg(Lite_rgt(admission), Lite_rgt(patient), Lite_rgt(professional), Lite_txt(user), key(i.key)))
        || !Grab_sql(QStringLiteral("update [INTEINDI_DETA] set moda_iid = %1, cant_iid = %2, inte_iid = %3, "
                                    "posi_iid_impr = %4, deta_iid = %5, deta_iid_rtfs = %6, fech_iid_prim = %7, "
                                    "fech_iid_segu = %8, fech_iid_ulti = %9")
                         .arg(Lite_txt(i.mode), QString::number(i.count), Lite_txt(i.interval.trimmed()),
                              QString::number(i.line), Lite_txt(Norm_txt(i.plain, Keep)), Lite_txt(i.rich),
                              Lite_fhr(minute(i.first)), Lite_fhr(minute(i.second)), Lite_fhr(minute(i.last)))
                     + QStringLiteral(" where indi_rgt = ") + key(i.key)))
        return false;

    // The rows as stored: a row the nursing sheet marked stays as it is, with its mark; a pending
    // row keeps its place, moved only when its due time changed.
    struct Stored {
        QDateTime due;
        bool marked;
    };
    QHash<int, Stored> stored;
    for (Recordset rs = Abre_rst(QStringLiteral("select secu_iie, fech_iie_ejec, case when usua_iie_efec is not null "
                                                "or anul is not null then 1 else 0 end from [INTEINDI_EJEC] "
                                                "where indi_rgt = %1")
                                     .arg(i.key));
         !rs.eof(); rs.moveNext())
        stored.insert(rs.field(0).toInt(), {rs.field(1).toDateTime(), rs.field(2).toInt() == 1});

    const QList<QDateTime> due = Indi_cro(i.first, i.second, i.count, i.interval);
    for (int k = 1; k <= due.size(); ++k) {
        const QDateTime at = due.at(k - 1);
        const auto found = stored.constFind(k);
        if (found == stored.constEnd()) {
            if (!Grab_sql(QStringLiteral("insert into [INTEINDI_EJEC] (indi_rgt, secu_iie, fech_iie_ejec) "
                                         "values (%1, %2, %3)")
                              .arg(key(i.key), key(k), Lite_fhr(at))))
                return false;
        } else if (!found->marked && minute(found->due) != at) {
            if (!Grab_sql(QStringLiteral("update [INTEINDI_EJEC] set fech_iie_ejec = %1 where indi_rgt = %2 "
                                         "and secu_iie = %3 and usua_iie_efec is null and anul is null")
                              .arg(Lite_fhr(at), key(i.key), key(k))))
                return false;
        }
    }
    // Pending rows beyond the new count go; marked ones stay.
    return Grab_sql(QStringLiteral("delete from [INTEINDI_EJEC] where indi_rgt = %1 and secu_iie > %2 "
                                   "and usua_iie_efec is null and anul is null")
                        .arg(key(i.key), key(static_cast<int>(due.size()))));
}

bool Indi_anu(int k)
{
    return Grab_sql(QStringLiteral("update [INTEINDI_PRIN] set anul = case when anul is null then localtimestamp "
                                   "end where indi_rgt = %1")
                        .arg(k));
}

bool Indi_eli(int k)
{
    return Elim_sql(QStringLiteral("delete from [INTEINDI_PRIN] where indi_rgt = %1").arg(k))
           && Elim_sql(QStringLiteral("delete from [INTEINDI_DETA] where indi_rgt = %1").arg(k))
           && Elim_sql(QStringLiteral("delete from [INTEINDI_EJEC] where indi_rgt = %1").arg(k));
}

bool Indi_apl(int k)
{
    return Rspt_sql(QStringLiteral("select 1 from [INTEINDI_EJEC] where indi_rgt = %1 and usua_iie_efec is not null "
                                   "limit 1")
                        .arg(k))
           == QLatin1String("1");
}

QList<Execution> Ejec_lee(int k)
{
    QList<Execution> rows;
    if (!k)
        return rows;
    for (Recordset rs = Abre_rst(QStringLiteral("select secu_iie, fech_iie_ejec, usua_iie_efec, fech_iie_efec, "
                                                "deta_iie, anul, altabaja from [INTEINDI_EJEC] where indi_rgt = %1 "
                                                "order by fech_iie_ejec, secu_iie")
                                     .arg(k));
         !rs.eof(); rs.moveNext()) {
        Execution e;
        e.sequence = rs.field(0).toInt();
        e.due = rs.field(1).toDateTime();
        e.doneBy = rs.field(2).toString();
        e.doneAt = rs.field(3).toDateTime();
        e.note = rs.field(4).toString();
        e.annulled = !rs.isNull(5);
        e.annulledBy = rs.field(6).toString();
        rows << e;
    }
    return rows;
}

} // namespace velmor

namespace velmor {

IndicationSheet Indi_hoj(int k, const QDate& today)
{
    IndicationSheet sheet;
    Recordset rs = Abre_rst(QStringLiteral("select i.indi_ini, i.fech_ini, f.prof_prf, f.nomb_prf, t.diag_itd, "
                                           "b.plaz_pla, b.nomb_pla, i.paci_rgt from [INTEINDI_PRIN] i "
                                           "inner join [INTEINDI_DETA] d on d.indi_rgt = i.indi_rgt "
                                           "inner join [INTERNAC_DETA] t on t.inte_rgt = i.inte_rgt "
                                           "inner join [PACIENTE_PRIN] p on p.paci_rgt = i.paci_rgt "
                                           "inner join [PACIENTE_DETA] e on e.paci_rgt = p.paci_rgt "
                                           "inner join [PROFESIO_PRIN] f on f.prof_rgt = i.prof_rgt "
                                           "left join [PLAZAS_PRIN] b on b.plaz_rgt = p.plaz_rgt "
                                           "where i.indi_rgt = %1")
                                .arg(k));
    if (!rs.isOpen() || rs.eof())
        return sheet;
    sheet.record = {rs.field(0).toString(),
                    rs.field(1),
                    rs.field(2).toString(),
                    rs.field(3).toString(),
                    rs.field(4).toString().remove(QLatin1Char('\r')),
                    rs.field(5).toString(),
                    rs.field(6).toString()};
    sheet.patient = Paci_blk(rs.field(7).toInt(), today);
    return sheet;
}

QStringList Indi_lin(const QDateTime& at, const QString& text)
{
    QString rest = at.toString(QStringLiteral("dd/MM/yyyy HH:mm")) + QLatin1Char('\n') + text;
    rest.remove(QLatin1Char('\r'));
    QStringList rows = rest.split(QLatin1Char('\n'));
    if (rows.size() > 1 && rows.last().isEmpty())
        rows.removeLast();
    return rows;
}

QStringList Indi_lin(int k)
{
    Recordset rs = Abre_rst(QStringLiteral("select i.fech_ini, d.deta_iid from [INTEINDI_PRIN] i "
                                           "inner join [INTEINDI_DETA] d on d.indi_rgt = i.indi_rgt "
                                           "where i.indi_rgt = %1")
                                .arg(k));
    if (!rs.isOpen() || rs.eof())
        return {};
    return Indi_lin(rs.field(0).toDateTime(), rs.field(1).toString());
}

} // namespace velmor
