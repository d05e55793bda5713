#include "messaging/FrmCMNS.h"

#include "core/params.h"
#include "framework/FrmMDIS.h"
#include "framework/activity.h"
#include "framework/commandbar.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/messages.h"
#include "framework/output.h"
#include "framework/panels.h"
#include "framework/progress.h"
#include "framework/templates.h"
#include "framework/vocabulary.h"
#include "messaging/FrmRMNS.h"
#include "messaging/logic/messagequery.h"

#include <QApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QToolBar>
#include <QTreeWidget>

namespace velmor {

FrmCMNS::FrmCMNS() : Form(QStringLiteral("FrmCMNS"), QStringLiteral("CONSULTAS DE MENSAJERÍA"))
{
    setStretch(QStringLiteral("VH"));
    Arma_bar({});

    Para_frm = Body_new<QGroupBox>(QStringLiteral("Para_frm"), QStringLiteral("Parámetros"));
    Tcns_fij = Row_add<QLabel>(Para_frm, QStringLiteral("Tcns_fij"), QString());
    Para_frm->hide();

    Parametros = Body_new<QGroupBox>(QStringLiteral("Parametros"), QString());
    Parametros->setFlat(true);
    Grid filters(Parametros);
    QGroupBox* period = filters.frame(QStringLiteral("Peri_frm"), QStringLiteral("Período"), 0, 0);
    Fini_trb = addDate(period, QStringLiteral("Fini_trb"), QStringLiteral("Desde :"));
    Ffin_trb = addDate(period, QStringLiteral("Ffin_trb"), QStringLiteral("Hasta :"));
    Filt_trb = filters.field<QLineEdit>(QStringLiteral("Filt_trb"), QStringLiteral("Filtro de Exhibición"), {0, 1});
    filters.stretch(2);

    const Results results = Arma_res(QStringLiteral("Detalle de Mensajes"),
                                     {Act::Actualizar, Act::Sep, Act::Ver, Act::Sep, Act::VistaPreliminar,
                                      Act::Imprimir, Act::Guardar, Act::Publicar, Act::Enviar},
                                     [this](const QString& word) { command(word); });
    Anal_bar = results.bar;
    Anal_lvw = results.list;
    Anal_lvw->setRootIsDecorated(false);
    Anal_lvw->setToolTip(QStringLiteral("Hoja de Resultados de la Consulta"));
    if (const QScreen* s = QGuiApplication::primaryScreen(); s && pxToTwips(s->size().width()) >= 15360) {
        QFont f = Anal_lvw->font();
        f.setPointSize(10);
        Anal_lvw->setFont(f);
    }
    connect(Anal_lvw, &QTreeWidget::itemDoubleClicked, this, [this] { Most_mns(); });

    Tabi_ord({Fini_trb, Ffin_trb, Filt_trb, Anal_lvw});
    resize(twipsToPx(11400), twipsToPx(7200));
}

QString FrmCMNS::mode() const { return Tcns_fij->text(); }

bool FrmCMNS::running() const { return !Parametros->isEnabled(); }

void FrmCMNS::showEvent(QShowEvent* e)
{
    Form::showEvent(e);
    setUp();
}

// The first showing takes the mode the opener wrote into the Tag; later ones find it empty.
void FrmCMNS::setUp()
{
    const QString tag = Tcns_fij->property("Tag").toString();
    if (tag.isEmpty())
        return;
    Tcns_fij->setText(tag);
    Tcns_fij->setProperty("Tag", QString());
    const QString caption = tag == SentMessages ? QStringLiteral("CONSULTA DE MENSAJES ENVIADOS")
                                                : QStringLiteral("CONSULTA DE MENSAJES RECIBIDOS");
    setWindowTitle(caption + QStringLiteral(" (") + par().Base_par + QLatin1Char(')'));
    Cols_lvw(Anal_lvw, Cols_mns(tag));
}

bool FrmCMNS::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        QWidget* f = QApplication::focusWidget();
        const bool here = watched == f || (watched == this && (!f || !isAncestorOf(f)));
        const auto* k = static_cast<QKeyEvent*>(e);
        if (here && k->key() == Qt::Key_F5 && !(k->modifiers() & Qt::ShiftModifier)) {
            if (!running())
                Cons_mns();
            return true;
        }
        if (here && watched == Anal_lvw && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            Most_mns();
            return true;
        }
    }
    return Form::eventFilter(watched, e);
}

void FrmCMNS::command(const QString& word)
{
    if (word == Act::Actualizar)
        Cons_mns();
    else if (word == Act::Ver)
        Most_mns();
    else
        output(word);
}

void FrmCMNS::Cons_mns()
{
    if (mode().isEmpty() || Refu_pnl(Parametros))
        return;
    Parametros->setEnabled(false);
    lockBar(Anal_bar, true);
    Acti_vnt(QStringLiteral("I"), QStringLiteral("Requiriendo Información al Servidor de Datos"));
    const QString sql =
        velmor::Cons_mns(mode(), Fini_trb->date(), Ffin_trb->date(), Filt_trb->text(), par().Acce_par, par().Urgt_par);
    Acti_vnt(QStringLiteral("A"), QStringLiteral("Incorporando Información a la Hoja de Trabajo"));
    Llen_lvw(Anal_lvw, sql);
    Acti_vnt(QStringLiteral("F"), QString());
    lockBar(Anal_bar, false);
    Parametros->setEnabled(true);
}

void FrmCMNS::Most_mns()
{
    if (Anal_lvw->topLevelItemCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    const QTreeWidgetItem* item = Anal_lvw->currentItem() ? Anal_lvw->currentItem() : Anal_lvw->topLevelItem(0);
    const NoteView note = Nota_lee(item->text(0).toInt());
    if (note.found)
        (new FrmRMNS(FrmMDIS::instance()))->show(note, true);
}

void FrmCMNS::output(const QString& word)
{
    const int rows = Anal_lvw->topLevelItemCount();
    if (rows == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    if (Sali_acc(word).isEmpty())
        return;
    lockBar(Anal_bar, true);
    Avan_prg(QStringLiteral("I"), rows);
    const auto finish = [this] {
        Avan_prg(QStringLiteral("F"));
        lockBar(Anal_bar, false);
    };
    if (!openListingSheet(par().Plan_par, QStringLiteral("FrmCMNS"), mode() == SentMessages ? 1 : 2)) {
        finish();
        return;
    }
    int row = Fila_tit();
    Llen_rng(workbook::Value(Fini_trb->date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ")
                             + Ffin_trb->date().toString(QStringLiteral("dd/MM/yyyy"))),
             QStringLiteral("A"), row);
    for (int i = 0; i < rows; ++i) {
        const QTreeWidgetItem* item = Anal_lvw->topLevelItem(i);
        Avan_prg(QStringLiteral("A"));
        ++row;
        QList<workbook::Value> values;
        for (int c = 1; c <= 5; ++c)
            values << workbook::Value(item->text(c));
        Llen_rng(values, QStringLiteral("A:E"), row);
    }
    Bord_inf(row, 5);
    Ejec_mac(QStringLiteral("ZERN"));
    Sali_pln();
    finish();
}

} // namespace velmor
