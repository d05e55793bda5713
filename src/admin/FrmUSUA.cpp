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
#include "framework/pictures.h"
#include "framework/seams.h"
#include "framework/startparams.h"
#include "framework/vocabulary.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velmor {

namespace {

// The number a code begins with is not zero (12AB counts 12; A12 and 0 count 0).
bool beginsWithNumber(const QString& code)
{
    int i = 0;
    while (i < code.size() && code[i].isSpace())
        ++i;
    if (i < code.size() && (code[i] == QLatin1Char('-') || code[i] == QLatin1Char('+')))
        ++i;
    bool point = false;
    for (; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == QLatin1Char('.') && !point) {
            point = true;
        } else if (c.isDigit()) {
            if (c != QLatin1Char('0'))
                return true;
        } else {
            break;
        }
    }
    return false;
}

} // namespace

FrmUSUA::FrmUSUA() : Form(QStringLiteral("FrmUSUA"), QStringLiteral("USUARIOS / GRUPOS DE TRABAJO"))
{
    Arma_bar({QStringLiteral("ABM")});

    auto* codeFrame = Fram_new(Inicial_frm(), QStringLiteral("Usua_frm"), QStringLiteral("Código"));
    (new QVBoxLayout(Inicial_frm()))->addWidget(codeFrame);
    Usua_trb = addText(codeFrame, QStringLiteral("Usua_trb"), QString(), 16);
    setEntry(Inicial_frm(), Usua_trb);
    setLookup(Usua_trb, [this] { Busq_abr(QStringLiteral("USUA"), Usua_trb, QString()); });

    QGroupBox* datos = Datos();
    Grid grid(datos);
    QGroupBox* nombFrame = grid.frame(QStringLiteral("Nomb_frm"), QStringLiteral("Nombre"), 0, 0, 1, 2);
    Nomb_trb = prin.bind(addText(nombFrame, QStringLiteral("Nomb_trb"), QString()), QStringLiteral("nomb_usu"),
                         Bind::Required);

    Tipo_opt = grid.put(new OptionGroup(datos, QStringLiteral("Tipo_frm"), QStringLiteral("Tipo")), 1, 0);
    Tipo_trb_usua = Tipo_opt->add(QStringLiteral("Tipo_trb_usua"), QStringLiteral("Usuario"), QStringLiteral("U"));
    Tipo_trb_grup =
        Tipo_opt->add(QStringLiteral("Tipo_trb_grup"), QStringLiteral("Grupo de Trabajo"), QStringLiteral("G"));
    rank.bind(Tipo_opt, QStringLiteral("tipo_usu"));
    Rest_trb = rankDeta.bind(Row_add<QCheckBox>(Tipo_opt, QStringLiteral("Rest_trb"), QStringLiteral("Restringido")),
                             QStringLiteral("rest_usd"));

    Cone_opt = grid.put(
        new OptionGroup(datos, QStringLiteral("Cone_frm"), QStringLiteral("Forma de Acceso al Servidor")), 1, 1);
    Cone_trb_vpns = Cone_opt->add(QStringLiteral("Cone_trb_vpns"), QStringLiteral("Red Privada Virtual (VPN)"),
                                  QStringLiteral("1"));
    Cone_trb_lans = Cone_opt->add(QStringLiteral("Cone_trb_lans"), QStringLiteral("Red Local"), QStringLiteral("0"));
    deta.bind(Cone_opt, QStringLiteral("cone_usd"));

    QGroupBox* grupFrame = grid.frame(QStringLiteral("Grup_frm"), QStringLiteral("Grupo de Trabajo"), 2, 0);
    Grup_cbx = addCombo(grupFrame, QStringLiteral("Grup_cbx"), QString());
    QGroupBox* valiFrame = grid.frame(QStringLiteral("Vali_fra"), QStringLiteral("Validez"), 2, 1);
    Vali_trb_inic = rank.bind(addDate(valiFrame, QStringLiteral("Vali_trb_inic"), QStringLiteral("Desde :")),
                              QStringLiteral("vali_usu_inic"));
    Vali_trb_fina = rank.bind(addDate(valiFrame, QStringLiteral("Vali_trb_fina"), QStringLiteral("Hasta :")),
                              QStringLiteral("vali_usu_fina"));

    Acce_opt = grid.put(new OptionGroup(datos, QStringLiteral("Acce_frm"), QStringLiteral("Nivel de Acceso")), 3, 0);
    Acce_trb_ning = Acce_opt->add(QStringLiteral("Acce_trb_ning"), QStringLiteral("Ninguno"), QStringLiteral("0"));
    Acce_trb_limi = Acce_opt->add(QStringLiteral("Acce_trb_limi"), QStringLiteral("Limitado"), QStringLiteral("6"));
    Acce_trb_ilim = Acce_opt->add(QStringLiteral("Acce_trb_ilim"), QStringLiteral("Ilimitado"), QStringLiteral("8"));
    Acce_trb_dios = Acce_opt->add(QStringLiteral("Acce_trb_dios"), QStringLiteral("Dios"), QStringLiteral("9"));
    rank.bind(Acce_opt, QStringLiteral("acce_usu"));

    QGroupBox* fotoFrame = grid.frame(QStringLiteral("Foto_frm"), QStringLiteral("Foto"), 3, 1, 2, 1);
    Foto_trb = Row_add<QLabel>(fotoFrame, QStringLiteral("Foto_trb"), QString());
    Foto_trb->setFixedSize(96, 96);
    Foto_trb->setScaledContents(true);
    Foto_trb->setFrameShape(QFrame::Box);
    Foto_acc = Row_add<QPushButton>(fotoFrame, QStringLiteral("Foto_acc"), QStringLiteral("X"));
    Tips_ctl({{Foto_trb, QStringLiteral("Presione Doble Click para Seleccionar Imagen")},
              {Foto_acc, QStringLiteral("Eliminar Imagen")}});

    QGroupBox* alcaFrame = grid.frame(QStringLiteral("Alca_frm"), QStringLiteral("Alcance"), 4, 0);
    Clav_trb = addCheck(alcaFrame, QStringLiteral("Clav_trb"), QStringLiteral("Borrado de Clave"));
    // A first password given by whoever creates the user, so that the first login is not left to
    // whoever types the code first; that login asks the user to change it.
    Clav_trb_inic = addText(alcaFrame, QStringLiteral("Clav_trb_inic"), QStringLiteral("Clave Inicial :"), 16);
    Clav_trb_inic->setEchoMode(QLineEdit::Password);
    Barr_trb =
        rankDeta.bind(addCheck(alcaFrame, QStringLiteral("Barr_trb"), QStringLiteral("Administ. Barra Comandos")),
                      QStringLiteral("barr_usd"));
    Mens_trb = deta.bind(addCheck(alcaFrame, QStringLiteral("Mens_trb"), QStringLiteral("Utiliza Mensajería")),
                         QStringLiteral("mens_usd"));
    Audi_trb = rankDeta.bind(addCheck(alcaFrame, QStringLiteral("Audi_trb"), QStringLiteral("Auditor")),
                             QStringLiteral("audi_usd"));

    Prof_cbx = addCombo(grid.frame(QStringLiteral("Prof_frm"), QStringLiteral("Profesional Asociado"), 5, 0),
                        QStringLiteral("Prof_cbx"), QString());
    Sect_cbx = addCombo(grid.frame(QStringLiteral("Sect_frm"), QStringLiteral("Sector Asociado"), 5, 1),
                        QStringLiteral("Sect_cbx"), QString());
    QGroupBox* obseFrame = grid.frame(QStringLiteral("Obse_frm"), QStringLiteral("Observaciones"), 6, 0, 1, 2);
    Obse_trb = deta.bind(addText(obseFrame, QStringLiteral("Obse_trb"), QString()), QStringLiteral("obse_usd"));

    Accesos = new QTabBar(datos);
    Accesos->setObjectName(QStringLiteral("Accesos"));
    Accesos->addTab(QStringLiteral("Prestaciones"));
    Accesos->setTabData(0, QStringLiteral("P"));
    Accesos->addTab(QStringLiteral("Direcciones de Internet"));
    Accesos->setTabData(1, QStringLiteral("D"));
    Accesos->addTab(QStringLiteral("Usuarios Auditados"));
    auto makeList = [datos](const QString& name) {
        auto* t = new QTreeWidget(datos);
        t->setObjectName(name);
        t->setProperty("ImageList", Chic_ico());
        t->setMinimumHeight(160);
        return t;
    };
    Pres_tvw = makeList(QStringLiteral("Pres_tvw"));
    Pres_tvw->setHeaderHidden(true);
    Dire_lvw = makeList(QStringLiteral("Dire_lvw"));
    Cols_lvw(Dire_lvw, QStringLiteral("Dirección") + QString(74, QLatin1Char(' ')));
    Audi_lvw = makeList(QStringLiteral("Audi_lvw"));
    Cols_lvw(Audi_lvw, QStringLiteral("<Usuario") + QString(79, QLatin1Char(' ')) + QLatin1Char('|'));

    grid.put(Accesos, 7, 0, 1, 2);
    grid.put(Pres_tvw, 8, 0, 1, 2);
    grid.put(Dire_lvw, 9, 0, 1, 2);
    grid.put(Audi_lvw, 10, 0, 1, 2);
    userFrames_ = {Acce_opt, grupFrame, alcaFrame, fotoFrame};

    Tabi_ord({Usua_trb, Nomb_trb, Tipo_trb_usua, Tipo_trb_grup, Grup_cbx, Prof_cbx, Sect_cbx, Audi_trb, Barr_trb,
              Mens_trb, Vali_trb_inic, Vali_trb_fina, Obse_trb, Pres_tvw});

    const QString blank = QStringLiteral("<NINGUNO>");
    Llen_cbx(Grup_cbx,
             QStringLiteral("select usua_usu, nomb_usu from [USUARIOS_PRIN] where tipo_usu = 'G' and anul is null "
                            "order by nomb_usu"),
             QString(), blank);
    Llen_cbx(Prof_cbx,
             QStringLiteral("select prof_prf, nomb_prf from [PROFESIO_PRIN] where anul is null order by nomb_prf"),
             QString(), blank);
    Llen_cbx(Sect_cbx,
             QStringLiteral("select sect_sec, nomb_sec from [SECTORES_PRIN] where anul is null order by nomb_sec"),
             QString(), blank);
    Acce_lim();

    connect(Tipo_trb_usua, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Tipo_clk(false);
    });
    connect(Tipo_trb_grup, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Tipo_clk(true);
    });
    connect(Foto_acc, &QPushButton::clicked, this, [this] {
        Foto_trb->clear();
        Foto_trb->setProperty("Tag", QStringLiteral("Eliminar"));
    });
    connect(Accesos, &QTabBar::currentChanged, this, &FrmUSUA::Acce_tab);
    connect(Pres_tvw, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (Datos()->isEnabled() && !locked_)
            Pres_dbl(Pres_tvw);
    });
    connect(this, &Form::confirmed, this, [this](const QString& act) {
        Foto_trb->clear();
        Foto_trb->setProperty("Tag", QString());
        if (ownRecord_ && (act == Act::Nuevo || act == Act::Abrir)) {
            // The user's own messaging flag takes effect at once, and only once it is saved.
            inicio().Mens_par = pendingMens_;
            if (FrmMDIS* frame = FrmMDIS::instance()) {
                frame->stopTimers();
                frame->startTimers();
            }
        }
        ownRecord_ = locked_ = false;
        Acce_lim();
    });
    Acce_tab(0);
    resize(760, 900);
}

// ---- the public look-up ----

QString FrmUSUA::Usua_fnc(QLineEdit* code, const QString& type, const QString& obligation)
{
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
    if (!rs.isOpen() || rs.eof() || !rs.isNull(1)) {
        Colr_fnd(code, ErrorColor);
        Mens_box(rs.isOpen() && !rs.eof() ? QStringLiteral("IA") : QStringLiteral("II"));
        return {};
    }
    Colr_fnd(code, normalColor());
    return rs.text(0);
}

// ---- the form's controls ----

void FrmUSUA::Acce_lim()
{
    const QString level = par().Acce_par;
    const bool free = !locked_;
    Acce_trb_ilim->setEnabled(free && level >= QLatin1String("8"));
    Acce_trb_dios->setVisible(level >= QLatin1String("9"));
    Barr_trb->setEnabled(free && level >= QLatin1String("8"));
    for (QWidget* w :
         QList<QWidget*>{Acce_trb_ning, Acce_trb_limi, Acce_trb_dios, Tipo_trb_usua, Tipo_trb_grup, Grup_cbx, Rest_trb,
                         Audi_trb, Audi_lvw, Vali_trb_inic, Vali_trb_fina, Prof_cbx, Sect_cbx, Clav_trb_inic})
        w->setEnabled(free);
}

void FrmUSUA::Tipo_clk(bool group)
{
    for (QGroupBox* f : userFrames_)
        f->setVisible(!group);
    if (group) {
        Acce_opt->setCode(QStringLiteral("0"));
        Grup_cbx->setCurrentIndex(-1);
    }
}

void FrmUSUA::Acce_tab(int index)
{
    const QString key = Accesos->tabData(index).toString();
    Pres_tvw->setVisible(key == QLatin1String("P"));
    Dire_lvw->setVisible(key == QLatin1String("D"));
    Audi_lvw->setVisible(key != QLatin1String("P") && key != QLatin1String("D"));
}

bool FrmUSUA::Dire_tec(QKeyEvent* k)
{
    QTreeWidgetItem* row = Dire_lvw->currentItem();
    if (!row || !row->isSelected())
        return false;
    QString text = row->text(0);
    if (k->key() == Qt::Key_Backspace) {
        text.chop(1);
    } else if (k->key() == Qt::Key_Delete) {
        text.clear();
    } else {
        const QString typed = Mayu_tec(k->text());
        if (typed.size() != 1 || !typed[0].isPrint() || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        if (text.size() < 255) // the column's width
            text += typed;
    }
    setCell(row, 0, text);
    return true;
}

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

void FrmUSUA::actionSet(const QString&)
{
    lastRead_.clear();
    allowed_ = false;
    ownRecord_ = locked_ = false;
    Foto_trb->clear();
    Foto_trb->setProperty("Tag", QString());
    Acce_lim();
}

bool FrmUSUA::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == Usua_trb && e->type() == QEvent::FocusIn) {
        Sele_txt(Usua_trb);
    } else if (watched == Usua_trb && e->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason)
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
    } else if (watched == Foto_trb && e->type() == QEvent::MouseButtonDblClick) {
        Elig_img(Foto_trb, 20);
        return true;
    }
    return Form::eventFilter(watched, e);
}

// ---- loading a record ----

void FrmUSUA::clearRecord()
{
    Nomb_trb->clear();
    deta.read(nullptr);
    rankDeta.read(nullptr);
    Rest_ctl(true, {{Grup_cbx, {}}, {Prof_cbx, {}}, {Sect_cbx, {}}, {Clav_trb, {}}, {Clav_trb_inic, {}}});
    Pres_tvw->clear();
    Dire_lvw->clear();
    Audi_lvw->clear();
    Foto_trb->clear();
    Foto_trb->setProperty("Tag", QString());
    Datos()->setEnabled(false);
}

void FrmUSUA::Usua_lee()
{
    if (reading_ || atRest() || Usua_trb->text().isEmpty() || !Usua_trb->isEnabledTo(this))
        return;
    // The messages and focus moves of a reading must not start another one.
    reading_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{reading_};
    const QString act = action();
    QString code = Usua_trb->text();
    if (act == Act::Nuevo && beginsWithNumber(code))
        code.clear();
    code = Norm_txt(code);
    if (!code.isEmpty() && code == lastRead_)
        return; // the record shown is this code's already
    Acti_vnt(QStringLiteral("I"), QStringLiteral("RID"));
    Usua_trb->setText(code);
    lastRead_ = code;
    allowed_ = false;

    const Recordset rs = Abre_rst(
        QStringLiteral("select u.usua_rgt, u.nomb_usu, u.acce_usu, u.tipo_usu, u.usua_usu_grup, u.vali_usu_inic, "
                       "u.vali_usu_fina, u.anul, d.cone_usd, d.mens_usd, d.barr_usd, d.audi_usd, d.rest_usd, "
                       "d.obse_usd, d.foto_usd, p.prof_prf, s.sect_sec "
                       "from [USUARIOS_PRIN] u left join [USUARIOS_DETA] d on d.usua_rgt = u.usua_rgt "
                       "left join [PROFESIO_PRIN] p on p.prof_rgt = u.prof_rgt "
                       "left join [SECTORES_PRIN] s on s.sect_rgt = u.sect_rgt "
                       "where u.usua_usu = ")
        + Lite_txt(code));
    const bool found = rs.isOpen() && !rs.eof();
    const int key = found ? rs.field(QStringLiteral("usua_rgt")).toInt() : 0;
    const int me = par().Urgt_par.toInt();
    ownRecord_ = found && (me > 0 ? key == me : code.compare(par().Usua_par.trimmed(), Qt::CaseInsensitive) == 0);
    const QString myGroup =
        me > 0 ? Rspt_sql(QStringLiteral("select usua_rgt_grup from [USUARIOS_PRIN] where usua_rgt = %1").arg(me))
               : QString();
    locked_ = ownRecord_ || (found && !myGroup.isEmpty() && myGroup.toInt() == key);

    if (found && act == Act::Nuevo) {
        Acti_vnt(QStringLiteral("FRID"), QString());
        clearRecord();
        Exis_msg(QStringLiteral("Usuario"), false);
        Usua_trb->clear();
        lastRead_.clear();
        return;
    }
    QString level = found ? rs.text(QStringLiteral("acce_usu")) : QString();
    if (!QStringList{"0", "6", "8", "9"}.contains(level))
        level.clear();
    if (found && !ownRecord_ && level >= par().Acce_par) {
        Acti_vnt(QStringLiteral("FRID"), QString());
        clearRecord();
        Mens_box(QStringLiteral("¿¿Qué Intenta Hacer ??"), MB::Critical);
        return;
    }

    Llen_pres(Pres_tvw, code, par().Acce_par);

    Dire_lvw->clear();
    if (found)
        for (Recordset a = Abre_rst(QStringLiteral("select dire_usi from [USUARIOS_INTE] where usua_rgt = %1 "
                                                   "order by item_usi")
                                        .arg(key));
             !a.eof(); a.moveNext())
            Agre_lvw(Dire_lvw, {a.text(0)});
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
        QTreeWidgetItem* row = Agre_lvw(Audi_lvw, {a.text(0), a.field(1)});
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(0, a.isNull(3) ? Qt::Unchecked : Qt::Checked);
        Icsm_lvw(row, a.text(2) == QLatin1String("G") ? QStringLiteral("Grupo") : QStringLiteral("Usuario"));
    }

    const Recordset* row = found ? &rs : nullptr;
    for (const Record* r : {&prin, &rank, &deta, &rankDeta})
        r->read(row);
    auto col = [&rs, found](const char* name) { return found ? rs.field(QString::fromLatin1(name)) : QVariant(); };
    Rest_ctl(!found, {{Grup_cbx, col("usua_usu_grup")}, {Prof_cbx, col("prof_prf")}, {Sect_cbx, col("sect_sec")}});
    // A new user's "+" jumps are limited to the menu granted to him until someone lifts it.
    if (!found) {
        Rest_trb->setChecked(true);
        Tipo_opt->setCode(QStringLiteral("U"));
        Cone_opt->setCode(QStringLiteral("0"));
        Acce_opt->setCode(QStringLiteral("6"));
    }
    Clav_trb->setChecked(false);
    Clav_trb_inic->clear();
    if (!col("vali_usu_fina").toDate().isValid())
        Vali_trb_fina->setDate(seams().now().date().addYears(10));

    Foto_trb->clear();
    Foto_trb->setProperty("Tag", QString());
    if (const QByteArray photo = col("foto_usd").toByteArray(); !photo.isEmpty()) {
        QPixmap pixmap;
        if (pixmap.loadFromData(photo))
            Foto_trb->setPixmap(pixmap);
    }
    Acti_vnt(QStringLiteral("FRID"), QString());
    if (found)
        Anul_reg(rs);
    Acce_lim();

    if (Usua_fnc(Usua_trb, QString(), QString()).isEmpty()) {
        Datos()->setEnabled(false);
        lastRead_.clear();
        return;
    }
    if (act == Act::Nuevo) {
        allowed_ = true;
        Datos()->setEnabled(true);
        Nomb_trb->setFocus(Qt::OtherFocusReason);
    } else if (!found) {
        Exis_msg(QStringLiteral("Usuario"), true);
        Usua_trb->clear();
        lastRead_.clear();
        Datos()->setEnabled(false);
    } else {
        allowed_ = true;
        Datos()->setEnabled(act == Act::Abrir || act == Act::Ver);
        if (act == Act::Abrir)
            Nomb_trb->setFocus(Qt::OtherFocusReason);
    }
}

// ---- the confirmation ----

QStringList FrmUSUA::confirmedActions() const
{
    // Only a record read and allowed under the action is saved, cancelled or deleted.
    return allowed_ ? Form::confirmedActions() : QStringList();
}

bool FrmUSUA::Vali_frm(const QString& action)
{
    if (Norm_txt(Usua_trb->text()) != lastRead_)
        Usua_lee();
    const bool coded = !Usua_fnc(Usua_trb, QString(), QString()).isEmpty();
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
    const QString code = Usua_trb->text();
    int key = 0;
    if (action == Act::Nuevo) {
        key = Rspt_sql(QStringLiteral("insert into [USUARIOS_PRIN] (usua_usu) values (%1) returning usua_rgt")
                           .arg(Lite_txt(code)))
                  .toInt();
        if (key <= 0)
            return false;
        if (!Cnx_prin->isServer()
            && !Grab_sql(QStringLiteral("insert into [USUARIOS_DETA] (usua_rgt) values (%1)").arg(key)))
            return false;
    } else {
        key =
            Rspt_sql(QStringLiteral("select usua_rgt from [USUARIOS_PRIN] where usua_usu = ") + Lite_txt(code)).toInt();
        if (key <= 0)
            return refuse(QStringLiteral("Usuario Inexistente !!"), MB::Exclamation);
    }
    if (action == Act::Nuevo || action == Act::Abrir)
        return Grab_dat(key);
    if (action == Act::Anular || action == Act::Eliminar) {
        const Baja done = Usua_baj(action, code);
        if (done.refused())
            return refuse(done.message);
        if (done.outcome != Baja::Outcome::Done)
            return false;
        return action == Act::Anular || Elim_res(key, code);
    }
    return false;
}

bool FrmUSUA::Grab_dat(int key)
{
    const QString where = QStringLiteral(" where usua_rgt = %1").arg(key);
    for (const Record* r : {&prin, &deta})
        if (const QString why = r->refusal(); !why.isEmpty())
            return refuse(why);
    if (!locked_) {
        // A stored code outside the options is written back as no access, a user.
        if (Acce_opt->code().isEmpty())
            Acce_opt->setCode(QStringLiteral("0"));
        if (Tipo_opt->code().isEmpty())
            Tipo_opt->setCode(QStringLiteral("U"));
    }
    QStringList set{prin.assignments()};
    if (!locked_) {
        const QString group = Cods_cbx(Grup_cbx);
        set << rank.assignments()
            << QStringLiteral("usua_rgt_grup = (select g.usua_rgt from [USUARIOS_PRIN] g where g.usua_usu = %1)")
                   .arg(group)
            << QStringLiteral("usua_usu_grup = (select g.usua_usu from [USUARIOS_PRIN] g where g.usua_usu = %1)")
                   .arg(group)
            << QStringLiteral("prof_rgt = (select prof_rgt from [PROFESIO_PRIN] where prof_prf = %1)")
                   .arg(Cods_cbx(Prof_cbx))
            << QStringLiteral("sect_rgt = (select sect_rgt from [SECTORES_PRIN] where sect_sec = %1)")
                   .arg(Cods_cbx(Sect_cbx));
    }
    if (!Grab_sql(QStringLiteral("update [USUARIOS_PRIN] set ") + set.join(QStringLiteral(", ")) + QStringLiteral(", ")
                  + Alta_sql() + where))
        return false;
    if (Clav_trb->isChecked() && !Grab_sql(QStringLiteral("update [USUARIOS_PRIN] set clav_usu = Null") + where))
        return false;
    // Stored as the login box sends it, hashed by the server; an empty history makes the first
    // login ask for a password of the user's own. One's own password changes only in the
    // password change, which asks for the current one.
    const QString initial = Norm_txt(Clav_trb_inic->text());
    if (!locked_ && !initial.isEmpty()
        && !(Grab_prm(QStringLiteral("update [USUARIOS_PRIN] set clav_usu = ClaveUsuario($1)") + where, {initial})
             && Grab_sql(QStringLiteral("update [USUARIOS_DETA] set ucla_usd = Null") + where)))
        return false;

    QStringList detail{deta.assignments()};
    if (!locked_)
        detail << rankDeta.assignments();
    if (!Grab_sql(QStringLiteral("update [USUARIOS_DETA] set ") + detail.join(QStringLiteral(", ")) + where))
        return false;
    pendingMens_ = Mens_trb->isChecked();
    if (!Grab_fot(key))
        return false;

    if (!locked_ && !replaceGrants(key, Pres_aut(Pres_tvw)))
        return false;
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

bool FrmUSUA::Grab_fot(int key)
{
    QString refusal;
    if (Grab_img(Foto_trb, QStringLiteral("update [USUARIOS_DETA] set foto_usd = $1 where usua_rgt = %1").arg(key),
                 &refusal))
        return true;
    return refusal.isEmpty() ? false : refuse(refusal);
}

bool FrmUSUA::Elim_res(int key, const QString& code)
{
    // Whatever hangs on the deleted record goes with it: a later record with the same code
    // must start with nothing of it (rights and layouts are found by the code).
    const QString k = QString::number(key);
    const QString c = Lite_txt(code);
    for (const QString& sql :
         {QStringLiteral("delete from [PRESTACI_BARR] where usua_rgt = ") + k,
          QStringLiteral("delete from [USUARIOS_INTE] where usua_rgt = ") + k,
          QStringLiteral("delete from [USUARIOS_AUDI] where usua_rgt = %1 or usua_rgt_audi = %1").arg(k),
          QStringLiteral("delete from [PROCESOS_USUA] where upper(usua_pcu) = upper(%1)").arg(c),
          QStringLiteral("delete from [PROCESOS_OBJE] where upper(usua_pco) = upper(%1)").arg(c),
          QStringLiteral("delete from [PROCESOS_AVIS] where usua_rgt = ") + k})
        if (!Elim_sql(sql))
            return false;
    return Grab_sql(QStringLiteral("update [USUARIOS_PRIN] set usua_rgt_grup = Null, usua_usu_grup = Null "
                                   "where usua_rgt_grup = %1 or usua_usu_grup = %2")
                        .arg(k, c));
}

} // namespace velmor
