/*
 * Shows one medicine of the vademecum on a read-only card and supplies the look-up functions that
 * other forms call on their boxes. A card made by open gets its code first and reads it when its
 * frame is activated; the read ends in Medi_lee, which fills the three lists and the fields. From
 * the therapeutic action and drug lists, Alte_bus fills a floating panel of alternatives, and
 * Alte_ver opens another card from it. The look-ups wrap the searches of the logic layer into the
 * Found form that Look_fnc takes.
 */
#include "clinical/vademecum/FrmMEDI.h"

#include "framework/bindings.h"

#include "admin/dispatch.h"
#include "clinical/vademecum/logic/medicinelookups.h"
#include "clinical/vademecum/vademecumgrids.h"
#include "core/recordset.h"
#include "framework/FrmMDIS.h"
#include "framework/activity.h"
#include "framework/combos.h"
#include "framework/lookups.h"
#include "framework/masterlookup.h"
#include "framework/vocabulary.h"
#include "lookups/FrmAVIS.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>

namespace velmor {

namespace {

// Passes the code on only when the match was made by name. A medicine matched by its code leaves
// that member empty, as the control already holds the right text.
Found asFound(const MedicineFound& m) { return {m.found, m.cancelled, m.byName ? m.code : QString(), m.name, {}}; }

} // namespace

// The search runs inside the lambda, but its result is kept in `found` out here, because the alert
// test needs the code and the alerts flag, which the returned name does not carry. If Look_fnc
// never calls the search, `found` keeps its initial state and no alert window opens.
QString Medi_fnc(QWidget* control, const QString& obligation, int coverage, bool alerts)
{
    Q_UNUSED(coverage)
    MedicineFound found;
    const QString name = Look_fnc(control, obligation, [&found](const QString& typed) {
        found = Medi_bus(typed);
        return asFound(found);
    });
    // Alerts open only for a medicine that was found, is not cancelled, has alerts and whose name
    // Look_fnc returned. The code comes from the search, not from the control, so it is the real
    // one even when a name was typed.
    if (alerts && found.found && !found.cancelled && found.alerts && !name.isEmpty())
        FrmAVIS::open(QStringLiteral("MEDI"), found.code, found.name);
    return name;
}

QString Prsn_fnc(QWidget* control, const QString& medicine, const QString& obligation, const QString& filter)
{
    Q_UNUSED(filter)
    // No check-only mode here: an empty obligation requires the number like any other.
    const QString flag = obligation.isEmpty() ? QStringLiteral("O") : obligation;
    // The medicine is captured by reference, which holds because the lambda is used only during
    // this call. An empty optional becomes "not found" with an empty name; no replacement code is
    // set, since presentations are searched by number only.
    return Look_fnc(control, flag, [&medicine](const QString& typed) {
        const auto name = Prsn_bus(medicine, typed);
        Found f;
        f.found = name.has_value();
        f.name = name.value_or(QString());
        return f;
    });
}

QString Drog_fnc(QWidget* control, const QString& obligation, bool alerts)
{
    Q_UNUSED(alerts)
    return Look_fnc(control, obligation, [](const QString& typed) { return asFound(Drog_bus(typed)); });
}

// Builds the card from top to bottom: code box, data fields, tabs with their grids, then the
// floating alternatives, and last the code read that ties the code box to Medi_lee. The code read
// comes after the widgets its fill function writes to.
FrmMEDI::FrmMEDI() : Form(QStringLiteral("FrmMEDI"), QStringLiteral("VADEMÉCUM"))
{
    Arma_bar({Act::Ver, Act::Sep, Act::Aceptar});
    Medi_trb = Long_box(addCode(QStringLiteral("Medi_frm"), QStringLiteral("Medi_trb")),
                        QStringLiteral("MEDICAME_PRIN"), QStringLiteral("medi_med"));

    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"), {0, 0, 1, 2});
    QGroupBox* labo = grid.frame(QStringLiteral("Labo_frm"), QStringLiteral("Laboratorio"), 1, 0, 1, 2);
    Labo_trb = Ctrl_new<QLineEdit>(labo, QStringLiteral("Labo_trb"));
    Nomb_lab = Ctrl_new<QLineEdit>(labo, QStringLiteral("Nomb_lab"));
    // The layout is made only if the frame came without one, since a widget can hold just one. The
    // same test guards the two link frames below.
    if (!labo->layout())
        new QHBoxLayout(labo);
    labo->layout()->addWidget(Labo_trb);
    labo->layout()->addWidget(Nomb_lab);
    Orig_frm =
        grid.put(new OptionGroup(Datos(), QStringLiteral("Orig_frm"), QStringLiteral("Origen"),
                                 {{QStringLiteral("Orig_trb(0)"), QStringLiteral("Nacional"), QStringLiteral("N")},
                                  {QStringLiteral("Orig_trb(1)"), QStringLiteral("Importado"), QStringLiteral("I")}}),
                 2, 0);
    Vent_frm =
        grid.put(new OptionGroup(Datos(), QStringLiteral("Vent_frm"), QStringLiteral("Modalidad de Venta"),
                                 {{QStringLiteral("Vent_trb(0)"), QStringLiteral("Libre"), QStringLiteral("L")},
                                  {QStringLiteral("Vent_trb(1)"), QStringLiteral("Con Receta"), QStringLiteral("R")}}),
                 2, 1);
    QGroupBox* psic = grid.frame(QStringLiteral("Psic_frm"), QStringLiteral("Psicofármaco"), 3, 0);
    Psic_trb = Vade_sld(psic, QStringLiteral("Psic_trb"), 4);
    QGroupBox* estu = grid.frame(QStringLiteral("Estu_frm"), QStringLiteral("Estupefaciente"), 3, 1);
    Estu_trb = Vade_sld(estu, QStringLiteral("Estu_trb"), 3);
    // The card only displays data, so these boxes stay selectable for copying but cannot be typed
    // in.
    for (QLineEdit* box : {Nomb_trb, Labo_trb, Nomb_lab})
        box->setReadOnly(true);

    Detalle = grid.add<QTabWidget>(QStringLiteral("Detalle"), 4, 0, 1, 2);
    QWidget* pres = Page_add(Detalle, QStringLiteral("Pres_tab"), QStringLiteral("&Presentaciones"));
    Pres_hoj = Vade_hoj(pres, QStringLiteral("Pres_hoj"), VadeGrid::Presentations);
    QWidget* links = Page_add(Detalle, QStringLiteral("Tera_tab"), QStringLiteral("&Acciones Terapéuticas / Drogas"));
    QGroupBox* tera = Fram_new(links, QStringLiteral("Tera_frm"), QStringLiteral("Acciones Terapéuticas"));
    QGroupBox* drog = Fram_new(links, QStringLiteral("Drog_frm"), QStringLiteral("Drogas"));
    for (QGroupBox* f : {tera, drog}) {
        if (!f->layout())
            new QVBoxLayout(f);
        links->layout()->addWidget(f);
    }
    // The lambda reaches Tera_hoj through `this` when the button is pressed, not when the bar is
    // made, so the grid can be created after its bar. The drug bar below relies on the same.
    Tera_bar = Tool_new(tera, QStringLiteral("Tera_bar"), {Act::Buscar}, [this](const QString& word) {
        if (word == Act::Buscar)
            Alte_bus(Tera_hoj, QLatin1Char('T'));
    });
    Vade_tip(Tera_bar);
    Tera_hoj = Vade_hoj(tera, QStringLiteral("Tera_hoj"), VadeGrid::Links);
    Drog_bar = Tool_new(drog, QStringLiteral("Drog_bar"), {Act::Buscar}, [this](const QString& word) {
        if (word == Act::Buscar)
            Alte_bus(Drog_hoj, QLatin1Char('D'));
    });
    Vade_tip(Drog_bar);
    Drog_hoj = Vade_hoj(drog, QStringLiteral("Drog_hoj"), VadeGrid::Links);

    // The alternatives float over the data, hidden until a search fills them.
    // Their bar and close button share the top row: made first, then laid out in it.
    Alte_frm = Fram_new(this, QStringLiteral("Alte_frm"), QString());
    Alte_bar = Tool_new(Alte_frm, QStringLiteral("Alte_bar"), {Act::Ver}, [this](const QString& word) {
        if (word == Act::Ver)
            Alte_ver();
    });
    Vade_tip(Alte_bar);
    Alte_acc = Ctrl_new<QPushButton>(Alte_frm, QStringLiteral("Alte_acc(0)"), QStringLiteral("X"));
    auto* alte = new QVBoxLayout(Alte_frm);
    auto* top = new QHBoxLayout;
    alte->addLayout(top);
    top->addWidget(Alte_bar);
    top->addStretch();
    top->addWidget(Alte_acc);
    Alte_hoj = Vade_hoj(Alte_frm, QStringLiteral("Alte_hoj"), VadeGrid::Alternatives);
    // Closing only hides the panel. The grid keeps its rows until the next search empties it.
    connect(Alte_acc, &QPushButton::clicked, Alte_frm, &QWidget::hide);
    Tips_ctl({{Alte_acc, QStringLiteral("Cerrar")}});
    addToBody(Alte_frm);
    Alte_frm->hide();

    CodeRead read;
    read.code = Medi_trb;
    read.kind = QStringLiteral("Medicamento");
    // Supplies the query for the code typed; the row it yields goes to the fill function below,
    // which must also cope with a null row.
    read.sql = [](const QString& code) { return Medi_sel(code); };
    read.fill = [this](const Recordset* row) { Medi_lee(row); };
    setCodeRead(read);
    setEntry(Inicial_frm(), Medi_trb);
    Sele_foc(Medi_trb);
    Busq_box(Medi_trb, QStringLiteral("MEDI"));
    Tabi_ord({Medi_trb, Nomb_trb, Labo_trb, Orig_frm->buttons().first(), Vent_frm->buttons().first(), Psic_trb,
              Estu_trb, Alte_hoj, Detalle});
    resize(760, 560);
}

// Returns null when newForm gives no form or one of another class, so callers that use the result
// must test it. Otherwise the code is handed over through Ver_cod, and the reading itself is left
// to frameActivation.
FrmMEDI* FrmMEDI::open(const QString& code)
{
    auto* card = qobject_cast<FrmMEDI*>(newForm(QStringLiteral("FrmMEDI")));
    if (!card)
        return nullptr;
    card->Ver_cod(code);
    return card;
}

void FrmMEDI::frameActivation(bool active)
{
    // The base class handles the activation first, so the tests below see the state it leaves.
    Form::frameActivation(active);
    // Opened in "Ver" on the code its opener wrote: the medicine is read at once.
    if (active && action() == Act::Ver && !Datos()->isEnabled() && !Medi_trb->text().isEmpty()
        && Medi_trb->isEnabled()) {
        // The focus goes to the code box before leaveChecks, which then runs as if the user were
        // leaving that box. Once the data frame is enabled the condition above fails, so a later
        // activation does not read the card again.
        Medi_trb->setFocus(Qt::OtherFocusReason);
        leaveChecks();
    }
}

// The lists of the code read, then the medicine's fields (cleared when it has no card).
void FrmMEDI::Medi_lee(const Recordset* row)
{
    // The lists depend only on the code in the box, not on `row`, so they are refilled even when
    // the medicine has no card.
    const QString code = Medi_trb->text();
    Vade_lle(Pres_hoj, VadeGrid::Presentations, Pres_lst(code));
    Vade_lle(Tera_hoj, VadeGrid::Links, Tera_lst(code));
    Vade_lle(Drog_hoj, VadeGrid::Links, Drog_lst(code));
    // A null row gives a default card, whose values overwrite those of the medicine shown before.
    const MedicineCard card = row ? Medi_car(*row) : MedicineCard();
    Nomb_trb->setText(card.name);
    Labo_trb->setText(card.laboratory);
    Nomb_lab->setText(card.laboratoryName);
    Vade_niv(Psic_trb, card.psychotropic);
    Vade_niv(Estu_trb, card.narcotic);
    // Any other stored origin or sale mode shows as the first option.
    Orig_frm->setCode(card.origin == QLatin1String("I") ? QStringLiteral("I") : QStringLiteral("N"));
    Vent_frm->setCode(card.sale == QLatin1String("R") ? QStringLiteral("R") : QStringLiteral("L"));
}

// Searches the medicines that share the link chosen in `grid`; `kind` is 'T' from the therapeutic
// actions and 'D' from the drugs.
void FrmMEDI::Alte_bus(QTableWidget* grid, QChar kind)
{
    // The button works as a switch: pressed while the panel is open, it closes it and searches
    // nothing, whichever of the two bars it came from.
    if (!Alte_frm->isHidden()) {
        Alte_frm->hide();
        return;
    }
    if (grid->rowCount() == 0)
        return;
    // Emptied before the panel is shown, so that the rows of an earlier search do not appear
    // beside the new request.
    Vade_lle(Alte_hoj, VadeGrid::Alternatives, {});
    Alte_frm->show();
    Acti_vnt(QStringLiteral("I"), QStringLiteral("Requiriendo Información al Servidor de Datos"));
    // Column 1 of the link grid supplies the search key, so a change to that grid's columns must
    // be matched here.
    const VadeRows rows = Alte_lst(kind, Vade_cel(grid, 1));
    Acti_vnt(QStringLiteral("A"), QStringLiteral("Incorporando Información a la Hoja de Trabajo"));
    Vade_lle(Alte_hoj, VadeGrid::Alternatives, rows);
    Vade_mrg(Alte_hoj, {2, 5});
    Acti_vnt(QStringLiteral("F"), QString());
    Alte_hoj->setFocus();
}

// Opens a further card and leaves this one as it is. An empty list does nothing.
void FrmMEDI::Alte_ver()
{
    if (Alte_hoj->rowCount() > 0)
        open(Vade_cel(Alte_hoj, 0));
}

} // namespace velmor
