#include "standins/cloud/core/Files.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <fstream>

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

std::string Md5Hex(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
    static const char* digits = "0123456789abcdef";
    std::string text;
    for (unsigned int index = 0; index < length; ++index) {
        text += digits[digest[index] >> 4];
        text += digits[digest[index] & 0x0f];
    }
    return text;
}

std::string Md5HexOfFile(const std::filesystem::path& path) {
    auto content = Read(path);
    return content ? Md5Hex(*content) : std::string();
}

std::string RandomHex(std::size_t bytes) {
    std::string raw(bytes, '\0');
    RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(raw.size()));
    static const char* digits = "0123456789abcdef";
    std::string text;
    for (unsigned char byte : raw) {
        text += digits[byte >> 4];
        text += digits[byte & 0x0f];
    }
    return text;
}

std::string Base64(const std::string& bytes) {
    std::string encoded(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    auto length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    encoded.resize(static_cast<std::size_t>(length));
    return encoded;
}

}  // namespace Nimbus::Local::Files
