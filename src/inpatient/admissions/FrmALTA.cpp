/*
 * Builds the discharge form for an inpatient and carries out its save. The constructor binds the
 * boxes to two joined records and names Alta_lee as the fill step, so a number read from the code
 * box passes through it, and a stored discharge goes on to Paci_cho for coverage and plan. On an
 * action, Vali_frm checks the boxes and Grab_frm writes the record, then the discharge details,
 * then the charges. Grab_frm also leaves the number in printed_, which the confirmed handler needs
 * to print the sheet. Charges take part only while their frame is not hidden, which charged()
 * tells.
 */
#include "inpatient/admissions/FrmALTA.h"

#include "clinical/patients/FrmPACI.h"
#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "framework/combos.h"
#include "framework/lookups.h"
#include "framework/masterlookup.h"
#include "framework/required.h"
#include "framework/richtext.h"
#include "framework/seams.h"
#include "framework/typing.h"
#include "framework/vocabulary.h"
#include "inpatient/admissions/logic/discharges.h"
#include "inpatient/beds/logic/reservations.h"
#include "inpatient/detailtext.h"
#include "inpatient/numberbox.h"
#include "inpatient/opening.h"
#include "inpatient/staysheet.h"
#include "lookups/logic/patientkey.h"
#include "masters/chargesframe.h"
#include "masters/logic/tariff.h"
#include "masters/logic/vouchercharges.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace velmor {

namespace {
const QString Exhausted = QStringLiteral("Se Agotó la Numeración de Altas !!");
const QString Professionals = QStringLiteral("PROFESIO_PRIN");
const QString Patients = QStringLiteral("PACIENTE_PRIN");
} // namespace

FrmALTA::FrmALTA() : Form(QStringLiteral("FrmALTA"), QStringLiteral("ALTAS DE INTERNACIÓN"))
{
    Arma_bar({Act::ABM});
    Inta_trb = rec.key(addCode(QStringLiteral("Inta_frm"), QStringLiteral("Inta_trb"), QStringLiteral("Nº Alta")),
                       QStringLiteral("inta_ina"), QStringLiteral("Alta"));
    Busq_box(Inta_trb, QStringLiteral("INTA"));

    Grid grid(Datos());
    QGroupBox* paci = grid.frame(QStringLiteral("Paci_frm"), QStringLiteral("Paciente"), 0, 0);
    auto* paciRow = new QHBoxLayout(paci);
    // The box works with the patient's code, paci_pac, while the record column is the row key,
    // paci_rgt. Code that needs the key converts it first, as Grab_frm does with Paci_key.
    Paci_cbx = rec.refer(Ctrl_new<QComboBox>(paci, QStringLiteral("Paci_cbx")), QStringLiteral("paci_rgt"), Patients,
                         QStringLiteral("paci_rgt"), QStringLiteral("paci_pac"));
    Paci_acc = Ctrl_new<QPushButton>(paci, QStringLiteral("Paci_acc"));
    Paci_acc->setIcon(actionIcon(Act::Ver));
    Paci_acc->setToolTip(QStringLiteral("Ver Datos del Paciente"));
    paciRow->setStretch(0, 1);
    Fech_trb = Fech_box(grid.field<QLineEdit>(QStringLiteral("Fech_trb"), QStringLiteral("Fecha"), {0, 1}), true);
    QGroupBox* prof = grid.frame(QStringLiteral("Prof_frm"), QStringLiteral("Profesional"), 0, 2);
    auto* profRow = new QHBoxLayout(prof);
    Prof_trb = rec.refer(Ctrl_new<QLineEdit>(prof, QStringLiteral("Prof_trb")), QStringLiteral("prof_rgt"),
                         Professionals, QStringLiteral("prof_rgt"), QStringLiteral("prof_prf"));
    Nomb_prf = rec.show(Ctrl_new<QLineEdit>(prof, QStringLiteral("Nomb_prf")), QStringLiteral("prof_rgt"),
                        Professionals, QStringLiteral("prof_rgt"), QStringLiteral("nomb_prf"));
    // The name is never typed: it follows from the code in Prof_trb, on a load, on leaving that
    // box and again in Vali_frm.
    Nomb_prf->setEnabled(false);
    profRow->setStretch(1, 1);
    setMasterLookup(Prof_trb, QStringLiteral("VC"), QStringLiteral("PROF"));

    auto* Detalle = grid.add<QTabWidget>(QStringLiteral("Detalle"), 1, 0, 1, 3);
    Grid main(Page_add(Detalle, QStringLiteral("Prin_tab"), QStringLiteral("P&rincipal")));
    // The third text of each option is the code kept in talt_ina; Alta_lee selects "S" by that
    // code, so the two must agree.
    Talt_trb = rec.bind(
        new OptionGroup(nullptr, QStringLiteral("Talt_frm"), QStringLiteral("Tipo de Egreso"),
                        {{QStringLiteral("Talt_trb(0)"), QStringLiteral("Alta Sanatorial"), QStringLiteral("S")},
                         {QStringLiteral("Talt_trb(1)"), QStringLiteral("Traslado"), QStringLiteral("T")},
                         {QStringLiteral("Talt_trb(2)"), QStringLiteral("Óbito"), QStringLiteral("O")}}),
        QStringLiteral("talt_ina"));
    main.put(Talt_trb, 0, 0);
    egre = Moment::add(*this, main, QStringLiteral("egre"), QStringLiteral("Salida"), 0, 1);
    QGroupBox* diag = main.frame(QStringLiteral("Diag_frm"), QStringLiteral("Diagnóstico de Alta"), 1, 0, 1, 2);
    Diag_trb = deta.bind(addRich(diag, QStringLiteral("Diag_trb"), QString()), QStringLiteral("diag_iad_rtfs"));
    keepCase(Diag_trb);
    Deta_trb_ = deta.bind(Deta_add(main, 2, 0, 2), QStringLiteral("deta_iad_rtfs"));
    // Relies on Deta_add giving the editor a QGroupBox as its direct parent; with another parent
    // the cast would yield null.
    qobject_cast<QGroupBox*>(Deta_trb_->parentWidget())->setTitle(QStringLiteral("Consideraciones Generales"));
    main.stretch(1);

    Grid more(Page_add(Detalle, QStringLiteral("Adic_tab"), QStringLiteral("A&dicionales")));
    Carg_frm = more.frame(QStringLiteral("Carg_frm"), QStringLiteral("Cargos a Liquidar"), 0, 0, 1, 2);
    auto* cargRow = new QVBoxLayout(Carg_frm);
    Obra_cbx = more.field<QComboBox>(QStringLiteral("Obra_cbx"), QStringLiteral("Cobertura Médica"), {1, 0});
    Plan_cbx = more.field<QComboBox>(QStringLiteral("Plan_cbx"), QStringLiteral("Plan de Cobertura"), {1, 1});
    // The professional is passed as a function, so the frame gets the code in the box at the
    // moment it asks, not the empty text of construction time.
    charges_ = new ChargesFrame(Carg_frm, Obra_cbx, Plan_cbx, [this] { return Prof_trb->text(); });
    cargRow->addWidget(charges_->tabs());
    cargRow->addWidget(charges_->grid(), 1);
    QGroupBox* access = more.frame(QStringLiteral("Acce_frm"), QStringLiteral("Accesos Directos"), 2, 0);
    Hist_acc = Row_add<QPushButton>(access, QStringLiteral("Hist_acc"), QStringLiteral("Historia Clínica"));
    QGroupBox* actu = more.frame(QStringLiteral("Actu_frm"), QStringLiteral("Actualización"), 2, 1);
    Actu_trb_usua = addText(actu, QStringLiteral("Actu_trb_usua"), QStringLiteral("Usuario :"));
    Actu_trb_fech = addText(actu, QStringLiteral("Actu_trb_fech"), QStringLiteral("Fecha :"));
    for (QLineEdit* shown : {Actu_trb_usua, Actu_trb_fech})
        shown->setReadOnly(true);
    more.stretch(0);

    Llen_mae(Obra_cbx, QStringLiteral("OBRASOCI_PRIN"), QString(), true);
    Obra_cbx->setCurrentIndex(-1);
    connect(Paci_cbx, &QComboBox::activated, this, [this] { Paci_cho(true); });
    // QComboBox::activated comes only from a choice by the user, not from setCurrentIndex. That is
    // why Paci_cho, which selects coverage and plan by program, refills the plans and stamps the
    // charges itself.
    connect(Obra_cbx, &QComboBox::activated, this, [this] {
        FrmPACI::Plan_lle(Plan_cbx, Obra_cbx);
        Plan_cbx->setCurrentIndex(-1);
        charges_->stampCoverage();
    });
    connect(Plan_cbx, &QComboBox::activated, this, [this] { charges_->stampPlan(); });
    connect(Paci_acc, &QPushButton::clicked, this, [this] {
        if (!Codi_cbx(Paci_cbx).isEmpty())
            FrmPACI::Ver_pac(Codi_cbx(Paci_cbx).text());
    });
    connect(Hist_acc, &QPushButton::clicked, this, [this] {
        if (!Codi_cbx(Paci_cbx).isEmpty())
            Abre_frm(QStringLiteral("FrmCHIS"), QStringLiteral("Paci_trb"), Codi_cbx(Paci_cbx).text(), Act::Ver);
    });
    // Annulment and deletion are confirmed too but print nothing. The sheet is built from
    // printed_, set by Grab_frm, so a new discharge prints under the number it was really given.
    connect(this, &Form::confirmed, this, [this](const QString& action) {
        if (action == Act::Nuevo || action == Act::Abrir || action == Act::Imprimir)
            Impr_hoj(QStringLiteral("Disponga la Impresora para Impresión de Alta !!"), QStringLiteral("FrmALTA"),
                     velmor::Alta_hoj(printed_, seams().now().date()), QStringLiteral("A:K"));
    });
    for (QWidget* w : {static_cast<QWidget*>(Inta_trb), static_cast<QWidget*>(Prof_trb)})
        w->installEventFilter(this);

    // Alta_lee reads these columns by their aliases, so an alias changed here must change there
    // too. The same holds for inta_rgx and fech_iad_fina below.
    for (const char* column :
         {"fech_ina as fech_ina", "paci_rgt as paci_ina", "alta as alta_ina", "altabaja as usua_ina"})
        rec.readAlso(QStringLiteral("[INTEALTA_PRIN].") + QLatin1String(column));
    rec.readAlso(QStringLiteral("[INTEALTA_PRIN].inta_rgt as inta_rgx"));
    deta.readAlso(QStringLiteral("[INTEALTA_DETA].fech_iad_fina as fech_iad_fina"));
    rec.join(deta, QStringLiteral("inta_rgt"));
    // An annulment that fails with a reason is Refused and carries that text; without one it is
    // Failed. A deletion has no reason to give, so it is either Done or Failed. Other actions get
    // the default result.
    rec.rule([this](const QString& action, const QString&) -> Baja {
        const QString number = Nume_och(Inta_trb->text());
        if (action == Act::Anular) {
            QString why;
            if (Alta_anu(number, &why))
                return {Baja::Outcome::Done, {}};
            return {why.isEmpty() ? Baja::Outcome::Failed : Baja::Outcome::Refused, why};
        }
        if (action == Act::Eliminar)
            return {Alta_eli(number) ? Baja::Outcome::Done : Baja::Outcome::Failed, {}};
        return {};
    });
    setRecord(rec, Paci_cbx);
    CodeRead read = rec.codeRead(Paci_cbx);
    // The same normalising that Grab_frm and the rule apply to Inta_trb, so reading and saving
    // look for one form of the number.
    read.normalise = [](const QString& typed) { return Nume_och(typed); };
    read.fill = [this](const Recordset* row) { Alta_lee(row); };
    setCodeRead(read);
    Tabi_ord({Inta_trb, Paci_cbx, Fech_trb, Diag_trb, egre.date, egre.time, Deta_trb_, Obra_cbx, Plan_cbx});
    resize(820, 620);
}

// isHidden() tells the frame's own state. isVisible() would also be false while the other tab is
// in front, and a save made from there would then leave the charges out.
bool FrmALTA::charged() const { return !Carg_frm->isHidden(); }

// Fills the form from a stored discharge, or with the defaults of a new one when row is null.
void FrmALTA::Alta_lee(const Recordset* row)
{
    // A stored discharge keeps its own patient; a new one offers the admitted patients.
    const QString patients = row ? QStringLiteral("select p.paci_pac, p.nomb_pac from [PACIENTE_PRIN] p "
                                                  "where p.paci_rgt = %1")
                                       .arg(row->field(QStringLiteral("paci_ina")).toInt())
                                 : QStringLiteral("select p.paci_pac, p.nomb_pac from [PACIENTE_PRIN] p "
                                                  "where exists (select 1 from [INTERNAC_PRIN] i where i.inte_rgt = "
                                                  "p.inte_rgt) order by p.nomb_pac");
    // The list has to be filled before an index is set. For a stored discharge the query is by row
    // key, so index 0 is its patient; for a new one -1 leaves the choice to the user.
    Llen_cbx(Paci_cbx, patients, QString());
    rec.read(row);
    Paci_cbx->setCurrentIndex(row ? 0 : -1);
    const int key = row ? row->field(QStringLiteral("inta_rgx")).toInt() : 0;
    if (charged())
        charges_->load(DischargeOrigin, key);
    if (!row) {
        const QDateTime now = seams().now();
        Fech_trb->setText(now.date().toString(DateShape));
        egre.show(now);
        Talt_trb->setCode(QStringLiteral("S"));
        // A new discharge proposes the professional linked to the current user. The inner join
        // gives no row when the user has none, and both boxes are then emptied.
        Recordset own = Abre_rst(QStringLiteral("select f.prof_prf, f.nomb_prf from [USUARIOS_PRIN] u "
                                                "inner join [PROFESIO_PRIN] f on f.prof_rgt = u.prof_rgt "
                                                "where u.usua_rgt = %1")
                                     .arg(Lite_rgt(par().Urgt_par)));
        const bool has = own.isOpen() && !own.eof();
        Prof_trb->setText(has ? own.text(0) : QString());
        Nomb_prf->setText(has ? own.text(1) : QString());
        Actu_trb_usua->clear();
        Actu_trb_fech->clear();
        return;
    }
    // The box dates the charges again on a save: it shows the date they were given.
    const QDate dated = charged() ? charges_->dated() : QDate();
    // With a discharge of 3 May whose charges are dated 5 May, the box shows 5 May. The
    // discharge's own date serves when the frame is hidden or gives no valid date.
    Fech_trb->setText((dated.isValid() ? dated : row->field(QStringLiteral("fech_ina")).toDate()).toString(DateShape));
    egre.show(row->field(QStringLiteral("fech_iad_fina")).toDateTime());
    if (Talt_trb->code().isEmpty())
        Talt_trb->setCode(QStringLiteral("S"));
    Actu_trb_usua->setText(row->text(QStringLiteral("usua_ina")));
    const QDateTime saved = row->field(QStringLiteral("alta_ina")).toDateTime();
    Actu_trb_fech->setText(saved.isValid() ? saved.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString());
    // The stored lines keep the coverage and plan they were saved with.
    Paci_cho(false);
}

// Selects the coverage and plan on the patient's own row. stamp is true only when the user picks
// the patient; it then puts both on the charge lines as well.
void FrmALTA::Paci_cho(bool stamp)
{
    const ComboCode number = Codi_cbx(Paci_cbx);
    if (number.isEmpty())
        return;
    Recordset rs = Abre_rst(
        QStringLiteral("select obra_rgt, plan_pac from [PACIENTE_PRIN] where paci_pac = %1").arg(Cods_cbx(Paci_cbx)));
    const bool found = rs.isOpen() && !rs.eof();
    const int coverage = found ? rs.field(0).toInt() : 0;
    // Cleared first, so a patient without coverage, or one not found, does not keep the previous
    // patient's.
    Obra_cbx->setCurrentIndex(-1);
    if (coverage)
        Sele_cbx(Obra_cbx, QString::number(coverage));
    // The plans listed depend on the coverage selected, so this must follow it and come before the
    // plan is chosen.
    FrmPACI::Plan_lle(Plan_cbx, Obra_cbx);
    Plan_cbx->setCurrentIndex(-1);
    if (found)
        Sele_cbx(Plan_cbx, rs.text(1));
    if (stamp) {
        charges_->stampCoverage();
        charges_->stampPlan();
    }
}

// Uses the same number source and message as Grab_frm, which asks again when saving a new
// discharge; its answer replaces whatever number the box shows.
void FrmALTA::actionSet(const QString& action) { Nume_prp(this, Inta_trb, action, Exhausted, velmor::Alta_ult); }

bool FrmALTA::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == Inta_trb && e->type() == QEvent::FocusIn)
        Sele_txt(Inta_trb);
    // An emptied code clears the name without a lookup. The event still goes on to Form, so the
    // box keeps its normal focus handling.
    if (watched == Prof_trb && e->type() == QEvent::FocusOut && leftByUser(e) && Prof_trb->isEnabled())
        Nomb_prf->setText(
            Prof_trb->text().trimmed().isEmpty() ? QString() : Mast_fnc(Prof_trb, Professionals, QStringLiteral("N")));
    return Form::eventFilter(watched, e);
}

QStringList FrmALTA::confirmedActions() const
{
    return {Act::Nuevo, Act::Abrir, Act::Anular, Act::Eliminar, Act::Imprimir};
}

bool FrmALTA::Vali_frm(const QString& action)
{
    // Every check runs, each painting and telling its own field.
    bool valid = Form::Vali_frm(action);
    // The check stands before "&& valid" on purpose: the other way round, an earlier failure would
    // short-circuit it and its field would not be marked.
    valid = Cbx_req(Paci_cbx) && valid;
    valid = egre.check() && valid;
    // The professional is optional, so an empty code passes. A typed one is looked up again here,
    // and an empty name makes the form invalid.
    if ((action == Act::Nuevo || action == Act::Abrir) && !Prof_trb->text().trimmed().isEmpty()) {
        // A code that names no professional is told, never stored as none.
        Nomb_prf->setText(Mast_fnc(Prof_trb, Professionals, QStringLiteral("N")));
        valid = !Nomb_prf->text().isEmpty() && valid;
    }
    return valid;
}

QString FrmALTA::Deta_trb(const QString&) const
{
    return Inta_trb->text() + QStringLiteral(" - ") + Codi_cbx(Paci_cbx).text() + QStringLiteral("  ")
           + Text_cbx(Paci_cbx);
}

// Returns false as soon as a step refuses or fails. The quantity, limit, liquidation and patient
// checks all come before the first write.
bool FrmALTA::Grab_frm(const QString& action)
{
    const bool writes = action == Act::Nuevo || action == Act::Abrir;
    const QString number = Nume_och(Inta_trb->text());
    const int patient = Paci_key(Codi_cbx(Paci_cbx).text());
    QList<VoucherChargeLine> lines;
    if (writes && charged()) {
        // Comes before lines() and chargeLines(), so the checks and the save work on what the grid
        // holds after the commit.
        charges_->commit();
        lines = charges_->lines();
        // Cant_ctr gives the index of the offending line, and 0 is the first line, so only a
        // negative result means that none was found.
        if (const int bad = Cant_ctr(lines); bad >= 0)
            return refuse(Cant_msg(lines[bad]));
        // The qualifier is needed because the member Alta_lee hides the free function. own is the
        // key of the charges already stored for this discharge, 0 for a new one, and lets the
        // limit check tell them apart.
        const Discharge stored = action == Act::Abrir ? velmor::Alta_lee(number) : Discharge{};
        const int own = stored.key ? Aran_key(DischargeOrigin, stored.key) : 0;
        if (const QStringList over =
                Limi_ctr(action, Codi_cbx(Paci_cbx).text(), charges_->chargeLines(), typedDate(Fech_trb), own);
            !over.isEmpty())
            return refuse(over.join(QLatin1Char('\n')));
    }
    // Read inside the lock: a line liquidated meanwhile by another workstation is seen.
    if (Liqu_ctr(action, DischargeOrigin, number))
        return refuse(QStringLiteral("Existen Cargos Liquidados !!"));
    if (action == Act::Nuevo) {
        // Another workstation may have discharged the patient since the form offered him.
        if (const QString why = Alta_why(patient); !why.isEmpty())
            return refuse(why, MB::Exclamation);
        // The number is put in the box before Grab_rec because the record takes its key from
        // there. An empty answer means the numbering is exhausted, and nothing has been written
        // yet.
        const QString next = velmor::Alta_ult(1);
        if (next.isEmpty())
            return refuse(Exhausted);
        Inta_trb->setText(next);
    }
    // Printing writes nothing and skips the record, yet has passed the checks above; it goes on
    // only to set printed_.
    if (action != Act::Imprimir && !Grab_rec(rec, action))
        return false;
    printed_ = Nume_och(Inta_trb->text());
    if (!writes)
        return true;
    // Read back after Grab_rec, so a new discharge already has the key that its charges are saved
    // under.
    Discharge d = velmor::Alta_lee(printed_);
    // Only a new discharge looks up the patient's admission; an edit keeps the one read back with
    // it.
    if (action == Act::Nuevo)
        d.admission = Inte_abi(patient);
    d.patient = patient;
    d.exit = egre.value();
    if (!Alta_grb(d, plainText(Diag_trb), plainText(Deta_trb_)))
        return false;
    if (!charged())
        return true;
    // The voucher is dated from Fech_trb, which is why Alta_lee shows the charges' date there.
    // Origin and key are the pair the charges are loaded by, and an empty list of lines is passed
    // on as well.
    const VoucherCharges voucher{DischargeOrigin, d.key, patient, Lite_fch(typedDate(Fech_trb)),
                                 par().Usua_par,  {},    {}};
    return Aran_grb(voucher, lines, true);
}

} // namespace velmor
