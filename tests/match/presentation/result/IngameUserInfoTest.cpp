// The result screen's research level bar from its shipped template, on the virtual clock: the
// level-by-level fill with its sounds and flashes, the skip, the scenario layout and the bars that
// cannot be computed.
#include "../../hud/MatchTemplateFixture.h"

#include "data/GameDB.h"
#include "data/tables/ResearchLevelDB.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "match/presentation/result/IngameUserInfo.h"
#include "model/records/BattleResult.h"
#include "model/records/User.h"
#include "model/state/QePlayerInfo.h"
#include "resources/sound/QeSoundManager.h"
#include "support/SoundRig.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

using Fx = QeE_SOUND_FX_TYPE;

// The host of the bar's sequence, as the result screen awaits it.
class SequenceHost : public engine::Component
{
public:
    // Turns true when the awaited Show has returned, so a test can tell a sequence that still
    // waits from one that has ended.
    bool done = false;
    engine::Routine Play(IngameUserInfo* info)
    {
        co_await info->Show();
        done = true;
    }
};

// Builds a level table from pairs of level and lowest experience, in the order given and without
// sorting or checking. That lets the tests pass an empty list or two levels with the same bound.
ResearchLevelDB Levels(const std::vector<std::pair<int32_t, int32_t>>& rows)
{
    ResearchLevelDB::Model model;
    for (const auto& [level, minExp] : rows)
    {
        ResearcherLevelData row;
        row.level = level;
        row.minExp = minExp;
        model.researcherLevels.push_back(row);
    }
    return ResearchLevelDB(std::move(model));
}

// The table answers a level one below the first bound not below the experience: level 3 covers
// 201 to 400, level 5 801 to 1600, and its bar runs from its own bound to the next one.
const std::vector<std::pair<int32_t, int32_t>> kEightLevels = {{1, 0},   {2, 100},  {3, 200},  {4, 400},
                                                               {5, 800}, {6, 1600}, {7, 3200}, {8, 6400}};

// Sets the experience before and after the match and leaves the rest of the result at its
// defaults. The bar's start comes from the first value, its end and the number of levels gained
// from both.
Varnholt::Model::BattleResult Research(int32_t before, int32_t after)
{
    Varnholt::Model::BattleResult result;
    result.beforeResearcherExp = before;
    result.researcherExp = after;
    return result;
}

class IngameUserInfoTest : public match_test::MatchTemplateFixture
{
protected:
    void SetUp() override
    {
        MatchTemplateFixture::SetUp();
        // The rig is built on the fixture's world, so the base SetUp has to run first. TearDown
        // goes the other way and drops the rig before the base class takes the world down.
        sound = std::make_unique<SoundRig>(world);
        // The level table and the user have to be in place before a test calls Init, which takes
        // the levels, the bar shares and the nickname "Wren" from them.
        GameDB::researcherLevel = std::make_shared<const ResearchLevelDB>(Levels(kEightLevels));
        auto me = std::make_shared<Varnholt::Model::User>();
        me->nickname = "Wren";
        QePlayerInfo::Instance().UpdateUserData(me);
        auto source = Resources().LoadPrefab("UIB_ResultUserInfo", QeE_PRELOAD_TYPE::None);
        ASSERT_NE(source, nullptr);
        root = source->Instantiate(nullptr);
        info = root->GetComponent<IngameUserInfo>();
        ASSERT_NE(info, nullptr);
        host = engine::SceneObject::Create("Result")->AddComponent<SequenceHost>();
        // Drops whatever was logged while the template was built, so the tests can compare the
        // complete list of started effects and not just its tail.
        sound->ClearLog();
    }
    void TearDown() override
    {
        sound.reset();
        QePlayerInfo::ResetInstanceForTests();
        GameDB::Clear();
        MatchTemplateFixture::TearDown();
    }

    std::string LevelText() const { return info->level.Get()->Text(); }
    bool Active(const engine::Ref<engine::SceneObject>& object) const
    {
        return object.Get() != nullptr && object.Get()->ActiveSelf();
    }
    // Frames of 1/32 s (exact in binary) for that long.
    void Run(double seconds)
    {
        constexpr double kFrame = 1.0 / 32.0;
        // The small margin keeps a rounding error in the requested time from adding a frame.
        // Run(0.25) steps 8 frames and Run(0.3125) steps 10, so the times noted in the tests add
        // up exactly.
        for (double t = 0.0; t < seconds - 1e-9; t += kFrame)
            Step(kFrame);
    }

    std::unique_ptr<SoundRig> sound;
    engine::SceneObject* root = nullptr;
    IngameUserInfo* info = nullptr;
    SequenceHost* host = nullptr;
};

TEST_F(IngameUserInfoTest, StartsHiddenWithAnEmptyBar)
{
    EXPECT_EQ(info->p_alpha(), 0.0f);
    EXPECT_EQ(info->p_barValue(), 0.0f);
}

TEST_F(IngameUserInfoTest, FromLevelThreeToFiveTheBarFillsTwiceThenToTheNewShare)
{
    // 300 lies between the bounds 200 and 400, which is level 3, and 1200 lies between 800 and
    // 1600, which is level 5. The up count is therefore 5 - 3 = 2, and both shares are one half:
    // 100 / 200 and 400 / 800.
    info->Init(false, Research(300, 1200));
    EXPECT_EQ(info->p_alpha(), 1.0f);
    EXPECT_EQ(info->nickName.Get()->Text(), "Wren");
    EXPECT_EQ(info->nickName.Get()->Owner()->LocalPosition(), IngameUserInfo::basicNickNamePos);
    EXPECT_EQ(LevelText(), "3");
    EXPECT_EQ(info->leftLevelIcon.Get()->SpriteName(), ResearchLevelDB::GetLevelIconName(3));
    EXPECT_EQ(info->rightLevelIcon.Get()->SpriteName(), ResearchLevelDB::GetLevelIconName(3));
    EXPECT_FLOAT_EQ(info->p_barValue(), 0.5f) << "300 is half way from 200 to 400";
    EXPECT_FLOAT_EQ(info->p_currentExpValue(), 0.5f) << "1200 is half way from 800 to 1600";
    EXPECT_EQ(info->p_upCount(), 2);

    host->StartRoutine(host->Play(info));
    Run(0.25);
    // The first fill starts at the old share and not at 0: half of its 0.5 s covers half of the
    // way from 0.5 to 1, which gives 0.75. The tolerance leaves room for a frame more or less.
    EXPECT_NEAR(info->p_barValue(), 0.75f, 0.05f) << "the first fill runs 0.5 s to the end of the bar";
    EXPECT_TRUE(sound->StartedEffects().empty());

    Run(0.3125); // 0.5625 s: the first level is reached
    EXPECT_EQ(sound->StartedEffects(), std::vector<Fx>{Fx::EFFECT_LEVELUP});
    EXPECT_EQ(LevelText(), "4");
    EXPECT_TRUE(Active(info->effectLevelUpBar)) << "the bar flashes";
    // The second fill has run for about 0.0625 s of its 0.5 s, so the bar stands near 0.125.
    EXPECT_LT(info->p_barValue(), 0.2f) << "the bar starts again from 0";
    EXPECT_FALSE(Active(info->effectLevelUp));

    Run(0.5); // 1.0625 s: the second level; the last fill starts
    EXPECT_EQ(sound->StartedEffects(), (std::vector<Fx>{Fx::EFFECT_LEVELUP, Fx::EFFECT_LEVELUP}));
    EXPECT_EQ(LevelText(), "5");
    EXPECT_EQ(info->leftLevelIcon.Get()->SpriteName(), ResearchLevelDB::GetLevelIconName(5));
    EXPECT_TRUE(Active(info->effectLevelUp));
    EXPECT_TRUE(info->p_isUp());

    Run(0.5); // 1.5625 s: about half of the last fill
    // The last fill takes 1 s from 0 to the new share of 0.5. A little over half a second into it
    // the bar stands near 0.27, and the flash begun at about 1 s is over.
    EXPECT_NEAR(info->p_barValue(), 0.27f, 0.05f);
    EXPECT_FALSE(Active(info->effectLevelUpBar)) << "each flash lasts 0.3 s";
    EXPECT_FALSE(host->done);

    Run(0.375); // 1.9375 s
    EXPECT_FALSE(host->done) << "the sequence lasts 2 x 0.5 s + 1 s";
    Run(0.125);
    EXPECT_TRUE(host->done);
    EXPECT_FLOAT_EQ(info->p_barValue(), 0.5f);
    EXPECT_EQ(sound->StartedEffects().size(), 2u);
}

TEST_F(IngameUserInfoTest, ASkipShowsTheFinalLevelAndValueAndEndsTheMoves)
{
    info->Init(false, Research(300, 1200));
    host->StartRoutine(host->Play(info));
    // 0.625 s is past the first level at 0.5 s and before the second at 1 s, so the skip lands in
    // the middle of a fill with one sound already played.
    Run(0.625);
    ASSERT_EQ(sound->StartedEffects().size(), 1u);

    info->Skip();
    EXPECT_EQ(LevelText(), "5");
    EXPECT_EQ(info->rightLevelIcon.Get()->SpriteName(), ResearchLevelDB::GetLevelIconName(5));
    EXPECT_FLOAT_EQ(info->p_barValue(), 0.5f);
    // Without the skip the sequence would need 1.375 s more. Running 2 s would therefore bring out
    // a second level sound or a late change of the bar.
    Run(2.0);
    EXPECT_EQ(sound->StartedEffects().size(), 1u) << "no move runs after the skip";
    EXPECT_FLOAT_EQ(info->p_barValue(), 0.5f);
    EXPECT_EQ(LevelText(), "5");
}

TEST_F(IngameUserInfoTest, WithoutALevelGainedTheBarMovesOnceInASecond)
{
    info->Init(false, Research(0, 50));
    // Experience 0 sits on the lowest bound of the table and has to count as level 1. The target
    // share is then 50 / 100 = 0.5, and the bar passes 0.25 after half of its single 1 s move.
    ASSERT_EQ(info->p_currentLevel(), 1);
    EXPECT_FLOAT_EQ(info->p_barValue(), 0.0f) << "no point past the level's start";
    host->StartRoutine(host->Play(info));
    Run(0.5);
    EXPECT_NEAR(info->p_barValue(), 0.25f, 0.05f);
    Run(0.5625);
    EXPECT_TRUE(host->done);
    EXPECT_FLOAT_EQ(info->p_barValue(), 0.5f);
    EXPECT_TRUE(sound->StartedEffects().empty());
    EXPECT_FALSE(Active(info->effectLevelUp));
}

TEST_F(IngameUserInfoTest, ScenarioPlayPlacesTheNicknameAndStaysHidden)
{
    info->Init(true, Research(300, 1200));
    EXPECT_EQ(info->nickName.Get()->Owner()->LocalPosition(), IngameUserInfo::tutorialNickNamePos);
    EXPECT_EQ(info->p_alpha(), 0.0f);
    host->StartRoutine(host->Play(info));
    Run(0.5);
    EXPECT_EQ(info->p_barValue(), 0.0f) << "a hidden bar does not move";
    Run(0.5625);
    EXPECT_TRUE(host->done) << "the sequence still waits 1 s";
    EXPECT_TRUE(sound->StartedEffects().empty());
}

TEST_F(IngameUserInfoTest, BarsThatCannotBeComputedAreFull)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<int32_t, int32_t>> rows;
        int32_t exp;
        int32_t level;
        float share;
    };
    // The share is (exp - own bound) / (next bound - own bound), held to at most 1: 500 at level 3
    // gives 300 / 200 and is cut to 1. Levels 2 and 3 with the common bound 100 would divide by
    // zero, and they too have to give a full bar.
    const Case cases[] = {
        {"half way", kEightLevels, 300, 3, 0.5f},
        {"at the level's start", kEightLevels, 200, 3, 0.0f},
        {"past the next level's start", kEightLevels, 500, 3, 1.0f},
        {"the last level has no next row", kEightLevels, 7000, 8, 1.0f},
        {"no row for the level", kEightLevels, 300, 12, 1.0f},
        {"two levels with one bound", {{1, 0}, {2, 100}, {3, 100}, {4, 400}}, 150, 2, 1.0f},
        {"an empty table", {}, 300, 0, 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const float share = IngameUserInfo::ExpShare(Levels(c.rows), c.exp, c.level);
        EXPECT_FALSE(std::isnan(share));
        EXPECT_FLOAT_EQ(share, c.share);
    }

    // On the screen: the level one below the table's top shows a full bar.
    info->Init(false, Research(3300, 3400));
    // 3300 lies between 3200 and 6400, so the level is 7. Interpolating would give 100 / 3200,
    // about 0.03; the full bar shows that Init does not interpolate at this level.
    ASSERT_EQ(info->p_currentLevel(), 7);
    EXPECT_FLOAT_EQ(info->p_barValue(), 1.0f);
    EXPECT_FLOAT_EQ(info->p_currentExpValue(), 1.0f);

    // Without any level rows the bar is full, not NaN.
    GameDB::researcherLevel = std::make_shared<const ResearchLevelDB>(Levels({}));
    // Init is called a second time on the same widget and has to replace the values of the first
    // call, now with the empty table.
    info->Init(false, Research(300, 1200));
    EXPECT_FALSE(std::isnan(info->p_barValue()));
    EXPECT_FLOAT_EQ(info->p_currentExpValue(), 1.0f);
}

} // namespace
