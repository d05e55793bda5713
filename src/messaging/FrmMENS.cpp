#include "messaging/FrmMENS.h"

#include "admin/grantstree.h"
#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"
#include "framework/bindings.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/messages.h"
#include "framework/richtext.h"
#include "framework/seams.h"
#include "framework/startparams.h"
#include "framework/vocabulary.h"

#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velmor {

namespace {

const QString Normal = QStringLiteral("1");
const QString Alta = QStringLiteral("2");
const QString Inmediata = QStringLiteral("I");
const QString Diferida = QStringLiteral("D");

QString tagOf(const QWidget* w) { return w->property("Tag").toString(); }

} // namespace

FrmMENS::FrmMENS() : Form(QStringLiteral("FrmMENS"), QStringLiteral("MENSAJES A USUARIOS"))
{
    setStretch(QStringLiteral("V"));
    Arma_bar({Act::Nuevo, Act::Sep, Act::Aceptar});

    Grid top(Inicial_frm());
    Nomb_trb = top.field<QLineEdit>(QStringLiteral("Nomb_trb"), QStringLiteral("Asunto"), {0, 0});
    Long_box(Nomb_trb, QStringLiteral("MENSAJES_PRIN"), QStringLiteral("asun_mns"));
    Nomb_trb->setFocusPolicy(Qt::ClickFocus);
    setEntry(Inicial_frm(), Nomb_trb);

    QGroupBox* datos = Datos();
    datos->setTitle(QString());
    Grid grid(datos);
    Deta_frm = grid.frame(QStringLiteral("Deta_frm"), QStringLiteral("Detalle del Mensaje"), 0, 0, 1, 3);
    auto* detail = new QVBoxLayout(Deta_frm);
    Deta_bar = Ctrl_new<QToolBar>(Deta_frm, QStringLiteral("Deta_bar"));
    Deta_bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    deta_ = Ctrl_new<QTextEdit>(Deta_frm, QStringLiteral("Deta_trb"));
    detail->setStretchFactor(deta_, 1);
    deta_->setAcceptRichText(true);
    Colr_fnd(deta_, normalColor());
    Barr_rtf(Deta_bar, deta_);

    Dist_frm = grid.frame(QStringLiteral("Dist_frm"), QStringLiteral("Lista de Distribución"), 0, 3, 1, 2);
    new QVBoxLayout(Dist_frm);
    Usua_lvw = Ctrl_new<QTreeWidget>(Dist_frm, QStringLiteral("Usua_lvw"));
    Usua_lvw->setRootIsDecorated(false);
    Usua_lvw->setProperty("ImageList", Chic_ico());
    Cols_lvw(Usua_lvw, QStringLiteral("            ||<Usuario                            |Último Ingreso"));

    Usua_trb = grid.field<QLineEdit>(QStringLiteral("Usua_trb"), QStringLiteral("Usuario de Destino"), {2, 0});
    Long_box(Usua_trb, QStringLiteral("USUARIOS_PRIN"), QStringLiteral("usua_usu"));
    Usua_trb->setEnabled(false);
    Usua_trb->setFocusPolicy(Qt::NoFocus);
    Usua_trb->parentWidget()->hide();

    QGroupBox* estado = grid.frame(QStringLiteral("Rela_frm"), QStringLiteral("Estado"), 1, 0);
    Avis_trb = Row_add<QCheckBox>(estado, QStringLiteral("Avis_trb"), QStringLiteral("Aviso Retor."));
    Prio_frm = grid.put(new OptionGroup(datos, QStringLiteral("Prio_frm"), QStringLiteral("Prioridad")), 1, 1);
    Prio_frm->add(QStringLiteral("Prio_trb_alta"), QStringLiteral("A&lta"), Alta);
    Prio_frm->add(QStringLiteral("Prio_trb_norm"), QStringLiteral("&Normal"), Normal);
    QGroupBox* caduca = grid.frame(QStringLiteral("Cadu_frm"), QStringLiteral("Caduca el"), 1, 2);
    Fech_trb_cadu = Fech_box(Row_add<QLineEdit>(caduca, QStringLiteral("Fech_trb_cadu"), QString()), true);
    Hora_trb_cadu = Row_add<QLineEdit>(caduca, QStringLiteral("Hora_trb_cadu"), QString());
    Envi_frm = grid.put(new OptionGroup(datos, QStringLiteral("Envi_frm"), QStringLiteral("Forma de Envío")), 1, 3);
    Envi_frm->add(QStringLiteral("Envi_trb_inme"), QStringLiteral("&Inmediata"), Inmediata);
    Envi_frm->add(QStringLiteral("Envi_trb_dife"), QStringLiteral("&Diferida"), Diferida);
    Fech_frm = grid.frame(QStringLiteral("Fech_frm"), QStringLiteral("Fecha / Hora"), 1, 4);
    Fech_trb = Fech_box(Row_add<QLineEdit>(Fech_frm, QStringLiteral("Fech_trb"), QString()), true);
    Hora_trb = Row_add<QLineEdit>(Fech_frm, QStringLiteral("Hora_trb"), QString());
    for (QLineEdit* e : {Usua_trb, Fech_trb_cadu, Hora_trb_cadu, Fech_trb, Hora_trb})
        Colr_fnd(e, normalColor());
    for (QLineEdit* e : {Hora_trb_cadu, Hora_trb})
        Long_txt(e, 5); // hh:mm
    Fech_frm->hide();

    Para_frm = grid.frame(QStringLiteral("Para_frm"), QStringLiteral("Parámetros"), 2, 1);
    Area_fij = Row_add<QLabel>(Para_frm, QStringLiteral("Area_fij"), QString());
    Regi_fij = Row_add<QLabel>(Para_frm, QStringLiteral("Regi_fij"), QString());
    Para_frm->hide();

    Tabi_ord({Nomb_trb, deta_, Usua_lvw, Avis_trb, Fech_trb_cadu, Hora_trb_cadu, Envi_frm->buttons().first(),
              Envi_frm->buttons().last(), Fech_trb, Hora_trb});
    for (QRadioButton* b : Envi_frm->buttons())
        connect(b, &QRadioButton::clicked, this, &FrmMENS::delivery);

    // The detail keeps the letters as typed, and the form's keys do not act in it.
    keepCase(deta_);
    deta_->removeEventFilter(this);
}

bool FrmMENS::Dest_ctr() const
{
    if (!Usua_trb->text().trimmed().isEmpty())
        return true;
    for (int i = 0; i < Usua_lvw->topLevelItemCount(); ++i)
        if (Usua_lvw->topLevelItem(i)->checkState(0) == Qt::Checked)
            return true;
    return false;
}

void FrmMENS::about(const QString& area, const QString& record)
{
    Area_fij->setText(area);
    Regi_fij->setText(record);
}

void FrmMENS::replyTo(const QString& subject, const QString& recipient)
{
    Dist_frm->hide();
    Nomb_trb->setProperty("Tag", subject);
    Usua_trb->setProperty("Tag", recipient);
}

void FrmMENS::actionSet(const QString& action)
{
    if (action != Act::Nuevo)
        return;
    // Entering the subject: the presets, delivery at once, and the recipients to choose from.
    detailFocus_ = false;
    Nomb_trb->setEnabled(true);
    setRichText(deta_, tagOf(deta_));
    Usua_trb->setText(tagOf(Usua_trb));
    Envi_frm->setCode(Inmediata);
    delivery();
    Usua_lle();
    const QString subject = tagOf(Nomb_trb);
    if (subject.isEmpty())
        return;
    // A fixed subject (a reply): the user goes on with the detail.
    Nomb_trb->setText(subject);
    Nomb_trb->setProperty("Tag", QString());
    Nomb_trb->setEnabled(false);
    subjectLeft();
    detailFocus_ = true;
}

// Every user and work group that takes part in messaging and is not cancelled, groups first.
void FrmMENS::Usua_lle()
{
    Usua_lvw->clear();
    if (!inicio().Mens_par)
        return;
    Recordset rs =
        Abre_rst(QStringLiteral("select [USUARIOS_PRIN].usua_rgt, [USUARIOS_PRIN].tipo_usu, [USUARIOS_PRIN].nomb_usu, "
                                "max([ACCESOS_PRIN].fech_acc_ingr) as fech_acc_ingr from ([USUARIOS_PRIN] "
                                "inner join [USUARIOS_DETA] on [USUARIOS_DETA].usua_rgt=[USUARIOS_PRIN].usua_rgt) "
                                "left outer join [ACCESOS_PRIN] on [ACCESOS_PRIN].usua_rgt=[USUARIOS_PRIN].usua_rgt "
                                "where [USUARIOS_PRIN].anul is Null and [USUARIOS_DETA].mens_usd=1 "
                                "group by [USUARIOS_PRIN].usua_rgt, [USUARIOS_PRIN].nomb_usu, [USUARIOS_PRIN].tipo_usu "
                                "order by [USUARIOS_PRIN].tipo_usu, [USUARIOS_PRIN].nomb_usu"));
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
        QTreeWidgetItem* item = Agre_lvw(Usua_lvw, {rs.text(0), rs.text(1), rs.text(2), rs.text(3)});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
        Icsm_lvw(item, rs.text(1) == QLatin1String("G") ? QStringLiteral("Grupo") : QStringLiteral("Usuario"));
    }
}

void FrmMENS::subjectLeft()
{
    if (Nomb_trb->text().trimmed().isEmpty()) {
        Datos()->setEnabled(false);
        return;
    }
    // The defaults come once per message: returning to the subject keeps what was chosen since.
    if (!Datos()->isEnabled()) {
        Datos()->setEnabled(true);
        Avis_trb->setChecked(true);
        Prio_frm->setCode(Normal);
        const QDateTime now = seams().now();
        Fech_trb_cadu->setText(now.date().addDays(365).toString(QStringLiteral("dd/MM/yyyy")));
        Hora_trb_cadu->setText(now.toString(QStringLiteral("HH:mm")));
    }
    deta_->setFocus(Qt::OtherFocusReason);
}

void FrmMENS::delivery()
{
    const bool deferred = Envi_frm->code() == Diferida;
    Fech_frm->setVisible(deferred);
    if (deferred && Fech_trb->text().isEmpty()) {
        const QDateTime now = seams().now();
        Fech_trb->setText(now.toString(QStringLiteral("dd/MM/yyyy")));
        Hora_trb->setText(now.toString(QStringLiteral("HH:mm")));
    }
}

bool FrmMENS::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::FocusOut && action() == Act::Nuevo) {
        const bool left = leftByUser(e);
        if (left && watched == Nomb_trb) {
            subjectLeft();
        } else if (left && (watched == Hora_trb || watched == Hora_trb_cadu)) {
            LineField f(static_cast<QLineEdit*>(watched));
            Vali_hor(f, QStringLiteral("O"));
        }
    }
    return Form::eventFilter(watched, e);
}

bool FrmMENS::focusNextPrevChild(bool next)
{
    // The opener's automatic step moves on from a fixed subject: the detail has the focus already.
    if (detailFocus_) {
        detailFocus_ = false;
        deta_->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return Form::focusNextPrevChild(next);
}

void FrmMENS::focusInEvent(QFocusEvent* e)
{
    Form::focusInEvent(e);
    // A reply opened from another window takes the keyboard once the frame is active: the
    // keyboard belongs in the detail, the subject being fixed.
    if (action() == Act::Nuevo && !Nomb_trb->isEnabled() && Datos()->isEnabled())
        deta_->setFocus(Qt::OtherFocusReason);
}

QDateTime FrmMENS::dateOf(const QLineEdit* date, const QLineEdit* time)
{
    const auto d = readDate(date->text().trimmed() + QLatin1Char(' ') + time->text().trimmed());
    if (!d || !d->hasTime)
        return {};
    return QDateTime(d->date, QTime(d->time.hour(), d->time.minute()));
}

bool FrmMENS::Vali_frm(const QString&)
{
    bool valid = Text_req(Nomb_trb);
    valid = Dest_ctr() && valid;
    // A date that does not read (already painted when it was left) cannot be sent.
    QList<QPair<QLineEdit*, QLineEdit*>> dates{{Fech_trb_cadu, Hora_trb_cadu}};
    if (Envi_frm->code() == Diferida)
        dates.append(qMakePair(Fech_trb, Hora_trb));
    for (const auto& [date, time] : dates) {
        if (dateOf(date, time).isValid())
            continue;
        Colr_fnd(date, ErrorColor);
        Colr_fnd(time, ErrorColor);
        valid = false;
    }
    return valid;
}

bool FrmMENS::Grab_frm(const QString& action)
{
    if (action != Act::Nuevo)
        return true;
    const QDateTime due = Envi_frm->code() == Diferida ? dateOf(Fech_trb, Hora_trb) : QDateTime();
    const QDateTime expiry = dateOf(Fech_trb_cadu, Hora_trb_cadu);
    const QString subject = Nomb_trb->text();
    const QString plain = plainText(deta_);
    const QString rich = plain.trimmed().isEmpty() ? QString() : richText(deta_);
    const int notice = Avis_trb->isChecked() ? 1 : 0;
    const int priority = Prio_frm->code() == Alta ? 2 : 1;
    const int sender = par().Urgt_par.trimmed().toInt();
    const QString area = Area_fij->text().trimmed();
    const int record = Regi_fij->text().trimmed().toInt();
    auto write = [&](int recipient) {
        Agre_mns(recipient, due, subject, plain, rich, notice, QStringLiteral("M"), priority, expiry, sender, area,
                 record);
    };
    if (Dist_frm->isHidden()) {
        write(Usua_trb->text().trimmed().toInt());
        return true;
    }
    for (int i = 0; i < Usua_lvw->topLevelItemCount(); ++i)
        if (const QTreeWidgetItem* item = Usua_lvw->topLevelItem(i); item->checkState(0) == Qt::Checked)
            write(item->text(0).toInt());
    return true;
}

QString FrmMENS::Deta_trb(const QString&) const { return Nomb_trb->text(); }

QStringList FrmMENS::confirmedActions() const { return {Act::Nuevo}; }

} // namespace velmor
