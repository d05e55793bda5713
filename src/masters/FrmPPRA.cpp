/*
 * Sets the shared practice list up for providers, passing titles, columns and options to the base
 * class, which does the work.
 */
#include "masters/FrmPPRA.h"

#include "masters/coveragechoice.h"

namespace velmor {

// The owner is kept as text here, and impo_prp is the column behind the third title, "Importe".
// The base must be complete before ownerCombo() is called, which the initialisation order
// guarantees.
FrmPPRA::FrmPPRA()
    : PracticeList(QStringLiteral("FrmPPRA"), QStringLiteral("ASIGNACIÓN DE PRÁCTICAS POR PRESTADOR"),
                   {.choice = Pres_cho,
                    .numericOwner = false,
                    .table = QStringLiteral("PRESTADO_PRAC"),
                    .owner = QStringLiteral("pres_prp"),
                    .sequence = QStringLiteral("secu_prp"),
                    .practice = QStringLiteral("prac_prp"),
                    .amount = QStringLiteral("impo_prp"),
                    .details = QStringLiteral("Detalle"),
                    .format = QStringLiteral("<Práctica  |<Descripción") + QString(129, QLatin1Char(' '))
                              + QStringLiteral("|>Importe") + QString(10, QLatin1Char(' ')),
                    .workbook = false,
                    .pictures = true,
                    .assistOk = QStringLiteral("Asis_acc(0)"),
                    .assistCancel = QStringLiteral("Asis_acc(1)")}),
      Pres_cbx(ownerCombo())
{}

} // namespace velmor
