#include "documents/docform/genetaxes.h"

#include "documents/docform/FrmGENE.h"
#include "documents/docform/geneduedates.h"
#include "documents/docform/logic/documentcolumns.h"
#include "documents/docform/logic/duedateentry.h"
#include "framework/bindings.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/panels.h"
#include "framework/startparams.h"
#include "framework/typing.h"
#include "framework/vocabulary.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velmor {

namespace {

// The row's check state as last handled, to tell a tick from any other change of the row.
constexpr int HandledCheck = Qt::UserRole + 40;
// The exact amount a box shows through the mask, until the user types over it.
const char* const ExactValue = "Valor";

constexpr int BaseColumn = 2, RateColumn = 3, AmountColumn = 4;

const QString TaxTable = QStringLiteral("COMPROBA_IMPU");

// A figure's caption in a refusal and the column that stores it.
std::pair<QString, QString> figureOf(const QLineEdit* box)
{
    const QString name = box->objectName();
    if (name == QLatin1String("Impu_dat_base"))
        return {QStringLiteral("Base Imp."), QStringLiteral("impo_coh_base")};
    if (name == QLatin1String("Impu_dat_porc"))
        return {QStringLiteral("Porcentaje"), QStringLiteral("alic_coh")};
    return {QStringLiteral("Impuesto"), QStringLiteral("impo_coh_dete")};
}

std::optional<Decimal> boxValue(const QLineEdit* box)
{
    const QVariant exact = box->property(ExactValue);
    if (exact.isValid())
        return Decimal::fromVariant(exact);
    return Impo_lee(box->text(), Deci_col(TaxTable, figureOf(box).second));
}

// The figure typed into the box read whole for its column, or the box refused and told.
bool typedFigure(QLineEdit* box)
{
    if (box->property(ExactValue).isValid())
        return true;
    LineField field(box);
    const auto [caption, column] = figureOf(box);
    return Valr_col(field, caption, TaxTable, column).has_value();
}

void showValue(QLineEdit* box, const std::optional<Decimal>& value)
{
    box->setText(Impo_txt(value, inicio().Fevl_par));
    box->setProperty(ExactValue, value ? QVariant::fromValue(*value) : QVariant());
}

// The "Importes" frame of the first additional page, which holds the subtotal, discount and taxes.
QGroupBox* amountsFrame(FrmGENE& form)
{
    if (auto* found = form.findChild<QGroupBox*>(QStringLiteral("Importes")))
        return found;
    QWidget* page = form.Adicional_page(0);
    if (!page->layout())
        new QVBoxLayout(page);
    return Fram_add(page, QStringLiteral("Importes"), QString(), Lay::None);
}

QLineEdit* panelField(QGroupBox* panel, const QString& name, const QString& caption)
{
    auto* cell = new QWidget(panel);
    auto* layout = new QVBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    if (!caption.isEmpty())
        layout->addWidget(new QLabel(caption, cell));
    auto* box = Ctrl_new<QLineEdit>(cell, name);
    panel->layout()->addWidget(cell);
    return box;
}

} // namespace

GeneTaxes::GeneTaxes(GeneDueDates& section) : QObject(&section), section_(section)
{
    QGroupBox* amounts = amountsFrame(section.form());
    if (!amounts->layout())
        new QVBoxLayout(amounts);
    Impu_frm = Fram_new(amounts, QStringLiteral("Impu_frm(0)"), QStringLiteral("Impuestos"));
    // Between the discount and the credit control when the amounts are laid out in a grid.
    if (auto* rows = qobject_cast<QGridLayout*>(amounts->layout()))
        rows->addWidget(Impu_frm, 2, 0);
    else
        amounts->layout()->addWidget(Impu_frm);
    new QVBoxLayout(Impu_frm);
    Impu_bar =
        Tool_new(Impu_frm, QStringLiteral("Impu_bar"), {Act::Nuevo, Act::Insertar, Act::Abrir}, [](const QString&) {});
    Impu_lvw = Ctrl_new<QTreeWidget>(Impu_frm, QStringLiteral("Impu_lvw"));
    Cols_lvw(Impu_lvw, QString::fromUtf8(doccolumns::headings("Impu_lvw")));

    Impu_act = Fram_add(Impu_frm, QStringLiteral("Impu_act"), QString(), Lay::Row);
    Impu_dat_impu = panelField(Impu_act, QStringLiteral("Impu_dat_impu"), QString());
    Impu_dat_nomb = panelField(Impu_act, QStringLiteral("Impu_dat_nomb"), QString());
    Impu_dat_base = panelField(Impu_act, QStringLiteral("Impu_dat_base"), QStringLiteral("Base Imp."));
    Impu_dat_porc = panelField(Impu_act, QStringLiteral("Impu_dat_porc"), QStringLiteral("%"));
    Impu_dat_dete = panelField(Impu_act, QStringLiteral("Impu_dat_dete"), QStringLiteral("Impuesto"));
    // The tax and its name are shown, not typed.
    Show_box(Impu_dat_impu);
    Show_box(Impu_dat_nomb);
    Impu_acc_ok = Ctrl_new<QPushButton>(Impu_act, QStringLiteral("Impu_acc_ok"), QStringLiteral(" V"));
    Impu_acc_nok = Ctrl_new<QPushButton>(Impu_act, QStringLiteral("Impu_acc_nok"), QStringLiteral("X"));
    Impu_act->hide();

    for (QLineEdit* box : {Impu_dat_base, Impu_dat_porc, Impu_dat_dete}) {
        box->installEventFilter(this);
        connect(box, &QLineEdit::textEdited, box, [box] { box->setProperty(ExactValue, QVariant()); });
    }
    connect(Impu_acc_ok, &QPushButton::clicked, this, [this] { Impu_acc_ok_Click(); });
    connect(Impu_acc_nok, &QPushButton::clicked, this, [this] { Impu_acc_nok_Click(); });
    // Rows come from the document's opening and loading: every one gets its box, unticked.
    connect(Impu_lvw->model(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex& parent, int first, int last) {
                if (!parent.isValid())
                    rowsAdded(first, last);
            });
    connect(Impu_lvw, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* item, int column) { itemChanged(item, column); });
}

void GeneTaxes::rowsAdded(int first, int last)
{
    for (int i = first; i <= last; ++i) {
        QTreeWidgetItem* item = Impu_lvw->topLevelItem(i);
        if (!item)
            continue;
        // A row brought in ticked (a copy of a fixed one) stays so without opening the panel.
        const bool boxed = item->data(0, Qt::CheckStateRole).isValid();
        item->setData(0, HandledCheck, boxed ? int(item->checkState(0)) : int(Qt::Unchecked));
        if (!boxed)
            item->setCheckState(0, Qt::Unchecked);
    }
    // The description takes the width of its names, not of its heading's padding, so that the
    // rate and the tax beside it stay in the frame's view.
    Impu_lvw->resizeColumnToContents(1);
}

void GeneTaxes::itemChanged(QTreeWidgetItem* item, int column)
{
    if (column != 0 || !item->data(0, Qt::CheckStateRole).isValid())
        return;
    const int state = int(item->checkState(0));
    if (item->data(0, HandledCheck).toInt() == state)
        return;
    item->setData(0, HandledCheck, state);
    Impu_lvw->setCurrentItem(item);
    if (state == Qt::Checked)
        Impu_cmd(Act::Abrir);
    else
        Tota_cam(section_.form());
}

void GeneTaxes::Impu_cmd(const QString& action)
{
    Itex_lvw(action, Impu_bar, Impu_lvw, Impu_act,
             {Impu_dat_impu, Impu_dat_nomb, Impu_dat_base, Impu_dat_porc, Impu_dat_dete});
    // The boxes start from the row's exact figures, whatever the mask shows of them.
    const QTreeWidgetItem* row = Impu_lvw->currentItem();
    const QList<std::pair<QLineEdit*, int>> figures = {
        {Impu_dat_base, BaseColumn}, {Impu_dat_porc, RateColumn}, {Impu_dat_dete, AmountColumn}};
    for (const auto& [box, column] : figures) {
        // Only while the cell still shows it: the totals rewrite the text of the rows they compute.
        const QVariant exact = row ? cellValue(row, column) : QVariant();
        const bool kept = exact.metaType() == QMetaType::fromType<Decimal>()
                          && Impo_txt(Decimal::fromVariant(exact), inicio().Fevl_par) == row->text(column);
        box->setProperty(ExactValue, kept ? exact : QVariant());
    }
}

void GeneTaxes::Impu_dete_prp()
{
    showValue(Impu_dat_dete, Impu_prp(boxValue(Impu_dat_base), boxValue(Impu_dat_porc)));
}

void GeneTaxes::reformat(QLineEdit* box)
{
    if (typedFigure(box))
        showValue(box, boxValue(box));
}

void GeneTaxes::Impu_acc_ok_Click()
{
    // A figure that does not read stays as typed and keeps the panel open.
    for (QLineEdit* box : {Impu_dat_base, Impu_dat_porc, Impu_dat_dete})
        if (!typedFigure(box)) {
            box->setFocus(Qt::OtherFocusReason);
            return;
        }
    QTreeWidgetItem* row = Impu_lvw->currentItem();
    const std::optional<Decimal> base = boxValue(Impu_dat_base);
    const std::optional<Decimal> rate = boxValue(Impu_dat_porc);
    const std::optional<Decimal> amount = boxValue(Impu_dat_dete);
    if (!Itex_lvw_ok(Impu_bar, Impu_lvw, Impu_act,
                     {Impu_dat_impu, Impu_dat_nomb, Impu_dat_base, Impu_dat_porc, Impu_dat_dete}, true))
        return;
    if (row) {
        const QList<std::pair<int, std::optional<Decimal>>> figures = {
            {BaseColumn, base}, {RateColumn, rate}, {AmountColumn, amount}};
        for (const auto& [column, value] : figures)
            setCell(row, column, value ? QVariant::fromValue(*value) : QVariant(QString()), inicio().Fevl_par);
    }
    for (QLineEdit* box : {Impu_dat_base, Impu_dat_porc, Impu_dat_dete})
        box->setProperty(ExactValue, QVariant());
    Tota_cam(section_.form());
}

void GeneTaxes::Impu_acc_nok_Click() { Item_lvw_nok(Impu_bar, Impu_lvw, Impu_act); }

void GeneTaxes::clear()
{
    if (!Impu_act->isHidden())
        Item_lvw_nok(Impu_bar, Impu_lvw, Impu_act);
    Impu_lvw->clear();
}

bool GeneTaxes::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::FocusIn) {
        if (box == Impu_dat_dete)
            Impu_dete_prp();
        // After the focus change has settled, or the click that gave it would undo the selection.
        if (box != Impu_dat_porc)
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
    } else if (box && event->type() == QEvent::FocusOut && leftByUser(event)) {
        reformat(box);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace velmor
