/*
 * Fills the bed-type combo and builds the hidden frame for writing news, whose two buttons report
 * to one callback.
 */
#include "inpatient/queryform.h"

#include "framework/bindings.h"
#include "framework/typing.h"
#include "framework/vocabulary.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTextEdit>

namespace velmor {

void Llen_tpl(QComboBox* combo)
{
    Llen_mae(combo, QStringLiteral("TIPOPLAZ_PRIN"), {}, true);
    // A QComboBox makes its first item current when filled from empty, so the choice is cleared
    // after the filling.
    combo->setCurrentIndex(-1);
}

NewsFrame Arma_nov(QWidget* parent, const QString& confirm, const QString& close, const std::function<void(int)>& click)
{
    NewsFrame n{};
    n.Nove_frm = Fram_new(parent, QStringLiteral("Nove_frm"), QStringLiteral("Novedades"));
    layOut(n.Nove_frm, Lay::Stack);
    n.Nove_trb = Rich_box(n.Nove_frm, QStringLiteral("Nove_trb"));
    // The buttons stand at the right under the text.
    QGroupBox* buttons = Fram_add(n.Nove_frm, QStringLiteral("Nove_bot"), QString(), Lay::Row);
    buttons->setFlat(true);
    // The stretch goes in before the buttons to take the free width on their left. The cast relies
    // on Lay::Row giving a QHBoxLayout.
    static_cast<QHBoxLayout*>(buttons->layout())->addStretch(1);
    n.Nove_acc0 = Ctrl_new<QPushButton>(buttons, QStringLiteral("Nove_acc(0)"), confirm);
    n.Nove_acc1 = Ctrl_new<QPushButton>(buttons, QStringLiteral("Nove_acc(1)"), close);
    Tips_ctl({{n.Nove_acc0, QStringLiteral("Confirmar")}, {n.Nove_acc1, QStringLiteral("Cerrar")}});
    n.Nove_frm->hide();
    // Each connection keeps its own copy of the callback, so whatever that captures must outlive
    // the buttons.
    QObject::connect(n.Nove_acc0, &QPushButton::clicked, n.Nove_frm, [click] { click(0); });
    QObject::connect(n.Nove_acc1, &QPushButton::clicked, n.Nove_frm, [click] { click(1); });
    return n;
}

} // namespace velmor
