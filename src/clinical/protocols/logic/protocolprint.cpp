/*
 * Gathers from the database what a printed protocol shows and lays it out as plain rows and cells.
 * protocolPrint reads one header record, picks the template from it, fills the two data rows and
 * then walks the results once with a running row number. The template is chosen first because it
 * decides whether the result lines get extra texts and wrapping. Cells are placed purely by the
 * order of the columns and of the sorted results, so the queries and the layout must change
 * together.
 */
#include "clinical/protocols/logic/protocolprint.h"

#include "clinical/patients/logic/patients.h"
#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"

namespace velmor {

namespace {

// One row per result (one when there is none); only the first is read. The professional is the
// study request's and the user the one who wrote the protocol.
QString headerSql(int key)
{
    // The inner joins make the detail, request, service, patient, professional and user records
    // compulsory: if one is missing there is no row and the protocol counts as not found.
    // Insurance, plan, document type, civil status and results are outer joins and just come back
    // empty. The order puts the first practice on top, and that practice is the one whose template
    // may be used.
    return QStringLiteral("select [PROTOCOL_PRIN].*, [PROTOCOL_DETA].*, [PROFESIO_PRIN].prof_prf, "
                          "[PROFESIO_PRIN].nomb_prf, [USUARIOS_PRIN].usua_usu, [USUARIOS_PRIN].nomb_usu, "
                          "[PACIENTE_PRIN].*, [PACIENTE_DETA].*, [OBRASOCI_PRIN].obra_obr, [OBRASOCI_PRIN].nomb_obr, "
                          "[OBRASOCI_PLAN].plan_obp, [OBRASOCI_PLAN].nomb_obp, [TIPODOCU_PRIN].tdoc_tdc, "
                          "[TIPODOCU_PRIN].nomb_tdc, [ESTCIVIL_PRIN].esta_civ, [ESTCIVIL_PRIN].nomb_civ, "
                          "[SERVICIO_PRIN].serv_rgt, [PRACTICA_PRIN].prac_pra, "
                          "([PRACTICA_PRIN].xlts_pra is not Null) as tiene_pra, "
                          "([SERVICIO_PRIN].xlts_srv is not Null) as tiene_srv "
                          "from [PROTOCOL_PRIN] "
                          "inner join [PROTOCOL_DETA] on [PROTOCOL_DETA].prot_rgt=[PROTOCOL_PRIN].prot_rgt "
                          "left outer join [PROTOCOL_PARA] on [PROTOCOL_PARA].prot_rgt=[PROTOCOL_PRIN].prot_rgt "
                          "left outer join [PRACTICA_PRIN] on [PRACTICA_PRIN].prac_pra=[PROTOCOL_PARA].prac_ptc "
                          "inner join [ESTUDIOS_PRIN] on [ESTUDIOS_PRIN].estu_rgt=[PROTOCOL_PRIN].estu_rgt "
                          "inner join [SERVICIO_PRIN] on [SERVICIO_PRIN].serv_rgt=[ESTUDIOS_PRIN].serv_rgt "
                          "inner join [PACIENTE_PRIN] on [PACIENTE_PRIN].paci_rgt=[ESTUDIOS_PRIN].paci_rgt "
                          "inner join [PACIENTE_DETA] on [PACIENTE_DETA].paci_rgt=[PACIENTE_PRIN].paci_rgt "
                          "left outer join [OBRASOCI_PRIN] on [OBRASOCI_PRIN].obra_rgt=[PACIENTE_PRIN].obra_rgt "
                          "left outer join [OBRASOCI_PLAN] on [OBRASOCI_PLAN].obra_rgt=[PACIENTE_PRIN].obra_rgt "
                          "and [OBRASOCI_PLAN].plan_obp=[PACIENTE_PRIN].plan_pac "
                          "left outer join [TIPODOCU_PRIN] on [TIPODOCU_PRIN].tdoc_tdc=[PACIENTE_PRIN].tdoc_pac "
                          "left outer join [ESTCIVIL_PRIN] on [ESTCIVIL_PRIN].esta_civ=[PACIENTE_DETA].esta_pad "
                          "inner join [PROFESIO_PRIN] on [PROFESIO_PRIN].prof_rgt=[ESTUDIOS_PRIN].prof_rgt "
                          "inner join [USUARIOS_PRIN] on [USUARIOS_PRIN].usua_usu=[PROTOCOL_PRIN].usua_prt "
                          "where [PROTOCOL_PRIN].prot_rgt=")
           + Lite_rgt(key) + QStringLiteral(" order by [PROTOCOL_PARA].secu_ptc, [PROTOCOL_PARA].ppra_ptc limit 1");
}

QString resultsSql(int key)
{
    // Sorting by secu_ptc first keeps the results of one practice together, which the heading
    // logic in protocolPrint relies on. A result whose practice and parameter number have no match
    // in PRACTICA_PARA is dropped by the inner join.
    return QStringLiteral("select [PROTOCOL_PARA].secu_ptc, [PRACTICA_PRIN].prac_pra, [PRACTICA_PRIN].nomb_pra, "
                          "[PRACTICA_PARA].nomb_prc, [PRACTICA_PARA].nrmf_prc, [PRACTICA_PARA].nrmm_prc, "
                          "[PRACTICA_PARA].text_prc_supe, [PRACTICA_PARA].text_prc_dere, "
                          "[PRACTICA_PARA].text_prc_infe, [PROTOCOL_PARA].resu_ptc from [PROTOCOL_PRIN] "
                          "inner join [PROTOCOL_PARA] on [PROTOCOL_PARA].prot_rgt=[PROTOCOL_PRIN].prot_rgt "
                          "inner join [PRACTICA_PRIN] on [PRACTICA_PRIN].prac_pra=[PROTOCOL_PARA].prac_ptc "
                          "inner join [PRACTICA_PARA] on [PRACTICA_PARA].prac_prc=[PROTOCOL_PARA].prac_ptc "
                          "and [PRACTICA_PARA].ppra_prc=[PROTOCOL_PARA].ppra_ptc "
                          "where [PROTOCOL_PRIN].prot_rgt=")
           + Lite_rgt(key)
           + QStringLiteral(" order by [PROTOCOL_PARA].secu_ptc, [PRACTICA_PARA].oexh_prc, [PROTOCOL_PARA].ppra_ptc");
}

QStringList texts(const Recordset& rs, const QStringList& columns)
{
    // The cells come out in the order of the given names, so that order decides the sheet column
    // each value lands in.
    QStringList out;
    for (const QString& c : columns)
        out << rs.text(c);
    return out;
}

// Takes out the carriage returns and leaves the line feeds, so a text with CR LF breaks keeps one
// break per line.
QString noReturns(QString text) { return text.remove(QLatin1Char('\r')); }

QByteArray stored(const QString& sql)
{
    // No record gives an empty array, which the caller treats the same as having no template.
    const Recordset rs = Abre_rst(sql);
    return rs.eof() ? QByteArray() : rs.field(0).toByteArray();
}

} // namespace

ProtocolPrint protocolPrint(int key, const QDate& today)
{
    ProtocolPrint p;
    const Recordset head = Abre_rst(headerSql(key));
    if (head.eof())
        return p;
    p.found = true;
    // The header query only brings flags telling whether a template exists; the bytes are read
    // here, for the one template that is wanted.
    if (head.field(QStringLiteral("tiene_pra")).toBool()) {
        p.templateBytes = stored(QStringLiteral("select xlts_pra from [PRACTICA_PRIN] where "
                                                "[PRACTICA_PRIN].prac_pra=")
                                 + Lite_txt(head.text(QStringLiteral("prac_pra"))));
        // Set from the bytes really read and not from the flag, so an empty practice template
        // falls through to the service's.
        p.practiceTemplate = !p.templateBytes.isEmpty();
    }
    if (p.templateBytes.isEmpty() && head.field(QStringLiteral("tiene_srv")).toBool())
        p.templateBytes = stored(QStringLiteral("select xlts_srv from [SERVICIO_PRIN] where [SERVICIO_PRIN].serv_rgt=")
                                 + Lite_rgt(head.field(QStringLiteral("serv_rgt"))));

    p.protocol = texts(head, {QStringLiteral("prot_prt"), QStringLiteral("fech_prt"), QStringLiteral("prof_prf"),
                              QStringLiteral("nomb_prf"), QStringLiteral("usua_usu"), QStringLiteral("nomb_usu"),
                              QStringLiteral("deta_ptd"), QStringLiteral("deta_ptd_rtfs"), QStringLiteral("mues_prt"),
                              QStringLiteral("fech_prt_mues"), QStringLiteral("soli_prt"), QStringLiteral("obse_prt")});
    // These 19 cells fill positions 0 to 18, which puts the age, appended next, at
    // ProtocolAgeColumn (19, column T). The five texts after it bring the row to 25 cells, A to Y.
    // Adding or removing a name here moves the age.
    p.patient = texts(head, {QStringLiteral("paci_pac"), QStringLiteral("nomb_pac"), QStringLiteral("fech_pad_cons"),
                             QStringLiteral("dire_pad"), QStringLiteral("cpos_pad"), QStringLiteral("loca_pad"),
                             QStringLiteral("pcia_pad"), QStringLiteral("mail_pad"), QStringLiteral("tele_pad"),
                             QStringLiteral("cont_pad"), QStringLiteral("obra_obr"), QStringLiteral("nomb_obr"),
                             QStringLiteral("plan_obp"), QStringLiteral("nomb_obp"), QStringLiteral("afil_pac"),
                             QStringLiteral("tdoc_tdc"), QStringLiteral("nomb_tdc"), QStringLiteral("ndoc_pac"),
                             QStringLiteral("fech_pad_naci")});
    const QDate birth = head.field(QStringLiteral("fech_pad_naci")).toDate();
    // Without a valid birth date the age is 0, so the cell always holds a number that the printing
    // code can convert.
    p.patient << QString::number(birth.isValid() ? Edad_fnc(birth.toString(QStringLiteral("dd/MM/yyyy")), today) : 0);
    p.patient << texts(head, {QStringLiteral("sexo_pad"), QStringLiteral("esta_civ"), QStringLiteral("nomb_civ"),
                              QStringLiteral("ocup_pad"), QStringLiteral("obse_pad")});
    // Any sex other than "F", an empty one included, takes the normal value from nrmm_prc.
    const bool female = head.text(QStringLiteral("sexo_pad")) == QLatin1String("F");
    const bool layout = !p.practiceTemplate;

    Recordset rs = Abre_rst(resultsSql(key));
    // Holds the next free row, except that a new practice first skips one. The first heading
    // therefore lands on row 10 and its results start on 11. If that practice has a single result
    // and no texts, row 12 stays blank and the next heading goes to row 13.
    int row = 9;
    int previous = 0;
    for (; !rs.eof(); rs.moveNext()) {
        const int sequence = rs.field(QStringLiteral("secu_ptc")).toInt();
        if (sequence != previous) {
            ++row;
            p.lines << ProtocolPrintLine{ProtocolPrintLine::Kind::Heading, row, {rs.text(QStringLiteral("nomb_pra"))}};
            ++row;
            previous = sequence;
        }
        // The row advances only when the text is written, so a parameter without one leaves no
        // gap.
        if (const QString above = rs.text(QStringLiteral("text_prc_supe")); layout && !above.isEmpty()) {
            p.lines << ProtocolPrintLine{ProtocolPrintLine::Kind::Above, row, {noReturns(above)}};
            ++row;
        }
        const QString result = rs.text(QStringLiteral("resu_ptc"));
        ProtocolPrintLine line{ProtocolPrintLine::Kind::Result,
                               row,
                               {rs.text(QStringLiteral("nomb_prc")), noReturns(result),
                                noReturns(rs.text(female ? QStringLiteral("nrmf_prc") : QStringLiteral("nrmm_prc"))),
                                noReturns(rs.text(QStringLiteral("text_prc_dere")))}};
        // The length is that of the raw text, with its carriage returns still in it.
        if (layout && result.size() > 24) {
            line.wrap = true;
            // Counts the returns in the raw result, because the cell's copy has already lost them.
            // Three lines parted by two returns give 13.5 + 2 * 10 = 33.5 points.
            line.height = 13.5 + 10.0 * double(result.count(QLatin1Char('\r')));
        }
        p.lines << line;
        ++row;
        if (const QString below = rs.text(QStringLiteral("text_prc_infe")); layout && !below.isEmpty()) {
            p.lines << ProtocolPrintLine{ProtocolPrintLine::Kind::Below, row, {noReturns(below)}};
            ++row;
        }
    }
    return p;
}

} // namespace velmor
