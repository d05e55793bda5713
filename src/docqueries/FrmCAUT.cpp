/*
 * Runs the authorisation queue window: the filter controls become a caut::QueueFilter,
 * caut::Cons_aut answers with lines, and each line becomes a row with the document key in column
 * 0. The double click, the toolbar and the export then work on those rows. A new area or a new
 * kind of view empties the list, so its rows do not outlive the choice they were read for.
 * Authorising itself is left to the document form, which Tild_aut fills in a fixed order and then
 * shows with Act::Autorizar.
 */
#include "docqueries/FrmCAUT.h"

#include "admin/dispatch.h"
#include "core/literals.h"
#include "core/sqlexec.h"
#include "docqueries/queryoutput.h"
#include "documents/docform/FrmGENE.h"
#include "documents/docform/recordopening.h"
#include "framework/FrmMDIS.h"
#include "framework/activity.h"
#include "framework/combos.h"
#include "framework/listviews.h"
#include "framework/progress.h"
#include "framework/queryframes.h"
#include "framework/seams.h"
#include "framework/startparams.h"
#include "framework/twips.h"
#include "framework/vocabulary.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolBar>
#include <QTreeWidget>

namespace velmor {

namespace {

// A value written into a control of the document form before it shows.
void write(Form* form, const char* name, const QString& value)
{
    // A name the form does not have gives a null pointer; all three casts then give null and
    // nothing is written, without notice. Labels and text boxes take the value as their text,
    // while a combo takes it through Sele_cbx, so its entries have to be there first.
    QWidget* w = form->findChild<QWidget*>(QLatin1String(name));
    if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(value);
    else if (auto* box = qobject_cast<QLineEdit*>(w))
        box->setText(value);
    else if (auto* combo = qobject_cast<QComboBox*>(w))
        Sele_cbx(combo, value);
}

} // namespace

FrmCAUT::FrmCAUT() : Form(QStringLiteral("FrmCAUT"), QStringLiteral("AUTORIZACIÓN DE COMPROBANTES"))
{
    setStretch(QStringLiteral("VH"));
    setRightsFree(true);
    Arma_bar({});

    Parametros = Fram_new(this, QStringLiteral("Parametros"), QString());
    Parametros->setFlat(true);
    addToBody(Parametros);
    Grid filters(Parametros);
    QGroupBox* Atcm_frm =
        filters.frame(QStringLiteral("Atcm_frm"), QStringLiteral("Área de Tipo de Comprobante"), {0, 0}, Lay::Stack);
    Atcm_cbx = Ctrl_new<QComboBox>(Atcm_frm, QStringLiteral("Atcm_cbx"));
    Deta_frm = filters.put(
        new OptionGroup(Parametros, QStringLiteral("Deta_frm"), QStringLiteral("Exhibición"),
                        {{QStringLiteral("Deta_trb_comp"), QStringLiteral("&Comprobantes"), QStringLiteral("C")},
                         {QStringLiteral("Deta_trb_arti"), QStringLiteral("&Artículos"), QStringLiteral("A")}}),
        0, 1);
    Deta_trb_comp = Deta_frm->button(QStringLiteral("C"));
    Deta_trb_arti = Deta_frm->button(QStringLiteral("A"));
    Esta_frm = filters.put(
        new OptionGroup(Parametros, QStringLiteral("Esta_frm"), QStringLiteral("Estado"),
                        {{QStringLiteral("Esta_trb_pend"), QStringLiteral("&Pendientes"), QStringLiteral("P")},
                         {QStringLiteral("Esta_trb_auto"), QStringLiteral("&Autorizadas"), QStringLiteral("A")}}),
        0, 2);
    Peri_frm = filters.frame(QStringLiteral("Peri_frm"), QStringLiteral("Período"), {0, 3}, Lay::Rows);
    const Period period = Peri_add(this, Peri_frm);
    Fini_trb = period.from;
    Ffin_trb = period.to;
    filters.stretch(4);

    const Results results = Arma_res(QStringLiteral("Detalle de Comprobantes"),
                                     {Act::Actualizar, Act::Sep, Act::VerComprobante, Act::Sep, Act::Tildar, Act::Sep,
                                      Act::VistaPreliminar, Act::Imprimir, Act::Guardar, Act::Publicar, Act::Enviar},
                                     [this](const QString& word) { command(word); });
    Anal_bar = results.bar;
    Anal_lvw = results.list;
    Anal_lvw->setRootIsDecorated(false);
    Dblc_lvw(Anal_lvw, [this] {
        if (Anal_lvw->topLevelItemCount() == 0)
            Mens_box(QStringLiteral("HV"));
        else if (!selectedKey().isEmpty())
            Comp_abr(selectedKey());
    });
    // Events of the list reach eventFilter first, where Tecl_act decides whether they start the
    // query.
    Anal_lvw->installEventFilter(this);

    Tabi_ord({Atcm_cbx, Deta_trb_comp, Deta_trb_arti, Esta_frm->button(QStringLiteral("P")),
              Esta_frm->button(QStringLiteral("A")), Fini_trb, Ffin_trb, Anal_lvw});
    const QDate today = seams().now().date();
    Fini_trb->setDate(today);
    Ffin_trb->setDate(today);
    // The period frame shows with code "A" alone. Both handlers are attached after the list
    // exists, since setColumns works on Anal_lvw.
    Esta_frm->onChange([this](const QString& code) { Peri_frm->setVisible(code == QLatin1String("A")); });
    Deta_frm->onChange([this](const QString&) { setColumns(); });
    Esta_frm->setCode(QStringLiteral("P"));
    // Hidden outright, as setColumns is called outright below, so that the opening state holds
    // whether or not setCode runs the handlers.
    Peri_frm->hide();
    Deta_frm->setCode(QStringLiteral("C"));
    setColumns();
    Llen_cbx(Atcm_cbx, caut::Area_sql(par().Urgt_par), QString());
    // Connected after the fill, so the index changes made while loading do not reach Atcm_chg. An
    // index of -1 means that no entry is chosen, and there is no area to look up.
    connect(Atcm_cbx, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            Atcm_chg();
    });
    Tips_ctl({{Anal_lvw, QStringLiteral("Hoja de Resultados de la Consulta")}});
    for (QAction* a : Anal_bar->actions())
        if (a->data().toString() == Act::Tildar)
            a->setToolTip(QStringLiteral("Autorizar"));
    // A twip is 1/1440 of an inch, so 11400 by 7200 is about 7.9 by 5 inches.
    resize(twipsToPx(11400), twipsToPx(7200));
}

// A disabled Parametros is the sign of a query in progress: Cons_eje is handed the frame, and
// eventFilter reads this to keep a second query from starting inside the first.
bool FrmCAUT::running() const { return !Parametros->isEnabled(); }

bool FrmCAUT::eventFilter(QObject* watched, QEvent* e)
{
    // The event goes on to Form whether or not it started a query.
    if (Tecl_act(this, watched, e) && !running())
        Cons_aut();
    return Form::eventFilter(watched, e);
}

void FrmCAUT::Atcm_chg()
{
    setWindowTitle(Capt_mod(
        QStringLiteral("AUTORIZACIÓN DE COMPROBANTES ")
        + Rspt_sql(QStringLiteral("select nomb_atc from [AREATCOM_PRIN] where atcm_atc=") + Cods_cbx(Atcm_cbx))));
    Anal_lvw->clear();
}

caut::View FrmCAUT::view() const
{
    return caut::viewOf(Deta_trb_comp->isChecked(), Deta_trb_arti->isChecked(), Deta_trb_arti->text());
}

void FrmCAUT::setColumns()
{
    const caut::View v = view();
    // With View::None the former headings stay. The rows go in either case, as their cells were
    // made for the former columns.
    if (v != caut::View::None)
        Cols_lvw(Anal_lvw, caut::Cols_spec(v));
    Anal_lvw->clear();
}

void FrmCAUT::Cons_aut()
{
    Cons_eje(Parametros, Anal_bar, [this] {
        // The dates are copied for pending documents too, although their period frame is hidden;
        // `granted` tells the two cases apart.
        caut::QueueFilter f;
        f.area = Codi_cbx(Atcm_cbx).text();
        f.granted = Esta_frm->code() == QLatin1String("A");
        f.from = Fini_trb->date();
        f.to = Ffin_trb->date();
        f.userKey = par().Urgt_par;
        f.amountMask = inicio().Fevl_par;
        f.quantityMask = inicio().Fecn_par;
        f.priceMask = inicio().Fepr_par;
        // Read before the list is cleared, so the former rows stay in place until the new lines
        // are at hand.
        const QList<caut::QueueLine> lines = caut::Cons_aut(view(), f);
        Acti_vnt(QStringLiteral("A"), QStringLiteral("IIH"));
        Anal_lvw->clear();
        for (const caut::QueueLine& l : lines) {
            // The key goes first, so cells[0] lands in column 1 and cells[1] in column 2;
            // selectedKey and command count on these places.
            QList<QVariant> values{l.key};
            for (const QString& c : l.cells)
                values << c;
            Agre_lvw(Anal_lvw, values);
        }
    });
}

QString FrmCAUT::selectedKey() const
{
    const QTreeWidgetItem* item = Anal_lvw->currentItem();
    return item ? item->text(0) : QString();
}

void FrmCAUT::command(const QString& word)
{
    // Tested ahead of the empty list, because an empty list is just when a query is needed.
    if (word == Act::Actualizar) {
        Cons_aut();
        return;
    }
    if (Anal_lvw->topLevelItemCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    if (isOutput(word)) {
        // The caption and the bar's tag are kept and put back whether or not Sali_cns lets the
        // export run, so the window ends as it began.
        const QString caption = windowTitle();
        const QString tag = Comm_bar()->tag();
        if (Sali_cns(this, word))
            Expo_aut();
        setWindowTitle(caption);
        Comm_bar()->setTag(tag);
        return;
    }
    const QTreeWidgetItem* item = Anal_lvw->currentItem();
    if (!item)
        return;
    if (word == Act::VerComprobante) {
        Comp_abr(item->text(0));
        return;
    }
    // Column 2 holds the second cell of the line. A row with nothing there cannot be authorised
    // but can still be opened, since that command is handled above.
    if (item->text(2).isEmpty())
        return;
    if (word == Act::Tildar)
        Tild_aut(item->text(0).toInt());
}

void FrmCAUT::Tild_aut(int document)
{
    // One missing authorisation is enough to stop here, before any form is made.
    const QStringList missing = caut::Falt_aut(document, par().Urgt_par);
    if (!missing.isEmpty()) {
        Mens_box(caut::Falt_msg(missing), MB::Critical);
        return;
    }
    Relo_cur(true);
    const std::optional<caut::QueuedDocument> doc = caut::Comp_lee(document);
    // `form` is set only when the document was found, so each use of `doc` below has a value
    // behind it. A document not found, or a form that newForm does not give, ends the method
    // without opening a window.
    Form* form = doc ? newForm(QStringLiteral("FrmGENE")) : nullptr;
    if (form) {
        // The area first: the form fills its document types from it, and the type is chosen among them.
        write(form, "Atcm_fij", doc->area);
        if (auto* gene = qobject_cast<FrmGENE*>(form))
            gene->Area_chg();
        write(form, "Sucu_fij", doc->branch);
        // The type's key is left to the form: it takes the key and the point frame of a type an
        // opener chose, and a key written here would hide the point the document is found by.
        write(form, "Txxx_cbx", doc->type);
        write(form, "Emis_trb", doc->point);
        write(form, "Nume_trb", doc->number);
        write(form, "Tent_trb", doc->entityType);
        write(form, "Enti_trb", doc->entityCode);
    }
    // Reached with or without a form, so the Relo_cur(true) above is undone before the document
    // form shows.
    Relo_cur(false);
    if (form)
        Most_frm(form, QStringLiteral("AAA"), QString(), true, Act::Autorizar);
}

void FrmCAUT::Expo_aut()
{
    // The layout comes from the option buttons; since setColumns empties the list when they
    // change, a filled list and its layout agree.
    Expo_lst(Anal_bar, Anal_lvw, QStringLiteral("FrmCAUT"), queueLayout(view()), Fini_trb->date(), Ffin_trb->date(),
             false);
}

} // namespace velmor
