#pragma once

#include "engine/reflect/Enum.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"
#include "lobby/decoration/QeUIL_ResearchRoomItemViewer.h"
#include "ui/screens/QeUIScene.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine
{
namespace ui
{
class UIBoxCollider;
class UILabel;
} // namespace ui
} // namespace engine
class LobbyRoomCharacter;
class Live2D_Effect;
class QeUIL_ModelMotionViewer;
class SkinRenderer;
struct BackgroundType;
struct FurnitureType;

VH_ENUM(QeE_MOTION_EFFECT, int32_t, NONE = 0, IDLE = 1, TOUCH = 2, SURPRISE = 3, SUCCESS = 4, FAILED = 5,
        ATTACK = 6, DAMAGED = 7, REST = 8, VICTORY = 9)

// The research room (L_ResearchRoom, template "UIL_ResearchRoom"): the player decorates the theme
// lab, the room the lobby shows behind it (the lobby background stays visible, unblurred). The
// navigation bar "NaviBar" holds "Background", "Furniture", "Screenshot", "Character" (its label
// "desc" reads "on" or "off"), "Model" (the motion viewer, usable only for an animated skin with
// the model option on), the parts toggle "Parts_On" with its mark "Parts_Off", and "BTN_Back".
// The entry character stands in the room ("RoomCharacter") once the player shows it. Main thread
// only.
class QeUIL_ResearchRoom : public QeUIScene
{
public:
    void _Awake() override;
    void _Start() override;
    void _ChangeScene(QeE_UI_PART partType) override;
    void _CloseScene() override;
    bool _OnBack() override;

    void SetData();
    void ShowCharacter(bool isShow);
    void ClearCharacter();
    void OnClickBackgroundFurnitureButton(QeE_VIEWER_TYPE type);
    void OnClickScreenShot();
    void OnClickShowCharacter();
    void OnClickModelParts();
    void OpenMotionViewer();
    void OnClickClose();
    void OnClickBackgroundTouchButton();
    void OnClickReverseButton();
    void RefreshViewer(QeE_VIEWER_TYPE type);
    void SetReverseButton(bool isActive);
    void SetActiveNavi(bool isActive);
    // The lobby background's touch: the room without controls.
    void HideNavigationBar() { SetActiveNavi(false); }

    [[nodiscard]] const std::vector<const BackgroundType*>& p_cacheBackgroundTypeList() const
    {
        return _cacheBackgroundTypeList;
    }
    [[nodiscard]] QeUIL_ResearchRoomItemViewer* p_itemViewer() const { return _researchRoomItemViewer.Get(); }
    [[nodiscard]] QeUIL_ModelMotionViewer* p_motionViewer() const { return _motionViewer.Get(); }
    [[nodiscard]] LobbyRoomCharacter* p_roomCharacter() const { return _roomCharacter.Get(); }
    [[nodiscard]] bool p_isShowCharacter() const { return _isShowCharacter; }
    [[nodiscard]] bool IsNaviShown() const;
    [[nodiscard]] bool IsModelButtonUsable() const;
    [[nodiscard]] bool IsPartsToggleShown() const;
    [[nodiscard]] bool IsPartsOffMarkShown() const;
    [[nodiscard]] std::string CharacterLabel() const;

    void ReadProperties(const engine::PropertyReader& read) override;
    [[nodiscard]] const engine::NamedCallTable* NamedCalls() const override;

private:
    void SetModelButton(bool usable);
    [[nodiscard]] engine::SceneObject* ModelRoot() const;

    engine::Ref<engine::SceneObject> _researchRoomNaviBar;
    engine::Ref<engine::ui::UILabel> _characterEnableLabel;
    engine::Ref<engine::SceneObject> _modelButton;
    engine::Ref<engine::ui::UIBoxCollider> _modelButtonCollider;
    engine::Ref<engine::SceneObject> _modelPartsOnObject;
    engine::Ref<engine::SceneObject> _modelPartsOffObject;
    engine::Ref<QeUIL_ResearchRoomItemViewer> _researchRoomItemViewer;
    engine::Ref<QeUIL_ModelMotionViewer> _motionViewer;
    engine::Ref<engine::SceneObject> _reverseButton;
    engine::Ref<engine::SceneObject> _leftAnchor;
    engine::Ref<engine::SceneObject> _rightAnchor;
    std::vector<const BackgroundType*> _cacheBackgroundTypeList;
    std::vector<const FurnitureType*> _cacheFurnitureTypeList;
    engine::Ref<LobbyRoomCharacter> _roomCharacter;
    bool _isShowCharacter = false;
    engine::Ref<engine::SceneObject> _modelRoot;
    std::string _modelRootName;
    engine::Ref<Live2D_Effect> _modelEffect;
    engine::Subscription _backgroundChanged;
};

// The research room's motion viewer: nine buttons that play the shown skin's motions
// ("Button_Idle" … "Button_Victory") and "Btn_Close". While it is open the skin renderer ignores
// its own touches. Main thread only.
class QeUIL_ModelMotionViewer : public engine::Component
{
public:
    struct ButtonInfo
    {
        QeE_MOTION_EFFECT motion;
        std::string textKey;
    };

    QeUIL_ModelMotionViewer();

    void Init(SkinRenderer* skinRenderer, engine::SceneObject* leftAnchor, engine::SceneObject* rightAnchor);
    void Open();
    void Close();
    void OnClickButton(QeE_MOTION_EFFECT motion);
    void SwapPosition();
    // The animation state a motion plays; empty for NONE.
    [[nodiscard]] static std::string StateOf(QeE_MOTION_EFFECT motion);

    [[nodiscard]] const std::vector<std::pair<std::string, ButtonInfo>>& p_buttonInfoDic() const
    {
        return buttonInfoDic;
    }

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_ModelMotionViewer>(*this);
    }

private:
    engine::Ref<SkinRenderer> _skinRenderer;
    engine::Ref<engine::SceneObject> _leftAnchor;
    engine::Ref<engine::SceneObject> _rightAnchor;
    // In the buttons' order.
    std::vector<std::pair<std::string, ButtonInfo>> buttonInfoDic;
};
