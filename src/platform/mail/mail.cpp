/*
 * Checks, composes and sends one mail over SMTP with libcurl. send() first validates the settings,
 * addresses, subject and attachment names and types, then builds the headers and MIME parts, and
 * only then opens the session. formatAddress() gives each address its two forms, one for the
 * visible header and one for the SMTP envelope. While the session runs, traceSession() records the
 * first refused command, which send() uses to explain a failure that the libcurl code alone does
 * not. Error texts are in Spanish, for the user.
 */
#include "platform/mail/mail.h"

#include <curl/curl.h>

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <QUuid>

#include <memory>
#include <mutex>
#include <string>

namespace velmor::mail {

namespace {

// A CR or LF would start a new header line or command, and a NUL would cut the text short once it
// is passed on as a C string.
bool hasLineBreak(const QString& s)
{
    return s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n')) || s.contains(QChar(0));
}

// Shown inside an error text: the line breaks made visible, never acted on.
QString shown(const QString& s)
{
    QString t = s;
    t.replace(QLatin1Char('\r'), QLatin1String("\\r")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
    t.remove(QChar(0));
    return t;
}

// Always returns false, so a check can report and leave in one statement; a null error just drops
// the text.
bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// Once this holds, toLatin1() loses nothing. Tabs fail it, and an empty text passes.
bool isPrintableAscii(const QString& s)
{
    for (QChar c : s)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return true;
}

// RFC 5322 atext plus the space: a display name made of these needs no quotes.
bool isPlainPhrase(const QString& s)
{
    // Looks for specials only, so the caller must already know that the text is printable ASCII.
    static const QString specials = QStringLiteral("()<>[]:;@\\,.\"");
    for (QChar c : s)
        if (specials.contains(c))
            return false;
    return true;
}

// Keeps only the low byte of each character, so the text must be printable ASCII, which both
// callers check first. For example a"b becomes "a\"b" with its outer quotes.
QByteArray quoted(const QString& s)
{
    QByteArray out = "\"";
    for (QChar c : s) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            out += '\\';
        out += char(c.unicode());
    }
    return out + '"';
}

// The envelope form of the address: plain ASCII, one @, nothing a header or a command could
// be split on. Mailboxes with quoted local parts or UTF-8 are not supported.
bool validMailbox(const QString& mailbox)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9!#$%&'*+/=?^_`{|}~.-]+@[A-Za-z0-9.-]+$"));
    // The pattern lets dots through anywhere, so a dot at either end and two in a row are refused
    // here.
    return re.match(mailbox).hasMatch() && !mailbox.startsWith(QLatin1Char('.'))
           && !mailbox.contains(QLatin1String("..")) && !mailbox.endsWith(QLatin1Char('.'));
}

// The RFC 2231 form of a parameter value: UTF-8, percent-encoded outside attr-char.
QByteArray extendedValue(const QString& s) { return "UTF-8''" + s.toUtf8().toPercentEncoding("!#$&+-.^_`|~"); }

// One deleter for the three libcurl types, chosen by overload on the pointer type.
struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
    void operator()(curl_mime* m) const { curl_mime_free(m); }
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

curl_slist* append(curl_slist* list, const QByteArray& line)
{
    // A null list starts a new one. libcurl copies the string, so line may be a temporary.
    curl_slist* l = curl_slist_append(list, line.constData());
    if (!l)
        throw std::bad_alloc();
    return l;
}

// What the session said last, to name the refused address. AUTH lines and their
// continuations carry the credentials: only known command verbs are kept.
struct Trace {
    QByteArray command;  // verb of the last command sent: MAIL, RCPT, DATA, …
    QByteArray argument; // its argument, for MAIL and RCPT only
    QByteArray reply;    // last line the server sent
    // The first command the server refused (4xx/5xx), kept past the QUIT that follows it.
    QByteArray failedCommand, failedArgument, failedReply;
};

// libcurl's debug callback. The data is not NUL-terminated, so size sets its end, and the return
// value has to be 0. Kinds of data other than protocol lines sent and received are ignored.
int traceSession(CURL*, curl_infotype type, char* data, size_t size, void* userp)
{
    auto* t = static_cast<Trace*>(userp);
    const QByteArray line = QByteArray(data, qsizetype(size)).trimmed();
    if (type == CURLINFO_HEADER_OUT) {
        const QByteArray verb = line.left(4).toUpper();
        // Verbs are compared by their first four letters, so STAR stands for STARTTLS. For AUTH
        // the verb is kept but not what follows it.
        static const QList<QByteArray> known = {"EHLO", "HELO", "MAIL", "RCPT", "DATA", "QUIT", "STAR", "AUTH"};
        if (!known.contains(verb)) {
            // Forgetting the previous command keeps a refusal that comes next from being blamed on
            // it.
            t->command.clear();
            t->argument.clear();
            return 0;
        }
        t->command = verb;
        t->argument.clear();
        if (verb == "MAIL" || verb == "RCPT") {
            // From MAIL FROM:<box> SIZE=10, with the brackets at 10 and 14, the argument is the
            // three characters box.
            const qsizetype lt = line.indexOf('<'), gt = line.indexOf('>', lt);
            if (lt >= 0 && gt > lt)
                t->argument = line.mid(lt + 1, gt - lt - 1);
        }
    } else if (type == CURLINFO_HEADER_IN) {
        // One call may bring several lines of a reply; the last one is kept.
        const qsizetype nl = line.lastIndexOf('\n');
        t->reply = (nl >= 0 ? line.mid(nl + 1) : line).trimmed();
        // Replies beginning with 4 are temporary refusals and those with 5 permanent ones. Only
        // the first is recorded: after a 550 to RCPT, later replies leave it as it is.
        if (t->failedCommand.isEmpty() && !t->command.isEmpty()
            && (t->reply.startsWith('4') || t->reply.startsWith('5'))) {
            t->failedCommand = t->command;
            t->failedArgument = t->argument;
            t->failedReply = t->reply;
        }
    }
    return 0;
}

QString hostForUrl(const QString& server)
{
    // An IPv6 address needs brackets in a URL, or its colons would be mixed up with the one before
    // the port: ::1 becomes [::1].
    return server.contains(QLatin1Char(':')) ? QLatin1Char('[') + server + QLatin1Char(']') : server;
}

} // namespace

// Case and outer spaces do not matter. Unknown or empty text falls to StartTls, so a mistyped
// setting does not turn encryption off.
Security securityFromText(const QString& text)
{
    const QString t = text.trimmed().toUpper();
    if (t == QLatin1String("NINGUNA"))
        return Security::None;
    if (t == QLatin1String("SSL/TLS") || t == QLatin1String("SMTPS") || t == QLatin1String("TLS"))
        return Security::Smtps;
    return Security::StartTls;
}

// securityFromText() reads each of these texts back to the same value; STARTTLS does so through
// its default, so a change to one function must be matched in the other.
QString securityText(Security s)
{
    switch (s) {
    case Security::None:
        return QStringLiteral("Ninguna");
    case Security::Smtps:
        return QStringLiteral("SSL/TLS");
    case Security::StartTls:
        break;
    }
    return QStringLiteral("STARTTLS");
}

QByteArray encodeHeaderText(const QString& text)
{
    // Plain text containing =? is encoded too, or a mail reader could take it for an encoded word.
    if (isPrintableAscii(text) && !text.contains(QLatin1String("=?")))
        return text.toLatin1();
    // Encoded words of at most 75 characters: 45 bytes of UTF-8 each, never split inside a
    // character.
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    qsizetype pos = 0;
    while (pos < utf8.size()) {
        // 45 bytes make 60 base64 characters, and with the 12 of the wrapping 72. The loop steps
        // back while the next word would begin on a UTF-8 continuation byte: with 44 ASCII letters
        // and then ñ, end goes from 45 to 44 and ñ moves whole to the next word.
        qsizetype end = qMin(pos + 45, utf8.size());
        while (end < utf8.size() && end > pos && (uchar(utf8[end]) & 0xc0) == 0x80)
            --end;
        // Folds the header between words. Readers drop the white space between adjacent encoded
        // words, so the text joins up again.
        if (!out.isEmpty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + utf8.mid(pos, end - pos).toBase64() + "?=";
        pos = end;
    }
    return out;
}

// Accepts a bare mailbox or a name followed by the mailbox in angle brackets. Either output may be
// null, and both are written only on success.
bool formatAddress(const QString& address, QByteArray* header, QByteArray* envelope, QString* error)
{
    // Tested before trimming, which would silently remove a break at either end.
    if (hasLineBreak(address))
        return fail(error,
                    QStringLiteral("La dirección de correo «%1» contiene saltos de línea; el correo no se envía.")
                        .arg(shown(address)));
    const QString a = address.trimmed();
    QString name, mailbox = a;
    // The last < is taken, so one inside the display name does no harm.
    const qsizetype lt = a.lastIndexOf(QLatin1Char('<'));
    if (lt >= 0 && a.endsWith(QLatin1Char('>'))) {
        name = a.left(lt).trimmed();
        mailbox = a.mid(lt + 1, a.size() - lt - 2).trimmed();
        if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"'))) {
            QString unquoted;
            // Undoes the quoting: a backslash is dropped and the character after it kept. The name
            // is quoted again below if it needs it, so quotes are not doubled.
            for (qsizetype i = 1; i < name.size() - 1; ++i) {
                if (name[i] == QLatin1Char('\\') && i + 1 < name.size() - 1)
                    ++i;
                unquoted += name[i];
            }
            name = unquoted;
        }
    }
    if (!validMailbox(mailbox))
        return fail(error, QStringLiteral("La dirección de correo «%1» no es válida.").arg(a));
    QByteArray phrase;
    if (!name.isEmpty()) {
        // An encoded name is left without quotes, because encoded words are not decoded inside a
        // quoted string.
        if (!isPrintableAscii(name) || name.contains(QLatin1String("=?")))
            phrase = encodeHeaderText(name);
        else
            phrase = isPlainPhrase(name) ? name.toLatin1() : quoted(name);
    }
    const QByteArray box = mailbox.toLatin1();
    if (header)
        *header = phrase.isEmpty() ? box : phrase + " <" + box + '>';
    if (envelope)
        *envelope = '<' + box + '>';
    return true;
}

// Blocks until the transfer ends. Returns true when libcurl reports success; otherwise false, with
// the reason in error.
bool send(const Settings& settings, const QString& password, const Message& message, QString* error)
{
    // The server is pasted into a URL, so the permitted characters exclude / and @, which would
    // change its meaning.
    static const QRegularExpression hostRe(QStringLiteral("^[A-Za-z0-9._:-]+$"));
    if (settings.server.trimmed().isEmpty())
        return fail(error, QStringLiteral("Falta el servidor de correo en la configuración del puesto."));
    if (!hostRe.match(settings.server).hasMatch() || settings.port < 1 || settings.port > MaxPort)
        return fail(error, QStringLiteral("El servidor de correo «%1», puerto %2, no es válido.")
                               .arg(shown(settings.server), QString::number(settings.port)));
    if (hasLineBreak(settings.account))
        return fail(error, QStringLiteral("La cuenta de correo contiene saltos de línea."));

    // Headers first: nothing reaches the server until the whole message is sound.
    QByteArray fromHeader, fromEnvelope;
    if (message.from.trimmed().isEmpty())
        return fail(error, QStringLiteral("Falta el remitente del correo."));
    if (!formatAddress(message.from, &fromHeader, &fromEnvelope, error))
        return false;
    if (hasLineBreak(message.subject))
        return fail(error, QStringLiteral("El asunto del correo contiene saltos de línea; el correo no se envía."));

    QList<QByteArray> recipients;
    QSet<QByteArray> seen;
    // Checks one list and gathers its envelope addresses. Duplicates are recognised without regard
    // to case and across all three lists: a mailbox in both To and Cc appears in both headers but
    // gets a single RCPT.
    auto addresses = [&](const QStringList& list, QByteArray* header) {
        for (const QString& a : list) {
            QByteArray h, e;
            if (!formatAddress(a, &h, &e, error))
                return false;
            if (header) {
                if (!header->isEmpty())
                    *header += ",\r\n ";
                *header += h;
            }
            if (!seen.contains(e.toLower())) {
                seen.insert(e.toLower());
                recipients.append(e);
            }
        }
        return true;
    };
    QByteArray toHeader, ccHeader;
    // The chain stops at the first bad address, so error describes that one. Bcc passes no header:
    // its addresses go into the envelope and are not shown in the message.
    if (!addresses(message.to, &toHeader) || !addresses(message.cc, &ccHeader) || !addresses(message.bcc, nullptr))
        return false;
    if (recipients.isEmpty())
        return fail(error, QStringLiteral("El correo no tiene destinatarios."));

    // The type ends up in a part header, so only a plain type/subtype pair is accepted, without
    // parameters. An empty one is allowed and becomes application/octet-stream below.
    static const QRegularExpression typeRe(QStringLiteral("^[A-Za-z0-9!#$&^_.+-]+/[A-Za-z0-9!#$&^_.+-]+$"));
    for (const Attachment& at : message.attachments) {
        if (at.fileName.trimmed().isEmpty() || hasLineBreak(at.fileName))
            return fail(error, QStringLiteral("El nombre del adjunto «%1» no es válido; el correo no se envía.")
                                   .arg(shown(at.fileName)));
        if (!at.mimeType.isEmpty() && !typeRe.match(at.mimeType).hasMatch())
            return fail(error, QStringLiteral("El tipo del adjunto «%1» no es válido; el correo no se envía.")
                                   .arg(shown(at.fileName)));
    }

    // Global initialisation must happen once per process, even if several threads send their first
    // mail together.
    static std::once_flag curlInit;
    std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl)
        return fail(error, QStringLiteral("No se pudo preparar el envío del correo."));
    CURL* c = curl.get();

    // Takes what follows the @ and drops the closing > of the envelope form. formatAddress() has
    // already made sure there is exactly one @.
    const QByteArray domain = fromEnvelope.mid(fromEnvelope.indexOf('@') + 1).chopped(1);
    QList<QByteArray> lines;
    lines << "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() << "From: " + fromHeader;
    if (!toHeader.isEmpty())
        lines << "To: " + toHeader;
    if (!ccHeader.isEmpty())
        lines << "Cc: " + ccHeader;
    lines << "Subject: " + encodeHeaderText(message.subject)
          << "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + '@' + domain + '>';
    if (message.highImportance)
        lines << "Importance: High"
              << "X-Priority: 1";
    if (message.returnReceipt)
        lines << "Disposition-Notification-To: " + fromHeader;
    std::unique_ptr<curl_slist, CurlDeleter> headers;
    // The list is released before appending because append() returns the same head once the list
    // exists; a reset() to a pointer still held would free it.
    for (const QByteArray& line : lines)
        headers.reset(append(headers.release(), line));

    std::unique_ptr<curl_mime, CurlDeleter> mime(curl_mime_init(c));
    auto text = [](curl_mimepart* part, const QString& s, const char* type) {
        // Mail lines end in CRLF; a bare LF would travel as an encoded character, not a line.
        QByteArray utf8 = s.toUtf8();
        // The order matters: CRLF is reduced to LF before lone CRs are converted, or each CRLF
        // would turn into two line ends. Thus a CRLF b CR c ends as three lines, all separated by
        // CRLF.
        utf8.replace("\r\n", "\n").replace('\r', '\n').replace("\n", "\r\n");
        curl_mime_data(part, utf8.constData(), size_t(utf8.size()));
        curl_mime_type(part, type);
        curl_mime_encoder(part, "quoted-printable");
    };
    curl_mimepart* body = curl_mime_addpart(mime.get());
    if (message.htmlBody.isEmpty()) {
        text(body, message.body, "text/plain; charset=UTF-8");
    } else {
        // The plain text goes first and the HTML last, since readers show the last alternative
        // they support.
        curl_mime* alternative = curl_mime_init(c);
        text(curl_mime_addpart(alternative), message.body, "text/plain; charset=UTF-8");
        text(curl_mime_addpart(alternative), message.htmlBody, "text/html; charset=UTF-8");
        curl_mime_subparts(body, alternative); // the part owns it from here
        curl_mime_type(body, "multipart/alternative");
    }
    for (const Attachment& at : message.attachments) {
        curl_mimepart* part = curl_mime_addpart(mime.get());
        curl_mime_data(part, at.data.constData(), size_t(at.data.size()));
        const QString name = at.fileName.trimmed();
        // Both forms of a non-ASCII name: RFC 2231, and the encoded word most mailers read.
        QByteArray param;
        // año.pdf gives filename*=UTF-8''a%C3%B1o.pdf plus the encoded word, whose folds are
        // removed because it sits inside quotes.
        if (isPrintableAscii(name))
            param = "filename=" + quoted(name);
        else
            param = "filename*=" + extendedValue(name) + "; filename=\"" + encodeHeaderText(name).replace("\r\n ", "")
                    + '"';
        const QByteArray type = at.mimeType.isEmpty() ? QByteArray("application/octet-stream") : at.mimeType.toLatin1();
        curl_mime_type(part, type.constData());
        curl_mime_encoder(part, "base64");
        // The final 1 hands the list over to the part, which frees it; that is why no unique_ptr
        // holds it.
        curl_mime_headers(part, append(nullptr, "Content-Disposition: attachment; " + param), 1);
    }

    std::unique_ptr<curl_slist, CurlDeleter> rcpt;
    for (const QByteArray& e : recipients)
        rcpt.reset(append(rcpt.release(), e));

    // smtps encrypts from the first byte. Otherwise the session starts in the clear, and
    // CURLUSESSL_ALL below makes it fail if STARTTLS is not available, instead of going on
    // unencrypted.
    const QString scheme = settings.security == Security::Smtps ? QStringLiteral("smtps") : QStringLiteral("smtp");
    const QByteArray url = QStringLiteral("%1://%2:%3")
                               .arg(scheme, hostForUrl(settings.server), QString::number(settings.port))
                               .toLatin1();
    // At least one second, because libcurl reads 0 as its own default or as no limit.
    const long timeout = qMax(1, settings.timeoutSeconds);
    char errbuf[CURL_ERROR_SIZE] = {};
    Trace trace;
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    // Keeps libcurl from using signals for its timeouts, which do not mix with threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(settings.security == Security::None ? CURLUSESSL_NONE : CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, timeout);
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, timeout);
    // Gives up when less than 1 byte per second moves during the whole timeout. There is no limit
    // on total time, so a large attachment that keeps advancing is not cut off.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, timeout);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L); // only into traceSession, never printed
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, traceSession);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &trace);
    // Without an account no credentials are set and the password is not used.
    if (!settings.account.isEmpty()) {
        // libcurl keeps its own copy; ours is wiped at once.
        std::string user = settings.account.toStdString(), pass = password.toStdString();
        curl_easy_setopt(c, CURLOPT_USERNAME, user.c_str());
        curl_easy_setopt(c, CURLOPT_PASSWORD, pass.c_str());
        std::fill(pass.begin(), pass.end(), '\0');
    }
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, fromEnvelope.constData());
    // libcurl does not copy the lists or the MIME tree, so rcpt, headers and mime must live until
    // the transfer is over.
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());

    const CURLcode rc = curl_easy_perform(c);
    if (rc == CURLE_OK)
        return true;

    const QString server = QStringLiteral("%1:%2").arg(settings.server, QString::number(settings.port));
    // Uses the refused reply, not the last one, which may already be the answer to QUIT.
    const QString reply = QString::fromUtf8(trace.failedReply);
    // errbuf starts empty and libcurl may leave it so; the generic text for the code then takes
    // its place.
    const QString detail = QString::fromUtf8(errbuf[0] ? errbuf : curl_easy_strerror(rc));
    // Codes that explain themselves are answered here; the rest go on to the recorded command for
    // a more precise cause.
    switch (rc) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return fail(error, QStringLiteral("No se encuentra el servidor de correo «%1».").arg(settings.server));
    case CURLE_COULDNT_CONNECT:
        return fail(error, QStringLiteral("No se puede conectar con el servidor de correo %1.").arg(server));
    case CURLE_OPERATION_TIMEDOUT:
        return fail(error, QStringLiteral("El servidor de correo %1 no respondió en %2 segundos.")
                               .arg(server, QString::number(timeout)));
    case CURLE_LOGIN_DENIED:
        return fail(
            error,
            QStringLiteral("El servidor de correo rechazó la cuenta «%1» o su contraseña.").arg(settings.account));
    case CURLE_USE_SSL_FAILED:
        return fail(error,
                    QStringLiteral("El servidor de correo %1 no admite conexiones seguras (STARTTLS).").arg(server));
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
        return fail(error, QStringLiteral("No se pudo establecer la conexión segura con el servidor de correo %1: %2")
                               .arg(server, detail));
    default:
        break;
    }
    // Names the very address the server refused, which matters when there are several recipients.
    if (trace.failedCommand == "RCPT")
        return fail(error, QStringLiteral("El servidor de correo rechazó el destinatario %1: %2")
                               .arg(QString::fromLatin1(trace.failedArgument), reply));
    if (trace.failedCommand == "MAIL")
        return fail(error, QStringLiteral("El servidor de correo rechazó el remitente %1: %2")
                               .arg(QString::fromLatin1(trace.failedArgument), reply));
    if (trace.failedCommand == "DATA")
        return fail(error, QStringLiteral("El servidor de correo rechazó el mensaje: %1").arg(reply));
    // Reached when neither the code nor the recorded command gave a more specific cause.
    return fail(error, QStringLiteral("No se pudo enviar el correo por %1: %2").arg(server, detail));
}

} // namespace velmor::mail
