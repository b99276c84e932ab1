#pragma once

// The fixture's work (resetting the singletons, installing the presenter and the session) is in
// support/ApiFixture.cpp: a test that includes this header compiles only what it names.
#include "core/QeE_GAMESCENE_TYPE.h"
#include "engine/platform/FakeServices.h"
#include "net/api/IApiErrorPresenter.h"
#include "net/api/RequestDelegate.h"
#include "support/Pump.h"
#include "support/ServerFixture.h"
#include "support/TestServer.h"
#include "support/TestWorld.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace api_test
{

// Records what the error handling shows and does, and answers boxes on request.
class RecordingPresenter final : public IApiErrorPresenter
{
public:
    std::vector<ApiBox> boxes;
    std::vector<std::string> calls;
    int32_t screen = -1;
    QeE_GAMESCENE_TYPE scene = QeE_GAMESCENE_TYPE::LobbyScene;

    void ShowBox(ApiBox box) override { boxes.push_back(std::move(box)); }
    void ShowLoading(double closeTime) override
    {
        calls.push_back("ShowLoading " + std::to_string(int(closeTime)));
    }
    void HideLoading() override { calls.push_back("HideLoading"); }
    bool IsSceneLoaded(QeE_GAMESCENE_TYPE s) const override { return s == scene; }
    int32_t CurrentScreen() const override { return screen; }
    void ChangeToStartScene() override { calls.push_back("ChangeToStartScene"); }
    void RestartStartScreen() override { calls.push_back("RestartStartScreen"); }
    void StartScreenRejoin() override { calls.push_back("StartScreenRejoin"); }
    void QuitApplication() override { calls.push_back("QuitApplication"); }
    void QuitNow() override { calls.push_back("QuitNow"); }
    void OpenStorePage() override { calls.push_back("OpenStorePage"); }
    void OpenCommunityPage() override { calls.push_back("OpenCommunityPage"); }
    void OpenPartnerSupportForm() override { calls.push_back("OpenPartnerSupportForm"); }
    void OpenShop(ApiShopRoute route) override { calls.push_back("OpenShop " + std::to_string(int(route))); }
    void ClosePassOfferPopup() override { calls.push_back("ClosePassOfferPopup"); }
    void ShowAvatarRoomShortage(std::string text, std::string title, std::string button,
                                std::function<void()> ok, std::function<void()>) override
    {
        calls.push_back("AvatarRoom " + text + "/" + title + "/" + button);
        avatarOk = std::move(ok);
    }
    void StopBgm() override { calls.push_back("StopBgm"); }
    void DestroyMatchSocket() override { calls.push_back("DestroyMatchSocket"); }
    void RejoinStartedMatch(const std::string& name, const std::string& host, bool chat) override
    {
        calls.push_back("Rejoin " + name + " " + host + (chat ? " chat" : ""));
    }
    void JoinMatchedRoom(const std::string& name, int64_t user, const std::string& room,
                         const std::string& host, const std::string& seat) override
    {
        calls.push_back("Join " + name + " " + std::to_string(user) + " " + room + " " + host + " " + seat);
    }
    void RefreshPromotions() override { calls.push_back("RefreshPromotions"); }

    // Confirms the last box with the answer.
    void Answer(ApiBoxAnswer answer)
    {
        ApiBox box = boxes.back();
        if (box.handler)
            box.handler(answer);
    }

    std::function<void()> avatarOk;
};

// A fresh world on the virtual clock, fake platform services, a recording presenter, the
// match-making session as the app installs it and an API base on the test server; the location
// code is "KR" and no network probe is reached.
class ApiFixture : public vhtest::ServerFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Registers an envelope answer on the test server.
    static int Envelope(const std::string& path, nlohmann::json definition);
    static std::vector<nlohmann::json> Sessions();

    // Runs frames without moving the clock until the condition holds (at most ten real seconds).
    bool PumpUntil(const std::function<bool()>& condition)
    {
        return vhtest::PumpUntil(condition, [this] { Step(0.0); });
    }
    // The method and path of the one request the server received, without the API prefix.
    std::pair<std::string, std::string> OnlyRequest()
    {
        std::vector<vhtest::ReceivedRequest> received;
        PumpUntil([&] { return !(received = server().Requests()).empty(); });
        EXPECT_EQ(received.size(), 1u);
        if (received.empty())
            return {};
        std::string path = received[0].url;
        if (path.rfind("/api", 0) == 0)
            path = path.substr(4);
        return {received[0].method, path};
    }
    // Sends the request through the request delegate and waits for its result, which must come
    // without an error.
    template <typename T> std::shared_ptr<T> Await(const std::shared_ptr<Morwick::Http::HttpRequest>& request)
    {
        std::shared_ptr<T> answer;
        bool done = false;
        RequestDelegate::request<T>(
            request,
            [&](const std::optional<RequestDelegateError>& error, std::shared_ptr<T> result)
            {
                EXPECT_FALSE(error) << error->message;
                answer = std::move(result);
                done = true;
            });
        EXPECT_TRUE(PumpUntil([&] { return done; }));
        return answer;
    }
    // Waits until the routine (the waiter of a request) has ended.
    bool Finish(const engine::Routine& routine)
    {
        return PumpUntil([&] { return !routine.IsValid() || routine.IsDone(); });
    }

    engine::ScopedFakeServices services{7};
    std::shared_ptr<RecordingPresenter> presenter = std::make_shared<RecordingPresenter>();

private:
    static void Forget();
};

} // namespace api_test
