#include "platform/mail/keychainstore.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>

#include <utility>

namespace velmor::mail {

namespace {

// The library's own texts are English (on a desktop without a keyring, "Unknown error").
QString reason(QKeychain::Error e)
{
    switch (e) {
    case QKeychain::AccessDeniedByUser:
        return QStringLiteral("el usuario no permitió el acceso");
    case QKeychain::AccessDenied:
        return QStringLiteral("acceso denegado");
    case QKeychain::CouldNotDeleteEntry:
        return QStringLiteral("no se pudo borrar la clave guardada");
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        return QStringLiteral("no hay ninguno en este equipo");
    default:
        return QStringLiteral("no responde o no hay ninguno en este equipo");
    }
}

// Runs the job to its end; false, with the keyring's complaint in Spanish, when it failed.
// A missing entry is not a failure.
bool runJob(QKeychain::Job& job, QString* error)
{
    job.setAutoDelete(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
    if (job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound)
        return true;
    if (error)
        *error = QStringLiteral("No se puede usar el depósito de contraseñas del sistema: %1").arg(reason(job.error()));
    return false;
}

} // namespace

KeychainPasswordStore::KeychainPasswordStore(QString service) : service_(std::move(service)) {}

bool KeychainPasswordStore::read(const QString& key, QString* password, QString* error)
{
    QKeychain::ReadPasswordJob job(service_);
    job.setKey(key);
    const bool ok = runJob(job, error);
    *password = ok ? job.textData() : QString();
    return ok;
}

bool KeychainPasswordStore::write(const QString& key, const QString& password, QString* error)
{
    QKeychain::WritePasswordJob job(service_);
    job.setKey(key);
    job.setTextData(password);
    return runJob(job, error);
}

bool KeychainPasswordStore::remove(const QString& key, QString* error)
{
    QKeychain::DeletePasswordJob job(service_);
    job.setKey(key);
    return runJob(job, error);
}

} // namespace velmor::mail
