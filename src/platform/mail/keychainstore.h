#pragma once

#include "platform/mail/passwordstore.h"

namespace velmor::mail {

// The user's keyring through QtKeychain (Secret Service / KWallet over D-Bus). Built apart
// from the platform library, in velmor_keyring, so that only the program links D-Bus.
// Each call waits for its job in a local event loop.
class KeychainPasswordStore : public PasswordStore {
public:
    explicit KeychainPasswordStore(QString service = QStringLiteral("Velmor correo"));
    bool read(const QString& key, QString* password, QString* error) override;
    bool write(const QString& key, const QString& password, QString* error) override;
    bool remove(const QString& key, QString* error) override;

private:
    QString service_;
};

} // namespace velmor::mail
