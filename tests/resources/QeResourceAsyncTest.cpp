/*
 * Drives asset loading frame by frame, first through the resource manager and its bundle back end,
 * then on the internal back end directly. Tests queue requests, advance time with Step or
 * RunFrames, and read the Completion records appended by Recorder's callbacks, so both the order
 * and the content of completions can be checked. The bundle back end serves one request at a time
 * and needs a frame between start and completion for an asset it knows. Finished assets end up in
 * the manager's preload dictionaries under upper-case names.
 */
#include "resources/QeResourcesAssetBundles.h"
#include "resources/QeResourcesInternal.h"
#include "support/ResourceFixture.h"

#include <gtest/gtest.h>

using engine::LogLevel;

namespace
{
struct Completion
{
    std::string name;
    std::shared_ptr<engine::Asset> asset;
    int param = 0;
};

// The callback holds a reference to the vector, not a copy, so the vector has to outlive every
// request that still carries the callback.
LoadAsyncCallback Recorder(std::vector<Completion>& into)
{
    return [&into](const std::string& name, std::shared_ptr<engine::Asset> asset, const std::any& param) {
        // A request without a parameter is recorded as 0. A parameter of another type than int
        // would make any_cast throw, so tests pass plain ints.
        into.push_back({name, std::move(asset), param.has_value() ? std::any_cast<int>(param) : 0});
    };
}
} // namespace

class QeResourceAsyncTest : public ResourceFixture
{
protected:
    QeResourcesAssetBundles& Backend()
    {
        // Valid only while the manager runs on the bundle back end, since the cast gives null for
        // another type.
        return *dynamic_cast<QeResourcesAssetBundles*>(Resources().Backend());
    }

    // Requests for Gold (parameter 1) and Silver (2), and a frame in which Gold starts.
    void StartGoldThenSilver()
    {
        AddTexture("Gold.png");
        AddTexture("Silver.png");
        Register();
        (void)Resources().AddAsyncLoadData("Gold.png", Recorder(done), 1, false);
        (void)Resources().AddAsyncLoadData("Silver.png", Recorder(done), 2, false);
        // One frame starts Gold without completing it, so done is still empty when the test goes
        // on.
        Step();
    }

    std::vector<Completion> done;
};

TEST_F(QeResourceAsyncTest, ARequestCompletesInTheFrameAfterItStartsAndCachesItsAsset)
{
    auto gold = AddTexture("Gold.png");
    Register();
    EXPECT_TRUE(Resources().AddAsyncLoadData("gold.png", Recorder(done), 7, false));

    // Queued: a plain load of the same name answers nothing, since the asset is on its way.
    logs->Clear();
    EXPECT_EQ(Resources().Load("Gold.png", QeE_PRELOAD_TYPE::None, false), nullptr);
    EXPECT_TRUE(logs->Contains("Resource is null - Gold.png"));
    // This line would mean the name is unknown. Its absence tells an asset still on its way from a
    // missing one.
    EXPECT_FALSE(logs->Contains("Not Found File"));

    Step(); // the request starts
    EXPECT_TRUE(done.empty());
    EXPECT_TRUE(Backend().IsServingRequest());
    Step(); // and completes
    ASSERT_EQ(done.size(), 1u);
    // The callback receives the upper-case key, not the spelling used in the request.
    EXPECT_EQ(done[0].name, "GOLD.PNG");
    EXPECT_EQ(done[0].asset, gold);
    EXPECT_EQ(done[0].param, 7);
    // The request named no preload type, and its asset is filed under None.
    EXPECT_NE(Resources().FindPreload(QeE_PRELOAD_TYPE::None, "GOLD.PNG"), nullptr);
    EXPECT_FALSE(Backend().IsServingRequest());
}

TEST_F(QeResourceAsyncTest, AddingToARunningRequestSharesItsCompletion)
{
    StartGoldThenSilver();
    // Gold is being served, Silver queued: both take another callback instead of a new request.
    (void)Resources().AddAsyncLoadData("GOLD.png", Recorder(done), 3, true);
    (void)Resources().AddAsyncLoadData("silver.png", Recorder(done), 4, true);
    // Only waiting requests are counted. Gold has left the queue to be served, which leaves
    // Silver.
    EXPECT_EQ(Backend().QueuedRequestCount(), 1u);
    // Without is_add the same name is a request of its own.
    (void)Resources().AddAsyncLoadData("Gold.png", Recorder(done), 5, false);
    // Silver and the second Gold request are now waiting.
    EXPECT_EQ(Backend().QueuedRequestCount(), 2u);

    RunFrames(4);
    std::vector<int> order;
    for (const auto& completion : done)
        order.push_back(completion.param);
    // Gold (1, 3) completes, Silver starts and completes (2, 4), then the second Gold request is
    // answered from the cache as soon as it starts (5).
    EXPECT_EQ(order, (std::vector<int>{1, 3, 2, 4, 5}));
}

TEST_F(QeResourceAsyncTest, AnUnknownNameCompletesAtOnceWithNothing)
{
    Register();
    (void)Resources().AddAsyncLoadData("Nope.png", Recorder(done), 0, false);
    Step();
    // One frame is enough here, against two for a known asset, because there is no load to wait
    // for. The callback still runs, so a waiting caller is told of the miss.
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].asset, nullptr);
    EXPECT_TRUE(logs->Contains(LogLevel::Error, " Not Found File!!! : NOPE.PNG"));
}

TEST_F(QeResourceAsyncTest, ClearingTheQueueLetsTheServedRequestFinish)
{
    StartGoldThenSilver();
    // Silver is dropped without its callback ever running. Gold is no longer in the queue, so its
    // completion with parameter 1 is the only one.
    Resources().ClearAsyncList();
    RunFrames(3);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].param, 1);
}

TEST_F(QeResourceAsyncTest, ABatchPreloadCachesEachNameUnderItsTypeAndThenReportsCompletion)
{
    AddTexture("Gold.png");
    AddTemplate("L2D_00012.prefab");
    Register();
    Resources().AddPreload(QeE_PRELOAD_TYPE::Texture, "gold.png");
    Resources().AddPreload(QeE_PRELOAD_TYPE::Live2D,
                           std::vector<std::string>{"L2D_00012.prefab", "Missing.prefab"});
    Resources().AddPreload(QeE_PRELOAD_TYPE::None, "GOLD.PNG"); // recorded already
    // The three names are Gold, L2D_00012 and Missing. The repeated GOLD.PNG came with another
    // type, but the name alone decides.
    EXPECT_EQ(Resources().PreloadList().Size(), 3u);
    EXPECT_FALSE(Resources().IsPreloadComplete());

    Resources().StartPreload();
    RunFrames(8);
    EXPECT_TRUE(Resources().IsPreload("Gold.png"));
    EXPECT_NE(Resources().FindPreload(QeE_PRELOAD_TYPE::Texture, "GOLD.PNG"), nullptr);
    EXPECT_NE(Resources().FindPreload(QeE_PRELOAD_TYPE::Live2D, "L2D_00012.PREFAB"), nullptr);
    // Missing.prefab has no asset, yet the batch completes: a name that fails does not hold up the
    // rest.
    EXPECT_TRUE(Resources().IsPreloadComplete());

    // A cached name is not recorded again.
    Resources().AddPreload(QeE_PRELOAD_TYPE::Texture, "Gold.png");
    EXPECT_TRUE(Resources().IsPreloadComplete());
}

// The built-in back end that nothing in the client creates, driven directly.
class QeResourcesInternalTest : public ResourceFixture
{
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        builtIns = std::make_shared<engine::MemoryAssetSource>("builtin");
        builtIns->AddText("Data/Table.xml", "<t/>");
        builtIns->AddText("UI/Panel.prefab", R"({"name": "Panel"})");
        internal = engine::SceneObject::Create("Internal")->AddComponent<QeResourcesInternal>();
        internal->SetBuiltInSource(builtIns);
        // AddResource takes its key ready-made, so the upper-case file name is written out beside
        // each path.
        internal->AddResource("TABLE.XML", QeAssetInfo("Data/Table.xml", "TABLE.XML"));
        internal->AddResource("PANEL.PREFAB", QeAssetInfo("UI/Panel.prefab", "PANEL.PREFAB"));
    }

    std::shared_ptr<engine::MemoryAssetSource> builtIns;
    QeResourcesInternal* internal = nullptr;
    std::vector<Completion> done;
};

TEST_F(QeResourcesInternalTest, LoadsRegisteredPathsAndKeepsTheFirstOfARepeatedKey)
{
    // Nothing in SetUp asks for the object to be kept, so this comes with the component.
    EXPECT_TRUE(internal->Owner()->IsKeptAcrossLoads());
    EXPECT_NE(std::dynamic_pointer_cast<engine::TextAsset>(internal->Load("TABLE.XML")), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<engine::ObjectTemplate>(internal->Load("PANEL.PREFAB")), nullptr);

    logs->Clear();
    EXPECT_EQ(internal->Load("NOPE.XML"), nullptr);
    // An unknown key is silent at this level, while the bundle back end logs an error for one.
    EXPECT_EQ(logs->Count(), 0u);

    internal->AddResource("TABLE.XML", QeAssetInfo("Data/Other.xml", "TABLE.XML"));
    // The line names the refused path, not the one that holds the key.
    EXPECT_TRUE(logs->Contains(LogLevel::Error, " Error !!!!!! ( Overlap file Data/Other.xml )"));
    EXPECT_TRUE(internal->IsExistResource("TABLE.XML"));
}

TEST_F(QeResourcesInternalTest, ServesItsQueueWithinTheFrameAndPreloadsEveryName)
{
    auto request = std::make_shared<QeAsyncLoadQueueInfo>();
    // The request is built by hand, with one entry in the callback list and one in the parameter
    // list, and the callback has to receive the 9.
    request->_fileName = "TABLE.XML";
    request->_completeCallList.push_back(Recorder(done));
    request->_paramList.emplace_back(9);
    internal->AddAsyncLoadData(request);
    // The lookup ignores case and returns the same request object, not a copy.
    EXPECT_EQ(internal->GetAsyncInfo("table.xml"), request);
    Step();
    // A single frame both starts and completes the request. The asset is cached in the manager
    // although the request went straight to the back end.
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].param, 9);
    EXPECT_NE(Resources().FindPreload(QeE_PRELOAD_TYPE::None, "TABLE.XML"), nullptr);

    QePreloadList list;
    list.Set("PANEL.PREFAB", QeE_PRELOAD_TYPE::Global);
    list.Set("NOPE.XML", QeE_PRELOAD_TYPE::Global);
    std::vector<std::pair<std::string, bool>> seen;
    internal->StartPreload(list,
                           [&](const std::string& name, QeE_PRELOAD_TYPE, std::shared_ptr<engine::Asset> obj)
                           { seen.emplace_back(name, obj != nullptr); });
    // No frame passes between the call and this check, so each callback ran before StartPreload
    // returned. Names come in the order they were set, and a missing one is reported with a null
    // asset.
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, bool>>{{"PANEL.PREFAB", true}, {"NOPE.XML", false}}));
}
