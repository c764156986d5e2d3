// What a packing step reads from and writes to.
#pragma once

#include "pack/sources/PackError.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace Zentor::Tidereach::Pack {

class PackContext {
public:
    PackContext(std::filesystem::path contentRoot, std::filesystem::path outputRoot, PackReport& report)
        : _contentRoot(std::move(contentRoot)), _outputRoot(std::move(outputRoot)), _report(report) {}

    const std::filesystem::path& ContentRoot() const { return _contentRoot; }
    const std::filesystem::path& OutputRoot() const { return _outputRoot; }
    PackReport& Report() { return _report; }

    /// A JSON object of build information to pack as the built-in record "Debugging/BuildInfo"; empty for none.
    std::filesystem::path BuildInfoFile;

    /// The files below content/<folder> with that extension (".yaml"), relative to the content folder and sorted,
    /// so that every run visits them in one order. An absent folder has none.
    std::vector<std::filesystem::path> FilesUnder(std::string_view folder, std::string_view extension) const;

    /// Writes <output>/<relative> when its bytes differ from what is there: beside the target, then renamed over it.
    /// Unchanged outputs keep their time, so that whatever depends on them is not redone. Returns whether it wrote.
    bool WriteOutput(const std::filesystem::path& relative, std::string_view bytes) const;

private:
    std::filesystem::path _contentRoot;
    std::filesystem::path _outputRoot;
    PackReport& _report;
};

}  // namespace Zentor::Tidereach::Pack
