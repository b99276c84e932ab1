#pragma once

#include "core/QeSingleton.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/SceneObject.h"
#include "ui/screens/QeE_UI_SCENE.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine
{
class Camera;
namespace ui
{
class UILabel;
class UISprite;
class UITexture;
} // namespace ui
} // namespace engine

class QeUIScene;
class QeUIGlobal;

// Screen and overlay classes owned by other areas. The typed accessors below are templates whose
// type defaults to the class of the table, so they compile here without the class and are checked
// where a caller that includes the class uses them.
class QeUIG_MessageBox;
class QeUIG_MessageBox_Input;
class QeUIG_MessageBox_Input_Purchase;
class QeUIG_ToolTipBox;
class QeUIG_Loading;
class QeUIG_FadeInOut;
class QeUIG_Door;
class QeUIL_LobbyGlobalUI;
class QeUIL_Lobby;
class QeUIL_Character;
class QeUIL_CharacterDetail;
class QeUIL_Collection;
class QeUIL_Community;
class QeUIL_Experiment;
class QeUIL_Experiment_Perk_Edit;
class QeUIL_Shop;
class QeUIL_Technology;
class QeUIL_TechnologyGacha;
class QeUIL_TechnologyGorrinPoint;
class QeUIL_TrainingRoom;
class QeUIL_Dictionary;
class QeUIL_Profile;
class QeUIL_GameReady;
class QeUIL_GameWaiting;
class QeUIL_ResearchRoom;
class QeUIL_SDRoom;
class QeUIL_IlvennePassArchive;
class QeUIL_IlvennePassDetail;
class QeUIL_Tournament;
class QeUIL_TournamentRank;
class QeUIL_TournamentShop;
class QeUIL_Quest;
class QeUIL_Ranking;
class QeUIL_MockTest;
class QeUIL_MailBox;
class QeUIL_VHLive;
class QeUIL_SkinCollection;

// The per-screen rules and the outside reads of the screen change and the back key. Each is set
// by the area that owns the rule when it starts; with a rule unset its null answer holds (noted
// per member), so the framework runs on its own.
struct QeUIManagerHooks
{
    // Vetoes a screen change (leaving a team room); true stops the change. Null: never.
    std::function<bool(QeE_UI_SCENE target)> checkChangeScene;
    // The draw screen's chain: a confirmed pick-up event runs; the season draw / the setting
    // organisation's draw is on schedule. Null: false.
    std::function<bool()> isActiveConfirmedPickUp;
    std::function<bool()> isSeasonDrawOnSchedule;
    std::function<bool()> isIlvenneDrawOnSchedule;
    // The tournament screen's part from the tournament state alone. Null: the preliminary part.
    std::function<QeE_UI_PART()> tournamentPart;
    // Back-key blockers: the tutorial locks the key; the story engine is initialised. Null: false.
    std::function<bool()> isTutorialBackLocked;
    std::function<bool()> isStoryEngineInitialized;
    // Replaces the quit question. Null: the message box asks yes/no and OK quits.
    std::function<void()> quitApplicationMessageBox;
    // The quit the question's OK runs. Null: the shell's quit.
    std::function<void()> quitApplication;
};

// The screen system of the whole client: one instance for the run, a plain object driven by the
// object kept across scenes (Update each frame). It owns the scene's UI root and the overlay root
// that survives scene loads, the screens of the game scene by QeE_UI_SCENE, the global overlays
// by the same numbering, the current screen and part and the back target; it changes screens,
// routes the back key and tears screens down when the game scene changes.
//
// Lookups hold weak handles: an entry whose screen or overlay was destroyed reads as null, and
// an overlay accessor then makes it afresh. Main thread only.
class QeUIManager : public QeSingleton<QeUIManager>
{
public:
    using Callback_SceneType = std::function<void(QeE_UI_SCENE)>;
    using Callback_Float = std::function<void(float)>;
    // Finds (or adds) the screen component on a freshly made screen object.
    using SceneComponentFactory = std::function<QeUIScene*(engine::SceneObject&)>;

    const float UI_SCREEN_WIDTH;
    const float UI_SCREEN_HEIGHT;
    float displayNotchValue = 0.0f;

    // ---- Life and roots ----

    // Sets the camera and the UI size up; once, from the start scene's script.
    void Initialize();
    // Each frame: the back key on the Escape key's release, then a re-layout when the screen's
    // pixel size changed since the last check.
    void Update();
    // When each game scene starts, from its own script: overlays, an empty screen table, the
    // scene's "UI_Root" when missing, the camera, no back target, then the scene's screen keys
    // (and, in the lobby, the lobby and waiting-room screens at once).
    void CreateSceneUI();
    // Makes "UI_Global" (kept across loads) outside the start scene when missing; entering the
    // start or lobby scene deletes the overlays so that they are made afresh on next use.
    void CreateGlobalUI();
    void DeleteGlobalUI(const std::vector<QeE_UI_SCENE>& types);

    // ---- Screens ----

    // Registers (or replaces) the template and component of a screen type; the owning area does
    // it for its screen class at start-up. Without a factory the template's QeUIScene is taken.
    void RegisterSceneUI(QeE_UI_SCENE type, std::string asset, SceneComponentFactory factory = {});
    template <class T> void RegisterSceneUI(QeE_UI_SCENE type, std::string asset)
    {
        RegisterSceneUI(type, std::move(asset),
                        [](engine::SceneObject& object) -> QeUIScene*
                        {
                            T* component = object.GetComponent<T>();
                            return component != nullptr ? component : object.AddComponent<T>();
                        });
    }
    // The template name of a screen or overlay type; empty for types without one.
    std::string AssetName(QeE_UI_SCENE type) const;

    // Loads the screen of a type that has one and tells it its type; null for other types or a
    // missing template.
    QeUIScene* LoadUI(QeE_UI_SCENE type);
    // Instantiates the template under the overlay root (global) or the UI root at zero local
    // position, re-binds its anchors and returns its T (added when missing); null when missing.
    template <class T> T* LoadSceneUI(const std::string& asset, bool isGlobal = false)
    {
        engine::SceneObject* object = InstantiateUI(asset, isGlobal);
        if (object == nullptr)
            return nullptr;
        T* component = object->GetComponent<T>();
        return component != nullptr ? component : object->template AddComponent<T>();
    }
    // The registered screen, or null when not registered, not loaded yet or not a T. Never loads.
    QeUIScene* GetSceneUI(QeE_UI_SCENE type) const;
    template <class T> T* GetSceneUI(QeE_UI_SCENE type) const { return dynamic_cast<T*>(GetSceneUI(type)); }
    // True when a key is registered for the type in this game scene (with or without a screen).
    bool IsSceneUIRegistered(QeE_UI_SCENE type) const;

    QeE_UI_SCENE p_curUIScene() const { return static_cast<QeE_UI_SCENE>(_curUIScene); }
    QeE_UI_PART p_curUIPart() const { return static_cast<QeE_UI_PART>(_curUIPart); }
    QeE_UI_SCENE p_reservationScene() const { return _reservationScene; }
    QeE_UI_PART p_reservationPart() const { return _reservationPart; }

    template <class T = QeUIL_Lobby> T* p_lobbyUI() const { return GetSceneUI<T>(QeE_UI_SCENE::L_Lobby); }
    template <class T = QeUIL_Character> T* p_characterrUI() const
    {
        return GetSceneUI<T>(QeE_UI_SCENE::L_Character);
    }
    template <class T = QeUIL_CharacterDetail> T* p_characterDetailUI() const
    {
        return GetSceneUI<T>(QeE_UI_SCENE::L_Character_Detail);
    }
    template <class T = QeUIL_Collection> T* p_collectionUI() const
    {
        return GetSceneUI<T>(QeE_UI_SCENE::L_Collection);
    }
    template <class T = QeUIL_Community> T* p_communityUI() const
    {
        return GetSceneUI<T>(QeE_UI_SCENE::L_Community);
    }
    template <class T = QeUIL_Experiment> T* p_experimentUI() const
    {
        return GetSceneUI<T>(QeE_UI_SCENE::L_Experiment);
    }
    template <class T = QeUIL_Experiment_Perk_Edit> T* p_experimentPerkEditUI() const
    {
        return GetSceneUI<T>(QeE_UI_SCENE::L_Experiment_Perk_Edit);
    }
    template <class T = QeUIL_Shop> T* p_shopUI() const { return GetSceneUI<T>(QeE_UI_SCENE::L_Shop); }
    template <class T = QeUIL_Technology> T* p_technologyUI() const
    {
        return GetSceneUI<T>(QeE_UI_SCENE::L_Technology);
    }
    template <class T = QeUIL_TechnologyGacha> T* p_technologyGachaUI() const
    {
        return GetSceneUI<T>(QeE_UI_SCENE::L_TechnologyGacha);
    }
    template <class T = QeUIL_TechnologyGorrinPoint> T* p_technologyGorrinPointUI() const
    {
        return GetSceneUI<T>(QeE_UI_SCENE::L_TechnologyGorrinPoint);
    }
    template <class T = QeUIL_TrainingRoom> T* p_trainingRoomUI() const
    {
        return GetSceneUI<T>(QeE_UI_SCENE::L_TrainingRoom);
    }
    template <class T = QeUIL_Dictionary> T* p_dictionaryUI() const
    {
        return GetSceneUI<T>(QeE_UI_SCENE::L_Dictionary);
    }
    template <class T = QeUIL_Profile> T* p_profileUI() const
    {
        return GetSceneUI<T>(QeE_UI_SCENE::L_Profile);
    }
    template <class T = QeUIL_GameReady> T* p_gameReadyUI() const
    {
        return GetSceneUI<T>(QeE_UI_SCENE::L_GameReady);
    }
    template <class T = QeUIL_GameWaiting> T* p_gameWaitingUI() const
    {
        return GetSceneUI<T>(QeE_UI_SCENE::L_GameWaiting);
    }
    template <class T = QeUIL_ResearchRoom> T* p_researchRoom() const
    {
        return GetSceneUI<T>(QeE_UI_SCENE::L_ResearchRoom);
    }
    template <class T = QeUIL_SDRoom> T* p_sdRoom() const { return GetSceneUI<T>(QeE_UI_SCENE::L_SDRoom); }
    template <class T = QeUIL_IlvennePassArchive> T* p_ilvennePassArchive() const
    {
        return GetSceneUI<T>(QeE_UI_SCENE::L_IlvennePass_Archive);
    }
    template <class T = QeUIL_IlvennePassDetail> T* p_ilvennePassDetail() const
    {
        return GetSceneUI<T>(QeE_UI_SCENE::L_IlvennePass_Detail);
    }
    template <class T = QeUIL_Tournament> T* p_tournament() const
    {
        return GetSceneUI<T>(QeE_UI_SCENE::L_Tournament);
    }
    template <class T = QeUIL_TournamentRank> T* p_tournamentRank() const
    {
        return GetSceneUI<T>(QeE_UI_SCENE::L_TournamentRank);
    }
    template <class T = QeUIL_TournamentShop> T* p_tournamentShop() const
    {
        return GetSceneUI<T>(QeE_UI_SCENE::L_TournamentShop);
    }
    template <class T = QeUIL_Quest> T* p_quest() const { return GetSceneUI<T>(QeE_UI_SCENE::L_Quest); }
    template <class T = QeUIL_Ranking> T* p_ranking() const { return GetSceneUI<T>(QeE_UI_SCENE::L_Ranking); }
    template <class T = QeUIL_MockTest> T* p_mockTest() const
    {
        return GetSceneUI<T>(QeE_UI_SCENE::L_MockTest);
    }
    template <class T = QeUIL_MailBox> T* p_mailbox() const { return GetSceneUI<T>(QeE_UI_SCENE::L_MailBox); }
    template <class T = QeUIL_VHLive> T* p_vhLive() const { return GetSceneUI<T>(QeE_UI_SCENE::L_VHLive); }
    template <class T = QeUIL_SkinCollection> T* p_skinCollection() const
    {
        return GetSceneUI<T>(QeE_UI_SCENE::L_SkinCollection);
    }

    // ---- Overlays ----

    // The overlay of the type as a T, made on first use (and made again when the held one was
    // destroyed); null when it cannot be made or is not a T.
    template <class T> T* GetGlobalUI(QeE_UI_SCENE type) { return dynamic_cast<T*>(GetGlobalUIBase(type)); }
    QeUIGlobal* GetGlobalUIBase(QeE_UI_SCENE type);
    // Makes and registers the overlay when there is no entry; the entry (possibly a destroyed
    // overlay, read as null). Null without an overlay root.
    QeUIGlobal* LoadUIGlobal(QeE_UI_SCENE type);
    // The live overlay registered for the type, or null; never makes one.
    QeUIGlobal* FindGlobalUI(QeE_UI_SCENE type) const;

    // The start scene's own copies while it is the active scene, else the global overlays.
    template <class T = QeUIG_MessageBox> T* p_messageBox() { return dynamic_cast<T*>(MessageBoxBase()); }
    template <class T = QeUIG_Loading> T* p_loading() { return dynamic_cast<T*>(LoadingBase()); }
    template <class T = QeUIG_FadeInOut> T* p_fadeInOut() { return dynamic_cast<T*>(FadeInOutBase()); }
    template <class T = QeUIG_MessageBox_Input> T* p_messageBox_input()
    {
        return GetGlobalUI<T>(QeE_UI_SCENE::G_MessageBox_Input);
    }
    template <class T = QeUIG_MessageBox_Input_Purchase> T* p_messageBox_input_purchase()
    {
        return GetGlobalUI<T>(QeE_UI_SCENE::G_MessageBox_Input_Purchase);
    }
    template <class T = QeUIG_ToolTipBox> T* p_tooltipBox()
    {
        return GetGlobalUI<T>(QeE_UI_SCENE::G_TooltipBox);
    }
    template <class T = QeUIG_Door> T* p_door() { return GetGlobalUI<T>(QeE_UI_SCENE::G_Door); }
    template <class T = QeUIL_LobbyGlobalUI> T* p_lobbyGlobalUI()
    {
        return GetGlobalUI<T>(QeE_UI_SCENE::G_LobbyGlobalUI);
    }
    QeUIGlobal* MessageBoxBase();
    QeUIGlobal* LoadingBase();
    QeUIGlobal* FadeInOutBase();

    // The start screen, stored when it is created; its children "UIS_Loading", "UIS_MessageBox"
    // and "UIS_FadeInOut" become the start scene's copies of those overlays.
    void SetStartSceneUI(QeUIScene* ui);
    QeUIScene* p_startUI() const { return _startUI.Get(); }
    QeUIGlobal* p_s_loading() const { return _s_loading.Get(); }
    QeUIGlobal* p_s_messageBox() const { return _s_messageBox.Get(); }
    QeUIGlobal* p_s_fadeInOut() const { return _s_fadeInOut.Get(); }
    void p_s_loading(QeUIGlobal* overlay);
    void p_s_messageBox(QeUIGlobal* overlay);
    void p_s_fadeInOut(QeUIGlobal* overlay);

    // ---- Changing screens ----

    void ChangeScene(QeE_UI_SCENE type, QeE_UI_PART part = QeE_UI_PART::None);
    // True vetoes the change (leaving a team room: the hook decides).
    bool CheckChangeScene(QeE_UI_SCENE type);
    // The part actually shown: the tournament and draw screens choose their own.
    QeE_UI_PART CheckChangePart(QeE_UI_SCENE scene, QeE_UI_PART part);
    void SetReservationScene();
    void SetReservationScene(QeE_UI_SCENE type, QeE_UI_PART part = QeE_UI_PART::None);
    void ResetPrevScene();
    void MovePrevScene();
    // The back key, in the fixed order: blocked scenes, message box, tooltip, loading cover,
    // tutorial lock, story engine, start screen, popups, overlays, the current screen, then back.
    void OnBack();
    void QuitApplicationMessageBox();

    // ---- Teardown (from the game-scene switch) ----

    void CloseUI();
    void ClearGlobalUIWhenStartBattle();
    void ClearUIWhenStartBattle();

    // ---- Screen size, anchors, notch ----

    void SetScreenCamera();
    void SetUIScreenSize();
    engine::Vector2 UIScreenSize() const { return _uiScreenSize; }
    engine::Vector3 GetIncreaseUIScreenSizeForRootSize() const;
    void RefreshUIAnchor(engine::SceneObject* root, bool isGlobal = false);
    void PadSkinSize(engine::SceneObject* target, float size = 1.4f, float posY = 100.0f);
    void SetDisplayNotch(float value);

    bool p_isPadScreen() const { return _isPadScreen; }
    void p_isPadScreen(bool value) { _isPadScreen = value; }
    engine::SceneObject* p_goUIRoot() const { return _goUIRoot.Get(); }
    void p_goUIRoot(engine::SceneObject* root) { _goUIRoot = root; }
    engine::SceneObject* p_goUIGlobal() const { return _goUIGlobal.Get(); }
    engine::Camera* p_uiRootCamera() const;
    void p_uiRootCamera(engine::Camera* camera);
    const Callback_SceneType& p_changeSceneCallBack() const { return _changeSceneCallBack; }
    void p_changeSceneCallBack(Callback_SceneType callback) { _changeSceneCallBack = std::move(callback); }

    // The notch listeners: each notch anchor adds itself while enabled. The token is 0 for a null
    // listener; removing an unknown token does nothing.
    int AddUpdateNotchCallBack(Callback_Float listener);
    void RemoveUpdateNotchCallBack(int token);
    size_t UpdateNotchCallBackCount() const { return _updateNotchCallBack.size(); }

    // ---- UI building and filling ----

    engine::SceneObject* CreateUI(engine::SceneObject* parent, const std::string& name);
    template <class T>
    T* CreateUI(engine::SceneObject* parent, const std::string& name, bool addComponent = true)
    {
        engine::SceneObject* object = CreateUI(parent, name);
        if (object == nullptr)
            return nullptr;
        T* component = object->GetComponent<T>();
        // With a parent object the component is always added when missing.
        if (component == nullptr && (addComponent || parent != nullptr))
            component = object->template AddComponent<T>();
        return component;
    }
    void CreateTexture(engine::ui::UITexture* uiTex, const std::string& texName);
    engine::ui::UITexture* CreateTexture(engine::SceneObject* goTarget, const std::string& strTexName);
    engine::ui::UITexture* CreateTexture(engine::SceneObject* go, const std::string& goTarget,
                                         const std::string& texture);
    engine::ui::UILabel* SetUILabel(engine::SceneObject* goUI, const std::string& strUI,
                                    const std::string& strText, bool getGameText = true);
    void SetUILabel(engine::SceneObject* go, const std::string& label, bool getGameText = true);
    // A text literal as the third argument would convert to the flag above and set the child's
    // name as the text of the first label; name the text as a std::string.
    void SetUILabel(engine::SceneObject* goUI, const std::string& strUI, const char* strText) = delete;
    engine::ui::UISprite* SetSprite(engine::SceneObject* goUI, const std::string& strUI,
                                    const std::string& sprName);
    engine::ui::UISprite* SetSprite(engine::ui::UISprite* ui, const std::string& sprName);
    engine::SceneObject* SetGameObjectActive(engine::SceneObject* goUI, const std::string& ui, bool active);
    void ChangeMaterial(engine::SceneObject* ui, const std::string& name);

    // ---- Outside rules ----

    QeUIManagerHooks& Hooks() { return _hooks; }

protected:
    QeUIManager();

private:
    friend class QeSingleton<QeUIManager>;

    struct SceneUIEntry
    {
        std::string asset;
        SceneComponentFactory factory;
    };

    engine::SceneObject* InstantiateUI(const std::string& asset, bool isGlobal);
    void RegisterSceneKey(QeE_UI_SCENE type);
    bool IsActiveScene(int index) const;

    int _screenOrgWidth = 0;
    int _screenOrgHeight = 0;
    engine::Vector2 _uiScreenSize{0.0f, 0.0f};
    bool _isPadScreen = false;
    std::map<int, engine::Ref<QeUIGlobal>> _globalUIDic;
    std::map<int, engine::Ref<QeUIScene>> _sceneUIDic;
    int _curUIScene = 0;
    int _curUIPart = 0;
    QeE_UI_SCENE _reservationScene = QeE_UI_SCENE::None;
    QeE_UI_PART _reservationPart = QeE_UI_PART::None;
    engine::Ref<engine::SceneObject> _goUIRoot;
    engine::Ref<engine::SceneObject> _goUIGlobal;
    engine::Ref<engine::Component> _uiRootCamera;
    Callback_SceneType _changeSceneCallBack;
    std::vector<std::pair<int, Callback_Float>> _updateNotchCallBack;
    int _nextNotchToken = 1;
    engine::Ref<QeUIGlobal> _s_loading;
    engine::Ref<QeUIGlobal> _s_messageBox;
    engine::Ref<QeUIGlobal> _s_fadeInOut;
    engine::Ref<QeUIScene> _startUI;
    std::map<int, SceneUIEntry> _sceneUITable;
    QeUIManagerHooks _hooks;
};
