/*
 * Compares answers the UI keeps between frames with answers worked out after the kept state is
 * dropped. The fixture builds a small tree of panels and widgets; for each entry of a table it
 * rebuilds that tree, reads the answers so that they are kept, applies one change, then reads
 * again and compares with a fresh count. The kept reading comes first, because a fresh one
 * replaces it. The last test does much the same for the atlas and picture a single sprite has
 * looked up. The atlas registry, sorting layers and grey material name are static, so they are put
 * back between uses.
 */
#include "engine/platform/FakeServices.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "support/TestWorld.h"
#include "support/UITestRoot.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::ui;

namespace
{

std::shared_ptr<UIAtlas> CommonAtlas()
{
    return std::make_shared<UIAtlas>(
        "Common", "Common.png",
        std::vector<UISpriteData>{{"Bg", 0, 0, 64, 64, 8, 8, 8, 8}, {"Icon", 64, 0, 32, 32}});
}

// The draw order, the panel order and the draw calls are kept between frames. These tests make
// every change any of them depends on and compare the kept answers with answers worked out
// afresh.
class KeptDrawState : public EngineFixture
{
protected:
    void SetUp() override
    {
        UIAtlasRegistry::Register(CommonAtlas());
        UIAtlasRegistry::Register(std::make_shared<UIAtlas>(
            "Lobby", "Lobby.png", std::vector<UISpriteData>{{"Banner", 0, 0, 300, 100}}));
        Build();
    }
    // These settings are static and outlive the fixture, so a value left behind by a case would
    // reach the next test.
    void TearDown() override
    {
        UIAtlasRegistry::Clear();
        UIPanel::SetSortingLayers({"Default"});
        UISprite::SetGreyMaterialName("Grey");
        EngineFixture::TearDown();
    }

    // Everything under the root but the camera made again, the shared state as at the start.
    void Rebuild()
    {
        // The camera's object belongs to ui and is made once per fixture, so it has to survive.
        // Destroying the rest leaves the widget pointers below dangling until Build, reached
        // through SetUp, assigns them again.
        for (SceneObject* child : ui.Root()->Children())
            if (child != ui.CameraObject())
                DestroyImmediate(child);
        // The root panel is not among the children destroyed above, so the alpha of 0 that one
        // case gives it would otherwise carry over into the cases after it.
        ui.Panel()->SetAlpha(1.0f);
        UIAtlasRegistry::Clear();
        UIPanel::SetSortingLayers({"Default"});
        UISprite::SetGreyMaterialName("Grey");
        SetUp();
    }

    void Build()
    {
        // Root panel (depth 0)
        //   Screen (panel, depth 1): A Common/Icon 0, B Lobby/Banner 1, Group (widget): C Common/Icon 3,
        //                            L label 2
        //   Holder: Clip (panel, depth 2, clips 200 x 200): In at 0,0; Edge at 110,0 (partly inside)
        //   Popup (panel, depth 3): P Common/Bg
        screen = Panel("Screen", ui.Root(), 1);
        // In depth order the panel draws A, B, L and C with Common, Lobby, the font and Common. No
        // two neighbours share a material, so nothing merges and it takes 4 calls. Without B it
        // would take 3.
        a = Sprite("A", screen->Owner(), 0, "Common", "Icon");
        b = Sprite("B", screen->Owner(), 1, "Lobby", "Banner");
        group = SceneObject::Create("Group", screen->Owner())->AddComponent<UIWidget>();
        c = Sprite("C", group->Owner(), 3, "Common", "Icon");
        label = SceneObject::Create("L", screen->Owner())->AddComponent<UILabel>();
        label->SetText("Hello");
        label->SetDepth(2);
        holder = SceneObject::Create("Holder", ui.Root());
        clip = Panel("Clip", holder, 2);
        clip->SetClipping(Clipping::SoftClip);
        clip->SetBaseClipRegion({0, 0}, {200, 200});
        inside = Sprite("In", clip->Owner(), 0, "Common", "Icon");
        edge = Sprite("Edge", clip->Owner(), 1, "Lobby", "Banner");
        // Edge is 50 wide, so at x 110 it spans 85 to 135, while the clip region ends at 100. The
        // narrow overlap lets small changes push it out: with the Left pivot it spans 110 to 160
        // and is hidden.
        edge->Owner()->SetLocalPosition({110, 0, 0});
        popup = Panel("Popup", ui.Root(), 3);
        p = Sprite("P", popup->Owner(), 0, "Common", "Bg");
    }

    static UIPanel* Panel(const std::string& name, SceneObject* parent, int depth)
    {
        auto* panel = SceneObject::Create(name, parent)->AddComponent<UIPanel>();
        panel->SetDepth(depth);
        return panel;
    }
    static UISprite* Sprite(const std::string& name, SceneObject* parent, int depth, const char* atlas,
                            const char* sprite)
    {
        auto* widget = SceneObject::Create(name, parent)->AddComponent<UISprite>();
        widget->SetAtlasName(atlas);
        widget->SetSpriteName(sprite);
        widget->SetDimensions(50, 50);
        widget->SetDepth(depth);
        return widget;
    }

    // One reading of all the kept answers. It holds bare pointers and a case may destroy what they
    // point to, so an old reading may be compared but its pointers must not be followed.
    struct Answers
    {
        std::vector<UIPanel*> panels;
        std::vector<UIWidget*> order;
        std::vector<int> calls; // per active panel
        int total = 0;
        bool operator==(const Answers&) const = default;
    };
    // Returns kept results where they still hold and stores new ones where they do not. Some cases
    // call it part way through a change just for that storing and drop the result.
    static Answers Kept()
    {
        Answers answers;
        answers.panels = UIPanel::ActivePanels();
        answers.order = WidgetsInDrawOrder();
        for (const UIPanel* panel : answers.panels)
            answers.calls.push_back(panel->DrawCallCount());
        answers.total = ActiveDrawCallCount();
        return answers;
    }
    // The answers worked out here are kept in turn, so the reading to be checked must be taken
    // before this call. Taken after it, the comparison would only match fresh answers with
    // themselves.
    static Answers Fresh()
    {
        UIPanel::ForgetKeptDrawState();
        return Kept();
    }
    static std::string Describe(const Answers& answers)
    {
        std::string text;
        for (const UIWidget* widget : answers.order)
            text += widget->Owner()->Name() + " ";
        text += "| calls";
        for (int calls : answers.calls)
            text += " " + std::to_string(calls);
        return text;
    }

    // ui is built from services, so services has to be declared first.
    ScopedFakeServices services;
    UITestRoot ui{services};
    UIPanel *screen = nullptr, *clip = nullptr, *popup = nullptr;
    UIWidget* group = nullptr;
    UISprite *a = nullptr, *b = nullptr, *c = nullptr, *inside = nullptr, *edge = nullptr, *p = nullptr;
    UILabel* label = nullptr;
    SceneObject* holder = nullptr;
};

TEST_F(KeptDrawState, StartsAsAFreshCount)
{
    const Answers kept = Kept();
    EXPECT_EQ(kept, Fresh());
    // Screen: Common, Lobby, font, Common; clip: In and the half-visible Edge; popup: one.
    EXPECT_THAT(kept.calls, ::testing::ElementsAre(0, 4, 2, 1));
    // This is 0 + 4 + 2 + 1. The leading 0 is the root panel, whose widgets all sit under nested
    // panels.
    EXPECT_EQ(kept.total, 7);
}

TEST_F(KeptDrawState, FollowEveryChangeTheAnswersDependOn)
{
    struct Case
    {
        const char* change;
        std::function<void()> apply;
        // False where the last step brings the answers back to those of the start, or where the
        // change does not alter them. Such a case only checks that kept and fresh agree.
        bool altersAnswers = true;
    };
    // The list is built once, but the lambdas read the fixture's pointers when they run, so they
    // act on the objects of the latest Rebuild. Where an entry calls Kept part way, the steps
    // before it are preparation whose result becomes the kept one; only the steps after it are
    // under test.
    const std::vector<Case> cases = {
        // The panel order.
        {"a panel's depth", [&] { popup->SetDepth(-1); }},
        {"a panel's sorting order", [&] { screen->SetSortingOrder(5); }},
        {"a panel's sorting layer",
         [&]
         {
             UIPanel::SetSortingLayers({"Default", "Top"});
             (void)Kept();
             screen->SetSortingLayerName("Top");
         }},
        {"the sorting layers", [&] {
             // The panel names a layer that is not listed yet, and the order for that state is
             // kept. Listing the layer must then move the panel, although the panel itself is not
             // touched.
             screen->SetSortingLayerName("Top");
             (void)Kept();
             UIPanel::SetSortingLayers({"Default", "Top"});
         }},
        {"a panel disabled", [&] { popup->SetEnabled(false); }},
        {"an object above a panel deactivated", [&] { holder->SetActive(false); }},
        {"a panel added", [&] { Panel("Late", ui.Root(), 9); }},
        {"a panel destroyed at once", [&] { DestroyImmediate(popup); }},
        {"a panel's object destroyed at the end of the frame",
         [&]
         {
             // Destroy takes effect at the end of the frame, so a frame has to run before the
             // answers can change.
             Destroy(popup->Owner());
             Step();
         }},
        // The widget lists.
        {"a widget's depth", [&] { a->SetDepth(9); }},
        {"a widget added", [&] { Sprite("New", screen->Owner(), 5, "Lobby", "Banner"); }},
        {"a widget disabled", [&] { b->SetEnabled(false); }},
        {"a widget moved to another panel", [&] { b->Owner()->SetParent(popup->Owner()); }},
        // What a widget shows.
        {"a colour made transparent", [&] { b->SetColor({1, 1, 1, 0}); }},
        {"a widget's alpha", [&] { b->SetAlpha(0.0f); }},
        {"a widget's colour under two panels on one object",
         [&]
         {
             screen->Owner()->AddComponent<UIPanel>();
             (void)Kept();
             b->SetColor({1, 1, 1, 0});
         }},
        {"the alpha of a widget above", [&] { group->SetAlpha(0.0f); }},
        {"the alpha of a disabled widget above",
         [&]
         {
             group->SetEnabled(false);
             (void)Kept();
             group->SetAlpha(0.0f);
         }},
        {"a panel's alpha", [&] { screen->SetAlpha(0.0f); }},
        {"the alpha of the rectangle above a panel", [&] { ui.Panel()->SetAlpha(0.0f); }},
        {"a widget sized to nothing", [&] { b->SetDimensions(0, 0); }},
        {"a sprite name that is missing", [&] { b->SetSpriteName("Nothing"); }},
        {"a sprite moved to the other atlas", [&] { b->SetAtlasName("Common"); b->SetSpriteName("Icon"); }},
        {"an atlas removed", [&] { UIAtlasRegistry::Remove("Lobby"); }},
        {"an atlas replaced by one without the picture",
         [&] { UIAtlasRegistry::Register(std::make_shared<UIAtlas>("Lobby", "L2.png", std::vector<UISpriteData>{})); }},
        {"the missing atlas registered",
         [&]
         {
             // The result without the atlas is kept first. Registering the atlas must then be
             // noticed although no sprite changed, and the answers return to those of the start.
             UIAtlasRegistry::Remove("Lobby");
             (void)Kept();
             UIAtlasRegistry::RegisterIfFree(std::make_shared<UIAtlas>(
                 "Lobby", "Lobby.png", std::vector<UISpriteData>{{"Banner", 0, 0, 300, 100}}));
         },
         false},
        {"the registry cleared", [&] { UIAtlasRegistry::Clear(); }},
        {"a sprite turned grey",
         [&]
         {
             // With B and the label disabled, A and C are neighbours that both use Common and
             // share one call. Turning A grey gives it another material, so the kept count of 1
             // must become 2. With B still between them, the count would not move.
             b->SetEnabled(false);
             label->SetEnabled(false);
             (void)Kept();
             a->SetGrey(true);
         }},
        {"a filled sprite emptied",
         [&]
         {
             b->SetType(SpriteType::Filled);
             (void)Kept();
             b->SetFillAmount(0.0f);
         }},
        {"a label's text emptied", [&] { label->SetText(""); }},
        {"an empty label's text set",
         [&]
         {
             label->SetText("");
             (void)Kept();
             label->SetText("Back");
         },
         false},
        {"the grey material renamed (keys only)",
         [&]
         {
             a->SetGrey(true);
             (void)Kept();
             UISprite::SetGreyMaterialName("Grey2");
         },
         false},
        // Clipping: where widgets are.
        {"a clipped widget moved out", [&] { edge->Owner()->SetLocalPosition({400, 0, 0}); }},
        {"a clipped widget's pivot", [&] { edge->SetPivot(Pivot::Left); }},
        {"a clipped widget grown into view",
         [&]
         {
             // At 10 wide, Edge spans 155 to 165 and is kept as hidden, since the region ends at
             // 100. At 200 wide it spans 60 to 260 and shows again.
             edge->Owner()->SetLocalPosition({160, 0, 0});
             edge->SetDimensions(10, 10);
             (void)Kept();
             edge->SetDimensions(200, 10);
         },
         false},
        // The region moves with the widgets: these show that the count is taken again.
        {"the clipping panel's object moved", [&] { clip->Owner()->SetLocalPosition({300, 0, 0}); }, false},
        {"the object above the clipping panel moved", [&] { holder->SetLocalPosition({0, 500, 0}); }, false},
        {"the object above scaled", [&] { holder->SetLocalScale({0.1f, 0.1f, 1}); }, false},
        {"the clip offset", [&] { clip->SetClipOffset({-300, 0}); }},
        {"the clip region", [&] { clip->SetBaseClipRegion({0, 0}, {10, 10}); }},
        {"clipping switched off", [&] {
             edge->Owner()->SetLocalPosition({400, 0, 0});
             (void)Kept();
             clip->SetClipping(Clipping::None);
         },
         false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.change);
        Rebuild();
        const Answers before = Kept();
        // Two readings with no change between them must agree, or the comparisons below would mean
        // nothing.
        ASSERT_EQ(before, Kept());
        test.apply();
        const Answers kept = Kept();
        const Answers fresh = Fresh();
        EXPECT_EQ(kept, fresh) << "kept  " << Describe(kept) << "\nfresh " << Describe(fresh);
        // Guards against an entry that proves nothing: if the change left the answers alone, a
        // kept state that never updates would pass as well.
        if (test.altersAnswers)
        {
            EXPECT_NE(before, fresh) << "the change should alter an answer: " << Describe(fresh);
        }
    }
}

// A sprite keeps the atlas and picture its names found; every way a name, the atlas or the
// registry can change makes it look again.
TEST(KeptSpriteData, FollowsNamesTheAtlasAndTheRegistry)
{
    TestWorld world;
    struct Case
    {
        const char* change;
        std::function<void(UISprite&)> apply;
    };
    // The atlas a case hands straight to the sprite. While it is set, the expected picture comes
    // from it; while it is empty, from the registry by name.
    std::shared_ptr<UIAtlas> direct;
    const std::vector<Case> cases = {
        {"the sprite name", [](UISprite& s) { s.SetSpriteName("Bg"); }},
        {"a missing sprite name", [](UISprite& s) { s.SetSpriteName("Nothing"); }},
        {"the atlas name", [](UISprite& s) { s.SetAtlasName("Lobby"); }},
        {"the atlas replaced in the registry",
         [](UISprite&)
         {
             UIAtlasRegistry::Register(std::make_shared<UIAtlas>(
                 "Common", "C2.png", std::vector<UISpriteData>{{"Icon", 1, 2, 3, 4}}));
         }},
        {"the atlas removed", [](UISprite&) { UIAtlasRegistry::Remove("Common"); }},
        {"the registry cleared", [](UISprite&) { UIAtlasRegistry::Clear(); }},
        {"an atlas given directly",
         [&](UISprite& s)
         {
             direct = std::make_shared<UIAtlas>("Own", "Own.png",
                                                std::vector<UISpriteData>{{"Icon", 5, 5, 10, 10}});
             s.SetAtlas(direct);
         }},
        {"a name after an atlas given directly",
         [&](UISprite& s)
         {
             // The direct atlas is read, and so kept, before the name is set. Clearing direct
             // sends the check to the registry, where Lobby has no Icon, so the sprite must now
             // give null and not the picture of its former atlas.
             direct = CommonAtlas();
             s.SetAtlas(direct);
             (void)s.GetSpriteData();
             s.SetAtlasName("Lobby");
             direct.reset();
         }},
        {"a name registered after it was missing",
         [](UISprite& s)
         {
             s.SetAtlasName("Later");
             (void)s.GetSpriteData();
             UIAtlasRegistry::Register(std::make_shared<UIAtlas>(
                 "Later", "Later.png", std::vector<UISpriteData>{{"Icon", 7, 7, 7, 7}}));
         }},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.change);
        UIAtlasRegistry::Clear();
        UIAtlasRegistry::Register(CommonAtlas());
        UIAtlasRegistry::Register(std::make_shared<UIAtlas>(
            "Lobby", "Lobby.png", std::vector<UISpriteData>{{"Banner", 0, 0, 300, 100}, {"Bg", 1, 1, 9, 9}}));
        auto* sprite = SceneObject::Create("S")->AddComponent<UISprite>();
        sprite->SetAtlasName("Common");
        sprite->SetSpriteName("Icon");
        // This first read makes the sprite look its names up, so there is something kept for the
        // change to overtake.
        ASSERT_NE(sprite->GetSpriteData(), nullptr);
        const UISpriteData* before = sprite->GetSpriteData();
        test.apply(*sprite);

        std::shared_ptr<const UIAtlas> atlas =
            direct != nullptr ? direct : UIAtlasRegistry::Find(sprite->AtlasName());
        const UISpriteData* fresh = atlas != nullptr ? atlas->GetSprite(sprite->SpriteName()) : nullptr;
        EXPECT_EQ(sprite->Atlas(), atlas);
        EXPECT_EQ(sprite->GetSpriteData(), fresh);
        // Only addresses are compared, as the atlas that held the earlier picture may be gone.
        // Null counts as different too, which covers the cases that remove the atlas.
        EXPECT_NE(sprite->GetSpriteData(), before);
        DestroyImmediate(sprite->Owner());
        // An atlas left here would be taken as the expected one by the next case.
        direct.reset();
    }
    UIAtlasRegistry::Clear();
}

} // namespace
