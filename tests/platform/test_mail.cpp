#include "platform/mail/mail.h"
#include "platform/mail/passwordstore.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QThread>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <memory>

using namespace velmor;

namespace {

// Listening socket on 127.0.0.1 with a port of the system's choice. Plain sockets and
// QSocketNotifier: the tests link Qt Core only.
int listenLoopback(quint16* port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), len) != 0 || ::listen(fd, 8) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
        ADD_FAILURE() << "no loopback socket";
        return -1;
    }
    *port = ntohs(a.sin_port);
    return fd;
}

// A connection of the sink: what arrives is handed on; writes are small and go at once.
class Peer : public QObject {
public:
    Peer(int fd, std::function<void(Peer*, const QByteArray&)> onData) : fd_(fd), notifier_(fd, QSocketNotifier::Read)
    {
        connect(&notifier_, &QSocketNotifier::activated, this, [this, onData] {
            char buf[65536];
            const ssize_t n = ::recv(fd_, buf, sizeof buf, MSG_DONTWAIT);
            if (n > 0)
                onData(this, QByteArray(buf, n));
            else if (n == 0 || (errno != EAGAIN && errno != EINTR))
                close();
        });
    }
    ~Peer() override { close(); }
    void write(const QByteArray& b)
    {
        if (fd_ >= 0)
            (void)::send(fd_, b.constData(), size_t(b.size()), MSG_NOSIGNAL);
    }
    void close()
    {
        notifier_.setEnabled(false);
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
    QSocketNotifier notifier_;
};

// A small SMTP server on loopback, driven by the event loop of the test thread. It keeps
// what each session delivered.
class SmtpSink : public QObject {
public:
    struct Delivery {
        QByteArray user, pass, from, data;
        QList<QByteArray> rcpt;
    };

    QByteArray password; // empty: no AUTH offered
    QByteArray refused;  // RCPT of this mailbox gets 550
    bool silent = false; // accepts the connection and never speaks
    int connections = 0;
    QList<Delivery> delivered;

    SmtpSink() : fd_(listenLoopback(&port_)), notifier_(fd_, QSocketNotifier::Read)
    {
        connect(&notifier_, &QSocketNotifier::activated, this, [this] {
            const int c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (c < 0)
                return;
            ++connections;
            auto* s = new Peer(c, [this](Peer* p, const QByteArray& b) { read(p, b); });
            s->setParent(this);
            sessions_.insert(s, Session{});
            if (!silent)
                s->write("220 sumidero ESMTP\r\n");
        });
    }
    ~SmtpSink() override
    {
        notifier_.setEnabled(false);
        ::close(fd_);
    }
    quint16 port() const { return port_; }

private:
    enum class Mode { Command, Data, AuthPlain, LoginUser, LoginPass };
    struct Session {
        QByteArray buffer;
        Mode mode = Mode::Command;
        Delivery d;
    };

    void checkAuth(Peer* s, Session& ss)
    {
        s->write(ss.d.pass == password && !ss.d.user.isEmpty() ? "235 2.7.0 Aceptado\r\n"
                                                               : "535 5.7.8 Authentication failed\r\n");
    }

    void plain(Peer* s, Session& ss, const QByteArray& b64)
    {
        const QList<QByteArray> f = QByteArray::fromBase64(b64).split('\0');
        ss.d.user = f.value(1);
        ss.d.pass = f.value(2);
        checkAuth(s, ss);
    }

    void read(Peer* s, const QByteArray& bytes)
    {
        Session& ss = sessions_[s];
        ss.buffer += bytes;
        qsizetype nl;
        while ((nl = ss.buffer.indexOf("\r\n")) >= 0) {
            QByteArray line = ss.buffer.left(nl);
            ss.buffer.remove(0, nl + 2);
            line_(s, ss, line);
        }
    }

    void line_(Peer* s, Session& ss, QByteArray line)
    {
        switch (ss.mode) {
        case Mode::Data:
            if (line == ".") {
                ss.mode = Mode::Command;
                delivered.append(ss.d);
                ss.d.data.clear();
                ss.d.rcpt.clear();
                s->write("250 2.0.0 En cola\r\n");
            } else {
                if (line.startsWith('.'))
                    line.remove(0, 1);
                ss.d.data += line + "\r\n";
            }
            return;
        case Mode::AuthPlain:
            ss.mode = Mode::Command;
            plain(s, ss, line);
            return;
        case Mode::LoginUser:
            ss.d.user = QByteArray::fromBase64(line);
            ss.mode = Mode::LoginPass;
            s->write("334 UGFzc3dvcmQ6\r\n");
            return;
        case Mode::LoginPass:
            ss.d.pass = QByteArray::fromBase64(line);
            ss.mode = Mode::Command;
            checkAuth(s, ss);
            return;
        case Mode::Command:
            break;
        }
        const QByteArray verb = line.left(4).toUpper();
        const QByteArray arg = line.mid(5).trimmed();
        auto mailbox = [&] { return arg.mid(arg.indexOf('<') + 1, arg.indexOf('>') - arg.indexOf('<') - 1); };
        if (verb == "EHLO")
            s->write("250-sumidero\r\n" + (password.isEmpty() ? QByteArray() : "250-AUTH PLAIN LOGIN\r\n")
                     + "250 8BITMIME\r\n");
        else if (verb == "HELO")
            s->write("250 sumidero\r\n");
        else if (verb == "AUTH" && arg.toUpper().startsWith("PLAIN")) {
            const QByteArray ir = arg.mid(5).trimmed();
            if (ir.isEmpty()) {
                ss.mode = Mode::AuthPlain;
                s->write("334 \r\n");
            } else {
                plain(s, ss, ir);
            }
        } else if (verb == "AUTH" && arg.toUpper().startsWith("LOGIN")) {
            ss.mode = Mode::LoginUser;
            s->write("334 VXNlcm5hbWU6\r\n");
        } else if (verb == "MAIL") {
            ss.d.from = mailbox();
            s->write("250 2.1.0 OK\r\n");
        } else if (verb == "RCPT") {
            if (mailbox() == refused) {
                s->write("550 5.1.1 Buzón inexistente\r\n");
            } else {
                ss.d.rcpt.append(mailbox());
                s->write("250 2.1.5 OK\r\n");
            }
        } else if (verb == "DATA") {
            ss.mode = Mode::Data;
            s->write("354 Adelante\r\n");
        } else if (verb == "RSET" || verb == "NOOP") {
            s->write("250 OK\r\n");
        } else if (verb == "QUIT") {
            s->write("221 Adiós\r\n");
            s->close();
        } else {
            s->write("502 5.5.2 No implementado\r\n");
        }
    }

    quint16 port_ = 0;
    int fd_;
    QSocketNotifier notifier_;
    QHash<Peer*, Session> sessions_;
};

// libcurl blocks: it runs in a worker thread while this thread serves the sink.
bool sendNow(const mail::Settings& settings, const QString& password, const mail::Message& m, QString* error)
{
    bool ok = false;
    std::unique_ptr<QThread> t(QThread::create([&] { ok = mail::send(settings, password, m, error); }));
    QEventLoop loop;
    QObject::connect(t.get(), &QThread::finished, &loop, &QEventLoop::quit);
    t->start();
    loop.exec();
    t->wait();
    return ok;
}

mail::Settings sinkSettings(quint16 port)
{
    mail::Settings s;
    s.server = QStringLiteral("127.0.0.1");
    s.port = port;
    s.security = mail::Security::None;
    s.timeoutSeconds = 5;
    return s;
}

mail::Message simpleMessage()
{
    mail::Message m;
    m.from = QStringLiteral("recepcion@clinica.es");
    m.to = {QStringLiteral("paciente@correo.es")};
    m.subject = QStringLiteral("Cita");
    m.body = QStringLiteral("Hola.");
    return m;
}

// A received message taken apart: unfolded headers and the body.
struct Parsed {
    QByteArray head, body;
    QByteArray header(const QByteArray& name) const
    {
        QByteArray h = head;
        h.replace("\r\n ", " ").replace("\r\n\t", " ");
        for (const QByteArray& line : h.split('\n')) {
            const QByteArray l = line.trimmed();
            if (l.toLower().startsWith(name.toLower() + ':'))
                return l.mid(name.size() + 1).trimmed();
        }
        return {};
    }
};

Parsed parse(const QByteArray& data)
{
    const qsizetype sep = data.indexOf("\r\n\r\n");
    return {data.left(sep + 2), data.mid(sep + 4)};
}

// Every encoded word of the value decoded; text between them kept (whitespace between two
// words dropped, as the rule says).
QString decodeWords(const QByteArray& value)
{
    static const QRegularExpression word(QStringLiteral("=\\?UTF-8\\?B\\?([A-Za-z0-9+/=]*)\\?=(\\s+(?==\\?))?"));
    QByteArray out;
    const QString v = QString::fromLatin1(value);
    qsizetype last = 0;
    for (auto it = word.globalMatch(v); it.hasNext();) {
        const auto m = it.next();
        out += v.mid(last, m.capturedStart() - last).toLatin1();
        out += QByteArray::fromBase64(m.captured(1).toLatin1());
        last = m.capturedEnd();
    }
    out += v.mid(last).toLatin1();
    return QString::fromUtf8(out);
}

QByteArray decodeQuotedPrintable(QByteArray s)
{
    s.replace("=\r\n", "");
    QByteArray out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == '=' && i + 2 < s.size()) {
            out += QByteArray::fromHex(s.mid(i + 1, 2));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// The parts of a multipart body, each taken apart.
QList<Parsed> parts(const Parsed& p)
{
    static const QRegularExpression b(QStringLiteral("boundary=\"?([^\";]+)\"?"));
    const QByteArray boundary = "--" + b.match(QString::fromLatin1(p.header("Content-Type"))).captured(1).toLatin1();
    QList<Parsed> out;
    const QList<QByteArray> chunks = p.body.split('\n');
    QByteArray current;
    bool in = false;
    for (const QByteArray& raw : chunks) {
        const QByteArray line = raw.endsWith('\r') ? raw.chopped(1) : raw;
        if (line.startsWith(boundary)) {
            if (in)
                out.append(parse(current.chopped(2))); // the CRLF before the boundary is its own
            current.clear();
            in = !line.endsWith("--");
            continue;
        }
        if (in)
            current += line + "\r\n";
    }
    return out;
}

TEST(Mail, DeliversEnvelopeHeadersBodyAndAttachment)
{
    SmtpSink sink;
    QByteArray bytes;
    for (int i = 0; i < 1000; ++i)
        bytes += char(i * 37 % 256); // every byte value, CR, LF and NUL among them
    mail::Message m;
    m.from = QStringLiteral("Clínica Velmor <recepcion@clinica.es>");
    m.to = {QStringLiteral("José Pérez Muñoz <jose@correo.es>"), QStringLiteral("ana@correo.es")};
    m.cc = {QStringLiteral("\"Administración, S.L.\" <admin@clinica.es>")};
    m.bcc = {QStringLiteral("archivo@clinica.es")};
    m.subject = QStringLiteral(
        "Recordatorio de su cita del miércoles: traiga la tarjeta sanitaria y el informe de la ecografía");
    m.body = QStringLiteral("Estimado paciente:\nle recordamos su cita. Año 2024, señal €.\n.\nUn saludo.");
    m.htmlBody = QStringLiteral("<p>Le recordamos su cita.</p>");
    m.attachments = {{QStringLiteral("Informe año.pdf"), bytes, QStringLiteral("application/pdf")}};
    m.highImportance = true;
    m.returnReceipt = true;

    QString error;
    ASSERT_TRUE(sendNow(sinkSettings(sink.port()), QString(), m, &error)) << error.toStdString();
    ASSERT_EQ(sink.delivered.size(), 1);
    const SmtpSink::Delivery& d = sink.delivered.first();
    EXPECT_EQ(d.from, "recepcion@clinica.es");
    EXPECT_EQ(d.rcpt, (QList<QByteArray>{"jose@correo.es", "ana@correo.es", "admin@clinica.es", "archivo@clinica.es"}));
    EXPECT_FALSE(d.data.contains("archivo@clinica.es")) << "the blind copy shows in the message";

    const Parsed p = parse(d.data);
    for (const QByteArray& line : p.head.split('\n'))
        EXPECT_LE(line.size(), 998);
    EXPECT_EQ(decodeWords(p.header("Subject")), m.subject);
    EXPECT_EQ(decodeWords(p.header("To")), QStringLiteral("José Pérez Muñoz <jose@correo.es>, ana@correo.es"));
    EXPECT_EQ(decodeWords(p.header("Cc")), QStringLiteral("Administración, S.L. <admin@clinica.es>"));
    EXPECT_EQ(decodeWords(p.header("From")), QStringLiteral("Clínica Velmor <recepcion@clinica.es>"));
    EXPECT_EQ(p.header("Importance"), "High");
    EXPECT_EQ(p.header("X-Priority"), "1");
    EXPECT_TRUE(p.header("Disposition-Notification-To").endsWith("<recepcion@clinica.es>"));
    EXPECT_FALSE(p.header("Message-ID").isEmpty());
    EXPECT_FALSE(p.header("Date").isEmpty());
    EXPECT_FALSE(p.head.contains("Bcc"));

    const QList<Parsed> top = parts(p);
    ASSERT_EQ(top.size(), 2);
    const QList<Parsed> alternative = parts(top[0]);
    ASSERT_EQ(alternative.size(), 2);
    EXPECT_TRUE(alternative[0].header("Content-Type").startsWith("text/plain; charset=UTF-8"));
    EXPECT_EQ(QString::fromUtf8(decodeQuotedPrintable(alternative[0].body))
                  .replace(QLatin1String("\r\n"), QLatin1String("\n")),
              m.body);
    EXPECT_FALSE(alternative[0].body.contains("=0A")) << "line breaks sent as characters";
    EXPECT_TRUE(alternative[1].header("Content-Type").startsWith("text/html"));

    const Parsed& at = top[1];
    EXPECT_TRUE(at.header("Content-Type").startsWith("application/pdf"));
    EXPECT_TRUE(at.header("Content-Disposition").contains("filename*=UTF-8''Informe%20a%C3%B1o.pdf"))
        << at.header("Content-Disposition").constData();
    EXPECT_EQ(at.header("Content-Transfer-Encoding"), "base64");
    EXPECT_EQ(QByteArray::fromBase64(QByteArray(at.body).replace("\r\n", "")), bytes);
}

TEST(Mail, AuthenticatesWithTheStoredPasswordAndReportsAWrongOne)
{
    SmtpSink sink;
    sink.password = "clave-ñ-1";
    mail::Settings s = sinkSettings(sink.port());
    s.account = QStringLiteral("recepcion");
    mail::MemoryPasswordStore store;
    const QString key = mail::passwordKey(s.account, s.server);
    ASSERT_TRUE(store.write(key, QStringLiteral("clave-ñ-1"), nullptr));
    QString password, error;
    ASSERT_TRUE(store.read(key, &password, &error));

    ASSERT_TRUE(sendNow(s, password, simpleMessage(), &error)) << error.toStdString();
    ASSERT_EQ(sink.delivered.size(), 1);
    EXPECT_EQ(sink.delivered[0].user, "recepcion");
    EXPECT_EQ(sink.delivered[0].pass, "clave-ñ-1");

    EXPECT_FALSE(sendNow(s, QStringLiteral("otra"), simpleMessage(), &error));
    EXPECT_EQ(error, QStringLiteral("El servidor de correo rechazó la cuenta «recepcion» o su contraseña."));
    EXPECT_FALSE(error.contains(QLatin1String("otra")));
    EXPECT_EQ(sink.delivered.size(), 1);
}

TEST(Mail, ReportsTheRefusedRecipientAndSendsNothing)
{
    SmtpSink sink;
    sink.refused = "nadie@correo.es";
    mail::Message m = simpleMessage();
    m.cc = {QStringLiteral("nadie@correo.es")};
    QString error;
    EXPECT_FALSE(sendNow(sinkSettings(sink.port()), QString(), m, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("El servidor de correo rechazó el destinatario nadie@correo.es:")))
        << error.toStdString();
    EXPECT_TRUE(sink.delivered.isEmpty());
}

TEST(Mail, ReportsAnUnreachableOrSilentServerWithinTheTimeout)
{
    quint16 closed = 0;
    ::close(listenLoopback(&closed));
    mail::Settings s = sinkSettings(closed);
    s.timeoutSeconds = 2;
    QString error;
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(sendNow(s, QString(), simpleMessage(), &error));
    EXPECT_EQ(error, QStringLiteral("No se puede conectar con el servidor de correo 127.0.0.1:%1.").arg(closed));
    EXPECT_LT(clock.elapsed(), 2000);

    SmtpSink sink;
    sink.silent = true;
    s.port = sink.port();
    clock.restart();
    EXPECT_FALSE(sendNow(s, QString(), simpleMessage(), &error));
    EXPECT_EQ(error, QStringLiteral("El servidor de correo 127.0.0.1:%1 no respondió en 2 segundos.").arg(sink.port()));
    EXPECT_LT(clock.elapsed(), 6000);
    EXPECT_EQ(sink.connections, 1);
}

struct Injection {
    const char* field;
    std::function<void(mail::Message&)> spoil;
};

void PrintTo(const Injection& i, std::ostream* os) { *os << i.field; }

class MailInjection : public testing::TestWithParam<Injection> {};

TEST_P(MailInjection, IsRefusedBeforeConnecting)
{
    SmtpSink sink;
    mail::Message m = simpleMessage();
    GetParam().spoil(m);
    QString error;
    EXPECT_FALSE(sendNow(sinkSettings(sink.port()), QString(), m, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(sink.connections, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Mail, MailInjection,
    testing::Values(
        Injection{"subject", [](mail::Message& m) { m.subject = QStringLiteral("Cita\r\nBcc: espia@fuera.es"); }},
        Injection{"subjectLf", [](mail::Message& m) { m.subject = QStringLiteral("Cita\nX-Otra: 1"); }},
        Injection{"to", [](mail::Message& m) { m.to = {QStringLiteral("a@correo.es\r\nBcc: espia@fuera.es")}; }},
        Injection{"toName", [](mail::Message& m) { m.to = {QStringLiteral("Ana\nBcc: x <a@correo.es>")}; }},
        Injection{"cc", [](mail::Message& m) { m.cc = {QStringLiteral("b@correo.es\r")}; }},
        Injection{"bcc", [](mail::Message& m) { m.bcc = {QStringLiteral("c@correo.es\nRCPT TO:<d@e.es>")}; }},
        Injection{"from", [](mail::Message& m) { m.from = QStringLiteral("Recepción\r\n <r@clinica.es>"); }},
        Injection{"fileName",
                  [](mail::Message& m) {
                      m.attachments = {{QStringLiteral("a.pdf\r\nX-Otra: 1"), "x", QString()}};
                  }},
        Injection{"mimeType",
                  [](mail::Message& m) {
                      m.attachments = {{QStringLiteral("a.pdf"), "x", QStringLiteral("text/plain\r\nX: 1")}};
                  }},
        Injection{"badAddress", [](mail::Message& m) { m.to = {QStringLiteral("sin arroba")}; }},
        Injection{"noRecipients", [](mail::Message& m) { m.to.clear(); }}),
    [](const testing::TestParamInfo<Injection>& i) { return std::string(i.param.field); });

TEST(Mail, EncodesHeaderTextAndAddresses)
{
    EXPECT_EQ(mail::encodeHeaderText(QStringLiteral("Cita de control")), "Cita de control");
    const QString longText = QString(QStringLiteral("ñandú €")).repeated(20);
    const QByteArray encoded = mail::encodeHeaderText(longText);
    for (const QByteArray& word : encoded.split('\n')) {
        const QByteArray w = word.trimmed();
        EXPECT_LE(w.size(), 75);
        ASSERT_TRUE(w.startsWith("=?UTF-8?B?") && w.endsWith("?="));
        const QByteArray utf8 = QByteArray::fromBase64(w.mid(10, w.size() - 12));
        EXPECT_EQ(QString::fromUtf8(utf8).toUtf8(), utf8) << "a character split between words";
    }
    EXPECT_EQ(decodeWords(encoded), longText);

    struct Case {
        QString in;
        QByteArray header; // empty: refused
    };
    const QList<Case> cases = {
        {QStringLiteral("ana@correo.es"), "ana@correo.es"},
        {QStringLiteral("Ana Gil <ana@correo.es>"), "Ana Gil <ana@correo.es>"},
        {QStringLiteral("Gil, Ana <ana@correo.es>"), "\"Gil, Ana\" <ana@correo.es>"},
        {QStringLiteral("\"Ana \\\"la\\\" Gil\" <ana@correo.es>"), "\"Ana \\\"la\\\" Gil\" <ana@correo.es>"},
        {QStringLiteral("Ana <ana@correo.es"), ""},
        {QStringLiteral("ana@correo..es"), ""},
        {QStringLiteral("ana@@correo.es"), ""},
        {QStringLiteral("<>"), ""},
    };
    for (const Case& c : cases) {
        QByteArray header, envelope;
        QString error;
        const bool ok = mail::formatAddress(c.in, &header, &envelope, &error);
        EXPECT_EQ(ok, !c.header.isEmpty()) << c.in.toStdString();
        if (ok)
            EXPECT_EQ(header, c.header) << c.in.toStdString();
        else
            EXPECT_FALSE(error.isEmpty());
    }
    QByteArray header;
    ASSERT_TRUE(mail::formatAddress(QStringLiteral("Pérez, José <j@correo.es>"), &header, nullptr, nullptr));
    EXPECT_EQ(decodeWords(header), QStringLiteral("Pérez, José <j@correo.es>"));
}

} // namespace
