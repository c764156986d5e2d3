#include "foundation/io/FileAdapter.h"

#include "foundation/io/WholeFile.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Zentor::Commons {
namespace FileAdapterState {

std::shared_ptr<FileAdapter>& ThreadAdapter() {
    thread_local std::shared_ptr<FileAdapter> adapter;
    return adapter;
}

}  // namespace FileAdapterState

namespace FileAdapterText {

void AppendUtf8(std::string& out, std::uint32_t codePoint) {
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

// The code units of width unitSize from offset on; a cut unit at the end counts as an invalid one.
std::vector<std::uint32_t> Units(std::string_view bytes, std::size_t offset, std::size_t unitSize, bool bigEndian) {
    std::vector<std::uint32_t> units;
    for (std::size_t at = offset; at < bytes.size(); at += unitSize) {
        if (at + unitSize > bytes.size()) {
            units.push_back(0xFFFFFFFFU);
            break;
        }
        std::uint32_t unit = 0;
        for (std::size_t i = 0; i < unitSize; ++i) {
            const auto byte = static_cast<std::uint8_t>(bytes[at + (bigEndian ? i : unitSize - 1 - i)]);
            unit = (unit << 8) | byte;
        }
        units.push_back(unit);
    }
    return units;
}

// Pairs surrogates; an unpaired one, a cut unit or a value beyond Unicode becomes the replacement character.
std::string FromUtf16Or32(std::string_view bytes, std::size_t offset, std::size_t unitSize, bool bigEndian) {
    constexpr std::uint32_t Replacement = 0xFFFD;
    const auto units = Units(bytes, offset, unitSize, bigEndian);
    std::string text;
    for (std::size_t i = 0; i < units.size(); ++i) {
        std::uint32_t unit = units[i];
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        if (unitSize == 2 && high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            unit = 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (high || low || unit > 0x10FFFF) {
            unit = Replacement;
        }
        AppendUtf8(text, unit);
    }
    return text;
}

// Files are UTF-8 unless a byte-order mark says UTF-16 or UTF-32, in either byte order; the mark itself is dropped.
std::string ToUtf8(std::string text) {
    const std::string_view bytes = text;
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        return text.substr(3);
    }
    if (bytes.starts_with(std::string_view("\xFF\xFE\x00\x00", 4))) {
        return FromUtf16Or32(bytes, 4, 4, false);
    }
    if (bytes.starts_with(std::string_view("\x00\x00\xFE\xFF", 4))) {
        return FromUtf16Or32(bytes, 4, 4, true);
    }
    if (bytes.starts_with("\xFF\xFE")) {
        return FromUtf16Or32(bytes, 2, 2, false);
    }
    if (bytes.starts_with("\xFE\xFF")) {
        return FromUtf16Or32(bytes, 2, 2, true);
    }
    return text;
}

}  // namespace FileAdapterText

std::string FileAdapter::ReadAllText(const std::string& path) {
    return FileAdapterText::ToUtf8(ReadFileBytes(path));
}

FileAdapter& FileAdapter::Current() {
    auto& adapter = FileAdapterState::ThreadAdapter();
    if (!adapter) {
        adapter = std::make_shared<FileAdapter>();
    }
    return *adapter;
}

void FileAdapter::SetCurrent(std::shared_ptr<FileAdapter> adapter) {
    FileAdapterState::ThreadAdapter() = adapter ? std::move(adapter) : std::make_shared<FileAdapter>();
}

}  // namespace Zentor::Commons
