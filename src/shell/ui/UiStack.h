// The open elements of the stack UI, bottom first; the last is the current element. It decides where a new element
// goes, hides what lies under the current element, and keeps the shared background directly beneath the current
// element when that one asks for it.
//
// Elements call back into the stack from Show, Hide and Initialize (a skipped transition completes at once, and its
// completion may close or open elements), so every walk here goes over a copy and re-checks what it finds.
#pragma once

#include "engine/scene/Handle.h"
#include "shell/ui/UiBase.h"
#include "shell/ui/UiTypes.h"

#include <functional>
#include <vector>

namespace Zentor::Tidereach::Game {

struct UiStackItem {
    Engine::Handle<UiBase> Ui;
    UiBlueprint Blueprint;
};

class UiStack {
public:
    explicit UiStack(Engine::Handle<Engine::GameObject> background) : _background(std::move(background)) {}

    void Add(UiBase& element, const UiBlueprint& blueprint, UiBase* parent);
    /// Removes element, first removing the run of dialogs directly above it; false when it is not on the stack or
    /// it is the last element.
    bool Remove(UiBase& element);
    /// Removes element alone, leaving whatever is above it (a cover lifting under a dialog); false as for Remove.
    bool RemoveAlone(UiBase& element);
    /// Removes the top element unless it is a root.
    bool Pop();
    void CloseUntilRoot();
    void CloseAllExceptCurrent();
    /// Moves element to the bottom of the stack, under whatever is still open from before it came.
    void MoveToBottom(UiBase& element);

    /// Told of every element that leaves the stack, before it hides or is terminated.
    std::function<void(UiBase&)> Removed;

    const std::vector<UiStackItem>& Items() const { return _stack; }
    /// The top element, or null.
    UiBase* Current() const { return _stack.empty() ? nullptr : _stack.back().Ui.Get(); }
    int Count() const { return static_cast<int>(_stack.size()); }

private:
    int DialogPositionOf(const UiBase* parent) const;
    int LastPositionOf(const UiBase& element) const;
    void UpdateStack(bool isRemoval = false, bool isDialog = true);
    void Reorder();
    void HideAndTerminate(const UiStackItem& item);
    void TerminateNow(const UiStackItem& item);
    void NotifyRemoved(const UiStackItem& item) const;

    std::vector<UiStackItem> _stack;
    Engine::Handle<Engine::GameObject> _background;
};

}  // namespace Zentor::Tidereach::Game
