/*
 * Runs the table loader against two loopback servers and checks what it requests, builds, stores
 * and shows. A test lays out the version map and tables with Serve, adds failures or holds, starts
 * a load and pumps frames until it finishes or stops. A downloaded table normally leaves a GameDB
 * slot, an encrypted cache file and a stamp in the preferences. Restart keeps the file and the
 * stamp, so a later load can be compared with the first. The box recorder is never emptied within
 * a test, so its count covers every load of that test.
 */
#include "GameDBFixture.h"

#include "data/ConstantsDB.h"
#include "data/tables/BattleDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/FieldTypeDB.h"
#include "data/tables/IlvennePassDB.h"
#include "data/tables/ItemDB.h"
#include "data/tables/MonsterDB.h"
#include "data/tables/PerkDB.h"
#include "data/tables/LeagueDB.h"
#include "data/tables/QuestDB.h"
#include "data/tables/ScenarioDB.h"
#include "data/tables/SkillDB.h"
#include "engine/platform/Files.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace
{

using namespace gamedb_test;

// The tests below name the stamps of the first four jobs.
const nlohmann::json kVersions =
    EveryJobVersion({{"item", 11}, {"skill", 12}, {"ilvennePass", 13}, {"perk", 4294967295u}}, 20);

// Keys of the jobs that have a server table. Jobs with an empty key carry no stamp, so they are
// left out of the counts of requests, cache files and stamps.
std::vector<std::string> JobKeys()
{
    std::vector<std::string> keys;
    for (const GameDBJob& job : GameDBJobs())
    {
        if (!job.key.empty())
            keys.emplace_back(job.key);
    }
    return keys;
}

// Each load here ends in one of two states, finished or stopped by a box, and the tests tell them
// apart through isInitialized.
class GameDBLoaderTest : public GameDBFixture
{
protected:
    // Loads and runs until the loader is done or has stopped with a box.
    bool LoadToEnd()
    {
        (void)Loader().Load();
        // Watching for a box as well keeps a failing load from using up the whole wait. True
        // therefore means only that the load finished or showed a box; a test that needs success
        // must also assert isInitialized. Boxes of an earlier load still count, so after one the
        // tests wait on isInitialized alone.
        return PumpUntil([this] { return Loader().isInitialized || !boxes->boxes.empty(); });
    }
    // Compares whole paths, so a request with a different ending or an added query is not counted.
    static size_t Count(const std::vector<std::string>& urls, const std::string& url)
    {
        return static_cast<size_t>(std::count(urls.begin(), urls.end(), url));
    }
    // The path as the server records it, so "item" gives "/meta/metaData/item/".
    static std::string TableUrl(const std::string& key) { return std::string(kMetaPrefix) + "/metaData/" + key + "/"; }
    static std::string VersionUrl() { return std::string(kApiPrefix) + "/metaData/hash/"; }

    // A fresh world and loader over the same folder and preferences (a second start of the app).
    void Restart()
    {
        // The services and the box recorder belong to the fixture and stay, while the world, the
        // built tables and the servers' request records start afresh. Callers run Serve again
        // before the next load.
        ResetWorld();
        GameDB::Clear();
        api().Control("POST", "reset");
        meta().Control("POST", "reset");
    }
};

TEST_F(GameDBLoaderTest, ColdStartFetchesEachTableOnceAndCachesIt)
{
    Serve(kVersions);
    const std::vector<std::string> keys = JobKeys();
    // Counts the jobs without a key too, because the loader's progress is measured over the whole
    // list.
    const int jobs = static_cast<int>(GameDBJobs().size());
    // Hold every table so that the first five jobs are outstanding at once.
    for (const std::string& key : keys)
        Fail(meta(), {{"route", key}, {"hold", true}});

    (void)Loader().Load();
    // Load only starts the work: the version answer and the jobs need frames, so nothing can be
    // finished yet.
    EXPECT_FALSE(Loader().isInitialized);
    // The smaller of the two numbers, so the check still fits a job list shorter than the limit.
    const int outstanding = std::min(static_cast<int>(keys.size()), GameDBLoader::MAX_CONCURRENT_JOB);
    // Asks the server instead of the loader, which proves that the requests have arrived and are
    // open together.
    ASSERT_TRUE(PumpUntil([outstanding] { return Held(meta()) == outstanding; }));
    EXPECT_EQ(Loader().concurrentJob, outstanding);
    EXPECT_FLOAT_EQ(Loader().Progress(), 0.0f);

    std::vector<float> progress;
    // The condition does work of its own: each frame it releases what is held at that moment. One
    // release would not do, since the freed places let further jobs start, and their requests are
    // held in turn.
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            // Held requests are answered as they come, so every job is held once.
            Release(meta());
            // Stores a value only when it changes, so the list holds the steps and not one entry
            // per frame.
            if (progress.empty() || progress.back() != Loader().Progress())
                progress.push_back(Loader().Progress());
            return Loader().isInitialized;
        }));
    // Each value must be a whole number of jobs over the total: with 10 jobs, 0.3 gives 3, while
    // 0.35 would give 3.5 and fail. The tolerance covers float rounding.
    for (float value : progress)
        EXPECT_NEAR(value * jobs, std::round(value * jobs), 1e-4) << "progress moves in steps of one job";
    EXPECT_FLOAT_EQ(Loader().Progress(), 1.0f);

    const std::vector<std::string> asked = Asked(meta());
    for (const std::string& key : keys)
    {
        EXPECT_EQ(Count(asked, TableUrl(key)), 1u) << key;
        EXPECT_TRUE(engine::Files::Exists(CacheFile(key))) << key;
    }
    // Comparing the whole list shows that the version map was asked for once and that no table
    // request went to this server.
    EXPECT_EQ(Asked(api()), std::vector<std::string>{VersionUrl()});
    EXPECT_EQ(Stamp("item"), "11");
    // The largest unsigned 32-bit value; a stamp passed through a signed 32-bit integer would come
    // out as -1.
    EXPECT_EQ(Stamp("perk"), "4294967295");
    ASSERT_TRUE(GameDB::item);
    EXPECT_EQ(GameDB::item->Find(11101).code, 11101);
    ASSERT_TRUE(GameDB::skill);
    EXPECT_NE(GameDB::skill->Find(2501), nullptr);
    ASSERT_TRUE(GameDB::perk);
    std::vector<int32_t> mainPerks;
    for (const PerkData* perk : GameDB::perk->GetPerkDatas())
        mainPerks.push_back(perk->category);
    // Compares the order as well as the contents, so GetPerkDatas has to return the categories
    // ascending.
    EXPECT_EQ(mainPerks, (std::vector<int32_t>{10000, 20000, 30000})) << "the main perks, by category";
    ASSERT_TRUE(GameDB::ilvennePass);
    EXPECT_TRUE(GameDB::ilvennePass->IsSkinWithTicket(102));
    ASSERT_TRUE(GameDB::monster);
    EXPECT_EQ(GameDB::monster->FindClass(7).size(), 2u);
    ASSERT_TRUE(GameDB::constants);
    EXPECT_EQ(GameDB::constants->FREE_GRP_ROULETTE_HOURS, 12);
    ASSERT_TRUE(GameDB::fieldType);
    EXPECT_EQ(GameDB::fieldType->FindPlacedItemData(MapType::TARSK, 52001)->Count(), 3);
    ASSERT_TRUE(GameDB::battle);
    EXPECT_EQ(GameDB::battle->GetMasteryRankDataByWeaponType(QeE_WEAPON_TYPE::GUN, 300.0f).masteryId, 503);
    ASSERT_TRUE(GameDB::character);
    EXPECT_EQ(GameDB::character->Find(9)->defaultSkinCode, 901);
    EXPECT_EQ(GameDB::character->GetCharacterDefaultSkinList().size(), 47u) << "the skins of the XML asset";
    ASSERT_TRUE(GameDB::quest);
    EXPECT_EQ(GameDB::quest->GetQuestRenewalType(2001), Varnholt::Model::QuestRenewalType::ILVENNE_PASS);
    ASSERT_TRUE(GameDB::league);
    EXPECT_EQ(GameDB::league->leaguers.size(), 50u) << "the rows of the XML asset, not of the payload";
    ASSERT_TRUE(GameDB::scenario);
    EXPECT_NE(GameDB::scenario->GetScenario(10101), nullptr);
    EXPECT_TRUE(boxes->boxes.empty());
}

// Uses eight made-up jobs instead of the real list, so that the numbers of running and waiting
// jobs are known exactly.
TEST_F(GameDBLoaderTest, AtMostFiveJobsAreOutstandingAndOneStartsPerFrame)
{
    nlohmann::json versions;
    nlohmann::json tables;
    std::vector<GameDBJob> jobs;
    // Static because the jobs keep the addresses of these slots, which must not end with the test
    // body.
    static std::shared_ptr<const PerkDB> slots[8];
    for (int i = 0; i < 8; ++i)
    {
        // Static as well, so the key text given to a job stays in place after the loop turn that
        // made it.
        static std::string keys[8];
        keys[i] = "perk" + std::to_string(i);
        versions[keys[i]] = i + 1;
        // One row per table: for i = 3 the key is "perk3", the stamp 4 and the row's "rid" 3.
        tables[keys[i]] = {{"perkData", nlohmann::json::array({{{"rid", i}, {"pcg", 10000}, {"plv", 1}}})}};
        jobs.push_back(TableJob<PerkDB>(keys[i], &slots[i]));
    }
    Serve(versions, tables);
    for (const auto& item : versions.items())
        Fail(meta(), {{"route", item.key()}, {"hold", true}});

    (void)Loader().Load(jobs);
    ASSERT_TRUE(PumpUntil([] { return Loader().concurrentJob == 1; }));
    // Single steps let the count be compared across exactly one frame. Nothing is released
    // meanwhile, so the count can climb to five and then has to stay there.
    for (int frame = 0; frame < 8; ++frame)
    {
        const int before = Loader().concurrentJob;
        Step();
        EXPECT_LE(Loader().concurrentJob, before + 1) << "one job starts per frame";
    }
    ASSERT_TRUE(PumpUntil([] { return Held(meta()) == 5; }));
    // Reaching five does not rule out a sixth, so the loader gets more time to start one. With
    // five of the eight jobs running, three remain queued.
    PumpFor(std::chrono::milliseconds(100));
    EXPECT_EQ(Held(meta()), 5);
    EXPECT_EQ(Loader().concurrentJob, 5);
    EXPECT_EQ(Loader().jobQueue.size(), 3u);

    // Two answers free two places: the next two jobs start, the last one still waits.
    Release(meta(), {{"count", 2}});
    // Two of five answered leaves three held; two of the three queued jobs then bring it back to
    // five with one waiting. The queue size is part of the condition because five held is also the
    // state before the release.
    ASSERT_TRUE(PumpUntil([] { return Held(meta()) == 5 && Loader().jobQueue.size() == 1u; }));
    EXPECT_EQ(Loader().concurrentJob, 5);
    Release(meta());
    // The five answers make room for the last job, whose own request is then the only one held.
    ASSERT_TRUE(PumpUntil([] { return Loader().jobQueue.empty() && Held(meta()) == 1; }));
    Release(meta());
    ASSERT_TRUE(PumpUntil([] { return Loader().isInitialized; }));
    for (const auto& slot : slots)
        EXPECT_TRUE(slot);
}

TEST_F(GameDBLoaderTest, WarmStartAsksOnlyForTheVersions)
{
    Serve(kVersions);
    ASSERT_TRUE(LoadToEnd());
    ASSERT_TRUE(Loader().isInitialized);

    Restart();
    Serve(kVersions);
    (void)Loader().Load();
    // The jobs are queued in the frame of the version answer; then one cached table per frame.
    ASSERT_TRUE(PumpUntil([] { return Loader().totalCount > 0; }));
    // Counting starts once the jobs are queued, so the time of the network answer does not matter.
    // The limit of 100 ends the loop if the load never finishes.
    int frames = 0;
    while (!Loader().isInitialized && frames < 100)
    {
        Step();
        ++frames;
    }
    ASSERT_TRUE(Loader().isInitialized);
    const int jobs = static_cast<int>(GameDBJobs().size());
    // One frame of slack on either side of one job per frame: with 20 jobs, 19 to 21 frames pass.
    // Building several tables in a frame would fall below the lower bound.
    EXPECT_GE(frames, jobs - 1);
    EXPECT_LE(frames, jobs + 1);
    EXPECT_TRUE(Asked(meta()).empty());
    EXPECT_EQ(Asked(api()), std::vector<std::string>{VersionUrl()});
    ASSERT_TRUE(GameDB::item);
    EXPECT_EQ(GameDB::item->Find(11101).GetMaterial1(MapType::TARSK), 11000) << "built from the cached copy";
    ASSERT_TRUE(GameDB::constants);
    EXPECT_EQ(GameDB::constants->FREE_GRP_ROULETTE_HOURS, 12);
    ASSERT_TRUE(GameDB::fieldType);
    EXPECT_EQ(GameDB::fieldType->GetRestrcitFieldDuration(PlayMode::TEAM, 2), 180);
    ASSERT_TRUE(GameDB::monster);
    ASSERT_NE(GameDB::monster->Find(1, MapType::TARSK), nullptr);
    EXPECT_EQ(GameDB::monster->Find(1, MapType::TARSK)->appearFieldTypes, (std::vector<int32_t>{1, 3}));
    ASSERT_TRUE(GameDB::battle);
    // An exact comparison, so the number must come back from the cached text as the same float.
    EXPECT_EQ(GameDB::battle->GetStanceData(2).itemFindRate, 0.1f);
    ASSERT_TRUE(GameDB::character);
    ASSERT_NE(GameDB::character->FindDiaryData(1), nullptr);
    EXPECT_EQ(GameDB::character->FindDiaryData(1)->characterDiaries.size(), 3u);
    EXPECT_NE(GameDB::character->FindSkinData(4702), nullptr);
    EXPECT_TRUE(boxes->boxes.empty());
}

TEST_F(GameDBLoaderTest, AChangedStampFetchesOnlyThatTable)
{
    Serve(kVersions);
    ASSERT_TRUE(LoadToEnd());

    Restart();
    nlohmann::json versions = kVersions;
    // Differs from the stored 12, while the other stamps still match their cached tables.
    versions["skill"] = 99;
    Serve(versions);
    ASSERT_TRUE(LoadToEnd());
    ASSERT_TRUE(Loader().isInitialized);
    EXPECT_EQ(Asked(meta()), std::vector<std::string>{TableUrl("skill")});
    EXPECT_EQ(Stamp("skill"), "99");
    EXPECT_EQ(Stamp("item"), "11");
}

// The stored stamps stay valid throughout, so it is the state of the files alone that makes the
// loader fetch these four tables again.
TEST_F(GameDBLoaderTest, ADamagedCacheFileIsFetchedAgainWithoutABox)
{
    Serve(kVersions);
    ASSERT_TRUE(LoadToEnd());

    // item: deleted; skill: cut in the middle; perk: one byte altered; ilvennePass: text that is
    // not JSON once decrypted.
    std::filesystem::remove(CacheFile("item"));
    auto skill = engine::Files::Read(CacheFile("skill"));
    ASSERT_TRUE(skill.HasValue());
    ASSERT_TRUE(engine::Files::Write(CacheFile("skill"), skill.Value().substr(0, skill.Value().size() / 2)).HasValue());
    auto perk = engine::Files::Read(CacheFile("perk"));
    ASSERT_TRUE(perk.HasValue());
    std::string altered = perk.Value();
    // XOR with a value other than zero changes the byte whatever it was, where a fixed replacement
    // could happen to equal it. The length stays the same, unlike in the cut file.
    altered[altered.size() - 20] = static_cast<char>(altered[altered.size() - 20] ^ 0x5A);
    ASSERT_TRUE(engine::Files::Write(CacheFile("perk"), altered).HasValue());
    // Goes through the encrypting writer so that decryption succeeds and the failure comes only
    // when the text is parsed.
    ASSERT_TRUE(TessFileHandler::WriteEncryptFile(CacheFile("ilvennePass"), "{\"ilvennePass\": [").HasValue());

    Restart();
    Serve(kVersions);
    ASSERT_TRUE(LoadToEnd());
    ASSERT_TRUE(Loader().isInitialized);
    EXPECT_TRUE(boxes->boxes.empty());
    const std::vector<std::string> asked = Asked(meta());
    for (const char* key : {"item", "skill", "perk", "ilvennePass"})
        EXPECT_EQ(Count(asked, TableUrl(key)), 1u) << key;
    ASSERT_TRUE(GameDB::perk);
    EXPECT_NE(GameDB::perk->GetPerkData(30000), nullptr);
}

TEST_F(GameDBLoaderTest, AKeyMissingFromTheMapStopsTheLoadWithOneBox)
{
    nlohmann::json versions = kVersions;
    versions.erase("skill");
    versions.erase("perk");
    Serve(versions);
    ASSERT_TRUE(LoadToEnd());
    // LoadToEnd returns at the first box; the extra frames give the second failing job the chance
    // to show another.
    PumpFor(std::chrono::milliseconds(100));
    EXPECT_FALSE(Loader().isInitialized);
    ASSERT_EQ(boxes->boxes.size(), 1u) << "two failing jobs, one box";
    // The doubled backslash means the text holds a backslash followed by the letter n, not a line
    // break.
    EXPECT_EQ(boxes->boxes[0].message, "데이터를 불러오지 못했습니다.\\n네트워크 상태를 확인해주세요.");
    EXPECT_EQ(boxes->boxes[0].title, "알림");
    EXPECT_EQ(boxes->boxes[0].kind, ApiBoxKind::ERROR_OK);
    EXPECT_TRUE(logs->Contains("[GameDB] Failed to find newest version: skill"));

    // Confirming starts the load again, from the version request.
    Serve(kVersions);
    // The handler starts the new load, so the complete version map has to be served before it
    // runs.
    boxes->Confirm();
    ASSERT_TRUE(PumpUntil([] { return Loader().isInitialized; }));
    EXPECT_EQ(Count(Asked(api()), VersionUrl()), 2u);
    // Still the first box, as the recorder keeps it; the second load added none.
    EXPECT_EQ(boxes->boxes.size(), 1u);
}

TEST_F(GameDBLoaderTest, AMissingScenarioFileStopsTheLoadUntilConfirmed)
{
    RegisterTableAssets("Education.xml");
    Serve(kVersions);
    ASSERT_TRUE(LoadToEnd());
    // The other jobs carry on after the box. These frames let them finish, so that the scenario
    // job alone is left in the count checked below.
    PumpFor(std::chrono::milliseconds(100));
    EXPECT_FALSE(Loader().isInitialized);
    ASSERT_EQ(boxes->boxes.size(), 1u);
    EXPECT_EQ(boxes->boxes[0].message, "데이터를 불러오지 못했습니다.\\n네트워크 상태를 확인해주세요.");
    EXPECT_TRUE(logs->Contains("[ScenarioDB.Load] Education File is not Exist!!"));
    EXPECT_FALSE(GameDB::scenario);
    EXPECT_FLOAT_EQ(Loader().toDoCompleteCount, 1.0f) << "the scenario job never completes";

    // With the file back, confirming loads everything.
    RegisterTableAssets();
    boxes->Confirm();
    ASSERT_TRUE(PumpUntil([] { return Loader().isInitialized; }));
    ASSERT_TRUE(GameDB::scenario);
    EXPECT_EQ(GameDB::scenario->Scenarios().size(), 4u);
    EXPECT_EQ(boxes->boxes.size(), 1u);
}

TEST_F(GameDBLoaderTest, AFailedDownloadShowsTheBoxAndLeavesNoStamp)
{
    Serve(kVersions);
    // Without "times" the failure is used up by one request, which is why the load after the
    // confirmation succeeds.
    Fail(meta(), {{"route", "skill"}, {"status", 500}});
    ASSERT_TRUE(LoadToEnd());
    ASSERT_EQ(boxes->boxes.size(), 1u);
    EXPECT_EQ(boxes->boxes[0].title, "알림");
    // With neither a stamp nor a file left behind, the next load has to ask for this table again.
    EXPECT_EQ(Stamp("skill"), "");
    EXPECT_FALSE(engine::Files::Exists(CacheFile("skill")));

    boxes->Confirm();
    ASSERT_TRUE(PumpUntil([] { return Loader().isInitialized; }));
    EXPECT_EQ(Stamp("skill"), "12");
    EXPECT_EQ(boxes->boxes.size(), 1u);
}

TEST_F(GameDBLoaderTest, AClosedConnectionFailsTheJob)
{
    Serve(kVersions);
    // With "times" 0 the failure does not wear off after one request, so a repeated attempt cannot
    // rescue the job.
    Fail(meta(), {{"route", "perk"}, {"close", true}, {"times", 0}});
    ASSERT_TRUE(LoadToEnd());
    EXPECT_FALSE(Loader().isInitialized);
    ASSERT_EQ(boxes->boxes.size(), 1u);
    EXPECT_EQ(boxes->boxes[0].title, "알림");
}

TEST_F(GameDBLoaderTest, AFailedVersionRequestShowsTheConnectionBox)
{
    Serve(kVersions);
    Fail(api(), {{"route", "hash"}, {"status", 503}});
    (void)Loader().Load();
    ASSERT_TRUE(PumpUntil([this] { return !boxes->boxes.empty(); }));
    PumpFor(std::chrono::milliseconds(100));
    ASSERT_EQ(boxes->boxes.size(), 1u);
    EXPECT_EQ(boxes->boxes[0].message, "연결에 실패하였습니다\\n인터넷 상태를 확인하고\\n다시 시도해 주세요");
    EXPECT_EQ(boxes->boxes[0].title, "초기화 실패");
    EXPECT_FALSE(Loader().isInitialized);
    // The tables are requested only after the version map is known, so this server sees nothing.
    EXPECT_TRUE(Asked(meta()).empty());

    // Unlike the box of a failed table, this one leads back to the start scene.
    boxes->Confirm();
    EXPECT_EQ(boxes->startSceneChanges, 1);
}

// The table is built from the downloaded answer and does not depend on the file. Leaving out the
// stamp makes the next start download it again instead of looking for a copy that was not saved.
TEST_F(GameDBLoaderTest, AFailingCacheWriteStillBuildsTheTableButKeepsNoStamp)
{
    // A folder in the cache file's place makes the write fail.
    std::filesystem::create_directories(CacheFile("item") + "/blocked");
    Serve(kVersions);
    ASSERT_TRUE(LoadToEnd());
    ASSERT_TRUE(Loader().isInitialized);
    ASSERT_TRUE(GameDB::item);
    EXPECT_EQ(GameDB::item->Find(11000).code, 11000);
    EXPECT_EQ(Stamp("item"), "");
    EXPECT_EQ(Stamp("skill"), "12");
    EXPECT_TRUE(logs->Contains("[GameDB] Save File Exception"));
    EXPECT_TRUE(boxes->boxes.empty());
}

TEST_F(GameDBLoaderTest, ALateAnswerOfAStoppedLoadChangesNothing)
{
    Serve(kVersions);
    Fail(meta(), {{"route", "item"}, {"hold", true}, {"times", 0}});
    (void)Loader().Load();
    // All three conditions together mean that every other job is done and the item download is the
    // only one open.
    ASSERT_TRUE(PumpUntil([] { return Held(meta()) == 1 && Loader().concurrentJob == 1 && Loader().jobQueue.empty(); }));

    // A restart while the first run's download is held: the new run holds its own.
    (void)Loader().Load();
    // The other tables now come from the cache, so the second held request is the new run's item
    // download.
    ASSERT_TRUE(PumpUntil([] { return Held(meta()) == 2 && Loader().jobQueue.empty(); }));
    // Taken before the release, since the late answer must not lower either count of the new run.
    const float toDo = Loader().toDoCompleteCount;
    const int running = Loader().concurrentJob;

    Release(meta(), {{"count", 1}});
    // Real answers on a busy machine: wait for the late answer itself, then a little longer.
    EXPECT_TRUE(PumpUntil([this] { return logs->Contains("answer of a stopped load ignored"); }));
    PumpFor(std::chrono::milliseconds(100));
    EXPECT_EQ(Loader().toDoCompleteCount, toDo);
    EXPECT_EQ(Loader().concurrentJob, running);
    EXPECT_FALSE(GameDB::item);
    EXPECT_EQ(Stamp("item"), "");
    EXPECT_FALSE(engine::Files::Exists(CacheFile("item")));
    EXPECT_TRUE(logs->Contains("answer of a stopped load ignored"));

    // Answers the request of the current run, which shows that the ignored answer did not keep the
    // job from finishing.
    Release(meta());
    ASSERT_TRUE(PumpUntil([] { return Loader().isInitialized; }));
    EXPECT_TRUE(GameDB::item);
    EXPECT_EQ(Stamp("item"), "11");
}

TEST_F(GameDBLoaderTest, ACodeTheCentralHandlingTakesLeavesTheJobOpen)
{
    Serve(kVersions);
    // SESSION_EXPIRED: the central handling shows its own box and calls nobody back.
    Fail(meta(), {{"route", "perk"}, {"cod", 9061}, {"msg", "expired"}});
    (void)Loader().Load();
    ASSERT_TRUE(PumpUntil([this] { return !boxes->boxes.empty(); }));
    // The other jobs answer in their own time; once they are in, nothing more may happen.
    EXPECT_TRUE(PumpUntil([] { return Loader().concurrentJob <= 1; }));
    PumpFor(std::chrono::milliseconds(150));
    ASSERT_EQ(boxes->boxes.size(), 1u);
    // The box has a text of its own; the "expired" sent with the answer does not appear in it.
    EXPECT_EQ(boxes->boxes[0].message, "서버와 세션이 만료");
    EXPECT_FALSE(Loader().isInitialized);
    // The perk job gets neither a success nor a failure, so it goes on counting as running and as
    // still to do, and the load cannot finish.
    EXPECT_EQ(Loader().concurrentJob, 1);
    EXPECT_FLOAT_EQ(Loader().toDoCompleteCount, 1.0f);
}

} // namespace

namespace
{

using namespace gamedb_test;

// Looks at what a load leaves in storage: the contents of the cache file and the exact text of the
// stamp.
class GameDBCacheFileTest : public GameDBFixture
{
protected:
    bool LoadToEnd()
    {
        (void)Loader().Load();
        return PumpUntil([this] { return Loader().isInitialized || !boxes->boxes.empty(); });
    }
};

TEST_F(GameDBCacheFileTest, TheFileHoldsTheModelWrittenBackAndAnEmptyAnswerIsATable)
{
    // Members the model does not keep are dropped; a table answer without results is an empty
    // model, saved and built like any other.
    const nlohmann::json item = {{"items", nlohmann::json::array({{{"cod", 7}, {"junk", 1}}})},
                                 {"itemCombination", nlohmann::json::array()},
                                 {"itemOptionColor", nlohmann::json::array()},
                                 {"unknownList", nlohmann::json::array({1, 2})}};
    // The given tables take the place of the fixture's files for these two keys; nullptr becomes a
    // JSON null, the answer without results.
    Serve(kVersions, {{"item", item}, {"perk", nullptr}});
    ASSERT_TRUE(LoadToEnd());
    ASSERT_TRUE(Loader().isInitialized);

    auto text = TessFileHandler::ReadEncryptFile(CacheFile("item"));
    ASSERT_TRUE(text.HasValue());
    // "junk" sits inside a row and "unknownList" at the top level, so dropping is checked at both
    // depths.
    EXPECT_EQ(text.Value().find("junk"), std::string::npos);
    EXPECT_EQ(text.Value().find("unknownList"), std::string::npos);
    // The search text has no space after the colon, so it also relies on the model being written
    // as compact JSON.
    EXPECT_NE(text.Value().find("\"cod\":7"), std::string::npos);

    ASSERT_TRUE(GameDB::perk);
    EXPECT_TRUE(GameDB::perk->data_list.empty());
    // An empty table is stamped like a full one, so being empty does not mark it as out of date.
    EXPECT_EQ(Stamp("perk"), "4294967295");
    EXPECT_TRUE(engine::Files::Exists(CacheFile("perk")));
    EXPECT_TRUE(logs->Contains("[RequestDelegate] result empty"));
}

TEST_F(GameDBCacheFileTest, AStampInAnotherFormCountsAsOutOfDate)
{
    Serve(kVersions);
    ASSERT_TRUE(LoadToEnd());
    // The same number written with a leading zero is not the text the cache stores.
    services.Preferences().SetString("MetaVersion/item", "011");
    // The preferences outlive the reset, so the new loader meets the altered stamp.
    ResetWorld();
    GameDB::Clear();
    meta().Control("POST", "reset");
    Serve(kVersions);
    ASSERT_TRUE(LoadToEnd());
    ASSERT_TRUE(Loader().isInitialized);
    EXPECT_EQ(Asked(meta()), std::vector<std::string>{std::string(kMetaPrefix) + "/metaData/item/"});
    // The download also rewrites the stamp in the loader's own form, so the next comparison
    // matches again.
    EXPECT_EQ(Stamp("item"), "11");
}

} // namespace
