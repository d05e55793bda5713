#include "clinical/atenhistory.h"

#include "clinical/atenevolution.h"
#include "clinical/atenhistoryview.h"
#include "clinical/historygrid.h"
#include "core/literals.h"
#include "core/sqlexec.h"
#include "framework/actions.h"
#include "framework/form.h"
#include "framework/seams.h"
#include "framework/vocabulary.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace velmor {

AtenHistory::AtenHistory(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AtenHistory"));
    new QVBoxLayout(this);
    layout()->setContentsMargins(0, 0, 0, 0);
    Hist_bar = AtenHistoryView::Hist_bar_new(this, [this](const QString& word) { Hist_acc(word); });
    Hist_hoj = Ctrl_new<QTableWidget>(this, QStringLiteral("Hist_hoj"));
    Hist_hoj->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Hist_hoj->verticalHeader()->hide();
    connect(Hist_hoj, &QTableWidget::cellDoubleClicked, this, [this] { Hist_acc(Act::Ver); });
    Hist_trb = Ctrl_new<QTextEdit>(this, QStringLiteral("Hist_trb"));
    Hist_trb->setReadOnly(true);
    Hist_trb->hide();
}

void AtenHistory::loadAttention(const AttentionContext& context)
{
    patient_ = context.patientCode;
    professional_ = context.professional;
    Hist_vac();
    if (isVisible())
        Hist_arm();
}

void AtenHistory::clearAttention()
{
    patient_.clear();
    Hist_vac();
}

void AtenHistory::Hist_vac()
{
    builtFor_.clear();
    Hist_hoj->setRowCount(0);
    Hist_trb->clear();
}

void AtenHistory::Hist_arm()
{
    const QString patient = evolutionPatient(this, patient_);
    if (patient.isEmpty() || patient == builtFor_)
        return;
    // The professional the form holds now: a new attention gets its own after the sections
    // load, and a user without one types him.
    const auto* box = holder(this)->findChild<QLineEdit*>(QStringLiteral("Prof_trb"));
    const QString professional = box ? box->text() : professional_;
    // Every kind of event when the professional may request studies or prescribe.
    const bool full = wholeHistory
                      || Rspt_sql(QStringLiteral("select coalesce(aten_prf_prac, 0) + coalesce(aten_prf_medi, 0) "
                                                 "from [PROFESIO_PRIN] where [PROFESIO_PRIN].prof_prf = %1")
                                      .arg(Lite_txt(professional)))
                                 .toInt()
                             > 0;
    Armahist({patient, professional, 0, 0, full, seams().now().date()}, Hist_hoj, Hist_trb);
    // A number that finds no patient leaves it empty, to be tried again.
    builtFor_ = Hist_hoj->rowCount() > 0 ? patient : QString();
}

void AtenHistory::Hist_acc(const QString& word)
{
    if (!view_) {
        // The form that holds the tab: its caption and work log take the outputs.
        auto* form = qobject_cast<Form*>(holder(this));
        view_ = patientName
                    ? new AtenHistoryView(form, Hist_trb, Hist_hoj, Hist_bar, patientName)
                    : new AtenHistoryView(form, Hist_trb, Hist_hoj, Hist_bar,
                                          form ? form->findChild<QComboBox*>(QStringLiteral("Paci_cbx")) : nullptr);
    }
    view_->Acci_his(word);
}

void AtenHistory::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    Hist_arm();
}

} // namespace velmor
