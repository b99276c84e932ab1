// The opening's voiced script on a talk object of its own: every scene of the script, presses
// during the lines and where they are ignored, the shake, the silent scene, and a scene started by
// the animation while a line waits.
#include "tutorial/OpeningVoiceManager.h"

#include "app/ClientComponents.h"
#include "engine/anim/Animator.h"
#include "engine/platform/FakeServices.h"
#include "engine/platform/InputState.h"
#include "engine/platform/Services.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "lobby/characters/EffectScripts.h"
#include "model/TextRows.h"
#include "support/SoundRig.h"
#include "support/TestWorld.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace
{

std::string Three(int n)
{
    std::string digits = std::to_string(n);
    return std::string(3 - digits.size(), '0') + digits;
}

// The script as the talk's design gives it: the runs of lines with their speakers, the lines that
// let presses count again, and the scenes that play a state of the talk's animation.
struct Expected
{
    int line = 0; // 0: no line
    int speaker = -1;
    bool clears = false;
    std::string state; // the animator state the scene plays, if any
};

std::vector<Expected> ExpectedScript()
{
    std::vector<Expected> script(122);
    const struct
    {
        int first;
        int line;
        const char* speakers;
    } runs[] = {{1, 1, "0000"},
                {6, 5, "1"},
                {8, 6, "22221222121211212"},
                {26, 23, "111111"},
                {35, 29, "3"},
                {37, 30, "4"},
                {39, 31, "1"},
                {41, 32, "2443344141333322141441441224331322233"},
                {80, 69, "1"},
                {82, 70, "2122212121222122122121212221221"},
                {114, 101, "2212"},
                {119, 105, "11"}};
    for (const auto& run : runs)
        for (int i = 0; run.speakers[i] != '\0'; ++i)
        {
            script[run.first + i].line = run.line + i;
            script[run.first + i].speaker = run.speakers[i] - '0';
        }
    for (int scene : {1, 6, 8, 23, 26, 35, 37, 39, 41, 114, 33, 79})
        script[scene].clears = true;
    for (int scene : {7, 25, 32, 34, 36, 38, 40, 78, 81, 113, 118})
        script[scene].state = "scene_" + std::to_string(scene);
    script[121].state = "scene_120";
    return script;
}

const char* const kNames[] = {"Announcer", "Veska", "Ilmar", "Brannoc", "Oriel"};

class OpeningVoiceManagerTest : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        RegisterClientComponents();
        std::vector<std::pair<std::string, std::string>> rows = {{"prologue_cha_announce", kNames[0]},
                                                                 {"prologue_cha_veska", kNames[1]},
                                                                 {"prologue_cha_ilmar", kNames[2]},
                                                                 {"prologue_cha_brannoc", kNames[3]},
                                                                 {"prologue_cha_oriel", kNames[4]}};
        for (int line = 1; line <= 106; ++line)
            rows.emplace_back("prologue_talk_" + Three(line), "line " + Three(line));
        LoadTextRows(rows);
        rig = std::make_unique<SoundRig>(world);
        // Every voice lasts a second, line 068 two.
        for (int line = 1; line <= 106; ++line)
            rig->Engine().AddEvent("event:/Story/Tutorial/Talk/Talk_" + Three(line),
                                   {{"duration", line == 68 ? 2.0 : 1.0}});
        for (const char* effect : {"PIP_1", "SHAKE"})
            rig->Engine().AddEvent(std::string("event:/Story/Sfx/") + effect);

        talk = engine::SceneObject::Create("Tutorial_Scene02");
        talk->SetActive(false);
        for (const char* name : {"Label_Name", "Label_Talk"})
            engine::SceneObject::Create(name, talk)->AddComponent<engine::ui::UILabel>();
        for (int k = 1; k <= 4; ++k)
        {
            engine::SceneObject* portrait =
                engine::SceneObject::Create("Portrait_" + std::to_string(k), talk);
            portrait->AddComponent<engine::ui::UISprite>();
            portrait->AddComponent<TextureColorAnimation>()->type = 1;
            engine::SceneObject::Create("Fx_" + std::to_string(k), talk)->SetActive(false);
        }
        animator = talk->AddComponent<engine::Animator>();
        voice = talk->AddComponent<Tutorial_Voice_Manager>();
        voice->talk_delay = 0.5f;
        talk->SetActive(true);
        Step();
    }
    void TearDown() override
    {
        engine::DestroyImmediate(talk);
        rig.reset();
        LocalizationDB::ResetForTests();
        EngineFixture::TearDown();
    }
    std::string Text(const char* label) const
    {
        return talk->Find(label)->GetComponent<engine::ui::UILabel>()->Text();
    }
    std::vector<std::string> Played() const
    {
        std::vector<std::string> states;
        for (const engine::AnimatorRequest& request : animator->Requests())
            if (request.kind == engine::AnimatorRequest::Kind::Play)
                states.push_back(request.name);
        return states;
    }
    bool Logged(const std::string& part) const
    {
        const auto& log = rig->Engine().Log();
        return std::any_of(log.begin(), log.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }
    // A press anywhere, taken in by the next frame.
    void Press()
    {
        auto input = engine::Services::Input();
        input->PressMouseButton(0);
        engine::Services::BeginInputFrame();
        Step();
        input->ReleaseMouseButton(0);
        engine::Services::BeginInputFrame();
    }

    engine::ScopedFakeServices services;
    std::unique_ptr<SoundRig> rig;
    engine::SceneObject* talk = nullptr;
    engine::Animator* animator = nullptr;
    Tutorial_Voice_Manager* voice = nullptr;
};

TEST_F(OpeningVoiceManagerTest, EveryScriptSceneDoesWhatTheScriptSays)
{
    EXPECT_TRUE(voice->dontstop) << "no press counts before the first scene";
    EXPECT_EQ(voice->_name[3], "Brannoc");
    const std::vector<Expected> script = ExpectedScript();
    for (int scene = 1; scene <= Tutorial_Voice_Manager::kSceneCount; ++scene)
    {
        SCOPED_TRACE("scene " + std::to_string(scene));
        const Expected& row = script[static_cast<size_t>(scene)];
        voice->StopAllRoutines();
        voice->empty();
        voice->dontstop = true;
        const size_t playedBefore = Played().size();
        voice->StartScene(scene);
        EXPECT_EQ(voice->scene_number, scene);
        if (row.line != 0)
        {
            EXPECT_EQ(Text("Label_Talk"), "line " + Three(row.line));
            EXPECT_EQ(Text("Label_Name"), kNames[row.speaker]);
            EXPECT_FLOAT_EQ(voice->voicetime, row.line == 68 ? 2.0f : 1.0f);
        }
        else if (scene == 79)
        {
            EXPECT_EQ(Text("Label_Talk"), "......");
            EXPECT_EQ(Text("Label_Name"), kNames[1]);
        }
        else
            EXPECT_EQ(Text("Label_Talk"), "") << "no line";
        // Scene 5 shakes first and plays its state later.
        EXPECT_EQ(voice->dontstop, !row.clears);
        const std::vector<std::string> played = Played();
        if (!row.state.empty())
        {
            ASSERT_EQ(played.size(), playedBefore + 1);
            EXPECT_EQ(played.back(), row.state);
        }
        else
            EXPECT_EQ(played.size(), playedBefore);
    }
    // A name the script lacks starts nothing.
    voice->StopAllRoutines();
    voice->StartScene(122);
    EXPECT_EQ(voice->scene_number, 121);
}

TEST_F(OpeningVoiceManagerTest, ALineLightsItsSpeakerAndDimsTheOthers)
{
    voice->StartScene(6); // Veska
    for (int k = 1; k <= 4; ++k)
    {
        SCOPED_TRACE(k);
        const engine::Color colour =
            talk->Find("Portrait_" + std::to_string(k))->GetComponent<TextureColorAnimation>()->GetColor();
        EXPECT_FLOAT_EQ(colour.r, k == 1 ? 1.0f : 0.5f);
        EXPECT_EQ(talk->Find("Fx_" + std::to_string(k))->ActiveSelf(), k == 1);
    }
    // The announcer (and any other index) leaves the portraits as they are.
    voice->voicetext(0, "002");
    voice->voicetext(7, "003");
    EXPECT_EQ(Text("Label_Name"), "");
    EXPECT_EQ(Text("Label_Talk"), "line 003");
    EXPECT_TRUE(talk->Find("Fx_1")->ActiveSelf());
}

TEST_F(OpeningVoiceManagerTest, APressDuringALineStopsItAndStartsTheNextSceneAtOnce)
{
    rig->Engine().AddEvent("event:/Story/Tutorial/Bgm/Music");
    voice->PlayBgm("Music");
    voice->StartScene(8); // clears dontstop
    voice->StartScene(13);
    ASSERT_FALSE(voice->dontstop);
    rig->ClearLog();
    Press();
    EXPECT_EQ(voice->scene_number, 14) << "the next scene in the same frame";
    EXPECT_EQ(Text("Label_Talk"), "line " + Three(12));
    // The running voice stops at once; the music goes on (no second stop).
    const auto& log = rig->Engine().Log();
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& line) { return line.find(" now") != std::string::npos; }),
              1)
        << ::testing::PrintToString(log);
    EXPECT_FALSE(Logged("fade"));
    EXPECT_TRUE(Logged("create event:/Story/Tutorial/Talk/Talk_012"));

    // Without a press, a line waits its voice and the pause, then the next scene follows.
    RunFor(1.4);
    EXPECT_EQ(voice->scene_number, 14);
    RunFor(0.2);
    EXPECT_EQ(voice->scene_number, 15);
}

TEST_F(OpeningVoiceManagerTest, APressInTheAnnouncersLastLineStartsTheShakeWithoutItsEffect)
{
    voice->StartScene(1);
    voice->StartScene(4);
    ASSERT_FALSE(voice->dontstop);
    rig->ClearLog();
    Press();
    EXPECT_EQ(voice->scene_number, 5);
    EXPECT_TRUE(voice->dontstop);
    EXPECT_FALSE(Logged("event:/Story/Sfx/SHAKE"));

    // The shake by itself: a second of moving, back in place, then the pip and its state.
    const engine::Vector3 origin = voice->originPos;
    RunFor(0.5);
    EXPECT_NE(talk->LocalPosition(), origin);
    RunFor(0.6);
    EXPECT_EQ(talk->LocalPosition(), origin);
    RunFor(0.7);
    EXPECT_TRUE(Logged("event:/Story/Sfx/PIP_1"));
    EXPECT_EQ(Played().back(), "scene_5");

    // Left alone, the fourth line cuts itself short with the shake's effect.
    voice->StopAllRoutines();
    rig->ClearLog();
    voice->StartScene(4);
    RunFor(0.8);
    EXPECT_TRUE(Logged("event:/Story/Sfx/SHAKE"));
    EXPECT_EQ(voice->scene_number, 5);
}

TEST_F(OpeningVoiceManagerTest, PressesOfTheLongExchangeAndOfAnimatedScenesAreIgnored)
{
    for (int scene : {82, 95, 112})
    {
        SCOPED_TRACE(scene);
        voice->StopAllRoutines();
        voice->StartScene(81); // sets dontstop
        voice->StartScene(scene);
        Press();
        EXPECT_EQ(voice->scene_number, scene);
    }
    // After scene 33 has run, a press starts scene 34.
    voice->StopAllRoutines();
    voice->StartScene(33);
    Step();
    Press();
    EXPECT_EQ(voice->scene_number, 34);
    EXPECT_EQ(Played().back(), "scene_34");
}

TEST_F(OpeningVoiceManagerTest, TheSilentSceneWaitsTheLastVoiceAndASecond)
{
    voice->StartScene(77); // line 068, two seconds
    voice->StopAllRoutines();
    voice->StartScene(79);
    EXPECT_EQ(Text("Label_Talk"), "......");
    RunFor(2.9);
    EXPECT_EQ(voice->scene_number, 79);
    RunFor(0.2);
    EXPECT_EQ(voice->scene_number, 80);
    EXPECT_EQ(Text("Label_Talk"), "line " + Three(69));
}

TEST_F(OpeningVoiceManagerTest, ALineFromSceneThirteenOnFollowsTheSceneLastStarted)
{
    voice->StartScene(13);
    // The animation starts scene 33 while line 13 waits.
    voice->StartScene(33);
    RunFor(1.6);
    EXPECT_EQ(voice->scene_number, 34) << "after the scene last started, not after its own";
    // Up to scene 12 the next scene is fixed.
    voice->StopAllRoutines();
    voice->StartScene(10);
    voice->StartScene(33);
    RunFor(1.6);
    EXPECT_EQ(voice->scene_number, 11);
}

} // namespace
