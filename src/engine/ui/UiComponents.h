// Registers the UI's component types under their names, so that content can build layouts from them.
#pragma once

namespace Zentor::Engine {

class ComponentTypes;

/// "RectTransform", "Canvas", "CanvasGroup", "ClipArea", "SceneCamera", "UiImage", "TextureImage", "Label", "Button",
/// "Toggle", "ToggleGroup", "Slider", "Dropdown", "ScrollView", "RowLayout", "GridLayout", "LayoutElement",
/// "SizeFitter". Registering twice into one registry throws.
void RegisterUiComponents(ComponentTypes& types);

}  // namespace Zentor::Engine
