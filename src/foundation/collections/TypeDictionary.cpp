/*
 * Keeps one value per exact type in a vector that is searched from front to back. The header's
 * templates turn a type into its type_index and the value into a shared_ptr<void>, and the methods
 * here handle entries in that untyped form.
 */
#include "foundation/collections/TypeDictionary.h"

#include <algorithm>

namespace Zentor::Commons {

// The result points into the vector, so it must not be kept across a call that adds, removes or
// clears entries.
const TypeDictionary::Entry* TypeDictionary::Find(std::type_index key) const {
    auto found = std::ranges::find(_entries, key, &Entry::Type);
    return found == _entries.end() ? nullptr : &*found;
}

void TypeDictionary::AddEntry(std::type_index key, std::shared_ptr<void> value) {
    if (Find(key) != nullptr) {
        throw ArgumentException(
            "An item with the same key has already been added. Key: " + boost::core::demangle(key.name()), "key");
    }
    _entries.push_back({key, std::move(value)});
}

void TypeDictionary::SetEntry(std::type_index key, std::shared_ptr<void> value) {
    auto found = std::ranges::find(_entries, key, &Entry::Type);
    if (found == _entries.end()) {
        _entries.push_back({key, std::move(value)});
    } else {
        // The entry itself stays, so the type keeps its place in TypeNames. The old object is
        // destroyed here if nothing else shares it.
        found->Value = std::move(value);
    }
}

bool TypeDictionary::Remove(std::type_index key) {
    return std::erase_if(_entries, [key](const Entry& entry) { return entry.Type == key; }) > 0;
}

void TypeDictionary::Verify(std::type_index key, std::type_index valueType) {
    if (key != valueType) {
        throw ArgumentException("The key " + boost::core::demangle(key.name()) + " is not a " +
                                    boost::core::demangle(valueType.name()) + ".",
                                "key");
    }
}

std::vector<std::string> TypeDictionary::TypeNames() const {
    std::vector<std::string> names;
    names.reserve(_entries.size());
    for (const auto& entry : _entries) {
        names.push_back(boost::core::demangle(entry.Type.name()));
    }
    return names;
}

}  // namespace Zentor::Commons
