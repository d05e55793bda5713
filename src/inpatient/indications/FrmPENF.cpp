#include "inpatient/indications/FrmPENF.h"

#include "core/params.h"
#include "core/ui.h"
#include "framework/activity.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/listviews.h"
#include "framework/richtext.h"
#include "framework/twips.h"
#include "framework/typing.h"
#include "framework/vocabulary.h"
#include "inpatient/indications/logic/nursingsheet.h"
#include "inpatient/opening.h"
#include "inpatient/queryform.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velmor {

namespace {

const QString Tildar = Act::Tildar;
const QString Destildar = Act::Destildar;
const QString Mode = QStringLiteral("TAE");
const QString All = QStringLiteral("<TODAS>");

constexpr int KeyColumn = 0;
constexpr int SequenceColumn = 1;
constexpr int DateColumn = 2;
constexpr int BedColumn = 4;
constexpr int PatientColumn = 5;

} // namespace

FrmPENF::FrmPENF() : Form(QStringLiteral("FrmPENF"), QStringLiteral("PLANILLA DE ENFERMERÍA"))
{
    setStretch(QStringLiteral("VH"));
    Arma_bar({});

    const QueryFrames frames = Arma_prm(this);
    Area_fij = frames.Area_fij;
    Parametros = frames.Parametros;
    Grid filters(Parametros);
    Tpla_cbx = filters.field<QComboBox>(QStringLiteral("Tpla_cbx"), QStringLiteral("Tipo de Plaza"), {0, 0});
    filters.stretch(1);

    const Results results =
        Arma_res(QStringLiteral("Detalle"),
                 {Act::Actualizar, Act::Sep, Act::VerComprobante, Act::Sep, Act::Anular, Act::Sep, Tildar, Destildar,
                  Act::Sep, Act::VistaPreliminar, Act::Imprimir, Act::Guardar, Act::Publicar, Act::Enviar},
                 [this](const QString& word) { command(word); });
    Anal_bar = results.bar;
    Anal_lvw = results.list;
    Anal_lvw->setRootIsDecorated(false);
    Anal_lvw->installEventFilter(this);
    connect(Anal_lvw, &QTreeWidget::itemDoubleClicked, this, [this] { Most_cmp(); });
    const QList<QPair<QString, QString>> tips{{Act::VerComprobante, QStringLiteral("Ver Indicación")},
                                              {Act::Anular, QStringLiteral("Anular la Indicación")},
                                              {Tildar, QStringLiteral("Efectuada")},
                                              {Destildar, QStringLiteral("No Efectuada")}};
    for (QAction* a : Anal_bar->actions())
        for (const auto& [word, tip] : tips)
            if (a->data().toString() == word)
                a->setToolTip(tip);

    const NewsFrame n =
        Arma_nov(this, QStringLiteral(" V"), QStringLiteral("X"), [this](int index) { Nove_acc_Click(index); });
    Nove_frm = n.Nove_frm;
    Nove_trb = n.Nove_trb;
    Nove_acc0 = n.Nove_acc0;
    Nove_acc1 = n.Nove_acc1;
    addToBody(Nove_frm);

    Llen_mae(Tpla_cbx, QStringLiteral("TIPOPLAZ_PRIN"), All, true);
    Tpla_cbx->setCurrentIndex(0);
    // Another bed type lists again only when asked.
    connect(Tpla_cbx, &QComboBox::activated, this, [this] { Anal_lvw->clear(); });
    Tabi_ord({Tpla_cbx, Nove_trb, Nove_acc0, Nove_acc1});
    resize(twipsToPx(13000), twipsToPx(7200));
}

bool FrmPENF::running() const { return !Parametros->isEnabled(); }

void FrmPENF::showEvent(QShowEvent* e)
{
    Form::showEvent(e);
    Area_fij_Change();
}

void FrmPENF::Area_fij_Change()
{
    if (mode_ || Area_fij->text() != Mode)
        return;
    mode_ = true;
    // Headings padded to their widths: 110 twips a character, 45 a trailing blank.
    const auto column = [](const QString& heading, int twips) {
        return QLatin1Char('<') + heading + QString((twips - 110 * int(heading.size())) / 45, QLatin1Char(' '));
    };
    Cols_lvw(Anal_lvw, QStringList{QString(), QString(), column(QStringLiteral("Fecha"), 1630), QString(),
                                   column(QStringLiteral("Plaza"), 1225), column(QStringLiteral("Paciente"), 2275),
                                   column(QStringLiteral("Indicación Médica"), 3265),
                                   column(QStringLiteral("Diagnóstico de Admisión"), 2530)}
                           .join(QLatin1Char('|')));
    setWindowTitle(Capt_mod(QStringLiteral("CONSULTA DE TAREAS A EFECTUAR")));
}

bool FrmPENF::eventFilter(QObject* watched, QEvent* e)
{
    if (watched != Nove_trb && Tecl_act(this, watched, e) && !running())
        Penf_cns();
    if (watched == Anal_lvw && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            Most_cmp();
            return true;
        }
    }
    // The note keeps what is typed as typed: Enter stays in the text.
    return watched != Nove_trb && Form::eventFilter(watched, e);
}

void FrmPENF::Penf_cns()
{
    if (!inMode())
        return;
    Cons_eje(Parametros, Anal_bar, [this] {
        const QList<PendingExecution> rows = Penf_lis(Codi_cbx(Tpla_cbx).text().toInt());
        Acti_vnt(QStringLiteral("A"), QStringLiteral("IIH"));
        Anal_lvw->clear();
        for (const PendingExecution& p : rows)
            Agre_lvw(Anal_lvw, {QString::number(p.indication), QString::number(p.sequence),
                                p.due.toString(QStringLiteral("dd/MM/yyyy   HH:mm")), p.bedCode, p.bedName, p.patient,
                                p.text, p.diagnosis});
    });
}

void FrmPENF::command(const QString& word)
{
    if (word == Act::Actualizar) {
        Penf_cns();
        return;
    }
    if (Anal_lvw->topLevelItemCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    if (word == Act::VerComprobante)
        Most_cmp();
    else if (word == Act::Anular)
        Anul_eje();
    else if (word == Tildar && Anal_lvw->currentItem()) {
        const QTreeWidgetItem* row = Anal_lvw->currentItem();
        Nove_frm->setTitle(QStringLiteral("Novedades  ") + row->text(PatientColumn) + QStringLiteral("    (")
                           + row->text(BedColumn) + QLatin1Char(')'));
        Nove_frm->show();
        Nove_trb->setFocus(Qt::OtherFocusReason);
        Datos()->setEnabled(false);
    } else if (isOutput(word)) {
        Sali_cns(this, word);
    }
}

void FrmPENF::Most_cmp()
{
    if (!inMode())
        return;
    if (Anal_lvw->topLevelItemCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    const QTreeWidgetItem* row = Anal_lvw->currentItem();
    if (!row)
        return;
    Abre_frm(QStringLiteral("FrmINDI"), QStringLiteral("Indi_trb"), Indi_num(row->text(KeyColumn).toInt()), Act::Ver);
}

bool FrmPENF::told(int result)
{
    switch (static_cast<MarkResult>(result)) {
    case MarkResult::Done:
        return true;
    case MarkResult::Taken:
        Mens_box(TakenMessage, MB::Exclamation);
        break;
    case MarkResult::Refused:
        break;
    case MarkResult::Failed:
        Mens_fal();
        break;
    }
    return false;
}

void FrmPENF::Anul_eje()
{
    const QTreeWidgetItem* row = Anal_lvw->currentItem();
    if (!row)
        return;
    if (Mens_box(QStringLiteral("Confirma la Anulación de la Indicación con Fecha ") + row->text(DateColumn)
                     + QStringLiteral(" !!"),
                 MB::OkCancel | MB::Question)
        != Answer::Ok)
        return;
    const MarkResult r =
        Ejec_anu(this, row->text(KeyColumn).toInt(), row->text(SequenceColumn).toInt(), par().Usua_par);
    told(static_cast<int>(r));
    // Written or taken meanwhile: either way the row is no longer pending.
    Penf_cns();
}

void FrmPENF::Nove_acc_Click(int index)
{
    const QTreeWidgetItem* row = Anal_lvw->currentItem();
    bool list = false;
    if (index == 0 && row) {
        const MarkResult r = Ejec_efe(this, row->text(KeyColumn).toInt(), row->text(SequenceColumn).toInt(),
                                      plainText(Nove_trb), richText(Nove_trb), par().Usua_par);
        told(static_cast<int>(r));
        // A note not written stays in the box, on its row, for the nurse to keep.
        if (r != MarkResult::Done)
            return;
        list = true;
    }
    Nove_frm->hide();
    Nove_trb->clear();
    Datos()->setEnabled(true);
    if (list)
        Penf_cns();
}

} // namespace velmor
