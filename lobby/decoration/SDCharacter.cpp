/*
 * Runs one avatar of the room, from wiring its model to walking, falling, talking and using
 * furniture. The animation's state leads: LateUpdate reads it each frame and lets actionState,
 * movement and timers follow, while touches, landings and expired timers ask the animation for the
 * next motion. The pointer interaction names what the avatar stands on or is held over, the floor
 * by default, and _furnitureInteraction shows whether that furniture still exists. Create or
 * CreateForTest must have wired a model through Initialize before LateUpdate does anything.
 */
#include "lobby/decoration/SDCharacter.h"

#include "core/QeLogger.h"
#include "engine/math/Vector3.h"
#include "engine/model2d/ModelRuntimes.h"
#include "engine/platform/Random.h"
#include "engine/platform/Services.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/text/Format.h"
#include "engine/ui/UIDragObject.h"
#include "engine/ui/UIEventTrigger.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "lobby/decoration/SDCharacterAnimation.h"
#include "lobby/decoration/SDCharacterConfig.h"
#include "lobby/decoration/SDMessageBox.h"
#include "lobby/decoration/SDTalk.h"
#include "match/presentation/SkinRenderer.h"
#include "resources/QeResourceManager.h"

#include <cmath>

using engine::physics2d::CapsuleCollider2D;
using engine::physics2d::CapsuleDirection2D;

namespace
{

// The floor interaction's landing height, where avatars stand.
constexpr float kFloorY = -260.0f;

// Searches by dynamic_cast because SDInteraction is implemented by various components and is not
// looked up as a component type itself. The first match wins; null means the object offers no
// interaction.
SDInteraction* InteractionOn(engine::SceneObject& object)
{
    for (engine::Component* component : object.Components())
    {
        if (auto* found = dynamic_cast<SDInteraction*>(component))
            return found;
    }
    return nullptr;
}

} // namespace

SDCharacter::SDCharacter()
{
    interaction = &DEFAULT_INTERACTION;
}

// A copy takes over just the three paths. References, touch handlers and the current interaction
// belong to the source's own objects, so the copy starts on the default interaction and finds its
// own references through FindReferences.
SDCharacter::SDCharacter(const SDCharacter& other)
    : engine::Component(other), _cloneRootPath(other._cloneRootPath), _messageBoxPath(other._messageBoxPath),
      _talkPath(other._talkPath)
{
    interaction = &DEFAULT_INTERACTION;
}

SDCharacter::~SDCharacter() = default;

void SDCharacter::ReadProperties(const engine::PropertyReader& read)
{
    engine::Component::ReadProperties(read);
    (void)read.String("cloneRoot", _cloneRootPath);
    (void)read.String("messageBox", _messageBoxPath);
    (void)read.String("talkCollider", _talkPath);
}

void SDCharacter::Awake()
{
    FindReferences();
}

// May run more than once, since CreateForTest calls it again while cloneRoot is empty. Each lookup
// is therefore skipped once its reference is set. The paths are resolved from the avatar's own
// object, and the collider and event trigger are added when absent.
void SDCharacter::FindReferences()
{
    engine::SceneObject* self = Owner();
    if (!dragObject)
        dragObject = self->GetComponent<engine::ui::UIDragObject>();
    if (!cloneRoot)
        cloneRoot = self->Find(_cloneRootPath);
    if (!sortingGroup)
        sortingGroup = self->GetComponent<engine::model2d::SortingGroup>();
    if (!messageBox)
        if (engine::SceneObject* box = self->Find(_messageBoxPath))
            messageBox = box->GetComponent<SDMessageBox>();
    if (!talkCollider)
        if (engine::SceneObject* talk = self->Find(_talkPath))
            talkCollider = talk->GetComponent<SDTalk>();
    if (!widget)
        widget = self->GetComponent<engine::ui::UIWidget>();
    if (!capsuleCollider)
    {
        capsuleCollider = self->GetComponent<CapsuleCollider2D>();
        if (!capsuleCollider)
            capsuleCollider = self->AddComponent<CapsuleCollider2D>();
    }
    if (!trigger)
    {
        engine::ui::UIEventTrigger* events = self->GetComponent<engine::ui::UIEventTrigger>();
        if (events == nullptr)
            events = self->AddComponent<engine::ui::UIEventTrigger>();
        // Setting trigger in the same branch that adds the handlers keeps a repeated call from
        // subscribing twice, which would handle each press twice.
        trigger = events;
        // The handlers hold a Ref instead of this, and look the avatar up at each event, so an
        // event that arrives after its destruction does nothing.
        const engine::Ref<SDCharacter> me(this);
        _touch.push_back(events->onPress.Add(
            [me]
            {
                if (SDCharacter* avatar = me.Get())
                    avatar->OnPress();
            }));
        _touch.push_back(events->onRelease.Add(
            [me]
            {
                if (SDCharacter* avatar = me.Get())
                    avatar->OnRelease();
            }));
    }
    // Missing parts are reported but do not stop the avatar; the methods that use them test for
    // null first.
    for (const auto& [found, name] :
         {std::pair<bool, const char*>{cloneRoot.Get() != nullptr, "the model parent"},
          {messageBox.Get() != nullptr, "the speech box"},
          {talkCollider.Get() != nullptr, "the talk trigger"},
          {sortingGroup.Get() != nullptr, "the sorting group"}})
    {
        if (!found)
            QeLogger::LogWarning(std::string("[SDCharacter] ") + self->Name() + " has no " + name);
    }
}

void SDCharacter::OnEnable()
{
    ResetAvatar();
}

// The object that is moved and turned is the parent, so that everything beside the avatar under it
// moves along. Without a parent the avatar's own object takes its place, and without an owner the
// result is null.
engine::SceneObject* SDCharacter::Body() const
{
    engine::SceneObject* self = Owner();
    engine::SceneObject* parent = self != nullptr ? self->Parent() : nullptr;
    return parent != nullptr ? parent : self;
}

SDCharacterAnimation* SDCharacter::Animation() const
{
    return anim.Get();
}

SDTalk* SDCharacter::TalkTrigger() const
{
    return talkCollider.Get();
}

SDMessageBox* SDCharacter::MessageBox() const
{
    return messageBox.Get();
}

engine::model2d::SortingGroup* SDCharacter::Sorting() const
{
    return sortingGroup.Get();
}

// The prefab name pads the code to five digits: code 42 loads SD_00042. The skin code is stored
// before loading, so it stays changed even when the prefab is missing and false is returned.
bool SDCharacter::Create(const AvatarType& avatar)
{
    skinCode = avatar.p_code;
    const std::string name = engine::Format("SD_{0:00000}", avatar.p_code);
    const std::shared_ptr<engine::ObjectTemplate> model =
        QeResourceManager::Instance().LoadPrefab(name, QeE_PRELOAD_TYPE::None);
    if (!model)
        return false;
    return CreateForTest(model, avatar.p_code, avatar.p_x, avatar.p_y);
}

// Create ends here too, so this is the common path for every model. The given x and y move the
// model's parent, not the body; the body gets its place from ResetAvatar during Initialize.
bool SDCharacter::CreateForTest(const std::shared_ptr<engine::ObjectTemplate>& model, int32_t code, float x,
                                float y)
{
    if (!model)
        return false;
    skinCode = code;
    if (!cloneRoot)
        FindReferences();
    // Without a model parent the model hangs directly under the avatar, and x and y then shift the
    // avatar's own object.
    engine::SceneObject* root = cloneRoot.Get() != nullptr ? cloneRoot.Get() : Owner();
    engine::SceneObject* made = model->Instantiate(root);
    root->SetLocalPosition(engine::Vector3(x, y, 0.0f));
    return Initialize(*made);
}

// Connects a freshly made model with the talk trigger, sorting, animation and dragging. skinCode
// has to be set beforehand. A model without SDCharacterAnimation is logged and still returns true;
// LateUpdate then leaves the avatar alone.
bool SDCharacter::Initialize(engine::SceneObject& model)
{
    if (SDTalk* talk = talkCollider.Get())
        talk->SetSkinCode(this);
    if (auto* renderer = model.GetComponent<engine::model2d::DeformableRenderController>())
    {
        if (engine::model2d::SortingGroup* group = sortingGroup.Get())
        {
            renderer->SetSortingLayer(group->sortingLayerName);
            renderer->SetSortingOrder(group->sortingOrder);
        }
        if (engine::SceneObject* drawables = model.Find("Drawables");
            drawables != nullptr && drawables->GetComponent<ShaderLinker>() == nullptr)
            drawables->AddComponent<ShaderLinker>();
    }
    if (!anim)
        anim = model.GetComponent<SDCharacterAnimation>();
    if (!anim)
        QeLogger::LogError("[SDCharacter] the model " + model.Name() + " has no SDCharacterAnimation");
    // Done once, as long as the drag object has no panel region. The drag target is the body, so
    // dragging moves the same object as walking and falling do.
    if (engine::ui::UIDragObject* drag = dragObject.Get(); drag != nullptr && drag->PanelRegion() == nullptr)
    {
        engine::SceneObject* above = Owner()->Parent();
        engine::ui::UIPanel* panel =
            above != nullptr ? above->GetComponentInParent<engine::ui::UIPanel>(true) : nullptr;
        drag->SetPanelRegion(panel);
        drag->SetTarget(Body());
    }
    ResetAvatar();
    // Set after ResetAvatar, which starts the animation itself when the flag is already true. From
    // here on, each OnEnable restarts the motion through that reset.
    initialized = true;
    // The first reset ran before the model was wired: the model starts now.
    if (SDCharacterAnimation* animation = anim.Get())
        animation->FirstStart();
    return true;
}

void SDCharacter::SetSortingOrder(int32_t order)
{
    if (engine::model2d::SortingGroup* group = sortingGroup.Get())
        group->sortingOrder = order;
}

void SDCharacter::SetColliderOn(bool on)
{
    if (CapsuleCollider2D* capsule = capsuleCollider.Get())
        capsule->SetEnabled(on);
}

void SDCharacter::TalkTriggerOn(bool on)
{
    if (SDTalk* talk = talkCollider.Get())
        talk->SetActive(on);
}

void SDCharacter::ClearMessage()
{
    if (SDMessageBox* box = messageBox.Get())
        box->Clear();
}

void SDCharacter::LeaveTalkers()
{
    if (SDTalkManager* talks = SDTalkManager::Instance())
        talks->RemoveTalkingCharacter(skinCode);
}

// Puts the avatar back on the floor at a random place, with no talk, furniture or direction.
// interaction has to return to the default before its sorting order is read.
void SDCharacter::ResetAvatar()
{
    isFalling = false;
    isTalking = false;
    tick = 0.0f;
    actionState = ActionState::IDLE;
    ClearMessage();
    interactDirection = InteractDirection::RIGHT;
    direction = SDDirection::NONE;
    interaction = &DEFAULT_INTERACTION;
    _furnitureInteraction = nullptr;
    SetSortingOrder(interaction->SortingOrder());
    // Keeps 10 units away from the side walls: the walls at -340 and 340 give a draw between -330
    // and 330.
    const float x =
        engine::Services::Random()->Range(RoomWallExtension::positionX(RoomWallState::LEFT) + 10.0f,
                                          RoomWallExtension::positionX(RoomWallState::RIGHT) - 10.0f);
    if (engine::SceneObject* body = Body())
        body->SetLocalPosition(engine::Vector3(x, kFloorY, 0.0f));
    SetColliderOn(true);
    if (CapsuleCollider2D* capsule = capsuleCollider.Get())
        SetCollider(*capsule);
    ResetCalculate();
    ResetFalling();
    if (initialized)
        if (SDCharacterAnimation* animation = anim.Get())
            animation->FirstStart();
}

void SDCharacter::ResetCalculate()
{
    fallingScale = 1.0f;
    speed = 1.0f;
    random_second = 0.0f;
    random_speedX = 0.0f;
    random_speedY = 0.0f;
}

// Acts only when actionState is still FALLING, so calling it every frame costs nothing and does
// not clear a running tick. It switches the collider back on after FallDown has switched it off.
void SDCharacter::ResetFalling()
{
    if (actionState != ActionState::FALLING)
        return;
    tick = 0.0f;
    actionState = ActionState::IDLE;
    SetColliderOn(true);
}

void SDCharacter::ResetAll()
{
    ResetCalculate();
    ResetFalling();
}

// Changes only a horizontal capsule, and returns at once when it is already upright. The offset of
// 135 is half the height of 270, so the capsule reaches from the avatar's origin up to 270.
void SDCharacter::SetCollider(CapsuleCollider2D& capsule)
{
    if (capsule.Direction() != CapsuleDirection2D::Horizontal)
        return;
    capsule.SetDirection(CapsuleDirection2D::Vertical);
    capsule.SetOffset({0.0f, 135.0f});
    capsule.SetSize({146.0f, 270.0f});
}

// Compares numbers, so it depends on the order of ActionState: a state placed after WALKING counts
// as acting.
bool SDCharacter::IsActioning() const
{
    return isTalking || static_cast<int32_t>(actionState) > static_cast<int32_t>(ActionState::WALKING);
}

bool SDCharacter::ActiveSelf() const
{
    return !isTalking && (actionState == ActionState::IDLE || actionState == ActionState::WALKING) &&
           Owner() != nullptr && Owner()->ActiveInHierarchy();
}

// Returns 0 without a body, which a caller cannot tell from an avatar in the middle of the room.
float SDCharacter::GetCurrentPosX() const
{
    const engine::SceneObject* body = Body();
    return body != nullptr ? body->LocalPosition().x : 0.0f;
}

// Starts the pick-up motion but leaves actionState alone; LateUpdate changes it to PICKED once the
// animation reports PICKED_UP. A press during a fall is ignored, so the fall always runs to its
// landing.
void SDCharacter::OnPress()
{
    if (actionState == ActionState::FALLING)
        return;
    SetColliderOn(true);
    interaction->Remove(skinCode);
    if (SDCharacterAnimation* animation = anim.Get())
        animation->Pick();
}

void SDCharacter::OnRelease()
{
    // A press ignored during a fall releases nothing.
    if (actionState != ActionState::PICKED && (anim.Get() == nullptr || anim->State() != SDState::PICKED_UP))
        return;
    // The interaction is told of the exit but stays selected, since the falling motion and then
    // FallDown's target are taken from it.
    interaction->OnColliderExit(skinCode);
    if (SDCharacterAnimation* animation = anim.Get())
        animation->Release(interaction->Falling());
}

// While the avatar is carried, the first furniture touched is kept and others are ignored until
// OnTriggerExit2D lets go of it. If the kept furniture has been destroyed, this step falls back to
// the floor and a later contact can choose again.
void SDCharacter::OnContactStep(engine::physics2d::Collider2D& other)
{
    if (actionState != ActionState::PICKED)
        return;
    if (OnFurniture())
    {
        if (_furnitureInteraction.Get() == nullptr)
        {
            interaction = &DEFAULT_INTERACTION;
            return;
        }
        interaction->OnColliderEnter(skinCode);
        return;
    }
    engine::SceneObject* object = other.Owner();
    if (object == nullptr || !object->CompareTag("Interaction"))
        return;
    if (SDInteraction* found = InteractionOn(*object))
    {
        interaction = found;
        // SDInteraction is a plain pointer that would dangle after destruction. The same object is
        // therefore also held as a component reference, which becomes empty and can be tested
        // before the pointer is used.
        _furnitureInteraction = dynamic_cast<engine::Component*>(found);
        interaction->OnColliderEnter(skinCode);
    }
}

// Does not look at which collider was left: while the avatar is carried over furniture, an exit
// returns it to the floor interaction. If it still touches furniture, the next contact step
// selects that again.
void SDCharacter::OnTriggerExit2D(engine::physics2d::Collider2D&)
{
    if (actionState != ActionState::PICKED || !OnFurniture())
        return;
    if (_furnitureInteraction.Get() != nullptr)
        interaction->OnColliderExit(skinCode);
    interaction = &DEFAULT_INTERACTION;
    _furnitureInteraction = nullptr;
}

void SDCharacter::LateUpdate()
{
    if (!initialized || anim.Get() == nullptr)
        return;
    // A furniture destroyed under the avatar leaves it on the floor.
    if (OnFurniture() && _furnitureInteraction.Get() == nullptr)
        interaction = &DEFAULT_INTERACTION;
    const SDCharacterConfig& config = SDCharacterConfig::Current();
    switch (anim->State())
    {
    // Idling means standing on the floor, so furniture is let go first. The tick starts from 0 on
    // entering IDLE, and after IDLE_SECONDS Return draws the next direction.
    case SDState::LANDING_IDLE:
        if (OnFurniture())
        {
            interaction = &DEFAULT_INTERACTION;
            _furnitureInteraction = nullptr;
            SetSortingOrder(interaction->SortingOrder());
        }
        ResetCalculate();
        ResetFalling();
        if (actionState != ActionState::IDLE)
        {
            tick = 0.0f;
            actionState = ActionState::IDLE;
        }
        ProgressTick(config.IDLE_SECONDS);
        break;
    // No ProgressTick here, so this state has no time limit of its own and lasts until the
    // animation leaves it.
    case SDState::LANDING_SPECIAL:
        if (actionState != ActionState::INTERACTING)
        {
            actionState = ActionState::INTERACTING;
            TalkTriggerOn(false);
        }
        ResetCalculate();
        ResetFalling();
        break;
    case SDState::LANDING_WALK:
        ResetFalling();
        Walk();
        break;
    case SDState::PICKED_UP:
        // Runs on the first frame of a pick-up only. It ends the speech and talk, and clears the
        // old walk and tick so that nothing of them survives the carrying.
        if (actionState != ActionState::PICKED)
        {
            ClearMessage();
            TalkTriggerOn(false);
            actionState = ActionState::PICKED;
            speed = 1.0f;
            random_second = 0.0f;
            random_speedX = 0.0f;
            random_speedY = 0.0f;
            fallingScale = 1.0f;
            tick = 0.0f;
            if (CapsuleCollider2D* capsule = capsuleCollider.Get())
                SetCollider(*capsule);
            LeaveTalkers();
        }
        break;
    case SDState::FALLING:
        FallDown();
        break;
    case SDState::INTERACTING:
        ResetCalculate();
        // Has to come before actionState is overwritten below, because it reacts to FALLING only
        // and would otherwise leave the collider off after a landing on furniture.
        ResetFalling();
        if (actionState != ActionState::INTERACTING)
        {
            tick = 0.0f;
            actionState = ActionState::INTERACTING;
            TalkTriggerOn(false);
        }
        // Drawn anew every frame, as the room has always done: the stay ends soon after the
        // lower bound.
        ProgressTick(config.RANDOM_INTERACTING_RANGE());
        break;
    }
    if (anim.Get() != nullptr)
        State_debugging = anim->State();
}

// Adds the frame time and ends the current stay or walk once the limit is reached. A limit of 0 is
// reached at once, on the first frame.
void SDCharacter::ProgressTick(float limit)
{
    tick += static_cast<float>(engine::Time::DeltaTime());
    if (limit <= tick)
    {
        // Must precede Return, which may replace interaction with the floor; the furniture would
        // then keep the avatar registered.
        interaction->Remove(skinCode);
        Return();
    }
}

// Ends whatever the avatar was doing, such as a talk, an idle or a stay on furniture, and draws
// what comes next.
void SDCharacter::Return()
{
    if (isTalking)
    {
        isTalking = false;
        if (SDTalk* talk = talkCollider.Get())
            talk->Reset();
        LeaveTalkers();
    }
    // INTERACTING is deliberately not changed here: Walk recognises it on its first frame and
    // forces a new walk.
    if (actionState == ActionState::IDLE)
        actionState = ActionState::WALKING;
    if (OnFurniture())
    {
        SetColliderOn(true);
        if (_furnitureInteraction.Get() != nullptr)
            interaction->OnColliderExit(skinCode);
        interaction = &DEFAULT_INTERACTION;
        _furnitureInteraction = nullptr;
        SetSortingOrder(interaction->SortingOrder());
        if (CapsuleCollider2D* capsule = capsuleCollider.Get())
            DEFAULT_INTERACTION.SetCollider(*capsule);
        // Keeps x, so the avatar steps down right below the place where it was on the furniture,
        // and sets z back to 0.
        if (engine::SceneObject* body = Body())
            body->SetLocalPosition(
                engine::Vector3(body->LocalPosition().x, DEFAULT_INTERACTION.InteractPosY(), 0.0f));
    }
    TalkTriggerOn(true);
    // The old message and tick are cleared before Calculate, because Calculate may start an idle
    // motion that shows a new message; clearing afterwards would wipe it.
    ClearMessage();
    tick = 0.0f;
    Calculate({}, false);
}

// Draws direction, step sizes, speed and duration together, starting from the previous direction.
// The tick is left running: at a wall after 3 seconds, a newly drawn duration of 5 leaves 2 more
// seconds, and one of 2 ends the walk in the same frame.
void SDCharacter::Calculate(const std::vector<RoomWallState>& walls, bool forceWalk)
{
    direction = DirectionExtension::Opposite(direction, walls, forceWalk);
    SDCharacterAnimation* animation = anim.Get();
    if (direction != SDDirection::NONE)
    {
        const SDCharacterConfig& config = SDCharacterConfig::Current();
        random_speedX = config.RANDOM_SPEED_X();
        random_speedY = config.RANDOM_SPEED_Y();
        speed = config.GetRandomSpeed(random_speedX, random_speedY, DirectionExtension::vecterX(direction),
                                      DirectionExtension::vecterY(direction));
        random_second = config.RANDOM_MOVE_RANGE();
        if (animation != nullptr)
            animation->Walk(speed);
        return;
    }
    // Standing still needs zero steps, as the walk may be asked for another frame before the
    // animation changes. random_second keeps its old value; idling is timed by IDLE_SECONDS.
    random_speedX = 0.0f;
    random_speedY = 0.0f;
    speed = 1.0f;
    if (animation != nullptr)
    {
        const engine::Ref<SDCharacter> me(this);
        animation->Idle(skinCode,
                        [me](const std::string& message, bool isTalk)
                        {
                            if (SDCharacter* avatar = me.Get())
                                avatar->ShowMessage(message, isTalk);
                        });
    }
}

void SDCharacter::SetWalkForTest(SDDirection walkDirection, float stepX, float stepY, float seconds)
{
    direction = walkDirection;
    random_speedX = stepX;
    random_speedY = stepY;
    random_second = seconds;
    actionState = ActionState::WALKING;
    speed = SDCharacterConfig::Current().GetRandomSpeed(
        stepX, stepY, DirectionExtension::vecterX(walkDirection), DirectionExtension::vecterY(walkDirection));
    if (SDCharacterAnimation* animation = anim.Get())
        animation->Walk(speed);
}

// Turns the body without touching direction, so the next walking step turns it back to the side
// that direction faces.
void SDCharacter::Face(InteractDirection facing)
{
    interactDirection = facing;
    if (engine::SceneObject* body = Body())
        body->SetLocalRotation(DirectionExtension::rotation(
            facing == InteractDirection::RIGHT ? SDDirection::RIGHT : SDDirection::LEFT));
}

void SDCharacter::OnWallEnter()
{
    const engine::SceneObject* body = Body();
    if (body == nullptr)
        return;
    const engine::Vector2 at(body->LocalPosition().x, body->LocalPosition().y);
    // At x 343 the list holds RIGHT and the new x component is -1. The walk is not forced, so the
    // avatar may also stop where it is, slightly beyond the wall.
    if (RoomWallExtension::IsEnter(at))
        Calculate(RoomWallExtension::GetEnterWalls(at), false);
}

// The wall check comes before the step, so an avatar already beyond a wall turns before it moves
// on. It can overshoot by one step, which the next frame notices.
void SDCharacter::Walk()
{
    if (actionState == ActionState::INTERACTING)
    {
        actionState = ActionState::WALKING;
        // Coming from an interaction the walk is forced: a draw of NONE would make the avatar idle
        // again instead of leaving.
        Calculate({}, true);
    }
    else if (direction != SDDirection::NONE)
    {
        OnWallEnter();
    }
    engine::SceneObject* body = Body();
    if (body == nullptr)
        return;
    const float vx = DirectionExtension::vecterX(direction);
    const float vy = DirectionExtension::vecterY(direction);
    // One step per frame, not scaled by the frame time; z moves with y.
    engine::Vector3 position = body->LocalPosition();
    position.x += vx * random_speedX;
    position.y += vy * random_speedY;
    // Depth takes the same step as height: from y -260 and z 0, a step of 2 upward leads to y -258
    // and z 2.
    position.z += vy * random_speedY;
    body->SetLocalPosition(position);
    if (direction != SDDirection::NONE)
    {
        const engine::Quaternion facing = DirectionExtension::rotation(direction);
        // Written only on a change. UP and DOWN share the right-facing rotation, so an avatar that
        // walked LEFT and now goes UP turns to the right.
        if (!(facing == body->LocalRotation()))
        {
            body->SetLocalRotation(facing);
            interactDirection =
                facing == engine::Quaternion::Identity() ? InteractDirection::RIGHT : InteractDirection::LEFT;
        }
    }
    ProgressTick(random_second);
}

// Called once per frame until landing. The first call registers the avatar with the interaction
// and checks the height; the drop itself starts with the next frame.
void SDCharacter::FallDown()
{
    if (actionState != ActionState::FALLING)
    {
        ResetCalculate();
        ResetFalling();
        actionState = ActionState::FALLING;
        interaction->Enqueue(this);
    }
    SetColliderOn(false);
    engine::SceneObject* body = Body();
    if (body == nullptr)
        return;
    // Over furniture the avatar is drawn to its interaction point, while over the floor it falls
    // straight down.
    const float targetX = OnFurniture() ? interaction->InteractPosX() : body->LocalPosition().x;
    if (isFalling)
    {
        // The scale grows per frame and not per second, so the drop changes from frame to frame.
        // ResetCalculate set it to 1 at the start of the fall.
        fallingScale += SDCharacterConfig::Current().FALLING_SCALE;
        const engine::Vector3 drop = SDCharacterConfig::Current().GetFallingVector(fallingScale);
        body->SetLocalPosition(engine::Vector3(targetX, body->LocalPosition().y,
                                               static_cast<float>(interaction->GetDepth(skinCode))) +
                               drop);
    }
    // An avatar released at or below the landing height skips the fall and is placed at once: let
    // go at y -270 above the floor, it is lifted to -260. An overshoot of the last drop is
    // corrected the same way.
    if (body->LocalPosition().y > interaction->InteractPosY())
    {
        isFalling = true;
        return;
    }
    SetSortingOrder(interaction->SortingOrder());
    body->SetLocalPosition(engine::Vector3(targetX, interaction->InteractPosY(),
                                           static_cast<float>(interaction->GetDepth(skinCode))));
    // The landing motion moves the animation out of FALLING, which brings LateUpdate to one of the
    // landing cases on a later frame.
    if (SDCharacterAnimation* animation = anim.Get())
        animation->PlayMotion(interaction->Landing(), 1.0f);
    if (CapsuleCollider2D* capsule = capsuleCollider.Get())
        interaction->SetCollider(*capsule);
    // With no previous direction, neither axis can draw 0, so the next walk starts diagonally.
    direction = SDDirection::NONE;
    interaction->OnColliderExit(skinCode);
    isFalling = false;
}

// Restarts the tick so that the talk gets its full time from now, and marks the avatar as busy,
// which makes ActiveSelf false. The texts arrive later through the callback, and Return ends the
// talk.
void SDCharacter::StartTalk(int32_t interactSkinCode, int32_t messageNum)
{
    tick = 0.0f;
    isTalking = true;
    if (SDCharacterAnimation* animation = anim.Get())
    {
        const engine::Ref<SDCharacter> me(this);
        animation->Talk(skinCode, interactSkinCode, messageNum,
                        [me](const std::string& message, bool isTalk)
                        {
                            if (SDCharacter* avatar = me.Get())
                                avatar->ShowMessage(message, isTalk);
                        });
    }
}

// Switches the talk trigger off while a message is up, so that no new talk starts over it; Return
// switches it on again.
void SDCharacter::ShowMessage(const std::string& message, bool isTalk)
{
    TalkTriggerOn(false);
    if (SDMessageBox* box = messageBox.Get())
        box->ShowMessage(message, Body(), isTalk);
}
