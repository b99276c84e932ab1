// The target picker's preset groups asked of the test server's game API when the player state
// holds none: one quiet request, the answer kept by the panel alone, and a failure that leaves
// the panel without groups.
#include "NavigatorTargetListFixture.h"
#include "data/text/LocalizationDB.h"
#include "net/api/ApiConstants.h"
#include "net/api/IApiErrorPresenter.h"
#include "net/http/HttpRequestFactory.h"
#include "support/ApiOnTestServer.h"
#include "support/QuietApiErrorPresenter.h"
#include "ui/kit/ButtonProperty.h"

#include <gtest/gtest.h>

namespace
{

class LoadingCounter final : public vhtest::QuietApiErrorPresenter
{
public:
    int loadings = 0;
    void ShowLoading(double) override { ++loadings; }
};

class NavigatorPresetLoadTest : public match_test::NavigatorTargetListFixture
{
protected:
    void SetUp() override
    {
        NavigatorTargetListFixture::SetUp();
        Morwick::Http::HttpRequestFactory::ResetForTests();
        ApiConstants::ResetForTests();
        vhtest::UseApiOn(server());
        IApiErrorPresenter::Install(presenter);
        (void)server().Control("POST", "game/navpreset", {{"prefix", "/api"}});
    }
    void TearDown() override
    {
        NavigatorTargetListFixture::TearDown();
        IApiErrorPresenter::Install(nullptr);
        ApiConstants::ResetForTests();
        Morwick::Http::HttpRequestFactory::ResetForTests();
    }

    static size_t Requests() { return server().Control("GET", "game/navpreset")["requests"].size(); }
    // Opens the panel and runs frames until its request has been answered.
    void OpenAndWait()
    {
        MakeList();
        list->Open();
        ASSERT_TRUE(PumpUntil([this] { return list->p_presetGroups().has_value() || failed(); }));
        Advance(0.5);
    }
    bool failed() const { return WarningsWith("[NavigatorTargetList] the preset groups could not be loaded") > 0; }

    std::shared_ptr<LoadingCounter> presenter = std::make_shared<LoadingCounter>();
};

TEST_F(NavigatorPresetLoadTest, TheGroupsAreAskedForOnceWithoutTheOverlayAndKeptByThePanelAlone)
{
    OpenAndWait();
    EXPECT_EQ(Requests(), 1u);
    EXPECT_EQ(presenter->loadings, 0);
    ASSERT_TRUE(list->p_presetGroups().has_value());
    const std::vector<NavPresetGroup>& groups = *list->p_presetGroups();
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[1].groupId, 12);
    ASSERT_TRUE(groups[1].presets.has_value());
    EXPECT_EQ(groups[1].presets->size(), 3u);
    EXPECT_FALSE(QePlayerInfo::Instance().p_presetGroups.has_value()) << "the player state is untouched";

    // The fixture's first group is empty: the dictionary shows, the preset page says so.
    EXPECT_TRUE(list->p_isDictionaryTabShown());
    EXPECT_TRUE(list->p_emptyPreset()->ActiveSelf());
    EXPECT_EQ(list->p_groupName(0), "Start");
    EXPECT_EQ(list->p_groupName(1), LocalizationDB::Dynamic("즐겨찾기"));
    EXPECT_EQ(list->p_groupName(2), "Blades");
    EXPECT_FALSE(list->p_groupTab(3)->ActiveSelf());

    // The nameless group: its item of the other map is marked and cannot be chosen; its item-0
    // slot is an empty frame.
    list->SetTypeButton("preset");
    ButtonProperty tab;
    tab.optionNumber = 1;
    list->OnClickGroupTab(&tab);
    EXPECT_EQ(ShownPresets(), (std::vector<int32_t>{7101, 0, 7102, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(list->p_presetItem(2).p_isUnableToUseShown());
    ButtonProperty slot;
    slot.optionNumber = 2;
    list->OnClickPresetItem(&slot);
    EXPECT_FALSE(navigator->IsExistTarget());
    slot.optionNumber = 0;
    list->OnClickPresetItem(&slot);
    EXPECT_TRUE(navigator->IsTarget(7101));

    // Showing the panel again asks nothing more.
    list->OnClckClose();
    Advance(0.5);
    list->Open();
    Advance(0.5);
    EXPECT_EQ(Requests(), 1u);
}

TEST_F(NavigatorPresetLoadTest, AFailedRequestIsLoggedAndLeavesThePanelWithoutGroups)
{
    struct Case
    {
        const char* name;
        nlohmann::json failure;
        // The HTTP layer itself tries a cut connection again; the panel asks once.
        size_t requests;
    };
    const std::vector<Case> cases{
        {"an HTTP error", {{"status", 503}}, 1},
        {"a refused envelope", {{"cod", 500}, {"msg", "presets unavailable"}}, 1},
        {"a cut connection", {{"destroy", true}, {"times", 0}}, 3},
    };
    Equip(1001);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        (void)server().Control("POST", "game/navpreset", {{"prefix", "/api"}});
        (void)server().Control("POST", "game/navpreset/fail", c.failure);
        const int32_t before = WarningsWith("[NavigatorTargetList] the preset groups could not be loaded");
        MakeList();
        list->Open();
        // A cut connection is tried again after a pause on the game clock.
        const bool ended = vhtest::PumpUntil(
            [&] { return WarningsWith("[NavigatorTargetList] the preset groups could not be loaded") > before; },
            [this] { Step(0.05); });
        ASSERT_TRUE(ended);
        Advance(0.5);
        EXPECT_EQ(Requests(), c.requests);
        EXPECT_FALSE(list->p_presetGroups().has_value());
        EXPECT_FALSE(QePlayerInfo::Instance().p_presetGroups.has_value());
        EXPECT_TRUE(list->p_isDictionaryTabShown()) << "the dictionary keeps working";
        EXPECT_FALSE(list->p_targetItemList().empty());
        EXPECT_EQ(presenter->loadings, 0);
        // A later showing does not ask again.
        list->OnClckClose();
        Advance(0.5);
        list->Open();
        Advance(0.5);
        EXPECT_EQ(Requests(), c.requests);
        engine::DestroyImmediate(list->Owner());
        Step(0.0);
    }
}

TEST_F(NavigatorPresetLoadTest, AnAnswerForAPanelAlreadyGoneIsDropped)
{
    MakeList();
    list->Open();
    engine::DestroyImmediate(list->Owner());
    list = nullptr;
    ASSERT_TRUE(PumpUntil([] { return Requests() == 1u; }));
    Advance(0.5);
    EXPECT_FALSE(QePlayerInfo::Instance().p_presetGroups.has_value());
}

} // namespace
