// A workstation for the network tests: a program of its own, with its own settings and its own
// connection, driven by one command a line on its input and answering one line each ("ok ..."
// or "error ..."). A message box is written as a line "caja <text>" and answered OK; where the
// program would end it writes "fin" and exits.
//
//   conectar SERVER DATABASE AUTHORITY PASSWORD   opens Cnx_prin as "postgres"
//   entrar USER PASSWORD                          the login check and the record of the log-in
//   grabar N                                      N saves under the lock, each a new number
//   enviar USERKEY SUBJECT                        a message to the user
//   recibir                                       the message poll: the subject handed over
//   salir
#include "core/literals.h"
#include "core/login.h"
#include "core/params.h"
#include "core/savelock.h"
#include "core/sqlexec.h"
#include "core/startup.h"
#include "core/ui.h"
#include "framework/messages.h"

#include <QApplication>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>

using namespace velmor;

namespace {

void answer(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

class LineUi final : public Ui {
public:
    int messageBox(const QString& text, int) override
    {
        answer(QStringLiteral("caja ") + QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        return Answer::Ok;
    }
    void processEvents() override {}
    [[noreturn]] void endProgram() override
    {
        answer(QStringLiteral("fin"));
        std::_Exit(3);
    }
};

QString run(const QStringList& w)
{
    const QString command = w.value(0);
    if (command == QLatin1String("conectar") && w.size() == 5) {
        writeServerAuthority(w[3]);
        par().Snam_par = w[1];
        par().switches.insert(QStringLiteral("SU"), QStringLiteral("postgres"));
        par().switches.insert(QStringLiteral("SP"), w[4]);
        par().Base_par = w[2];
        Abre_cnx(Cnx_prin, w[2]);
        return QStringLiteral("ok");
    }
    if (command == QLatin1String("entrar") && w.size() == 3) {
        const LoginCheck r = Ingr_chk(w[1], w[2], QDate::currentDate());
        if (!r.answered || r.userKey.isEmpty() || !r.error.isEmpty())
            return QStringLiteral("error ") + r.error;
        par().Usua_par = w[1];
        par().Urgt_par = r.userKey;
        par().Acce_par = r.level;
        Nomb_cnx();
        return recordLogin(r.userKey) ? QStringLiteral("ok ") + r.userKey : QStringLiteral("error");
    }
    if (command == QLatin1String("grabar") && w.size() == 2) {
        for (int i = 0; i < w[1].toInt(); ++i) {
            const SaveResult r = Grab_exc(nullptr, QStringLiteral("FRMRED"), [] {
                // Only the lock keeps two workstations from taking the same number.
                return Grab_sql(
                    QStringLiteral("insert into numeros_red (nume, usua) select coalesce(max(nume), 0) + 1, "
                                   "%1 from numeros_red")
                        .arg(Lite_txt(par().Usua_par)));
            });
            if (r != SaveResult::Committed)
                return QStringLiteral("error grabación %1").arg(i);
        }
        return QStringLiteral("ok");
    }
    if (command == QLatin1String("enviar") && w.size() == 3) {
        const int key = Agre_mns(w[1].toInt(), {}, w[2], QStringLiteral("Texto"), {}, 0, QStringLiteral("M"), 0, {},
                                 par().Urgt_par.toInt(), {}, 0);
        return key > 0 ? QStringLiteral("ok %1").arg(key) : QStringLiteral("error");
    }
    if (command == QLatin1String("recibir")) {
        QStringList args{par().Urgt_par};
        const int key = Ejec_ret(QStringLiteral("HayMensajes"), args).toInt();
        return key > 0 ? QStringLiteral("ok ") + Nota_lee(key).subject : QStringLiteral("error sin mensajes");
    }
    return QStringLiteral("error orden desconocida");
}

} // namespace

int main(int argc, char** argv)
{
    // The save lock's waiting window is a widget: the workstation has a screen nobody sees.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    LineUi lineUi;
    setUi(&lineUi);
    QTextStream in(stdin);
    for (QString line; in.readLineInto(&line);) {
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.value(0) == QLatin1String("salir"))
            break;
        answer(run(words));
    }
    Cier_cnx(Cnx_prin);
    return 0;
}
