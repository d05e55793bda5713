/*
 * Reads a discharge or an extension by its number and turns it into two flat lists of cells, one
 * for the record and one for its patient. Alta_hoj and Pror_hoj supply the query and its count of
 * cells; sheetOf runs it and asks Paci_blk for the patient. A value's position in its list is its
 * place on the sheet, so the queries select blanks for cells that stay empty.
 */
#include "inpatient/logic/staysheets.h"

#include "clinical/patients/logic/patients.h"
#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"

namespace velmor {

namespace {

// The texts of the row's columns, in order.
QVariantList texts(const Recordset& rs, int first, int count)
{
    QVariantList out;
    for (int i = first; i < first + count; ++i)
        out << rs.text(i);
    return out;
}

// Column 0 of the query must be the patient's key, and the given number of columns after it become
// the record. The record is filled last, so found() is true only when the patient was read too.
StaySheet sheetOf(const QString& sql, int columns, const QDate& today)
{
    StaySheet sheet;
    Recordset rs = Abre_rst(sql);
    if (!rs.isOpen() || rs.eof())
        return sheet;
    sheet.patient = Paci_blk(rs.field(0).toInt(), today);
    if (sheet.patient.isEmpty())
        return sheet;
    sheet.record = texts(rs, 1, columns);
    return sheet;
}

} // namespace

QVariantList Paci_blk(int patient, const QDate& today)
{
    // The detail is joined inner and the four lookups left: a patient without coverage, plan,
    // document type or civil status keeps the block with those cells blank.
    Recordset rs = Abre_rst(
        QStringLiteral("select p.paci_pac, p.nomb_pac, d.fech_pad_cons, d.dire_pad, d.cpos_pad, d.loca_pad, "
                       "d.pcia_pad, d.mail_pad, d.tele_pad, d.cont_pad, o.obra_obr, o.nomb_obr, l.plan_obp, "
                       "l.nomb_obp, p.afil_pac, t.tdoc_tdc, t.nomb_tdc, p.ndoc_pac, d.fech_pad_naci, d.sexo_pad, "
                       "e.esta_civ, e.nomb_civ, d.ocup_pad, d.obse_pad "
                       "from [PACIENTE_PRIN] p inner join [PACIENTE_DETA] d on d.paci_rgt = p.paci_rgt "
                       "left join [OBRASOCI_PRIN] o on o.obra_rgt = p.obra_rgt "
                       "left join [OBRASOCI_PLAN] l on l.obra_rgt = p.obra_rgt and l.plan_obp = p.plan_pac "
                       "left join [TIPODOCU_PRIN] t on t.tdoc_tdc = p.tdoc_pac "
                       "left join [ESTCIVIL_PRIN] e on e.esta_civ = d.esta_pad "
                       "where p.paci_rgt = %1")
            .arg(patient));
    if (!rs.isOpen() || rs.eof())
        return {};
    // Columns 0 to 18 end with the birth date, then comes the age, then columns 19 to 23: 19 + 1 +
    // 5 = 25 cells.
    QVariantList out = texts(rs, 0, 19);
    const QDate birth = rs.field(18).toDate();
    // Without a valid birth date the age is 0 rather than left out, which keeps the later cells in
    // place.
    out << (birth.isValid() ? Edad_fnc(birth.toString(QStringLiteral("dd/MM/yyyy")), today) : 0);
    out << texts(rs, 19, 5);
    return out;
}

StaySheet Alta_hoj(const QString& number, const QDate& today)
{
    return sheetOf(QStringLiteral("select a.paci_rgt, a.inta_ina, a.fech_ina, f.prof_prf, f.nomb_prf, a.altabaja, "
                                  "'', '', '', d.diag_iad, d.deta_iad, d.deta_iad_rtfs "
                                  "from [INTEALTA_PRIN] a inner join [INTEALTA_DETA] d on d.inta_rgt = a.inta_rgt "
                                  "inner join [PROFESIO_PRIN] f on f.prof_rgt = a.prof_rgt "
                                  "where a.inta_ina = %1")
                       .arg(Lite_txt(number)),
                   11, today);
}

StaySheet Pror_hoj(const QString& number, const QDate& today)
{
    return sheetOf(QStringLiteral("select r.paci_rgt, r.pror_prg, r.fech_prg, u.usua_usu, u.nomb_usu, '', '', '', "
                                  "d.deta_pgd, d.deta_pgd_rtfs "
                                  "from [PRORROGA_PRIN] r inner join [PRORROGA_DETA] d on d.pror_rgt = r.pror_rgt "
                                  "inner join [USUARIOS_PRIN] u on u.usua_usu = r.usua_prg "
                                  "where r.pror_prg = %1")
                       .arg(Lite_txt(number)),
                   9, today);
}

} // namespace velmor
