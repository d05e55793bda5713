// The document form's header data fields: how each reacts when it is changed or left.
#include "admin/dispatch.h"
#include "core/literals.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "core/values.h"
#include "documents/docform/FrmGENE.h"
#include "documents/docform/logic/documentarea.h"
#include "documents/docform/recordopening.h"
#include "documents/entityopener.h"
#include "documents/masters/doctypelookups.h"
#include "framework/FrmMDIS.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/startparams.h"
#include "lookups/FrmCARP.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>

namespace velmor {

namespace {

// Runs `run` whenever the control loses the focus to the user or the program.
void onLeave(QWidget* control, QObject* owner, std::function<void()> run)
{
    // A control the form does not have is skipped here, so the callers can pass the result of a
    // search by name unchecked.
    if (!control)
        return;
    // The filter holds its own copy of the callback, since one event filter serves one control and
    // its reaction.
    struct Filter : QObject {
        std::function<void()> run;
        bool eventFilter(QObject* watched, QEvent* e) override
        {
            if (e->type() == QEvent::FocusOut) {
                const auto reason = static_cast<QFocusEvent*>(e)->reason();
                // Switching to another window or opening a popup such as the context menu also
                // takes the focus away, but the user is still on the field. Reacting then would
                // check a half-typed value.
                if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                    run();
            }
            // The base filter returns false, so the control still gets its own focus event after
            // the reaction has run.
            return QObject::eventFilter(watched, e);
        }
    };
    auto* f = new Filter;
    // The owner deletes the filter. The callbacks capture the form, so the filter must not outlive
    // it.
    f->setParent(owner);
    f->run = std::move(run);
    control->installEventFilter(f);
}

} // namespace

// Ties each header control to its reaction. Controls are looked up by name and a missing one is
// left out. The combos are wired to activated, which Qt emits for a choice of the user and not
// when the program fills or sets the list, so loading a document does not set these reactions off.
void FrmGENE::Data_evt()
{
    const auto combo = [this](const char* name) { return findChild<QComboBox*>(QLatin1String(name)); };
    const auto box = [this](const char* name) { return findChild<QLineEdit*>(QLatin1String(name)); };

    // The due dates and the parity follow the date from their own section.
    Fech_trb->installEventFilter(this);
    if (QComboBox* list = combo("List_cbx"))
        connect(list, qOverload<int>(&QComboBox::activated), this, [this] { List_clk(); });
    onLeave(box("Clea_trb"), this, [this] { Clea_lost(); });
    // The article lines follow the price list, the warehouses and the market themselves.
    for (const char* name : {"Caja_cbx_prin", "Caja_cbx_secu"})
        if (QComboBox* c = combo(name))
            connect(c, qOverload<int>(&QComboBox::activated), this, [this, c] {
                // A choice without a code leaves the values already entered as they are.
                if (!Codi_cbx(c).isEmpty())
                    Caja_clk();
            });
    onLeave(box("Cuen_trb_tota"), this, [this] { Cuen_lost(); });
    onLeave(box("Carp_trb"), this, [this] { Carp_lost(); });
    onLeave(box("Fide_trb"), this, [this] { Fide_lost(); });
    for (int i : {0, 1})
        if (auto* b = findChild<QAbstractButton*>(QStringLiteral("Acce_acc(%1)").arg(i)))
            connect(b, &QAbstractButton::clicked, this, [this, i] { Acce_clk(i); });
    if (auto* core = findChild<QTreeWidget*>(QStringLiteral("Core_lvw")))
        Dblc_lvw(core, [this] { Core_ver(); });
    onLeave(box("Desc_trb_porc"), this, [this] { Desc_lost(); });
}

// Decides whether the user may tick the price update box for the chosen list. With no list chosen
// the query is skipped and the box keeps the state it had.
void FrmGENE::List_clk()
{
    auto* list = findChild<QComboBox*>(QStringLiteral("List_cbx"));
    auto* update = findChild<QCheckBox*>(QStringLiteral("Prec_trb_Actu"));
    if (!list || !update)
        return;
    const QString key = Codn_cbx(list);
    if (key != QLatin1String("Null")) {
        // A row comes back when the list is unrestricted (rest_lis 0 or null) or the user's own
        // row has actu_lpu=1. The user is matched in the join and not in the where, so a list
        // without a row for this user is still found. With rest_lis=1 and no such row, actu_lpu is
        // null, nothing returns and the box is disabled.
        const QString name = Rspt_sql(
            QStringLiteral("select [LISTPREC_PRIN].nomb_lis from [LISTPREC_PRIN] left outer join [LISTPREC_USUA] on "
                           "[LISTPREC_USUA].list_rgt=[LISTPREC_PRIN].list_rgt and [LISTPREC_USUA].usua_rgt=")
            + Lite_rgt(par().Urgt_par) + QStringLiteral(" where [LISTPREC_PRIN].list_rgt=") + key
            + QStringLiteral(" and (coalesce([LISTPREC_PRIN].rest_lis,0)=0 or [LISTPREC_USUA].actu_lpu=1)"));
        update->setEnabled(!name.isEmpty());
    }
    // A disabled box must not stay ticked from the list chosen before.
    if (!update->isEnabled())
        update->setChecked(false);
}

void FrmGENE::Clea_lost()
{
    auto* clearing = findChild<QLineEdit*>(QStringLiteral("Clea_trb"));
    if (!clearing)
        return;
    // Read whole for its column; what is no number stays as typed and refused.
    LineField field(clearing);
    const QString caption = QStringLiteral("Clearing");
    const std::optional<Decimal> hours =
        Valr_col(field, caption, QStringLiteral("COMPROBA_DETA"), QStringLiteral("clea_cod"));
    if (!hours)
        return;
    const QString days = docarea::Clea_val(*hours);
    // The converted figure is checked again for the same column, because it is this one, not the
    // typed one, that goes into the box. On a refusal the typed text stays in place.
    if (const QString why = Nume_ref(days, caption, QStringLiteral("COMPROBA_DETA"), QStringLiteral("clea_cod"));
        !why.isEmpty()) {
        field.refuse(why);
        Mens_box(why, MB::Exclamation);
        return;
    }
    clearing->setText(days);
}

// A change of cash box discards the values entered under the former one, then has the totals
// recomputed in mode "N".
void FrmGENE::Caja_clk()
{
    // The data frame is disabled while a saved document is shown, and its values must survive
    // that.
    if (!Datos()->isEnabled())
        return;
    auto* values = findChild<QTreeWidget*>(QStringLiteral("Valo_lvw"));
    auto* detail = findChild<QTreeWidget*>(QStringLiteral("Vaco_lvw"));
    const bool any = (values && values->topLevelItemCount() > 0) || (detail && detail->topLevelItemCount() > 0);
    // With both lists empty there is nothing to discard, so the totals are not recomputed.
    if (!any)
        return;
    for (QTreeWidget* list : {values, detail})
        if (list)
            list->clear();
    Tota_cal(QStringLiteral("N"));
}

void FrmGENE::Fide_lost()
{
    auto* card = findChild<QLineEdit*>(QStringLiteral("Fide_trb"));
    if (!card || !card->isEnabled())
        return;
    // The typed code travels as a parameter.
    const QString typed = card->text();
    // Blanks alone count as no card: the box is emptied without a query.
    if (typed.trimmed().isEmpty()) {
        card->clear();
        return;
    }
    Recordset rs = Abre_prm(QStringLiteral("select fide_fid from [FIDELIZA_PRIN] where fide_fid=$1"), {typed});
    // The box ends up with the code as the table holds it, or empty when the code is unknown or
    // the query did not open.
    card->setText(rs.isOpen() && !rs.eof() ? rs.text(0) : QString());
}

// Button 0 opens the entity of the document, if one is entered; the other button opens the current
// account form filled in from this document.
void FrmGENE::Acce_clk(int index)
{
    if (index == 0) {
        if (!Enti_trb->text().isEmpty())
            Enti_abr(Tent_trb->text(), Enti_trb->text());
        return;
    }
    Form* account = newFormOrTell(QStringLiteral("FrmCCTE"), QStringLiteral("BBCA"), this);
    if (!account)
        return;
    if (auto* mode = account->findChild<QLabel*>(QStringLiteral("Tcns_fij")))
        mode->setProperty("Tag", QStringLiteral("CNP"));
    if (auto* type = account->findChild<QComboBox*>(QStringLiteral("Tent_cbx")))
        Sele_cbx(type, Tent_trb->text());
    auto* mine = findChild<QComboBox*>(QStringLiteral("Mone_cbx"));
    // The currency is passed on only when both forms have the combo.
    if (auto* currency = account->findChild<QComboBox*>(QStringLiteral("Mone_cbx")); currency && mine)
        Sele_cbx(currency, Codi_cbx(mine).text());
    if (auto* code = account->findChild<QLineEdit*>(QStringLiteral("Enti_trb")))
        code->setText(Enti_trb->text());
    if (auto* name = account->findChild<QLineEdit*>(QStringLiteral("Nomb_trb_enti")))
        name->setText(Nomb_trb_enti->text());
    // Shown last, once the mode, entity type, currency, code and name are in place.
    Most_frm(account, QStringLiteral("BBCA"), QString(), false, QString());
}

void FrmGENE::Core_ver()
{
    auto* core = findChild<QTreeWidget*>(QStringLiteral("Core_lvw"));
    if (!core || core->topLevelItemCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    // Without a current row the first one is opened; the check above guarantees that it exists.
    const QTreeWidgetItem* row = core->currentItem() ? core->currentItem() : core->topLevelItem(0);
    Comp_abr(row->text(0));
}

// A percentage that does not read leaves the value detail and the totals untouched. One that reads
// is rewritten in its normal form, and the detail is emptied before the totals are recomputed,
// since its amounts belonged to the former total.
void FrmGENE::Desc_lost()
{
    auto* discount = findChild<QLineEdit*>(QStringLiteral("Desc_trb_porc"));
    if (!discount)
        return;
    LineField field(discount);
    const std::optional<Decimal> percent =
        Valr_col(field, QStringLiteral("Descuento"), QStringLiteral("COMPROBA_IMPO"), QStringLiteral("desc_coi_porc"));
    if (!percent)
        return;
    discount->setText(docarea::Desc_val(*percent));
    if (auto* detail = findChild<QTreeWidget*>(QStringLiteral("Vaco_lvw")))
        detail->clear();
    Tota_cal(QStringLiteral("N"));
}

void FrmGENE::Cuen_lost()
{
    auto* account = findChild<QLineEdit*>(QStringLiteral("Cuen_trb_tota"));
    auto* name = findChild<QLineEdit*>(QStringLiteral("Nomb_trb_cuen"));
    if (!account || !account->isEnabled())
        return;
    // An empty account shows "_" as its name without a lookup.
    const QString found = account->text().trimmed().isEmpty()
                              ? QStringLiteral("_")
                              : Cuen_fnc(account, QStringLiteral("('F','R')"), QStringLiteral("N"));
    if (name)
        name->setText(found);
}

void FrmGENE::Carp_lost()
{
    auto* folder = findChild<QLineEdit*>(QStringLiteral("Carp_trb"));
    auto* name = findChild<QLineEdit*>(QStringLiteral("Nomb_trb_carp"));
    if (!folder || !folder->isEnabled())
        return;
    // Normalised before the lookup, which is given the box itself and not a text.
    folder->setText(Norm_txt(folder->text()));
    const QString found = FrmCARP::Carp_fnc(folder, QStringLiteral("N"));
    if (name)
        name->setText(found);
}

// Keys on the date go on to the detail list of the tab shown.
bool FrmGENE::Fech_tec(QKeyEvent* k)
{
    const int tab = Detalle->currentIndex();
    QWidget* target = nullptr;
    const auto named = [this](const char* name) { return findChild<QWidget*>(QLatin1String(name)); };
    // The keypad flag is masked out, so Ctrl with a keypad key counts as Ctrl alone and goes to
    // Rela_lvw. Ctrl+Shift is not equal to Ctrl and goes to the article grid, as plain keys do.
    if (tab == 0)
        target = named((k->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier ? "Rela_lvw" : "Arti_hoj_comp");
    else if (tab == 1) {
        QWidget* values = named("Valo_frm_comp");
        QWidget* applications = named("Apli_frm_comp");
        // isHidden tells whether the frame itself was hidden, whatever the state of its parents.
        // The values come first; the applications get the key only when the values frame is hidden
        // or absent.
        if (values && !values->isHidden())
            target = named("Valo_lvw");
        else if (applications && !applications->isHidden())
            target = named("Apli_lvw");
    }
    if (!target)
        return false;
    // sendEvent delivers at once, so an event on the stack is enough. The copy does not carry the
    // auto-repeat flag: a held key arrives as separate presses.
    QKeyEvent copy(QEvent::KeyPress, k->key(), k->modifiers(), k->text());
    QCoreApplication::sendEvent(target, &copy);
    // The result is false whether or not the key was passed on.
    return false;
}

} // namespace velmor
