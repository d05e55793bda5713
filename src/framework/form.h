#pragma once

#include "core/params.h"
#include "core/savelock.h"
#include "core/ui.h"
#include "framework/commandbar.h"
#include "framework/datebox.h"
#include "framework/formcore.h"
#include "framework/typing.h"
#include "framework/windowkeys.h"
#include "framework/worklog.h"

#include <QFileInfoList>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QKeyEvent;
class QLineEdit;
class QMenu;
class QMenuBar;
class QRadioButton;
class QScrollArea;
class QTextEdit;
class QToolBar;
class QTreeWidget;
class QVBoxLayout;

namespace velmor {

class Record;
class Recordset;

// Why a form is closing: the user's close box or system menu (unload mode 0) asks before
// unconfirmed data is lost; the program's own closes (F12, Esc, Cierre) ask nothing.
enum class CloseReason { User, Program };

// A master record read by its code when the user leaves the code field.
struct CodeRead {
    QLineEdit* code = nullptr;
    // The query of the record of a normalised code (use the literal builders).
    std::function<QString(const QString& code)> sql;
    // The controls filled from the record's columns, in order.
    QList<QPair<QWidget*, QString>> fields;
    QWidget* first = nullptr; // the first field to edit
    QString kind;             // "Especialidad", "Usuario" ... for the exists / missing messages
    // Fills the controls from the record read (null: none found) in place of `fields`.
    std::function<void(const Recordset* row)> fill;
    // The code as the record is read and stored by, from what was typed (Norm_txt when not
    // given): a master of numbered codes writes it as its number, however it was left.
    std::function<QString(const QString& typed)> normalise;
    // Blanks are read as the code `normalise` makes of them (a code completed to its length),
    // not refused as no code.
    bool blanksAreCode = false;
};

// What "Abrir" on a cancelled record of that kind is told (see Form::Anul_grd).
inline const QString CancelledRecord =
    QStringLiteral("El Ítem Está Anulado, Restáurelo (Anular) Antes de Confirmar !!");
// Whether the record the query finds (its one column the record's `anul`) is cancelled now: nullopt
// when the query failed, false when it finds no row. Inside a save, before the rows are written.
std::optional<bool> Anul_act(const QString& anulSql);

// The base of every data form. A form declares its controls and its command bar in its
// constructor, and overrides only the hooks of its own screen: its validity, its statements and
// the detail of its work-log entry. The action cycle, the rights, the keys, the unload guard and
// the confirmation frame are all here.
class Form : public FormCore, public SaveForm {
    Q_OBJECT
public:
    // `name` is the form's name (objectName, and its process code when opened without one);
    // `title` its caption, to which the environment's name is added.
    Form(const QString& name, const QString& title, QWidget* parent = nullptr);
    ~Form() override;

    // ---- declarations (constructor) ----
    // Arma_bar: the command bar and its menu mirror from Act::ABM, Act::VIG or action words,
    // those of `unkeyed` shown without an accelerator.
    void Arma_bar(const QStringList& words, const QStringList& unkeyed = {});
    // The frame of the record's fields (`Datos`) and the key frame (`Inicial_frm`), created in
    // the form's body on first use.
    QGroupBox* Datos();
    QGroupBox* Inicial_frm();
    // The frame an action opens for input and the control that takes the focus then
    // (by default `Inicial_frm` and the first field of it added).
    void setEntry(QWidget* entryFrame, QWidget* focusControl);
    QWidget* entryFrame() const { return entry_; }
    // The data frame once Datos() made it; none before.
    QGroupBox* dataFrame() const { return datos_; }
    QWidget* focusControl() const { return focus_; }
    // Labelled fields in a frame (a two-column form layout).
    QLineEdit* addText(QGroupBox* frame, const QString& name, const QString& label, int maxLength = 0) override;
    QCheckBox* addCheck(QGroupBox* frame, const QString& name, const QString& label);
    QDateEdit* addDate(QGroupBox* frame, const QString& name, const QString& label) override;
    QComboBox* addCombo(QGroupBox* frame, const QString& name, const QString& label) override;
    QTextEdit* addRich(QGroupBox* frame, const QString& name, const QString& label);
    // The one way to add a code box: the frame `frameName` captioned `caption` alone in
    // Inicial_frm holding the text box `boxName`, the field an action opens for input. Its width
    // comes from the column: the record's key (Record::key) or, unbound, Long_box.
    QLineEdit* addCode(const QString& frameName, const QString& boxName,
                       const QString& caption = QStringLiteral("Código"));
    // A query form's results: Datos under the title, always enabled and taking the room the
    // window has, with the toolbar "Anal_bar" of the words (Arma_ico; a click hands its word to
    // `command`) over the list view "Anal_lvw", which a click on a heading sorts (Orde_lvw).
    // The frame's layout takes what else the form shows there.
    struct Results {
        QToolBar* bar;
        QTreeWidget* list;
        QVBoxLayout* layout;
    };
    Results Arma_res(const QString& title, const QStringList& words, std::function<void(const QString&)> command);
    // Adds a widget of the form's own to the body, below the frames.
    void addToBody(QWidget* w, int stretch = 0);
    // A control of kind W named `name`, of the form's own, added to the body (see addToBody); with
    // a caption for what shows one (a label, a button).
    template <class W>
    W* Body_new(const QString& name, int stretch = 0)
    {
        auto* w = Ctrl_make<W>(this);
        w->setObjectName(name);
        addToBody(w, stretch);
        return w;
    }
    template <class W>
    W* Body_new(const QString& name, const QString& caption, int stretch = 0)
    {
        auto* w = new W(caption, this);
        w->setObjectName(name);
        addToBody(w, stretch);
        return w;
    }
    // The scrolled area that holds the body.
    QScrollArea* bodyArea() const { return scroll_; }
    void fitToRoom() override;
    // The "+" key on a field runs its look-up.
    void setLookup(QWidget* field, std::function<void()> lookup);
    // A look-up field: "+" on it opens the search window of the catalogue's `type` (with its
    // filter) beside the form, for the field.
    template <class W>
    W* Busq_box(W* field, const QString& type, const QString& filter = {})
    {
        searchOn(field, type, filter);
        return field;
    }
    // A look-up field of a master kept by another form: "+" searches the master's records
    // (search type and filter, both empty when the field has none) or jumps to the master form
    // of the menu code, through the handler that setPlusKey installs.
    void setMasterLookup(QWidget* field, const QString& menuCode, const QString& searchType = QString(),
                         const QString& searchFilter = QString());
    // The master record read by code (see CodeRead).
    void setCodeRead(const CodeRead& read);
    // The record of bound controls the form edits: read by its code (when it has one, `first`
    // the field to edit first), checked by the default Vali_frm, written by the default Grab_frm.
    void setRecord(Record& record, QWidget* first = nullptr);
    // A record whose "Anular" frees, removes or reverses what it holds (lines, links, charges,
    // values): "Abrir" on it while it is cancelled writes nothing and tells `message`. `anul` gives
    // the query of the record's one `anul` value, read inside the save lock.
    void Anul_grd(std::function<QString()> anul, const QString& message = CancelledRecord);
    // The same for the record the form edits, found as its save finds it.
    void Anul_grd(const Record& record, const QString& message = CancelledRecord);
    // A record with required fields on the form (bound records tell it themselves): the default
    // Vali_frm checks them, though the form writes the record itself.
    void watchRequired(const Record& record);
    // A listing form (built from "VIG" unless told): its buttons choose an output and run.
    void setListing(bool on) { listing_ = on; }
    bool isListing() const { return listing_; }
    // A form whose every button may be used by whoever can open it: no per-user rights apply.
    void setRightsFree(bool on) { rightsFree_ = on; }
    // The leave checks of the field being left (the code read), run before a confirmation.
    void leaveChecks();
    // A code a search window wrote into one of the form's boxes: the record of the code box is
    // read at once, as leaving the box reads it, so that no box shows the record read before.
    virtual void picked(QWidget* box);
    // Opened by another form with only "Ver" on the record of `code`: the code written is the one
    // read (no proposal replaces it), at once, even while the opener keeps the keyboard.
    void Ver_cod(const QString& code, bool closeAfter = false);
    // The code box of the record read by code (null when the form reads none).
    QLineEdit* codeBox() const { return codeRead_.code; }

    // ---- what the framework and the opener read ----
    Form* dataForm() override { return this; }
    CommandBar* Comm_bar() const override { return bar_; }
    QMenu* Comm_men() const { return menu_; }
    QTreeWidget* Situacion() const { return situacion_; }
    QRadioButton* Cierre() const override { return cierre_; }
    // The current action (the bar's Tag).
    QString action() const { return bar_->tag(); }
    // The process code (the form's Tag) and the help topic.
    const QString& process() const override { return process_; }
    void setProcess(const QString& p) override { process_ = p; }
    const QString& helpTopic() const { return topic_; }
    // Where the form follows the screen's size with the workstation switch AV ("V", "H").
    const QString& stretch() const override { return stretch_; }
    void setStretch(const QString& flags) { stretch_ = flags; }
    void setHelpTopic(const QString& t) override { topic_ = t; }
    // The caption without the action marker.
    QString title() const;

    // ---- the action cycle ----
    // A click of a button or menu item: entry forms set the action or confirm; listing forms
    // choose the output and run the listing.
    void choose(const QString& word);
    // Acci_abm: sets the action of an entry form; false for "Aceptar" (confirm instead).
    bool Acci_abm(QString& action);
    // Acci_vig: sets the action of a listing form and asks where its output goes.
    bool Acci_vig(const QString& action);
    // Acci_mar: only the bar's Tag and the caption marker.
    void Acci_mar(const QString& action);
    // Ente_dat: a click on the form's background.
    void Ente_dat();
    // The accept procedure: the fixed confirmation sequence around the form's hooks.
    // Returns true when the action was confirmed.
    virtual bool Conf_abm();
    // The rest state (no action set).
    bool atRest() const { return action().isEmpty(); }

    // ---- rights and opening ----
    void Perm_abm();
    void Perm_bar();
    // Whether the user, or the user's work group, holds the automatic action an opener asked for
    // on the form's process (every action at access level 8 or more). Refused: the bar's Tag is
    // emptied, every button and menu item disabled and "Usted No Dispone de Dicha Acción !!!"
    // shown. Every form that starts an automatic action by itself asks here first.
    bool Perm_aut(const QString& action);
    // The activation step when the form becomes active; runs once per activation.
    void activated();
    void deactivated() { active_ = false; }
    void frameActivation(bool active) override;

    // ---- closing ----
    // Cier_frm: closes the form for the reason; false when the guard kept it open.
    bool Cier_frm(CloseReason reason = CloseReason::Program);

    // ---- SaveForm ----
    void disableAccept() override;
    void enableAccept() override;

signals:
    void confirmed(const QString& action);

protected:
    // ---- hooks of a form ----
    // The validity flag of the entered data (Codi_req, Text_req and the form's checks).
    virtual bool Vali_frm(const QString& action);
    // The form's statements inside the save lock. Return false to undo the whole save; a
    // refusal is told with refuse(), shown after the lock is released.
    virtual bool Grab_frm(const QString& action);
    // The detail of the work-log entry (as a rule the code, " - " and the name), read after
    // Grab_frm, inside the lock: a number the save took is the one in its box.
    virtual QString Deta_trb(const QString& action) const;
    // The actions the form confirms.
    virtual QStringList confirmedActions() const;
    // The form's own refusals of a confirmed action before the save lock is taken, for every
    // action (Vali_frm stops only "Nuevo" and "Abrir"): false stops the confirmation with nothing
    // written or logged; the guard has told why.
    virtual bool Guar_frm(const QString& action);
    // Listing forms: the run for the output action once the target is chosen.
    virtual void List_frm(const QString& action);
    // A listing or query in progress (the unload guard refuses to close).
    virtual bool running() const { return false; }
    // After the action was set (the form may prepare a new record).
    virtual void actionSet(const QString& action);
    // After a confirmed save was committed and the lock released, before the confirmation
    // message: what the form offers on the saved record (a printout) comes first.
    virtual void committed(const QString& action);

    // In Grab_frm: records why the save is refused and returns false.
    bool refuse(const QString& text, int style = MB::Critical);
    // In Grab_frm: the record's statements for the action (Record::save), a refusal told.
    bool Grab_rec(const Record& record, const QString& action, const QString& where = QString());

    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void childEvent(QChildEvent* e) override;

private:
    void searchOn(QWidget* field, const QString& type, const QString& filter);
    friend class FormKeys;
    void watch(QObject* o);
    void keyDown(QKeyEvent* e, QObject* receiver, bool& eaten);
    void readByCode();
    void setCaptionMarker(const QString& action);
    // The window widened to a body that came to need more width than it was fitted to.
    void widenLater();
    void widenToBody();

    CommandBar* bar_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    QMenu* menu_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QVBoxLayout* body_ = nullptr;
    QGroupBox* datos_ = nullptr;
    QGroupBox* inicial_ = nullptr;
    QPointer<QWidget> entry_;
    QPointer<QWidget> focus_;
    QTreeWidget* situacion_ = nullptr;
    QRadioButton* cierre_ = nullptr;
    QString baseTitle_;
    QString process_;
    QString stretch_;
    QString topic_;
    // The "+" handlers of the look-up fields, called with the system's key code and the modifiers.
    QHash<QWidget*, std::function<void(int keyCode, int modifiers)>> lookups_;
    CodeRead codeRead_;
    // Set by Ver_cod until the action is set: the opener's code stays in the code box.
    bool keepCode_ = false;
    Record* record_ = nullptr;
    // The record's options and rich texts taken as the read showed them (Record::settle).
    void settleRecord();
    QList<const Record*> required_;
    bool reading_ = false;
    bool active_ = false;
    bool closingByProgram_ = false;
    bool inCycle_ = false;
    bool listing_ = false;
    bool rightsFree_ = false;
    // The body's width the window was last fitted to, and a widening waiting for the layout.
    int fittedWidth_ = 0;
    bool widening_ = false;
    QString lastRead_;
    std::function<QString()> anulSql_;
    QString anulMessage_;
    QString refusal_;
    int refusalStyle_ = MB::Critical;
};

// The "+" key of a master look-up field (installed by the menus: the search or the jump to the
// master form).
using PlusKeyHandler = std::function<void(QWidget* field, int keyCode, int modifiers, const QString& menuCode,
                                          const QString& searchType, const QString& searchFilter)>;
void setPlusKey(PlusKeyHandler handler);

// The form-state helpers every form uses. A control's dynamic property "Tag" plays the Tag of
// the system: a list view tagged "FIJO" keeps its rows when the form is cleared.
void Limp_frm(Form* form, const QString& action);
// Fills (clear false) or clears the controls of a record, by kind.
void Rest_ctl(bool clear, const QList<QPair<QWidget*, QVariant>>& pairs);
// Required code: the text when not blank, else "" with the error colour and "CI".
QString Codi_req(QLineEdit* code);
// Required text: normalised in its box; true when not empty, else painted with the error colour.
bool Text_req(QLineEdit* box);
// Reaction to the record read by code under the action.
void Cons_abm(const QString& action, bool found, bool cancelled, QWidget* datos, QLineEdit* code, QWidget* first,
              const QString& kind);
// "alta=now(), altabaja='<user>' ": the audit part of an update's set list.
QString Alta_sql();
void Tabi_ord(const QList<QWidget*>& controls);
void Tips_ctl(const QList<QPair<QWidget*, QString>>& pairs);
// The confirmation steps, for forms that build their own accept procedure. Foco_cnf leaves the
// box being typed into so that its check runs; true stops the confirmation (no action, or a box
// refused, see Refu_frm).
bool Foco_cnf(Form* form, const QString& action);
// Stops a confirmation that would save a box whose check refused what it holds (a date that does
// not exist, a parity of 0): tells why unless that check told it as the confirmation left the box
// (a refusal newer than `told`). "Anular" and "Eliminar" save no box.
bool Refu_frm(Form* form, const QString& action, quint64 told);
// The same stop for what a panel or a query's choices hold, where no confirmation runs: a box in
// view whose check refused what it holds takes the focus, and true. Its check told why when the
// box was left; a text holding a NUL is told here.
bool Refu_pnl(QWidget* panel);
bool Vali_cnf(const QString& action, bool valid);
// The refusal for missing data; the first field the checks marked takes the focus, in view.
void Falt_inf();
bool Item_abi(Form* form);
void Fina_abm(Form* form);
// "<kind> Inexistente !!" / "<kind> Existente !!" (48).
void Exis_msg(const QString& kind, bool missing);

} // namespace velmor
