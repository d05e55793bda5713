/*
 * Reads and rewrites the links between taxes and categories, and between a tax and the taxes in
 * its base. Each reader runs one union query in which an offered row has orden 0 and its linked
 * copy orden 1, so a single pass over the sorted rows builds the options with their flag. The
 * writers replace the link rows by delete and insert and bring the code lists in IMPUESTO_PRIN in
 * line with them. They return false at the first statement that fails and leave earlier writes in
 * place, so they rely on the caller's save to undo those.
 */
#include "taxes/logic/taxlinks.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "taxes/logic/codelists.h"

namespace velmor {

namespace {

// Rows of a union whose first column is 0 for every offered row and 1 for a linked one, which
// sorts right after its own offered row.
QList<LinkOption> offered(const QString& sql)
{
    QList<LinkOption> out;
    // A row with 1 adds no option; it flags the one appended last. That works only while the query
    // sorts by name, key and orden: (0, 5), (1, 5), (0, 8) gives key 5 linked and key 8 not
    // linked. A repeated 1 for the same key just sets the flag again.
    for (Recordset rs = Abre_rst(sql); rs.isOpen() && !rs.eof(); rs.moveNext()) {
        if (rs.field(0).toInt() == 0)
            out << LinkOption{rs.text(1), rs.text(2), {}, false};
        else if (!out.isEmpty())
            out.last().linked = true;
    }
    return out;
}

// The code list of each kind of category.
int listOf(const QString& kind) { return kind == u"A" ? 0 : kind == u"E" ? 1 : kind == u"T" ? 2 : -1; }

} // namespace

// The tax code enters only the linked half of the union, so a code that no tax has still returns
// the categories, none of them linked.
QList<LinkOption> Impu_cti(const QString& tax)
{
    QList<LinkOption> out;
    // A linked row marks the last offered one of its own kind only when it is that same category.
    for (Recordset rs = Abre_rst(
             QStringLiteral("select 0 as orden, [CATEIMPO_PRIN].ctim_rgt, [CATEIMPO_PRIN].nomb_cti, "
                            "[CATEIMPO_PRIN].tcti_cti from [CATEIMPO_PRIN] where [CATEIMPO_PRIN].anul is Null "
                            "union all select 1 as orden, [CATEIMPO_PRIN].ctim_rgt, [CATEIMPO_PRIN].nomb_cti, "
                            "[CATEIMPO_PRIN].tcti_cti from ([CATEIMPO_PRIN] inner join [IMPUESTO_CTIM] on "
                            "[IMPUESTO_CTIM].ctim_rgt=[CATEIMPO_PRIN].ctim_rgt) inner join [IMPUESTO_PRIN] on "
                            "[IMPUESTO_PRIN].impu_rgt=[IMPUESTO_CTIM].impu_rgt where [CATEIMPO_PRIN].anul is Null "
                            "and [IMPUESTO_PRIN].impu_imp=%1 "
                            "order by nomb_cti, ctim_rgt, orden")
                 .arg(Lite_nrm(tax)));
         rs.isOpen() && !rs.eof(); rs.moveNext()) {
        const QString kind = rs.text(3).trimmed();
        // A category of another kind has no code list to go into, so both its offered and its
        // linked row are passed over.
        if (listOf(kind) < 0)
            continue;
        if (rs.field(0).toInt() == 0)
            out << LinkOption{rs.text(1), rs.text(2), kind, false};
        else if (!out.isEmpty() && out.last().kind == kind && out.last().key == rs.text(1))
            out.last().linked = true;
    }
    return out;
}

QList<LinkOption> Impu_rel(const QString& tax)
{
    // QString::arg replaces both places of %1 with the same literal: the first keeps the tax out
    // of its own offers, the second finds its links. IMPUESTO_TEMP is the tax table read a second
    // time, for the tax that owns the link, while IMPUESTO_PRIN gives the name and state of the
    // related one.
    return offered(
        QStringLiteral("select 0 as orden, [IMPUESTO_PRIN].impu_rgt, [IMPUESTO_PRIN].nomb_imp from [IMPUESTO_PRIN] "
                       "where [IMPUESTO_PRIN].impu_imp<>%1 and [IMPUESTO_PRIN].anul is Null union all "
                       "select 1 as orden, [IMPUESTO_PRIN].impu_rgt, [IMPUESTO_PRIN].nomb_imp from ([IMPUESTO_PRIN] "
                       "inner join [IMPUESTO_RELA] on [IMPUESTO_RELA].impu_rgt_rela=[IMPUESTO_PRIN].impu_rgt) "
                       "inner join [IMPUESTO_PRIN] as IMPUESTO_TEMP on IMPUESTO_TEMP.impu_rgt=[IMPUESTO_RELA].impu_rgt "
                       "where [IMPUESTO_PRIN].anul is Null and IMPUESTO_TEMP.impu_imp=%1 "
                       "order by nomb_imp, impu_rgt, orden")
            .arg(Lite_nrm(tax)));
}

QList<LinkOption> Ctim_imp(const QString& category)
{
    // Reads IMPUESTO_CTIM from the category's side. The offered half does not depend on the
    // category, so a code not stored yet gets the active taxes with none linked.
    return offered(
        QStringLiteral("select 0 as orden, [IMPUESTO_PRIN].impu_rgt, [IMPUESTO_PRIN].nomb_imp from [IMPUESTO_PRIN] "
                       "where [IMPUESTO_PRIN].anul is Null union all "
                       "select 1 as orden, [IMPUESTO_PRIN].impu_rgt, [IMPUESTO_PRIN].nomb_imp from ([IMPUESTO_PRIN] "
                       "inner join [IMPUESTO_CTIM] on [IMPUESTO_CTIM].impu_rgt=[IMPUESTO_PRIN].impu_rgt) "
                       "inner join [CATEIMPO_PRIN] on [CATEIMPO_PRIN].ctim_rgt=[IMPUESTO_CTIM].ctim_rgt "
                       "where [IMPUESTO_PRIN].anul is Null and [CATEIMPO_PRIN].ctim_cti=%1 "
                       "order by nomb_imp, impu_rgt, orden")
            .arg(Lite_nrm(category)));
}

QString Impu_oex()
{
    // Ten constant rows of a number and its ordinal text, with no table behind them.
    return QStringLiteral("select 1,'1°' union all select 2,'2°' union all select 3,'3°' union all select 4,'4°' "
                          "union all select 5,'5°' union all select 6,'6°' union all select 7,'7°' union all "
                          "select 8,'8°' union all select 9,'9°' union all select 10,'10°'");
}

// The link rows hold keys and the lists hold codes, so both are built in the same loops from the
// same keys. The order of links.categories must match that of the columns cids_imp_arti,
// cids_imp_enti and cids_imp_tcom.
bool Impu_grb(int rgt, const TaxLinks& links)
{
    const QString key = Lite_rgt(rgt);
    if (!Grab_sql(QStringLiteral("update [IMPUESTO_PRIN] set alic_imp=%1, impo_imp_mini=%2 where impu_rgt=%3")
                      .arg(Lite_num(links.rate), Lite_num(links.minimum), key)))
        return false;
    // The lists as stored: a member kept stays where it stands.
    QString stored[4];
    {
        // The inner scope ends the recordset's life before the deletes and inserts begin.
        Recordset rs = Abre_rst(QStringLiteral("select [IMPUESTO_PRIN].cids_imp_arti, [IMPUESTO_PRIN].cids_imp_enti, "
                                               "[IMPUESTO_PRIN].cids_imp_tcom, [IMPUESTO_PRIN].cids_imp_rela from "
                                               "[IMPUESTO_PRIN] where [IMPUESTO_PRIN].impu_rgt=")
                                + key);
        // A failed read must stop the save, or the lists would be rebuilt as if nothing had been
        // stored. An open result without rows goes on with four empty lists.
        if (!rs.isOpen())
            return false;
        for (int i = 0; i < 4 && !rs.eof(); ++i)
            stored[i] = rs.text(i).trimmed();
    }
    if (!Elim_sql(QStringLiteral("delete from [IMPUESTO_CTIM] where [IMPUESTO_CTIM].impu_rgt=") + key))
        return false;
    QStringList lists;
    // The size of lists doubles as the index of the kind in work: it is 0 for the first kind and 2
    // for the third, which picks the stored list to be matched with the new codes.
    for (const QStringList& keys : links.categories) {
        QStringList codes;
        for (const QString& ctim : keys) {
            if (!Grab_sql(QStringLiteral("insert into [IMPUESTO_CTIM] (impu_rgt, ctim_rgt) values (%1,%2)")
                              .arg(key, Lite_rgt(ctim))))
                return false;
            codes << Rspt_sql(QStringLiteral("select [CATEIMPO_PRIN].ctim_cti from [CATEIMPO_PRIN] "
                                             "where [CATEIMPO_PRIN].ctim_rgt=")
                              + Lite_rgt(ctim));
        }
        lists << Cids_ret(stored[lists.size()], codes);
    }
    if (!Elim_sql(QStringLiteral("delete from [IMPUESTO_RELA] where [IMPUESTO_RELA].impu_rgt=") + key))
        return false;
    QStringList related;
    // The same pattern for the base: the row takes the related tax's key, the list its impu_imp
    // code.
    for (const QString& impu : links.related) {
        if (!Grab_sql(QStringLiteral("insert into [IMPUESTO_RELA] (impu_rgt, impu_rgt_rela) values (%1,%2)")
                          .arg(key, Lite_rgt(impu))))
            return false;
        related << Rspt_sql(QStringLiteral("select [IMPUESTO_PRIN].impu_imp from [IMPUESTO_PRIN] "
                                           "where [IMPUESTO_PRIN].impu_rgt=")
                            + Lite_rgt(impu));
    }
    return Grab_sql(QStringLiteral("update [IMPUESTO_PRIN] set cids_imp_arti=%1, cids_imp_enti=%2, "
                                   "cids_imp_tcom=%3, cids_imp_rela=%4 where [IMPUESTO_PRIN].impu_rgt=%5")
                        .arg(Cids_lit(lists[0]), Cids_lit(lists[1]), Cids_lit(lists[2]),
                             Cids_lit(Cids_ret(stored[3], related)), key));
}

bool Ctim_grb(int rgt, const QString& typed, const QString& kind, const QStringList& taxes, QString& why)
{
    // Cleared first, so that a text left from an earlier call cannot pass for a refusal.
    why.clear();
    const QString key = Lite_rgt(rgt);
    const QString code = Norm_txt(typed);
    // For a kind outside A, E and T this is -1, and then no tax's list takes the code.
    const int own = listOf(kind);
    // The code leaves every tax's lists but the one of its kind in each tax checked, which it joins
    // at the end, or where it stands when it is there already.
    for (Recordset rs = Abre_rst(QStringLiteral("select [IMPUESTO_PRIN].impu_rgt, [IMPUESTO_PRIN].impu_imp, "
                                                "[IMPUESTO_PRIN].cids_imp_arti, [IMPUESTO_PRIN].cids_imp_enti, "
                                                "[IMPUESTO_PRIN].cids_imp_tcom from [IMPUESTO_PRIN] "
                                                "order by impu_rgt"));
         rs.isOpen() && !rs.eof(); rs.moveNext()) {
        // The keys in taxes are compared as text, so they must be written just as the recordset
        // returns them.
        const bool joins = own >= 0 && taxes.contains(rs.text(0));
        QString lists[3];
        // List i is in column 2 + i. With kind "E", own is 1: a checked tax gets the code in
        // cids_imp_enti and loses it from the other two, and an unchecked tax loses it from all
        // three.
        for (int i = 0; i < 3; ++i)
            lists[i] = joins && i == own ? Cids_agr(rs.text(2 + i), code) : Cids_sac(rs.text(2 + i), code);
        // A list of exactly CodeListMembers codes is still accepted. Taxes earlier in the loop are
        // already updated when this refuses, so the caller must not commit after false.
        if (joins && Cids_cnt(lists[own]) > CodeListMembers) {
            why = QStringLiteral("El Impuesto ") + rs.text(1).trimmed()
                  + QStringLiteral(" No Admite Más de %1 Categorías de un Mismo Tipo !!").arg(CodeListMembers);
            return false;
        }
        if (!Grab_sql(QStringLiteral("update [IMPUESTO_PRIN] set cids_imp_arti=%1, cids_imp_enti=%2, "
                                     "cids_imp_tcom=%3 where [IMPUESTO_PRIN].impu_rgt=%4")
                          .arg(Cids_lit(lists[0]), Cids_lit(lists[1]), Cids_lit(lists[2]), Lite_rgt(rs.text(0)))))
            return false;
    }
    // The category's rows are replaced as a whole, so a tax no longer checked loses its link here.
    if (!Elim_sql(QStringLiteral("delete from [IMPUESTO_CTIM] where [IMPUESTO_CTIM].ctim_rgt=") + key))
        return false;
    for (const QString& impu : taxes)
        if (!Grab_sql(QStringLiteral("insert into [IMPUESTO_CTIM] (ctim_rgt, impu_rgt) values (%1,%2)")
                          .arg(key, Lite_rgt(impu))))
            return false;
    return true;
}

} // namespace velmor
