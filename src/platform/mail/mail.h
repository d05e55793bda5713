#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace velmor::mail {

enum class Security {
    None,     // plain SMTP
    StartTls, // SMTP upgraded with STARTTLS; refused when the server cannot
    Smtps,    // TLS from the first byte (usually port 465)
};

// The workstation's mail server. The caller fills it from the workstation settings, section
// "Correo": Servidor (host name), Puerto (number), Cuenta (account; empty: no authentication),
// Seguridad ("Ninguna", "STARTTLS" or "SSL/TLS", see securityFromText), Espera (seconds).
// The password is not among them: it lives in the keyring (passwordstore.h).
// The highest TCP port: the check of a typed port and its box width come from it.
inline constexpr int MaxPort = 65535;

struct Settings {
    QString server;
    int port = 587;
    QString account;
    Security security = Security::StartTls;
    // Longest wait for the connection and for each answer of the server.
    int timeoutSeconds = 30;
};

// "Ninguna" / "STARTTLS" / "SSL/TLS" (case-insensitive; "SMTPS" and "TLS" too); anything
// else gives StartTls, the safe default.
Security securityFromText(const QString& text);
QString securityText(Security s);

struct Attachment {
    QString fileName; // as the recipient sees it; no folder
    QByteArray data;
    QString mimeType; // empty: application/octet-stream
};

// Addresses are "correo@dominio" or "Nombre <correo@dominio>"; the name may be any text.
struct Message {
    QString from;
    QStringList to;
    QStringList cc;
    QStringList bcc; // envelope only: never written into the headers
    QString subject;
    QString body;     // plain text
    QString htmlBody; // optional; sent as the alternative to body
    QList<Attachment> attachments;
    bool highImportance = false; // Importance: High, X-Priority: 1
    bool returnReceipt = false;  // Disposition-Notification-To the sender
};

// Sends the message through the server. On failure returns false and, when error is given,
// a Spanish text for the user. The password is used for the session only and never logged.
bool send(const Settings& settings, const QString& password, const Message& message, QString* error = nullptr);

// Helpers of send, public for their own tests.
// RFC 2047 encoded words for non-ASCII header text (folded between words); ASCII unchanged.
QByteArray encodeHeaderText(const QString& text);
// "Nombre <correo>" as a header value, the name quoted or encoded as needed. False, with
// a Spanish text, for an address that is not valid or that carries line breaks.
bool formatAddress(const QString& address, QByteArray* header, QByteArray* envelope, QString* error);

} // namespace velmor::mail
