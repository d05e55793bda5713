#include "lookups/FrmDOMI.h"

#include "core/literals.h"
#include "framework/FrmMDIS.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/lookups.h"
#include "lookups/logic/address.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTimer>

namespace velmor {

namespace {

QLineEdit* callerBox(QWidget* caller, const char* name)
{
    return caller ? caller->findChild<QLineEdit*>(QLatin1String(name)) : nullptr;
}

QString callerText(QWidget* caller, const char* name)
{
    const QLineEdit* box = callerBox(caller, name);
    return box ? box->text() : QString();
}

// The box takes no more than the caller's part of the same name holds.
void capToCaller(QWidget* caller, QLineEdit* box)
{
    if (const QLineEdit* part = callerBox(caller, qPrintable(box->objectName())))
        box->setMaxLength(qMin(box->maxLength(), part->maxLength()));
}

void setCallerText(QWidget* caller, const char* name, const QString& text)
{
    if (QLineEdit* box = callerBox(caller, name))
        box->setText(text);
}

} // namespace

FrmDOMI::FrmDOMI() : Form(QStringLiteral("FrmDOMI"), QStringLiteral("DOMICILIO"))
{
    QGroupBox* frame = Datos();
    frame->setEnabled(true);
    // The street, locality and contact limits are the dialog's own: the caller's columns differ
    // from master to master, and capToCaller narrows them to the caller's boxes.
    Dire_trb = addText(frame, QStringLiteral("Dire_trb"), QStringLiteral("Dirección :"), 40);
    Cpos_trb = Long_box(addText(frame, QStringLiteral("Cpos_trb"), QStringLiteral("Código Postal :")),
                        QStringLiteral("CODIPOST_PRIN"), QStringLiteral("cpos_cdp"));
    Loca_trb = addText(frame, QStringLiteral("Loca_trb"), QStringLiteral("Localidad :"), 32);
    Pcia_cbx = addCombo(frame, QStringLiteral("Pcia_cbx"), QStringLiteral("Provincia :"));
    Cont_trb = addText(frame, QStringLiteral("Cont_trb"), QStringLiteral("Contacto :"), 30);
    Tabi_ord({Dire_trb, Cpos_trb, Loca_trb, Pcia_cbx, Cont_trb});
    Llen_mae(Pcia_cbx, QStringLiteral("PROVINCI_PRIN"), QStringLiteral("<NINGUNA>"));
    setLookup(Cpos_trb, [this] { Busq_tec(KeyPlusMain, postcodeSearchLayout(), Cpos_trb, postcodeSearchSql()); });
    resize(twipsToPx(6600), twipsToPx(3000));
}

FrmDOMI* FrmDOMI::open(QWidget* caller)
{
    if (!caller)
        return nullptr;
    if (FrmMDIS* frame = FrmMDIS::instance()) {
        for (Form* f : frame->forms()) {
            auto* dialog = qobject_cast<FrmDOMI*>(f);
            if (dialog && dialog->caller() == caller) {
                bringForward(dialog);
                return dialog;
            }
        }
    }
    auto* dialog = new FrmDOMI;
    dialog->LLevedomi(caller);
    // A dialog whose caller has gone has nowhere to write: it goes too.
    QPointer<FrmDOMI> self(dialog);
    connect(caller, &QObject::destroyed, dialog, [self] {
        if (self)
            self->Cier_frm(CloseReason::Program);
    });
    Most_frm(dialog);
    showOverField(dialog, caller->findChild<QWidget*>(QStringLiteral("Domi_trb")));
    // The user types the address at once, beginning with the street.
    dialog->Dire_trb->setFocus(Qt::OtherFocusReason);
    return dialog;
}

void FrmDOMI::LLevedomi(QWidget* caller)
{
    caller_ = caller;
    for (QLineEdit* box : {Dire_trb, Cpos_trb, Loca_trb, Cont_trb})
        capToCaller(caller, box);
    Dire_trb->setText(callerText(caller, "Dire_trb"));
    Cpos_trb->setText(callerText(caller, "Cpos_trb"));
    Loca_trb->setText(callerText(caller, "Loca_trb"));
    Cont_trb->setText(callerText(caller, "Cont_trb"));
    // A code the combo does not list (a cancelled province) leaves it without a choice.
    Pcia_cbx->setCurrentIndex(-1);
    Sele_cbx(Pcia_cbx, callerText(caller, "Pcia_trb"));
}

void FrmDOMI::Cpos_lost()
{
    if (!Loca_trb->text().isEmpty() || !Cpos_trb->isEnabled())
        return;
    const auto place = postcodePlace(Cpos_trb->text());
    if (!place)
        return;
    Loca_trb->setText(place->locality);
    Pcia_cbx->setCurrentIndex(-1);
    Sele_cbx(Pcia_cbx, place->province);
}

void FrmDOMI::Cont_lost()
{
    if (caller_) {
        setCallerText(caller_, "Dire_trb", Norm_txt(Dire_trb->text()));
        setCallerText(caller_, "Cpos_trb", Norm_txt(Cpos_trb->text()));
        setCallerText(caller_, "Loca_trb", Norm_txt(Loca_trb->text()));
        setCallerText(caller_, "Cont_trb", Norm_txt(Cont_trb->text()));
        const QString province = Codi_cbx(Pcia_cbx).text();
        setCallerText(caller_, "Pcia_trb", province);
        setCallerText(caller_, "Domi_trb", Armadomi(Dire_trb->text(), Cpos_trb->text(), Loca_trb->text(), province));
    }
    closing_ = true;
    QPointer<FrmDOMI> self(this);
    QPointer<QWidget> caller(caller_);
    QTimer::singleShot(0, this, [self, caller] {
        if (self)
            self->Cier_frm(CloseReason::Program);
        // Back to the caller, where the user goes on typing in the field he was sent to.
        if (auto* form = qobject_cast<Form*>(caller.data())) {
            QWidget* field = form->focusWidget();
            bringForward(form);
            if (field)
                field->setFocus(Qt::OtherFocusReason);
        }
    });
}

bool FrmDOMI::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::FocusOut && !closing_) {
        const bool left = leftByUser(e);
        if (left && watched == Cpos_trb)
            Cpos_lost();
        else if (left && watched == Cont_trb)
            Cont_lost();
    }
    if (e->type() == QEvent::FocusIn && watched == Dire_trb)
        Sele_txt(Dire_trb);
    return Form::eventFilter(watched, e);
}

void FrmDOMI::closeEvent(QCloseEvent* e)
{
    // Closing moves the focus out of the last field: that is no write-back.
    const bool was = closing_;
    closing_ = true;
    Form::closeEvent(e);
    if (!e->isAccepted())
        closing_ = was;
}

} // namespace velmor
