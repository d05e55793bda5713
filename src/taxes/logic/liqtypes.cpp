/*
 * Reads a liquidation type's layout from its tables and writes it back whole. The readers turn
 * rows into plain structs, and a query that does not open gives an empty list, just like one
 * without rows. Writing replaces the stored rows: it deletes those of the type and inserts the
 * layout given, stopping at the first statement that fails. A column's taxes are read as separate
 * entries but written from one joined text, so both sides depend on the same entry width.
 */
#include "taxes/logic/liqtypes.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "lookups/logic/codes.h"

namespace velmor {

QList<TypeDocument> Tlqi_tco(const QString& type)
{
    QList<TypeDocument> out;
    // Every type offered first, then the rows the liquidation type holds, each right after its own.
    for (Recordset rs = Abre_rst(
             QStringLiteral("select [TIPOCOMP_PRIN].tcom_rgt, [TIPOCOMP_PRIN].nomb_tcm, 0 as acti_tlt, 0 as orden "
                            "from [TIPOCOMP_PRIN] inner join [TIPOCOMP_DETA] on "
                            "[TIPOCOMP_DETA].tcom_rgt=[TIPOCOMP_PRIN].tcom_rgt "
                            "where [TIPOCOMP_DETA].ctim_rgt is not Null and [TIPOCOMP_PRIN].anul is Null union all "
                            "select [TIPOCOMP_PRIN].tcom_rgt, [TIPOCOMP_PRIN].nomb_tcm, [TIPOLIQI_TCOM].acti_tlt, "
                            "1 as orden from ([TIPOCOMP_PRIN] inner join [TIPOCOMP_DETA] on "
                            "[TIPOCOMP_DETA].tcom_rgt=[TIPOCOMP_PRIN].tcom_rgt) inner join [TIPOLIQI_TCOM] on "
                            "[TIPOLIQI_TCOM].tcom_rgt=[TIPOCOMP_PRIN].tcom_rgt "
                            "where [TIPOCOMP_DETA].ctim_rgt is not Null and [TIPOCOMP_PRIN].anul is Null and "
                            "[TIPOLIQI_TCOM].tlqi_tlt=%1 order by nomb_tcm, tcom_rgt, orden")
                 .arg(Lite_nrm(type)));
         rs.isOpen() && !rs.eof(); rs.moveNext()) {
        // A row with orden 0 offers a document type; one with orden 1 says that the liquidation
        // type holds it. The sort by name, key and orden puts the second right behind the first,
        // so the mark goes to the last element without a search. Changing that sort would mark the
        // wrong type.
        if (rs.field(3).toInt() == 0) {
            out << TypeDocument{rs.text(0), rs.text(1), false, 0};
        } else if (!out.isEmpty()) {
            out.last().taken = true;
            out.last().sign = rs.field(2).toInt();
        }
    }
    return out;
}

QList<TypeTax> Tlqi_imp()
{
    QList<TypeTax> out;
    for (Recordset rs = Abre_rst(QStringLiteral("select [IMPUESTO_PRIN].impu_imp, [IMPUESTO_PRIN].nomb_imp "
                                                "from [IMPUESTO_PRIN] where [IMPUESTO_PRIN].anul is Null "
                                                "order by nomb_imp"));
         rs.isOpen() && !rs.eof(); rs.moveNext())
        out << TypeTax{rs.text(0), rs.text(1)};
    return out;
}

QList<TypeColumn> Tlqi_col(const QString& type)
{
    QList<TypeColumn> out;
    for (Recordset rs = Abre_rst(QStringLiteral("select colu_tlc, nomb_tlc, anch_tlc, inde_tlc from [TIPOLIQI_COLU] "
                                                "where [TIPOLIQI_COLU].tlqi_tlc=")
                                 + Lite_nrm(type));
         rs.isOpen() && !rs.eof(); rs.moveNext())
        out << TypeColumn{rs.field(0), rs.text(1), rs.text(2), rs.text(3)};
    return out;
}

QList<TypeColumnTax> Tlqi_cim(const QString& type)
{
    QList<TypeColumnTax> out;
    // Each entry must come out exactly TaxEntry characters long, because the writer cuts the
    // joined text by position. The code is padded or cut to four and an empty origin becomes a
    // blank: code "12" with origin "B" gives "12  B,".
    for (Recordset rs = Abre_rst(QStringLiteral("select colu_tlm, impu_tlm, cori_tlm from [TIPOLIQI_IMPU] "
                                                "where [TIPOLIQI_IMPU].tlqi_tlm=%1 order by colu_tlm, secu_tlm")
                                     .arg(Lite_nrm(type)));
         rs.isOpen() && !rs.eof(); rs.moveNext())
        out << TypeColumnTax{rs.field(0), rs.text(1).leftJustified(4, QLatin1Char(' '), true)
                                              + rs.text(2).left(1).leftJustified(1) + QLatin1Char(',')};
    return out;
}

// Returns false as soon as one statement fails, with the earlier ones already run, so undoing them
// rests with the caller's save.
bool Tlqi_grb(const QString& type, const TypeLayout& layout)
{
    const QString code = Lite_nrm(type);
    // The old rows go first, so document types no longer checked disappear and the kept ones are
    // not inserted twice.
    if (!Elim_sql(QStringLiteral("delete from [TIPOLIQI_TCOM] where [TIPOLIQI_TCOM].tlqi_tlt=") + code))
        return false;
    for (const TypeLayout::Document& d : layout.documents)
        if (!Grab_sql(QStringLiteral("insert into [TIPOLIQI_TCOM] (tlqi_tlt, tcom_rgt, acti_tlt) values (%1,%2,%3)")
                          .arg(code, Lite_rgt(d.key), Lite_num(d.sign))))
            return false;
    // Columns and their taxes are cleared together, since the taxes refer to columns by place and
    // would otherwise attach to whatever column takes that place next.
    if (!Elim_sql(QStringLiteral("delete from [TIPOLIQI_COLU] where [TIPOLIQI_COLU].tlqi_tlc=") + code)
        || !Elim_sql(QStringLiteral("delete from [TIPOLIQI_IMPU] where [TIPOLIQI_IMPU].tlqi_tlm=") + code))
        return false;
    for (const TypeLayout::Column& c : layout.columns) {
        if (!Grab_sql(QStringLiteral("insert into [TIPOLIQI_COLU] (tlqi_tlc, colu_tlc, nomb_tlc, anch_tlc, inde_tlc) "
                                     "values (%1,%2,%3,%4,%5)")
                          .arg(code, QString::number(c.position), Lite_nrm(c.title), Lite_num(c.width),
                               c.rate ? QStringLiteral("1") : QStringLiteral("Null"))))
            return false;
        // Entries count from 1. For k = 2 the code is the four characters from offset 6 and the
        // origin the one at offset 10; the comma at 11 is skipped. The division drops an
        // incomplete entry at the end.
        for (int k = 1; k <= c.taxes.size() / TaxEntry; ++k)
            if (!Grab_sql(
                    QStringLiteral("insert into [TIPOLIQI_IMPU] (tlqi_tlm, colu_tlm, secu_tlm, impu_tlm, cori_tlm) "
                                   "values (%1,%2,%3,%4,%5)")
                        .arg(code, QString::number(c.position), Lite_nrm(Four_dig(k)),
                             Lite_nrm(c.taxes.mid(TaxEntry * k - TaxEntry, 4)),
                             Lite_nrm(c.taxes.mid(TaxEntry * k - 2, 1)))))
                return false;
    }
    return true;
}

} // namespace velmor
