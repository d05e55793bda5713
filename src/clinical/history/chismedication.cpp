/*
 * Lists the patient's prescriptions in an upper grid and the lines of the current one in a lower
 * grid. Rece_crg fills the upper grid, and each change of its current cell makes lines() read the
 * lower one again by the prescription number in column 0. The toolbar and the search panel act on
 * the upper grid, the panel by calling Rece_crg with a medicine.
 */
#include "clinical/history/chismedication.h"

#include "clinical/atenevolution.h"
#include "clinical/history/chisstate.h"
#include "clinical/opening.h"
#include "framework/actions.h"
#include "framework/listviews.h"
#include "framework/progress.h"
#include "framework/queryframes.h"
#include "framework/vocabulary.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace velmor {

namespace {

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

QTableWidget* grid(QWidget* parent, const QString& name, const QString& spec)
{
    auto* g = Ctrl_new<QTableWidget>(parent, name);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A click selects the whole row, since a row stands for one prescription or one line of it.
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->verticalHeader()->hide();
    Form_hoj(g, spec);
    return g;
}

// Appends one row and fills it from column 0, so the cells must be given in the order of the
// grid's columns, those without heading included.
void addRow(QTableWidget* g, const QStringList& cells)
{
    const int r = g->rowCount();
    g->insertRow(r);
    for (int c = 0; c < cells.size(); ++c)
        setCell(g, r, c, cells.at(c));
}

} // namespace

ChisMedication::ChisMedication(QWidget* parent, const ChisState* state) : QWidget(parent), state_(state)
{
    setObjectName(QStringLiteral("ChisMedication"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Medi_bar = Tool_new(this, QStringLiteral("Medi_bar"),
                        {Act::Ver, Act::Buscar, Act::Sep, Act::Imprimir, Act::Guardar, Act::Enviar},
                        [this](const QString& word) { Medi_bot(word); });
    Medi_frm = Fram_new(this, QStringLiteral("Medi_frm"), QString());
    layout->addWidget(Medi_frm);
    Row_add<QLabel>(Medi_frm, QStringLiteral("Medi_lbl"), QStringLiteral("Medic. a Buscar :"));
    Medi_trb = Ctrl_new<QLineEdit>(Medi_frm, QStringLiteral("Medi_trb"));
    const QStringList captions{QStringLiteral("Confirmar"), QStringLiteral("Cerrar")};
    for (int i = 0; i < 2; ++i) {
        Medi_acc[i] = Row_add<QPushButton>(Medi_frm, QStringLiteral("Medi_acc(%1)").arg(i), captions.at(i));
        Medi_acc[i]->setToolTip(captions.at(i));
        connect(Medi_acc[i], &QPushButton::clicked, this, [this, i] { Medi_clk(i); });
    }
    Medi_frm->hide();
    // Column 0 has no heading and holds the prescription number, which lines() and "Ver" read back
    // from the current row.
    Medi_hoj = grid(this, QStringLiteral("Medi_hoj"),
                    QStringLiteral("|<Fecha") + blanks(10) + QStringLiteral("|<Profesional") + blanks(14));
    Medi_hoj_deta = grid(this, QStringLiteral("Medi_hoj_deta"),
                         QStringLiteral("||<Medicamento") + blanks(30) + QStringLiteral("|<Presentación") + blanks(15)
                             + QStringLiteral("|<Dosis") + blanks(37));
    layout->setStretchFactor(Medi_hoj, 1);
    layout->setStretchFactor(Medi_hoj_deta, 1);
    // Raised by mouse and keyboard alike, so the lower grid follows the current row however it was
    // reached.
    connect(Medi_hoj, &QTableWidget::currentCellChanged, this, [this] { lines(); });
}

void ChisMedication::Rece_crg(const QString& medicine)
{
    Relo_cur(true);
    // Without a patient both grids keep their contents, and only the paired cursor calls run.
    if (state_->shown) {
        Medi_hoj->setRowCount(0);
        QApplication::processEvents();
        // Only the key and the medicine narrow this list: the diagnosis and episode filters are
        // not passed.
        for (const HistoryPrescription& p : Rece_lst(state_->key, medicine)) {
            QApplication::processEvents();
            addRow(Medi_hoj, {p.number, p.date.date().toString(QStringLiteral("dd/MM/yyyy")), p.professional});
        }
        // No prescription is chosen until the user enters a row.
        Medi_hoj->setCurrentCell(-1, -1);
        // Called directly because Qt raises no change of cell if there was no current cell
        // already; the lower grid is emptied in either case.
        lines();
        Medi_hoj->setFocus(Qt::OtherFocusReason);
    }
    Relo_cur(false);
}

void ChisMedication::lines()
{
    // Emptied before the row is tested, so that with no current prescription no lines of an
    // earlier one remain.
    Medi_hoj_deta->setRowCount(0);
    const int row = Medi_hoj->currentRow();
    if (row < 0)
        return;
    for (const HistoryPrescriptionLine& l : Rece_med(cellText(Medi_hoj, row, 0)))
        addRow(Medi_hoj_deta, {l.number, QString::number(l.line), l.medicine, l.presentation, l.dose});
}

void ChisMedication::Medi_bot(const QString& word)
{
    // An empty list gets the message and stops every command here.
    if (!Chis_fil(Medi_hoj->rowCount()))
        return;
    if (word == Act::Ver) {
        // After a reload no row is current, index -1, so "Ver" does nothing until the user has
        // entered one.
        if (const int row = Medi_hoj->currentRow(); row >= 0)
            Abre_frm(QStringLiteral("FrmRECE"), QStringLiteral("Rece_trb"), cellText(Medi_hoj, row, 0), Act::Ver);
    } else if (word == Act::Buscar) {
        Medi_frm->show();
        Medi_trb->setFocus(Qt::OtherFocusReason);
    } else if (isOutput(word)) {
        Chis_sal(*state_, word);
    }
}

// "Confirmar" reloads with the medicine typed; "Cerrar" leaves the list unchanged. The box is
// cleared after the reload, which reads it.
void ChisMedication::Medi_clk(int index)
{
    Medi_frm->hide();
    if (index == 0)
        Rece_crg(Medi_trb->text());
    Medi_trb->clear();
}

} // namespace velmor
