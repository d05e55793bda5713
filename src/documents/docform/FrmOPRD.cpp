/*
 * Builds a small header of named controls for an order's key parts, then closes the form from the
 * event loop the first time it becomes active.
 */
#include "documents/docform/FrmOPRD.h"

#include "framework/vocabulary.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

namespace velmor {

FrmOPRD::FrmOPRD() : Form(QStringLiteral("FrmOPRD"), QStringLiteral("ÓRDENES DE PRODUCCIÓN"))
{
    Comm_men()->addAction(QStringLiteral("Vacio"));

    Grid grid(Inicial_frm());
    QGroupBox* para = grid.frame(QStringLiteral("Parametros"), QStringLiteral("Parámetros"), 0, 0);
    Atcm_fij = Row_add<QLabel>(para, QStringLiteral("Atcm_fij"), QString());
    Sucu_fij = Row_add<QLabel>(para, QStringLiteral("Sucu_fij"), QString());
    Tcom_rgx = Hide_box(para, QStringLiteral("Tcom_rgx"));
    Comp_rgx = Hide_box(para, QStringLiteral("Comp_rgx"));
    // The area, branch and key boxes stay children of the hidden frame, so they can still be
    // written and found by name.
    para->hide();
    QGroupBox* tipo = grid.frame(QStringLiteral("Tcom_frm"), QStringLiteral("Tipo de Comprobante"), 0, 1);
    Tcom_cbx = Ctrl_new<QComboBox>(tipo, QStringLiteral("Tcom_cbx"));
    rowLayout(tipo)->addWidget(Tcom_cbx);
    QGroupBox* emis = grid.frame(QStringLiteral("Emis_frm"), QStringLiteral("Emis."), 0, 2);
    Emis_trb = addText(emis, QStringLiteral("Emis_trb"), QString());
    QGroupBox* nume = grid.frame(QStringLiteral("Oprd_frm"), QStringLiteral("Número"), 0, 3);
    Oprd_trb = addText(nume, QStringLiteral("Oprd_trb"), QString());
    Estado = grid.add<QLabel>(QStringLiteral("Estado"), 0, 4);
    grid.stretch(1);
    resize(560, 160);
}

void FrmOPRD::frameActivation(bool active)
{
    // Only deactivation reaches the base class; an activation is handled entirely here.
    if (!active) {
        Form::frameActivation(false);
        return;
    }
    // Nothing is shown of an order: the form goes as soon as it is first active.
    if (closing_)
        return;
    // Set before the close is queued, so a second activation arriving meanwhile does not queue
    // another.
    closing_ = true;
    // The zero timer lets this activation call return before the form closes; with `this` as
    // context, the call is dropped if the form is destroyed first.
    QTimer::singleShot(0, this, [this] { Cier_frm(CloseReason::Program); });
}

} // namespace velmor
