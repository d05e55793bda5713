/*
 * Turns the bytes of a zip archive into a list of named files and back through libzip, without
 * touching the disk. Reading refuses the archive at the first entry it cannot take; writing
 * deflates the entries into a memory buffer and returns a copy of its bytes. Ownership of the
 * libzip sources is the delicate point: an opened archive takes over its source, so the failure
 * paths free different things at different steps.
 */
#include "platform/workbook/package.h"

#include <zip.h>

namespace velmor::workbook::zip {

namespace {
// Refuses archives that claim absurd sizes instead of trying to allocate them.
constexpr zip_uint64_t kMaxEntry = 512ull * 1024 * 1024;
} // namespace

bool read(const QByteArray& archive, Entries& out)
{
    // Entries read before a failure stay in out, so it counts only when the result is true.
    out.clear();
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* src = zip_source_buffer_create(archive.constData(), zip_uint64_t(archive.size()), 0, &err);
    if (!src) {
        zip_error_fini(&err);
        return false;
    }
    zip_t* za = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &err);
    zip_error_fini(&err);
    if (!za) {
        // A failed open does not take the source over; it is still ours to free.
        zip_source_free(src);
        return false;
    }
    bool ok = true;
    const zip_int64_t n = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; ok && i < n; ++i) {
        zip_stat_t st;
        if (zip_stat_index(za, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)
            || !(st.valid & ZIP_STAT_SIZE) || st.size > kMaxEntry) {
            ok = false;
            break;
        }
        std::string name = st.name;
        if (!name.empty() && name.back() == '/')
            continue;
        zip_file_t* f = zip_fopen_index(za, zip_uint64_t(i), 0);
        if (!f) {
            ok = false;
            break;
        }
        QByteArray data(qsizetype(st.size), Qt::Uninitialized);
        const zip_int64_t got = st.size ? zip_fread(f, data.data(), st.size) : 0;
        zip_fclose(f);
        if (got != zip_int64_t(st.size)) {
            ok = false;
            break;
        }
        out.emplace_back(std::move(name), std::move(data));
    }
    zip_discard(za);
    return ok;
}

QByteArray write(const Entries& files)
{
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* buf = zip_source_buffer_create(nullptr, 0, 0, &err);
    if (!buf) {
        zip_error_fini(&err);
        return {};
    }
    // This second reference keeps the buffer alive after the archive drops its own, so the result
    // can be read back; a failed open therefore frees it twice.
    zip_source_keep(buf);
    zip_t* za = zip_open_from_source(buf, ZIP_TRUNCATE, &err);
    zip_error_fini(&err);
    if (!za) {
        zip_source_free(buf);
        zip_source_free(buf);
        return {};
    }
    bool ok = true;
    for (const auto& [name, data] : files) {
        // The source points at the caller's bytes without copying them; zip_close() reads them, so
        // files must stay unchanged until then.
        zip_source_t* s = zip_source_buffer(za, data.constData(), zip_uint64_t(data.size()), 0);
        const zip_int64_t idx = s ? zip_file_add(za, name.c_str(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
        if (idx < 0) {
            if (s)
                zip_source_free(s);
            ok = false;
            break;
        }
        // Level 1 deflate: listings are large and repetitive, speed matters more than size.
        zip_set_file_compression(za, zip_uint64_t(idx), ZIP_CM_DEFLATE, 1);
    }
    if (!ok) {
        zip_discard(za);
        zip_source_free(buf);
        return {};
    }
    if (zip_close(za) != 0) {
        zip_discard(za);
        zip_source_free(buf);
        return {};
    }
    QByteArray out;
    if (zip_source_open(buf) == 0) {
        zip_source_seek(buf, 0, SEEK_END);
        const zip_int64_t len = zip_source_tell(buf);
        zip_source_seek(buf, 0, SEEK_SET);
        if (len > 0) {
            out.resize(qsizetype(len));
            if (zip_source_read(buf, out.data(), zip_uint64_t(len)) != len)
                out.clear();
        }
        zip_source_close(buf);
    }
    zip_source_free(buf);
    return out;
}

} // namespace velmor::workbook::zip
