/*
 * Places effects and templates on the stage from script lines and checks their position, scale,
 * layer, listing, delays and removal. SetUp adds two templates, Sparks and Letter; the props made
 * from them hang directly under the engine's root object and are looked up there by name. One stop
 * command removes props of both kinds, by that same name. The tests step once after a stop before
 * they look at the stage again.
 */
#include "StageFixture.h"
#include "core/QeObjectFinder.h"
#include "engine/runtime/SceneObject.h"
#include "engine/vn/StageDump.h"

namespace
{

class PlacedPropCommands : public StageFixture
{
protected:
    // The fixture comes first because the calls below are its own. The templates are added before
    // Register, and both before the stage starts, so that script lines can find them by their
    // short names.
    void SetUp() override
    {
        StageFixture::SetUp();
        // An effect whose "Effect" object is scaled, and a template without one, both on layer 5.
        AddTemplate("Effects/Sparks.prefab",
                    {{"layer", 5},
                     {"children",
                      {{{"name", "Glow"},
                        {"layer", 5},
                        {"children", {{{"name", "Effect"}, {"layer", 5}, {"scale", {3, 3, 3}}}}}}}}});
        AddTemplate("Effects/Letter.prefab",
                    {{"layer", 5}, {"scale", {2, 2, 2}}, {"children", {{{"name", "Paper"}, {"layer", 5}}}}});
        // Both templates carry scales other than 1, so a scale that was written can be told from
        // one that was left alone.
        Register();
        Stage("");
    }

    static engine::SceneObject* Root() { return engine::vn::Engine::RootObject(); }
    // An object marked for destruction can still turn up in the search. It is dropped here, or a
    // prop that was just stopped would still be counted.
    static std::vector<engine::SceneObject*> Named(const std::string& name)
    {
        std::vector<engine::SceneObject*> found;
        QeObjectFinder::FindChilds(Root(), name, found);
        std::erase_if(found, [](const engine::SceneObject* object) { return object->IsDestroying(); });
        return found;
    }
    // The first match in search order, or null when there is none.
    static engine::SceneObject* Prop(const std::string& name)
    {
        const auto found = Named(name);
        return found.empty() ? nullptr : found.front();
    }
    // Every object in the two templates is on layer 5, so one that placing had missed, at any
    // depth, would show up here.
    static void ExpectEveryLayerZero(engine::SceneObject* object)
    {
        EXPECT_EQ(object->Layer(), 0) << object->Name();
        for (engine::SceneObject* child : object->Children())
            ExpectEveryLayerZero(child);
    }
    // Size of the scene in world units. A pos from 0 to 100 spans it, with world 0 in the middle.
    static constexpr float kWidth = 19.2f;
    static constexpr float kHeight = 10.8f;
};

TEST_F(PlacedPropCommands, PropsArePlacedInSceneCoordinatesUnderTheRoot)
{
    struct Case
    {
        const char* line;
        const char* name;
        float x;
        float y;
    };
    // An axis lands at (pos - 50) / 100 of the scene size: pos:25 gives x = -0.25 * 19.2 = -4.8,
    // and 30 gives y = -0.2 * 10.8 = -2.16. An axis left out is centred.
    const Case cases[] = {
        {"@playCustomEffect Sparks pos:0,0", "Sparks", -kWidth / 2, -kHeight / 2},
        {"@playCustomEffect Sparks pos:50,50", "Sparks", 0, 0},
        {"@playCustomEffect Sparks pos:100,100", "Sparks", kWidth / 2, kHeight / 2},
        {"@playCustomEffect Sparks", "Sparks", 0, 0},
        {"@playCustomEffect Sparks pos:,30", "Sparks", 0, kHeight * -0.2f},
        {"@prefabs Letter pos:0,0", "Letter", -kWidth / 2, -kHeight / 2},
        {"@prefabs Letter pos:100,100", "Letter", kWidth / 2, kHeight / 2},
        // An axis the template command is not given is world 0, as for effects.
        {"@prefabs Letter pos:25", "Letter", -kWidth / 4, 0},
        {"@prefabs Letter", "Letter", 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(SecondsToEnd(c.line), 0.0);
        engine::SceneObject* prop = Prop(c.name);
        ASSERT_NE(prop, nullptr);
        EXPECT_EQ(prop->Parent(), Root());
        EXPECT_TRUE(prop->ActiveInHierarchy());
        EXPECT_NEAR(prop->Position().x, c.x, 1e-3f);
        EXPECT_NEAR(prop->Position().y, c.y, 1e-3f);
        EXPECT_FLOAT_EQ(prop->Position().z, 0.0f);
        ExpectEveryLayerZero(prop);
        // The prop is removed before the next row, so that Prop cannot return one placed by an
        // earlier row.
        EXPECT_EQ(SecondsToEnd(std::string("@stopCustomEffect effect:") + c.name), 0.0);
        Step();
        EXPECT_EQ(Prop(c.name), nullptr);
    }
}

TEST_F(PlacedPropCommands, EffectsScaleTheirEffectObjectAndTemplatesThemselves)
{
    struct Case
    {
        const char* line;
        const char* scaled; // the object whose scale is read
        engine::Vector3 scale;
    };
    // A scale that is written replaces the template's instead of multiplying it, has 1 for an axis
    // left out, and always has z at 0. The 3,3,3 of "Effect" therefore becomes 0.5,2,0. Letter
    // keeps its 2,2,2 as an effect but becomes 1,1,0 as a template without a scale.
    const Case cases[] = {
        {"@playCustomEffect Sparks scale:0.5,2", "Effect", {0.5f, 2.0f, 0.0f}},
        {"@playCustomEffect Sparks", "Effect", {1.0f, 1.0f, 0.0f}},
        {"@playCustomEffect Sparks scale:,4", "Effect", {1.0f, 4.0f, 0.0f}},
        // Without an "Effect" object an effect keeps the scale of its template.
        {"@playCustomEffect Letter scale:0.5,0.5", "Letter", {2.0f, 2.0f, 2.0f}},
        {"@prefabs Letter scale:0.5,3", "Letter", {0.5f, 3.0f, 0.0f}},
        {"@prefabs Letter", "Letter", {1.0f, 1.0f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(SecondsToEnd(c.line), 0.0);
        // Searches at any depth, since "Effect" sits two levels below the prop.
        engine::SceneObject* scaled = QeObjectFinder::FindChild(Root(), c.scaled);
        ASSERT_NE(scaled, nullptr);
        EXPECT_FLOAT_EQ(scaled->LocalScale().x, c.scale.x);
        EXPECT_FLOAT_EQ(scaled->LocalScale().y, c.scale.y);
        EXPECT_FLOAT_EQ(scaled->LocalScale().z, c.scale.z);
        // Rows that place only Letter have no Sparks; the fallback of 1 lets them pass this check.
        EXPECT_FLOAT_EQ(Prop("Sparks") != nullptr ? Prop("Sparks")->LocalScale().x : 1.0f, 1.0f)
            << "an effect itself is not scaled";
        // A row places one or the other, so whichever is there is stopped. The search for the next
        // row's scaled object then cannot meet an old one.
        for (const char* name : {"Sparks", "Letter"})
            if (Prop(name) != nullptr)
                SecondsToEnd(std::string("@stopCustomEffect effect:") + name);
        Step();
    }
}

TEST_F(PlacedPropCommands, StopRemovesTheFirstPropOfItsNameOnly)
{
    EXPECT_EQ(SecondsToEnd("@playCustomEffect Sparks pos:10,10"), 0.0);
    EXPECT_EQ(SecondsToEnd("@playCustomEffect Sparks pos:90,90"), 0.0);
    EXPECT_EQ(SecondsToEnd("@prefabs Letter"), 0.0);
    ASSERT_EQ(Named("Sparks").size(), 2u);
    // A copy of the position, taken before the stop. The props stand at 10,10 and 90,90, so x
    // alone tells which one is left.
    const engine::Vector3 second = Named("Sparks")[1]->Position();

    EXPECT_EQ(SecondsToEnd("@stopCustomEffect effect:Sparks"), 0.0);
    Step();
    ASSERT_EQ(Named("Sparks").size(), 1u) << "one of two stays on stage";
    EXPECT_FLOAT_EQ(Named("Sparks")[0]->Position().x, second.x);
    // The path from prop to "Effect" goes through "Glow". The search from the root has to end at
    // the remaining prop's own child.
    EXPECT_EQ(QeObjectFinder::FindChild(Root(), "Effect"), Named("Sparks")[0]->Children()[0]->Children()[0])
        << "the removed one took its children along";

    // A template's prop is removed by its name as well; two stops in a row take two props.
    EXPECT_EQ(SecondsToEnd("@playCustomEffect Sparks"), 0.0);
    EXPECT_EQ(SecondsToEnd("@stopCustomEffect effect:Letter"), 0.0);
    EXPECT_EQ(SecondsToEnd("@stopCustomEffect effect:Sparks"), 0.0);
    // No Step separates this from the stop before it, so it must pass over the prop already
    // stopped and take the other one.
    EXPECT_EQ(SecondsToEnd("@stopCustomEffect effect:Sparks"), 0.0);
    Step();
    EXPECT_TRUE(Named("Letter").empty());
    EXPECT_TRUE(Named("Sparks").empty());
}

TEST_F(PlacedPropCommands, TheStageListingShowsAPlacedPropUntilItIsStopped)
{
    EXPECT_EQ(SecondsToEnd("@prefabs Letter pos:50,50 scale:2,2"), 0.0);
    const std::string listed = engine::vn::DumpStage();
    // The expected text joins several rules: pos:50,50 is world 0, the template's layer 5 has
    // become 0, and numbers are printed with two decimals.
    const std::string line =
        "story prop " + Root()->Name() + "/Letter active=true layer=0 pos=(0.00,0.00) scale=(2.00,2.00)";
    EXPECT_NE(listed.find(line), std::string::npos) << listed;
    EXPECT_EQ(listed.find("Paper"), std::string::npos) << "only the prop, not what is below it";
    SecondsToEnd("@stopCustomEffect effect:Letter");
    Step();
    EXPECT_EQ(engine::vn::DumpStage().find("story prop"), std::string::npos);
}

TEST_F(PlacedPropCommands, DelaysAreWholeSecondsAndFailuresEndAtOnce)
{
    struct Case
    {
        const char* line;
        double seconds;
        const char* log;
    };
    // Delays are cut to whole seconds, 0.9 to 0 and 1.5 to 1, and a line that fails does not wait
    // for its delay:2. The rows share one stage and their order matters: the first two place the
    // two Sparks that the successful stop rows then remove.
    const Case cases[] = {
        {"@playCustomEffect Sparks delay:0.9", 0.0, nullptr},
        {"@playCustomEffect Sparks delay:1.5", 1.0, nullptr},
        {"@prefabs Letter delay:1.5", 1.0, nullptr},
        {"@stopCustomEffect effect:Sparks delay:1.5", 1.0, nullptr},
        {"@stopCustomEffect effect:Sparks delay:0.9", 0.0, nullptr},
        {"@playCustomEffect delay:2", 0.0, "[QeCustomEffect.ExecuteAsync] effectName is Null or Empty"},
        {"@playCustomEffect Nothing delay:2", 0.0, "[QeCustomEffect.ExecuteAsync] go is Null"},
        {"@prefabs delay:2", 0.0, "prefabs is Null or Empty"},
        {"@prefabs Nothing delay:2", 0.0, "go is Null"},
        {"@stopCustomEffect delay:2", 0.0, "[QeStopCustomEffect.ExecuteAsync] effectName is Null or Empty"},
        {"@stopCustomEffect effect:sparks delay:2", 0.0,
         "[QeStopCustomEffect.ExecuteAsync] releaseObject is Null"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        logs->Clear();
        EXPECT_NEAR(SecondsToEnd(c.line), c.seconds, c.seconds == 0.0 ? 0.0 : kSlack);
        if (c.log != nullptr)
        {
            EXPECT_TRUE(logs->Contains(c.log));
        }
        Step();
    }
    // The one Letter placed in the table is never stopped, and the failed lines have left nothing
    // behind under the name they asked for.
    EXPECT_NE(Prop("Letter"), nullptr);
    EXPECT_EQ(Prop("Nothing"), nullptr);
}

} // namespace
