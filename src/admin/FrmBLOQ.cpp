/*
 * Puts a password prompt in front of the running program and stops the main frame's Mens_tmr while
 * it is up. Enter, F12, Esc and closing the window all lead to Sali_blo, which accepts the dialog
 * if Clav_ok agrees and ends the program if not. The one exception is Enter in a voluntary lock,
 * which reports a wrong password and waits.
 */
#include "admin/FrmBLOQ.h"

#include "core/literals.h"
#include "core/params.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "framework/FrmMDIS.h"
#include "framework/form.h"
#include "framework/seams.h"
#include "framework/startparams.h"
#include "framework/vocabulary.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>

namespace velmor {

FrmBLOQ::FrmBLOQ(QWidget* parent, bool voluntary) : QDialog(parent), voluntary_(voluntary)
{
    setObjectName(QStringLiteral("FrmBLOQ"));
    setWindowModality(Qt::ApplicationModal);
    setWindowIcon(QApplication::windowIcon());
    setWindowTitle(QStringLiteral("SESIÓN DE ") + par().Usua_par + QStringLiteral(" BLOQUEDA"));

    // Made before the window has a layout: the rows below place them.
    clav_ = Clav_box(Ctrl_new<QLineEdit>(this, QStringLiteral("Clav_trb")));
    mens_ = Hide_box<QCheckBox>(this, QStringLiteral("Mens_trb"));
    mens_->setText(QStringLiteral("Mensajeria"));
    situacion_ = Hide_box<QTreeWidget>(this, QStringLiteral("Situacion"));
    comm_ = Ctrl_new<QMenu>(this, QStringLiteral("Comm_men"));
    comm_->addAction(QStringLiteral("Vacio"));

    auto* layout = new QFormLayout(this);
    layout->addRow(new QLabel(QStringLiteral("Clave  de Activación :"), this), clav_);
    Tabi_ord({clav_});

    // The poll stays stopped while the session is locked; the password gives it back.
    if (FrmMDIS* frame = FrmMDIS::instance()) {
        // The hidden check box remembers whether the timer was running, so that unlocking does not
        // start one that was already off.
        mens_->setChecked(frame->Mens_tmr()->isActive());
        frame->Mens_tmr()->stop();
    }
    connect(clav_, &QLineEdit::returnPressed, this, [this] {
        if (voluntary_ && !Clav_ok()) {
            Mens_box(QStringLiteral("Clave de Activación Incorrecta !!"), MB::Critical);
            clav_->clear();
            clav_->setFocus();
            return;
        }
        if (FrmMDIS* frame = FrmMDIS::instance(); frame && mens_->isChecked())
            frame->Mens_tmr()->start();
        Sali_blo();
    });
    clav_->setFocus();
}

bool FrmBLOQ::Clav_ok() const
{
    const QString typed = Norm_txt(clav_->text());
    // With no text or no user there is nothing to compare, so the server is not asked. Any answer
    // other than "1" also counts as a wrong password.
    if (typed.isEmpty() || par().Urgt_par.trimmed().isEmpty())
        return false;
    QStringList args{par().Urgt_par.trimmed(), typed};
    return Ejec_ret(QStringLiteral("ClaveValida"), args) == QLatin1String("1");
}

void FrmBLOQ::Sali_blo()
{
    // Once released, a later call returns here, so a close event after the unlock does not check
    // the password again.
    if (released_)
        return;
    if (!Clav_ok())
        ui().endProgram();
    released_ = true;
    // The idle count starts again from the unlock.
    inicio().Acti_par = seams().now();
    accept();
}

void FrmBLOQ::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F12) {
        Sali_blo();
        return;
    }
    QDialog::keyPressEvent(e); // Esc comes to reject()
}

void FrmBLOQ::closeEvent(QCloseEvent* e)
{
    Sali_blo();
    e->accept();
}

void FrmBLOQ::reject() { Sali_blo(); }

void Bloq_ses(bool voluntary)
{
    // The QPointer becomes null if the dialog is destroyed with its parent during the modal run;
    // the delete then does nothing.
    QPointer<FrmBLOQ> lock = new FrmBLOQ(FrmMDIS::instance(), voluntary);
    runModal(lock);
    delete lock.data();
}

} // namespace velmor
