/*
 * Forwards time, ids and the base folder to their providers, and turns demangled type names into
 * text by scanning them once, character by character.
 */
#include "foundation/data/json/RepositoryEnvironment.h"

#include "foundation/identity/GuidAdapter.h"
#include "foundation/io/DirectoryAdapter.h"
#include "foundation/time/DateTimeProvider.h"

#include <boost/core/demangle.hpp>

#include <filesystem>

namespace Zentor::Commons::RepositoryEnvironment {

DateTime UtcNow() {
    return DateTimeProvider::UtcNow();
}

Guid NewGuid() {
    return GuidAdapter::NewGuid();
}

std::string DefaultFolder() {
    return (std::filesystem::path(DirectoryAdapter::Current().GetBasePath()) / "Blueprints").string();
}

std::string ShortTypeName(const std::type_info& type) {
    std::string name = boost::core::demangle(type.name());
    // The last "::" outside template arguments starts the short name.
    std::size_t start = 0;
    // Counts open angle brackets, so that only a "::" at depth 0 moves the start: "A::Box<B::C>"
    // sets it to 3 and gives "Box<B::C>".
    int depth = 0;
    for (std::size_t index = 0; index < name.size(); ++index) {
        char character = name[index];
        if (character == '<') {
            ++depth;
        } else if (character == '>') {
            --depth;
        } else if (depth == 0 && character == ':' && index + 1 < name.size() && name[index + 1] == ':') {
            start = index + 2;
        }
    }
    // Without such a "::" the start is still 0 and the whole name is returned.
    return name.substr(start);
}

std::string FullTypeName(const std::type_info& type) {
    std::string name = boost::core::demangle(type.name());
    std::string result;
    for (std::size_t index = 0; index < name.size(); ++index) {
        if (name[index] == ':' && index + 1 < name.size() && name[index + 1] == ':') {
            result += '.';
            // Skips the second colon, so the pair yields a single dot.
            ++index;
        } else if (name[index] != ' ') {
            // Spaces are dropped: "A::Box<B::C, D>" gives "A.Box<B.C,D>".
            result += name[index];
        }
    }
    return result;
}

}  // namespace Zentor::Commons::RepositoryEnvironment
