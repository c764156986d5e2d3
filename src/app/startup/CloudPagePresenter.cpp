/*
 * Turns page requests from the cloud library into dialogs or an opened address, and sends each
 * result back under the request's id. Create installs a handler that passes requests to Present.
 * Present answers the privacy page at once and leaves the two questions to the Ask routine, which
 * answers when the player has chosen.
 */
#include "app/startup/CloudPagePresenter.h"

#include "engine/core/World.h"
#include "engine/scene/Handle.h"
#include "shell/dialogs/GenericDialog.h"
#include "shell/logging/Log.h"

#include <memory>

namespace Zentor::Tidereach::Game {

namespace CloudPagePresenterFile {
// The two values must differ: the awaiter is given YesValue as the accepting answer, and the
// buttons are told apart by these strings.
constexpr const char* YesValue = "CloudPage.Yes";
constexpr const char* NoValue = "CloudPage.No";
}  // namespace CloudPagePresenterFile

CloudPagePresenter& CloudPagePresenter::Create(Engine::World& world,
                                               std::function<void(const std::string&)> openAddress) {
    auto& object = world.CreateObject("CloudPagePresenter");
    object.MarkPersistent();
    auto& presenter = object.AddComponent<CloudPagePresenter>();
    // Set before the handler is installed, so that the first request already finds it.
    presenter._openAddress = std::move(openAddress);
    Engine::Handle<CloudPagePresenter> handle(presenter);
    Nimbus::PagePresenter::Install([handle](const Nimbus::PageRequest& request) {
        if (auto* live = handle.Get()) {
            live->Present(request);
        } else {
            // With the presenter gone, the request is refused instead of being left without an
            // answer.
            Nimbus::PagePresenter::Answer(request.Id, false);
        }
    });
    return presenter;
}

void CloudPagePresenter::OnDestroyed() {
    Nimbus::PagePresenter::Install({});
}

void CloudPagePresenter::Present(const Nimbus::PageRequest& request) {
    using Kind = Nimbus::PageRequest::Kind;
    switch (request.PageKind) {
        case Kind::Terms:
            StartRoutine(Ask(request, TermsText, AcceptText, DeclineText));
            return;
        case Kind::Erasure:
            StartRoutine(Ask(request, ErasureText, EraseText, KeepText));
            return;
        case Kind::Privacy:
            // Calling an empty std::function throws, so a missing opener is skipped; the answer
            // below is true either way.
            if (_openAddress && !request.Address.empty()) {
                _openAddress(request.Address);
            }
            Nimbus::PagePresenter::Answer(request.Id, true);
            return;
    }
    // Reached only by a kind that has no case above, since each case returns.
    Nimbus::PagePresenter::Answer(request.Id, false);
}

// The parameters are taken by value because the routine outlives the call to Present, whose
// request is only a reference.
Commons::Task<> CloudPagePresenter::Ask(Nimbus::PageRequest request, std::string text, std::string yes,
                                        std::string no) {
    auto question = std::make_shared<GenericDialogAwaiter>(
        text, CloudPagePresenterFile::YesValue,
        std::vector<GenericDialogButton>{{std::move(yes), CloudPagePresenterFile::YesValue},
                                         {std::move(no), CloudPagePresenterFile::NoValue}});
    bool accepted = co_await question->WaitForInputTask();
    Nimbus::PagePresenter::Answer(request.Id, accepted);
}

}  // namespace Zentor::Tidereach::Game
