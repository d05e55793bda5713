#pragma once

#include <QByteArray>
#include <QString>

namespace velmor::digest {

// The SHA-256 of a file's bytes in lower-case hexadecimal, as sha256sum writes it; empty when the
// file cannot be read to its end. Backups of hundreds of megabytes are checked with it, so it runs
// on the processor's own SHA instructions where there are some.
QByteArray sha256File(const QString& path);

} // namespace velmor::digest
