// The document form's configuration by its area, at its first activation.
#include "documents/docform/FrmGENE.h"
#include "documents/docform/documentsection.h"
#include "documents/docform/genelayout.h"
#include "documents/docform/logic/documentarea.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/listviews.h"
#include "framework/messages.h"
#include "framework/startparams.h"
#include "framework/twips.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>

namespace velmor {

namespace {

// Area_cfg goes on only while the window title contains this text, and replaces the title once an
// area is found, so a title still holding it marks a form not yet configured.
const QString DesignCaption = QStringLiteral("FORMULARIO MULTIPROPÓSITO");

// The room the related-documents and vouchers frames leave, and that of a lone values or
// applications frame.
constexpr int RelaRoom = 1995;
// In twips like RelaRoom: at 15 twips to the pixel (96 dpi) it comes to 203 pixels.
constexpr int TabOneRoom = 3045;

// Adds to the minimum height already set, so a second call on the same widget would grow it again;
// Area_cfg running its layout once keeps that from happening. Null is accepted, which lets callers
// pass the result of a lookup by name directly.
void grow(QWidget* w, int twips)
{
    if (w)
        w->setMinimumHeight(w->minimumHeight() + twipsToPx(twips));
}

// A combo an optional header frame fills from its master, the items the master's keys; the price
// lists (no table) by their own statement.
struct OptionalCombo {
    const char* combo;
    // Null selects priceListsSql() as the source instead of a master table.
    const char* table;
    // Text handed on as the combo's blank entry; null becomes a null QString, as for the warehouse
    // combos below.
    const char* blank;
};

// An optional header frame, its flag and the combos it fills when shown.
struct OptionalFrame {
    // Null when the flag governs only the combos, in which case no frame's visibility is touched.
    const char* frame;
    const char* flag;
    QList<OptionalCombo> combos;
};

// The price lists go in their display order, the name only ranking lists of the same order.
const QString& priceListsSql()
{
    static const QString sql =
        QStringLiteral("select list_rgt,nomb_lis from [LISTPREC_PRIN] where [LISTPREC_PRIN].anul is Null "
                       "order by [LISTPREC_PRIN].oexh_lis, [LISTPREC_PRIN].nomb_lis");
    return sql;
}

const QList<OptionalFrame>& optionalFrames()
{
    static const QList<OptionalFrame> frames = {
        {"List_frm", "list_ato_visi", {{"List_cbx", nullptr, "<NINGUNA>"}}},
        {"Resp_frm", "resp_ato_visi", {}},
        {"Merc_frm", "merc_ato_visi", {}},
        {"Tran_frm", "tran_ato_visi", {{"Tran_cbx", "TRANSPOR_PRIN", "<NINGUNO>"}}},
        // The promotion frame stays as designed; only its combo follows the flag.
        {nullptr, "prom_ato_visi", {{"Prom_cbx", "PROMOCIO_PRIN", "<NINGUNA>"}}},
        {"Alma_frm_prin",
         "alma_ato_prin_visi",
         {{"Almp_cbx", "ALMACENE_PRIN", nullptr}, {"Eexp_cbx", "ESTAEXIS_PRIN", nullptr}}},
        {"Alma_frm_secu",
         "alma_ato_secu_visi",
         {{"Alms_cbx", "ALMACENE_PRIN", nullptr}, {"Eexs_cbx", "ESTAEXIS_PRIN", nullptr}}},
        {"Carp_frm", "carp_ato_visi", {}},
        {"Clea_frm", "clea_ato_visi", {}},
        {"Importes", "impo_ato_visi", {}},
    };
    return frames;
}

} // namespace

// Works in a fixed order: the area row is read, then the bar, tabs, line fields and optional
// frames are set from it, then the sections are told, and last the action named in the bar's tag
// is started. The later steps rely on the visibility and combo contents the earlier ones leave.
void FrmGENE::Area_cfg()
{
    // Three flags stop a repeated run: configured_ after a successful start, configuring_ while
    // one is under way, since events are processed midway, and refused_ after an unknown area.
    if (configured_ || configuring_ || refused_ || !windowTitle().contains(DesignCaption))
        return;
    const QString area = Atcm_fij->text();
    // Shown before its opener wrote an area: nothing to configure yet.
    if (area.isEmpty())
        return;
    const docarea::AreaRow row = docarea::Area_lee(area);
    if (!row.found) {
        // Told once: the form is unloading.
        refused_ = true;
        Mens_box(QStringLiteral("Área de Tipo de Comprobante No Definida (") + area + QStringLiteral(")!!"),
                 MB::Critical);
        Cier_frm(CloseReason::Program);
        return;
    }
    // Both are set before any widget changes. configured_ stays set, while configuring_ is dropped
    // only after Perm_bar at the end.
    configuring_ = true;
    configured_ = true;
    const auto named = [this](const QString& name) { return findChild<QWidget*>(name); };

    // Actions the area allows; the accept button never is among them and stays as it starts.
    CommandBar* bar = Comm_bar();
    // Bar positions count from 1. This pass only disables: a button the area allows keeps the
    // state it had.
    for (int i = 1; i <= bar->count(); ++i)
        if (!bar->isSeparator(i) && !docarea::allows(row.actions, bar->word(i)))
            bar->setFormEnabled(i, false);

    setWindowTitle(row.name + QStringLiteral(" (") + par().Base_par + QLatin1Char(')'));
    Clav_fij_form->setText(row.keys);
    Pant_fij->setText(row.tabs);
    const QString& p = row.tabs;
    const auto has = [&p](const char* word) { return docarea::hasWord(p, QLatin1String(word)); };

    // Tabs and panels.
    const bool art = has("ART,");
    Detalle->setTabVisible(0, art);
    QWidget* grid = named(QStringLiteral("Arti_hoj_comp"));
    if (grid)
        grid->setVisible(art);
    // Without the related-documents and vouchers frames, hidden further down under the same word,
    // the grid takes over their room.
    if (!has("REL,"))
        grow(grid, RelaRoom);
    const bool val = has("VAL,");
    const bool apl = has("APL,");
    Detalle->setTabVisible(1, val || apl);
    QWidget* values = named(QStringLiteral("Valo_frm_comp"));
    QWidget* applications = named(QStringLiteral("Apli_frm_comp"));
    if (values)
        values->setVisible(val);
    if (applications)
        applications->setVisible(apl);
    // Both frames share tab 1. When just one is shown, the frame and the list inside it grow by
    // the same amount, so the list fills the added room; with both shown neither changes.
    if (val && !apl) {
        grow(values, TabOneRoom);
        grow(named(QStringLiteral("Valo_lvw")), TabOneRoom);
    } else if (apl && !val) {
        grow(applications, TabOneRoom);
        grow(named(QStringLiteral("Apli_lvw")), TabOneRoom);
    }
    for (const char* name : {"ComR_frm", "VouR_frm"})
        if (QWidget* w = named(QLatin1String(name)))
            w->setVisible(has("REL,"));
    Detalle->setTabVisible(2, has("VEN,"));
    Detalle->setTabVisible(3, has("DAT,"));
    // Posting needs both the area's CON word and the company-wide setting. The result is also
    // written to Cont_trb_infl as 1 or 0, and decides the accounting tab and the filling of its
    // combos.
    const bool posts = has("CON,") && inicio().Cont_par;
    if (auto* infl = findChild<QLineEdit*>(QStringLiteral("Cont_trb_infl")))
        infl->setText(posts ? QStringLiteral("1") : QStringLiteral("0"));
    Detalle->setTabVisible(4, posts);
    if (QWidget* cara = named(QStringLiteral("Cara_frm")))
        cara->setVisible(has("CAR,"));

    if (posts) {
        if (auto* afec = findChild<QComboBox*>(QStringLiteral("Afec_cbx")))
            Llen_mae(afec, QStringLiteral("AFECTACI_PRIN"), {}, true);
        if (auto* ccnt = findChild<QComboBox*>(QStringLiteral("Ccnt_cbx")))
            Llen_mae(ccnt, QStringLiteral("CENTCONT_PRIN"), QStringLiteral("<NINGUNO>"));
    }

    named(QStringLiteral("Enti_frm"))->setVisible(!row.entityType.isEmpty());

    if (art) {
        auto* lines = findChild<QTableWidget*>(QStringLiteral("Arti_hoj_comp"));
        // A field's stem S gives four flags: arti_ato_S_visi shows its frame, _foco lets its boxes
        // take the focus, _modi enables them and _obli sets their CausesValidation property.
        for (const docarea::LineField& f : docarea::lineFields()) {
            const QString stem = QStringLiteral("arti_ato_") + QLatin1String(f.stem);
            const bool shown = row.flag(stem + QStringLiteral("_visi"));
            if (QWidget* frame = named(QStringLiteral("Arti_frm(%1)").arg(f.frame)))
                frame->setVisible(shown);
            for (int box : f.boxes) {
                QWidget* input = named(QStringLiteral("Arti_dat(%1)").arg(box));
                if (!input)
                    continue;
                input->setFocusPolicy(row.flag(stem + QStringLiteral("_foco")) ? Qt::StrongFocus : Qt::NoFocus);
                input->setEnabled(row.flag(stem + QStringLiteral("_modi")));
                input->setProperty("CausesValidation", row.flag(stem + QStringLiteral("_obli")));
            }
            // A negative column means the field has none in the grid. A hidden field's column is
            // kept at zero width rather than removed, so the indexes of the other columns do not
            // shift.
            if (f.column >= 0 && !shown)
                Colw_hoj(lines, f.column, 0);
        }
        // The second row of the panel closes the gaps of its hidden fields; a laid-out panel
        // does it by itself.
        QList<QWidget*> frames;
        QList<int> lefts, widths;
        QList<bool> shown;
        // Leaving the loop at a missing or laid-out frame makes the list shorter than secondRow(),
        // so the size test below fails and no frame moves: the row is packed whole or not at all.
        for (int index : docarea::secondRow()) {
            QWidget* frame = named(QStringLiteral("Arti_frm(%1)").arg(index));
            if (!frame || (frame->parentWidget() && frame->parentWidget()->layout()))
                break;
            frames << frame;
            lefts << pxToTwips(frame->x());
            widths << pxToTwips(frame->width());
            // isHidden tells the frame's own state. isVisible would also be false for a shown
            // frame whose tab or form is not on screen yet, and the packing would take it for a
            // gap.
            shown << !frame->isHidden();
        }
        if (frames.size() == docarea::secondRow().size()) {
            const QList<int> packed = docarea::Pack_row(lefts, widths, shown, 90);
            for (int i = 0; i < frames.size(); ++i)
                frames[i]->move(twipsToPx(packed[i]), frames[i]->y());
        }
    }

    // These two areas show three more related-document frames and give their matching list columns
    // a width.
    if (area == QLatin1String("RTC") || area == QLatin1String("RTV")) {
        if (auto* rela = findChild<QTreeWidget*>(QStringLiteral("Rela_lvw"))) {
            Colw_lvw(rela, columnOfKey(rela, QStringLiteral("Clas.")), 450);
            Colw_lvw(rela, columnOfKey(rela, QStringLiteral("Imp. Base")), 1000);
            Colw_lvw(rela, columnOfKey(rela, QStringLiteral("Imp. Determ.")), 1000);
        }
        for (int i : {4, 5, 6})
            if (QWidget* w = named(QStringLiteral("Rela_frm(%1)").arg(i)))
                w->show();
    }

    for (const OptionalFrame& f : optionalFrames()) {
        const bool on = row.flag(QLatin1String(f.flag));
        if (f.frame)
            if (QWidget* w = named(QLatin1String(f.frame)))
                w->setVisible(on);
        // Combos of an option that is off are left unfilled, which also spares their queries.
        if (!on)
            continue;
        for (const OptionalCombo& c : f.combos) {
            auto* combo = findChild<QComboBox*>(QLatin1String(c.combo));
            if (!combo)
                continue;
            const QString blank = c.blank ? QLatin1String(c.blank) : QString();
            if (c.table)
                Llen_mae(combo, QLatin1String(c.table), blank, true);
            else
                Llen_cbx(combo, priceListsSql(), QString(), blank);
        }
    }

    // Sections are told once frames, fields and combos are settled, and before the opener's action
    // starts using them.
    for (DocumentSection* section : sections_)
        section->areaConfigured();

    // processEvents may run handlers that close and delete the form, so the pointer is checked
    // before any member is touched again.
    QPointer<FrmGENE> self(this);
    QApplication::processEvents();
    if (!self)
        return;

    const QString tag = bar->tag();
    // The box needs "AUTO(" with its parenthesis, while the action below needs only "AUTO": a tag
    // with the bare word can start an action and leave the box unchecked.
    Cierre()->setChecked(tag.contains(QLatin1String("AUTO(")));
    // The action the opener asked for is the user's only when his rights hold it.
    if (tag.contains(QLatin1String("AUTO")) && Perm_aut(docarea::autoAction(tag))) {
        const QString a = docarea::autoAction(tag);
        const bool view = tag.contains(QLatin1String("Ver"));
        // Leaves just the requested action's button enabled, joined by the accept button unless
        // the tag contains "Ver".
        for (int i = 1; i <= bar->count(); ++i)
            if (!bar->isSeparator(i))
                bar->setFormEnabled(i, bar->word(i) == a || (!view && bar->word(i) == Act::Aceptar));
        Acci_mar(a);
        Datos()->setEnabled(false);
        Inicial_frm()->setEnabled(!a.isEmpty());
        if (Tent_trb->isEnabled()) {
            // An entity type already present is kept; the area's is only a default. The document
            // type below follows the same rule.
            if (Tent_trb->text().isEmpty())
                Tent_trb->setText(row.entityType);
            // isHidden covers the box itself, isVisibleTo also its enclosing frames, such as an
            // entity frame hidden because the area has no entity type. Neither requires the form
            // to be on screen already.
            if (!Enti_trb->isHidden() && Enti_trb->isVisibleTo(this))
                Enti_trb->setFocus(Qt::OtherFocusReason);
        }
        if (Txxx_cbx->isEnabled() && Codi_cbx(Txxx_cbx).isEmpty())
            Sele_cbx(Txxx_cbx, docarea::Area_tcom(area));
        if (QWidget* entry = named(QStringLiteral("Cuen_lvw")))
            entry->hide();
        if (a.contains(QLatin1String("Nuevo"))) {
            // The boxes are left in the order a user would fill them, entity, type, point, number,
            // because each one's leave handling can propose the value of the next. Changing the
            // order would lock a box before its proposal arrives.
            leave(Enti_trb);
            Enti_trb->setEnabled(false);
            Txxx_cbx->setEnabled(true);
            leave(Txxx_cbx);
            // A type neither the area nor the entity proposed is the user's to choose, with its
            // point: both stay open, or the document could never be completed.
            const bool proposed = !Codi_cbx(Txxx_cbx).isEmpty();
            Txxx_cbx->setEnabled(!proposed);
            // Entered as the user would: its point is proposed before the box is locked.
            QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
            // sendEvent delivers at once, so the handler has run before leave is called, and the
            // event can live on the stack.
            QCoreApplication::sendEvent(Emis_trb, &in);
            leave(Emis_trb);
            Emis_trb->setEnabled(!proposed);
            leave(Nume_trb);
            // Disabling a box that holds the focus makes Qt pass the focus on; it is enabled again
            // straight away so the number stays editable.
            Nume_trb->setEnabled(false);
            Nume_trb->setEnabled(true);
        } else {
            Nume_trb->setFocus(Qt::OtherFocusReason);
            // Deferred to the next turn of the event loop, when the focus request has taken
            // effect. If the number box has the focus, moving on leaves it naturally; if not, for
            // instance because the window is inactive, its leave handling is called directly.
            QTimer::singleShot(0, this, [self] {
                if (!self)
                    return;
                if (QApplication::focusWidget() == self->Nume_trb)
                    self->focusNextChild();
                else
                    self->leave(self->Nume_trb);
            });
        }
    }
    // Comes last because the code above has been switching the bar's buttons.
    Perm_bar();
    configuring_ = false;
}

} // namespace velmor
