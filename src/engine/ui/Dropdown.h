// Dropdown: a button showing the chosen option, which opens a list of options below it (above it when there is no
// room below); choosing one closes the list and tells ValueChanged. A press outside the list, or the back key
// through Hide, closes it unchanged. The list is built by the dropdown itself on its canvas's root, so that no
// clip area cuts it, and scrolls when it has more than MaximumVisibleItems options.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace Zentor::Engine {

struct DropdownOption {
    std::string Text;
    std::shared_ptr<Sprite> Image;
};

class Dropdown : public Selectable, public PointerClickHandler, public SubmitHandler {
public:
    /// Selectable's fields and "Options" (a list of texts), "Value", "CaptionText", "CaptionImage", "ItemHeight",
    /// "MaximumVisibleItems", "ListSprite", "ListColor", "ItemTextColor", "ItemHighlightColor", "ItemFontSize".
    static void Describe(Fields<Dropdown>& fields);

    std::vector<DropdownOption> Options;
    /// Shows the chosen option's text and image.
    Handle<Label> CaptionText;
    Handle<UiImage> CaptionImage;

    float ItemHeight = 64.0f;
    int MaximumVisibleItems = 6;
    std::shared_ptr<Sprite> ListSprite;
    Color ListColor{0.08f, 0.16f, 0.22f, 1.0f};
    Color ItemTextColor{0.95f, 0.91f, 0.8f, 1.0f};
    Color ItemHighlightColor{0.85f, 0.65f, 0.25f, 1.0f};
    float ItemFontSize = 28.0f;

    int Value() const { return _value; }
    /// Clamps to the options, shows it, and tells ValueChanged when it changed.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    /// Shows the current option's text and image on the caption.
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(_list); }

    Commons::Event<int> ValueChanged;

    void OnPointerClick(PointerEventData& event) override;
    void OnSubmit() override;

protected:
    void OnDisabled() override;

private:
    void Set(int value, bool notify);
    void BuildList();

    int _value = 0;
    Handle<GameObject> _list;
    Handle<GameObject> _blocker;
};

}  // namespace Zentor::Engine
