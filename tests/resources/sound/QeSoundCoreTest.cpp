/*
 * Checks how sound banks are found, loaded and unloaded, by comparing the ordered log of a
 * recording engine with the expected calls. Init picks the strings bank for the current voice
 * language, then reads the sound type table and loads one bank for each listed type, and last
 * waits for the loads. The strings bank decides whether sound is on at all, while a missing or
 * unreadable listed bank costs only itself. Manager, sound service and voice language are shared
 * by the whole process, so the fixture puts them back around each test.
 */
#include "resources/sound/QeSoundCore.h"

#include "core/QeGlobalObject.h"
#include "data/text/LocalizationDB.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/assets/MemoryAssetSource.h"
#include "engine/platform/FakeServices.h"
#include "engine/sound/RecordingSoundEngine.h"
#include "engine/sound/SilentSoundEngine.h"
#include "resources/sound/QeSoundManager.h"
#include "support/ResourceFixture.h"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iterator>

namespace
{
using engine::sound::RecordingSoundEngine;
using testing::ElementsAre;
using testing::IsEmpty;

// Reads in binary mode so that the size matches the bytes the engine is given. The stream is not
// checked: a missing file gives an empty string, and Loaded() would then expect "0 bytes".
std::string FixtureFile(const std::string& name)
{
    std::ifstream file(std::string(VH_SOURCE_DIR) + "/tests/fixtures/sound/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The bank loader through the manager's Init, over the resource manager and the project's small
// banks (tests/fixtures/sound), on a recording engine unless a test installs another.
class QeSoundCoreTest : public ResourceFixture
{
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        // The manager is a single shared instance, so banks and channels from an earlier test
        // would otherwise still count as loaded. The engine is installed before any test calls
        // Init, which loads into whatever engine the service has at that time.
        QeSoundManager::ResetInstanceForTests();
        engine::sound::SoundService::Install(sound);
        LocalizationDB::voiceLanguage = SupportLanguage::English;
    }
    void TearDown() override
    {
        QeSoundManager::ResetInstanceForTests();
        engine::sound::SoundService::Reset();
        LocalizationDB::voiceLanguage = SupportLanguage::English;
        ResourceFixture::TearDown();
    }

    // Registers fixture files under their own names.
    void Add(std::initializer_list<const char*> names)
    {
        // Only fills the bundle. The tests call Register() afterwards, and again after adding a
        // file later on.
        for (const char* name : names)
            bundle->AddText(name, FixtureFile(name));
    }
    // Offers the whole fixture directory as a bundle of its own, so tests that use it need no
    // Register() for these files.
    void AddAllFixtures()
    {
        Resources().AddBundle(std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) +
                                                                             "/tests/fixtures/sound"));
    }
    // The log line of a fixture bank's load.
    static std::string Loaded(const std::string& name)
    {
        // The size comes from the same fixture file, so a matching line also shows that the bank's
        // bytes reached the engine in full.
        return "load bank " + name + " (" + std::to_string(FixtureFile(name).size()) + " bytes)";
    }
    static QeSoundCore& Core() { return *QeSoundManager::Instance().SoundCore(); }

    engine::ScopedFakeServices services;
    std::shared_ptr<RecordingSoundEngine> sound = std::make_shared<RecordingSoundEngine>();
};

TEST_F(QeSoundCoreTest, LoadsTheMasterBankThenOneBankPerSoundTypeInRowOrderForTheVoiceLanguage)
{
    AddAllFixtures();
    QeSoundManager::Instance().Init();
    // The table's rows give the order SFX, AMB, Voice, Broken. The recording engine takes the
    // Broken bank like the others, and the single wait comes after the last load.
    EXPECT_THAT(sound->Log(),
                ElementsAre(Loaded("Varnholt_Sound_English_Master.strings.bytes"),
                            Loaded("Varnholt_Sound_English_SFX.bytes"),
                            Loaded("Varnholt_Sound_English_AMB.bytes"),
                            Loaded("Varnholt_Sound_English_Voice.bytes"),
                            Loaded("Varnholt_Sound_English_Broken.bytes"), "wait for bank loads"));
    EXPECT_TRUE(QeSoundManager::Instance().IsInit());
    EXPECT_EQ(Core().LoadStringBank(), "Varnholt_Sound_English_Master.strings.bytes");
    // Four, not five: the strings bank is kept apart from the list of banks named by the table.
    EXPECT_EQ(Core().LoadBankList().size(), 4u);

    // A voice-language change: the settings page stops the music, clears and initialises again.
    sound->ClearLog();
    LocalizationDB::voiceLanguage = SupportLanguage::Korean;
    QeSoundManager::Instance().StopBgm();
    QeSoundManager::Instance().Clear();
    QeSoundManager::Instance().Init();
    // Clear unloads all five English banks. In Korean only the strings bank has a fixture file, so
    // it is the one load, followed by the wait.
    EXPECT_THAT(sound->Log(),
                ElementsAre("unload bank Varnholt_Sound_English_Master.strings.bytes",
                            "unload bank Varnholt_Sound_English_SFX.bytes",
                            "unload bank Varnholt_Sound_English_AMB.bytes",
                            "unload bank Varnholt_Sound_English_Voice.bytes",
                            "unload bank Varnholt_Sound_English_Broken.bytes",
                            // Init unloads again what the last load loaded: the strings bank's name is kept.
                            "unload bank Varnholt_Sound_English_Master.strings.bytes",
                            Loaded("Varnholt_Sound_Korean_Master.strings.bytes"), "wait for bank loads"));
    // Each listed type is still tried after an earlier one failed, so all four leave their own
    // error line.
    for (const char* type : {"SFX", "AMB", "Voice", "Broken"})
        EXPECT_TRUE(logs->Contains(engine::LogLevel::Error,
                                   std::string("[SoundLoader.LoadBank] soundAsset is Null || "
                                               "Varnholt_Sound_Korean_") +
                                       type + " load failed"))
            << type;
    EXPECT_TRUE(QeSoundManager::Instance().IsInit()) << "a missing listed bank only silences its own events";
    EXPECT_THAT(sound->LoadedBanks(), ElementsAre("Varnholt_Sound_Korean_Master.strings.bytes"));
}

TEST_F(QeSoundCoreTest, ASecondInitUnloadsAndReloadsTheSameBanks)
{
    Add({"Varnholt_Sound_English_Master.strings.bytes", "Varnholt_Sound_English_SFX.bytes"});
    // Only two of these nodes name a bank. The comment, the row without a SoundType and the loose
    // text are passed over, and "Missing" names a bank that is not in the bundle.
    bundle->AddText("SoundTypeData.xml",
                    "<SoundTypeData><!-- skipped --><Row SoundType=\"SFX\"/><Row Other=\"x\"/>"
                    "text<Row SoundType=\"Missing\"/></SoundTypeData>");
    Register();
    QeSoundManager::Instance().Init();
    sound->ClearLog();
    QeSoundManager::Instance().Init();
    // Init without a Clear before it unloads first and then loads again. The bank for "Missing"
    // was never loaded, so no unload line appears for it.
    EXPECT_THAT(sound->Log(), ElementsAre("unload bank Varnholt_Sound_English_Master.strings.bytes",
                                          "unload bank Varnholt_Sound_English_SFX.bytes",
                                          Loaded("Varnholt_Sound_English_Master.strings.bytes"),
                                          Loaded("Varnholt_Sound_English_SFX.bytes"), "wait for bank loads"));
    EXPECT_TRUE(logs->Contains(
        engine::LogLevel::Error,
        "[SoundLoader.LoadBank] soundAsset is Null || Varnholt_Sound_English_Missing load failed"));
    EXPECT_TRUE(logs->Contains(
        engine::LogLevel::Debug,
        "[SoundLoader.LoadBank] name = Varnholt_Sound_English_Master.strings.bytes || sound "
        "stringsBytes length = " +
            std::to_string(FixtureFile("Varnholt_Sound_English_Master.strings.bytes").size())));
}

TEST_F(QeSoundCoreTest, WithoutAStringsBankNothingLoadsAndAllSoundStaysOff)
{
    Add({"Varnholt_Sound_English_Master.strings.bytes", "Varnholt_Sound_English_SFX.bytes",
         "SoundTypeData.xml"});
    Register();
    // The bundle has English banks only, so under Japanese the strings bank cannot be found even
    // though a table and an SFX bank exist.
    LocalizationDB::voiceLanguage = SupportLanguage::Japanese;
    QeSoundManager& manager = QeSoundManager::Instance();
    manager.Init();
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error,
                               "[SoundLoader.LoadBank] stringsBytes is null || voice language = Japanese"));
    EXPECT_FALSE(manager.IsInit());
    // The load stops at the strings bank: the table's banks are not tried and there is no wait
    // either.
    EXPECT_THAT(sound->Log(), IsEmpty());
    ASSERT_NE(manager.p_soundFx(), nullptr) << "the channels exist and stay silent";
    // Playing on a manager that failed to initialise must be harmless: it logs an error and starts
    // nothing.
    manager.PlayFx(QeE_SOUND_FX_TYPE::UI_BTN);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "[QeSoundFx] soundManager init Faield"));
    manager.Clear();

    // The next load after a failed one unloads nothing that was not loaded and starts over.
    LocalizationDB::voiceLanguage = SupportLanguage::English;
    manager.Init();
    // The log begins with a load. Neither the Clear above nor this Init has anything to unload
    // after the failed attempt.
    EXPECT_THAT(sound->Log(), ElementsAre(Loaded("Varnholt_Sound_English_Master.strings.bytes"),
                                          Loaded("Varnholt_Sound_English_SFX.bytes"), "wait for bank loads"));
    EXPECT_TRUE(manager.IsInit());
}

TEST_F(QeSoundCoreTest, WithoutASoundTypeTableOnlyTheMasterBankLoads)
{
    Add({"Varnholt_Sound_English_Master.strings.bytes"});
    // The content is a good table but the asset's name is not SoundTypeData.xml, so it is not
    // found. That is no error for Init, which still ends with sound switched on.
    bundle->AddText("Other.xml", "<SoundTypeData><Row SoundType=\"SFX\"/></SoundTypeData>");
    Register();
    QeSoundManager::Instance().Init();
    EXPECT_THAT(sound->Log(),
                ElementsAre(Loaded("Varnholt_Sound_English_Master.strings.bytes"), "wait for bank loads"));
    EXPECT_TRUE(QeSoundManager::Instance().IsInit());

    // A table under another root name lists nothing either.
    bundle->AddText("SoundTypeData.xml", "<SoundTypes><Row SoundType=\"SFX\"/></SoundTypes>");
    Register();
    sound->ClearLog();
    QeSoundManager::Instance().Init();
    // The first Init loaded the master bank, so the second unloads it before loading it again. No
    // SFX line may appear, although the table has a row for it.
    EXPECT_THAT(sound->Log(),
                ElementsAre("unload bank Varnholt_Sound_English_Master.strings.bytes",
                            Loaded("Varnholt_Sound_English_Master.strings.bytes"), "wait for bank loads"));
}

TEST_F(QeSoundCoreTest, BankBytesTheEngineCannotReadAreLoggedAndLeaveOnlyThatBankUnloaded)
{
    // The engine reads its time through a reference to this variable, which stays at 0 because the
    // test plays nothing.
    double now = 0.0;
    auto silent = std::make_shared<engine::sound::SilentSoundEngine>([&now] { return now; });
    // Replaces the recording engine from SetUp, because this test needs an engine that really
    // reads the bank's text. From here on `sound` records nothing, so the checks ask `silent` for
    // its banks.
    engine::sound::SoundService::Install(silent);
    AddAllFixtures();
    QeSoundManager::Instance().Init();
    EXPECT_TRUE(logs->Contains(
        engine::LogLevel::Error,
        "[SoundLoader.LoadBank] bank not loaded || name = Varnholt_Sound_English_Broken.bytes / "
        "bank \"Varnholt_Sound_English_Broken.bytes\": sound bank line 3: a length is a number "
        "of seconds above 0"));
    EXPECT_TRUE(QeSoundManager::Instance().IsInit());
    // The engine lists its banks by name, so AMB comes before Master. The core's own list below
    // keeps the table's order, with SFX first, and leaves out the bank that failed.
    EXPECT_THAT(silent->LoadedBanks(),
                ElementsAre("Varnholt_Sound_English_AMB.bytes", "Varnholt_Sound_English_Master.strings.bytes",
                            "Varnholt_Sound_English_SFX.bytes", "Varnholt_Sound_English_Voice.bytes"));
    EXPECT_THAT(Core().LoadBankList(),
                ElementsAre("Varnholt_Sound_English_SFX.bytes", "Varnholt_Sound_English_AMB.bytes",
                            "Varnholt_Sound_English_Voice.bytes"));

    // A master bank it cannot read leaves all sound off, as a missing one does.
    bundle->AddText("Varnholt_Sound_Thai_Master.strings.bytes", "\x89PNG");
    Register();
    LocalizationDB::voiceLanguage = SupportLanguage::Thai;
    QeSoundManager::Instance().Init();
    EXPECT_FALSE(QeSoundManager::Instance().IsInit());
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error,
                               "[SoundLoader.LoadBank] strings bank not loaded || name = "
                               "Varnholt_Sound_Thai_Master.strings.bytes"));
    // The English banks were unloaded before the Thai one was tried, so after its failure the
    // engine holds nothing at all.
    EXPECT_THAT(silent->LoadedBanks(), IsEmpty());
}

} // namespace
