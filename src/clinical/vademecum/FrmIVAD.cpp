/*
 * Runs the vademecum import from a small form with live counters. "Importar" reaches actionSet
 * through the base class and keeps the chosen file; "Aceptar" goes to Impo_vad, which takes that
 * file's folder, hands it to the free import function and shows progress through a callback. The
 * running_ flag ties these together: while it is set, neither a new command nor a second import
 * gets through.
 */
#include "clinical/vademecum/FrmIVAD.h"

#include "clinical/vademecum/logic/vademecum.h"
#include "framework/progress.h"
#include "framework/seams.h"
#include "framework/vocabulary.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QTreeWidget>

namespace velmor {

FrmIVAD::FrmIVAD() : Form(QStringLiteral("FrmIVAD"), QStringLiteral("IMPORTACIÓN DE VADEMECUM"))
{
    Arma_bar({Act::Importar, Act::Sep, Act::Aceptar});
    // "Aceptar" runs the import, not a save of the form's fields.
    disconnect(Comm_bar(), &CommandBar::chosen, this, &Form::choose);
    connect(Comm_bar(), &CommandBar::chosen, this, &FrmIVAD::command);

    QGroupBox* d = Datos();
    Comp_trb = addCheck(d, QStringLiteral("Comp_trb"), QStringLiteral("Completa"));
    // Builds one read-only counter. It starts at "0" because the import callback reads the box's
    // text back as a number to add to it.
    auto counter = [&](const char* name, const QString& label) {
        QLineEdit* box = addText(d, QString::fromLatin1(name), label);
        box->setText(QStringLiteral("0"));
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignRight);
        return box;
    };
    Medi_trb = counter("Medi_trb", QStringLiteral("Medicamentos :"));
    Pres_trb = counter("Pres_trb", QStringLiteral("Presentaciones :"));
    Prec_trb = counter("Prec_trb", QStringLiteral("Precios :"));
    Tera_trb = counter("Tera_trb", QStringLiteral("Acc. Terapéuticas :"));
    Drog_trb = counter("Drog_trb", QStringLiteral("Drogas :"));
    Labo_trb = counter("Labo_trb", QStringLiteral("Laboratorios :"));
    setEntry(d, Situacion());
    Tabi_ord({Comp_trb});
    resize(420, 300);
}

void FrmIVAD::command(const QString& word)
{
    if (word == Act::Aceptar) {
        Impo_vad();
        return;
    }
    if (!running_)
        choose(word);
}

void FrmIVAD::actionSet(const QString& action)
{
    if (action != Act::Importar)
        return;
    // Any file of the folder that holds the vademecum files names the folder.
    file_ = seams().openFile(QString(), startFolder(), QStringLiteral("Archivos de Texto (*.txt)"));
}

// Returns false without importing when no action has been set or an import is already under way.
// The processEvents calls below can deliver another click on "Aceptar" in the middle of the run,
// and running_ turns it away.
bool FrmIVAD::Impo_vad()
{
    if (running_ || action().isEmpty())
        return false;
    running_ = true;
    Situacion()->setFocus();
    ui().processEvents();
    Relo_cur(true);
    const QHash<VadeBox, QLineEdit*> boxes{{VadeBox::Medi, Medi_trb}, {VadeBox::Pres, Pres_trb},
                                           {VadeBox::Prec, Prec_trb}, {VadeBox::Tera, Tera_trb},
                                           {VadeBox::Drog, Drog_trb}, {VadeBox::Labo, Labo_trb}};
    // With no file chosen the import is still called, with an empty folder.
    const QString folder = file_.isEmpty() ? QString() : QFileInfo(file_).absolutePath();
    // The qualified name is needed, since inside the class the plain one finds this method.
    const VadeResult r = velmor::Impo_vad(folder, Comp_trb->isChecked(), [&](const VadeFile& f, int kept) {
        QLineEdit* box = boxes.value(f.box);
        // The box itself holds the running total. With "120" shown and 30 kept, a file that resets
        // leaves 30 and one that does not leaves 150.
        box->setText(QString::number((f.resets ? 0 : box->text().toInt()) + kept));
        ui().processEvents();
    });
    Relo_cur(false);
    running_ = false;
    if (!r.ok) {
        // Nothing was written: the form keeps its action so the files can be mended and run again.
        if (!r.error.isEmpty())
            Mens_box(r.error, MB::Critical);
        return false;
    }
    Fina_abm(this);
    return true;
}

} // namespace velmor
