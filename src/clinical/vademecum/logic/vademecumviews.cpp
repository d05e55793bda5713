/*
 * Builds the queries behind the vademecum windows and returns their results as plain values. The
 * list functions compose a select and pass it to rows, while Medi_sel and the two Medi_car
 * overloads do the same for a single card. The kind of join decides what missing data does: a left
 * join leaves a Null cell, an inner join drops the row. Values are taken by position, so the order
 * of a select list is part of what callers rely on.
 */
#include "clinical/vademecum/logic/vademecumviews.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"

namespace velmor {

namespace {

VadeRows rows(const QString& sql)
{
    VadeRows out;
    for (Recordset rs = Abre_rst(sql); !rs.eof(); rs.moveNext()) {
        QList<QVariant> row;
        for (int i = 0; i < rs.fieldCount(); ++i)
            row << rs.field(i);
        out << row;
    }
    return out;
}

// The presentations of the medicines a link table joins, with their details, laboratory and price.
QString presentationsOf(const QString& link, const QString& medicine, const QString& where, const QString& order)
{
    // A presentation without a price stays, with a Null price, but a medicine lacking its details
    // row or a known laboratory drops out. The table and column names go in unquoted by Lite_txt,
    // so callers pass fixed names. A single arg call fills all four places, so a "%" in the code
    // within where is not expanded again.
    return QStringLiteral("select m.medi_med, p.prsn_mes, m.nomb_med, p.nomb_mes, c.prec_mep, l.nomb_lab "
                          "from [%1] k join [MEDICAME_PRIN] m on m.medi_med = k.%2 "
                          "join [MEDICAME_DETA] d on d.medi_mdd = m.medi_med "
                          "join [MEDICAME_PRES] p on p.medi_mes = m.medi_med "
                          "left join [MEDICAME_PREC] c on c.medi_mep = p.medi_mes and c.prsn_mep = p.prsn_mes "
                          "join [LABORATO_PRIN] l on l.labo_lab = d.labo_mdd where %3 order by %4")
        .arg(link, medicine, where, order);
}

} // namespace

QString Medi_sel(const QString& code)
{
    // Medi_car reads these eight columns by index, 0 for the name to 7 for vent_mdd, so the two
    // have to change together.
    return QStringLiteral("select m.nomb_med, m.anul, d.labo_mdd, l.nomb_lab, d.orig_mdd, d.psic_mdd, d.estu_mdd, "
                          "d.vent_mdd from [MEDICAME_PRIN] m join [MEDICAME_DETA] d on d.medi_mdd = m.medi_med "
                          "join [LABORATO_PRIN] l on l.labo_lab = d.labo_mdd where m.medi_med = %1")
        .arg(Lite_txt(code));
}

MedicineCard Medi_car(const Recordset& rs)
{
    MedicineCard card;
    // A closed or empty result gives the default card, with found false and its texts empty.
    if (!rs.isOpen() || rs.eof())
        return card;
    card.found = true;
    card.name = rs.text(0);
    // Anything stored in anul marks the medicine as cancelled; the value itself is not looked at.
    card.cancelled = !rs.isNull(1);
    card.laboratory = rs.text(2);
    card.laboratoryName = rs.text(3);
    card.origin = rs.text(4);
    card.psychotropic = rs.text(5);
    card.narcotic = rs.text(6);
    card.sale = rs.text(7);
    return card;
}

MedicineCard Medi_car(const QString& code) { return Medi_car(Abre_rst(Medi_sel(code))); }

VadeRows Pres_lst(const QString& code)
{
    // Presentations without a price are listed too. The number settles the order between equal
    // names.
    return rows(QStringLiteral("select p.prsn_mes, p.nomb_mes, c.prec_mep, c.fech_mep, p.troq_mes, p.barr_mes "
                               "from [MEDICAME_PRES] p left join [MEDICAME_PREC] c on c.medi_mep = p.medi_mes "
                               "and c.prsn_mep = p.prsn_mes where p.medi_mes = %1 order by p.nomb_mes, p.prsn_mes")
                    .arg(Lite_txt(code)));
}

VadeRows Tera_lst(const QString& code)
{
    // An action code absent from TERAPEUT_PRIN is still listed, with a Null name.
    return rows(QStringLiteral("select k.impo_met, k.tera_met, t.nomb_ter, k.espe_met, k.vias_met, k.mios_met "
                               "from [MEDICAME_TERA] k left join [TERAPEUT_PRIN] t on t.tera_ter = k.tera_met "
                               "where k.medi_met = %1 order by k.impo_met, k.tera_met")
                    .arg(Lite_txt(code)));
}

VadeRows Drog_lst(const QString& code)
{
    return rows(QStringLiteral("select k.impo_meg, k.drog_meg, g.nomb_dro, k.espe_meg, k.vias_meg, k.mios_meg "
                               "from [MEDICAME_DROG] k left join [DROGAS_PRIN] g on g.drog_dro = k.drog_meg "
                               "where k.medi_meg = %1 order by k.impo_meg, k.drog_meg")
                    .arg(Lite_txt(code)));
}

VadeRows Alte_lst(QChar kind, const QString& code)
{
    // Any kind other than 'T' is taken as a drug, not just 'D'.
    const bool action = kind == QLatin1Char('T');
    return rows(
        presentationsOf(action ? QStringLiteral("MEDICAME_TERA") : QStringLiteral("MEDICAME_DROG"),
                        action ? QStringLiteral("medi_met") : QStringLiteral("medi_meg"),
                        (action ? QStringLiteral("k.tera_met = ") : QStringLiteral("k.drog_meg = ")) + Lite_txt(code),
                        QStringLiteral("m.nomb_med, p.nomb_mes, m.medi_med, p.prsn_mes")));
}

VadeRows Mono_lst(const QString& drug)
{
    // Same rows as Alte_lst gives for a drug, but within a medicine they go by presentation number
    // instead of presentation name.
    return rows(presentationsOf(QStringLiteral("MEDICAME_DROG"), QStringLiteral("medi_meg"),
                                QStringLiteral("k.drog_meg = ") + Lite_txt(drug),
                                QStringLiteral("m.nomb_med, m.medi_med, p.prsn_mes")));
}

} // namespace velmor
