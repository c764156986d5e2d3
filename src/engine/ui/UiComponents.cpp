/*
 * Ties each UI component class to the string that content uses to ask for it.
 */
#include "engine/ui/UiComponents.h"

#include "engine/core/Fields.h"
#include "engine/scene/SceneCamera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"

namespace Zentor::Engine {

// The strings are a contract with content data: renaming a class must leave its string as it is,
// or layouts naming the old one no longer find their type. A new UI component needs a line here
// before content can create it by name.
void RegisterUiComponents(ComponentTypes& types) {
    types.Register<RectTransform>("RectTransform");
    types.Register<Canvas>("Canvas");
    types.Register<CanvasGroup>("CanvasGroup");
    types.Register<ClipArea>("ClipArea");
    types.Register<SceneCamera>("SceneCamera");
    types.Register<UiImage>("UiImage");
    types.Register<TextureImage>("TextureImage");
    types.Register<Label>("Label");
    types.Register<Button>("Button");
    types.Register<Toggle>("Toggle");
    types.Register<ToggleGroup>("ToggleGroup");
    types.Register<Slider>("Slider");
    types.Register<Dropdown>("Dropdown");
    types.Register<ScrollView>("ScrollView");
    types.Register<RowLayout>("RowLayout");
    types.Register<GridLayout>("GridLayout");
    types.Register<LayoutElement>("LayoutElement");
    types.Register<SizeFitter>("SizeFitter");
}

}  // namespace Zentor::Engine
