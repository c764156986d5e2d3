// The profile dialog on its packed layout, over the offline player: four heroes in one team.
#include "screens/profile/PlayerProfileDialog.h"

#include <gtest/gtest.h>

#include "foundation/errors/Exceptions.h"
#include "presentation/characters/CharacterAssetLoaders.h"
#include "screens/profile/ProfileFixture.h"
#include "shell/formatting/ValuePresentation.h"

#include <algorithm>
#include <map>

namespace Zentor::Tidereach::Game {
namespace {

/// Icons by asset id, and the ids asked for; an id it has no icon for has no bundle on the device.
class StubIconLoader final : public ICharacterIconLoader {
public:
    std::shared_ptr<Engine::Sprite> Load(const std::string& assetBundleId) override {
        // Noted before the lookup, so an id that has no icon is recorded too, even though the call
        // then throws.
        Asked.push_back(assetBundleId);
        auto found = Icons.find(assetBundleId);
        if (found == Icons.end()) {
            throw Commons::ItemNotFoundException("No bundle '" + assetBundleId + "2d'.");
        }
        return found->second;
    }
    // The id is taken by value so that it lives in the coroutine's own frame. Load runs inside the
    // coroutine body, so a missing icon is reported through the task.
    Commons::Task<std::shared_ptr<Engine::Sprite>> LoadAsync(std::string assetBundleId) override {
        co_return Load(assetBundleId);
    }
    std::map<std::string, std::shared_ptr<Engine::Sprite>> Icons;
    std::vector<std::string> Asked;
};

// Opens the profile dialog with the hero item pool in place, and offers helpers that turn the team
// row and the backend's combatant ids into comparable lists of names.
class PlayerProfileDialogTest : public Testing::ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        // The team row takes its items from this pool, so it has to exist before any test opens
        // the dialog.
        AddHeroItemPool();
    }
    void TearDown() override {
        // One test registers a stub loader here. Clearing the slot after every test keeps that
        // stub from reaching the next one.
        Commons::ServiceLocator<ICharacterIconLoader>::SetService(nullptr);
        ProfileFixture::TearDown();
    }

    PlayerProfileDialog& Open() {
        auto* dialog = dynamic_cast<PlayerProfileDialog*>(&Service->CreateAndShow(UiId::PlayerProfileDialog));
        EXPECT_NE(dialog, nullptr);
        Driver->RunFor(0.5);
        return *dialog;
    }

    // A missing object or label yields a text that names the path, so the comparison fails with a
    // readable message instead of the test crashing on a null pointer.
    static std::string Text(const PlayerProfileDialog& dialog, const std::string& path) {
        auto* object = dialog.GetGameObject().FindChild("Panel/" + path);
        auto* label = object ? object->GetComponent<Engine::Label>() : nullptr;
        return label ? label->Text : "(no label at " + path + ")";
    }

    /// The heroes that the team row's items show, left to right.
    static std::vector<std::string> TeamNames(const PlayerProfileDialog& dialog) {
        std::vector<std::string> names;
        for (const auto& item : dialog.TeamIcons()) {
            names.push_back(item->CharacterModel()->Blueprint()->Name);
        }
        return names;
    }

    // The reference points into the dialog's own objects, so it must not be used after the dialog
    // has closed.
    static Engine::UiImage& Avatar(const PlayerProfileDialog& dialog) {
        return *dialog.GetGameObject().FindChild("Panel/Avatar/Portrait")->GetComponent<Engine::UiImage>();
    }

    // Keeps the order of the ids, so the result can be compared directly with TeamNames, which
    // reads the row from left to right.
    std::vector<std::string> NamesOf(const std::vector<Commons::Guid>& combatantIds) const {
        std::vector<std::string> names;
        for (const auto& id : combatantIds) {
            names.push_back(Heroes->GetByCombatantId(id)->Blueprint()->Name);
        }
        return names;
    }
};

/// A backend that can't be reached for the teams.
class UnreachableTeamClient final : public PlayerTeamClient {
public:
    UnreachableTeamClient() : PlayerTeamClient(nullptr) {}
    // Throws in place of an answer, which stands for a lost connection at the moment the dialog
    // asks for the teams.
    std::vector<PlayerTeam> Get() override { throw Commons::IOException("The connection was refused."); }
};

TEST_F(PlayerProfileDialogTest, ShowsThePlayerTheCollectionAndTheFirstTeam) {
    // The overlay is created first and so lies beneath the dialog.
    Service->CreateAndShow(UiId::LoadingOverlay);
    auto& dialog = Open();
    const auto& profile = *Profiles->Model()->GetPlayerProfile();
    EXPECT_EQ(Text(dialog, "PlayerName"), profile.Name);
    EXPECT_EQ(Text(dialog, "PlayerLevel"), "Lv. " + std::to_string(profile.Level));

    auto team = Teams->GetPlayerTeam();
    // The count is checked before the names: two empty lists would be equal as well.
    ASSERT_EQ(team->Team().CombatantIds.size(), 4U);
    EXPECT_EQ(TeamNames(dialog), NamesOf(team->Team().CombatantIds));
    // The power is worked out from the characters of the team that the service holds, then
    // formatted with the helper that the collection power below uses too.
    EXPECT_EQ(
        Text(dialog, "Figures/TeamPower/Value"),
        ValuePresentationExtensions::ToPresentation(CharacterService::CalculateCombinedPower(team->Characters())));
    EXPECT_EQ(Text(dialog, "Figures/CollectionPower/Value"),
              ValuePresentationExtensions::ToPresentation(Heroes->GetCollectionPower()));
    auto heroes = Heroes->GetHeroes();
    // Counts unlocked heroes against all heroes known. With 4 unlocked out of 10, the label must
    // read "4 of 10".
    auto unlocked = std::count_if(heroes.begin(), heroes.end(), [](const auto& hero) { return hero->IsUnlocked(); });
    EXPECT_EQ(Text(dialog, "Figures/Heroes/Value"), std::to_string(unlocked) + " of " + std::to_string(heroes.size()));
    Driver->RunFor(2.0);  // the renown bar has filled
    Pictures("profile-dialog");
}

TEST_F(PlayerProfileDialogTest, TheAvatarIsTheLeadersIconAndTheTeamsItemsGoBackToThePoolOnClosing) {
    auto icons = std::make_shared<StubIconLoader>();
    // Registered before the dialog is opened, so that the request for the leader's icon goes to
    // the stub.
    Commons::ServiceLocator<ICharacterIconLoader>::SetService(icons);
    const auto leader = Teams->GetPlayerTeam()->Characters().front()->Blueprint()->AssetId;
    // The leader is the one id given an icon. A request for another hero throws
    // ItemNotFoundException, and the dialog has to cope with that as well.
    icons->Icons[leader] = std::make_shared<Engine::Sprite>();
    Service->CreateAndShow(UiId::LoadingOverlay);  // the root under the dialog, so that the back key closes it
    auto& dialog = Open();
    EXPECT_EQ(Avatar(dialog).Picture, icons->Icons[leader]);
    EXPECT_EQ(icons->Asked.front(), leader) << "the first team's first hero, asked for before anything else";
    ASSERT_EQ(dialog.TeamIcons().size(), 4U);
    // A handle can be asked later whether the item still exists, which a plain reference could not
    // tell once the dialog is gone.
    Engine::Handle<HeroCollectionListItem> first = dialog.TeamIcons().front();
    Driver->PressBack();
    Driver->RunFor(0.5);
    ASSERT_EQ(Service->GetById("PlayerProfileDialog"), nullptr);
    ASSERT_TRUE(first) << "an item of the row outlives the dialog: it is the pool's";
    // Existing is not enough: an item that went back to the pool must also be out of sight.
    EXPECT_FALSE(first->GetGameObject().IsActiveInHierarchy());

    // A leader whose pictures are not on the device leaves the layout's portrait, with a warning and no error.
    auto shown = icons->Icons[leader];
    // From here on the stub throws for the leader too. The old sprite stays alive through shown,
    // so a new sprite can't take its address and confuse the comparison below.
    icons->Icons.clear();
    auto kept = Avatar(Open()).Picture;
    EXPECT_NE(kept, nullptr);
    EXPECT_NE(kept, shown);
}

TEST_F(PlayerProfileDialogTest, TheTeamRowFollowsTheBackendsOrderAndIsNeverFilledTwice) {
    // A copy, because it is reordered below to hold the expected order.
    auto ids = Teams->GetPlayerTeam()->Team().CombatantIds;
    // The leader is changed at the backend and not through the team service, so the service still
    // holds the order from start-up. Leader and first hero trade places: a, b, c, d becomes c, b,
    // a, d.
    Gateway->PlayerTeamClient->SetLeader(Teams->GetPlayerTeam()->Team().Id, ids[2]);
    std::swap(ids[0], ids[2]);
    auto& dialog = Open();
    EXPECT_EQ(TeamNames(dialog), NamesOf(ids)) << "the row reads the teams afresh, not start-up's copy";

    // Something opened over the dialog and closed again shows it once more.
    Service->CreateAndShow(UiId::GenericDialog, &dialog);
    Driver->RunFor(0.5);
    // The back key goes to the generic dialog on top; the assertion after it makes sure the
    // profile dialog survived before its row is read.
    Driver->PressBack();
    Driver->RunFor(0.5);
    ASSERT_NE(Service->GetById("PlayerProfileDialog"), nullptr);
    EXPECT_EQ(TeamNames(dialog), NamesOf(ids));
    Driver->Step();
    auto row = dialog.GetGameObject().FindChild("Panel/Team")->Children();
    // Counts the row's visible children directly, besides the dialog's own list: a second filling
    // that left the first items in place would show eight.
    auto shown = std::count_if(row.begin(), row.end(), [](auto* child) { return child->IsActiveInHierarchy(); });
    EXPECT_EQ(shown, 4);
}

TEST_F(PlayerProfileDialogTest, WithoutTheBackendTheRowShowsTheTeamKnownFromStartUp) {
    // Swapped after the fixture has started the services, so the team service already has its team
    // and just the dialog's new request fails.
    Gateway->PlayerTeamClient = std::make_shared<UnreachableTeamClient>();
    auto& dialog = Open();
    EXPECT_EQ(TeamNames(dialog), NamesOf(Teams->GetPlayerTeam()->Team().CombatantIds));
}

TEST_F(PlayerProfileDialogTest, TheCrossAndTheBackKeyBothCloseIt) {
    // Gives the stack a root, so that the dialog is not the last thing on it when the back key is
    // pressed.
    Service->CreateAndShow(UiId::LoadingOverlay);
    for (bool byBackKey : {false, true}) {
        Open();
        if (byBackKey) {
            Driver->PressBack();
        } else {
            Driver->Tap("Close");
        }
        Driver->RunFor(0.5);
        EXPECT_EQ(Service->GetById("PlayerProfileDialog"), nullptr) << (byBackKey ? "back key" : "cross");
    }
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
