// A base for comparers that decide equality by content: identity, null and the run-time type are settled here, so
// that a derived comparer only compares two objects of one type.
#pragma once

#include <cstddef>
#include <typeinfo>

namespace Zentor::Commons {

template <class T>
class DefaultEqualityComparer {
public:
    virtual ~DefaultEqualityComparer() = default;

    /// True for the same object; false when either is null or their run-time types differ; otherwise IsEqual.
    bool Equals(const T* x, const T* y) const {
        if (x == y) {
            return true;
        }
        if (x == nullptr || y == nullptr || !TypesEquals(*x, *y)) {
            return false;
        }
        return IsEqual(*x, *y);
    }

    bool Equals(const T& x, const T& y) const { return Equals(&x, &y); }

    /// GetHashCode of the object, 0 for null. (Named apart from GetHashCode so that an override does not hide it.)
    std::size_t Hash(const T* obj) const { return obj == nullptr ? 0 : GetHashCode(*obj); }

    /// For the standard containers: comparer(x, y) and comparer(x).
    bool operator()(const T& x, const T& y) const { return Equals(x, y); }
    std::size_t operator()(const T& obj) const { return GetHashCode(obj); }

    /// The run-time types, which tell apart derived classes of a polymorphic T.
    static bool TypesEquals(const T& x, const T& y) { return typeid(x) == typeid(y); }

protected:
    virtual bool IsEqual(const T& x, const T& y) const = 0;
    virtual std::size_t GetHashCode(const T& obj) const = 0;
};

}  // namespace Zentor::Commons
