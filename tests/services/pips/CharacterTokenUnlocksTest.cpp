// The pips' view of the hero collection: a hero is found by the resource id of its token, as the wallet reports it.
#include "services/pips/CharacterTokenUnlocks.h"

#include "services/GatewaySession.h"

namespace Zentor::Tidereach::Game {
namespace CharacterTokenUnlocksTestFile {

using namespace Testing;

class CharacterTokenUnlocksTest : public GatewaySession {};

}  // namespace CharacterTokenUnlocksTestFile

using namespace CharacterTokenUnlocksTestFile;

TEST_F(CharacterTokenUnlocksTest, AHeroIsFoundByItsTokensResourceId) {
    CharacterTokenUnlocks unlocks(Heroes);

    auto locked = unlocks.FindHeroByToken("token_b");
    ASSERT_TRUE(locked.has_value()) << "Bex's token";
    EXPECT_FALSE(locked->IsUnlocked);
    EXPECT_EQ(locked->TokensToUnlock, 10);

    auto owned = unlocks.FindHeroByToken("token_a");
    ASSERT_TRUE(owned.has_value()) << "Ara's token";
    EXPECT_TRUE(owned->IsUnlocked);

    EXPECT_FALSE(unlocks.FindHeroByToken("currency_soft").has_value()) << "no hero's token";
    EXPECT_FALSE(unlocks.FindHeroByToken("token").has_value()) << "a resource id is matched whole";
}

}  // namespace Zentor::Tidereach::Game
