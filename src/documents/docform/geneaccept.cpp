// The document form's section: accepting a document.
#include "documents/docform/geneaccept.h"

#include "core/literals.h"
#include "core/params.h"
#include "core/savelock.h"
#include "core/sqlexec.h"
#include "core/values.h"
#include "documents/characteristicstabs.h"
#include "documents/docform/FrmGENE.h"
#include "documents/docform/geneduedates.h"
#include "documents/docform/geneextras.h"
#include "documents/docform/geneprinting.h"
#include "documents/docform/logic/documentarea.h"
#include "documents/docform/logic/documentauthorisation.h"
#include "documents/docform/logic/documentheader.h"
#include "documents/docform/logic/documentposting.h"
#include "documents/docform/logic/documentprinting.h"
#include "documents/docform/logic/documentwriters.h"
#include "documents/docform/logic/presavecontrol.h"
#include "framework/actions.h"
#include "framework/activity.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/messages.h"
#include "framework/numbering.h"
#include "framework/panels.h"
#include "framework/startparams.h"
#include "framework/widgetkind.h"
#include "framework/worklog.h"
#include "lookups/FrmCARP.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTabBar>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>

namespace velmor {

using docaccept::Related;

AcceptHooks& acceptHooks()
{
    static AcceptHooks hooks;
    return hooks;
}

namespace {

bool isAny(const QString& word, std::initializer_list<QLatin1String> words)
{
    for (const QLatin1String& w : words)
        if (word == w)
            return true;
    return false;
}

} // namespace

// What the companion's preparation changes on the form, put back when the save is undone.
class FormSnapshot {
public:
    FormSnapshot(const QWidget& form, const QStringList& boxes, const QStringList& lists)
    {
        for (const QString& name : boxes)
            if (auto* box = form.findChild<QLineEdit*>(name))
                texts_.append({box, box->text()});
        for (const QString& name : lists)
            if (auto* list = form.findChild<QTreeWidget*>(name)) {
                QList<QTreeWidgetItem*> items;
                for (int i = 0; i < list->topLevelItemCount(); ++i)
                    items << list->topLevelItem(i)->clone();
                items_.append({list, items});
            }
    }
    FormSnapshot(const FormSnapshot&) = delete;
    FormSnapshot& operator=(const FormSnapshot&) = delete;
    ~FormSnapshot()
    {
        for (auto& [list, items] : items_)
            qDeleteAll(items);
    }
    void restore()
    {
        for (const auto& [box, text] : texts_)
            if (box)
                box->setText(text);
        for (auto& [list, items] : items_) {
            if (!list)
                continue;
            list->clear();
            list->addTopLevelItems(items);
            items.clear();
        }
    }

private:
    QList<std::pair<QPointer<QLineEdit>, QString>> texts_;
    QList<std::pair<QPointer<QTreeWidget>, QList<QTreeWidgetItem*>>> items_;
};

NamedControls::NamedControls(const QWidget& form) : form_(form)
{
    static const QLatin1String strip("Scar_tab(");
    const QList<WalkedWidget> walked = walkOf(&form);
    for (const auto& [w, kind, name] : walked)
        if (kind == WidgetKind::TabBar && name.startsWith(strip))
            strips_ << static_cast<QTabBar*>(w);
}

qsizetype NamedControls::indexOf(const QString& name) const
{
    const QList<WalkedWidget> now = walkOf(&form_);
    if (now.constData() != walked_.constData() || byName_.isEmpty()) {
        byName_.clear();
        walked_ = now;
        byName_.reserve(walked_.size());
        for (qsizetype i = 0; i < walked_.size(); ++i)
            if (const QString& named = walked_.at(i).name; !named.isEmpty()) {
                const auto it = byName_.find(named);
                if (it == byName_.end())
                    byName_.insert(named, i);
                else
                    *it = Shared;
            }
    }
    return byName_.value(name, -1);
}

template <typename T>
T* GeneAccept::find(const QString& name) const
{
    return named ? named->find<T>(name) : form().findChild<T*>(name);
}

namespace {

presave::Context controlContext()
{
    presave::Context c;
    c.userKey = par().Urgt_par;
    c.userName = par().Usua_par;
    c.currency = inicio().Mone_par;
    c.mask = inicio().Fevl_par;
    c.message = [](int recipient, const QString& subject, const QString& detail, int request) {
        return Agre_mns(recipient, QDateTime(), subject, QString(), detail, 0, QStringLiteral("U"), 1, QDateTime(),
                        par().Urgt_par.toInt(), QString(), request);
    };
    // The entry is rebuilt from the document as it stands, with its exact amounts.
    c.rebuildEntry = [](DocumentView& view) {
        docwriters::Rows lines;
        for (const EntryLine& line : Asie_arm(view, EntryMode::Document, true, inicio().Mone_par)) {
            QStringList row(11);
            row[2] = line.account;
            row[3] = line.centre;
            row[5] = line.debit.toString();
            row[6] = line.credit.toString();
            lines << row;
        }
        view.lists.insert(QStringLiteral("Cuen_lvw"), lines);
    };
    return c;
}

// Posts the entry of the document (or of its companion) rebuilt from what is being saved; an
// entry that cannot be posted is the refusal `refused`.
bool postEntry(const DocumentView& view, int key, EntryMode mode, QString& refused)
{
    return Gene_asie(view, key, mode, inicio().Mone_par, nullptr, &refused);
}

// The code the header names.
QString documentCode(const DocumentView& view)
{
    const auto field = [&view](const char* name) { return view.field(QLatin1String(name)); };
    return docarea::Comp_com(field("Txxx_cbx"), field("Nume_trb"), field("Emis_trb"), field("Enti_trb"),
                             field("Clav_fij_form"));
}

// Why a re-save may not write the document "Abrir" loaded ("" when it may; none when the server did
// not answer): the header must still name it, or the save would land on the document the edited
// header names. Inside the lock the writer that clears it asks itself whether one of its values
// moved since (`values` false).
std::optional<QString> reopenRefusal(const DocumentView& view, bool values = true)
{
    const int loaded = int(Valr_dbl(view.field(QStringLiteral("Comp_rgx"))).toLongLong());
    switch (docaccept::Comp_abi(loaded, view.field(QStringLiteral("Sucu_fij")), documentCode(view))) {
    case docaccept::Loaded::Named:
        // Its cancellation removed its parts: a save of a cancelled document would take them again.
        if (Anul_act(QStringLiteral("select anul from [COMPROBA_PRIN] where comp_rgt = ") + Lite_rgt(loaded))
                .value_or(false))
            return CancelledRecord;
        // Another document may have taken it up, or moved one of its values, since it was opened.
        if (docheader::Comp_toma(loaded))
            return QStringLiteral("Comprobante No Modificable !!");
        return values ? docheader::Valo_post(loaded) : QString();
    case docaccept::Loaded::Missing:
        return QStringLiteral("Comprobante Inexistente !!");
    case docaccept::Loaded::Other:
        break;
    }
    return QStringLiteral("El Tipo, el Punto de Emisión, la Entidad o el Número ya no Corresponden al Comprobante "
                          "Abierto, No se Registró Ningún Cambio !!");
}

// The server's reasons of a refused cancel, delete or clearing, as the user reads them: its list
// of reasons names the document; a refusal it words whole is told as it comes.
QString refusalText(const QString& reasons)
{
    QString text = reasons.trimmed();
    if (text.endsWith(QLatin1String("!!")))
        return text;
    while (text.endsWith(QLatin1Char(',')))
        text = text.left(text.size() - 1).trimmed();
    return QStringLiteral("Comprobante ") + text + QStringLiteral(" !!");
}

} // namespace

GeneAccept::GeneAccept(FrmGENE& form) : DocumentSection(form) {}

GeneAccept::~GeneAccept() = default;

DocumentSection* Gene_acep(FrmGENE& form) { return new GeneAccept(form); }

bool GeneAccept::refuse(const QString& text)
{
    if (refusal.isEmpty())
        refusal = text;
    return false;
}

void GeneAccept::closeEmptyPanels()
{
    struct Panel {
        const char* panel;
        const char* entry;
        bool amount;
        const char* cancel;
        const char* bar;
        const char* list;
    };
    static const Panel panels[] = {
        {"Arti_act", "Arti_dat(3)", false, "Arti_acc_nok", "Arti_bar", "Arti_hoj_comp"},
        {"Valo_act", "Valo_dat(10)", true, nullptr, "Valo_bar", "Valo_lvw"},
        {"Apli_act", "Apli_dat(2)", false, "Apli_acc_nok", "Apli_bar", "Apli_lvw"},
        {"Rela_act", "Rela_dat(2)", false, "Rela_acc_nok", "Rela_bar", "Rela_lvw"},
        {"Vouc_act", "Vouc_dat(1)", false, "Vouc_acc_nok", "Vouc_bar", "Vouc_lvw"},
        {"Vaco_act", "Vaco_dat(10)", true, nullptr, "Vaco_bar", "Vaco_lvw"},
    };
    for (const Panel& p : panels) {
        auto* panel = find<QWidget>(QLatin1String(p.panel));
        if (!panel || panel->isHidden())
            continue;
        const auto* entry = find<QWidget>(QLatin1String(p.entry));
        const QString text = entry ? entryText(entry) : QString();
        // An amount that does not read is no empty panel: it was refused, and the save stops on it.
        const std::optional<Decimal> amount = typedNumber(text);
        const bool empty =
            p.amount ? text.trimmed().isEmpty() || (amount && amount->isZero()) : text.trimmed().isEmpty();
        if (!empty)
            continue;
        auto* cancel = p.cancel ? find<QAbstractButton>(QLatin1String(p.cancel)) : nullptr;
        if (cancel && cancel->isEnabled()) {
            cancel->click();
            continue;
        }
        auto* bar = find<QToolBar>(QLatin1String(p.bar));
        auto* list = find<QWidget>(QLatin1String(p.list));
        if (bar && list)
            Item_hoj_nok(bar, list, panel);
        else
            panel->hide();
    }
}

bool GeneAccept::headerComplete()
{
    bool folder = true;
    if (auto* carp = find<QLineEdit>(QStringLiteral("Carp_trb")))
        folder = !FrmCARP::Carp_fnc(carp, QStringLiteral("N")).isEmpty();
    // Each combo the document needs and lacks is painted, so that the refusal can take the user
    // to the first of them; one chosen since loses its mark.
    bool complete = folder;
    const auto need = [this, &complete](const char* name, const char* frame) {
        auto* combo = find<QComboBox>(QLatin1String(name));
        const auto* box = frame ? find<QWidget>(QLatin1String(frame)) : nullptr;
        if (frame && (!box || box->isHidden()))
            return;
        const bool chosen = combo && !Codi_cbx(combo).text().isEmpty();
        if (combo)
            Colr_fnd(combo, chosen ? normalColor() : ErrorColor);
        complete = complete && chosen;
    };
    need("Mone_cbx", nullptr);
    // A combo whose frame the area hides may stay empty.
    need("Almp_cbx", "Alma_frm_prin");
    need("Alms_cbx", "Alma_frm_secu");
    need("Resp_cbx", "Resp_frm");
    need("Merc_cbx", "Merc_frm");
    return complete;
}

bool GeneAccept::control(const QString& action)
{
    DocumentView view = form().vista(true);
    if (action == Act::Abrir) {
        const std::optional<QString> why = reopenRefusal(view);
        if (!why)
            return false;
        if (!why->isEmpty()) {
            Mens_box(*why, MB::Critical);
            return false;
        }
    }
    // The characteristics are the extras' own: a search for them passed over every control.
    const auto* terms = form().section<GeneDueDates>();
    if (action == Act::Nuevo || action == Act::Abrir)
        if (const auto* tabs = terms ? terms->extras->characteristics : nullptr) {
            const QString why = tabs->Cara_ref(Long_col(QStringLiteral("COMPROBA_CARA"), QStringLiteral("deta_coz")));
            if (!why.isEmpty()) {
                Mens_box(why, MB::Exclamation);
                return false;
            }
        }
    checked = view;
    if (presave::Comp_ctr(view, action, controlContext()))
        return true;
    checked.reset();
    Mens_box(QStringLiteral("No Puede Confirmar este Proceso por Ausencia de Datos !!"), MB::Critical);
    return false;
}

QString GeneAccept::logDetail() const
{
    const auto text = [this](const char* name) {
        const auto* box = find<QLineEdit>(QLatin1String(name));
        return box ? box->text() : QString();
    };
    const auto* type = find<QComboBox>(QStringLiteral("Txxx_cbx"));
    return (type ? Text_cbx(type) : QString()) + QStringLiteral("  Nº ") + text("Emis_trb") + text("Nume_trb")
           + QStringLiteral("  (") + text("Nomb_trb_enti") + QLatin1Char(')');
}

QList<docaccept::Characteristic> GeneAccept::characteristics() const
{
    static const QRegularExpression strip(QStringLiteral("^Scar_tab\\((\\d+)\\)$"));
    QList<docaccept::Characteristic> chosen;
    QList<QPointer<QTabBar>> bars;
    if (named)
        bars = named->strips();
    else
        for (QTabBar* bar : form().findChildren<QTabBar*>())
            bars << bar;
    for (const QTabBar* bar : bars) {
        if (!bar)
            continue;
        const auto match = strip.match(bar->objectName());
        if (!match.hasMatch() || match.captured(1).toInt() < 1)
            continue;
        for (int tab = 0; tab < bar->count(); ++tab) {
            const QString tag = documents::CharacteristicsTabs::optionTag(bar, tab);
            if (!tag.isEmpty())
                chosen.append(
                    {documents::CharacteristicsTabs::optionKey(bar, tab).section(QLatin1Char('#'), 0, 0).toInt(), tag});
        }
    }
    return chosen;
}

struct GeneAccept::Saving {
    QString action;
    DocumentView view;
    QString area, userKey, code;
    int loaded = 0;      // the document the form shows; 0 for none
    bool edited = false; // Nuevo or Abrir: the document is written
    int oldRelated = 0;  // the related document a re-saved one had

    QString field(const char* name) const { return view.field(QLatin1String(name)); }
};

// The save inside the lock is these steps in this order; each one refuses the save with its
// reason, or fails it, and the caller undoes what the earlier ones wrote.
bool GeneAccept::save(const QString& action)
{
    key = 0;
    relatedCode.clear();
    Saving s;
    s.action = action;
    // Taken, not copied: the number drawn is written into it inside the lock, and a copy shared
    // with the checked one copied all of its fields there.
    s.view = checked ? std::move(*checked) : form().vista(true);
    checked.reset();
    s.area = s.field("Atcm_fij").trimmed();
    s.userKey = par().Urgt_par;
    s.code = documentCode(s.view);
    s.loaded = int(Valr_dbl(s.field("Comp_rgx")).toLongLong());
    s.edited = action == Act::Nuevo || action == Act::Abrir;
    typeKey = int(Valr_dbl(s.field("Tcom_rgx")).toLongLong());

    using Step = bool (GeneAccept::*)(Saving&);
    static constexpr Step steps[] = {
        &GeneAccept::reopened,          // Abrir: the document still stands; its rows are removed
        &GeneAccept::headerWritten,     // the header: a number drawn, or the document found
        &GeneAccept::stillExists,       // Anular, Eliminar: nobody deleted it meanwhile
        &GeneAccept::firstProcedureRun, // the type's procedure before
        &GeneAccept::actionDone,        // the parts and applications, the authorisation or the cancellation
        &GeneAccept::lastProcedureRun,  // the type's procedure after
        &GeneAccept::relatedMade,       // the related document; what others apply still stands
    };
    for (const Step step : steps)
        if (!(this->*step)(s))
            return false;
    // A step may leave its reason without stopping the ones after it (the entry's).
    return refusal.isEmpty();
}

// Abrir: checked again inside the lock, since another workstation may have deleted it or moved one
// of its values meanwhile; the rows it had are removed to be written again, unless the writer
// refuses for such a value, its related document noted.
bool GeneAccept::reopened(Saving& s)
{
    if (s.action != Act::Abrir)
        return true;
    if (!stands(reopenRefusal(s.view, false)))
        return false;
    s.oldRelated = docaccept::Rela_key(s.loaded);
    bool failed = false;
    const QString outcome = docwriters::Borr_comp(QStringLiteral("Abrir"), s.loaded, &failed);
    if (failed)
        return false;
    return outcome.endsWith(QStringLiteral("EXITOSA")) || refuse(refusalText(outcome));
}

// The header written (a new one, or one found again), or the document shown for the other
// actions: refused as "Comprobante Inexistente !!" when there is none.
bool GeneAccept::headerWritten(Saving& s)
{
    if (s.action == Act::Nuevo) {
        if (!newHeaderWritten(s))
            return false;
    } else if (s.edited || s.loaded == 0)
        key = docaccept::Grab_cab(docaccept::Head_arg(s.view, s.action, s.code, s.userKey));
    else
        key = s.loaded; // a cancel or delete acts on the document shown, never on one found again
    if (key <= 0)
        return s.edited ? false : refuse(QStringLiteral("Comprobante Inexistente !!"));
    return true;
}

// Nuevo: a number the type gives is drawn by the header's own statement, the code and the number
// it holds made on the server. The number the program proposed, taken meanwhile by another
// workstation, is drawn again here and the user told which one was kept; a typed one taken, or a
// number that does not fit its column, is refused.
bool GeneAccept::newHeaderWritten(Saving& s)
{
    auto* number = find<QLineEdit>(QStringLiteral("Nume_trb"));
    const bool draws = number && number->isReadOnly();
    docaccept::Draw draw;
    if (draws) {
        draw.point = s.field("Emis_trb");
        draw.entityKey = s.field("Enti_rgx");
        draw.codeAfter =
            docarea::Comp_com(QString(), QString(), s.field("Emis_trb"), s.field("Enti_trb"), s.field("Clav_fij_form"));
        draw.width = Long_col(QStringLiteral("COMPROBA_PRIN"), QStringLiteral("nume_com"));
    }
    const auto shown = [&](const QString& kept) {
        shownNumber = number->text();
        number->setText(kept);
        s.view.fields.insert(QStringLiteral("Nume_trb"), kept);
        drawn = true;
    };
    docaccept::NewHeader made =
        docaccept::Grab_new(docaccept::Head_arg(s.view, s.action, draws ? s.field("Txxx_cbx") : s.code, s.userKey),
                            draws ? &draw : nullptr);
    if (!draws && made.taken && number && Nume_pro(number)) {
        const QString next =
            docaccept::Nume_sig(s.field("Sucu_fij"), s.field("Txxx_cbx"), s.field("Emis_trb"), s.field("Enti_rgx"));
        if (next.isEmpty())
            return refuse(QStringLiteral("Comprobante Existente !!"));
        if (const QString why = Exce_cod(next, Long_col(QStringLiteral("COMPROBA_PRIN"), QStringLiteral("nume_com")));
            !why.isEmpty())
            return refuse(why);
        shown(next);
        redrawn = next;
        made = docaccept::Grab_new(docaccept::Head_arg(s.view, s.action, documentCode(s.view), s.userKey));
    }
    if (draws) {
        if (made.number.isEmpty())
            return false;
        // Refused rather than stored cut into another document's number.
        if (const QString why = Exce_cod(made.number, draw.width); !why.isEmpty())
            return refuse(why);
        shown(made.number);
    }
    if (made.taken)
        return refuse(QStringLiteral("Comprobante Existente !!"));
    key = made.key;
    return true;
}

// Anular, Eliminar: a document deleted meanwhile by another workstation is told, not cancelled
// again for nothing; one whose value another workstation moved meanwhile is refused, as the
// control refused it before.
bool GeneAccept::stillExists(Saving& s)
{
    if (!isAny(s.action, {Act::Anular, Act::Eliminar}))
        return true;
    if (s.loaded == 0 || !docaccept::Comp_exi(key))
        return refuse(QStringLiteral("Comprobante Inexistente !!"));
    return stands(docheader::Valo_post(key));
}

bool GeneAccept::firstProcedureRun(Saving& s) { return docaccept::Proc_run(s.field("Proc_trb_inic"), key); }

// Nuevo, Abrir: the entry, the parts (refused where a line takes past what another document's
// line had pending), the applications (refused past what their items had pending), the values
// (refused when another document moved one meanwhile) and the characteristics. Autorizar: the
// authorisation. Anular, Eliminar: the cancellation, refused with the writer's reasons.
bool GeneAccept::actionDone(Saving& s)
{
    if (s.edited) {
        const docwriters::DocumentParts parts = docaccept::Part_doc(s.view);
        // A collection or payment writes its applications under its application document.
        const bool applies =
            !parts.applications.isEmpty() && !isAny(s.area, {QLatin1String("COV"), QLatin1String("PAC")});
        return postEntry(s.view, key, EntryMode::Document, refusal) && docwriters::Grab_par(parts, key)
               && stands(docwriters::Pend_exce(parts.articles, key, inicio().Fecn_par))
               && (!applies || applicationsStand(key)) && (parts.values.isEmpty() || stands(docwriters::Valo_exce(key)))
               && docaccept::Grab_car(key, characteristics());
    }
    if (s.action == Act::Autorizar)
        return docauth::Grab_aut(key, s.userKey.toInt(), par().Usua_par);
    if (isAny(s.action, {Act::Anular, Act::Eliminar})) {
        // The number given back is the one the document shown was saved with.
        const docwriters::DocumentNumber number = docaccept::Nume_doc(key);
        QString reasons;
        if (!docwriters::Baja_comp(s.action, key, number, &reasons))
            return reasons.isEmpty() ? false : refuse(refusalText(reasons));
    }
    return true;
}

bool GeneAccept::lastProcedureRun(Saving& s) { return docaccept::Proc_run(s.field("Proc_trb_fina"), key); }

// Nuevo, Abrir: the related document written from what the form shows. On Abrir the one the
// document had, of the type it would take now, is written again in place (its key, number and
// code kept: an issued document is neither replaced nor its number spent); a collection's or
// payment's application document stays even when no application is left. Any other one is
// removed, refused when it cannot be. One cancelled in its own form is no longer the document's:
// it stays as its cancellation left it, and another is made. Then what other documents applied
// to its due items while it was shown must stand on the items written again. The other actions
// of a stock or collection document note its related document.
bool GeneAccept::relatedMade(Saving& s)
{
    if (s.edited) {
        auto* detail = find<QWidget>(QStringLiteral("Deva_frm"));
        const int applications = int(s.view.rows(QStringLiteral("Apli_lvw")).size());
        Related kind = docaccept::Rela_tip(s.area, int(s.view.rows(QStringLiteral("Vaco_lvw")).size()),
                                           detail && !detail->isHidden(), applications);
        const bool applies = isAny(s.area, {QLatin1String("COV"), QLatin1String("PAC")});
        std::optional<docaccept::Companion> kept;
        if (s.oldRelated != 0) {
            const Related again = kind == Related::None && applies ? Related::Applications : kind;
            const docaccept::Companion had = docaccept::Comp_sav(s.oldRelated);
            if (again != Related::None && !had.code.isEmpty()
                && had.type == docaccept::Rela_tcm(again, s.area, s.field("Tipo_trb_mval"))) {
                kind = again;
                kept = had;
            }
            bool failed = false;
            const QString outcome = docwriters::Borr_comp(kept ? QStringLiteral("Abrir") : QStringLiteral("Eliminar"),
                                                          s.oldRelated, &failed);
            if (failed)
                return false;
            if (!outcome.endsWith(QStringLiteral("EXITOSA")))
                return refuse(refusalText(outcome));
        }
        if (kind != Related::None && !companion(kind, s.view, s.userKey, kept ? &*kept : nullptr, s.oldRelated))
            return false;
        return s.action != Act::Abrir || stands(docwriters::Apli_recb(key, inicio().Fevl_par));
    }
    if (isAny(s.area, {QLatin1String("MNV"), QLatin1String("MNC"), QLatin1String("COV"), QLatin1String("PAC")})
        && isAny(s.action, {Act::Autorizar, Act::Imprimir, Act::VistaPreliminar, Act::Enviar}))
        relatedCode = docaccept::Rela_cod(key);
    return true;
}

// Every application the document wrote lies between zero and what its due item had pending:
// judged here, inside the lock, so that another workstation's save since the lines were
// gathered is seen, and a document that would pay past it is refused whole.
bool GeneAccept::applicationsStand(int documentKey)
{
    return stands(docwriters::Apli_exce(documentKey, inicio().Fevl_par));
}

// A check's answer: a failed read fails the save, a reason refuses it.
bool GeneAccept::stands(const std::optional<QString>& why)
{
    if (!why)
        return false;
    return why->isEmpty() || refuse(*why);
}

bool GeneAccept::companion(Related kind, DocumentView& view, const QString& userKey, const docaccept::Companion* kept,
                           int keptKey)
{
    FrmGENE& f = form();
    const int mainKey = key;
    const QString area = view.field(QStringLiteral("Atcm_fij")).trimmed();
    const QString type = docaccept::Rela_tcm(kind, area, view.field(QStringLiteral("Tipo_trb_mval")));
    if (kind == Related::Cash) {
        snapshot = std::make_unique<FormSnapshot>(
            f,
            QStringList{QStringLiteral("Desc_trb_porc"), QStringLiteral("Desc_trb"), QStringLiteral("Subt_trb"),
                        QStringLiteral("Tota_trb"), QStringLiteral("Tota_trb_fren"), QStringLiteral("Punt_trb")},
            QStringList{QStringLiteral("Impu_lvw"), QStringLiteral("Cuen_lvw"), QStringLiteral("Apli_lvw")});
        if (auto* taxes = f.findChild<QTreeWidget*>(QStringLiteral("Impu_lvw")))
            taxes->clear();
        for (const char* name : {"Desc_trb_porc", "Desc_trb"})
            if (auto* box = f.findChild<QLineEdit*>(QLatin1String(name)))
                box->setText(QStringLiteral("0"));
        f.Tota_cal(QStringLiteral("I"));
        view = form().vista(true);
    }
    if (!docaccept::Tipo_exi(type))
        return refuse(QStringLiteral("Tipo de Comprobante Inexistente (") + type + QStringLiteral(") !!"));
    const docaccept::Companion c =
        kept ? *kept
             : docaccept::Comp_new(view.field(QStringLiteral("Sucu_fij")), type, view.field(QStringLiteral("Emis_trb")),
                                   view.field(QStringLiteral("Enti_rgx")));
    if (c.number.isEmpty())
        return false;
    QStringList args = docaccept::Comp_arg(view, c, kind == Related::Cash, userKey);
    if (kept) {
        // Its header written again over the key it has.
        args[0] = QStringLiteral("Abrir");
        args[34] = QString::number(keptKey);
    }
    const int related = docaccept::Grab_cab(args);
    if (related <= 0 || (kept && related != keptKey))
        return false;
    if (!docaccept::Proc_run(view.field(QStringLiteral("Proc_trb_inic")), related))
        return false;

    docwriters::Rows applications;
    if (kind == Related::Cash) {
        const docwriters::DocumentParts parts = docaccept::Part_doc(view);
        const QDate date = parts.date;
        if (!postEntry(view, related, EntryMode::Companion, refusal)
            || !docwriters::Grab_val(view.rows(QStringLiteral("Vaco_lvw")), area, parts.entityType, parts.entityCode,
                                     parts.articles, parts.taxes, parts.currency, related)
            || !stands(docwriters::Valo_exce(related))
            || !docwriters::Grab_ven(parts.dueDates, area, parts.values, date, related))
            return false;
        const Decimal applied = Valr_mon(
            Rspt_sql(QStringLiteral("select min(tota_coi) from COMPROBA_VIEW where COMPROBA_VIEW.comp_rgx=%1 or "
                                    "COMPROBA_VIEW.comp_rgx=%2")
                         .arg(Lite_rgt(related), Lite_rgt(mainKey))));
        const QString mainType = view.field(QStringLiteral("Txxx_cbx"));
        applications = docaccept::Apli_cmp(type, mainType, applied.toString(2), related, mainKey,
                                           docaccept::Tipo_cte(type), docaccept::Tipo_cte(mainType));
    } else {
        applications = docaccept::Apli_doc(view.rows(QStringLiteral("Apli_lvw")), mainKey);
    }
    if (!docwriters::Grab_apl(applications, related) || !applicationsStand(related)
        || !docaccept::Rela_grb(mainKey, related)
        || !docaccept::Proc_run(view.field(QStringLiteral("Proc_trb_fina")), related))
        return false;
    relatedCode = c.code;
    return true;
}

// ---- the form's confirmation ----

bool FrmGENE::Aceptacion_Gene(const QString& action)
{
    auto* acep = section<GeneAccept>();
    // One confirmation at a time: a second "Aceptar" while the first waits or saves is ignored.
    if (!acep || acep->busy)
        return false;
    acep->busy = true;
    const auto release = qScopeGuard([acep] { acep->busy = false; });
    // Its steps pass over every control of the form: the form is walked once for all of them.
    const WidgetWalk walk(this);

    acep->checked.reset();
    acep->named.emplace(*this);
    const auto forget = qScopeGuard([acep] {
        acep->checked.reset();
        acep->named.reset();
    });
    acep->closeEmptyPanels();
    if (Foco_cnf(this, action))
        return false;
    if (Vali_cnf(action, Vali_frm(action)))
        return false;
    if (Item_abi(this))
        return false;
    // The check and the save are one piece of work for the user: one activity window.
    std::optional<ActivityHold> activity(std::in_place);
    if (!Guar_frm(action))
        return false;
    if (!confirmedActions().contains(action))
        return false;
    // Asked for an output the type cannot give, nothing is logged or done and the user is told.
    if (isAny(action, {Act::Imprimir, Act::VistaPreliminar, Act::Enviar})) {
        const auto key = [this](const char* name) {
            const auto* box = findChild<QLineEdit*>(QLatin1String(name));
            return box ? int(Valr_dbl(box->text()).toLongLong()) : 0;
        };
        const std::optional<QString> why = Impr_why(key("Comp_rgx"), key("Tcom_rgx"));
        if (!why)
            return false;
        if (!why->isEmpty()) {
            activity.reset();
            Mens_box(*why, MB::Exclamation);
            return false;
        }
    }

    acep->refusal.clear();
    acep->drawn = false;
    acep->redrawn.clear();
    acep->snapshot.reset();
    const QString branch = Sucu_fij->text();
    const SaveResult result = Grab_exc(this, process().toUpper(), [&] {
        if (!Grab_frm(action))
            return false;
        if (acceptHooks().Grab_rel && !acceptHooks().Grab_rel(*this, action, acep->key, acep->refusal))
            return false;
        // The entry is logged inside the lock, once the number is drawn: it is undone with the save.
        Agre_trb(this, action, Deta_trb(action));
        return true;
    });
    activity.reset();
    if (result != SaveResult::Committed) {
        // The form is as it was before the confirmation: its number and its totals.
        if (acep->drawn)
            if (auto* number = findChild<QLineEdit*>(QStringLiteral("Nume_trb")))
                number->setText(acep->shownNumber);
        if (acep->snapshot)
            acep->snapshot->restore();
        acep->snapshot.reset();
        // A refusal drawn from a failed statement is no answer: only a declined save tells it.
        if (result == SaveResult::Declined && !acep->refusal.isEmpty())
            Mens_box(acep->refusal, MB::Critical);
        else if (result != SaveResult::Refused)
            Mens_fal();
        return false;
    }
    acep->snapshot.reset();
    if (!acep->redrawn.isEmpty())
        Mens_box(Nume_tom(acep->shownNumber, acep->redrawn), MB::Exclamation);
    const int relatedKey = acep->relatedCode.isEmpty() ? 0 : docarea::Comp_rgt(branch, acep->relatedCode);
    // The output reads the saved documents, after the lock is released.
    if (acceptHooks().Comp_imp)
        acceptHooks().Comp_imp(*this, action, acep->key, acep->typeKey, relatedKey);
    else
        Comp_imp(action, acep->key, acep->typeKey, relatedKey);
    Fina_abm(this);
    emit confirmed(action);
    return true;
}

bool FrmGENE::Conf_abm() { return Aceptacion_Gene(action()); }

QString FrmGENE::Comp_fnc(QLineEdit* box, const QString& type)
{
    Q_UNUSED(type);
    if (!box)
        return {};
    if (const std::optional<Decimal> number = typedNumber(box->text(), 0); !number || number->isZero()) {
        Colr_fnd(box, ErrorColor);
        Mens_box(QStringLiteral("Número Incorrecto !!"), MB::Exclamation);
        return {};
    }
    Colr_fnd(box, par().Cfcn_par.toInt());
    return box->text();
}

bool FrmGENE::Vali_frm(const QString& action)
{
    Q_UNUSED(action);
    auto* acep = section<GeneAccept>();
    return acep && acep->headerComplete();
}

bool FrmGENE::Guar_frm(const QString& action)
{
    auto* acep = section<GeneAccept>();
    return acep && acep->control(action);
}

bool FrmGENE::Grab_frm(const QString& action)
{
    auto* acep = section<GeneAccept>();
    return acep && acep->save(action);
}

QStringList FrmGENE::confirmedActions() const
{
    return {Act::Nuevo,    Act::Abrir,    Act::Autorizar,       Act::Anular,
            Act::Eliminar, Act::Imprimir, Act::VistaPreliminar, Act::Enviar};
}

QString FrmGENE::Deta_trb(const QString& action) const
{
    Q_UNUSED(action);
    const auto* acep = section<GeneAccept>();
    return acep ? acep->logDetail() : QString();
}

} // namespace velmor
