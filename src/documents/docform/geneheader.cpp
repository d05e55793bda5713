// The document form's section: the header steps.
#include "documents/docform/geneheader.h"

#include "admin/dispatch.h"
#include "core/literals.h"
#include "core/params.h"
#include "core/ui.h"
#include "core/values.h"
#include "documents/docform/FrmGENE.h"
#include "documents/docform/geneextras.h"
#include "documents/docform/logic/documentarea.h"
#include "documents/docform/logic/documentauthorisation.h"
#include "documents/docform/logic/documentposting.h"
#include "documents/docform/logic/pricing.h"
#include "documents/entitylookup.h"
#include "documents/masters/FrmTENT.h"
#include "framework/FrmMDIS.h"
#include "framework/actions.h"
#include "framework/activity.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/numbering.h"
#include "framework/startparams.h"
#include "framework/typing.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include <algorithm>

namespace velmor {

using namespace docheader;

namespace {

// The header's key fields, in the order the user fills them.
const QStringList& keyFields()
{
    // Tent_trb has to stay first: entered() and left() take mid(1) to mean the key fields after
    // the entity type, and switch the tab stops of those alone. hook() walks the whole list.
    static const QStringList names = {QStringLiteral("Tent_trb"), QStringLiteral("Enti_trb"),
                                      QStringLiteral("Txxx_cbx"), QStringLiteral("Emis_trb"),
                                      QStringLiteral("Nume_trb")};
    return names;
}

// "Nuevo", "Abrir" or no action: the key is being typed for a document to enter or change.
bool keying(const QString& action) { return QStringLiteral("Nuevo,Abrir,").contains(action); }

// A combo the form does not have counts as one without a choice, so callers can ask before testing
// the pointer. Code that goes on to call the combo's own methods tests it separately.
bool noChoice(const QComboBox* combo) { return !combo || Codi_cbx(combo).isEmpty(); }

// The masks go in by position and are read from the start parameters at each call, so a changed
// parameter shows at the next load without anything kept here.
Masks masks() { return {inicio().Fevl_par, inicio().Fepr_par, inicio().Fecn_par}; }

QString amount(const Decimal& value) { return formatNumber(value, inicio().Fevl_par); }

void setTabStop(QWidget* w, bool on)
{
    // ClickFocus takes the field out of the Tab order but still lets the mouse reach it. A key
    // field already passed is therefore skipped by the keyboard and can still be clicked to change
    // the key.
    if (w)
        w->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}

// The rows of a list: its items cleared, then one ticked item per row.
void fillList(QTreeWidget* list, const CellRows& rows)
{
    if (!list)
        return;
    list->clear();
    for (const CellRow& row : rows) {
        // The item starts without values and its cells are written one at a time, because
        // setCell() takes the mask that goes with each value. A null value is written as an empty
        // text.
        QTreeWidgetItem* item = Agre_lvw(list, {});
        for (int c = 0; c < row.size(); ++c)
            setCell(item, c, row[c].value.isNull() ? QVariant(QString()) : row[c].value, row[c].mask);
        item->setCheckState(0, Qt::Checked);
    }
}

// The data rows of a grid (the heading is not one of them), each cell keeping its exact value and
// written as a typed one is, aligned as its column; `rows` data rows at least.
void fillGrid(QTableWidget* grid, const CellRows& rows, int atLeast = 0)
{
    if (!grid)
        return;
    // Going through zero rows drops the old items. Changing straight from five rows to two would
    // leave in those two whatever the new row does not write, so a shorter row would show cells of
    // the previous document.
    grid->setRowCount(0);
    grid->setRowCount(std::max<int>(int(rows.size()), atLeast));
    for (int r = 0; r < rows.size(); ++r) {
        // The grid widens for a longer row and is not narrowed again, so columns laid out
        // beforehand stay even when the rows are short or there are none.
        if (rows[r].size() > grid->columnCount())
            grid->setColumnCount(int(rows[r].size()));
        for (int c = 0; c < rows[r].size(); ++c) {
            const Cell& cell = rows[r][c];
            // Without a mask the cell goes in as its text; with one it goes in as the value, and
            // the mask decides how it looks.
            setCell(grid, r, c, cell.mask.isEmpty() ? QVariant(cell.text()) : cell.value, cell.mask);
        }
    }
    if (grid->rowCount() > 0)
        grid->setCurrentCell(0, 0);
}

} // namespace

// Hooks the key fields that exist at construction. A field not on the form yet is passed over and
// gets its turn when areaConfigured() calls hook() again.
GeneHeader::GeneHeader(FrmGENE& form) : DocumentSection(form) { hook(); }

template <class W>
W* GeneHeader::find(const QString& name) const
{
    // Searches all the form's descendants at each call and gives null when no child has both this
    // name and this class. Forms differ in the controls they carry, which is why the steps below
    // test the result or hand it to helpers that accept null.
    return form().findChild<W*>(name);
}

namespace {

// Writes a value into a control by its kind: a box's text, a combo's code, a date, a check.
void put(QWidget* w, const QString& value)
{
    // The casts of a null pointer all fail, so a control the form lacks is passed over without an
    // error. That lets the loaders below write to a name without asking first whether it exists.
    if (auto* box = qobject_cast<QLineEdit*>(w))
        box->setText(value);
    else if (auto* combo = qobject_cast<QComboBox*>(w))
        Sele_cbx(combo, value);
    else if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(value);
    else if (auto* text = qobject_cast<QTextEdit*>(w))
        text->setPlainText(value);
    else if (auto* date = qobject_cast<QDateTimeEdit*>(w)) {
        // Only the day is read. A text that is no valid date, such as an empty one or 31/02/2024,
        // puts the control at its minimum date, since a date editor cannot be left blank.
        const QDate d = QDate::fromString(value, QStringLiteral("dd/MM/yyyy"));
        date->setDate(d.isValid() ? d : date->minimumDate());
    } else if (auto* check = qobject_cast<QAbstractButton*>(w); check && check->isCheckable())
        check->setChecked(value == u"1");
}

void setTag(QWidget* w, const QString& tag)
{
    // The tag is a dynamic property that carries a value beside what the control displays.
    // Tcom_apl() reads back in this way the credit Enti_crg() left on Ccrd_lbl.
    if (w)
        w->setProperty("Tag", tag);
}

void show(QWidget* w, bool on)
{
    if (w)
        w->setVisible(on);
}

// Shown unless hidden on purpose: a control of a form not on the screen yet counts as shown.
bool shown(const QWidget* w) { return w && !(w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide)); }

// The buttons of a tab toolbar by their word.
void showButton(QToolBar* bar, const QString& word, bool on)
{
    if (!bar)
        return;
    // The word is compared with the action's data, not with its caption, so a changed caption does
    // not break the match. Actions with other words keep their visibility.
    for (QAction* a : bar->actions())
        if (a->data().toString() == word)
            a->setVisible(on);
}

} // namespace

void GeneHeader::hook()
{
    // hook() can run many times, and hooked_ keeps a widget from being wired twice; a second
    // connection to Enti_acc would open two master forms for one click.
    for (const QString& name : keyFields() + QStringList{QStringLiteral("Enti_acc")}) {
        QWidget* w = find<QWidget>(name);
        if (!w || hooked_.contains(w))
            continue;
        hooked_.insert(w);
        // Enti_acc may be a real button or another kind of widget. A button reports its click by
        // signal; anything else gets the event filter, where eventFilter() takes the mouse release
        // as the click.
        if (auto* button = qobject_cast<QAbstractButton*>(w); button && name == u"Enti_acc")
            connect(button, &QAbstractButton::clicked, this, &GeneHeader::Enti_acc_Click);
        else
            w->installEventFilter(this);
        // The pointer is forgotten when the widget dies, because a widget created later may get
        // the same address and would otherwise be taken for one already hooked.
        connect(w, &QObject::destroyed, this, [this, w] { hooked_.remove(w); });
    }
    lookups();
}

void GeneHeader::areaConfigured() { hook(); }

void GeneHeader::clearDocument()
{
    // Besides the key and the saved header, the two memories of Comp_crg() go: with applied_ empty
    // the type's settings are applied again, and with fresh_ empty the next new number starts from
    // a cleared document instead of counting as a renumbering.
    key_ = 0;
    saved_ = {};
    applied_.clear();
    fresh_.clear();
}

void GeneHeader::lookups()
{
    FrmGENE& f = form();
    if (auto* w = find<QLineEdit>(QStringLiteral("Tent_trb"))) {
        f.setMasterLookup(w, QStringLiteral("XDF"), QStringLiteral("TENT"));
        // The entity's "+" follows the entity type typed.
        auto entity = [this, w] {
            auto* enti = find<QLineEdit>(QStringLiteral("Enti_trb"));
            if (!enti)
                return;
            // One menu code per entity type. A type outside the table, or one half typed, finds
            // nothing and hands on an empty menu, so the lookup of the previous type does not stay
            // on the box.
            static const QHash<QString, QString> menus = {
                {QStringLiteral("CLI"), QStringLiteral("ACA")}, {QStringLiteral("CLA"), QStringLiteral("ACB")},
                {QStringLiteral("PRO"), QStringLiteral("CCA")}, {QStringLiteral("PRA"), QStringLiteral("CCB")},
                {QStringLiteral("REM"), QStringLiteral("BCA")}, {QStringLiteral("DES"), QStringLiteral("DCA")},
                {QStringLiteral("CLP"), QStringLiteral("OCA")}};
            // The type is trimmed and put in capitals before the search, so " cli" finds CLI and
            // its menu ACA while the user is still typing.
            const QString type = w->text().trimmed().toUpper();
            form().setMasterLookup(enti, menus.value(type), QStringLiteral("ENTI"), type);
        };
        // The section's own pointer in hooked_ marks that the signal is connected. The box itself
        // cannot serve as the mark, because hook() has already added it as a key field by the time
        // it calls lookups().
        if (!hooked_.contains(this)) {
            connect(w, &QLineEdit::textChanged, this, entity);
            hooked_.insert(this);
        }
        // Run once at once, since a type may already be in the box and textChanged would not
        // report it.
        entity();
    }
    if (auto* w = find<QComboBox>(QStringLiteral("Txxx_cbx")))
        f.setMasterLookup(w, QStringLiteral("XDD"));
    if (auto* w = find<QLineEdit>(QStringLiteral("Emis_trb")))
        f.setLookup(w, [this, w] {
            // The branch is read when the lookup opens, not when it is set up, so the points
            // offered belong to the branch shown at that moment.
            auto* branch = find<QLabel>(QStringLiteral("Sucu_fij"));
            Busq_tec(KeyPlusMain, QStringLiteral("PUNT"), w, branch ? branch->text() : QString());
        });
    if (auto* w = find<QLineEdit>(QStringLiteral("Nume_trb")))
        f.setLookup(w, [this, w] {
            // The filter is the type code, then the point in exactly four characters, then the
            // entity where the key includes it. Type "FAC" with point "1" gives "FAC1" and three
            // spaces; a point longer than four is cut. The fixed width keeps what follows at the
            // same position.
            QString filter = Codi_cbx(find<QComboBox>(QStringLiteral("Txxx_cbx"))).text();
            auto* point = find<QLineEdit>(QStringLiteral("Emis_trb"));
            filter += (point ? point->text() : QString()).leftJustified(4, QLatin1Char(' '), true);
            if (Ctrl_txt(find<QLabel>(QStringLiteral("Clav_fij_form"))).contains(QStringLiteral("ENT,")))
                filter += Ctrl_txt(find<QLineEdit>(QStringLiteral("Enti_trb")));
            Busq_tec(KeyPlusMain, QStringLiteral("COMP"), w, filter);
        });
    // Pairs of combo and master menu. A combo the form lacks is skipped, so the one table serves
    // every layout.
    for (const auto& [name, menu] : {std::pair{"List_cbx", "XAAA"},
                                     {"Almp_cbx", "GCB"},
                                     {"Alms_cbx", "GCB"},
                                     {"Merc_cbx", "XAG"},
                                     {"Mone_cbx", "EDB"},
                                     {"Afec_cbx", "FCB"}})
        if (auto* w = find<QComboBox>(QLatin1String(name)))
            f.setMasterLookup(w, QLatin1String(menu));
    if (auto* w = find<QLineEdit>(QStringLiteral("Cuen_trb_tota")))
        f.setMasterLookup(w, QStringLiteral("FCA"), QStringLiteral("CUEN"));
    if (auto* w = find<QLineEdit>(QStringLiteral("Carp_trb")))
        f.setLookup(w, [w] { Busq_tec(KeyPlusMain, QStringLiteral("CARP"), w, QString()); });
    if (auto* w = find<QLineEdit>(QStringLiteral("Fide_trb")))
        f.setLookup(w, [w] {
            // This lookup brings its own select where the others pass a filter. Rows with anul
            // filled are left out and at most 1000 come back, in order of name.
            Busq_tec(
                KeyPlusMain, QString(), w,
                QStringLiteral("select [FIDELIZA_PRIN].fide_fid, [FIDELIZA_PRIN].nomb_fid, [FIDELIZA_PRIN].obse_fid "
                               "from [FIDELIZA_PRIN] where ([FIDELIZA_PRIN].fide_fid like #tecl# or "
                               "[FIDELIZA_PRIN].nomb_fid like #tecl#) and [FIDELIZA_PRIN].anul is Null "
                               "order by [FIDELIZA_PRIN].nomb_fid limit 1000"));
        });
}

bool GeneHeader::eventFilter(QObject* watched, QEvent* e)
{
    auto* w = qobject_cast<QWidget*>(watched);
    // The keyboard coming back from a message box or another window enters nothing, as leaving
    // for one leaves nothing.
    if (w && e->type() == QEvent::FocusIn && leftByUser(e))
        entered(w);
    else if (w && e->type() == QEvent::FocusOut && leftByUser(e))
        left(w);
    else if (w && e->type() == QEvent::MouseButtonRelease && w->objectName() == u"Enti_acc")
        Enti_acc_Click();
    // The filter watches without consuming: whatever was done above, the event goes on to the base
    // class, and its answer decides whether the field still receives it.
    return DocumentSection::eventFilter(watched, e);
}

void GeneHeader::entered(QWidget* field)
{
    const QString name = field->objectName();
    const QString action = form().action();
    auto* emis = find<QLineEdit>(QStringLiteral("Emis_trb"));
    auto* nume = find<QLineEdit>(QStringLiteral("Nume_trb"));
    if (name == u"Tent_trb") {
        Sele_txt(static_cast<QLineEdit*>(field));
    } else if (name == u"Enti_trb") {
        // left() takes these fields out of the Tab order once the number is finished. Coming back
        // to the entity starts the key again, so they are put back here.
        for (const QString& n : keyFields().mid(1))
            setTabStop(find<QWidget>(n), true);
        Sele_txt(static_cast<QLineEdit*>(field));
        if (keying(action)) {
            // After the action's own set-up, which may propose the area's type with its settings.
            QTimer::singleShot(0, this, [this] {
                auto* type = find<QComboBox>(QStringLiteral("Txxx_cbx"));
                if (type && type->isEnabled() && noChoice(type))
                    Sele_cbx(type, docarea::Area_tcom(Ctrl_txt(find<QLabel>(QStringLiteral("Atcm_fij")))));
            });
            // The point and the number depend on the entity, so values typed for an earlier one
            // are dropped. The type is kept, and the delayed step above fills it only when it is
            // still empty and can be changed.
            put(emis, QString());
            put(nume, QString());
        }
    } else if (name == u"Txxx_cbx") {
        setTabStop(emis, true);
        setTabStop(nume, true);
        if (keying(action)) {
            put(emis, QString());
            put(nume, QString());
        }
    } else if (name == u"Emis_trb") {
        setTabStop(nume, true);
        // The key parts come as a list of words each followed by a comma, and the comma is part of
        // the search so that a longer word does not match. The entity's own point is looked up
        // only when the key holds both the point and the entity.
        const QString keyParts = Ctrl_txt(find<QLabel>(QStringLiteral("Clav_fij_form")));
        QString entityPoint;
        if (keyParts.contains(QStringLiteral("PUN,")) && keyParts.contains(QStringLiteral("ENT,")))
            entityPoint = Punt_ent(Ctrl_txt(find<QLineEdit>(QStringLiteral("Enti_rgx"))));
        // emis is the field being entered, so it needs no null test here; the branches that come
        // from another field go through put() for that reason.
        emis->setText(Emis_prop(keyParts, emis->text(), inicio().Punt_par, entityPoint));
        emis->selectAll();
        if (keying(action))
            put(nume, QString());
    } else if (name == u"Nume_trb") {
        if (Nume_propone(nume->text(), action)) {
            const QString type = Codi_cbx(find<QComboBox>(QStringLiteral("Txxx_cbx"))).text();
            // The next number depends on the branch, type, point and entity, all earlier in the
            // key than this field. Entering one of them while keying empties the number, so an old
            // proposal does not outlive the key it was made for.
            const int n = Nume_cmp(Ctrl_txt(find<QLabel>(QStringLiteral("Sucu_fij"))), type,
                                   emis ? emis->text() : QString(), QStringLiteral("0"),
                                   Ctrl_txt(find<QLineEdit>(QStringLiteral("Enti_rgx"))), QStringLiteral("C"));
            const NumberProposal p = Nume_prop(n, action, nume->text());
            // A number the column cannot hold is told, never proposed cut.
            if (const QString why =
                    Exce_cod(p.text, Long_col(QStringLiteral("COMPROBA_PRIN"), QStringLiteral("nume_com")));
                !why.isEmpty()) {
                nume->clear();
                Mens_box(why, MB::Exclamation);
            } else {
                nume->setText(p.text);
                nume->setReadOnly(p.locked);
                // A free number proposed to a new document: another workstation may take it first.
                Nume_mar(nume, action == Act::Nuevo && !p.locked ? p.text : QString());
            }
        }
        // Everything is selected so that typing replaces the proposal instead of adding digits to
        // it.
        nume->selectAll();
    }
}

void GeneHeader::left(QWidget* field)
{
    const QString name = field->objectName();
    if (name == u"Tent_trb") {
        // A locked type is not looked up again, and the name already shown stays.
        auto* box = static_cast<QLineEdit*>(field);
        if (box->isEnabled())
            put(find<QLineEdit>(QStringLiteral("Nomb_trb_enti")), FrmTENT::Tent_fnc(box, QStringLiteral("O")));
    } else if (name == u"Enti_trb") {
        Enti_crg();
    } else if (name == u"Txxx_cbx") {
        Tcom_crg();
    } else if (name == u"Emis_trb") {
        Emis_crg();
    } else if (name == u"Nume_trb") {
        // The number is the last key field, so leaving it is what looks the document up and opens
        // or refuses it. The Tab order is closed afterwards until the user returns to the entity.
        Comp_crg();
        for (const QString& n : keyFields().mid(1))
            setTabStop(find<QWidget>(n), false);
    }
}

void GeneHeader::Enti_acc_Click()
{
    const QString type = Ctrl_txt(find<QLineEdit>(QStringLiteral("Tent_trb"))).trimmed().toUpper();
    struct Master {
        const char* form;
        const char* menu;
        const char* process;
    };
    // Types that share a master share its entry, and the form tells them apart by the tag set
    // below. A type not listed, CLP among them, has no master to open here and the click does
    // nothing.
    Master m{};
    if (type == u"CLI" || type == u"CLA")
        m = {"FrmCLPR", "ACA", "FRMCLIE"};
    else if (type == u"PRO" || type == u"PRA")
        m = {"FrmCLPR", "CCA", "FRMPROV"};
    else if (type == u"REM" || type == u"DES")
        m = {"FrmREDE", "BCA", ""};
    else
        return;
    Form* master = newFormOrTell(QLatin1String(m.form), QStringLiteral("TA"));
    if (!master)
        return;
    // The type is tagged before Most_frm() shows the form, so the form already has it while it
    // opens. A form without Tent_fij is opened all the same.
    setTag(master->findChild<QLabel*>(QStringLiteral("Tent_fij")), type);
    Most_frm(master, QLatin1String(m.menu), QLatin1String(m.process), true, Act::Nuevo);
}

// ---- the entity ----

void GeneHeader::Enti_crg()
{
    auto* enti = find<QLineEdit>(QStringLiteral("Enti_trb"));
    if (!enti || !enti->isEnabled())
        return;
    enti->setText(Norm_txt(enti->text()));
    auto* key = find<QLineEdit>(QStringLiteral("Enti_rgx"));
    // The key is emptied before the search, so that an unknown code does not leave the previous
    // entity's key beside the new code. Later steps read Enti_rgx for the number and the taxes.
    put(key, QString());
    const QString type = Ctrl_txt(find<QLineEdit>(QStringLiteral("Tent_trb")));
    const QRadioButton* cierre = form().Cierre();
    // The last argument is true unless the closing button exists and is checked. An empty name
    // back means the entity was not accepted, and everything below is then left as it was.
    const QString name =
        Enti_fnc(enti, type, QStringLiteral("S"), QStringLiteral("True"), !(cierre && cierre->isChecked()));
    put(find<QLineEdit>(QStringLiteral("Nomb_trb_enti")), name);
    if (name.isEmpty())
        return;
    // When a document is not being entered or changed, the key is enough. Proposing the entity's
    // defaults would overwrite fields the user is only looking at.
    if (!keying(form().action())) {
        put(key, Enti_key(type, enti->text()));
        return;
    }
    const EntityDefaults d = Enti_lee(type, enti->text());
    put(key, d.key);
    if (auto* date = find<QDateTimeEdit>(QStringLiteral("Fech_trb")))
        date->setDate(clockNow().date());
    // These are proposals, set before the type's step. Tcom_apl() then keeps some of them and
    // replaces others: the centre stays when there is one, while the currency gives way to one the
    // type names.
    const QList<QPair<const char*, QString>> combos = {
        {"Cond_cbx", d.condition},   {"List_cbx", d.priceList}, {"Alms_cbx", d.warehouse}, {"Tran_cbx", d.transport},
        {"Resp_cbx", d.responsible}, {"Merc_cbx", d.market},    {"Mone_cbx", d.currency},  {"Ccnt_cbx", d.centre}};
    for (const auto& [combo, value] : combos)
        Sele_cbx(find<QComboBox>(QLatin1String(combo)), value);
    put(find<QLineEdit>(QStringLiteral("Idtr_trb")), d.taxId);
    auto* market = find<QComboBox>(QStringLiteral("Merc_cbx"));
    if (market && shown(market) && noChoice(market))
        Sele_cbx(market, inicio().Merc_par);
    // The entity's credit waits in the tag. The caption is written by Tcom_apl(), because it also
    // depends on the type.
    setTag(find<QLabel>(QStringLiteral("Ccrd_lbl")), d.credit);

    auto* types = find<QComboBox>(QStringLiteral("Txxx_cbx"));
    const bool typeFree = types && types->isEnabled();
    const QString area = Ctrl_txt(find<QLabel>(QStringLiteral("Atcm_fij")));
    // In such an area the types offered are those that fit the entity's VAT condition; with no
    // condition the whole list of the area is loaded. With no type to propose the combo is left
    // without a choice, so the user has to pick one.
    if (Area_dcfi(area) && typeFree) {
        const QString chosen = d.vatCondition.isEmpty() ? QString() : Tcom_civa(area, d.vatCondition);
        Llen_cbx(types, d.vatCondition.isEmpty() ? docarea::Tcom_sql(area) : typesSql(area, d.vatCondition), chosen);
        if (chosen.isEmpty())
            types->setCurrentIndex(-1);
    }
    if (auto* discount = find<QLineEdit>(QStringLiteral("Desc_trb_porc"))) {
        // An entity that was not read leaves the typed percentage, only reformatted. A null or
        // blank bonus empties the box, while a bonus of 0 counts as a value and is written with
        // two decimals.
        const QVariant bonus = d.found ? d.bonus : QVariant(discount->text());
        const bool none =
            bonus.isNull() || (bonus.typeId() == QMetaType::QString && bonus.toString().trimmed().isEmpty());
        discount->setText(none ? QString() : formatNumber(Decimal::fromVariant(bonus), QStringLiteral("##0.00")));
    }
}

// ---- the document type ----

void GeneHeader::Tcom_crg()
{
    auto* types = find<QComboBox>(QStringLiteral("Txxx_cbx"));
    // A locked type is not applied on leaving the field. Comp_crg() calls Tcom_apl() directly,
    // past this test, because a locked type still needs its settings before the document is looked
    // for.
    if (!types || !types->isEnabled())
        return;
    Tcom_apl();
}

void GeneHeader::Tcom_apl()
{
    auto* types = find<QComboBox>(QStringLiteral("Txxx_cbx"));
    if (!types)
        return;
    auto* typeKey = find<QLineEdit>(QStringLiteral("Tcom_rgx"));
    const QString code = Codi_cbx(types).text();
    const std::optional<TypeSettings> found = code.isEmpty() ? std::nullopt : Tcom_lee(code);
    // Cleared before the settings are known to exist. If the type cannot be read, applied_ stays
    // empty and Comp_crg() sees a difference from the chosen type and tries again.
    applied_.clear();
    if (!found) {
        put(typeKey, QString());
        return;
    }
    const TypeSettings& t = *found;
    put(typeKey, t.key);
    applied_ = code;

    if (auto* date = find<QDateTimeEdit>(QStringLiteral("Fech_trb"))) {
        // A fixed date is held by making minimum and maximum the same moment. In any other case
        // the range is opened again, since the form may still carry the limits of an earlier type.
        // The date is set last because the control clips a value to its range.
        if (t.fixedDate == 1 && form().action().contains(Act::Nuevo)) {
            date->setMinimumDateTime(t.now);
            date->setMaximumDateTime(t.now);
        } else {
            date->setMinimumDateTime(QDateTime(QDate(1962, 9, 25), QTime(0, 0)));
            date->setMaximumDateTime(QDateTime(QDate(2052, 9, 25), QTime(0, 0)));
        }
        date->setDateTime(t.now);
    }

    show(find<QWidget>(QStringLiteral("Alma_frm_prin")), t.stock != 0);
    if (t.stock != 0) {
        Sele_cbx(find<QComboBox>(QStringLiteral("Eexp_cbx")), t.stateMain);
        Sele_cbx(find<QComboBox>(QStringLiteral("Eexs_cbx")), t.stateSecondary);
    }
    show(find<QWidget>(QStringLiteral("Alma_frm_secu")), t.stock != 0 && t.hasSecondaryMove);
    auto* bar = find<QToolBar>(QStringLiteral("Arti_bar"));
    for (const char* word : {"PegarExistencias", "Existencias", "ExistenciasRelacionadas"})
        showButton(bar, QLatin1String(word), t.stock != 0);
    showButton(bar, QStringLiteral("Estructura"), t.secondaryMove == u"E");

    setTag(find<QWidget>(QStringLiteral("Arti_acc_ok")), t.autoLines);
    show(find<QWidget>(QStringLiteral("Acce_acc(1)")), t.account != 0);
    // ACTIVO needs both sides: a type that works with credit and an entity whose credit tag is not
    // empty. A type with credit 1 and an entity without a tag shows nothing.
    if (auto* credit = find<QLabel>(QStringLiteral("Ccrd_lbl")))
        credit->setText(t.credit != 0 && !credit->property("Tag").toString().isEmpty() ? QStringLiteral("ACTIVO")
                                                                                       : QString());

    // The type's condition replaces the entity's when it is forced, or fills an empty one. The
    // combo is then locked if a condition was really selected and left open if not, so the user
    // can still supply it.
    if (auto* cond = find<QComboBox>(QStringLiteral("Cond_cbx")); cond && (t.conditionForced == 1 || noChoice(cond))) {
        Sele_cbx(cond, t.condition);
        cond->setEnabled(noChoice(cond));
    }
    if (auto* list = find<QComboBox>(QStringLiteral("List_cbx"))) {
        if (t.priceListForced == 1 || noChoice(list))
            Sele_cbx(list, t.priceList);
        list->setEnabled(t.priceListEnabled != 0);
    }
    if (auto* cost = find<QComboBox>(QStringLiteral("Lisc_cbx"))) {
        // The list is loaded the first time a type needs it, and before the selection, which could
        // find nothing in an empty combo. Later types reuse the loaded entries.
        if (Decimal::read(t.costList).toLongLong() != 0 && cost->count() == 0)
            Llen_cbx(cost, costListsSql(), QString(), QStringLiteral("<NINGUNA>"));
        Sele_cbx(cost, t.costList);
    }
    if (!t.currency.isEmpty())
        Sele_cbx(find<QComboBox>(QStringLiteral("Mone_cbx")), t.currency);
    if (auto* secondary = find<QComboBox>(QStringLiteral("Alms_cbx"))) {
        if (noChoice(secondary))
            Sele_cbx(secondary, t.warehouseSecondary);
        secondary->setEnabled(t.secondaryEnabled != 0);
        // Depends on the frame's visibility set further up in this method. A secondary warehouse
        // the user cannot see is emptied, so that an entity's default does not travel unseen with
        // the document.
        if (!shown(find<QWidget>(QStringLiteral("Alma_frm_secu"))))
            Sele_cbx(secondary, QString());
    }
    auto* pointFrame = find<QWidget>(QStringLiteral("Emis_frm"));
    show(pointFrame, t.pointOfIssue != 0);
    // A type without points must not keep one typed for an earlier type, or it would become part
    // of the key the document is looked for by.
    if (t.pointOfIssue == 0) {
        put(find<QLineEdit>(QStringLiteral("Emis_trb")), QString());
    } else {
        // Narrowed to leave room for the point, never below what its choices need.
        int width = twipsToPx(2115);
        // The width is the larger of 2115 twips and what the combo asks for. The frame is set 210
        // twips wider than the combo, so the margin between them stays the same when the combo
        // grows.
        if (auto* w = find<QWidget>(QStringLiteral("Txxx_cbx"))) {
            width = std::max(width, w->sizeHint().width());
            w->setFixedWidth(width);
        }
        if (auto* w = find<QWidget>(QStringLiteral("Tcom_frm")))
            w->setFixedWidth(width + twipsToPx(2325 - 2115));
    }
    // From here on many settings are parked in controls, flags as 1 or 0, for later steps to read
    // from the form. newDocument() takes Cont_trb_infl and Tcom_rgx from there, so this has to run
    // before it.
    put(find<QLineEdit>(QStringLiteral("Ccte_trb")), QString::number(t.account));
    put(find<QLineEdit>(QStringLiteral("Exis_trb")), QString::number(t.stock));
    put(find<QWidget>(QStringLiteral("Estr_trb_arti")), QString::number(t.structure ? 1 : 0));
    put(find<QWidget>(QStringLiteral("Dife_trb_arti")), QString::number(t.differential ? 1 : 0));
    put(find<QWidget>(QStringLiteral("Enti_trb_arti")), QString::number(t.byEntity ? 1 : 0));
    if (auto* main = find<QComboBox>(QStringLiteral("Almp_cbx"))) {
        Sele_cbx(main, t.warehouseMain.isEmpty() ? inicio().Alma_par : t.warehouseMain);
        main->setEnabled(t.mainEnabled != 0);
    }
    Sele_cbx(find<QComboBox>(QStringLiteral("Ecmp_cbx")), t.state);
    put(find<QLineEdit>(QStringLiteral("Tipo_trb_mval")), t.valueMove);

    // The type's accounting sign counts only when Cont_par is on: -1 stays -1 with it and becomes
    // 0 without it. A 0 hides the tab and later makes newDocument() ask for the account as one
    // without accounting.
    const int accounting = t.accounting * (inicio().Cont_par ? 1 : 0);
    put(find<QLineEdit>(QStringLiteral("Cont_trb_infl")), QString::number(accounting));
    // The tab is addressed by position, so inserting or moving tabs before the fifth would hide
    // the wrong one. The count is tested for forms with fewer.
    if (auto* tabs = find<QTabWidget>(QStringLiteral("Detalle")); tabs && tabs->count() > 4)
        tabs->setTabVisible(4, accounting != 0);
    put(find<QLineEdit>(QStringLiteral("Tasi_trb")), t.entryType);
    Sele_cbx(find<QComboBox>(QStringLiteral("Afec_cbx")), t.assignment);
    if (auto* centre = find<QComboBox>(QStringLiteral("Ccnt_cbx")); noChoice(centre))
        Sele_cbx(centre, t.centre);
    put(find<QLineEdit>(QStringLiteral("Tart_trb")), t.articleType);
    put(find<QLineEdit>(QStringLiteral("Arti_trb")), t.articleCode);
    put(find<QLineEdit>(QStringLiteral("Argt_trb")), t.articleKey);
    put(find<QLineEdit>(QStringLiteral("Nomb_trb_arti")), t.articleName);
    setTag(find<QWidget>(QStringLiteral("Arti_dat(0)")), t.defaultArticleType);
    setTag(find<QWidget>(QStringLiteral("Valo_dat(1)")), t.defaultValueType);
    show(find<QWidget>(QStringLiteral("Impu_frm(0)")), !t.taxCategory.isEmpty());

    auto* cashMain = find<QComboBox>(QStringLiteral("Caja_cbx_prin"));
    auto* cashSecondary = find<QComboBox>(QStringLiteral("Caja_cbx_secu"));
    // The main box can come from the type or from the start parameters, so the list is loaded when
    // either names one. The secondary has no such default and looks at the type alone.
    if (cashMain && (Decimal::read(t.cashMain) + Decimal::read(inicio().Caja_par)) != Decimal()
        && cashMain->count() == 0)
        Llen_cbx(cashMain, cashBoxesSql(), QString(), QStringLiteral("<NINGUNA>"));
    if (cashSecondary && Decimal::read(t.cashSecondary).toLongLong() != 0 && cashSecondary->count() == 0)
        Llen_cbx(cashSecondary, cashBoxesSql(), QString(), QStringLiteral("<NINGUNA>"));
    Sele_cbx(cashMain, t.cashMain.isEmpty() ? inicio().Caja_par : t.cashMain);
    Sele_cbx(cashSecondary, t.cashSecondary);
    // Decided by what the combos really hold after the selection, not by the settings: a cash box
    // missing from the list leaves its frame hidden.
    show(find<QWidget>(QStringLiteral("Caja_frm_prin")), !noChoice(cashMain));
    show(find<QWidget>(QStringLiteral("Caja_frm_secu")), !noChoice(cashSecondary));

    put(find<QWidget>(QStringLiteral("Rela_trb_obli")), QString::number(t.relationObligatory));
    put(find<QWidget>(QStringLiteral("Proc_trb_cntr")), t.scriptControl);
    put(find<QWidget>(QStringLiteral("Proc_trb_inic")), t.scriptInitial);
    put(find<QWidget>(QStringLiteral("Proc_trb_fina")), t.scriptFinal);
}

// ---- the point of issue ----

void GeneHeader::Emis_crg()
{
    auto* emis = find<QLineEdit>(QStringLiteral("Emis_trb"));
    if (!emis || !emis->isEnabled())
        return;
    // Normalised before the tests, so the tidied text stays in the box even for a type that asks
    // for no point.
    emis->setText(Emis_nrm(emis->text(), form().action()));
    if (!Emis_vali(Codi_cbx(find<QComboBox>(QStringLiteral("Txxx_cbx"))).text()) || !shown(emis))
        return;
    const std::optional<PointDefaults> point =
        Punt_lee(Ctrl_txt(find<QLabel>(QStringLiteral("Sucu_fij"))), emis->text());
    // A point the branch does not have is removed at once, which keeps it out of the document's
    // key.
    if (!point) {
        emis->clear();
        return;
    }
    // The point fills only what is still empty. Since the type's step comes first, a warehouse or
    // cash box set by the type or the entity wins over the point's. A cash box of "0" stands for
    // none.
    if (auto* main = find<QComboBox>(QStringLiteral("Almp_cbx")); main && noChoice(main))
        Sele_cbx(main, point->warehouse);
    auto* cash = find<QComboBox>(QStringLiteral("Caja_cbx_prin"));
    if (cash && point->cashBox != u"0" && noChoice(cash)) {
        if (cash->count() == 0)
            Llen_cbx(cash, cashBoxesSql(), QString(), QStringLiteral("<NINGUNA>"));
        Sele_cbx(cash, point->cashBox);
    }
}

// ---- the number ----

void GeneHeader::Comp_crg()
{
    auto* nume = find<QLineEdit>(QStringLiteral("Nume_trb"));
    if (!nume)
        return;
    // A blank number is marked in the error colour whether or not the box is enabled. A locked box
    // with a number in it is left alone without a mark.
    if (!nume->isEnabled() || nume->text().trimmed().isEmpty()) {
        if (nume->text().trimmed().isEmpty())
            Colr_fnd(nume, ErrorColor);
        return;
    }
    // The activity started here is closed by an "FRID" further down: in commonTail(), or directly
    // when the document is only renumbered. A new early return after this line would leave it
    // open.
    Acti_vnt(QStringLiteral("I"), QStringLiteral("RID"));
    nume->setText(Nume_fmt(nume->text()));
    // A type chosen without its step (by an opener, by the area's proposal while the box was
    // locked or left alone) gets its settings now: its key and point frame, or the document would
    // be looked for without its point; its current-account sign, accounting and assignment, or a
    // new document would be saved without its due amounts and its entry without assignment.
    const QString typeCode = Codi_cbx(find<QComboBox>(QStringLiteral("Txxx_cbx"))).text();
    auto* typeKey = find<QLineEdit>(QStringLiteral("Tcom_rgx"));
    if (!typeCode.isEmpty() && typeCode != applied_) {
        Tcom_apl();
    } else if (const std::optional<TypeKey> chosen = typeCode.isEmpty() ? std::nullopt : Tcom_key(typeCode);
               chosen && typeKey && typeKey->text() != chosen->key) {
        // This type's settings are already in place and only its key box holds something else.
        // Just the key and the point frame are put right, because running Tcom_apl() again would
        // overwrite what the user has changed since.
        typeKey->setText(chosen->key);
        show(find<QWidget>(QStringLiteral("Emis_frm")), chosen->perPoint);
    }
    auto* emis = find<QLineEdit>(QStringLiteral("Emis_trb"));
    // Done before the code is built, because the point is one of its parts and a hidden one would
    // search for another document.
    if (emis && !shown(find<QWidget>(QStringLiteral("Emis_frm"))))
        emis->clear();
    const QString branch = Ctrl_txt(find<QLabel>(QStringLiteral("Sucu_fij")));
    const QString code =
        docarea::Comp_com(typeCode, nume->text(), Ctrl_txt(emis), Ctrl_txt(find<QLineEdit>(QStringLiteral("Enti_trb"))),
                          Ctrl_txt(find<QLabel>(QStringLiteral("Clav_fij_form"))));
    const QString action = form().action();
    // The previous document is forgotten before the search. If nothing is loaded, the decision
    // further down sees a header that is neither cancelled nor authorised, and the characteristics
    // are asked for with key 0.
    saved_ = {};
    key_ = 0;
    // Branch, type, point and entity without the number, so two numbers of the same key compare
    // equal. The separator keeps a short part followed by a long one from reading like another
    // pair.
    const QString parts =
        QStringList{branch, typeCode, Ctrl_txt(emis), Ctrl_txt(find<QLineEdit>(QStringLiteral("Enti_trb")))}.join(
            QLatin1Char('|'));
    // A value moved since is the whole reason the document is not opened to change: its emptied
    // number is marked, not told wrong as well, as it is after "No Modificable".
    bool moved = false;
    bool found = docarea::Comp_rgt(branch, code) != 0;
    // Another number for the new document at hand (one taken meanwhile, one mistyped) keeps what
    // the user typed and pasted into it.
    const bool renumbered = !found && action == Act::Nuevo && !fresh_.isEmpty() && fresh_ == parts;
    // A number found saved sets nothing up: the document at hand is still the one typed.
    if (action != Act::Nuevo)
        fresh_.clear();
    else if (!found)
        fresh_ = parts;
    // Example: in a new document number 10 is free, so fresh_ takes the key and the form is
    // cleared. Changed to 11, also free, the key is equal and the lines typed stay. Changed to
    // another entity, the key differs and the form is cleared again.
    if (!found) {
        if (!renumbered)
            newDocument();
    } else if (action != Act::Nuevo) {
        // A document deleted by another workstation since the look-up is one not found.
        found = loadSaved(branch, code);
        if (!found) {
            newDocument();
        } else if (action == u"Abrir") {
            // The save checks the values again inside its lock: a failed read here refuses nothing.
            const bool modifiable = Comp_modi(key_, QStringList{QStringLiteral("COV"), QStringLiteral("PAC")}.contains(
                                                        Ctrl_txt(find<QLabel>(QStringLiteral("Atcm_fij"))).trimmed()));
            // The refusals are asked in order: a document that may not be changed gives its own
            // message, and the values are looked at only when it may. An empty reason lets the
            // document stay open.
            const QString why =
                !modifiable ? QStringLiteral("Comprobante No Modificable !!") : Valo_post(key_).value_or(QString());
            if (!why.isEmpty()) {
                Mens_box(why, MB::Critical);
                nume->clear();
                // Marks only the case where the values are the reason. A document that is not
                // modifiable goes on with its emptied number through the usual validity check.
                moved = modifiable;
            }
        }
    }
    if (!renumbered)
        commonTail();
    else
        Acti_vnt(QStringLiteral("FRID"), QString());
    // Coloured here, after the loading steps, because the number was emptied on purpose and
    // numberValid() is not asked about it.
    if (moved)
        Colr_fnd(nume, ErrorColor);
    const bool valid = !moved && numberValid();
    // Comp_deci() only decides, from the action and what was found. The lines below carry its
    // answer out: messages first, while the number is still in its box, then the clearing, the
    // data area and the focus.
    const Outcome o = Comp_deci(action, found, valid, saved_.cancelled, saved_.authorised);
    if (o.exists || o.missing)
        Exis_msg(QStringLiteral("Comprobante"), o.missing);
    if (!o.message.isEmpty())
        Mens_box(o.message, o.icon);
    if (o.clearNumber)
        nume->clear();
    if (o.datos != Outcome::Keep)
        form().Datos()->setEnabled(o.datos == Outcome::Enable);
    // Qt gives no focus to a disabled widget, so this comes after Datos is switched.
    if (o.focusDate)
        if (auto* date = find<QWidget>(QStringLiteral("Fech_trb")))
            date->setFocus(Qt::OtherFocusReason);
}

bool GeneHeader::numberValid()
{
    // Comp_fnc() answers with a text, and an empty one means the number was not accepted for this
    // type.
    return !form()
                .Comp_fnc(find<QLineEdit>(QStringLiteral("Nume_trb")),
                          Codi_cbx(find<QComboBox>(QStringLiteral("Txxx_cbx"))).text())
                .isEmpty();
}

void GeneHeader::newDocument()
{
    // The saved key and the tooltip that loadSaved() fills with it are both emptied, so a new
    // document shows no trace of the last one opened.
    put(find<QLineEdit>(QStringLiteral("Comp_rgx")), QString());
    if (auto* nume = find<QLineEdit>(QStringLiteral("Nume_trb")))
        nume->setToolTip(QString());
    auto* currency = find<QComboBox>(QStringLiteral("Mone_cbx"));
    // The currency of the entity or the type stays; the default only fills a gap. It is settled
    // before the parity, which is looked up for the currency then selected, at the document date
    // or today where the form has no date.
    if (noChoice(currency))
        Sele_cbx(currency, inicio().Mone_par);
    const auto* date = find<QDateTimeEdit>(QStringLiteral("Fech_trb"));
    // A currency without a rate at the date gets no parity, never a shown 0.
    const Decimal parity =
        Pari_fnc(Codi_cbx(currency).text(), date ? date->date() : clockNow().date(), inicio().Mone_par);
    put(find<QLineEdit>(QStringLiteral("Pari_trb")),
        parity.isZero() ? QString() : formatNumber(parity, QStringLiteral("####0.000000")));
    for (const char* name :
         {"Asie_trb", "Fasi_trb", "Refe_trb", "Dasi_trb", "Obse_trb", "Deta_trb", "Loca_trb", "Carp_trb", "Fide_trb"})
        put(find<QWidget>(QLatin1String(name)), QString());
    show(find<QWidget>(QStringLiteral("Asiento")), true);
    put(find<QLineEdit>(QStringLiteral("Auto_trb")), par().Usua_par);
    const QString zero = amount(Decimal());
    for (const char* name : {"Subt_trb", "Desc_trb", "Tota_trb"})
        put(find<QWidget>(QLatin1String(name)), zero);
    // The percentage is set to zero only where its frame is hidden. Where it is visible, it may
    // already hold the discount Enti_crg() brought from the entity.
    if (!shown(find<QWidget>(QStringLiteral("Desc_frm"))))
        put(find<QLineEdit>(QStringLiteral("Desc_trb_porc")), zero);
    put(find<QLineEdit>(QStringLiteral("Punt_trb")), QString());
    put(find<QWidget>(QStringLiteral("Tota_trb_fren")), formatNumber(Decimal(), QStringLiteral("###,###,##0.00")));

    const QString typeKey = Ctrl_txt(find<QLineEdit>(QStringLiteral("Tcom_rgx")));
    // The account comes from the accounting sign, the type key, the entity and the market, all
    // read from controls that the entity and type steps have filled. Run before them, it would be
    // worked out from the previous document's values.
    put(find<QLineEdit>(QStringLiteral("Cuen_trb_tota")),
        Cuen_ccte(!Decimal::read(Ctrl_txt(find<QLineEdit>(QStringLiteral("Cont_trb_infl")))).isZero(),
                  int(Decimal::read(typeKey).toLongLong()), Ctrl_txt(find<QLineEdit>(QStringLiteral("Tent_trb"))),
                  Ctrl_txt(find<QLineEdit>(QStringLiteral("Enti_trb"))),
                  int(Decimal::read(Codi_cbx(find<QComboBox>(QStringLiteral("Merc_cbx"))).text()).toLongLong())));

    fillGrid(find<QTableWidget>(QStringLiteral("Arti_hoj_comp")), {});
    for (const char* name :
         {"Valo_lvw", "Vaco_lvw", "Apli_lvw", "Rela_lvw", "Vouc_lvw", "Auto_lvw", "Core_lvw", "Impu_lvw"})
        fillList(find<QTreeWidget>(QLatin1String(name)), {});
    // The due dates the entity's condition laid out stay: only the grid's size is set.
    if (auto* dues = find<QTableWidget>(QStringLiteral("Venc_hoj"))) {
        dues->setRowCount(63);
        dues->setCurrentCell(0, 0);
    }
    // The proposed taxes are added after the lists were emptied above, Impu_lvw among them. They
    // are not ticked, which is why fillList() is not used.
    if (shown(find<QWidget>(QStringLiteral("Impu_frm(0)")))) {
        auto* taxes = find<QTreeWidget>(QStringLiteral("Impu_lvw"));
        for (const CellRow& row : Impu_prop(Ctrl_txt(find<QLineEdit>(QStringLiteral("Enti_rgx"))), typeKey, masks())) {
            QTreeWidgetItem* item = Agre_lvw(taxes, {});
            for (int c = 0; item && c < row.size(); ++c)
                setCell(item, c, row[c].value, row[c].mask);
        }
    }
}

bool GeneHeader::loadSaved(const QString& branch, const QString& code)
{
    const Masks m = masks();
    const std::optional<SavedHeader> header = Comp_cab(branch, code, m);
    // A header that is not there returns before anything is changed, so saved_ and key_ stay empty
    // and Comp_crg() can treat the document as not found.
    if (!header)
        return false;
    saved_ = *header;
    key_ = saved_.key;
    if (auto* nume = find<QLineEdit>(QStringLiteral("Nume_trb")))
        nume->setToolTip(QString::number(key_));
    Acti_vnt(QStringLiteral("L"), QStringLiteral("Encabezamiento"));
    for (const auto& [name, value] : saved_.controls) {
        QWidget* w = find<QWidget>(name);
        if (auto* date = qobject_cast<QDateTimeEdit*>(w); date && name == u"Fech_trb") {
            // A date fixed for a new document earlier on this form would show the saved one as another.
            if (saved_.date < date->minimumDateTime() || saved_.date > date->maximumDateTime())
                date->setDateTimeRange(QDateTime(QDate(1962, 9, 25), QTime(0, 0)),
                                       QDateTime(QDate(2052, 9, 25), QTime(0, 0)));
            // Set from the date-time itself. put() reads a day in text form and would lose the
            // hour.
            date->setDateTime(saved_.date);
        } else
            put(w, value);
    }
    // The rows of each part are counted first and the count is passed to its loader. The
    // companion's key goes in too, because the applications and the value detail may be read from
    // it.
    const PartCounts n = Comp_cnt(key_, saved_.related);
    const auto log = [](const char* word) { Acti_vnt(QStringLiteral("L"), QLatin1String(word)); };
    log("Artículos");
    fillGrid(find<QTableWidget>(QStringLiteral("Arti_hoj_comp")), Arti_crg_comp(key_, n.articles, m));
    log("Valores");
    fillList(find<QTreeWidget>(QStringLiteral("Valo_lvw")), Valo_crg_comp(key_, n.values, m));
    // Only a document with a companion shows a value detail: no other document's is left.
    fillList(find<QTreeWidget>(QStringLiteral("Vaco_lvw")),
             saved_.related != 0 ? Valo_crg_comp(saved_.related, n.values, m) : CellRows());
    log("Aplicación");
    // With a companion the applications are read from it; without one, from the document itself.
    // The count above was taken with the same related key.
    fillList(find<QTreeWidget>(QStringLiteral("Apli_lvw")),
             Apli_crg_comp(saved_.related != 0 ? saved_.related : key_, n.applications, m));
    log("Comprobantes Relacionados");
    fillList(find<QTreeWidget>(QStringLiteral("Rela_lvw")), Rela_crg_comp(key_, n.related, m));
    log("Vouchers Relacionados");
    fillList(find<QTreeWidget>(QStringLiteral("Vouc_lvw")), Vouc_crg_comp(key_, n.vouchers));
    log("Vencimientos");
    fillGrid(find<QTableWidget>(QStringLiteral("Venc_hoj")), Venc_crg_comp(key_, n.dueDates, m));
    log("Autorizaciones");
    if (auto* list = find<QTreeWidget>(QStringLiteral("Auto_lvw"))) {
        list->clear();
        for (const docauth::Authoriser& a : docauth::Auto_crg_comp(key_, n.authorisations)) {
            QTreeWidgetItem* item = Agre_lvw(list, {a.code, a.dateText()});
            Icsm_lvw(item, a.icon());
        }
    }
    if (auto* list = find<QTreeWidget>(QStringLiteral("Core_lvw"))) {
        // Emptied first, like the other lists, so that rows of the document opened before do not
        // mix with these. The values go in without masks.
        list->clear();
        for (const CellRow& row : Core_crg(key_)) {
            QList<QVariant> values;
            for (const Cell& c : row)
                values << c.value;
            Agre_lvw(list, values);
        }
    }
    log("Impuestos");
    if (auto* taxes = find<QTreeWidget>(QStringLiteral("Impu_lvw"))) {
        taxes->clear();
        for (const CellRow& row : Impu_crg(key_, n.taxes, m)) {
            // Filled by hand because fillList() would tick each row, and the taxes carry no check
            // mark.
            QTreeWidgetItem* item = Agre_lvw(taxes, {});
            for (int c = 0; c < row.size(); ++c)
                setCell(item, c, row[c].value, row[c].mask);
        }
    }
    log("Contables");
    // Each section adds what is its own: the journal entry, the stock panel, the notes.
    for (DocumentSection* section : form().sections())
        section->loadDocument(key_);
    return true;
}

void GeneHeader::commonTail()
{
    // Runs for new and saved documents alike. key_ is 0 when nothing was loaded, and the
    // characteristics are then asked for without a document's choices.
    if (Ctrl_txt(find<QLabel>(QStringLiteral("Pant_fij"))).contains(QStringLiteral("CAR,"))) {
        Acti_vnt(QStringLiteral("L"), QStringLiteral("Características"));
        if (auto* extras = form().findChild<GeneExtras*>())
            extras->Cara_crg(key_);
    }
    if (auto* messages = find<QTreeWidget>(QStringLiteral("Mens_lvw")))
        messages->clear();
    // Notes stay closed while a document is being entered as new and open for the other actions.
    // The message list is emptied in both cases.
    if (auto* frame = find<QWidget>(QStringLiteral("Mens_frm")))
        frame->setEnabled(form().action() != Act::Nuevo);
    Acti_vnt(QStringLiteral("FRID"), QString());
}

// Creating the section already hooks the key fields and sets their lookups, so the form's controls
// should exist by then. Those added later wait for areaConfigured().
DocumentSection* Gene_head(FrmGENE& form) { return new GeneHeader(form); }

} // namespace velmor
