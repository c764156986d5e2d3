#include "standins/cloud/library/Files.h"

#include <openssl/evp.h>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <fstream>

#include "foundation/hashing/HashStrategy.h"
#include "foundation/hashing/Hex.h"
#include "foundation/io/WholeFile.h"

namespace Nimbus::Local::Files {

std::optional<std::string> Read(const std::filesystem::path& path) {
    return Zentor::Commons::TryReadFileBytes(path);
}

void WriteAtomic(const std::filesystem::path& path, const std::string& content, bool ownerOnly) {
    std::filesystem::create_directories(path.parent_path());
    Zentor::Commons::WriteFileReplacing(
        path, content, ownerOnly ? Zentor::Commons::FileAccess::OwnerOnly : Zentor::Commons::FileAccess::Shared);
}

boost::json::value ReadJson(const std::filesystem::path& path, boost::json::value fallback) {
    auto text = Read(path);
    if (!text) {
        return fallback;
    }
    boost::system::error_code error;
    auto value = boost::json::parse(*text, error);
    return error ? fallback : value;
}

void WriteJson(const std::filesystem::path& path, const boost::json::value& value, bool ownerOnly) {
    WriteAtomic(path, boost::json::serialize(value), ownerOnly);
}

void AppendBounded(const std::filesystem::path& path, const std::string& line, std::uintmax_t limit) {
    std::filesystem::create_directories(path.parent_path());
    std::error_code error;
    auto size = std::filesystem::file_size(path, error);
    if (!error && size + line.size() + 1 > limit) {
        auto older = path;
        older += ".1";
        std::filesystem::rename(path, older, error);
    }
    std::ofstream stream(path, std::ios::binary | std::ios::app);
    stream << line << '\n';
}

std::filesystem::path KeepAside(const std::filesystem::path& path, const std::string& suffix) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        return {};
    }
    auto aside = path;
    aside += suffix;
    for (int number = 2; std::filesystem::exists(aside, error); ++number) {
        aside = path;
        aside += suffix + "-" + std::to_string(number);
    }
    std::filesystem::rename(path, aside);
    return aside;
}

std::string Md5Hex(const std::string& bytes) {
    return Zentor::Commons::Hex(Zentor::Commons::HashStrategy::Md5().Hash(bytes));
}

std::string Md5HexOfFile(const std::filesystem::path& path) {
    auto content = Read(path);
    return content ? Md5Hex(*content) : std::string();
}

std::string Base64(const std::string& bytes) {
    std::string encoded(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    auto length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    encoded.resize(static_cast<std::size_t>(length));
    return encoded;
}

}  // namespace Nimbus::Local::Files
