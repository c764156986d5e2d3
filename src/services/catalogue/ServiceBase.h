// The base of the services that keep one model per design-data record: the wallet, heroes, dungeons, campaigns and
// gachas.
//
// A catalogue holds its models in the order their ids were first stored, and a model, once stored, stays the same
// object until a reload replaces it (callers keep it and subscribe to its events). A walk over the catalogue sees
// models stored while it runs, and storing never moves a model that someone holds.
//
// An id that the design data does not know still gets a model, so that a backend answer naming it is kept, but that
// model has no blueprint: `GetAll(SkipWithoutBlueprint)` leaves it out of filtered walks, and `RequireBlueprint`
// raises ItemNotFoundException for it.
#pragma once

#include "foundation/data/blueprints/BlueprintRepository.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/events/Event.h"
#include "foundation/lifetime/Lifetime.h"
#include "foundation/tasks/Task.h"

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Zentor::Tidereach::Game {

/// A model's change event: handlers receive the previous and the current value.
template <class T>
using ValueChangedCallback = Commons::Event<const T&, const T&>;

namespace CatalogueDetail {

inline std::string IdText(const std::string& id) {
    return id;
}
template <class TId>
std::string IdText(const TId& id) {
    return id.ToString();
}

}  // namespace CatalogueDetail

/// What every catalogue model shares: the id it is stored under and its blueprint, if the design data has one.
template <typename TItem, typename TId>
class CatalogueModel {
public:
    CatalogueModel(TId id, Commons::ItemPtr<TItem> blueprint) : _id(std::move(id)), _blueprint(std::move(blueprint)) {}

    const TId& Id() const { return _id; }
    /// Null for an id that no blueprint has.
    const Commons::ItemPtr<TItem>& Blueprint() const { return _blueprint; }
    bool HasBlueprint() const { return _blueprint != nullptr; }
    /// The blueprint; ItemNotFoundException naming the id when there is none.
    const TItem& RequireBlueprint() const {
        if (!_blueprint) {
            throw Commons::ItemNotFoundException("Cannot find item with id '" + CatalogueDetail::IdText(_id) + "'.");
        }
        return *_blueprint;
    }

private:
    TId _id;
    Commons::ItemPtr<TItem> _blueprint;
};

/// Whether a walk over a catalogue includes the models of ids that the design data does not know.
enum class BlueprintFilter { IncludeWithoutBlueprint, SkipWithoutBlueprint };

/// The models of one catalogue in storing order. Safe from any thread; a walk reads the live list step by step.
template <typename TId, typename TModel>
class ModelCatalogue {
public:
    using ModelPointer = std::shared_ptr<TModel>;

    ModelPointer Find(const TId& id) const {
        std::scoped_lock lock(_mutex);
        auto found = _index.find(id);
        return found == _index.end() ? nullptr : _models[found->second];
    }

    /// Stores model under id; a replaced model keeps its id's place.
    void Store(const TId& id, ModelPointer model) {
        std::scoped_lock lock(_mutex);
        auto found = _index.find(id);
        if (found != _index.end()) {
            _models[found->second] = std::move(model);
            return;
        }
        _index.emplace(id, _models.size());
        _models.push_back(std::move(model));
    }

    /// The model of id, or the one that make builds, stored if nothing was stored meanwhile.
    template <class Make>
    ModelPointer FindOrStore(const TId& id, Make make) {
        if (auto existing = Find(id)) {
            return existing;
        }
        ModelPointer built = make();  // outside the lock: it may read a repository
        std::scoped_lock lock(_mutex);
        auto found = _index.find(id);
        if (found != _index.end()) {
            return _models[found->second];
        }
        _index.emplace(id, _models.size());
        _models.push_back(built);
        return built;
    }

    /// The model at position, or null past the end.
    ModelPointer At(std::size_t position) const {
        std::scoped_lock lock(_mutex);
        return position < _models.size() ? _models[position] : nullptr;
    }

    std::size_t Count() const {
        std::scoped_lock lock(_mutex);
        return _models.size();
    }

private:
    mutable std::mutex _mutex;
    std::vector<ModelPointer> _models;
    std::map<TId, std::size_t> _index;
};

/// A live walk over a catalogue: `for (const auto& model : service.GetAll())` yields shared models in storing order,
/// including those stored during the walk.
template <typename TId, typename TModel>
class ModelRange {
public:
    using Catalogue = ModelCatalogue<TId, TModel>;
    using ModelPointer = std::shared_ptr<TModel>;

    class Iterator {
    public:
        using value_type = ModelPointer;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        Iterator(std::shared_ptr<const Catalogue> catalogue, std::size_t position, BlueprintFilter filter)
            : _catalogue(std::move(catalogue)), _position(position), _filter(filter) {
            SkipFiltered();
        }

        const ModelPointer& operator*() const { return _current; }
        const ModelPointer* operator->() const { return &_current; }
        Iterator& operator++() {
            ++_position;
            SkipFiltered();
            return *this;
        }
        void operator++(int) { ++*this; }
        /// Only the end is ever compared against: a walk ends when it runs out of models.
        bool operator==(const Iterator& other) const { return !_current && !other._current; }

    private:
        void SkipFiltered() {
            for (_current = _catalogue ? _catalogue->At(_position) : nullptr; _current;
                 _current = _catalogue->At(_position)) {
                if (_filter == BlueprintFilter::IncludeWithoutBlueprint || _current->HasBlueprint()) {
                    return;
                }
                ++_position;
            }
        }

        std::shared_ptr<const Catalogue> _catalogue;
        std::size_t _position = 0;
        BlueprintFilter _filter = BlueprintFilter::IncludeWithoutBlueprint;
        ModelPointer _current;
    };

    ModelRange(std::shared_ptr<const Catalogue> catalogue, BlueprintFilter filter)
        : _catalogue(std::move(catalogue)), _filter(filter) {}

    Iterator begin() const { return Iterator(_catalogue, 0, _filter); }
    Iterator end() const { return Iterator(); }

    /// The models as they are now.
    std::vector<ModelPointer> ToVector() const {
        std::vector<ModelPointer> models;
        for (const auto& model : *this) {
            models.push_back(model);
        }
        return models;
    }

private:
    std::shared_ptr<const Catalogue> _catalogue;
    BlueprintFilter _filter;
};

template <typename TModel>
concept HasCatalogueBlueprint = requires(const TModel& model) {
    { model.HasBlueprint() } -> std::same_as<bool>;
};

/// One model per blueprint of one design-data repository. A service supplies how its models are loaded
/// (`CacheItemsAsync`) and how a model is built without player data (`CreateDefaultModel`).
///
/// The service owns a lifetime: its member coroutines and the subscriptions it makes end with it.
template <typename TItem, typename TId, typename TModel>
    requires HasCatalogueBlueprint<TModel>
class ServiceBase {
public:
    using Repository = Commons::IBlueprintClientRepository<TItem, TId>;
    using RepositoryPointer = std::shared_ptr<const Repository>;
    using ModelPointer = std::shared_ptr<TModel>;
    using Models = ModelRange<TId, TModel>;

    explicit ServiceBase(RepositoryPointer repository)
        : _repository(std::move(repository)), _models(std::make_shared<ModelCatalogue<TId, TModel>>()) {
        if (!_repository) {
            throw Commons::ArgumentNullException("repository");
        }
    }
    virtual ~ServiceBase() { _lifetime.End(); }
    ServiceBase(const ServiceBase&) = delete;
    ServiceBase& operator=(const ServiceBase&) = delete;

    Commons::Lifetime& GetLifetime() { return _lifetime; }

    /// Reads every blueprint on a worker and hands the read to the service's loading, which runs on the calling
    /// thread; fails when either fails.
    Commons::Task<> CacheAllAsync() {
        RepositoryPointer repository = _repository;
        auto items = Commons::RunOnWorker([repository] { return repository->GetAll(); });
        co_await CacheItemsAsync(std::move(items));
    }

    /// The model of id, built from its blueprint (or without one, for an id the design data lacks) and stored on
    /// first use; the same object afterwards.
    ModelPointer CreateOrGet(const TId& id) {
        return _models->FindOrStore(id, [&] { return CreateDefaultModel(id, _repository->Get(id)); });
    }

    /// The stored model of id, or null; never builds one.
    ModelPointer Get(const TId& id) const { return _models->Find(id); }

    /// The model of each id, in the order of the ids, building missing ones.
    std::vector<ModelPointer> GetRange(const std::vector<TId>& ids) {
        std::vector<ModelPointer> models;
        models.reserve(ids.size());
        for (const auto& id : ids) {
            models.push_back(CreateOrGet(id));
        }
        return models;
    }

    /// The live walk over the stored models, in storing order.
    Models GetAll(BlueprintFilter filter = BlueprintFilter::IncludeWithoutBlueprint) const {
        return Models(_models, filter);
    }

    std::size_t Count() const { return _models->Count(); }

protected:
    /// Awaits the blueprints (and whatever else the service reads) and stores a model per blueprint.
    virtual Commons::Task<> CacheItemsAsync(Commons::Task<Commons::ItemList<TItem>> getAllRepositoryItemsTask) = 0;
    /// A model of id without player data; blueprint is null when the design data has none for id.
    virtual ModelPointer CreateDefaultModel(const TId& id, Commons::ItemPtr<TItem> blueprint) = 0;

    /// Stores model under id, replacing an earlier one in its place.
    void StoreModel(const TId& id, ModelPointer model) { _models->Store(id, std::move(model)); }

    const Repository& BlueprintRepository() const { return *_repository; }

private:
    RepositoryPointer _repository;
    std::shared_ptr<ModelCatalogue<TId, TModel>> _models;
    Commons::Lifetime _lifetime;
};

}  // namespace Zentor::Tidereach::Game
