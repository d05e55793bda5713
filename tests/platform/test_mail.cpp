/*
 * Sends messages with mail::send to an SMTP sink in the same process and checks what arrived, or
 * which error came back. sendNow puts the blocking send on a worker thread while the test's own
 * thread runs the event loop that the sink needs. A delivered message is then taken apart by
 * parse, parts and the two decoders and compared with the mail::Message it came from. The refusal
 * tests look at the sink's delivery or connection count as well as the error text.
 */
#include "platform/mail/mail.h"
#include "platform/mail/passwordstore.h"
#include "support/smtpsink.h"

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
using velmor::test::listenLoopback;
using velmor::test::SmtpSink;

namespace {

// libcurl blocks: it runs in a worker thread while this thread serves the sink.
bool sendNow(const mail::Settings& settings, const QString& password, const mail::Message& m, QString* error)
{
    // The worker writes ok and *error through references, so both are read only after wait() and
    // this function must not return before the thread has ended.
    bool ok = false;
    std::unique_ptr<QThread> t(QThread::create([&] { ok = mail::send(settings, password, m, error); }));
    QEventLoop loop;
    // Connected before start(). The signal comes from the worker and the loop lives in this
    // thread, so quit is queued and still arrives if the send ends before exec() begins.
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

// A valid message with a single recipient and no copies. Tests change one thing in it, so a
// refusal can be put down to that change.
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
    // Joins folded lines first, so "Subject: a\r\n b" is found as one line and gives "a b". The
    // name is compared without case and together with its colon, the first match wins, and a
    // header that is absent gives an empty array.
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

// The head keeps the line end of its last header and the body starts after the blank line: "A:
// 1\r\n\r\nhi" has sep 4, so the head is the first 6 bytes and the body starts at byte 8.
Parsed parse(const QByteArray& data)
{
    const qsizetype sep = data.indexOf("\r\n\r\n");
    return {data.left(sep + 2), data.mid(sep + 4)};
}

// Every encoded word of the value decoded; text between them kept (whitespace between two
// words dropped, as the rule says).
QString decodeWords(const QByteArray& value)
{
    // The second group takes whitespace only when another encoded word follows, so the space in
    // "=?UTF-8?B?w7E=?= <a@b>" survives and the result is "ñ <a@b>". The decoded bytes are
    // gathered first and read as UTF-8 once at the end.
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
        // "=C3" becomes the byte 0xC3, and the loop's own ++i steps over the third character. An
        // equals sign without two characters after it is copied as it stands.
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
    // Text before the first delimiter is dropped because in is still false, and the closing
    // delimiter, which ends in "--", sets it false again. A nested multipart has a boundary of its
    // own, so its lines stay inside the current part and a second call on that part takes them
    // apart.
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
    // 37 is odd, so any 256 consecutive values of i run through all the bytes.
    QByteArray bytes;
    for (int i = 0; i < 1000; ++i)
        bytes += char(i * 37 % 256); // every byte value, CR, LF and NUL among them
    mail::Message m;
    m.from = QStringLiteral("Clínica Velmor <recepcion@clinica.es>");
    m.to = {QStringLiteral("José Pérez Muñoz <jose@correo.es>"), QStringLiteral("ana@correo.es")};
    // The comma inside the quotes belongs to the name and must not split this into two recipients.
    m.cc = {QStringLiteral("\"Administración, S.L.\" <admin@clinica.es>")};
    m.bcc = {QStringLiteral("archivo@clinica.es")};
    m.subject = QStringLiteral(
        "Recordatorio de su cita del miércoles: traiga la tarjeta sanitaria y el informe de la ecografía");
    // The line holding a single dot would end the SMTP data early if it were sent unescaped, so it
    // must come back unchanged in the plain text part.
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
    // The envelope holds the bare addresses, in the order to, cc, bcc. The blind copy may appear
    // here but nowhere in the data.
    EXPECT_EQ(d.rcpt, (QList<QByteArray>{"jose@correo.es", "ana@correo.es", "admin@clinica.es", "archivo@clinica.es"}));
    EXPECT_FALSE(d.data.contains("archivo@clinica.es")) << "the blind copy shows in the message";

    const Parsed p = parse(d.data);
    // 998 is the limit for a mail line without its CRLF. The split leaves the CR on, so the check
    // is one byte stricter.
    for (const QByteArray& line : p.head.split('\n'))
        EXPECT_LE(line.size(), 998);
    EXPECT_EQ(decodeWords(p.header("Subject")), m.subject);
    EXPECT_EQ(decodeWords(p.header("To")), QStringLiteral("José Pérez Muñoz <jose@correo.es>, ana@correo.es"));
    // The quotes are gone because a name with non-ASCII letters travels as encoded words, where a
    // comma needs no quoting.
    EXPECT_EQ(decodeWords(p.header("Cc")), QStringLiteral("Administración, S.L. <admin@clinica.es>"));
    EXPECT_EQ(decodeWords(p.header("From")), QStringLiteral("Clínica Velmor <recepcion@clinica.es>"));
    EXPECT_EQ(p.header("Importance"), "High");
    EXPECT_EQ(p.header("X-Priority"), "1");
    EXPECT_TRUE(p.header("Disposition-Notification-To").endsWith("<recepcion@clinica.es>"));
    EXPECT_FALSE(p.header("Message-ID").isEmpty());
    EXPECT_FALSE(p.header("Date").isEmpty());
    EXPECT_FALSE(p.head.contains("Bcc"));

    // The outer multipart holds the texts and the attachment, and its first part is itself a
    // multipart. Plain text must come before HTML there, since mail readers prefer the last
    // alternative they can show.
    const QList<Parsed> top = parts(p);
    ASSERT_EQ(top.size(), 2);
    const QList<Parsed> alternative = parts(top[0]);
    ASSERT_EQ(alternative.size(), 2);
    EXPECT_TRUE(alternative[0].header("Content-Type").startsWith("text/plain; charset=UTF-8"));
    // Line breaks travel as CRLF, so they are turned back into "\n" before the comparison with the
    // body that was given.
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
    // The ñ checks that the password reaches the server as UTF-8, after a pass through the store
    // under the key made from account and server.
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
    // The error may name the account, but the password that was tried must not show in it.
    EXPECT_FALSE(error.contains(QLatin1String("otra")));
    EXPECT_EQ(sink.delivered.size(), 1);
}

TEST(Mail, ReportsTheRefusedRecipientAndSendsNothing)
{
    SmtpSink sink;
    sink.refused = "nadie@correo.es";
    mail::Message m = simpleMessage();
    // The refused address is the second recipient, after one the sink does not refuse, so the test
    // shows that a partly accepted envelope delivers to nobody.
    m.cc = {QStringLiteral("nadie@correo.es")};
    QString error;
    EXPECT_FALSE(sendNow(sinkSettings(sink.port()), QString(), m, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("El servidor de correo rechazó el destinatario nadie@correo.es:")))
        << error.toStdString();
    EXPECT_TRUE(sink.delivered.isEmpty());
}

TEST(Mail, ReportsAnUnreachableOrSilentServerWithinTheTimeout)
{
    // Opening a listener and closing it at once yields a port number on which nobody listens, so
    // the connection is refused.
    quint16 closed = 0;
    ::close(listenLoopback(&closed));
    mail::Settings s = sinkSettings(closed);
    s.timeoutSeconds = 2;
    QString error;
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(sendNow(s, QString(), simpleMessage(), &error));
    EXPECT_EQ(error, QStringLiteral("No se puede conectar con el servidor de correo 127.0.0.1:%1.").arg(closed));
    // A refused connection is reported at once, without using up the 2 seconds of the timeout.
    EXPECT_LT(clock.elapsed(), 2000);

    SmtpSink sink;
    sink.silent = true;
    s.port = sink.port();
    clock.restart();
    EXPECT_FALSE(sendNow(s, QString(), simpleMessage(), &error));
    EXPECT_EQ(error, QStringLiteral("El servidor de correo 127.0.0.1:%1 no respondió en 2 segundos.").arg(sink.port()));
    EXPECT_LT(clock.elapsed(), 6000);
    // The silent server was reached exactly once: a timeout is not followed by another attempt.
    EXPECT_EQ(sink.connections, 1);
}

// One way to spoil a valid message. field is also the name of the generated test, so it must be
// unique and made of letters, digits or underscores.
struct Injection {
    const char* field;
    std::function<void(mail::Message&)> spoil;
};

// GoogleTest finds this by argument lookup and prints the field's name for a failing case instead
// of the raw bytes of the struct.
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
    // Zero connections proves that the message was checked before the network was touched.
    EXPECT_EQ(sink.connections, 0);
}

// Most cases put a CR, an LF or both into a value that ends up in a header or the envelope, where
// a line break would start a header or command of its own. The last two have no line break: an
// address without "@", and a message left with no recipient because simpleMessage fills only to.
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
    // "ñandú €" takes 11 bytes in UTF-8, so twenty copies make 220. A word of 75 characters has 63
    // left for base64, which is 60 usable characters or 45 bytes, so at least five words are
    // needed.
    const QString longText = QString(QStringLiteral("ñandú €")).repeated(20);
    const QByteArray encoded = mail::encodeHeaderText(longText);
    for (const QByteArray& word : encoded.split('\n')) {
        const QByteArray w = word.trimmed();
        EXPECT_LE(w.size(), 75);
        ASSERT_TRUE(w.startsWith("=?UTF-8?B?") && w.endsWith("?="));
        // The prefix is 10 characters and the suffix 2, hence the 12 taken off. If a character
        // were cut between two words, fromUtf8 would put a replacement character there and the
        // bytes would no longer match.
        const QByteArray utf8 = QByteArray::fromBase64(w.mid(10, w.size() - 12));
        EXPECT_EQ(QString::fromUtf8(utf8).toUtf8(), utf8) << "a character split between words";
    }
    EXPECT_EQ(decodeWords(encoded), longText);

    struct Case {
        QString in;
        QByteArray header; // empty: refused
    };
    // A plain name stays bare, while one with a comma or quotes must come out quoted. The refused
    // ones have an unclosed bracket, an empty domain label, two "@" and an empty address.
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
    // The envelope and error pointers are optional. A name that has both a comma and accents is
    // encoded instead of quoted, so no quotes appear after decoding.
    ASSERT_TRUE(mail::formatAddress(QStringLiteral("Pérez, José <j@correo.es>"), &header, nullptr, nullptr));
    EXPECT_EQ(decodeWords(header), QStringLiteral("Pérez, José <j@correo.es>"));
}

} // namespace
