// The scripted opening's methods in the match scene: the objects the namespace's registration
// makes, the nickname job against the test server, the title text's timing and frame-counted
// glow, the supporter's slide and wave and the mini-map's fade.
#include "scenario/methods/IntroMethods.h"

#include "../IntroFixture.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UITexture.h"
#include "scenario/MethodRegistry.h"
#include "scenario/ui/NicknameCreationWidget.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <sstream>

namespace
{

using namespace Scenario::ScenarioMethods::Intro;

class IntroMethodsTest : public vhtest::IntroFixture
{
protected:
    // Binds the line after the namespace's registration and runs the frame that registers it and
    // the one that starts the first of the jobs.
    std::shared_ptr<Scenario::JobQueue> Play(const std::string& jobs)
    {
        auto line = Bind(R"(<contents><methodLoader namespace="Intro"/>)" + jobs + "</contents>");
        Step();
        Step();
        return line;
    }
    size_t ChildrenNamed(const std::string& name) const
    {
        size_t count = 0;
        for (engine::SceneObject* child : scenarioObject->Children())
            count += child->Name() == name && !child->IsDestroying() ? 1 : 0;
        return count;
    }
    static float ShadowAlpha() { return EffectText::ShadowLabel()->GetColor().a; }
    static float ShadowScale() { return EffectText::ShadowLabel()->Owner()->LocalScale().x; }
};

TEST_F(IntroMethodsTest, RegisteringTheNamespaceMakesEachClassWideObjectOnce)
{
    Play("");
    for (const char* name : {"CreateNicknameUI", "EffectLabel", "MiniMap", "SupporterCharacter"})
        EXPECT_EQ(ChildrenNamed(name), 1u) << name;
    ASSERT_NE(CreateNickname::Widget(), nullptr);
    EXPECT_TRUE(CreateNickname::Widget()->p_isTutorial());
    ASSERT_NE(EffectText::EffectLabel(), nullptr);
    ASSERT_NE(EffectText::ShadowLabel(), nullptr);
    ASSERT_NE(MiniMap::Panel(), nullptr);
    EXPECT_EQ(SupporterCharacter::PanelObject()->LocalPosition(), (engine::Vector3{1000.0f, -50.0f, 0.0f}));
    for (const char* id : {"createNickname", "effectText", "miniMap", "supporterCharacter"})
        EXPECT_TRUE(manager->IsRegistered(id)) << id;

    // Jobs reuse the objects; a cleared manager destroys the mini-map it was handed, and the next
    // registration makes it again.
    Bind(
        R"(<contents><miniMap ms="200" a="1"/><effectText ms="0" delay="0" text="Intro/Title"/></contents>)");
    RunFor(0.3);
    EXPECT_EQ(ChildrenNamed("EffectLabel"), 1u);
    EXPECT_FLOAT_EQ(MiniMap::Panel()->Alpha(), 1.0f);
    manager->ClearContext();
    Step();
    EXPECT_EQ(ChildrenNamed("MiniMap"), 0u);
    EXPECT_EQ(MiniMap::Panel(), nullptr);
    EXPECT_EQ(ChildrenNamed("EffectLabel"), 1u) << "held by its class, not by the manager";
    manager->Init();
    Play("");
    EXPECT_EQ(ChildrenNamed("MiniMap"), 1u);
    EXPECT_EQ(ChildrenNamed("EffectLabel"), 1u);
}

TEST_F(IntroMethodsTest, CreateNicknameForAPlayerWithANicknameEndsInItsFirstFrame)
{
    QePlayerInfo::Instance().p_user()->nickname = "Fernwick";
    auto line = Play("<createNickname/>");
    EXPECT_TRUE(line->IsFinished());
    Step();
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(Checks(), 0u);
}

TEST_F(IntroMethodsTest, TwoCreateNicknameJobsShareOneWidgetAndTheSecondWaitsForANewFinish)
{
    server->Control("POST", "game/initnickname/rename", {{"nickname", "Ashcombe"}});
    auto line = Play(R"(<createNickname/><createNickname/><switch id="named" value="yes"/>)");
    Settle();
    ASSERT_TRUE(PopupShows("Choose your name")) << PopupText();
    Input()->SetValue("Quillon");
    TapButton(0);
    ASSERT_TRUE(PumpUntil([this] { return PopupShows("Confirm nickname"); })) << logs->Text();
    EXPECT_TRUE(PopupShows("Quillon로 할까요?"));
    Settle();
    TapButton(0);
    ScenarioUI::CreateNicknameUI* widget = CreateNickname::Widget();
    ASSERT_TRUE(PumpUntil([] { return StoredNickname() == "Ashcombe"; })) << logs->Text();
    // The first job takes the finish and clears it; before the second starts, the player is made
    // nameless again, so that it asks once more.
    QePlayerInfo::Instance().p_user()->nickname.clear();
    Step();
    Step();
    EXPECT_FALSE(widget->nicknameFinish);
    Settle();
    EXPECT_EQ(CreateNickname::Widget(), widget);
    EXPECT_EQ(ChildrenNamed("CreateNicknameUI"), 1u);
    EXPECT_TRUE(PopupShows("Choose your name"));
    RunFor(1.0);
    EXPECT_EQ(Switch("named"), std::nullopt) << "the old finish does not end the second job";
    widget->nicknameFinish = true;
    Step();
    Step();
    EXPECT_EQ(Switch("named"), std::optional<std::string>("yes"));
    EXPECT_TRUE(line->IsFinished());
}

TEST_F(IntroMethodsTest, EffectTextEndsTwoMsAndTheDelayAfterItsStartAndGlowsForFiftyFrames)
{
    auto line =
        Play(R"(<effectText ms="500" delay="1000" text="Intro/Title"/><switch id="shown" value="yes"/>)");
    const double start = engine::Time::GameTime();
    EXPECT_EQ(EffectText::EffectLabel()->Text(), "The lab wakes");
    EXPECT_EQ(EffectText::ShadowLabel()->Text(), "The lab wakes");

    // The glow counts frames: at a tenth of a second each, its fifty frames take five seconds of a
    // job that lasts two, so it stops part way.
    struct Sample
    {
        int frame;   // frames after the start frame
        float alpha; // of 255
        float scale;
    };
    const Sample samples[] = {{1, 200, 1.0f}, {2, 196, 1.02f}, {10, 164, 1.18f}};
    int frame = 0;
    for (const Sample& s : samples)
    {
        while (frame < s.frame)
        {
            Step(0.1);
            ++frame;
        }
        SCOPED_TRACE(s.frame);
        EXPECT_NEAR(ShadowAlpha(), s.alpha / 255.0f, 1e-4f);
        EXPECT_NEAR(ShadowScale(), s.scale, 1e-4f);
    }
    // The effect label faded in over 0.5 s and holds for the delay.
    EXPECT_NEAR(EffectText::EffectLabel()->Alpha(), 1.0f, 1e-4f);
    while (engine::Time::GameTime() < start + 1.9)
        Step(0.05);
    EXPECT_EQ(Switch("shown"), std::nullopt) << "still running at " << engine::Time::GameTime() - start;
    while (engine::Time::GameTime() < start + 1.99)
        Step(0.05);
    Step(0.05);
    Step(0.0);
    EXPECT_EQ(Switch("shown"), std::optional<std::string>("yes"));
    EXPECT_NEAR(ShadowAlpha(), 200 / 255.0f, 1e-4f) << "set back at the end";
    EXPECT_FLOAT_EQ(ShadowScale(), 1.0f);
    // Its fade-out started after the hold and goes on past the job.
    RunFor(1.0);
    EXPECT_FLOAT_EQ(EffectText::EffectLabel()->Alpha(), 0.0f);
    EXPECT_TRUE(line->IsFinished());
}

TEST_F(IntroMethodsTest, TheGlowOfAFastFrameRateEndsAfterFiftyFrames)
{
    Play(R"(<effectText ms="2000" delay="2000" text="Intro/Title"/>)");
    for (int frame = 0; frame < 50; ++frame)
        Step();
    EXPECT_NEAR(ShadowAlpha(), 4 / 255.0f, 1e-4f);
    EXPECT_NEAR(ShadowScale(), 1.98f, 1e-3f);
    RunFor(0.5);
    EXPECT_NEAR(ShadowAlpha(), 4 / 255.0f, 1e-4f) << "the glow is over";
}

TEST_F(IntroMethodsTest, TheSupporterSlidesToItsPositionAndFades)
{
    struct Case
    {
        const char* position;
        engine::Vector3 place;
    };
    const Case cases[] = {
        {"A", {350.0f, -50.0f, 0.0f}}, {"F", {1000.0f, -50.0f, 0.0f}}, {"B", {0.0f, 0.0f, 0.0f}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.position);
        manager->Init();
        Play(std::string(R"(<supporterCharacter position=")") + c.position + R"(" ms="300" a="0.5"/>)");
        RunFor(0.4);
        const engine::Vector3 at = SupporterCharacter::PanelObject()->LocalPosition();
        EXPECT_NEAR(at.x, c.place.x, 1e-3f);
        EXPECT_NEAR(at.y, c.place.y, 1e-3f);
        EXPECT_NEAR(SupporterCharacter::PanelObject()->GetComponent<engine::ui::UIPanel>()->Alpha(), 0.5f,
                    1e-4f);
    }
}

TEST_F(IntroMethodsTest, TheSupportersWaveCountsFromTheGameClocksStartTime)
{
    RunFor(120.0, 1.0);
    // Without "startTime" the wave's time is the whole game clock: two minutes of damping leave
    // nothing to see.
    Play(R"(<supporterCharacter position="A" ms="500" fq="30" speed="1" level="1" a="1"/>)");
    double largest = 0.0;
    for (int i = 0; i < 20; ++i)
    {
        Step();
        largest = std::max(largest, std::abs(static_cast<double>(scenarioObject->LocalPosition().y)));
    }
    EXPECT_LT(largest, 1e-6);

    // From a start time of now, the same wave shakes the layer by whole units, and stays where it
    // was at the end.
    manager->Init();
    const double now = engine::Time::GameTime();
    Play(R"(<supporterCharacter position="A" ms="500" startTime=")" + std::to_string(now) +
         R"(" fq="30" speed="1" level="1" a="1"/>)");
    largest = 0.0;
    for (int i = 0; i < 20; ++i)
    {
        Step();
        const double t = engine::Time::GameTime() - now;
        if (engine::Time::GameTime() < now + 0.5)
        {
            EXPECT_NEAR(scenarioObject->LocalPosition().y, std::sin(t * 30) * std::pow(0.5, t) * 10.0, 0.05);
        }
        largest = std::max(largest, std::abs(static_cast<double>(scenarioObject->LocalPosition().y)));
    }
    EXPECT_GT(largest, 5.0);
    RunFor(0.3);
    const float last = scenarioObject->LocalPosition().y;
    EXPECT_NE(last, 0.0f);
    RunFor(1.0);
    EXPECT_FLOAT_EQ(scenarioObject->LocalPosition().y, last);
}

TEST_F(IntroMethodsTest, TheShippedOpeningsSpeakOnlyTheVocabularyAndEndInTheLobbyWithTheFirstMatch)
{
    manager->AddMethodGroup(Scenario::MethodRegistry::kIntro);
    for (const char* file : {"Intro", "Intro_Skip"})
    {
        SCOPED_TRACE(file);
        std::ifstream in(std::string(VH_SOURCE_DIR) + "/assets/Scenario/" + file + ".xml");
        std::stringstream text;
        text << in.rdbuf();
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(text.str().c_str()));
        const pugi::xml_node contents = document.child("scenario").child("contents");
        ASSERT_TRUE(contents);
        std::string last;
        size_t names = 0;
        for (const pugi::xml_node job : contents.children())
        {
            if (job.type() != pugi::node_element)
                continue;
            EXPECT_TRUE(manager->IsRegistered(job.name())) << job.name();
            names += std::string(job.name()) == "createNickname" ? 1 : 0;
            last = job.name();
            if (last == "sceneLoad")
            {
                EXPECT_STREQ(job.attribute("scene").value(), "LobbyScene");
                EXPECT_STREQ(job.attribute("scenarioID").value(), "10101");
            }
        }
        EXPECT_EQ(names, 1u);
        EXPECT_EQ(last, "sceneLoad");
    }
}

} // namespace
