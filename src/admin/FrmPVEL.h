#pragma once

#include "framework/bindings.h"

class QCheckBox;
class QLabel;

namespace velmor {

class OptionGroup;

// The product parameters: the one "GENERALES" row of PARAMETR_VELM (patient numbering,
// messaging, the lock switch and the start-screen background).
class FrmPVEL final : public Form {
    Q_OBJECT
public:
    FrmPVEL();

    // Copies the messaging switch and the background into the start form. The product
    // parameters hold for every user: the key is not used.
    static void Leer_par(int userKey);

protected:
    bool Grab_frm(const QString& action) override;
    QStringList confirmedActions() const override;
    void actionSet(const QString& action) override;

private:
    Record rec{QStringLiteral("PARAMETR_VELM")};
    OptionGroup* Nume_opt;
    QCheckBox* Mens_trb;
    QCheckBox* Bloq_trb;
    QLabel* Fond_trb;
};

} // namespace velmor
