#pragma once

#include "StartSceneFixture.h"
#include "core/QeGameConfig.h"
#include "core/QeUserConfig.h"
#include "engine/ui/UILabel.h"
#include "net/api/ApiConstants.h"
#include "resources/QeDownloadManager.h"
#include "startup/steps/QeUIS_Step_VersionCheck.h"
#include "startup/transfer/QeUIS_TransferAccount.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/widgets/QeUIButton.h"

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

// The start scene with the shipped version check step against the test server's "/init"; the step
// after it is a scripted one that stays, so a test sees whether the version check ended.
class VersionCheckFixture : public StartSceneFixture
{
protected:
    void SetUp() override
    {
        StartSceneFixture::SetUp();
        QeDownloadManager::ResetForTests();
        shippedSteps = {"Step_VersionCheck"};
        layoutSteps = {"Step_DetermineServer"};
        ScriptedStep::Scripts()["Step_DetermineServer"] = [](ScriptedStep&) {};
    }

    // A fresh start within one test (a table of cases): world, managers, stored values, log.
    void Fresh()
    {
        TearDown();
        SetUp();
        services.Preferences().DeleteAll();
        services.Shell().Reset();
        logs->Clear();
    }

    // The server's start-up settings (see tools/testserver/lib/game-init.js).
    static void Init(nlohmann::json settings = nlohmann::json::object())
    {
        (void)server().Control("POST", "game/init", settings);
    }
    static void FailInit(nlohmann::json failure)
    {
        (void)server().Control("POST", "game/init/fail", failure);
    }

    static QeUIS_Step_VersionCheck* VersionStep()
    {
        engine::SceneObject* object = Screen()->Owner()->FindDescendant("Step_VersionCheck");
        return object != nullptr ? object->GetComponent<QeUIS_Step_VersionCheck>() : nullptr;
    }
    static QeUIS_TransferAccount* Popup() { return VersionStep()->p_transAccount(); }
    static bool Ended()
    {
        return std::any_of(StepJournal().begin(), StepJournal().end(),
                           [](const std::string& entry)
                           { return entry.rfind("Step_DetermineServer", 0) == 0; });
    }
    static std::string ContentBase() { return server().baseUrl() + "/cdn"; }
    // The content-server folder chosen for a base.
    static std::string FolderOf(const std::string& base)
    {
        return base + "/" + ApiConstants::AppClientVersion() + "/";
    }

    // The received requests whose path (without the query) is `path`.
    static std::vector<vhtest::ReceivedRequest> RequestsTo(const std::string& path)
    {
        std::vector<vhtest::ReceivedRequest> found;
        for (const vhtest::ReceivedRequest& request : server().Requests())
            if (request.url.substr(0, request.url.find('?')) == path)
                found.push_back(request);
        return found;
    }
    // Log lines containing the text.
    size_t LogCount(std::string_view text) const
    {
        size_t count = 0;
        for (const engine::LogRecord& record : logs->Records())
            count += record.text.find(text) != std::string::npos ? 1 : 0;
        return count;
    }

    static QeUIG_MessageBox* Box() { return UI().p_messageBox<QeUIG_MessageBox>(); }
    static std::string BoxText(const char* label)
    {
        return Box()->Owner()->FindDescendant(label)->GetComponent<engine::ui::UILabel>()->Text();
    }
    // A tap past the buttons' spacing of accepted clicks.
    void Tap(engine::SceneObject* button)
    {
        ASSERT_NE(button, nullptr);
        world.AdvanceClock(1.0);
        button->GetComponent<QeUIButton>()->OnClick();
        Step();
    }
    void TapBox(const char* button) { Tap(Box()->Owner()->FindDescendant(button)); }

    // Starts the start scene and waits (in real time, the clock standing) until the version check
    // ended, a box shows or the transfer popup shows.
    bool RunUntilSettled()
    {
        EnterStartScene();
        const bool settled = PumpUntil(
            [&]
            {
                return Ended() || Box()->IsShown() ||
                       (VersionStep()->p_transAccount() != nullptr &&
                        VersionStep()->p_transAccount()->Owner()->ActiveSelf());
            });
        if (!settled)
            for (const engine::LogRecord& record : logs->Records())
                std::cerr << "  log: " << record.text << "\n";
        return settled;
    }

    // Values stored by earlier versions and by sign-in.
    static void StoreLegacyUserNum(int32_t userNum) { QeGameConfig::Set("UserNum", std::to_string(userNum)); }
    static void StoreEncryptedUserNum(const std::string& sealed)
    {
        QeGameConfig::Set("EncryptedUserNum", sealed);
    }
};
