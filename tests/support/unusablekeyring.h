#pragma once

#include "platform/mail/passwordstore.h"

namespace velmor::test {

// The keyring of a desktop without a secret service: every use of it fails.
class UnusableKeyring : public mail::PasswordStore {
public:
    bool read(const QString&, QString*, QString* error) override { return refuse(error); }
    bool write(const QString&, const QString&, QString* error) override { return refuse(error); }
    bool remove(const QString&, QString* error) override { return refuse(error); }

private:
    static bool refuse(QString* error)
    {
        *error = QStringLiteral("No se puede usar el depósito de contraseñas del sistema");
        return false;
    }
};

} // namespace velmor::test
