/*
 * Shows the past documents, articles or values of an entity on request. Loading a record or
 * changing the tab only empties the list; Hist_act then asks the form for the type and code of
 * that moment, runs the selected tab's query and builds the rows through rowOf. The first column
 * of each row carries the key with which Hist_ver opens the document, so it must stay first in
 * every tab.
 */
#include "documents/entities/entityhistory.h"

#include "core/params.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "core/values.h"
#include "documents/docform/recordopening.h"
#include "documents/entities/logic/entitytabs.h"
#include "framework/activity.h"
#include "framework/listviews.h"
#include "framework/startparams.h"
#include "framework/vocabulary.h"

#include <QHeaderView>
#include <QTabBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velmor::documents {

namespace {

const QString AmountMask = QStringLiteral("###,###,##0.00");

// An empty or invalid date gives an empty text.
QString dayOf(const QVariant& v) { return v.toDate().toString(QStringLiteral("dd/MM/yyyy")); }

// The row of a record read for the tab, in the list's column order.
QList<QVariant> rowOf(const QString& tab, const Recordset& rs)
{
    // The first four columns are common to the tabs, the fourth joining fields 3 and 4. The rest
    // must follow the headings that Hist_cols gives for the same tab.
    QList<QVariant> row{rs.text(0), dayOf(rs.field(1)), rs.text(2), Hist_num(rs.text(3), rs.text(4))};
    if (tab == QLatin1String("C"))
        return row << Form_num(rs.field(5), AmountMask) << rs.text(6);
    // Field 5 is left blank when field 6 is "ESC". Fields 8 and 10 take the quantity mask and come
    // before field 9, which takes another, so the column order isn't the query's.
    if (tab == QLatin1String("A"))
        return row << (rs.text(6).trimmed() == QLatin1String("ESC") ? QString() : rs.text(5)) << rs.text(7)
                   << Form_num(rs.field(8), inicio().Fecn_par) << Form_num(rs.field(10), inicio().Fecn_par)
                   << Form_num(rs.field(9), inicio().Fepr_par);
    // Reached by "V". Field 12 is shown between 6 and 7, and field 11 closes the row.
    return row << rs.text(5) << rs.text(6) << rs.text(12) << rs.text(7) << rs.text(8)
               << Form_num(rs.field(9), AmountMask) << dayOf(rs.field(10)) << rs.text(11);
}

} // namespace

EntityHistory::EntityHistory(QWidget* parent, std::function<QString()> type, std::function<QString()> code)
    : QObject(parent), type_(std::move(type)), code_(std::move(code))
{
    if (!parent->layout())
        new QVBoxLayout(parent);
    Hist_bar = Tool_new(parent, QStringLiteral("Hist_bar"), {Act::Actualizar, Act::VerComprobante},
                        [this](const QString& word) {
                            if (word == Act::Actualizar)
                                Hist_act();
                            else
                                Hist_ver();
                        });
    Relacion = Ctrl_new<QTabBar>(parent, QStringLiteral("Relacion"));
    // The key is kept as tab data, so captions and their order can change without touching the
    // code that compares "C", "A" and "V".
    for (const auto& [caption, key] : {std::pair{"Comprobantes", "C"}, {"Artículos", "A"}, {"Valores", "V"}}) {
        const int i = Relacion->addTab(QString::fromUtf8(caption));
        Relacion->setTabData(i, QString::fromLatin1(key));
    }
    Hist_lvw = Ctrl_new<QTreeWidget>(parent, QStringLiteral("Hist_lvw"));
    Hist_lvw->setRootIsDecorated(false);
    reset();
    // Connected after the tabs and the list exist: adding the first tab already emits
    // currentChanged, and reset() would then use a list not yet made.
    connect(Relacion, &QTabBar::currentChanged, this, [this] { reset(); });
    Dblc_lvw(Hist_lvw, [this] { Hist_ver(); });
    // Orde_lvw is given the column counted from 1, so a click on the first heading passes 1.
    connect(Hist_lvw->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { Orde_lvw(Hist_lvw, column + 1); });
}

void EntityHistory::reset()
{
    // Rows and headings go together, since those of one tab don't fit another.
    Hist_lvw->clear();
    Cols_lvw(Hist_lvw, QStringLiteral("|"));
}

QString EntityHistory::tabKey() const { return Relacion->tabData(Relacion->currentIndex()).toString(); }

void EntityHistory::Hist_act()
{
    Acti_vnt(QStringLiteral("I"), QStringLiteral("RIS"));
    const QString tab = tabKey();
    // An empty query leaves the list as it stands; the closing activity call is still made.
    const QString sql = Hist_sql(tab, par().Urgt_par.toInt(), type_(), code_());
    if (!sql.isEmpty()) {
        Cols_lvw(Hist_lvw, Hist_cols(tab));
        Recordset rs = Abre_rst(sql, true);
        Acti_vnt(QStringLiteral("A"), QStringLiteral("IIH"));
        // The old rows are dropped after the query has been opened, just before the new ones go
        // in.
        Hist_lvw->clear();
        for (; !rs.eof(); rs.moveNext())
            Agre_lvw(Hist_lvw, rowOf(tab, rs));
        // Makes the first row current, so that there is a row to open without a click.
        if (Hist_lvw->topLevelItemCount() > 0 && !Hist_lvw->currentItem())
            Hist_lvw->setCurrentItem(Hist_lvw->topLevelItem(0));
    }
    Acti_vnt(QStringLiteral("F"), QString());
}

void EntityHistory::Hist_ver()
{
    if (Hist_lvw->topLevelItemCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    // Without a current row the first one is opened; the list isn't empty at this point.
    const QTreeWidgetItem* row = Hist_lvw->currentItem() ? Hist_lvw->currentItem() : Hist_lvw->topLevelItem(0);
    Comp_abr(row->text(0));
}

void EntityHistory::loadRecord(const RecordContext& context)
{
    // Nothing is read at load: the query waits for "Actualizar".
    Q_UNUSED(context);
    reset();
}

void EntityHistory::clearRecord() { reset(); }

// Ignored because the tab changes no data, so it stays usable while the record can't be edited.
void EntityHistory::setEditable(bool editable) { Q_UNUSED(editable); }

bool EntityHistory::saveRecord(const RecordContext& context)
{
    // Must be true, as a false would make RecordSections::save stop the whole save.
    Q_UNUSED(context);
    return true;
}

} // namespace velmor::documents
