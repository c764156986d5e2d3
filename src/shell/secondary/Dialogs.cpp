/*
 * Push and Pop change the stack and have UpdateBackground move the shared background under the new
 * top. Both first prune entries whose component was destroyed elsewhere, so the top entry they
 * start from is a live one.
 */
#include "shell/secondary/Dialogs.h"

#include "engine/core/World.h"

namespace Zentor::Tidereach::Game::UISystem {

void DefaultDialog::OnCreated() {
    _id = GetGameObject().Name;
}

void DefaultDialog::Show(IDialog* /*child*/) {
    GetGameObject().SetActive(true);
}

void DefaultDialog::Unfocused(IDialog* /*parent*/) {}

void DefaultDialog::Hide() {
    GetGameObject().SetActive(false);
}

IDialog* Dialogs::CurrentDialog() const {
    // Being const, this steps over destroyed entries from the top down instead of pruning them.
    for (auto entry = _dialogs.rbegin(); entry != _dialogs.rend(); ++entry) {
        if (auto* dialog = entry->Get()) {
            return dialog;
        }
    }
    return nullptr;
}

void Dialogs::Initialize(Engine::GameObject& dialogContainer) {
    _factory.emplace(Engine::Handle<Engine::GameObject>(dialogContainer));
}

void Dialogs::SetDialogBackgroundElement(Engine::GameObject* background) {
    _background = background;
}

void Dialogs::DropDestroyed() {
    std::erase_if(_dialogs, [](const Registered<IDialog>& entry) { return entry.Get() == nullptr; });
}

void Dialogs::Push(IDialog& dialog) {
    DropDestroyed();
    // Read before push_back; afterwards the new dialog would be found as its own predecessor.
    IDialog* previous = CurrentDialog();
    _dialogs.push_back(Registered<IDialog>::Of(dialog));
    UpdateBackground();
    dialog.Show(previous);
    if (previous) {
        previous->Unfocused(&dialog);
    }
}

void Dialogs::Pop() {
    DropDestroyed();
    if (_dialogs.empty()) {
        return;
    }
    Registered<IDialog> top = _dialogs.back();
    _dialogs.pop_back();
    top.Get()->Hide();
    // Hide may have destroyed the object, hence the fresh test. Detaching takes the dialog out
    // from among its siblings before UpdateBackground reads their indexes.
    if (auto* component = top.Owner.Get(); component && !component->GetGameObject().IsDestroyed()) {
        component->GetGameObject().SetParent(nullptr, false);
    }
    top.DestroyObject();
    if (auto* current = CurrentDialog()) {
        current->Focused();
    }
    UpdateBackground();
}

void Dialogs::PopAll() {
    // The count is fixed up front, so a dialog pushed from a Focused call cannot keep the loop
    // going; surplus rounds find an empty stack and return.
    for (std::size_t count = _dialogs.size(); count > 0; --count) {
        Pop();
    }
}

void Dialogs::UpdateBackground() {
    auto* background = _background.Get();
    if (!background) {
        return;
    }
    DropDestroyed();
    if (_dialogs.empty()) {
        background->SetActive(false);
        return;
    }
    auto& dialogObject = _dialogs.back().Owner.Get()->GetGameObject();
    background->SetParent(dialogObject.Parent(), false);
    // Directly beneath the top dialog, wherever the background was before.
    int dialogIndex = dialogObject.SiblingIndex();
    int backgroundIndex = background->SiblingIndex();
    // Taking the background out from before the dialog shifts the dialog down by one: with
    // background 0 and dialog 3, index 2 puts the background right before it. A background that
    // comes after takes the dialog's own index and pushes it up.
    background->SetSiblingIndex(backgroundIndex < dialogIndex ? dialogIndex - 1 : dialogIndex);
    background->SetActive(true);
}

}  // namespace Zentor::Tidereach::Game::UISystem
