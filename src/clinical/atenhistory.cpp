#include "clinical/atenhistory.h"

#include "clinical/atenevolution.h"
#include "clinical/logic/attentionsections.h"
#include "core/literals.h"
#include "core/sqlexec.h"
#include "framework/actions.h"
#include "framework/convert.h"
#include "framework/seams.h"
#include "framework/vocabulary.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace velmor {

namespace {

constexpr int OtherProfessional = 14737632;
const QString Word = QStringLiteral("Word");

// The form that shows each kind of event, and its number box.
const QMap<QString, QPair<QString, QString>>& voucherForms()
{
    static const QMap<QString, QPair<QString, QString>> forms{
        {QStringLiteral("A"), {QStringLiteral("FrmATEN"), QStringLiteral("Aten_trb")}},
        {QStringLiteral("E"), {QStringLiteral("FrmESTU"), QStringLiteral("Estu_trb")}},
        {QStringLiteral("R"), {QStringLiteral("FrmRECE"), QStringLiteral("Rece_trb")}}};
    return forms;
}

} // namespace

void Armahist(const QString& patientNumber, const QString& professional, QTableWidget* grid, QTextEdit* text, bool full)
{
    grid->setRowCount(0);
    grid->setColumnCount(5);
    grid->setHorizontalHeaderLabels(
        {QStringLiteral("T."), QString(), QString(), QStringLiteral("Fecha"), QStringLiteral("Detalle")});
    grid->setColumnHidden(1, true);
    text->clear();
    const HistorySummary h = Hist_lst(patientNumber, full, seams().now().date());
    if (!h.found)
        return;
    auto add = [grid](const QStringList& cells) {
        const int r = grid->rowCount();
        grid->insertRow(r);
        for (int c = 0; c < cells.size(); ++c)
            grid->setItem(r, c, new QTableWidgetItem(cells.at(c)));
        return r;
    };
    QString html;
    for (const QString& line : h.heading) {
        add({QString(), QString(), QString(), QString(), line});
        html += QStringLiteral("<p><b>%1</b></p>").arg(line.toHtmlEscaped());
    }
    for (const HistoryEvent& e : h.events) {
        const QString date = e.date.date().toString(QStringLiteral("dd/MM/yyyy"));
        const int r = add({e.letter, e.number, e.type, date, e.professional});
        if (e.professionalCode != professional)
            grid->item(r, 3)->setBackground(colorFromSystem(OtherProfessional));
        html += QStringLiteral("<p><b>%1 %2 %3 %4</b></p>")
                    .arg(e.type.toHtmlEscaped(), e.number.toHtmlEscaped(), date, e.professional.toHtmlEscaped());
        for (const QString& line : e.detail) {
            add({QString(), QString(), QString(), QString(), line});
            html += QStringLiteral("<p>%1</p>").arg(line.toHtmlEscaped());
        }
    }
    text->setHtml(html);
}

AtenHistory::AtenHistory(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AtenHistory"));
    new QVBoxLayout(this);
    layout()->setContentsMargins(0, 0, 0, 0);
    Hist_bar =
        Tool_new(this, QStringLiteral("Hist_bar"), {Act::Ver, Word, Act::Sep, Act::Imprimir, Act::Guardar, Act::Enviar},
                 [this](const QString& word) { Hist_acc(word); });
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
    // The whole history when the professional may request studies or prescribe.
    full_ = wholeHistory
            || Rspt_sql(QStringLiteral("select coalesce(aten_prf_prac, 0) + coalesce(aten_prf_medi, 0) from "
                                       "[PROFESIO_PRIN] where [PROFESIO_PRIN].prof_prf = %1")
                            .arg(Lite_txt(context.professional)))
                       .toInt()
                   > 0;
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
    Armahist(patient, professional_, Hist_hoj, Hist_trb, full_);
    // A number that finds no patient leaves it empty, to be tried again.
    builtFor_ = Hist_hoj->rowCount() > 0 ? patient : QString();
}

void AtenHistory::Hist_acc(const QString& word)
{
    if (word == Word) {
        Hist_trb->setVisible(Hist_trb->isHidden());
        Hist_hoj->setVisible(Hist_trb->isHidden());
    } else if (word == Act::Ver) {
        const int r = Hist_hoj->currentRow();
        const QTableWidgetItem* letter = r >= 0 ? Hist_hoj->item(r, 0) : nullptr;
        if (letter && voucherForms().contains(letter->text())) {
            const auto& [form, box] = voucherForms().value(letter->text());
            Vouc_ver(form, box, Hist_hoj->item(r, 1)->text());
        }
    } else if (output) {
        output(word);
    }
}

void AtenHistory::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    Hist_arm();
}

} // namespace velmor
