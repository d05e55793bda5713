// The current-account form's interest panel: the interest of the selected rows, distributed over them or as a row of
// its own.
#include "accounts/FrmCCTE.h"
#include "accounts/cctemodes.h"
#include "accounts/logic/interest.h"
#include "core/ui.h"
#include "core/values.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/panels.h"
#include "framework/startparams.h"
#include "framework/typing.h"
#include "framework/vocabulary.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace velmor {

using namespace accounts;
using namespace ccte;

namespace {

// Copies every row, selected or not, in list order, so that position i here is item i of the list.
// Inte_ok needs this to put each balance back on its own row.
QList<InterestRow> interestRows(const QTreeWidget* list)
{
    QList<InterestRow> rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        InterestRow r;
        r.selected = item->isSelected();
        for (int c = 0; c < list->columnCount(); ++c)
            r.cells << item->text(c);
        rows << r;
    }
    return rows;
}

} // namespace

// The interest panel over the list.
void FrmCCTE::buildInterest()
{
    Inte_act = Fram_add(Datos(), QStringLiteral("Inte_act"), QString(), Lay::Rows);
    Inte_rate = addText(Inte_act, QStringLiteral("Inte_dat(0)"), QStringLiteral("% Interés Mens. :"), 6);
    Fapl_trb = addDate(Inte_act, QStringLiteral("Fapl_trb"), QStringLiteral("Fecha de Ref. :"));
    Inte_net = Show_box(addText(Inte_act, QStringLiteral("Inte_dat(2)"), QStringLiteral("Importe Neto :"), 10));
    Inte_tax = addText(Inte_act, QStringLiteral("Inte_dat(5)"), QStringLiteral("Impuestos :"), 6);
    Inte_taxes = Show_box(addText(Inte_act, QStringLiteral("Inte_dat(3)"), QString(), 10));
    Inte_gross = Show_box(addText(Inte_act, QStringLiteral("Inte_dat(4)"), QStringLiteral("Importe Bruto :"), 10));
    for (QLineEdit* b : {Inte_rate, Inte_net, Inte_tax, Inte_taxes, Inte_gross})
        b->setAlignment(Qt::AlignRight);
    Apli_frm = Fram_add(Inte_act, QStringLiteral("Apli_frm"), QStringLiteral("Forma de Aplic."), Lay::Row);
    Apli_trb0 = Row_add<QRadioButton>(Apli_frm, QStringLiteral("Apli_trb(0)"), QStringLiteral("Distribuida"));
    Apli_trb1 = Row_add<QRadioButton>(Apli_frm, QStringLiteral("Apli_trb(1)"), QStringLiteral("Consolidada"));
    QGroupBox* inteButtons = Fram_add(Inte_act, QStringLiteral("Inte_bot"), QString(), Lay::Row);
    auto* inteCal = Row_add<QPushButton>(inteButtons, QStringLiteral("Inte_cal"), QStringLiteral("&Calcular"));
    auto* inteOk = Row_add<QPushButton>(inteButtons, QStringLiteral("Inte_acc_ok"), QStringLiteral(" V"));
    auto* inteNok = Row_add<QPushButton>(inteButtons, QStringLiteral("Inte_acc_nok"), QStringLiteral("X"));
    // The way of applying the interest stays hidden until Inte_cal has read a valid rate and tax.
    Apli_frm->hide();
    Inte_act->hide();
    const std::pair<QLineEdit*, QString> inteBoxes[] = {{Inte_rate, QStringLiteral("% Interés Mens.")},
                                                        {Inte_tax, QStringLiteral("Impuestos")}};
    for (const std::pair<QLineEdit*, QString>& inte : inteBoxes) {
        QLineEdit* b = inte.first;
        const QString caption = inte.second;
        // The handler outlives the loop, so it keeps its own copies of the pointer and the
        // caption.
        connect(b, &QLineEdit::editingFinished, this, [b, caption] {
            LineField box(b);
            // The box is rewritten only when a value was read; a typed 3.5 then shows two
            // decimals.
            if (const std::optional<Decimal> value = Valr_box(box, caption, PercentDecimals))
                b->setText(formatNumber(*value, QStringLiteral("##0.00")));
        });
    }
    connect(inteCal, &QPushButton::clicked, this, [this] { Inte_cal(); });
    connect(inteOk, &QPushButton::clicked, this, [this] { Inte_ok(); });
    // Nothing has to be undone here: the list's rows change only when Inte_ok applies the
    // interest.
    connect(inteNok, &QPushButton::clicked, this, [this] { Inte_act->hide(); });
}

void FrmCCTE::Inte_abr()
{
    // Only the computed boxes are emptied. The rate and the tax typed before stay for the next
    // calculation, while the reference date returns to today and the distributed form is chosen
    // again.
    Inte_net->clear();
    Inte_taxes->clear();
    Inte_gross->clear();
    Fapl_trb->setDate(today());
    Apli_trb0->setChecked(true);
    Inte_act->show();
    Inte_rate->setFocus();
}

void FrmCCTE::Inte_cal()
{
    // A rate or tax that is no number read whole computes nothing.
    LineField rateBox(Inte_rate);
    LineField taxBox(Inte_tax);
    const std::optional<Decimal> rate = Valr_box(rateBox, QStringLiteral("% Interés Mens."), PercentDecimals);
    if (!rate)
        return;
    const std::optional<Decimal> tax = Valr_box(taxBox, QStringLiteral("Impuestos"), PercentDecimals);
    // Leaving here keeps the results of the previous calculation in the boxes, since nothing has
    // been written yet.
    if (!tax)
        return;
    Apli_frm->show();
    // The qualifier is needed: inside the class the plain name finds this method, not the function
    // of the namespace. All rows are passed, each with its selected flag.
    const Interest r = accounts::Inte_cal(interestRows(Anal_lvw), *rate, *tax, Fapl_trb->date());
    const QString mask = centsMask(inicio().Fevl_par);
    // Shown whole, however long the mask makes them: the gross is read back from the boxes.
    Text_box(Inte_net, Form_num(QVariant::fromValue(r.net), mask));
    Text_box(Inte_taxes, Form_num(QVariant::fromValue(r.tax), mask));
    // The gross adds the two amounts as shown, so that the boxes agree. With a two-decimal mask, a
    // net of 10.004 and a tax of 2.104 show 10.00 and 2.10, and the gross is 12.10, where the
    // unrounded sum would show 12.11.
    Text_box(Inte_gross,
             Form_num(QVariant::fromValue(Valr_imp(Inte_net->text()) + Valr_imp(Inte_taxes->text())), mask));
}

void FrmCCTE::Inte_ok()
{
    const QString mask = centsMask(inicio().Fevl_par);
    // Distributed interest raises the amounts of the selected rows in place; consolidated interest
    // leaves them alone and adds one row with the gross.
    if (Apli_trb0->isChecked()) {
        LineField rateBox(Inte_rate);
        // The distribution works from the rate and the reference date, row by row. The computed
        // boxes serve only the consolidated row.
        const std::optional<Decimal> typed = Valr_box(rateBox, QStringLiteral("% Interés Mens."), PercentDecimals);
        if (!typed)
            return;
        const Decimal rate = *typed;
        for (int i = 0; i < Anal_lvw->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = Anal_lvw->topLevelItem(i);
            const QDate due = QDate::fromString(item->text(4).trimmed(), QStringLiteral("dd/MM/yyyy"));
            // Rows without a readable due date have no days to count and keep their amounts.
            if (!item->isSelected() || !due.isValid())
                continue;
            const Decimal factor = Inte_fac(rate, daysTo(due, Fapl_trb->date()));
            // A row's amount stands in column 5 or column 6; when 5 reads as zero, 6 is taken.
            const int column = Valr_imp(item->text(5)).isZero() ? 6 : 5;
            // The new amount replaces the old text: 200.00 with a factor of 1.03 becomes 206.00.
            // Applying interest again to the same row therefore starts from 206.00.
            item->setText(column, formatNumber((Valr_imp(item->text(column)) * factor).rounded(2), mask));
        }
    } else {
        // The sign picks the column: a gross of 150.00 goes to column 5, one of -150.00 goes to
        // column 6 as 150.00, and zero leaves both blank. Columns 0 and 2 stay empty, so the
        // claims and the notes do not take this row for a due date.
        const Decimal gross = Valr_imp(Inte_gross->text());
        Agre_lvw(Anal_lvw,
                 {QString(), QStringLiteral("INTERESES"), QString(), today().toString(QStringLiteral("dd/MM/yyyy")),
                  Fapl_trb->date().toString(QStringLiteral("dd/MM/yyyy")),
                  gross.sign() > 0 ? formatNumber(gross, AmountMask) : QStringLiteral(" "),
                  gross.sign() < 0 ? formatNumber(gross.abs(), AmountMask) : QStringLiteral(" "), QString(),
                  QString()});
    }
    // The rows are read again because their amounts have just changed and a row may have been
    // added.
    QList<QStringList> rows;
    for (const InterestRow& r : interestRows(Anal_lvw))
        rows << r.cells;
    const QStringList balances = Sald_rec(rows, mask);
    // The running balance is rewritten from the first row, since a changed amount moves every
    // balance below it. Sald_rec must answer in row order, one balance for each row.
    for (int i = 0; i < balances.size(); ++i)
        Anal_lvw->topLevelItem(i)->setText(7, balances[i]);
    Inte_act->hide();
}

} // namespace velmor
