// One item placed in a view, multiplied into as many items as there are models.
//
//     class HeroList : public Component {
//     public:
//         static void Describe(Fields<HeroList>& fields) { fields.Add("_cards", &HeroList::_cards); }  // the item
//         void Show(const std::vector<HeroModel>& heroes) {
//             _cards.Initialize(heroes, [](HeroCard& card, const HeroModel& hero) { card.Show(hero); });
//         }
//     private:
//         ComponentMultiplyingList<HeroCard> _cards;
//     };
#pragma once

#include "engine/core/World.h"
#include "engine/scene/Handle.h"
#include "foundation/errors/Exceptions.h"

#include <functional>
#include <vector>

namespace Zentor::Tidereach::Game {

/// Makes copies of an origin component.
template <class T>
class ObjectClonerBase {
public:
    virtual ~ObjectClonerBase() = default;

    virtual T& Clone(T& origin) = 0;

    /// amount items: the origin first (when shouldIncludeOrigin), then copies; none for amount 0.
    std::vector<Engine::Handle<T>> CloneMultiple(T& origin, int amount, bool shouldIncludeOrigin = true) {
        std::vector<Engine::Handle<T>> items;
        if (amount <= 0) {
            return items;
        }
        items.reserve(static_cast<std::size_t>(amount));
        if (shouldIncludeOrigin) {
            items.emplace_back(origin);
        }
        while (static_cast<int>(items.size()) < amount) {
            items.emplace_back(Clone(origin));
        }
        return items;
    }
};

/// Copies the origin's object (which a template made) with everything below it, under the origin's parent or at a
/// root, keeping its local layout.
template <class T>
class ComponentCloner final : public ObjectClonerBase<T> {
public:
    explicit ComponentCloner(bool shouldInheritOriginsParenting = true)
        : _shouldInheritOriginsParenting(shouldInheritOriginsParenting) {}

    T& Clone(T& origin) override {
        Engine::GameObject& source = origin.GetGameObject();
        Engine::GameObject* parent = _shouldInheritOriginsParenting ? source.Parent() : nullptr;
        Engine::GameObject& copy = source.GetWorld().Clone(source, parent);
        T* component = copy.GetComponent<T>();
        if (!component) {
            throw Commons::InvalidCastException("The copy of '" + source.Name + "' lost its component.");
        }
        return *component;
    }

private:
    bool _shouldInheritOriginsParenting;
};

/// The items made from Origin; a list is filled once per view.
template <class T>
class SelfMultiplyingList {
public:
    /// Content sets the list by referring to the item placed in the view.
    using OriginHandle = Engine::Handle<T>;
    Engine::Handle<T> Origin;

    /// Adds the origin and models.size() - 1 copies, then calls handler with each item and its model in order.
    /// InvalidOperationException when the list was filled before or there is no origin.
    template <class Model>
    void Initialize(ObjectClonerBase<T>& cloner, const std::vector<Model>& models,
                    const std::function<void(T&, const Model&)>& handler) {
        if (!_items.empty()) {
            throw Commons::InvalidOperationException("The list has been filled already.");
        }
        if (!Origin) {
            throw Commons::InvalidOperationException("The list has no item to multiply.");
        }
        _items = cloner.CloneMultiple(*Origin, static_cast<int>(models.size()), true);
        for (std::size_t index = 0; index < _items.size(); ++index) {
            if (T* item = _items[index].Get()) {
                handler(*item, models[index]);
            }
        }
    }

    const std::vector<Engine::Handle<T>>& Items() const { return _items; }
    std::size_t Size() const { return _items.size(); }
    T* operator[](std::size_t index) const { return index < _items.size() ? _items[index].Get() : nullptr; }

protected:
    std::vector<Engine::Handle<T>> _items;
};

/// A multiplying list of components: the copies share the origin's parent, and an empty list hides the origin.
template <class T>
class ComponentMultiplyingList : public SelfMultiplyingList<T> {
public:
    template <class Model>
    void Initialize(const std::vector<Model>& models, const std::function<void(T&, const Model&)>& handler) {
        ComponentCloner<T> cloner(true);
        SelfMultiplyingList<T>::Initialize(cloner, models, handler);
        if (models.empty()) {
            this->Origin->GetGameObject().SetActive(false);
        }
    }
};

}  // namespace Zentor::Tidereach::Game
