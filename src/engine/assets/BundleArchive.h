// The file under every bundle and sound bank: a zip archive held in memory and read with every size checked.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/errors/Exceptions.h"

struct zip;
struct zip_source;

namespace Zentor::Engine {

/// A bundle or bank that cannot be read: missing, cut short, damaged, or holding what it should not. The message
/// always names the bundle.
class BundleException : public Commons::IOException {
public:
    BundleException(std::string bundle, const std::string& message);
    const std::string& Bundle() const { return _bundle; }

private:
    std::string _bundle;
};

/// The entries of one archive. Reads may come from any thread; they take turns.
class BundleArchive {
public:
    /// No entry may unpack to more than this: a damaged or hostile size field must not exhaust memory.
    static constexpr std::size_t MaximumEntrySize = 256U * 1024U * 1024U;

    /// Reads the whole file; BundleException naming the bundle when it is missing or not an archive.
    static std::shared_ptr<BundleArchive> Open(const std::string& bundle, const std::string& path);
    /// An archive over bytes already in memory (tests, fuzzing, downloads).
    static std::shared_ptr<BundleArchive> FromBytes(const std::string& bundle, std::string bytes);

    ~BundleArchive();
    BundleArchive(const BundleArchive&) = delete;
    BundleArchive& operator=(const BundleArchive&) = delete;

    const std::string& Bundle() const { return _bundle; }
    bool Contains(std::string_view entry) const;
    std::vector<std::string> Entries() const;
    /// The entry's bytes, checked against its size and checksum; BundleException when absent or damaged.
    std::string Read(std::string_view entry) const;

    /// Writes an archive of the given entries, stored in order, without time stamps, so that the same entries give
    /// the same bytes (the packer relies on it to leave unchanged bundles alone).
    static std::string Write(const std::vector<std::pair<std::string, std::string>>& entries);

private:
    BundleArchive(std::string bundle, std::string bytes);

    std::string _bundle;
    std::string _bytes;
    zip* _archive = nullptr;
    mutable std::mutex _mutex;
};

}  // namespace Zentor::Engine
