/*
 * Edits the monthly budgets of a whole year in a grid. Leaving the year box runs Arma_hoj, which
 * empties the grid, loads the imputations and their amounts and records the year in year_. On
 * accepting, Vali_frm refuses unless a year is loaded, and Grab_frm turns the cells back into a
 * list of budgets for Grab_pres. Changing the action empties the grid and sets year_ back to 0, so
 * a year must be loaded again before it can be saved.
 */
#include "funds/FrmPRMF.h"

#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"
#include "framework/activity.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/seams.h"
#include "framework/sheet.h"
#include "framework/twips.h"
#include "framework/vocabulary.h"
#include "funds/logic/budgets.h"
#include "lookups/logic/codes.h"

#include <QAbstractItemView>
#include <QDate>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>

namespace velmor {

namespace {

const QString Mask = QStringLiteral("#####0.00");
constexpr int MonthTwips = 800;
// Column 0 holds the imputation's key and column 1 its name, so month m sits in column m + 1:
// March is column 4.
constexpr int FirstMonth = 2;

// Builds the heading text of the fourteen columns: a key column without a title, the name, and the
// twelve months in calendar order. The loading and the saving both work out the month from the
// column, so this order must not change.
QString spec()
{
    QString s = QStringLiteral("|<Imputación") + QString(16, QLatin1Char(' '));
    for (const char* m : {"Ene", "Feb", "Mar", "Abr", "May", "Jun", "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"})
        s += QStringLiteral("|>") + QLatin1String(m) + QString(5, QLatin1Char(' '));
    return s;
}

// Each time the year box takes the focus it shows the current year, selected.
class YearOnFocus final : public QObject {
public:
    // The box is also the parent, so the filter lives exactly as long as the box it watches.
    explicit YearOnFocus(QLineEdit* box) : QObject(box), box_(box) { box->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == box_ && e->type() == QEvent::FocusIn) {
            box_->setText(QString::number(seams().now().date().year()));
            box_->selectAll();
        }
        // The event goes on to the box, which still handles its own focus.
        return QObject::eventFilter(watched, e);
    }

private:
    QLineEdit* box_;
};

} // namespace

FrmPRMF::FrmPRMF() : Form(QStringLiteral("FrmPRMF"), QStringLiteral("PRESUPUESTOS DE MOVIMIENTO DE FONDOS"))
{
    Arma_bar({Act::Nuevo, Act::Abrir, Act::Ver, Act::Sep, Act::Imprimir, Act::Sep, Act::Aceptar});
    // A year of four figures; no column holds it.
    Anio_trb = Narr_box(addCode(QStringLiteral("Anio_frm"), QStringLiteral("Anio_trb"), QStringLiteral("Año")), 4);
    new YearOnFocus(Anio_trb);
    connect(Anio_trb, &QLineEdit::editingFinished, this, [this] {
        // Leaving the box loads nothing while the form is at rest or the box is disabled. The
        // limit below asks for four figures: 999 is passed over and 1000 loads.
        if (atRest() || !Anio_trb->isEnabledTo(this))
            return;
        LineField field(Anio_trb);
        if (const std::optional<Decimal> year = Valr_box(field, QStringLiteral("Año"), 0); year && *year > Decimal(999))
            Arma_hoj();
    });
    Grid data(Datos());
    QGroupBox* detalle =
        data.frame(QStringLiteral("Conc_frm"), QStringLiteral("Detalle de Imputaciones"), {0, 0}, Lay::Stack);
    Conc_hoj = Ctrl_new<QTableWidget>(detalle, QStringLiteral("Conc_hoj"));
    Conc_hoj->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Conc_hoj->setMinimumHeight(320);
    growFrame(detalle);
    sheet = new Sheet(Conc_hoj);
    Limp_hoj();
    setEntry(Inicial_frm(), Anio_trb);
    Tabi_ord({Anio_trb});
    resize(900, 520);
}

QStringList FrmPRMF::confirmedActions() const { return {Act::Nuevo, Act::Abrir, Act::Imprimir}; }

void FrmPRMF::actionSet(const QString&) { Limp_hoj(); }

void FrmPRMF::Limp_hoj()
{
    // Zero means that no year is loaded; Vali_frm relies on it.
    year_ = 0;
    Form_hoj(Conc_hoj, spec());
    // The month widths are set after Form_hoj has laid out the headings. The width in twips stays
    // on the header item beside the pixel width given to the column.
    for (int c = FirstMonth; c < Conc_hoj->columnCount(); ++c) {
        Conc_hoj->horizontalHeaderItem(c)->setData(CellRole::Twips, MonthTwips);
        Conc_hoj->setColumnWidth(c, twipsToPx(MonthTwips));
    }
    sheet->clearLines();
    sheet->setColumns(FirstMonth, SheetColumn{SheetColumn::Amount, 0, Mask, false});
}

void FrmPRMF::Arma_hoj()
{
    Acti_vnt(QStringLiteral("I"), QStringLiteral("RIS"));
    // A text that is no number counts as year 0, shown as 0000.
    const int year = int(typedNumber(Anio_trb->text(), 0).value_or(Decimal()).toLongLong());
    Anio_trb->setText(QString::number(year).rightJustified(4, QLatin1Char('0')));
    Limp_hoj();
    Conc_hoj->setEnabled(false);
    // year_ is set only for a year that passes Anio_ok; otherwise the grid stays empty and cannot
    // be saved.
    if (Anio_ok(year)) {
        year_ = year;
        QHash<int, int> rows;
        // The first half gives one row with mark 0 for each active imputation, the second one row
        // with mark 1 for each budget of the year. Sorting by name, key and mark brings an
        // imputation before its amounts, so its line exists when they arrive. A budget for month 3
        // goes to column 2 + 3 - 1 = 4.
        for (Recordset rs = Abre_prm(
                 QStringLiteral("select a.apli_rgt, a.nomb_apl, 0 as mark, 0 as month, null::numeric as impo "
                                "from [APLICACI_PRIN] a where a.anul is null union all "
                                "select a.apli_rgt, a.nomb_apl, 1, extract(month from p.fech_pmf)::int, p.impo_pmf "
                                "from [PRESUPUE_PRIN] p join [APLICACI_PRIN] a on a.apli_rgt = p.apli_rgt "
                                "where a.anul is null and extract(year from p.fech_pmf) = $1 order by 2, 1, 3"),
                 {year});
             rs.isOpen() && !rs.eof(); rs.moveNext()) {
            const int key = rs.field(0).toInt();
            if (rs.field(2).toInt() == 0)
                rows.insert(key, sheet->addLine({rs.text(0), rs.text(1).trimmed()}));
            else if (rows.contains(key))
                sheet->setAmount(rows.value(key), FirstMonth + rs.field(3).toInt() - 1,
                                 Decimal::fromVariant(rs.field(4)));
        }
    }
    sheet->paint();
    Conc_hoj->setColumnHidden(0, true);
    // The table counts rows from 0 while the sheet counts its lines from 1; with no lines, -1
    // leaves no current row.
    Conc_hoj->setCurrentCell(sheet->lines() > 0 ? 0 : -1, FirstMonth);
    Conc_hoj->setEnabled(true);
    Acti_vnt(QStringLiteral("F"), QString());
    Datos()->setEnabled(true);
    Conc_hoj->setFocus(Qt::OtherFocusReason);
}

bool FrmPRMF::Vali_frm(const QString& action)
{
    // This comes before Grab_frm reads the amounts from the sheet.
    sheet->commit();
    // The budget year has no printed layout: printing asks for the printer and logs the work.
    if (action == Act::Imprimir)
        return true;
    // A year the dates cannot hold, or one never loaded, has nothing to save.
    return year_ > 0;
}

bool FrmPRMF::Grab_frm(const QString& action)
{
    if (action == Act::Imprimir)
        return true;
    QList<int> imputations;
    QList<MonthBudget> budgets;
    for (int row = 1; row <= sheet->lines(); ++row) {
        const int key = sheet->text(row, 0).toInt();
        // The key is listed even when the row has no amounts, so Grab_pres is told of every
        // imputation in the grid and not only of those with budgets.
        imputations << key;
        for (int c = FirstMonth; c < Conc_hoj->columnCount(); ++c) {
            // Only amounts above zero become budgets; an empty month adds no entry.
            const Decimal typed = sheet->amount(row, c);
            if (!(typed > Decimal(0)))
                continue;
            const std::optional<Decimal> kept = Pres_col(typed);
            // One amount that does not fit stops the save before Grab_pres is called, so no part
            // of the year is written.
            if (!kept)
                return refuse(QStringLiteral("El Importe de %1 en %2 Está Fuera de Rango !!")
                                  .arg(sheet->text(row, 1), Conc_hoj->horizontalHeaderItem(c)->text()),
                              MB::Exclamation);
            // The column turns back into its month: column 4 gives 4 - 2 + 1 = 3, March.
            budgets.append({key, c - FirstMonth + 1, *kept});
        }
    }
    return Grab_pres(year_, imputations, budgets);
}

QString FrmPRMF::Deta_trb(const QString&) const { return year_ > 0 ? QString::number(year_) : Anio_trb->text(); }

} // namespace velmor
