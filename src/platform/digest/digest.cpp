/*
 * Hashes a file with OpenSSL in fixed-size pieces, so memory use does not grow with the file.
 */
#include "platform/digest/digest.h"

#include <QFile>

#include <openssl/evp.h>

#include <memory>

namespace velmor::digest {

QByteArray sha256File(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {};
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1)
        return {};
    // Reads go straight into this 1 MiB buffer, which is why the file is opened unbuffered.
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = f.read(chunk.data(), chunk.size());
        // A negative count is a read error, zero the end; a partial digest is never returned.
        if (n < 0)
            return {};
        if (n == 0)
            break;
        if (EVP_DigestUpdate(ctx.get(), chunk.constData(), size_t(n)) != 1)
            return {};
    }
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(ctx.get(), out, &length) != 1)
        return {};
    return QByteArray(reinterpret_cast<const char*>(out), int(length)).toHex();
}

} // namespace velmor::digest
