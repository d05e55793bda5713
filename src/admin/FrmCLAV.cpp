/*
 * Changes the logged user's password in a dialog that checks each box as the user leaves it. Enter
 * is turned into a focus move, and the FocusOut that follows runs Clav_reg for the new password or
 * Clav_cam for its verification. Clav_cam repeats Clav_reg before it sends the change to the
 * server, and Camb_cla hands the stored password to the caller.
 */
#include "admin/FrmCLAV.h"

#include "core/literals.h"
#include "core/params.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "framework/form.h"
#include "framework/seams.h"
#include "framework/startparams.h"
#include "framework/vocabulary.h"

#include <QApplication>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <algorithm>

namespace velmor {

namespace {

// Only the plain capitals count, so "a" or "Ñ" is no letter here; Clav_reg passes its text through
// Norm_txt first.
bool isLetter(QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); }
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

} // namespace

QString Clav_inv(const QString& password, bool strong)
{
    // The strict length goes first and the general minimum last. With `strong`, "ABC12" fails here
    // and "ABCDEFGH" fails below for want of a digit; without it, "ABC" is refused and "ABCD"
    // accepted.
    if (strong && password.size() <= 7)
        return QStringLiteral("Clave Inválida, 8 Caracteres Mínimo !!");
    const bool letter = std::any_of(password.begin(), password.end(), isLetter);
    const bool digit = std::any_of(password.begin(), password.end(), isDigit);
    if (strong && !(letter && digit))
        return QStringLiteral("Clave Inválida, Debe Contener al Menos un Caracter Alfabético y otro Numérico !!");
    if (password.size() <= 3)
        return QStringLiteral("Clave Inválida, 4 Caracteres Mínimo !!");
    return QString();
}

FrmCLAV::FrmCLAV(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmCLAV"));
    setWindowModality(Qt::ApplicationModal);
    setWindowIcon(QApplication::windowIcon());
    setWindowTitle(QStringLiteral("CAMBIO DE CONTRASEÑA"));
    // Made before the window has a layout: the rows below place them.
    actu_ = box(QStringLiteral("Clav_trb_actu"));
    nuev_ = box(QStringLiteral("Clav_trb_nuev"));
    veri_ = box(QStringLiteral("Clav_trb_veri"));
    comm_ = Ctrl_new<QMenu>(this, QStringLiteral("Comm_men"));
    comm_->addAction(QStringLiteral("Vacio"));
    auto* layout = new QFormLayout(this);
    layout->addRow(new QLabel(QStringLiteral("Contraseña Actual :"), this), actu_);
    layout->addRow(new QLabel(QStringLiteral("Contraseña Nueva :"), this), nuev_);
    layout->addRow(new QLabel(QStringLiteral("Verificación :"), this), veri_);
    Tabi_ord({actu_, nuev_, veri_});
    actu_->setFocus();
}

QLineEdit* FrmCLAV::box(const QString& name)
{
    auto* b = Clav_box(Ctrl_new<QLineEdit>(this, name));
    b->installEventFilter(this);
    return b;
}

bool FrmCLAV::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress)
        inicio().Acti_par = seams().now();
    if (e->type() == QEvent::KeyPress && (watched == actu_ || watched == nuev_ || watched == veri_)) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Enter moves on like Tab, so the boxes' checks follow.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    if (e->type() == QEvent::FocusOut) {
        // A focus loss that leftByUser does not accept runs no check, so no message appears for
        // it.
        if (leftByUser(e)) {
            if (watched == nuev_)
                Clav_reg();
            else if (watched == veri_)
                Clav_cam();
        }
    }
    return QDialog::eventFilter(watched, e);
}

void FrmCLAV::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F12) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool FrmCLAV::Clav_reg()
{
    const QString typed = Norm_txt(nuev_->text());
    // The setting is read at every check. Any answer but "1", an empty one included, leaves the
    // 4-character rule in force.
    const bool strong = Rspt_sql(QStringLiteral("select [PARAMETR_PRIN].clav_par_cifr from [PARAMETR_PRIN] "
                                                "where [PARAMETR_PRIN].usua_rgt = 0"))
                        == QLatin1String("1");
    QString refusal = Clav_inv(typed, strong);
    if (refusal.isEmpty()) {
        // The history is asked only about a password that the rules accept.
        QStringList args{par().Usua_par, typed};
        if (Ejec_ret(QStringLiteral("ClaveUtilizada"), args) == QLatin1String("1"))
            refusal = QStringLiteral("Clave Inválida ya ha Sido Utilizada !!");
    }
    if (refusal.isEmpty())
        return true;
    Mens_box(refusal, MB::Critical);
    nuev_->clear();
    return false;
}

void FrmCLAV::Clav_cam()
{
    // Closing the window can bring another FocusOut; the flag keeps the change from being sent
    // twice.
    if (changed_)
        return;
    const QString nueva = Norm_txt(nuev_->text());
    if (nueva.isEmpty() || nueva != Norm_txt(veri_->text()))
        return;
    // The rules are checked again: the history may have changed since the new box was left.
    if (!Clav_reg())
        return;
    QStringList args{par().Usua_par, Norm_txt(actu_->text()), nueva};
    // Only the current password's box is emptied, so the new one and its verification stay for the
    // next try.
    if (Ejec_ret(QStringLiteral("CambioClave"), args) != QLatin1String("1")) {
        Mens_box(QStringLiteral("La Contraseña Actual es Incorrecta, No se Registró el Cambio !!"), MB::Critical);
        actu_->clear();
        actu_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Both fields are set before accept(), because Camb_cla reads them once the modal run is over.
    changed_ = true;
    password_ = nueva;
    accept();
}

bool Camb_cla(QString* password)
{
    FrmCLAV window;
    runModal(&window);
    if (window.changed() && password)
        *password = window.password();
    return window.changed();
}

} // namespace velmor
