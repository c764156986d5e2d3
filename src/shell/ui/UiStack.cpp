/*
 * Keeps the list of open elements and brings the scene in line with it after a change. An
 * operation edits the list first and then normally ends in UpdateStack, which drops dead entries,
 * sets sibling order and background, shows the top again after a removal and hides what is
 * covered. Because Show, Hide and the Removed callback can lead back in here, an entry leaves the
 * list before its element is hidden or terminated.
 */
#include "shell/ui/UiStack.h"

#include <algorithm>

namespace Zentor::Tidereach::Game {

void UiStack::Add(UiBase& element, const UiBlueprint& blueprint, UiBase* parent) {
    UiStackItem item{Engine::Handle<UiBase>(element), blueprint};
    int count = Count();
    int position = count;
    // Only an overlay on top changes the place; otherwise the new element goes to the end. For
    // [Main, Loading, Overlay] the count is 3, so a new screen goes in at 1, just above Main. With
    // a lone overlay, max turns -1 into 0.
    if (count > 0 && _stack.back().Blueprint.Type == UiType::Overlay) {
        if (blueprint.Type == UiType::Screen) {
            // Under the top two items: an overlay on top usually sits over a loading screen of its own.
            position = std::max(count - 2, 0);
        } else if (blueprint.Type == UiType::Dialog && parent) {
            position = DialogPositionOf(parent);
        }
    }
    _stack.insert(_stack.begin() + position, std::move(item));
    // This orders the siblings and hides covered elements but does not show the new one; that is
    // left to the caller, as in UiService::CreateAndShow.
    UpdateStack();
}

int UiStack::DialogPositionOf(const UiBase* parent) const {
    int parentPosition = -1;
    for (int index = 0; index < Count(); ++index) {
        if (_stack[index].Ui.Get() == parent) {
            parentPosition = index;
            break;
        }
    }
    // For [Parent, Overlay] this gives 1, directly above the parent. A parent that is not listed
    // leaves -1, so the search starts at the bottom, index 0.
    int index = parentPosition + 1;
    int result = index;
    while (index < Count() && _stack[index].Blueprint.Type == UiType::Dialog) {
        result = index;
        ++index;
    }
    return result;
}

// Searches from the top down, so the uppermost entry of an element counts; -1 means it is not
// listed.
int UiStack::LastPositionOf(const UiBase& element) const {
    for (int index = Count() - 1; index >= 0; --index) {
        if (_stack[index].Ui.Get() == &element) {
            return index;
        }
    }
    return -1;
}

bool UiStack::Remove(UiBase& element) {
    int position = LastPositionOf(element);
    if (Count() <= 1) {
        return false;
    }
    if (position < 0) {
        UpdateStack(true, false);
        return false;
    }
    // The call recurses, so dialogs close from the top down: removing S from [Main, S, D1, D2]
    // takes D2, then D1, then S. The run ends at the first entry that is not a dialog.
    if (position + 1 < Count() && _stack[position + 1].Blueprint.Type == UiType::Dialog) {
        if (auto* dialog = _stack[position + 1].Ui.Get()) {
            Remove(*dialog);
        } else {
            // A null handle has no element to hide or report, so its entry is just erased.
            _stack.erase(_stack.begin() + position + 1);
        }
        // Closing the dialogs may have changed the stack under us.
        position = LastPositionOf(element);
        if (position < 0 || Count() <= 1) {
            return false;
        }
    }
    // Copied because the erase destroys the entry, while its handle and blueprint are still needed
    // below.
    UiStackItem item = _stack[position];
    _stack.erase(_stack.begin() + position);
    HideAndTerminate(item);
    UpdateStack(true, item.Blueprint.Type == UiType::Dialog);
    return true;
}

bool UiStack::RemoveAlone(UiBase& element) {
    const int position = LastPositionOf(element);
    if (position < 0 || Count() <= 1) {
        return false;
    }
    // Has to be worked out before the erase shifts the positions. Removing B from [A, B, C]
    // compares 2 with 3, so C is not shown again.
    const bool wasOnTop = position + 1 == Count();
    UiStackItem item = _stack[position];
    _stack.erase(_stack.begin() + position);
    HideAndTerminate(item);
    // The element above keeps being shown as it is; only a new top is shown again.
    UpdateStack(wasOnTop, item.Blueprint.Type == UiType::Dialog);
    return true;
}

bool UiStack::Pop() {
    // The test here is the root flag, not the count as in Remove, so a single element that is no
    // root can be popped and leave the stack empty.
    if (_stack.empty() || _stack.back().Blueprint.IsRoot) {
        return false;
    }
    UiStackItem item = _stack.back();
    _stack.pop_back();
    HideAndTerminate(item);
    UpdateStack(true, item.Blueprint.Type == UiType::Dialog);
    return true;
}

void UiStack::CloseUntilRoot() {
    // The top is read afresh on each turn, since the Removed callback may change the list. Without
    // a root the loop empties the stack.
    while (!_stack.empty() && !_stack.back().Blueprint.IsRoot) {
        UiStackItem item = _stack.back();
        _stack.pop_back();
        TerminateNow(item);
    }
    UpdateStack(true, true);
}

void UiStack::CloseAllExceptCurrent() {
    if (_stack.empty()) {
        return;
    }
    std::vector<UiStackItem> closing(_stack.begin(), _stack.end() - 1);
    // The list is cut down before any element is terminated, so callbacks already see just the
    // current one. Root entries below it are closed as well.
    _stack.erase(_stack.begin(), _stack.end() - 1);
    for (const auto& item : closing) {
        TerminateNow(item);
    }
    UpdateStack(true, true);
}

void UiStack::MoveToBottom(UiBase& element) {
    int position = LastPositionOf(element);
    if (position <= 0) {
        return;
    }
    UiStackItem item = _stack[position];
    _stack.erase(_stack.begin() + position);
    _stack.insert(_stack.begin(), std::move(item));
    UpdateStack();
}

void UiStack::NotifyRemoved(const UiStackItem& item) const {
    if (auto* element = item.Ui.Get(); element && Removed) {
        Removed(*element);
    }
}

void UiStack::HideAndTerminate(const UiStackItem& item) {
    NotifyRemoved(item);
    Engine::Handle<UiBase> element = item.Ui;
    if (auto* alive = element.Get()) {
        // The hide may finish later, when the element is already destroyed. The lambda therefore
        // holds a handle and asks it again, where a plain pointer could dangle.
        alive->Hide(std::nullopt, [element] {
            if (auto* ending = element.Get(); ending && !ending->IsDestroyed()) {
                ending->Terminate();
            }
        });
    }
}

void UiStack::TerminateNow(const UiStackItem& item) {
    NotifyRemoved(item);
    if (auto* alive = item.Ui.Get(); alive && !alive->IsDestroyed()) {
        alive->Terminate();
    }
}

void UiStack::Reorder() {
    for (int index = 0; index < Count(); ++index) {
        if (auto* element = _stack[index].Ui.Get()) {
            element->GetGameObject().SetSiblingIndex(index);
        }
    }
    auto* background = _background.Get();
    if (!background) {
        return;
    }
    bool wanted = !_stack.empty() && _stack.back().Blueprint.ShouldHaveBackground;
    background->SetActive(wanted);
    if (wanted) {
        // With three elements the background gets index 2 and the current element moves to 3,
        // which puts the background between it and the two below.
        background->SetSiblingIndex(Count() - 1);
        if (auto* current = _stack.back().Ui.Get()) {
            current->GetGameObject().SetSiblingIndex(Count());
        }
    }
}

void UiStack::UpdateStack(bool isRemoval, bool isDialog) {
    // Elements destroyed from outside the stack are forgotten rather than shown or hidden.
    std::erase_if(_stack, [](const UiStackItem& item) { return !item.Ui || item.Ui->IsDestroyed(); });
    Reorder();
    if (_stack.empty()) {
        return;
    }
    // Show and Hide may change _stack while this runs; current refers into the copy and so stays
    // valid.
    const std::vector<UiStackItem> items = _stack;
    const UiStackItem& current = items.back();
    if (isRemoval) {
        // After a closed dialog, the element that becomes the top appears without animation.
        bool skip = isDialog || current.Blueprint.ShouldSkipShowAnimation;
        current.Ui->Show(skip ? UiTransitionMode::Skip : UiTransitionMode::Animate);
    }
    for (int index = static_cast<int>(items.size()) - 2; index >= 0; --index) {
        // Each element is hidden on the word of its direct neighbour above. In [A, B, C] where
        // only B hides its siblings, A is hidden and B stays. Whether the hide is animated depends
        // on the top's blueprint, and an inactive element is never animated.
        if (!items[index + 1].Blueprint.ShouldHidePreviousSiblings) {
            continue;
        }
        auto* element = items[index].Ui.Get();
        if (!element || element->IsDestroyed()) {
            continue;
        }
        bool skip = current.Blueprint.ShouldSkipHideAnimation || !element->GetGameObject().IsActiveSelf();
        element->Hide(skip ? UiTransitionMode::Skip : UiTransitionMode::Animate);
    }
}

}  // namespace Zentor::Tidereach::Game
