/*
 * Seeds the bed tables with plain SQL inserts and turns a list view back into text for comparing.
 * Helpers whose rows others point to return the generated key, and the caller passes it on, so
 * rows are made from the outside in: type, bed, slots, then whatever holds them. Slots are the
 * strict case, since holding them only updates rows that already exist. Reservations and transits
 * do not touch the slots; a test that needs both must call both.
 */
#pragma once

// Bed types, beds, slots, reservations, transits and admissions as their writers leave them,
// for the forms that only read them. Every other column stays Null.
#include "core/literals.h"
#include "core/sqlexec.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTreeWidget>

namespace velmor::test::beds {

// Empties every table the bed queries read, so that each test starts from its own rows.
inline void clear()
{
    // There is no where clause, so rows put in by other fixtures go too. A table that a new helper
    // here writes to belongs in this list, or its rows would carry over into the next test.
    for (const char* t : {"tipoplaz_prin", "tipoplaz_requ", "plazas_prin", "plazas_disp", "reservas_prin",
                          "reservas_deta", "reservas_requ", "transito_prin", "internac_prin", "internac_deta",
                          "intenove_prin", "paciente_prin", "obrasoci_prin"})
        Elim_sql(QStringLiteral("delete from [%1]").arg(QString::fromLatin1(t)));
}

// Returns tpla_rgt, which bed() and requirement() take as their type.
inline int bedType(const QString& code, const QString& name, int minutes = 60, bool cancelled = false)
{
    // The values are all strings given to one arg call, which fills the markers in a single pass,
    // so a "%2" inside a name stays as typed.
    return Rspt_sql(QStringLiteral("insert into [TIPOPLAZ_PRIN] (tpla_tpl, nomb_tpl, inte_tpl, anul) values "
                                   "(%1, %2, %3, %4) returning tpla_rgt")
                        .arg(Lite_txt(code), Lite_txt(name), QString::number(minutes),
                             cancelled ? QStringLiteral("now()") : QStringLiteral("Null")))
        .toInt();
}

// The key is chosen by the caller, not generated, and nothing is returned.
inline void requirement(int type, int key, const QString& name, int order)
{
    Grab_sql(
        QStringLiteral("insert into [TIPOPLAZ_REQU] (tpla_rgt, rtpl_tpq, nomb_tpq, orde_tpq) values (%1, %2, %3, %4)")
            .arg(type)
            .arg(key)
            .arg(Lite_txt(name))
            .arg(order));
}

// Returns plaz_rgt; the type must have been made before, as its key is stored here.
inline int bed(int type, const QString& code, const QString& name, bool cancelled = false)
{
    return Rspt_sql(QStringLiteral("insert into [PLAZAS_PRIN] (plaz_pla, nomb_pla, tpla_rgt, anul) values "
                                   "(%1, %2, %3, %4) returning plaz_rgt")
                        .arg(Lite_txt(code), Lite_txt(name), QString::number(type),
                             cancelled ? QStringLiteral("now()") : QStringLiteral("Null")))
        .toInt();
}

// The slots of the bed on the day, `minutes` long from 00:00, free.
inline void daySlots(int bed, const QDate& day, int minutes)
{
    // generate_series includes its end, so the end is the last start that still fits in the day,
    // not midnight. With 60 minutes that is 86400 - 3600 seconds, 23:00, giving 24 slots; with 50
    // the limit is 23:10 and the last slot starts at 22:30. fcor_pld holds the day itself in each
    // slot.
    Grab_sql(QStringLiteral("insert into [PLAZAS_DISP] (plaz_rgt, fech_pld, fcor_pld) "
                            "select %1, t, %2 from generate_series(%2::timestamp, %3::timestamp, '%4 minutes') t")
                 .arg(QString::number(bed), Lite_fch(day),
                      Lite_fhr(QDateTime(day, QTime(0, 0)).addSecs(86400 - 60LL * minutes)), QString::number(minutes)));
}

// Marks the bed's slots starting from `from` up to before `to` for the patient ("O" occupied,
// "R" reserved).
inline void hold(int bed, const QDateTime& from, const QDateTime& to, int patient, const QString& state = "O")
{
    // A slot is chosen by its start alone, with the end left out: 10:00 to 12:00 on hourly slots
    // takes 10:00 and 11:00. Call daySlots first, or there is nothing to mark. A slot already held
    // passes to the new patient.
    Grab_sql(QStringLiteral("update [PLAZAS_DISP] set paci_rgt = %1, esta_pld = %2 where plaz_rgt = %3 "
                            "and fech_pld >= %4 and fech_pld < %5")
                 .arg(QString::number(patient), Lite_txt(state), QString::number(bed), Lite_fhr(from), Lite_fhr(to)));
}

inline int coverage(const QString& name)
{
    // The name serves as code too: %1 stands twice and both are filled with the same text.
    return Rspt_sql(
               QStringLiteral("insert into [OBRASOCI_PRIN] (obra_obr, nomb_obr) values (%1, %1) returning obra_rgt")
                   .arg(Lite_txt(name)))
        .toInt();
}

// Coverage 0 means none and is stored as Null; otherwise it is the key from coverage().
inline int patient(const QString& number, const QString& name, int coverage = 0, const QString& plan = {})
{
    return Rspt_sql(QStringLiteral("insert into [PACIENTE_PRIN] (paci_pac, nomb_pac, obra_rgt, plan_pac) values "
                                   "(%1, %2, %3, %4) returning paci_rgt")
                        .arg(Lite_txt(number), Lite_txt(name),
                             coverage ? QString::number(coverage) : QStringLiteral("Null"), Lite_txt(plan)))
        .toInt();
}

// An open admission of the patient with its diagnosis.
inline int admission(int patient, const QString& diagnosis)
{
    // The number is the same for every admission made here, so tell them apart by the returned
    // key. No period or bed is written.
    const int key = Rspt_sql(QStringLiteral("insert into [INTERNAC_PRIN] (inte_int, paci_rgt) values ('00000001', %1) "
                                            "returning inte_rgt")
                                 .arg(patient))
                        .toInt();
    Grab_sql(QStringLiteral("insert into [INTERNAC_DETA] (inte_rgt, diag_itd) values (%1, %2)")
                 .arg(QString::number(key), Lite_txt(diagnosis)));
    // Without this link the patient row would not point to the admission. A second admission of
    // the same patient takes the link over.
    Grab_sql(QStringLiteral("update [PACIENTE_PRIN] set inte_rgt = %1 where paci_rgt = %2").arg(key).arg(patient));
    return key;
}

// Every field has a default, so a test names just those it is about.
struct Reservation {
    int type = 0;
    int bed = 0;     // Null when 0: a reservation of the type
    int patient = 0; // Null when 0
    QDateTime from = {};
    QDateTime to = {};
    bool cancelled = false;
    QString detail = {};
    // One RESERVAS_REQU row is written for each entry, repeated keys included.
    QList<int> requirements = {};
};

inline int reservation(const Reservation& r)
{
    // Counts the rows present, cancelled ones too: the first is 00000001, the third 00000003.
    // Numbers stay distinct as long as no row is deleted in between.
    const QString number = QStringLiteral("%1").arg(
        Rspt_sql(QStringLiteral("select count(*) + 1 from [RESERVAS_PRIN]")).toInt(), 8, 10, QLatin1Char('0'));
    const auto key = [](int k) { return k ? QString::number(k) : QStringLiteral("Null"); };
    const int rese = Rspt_sql(QStringLiteral("insert into [RESERVAS_PRIN] (rese_res, tpla_rgt, plaz_rgt, paci_rgt, "
                                             "fech_res_inic, fech_res_fina, anul) values (%1, %2, %3, %4, %5, %6, %7) "
                                             "returning rese_rgt")
                                  .arg(Lite_txt(number), key(r.type), key(r.bed), key(r.patient), Lite_fhr(r.from),
                                       Lite_fhr(r.to), r.cancelled ? QStringLiteral("now()") : QStringLiteral("Null")))
                         .toInt();
    // Written even when the detail is empty, so each reservation has its detail row.
    Grab_sql(QStringLiteral("insert into [RESERVAS_DETA] (rese_rgt, deta_rsd) values (%1, %2)")
                 .arg(QString::number(rese), Lite_txt(r.detail)));
    for (int q : r.requirements)
        Grab_sql(QStringLiteral("insert into [RESERVAS_REQU] (rese_rgt, rtpl_rsq) values (%1, %2)").arg(rese).arg(q));
    return rese;
}

// The bed is the destination (plaz_rgt_dest), and replacedBy goes to tran_tra_cump.
struct Transit {
    QString number = {};
    QString kind = {};
    int bed = 0;
    int patient = 0;
    QDateTime entry = {};
    QDateTime exit = {}; // Null when not given: an open stay
    QString replacedBy = {};
    bool cancelled = false;
};

inline void transit(const Transit& t)
{
    // Unlike the patient, a bed of 0 is written as 0 and not as Null, so give a real key.
    Grab_sql(QStringLiteral("insert into [TRANSITO_PRIN] (tran_tra, tipo_tra, plaz_rgt_dest, paci_rgt, fech_tra_ingr, "
                            "fech_tra_egre, tran_tra_cump, anul) values (%1, %2, %3, %4, %5, %6, %7, %8)")
                 .arg(Lite_txt(t.number), Lite_txt(t.kind), QString::number(t.bed),
                      t.patient ? QString::number(t.patient) : QStringLiteral("Null"), Lite_fhr(t.entry),
                      Lite_fhr(t.exit), Lite_txt(t.replacedBy),
                      t.cancelled ? QStringLiteral("now()") : QStringLiteral("Null")));
}

// The rows of a list view, their cells joined by "|".
inline QStringList listRows(const QTreeWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QStringList cells;
        // Columns of no width are included and an empty cell keeps its place: "A", "" and "C" give
        // "A||C".
        for (int c = 0; c < list->columnCount(); ++c)
            cells << list->topLevelItem(i)->text(c);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace velmor::test::beds
