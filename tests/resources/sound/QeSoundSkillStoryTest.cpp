/*
 * Checks which event path each skill effect and story sound plays, what is stopped before it, and
 * how long a story sound says it lasts. Both fixtures register their events with the recording
 * engine first, so a refused call can be told apart from a missing event. Skill effects live in
 * slots, some shared by several kinds, and playing a kind again releases the slot's previous
 * instance with or without a stop. Story calls go through the manager to the story channel, which
 * cuts the previous spoken line, lowers the story music for the length of the new one and falls
 * back to five seconds where no length can be read.
 */
#include "SoundFixture.h"
#include "resources/sound/QeSoundBgm.h"
#include "resources/sound/QeSoundSkillEffect.h"
#include "resources/sound/QeSoundStory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
using Kind = QeE_SKILL_EFFECT_TYPE;
using Story = QeE_StorySoundType;
using testing::ElementsAre;

class QeSoundSkillEffectTest : public SoundFixture
{
protected:
    void SetUp() override
    {
        SoundFixture::SetUp();
        // The events cover each path the tests below expect, so that a silent result there comes
        // from the channel's decision and not from an unknown event.
        for (const char* path :
             {"event:/SFX/CastingSkill/Skill_7", "event:/SFX/CastingSkill/Skill_7_Start",
              "event:/SFX/Skill_12", "event:/SFX/SpecialtyEffect/Skill_12/Effect_3",
              "event:/SFX/ItemEffect/Item_301", "event:/SFX/ItemEffect/Item_302",
              "event:/SFX/FieldStatusEffect/FieldEffect_5", "event:/SFX/SkillDurationEffect/Skill_7/Start",
              "event:/SFX/SkillDurationEffect/Skill_7/End", "event:/SFX/StandaloneEffect/Skill_7/Effect_2"})
            Sound().AddEvent(path);
    }
};

TEST_F(QeSoundSkillEffectTest, EachKindPlaysItsPathFromItsSecondAfterStoppingWhatItsTableSays)
{
    // An entry lists the stops expected for the instance already in the slot, in order: "now"
    // cuts, "fade" lets it die away, and an empty list means it is released while still sounding.
    // The ids do not feed the path alike: ITEM_EFFECT 99 with option 301 plays Item_301, whereas
    // FIELD_EFFECT builds its path from the skill id. SPECIALTY begins at 2000 ms with option 3
    // but has no position set with option 0.
    const struct
    {
        Kind kind;
        int32_t skillId;
        int32_t option;
        const char* path;
        int32_t timelineMs; // -1: the position is not set
        std::vector<std::string> stopsFirst;
    } cases[] = {
        {Kind::DAMAGE, 7, 0, "event:/SFX/CastingSkill/Skill_7", 1000, {"now"}},
        {Kind::CASTING_START, 7, 0, "event:/SFX/CastingSkill/Skill_7_Start", -1, {"fade"}},
        {Kind::CASTING_END, 7, 0, "event:/SFX/CastingSkill/Skill_7", -1, {"fade"}},
        {Kind::SPECIALTY, 12, 3, "event:/SFX/Skill_12", 2000, {}},
        {Kind::SPECIALTY, 12, 0, "event:/SFX/Skill_12", -1, {}},
        {Kind::SPECIALTY_RENEW, 12, 3, "event:/SFX/SpecialtyEffect/Skill_12/Effect_3", -1, {}},
        {Kind::SELF_EFFECT, 7, 0, "event:/SFX/CastingSkill/Skill_7_Start", -1, {}},
        {Kind::STATUS_EFFECT, 12, 0, "event:/SFX/Skill_12", -1, {}},
        {Kind::ITEM_EFFECT, 99, 301, "event:/SFX/ItemEffect/Item_301", -1, {"fade"}},
        {Kind::FIELD_EFFECT, 5, 0, "event:/SFX/FieldStatusEffect/FieldEffect_5", -1, {"fade"}},
        {Kind::DURATION_EFFECT_START, 7, 0, "event:/SFX/SkillDurationEffect/Skill_7/Start", -1, {"fade"}},
        {Kind::DURATION_EFFECT_END, 7, 0, "event:/SFX/SkillDurationEffect/Skill_7/End", -1, {"fade"}},
        {Kind::STANDALONE_EFFECT, 7, 2, "event:/SFX/StandaloneEffect/Skill_7/Effect_2", -1, {"now"}},
    };
    QeSoundSkillEffect& channel = *Manager().p_soundSkillEffect();
    for (const auto& c : cases)
    {
        // Twice, so that the second finds the first in the slot.
        Manager().PlaySkillEffect(c.kind, c.skillId, c.option);
        const Record first = Last(c.path);
        // Cleared after the first play, since that one may have stopped a sound left in a shared
        // slot by the case before.
        Sound().ClearLog();
        Manager().PlaySkillEffect(c.kind, c.skillId, c.option);
        const Record second = Last(c.path);
        std::vector<std::string> expected;
        // For DAMAGE the log must read: stop now, release, create, timeline 1000, volume 1, start.
        // Position and volume are set before the start, so the sound is never heard from the wrong
        // place or at the wrong loudness.
        for (const std::string& how : c.stopsFirst)
            expected.push_back("stop " + Tag(first) + " " + how);
        expected.push_back("release " + Tag(first));
        expected.push_back("create " + std::string(c.path) + " " + Tag(second));
        if (c.timelineMs >= 0)
            expected.push_back("timeline " + Tag(second) + " " + std::to_string(c.timelineMs));
        expected.push_back("volume " + Tag(second) + " 1");
        expected.push_back("start " + Tag(second));
        EXPECT_EQ(Log(), expected) << c.path << " " << engine::Enum<Kind>::Name(c.kind);
        EXPECT_EQ(channel.Slot(c.kind)->Id(), second.id);
        // Without a stop the one before is only given up: it still sounds.
        EXPECT_EQ(Sound().Find(first.id)->playing, c.stopsFirst.empty());
    }
    Sound().ClearLog();
    Manager().PlaySkillEffect(Kind::NONE, 7, 0);
    // A value outside the table has to be ignored like NONE, without touching any slot or the
    // engine.
    Manager().PlaySkillEffect(static_cast<Kind>(40), 7, 0);
    EXPECT_TRUE(Log().empty());
}

TEST_F(QeSoundSkillEffectTest, CastingStartAndEndShareTheirStopsAndTheItemSoundFadesTheOneBefore)
{
    Manager().PlaySkillEffect(Kind::CASTING_START, 7, 0);
    const Record start = Last("event:/SFX/CastingSkill/Skill_7_Start");
    // Starts the other kind of the pair, so the fade shows that CASTING_END stops the sound
    // CASTING_START left behind and not just one of its own kind.
    Manager().PlaySkillEffect(Kind::CASTING_END, 7, 0);
    EXPECT_TRUE(Logged("stop " + Tag(start) + " fade"));

    Manager().PlaySkillEffect(Kind::ITEM_EFFECT, 1, 302);
    const Record item = Last("event:/SFX/ItemEffect/Item_302");
    // The skill ids differ here and the fade still comes: the item sound before is stopped
    // whatever skill it belonged to.
    Manager().PlaySkillEffect(Kind::ITEM_EFFECT, 2, 301);
    EXPECT_TRUE(Logged("stop " + Tag(item) + " fade"));
    EXPECT_TRUE(Last("event:/SFX/ItemEffect/Item_301").playing);
}

TEST_F(QeSoundSkillEffectTest, StoppingAllLeavesTheDamageAndSpecialtySoundsToPlayOut)
{
    Manager().PlaySkillEffect(Kind::DAMAGE, 7, 0);
    Manager().PlaySkillEffect(Kind::SPECIALTY, 12, 3);
    Manager().PlaySkillEffect(Kind::FIELD_EFFECT, 5, 0);
    Manager().PlaySkillEffect(Kind::DURATION_EFFECT_START, 7, 0);
    // The call without arguments cuts the field and duration sounds at once and passes over the
    // damage and specialty slots, whose sounds end by themselves.
    Manager().StopSkillEffect();
    EXPECT_TRUE(Last("event:/SFX/CastingSkill/Skill_7").playing);
    EXPECT_TRUE(Last("event:/SFX/Skill_12").playing);
    EXPECT_EQ(Last("event:/SFX/FieldStatusEffect/FieldEffect_5").lastStop,
              engine::sound::StopMode::Immediate);
    EXPECT_FALSE(Last("event:/SFX/SkillDurationEffect/Skill_7/Start").valid);

    // One kind's slot, with or without fade; the two duration kinds share theirs.
    Manager().PlaySkillEffect(Kind::DURATION_EFFECT_START, 7, 0);
    Manager().StopSkillEffect(Kind::DURATION_EFFECT_END, true);
    EXPECT_EQ(Last("event:/SFX/SkillDurationEffect/Skill_7/Start").lastStop,
              engine::sound::StopMode::AllowFadeOut);
    // The specialty sound was started as SPECIALTY and is reached through SPECIALTY_RENEW, so
    // these two kinds use one slot as well. Stopping by kind also reaches a slot that the general
    // stop leaves alone.
    Manager().StopSkillEffect(Kind::SPECIALTY_RENEW, false);
    EXPECT_EQ(Last("event:/SFX/Skill_12").lastStop, engine::sound::StopMode::Immediate);
}

TEST_F(QeSoundSkillEffectTest, WithoutBanksEverySkillEffectIsSilentWithoutAWord)
{
    // The loader is not initialised and the event's bank is not loaded.
    Manager().Clear();
    Sound().AddEvent("event:/SFX/Skill_12", {}, "Varnholt_Sound_English_Skill.bytes");
    Sound().ClearLog();
    logs->Clear();
    Manager().PlaySkillEffect(Kind::SPECIALTY, 12, 3);
    EXPECT_EQ(logs->Count(), 0u);
    EXPECT_TRUE(Sound().Starts().empty());
}

class QeSoundStoryTest : public SoundFixture
{
protected:
    void SetUp() override
    {
        SoundFixture::SetUp();
        // The length is a user property of the event named "duration", in seconds. Talk_3 goes
        // without one to reach the fallback, and the effects lie outside the story's folder
        // because their paths do not contain the story code.
        Sound().AddEvent("event:/Story/Prologue/Talk/Talk_1", {{"duration", 4.5}});
        Sound().AddEvent("event:/Story/Prologue/Talk/Talk_2", {{"duration", 2}});
        Sound().AddEvent("event:/Story/Prologue/Talk/Talk_3");
        Sound().AddEvent("event:/Story/Prologue/Bgm/Theme");
        Sound().AddEvent("event:/Story/Sfx/Door", {{"duration", 1.25}});
        Sound().AddEvent("event:/Story/Sfx/PROCESS_SHOW", {{"duration", 0.75}});
        Sound().AddEvent("event:/AMB/Lobby");
    }
    QeSoundStory& Channel() const { return *Manager().p_soundStory(); }
    // The code may hold a text, an effect kind or nothing at all; a default-made one stands for
    // nothing. The call plays the sound as well as answering its length, so tests can check starts
    // after it.
    float Duration(const std::string& story, QeStorySoundCode code, Story type, bool skipTalk = false,
                   bool volumeDown = false)
    {
        return Manager().GetStorySoundDuration(story, code, type, skipTalk, volumeDown);
    }
    float StoryMusicVolume() const { return Last("event:/Story/Prologue/Bgm/Theme").volume; }
};

TEST_F(QeSoundStoryTest, ASpokenLineAnswersItsLengthAndLowersTheStoryMusicForThatLong)
{
    // A volume below 1 shows that lowering multiplies the channel's volume by 0.3, giving 0.24,
    // and does not simply set 0.3.
    Manager().SetVolume(0.8f);
    Manager().PlayBgm("Lobby_Bgm");
    Manager().PlayStorySound("Prologue", std::string("Theme"), Story::BGM, false);
    EXPECT_TRUE(Logged("stop " + Tag(Last("event:/AMB/Lobby")) + " fade")) << "the game music makes way";
    EXPECT_FLOAT_EQ(StoryMusicVolume(), 0.8f);

    EXPECT_FLOAT_EQ(Duration("Prologue", std::string("1"), Story::TALK, false, true), 4.5f);
    EXPECT_EQ(StartedPaths().back(), "event:/Story/Prologue/Talk/Talk_1");
    EXPECT_FLOAT_EQ(StoryMusicVolume(), 0.8f * 0.3f);
    // The second line begins at 4.4 seconds, just before the first would have ended at 4.5, and
    // lasts until 6.4. The music must still be low at 6.3 and back at 6.5. A timer left over from
    // the first line would raise it too early, at 4.5.
    RunFor(4.4);
    EXPECT_FLOAT_EQ(StoryMusicVolume(), 0.8f * 0.3f);
    // A new line lowers it until its own end.
    EXPECT_FLOAT_EQ(Duration("Prologue", std::string("2"), Story::TALK, false, true), 2.0f);
    EXPECT_FALSE(Last("event:/Story/Prologue/Talk/Talk_1").valid) << "the line before is cut";
    RunFor(1.9);
    EXPECT_FLOAT_EQ(StoryMusicVolume(), 0.8f * 0.3f);
    RunFor(0.2);
    EXPECT_FLOAT_EQ(StoryMusicVolume(), 0.8f);

    // Without isVolumeDown the music stays where it is.
    EXPECT_FLOAT_EQ(Duration("Prologue", std::string("1"), Story::TALK), 4.5f);
    EXPECT_FLOAT_EQ(StoryMusicVolume(), 0.8f);
}

TEST_F(QeSoundStoryTest, LengthsThatCannotBeReadAreFiveSeconds)
{
    logs->Clear();
    // Two ways to the same fallback: this event exists but has no duration property, while the
    // next code has no event at all. Each leaves its own message.
    EXPECT_FLOAT_EQ(Duration("Prologue", std::string("3"), Story::TALK), QeSoundStory::DEFAULT_DURATION);
    EXPECT_TRUE(logs->Contains("Get User Property Failed"));
    EXPECT_FLOAT_EQ(Duration("Prologue", std::string("404"), Story::TALK), 5.0f);
    EXPECT_TRUE(logs->Contains("Get Descrition is Failed"));

    Sound().ClearLog();
    EXPECT_FLOAT_EQ(Duration("Prologue", std::string("Theme"), Story::BGM), 5.0f);
    EXPECT_FLOAT_EQ(Duration("Prologue", QeStorySoundCode{}, Story::TALK), 5.0f);
    // Neither the music request nor the empty code may reach the engine, though both still answer
    // a usable length.
    EXPECT_TRUE(Sound().Starts().empty()) << "music is not played for a length";
    logs->Clear();
    EXPECT_FLOAT_EQ(Duration("Prologue", std::string(), Story::EFFECT), 5.0f);
    EXPECT_FLOAT_EQ(Duration("Prologue", std::string("Door"), Story::NONE), 5.0f);
    EXPECT_TRUE(logs->Contains(
        engine::LogLevel::Error,
        "[QeSoundStory.GetStorySoundDuration] soundCode is Null or Empty. OR soundType is default"));
    // With an effect kind as the code, both halves have to fit: NONE is refused even as an EFFECT,
    // and a real kind is refused as TALK. Neither starts a sound.
    EXPECT_FLOAT_EQ(Duration("Prologue", QeE_StoryEffectType::NONE, Story::EFFECT), 5.0f);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error,
                               "type or soundType is default || type = NONE || soundType = EFFECT"));
    EXPECT_FLOAT_EQ(Duration("Prologue", QeE_StoryEffectType::PROCESS_SHOW, Story::TALK), 5.0f);
    EXPECT_TRUE(Sound().Starts().empty());

    Manager().Clear();
    // The channel still exists after Clear and answers its five seconds, whereas a manager without
    // a story channel answers NaN.
    EXPECT_FLOAT_EQ(Duration("Prologue", std::string("1"), Story::TALK), 5.0f);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error,
                               "[QeSoundStory.GetStorySoundDuration] soundManager init Failed"));
}

TEST_F(QeSoundStoryTest, EffectsPlayByCodeOrByKindAndMayCutTheSpokenLine)
{
    EXPECT_FLOAT_EQ(Duration("Prologue", std::string("Door"), Story::EFFECT), 1.25f);
    // The two instances are recorded before the next effect plays, so they can be looked up by id
    // when another sound has become the latest.
    const Record door = Last("event:/Story/Sfx/Door");
    Manager().PlayStorySound("Prologue", std::string("1"), Story::TALK, false);
    const Record talk = Last("event:/Story/Prologue/Talk/Talk_1");
    // The music is not lowered for effect kinds, and the effect before plays on.
    EXPECT_FLOAT_EQ(Duration("Prologue", QeE_StoryEffectType::PROCESS_SHOW, Story::EFFECT, true, true),
                    0.75f);
    EXPECT_EQ(StartedPaths().back(), "event:/Story/Sfx/PROCESS_SHOW");
    EXPECT_FALSE(Sound().Find(talk.id)->valid) << "isSkipTalk cuts the line";
    EXPECT_TRUE(Sound().Find(door.id)->playing);
    // The call asked for the music to be lowered, but the request has no effect when the code is
    // an effect kind.
    EXPECT_FALSE(Channel().IsBgmVolumeDown());

    // The story code is required even for effects, which do not use it.
    Sound().ClearLog();
    logs->Clear();
    Manager().PlayStorySound("", std::string("Door"), Story::EFFECT, false);
    EXPECT_TRUE(
        logs->Contains(engine::LogLevel::Error,
                       "[QeSoundStory.PlayStorySound] code is Null or Empty. OR soundType is default"));
    Manager().PlayStorySound("Prologue", QeE_StoryEffectType::SHAKE, Story::NONE, false);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error,
                               "type or soundType is default || type = SHAKE || soundType NONE"));
    // An effect kind does not go with BGM, and a code holding nothing is refused even with a valid
    // story and type; the empty list of starts below covers all four refused calls.
    Manager().PlayStorySound("Prologue", QeE_StoryEffectType::SHAKE, Story::BGM, false);
    Manager().PlayStorySound("Prologue", QeStorySoundCode{}, Story::TALK, false);
    EXPECT_TRUE(Sound().Starts().empty());
}

TEST_F(QeSoundStoryTest, StoppingOneSlotOrAllOfThem)
{
    Manager().PlayStorySound("Prologue", std::string("Theme"), Story::BGM, false);
    Manager().PlayStorySound("Prologue", std::string("1"), Story::TALK, false);
    Manager().PlayStorySound("Prologue", std::string("Door"), Story::EFFECT, false);
    const Record music = Last("event:/Story/Prologue/Bgm/Theme");
    const Record talk = Last("event:/Story/Prologue/Talk/Talk_1");
    const Record door = Last("event:/Story/Sfx/Door");
    Sound().ClearLog();
    Manager().StopStorySound(Story::BGM);
    Manager().StopStorySound(Story::TALK);
    // NONE names no slot, so it must add nothing to the exact list that follows. In that list the
    // music fades while the spoken line is cut, and both are stopped before they are released.
    Manager().StopStorySound(Story::NONE);
    EXPECT_THAT(Log(), ElementsAre("stop " + Tag(music) + " fade", "release " + Tag(music),
                                   "stop " + Tag(talk) + " now", "release " + Tag(talk)));
    // The effect is the one sound left, untouched by the three stops above, and the stop without a
    // type cuts it at once.
    Manager().StopStorySound();
    EXPECT_FALSE(Last("event:/Story/Sfx/Door").valid);
    EXPECT_EQ(Sound().Find(door.id)->lastStop, engine::sound::StopMode::Immediate);

    logs->Clear();
    // Through the manager, the general check on the code refuses the call before PlayBgm is
    // reached, so its message must not appear. Calling the channel directly then exercises the
    // checks inside PlayBgm and PlayTalk.
    Manager().PlayStorySound("", std::string("Theme"), Story::BGM, false);
    EXPECT_FALSE(logs->Contains(engine::LogLevel::Error, "storyCode is Null or Empty"));
    Channel().PlayBgm("", "Theme");
    EXPECT_TRUE(logs->Contains("storyCode is Null or Empty"));
    Channel().PlayTalk("", "1");
    EXPECT_TRUE(
        logs->Contains(engine::LogLevel::Error, "[QeSoundStory.PlayTalk] storySound is Null or Empty"));

    // The callback writes to this local by reference, so it has to have run before the test
    // returns; the 1.1 seconds in total make sure of that. Ignoring the returned value does not
    // cancel the delay.
    bool called = false;
    (void)Channel().DelayCallback(1.0f, [&called] { called = true; });
    RunFor(0.9);
    EXPECT_FALSE(called);
    RunFor(0.2);
    EXPECT_TRUE(called);
}

} // namespace
