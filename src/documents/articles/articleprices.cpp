/*
 * Shows and saves where an article is stocked and what it costs: a list of locations with an entry
 * panel, and three price lists behind tabs, for price lists, customers and suppliers. Prices are
 * typed straight onto the selected row: eventFilter catches the keys and priceKey edits the cell.
 * Cells hold the exact value loaded beside the masked text until typing replaces it, and
 * cellNumber picks the right one at saving. loadRecord fills the lists, editable_ decides whether
 * price keys act, and saveRecord writes locations, then price lists, then entity prices.
 */
#include "documents/articles/articleprices.h"

#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "core/values.h"
#include "documents/articles/logic/articletabs.h"
#include "framework/actions.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/masterlookup.h"
#include "framework/panels.h"
#include "framework/startparams.h"
#include "framework/vocabulary.h"

#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velmor::documents {

namespace {

// Members up to Maxi are also indexes into Exis_dat. Cant has no box: the quantity is shown in the
// list but not entered here.
enum ExisColumn { Alma, Nalm, Eexi, Ubic, Mini, Maxi, Cant };
// EditKey is an unlabelled column; a row where it is empty cannot be typed on and is not saved.
enum ListColumn { EditKey, Desc, Mone, Prec, Marg, Boni, Vige };
enum EntityColumn { Razo, Epre, Obse };

const char* const ValueProperty = "Value";
// Set on a list while the next key should act on the whole price, cleared by priceKey after the
// first one.
const char* const FreshProperty = "Fresh";
// Dates are written to the Vige column in this shape and read back from that text when saving.
const QString DayShape = QStringLiteral("dd/MM/yyyy");
const QString Percent = QStringLiteral("##0.00");

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

// A number shown through a mask (empty when zero) that keeps its exact value in the cell.
void showValue(QTreeWidgetItem* item, int column, const QVariant& value, const QString& mask)
{
    // A null stays apart from zero: the text is empty and the cell holds no value, not a Decimal
    // of 0.
    const bool null = !value.isValid() || value.isNull();
    item->setText(column, null ? QString() : Form_num(value, mask));
    item->setData(column, CellRole::Value, null ? QVariant() : QVariant::fromValue(Decimal::fromVariant(value)));
}

// The exact number of a cell: the value it was loaded with, or its text as typed.
Decimal cellNumber(const QTreeWidgetItem* item, int column)
{
    const QVariant v = cellValue(item, column);
    // The type of the stored value tells the cases apart: a Decimal was loaded and is exact,
    // whereas typeText leaves a string, so the text is read as a number.
    if (v.userType() == qMetaTypeId<Decimal>())
        return v.value<Decimal>();
    return Valr_mon(item->text(column));
}

// A typed price replaces the text: the exact value loaded no longer applies.
void typeText(QTreeWidgetItem* item, int column, const QString& text)
{
    item->setText(column, text);
    // Storing the text in place of the Decimal is what makes cellNumber read the typed price.
    // Setting the text alone would leave the old price to be saved.
    item->setData(column, CellRole::Value, text);
}

QString dayText(const QVariant& value)
{
    const std::optional<DateReading> d = readDate(value);
    return d ? d->date.toString(DayShape) : QString();
}

// The keys of the price typing, over the selected row's price column. A row just selected has
// its whole price selected: the first character replaces it and the first Backspace empties it.
bool priceKey(QTreeWidget* list, int column, const QKeyEvent* k)
{
    // Returns true when the key was a price key, even if nothing changed, as with Backspace on an
    // empty price. With "12.50" freshly selected, 7 gives "7", a following 5 gives "75" and
    // Backspace then gives "7".
    QTreeWidgetItem* item = list->currentItem();
    if (!item || list->topLevelItemCount() == 0)
        return false;
    const bool fresh = list->property(FreshProperty).toBool();
    const QString price = item->text(column);
    if (k->key() == Qt::Key_Backspace) {
        if (!price.isEmpty())
            typeText(item, column, fresh ? QString() : price.chopped(1));
    } else if (k->key() == Qt::Key_Delete) {
        // Delete empties the price whether it is fresh or not.
        typeText(item, column, QString());
    } else if (k->text().size() == 1 && k->text().at(0) >= QLatin1Char(',') && k->text().at(0) <= QLatin1Char('9')) {
        typeText(item, column, (fresh ? QString() : price) + k->text());
    } else {
        return false;
    }
    list->setProperty(FreshProperty, false);
    return true;
}

bool isPriceKey(const QKeyEvent* k)
{
    // Must accept the same keys as priceKey: codes 44 to 57 are the characters from "," to "9". It
    // is asked first because these keys are kept from the list even when the row cannot be
    // changed.
    return k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete
           || (k->text().size() == 1 && k->text().at(0).unicode() >= 44 && k->text().at(0).unicode() <= 57);
}

void Cols_lists(QTreeWidget* list)
{
    // The first heading is left blank because that column carries the EditKey mark.
    Cols_lvw(list, QStringLiteral("|<Descripción") + blanks(59)
                       + QStringLiteral("|<Mn. |>Precio Unit|>Marg.     |>Bonif.   |<Vigencia    "));
}

void Cols_prices(QTreeWidget* list)
{
    Cols_lvw(list, QStringLiteral("<Razón Social") + blanks(63) + QStringLiteral("|>Precio") + blanks(14)
                       + QStringLiteral("|<Observaciones") + blanks(27));
}

} // namespace

ArticlePrices::ArticlePrices(QWidget* parent) : QObject(parent)
{
    Exis_frm = Fram_new(parent, QStringLiteral("Exis_frm"), QStringLiteral("Ubicaciones"));
    if (QLayout* l = parent->layout())
        l->addWidget(Exis_frm);
    new QVBoxLayout(Exis_frm);
    Exis_bar = Tool_new(Exis_frm, QStringLiteral("Exis_bar"), {Act::Nuevo, Act::Abrir, Act::Eliminar},
                        [this](const QString& word) {
                            Item_lvw(word, Exis_bar, Exis_lvw, Exis_act, {Exis_dat.begin(), Exis_dat.end()});
                            // The exact minimum and maximum of the row opened.
                            const QTreeWidgetItem* line = Exis_lvw->currentItem();
                            // Opening a row remembers two things per box, the exact value and the
                            // text shown for it. Exis_accept compares the text to see whether the
                            // box was changed. Another action, or a panel that stayed closed,
                            // clears both.
                            for (int i : {Mini, Maxi}) {
                                const bool opened = word == Act::Abrir && line && !Exis_act->isHidden();
                                Exis_dat[i]->setProperty(ValueProperty, opened ? cellValue(line, i) : QVariant());
                                Exis_dat[i]->setProperty("Shown", opened ? line->text(i) : QString());
                            }
                        });
    Exis_lvw = Ctrl_new<QTreeWidget>(Exis_frm, QStringLiteral("Exis_lvw"));
    Exis_lvw->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Cols_lvw(Exis_lvw, QStringLiteral("|<Almacén") + blanks(24) + QStringLiteral("|<Est.|<Ubicación|>Mínimo")
                           + blanks(4) + QStringLiteral("|>Máximo") + blanks(4) + QStringLiteral("|>Existencia"));
    Exis_act = Fram_new(Exis_frm, QStringLiteral("Exis_act"), QString());
    Exis_frm->layout()->addWidget(Exis_act);
    // Six boxes for columns Alma to Maxi, box i editing column i.
    for (int i = 0; i < 6; ++i) {
        Exis_dat.append(Ctrl_new<QLineEdit>(Exis_act, QStringLiteral("Exis_dat(%1)").arg(i)));
        Exis_dat[i]->installEventFilter(this);
        Sele_foc(Exis_dat[i]);
    }
    Long_box(Exis_dat[Alma], QStringLiteral("ALMACENE_PRIN"), QStringLiteral("alma_alm"));
    Exis_dat[Nalm]->setReadOnly(true);
    Long_box(Exis_dat[Eexi], QStringLiteral("ESTAEXIS_PRIN"), QStringLiteral("eexi_eex"));
    Long_box(Exis_dat[Ubic], QStringLiteral("EXISTENC_PRIN"), QStringLiteral("ubic_exi"));
    const QStringList labels{QStringLiteral("Almacén :"), QStringLiteral("Estado :"), QStringLiteral("Ubicación :"),
                             QStringLiteral("Mínimo :"), QStringLiteral("Máximo :")};
    Grid grid(Exis_act);
    grid.put(new QLabel(labels[0], Exis_act), 0, 0);
    grid.put(Exis_dat[Alma], 0, 1);
    grid.put(Exis_dat[Nalm], 0, 2, 1, 3);
    // Places four boxes two to a row, each after its label: Eexi (2) lands in row 1, columns 0 and
    // 1, Ubic beside it in columns 2 and 3, Mini and Maxi likewise in row 2. labels[i - 1] skips
    // Nalm, which has no label.
    for (int i = Eexi; i <= Maxi; ++i) {
        grid.put(new QLabel(labels[i - 1], Exis_act), 1 + (i - Eexi) / 2, ((i - Eexi) % 2) * 2);
        grid.put(Exis_dat[i], 1 + (i - Eexi) / 2, ((i - Eexi) % 2) * 2 + 1);
    }
    Exis_acc_ok = grid.add<QPushButton>(QStringLiteral("Exis_acc_ok"), QStringLiteral(" V"), 0, 5);
    Exis_acc_nok = grid.add<QPushButton>(QStringLiteral("Exis_acc_nok"), QStringLiteral("X"), 1, 5);
    Exis_act->hide();
    connect(Exis_acc_ok, &QPushButton::clicked, this, &ArticlePrices::Exis_accept);
    connect(Exis_acc_nok, &QPushButton::clicked, this, [this] { Item_hoj_nok(Exis_bar, Exis_lvw, Exis_act); });

    Prec_tab = Ctrl_new<QTabBar>(parent, QStringLiteral("Prec_tab"));
    for (const char* caption : {"Listas de Precios", "Clientes", "Proveedores"})
        Prec_tab->addTab(QString::fromUtf8(caption));
    Prec_lvw_list = Ctrl_new<QTreeWidget>(parent, QStringLiteral("Prec_lvw_list"));
    // The null entry keeps indexes equal to tab numbers: 1 is customers, 2 is suppliers, and tab 0
    // is Prec_lvw_list. Loops over Prec_lvw must start at 1.
    Prec_lvw.append(nullptr);
    for (int i = 1; i <= 2; ++i) {
        auto* list = Ctrl_new<QTreeWidget>(parent, QStringLiteral("Prec_lvw(%1)").arg(i));
        Cols_prices(list);
        Prec_lvw.append(list);
    }
    for (QTreeWidget* list : {Prec_lvw_list, Prec_lvw[1], Prec_lvw[2]}) {
        list->installEventFilter(this);
        // Moving to another row makes its price fresh, so typing there starts a new price instead
        // of extending the old one.
        connect(list, &QTreeWidget::currentItemChanged, list, [list] { list->setProperty(FreshProperty, true); });
    }
    Cols_lists(Prec_lvw_list);
    connect(Prec_tab, &QTabBar::currentChanged, this, &ArticlePrices::Prec_tab_Click);
    // The tabs were added before the signal was connected, so the first selection went unheard;
    // this call hides the two lists behind the other tabs. It needs Prec_lvw filled.
    Prec_tab_Click();
}

void ArticlePrices::Exis_crg_arti(QTreeWidget* list, const QString& code)
{
    // Fields 0 to 3 are texts and 4 to 6 numbers, in the order of ExisColumn, so a column number
    // also serves as field number. A recordset that is not open leaves the list empty.
    list->clear();
    const QString mask = inicio().Fecn_par;
    Recordset rs = Abre_rst(Exis_sql(code));
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
        QTreeWidgetItem* line = Agre_lvw(list, {rs.text(0), rs.text(1), rs.text(2), rs.text(3)});
        for (int i : {Mini, Maxi, Cant})
            showValue(line, i, rs.field(i), mask);
    }
}

// Builds one line from several rows. A row with orden 0 starts the line of a price list, and the
// rows 1 to 4 after it add the edit key, the price, the margin and the discount to that line. The
// result therefore depends on the order in which the query returns them.
void ArticlePrices::Prec_crg_arti(QTreeWidget* list, const QString& code)
{
    Cols_lists(list);
    list->clear();
    Recordset rs = Abre_rst(Prec_sql(code, par().Urgt_par));
    QTreeWidgetItem* last = nullptr;
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
        const int orden = rs.field(QStringLiteral("orden")).toInt();
        if (orden == 0) {
            last = Agre_lvw(list, {QString(),
                                   rs.text(QStringLiteral("list_lis")) + QStringLiteral(" - ")
                                       + rs.text(QStringLiteral("nomb_lis")),
                                   rs.text(QStringLiteral("mone_lpa"))});
            last->setText(Vige, dayText(rs.field(QStringLiteral("fech_lpa"))));
            continue;
        }
        // A detail row that comes before any orden 0 row has no line to go to and is skipped.
        if (!last)
            continue;
        if (orden == 1) {
            // The leading blank keeps the cell from being empty whatever the key reads, as
            // emptiness means "not editable". Key 7 becomes " 7", and saveRecord trims it.
            last->setText(EditKey, QLatin1Char(' ') + rs.text(QStringLiteral("list_rgt")));
        } else if (orden == 2) {
            // The price row brings its own currency and date, which replace those set from the
            // orden 0 row.
            last->setText(Mone, rs.text(QStringLiteral("mone_lpa")));
            showValue(last, Prec, rs.field(QStringLiteral("prec_lpa")), inicio().Fepr_par);
            last->setText(Vige, dayText(rs.field(QStringLiteral("fech_lpa"))));
        } else if (orden == 3) {
            showValue(last, Marg, rs.field(QStringLiteral("marg_lpm")), Percent);
        } else if (orden == 4) {
            showValue(last, Boni, rs.field(QStringLiteral("boni_lpb")), Percent);
        }
    }
    list->setProperty(FreshProperty, true);
}

// Takes key codes 8 (Backspace) and 46 (Delete) and rebuilds a key event so that priceKey does the
// editing. A row without an edit key is left alone, and the Vige date stays as it was.
void ArticlePrices::Prec_lvw_arti_KeyDown(QTreeWidget* list, int keyCode, int shift)
{
    const QTreeWidgetItem* item = list->currentItem();
    if (!item || item->text(EditKey).isEmpty() || (keyCode != 8 && keyCode != 46))
        return;
    const QKeyEvent k(QEvent::KeyPress, keyCode == 8 ? Qt::Key_Backspace : Qt::Key_Delete,
                      shift ? Qt::ShiftModifier : Qt::NoModifier);
    priceKey(list, Prec, &k);
}

void ArticlePrices::Prec_lvw_arti_KeyPress(QTreeWidget* list, int character)
{
    QTreeWidgetItem* item = list->currentItem();
    if (!item || item->text(EditKey).isEmpty() || character < 44 || character > 57)
        return;
    // Key_unknown keeps the event out of the Backspace and Delete branches, so priceKey goes by
    // the character alone.
    const QKeyEvent k(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(character)));
    // A typed character also dates the price today, which saveRecord sends along with it.
    if (priceKey(list, Prec, &k))
        item->setText(Vige, todayProvider()().toString(DayShape));
}

void ArticlePrices::Prec_tab_Click()
{
    const int shown = Prec_tab->currentIndex();
    Prec_lvw_list->setVisible(shown == 0);
    Prec_lvw[1]->setVisible(shown == 1);
    Prec_lvw[2]->setVisible(shown == 2);
}

void ArticlePrices::Exis_accept()
{
    // The warehouse name is filled by a lookup when its box is left, so an empty name means no
    // warehouse was found. Without an action on the bar there is nothing to accept.
    if (Exis_dat[Nalm]->text().isEmpty() || barTag(Exis_bar).isEmpty())
        return;
    // EXISTENC_PRIN keys the stock by its state: one the table does not know cannot be kept.
    if (Rspt_sql(QStringLiteral("select count(*) from [ESTAEXIS_PRIN] where eexi_eex=")
                 + Lite_txt(Exis_dat[Eexi]->text()))
            .toInt()
        == 0) {
        Mens_box(QStringLiteral("Estado de Existencia Inexistente !!"), MB::Exclamation);
        Exis_dat[Eexi]->setFocus();
        return;
    }
    QList<QVariant> values;
    // An unchanged box gives back its exact value, so decimals the mask hides are not lost; a
    // changed one is read from its text.
    for (int i : {Mini, Maxi}) {
        QLineEdit* box = Exis_dat[i];
        const bool untouched =
            box->property(ValueProperty).isValid() && box->text() == box->property("Shown").toString();
        if (untouched) {
            values << box->property(ValueProperty);
            continue;
        }
        // A typed minimum or maximum that is no number read whole stays as typed and keeps no line.
        LineField field(box);
        const std::optional<Decimal> typed = Valr_col(
            field, i == Mini ? QStringLiteral("Mínimo") : QStringLiteral("Máximo"), QStringLiteral("EXISTENC_PRIN"),
            i == Mini ? QStringLiteral("mini_exi") : QStringLiteral("maxi_exi"));
        if (!typed)
            return;
        values << QVariant::fromValue(*typed);
    }
    // Reached only with both numbers read, so an unreadable one leaves the list as it was.
    if (!Item_lvw_ok(Exis_bar, Exis_lvw, Exis_act, {Exis_dat.begin(), Exis_dat.end()}, true))
        return;
    // The line was written from the box texts; this puts the exact minimum and maximum behind them
    // and applies the mask.
    if (QTreeWidgetItem* line = Exis_lvw->currentItem()) {
        showValue(line, Mini, values[0], inicio().Fecn_par);
        showValue(line, Maxi, values[1], inicio().Fecn_par);
    }
}

bool ArticlePrices::cancelPanel()
{
    if (Exis_act->isHidden())
        return false;
    Item_hoj_nok(Exis_bar, Exis_lvw, Exis_act);
    return true;
}

bool ArticlePrices::eventFilter(QObject* watched, QEvent* e)
{
    if (const int box = static_cast<int>(Exis_dat.indexOf(qobject_cast<QLineEdit*>(watched))); box >= 0) {
        // "+" in the warehouse box opens the search. Leaving the box looks the name up, unless the
        // text still holds a "+", which is a search request and not a code.
        if (box == Alma && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->text() == u"+")
            Busq_abr(QStringLiteral("ALMA"), Exis_dat[Alma], QString());
        else if (box == Alma && e->type() == QEvent::FocusOut && !Exis_dat[Alma]->text().contains(QLatin1Char('+')))
            Exis_dat[Nalm]->setText(Mast_fnc(Exis_dat[Alma], QStringLiteral("ALMACENE_PRIN"), QStringLiteral("O")));
        return QObject::eventFilter(watched, e);
    }
    auto* list = qobject_cast<QTreeWidget*>(watched);
    if (!list || (list != Prec_lvw_list && list != Prec_lvw[1] && list != Prec_lvw[2]))
        return QObject::eventFilter(watched, e);
    // Returning to a list makes the price fresh again, as selecting a row does.
    if (e->type() == QEvent::FocusIn)
        list->setProperty(FreshProperty, true);
    // On a locked record the keys go on to the list, which uses them for its own navigation.
    if (e->type() != QEvent::KeyPress || !editable_)
        return QObject::eventFilter(watched, e);
    const auto* k = static_cast<QKeyEvent*>(e);
    // Combinations with Ctrl or Alt are left alone, so shortcuts do not change a price.
    if ((k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) || !isPriceKey(k))
        return QObject::eventFilter(watched, e);
    // Price keys never reach the list: a digit would otherwise move to the row it begins.
    if (list != Prec_lvw_list)
        priceKey(list, Epre, k);
    else if (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete)
        Prec_lvw_arti_KeyDown(list, k->key() == Qt::Key_Backspace ? 8 : 46, 0);
    else
        Prec_lvw_arti_KeyPress(list, k->text().at(0).unicode());
    // Consumed even when nothing was edited, for instance on a price list row without an edit key.
    return true;
}

void ArticlePrices::Pren_crg(int article, const QString& code)
{
    Prec_lvw[1]->clear();
    Prec_lvw[2]->clear();
    Recordset rs = Abre_rst(Pren_sql(article, code));
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
        // Type "CLI" goes to the customers tab; every other type goes to the suppliers.
        QTreeWidget* list = rs.text(1).trimmed() == u"CLI" ? Prec_lvw[1] : Prec_lvw[2];
        QTreeWidgetItem* line = Agre_lvw(list, {rs.text(2)});
        // The entity's key is stored as "31#", and saveRecord takes the part before the "#".
        line->setData(Razo, CellRole::Key, rs.text(0) + QLatin1Char('#'));
        // What this tab does not show is kept as it was read, so that the save writes it back.
        line->setData(Razo, Qt::UserRole, QVariantList{rs.field(5), rs.field(6), rs.field(7), rs.field(8)});
        showValue(line, Epre, rs.field(3), inicio().Fepr_par);
        line->setText(Obse, rs.text(4));
    }
    for (int i = 1; i <= 2; ++i)
        Prec_lvw[i]->setProperty(FreshProperty, true);
}

void ArticlePrices::loadRecord(const RecordContext& context)
{
    // Closed first, so that an entry begun on the previous article cannot be accepted into the new
    // one's list.
    Item_hoj_nok(Exis_bar, Exis_lvw, Exis_act);
    Exis_crg_arti(Exis_lvw, context.code);
    Prec_crg_arti(Prec_lvw_list, context.code);
    Pren_crg(context.key, context.code);
}

void ArticlePrices::clearRecord()
{
    // Takes the same path as loading, with a default context: the panel closes and the lists are
    // emptied, then refilled with whatever the queries return for it.
    RecordContext none;
    loadRecord(none);
}

void ArticlePrices::setEditable(bool editable)
{
    // Read by eventFilter at each price key; the bar lock below covers only the stock list.
    editable_ = editable;
    if (!editable)
        Item_hoj_nok(Exis_bar, Exis_lvw, Exis_act);
    lockBar(Exis_bar, !editable);
}

// Returns the text of the first failure, which has already been shown, or an empty string when
// every stock line passes.
QString ArticlePrices::checkRecord(const RecordContext& context) const
{
    Q_UNUSED(context);
    for (int i = 0; i < Exis_lvw->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* line = Exis_lvw->topLevelItem(i);
        // The two tables are crossed without a join, so the count is zero as soon as either the
        // warehouse or the state is missing.
        if (Rspt_sql(QStringLiteral("select count(*) from [ALMACENE_PRIN], [ESTAEXIS_PRIN] where alma_alm=%1 and "
                                    "eexi_eex=%2")
                         .arg(Lite_txt(line->text(Alma)), Lite_txt(line->text(Eexi))))
                .toInt()
            == 0) {
            const QString text = QStringLiteral("Estado de Existencia Inexistente !!");
            Mens_box(text, MB::Exclamation);
            return text;
        }
    }
    return {};
}

// Writes in three steps: stock locations, price lists, entity prices. The first failure returns
// false and the later steps do not run.
bool ArticlePrices::saveRecord(const RecordContext& context)
{
    const QString article = Lite_rgt(context.key);
    for (int i = 0; i < Exis_lvw->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* line = Exis_lvw->topLevelItem(i);
        // One fragment for both statements: warehouse key, article, state key. It serves as the
        // start of the insert's select list and, inside "(select ...)", as the row compared with
        // the table's three key columns.
        const QString keys = QStringLiteral("(select alma_rgt from [ALMACENE_PRIN] where alma_alm=%1), %2, "
                                            "(select eexi_rgt from [ESTAEXIS_PRIN] where eexi_eex=%3)")
                                 .arg(Lite_txt(line->text(Alma)), article, Lite_txt(line->text(Eexi)));
        // The insert adds a missing location with zero quantity and value, and "not exists" spares
        // one already there. The update then sets minimum, maximum and place, so an existing
        // quantity is never touched.
        if (!Grab_sql(QStringLiteral("insert into [EXISTENC_PRIN] (alma_rgt, arti_rgt, eexi_rgt, cant_exi, valo_exi) "
                                     "select %1, 0, 0 where not exists (select 1 from [EXISTENC_PRIN] "
                                     "where (alma_rgt, arti_rgt, eexi_rgt) = (select %1))")
                          .arg(keys))
            || !Grab_sql(QStringLiteral("update [EXISTENC_PRIN] set mini_exi=%1, maxi_exi=%2, ubic_exi=%3 "
                                        "where (alma_rgt, arti_rgt, eexi_rgt) = (select %4)")
                             .arg(Lite_num(cellNumber(line, Mini).toString()),
                                  Lite_num(cellNumber(line, Maxi).toString()), Lite_txt(line->text(Ubic)), keys)))
            return false;
    }

    for (int i = 0; i < Prec_lvw_list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* line = Prec_lvw_list->topLevelItem(i);
        if (line->text(EditKey).isEmpty())
            continue;
        // A Vige text that cannot be read as a date is sent as an empty argument.
        const std::optional<DateReading> day = readDate(line->text(Vige));
        // The arguments are positional. The numbers come from cellNumber, so a price not typed
        // over goes out with its loaded decimals and not as masked.
        QStringList args{QStringLiteral("P"),
                         line->text(EditKey).trimmed(),
                         context.code,
                         line->text(Mone),
                         cellNumber(line, Prec).toString(),
                         cellNumber(line, Marg).toString(),
                         cellNumber(line, Boni).toString(),
                         day ? Fech_ams(day->date) : QString(),
                         par().Urgt_par};
        // Success is the reply "1"; any other answer, an empty one included, ends the save.
        if (Ejec_ret(QStringLiteral("LISTPREC_ACTU"), args) != u"1")
            return false;
    }

    QStringList entities;
    QStringList rows;
    for (int l = 1; l <= 2; ++l)
        for (int i = 0; i < Prec_lvw[l]->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* line = Prec_lvw[l]->topLevelItem(i);
            const QString entity = Lite_rgt(line->data(Razo, CellRole::Key).toString().section(QLatin1Char('#'), 0, 0));
            // Added before the price is tested: an entity whose price was emptied must still be
            // deleted. With 31, 32 and 40 listed and 32 blank, the delete names three entities and
            // the insert writes two.
            entities << entity;
            if (line->text(Epre).isEmpty())
                continue;
            // The values Pren_crg set aside, written back unchanged; a null margin or discount
            // stays Null and does not become 0.
            const QVariantList kept = line->data(Razo, Qt::UserRole).toList();
            rows << QStringLiteral("(%1, %2, %3, %4, %5, %6, %7, %8)")
                        .arg(article, entity, Lite_num(cellNumber(line, Epre).toString()), Lite_var(kept.value(0)),
                             kept.value(1).isNull() ? QStringLiteral("Null") : Lite_num(kept.value(1)),
                             kept.value(2).isNull() ? QStringLiteral("Null") : Lite_num(kept.value(2)),
                             Lite_fhr(kept.value(3)), Lite_txt(line->text(Obse)));
        }
    // With no entities the delete is skipped, as "in ()" would not be valid SQL.
    if (!entities.isEmpty()
        && !Elim_sql(QStringLiteral("delete from [ARTICULO_PREC] where arti_rgt=%1 and enti_rgt in (%2)")
                         .arg(article, entities.join(QStringLiteral(", ")))))
        return false;
    // No priced row left is a success: the delete above was all there was to do, and "values" with
    // nothing after it would fail.
    return rows.isEmpty()
           || Grab_sql(QStringLiteral("insert into [ARTICULO_PREC] (arti_rgt, enti_rgt, prec_ars, mone_ars, marg_ars, "
                                      "boni_ars, fech_ars, obse_ars) values ")
                       + rows.join(QStringLiteral(", ")));
}

} // namespace velmor::documents
