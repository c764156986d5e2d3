/*
 * Runs the two teams of the testing room: slots that hold a loaded figure, the discs under them,
 * and the target lists their figures aim at. A team's Setup comes before CreateCharacters, which
 * wires up the slots and asks the room to load the start characters. A slot loads in two halves:
 * LoadCharacter creates the presentation, and CharacterLoaded picks up the view and timeline
 * chooser once they exist below the slot. Clicks on a disc or a figure rise from the slot to its
 * team and on to the team's listeners. Views are kept by handle, because a slot's figure can be
 * replaced while others still aim at it.
 */
#include "devtools/testroom/TestRoomTeams.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "combat/presentation/CharacterPresentation.h"
#include "devtools/testroom/TestRoomController.h"
#include "shell/input/CharacterInputEventHandler.h"
#include "shell/logging/Log.h"

namespace Zentor::Tidereach::Game {

TestRoomAbilityResult::TestRoomAbilityResult(Engine::Handle<TargetView> attacker,
                                             Engine::Handle<TargetView> selectedTarget,
                                             std::vector<Engine::Handle<TargetView>> targets)
    : _attacker(std::move(attacker)), _selectedTarget(std::move(selectedTarget)), _targets(std::move(targets)) {}

// Filters at the time of the call, not at construction: a target whose figure has gone since the
// result was made drops out, so the list can be shorter than the one passed in, or empty.
std::vector<TargetView*> TestRoomAbilityResult::TargetsViews() const {
    std::vector<TargetView*> views;
    for (const auto& target : _targets) {
        if (auto* view = target.Get(); view != nullptr && !view->IsDestroyed()) {
            views.push_back(view);
        }
    }
    return views;
}

std::shared_ptr<TestRoomAbilityResult> TestRoomAbilityResultFactory::Create(
    TargetView* attacker, TargetView* selectedTarget, const std::vector<Engine::Handle<TargetView>>& targets) {
    return std::make_shared<TestRoomAbilityResult>(attacker, selectedTarget, targets);
}

// The index is the number PlayAbility takes, with 0 for the attack and 1 upwards for the
// abilities.
TestRoomPlayable TestRoomPlayable::FromTimeline(const Engine::TimelineAsset& timeline, int index) {
    return {index, timeline.Name(), TimelineExtensions::GetTidemarkData(&timeline)};
}

// Takes the given label in place of the timeline's own name and leaves the index at 0; a caller
// that needs another index sets it afterwards.
TestRoomPlayable TestRoomPlayable::Labelled(const Engine::TimelineAsset& timeline, std::string label) {
    return {0, std::move(label), TimelineExtensions::GetTidemarkData(&timeline)};
}

void ProceduralDiscMesh::OnCreated() {
    Generate();
}

void ProceduralDiscMesh::Generate() {
    // Three segments are the fewest that enclose an area. The clamped value is written back
    // because the vertex and triangle counts are both derived from this field and have to agree.
    _segments = std::max(_segments, 3);
    _mesh = std::make_shared<Engine::Mesh>();
    _mesh->Name = "Procedural Circle";
    // The order matters: normals are calculated from the finished vertices and triangles, and the
    // renderer gets the mesh last.
    SetVertices(_outerRadius, false);
    SetTriangles();
    _mesh->RecalculateNormals();
    auto* renderer = _renderer.Get();
    if (renderer == nullptr) {
        renderer = GetGameObject().GetComponent<Engine::MeshRenderer>();
    }
    if (renderer != nullptr) {
        renderer->CustomMesh = _mesh;
    }
}

// Rewrites the vertices and leaves the triangles alone, so a slot can switch between ring and
// filled disc at run time. This holds as long as _segments has not changed since SetTriangles ran,
// since the vertex count follows from it.
void ProceduralDiscMesh::SetVertices(float radius, bool full) {
    if (!_mesh) {
        return;
    }
    // A full disc is a ring whose inner edge has shrunk to the centre. Otherwise the width is
    // taken off inwards and stops at the centre: radius 1 and width 0.2 give an inner radius of
    // 0.8, radius 0.1 gives 0.
    float inner = full ? 0.0f : std::max(radius - _width, 0.0f);
    auto& vertices = _mesh->EditVertices();
    // The extra vertex repeats the first one at a full turn, so the last segment can use step + 1
    // without wrapping round. Three segments give 4 vertices per ring and 8 in all, the inner ring
    // at 0 to 3 and the outer at 4 to 7.
    auto perRing = static_cast<std::size_t>(_segments) + 1;
    vertices.resize(2 * perRing);
    for (std::size_t ring = 0; ring < 2; ++ring) {
        float ringRadius = ring == 0 ? inner : radius;
        for (std::size_t step = 0; step < perRing; ++step) {
            float angle = static_cast<float>(step) / static_cast<float>(_segments) * 2.0f * std::numbers::pi_v<float>;
            auto& vertex = vertices[ring * perRing + step];
            // The ring lies flat in the local xz plane; step 0 points along +z and a quarter turn
            // along +x.
            vertex.Position = glm::vec3(ringRadius * std::sin(angle), 0.0f, ringRadius * std::cos(angle));
            vertex.Normal = glm::vec3(0.0f, 1.0f, 0.0f);
        }
    }
}

void ProceduralDiscMesh::SetTriangles() {
    if (!_mesh) {
        return;
    }
    auto& indices = _mesh->EditIndices();
    indices.clear();
    // Maps a step to its vertex on the outer ring, which is stored behind the _segments + 1 inner
    // ones.
    auto outer = [this](int step) { return static_cast<std::uint32_t>(step + _segments + 1); };
    for (int step = 0; step < _segments; ++step) {
        auto inner = static_cast<std::uint32_t>(step);
        // Two triangles fill the quad between neighbouring steps. With three segments, step 0
        // gives 0, 4, 1 and 1, 4, 5. On a full disc the first of each pair has no area and the
        // second forms the slice.
        indices.insert(indices.end(), {inner, outer(step), inner + 1});
        indices.insert(indices.end(), {inner + 1, outer(step), outer(step + 1)});
    }
}

void TestRoomDisc::Describe(Engine::Fields<TestRoomDisc>& fields) {
    DescribeDisc(fields);
    fields.Add("_selectedColor", &TestRoomDisc::_selectedColor)
        .Add("_unselectedColor", &TestRoomDisc::_unselectedColor);
}

void TestRoomDisc::OnCreated() {
    ProceduralDiscMesh::OnCreated();
    if (auto* input = GetGameObject().GetComponent<CharacterInputEventHandler>()) {
        input->OnClickCallback = [this] { OnClicked.Raise(); };
    }
    SetSelected(false);
}

void TestRoomDisc::SetSelected(bool selected) {
    _selected = selected;
    if (auto* renderer = _renderer.Get()) {
        renderer->SetColor(selected ? _selectedColor : _unselectedColor);
    }
}

void TestRoomCharacterSlot::Describe(Engine::Fields<TestRoomCharacterSlot>& fields) {
    fields.Add("_isPlayer", &TestRoomCharacterSlot::_isPlayer).Add("_disc", &TestRoomCharacterSlot::_disc);
}

TestRoomCharacterSlot::TestRoomCharacterSlot() = default;

TestRoomCharacterSlot::~TestRoomCharacterSlot() {
    if (_presentation) {
        _presentation->Terminate();
    }
}

void TestRoomCharacterSlot::Setup(TestRoomTeamController& team) {
    _team = team;
    auto* disc = _disc.Get();
    // Guards against a second Setup, which would otherwise make one click on the disc raise
    // OnClicked twice.
    if (disc != nullptr && !_discSubscribed) {
        _discSubscribed = true;
        disc->OnClicked.Subscribe(*this, [this] { OnClicked.Raise(*this); });
    }
}

void TestRoomCharacterSlot::LoadCharacter(const std::optional<TestRoomAssetData>& asset) {
    _currentCharacter = asset;
    // Clearing comes before the check for an empty asset, so loading nothing is the way to empty a
    // slot.
    ClearCharacter();
    if (!asset) {
        return;
    }
    _presentation = std::make_unique<CharacterPresentation>();
    try {
        _presentation->Load(asset->AssetName);
    } catch (const std::exception&) {
        Log::Instance().Error("The testing room cannot load the character '" + asset->AssetName + "'",
                              std::current_exception());
        // Drops the half-loaded presentation; CharacterLoaded then finds none and returns at once,
        // and the slot stays empty instead of the error reaching the caller.
        _presentation.reset();
        return;
    }
    _presentation->SetParent(GetGameObject());
    _presentation->SetRotation(true, _isPlayer);
    if (auto* figure = _presentation->Transform()) {
        figure->GetTransform().SetPosition(GetTransform().Position());
    }
    _presentation->PlayArrival();
}

// Second half of a load. It searches the slot's children, so it has to run after the figure has
// been created there; without a view it stops before anything is wired up.
void TestRoomCharacterSlot::CharacterLoaded() {
    if (!_presentation) {
        return;
    }
    _view = GetGameObject().GetComponentInChildren<CharacterView>();
    _timelineChooser = GetGameObject().GetComponentInChildren<TimelineChooser>();
    auto* view = _view.Get();
    if (view == nullptr) {
        return;
    }
    // Until the first play or target change the figure aims at its target alone.
    auto* target = _target.Get();
    auto* targetView = target != nullptr ? target->View() : nullptr;
    std::vector<Engine::Handle<TargetView>> targets;
    if (targetView != nullptr) {
        targets.emplace_back(*targetView);
    }
    view->SetAbilityResult(TestRoomAbilityResultFactory::Create(view, targetView, targets));
    if (auto* disc = _disc.Get()) {
        // The empty slot's ring becomes a filled disc of the character's own radius;
        // ClearCharacter turns it back.
        disc->SetVertices(view->Data().Radius, true);
    }
    // A click on the figure counts as a click on its slot, just like one on the disc.
    view->Selected.Subscribe(*this, [this](CharacterView&) { OnClicked.Raise(*this); });
    if (_currentCharacter) {
        view->SetColor(_currentCharacter->DefaultColor);
    }
}

void TestRoomCharacterSlot::ClearCharacter() {
    if (_presentation) {
        _presentation->Terminate();
        _presentation.reset();
    }
    // Both handles are emptied along with the presentation, so that View and Chooser no longer
    // lead to the old figure while the next one loads.
    _view = nullptr;
    _timelineChooser = nullptr;
    if (auto* disc = _disc.Get()) {
        disc->SetVertices(disc->OuterRadius(), false);
    }
}

// The list in _allTargets is a snapshot from the last SetTarget. Figures destroyed since then are
// left out here, but one loaded since then is missing until SetTarget runs again.
std::vector<Engine::Handle<TargetView>> TestRoomCharacterSlot::LiveTargets() const {
    std::vector<Engine::Handle<TargetView>> live;
    for (const auto& target : _allTargets) {
        if (auto* view = target.Get(); view != nullptr && !view->IsDestroyed()) {
            live.push_back(target);
        }
    }
    return live;
}

// Stores the target even while figures are missing, as happens when the teams are first set up;
// CharacterLoaded reads it later. The view gets a new result at once only if both this slot and
// the target have a figure.
void TestRoomCharacterSlot::SetTarget(TestRoomCharacterSlot* target, TestRoomTeamController* otherTeam) {
    _target = target;
    _allTargets.clear();
    if (otherTeam != nullptr && otherTeam->Targeting() != nullptr) {
        _allTargets = otherTeam->Targeting()->GetAllAvailableTargets();
    }
    if (View() != nullptr && target != nullptr && target->View() != nullptr) {
        SetAbilityResult();
    }
}

void TestRoomCharacterSlot::SetAbilityResult() {
    auto* view = View();
    if (view == nullptr) {
        return;
    }
    auto* target = _target.Get();
    view->SetAbilityResult(
        TestRoomAbilityResultFactory::Create(view, target != nullptr ? target->View() : nullptr, LiveTargets()));
}

void TestRoomCharacterSlot::PlayAbility(int index) {
    if (View() == nullptr) {
        return;
    }
    // Rebuilt before each play, so the timeline does not start with targets that have been
    // replaced since the last one.
    SetAbilityResult();
    if (auto* chooser = Chooser()) {
        // Negative indices fall back to 0, the attack.
        StartRoutine(chooser->PlayAbilityTimeline(index > 0 ? index : 0, {}));
    }
}

std::vector<TestRoomPlayable> TestRoomCharacterSlot::GetAbilityData() const {
    std::vector<TestRoomPlayable> playable;
    auto* chooser = Chooser();
    if (chooser == nullptr || View() == nullptr) {
        return playable;
    }
    if (auto attack = chooser->AttackTimeline()) {
        playable.push_back(TestRoomPlayable::FromTimeline(*attack, 0));
    }
    auto abilities = chooser->AbilityTimelines();
    for (std::size_t position = 0; position < abilities.size(); ++position) {
        if (abilities[position]) {
            // The index comes from the position in the chooser's list, not from the count of
            // entries added. If the second of three abilities is missing, the buttons carry 1 and
            // 3, and 3 still plays the third.
            playable.push_back(TestRoomPlayable::FromTimeline(*abilities[position], static_cast<int>(position) + 1));
        }
    }
    return playable;
}

std::vector<TestRoomPlayable> TestRoomCharacterSlot::GetLandingSkillNames() const {
    std::vector<TestRoomPlayable> landings;
    auto* chooser = Chooser();
    if (chooser == nullptr || View() == nullptr) {
        return landings;
    }
    if (auto landing = chooser->LandingTimeline()) {
        landings.push_back(TestRoomPlayable::Labelled(*landing, std::string(LANDING_SKILL_LABEL)));
    }
    if (auto shortLanding = chooser->ShortLandingTimeline()) {
        // Index 1 marks the short version, so that its button plays it even when it stands alone.
        auto entry = TestRoomPlayable::Labelled(*shortLanding, std::string(SHORT_LANDING_LABEL));
        entry.Index = 1;
        landings.push_back(std::move(entry));
    }
    return landings;
}

void TestRoomCharacterSlot::SetIdleMode(int mode) {
    auto* view = View();
    if (view == nullptr) {
        return;
    }
    if (auto* animator = view->GetAnimator()) {
        animator->SetInteger(IDLE_INDEX, mode);
    }
}

void TestRoomCharacterSlot::PlayAnimation(const std::string& trigger) {
    auto* view = View();
    if (view == nullptr) {
        return;
    }
    // The upper-case copy serves the comparison alone, so "Incapacitated" matches in any spelling
    // of case, while the animator gets the trigger as it was written.
    std::string upper = trigger;
    std::ranges::transform(upper, upper.begin(),
                           [](unsigned char letter) { return static_cast<char>(std::toupper(letter)); });
    // Set before the trigger, and set on each call: any other animation switches the flag off
    // again, so the figure does not stay down.
    view->SetBoolOnAnimator(KEEP_INCAPACITATED, upper.find("CAPACITATED") != std::string::npos);
    view->TriggerAnimation(trigger);
}

void TestRoomCharacterSlot::PlayLandingSkill(bool shortVersion) {
    if (View() == nullptr || !_presentation) {
        return;
    }
    auto* team = BelongsToTeam();
    // A team without a landing position lets the figure land with the slot itself as the end
    // point.
    auto* end = team != nullptr ? team->LandingSkillPosition() : nullptr;
    // The callback may run after the slot has gone, so it holds a handle and checks it instead of
    // capturing this.
    Engine::Handle<TestRoomCharacterSlot> self(*this);
    _presentation->PlayLandingAbility(shortVersion, GetGameObject(), end != nullptr ? *end : GetGameObject(), [self] {
        if (auto* slot = self.Get()) {
            slot->SetAbilityResult();
        }
    });
}

void TestRoomCharacterSlot::PlayDamage() {
    if (auto* view = View()) {
        view->TriggerAnimation(HURT_TRIGGER);
    }
}

void TestRoomCharacterSlot::SetColor(CharacterColor color) {
    if (auto* view = View()) {
        view->SetColor(color);
    }
}

void TestRoomCharacterSlot::SetSlotSelected(bool selected) {
    if (auto* disc = Disc()) {
        disc->SetSelected(selected);
    }
}

// Starts with the team's first slot as primary target, or none for a team without live slots;
// CharacterClicked changes it later.
TestRoomTeamTargeting::TestRoomTeamTargeting(TestRoomTeamController& team)
    : _team(&team), _primaryTargetSlot(team.FirstSlot()) {}

std::vector<TestRoomCharacterSlot*> TestRoomTeamTargeting::GetAllFilledSlots() const {
    std::vector<TestRoomCharacterSlot*> filled;
    for (auto* slot : _team->Slots()) {
        if (slot->View() != nullptr) {
            filled.push_back(slot);
        }
    }
    return filled;
}

std::vector<Engine::Handle<TargetView>> TestRoomTeamTargeting::GetAllAvailableTargets() const {
    std::vector<Engine::Handle<TargetView>> targets;
    for (auto* slot : GetAllFilledSlots()) {
        targets.emplace_back(slot->View());
    }
    return targets;
}

// Prefers the chosen slot and falls back to the first filled one. If the primary slot is empty and
// the second and third are filled, the second one's view is returned; null means the team has no
// figures.
CharacterView* TestRoomTeamTargeting::GetPrimaryTarget() const {
    if (auto* primary = PrimaryTargetSlot(); primary != nullptr && primary->View() != nullptr) {
        return primary->View();
    }
    auto filled = GetAllFilledSlots();
    return filled.empty() ? nullptr : filled.front()->View();
}

void TestRoomTeamController::Describe(Engine::Fields<TestRoomTeamController>& fields) {
    fields.Add("_slots", &TestRoomTeamController::_slots)
        .Add("_landingSkillPosition", &TestRoomTeamController::_landingSkillPosition);
}

// Dead handles are skipped, so positions in the result can differ from those in _slots: with the
// second of three gone, the third moves to index 1.
std::vector<TestRoomCharacterSlot*> TestRoomTeamController::Slots() const {
    std::vector<TestRoomCharacterSlot*> slots;
    for (const auto& slot : _slots) {
        if (auto* live = slot.Get()) {
            slots.push_back(live);
        }
    }
    return slots;
}

TestRoomCharacterSlot* TestRoomTeamController::FirstSlot() const {
    auto slots = Slots();
    return slots.empty() ? nullptr : slots.front();
}

// Has to run before CreateCharacters, which reads the other team from here; without it the slots
// would start with no target. Setting up both teams first also lets SetTarget find the opponent's
// targeting.
void TestRoomTeamController::Setup(TestRoomTeamController& otherTeam) {
    _otherTeam = otherTeam;
    _targeting = std::make_unique<TestRoomTeamTargeting>(*this);
}

void TestRoomTeamController::CreateCharacters(TestRoomController& room, const TestRoomTeamContext& context) {
    auto slots = Slots();
    if (slots.empty()) {
        return;
    }
    // The first slot decides for the whole team which start list is used and whether clicks on it
    // choose a primary target.
    _isActiveTeam = slots.front()->IsPlayer();
    const auto& starting = _isActiveTeam ? context.StartPlayerCharacters : context.StartEnemyCharacters;
    auto* other = OtherTeam();
    for (std::size_t index = 0; index < slots.size(); ++index) {
        auto* slot = slots[index];
        slot->OnClicked.Subscribe(*this, [this](TestRoomCharacterSlot& clicked) { CharacterClicked(clicked); });
        // Every stand is set up, also those the start list leaves empty: each can be selected and given a character.
        slot->Setup(*this);
        // The target is set before the load, because CharacterLoaded builds the figure's first
        // ability result from it.
        slot->SetTarget(other != nullptr ? other->FirstSlot() : nullptr, other);
        // The lengths need not match: with five slots and three entries the last two slots get no
        // load, and surplus entries are ignored.
        if (index < starting.size()) {
            room.LoadCharacter(*slot, starting[index]);
        }
    }
}

void TestRoomTeamController::CharacterClicked(TestRoomCharacterSlot& slot) {
    OnSlotClicked.Raise(slot, *this);
    // Clicks on the active team leave its primary target alone. On the other team it moves after
    // the event is raised, so a listener asking for it during the event still gets the previous
    // one.
    if (!_isActiveTeam && _targeting) {
        _targeting->SetPrimaryTargetSlot(&slot);
    }
}

}  // namespace Zentor::Tidereach::Game
