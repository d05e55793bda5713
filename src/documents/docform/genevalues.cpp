// The document form's section: the values list, the value detail and the value paste.
#include "documents/docform/genevalues.h"

#include "admin/dispatch.h"
#include "core/literals.h"
#include "core/params.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "core/values.h"
#include "documents/docform/FrmGENE.h"
#include "documents/docform/logic/documentcolumns.h"
#include "documents/docform/logic/documentposting.h"
#include "documents/docform/logic/documenttotals.h"
#include "documents/docform/logic/valuelines.h"
#include "documents/entitylookup.h"
#include "documents/masters/doctypelookups.h"
#include "documents/taxidlookups.h"
#include "framework/FrmMDIS.h"
#include "framework/activity.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/commandbar.h"
#include "framework/convert.h"
#include "framework/exchange.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/panels.h"
#include "framework/startparams.h"
#include "framework/typing.h"
#include "framework/vocabulary.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <tuple>

namespace velmor {

namespace {

using namespace ValueCol;

// A value's amount read whole for the column that stores it (a blank reads 0), or kept as typed
// and told.
std::optional<Decimal> valueAmount(InputField& box)
{
    return Valr_col(box, QStringLiteral("Importe"), QStringLiteral("VALORES_DETA"), QStringLiteral("impo_vad"));
}

const QString Area_evb = QStringLiteral("EVB");
// The entity type of a bank account. A value under it counts as an own cheque, which Nume_ing
// checks against the account's cheque books rather than as a value received.
const QString Cue = QStringLiteral("CUE");
// 105 twips, the step the arrow keys move the values panel by.
constexpr int PanelStep = 7;

// A plain substring test on the whole list, so letter case counts and an empty word is found in
// any list.
bool listed(const QString& list, const QString& word) { return list.contains(word); }

QString amountMask() { return inicio().Fevl_par; }

QString named(const FrmGENE& form, const char* name) { return Ctrl_txt(form, QLatin1String(name)); }

// Blank text or text that is no whole number gives 0, since toInt returns 0 when it cannot read.
int namedKey(const FrmGENE& form, const char* name) { return named(form, name).trimmed().toInt(); }

QString area(const FrmGENE& form) { return named(form, "Atcm_fij"); }

QString numberText(const Decimal& d) { return d.normalized().toString(); }

} // namespace

// Writes one line of a values list from texts indexed by ValueCol. Nuevo appends a line and
// empties the entry boxes; any other action rewrites the current line, or does nothing when there
// is none. `columns` is a copy, so texts taken from the boxes survive their being emptied here.
void Valo_ren(QTreeWidget* list, const QList<QLineEdit*>& fields, const QString& action, QStringList columns)
{
    if (!list)
        return;
    // Callers may pass a shorter list: it is padded with blanks so that every index used below
    // exists.
    while (columns.size() < Count)
        columns << QString();
    QTreeWidgetItem* item = nullptr;
    if (action == Act::Nuevo) {
        item = new QTreeWidgetItem;
        list->addTopLevelItem(item);
        list->setCurrentItem(item);
        item->setSelected(true);
        for (QLineEdit* box : fields)
            if (box)
                box->clear();
    } else {
        item = list->currentItem();
    }
    if (!item)
        return;
    // A line written here is the user's: no longer the one the totals proposed and replace.
    item->setData(Movi, Qt::UserRole, QVariant());
    // Fech, Impo and Cuen are left out of this loop because they are converted or worked out
    // below. A column left out of both places would stay blank on a new line and keep its old text
    // on a reopened one.
    for (int c : {Movi, Tipo, Tent, Enti, Nomb, Nume, Clea, Ctas, Mone, Obse, Iden, Emis, CajPr, CajSc, Nint, Secu})
        item->setText(c, columns[c]);
    // A date that reads is rewritten in DateShape; one that does not read goes into the line as it
    // was typed, so nothing is lost without a sign.
    const std::optional<DateReading> day = readDate(columns[Fech].trimmed());
    item->setText(Fech, day ? day->date.toString(DateShape) : columns[Fech]);
    // The exact amount stays in the cell whatever the mask shows.
    const Decimal amount = Valr_mon(columns[Impo]);
    item->setText(Impo, formatNumber(amount, amountMask()));
    item->setData(Impo, CellRole::Value, QVariant::fromValue(amount));
    // The account is worked out afresh from the movement's type, main cash box and entity each
    // time the line is written; a text passed in columns[Cuen] is not used.
    item->setText(Cuen, Cuen_val(true, columns[Tipo], columns[CajPr].trimmed().toInt(), columns[Tent], columns[Enti]));
}

// Puts the cash value proposed by the totals into the value detail, and only into an empty one: a
// single line entered by the user is enough to keep the proposal out. FrmGENE::Tota_cal removes
// its earlier proposal before it comes here, and compares the line count before and after to know
// whether to tag the new last line as proposed.
void Vaco_pro(FrmGENE& form, const ProposedValue& value)
{
    auto* list = form.findChild<QTreeWidget*>(QStringLiteral("Vaco_lvw"));
    if (!list || list->topLevelItemCount() > 0)
        return;
    // The boxes are found by name because this runs outside the section object. One that is not
    // found stays null in the list, and Valo_ren skips it.
    QList<QLineEdit*> fields;
    for (int i = 0; i < Fields; ++i)
        fields << form.findChild<QLineEdit*>(QStringLiteral("Vaco_dat(%1)").arg(i));
    QStringList columns(Count);
    columns[Movi] = value.movement;
    columns[Tipo] = value.type;
    columns[Fech] = named(form, "Fech_trb");
    columns[Mone] = value.currency;
    columns[Impo] = value.amount.toString();
    columns[CajPr] = named(form, "Caja_cbx_prin");
    columns[CajSc] = named(form, "Caja_cbx_secu");
    Valo_ren(list, fields, Act::Nuevo, columns);
}

DocumentSection* Gene_valo(FrmGENE& form) { return new GeneValues(form); }

// Builds the same panel twice, once on page 1 for the values and once on page 2 for the value
// detail. The import button exists only in the first, so its tool tip and signal are set after
// both builds.
GeneValues::GeneValues(FrmGENE& form) : DocumentSection(form)
{
    build(valo_, form.Detalle_page(1), QStringLiteral("Valo_frm_comp"), QStringLiteral("Valo"), 0);
    build(vaco_, form.Detalle_page(2), QStringLiteral("Deva_frm"), QStringLiteral("Vaco"), 1);
    // The value detail is shown by the payment condition, for a cash one.
    vaco_.frame->hide();
    // A hidden box that holds the document's usual movement. Valo_foc copies it into a new value
    // that has none yet, and the value detail proposes the amount still to cover only when it
    // reads "I".
    Tipo_trb_mval = Hide_box(valo_.frame, QStringLiteral("Tipo_trb_mval"));

    Valo_acc_impo->setToolTip(QStringLiteral("Pegar Valores en Cartera"));
    Valo_acc_impo->hide();
    connect(Valo_acc_impo, &QToolButton::clicked, this, &GeneValues::Valo_acc_impo_Click);
}

// Makes one panel: the bar, the list and the entry frame with its boxes, options and buttons, in
// that order. `prefix` starts the names by which other code finds the controls, such as Vaco_lvw
// or Vaco_dat(3). `cuitIndex` numbers the Cuit_acc button and also picks the tab: 0 is Valores,
// anything else Detalle.
void GeneValues::build(Panel& p, QWidget* page, const QString& frameName, const QString& prefix, int cuitIndex)
{
    p.tab = cuitIndex == 0 ? Valores : Detalle;
    const bool detail = p.tab == Detalle;
    p.frame = Fram_new(page, frameName, QStringLiteral("Detalle de Valores"));
    if (QLayout* l = page->layout())
        l->addWidget(p.frame);
    new QVBoxLayout(p.frame);

    // A bar of the form's own words: its Tag is the open panel's action, which only the tab
    // command sets, so a click passes the word on without keeping it.
    p.bar = Ctrl_new<QToolBar>(p.frame, prefix + QStringLiteral("_bar"));
    Arma_ico(p.bar, {Act::Nuevo, Act::Abrir, Act::Eliminar, Act::Sep, Act::Ordenar, Act::Ver, Act::Sep,
                     Act::GuardarExcel, Act::PegarExcel});
    // The handlers keep the tab and ask for the panel when they run. Capturing `p` by value would
    // copy the whole Panel, and by reference would tie the handler to a parameter that is gone
    // once build returns.
    const Tab tab = p.tab;
    connect(p.bar, &QToolBar::actionTriggered, this, [this, tab](QAction* a) { Valo_cmd(tab, a->data().toString()); });

    p.list = Ctrl_new<QTreeWidget>(p.frame, prefix + QStringLiteral("_lvw"));
    // The headings and widths, the T.E. column hidden and the tool tips are the form's at load.
    Cols_lvw(p.list, QLatin1String(detail ? doccolumns::headings("Vaco_lvw") : doccolumns::headings("Valo_lvw")));
    p.list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    p.list->setRootIsDecorated(false);
    p.list->installEventFilter(this);
    // A double click looks the value up, while Enter in the list opens the line for change (see
    // eventFilter).
    connect(p.list, &QTreeWidget::itemDoubleClicked, this, [this, tab] {
        if (panel(tab).list->topLevelItemCount() > 0)
            Valo_cmd(tab, Act::Ver);
    });

    p.act = Fram_new(p.frame, prefix + QStringLiteral("_act"), QString());
    p.frame->layout()->addWidget(p.act);
    const QString Frm = prefix + QStringLiteral("_frm(%1)");
    const QString Dat = prefix + QStringLiteral("_dat(%1)");
    // The boxes and buttons are made before the panel's rows: each goes into its place below.
    for (int i = 0; i < Fields; ++i) {
        // The box's place in p.dat is its ValueCol index and also the number in its name.
        // Everything that reads or fills the panel relies on that, so the boxes must be added in
        // this order and without gaps.
        auto* box = Ctrl_new<QLineEdit>(p.act, Dat.arg(i));
        if (i == Tipo || i == Enti || i == Nume || i == Mone || i == Iden)
            form().setLookup(box, [this, tab = p.tab, i] { Valo_bus(panel(tab), i); });
        p.dat << box;
    }
    p.ok = Ctrl_new<QPushButton>(p.act, prefix + QStringLiteral("_acc_ok"), QStringLiteral(" V"));
    p.nok = Ctrl_new<QPushButton>(p.act, prefix + QStringLiteral("_acc_nok"), QStringLiteral("X"));
    if (p.tab == Valores)
        Valo_acc_impo = Ctrl_new<QToolButton>(p.act, QStringLiteral("Valo_acc_impo"));
    // Two rows of frames: the value and its entity, whose name takes the room of the longest its
    // column holds, then the value's date, amount and the rest, with the panel's buttons. Each row
    // lays its frames out side by side, so the entity's width does not widen the frames below it.
    auto* rows = new QVBoxLayout(p.act);
    auto* first = new QHBoxLayout;
    auto* second = new QHBoxLayout;
    rows->addLayout(first);
    rows->addLayout(second);
    // Frame 0 holds the movement with its options, frame 3 the entity's type, code and name.
    const QString Movi_name = prefix + QStringLiteral("_dat_movi(%1)");
    p.movi = new OptionGroup(p.act, Frm.arg(0), QString(),
                             {{Movi_name.arg(0), QStringLiteral("Ing."), Movi_opt(0, detail)},
                              {Movi_name.arg(1), QStringLiteral("Egr."), Movi_opt(1, detail)},
                              {Movi_name.arg(2), QStringLiteral("Pas"), Movi_opt(2, detail)}});
    // The option buttons only write their code into the Movi box. The checks and the line written
    // read that box, so a movement set by code has to go into its text and not just onto a button.
    p.movi->onChange([this, tab](const QString& code) { panel(tab).dat[Movi]->setText(code); });
    rowLayout(p.movi)->addWidget(p.dat[Movi]);
    p.frm[Movi] = p.movi;
    first->addWidget(p.movi);
    const QList<QPair<int, const char*>> captions = {{Tipo, "Tipo"},       {Enti, "Entidad"}, {Nume, "Número"},
                                                     {Fech, "Fecha"},      {Clea, "Clear."},  {Ctas, "Ctas."},
                                                     {Mone, "Mon."},       {Impo, "Importe"}, {Obse, "Observaciones"},
                                                     {Iden, "Identific."}, {Emis, "Emisor"},  {Cuen, "Cuenta Cont."}};
    for (const auto& [i, caption] : captions) {
        QGroupBox* f = Fram_new(p.act, Frm.arg(i), QString::fromUtf8(caption));
        auto* row = new QHBoxLayout(f);
        row->setContentsMargins(2, 2, 2, 2);
        p.frm[i] = f;
        if (i == Enti) {
            for (int k : {Tent, Enti, Nomb})
                row->addWidget(p.dat[k]);
            // The entity's type, code and name share one frame, so showing or hiding frm[Enti]
            // acts on all three boxes, and asking whether it is hidden answers for all three.
            p.frm[Tent] = p.frm[Nomb] = f;
        } else {
            row->addWidget(p.dat[i]);
        }
        if (i == Emis) {
            p.cuit = Ctrl_new<QToolButton>(f, QStringLiteral("Cuit_acc(%1)").arg(cuitIndex));
            connect(p.cuit, &QToolButton::clicked, this, [this, tab] { Cuit_cns(panel(tab)); });
        }
        (i <= Nume ? first : second)->addWidget(f);
    }
    // The limits come from the columns of the tables behind the fields. QLineEdit applies its
    // limit to text set by code as well as to typing, so a longer text from a look-up or a pasted
    // sheet is cut here too.
    const QList<std::tuple<int, const char*, const char*>> widths = {
        {Movi, "COMPVALO_PRIN", "movi_cov"}, {Tipo, "TIPOVALO_PRIN", "tval_tvl"}, {Tent, "ENTIDADE_PRIN", "tent_ent"},
        {Enti, "ENTIDADE_PRIN", "enti_ent"}, {Nomb, "ENTIDADE_PRIN", "nomb_ent"}, {Nume, "VALORES_PRIN", "nume_val"},
        {Mone, "MONEDAS_PRIN", "mone_mon"},  {Obse, "VALORES_DETA", "obse_vad"},  {Iden, "VALORES_DETA", "iden_vad"},
        {Emis, "VALORES_DETA", "emis_vad"},  {Cuen, "CUENTAS_PRIN", "cuen_cta"}};
    for (const auto& [i, table, column] : widths)
        p.dat[i]->setMaxLength(Long_col(QLatin1String(table), QLatin1String(column)));
    p.dat[Fech]->setMaxLength(DateShape.size());
    // The panel's rows squeeze its boxes to the room of their frames: the date and the entity's
    // name keep the width of what they show.
    Hold_box(p.dat[Fech], QDate(2026, 12, 28).toString(DateShape));
    Nomb_enti_box(p.dat[Nomb]);
    Head_box(p.dat[Nomb]);
    // The import of values in portfolio comes before the panel's buttons.
    if (p.tab == Valores)
        second->addWidget(Valo_acc_impo);
    second->addWidget(p.ok);
    second->addWidget(p.nok);
    connect(p.ok, &QPushButton::clicked, this, [this, tab] { Valo_pnl(tab, true); });
    connect(p.nok, &QPushButton::clicked, this, [this, tab] { Valo_pnl(tab, false); });
    p.act->hide();

    // The detail's "Pas" is not in the Tab order.
    QList<QWidget*> order = {p.movi->buttons()[0], p.movi->buttons()[1]};
    if (detail)
        p.movi->buttons()[2]->setFocusPolicy(Qt::ClickFocus);
    else
        order << p.movi->buttons()[2];
    // The entity's name is the look-up's answer: shown, never typed, so Tab goes from the
    // entity's code on to the number.
    p.dat[Nomb]->setReadOnly(true);
    p.dat[Nomb]->setFocusPolicy(Qt::ClickFocus);
    // Runs from the movement to the issuer with the name left out; the account box Cuen lies past
    // Emis and is not placed in this order.
    for (int i = 0; i <= Emis; ++i)
        if (i != Nomb)
            order << p.dat[i];
    // Installed once the fields sit in their frames: the form's own key handling, installed
    // again as a field changes parent, comes after the panel's.
    for (QLineEdit* box : p.dat)
        box->installEventFilter(this);
    // The buttons and options are watched as well as the boxes, so that Escape and F12 close the
    // panel when one of them has the focus.
    for (QWidget* w :
         QList<QWidget*>{p.ok, p.nok, p.cuit} + QList<QWidget*>(p.movi->buttons().begin(), p.movi->buttons().end()))
        w->installEventFilter(this);
    order << p.ok << p.nok << p.list;
    Tabi_ord(order);
}

// isHidden tells whether the panel itself was closed. isVisible would also be false for an open
// panel on a page that is not in front.
bool GeneValues::panelOpen(Tab tab) const { return !panel(tab).act->isHidden(); }

QString GeneValues::panelAmount(Tab tab) const { return panel(tab).dat[Impo]->text(); }

// Puts both panels back as for a new document. The list is enabled and the bar unlocked because a
// document can be cleared while a panel is open, which leaves the first disabled and the second
// locked.
void GeneValues::clearDocument()
{
    for (Panel* p : {&valo_, &vaco_}) {
        p->list->clear();
        p->list->setEnabled(true);
        p->act->hide();
        setBarTag(p->bar, QString());
        lockBar(p->bar, false);
    }
}

// Carries out a word from the bar, the list's keys or a double click. Nuevo and Abrir fill and
// open the entry panel and end there; the line itself is written later by Valo_ace, when the panel
// is accepted. The other words act on the list at once.
void GeneValues::Valo_cmd(Tab tab, const QString& word)
{
    Panel& p = panel(tab);
    // Lines are added, opened and removed only while the document is entered or changed.
    if (!listed(QStringLiteral("Nuevo,Abrir,"), form().action())
        && listed(QStringLiteral("Nuevo,Insertar,Abrir,Eliminar,"), word))
        return;
    // Nuevo works on an empty list. Abrir does not, and falls through to the message given for a
    // list without lines.
    const bool rows = p.list->topLevelItemCount() > 0;
    if (word == Act::Nuevo || (word == Act::Abrir && rows)) {
        // The tag tells Valo_ace whether to add a line or rewrite one, so it has to be set before
        // the panel can be accepted.
        setBarTag(p.bar, word);
        lockBar(p.bar, true);
        const QTreeWidgetItem* line = p.list->currentItem();
        if (word == Act::Abrir && !line)
            line = p.list->topLevelItem(0);
        // With Nuevo `line` may be null; its text is read only for Abrir, when the list is known
        // to have a line.
        for (int i = 0; i < Fields; ++i) {
            setEntryText(p.dat[i], word == Act::Nuevo ? QString() : line->text(i));
            Colr_fnd(p.dat[i], normalBackColor());
        }
        p.act->show();
        // While the panel is open the list takes no clicks or keys, so the current line, the one
        // Valo_ren rewrites, cannot change under the entry. Valo_pnl enables it again for both
        // buttons.
        p.list->setEnabled(false);
        // The documents applied stay: a value looked at, taken or removed throws away nothing
        // typed in the applications, which the save judges against what each item has pending.
        focusType(p);
        return;
    }
    if (!rows) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    if (word == Act::Eliminar) {
        for (int i = p.list->topLevelItemCount() - 1; i >= 0; --i)
            if (p.list->topLevelItem(i)->isSelected())
                delete p.list->takeTopLevelItem(i);
        // In mode "N" the totals also drop their own proposed line from the value detail and may
        // propose it again for the new figures.
        form().Tota_cal(QStringLiteral("N"));
    } else if (word == Act::Ver) {
        Ver_valo(p);
    } else if (word == Act::GuardarExcel) {
        Expo_lvw(p.list, named(form(), "Txxx_cbx"));
    } else if (word == Act::PegarExcel) {
        Pega_xls();
    }
}

// Opens the value query form filled from the current line. The type, entity type, entity and
// number are put into its controls before Most_frm shows it, and a control that is not found by
// name is skipped.
void GeneValues::Ver_valo(const Panel& p)
{
    const QTreeWidgetItem* line = p.list->currentItem();
    if (!line)
        return;
    Form* f = newFormOrTell(QStringLiteral("FrmCVAL"));
    if (!f)
        return;
    if (auto* label = f->findChild<QLabel*>(QStringLiteral("Tcns_fij")))
        label->setProperty("Tag", QStringLiteral("PNT"));
    if (auto* combo = f->findChild<QComboBox*>(QStringLiteral("Tval_cbx")))
        Sele_cbx(combo, Tval_key(line->text(Tipo)));
    if (auto* combo = f->findChild<QComboBox*>(QStringLiteral("Tent_cbx")))
        Sele_cbx(combo, line->text(Tent));
    if (auto* box = f->findChild<QLineEdit*>(QStringLiteral("Enti_trb")))
        box->setText(line->text(Enti));
    if (auto* box = f->findChild<QLineEdit*>(QStringLiteral("Nume_trb")))
        box->setText(line->text(Nume));
    Most_frm(f, QStringLiteral("REBDA"), QString(), true, QString());
}

// Ends the entry. Accepting leaves it to Valo_ace to write the line and to decide whether the
// panel stays open, then recomputes the totals; when Valo_ace turns the entry down the panel stays
// as typed. Cancelling writes nothing and leaves the totals alone.
void GeneValues::Valo_pnl(Tab tab, bool ok)
{
    Panel& p = panel(tab);
    p.list->setEnabled(true);
    if (ok) {
        Valo_ace(tab);
        form().Tota_cal(QStringLiteral("N"));
        return;
    }
    setBarTag(p.bar, QString());
    p.act->hide();
    lockBar(p.bar, false);
}

// Turns the panel's boxes into a line of the list. The V button, the import from portfolio and the
// paste from a sheet all come through here. It has no result: an entry turned down returns before
// the list is touched, and Pega_xls learns of it by counting lines.
void GeneValues::Valo_ace(Tab tab)
{
    Panel& p = panel(tab);
    const QString action = barTag(p.bar);
    if (!listed(QStringLiteral("Nuevo,Abrir,"), action) || !Long_ent(p.list, EntryControls(p.dat.begin(), p.dat.end())))
        return;
    // An amount that is no number read whole stays as typed and adds no line.
    LineField amountBox(p.dat[Impo]);
    if (!valueAmount(amountBox))
        return;
    ValueEntry entry;
    for (int i = 0; i < Fields; ++i)
        entry.field[i] = p.dat[i]->text();
    // Tval_ing hides the frames the type does not use, and these flags pass that on, so that a
    // blank can be told from a field that was not asked for. isHidden also holds when the panel
    // itself is closed, as it can be during a paste.
    entry.entityShown = !p.frm[Enti]->isHidden();
    entry.numberShown = !p.frm[Nume]->isHidden();
    entry.dateShown = !p.frm[Fech]->isHidden();
    if (!Valo_comp(entry))
        return;
    // The focus moves while the boxes are still full, so Valo_foc merely selects the old type.
    // Valo_ren empties the boxes afterwards and no second focus event follows, which is why
    // Valo_foc is called directly at the end of this method.
    if (action == Act::Nuevo) {
        if (p.dat[Tipo]->isVisible())
            p.dat[Tipo]->setFocus(Qt::OtherFocusReason);
    } else if (action == Act::Abrir) {
        // Valo_pnl has already enabled the list; a disabled widget would not take the focus.
        // Moving it now also means it is out of the panel before the panel is hidden.
        p.list->setFocus(Qt::OtherFocusReason);
    }
    // Identifies the value for Valo_rgx, whose answer goes into the line's Nint column. It is
    // built from the texts in `entry`, because the boxes are emptied further down.
    const ValueKey key{.type = entry.field[Tipo],
                       .entityType = entry.field[Tent],
                       .entity = entry.field[Enti],
                       .number = entry.field[Nume],
                       .docType = namedKey(form(), "Tcom_rgx"),
                       .sign = Valo_sgn(entry.field[Movi])};
    QStringList columns(Count);
    for (int i = 0; i < Fields; ++i)
        columns[i] = entry.field[i];
    // Clearing and amount are replaced by plain number texts before the line is written. Valo_ren
    // reads the amount back from this text, keeps it exact in the cell and only then applies the
    // mask.
    columns[Clea] = numberText(Valr_dbl(entry.field[Clea]));
    columns[Impo] = numberText(Valr_mon(entry.field[Impo]));
    columns[CajPr] = named(form(), "Caja_cbx_prin");
    columns[CajSc] = named(form(), "Caja_cbx_secu");
    columns[Nint] = Valo_rgx(key);
    // Taken before the line is written. A new value entered in an open panel keeps it open for the
    // next one; a changed line closes it; a paste made with the panel closed leaves it closed.
    const bool shown = !p.act->isHidden();
    Valo_ren(p.list, p.dat, action, columns);
    const bool stays = shown && action == Act::Nuevo;
    if (!stays)
        p.act->hide();
    // Valo_ren selects the line it adds. The selection is taken off again because Eliminar removes
    // whatever is selected, and a run of new values would otherwise leave the last one marked.
    if (action == Act::Nuevo && p.list->topLevelItemCount() > 0)
        p.list->topLevelItem(p.list->topLevelItemCount() - 1)->setSelected(false);
    lockBar(p.bar, stays);
    // The next value is proposed at once in the emptied panel.
    if (stays && p.dat[Tipo]->hasFocus())
        Valo_foc(p, Tipo);
}

// Giving the focus to a box that already has it raises no FocusIn, so in that case the proposals
// of Valo_foc are started by hand.
void GeneValues::focusType(Panel& p)
{
    QLineEdit* box = p.dat[Tipo];
    const bool had = box->hasFocus();
    box->setFocus(Qt::OtherFocusReason);
    if (had)
        Valo_foc(p, Tipo);
}

// Serves both panels. Returning true swallows the key; returning false lets the control handle the
// event as usual after the work done here.
bool GeneValues::eventFilter(QObject* watched, QEvent* e)
{
    for (Panel* p : {&valo_, &vaco_}) {
        if (watched == p->list && e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            // Keys in the list: Insert adds, Enter opens and Delete removes, the same as the words
            // on the bar. Any other key is left to the list, for moving and selecting.
            const QString word = k == Qt::Key_Insert                           ? Act::Nuevo
                                 : (k == Qt::Key_Return || k == Qt::Key_Enter) ? Act::Abrir
                                 : k == Qt::Key_Delete                         ? QString(Act::Eliminar)
                                                                               : QString();
            if (word.isEmpty())
                return false;
            Valo_cmd(p->tab, word);
            return true;
        }
        auto* w = qobject_cast<QWidget*>(watched);
        // Escape or F12 on any watched control inside the open panel cancels the entry, as the X
        // button does.
        if (e->type() == QEvent::KeyPress && w && p->act->isAncestorOf(w) && !p->act->isHidden()) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Escape || k == Qt::Key_F12) {
                Valo_pnl(p->tab, false);
                return true;
            }
        }
        // For a watched object that is no line edit the cast gives null, which is not in the list,
        // so the index is -1 and the other panel is tried.
        const int index = p->dat.indexOf(qobject_cast<QLineEdit*>(watched));
        if (index < 0)
            continue;
        switch (e->type()) {
        case QEvent::FocusIn:
            Valo_foc(*p, index);
            break;
        case QEvent::FocusOut:
            // Hiding the panel takes the focus from its box as well; the test on the panel keeps a
            // cancelled entry from being checked and from raising messages.
            if (leftByUser(e) && !p->act->isHidden())
                Valo_ing(*p, index);
            break;
        case QEvent::KeyRelease: {
            const int k = static_cast<QKeyEvent*>(e)->key();
            // The arrow keys shift the whole values panel up or down, for example from y 100 to 93
            // on Up. The value detail does not move.
            if (p->tab == Valores && (k == Qt::Key_Up || k == Qt::Key_Down))
                p->act->move(p->act->x(), p->act->y() + (k == Qt::Key_Up ? -PanelStep : PanelStep));
            break;
        }
        default:
            break;
        }
        return false;
    }
    return false;
}

void GeneValues::Valo_bus(Panel& p, int index)
{
    QLineEdit* box = p.dat[index];
    // The field is not checked while its search is open.
    searching_ = true;
    // Each case has to leave by break, not return: the line after the switch clears searching_,
    // and while that is set Valo_ing checks no field of either panel.
    switch (index) {
    case Tipo:
        Busq_tec(KeyPlusMain, QStringLiteral("TVAL"), box, QString());
        break;
    case Enti:
        Busq_tec(KeyPlusMain, QStringLiteral("ENTI"), box, p.dat[Tent]->text());
        break;
    case Nume: {
        // An incoming value in an EVB document is one of the account's own cheques, searched by
        // type and account. Otherwise the search follows the document's type and movement, and
        // uses the entity only if its frame is shown.
        const bool ownCheques = area(form()) == Area_evb && p.dat[Movi]->text() == QLatin1String("I");
        const ValueSearch s = ownCheques ? Nume_bus_cheq(p.dat[Tipo]->text(), p.dat[Enti]->text())
                                         : Nume_bus({.type = p.dat[Tipo]->text(),
                                                     .entity = p.dat[Enti]->text(),
                                                     .withEntity = !p.frm[Enti]->isHidden(),
                                                     .docType = namedKey(form(), "Tcom_rgx"),
                                                     .sign = Valo_sgn(p.dat[Movi]->text())});
        Busq_tec(KeyPlusMain, s.layout, box, s.sql);
        break;
    }
    case Mone:
        Busq_tec(KeyPlusMain, QStringLiteral("MONE"), box, QString());
        break;
    case Iden:
        Busq_tec(KeyPlusMain, QStringLiteral("CUEN"), box, QString());
        break;
    default:
        break;
    }
    searching_ = false;
}

// Runs when a box gets the focus. A filled box is only selected, so proposals never replace what
// is there; an empty one may get a proposal that depends on the field. An empty type box means a
// new value is starting, so the whole panel is reset there.
void GeneValues::Valo_foc(Panel& p, int index)
{
    QLineEdit* box = p.dat[index];
    if (!box->text().isEmpty()) {
        Sele_txt(box);
        return;
    }
    if (index == Tipo) {
        const QString preset = box->property("Tag").toString().trimmed();
        if (!preset.isEmpty())
            box->setText(preset);
        // The movement already chosen is kept. When it is proposed, text and button are both set,
        // as the checks read the text and the user sees the button.
        if (p.dat[Movi]->text().isEmpty()) {
            const QString movement = Tipo_trb_mval->text();
            p.dat[Movi]->setText(movement);
            p.movi->buttons()[Movi_idx(movement)]->setChecked(true);
        }
        // Undoes what Tval_ing and Nume_ing hid or disabled for the previous value, so that a new
        // type starts with its frames shown and its boxes enabled.
        for (int f : {Enti, Nume, Fech, Clea, Ctas})
            p.frm[f]->show();
        for (int i = Tipo; i <= Emis; ++i)
            p.dat[i]->setEnabled(true);
        p.dat[Mone]->setText(named(form(), "Mone_cbx"));
        if (!preset.isEmpty())
            // The type proposed is checked at once, as if the user had left the field.
            QTimer::singleShot(0, box, [box] {
                // Disabling a box that has the focus makes Qt pass the focus on, and the FocusOut
                // this raises leads through Valo_ing to Tval_ing. Enabling it again at once leaves
                // it ready for use. If the user has moved on before the timer runs, the ordinary
                // check has been made and nothing is done.
                if (box->hasFocus()) {
                    box->setEnabled(false);
                    box->setEnabled(true);
                }
            });
    } else if (index == Nume && p.dat[Movi]->text() == QLatin1String("I") && area(form()) == Area_evb) {
        // The last number entered is read from the values list for both panels: with three lines
        // it is that of line index 2, and with none a blank is passed.
        const QTreeWidget* values = valo_.list;
        const int n = values->topLevelItemCount();
        box->setText(Cheq_prox({.type = p.dat[Tipo]->text(),
                                .entity = p.dat[Enti]->text(),
                                .docType = namedKey(form(), "Tcom_rgx"),
                                .sign = Valo_sgn(p.dat[Movi]->text())},
                               n == 0 ? QString() : values->topLevelItem(n - 1)->text(Nume)));
    } else if (index == Fech) {
        box->setText(todayProvider()().toString(DateShape));
    } else if (index == Impo && p.tab == Detalle && Tipo_trb_mval->text() == QLatin1String("I")) {
        // A cash detail coming in is proposed what Valo_rest gives for the document's total and
        // the amounts already listed. The local `listed` hides the helper function of the same
        // name within this block.
        QList<Decimal> listed;
        for (int i = 0; i < p.list->topLevelItemCount(); ++i)
            listed << Valr_dbl(p.list->topLevelItem(i)->text(Impo));
        box->setText(
            Form_num(QVariant::fromValue(Valo_rest(Valr_dbl(named(form(), "Tota_trb")), listed)), amountMask()));
    }
    Sele_txt(box);
}

// Checks and completes a field when the user leaves it. Pega_xls also calls it for each column of
// a row, so a check must work from the boxes alone and not count on the focus.
void GeneValues::Valo_ing(Panel& p, int index)
{
    QLineEdit* box = p.dat[index];
    // A text holding a plus sign is left as it is, neither checked nor normalised, and so is any
    // field while a search is open.
    if (searching_ || box->text().contains(QLatin1Char('+')))
        return;
    switch (index) {
    case Tipo:
        if (!box->text().trimmed().isEmpty())
            Tval_ing(p);
        break;
    case Enti:
        // The entity's code means nothing without its type, so the name is looked up only when the
        // type box is filled.
        if (!p.dat[Tent]->text().trimmed().isEmpty())
            p.dat[Nomb]->setText(Enti_fnc(box, p.dat[Tent]->text(), QStringLiteral("S"), QString(), true));
        break;
    case Nume:
        Nume_ing(p);
        break;
    case Fech: {
        LineField field(box);
        Vali_fch(field, QStringLiteral("O"));
        break;
    }
    case Clea:
        box->setText(Clea_nrm(box->text()));
        break;
    case Ctas:
        box->setText(Ctas_nrm(box->text()));
        break;
    case Mone:
        box->setText(Mone_lee(box->text()));
        break;
    case Impo: {
        LineField field(box);
        // An amount that does not read stays as typed; Valo_ace tests it again, so leaving the
        // field does not let it into the list.
        if (const std::optional<Decimal> value = valueAmount(field))
            box->setText(formatNumber(*value, amountMask()));
        break;
    }
    case Iden:
        box->setText(Norm_txt(box->text()));
        break;
    case Cuen:
        Cuen_fnc(box, QStringLiteral("('F')"), QStringLiteral("N"));
        break;
    default:
        break;
    }
}

// Fits the panel to the value's type: which frames show, which boxes can be typed in, and what is
// filled from the type or the document. It reads the movement, so that has to be set before the
// type is checked.
void GeneValues::Tval_ing(Panel& p)
{
    const ValueType t = Tval_lee(p.dat[Tipo]->text(), area(form()), par().Urgt_par);
    // The code is written back even when the type is refused; the frames and the other boxes then
    // stay as they were.
    p.dat[Tipo]->setText(t.code);
    if (!t.error.isEmpty()) {
        Mens_box(t.error, MB::Critical);
        return;
    }
    const bool shown = !p.act->isHidden();
    p.dat[Tent]->setText(t.entityType);
    // A type tied to one entity fills it in; for the others a code already in the box is kept.
    if (!t.entity.isEmpty()) {
        p.dat[Enti]->setText(t.entity);
        p.dat[Nomb]->setText(t.entityName);
    }
    const QString movement = p.dat[Movi]->text();
    const bool entity = !t.entityType.isEmpty();
    p.frm[Enti]->setVisible(entity);
    // The hidden boxes are emptied because Valo_ace copies every box into the line, shown or not.
    if (!entity) {
        p.dat[Enti]->clear();
        p.dat[Nomb]->clear();
    }
    if (p.tab == Valores) {
        if (entity) {
            // The button has two uses, and its icon and tip must agree with what
            // Valo_acc_impo_Click does: for a bank account it opens a document for a new value,
            // for any other entity it brings in values from the portfolio.
            const bool account = t.entityType == Cue;
            Valo_acc_impo->setIcon(actionIcon(account ? Act::Nuevo : Act::Pegar));
            Valo_acc_impo->setToolTip(account ? QStringLiteral("Nuevo Valor")
                                              : QStringLiteral("Pegar Valores en Cartera"));
        }
        Valo_acc_impo->setVisible(entity && (movement == QLatin1String("E") || movement == QLatin1String("P")));
    }
    p.frm[Nume]->setVisible(t.number);
    if (!t.number)
        p.dat[Nume]->clear();
    if (movement == QLatin1String("I")) {
        if (area(form()) == Area_evb && t.entityType == Cue) {
            // The document's own bank account; its cheques are numbered from it.
            p.dat[Enti]->setText(named(form(), "Enti_trb"));
            p.dat[Enti]->setReadOnly(true);
            // The keyboard goes on from it as Tab would: past the account's name, which is only
            // shown, to the number.
            if (shown)
                QTimer::singleShot(0, p.dat[Enti], [box = p.dat[Enti]] {
                    if (!box->hasFocus())
                        return;
                    // Walks the focus chain until a widget that accepts Tab, is visible and is
                    // enabled. The chain is a ring, so stopping at the box itself keeps the loop
                    // from running for ever when there is none. It is run by a timer so that it
                    // comes after the setFocus further down has put the focus on the entity.
                    QWidget* next = box->nextInFocusChain();
                    while (next != box
                           && !((next->focusPolicy() & Qt::TabFocus) && next->isVisible() && next->isEnabled()))
                        next = next->nextInFocusChain();
                    next->setFocus(Qt::TabFocusReason);
                });
        }
        // Enabled again here because an earlier type or number may have shut both boxes.
        p.dat[Mone]->setEnabled(true);
        p.dat[Impo]->setEnabled(true);
    } else if (movement == QLatin1String("E") || movement == QLatin1String("P")) {
        // Values with a number take currency and amount from the value found.
        p.dat[Mone]->setEnabled(!t.number);
        p.dat[Impo]->setEnabled(!t.number);
    }
    p.frm[Fech]->setVisible(t.date);
    p.frm[Clea]->setVisible(t.clearing);
    p.frm[Ctas]->setVisible(t.instalments);
    p.frm[Emis]->setVisible(t.issuer);
    if (entity && shown)
        p.dat[Enti]->setFocus(Qt::OtherFocusReason);
    // The date frame is hidden for such a type, yet the line still carries a date: the document's
    // own.
    if (!t.date)
        p.dat[Fech]->setText(named(form(), "Fech_trb"));
}

// Checks the number against the values on record and fills the rest of the panel from the value
// found. An incoming value must not be in portfolio already, and may be unknown; an outgoing or
// passed one must be found. Any other movement is left unchecked. A refusal empties the number.
void GeneValues::Nume_ing(Panel& p)
{
    const QString movement = p.dat[Movi]->text();
    const QString type = p.dat[Tipo]->text();
    const QString account = p.dat[Enti]->text();
    const QString number = p.dat[Nume]->text();
    const bool ownArea = area(form()) == Area_evb;
    const bool ingress = movement == QLatin1String("I");
    const bool own = p.dat[Tent]->text() == Cue;
    // A number the line cannot take is emptied and the user is told why, not left to wonder; the
    // keyboard comes back to it to be typed again.
    const auto refuse = [&](const QString& why) {
        QLineEdit* box = p.dat[Nume];
        box->clear();
        // `number` was copied before the box was emptied, so this still sees what was typed. A
        // blank number, and every number during a paste, is turned down without a message.
        if (number.trimmed().isEmpty() || pasting_)
            return;
        Mens_box(why, MB::Exclamation);
        // The check runs while the focus is on its way to another control, so the number takes it
        // back only after that has finished, and only if the panel still shows the box.
        QTimer::singleShot(0, box, [box] {
            if (box->isVisible() && box->isEnabled())
                box->setFocus(Qt::OtherFocusReason);
        });
    };
    const QString numbered = QStringLiteral(" Número ") + number.trimmed();
    const QString portfolio = QStringLiteral("No Hay Valores en Cartera con el") + numbered
                              + QStringLiteral(" que Este Comprobante Pueda Tomar !!");
    // An own cheque the account's books do not hold, or one a document already moved, is told as
    // it stands: the other texts send the user where it would be refused again.
    const auto ownCheque = [&](const QString& otherwise) {
        // Picks the text from the cheque's state: not in the account's books, never moved (the
        // caller's text), in portfolio, or delivered. The document that moved it last is added
        // when known. An incoming cheque 123 still held reads "El Cheque Propio Número 123 Ya Está
        // en Cartera", then that document.
        const OwnCheque c = Cheq_esta(type, account, number);
        if (!c.inBook)
            return QStringLiteral("No Hay Cheques Propios con el") + numbered
                   + QStringLiteral(" en las Chequeras de la Cuenta !!");
        if (!c.moved)
            return otherwise;
        // In portfolio, yet not in a state this document's type takes.
        if (c.inPortfolio && !ingress)
            return portfolio;
        const QString by =
            c.lastDocument.isEmpty() ? QString() : QStringLiteral(" por el Comprobante ") + c.lastDocument;
        return QStringLiteral("El Cheque Propio") + numbered
               + (c.inPortfolio ? QStringLiteral(" Ya Está en Cartera") : QStringLiteral(" Ya Fue Entregado")) + by
               + QStringLiteral(" !!");
    };
    if (own && !ownArea && ingress && !Cheq_entr(type, account, number)) {
        // An own cheque comes back only after it was delivered.
        refuse(QStringLiteral("El Cheque Propio") + numbered + QStringLiteral(" No Fue Entregado !!"));
        return;
    }
    if (ownArea && ingress && !Cheq_libr(type, account, number)) {
        refuse(ownCheque(QStringLiteral("No Hay Cheques Propios sin Usar con el") + numbered
                         + QStringLiteral(" en las Chequeras de la Cuenta !!")));
        return;
    }
    ValueKey key{.type = type,
                 .entityType = p.dat[Tent]->text(),
                 .entity = account,
                 .number = number,
                 .docType = namedKey(form(), "Tcom_rgx"),
                 .sign = Valo_sgn(movement)};
    std::optional<ExistingValue> found;
    if (ingress) {
        // The portfolio is asked first, so a value still held is refused before its data could be
        // read into the boxes.
        if (Valo_cart(key)) {
            refuse(QStringLiteral("El Valor") + numbered + QStringLiteral(" Ya Está en Cartera !!"));
            return;
        }
        // An incoming value not found on record is a new one: the number stands and the user fills
        // in the rest.
        found = Valo_admi(key);
        if (!found)
            return;
    } else if (movement == QLatin1String("E") || movement == QLatin1String("P")) {
        // These two narrow the search only for values that go out or are passed on: the value is
        // looked for in the main cash box, and by entity if its frame is shown.
        key.withEntity = !p.frm[Enti]->isHidden();
        key.cashBox = namedKey(form(), "Caja_cbx_prin");
        found = Valo_admi(key);
        if (!found) {
            // Only values held can be given or passed on.
            refuse(own ? ownCheque(QStringLiteral("No Hay Cheques Propios en Cartera con el") + numbered
                                   + QStringLiteral(": Ingréselos con un Egreso de Valores !!"))
                       : portfolio);
            return;
        }
    } else {
        return;
    }
    const ExistingValue& v = *found;
    // The order must follow the columns from Nume to Emis, as the loop below goes by position:
    // Impo is the sixth of them and so takes texts[5].
    const QStringList texts{v.number,      v.date,           v.clearing,
                            v.instalments, v.currency,       formatNumber(v.amount, amountMask()),
                            v.notes,       v.identification, v.issuer};
    for (int i = Nume; i <= Emis; ++i)
        p.dat[i]->setText(texts[i - Nume]);
    // A value never moved may still be corrected when it comes in.
    const bool editable = ingress && !v.moved;
    for (int i : {Fech, Clea, Ctas, Mone, Impo, Emis})
        p.dat[i]->setEnabled(editable);
    // A notice only: the number is kept. It appears when the incoming value had been delivered to
    // an entity other than the document's.
    if (ingress && !v.destinationEntity.isEmpty() && named(form(), "Enti_trb") != v.destinationEntity)
        Mens_box(QStringLiteral("Valor Entregado a ") + v.destinationName + QStringLiteral(" !!"), MB::Exclamation);
}

void GeneValues::Cuit_cns(const Panel& p) { documents::Taxid_con(documents::TaxidQuery::Debtors, p.dat[Emis]->text()); }

// Serves the button shown by Tval_ing. With a bank account it opens another document for that
// account's values and leaves this one as it is; otherwise it replaces the values list with the
// values held that match the panel's type, entity, date and cash box.
void GeneValues::Valo_acc_impo_Click()
{
    Panel& p = valo_;
    // The lines are written through Valo_ace, which with Abrir would rewrite the current line over
    // and over, so the import runs only while a new value is being entered.
    if (barTag(p.bar) != Act::Nuevo)
        return;
    const QString entityType = p.dat[Tent]->text();
    const QString entity = p.dat[Enti]->text();
    if (entityType == Cue && !entity.isEmpty()) {
        // The bank account's own values are entered in a document of their own.
        auto* bank = new FrmGENE;
        // Area and account are set before the form is shown, so that it opens as a bank account
        // document on this account.
        if (auto* label = bank->findChild<QLabel*>(QStringLiteral("Atcm_fij")))
            label->setText(Area_evb);
        if (auto* box = bank->findChild<QLineEdit*>(QStringLiteral("Enti_trb")))
            box->setText(entity);
        Most_frm(bank, QStringLiteral("REAC"), QStringLiteral("FRMVALO"), true, Act::Nuevo);
        return;
    }
    if (entityType == Cue) {
        Mens_box(QStringLiteral("Indique la Cuenta Bancaria !!"), MB::Critical);
        return;
    }
    const QString movement = p.dat[Movi]->text();
    if ((movement != QLatin1String("P") && movement != QLatin1String("E")) || p.dat[Tipo]->text().isEmpty())
        return;
    Acti_vnt(QStringLiteral("I"), QStringLiteral("Incorporando Información"));
    const QList<PortfolioValue> values =
        Valo_cart_list(p.dat[Tipo]->text(), entity, p.dat[Fech]->text().trimmed(), namedKey(form(), "Caja_cbx_prin"));
    Acti_vnt(QStringLiteral("F"), QString());
    // The query has already read its filters from the boxes, which the loop below overwrites. The
    // lines entered before are dropped even if nothing was found.
    p.list->clear();
    // Read once, before the loop: Valo_ren empties the Movi box with every line added, so the
    // movement has to be put back for each value.
    const bool egress = p.movi->buttons()[1]->isChecked();
    for (const PortfolioValue& v : values) {
        // Texts by column, from the movement to the issuer. The instalments entry only holds its
        // place so that the later ones keep their index; the loop skips it.
        const QStringList texts{egress ? QStringLiteral("E") : QStringLiteral("P"),
                                v.type,
                                v.entityType,
                                v.entity,
                                v.entityName,
                                v.number,
                                v.date,
                                v.clearing,
                                p.dat[Ctas]->text(),
                                v.currency,
                                formatNumber(v.amount, amountMask()),
                                v.notes,
                                v.identification,
                                v.issuer};
        for (int i = 0; i < texts.size(); ++i)
            if (i != Ctas)
                p.dat[i]->setText(texts[i]);
        ui().processEvents();
        Valo_ace(Valores);
    }
    // The totals are worked out once for the whole batch, since Valo_ace does not do it itself.
    form().Tota_cal(QStringLiteral("N"));
}

// Replaces the values list with rows from a sheet, passing each through the same checks and the
// same Valo_ace as a typed value. Rows that add no line are gathered and told in one message.
void GeneValues::Pega_xls()
{
    Panel& p = valo_;
    setBarTag(p.bar, Act::Nuevo);
    // The sheet's six columns: movement, type, entity type, entity code, entity name, number.
    QTreeWidget sheet;
    // The six columns match Movi to Nume, indices 0 to 5, so the loop below can use one index for
    // the sheet and the boxes. The tree is never shown and goes away with its rows when the method
    // returns.
    sheet.setColumnCount(6);
    Impo_lvw(&sheet);
    if (sheet.topLevelItemCount() == 0)
        return;
    Acti_vnt(QStringLiteral("I"), QStringLiteral("Incorporando Información"));
    // The old lines are dropped only once the sheet is known to have rows, so an empty one leaves
    // the list untouched.
    p.list->clear();
    QStringList missing;
    // The rows not found are told once, together, at the end.
    pasting_ = true;
    for (int r = 0; r < sheet.topLevelItemCount(); ++r) {
        const QTreeWidgetItem* row = sheet.topLevelItem(r);
        p.dat[Movi]->setText(row->text(0));
        // Left to right matters: the movement is set first because the type's check reads it, the
        // entity's check needs its type, and the number's check needs all of them.
        for (int i = Tipo; i <= Nume; ++i) {
            p.dat[i]->setText(row->text(i));
            Valo_ing(p, i);
        }
        ui().processEvents();
        // Valo_ace gives no result, so a row counts as taken only if the list has grown. One
        // turned down is noted by type and number, for example "XX 123".
        const int before = p.list->topLevelItemCount();
        Valo_ace(Valores);
        if (p.list->topLevelItemCount() == before)
            missing << (row->text(1) + QLatin1Char(' ') + row->text(5)).trimmed();
    }
    // Must be cleared on every way out of the loop, or numbers typed later would be refused
    // without a message.
    pasting_ = false;
    Acti_vnt(QStringLiteral("F"), QString());
    form().Tota_cal(QStringLiteral("N"));
    if (!missing.isEmpty())
        Mens_box(QStringLiteral("Valores Inexistentes (") + missing.join(QStringLiteral(", ")) + QStringLiteral(") !!"),
                 MB::Critical);
}

} // namespace velmor
