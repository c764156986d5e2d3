// One value per type: the battle state's bag of extras (the action log, presentation objects) that the engine carries
// without knowing their types.
#pragma once

#include "foundation/errors/Exceptions.h"
#include "foundation/reflection/TypeExtensions.h"

#include <concepts>
#include <cstddef>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace Zentor::Commons {

class TypeDictionary {
public:
    /// Stores data under T; ArgumentException when T already has an entry. A shared pointer is stored as the object it
    /// points to, under the pointee's type.
    template <class T>
    void Add(T data) {
        AddEntry(typeid(T), std::make_shared<T>(std::move(data)));
    }

    template <class T>
    void Add(std::shared_ptr<T> data) {
        AddEntry(typeid(T), std::static_pointer_cast<void>(VerifyValue<T>(std::move(data))));
    }

    /// The value stored for T, or null.
    template <class T>
    T* Get() const {
        const Entry* entry = Find(typeid(T));
        return entry == nullptr ? nullptr : static_cast<T*>(entry->Value.get());
    }

    /// The value stored for T; KeyNotFoundException when there is none.
    template <class T>
    T& At() const {
        const Entry* entry = Find(typeid(T));
        if (entry == nullptr) {
            throw KeyNotFoundException("The given key '" + GetSafeName<T>() + "' was not present in the dictionary.");
        }
        return *static_cast<T*>(entry->Value.get());
    }

    template <class T>
    std::shared_ptr<T> TryGetValue() const {
        const Entry* entry = Find(typeid(T));
        return entry == nullptr ? nullptr : std::static_pointer_cast<T>(entry->Value);
    }

    /// Stores value under T, replacing an earlier one. The value must be exactly a T: an object of a class derived
    /// from T raises ArgumentException "The key T is not a Derived.", since it would be found under the wrong type.
    template <class T>
    void Set(std::shared_ptr<T> value) {
        auto verified = VerifyValue<T>(std::move(value));
        Verify(typeid(T), typeid(*verified));
        SetEntry(typeid(T), std::static_pointer_cast<void>(std::move(verified)));
    }

    template <class T>
    bool Contains() const {
        return Find(typeid(T)) != nullptr;
    }

    /// Whether the value stored for T equals item.
    template <std::equality_comparable T>
    bool Contains(const T& item) const {
        const T* stored = Get<T>();
        return stored != nullptr && *stored == item;
    }

    template <class T>
    bool Remove() {
        return Remove(typeid(T));
    }

    bool Remove(std::type_index key);

    /// Passes when key is exactly the value's type; ArgumentException "The key {key} is not a {value type}." else.
    static void Verify(std::type_index key, std::type_index valueType);

    std::size_t Count() const { return _entries.size(); }
    void Clear() { _entries.clear(); }
    /// The names of the stored types, in the order they were first stored.
    std::vector<std::string> TypeNames() const;

private:
    struct Entry {
        std::type_index Type;
        std::shared_ptr<void> Value;
    };

    template <class T>
    static std::shared_ptr<T> VerifyValue(std::shared_ptr<T> value) {
        if (!value) {
            throw ArgumentNullException("value");
        }
        return value;
    }

    const Entry* Find(std::type_index key) const;
    void AddEntry(std::type_index key, std::shared_ptr<void> value);
    void SetEntry(std::type_index key, std::shared_ptr<void> value);

    // A battle holds a handful of entries, so a list searched in order beats a map and keeps the order stable.
    std::vector<Entry> _entries;
};

}  // namespace Zentor::Commons
