/*
 * Gives UI tests a small world made of empty scenes, screen templates written as JSON and
 * recording doubles. The doubles append lines to the shared Journal() as the framework calls them,
 * so a test can compare the order of calls across screens, parts, popups and overlays. SetUp drops
 * the old managers, registers the component types, then adds scenes and templates and ends with
 * Register(). After that a test calls EnterScene or EnterLobby to get live UI. A derived fixture
 * that adds templates of its own must call Register() again before it enters a scene.
 */
#pragma once

#include "core/QeE_GAMESCENE_TYPE.h"
#include "engine/platform/FakeServices.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UIPanel.h"
#include "services/QeGameManager.h"
#include "support/ResourceFixture.h"
#include "tutorial/QeTutorialManager.h"
#include "ui/screens/QeScreenComponents.h"
#include "ui/screens/QeUIGlobal.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIPart.h"
#include "ui/screens/QeUIPopup.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/screens/QeUIScene.h"

#include <string>
#include <vector>

// What the test screens, parts, popups and overlays did, in order ("Shop._ChangeScene", ...).
inline std::vector<std::string>& Journal()
{
    // A static local of an inline function is one object for the whole program, so doubles used
    // from different test sources write to the same list. It also outlives a test, which is why
    // SetUp clears it.
    static std::vector<std::string> journal;
    return journal;
}

class TestScreen : public QeUIScene
{
public:
    // The answer _OnBack gives. The journal line is written whichever value is set.
    bool consumeBack = false;
    void _ChangeScene(QeE_UI_PART part) override
    {
        // The part is written as its number, so an expected line ends in a figure: a part with the
        // value 3 gives "._ChangeScene 3" after the name.
        Journal().push_back(Name() + "._ChangeScene " + std::to_string(ToInt(part)));
    }
    void _CloseScene() override { Journal().push_back(Name() + "._CloseScene"); }
    bool _OnBack() override
    {
        Journal().push_back(Name() + "._OnBack");
        return consumeBack;
    }
};

class TestPart : public QeUIPart
{
public:
    bool consumeBack = false;
    void _ChangePart() override { Journal().push_back(Name() + "._ChangePart"); }
    void _ClosePart() override { Journal().push_back(Name() + "._ClosePart"); }
    bool _OnBack() override
    {
        Journal().push_back(Name() + "._OnBack");
        return consumeBack;
    }
};

// A screen that adopts the parts "PartA" and "PartB" of its template.
class TestPartScreen : public TestScreen
{
public:
    void _Awake() override
    {
        // Looked up by child name, so both names must match the children of the UIL_Shop template
        // in SetUp. Each part gets its own enum value here, which is how the two can be told apart
        // although they share one class.
        FindPart<TestPart>(QeE_UI_PART::L_Shop_Item, "PartA");
        FindPart<TestPart>(QeE_UI_PART::L_Shop_Skin, "PartB");
    }
};

class TestPopup : public QeUIPopup
{
public:
    bool consumeBack = false;
    void _SetData(const std::any&) override { Journal().push_back(Name() + "._SetData"); }
    void _Close() override { Journal().push_back(Name() + "._Close"); }
    // Writes no journal line, unlike the same method of the screen and the part, so a back press
    // that reaches a popup has to be checked by its effect.
    bool _OnBack() override { return consumeBack; }
};

class TestOverlay : public QeUIGlobal
{
public:
    bool consumeBack = false;
    void ChangeScene(int type, int part) override
    {
        // Both arguments are plain numbers here, split by a space: type 2 and part 5 end the line
        // with ".ChangeScene 2 5".
        Journal().push_back(Name() + ".ChangeScene " + std::to_string(type) + " " + std::to_string(part));
    }
    bool OnBack() override
    {
        Journal().push_back(Name() + ".OnBack");
        return consumeBack;
    }
};

// A world with the seven scenes (empty), fake services, the screen templates of a small lobby
// and fresh managers.
class ScreenFrameworkFixture : public ResourceFixture
{
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        // The managers are singletons that outlive a test, so they are dropped before anything
        // below can ask for one.
        ResetManagers();
        Journal().clear();
        engine::ui::RegisterUIComponents();
        RegisterScreenComponents();
        // These strings are what the "type" entries of the templates below refer to, so a renamed
        // double has to be changed in both places.
        RegisterComponentType<TestScreen>("TestScreen");
        RegisterComponentType<TestPartScreen>("TestPartScreen");
        RegisterComponentType<TestPart>("TestPart");
        RegisterComponentType<TestPopup>("TestPopup");
        RegisterComponentType<TestOverlay>("TestOverlay");
        // Indices 0 to 6 become "Scene0" to "Scene6". The loader does nothing, so a loaded scene
        // starts without objects of its own.
        for (int index = 0; index <= 6; ++index)
            (void)engine::SceneManager::RegisterScene(index, "Scene" + std::to_string(index), [] {});

        AddTemplate("UI_Root.prefab",
                    {{"components", {{{"type", "UIRoot"}}}},
                     {"children", {{{"name", "Camera"}, {"components", {{{"type", "Camera"}}}}}}}});
        AddTemplate("UI_Global.prefab");
        // The depth of the braces matters: the innermost pair is a key with its value, the level
        // round it makes an object, and the next level makes the array of components. With one
        // level less, nlohmann::json reads the list as a single object.
        AddTemplate("UIL_Lobby.prefab", {{"components", {{{"type", "TestScreen"}}}}});
        AddTemplate("UIL_GameWaiting.prefab", {{"components", {{{"type", "TestScreen"}}}}});
        AddTemplate("UIL_Shop.prefab", {{"components", {{{"type", "TestPartScreen"}}}},
                                        {"children",
                                         {{{"name", "PartA"}, {"components", {{{"type", "TestPart"}}}}},
                                          {{"name", "PartB"}, {"components", {{{"type", "TestPart"}}}}}}}});
        AddTemplate("UIL_Quest.prefab", {{"components", {{{"type", "TestScreen"}}}}});
        AddTemplate("UIG_MessageBox.prefab", {{"components", {{{"type", "TestOverlay"}}}}});
        AddTemplate("UIG_TooltipBox.prefab", {{"components", {{{"type", "TestOverlay"}}}}});
        // Starts hidden, in contrast to the other overlay templates, so showing it is a change a
        // test can see.
        AddTemplate("UIG_Loading.prefab", {{"active", false}, {"components", {{{"type", "TestOverlay"}}}}});
        AddTemplate("UIG_Door.prefab", {{"components", {{{"type", "TestOverlay"}}}}});
        // Three panels: one on the root, one on a child, and one below a child without a panel.
        AddTemplate("UIL_NoticePopup.prefab",
                    {{"active", false},
                     {"components", {{{"type", "TestPopup"}}, {{"type", "UIPanel"}}}},
                     {"children",
                      {{{"name", "Body"}, {"components", {{{"type", "UIPanel"}}}}},
                       {{"name", "Holder"},
                        {"children", {{{"name", "Inner"}, {"components", {{{"type", "UIPanel"}}}}}}}},
                       {{"name", "Button_Close"}}}}});
        AddTemplate("UIL_SettingPopup.prefab",
                    {{"active", false}, {"components", {{{"type", "TestPopup"}}, {{"type", "UIPanel"}}}}});
        // Has no UIPanel, unlike the notice and setting popups, so a popup without a panel is
        // covered as well.
        AddTemplate("UIL_BanPopup.prefab", {{"active", false}, {"components", {{{"type", "TestPopup"}}}}});
        AddTemplate("UIL_Extra.prefab", {{"components", {{{"type", "UIPanel"}}}}});
        // Saved with a placement, scale and turn of their own, which the screen manager drops.
        AddTemplate("UIL_Ranking.prefab", Placed({{"components", {{{"type", "TestScreen"}}}}}));
        AddTemplate("UIL_LobbyGlobalUI.prefab", Placed({{"components", {{{"type", "TestOverlay"}}}}}));
        AddTemplate("UIL_Card.prefab", Placed({}));
        AddTemplate("UIL_EventPopup.prefab",
                    Placed({{"active", false}, {"components", {{{"type", "TestPopup"}}}}}));
        // Active when made, with a child pinned 60 x 40 units in from the view's top-right corner.
        AddTemplate("UIL_Corner.prefab",
                    {{"children",
                      {{{"name", "Pin"},
                        {"components",
                         {{{"type", "UIAnchor"}, {"side", "TopRight"}, {"pixelOffset", {-60, -40}}}}}}}}});
        Register();
    }

    void TearDown() override
    {
        // The base goes first, so the managers still exist while it tears down, and they are
        // dropped afterwards.
        ResourceFixture::TearDown();
        ResetManagers();
    }

    // Runs at both ends of a test, so state neither comes in from an earlier test nor stays for a
    // later one.
    static void ResetManagers()
    {
        QeUIManager::ResetInstanceForTests();
        QeUIPopupManager::ResetInstanceForTests();
        QeGameManager::ResetInstanceForTests();
        QeTutorialManager::ResetInstanceForTests();
    }

    // Loads the scene and runs the frame that completes the load.
    void EnterScene(QeE_GAMESCENE_TYPE scene)
    {
        // The underlying value of the enum is used as the scene index, so it has to be one of the
        // indices registered in SetUp.
        engine::SceneManager::LoadScene(engine::Enum<QeE_GAMESCENE_TYPE>::ToUnderlying(scene));
        Step();
    }

    // The lobby scene with its UI made, as the lobby's script does.
    void EnterLobby()
    {
        EnterScene(QeE_GAMESCENE_TYPE::LobbyScene);
        // Must come after the step inside EnterScene, when the lobby has become the loaded scene.
        UI().CreateSceneUI();
    }

    // Takes the node by value and returns the changed copy. Placed({}) passes a null json, which
    // the first operator[] with a key turns into an object, so a template may consist of a
    // placement alone.
    static nlohmann::json Placed(nlohmann::json node)
    {
        node["position"] = {40, 30, 0};
        node["scale"] = {2, 2, 1};
        node["rotation"] = 30;
        return node;
    }

    // Asks for the instance on each call, so a test holds no reference that ResetManagers would
    // leave dangling.
    static QeUIManager& UI() { return QeUIManager::Instance(); }
    static QeUIPopupManager& Popups() { return QeUIPopupManager::Instance(); }

    // As a member it is made before SetUp runs and goes after TearDown, so the fakes cover both.
    engine::ScopedFakeServices services;
};
