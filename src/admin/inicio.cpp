#include "admin/inicio.h"

#include "admin/logic/grants.h"

#include "admin/FrmPARA.h"
#include "admin/dispatch.h"
#include "core/connection.h"
#include "core/dialect.h"
#include "core/literals.h"
#include "core/params.h"
#include "core/savelock.h"
#include "core/sqlexec.h"
#include "core/startup.h"
#include "core/ui.h"
#include "framework/FrmMDIS.h"
#include "framework/activity.h"
#include "framework/combos.h"
#include "framework/form.h"
#include "framework/progress.h"
#include "framework/seams.h"
#include "framework/startparams.h"
#include "framework/vocabulary.h"
#include "schema/builders.h"
#include "schema/environment.h"
#include "schema/rebuild.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace velmor {

namespace {

QPointer<StartForm> current;

const QString Nuevo = QStringLiteral("<NUEVO>");

QString comboTagOf(const QComboBox* c) { return c->property("Tag").toString(); }
void setComboTag(QComboBox* c, const QString& tag) { c->setProperty("Tag", tag); }

} // namespace

StartHooks& startHooks()
{
    static StartHooks h;
    return h;
}

StartForm* StartForm::instance() { return current; }

StartForm::StartForm(QWidget* parent) : QWidget(parent, Qt::Window)
{
    current = this;
    setObjectName(QStringLiteral("inicio"));
    setWindowTitle(QStringLiteral("Velmor"));
    setWindowIcon(QApplication::windowIcon());
    auto* layout = new QVBoxLayout(this);

    splash_ = new QWidget(this);
    new QVBoxLayout(splash_);
    fondo_ = Ctrl_new<QLabel>(splash_, QStringLiteral("Fondo"));
    fondo_->setScaledContents(true);
    logo_ = Ctrl_new<QLabel>(splash_, QStringLiteral("Logo"));
    splash_->layout()->addWidget(new QLabel(QStringLiteral("Versión"), splash_));
    vers_ = Ctrl_new<QLabel>(splash_, QStringLiteral("Vers_par"), par().Vers_par);
    pres_ = Ctrl_new<QLabel>(splash_, QStringLiteral("Pres_par"));
    anun_ = Ctrl_new<QPlainTextEdit>(splash_, QStringLiteral("Anun_par"));
    anun_->setReadOnly(true);
    anun_->hide();
    anunClose_ = Ctrl_new<QPushButton>(splash_, QStringLiteral("Anun_acc_nok"), QStringLiteral("X"));
    anunClose_->hide();
    nove_ = Ctrl_new<QLabel>(splash_, QStringLiteral("Nove_trb"), QStringLiteral("Consulte las Novedades de Velmor"));
    exhi_ = Ctrl_new<QLabel>(splash_, QStringLiteral("Exhi_men"), QStringLiteral("F9 Exhibe Menú"));
    exhi_->hide();
    exhi_->installEventFilter(this);
    layout->addWidget(splash_, 1);

    // The login area's controls are made before its rows, which place them.
    datos_ = Fram_add(this, QStringLiteral("Datos"), QStringLiteral("Área de Ingreso"), Lay::None);
    base_ = Ctrl_new<QComboBox>(datos_, QStringLiteral("Base_cbx"));
    usua_ = Ctrl_new<QLineEdit>(datos_, QStringLiteral("Usua_par"));
    usua_->setMaxLength(16);
    clav_ = Clav_box(Ctrl_new<QLineEdit>(datos_, QStringLiteral("Clav_par")));
    ingresar_ = Ctrl_new<QPushButton>(datos_, QStringLiteral("Ingresar"), QStringLiteral("&Ingresar"));
    ingresar_->setAutoDefault(false);
    snam_ = Ctrl_new<QLabel>(datos_, QStringLiteral("Snam_par"));
    auto* form = new QFormLayout(datos_);
    form->addRow(QStringLiteral("Entorno :"), base_);
    form->addRow(QStringLiteral("Usuario :"), usua_);
    form->addRow(QStringLiteral("Clave :"), clav_);
    form->addRow(QString(), ingresar_);
    form->addRow(QStringLiteral("Servidor :"), snam_);
    form->addRow(new QLabel(QStringLiteral("Si necesita ayuda pulse F1"), datos_));
    layout->addWidget(new QStatusBar(this)); // the notices of this window (F1 without help)

    QFont bold = base_->font();
    bold.setBold(true);
    base_->setFont(bold);
    for (QWidget* w : {static_cast<QWidget*>(base_), static_cast<QWidget*>(usua_), static_cast<QWidget*>(clav_),
                       static_cast<QWidget*>(ingresar_)})
        w->installEventFilter(this);
    // After the login no field of the login area is shown: the form itself hears the keys.
    installEventFilter(this);
    Tabi_ord({base_, usua_, clav_, ingresar_});
    connect(ingresar_, &QPushButton::clicked, this, [this] {
        // A click that gave the button the focus has already logged in.
        if (mouseFocus_)
            mouseFocus_ = false;
        else
            Ingresar();
    });
    // Enter moves on to the next field, so Enter in the password field reaches the button.
    connect(usua_, &QLineEdit::returnPressed, this, [this] { clav_->setFocus(Qt::TabFocusReason); });
    connect(clav_, &QLineEdit::returnPressed, this, [this] { ingresar_->setFocus(Qt::TabFocusReason); });

    load();
}

void StartForm::load()
{
    inicio().Acti_par = seams().now();
    const QStringList& args = commandLine();
    // A new workstation is asked for its settings before anything reads them.
    if (hasFlag(args, QStringLiteral("/P")) || Parm_ini(args, QStringLiteral("MB")).isEmpty()) {
        FrmPARA dialog(this);
        runModal(&dialog);
    }
    Carg_swt();
    par().Snam_par = par().sw(QStringLiteral("SN"));
    snam_->setText(par().Snam_par);

    if (par().sw(QStringLiteral("PR")).isEmpty()) {
        if (!par().sw(QStringLiteral("AV")).isEmpty()) {
            if (const QScreen* screen = QApplication::primaryScreen()) {
                const QRect r = screen->availableGeometry();
                resize(r.width(), r.height() - 28); // less 420 twips
            }
        }
        setBackgroundRole(QPalette::Window);
        const QString picture = defaultBaseFolder() + QStringLiteral("fondo.jpg");
        if (QFileInfo::exists(picture))
            fondo_->setPixmap(QPixmap(picture));
    } else {
        // Single-form mode: the form is only its login area.
        splash_->hide();
        adjustSize();
    }

    par().Temp_par = QDir::tempPath() + QLatin1Char('/');
    par().Serv_par = QStringLiteral("SQL");
    logo_->setText(QFileInfo(QCoreApplication::applicationFilePath()).fileName().toLower());
    par().Ubic_par = defaultBaseFolder();

    const Workstation w = readWorkstationFile();
    const QString proposed = w.exists ? w.environment : QStringLiteral("VELMOR");
    setComboTag(base_, proposed);
    par().Base_par = proposed;
    if (w.hasBase) {
        par().Ubic_par = w.base;
        par().Plan_par = w.base;
    }
    const QString ub = par().sw(QStringLiteral("UB"));
    if (!ub.isEmpty())
        par().Ubic_par = ub;
    if (!par().Ubic_par.endsWith(QLatin1Char('/'))) {
        Mens_box(QStringLiteral("La Ubicación ") + par().Ubic_par + QStringLiteral(" es Incorrecta, se Modifica a ")
                     + defaultBaseFolder() + QStringLiteral(" !!"),
                 MB::Critical);
        par().Ubic_par = defaultBaseFolder();
    }
    base_->setFocus();
}

bool StartForm::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        QTimer::singleShot(0, this, [self = QPointer<StartForm>(this)] {
            if (self)
                self->Lista_ent();
        });
    return QWidget::event(e);
}

void StartForm::fillCombo(const ConnectionPtr& master)
{
    const QString tag = comboTagOf(base_);
    const QStringList names = listEnvironments(master);
    base_->clear();
    // Creation is offered only where the server's login may create a database.
    if (par().sw(QStringLiteral("EN")) == QLatin1String("*") && mayCreateEnvironments(master)) {
        Agre_cbx(base_, Nuevo, QString());
        base_->setItemData(0, true, ComboRole::Blank);
    }
    for (const QString& n : names)
        Agre_cbx(base_, n, n);
    base_->setCurrentIndex(-1);
    // Names differing only in letter case are never created, so a name given in either case
    // (the switch comes upper-cased) finds its environment.
    if (!tag.isEmpty()) {
        for (int i = 0; i < base_->count(); ++i)
            if (base_->itemData(i, ComboRole::Code).toString().compare(tag, Qt::CaseInsensitive) == 0) {
                base_->setCurrentIndex(i);
                break;
            }
    } else if (base_->count() && base_->itemData(0, ComboRole::Blank).toBool())
        base_->setCurrentIndex(0);
    setComboTag(base_, tag);
}

void StartForm::Lista_ent()
{
    if (!datos_->isVisible() || base_->count() > 0)
        return;
    ui().processEvents();
    const QString en = par().sw(QStringLiteral("EN"));
    // Focus moves made here are no choice of the user's: the choice below runs once.
    listing_ = true;
    Relo_cur(true);
    if (!en.isEmpty() && en != QLatin1String("*")) {
        setComboTag(base_, en);
        par().Base_par = en;
        base_->setEnabled(false);
    }
    ConnectionPtr master;
    if (Abre_cnx(master, QStringLiteral("master")))
        fillCombo(master);
    Cier_cnx(master);
    Relo_cur(false);
    // The environment shown is opened at once, unless the user is to choose or create one.
    if (en != QLatin1String("*")) {
        Elig_ent();
        if (base_->isEnabled() && base_->hasFocus())
            usua_->setFocus(Qt::TabFocusReason);
    }
    listing_ = false;
}

void StartForm::createEnvironment()
{
    bool ok = false;
    const QString typed =
        seams().inputBox(QStringLiteral("Ingrese el Nombre del Nuevo Entorno"), windowTitle(), QString(), &ok);
    // In capitals as a box gives them: a letter the name cannot hold is refused, not made others.
    const QString answer = upperLetters(typed.trimmed());
    if (!ok || answer.isEmpty())
        return;
    // The name becomes an identifier of the server: only a strict pattern passes.
    if (const QString why = checkEnvironmentName(answer); !why.isEmpty()) {
        Mens_box(why, MB::Critical);
        return;
    }
    QString error;
    if (!velmor::createEnvironment(answer, &error)) {
        Mens_box(error, MB::Critical);
        return;
    }
    ConnectionPtr master;
    if (Abre_cnx(master, QStringLiteral("master"))) {
        markEnvironment(answer, master);
        // The new environment is shown chosen: the previous choice may be one that is not listed.
        setComboTag(base_, answer);
        fillCombo(master);
    }
    Cier_cnx(master);
    // Shown chosen, it is the choice: otherwise the login would go to the environment chosen
    // before while the combo names the new one, and its generation would not be offered.
    if (base_->currentIndex() >= 0 && Codi_cbx(base_).text() == answer)
        Elig_ent();
}

void StartForm::Elig_ent()
{
    if (base_->currentIndex() >= 0 && base_->currentText() == Nuevo) {
        createEnvironment();
        return;
    }
    const QString name = base_->currentIndex() >= 0 ? Codi_cbx(base_).text() : QString();
    if (!name.isEmpty()) {
        // A database that is not there is told apart from a server that cannot be reached:
        // the latter is the connection opener's to tell.
        ConnectionPtr master;
        const bool exists = Abre_cnx(master, QStringLiteral("master")) && environmentExists(name, master);
        Cier_cnx(master);
        if (!exists) {
            Mens_box(QStringLiteral("El Entorno Ingresado es Incorrecto !!"), MB::Critical);
            base_->setFocus();
            return;
        }
    }
    if (!Abre_cnx(Cnx_prin, name, par().dbPassword)) {
        Mens_box(QStringLiteral("El Entorno Ingresado es Incorrecto !!"), MB::Critical);
        base_->setFocus();
        return;
    }
    par().Base_par = name;
    setComboTag(base_, name);
    par().Plan_par = par().Ubic_par;
    // Remembered for the next start unless the switch fixes the environment ("*" fixes none).
    if (const QString en = par().sw(QStringLiteral("EN")); en.isEmpty() || en == QLatin1String("*"))
        writeWorkstationFile(name, par().Ubic_par);
    if (name.isEmpty())
        return;
    prepareEnvironment(name);
}

void StartForm::prepareEnvironment(const QString& name)
{
    if (!hasUsersTable() && par().sw(QStringLiteral("EN")) == QLatin1String("*")
        && Mens_box(QStringLiteral("Procederemos a la Generación del Entorno ") + name + QStringLiteral(" !!"),
                    MB::OkCancel)
               == Answer::Ok) {
        bool built = false;
        {
            ModalPause pause;
            built = startHooks().generateEnvironment && startHooks().generateEnvironment();
        }
        if (built) {
            // The built-in user's first password is never shown: the first login asks for one.
            QString text =
                QStringLiteral("El Entorno ") + name + QStringLiteral(" ha Sido Generado Exitosamente !!\n\n")
                + QStringLiteral("Recuerde que podrá ingresar con Usuario : SUPER y la Clave Inicial que Fijó, el "
                                 "Sistema le Pedirá Cambiarla al Ingresar por Primera Vez\n\n")
                + QStringLiteral("Si tiene dudas respecto a la forma de utilizar este sistema, presione F1 para ser "
                                 "asistido, o recurra a nuestro sitio en internet ")
                + supportWebAddress() + QLatin1Char('\n');
            Mens_box(text, MB::Ok);
        }
    }
    if (!hasUsersTable())
        return; // nothing to log in to, and no table map to read
    if (name == QLatin1String("VELMOR_KTO")
        && Rspt_sql(QStringLiteral("select count(*) from information_schema.columns where table_name = 'parametr_prin' "
                                   "and column_name = 'vers_par'"))
               == QLatin1String("0")) {
        Grab_sql(QStringLiteral("alter table [PARAMETR_PRIN] add VERS_PAR varchar(16) null"));
        Grab_sql(QStringLiteral("update [PARAMETR_PRIN] set VERS_PAR = '1.03k'"));
        Tabl_sqg(Cnx_prin, QStringLiteral("TABLAS"));
    }
    if (name == QLatin1String("MERANTO") && startHooks().importOld)
        startHooks().importOld();
    Carg_tbl();
}

void StartForm::Ingresar()
{
    clav_->setText(Norm_txt(clav_->text()));
    usua_->setText(Norm_txt(usua_->text()));
    if (par().Base_par.isEmpty() || !Cnx_prin || !Cnx_prin->isOpen() || !hasUsersTable())
        return;
    if (!Vers_chk(startHooks().upgrade)) {
        usua_->setFocus();
        return;
    }
    const QString user = usua_->text();
    const LoginCheck check = Ingr_chk(user, clav_->text(), seams().now().date());
    if (!check.answered)
        return;
    if (check.mustChange) {
        // No session without the new password: the next login runs with it.
        setEnabled(false);
        QString changed;
        {
            ModalPause pause;
            if (startHooks().forcePasswordChange)
                changed = startHooks().forcePasswordChange(user);
        }
        setEnabled(true);
        if (!changed.isEmpty())
            clav_->setText(changed);
        usua_->setFocus();
        return;
    }
    if (!check.error.isEmpty()) {
        Mens_box(check.error, MB::Critical);
        usua_->setFocus();
        return;
    }
    if (!admits(check.level))
        return;
    if (!serverSideChecked(check)) {
        usua_->setFocus();
        return;
    }
    loggedIn(check);
}

// An environment at the program's version whose server side an earlier build made: whoever may
// run the maintenance console brings it up here, anyone else is told who can and stays out. One
// that a later build made is told to everyone, who go on with it as it is.
bool StartForm::serverSideChecked(const LoginCheck& check)
{
    const ServerSideAge age = serverSideAge(Cnx_prin);
    if (age == ServerSideAge::Newer)
        Mens_box(newerServerSideText(), MB::Exclamation);
    if (age != ServerSideAge::Older)
        return true;
    const QString older = QStringLiteral("Atención, los Objetos del Servidor de su Entorno (Criterios de Búsqueda, "
                                         "Vistas, Procedimientos Almacenados y Procesos Desencadenados) Corresponden "
                                         "a una Edición Anterior de su Sistema !!\n");
    const QString console = QStringLiteral("VERIFICACIÓN Y COMPACTADO DE ENTORNO con Criterios de Búsqueda, Vistas, "
                                           "Procedimientos Almacenados y Procesos Desencadenados Tildados");
    if (!userGrants(check.userKey.toInt(), check.level).allows(QStringLiteral("ZD"))) {
        Mens_box(older
                     + QStringLiteral("Solicite al Administrador del Sistema que Ingrese para Actualizarlos, o que "
                                      "Ejecute ")
                     + console + QStringLiteral(" !!"),
                 MB::Critical);
        return false;
    }
    if (Mens_box(older
                     + QStringLiteral("Desea Actualizarlos Ahora ??\nMientras se Actualizan, las Grabaciones de "
                                      "los Demás Puestos Aguardan"),
                 MB::OkCancel)
        != Answer::Ok) {
        Mens_box(QStringLiteral("Podrá Actualizarlos Ejecutando ") + console + QStringLiteral(" !!"), MB::Exclamation);
        return true;
    }
    datos_->hide();
    ui().processEvents();
    Acti_vnt(QStringLiteral("I"), QString());
    // As the console runs it: inside the save lock, so that no save meets the objects half made.
    const SaveResult result = Grab_exc(nullptr, QStringLiteral("FRMMANT"), [] {
        return Actu_ent(Cnx_prin, {}, [](const QString& line) { Acti_vnt(QStringLiteral("A"), line); });
    });
    Acti_vnt(QStringLiteral("F"), QString());
    datos_->show();
    if (result != SaveResult::Committed) {
        // A later build rebuilt it meanwhile: it stays as that build left it.
        if (result == SaveResult::Declined && serverSideAge(Cnx_prin) == ServerSideAge::Newer) {
            Mens_box(newerServerSideText(), MB::Exclamation);
            return true;
        }
        if (result != SaveResult::Refused)
            Mens_fal();
        return false;
    }
    Mens_box(QStringLiteral("Mantenimiento Exitoso !!"), MB::Ok);
    return true;
}

void StartForm::loggedIn(const LoginCheck& check)
{
    // Only an accepted login names the session's user.
    par().Urgt_par = check.userKey;
    par().Acce_par = check.level;
    par().Usua_par = usua_->text();
    Nomb_cnx();
    FrmMDIS* frame = FrmMDIS::instance();
    if (frame)
        frame->Traz_est();
    const QString pr = par().sw(QStringLiteral("PR"));
    if (!pr.isEmpty()) {
        if (startHooks().readParameters)
            startHooks().readParameters(check.userKey);
        if (startHooks().readProductParameters)
            startHooks().readProductParameters();
        if (frame)
            frame->startTimers();
        hide();
        // The single form is one of the user's menu, like any other.
        if (!loggedUserGrants().allows(pr)) {
            Mens_box(QStringLiteral("Su Menú No Contempla Esta Prestación !!"), MB::Critical);
            return;
        }
        // The common keys and the closing of the last form go by this mark in both modes.
        inicio().loggedIn = true;
        Abre_prs(pr, false, QString());
        return;
    }
    Acti_vnt(QStringLiteral("I"), QStringLiteral("RIS"));
    if (startHooks().readParameters)
        startHooks().readParameters(check.userKey);
    ui().processEvents();
    datos_->hide();
    inicio().loggedIn = true;
    inicio().Mens_par = inicio().Mens_par && check.messaging == 1;
    if (frame) {
        frame->Mens_arm(QString::number(check.connection));
        frame->startTimers();
    }
    if (startHooks().startSession)
        startHooks().startSession();
    recordLogin(check.userKey);
    Acti_vnt(QStringLiteral("F"), QString());
    if (inicio().Herr_par && startHooks().showToolbox)
        startHooks().showToolbox();
    exhi_->show();
    // The session works in the main frame; the start form waits minimised until log-out
    // (window managers do not let a window push itself behind another).
    if (frame) {
        showMinimized();
        frame->takeKeyboard();
    }
    if (startHooks().showMenu)
        startHooks().showMenu();
}

void StartForm::showStartScreen()
{
    const StartParams& in = inicio();
    pres_->setText(in.Pres_par);
    pres_->setVisible(in.Pres_par_visible);
    anun_->setPlainText(in.Anun_par);
    anun_->setVisible(!in.Anun_par.isEmpty());
    anunClose_->setVisible(!in.Anun_par.isEmpty());
    if (!in.Fondo.isEmpty()) {
        QPixmap picture;
        if (picture.loadFromData(in.Fondo))
            fondo_->setPixmap(picture);
    }
}

void StartForm::showLogin()
{
    // Log-out closed the session's connection: the next login works on the same environment.
    if (!par().Base_par.isEmpty() && !(Cnx_prin && Cnx_prin->isOpen()))
        Abre_cnx(Cnx_prin, par().Base_par, par().dbPassword);
    usua_->clear();
    clav_->clear();
    exhi_->hide();
    datos_->show();
    showNormal();
    raise();
    activateWindow();
    usua_->setFocus();
}

bool StartForm::eventFilter(QObject* watched, QEvent* e)
{
    switch (e->type()) {
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        inicio().Acti_par = seams().now();
        // The keys of every window, F4's log-out among them.
        const CommonKeys keys{QStringLiteral("0"), true,
                              [self = QPointer<StartForm>(this)] {
                                  if (self)
                                      self->close();
                              },
                              nullptr, this};
        if (Tecl_frm(k, keys))
            return true;
        // Every typed character is upper case.
        const QString upper = Mayu_tec(k->text());
        if (!k->text().isEmpty() && upper != k->text() && watched->isWidgetType()) {
            QKeyEvent up(QEvent::KeyPress, k->key(), k->modifiers(), upper, k->isAutoRepeat(), k->count());
            QCoreApplication::sendEvent(watched, &up);
            return true;
        }
        break;
    }
    case QEvent::FocusIn: {
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        // Coming back to the window after a box is no move of the user's.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            break;
        if (watched == usua_) {
            const QString us = par().sw(QStringLiteral("US"));
            if (!us.isEmpty() && usua_->text().trimmed().isEmpty()) {
                usua_->setText(us);
                QTimer::singleShot(0, clav_, [c = clav_] { c->setFocus(Qt::TabFocusReason); });
            }
            Sele_txt(usua_);
        } else if (watched == clav_) {
            const QString cl = par().sw(QStringLiteral("CL"));
            if (!cl.isEmpty() && clav_->text().trimmed().isEmpty())
                clav_->setText(cl);
            Sele_txt(clav_);
        } else if (watched == ingresar_) {
            mouseFocus_ = reason == Qt::MouseFocusReason;
            QTimer::singleShot(0, this, [self = QPointer<StartForm>(this)] {
                if (self)
                    self->Ingresar();
            });
        }
        break;
    }
    case QEvent::FocusOut:
        if (watched == usua_)
            usua_->setText(Norm_txt(usua_->text()));
        else if (watched == base_ && !listing_ && static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason
                 && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason)
            QTimer::singleShot(0, this, [self = QPointer<StartForm>(this)] {
                // Opening the combo's own list is no leaving of it, whatever reason the window
                // system gives for the focus move.
                if (self && !self->base_->hasFocus() && !self->base_->view()->isVisible())
                    self->Elig_ent();
            });
        break;
    case QEvent::MouseButtonPress:
        if (watched == exhi_ && startHooks().showMenu) {
            startHooks().showMenu();
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, e);
}

void StartForm::closeEvent(QCloseEvent* e)
{
    if (startHooks().exit && !startHooks().exit()) {
        e->ignore();
        return;
    }
    e->accept();
}

} // namespace velmor
