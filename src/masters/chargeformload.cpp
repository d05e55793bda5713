// The reading of a charge into the catalogue: every grid and list lists all its candidate lines
// (coverage plans, professionals, cost factors, warehouses, suppliers that are not cancelled),
// each followed by the charge's stored values for it.
#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"
#include "framework/combos.h"
#include "framework/listviews.h"
#include "framework/richtext.h"
#include "framework/sheet.h"
#include "framework/startparams.h"
#include "masters/FrmCARG.h"
#include "masters/logic/charges.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>

namespace velmor {

namespace {

// The charge's own rows of a detail table, by its code.
QString ofCharge(const QString& alias, const QString& code)
{
    // The code goes into the SQL as it comes, so callers pass a finished literal, as Carg_lee
    // makes with Lite_txt. The inner join leaves no row when no charge has the code, and then only
    // the candidate lines come back. Both placeholders are replaced in one pass, so a percent sign
    // inside the code is not expanded again.
    return QStringLiteral(" join [CARGOS_PRIN] p on p.carg_rgt = %1.carg_rgt and p.carg_crg = %2").arg(alias, code);
}

// A stored value into the cell of the last line: Null leaves it empty.
void putAmount(Sheet* sheet, int column, const Recordset& rs, int field)
{
    // Sheet counts its lines from 1, so lines() is also the number of the last one. A stored 0 is
    // still put in the cell: only Null is skipped.
    if (sheet->lines() > 0 && !rs.isNull(field))
        sheet->setAmount(sheet->lines(), column, Decimal::fromVariant(rs.field(field)));
}

// Before filling: the grid disabled and cut to its heading row. After: painted, the current row
// on the first line, enabled again.
void startGrid(Sheet* sheet)
{
    // The spans that mergeCoverages made for the charge read before are dropped here, as they
    // would otherwise cover lines of the new one.
    sheet->grid()->setEnabled(false);
    sheet->grid()->clearSpans();
    sheet->clearLines();
}

// firstInput is the column where typing starts. QTableWidget counts rows from 0, so the first line
// is row 0 here, and a grid without lines gets -1, -1, which means no current cell.
void endGrid(Sheet* sheet, int firstInput)
{
    sheet->paint();
    QTableWidget* grid = sheet->grid();
    grid->setCurrentCell(sheet->lines() > 0 ? 0 : -1, sheet->lines() > 0 ? firstInput : -1);
    grid->setEnabled(true);
}

// A coverage's name shows once over the lines of its plans.
void mergeCoverages(QTableWidget* grid)
{
    // Groups are told by column 0, the coverage's key, so two coverages of the same name stay
    // apart. The loop runs one step past the last row to close the last group, and the end test
    // comes first so that key() is not asked for that row. With keys A, A, B: at r = 2 the key
    // changes and rows 0 and 1 are joined; at r = 3 the group of B holds one row and needs no
    // span. An empty grid never enters the loop.
    int first = 0;
    for (int r = 1; r <= grid->rowCount(); ++r) {
        const auto key = [grid](int row) {
            const QTableWidgetItem* item = grid->item(row, 0);
            return item ? item->text() : QString();
        };
        if (r == grid->rowCount() || key(r) != key(first)) {
            if (r - first > 1)
                grid->setSpan(first, 1, r - first, 1);
            first = r;
        }
    }
}

} // namespace

// Fills the whole card for the code in Carg_trb. The row serves only the header record and the
// plain requirement, and may be null; each list runs its own query by the code, so candidate lines
// appear even for a code with no charge yet.
void FrmCARG::Carg_lee(const Recordset* row)
{
    const QString code = Lite_txt(Carg_trb->text());
    // Each reader below, except the stock one, adds the keys of the rows it finds, and Grab_det
    // uses them to tell a line the user emptied from one that was never stored. Clearing must come
    // first, or keys of the charge shown before would remain.
    stored_.clear();
    Obra_lee(code);
    Paci_lee(code);
    Prof_lee(code);
    Cost_lee(code);
    Estr_lee(code);
    Requ_lee(code);
    Exis_lee(code);
    Prec_lee(code);
    prin.read(row);
    // The whole numbers of the header show 0 rather than nothing.
    for (QLineEdit* box : {Expl_trb, Crit_trb, Mini_trb, Maxi_trb})
        if (box->text().isEmpty())
            box->setText(QStringLiteral("0"));
    // A requirement stored only as plain text shows as such.
    if (row && plainText(Requ_trb_gene).isEmpty() && !row->isNull(row->fieldIndex(QStringLiteral("requ_crd"))))
        Requ_trb_gene->setPlainText(row->text(QStringLiteral("requ_crd")));
}

// Coverages without per-plan fees give one line each, and the others one line per plan. Parts 0
// and 2 of the union list these candidates, parts 1 and 3 the charge's values for them. Sorting by
// name, key, plan and part puts a stored row right behind its candidate: with plans A and B and a
// value for B the rows come as 2-A, 2-B, 3-B, and the last fills B's line.
void FrmCARG::Obra_lee(const QString& code)
{
    startGrid(obra_);
    // The stored parts repeat the conditions of their candidates, so no stored row comes without
    // its line. Rows of a cancelled coverage, or of one that has changed between general and
    // per-plan fees, are not read; having no line and no key in stored_, they are not touched by
    // the save either.
    const QString sql =
        QStringLiteral(
            "select 0 as orden, o.obra_rgt, o.nomb_obr, '' as plan, o.limi_obr_prac, "
            "null as alte, null as impo, null as maxm, null as maxa "
            "from [OBRASOCI_PRIN] o where o.anul is null and coalesce(o.aran_obr_plan, 0) = 0 "
            "union all "
            "select 1, o.obra_rgt, o.nomb_obr, '', o.limi_obr_prac, c.alte_cro, c.impo_cro, c.maxm_cro, c.maxa_cro "
            "from [CARGOS_OBRA] c%1 join [OBRASOCI_PRIN] o on o.obra_rgt = c.obra_rgt "
            "where o.anul is null and coalesce(o.aran_obr_plan, 0) = 0 "
            "union all "
            "select 2, o.obra_rgt, o.nomb_obr, l.plan_obp, o.limi_obr_prac, null, null, null, null "
            "from [OBRASOCI_PLAN] l join [OBRASOCI_PRIN] o on o.obra_rgt = l.obra_rgt "
            "where o.anul is null and o.aran_obr_plan = 1 "
            "union all "
            "select 3, o.obra_rgt, o.nomb_obr, l.plan_obp, o.limi_obr_prac, c.alte_crp, c.impo_crp, c.maxm_crp, "
            "c.maxa_crp "
            "from [CARGOS_PLAN] c%2 join [OBRASOCI_PLAN] l on l.obra_rgt = c.obra_rgt and l.plan_obp = c.plan_crp "
            "join [OBRASOCI_PRIN] o on o.obra_rgt = c.obra_rgt where o.anul is null and o.aran_obr_plan = 1 "
            "order by 3, 2, 4, 1")
            .arg(ofCharge(QStringLiteral("c"), code), ofCharge(QStringLiteral("c"), code));
    for (Recordset rs = Abre_rst(sql); rs.isOpen() && !rs.eof(); rs.moveNext()) {
        const int orden = rs.field(0).toInt();
        if (orden == 0 || orden == 2) {
            obra_->addLine({rs.text(1), rs.text(2), rs.text(3), rs.text(3), QString(), QString(), QString(), QString(),
                            rs.text(4)});
        } else if (obra_->lines() > 0) {
            // The key is built from the same texts that addLine put in columns 0 and 2, because
            // Grab_det rebuilds it from those cells. A different form of the same value would make
            // a stored line look new.
            stored_.insert(orden == 1 ? Line_key(QStringLiteral("CARGOS_OBRA"), {rs.text(1)})
                                      : Line_key(QStringLiteral("CARGOS_PLAN"), {rs.text(1), rs.text(3)}));
            obra_->setText(obra_->lines(), 4, rs.text(5));
            // The sheet has the plan twice, in columns 2 and 3, so fields 6 to 8 land one column
            // to the left, in 5 to 7.
            putAmount(obra_, 5, rs, 6);
            putAmount(obra_, 6, rs, 7);
            putAmount(obra_, 7, rs, 8);
        }
    }
    mergeCoverages(Obra_hoj);
    endGrid(obra_, 4);
}

// Lists the plans of every coverage not cancelled, whether its fees are per plan or not, so a
// coverage with no plan rows has no line here. The pairing of candidate and stored row works as in
// Obra_lee, with a single amount.
void FrmCARG::Paci_lee(const QString& code)
{
    startGrid(paci_);
    const QString sql =
        QStringLiteral("select 0 as orden, o.obra_rgt, o.nomb_obr, l.plan_obp, null as impo "
                       "from [OBRASOCI_PLAN] l join [OBRASOCI_PRIN] o on o.obra_rgt = l.obra_rgt where o.anul is null "
                       "union all "
                       "select 1, o.obra_rgt, o.nomb_obr, l.plan_obp, c.impo_crc "
                       "from [CARGOS_PACI] c%1 join [OBRASOCI_PLAN] l on l.obra_rgt = c.obra_rgt "
                       "and l.plan_obp = c.plan_crc join [OBRASOCI_PRIN] o on o.obra_rgt = c.obra_rgt "
                       "where o.anul is null "
                       "order by 3, 2, 4, 1")
            .arg(ofCharge(QStringLiteral("c"), code));
    for (Recordset rs = Abre_rst(sql); rs.isOpen() && !rs.eof(); rs.moveNext()) {
        if (rs.field(0).toInt() == 0)
            paci_->addLine({rs.text(1), rs.text(2), rs.text(3), rs.text(3), QString()});
        else if (paci_->lines() > 0) {
            stored_.insert(Line_key(QStringLiteral("CARGOS_PACI"), {rs.text(1), rs.text(3)}));
            putAmount(paci_, 4, rs, 4);
        }
    }
    mergeCoverages(Paci_hoj);
    endGrid(paci_, 4);
}

// CARGOS_PROF points to the professional by prof_rgt, but the line shows prof_prf and stored_ is
// keyed by it too. Grab_det turns the code back into the key through Prof_key. Sorting by code
// after the name keeps namesakes apart, so a stored amount follows its own professional.
void FrmCARG::Prof_lee(const QString& code)
{
    startGrid(prof_);
    const QString sql = QStringLiteral("select 0 as orden, f.prof_prf, f.nomb_prf, null as impo "
                                       "from [PROFESIO_PRIN] f where f.anul is null "
                                       "union all "
                                       "select 1, f.prof_prf, f.nomb_prf, c.impo_crf "
                                       "from [CARGOS_PROF] c%1 join [PROFESIO_PRIN] f on f.prof_rgt = c.prof_rgt "
                                       "where f.anul is null "
                                       "order by 3, 2, 1")
                            .arg(ofCharge(QStringLiteral("c"), code));
    for (Recordset rs = Abre_rst(sql); rs.isOpen() && !rs.eof(); rs.moveNext()) {
        if (rs.field(0).toInt() == 0)
            prof_->addLine({rs.text(1), rs.text(2), QString()});
        else if (prof_->lines() > 0) {
            stored_.insert(Line_key(QStringLiteral("CARGOS_PROF"), {rs.text(1)}));
            putAmount(prof_, 2, rs, 3);
        }
    }
    endGrid(prof_, 2);
}

// The factor's own order number comes first in the sort, then name and key, and the stored row
// last. Amount and percentage are separate columns, and either may be Null without the other.
void FrmCARG::Cost_lee(const QString& code)
{
    startGrid(cost_);
    const QString sql = QStringLiteral("select 0 as orden, k.ccrg_rgt, k.nomb_ccr, k.orde_ccr, null as impo, "
                                       "null as porc from [COSTCARG_PRIN] k where k.anul is null "
                                       "union all "
                                       "select 1, k.ccrg_rgt, k.nomb_ccr, k.orde_ccr, c.impo_crs, c.porc_crs "
                                       "from [CARGOS_COST] c%1 join [COSTCARG_PRIN] k on k.ccrg_rgt = c.ccrg_rgt "
                                       "where k.anul is null "
                                       "order by 4, 3, 2, 1")
                            .arg(ofCharge(QStringLiteral("c"), code));
    for (Recordset rs = Abre_rst(sql); rs.isOpen() && !rs.eof(); rs.moveNext()) {
        if (rs.field(0).toInt() == 0) {
            cost_->addLine({rs.text(1), rs.text(2), QString(), QString()});
        } else if (cost_->lines() > 0) {
            stored_.insert(Line_key(QStringLiteral("CARGOS_COST"), {rs.text(1)}));
            putAmount(cost_, 2, rs, 4);
            putAmount(cost_, 3, rs, 5);
        }
    }
    endGrid(cost_, 2);
}

// The structure has a fixed set of boxes instead of a grid, and a charge may store only some
// kinds. They are emptied first so that a kind without a row does not go on showing the previous
// charge's figures.
void FrmCARG::Estr_lee(const QString& code)
{
    for (int i = 0; i < StructureKinds; ++i) {
        Fact_trb[i]->clear();
        Cant_trb[i]->clear();
        Sele_cbx(Unid_cbx[i], QString());
    }
    const QString sql = QStringLiteral("select e.tucr_cre, e.fact_cre, e.cant_cre, e.ucrg_cre from [CARGOS_ESTR] e%1")
                            .arg(ofCharge(QStringLiteral("e"), code));
    for (Recordset rs = Abre_rst(sql); rs.isOpen() && !rs.eof(); rs.moveNext()) {
        // Tucr_idx counts from 1 and the box arrays from 0: index 2 fills the boxes at 1. A result
        // below 1 has no boxes and its row is passed over.
        const int i = Tucr_idx(rs.text(0)) - 1;
        if (i < 0)
            continue;
        // The key uses the code given back by Tucr_cod, not the text read, because Grab_det builds
        // its key in that way.
        stored_.insert(Line_key(QStringLiteral("CARGOS_ESTR"), {Tucr_cod(i + 1)}));
        Fact_trb[i]->setText(Form_num(rs.field(1), QStringLiteral("######0.00")));
        Cant_trb[i]->setText(rs.text(2));
        Sele_cbx(Unid_cbx[i], rs.text(3).trimmed());
    }
}

void FrmCARG::Requ_lee(const QString& code)
{
    // Clearing the editor would emit its change signals while the list is being rebuilt. The
    // blocker holds them back until the method returns.
    const QSignalBlocker quiet(Requ_trb_part);
    Requ_lvw_obra->clear();
    Requ_trb_part->clear();
    const QString sql =
        QStringLiteral("select 0 as orden, o.obra_rgt, o.nomb_obr, l.plan_obp, null as requ, null as rtfs "
                       "from [OBRASOCI_PLAN] l join [OBRASOCI_PRIN] o on o.obra_rgt = l.obra_rgt where o.anul is null "
                       "union all "
                       "select 1, o.obra_rgt, o.nomb_obr, l.plan_obp, c.requ_crq, c.requ_crq_rtfs "
                       "from [CARGOS_REQU] c%1 join [OBRASOCI_PLAN] l on l.obra_rgt = c.obra_rgt "
                       "and l.plan_obp = c.plan_crq join [OBRASOCI_PRIN] o on o.obra_rgt = c.obra_rgt "
                       "where o.anul is null "
                       "order by 3, 2, 4, 1")
            .arg(ofCharge(QStringLiteral("c"), code));
    // Points to the line added last, which belongs to the list. It is null until a candidate has
    // come, so a stored row cannot be written to a line that does not exist.
    QTreeWidgetItem* last = nullptr;
    QString coverage;
    for (Recordset rs = Abre_rst(sql); rs.isOpen() && !rs.eof(); rs.moveNext()) {
        if (rs.field(0).toInt() == 0) {
            // The coverage's name on its first plan only.
            const bool first = rs.text(1) != coverage;
            // Comparing with the previous row is enough because the sort keeps a coverage's plans
            // together. Columns 0 and 1 repeat key and plan on each line for the save, even where
            // the name in column 2 is left out.
            coverage = rs.text(1);
            last = Agre_lvw(Requ_lvw_obra,
                            {rs.text(1), rs.text(3), first ? rs.text(2) : QString(), rs.text(3), QString(), QString()});
        } else if (last) {
            // Column 4 gets the plain text and column 5 the formatted one. Grab_det writes both
            // back from these cells.
            stored_.insert(Line_key(QStringLiteral("CARGOS_REQU"), {rs.text(1), rs.text(3)}));
            last->setText(4, rs.text(4));
            last->setText(5, rs.text(5));
        }
    }
}

// Stock hangs from the article whose code equals the charge's, so the code is compared with
// arti_art. Nothing goes into stored_, since Grab_det writes no stock lines.
void FrmCARG::Exis_lee(const QString& code)
{
    Exis_lvw->clear();
    const QString sql = QStringLiteral("select 0 as orden, a.alma_alm, a.nomb_alm, null as cant, null as ubic "
                                       "from [ALMACENE_PRIN] a where a.anul is null "
                                       "union all "
                                       "select 1, a.alma_alm, a.nomb_alm, e.cant_exi, e.ubic_exi "
                                       "from [EXISTENC_PRIN] e join [ALMACENE_PRIN] a on a.alma_rgt = e.alma_rgt "
                                       "join [ARTICULO_PRIN] r on r.arti_rgt = e.arti_rgt "
                                       "where a.anul is null and r.arti_art = %1 "
                                       "order by 3, 2, 1")
                            .arg(code);
    QTreeWidgetItem* last = nullptr;
    for (Recordset rs = Abre_rst(sql); rs.isOpen() && !rs.eof(); rs.moveNext()) {
        if (rs.field(0).toInt() == 0) {
            last = Agre_lvw(Exis_lvw, {rs.text(1), rs.text(2), QString(), QString()});
        } else if (last) {
            setCell(last, 2, rs.field(3));
            last->setText(3, rs.text(4));
        }
    }
}

// Prices also belong to the article of the same code, and the candidates are the entities of type
// PRO. The supplier's key sits in column 2, from where the save takes it.
void FrmCARG::Prec_lee(const QString& code)
{
    Prec_lvw->clear();
    const QString sql = QStringLiteral("select 0 as orden, e.enti_rgt, e.nomb_ent, null as prec "
                                       "from [ENTIDADE_PRIN] e where e.tent_ent = 'PRO' and e.anul is null "
                                       "union all "
                                       "select 1, e.enti_rgt, e.nomb_ent, p.prec_ars "
                                       "from [ARTICULO_PREC] p join [ENTIDADE_PRIN] e on e.enti_rgt = p.enti_rgt "
                                       "join [ARTICULO_PRIN] r on r.arti_rgt = p.arti_rgt "
                                       "where e.tent_ent = 'PRO' and e.anul is null and r.arti_art = %1 "
                                       "order by 3, 2, 1")
                            .arg(code);
    QTreeWidgetItem* last = nullptr;
    for (Recordset rs = Abre_rst(sql); rs.isOpen() && !rs.eof(); rs.moveNext()) {
        if (rs.field(0).toInt() == 0) {
            last = Agre_lvw(Prec_lvw, {rs.text(2), QString(), rs.text(1)});
        } else if (last) {
            // The key is noted before the price is looked at. A row stored with a Null or zero
            // price shows an empty cell, yet it counts as stored, so the save still handles it.
            stored_.insert(Line_key(QStringLiteral("ARTICULO_PREC"), {rs.text(1)}));
            if (rs.isNull(3) || Decimal::fromVariant(rs.field(3)).isZero())
                continue;
            // The exact price stays beside the text shown through the mask; typing drops it.
            setCell(last, 1, QVariant::fromValue(Decimal::fromVariant(rs.field(3))), inicio().Fepr_par);
        }
    }
    if (Prec_lvw->topLevelItemCount() > 0)
        Prec_lvw->setCurrentItem(Prec_lvw->topLevelItem(0));
}

} // namespace velmor
