// The road tests' reading of the client's log for missing content (RoadProgram.h): which lines it
// takes as a gap the player meets, and which it leaves, over lines of the forms the client logs.

#include "RoadProgram.h"

#include <gtest/gtest.h>

namespace
{

TEST(RoadMissingContent, ReportsTheLinesOfMissingContentAndLeavesTheRest)
{
    struct Case
    {
        const char* line;
        bool missing;
    };
    const Case cases[] = {
        {"E  Not Found File!!! : CHARFULL_00402.PNG", true},
        {"E Resource is null - CharFull_00402.png", true},
        {"E [TemplateRegistry] no template named 'UIG_Door'", true},
        {"E [ObjectTemplate] 'UIL_Lobby' /Tab: the included template 'UIC_Tab' does not exist; the object "
         "keeps only "
         "its own parts",
         true},
        {"E [QeResourceManager] LoadAtlas: the template StatusIcons carries no atlas", true},
        {"W [ClientFrontEnd] missing picture StatusIcons/SkillIcon_1102 at UI_Root/Camera/UIB_Battle/x/icon",
         true},
        {"E [LocalizationDB] {0}(을)를 [FCF967]공격![-]", true},
        {"D [LocalizationDB] Failed to find string Concept/Skin_Name/00101", true},
        {"E [TessTableBackGround] no sprite at \"Bg\" for Row", true},
        {"W [Render] the texture 'Setting_Slider_Fill' of 'UI_Root/Camera/UIL_SettingPopup/Fill' is missing; it "
         "is drawn as a marked box",
         true},
        // The text lookup's other lines, the numbered lists' last probe, and ordinary log lines.
        {"E [LocalizationDB] ERROR key = X : the row has no text for Thai", false},
        {"E [LocalizationDB] StringFormat {0} : a placeholder has no argument", false},
        {"D [LocalizationDB] merging time  = 0.1", false},
        {"D [LocalizationDB] Failed to find string lobby_scenario/record/select_3", false},
        {"I [Ingame_Socket.WinStart] winner Player", false},
    };
    for (const Case& c : cases)
    {
        const std::vector<std::string> found = road_program::MissingContent({c.line});
        EXPECT_EQ(found.size(), c.missing ? 1u : 0u) << c.line;
    }
}

} // namespace
