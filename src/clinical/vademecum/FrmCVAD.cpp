/*
 * Runs a search by medicine or by drug and fills the tabs with what the vademecum look-ups return.
 * Form_cam chooses which search box and tabs are shown, and when the user leaves a box,
 * eventFilter calls Medi_ver or Drog_ver, which normalise the code, resolve its name and load the
 * grids. From the results, Medi_bar_Click opens a second window of this class and passes it a code
 * and a mark in the hidden Area_trb, which frameActivation consumes. Link_bar_Click serves both
 * links lists and fills the alternatives panel, from which Alte_bar_Click opens a medicine.
 */
#include "clinical/vademecum/FrmCVAD.h"

#include "admin/dispatch.h"
#include "clinical/vademecum/FrmMEDI.h"
#include "clinical/vademecum/logic/vademecumviews.h"
#include "clinical/vademecum/vademecumgrids.h"
#include "core/literals.h"
#include "framework/FrmMDIS.h"
#include "framework/activity.h"
#include "framework/combos.h"
#include "framework/lookups.h"
#include "framework/panels.h"
#include "framework/typing.h"
#include "framework/vocabulary.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>

namespace velmor {

namespace {

// Texts for the two phases of a slow search: Acti_vnt gets "I" with Reading before the query, "A"
// with Filling before the grid is loaded, and "F" with an empty text at the end.
const QString Reading = QStringLiteral("Requiriendo Información al Servidor de Datos");
const QString Filling = QStringLiteral("Incorporando Información a la Hoja de Trabajo");

// Returns the widget's box layout, making one if it has none. `row` counts only when the layout is
// made: a widget that already has a box keeps its direction. Use it on widgets with a box layout
// or none, since Qt does not replace a layout already set.
QBoxLayout* boxOf(QWidget* w, bool row = false)
{
    if (auto* l = qobject_cast<QBoxLayout*>(w->layout()))
        return l;
    // The casts give both branches one type; QHBoxLayout* and QVBoxLayout* have no common type for
    // the conditional by themselves.
    return row ? static_cast<QBoxLayout*>(new QHBoxLayout(w)) : static_cast<QBoxLayout*>(new QVBoxLayout(w));
}

} // namespace

FrmCVAD::FrmCVAD() : Form(QStringLiteral("FrmCVAD"), QStringLiteral("CONSULTA DE VADEMÉCUM"))
{
    Arma_bar({});
    setRightsFree(true);

    Parametros = Fram_new(this, QStringLiteral("Parametros"), QString());
    QBoxLayout* params = boxOf(Parametros, true);
    // The last text of each option is the code that setCode takes and that onChange hands to
    // Form_cam, so "M" and "D" here must match the tests there.
    Form_frm = new OptionGroup(Parametros, QStringLiteral("Form_frm"), QStringLiteral("Forma de Búsqueda"),
                               {{QStringLiteral("Form_trb(0)"), QStringLiteral("Medicamento"), QStringLiteral("M")},
                                {QStringLiteral("Form_trb(1)"), QStringLiteral("Monodroga"), QStringLiteral("D")}});
    params->addWidget(Form_frm);
    Medi_frm = Fram_new(Parametros, QStringLiteral("Medi_frm"), QStringLiteral("Medicamento"));
    // boxOf is called here for its side effect: it gives the frame a horizontal layout before the
    // first box is made, and parentWidget() then returns that same frame.
    Medi_trb = Ctrl_new<QLineEdit>(boxOf(Medi_frm, true)->parentWidget(), QStringLiteral("Medi_trb"));
    Long_txt(Medi_trb, 7);
    Nomb_med = Ctrl_new<QLineEdit>(Medi_frm, QStringLiteral("Nomb_med"));
    params->addWidget(Medi_frm, 1);
    Mono_frm = Fram_new(Parametros, QStringLiteral("Mono_frm"), QStringLiteral("Monodroga"));
    Drog_trb = Ctrl_new<QLineEdit>(boxOf(Mono_frm, true)->parentWidget(), QStringLiteral("Drog_trb"));
    Long_txt(Drog_trb, 6);
    Nomb_dro = Ctrl_new<QLineEdit>(Mono_frm, QStringLiteral("Nomb_dro"));
    params->addWidget(Mono_frm, 1);
    for (QLineEdit* box : {Nomb_med, Nomb_dro})
        box->setReadOnly(true);
    // Carries the mark "AUT" from the window that opens this one to frameActivation; it is empty
    // in a window opened without a medicine.
    Area_trb = Hide_box(this, QStringLiteral("Area_trb"));
    addToBody(Parametros);

    // A query window: its results are always there to be looked through.
    QGroupBox* d = Datos();
    d->setEnabled(true);
    growFrame(d);
    Detalle = Ctrl_new<QTabWidget>(d, QStringLiteral("Detalle"));
    if (!d->layout())
        boxOf(d)->addWidget(Detalle);
    // The order in which the pages are added fixes their indexes, which Form_cam uses as plain
    // numbers: 0 for this one, then 1 to 3 for the details, presentations and links pages. A page
    // inserted between them means changing Form_cam too.
    QWidget* medi = Page_add(Detalle, QStringLiteral("Medi_tab"), QStringLiteral("&Medicamentos"));
    Medi_bar = Tool_new(medi, QStringLiteral("Medi_bar"), {Act::Ver}, [this](const QString& w) { Medi_bar_Click(w); });
    Vade_tip(Medi_bar);
    Medi_hoj = Vade_hoj(medi, QStringLiteral("Medi_hoj"), VadeGrid::Medicines);

    QWidget* gene = Page_add(Detalle, QStringLiteral("Gene_tab"), QStringLiteral("&Detalles Generales"));
    Orig_frm = new OptionGroup(gene, QStringLiteral("Orig_frm"), QStringLiteral("Origen"),
                               {{QStringLiteral("Orig_trb(0)"), QStringLiteral("Nacional"), QStringLiteral("N")},
                                {QStringLiteral("Orig_trb(1)"), QStringLiteral("Importado"), QStringLiteral("I")}});
    Vent_frm = new OptionGroup(gene, QStringLiteral("Vent_frm"), QStringLiteral("Modalidad de Venta"),
                               {{QStringLiteral("Vent_trb(0)"), QStringLiteral("Libre"), QStringLiteral("L")},
                                {QStringLiteral("Vent_trb(1)"), QStringLiteral("Con Receta"), QStringLiteral("R")}});
    QGroupBox* psic = Fram_new(gene, QStringLiteral("Psic_frm"), QStringLiteral("Psicofármaco"));
    Psic_trb = Vade_sld(psic, QStringLiteral("Psic_trb"), 4);
    QGroupBox* estu = Fram_new(gene, QStringLiteral("Estu_frm"), QStringLiteral("Estupefaciente"));
    Estu_trb = Vade_sld(estu, QStringLiteral("Estu_trb"), 3);
    QGroupBox* labo = Fram_new(gene, QStringLiteral("Labo_frm"), QStringLiteral("Laboratorio"));
    Labo_trb = Ctrl_new<QLineEdit>(boxOf(labo, true)->parentWidget(), QStringLiteral("Labo_trb"));
    Nomb_lab = Ctrl_new<QLineEdit>(labo, QStringLiteral("Nomb_lab"));
    for (QLineEdit* box : {Labo_trb, Nomb_lab})
        box->setReadOnly(true);
    for (QWidget* w : std::initializer_list<QWidget*>{Orig_frm, Vent_frm, psic, estu, labo})
        gene->layout()->addWidget(w);

    QWidget* pres = Page_add(Detalle, QStringLiteral("Pres_tab"), QStringLiteral("&Presentaciones"));
    Pres_hoj = Vade_hoj(pres, QStringLiteral("Pres_hoj"), VadeGrid::Presentations);

    QWidget* links = Page_add(Detalle, QStringLiteral("Tera_tab"), QStringLiteral("&Acciones Terapéuticas / Drogas"));
    const QStringList words{Act::Nuevo, Act::Abrir, Act::Eliminar, Act::Ver, Act::Buscar, Act::Pegar};
    QGroupBox* tera = Fram_new(links, QStringLiteral("Tera_frm"), QStringLiteral("Acciones Terapéuticas"));
    boxOf(tera);
    links->layout()->addWidget(tera);
    // The lambda captures only `this`, so the grid, panel and entry list are read from the members
    // at the click. That lets the bar be made first, as entryPanel below needs both bar and grid
    // to exist.
    Tera_bar = Tool_new(tera, QStringLiteral("Tera_bar"), words, [this](const QString& w) {
        Link_bar_Click(w, Tera_bar, Tera_hoj, Tera_act, Tera_dat, QLatin1Char('T'));
    });
    Vade_tip(Tera_bar);
    Tera_hoj = Vade_hoj(tera, QStringLiteral("Tera_hoj"), VadeGrid::Links);
    Tera_act = entryPanel(tera, QStringLiteral("Tera"), Tera_dat, Tera_bar, Tera_hoj);
    QGroupBox* drog = Fram_new(links, QStringLiteral("Drog_frm"), QStringLiteral("Drogas"));
    boxOf(drog);
    links->layout()->addWidget(drog);
    Drog_bar = Tool_new(drog, QStringLiteral("Drog_bar"), words, [this](const QString& w) {
        Link_bar_Click(w, Drog_bar, Drog_hoj, Drog_act, Drog_dat, QLatin1Char('D'));
    });
    Vade_tip(Drog_bar);
    Drog_hoj = Vade_hoj(drog, QStringLiteral("Drog_hoj"), VadeGrid::Links);
    Drog_act = entryPanel(drog, QStringLiteral("Drog"), Drog_dat, Drog_bar, Drog_hoj);

    // The alternatives' bar and close button share the top row: made first, then laid out in it.
    Alte_frm = Fram_new(links, QStringLiteral("Alte_frm"), QString());
    Alte_bar =
        Tool_new(Alte_frm, QStringLiteral("Alte_bar"), {Act::Ver}, [this](const QString& w) { Alte_bar_Click(w); });
    Vade_tip(Alte_bar);
    auto* close = Ctrl_new<QPushButton>(Alte_frm, QStringLiteral("Alte_acc(0)"), QStringLiteral("X"));
    QBoxLayout* alte = boxOf(Alte_frm);
    auto* top = new QHBoxLayout;
    alte->addLayout(top);
    top->addWidget(Alte_bar);
    top->addStretch();
    top->addWidget(close);
    Alte_hoj = Vade_hoj(Alte_frm, QStringLiteral("Alte_hoj"), VadeGrid::Alternatives);
    links->layout()->addWidget(Alte_frm);
    connect(close, &QPushButton::clicked, Alte_frm, &QWidget::hide);
    Tips_ctl({{close, QStringLiteral("Cerrar")}});
    Alte_frm->hide();

    // Form_cam is also called outright, so the first view is right whether or not setCode reports
    // a change. Running it twice for the same code gives the same view.
    Form_frm->onChange([this](const QString& code) { Form_cam(code); });
    Form_frm->setCode(QStringLiteral("M"));
    Form_cam(QStringLiteral("M"));
    Sele_foc(Medi_trb);
    Sele_foc(Drog_trb);
    Busq_box(Medi_trb, QStringLiteral("MEDI"));
    // The search matches on the drug's name but returns its code first. Rows are sorted by name
    // before the limit, so a broad search shows the first 1000 names in that order.
    setLookup(Drog_trb, [this] {
        Busq_abr(QString(), Drog_trb,
                 QStringLiteral("select [DROGAS_PRIN].drog_dro, [DROGAS_PRIN].nomb_dro from [DROGAS_PRIN] "
                                "where [DROGAS_PRIN].nomb_dro like #tecl# order by [DROGAS_PRIN].nomb_dro limit 1000"));
    });
    Tabi_ord({Medi_trb, Drog_trb});
    resize(820, 600);
}

// An entry panel of a links list: three boxes for its first columns, "Confirmar" and "Cerrar".
// The window stores nothing: what the panel changes stays on the screen.
QWidget* FrmCVAD::entryPanel(QWidget* parent, const QString& prefix, QList<QWidget*>& entry, QToolBar* bar,
                             QTableWidget* grid)
{
    // The prefix names every control: with "Tera" they are Tera_act, Tera_dat(0) to Tera_dat(2),
    // Tera_acc(0) and Tera_acc(1). The boxes are appended to `entry`, so the caller's list must
    // start empty.
    auto* panel = Ctrl_new<QWidget>(parent, prefix + QStringLiteral("_act"));
    auto* row = new QHBoxLayout(panel);
    for (int i = 0; i < 3; ++i)
        entry << Ctrl_new<QLineEdit>(panel, QStringLiteral("%1_dat(%2)").arg(prefix).arg(i));
    row->setStretchFactor(entry.last(), 1);
    auto* ok = Ctrl_new<QPushButton>(panel, prefix + QStringLiteral("_acc(0)"), QStringLiteral("Confirmar"));
    auto* cancel = Ctrl_new<QPushButton>(panel, prefix + QStringLiteral("_acc(1)"), QStringLiteral("Cerrar"));
    Tips_ctl({{ok, QStringLiteral("Confirmar")}, {cancel, QStringLiteral("Cerrar")}});
    // `entry` is captured by reference and used at each click, so it must live as long as the
    // panel. Both callers pass a member list; a local one would dangle.
    connect(ok, &QPushButton::clicked, this,
            [bar, grid, panel, &entry] { Item_hoj_ok(bar, grid, panel, entry, true); });
    connect(cancel, &QPushButton::clicked, this, [bar, grid, panel] { Item_hoj_nok(bar, grid, panel); });
    panel->hide();
    return panel;
}

void FrmCVAD::frameActivation(bool active)
{
    Form::frameActivation(active);
    // Opened from another query window on a medicine: it is shown at once, once.
    if (active && Area_trb->text() == QLatin1String("AUT")) {
        // Cleared before the search, so that another activation, even one arriving while Medi_ver
        // runs, finds no mark and does not search again.
        Area_trb->clear();
        Medi_trb->setFocus();
        Medi_ver();
    }
}

// Only a focus loss that leftByUser accepts starts a look-up. The event is not consumed: it goes
// on to the base class, whose answer is returned.
bool FrmCVAD::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::FocusOut && leftByUser(e)) {
        if (watched == Medi_trb)
            Medi_ver();
        else if (watched == Drog_trb)
            Drog_ver();
    }
    return Form::eventFilter(watched, e);
}

void FrmCVAD::Form_cam(const QString& code)
{
    // Any code but "D" counts as a medicine search, an empty one included. "M" hides tab 0, shows
    // 1 to 3 and selects 1; "D" shows tab 0 alone.
    const bool medicine = code != QLatin1String("D");
    Medi_frm->setVisible(medicine);
    Mono_frm->setVisible(!medicine);
    Detalle->setTabVisible(0, !medicine);
    for (int t = 1; t <= 3; ++t)
        Detalle->setTabVisible(t, medicine);
    // Set last because hiding the current tab makes Qt select another one by itself.
    Detalle->setCurrentIndex(medicine ? 1 : 0);
}

void FrmCVAD::Medi_ver()
{
    // The code is normalised in the box itself, because the look-up below receives the box and not
    // a text.
    Medi_trb->setText(Norm_txt(Medi_trb->text()));
    // With the box disabled the name is not looked up again, and the one already shown decides
    // whether the search goes on.
    if (Medi_trb->isEnabled())
        Nomb_med->setText(Medi_fnc(Medi_trb, QStringLiteral("O")));
    if (Nomb_med->text().isEmpty())
        return;
    const QString code = Medi_trb->text();
    const MedicineCard card = Medi_car(code);
    Labo_trb->setText(card.laboratory);
    Nomb_lab->setText(card.laboratoryName);
    if (!card.found)
        Nomb_med->clear();
    else
        Nomb_med->setText(card.name);
    Vade_niv(Psic_trb, card.psychotropic);
    Vade_niv(Estu_trb, card.narcotic);
    // Each group has just two codes, so any other stored value falls back to the first: an empty
    // origin shows as "N" and an empty sale as "L".
    Orig_frm->setCode(card.origin == QLatin1String("I") ? QStringLiteral("I") : QStringLiteral("N"));
    Vent_frm->setCode(card.sale == QLatin1String("R") ? QStringLiteral("R") : QStringLiteral("L"));
    Vade_lle(Pres_hoj, VadeGrid::Presentations, Pres_lst(code));
    Vade_lle(Tera_hoj, VadeGrid::Links, Tera_lst(code));
    Vade_lle(Drog_hoj, VadeGrid::Links, Drog_lst(code));
}

void FrmCVAD::Drog_ver()
{
    Drog_trb->setText(Norm_txt(Drog_trb->text()));
    if (Drog_trb->isEnabled())
        Nomb_dro->setText(Drog_fnc(Drog_trb, QStringLiteral("O")));
    if (Nomb_dro->text().isEmpty())
        return;
    // Emptied before the query, so the previous drug's rows are not on screen under the new name
    // while the data is read.
    Vade_lle(Medi_hoj, VadeGrid::Medicines, {});
    Acti_vnt(QStringLiteral("I"), Reading);
    const VadeRows rows = Mono_lst(Drog_trb->text());
    Acti_vnt(QStringLiteral("A"), Filling);
    Vade_lle(Medi_hoj, VadeGrid::Medicines, rows);
    Vade_mrg(Medi_hoj, {2, 5});
    Acti_vnt(QStringLiteral("F"), QString());
}

void FrmCVAD::Medi_bar_Click(const QString& word)
{
    if (word != Act::Ver || Medi_hoj->rowCount() == 0)
        return;
    auto* other = qobject_cast<FrmCVAD*>(newForm(QStringLiteral("FrmCVAD")));
    if (!other)
        return;
    // Search form, mark and code must all be in place before Most_frm shows the window, since its
    // frameActivation reads the mark and then searches for the code.
    other->Form_frm->setCode(QStringLiteral("M"));
    other->Area_trb->setText(QStringLiteral("AUT"));
    other->Medi_trb->setText(Vade_cel(Medi_hoj, 0));
    Most_frm(other, QStringLiteral("0"), QString(), false, QString());
}

// Shared by the actions and drugs lists, which differ in the controls passed and in `kind`, 'T' or
// 'D'. Item_hoj gets every word first; only Buscar goes on to the alternatives.
void FrmCVAD::Link_bar_Click(const QString& word, QToolBar* bar, QTableWidget* grid, QWidget* panel,
                             const QList<QWidget*>& entry, QChar kind)
{
    Item_hoj(word, bar, grid, panel, entry);
    if (word != Act::Buscar)
        return;
    // Buscar works as a switch on one panel shared by both lists. If it shows alternatives for an
    // action, Buscar on the drugs bar only closes it, and a second press searches for the drug.
    if (!Alte_frm->isHidden()) {
        Alte_frm->hide();
        return;
    }
    if (grid->rowCount() == 0)
        return;
    Vade_lle(Alte_hoj, VadeGrid::Alternatives, {});
    Alte_frm->show();
    Acti_vnt(QStringLiteral("I"), Reading);
    // `kind` tells Alte_lst which sort of code it gets, as both lists keep theirs in column 1 of
    // the same grid layout.
    const VadeRows rows = Alte_lst(kind, Vade_cel(grid, 1));
    Acti_vnt(QStringLiteral("A"), Filling);
    Vade_lle(Alte_hoj, VadeGrid::Alternatives, rows);
    // Laboratories merge after an action's search; once on, a column stays merged.
    Vade_mrg(Alte_hoj, kind == QLatin1Char('T') ? QList<int>{2, 5} : QList<int>{2});
    Acti_vnt(QStringLiteral("F"), QString());
    Alte_hoj->setFocus();
}

void FrmCVAD::Alte_bar_Click(const QString& word)
{
    // The row count is checked first, so no cell is read from an empty grid.
    if (word == Act::Ver && Alte_hoj->rowCount() > 0)
        FrmMEDI::open(Vade_cel(Alte_hoj, 0));
}

} // namespace velmor
