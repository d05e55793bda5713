/*
 * Builds the appointment book and steers it: patient, speciality and professional on top, calendar
 * and day list beneath, and panels that start hidden. A change of speciality runs Espe_cho, which
 * refills the professionals and calls Prof_cho; that one sets which buttons work and refills the
 * calendar. Leaving the patient box runs Paci_lee and, once a name is found, Paci_rfs, which puts
 * the coverage into hidden combos. filling_ keeps the combo handlers quiet during a refill, and a
 * panel's visibility doubles as the sign that its step is under way.
 */
#include "clinical/appointments/FrmTURN.h"

#include "admin/dispatch.h"
#include "clinical/appointments/appointmentbookcharges.h"
#include "clinical/patients/FrmPACI.h"
#include "clinical/patients/patientlookup.h"
#include "core/literals.h"
#include "core/params.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "core/values.h"
#include "framework/FrmMDIS.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/panels.h"
#include "framework/required.h"
#include "framework/richtext.h"
#include "framework/twips.h"
#include "framework/vocabulary.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velmor {

FrmTURN::FrmTURN() : Form(QStringLiteral("FrmTURN"), QStringLiteral("TURNOS"))
{
    setStretch(QStringLiteral("VH"));
    Datos()->hide();

    Parametros = Fram_new(this, QStringLiteral("Parametros"), QString());
    addToBody(Parametros, 1);
    Grid top(Parametros);

    Paci_frm = top.frame(QStringLiteral("Paci_frm"), QStringLiteral("&Paciente"), {0, 0, 1, 2}, Lay::Row);
    Paci_trb = Long_box(Ctrl_new<QLineEdit>(Paci_frm, QStringLiteral("Paci_trb")), QStringLiteral("PACIENTE_PRIN"),
                        QStringLiteral("paci_pac"));
    Nomb_pac = Show_box(Ctrl_new<QLineEdit>(Paci_frm, QStringLiteral("Nomb_pac")));
    Paci_acc = {Row_add<QPushButton>(Paci_frm, QStringLiteral("Paci_acc(0)"), QStringLiteral("+")),
                Row_add<QPushButton>(Paci_frm, QStringLiteral("Paci_acc(1)"), QStringLiteral("..."))};

    Efec_frm = top.frame(QStringLiteral("Efec_frm"), QStringLiteral("&Efector"), {1, 0, 1, 2}, Lay::Rows);
    Espe_cbx = addCombo(Efec_frm, QStringLiteral("Espe_cbx"), QStringLiteral("Especialidad :"));
    Prof_cbx = addCombo(Efec_frm, QStringLiteral("Prof_cbx"), QStringLiteral("Profesional :"));

    Cobe_frm = top.frame(QStringLiteral("Cobe_frm"), QStringLiteral("Cobertura Médica"), {2, 0}, Lay::Row);
    Cobe_trb = Show_box(Ctrl_new<QLineEdit>(Cobe_frm, QStringLiteral("Cobe_trb")));
    Cobe_acc = Row_add<QPushButton>(Cobe_frm, QStringLiteral("Cobe_acc"), QStringLiteral("..."));

    Comp_frm = top.frame(QStringLiteral("Comp_frm"), QStringLiteral("Comportamiento en Turnos"), {2, 1}, Lay::Rows);
    Comp_trb_soli = Show_box(addText(Comp_frm, QStringLiteral("Comp_trb_soli"), QStringLiteral("Sol.:")));
    Comp_trb_canc = Show_box(addText(Comp_frm, QStringLiteral("Comp_trb_canc"), QStringLiteral("Can.:")));
    Comp_trb_ause = Show_box(addText(Comp_frm, QStringLiteral("Comp_trb_ause"), QStringLiteral("Aus.:")));

    Adic_frm = top.frame(QStringLiteral("Adic_frm"), QStringLiteral("Adicionales"), {3, 0, 1, 2}, Lay::Row);
    Adic_acc = {Row_add<QPushButton>(Adic_frm, QStringLiteral("Adic_acc(0)"), QStringLiteral("H")),
                Row_add<QPushButton>(Adic_frm, QStringLiteral("Adic_acc(1)"), QStringLiteral("A")),
                Row_add<QPushButton>(Adic_frm, QStringLiteral("Adic_acc(2)"), QStringLiteral("E"))};

    DetC_frm =
        top.frame(QStringLiteral("DetC_frm"), QStringLiteral("Síntesis de la Cobertura"), {4, 0, 1, 2}, Lay::Stack);
    DetC_trb = Ctrl_new<QTextEdit>(DetC_frm, QStringLiteral("DetC_trb"));
    DetC_trb->setReadOnly(true);
    DetC_acc = Ctrl_new<QPushButton>(DetC_frm, QStringLiteral("DetC_acc(1)"), QStringLiteral("X"));
    DetC_frm->hide();
    Tips_ctl({{Paci_acc[1], QStringLiteral("Ver Datos del Paciente")},
              {Cobe_acc, QStringLiteral("Ver Síntesis de la Cobertura")},
              {Adic_acc[0], QStringLiteral("Histórico de Turnos")},
              {Adic_acc[1], QStringLiteral("Asistencia")},
              {Adic_acc[2], QStringLiteral("Lista de Espera")}});

    // The calendar frame: month, tool bar, grid and occupancy (appointmentbookcalendar.cpp).
    Cale_frm = top.frame(QStringLiteral("Cale_frm"), QStringLiteral("&Calendario"), {5, 0}, Lay::Stack);
    Cale_bar = Tool_new(
        Cale_frm, QStringLiteral("Cale_bar"),
        {Act::Retroceso, Act::Avance, Act::Sep, Act::Ver, Act::Sep, Act::Nuevo, Act::Eliminar, Act::Cortar, Act::Pegar},
        [this](const QString& word) { Cale_bar_Click(word); });
    Peri_trb = Show_box(Ctrl_new<QLineEdit>(Cale_frm, QStringLiteral("Peri_trb")));
    Peri_trb_desc = Ctrl_new<QLabel>(Cale_frm, QStringLiteral("Peri_trb_desc"));
    Cale_hoj = Ctrl_new<QTableWidget>(Cale_frm, QStringLiteral("Cale_hoj"));
    Form_mes(Cale_hoj);
    Cale_hoj->setSelectionMode(QAbstractItemView::ContiguousSelection);
    Ocup_ind = Ctrl_new<QProgressBar>(Cale_frm, QStringLiteral("Ocup_ind"));
    // A range of 0 to 1 with value 0 draws an empty bar; a range of 0 to 0 would make Qt show its
    // moving busy indicator.
    Ocup_ind->setMaximum(1);
    Ocup_ind->setValue(0);
    static_cast<QBoxLayout*>(Cale_frm->layout())->addStretch();
    // Hidden only for now: Prof_cho shows this frame and the day list, and Espe_cho decides
    // afterwards whether they stay visible.
    Cale_frm->hide();

    // The day list and the extra-slot panel (appointmentbookday.cpp).
    Turn_frm = top.frame(QStringLiteral("Turn_frm"), QStringLiteral("&Turnos"), {5, 1}, Lay::Stack);
    Turn_bar = Tool_new(Turn_frm, QStringLiteral("Turn_bar"),
                        {Act::Nuevo, Act::Eliminar, Act::Sep, Act::Ver, Act::Sep, Act::AltoRed, Act::AltoAmp},
                        [this](const QString& word) { Turn_bar_Click(word); });
    Turn_lvw = Ctrl_new<QTreeWidget>(Turn_frm, QStringLiteral("Turn_lvw"));
    Turn_lvw->setRootIsDecorated(false);
    Turn_lvw->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The titles split into nine columns, 0 to 8, the first two untitled. "Profesional" is column
    // 2, the number Prof_cho uses to hide it, so a column added before it must change that number
    // too.
    Cols_lvw(Turn_lvw, QStringLiteral("||Profesional|<Hora     |<C.U.I.C   |<Apellido y Nombres                "
                                      "|<Observaciones                                  |<Usuario     "
                                      "|<Fecha              "));
    Turn_act = Fram_add(Turn_frm, QStringLiteral("Turn_act"), QString(), Lay::Row);
    // Five characters hold a full hour such as 09:30; the event filter has it checked by Vali_hor
    // when the box loses the focus.
    Turn_dat = Narr_box(Ctrl_new<QLineEdit>(Turn_act, QStringLiteral("Turn_dat(0)")), 5); // an hour, HH:mm
    Turn_acc = {Ctrl_new<QPushButton>(Turn_act, QStringLiteral("Turn_acc(0)"), QStringLiteral(" V")),
                Ctrl_new<QPushButton>(Turn_act, QStringLiteral("Turn_acc(1)"), QStringLiteral("X"))};
    Turn_act->hide();
    Turn_frm->hide();
    top.stretchRow(5);
    top.stretch(1);

    // The confirmation panel of a give or a cancel: the slot and the patient on the left, the
    // charges beside them (stacked, the panel would be taller than a 1366x768 screen's room).
    Ctur_frm = Fram_new(this, QStringLiteral("Ctur_frm"), QStringLiteral("Confirmación"));
    layOut(Ctur_frm, Lay::Stack);
    Clav_trb = Hide_box(Ctur_frm, QStringLiteral("Clav_trb"));
    Prof_trb = Hide_box(Ctur_frm, QStringLiteral("Prof_trb"));
    QGroupBox* cturSides = Fram_add(Ctur_frm, QString(), QString(), Lay::Row);
    cturSides->setFlat(true);
    QGroupBox* cturSlot = Fram_add(cturSides, QString(), QString(), Lay::Rows);
    cturSlot->setFlat(true);
    Fech_trb = Show_box(addText(cturSlot, QStringLiteral("Fech_trb"), QStringLiteral("Fecha / Hora :")));
    Hora_trb = Show_box(addText(cturSlot, QStringLiteral("Hora_trb"), QString()));
    Nomb_prf = Show_box(addText(cturSlot, QStringLiteral("Nomb_prf"), QStringLiteral("Profesional :")));
    Ptur_trb = Show_box(Long_box(addText(cturSlot, QStringLiteral("Ptur_trb"), QStringLiteral("Paciente :")),
                                 QStringLiteral("PACIENTE_PRIN"), QStringLiteral("paci_pac")));
    Nomb_ptr = Show_box(addText(cturSlot, QStringLiteral("Nomb_ptr"), QString()));
    Obse_trb = Long_box(addText(cturSlot, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones :")),
                        QStringLiteral("TURNOS_PRIN"), QStringLiteral("obse_tur"));
    Impr_trb_turn = addCheck(cturSlot, QStringLiteral("Impr_trb_turn"), QStringLiteral("Imprime Ticket"));
    Mctu_frm = Fram_add(cturSlot, QStringLiteral("Mctu_frm"), QStringLiteral("Motivo"));
    Mctu_cbx = Ctrl_new<QComboBox>(Mctu_frm, QStringLiteral("Mctu_cbx"));
    Ctrl_new<QLabel>(cturSlot, QString(), QStringLiteral("Histórico de Turnos :"));
    This_lvw = Ctrl_new<QTreeWidget>(cturSlot, QStringLiteral("This_lvw"));
    This_lvw->setRootIsDecorated(false);
    Cols_lvw(This_lvw, QStringLiteral("|<Fecha           |<Hora    |<Profesional            "));
    // These two are never picked from by the user: Paci_rfs gives each at most one item. They
    // carry the patient's coverage and plan to the charges and to the coverage summary.
    Obra_cbx = Hide_box<QComboBox>(Ctur_frm, QStringLiteral("Obra_cbx"));
    Plan_cbx = Hide_box<QComboBox>(Ctur_frm, QStringLiteral("Plan_cbx"));
    auto* chargesBox = Ctrl_new<QWidget>(cturSides, QString());
    new QVBoxLayout(chargesBox);
    // Takes the two hidden combos and Prof_trb as pointers, so all three must have been created by
    // now.
    charges_ = new BookCharges(chargesBox, Obra_cbx, Plan_cbx, Prof_trb);
    QGroupBox* cturButtons = Fram_add(Ctur_frm, QStringLiteral("Ctur_bot"), QString(), Lay::Row);
    cturButtons->setFlat(true);
    Ctur_acc = {Ctrl_new<QPushButton>(cturButtons, QStringLiteral("Ctur_acc(0)"), QStringLiteral(" V")),
                Ctrl_new<QPushButton>(cturButtons, QStringLiteral("Ctur_acc(1)"), QStringLiteral("X"))};
    // Whether this panel is visible is also state: closeEvent refuses to close the book while it
    // shows, and Escape or F12 then acts as its "X" button.
    Ctur_frm->hide();
    addToBody(Ctur_frm);

    // The waiting list of the professional of a freed slot.
    Espe_frm = Fram_new(this, QStringLiteral("Espe_frm"), QStringLiteral("Lista de Espera"));
    layOut(Espe_frm, Lay::Stack);
    Espe_hoj = Ctrl_new<QTableWidget>(Espe_frm, QStringLiteral("Espe_hoj"));
    Espe_hoj->verticalHeader()->hide();
    Espe_hoj->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Espe_hoj->setSelectionBehavior(QAbstractItemView::SelectRows);
    QGroupBox* espeButtons = Fram_add(Espe_frm, QStringLiteral("Espe_bot"), QString(), Lay::Row);
    espeButtons->setFlat(true);
    Espe_acc = {Ctrl_new<QPushButton>(espeButtons, QStringLiteral("Espe_acc(0)"), QStringLiteral(" V")),
                Ctrl_new<QPushButton>(espeButtons, QStringLiteral("Espe_acc(1)"), QStringLiteral("X"))};
    Espe_frm->hide();
    addToBody(Espe_frm);
    // In all three pairs index 0 confirms and index 1 closes. The click handlers and the calls
    // made from the event filter, such as Ctur_acc_Click(1) for Escape, depend on that order.
    for (const auto& pair : {Turn_acc, Ctur_acc, Espe_acc})
        Tips_ctl({{pair[0], QStringLiteral("Confirmar")}, {pair[1], QStringLiteral("Cerrar")}});

    // The bound is the length of the four button lists; i is captured by value, so each button
    // keeps its own index.
    for (int i = 0; i < 2; ++i) {
        connect(Paci_acc[i], &QPushButton::clicked, this, [this, i] { Paci_acc_Click(i); });
        connect(Turn_acc[i], &QPushButton::clicked, this, [this, i] { Turn_acc_Click(i); });
        connect(Ctur_acc[i], &QPushButton::clicked, this, [this, i] { Ctur_acc_Click(i); });
        connect(Espe_acc[i], &QPushButton::clicked, this, [this, i] { Espe_acc_Click(i); });
    }
    for (int i = 0; i < 3; ++i)
        connect(Adic_acc[i], &QPushButton::clicked, this, [this, i] { Adic_acc_Click(i); });
    // The summary is read again at each click, by the coverage held in Obra_cbx, so it follows the
    // patient last loaded. The frame's "X" only hides it.
    connect(Cobe_acc, &QPushButton::clicked, this, [this] {
        DetC_frm->show();
        const QString text =
            Rspt_sql(QStringLiteral("select deta_obd_rtfs from [OBRASOCI_DETA] where obra_rgt=") + Codn_cbx(Obra_cbx));
        DetC_trb->setHtml(text);
    });
    connect(DetC_acc, &QPushButton::clicked, DetC_frm, &QWidget::hide);
    // Refilling a combo also changes its current index. Without the filling_ test, the clearing
    // and adding of items would start Espe_cho or Prof_cho halfway through a refill.
    connect(Espe_cbx, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_)
            Espe_cho();
    });
    connect(Prof_cbx, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_)
            Prof_cho();
    });
    connect(Cale_hoj, &QTableWidget::currentCellChanged, this, [this] { Cale_ent(); });
    // A double click is passed on as Return, so mouse and keyboard share one path through
    // Turn_key; the waiting list does the same with its confirm button.
    connect(Turn_lvw, &QTreeWidget::itemDoubleClicked, this, [this] { Turn_key(Qt::Key_Return); });
    connect(Espe_hoj, &QTableWidget::cellDoubleClicked, this, [this] { Espe_acc_Click(0); });
    // The filter needs focus changes from the patient and hour boxes, and key presses from the
    // calendar, the day list and the waiting list.
    for (QWidget* w : QList<QWidget*>{Paci_trb, Cale_hoj, Turn_lvw, Turn_dat, Espe_hoj})
        w->installEventFilter(this);
    setMasterLookup(Prof_cbx, QStringLiteral("VC"), QStringLiteral("PROF"));
    setMasterLookup(Paci_trb, QStringLiteral("VAA"), QStringLiteral("PACI"));

    Tips_ctl({{Paci_acc[0], QStringLiteral("Nuevo Paciente")}});
    // The buttons are looked up by their word, and calendarButton may give null, hence the test
    // before the hint is set.
    for (const auto& [word, hint] :
         QList<QPair<QString, QString>>{{Act::Retroceso, QStringLiteral("Mes Anterior")},
                                        {Act::Avance, QStringLiteral("Mes Siguiente")},
                                        {Act::Nuevo, QStringLiteral("Agregar Disponibilidad")},
                                        {Act::Eliminar, QStringLiteral("Eliminar Disponibilidad")},
                                        {Act::Cortar, QStringLiteral("Cortar Ocupación")},
                                        {Act::Pegar, QStringLiteral("Pegar Ocupación")}})
        if (QAction* a = calendarButton(word))
            a->setToolTip(hint);
    for (QAction* a : Turn_bar->actions()) {
        const QString word = a->data().toString();
        if (word == Act::Nuevo)
            a->setToolTip(QStringLiteral("Nuevo Sobreturno"));
        else if (word == Act::Ver)
            a->setToolTip(QStringLiteral("Ver Datos del Paciente"));
        else if (word == Act::AltoRed)
            a->setToolTip(QStringLiteral("Ocultar Ocupados"));
        else if (word == Act::AltoAmp)
            a->setToolTip(QStringLiteral("Exhibir Todos"));
    }
    Tabi_ord({Paci_frm, Paci_trb, Efec_frm, Espe_cbx, Prof_cbx, Cale_frm, Cale_hoj, Turn_lvw, Turn_dat, Turn_acc[0],
              Turn_acc[1], Espe_hoj, Obse_trb, Mctu_cbx, Ctur_acc[0], Ctur_acc[1]});

    // The month shown starts as the current one; "Pegar" waits for a cut.
    Peri_trb->setText(clockNow().date().toString(QStringLiteral("MM/yyyy")));
    // Prof_cho switches the add, delete and cut buttons with the professional but leaves this one
    // alone, so it stays disabled when another professional is chosen.
    if (QAction* paste = calendarButton(Act::Pegar))
        paste->setEnabled(false);

    // Both combos are filled with the handlers held back; one direct call of Espe_cho afterwards
    // does the work a change of selection would have done.
    filling_ = true;
    // Only the specialities of professionals who give appointments.
    Llen_mae(Espe_cbx, QStringLiteral("ESPECIAL_PRIN"), QStringLiteral("<TODAS>"), false,
             QStringLiteral("exists (select 1 from [PROFESIO_PRIN] p where p.espe_prf = espe_esp and p.turn_prf = 1 "
                            "and p.anul is null)"));
    Llen_mae(Mctu_cbx, QStringLiteral("MOTICATU_PRIN"), QStringLiteral("<NINGUNO>"));
    filling_ = false;
    Espe_cho();
    // A book of one professional opens on him, with the effector fixed.
    if (Prof_cbx->count() == 2) {
        const Recordset only = Abre_rst(QStringLiteral("select prof_prf, espe_prf from [PROFESIO_PRIN] "
                                                       "where turn_prf=1 and anul is null order by nomb_prf"));
        if (!only.eof()) {
            // The speciality has to be selected first. filling_ is off here, so its change runs
            // Espe_cho, which refills Prof_cbx; a professional selected before that would be lost
            // in the refill.
            Sele_cbx(Espe_cbx, only.text(1));
            Sele_cbx(Prof_cbx, only.text(0));
            // Disabled combos keep their selection, so effector and the tests on Prof_cbx go on
            // working. F6 then has no enabled target and moves nothing.
            Espe_cbx->setEnabled(false);
            Prof_cbx->setEnabled(false);
            Prof_cbx->setFocusPolicy(Qt::NoFocus);
        }
    }
}

FrmTURN::~FrmTURN() = default;

// Professional first, speciality second. Either is empty while its combo stands on the entry for
// all.
turnos::Effector FrmTURN::effector() const { return {Codi_cbx(Prof_cbx).text(), Codi_cbx(Espe_cbx).text()}; }

void FrmTURN::Espe_cho()
{
    // An empty code means all specialities: the condition on espe_prf is then left out and the
    // list offers every professional who gives appointments.
    const QString espe = Codi_cbx(Espe_cbx).text();
    filling_ = true;
    Llen_cbx(Prof_cbx,
             QStringLiteral("select prof_prf, nomb_prf from [PROFESIO_PRIN] where turn_prf=1 and anul is null")
                 + (espe.isEmpty() ? QString() : QStringLiteral(" and espe_prf=") + Lite_txt(espe))
                 + QStringLiteral(" order by nomb_prf"),
             QString(), QStringLiteral("<TODOS>"));
    filling_ = false;
    // Called directly because the refill above ran with the handler held back, although the chosen
    // professional may have changed with it.
    Prof_cho();
    // Must come after Prof_cho, which shows both frames without a condition. With "<TODAS>" they
    // end up hidden here; picking a professional later runs Prof_cho alone, and they appear.
    Cale_frm->setVisible(!espe.isEmpty());
    Turn_frm->setVisible(!espe.isEmpty());
}

void FrmTURN::Prof_cho()
{
    // Availability and extra slots belong to one professional, so their buttons work only with one
    // chosen. The column with the professional's name is the reverse: it shows only while the list
    // can mix several.
    const bool chosen = !Codi_cbx(Prof_cbx).isEmpty();
    Turn_lvw->setColumnHidden(2, chosen);
    for (const QLatin1String word : {Act::Nuevo, Act::Eliminar, Act::Cortar})
        if (QAction* a = calendarButton(word))
            a->setEnabled(chosen);
    for (QAction* a : Turn_bar->actions())
        if (a->data().toString() == Act::Nuevo)
            a->setEnabled(chosen);
    Cale_frm->show();
    Turn_frm->show();
    Cale_lle(QStringLiteral("C"));
}

void FrmTURN::Paci_lee()
{
    // The number is normalised even when the box is disabled; the search and the refresh are only
    // for a box the user can edit.
    Paci_trb->setText(Norm_txt(Paci_trb->text()));
    if (!Paci_trb->isEnabled())
        return;
    Nomb_pac->setText(Paci_fnc(Paci_trb, QStringLiteral("N"), true, clockNow().date()));
    // A name returned by Paci_fnc is the sign that the number belongs to a patient, and only then
    // is the record behind it read.
    if (!Nomb_pac->text().isEmpty())
        Paci_rfs();
}

void FrmTURN::Paci_rfs()
{
    // Emptied before anything is read, so figures of the previous patient do not stay beside a
    // blank number.
    for (QLineEdit* e : {Comp_trb_soli, Comp_trb_canc, Comp_trb_ause, Cobe_trb})
        e->clear();
    if (Paci_trb->text().isEmpty())
        return;
    const turnos::PatientRecord r = turnos::Paci_cmp(Paci_trb->text());
    // A zero count leaves its box empty.
    const auto count = [](int n) { return n ? QString::number(n) : QString(); };
    Comp_trb_soli->setText(count(r.requested));
    Comp_trb_canc->setText(count(r.cancelled));
    Comp_trb_ause->setText(count(r.absent));
    Cobe_trb->setText(r.coverageText);
    // The hidden holders of the current coverage and plan: one item, chosen, or none.
    for (const auto& [holder, code] : {std::pair{Obra_cbx, r.coverage}, std::pair{Plan_cbx, r.plan}}) {
        // Clearing comes first so that a patient without a plan does not keep the plan of the one
        // before. With coverage 12 and no plan, Obra_cbx ends with the single item 12 selected and
        // Plan_cbx with no item.
        holder->clear();
        if (!code.isEmpty()) {
            Agre_cbx(holder, code, code);
            holder->setCurrentIndex(0);
        }
    }
}

void FrmTURN::Paci_acc_Click(int index)
{
    // Button 0 opens an empty patient card in its "new" mode and returns; button 1 falls to the
    // test below and opens the card of the patient in the box, provided Paci_fnc finds one.
    if (index == 0) {
        Paci_trb->setFocus();
        auto* card = new FrmPACI;
        Most_frm(card, QStringLiteral("0"), QString(), true, Act::Nuevo);
        return;
    }
    if (!Paci_fnc(Paci_trb, QStringLiteral("O")).isEmpty())
        FrmPACI::Ver_pac(Paci_trb->text());
}

Form* FrmTURN::Otro_frm(const QString& form, const QString& area)
{
    // The queries, the attendance desk and the waiting list are forms of their own, opened by name
    // with the book's patient.
    Form* f = newForm(form);
    // A name that gives no form is reported here and answered with null, so callers only test the
    // pointer and need no message of their own.
    if (!f) {
        Mens_box(notAvailableText(form), MB::Exclamation);
        return nullptr;
    }
    // The area goes into a label named "Area_fij", if the form has one. The text set there is how
    // the same query form is opened for different uses.
    if (auto* a = f->findChild<QLabel*>(QStringLiteral("Area_fij")); a && !area.isEmpty())
        a->setText(area);
    // The boxes are matched by object name. Renaming Paci_trb or Nomb_pac here or in the opened
    // form breaks the hand-over without any error, because a box that is not found is skipped. The
    // form is returned unshown, so the caller can still fill more.
    for (QLineEdit* mine : {Paci_trb, Nomb_pac})
        if (auto* box = f->findChild<QLineEdit*>(mine->objectName()))
            box->setText(mine->text());
    return f;
}

void FrmTURN::Adic_acc_Click(int index)
{
    // Button 0 opens the history and needs a patient that Paci_fnc can find; button 1 opens the
    // attendance form and asks for nothing; button 2 opens the waiting list and needs both a
    // patient and a professional.
    if (index == 0) {
        if (Paci_fnc(Paci_trb, QStringLiteral("O")).isEmpty()) {
            Mens_box(QStringLiteral("Indique el Paciente !!"), MB::Critical);
            return;
        }
        if (Form* f = Otro_frm(QStringLiteral("FrmCTUR"), QStringLiteral("TXA")))
            Most_frm(f);
    } else if (index == 1) {
        if (Form* f = Otro_frm(QStringLiteral("FrmATUR")))
            Most_frm(f);
    } else {
        if (Paci_trb->text().trimmed().isEmpty()) {
            Mens_box(QStringLiteral("Indique el Paciente !!"), MB::Critical);
            return;
        }
        if (!Cbx_req(Prof_cbx)) {
            Falt_inf(QStringLiteral("Indique el Profesional !!"), MB::Critical);
            return;
        }
        if (Form* f = Otro_frm(QStringLiteral("FrmTLES"))) {
            // The box gets the professional's code, not the record key; FrmTLES turns it into the
            // key with Prof_key when the entry is accepted. It is written before the form is
            // shown.
            if (auto* box = f->findChild<QLineEdit*>(QStringLiteral("Prof_trb")))
                box->setText(Codi_cbx(Prof_cbx).text());
            if (auto* box = f->findChild<QLineEdit*>(QStringLiteral("Nomb_prf")))
                box->setText(Text_cbx(Prof_cbx));
            Most_frm(f);
        }
    }
}

void FrmTURN::closeEvent(QCloseEvent* e)
{
    // No closing while a give or a cancel waits for its confirmation.
    if (Ctur_frm->isVisible()) {
        e->ignore();
        return;
    }
    Form::closeEvent(e);
}

bool FrmTURN::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::FocusOut && watched == Paci_trb) {
        // Switching to another window or opening a popup also takes the focus away, though the
        // user has not finished with the box. Those cases are left out, as is the time the waiting
        // list is showing; otherwise the patient would be read in the middle of typing.
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !Espe_frm->isVisible())
            Paci_lee();
    } else if (e->type() == QEvent::FocusIn && watched == Paci_trb) {
        Sele_txt(Paci_trb);
    } else if (e->type() == QEvent::FocusOut && watched == Turn_dat && Turn_act->isVisible()) {
        // The hour is checked only while its panel is open, so hiding the panel with the box still
        // focused does not set off the check.
        LineField f(Turn_dat);
        Vali_hor(f, QStringLiteral("N"));
    } else if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const int key = k->key();
        const bool shift = k->modifiers() & Qt::ShiftModifier;
        // The extra-slot panel is closed before the confirmation if both are visible, one panel
        // for each press. With neither open the key goes on to the base form.
        if (key == Qt::Key_F12 || key == Qt::Key_Escape) {
            if (Turn_act->isVisible()) {
                Turn_acc_Click(1);
                return true;
            }
            if (Ctur_frm->isVisible()) {
                Ctur_acc_Click(1);
                return true;
            }
        }
        // Shift+F5 opens the attendance form; Shift+F6 and Shift+F7 open the same query form with
        // the area "ESP" or "ATE". The key is swallowed even when the form could not be made,
        // since Otro_frm has already told the user.
        if (shift && (key == Qt::Key_F5 || key == Qt::Key_F6 || key == Qt::Key_F7)) {
            const bool desk = key == Qt::Key_F5;
            if (Form* other = Otro_frm(desk ? QStringLiteral("FrmATUR") : QStringLiteral("FrmCTUR"),
                                       desk                ? QString()
                                       : key == Qt::Key_F6 ? QStringLiteral("ESP")
                                                           : QStringLiteral("ATE")))
                Most_frm(other);
            return true;
        }
        // Jumps to the professional, the calendar or the day list. The key is used up even if the
        // target cannot take the focus, so the base form never sees these three without Shift.
        if (!shift && (key == Qt::Key_F6 || key == Qt::Key_F7 || key == Qt::Key_F8)) {
            QWidget* to = key == Qt::Key_F6   ? static_cast<QWidget*>(Prof_cbx)
                          : key == Qt::Key_F7 ? static_cast<QWidget*>(Cale_hoj)
                                              : static_cast<QWidget*>(Turn_lvw);
            if (to->isVisible() && to->isEnabled() && Parametros->isEnabled())
                to->setFocus();
            return true;
        }
        if (!shift && key == Qt::Key_F5) {
            // In the patient box F5 moves on to the next control, and losing the focus that way
            // makes Paci_lee read the patient. From the other watched controls it leads back to
            // the box.
            if (watched == Paci_trb)
                focusNextChild();
            else if (Paci_trb->isVisible() && Paci_trb->isEnabled() && Parametros->isEnabled())
                Paci_trb->setFocus();
            return true;
        }
        if (watched == Cale_hoj) {
            // Only the keypad's signs move the month. The same signs on the main keys carry text
            // and so reach the last test of this block, which refills the day list.
            if (key == Qt::Key_Minus && (k->modifiers() & Qt::KeypadModifier)) {
                Peri_mov(-1);
                return true;
            }
            if (key == Qt::Key_Plus && (k->modifiers() & Qt::KeypadModifier)) {
                Peri_mov(1);
                return true;
            }
            // The same condition that enables the calendar's buttons in Prof_cho, repeated because
            // a key press does not go through them.
            if (key == Qt::Key_Insert && !Codi_cbx(Prof_cbx).isEmpty()) {
                Disp_agr();
                return true;
            }
            if (key == Qt::Key_Delete && !Codi_cbx(Prof_cbx).isEmpty()) {
                Disp_eli();
                return true;
            }
            // No return here: the day list is refilled and the grid still gets the key for its own
            // handling.
            if (key == Qt::Key_Return || key == Qt::Key_Enter || !k->text().isEmpty())
                Turn_lle();
        }
        if (watched == Turn_lvw) {
            const QString text = k->text();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Insert || key == Qt::Key_Delete
                || text == QLatin1String("+") || text == QLatin1String("-")) {
                // The signs are recognised by their text, so main keys and keypad act alike, and
                // are turned into key codes because Turn_key takes nothing else. The listed keys
                // stop here and do not reach the list.
                Turn_key(text == QLatin1String("+") ? Qt::Key_Plus : text == QLatin1String("-") ? Qt::Key_Minus : key);
                return true;
            }
        }
        // Enter stands for the confirm button, as the double click does; taking the key here keeps
        // the table from handling it as well.
        if (watched == Espe_hoj && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            Espe_acc_Click(0);
            return true;
        }
    }
    return Form::eventFilter(watched, e);
}

} // namespace velmor
