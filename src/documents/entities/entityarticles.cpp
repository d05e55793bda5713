/*
 * Keeps the articles of one entity as rows of a list that is the working copy between load and
 * save. loadRecord fills the list from ARTICULO_ENTI; a toolbar word reaches Arti_itm, which hands
 * the row to the entry panel, and Arti_ok brings the panel's values back into the list. saveRecord
 * then deletes the entity's stored rows and inserts the list's lines again, so what the list
 * doesn't hold isn't written. quantity_ travels beside the quantity box, because the box and the
 * list show masked text that may have lost decimals.
 */
#include "documents/entities/entityarticles.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "core/values.h"
#include "documents/articleopener.h"
#include "documents/masters/doctypelookups.h"
#include "framework/bindings.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/panels.h"
#include "framework/startparams.h"
#include "framework/vocabulary.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velmor::documents {

namespace {

// The order is shared by the list's headings, the fields read in loadRecord and the boxes of the
// panel; moving one value here means moving the others too.
enum Column { Type, Code, Name, Alternate, Share, Lead, Minimum, Maximum };

// The quantity as the mask shows it, unless the mask would change it (a mask without decimals).
QString shownQuantity(const Decimal& value)
{
    // The masked text is read back and compared: under a mask without decimals 2.5 would come back
    // as a whole number, so the second format is used, while 3 comes back as 3 and keeps the mask.
    // Zero keeps the mask's text whatever that reads back as.
    const QString masked = Form_num(QVariant::fromValue(value), inicio().Fecn_par);
    if (value.isZero() || Valr_dbl(masked) == value)
        return masked;
    return formatNumber(value, QString());
}

QLineEdit* panelBox(QWidget* parent, const QString& name, bool visible = true)
{
    auto* box = Ctrl_new<QLineEdit>(parent, name);
    box->setVisible(visible);
    return box;
}

} // namespace

EntityArticles::EntityArticles(QWidget* parent) : QObject(parent)
{
    // A QWidget holds one layout, so one is made only when the host hasn't set its own, as
    // Sect_box does.
    if (!parent->layout())
        new QVBoxLayout(parent);
    Arti_frm_Rela = Ctrl_new<QGroupBox>(parent, QStringLiteral("Arti_frm_Rela"));
    new QVBoxLayout(Arti_frm_Rela);
    Arti_bar =
        Tool_new(Arti_frm_Rela, QStringLiteral("Arti_bar"), {Act::Nuevo, Act::Abrir, Act::Eliminar, Act::Sep, Act::Ver},
                 [this](const QString& word) { Arti_itm(word); });
    Arti_lvw = Ctrl_new<QTreeWidget>(Arti_frm_Rela, QStringLiteral("Arti_lvw"));
    Arti_lvw->setRootIsDecorated(false);
    Arti_lvw->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Eight columns: the four blank fields are Alternate, Share, Lead and, after the quantity,
    // Maximum. They carry data from load to save without a title, and the title "Cantidad" stands
    // over Minimum.
    Cols_lvw(Arti_lvw, QStringLiteral("<Tipo      |<Código               |<Descripción") + QString(66, QLatin1Char(' '))
                           + QStringLiteral("||||>Cantidad  |"));

    Arti_act = Ctrl_new<QGroupBox>(Arti_frm_Rela, QStringLiteral("Arti_act"));
    auto* row = new QHBoxLayout(Arti_act);
    auto* which = new QGroupBox(QStringLiteral("Tipo / Artículo"), Arti_act);
    new QHBoxLayout(which);
    row->addWidget(which);
    Arti_dat_tart = panelBox(which, QStringLiteral("Arti_dat_tart"));
    Arti_dat_arti = panelBox(which, QStringLiteral("Arti_dat_arti"));
    Arti_dat_nomb = panelBox(which, QStringLiteral("Arti_dat_nomb"));
    // Filled by the article lookup and not by typing, so a name here tells Arti_ok that the
    // article was found.
    Arti_dat_nomb->setEnabled(false);
    // Hidden boxes for Alternate, Share and Lead: they keep the panel's boxes in step with the
    // columns although the user doesn't see them.
    Arti_dat_tres = panelBox(Arti_act, QStringLiteral("Arti_dat_tres"), false);
    Arti_dat_cuat = panelBox(Arti_act, QStringLiteral("Arti_dat_cuat"), false);
    Arti_dat_cinc = panelBox(Arti_act, QStringLiteral("Arti_dat_cinc"), false);
    auto* amount = new QGroupBox(QStringLiteral("Cantidad"), Arti_act);
    new QHBoxLayout(amount);
    row->addWidget(amount);
    Arti_dat_cant = panelBox(amount, QStringLiteral("Arti_dat_cant"));
    Arti_acc_ok = Ctrl_new<QPushButton>(Arti_act, QStringLiteral("Arti_acc_ok"), QStringLiteral(" V"));
    Arti_acc_nok = Ctrl_new<QPushButton>(Arti_act, QStringLiteral("Arti_acc_nok"), QStringLiteral("X"));
    Arti_act->hide();

    connect(Arti_acc_ok, &QPushButton::clicked, this, [this] { Arti_ok(); });
    connect(Arti_acc_nok, &QPushButton::clicked, this, [this] { Item_lvw_nok(Arti_bar, Arti_lvw, Arti_act); });
    connect(Arti_dat_tart, &QLineEdit::editingFinished, this, [this] {
        if (Arti_dat_tart->isEnabled())
            Tart_fnc(Arti_dat_tart, QString(), QStringLiteral("O"));
    });
    // The article is looked up within the type typed in the first box, and the name returned
    // replaces the one shown, an empty one included.
    connect(Arti_dat_arti, &QLineEdit::editingFinished, this, [this] {
        if (Arti_dat_arti->isEnabled())
            Arti_dat_nomb->setText(Arti_fnc(Arti_dat_arti, Arti_dat_tart->text(), QStringLiteral("O")));
    });
    connect(Arti_dat_cant, &QLineEdit::editingFinished, this, [this] { Cant_lee(); });
    for (QLineEdit* box : {Arti_dat_tart, Arti_dat_arti, Arti_dat_cant})
        box->installEventFilter(this);
}

QList<QWidget*> EntityArticles::boxes() const
{
    // Positions 0 to 6 match the columns Type to Minimum, with the quantity at 6. Maximum has no
    // box, so a new box belongs at its column's position.
    return {Arti_dat_tart, Arti_dat_arti, Arti_dat_nomb, Arti_dat_tres, Arti_dat_cuat, Arti_dat_cinc, Arti_dat_cant};
}

bool EntityArticles::eventFilter(QObject* watched, QEvent* event)
{
    // Cancelling happens on the press and swallows the key only if a panel was open; otherwise the
    // key goes on its normal way. Searches wait for the release.
    if (event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if ((k->key() == Qt::Key_Escape || k->key() == Qt::Key_F12) && closePanel())
            return true;
    } else if (event->type() == QEvent::KeyRelease) {
        const int code = searchKeyCode(static_cast<QKeyEvent*>(event));
        if (watched == Arti_dat_tart)
            Busq_tec(code, QStringLiteral("TART"), Arti_dat_tart, QString());
        else if (watched == Arti_dat_arti)
            Busq_tec(code, QStringLiteral("ARTI"), Arti_dat_arti, Arti_dat_tart->text());
    }
    return QObject::eventFilter(watched, event);
}

bool EntityArticles::closePanel()
{
    // The result tells eventFilter whether the key was used up here.
    if (!Arti_act->isVisible())
        return false;
    Item_lvw_nok(Arti_bar, Arti_lvw, Arti_act);
    return true;
}

bool EntityArticles::Cant_lee()
{
    // A refused text leaves quantity_ at its former value. An accepted one is stored exactly first
    // and then shown, so the box may be reformatted without touching the number that Arti_ok
    // writes.
    LineField box(Arti_dat_cant);
    const std::optional<Decimal> typed =
        Valr_col(box, QStringLiteral("Cantidad"), QStringLiteral("ARTICULO_ENTI"), QStringLiteral("cant_are_mini"));
    if (!typed)
        return false;
    quantity_ = *typed;
    Arti_dat_cant->setText(shownQuantity(quantity_));
    return true;
}

void EntityArticles::Arti_itm(const QString& word)
{
    // The shared list routine runs first for every word; the branches below then set the quantity,
    // so their text is the one that stays in the box.
    Itex_lvw(word, Arti_bar, Arti_lvw, Arti_act, boxes());
    if (word == Act::Nuevo) {
        quantity_ = Decimal();
    } else if (word == Act::Abrir && Arti_lvw->currentItem()) {
        // The box gets the exact quantity: the list's mask shows it without decimals.
        quantity_ = Decimal::fromVariant(cellValue(Arti_lvw->currentItem(), Minimum));
        // A cell that holds plain text instead of a number is parsed from what the list shows,
        // replacing the conversion above.
        if (cellValue(Arti_lvw->currentItem(), Minimum).typeId() == QMetaType::QString)
            quantity_ = Valr_dbl(Arti_lvw->currentItem()->text(Minimum));
        Arti_dat_cant->setText(shownQuantity(quantity_));
    } else if (word == Act::Ver && Arti_lvw->currentItem()) {
        Arti_abr(Arti_lvw->currentItem()->text(Code), QString());
    }
}

void EntityArticles::Arti_ok()
{
    // The quantity is read again here, so that quantity_ agrees with the box at the moment of
    // accepting; a refused quantity leaves the panel as it is.
    if (!Cant_lee())
        return;
    const bool valid = !Arti_dat_cant->text().isEmpty() && !Arti_dat_nomb->text().isEmpty();
    // The word and the quantity are copied before Itex_lvw_ok, so nothing that call does to the
    // bar or the boxes can change which row is written or with what number.
    const bool adding = barTag(Arti_bar) == Act::Nuevo;
    const Decimal quantity = quantity_;
    if (!Itex_lvw_ok(Arti_bar, Arti_lvw, Arti_act, boxes(), valid))
        return;
    // An added row is looked for at the end of the list, an edited one is the current row.
    QTreeWidgetItem* line =
        adding ? Arti_lvw->topLevelItem(Arti_lvw->topLevelItemCount() - 1) : Arti_lvw->currentItem();
    if (!line)
        return;
    // Puts the exact number in the cell, since the box could only supply its text.
    setCell(line, Minimum, QVariant::fromValue(quantity), inicio().Fecn_par);
    // An item has no check box until a state is set, so a new row starts with an empty tick. An
    // edited row keeps the tick it had.
    if (adding)
        line->setCheckState(Type, Qt::Unchecked);
}

void EntityArticles::loadRecord(const RecordContext& context)
{
    // Clearing comes before the key is tested, so a record without a key yet shows an empty list
    // and not the rows of the one before.
    clearRecord();
    if (context.key == 0)
        return;
    // Fields are taken by position below, so the select list and the indexes 0 to 8 change
    // together. The order by item_are brings back the order in which saveRecord numbered the
    // lines.
    Recordset rs = Abre_rst(
        QStringLiteral(
            "select [ARTICULO_PRIN].tart_art, [ARTICULO_PRIN].arti_art, [ARTICULO_PRIN].nomb_art, "
            "[ARTICULO_ENTI].alte_are, [ARTICULO_ENTI].part_are, [ARTICULO_ENTI].lead_are, "
            "[ARTICULO_ENTI].cant_are_mini, [ARTICULO_ENTI].cant_are_maxi, [ARTICULO_ENTI].prio_are "
            "from [ARTICULO_PRIN] inner join [ARTICULO_ENTI] on [ARTICULO_ENTI].arti_rgt=[ARTICULO_PRIN].arti_rgt "
            "where [ARTICULO_ENTI].enti_rgt=%1 order by [ARTICULO_ENTI].item_are")
            .arg(Lite_rgt(context.key)));
    for (; !rs.eof(); rs.moveNext()) {
        QTreeWidgetItem* line = Agre_lvw(Arti_lvw, {rs.text(0), rs.text(1), rs.text(2), rs.text(3)});
        setCell(line, Share, rs.field(4), QStringLiteral("##0.00"));
        setCell(line, Lead, rs.field(5), QStringLiteral("##0"));
        setCell(line, Minimum, rs.field(6), QStringLiteral("####0"));
        setCell(line, Maximum, rs.field(7), QStringLiteral("####0"));
        // A priority of 1 ticks the row; 0, null or another number leaves it empty.
        line->setCheckState(Type, rs.field(8).toInt() == 1 ? Qt::Checked : Qt::Unchecked);
    }
}

void EntityArticles::clearRecord()
{
    closePanel();
    Arti_lvw->clear();
}

void EntityArticles::setEditable(bool editable)
{
    // The panel lies inside the frame, so it is closed before the frame is disabled; afterwards
    // its own buttons couldn't be used.
    if (!editable)
        closePanel();
    Arti_frm_Rela->setEnabled(editable);
}

bool EntityArticles::saveRecord(const RecordContext& context)
{
    // The old rows go first and the list is inserted afresh. A false from any step leaves the work
    // half done, and the caller has to undo the whole save.
    const QString entity = Lite_rgt(context.key);
    if (!Elim_sql(QStringLiteral("delete from [ARTICULO_ENTI] where enti_rgt=") + entity))
        return false;
    // "CLI" and "CLA" rows are stored as "D" and every other type as "O", so "PRO" and also "CLP"
    // give "O".
    const QString kind = context.type == QLatin1String("CLI") || context.type == QLatin1String("CLA")
                             ? QStringLiteral("D")
                             : QStringLiteral("O");
    for (int i = 0; i < Arti_lvw->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* line = Arti_lvw->topLevelItem(i);
        // Takes the cell's value and not its text, so a mask such as "##0" doesn't round what is
        // stored.
        const auto number = [line](int column) { return Lite_num(cellValue(line, column)); };
        // The list holds no article key, so it is found again by type and code; an article gone
        // since the load stops the save with a message.
        const QString article =
            Rspt_sql(QStringLiteral("select arti_rgt from [ARTICULO_PRIN] where tart_art=%1 and arti_art=%2")
                         .arg(Lite_txt(line->text(Type)), Lite_txt(line->text(Code))));
        if (article.isEmpty()) {
            Mens_box(line->text(Code) + QStringLiteral(" Artículo Inexistente !!"), MB::Critical);
            return false;
        }
        // item_are is the position counted from 1: the third line is stored as 3. The values go in
        // through one arg call, which fills the markers in a single pass, so a "%1" inside a text
        // isn't replaced again.
        if (!Grab_sql(QStringLiteral("insert into [ARTICULO_ENTI] (arti_rgt, enti_rgt, tipo_are, prio_are, item_are, "
                                     "alte_are, part_are, lead_are, cant_are_mini, cant_are_maxi) "
                                     "values (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10)")
                          .arg(Lite_rgt(article), entity, Lite_txt(kind),
                               line->checkState(Type) == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0"),
                               QString::number(i + 1), Lite_nrm(line->text(Alternate)), number(Share), number(Lead),
                               number(Minimum), number(Maximum))))
            return false;
    }
    return true;
}

} // namespace velmor::documents
