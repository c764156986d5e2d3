// Hooks that the tools which save templates call on each component of this kind before writing the template out.
#pragma once

#include "engine/core/Fields.h"
#include "engine/scene/Component.h"

namespace Zentor::Tidereach::Game {

class TemplatePostProcessingBehaviour : public Engine::Component {
public:
    virtual void OnTemplateSaved() {}
};

/// Saves its object switched on or off, whatever state it was left in while it was being edited.
class SetEnableStateOnTemplateSaved : public TemplatePostProcessingBehaviour {
public:
    /// "_enabledOnSave".
    static void Describe(Engine::Fields<SetEnableStateOnTemplateSaved>& fields) {
        fields.Add("_enabledOnSave", &SetEnableStateOnTemplateSaved::_enabledOnSave);
    }

    void OnTemplateSaved() override { GetGameObject().SetActive(_enabledOnSave); }

private:
    bool _enabledOnSave = false;
};

}  // namespace Zentor::Tidereach::Game
