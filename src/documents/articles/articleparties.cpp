/*
 * Keeps the suppliers and customers of one article in two lists of the same shape, each with a bar
 * and an entry panel. The same methods serve both and take the Side they work on. loadRecord fills
 * the lists from the database; action opens the panel, entered and left complete and check its
 * boxes through the event filter, and accept writes them to a line; saveRecord replaces the
 * article's stored rows with the lines. Numbers travel twice, as masked text and as an exact value
 * held in a box property or cell, and the exact one is what gets saved.
 */
#include "documents/articles/articleparties.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "core/values.h"
#include "documents/articles/logic/articletabs.h"
#include "documents/entitylookup.h"
#include "documents/entityopener.h"
#include "documents/masters/FrmTENT.h"
#include "framework/actions.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/panels.h"
#include "framework/vocabulary.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velmor::documents {

namespace {

// The order is shared: a member is at once the list column, the index of its box in Side::dat and
// the position of its heading in Spec. Moving one means moving it in all three.
enum Column { Tipo, Enti, Nomb, Alte, Part, Lead, Mini, Maxi };

// The number boxes: the mask they are shown with and the decimals their column keeps. The exact
// value typed is kept beside the masked text, so that a mask without decimals loses nothing.
struct NumberBox {
    int box;
    const char* mask;
    int decimals;
    const char* column; // of ARTICULO_ENTI
    const char* caption;
};
// accept collects its values in this order and writes them back by the same index. Mini and Maxi
// are shown without decimals although their columns keep two, which is why the exact value has to
// be held apart.
constexpr NumberBox Numbers[] = {{Part, "##0.00", 2, "part_are", "% de Particip."},
                                 {Lead, "##0", 0, "lead_are", "Lead Time"},
                                 {Mini, "####0", 2, "cant_are_mini", "Lote Mínimo"},
                                 {Maxi, "####0", 2, "cant_are_maxi", "Lote Máximo"}};

const char* const ValueProperty = "Value";

// Null for Tipo, Enti, Nomb and Alte. left uses that to tell number boxes from the rest; the other
// callers pass an index found in Numbers.
const NumberBox* numberBox(int box)
{
    for (const NumberBox& n : Numbers)
        if (n.box == box)
            return &n;
    return nullptr;
}

// A number box read whole for its column (a blank reads 0), a share as its whole percentage; a
// text that is no number, or holds more decimals than the column, stays as typed and is told.
std::optional<Decimal> typedValue(QLineEdit* box, int index)
{
    const NumberBox* n = numberBox(index);
    LineField field(box);
    const std::optional<Decimal> v =
        Valr_col(field, QString::fromUtf8(n->caption), QStringLiteral("ARTICULO_ENTI"), QLatin1String(n->column));
    // Valr_col has already accepted the text; the share then goes through Part_val, the same
    // reading accept uses to reject a zero share.
    if (v && index == Part)
        return Part_val(v->toString());
    return v;
}

// The exact value of a number box: the one kept when the box still shows it, else its text read.
std::optional<Decimal> boxValue(QLineEdit* box, int index)
{
    const NumberBox* n = numberBox(index);
    const QVariant kept = box->property(ValueProperty);
    // Comparing the masked form of the kept value with the text shows whether the box was changed.
    // With 2.25 kept and its masked form still showing, 2.25 is returned; once 7 is typed over it
    // the two differ and the text is read instead.
    if (kept.isValid() && formatNumber(Decimal::fromVariant(kept), QLatin1String(n->mask)) == box->text())
        return Decimal::fromVariant(kept);
    return typedValue(box, index);
}

// Stores the exact value and shows its masked form together, so that boxValue finds them in
// agreement. The index must be one of those in Numbers, because its mask is read directly.
void keepValue(QLineEdit* box, int index, const Decimal& value)
{
    box->setProperty(ValueProperty, QVariant::fromValue(value));
    box->setText(formatNumber(value, QLatin1String(numberBox(index)->mask)));
}

void makeCheckable(QTreeWidgetItem* item)
{
    // The state is set only when the flag is new, so a line that was edited keeps the tick it had.
    if (!(item->flags() & Qt::ItemIsUserCheckable)) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
    }
}

// One heading per Column member, in that order; the added blanks widen the name column. The tick
// box sits in the first column, which is why its heading is MRP although its text is the entity
// type.
const QString Spec = QStringLiteral("<MRP|<Ent.   |<Nombre") + QString(41, QLatin1Char(' '))
                     + QStringLiteral("|<Cód. de Artículo|>%Part. |>L.Time|>L.Min.|>L.Max.");

} // namespace

ArticleParties::ArticleParties(QWidget* parent) : QObject(parent)
{
    // These texts must be set before build runs, since it names the controls after the prefix and
    // its handlers read the other fields later.
    Prov.prefix = QStringLiteral("Prov");
    Prov.kind = QStringLiteral("O");
    Prov.defaultType = QStringLiteral("PRO");
    Clie.prefix = QStringLiteral("Clie");
    Clie.kind = QStringLiteral("D");
    Clie.defaultType = QStringLiteral("CLI");
    build(parent, Prov, QStringLiteral("Proveedores Relacionados"));
    build(parent, Clie, QStringLiteral("Clientes Relacionados"));
}

// The handlers capture side by reference. That holds because Prov and Clie are members of this
// object, which is also the context of the connections.
void ArticleParties::build(QWidget* parent, Side& side, const QString& caption)
{
    const QString& p = side.prefix;
    side.frm = Fram_new(parent, p + QStringLiteral("_frm"), caption);
    if (QLayout* l = parent->layout())
        l->addWidget(side.frm);
    new QVBoxLayout(side.frm);
    side.bar =
        Tool_new(side.frm, p + QStringLiteral("_bar"), {Act::Nuevo, Act::Abrir, Act::Eliminar, Act::Sep, Act::Ver},
                 [this, &side](const QString& word) { action(side, word); });
    side.lvw = Ctrl_new<QTreeWidget>(side.frm, p + QStringLiteral("_lvw"));
    side.lvw->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Cols_lvw(side.lvw, Spec);

    side.act = Fram_new(side.frm, p + QStringLiteral("_act"), QString());
    side.frm->layout()->addWidget(side.act);
    for (int i = 0; i < 8; ++i) {
        auto* box = Ctrl_new<QLineEdit>(side.act, QStringLiteral("%1_dat(%2)").arg(p).arg(i));
        // Routes focus and key events of the box to eventFilter, where defaults, lookups and the
        // "+" search are handled.
        box->installEventFilter(this);
        // A value typed on entering replaces the one shown, masked or not.
        Sele_foc(box);
        side.dat.append(box);
    }
    Long_box(side.dat[Tipo], QStringLiteral("ENTIDADE_PRIN"), QStringLiteral("tent_ent"));
    // Filled from the entity lookup in left, never typed; accept therefore takes an empty name as
    // an entity that was not found.
    side.dat[Nomb]->setReadOnly(true);
    Long_box(side.dat[Alte], QStringLiteral("ARTICULO_ENTI"), QStringLiteral("alte_are"));
    Grid grid(side.act);
    const auto label = [&](const QString& text, int row, int column) {
        grid.put(new QLabel(text, side.act), row, column);
    };
    label(QStringLiteral("Tipo / Entidad :"), 0, 0);
    grid.put(side.dat[Tipo], 0, 1);
    grid.put(side.dat[Enti], 0, 2);
    grid.put(side.dat[Nomb], 0, 3, 1, 3);
    label(QStringLiteral("Código Prop. :"), 1, 0);
    grid.put(side.dat[Alte], 1, 1, 1, 2);
    label(QStringLiteral("% de Particip. :"), 1, 3);
    grid.put(side.dat[Part], 1, 4);
    label(QStringLiteral("Lead Time :"), 2, 0);
    grid.put(side.dat[Lead], 2, 1);
    label(QStringLiteral("Lote Mínimo :"), 2, 2);
    grid.put(side.dat[Mini], 2, 3);
    label(QStringLiteral("Lote Máximo :"), 2, 4);
    grid.put(side.dat[Maxi], 2, 5);
    side.acc_ok = grid.add<QPushButton>(p + QStringLiteral("_acc_ok"), QStringLiteral(" V"), 0, 6);
    side.acc_nok = grid.add<QPushButton>(p + QStringLiteral("_acc_nok"), QStringLiteral("X"), 1, 6);
    // Being hidden is the sign that no entry is under way: action and cancelPanel test it.
    side.act->hide();

    connect(side.acc_ok, &QPushButton::clicked, this, [this, &side] { accept(side); });
    connect(side.acc_nok, &QPushButton::clicked, this, [&side] { Item_hoj_nok(side.bar, side.lvw, side.act); });
}

void ArticleParties::action(Side& side, const QString& word)
{
    const QList<QWidget*> entry(side.dat.begin(), side.dat.end());
    Item_lvw(word, side.bar, side.lvw, side.act, entry);
    // Item_lvw has put the cell texts in the boxes; this adds the exact values behind them. The
    // panel is tested because Abrir may leave it closed, for instance when there is no line to
    // open.
    if (word == Act::Abrir && !side.act->isHidden())
        if (const QTreeWidgetItem* line = side.lvw->currentItem())
            for (const NumberBox& n : Numbers)
                side.dat[n.box]->setProperty(ValueProperty, cellValue(line, n.box));
    // The current line must also be selected, since an extended-selection list can have a current
    // line that is not.
    if (word == Act::Ver)
        if (const QTreeWidgetItem* line = side.lvw->currentItem(); line && line->isSelected())
            Enti_abr(line->text(Tipo), line->text(Enti));
}

void ArticleParties::entered(Side& side, int box)
{
    QLineEdit* b = side.dat[box];
    // Defaults go into blank boxes only, so going back to a box keeps what it holds. A new
    // supplier line starts with PRO and a share of 100, a customer line with CLI and the same
    // share.
    if (Vaci_val(b->text())) {
        if (box == Tipo)
            b->setText(side.defaultType);
        else if (box == Part)
            b->setText(QStringLiteral("100"));
    }
}

void ArticleParties::left(Side& side, int box)
{
    QLineEdit* b = side.dat[box];
    // A "+" asks for the search and is not a value, so a text that holds one is neither looked up
    // nor read as a number.
    if (b->text().contains(QLatin1Char('+')))
        return;
    // The entity is looked up within the type in the Tipo box, so the type has to be there first.
    // A number that can be read is kept and masked again; one that cannot leaves the box as typed.
    if (box == Tipo)
        FrmTENT::Tent_fnc(b, QStringLiteral("O"));
    else if (box == Enti)
        side.dat[Nomb]->setText(Enti_fnc(b, side.dat[Tipo]->text(), QStringLiteral("O"), QStringLiteral("N"), true));
    else if (numberBox(box)) {
        if (const std::optional<Decimal> value = typedValue(b, box))
            keepValue(b, box, *value);
    }
}

bool ArticleParties::listedElsewhere(const Side& side, const QString& type, const QString& code) const
{
    // While a line is being edited it must not count as its own duplicate. With Nuevo there is no
    // such line, so the current one is compared like the rest.
    const QTreeWidgetItem* editing = barTag(side.bar) == Act::Abrir ? side.lvw->currentItem() : nullptr;
    // Both lists are searched: an entity listed as a supplier also blocks the same type and code
    // among the customers. Types are compared trimmed, codes exactly as they stand.
    for (const Side* s : {&Prov, &Clie})
        for (int i = 0; i < s->lvw->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* line = s->lvw->topLevelItem(i);
            if (line != editing && line->text(Tipo).trimmed() == type.trimmed() && line->text(Enti) == code)
                return true;
        }
    return false;
}

// Turns the panel into a list line. The checks run first and leave the panel open when one fails;
// the list is changed only from Item_lvw_ok on.
void ArticleParties::accept(Side& side)
{
    // A text longer than its box is told before what the line lacks.
    if (!Long_ent(side.lvw, {side.dat.begin(), side.dat.end()}))
        return;
    // A zero share, an empty name or an empty type ends the accept without a message.
    const bool complete = !Part_val(side.dat[Part]->text()).isZero() && !side.dat[Nomb]->text().isEmpty()
                          && !side.dat[Tipo]->text().isEmpty();
    const QString word = barTag(side.bar);
    if (!complete || (word != Act::Nuevo && word != Act::Abrir))
        return;
    // ARTICULO_ENTI keeps an entity once per article, as supplier or as customer.
    if (listedElsewhere(side, side.dat[Tipo]->text(), side.dat[Enti]->text())) {
        Mens_box(QStringLiteral("La Entidad ya Está Relacionada con el Artículo !!"), MB::Exclamation);
        return;
    }
    QList<Decimal> values;
    // The numbers are read before the list is touched, so one that cannot be read leaves no
    // half-written line.
    for (const NumberBox& n : Numbers) {
        const std::optional<Decimal> value = boxValue(side.dat[n.box], n.box);
        if (!value)
            return;
        values << *value;
    }
    const QList<QWidget*> entry(side.dat.begin(), side.dat.end());
    if (!Item_lvw_ok(side.bar, side.lvw, side.act, entry, true))
        return;
    // An invalid variant removes the property, so a kept value cannot be matched against the next
    // entry's text.
    for (QLineEdit* b : side.dat)
        b->setProperty(ValueProperty, QVariant());
    QTreeWidgetItem* line = side.lvw->currentItem();
    if (!line)
        return;
    makeCheckable(line);
    // Item_lvw_ok worked from the box texts; this puts the exact numbers in the cells, which
    // saveRecord reads.
    for (int i = 0; i < values.size(); ++i)
        setCell(line, Numbers[i].box, QVariant::fromValue(values[i]), QLatin1String(Numbers[i].mask));
}

bool ArticleParties::cancelPanel()
{
    for (Side* s : {&Prov, &Clie})
        if (!s->act->isHidden()) {
            Item_hoj_nok(s->bar, s->lvw, s->act);
            return true;
        }
    return false;
}

bool ArticleParties::eventFilter(QObject* watched, QEvent* e)
{
    for (Side* s : {&Prov, &Clie}) {
        // A watched object that is not a line edit casts to null, which is not in dat and gives
        // -1. A box belongs to one side, hence the break after it is handled.
        const int box = static_cast<int>(s->dat.indexOf(qobject_cast<QLineEdit*>(watched)));
        if (box < 0)
            continue;
        if (e->type() == QEvent::FocusIn)
            entered(*s, box);
        else if (e->type() == QEvent::FocusOut)
            left(*s, box);
        else if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->text() == u"+") {
            // Opens the type search or, for the entity, a search limited to the type beside it.
            // The key is not consumed, so the "+" can still reach the box; left allows for that.
            if (box == Tipo)
                Busq_abr(QStringLiteral("TENT"), s->dat[Tipo], QString());
            else if (box == Enti)
                Busq_abr(QStringLiteral("ENTI"), s->dat[Enti], s->dat[Tipo]->text());
        }
        break;
    }
    return QObject::eventFilter(watched, e);
}

void ArticleParties::loadRecord(const RecordContext& context)
{
    clearRecord();
    Recordset rs = Abre_rst(Enar_sql(context.key, context.code));
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
        // Field 9 holds the kind: "D" goes to the customers, anything else to the suppliers.
        Side& side = rs.text(9).trimmed() == Clie.kind ? Clie : Prov;
        QTreeWidgetItem* line = Agre_lvw(side.lvw, {rs.text(0).trimmed(), rs.text(1), rs.text(2), rs.text(3)});
        // Fields 4 to 7 follow the number columns: Lead, one after Part, reads field 4 + 1 = 5.
        // Field 8 is the tick.
        for (const NumberBox& n : Numbers)
            setCell(line, n.box, QVariant::fromValue(Decimal::fromVariant(rs.field(4 + (n.box - Part)))),
                    QLatin1String(n.mask));
        makeCheckable(line);
        line->setCheckState(0, rs.field(8).toInt() == 1 ? Qt::Checked : Qt::Unchecked);
    }
}

void ArticleParties::clearRecord()
{
    for (Side* s : {&Prov, &Clie}) {
        // The panel is closed before the list is emptied, so that it does not stay open for a line
        // that is gone.
        Item_hoj_nok(s->bar, s->lvw, s->act);
        s->lvw->clear();
    }
}

void ArticleParties::setEditable(bool editable)
{
    for (Side* s : {&Prov, &Clie}) {
        // Locking also cancels an open panel, so no half-typed entry can be accepted on a locked
        // record.
        if (!editable)
            Item_hoj_nok(s->bar, s->lvw, s->act);
        lockBar(s->bar, !editable);
    }
}

// Replaces the article's rows instead of comparing them: the old ones are deleted, then the lines
// of both lists are inserted. The first statement that fails ends the save with false.
bool ArticleParties::saveRecord(const RecordContext& context)
{
    const QString article = Lite_rgt(context.key);
    if (!Elim_sql(QStringLiteral("delete from [ARTICULO_ENTI] where arti_rgt=") + article))
        return false;
    for (const Side* s : {&Prov, &Clie}) {
        for (int i = 0; i < s->lvw->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* line = s->lvw->topLevelItem(i);
            // Rounds to the decimals of the target column, so 2.254 is written as 2.25 for a lot
            // size. It starts from the exact cell value, not from the masked text.
            const auto number = [line](int column, int decimals) {
                return Lite_num(Decimal::fromVariant(cellValue(line, column)).rounded(decimals).toString());
            };
            // item_are counts from 1 within each list, and the entity's key is found from its type
            // and code. A single arg call fills the markers in one pass, so a "%2" inside an
            // alternate code is not taken for a marker.
            const QString sql =
                QStringLiteral(
                    "insert into [ARTICULO_ENTI] (arti_rgt, enti_rgt, item_are, tipo_are, prio_are, "
                    "part_are, lead_are, cant_are_mini, cant_are_maxi, alte_are) "
                    "select %1, [ENTIDADE_PRIN].enti_rgt, %2, %3, %4, %5, %6, %7, %8, %9 "
                    "from [ENTIDADE_PRIN] where [ENTIDADE_PRIN].tent_ent=%10 and [ENTIDADE_PRIN].enti_ent=%11")
                    .arg(article, QString::number(i + 1), Lite_txt(s->kind),
                         line->checkState(0) == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0"),
                         number(Part, 2), number(Lead, 0), number(Mini, 2), number(Maxi, 2), Lite_txt(line->text(Alte)),
                         Lite_txt(line->text(Tipo).trimmed()), Lite_txt(line->text(Enti)));
            if (!Grab_sql(sql))
                return false;
        }
        // The article's usual supplier and customer: the last of each list; an empty list keeps it.
        const int count = s->lvw->topLevelItemCount();
        if (count == 0)
            continue;
        const QTreeWidgetItem* last = s->lvw->topLevelItem(count - 1);
        // Suppliers set enti_rgt_orig and customers enti_rgt_dest. With three suppliers listed the
        // third becomes the usual one, so the order of the lines matters.
        if (!Grab_sql(QStringLiteral("update [ARTICULO_DETA] set %1=(select enti_rgt from [ENTIDADE_PRIN] where "
                                     "[ENTIDADE_PRIN].tent_ent=%2 and [ENTIDADE_PRIN].enti_ent=%3) where arti_rgt=%4")
                          .arg(s == &Prov ? QStringLiteral("enti_rgt_orig") : QStringLiteral("enti_rgt_dest"),
                               Lite_txt(last->text(Tipo).trimmed()), Lite_txt(last->text(Enti)), article)))
            return false;
    }
    return true;
}

} // namespace velmor::documents
