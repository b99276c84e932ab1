/*
 * Checks the two converters between the game's resources and the script engine, one for pictures
 * and one for sound effects. The picture side takes a named entry of an atlas and returns a sprite
 * whose rectangle is measured from the bottom of the texture; a request it cannot meet gives an
 * empty result and a log line. The sound side checks a name against the known effects before it
 * touches the sound engine. Both converters are shared instances, so the tests clear the logs
 * before the calls they want to judge.
 */
#include "StoryFixture.h"
#include "engine/assets/MemoryAssetSource.h"
#include "engine/ui/UIAtlas.h"
#include "resources/sound/QeE_SOUND_FX_TYPE.h"
#include "story/host/QuilEngineResourceConverter.h"

#include <gtest/gtest.h>

namespace
{

class QuilEngineBridges : public StoryFixture
{
protected:
    // An atlas over a 64 x 256 picture in a bundle of its own, with one bordered entry.
    std::shared_ptr<const engine::ui::UIAtlas> Atlas(const std::string& texture = "StoryPopup.png")
    {
        // The bundle is named after the texture argument, so a second atlas with another argument
        // gets a bundle name of its own.
        auto source = std::make_shared<engine::MemoryAssetSource>("Atlas_" + texture);
        source->AddAsset("StoryPopup.png", MakeTexture("StoryPopup", 64, 256));
        QeResourceManager::Instance().AddBundle(source);
        engine::ui::UISpriteData frame;
        frame.name = "Frame";
        frame.x = 10;
        frame.y = 20;
        frame.width = 30;
        frame.height = 40;
        // Four different borders, so that each side can be told apart after the conversion.
        frame.borderLeft = 1;
        frame.borderBottom = 2;
        frame.borderRight = 3;
        frame.borderTop = 4;
        // The texture name is passed on as given. With an empty name the entry still exists, but
        // the atlas leads to no picture, although the bundle holds one.
        return std::make_shared<engine::ui::UIAtlas>("StoryPopup", texture, std::vector{frame});
    }
};

TEST_F(QuilEngineBridges, AnAtlasEntryIsCutFromTheBottomWithItsTopAndBottomBordersSwapped)
{
    const QuilEngineResourceConverter& bridge = QuilEngineResourceConverter::Instance();
    const std::shared_ptr<const engine::ui::UIAtlas> atlas = Atlas();
    struct Case
    {
        int correctValue;
        float y;
    };
    // Atlas entries count from the top and sprites from the bottom: 256 - 20 - 40 = 196. The
    // correction is taken off that, so 6 gives 190.
    for (const Case c : {Case{0, 196.0f}, Case{6, 190.0f}})
    {
        SCOPED_TRACE(c.correctValue);
        const std::optional<QuilEngineSprite> sprite = bridge.ConvertSprite("Frame", atlas, c.correctValue);
        ASSERT_TRUE(sprite.has_value());
        EXPECT_EQ(sprite->name, "Frame");
        ASSERT_NE(sprite->sprite.texture, nullptr);
        EXPECT_EQ(sprite->sprite.texture->Height(), 256);
        EXPECT_EQ(sprite->sprite.x, 10.0f);
        EXPECT_EQ(sprite->sprite.y, c.y);
        EXPECT_EQ(sprite->sprite.width, 30.0f);
        EXPECT_EQ(sprite->sprite.height, 40.0f);
        EXPECT_EQ(sprite->sprite.pivotX, 0.5f);
        EXPECT_EQ(sprite->sprite.pivotY, 0.5f);
        EXPECT_EQ(sprite->sprite.pixelsPerUnit, 100.0f);
        EXPECT_EQ(sprite->borderLeft, 1);
        EXPECT_EQ(sprite->borderRight, 3);
        // The entry has 4 at the top and 2 at the bottom. Left and right keep their sides, so
        // swapping back this one pair elsewhere would turn the frame upside down.
        EXPECT_EQ(sprite->borderBottom, 4) << "the entry's top border stands where the bottom one is read";
        EXPECT_EQ(sprite->borderTop, 2);
    }

    // An empty name and a null atlas are refused with the same message, and the log is read once
    // after both calls.
    EXPECT_FALSE(bridge.ConvertSprite("", atlas, 0).has_value());
    EXPECT_FALSE(bridge.ConvertSprite("Frame", nullptr, 0).has_value());
    EXPECT_TRUE(logs->Contains("[QuilEngineResourceConverter.Convertsprite] name empty or atlas is Null"));
    // A name the atlas does not hold has a message of its own, which carries the name asked for.
    EXPECT_FALSE(bridge.ConvertSprite("Corner", atlas, 0).has_value());
    EXPECT_TRUE(logs->Contains("spriteData is Null || spriteName = Corner"));
    EXPECT_FALSE(bridge.ConvertSprite("Frame", Atlas(""), 0).has_value()) << "an atlas without its texture";
}

TEST_F(QuilEngineBridges, EffectsPlayAndStopOnlyByTheirExactNames)
{
    QuilEngineSoundConverter& bridge = QuilEngineSoundConverter::Instance();
    // Removes what the fixture's own start-up may have logged, so the list below holds exactly one
    // effect.
    sound->ClearLog();
    bridge.PlayFx("UI_BTN");
    EXPECT_EQ(sound->StartedEffects(), std::vector<QeE_SOUND_FX_TYPE>{QeE_SOUND_FX_TYPE::UI_BTN});

    struct Case
    {
        const char* name;
        const char* log;
    };
    // The comparison heeds upper and lower case, so "ui_btn" is unknown although UI_BTN exists.
    // The tag in these messages is not the class name, so search the logs for
    // IlvenneSoundConverter.
    const Case wrong[] = {{"ui_btn", "[IlvenneSoundConverter.IsDefineEnum] fx Not Found || ui_btn"},
                          {"", "[IlvenneSoundConverter.IsDefineEnum] fx is Null or Empty || "}};
    for (const Case& c : wrong)
    {
        SCOPED_TRACE(c.name);
        logs->Clear();
        sound->ClearLog();
        bridge.PlayFx(c.name);
        bridge.StopFx(c.name);
        // Read after both calls: neither the play nor the stop may reach the sound engine when the
        // name fails its check.
        EXPECT_TRUE(sound->Engine().Log().empty()) << ::testing::PrintToString(sound->Engine().Log());
        EXPECT_TRUE(logs->Contains(c.log));
        EXPECT_TRUE(logs->Contains("[IlvenneSoundConverter.PlayFx] Check Failed"));
        EXPECT_TRUE(logs->Contains("[IlvenneSoundConverter.StopFx] Check Failed"));
    }

    // A valid name stops every effect that plays, the one named or not.
    bridge.PlayFx("UI_POPUP_OPEN");
    // Drops the entry of the effect just started, so whatever is logged next comes from the stop.
    sound->ClearLog();
    bridge.StopFx("UI_BTN");
    EXPECT_FALSE(sound->Engine().Log().empty()) << "the playing effects are stopped";
}

} // namespace
