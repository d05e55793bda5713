/*
 * Builds the lookup key for a password and keeps passwords in a hash owned by the store object, so
 * they vanish with it.
 */
#include "platform/mail/passwordstore.h"

namespace velmor::mail {

QString passwordKey(const QString& account, const QString& server) { return account + QLatin1Char('@') + server; }

bool MemoryPasswordStore::read(const QString& key, QString* password, QString*)
{
    *password = passwords_.value(key);
    return true;
}

bool MemoryPasswordStore::write(const QString& key, const QString& password, QString*)
{
    passwords_.insert(key, password);
    return true;
}

// Removing an absent key succeeds too.
bool MemoryPasswordStore::remove(const QString& key, QString*)
{
    passwords_.remove(key);
    return true;
}

} // namespace velmor::mail
