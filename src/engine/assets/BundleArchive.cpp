/*
 * Reads and writes zip archives through libzip, entirely in memory. Opening a path loads the whole
 * file and hands its bytes to the constructor, which lays a read-only archive over them; lookups
 * and reads then go through that one handle under a mutex. Writing is separate: it builds an
 * archive in a growing buffer, closes it and copies the result out. Failures become exceptions
 * that carry libzip's own reason where there is one.
 */
#include "engine/assets/BundleArchive.h"

#include <zip.h>

#include <filesystem>
#include <system_error>

#include "foundation/io/WholeFile.h"

namespace Zentor::Engine {

namespace BundleArchiveDetail {

// The text belongs to the error object, so it is copied before the object is released. Call this
// once per error, as its last use.
std::string ErrorText(zip_error_t& error) {
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

}  // namespace BundleArchiveDetail

BundleException::BundleException(std::string bundle, const std::string& message)
    : IOException("The bundle '" + bundle + "' " + message), _bundle(std::move(bundle)) {}

std::shared_ptr<BundleArchive> BundleArchive::Open(const std::string& bundle, const std::string& path) {
    if (path.empty()) {
        throw BundleException(bundle, "has no file on this device.");
    }
    // With an error code the check reports a failed lookup as false instead of throwing a
    // filesystem exception, so callers still get a BundleException.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        throw BundleException(bundle, "cannot be found at '" + path + "'.");
    }
    auto bytes = Commons::TryReadFileBytes(path);
    if (!bytes) {
        throw BundleException(bundle, "cannot be read from '" + path + "'.");
    }
    return FromBytes(bundle, std::move(*bytes));
}

std::shared_ptr<BundleArchive> BundleArchive::FromBytes(const std::string& bundle, std::string bytes) {
    // The constructor is private, so std::make_shared cannot reach it.
    return std::shared_ptr<BundleArchive>(new BundleArchive(bundle, std::move(bytes)));
}

BundleArchive::BundleArchive(std::string bundle, std::string bytes)
    : _bundle(std::move(bundle)), _bytes(std::move(bytes)) {
    zip_error_t error;
    zip_error_init(&error);
    // The final 0 tells libzip not to free the buffer. It reads straight from _bytes without
    // copying, so _bytes must stay unchanged for as long as _archive is open.
    zip_source_t* source = zip_source_buffer_create(_bytes.data(), _bytes.size(), 0, &error);
    if (source == nullptr) {
        throw BundleException(_bundle, "cannot be read: " + BundleArchiveDetail::ErrorText(error));
    }
    _archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (_archive == nullptr) {
        // A failed open leaves the source with the caller, while a successful one hands it to the
        // archive. The destructor does not run when a constructor throws, so the source is freed
        // here.
        zip_source_free(source);
        throw BundleException(_bundle, "is damaged or cut short: " + BundleArchiveDetail::ErrorText(error));
    }
    zip_error_fini(&error);
}

BundleArchive::~BundleArchive() {
    if (_archive != nullptr) {
        // Discarding closes without writing. It runs before the members are destroyed, so _bytes
        // still exists while libzip lets go of it.
        zip_discard(_archive);
    }
}

bool BundleArchive::Contains(std::string_view entry) const {
    std::lock_guard lock(_mutex);
    // libzip wants a null-terminated name, which a string_view does not promise.
    std::string name(entry);
    return zip_name_locate(_archive, name.c_str(), 0) >= 0;
}

std::vector<std::string> BundleArchive::Entries() const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> names;
    zip_int64_t count = zip_get_num_entries(_archive, 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        if (const char* name = zip_get_name(_archive, static_cast<zip_uint64_t>(index), 0)) {
            names.emplace_back(name);
        }
    }
    return names;
}

std::string BundleArchive::Read(std::string_view entry) const {
    std::lock_guard lock(_mutex);
    std::string name(entry);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(_archive, name.c_str(), 0, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0) {
        throw BundleException(_bundle, "has no entry '" + name + "'.");
    }
    // Checked before the buffer is allocated, because the size comes from the archive itself. An
    // entry of exactly MaximumEntrySize still passes.
    if (stat.size > MaximumEntrySize) {
        throw BundleException(_bundle, "claims an entry '" + name + "' too large to be real.");
    }
    zip_file_t* file = zip_fopen_index(_archive, stat.index, 0);
    if (file == nullptr) {
        throw BundleException(_bundle, "cannot open its entry '" + name + "': " + zip_strerror(_archive));
    }
    std::string bytes(static_cast<std::size_t>(stat.size), '\0');
    zip_int64_t read = bytes.empty() ? 0 : zip_fread(file, bytes.data(), bytes.size());
    // Reading one byte past the end makes libzip compare the checksum and report a longer entry than declared.
    char extra = 0;
    zip_int64_t beyond = zip_fread(file, &extra, 1);
    // The error text belongs to the open file, so it is copied before zip_fclose.
    std::string reason = read < 0 || beyond < 0 ? zip_file_strerror(file) : "";
    zip_fclose(file);
    // For a declared size of 10, read must be 10 and beyond 0: a read of 7 means the data stops
    // early, and a beyond of 1 means it runs on.
    if (read != static_cast<zip_int64_t>(bytes.size()) || beyond != 0) {
        throw BundleException(_bundle, "has a damaged entry '" + name + "'" + (reason.empty() ? "." : ": " + reason));
    }
    return bytes;
}

std::string BundleArchive::Write(const std::vector<std::pair<std::string, std::string>>& entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (target == nullptr) {
        throw Commons::IOException("Cannot make an archive: " + BundleArchiveDetail::ErrorText(error));
    }
    // zip_close gives up the archive's reference to the target. This extra one keeps the buffer
    // alive so that the finished bytes can be read back.
    zip_source_keep(target);
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    if (archive == nullptr) {
        zip_source_free(target);
        throw Commons::IOException("Cannot make an archive: " + BundleArchiveDetail::ErrorText(error));
    }
    for (const auto& [name, bytes] : entries) {
        // The source only borrows the bytes, and libzip compresses them in zip_close, so entries
        // must stay unchanged until then.
        zip_source_t* data = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        zip_int64_t index = data == nullptr ? -1 : zip_file_add(archive, name.c_str(), data, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // zip_file_add takes over the source only on success, so after a failure it is still
            // ours to free; freeing null does nothing.
            zip_source_free(data);
            std::string reason = zip_strerror(archive);
            zip_discard(archive);
            zip_source_free(target);
            throw Commons::IOException("Cannot add '" + name + "' to an archive: " + reason);
        }
        // A fixed time keeps the bytes the same from one run to the next.
        zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), 315532800, 0);
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9);
    }
    if (zip_close(archive) != 0) {
        std::string reason = zip_strerror(archive);
        // A failed zip_close leaves the archive open, so it has to be discarded, after its error
        // text has been copied.
        zip_discard(archive);
        zip_source_free(target);
        throw Commons::IOException("Cannot finish an archive: " + reason);
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    std::string bytes;
    if (zip_source_stat(target, &stat) == 0 && zip_source_open(target) == 0) {
        bytes.resize(static_cast<std::size_t>(stat.size));
        zip_int64_t read = zip_source_read(target, bytes.data(), bytes.size());
        zip_source_close(target);
        if (read != static_cast<zip_int64_t>(bytes.size())) {
            // A short read is turned into an empty result, so that it ends in the same exception
            // as a failed stat or open.
            bytes.clear();
        }
    }
    zip_source_free(target);
    if (bytes.empty()) {
        throw Commons::IOException("Cannot read back an archive just written.");
    }
    return bytes;
}

}  // namespace Zentor::Engine
