/*
 * Checks the shared presenter slot: after Install(nullptr), Current still returns a usable object
 * that logs calls and leaves boxes unanswered, and an installed presenter receives the calls until
 * it is removed.
 */
#include "ApiFixture.h"
#include "engine/log/Log.h"
#include "net/api/IApiErrorPresenter.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{

TEST(ApiErrorPresenterRegistry, WithoutAnInstalledPresenterNothingIsShownAndEachCallIsLogged)
{
    engine::ScopedLogCapture logs;
    // Clears whatever an earlier test may have installed, so the result does not depend on test
    // order.
    IApiErrorPresenter::Install(nullptr);
    IApiErrorPresenter& none = IApiErrorPresenter::Current();
    ApiBox box;
    box.message = "세션 만료";
    bool answered = false;
    box.handler = [&answered](ApiBoxAnswer) { answered = true; };
    none.ShowBox(std::move(box));
    none.ChangeToStartScene();
    EXPECT_TRUE(logs->Contains("no presenter installed: box \"세션 만료\""));
    EXPECT_TRUE(logs->Contains("no presenter installed: change to the start scene"));
    EXPECT_FALSE(answered);
    EXPECT_FALSE(none.IsSceneLoaded(QeE_GAMESCENE_TYPE::LobbyScene));
    EXPECT_EQ(none.CurrentScreen(), -1);

    auto recording = std::make_shared<api_test::RecordingPresenter>();
    IApiErrorPresenter::Install(recording);
    EXPECT_EQ(&IApiErrorPresenter::Current(), recording.get());
    IApiErrorPresenter::Current().ShowLoading(10);
    EXPECT_EQ(recording->calls, std::vector<std::string>{"ShowLoading 10"});
    // Removes the recorder again, so that later tests do not reach it through Current.
    IApiErrorPresenter::Install(nullptr);
    EXPECT_NE(&IApiErrorPresenter::Current(), recording.get());
}

} // namespace
