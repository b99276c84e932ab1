// A scripted run answering one of the game's message boxes with a tap, as a person at the
// command line would: the picture names the box's buttons, and the tap goes through the UI camera.

#include "app/ClientFrontEnd.h"
#include "engine/anim/AnimComponents.h"
#include "engine/platform/FakeServices.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/ui/UIComponents.h"
#include "support/JsonList.h"
#include "support/SoundRig.h"
#include "support/TestWorld.h"
#include "support/UITestRoot.h"
#include "ui/screens/OverlayComponents.h"
#include "ui/screens/QeUIG_MessageBox.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace
{
// A braced list holding one json value, such as {Comp("UILabel")}, can arrive as that value itself
// instead of a one-element array, depending on the compiler, so both lists go through vhtest::List
// before they are stored.
nlohmann::json Node(const std::string& name, nlohmann::json components,
                    nlohmann::json children = nlohmann::json::array())
{
    return {{"name", name}, {"components", vhtest::List(std::move(components))}, {"children", vhtest::List(std::move(children))}};
}

// The properties come in by value, so the type is written into a copy; a "type" key already among
// them is overwritten.
nlohmann::json Comp(const std::string& type, nlohmann::json props = nlohmann::json::object())
{
    props["type"] = type;
    return props;
}

// Drives a real message box and a real front end in one test world. Lines pushed to the front end
// are acted on from the world's input hook, once a frame, and what it prints lands in `out` and
// `errors` for the test to read.
class FrontEndMessageBoxTest : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        // The layout below names its components by string, so their types are registered before it
        // is instantiated.
        engine::ui::RegisterUIComponents();
        engine::RegisterAnimComponents();
        RegisterOverlayComponents();
        root = std::make_unique<engine::UITestRoot>(services);
        sound = std::make_unique<SoundRig>(world);

        const auto button = [](const std::string& name)
        {
            return Node(name,
                        {Comp("UISprite"), Comp("UIButton"), Comp("UIBoxCollider", {{"size", {160, 60}}})},
                        {Node("Label", {Comp("UILabel")})});
        };
        // The colliders are 160 wide and the grid's cells 200, which leaves 40 between the two
        // answers, so a tap on one cannot land on the other.
        const nlohmann::json layout = Node(
            "UIG_MessageBox", {Comp("UIPanel", {{"depth", 20}}), Comp("QeUIG_MessageBox")},
            {Node("BlackBG", {Comp("UISprite"), Comp("UIButton")}),
             Node("MessagePivot", {Comp("UITable")},
                  {Node("Label_TitleMessage", {Comp("UILabel")}), Node("Label_Message", {Comp("UILabel")})}),
             Node("Button", {Comp("UIGrid", {{"cellWidth", 200}})}, {button("BTN_OK"), button("BTN_Cancel")}),
             // In the box's corner, clear of the answers.
             [&]
             {
                 auto close = button("BTN_Close");
                 close["position"] = {420, 240, 0};
                 return close;
             }()});
        auto made =
            engine::ObjectTemplateFromJson("UIG_MessageBox.prefab", layout)->Instantiate(root->Root());
        box = made->GetComponent<QeUIG_MessageBox>();
        ASSERT_NE(box, nullptr);

        frontEnd = std::make_shared<ClientFrontEnd>(
            FrontEndOptions{.interactive = true},
            FrontEndOutput{.out = [this](std::string_view line) { out.emplace_back(line); },
                           .error = [this](std::string_view line) { errors.emplace_back(line); }});
        // The hook holds a plain pointer and no share in the front end, so it is valid only while
        // `frontEnd` lives.
        world.World().SetInputHook(
            [front = frontEnd.get()]
            {
                front->BeginFrame();
                engine::Services::BeginInputFrame();
            });
    }
    void TearDown() override
    {
        // The front end goes first because its output callbacks write into this fixture.
        frontEnd.reset();
        sound.reset();
        engine::EngineFixture::TearDown();
    }

    bool Printed(std::string_view text) const
    {
        // Compares whole lines: a tap line for a longer path, such as one ending in BTN_OK/Label,
        // does not count.
        return std::any_of(out.begin(), out.end(), [&](const std::string& l) { return l == text; });
    }

    // Declared first, so it outlives `root`, which is built on it.
    engine::ScopedFakeServices services;
    std::unique_ptr<engine::UITestRoot> root;
    std::unique_ptr<SoundRig> sound;
    // Not owned: the component belongs to the object instantiated under the root.
    QeUIG_MessageBox* box = nullptr;
    std::shared_ptr<ClientFrontEnd> frontEnd;
    std::vector<std::string> out;
    std::vector<std::string> errors;
};

TEST_F(FrontEndMessageBoxTest, AMaintenanceBoxIsAnsweredWithATapAndTheRunQuits)
{
    RunFor(0.5);
    EXPECT_FALSE(Printed("tap UI_Root/UIG_MessageBox/Button/BTN_OK")) << "no box shown yet";

    // A list rather than a single value, so a second call of the callback would fail the
    // comparison too.
    std::vector<QeE_MESSAGE_BOX_CONFIRM_TYPE> answers;
    box->ShowMessage("The servers are under maintenance.", QeE_MESSAGE_BOX_TYPE::OK,
                     [&](QeE_MESSAGE_BOX_CONFIRM_TYPE answer) { answers.push_back(answer); });
    // Drops what was printed before the box, so the checks below see only lines from its showing
    // on.
    out.clear();
    RunFor(1.0); // the box fades in
    ASSERT_TRUE(Printed("tap UI_Root/UIG_MessageBox/Button/BTN_OK")) << testing::PrintToString(out);
    EXPECT_TRUE(std::any_of(out.begin(), out.end(),
                            [](const std::string& l) {
                                return l.find("Label_Message") != std::string::npos &&
                                       l.find("maintenance.") != std::string::npos;
                            }));

    frontEnd->PushLine("tap UI_Root/UIG_MessageBox/Button/BTN_OK");
    frontEnd->PushLine("wait 30");
    frontEnd->PushLine("quit");
    frontEnd->EndInput();
    // Three frames are enough for the tap to reach the callback, while "wait 30" still holds back
    // the quit.
    RunFrames(3);
    EXPECT_EQ(answers, std::vector<QeE_MESSAGE_BOX_CONFIRM_TYPE>{QeE_MESSAGE_BOX_CONFIRM_TYPE::OK});
    // With the three before, 34 frames have run: the 30 of the wait and four for the tap and the
    // quit.
    RunFrames(31);
    EXPECT_FALSE(box->IsShown());
    EXPECT_TRUE(world.World().QuitRequested());
    EXPECT_EQ(frontEnd->ExitCode(), ClientFrontEnd::kExitOk);
    EXPECT_TRUE(errors.empty()) << testing::PrintToString(errors);
}
} // namespace
