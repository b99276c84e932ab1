#include "match/hud/Ingame_Monologue.h"

#include "data/GameDB.h"
#include "data/tables/FieldTypeDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "model/TextRows.h"
#include "support/ScopedDraw.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace
{

namespace M = Varnholt::Model;
using engine::ui::UILabel;

constexpr int32_t kFactory = 2;

// The monologue in its layout: "Monologue" with its title and text labels. Draws of a text variant
// give the last of the three.
class Ingame_MonologueTest : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        savedFields = GameDB::fieldType;
        FieldTypeDB::Model fields;
        FieldTypeData factory;
        factory.code = kFactory;
        fields.fields.push_back(factory);
        GameDB::fieldType = std::make_shared<const FieldTypeDB>(std::move(fields));

        engine::SceneObject* layer = engine::SceneObject::Create("Effects");
        panel = engine::SceneObject::Create("Monologue", layer);
        sprite = panel->AddComponent<engine::ui::UISprite>();
        title = engine::SceneObject::Create("Label_Monologue_Title", panel)->AddComponent<UILabel>();
        substance = engine::SceneObject::Create("Label_Monologue_Sub", panel)->AddComponent<UILabel>();
        panel->SetActive(false);
        mono = layer->AddComponent<Ingame_Monologue>();
        Step(0.0);
    }
    void TearDown() override
    {
        GameDB::fieldType = savedFields;
        EngineFixture::TearDown();
    }

    std::shared_ptr<const FieldTypeDB> savedFields;
    const ScopedDraw lastVariant{ScopedDraw::End::Highest};
    const ScopedTextRows texts{{"Concept/Map_Name/FACTORY", "공장"},
                               {"Game_Log/Map_Mono/2_3", "기계 냄새가 난다."},
                               {"Game_Log/Logue_Search/Nothing", "허탕"},
                               {"Game_Log/Logue_Search/Nothing_Mono_3", "여긴 아무것도 없어."},
                               {"Game_Log/Logue_Search/Reload", "장전"},
                               {"Game_Log/Logue_Search/Reload_Mono_3", "이제 쏠 수 있다."}};
    engine::SceneObject* panel = nullptr;
    engine::ui::UISprite* sprite = nullptr;
    UILabel* title = nullptr;
    UILabel* substance = nullptr;
    Ingame_Monologue* mono = nullptr;
};

// A line is up for the fade-in, its life time and the fade-out, then its panel hides.
TEST_F(Ingame_MonologueTest, AnAreasLineShowsItsNameAndOneOfItsTextsForItsTime)
{
    mono->ShowMonologue_MoveMap(kFactory, 1.0f);
    EXPECT_EQ(title->Text(), "공장");
    EXPECT_EQ(substance->Text(), "기계 냄새가 난다.");
    EXPECT_FLOAT_EQ(title->Owner()->LocalPosition().y, Ingame_Monologue::MONO_TITLE_BASIC_POSITION_Y);
    EXPECT_TRUE(panel->ActiveSelf());
    RunFor(2.9);
    EXPECT_TRUE(panel->ActiveSelf());
    RunFor(0.2);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(mono->p_shown());
}

// The empty search's line: its own title, lower, and the short stay it is given.
TEST_F(Ingame_MonologueTest, TheLineOfAnEmptySearchSitsLowerAndStaysItsShortTime)
{
    mono->ShowMonologue_MoveMap(0, 0.3f);
    EXPECT_EQ(title->Text(), "허탕");
    EXPECT_EQ(substance->Text(), "여긴 아무것도 없어.");
    EXPECT_FLOAT_EQ(title->Owner()->LocalPosition().y, Ingame_Monologue::MONO_TITLE_NOTHING_POSITION_Y);
    RunFor(2.25);
    EXPECT_TRUE(panel->ActiveSelf());
    RunFor(0.1);
    EXPECT_FALSE(panel->ActiveSelf());
}

// A new line replaces the one that is up and has its whole time again; a line by event keeps the
// life time and the title's height of the show before it.
TEST_F(Ingame_MonologueTest, ANewLineReplacesTheShownOneAndStartsItsTimeAfresh)
{
    mono->ShowMonologue("제목", "내용");
    EXPECT_FLOAT_EQ(mono->p_monologueLifeTime(), Ingame_Monologue::FADE_OUT_DELAY_TIME);
    RunFor(4.0);
    mono->ShowMonologue_MoveMap(0, 0.3f);
    mono->ShowMonoLogueByType(M::UserEventType::Item_Reload);
    EXPECT_EQ(title->Text(), "장전");
    EXPECT_EQ(substance->Text(), "이제 쏠 수 있다.");
    EXPECT_FLOAT_EQ(mono->p_monologueLifeTime(), 0.3f);
    EXPECT_FLOAT_EQ(title->Owner()->LocalPosition().y, Ingame_Monologue::MONO_TITLE_NOTHING_POSITION_Y);
    RunFor(2.25);
    EXPECT_TRUE(panel->ActiveSelf()) << "the first line's end does not hide the new one";
    RunFor(0.1);
    EXPECT_FALSE(panel->ActiveSelf());
}

// The line fades in from nothing over a second, stays its life time at full strength and fades
// out over a second; a new line starts again from nothing.
TEST_F(Ingame_MonologueTest, TheLineFadesInStaysItsLifeTimeAndFadesOut)
{
    sprite->SetAlpha(1.0f);
    mono->ShowMonologue_MoveMap(0, 0.3f);
    EXPECT_FLOAT_EQ(sprite->Alpha(), 0.0f);
    struct Sample
    {
        double at;
        float alpha;
    };
    double elapsed = 0.0;
    for (const Sample& s : {Sample{0.5, 0.5f}, Sample{1.1, 1.0f}, Sample{1.28, 1.0f}, Sample{1.85, 0.5f}})
    {
        SCOPED_TRACE(s.at);
        RunFor(s.at - elapsed);
        elapsed = s.at;
        // The tweens start counting a frame after they begin: allow a few frames.
        EXPECT_NEAR(sprite->Alpha(), s.alpha, 0.1f);
        EXPECT_TRUE(panel->ActiveSelf());
        EXPECT_TRUE(mono->p_shown());
    }
    RunFor(2.4 - elapsed);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(mono->p_shown());

    mono->ShowMonologue("제목", "내용");
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_FLOAT_EQ(sprite->Alpha(), 0.0f);
    RunFor(0.5);
    mono->ShowMonologue("다음", "줄");
    EXPECT_FLOAT_EQ(sprite->Alpha(), 0.0f) << "a new line fades in from nothing again";
}

// Skipping ends a fade-in at once; the line then stays its life time and fades out as usual.
// The reserved texts wait until they are asked for.
TEST_F(Ingame_MonologueTest, SkippingEndsTheFadeInAndTheReservedTextsShowWhenAsked)
{
    mono->SetReservationMonoText("예약", "나중에");
    EXPECT_EQ(mono->GetReservationMonoTitle(), "예약");
    EXPECT_EQ(title->Text(), "") << "storing shows nothing";
    mono->ShowMonologueReservation(0.5f);
    EXPECT_EQ(title->Text(), "예약");
    EXPECT_EQ(substance->Text(), "나중에");
    EXPECT_FLOAT_EQ(title->Owner()->LocalPosition().y, Ingame_Monologue::MONO_TITLE_BASIC_POSITION_Y);
    RunFor(0.2);
    mono->SkipMonoText();
    RunFor(0.05);
    EXPECT_FLOAT_EQ(sprite->Alpha(), 1.0f);
    RunFor(0.4);
    EXPECT_FLOAT_EQ(sprite->Alpha(), 1.0f) << "the life time still runs";
    RunFor(1.2);
    EXPECT_FALSE(panel->ActiveSelf());
}

// Without its panel in the layout the monologue still keeps what it would show.
TEST_F(Ingame_MonologueTest, ALayoutWithoutThePanelKeepsTheTexts)
{
    auto* bare = engine::SceneObject::Create("Bare")->AddComponent<Ingame_Monologue>();
    bare->ShowMonologue_MoveMap(kFactory, 1.0f);
    EXPECT_EQ(bare->p_title(), "공장");
    EXPECT_EQ(bare->p_substance(), "기계 냄새가 난다.");
    EXPECT_TRUE(bare->p_shown());
    RunFor(3.1);
    EXPECT_FALSE(bare->p_shown());
}

} // namespace
