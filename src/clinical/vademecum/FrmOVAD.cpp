/*
 * Edits the list of medicines that a coverage authorises, with the grid as the single working
 * copy. Leaving the coverage combo loads the list and keeps a snapshot in loaded_; from then on
 * the edit panel, the phrase range, the text import and the Excel paste all change only the grid.
 * At the confirmation Vali_frm requires a coverage, Guar_frm checks size and widths, and Grab_frm
 * stores the whole grid if it differs from the snapshot. Each of the two panels, Medi_act and
 * Asis_act, is hidden until a command of the bar calls for it.
 */
#include "clinical/vademecum/FrmOVAD.h"

#include "clinical/prescriptions/logic/prescriptions.h"
#include "clinical/vademecum/FrmMEDI.h"
#include "core/literals.h"
#include "core/ui.h"
#include "framework/activity.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/exchange.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/panels.h"
#include "framework/required.h"
#include "framework/seams.h"
#include "framework/typing.h"
#include "framework/vocabulary.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace velmor {

namespace {

const QString TextFiles = QStringLiteral("Archivos de Texto (*.txt)");

// A grid cell without an item counts as empty text, so callers need no null test for cells that
// were never filled.
QString cell(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

QPushButton* button(QWidget* panel, const QString& name, const QString& caption, const QString& tip = {})
{
    auto* b = Ctrl_new<QPushButton>(panel, name, caption);
    if (!tip.isEmpty())
        b->setToolTip(tip);
    return b;
}

// The label goes straight into the panel's layout, so the panel must already have one. An empty
// label adds none, which leaves a name box directly beside its code.
QLineEdit* entryBox(QWidget* panel, const QString& name, const QString& label)
{
    if (!label.isEmpty())
        panel->layout()->addWidget(new QLabel(label, panel));
    return Ctrl_new<QLineEdit>(panel, name);
}

} // namespace

FrmOVAD::FrmOVAD()
    : Form(QStringLiteral("FrmOVAD"), QStringLiteral("AUTORIZACIÓN DE MEDICAMENTOS POR COBERTURA MÉDICA"))
{
    Arma_bar({Act::Abrir, Act::Ver, Act::Sep, Act::Aceptar});
    Grid head(Inicial_frm());
    Obra_cbx = head.field<QComboBox>(QStringLiteral("Obra_cbx"), QStringLiteral("Cobertura Médica"), {0, 0});
    head.stretch(0);
    setEntry(Inicial_frm(), Obra_cbx);
    Llen_mae(Obra_cbx, QStringLiteral("OBRASOCI_PRIN"), QString(), true);
    // Starts with no coverage chosen, so that none is loaded merely because it is first in the
    // list.
    Obra_cbx->setCurrentIndex(-1);

    Datos()->setTitle(QStringLiteral("Detalle de Medicamentos Autorizados"));
    auto* body = new QVBoxLayout(Datos());
    Medi_bar = Tool_new(Datos(), QStringLiteral("Medi_bar"),
                        {Act::Nuevo, Act::Abrir, Act::Eliminar, Act::Sep, Act::Ver, Act::Sep, Act::Pegar, Act::Importar,
                         Act::Exportar, Act::Sep, Act::GuardarExcel, Act::PegarExcel},
                        [this](const QString& word) { Medi_bar_Click(word); });
    Medi_hoj = Ctrl_new<QTableWidget>(Datos(), QStringLiteral("Medi_hoj"));
    Form_hoj(Medi_hoj, QStringLiteral("<Medic.   |<Nombre") + QString(50, QLatin1Char(' '))
                           + QStringLiteral("|<Prs.|<Nombre") + QString(50, QLatin1Char(' ')));
    Medi_hoj->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Medi_hoj->setSelectionBehavior(QAbstractItemView::SelectRows);

    Medi_act = Ctrl_new<QWidget>(Datos(), QStringLiteral("Medi_act"));
    new QHBoxLayout(Medi_act);
    const QStringList labels{QStringLiteral("Medicamento :"), {}, QStringLiteral("Presentación :"), {}};
    for (int i = 0; i < 4; ++i) {
        QLineEdit* box = entryBox(Medi_act, QStringLiteral("Medi_dat(%1)").arg(i), labels.at(i));
        // Boxes 0 and 2 take the codes of medicine and presentation; 1 and 3 show the names found
        // for them and cannot be typed in.
        if (i % 2 == 1)
            box->setEnabled(false);
        box->installEventFilter(this);
        Medi_dat << box;
    }
    // Medi_dat holds plain widgets, hence the cast. The limit is the width of the database column,
    // so a typed code always fits it.
    static_cast<QLineEdit*>(Medi_dat[0])
        ->setMaxLength(Long_col(QStringLiteral("OBRASOCI_MEDI"), QStringLiteral("medi_obm")));
    static_cast<QLineEdit*>(Medi_dat[2])
        ->setMaxLength(Long_col(QStringLiteral("OBRASOCI_MEDI"), QStringLiteral("prsn_obm")));
    QPushButton* ok = button(Medi_act, QStringLiteral("Medi_acc_ok"), QStringLiteral(" V"));
    QPushButton* nok = button(Medi_act, QStringLiteral("Medi_acc_nok"), QStringLiteral("X"));
    Medi_act->hide();
    // The last argument tells Item_hoj_ok whether the line is complete: a medicine code is
    // required, a presentation is not.
    connect(ok, &QPushButton::clicked, this, [this] {
        Item_hoj_ok(Medi_bar, Medi_hoj, Medi_act, Medi_dat, !entryText(Medi_dat[0]).trimmed().isEmpty());
    });
    connect(nok, &QPushButton::clicked, this, [this] { Item_hoj_nok(Medi_bar, Medi_hoj, Medi_act); });

    Asis_act = Ctrl_new<QWidget>(Datos(), QStringLiteral("Asis_act"));
    new QHBoxLayout(Asis_act);
    Asis_dat << entryBox(Asis_act, QStringLiteral("Asis_dat(0)"), QStringLiteral("Frase Inicial :"))
             << entryBox(Asis_act, QStringLiteral("Asis_dat(1)"), QStringLiteral("Frase Final :"));
    // The filter on these boxes is what lets Escape and F12 close the panel while one of them has
    // the focus.
    for (QLineEdit* box : Asis_dat)
        box->installEventFilter(this);
    Asis_dar = Ctrl_new<QCheckBox>(Asis_act, QStringLiteral("Asis_dar"), QStringLiteral("Presentaciones"));
    QPushButton* fill =
        button(Asis_act, QStringLiteral("Asis_acc(0)"), QStringLiteral(" V"), QStringLiteral("Confirmar"));
    QPushButton* close = button(Asis_act, QStringLiteral("Asis_acc(1)"), QStringLiteral("X"), QStringLiteral("Cerrar"));
    Asis_act->hide();
    connect(fill, &QPushButton::clicked, this, [this] { Asis_lle(); });
    connect(close, &QPushButton::clicked, this, [this] { Asis_cie(); });
    body->addWidget(Medi_hoj, 1);

    Obra_cbx->installEventFilter(this);
    Tabi_ord({Obra_cbx, Asis_dat[0], Asis_dat[1], Asis_dar, fill, close, Medi_dat[0], Medi_dat[1], Medi_dat[2],
              Medi_dat[3], ok, nok, Medi_hoj});
    resize(860, 600);
}

QStringList FrmOVAD::confirmedActions() const { return {Act::Abrir}; }

// Each new action locks the data until Obra_lee has read a coverage, so lines cannot be edited
// before it is known whose list they belong to.
void FrmOVAD::actionSet(const QString&) { Datos()->setEnabled(false); }

// Gathers what the watched boxes do on keys and on losing the focus. Events that are used up
// return true; the others go on to the base class, whose own handling must still run.
bool FrmOVAD::eventFilter(QObject* watched, QEvent* e)
{
    // Only a departure made by the user loads the list; other losses of focus would otherwise
    // replace the lines being edited.
    if (watched == Obra_cbx && e->type() == QEvent::FocusOut && leftByUser(e))
        Obra_lee();
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // With a panel open, the key closes that panel and stops here. With none open it goes on
        // to the form.
        if (k->key() == Qt::Key_Escape || k->key() == Qt::Key_F12) {
            if (Medi_act->isVisible()) {
                Item_hoj_nok(Medi_bar, Medi_hoj, Medi_act);
                return true;
            }
            if (Asis_act->isVisible()) {
                Asis_cie();
                return true;
            }
        }
        // A "+" opens the search instead of being typed. For a presentation the medicine code goes
        // along, as presentations are numbered within their medicine.
        if (k->text() == QLatin1String("+") && (watched == Medi_dat[0] || watched == Medi_dat[2])) {
            if (watched == Medi_dat[0])
                Busq_abr(QStringLiteral("MEDI"), Medi_dat[0], QString());
            else
                Busq_abr(QStringLiteral("PRSN"), Medi_dat[2], entryText(Medi_dat[0]));
            return true;
        }
    }
    if (e->type() == QEvent::FocusOut && leftByUser(e)) {
        // Text with a "+" is not looked up. Otherwise the name box receives what Medi_fnc returns,
        // and a failed look-up clears the old name, since the result is then empty.
        if (watched == Medi_dat[0] && !entryText(Medi_dat[0]).contains(QLatin1Char('+')))
            setEntryText(Medi_dat[1], Medi_fnc(Medi_dat[0], QStringLiteral("O")));
        // The presentation is looked up under the medicine code now in box 0, so that box has to
        // be filled first.
        if (watched == Medi_dat[2] && !entryText(Medi_dat[2]).contains(QLatin1Char('+')))
            setEntryText(Medi_dat[3], Prsn_fnc(Medi_dat[2], entryText(Medi_dat[0]), QStringLiteral("N")));
    }
    return Form::eventFilter(watched, e);
}

// Replaces the grid's rows with these lines, in the order given. The columns are code, name,
// presentation and presentation name; lines(), stored() and the checks in Guar_frm read them by
// the same positions. Within this class the name hides QWidget::show().
void FrmOVAD::show(const QList<AuthorisedMedicine>& lines)
{
    Medi_hoj->setRowCount(0);
    for (const AuthorisedMedicine& m : lines) {
        const int r = Medi_hoj->rowCount();
        Medi_hoj->insertRow(r);
        const QStringList cells{m.code, m.name, m.presentation, m.presentationName};
        for (int c = 0; c < cells.size(); ++c)
            Medi_hoj->setItem(r, c, new QTableWidgetItem(cells.at(c)));
    }
}

QList<AuthorisedMedicine> FrmOVAD::lines() const
{
    QList<AuthorisedMedicine> out;
    for (int r = 0; r < Medi_hoj->rowCount(); ++r)
        out << AuthorisedMedicine{cell(Medi_hoj, r, 0), cell(Medi_hoj, r, 1), cell(Medi_hoj, r, 2),
                                  cell(Medi_hoj, r, 3)};
    return out;
}

// The names are left out, so a difference in a name alone is no change. The order does count: the
// same lines in another sequence compare as different. A tab keeps the parts apart, so "12" with
// "3" is not taken for "1" with "23".
QStringList FrmOVAD::stored() const
{
    QStringList out;
    for (int r = 0; r < Medi_hoj->rowCount(); ++r)
        out << cell(Medi_hoj, r, 0) + u'\t' + cell(Medi_hoj, r, 2);
    return out;
}

void FrmOVAD::Obra_lee()
{
    // Without a coverage, or while atRest() holds, nothing is read and the data stays as it was.
    const ComboCode code = Codi_cbx(Obra_cbx);
    if (code.isEmpty() || atRest())
        return;
    Acti_vnt(QStringLiteral("I"), QStringLiteral("RIS"));
    Datos()->setEnabled(true);
    show(Obme_lee(code.text().toInt()));
    // Taken from the filled grid rather than from the query's result, so that Grab_frm later
    // compares two lists built in the same way.
    loaded_ = stored();
    Acti_vnt(QStringLiteral("F"), QString());
    Medi_hoj->setFocus(Qt::OtherFocusReason);
}

void FrmOVAD::Medi_bar_Click(const QString& word)
{
    const bool any = Medi_hoj->rowCount() > 0;
    // Opening and deleting need a row, and deleting also needs a medicine code in it. currentRow()
    // is -1 when no cell is current; max turns that into row 0, the first line.
    if (word == Act::Nuevo || (word == Act::Abrir && any)
        || (word == Act::Eliminar && any
            && !cell(Medi_hoj, std::max(0, Medi_hoj->currentRow()), 0).trimmed().isEmpty())) {
        Item_hoj(word, Medi_bar, Medi_hoj, Medi_act, Medi_dat);
        // Item_hoj does not leave the panel open for every word, so the focus moves only if it is
        // there.
        if (Medi_act->isVisible())
            Medi_dat[0]->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (word == Act::Ver && any) {
        FrmMEDI::open(cell(Medi_hoj, std::max(0, Medi_hoj->currentRow()), 0).trimmed());
    } else if (word == Act::Pegar) {
        Asis_act->show();
        // The bar stays locked while the range panel is open. Both ways out, Asis_lle and
        // Asis_cie, must unlock it.
        lockBar(Medi_bar, true);
        Asis_dat[0]->setFocus(Qt::OtherFocusReason);
    } else if (word == Act::Importar) {
        Medi_imp();
    } else if (word == Act::Exportar) {
        Medi_exp();
    } else if (word == Act::GuardarExcel) {
        Expo_hoj(Medi_hoj);
    } else if (word == Act::PegarExcel) {
        Impo_hoj(Medi_hoj);
    }
}

// Replaces the whole grid with the medicines between the two phrases, with their presentations if
// the box is ticked. If either phrase is empty the list is left alone and the panel just closes.
void FrmOVAD::Asis_lle()
{
    Asis_act->hide();
    const QString from = Asis_dat[0]->text(), to = Asis_dat[1]->text();
    if (!from.isEmpty() && !to.isEmpty()) {
        Acti_vnt(QStringLiteral("I"), QStringLiteral("RIS"));
        // loaded_ is not touched here, so the new lines differ from the snapshot and are stored at
        // the confirmation.
        show(Obme_ran(Codi_cbx(Obra_cbx).text().toInt(), from, to, Asis_dar->isChecked()));
        Acti_vnt(QStringLiteral("F"), QString());
    }
    lockBar(Medi_bar, false);
}

void FrmOVAD::Asis_cie()
{
    Asis_act->hide();
    lockBar(Medi_bar, false);
}

void FrmOVAD::Medi_exp()
{
    const QString path = seams().saveFile(QString(), QString(), TextFiles);
    if (path.isEmpty())
        return;
    QString error;
    // Writes the lines as they stand in the grid, including changes not yet confirmed.
    if (!Obme_exp(path, lines(), &error))
        Mens_box(error, MB::Critical);
}

void FrmOVAD::Medi_imp()
{
    const QString path = seams().openFile(QString(), QString(), TextFiles);
    if (path.isEmpty())
        return;
    QList<AuthorisedMedicine> read;
    QString error;
    // The file is read into a separate list, and the grid is replaced only after a successful
    // read. A failure leaves the lines on screen unchanged.
    if (!Obme_imp(path, &read, &error)) {
        Mens_box(error, MB::Critical);
        return;
    }
    show(read);
}

bool FrmOVAD::Vali_frm(const QString&) { return Cbx_req(Obra_cbx); }

// Checks the grid itself, because lines that come from a text file or from Excel do not pass
// through the edit boxes and their length limits.
bool FrmOVAD::Guar_frm(const QString&)
{
    if (Medi_hoj->rowCount() > MaxAuthorisedLines) {
        Mens_box(QStringLiteral("La Lista no Puede Tener Más de %1 Medicamentos !!").arg(MaxAuthorisedLines),
                 MB::Exclamation);
        return false;
    }
    const int width = Long_col(QStringLiteral("OBRASOCI_MEDI"), QStringLiteral("medi_obm"));
    for (int r = 0; r < Medi_hoj->rowCount(); ++r)
        if (cell(Medi_hoj, r, 0).trimmed().size() > width
            || cell(Medi_hoj, r, 2).trimmed().size()
                   > Long_col(QStringLiteral("OBRASOCI_MEDI"), QStringLiteral("prsn_obm"))) {
            // Rows count from 0 in the grid but from 1 in the message: index 4 is reported as row
            // 5. The first one that does not fit stops the check.
            Mens_box(QStringLiteral("El Código de la Fila %1 no Cabe en la Lista !!").arg(r + 1), MB::Exclamation);
            return false;
        }
    return true;
}

bool FrmOVAD::Grab_frm(const QString&)
{
    // A list accepted as it was shown keeps its stored lines and their positions: it is shown by
    // name, and without the lines whose medicine the vademecum lacks.
    return stored() == loaded_ || Obme_grb(Codi_cbx(Obra_cbx).text().toInt(), lines());
}

QString FrmOVAD::Deta_trb(const QString&) const { return Text_cbx(Obra_cbx); }

} // namespace velmor
