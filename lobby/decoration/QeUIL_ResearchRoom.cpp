/*
 * Runs the screen where the player decorates the lobby and looks at the character, together with
 * the panel that plays the character's motions. _Awake finds the parts, _Start wires the buttons,
 * _ChangeScene fills the lists and listens for saved backgrounds, and _CloseScene undoes what
 * opening did. The navigation bar gives way to the motion panel and returns when it closes. The
 * reverse button moves itself and the open panel between the two side anchors. Parts are held as
 * Refs and tested at each use, so a missing one disables only its own feature.
 */
#include "lobby/decoration/QeUIL_ResearchRoom.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "core/QeUserConfig.h"
#include "data/GameDB.h"
#include "data/tables/ProductDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Services.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UILabel.h"
#include "lobby/decoration/QeUIL_LobbyBackground.h"
#include "lobby/decoration/RoomCharacter.h"
#include "lobby/decoration/RoomEditing.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI_NaviBar.h"
#include "match/presentation/Live2DScripts.h"
#include "match/presentation/SkinRenderer.h"
#include "model/records/Character.h"
#include "model/state/QePlayerInfo.h"
#include "model/state/QeProductManager.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIButton.h"

#include <algorithm>

namespace
{

constexpr const char* kTag = "[QeUIL_ResearchRoom]";

// Null while the lobby overlay does not exist, so both callers test the result.
QeUIL_LobbyGlobalUI_NaviBar* LobbyNaviBar()
{
    QeUIL_LobbyGlobalUI* overlay = QeUIManager::Instance().p_lobbyGlobalUI();
    return overlay != nullptr ? overlay->p_lobbyNaviBar() : nullptr;
}

// Finds a required child and logs its absence. A null root counts as absence too, so a missing
// "NaviBar" also logs the children looked up under it.
engine::Ref<engine::SceneObject> ChildAt(engine::SceneObject* root, std::string_view name)
{
    engine::SceneObject* found = root != nullptr ? QeObjectFinder::FindChild(root, name) : nullptr;
    if (found == nullptr)
        QeLogger::LogError(std::string(kTag) + " no child \"" + std::string(name) + "\"");
    return engine::Ref<engine::SceneObject>(found);
}

// Unlike ChildAt this logs nothing: a missing object and an object without the component both give
// an empty Ref.
template <class T> engine::Ref<T> ComponentAt(engine::SceneObject* root, std::string_view name)
{
    engine::SceneObject* found = root != nullptr ? QeObjectFinder::FindChild(root, name) : nullptr;
    return engine::Ref<T>(found != nullptr ? found->GetComponent<T>() : nullptr);
}

// Moves an object to the opposite anchor by its local x. At (300, 20, 0) it goes under the right
// anchor at (-300, 20, 0), and the next call brings it back to the left at 300. An x of 0 goes to
// the left anchor.
void Mirror(engine::SceneObject* object, engine::SceneObject* left, engine::SceneObject* right)
{
    if (object == nullptr || left == nullptr || right == nullptr)
        return;
    // Read before the parent changes, because the new position is worked out from the old one.
    const engine::Vector3 before = object->LocalPosition();
    object->SetParent(before.x > 0.0f ? right : left, false);
    object->SetLocalPosition(engine::Vector3(-before.x, before.y, before.z));
}

// A missing object counts as hidden.
bool IsActive(const engine::Ref<engine::SceneObject>& object)
{
    const engine::SceneObject* found = object.Get();
    return found != nullptr && found->ActiveSelf();
}

} // namespace

void QeUIL_ResearchRoom::ReadProperties(const engine::PropertyReader& read)
{
    // The base class reads its own properties first. "modelRoot" is optional: without it the name
    // stays empty and ModelRoot falls back to the character's renderer.
    QeUIScene::ReadProperties(read);
    (void)read.String("modelRoot", _modelRootName);
}

const engine::NamedCallTable* QeUIL_ResearchRoom::NamedCalls() const
{
    // The static table outlives every caller of this method, so returning its address is valid.
    // The lobby background calls the entry by this exact name.
    static const engine::NamedCallTable table{
        {engine::NamedCall("HideNavigationBar", &QeUIL_ResearchRoom::HideNavigationBar)}};
    return &table;
}

void QeUIL_ResearchRoom::_Awake()
{
    engine::SceneObject* root = Owner();
    _researchRoomNaviBar = ChildAt(root, "NaviBar");
    // May be null; the lookups below accept a null root and then give empty Refs.
    engine::SceneObject* bar = _researchRoomNaviBar.Get();
    _characterEnableLabel = ComponentAt<engine::ui::UILabel>(bar, "desc");
    // The button is kept as an object for its gray look and as a collider for its clicks;
    // SetModelButton changes both.
    _modelButton = ChildAt(bar, "Model");
    _modelButtonCollider = ComponentAt<engine::ui::UIBoxCollider>(bar, "Model");
    _modelPartsOnObject = ChildAt(bar, "Parts_On");
    _modelPartsOffObject = ChildAt(bar, "Parts_Off");
    _researchRoomItemViewer = ComponentAt<QeUIL_ResearchRoomItemViewer>(root, "ResearchRoomItemViewer");
    _motionViewer = ComponentAt<QeUIL_ModelMotionViewer>(root, "ModelMotionViewer");
    _reverseButton = ChildAt(root, "Btn_Reverse");
    _leftAnchor = ChildAt(root, "Anchor_L");
    _rightAnchor = ChildAt(root, "Anchor_R");
    _roomCharacter = ComponentAt<LobbyRoomCharacter>(root, "RoomCharacter");
    // Searched only when a name was given, so a screen without one logs no missing child.
    if (!_modelRootName.empty())
        _modelRoot = ChildAt(root, _modelRootName);
}

void QeUIL_ResearchRoom::_Start()
{
    const engine::Ref<QeUIL_ResearchRoom> self(this);
    // Wraps a member function as a click handler. The handler holds a Ref and looks the room up at
    // each click, so a click after the room is gone does nothing.
    const auto bind = [self](void (QeUIL_ResearchRoom::*action)())
    {
        return [self, action]
        {
            if (QeUIL_ResearchRoom* room = self.Get())
                (room->*action)();
        };
    };
    // The same wrapping for the handler that needs to know which list to open.
    const auto open = [self](QeE_VIEWER_TYPE type)
    {
        return [self, type]
        {
            if (QeUIL_ResearchRoom* room = self.Get())
                room->OnClickBackgroundFurnitureButton(type);
        };
    };
    if (engine::SceneObject* bar = _researchRoomNaviBar.Get())
    {
        (void)QeUIButton::EventClick(bar, "Furniture", open(QeE_VIEWER_TYPE::FURNITURE));
        (void)QeUIButton::EventClick(bar, "Background", open(QeE_VIEWER_TYPE::BACKGROUND));
        (void)QeUIButton::EventClick(bar, "Screenshot", bind(&QeUIL_ResearchRoom::OnClickScreenShot));
        (void)QeUIButton::EventClick(bar, "Character", bind(&QeUIL_ResearchRoom::OnClickShowCharacter));
        (void)QeUIButton::EventClick(bar, "Model", bind(&QeUIL_ResearchRoom::OpenMotionViewer));
        (void)QeUIButton::EventClick(bar, "Parts_On", bind(&QeUIL_ResearchRoom::OnClickModelParts));
        (void)QeUIButton::EventClick(bar, "BTN_Back", bind(&QeUIL_ResearchRoom::OnClickClose));
    }
    if (engine::SceneObject* reverse = _reverseButton.Get())
        (void)QeUIButton::EventClick(reverse, bind(&QeUIL_ResearchRoom::OnClickReverseButton));
    (void)QeUIButton::EventClick(Owner(), "Btn_BackgroundTouch",
                                 bind(&QeUIL_ResearchRoom::OnClickBackgroundTouchButton));
    if (QeUIL_ResearchRoomItemViewer* viewer = _researchRoomItemViewer.Get())
    {
        // Both panels are set up while still as loaded and hidden afterwards, so the screen starts
        // with them closed.
        viewer->Init(_leftAnchor.Get(), _rightAnchor.Get());
        viewer->Owner()->SetActive(false);
    }
    if (QeUIL_ModelMotionViewer* motion = _motionViewer.Get())
    {
        // Without a room character the motion panel gets a null renderer; its buttons then log an
        // error when clicked.
        LobbyRoomCharacter* character = _roomCharacter.Get();
        motion->Init(character != nullptr ? character->p_characterRenderer() : nullptr, _leftAnchor.Get(),
                     _rightAnchor.Get());
        motion->Owner()->SetActive(false);
    }
    // The reverse button has no use until a panel is open; QeUIL_ModelMotionViewer::Open shows it.
    SetReverseButton(false);
}

void QeUIL_ResearchRoom::_ChangeScene(QeE_UI_PART)
{
    if (QeUIL_LobbyGlobalUI_NaviBar* bar = LobbyNaviBar())
        bar->UIActive(false);
    // A background saved while the list is open shows as placed once the save has succeeded.
    if (QeUIL_LobbyBackground* background = QeUIL_LobbyBackground::Current())
    {
        const engine::Ref<QeUIL_ResearchRoom> self(this);
        // Assigning replaces the subscription of an earlier opening, and _CloseScene assigns an
        // empty one.
        _backgroundChanged = background->AddOnBackgroundChanged(
            [self]
            {
                QeUIL_ResearchRoom* room = self.Get();
                QeUIL_ResearchRoomItemViewer* viewer = room != nullptr ? room->p_itemViewer() : nullptr;
                // Rebuilding matters only while the background list is visible. A closed panel or
                // the furniture list is left alone.
                if (viewer != nullptr && viewer->Owner()->ActiveSelf() &&
                    viewer->p_bindViewerType() == QeE_VIEWER_TYPE::BACKGROUND)
                    room->RefreshViewer(QeE_VIEWER_TYPE::BACKGROUND);
            });
    }
    // The lists must be filled before a button can open the item viewer, which works on them.
    SetData();
    ShowCharacter(_isShowCharacter);
}

void QeUIL_ResearchRoom::_CloseScene()
{
    _backgroundChanged = engine::Subscription();
    // Reset so that the next opening starts with the character hidden; _ChangeScene passes this
    // flag to ShowCharacter.
    _isShowCharacter = false;
    ClearCharacter();
    if (QeUIL_LobbyGlobalUI_NaviBar* bar = LobbyNaviBar())
        bar->UIActive(true);
}

// Undoes one layer per call: the item viewer, then the motion viewer, then a hidden navigation
// bar. True means the step was used up here, false that nothing was left to undo. After a
// screenshot, for example, the first call shows the bar again and the second returns false.
bool QeUIL_ResearchRoom::_OnBack()
{
    if (QeUIL_ResearchRoomItemViewer* viewer = _researchRoomItemViewer.Get();
        viewer != nullptr && viewer->Owner()->ActiveSelf())
    {
        viewer->Close();
        return true;
    }
    if (QeUIL_ModelMotionViewer* motion = _motionViewer.Get();
        motion != nullptr && motion->Owner()->ActiveSelf())
    {
        motion->Close();
        return true;
    }
    if (IsNaviShown())
        return false;
    SetActiveNavi(true);
    return true;
}

// Rebuilds both lists and passes them to the item viewer. It runs at each opening and from
// RefreshViewer, because ownership may have changed in between.
void QeUIL_ResearchRoom::SetData()
{
    const ProductDB& products = GameDB::TableOf(GameDB::product);
    // The list holds pointers to the product table's rows, not copies, so it is valid only as long
    // as those rows stay where they are.
    _cacheBackgroundTypeList.clear();
    for (const BackgroundType& row : products.background)
        _cacheBackgroundTypeList.push_back(&row);
    // Owned first, then those that take furniture; rows equal in both come in no fixed order.
    std::sort(_cacheBackgroundTypeList.begin(), _cacheBackgroundTypeList.end(),
              [](const BackgroundType* a, const BackgroundType* b)
              {
                  const bool ownsA = RoomEditing::OwnsBackground(a->p_type);
                  const bool ownsB = RoomEditing::OwnsBackground(b->p_type);
                  // Ownership outweighs furniture: an owned background that takes none still comes
                  // before an unowned one that does.
                  if (ownsA != ownsB)
                      return ownsA;
                  // False for two rows that match in both respects, as std::sort requires of its
                  // comparator.
                  return a->p_hasFurniture && !b->p_hasFurniture;
              });
    _cacheFurnitureTypeList = RoomEditing::OwnedFurnitureRows(kTag);
    // The viewer is given the addresses of the two member lists, so InitList follows every refill.
    if (QeUIL_ResearchRoomItemViewer* viewer = _researchRoomItemViewer.Get())
        viewer->InitList(&_cacheBackgroundTypeList, &_cacheFurnitureTypeList, nullptr,
                         RoomEditing::ThemeLabNumber());
}

// The configured root wins; otherwise the renderer's Live2D object is used. Null when neither
// exists, which ShowCharacter treats as a model without parts.
engine::SceneObject* QeUIL_ResearchRoom::ModelRoot() const
{
    if (engine::SceneObject* root = _modelRoot.Get())
        return root;
    const LobbyRoomCharacter* character = _roomCharacter.Get();
    const SkinRenderer* renderer = character != nullptr ? character->p_characterRenderer() : nullptr;
    return renderer != nullptr ? renderer->Live2DSkin() : nullptr;
}

// Shows or hides the character, then works out from scratch what the navigation bar offers for it.
// The Model button needs a visible character with an active Live2D skin and the Live2D option on;
// the parts toggle also needs an effect with switchable parts.
void QeUIL_ResearchRoom::ShowCharacter(bool isShow)
{
    if (engine::ui::UILabel* label = _characterEnableLabel.Get())
        label->SetText(isShow ? "on" : "off");
    _isShowCharacter = isShow;
    LobbyRoomCharacter* character = _roomCharacter.Get();
    if (character != nullptr)
        character->Show(isShow);
    // Both marks start hidden, because the early returns below leave them as they are here.
    if (engine::SceneObject* on = _modelPartsOnObject.Get())
        on->SetActive(false);
    if (engine::SceneObject* off = _modelPartsOffObject.Get())
        off->SetActive(false);
    // Dropped before the new search, so that OnClickModelParts cannot switch the parts of an
    // earlier model.
    _modelEffect = engine::Ref<Live2D_Effect>();

    const std::optional<Varnholt::Model::Character>& entry = QePlayerInfo::Instance().p_enterCharacter;
    // Without an entered character the skin is not looked up at all.
    const bool animated =
        entry && QeProductManager::Instance().IsActiveLive2D(entry->activeCharacterSkinType);
    // The character itself has been handled above; from here on only the Model button and the
    // parts toggle are decided.
    if (!isShow || !animated || !QeUserConfig::Instance().GetLive2DOption())
    {
        SetModelButton(false);
        return;
    }
    SetModelButton(true);
    const SkinRenderer* renderer = character != nullptr ? character->p_characterRenderer() : nullptr;
    // A SPINE skin keeps its usable Model button but gets no parts toggle, which is built on
    // Live2D_Effect.
    if (renderer != nullptr && renderer->GetSkinRenderType() == SkinRenderer::SkinRenderType::SPINE)
        return;
    engine::SceneObject* root = ModelRoot();
    Live2D_Effect* effect = root != nullptr ? root->GetComponentInChildren<Live2D_Effect>(false) : nullptr;
    _modelEffect = engine::Ref<Live2D_Effect>(effect);
    if (effect == nullptr || !effect->parts_check)
        return;
    if (engine::SceneObject* on = _modelPartsOnObject.Get())
        on->SetActive(true);
    const std::shared_ptr<engine::IPreferences> preferences = engine::Services::Preferences();
    // The stored state is kept under the effect's cha_num. Only the exact text "Off" shows the off
    // mark; no preferences service, no entry or any other text counts as on.
    const bool storedOff = preferences != nullptr && preferences->HasKey(effect->cha_num) &&
                           preferences->GetString(effect->cha_num) == "Off";
    if (engine::SceneObject* off = _modelPartsOffObject.Get())
        off->SetActive(storedOff);
}

void QeUIL_ResearchRoom::SetModelButton(bool usable)
{
    // Look and clicks change together: unusable means gray and with its collider off. GrayScale
    // takes the opposite of usable.
    if (engine::SceneObject* button = _modelButton.Get())
        if (auto* look = button->GetComponent<QeUIButton>())
            look->GrayScale(!usable);
    if (engine::ui::UIBoxCollider* collider = _modelButtonCollider.Get())
        collider->SetEnabled(usable);
}

void QeUIL_ResearchRoom::ClearCharacter()
{
    if (LobbyRoomCharacter* character = _roomCharacter.Get())
    {
        // Hidden before it is cleared, so the character is not on show while its content goes.
        character->Show(false);
        character->Clear();
    }
}

void QeUIL_ResearchRoom::OnClickBackgroundFurnitureButton(QeE_VIEWER_TYPE type)
{
    QeUIL_ResearchRoomItemViewer* viewer = _researchRoomItemViewer.Get();
    if (viewer == nullptr)
        return;
    // Only the furniture list has conditions; other lists open at once.
    if (type != QeE_VIEWER_TYPE::FURNITURE)
    {
        viewer->SetData(type, true);
        return;
    }
    const QeUIL_LobbyBackground* background = QeUIL_LobbyBackground::Current();
    const BackgroundType* row = background != nullptr ? background->GetRoomBackgroundType() : nullptr;
    // An unknown background is refused like one that takes no furniture. This comes before the
    // test for owned furniture, so a player with neither sees the message about the background.
    if (row == nullptr || !row->p_hasFurniture)
    {
        RoomEditing::Warn("가구를 배치할 수 없는 배경입니다.", "경고");
        return;
    }
    // Looks at the list as SetData last filled it, not at the inventory.
    if (_cacheFurnitureTypeList.empty())
    {
        RoomEditing::Warn("배치할 가구가 없습니다", "경고");
        return;
    }
    viewer->SetData(QeE_VIEWER_TYPE::FURNITURE, true);
}

void QeUIL_ResearchRoom::OnClickScreenShot()
{
    // Only hides the bar. _OnBack, which a touch on the background also reaches, shows it again.
    SetActiveNavi(false);
}

void QeUIL_ResearchRoom::OnClickShowCharacter()
{
    ShowCharacter(!_isShowCharacter);
}

void QeUIL_ResearchRoom::OnClickModelParts()
{
    // With both marks hidden the current model has no parts to switch.
    if (!IsActive(_modelPartsOnObject) && !IsActive(_modelPartsOffObject))
        return;
    // Read before the mark changes. If the off mark is hidden, the parts are on now, so the mark
    // appears and the parts switch off; the next click reverses both. The "Parts_On" object stays
    // visible throughout, since it is the button.
    const bool partsOnNow = !IsActive(_modelPartsOffObject);
    if (engine::SceneObject* off = _modelPartsOffObject.Get())
        off->SetActive(partsOnNow);
    if (Live2D_Effect* effect = _modelEffect.Get())
        effect->Parts_Switch();
}

void QeUIL_ResearchRoom::OpenMotionViewer()
{
    SetActiveNavi(false);
    if (QeUIL_ModelMotionViewer* motion = _motionViewer.Get())
        motion->Open();
}

void QeUIL_ResearchRoom::OnClickClose()
{
    QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Lobby, QeE_UI_PART::None);
}

void QeUIL_ResearchRoom::OnClickBackgroundTouchButton()
{
    (void)_OnBack();
}

void QeUIL_ResearchRoom::OnClickReverseButton()
{
    // A closed panel is not moved. The reverse button is mirrored in any case, so it changes sides
    // along with the panel that is open.
    if (QeUIL_ResearchRoomItemViewer* viewer = _researchRoomItemViewer.Get();
        viewer != nullptr && viewer->Owner()->ActiveSelf())
        viewer->SwapPosition();
    if (QeUIL_ModelMotionViewer* motion = _motionViewer.Get();
        motion != nullptr && motion->Owner()->ActiveSelf())
        motion->SwapPosition();
    Mirror(_reverseButton.Get(), _leftAnchor.Get(), _rightAnchor.Get());
}

void QeUIL_ResearchRoom::RefreshViewer(QeE_VIEWER_TYPE type)
{
    // The lists come first, so the viewer redraws from current ownership and order.
    SetData();
    if (QeUIL_ResearchRoomItemViewer* viewer = _researchRoomItemViewer.Get())
        viewer->SetData(type, false);
}

void QeUIL_ResearchRoom::SetReverseButton(bool isActive)
{
    if (engine::SceneObject* reverse = _reverseButton.Get())
        reverse->SetActive(isActive);
}

void QeUIL_ResearchRoom::SetActiveNavi(bool isActive)
{
    if (engine::SceneObject* bar = _researchRoomNaviBar.Get())
        bar->SetActive(isActive);
}

bool QeUIL_ResearchRoom::IsNaviShown() const
{
    return IsActive(_researchRoomNaviBar);
}

bool QeUIL_ResearchRoom::IsModelButtonUsable() const
{
    // The collider decides, not the gray look, because it is what takes the clicks.
    const engine::ui::UIBoxCollider* collider = _modelButtonCollider.Get();
    return collider != nullptr && collider->Enabled();
}

bool QeUIL_ResearchRoom::IsPartsToggleShown() const
{
    return IsActive(_modelPartsOnObject);
}

// The off mark is visible only for a model with switchable parts, so false can also mean that
// there is no toggle.
bool QeUIL_ResearchRoom::IsPartsOffMarkShown() const
{
    return IsActive(_modelPartsOffObject);
}

std::string QeUIL_ResearchRoom::CharacterLabel() const
{
    const engine::ui::UILabel* label = _characterEnableLabel.Get();
    return label != nullptr ? label->Text() : std::string();
}

// ---- The motion viewer ----

QeUIL_ModelMotionViewer::QeUIL_ModelMotionViewer()
    : buttonInfoDic{{"Button_Idle", {QeE_MOTION_EFFECT::IDLE, "Idle"}},
                    {"Button_Touch", {QeE_MOTION_EFFECT::TOUCH, "터치"}},
                    {"Button_Surprise", {QeE_MOTION_EFFECT::SURPRISE, "놀람"}},
                    {"Button_Success", {QeE_MOTION_EFFECT::SUCCESS, "성공"}},
                    {"Button_Failed", {QeE_MOTION_EFFECT::FAILED, "실패"}},
                    {"Button_Attack", {QeE_MOTION_EFFECT::ATTACK, "공격"}},
                    {"Button_Damaged", {QeE_MOTION_EFFECT::DAMAGED, "피격"}},
                    {"Button_Rest", {QeE_MOTION_EFFECT::REST, "휴식"}},
                    {"Button_Victory", {QeE_MOTION_EFFECT::VICTORY, "승리"}}}
{
}

// Translates a panel button's motion into the renderer's state name. The names do not always
// match: ATTACK plays the MY_ATTACK state and DAMAGED the HIT state.
std::string QeUIL_ModelMotionViewer::StateOf(QeE_MOTION_EFFECT motion)
{
    switch (motion)
    {
    case QeE_MOTION_EFFECT::IDLE:
        return SkinRenderer::ANIMATION_STATE_IDLE;
    case QeE_MOTION_EFFECT::TOUCH:
        return SkinRenderer::ANIMATION_STATE_TOUCH;
    case QeE_MOTION_EFFECT::SURPRISE:
        return SkinRenderer::ANIMATION_STATE_SURPRISE;
    case QeE_MOTION_EFFECT::SUCCESS:
        return SkinRenderer::ANIMATION_STATE_SUCCESS;
    case QeE_MOTION_EFFECT::FAILED:
        return SkinRenderer::ANIMATION_STATE_FAILED;
    case QeE_MOTION_EFFECT::ATTACK:
        return SkinRenderer::ANIMATION_STATE_MY_ATTACK;
    case QeE_MOTION_EFFECT::DAMAGED:
        return SkinRenderer::ANIMATION_STATE_HIT;
    case QeE_MOTION_EFFECT::REST:
        return SkinRenderer::ANIMATION_STATE_REST;
    case QeE_MOTION_EFFECT::VICTORY:
        return SkinRenderer::ANIMATION_STATE_VICTORY;
    default:
        // An empty name means there is no state to play, and OnClickButton then does nothing.
        return {};
    }
}

void QeUIL_ModelMotionViewer::Init(SkinRenderer* skinRenderer, engine::SceneObject* leftAnchor,
                                   engine::SceneObject* rightAnchor)
{
    _skinRenderer = engine::Ref<SkinRenderer>(skinRenderer);
    _leftAnchor = engine::Ref<engine::SceneObject>(leftAnchor);
    _rightAnchor = engine::Ref<engine::SceneObject>(rightAnchor);
    const engine::Ref<QeUIL_ModelMotionViewer> self(this);
    // The keys of buttonInfoDic are the names of the button objects under this panel, so the two
    // have to be renamed together.
    for (const auto& [name, info] : buttonInfoDic)
    {
        // Copied out so that the click handler holds its own value and not a reference into the
        // map.
        const QeE_MOTION_EFFECT motion = info.motion;
        engine::SceneObject* button =
            QeUIButton::EventClick(Owner(), name,
                                   [self, motion]
                                   {
                                       if (QeUIL_ModelMotionViewer* viewer = self.Get())
                                           viewer->OnClickButton(motion);
                                   });
        // A missing button loses only its text and its click; the loop carries on with the others.
        if (button != nullptr)
            if (auto* label = button->GetComponentInChildren<engine::ui::UILabel>(true))
                label->SetText(LocalizationDB::Dynamic(info.textKey));
    }
    (void)QeUIButton::EventClick(Owner(), "Btn_Close",
                                 [self]
                                 {
                                     if (QeUIL_ModelMotionViewer* viewer = self.Get())
                                         viewer->Close();
                                 });
}

// Gives the screen to the motion panel: bar hidden, reverse button shown, clicks on the character
// blocked. Close undoes each of these.
void QeUIL_ModelMotionViewer::Open()
{
    if (QeUIL_ResearchRoom* room = QeUIManager::Instance().p_researchRoom())
    {
        room->SetActiveNavi(false);
        room->SetReverseButton(true);
    }
    // A static flag shared by all skin renderers, so it outlasts this panel being hidden. The
    // panel should be hidden through Close, which clears it.
    SkinRenderer::clickCallbackBlock = true;
    Owner()->SetActive(true);
}

// Reached from the panel's own button and from the room's _OnBack, so both ways restore the same
// state.
void QeUIL_ModelMotionViewer::Close()
{
    if (QeUIL_ResearchRoom* room = QeUIManager::Instance().p_researchRoom())
    {
        room->SetActiveNavi(true);
        room->SetReverseButton(false);
    }
    SkinRenderer::clickCallbackBlock = false;
    Owner()->SetActive(false);
}

void QeUIL_ModelMotionViewer::OnClickButton(QeE_MOTION_EFFECT motion)
{
    // Looked up at each click, since the renderer can be gone after Init stored it.
    SkinRenderer* renderer = _skinRenderer.Get();
    if (renderer == nullptr)
    {
        QeLogger::LogError("[QeUIL_ModelMotionViewer] no skin renderer to play a motion on");
        return;
    }
    const std::string state = StateOf(motion);
    if (!state.empty())
        renderer->PlayMotion(state, 0.0f);
}

// Picks the side by Position().x, whereas Mirror goes by the sign of the local x. A panel under
// the left anchor with Position().x at -400 and local x at 200 moves under the right anchor to
// local x -200.
void QeUIL_ModelMotionViewer::SwapPosition()
{
    engine::SceneObject* left = _leftAnchor.Get();
    engine::SceneObject* right = _rightAnchor.Get();
    if (left == nullptr || right == nullptr)
        return;
    engine::SceneObject* self = Owner();
    // The local position is read while the old parent still applies; after SetParent it is written
    // back with x negated and y and z unchanged.
    const engine::Vector3 before = self->LocalPosition();
    self->SetParent(self->Position().x < 0.0f ? right : left, false);
    self->SetLocalPosition(engine::Vector3(-before.x, before.y, before.z));
}
