/*
 * Turns a stored attention into ordered lists of texts that a caller can place cell by cell. The
 * full print and the heading pass run the same select and pick different columns from its row; the
 * full print also reads the attention's parameters with a second query. The evolution note has its
 * own query and is cut into numbered rows, starting from a line number that Posi_num can read out
 * of typed text. Position is the contract: adding or moving a column in a list shifts the cells
 * after it.
 */
#include "clinical/attentions/logic/attentionprint.h"

#include "clinical/patients/logic/patients.h"
#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"

#include <QDateTime>
#include <QRegularExpression>

#include <cmath>

namespace velmor {

namespace {

// One read for both passes: everything beyond the attention, its detail, patient and professional
// is a left join, so a patient without coverage, bed or admission still gives his row.
QString attentionSql(int key)
{
    // An attention lacking its detail, patient, patient detail or professional gives no row, and
    // the callers then leave found false. The plan is joined on obra_rgt as well as on its code,
    // so a code is looked up only among the plans of the patient's own obra_rgt.
    return QStringLiteral("select [ATENCION_PRIN].aten_ate, [ATENCION_PRIN].fech_ate, [PROFESIO_PRIN].prof_prf, "
                          "[PROFESIO_PRIN].nomb_prf, [ATENCION_PRIN].diag_ate_pres, [ATENCION_DETA].deta_atd, "
                          "[ATENCION_DETA].deta_atd_rtfs, [INTERNAC_DETA].diag_itd, [PLAZAS_PRIN].plaz_pla, "
                          "[PLAZAS_PRIN].nomb_pla, [PACIENTE_PRIN].paci_pac, [PACIENTE_PRIN].nomb_pac, "
                          "[PACIENTE_DETA].fech_pad_cons, [PACIENTE_DETA].dire_pad, [PACIENTE_DETA].cpos_pad, "
                          "[PACIENTE_DETA].loca_pad, [PACIENTE_DETA].pcia_pad, [PACIENTE_DETA].mail_pad, "
                          "[PACIENTE_DETA].tele_pad, [PACIENTE_DETA].cont_pad, [OBRASOCI_PRIN].obra_obr, "
                          "[OBRASOCI_PRIN].nomb_obr, [OBRASOCI_PLAN].plan_obp, [OBRASOCI_PLAN].nomb_obp, "
                          "[PACIENTE_PRIN].afil_pac, [PACIENTE_PRIN].tdoc_pac, [TIPODOCU_PRIN].tdoc_tdc, "
                          "[TIPODOCU_PRIN].nomb_tdc, [PACIENTE_PRIN].ndoc_pac, [PACIENTE_DETA].fech_pad_naci, "
                          "[PACIENTE_DETA].sexo_pad, [ESTCIVIL_PRIN].esta_civ, [ESTCIVIL_PRIN].nomb_civ, "
                          "[PACIENTE_DETA].ocup_pad, [PACIENTE_DETA].obse_pad "
                          "from [ATENCION_PRIN] "
                          "inner join [ATENCION_DETA] on [ATENCION_DETA].aten_rgt = [ATENCION_PRIN].aten_rgt "
                          "inner join [PACIENTE_PRIN] on [PACIENTE_PRIN].paci_rgt = [ATENCION_PRIN].paci_rgt "
                          "inner join [PACIENTE_DETA] on [PACIENTE_DETA].paci_rgt = [PACIENTE_PRIN].paci_rgt "
                          "inner join [PROFESIO_PRIN] on [PROFESIO_PRIN].prof_rgt = [ATENCION_PRIN].prof_rgt "
                          "left join [INTERNAC_DETA] on [INTERNAC_DETA].inte_rgt = [ATENCION_PRIN].inte_rgt "
                          "left join [PLAZAS_PRIN] on [PLAZAS_PRIN].plaz_rgt = [PACIENTE_PRIN].plaz_rgt "
                          "left join [OBRASOCI_PRIN] on [OBRASOCI_PRIN].obra_rgt = [PACIENTE_PRIN].obra_rgt "
                          "left join [OBRASOCI_PLAN] on [OBRASOCI_PLAN].obra_rgt = [PACIENTE_PRIN].obra_rgt "
                          "and [OBRASOCI_PLAN].plan_obp = [PACIENTE_PRIN].plan_pac "
                          "left join [TIPODOCU_PRIN] on [TIPODOCU_PRIN].tdoc_tdc = [PACIENTE_PRIN].tdoc_pac "
                          "left join [ESTCIVIL_PRIN] on [ESTCIVIL_PRIN].esta_civ = [PACIENTE_DETA].esta_pad "
                          "where [ATENCION_PRIN].aten_rgt = ")
           + Lite_rgt(key);
}

QStringList texts(const Recordset& rs, const QStringList& columns)
{
    // The order of the names is the order of the cells.
    QStringList out;
    for (const QString& c : columns)
        out << rs.text(c);
    return out;
}

QString age(const Recordset& rs, const QDate& today)
{
    return QString::number(Edad_fnc(rs.text(QStringLiteral("fech_pad_naci")), today));
}

// These fifteen texts fill columns A to O in both prints. The full print adds seven more and ends
// at V; the heading adds ten and ends at Y.
const QStringList patientHead{QStringLiteral("paci_pac"), QStringLiteral("nomb_pac"), QStringLiteral("fech_pad_cons"),
                              QStringLiteral("dire_pad"), QStringLiteral("cpos_pad"), QStringLiteral("loca_pad"),
                              QStringLiteral("pcia_pad"), QStringLiteral("mail_pad"), QStringLiteral("tele_pad"),
                              QStringLiteral("cont_pad"), QStringLiteral("obra_obr"), QStringLiteral("nomb_obr"),
                              QStringLiteral("plan_obp"), QStringLiteral("nomb_obp"), QStringLiteral("afil_pac")};

} // namespace

double Posi_num(const QString& typed)
{
    // Anchored at the start, so only a leading number counts: " 12abc" gives 12, "-3.7x" gives
    // -3.7, ".5" gives 0.5, "1,5" gives 1 and "abc" gives 0.
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?(\\d+(\\.\\d*)?|\\.\\d+))"));
    const QRegularExpressionMatch m = number.match(typed);
    return m.hasMatch() ? m.captured(1).toDouble() : 0;
}

QString Posi_txt(const QString& typed)
{
    const double n = Posi_num(typed);
    // The cast cuts towards zero instead of rounding: "3.9" becomes "3" and "-3.7" becomes "-3".
    // Empty text becomes "0".
    return QString::number(static_cast<long long>(n));
}

AttentionSheet fullPrint(int key, const QDate& today)
{
    AttentionSheet s;
    Recordset rs = Abre_rst(attentionSql(key));
    if (!rs.eof()) {
        s.found = true;
        s.attention = texts(rs, {QStringLiteral("aten_ate"), QStringLiteral("fech_ate"), QStringLiteral("prof_prf"),
                                 QStringLiteral("nomb_prf")});
        // The fifth cell comes from the program's parameters, not from the attention's row, and
        // must stay between the professional's name and the diagnosis.
        s.attention << par().Usua_par
                    << texts(rs, {QStringLiteral("diag_ate_pres"), QStringLiteral("deta_atd"),
                                  QStringLiteral("deta_atd_rtfs")});
        s.patient = texts(rs, patientHead);
        // The document type here is the code kept on the patient, so it prints even when
        // TIPODOCU_PRIN has no such row.
        s.patient << texts(rs,
                           {QStringLiteral("tdoc_pac"), QStringLiteral("ndoc_pac"), QStringLiteral("fech_pad_naci")})
                  << age(rs, today)
                  << texts(rs, {QStringLiteral("sexo_pad"), QStringLiteral("ocup_pad"), QStringLiteral("obse_pad")});
    }
    // The parameters are read whether or not the attention row was found. Those with equal
    // orde_ehc fall back to their code, which keeps the order stable between prints.
    for (Recordset p =
             Abre_rst(QStringLiteral("select [ESTADIST_PRIN].esta_ehc, [ESTADIST_PRIN].tipo_ehc, "
                                     "[ESTADIST_PRIN].nomb_ehc, [ATENCION_ESTA].text_ats, "
                                     "[ATENCION_ESTA].nume_ats, [ATENCION_ESTA].fech_ats, "
                                     "[ATENCION_ESTA].opci_ats from [ATENCION_ESTA] "
                                     "inner join [ESTADIST_PRIN] on [ESTADIST_PRIN].esta_ehc = "
                                     "[ATENCION_ESTA].esta_ats where [ATENCION_ESTA].aten_rgt = ")
                      + Lite_rgt(key) + QStringLiteral(" order by [ESTADIST_PRIN].orde_ehc, [ESTADIST_PRIN].esta_ehc"));
         !p.eof(); p.moveNext())
        s.parameters << (texts(p, {QStringLiteral("esta_ehc"), QStringLiteral("tipo_ehc"), QStringLiteral("nomb_ehc")})
                         << texts(p, {QStringLiteral("text_ats"), QStringLiteral("nume_ats"),
                                      QStringLiteral("fech_ats"), QStringLiteral("opci_ats")})
                                .join(QString()));
    return s;
}

AttentionSheet headingPrint(int key, const QDate& today)
{
    AttentionSheet s;
    Recordset rs = Abre_rst(attentionSql(key));
    // Without a row both lists stay empty, so callers must test found before they index them.
    if (rs.eof())
        return s;
    s.found = true;
    s.attention = texts(rs, {QStringLiteral("aten_ate"), QStringLiteral("fech_ate"), QStringLiteral("prof_prf"),
                             QStringLiteral("nomb_prf")});
    // Dropping the carriage returns leaves plain line feeds as the breaks inside the cell.
    s.attention << rs.text(QStringLiteral("diag_itd")).remove(QLatin1Char('\r'))
                << texts(rs, {QStringLiteral("plaz_pla"), QStringLiteral("nomb_pla")});
    s.patient = texts(rs, patientHead);
    // Unlike the full print, this takes the type's code from the joined table, next to its name.
    s.patient << texts(rs, {QStringLiteral("tdoc_tdc"), QStringLiteral("nomb_tdc"), QStringLiteral("ndoc_pac"),
                            QStringLiteral("fech_pad_naci")})
              << age(rs, today)
              << texts(rs, {QStringLiteral("sexo_pad"), QStringLiteral("esta_civ"), QStringLiteral("nomb_civ"),
                            QStringLiteral("ocup_pad"), QStringLiteral("obse_pad")});
    return s;
}

QList<QPair<int, QString>> noteLines(int key, double startLine)
{
    Recordset rs = Abre_rst(QStringLiteral("select [ATENCION_PRIN].fech_ate, [ATENCION_DETA].deta_atd "
                                           "from [ATENCION_PRIN] inner join [ATENCION_DETA] on "
                                           "[ATENCION_DETA].aten_rgt = [ATENCION_PRIN].aten_rgt "
                                           "where [ATENCION_PRIN].aten_rgt = ")
                            + Lite_rgt(key));
    QString text;
    if (!rs.eof())
        text = rs.field(QStringLiteral("fech_ate")).toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"))
               + QStringLiteral("\r\n") + rs.text(QStringLiteral("deta_atd"));
    // Lines are cut at the line feed alone, so a carriage return left in would end up at the end
    // of each text.
    text.remove(QLatin1Char('\r'));
    QList<QPair<int, QString>> lines;
    int row = int(std::nearbyint(startLine + 1)); // halves to the even neighbour
    qsizetype feed = 0;
    // An empty line within the text still takes its row, which keeps the note's spacing.
    while ((feed = text.indexOf(QLatin1Char('\n'))) >= 0) {
        lines.append({++row, text.left(feed)});
        text.remove(0, feed + 1);
    }
    // The last piece has no line feed after it. A text that ends in one adds no blank row, so an
    // empty clinical text gives the date's row alone.
    if (!text.isEmpty())
        lines.append({++row, text});
    return lines;
}

} // namespace velmor
