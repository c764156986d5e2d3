// A light wallet counter: the icon and the amount of one resource, following its amount. It sets itself up when
// "_updateOnStart" is on, or a screen gives it the resource.
#pragma once

#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "foundation/events/Event.h"
#include "services/resources/ResourceModel.h"

#include <memory>
#include <string>

namespace Zentor::Tidereach::Game {

class PlayerResourceItem : public Engine::Component {
public:
    /// "_text", "_icon", "_updateOnStart", "_resourceId".
    static void Describe(Engine::Fields<PlayerResourceItem>& fields);

    /// Shows the wallet's model of "_resourceId".
    void UpdateResource();
    /// Shows resource and follows its amount from now on. ArgumentNullException ("Resource can not be null") for
    /// null, ArgumentException ("iconAssetsPath") when a new icon is needed and the design data names none; either
    /// way the item keeps what it showed.
    void SetResource(std::shared_ptr<ResourceModel> resource);

    /// The resource shown; null before the first one.
    const std::shared_ptr<ResourceModel>& CurrentResource() const { return _currentResource; }

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    void WriteAmount(std::int64_t amount);

    Engine::Handle<Engine::Label> _text;
    Engine::Handle<Engine::UiImage> _icon;
    bool _updateOnStart = false;
    std::string _resourceId;
    std::shared_ptr<ResourceModel> _currentResource;
    Commons::Subscription _amountSubscription;
};

}  // namespace Zentor::Tidereach::Game
