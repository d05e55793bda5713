/*
 * Shows one due item's dates, locator and observation for editing and writes them to the selected
 * rows of a list. open reads the stored item into the boxes, and confirm checks the dates, gathers
 * the rows, saves through Venc_grb and then updates the cells. The list is shared with the form,
 * and the layout of both fields and cells depends on whether the panel has a locator.
 */
#include "accounts/duepanel.h"

#include "accounts/logic/duenotes.h"
#include "core/values.h"
#include "framework/convert.h"
#include "framework/form.h"
#include "framework/typing.h"
#include "framework/vocabulary.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace velmor {

using namespace accounts;

DuePanel::DuePanel(Form* form, QWidget* datos, QTreeWidget* list, int itemColumn, bool locator)
    : form_(form), list_(list), itemColumn_(itemColumn), locator_(locator)
{
    frame_ = Fram_add(datos, QStringLiteral("Venc_act"), QString(), Lay::Rows);
    QList<QPair<QString, int>> labels = {{QStringLiteral("Vencimiento :"), 10},
                                         {QStringLiteral("Pago Previsto :"), 10}};
    // The locator takes index 2 only when there is one, giving four boxes instead of three. The
    // observation is the last box in both layouts, so it is reached through fields_.last().
    if (locator_)
        labels << qMakePair(QStringLiteral("Localizador :"), 20);
    labels << qMakePair(QStringLiteral("Observaciones :"), 32);
    for (int i = 0; i < labels.size(); ++i)
        fields_ << form->addText(frame_, QStringLiteral("Venc_dat(%1)").arg(i), labels[i].first, labels[i].second);
    Fech_box(fields_[0]);
    Fech_box(fields_[1]);
    QGroupBox* buttons = Fram_add(frame_, QStringLiteral("Venc_bot"), QString(), Lay::Row);
    auto* ok = Row_add<QPushButton>(buttons, QStringLiteral("Venc_acc_ok"), QStringLiteral(" V"));
    auto* nok = Row_add<QPushButton>(buttons, QStringLiteral("Venc_acc_nok"), QStringLiteral("X"));
    buttons_ = {ok, nok};
    frame_->hide();
    // The lambdas hold this panel and stay connected as long as the form and the buttons exist, so
    // the panel must live as long as they do.
    QObject::connect(nok, &QPushButton::clicked, form, [this] { cancel(); });
    QObject::connect(ok, &QPushButton::clicked, form, [this] { confirm(); });
}

bool DuePanel::isShown() const { return frame_->isVisible(); }

void DuePanel::cancel() { frame_->hide(); }

QList<QWidget*> DuePanel::controls() const
{
    QList<QWidget*> out(fields_.begin(), fields_.end());
    return out << buttons_;
}

void DuePanel::open(const QTreeWidgetItem* row)
{
    // A due item is found by its document key and item number. When there is none, the panel is
    // not opened.
    const DueFields due = Venc_lee({row->text(0).toInt(), row->text(itemColumn_).toInt()});
    if (!due.found)
        return;
    // What is stored shows whole, also a locator longer than its box takes, and is written back so.
    Text_box(fields_[0], due.due);
    Text_box(fields_[1], due.expected);
    if (locator_)
        Text_box(fields_[2], due.locator);
    Text_box(fields_.last(), due.observation);
    frame_->show();
    fields_[0]->setFocus();
}

void DuePanel::confirm()
{
    LineField expected(fields_[1]), due(fields_[0]);
    // Both checks run before their results are combined, so the second date is checked even when
    // the first fails.
    const bool expectedOk = Vali_fch(expected, QStringLiteral("N"));
    const bool dueOk = Vali_fch(due, QStringLiteral("N"));
    if (expectedOk && dueOk) {
        QList<DueKey> keys;
        QList<QTreeWidgetItem*> items;
        for (int i = 0; i < list_->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = list_->topLevelItem(i);
            // Headings such as "E57", blank rows and documents shown without an item number
            // convert to 0 and are left out.
            if (item->isSelected() && item->text(0).toInt() > 0 && item->text(itemColumn_).toInt() > 0) {
                keys << DueKey{item->text(0).toInt(), item->text(itemColumn_).toInt()};
                items << item;
            }
        }
        const QString observation = fields_.last()->text();
        const QString locator = locator_ ? fields_[2]->text() : QString();
        // A null locator pointer tells a list without locators apart from an empty locator text.
        // The cells change only after Venc_grb returns true, so the list does not show values that
        // were not stored.
        if (!keys.isEmpty()
            && Venc_grb(form_, keys, fields_[0]->text(), fields_[1]->text(), observation,
                        locator_ ? &locator : nullptr))
            for (QTreeWidgetItem* item : items) {
                if (typedDate(fields_[0]).isValid())
                    item->setText(4, fields_[0]->text());
                // The statement shows the observation and the locator; the due-date list the
                // expected date and the observation.
                if (locator_) {
                    item->setText(8, observation);
                    item->setText(9, locator);
                } else {
                    item->setText(5, fields_[1]->text());
                    item->setText(9, observation);
                }
            }
    }
    frame_->hide();
}

} // namespace velmor
