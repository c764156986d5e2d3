// The hub's dialogs and overlays built from the packed content, looked at and used as a player would.
#include <gtest/gtest.h>

#include "screens/HubContentFixture.h"

namespace Zentor::Tidereach::Game {
namespace {

class HubContentTest : public Testing::HubContentFixture {};

TEST_F(HubContentTest, TheHelpDialogExplainsTheGameAndClosesEitherWay) {
    Service->CreateAndShow(UiId::LoadingOverlay);
    for (const char* button : {"Got it", "Exit"}) {
        Service->CreateAndShow(UiId::HelpDialog);
        Driver->RunFor(0.5);
        EXPECT_EQ(Driver->ReadLabel("Title"), "How to play");
        if (std::string(button) == "Got it") {
            Pictures("hub-help");
        }
        Driver->Tap(button);
        Driver->RunFor(0.5);
        EXPECT_EQ(Service->GetById("HelpDialog"), nullptr) << button;
    }
}

TEST_F(HubContentTest, TheLoadingOverlayCoversTheWindow) {
    Service->CreateAndShow(UiId::LoadingOverlay);
    Driver->RunFor(0.5);
    EXPECT_NE(Driver->TryFind("Loading..."), nullptr);
    Pictures("hub-loading");
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
