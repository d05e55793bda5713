/*
 * Builds one form that records a patient's entry, transfer or exit, in the mode that the opener
 * writes into Area_trb. That text fixes mode_ once, and mode_ then picks the frames on show, the
 * lookup, the proposed number and the checks at save. Reading runs through Tran_lee, which fills
 * the patient list before the bound columns and sets the three dates by hand. Saving runs through
 * Vali_frm and Grab_frm: bed and period are checked, a new transit is numbered, the record is
 * written, then its dates and user, and last the beds through Tran_grb.
 */
#include "inpatient/admissions/FrmTRAN.h"

#include "admin/dispatch.h"
#include "clinical/patients/FrmPACI.h"
#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "framework/FrmMDIS.h"
#include "framework/bajagen.h"
#include "framework/combos.h"
#include "framework/commandbar.h"
#include "framework/convert.h"
#include "framework/lookups.h"
#include "framework/required.h"
#include "framework/seams.h"
#include "framework/vocabulary.h"
#include "inpatient/admissions/logic/transits.h"
#include "inpatient/beds/logic/beds.h"
#include "inpatient/beds/logic/reservations.h"
#include "inpatient/numberbox.h"
#include "inpatient/queryform.h"
#include "lookups/logic/patientkey.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace velmor {

using namespace inpatient;

namespace {

const QString Exhausted = QStringLiteral("Se Agotó la Numeración de Tránsitos !!");

// The flags tell which frames a mode shows. The exit date has no flag because Area_trb_Change
// shows it in each mode.
struct ModeSetUp {
    const char* mode;
    const char* caption;
    bool entry, origin, destination;
};
const ModeSetUp Modes[] = {
    {"ING", "INGRESOS DE PACIENTES", true, false, true},
    {"TRA", "TRASLADOS DE PACIENTES", true, true, true},
    {"EGR", "EGRESOS DE PACIENTES", false, true, false},
};

// Gives null for a text outside the table, the empty one included; Area_trb_Change then leaves the
// form as it is.
const ModeSetUp* setUpOf(const QString& mode)
{
    for (const ModeSetUp& m : Modes)
        if (mode == QLatin1String(m.mode))
            return &m;
    return nullptr;
}

// The row must not be null, and the column must be among those read. A null column gives an
// invalid QDateTime.
QDateTime moment(const Recordset* row, const char* column)
{
    const QVariant v = row->field(QString::fromLatin1(column));
    return v.isNull() ? QDateTime() : v.toDateTime();
}

} // namespace

FrmTRAN::FrmTRAN() : Form(QStringLiteral("FrmTRAN"), QStringLiteral("TRANSITO DE PACIENTES"))
{
    Arma_bar({Act::ABM});
    Tran_trb = rec.key(addCode(QStringLiteral("Tran_frm"), QStringLiteral("Tran_trb"), QStringLiteral("Nº Trans.")),
                       QStringLiteral("tran_tra"), QStringLiteral("Tránsito"));
    // The kinds share the table and one sequence of numbers: the form reads only its mode's.
    Area_trb = Hide_box(Inicial_frm(), QStringLiteral("Area_trb"));
    rec.within(Area_trb, QStringLiteral("tipo_tra"));
    // The lambda reads mode_ when the lookup opens; while the constructor runs, mode_ is still
    // empty.
    setLookup(Tran_trb, [this] { Busq_abr(QStringLiteral("TRAN"), Tran_trb, mode_); });

    Grid grid(Datos());
    QGroupBox* paci = grid.frame(QStringLiteral("Paci_frm"), QStringLiteral("Paciente"), 0, 0, 1, 2);
    auto* paciRow = new QHBoxLayout(paci);
    // The column holds the patient's key (paci_rgt), while the combo's code is the patient number
    // (paci_pac); patientKey makes the same translation for the save.
    Paci_cbx = rec.refer(Ctrl_new<QComboBox>(paci, QStringLiteral("Paci_cbx")), QStringLiteral("paci_rgt"),
                         QStringLiteral("PACIENTE_PRIN"), QStringLiteral("paci_rgt"), QStringLiteral("paci_pac"));
    Paci_acc = Ctrl_new<QPushButton>(paci, QStringLiteral("Paci_acc"));
    Paci_acc->setIcon(actionIcon(Act::Ver));
    Paci_acc->setToolTip(QStringLiteral("Ver Datos del Paciente"));
    paciRow->setStretch(0, 1);
    Fech_trb = Fech_box(grid.field<QLineEdit>(QStringLiteral("Fech_trb"), QStringLiteral("Fecha"), {0, 2}), true);
    ingr = Moment::add(*this, grid, QStringLiteral("ingr"), QStringLiteral("Fecha de Ingreso"), 1, 0);
    egre = Moment::add(*this, grid, QStringLiteral("egre"), QStringLiteral("Fecha de Egreso"), 1, 1);

    Plaz_frm_dest = grid.frame(QStringLiteral("Plaz_frm_dest"), QStringLiteral("Plaza de Destino"), 2, 0, 1, 2);
    auto* dest = new QHBoxLayout(Plaz_frm_dest);
    // The bed types are kept by their keys as text.
    Tpld_cbx =
        rec.bind(Ctrl_new<QComboBox>(Plaz_frm_dest, QStringLiteral("Tpld_cbx")), QStringLiteral("tpla_tra_dest"));
    Plad_cbx =
        rec.bind(Ctrl_new<QComboBox>(Plaz_frm_dest, QStringLiteral("Plad_cbx")), QStringLiteral("plaz_rgt_dest"));
    Tpla_acc = Ctrl_new<QPushButton>(Plaz_frm_dest, QStringLiteral("Tpla_acc"));
    Tpla_acc->setIcon(actionIcon(Act::Ver));
    Tpla_acc->setToolTip(QStringLiteral("Ver Disponibilidad"));
    dest->setStretch(1, 1);
    Plaz_frm_orig =
        grid.frame(QStringLiteral("Plaz_frm_orig"), QStringLiteral("Plaza de Origen"), {3, 0, 1, 2}, Lay::Row);
    Tplo_cbx =
        rec.bind(Ctrl_new<QComboBox>(Plaz_frm_orig, QStringLiteral("Tplo_cbx")), QStringLiteral("tpla_tra_orig"));
    Plao_cbx =
        rec.bind(Ctrl_new<QComboBox>(Plaz_frm_orig, QStringLiteral("Plao_cbx")), QStringLiteral("plaz_rgt_orig"));
    grid.stretch(3);
    // The four frames start hidden, reached here through the date boxes' parents; Area_trb_Change
    // shows those of the mode.
    for (QWidget* g : {ingr.date->parentWidget(), egre.date->parentWidget(), static_cast<QWidget*>(Plaz_frm_dest),
                       static_cast<QWidget*>(Plaz_frm_orig)})
        g->hide();

    // The types are filled before the signals below are connected, so this filling does not run
    // Llen_pla.
    Llen_tpl(Tpld_cbx);
    Llen_tpl(Tplo_cbx);
    // currentIndexChanged also fires when code selects a type, so a type set by Paci_cbx_Click
    // refills its beds just as a user's choice does.
    connect(Tpld_cbx, &QComboBox::currentIndexChanged, this, [this] { Llen_pla(Tpld_cbx, Plad_cbx); });
    connect(Tplo_cbx, &QComboBox::currentIndexChanged, this, [this] { Llen_pla(Tplo_cbx, Plao_cbx); });
    // activated fires only on a user's choice, so the filling and selecting done in Tran_lee does
    // not bring up the current bed.
    connect(Paci_cbx, &QComboBox::activated, this, [this] { Paci_cbx_Click(); });
    connect(Paci_acc, &QPushButton::clicked, this, [this] {
        if (!Codi_cbx(Paci_cbx).isEmpty())
            FrmPACI::Ver_pac(Codi_cbx(Paci_cbx).text());
    });
    connect(Tpla_acc, &QPushButton::clicked, this, [this] {
        const ComboCode type = Codi_cbx(Tpld_cbx);
        Form* calendar = type.isEmpty() ? nullptr : newForm(QStringLiteral("FrmCDIS"));
        if (!calendar)
            return;
        // The calendar's combo is found by its object name; if it is not there, the calendar opens
        // without a preset type.
        if (auto* combo = calendar->findChild<QComboBox*>(QStringLiteral("Tpla_cbx")))
            Sele_cbx(combo, type.text());
        Most_frm(calendar);
    });
    connect(Area_trb, &QLineEdit::textChanged, this, [this] { Area_trb_Change(); });

    // The dates are not bound to boxes, so they are read as extra columns, which Tran_lee shows
    // and Grab_frm writes with its own update.
    for (const char* column : {"fech_tra", "fech_tra_ingr", "fech_tra_egre"})
        rec.readAlso(QStringLiteral("[TRANSITO_PRIN].%1 as %1").arg(QLatin1String(column)));
    // The patient's name and number come with the transit's row, so Tran_lee can show the patient
    // without loading the list.
    rec.readAlso(QStringLiteral("(select p.nomb_pac from [PACIENTE_PRIN] p where p.paci_rgt = "
                                "[TRANSITO_PRIN].paci_rgt) as nomb_tran"));
    rec.readAlso(QStringLiteral("(select p.paci_pac from [PACIENTE_PRIN] p where p.paci_rgt = "
                                "[TRANSITO_PRIN].paci_rgt) as paci_tran"));
    rec.joinByCode(deta, QStringLiteral("tran_trd"));
    rec.rule([this](const QString& action, const QString&) {
        return Baja_gen(action, QStringLiteral("[TRANSITO_PRIN].tran_tra,[TRANSITO_DETA].tran_trd"),
                        Lite_txt(Tran_trb->text()), QString());
    });
    setRecord(rec, Paci_cbx);
    CodeRead read = rec.codeRead(Paci_cbx);
    read.normalise = [](const QString& typed) { return Nume_och(typed); };
    read.fill = [this](const Recordset* row) { Tran_lee(row); };
    setCodeRead(read);
    Sele_foc(Tran_trb);
    Tabi_ord({Tran_trb, Paci_cbx, Fech_trb, ingr.date, ingr.time, egre.date, egre.time, Tpld_cbx, Plad_cbx, Tplo_cbx,
              Plao_cbx});
    resize(720, 420);
}

void FrmTRAN::Area_trb_Change()
{
    // Only the first known mode counts: once mode_ is set, later texts in Area_trb change nothing.
    // "ING" shows the entry, exit and destination frames, "EGR" the exit and origin ones.
    const ModeSetUp* m = setUpOf(Area_trb->text());
    if (!m || !mode_.isEmpty())
        return;
    mode_ = Area_trb->text();
    setWindowTitle(Capt_mod(QString::fromUtf8(m->caption)));
    ingr.date->parentWidget()->setVisible(m->entry);
    egre.date->parentWidget()->show();
    Plaz_frm_dest->setVisible(m->destination);
    Plaz_frm_orig->setVisible(m->origin);
}

void FrmTRAN::Llen_pla(QComboBox* type, QComboBox* beds)
{
    // The chosen code is taken before clear() drops it. With no type the list stays empty.
    const QString chosen = Codi_cbx(beds).text();
    beds->clear();
    if (Codi_cbx(type).isEmpty())
        return;
    Llen_mae(beds, QStringLiteral("PLAZAS_PRIN"), {}, true, QStringLiteral("tpla_rgt = %1").arg(Codn_cbx(type)));
    // A combo selects its first item when it is filled from empty; -1 undoes that, so a bed that
    // is not of the new type leaves none chosen instead of the first one.
    beds->setCurrentIndex(-1);
    Sele_cbx(beds, chosen);
}

void FrmTRAN::Tran_lee(const Recordset* row)
{
    // A stored transit gets a list of just its own patient, who may no longer be admitted. Without
    // a row the list offers the patients with an open admission (inte_rgt not null).
    Paci_cbx->clear();
    if (row)
        Agre_cbx(Paci_cbx, row->text(QStringLiteral("nomb_tran")), row->text(QStringLiteral("paci_tran")));
    else
        Llen_mae(Paci_cbx, QStringLiteral("PACIENTE_PRIN"), {}, false, QStringLiteral("inte_rgt is not Null"));
    if (!row) {
        rec.read(nullptr);
        for (QComboBox* c : {Paci_cbx, Tpld_cbx, Plad_cbx, Tplo_cbx, Plao_cbx})
            c->setCurrentIndex(-1);
        // The clock is read once, so the date, the entry and the exit start from the same moment.
        const QDateTime now = seams().now();
        Fech_trb->setText(now.date().toString(DateShape));
        ingr.show(now);
        egre.show(now);
        return;
    }
    // Comes after the patient was added to the combo, so that the bound column finds an entry to
    // select.
    rec.read(row);
    Fech_trb->setText(moment(row, "fech_tra").date().toString(DateShape));
    ingr.show(moment(row, "fech_tra_ingr"));
    egre.show(moment(row, "fech_tra_egre"));
}

// Proposes the origin from the bed the patient holds now, and only for a new transit: on a stored
// one it would replace the saved origin.
void FrmTRAN::Paci_cbx_Click()
{
    if (action() != Act::Nuevo || Codi_cbx(Paci_cbx).isEmpty())
        return;
    const std::optional<CurrentBed> current = Plaz_act(patientKey());
    if (!current)
        return;
    // The type goes first: its change refills Plao_cbx through Llen_pla, and only then does the
    // list hold the bed to select.
    Sele_cbx(Tplo_cbx, QString::number(current->type));
    Sele_cbx(Plao_cbx, QString::number(current->bed));
    // In "EGR" the entry box is hidden, yet its value is still checked by Vali_frm and stored by
    // Grab_frm, so it is set here too.
    ingr.show(current->lastSlot);
}

int FrmTRAN::patientKey() const { return Paci_key(Codi_cbx(Paci_cbx).text()); }

void FrmTRAN::actionSet(const QString& action)
{
    // Step 0 asks for the number within the mode; other steps pass no mode, since the kinds share
    // one sequence.
    Nume_prp(this, Tran_trb, action, Exhausted, [this](int step) { return Tran_ult(step, step ? QString() : mode_); });
}

bool FrmTRAN::Vali_frm(const QString& action)
{
    // Hidden boxes take part: a period that does not read is never stored as no date.
    bool valid = Form::Vali_frm(action);
    // The check stands to the left of &&, so it runs even after an earlier one has failed, and the
    // user sees the faulty boxes in one go.
    valid = Cbx_req(Paci_cbx) && valid;
    valid = ingr.check() && valid;
    valid = egre.check() && valid;
    return valid;
}

QString FrmTRAN::Deta_trb(const QString&) const
{
    return Tran_trb->text() + QStringLiteral(" - ") + Codi_cbx(Paci_cbx).text() + QStringLiteral("  ")
           + Text_cbx(Paci_cbx);
}

// The order matters: refusals come before any write, the number before the record that carries it,
// and the beds last. A false at any step ends the save there.
bool FrmTRAN::Grab_frm(const QString& action)
{
    const bool writes = action == Act::Nuevo || action == Act::Abrir;
    TransitMove move;
    move.kind = mode_;
    move.patient = patientKey();
    move.entry = ingr.value();
    move.exit = egre.value();
    // A combo with no bed chosen has no number to convert, and toInt then gives 0.
    move.destination = Codn_cbx(Plad_cbx).toInt();
    move.origin = Codn_cbx(Plao_cbx).toInt();
    // Read before the row is written again: whether the stored transit is still where he lies.
    move.moves =
        action == Act::Nuevo || ((action == Act::Abrir || action == Act::Eliminar) && Tran_mue(Tran_trb->text()));
    if (writes) {
        // Checked inside the save lock, just before the slots are taken: no other workstation
        // can place a patient in between. A save that takes none asks nothing.
        if (const QString why =
                move.moves ? Disp_why(move.destination, move.entry, move.exit, move.patient) : QString();
            !why.isEmpty())
            return refuse(why);
        // An exit is not held to the minimum period; an entry or a transfer is.
        if (mode_ != QLatin1String("EGR") && Peri_cor(move.entry, move.exit))
            return refuse(ShortTransit, MB::Exclamation);
    }
    // The number on show was only a proposal and may have been taken since, so a new transit asks
    // again here and the box is updated, as the record is written from it.
    if (action == Act::Nuevo) {
        const QString next = Tran_ult(1);
        if (next.isEmpty())
            return refuse(Exhausted);
        Tran_trb->setText(next);
    }
    // Read after the renumbering above, so that the bed steps get the number really stored.
    move.number = Tran_trb->text();
    // Runs ahead of Grab_rec, while the transit's row is still stored.
    if (action == Act::Eliminar && !Tran_eli(move))
        return false;
    if (!Grab_rec(rec, action))
        return false;
    if (!writes)
        return true;
    const QString number = Lite_txt(move.number);
    // The unbound dates and the user go into the row just written, found by its number; the beds
    // are touched only if this update succeeds.
    return Grab_sql(QStringLiteral("update [TRANSITO_PRIN] set fech_tra = now(), fech_tra_ingr = %1, "
                                   "fech_tra_egre = %2, usua_tra = %3 where tran_tra = %4")
                        .arg(Lite_fhr(move.entry), Lite_fhr(move.exit), Lite_txt(par().Usua_par), number))
           && Tran_grb(move);
}

} // namespace velmor
