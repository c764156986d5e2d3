// The testing room's two teams of character slots. A slot holds at most one character, loaded through the battle's
// character presentation, and what it takes to play that character's timelines at a target of the other team: the
// view, its timeline chooser and an ability result naming attacker, selected target and targets. Slots stand on disc
// meshes that show selection and take taps.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devtools/testroom/TestRoomData.h"
#include "engine/core/Fields.h"
#include "engine/drawing/MeshRenderer.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "foundation/events/Event.h"
#include "presentation/abilities/AbilityResultBase.h"
#include "presentation/characters/CharacterView.h"
#include "presentation/timelines/TimelineChooser.h"
#include "presentation/timelines/TrackTypes.h"

namespace Zentor::Tidereach::Game {

class CharacterPresentation;
class TestRoomController;
class TestRoomTeamController;

/// What a slot's timelines aim at; no battle stands behind it, so it changes nothing. Views destroyed meanwhile are
/// left out, never handed on.
class TestRoomAbilityResult final : public AbilityResultBase {
public:
    TestRoomAbilityResult(Engine::Handle<TargetView> attacker, Engine::Handle<TargetView> selectedTarget,
                          std::vector<Engine::Handle<TargetView>> targets);

    TargetView* AttackerView() const override { return _attacker.Get(); }
    TargetView* SelectedTargetView() const override { return _selectedTarget.Get(); }
    std::vector<TargetView*> TargetsViews() const override;

private:
    Engine::Handle<TargetView> _attacker;
    Engine::Handle<TargetView> _selectedTarget;
    std::vector<Engine::Handle<TargetView>> _targets;
};

struct TestRoomAbilityResultFactory {
    static std::shared_ptr<TestRoomAbilityResult> Create(TargetView* attacker, TargetView* selectedTarget,
                                                         const std::vector<Engine::Handle<TargetView>>& targets);
};

/// One timeline a character can play from the room: the index the timeline chooser knows it by, the label its button
/// shows, and its timing.
struct TestRoomPlayable {
    int Index = 0;
    std::string Label;
    TimelineExtensions::TimelineData Data;

    /// Labelled with the timeline's name.
    static TestRoomPlayable FromTimeline(const Engine::TimelineAsset& timeline, int index);
    /// With a label of its own; the index stays 0.
    static TestRoomPlayable Labelled(const Engine::TimelineAsset& timeline, std::string label);
};

/// A flat ring (or a full disc) around the vertical axis, built in code.
class ProceduralDiscMesh : public Engine::Component {
public:
    /// "_outerRadius", "_width", "_segments", and the renderer that draws it: "_renderer".
    static void Describe(Engine::Fields<ProceduralDiscMesh>& fields) { DescribeDisc(fields); }

    /// A new mesh named "Procedural Circle" on the renderer, as a ring of the outer radius.
    void Generate();
    /// 2 x (segments + 1) vertices in two rings: the inner one at radius - width (the centre when full), the outer
    /// one at radius; each ring repeats its first vertex at its end. The triangles are kept.
    void SetVertices(float radius, bool full);
    void SetTriangles();

    Engine::Mesh* GetMesh() const { return _mesh.get(); }
    float OuterRadius() const { return _outerRadius; }

protected:
    template <class T>
    static void DescribeDisc(Engine::Fields<T>& fields) {
        fields.Add("_outerRadius", &ProceduralDiscMesh::_outerRadius)
            .Add("_width", &ProceduralDiscMesh::_width)
            .Add("_segments", &ProceduralDiscMesh::_segments)
            .Add("_renderer", &ProceduralDiscMesh::_renderer);
    }
    void OnCreated() override;

    Engine::Handle<Engine::MeshRenderer> _renderer;

private:
    float _outerRadius = 0.6f;
    float _width = 0.08f;
    int _segments = 32;
    std::shared_ptr<Engine::Mesh> _mesh;
};

/// A slot's disc: shows whether the slot is selected, and tells OnClicked when tapped (through the character input
/// handler on its object).
class TestRoomDisc : public ProceduralDiscMesh {
public:
    /// The disc's fields and "_selectedColor", "_unselectedColor".
    static void Describe(Engine::Fields<TestRoomDisc>& fields);

    void SetSelected(bool selected);
    bool IsSelected() const { return _selected; }

    Commons::Event<> OnClicked;

protected:
    void OnCreated() override;

private:
    Engine::Color _selectedColor{0.95f, 0.8f, 0.35f, 1.0f};
    Engine::Color _unselectedColor{0.55f, 0.7f, 0.75f, 1.0f};
    bool _selected = false;
};

class TestRoomCharacterSlot : public Engine::Component {
public:
    static constexpr std::string_view IDLE_INDEX = "IdleIndex";
    static constexpr std::string_view HURT_TRIGGER = "HurtTrigger";
    static constexpr std::string_view KEEP_INCAPACITATED = "KeepIncapacitatedBool";
    static constexpr std::string_view LANDING_SKILL_LABEL = "Landing Skill";
    static constexpr std::string_view SHORT_LANDING_LABEL = "Short Version";

    /// "_isPlayer", "_disc".
    static void Describe(Engine::Fields<TestRoomCharacterSlot>& fields);
    TestRoomCharacterSlot();
    ~TestRoomCharacterSlot() override;

    void Setup(TestRoomTeamController& team);
    /// Removes the slot's character; with an asset, loads the new one, stands it on the slot and plays its arrival.
    void LoadCharacter(const std::optional<TestRoomAssetData>& asset);
    /// Picks up the loaded view and its timeline chooser, and hooks them up.
    void CharacterLoaded();
    void ClearCharacter();
    void SetTarget(TestRoomCharacterSlot* target, TestRoomTeamController* otherTeam);
    void SetAbilityResult();

    /// Nothing for an empty slot.
    void PlayAbility(int index);
    std::vector<TestRoomPlayable> GetAbilityData() const;
    std::vector<TestRoomPlayable> GetLandingSkillNames() const;
    void SetIdleMode(int mode);
    void PlayAnimation(const std::string& trigger);
    void PlayLandingSkill(bool shortVersion);
    void PlayDamage();
    void SetColor(CharacterColor color);
    void SetSlotSelected(bool selected);

    bool IsPlayer() const { return _isPlayer; }
    TestRoomDisc* Disc() const { return _disc.Get(); }
    /// Null while empty or loading, and once the figure is gone.
    CharacterView* View() const { return _view.Get(); }
    TimelineChooser* Chooser() const { return _timelineChooser.Get(); }
    TestRoomTeamController* BelongsToTeam() const { return _team.Get(); }
    const std::optional<TestRoomAssetData>& CurrentCharacter() const { return _currentCharacter; }
    TestRoomCharacterSlot* Target() const { return _target.Get(); }

    Commons::Event<TestRoomCharacterSlot&> OnClicked;

private:
    std::vector<Engine::Handle<TargetView>> LiveTargets() const;

    bool _isPlayer = true;
    Engine::Handle<TestRoomDisc> _disc;
    std::unique_ptr<CharacterPresentation> _presentation;
    Engine::Handle<CharacterView> _view;
    Engine::Handle<TimelineChooser> _timelineChooser;
    Engine::Handle<TestRoomTeamController> _team;
    std::optional<TestRoomAssetData> _currentCharacter;
    Engine::Handle<TestRoomCharacterSlot> _target;
    std::vector<Engine::Handle<TargetView>> _allTargets;
    bool _discSubscribed = false;
};

/// Which slot of a team the other team aims at.
class TestRoomTeamTargeting {
public:
    explicit TestRoomTeamTargeting(TestRoomTeamController& team);

    std::vector<TestRoomCharacterSlot*> GetAllFilledSlots() const;
    std::vector<Engine::Handle<TargetView>> GetAllAvailableTargets() const;
    /// The primary slot's view, else the first available one, else null.
    CharacterView* GetPrimaryTarget() const;
    TestRoomCharacterSlot* PrimaryTargetSlot() const { return _primaryTargetSlot.Get(); }
    void SetPrimaryTargetSlot(TestRoomCharacterSlot* slot) { _primaryTargetSlot = slot; }

private:
    TestRoomTeamController* _team;
    Engine::Handle<TestRoomCharacterSlot> _primaryTargetSlot;
};

class TestRoomTeamController : public Engine::Component {
public:
    /// "_slots", "_landingSkillPosition".
    static void Describe(Engine::Fields<TestRoomTeamController>& fields);

    void Setup(TestRoomTeamController& otherTeam);
    /// Sets up every slot, so that each can be selected and filled, and loads the context's start characters into the
    /// first ones through the room; later slots stay empty until a character is picked for them.
    void CreateCharacters(TestRoomController& room, const TestRoomTeamContext& context);
    void CharacterClicked(TestRoomCharacterSlot& slot);

    std::vector<TestRoomCharacterSlot*> Slots() const;
    TestRoomCharacterSlot* FirstSlot() const;
    TestRoomTeamController* OtherTeam() const { return _otherTeam.Get(); }
    TestRoomTeamTargeting* Targeting() const { return _targeting.get(); }
    bool IsActiveTeam() const { return _isActiveTeam; }
    Engine::GameObject* LandingSkillPosition() const { return _landingSkillPosition.Get(); }

    Commons::Event<TestRoomCharacterSlot&, TestRoomTeamController&> OnSlotClicked;

private:
    std::vector<Engine::Handle<TestRoomCharacterSlot>> _slots;
    Engine::Handle<Engine::GameObject> _landingSkillPosition;
    Engine::Handle<TestRoomTeamController> _otherTeam;
    std::unique_ptr<TestRoomTeamTargeting> _targeting;
    bool _isActiveTeam = false;
};

/// Marks where a team's landing skills end.
class TestRoomLandingSkillPosition : public Engine::Component {
public:
    static void Describe(Engine::Fields<TestRoomLandingSkillPosition>& /*fields*/) {}
};

}  // namespace Zentor::Tidereach::Game
