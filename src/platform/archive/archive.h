#pragma once

#include <QString>
#include <QStringList>

namespace velmor::archive {

// Zip archives of a few files (standard zip, opened by any archiver). With a password the entries are
// encrypted with AES-256 (WinZip AE-2). With a volume size the finished archive is cut into
// pieces of at most that many bytes named "<archive>.001", ".002" ... which, joined in order,
// are the archive again; an archive that fits in one volume stays whole.
struct PackOptions {
    QString password;       // empty: not encrypted
    qint64 volumeBytes = 0; // 0: one file
};

// Packs the files (each stored under its own name, no folders) into `archivePath`, replacing
// what was there only once the archive is complete. Returns the files written, in order; empty
// on failure with a Spanish reason in *error.
QStringList pack(const QStringList& files, const QString& archivePath, const PackOptions& options, QString* error);

// Extracts the files of an archive (the volumes in order, or the one archive) into `folder` and
// returns their paths in the archive's order; empty with a Spanish reason when it cannot, a
// wrong password included (what was extracted before the fault is removed again).
QStringList unpack(const QStringList& volumes, const QString& password, const QString& folder, QString* error);

// The volumes of an archive given by any one of them ("X.zip.002" gives "X.zip.001" on, in
// order) or the archive itself; empty when the first volume is missing.
QStringList volumesOf(const QString& archiveOrVolume);

} // namespace velmor::archive
