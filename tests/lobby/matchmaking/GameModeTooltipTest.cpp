/*
 * Checks the wording and the layout that the normal matching tiers get in the lobby. The first
 * test calls the mode helpers directly and needs no scene. The others share a fixture that builds
 * a tooltip tree by hand, calls SetSummary with a play mode, a league and a flag that adds the
 * free-trial note, and then reads both the entries the tooltip built and the rows it filled. The
 * text rows are supplied here, so the expected tier names and notes do not depend on the shipped
 * texts.
 */
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "lobby/matchmaking/LobbyGameModeTooltip.h"
#include "lobby/matchmaking/NormalMatchingModeExt.h"
#include "model/TextRows.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
namespace M = Varnholt::Model;

// Normal1 caps at 2, so grade 2 gets no note and grade 3 does. Normal5 and None have no cap, so
// even grade 5 gets an empty string.
TEST(NormalMatchingModeExtTest, TheCapNoteNamesTheCapOnlyAboveIt)
{
    struct Case
    {
        M::NormalMatchingMode mode;
        int grade;
        std::string note;
    };
    const std::string cap2 = "Above 2 stars you enter as 2.";
    const std::string cap3 = "Above 3 stars you enter as 3.";
    const std::string cap4 = "Above 4 stars you enter as 4.";
    // The key is the Korean text itself, with the backslash and the n as two separate characters;
    // it has to match the spelling the code looks up.
    ScopedTextRows texts({{"{0}성을 넘는 캐릭터는\\n모두 {0}성으로 바뀌어 출전해요!", "Above {0} stars you enter as {0}."}});
    for (const Case& c : {Case{M::NormalMatchingMode::Normal1, 2, ""}, Case{M::NormalMatchingMode::Normal1, 3, cap2},
                          Case{M::NormalMatchingMode::Normal2, 5, cap2}, Case{M::NormalMatchingMode::Normal3, 3, ""},
                          Case{M::NormalMatchingMode::Normal3, 4, cap3}, Case{M::NormalMatchingMode::Normal4, 5, cap4},
                          Case{M::NormalMatchingMode::Normal5, 5, ""}, Case{M::NormalMatchingMode::None, 5, ""}})
        EXPECT_EQ(NormalMatchingModeExt::IsSublatedToEnter(c.mode, c.grade), c.note)
            << static_cast<int>(c.mode) << " grade " << c.grade;
    EXPECT_EQ(NormalMatchingModeExt::GetLimitedStar(M::NormalMatchingMode::Normal2), "★★ LIMITED");
    EXPECT_EQ(NormalMatchingModeExt::GetLimitedStar(M::NormalMatchingMode::Normal5), "UNLIMITED");
    EXPECT_EQ(NormalMatchingModeExt::GetName(M::NormalMatchingMode::None), "");
}

// A tooltip of three rows, each with a main and a sub label 30 high and no line spacing.
class GameModeTooltipTest : public engine::EngineFixture
{
protected:
    // The tooltip component goes on last, when the background, the Summaries node and its three
    // rows already hang beneath the root.
    void SetUp() override
    {
        root = engine::SceneObject::Create("Tooltip");
        engine::SceneObject* background = engine::SceneObject::Create("Background");
        background->SetParent(root);
        // The height of 10 is far from the expected 250, so a background that was never resized
        // would show; the width of 400 has to survive.
        background->AddComponent<engine::ui::UISprite>()->SetDimensions(400, 10);
        engine::SceneObject* summaries = engine::SceneObject::Create("Summaries");
        summaries->SetParent(root);
        for (int i = 0; i < 3; ++i)
        {
            engine::SceneObject* row = engine::SceneObject::Create("Entry_" + std::to_string(i));
            row->SetParent(summaries);
            // An x other than zero reveals whether stacking the rows also moves them sideways.
            row->SetLocalPosition({12.0f, 0.0f, 0.0f});
            for (const char* name : {"Label_Main", "Label_Sub"})
            {
                engine::SceneObject* label = engine::SceneObject::Create(name);
                label->SetParent(row);
                label->AddComponent<engine::ui::UILabel>()->SetDimensions(300, 30);
            }
            row->AddComponent<LobbyGameModeTootipEntry>();
        }
        tooltip = root->AddComponent<LobbyGameModeTooltip>();
    }

    // Hidden rows are skipped, because a row filled by an earlier SetSummary may still hold its
    // old text.
    std::vector<std::string> ShownMainTexts() const
    {
        std::vector<std::string> shown;
        for (const auto& row : tooltip->summaries())
            if (row->Owner()->ActiveSelf())
                shown.push_back(row->mainDesc()->Text());
        return shown;
    }

    engine::SceneObject* root = nullptr;
    LobbyGameModeTooltip* tooltip = nullptr;
    // As a member, the table is in force from before SetUp until after TearDown. In the reward
    // text {0} takes a tier name and {1} a colour.
    ScopedTextRows texts{{{"입문", "Starter"},
                          {"초보", "Novice"},
                          {"숙련", "Skilled"},
                          {"2성(★★)이하의\\n캐릭터들과 싸웁니다", "Up to 2 stars"},
                          {"3성(★★★)이하의\\n캐릭터들과 싸웁니다.", "Up to 3 stars."},
                          {"모든 등급의\\n캐릭터들과 싸웁니다.", "Every grade."},
                          {"{0} 입장시\\n금화 [{1}]50%[-] 추가 지급\\n경험치 [{1}]30%[-] 추가 지급", "{0}: [{1}]more[-]"},
                          {"무료 체험 캐릭터는\\n최고등급으로 출전됩니다.", "Free trial"}}};
};

TEST_F(GameModeTooltipTest, TheNormalModeListsTheLeaguesTiersAndTheirReward)
{
    struct Case
    {
        int league;
        std::vector<std::string> rows;
    };
    // League 8 lies in two tiers: the lower is listed first and the reward names the higher,
    // Novice. Leagues 2 and 30 lie in one tier and get no reward row.
    const std::vector<Case> cases{
        {2, {"[ffffff]Starter: Up to 2 stars"}},
        {8, {"[ffffff]Starter: Up to 2 stars", "[ffffff]Novice: Up to 3 stars.", "[ffffff]Novice: [eb3d3e]more[-]"}},
        {30, {"[ffffff]Skilled: Every grade."}},
    };
    for (const Case& c : cases)
    {
        // One tooltip is refilled for each league, so league 30 must also hide two of the three
        // rows league 8 used.
        tooltip->SetSummary(PlayMode::NORMAL, static_cast<M::League>(c.league), false);
        EXPECT_EQ(ShownMainTexts(), c.rows) << "league " << c.league;
        const SummaryEntry& first = tooltip->entries().front();
        EXPECT_EQ(first.entryType, SummaryEntryType::Mode);
        EXPECT_FALSE(first.subText.empty()) << "a tier's row names its leagues";
    }
}

TEST_F(GameModeTooltipTest, RowsStackDownwardsAndTheBackgroundFitsThem)
{
    tooltip->SetSummary(PlayMode::NORMAL, static_cast<M::League>(8), false);
    const auto& rows = tooltip->summaries();
    // Two tier rows of main and sub line (60 each) and the reward row without a sub line (30).
    EXPECT_FLOAT_EQ(rows[0]->Owner()->LocalPosition().y, -25.0f);
    // A gap of 25 lies above each row: 25 + 60 + 25 gives 110, and 110 + 60 + 25 gives 195.
    EXPECT_FLOAT_EQ(rows[1]->Owner()->LocalPosition().y, -110.0f);
    EXPECT_FLOAT_EQ(rows[2]->Owner()->LocalPosition().y, -195.0f);
    EXPECT_FLOAT_EQ(rows[0]->Owner()->LocalPosition().x, 12.0f) << "x is kept";
    EXPECT_EQ(rows[0]->subDesc()->Text(), std::string("[4BAFEFFF]") + tooltip->entries()[0].subText);
    EXPECT_FLOAT_EQ(rows[0]->subDesc()->Owner()->LocalPosition().y, -30.0f) << "right under the main line";
    // The last row starts at 195, is 30 high and has 25 left beneath it: 195 + 30 + 25 = 250.
    EXPECT_EQ(root->FindDescendant("Background")->GetComponent<engine::ui::UISprite>()->Height(), 250);
    EXPECT_EQ(root->FindDescendant("Background")->GetComponent<engine::ui::UISprite>()->Width(), 400);
    EXPECT_FLOAT_EQ(root->FindDescendant("Summaries")->LocalPosition().y, 25.0f);
}

TEST_F(GameModeTooltipTest, EntriesBeyondTheRowsAndOtherModesShowNothingMore)
{
    // Two tiers, the reward and the free-trial note: four entries for three rows.
    tooltip->SetSummary(PlayMode::NORMAL, static_cast<M::League>(8), true);
    // The entry list is not cut to the number of rows; the fourth entry stays in it without being
    // displayed.
    EXPECT_EQ(tooltip->entries().size(), 4u);
    EXPECT_EQ(ShownMainTexts().size(), 3u);

    // Two entries follow four here, so the third row has to be switched off again.
    tooltip->SetSummary(PlayMode::NORMAL, static_cast<M::League>(30), true);
    EXPECT_EQ(ShownMainTexts(), (std::vector<std::string>{"[ffffff]Skilled: Every grade.", "[ffffff]Free trial"}));

    tooltip->SetSummary(PlayMode::TOURNURMENT, static_cast<M::League>(30), false);
    ASSERT_EQ(ShownMainTexts().size(), 1u);
    EXPECT_EQ(tooltip->entries()[0].entryType, SummaryEntryType::Mode);

    // Rank yields no entries: the row left from the call before has to go, and the empty list is
    // logged.
    tooltip->SetSummary(PlayMode::RANK, static_cast<M::League>(30), false);
    EXPECT_TRUE(ShownMainTexts().empty());
    EXPECT_NE(logs->Text().find("[SortEntries] does not exist entries"), std::string::npos);
}
} // namespace
