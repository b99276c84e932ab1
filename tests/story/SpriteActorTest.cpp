/*
 * Follows a character from the id and appearance in a script to the picture, tint and direction on
 * the stage, and checks the voice names that scripts use. The resource converter turns id and
 * appearance into a file name, the actor loads that picture or falls back to a white texture, and
 * its renderer holds the tint, opacity and flip that the tests read. Resource providers are set in
 * the engine's configuration before a story starts. The last test needs the bound story and its
 * type, since these decide how a voice name is read.
 */
#include "story/ui/SpriteActor.h"

#include "StoryFixture.h"
#include "engine/assets/Texture.h"
#include "engine/vn/StageDump.h"
#include "engine/vn/Textures.h"
#include "engine/vn/TransitionalSpriteRenderer.h"
#include "story/host/QuilEngineResourceConverter.h"

#include <gtest/gtest.h>

namespace
{

class SpriteActors : public StoryFixture
{
protected:
    // The cast gives null when the character is not on the stage or is of another class, which is
    // why callers check the result first.
    Quillmere::SpriteCharacter* SpriteCharacter(const std::string& id)
    {
        return dynamic_cast<Quillmere::SpriteCharacter*>(Character(id));
    }
};

TEST_F(SpriteActors, ActorIdsAndAppearancesBecomePictureNames)
{
    struct Case
    {
        std::string id;
        std::string appearance;
        std::string file;
        int32_t skinCode; // -1: not set
    };
    // Traced for "angry.02": the state becomes ANGRY, the number 02 replaces the last two digits
    // of the skin code 1201, and the result is padded to five digits, CharFull_01202_ANGRY. The
    // default state adds no suffix, and without a number the skin code's own digits stay. The
    // hound has one picture whatever the appearance, the background uses the appearance as its
    // file name, and the researcher uses the id.
    const std::vector<Case> cases = {
        {"Ludo", "angry.02", "CharFull_01202_ANGRY", 1201},
        {"ludo", "default", "CharFull_01201", 1201},
        {"LUDO", "Default.03", "CharFull_01203", 1201},
        {"Arden", "laugh", "CharFull_00101_LAUGH", 101},
        {"Ludo", "grumpy", "", -1},
        {"HOUND", "anything", "MobFull_005", -1},
        {"hound", "x", "MobFull_005", -1},
        {"MainBackground", "A1N", "A1N", -1},
        {"RESEARCHER_1", "x", "RESEARCHER_1", -1},
        {"Ludo", "", "", -1},
        {"Stranger", "default", "", -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id + " " + c.appearance);
        // Set anew for each case, so a -1 afterwards means that the converter did not write a skin
        // code.
        int32_t skinCode = -1;
        EXPECT_EQ(QuilEngineResourceConverter::Instance().ConvertPath(c.id, c.appearance, skinCode), c.file);
        // The code stays the character's own: "angry.02" names picture 01202 but reports 1201.
        EXPECT_EQ(skinCode, c.skinCode);
    }
    // The message shows the id and the state both as given and in upper case, the form used for
    // the lookup.
    EXPECT_TRUE(logs->Contains("character Name or state is wrong || Ludo || LUDO || grumpy || GRUMPY"));
}

TEST_F(SpriteActors, AShownCharacterGetsItsPictureOrTheWhiteTexture)
{
    // Added before the story plays, so that the character command finds it. Nothing is added for
    // Arden, who gets the white texture.
    AddPicture("CharFull_01202_ANGRY");
    PlayOnHost("Pictures", "@char Ludo.angry.02 time:0\n@char Arden time:0\nline\n");
    ASSERT_NE(SpriteCharacter("Ludo"), nullptr);
    EXPECT_EQ(SpriteCharacter("Ludo")->TextureName(), "CharFull_01202_ANGRY");
    EXPECT_TRUE(SpriteCharacter("Ludo")->IsVisible());
    EXPECT_FLOAT_EQ(SpriteCharacter("Ludo")->SpriteRenderer()->Opacity(), 1.0f);
    // Never given an appearance, no default found: the white texture.
    EXPECT_EQ(SpriteCharacter("Arden")->TextureName(), "WhiteTexture");
    const std::string stage = engine::vn::DumpStage();
    // Tests that compare stages rely on this exact text, with the tint as eight hex digits and
    // positions and scales at two decimals.
    EXPECT_NE(stage.find("story character SpriteCharacter Ludo texture=CharFull_01202_ANGRY visible=true "
                         "tint=#FFFFFFFF pos=(0.00,0.00) scale=(1.00,1.00)"),
              std::string::npos)
        << stage;
}

TEST_F(SpriteActors, OutOfFocusRefusesTintsAndAHiddenActorKeepsItsAlpha)
{
    PlayOnHost("Tints", "@char Ludo.default time:0\n@char Arden.default visible:false time:0\nline\n");
    Quillmere::SpriteCharacter* ludo = SpriteCharacter("Ludo");
    Quillmere::SpriteCharacter* arden = SpriteCharacter("Arden");
    ASSERT_NE(ludo, nullptr);
    ASSERT_NE(arden, nullptr);
    // From white to red, so green is the channel to watch: it falls from 1 to 0 in one second and
    // stands near 0.5 halfway. The tolerance covers the width of a frame.
    engine::Routine change = engine::vn::Engine::Start(ludo->ChangeTintColorAsync({1, 0, 0, 1}, 1.0));
    RunFor(0.5);
    EXPECT_NEAR(ludo->SpriteRenderer()->TintColor().g, 0.5f, 0.05f) << "a linear tween";
    // One frame beyond the second, so that the tween has finished and not merely come close.
    RunFor(0.5 + kFrame);
    EXPECT_TRUE(change.IsDone());
    EXPECT_FLOAT_EQ(ludo->SpriteRenderer()->TintColor().g, 0.0f);

    engine::vn::Engine::Start(ludo->ChangeFocusAsync(false));
    // Refused, not delayed: the routine is done at once. Blue would take red down to 0, so a red
    // still at 1 shows that nothing was applied.
    engine::Routine refused = engine::vn::Engine::Start(ludo->ChangeTintColorAsync({0, 0, 1, 1}, 1.0));
    EXPECT_TRUE(refused.IsDone());
    EXPECT_FLOAT_EQ(ludo->SpriteRenderer()->TintColor().r, 1.0f);
    EXPECT_TRUE(logs->Contains("[SpriteActor.ChangeTintColorAsync] Ludo Actor has Not Focus"));

    // A duration of 0 applies the colour in the same call. The requested alpha of 1 is not taken
    // over, because Arden was created hidden and must stay so.
    engine::vn::Engine::Start(arden->ChangeTintColorAsync({0.2f, 0.3f, 0.4f, 1}, 0.0));
    EXPECT_FLOAT_EQ(arden->SpriteRenderer()->TintColor().b, 0.4f);
    EXPECT_FLOAT_EQ(arden->SpriteRenderer()->Opacity(), 0.0f) << "a tint never reveals a hidden actor";
    EXPECT_FALSE(arden->IsVisible());
}

TEST_F(SpriteActors, TheDefaultAppearanceIsNamedAfterTheIdThenDefaultThenAnything)
{
    struct Case
    {
        std::vector<std::string> pictures;
        std::string picked;
    };
    // The wanted picture stands last in the first list, so a search that simply took the first
    // entry would fail there.
    const std::vector<Case> cases = {
        {{"Other", "Default", "Ludo"}, "Ludo"},
        {{"Other", "Default"}, "Default"},
        {{"Other"}, "Other"},
        {{}, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.picked);
        auto provider = std::make_shared<engine::vn::MemoryResourceProvider>();
        for (const std::string& name : c.pictures)
        {
            auto texture = std::make_shared<engine::Texture2D>();
            texture->name = name;
            texture->width = texture->height = 2;
            // Two by two pixels with four bytes each make 16.
            texture->rgba.assign(16, 200);
            provider->Add("Characters/Ludo/" + name, texture);
        }
        engine::vn::Engine::Configuration().resourceProviders["Test"] = provider;
        // Both settings are needed: the provider is registered under a name, and the character
        // defaults list that name. They are made before the start so that the new engine picks
        // them up.
        engine::vn::Engine::Configuration().characterDefaults.providerTypes = {"Test"};
        PlayOnHost("Default", "@char Ludo visible:false time:0\nline\n");
        auto* ludo = dynamic_cast<Quillmere::SpriteActor*>(Character("Ludo"));
        ASSERT_NE(ludo, nullptr);
        EXPECT_EQ(ludo->LocateDefaultAppearance(), c.picked);
        // Preloading the empty appearance puts the default into the empty renderer.
        int holder = 0;
        // The address of the local variable serves as the holder's identity; its value plays no
        // part.
        ludo->HoldResources(&holder, "");
        const std::string shown = ludo->SpriteRenderer()->MainTexture()->name;
        // An empty default leaves the renderer on its white texture and not without one.
        EXPECT_EQ(shown, c.picked.empty() ? "WhiteTexture" : c.picked);
        // Ends the round so that the next one starts an engine with its own provider.
        Host().EndStory(false);
        Step();
    }
}

TEST_F(SpriteActors, PicturesTheLoaderGivesAreClampedAtTheirEdges)
{
    auto provider = std::make_shared<engine::vn::MemoryResourceProvider>();
    const auto picture = [&](const std::string& name)
    {
        auto texture = std::make_shared<engine::Texture2D>();
        texture->name = name;
        texture->width = texture->height = 2;
        texture->rgba.assign(16, 200);
        provider->Add("Characters/Ludo/" + name, texture);
        return texture;
    };
    // The test keeps pointers to the very textures the provider holds, so a wrap mode changed by
    // the loader is visible here.
    const auto defaultPicture = picture("Default");
    const auto angry = picture("Angry");
    const auto unused = picture("Unused");
    // Checked beforehand, since otherwise the clamped mode below could have been there from the
    // beginning.
    ASSERT_EQ(angry->wrapMode, engine::TextureWrapMode::Repeat) << "a picture tiles unless told otherwise";
    engine::vn::Engine::Configuration().resourceProviders["Test"] = provider;
    engine::vn::Engine::Configuration().characterDefaults.providerTypes = {"Test"};
    PlayOnHost("Clamped", "@char Ludo visible:false time:0\nline\n");
    auto* ludo = dynamic_cast<Quillmere::SpriteActor*>(Character("Ludo"));
    ASSERT_NE(ludo, nullptr);

    ASSERT_NE(ludo->LoadDefaultAppearance(), nullptr);
    EXPECT_EQ(defaultPicture->wrapMode, engine::TextureWrapMode::Clamp) << "the default appearance";
    ASSERT_NE(ludo->LoadAppearance("Angry"), nullptr);
    EXPECT_EQ(angry->wrapMode, engine::TextureWrapMode::Clamp) << "a loaded appearance";
    // An appearance without a picture gives null here, not the white texture.
    EXPECT_EQ(ludo->LoadAppearance("Missing"), nullptr);
    EXPECT_EQ(unused->wrapMode, engine::TextureWrapMode::Repeat) << "a picture never loaded keeps its mode";
    Host().EndStory(false);
    Step();
}

TEST_F(SpriteActors, LookDirectionsFlipAgainstTheBakedDirection)
{
    PlayOnHost("Look", "@char Ludo.default time:0 look:right\nline\n");
    Quillmere::SpriteCharacter* ludo = SpriteCharacter("Ludo");
    ASSERT_NE(ludo, nullptr);
    // The pictures are drawn facing left, so the flip means "not the baked direction": right is
    // flipped, centre is not.
    EXPECT_EQ(ludo->BakedLookDirection(), engine::vn::LookDirection::Left);
    EXPECT_EQ(ludo->GetLookDirection(), engine::vn::LookDirection::Right);
    EXPECT_TRUE(ludo->SpriteRenderer()->FlipX());
    // The same direction again must not toggle the flip, so it has to be worked out from the
    // direction and not from the last state.
    ludo->SetLookDirection(engine::vn::LookDirection::Right);
    EXPECT_TRUE(ludo->SpriteRenderer()->FlipX()) << "already facing right";
    ludo->SetLookDirection(engine::vn::LookDirection::Center);
    EXPECT_FALSE(ludo->SpriteRenderer()->FlipX());
}

TEST_F(SpriteActors, VoicesPlayTheAnimalsOutsideTutorialsAndTalksInside)
{
    PlayOnHost("Voices", "line\n");
    // Set by hand after the start, so that the voice is read by the rule for stories outside
    // tutorials.
    Host().p_currentStoryType(QeE_StoryType::ILVENNE_STORY);
    sound->ClearLog();
    // Outside tutorials a voice is an animal and an action joined by a dot. "crow.ATTACK" splits
    // into two parts, while "NoDot" gives one and is refused with a log line.
    QuilEngineSoundConverter::Instance().PlayTalk("crow.ATTACK");
    QuilEngineSoundConverter::Instance().PlayTalk("NoDot");
    EXPECT_TRUE(logs->Contains("[IlvenneSoundConverter.PlayVoice] splitVoice Length is Wrong"));
    const auto& log = sound->Engine().Log();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(),
                            [](const std::string& line) { return line.find("Crow") != std::string::npos; }))
        << ::testing::PrintToString(log);

    // Binds the story whose name becomes part of the event path. The type is set after it, so that
    // this value is the one the voice call finds.
    QeTutorialStoryManager::Instance().StartStory(AdTutorialStoryInfo("Tutorial_1"), nullptr, true, {});
    Host().p_currentStoryType(QeE_StoryType::LOBBY_TUTORIAL_STORY);
    sound->ClearLog();
    // Inside a tutorial no dot is needed: "0001" is put behind the bound story's name and gives
    // Tutorial_1/Talk/Talk_0001.
    QuilEngineSoundConverter::Instance().PlayTalk("0001");
    const auto& talks = sound->Engine().Log();
    EXPECT_TRUE(
        std::any_of(talks.begin(), talks.end(),
                    [](const std::string& line)
                    { return line.find("event:/Story/Tutorial_1/Talk/Talk_0001") != std::string::npos; }))
        << ::testing::PrintToString(talks);
}

} // namespace
