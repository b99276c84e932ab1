// The older lobby's sliding tab strip on a strip of three tabs: the layout it starts with, the
// motions of a selection frame by frame, what a selection during a motion does, and a strip whose
// object is switched off.
#include "engine/ui/UISprite.h"
#include "lobby/widgets/Lobby_Tab_Control.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <vector>

using engine::SceneObject;

namespace
{

// A strip of three tabs is built in code and driven through SelectTab, which takes the part of a
// tab's name after "Tab_", so "Voice" means Tab_Voice. The selected tab rests at x 420 and depth
// 405, the others at 410 and 399. A selection runs two motions, one for the chosen tab and one for
// the tab that falls back, and the tests sample x after each frame. The control remembers both
// indices, actvieTabNumb and deAtiveTabNumb, between selections, so a repeated selection can
// replay them.
class LobbyTabControlTest : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        strip = SceneObject::Create("TabStrip");
        control = strip->AddComponent<Lobby_Tab_Control>();
        container = SceneObject::Create("Tabs", strip);
        for (const char* name : {"Tab_Skin", "Tab_Voice", "Tab_Pack"})
        {
            SceneObject* tab = SceneObject::Create(name, container);
            // The x and z given here differ from the resting places, so the layout test can tell
            // that the control rewrites both and keeps y at 50.
            tab->SetLocalPosition({0, 50, 7});
            tab->AddComponent<engine::ui::UISprite>();
        }
        // Called once the tabs are in the container, since it places the existing children and
        // sets their depths and colours.
        control->InitDepthSettingAndXPos(405, 399, container);
    }

    SceneObject* Tab(int i) const { return container->Child(static_cast<size_t>(i)); }
    float X(int i) const { return Tab(i)->LocalPosition().x; }
    engine::ui::UISprite* Sprite(int i) const { return Tab(i)->GetComponent<engine::ui::UISprite>(); }
    // The x of each tab now and after each of `frames` frames.
    std::vector<std::vector<float>> Frames(int frames)
    {
        // The first row is taken before any frame has run, so Frames(20) returns 21 rows.
        std::vector<std::vector<float>> seen{{X(0), X(1), X(2)}};
        for (int f = 0; f < frames; ++f)
        {
            Step();
            seen.push_back({X(0), X(1), X(2)});
        }
        return seen;
    }
    // Drops repeats in a row, so 410, 410, 430 becomes 410, 430. The tests thus compare the path
    // of a tab and not how many frames it rests; a position visited again later is kept.
    static std::vector<float> Column(const std::vector<std::vector<float>>& frames, int tab)
    {
        std::vector<float> values;
        for (const auto& frame : frames)
            if (values.empty() || values.back() != frame[static_cast<size_t>(tab)])
                values.push_back(frame[static_cast<size_t>(tab)]);
        return values;
    }

    SceneObject* strip = nullptr;
    SceneObject* container = nullptr;
    Lobby_Tab_Control* control = nullptr;
};

TEST_F(LobbyTabControlTest, TheFirstTabStartsSelectedInFrontAndTheOthersGreyBehind)
{
    EXPECT_EQ(Tab(0)->LocalPosition(), (engine::Vector3{420, 50, 0}));
    EXPECT_EQ(Tab(1)->LocalPosition(), (engine::Vector3{410, 50, 0}));
    EXPECT_EQ(Sprite(0)->Depth(), 405);
    EXPECT_EQ(Sprite(2)->Depth(), 399);
    EXPECT_EQ(Sprite(0)->GetColor(), Lobby_Tab_Control::ACTIVE_COLOR);
    EXPECT_EQ(Sprite(1)->GetColor(), Lobby_Tab_Control::DEACTIVE_COLOR);
    // The first tab looks selected, but no tab is marked yet.
    EXPECT_EQ(control->arrTabActiveInfo, (std::vector<bool>{false, false, false}));
}

TEST_F(LobbyTabControlTest, ASelectionSlidesTheNewTabToTheFrontAndTheOldOneBehind)
{
    control->SelectTab("Skin");
    // Eight frames let the first motion finish. Without them the next selection would be ignored
    // as one made during a motion.
    RunFrames(8);
    EXPECT_FALSE(control->IsDoing_Tab_Animation());

    control->SelectTab("Voice");
    EXPECT_TRUE(control->IsDoing_Tab_Animation());
    const auto frames = Frames(20);
    // The new tab moves right by 20 a frame from 410; the last step is cut short at 460, and from
    // there it jumps to its place at 420.
    EXPECT_EQ(Column(frames, 1), (std::vector<float>{410, 430, 450, 460, 420}));
    // The old tab goes out to 460 and walks back by 20 a frame, with the last step cut to 10 so
    // that it ends on 410.
    EXPECT_EQ(Column(frames, 0), (std::vector<float>{420, 440, 460, 440, 420, 410}));
    EXPECT_EQ(Column(frames, 2), (std::vector<float>{410}));
    EXPECT_FALSE(control->IsDoing_Tab_Animation());
    EXPECT_EQ(Sprite(1)->Depth(), 405);
    EXPECT_EQ(Sprite(0)->Depth(), 399);
    EXPECT_EQ(Sprite(1)->GetColor(), Lobby_Tab_Control::ACTIVE_COLOR);
    EXPECT_EQ(Sprite(0)->GetColor(), Lobby_Tab_Control::DEACTIVE_COLOR);
    EXPECT_EQ(Tab(1)->LocalPosition().y, 50.0f);
    EXPECT_EQ(control->actvieTabNumb, 1);
    EXPECT_EQ(control->deAtiveTabNumb, 0);
}

// Nothing has fallen back yet, so there is no second motion: tab 0 runs from 420 to 460 and
// returns in one jump, while the other two never leave 410.
TEST_F(LobbyTabControlTest, SelectingTheFirstTabAtOnceReplaysItsMotionAndDeselectsNothing)
{
    control->SelectTab("Skin");
    const auto frames = Frames(12);
    EXPECT_EQ(Column(frames, 0), (std::vector<float>{420, 440, 460, 420}));
    for (int other : {1, 2})
        EXPECT_EQ(Column(frames, other), (std::vector<float>{410}));
}

TEST_F(LobbyTabControlTest, ASelectionDuringTheMotionIsIgnoredMarksIncluded)
{
    control->SelectTab("Voice");
    // One frame leaves the motion unfinished when the next selection arrives.
    Step();
    control->SelectTab("Pack");
    EXPECT_FALSE(control->arrTabActiveInfo[2]);
    // Running well past the end shows that the ignored selection was not queued for later either.
    RunFrames(20);
    EXPECT_EQ(control->actvieTabNumb, 1);
    EXPECT_EQ(X(2), 410.0f);
    EXPECT_EQ(X(1), 420.0f);
}

// After the first selection tab 1 is active and tab 0 is the one that fell back. Selecting tab 1
// again keeps this pair, so tab 0 travels from 410 to 460 and back although it was already behind.
TEST_F(LobbyTabControlTest, TheSelectedTabAgainReplaysBothMotionsEndingInPlace)
{
    control->SelectTab("Voice");
    RunFrames(20);
    control->SelectTab("Voice");
    const auto frames = Frames(20);
    EXPECT_EQ(Column(frames, 1), (std::vector<float>{420, 440, 460, 420}));
    EXPECT_EQ(Column(frames, 0), (std::vector<float>{410, 430, 450, 460, 440, 420, 410}))
        << "the tab last deselected falls back again";
    EXPECT_EQ(X(0), 410.0f);
    EXPECT_EQ(X(1), 420.0f);
}

// No tab matches the name, so the active index stays 0 and the motion is that of tab 0. The
// requested name still reaches the log.
TEST_F(LobbyTabControlTest, AnUnknownTypeKeepsTheSelectionAndReplaysItsMotion)
{
    control->SelectTab("Emote");
    const auto frames = Frames(12);
    EXPECT_EQ(control->actvieTabNumb, 0);
    EXPECT_EQ(Column(frames, 0), (std::vector<float>{420, 440, 460, 420}));
    EXPECT_TRUE(logs->Contains("[SelectTab] Emote"));
}

TEST_F(LobbyTabControlTest, AnInactiveStripTakesASelectionAtOnce)
{
    // No frame is run while the strip is off, so place, depth and colour must be final when
    // SelectTab returns.
    strip->SetActive(false);
    control->SelectTab("Pack");
    EXPECT_FALSE(control->IsDoing_Tab_Animation());
    EXPECT_EQ(Tab(2)->LocalPosition(), (engine::Vector3{420, 50, 0}));
    EXPECT_EQ(Sprite(2)->Depth(), 405);
    EXPECT_EQ(Sprite(2)->GetColor(), Lobby_Tab_Control::ACTIVE_COLOR);
    control->SelectTab("Voice");
    EXPECT_EQ(X(1), 420.0f);
    EXPECT_EQ(X(2), 410.0f);
    EXPECT_EQ(Sprite(2)->Depth(), 399);
    EXPECT_EQ(Sprite(2)->GetColor(), Lobby_Tab_Control::DEACTIVE_COLOR);

    // Switched on again, the strip forgets which tab fell back last.
    strip->SetActive(true);
    // Voice replaced Pack, so the tab that fell back last was index 2; waking sets the index to 0.
    EXPECT_EQ(control->deAtiveTabNumb, 0);
}

} // namespace
