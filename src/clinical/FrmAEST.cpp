/*
 * Shows a queue of study requests and lets the user authorise one at a time in a frame that stays
 * hidden until a request is opened. Anal_cns fills the list, and Auto_abr copies the chosen row
 * into the frame and loads its charge lines. Auto_acc_Click then hands the lines to Auto_grb and
 * acts on the result. The enabled state of Parametros tells whether a request is open, and open_
 * points at its row in the list. Auto_cie must end each opening, because it restores both.
 */
#include "clinical/FrmAEST.h"

#include "clinical/FrmPACI.h"
#include "clinical/estuprint.h"
#include "clinical/logic/studyauth.h"
#include "clinical/opening.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/ui.h"
#include "core/values.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/panels.h"
#include "framework/queryframes.h"
#include "framework/sheet.h"
#include "framework/twips.h"
#include "framework/vocabulary.h"
#include "masters/chargesframe.h"
#include "masters/chargesgrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>

namespace velmor {

namespace {

const QString AmountMask = QStringLiteral("#####0.00");
// The headings, the cells added in Anal_cns and the numbers in Sub share one order and must change
// together. The untitled columns 4, 6 and 9 carry the codes of patient, coverage and professional,
// each just before its name.
const QString Columns =
    QStringLiteral("      |<Servicio   |<Solicitud  |<Fecha           ||<Paciente                       "
                   "       ||<Cobertura   |<Plan ||<Profesional                 |<Autorizó      "
                   "|<Fecha Aut.  ");
// These two words are the keys of the icon map, and Anal_cns passes the same words to Icsm_lvw, so
// both uses must agree.
const QString Ambulatorio = QStringLiteral("Ambulatorio");
const QString Internacion = QStringLiteral("Internacion");

// The hidden sub-items the frame reads back from the queue's row.
enum Sub { Number = 2, Patient = 4, PatientName = 5, Coverage = 6, Plan = 8, Professional = 9 };

} // namespace

FrmAEST::FrmAEST() : Form(QStringLiteral("FrmAEST"), QStringLiteral("AUTORIZACIÓN DE SOLICITUDES DE ESTUDIOS"))
{
    setStretch(QStringLiteral("VH"));
    Arma_bar({});
    QVariantMap icons;
    icons.insert(Ambulatorio, QVariant::fromValue(style()->standardIcon(QStyle::SP_FileIcon)));
    icons.insert(Internacion, QVariant::fromValue(style()->standardIcon(QStyle::SP_DirHomeIcon)));
    const AuthQueue q = Arma_aut(
        this, Columns, icons, [this](const QString& word) { command(word); }, [this] { Auto_abr(); },
        clockNow().date());
    Parametros = q.Parametros;
    Esta_trb = q.Esta_trb;
    Peri_frm = q.Peri_frm;
    Fini_trb = q.Fini_trb;
    Ffin_trb = q.Ffin_trb;
    Anal_bar = q.Anal_bar;
    Anal_lvw = q.Anal_lvw;

    // The authorisation frame, hidden until a request is opened.
    Auto_frm = Fram_new(this, QStringLiteral("Auto_frm"), QStringLiteral("Autorización de Solicitud"));
    Grid panel(Auto_frm);
    // Keeps the key of the open request out of sight; Pegar and Auto_acc_Click read it back from
    // here.
    Clav_trb = Hide_box(Auto_frm, QStringLiteral("Clav_trb"));
    panel.add<QLabel>(QStringLiteral("Paci_lbl"), QStringLiteral("Paciente :"), 0, 0);
    Paci_trb = Show_box(panel.add<QLineEdit>(QStringLiteral("Paci_trb"), 0, 1));
    Nomb_pac = Show_box(panel.add<QLineEdit>(QStringLiteral("Nomb_pac"), 0, 2, 1, 2));
    panel.add<QLabel>(QStringLiteral("Obra_lbl"), QStringLiteral("Cob. Médica :"), 1, 0);
    Obra_cbx = panel.add<QComboBox>(QStringLiteral("Obra_cbx"), 1, 1, 1, 2);
    Plan_cbx = panel.add<QComboBox>(QStringLiteral("Plan_cbx"), 1, 3);
    panel.add<QLabel>(QStringLiteral("Prof_lbl"), QStringLiteral("Profesional :"), 2, 0);
    Prof_cbx = panel.add<QComboBox>(QStringLiteral("Prof_cbx"), 2, 1, 1, 3);

    // The professional is passed as a function, so the charges frame gets the code chosen at the
    // moment it asks. The two boxes are passed as pointers and therefore have to exist already.
    charges_ = new ChargesFrame(Auto_frm, Obra_cbx, Plan_cbx, [this] { return Codi_cbx(Prof_cbx).text(); });
    // Cose_cal writes to Impo_trb, which is created further down, so nothing may trigger this
    // callback before then.
    charges_->Cose_cal = [this] { Cose_cal(); };
    Carg_bar = Tool_new(Auto_frm, QStringLiteral("Carg_bar"), {Act::Pegar}, [this](const QString&) { Pegar(); });
    panel.put(charges_->tabs(), 3, 0, 1, 3);
    panel.put(Carg_bar, 3, 3);
    panel.put(charges_->grid(), 4, 0, 1, 4);

    QGroupBox* Impo_frm = panel.frame(QStringLiteral("Impo_frm"), QStringLiteral("Coseguro"), 5, 0, 1, 2);
    Impo_trb = Row_add<QLineEdit>(Impo_frm, QStringLiteral("Impo_trb"), QString());
    Impo_trb->setAlignment(Qt::AlignRight);
    Impo_trb->installEventFilter(this);
    Auto_acc0 = panel.add<QPushButton>(QStringLiteral("Auto_acc(0)"), QStringLiteral(" V"), 5, 2);
    Auto_acc1 = panel.add<QPushButton>(QStringLiteral("Auto_acc(1)"), QStringLiteral("X"), 5, 3);
    Tips_ctl({{Auto_acc0, QStringLiteral("Confirmar")}, {Auto_acc1, QStringLiteral("Cerrar")}});
    addToBody(Auto_frm);
    Auto_frm->hide();

    connect(Auto_acc0, &QPushButton::clicked, this, [this] { Auto_acc_Click(0); });
    connect(Auto_acc1, &QPushButton::clicked, this, [this] { Auto_acc_Click(1); });
    // QComboBox emits activated for a choice by the user, not for setCurrentIndex. Selections made
    // from code therefore do not stamp the lines.
    connect(Obra_cbx, &QComboBox::activated, this, [this] { Obra_cbx_Click(); });
    connect(Plan_cbx, &QComboBox::activated, this, [this] {
        charges_->stampPlan();
        Cose_cal();
    });
    connect(Prof_cbx, &QComboBox::activated, this, [this] { charges_->stampProfessional(); });

    Llen_mae(Prof_cbx, QStringLiteral("PROFESIO_PRIN"));
    Llen_mae(Obra_cbx, QStringLiteral("OBRASOCI_PRIN"), QString(), true);
    Prof_cbx->setCurrentIndex(-1);
    Obra_cbx->setCurrentIndex(-1);
    Tabi_ord({Anal_lvw, Esta_trb->buttons()[0], Esta_trb->buttons()[1], static_cast<QWidget*>(Fini_trb), Ffin_trb,
              charges_->grid(), Auto_acc0, Auto_acc1});
    resize(twipsToPx(11400), twipsToPx(7200));
}

// Auto_abr disables the criteria panel and Auto_cie enables it again, so an open request counts as
// running.
bool FrmAEST::running() const { return !Parametros->isEnabled(); }

bool FrmAEST::eventFilter(QObject* watched, QEvent* e)
{
    // The query clears the list, which destroys its items, while open_ points at one of them. The
    // key is therefore ignored while a request is open.
    if (Tecl_act(this, watched, e) && !running())
        Anal_cns();
    if (watched == Impo_trb && e->type() == QEvent::FocusIn)
        Sele_txt(Impo_trb);
    // On leaving the box the amount is rewritten in the mask only when Valr_col yields a value;
    // otherwise the text stays as typed.
    if (watched == Impo_trb && e->type() == QEvent::FocusOut) {
        LineField box(Impo_trb);
        if (const std::optional<Decimal> value =
                Valr_col(box, QStringLiteral("Coseguro"), QStringLiteral("TURNOS_LIQU"), QStringLiteral("impo_tuq")))
            Impo_trb->setText(formatNumber(*value, AmountMask));
    }
    // Enter on the list does the same as the Autorizar command, and returning true stops the tree
    // from handling the key as well.
    if (watched == Anal_lvw && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            Auto_abr();
            return true;
        }
    }
    return Form::eventFilter(watched, e);
}

void FrmAEST::command(const QString& word)
{
    // Refreshing is handled before the check for an empty list, since it is the way to get rows
    // into one.
    if (word == Act::Actualizar) {
        Anal_cns();
        return;
    }
    if (Anal_lvw->topLevelItemCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    // Autorizar needs no current row because Auto_abr falls back to the first one. VerComprobante
    // does nothing without a current row, and it passes the request's number, not the key in
    // column 0.
    if (word == Act::Autorizar)
        Auto_abr();
    else if (word == Act::VerComprobante && Anal_lvw->currentItem())
        Abre_frm(QStringLiteral("FrmESTU"), QStringLiteral("Estu_trb"), Anal_lvw->currentItem()->text(Number),
                 Act::Ver);
}

void FrmAEST::Anal_cns()
{
    Cons_eje(Parametros, Anal_bar, [this] {
        // The first argument is false only when the state option is T; the dates come from the two
        // date boxes.
        const QList<QueueRow> rows =
            Cons_aes(Esta_trb->code() != QLatin1String("T"), Fini_trb->date(), Ffin_trb->date());
        Anal_lvw->clear();
        for (const QueueRow& r : rows) {
            // The cells follow the order of Columns. A coverage of 0 and an invalid authorisation
            // date become empty text, so no zero or false date is shown.
            QTreeWidgetItem* item =
                Agre_lvw(Anal_lvw, {QString::number(r.key), r.service, r.number, r.date.date().toString(DateShape),
                                    r.patient, r.patientName, r.coverage ? QString::number(r.coverage) : QString(),
                                    r.coverageName, r.plan, r.professional, r.professionalName, r.authorisedBy,
                                    r.authorisedAt.isValid() ? regionalText(r.authorisedAt) : QString()});
            Icsm_lvw(item, r.admitted ? Internacion : Ambulatorio);
        }
    });
}

// Opens the current row, or the first one if none is current. Nothing in the frame changes until
// the request has passed the check against the database.
void FrmAEST::Auto_abr()
{
    QTreeWidgetItem* row = Anal_lvw->currentItem();
    if (!row && Anal_lvw->topLevelItemCount() > 0)
        row = Anal_lvw->topLevelItem(0);
    if (!row) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    const int key = row->text(0).toInt();
    // The database decides, not the row: a request authorised since the list was read is caught.
    if (Estu_esa(key)) {
        Mens_box(study::AlreadyAuthorised, MB::Exclamation);
        return;
    }
    // Kept so that Auto_acc_Click can remove this row after the authorisation. The list owns the
    // item.
    open_ = row;
    Clav_trb->setText(QString::number(key));
    Paci_trb->setText(row->text(Patient));
    Nomb_pac->setText(row->text(PatientName));
    // The coverage has to be selected before Plan_lle, which fills the plans from it, and the plan
    // only after that. Each box is cleared first, so the choice of the previous request is not the
    // starting point.
    Obra_cbx->setCurrentIndex(-1);
    Sele_cbx(Obra_cbx, row->text(Coverage));
    FrmPACI::Plan_lle(Plan_cbx, Obra_cbx);
    Plan_cbx->setCurrentIndex(-1);
    Sele_cbx(Plan_cbx, row->text(Plan));
    Prof_cbx->setCurrentIndex(-1);
    Sele_cbx(Prof_cbx, row->text(Professional));
    // The recorded lines keep the coverage, plan and professional stored with them.
    charges_->load(study::Origin, key);
    Cose_cal();
    // From here running() is true; the body is disabled too, until Auto_cie undoes both.
    Parametros->setEnabled(false);
    Datos()->setEnabled(false);
    Auto_frm->show();
    charges_->grid()->setFocus();
}

// The plans are refilled and left without a choice, so a plan of the former coverage cannot stay
// selected. The amount comes last, because it is worked out from the stamped lines.
void FrmAEST::Obra_cbx_Click()
{
    FrmPACI::Plan_lle(Plan_cbx, Obra_cbx);
    Plan_cbx->setCurrentIndex(-1);
    charges_->stampCoverage();
    Cose_cal();
}

// Works the amount out from the whole grid and replaces what the box holds, a typed figure
// included.
void FrmAEST::Cose_cal() { Impo_trb->setText(formatNumber(Cose_fnc(charges_->grid()), AmountMask)); }

void FrmAEST::Pegar()
{
    const QList<ChargeRow> rows = Estu_peg(Clav_trb->text().toInt());
    Sheet* s = charges_->sheet();
    // Written over the grid from its first row; more practices than rows get rows of their own.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const int r = int(i) + 1;
        while (s->lines() < r)
            s->addLine();
        const ChargeRow& c = rows[i];
        // The position in this list is the column number, 0 to 6, so the order must match the
        // charges grid.
        const QStringList cells{
            c.type, c.code,        c.name, c.quantity, c.coverage ? QString::number(c.coverage) : QString(),
            c.plan, c.professional};
        for (int col = 0; col < int(cells.size()); ++col)
            s->setText(r, col, cells[col]);
    }
    s->paint();
    Cose_cal();
}

void FrmAEST::Auto_cie()
{
    // Callers may already have deleted the row, so open_ is only reset here and not used.
    Auto_frm->hide();
    Datos()->setEnabled(true);
    Parametros->setEnabled(true);
    open_ = nullptr;
}

void FrmAEST::Auto_acc_Click(int index)
{
    if (index != 0) {
        Auto_cie();
        return;
    }
    // Ends any edit in the grid before its lines are read for saving.
    charges_->commit();
    const int key = Clav_trb->text().toInt();
    const AuthDone done = Auto_grb(
        this,
        {.request = key, .user = par().Usua_par, .lines = charges_->lines(), .limitLines = charges_->chargeLines()});
    switch (done.result) {
    case AuthResult::Done:
        // Deleting a QTreeWidgetItem also takes it out of its tree. Auto_cie has to follow, since
        // open_ dangles until it is reset.
        delete open_;
        Auto_cie();
        // Giving up the printout leaves the authorisation as it stands.
        Estu_imp(key);
        return;
    case AuthResult::AlreadyAuthorised:
        // Another workstation was first: its authorisation stands and the frame has nothing to do.
        Mens_box(done.message, MB::Exclamation);
        // With state T the row stays in the list; with another state it is removed.
        if (Esta_trb->code() != QLatin1String("T"))
            delete open_;
        Auto_cie();
        return;
    // The frame stays open with its lines, so the user can change them and confirm again.
    case AuthResult::OverLimit:
        Mens_box(done.message, MB::Exclamation);
        return;
    case AuthResult::Liquidated:
    case AuthResult::Failed:
        if (done.message.isEmpty())
            Mens_fal();
        else
            Mens_box(done.message, MB::Critical);
        // After this message the frame closes; after other failures it stays open with the entered
        // lines.
        if (done.message == QLatin1String("II"))
            Auto_cie();
        return;
    // No message is shown here, and the frame stays open.
    case AuthResult::Refused:
        return;
    }
}

} // namespace velmor
