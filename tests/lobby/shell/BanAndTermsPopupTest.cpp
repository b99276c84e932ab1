// The lobby's ban list and terms popups on their shipped layouts and text, opened through the popup
// manager as the lobby opens them, the ban list against the test server's lobby module: which
// blocks show for which bans, the texts in both languages, and a failed request after a success.
// The clocks are virtual; while a test waits for the server, frames run without moving them.
#include "../../match/session/LobbyRoomFixture.h"

#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/assets/TextAsset.h"
#include "engine/math/Vector3.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "lobby/shell/LobbyShellComponents.h"
#include "lobby/shell/QeUIL_BanPopup.h"
#include "lobby/shell/QeUIL_TermAgreePopup.h"
#include "model/state/QePlayerInfo.h"
#include "services/QeGameManager.h"
#include "support/BoxRecorder.h"
#include "ui/screens/QeUIPopupManager.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace
{

using nlohmann::json;

// SetUp signs in with this id and ServeBans names it as the user whose lists it sets, so the two
// must stay equal for the popup to receive those lists.
constexpr int64_t kMe = 501;
// The mode numbers as the lists carry them, under "bmd" and "bml". The expected texts read 20 as
// 일반대전 and 30 as 랭크대전.
constexpr int32_t kNormal = 20;
constexpr int32_t kRank = 30;
// The "gst" of a mode entry decides whether it counts: 11 puts the mode in the popup's text, while
// 13 leaves the block hidden although the entry is in the list.
constexpr int32_t kStatusBan = 11;
constexpr int32_t kStatusRelease = 13;

// A test sets the entered character and the server's lists first and opens the popup after,
// because the popup asks for the lists when it opens. Each opening is paired with ClosePopup where
// the same popup is opened again.
class BanAndTermsPopupTest : public LobbyServerFixture
{
protected:
    void SetUp() override
    {
        // Made before EnterLobby, which takes it. The fixture keeps its own pointer, since
        // OpenBanPopup tells from this record when a request starts and ends.
        presenter = std::make_shared<vhtest::LoadingBoxRecorder>();
        EnterLobby(presenter);
        RegisterLobbyShellComponents();
        for (const char* bundle : {"/content/common", "/content/lobby"})
            Resources().AddBundle(std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + bundle));
        // The texts as a run has them: the boot table, then the game text over it.
        std::ifstream boot(std::string(VH_SOURCE_DIR) + "/assets/Text/StartGameText.txt", std::ios::binary);
        // The inner parentheses keep this from being parsed as a function declaration. The binary
        // mode keeps the bytes as they are on disk, line ends included.
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(boot)), std::istreambuf_iterator<char>());
        LocalizationDB::StartTextLoad(std::make_shared<engine::TextAsset>("StartGameText.txt", bytes));
        // The Korean expectations of the ban tests rest on this choice; the language test sets its
        // own for each pass.
        LocalizationDB::SetLanguage(SupportLanguage::Korean);
        UseCharacterNames();
        SignIn("Wren", kMe);
    }
    // The text and game tables are reached through static members, so what this test loaded would
    // otherwise still be there for the next one.
    void TearDown() override
    {
        LocalizationDB::ResetForTests();
        GameDB::Clear();
        LeaveLobby();
    }
    // These are process-wide instances. Without the reset, a popup already made or a character
    // entered in one test could show up in the next.
    void ResetManagers() override
    {
        QeGameManager::ResetInstanceForTests();
        QeUIManager::ResetInstanceForTests();
        QeUIPopupManager::ResetInstanceForTests();
        QeNetworkManager::ResetInstanceForTests();
        QePlayerInfo::ResetInstanceForTests();
    }

    // Characters 3 and 17 with names of their own (the game's character text is not shipped here).
    static void UseCharacterNames()
    {
        auto characters = std::make_shared<CharacterDB>();
        for (int32_t cls : {3, 17})
        {
            // Only the number is filled in; the remaining fields keep their defaults. The names
            // come from the text rows merged below.
            CharacterClassData row;
            row.characterNum = cls;
            characters->characterClasses.push_back(row);
        }
        GameDB::character = characters;
        std::string rows;
        // The key holds the class number padded to three digits, so class 3 is found under
        // "Character/Name/003".
        for (const auto& [key, name] : {std::pair{"Character/Name/003", "Ilse"}, std::pair{"Character/Name/017", "Brom"}})
        {
            rows += key;
            // A row is the key followed by 15 columns, each led by the separator, whose three
            // bytes are one UTF-8 character. With the same name in every column, the lookup gives
            // "Ilse" whichever language is set.
            for (int column = 0; column < 15; ++column)
                rows += std::string("\xE2\x94\x83") + name;
            rows += "\n";
        }
        LocalizationDB::Merge(rows);
    }
    // The popup marks this character among the banned: with 3 entered the text has
    // [FF0000FF]Ilse[-], with 17 entered the same ban reads plain Ilse.
    static void Enter(int32_t characterClass)
    {
        Varnholt::Model::Character entered;
        entered.characterClass = characterClass;
        QePlayerInfo::Instance().p_enterCharacter = entered;
    }

    // Epoch milliseconds of the virtual wall clock, moved by some hours.
    static int64_t HoursFromNow(int hours)
    {
        // Taken from the virtual clock, which stands still while a test waits for the server, so a
        // ban from -1 to +1 hours is still running when the answer arrives. For -1 the result is
        // now less 3,600,000 ms.
        const auto now = engine::Services::WallClock()->UtcNow() + std::chrono::hours(hours);
        return std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    }
    static json ModeStatus(int32_t mode, int32_t status)
    {
        // A braced list of pairs that each begin with a string becomes a JSON object. The period
        // surrounds the present, which leaves the status alone to decide whether the mode is
        // banned.
        return {{"bmd", mode}, {"gst", status}, {"bdtm", HoursFromNow(-1)}, {"edtm", HoursFromNow(1)}};
    }
    // An entry goes from a character to its modes, while the popup groups by mode: 3 with {20, 30}
    // and 17 with {20} become a line for 20 with both names and a line for 30 with Ilse.
    static json CharacterBan(int32_t cls, std::vector<int32_t> modes)
    {
        return {{"bml", modes}, {"cls", cls}, {"bdtm", HoursFromNow(-1)}, {"edtm", HoursFromNow(1)}};
    }
    // The server's lists; null leaves a list out of the answer.
    void ServeBans(const json& characterBans, const json& modeStatuses)
    {
        server->Control("POST", "game/lobby",
                        {{"user", {{"unm", kMe}}}, {"characterBanList", characterBans}, {"gameStatusBanList", modeStatuses}});
    }

    // Opens the popup as the ban button does and waits until the answer is in.
    QeUIL_BanPopup& OpenBanPopup()
    {
        QeUIL_BanPopup* popup = QeUIPopupManager::Instance().p_ban();
        EXPECT_NE(popup, nullptr) << logs->Text();
        // Emptied right before the request, so that the comparison below sees what this opening
        // recorded and nothing from an earlier one.
        presenter->loading.clear();
        popup->SetData();
        EXPECT_EQ(presenter->loading, std::vector<std::string>{"show 10"});
        // The loading box goes away after a failed request as well as after an answer, which lets
        // the failure test use this helper too.
        EXPECT_TRUE(PumpUntil([&] { return !presenter->LoadingShown(); }));
        // A frame of zero length gives the layout a chance to follow the new answer before
        // positions are read, without moving the clocks.
        Step(0.0);
        return *popup;
    }
    // Closing is given half a virtual second to finish before the object is expected to be
    // inactive.
    void ClosePopup(QeUIPopup& popup)
    {
        popup.Close();
        RunFor(0.5);
        EXPECT_FALSE(popup.Owner()->ActiveSelf());
    }

    // Text copes with a null result; a caller that uses the result directly needs a name the
    // layout has.
    static engine::SceneObject* In(QeUIPopup& popup, const std::string& name)
    {
        return popup.Owner()->FindDescendant(name);
    }
    // A missing object or label gives a marker such as "<no label Label_Title>". An empty string
    // would not do, as it is the expected text of a hidden block.
    static std::string Text(QeUIPopup& popup, const std::string& name)
    {
        engine::SceneObject* object = In(popup, name);
        auto* label = object != nullptr ? object->GetComponent<engine::ui::UILabel>() : nullptr;
        return label != nullptr ? label->Text() : "<no label " + name + ">";
    }

    std::shared_ptr<vhtest::LoadingBoxRecorder> presenter;
};

// The cases share one popup and their order matters: "modes only" records the first place that
// "characters only" is compared with, and the last case needs both blocks shown just before it.
TEST_F(BanAndTermsPopupTest, EachBlockShowsExactlyWhenTheServerNamesSomethingForIt)
{
    Enter(3);
    // One line per mode, each ended by a line break, with names joined by a comma. Ilse is
    // coloured because character 3 is entered.
    const std::string banned = "일반대전 : [FF0000FF]Ilse[-], Brom\n랭크대전 : [FF0000FF]Ilse[-]\n";
    struct Case
    {
        const char* name;
        json characterBans;
        json modeStatuses;
        bool modeShown;
        bool characterShown;
        std::string modeText;
        std::string characterText;
    };
    // The mode text keeps the order of the server's list: rank sent before normal gives "랭크대전,
    // 일반대전".
    const Case cases[] = {
        {"no lists", nullptr, nullptr, false, false, "", ""},
        {"empty lists", json::array(), json::array(), false, false, "", ""},
        {"a mode status that bans nothing", json::array(), json::array({ModeStatus(kRank, kStatusRelease)}), false,
         false, "", ""},
        {"modes only", json::array(), json::array({ModeStatus(kRank, kStatusBan), ModeStatus(kNormal, kStatusBan)}),
         true, false, "랭크대전, 일반대전", ""},
        {"characters only", json::array({CharacterBan(3, {kNormal, kRank}), CharacterBan(17, {kNormal})}), nullptr,
         false, true, "", banned},
        {"both", json::array({CharacterBan(3, {kNormal, kRank}), CharacterBan(17, {kNormal})}),
         json::array({ModeStatus(kRank, kStatusBan)}), true, true, "랭크대전", banned},
        // After both blocks, neither again: the popup is reused, its blocks follow each answer.
        {"neither after both", json::array(), json::array(), false, false, "", ""},
    };
    // Where the table puts its first shown block.
    std::optional<float> firstPlace;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ServeBans(c.characterBans, c.modeStatuses);
        QeUIL_BanPopup& popup = OpenBanPopup();
        EXPECT_EQ(popup.IsModeBlockShown(), c.modeShown);
        EXPECT_EQ(popup.IsCharacterBlockShown(), c.characterShown);
        EXPECT_EQ(Text(popup, "Label_ModeDesc"), c.modeText);
        EXPECT_EQ(Text(popup, "Label_CharacterDesc"), c.characterText);
        // The table closes up over a hidden block: alone, the character block takes the first place.
        const float modeTop = In(popup, "Mode")->LocalPosition().y;
        const float characterTop = In(popup, "Charater")->LocalPosition().y;
        if (c.modeShown)
            firstPlace = modeTop;
        // A block further down has the smaller y. With the mode block at 0, the character block
        // must lie below -60, which leaves room for the block above it.
        if (c.modeShown && c.characterShown)
            EXPECT_LT(characterTop, modeTop - 60.0f);
        else if (c.characterShown)
        {
            // Stops the test before an empty optional is read, as would happen if no earlier case
            // had shown the mode block.
            ASSERT_TRUE(firstPlace.has_value());
            EXPECT_EQ(characterTop, *firstPlace);
        }
        ClosePopup(popup);
    }
}

// The popup is filled once, then opened twice against failures and once more against a working
// server, with the same object throughout.
TEST_F(BanAndTermsPopupTest, AFailedRequestAfterASuccessKeepsWhatThePopupShowed)
{
    Enter(17);
    ServeBans(json::array({CharacterBan(3, {kRank})}), json::array({ModeStatus(kNormal, kStatusBan)}));
    QeUIL_BanPopup& popup = OpenBanPopup();
    // These are assertions that end the test, because the checks after each failure compare with
    // exactly this state.
    ASSERT_TRUE(popup.IsModeBlockShown());
    ASSERT_EQ(Text(popup, "Label_CharacterDesc"), "랭크대전 : Ilse\n") << "the entered character is not banned";
    ClosePopup(popup);

    // The lists are gone on the server, but the request for them fails: at the HTTP level, and
    // with an envelope error code.
    ServeBans(json::array(), json::array());
    // With empty lists on the server, blocks that are still shown can come only from the earlier
    // success; an answer that got through would have hidden them.
    for (const json& failure : {json{{"status", 500}}, json{{"cod", 9300}, {"msg", "no lists"}}})
    {
        SCOPED_TRACE(failure.dump());
        json script = failure;
        // The failure is bound to this one route and is used up by one request: each pass posts
        // its own, and the opening after the loop succeeds without anything being cleared.
        script["route"] = "/characters/banList";
        server->Control("POST", "game/lobby/fail", script);
        OpenBanPopup();
        EXPECT_TRUE(popup.Owner()->ActiveSelf()) << "it stays open";
        EXPECT_TRUE(popup.IsModeBlockShown());
        EXPECT_TRUE(popup.IsCharacterBlockShown());
        EXPECT_EQ(Text(popup, "Label_ModeDesc"), "일반대전");
        EXPECT_EQ(Text(popup, "Label_CharacterDesc"), "랭크대전 : Ilse\n");
        ClosePopup(popup);
    }

    // The next answer is read again.
    OpenBanPopup();
    // The empty lists posted before the loop arrive now, so both blocks go.
    EXPECT_FALSE(popup.IsModeBlockShown());
    EXPECT_FALSE(popup.IsCharacterBlockShown());
}

TEST_F(BanAndTermsPopupTest, TheFixedTextsFollowTheLanguage)
{
    struct Case
    {
        SupportLanguage language;
        std::vector<std::string> ban;
        std::vector<std::string> terms;
    };
    // The texts stand in the order in which the labels are read below; a new label has to be added
    // at the same place in both.
    const Case cases[] = {
        {SupportLanguage::Korean,
         {"출전 제한 리스트", "게임 모드 금지", "일시적으로 해당 게임 모드를 이용할 수 없습니다.", "캐릭터 금지",
          "일시적으로 해당 캐릭터는 출전할 수 없습니다."},
         {"이용약관", "게임 이용을 위해 이용약관에 동의해 주세요.", "개인정보 보호정책",
          "개인정보 보호정책을 확인하고 동의해 주세요."}},
        {SupportLanguage::English,
         {"Play Restrictions", "Restricted Game Modes", "These game modes are unavailable for now.",
          "Restricted Characters", "These characters cannot enter matches for now."},
         {"Terms of Use", "Please agree to the Terms of Use to play.", "Privacy Policy",
          "Please read and agree to the Privacy Policy."}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.language));
        // A language is chosen before the lobby's popups are made (the change restarts the scene).
        LocalizationDB::SetLanguage(c.language);
        // Drops the popups of the previous pass, so those opened below are made under the new
        // language. References from before this call must not be used after it.
        QeUIPopupManager::Instance().Clear();
        // With no lists both blocks stay hidden, yet their titles can still be read, as the fixed
        // texts do not depend on the answer.
        ServeBans(nullptr, nullptr);
        QeUIL_BanPopup& ban = OpenBanPopup();
        EXPECT_EQ((std::vector<std::string>{Text(ban, "Label_Title"), Text(ban, "Label_ModeTitle"),
                                            Text(ban, "Label_ModeSubTitle"), Text(ban, "Label_CharacterTitle"),
                                            Text(ban, "Label_CharacterSubTitle")}),
                  c.ban);
        ClosePopup(ban);

        QeUIL_TermAgreePopup* terms = QeUIPopupManager::Instance().p_termAgree();
        ASSERT_NE(terms, nullptr) << logs->Text();
        // Unlike the ban list, this opening is followed by a single frame and no wait for the
        // server.
        terms->SetData();
        Step(0.0);
        EXPECT_EQ((std::vector<std::string>{Text(*terms, "Label_AccessTermsTitle"), Text(*terms, "Label_AccessTerms"),
                                            Text(*terms, "Label_PrivacyPolicyTitle"),
                                            Text(*terms, "Label_PrivacyPolicy")}),
                  c.terms);
        ClosePopup(*terms);
    }
}

TEST_F(BanAndTermsPopupTest, TheTermsPopupLaysItsTablesOutAtEachOpeningAndClosesLikeAnyPopup)
{
    QeUIL_TermAgreePopup* terms = QeUIPopupManager::Instance().p_termAgree();
    ASSERT_NE(terms, nullptr) << logs->Text();
    EXPECT_EQ(QeUIPopupManager::Instance().p_termAgree(), terms) << "made once";
    terms->SetData();
    Step(0.0);
    EXPECT_TRUE(terms->Owner()->ActiveSelf());
    EXPECT_EQ(QeUIPopupManager::Instance().ActivePopups(), std::vector<QeUIPopup*>{terms});
    // Each text sits below its title.
    for (const auto& [title, text] : {std::pair{"Label_AccessTermsTitle", "Label_AccessTerms"},
                                      std::pair{"Label_PrivacyPolicyTitle", "Label_PrivacyPolicy"}})
        EXPECT_LT(In(*terms, text)->LocalPosition().y, In(*terms, title)->LocalPosition().y - 30.0f) << text;

    // Whatever moved the rows, the next opening lays both tables out again.
    std::vector<engine::Vector3> laidOut;
    for (const char* name : {"Label_AccessTermsTitle", "Label_AccessTerms", "Label_PrivacyPolicyTitle", "Label_PrivacyPolicy"})
    {
        laidOut.push_back(In(*terms, name)->LocalPosition());
        // Moves each row well away from its place, so the comparison after reopening can succeed
        // only if the tables were laid out again.
        In(*terms, name)->SetLocalPosition({300, -500, 0});
    }
    ClosePopup(*terms);
    terms->SetData();
    Step(0.0);
    // Positions are matched by index, so this loop has to name the labels in the same order as the
    // one that stored them.
    size_t index = 0;
    for (const char* name : {"Label_AccessTermsTitle", "Label_AccessTerms", "Label_PrivacyPolicyTitle", "Label_PrivacyPolicy"})
    {
        const engine::Vector3 again = In(*terms, name)->LocalPosition();
        EXPECT_NEAR(again.x, laidOut[index].x, 0.01f) << name;
        EXPECT_NEAR(again.y, laidOut[index].y, 0.01f) << name;
        ++index;
    }

    // The back key closes it.
    EXPECT_TRUE(QeUIPopupManager::Instance().OnBack());
    // The same closing time as in ClosePopup, which is not used here because it would call Close
    // itself and hide whether the back key did.
    RunFor(0.5);
    EXPECT_FALSE(terms->Owner()->ActiveSelf());
    // The popup must leave the manager's list as well as become inactive.
    EXPECT_TRUE(QeUIPopupManager::Instance().ActivePopups().empty());
}

} // namespace
