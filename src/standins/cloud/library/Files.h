// Small file helpers of the local cloud library.
#pragma once

#include <boost/json/value.hpp>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Nimbus::Local::Files {

std::optional<std::string> Read(const std::filesystem::path& path);
/// Writes beside the target and renames over it; ownerOnly leaves the file readable by its owner alone.
void WriteAtomic(const std::filesystem::path& path, const std::string& content, bool ownerOnly = false);
/// The JSON value in a file, or fallback when the file is missing or does not parse.
boost::json::value ReadJson(const std::filesystem::path& path, boost::json::value fallback);
void WriteJson(const std::filesystem::path& path, const boost::json::value& value, bool ownerOnly = false);
/// Appends one line; a file that would grow past limit is first moved to "<name>.1" (replacing the older part).
void AppendBounded(const std::filesystem::path& path, const std::string& line, std::uintmax_t limit);
/// Moves a file to the first of "<path><suffix>", "<path><suffix>-2", ... that is not there yet, so that it never
/// replaces one kept earlier. The name it now has, or an empty path when there was no file; filesystem_error when it
/// is there and can't be moved.
std::filesystem::path KeepAside(const std::filesystem::path& path, const std::string& suffix);
std::string Md5Hex(const std::string& bytes);
/// The MD5 of a file's bytes, or an empty text when it cannot be read.
std::string Md5HexOfFile(const std::filesystem::path& path);
std::string Base64(const std::string& bytes);

}  // namespace Nimbus::Local::Files
