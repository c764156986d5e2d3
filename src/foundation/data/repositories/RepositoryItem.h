// What every stored record is made of: an id and, for most kinds, when it was created and last changed.
#pragma once

#include "foundation/identity/Guid.h"
#include "foundation/time/DateTime.h"

#include <boost/describe/class.hpp>

#include <concepts>
#include <optional>
#include <string>

namespace Zentor::Commons {

/// A record known by its id. Records with a Guid id use the default; blueprints keyed by name use `std::string`.
template <typename TId = Guid>
struct IdItemBase {
    TId Id{};

    BOOST_DESCRIBE_CLASS(IdItemBase, (), (Id), (), ())
};

/// A stored record. The repository assigns `Id` (when unset), `CreatedAt` on create and `ModifiedAt` on update;
/// a new record has the default id, the minimum `CreatedAt` and no `ModifiedAt`.
template <typename TId = Guid>
struct RepositoryItemBase : IdItemBase<TId> {
    DateTime CreatedAt{};
    std::optional<DateTime> ModifiedAt;

    BOOST_DESCRIBE_CLASS(RepositoryItemBase, (IdItemBase<TId>), (CreatedAt, ModifiedAt), (), ())
};

/// A type that can live in a repository keyed by TId.
template <typename T, typename TId>
concept RepositoryItem = std::copy_constructible<T> && std::default_initializable<T> && requires(T item) {
    { item.Id } -> std::convertible_to<TId>;
    { item.CreatedAt } -> std::convertible_to<DateTime>;
    { item.ModifiedAt } -> std::convertible_to<std::optional<DateTime>>;
};

}  // namespace Zentor::Commons
