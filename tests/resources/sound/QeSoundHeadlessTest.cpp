/*
 * Plays sounds along the real resource path: banks are read from a folder on disk into an engine
 * that makes no noise but moves its timelines on with the frames. The tests call the manager, let
 * frames pass with RunFor, then ask the silent engine for the state, position or number of active
 * instances. They keep an instance's id, because the engine can still be asked about it after the
 * channel has let the sound go. Several ends are bracketed by one check just before the moment and
 * one just after it.
 */
#include "core/QeGlobalObject.h"
#include "data/text/LocalizationDB.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/platform/FakeServices.h"
#include "engine/runtime/SceneObject.h"
#include "engine/sound/SilentSoundEngine.h"
#include "resources/sound/QeSoundAnnounce.h"
#include "resources/sound/QeSoundBgm.h"
#include "resources/sound/QeSoundFx.h"
#include "resources/sound/QeSoundManager.h"
#include "support/ResourceFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
using engine::sound::SilentSoundEngine;
using State = SilentSoundEngine::PlaybackState;
using testing::ElementsAre;

// The whole road as the app takes it: the project's small banks from the fixtures folder through
// the resource manager into the silent engine, which runs on the frame clock.
class QeSoundHeadlessTest : public ResourceFixture
{
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        QeSoundManager::ResetInstanceForTests();
        LocalizationDB::voiceLanguage = SupportLanguage::English;
        // The engine and the asset bundle have to be in place before Init, which loads the banks
        // from one into the other; the global object also gets one frame first.
        engine::sound::SoundService::Install(silent);
        Resources().AddBundle(std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) +
                                                                             "/tests/fixtures/sound"));
        engine::SceneObject::Create("QeGlobalObject")->AddComponent<QeGlobalObject>();
        Step();
        Manager().Init();
    }
    void TearDown() override
    {
        // The manager goes while its engine is still installed, the reverse of the order in SetUp.
        QeSoundManager::ResetInstanceForTests();
        engine::sound::SoundService::Reset();
        ResourceFixture::TearDown();
    }
    static QeSoundManager& Manager() { return QeSoundManager::Instance(); }

    engine::ScopedFakeServices services;
    std::shared_ptr<SilentSoundEngine> silent = std::make_shared<SilentSoundEngine>();
};

TEST_F(QeSoundHeadlessTest, TheProjectsBanksLoadAndTheUnreadableOneIsLeftOut)
{
    EXPECT_TRUE(Manager().IsInit());
    EXPECT_THAT(silent->LoadedBanks(),
                ElementsAre("Varnholt_Sound_English_AMB.bytes", "Varnholt_Sound_English_Master.strings.bytes",
                            "Varnholt_Sound_English_SFX.bytes", "Varnholt_Sound_English_Voice.bytes"));
    EXPECT_TRUE(logs->Contains(
        engine::LogLevel::Error,
        "[SoundLoader.LoadBank] bank not loaded || name = Varnholt_Sound_English_Broken.bytes"));
}

TEST_F(QeSoundHeadlessTest, AnEffectSoundsUntilItsReleaseAndTheHeartbeatFadesOut)
{
    Manager().PlayFx(QeE_SOUND_FX_TYPE::UI_POPUP_OPEN);
    EXPECT_EQ(silent->ActiveCount(), 1u);
    RunFor(4.9);
    EXPECT_EQ(silent->ActiveCount(), 1u);
    RunFor(0.2);
    EXPECT_EQ(silent->ActiveCount(), 0u);

    Manager().PlayFx(QeE_SOUND_FX_TYPE::EFFECT_HEARTBEAT);
    const auto beat = Manager().p_soundFx()->HeartBeat().Id();
    RunFor(10);
    // Ten seconds of playing end at 22, so the heartbeat begins at second 12 of its timeline; 0.05
    // allows for the frame step.
    EXPECT_NEAR(*silent->TimelineSeconds(beat), 22.0, 0.05);
    Manager().StopHeartBeatFx();
    // The id is invalid at once while the instance still counts as active: the fade runs on inside
    // the engine and is over 1.6 seconds later.
    EXPECT_FALSE(silent->IsValid(beat));
    EXPECT_EQ(silent->ActiveCount(), 1u) << "fading out";
    RunFor(1.6);
    EXPECT_EQ(silent->ActiveCount(), 0u);

    // An event no loaded bank holds is silence.
    Manager().PlayFx(QeE_SOUND_FX_TYPE::GACHA_PIKA);
    EXPECT_EQ(silent->ActiveCount(), 0u);
}

TEST_F(QeSoundHeadlessTest, TheMusicPausesResumesAndFadesOut)
{
    Manager().PlayBgm("Lobby_Bgm");
    const auto music = Manager().p_soundBgm()->Bgm().Id();
    RunFor(3);
    Manager().PauseBgm();
    const double pausedAt = *silent->TimelineSeconds(music);
    RunFor(5);
    // Exact equality holds because a paused timeline does not move; the resumed one advances by
    // frames and needs a tolerance.
    EXPECT_EQ(silent->TimelineSeconds(music), pausedAt);
    Manager().ResumeBgm();
    RunFor(1);
    EXPECT_NEAR(*silent->TimelineSeconds(music), pausedAt + 1.0, 0.05);
    Manager().StopBgm();
    // Checks at 1.9 and 2.1 seconds after the stop bracket the end of the fade.
    RunFor(1.9);
    EXPECT_EQ(silent->ActiveCount(), 1u);
    RunFor(0.2);
    EXPECT_EQ(silent->ActiveCount(), 0u);
}

TEST_F(QeSoundHeadlessTest, LengthsComeFromTheBanksAndAPlayedDeathAnnouncementStaysValid)
{
    Manager().PlayIngameAnnounce(QeE_ANNOUNCE_VOICE_TYPE::alarm_someone_die, 0);
    const auto death = Manager().p_soundAnnounce()->SomeoneDie().Id();
    EXPECT_EQ(silent->State(death), State::Playing);
    RunFor(3);
    EXPECT_EQ(silent->State(death), State::Stopped) << "played out";
    EXPECT_TRUE(silent->IsValid(death));
    Manager().PlayIngameAnnounce(QeE_ANNOUNCE_VOICE_TYPE::alarm_someone_die, 0);
    // The same id shows that the played-out instance is kept in its slot and not created again,
    // and the count of 0 that the second call makes no sound.
    EXPECT_EQ(Manager().p_soundAnnounce()->SomeoneDie().Id(), death);
    EXPECT_EQ(silent->ActiveCount(), 0u);

    // The Exterminate line starts at second 8 and is released after its 2 seconds.
    Manager().PlayIngameAnnounce(QeE_ANNOUNCE_VOICE_TYPE::alarm_kill, 11);
    const auto kill = Manager().p_soundAnnounce()->Kill().Id();
    EXPECT_EQ(silent->TimelineSeconds(kill), 8.0);
    RunFor(2.1);
    EXPECT_FALSE(silent->IsValid(kill));

    Manager().StopAnnounce();
    EXPECT_FALSE(silent->IsValid(death));

    // Asking for the length also starts the line, which is why one sound is active afterwards.
    EXPECT_FLOAT_EQ(
        Manager().GetStorySoundDuration("Prologue", std::string("1"), QeE_StorySoundType::TALK, false, true),
        4.5f);
    EXPECT_EQ(silent->ActiveCount(), 1u);
}

} // namespace
