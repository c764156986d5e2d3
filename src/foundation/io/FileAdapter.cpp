#include "foundation/io/FileAdapter.h"

#include "foundation/errors/Exceptions.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace Zentor::Commons {
namespace FileAdapterState {

std::shared_ptr<FileAdapter>& ThreadAdapter() {
    thread_local std::shared_ptr<FileAdapter> adapter;
    return adapter;
}

}  // namespace FileAdapterState

std::string FileAdapter::ReadAllText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw IOException("Could not open '" + path + "': " + std::strerror(errno));
    }
    std::ostringstream content;
    content << file.rdbuf();
    if (file.bad()) {
        throw IOException("Could not read '" + path + "'.");
    }
    std::string text = std::move(content).str();
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.erase(0, 3);
    }
    return text;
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
