/*
 * Applies new balances to a wallet and checks which analytics events come out. The wallet passes
 * changes to a composite, whose three members (hero tokens, currencies, items) share one recording
 * adapter, so the adapter holds their events in sending order. A record carries the new total, not
 * a difference; the amount gained or spent is worked out against the balance held before, so
 * balances carry over from one update to the next within a test.
 */
#include "services/analytics/ResourceAnalytics.h"

#include <gtest/gtest.h>

#include "services/HeroesFixture.h"
#include "services/WalletFixture.h"
#include "services/analytics/HeroAnalytics.h"
#include "shell/analytics/RecordingAnalyticsAdapter.h"

namespace Zentor::Tidereach::Game {
namespace ResourceAnalyticsTestFile {

using namespace Testing;

// The name matters because currency and item events send it as their type.
Resource Named(const std::string& id, const std::string& name) {
    auto resource = MakeResource(id);
    resource.Name = name;
    return resource;
}

/// A wallet over currencies, energy and two hero tokens (one of a hero the player has), with the composite over a
/// recording adapter as its analytics, and 100 of everything to start with.
class ResourceAnalyticsTest : public HeroesFixture {
protected:
    void SetUp() override {
        HeroesFixture::SetUp();
        AddHero("Ember");
        // Loaded once Ember is added and before the analytics, since the hero member of the
        // composite is built on this service.
        Heroes = LoadHeroes();
        for (const auto& [id, name] :
             std::vector<std::pair<std::string, std::string>>{{"currency_soft", "Gold"},
                                                              {"currency_hard", "Gems"},
                                                              {"energy_campaign", "Energy"},
                                                              {"token_ember", "Ember Token"},
                                                              {"token_nobody", "Nobody Token"}}) {
            Blueprints->Add(Named(id, name));
            Balances->Records.push_back(Record(id, 100));
        }
        auto heroAnalytics = std::make_shared<HeroAnalytics>(Adapter, [] { return AbilityRepositoryPointer(); });
        auto analytics = std::make_shared<CompositeResourceAnalytics>(std::vector<std::shared_ptr<IResourceAnalytics>>{
            std::make_shared<HeroResourceAnalytics>(heroAnalytics, Heroes),
            std::make_shared<CurrencyResourceAnalytics>(Adapter), std::make_shared<ItemResourceAnalytics>(Adapter)});
        Wallet = std::make_shared<ResourceService>(Blueprints, Balances, analytics);
        Wallet->Initialize(PlayerResourceConfig{}, nullptr, std::make_shared<PlayerProfileModel>());
        auto load = Wallet->CacheAllAsync();
        Pump(load);
        load.Get();
    }

    PlayerResource Record(const std::string& resourceId, std::int64_t amount) const {
        PlayerResource record;
        record.PlayerId = Player.Id;
        record.ResourceId = resourceId;
        record.Amount = amount;
        return record;
    }

    std::shared_ptr<CharacterService> Heroes;
    std::shared_ptr<ListRepository<Resource, std::string>> Blueprints =
        std::make_shared<ListRepository<Resource, std::string>>();
    std::shared_ptr<FixedPlayerResourcesClient> Balances = std::make_shared<FixedPlayerResourcesClient>();
    std::shared_ptr<RecordingAnalyticsAdapter> Adapter = std::make_shared<RecordingAnalyticsAdapter>();
    std::shared_ptr<ResourceService> Wallet;
};

}  // namespace ResourceAnalyticsTestFile

using namespace ResourceAnalyticsTestFile;

TEST_F(ResourceAnalyticsTest, EachKindOfResourceSendsItsOwnEvents) {
    struct Case {
        std::string ResourceId;
        std::int64_t NewAmount;
        // The events in sending order; an empty list means the change must pass in silence.
        std::vector<std::string> Names;
        std::vector<std::pair<std::string, std::string>> Fields;  // of the first event, as text
    };
    // The wallet's own resources start each row at 100, so 130 gives Gained 30 and 60 gives Spent
    // 40. A token total of 100 again still sends token_changed, as Spent with 0, and without the
    // hero_token_received that goes with a gain. token_nobody has a blueprint but no hero, and
    // mystery_box has no blueprint, so neither sends anything.
    const std::vector<Case> cases{
        {"currency_soft",
         130,
         {"currency_changed"},
         {{"category", "None"},
          {"change_type", "Gained"},
          {"type", "Gold"},
          {"value", "30"},
          {"source", "MerchantShop"}}},
        {"currency_hard", 60, {"currency_changed"}, {{"change_type", "Spent"}, {"type", "Gems"}, {"value", "40"}}},
        {"energy_campaign",
         95,
         {"item_changed"},
         {{"change_type", "Spent"}, {"value", "5"}, {"type", "Energy"}, {"id", "energy_campaign"}}},
        {"token_ember",
         103,
         {"token_changed", "hero_token_received"},
         {{"id", "token_ember"}, {"change_type", "Gained"}, {"type", "hero_token"}, {"value", "3"}}},
        {"token_ember", 100, {"token_changed"}, {{"change_type", "Spent"}, {"value", "0"}}},
        {"token_nobody", 120, {}, {}},
        {"mystery_box", 1, {}, {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.ResourceId + " to " + std::to_string(test.NewAmount));
        // Names and parameters share an index, so both are cleared together. This also drops the
        // event sent by the previous row's reset, which would otherwise sit at index 0, where Text
        // looks by default.
        Adapter->Names.clear();
        Adapter->Parameters.clear();
        Wallet->UpdateWithResults({Record(test.ResourceId, test.NewAmount)}, AnalyticsEventSource::MerchantShop);
        // Stops the test on a mismatch, before Text could read a parameter set that isn't there.
        ASSERT_EQ(Adapter->Names, test.Names);
        for (const auto& [key, value] : test.Fields) {
            EXPECT_EQ(Adapter->Text(key), value) << key;
        }
        // Leaves the balance where it was for the next case.
        Wallet->UpdateWithResults({Record(test.ResourceId, 100)}, AnalyticsEventSource::None);
    }
    // Energy is back at 100 here, so this sends one more item_changed event, which back() then
    // picks out.
    Wallet->UpdateWithResults({Record("energy_campaign", 90)}, AnalyticsEventSource::None);
    EXPECT_FALSE(Adapter->Parameters.back().Contains("tier")) << "never set";
    EXPECT_FALSE(Adapter->Parameters.back().Contains("details")) << "never set";
}

TEST_F(ResourceAnalyticsTest, AnUnknownResourceInAnAnswerIsSkippedAndTheRestIsApplied) {
    // The adapter isn't cleared first, so the exact list below also needs the load in SetUp to
    // send nothing. The unknown id stands in the middle to show that the record after it is still
    // applied.
    Wallet->UpdateWithResults(
        {Record("currency_soft", 150), Record("no_such_resource", 7), Record("energy_campaign", 90)},
        AnalyticsEventSource::LevelComplete);
    EXPECT_EQ(Adapter->Names, (std::vector<std::string>{"currency_changed", "item_changed"}));
    EXPECT_EQ(Wallet->Get("no_such_resource")->Amount(), 7) << "kept, though nobody can name it";
    EXPECT_EQ(Wallet->Get("energy_campaign")->Amount(), 90);
    EXPECT_EQ(Adapter->Text("source", 1), "LevelComplete");

    // Told about it directly, every member passes it by.
    CompositeResourceAnalytics analytics{{std::make_shared<HeroResourceAnalytics>(
                                              std::make_shared<HeroAnalytics>(Adapter, [] { return nullptr; }), Heroes),
                                          std::make_shared<CurrencyResourceAnalytics>(Adapter),
                                          std::make_shared<ItemResourceAnalytics>(Adapter)}};
    // The id begins like those of the hero tokens while the blueprint is null, so a member that
    // went by the id alone would be caught out.
    ResourceModel tokenWithoutBlueprint("token_ghost", nullptr, Record("token_ghost", 3));
    analytics.LogResourceChanged(tokenWithoutBlueprint, ResourceChangeType::Gained, CurrencyChangedCategory::None,
                                 AnalyticsEventSource::None);
    // Still the two events of the update above.
    EXPECT_EQ(Adapter->Names.size(), 2U);
    // Called directly, the factory throws for a missing blueprint, so the silence of the composite
    // is its members' doing and a new caller has to check or catch.
    EXPECT_THROW(ItemChangedEventFactory::Create(tokenWithoutBlueprint, ResourceChangeType::Gained,
                                                 CurrencyChangedCategory::None, AnalyticsEventSource::None),
                 Commons::ItemNotFoundException);
}

}  // namespace Zentor::Tidereach::Game
