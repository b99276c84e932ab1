// The lobby's guides over stand-ins of the screens they walk through: a lobby with its game-ready
// and collection buttons, a game-ready screen with its single-play tab, advanced training and start
// button, and an empty collection. The guides are made from their shipped templates and driven by
// taps on their copies and on the dimmed background, on the virtual clock.
#include "tutorial/guides/LobbyGuides.h"

#include "data/GameDB.h"
#include "data/tables/TutorialDB.h"
#include "engine/ui/UILabel.h"
#include "lobby/collection/QeUIL_Collection.h"
#include "lobby/matchmaking/QeUIL_GameReady.h"
#include "model/records/User.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/RestApi.h"
#include "tutorial/OverlayFixture.h"
#include "tutorial/QeTutorialUI_Dialogue.h"
#include "tutorial/TutorialFixture.h"
#include "ui/widgets/QeUITabButton.h"

#include <gtest/gtest.h>

namespace
{

// The game-ready screen's controls without its parts and requests.
class StandInGameReady : public QeUIL_GameReady
{
public:
    void _Awake() override {}
    void _Start() override {}
    void _ChangeScene(QeE_UI_PART) override {}
    void _CloseScene() override {}
    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<StandInGameReady>(*this);
    }
};

// A collection whose bag holds nothing: it never calls back.
class StandInCollection : public QeUIL_Collection
{
public:
    void _Awake() override {}
    void _Start() override {}
    void _ChangeScene(QeE_UI_PART) override {}
    void _CloseScene() override {}
    // Nothing of it is read from a template.
    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<StandInCollection>();
    }
};

nlohmann::json Button(const std::string& name, float x, float y)
{
    return {{"name", name},
            {"position", {x, y}},
            {"components",
             {{{"type", "UISprite"}, {"width", 160}, {"height", 80}},
              {{"type", "UIBoxCollider"}, {"size", {160, 80}}}}},
            {"children", {{{"name", "Label"}}}}};
}

class LobbyGuides : public OverlayFixture
{
protected:
    void SetUp() override
    {
        OverlayFixture::SetUp();
        RegisterComponentType<StandInGameReady>("StandInGameReady");
        RegisterComponentType<StandInCollection>("StandInCollection");
        // The overlay fixture's bundle is registered already: the stand-ins come in one of their own.
        auto layouts = std::make_shared<engine::MemoryAssetSource>("guideLayouts");
        const auto add = [&layouts](const std::string& name, nlohmann::json root)
        {
            root["name"] = name;
            layouts->AddAsset(name + ".prefab", engine::ObjectTemplateFromJson(name + ".prefab", root));
        };
        add("UIL_GameReady",
            {{"components", {{{"type", "StandInGameReady"}}, {{"type", "UIPanel"}, {"depth", 10}}}},
             {"children",
              {{{"name", "Tab"}, {"children", {Button("UIL_Tab_02", -400, 250)}}},
               {{"name", "Table_SinglePlay"},
                {"children", {Button("Btn_AdvancedTutorial", -400, 50), Button("Btn_Combat", -400, -150)}}},
               // Where the shipped layout has it: under the speech box at the bottom.
               {{"name", "Grid_Btn_Normal"}, {"children", {Button("Btn_Main_01", 60, -300)}}}}}});
        add("UIL_Lobby", {{"components", {{{"type", "QeUIScene"}}}}});
        add("UIL_Collection",
            {{"components", {{{"type", "StandInCollection"}}, {{"type", "UIPanel"}, {"depth", 10}}}}});
        Resources().AddBundle(layouts);
        GameDB::tutorial = std::make_shared<TutorialDB>();
        SetCleared({101});

        engine::SceneObject* lobby = engine::SceneObject::Create("Lobby", root->Root());
        lobby->AddComponent<engine::ui::UIPanel>()->SetDepth(5);
        for (auto [name, x] : {std::pair{"Btn_GameReady", 400.0f}, std::pair{"BTN_Collection", -400.0f}})
        {
            engine::SceneObject* button = engine::SceneObject::Create(name, lobby);
            engine::SceneObject::Create("Label", button);
            button->SetLocalPosition({x, 200, 0});
            button->AddComponent<engine::ui::UISprite>()->SetDimensions(160, 80);
            button->AddComponent<engine::ui::UIBoxCollider>()->SetSize({160, 80});
        }
        QeUIButton::EventClick(engine::FindActiveObject("Btn_GameReady"),
                               [this]
                               {
                                   ++clicks["Btn_GameReady"];
                                   QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_GameReady,
                                                                       QeE_UI_PART::L_GameReady_MultiPlay);
                                   QeUIL_GameReady* ready = QeUIManager::Instance().p_gameReadyUI();
                                   if (ready == nullptr)
                                   {
                                       ADD_FAILURE() << "no game-ready screen: " << logs->Text();
                                       return;
                                   }
                                   CountClicks(ready->Owner());
                               });
        QeUIButton::EventClick(engine::FindActiveObject("BTN_Collection"),
                               [this]
                               {
                                   ++clicks["BTN_Collection"];
                                   QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Collection);
                               });
    }
    void TearDown() override
    {
        GameDB::tutorial = nullptr;
        QePlayerInfo::ResetInstanceForTests();
        OverlayFixture::TearDown();
    }

    static void SetCleared(const std::vector<int32_t>& cleared)
    {
        Varnholt::Net::REST::Tutorial_List list;
        for (int32_t code : {101, 201, 202, 301})
        {
            Varnholt::Model::UserTutorial row;
            row.tutorialNum = code;
            row.cleared = std::find(cleared.begin(), cleared.end(), code) != cleared.end();
            list.userTutorialList.push_back(row);
        }
        GameDB::tutorial->Set_UserTutorial(&list);
    }

    // The game-ready screen's buttons count their clicks once the screen exists. Its tab is a tab,
    // as on the real screen: a copy goes without it.
    void CountClicks(engine::SceneObject* screen)
    {
        for (const char* name : {"Btn_AdvancedTutorial", "Btn_Main_01", "Btn_Combat"})
        {
            if (engine::SceneObject* button = QeObjectFinder::FindChild(screen, name))
                QeUIButton::EventClick(button, [this, name] { ++clicks[name]; });
        }
        (void)QeUITabButton::EventClick(QeE_TOOGLE_GROUP::L_GameReady, screen, "UIL_Tab_02",
                                        [this] { ++clicks["UIL_Tab_02"]; });
    }

    // The guide of that template, current as the manager's tutorial of that key, and started.
    template <class Guide> Guide* Start(const std::string& name, int key)
    {
        if (overlayObject != nullptr)
            engine::Destroy(overlayObject);
        overlayObject = nullptr;
        engine::SceneObject* object =
            Resources().LoadPrefab(name, QeE_PRELOAD_TYPE::None)->Instantiate(root->Root());
        Guide* guide = object->GetComponent<Guide>();
        EXPECT_NE(guide, nullptr);
        if (guide == nullptr)
            return nullptr;
        guide->p_key(key);
        QeTutorial* row = Manager().GetTutorial(key);
        row->p_tutorialUI(guide);
        row->p_state(QeE_TUTORIAL_STATE::Running);
        for (const auto& registered : Manager().TutorialList())
            if (registered.get() == row)
                Manager().SetCurrentForTests(registered);
        started = guide;
        guide->StartTutorial();
        Frames();
        return guide;
    }

    // A tap on the dimmed background, which ends the line shown (the catcher takes one every half
    // second), and the frames the box takes to end it and to show the next.
    void TapBackground()
    {
        RunFor(0.6);
        ASSERT_TRUE(engine::ui::UICamera::ClickObject(*started->p_touchBG()->Background()->Owner()));
        Frames();
    }
    // A few frames: a line shows the frame after it is set.
    void Frames()
    {
        for (int frame = 0; frame < 3; ++frame)
            Step();
    }
    // The guide's copy of that name in its current step, or null.
    engine::SceneObject* Copy(const std::string& name) const
    {
        engine::SceneObject* step = started->p_goStep();
        return step != nullptr ? QeObjectFinder::FindChild(step, name) : nullptr;
    }
    std::string Shown() const { return started->p_messageBox()->p_shownKey(); }
    bool Ended(int key) const
    {
        return Manager().IsCompleteTutorial(key) && Manager().p_curTutorial() == nullptr;
    }
    // Presses the copy and runs the clock until just before and just after the step's delay.
    void PressAndWait(engine::SceneObject* copy, double delay)
    {
        ASSERT_NE(copy, nullptr);
        const int step = started->p_step();
        RunFor(0.6);
        ASSERT_TRUE(engine::ui::UICamera::ClickObject(*copy)) << copy->Name() << " takes the press";
        Step();
        RunFor(delay - 0.05);
        EXPECT_EQ(started->p_goStep()->Name(), "Step" + std::to_string(step)) << "still before the delay";
        RunFor(0.1);
        EXPECT_EQ(started->p_goStep()->Name(), "Step" + std::to_string(step + 1)) << "the next step after it";
    }

    QeTutorialUI* started = nullptr;
    std::map<std::string, int> clicks;
};

struct ClassGuideCase
{
    const char* templateName;
    int key;
    std::vector<const char*> firstLines;
    // Whether the game-ready copy is shown one line before it takes a press.
    bool looksFirst;
    const char* lastLine;
};

// Both class guides, from the lobby's game-ready button through the tab (0.3 s after the press),
// the advanced training (0.8 s after the tab) and the start (0.3 s later), whose press ends them.
TEST_F(LobbyGuides, TheClassGuidesLeadFromTheLobbyToTheAdvancedTrainingsStart)
{
    const std::vector<ClassGuideCase> cases{
        {"TutorialUI_Advanced_FirstClassGuide",
         6,
         {"tutorial2_lobby_guide_001", "tutorial2_lobby_guide_002", "tutorial2_lobby_guide_003"},
         true,
         "tutorial2_lobby_guide_004"},
        {"TutorialUI_Advanced_SecondClassGuide",
         7,
         {"tutorial3_lobby_guide_001", "tutorial3_lobby_guide_002"},
         false,
         "tutorial3_lobby_guide_003"},
    };
    for (const ClassGuideCase& c : cases)
    {
        SCOPED_TRACE(c.templateName);
        clicks.clear();
        QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Lobby);
        auto* guide = Start<QeTutorialUI_ClassGuide>(c.templateName, c.key);
        ASSERT_NE(guide, nullptr);
        Step();
        QeTutorialUI_Dialogue* box = guide->p_messageBox();
        EXPECT_EQ(Shown(), c.firstLines.front());
        EXPECT_EQ(Copy("Btn_GameReady"), nullptr) << "nothing highlighted on the first line";
        // On to the line that shows the game-ready button.
        const size_t shownAt = c.firstLines.size() - (c.looksFirst ? 2 : 1);
        for (size_t line = 0; line < shownAt; ++line)
            TapBackground();
        // The line that shows the button: with looksFirst it cannot be pressed yet.
        if (c.looksFirst)
        {
            EXPECT_EQ(Shown(), c.firstLines[c.firstLines.size() - 2]);
            engine::SceneObject* looked = Copy("Btn_GameReady");
            ASSERT_NE(looked, nullptr);
            EXPECT_EQ(guide->p_goGuideArrow()->Parent(), looked) << "the arrow above the copy";
            EXPECT_FALSE(looked->GetComponent<engine::ui::UIBoxCollider>()->Enabled());
            EXPECT_FALSE(engine::ui::UICamera::ClickObject(*looked));
            TapBackground();
        }
        EXPECT_EQ(Shown(), c.firstLines.back());
        engine::SceneObject* copy = Copy("Btn_GameReady");
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(copy->GetComponent<engine::ui::UIBoxCollider>()->Enabled());
        box->OnTouchBox();
        EXPECT_EQ(Shown(), c.firstLines.back()) << "the box ignores its own taps on the last line";
        EXPECT_EQ(clicks["Btn_GameReady"], 0);

        PressAndWait(copy, 0.3);
        EXPECT_EQ(clicks["Btn_GameReady"], 1) << "the real button opened the game-ready screen";
        ASSERT_NE(guide->p_root(), nullptr);
        EXPECT_EQ(guide->p_root(), QeUIManager::Instance().p_gameReadyUI()->Owner());
        PressAndWait(Copy("UIL_Tab_02"), 0.8);
        EXPECT_EQ(clicks["UIL_Tab_02"], 1) << "the copy, without a tab of its own, pressed the real tab";
        engine::SceneObject* advanced = Copy("Btn_AdvancedTutorial");
        ASSERT_NE(advanced, nullptr);
        const engine::Vector3 arrow = guide->p_goGuideArrow()->LocalPosition();
        EXPECT_NEAR(arrow.x, 0.0f, 1e-3);
        EXPECT_NEAR(arrow.y, 50.0f, 1e-3) << "the arrow at the button's centre, 50 up";
        PressAndWait(advanced, 0.3);
        EXPECT_EQ(clicks["Btn_AdvancedTutorial"], 1);

        EXPECT_EQ(Shown(), c.lastLine);
        box->OnTouchBox();
        EXPECT_EQ(Shown(), c.lastLine) << "the start's line waits for the press";
        engine::SceneObject* start = Copy("Btn_Main_01");
        ASSERT_NE(start, nullptr);
        RunFor(0.6);
        ASSERT_TRUE(engine::ui::UICamera::ClickObject(*start));
        Step();
        EXPECT_EQ(clicks["Btn_Main_01"], 1) << "the real start ran";
        EXPECT_TRUE(Ended(c.key));
        Step();
    }
}

TEST_F(LobbyGuides, AGameReadyScreenWithoutTheAdvancedTrainingEndsTheGuide)
{
    auto* guide = Start<QeTutorialUI_ClassGuide>("TutorialUI_Advanced_SecondClassGuide", 7);
    ASSERT_NE(guide, nullptr);
    Step();
    TapBackground();
    PressAndWait(Copy("Btn_GameReady"), 0.3);
    engine::Destroy(QeObjectFinder::FindChild(guide->p_root(), "Btn_AdvancedTutorial"));
    Step();
    RunFor(0.6);
    ASSERT_TRUE(engine::ui::UICamera::ClickObject(*Copy("UIL_Tab_02")));
    RunFor(1.0);
    EXPECT_TRUE(Ended(7)) << "a missing control ends the guide";
}

TEST_F(LobbyGuides, TheNicknameGuideWithoutTheTicketWaitsOnItsThirdStep)
{
    auto* guide = Start<QeTutorialUI_NickNameItemGuide>("TutorialUI_NickNameItemGuide", 8);
    ASSERT_NE(guide, nullptr);
    Step();
    EXPECT_EQ(Shown(), "item_nickchange_lobby_guide_001");
    TapBackground();
    EXPECT_EQ(Shown(), "item_nickchange_lobby_guide_002");
    TapBackground();
    // The box fades out after its last line before its end action runs.
    RunFor(0.3);
    EXPECT_EQ(guide->p_step(), 2) << "both lines read, the collection button at once";
    PressAndWait(Copy("BTN_Collection"), 0.5);
    EXPECT_EQ(clicks["BTN_Collection"], 1);
    ASSERT_NE(QeUIManager::Instance().p_collectionUI(), nullptr);
    RunFor(5.0);
    EXPECT_EQ(guide->p_step(), 3);
    EXPECT_EQ(guide->p_focusUIList().size(), 0u) << "nothing highlighted";
    EXPECT_EQ(Manager().p_curTutorial()->p_key(), 8) << "the guide stays";
}

TEST_F(LobbyGuides, TheCombatTrainingGuideIsSkippedOnceThePlayerHasResearchExperience)
{
    for (int32_t experience : {0, 1})
    {
        auto user = std::make_shared<Varnholt::Model::User>();
        user->researcherExp = experience;
        QePlayerInfo::Instance().Initialize({}, user);
        QeTutorialUI_CombatTrainingGuide guide;
        EXPECT_EQ(guide._SkipCondition(), experience > 0) << experience;
    }
    QePlayerInfo::ResetInstanceForTests();
    QeTutorialUI_CombatTrainingGuide guide;
    EXPECT_FALSE(guide._SkipCondition()) << "no account yet";
}

TEST_F(LobbyGuides, TheCombatTrainingGuideHighlightsThreeButtonsWithoutAWord)
{
    QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Lobby);
    auto* guide = Start<QeTutorialUI_CombatTrainingGuide>("TutorialUI_CombatTrainingGuide", 6);
    ASSERT_NE(guide, nullptr);
    Step();
    PressAndWait(Copy("Btn_GameReady"), 0.3);
    PressAndWait(Copy("UIL_Tab_02"), 0.3);
    engine::SceneObject* combat = Copy("Btn_Combat");
    ASSERT_NE(combat, nullptr);
    EXPECT_EQ(guide->p_goGuideArrow()->Parent(), combat);
    EXPECT_EQ(guide->p_messageBox()->p_shownKey(), "") << "the guide speaks no text";
    RunFor(0.6);
    ASSERT_TRUE(engine::ui::UICamera::ClickObject(*combat));
    Step();
    EXPECT_EQ(clicks["Btn_Combat"], 1);
    EXPECT_TRUE(Ended(6));
}

// Which guide the lobby opens first, as the server's tutorial list has them cleared: a guide whose
// tutorial is cleared already ends unseen, and the next row starts in the same check.
class LobbyGuideStarts : public TutorialFixture
{
};

TEST_F(LobbyGuideStarts, GuidesOfClearedTutorialsAreSkipped)
{
    struct Case
    {
        std::vector<int32_t> cleared;
        int startedKey;
        std::vector<int> skipped;
    };
    const std::vector<Case> cases{
        {{101}, 6, {}},
        {{101, 201}, 7, {6}},
        {{101, 201, 202}, 8, {6, 7}},
        {{}, 0, {}},
    };
    SetPlayer(Varnholt::Model::League::MOUSE1);
    OpenLobby();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.cleared));
        SetCleared(c.cleared);
        Manager().ResetDB();
        Manager().Update();
        EXPECT_EQ(CurrentKey(), c.startedKey);
        for (int key : c.skipped)
            EXPECT_TRUE(Manager().IsCompleteTutorial(key)) << key << " ended unseen";
        Manager().ActiveTutorial(false);
        Step();
    }
}

} // namespace
