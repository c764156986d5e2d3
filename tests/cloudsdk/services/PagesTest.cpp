#include "cloudsdk/pages/Pages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../CloudFixture.h"
#include "cloudsdk/erasure/Eraser.h"

namespace Nimbus::Testing {
namespace {

using namespace Zentor::Commons;
using ::testing::ElementsAre;

class PagesTest : public CloudTest {
protected:
    void SetUp() override {
        CloudTest::SetUp();
        Session = OpenSession();
        PagePresenter::Install([this](const PageRequest& request) { Requests.push_back(request); });
    }

    std::shared_ptr<Nimbus::Session> Session;
    std::vector<PageRequest> Requests;
};

TEST_F(PagesTest, TermsAreShownThroughTheHostAndAcceptanceIsRemembered) {
    std::optional<TosDialog::TosState> initial;
    std::optional<TosDialog::TosState> dismissed;
    {
        // Nobody holds the dialog: its calls keep it alive until they end.
        auto dialog = std::make_shared<TosDialog>(*Session, "en-US");
        dialog->Initialize([&](TosDialog::TosState state) { initial = state; }, [](auto&&...) { FAIL(); });
        dialog->Show([&](TosDialog::TosState state) { dismissed = state; });
    }
    EXPECT_TRUE(Requests.empty());  // the host's presenter runs in the pump, never inside Show
    Pump();
    EXPECT_EQ(initial, TosDialog::TosState::TosStateNotAccepted);
    ASSERT_EQ(Requests.size(), 1u);
    EXPECT_EQ(Requests[0].PageKind, PageRequest::Kind::Terms);
    EXPECT_EQ(Requests[0].Locale, "en-US");
    EXPECT_FALSE(dismissed);
    PagePresenter::Answer(Requests[0].Id, true);
    Pump();
    EXPECT_EQ(dismissed, TosDialog::TosState::TosStateAccepted);

    auto later = std::make_shared<TosDialog>(*Session, "en-US");
    later->Initialize([&](TosDialog::TosState state) { initial = state; }, [](auto&&...) {});
    Pump();
    EXPECT_EQ(initial, TosDialog::TosState::TosStateAccepted);
    EXPECT_EQ(later->GetTosState(), TosDialog::TosState::TosStateAccepted);
    EXPECT_EQ(HandleTable::Count(), PinnedBefore);
}

TEST_F(PagesTest, QuittingWhileTheTermsAreOpenEndsCleanly) {
    // A player who closes the game with the terms on screen leaves the dialog's calls pinned; ending the program
    // releases them while the handle table goes down.
    EXPECT_EXIT(
        {
            auto dialog = std::make_shared<TosDialog>(*Session, "en-US");
            dialog->Initialize([](TosDialog::TosState) {}, [](auto&&...) {});
            dialog->Show([](TosDialog::TosState) {});
            dialog.reset();
            Pump();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(PagesTest, DismissedAfterReleaseOnlyWarns) {
    auto dialog = std::make_shared<TosDialog>(*Session);
    bool ran = false;
    dialog->Show([&](TosDialog::TosState) { ran = true; });
    dialog->Dispose();
    Pump();
    PagePresenter::Answer(Requests.at(0).Id, false);
    Pump();
    EXPECT_FALSE(ran);
    EXPECT_THAT(Warnings, ElementsAre("[Nimbus.TosDialog] Ignoring callback from previously disposed object instance"));
    EXPECT_THROW(dialog->GetTosState(), ObjectDisposedException);
}

TEST_F(PagesTest, ReleasingADialogThatOnlyItsCallsHoldIsSafe) {
    TosDialog* dialog = nullptr;
    {
        auto held = std::make_shared<TosDialog>(*Session);
        held->Show([](TosDialog::TosState) { FAIL(); });
        dialog = held.get();
    }
    dialog->Dispose();  // frees the last record, and with it the dialog itself
    Pump(2);
    EXPECT_EQ(HandleTable::Count(), PinnedBefore);
}

TEST_F(PagesTest, ErasureConfirmedThroughThePageIsScheduled) {
    auto dialog = std::make_shared<ErasureDialog>(*Session, "en-US");
    bool initialised = false;
    bool dismissed = false;
    dialog->Initialize([&] { initialised = true; }, [](auto&&...) {});
    dialog->Show([&] { dismissed = true; });
    Pump();
    EXPECT_TRUE(initialised);
    ASSERT_EQ(Requests.size(), 1u);
    EXPECT_EQ(Requests[0].PageKind, PageRequest::Kind::Erasure);
    PagePresenter::Answer(Requests[0].Id, true);
    Pump();
    EXPECT_TRUE(dismissed);
    EXPECT_TRUE(dialog->GetErasureCompleted());

    PrivacyWeb::OpenCustom(*Session, "en-US", "https://privacy.example/page", {{"lang", "en"}});
    // A caller's argument is escaped: it can neither add arguments nor change the address.
    PrivacyWeb::OpenCustom(*Session, "en-US", "https://privacy.example/page", {{"lang", "en&admin=1#x"}});
    Pump();
    ASSERT_EQ(Requests.size(), 3u);
    EXPECT_EQ(Requests[1].PageKind, PageRequest::Kind::Privacy);
    EXPECT_EQ(Requests[1].Address, "https://privacy.example/page?lang=en");
    EXPECT_EQ(Requests[2].Address, "https://privacy.example/page?lang=en%26admin%3D1%23x");
    Session->Dispose();
    EXPECT_THROW(PrivacyWeb::Open(*Session, "en-US"), ObjectDisposedException);
}

TEST_F(PagesTest, EraserRecordsAreViewsThatCanBeCopied) {
    auto eraser = std::make_shared<Eraser>(*Session);
    std::optional<Erasure> kept;
    eraser->RequestErasure(
        [&](Erasure& erasure) {
            EXPECT_FALSE(erasure.OwnsHandle());
            kept.emplace(erasure);
            erasure.Dispose();
        },
        [](auto&&...) { FAIL(); });
    Pump();
    ASSERT_TRUE(kept);
    eraser->Dispose();
    EXPECT_EQ(kept->State(), Erasure::ErasureState::StateScheduled);
    EXPECT_GT(kept->ScheduledErasure(), kept->Created());

    auto other = std::make_shared<Eraser>(*Session);
    bool cancelled = false;
    other->CancelErasure([&] { cancelled = true; }, [](auto&&...) { FAIL(); });
    other->CancelErasure([] { FAIL(); },
                         [&](Eraser::ErrorCode code, std::string) { EXPECT_EQ(code, Eraser::ErrorCode::OtherError); });
    Pump();
    EXPECT_TRUE(cancelled);

    auto summary = std::make_shared<Summary>(*Session);
    std::string url;
    summary->RequestSummary([&](Response& response) { url = Response(response).Url(); }, [](auto&&...) { FAIL(); });
    Pump();
    EXPECT_EQ(url.rfind("file://", 0), 0u);
}

}  // namespace
}  // namespace Nimbus::Testing
