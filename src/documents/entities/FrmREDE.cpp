/*
 * Edits entities of whatever type the window is given, with a grouping entity, a detail row and
 * sections that keep rows of their own. The first activation settles the type in Tent_fij and
 * loads what depends on it. Rede_lee then fills the boxes, the record deta and the sections from
 * one row, and the sections take their key from Enti_rgx through context(). Grab_frm works in a
 * fixed order: main row, the type's initial script, detail row, sections, a possible change of
 * type, closing script. A failing step ends the save and the later ones do not run.
 */
#include "documents/entities/FrmREDE.h"

#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "documents/characteristicstabs.h"
#include "documents/entities/entityform.h"
#include "documents/entities/logic/senders.h"
#include "documents/entitylookup.h"
#include "documents/logic/entities.h"
#include "documents/masters/FrmTENT.h"
#include "documents/recordsides.h"
#include "framework/combos.h"
#include "framework/lookups.h"
#include "framework/numbering.h"
#include "framework/richtext.h"
#include "framework/startparams.h"
#include "framework/vocabulary.h"
#include "framework/worklog.h"
#include "lookups/logic/codes.h"
#include "lookups/masters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

namespace velmor {

namespace {

// A name box filled by a look-up: "_" is the look-up's answer for an empty optional box.
void showName(QLineEdit* box, const QString& name) { box->setText(name == QLatin1String("_") ? QString() : name); }

} // namespace

FrmREDE::FrmREDE() : Form(QStringLiteral("FrmREDE"), QStringLiteral("REMITENTES / DESTINOS"))
{
    Arma_bar({Act::ABM});
    Enti_trb = Long_box(addCode(QStringLiteral("Enti_frm"), QStringLiteral("Enti_trb")),
                        QStringLiteral("ENTIDADE_PRIN"), QStringLiteral("enti_ent"));

    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"), {0, 0, 1, 3});
    Long_box(Nomb_trb, QStringLiteral("ENTIDADE_PRIN"), QStringLiteral("nomb_ent"));
    Aler_acc = grid.put(
        Aler_img(Datos(), [this] { Avis_vnt(QStringLiteral("ENTI"), Enti_rgx->text(), Nomb_trb->text()); }), 0, 3);

    // The grouping entity is named by two boxes, type and code, which Grab_frm turns into one key
    // with Agru_rgt. The third box only shows a name.
    QGroupBox* agru = grid.frame(QStringLiteral("Agru_frm"), QStringLiteral("Entidad Agrupadora"), 1, 0, 1, 2);
    Tent_trb_agru = Row_add<QLineEdit>(agru, QStringLiteral("Tent_trb_agru"), QString());
    Long_box(Tent_trb_agru, QStringLiteral("ENTIDADE_PRIN"), QStringLiteral("tent_ent"));
    Enti_trb_agru = Row_add<QLineEdit>(agru, QStringLiteral("Enti_trb_agru"), QString());
    Long_box(Enti_trb_agru, QStringLiteral("ENTIDADE_PRIN"), QStringLiteral("enti_ent"));
    Nomb_trb_enti = Nomb_enti_box(Show_box(Row_add<QLineEdit>(agru, QStringLiteral("Nomb_trb_enti"), QString())));
    setMasterLookup(Tent_trb_agru, QStringLiteral("XDF"), QStringLiteral("TENT"));
    // The type is read when the search opens, so it follows what the type box holds at that
    // moment.
    setLookup(Enti_trb_agru, [this] { Busq_abr(QStringLiteral("ENTI"), Enti_trb_agru, Tent_trb_agru->text()); });
    // Leaving a box looks up its code only while an action is under way and the box is enabled.
    // isEnabledTo(this) looks at the box and the parents below the form, and ignores whether the
    // form itself is disabled.
    const auto editing = [this](const QLineEdit* box) { return box->isEnabledTo(this) && !atRest(); };
    // Both boxes write to the same name box: leaving the type shows the type's name, and leaving
    // the code replaces it with the entity's name.
    connect(Tent_trb_agru, &QLineEdit::editingFinished, this, [this, editing] {
        if (editing(Tent_trb_agru))
            showName(Nomb_trb_enti, FrmTENT::Tent_fnc(Tent_trb_agru, QStringLiteral("N")));
    });
    // The code is looked up within the type typed beside it, so the type has to be entered first.
    connect(Enti_trb_agru, &QLineEdit::editingFinished, this, [this, editing] {
        if (editing(Enti_trb_agru))
            showName(Nomb_trb_enti,
                     Enti_fnc(Enti_trb_agru, Tent_trb_agru->text(), QStringLiteral("N"), QString(), true));
    });
    TenN_frm = grid.frame(QStringLiteral("TenN_frm"), QStringLiteral("Transformar en"), 1, 2, 1, 2);
    TenN_cbx = Ctrl_new<QComboBox>(TenN_frm, QStringLiteral("TenN_cbx"));
    rowLayout(TenN_frm)->addWidget(TenN_cbx);

    QGroupBox* cuen = grid.frame(QStringLiteral("Cuen_frm"), QStringLiteral("Cuenta Contable Asociada"), 2, 0, 1, 2);
    Cuen_trb = Cuen_box(this, cuen, &Nomb_trb_cuen);
    // A box bound to deta with its column is read by deta.read(), checked by deta.refusal() and
    // written through deta.assignments(); it needs no line of its own in Rede_lee's list or in the
    // update.
    Ccnt_cbx = grid.field<QComboBox>(deta, QStringLiteral("Ccnt_cbx"), QStringLiteral("Centro Cont. Asoc."),
                                     QStringLiteral("ccnt_rgt"), {2, 2, 1, 2});

    Mone_cbx = grid.field<QComboBox>(deta, QStringLiteral("Mone_cbx"), QStringLiteral("Moneda"),
                                     QStringLiteral("mone_end"), {3, 0});
    setMasterLookup(Mone_cbx, QStringLiteral("EDB"));
    QGroupBox* ccte = grid.frame(QStringLiteral("Ccte_frm"), QStringLiteral("Cta. Cte."), 3, 1);
    Ccte_trb = deta.bind(Row_add<QCheckBox>(ccte, QStringLiteral("Ccte_trb"), QStringLiteral("Activa")),
                         QStringLiteral("ccte_end"));
    Merc_cbx = grid.field<QComboBox>(deta, QStringLiteral("Merc_cbx"), QStringLiteral("Mercado"),
                                     QStringLiteral("merc_rgt"), {3, 2});
    Cuit_trb = grid.field<QLineEdit>(deta, QStringLiteral("Cuit_trb"), QStringLiteral("C.U.I.T."),
                                     QStringLiteral("cuit_end"), {3, 3});
    Obse_trb = grid.field<QLineEdit>(deta, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_end"), {4, 0, 1, 4});

    // The side tabs keep rows of their own: their frames are placed here and filled by them.
    Detalle = grid.add<QTabWidget>(QStringLiteral("Detalle"), 5, 0, 1, 4);
    QWidget* more = Page_add(Detalle, QStringLiteral("Detalle(0)"), QStringLiteral("Adicionales"));
    Grid extra(more);
    QGroupBox* proc = extra.frame(QStringLiteral("Proc_frm"), QStringLiteral("Procesos en la Aceptación"), 0, 0);
    // These hidden boxes carry the type's scripts from Tipo_ini; Grab_frm takes the initial and
    // the closing one from here.
    Proc_trb_cntr = Hide_box(proc, QStringLiteral("Proc_trb_cntr"));
    Proc_trb_inic = Hide_box(proc, QStringLiteral("Proc_trb_inic"));
    Proc_trb_fina = Hide_box(proc, QStringLiteral("Proc_trb_fina"));
    proc->hide();
    QGroupBox* detail = extra.frame(QStringLiteral("Deta_frm"), QStringLiteral("Detalles de Interés"), 1, 0);
    // The formatted text is bound to deta_end_rtfs; its plain form goes to deta_end in a separate
    // assignment of Grab_frm.
    Deta_trb_ = deta.bind(addRich(detail, QStringLiteral("Deta_trb"), QString()), QStringLiteral("deta_end_rtfs"));
    keepCase(Deta_trb_);
    // Kept in a member because Grab_frm reads the section's check box for the main row. The
    // profiles and reports are kept too, as Tipo_ini loads them by type.
    users_ = new documents::RecordUsers(Sect_box(extra, QStringLiteral("Rest_box"), 2, 0));
    reports_ =
        new documents::RecordReports(Sect_box(extra, QStringLiteral("Info_box"), 3, 0), documents::RecordKind::Entity);
    extra.stretch(0);
    QWidget* profiles = Page_add(Detalle, QStringLiteral("Detalle(1)"), QStringLiteral("Perfiles / Características"));
    Grid side(profiles);
    profiles_ =
        new documents::RecordProfiles(Sect_box(side, QStringLiteral("Perf_box"), 0, 0), documents::RecordKind::Entity);
    // A local pointer is enough: after being added, this section is reached only through the
    // common calls of sections_.
    auto* characteristics = new documents::CharacteristicsTabs(Sect_box(side, QStringLiteral("Cara_box"), 1, 0),
                                                               CharacteristicArea::Entity);
    // In the save's order: users, profiles, characteristics; the reports write nothing.
    for (documents::RecordSection* s :
         std::initializer_list<documents::RecordSection*>{users_, profiles_, characteristics, reports_})
        addSection(s);
    side.stretch(0);
    grid.stretch(1);

    QGroupBox* para = grid.frame(QStringLiteral("Parametros"), QStringLiteral("Parámetros"), 6, 0);
    // Created without text, as the type arrives after construction. Nothing in the constructor may
    // depend on the type's value, which is why Enti_box gets a function for it.
    Tent_fij = Ctrl_new<QLabel>(para, QStringLiteral("Tent_fij"));
    Enti_rgx = Hide_box(para, QStringLiteral("Enti_rgx"));
    para->hide();

    Llen_mae(Ccnt_cbx, QStringLiteral("CENTCONT_PRIN"), QStringLiteral("<NINGUNO>"), true);
    Llen_mae(Merc_cbx, QStringLiteral("MERCADOS_PRIN"), QStringLiteral("<NINGUNO>"), true);
    Llen_mae(Mone_cbx, QStringLiteral("MONEDAS_PRIN"), QStringLiteral("<NINGUNA>"));
    Llen_mae(TenN_cbx, QStringLiteral("TIPOENTI_PRIN"), QStringLiteral("<NINGUNO>"));
    Enti_box(
        this, Enti_trb, [this] { return type(); }, Nomb_trb, QStringLiteral("Entidad"),
        [this](const Recordset* row) { Rede_lee(row); });
    setEntry(Inicial_frm(), Enti_trb);
    Tabi_ord({Enti_trb, Nomb_trb, Tent_trb_agru, Enti_trb_agru, Cuen_trb, Ccnt_cbx, Merc_cbx, Mone_cbx, Ccte_trb,
              Cuit_trb, Obse_trb});
    // Hidden until "Abrir", the one action for which Grab_frm calls Tran_grb.
    TenN_frm->hide();
    resize(760, 560);
}

QString FrmREDE::type() const { return Tent_fij->text(); }

void FrmREDE::addSection(documents::RecordSection* section) { sections_.add(section); }

documents::RecordContext FrmREDE::context() const
{
    // An empty or non-numeric Enti_rgx gives key 0, so the context of an entity not yet stored
    // carries no key.
    return {Enti_rgx->text().toInt(), type(), Enti_trb->text(), action(), process()};
}

void FrmREDE::frameActivation(bool active)
{
    // The flag is set before the call, so an activation that arrives while Tipo_ini is still
    // running does not start it again. The base class is called afterwards and finds the type
    // settled.
    if (active && !typeSet_) {
        typeSet_ = true;
        Tipo_ini();
    }
    Form::frameActivation(active);
}

// Once per instance, however the type arrived: the menu writes it into the caption, an opener
// into the Tag.
void FrmREDE::Tipo_ini()
{
    // A Tag wins over the text already in the label and is emptied once taken. Everything below
    // reads type(), so this has to come first.
    const QString handed = Tent_fij->property("Tag").toString();
    if (!handed.isEmpty()) {
        Tent_fij->setText(handed);
        Tent_fij->setProperty("Tag", QString());
    }
    const SenderTypeScripts scripts = Tent_prc(type());
    Proc_trb_cntr->setText(scripts.control);
    Proc_trb_inic->setText(scripts.initial);
    Proc_trb_fina->setText(scripts.closing);
    // When Rede_tit has no caption for the type, the title given in the constructor stays.
    // Otherwise the caption is followed by the value of Base_par in brackets.
    if (const QString caption = Rede_tit(type()); !caption.isEmpty())
        setWindowTitle(caption + QStringLiteral(" (") + par().Base_par + QLatin1Char(')'));
    profiles_->Perf_crg(type());
    reports_->Info_crg(type());
}

void FrmREDE::actionSet(const QString& action)
{
    Aler_vis(Aler_acc, action);
    TenN_frm->setVisible(action == Act::Abrir);
    // Cleared with the form's boxes: on "Nuevo" and when the action ends.
    if (action == Act::Nuevo || action.isEmpty())
        sections_.clear();
    // Focus is set after the sections are cleared, and only when an action begins.
    if (!action.isEmpty())
        Enti_foc(Enti_trb, type(), action);
}

void FrmREDE::Rede_lee(const Recordset* row)
{
    const auto value = [row](const char* column) { return row ? row->field(QLatin1String(column)) : QVariant(); };
    Rest_ctl(!row, {{Enti_rgx, value("enti_rgx")},
                    {Nomb_trb, value("nomb_ent")},
                    {Tent_trb_agru, value("tagr_ent")},
                    {Enti_trb_agru, value("eagr_ent")},
                    {Cuen_trb, value("cuen_cta")},
                    {Nomb_trb_cuen, value("nomb_cta")}});
    // The grouping's name is shown only when its code is left: a name of another record stays not.
    Nomb_trb_enti->clear();
    // The record is read also when row is null, and the defaults below are applied after it so
    // that they are not overwritten.
    deta.read(row);
    // An entity without a row starts with the market and currency of the start parameters; the
    // accounting centre has no default.
    if (!row) {
        Sele_cbx(Merc_cbx, inicio().Merc_par);
        Sele_cbx(Mone_cbx, inicio().Mone_par);
    }
    // This follows the defaults, so it also catches a default that is not in its list: with no
    // entry selected, the combo falls back to the empty code.
    for (QComboBox* combo : {Ccnt_cbx, Merc_cbx, Mone_cbx})
        if (combo->currentIndex() < 0)
            Sele_cbx(combo, QString());
    // Reset for each row, so that a target type chosen for one entity is not applied to the next.
    Sele_cbx(TenN_cbx, QString());
    // context() takes the key from Enti_rgx, so the sections can load only after that box is
    // filled. The second argument is false for "Ver" alone.
    sections_.load(context(), action() != Act::Ver);
    // Comes after the boxes are filled, since the text is made from the code and the name on
    // screen.
    if (row && action() == Act::Ver)
        Agre_trb(this, Act::Ver, Deta_trb(Act::Ver));
}

bool FrmREDE::Vali_frm(const QString&)
{
    // Both tests run, whatever the first one answers.
    const bool code = !Enti_fnc(Enti_trb, type(), QString(), QString(), false).isEmpty();
    return Text_req(Nomb_trb) && code;
}

// A section that cannot be saved as it stands has told why.
bool FrmREDE::Guar_frm(const QString& action)
{
    // Only "Nuevo" and "Abrir" save the sections, so other actions pass without asking them.
    return (action != Act::Nuevo && action != Act::Abrir) || sections_.check(context());
}

QString FrmREDE::Deta_trb(const QString&) const { return Enti_trb->text() + QStringLiteral(" - ") + Nomb_trb->text(); }

bool FrmREDE::Grab_frm(const QString& action)
{
    const bool writes = action == Act::Nuevo || action == Act::Abrir;
    if (writes) {
        // Tested before Enti_grb, so that a value refused for its column stops the save with
        // nothing written.
        if (const QString why = deta.refusal(); !why.isEmpty())
            return refuse(why);
    }
    // The check box belongs to the users' section, but its state goes into the main row as 1 or 0.
    const EntitySave row = Enti_grb(action, Enti_trb, type(), Nomb_trb->text(), users_->Rest_trb()->isChecked() ? 1 : 0,
                                    Cuen_trb->text(), QStringLiteral("Entidad"));
    if (row.key == 0)
        return !row.refusal.isEmpty() && refuse(row.refusal, row.style);
    const int key = row.key;
    // Needs the key, so it runs after Enti_grb, and for every action that gets this far. A false
    // result ends the save before the detail row and the sections are written.
    if (!Tent_ejc(Proc_trb_inic->text(), key))
        return false;
    if (writes) {
        // One arg() call fills all places of the update at once, so a "%4" inside the typed text
        // stays as typed. The columns agru_end, agen_end and prec_end have no box here and are
        // written as 0.
        const QString plain = plainText(Deta_trb_);
        if (!Grab_sql(QStringLiteral("update [ENTIDADE_DETA] set %1, enti_rgt_agru = %2, agru_end = 0, agen_end = 0, "
                                     "prec_end = 0, deta_end = %3 where [ENTIDADE_DETA].enti_rgt = %4")
                          .arg(deta.assignments(), Agru_rgt(Tent_trb_agru->text(), Enti_trb_agru->text(), key),
                               Lite_txt(Norm_txt(plain, QStringLiteral("xxNxx"))), Lite_rgt(key))))
            return false;
        // The key comes from Enti_grb and not from Enti_rgx, because for a new entity it is that
        // call which supplies it.
        documents::RecordContext c = context();
        c.key = key;
        if (!sections_.save(c))
            return false;
        // The change of type comes after the sections, which are thus saved under the type and
        // code the entity was opened with.
        if (action == Act::Abrir && !Tran_grb(key))
            return false;
    } else if (const QString why = Enti_baj(action, key); !why.isEmpty()) {
        return refuse(why);
    }
    // Runs after a write as well as after Enti_baj, and its answer is the answer of the whole
    // save.
    return Tent_ejc(Proc_trb_fina->text(), key);
}

bool FrmREDE::Tran_grb(int key)
{
    // No target type chosen means that there is nothing to change, which counts as success.
    const QString to = Codi_cbx(TenN_cbx).text();
    if (to.isEmpty())
        return true;
    const QString format = inicio().Fent_par;
    // A number is free when its formatted code does not exist in the target type, so the test uses
    // the same format as the final code.
    const auto free = [&](long long n) { return !Enti_exi(to, Form_ent(n, format)); };
    // The callback answers the opposite question, whether a number is taken, hence the negation.
    const QString number = Nume_ult(QStringLiteral("ENT"), to, QString(), QStringLiteral("S"),
                                    [&](const QString& n) { return !free(Val_num(n)); });
    // A type without a counter takes the number after its highest code, inside the lock.
    long long next = number.isEmpty() ? Enti_max(to) + 1 : Val_num(number);
    // Moves past numbers in use: starting at 42 with the codes for 42 and 43 present, it stops at
    // 44.
    while (!free(next))
        ++next;
    const QString code = Form_ent(next, format);
    // The formatted code is measured against its column before Enti_tra is called, so a number
    // that has grown too long is refused with the entity still in its old type.
    if (const QString why = Exce_cod(code, Long_col(QStringLiteral("ENTIDADE_PRIN"), QStringLiteral("enti_ent")));
        !why.isEmpty())
        return refuse(why, MB::Exclamation);
    return Enti_tra(key, to, code);
}

} // namespace velmor
