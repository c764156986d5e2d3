// One star of a rating row (a level card, the end of a battle): lit or dark, popping in one after another.
#pragma once

#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiImage.h"
#include "foundation/tasks/Task.h"

namespace Zentor::Tidereach::Game {

class BannerStar : public Engine::Component {
public:
    /// Seconds between the pops of neighbouring stars.
    static constexpr double StarDelay = 0.15;
    static constexpr double PopDuration = 0.25;

    /// "_litStar" (the lit picture over the dark one), "_darkStar".
    static void Describe(Engine::Fields<BannerStar>& fields);

    /// Shows the star lit or dark at once.
    void SetLit(bool lit);
    /// Shows it lit or dark and, after index star delays, pops it in.
    void PlayAnimation(bool lit, int index);
    bool IsLit() const { return _lit; }

private:
    Commons::Task<> Pop(double delay);

    Engine::Handle<Engine::UiImage> _litStar;
    Engine::Handle<Engine::UiImage> _darkStar;
    bool _lit = false;
};

}  // namespace Zentor::Tidereach::Game
