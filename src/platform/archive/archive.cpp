/*
 * Builds zip archives through libzip, optionally AES-encrypted and cut into numbered volumes, and
 * turns them back into files. pack writes the whole archive to a temporary file beside the target,
 * then either renames it or has split cut it into volumes. unpack goes the other way: it joins
 * several volumes into one temporary file, opens that and has extract write out the entries.
 * volumesOf finds the list that unpack needs from a single path. Failures travel as an empty list,
 * with the reason put in *error by fail.
 */
#include "platform/archive/archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryFile>
#include <memory>
#include <zip.h>

namespace velmor::archive {

namespace {

// Gives false back so that a bool function can report and leave in one statement; a caller that
// wants no reason may pass a null error.
bool fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

QString zipReason(zip_error_t* e) { return QString::fromUtf8(zip_error_strerror(e)); }

// The number is padded to three digits, so volume 1 of "X.zip" is "X.zip.001" and volume 12 is
// "X.zip.012". volumesOf relies on this form to recognise a volume.
QString volumeName(const QString& archivePath, int n)
{
    return archivePath + QStringLiteral(".%1").arg(n, 3, 10, QLatin1Char('0'));
}

// Volumes of an earlier, longer run of the same name would be taken for part of this one.
void removeVolumesFrom(const QString& archivePath, int first)
{
    // Stops at the first number that has no file, so it clears one unbroken run starting at
    // `first`.
    for (int n = first; QFile::exists(volumeName(archivePath, n)); ++n)
        QFile::remove(volumeName(archivePath, n));
}

// Cuts `whole` into volumes and lists in *written the ones that were finished. On failure those
// stay on disk, and the caller has to remove them.
bool split(const QString& whole, const QString& archivePath, qint64 volumeBytes, QStringList* written, QString* error)
{
    QFile in(whole);
    if (!in.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("No es Posible Leer el Archivo Comprimido: ") + in.errorString());
    constexpr qint64 Chunk = 1 << 20;
    int n = 0;
    while (!in.atEnd()) {
        QSaveFile out(volumeName(archivePath, ++n));
        if (!out.open(QIODevice::WriteOnly))
            return fail(
                error, QStringLiteral("No es Posible Grabar el Volumen %1: %2").arg(out.fileName(), out.errorString()));
        // Copies at most 1 MiB at a time, so memory use doesn't grow with the volume size. With
        // volumes of 1,500,000 bytes the reads are 1,048,576 and then 451,424; the last volume
        // ends early when the input does.
        for (qint64 left = volumeBytes; left > 0 && !in.atEnd();) {
            const QByteArray bytes = in.read(std::min(left, Chunk));
            if (bytes.isEmpty() || out.write(bytes) != bytes.size())
                return fail(
                    error,
                    QStringLiteral("No es Posible Grabar el Volumen %1: %2").arg(out.fileName(), out.errorString()));
            left -= bytes.size();
        }
        // QSaveFile puts the volume under its name only here; leaving before this point discards
        // what was written.
        if (!out.commit())
            return fail(
                error, QStringLiteral("No es Posible Grabar el Volumen %1: %2").arg(out.fileName(), out.errorString()));
        written->append(out.fileName());
    }
    // If this run made three volumes and an earlier one five, ".004" and ".005" go.
    removeVolumesFrom(archivePath, n + 1);
    return true;
}

// Discarding drops the handle without writing the archive, which suits every early return in pack
// and the read-only use in unpack.
struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
using ZipPtr = std::unique_ptr<zip_t, ZipCloser>;

} // namespace

QStringList pack(const QStringList& files, const QString& archivePath, const PackOptions& options, QString* error)
{
    if (files.isEmpty()) {
        fail(error, QStringLiteral("No se Indicó el Archivo a Comprimir"));
        return {};
    }
    for (const QString& file : files)
        if (!QFileInfo(file).isFile()) {
            fail(error, QStringLiteral("No Existe el Archivo a Comprimir ") + file);
            return {};
        }
    // AES support depends on how libzip was built, so it is asked for before anything is created
    // on disk.
    if (!options.password.isEmpty() && !zip_encryption_method_supported(ZIP_EM_AES_256, 1)) {
        fail(error, QStringLiteral("La Biblioteca de Compresión No Admite el Cifrado AES-256"));
        return {};
    }
    const bool volumes = options.volumeBytes > 0;
    // Whole archives are written beside their final name and put in place when complete.
    QTemporaryFile staging(archivePath + QStringLiteral(".XXXXXX"));
    if (!staging.open()) {
        fail(error, QStringLiteral("No es Posible Grabar el Archivo Comprimido ") + archivePath);
        return {};
    }
    // Opening reserved a unique name; libzip now works on the file by its path. The object still
    // deletes that path when it goes out of scope, which cleans up after each failure.
    staging.close();

    int code = 0;
    ZipPtr z(zip_open(QFile::encodeName(staging.fileName()).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code));
    if (!z) {
        // Without a handle there is no archive to ask for the error, so the reason is built from
        // the bare code.
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        fail(error, QStringLiteral("No es Posible Crear el Archivo Comprimido: ") + zipReason(&e));
        zip_error_fini(&e);
        return {};
    }
    for (const QString& file : files) {
        const QFileInfo source(file);
        // The source only describes the file: its contents are read in zip_close, so the inputs
        // must stay in place until then.
        zip_source_t* src = zip_source_file(z.get(), QFile::encodeName(source.absoluteFilePath()).constData(), 0, -1);
        // Adding without the overwrite flag fails on a name already present, so two inputs from
        // different folders with the same file name are refused.
        const zip_int64_t index =
            src ? zip_file_add(z.get(), source.fileName().toUtf8().constData(), src, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            // The archive takes ownership of the source only when the add succeeds.
            if (src)
                zip_source_free(src);
            fail(error, QStringLiteral("No es Posible Comprimir el Archivo: ") + zipReason(zip_get_error(z.get())));
            return {};
        }
        // The custom-format dumps that go in here are compressed already: storing them is as small
        // and much faster than deflating them again.
        zip_set_file_compression(z.get(), zip_uint64_t(index), ZIP_CM_STORE, 0);
        if (!options.password.isEmpty()
            && zip_file_set_encryption(z.get(), zip_uint64_t(index), ZIP_EM_AES_256,
                                       options.password.toUtf8().constData())
                   < 0) {
            fail(error,
                 QStringLiteral("No es Posible Cifrar el Archivo Comprimido: ") + zipReason(zip_get_error(z.get())));
            return {};
        }
    }
    if (zip_close(z.get()) < 0) {
        fail(error, QStringLiteral("No es Posible Grabar el Archivo Comprimido: ") + zipReason(zip_get_error(z.get())));
        return {};
    }
    // A successful zip_close frees the handle, and discarding it again would be a double free.
    // After a failed close it is still ours, and ZipCloser drops it.
    static_cast<void>(z.release()); // closed above: the handle is gone

    QStringList written;
    // An archive of exactly volumeBytes stays whole; one byte more gives two volumes.
    if (volumes && QFileInfo(staging.fileName()).size() > options.volumeBytes) {
        if (!split(staging.fileName(), archivePath, options.volumeBytes, &written, error)) {
            for (const QString& w : written)
                QFile::remove(w);
            return {};
        }
        // A whole archive from an earlier run must not remain beside the new volumes.
        QFile::remove(archivePath);
        return written;
    }
    // QFile::rename doesn't replace an existing file, so the old archive has to go first.
    QFile::remove(archivePath);
    if (!QFile::rename(staging.fileName(), archivePath)) {
        fail(error, QStringLiteral("No es Posible Grabar el Archivo Comprimido ") + archivePath);
        return {};
    }
    staging.setAutoRemove(false);
    removeVolumesFrom(archivePath, 1);
    return {archivePath};
}

QStringList volumesOf(const QString& archiveOrVolume)
{
    // "X.zip.002" yields "X.zip", from which the count restarts at 1 whichever volume was given. A
    // path without three final digits is taken as a whole archive.
    static const QRegularExpression numbered(QStringLiteral("^(.*)\\.(\\d{3})$"));
    const QRegularExpressionMatch m = numbered.match(archiveOrVolume);
    if (!m.hasMatch())
        return QFileInfo(archiveOrVolume).isFile() ? QStringList{archiveOrVolume} : QStringList();
    const QString archive = m.captured(1);
    QStringList out;
    for (int n = 1; QFileInfo(volumeName(archive, n)).isFile(); ++n)
        out << volumeName(archive, n);
    return out;
}

namespace {

const QString Damaged = QStringLiteral("El Archivo Comprimido Está Dañado o No es un Respaldo");

// Extracts entry `index` into the folder; its path, or "" after telling why.
QString extract(zip_t* z, zip_uint64_t index, const QString& password, const QString& folder, QString* error)
{
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(z, index, 0, &st) < 0 || !(st.valid & ZIP_STAT_NAME)) {
        fail(error, Damaged);
        return {};
    }
    // Only the entry's own name: a stored folder part never leads outside the target folder.
    const QString name = QFileInfo(QString::fromUtf8(st.name)).fileName();
    // An entry stored as "a/b.dump" becomes "b.dump", while a folder entry such as "a/" leaves an
    // empty name and is refused.
    if (name.isEmpty() || name == QLatin1String("..") || name == QLatin1String(".")) {
        fail(error, Damaged);
        return {};
    }
    zip_file_t* in =
        zip_fopen_index_encrypted(z, index, 0, password.isEmpty() ? nullptr : password.toUtf8().constData());
    if (!in) {
        const int why = zip_error_code_zip(zip_get_error(z));
        fail(error, why == ZIP_ER_WRONGPASSWD || why == ZIP_ER_NOPASSWD
                        ? QStringLiteral("La Clave del Archivo Comprimido es Incorrecta")
                        : QStringLiteral("No es Posible Abrir el Archivo Comprimido: ") + zipReason(zip_get_error(z)));
        return {};
    }
    QSaveFile out(QDir(folder).filePath(name));
    bool ok = out.open(QIODevice::WriteOnly);
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    zip_int64_t n = 0;
    // The loop ends with n at 0 when the entry is complete, negative on a read error, and positive
    // when a write failed. That is how the two kinds of failure are told apart below.
    while (ok && (n = zip_fread(in, buffer.data(), zip_uint64_t(buffer.size()))) > 0)
        ok = out.write(buffer.constData(), n) == n;
    const bool readOk = n >= 0;
    // The error belongs to the entry's handle, so it is read before zip_fclose frees it.
    const int readWhy = readOk ? 0 : zip_error_code_zip(zip_file_get_error(in));
    zip_fclose(in);
    if (!readOk) {
        // AES checks the password on two bytes only; a wrong one that passes fails the
        // authentication code at the end.
        fail(error, readWhy == ZIP_ER_WRONGPASSWD || readWhy == ZIP_ER_CRC
                        ? QStringLiteral("La Clave del Archivo Comprimido es Incorrecta o el Archivo Está Dañado")
                        : QStringLiteral("El Archivo Comprimido Está Dañado"));
        return {};
    }
    if (!ok || !out.commit()) {
        fail(error, QStringLiteral("No es Posible Grabar ") + out.fileName());
        return {};
    }
    return out.fileName();
}

} // namespace

QStringList unpack(const QStringList& volumes, const QString& password, const QString& folder, QString* error)
{
    if (volumes.isEmpty()) {
        fail(error, QStringLiteral("No se Indicó el Archivo Comprimido"));
        return {};
    }
    // Volumes are the archive cut in pieces: joined again they open as one.
    QTemporaryFile joined(QDir(folder).filePath(QStringLiteral("unido.XXXXXX")));
    // A single file is opened where it lies; the temporary file is created only when there are
    // volumes to join.
    QString path = volumes.first();
    if (volumes.size() > 1) {
        if (!joined.open()) {
            fail(error, QStringLiteral("No es Posible Unir los Volúmenes en ") + folder);
            return {};
        }
        for (const QString& v : volumes) {
            QFile in(v);
            if (!in.open(QIODevice::ReadOnly)) {
                fail(error, QStringLiteral("No es Posible Leer el Volumen ") + v);
                return {};
            }
            while (!in.atEnd())
                joined.write(in.read(1 << 20));
        }
        // Closing flushes the joined bytes before libzip opens the file by path. It is deleted
        // when the function returns, after `z`, declared later, has been released.
        joined.close();
        path = joined.fileName();
    }

    int code = 0;
    ZipPtr z(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    // An archive that doesn't open counts as having no entries, so it and an empty one get the
    // same message.
    const zip_int64_t entries = z ? zip_get_num_entries(z.get(), 0) : 0;
    if (entries < 1) {
        fail(error, Damaged);
        return {};
    }
    QStringList out;
    for (zip_int64_t i = 0; i < entries; ++i) {
        const QString file = extract(z.get(), zip_uint64_t(i), password, folder, error);
        // Two entries of one name would leave only the last one: no archive of ours has them.
        if (file.isEmpty() || out.contains(file)) {
            if (!file.isEmpty())
                fail(error, Damaged);
            // A repeated name has already overwritten the earlier file, whose path is in `out`, so
            // this loop removes it too.
            for (const QString& f : out)
                QFile::remove(f);
            return {};
        }
        out << file;
    }
    return out;
}

} // namespace velmor::archive
