// The current-account form's output: the list mailed, or written into the statement workbook, one per entity when
// several are selected.
#include "accounts/FrmCCTE.h"
#include "accounts/accountlist.h"
#include "accounts/cctemodes.h"
#include "accounts/logic/entityfacts.h"
#include "accounts/logic/outputnames.h"
#include "framework/combos.h"
#include "framework/output.h"
#include "framework/outputtarget.h"
#include "framework/progress.h"
#include "framework/startparams.h"
#include "framework/templates.h"
#include "framework/vocabulary.h"
#include "platform/workbook/workbook.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>

namespace velmor {

using namespace accounts;
using namespace ccte;

namespace {

// List columns 1 to 8 become sheet columns A to H. Column 0, the key, and the columns from 9 on
// stay out of the workbook. Dates and amounts go through their own cell converters instead of
// being written as plain text.
QList<workbook::Value> documentRow(const QTreeWidgetItem* item)
{
    return {workbook::Value(item->text(1)), workbook::Value(item->text(2)), dateCell(item->text(3)),
            dateCell(item->text(4)),        amountCell(item->text(5)),      amountCell(item->text(6)),
            amountCell(item->text(7)),      workbook::Value(item->text(8))};
}

} // namespace

void FrmCCTE::output(const QString& word)
{
    if (word == Act::Enviar) {
        const QString to = Enti_mai(Enti_rgx->text());
        Sali_mai(to, QString(), QString(), QStringLiteral("CUENTA CORRIENTE ") + Nomb_trb_enti->text());
    } else {
        Sali_acc(word);
    }
    // Sali_mai or Sali_acc runs first because the workbook is written only when Sali_par holds
    // something afterwards.
    if (inicio().Sali_par.isEmpty())
        return;
    const QString m = mode();
    if (in(m, QStringLiteral("CNP,SLD,GSC,GSP,"))) {
        Hoja_cte();
    } else if (m == u"CNM") {
        // The count takes in headings and document rows alike, while Hoja_ent picks entities by
        // their selected heading rows. With one selected row or none, the whole list goes into one
        // workbook.
        int selected = 0;
        for (int i = 0; i < Anal_lvw->topLevelItemCount(); ++i)
            selected += Anal_lvw->topLevelItem(i)->isSelected() ? 1 : 0;
        if (selected > 1)
            Hoja_ent();
        else
            Hoja_cte();
    }
}

// The entity's fields on row 1 of the second sheet.
void FrmCCTE::writeEntity(const QStringList& fields)
{
    // The fields fill row 1 from column A, so three of them take A:C. Sheet 1 is selected again at
    // the end, even when there were no fields, because the callers go on writing their rows there.
    Sele_hoj(2);
    if (!fields.isEmpty()) {
        QList<workbook::Value> values;
        for (const QString& field : fields)
            values << workbook::Value(field);
        Llen_rng(values, QStringLiteral("A:") + Colu_xls(static_cast<int>(fields.size())), 1);
    }
    Sele_hoj(1);
}

// Writes the whole list into one workbook: a title row where the mode has one, then a sheet row
// for each list row. r is the last row written, so it is raised before a row is filled.
void FrmCCTE::Hoja_cte()
{
    const QString m = mode();
    // The run is a named local so that it lasts until the method returns, also on the early return
    // below.
    const SheetRun run(Anal_bar, true);
    if (!Abre_pln(par().Plan_par, QStringLiteral("FrmCCTE")))
        return;
    const bool balances = m == u"SLD";
    // CNM writes on sheet 3 and SLD on sheet 4; the other modes stay on the sheet that Abre_pln
    // leaves selected.
    if (m == u"CNM")
        Sele_hoj(3, QStringLiteral("Limpie"));
    else if (balances)
        Sele_hoj(4, QStringLiteral("Limpie"));
    const int last = balances ? 7 : 8;
    int r = Fila_tit();
    // CNM gets no title here, since its list carries a heading row for each entity. Balances are
    // titled with their date, the other modes with the entity's name and code.
    if (m != u"CNM") {
        ++r;
        Band_xls(r, last, workbook::Line::Double, true);
        Llen_rng(workbook::Value(
                     balances ? QStringLiteral("*") + Fech_trb->date().toString(QStringLiteral("dd/MM/yyyy"))
                                    + QStringLiteral("*")
                              : Nomb_trb_enti->text() + QStringLiteral("    (") + Enti_trb->text() + QLatin1Char(')')),
                 QStringLiteral("A:A"), r);
    }
    // writeEntity ends on sheet 1, so calling it for CNM or SLD would move the rows off sheet 3 or
    // 4.
    if (in(m, OneEntityModes)) {
        writeEntity(Enti_hoj(shownEntity_));
    }
    const int rows = Anal_lvw->topLevelItemCount();
    Avan_prg(QStringLiteral("I"), rows);
    const QString type = Codi_cbx(Tent_cbx).text();
    for (int i = 0; i < rows; ++i) {
        const QTreeWidgetItem* item = Anal_lvw->topLevelItem(i);
        Avan_prg(QStringLiteral("A"));
        ++r;
        if (!balances) {
            // In CNM a row without a date is a heading and gets a dashed band with its name only.
            // TOTAL has no date either, so it is told apart by its text and keeps its amount.
            if (m == u"CNM" && item->text(1) != u"TOTAL" && item->text(3).trimmed().isEmpty()) {
                Band_xls(r, 8, workbook::Line::Dashed, false);
                Llen_rng(workbook::Value(item->text(1)), QStringLiteral("A:A"), r);
            } else {
                Llen_rng(documentRow(item), QStringLiteral("A:H"), r);
            }
        } else if (Tipo_trb0->isChecked()) {
            // List column 0 holds the entity key, so the sheet's first column takes the type from
            // the combo instead. The credit limit, list column 7, is not written.
            Llen_rng({workbook::Value(type), workbook::Value(item->text(1)), workbook::Value(item->text(2)),
                      amountCell(item->text(3)), amountCell(item->text(4)), amountCell(item->text(5)),
                      amountCell(item->text(6))},
                     QStringLiteral("A:G"), r);
        } else {
            Llen_rng({workbook::Value(type), workbook::Value(item->text(1)), workbook::Value(item->text(2)),
                      amountCell(item->text(3)), amountCell(item->text(4))},
                     QStringLiteral("A:E"), r);
        }
    }
    Fina_xls(r, last);
}

// One workbook per selected entity, each in a file of its own when the target is a file.
void FrmCCTE::Hoja_ent()
{
    const SheetRun run(Anal_bar, true);
    // The starting target is kept because setTarget replaces it inside the loop. Each name is
    // built from base.text, not from the previous entity's name, and used carries the names
    // already given from one call to the next.
    const OutputTarget base = currentTarget();
    const bool named = base.kind == OutputTarget::Kind::File || base.kind == OutputTarget::Kind::WebPage;
    QSet<QString> used;
    const int rows = Anal_lvw->topLevelItemCount();
    // The loop header has no step: a skipped row advances i by one, and the inner loop leaves it
    // on the next heading. With rows E5, document, document, E9 and E5 selected, i goes from 0 to
    // 3, and E9 is looked at next.
    for (int i = 0; i < rows;) {
        const QTreeWidgetItem* head = Anal_lvw->topLevelItem(i);
        if (!head->text(0).startsWith(QLatin1Char('E')) || !head->isSelected()) {
            ++i;
            continue;
        }
        if (!Abre_pln(par().Plan_par, QStringLiteral("FrmCCTE")))
            break;
        int r = Fila_tit();
        const QString key = head->text(0).mid(1);
        writeEntity(Enti_vie(key));
        const EntityName who = Enti_nom(key);
        // Each entity's rows end at the next entity; the closing blank and total rows are the
        // whole list's, not the last entity's.
        for (++i; i < rows && !Anal_lvw->topLevelItem(i)->text(0).startsWith(QLatin1Char('E')); ++i) {
            const QTreeWidgetItem* item = Anal_lvw->topLevelItem(i);
            // An opening balance row has the key "0", not an empty one, so it passes this test and
            // is written.
            if (item->text(0).isEmpty() && (item->text(1).isEmpty() || item->text(1) == u"TOTAL"))
                continue;
            Avan_prg(QStringLiteral("A"));
            Llen_rng(documentRow(item), QStringLiteral("A:H"), ++r);
        }
        if (named) {
            OutputTarget t = base;
            t.text = Nomb_sal(base.text, who.name, who.code, used);
            setTarget(t);
        }
        Fina_xls(r, 8);
    }
}

} // namespace velmor
