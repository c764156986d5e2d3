/*
 * Works out when event campaigns open and close, and keeps each model's availability flag in step.
 * A start time follows from the blueprint's requirement and the dungeon service's finished
 * records, an end time follows from the start, and the countdowns measure both against the current
 * UTC time. VerifyCampaignEventAvailability updates the flag, while the listing methods only read
 * it, so their answer is as fresh as the last verification. The profile source is asked again for
 * each computation instead of being cached.
 */
#include "services/campaigns/CampaignService.h"

#include "domain/requirements/RequirementValidators.h"
#include "foundation/time/DateTimeProvider.h"
#include "services/dungeons/DungeonService.h"

#include <fmt/format.h>

namespace Zentor::Tidereach::Game {

namespace CampaignServiceFile {

Commons::TimeSpan Hours(std::uint32_t hours) {
    return Commons::TimeSpan::FromTicks(static_cast<std::int64_t>(hours) * Commons::TimeSpan::TicksPerHour);
}

/// The span until time, when time exists and lies ahead.
std::optional<Commons::TimeSpan> Ahead(const std::optional<Commons::DateTime>& time) {
    if (!time) {
        return std::nullopt;
    }
    auto span = *time - Commons::DateTimeProvider::UtcNow();
    // A time equal to now counts as passed, so a returned span is positive and callers need no
    // check for zero or negative values.
    if (span <= Commons::TimeSpan::Zero) {
        return std::nullopt;
    }
    return span;
}

std::string InStringForm(const Commons::TimeSpan& span, const char* lead) {
    // The test uses the total length, the text the separate day and hour parts: 26 hours 30
    // minutes gives "1d 2h", dropping the minutes. Below an hour only whole minutes show, so 30
    // seconds reads "0 minutes".
    if (span.TotalHours() >= 1) {
        return fmt::format("{}: {}d {}h", lead, span.Days(), span.Hours());
    }
    return fmt::format("{}: {} minutes", lead, span.Minutes());
}

}  // namespace CampaignServiceFile

// Raises the event even when the value is unchanged; VerifyCampaignEventAvailability does the
// comparison that spares handlers such calls.
void CampaignModel::SetIsEventAvailable(bool available) {
    OnEventCampaignAvailabilityChange.Raise(_isEventAvailable, available);
    _isEventAvailable = available;
}

CampaignService::CampaignService(RepositoryPointer campaigns, std::shared_ptr<DungeonService> dungeons,
                                 PlayerProfileSource profile)
    : ServiceBase(std::move(campaigns)), _dungeons(std::move(dungeons)), _profile(std::move(profile)) {
    if (!_dungeons) {
        throw Commons::ArgumentNullException("dungeons");
    }
}

Commons::Task<> CampaignService::CacheItemsAsync(Commons::Task<Commons::ItemList<Campaign>> getAllRepositoryItemsTask) {
    // A failed read is rethrown here, before the first model is stored, so the catalogue keeps
    // what it had.
    auto campaigns = co_await std::move(getAllRepositoryItemsTask);
    for (const auto& campaign : campaigns) {
        StoreModel(campaign->Id, std::make_shared<CampaignModel>(campaign->Id, campaign));
    }
}

CampaignService::ModelPointer CampaignService::CreateDefaultModel(const std::string& id,
                                                                  Commons::ItemPtr<Campaign> blueprint) {
    return std::make_shared<CampaignModel>(id, std::move(blueprint));
}

// Without a current profile this is a default Guid, which is then the player id used in the
// finished-record lookup.
Commons::Guid CampaignService::PlayerId() const {
    auto profile = _profile ? _profile() : std::nullopt;
    return profile ? profile->Id : Commons::Guid();
}

// The start is the later of the fixed date and the dungeon's finish time plus its delay. A
// condition that yields no time is left out, so an unfinished dungeon leaves just the date, or
// nothing when there is no date either.
std::optional<Commons::DateTime> CampaignService::GetStartTime(const CampaignModel& model) const {
    if (!model.Blueprint() || !model.Blueprint()->Requirement) {
        return std::nullopt;
    }
    const auto& requirement = *model.Blueprint()->Requirement;
    if (!requirement.DateTimeMustHavePassed && requirement.DungeonPlayed.empty()) {
        return std::nullopt;
    }
    std::optional<Commons::DateTime> start = requirement.DateTimeMustHavePassed;
    if (!requirement.DungeonPlayed.empty()) {
        auto finished = _dungeons->FinishedRepository().GetFinishedTime(requirement.DungeonPlayed, PlayerId());
        if (finished) {
            auto opened = *finished + CampaignServiceFile::Hours(requirement.DungeonPlayedHoursDelay);
            // With a date of 10:00, a dungeon finished at 09:00 and a delay of 3 hours, opened is
            // 12:00 and wins; with a delay of 0 the date of 10:00 stays.
            start = start ? std::max(*start, opened) : opened;
        }
    }
    return start;
}

std::optional<Commons::DateTime> CampaignService::GetEndTime(const CampaignModel& model) const {
    auto start = GetStartTime(model);
    if (!start) {
        return std::nullopt;
    }
    // The requirement can be dereferenced without a check because GetStartTime returns a time only
    // when blueprint and requirement exist. Missing active hours count as 0, which puts the end at
    // the start; 48 hours put it two days later.
    return *start + CampaignServiceFile::Hours(model.Blueprint()->Requirement->ActiveHours.value_or(0));
}

// Without a profile the event counts as closed. Otherwise it is open when the requirement check
// reports no errors and, if there is a requirement, a start time can be derived from it.
void CampaignService::VerifyCampaignEventAvailability(CampaignModel& model) {
    auto profile = _profile ? _profile() : std::nullopt;
    bool available = false;
    if (profile) {
        const auto& requirement = model.Blueprint() ? model.Blueprint()->Requirement : std::nullopt;
        UnlockRequirementsDispatcher dispatcher(_dungeons->FinishedRepository());
        auto errors = dispatcher.Verify(requirement, std::make_shared<const PlayerProfile>(*profile));
        // A requirement can pass and still name neither a date nor a dungeon. The added error
        // keeps such an event closed, since its countdowns would have nothing to count from.
        if (errors.empty() && requirement && !GetStartTime(model)) {
            errors.push_back({"No Start Time"});
        }
        available = errors.empty();
    }
    if (available != model.IsEventAvailable()) {
        model.SetIsEventAvailable(available);
    }
}

std::vector<CampaignModelPointer> CampaignService::GetAvailableEventsCampaign() const {
    std::vector<CampaignModelPointer> events;
    for (const auto& model : GetAll()) {
        if (model->IsEvent() && model->IsEventAvailable()) {
            events.push_back(model);
        }
    }
    // The next campaign is picked among events whose flag is false, so it does not repeat one
    // already collected above.
    if (auto next = GetNextCampaignToStart()) {
        events.push_back(std::move(next));
    }
    return events;
}

CampaignModelPointer CampaignService::GetNextCampaignToStart() const {
    CampaignModelPointer next;
    std::optional<Commons::TimeSpan> soonest;
    for (const auto& model : GetAll()) {
        if (!model->IsEvent() || model->IsEventAvailable()) {
            continue;
        }
        // Events without a start, or whose start has passed while their flag is still false, give
        // no span here and are passed over.
        auto remaining = GetStartEventRemainingTime(*model);
        if (remaining && (!soonest || *remaining < *soonest)) {
            soonest = remaining;
            next = model;
        }
    }
    return next;
}

std::optional<Commons::TimeSpan> CampaignService::GetEventRemainingTime(const CampaignModel& model) const {
    return CampaignServiceFile::Ahead(GetEndTime(model));
}

std::optional<Commons::TimeSpan> CampaignService::GetStartEventRemainingTime(const CampaignModel& model) const {
    return CampaignServiceFile::Ahead(GetStartTime(model));
}

std::string CampaignService::RemainingTimeInStringForm(const Commons::TimeSpan& span) {
    return CampaignServiceFile::InStringForm(span, "Ends in");
}

std::string CampaignService::StartTimeInStringForm(const Commons::TimeSpan& span) {
    return CampaignServiceFile::InStringForm(span, "Start in");
}

}  // namespace Zentor::Tidereach::Game
