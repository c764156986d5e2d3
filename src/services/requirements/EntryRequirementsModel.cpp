/*
 * Builds the list of entry demands from a requirements record and keeps the fulfilled flag of each
 * entry and of the whole model. The factory walks the record in a fixed order, and helpers append
 * one entry for each demand, made of a validator key, a label and, for colours, races, roles and
 * tags, a typed value. The finished model keeps the record next to the entries, because threshold
 * entries carry their number only as label text. Both setters store the new state before they
 * raise the change, so a handler that reads the model sees the current answer.
 */
#include "services/requirements/EntryRequirementsModel.h"

#include "services/characters/CharacterModel.h"

#include <fmt/format.h>
#include <boost/describe/enum_to_string.hpp>

#include <algorithm>

namespace Zentor::Tidereach::Game {

namespace EntryRequirementsModelFile {

using Keys = EntryRequirementKeys;
using Entries = std::vector<EntryRequirementPointer>;

template <typename T>
std::string EnumName(T value) {
    // A value without a described enumerator gets the label "Unknown" instead of a null string.
    return boost::describe::enum_to_string(value, "Unknown");
}

// The tag serves as both label and value. The all-of and any-of lists share a validator key, so
// the list argument is all that tells their entries apart.
void AddTags(Entries& entries, const std::optional<std::vector<std::string>>& tags, const char* key,
             EntryTagList list) {
    if (!tags) {
        return;
    }
    for (const auto& tag : *tags) {
        entries.push_back(std::make_shared<EntryRequirementModel>(key, tag, tag, list));
    }
}

// An absent list and an empty one both add nothing. Two listed colours become two entries under
// the same key, each holding its own colour.
template <typename T, typename TName>
void AddEach(Entries& entries, const std::optional<std::vector<T>>& values, const char* key, TName name) {
    if (!values) {
        return;
    }
    for (const auto& value : *values) {
        entries.push_back(std::make_shared<EntryRequirementModel>(key, name(value), value));
    }
}

// A threshold of zero or less is no demand and gets no entry. A minimum hero level of 10 becomes
// the label "Hero Lv 10" with no value, so GetValue throws on such an entry.
void AddThresholds(Entries& entries, const EntryRequirements& record) {
    auto add = [&](const char* key, std::string name) {
        entries.push_back(std::make_shared<EntryRequirementModel>(key, std::move(name)));
    };
    if (record.MinimumHeroLevel > 0) {
        add(Keys::HeroLevel, fmt::format("Hero Lv {}", record.MinimumHeroLevel));
    }
    if (record.MinimumHeroPower > Commons::FixedPoint::Zero) {
        add(Keys::HeroPower, "Hero Power " + record.MinimumHeroPower.ToString());
    }
    if (record.MinimumHeroStars > 0) {
        add(Keys::Stars, fmt::format("Stars {}", record.MinimumHeroStars));
    }
    if (record.MinimumPlayerLevel > 0) {
        add(Keys::PlayerLevel, fmt::format("Player Lv {}", record.MinimumPlayerLevel));
    }
    if (record.MinimumTeamPower > Commons::FixedPoint::Zero) {
        add(Keys::TeamPower, "Team Power " + record.MinimumTeamPower.ToString());
    }
}

}  // namespace EntryRequirementsModelFile

void EntryRequirementModel::SetIsFulfilled(bool fulfilled) {
    if (fulfilled == _isFulfilled) {
        return;
    }
    _isFulfilled = fulfilled;
    // Past the check above the flag has certainly flipped, so the previous value is simply the
    // negation. Entries start unfulfilled, hence a first validation that fails raises nothing.
    IsFulfilledChanged.Raise(!fulfilled, fulfilled);
}

void EntryRequirementsModel::SetIsFulfilled(bool fulfilled) {
    if (fulfilled == _isFulfilled) {
        return;
    }
    _isFulfilled = fulfilled;
    IsFulfilledChanged.Raise(!fulfilled, fulfilled);
}

// The result shares the model's entries, so marking one marks it in the model too. An entry
// appears once even if its key is listed twice, and no keys give an empty result.
std::vector<EntryRequirementPointer> EntryRequirementsModelExtensions::GetEntries(
    const EntryRequirementsModel& model, const std::vector<std::string>& validatorIds) {
    std::vector<EntryRequirementPointer> entries;
    std::copy_if(model.Entries().begin(), model.Entries().end(), std::back_inserter(entries),
                 [&](const EntryRequirementPointer& entry) {
                     return std::find(validatorIds.begin(), validatorIds.end(), entry->ValidatorId) !=
                            validatorIds.end();
                 });
    return entries;
}

EntryRequirementsModelPointer EntryRequirementsModelFactory::Create(const EntryRequirements& record) const {
    using namespace EntryRequirementsModelFile;
    Entries entries;
    if (!record.DungeonPlayed.empty()) {
        entries.push_back(std::make_shared<EntryRequirementModel>(Keys::DungeonPlayed, record.DungeonPlayed));
    }
    AddEach(entries, record.HeroColors, Keys::Color, EnumName<CharacterColor>);
    AddEach(entries, record.HeroRaces, Keys::Race, CharacterRaceExtensions::ToPresentation);
    AddEach(entries, record.HeroRoles, Keys::Role, EnumName<HeroRole>);
    AddThresholds(entries, record);
    AddTags(entries, record.AllRequiredTagsForAllHeroes, Keys::TagsAllHeroes, EntryTagList::AllForAllHeroes);
    AddTags(entries, record.AllRequiredTagsForAnyHero, Keys::TagsAnyHero, EntryTagList::AllForAnyHero);
    AddTags(entries, record.AnyRequiredTagsForAllHeroes, Keys::TagsAllHeroes, EntryTagList::AnyForAllHeroes);
    AddTags(entries, record.AnyRequiredTagsForAnyHero, Keys::TagsAnyHero, EntryTagList::AnyForAnyHero);
    // Even with no entries this model starts unfulfilled, unlike a default-constructed one, until
    // a validation marks it.
    return std::make_shared<EntryRequirementsModel>(record, std::move(entries));
}

}  // namespace Zentor::Tidereach::Game
