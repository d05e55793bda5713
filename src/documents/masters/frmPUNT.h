#pragma once

#include "framework/bindings.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace velmor {

// The points of issue of each branch (PUNTVENT_PRIN): a four-digit code unique within its
// branch, with the warehouse and the cash box its documents use by default.
class frmPUNT final : public Form {
    Q_OBJECT
public:
    frmPUNT();

    // The check of a point of issue of the branch typed in a box (its four digits written), by
    // the master look-up rule (see FrmNUME).
    static QString Punt_fnc(QLineEdit* box, const QString& branch, const QString& obli);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Prop_pun();

    Record rec{QStringLiteral("PUNTVENT_PRIN")};
    QComboBox* Sucu_cbx;
    QLineEdit* Emis_trb;
    QLineEdit* Nomb_trb;
    QComboBox* Alma_cbx;
    QComboBox* Caja_cbx;
    QCheckBox* Fisc_trb;
    QLineEdit* Obse_trb;
};

} // namespace velmor
