#pragma once

#include "framework/form.h"

class QCheckBox;
class QLineEdit;

namespace velmor {

// The vademecum import ("IMPORTACIÓN DE VADEMECUM"): "Importar" asks for a file of the folder
// holding the eight vademecum files, "Aceptar" loads them with live counters and creates the
// medicine charges.
class FrmIVAD final : public Form {
    Q_OBJECT
public:
    FrmIVAD();

    // Impo_vad: the import of the chosen folder; true when it was written.
    bool Impo_vad();

protected:
    void actionSet(const QString& action) override;
    bool running() const override { return running_; }

private:
    void command(const QString& word);

    QCheckBox* Comp_trb;
    QLineEdit* Medi_trb;
    QLineEdit* Pres_trb;
    QLineEdit* Prec_trb;
    QLineEdit* Tera_trb;
    QLineEdit* Drog_trb;
    QLineEdit* Labo_trb;
    QString file_; // the file chosen in the dialog
    bool running_ = false;
};

} // namespace velmor
