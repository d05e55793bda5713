#pragma once

#include "framework/bindings.h"

class QLineEdit;
class QTreeWidget;

namespace velmor {

class ChargesFrame;
class Recordset;

// The surgery types: code and name, the standard charges a surgery of the type consumes and its
// usual team.
class FrmTPCR final : public Form {
    Q_OBJECT
public:
    FrmTPCR();

protected:
    bool Grab_frm(const QString& action) override;
    void actionSet(const QString& action) override;

private:
    void Tpcr_lee(const Recordset* row);

    Record rec{QStringLiteral("TIPOCIRU_PRIN")};
    QLineEdit* Tpcr_trb;
    QLineEdit* Nomb_trb;
    QLineEdit* Obse_trb;
    ChargesFrame* charges_;
    QTreeWidget* Equi_lvw;
};

} // namespace velmor
