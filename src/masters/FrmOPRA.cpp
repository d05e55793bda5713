/*
 * Sets the shared practice list up for coverages: the constructor only passes the titles, the
 * table with its columns and the options, and the behaviour comes from the base class.
 */
#include "masters/FrmOPRA.h"

#include "masters/coveragechoice.h"

namespace velmor {

// The owner is a number here, obra_rgt. Obra_cbx can take its combo from ownerCombo() because the
// base is constructed before the members.
FrmOPRA::FrmOPRA()
    : PracticeList(QStringLiteral("FrmOPRA"), QStringLiteral("AUTORIZACIÓN DE PRACTICAS POR COBERTURA MÉDICA"),
                   {.choice = Obra_cho,
                    .numericOwner = true,
                    .table = QStringLiteral("OBRASOCI_PRAC"),
                    .owner = QStringLiteral("obra_rgt"),
                    .sequence = QStringLiteral("secu_oba"),
                    .practice = QStringLiteral("prac_oba"),
                    .amount = QString(),
                    .details = QStringLiteral("Detalle de Prácticas Autorizadas"),
                    .format = QStringLiteral("<Práctica  |<Descripción") + QString(146, QLatin1Char(' ')),
                    .workbook = true,
                    .pictures = false,
                    .assistOk = QStringLiteral("Asis_acc_ok"),
                    .assistCancel = QStringLiteral("Asis_acc_nok")}),
      Obra_cbx(ownerCombo())
{}

} // namespace velmor
