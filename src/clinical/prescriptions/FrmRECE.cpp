/*
 * Runs the entry form for medicine orders, tying the bound fields, the medicine grid, the charges
 * grid and the patient's history together. Typing an order number leads to Rece_lee, which fills
 * the form from the stored row or empties it for a new order; leaving the patient box leads to
 * Paci_val, then Paci_lle, which brings in his defaults and history. On saving, Vali_frm checks
 * the fields, Guar_frm may still refuse or print, and Grab_frm gathers a Prescription and hands it
 * to Rece_grb. Two strings carry state between these steps: printing_ takes the number to the
 * confirmed handler, and linesPatient_ protects stored charge lines.
 */
#include "clinical/prescriptions/FrmRECE.h"

#include "clinical/atenhistory.h"
#include "clinical/attentions/logic/attentions.h"
#include "clinical/opening.h"
#include "clinical/patients/FrmPACI.h"
#include "clinical/patients/patientlookup.h"
#include "clinical/prescriptions/logic/prescriptions.h"
#include "clinical/prescriptions/recemedicines.h"
#include "clinical/prescriptions/receprint.h"
#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "framework/combos.h"
#include "framework/commandbar.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/richtext.h"
#include "framework/seams.h"
#include "framework/typing.h"
#include "framework/vocabulary.h"
#include "masters/chargesframe.h"
#include "masters/chargesgrid.h"
#include "masters/logic/tariff.h"
#include "masters/logic/vouchercharges.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace velmor {

namespace {

const QString NumbersExhausted = QStringLiteral("Se Agotó la Numeración de Órdenes de Medicación !!");

// This is the user's key, compared with usua_rgt; the name that Grab_frm stores as the author of
// the order is a different parameter, Usua_par.
QString user() { return par().Urgt_par; }

// The logged user's own professional: its code and how it enters prescriptions; none found
// when the user is not linked to one.
struct OwnProfessional {
    bool found = false;
    QString code, entry;
};
// The inner join gives no row for a user without a professional, so the default result, with found
// false, marks him as a clerk for Rece_lee.
OwnProfessional ownProfessional()
{
    const Recordset rs = Abre_rst(QStringLiteral("select f.prof_prf, f.ingr_prf_rece from [USUARIOS_PRIN] u "
                                                 "inner join [PROFESIO_PRIN] f on f.prof_rgt = u.prof_rgt "
                                                 "where u.usua_rgt = %1")
                                      .arg(Lite_rgt(user())));
    // A query that could not be opened ends like one without rows: the user is then handled as a
    // clerk.
    if (!rs.isOpen() || rs.eof())
        return {};
    return {true, rs.text(0).trimmed(), rs.text(1).trimmed()};
}

} // namespace

FrmRECE::FrmRECE() : Form(QStringLiteral("FrmRECE"), QStringLiteral("MEDICACIÓN"))
{
    setStretch(QStringLiteral("VH"));
    Arma_bar({Act::Nuevo, Act::Abrir, Act::Ver, Act::Sep, Act::Anular, Act::Eliminar, Act::Sep, Act::Imprimir, Act::Sep,
              Act::Aceptar});
    Rece_trb = rec.key(addCode(QStringLiteral("Rece_frm"), QStringLiteral("Rece_trb"), QStringLiteral("Nº Orden")),
                       QStringLiteral("rece_rec"), QStringLiteral("Orden"));
    Rece_trb->setAlignment(Qt::AlignRight);
    Busq_box(Rece_trb, QStringLiteral("RECE"));

    Grid grid(Datos());
    Fech_trb = Fech_box(grid.field<QLineEdit>(QStringLiteral("Fech_trb"), QStringLiteral("Fecha"), {0, 0}), true);
    const QString professionals = QStringLiteral("PROFESIO_PRIN");
    QGroupBox* prof = grid.frame(QStringLiteral("Prof_frm"), QStringLiteral("Profesional"), 0, 1);
    auto* profRow = new QHBoxLayout(prof);
    Inst_cbx = rec.bind(Ctrl_new<QComboBox>(prof, QStringLiteral("Inst_cbx")), QStringLiteral("inst_rgt"));
    // The box shows the code prof_prf while the record refers to the professional by the key
    // prof_rgt; Rece_grb looks the key up again from the code.
    Prof_trb = rec.refer(Ctrl_new<QLineEdit>(prof, QStringLiteral("Prof_trb")), QStringLiteral("prof_rgt"),
                         professionals, QStringLiteral("prof_rgt"), QStringLiteral("prof_prf"));
    Nomb_trb_prof = rec.show(Ctrl_new<QLineEdit>(prof, QStringLiteral("Nomb_trb_prof")), QStringLiteral("prof_rgt"),
                             professionals, QStringLiteral("prof_rgt"), QStringLiteral("nomb_prf"));
    // The name is display only. The institution and the code start disabled too, until Rece_lee
    // knows whether the user is a clerk or a professional.
    Nomb_trb_prof->setEnabled(false);
    Inst_cbx->setEnabled(false);
    Prof_trb->setEnabled(false);
    profRow->setStretch(2, 1);
    setMasterLookup(Prof_trb, QString(), QStringLiteral("PROF"));

    QGroupBox* paci = grid.frame(QStringLiteral("Paci_frm"), QStringLiteral("Paciente"), 0, 2);
    auto* paciRow = new QHBoxLayout(paci);
    const QString patients = QStringLiteral("PACIENTE_PRIN");
    Paci_trb = rec.refer(Ctrl_new<QLineEdit>(paci, QStringLiteral("Paci_trb")), QStringLiteral("paci_rgt"), patients,
                         QStringLiteral("paci_rgt"), QStringLiteral("paci_pac"));
    Nomb_pac = rec.show(Ctrl_new<QLineEdit>(paci, QStringLiteral("Nomb_pac")), QStringLiteral("paci_rgt"), patients,
                        QStringLiteral("paci_rgt"), QStringLiteral("nomb_pac"));
    Nomb_pac->setEnabled(false);
    Paci_acc = Ctrl_new<QPushButton>(paci, QStringLiteral("Paci_acc"));
    Paci_acc->setIcon(actionIcon(Act::Ver));
    Paci_acc->setToolTip(QStringLiteral("Ver Datos del Paciente"));
    Paci_acc->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    paciRow->setStretch(1, 1);
    setMasterLookup(Paci_trb, QStringLiteral("VAA"), QStringLiteral("PACI"));

    Detalle = grid.add<QTabWidget>(QStringLiteral("Detalle"), 1, 0, 1, 3);
    grid.stretch(2);

    // The combos of the fourth tab are read by the grids of the first one.
    QWidget* news = Page_add(Detalle, QStringLiteral("Detalle(0)"), QStringLiteral("Detalle de Novedades"));
    QWidget* past = Page_add(Detalle, QStringLiteral("Detalle(1)"), QStringLiteral("Histórico de Medicación"));
    QWidget* clinical = Page_add(Detalle, QStringLiteral("Detalle(2)"), QStringLiteral("&Historia Clínica"));
    QWidget* additional = Page_add(Detalle, QStringLiteral("Detalle(3)"), QStringLiteral("A&dicionales"));

    // The member pointers have no initial value, so this page must be built before Obra_cbx and
    // Plan_cbx are handed to ChargesFrame and ReceMedicines below.
    Grid adic(additional);
    QGroupBox* acci = adic.frame(QStringLiteral("Acci_frm"), QStringLiteral("Accesos Directos"), {0, 0}, Lay::Row);
    Ctrl_new<QToolBar>(acci, QStringLiteral("Acci_bar"));
    Epis_cbx = adic.field<QComboBox>(rec, QStringLiteral("Epis_cbx"), QStringLiteral("Episodio"),
                                     QStringLiteral("epis_rgt"), {0, 1});
    QGroupBox* actu = adic.frame(QStringLiteral("Actu_frm"), QStringLiteral("Actualización"), 0, 2);
    Actu_trb_usua = addText(actu, QStringLiteral("Actu_trb_usua"), QStringLiteral("Usuario :"));
    Actu_trb_fech = addText(actu, QStringLiteral("Actu_trb_fech"), QStringLiteral("Fecha :"));
    actu->setEnabled(false);
    Obra_cbx = adic.field<QComboBox>(QStringLiteral("Obra_cbx"), QStringLiteral("Cobertura Médica"), {1, 0});
    Plan_cbx = adic.field<QComboBox>(QStringLiteral("Plan_cbx"), QStringLiteral("Plan de Cobertura"), {1, 1});
    Farm_cbx = adic.field<QComboBox>(rec, QStringLiteral("Farm_cbx"), QStringLiteral("Farmacia Asignada"),
                                     QStringLiteral("farm_rec"), {1, 2});
    QGroupBox* diag = adic.frame(QStringLiteral("Diag_frm"), QStringLiteral("Diagnóstico"), 2, 0, 1, 3);
    Diag_cbx = rec.bind(addCombo(diag, QStringLiteral("Diag_cbx"), QStringLiteral("Estadístico :")),
                        QStringLiteral("diag_rgt"));
    Diag_trb_pres = rec.bind(addText(diag, QStringLiteral("Diag_trb_pres"), QStringLiteral("Presuntivo :")),
                             QStringLiteral("diag_rec_pres"));
    Busq_box(Diag_cbx, QStringLiteral("DIAG"));
    Carg_frm = adic.frame(QStringLiteral("Carg_frm"), QStringLiteral("Cargos a Liquidar"), 3, 0, 1, 3);
    auto* cargos = new QVBoxLayout(Carg_frm);
    // The professional is passed as a function, so a call reads whatever code Prof_trb holds at
    // that moment and not the blank it has during construction.
    charges_ = new ChargesFrame(
        Carg_frm, Obra_cbx, Plan_cbx, [this] { return Prof_trb->text(); },
        QStringLiteral("|<Cargo        |<Detalle") + QString(55, QLatin1Char(' '))
            + QStringLiteral("|>Cant.|<Obra|<Plan|<Prof"));
    cargos->addWidget(charges_->tabs());
    cargos->addWidget(charges_->grid(), 1);
    adic.stretch(2);

    medicines_ = new ReceMedicines(news, Obra_cbx);
    QGroupBox* detail = Fram_add(news, QStringLiteral("Deta_frm"), QStringLiteral("Detalles Adicionales"));
    auto* detaBar = Ctrl_new<QToolBar>(detail, QStringLiteral("Deta_bar"));
    // The box is bound to the rich text column; the plain version in deta_red is derived from the
    // same box when Grab_frm fills the Prescription.
    Deta_trb_ = deta.bind(Ctrl_new<QTextEdit>(detail, QStringLiteral("Deta_trb")), QStringLiteral("deta_red_rtfs"));
    Deta_trb_->setAcceptRichText(true);
    keepCase(Deta_trb_);
    Barr_rtf(detaBar, Deta_trb_);

    Tool_new(past, QStringLiteral("Medi_bar_hist"), {Act::Ver}, [this](const QString&) { Hist_ver(); });
    Medi_hoj_hist = Ctrl_new<QTableWidget>(past, QStringLiteral("Medi_hoj_hist"));
    // The first two columns have no caption: they hold the order number and the line number. The
    // seven columns must stay in the order in which Hist_med builds its cells, and Hist_ver relies
    // on the number being in column 0.
    Form_hoj(Medi_hoj_hist, QStringLiteral("||<Fecha") + QString(9, QLatin1Char(' ')) + QStringLiteral("|<Medicamento")
                                + QString(30, QLatin1Char(' ')) + QStringLiteral("|<Presentación")
                                + QString(15, QLatin1Char(' ')) + QStringLiteral("|<Dosis")
                                + QString(46, QLatin1Char(' ')) + QStringLiteral("|<Profesional   "));
    Medi_hoj_hist->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(Medi_hoj_hist, &QTableWidget::cellDoubleClicked, this, [this] { Hist_ver(); });

    history_ = new AtenHistory(clinical);
    history_->wholeHistory = true;
    clinical->layout()->addWidget(history_);
    history_->patientName = [this] { return Nomb_pac->text(); };

    Llen_mae(Diag_cbx, QStringLiteral("DIAGNOST_PRIN"), QStringLiteral("<NINGUNO>"), true);
    Llen_mae(Obra_cbx, QStringLiteral("OBRASOCI_PRIN"), QString(), true);
    Llen_mae(Farm_cbx, QStringLiteral("FARMACIA_PRIN"), QStringLiteral("<NINGUNA>"));
    Llen_mae(Inst_cbx, QStringLiteral("INSTITUC_PRIN"), QStringLiteral("<NINGUNA>"), true);
    // Nothing is selected until an order is read or a patient is chosen, so the first item of a
    // list cannot pass for a choice.
    for (QComboBox* c : {Diag_cbx, Obra_cbx, Farm_cbx, Inst_cbx})
        c->setCurrentIndex(-1);

    // Rece_lee fetches these four columns by their aliases, so an alias changed here must be
    // changed there as well.
    rec.readAlso(QStringLiteral("[RECETAS_PRIN].rece_rgt as rece_key"));
    rec.readAlso(QStringLiteral("[RECETAS_PRIN].fech_rec as fech_rec"));
    rec.readAlso(QStringLiteral("[RECETAS_PRIN].alta as alta_rec"));
    rec.readAlso(QStringLiteral("[RECETAS_PRIN].altabaja as altabaja_rec"));
    rec.join(deta, QStringLiteral("rece_rgt"));
    setRecord(rec, Paci_trb);
    CodeRead read = rec.codeRead(Paci_trb);
    // The typed number is brought to the stored eight-digit form before the search: "123" is
    // looked up as "00000123".
    read.normalise = [](const QString& typed) { return Rece_och(typed); };
    read.fill = [this](const Recordset* row) { Rece_lee(row); };
    setCodeRead(read);

    // The activated signal comes from the user's own choice, not from setCurrentIndex. That lets
    // Rece_lee and Paci_lle select a coverage or a plan without writing it over the charge lines.
    connect(Obra_cbx, &QComboBox::activated, this, [this] { Obra_cbx_Click(); });
    connect(Plan_cbx, &QComboBox::activated, this, [this] { charges_->stampPlan(); });
    connect(Paci_acc, &QPushButton::clicked, this, [this] {
        // The name is filled only by a successful look-up, so a blank one means there is no
        // patient to show.
        if (!Nomb_pac->text().trimmed().isEmpty())
            FrmPACI::Ver_pac(Paci_trb->text());
    });
    // The voucher is printed once the save is committed; a print given up leaves it saved.
    connect(this, &Form::confirmed, this, [this] {
        // The number is taken and cleared before printing, so a later confirmation cannot print
        // the same order again.
        const QString number = printing_;
        printing_.clear();
        if (!number.isEmpty())
            Impr_rec(number);
    });
    // Focus changes in these boxes reach eventFilter, which runs the patient and professional
    // look-ups when the user leaves them.
    for (QWidget* w :
         {static_cast<QWidget*>(Rece_trb), static_cast<QWidget*>(Paci_trb), static_cast<QWidget*>(Prof_trb)})
        w->installEventFilter(this);
    Tabi_ord({Rece_trb, Paci_trb, Fech_trb, Inst_cbx, Prof_trb, Obra_cbx, Plan_cbx, Farm_cbx});
    resize(900, 640);
}

// These are the actions Grab_frm is written for. Ver must stay out: Grab_frm has no branch for it
// and would go on to the full write.
QStringList FrmRECE::confirmedActions() const
{
    return {Act::Nuevo, Act::Abrir, Act::Anular, Act::Eliminar, Act::Imprimir};
}

void FrmRECE::actionSet(const QString& action)
{
    // A number left over from a save that was never confirmed must not be printed under the next
    // action.
    printing_.clear();
    // The number shown is only a proposal: a new prescription takes the next one inside the lock.
    if (action == Act::Nuevo) {
        // An empty answer means that no number is left; the user is told at once, although
        // Grab_frm checks again when it takes the real number.
        Rece_trb->setText(Rece_ult(1));
        if (Rece_trb->text().isEmpty())
            Mens_box(NumbersExhausted, MB::Critical);
        else
            leaveChecks();
        return;
    }
    // A number already in the box is respected. Here the step is 0, where a new order asks with 1.
    if (Rece_trb->text().trimmed().isEmpty())
        Rece_trb->setText(Rece_ult(0));
    Rece_trb->selectAll();
}

// Fills the form from the stored row, or from nothing when row is null: the key is then 0, the
// medicine grid is empty, the update fields are blank and the date is today's.
void FrmRECE::Rece_lee(const Recordset* row)
{
    const OwnProfessional own = ownProfessional();
    // A clerk chooses the institution and the prescribing professional; a professional prescribes
    // as himself, in his own way of entering.
    Inst_cbx->setEnabled(!own.found);
    Prof_trb->setEnabled(!own.found);
    // Free entry in the medicine grid needs both a linked professional and the entry mode "L"; a
    // clerk never gets it.
    medicines_->setFreeEntry(own.found && own.entry == QLatin1String("L"));
    const int key = row ? row->field(QStringLiteral("rece_key")).toInt() : 0;
    medicines_->show(key ? Rece_lin(key) : QList<PrescriptionRow>());
    // isHidden tells whether the frame itself was hidden. isVisible would also be false while
    // another tab is in front, and the charges would then be skipped.
    if (!Carg_frm->isHidden())
        charges_->load(PrescriptionOrigin, key);
    // The bound fields are filled here, so linesPatient_ has to be taken afterwards, when Paci_trb
    // already holds the patient of this order. For a new order it stays empty.
    rec.read(row);
    linesPatient_ = key ? Paci_trb->text() : QString();
    const QVariant date = row ? row->field(QStringLiteral("fech_rec")) : QVariant();
    Fech_trb->setText((date.isNull() ? seams().now().date() : date.toDate()).toString(DateShape));
    const QVariant alta = row ? row->field(QStringLiteral("alta_rec")) : QVariant();
    Actu_trb_fech->setText(alta.isNull() ? QString() : alta.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    // Rece_grb writes the user in altabaja and the time in alta at each save, so this pair shows
    // who saved the order last, and when.
    Actu_trb_usua->setText(row ? row->text(row->fieldIndex(QStringLiteral("altabaja_rec"))).trimmed() : QString());
    // The code is filled in for him, so its name is shown as if he had typed it.
    if (action() == Act::Nuevo) {
        // For a clerk own.code is empty, so a new order starts with a blank professional that he
        // has to fill in.
        Prof_trb->setText(own.code);
        if (own.found)
            Nomb_trb_prof->setText(Prof_nomb(own.code));
    }
}

// Looks the patient up when the user leaves the box. An unknown, cancelled or uncovered one gives
// an empty name, and Paci_lle is then not run.
void FrmRECE::Paci_val()
{
    Paci_trb->setText(Norm_txt(Paci_trb->text()));
    if (!Paci_trb->isEnabled())
        return;
    const QString a = action();
    // Coverage matters today when an order is written or changed. For other actions the date
    // 31/12/1899 fails the "year > 2000" test in Paci_fnc, so the coverage period is not checked
    // and old orders can still be seen.
    const QDate on = a == Act::Nuevo || a == Act::Abrir ? seams().now().date() : QDate(1899, 12, 31);
    Nomb_pac->setText(Paci_fnc(Paci_trb, QStringLiteral("O"), true, on));
    if (!Nomb_pac->text().trimmed().isEmpty())
        Paci_lle();
}

// Sets the form to the patient's own defaults. Each combo is reset before its value is selected,
// so a patient without a value does not inherit that of the previous one.
void FrmRECE::Paci_lle()
{
    const int patient = Paci_key(Paci_trb->text());
    const Recordset rs = Abre_rst(
        QStringLiteral("select diag_rgt, obra_rgt, plan_pac from [PACIENTE_PRIN] where paci_rgt = %1").arg(patient));
    const bool found = rs.isOpen() && !rs.eof();
    Diag_cbx->setCurrentIndex(0);
    if (found)
        Sele_cbx(Diag_cbx, rs.text(0));
    Obra_cbx->setCurrentIndex(-1);
    if (found)
        Sele_cbx(Obra_cbx, rs.text(1));
    // The plans depend on the coverage, so the list is refilled after Obra_cbx is set and before
    // the patient's plan is looked for in it.
    FrmPACI::Plan_lle(Plan_cbx, Obra_cbx);
    Plan_cbx->setCurrentIndex(-1);
    if (found)
        Sele_cbx(Plan_cbx, rs.text(2).trimmed());
    // For example, an order of patient 100 is opened: leaving the box with 100 in it keeps the
    // coverage stored on its charge lines. Typing 200 stamps the new coverage and plan and forgets
    // 100, so going back to 100 stamps the lines again. In a new order linesPatient_ is empty and
    // any valid patient stamps them.
    if (Paci_trb->text() != linesPatient_) {
        charges_->stampCoverage();
        charges_->stampPlan();
        linesPatient_.clear();
    }
    // The list holds only this patient's episodes, so it is rebuilt whenever he is looked up, with
    // no episode chosen.
    Llen_mae(Epis_cbx, QStringLiteral("PACIENTE_EPIS"), QStringLiteral("<NINGUNO>"), true,
             QStringLiteral("paci_rgt = %1").arg(patient));
    Epis_cbx->setCurrentIndex(0);
    history_->loadAttention({.attention = 0,
                             .number = {},
                             .patient = patient,
                             .patientCode = Paci_trb->text(),
                             .professional = Prof_trb->text(),
                             .area = {},
                             .action = action(),
                             .date = {}});
    Hist_med();
}

// Rebuilds the history grid from nothing, one row for each medicine line, in the order in which
// Rece_hme returns them.
void FrmRECE::Hist_med()
{
    Medi_hoj_hist->setRowCount(0);
    for (const MedicineHistory& l : Rece_hme(Paci_key(Paci_trb->text()))) {
        const int r = Medi_hoj_hist->rowCount();
        Medi_hoj_hist->insertRow(r);
        const QStringList cells{l.number,      QString::number(l.line), l.date.date().toString(DateShape),
                                l.medicine,    l.presentation,          l.dose,
                                l.professional};
        for (int c = 0; c < cells.size(); ++c)
            Medi_hoj_hist->setItem(r, c, new QTableWidgetItem(cells.at(c)));
    }
}

void FrmRECE::Hist_ver()
{
    // With no row selected currentRow is -1, and there is nothing to open.
    const int r = Medi_hoj_hist->currentRow();
    if (r < 0 || !Medi_hoj_hist->item(r, 0))
        return;
    // The earlier order is opened with Ver, by its number.
    Abre_frm(QStringLiteral("FrmRECE"), QStringLiteral("Rece_trb"), Medi_hoj_hist->item(r, 0)->text(), Act::Ver);
}

void FrmRECE::Prof_lee()
{
    // A disabled box holds the user's own code, set by Rece_lee, or belongs to an action that does
    // not let it change.
    if (!Prof_trb->isEnabled())
        return;
    Prof_trb->setText(Norm_txt(Prof_trb->text()));
    const QString name = Prof_nomb(Prof_trb->text());
    Nomb_trb_prof->setText(name);
    // An unknown code is removed, and Vali_frm then refuses the order because the professional is
    // blank.
    if (name.isEmpty())
        Prof_trb->clear();
}

void FrmRECE::Obra_cbx_Click()
{
    // The old plan belonged to the previous coverage, so the list is refilled and left without a
    // choice. Picking a plan afterwards stamps it on the charge lines through stampPlan.
    FrmPACI::Plan_lle(Plan_cbx, Obra_cbx);
    Plan_cbx->setCurrentIndex(-1);
    charges_->stampCoverage();
}

bool FrmRECE::eventFilter(QObject* watched, QEvent* e)
{
    // Ctrl with V, I or G on the history tab: its summary's "Ver", "Imprimir" and "Guardar".
    if (e->type() == QEvent::KeyPress && Detalle->currentIndex() == 2) {
        const auto* k = static_cast<QKeyEvent*>(e);
        static const QHash<int, QString> words{
            {Qt::Key_V, Act::Ver}, {Qt::Key_I, Act::Imprimir}, {Qt::Key_G, Act::Guardar}};
        // The modifiers must be exactly Ctrl: Ctrl+Shift+V goes on as an ordinary key. A
        // recognised combination is consumed, so the box with the focus does not also paste on
        // Ctrl+V.
        if (k->modifiers() == Qt::ControlModifier && words.contains(k->key())) {
            history_->Hist_acc(words.value(k->key()));
            return true;
        }
    }
    if ((watched == Rece_trb || watched == Paci_trb) && e->type() == QEvent::FocusIn)
        Sele_txt(static_cast<QLineEdit*>(watched));
    // The look-up does not consume the event: the box still needs its own focus handling, and the
    // base form sees the event as well.
    if (watched == Paci_trb && e->type() == QEvent::FocusOut && leftByUser(e))
        Paci_val();
    if (watched == Prof_trb && e->type() == QEvent::FocusOut && leftByUser(e))
        Prof_lee();
    return Form::eventFilter(watched, e);
}

bool FrmRECE::Vali_frm(const QString&)
{
    // Every check runs, each painting and telling its own field.
    medicines_->commit();
    // Both grids are committed first, because Guar_frm and Grab_frm read their lines afterwards.
    charges_->commit();
    // Called without alerts or a date: the patient must exist and not be cancelled, but his alert
    // window is not opened again and his coverage period is not checked here.
    Nomb_pac->setText(Paci_fnc(Paci_trb, QStringLiteral("O")));
    // The results are kept in variables before they are combined; calling the checks inside the &&
    // would skip the second one when the first fails.
    const bool patient = !Nomb_pac->text().trimmed().isEmpty();
    const bool number = !Codi_req(Rece_trb).isEmpty();
    return patient && number && !Prof_trb->text().trimmed().isEmpty();
}

// Decides whether the action may go on, before anything is written. The checks on field contents
// and charges apply to Nuevo and Abrir; the one on settled charges is called for the other actions
// too.
bool FrmRECE::Guar_frm(const QString& action)
{
    if (Rece_trb->text().trimmed().isEmpty())
        return false;
    const bool writes = action == Act::Nuevo || action == Act::Abrir;
    if (writes) {
        if (const QString why = rec.refusal(); !why.isEmpty()) {
            Mens_box(why, MB::Exclamation);
            return false;
        }
        // tooLong gives the number of the offending row as shown to the user, or 0 when the codes
        // fit their column.
        if (const int row = medicines_->tooLong()) {
            Mens_box(QStringLiteral("El Código de Medicamento de la Fila %1 no Puede Tener Más de %2 Caracteres !!")
                         .arg(row)
                         .arg(Long_col(QStringLiteral("RECETAS_MEDI"), QStringLiteral("medi_rem"))),
                     MB::Exclamation);
            return false;
        }
    }
    if (writes && !Carg_frm->isHidden()) {
        const QList<VoucherChargeLine> lines = charges_->lines();
        // Cant_ctr gives the index of a line whose quantity is not accepted; a negative value
        // means there is none.
        if (const int bad = Cant_ctr(lines); bad >= 0) {
            Mens_box(Cant_msg(lines.at(bad)), MB::Critical);
            return false;
        }
        // The prescription's own stored lines are in the grid: they are not counted twice.
        const int own = action == Act::Abrir ? Aran_key(PrescriptionOrigin, rec.key()) : 0;
        // A true answer stops the save.
        if (Limi_ctr(action, Paci_trb->text(), charges_->grid(), typedDate(Fech_trb), own))
            return false;
    }
    if (Liqu_ctr(action, PrescriptionOrigin, Rece_trb->text())) {
        Mens_box(QStringLiteral("Existen Cargos Liquidados !!"), MB::Critical);
        return false;
    }
    if (action == Act::Imprimir) {
        // Nothing is confirmed unless the voucher went to the printer.
        if (!Rece_prn(Prof_trb->text())) {
            Mens_box(QStringLiteral("El Profesional no Tiene Habilitada la Impresión de Medicación !!"),
                     MB::Exclamation);
            return false;
        }
        return Impr_rec(Rece_trb->text());
    }
    return true;
}

// Does the writing and returns false when it fails. Except for a new order, the key comes from the
// record read earlier.
bool FrmRECE::Grab_frm(const QString& action)
{
    printing_.clear();
    int key = rec.key();
    if (action == Act::Nuevo) {
        QString number;
        // The number is taken now, not when the form was opened. If 00000120 was proposed but
        // another workstation used it meanwhile, the order gets 00000121 and the box is corrected
        // to show it.
        key = Rece_nue(&number);
        if (!key)
            return refuse(NumbersExhausted);
        Rece_trb->setText(number);
    } else if (action != Act::Imprimir && (!key || Rece_key(Rece_trb->text()) != key)) {
        // Removed (or renumbered) by another workstation since it was read.
        return refuse(QStringLiteral("Orden Inexistente !!"), MB::Exclamation);
    }
    if (action == Act::Anular)
        return Rece_anu(key);
    if (action == Act::Eliminar)
        return Rece_bor(key);
    // Guar_frm has already printed the voucher, so there is nothing to store.
    if (action == Act::Imprimir)
        return true;
    Prescription p;
    p.patient = Paci_trb->text();
    p.professional = Prof_trb->text();
    p.institution = Codi_cbx(Inst_cbx).text().toInt();
    p.episode = Codi_cbx(Epis_cbx).text().toInt();
    p.diagnosis = Codi_cbx(Diag_cbx).text().toInt();
    p.presumptive = Diag_trb_pres->text();
    p.pharmacy = Codi_cbx(Farm_cbx).text();
    p.detail = plainText(Deta_trb_);
    p.detailRich = richText(Deta_trb_);
    p.date = typedDate(Fech_trb);
    p.lines = medicines_->lines();
    // With the charges frame hidden the flag is false, and Rece_grb leaves the stored charges as
    // they are instead of replacing them with an empty list.
    p.charges = !Carg_frm->isHidden();
    if (p.charges)
        p.chargeLines = charges_->lines();
    if (!Rece_grb(key, p, par().Usua_par))
        return false;
    // Set after the write has succeeded, for the confirmed handler to use. A professional without
    // printing enabled gets the order saved with no voucher and no message.
    if (Rece_prn(p.professional))
        printing_ = Rece_trb->text();
    return true;
}

// Describes the order in one line, such as "00000123 - 4567  NAME". The free text box is the
// member with the trailing underscore, Deta_trb_.
QString FrmRECE::Deta_trb(const QString&) const
{
    return Rece_trb->text() + QStringLiteral(" - ") + Paci_trb->text() + QStringLiteral("  ") + Nomb_pac->text();
}

} // namespace velmor
