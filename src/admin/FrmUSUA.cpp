/*
 * Creates, edits, cancels and deletes users and work groups, with their detail row, granted
 * services, internet addresses and audited users. Leaving the code box or picking a code runs
 * Usua_lee, which loads the record and sets allowed_, ownRecord_ and locked_; the later steps rely
 * on those flags. Vali_frm and Grab_frm refuse to go on without allowed_, and Grab_dat then writes
 * table by table, the user's row first because the rest needs its key. A record is locked when it
 * is the logged user's own or that user's group: prin and deta are still written, rank and
 * rankDeta are not. Changing the action drops the reading, so the code must be read again.
 */
#include "admin/FrmUSUA.h"

#include "admin/dispatch.h"
#include "admin/grantstree.h"
#include "admin/logic/grants.h"
#include "core/literals.h"
#include "core/params.h"
#include "core/sqlexec.h"
#include "framework/FrmMDIS.h"
#include "framework/activity.h"
#include "framework/bajagen.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/masterlookup.h"
#include "framework/pictures.h"
#include "framework/seams.h"
#include "framework/startparams.h"
#include "framework/vocabulary.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velmor {

namespace {

// A list under the access tabs, across the form; the tab shows one at a time.
QTreeWidget* accessList(Grid& grid, const QString& name, int row)
{
    auto* list = grid.add<QTreeWidget>(name, row, 0, 1, 2);
    list->setProperty("ImageList", Chic_ico());
    list->setMinimumHeight(160);
    return list;
}

} // namespace

// Choosing the Record for a control decides who may change it. Nomb_trb is bound to prin and can
// be saved on one's own record, while Tipo_opt is bound to rank and is skipped by Grab_dat
// whenever locked_ is set. A new control that touches rights belongs in rank or rankDeta, and in
// the list of Acce_lim.
FrmUSUA::FrmUSUA() : Form(QStringLiteral("FrmUSUA"), QStringLiteral("USUARIOS / GRUPOS DE TRABAJO"))
{
    Arma_bar({Act::ABM});

    Usua_trb = prin.key(addCode(QStringLiteral("Usua_frm"), QStringLiteral("Usua_trb")), QStringLiteral("usua_usu"),
                        QStringLiteral("Usuario"));
    // The detail row is the user's, inserted with it and written by its key.
    prin.join(deta);
    setLookup(Usua_trb, [this] { Busq_abr(QStringLiteral("USUA"), Usua_trb, QString()); });

    QGroupBox* datos = Datos();
    Grid grid(datos);
    Nomb_trb = grid.field<QLineEdit>(prin, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_usu"), {0, 0, 1, 2}, Bind::Required);
    // The third string of each option is the code kept in the column, and also the name by which
    // the option is found later, as in button("G") or setCode("U"). Changing one means changing
    // both the stored rows and those calls.
    Tipo_opt = rank.bind(
        grid.put(new OptionGroup(datos, QStringLiteral("Tipo_frm"), QStringLiteral("Tipo"),
                                 {{"Tipo_trb_usua", "Usuario", "U"}, {"Tipo_trb_grup", "Grupo de Trabajo", "G"}}),
                 1, 0),
        QStringLiteral("tipo_usu"));
    Rest_trb = rankDeta.bind(Row_add<QCheckBox>(Tipo_opt, QStringLiteral("Rest_trb"), QStringLiteral("Restringido")),
                             QStringLiteral("rest_usd"));
    Cone_opt = deta.bind(
        grid.put(
            new OptionGroup(datos, QStringLiteral("Cone_frm"), QStringLiteral("Forma de Acceso al Servidor"),
                            {{"Cone_trb_vpns", "Red Privada Virtual (VPN)", "1"}, {"Cone_trb_lans", "Red Local", "0"}}),
            1, 1),
        QStringLiteral("cone_usd"));

    // Both group columns name the same group, or neither does.
    Grup_cbx = rank.refer(grid.field<QComboBox>(QStringLiteral("Grup_cbx"), QStringLiteral("Grupo de Trabajo"), {2, 0}),
                          QStringLiteral("usua_rgt_grup"), QStringLiteral("USUARIOS_PRIN"), QStringLiteral("usua_rgt"),
                          QStringLiteral("usua_usu"));
    rank.refer(Grup_cbx, QStringLiteral("usua_usu_grup"), QStringLiteral("USUARIOS_PRIN"), QStringLiteral("usua_usu"),
               QStringLiteral("usua_usu"));
    QGroupBox* valiFrame = grid.frame(QStringLiteral("Vali_fra"), QStringLiteral("Validez"), 2, 1);
    Vali_trb_inic = rank.bind(addDate(valiFrame, QStringLiteral("Vali_trb_inic"), QStringLiteral("Desde :")),
                              QStringLiteral("vali_usu_inic"));
    Vali_trb_fina = rank.bind(addDate(valiFrame, QStringLiteral("Vali_trb_fina"), QStringLiteral("Hasta :")),
                              QStringLiteral("vali_usu_fina"));

    // These codes are compared as text in Acce_lim and Usua_lee, so they must stay one character
    // long and rise with the level: "10" would sort below "8". A new level must also join the list
    // of known codes in Usua_lee, or it is read as no level.
    Acce_opt = rank.bind(grid.put(new OptionGroup(datos, QStringLiteral("Acce_frm"), QStringLiteral("Nivel de Acceso"),
                                                  {{"Acce_trb_ning", "Ninguno", "0"},
                                                   {"Acce_trb_limi", "Limitado", "6"},
                                                   {"Acce_trb_ilim", "Ilimitado", "8"},
                                                   {"Acce_trb_dios", "Dios", "9"}}),
                                  3, 0),
                         QStringLiteral("acce_usu"));

    QGroupBox* fotoFrame = grid.frame(QStringLiteral("Foto_frm"), QStringLiteral("Foto"), 3, 1, 2, 1);
    const PictureField foto = Imag_fld(fotoFrame, QStringLiteral("Foto_trb"), QStringLiteral("Foto_acc"), 20);
    Foto_trb = deta.bind(foto.picture, QStringLiteral("foto_usd"));
    Foto_trb->setFixedSize(96, 96);
    Tips_ctl({{Foto_trb, QStringLiteral("Presione Doble Click para Seleccionar Imagen")},
              {foto.remove, QStringLiteral("Eliminar Imagen")}});

    QGroupBox* alcaFrame = grid.frame(QStringLiteral("Alca_frm"), QStringLiteral("Alcance"), 4, 0);
    Clav_trb = addCheck(alcaFrame, QStringLiteral("Clav_trb"), QStringLiteral("Borrado de Clave"));
    // A first password given by whoever creates the user, so that the first login is not left to
    // whoever types the code first; that login asks the user to change it.
    Clav_trb_inic = Clav_box(addText(alcaFrame, QStringLiteral("Clav_trb_inic"), QStringLiteral("Clave Inicial :")));
    Barr_trb =
        rankDeta.bind(addCheck(alcaFrame, QStringLiteral("Barr_trb"), QStringLiteral("Administ. Barra Comandos")),
                      QStringLiteral("barr_usd"));
    Mens_trb = deta.bind(addCheck(alcaFrame, QStringLiteral("Mens_trb"), QStringLiteral("Utiliza Mensajería")),
                         QStringLiteral("mens_usd"));
    Audi_trb = rankDeta.bind(addCheck(alcaFrame, QStringLiteral("Audi_trb"), QStringLiteral("Auditor")),
                             QStringLiteral("audi_usd"));

    Prof_cbx =
        rank.refer(grid.field<QComboBox>(QStringLiteral("Prof_cbx"), QStringLiteral("Profesional Asociado"), {5, 0}),
                   QStringLiteral("prof_rgt"), QStringLiteral("PROFESIO_PRIN"), QStringLiteral("prof_rgt"),
                   QStringLiteral("prof_prf"));
    Sect_cbx = rank.refer(grid.field<QComboBox>(QStringLiteral("Sect_cbx"), QStringLiteral("Sector Asociado"), {5, 1}),
                          QStringLiteral("sect_rgt"), QStringLiteral("SECTORES_PRIN"), QStringLiteral("sect_rgt"),
                          QStringLiteral("sect_sec"));
    Obse_trb = grid.field<QLineEdit>(deta, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_usd"), {6, 0, 1, 2});

    Accesos = grid.add<QTabBar>(QStringLiteral("Accesos"), 7, 0, 1, 2);
    for (const char* caption : {"Prestaciones", "Direcciones de Internet", "Usuarios Auditados"})
        Accesos->addTab(QString::fromUtf8(caption));
    Pres_tvw = accessList(grid, QStringLiteral("Pres_tvw"), 8);
    Dire_lvw = accessList(grid, QStringLiteral("Dire_lvw"), 9);
    Audi_lvw = accessList(grid, QStringLiteral("Audi_lvw"), 10);
    Pres_tvw->setHeaderHidden(true);
    // A double click grants or withdraws; folding as well would move the next node under the pointer.
    Pres_tvw->setExpandsOnDoubleClick(false);
    Cols_lvw(Dire_lvw, QStringLiteral("Dirección") + QString(74, QLatin1Char(' ')));
    Cols_lvw(Audi_lvw, QStringLiteral("<Usuario") + QString(79, QLatin1Char(' ')) + QLatin1Char('|'));
    // Tipo_clk hides these frames for a group. The cast is unchecked, so it holds only while
    // grid.field places the combo directly inside a QGroupBox.
    userFrames_ = {Acce_opt, static_cast<QGroupBox*>(Grup_cbx->parentWidget()), alcaFrame, fotoFrame};

    Tabi_ord({Usua_trb, Nomb_trb, Tipo_opt->button("U"), Tipo_opt->button("G"), Grup_cbx, Prof_cbx, Sect_cbx, Audi_trb,
              Barr_trb, Mens_trb, Vali_trb_inic, Vali_trb_fina, Obse_trb, Pres_tvw});

    const QString blank = QStringLiteral("<NINGUNO>");
    Llen_mae(Grup_cbx, QStringLiteral("USUARIOS_PRIN"), blank, false, QStringLiteral("tipo_usu = 'G'"));
    Llen_mae(Prof_cbx, QStringLiteral("PROFESIO_PRIN"), blank);
    Llen_mae(Sect_cbx, QStringLiteral("SECTORES_PRIN"), blank);
    Acce_lim();

    Tipo_opt->onChange([this](const QString& code) { Tipo_clk(code == QLatin1String("G")); });
    connect(Accesos, &QTabBar::currentChanged, this, &FrmUSUA::Acce_tab);
    // Acce_lim leaves the tree enabled on a locked record so that it can still be browsed and
    // opened with Enter. The lock therefore has to be tested here, before a double click changes a
    // grant that Grab_dat would not save.
    connect(Pres_tvw, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (Datos()->isEnabled() && !locked_)
            Pres_dbl(Pres_tvw);
    });
    connect(this, &Form::confirmed, this, &FrmUSUA::Conf_usu);
    // The tabs were added before currentChanged was connected, so the first tab never reached
    // Acce_tab. Without this call the three lists would show together.
    Acce_tab(0);
    resize(760, 900);
}

// Runs on the confirmed signal and uses what the earlier steps left: ownRecord_ from Usua_lee and
// pendingMens_ from Grab_dat. The flags are therefore cleared last, and Acce_lim follows them
// because it reads locked_.
void FrmUSUA::Conf_usu(const QString& action)
{
    deta.read(nullptr);
    if (ownRecord_ && (action == Act::Nuevo || action == Act::Abrir)) {
        // The user's own messaging flag takes effect at once, and only once it is saved.
        inicio().Mens_par = pendingMens_;
        if (FrmMDIS* frame = FrmMDIS::instance()) {
            frame->stopTimers();
            frame->startTimers();
        }
    }
    ownRecord_ = locked_ = false;
    Acce_lim();
}

// ---- the public look-up ----

QString FrmUSUA::Usua_fnc(QLineEdit* code, const QString& type, const QString& obligation)
{
    // The result carries the verdict: the name for a valid code, "_" for an empty box when
    // obligation is "N", and an empty string for a refusal or a null box. An empty obligation
    // leaves the whole check to Codi_req, without the query below.
    if (!code)
        return {};
    if (obligation.isEmpty())
        return Codi_req(code);
    const QString text = code->text();
    if (text.isEmpty()) {
        const bool optional = obligation == QLatin1String("N");
        Colr_fnd(code, optional ? normalColor() : ErrorColor);
        return optional ? QStringLiteral("_") : QString();
    }
    QString sql = QStringLiteral("select nomb_usu, anul from [USUARIOS_PRIN] where usua_usu = ") + Lite_txt(text);
    if (!type.isEmpty())
        sql += QStringLiteral(" and tipo_usu = ") + Lite_txt(type);
    const Recordset rs = Abre_rst(sql);
    // A filled anul means the record is cancelled and gives "IA"; no row, or a query that failed,
    // gives "II". The type is part of the query, so the code of a group asked for with type "U"
    // counts as not found.
    if (!rs.isOpen() || rs.eof() || !rs.isNull(1))
        return Falt_fnc(code, rs.isOpen() && !rs.eof() ? QStringLiteral("IA") : QStringLiteral("II"));
    Colr_fnd(code, normalColor());
    return rs.text(0);
}

// ---- the form's controls ----

void FrmUSUA::Acce_lim()
{
    // The level is compared as text. A logged user at "8" can grant "8" but does not see "9", one
    // at "9" has both, and one at "6" can neither grant "8" nor change Barr_trb. An empty level
    // sorts below them all and gets the tightest limits.
    const QString level = par().Acce_par;
    const bool free = !locked_;
    for (QWidget* w : QList<QWidget*>{Acce_opt, Tipo_opt, Grup_cbx, Audi_trb, Audi_lvw, Vali_trb_inic, Vali_trb_fina,
                                      Prof_cbx, Sect_cbx, Clav_trb_inic})
        w->setEnabled(free);
    Acce_opt->button("8")->setEnabled(free && level >= QLatin1String("8"));
    Acce_opt->button("9")->setVisible(level >= QLatin1String("9"));
    Barr_trb->setEnabled(free && level >= QLatin1String("8"));
}

// Choosing a group also drops the access level and the parent group, since their frames are hidden
// and could not be corrected by hand. Going back to user only shows the frames again: the access
// stays at "0" until it is chosen or read anew.
void FrmUSUA::Tipo_clk(bool group)
{
    for (QGroupBox* f : userFrames_)
        f->setVisible(!group);
    if (group) {
        Acce_opt->setCode(QStringLiteral("0"));
        Grup_cbx->setCurrentIndex(-1);
    }
}

// The lists sit in separate grid rows, and showing one while hiding the others makes them act as
// tab pages. The index follows the order in which the captions were added in the constructor, so
// both must change together.
void FrmUSUA::Acce_tab(int index)
{
    Pres_tvw->setVisible(index == 0);
    Dire_lvw->setVisible(index == 1);
    Audi_lvw->setVisible(index == 2);
}

// The result tells eventFilter whether the key was used up. Without a selected row it is false and
// the key goes on to the form's normal handling. The length limit comes from the dire_usi column
// itself.
bool FrmUSUA::Dire_tec(QKeyEvent* k)
{
    const QTreeWidgetItem* row = Dire_lvw->currentItem();
    if (!row || !row->isSelected())
        return false;
    return Tecl_col(Dire_lvw, 0, k, Long_col(QStringLiteral("USUARIOS_INTE"), QStringLiteral("dire_usi")));
}

// Enter opens the form behind the current node, because the double click is already taken for
// granting. The rights checked are those of the logged user, not those of the user being edited.
void FrmUSUA::Pres_ent()
{
    const QTreeWidgetItem* node = Pres_tvw->currentItem();
    if (!node)
        return;
    const QString code = Pres_cod(node);
    // Folders have no form; a form the user's own menu lacks does not open from here either.
    if (!dispatchRow(code))
        return;
    if (!loggedUserGrants().allows(code)) {
        Mens_box(QStringLiteral("Su Menú No Contempla Esta Prestación !!"), MB::Critical);
        return;
    }
    Abre_prs(code, false, QString());
}

// Clearing lastRead_ forces a new reading even for the same code, because allowed_ depends on the
// action. A code read under "Abrir" is acceptable there, but under "Nuevo" it already exists and
// must be refused.
void FrmUSUA::actionSet(const QString&)
{
    lastRead_.clear();
    allowed_ = false;
    ownRecord_ = locked_ = false;
    deta.read(nullptr);
    Acce_lim();
}

bool FrmUSUA::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == Usua_trb && e->type() == QEvent::FocusIn) {
        Sele_txt(Usua_trb);
    } else if (watched == Usua_trb && e->type() == QEvent::FocusOut) {
        if (leftByUser(e))
            Usua_lee();
    } else if (watched == Dire_lvw && e->type() == QEvent::KeyPress) {
        if (Dire_tec(static_cast<QKeyEvent*>(e)))
            return true;
    } else if (watched == Pres_tvw && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Pres_ent();
            return true;
        }
    }
    return Form::eventFilter(watched, e);
}

// A picked code is read at once, without waiting for the focus to leave the box.
void FrmUSUA::picked(QWidget* box)
{
    if (box == Usua_trb)
        Usua_lee();
}

// ---- loading a record ----

void FrmUSUA::clearRecord()
{
    for (const Record* r : {&prin, &deta, &rankDeta})
        r->read(nullptr);
    Rest_ctl(true, {{Grup_cbx, {}}, {Prof_cbx, {}}, {Sect_cbx, {}}, {Clav_trb, {}}, {Clav_trb_inic, {}}});
    for (QTreeWidget* t : {Pres_tvw, Dire_lvw, Audi_lvw})
        t->clear();
    Datos()->setEnabled(false);
}

// Works in three stages: settle the code, decide whether this user may work on it under the
// current action, then fill the controls. allowed_ is false from the start of the reading and
// turns true only near the end, so a reading that stops early leaves nothing that can be saved.
void FrmUSUA::Usua_lee()
{
    // isEnabledTo looks at the box and its parents below the form, so a form that is itself
    // disabled for a moment does not stop the reading.
    if (reading_ || atRest() || Usua_trb->text().isEmpty() || !Usua_trb->isEnabledTo(this))
        return;
    // The messages and focus moves of a reading must not start another one.
    const QScopedValueRollback busy(reading_, true);
    const QString act = action();
    // A new code may not begin with a number other than zero (12AB counts 12; A12 and 0 count 0).
    static const QRegularExpression number(QStringLiteral("^\\s*[-+]?0*(\\.0*)?[1-9]"));
    // A refused code becomes an empty string; the box is then emptied and Codi_req ends the
    // reading further down. "007" is refused because the zeros are skipped and 7 follows, while
    // "0A7" passes because the A stops the match.
    const QString code =
        act == Act::Nuevo && number.match(Usua_trb->text()).hasMatch() ? QString() : Norm_txt(Usua_trb->text());
    // Without this test, passing through the box again would reload the record over changes not
    // yet saved. An empty code is not skipped, so it still clears what was shown.
    if (!code.isEmpty() && code == lastRead_)
        return; // the record shown is this code's already
    // Both ways on from here, the refusal and the full reading, call Acti_vnt with "FRID" before
    // they return. An early return added in between needs the same call.
    Acti_vnt(QStringLiteral("I"), QStringLiteral("RID"));
    Usua_trb->setText(code);
    lastRead_ = code;
    allowed_ = false;

    const Recordset rs = Abre_rst(QStringLiteral("select usua_rgt, acce_usu, anul, %1, %2 from [USUARIOS_PRIN] "
                                                 "where usua_usu = %3")
                                      .arg(prin.columns(), rank.columns(), Lite_txt(code)));
    const bool found = rs.isOpen() && !rs.eof();
    const int key = found ? rs.field(QStringLiteral("usua_rgt")).toInt() : 0;
    const int me = par().Urgt_par.toInt();
    // The key decides when the session has one; otherwise the codes are compared without regard to
    // case. If the logged user has key 12 and group 5, opening 12 sets ownRecord_ and locked_, and
    // opening 5 sets only locked_.
    ownRecord_ = found && (me > 0 ? key == me : code.compare(par().Usua_par.trimmed(), Qt::CaseInsensitive) == 0);
    const QString myGroup =
        me > 0 ? Rspt_sql(QStringLiteral("select usua_rgt_grup from [USUARIOS_PRIN] where usua_rgt = %1").arg(me))
               : QString();
    locked_ = ownRecord_ || (found && !myGroup.isEmpty() && myGroup.toInt() == key);

    QString level = found ? rs.text(QStringLiteral("acce_usu")) : QString();
    if (!QStringList{"0", "6", "8", "9"}.contains(level))
        level.clear();
    // Another user's record opens only when its level is lower than that of the logged user: at
    // "8" one may open a "6", but not an "8" or a "9". One's own record is exempt. A stored level
    // outside the known codes was emptied above and so counts as the lowest.
    if (found && (act == Act::Nuevo || (!ownRecord_ && level >= par().Acce_par))) {
        Acti_vnt(QStringLiteral("FRID"), QString());
        clearRecord();
        // The refused code stays in lastRead_, so leaving the box again does not repeat the
        // message, and allowed_ is still false, so nothing can be confirmed. Under "Nuevo" both
        // the box and lastRead_ are emptied, ready for another code.
        if (act != Act::Nuevo) {
            Mens_box(QStringLiteral("¿¿Qué Intenta Hacer ??"), MB::Critical);
            return;
        }
        Exis_msg(QStringLiteral("Usuario"), false);
        Usua_trb->clear();
        lastRead_.clear();
        return;
    }

    Llen_pres(Pres_tvw, code, par().Acce_par);
    Dire_lvw->clear();
    for (Recordset a = Abre_rst(
             QStringLiteral("select dire_usi from [USUARIOS_INTE] where usua_rgt = %1 order by item_usi").arg(key));
         !a.eof(); a.moveNext())
        Agre_lvw(Dire_lvw, {a.text(0)});
    // Blank rows leave room to type more addresses: three stored ones show as 19 rows. Grab_dat
    // skips those left empty.
    for (int i = 0; i < 16; ++i)
        Agre_lvw(Dire_lvw, {QString()});

    Audi_lvw->clear();
    for (Recordset a = Abre_rst(QStringLiteral("select u.nomb_usu, u.usua_rgt, u.tipo_usu, a.usua_rgt as audi "
                                               "from [USUARIOS_PRIN] u left join [USUARIOS_AUDI] a "
                                               "on a.usua_rgt_audi = u.usua_rgt and a.usua_rgt = %1 "
                                               "where u.tipo_usu = 'U' and u.anul is null "
                                               "order by u.tipo_usu, u.nomb_usu, u.usua_rgt")
                                    .arg(key));
         !a.eof(); a.moveNext()) {
        // The second column carries the key that Grab_dat reads back through cellValue, so the
        // order of the cells matters. The left join lists each active user and leaves audi null
        // for those not audited, which gives the check mark.
        QTreeWidgetItem* row = Agre_lvw(Audi_lvw, {a.text(0), a.field(1)});
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(0, a.isNull(3) ? Qt::Unchecked : Qt::Checked);
        Icsm_lvw(row, a.text(2) == QLatin1String("G") ? QStringLiteral("Grupo") : QStringLiteral("Usuario"));
    }

    const Recordset rd = Abre_rst(QStringLiteral("select %1, %2 from [USUARIOS_DETA] where usua_rgt = %3")
                                      .arg(deta.columns(), rankDeta.columns(), QString::number(key)));
    for (const Record* r : {&prin, &rank})
        r->read(found ? &rs : nullptr);
    for (const Record* r : {&deta, &rankDeta})
        r->read(rd.isOpen() && !rd.eof() ? &rd : nullptr);
    // A new user's "+" jumps are limited to the menu granted to him until someone lifts it.
    if (!found) {
        // These defaults must come after the reads above, which set the same controls.
        Rest_trb->setChecked(true);
        Tipo_opt->setCode(QStringLiteral("U"));
        Cone_opt->setCode(QStringLiteral("0"));
        Acce_opt->setCode(QStringLiteral("6"));
    }
    Rest_ctl(true, {{Clav_trb, {}}, {Clav_trb_inic, {}}});
    // An existing user without an end date gets this one as well, and saving the record then
    // stores it unless the record is locked.
    if (!found || !rs.field(QStringLiteral("vali_usu_fina")).toDate().isValid())
        Vali_trb_fina->setDate(seams().now().date().addYears(10));
    Acti_vnt(QStringLiteral("FRID"), QString());
    Acce_lim();
    if (Codi_req(Usua_trb).isEmpty()) {
        Datos()->setEnabled(false);
        lastRead_.clear();
        return;
    }
    allowed_ = act == Act::Nuevo || found;
    Cons_abm(act, found, found && !rs.isNull(rs.fieldIndex(QStringLiteral("anul"))), Datos(), Usua_trb, Nomb_trb,
             QStringLiteral("Usuario"));
    // What is cancelled or deleted is shown, not edited.
    if (act == Act::Anular || act == Act::Eliminar)
        Datos()->setEnabled(false);
    // If the box has been emptied by now, lastRead_ must follow it, so that typing the same code
    // again reads it afresh. Vali_frm then stops on the missing code even though allowed_ is set.
    if (Usua_trb->text().isEmpty())
        lastRead_.clear();
}

// ---- the confirmation ----

QStringList FrmUSUA::confirmedActions() const
{
    // Only a record read and allowed under the action is saved, cancelled or deleted.
    return allowed_ ? Form::confirmedActions() : QStringList();
}

bool FrmUSUA::Vali_frm(const QString& action)
{
    // The confirmation may come while the box still holds a code that was never read. Reading it
    // here keeps the data of one record from being saved under the code of another.
    if (Norm_txt(Usua_trb->text()) != lastRead_)
        Usua_lee();
    // Both checks run before the result is put together, so a missing code does not keep the name
    // from being checked in the same pass.
    const bool coded = !Codi_req(Usua_trb).isEmpty();
    const bool named = Text_req(Nomb_trb);
    if (coded && !allowed_ && (action == Act::Anular || action == Act::Eliminar))
        Falt_inf();
    return coded && named && allowed_;
}

QString FrmUSUA::Deta_trb(const QString&) const { return Usua_trb->text() + QStringLiteral(" - ") + Nomb_trb->text(); }

bool FrmUSUA::Grab_frm(const QString& action)
{
    if (!allowed_)
        return false;
    if (action == Act::Nuevo || action == Act::Abrir)
        return Grab_dat(action);
    if (action == Act::Anular || action == Act::Eliminar) {
        // The key is taken before Usua_baj runs, because Elim_res needs it once the row is gone.
        // Cancelling keeps the dependent rows; only deleting goes on to remove them.
        const int key = prin.key();
        if (key <= 0)
            return refuse(QStringLiteral("Usuario Inexistente !!"), MB::Exclamation);
        const Baja done = Usua_baj(action, Usua_trb->text());
        if (done.refused())
            return refuse(done.message);
        if (done.outcome != Baja::Outcome::Done)
            return false;
        return action == Act::Anular || Elim_res(key, Usua_trb->text());
    }
    return false;
}

// Stops at the first statement that fails and returns false. On a locked record the level, type,
// grants, initial password and audited users are left as stored, whatever the controls show.
bool FrmUSUA::Grab_dat(const QString& action)
{
    if (!locked_) {
        // A stored code outside the options is written back as no access, a user.
        if (Acce_opt->code().isEmpty())
            Acce_opt->setCode(QStringLiteral("0"));
        if (Tipo_opt->code().isEmpty())
            Tipo_opt->setCode(QStringLiteral("U"));
    }
    // The user and its detail row: inserted on "Nuevo", the code checked inside the lock.
    if (!Grab_rec(prin, action))
        return false;
    // On "Nuevo" the key exists only once prin has been inserted, so nothing that uses it may move
    // above that call.
    const int key = prin.key();
    const QString where = QStringLiteral(" where usua_rgt = %1").arg(key);
    if (!locked_ && !(Grab_rec(rank, action, where) && Grab_rec(rankDeta, action, where)))
        return false;
    // When an initial password is given as well, it is written further down and replaces this
    // Null.
    if (Clav_trb->isChecked() && !Grab_sql(QStringLiteral("update [USUARIOS_PRIN] set clav_usu = Null") + where))
        return false;
    // Stored as the login box sends it, hashed by the server. Every entry of the history becomes a
    // given one and the new password joins them so: the first login asks for a password of the
    // user's own, and none of the history may be chosen again. One's own password changes only
    // in the password change, which asks for the current one.
    const QString initial = Norm_txt(Clav_trb_inic->text());
    // The password must be stored first, because the second statement copies the hashed value from
    // clav_usu into the history. A history of "*a,b," with the new hash c becomes "*a,*b,*c,"; an
    // entry already marked keeps a single star, and a null history becomes "*c,".
    if (!locked_ && !initial.isEmpty()
        && !(Grab_prm(QStringLiteral("update [USUARIOS_PRIN] set clav_usu = ClaveUsuario($1)") + where, {initial})
             && Grab_sql(QStringLiteral("update [USUARIOS_DETA] d "
                                        "set ucla_usd = regexp_replace(coalesce(d.ucla_usd, ''), '\\*?([^,]+),', "
                                        "'*\\1,', 'g') || '*' || u.clav_usu || ',' "
                                        "from [USUARIOS_PRIN] u where u.usua_rgt = d.usua_rgt and d.usua_rgt = %1")
                             .arg(key))))
        return false;
    // Only set aside here; Conf_usu applies it after the confirmation, and only for the logged
    // user's own record.
    pendingMens_ = Mens_trb->isChecked();

    if (!locked_ && !replaceGrants(key, Pres_aut(Pres_tvw)))
        return false;
    // The addresses are replaced as a whole and numbered by their row, so blank rows leave gaps:
    // rows "a", blank, "b" are stored as items 1 and 3. The reading sorts by that number, which
    // keeps the order.
    if (!Elim_sql(QStringLiteral("delete from [USUARIOS_INTE]") + where))
        return false;
    for (int i = 0; i < Dire_lvw->topLevelItemCount(); ++i) {
        const QString address = Dire_lvw->topLevelItem(i)->text(0);
        if (!address.trimmed().isEmpty()
            && !Grab_sql(
                QStringLiteral("insert into [USUARIOS_INTE] (usua_rgt, item_usi, dire_usi) values (%1, %2, %3)")
                    .arg(key)
                    .arg(i + 1)
                    .arg(Lite_nrm(address))))
            return false;
    }
    if (locked_)
        return true;
    if (!Elim_sql(QStringLiteral("delete from [USUARIOS_AUDI]") + where))
        return false;
    // The old rows are already gone, so clearing the auditor mark removes all audited users, even
    // those still checked in the list.
    if (Audi_trb->isChecked())
        for (int i = 0; i < Audi_lvw->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = Audi_lvw->topLevelItem(i);
            if (row->checkState(0) == Qt::Checked
                && !Grab_sql(QStringLiteral("insert into [USUARIOS_AUDI] (usua_rgt, usua_rgt_audi) values (%1, %2)")
                                 .arg(key)
                                 .arg(Lite_rgt(cellValue(row, 1)))))
                return false;
        }
    return true;
}

// Called only after Usua_baj has deleted the record. It stops at the first statement that fails,
// and its result becomes that of Grab_frm.
bool FrmUSUA::Elim_res(int key, const QString& code)
{
    // Whatever hangs on the deleted record goes with it: a later record with the same code
    // must start with nothing of it (rights and layouts are found by the code).
    const QString k = QString::number(key);
    const QString c = Lite_txt(code);
    // Some tables are keyed by number and others by code, hence the two forms. USUARIOS_AUDI is
    // cleared in both directions: the users this one audited and the auditors who had this one on
    // their list.
    for (const QString& sql :
         {QStringLiteral("delete from [PRESTACI_BARR] where usua_rgt = ") + k,
          QStringLiteral("delete from [USUARIOS_INTE] where usua_rgt = ") + k,
          QStringLiteral("delete from [USUARIOS_AUDI] where usua_rgt = %1 or usua_rgt_audi = %1").arg(k),
          QStringLiteral("delete from [PROCESOS_USUA] where upper(usua_pcu) = upper(%1)").arg(c),
          QStringLiteral("delete from [PROCESOS_OBJE] where upper(usua_pco) = upper(%1)").arg(c),
          QStringLiteral("delete from [PROCESOS_AVIS] where usua_rgt = ") + k})
        if (!Elim_sql(sql))
            return false;
    // When a group is deleted its members stay, without a group. Matching by key or by code and
    // emptying both columns keeps a member from being left with half a reference.
    return Grab_sql(QStringLiteral("update [USUARIOS_PRIN] set usua_rgt_grup = Null, usua_usu_grup = Null "
                                   "where usua_rgt_grup = %1 or usua_usu_grup = %2")
                        .arg(k, c));
}

} // namespace velmor
