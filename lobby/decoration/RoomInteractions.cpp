/*
 * Handles how avatars rest on the floor or on furniture, how many a piece holds and when its touch
 * mark shows. ObjectInteraction keeps two separate lists: detectedSDs, the codes dragged over it,
 * controls the mark, and interactingSDs, the avatars resting on it, controls the queue and the
 * depth. It is registered with InteractionManager while enabled, and through that manager
 * DefaultInteraction reaches the registered pieces. RegisterRoomInteractions ties the furniture
 * kinds to their classes and has to run before Test_Interaction asks for one.
 */
#include "lobby/decoration/RoomInteractions.h"

#include "core/QeLogger.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/platform/Random.h"
#include "engine/platform/Services.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/ComponentFactory.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UISprite.h"
#include "lobby/decoration/SDCharacter.h"
#include "resources/QeResourceManager.h"

#include <algorithm>

using engine::physics2d::CapsuleCollider2D;
using engine::physics2d::CapsuleDirection2D;

namespace
{

// The vertical offset is half the height, so the capsule stands on the origin: y runs from 0 to
// 270 and x from -73 to 73. Change the offset together with the size.
void Upright(CapsuleCollider2D& capsule)
{
    capsule.SetDirection(CapsuleDirection2D::Vertical);
    capsule.SetOffset({0.0f, 135.0f});
    capsule.SetSize({146.0f, 270.0f});
}

// The upright size with its sides swapped. Around the offset it covers x from -90 to 180 and y
// from -28 to 118.
void Lying(CapsuleCollider2D& capsule)
{
    capsule.SetDirection(CapsuleDirection2D::Horizontal);
    capsule.SetOffset({45.0f, 45.0f});
    capsule.SetSize({270.0f, 146.0f});
}

// The queue stores plain Component refs. A ref whose avatar is gone and one to another component
// type both come out as null, which the callers treat as no occupant.
SDCharacter* AvatarOf(const engine::Ref<engine::Component>& ref)
{
    return dynamic_cast<SDCharacter*>(ref.Get());
}

} // namespace

// ---- DefaultInteraction ----

void DefaultInteraction::SetCollider(CapsuleCollider2D& capsule)
{
    Upright(capsule);
}

void DefaultInteraction::OnColliderExit(int32_t)
{
    // The avatar's code is not passed on: the manager sends code 0 to the registered pieces, so no
    // dragged avatar is taken off their lists.
    InteractionManager::Instance().ExitInteractCheck();
}

// ---- ObjectInteraction ----

void ObjectInteraction::Awake()
{
    // The max keeps a negative count from an override from turning into a huge size_t.
    interactingSDs.reserve(static_cast<size_t>(std::max(0, GetMaxCount())));
    engine::SceneObject* position = Owner()->Find("Position");
    landPosition = position;
    // Both refs stay empty after this return. SetPosition, OnColliderEnter and MarkShown test
    // them, so the piece still works without a mark.
    if (position == nullptr)
    {
        QeLogger::LogError("[ObjectInteraction] no child Position under " + Owner()->Name());
        return;
    }
    engine::SceneObject* mark = position->Find("Check");
    check = mark != nullptr ? mark->GetComponent<engine::ui::UISprite>() : nullptr;
    if (check.Get() == nullptr)
        QeLogger::LogError("[ObjectInteraction] no sprite Check under " + Owner()->Name() + "/Position");
    else
        check->Owner()->SetActive(false);
}

void ObjectInteraction::OnEnable()
{
    InteractionManager::Instance().Add(this);
}

void ObjectInteraction::OnDisable()
{
    InteractionManager::Instance().Remove(this);
}

// Adds one parent level only: a spot at x 10 under a widget at x 200 gives 210. A spot nested
// deeper would need the levels between added as well.
float ObjectInteraction::InteractPosX() const
{
    const engine::SceneObject* parent = Owner()->Parent();
    return Owner()->LocalPosition().x + (parent != nullptr ? parent->LocalPosition().x : 0.0f);
}

float ObjectInteraction::InteractPosY() const
{
    const engine::SceneObject* parent = Owner()->Parent();
    return Owner()->LocalPosition().y + (parent != nullptr ? parent->LocalPosition().y : 0.0f);
}

void ObjectInteraction::SetCollider(CapsuleCollider2D& capsule)
{
    Lying(capsule);
}

void ObjectInteraction::SetPosition(float x, float y)
{
    Owner()->SetLocalPosition(engine::Vector3(x, y, 0.0f));
    // The child goes back to its local origin, so the landing point and its mark lie exactly on
    // the spot.
    if (engine::SceneObject* position = landPosition.Get())
        position->SetLocalPosition(engine::Vector3());
}

bool ObjectInteraction::MarkShown() const
{
    const engine::ui::UISprite* mark = check.Get();
    return mark != nullptr && mark->Owner()->ActiveSelf();
}

void ObjectInteraction::OnColliderEnter(int32_t code)
{
    // Each code is kept once, so repeated enters of one avatar are undone by a single exit.
    if (std::find(detectedSDs.begin(), detectedSDs.end(), code) == detectedSDs.end())
        detectedSDs.push_back(code);
    if (engine::ui::UISprite* mark = check.Get())
        mark->Owner()->SetActive(true);
}

void ObjectInteraction::OnColliderExit(int32_t code)
{
    std::erase(detectedSDs, code);
    // With codes 3 and 5 over the piece, the exit of 3 leaves the mark on and the exit of 5 hides
    // it. Code 0 from ExitInteractCheck removes neither and hides the mark only if the list is
    // already empty.
    if (MarkShown() && detectedSDs.empty())
        check->Owner()->SetActive(false);
}

void ObjectInteraction::Enqueue(SDCharacter* avatar)
{
    // Refs to avatars that are gone are dropped before counting; otherwise they would fill places
    // and send a present avatar back for no reason.
    std::erase_if(interactingSDs,
                  [](const engine::Ref<engine::Component>& ref) { return AvatarOf(ref) == nullptr; });
    // A bed holds 2: with A and B on it, a newcomer C sends A or B back at random and is then
    // added at the end, so the size is 2 again.
    if (static_cast<int32_t>(interactingSDs.size()) >= GetMaxCount())
        Dequeue();
    interactingSDs.emplace_back(avatar);
}

void ObjectInteraction::Dequeue()
{
    if (interactingSDs.empty())
        return;
    // The upper bound is exclusive, so the index runs from 0 to size - 1. The empty test above has
    // to come first.
    const int index = engine::Services::Random()->Range(0, static_cast<int>(interactingSDs.size()));
    QeLogger::Log("[ObjectInteraction.Dequeue] Dequeue Remove Index[{0}]", index);
    // The ref is copied and erased before Return is called, because a returning avatar takes
    // itself out of this queue and would shift the entries under the index.
    const engine::Ref<engine::Component> leaving = interactingSDs[static_cast<size_t>(index)];
    interactingSDs.erase(interactingSDs.begin() + index);
    if (SDCharacter* avatar = AvatarOf(leaving))
        avatar->Return();
}

void ObjectInteraction::ClearQueue()
{
    // Returning avatars leave the queue themselves: send back a copy.
    const std::vector<engine::Ref<engine::Component>> occupants = interactingSDs;
    for (const engine::Ref<engine::Component>& ref : occupants)
    {
        if (SDCharacter* avatar = AvatarOf(ref))
            avatar->Return();
    }
    // Also drops the refs that no longer lead to an avatar, which the loop skipped.
    interactingSDs.clear();
}

// Only takes the avatar off the list and does not call Return, so an avatar already on its way
// back can call it without starting another return.
void ObjectInteraction::Remove(int32_t skinCode)
{
    std::erase_if(interactingSDs,
                  [&](const engine::Ref<engine::Component>& ref)
                  {
                      const SDCharacter* avatar = AvatarOf(ref);
                      return avatar == nullptr || avatar->SkinCode() == skinCode;
                  });
}

// Later arrivals get lower values: the first occupant has 0, the second -1. A skin that is not on
// the piece also gives 0, so the answer does not tell whether it is there.
int32_t ObjectInteraction::GetDepth(int32_t skinCode) const
{
    for (size_t i = 0; i < interactingSDs.size(); ++i)
    {
        const SDCharacter* avatar = AvatarOf(interactingSDs[i]);
        if (avatar != nullptr && avatar->SkinCode() == skinCode)
            return -static_cast<int32_t>(i);
    }
    return 0;
}

std::vector<SDCharacter*> ObjectInteraction::Occupants() const
{
    std::vector<SDCharacter*> occupants;
    for (const engine::Ref<engine::Component>& ref : interactingSDs)
    {
        if (SDCharacter* avatar = AvatarOf(ref))
            occupants.push_back(avatar);
    }
    return occupants;
}

void BedInteraction::SetCollider(CapsuleCollider2D& capsule)
{
    Lying(capsule);
}

// Overrides the lying capsule of the base class, since an avatar on a stool stays upright.
void StoolInteraction::SetCollider(CapsuleCollider2D& capsule)
{
    Upright(capsule);
}

// ---- InteractionManager ----

void InteractionManager::Add(ObjectInteraction* interaction)
{
    // Duplicates are not checked for; OnEnable and OnDisable are expected to call Add and Remove
    // in pairs.
    if (interaction != nullptr)
        interactionList.emplace_back(interaction);
}

void InteractionManager::Remove(ObjectInteraction* interaction)
{
    // Entries whose object is gone are cleared out in the same pass, so they do not pile up.
    std::erase_if(interactionList, [&](const engine::Ref<ObjectInteraction>& ref)
                  { return ref.Get() == interaction || ref.Get() == nullptr; });
}

void InteractionManager::ExitInteractCheck()
{
    // Walks a copy, so that a piece added or removed during the calls cannot invalidate the loop.
    const std::vector<engine::Ref<ObjectInteraction>> snapshot = interactionList;
    for (const engine::Ref<ObjectInteraction>& ref : snapshot)
    {
        if (ObjectInteraction* interaction = ref.Get())
            interaction->OnColliderExit(0);
    }
}

// ---- Test_Interaction ----

void Test_Interaction::ReadProperties(const engine::PropertyReader& read)
{
    engine::Component::ReadProperties(read);
    (void)read.String("template", _templateName);
    std::string kind;
    if (read.String("interactType", kind))
    {
        // An unknown name leaves interactType at its former value.
        if (const std::optional<InteractType> parsed = engine::Enum<InteractType>::FromName(kind))
            interactType = *parsed;
    }
    (void)read.Float("x", x);
    (void)read.Float("y", y);
}

void Test_Interaction::OnEnable()
{
    // A template set from code wins over the name. A loaded one is kept, so enabling the object
    // again does not load it a second time.
    if (!objectTemplate && !_templateName.empty())
        objectTemplate = QeResourceManager::Instance().LoadPrefab(_templateName, QeE_PRELOAD_TYPE::None);
    if (!objectTemplate)
    {
        QeLogger::LogError("[Test_Interaction] no template on " + Owner()->Name());
        return;
    }
    engine::SceneObject* spot = objectTemplate->Instantiate(Owner()->Parent());
    const InteractTypeExtension::Behaviour behaviour = InteractTypeExtension::Interaction(interactType);
    if (!behaviour)
    {
        QeLogger::LogError("[Test_Interaction] no interaction for kind {0}",
                           static_cast<int32_t>(interactType));
        return;
    }
    // SetPosition writes local coordinates while the spot still hangs under the shared parent, so
    // x and y are measured there. Only afterwards is the spot moved under this object.
    const InteractTypeExtension::Attached attached = behaviour(*spot);
    if (attached.interaction != nullptr)
        attached.interaction->SetPosition(x, y);
    spot->SetParent(Owner());
}

// A new furniture kind needs its own ObjectInteraction subclass and an entry here.
void RegisterRoomInteractions()
{
    InteractTypeExtension::Register<BedInteraction>(InteractType::BED);
    InteractTypeExtension::Register<StoolInteraction>(InteractType::STOOL);
}
