/*
 * Registers the presenter and its four views under names equal to their class names, so whatever
 * looks a tutorial component up by name depends on these strings staying as they are.
 */
#include "presentation/tutorial/TutorialComponents.h"

#include "presentation/tutorial/FtuePresenter.h"
#include "presentation/tutorial/FtueViews.h"

namespace Zentor::Tidereach::Game {

void RegisterTutorialComponents(Engine::ComponentTypes& types) {
    types.Register<FtuePresenter>("FtuePresenter");
    types.Register<FtueTextDialogView>("FtueTextDialogView");
    types.Register<FtueHighlightView>("FtueHighlightView");
    types.Register<FtuePointingIndicationView>("FtuePointingIndicationView");
    types.Register<FtueInteractionBlockerView>("FtueInteractionBlockerView");
}

}  // namespace Zentor::Tidereach::Game
