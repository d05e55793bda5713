#pragma once

#include "framework/bindings.h"

class QLineEdit;

namespace velmor {

// The practice families a practice is classified in (FAMIPRAC_PRIN): code, name, the display
// order the query by family places its columns by, and observations.
class FrmFMPR final : public Form {
    Q_OBJECT
public:
    FrmFMPR();

protected:
    bool Grab_frm(const QString& action) override;
    void actionSet(const QString& action) override;

private:
    QLineEdit* Fmpr_trb;
    QLineEdit* Nomb_trb;
    QLineEdit* Oexh_trb;
    QLineEdit* Obse_trb;

    Record rec{QStringLiteral("FAMIPRAC_PRIN")};
};

} // namespace velmor
