/*
 * Gives tests a live match scene in which a result screen can be fed a battle result and watched
 * frame by frame. SetUp builds the process-wide state first (scene, player, league data, popup),
 * and TearDown clears it again, so one test's singletons do not reach the next. A test calls
 * MakeScreens, hands the screen its result, opens it and then calls PlayRewards to reach the step
 * after the rewards. The remaining helpers read back what came of it: active parts, popup text and
 * tracked marketing events.
 */
#pragma once

// The result screen and its league overlays made from the shipped templates, in a loaded match
// scene with a signed-in player, the shipped league table, the older popup, recording sound and
// fake platform services.

#include "../../hud/MatchTemplateFixture.h"
#include "core/MarketingServices.h"
#include "core/QeE_GAMESCENE_TYPE.h"
#include "data/GameDB.h"
#include "data/tables/LeagueDB.h"
#include "engine/platform/FakeServices.h"
#include "engine/platform/SignInServices.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/SceneObject.h"
#include "match/Ingame.h"
#include "match/presentation/result/Ingame_Result.h"
#include "match/presentation/result/RankDownEffect.h"
#include "match/presentation/result/RankUpEffect.h"
#include "match/scenario/ScenarioLoader.h"
#include "model/records/MatchStartRecords.h"
#include "model/records/User.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/UserApi.h"
#include "services/QeGameManager.h"
#include "support/SoundRig.h"
#include "tutorial/QeTutorialManager.h"
#include "ui/popup/PopUpControl.h"
#include "ui/popup/PopupBuilder.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace result_test
{

namespace M = Varnholt::Model;

class ResultScreenFixture : public match_test::MatchTemplateFixture
{
protected:
    void SetUp() override
    {
        // The base fixture goes first because the steps below use its world and its resource
        // bundle.
        MatchTemplateFixture::SetUp();
        // Registers scenes 0 to 6 with empty loaders, so loading the match scene by its number
        // finds an entry and builds nothing of its own.
        for (int index = 0; index <= 6; ++index)
            (void)engine::SceneManager::RegisterScene(index, "Scene" + std::to_string(index), [] {});
        engine::SceneManager::LoadScene(static_cast<int>(QeE_GAMESCENE_TYPE::Ingame));
        Step(0.0);

        // These statics outlive a test, so they are cleared before the player is initialised; a
        // reset after Initialize would throw the signed-in user away.
        MarketingServices::Reset();
        QePlayerInfo::ResetInstanceForTests();
        QeTutorialManager::ResetForTests();
        ScenarioLoader::Clear();
        sound = std::make_unique<SoundRig>(world);
        user = std::make_shared<M::User>();
        user->nickname = "Wren";
        QePlayerInfo::Instance().Initialize(UserApi::UserIdentity{5, AuthProvider::NONE, "", ""}, user);

        // Binary mode keeps the XML byte for byte as it is in the source tree, with no line-end
        // translation on the way into the bundle.
        std::ifstream table(std::string(VH_SOURCE_DIR) + "/content/tables/Tables/LeagueTypeData.xml",
                            std::ios::binary);
        bundle->AddText("Tables/LeagueTypeData.xml",
                        std::string(std::istreambuf_iterator<char>(table), std::istreambuf_iterator<char>()));
        Register();
        GameDB::league = std::make_shared<const LeagueDB>(LeagueDB::Model{});

        // The old instance is dropped before the new component is created and installed as the
        // shared popup.
        PopUpControl::ResetInstanceForTests();
        popup = engine::SceneObject::Create("PopUp")->AddComponent<PopUpControl>();
        PopUpControl::inst(popup);
    }
    void TearDown() override
    {
        PopUpControl::ResetInstanceForTests();
        ScenarioLoader::Clear();
        // The sound rig was built on the base fixture's world, so it is released before the base
        // TearDown.
        sound.reset();
        GameDB::Clear();
        QeTutorialManager::ResetForTests();
        QePlayerInfo::ResetInstanceForTests();
        MarketingServices::Reset();
        MatchTemplateFixture::TearDown();
    }

    // A match root of the mode, then the result screen and both overlays from their templates.
    // Earlier screens are destroyed first: a second overlay of a kind would not wake.
    void MakeScreens(PlayMode mode, int32_t teamNumber = 0)
    {
        DestroyScreens();
        M::MyInfoData data;
        data.mode = static_cast<int32_t>(mode);
        data.teamNumber = teamNumber;
        // The match root exists before the screens are instantiated, so they wake into a match of
        // the requested mode.
        Ingame::Init(data);
        screen = Make<Ingame_Result>("UIB_Result");
        rankUp = Make<RankUpEffect>("UIB_RankUpEffect");
        rankDown = Make<RankDownEffect>("UIB_RankDownEffect");
    }
    // Frames until the reward sequence has revealed every row and the step after it has begun;
    // a sequence that never ends fails the test instead of hanging it.
    void PlayRewards()
    {
        // The cap is 3600 frames. The running flag is read before each step, so a sequence that
        // has already ended costs no frame. The fatal assertion below leaves just this helper; the
        // calling test goes on with its next line.
        for (int frame = 0; frame < 60 * 60 && screen->IsRewardEffectRunning(); ++frame)
            Step();
        ASSERT_FALSE(screen->IsRewardEffectRunning()) << "the reward sequence never ended";
    }
    void DestroyScreens()
    {
        // Null entries are skipped, which lets the first MakeScreens call come through here before
        // anything was made.
        for (engine::Component* made : {static_cast<engine::Component*>(screen), static_cast<engine::Component*>(rankUp),
                                        static_cast<engine::Component*>(rankDown)})
            if (made != nullptr)
                engine::Destroy(made->Owner());
        // The pointers are cleared along with their objects, and the empty frame lets the
        // destruction finish before new overlays are made.
        screen = nullptr;
        rankUp = nullptr;
        rankDown = nullptr;
        Step(0.0);
    }
    // Instantiates a template without a parent and returns the T on its root object. It uses
    // EXPECT because gtest's fatal assertions need a void function, so a missing template or
    // component is reported and comes back as null.
    template <class T> T* Make(const char* templateName)
    {
        auto source = Resources().LoadPrefab(templateName, QeE_PRELOAD_TYPE::None);
        EXPECT_NE(source, nullptr) << templateName;
        if (source == nullptr)
            return nullptr;
        T* made = source->Instantiate(nullptr)->GetComponent<T>();
        EXPECT_NE(made, nullptr) << templateName;
        return made;
    }

    engine::SceneObject* Part(const char* path) const { return screen->Owner()->Find(path); }
    bool Shown(const char* path) const
    {
        // Reads the part's own active flag, not its ancestors', and a path that is not found
        // counts as not shown.
        engine::SceneObject* part = Part(path);
        return part != nullptr && part->ActiveSelf();
    }
    bool ButtonsEnabled() const { return Shown("Buttons/End"); }
    // The buttons of a screen that offers nothing but leaving (scripted play, a removed player).
    void ExpectOnlyTheEndButton() const
    {
        EXPECT_TRUE(ButtonsEnabled());
        EXPECT_FALSE(Shown("Buttons/Chat"));
        EXPECT_FALSE(Shown("Buttons/Players"));
        EXPECT_FALSE(Shown("Buttons/Share"));
    }
    const PopupBuilder* Popup() const { return popup->Builder(); }
    std::string PopupText() const
    {
        // Gives the first text block of the current popup, or an empty string when there is no
        // popup or it has no blocks.
        const PopupBuilder* shown = Popup();
        return shown != nullptr && !shown->popup.Substances().empty() ? shown->popup.Substances()[0].text() : "";
    }
    static RecordingAttributionSdk& Sdk() { return *MarketingServices::RecordingAttribution(); }
    // True when the text equals an event's name or one of its parameter values; parameter keys are
    // not compared.
    bool Tracked(const std::string& description) const
    {
        for (const auto& event : Sdk().events)
        {
            if (event.name == description)
                return true;
            for (const auto& [key, value] : event.params)
                if (value == description)
                    return true;
        }
        return false;
    }

    // As a member it is built before SetUp and destroyed after TearDown, so the fake services
    // cover both.
    engine::ScopedFakeServices services;
    std::unique_ptr<SoundRig> sound;
    std::shared_ptr<M::User> user;
    // The scene objects own these four components. The pointers are plain views and must not be
    // deleted here.
    PopUpControl* popup = nullptr;
    Ingame_Result* screen = nullptr;
    RankUpEffect* rankUp = nullptr;
    RankDownEffect* rankDown = nullptr;
};

} // namespace result_test
