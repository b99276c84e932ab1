#pragma once

#include "data/tables/CosmeticTypes.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"
#include "lobby/decoration/RoomInteractions.h"
#include "lobby/decoration/RoomWalls.h"
#include "lobby/decoration/SDCharacterAnimation.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class ObjectTemplate;
namespace model2d
{
class SortingGroup;
} // namespace model2d
namespace ui
{
class UIDragObject;
class UIEventTrigger;
class UIWidget;
} // namespace ui
} // namespace engine

class SDMessageBox;
class SDTalk;

VH_ENUM(ActionState, int32_t, IDLE = 0, WALKING = 1, PICKED = 2, FALLING = 3, INTERACTING = 4)
enum class InteractDirection : int32_t
{
    LEFT = 0,
    RIGHT = 1,
};

// One avatar of an avatar room, on the avatar object's child "Character": it builds its model
// "SD_{code:00000}", walks the floor strip, stands, plays its special motion, is picked up and
// dragged, falls onto the floor or a furniture's interaction and stays there a while. Its
// behaviour runs in the late update, switching on the model's animation state. Its references are
// found by child name unless a layout names them: "Model" (the model's parent), "MessageBox" (the
// speech box), "Talk" (the talk trigger); the drag component, sorting group, capsule collider and
// event trigger on its own object (the last two added when missing). Main thread only.
class SDCharacter : public engine::Component, public engine::physics2d::ITriggerListener
{
public:
    SDCharacter();
    SDCharacter(const SDCharacter& other);
    ~SDCharacter() override;

    // Builds the model of an avatar row; false when its model template is missing.
    [[nodiscard]] bool Create(const AvatarType& avatar);
    // As Create with a given model template, code and model offset; false for no template.
    [[nodiscard]] bool CreateForTest(const std::shared_ptr<engine::ObjectTemplate>& model, int32_t code,
                                     float x, float y);
    bool Initialize(engine::SceneObject& model);

    void ResetAvatar();
    void ResetCalculate();
    void ResetFalling();
    void ResetAll();
    // The avatar's own body: a lying capsule stands up again.
    void SetCollider(engine::physics2d::CapsuleCollider2D& capsule);
    void OnPress();
    void OnRelease();

    void Walk();
    void FallDown();
    // The avatar decides what to do next.
    void Return();
    void Calculate(const std::vector<RoomWallState>& walls, bool forceWalk);
    void OnWallEnter();
    void ProgressTick(float limit);
    void StartTalk(int32_t interactSkinCode, int32_t messageNum);
    void ShowMessage(const std::string& message, bool isTalk);

    [[nodiscard]] int32_t SkinCode() const { return skinCode; }
    [[nodiscard]] bool IsActioning() const;
    [[nodiscard]] bool ActiveSelf() const;
    [[nodiscard]] InteractDirection GetSDInteractDirection() const { return interactDirection; }
    [[nodiscard]] float GetCurrentPosX() const;

    // For the screens and tests.
    [[nodiscard]] bool Initialized() const { return initialized; }
    [[nodiscard]] ActionState GetActionState() const { return actionState; }
    [[nodiscard]] SDState State_debugging_() const { return State_debugging; }
    [[nodiscard]] SDDirection Direction() const { return direction; }
    [[nodiscard]] bool IsTalking() const { return isTalking; }
    [[nodiscard]] float Tick() const { return tick; }
    [[nodiscard]] float Speed() const { return speed; }
    [[nodiscard]] float StepX() const { return random_speedX; }
    [[nodiscard]] float StepY() const { return random_speedY; }
    [[nodiscard]] SDInteraction* CurrentInteraction() const { return interaction; }
    [[nodiscard]] SDInteraction& FloorInteraction() { return DEFAULT_INTERACTION; }
    [[nodiscard]] SDCharacterAnimation* Animation() const;
    [[nodiscard]] engine::physics2d::CapsuleCollider2D* Capsule() const { return capsuleCollider.Get(); }
    [[nodiscard]] SDTalk* TalkTrigger() const;
    [[nodiscard]] SDMessageBox* MessageBox() const;
    [[nodiscard]] engine::model2d::SortingGroup* Sorting() const;
    // The object moved in the room: the avatar object (this one's parent), else this one.
    [[nodiscard]] engine::SceneObject* Body() const;
    // Turns the avatar to face that way, as a walk does (tests and tools).
    void Face(InteractDirection facing);
    // Sets a walk as Calculate would, with given steps (tests).
    void SetWalkForTest(SDDirection walkDirection, float stepX, float stepY, float seconds);

    void OnTriggerEnter2D(engine::physics2d::Collider2D& other) override { OnContactStep(other); }
    void OnTriggerStay2D(engine::physics2d::Collider2D& other) override { OnContactStep(other); }
    void OnTriggerExit2D(engine::physics2d::Collider2D& other) override;

    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<SDCharacter>(*this); }

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    void FindReferences();
    void OnContactStep(engine::physics2d::Collider2D& other);
    [[nodiscard]] bool OnFurniture() const { return interaction != &DEFAULT_INTERACTION; }
    void SetSortingOrder(int32_t order);
    void SetColliderOn(bool on);
    void TalkTriggerOn(bool on);
    void ClearMessage();
    void LeaveTalkers();

    engine::Ref<engine::ui::UIDragObject> dragObject;
    bool initialized = false;
    SDState State_debugging = SDState::LANDING_IDLE;
    InteractDirection interactDirection = InteractDirection::RIGHT;
    SDDirection direction = SDDirection::RIGHT;
    engine::Ref<engine::SceneObject> cloneRoot;
    engine::Ref<engine::model2d::SortingGroup> sortingGroup;
    engine::Ref<SDMessageBox> messageBox;
    engine::Ref<SDTalk> talkCollider;
    engine::Ref<SDCharacterAnimation> anim;
    engine::Ref<engine::ui::UIEventTrigger> trigger;
    engine::Ref<engine::ui::UIWidget> widget;
    float speed = 1.0f;
    float random_second = 0.0f;
    float random_speedX = 0.0f;
    float random_speedY = 0.0f;
    float fallingScale = 1.0f;
    float tick = 0.0f;
    ActionState actionState = ActionState::IDLE;
    bool isTalking = false;
    engine::Ref<engine::physics2d::CapsuleCollider2D> capsuleCollider;
    DefaultInteraction DEFAULT_INTERACTION;
    // The interaction it is on: the floor above, or a furniture's (which may be destroyed: the
    // handle tells).
    SDInteraction* interaction = nullptr;
    engine::Ref<engine::Component> _furnitureInteraction;
    int32_t skinCode = 0;
    bool isFalling = false;
    std::vector<engine::Subscription> _touch;
    std::string _cloneRootPath = "Model";
    std::string _messageBoxPath = "MessageBox";
    std::string _talkPath = "Talk";
};
