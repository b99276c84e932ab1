#include "match/presentation/BackGroundMapEffect.h"

#include "data/GameDB.h"
#include "data/GlobalConfig.h"
#include "data/tables/FieldTypeDB.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/Material.h"
#include "engine/ui/UITexture.h"
#include "match/Ingame.h"
#include "match/presentation/BackgroundShader.h"
#include "match/presentation/EffectManager.h"
#include "match/presentation/effects/EffectComponents.h"
#include "match/presentation/effects/LanternFX_PlayControl.h"
#include "match/state/GameContext.h"
#include "match/state/PlayerContext.h"
#include "model/records/MatchStartRecords.h"
#include "support/ResourceFixture.h"

#include <gtest/gtest.h>

namespace
{

using Sequence = BackGroundMapEffect::SequenceBG;

// The map background alone on the virtual clock, stepped in fixed steps of 0.02 s.
class BackGroundMapEffectTest : public ResourceFixture
{
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        background = engine::SceneObject::Create("BackGround")->AddComponent<BackGroundMapEffect>();
    }
    void TearDown() override
    {
        GameDB::fieldType.reset();
        Ingame::inst.reset();
        ResourceFixture::TearDown();
    }
    int32_t Warnings(const std::string& text) const
    {
        int32_t count = 0;
        for (const auto& record : logs->Records())
            if (record.level == engine::LogLevel::Warning && record.text.find(text) != std::string::npos)
                ++count;
        return count;
    }
    const engine::Material& Material() const { return background->p_shader().p_material(); }
    // Fixed steps until the walk handed over; the seconds it took (or -1 after 5 s).
    double StepsUntilHandOver()
    {
        const int32_t before = background->p_handOverCount();
        for (int step = 1; step <= 250; ++step)
        {
            Step(0.02);
            if (background->p_handOverCount() != before)
                return step * 0.02;
        }
        return -1.0;
    }

    BackGroundMapEffect* background = nullptr;
};

// The walk hands over once, about 1.28 s into the walk at the usual scale of 0.9 and about 1.47 s
// under the slowing effects (1.035), each rounded up to whole fixed steps.
TEST_F(BackGroundMapEffectTest, TheWalkHandsOverOnceAfterItsFixedLength)
{
    struct Case
    {
        float scale;
        double low;
        double high;
    };
    for (const Case& c : {Case{0.9f, 1.26, 1.34}, Case{1.035f, 1.44, 1.52}})
    {
        SCOPED_TRACE(c.scale);
        background->Search(c.scale, 1.0f);
        EXPECT_EQ(background->GetSequence(), Sequence::Search);
        const double took = StepsUntilHandOver();
        EXPECT_GE(took, c.low);
        EXPECT_LE(took, c.high);
        EXPECT_FLOAT_EQ(background->GetFloat("_Duration1"), BackGroundMapEffect::Start_Duration);
        RunFor(1.0, 0.02);
        EXPECT_EQ(background->GetSequence(), Sequence::None);
        EXPECT_EQ(background->p_handOverCount(), 1);
        // The alpha blend ran to its end beside the walks.
        EXPECT_FLOAT_EQ(background->GetFloat("_BlendTime"), 1.0f);
        // One background per scene: the next one wakes once this one is gone.
        engine::Destroy(background->Owner());
        Step(0.0);
        background = engine::SceneObject::Create("Next")->AddComponent<BackGroundMapEffect>();
    }
}

TEST_F(BackGroundMapEffectTest, ASecondWalkWhileOneRunsIsRefused)
{
    background->Search(0.9f, 1.0f);
    RunFor(0.5, 0.02);
    background->Search(0.9f, 1.0f);
    int32_t refusals = 0;
    for (const auto& record : logs->Records())
        if (record.text.find("[BackGroundMapEffect.Search] currentSequence is not None == Search") !=
            std::string::npos)
            ++refusals;
    EXPECT_EQ(refusals, 1);
    RunFor(2.0, 0.02);
    EXPECT_EQ(background->p_handOverCount(), 1);
}

TEST_F(BackGroundMapEffectTest, InterruptHandsOverAtOnceAndCancelNever)
{
    background->Search(0.9f, 1.0f);
    RunFor(0.3, 0.02);
    background->Interrupt();
    EXPECT_EQ(background->p_handOverCount(), 1);
    EXPECT_EQ(background->GetSequence(), Sequence::Battle);
    EXPECT_TRUE(background->IsBlurShader());
    RunFor(2.0, 0.02);
    EXPECT_EQ(background->p_handOverCount(), 1) << "the stopped walk does not hand over again";
    // A second interrupt without a walk changes nothing more than the look.
    background->Interrupt();
    EXPECT_EQ(background->p_handOverCount(), 1);

    background->SetBlurEffect(false);
    EXPECT_EQ(background->GetSequence(), Sequence::None);
    EXPECT_FALSE(background->IsBlurShader());
    background->Search(0.9f, 1.0f);
    RunFor(0.5, 0.02);
    background->CancelSearch();
    EXPECT_EQ(background->GetSequence(), Sequence::None);
    RunFor(2.0, 0.02);
    EXPECT_EQ(background->p_handOverCount(), 1);
}

TEST_F(BackGroundMapEffectTest, ShakesHaveTheirStrengthAndEnd)
{
    struct Case
    {
        bool sideways;
        bool strong;
        engine::Vector3 strength;
        int32_t vibrato;
    };
    const std::vector<Case> cases{
        {true, true, {100.0f, 100.0f, 600.0f}, 50},
        {true, false, {25.0f, 25.0f, 300.0f}, 12},
        {false, true, {0.0f, 100.0f, 600.0f}, 50},
        {false, false, {0.0f, 25.0f, 300.0f}, 12},
    };
    const engine::Vector3 home = background->Owner()->LocalPosition();
    for (const Case& c : cases)
    {
        if (c.sideways)
            background->MoveLeftRight(c.strong);
        else
            background->MoveUpDown(c.strong);
        EXPECT_EQ(background->p_lastShake().strength, c.strength);
        EXPECT_EQ(background->p_lastShake().vibrato, c.vibrato);
        EXPECT_FLOAT_EQ(background->p_lastShake().duration, 0.5f);
        RunFor(0.6, 0.02);
        EXPECT_EQ(background->Owner()->LocalPosition(), home) << "a shake ends where it started";
    }
    EXPECT_EQ(background->p_shakeCount(), 4);
}

TEST_F(BackGroundMapEffectTest, TheLooksSetTheirSequenceAndBlur)
{
    background->SetBlurEffect(true);
    EXPECT_FLOAT_EQ(background->GetFloat("_Weight"), 1.3f);
    EXPECT_FLOAT_EQ(background->GetFloat("_BlackAmount"), 0.33f);
    background->SetBlurEffect(false);
    EXPECT_FLOAT_EQ(background->GetFloat("_Weight"), 0.0f);
    background->GameOver();
    EXPECT_EQ(background->GetSequence(), Sequence::GameOver);
    RunFor(6.0, 0.02);
    EXPECT_NEAR(background->GetFloat("_Weight"), 4.0f, 0.05f);
    background->SetColorRed();
    EXPECT_EQ(background->GetSequence(), Sequence::Result);
    EXPECT_FLOAT_EQ(background->GetFloat("_BlackAmount"), 0.85f);
}

} // namespace

namespace
{

namespace M = Varnholt::Model;

// The walk drives the lantern: on with the lantern's speed at the start, off at the hand-over, at
// a skip and at a cancel.
TEST_F(BackGroundMapEffectTest, TheLanternSwingsForTheWalkOnly)
{
    // The effect layer swings the match's basic lantern, from the match's bundle.
    Resources().AddBundle(std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/content/match"));
    RegisterMatchEffectComponents();
    Ingame::Init(M::MyInfoData{});
    EffectManager* effects = engine::SceneObject::Create("Effects")->AddComponent<EffectManager>();
    effects->InitLantern();
    ASSERT_NE(effects->p_lantern(), nullptr);
    struct Case
    {
        const char* name;
        void (*cut)(BackGroundMapEffect&);
        int32_t handOvers;
    };
    const Case cases[] = {
        {"the walk's own end", nullptr, 1},
        {"an interrupt", [](BackGroundMapEffect& b) { b.Interrupt(); }, 1},
        {"a cancel", [](BackGroundMapEffect& b) { b.CancelSearch(); }, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        background->SetBlurEffect(false);
        const int32_t before = background->p_handOverCount();
        background->Search(0.9f, 1.5f);
        RunFor(0.1, 0.02);
        EXPECT_TRUE(effects->p_lanternOn());
        EXPECT_FLOAT_EQ(effects->p_lantern()->p_timeScale(), 1.5f);
        if (c.cut != nullptr)
            c.cut(*background);
        RunFor(2.0, 0.02);
        EXPECT_FALSE(effects->p_lanternOn());
        EXPECT_EQ(background->p_handOverCount() - before, c.handOvers);
        EXPECT_FLOAT_EQ(background->GetFloat("_Duration1"), BackGroundMapEffect::Start_Duration);
    }
}

// Each look puts its shader on and writes its values there; a value the current shader lacks is
// not written, and the warning names the property and the shader.
TEST_F(BackGroundMapEffectTest, EachLookWritesItsShadersPropertiesAndWarnsAboutOthers)
{
    EXPECT_EQ(background->p_shader().ShaderName(), "Tess_Shader/Search");
    EXPECT_FLOAT_EQ(Material().GetFloat("_UVCorrection"), 0.2f);
    ASSERT_NE(background->p_BackGround(), nullptr);
    EXPECT_EQ(background->p_BackGround()->GetMaterial().get(), &Material()) << "the renderer's own material";

    struct Case
    {
        const char* name;
        void (*look)(BackGroundMapEffect&);
        Sequence sequence;
        engine::Color color;
        float weight;
        float blackAmount;
    };
    const Case cases[] = {
        {"fight",
         [](BackGroundMapEffect& b) { b.SetBlurEffect(true); },
         Sequence::Battle,
         {0, 0, 0, 0},
         1.3f,
         0.33f},
        {"dark result",
         [](BackGroundMapEffect& b) { b.SetColorDark(); },
         Sequence::Result,
         {0, 0, 0, 0},
         0.0f,
         0.7f},
        {"red result",
         [](BackGroundMapEffect& b) { b.SetColorRed(); },
         Sequence::Result,
         {0.4f, 0.1f, 0.1f, 0.0f},
         1.0f,
         0.85f},
        {"share shown",
         [](BackGroundMapEffect& b) { b.OnBlurForClickedSnsButton(true); },
         Sequence::Result,
         {0.4f, 0.1f, 0.1f, 0.0f},
         0.7f,
         0.0f},
        {"share closed",
         [](BackGroundMapEffect& b) { b.OnBlurForClickedSnsButton(false); },
         Sequence::Result,
         {0.4f, 0.1f, 0.1f, 0.0f},
         0.0f,
         0.7f},
        {"defeat",
         [](BackGroundMapEffect& b) { b.GameOver(); },
         Sequence::GameOver,
         {0.29411766f, 0.10980392f, 0.02745098f, 0.0f},
         0.0f,
         0.7f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.look(*background);
        EXPECT_EQ(background->GetSequence(), c.sequence);
        EXPECT_TRUE(background->IsBlurShader());
        EXPECT_EQ(background->p_shader().ShaderName(), "Tess_Shader/Blur");
        EXPECT_TRUE(Material().GetColor("_Color").ApproxEquals(c.color, 1e-6f));
        EXPECT_FLOAT_EQ(Material().GetFloat("_Weight"), c.weight);
        EXPECT_FLOAT_EQ(Material().GetFloat("_BlackAmount"), c.blackAmount);
    }
    EXPECT_FLOAT_EQ(Material().GetFloat("_Duration"), 0.3f);
    EXPECT_TRUE(
        background->p_BackGround()->GetColor().ApproxEquals({1.0f, 145 / 255.0f, 113 / 255.0f, 64 / 255.0f}))
        << "the defeat tints the picture itself";

    // The walk's values at rest are the search shader's: on the blur shader they are refused.
    logs->Clear();
    background->Init();
    EXPECT_EQ(
        Warnings(
            "[BackShader] SetFloat : does not exist property = _Duration1 / shader name = Tess_Shader/Blur"),
        1);
    EXPECT_EQ(
        Warnings(
            "[BackShader] SetFloat : does not exist property = _BlendTime / shader name = Tess_Shader/Blur"),
        1);
    EXPECT_FLOAT_EQ(background->p_shader().GetFloat("_NightAmount"), 0.0f);
    EXPECT_EQ(Warnings("[BackShader] GetFloat : does not exist property = _NightAmount / shader name = "
                       "Tess_Shader/Blur"),
              1);

    background->SetBlurEffect(false);
    EXPECT_EQ(background->p_shader().ShaderName(), "Tess_Shader/Search");
    EXPECT_EQ(background->GetSequence(), Sequence::None);
    logs->Clear();
    BackgroundShader& shader = const_cast<BackgroundShader&>(background->p_shader());
    shader.SetColor("_Color", engine::Color::White());
    shader.SetTexture("_MainTex", nullptr);
    shader.SetTexture("_Weight", MakeTexture("X"));
    EXPECT_EQ(
        Warnings(
            "[BackShader] SetColor : does not exist property = _Color / shader name = Tess_Shader/Search"),
        1);
    EXPECT_EQ(Warnings("[BackShader] SetTexture: texture is null / property = _MainTex / shader name = "
                       "Tess_Shader/Search"),
              1);
    EXPECT_EQ(
        Warnings(
            "[BackShader] SetTexture: does not exist property = _Weight / shader name = Tess_Shader/Search"),
        1);
}

// A shaken picture goes back to its resting place when the fight look comes or goes; the shake
// itself goes on from there.
TEST_F(BackGroundMapEffectTest, TheFightLookPutsAShakenPictureBackAndLeavesTheShakeRunning)
{
    engine::SceneObject* picture = background->p_transBackGround();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->LocalPosition(), GlobalConfig::InitBGPos);
    background->MoveLeftRight(true);
    RunFor(0.1, 0.02);
    ASSERT_NE(picture->LocalPosition(), GlobalConfig::InitBGPos);
    background->SetBlurEffect(true);
    EXPECT_EQ(picture->LocalPosition(), GlobalConfig::InitBGPos);
    Step(0.02);
    EXPECT_NE(picture->LocalPosition(), GlobalConfig::InitBGPos) << "the shake goes on";
    RunFor(0.6, 0.02);
    background->SetBlurEffect(false);
    EXPECT_EQ(picture->LocalPosition(), GlobalConfig::InitBGPos);
}

// Areas, pictures, day and night with the field table and the shipped picture names.
class BackGroundAreaTest : public BackGroundMapEffectTest
{
protected:
    void SetUp() override
    {
        BackGroundMapEffectTest::SetUp();
        day = AddTexture("A1.png", 64, 36);
        night = AddTexture("A1N.png", 64, 36);
        lab = AddTexture("C4.png", 32, 18);
        station = AddTexture("SS4.png", 16, 9);
        observer = AddTexture("O1.png", 8, 8);
        Register();
        FieldTypeDB::Model fields;
        for (auto [code, map] :
             {std::pair{1, MapType::TARSK}, std::pair{11, MapType::TARSK}, std::pair{101, MapType::ROVEV}})
        {
            FieldTypeData field;
            field.code = code;
            field.mapType = map;
            fields.fields.push_back(field);
        }
        GameDB::fieldType = std::make_shared<const FieldTypeDB>(std::move(fields));
        Ingame::Init(M::MyInfoData{});
        // The background of the scene is made after the match root.
        engine::Destroy(background->Owner());
        Step();
        background = engine::SceneObject::Create("Map")->AddComponent<BackGroundMapEffect>();
        // The scene's start shows the player's area (none yet).
        Step(0.0);
    }
    const engine::TextureAsset* Picture(const char* property) const
    {
        return Material().GetTexture(property).get();
    }

    std::shared_ptr<engine::TextureAsset> day, night, lab, station, observer;
};

TEST_F(BackGroundAreaTest, AnAreaShowsItsPicturesAndTheUnknownOneChangesNothing)
{
    struct Case
    {
        int32_t area;
        const engine::TextureAsset* dayPicture;
        const engine::TextureAsset* nightPicture;
    };
    // The laboratory has no night; the second map's areas have night but no night picture.
    for (const Case& c : {Case{1, day.get(), night.get()}, Case{11, lab.get(), lab.get()},
                          Case{101, station.get(), station.get()}})
    {
        SCOPED_TRACE(c.area);
        background->ChangeBackGround(c.area, false);
        EXPECT_EQ(background->p_backgroundField(), c.area);
        EXPECT_EQ(Ingame::inst->player().currentFieldType, c.area);
        EXPECT_EQ(Picture("_MainTex"), c.dayPicture);
        EXPECT_EQ(Picture("_SubTex"), c.nightPicture);
        EXPECT_EQ(background->p_BackGround()->MainTexture().get(), c.dayPicture);
        // The picture covers the screen and overhangs it by 48 in height.
        const engine::Vector3 scale = background->p_transBackGround()->LocalScale();
        EXPECT_FLOAT_EQ(scale.x * static_cast<float>(c.dayPicture->Width()), 1280.0f);
        EXPECT_FLOAT_EQ(scale.y * static_cast<float>(c.dayPicture->Height()), 768.0f);
    }
    background->ChangeBackGround(57, false);
    EXPECT_EQ(background->p_backgroundField(), 101);
    EXPECT_EQ(Ingame::inst->player().currentFieldType, 101);
    EXPECT_EQ(Picture("_MainTex"), station.get());

    background->ObserverStartChangeBG();
    EXPECT_EQ(Picture("_MainTex"), observer.get());
    EXPECT_EQ(Picture("_SubTex"), observer.get());
}

// The blur look shows the night picture at night where the area has one, and the day picture in
// areas without night or without a night picture.
TEST_F(BackGroundAreaTest, TheBlurLookShowsTheNightPictureWhereThereIsOne)
{
    Ingame::inst->game().SetNight(true);
    for (auto [area, shown] :
         {std::pair{1, night.get()}, std::pair{11, lab.get()}, std::pair{101, station.get()}})
    {
        SCOPED_TRACE(area);
        background->ChangeBackGround(area, false);
        background->SetBlurEffect(true);
        EXPECT_EQ(Picture("_MainTex"), shown);
        EXPECT_EQ(background->p_BackGround()->MainTexture().get(), shown);
        background->SetBlurEffect(false);
        EXPECT_EQ(Picture("_MainTex"), background->p_textureDayTime().get())
            << "the search shader draws the day";
        EXPECT_FLOAT_EQ(Material().GetFloat("_NightAmount"), 1.0f);
    }
}

TEST_F(BackGroundAreaTest, AnAreaChangeDuringAFightWaitsForTheBlurToGoOff)
{
    background->ChangeBackGround(1, false);
    background->SetBlurEffect(true);
    background->ChangeBackGround(11, false);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Warning, "[Background] WaitingChange = 11"));
    EXPECT_EQ(background->p_waitingField(), 11);
    RunFor(1.0, 0.02);
    EXPECT_EQ(background->p_backgroundField(), 1);

    // Stopping every routine keeps the waiting change.
    background->CancelSearch();
    RunFor(0.1, 0.02);
    EXPECT_EQ(background->p_waitingField(), 11);

    background->SetBlurEffect(false);
    EXPECT_EQ(background->p_backgroundField(), 1) << "applied at the next fixed step, not at once";
    RunFor(0.04, 0.02);
    EXPECT_EQ(background->p_backgroundField(), 11);
    EXPECT_EQ(Ingame::inst->player().currentFieldType, 11);
    EXPECT_EQ(background->p_waitingField(), 0);
    EXPECT_EQ(Picture("_MainTex"), lab.get());
}

// Day and night blend over 2 s; while blurred or blending a change is dropped, and the blur's end
// sets the amount from the match.
TEST_F(BackGroundAreaTest, DayAndNightBlendAndAreDroppedWhileBlurredOrBlending)
{
    background->ChangeBackGround(1, false);
    EXPECT_FLOAT_EQ(Material().GetFloat("_NightAmount"), 0.0f);
    Ingame::inst->game().SetNight(true);
    EXPECT_TRUE(background->p_isBlendingNight());
    RunFor(1.0, 0.02);
    EXPECT_NEAR(Material().GetFloat("_NightAmount"), 0.5f, 0.03f);
    Ingame::inst->game().SetNight(false);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Warning, "[OnDayTime] already is blending  = true"));
    RunFor(1.1, 0.02);
    EXPECT_FLOAT_EQ(Material().GetFloat("_NightAmount"), 1.0f);
    EXPECT_FALSE(background->p_isBlendingNight());

    // Blurred: the change is dropped until the blur goes off, then the match's state shows at once.
    background->SetBlurEffect(true);
    Ingame::inst->game().SetNight(false);
    EXPECT_FALSE(background->p_isBlendingNight());
    background->SetBlurEffect(false);
    EXPECT_FLOAT_EQ(Material().GetFloat("_NightAmount"), 0.0f);

    // A blend cut by a stop of every routine ends at its target, and later blends still run.
    Ingame::inst->game().SetNight(true);
    RunFor(0.5, 0.02);
    background->CancelSearch();
    EXPECT_FALSE(background->p_isBlendingNight());
    EXPECT_FLOAT_EQ(Material().GetFloat("_NightAmount"), 1.0f);
    Ingame::inst->game().SetNight(false);
    EXPECT_TRUE(background->p_isBlendingNight());
    RunFor(2.2, 0.02);
    EXPECT_FLOAT_EQ(Material().GetFloat("_NightAmount"), 0.0f);

    // A blur that comes on mid-blend breaks it off.
    Ingame::inst->game().SetNight(true);
    RunFor(0.5, 0.02);
    background->SetBlurEffect(true);
    RunFor(0.1, 0.02);
    EXPECT_FALSE(background->p_isBlendingNight());
    EXPECT_TRUE(logs->Contains("[BlendNight] break : isUsingBlurShader = true"));
}

// The alpha blend starts at 0.4501 x s squared into the first walk (s x 0.7 long): from s of
// about 1.56 on, it does not start within the first walk.
TEST_F(BackGroundMapEffectTest, TheAlphaBlendStartsLaterThanTheFirstWalkForLargeScales)
{
    for (auto [scale, startsInWalk1] : {std::pair{0.9f, true}, std::pair{1.7f, false}})
    {
        SCOPED_TRACE(scale);
        background->Search(scale, 1.0f);
        RunFor(0.7 * scale - 0.03, 0.02);
        EXPECT_EQ(background->GetFloat("_BlendTime") > 0.0f, startsInWalk1);
        background->CancelSearch();
    }
}

} // namespace


#include <fstream>
#include <nlohmann/json.hpp>

namespace
{

// Every area of the shipped field table has its day picture in the bundles, and its night picture
// where the first map's area has night; the spectator's start picture ships too.
TEST_F(BackGroundMapEffectTest, EveryShippedAreaHasItsPictures)
{
    for (const char* folder : {"/content/match", "/content/lobby"})
        Resources().AddBundle(
            std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + folder));
    std::ifstream file(std::string(VH_SOURCE_DIR) + "/content/server/metaData/field.json");
    const nlohmann::json table = nlohmann::json::parse(file, nullptr, false);
    ASSERT_TRUE(table.is_object());
    ASSERT_FALSE(table.at("fields").empty());
    for (const nlohmann::json& row : table.at("fields"))
    {
        FieldTypeData field;
        field.code = row.at("cod").get<int32_t>();
        field.mapType = static_cast<MapType>(row.at("mtp").get<int32_t>());
        SCOPED_TRACE(field.code);
        const std::shared_ptr<engine::TextureAsset> dayPicture = field.Background();
        ASSERT_NE(dayPicture, nullptr) << field.MapCode();
        EXPECT_GT(dayPicture->Width(), 0);
        const std::shared_ptr<engine::TextureAsset> nightPicture = field.NightBackground();
        if (field.IsHavingNight() && field.mapType != MapType::ROVEV)
        {
            ASSERT_NE(nightPicture, nullptr) << field.MapCode() << "N";
            EXPECT_NE(nightPicture, dayPicture);
        }
    }
    EXPECT_NE(Resources().LoadTexture2D(BackGroundMapEffect::kObserverPicture, true), nullptr);
}

} // namespace

namespace
{

// Euler angles come back in 0..360: the wobble's angle as a signed one.
float SignedZ(const engine::SceneObject& object)
{
    const float z = object.LocalEulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
}

// The trap's wobble turns the picture one way, the other, half back and home in 0.35 s; a shake in
// the middle ends the turn where it stands and the wobble goes on with its next turns.
TEST_F(BackGroundMapEffectTest, TheWobbleTurnsBothWaysAndEndsStraightEvenWhenAShakeCutsIn)
{
    engine::SceneObject* picture = background->p_transBackGround();
    for (bool shaken : {false, true})
    {
        SCOPED_TRACE(shaken);
        background->RotateEffect(4.0f);
        float lowest = 0.0f;
        float highest = 0.0f;
        float lowestAfterShake = 0.0f;
        for (int frame = 0; frame < 30; ++frame)
        {
            Step(0.01);
            if (shaken && frame == 12)
                background->MoveUpDown(false);
            lowest = std::min(lowest, SignedZ(*picture));
            highest = std::max(highest, SignedZ(*picture));
            if (frame > 12)
                lowestAfterShake = std::min(lowestAfterShake, SignedZ(*picture));
        }
        EXPECT_LT(lowest, -2.0f);
        if (shaken)
        {
            EXPECT_LT(lowestAfterShake, -0.5f) << "the half turn back still comes";
        }
        else
        {
            EXPECT_GT(highest, 0.5f);
        }
        RunFor(0.6, 0.01);
        EXPECT_NEAR(SignedZ(*picture), 0.0f, 1e-3f);
        EXPECT_EQ(picture->LocalPosition(), GlobalConfig::InitBGPos);
    }
}

} // namespace
