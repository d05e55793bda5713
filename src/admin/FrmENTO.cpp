/*
 * Creates a new working environment behind a maximised modal window that ticks off tasks and shows
 * a sequence of welcome texts. The static entry point obtains and checks an initial password,
 * leaves it in shared state for the seeding, and opens the window from a callback of the
 * generator. Once shown, the window hooks its labels into the shared progress object, runs the
 * generation on the GUI thread and closes itself with the result. The texts are driven by a timer
 * that only fires while the generation lets events run, and its pace comes from timing the server
 * on the first tick.
 */
#include "admin/FrmENTO.h"

#include "admin/logic/seeding.h"
#include "core/connection.h"
#include "core/sqlexec.h"
#include "core/startup.h"
#include "core/ui.h"
#include "framework/progress.h"
#include "framework/seams.h"
#include "framework/vocabulary.h"
#include "platform/secrets/secretstore.h"
#include "schema/builders.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace velmor {

namespace {

// The position is the contract: entry i gets the label Tilde(i), and the progress callbacks
// address that label by the same number. Inserting or reordering a text here shifts which task
// appears ticked unless the numbers reported by the generation move too.
const char* const checklist[] = {
    "Tablas de Almacenamiento",
    "Índices de Búsqueda",
    "Menú Principal",
    "Usuarios",
    "Profesionales",
    "Disponibilidad de Turnos",
    "Informes",
    "Diagnósticos Estadísticos",
    "Prácticas y Estudios",
    "Medicamentos (1º Etapa)",
    "Medicamentos (2º Etapa)",
    "Presentaciones",
    "Efectos Terapéuticos",
    "Enlaces con Terapéutica",
    "Monodrogas",
    "Enlaces con Monodrogas",
    "Laboratorios",
    "Precios",
    "Especialidades",
};

// One step of the welcome sequence. With replace set the text starts a fresh page; otherwise it is
// added under what is already on screen.
struct Welcome {
    bool replace;
    const char* text;
};

// Shown in order, one per timer tick, and grouped into pages by the flag: the first three texts
// accumulate on one page, and the fourth clears it. The last entry starts a page, so the closing
// text ends up under the thanks and nothing else.
const Welcome welcome[] = {
    {true, "Bienvenido a Velmor, el sistema que lo ayudará a mejorar el rendimiento de su administración, "
           "simplificando las tareas rutinarias y catapultándolo a la vanguardia tecnológica."},
    {false, "Seguidamente haremos uso de una pequeña porción (15 minutos aproximadamente), de todo el tiempo que en el "
            "futuro ahorrará utilizando Velmor, relájase, está en buenas manos."},
    {false,
     "Durante la configuración de su nuevo entorno, le contaremos sobre algunas bondades de su nuevo producto, un "
     "compañero de trabajo que con el tiempo, valorará aún más."},
    {true,
     "Basado en una moderna plataforma gráfica, hace que su utilización sea sencilla y amigable, logrando que con "
     "un corto tiempo de capacitación, el usuario aproveche todas las funciones que Velmor ofrece."},
    {false, "Cuando tenga dudas sobre la forma de utilizar cualquier prestación presione F1, Velmor lo asistirá por "
            "medio del Manual en Línea, donde encontrará respuestas a todas sus preguntas."},
    {false, "Toda nuestra experiencia ha sido puesta en el desarrollo de Velmor, y tenemos la certeza de que usted se "
            "sentirá orgulloso de haber hecho la mejor elección, sabiendo además que Velmor formará parte de su labor "
            "cotidiana por muchos años."},
    {true,
     "La administración de turnos que ofrece Velmor es simple y versátil, manteniendo agendas independientes para "
     "los distintos profesionales definidos."},
    {false, "Así también la configuración de distintas formas de proceder al momento de otorgar turnos, harán que se "
            "cumplan todos los requisitos establecidos como necesarios para llevar adelante una atención."},
    {false, "Un esquema de horarios por profesional sumamente dúctil, hará que usted contemple un sinnúmero de "
            "situaciones reales, tales como sobreturnos, ausencias, vacaciones, etc."},
    {false, "Por medio de la consulta histórica de turnos, podrá determinar en instantes el comportamiento de sus "
            "pacientes, evitando así las ausencias reiteradas y pudiendo decidir en el momento sobre la conveniencia "
            "de otorgar el turno."},
    {true, "Un eficaz administrador de atenciones médicas, le permitirá explotar todo el potencial que su equipo de "
           "computación le ofrece."},
    {false, "Distintas formas de incorporación de información, harán que Velmor se adecue a su forma de trabajo y "
            "necesidades de información."},
    {false,
     "Los parámetros estadísticos definibles por el usuario, le permitirán visualizaciones gráficas y determinar "
     "evoluciones con sólo un vistazo."},
    {false, "Las facilidades que Velmor le brinda al momento de desarrollar una atención médica, harán que usted "
            "disponga de toda la información en el momento deseado, partiendo de análisis globales y llegando al grado "
            "de desagregación que usted requiera."},
    {true, "La seguridad y confidencialidad han sido tenidas muy en cuenta en el diseño de Velmor, permitiendo el "
           "acceso a la información sólo después de haber ingresado mediante la clave de usuario y su contraseña "
           "correspondiente."},
    {false, "El simple hecho de poder configurar las barras de comandos para todas las ventanas, hace que usted pueda "
            "indicar en forma precisa, las actividades permitidas a cada usuario que accede a Velmor."},
    {false,
     "Un auditor de actividades permanente, controlará y registrará los procesos que realice cada usuario, sin "
     "dejar escapar la autoría de cada uno de ellos, y brindándole distintos tipos de bitácoras para su análisis."},
    {true, "Zern le agradece la confianza depositada en Velmor, y esperamos contarlo por mucho tiempo en nuestro grupo "
           "de usuarios de Velmor."},
};
// With the 18 texts above this is 19: steps 1 to 18 show welcome[0] to welcome[17], and step 19
// shows the closing text, which is built at run time and so cannot sit in the table.
constexpr int welcomeSteps = int(std::size(welcome)) + 1; // the closing text is the last one

// The closing text points at the support site when the workstation knows it.
QString closingText()
{
    const QString site = supportWebAddress();
    if (site.isEmpty())
        return QStringLiteral("Lo invitamos a seguir las novedades de Velmor, que su proveedor le hará llegar junto "
                              "con la forma de comunicarse con nosotros.");
    return QStringLiteral("Lo invitamos a seguir las novedades de Velmor en nuestro sitio en internet ") + site
           + QStringLiteral(", donde también encontrará la forma de comunicarse con nosotros.");
}

QPixmap tickPicture()
{
    // A new pixmap has undefined contents, so it is made transparent before drawing; otherwise the
    // strokes would sit on garbage.
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 128, 0), 2.5));
    // y grows downwards: the stroke drops from (2, 8) to (6, 13) and then rises to (14, 3), which
    // gives the tick shape.
    painter.drawPolyline(QPolygonF({QPointF(2, 8), QPointF(6, 13), QPointF(14, 3)}));
    return p;
}

// Draws the name in white on a rounded plate of the given colour. The lettering scales with the
// height, so 60 pixels give 20-pixel text and 90 give 30; a height under 3 would give a pixel size
// of 0, which QFont refuses.
QPixmap emblem(const QSize& size, const QColor& colour)
{
    QPixmap p(size);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), 12, 12);
    // The plate was drawn without a pen to avoid an outline, but text is painted with the pen, so
    // one has to be set again here.
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(size.height() / 3);
    painter.setFont(font);
    painter.drawText(p.rect(), Qt::AlignCenter, QStringLiteral("Velmor"));
    return p;
}

} // namespace

FrmENTO::FrmENTO(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmENTO"));
    setWindowTitle(QStringLiteral("GENERACIÓN DE ENTORNO DE TRABAJO"));
    auto* layout = new QHBoxLayout(this);

    auto* barra = Ctrl_new<QFrame>(this, QStringLiteral("Barra"));
    barra->setFrameShape(QFrame::StyledPanel);
    Grid list(barra);
    auto* heading = list.put(new QLabel(QStringLiteral("Tareas a Realizar"), barra), 0, 0, 1, 2);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    const QPixmap tick = tickPicture();
    // Row 0 holds the heading, so task i sits in row i + 1, with its text in column 0 and its mark
    // in column 1. The marks start hidden and are kept in tildes_ in the same order, so that a
    // task number finds its mark directly.
    for (int i = 0; i < int(std::size(checklist)); ++i) {
        list.put(new QLabel(QString::fromUtf8(checklist[i]), barra), i + 1, 0);
        auto* t = list.add<QLabel>(QStringLiteral("Tilde(%1)").arg(i), i + 1, 1);
        t->setPixmap(tick);
        t->hide();
        tildes_ << t;
    }
    // The first row after the tasks takes the spare height, which keeps the list packed at the top
    // of the panel.
    list.stretchRow(int(std::size(checklist)) + 1);

    // The body beside the list takes the room left over; the text grows with it.
    Grid body(this);
    layout->setStretch(1, 1);
    auto* label21 =
        body.add<QLabel>(QStringLiteral("Label21"),
                         QStringLiteral("Por favor, aguarde mientras generamos su nuevo entorno de trabajo."), 0, 0);
    label21->setFont(bold);
    body.add<QLabel>(QStringLiteral("Image1"), 1, 0)->setPixmap(emblem(QSize(160, 60), QColor(0, 70, 140)));
    texto_ = body.add<QLabel>(QStringLiteral("Texto"), QStringLiteral("."), 2, 0);
    texto_->setWordWrap(true);
    texto_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    body.stretchRow(2);
    imagen_ = body.add<QLabel>(QStringLiteral("Imagen"), 3, 0);
    // Only prepared here: imagen_ stays empty until the last entry of the welcome table is shown.
    imagenes_ << emblem(QSize(240, 90), QColor(0, 110, 60));
    piecito_ = body.add<QLabel>(QStringLiteral("Piecito"), 4, 0);

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer"));
    timer_->setInterval(1);
    connect(timer_, &QTimer::timeout, this, &FrmENTO::Timer_Timer);
}

FrmENTO::~FrmENTO() = default;

QString FrmENTO::initialPasswordKey() { return QStringLiteral("Generacion/ClaveInicial"); }

// Returns true only when the generator reports success. A cancelled or empty password ends quietly
// with false, while a mismatch or a refused password is told to the user first; in all these cases
// the generator has not been called yet.
bool FrmENTO::generate(const QString& name)
{
    QString password, error;
    // A keyring that cannot be read holds no setting: the password is asked for instead.
    secrets::store().read(initialPasswordKey(), &password, &error);
    if (password.isEmpty()) {
        bool ok = false;
        password = seams().passwordBox(QStringLiteral("Ingrese la Clave Inicial de los Usuarios del Nuevo Entorno"),
                                       QString(), &ok);
        if (!ok || password.isEmpty())
            return false;
        // Nobody could log in to the new environment with a mistyped first password.
        const QString again =
            seams().passwordBox(QStringLiteral("Reingrese la Clave Inicial para Verificarla"), QString(), &ok);
        if (!ok)
            return false;
        if (again != password) {
            Mens_box(QStringLiteral("La Clave y su Verificación No Coinciden !!"), MB::Critical);
            return false;
        }
    }
    // A password read from the store passes through this check as well as a typed one, though only
    // the typed one is asked for twice.
    if (const QString why = checkInitialPassword(password); !why.isEmpty()) {
        Mens_box(why, MB::Critical);
        return false;
    }
    // The password reaches the seeding through this shared value, not as an argument, so it has to
    // be set before the generator runs. It is cleared afterwards on success and failure alike, so
    // that it does not outlive the run.
    seedInitialPassword() = password;
    // The window exists only inside this callback, and its dialog result is the answer given back
    // to the generator: Accepted means that Gene_ent succeeded.
    const bool done = generateEnvironment(name, [] {
        FrmENTO window(QApplication::activeWindow());
        return runModal(&window) == QDialog::Accepted;
    });
    seedInitialPassword().clear();
    return done;
}

// Turns the probe's whole seconds into the pause between texts, about 7168 ms for each second. A
// 3-second probe gives 21505 ms, 8 seconds give 57347, and from 9 seconds on (64516) the limit of
// 60000 applies. A probe of 0 seconds gives 0, which the caller treats as no further texts.
int FrmENTO::probeInterval(qint64 seconds)
{
    const double ms = double(seconds) / 10.0 * 1362.0 * 1000.0 / 19.0;
    return int(std::lround(std::min(60000.0, ms)));
}

void FrmENTO::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A window can receive more than one show event; without this flag a later one would start a
    // second generation.
    if (started_)
        return;
    started_ = true;
    // Deferred to the event loop so that the show event finishes first; called directly, the whole
    // generation would run inside it.
    QTimer::singleShot(0, this, &FrmENTO::Form_Activate);
}

// Escape and the window's close button both end up here in a QDialog, so this one override covers
// them.
void FrmENTO::reject()
{
    // The generation cannot be interrupted from the window: it closes itself when done.
    if (!running_)
        QDialog::reject();
}

// Runs the whole generation in a single call and then closes the dialog. While it lasts, painting
// and timer ticks depend on events being processed from within it.
void FrmENTO::Form_Activate()
{
    running_ = true;
    // The room the desktop leaves, with the window manager's frame inside it; the task strip
    // takes the window's height from the layout.
    setWindowState(windowState() | Qt::WindowMaximized);
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
    Relo_cur(true);
    timer_->setInterval(1);
    timer_->start();

    SeedProgress& progress = seedProgress();
    // The progress object is shared and the callbacks set below capture this window, which lives
    // on the caller's stack. The previous callbacks are put back before the dialog closes, so none
    // is left pointing at a destroyed window.
    const SeedProgress before = progress;
    progress.caption = [this](const QString& text) { piecito_->setText(text); };
    // value() gives null for a number outside the list, so a task without a label is ignored
    // instead of crashing.
    progress.tick = [this](int i) {
        if (QLabel* t = tildes_.value(i))
            t->show();
    };
    // A skipped task shows a word in place of the tick that the constructor put in the label.
    progress.skip = [this](int i) {
        if (QLabel* t = tildes_.value(i)) {
            t->setPixmap(QPixmap());
            t->setText(QStringLiteral("Omitida"));
            t->show();
        }
    };
    progress.yield = [] { ui().processEvents(); };
    const bool done = Gene_ent();
    progress = before;

    Relo_cur(false);
    timer_->stop();
    running_ = false;
    // The base class is named for the failure because the outcome is already settled here; the
    // override exists for requests coming from the user.
    if (done)
        accept();
    else
        QDialog::reject();
}

// One step of the welcome sequence per tick. The first tick also measures the server, and the
// first text appears after that even when the probe failed and left the timer stopped.
void FrmENTO::Timer_Timer()
{
    // An interval of 1 marks the first tick. The probe can only set 0 or a value of at least 7168
    // for a non-negative duration, so the measurement is not repeated.
    if (timer_->interval() == 1) {
        // The probe's own statements let events run: no second tick may start another probe.
        timer_->stop();
        Prue_vel();
    }
    // Counted from 1, hence the steps_ - 1 when indexing the table. Once the closing text has been
    // shown, ticks that still arrive during a long generation change nothing.
    ++steps_;
    if (steps_ > welcomeSteps)
        return;
    // The closing text has no table entry, so both its flag and its text are chosen here; it is
    // appended to the last page.
    const bool replace = steps_ < welcomeSteps ? welcome[steps_ - 1].replace : false;
    const QString text = steps_ < welcomeSteps ? QString::fromUtf8(welcome[steps_ - 1].text) : closingText();
    texto_->setText(replace ? text : texto_->text() + QStringLiteral("\n\n") + text);
    if (steps_ == int(std::size(welcome)))
        imagen_->setPixmap(imagenes_.first());
}

// Times 1000 single-row inserts plus one update, one delete and the drop of a scratch table.
// Creating the table is left out of the measurement, as the clock starts after it.
void FrmENTO::Prue_vel()
{
    // How fast the server answers sets the pace of the welcome texts.
    // A statement that fails has told why; the probe stops there and the timer with it.
    if (!Crea_tbl(Cnx_prin, QStringLiteral("ABORRAR"),
                  QStringLiteral("CDGO_ABO int IDENTITY (1, 1) NOT NULL, TEXT_ABO varchar (16) NULL")))
        return;
    const QDateTime start = seams().now();
    for (int i = 0; i < 1000; ++i)
        if (!Grab_sql(QStringLiteral("insert into ABORRAR (text_abo) values ('prueba')")))
            return;
    if (!Grab_sql(QStringLiteral("update ABORRAR set text_abo= 'prueba'"))
        || !Elim_sql(QStringLiteral("delete from ABORRAR")) || !Elim_sql(QStringLiteral("drop table ABORRAR")))
        return;
    // Each time is cut to whole seconds before subtracting, so a fast server whose run stays
    // within one clock second yields 0.
    const int interval = probeInterval(seams().now().toSecsSinceEpoch() - start.toSecsSinceEpoch());
    timer_->setInterval(interval);
    // A zero interval stops the timer: the first text stays alone.
    if (interval > 0)
        timer_->start();
}

} // namespace velmor
