// The document form's section: due dates, taxes, currency, characteristics and notes.
#include "documents/docform/geneduedates.h"

#include "admin/plusKey.h"
#include "core/literals.h"
#include "core/masks.h"
#include "core/values.h"
#include "documents/docform/FrmGENE.h"
#include "documents/docform/genearticles.h"
#include "documents/docform/geneextras.h"
#include "documents/docform/genetaxes.h"
#include "documents/docform/logic/documentcolumns.h"
#include "documents/docform/logic/duedateentry.h"
#include "framework/actions.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/startparams.h"
#include "framework/typing.h"
#include "framework/vocabulary.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace velmor {

void Tota_cam(FrmGENE& form)
{
    Vaco_vac(form);
    form.Tota_cal(QStringLiteral("N"));
}

QDate Fech_doc(const FrmGENE& form, const QDate& absent)
{
    // The form's own box: a search for it by its name passed over the controls before it, and
    // the parity and the totals ask for the date again and again.
    const QDateEdit* date = form.dateBox();
    return date ? date->date() : absent;
}

QDate Fech_doc(const FrmGENE& form) { return Fech_doc(form, todayProvider()()); }

namespace {

// The instalment's amount cell: its caption in a refusal and the column that stores it.
const QString AmountCaption = QStringLiteral("Importe");
const QString DueTable = QStringLiteral("COMPVENC_PRIN");
const QString DueAmount = QStringLiteral("impo_coc");
// The grid's own colour, given back when no amount of it is refused any longer.
const char* const RestColour = "restColour";

// One cell of the grid as the date check sees it: the cell being left, which is no longer the
// current one.
class GridCell final : public InputField {
public:
    GridCell(QTableWidget* grid, int row, int column) : grid_(grid), row_(row), column_(column) {}
    QString text() const override { return cellText(grid_, row_, column_); }
    void setText(const QString& text) override { setCell(grid_, row_, column_, text); }
    void setBackColor(int bgr) override
    {
        if (QTableWidgetItem* item = grid_->item(row_, column_))
            item->setBackground(colorFromSystem(bgr));
    }

private:
    QTableWidget* grid_;
    int row_, column_;
};

// The page's frames stack in its layout; a page without one gets it.
QLayout* stacked(QWidget* page)
{
    if (!page->layout())
        new QVBoxLayout(page);
    return page->layout();
}

// How much a cell takes: a date as dd/mm/yyyy, an amount with its separators, the stored note.
int cellWidth(int column)
{
    if (column == VencCol::Note)
        return Long_col(QStringLiteral("COMPVENC_PRIN"), QStringLiteral("obse_coc"));
    return column == VencCol::Date ? 10 : 20;
}

} // namespace

GeneDueDates::GeneDueDates(FrmGENE& form) : DocumentSection(form)
{
    QWidget* page = form.Detalle_page(2);
    QLayout* layout = stacked(page);

    Cond_frm = Fram_new(page, QStringLiteral("Cond_frm"), QStringLiteral("Condición de Pago"));
    layout->addWidget(Cond_frm);
    new QVBoxLayout(Cond_frm);
    Cond_cbx = Ctrl_new<QComboBox>(Cond_frm, QStringLiteral("Cond_cbx"));
    Ccte_trb = Hide_box(Cond_frm, QStringLiteral("Ccte_trb"));

    Deve_frm = Fram_new(page, QStringLiteral("Deve_frm"), QStringLiteral("Detalle de Vencimientos"));
    layout->addWidget(Deve_frm);
    new QVBoxLayout(Deve_frm);
    Venc_hoj = Ctrl_new<QTableWidget>(Deve_frm, QStringLiteral("Venc_hoj"));
    Venc_hoj->setProperty(RestColour, backColor(Venc_hoj));
    Form_hoj(Venc_hoj, QString::fromUtf8(doccolumns::headings("Venc_hoj")));
    Venc_hoj->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Venc_hoj->setSelectionMode(QAbstractItemView::SingleSelection);
    Venc_hoj->installEventFilter(this);
    Venc_nue();

    Cond_cbx->installEventFilter(this);
    connect(Venc_hoj, &QTableWidget::currentCellChanged, this, [this](int, int, int previousRow, int previousColumn) {
        if (previousRow >= 0 && previousColumn >= 0)
            Venc_sal(previousRow, previousColumn);
    });

    taxes = new GeneTaxes(*this);
    extras = new GeneExtras(*this);
}

void GeneDueDates::Venc_nue()
{
    Venc_hoj->clearContents();
    Venc_hoj->setRowCount(VencSpare - 1);
    Venc_hoj->setCurrentCell(0, 0);
}

void GeneDueDates::Cond_cbx_Click()
{
    const ComboCode code = Codi_cbx(Cond_cbx);
    if (code.isEmpty())
        return;
    const std::optional<PaymentCondition> condition = Cond_lee(code.text().toInt());
    const QDate date = Fech_doc(form());
    {
        const QSignalBlocker quiet(Venc_hoj);
        Venc_hoj->setRowCount(0);
        if (condition) {
            if (!condition->instalments.isEmpty())
                if (auto* detail = form().findChild<QWidget*>(QStringLiteral("Deva_frm")))
                    detail->setProperty("Tag", condition->defaultValueType);
            const QList<DueDate> rows = Venc_lay(*condition, date);
            Venc_hoj->setRowCount(int(rows.size()));
            for (int r = 0; r < rows.size(); ++r) {
                const QStringList cells = Venc_cel(rows.at(r));
                for (int c = 0; c < cells.size(); ++c)
                    setCell(Venc_hoj, r, c, cells.at(c));
                if (rows.at(r).percentage)
                    setCell(Venc_hoj, r, VencCol::Percentage, QVariant::fromValue(*rows.at(r).percentage));
            }
        }
        Venc_hoj->setRowCount(Venc_hoj->rowCount() + VencSpare);
    }

    const bool cash = Cond_cash(Cond_cbx->currentText());
    Deve_frm->setHidden(cash);
    if (auto* detail = form().findChild<QWidget*>(QStringLiteral("Deva_frm")))
        detail->setHidden(!cash);
    // While a saved document is being shown the data frame is disabled: its own amounts follow.
    if (form().Datos()->isEnabled())
        Tota_cam(form());
}

void GeneDueDates::Venc_sal(int row, int column)
{
    if (row < 0 || row >= Venc_hoj->rowCount())
        return;
    switch (column) {
    case VencCol::Date: {
        GridCell cell(Venc_hoj, row, column);
        if (Venc_hoj->item(row, column))
            Vali_fch(cell, QStringLiteral("N"));
        break;
    }
    case VencCol::Amount: {
        // Read whole for its column; what does not read stays as typed, and the grid refuses the
        // save until every amount reads.
        GridCell cell(Venc_hoj, row, column);
        const std::optional<Decimal> amount = Valr_col(cell, AmountCaption, DueTable, DueAmount);
        if (amount && !amount->isZero())
            setCell(Venc_hoj, row, column, QVariant::fromValue(*amount), Mask_exa(*amount, inicio().Fevl_par));
        else if (amount && Venc_hoj->item(row, column))
            setCell(Venc_hoj, row, column, QString());
        QString why;
        for (int r = 0; r < Venc_hoj->rowCount() && why.isEmpty(); ++r)
            if (Venc_hoj->item(r, column))
                why = Nume_ref(cellText(Venc_hoj, r, column), AmountCaption, DueTable, DueAmount);
        if (!why.isEmpty())
            Refu_box(Venc_hoj, why);
        else if (!refusalOf(Venc_hoj).isEmpty())
            Colr_fnd(Venc_hoj, Venc_hoj->property(RestColour).toInt());
        break;
    }
    case VencCol::Note:
        if (Venc_hoj->item(row, column))
            setCell(Venc_hoj, row, column, Norm_txt(cellText(Venc_hoj, row, column), QString()));
        break;
    default:
        break;
    }
}

bool GeneDueDates::Venc_tec(int keyCode, const QString& text)
{
    const int row = Venc_hoj->currentRow();
    const int column = Venc_hoj->currentColumn();
    if (row < 0 || column < 0)
        return false;
    const QString cell = cellText(Venc_hoj, row, column);
    std::optional<QString> next;
    if (keyCode == Qt::Key_Backspace || keyCode == Qt::Key_Delete)
        next = Venc_bor(column, cell, keyCode == Qt::Key_Delete);
    else
        next = velmor::Venc_tec(column, cell, text, cellWidth(column));
    if (!next)
        return false;
    // The amount typed keeps no value of its own until the cell is left.
    setCell(Venc_hoj, row, column, *next);
    if (keyCode != Qt::Key_Backspace && keyCode != Qt::Key_Delete)
        setCell(Venc_hoj, row, VencCol::Number, QString::number(row + 1));
    return true;
}

bool GeneDueDates::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Venc_hoj) {
        if (event->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(event);
            if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
                return false;
            return Venc_tec(k->key(), k->text());
        }
        if (event->type() == QEvent::FocusOut && leftByUser(event))
            Venc_sal(Venc_hoj->currentRow(), Venc_hoj->currentColumn());
    } else if (watched == Cond_cbx && event->type() == QEvent::KeyRelease) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Plus)
            Tecl_mas(Cond_cbx, 187, int(k->modifiers()), QStringLiteral("XAB"), QString(), QString());
    }
    return DocumentSection::eventFilter(watched, event);
}

void GeneDueDates::areaConfigured()
{
    // The choices react from the first activation on: the fills at load select their first item
    // by themselves, which is no choice of a condition.
    if (wired_)
        return;
    wired_ = true;
    connect(Cond_cbx, &QComboBox::currentIndexChanged, this, [this] {
        Cond_cbx_Click();
        // A click on the list follows at once; the zero timer ends this choice after it.
        justChanged_ = true;
        QTimer::singleShot(0, this, [this] { justChanged_ = false; });
    });
    // The same condition chosen again lays its due dates out again, as any choice does.
    connect(Cond_cbx, &QComboBox::activated, this, [this] {
        if (!justChanged_)
            Cond_cbx_Click();
        justChanged_ = false;
    });

    extras->areaConfigured();
}

void GeneDueDates::clearDocument()
{
    Venc_nue();
    taxes->clear();
    extras->clear();
}

void GeneDueDates::loadDocument(int key)
{
    Q_UNUSED(key);
    extras->load();
}

DocumentSection* Gene_venc(FrmGENE& form) { return new GeneDueDates(form); }

} // namespace velmor
