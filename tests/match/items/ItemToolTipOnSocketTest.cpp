// The item tooltip's request for the item, against the test server's match socket.
#include "match/session/UseActionFixture.h"

#include "engine/ui/UILabel.h"
#include "match/items/ItemToolTip.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <vector>

namespace
{

using json = nlohmann::json;

// The base fixture supplies the match socket, and the tests read back the parameters of the
// requests sent through it.
class ItemToolTipOnSocketTest : public match_test::UseActionFixture
{
protected:
    // Builds the tooltip by hand, with its two label children in place before the component is
    // added.
    ItemToolTip* MakeTooltip()
    {
        engine::SceneObject* object = engine::SceneObject::Create("ItemToolTip", uiRoot);
        for (const char* label : {"Name", "Desc"})
            engine::SceneObject::Create(label, object)->AddComponent<engine::ui::UILabel>();
        return object->AddComponent<ItemToolTip>();
    }
};

TEST_F(ItemToolTipOnSocketTest, TheRequestNamesTheItemShownAndGoesOutOnlyInTeamModes)
{
    ItemToolTip* tooltip = MakeTooltip();
    engine::SceneObject* entry = engine::SceneObject::Create("Entry", uiRoot);
    tooltip->Open(match_test::kGun, entry);
    // No team match has been set up yet, so the click must send nothing, even with an item open.
    tooltip->OnClickRequestItem();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(ParamsOf("alertTeam").empty());

    InitMatch(PlayMode::TEAM);
    tooltip->Open(match_test::kBow, entry);
    tooltip->OnClickRequestItem();
    ASSERT_TRUE(Settle());
    // Comparing the whole list also proves that exactly one request went out: the bow's, with no
    // late one for the gun.
    EXPECT_EQ(ParamsOf("alertTeam"), (std::vector<json>{{{"alertType", 17}, {"option1", match_test::kBow}, {"option2", ""}}}));
}

} // namespace
