// A dungeon's entry requirements as screens show them: one entry a demand (a colour chip, a minimum hero level, a
// minimum team power), each marked fulfilled or not by the last validation.
#pragma once

#include "domain/requirements/EntryRequirements.h"
#include "services/catalogue/ServiceBase.h"

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Zentor::Tidereach::Game {

/// Which list of the record a tag entry was made from; the entries of an any-of list are judged against the whole
/// list, since one listed tag is enough.
enum class EntryTagList { None, AllForAllHeroes, AllForAnyHero, AnyForAllHeroes, AnyForAnyHero };

class EntryRequirementModel {
public:
    using Value = std::variant<std::monostate, CharacterColor, CharacterRace, HeroRole, std::string>;

    EntryRequirementModel(std::string validatorId, std::string name, Value value = {},
                          EntryTagList tagList = EntryTagList::None)
        : ValidatorId(std::move(validatorId)), Name(std::move(name)), TagList(tagList), _value(std::move(value)) {}
    EntryRequirementModel(const EntryRequirementModel&) = delete;
    EntryRequirementModel& operator=(const EntryRequirementModel&) = delete;

    /// (previous, current); raised only when the value changes.
    ValueChangedCallback<bool> IsFulfilledChanged;

    /// The key of the validator that checks this entry.
    const std::string ValidatorId;
    /// The label shown.
    const std::string Name;

    /// The demanded colour, race, role or tag; InvalidCastException when the entry holds another kind (or none).
    template <typename T>
    const T& GetValue() const {
        if (const auto* value = std::get_if<T>(&_value)) {
            return *value;
        }
        throw Commons::InvalidCastException("The entry '" + ValidatorId + "' holds no value of the asked type.");
    }
    bool HasValue() const { return !std::holds_alternative<std::monostate>(_value); }

    const EntryTagList TagList;

    bool IsFulfilled() const { return _isFulfilled; }
    void SetIsFulfilled(bool fulfilled);

private:
    Value _value;
    bool _isFulfilled = false;
};

using EntryRequirementPointer = std::shared_ptr<EntryRequirementModel>;

class EntryRequirementsModel {
public:
    /// A model without a record: no entries, fulfilled from the start.
    EntryRequirementsModel() : _isFulfilled(true) {}
    EntryRequirementsModel(EntryRequirements blueprint, std::vector<EntryRequirementPointer> entries)
        : _blueprint(std::move(blueprint)), _entries(std::move(entries)) {}
    EntryRequirementsModel(const EntryRequirementsModel&) = delete;
    EntryRequirementsModel& operator=(const EntryRequirementsModel&) = delete;

    /// (previous, current); raised only when the value changes.
    ValueChangedCallback<bool> IsFulfilledChanged;

    const std::optional<EntryRequirements>& Blueprint() const { return _blueprint; }
    const std::vector<EntryRequirementPointer>& Entries() const { return _entries; }

    bool IsFulfilled() const { return _isFulfilled; }
    void SetIsFulfilled(bool fulfilled);

private:
    std::optional<EntryRequirements> _blueprint;
    std::vector<EntryRequirementPointer> _entries;
    bool _isFulfilled = false;
};

using EntryRequirementsModelPointer = std::shared_ptr<EntryRequirementsModel>;

struct EntryRequirementsModelExtensions {
    /// The entries whose validator is among validatorIds, in entry order.
    static std::vector<EntryRequirementPointer> GetEntries(const EntryRequirementsModel& model,
                                                           const std::vector<std::string>& validatorIds);
};

/// Turns a record into its entries: dungeon, colours, races, roles, hero level, power and stars, player level, team
/// power, then the tags of the four lists.
class EntryRequirementsModelFactory {
public:
    /// Not fulfilled until validated.
    EntryRequirementsModelPointer Create(const EntryRequirements& record) const;
};

/// The validator keys the entries name.
struct EntryRequirementKeys {
    static constexpr const char* DungeonPlayed = "DungeonPlayed";
    static constexpr const char* Color = "Color";
    static constexpr const char* Race = "Race";
    static constexpr const char* Role = "Role";
    static constexpr const char* HeroLevel = "HeroLevel";
    static constexpr const char* HeroPower = "HeroPower";
    static constexpr const char* Stars = "Stars";
    static constexpr const char* PlayerLevel = "PlayerLevel";
    static constexpr const char* TeamPower = "TeamPower";
    static constexpr const char* TagsAllHeroes = "TagsAllHeroes";
    static constexpr const char* TagsAnyHero = "TagsAnyHero";
};

}  // namespace Zentor::Tidereach::Game
