#include "documents/articles/articlereplacements.h"

#include "admin/dispatch.h"
#include "core/literals.h"
#include "core/ui.h"
#include "core/values.h"
#include "documents/articles/logic/articlemasters.h"
#include "documents/masters/FrmTART.h"
#include "documents/masters/doctypelookups.h"
#include "documents/masters/logic/commercialmasters.h"
#include "framework/actions.h"
#include "framework/bindings.h"
#include "framework/convert.h"
#include "framework/form.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/panels.h"
#include "framework/startparams.h"
#include "framework/vocabulary.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <tuple>

namespace velmor {

namespace {

enum ReemColumn { Priority, Type, Code, Name, Quantity, Kind, Validity };
enum EnvaColumn { EnvaCode, EnvaName, EnvaQuantity };

// The exact quantity a panel box holds, beside the text its mask shows.
const char* const ExactValue = "exactValue";

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

QString mask() { return inicio().Fecn_par; }

// A quantity as a grid shows it: through the quantity mask, empty for none.
QVariant shownQuantity(const Decimal& value)
{
    return value.isZero() ? QVariant(QString()) : QVariant::fromValue(value);
}

// A replacement's or a container's quantity read whole for the column that stores it (a blank reads
// 0), or kept as typed and told.
std::optional<Decimal> typedQuantity(QLineEdit* box, bool replacement)
{
    LineField field(box);
    return Valr_col(field, QStringLiteral("Cantidad"),
                    replacement ? QStringLiteral("ARTICULO_REEM") : QStringLiteral("ARTICULO_ENVA"),
                    replacement ? QStringLiteral("cant_arr") : QStringLiteral("cant_arn"));
}

Decimal exactOf(const QLineEdit* box)
{
    const QVariant v = box->property(ExactValue);
    return v.isValid() ? Decimal::fromVariant(v) : typedNumber(box->text()).value_or(Decimal());
}

Decimal cellQuantity(const QTableWidget* grid, int row, int column)
{
    const QVariant v = cellValue(grid, row, column);
    return v.typeId() == QMetaType::QString ? Valr_mon(v) : Decimal::fromVariant(v);
}

QGroupBox* listFrame(QWidget* parent, const char* name, const char* caption, QToolBar** bar, QTableWidget** grid,
                     const char* prefix, const QString& spec, const std::function<void(const QString&)>& run)
{
    QGroupBox* frame = Fram_new(parent, QLatin1String(name), QString::fromUtf8(caption));
    parent->layout()->addWidget(frame);
    new QVBoxLayout(frame);
    *bar = Tool_new(frame, QLatin1String(prefix) + QStringLiteral("_bar"),
                    {Act::Nuevo, Act::Insertar, Act::Abrir, Act::Eliminar, Act::Sep, Act::Ver}, run);
    *grid = Ctrl_new<QTableWidget>(frame, QLatin1String(prefix) + QStringLiteral("_hoj"));
    (*grid)->setEditTriggers(QAbstractItemView::NoEditTriggers);
    (*grid)->setSelectionBehavior(QAbstractItemView::SelectRows);
    Form_hoj(*grid, spec);
    return frame;
}

// The entry panel of a list: labelled rows of boxes, then the accept and cancel buttons.
QGroupBox* entryPanel(QGroupBox* frame, const char* prefix, const QList<QPair<const char*, QList<int>>>& rows,
                      QList<QLineEdit*>& boxes, QPushButton** ok, QPushButton** nok)
{
    QGroupBox* panel = Fram_new(frame, QLatin1String(prefix) + QStringLiteral("_act"), QString());
    frame->layout()->addWidget(panel);
    int count = 0;
    for (const auto& row : rows)
        count += int(row.second.size());
    for (int i = 0; i < count; ++i)
        boxes << Ctrl_new<QLineEdit>(panel, QStringLiteral("%1_dat(%2)").arg(QLatin1String(prefix)).arg(i));
    Grid grid(panel);
    for (int r = 0; r < rows.size(); ++r) {
        grid.put(new QLabel(QString::fromUtf8(rows[r].first), panel), r, 0);
        int c = 1;
        for (int i : rows[r].second)
            grid.put(boxes[i], r, c++);
    }
    *ok = grid.add<QPushButton>(QLatin1String(prefix) + QStringLiteral("_acc_ok"), QStringLiteral(" V"), 0, 4);
    *nok = grid.add<QPushButton>(QLatin1String(prefix) + QStringLiteral("_acc_nok"), QStringLiteral("X"), 1, 4);
    panel->hide();
    return panel;
}

EntryControls entryOf(const QList<QLineEdit*>& boxes) { return {boxes.begin(), boxes.end()}; }

} // namespace

ArticleReplacements::ArticleReplacements(QWidget* parent) : QObject(parent), parent_(parent)
{
    if (!parent->layout())
        new QVBoxLayout(parent);
    QGroupBox* reem = listFrame(parent, "Reem_frm", "Reemplazos", &Reem_bar, &Reem_hoj, "Reem",
                                QStringLiteral("<Prior.|<Tipo") + blanks(1) + QStringLiteral("|<Código") + blanks(17)
                                    + QStringLiteral("|<Descripción") + blanks(54) + QStringLiteral("|>Cantidad")
                                    + blanks(4) + QStringLiteral("|<Tipo|<Vigencia") + blanks(7),
                                [this](const QString& word) { command(Panel::Reem, word); });
    Reem_act = entryPanel(reem, "Reem",
                          {{"Prioridad :", {0}},
                           {"Tipo / Artículo :", {1, 2, 3}},
                           {"Cantidad :", {4}},
                           {"Tipo de Reempl. :", {5}},
                           {"Vigencia :", {6}}},
                          Reem_dat, &Reem_acc_ok, &Reem_acc_nok);
    Long_box(Reem_dat[Type], QStringLiteral("ARTICULO_PRIN"), QStringLiteral("tart_art"));
    Long_box(Reem_dat[Code], QStringLiteral("ARTICULO_PRIN"), QStringLiteral("arti_art"));
    Long_box(Reem_dat[Name], QStringLiteral("ARTICULO_PRIN"), QStringLiteral("nomb_art"));
    Long_box(Reem_dat[Kind], QStringLiteral("ARTICULO_REEM"), QStringLiteral("tipo_arr"));
    Reem_dat[Name]->setEnabled(false);
    Reem_dat[Quantity]->setAlignment(Qt::AlignRight);
    Fech_box(Reem_dat[Validity], true);

    QGroupBox* enva = listFrame(parent, "Enva_frm", "Envases", &Enva_bar, &Enva_hoj, "Enva",
                                QStringLiteral("<Código") + blanks(17) + QStringLiteral("|<Descripción") + blanks(59)
                                    + QStringLiteral("|>Cantidad") + blanks(4),
                                [this](const QString& word) { command(Panel::Enva, word); });
    Enva_act =
        entryPanel(enva, "Enva", {{"Envase :", {0, 1}}, {"Cantidad :", {2}}}, Enva_dat, &Enva_acc_ok, &Enva_acc_nok);
    Long_box(Enva_dat[EnvaCode], QStringLiteral("ARTICULO_PRIN"), QStringLiteral("arti_art"));
    // The name comes from the packaging article's code: a row names an article.
    Enva_dat[EnvaName]->setEnabled(false);
    Enva_dat[EnvaQuantity]->setAlignment(Qt::AlignRight);

    for (QLineEdit* box : Reem_dat + Enva_dat)
        box->installEventFilter(this);
    connect(Reem_acc_ok, &QPushButton::clicked, this, [this] { accept(Panel::Reem); });
    connect(Reem_acc_nok, &QPushButton::clicked, this, [this] { cancel(Panel::Reem); });
    connect(Enva_acc_ok, &QPushButton::clicked, this, [this] { accept(Panel::Enva); });
    connect(Enva_acc_nok, &QPushButton::clicked, this, [this] { cancel(Panel::Enva); });
}

void ArticleReplacements::Reem_crg_arti(QTableWidget* grid, int key)
{
    grid->setRowCount(0);
    for (const Replacement& r : Reem_lee(key)) {
        const int row = grid->rowCount();
        grid->insertRow(row);
        const QVariant cells[] = {
            QString::number(r.item),       r.type, r.code, r.name, shownQuantity(r.quantity), r.kind,
            r.validity.toString(DateShape)};
        for (int c = 0; c < 7; ++c)
            setCell(grid, row, c, cells[c], c == Quantity ? mask() : QString());
    }
}

void ArticleReplacements::Enva_crg(int key)
{
    Enva_hoj->setRowCount(0);
    for (const Packaging& p : Enva_lee(key)) {
        const int row = Enva_hoj->rowCount();
        Enva_hoj->insertRow(row);
        setCell(Enva_hoj, row, EnvaCode, p.code);
        setCell(Enva_hoj, row, EnvaName, p.name);
        setCell(Enva_hoj, row, EnvaQuantity, shownQuantity(p.quantity), mask());
    }
}

void ArticleReplacements::loadRecord(const documents::RecordContext& context)
{
    clearRecord();
    Reem_crg_arti(Reem_hoj, context.key);
    Enva_crg(context.key);
}

void ArticleReplacements::clearRecord()
{
    cancel(Panel::Reem);
    cancel(Panel::Enva);
    Reem_hoj->setRowCount(0);
    Enva_hoj->setRowCount(0);
}

void ArticleReplacements::setEditable(bool editable)
{
    for (QToolBar* bar : {Reem_bar, Enva_bar})
        for (QAction* a : bar->actions())
            a->setEnabled(editable || a->data().toString() == Act::Ver);
}

QString ArticleReplacements::checkRecord(const documents::RecordContext& context) const
{
    if (context.action != Act::Nuevo && context.action != Act::Abrir)
        return {};
    // A free-text replacement ("ESC") may name no article, nor may an article deleted since it
    // was chosen; a row needs one to be stored.
    const std::tuple<QTableWidget*, int, const char*> lists[] = {{Reem_hoj, int(Code), "Reemplazos: "},
                                                                 {Enva_hoj, int(EnvaCode), "Envases: "}};
    for (const auto& [grid, column, caption] : lists) {
        QStringList codes;
        for (int r = 0; r < grid->rowCount(); ++r)
            codes << cellText(grid, r, column);
        const QStringList missing = Arti_falt(codes);
        if (missing.isEmpty())
            continue;
        const QString message =
            QLatin1String(caption) + missing.first().trimmed() + QStringLiteral(" Artículo Inexistente !!");
        Mens_box(message, MB::Exclamation);
        grid->setCurrentCell(int(codes.indexOf(missing.first())), column);
        grid->setFocus();
        return message;
    }
    return {};
}

bool ArticleReplacements::saveRecord(const documents::RecordContext& context)
{
    if (context.action != Act::Nuevo && context.action != Act::Abrir)
        return true;
    QList<Replacement> replacements;
    for (int r = 0; r < Reem_hoj->rowCount(); ++r)
        replacements << Replacement{r + 1,
                                    cellText(Reem_hoj, r, Type),
                                    cellText(Reem_hoj, r, Code),
                                    cellText(Reem_hoj, r, Name),
                                    cellQuantity(Reem_hoj, r, Quantity),
                                    cellText(Reem_hoj, r, Kind),
                                    typedDay(cellText(Reem_hoj, r, Validity)).value_or(QDate())};
    QList<Packaging> packagings;
    for (int r = 0; r < Enva_hoj->rowCount(); ++r)
        packagings << Packaging{r + 1, cellText(Enva_hoj, r, EnvaCode), cellText(Enva_hoj, r, EnvaName),
                                cellQuantity(Enva_hoj, r, EnvaQuantity)};
    return Reem_grb(context.key, replacements) && Enva_grb(context.key, packagings);
}

bool ArticleReplacements::cancelPanel()
{
    for (Panel p : {Panel::Reem, Panel::Enva})
        if ((p == Panel::Reem ? Reem_act : Enva_act)->isVisible()) {
            cancel(p);
            return true;
        }
    return false;
}

void ArticleReplacements::command(Panel p, const QString& word)
{
    QToolBar* bar = p == Panel::Reem ? Reem_bar : Enva_bar;
    QTableWidget* grid = p == Panel::Reem ? Reem_hoj : Enva_hoj;
    const QList<QLineEdit*>& boxes = p == Panel::Reem ? Reem_dat : Enva_dat;
    Item_hoj(word, bar, grid, p == Panel::Reem ? Reem_act : Enva_act, entryOf(boxes));
    if (word == Act::Abrir && grid->currentRow() >= 0) {
        // The quantity box takes the row's exact value, not the text its mask shows.
        const int column = p == Panel::Reem ? int(Quantity) : int(EnvaQuantity);
        boxes[column]->setProperty(ExactValue, QVariant::fromValue(cellQuantity(grid, grid->currentRow(), column)));
        if (p == Panel::Reem)
            Reem_dat[Name]->setEnabled(QStringLiteral("ESC").contains(Reem_dat[Type]->text().trimmed()));
    } else if (word == Act::Nuevo || word == Act::Insertar) {
        for (QLineEdit* box : boxes)
            box->setProperty(ExactValue, QVariant());
        if (p == Panel::Reem)
            Reem_dat[Name]->setEnabled(false);
    } else if (word == Act::Ver && grid->rowCount() > 0 && grid->currentRow() >= 0) {
        const QString code = cellText(grid, grid->currentRow(), p == Panel::Reem ? int(Code) : int(EnvaCode));
        if (Form* form = newFormOrTell(QStringLiteral("frmCONC")))
            form->Ver_cod(code);
    }
}

void ArticleReplacements::accept(Panel p)
{
    // A text longer than its box is told before what the line lacks.
    if (!Long_ent(p == Panel::Reem ? Reem_hoj : Enva_hoj, entryOf(p == Panel::Reem ? Reem_dat : Enva_dat)))
        return;
    // A quantity that is no number read whole stays as typed and adds no line.
    QLineEdit* typed = p == Panel::Reem ? Reem_dat[Quantity] : Enva_dat[EnvaQuantity];
    if (!typed->property(ExactValue).isValid() && !typedQuantity(typed, p == Panel::Reem))
        return;
    bool complete = false;
    int column = 0;
    if (p == Panel::Reem) {
        column = Quantity;
        const bool kind = !Reem_tipo(Reem_dat[Kind]->text()).isEmpty();
        // With no kind of replacement at all no row can ever be taken: the user is told why (a
        // failed look-up has told its own failure).
        if (!kind && !Reem_tipos().value_or(true)) {
            Mens_box(QStringLiteral("No Hay Tipos de Reemplazo Definidos !!"), MB::Exclamation);
            return;
        }
        complete = Lead_num(Reem_dat[Priority]->text()) != QLatin1String("0") && kind
                   && !exactOf(Reem_dat[Quantity]).isZero() && !Reem_dat[Name]->text().trimmed().isEmpty()
                   && typedDate(Reem_dat[Validity]).isValid();
    } else {
        column = EnvaQuantity;
        complete = !exactOf(Enva_dat[EnvaQuantity]).isZero() && !Enva_dat[EnvaName]->text().trimmed().isEmpty();
    }
    if (!complete)
        return;
    QToolBar* bar = p == Panel::Reem ? Reem_bar : Enva_bar;
    QTableWidget* grid = p == Panel::Reem ? Reem_hoj : Enva_hoj;
    QList<QLineEdit*>& boxes = p == Panel::Reem ? Reem_dat : Enva_dat;
    const Decimal exact = exactOf(boxes[column]);
    if (!Item_hoj_ok(bar, grid, p == Panel::Reem ? Reem_act : Enva_act, entryOf(boxes), true))
        return;
    if (grid->currentRow() >= 0)
        setCell(grid, grid->currentRow(), column, shownQuantity(exact), mask());
    boxes[column]->setProperty(ExactValue, QVariant());
}

void ArticleReplacements::cancel(Panel p)
{
    if (p == Panel::Reem)
        Item_hoj_nok(Reem_bar, Reem_hoj, Reem_act);
    else
        Item_hoj_nok(Enva_bar, Enva_hoj, Enva_act);
}

void ArticleReplacements::quantity(QLineEdit* box)
{
    const std::optional<Decimal> typed = typedQuantity(box, box == Reem_dat.value(Quantity));
    if (!typed) {
        box->setProperty(ExactValue, QVariant());
        return;
    }
    const Decimal value = *typed;
    box->setProperty(ExactValue, QVariant::fromValue(value));
    box->setText(Form_num(QVariant::fromValue(value), mask()));
}

void ArticleReplacements::Reem_lost(int box)
{
    QLineEdit* b = Reem_dat[box];
    if (b->text().contains(QLatin1Char('+')))
        return;
    switch (box) {
    case Priority:
        b->setText(QStringLiteral("%1").arg(Lead_num(b->text()).toLongLong(), 4, 10, QLatin1Char('0')));
        break;
    case Type:
        FrmTART::Tart_fnc(b, QString(), QStringLiteral("O"));
        Reem_dat[Name]->setEnabled(QStringLiteral("ESC").contains(b->text().trimmed()));
        break;
    case Code:
        Reem_dat[Name]->setText(Arti_fnc(b, Reem_dat[Type]->text(), QStringLiteral("O")));
        break;
    case Quantity:
        quantity(b);
        break;
    case Kind:
        b->setText(Reem_tipo(b->text()));
        break;
    default:
        break; // the validity is checked by its date box
    }
}

void ArticleReplacements::Enva_lost(int box)
{
    QLineEdit* b = Enva_dat[box];
    if (b->text().contains(QLatin1Char('+')))
        return;
    if (box == EnvaCode)
        Enva_dat[EnvaName]->setText(Arti_fnc(b, QStringLiteral("ENV"), QStringLiteral("O")));
    else if (box == EnvaQuantity)
        quantity(b);
}

bool ArticleReplacements::eventFilter(QObject* watched, QEvent* e)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    const int reem = int(Reem_dat.indexOf(box));
    const int enva = int(Enva_dat.indexOf(box));
    if (box && (reem >= 0 || enva >= 0)) {
        if (e->type() == QEvent::FocusIn)
            box->selectAll();
        else if (e->type() == QEvent::FocusOut && box->isVisibleTo(parent_))
            reem >= 0 ? Reem_lost(reem) : Enva_lost(enva);
        else if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->text() == QLatin1String("+")) {
            // The search of the box's own kind; the other boxes take no search.
            QString type, filter;
            if (reem == Type) {
                type = QStringLiteral("TART");
            } else if (reem == Code) {
                type = QStringLiteral("ARTI");
                filter = Reem_dat[Type]->text().trimmed();
            } else if (reem == Kind) {
                type = QStringLiteral("TDAT");
                filter = QStringLiteral("TRE");
            } else if (enva == EnvaCode) {
                type = QStringLiteral("ARTI");
                filter = QStringLiteral("ENV");
            }
            if (!type.isEmpty()) {
                Busq_abr(type, box, filter);
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, e);
}

} // namespace velmor
