// The hero collection and its five progression steps against the development gateway: what is checked before a
// request, what the answer changes, and in which order the changes are seen.
#include "services/characters/CharacterService.h"

#include "services/GatewaySession.h"

namespace Zentor::Tidereach::Game {
namespace CharacterServiceTestFile {

using namespace Testing;
using Gateway::Testing::WorldIds;

// Ara is the owned hero and Bex the locked one. Each test calls Watch before the step it looks at,
// then compares Seen with the expected order of changes.
class CharacterServiceTest : public GatewaySession {
protected:
    /// Records "hero" for each change of the hero's record and "wallet" for each change of the resource's balance.
    void Watch(CharacterModel& hero, const std::string& resourceId) {
        // Both handlers append to the same list, so the order of its entries is the order in which
        // the changes were raised. A second call for the same hero would record each of her
        // changes twice.
        hero.PlayerCombatantChanged.Subscribe([this](const auto&, const auto&) { Seen.push_back("hero"); });
        Wallet->CreateOrGet(resourceId)->PlayerResourceChanged.Subscribe([this](const auto&, const auto&) {
            Seen.push_back("wallet");
        });
    }

    // Grows for the whole test. A test with a second step clears it first, so that only the
    // changes of that step remain.
    std::vector<std::string> Seen;
};

}  // namespace CharacterServiceTestFile

using namespace CharacterServiceTestFile;

TEST_F(CharacterServiceTest, TheCollectionHoldsEveryCharacterWithThePlayersHeroes) {
    auto heroes = Heroes->GetHeroes();
    ASSERT_EQ(heroes.size(), 2U) << "the enemy is no hero";
    EXPECT_EQ(heroes[0].get(), &Ara());
    EXPECT_TRUE(Ara().IsUnlocked());
    EXPECT_FALSE(Bex().IsUnlocked());
    // The id is that of the player's record of the hero, not of the character. Bex is locked and
    // has no such record, so the empty id must find nobody rather than her.
    EXPECT_EQ(Heroes->GetByCombatantId(Ara().PlayerCombatant()->Id).get(), &Ara());
    EXPECT_EQ(Heroes->GetByCombatantId(Commons::Guid()), nullptr);
    EXPECT_EQ(Heroes->GetCollectionPower(), Ara().PlayerCombatant()->Power);
    EXPECT_EQ(CharacterService::CalculateCombinedPower({}), Commons::FixedPoint::Zero);
    // The locked hero stands first in the list and adds nothing, so the sum is Ara's power alone.
    // The empty list above gives zero.
    EXPECT_EQ(
        CharacterService::CalculateCombinedPower({Heroes->Get(WorldIds::HeroB()), Heroes->Get(WorldIds::HeroA())}),
        Ara().PlayerCombatant()->Power);

    EXPECT_EQ(Heroes->GetByHeroToken("TOKEN").get(), &Ara()) << "only the word: the first hero";
    // Case, outer spaces and the word "token" don't count in the search: " Token bex " comes down
    // to "bex". "TOKEN" alone leaves no name to compare, which is why it finds the first hero.
    EXPECT_EQ(Heroes->GetByHeroToken(" Token bex ").get(), &Bex());
    EXPECT_EQ(Heroes->GetByHeroToken("Nobody token"), nullptr);

    EXPECT_EQ(Heroes->GetTokensNeededToProgress(Bex()), 10) << "a locked hero: the tokens to unlock it";
    EXPECT_EQ(Heroes->GetTokensNeededToProgress(Ara()), 5) << "an owned hero: the tokens of its next star";
    EXPECT_EQ(Heroes->Unlocking().GetTokensToUnlockAmount(HeroRarity::Legendary),
              Unlocking::DefaultTokensToUnlockAmount);
}

TEST_F(CharacterServiceTest, LevellingUpStoresTheHeroThenChargesTheWallet) {
    Watch(Ara(), "currency_soft");
    // The argument is the level the hero has now: 1 asks about the step from 1 to 2, and the 2
    // further down about the step from 2 to 3.
    ASSERT_TRUE(Heroes->LevelingUp().CanLevelUp(1));
    Heroes->LevelingUp().LevelUp(Ara());
    EXPECT_EQ(Ara().PlayerCombatant()->Level, 2);
    // The hero's record changes before the wallet does. Promotion works the other way round, so a
    // listener must not rely on one common order for all steps.
    EXPECT_EQ(Seen, (std::vector<std::string>{"hero", "wallet"}));
    EXPECT_EQ(Balance("currency_soft"), 990);
    EXPECT_EQ(Balance("xp_potion"), 9);
    EXPECT_EQ(HeroAnalytics->Calls, std::vector<std::string>{"Level:Ara"});

    SetBalance("xp_potion", 0);
    // Drops the two entries of the first level-up, so that an empty list proves the second call
    // changed neither the hero nor the wallet.
    Seen.clear();
    EXPECT_FALSE(Heroes->LevelingUp().CanLevelUp(2));
    // Levelling up without the means returns quietly, while unlocking without the tokens throws.
    Heroes->LevelingUp().LevelUp(Ara());
    EXPECT_TRUE(Seen.empty()) << "nothing is sent without the potions";
    EXPECT_EQ(Ara().PlayerCombatant()->Level, 2);
    // Level 10 is the top, so there are no requirements to look up for 11 and the request throws.
    EXPECT_TRUE(Heroes->LevelingUp().IsAtMaxLevel(10));
    EXPECT_THROW(Heroes->LevelingUp().GetLevelUpRequirements(11), Commons::InvalidOperationException);
}

TEST_F(CharacterServiceTest, PromotionNeedsExactlyTheTokensAndChargesBeforeTheHeroChanges) {
    // The balance is set before Watch subscribes, so this preparation can't show up among the
    // recorded changes.
    SetBalance("token_a", 5);
    Watch(Ara(), "token_a");
    Heroes->Promotion().Promote(Ara());
    EXPECT_EQ(Ara().PlayerCombatant()->Stars, 2);
    EXPECT_EQ(Seen, (std::vector<std::string>{"wallet", "hero"}));
    EXPECT_EQ(Balance("token_a"), 0);

    SetBalance("token_a", 4);
    Seen.clear();
    Heroes->Promotion().Promote(Ara());
    EXPECT_TRUE(Seen.empty()) << "one token short: nothing is sent";
    EXPECT_EQ(HeroAnalytics->Calls, std::vector<std::string>{"Rank:Ara"});

    // 20 tokens are enough to bring Ara from two stars to the top with two calls.
    SetBalance("token_a", 20);
    Heroes->Promotion().Promote(Ara());
    Heroes->Promotion().Promote(Ara());
    EXPECT_TRUE(Heroes->Promotion().IsAtMaxStars(Ara()));
    // Bex has no player record to read stars from, yet the question is answered with false instead
    // of failing.
    EXPECT_FALSE(Heroes->Promotion().IsAtMaxStars(Bex()));
    EXPECT_THROW(Heroes->GetTokensNeededToProgress(Ara()), Commons::ArgumentException)
        << "past the top star there is nothing to price";
}

TEST_F(CharacterServiceTest, AscensionOpensTheNextAbilityLevelWhichNeedsTheSoftCurrencyToo) {
    const auto strike = WorldIds::Strike();
    EXPECT_FALSE(Heroes->AbilityUpgrade().IsUpgradable(Ara(), strike)) << "level 2 needs tier 2";
    ASSERT_TRUE(Heroes->Ascension().CanAscend(Ara()));
    Heroes->Ascension().Ascend(Ara());
    EXPECT_EQ(Ara().PlayerCombatant()->AscensionTier, 2);
    EXPECT_EQ(Balance("catalyst"), 4);
    EXPECT_FALSE(Heroes->Ascension().CanAscend(Ara())) << "the top tier";
    // Without a player record there is no tier to raise, and the answer is a plain false.
    EXPECT_FALSE(Heroes->Ascension().CanAscend(Bex())) << "a locked hero";

    ASSERT_TRUE(Heroes->AbilityUpgrade().IsUpgradable(Ara(), strike));
    // One less than the price of 10. The tier is high enough, so IsUpgradable holds while
    // CanUpgrade, which also looks at the wallet, does not.
    SetBalance("currency_soft", 9);
    EXPECT_FALSE(Heroes->AbilityUpgrade().CanUpgrade(Ara(), strike)) << "the row costs 10 soft currency";
    // Called in spite of the refusal above, to show that Upgrade makes the check itself and does
    // not rely on its caller.
    Heroes->AbilityUpgrade().Upgrade(Ara(), strike);
    EXPECT_EQ(Ara().PlayerCombatant()->GetAbilityLevel(strike), 1) << "an upgrade the wallet can't pay is not sent";

    // Exactly the price is enough and leaves the balance at zero.
    SetBalance("currency_soft", 10);
    Heroes->AbilityUpgrade().Upgrade(Ara(), strike);
    EXPECT_EQ(Ara().PlayerCombatant()->GetAbilityLevel(strike), 2);
    EXPECT_EQ(Balance("currency_soft"), 0);
    EXPECT_FALSE(Heroes->AbilityUpgrade().IsUpgradable(Ara(), strike)) << "level 3 needs tier 3";
    // The refused upgrade at 9 soft currency leaves no entry; only steps that went through are
    // reported.
    EXPECT_EQ(HeroAnalytics->Calls, (std::vector<std::string>{"Ascension:Ara", "AbilityUpgrade:Ara"}));
}

TEST_F(CharacterServiceTest, UnlockingNeedsTheHerosTokens) {
    // The inner catch compares the message and throws again, because EXPECT_THROW must still see
    // the exception to check its type. Without the rethrow the macro would report that nothing was
    // thrown.
    EXPECT_THROW(
        {
            try {
                Heroes->Unlocking().Unlock(Bex());
            } catch (const Commons::ArgumentException& error) {
                EXPECT_EQ(std::string(error.what()),
                          "Unlock failed. Unable to withdraw 10 token_b for character " + WorldIds::HeroB().ToString());
                throw;
            }
        },
        Commons::ArgumentException);
    EXPECT_FALSE(Bex().IsUnlocked());

    SetBalance("token_b", 10);
    // Each pair tells whether there was a record before the change and whether there is one after
    // it. A single {false, true} means the hero went from no record to a record in one change.
    std::vector<std::pair<bool, bool>> changes;
    Bex().PlayerCombatantChanged.Subscribe([&](const auto& previous, const auto& current) {
        changes.emplace_back(previous != nullptr, current != nullptr);
    });
    Heroes->Unlocking().Unlock(Bex());
    EXPECT_EQ(changes, (std::vector<std::pair<bool, bool>>{{false, true}}));
    EXPECT_EQ(Balance("token_b"), 0);
    EXPECT_EQ(HeroAnalytics->Calls, std::vector<std::string>{"Unlocked:Bex"});
}

}  // namespace Zentor::Tidereach::Game
