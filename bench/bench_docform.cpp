// A sales invoice of 50 article lines accepted through the document form's save path (the form's
// confirmation: its checks, the lock, the number, the work log, the header and every part, the
// clearing after it) against the same writer calls made directly under the lock, one session; then 8
// workstations accepting such invoices at once through the form, a process each. Goal: the
// form's path within 1.3 times the direct calls; both sides call the same writers, so the control
// at the end, written apart, checks what the seed's filters decide. The filling of the form before
// each confirmation stands for the user's typing and is timed apart. Start it with
// bench/run-docform, which gives it a private server (PGHOST) and an environment of its own
// (VELMOR_BENCH_DB).
//   bench_docform [FACTURAS]
#include "admin/FrmPGEN.h"
#include "admin/dispatch.h"
#include "benchsupport.h"
#include "core/literals.h"
#include "core/savelock.h"
#include "documents/docform/FrmGENE.h"
#include "documents/docform/geneaccept.h"
#include "documents/docform/geneprinting.h"
#include "documents/docform/logic/documentaccept.h"
#include "documents/docform/logic/documentarea.h"
#include "documents/docform/logic/presavecontrol.h"
#include "documents/forms.h"
#include "framework/FrmMDIS.h"
#include "framework/activity.h"
#include "framework/combos.h"
#include "framework/form.h"
#include "framework/startparams.h"
#include "framework/worklog.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTreeWidget>

#include <optional>

#include <sys/wait.h>
#include <unistd.h>

using namespace velmor;
using namespace velmor::bench;

namespace {

constexpr int Lines = 50;
constexpr int Workstations = 8;

struct Scene {
    QString entity, type, article, condition, user;
};

QString q(const QString& sql) { return Rspt_sql(sql); }
void run(const QString& sql)
{
    if (!Grab_sql(sql)) {
        std::fprintf(stderr, "Error: %s\n", qPrintable(sql));
        std::exit(1);
    }
}

// A customer, the sales area, an invoice type with its numerator, an article, a payment condition
// and a user who may do everything; with what the checks and writers must keep out or let through:
// a supplier of the customer's code, of a lower key; the condition restricted to the user's group
// and the type to the user, each also listed for another user; the invoice's date the last day of
// the period that may be processed.
Scene seed()
{
    Scene s;
    run("delete from [USUARIOS_PRIN] where usua_usu in ('BANCO', 'BANCOS', 'OTRO')");
    const QString group = q("insert into [USUARIOS_PRIN] (usua_usu, nomb_usu, acce_usu, tipo_usu) values ('BANCOS', "
                            "'GRUPO BANCO', '9', 'G') returning usua_rgt");
    const QString other = q("insert into [USUARIOS_PRIN] (usua_usu, nomb_usu, acce_usu, tipo_usu) values ('OTRO', "
                            "'OTRO USUARIO', '9', 'U') returning usua_rgt");
    s.user = q(QStringLiteral("insert into [USUARIOS_PRIN] (usua_usu, nomb_usu, acce_usu, tipo_usu, usua_rgt_grup) "
                              "values ('BANCO', 'BANCO', '9', 'U', %1) returning usua_rgt")
                   .arg(group));
    run("update [PARAMETR_PRIN] set fech_par_supe = current_date where usua_rgt = 0");
    run("insert into [PARAMETR_PRIN] (usua_rgt, fech_par_infe, fech_par_supe) select 0, current_date - 365, "
        "current_date where not exists (select 1 from [PARAMETR_PRIN] where usua_rgt = 0)");
    run("insert into [TIPOENTI_PRIN] (tent_ten, nomb_ten) select t, t from (values ('CLI'), ('PRV')) v(t) where not "
        "exists (select 1 from [TIPOENTI_PRIN] where tent_ten = t)");
    run("insert into [ENTIDADE_PRIN] (tent_ent, enti_ent, nomb_ent) values ('PRV', 'BZ001', 'PROVEEDOR BANCO')");
    s.entity = q("insert into [ENTIDADE_PRIN] (tent_ent, enti_ent, nomb_ent) values ('CLI', 'BZ001', 'CLIENTE BANCO') "
                 "returning enti_rgt");
    run(QStringLiteral("insert into [ENTIDADE_DETA] (enti_rgt) select %1 where not exists "
                       "(select 1 from [ENTIDADE_DETA] where enti_rgt = %1)")
            .arg(s.entity));
    if (q("select count(*) from [AREATCOM_PRIN] where atcm_atc = 'MNV'") == QLatin1String("0"))
        run("insert into [AREATCOM_PRIN] (atcm_atc, nomb_atc, acci_atc) values ('MNV', 'VENTAS', "
            "'NUEVO,ABRIR,AUTORIZAR,VER,ANULAR,ELIMINAR,IMPRIMIR,VISTAPRELIMINAR,ENVIAR,EXPORTAR,')");
    if (q("select count(*) from [AREATCOM_OBJE] where atcm_ato = 'MNV'") == QLatin1String("0"))
        run("insert into [AREATCOM_OBJE] (atcm_ato) values ('MNV')");
    s.condition = q("insert into [CONDPAGO_PRIN] (cond_cnd, nomb_cnd, tipo_cnd, rest_cnd) values ('BZ01', 'CUENTA "
                    "CORRIENTE', 'M', 1) returning cond_rgt");
    run(QStringLiteral("insert into [CONDPAGO_USUA] (cond_rgt, usua_rgt) values (%1, %2), (%1, %3)")
            .arg(s.condition, other, group));
    s.type = q("insert into [TIPOCOMP_PRIN] (tcom_tcm, nomb_tcm, atcm_tcm, ccte_tcm, emis_tcm, nume_tcm, rest_tcm) "
               "values ('BZF', 'FACTURA BANCO', 'MNV', 1, 0, 'NBZF', 1) returning tcom_rgt");
    run(QStringLiteral("insert into [TIPOCOMP_USUA] (tcom_rgt, usua_rgt) values (%1, %2), (%1, %3)")
            .arg(s.type, other, s.user));
    run(QStringLiteral("insert into [TIPOCOMP_DETA] (tcom_rgt) select %1 where not exists "
                       "(select 1 from [TIPOCOMP_DETA] where tcom_rgt = %1)")
            .arg(s.type));
    run("insert into [NUMERADO_PRIN] (nume_num, ulti_num) values ('NBZF', 0)");
    run("insert into [TIPOARTI_PRIN] (tart_tar, nomb_tar) select 'BZA', 'BANCO' where not exists "
        "(select 1 from [TIPOARTI_PRIN] where tart_tar = 'BZA')");
    s.article = q("insert into [ARTICULO_PRIN] (arti_art, nomb_art, tart_rgt, tart_art) select 'BZ1', 'TORNILLO', "
                  "tart_rgt, tart_tar from [TIPOARTI_PRIN] where tart_tar = 'BZA' returning arti_rgt");
    return s;
}

// The invoice as the form holds it: 50 lines of 4 × 25, their tax and one due date.
DocumentView invoice(const Scene& s)
{
    DocumentView v;
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    v.fields = {{"Comm_bar", "Nuevo"},
                {"Atcm_fij", "MNV"},
                {"Sucu_fij", "B"},
                {"Pant_fij", "ART,VAL,VEN,"},
                {"Clav_fij_form", "TIP,NUM,PUN,"},
                {"Txxx_cbx", "BZF"},
                {"Tcom_rgx", s.type},
                {"Emis_trb", "0001"},
                {"Nume_trb", "00000000"},
                {"Tent_trb", "CLI"},
                {"Enti_trb", "BZ001"},
                {"Enti_rgx", s.entity},
                {"Nomb_trb_enti", "CLIENTE BANCO"},
                {"Fech_trb", today},
                {"Mone_cbx", "P"},
                {"Cond_cbx", s.condition},
                {"Pari_trb", "1"},
                {"Subt_trb", QString::number(Lines * 100)},
                {"Tota_trb", QString::number(Lines * 121)}};
    docwriters::Rows lines;
    for (int i = 0; i < Lines; ++i) {
        QStringList line(25);
        line[0] = QStringLiteral("ART");
        line[1] = QStringLiteral("BZ1");
        line[2] = s.article;
        line[3] = QStringLiteral("TORNILLO");
        line[4] = QStringLiteral("4");
        line[5] = QStringLiteral("25");
        lines << line;
    }
    v.lists.insert(QStringLiteral("Arti_hoj_comp"), lines);
    v.lists.insert(QStringLiteral("Impu_lvw"),
                   {{"IV21", "IVA 21", QString::number(Lines * 100), "21", QString::number(Lines * 21)}});
    v.lists.insert(QStringLiteral("Venc_hoj"),
                   {{"0001", QDate::currentDate().addDays(30).toString(QStringLiteral("dd/MM/yyyy")),
                     QString::number(Lines * 121), ""}});
    return v;
}

// The server's control of the document before the lock, called directly with the document's
// arguments and packets, as every confirmation must call it: no refusal. The activity window shows
// it as it shows every confirmation's control.
bool controlled(const DocumentView& v, const Scene& s)
{
    const auto key = [](const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); };
    const QDate date = presave::viewDate(v.field("Fech_trb"));
    const QList<QVariant> args{Act::Nuevo,
                               QVariant(),
                               key(v.field("Tcom_rgx")),
                               key(v.field("Emis_trb")),
                               key(v.field("Nume_trb")),
                               key(v.field("Tent_trb")),
                               key(v.field("Enti_rgx")),
                               date.toString(QStringLiteral("yyyy-MM-dd")),
                               Lite_num(v.field("Tota_trb")),
                               QVariant(),
                               key(v.field("Cond_cbx")),
                               key(v.field("Mone_cbx")),
                               QVariant(),
                               QVariant(),
                               key(presave::Pqt_venc(v.rows(QStringLiteral("Venc_hoj")))),
                               QVariant(),
                               QVariant(),
                               QVariant(),
                               QVariant(),
                               QVariant(),
                               QString::number(presave::Arti_cnt(v.rows(QStringLiteral("Arti_hoj_comp")))),
                               key(s.user)};
    // The activity window opens while the server checks, with the control's first line.
    const Recordset check = Ejec_rst(QStringLiteral("ControlaComprobante"), args, [] {
        presave::activity(QStringLiteral("I"), QStringLiteral("Control Previo a la Incorporación del Comprobante"));
    });
    if (!check.isOpen() || !(check.eof() || check.text(0).isEmpty()))
        return false;
    // The control's further lines: the repeated values of both value lists, the application.
    for (const char* line : {"Valores", "Valores", "Aplicación"})
        presave::activity(QString(), QString::fromUtf8(line));
    presave::activity(QStringLiteral("F"), QString());
    return true;
}

// When the direct calls' last save ended its lock, read the print settings and renewed the
// session: the steps the form's confirmation is cut in.
struct DirectSteps {
    Clock::time_point saved, read, renewed;
};
DirectSteps directSteps;

// The same writer calls the form's save makes, called directly under the lock: the number drawn
// with the header, the parts, and the work log's entry of the confirmation, the same rows; with
// the work every confirmation does around the lock: the server's control before it, the type's
// print settings read after it, and the shared session renewed at the end; and the activity
// window a user who keeps it ticked is shown from the control to the end of the save, with the
// control's lines.
bool direct(const DocumentView& v, const Scene& s, FrmGENE* form)
{
    std::optional<ActivityHold> activity(std::in_place);
    if (!controlled(v, s))
        return false;
    int key = 0;
    const bool saved =
        Grab_exc(nullptr, QStringLiteral("FRMVENT"),
                 [&] {
                     docaccept::Draw draw;
                     draw.point = v.field("Emis_trb");
                     draw.entityKey = v.field("Enti_rgx");
                     draw.codeAfter = docarea::Comp_com(QString(), QString(), v.field("Emis_trb"), v.field("Enti_trb"),
                                                        v.field("Clav_fij_form"));
                     draw.width = 8;
                     const docaccept::NewHeader made =
                         docaccept::Grab_new(docaccept::Head_arg(v, Act::Nuevo, v.field("Txxx_cbx"), s.user), &draw);
                     if (made.key <= 0 || !docwriters::Grab_par(docaccept::Part_doc(v), made.key))
                         return false;
                     key = made.key;
                     // The entry of the log names the type as its combo shows it, code and name.
                     Agre_trb(form, Act::Nuevo,
                              v.field("Txxx_cbx") + QStringLiteral("  FACTURA BANCO  Nº ") + v.field("Emis_trb")
                                  + made.number + QStringLiteral("  (") + v.field("Nomb_trb_enti") + QLatin1Char(')'));
                     return true;
                 })
        == SaveResult::Committed;
    activity.reset();
    directSteps.saved = Clock::now();
    if (!saved)
        return false;
    const Recordset settings = Abre_rst(QStringLiteral("select * from ->ConsultaComprobante(%1,Null,'I')").arg(key));
    directSteps.read = Clock::now();
    const bool renewed = settings.isOpen() && !settings.eof() && Cnx_prin->renew();
    directSteps.renewed = Clock::now();
    return renewed;
}

// Writes the view into the form's controls by name after "Nuevo", as the header steps and the
// sections leave them: what the user's typing did before the confirmation.
void fillForm(FrmGENE* form, const DocumentView& v)
{
    form->choose(Act::Nuevo);
    form->Situacion()->setFocus();
    QApplication::processEvents();
    // The combos first, as the user picks them: a choice proposes values to boxes (the currency
    // its parity) that the boxes typed after it then hold. In the view's own order the outcome
    // changed from run to run.
    for (const bool combos : {true, false})
        for (auto it = v.fields.cbegin(); it != v.fields.cend(); ++it) {
            QWidget* w = form->findChild<QWidget*>(it.key());
            auto* combo = qobject_cast<QComboBox*>(w);
            if (combos != (combo != nullptr))
                continue;
            if (auto* box = qobject_cast<QLineEdit*>(w))
                box->setText(it.value());
            else if (auto* label = qobject_cast<QLabel*>(w))
                label->setText(it.value());
            else if (auto* date = qobject_cast<QDateEdit*>(w))
                date->setDate(QDate::fromString(it.value(), QStringLiteral("dd/MM/yyyy")));
            else if (combo) {
                if (combo->findData(it.value()) < 0 && Codi_cbx(combo).text() != it.value())
                    Agre_cbx(combo, it.value(), it.value());
                Sele_cbx(combo, it.value());
            }
        }
    for (auto it = v.lists.cbegin(); it != v.lists.cend(); ++it) {
        QWidget* w = form->findChild<QWidget*>(it.key());
        if (auto* grid = qobject_cast<QTableWidget*>(w)) {
            grid->setRowCount(int(it.value().size()));
            for (int r = 0; r < it.value().size(); ++r)
                for (int c = 0; c < it.value()[r].size() && c < grid->columnCount(); ++c)
                    grid->setItem(r, c, new QTableWidgetItem(it.value()[r][c]));
        } else if (auto* list = qobject_cast<QTreeWidget*>(w)) {
            list->clear();
            for (const QStringList& r : it.value())
                list->addTopLevelItem(new QTreeWidgetItem(r));
        }
    }
    // A new document's number is drawn at the save: the box is not checked on leaving.
    form->findChild<QLineEdit*>(QStringLiteral("Nume_trb"))->setReadOnly(true);
    // Between the last keystroke and the click the window system has drawn what was typed.
    QApplication::processEvents();
}

bool throughForm(FrmGENE* form, const DocumentView& v)
{
    fillForm(form, v);
    return form->Aceptacion_Gene(Act::Nuevo);
}

FrmGENE* openForm()
{
    Abre_prs(QStringLiteral("RAAA"));
    QApplication::processEvents();
    auto* form = qobject_cast<FrmGENE*>(documentForm(QStringLiteral("RAAA")));
    if (!form) {
        std::fprintf(stderr, "El formulario de ventas no se abrió\n");
        std::exit(1);
    }
    return form;
}

// The form's confirmation alone (its checks, the lock, the writers, the clearing after it) is
// what compares with the direct calls; the filling before it is timed apart. The confirmation is
// cut where it can be seen from outside: the lock held (from its grant to the commit's reply: the
// writers, the log's entry, the commit), the output read after it (the accept's output hook), the
// finish after that (the form cleared, the session renewed); outside the lock held, the rest
// (closing the empty panels, the field checks, the pre-save check; the queue, the lock's request
// and the leaving of the queue, which the direct calls pay too). Each confirmation follows one
// save by the direct calls, so that the machine's drift falls on both sides alike; and before
// each save of either side the program's event loop has run, as it runs between two saves: the
// windows the last one showed and hid are drawn and hidden (the form's filling runs it).
struct FormTimes {
    double fill = 0, accept = 0, before = 0, held = 0, output = 0, finish = 0;
    // The direct calls' time, and of it the lock held, the settings read and the renewal.
    double direct = 0, directHeld = 0, directOutput = 0, directFinish = 0;
};
FormTimes timedForm(FrmGENE* form, const DocumentView& v, const Scene& s, int count)
{
    FormTimes t;
    Clock::time_point outputStart, outputEnd;
    const auto kept = acceptHooks().Comp_imp;
    acceptHooks().Comp_imp = [&](FrmGENE& f, const QString& action, int key, int typeKey, int related) {
        outputStart = Clock::now();
        if (kept)
            kept(f, action, key, typeKey, related);
        else
            Comp_imp(action, key, typeKey, related);
        outputEnd = Clock::now();
    };
    for (int i = 0; i < count; ++i) {
        // In the action, as the form is when it confirms: the work log names its area so.
        form->choose(Act::Nuevo);
        QApplication::processEvents();
        const auto directStart = Clock::now();
        if (!direct(v, s, form)) {
            std::fprintf(stderr, "Una grabación falló\n");
            std::exit(1);
        }
        t.direct += seconds(Clock::now() - directStart);
        t.directHeld += lastSaveLockHoldMs() / 1000;
        t.directOutput += seconds(directSteps.read - directSteps.saved);
        t.directFinish += seconds(directSteps.renewed - directSteps.read);
        const auto start = Clock::now();
        fillForm(form, v);
        const auto filled = Clock::now();
        if (!form->Aceptacion_Gene(Act::Nuevo)) {
            std::fprintf(stderr, "Una grabación falló\n");
            std::exit(1);
        }
        const auto end = Clock::now();
        const double held = lastSaveLockHoldMs() / 1000;
        t.fill += seconds(filled - start);
        t.accept += seconds(end - filled);
        t.held += held;
        t.before += seconds(outputStart - filled) - held;
        t.output += seconds(outputEnd - outputStart);
        t.finish += seconds(end - outputEnd);
    }
    acceptHooks().Comp_imp = kept;
    for (double* step : {&t.fill, &t.accept, &t.before, &t.held, &t.output, &t.finish, &t.direct, &t.directHeld,
                         &t.directOutput, &t.directFinish})
        *step /= count;
    return t;
}

// Two steps of the confirmation timed alone on the filled form, to tell where the form's extra
// goes: the pre-save check (the reading of the form and the server's control) and the clearing
// after the save (the form emptied, the session renewed). Of each, the part that is there for
// users and the shared session: the activity window opened and closed, the session renewed.
struct StepTimes {
    double check = 0, reading = 0, clearing = 0, window = 0, renewal = 0;
};
StepTimes timedSteps(FrmGENE* form, const DocumentView& v, const Scene& s, int count)
{
    presave::Context context;
    context.userKey = s.user;
    context.userName = QStringLiteral("BANCO");
    context.currency = inicio().Mone_par;
    context.mask = inicio().Fevl_par;
    StepTimes t;
    for (int i = 0; i < count; ++i) {
        fillForm(form, v);
        auto start = Clock::now();
        DocumentView read = form->vista(true);
        t.reading += seconds(Clock::now() - start);
        if (!presave::Comp_ctr(read, Act::Nuevo, context)) {
            std::fprintf(stderr, "El control previo rechazó la factura\n");
            std::exit(1);
        }
        t.check += seconds(Clock::now() - start);
        start = Clock::now();
        Fina_abm(form);
        t.clearing += seconds(Clock::now() - start);
        start = Clock::now();
        presave::activity(QStringLiteral("I"), QStringLiteral("Control Previo a la Incorporación del Comprobante"));
        presave::activity(QStringLiteral("F"), QString());
        t.window += seconds(Clock::now() - start);
        start = Clock::now();
        if (!Cnx_prin->renew()) {
            std::fprintf(stderr, "La sesión no se renovó\n");
            std::exit(1);
        }
        t.renewal += seconds(Clock::now() - start);
    }
    for (double* step : {&t.check, &t.reading, &t.clearing, &t.window, &t.renewal})
        *step /= count;
    return t;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen windows' notes about sizes and raising are not the run's business.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type != QtDebugMsg && type != QtWarningMsg && type != QtInfoMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    const int count = argc > 1 ? std::max(5, std::atoi(argv[1])) : 40;
    if (!openEnvironment())
        return 1;
    const Scene scene = seed();
    par().Urgt_par = scene.user;
    par().Usua_par = QStringLiteral("BANCO");
    par().Acce_par = QStringLiteral("9");
    // What the login reads: the environment's general parameters (its main currency, its masks).
    FrmPGEN::Leer_par(scene.user.toInt());
    inicio().Exit_par = false;
    inicio().Mens_par = false;
    inicio().loggedIn = true;
    const DocumentView view = invoice(scene);
    Cier_cnx(Cnx_prin); // the workstations are forked without it

    // One workstation: the form's path against the direct calls, in turn.
    const auto workstation = [&](int argc2, char** argv2, const std::function<void(FrmGENE*)>& work) {
        QApplication app(argc2, argv2);
        if (!openEnvironment())
            _exit(1);
        documents::registerForms();
        FrmMDIS frame;
        frame.show();
        QApplication::processEvents();
        work(openForm());
    };

    int pipeFd[2];
    if (pipe(pipeFd) != 0)
        return 1;
    if (fork() == 0) {
        workstation(argc, argv, [&](FrmGENE* form) {
            std::vector<double> viaForm, viaCalls, filling, checks, clearings, windows, renewals, befores, helds,
                outputs, finishes, directHelds, readings, directOutputs, directFinishes;
            for (int r = 0; r < 3; ++r) {
                const FormTimes t = timedForm(form, view, scene, count);
                viaCalls.push_back(t.direct);
                directHelds.push_back(t.directHeld);
                directOutputs.push_back(t.directOutput);
                directFinishes.push_back(t.directFinish);
                viaForm.push_back(t.accept);
                filling.push_back(t.fill);
                befores.push_back(t.before);
                helds.push_back(t.held);
                outputs.push_back(t.output);
                finishes.push_back(t.finish);
                const StepTimes steps = timedSteps(form, view, scene, count);
                checks.push_back(steps.check);
                clearings.push_back(steps.clearing);
                windows.push_back(steps.window);
                renewals.push_back(steps.renewal);
                readings.push_back(steps.reading);
            }
            // What each side sends for one invoice, statement by statement.
            fillForm(form, view);
            const QStringList formSent = tracedStatements([&] {
                if (!form->Aceptacion_Gene(Act::Nuevo))
                    _exit(1);
            });
            form->choose(Act::Nuevo);
            const QStringList directSent = tracedStatements([&] {
                if (!direct(view, scene, form))
                    _exit(1);
            });
            std::printf("Sentencias de una factura: %lld por el formulario, %lld por las llamadas directas\n",
                        static_cast<long long>(formSent.size()), static_cast<long long>(directSent.size()));
            // A statement the direct calls send too, but for the keys and numbers in it, is no extra.
            const auto shape = [](QString line) {
                return line.replace(QRegularExpression(QStringLiteral("\\d+")), QStringLiteral("#"));
            };
            QStringList directShapes;
            for (const QString& line : directSent)
                directShapes << shape(line);
            for (const QString& line : formSent)
                std::printf("  %s %s\n", directShapes.contains(shape(line)) ? " " : "+", qPrintable(line.left(130)));
            std::fflush(stdout);
            // Two invoices through the form and one by the direct calls: the direct one must leave
            // the same rows, but for what differs between two of the form's.
            const auto last = [] { return q("select max(comp_rgt) from [COMPROBA_PRIN]").toInt(); };
            // The codes these saves draw are held by documents of another branch, which must not
            // stop them.
            run(QStringLiteral("insert into [COMPROBA_PRIN] (sucu_com, comp_com, tcom_rgt, tcom_com, punt_com, "
                               "nume_com) select 'A', replace(rtrim(c.comp_com), rtrim(c.nume_com), "
                               "lpad((n.ulti_num + g)::text, 8, '0')), c.tcom_rgt, c.tcom_com, c.punt_com, "
                               "lpad((n.ulti_num + g)::text, 8, '0') from (select * from [COMPROBA_PRIN] where "
                               "tcom_rgt = %1 order by comp_rgt desc limit 1) c, [NUMERADO_PRIN] n, "
                               "generate_series(1, 3) g where n.nume_num = 'NBZF'")
                    .arg(scene.type));
            int viaFormKeys[2] = {0, 0};
            for (int& key : viaFormKeys) {
                if (!throughForm(form, view))
                    _exit(1);
                key = last();
            }
            form->choose(Act::Nuevo);
            if (!direct(view, scene, form))
                _exit(1);
            qsizetype logged = 0;
            const QList<QJsonObject> log =
                jsonRows("select to_jsonb(t) from trabajos_prin t order by trab_trb desc limit 3");
            const bool same = sameDocument("filas de la factura, formulario y llamadas directas", viaFormKeys[0],
                                           viaFormKeys[1], last())
                              && log.size() == 3
                              && sameThree("registro de trabajos", QStringLiteral("trabajos_prin"), {log[2]}, {log[1]},
                                           {log[0]}, &logged);
            if (same)
                std::printf("  registro de trabajos de las mismas grabaciones: %lld valores, los mismos de ambos "
                            "lados\n",
                            static_cast<long long>(logged));
            std::fflush(stdout);
            const double ratio[16] = {
                median(viaForm),     median(viaCalls),  median(filling),       same ? 1.0 : 0.0,
                median(checks),      median(clearings), median(windows),       median(renewals),
                median(befores),     median(helds),     median(outputs),       median(finishes),
                median(directHelds), median(readings),  median(directOutputs), median(directFinishes)};
            (void)write(pipeFd[1], ratio, sizeof ratio);
        });
        _exit(0);
    }
    close(pipeFd[1]);
    double one[16] = {};
    int status = 0;
    if (read(pipeFd[0], one, sizeof one) != sizeof one || wait(&status) < 0) {
        std::fprintf(stderr, "La estación sola falló (%d)\n", status);
        return 1;
    }
    std::printf("Factura de %d líneas, %d grabaciones por vuelta, mediana de 3 vueltas\n", Lines, count);
    std::printf("  por el formulario:   %8.2f ms (además, llenarlo tras \"Nuevo\": %.2f ms)\n", one[0] * 1000,
                one[2] * 1000);
    std::printf("  llamadas directas:   %8.2f ms\n", one[1] * 1000);
    std::printf("  de lo que el formulario añade: control previo %.2f ms (de ello, leer el formulario %.2f ms), "
                "limpieza tras grabar %.2f ms\n",
                one[4] * 1000, one[13] * 1000, one[5] * 1000);
    std::printf("    (la ventana de actividad abierta y cerrada sola: %.2f ms; la sesión renovada sola: %.2f ms)\n",
                one[6] * 1000, one[7] * 1000);
    std::printf("  paso a paso, formulario / llamadas directas:\n");
    const auto step = [](const char* what, double form, double direct) {
        std::printf("    %-66s %7.2f / %7.2f ms\n", what, form * 1000, direct * 1000);
    };
    step("fuera del bloqueo tomado (paneles, controles, control previo, cola)", one[8],
         one[1] - one[12] - one[14] - one[15]);
    step("bloqueo tomado (escritores, registro de trabajos, commit)", one[9], one[12]);
    step("salida tras el bloqueo (los ajustes de impresión del tipo)", one[10], one[14]);
    step("fin (el formulario limpio, la sesión renovada)", one[11], one[15]);
    if (one[3] != 1.0)
        return 1;

    // Eight workstations accepting at once through the form.
    std::vector<pid_t> pids;
    const auto start = Clock::now();
    for (int w = 0; w < Workstations; ++w) {
        const pid_t pid = fork();
        if (pid == 0) {
            workstation(argc, argv, [&](FrmGENE* form) {
                for (int i = 0; i < count; ++i)
                    if (!throughForm(form, view))
                        _exit(1);
            });
            _exit(0);
        }
        pids.push_back(pid);
    }
    bool ok = true;
    for (const pid_t pid : pids) {
        int status = 0;
        waitpid(pid, &status, 0);
        ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    const double secs = seconds(Clock::now() - start);
    if (!ok || !openEnvironment()) {
        std::fprintf(stderr, "Una estación falló\n");
        return 1;
    }
    const QString twice = q(QStringLiteral("select count(*) from (select comp_com from [COMPROBA_PRIN] where "
                                           "tcom_rgt = %1 group by sucu_com, comp_com having count(*) > 1) d")
                                .arg(scene.type));
    std::printf("%d estaciones a la vez: %.1f facturas/s; números repetidos: %s\n", Workstations,
                Workstations * count / secs, qPrintable(twice));
    // Written apart from the form and the writers: every invoice of the type saved in the form's
    // branch, of the customer and not of the supplier of its code, numbered 1 to the numerator's
    // last with none missing or twice; the other branch's three documents still there.
    const QString invoices = q(QStringLiteral("select concat_ws(' ', count(*), count(distinct nume_com), "
                                              "min(nume_com), max(nume_com), string_agg(distinct enti_rgt::text, "
                                              "',')) from [COMPROBA_PRIN] where tcom_rgt = %1 and sucu_com = 'B'")
                                   .arg(scene.type));
    const int last = q("select ulti_num from [NUMERADO_PRIN] where nume_num = 'NBZF'").toInt();
    const QString wanted =
        QStringLiteral("%1 %1 00000001 %2 %3").arg(last).arg(last, 8, 10, QLatin1Char('0')).arg(scene.entity);
    const QString others = q(
        QStringLiteral("select count(*) from [COMPROBA_PRIN] where tcom_rgt = %1 and sucu_com <> 'B'").arg(scene.type));
    std::printf("Control: facturas «%s» (esperadas «%s»), %s de la otra sucursal (esperados 3)\n", qPrintable(invoices),
                qPrintable(wanted), qPrintable(others));
    goal("factura de 50 líneas, formulario / llamadas directas", one[0] / one[1], 1.30);
    return twice == QLatin1String("0") && invoices == wanted && others == QLatin1String("3") ? goalsStatus() : 1;
}
