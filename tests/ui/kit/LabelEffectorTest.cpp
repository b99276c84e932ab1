/*
 * Checks how LabelEffector shows queued texts on a small set of labels that rise, vanish and
 * become free for the next text. The fixture puts three labels under one holder. Watch steps the
 * game frame by frame while Note logs which text appeared on which label and when, and the
 * functions made by Callback log their id and time. The tests compare the two logs with a 0.2 s
 * gap between labels and a rise of 2 s.
 */
#include "ui/kit/LabelEffector.h"

#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UILabel.h"
#include "support/TestWorld.h"
#include "ui/kit/EffectComponents.h"

#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace
{

class LabelEffectorTest : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        // The layout test names "LabelEffector" as a type string, which needs the component to be
        // registered.
        RegisterEffectComponents();
        engine::SceneObject* holder = engine::SceneObject::Create("Effector");
        for (int i = 0; i < 3; ++i)
        {
            engine::SceneObject* label = engine::SceneObject::Create("Label" + std::to_string(i), holder);
            label->AddComponent<engine::ui::UILabel>();
            // A start away from the origin, so a test can see ShowText put the label back at (0,
            // 0).
            label->SetLocalPosition({5.0f, -30.0f, 0.0f});
            labels.push_back(label);
        }
        // The labels are given before the effector wakes, as a layout gives them.
        holder->SetActive(false);
        effector = holder->AddComponent<LabelEffector>();
        for (engine::SceneObject* label : labels)
            effector->labels.emplace_back(label);
        holder->SetActive(true);
    }

    // Runs for `seconds`, noting each text as it appears on a label and when (the texts of a test
    // differ, and a label freed in one frame may take its next text in the same frame).
    void Watch(double seconds)
    {
        // Noting comes before each step, so a text shown in the same frame as ShowText is logged
        // with that frame's time.
        for (double t = 0.0; t < seconds; t += kFrame)
        {
            Note();
            Step();
        }
        Note();
    }
    void Note()
    {
        for (size_t i = 0; i < labels.size(); ++i)
        {
            // Reads through the pointer unchecked, so a test that destroys a label must also erase
            // it from `labels`.
            const std::string& text = labels[i]->GetComponent<engine::ui::UILabel>()->Text();
            if (labels[i]->ActiveSelf() && !text.empty() && text != lastText[i])
                shown.push_back({text, i, engine::Time::GameTime()});
            // Updated even for a hidden label, so a text is logged once however many frames it
            // stays up.
            lastText[i] = text;
        }
    }

    std::function<void()> Callback(int id)
    {
        return [this, id] { callbacks.emplace_back(id, engine::Time::GameTime()); };
    }

    struct Shown
    {
        std::string text;
        // An index into the fixture's `labels`, which differs from the effector's own index once a
        // label has been erased here.
        size_t label;
        double at;
    };

    LabelEffector* effector = nullptr;
    std::vector<engine::SceneObject*> labels;
    std::map<size_t, std::string> lastText;
    std::vector<Shown> shown;
    std::vector<std::pair<int, double>> callbacks;
};

TEST_F(LabelEffectorTest, FiveTextsOnThreeLabelsRiseInTwoWavesWithOneCallbackEach)
{
    for (engine::SceneObject* label : labels)
        EXPECT_FALSE(label->ActiveSelf()) << "labels start hidden";
    // The first three rise at once, 0.2 s apart; the other two when the first labels are free.
    const char* texts[] = {"-10", "-20", "-30", "-40", "-50"};
    for (int i = 0; i < 5; ++i)
        effector->ShowText(texts[i], Callback(i + 1));
    EXPECT_TRUE(labels[0]->ActiveSelf()) << "the first text shows in the same frame";

    // Long enough for both waves: the fifth text starts at about 2.2 s and vanishes at about 4.2
    // s.
    Watch(6.0);
    ASSERT_EQ(shown.size(), 5u);
    const std::vector<size_t> expectedLabels = {0, 1, 2, 0, 1};
    for (size_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(shown[i].text, texts[i]) << i;
        EXPECT_EQ(shown[i].label, expectedLabels[i]) << i;
    }
    EXPECT_NEAR(shown[1].at - shown[0].at, 0.2, 0.04);
    EXPECT_NEAR(shown[2].at - shown[1].at, 0.2, 0.04);
    EXPECT_NEAR(shown[3].at - shown[0].at, 2.0, 0.06) << "when the first label has vanished";
    EXPECT_NEAR(shown[4].at - shown[3].at, 0.2, 0.04);

    // Each text's label runs the callback of the run that showed it, as it vanishes.
    ASSERT_EQ(callbacks.size(), 5u);
    std::vector<int> ids;
    for (const auto& [id, at] : callbacks)
        ids.push_back(id);
    // A callback belongs to a run, not to a text. The first run uses three labels and calls
    // callback 1 three times; the second uses two and calls callback 2 twice. Callbacks 3 to 5 are
    // not called.
    EXPECT_EQ(ids, (std::vector<int>{1, 1, 1, 2, 2}));
    EXPECT_NEAR(callbacks[0].second - shown[0].at, 2.0, 0.06);
    EXPECT_NEAR(callbacks[4].second - shown[4].at, 2.0, 0.06);

    for (engine::SceneObject* label : labels)
        EXPECT_FALSE(label->ActiveSelf());
    EXPECT_TRUE(effector->isDone);
    EXPECT_EQ(effector->WaitingTextCount(), 0u);
}

TEST_F(LabelEffectorTest, ALabelRisesToFortyInWholeUnitsAtDepthFifty)
{
    // A null callback is accepted, and the label still rises and vanishes as usual.
    effector->ShowText("99", nullptr);
    engine::ui::UILabel* label = labels[0]->GetComponent<engine::ui::UILabel>();
    EXPECT_EQ(label->Depth(), 50);
    EXPECT_EQ(labels[0]->LocalPosition().x, 0.0f);
    EXPECT_EQ(labels[0]->LocalPosition().y, 0.0f);
    for (int frame = 0; frame < 64; ++frame)
    {
        Step();
        const float y = labels[0]->LocalPosition().y;
        EXPECT_EQ(y, std::round(y)) << frame;
    }
    EXPECT_GT(labels[0]->LocalPosition().y, 20.0f);
    RunFor(1.1);
    EXPECT_FALSE(labels[0]->ActiveSelf());
    // Hiding leaves the label where its rise ended; the position goes back to 0 when a text is
    // next shown.
    EXPECT_EQ(labels[0]->LocalPosition().y, 40.0f);
}

TEST_F(LabelEffectorTest, MissingAndRisingLabelsArePassedOverAndTextsWait)
{
    engine::Destroy(labels[1]);
    Step();
    // Only the fixture's list shrinks. The effector keeps an empty slot 1, so Label2 is still
    // label 2 in its messages although it is labels[1] here.
    labels.erase(labels.begin() + 1);
    labels[1]->SetActive(true); // the last one is busy with something else

    effector->ShowText("a", Callback(1));
    effector->ShowText("b", Callback(2));
    Watch(0.5);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "label 1 of Effector is missing"));
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "label 2 (Label2) is still rising"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "a");
    // "a" took label 0. For "b", slot 1 is empty and label 2 is already active, so it waits until
    // label 0 vanishes after about 2 s.
    EXPECT_EQ(effector->WaitingTextCount(), 1u);

    Watch(3.0);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].text, "b");
    EXPECT_EQ(shown[1].label, 0u);
}

TEST_F(LabelEffectorTest, AnInactiveEffectorTakesNoText)
{
    effector->Owner()->SetActive(false);
    effector->ShowText("x", Callback(1));
    effector->Owner()->SetActive(true);
    // The text is dropped, not kept for later: nothing waits once the holder is active again, and
    // no callback comes in the next 3 s.
    EXPECT_EQ(effector->WaitingTextCount(), 0u);
    RunFor(3.0);
    EXPECT_TRUE(callbacks.empty());
}

TEST_F(LabelEffectorTest, LayoutNamesTheLabelsByPath)
{
    auto layout = engine::ObjectTemplateFromJson(
        "FloatingText.prefab",
        {{"name", "FloatingText"},
         {"components", {{{"type", "LabelEffector"}, {"labels", {"L0", "L1"}}, {"moveDuration", 1.0}}}},
         {"children",
          {{{"name", "L0"}, {"components", {{{"type", "UILabel"}}}}},
           {{"name", "L1"}, {"components", {{{"type", "UILabel"}}}}}}}});
    ASSERT_NE(layout, nullptr);
    engine::SceneObject* object = layout->Instantiate(nullptr);
    auto* fromLayout = object->GetComponent<LabelEffector>();
    ASSERT_NE(fromLayout, nullptr);
    ASSERT_EQ(fromLayout->labels.size(), 2u);
    EXPECT_EQ(fromLayout->labels[1].Get(), object->Find("L1"));
    // The layout leaves L0 active, so it was the effector that hid it on waking.
    EXPECT_FALSE(object->Find("L0")->ActiveSelf());
    EXPECT_FLOAT_EQ(fromLayout->moveDuration, 1.0f);
}

} // namespace
