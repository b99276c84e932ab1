/*
 * Drives the chat panel, the emoji picker and the smart command inside a running match and checks
 * three results: the lines the chat keeps, what its widgets show, and the "chat" messages the test
 * server received. A test calls StartMatch to build the panels under screen, acts on them, calls
 * Settle when a message may be on its way, then compares ChatsSent or the kept lines. Kept lines
 * run newest first, so the front is the latest. A test that plays several matches destroys screen,
 * clears the pointer and steps once before the next StartMatch.
 */
#include "../session/MatchActionFixture.h"
#include "MatchTemplates.h"
#include "data/GameDB.h"
#include "data/tables/FieldTypeDB.h"
#include "data/text/LocalizationDB.h"
#include "data/text/SwearWordManager.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/platform/FakeServices.h"
#include "engine/runtime/ComponentFactory.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "match/Ingame.h"
#include "match/hud/ChatLog.h"
#include "match/hud/ChattingManager.h"
#include "match/hud/Ingame_Emoji.h"
#include "match/hud/Ingame_SmartCommand.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "model/TextRows.h"
#include "resources/QeResourceManager.h"
#include "ui/kit/TessTweenButton.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace
{

namespace M = Varnholt::Model;
using nlohmann::json;

// Code of the only row in the field table SetUp builds. Lines that carry it as their subtype are
// expected to name "Church".
constexpr int32_t kArea = 7;
// Used both as the localized text in SetUp and as the kept line that tests count, so the two
// cannot drift apart.
const std::string kLimit = "Too many messages. Try again in a moment.";

// The chat, the emoji picker and the smart command from their templates on a match of "Ansel",
// connected to the scripted test server, which accepts every "chat".
class MatchChatTest : public match_test::MatchActionFixture
{
protected:
    void SetUp() override
    {
        MatchActionFixture::SetUp();
        match_test::UseMatchTemplates();
        // A kind may already be in the factory, from the template setup or an earlier test in the
        // same process, so Register runs only for a kind that is not there yet.
        for (const char* kind : {"ChattingManager", "Ingame_Emoji", "Ingame_SmartCommand"})
            ASSERT_TRUE(engine::ComponentFactory::Contains(kind) || Register(kind));
        FieldTypeDB::Model fields;
        FieldTypeData field;
        field.code = kArea;
        fields.fields.push_back(field);
        GameDB::fieldType = std::make_shared<const FieldTypeDB>(std::move(fields));
        // The keys are the Korean source texts, mapped to short English ones that the tests can
        // compare. The field skill text puts {1} before {0} on purpose: the area is argument 0 and
        // the skill argument 1, which gives "Peace zone covers Church", so swapped arguments would
        // show.
        LoadTextRows({{"Concept/Map_Name/CHURCH", "Church"},
                      {"랭크대전", "Ranked"},
                      {"하고 싶은 말을 입력해주세요", "Type here"},
                      {"{0}(은)는 채팅이 불가능합니다", "No chat in {0}"},
                      {"피스존", "Peace zone"},
                      {"불이야!", "Fire in {0}!"},
                      {"일정시간동안공통필드스킬입니다", "{1} covers {0}"},
                      {"누군가가 해킹을 시도하고있습니다.", "Someone is hacking."},
                      {"비정상적인접근행위가감지", "Unusual access in {0}."},
                      {"유언은 2번까지만 입력할 수 있습니다.", "Only two last words."},
                      {"밝고 아름다운 채팅창을 만들어 보아요.", "Keep it friendly."},
                      {"메시지 숫자를 초과했습니다. 잠시 후에 시도해주세요.", kLimit}});
        ConnectMatch();
        // The scripted answer to "chat" is an empty result, so a message that gets past the local
        // rules is accepted.
        Scenario({{"chat", {{"result", json::object()}}}});
        // Tests start from a match in play. LastWordsAndRestrictedChatFollowTheLocalRules switches
        // to PLAYEND to turn the player's lines into last words.
        QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYING);
    }
    void TearDown() override
    {
        // The panels go first, and the step below lets that destruction run while Ingame::inst
        // still exists. Only then is the match itself dropped.
        if (screen != nullptr)
            engine::Destroy(screen);
        Step(0.0);
        Ingame::inst.reset();
        GameDB::Clear();
        LocalizationDB::ResetForTests();
        // The flag sits on a shared instance and outlives the fixture. A test that stops early on
        // a failed assertion could otherwise leave a win behind for the next one.
        QeNetworkManager::Instance().isGameWin = false;
        MatchActionFixture::TearDown();
        QeResourceManager::ResetInstanceForTests();
        TessTweenButton::ResetStaticsForTests();
    }
    // Any name other than the first two ends up as the smart command, so a further kind in SetUp's
    // list needs its own branch here.
    static bool Register(const std::string& kind)
    {
        if (kind == "ChattingManager")
            return engine::ComponentFactory::Register<ChattingManager>(kind);
        if (kind == "Ingame_Emoji")
            return engine::ComponentFactory::Register<Ingame_Emoji>(kind);
        return engine::ComponentFactory::Register<Ingame_SmartCommand>(kind);
    }

    // Instantiates the template under screen and returns the T on its root object. A missing
    // template gives null with a recorded failure, and StartMatch asserts on the pointer
    // afterwards.
    template <class T> T* Make(const char* layoutName)
    {
        auto layout = QeResourceManager::Instance().LoadPrefab(layoutName, QeE_PRELOAD_TYPE::None);
        // EXPECT, because a fatal ASSERT can only be used in a function that returns void.
        EXPECT_NE(layout, nullptr);
        if (layout == nullptr)
            return nullptr;
        return layout->Instantiate(screen)->GetComponent<T>();
    }

    // A match of that mode for Ansel, and the three panels made; the chat is not open.
    void StartMatch(PlayMode mode = PlayMode::NORMAL, bool chatRestricted = false)
    {
        M::MyInfoData data;
        data.mode = static_cast<int32_t>(mode);
        data.userNum = 1;
        data.userNick = "Ansel";
        data.SetChatRestricted(chatRestricted);
        M::FieldCharacter me;
        me.userNickname = "Ansel";
        data.fieldCharacter = me;
        Ingame::Init(data);
        // Has to follow Ingame::Init, since the player is reached through Ingame::inst.
        Ingame::inst->player().UpdateFieldCharacter(&me);
        screen = engine::SceneObject::Create("Screen");
        chat = Make<ChattingManager>("UIB_Chatting");
        emoji = Make<Ingame_Emoji>("UIB_Emoji");
        smart = Make<Ingame_SmartCommand>("UIB_SmartCommand");
        ASSERT_NE(chat, nullptr);
        ASSERT_NE(emoji, nullptr);
        ASSERT_NE(smart, nullptr);
        // A frame of no duration, so the new components have been through one update before a test
        // touches them.
        Step(0.0);
    }
    // Runs one frame of no time and one of 0.2 s after opening, so the line objects are read only
    // once the panel has had time to fill them.
    void OpenChat()
    {
        chat->open();
        Step(0.0);
        Step(0.2);
    }
    // Frames of 0.05 s for that long.
    void Advance(double seconds)
    {
        // Adding 0.5 before the cast rounds to the nearest frame count: 1.0 s gives 20 frames even
        // if the division lands just below 20.
        for (int frame = 0; frame < static_cast<int>(seconds / 0.05 + 0.5); ++frame)
            Step(0.05);
    }
    // Goes through the match's event manager and not the chat itself, so it also covers the route
    // by which match events reach the kept lines, whether the chat is open or closed.
    static void Line(const std::string& text)
    {
        Ingame::inst->eventManager().MakeActionLog(AllLogType::LOG, text);
    }
    // What the line objects show, in display order ("" for a hidden one).
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> shown;
        for (const auto& ref : chat->p_logs())
        {
            // A lost object, a hidden one and one without a label all become "", so the result
            // keeps one entry per line object and an index still means a place.
            const ChatLog* log = ref.Get();
            shown.push_back(log != nullptr && log->Owner()->ActiveSelf() && log->p_message() != nullptr
                                ? log->p_message()->Text()
                                : std::string());
        }
        return shown;
    }
    // Returns the parameters of every "chat" received so far, in order, and leaves other methods
    // out. The list is not cleared between matches of one test, so a test that repeats matches has
    // to skip the earlier part.
    static std::vector<json> ChatsSent()
    {
        std::vector<json> params;
        for (const auto& envelope : Received())
            if (envelope.value("method", "") == "chat")
                params.push_back(envelope.value("param", json::object()));
        return params;
    }
    // The expected parameters with the chat type as its number: 0 for a plain line, 7 for hacking,
    // 10 for emoji. Whole objects are compared, so an extra or missing key fails too.
    static json Chat(const std::string& message, int32_t type, int32_t subType = 0)
    {
        return {{"message", message}, {"chatType", type}, {"chatSubType", subType}};
    }
    // Compares the whole kept text, so colour tags and the sender prefix have to be part of the
    // argument.
    int CountKept(const std::string& text) const
    {
        int n = 0;
        for (const ChatParagraph& line : chat->p_paragraphs())
            n += line.chatLog == text ? 1 : 0;
        return n;
    }
    // Looks the button up by emoji type, without the set suffix: "Hello" finds Emoji_Hello
    // although it may send "Hello_default". Gives null when the object or its button is absent.
    engine::ui::UIButton* EmojiButton(const std::string& type) const
    {
        engine::SceneObject* object = emoji->Owner()->Find("More/Grid/Emoji_" + type);
        return object != nullptr ? object->GetComponent<engine::ui::UIButton>() : nullptr;
    }

    engine::ScopedFakeServices services;
    // Parent of the three panels, so the pointers below are valid only as long as it lives. Null
    // tells TearDown that the test has already destroyed it.
    engine::SceneObject* screen = nullptr;
    ChattingManager* chat = nullptr;
    Ingame_Emoji* emoji = nullptr;
    Ingame_SmartCommand* smart = nullptr;
};

// ---- Kept lines and the recycled objects ----

TEST_F(MatchChatTest, TheHundredAndFirstLineDropsTheOldestAndOpeningShowsTheNewestTwenty)
{
    StartMatch();
    for (int i = 0; i <= 100; ++i)
        Line("line " + std::to_string(i));
    ASSERT_EQ(chat->p_paragraphs().size(), 100u);
    EXPECT_EQ(chat->p_paragraphs().front().chatLog, "line 100");
    EXPECT_EQ(chat->p_paragraphs().back().chatLog, "line 1");

    OpenChat();
    const std::vector<std::string> shown = Shown();
    ASSERT_EQ(shown.size(), 20u);
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i], "line " + std::to_string(100 - i)) << i;
    // Line objects are named by their place in two digits, from "00" to "19".
    EXPECT_EQ(chat->p_logs().front()->Owner()->Name(), "00");
    EXPECT_TRUE(chat->p_scrolling());

    // A line arriving while the chat is open comes first and is highlighted until it closes.
    Line("fresh");
    Step(0.2);
    EXPECT_EQ(Shown().front(), "fresh");
    EXPECT_TRUE(chat->p_logs().front()->p_highlighted());
    // The highlight has to be gone as soon as close returns, since no frame runs in between.
    chat->close();
    EXPECT_FALSE(chat->p_logs().front()->p_highlighted());
}

TEST_F(MatchChatTest, ScrollingRecyclesOnlyWhenMoreThanTwentyLinesAreKept)
{
    // index is how many lines the window is expected to have moved towards older ones after the
    // scroll, and topLine is the text then shown by the last object, the topmost on screen.
    struct Case
    {
        int lines;
        int index;
        std::string topLine;
    };
    for (const Case& c : {Case{20, 0, "line 0"}, Case{21, 1, "line 0"}, Case{5, 0, ""}})
    {
        SCOPED_TRACE(c.lines);
        StartMatch();
        for (int i = 0; i < c.lines; ++i)
            Line("line " + std::to_string(i));
        OpenChat();
        EXPECT_EQ(chat->p_scrolling(), c.lines > 20);
        // Older lines lie above: the view moves down until the top object comes inside.
        chat->p_scrollView()->MoveRelative({0.0f, -700.0f, 0.0f});
        EXPECT_EQ(chat->p_index(), c.index);
        EXPECT_EQ(Shown().back(), c.topLine);
        if (c.lines == 21)
        {
            // The first object went to the end; the objects are renamed by their new places.
            EXPECT_EQ(chat->p_logs().back()->Owner()->Name(), "19");
            EXPECT_EQ(Shown().front(), "line 19");
            // Scrolling back to the newest line brings the newest in again.
            chat->p_scrollView()->MoveRelative({0.0f, 700.0f, 0.0f});
            EXPECT_EQ(chat->p_index(), 0);
            EXPECT_EQ(Shown().front(), "line 20");
        }
        // Each case needs an empty chat. The step lets the old panels go before the next
        // StartMatch replaces the match they belong to.
        engine::Destroy(screen);
        screen = nullptr;
        Step(0.0);
    }
}

// ---- Line types ----

TEST_F(MatchChatTest, EachMessageTypeBecomesItsLine)
{
    StartMatch();
    // line is the full kept text with its colour tags. emoji holds the raw text for spoken and
    // emoji lines and stays empty for the lines composed from localized text or hacking reports.
    struct Case
    {
        const char* name;
        ChatType type;
        std::string chat;
        int32_t subType;
        AllLogType logType;
        std::string line;
        std::string emoji;
    };
    // Subtype 0 means no area, so an emoji gives "Bram : ", while kArea gives "Bram : Church "
    // with a trailing space. A skill without a text of its own, such as SMOKE, fills {1} with
    // nothing, which leaves the space in front of "covers".
    const Case cases[] = {
        {"plain", ChatType::NONE, "hi", 0, AllLogType::LOG, "Bram : hi", "hi"},
        {"team", ChatType::TEAM, "go", 0, AllLogType::LOG, "Bram : go", "go"},
        {"notice, red", ChatType::NOTICE, "hey", 0, AllLogType::LOG, "[ff0000]Bram : hey[-]", "hey"},
        {"last word, red", ChatType::DEADWORD, "bye", 0, AllLogType::LOG, "[ff0000]Bram : bye[-]", "bye"},
        {"hacking 1", ChatType::Hacking, "HackMsg1", 0, AllLogType::LOG, "[ff0000]Someone is hacking.[-]", ""},
        {"hacking 2", ChatType::Hacking, "HackMsg2", kArea, AllLogType::LOG, "[ff0000]Unusual access in Church.[-]",
         ""},
        {"hacking, other text", ChatType::Hacking, "odd", 0, AllLogType::LOG, "[ff0000]odd[-]", ""},
        {"fire", ChatType::Public, "ARSON", kArea, AllLogType::LOG, "[FFFFFF]Fire in Church![-]", ""},
        {"peace zone", ChatType::Public, "PEACEMAKER_TEAM", kArea, AllLogType::LOG,
         "[FFFFFF]Peace zone covers Church[-]", ""},
        {"other field skill", ChatType::Public, "SMOKE", kArea, AllLogType::LOG, "[FFFFFF] covers Church[-]", ""},
        {"emoji, no area", ChatType::Emoji, "Hello_default", 0, AllLogType::EMOJI, "Bram : ", "Hello_default"},
        {"emoji with area", ChatType::Emoji, "Comeon_default", kArea, AllLogType::EMOJI, "Bram : Church ",
         "Comeon_default"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Calls the chat directly without the server, so only the conversion from type and text to
        // a kept line is under test.
        chat->ChatTextAdd("Bram", c.chat, c.type, c.subType);
        ASSERT_FALSE(chat->p_paragraphs().empty());
        const ChatParagraph& kept = chat->p_paragraphs().front();
        EXPECT_EQ(kept.type, c.logType);
        EXPECT_EQ(kept.chatLog, c.line);
        EXPECT_EQ(kept.emoji, c.emoji);
    }
    // A notice message has its own colour and no sender, unlike a chat line of type NOTICE.
    chat->ReceiveNoticeMessage("Storm soon");
    EXPECT_EQ(chat->p_paragraphs().front().chatLog, "[ffdf48]Storm soon[-]");

    // An emoji line shows its text beside the picture, not in the text label.
    chat->ChatTextAdd("Bram", "Hello_default", ChatType::Emoji, 0);
    OpenChat();
    const ChatLog* first = chat->p_logs().front().Get();
    EXPECT_TRUE(first->p_macro()->Owner()->ActiveSelf());
    EXPECT_FALSE(first->p_message()->Owner()->ActiveSelf());
    EXPECT_EQ(first->p_macro()->Text(), "Bram : ");
    EXPECT_EQ(first->p_emoji()->SpriteName(), "Hello_default");
}

// ---- Sending and the local rules ----

TEST_F(MatchChatTest, ATypedLineGoesOutAndShowsOnceTheServerTakesIt)
{
    StartMatch();
    OpenChat();
    engine::ui::UIInput* input = chat->p_input();
    ASSERT_NE(input, nullptr);
    input->SetValue("hello there");
    input->Submit();
    // The line is kept only after the exchange with the server, so the checks below have to wait
    // for it.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ChatsSent(), (std::vector<json>{Chat("hello there", 0)}));
    // The cleared input is also what makes the second Submit below an empty one.
    EXPECT_EQ(input->Value(), "");
    ASSERT_FALSE(chat->p_paragraphs().empty());
    EXPECT_EQ(chat->p_paragraphs().front().chatLog, "Ansel : hello there");

    // An empty line is refused locally.
    input->Submit();
    // Gives a message that was wrongly sent the time to arrive, so an unchanged count really means
    // that nothing went out.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ChatsSent().size(), 1u);
}

TEST_F(MatchChatTest, ALineWithAListedWordGoesOutMasked)
{
    // The shipped list lives in the common bundle.
    QeResourceManager::Instance().AddBundle(
        std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/content/common"));
    // Comes after the bundle is added, so the word list can be found by the time the word manager
    // exists.
    StartMatch();
    ASSERT_NE(SwearWordManager::Instance(), nullptr);
    chat->SendChatMessage("You IDIOT, over here");
    ASSERT_TRUE(Settle());
    // The match ignores case and masks letter by letter: the five letters of "IDIOT" become five
    // asterisks, and the comma and spaces stay.
    EXPECT_EQ(ChatsSent(), (std::vector<json>{Chat("You *****, over here", 0)}));
    // TearDown destroys only screen, so the manager's object is released here to keep its word
    // list out of later tests.
    engine::Destroy(SwearWordManager::Instance()->Owner());
}

// The mode alone decides the chat type and the state of the input. Ranked play turns off typing,
// but an emoji sent through the same panel still reaches the server.
TEST_F(MatchChatTest, TheTeamModeSendsTeamLinesAndARankedMatchDisablesTheInputButNotEmoji)
{
    StartMatch(PlayMode::TEAM);
    EXPECT_EQ(chat->p_MyChatType(), ChatType::TEAM);
    EXPECT_TRUE(chat->p_input()->Enabled());
    EXPECT_EQ(chat->p_input()->Label()->Text(), "Type here");
    engine::Destroy(screen);
    screen = nullptr;
    Step(0.0);

    StartMatch(PlayMode::RANK);
    EXPECT_EQ(chat->p_MyChatType(), ChatType::NONE);
    EXPECT_FALSE(chat->p_input()->Enabled());
    // The disabled input explains itself in its own label: "No chat in {0}" is filled with the
    // mode's name and wrapped in a colour tag.
    EXPECT_EQ(chat->p_input()->Label()->Text(), "[FF4500]No chat in Ranked[-]");
    chat->SendEmojiMessage("Hello_default", 0);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ChatsSent(), (std::vector<json>{Chat("Hello_default", 10)}));
}

TEST_F(MatchChatTest, LastWordsAndRestrictedChatFollowTheLocalRules)
{
    // sent is what the server should receive in this case alone, lastWordsLeft is the player's
    // remaining count, which starts at 2, and refusals are the local lines kept in place of a
    // message.
    struct Case
    {
        const char* name;
        bool restricted;
        bool ended;
        bool won;
        std::vector<std::pair<ChatType, std::string>> sends;
        std::vector<json> sent;
        int lastWordsLeft;
        std::vector<std::string> refusals;
    };
    const std::string friendly = "[ff0000]Ansel : Keep it friendly.[-]";
    // A line counts as a last word when the match has ended without a win. In the first case "a"
    // and "b" take the count from 2 to 0 and "c" is refused. Hacking reports leave it at 2, and a
    // restricted player's "farewell" passes and leaves 1.
    const Case cases[] = {
        {"a dead player's third last word is refused",
         false, true, false,
         {{ChatType::NONE, "a"}, {ChatType::NONE, "b"}, {ChatType::NONE, "c"}},
         {Chat("a", 0), Chat("b", 0)}, 0, {"Only two last words."}},
        {"hacking lines are never last words",
         false, true, false,
         {{ChatType::Hacking, "HackMsg1"}, {ChatType::Hacking, "HackMsg1"}, {ChatType::Hacking, "HackMsg1"}},
         {Chat("HackMsg1", 7), Chat("HackMsg1", 7), Chat("HackMsg1", 7)}, 2, {}},
        {"restricted chat refuses plain lines and emoji",
         true, false, false,
         {{ChatType::NONE, "a"}, {ChatType::Emoji, "Hello_default"}},
         {}, 2, {friendly, friendly}},
        {"restricted chat still lets a last word out",
         true, true, false,
         {{ChatType::NONE, "farewell"}},
         {Chat("farewell", 0)}, 1, {}},
        {"after a win the line is no last word, and restriction applies",
         true, true, true,
         {{ChatType::NONE, "gg"}},
         {}, 2, {friendly}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StartMatch(PlayMode::NORMAL, c.restricted);
        // The connection lasts for the whole test, so messages from earlier cases are still in the
        // list and are skipped by this offset.
        const size_t before = ChatsSent().size();
        QeGameManager::Instance().p_modeStatus(c.ended ? QeE_GAME_MODE::PLAYEND : QeE_GAME_MODE::PLAYING);
        QeNetworkManager::Instance().isGameWin = c.won;
        for (const auto& [type, text] : c.sends)
        {
            if (type == ChatType::Emoji)
                chat->SendEmojiMessage(text, 0);
            else if (type == ChatType::Hacking)
            {
                // Hacking reports skip SendChatMessage, so the rule check and the send are made
                // here in the same order: nothing goes to the socket unless CheckMessage passes.
                if (chat->CheckMessage(type, text))
                    Ingame_Socket::Instance()->SendChatMessage(text, type, 0);
            }
            else
                chat->SendChatMessage(text);
        }
        ASSERT_TRUE(Settle());
        const std::vector<json> all = ChatsSent();
        EXPECT_EQ(std::vector<json>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), c.sent);
        EXPECT_EQ(Ingame::inst->player().LastWordCount(), c.lastWordsLeft);
        // Both refusal texts are counted in every case, so a refusal that should not appear is
        // caught as well: the hacking case expects zero of each.
        for (const std::string& refusal : {std::string("Only two last words."), friendly})
        {
            const auto expected = std::count(c.refusals.begin(), c.refusals.end(), refusal);
            EXPECT_EQ(CountKept(refusal), expected) << refusal;
        }
        engine::Destroy(screen);
        screen = nullptr;
        Step(0.0);
        QeNetworkManager::Instance().isGameWin = false;
    }
}

// ---- Emoji ----

TEST_F(MatchChatTest, ThreeEmojiInTwoSecondsSendTwoAndATapSixSecondsLaterSendsAgain)
{
    StartMatch();
    // The area is set on the player and not passed with the tap, so the picker itself has to add
    // it to the "Comeon" message.
    Ingame::inst->player().currentFieldType = kArea;
    emoji->OpenSelectEmoji();
    EXPECT_TRUE(emoji->IsOpen());
    engine::ui::UIButton* hello = EmojiButton("Hello");
    engine::ui::UIButton* comeon = EmojiButton("Comeon");
    ASSERT_NE(hello, nullptr);
    ASSERT_NE(comeon, nullptr);

    // The taps fall at 0, 1 and 2 seconds. The first two go out and the third is refused locally,
    // leaving one kLimit line.
    hello->OnClick();
    Advance(1.0);
    comeon->OnClick();
    Advance(1.0);
    hello->OnClick();
    ASSERT_TRUE(Settle());
    // The call emoji carries the player's area; the others carry none.
    EXPECT_EQ(ChatsSent(), (std::vector<json>{Chat("Hello_default", 10), Chat("Comeon_default", 10, kArea)}));
    EXPECT_EQ(CountKept(kLimit), 1);
    // The server's echo of each became an emoji line of the player, the call with its area.
    int echoes = 0;
    // The refusal sits in the same list, so the type filter is needed to count only the emoji
    // lines.
    for (const ChatParagraph& line : chat->p_paragraphs())
        if (line.type == AllLogType::EMOJI)
        {
            ++echoes;
            EXPECT_EQ(line.chatLog, line.emoji == "Comeon_default" ? "Ansel : Church " : "Ansel : ");
        }
    EXPECT_EQ(echoes, 2);

    // Six seconds after the first tap the window has closed.
    Advance(4.0);
    EXPECT_FALSE(emoji->p_timerIsEnabled());
    hello->OnClick();
    ASSERT_TRUE(Settle());
    // Two sends from before plus this one. The kLimit count stays at 1 because an accepted tap
    // adds no refusal.
    EXPECT_EQ(ChatsSent().size(), 3u);
    EXPECT_EQ(CountKept(kLimit), 1);
}

TEST_F(MatchChatTest, ThePickerTakesTheEmoticonSetOnceAndItsCloseAreaToggles)
{
    StartMatch();
    // Has to be set before the first opening, which is when the buttons take their sprites: type
    // "Hello" becomes "Hello_winter".
    Ingame::inst->player().fieldCharacter->activeEmoticon = "winter";
    emoji->OpenSelectEmoji();
    // Without this, an empty list would let the loop below pass without checking a single button.
    ASSERT_FALSE(emoji->p_emojis().empty());
    for (const auto& property : emoji->p_emojis())
        EXPECT_EQ(property->p_sprite()->SpriteName(), property->type + "_winter");
    // A later change of set does not repaint the buttons.
    Ingame::inst->player().fieldCharacter->activeEmoticon = "summer";
    engine::SceneObject* area = emoji->Owner()->Find("More/closeArea");
    ASSERT_NE(area, nullptr);
    area->GetComponent<engine::ui::UIButton>()->OnClick();
    EXPECT_FALSE(emoji->IsOpen());
    // The second opening happens with "summer" active, so sprites still ending in "_winter" show
    // that the set is read only once.
    emoji->OpenSelectEmoji();
    EXPECT_TRUE(emoji->IsOpen());
    EXPECT_EQ(emoji->p_emojis().front()->p_sprite()->SpriteName(), emoji->p_emojis().front()->type + "_winter");
    emoji->CloseSelectEmoji();
    EXPECT_FALSE(emoji->IsOpen());
}

// ---- Smart command ----

TEST_F(MatchChatTest, TheSmartCommandFollowsThePointersOffsetFromItsCentre)
{
    StartMatch();
    smart->open();
    Step(0.0);
    struct Case
    {
        const char* name;
        engine::Vector2 pointer;
        int32_t focus;
    };
    const engine::Vector2 centre{0.6f, 0.4f};
    // Offsets from the centre decide. (0.1, 0.2) is up because the vertical part is larger. (0.05,
    // 0.02) has a length of about 0.054 and selects nothing, while (0.065, 0) selects right, so
    // the edge of the dead zone lies between those lengths.
    const Case cases[] = {
        {"up", {0.6f, 0.6f}, Ingame_SmartCommand::UP},
        {"down", {0.6f, 0.2f}, Ingame_SmartCommand::DOWN},
        {"right", {0.8f, 0.4f}, Ingame_SmartCommand::RIGHT},
        {"left", {0.4f, 0.4f}, Ingame_SmartCommand::LEFT},
        {"up and a little right", {0.7f, 0.6f}, Ingame_SmartCommand::UP},
        {"inside the dead zone", {0.65f, 0.42f}, Ingame_SmartCommand::NONE},
        {"just outside it", {0.665f, 0.4f}, Ingame_SmartCommand::RIGHT},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The cases share one panel, so the dead zone case, which follows an "up", also shows that
        // returning to the centre clears an earlier focus.
        smart->UpdatePointer(centre, c.pointer);
        EXPECT_EQ(smart->GetFocus(), c.focus);
        for (int32_t d = 0; d < 4; ++d)
        {
            // The order has to match the numeric values of the directions, since d serves both as
            // index and as focus. With NONE, no sprite may be lit.
            static const char* names[] = {"Up", "Down", "Right", "Left"};
            const auto* sprite = smart->Owner()->Find(names[d])->GetComponent<engine::ui::UISprite>();
            EXPECT_EQ(sprite->SpriteName(),
                      d == c.focus ? "Ingame_Loading_Pic_Wifi_03" : "Ingame_Loading_Pic_Wifi_01");
        }
    }
    // A zero direction leaves the focus where it was.
    smart->SetFocus(Ingame_SmartCommand::LEFT);
    // Unlike UpdatePointer inside the dead zone, which clears the focus, ProcessFocus with no
    // direction must keep it.
    smart->ProcessFocus({0.0f, 0.0f});
    EXPECT_EQ(smart->GetFocus(), Ingame_SmartCommand::LEFT);
}

} // namespace
