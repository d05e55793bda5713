/*
 * Turns a query's rows into list items, and a list's texts into workbook cells. Filling ends in a
 * message box when the rows left documents out of their sums. A workbook run is bracketed by a
 * SheetRun object, which holds the toolbar locked while the caller writes cells and title bands.
 * The sheet is not passed along: the band drawing takes the current one of plantilla() and does
 * nothing without it. Fina_xls comes last, because it hands the workbook over.
 */
#include "accounts/accountlist.h"

#include "accounts/logic/pickers.h"
#include "core/literals.h"
#include "core/params.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "core/values.h"
#include "framework/activity.h"
#include "framework/combos.h"
#include "framework/commandbar.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/output.h"
#include "framework/panels.h"
#include "framework/progress.h"
#include "framework/startparams.h"
#include "framework/templates.h"
#include "framework/vocabulary.h"
#include "lookups/logic/branches.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace velmor::accounts {

void Fill_lvw(QTreeWidget* list, const ListRows& rows)
{
    Acti_vnt(QStringLiteral("A"), QStringLiteral("IIH"));
    list->clear();
    const QColor red = colorFromSystem(255);
    for (const ListRow& r : rows) {
        QList<QVariant> values;
        for (const QString& c : r.cells)
            values << c;
        QTreeWidgetItem* item = Agre_lvw(list, values);
        // Column 0 keeps its normal colour, since it also carries the heading icon.
        if (r.red)
            for (int c = 1; c < list->columnCount(); ++c)
                item->setForeground(c, red);
        if (r.notes)
            Icrp_lvw(item, QStringLiteral("Notas"), 10);
        if (r.state)
            Icrp_lvw(item, QStringLiteral("Estado"), 11);
        if (r.header)
            item->setIcon(0, actionIcon(QStringLiteral("Entidades")));
    }
    Sinp_msg(Sinp_doc(rows));
}

void Sinp_msg(const QStringList& documents)
{
    if (documents.isEmpty())
        return;
    // A long list is cut: the user learns that there are more.
    constexpr int Shown = 20;
    // With 23 documents the first 20 are named and ", ..." follows; with exactly 20 nothing is
    // added.
    QString names = documents.mid(0, Shown).join(QStringLiteral(", "));
    if (documents.size() > Shown)
        names += QStringLiteral(", ...");
    Mens_box(QStringLiteral("Existen Comprobantes sin Paridad, no Computados en los Importes: ") + names
                 + QStringLiteral(" !!"),
             MB::Exclamation);
}

void Merc_pint(QPushButton* button)
{
    Pint_lst(button, Merc_lst_sql(), QStringLiteral("merc_rgt"), QStringLiteral("nomb_mer"),
             QStringLiteral("|<Mercado") + QString(67, QLatin1Char(' ')));
}

void Enti_pint(QPushButton* button, QComboBox* entityType)
{
    Pint_lst(button, Enti_lst_sql(Codi_cbx(entityType).text()), QStringLiteral("enti_ent"), QStringLiteral("nomb_ent"),
             QStringLiteral("<Código|<Razón Social") + QString(46, QLatin1Char(' ')));
}

void Pari_vis(QComboBox* currency, QRadioButton* historic, QRadioButton* current)
{
    // Choosing a single currency hides both buttons but leaves the historic one checked, so a
    // filter that reads it still gets a definite answer. Each call also drops an earlier choice of
    // current parity.
    const bool unified = Codi_cbx(currency).isEmpty();
    historic->setChecked(true);
    historic->setVisible(unified);
    current->setVisible(unified);
}

void Foco_ini(const QList<QWidget*>& order)
{
    // Visibility is asked relative to the window, so this also works before the window itself is
    // on screen.
    for (QWidget* w : order)
        if (w && w->isVisibleTo(w->window()) && w->isEnabled() && w->focusPolicy() != Qt::NoFocus) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
}

workbook::Value amountCell(const QString& shown)
{
    // A blank text gives an empty cell, not a zero.
    if (shown.trimmed().isEmpty())
        return {};
    return cellValue(QVariant::fromValue(Valr_imp(shown).normalized()));
}

workbook::Value dateCell(const QString& shown)
{
    // A text that is no real date, such as "31/02/2024", goes into the cell as it stands.
    const QDate d = QDate::fromString(shown.trimmed(), QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? workbook::Value(d) : workbook::Value(shown);
}

void Band_xls(int row, int last, workbook::Line line, bool solid)
{
    workbook::Sheet* sheet = plantilla().current();
    if (!sheet)
        return;
    const workbook::Range r{row, 1, row, last};
    sheet->setFont(r, workbook::FontChange{.bold = true, .italic = true});
    if (solid)
        sheet->setFill(r, 0xC0C0C0);
    // Each cell's own border is read first and only its top and bottom change, so side lines
    // already there survive.
    for (int c = 1; c <= last; ++c) {
        workbook::Border b = sheet->format(row, c).border;
        b.top = line;
        b.bottom = line;
        sheet->setBorder(workbook::Range::cell(row, c), b);
    }
    sheet->setAlignment(r, workbook::Alignment{.horizontal = workbook::HAlign::Center});
    sheet->merge(r);
}

void Fina_xls(int row, int last)
{
    Bord_inf(row, last);
    Ejec_mac(QStringLiteral("ZERN"));
    Sali_pln();
}

SheetRun::SheetRun(QToolBar* bar, bool activity) : bar_(bar), activity_(activity)
{
    lockBar(bar_, true);
    if (activity_)
        Acti_vnt(QStringLiteral("I"), QStringLiteral("TIE"));
}

SheetRun::~SheetRun()
{
    // Being in the destructor, this also runs on an early return from the output.
    Avan_prg(QStringLiteral("F"));
    if (activity_)
        Acti_vnt(QStringLiteral("F"), QString());
    lockBar(bar_, false);
}

} // namespace velmor::accounts
