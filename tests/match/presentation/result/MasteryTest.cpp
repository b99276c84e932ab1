// The weapon mastery badge, its particles, the badge box and the familiarity snapshot.
#include "match/hud/HudWidgetFixture.h"

#include "data/GameDB.h"
#include "data/tables/BattleDB.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "match/Ingame.h"
#include "match/presentation/result/MasteryInformation.h"
#include "match/state/PlayerContext.h"
#include "model/records/MatchEnumExtensions.h"
#include "model/records/MatchStartRecords.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace
{

using engine::Color;
using engine::Vector3;
using G = VeteranGrade;
using W = QeE_WEAPON_TYPE;

// Both rank sprites get this shape: a sprite and an animator on one object, so the same path finds
// either component. The animator rests in "idle" until something requests another state.
nlohmann::json RankedSprite(const char* name)
{
    return {{"name", name},
            {"components",
             {{{"type", "UISprite"}}, {{"type", "Animator"}, {"default", "idle"}, {"states", {{"idle", 1}, {"rank", 0.5}}}}}}};
}

// The badge as the shared template lays it out; `useEffect` as its layout setting.
nlohmann::json BadgeLayout(bool useEffect)
{
    // One particle child for each colour band. With playOnAwake off, nothing starts by itself, so
    // a request recorded on a band comes from the badge.
    nlohmann::json particles = nlohmann::json::array();
    for (const char* band : {"gray", "bronze", "silver", "gold"})
        particles.push_back({{"name", band}, {"components", {{{"type", "ParticleSystem"}, {"playOnAwake", false}}}}});
    // The object names are part of the setup: the fixture looks the parts up by these paths, and
    // the box test finds the badge inside the box as "Obj_Rank".
    return {{"name", "Obj_Rank"},
            {"components", {{{"type", "MasteryUI"}, {"useEffect", useEffect}}}},
            {"children",
             {RankedSprite("Spr_MainRank"),
              RankedSprite("Spr_SubRank"),
              {{"name", "Effect"}, {"components", {{{"type", "MasteryEffect"}}}}, {"children", particles}}}}};
}

class MasteryTest : public match_test::HudWidgetFixture
{
protected:
    void TearDown() override
    {
        // The snapshot test creates a match and the box test installs a battle table. Both are
        // global, so they are dropped here before the next test can read them.
        Ingame::inst.reset();
        GameDB::Clear();
        HudWidgetFixture::TearDown();
    }
    // Also points `root` at the new badge. The lookup helpers below search under `root`, so they
    // work only after this call or after a test has set `root` itself.
    MasteryUI* MakeBadge(bool useEffect)
    {
        root = Build(BadgeLayout(useEffect));
        return root->GetComponent<MasteryUI>();
    }
    engine::ui::UISprite* Main() const { return Widget<engine::ui::UISprite>(root, "Spr_MainRank"); }
    engine::ui::UISprite* Sub() const { return Widget<engine::ui::UISprite>(root, "Spr_SubRank"); }
    engine::Animator* MainAnim() const { return Widget<engine::Animator>(root, "Spr_MainRank"); }
    engine::Animator* SubAnim() const { return Widget<engine::Animator>(root, "Spr_SubRank"); }
    engine::ParticleSystem* Band(const char* name) const
    {
        return Widget<engine::ParticleSystem>(root, std::string("Effect/") + name);
    }
    // Looks through the requests recorded since the last ClearRecords, so an older rank-up still
    // counts until the record is cleared.
    bool RankPlayed(engine::Animator* animator) const
    {
        for (const auto& request : animator->Requests())
            if (request.name == MasteryUI::RANK_UP_CLIP_NAME)
                return true;
        return false;
    }
    // Forgets earlier animation and particle requests on all parts. It dereferences both animators
    // and all four bands, so it needs the full badge layout under `root`.
    void ClearRecords() const
    {
        MainAnim()->ClearRecord();
        SubAnim()->ClearRecord();
        for (const char* band : {"gray", "bronze", "silver", "gold"})
            Band(band)->ClearRequests();
    }
    bool AnyBandPlayed() const
    {
        for (const char* band : {"gray", "bronze", "silver", "gold"})
            if (!Band(band)->Requests().empty())
                return true;
        return false;
    }

    // The badge under test. The box test points it at the badge inside the box so that Main() and
    // Sub() work there as well.
    engine::SceneObject* root = nullptr;
};

TEST_F(MasteryTest, EachGradeShowsItsLetterAndSubBadge)
{
    MasteryUI* badge = MakeBadge(false);
    struct Case
    {
        G grade;
        const char* main;
        const char* sub; // null: the sub badge is hidden
        Color colour;
    };
    // One badge goes through all rows, so the order matters: B follows C_PLUS and S follows
    // A_PLUS, which checks that a sub badge shown for one grade is hidden again for the next. The
    // colour is not compared in rows without a sub badge.
    const Case cases[] = {
        {G::F, "Common_Battle_Icon_F", nullptr, {}},
        {G::E_PLUS, "Common_Battle_Icon_E", "Common_Battle_Icon_plus", MasteryUI::IRON_COLOR},
        {G::C_PLUS, "Common_Battle_Icon_C", "Common_Battle_Icon_plus", MasteryUI::IRON_COLOR},
        {G::B, "Common_Battle_Icon_B", nullptr, {}},
        {G::B_PLUS, "Common_Battle_Icon_B", "Common_Battle_Icon_plus", MasteryUI::BRONZE_COLOR},
        {G::A_PLUS, "Common_Battle_Icon_A", "Common_Battle_Icon_plus", MasteryUI::SILVER_COLOR},
        {G::S, "Common_Battle_Icon_S", nullptr, {}},
        {G::SS, "Common_Battle_Icon_S", "Common_Battle_Icon_S", Color::White()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(engine::Enum<G>::Name(c.grade)));
        badge->UpdateRank(c.grade, W::BLADE, 7);
        EXPECT_EQ(badge->currentGrade, c.grade);
        EXPECT_EQ(Main()->SpriteName(), c.main);
        const bool ss = c.grade == G::SS;
        // SS is drawn as two S letters, so the main letter leaves the centre to make room. The
        // other grades keep it at the origin.
        EXPECT_EQ(Main()->Owner()->LocalPosition(), ss ? MasteryUI::MAIN_RANK_POSITION : Vector3{});
        if (c.sub == nullptr)
        {
            EXPECT_FLOAT_EQ(Sub()->Alpha(), 0.0f);
            continue;
        }
        EXPECT_FLOAT_EQ(Sub()->Alpha(), 1.0f);
        EXPECT_EQ(Sub()->SpriteName(), c.sub);
        EXPECT_EQ(Sub()->GetColor(), c.colour);
        EXPECT_EQ(Sub()->Owner()->LocalPosition(), ss ? MasteryUI::SUB_RANK_S_POSITION : MasteryUI::SUB_RANK_PLUS_POSITION);
        // The sub sprite serves both as the plus sign, 23 by 25, and as the second S, 34 by 42, so
        // its size has to change along with its picture.
        EXPECT_EQ(Sub()->Width(), ss ? 34 : 23);
        EXPECT_EQ(Sub()->Height(), ss ? 42 : 25);
    }
}

TEST_F(MasteryTest, ARankUpAnimatesOnlyForTheSameUserAndWeaponType)
{
    MakeBadge(true);
    MasteryUI* badge = root->GetComponent<MasteryUI>();
    EXPECT_TRUE(root->Find("Effect")->ActiveSelf());

    badge->UpdateRank(G::B, W::NONE, 0);
    EXPECT_FALSE(badge->isNewRankUp) << "a badge's first grade is no rank-up";
    EXPECT_FALSE(RankPlayed(MainAnim()));
    EXPECT_FALSE(AnyBandPlayed());

    // This call repeats the type NONE and the user 0 of the first one, so both match and the step
    // from B to A_PLUS counts as a rank-up. NONE and 0 are compared like other values.
    badge->UpdateRank(G::A_PLUS, W::NONE, 0);
    EXPECT_TRUE(badge->isNewRankUp);
    EXPECT_TRUE(RankPlayed(MainAnim()));
    EXPECT_TRUE(RankPlayed(SubAnim()));
    EXPECT_FALSE(Band("silver")->Requests().empty()) << "the new grade's band";
    EXPECT_TRUE(Band("gold")->Requests().empty());

    struct Case
    {
        const char* what;
        G from, to;
        W fromType, toType;
        int64_t fromUser, toUser;
        bool rankUp;
        const char* band;
    };
    // The band follows the new grade: D plays gray, B_PLUS bronze and SS gold. In the last four
    // rows one condition fails at a time, either the type, the user or the grade's rise, and a
    // null band means that no particles may play.
    const Case cases[] = {
        {"same user and type, higher", G::C, G::B_PLUS, W::BOW, W::BOW, 5, 5, true, "bronze"},
        {"same user and type, to SS", G::S, G::SS, W::GUN, W::GUN, 5, 5, true, "gold"},
        {"same user and type, up within iron", G::F, G::D, W::GUN, W::GUN, 5, 5, true, "gray"},
        {"another weapon type", G::C, G::B, W::BOW, W::GUN, 5, 5, false, nullptr},
        {"another user", G::C, G::B, W::BOW, W::BOW, 5, 6, false, nullptr},
        {"the same grade", G::B, G::B, W::BOW, W::BOW, 5, 5, false, nullptr},
        {"a lower grade", G::A, G::B, W::BOW, W::BOW, 5, 5, false, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        badge->UpdateRank(c.from, c.fromType, c.fromUser);
        // Setting the starting grade can itself be a rank-up against the previous row, so its
        // requests have to go before the update that is checked.
        ClearRecords();
        badge->UpdateRank(c.to, c.toType, c.toUser);
        EXPECT_EQ(badge->isNewRankUp, c.rankUp);
        EXPECT_EQ(RankPlayed(MainAnim()), c.rankUp);
        // The badge takes over the new grade and user even when the change is no rank-up.
        // Otherwise the next comparison would be made against an outdated state.
        EXPECT_EQ(badge->currentGrade, c.to);
        EXPECT_EQ(badge->p_userNumber(), c.toUser);
        if (c.band != nullptr)
        {
            EXPECT_FALSE(Band(c.band)->Requests().empty());
        }
        else
        {
            EXPECT_FALSE(AnyBandPlayed());
        }
    }
}

TEST_F(MasteryTest, WithEffectsOffARankUpOnlyChangesTheLetters)
{
    MasteryUI* badge = MakeBadge(false);
    EXPECT_FALSE(root->Find("Effect")->ActiveSelf()) << "the particles are hidden";
    badge->UpdateRank(G::C, W::BOW, 5);
    badge->UpdateRank(G::A_PLUS, W::BOW, 5);
    // The rank-up is still recognised with effects off. The setting holds back the animation and
    // the particles, not the flag or the new letters.
    EXPECT_TRUE(badge->isNewRankUp);
    EXPECT_FALSE(RankPlayed(MainAnim()));
    EXPECT_FALSE(RankPlayed(SubAnim()));
    EXPECT_EQ(Main()->SpriteName(), "Common_Battle_Icon_A");

    // A badge without animators or particles still shows its grades.
    engine::SceneObject* bare = Build({{"name", "Bare"},
                                       {"components", {{{"type", "MasteryUI"}, {"useEffect", true}}}},
                                       {"children",
                                        {{{"name", "Spr_MainRank"}, {"components", {{{"type", "UISprite"}}}}},
                                         {{"name", "Spr_SubRank"}, {"components", {{{"type", "UISprite"}}}}}}}});
    // Effects are on here, yet there is nothing to play them. The rank-up from C to SS has to get
    // past the absent animators and particles and still set the second S.
    auto* plain = bare->GetComponent<MasteryUI>();
    plain->UpdateRank(G::C, W::BOW, 5);
    plain->UpdateRank(G::SS, W::BOW, 5);
    EXPECT_EQ(Widget<engine::ui::UISprite>(bare, "Spr_SubRank")->SpriteName(), "Common_Battle_Icon_S");
}

TEST_F(MasteryTest, TheBoxShowsTheRowsBadgeTheIconAndTheProgress)
{
    auto battle = std::make_shared<BattleDB>();
    // The last number of a row is the familiarity at which its grade starts. At 450 the bar stands
    // between B at 400 and B_PLUS at 600: 50 / 200 = 0.25.
    battle->battleData.masteryRanks = {{41, W::BOW, G::B, 400.0f}, {42, W::BOW, G::B_PLUS, 600.0f},
                                       {43, W::BOW, G::SS, 5000.0f}};
    GameDB::battle = battle;
    nlohmann::json badge = BadgeLayout(false);
    engine::SceneObject* box = Build(
        {{"name", "MasteryBox"},
         {"components", {{{"type", "MasteryBox"}}}},
         {"children",
          {{{"name", "Bg_MasteryType"},
            {"children", {{{"name", "Spr_MasteryType"}, {"components", {{{"type", "UISprite"}}}}}}}},
           badge,
           {{"name", "Obj_MasteryExp"}, {"components", {{{"type", "UIProgressBar"}}}}}}}});
    auto* widget = box->GetComponent<MasteryBox>();
    root = box->Find("Obj_Rank");

    widget->UpdateMastery(G::B, W::BOW, 450.0f, 9);
    EXPECT_NEAR(widget->expBar->Value(), 0.25f, 1e-6f);
    EXPECT_EQ(widget->rankUI->currentGrade, G::B);
    EXPECT_EQ(widget->rankUI->currentWeaponType, W::BOW);
    EXPECT_EQ(Main()->SpriteName(), "Common_Battle_Icon_B");
    EXPECT_EQ(widget->masteryIcon->SpriteName(), WeaponTypeExtension::GetIconName(W::BOW));

    // 6000 is above the last row's 5000. With no next row to measure against, the bar is empty
    // here and not full.
    widget->UpdateMastery(G::SS, W::BOW, 6000.0f, 9);
    EXPECT_FLOAT_EQ(widget->expBar->Value(), 0.0f) << "the top grade has no next one";
    EXPECT_EQ(Sub()->SpriteName(), "Common_Battle_Icon_S");

    // A player with no grade in the weapon yet (an observed player's "vg": 0): no badge, an
    // empty bar, and nothing reported as missing from the table.
    logs->Clear();
    // The log was cleared just before, so an error found afterwards comes from this call. The
    // weapon's icon is still shown, because it depends on the type and not on the grade.
    widget->UpdateMastery(G::NONE, W::BOW, 0.0f, 9);
    EXPECT_EQ(widget->rankUI->currentGrade, G::NONE);
    EXPECT_EQ(Main()->SpriteName(), "");
    EXPECT_FLOAT_EQ(widget->expBar->Value(), 0.0f);
    EXPECT_EQ(widget->masteryIcon->SpriteName(), WeaponTypeExtension::GetIconName(W::BOW));
    EXPECT_FALSE(logs->Contains(engine::LogLevel::Error, "[BattleDB")) << logs->Text();
}

TEST_F(MasteryTest, TheSnapshotTakesThePlayersFamiliarityWhenAsked)
{
    MasteryInformation snapshot(W::GUN);
    // No match exists yet, so the refresh leaves the value at 0 and logs a warning. The weapon
    // type given to the constructor stays as it is.
    snapshot.RefreshMasteryInformation();
    EXPECT_FLOAT_EQ(snapshot.veteranGrade, 0.0f);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Warning, "[MasteryInformation.RefreshMasteryInformation]"));

    Varnholt::Model::MyInfoData data;
    Varnholt::Model::FieldCharacter me;
    // The snapshot adds the two familiarity numbers of the entry for its weapon type: 50 + 5.5 =
    // 55.5.
    me.weaponVeteranGrades = std::vector<Varnholt::Model::FamiliarityStatus>{{W::GUN, 50.0f, 5.5f, 0}};
    data.fieldCharacter = me;
    Ingame::Init(data);
    // The same object is refreshed again after the match has begun. It reads the player at the
    // time of the call, so a snapshot made earlier still gets the current value.
    snapshot.RefreshMasteryInformation();
    EXPECT_FLOAT_EQ(snapshot.veteranGrade, 55.5f);
    EXPECT_EQ(snapshot.weaponType, W::GUN);
}

} // namespace
