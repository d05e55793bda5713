#pragma once

#include <QHash>
#include <QString>

namespace velmor::mail {

// Where the mail password lives: the user's keyring in the program (keychainstore.h),
// memory in the tests.
class PasswordStore {
public:
    virtual ~PasswordStore() = default;
    // False with a Spanish text when the keyring cannot be used. A key without a password
    // reads as true with an empty password.
    virtual bool read(const QString& key, QString* password, QString* error) = 0;
    virtual bool write(const QString& key, const QString& password, QString* error) = 0;
    virtual bool remove(const QString& key, QString* error) = 0;
};

// The key of the account's password: "cuenta@servidor".
QString passwordKey(const QString& account, const QString& server);

class MemoryPasswordStore : public PasswordStore {
public:
    bool read(const QString& key, QString* password, QString* error) override;
    bool write(const QString& key, const QString& password, QString* error) override;
    bool remove(const QString& key, QString* error) override;

private:
    QHash<QString, QString> passwords_;
};

} // namespace velmor::mail
