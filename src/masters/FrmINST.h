#pragma once

#include "framework/bindings.h"

class QLineEdit;

namespace velmor {

class Recordset;

// The institutions professionals belong to and attentions, requests and prescriptions record
// (INSTITUC_PRIN): code and name, address and contact, phones and mail, observations.
class FrmINST final : public Form {
    Q_OBJECT
public:
    FrmINST();

protected:
    void actionSet(const QString& action) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QLineEdit* Inst_trb;
    QLineEdit* Nomb_trb;
    QLineEdit* Domi_trb;
    QLineEdit* Tele_trb;
    QLineEdit* Mail_trb;
    QLineEdit* Obse_trb;

    void Inst_lee(const Recordset* row);

    Record rec{QStringLiteral("INSTITUC_PRIN")};
};

} // namespace velmor
