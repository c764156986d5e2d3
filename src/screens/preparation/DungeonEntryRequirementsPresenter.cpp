/*
 * Picks out the entry requirements that have a supported validator key and keeps one row for each
 * in step with its model. The outer presenter filters the entries, lets the multiplying list hand
 * them to rows and hides itself when none remain. A row reads its model once and then follows the
 * fulfilled event; nothing is evaluated here.
 */
#include "screens/preparation/DungeonEntryRequirementsPresenter.h"

#include "engine/scene/GameObject.h"
#include "screens/toolkit/UiActiveHandler.h"

#include <algorithm>
#include <utility>

namespace Zentor::Tidereach::Game {

void DungeonRequirementPresenter::Describe(Engine::Fields<DungeonRequirementPresenter>& fields) {
    fields.Add("_text", &DungeonRequirementPresenter::_text)
        .Add("_activeHandler", &DungeonRequirementPresenter::_activeHandler);
}

void DungeonRequirementPresenter::Initialize(EntryRequirementPointer model) {
    // Dropped first, so a row given another model, or null, no longer reacts to the old one.
    _fulfilledChanged.Unsubscribe();
    _model = std::move(model);
    if (!_model) {
        return;
    }
    _fulfilledChanged = _model->IsFulfilledChanged.Subscribe(
        *this, [this](bool previous, bool current) { OnFulfilledChanged(previous, current); });
    SetText(_model->Name);
    // The event reports changes only, so the present state has to be read once here.
    RefreshActiveHandler(_model->IsFulfilled());
}

void DungeonRequirementPresenter::SetText(const std::string& text) {
    if (auto* label = _text.Get()) {
        label->Text = text;
    }
}

void DungeonRequirementPresenter::RefreshActiveHandler(bool active) {
    if (auto* handler = _activeHandler.Get()) {
        handler->SetActive(active);
    }
}

void DungeonRequirementPresenter::OnFulfilledChanged(bool /*previous*/, bool current) {
    RefreshActiveHandler(current);
}

void DungeonRequirementPresenter::Terminate() {
    _fulfilledChanged.Unsubscribe();
}

void DungeonEntryRequirementsPresenter::Describe(Engine::Fields<DungeonEntryRequirementsPresenter>& fields) {
    fields.Add("_supportedRequirements", &DungeonEntryRequirementsPresenter::_supportedRequirements)
        .Add("_dungeonRequirementPresenters", &DungeonEntryRequirementsPresenter::_dungeonRequirementPresenters);
}

// Keeps order and duplicates and drops null entries. With the default keys, entries for Stars, an
// unlisted key and Role give two rows, Stars and then Role.
std::vector<EntryRequirementPointer> DungeonEntryRequirementsPresenter::FilterDungeonRequirements(
    const std::vector<EntryRequirementPointer>& entries) const {
    std::vector<EntryRequirementPointer> kept;
    for (const auto& entry : entries) {
        if (entry && std::find(_supportedRequirements.begin(), _supportedRequirements.end(), entry->ValidatorId) !=
                         _supportedRequirements.end()) {
            kept.push_back(entry);
        }
    }
    return kept;
}

void DungeonEntryRequirementsPresenter::Initialize(const std::vector<EntryRequirementPointer>& entries) {
    auto kept = FilterDungeonRequirements(entries);
    if (_dungeonRequirementPresenters.Origin) {
        _dungeonRequirementPresenters.Initialize<EntryRequirementPointer>(
            kept,
            [](DungeonRequirementPresenter& row, const EntryRequirementPointer& entry) { row.Initialize(entry); });
    }
    // Counts the filtered entries, so a level that has only unsupported requirements hides the
    // block as well.
    SetActive(static_cast<int>(kept.size()));
}

void DungeonEntryRequirementsPresenter::SetActive(int count) {
    GetGameObject().SetActive(count > 0);
}

void DungeonEntryRequirementsPresenter::Terminate() {
    for (const auto& row : _dungeonRequirementPresenters.Items()) {
        // A row that is already destroyed gives null and is skipped.
        if (auto* live = row.Get()) {
            live->Terminate();
        }
    }
}

}  // namespace Zentor::Tidereach::Game
