#pragma once

#include "core/QeSingleton.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "model/state/SDInteraction.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class ObjectTemplate;
namespace ui
{
class UISprite;
} // namespace ui
} // namespace engine

// The floor: every avatar owns one. It holds no queue; an avatar leaving it hides every
// furniture mark that no avatar is being dragged over.
class DefaultInteraction final : public SDInteraction
{
public:
    int32_t SortingOrder() const override { return 20; }
    float InteractPosX() const override { return 0.0f; }
    float InteractPosY() const override { return -260.0f; }
    std::string Name() const override { return "Default"; }
    void SetPosition(float, float) override {}
    std::string Falling() const override { return "falling"; }
    std::string Landing() const override { return "landing"; }
    // Upright: vertical, offset (0, 135), size (146, 270).
    void SetCollider(engine::physics2d::CapsuleCollider2D& capsule) override;
    void OnColliderEnter(int32_t) override {}
    void OnColliderExit(int32_t code) override;
    void Enqueue(SDCharacter*) override {}
    void Dequeue() override {}
    void ClearQueue() override {}
    void Remove(int32_t) override {}
    int32_t GetDepth(int32_t) const override { return 0; }
};

// A furniture's interaction, on the interaction spot made from the template "Interaction": the
// child "Position" with the touch mark "Check" (hidden at first), shown while avatars are
// dragged over it. Holds up to GetMaxCount avatars; a newcomer to a full one sends one of them,
// drawn at random, back to the floor. Registered with the InteractionManager while active.
class ObjectInteraction : public engine::Component, public SDInteraction
{
public:
    ObjectInteraction() = default;
    ObjectInteraction(const ObjectInteraction& other) : engine::Component(other) {}

    [[nodiscard]] virtual int32_t GetMaxCount() const { return 1; }

    std::string Name() const override { return "Object"; }
    // Own local position plus the furniture widget's (the parent, centred on its place).
    float InteractPosY() const override;
    float InteractPosX() const override;
    std::string Falling() const override { return "falling"; }
    std::string Landing() const override { return "landing"; }
    int32_t SortingOrder() const override { return 32; }
    // Lying: horizontal, offset (45, 45), size (270, 146).
    void SetCollider(engine::physics2d::CapsuleCollider2D& capsule) override;
    void OnColliderEnter(int32_t code) override;
    void OnColliderExit(int32_t code) override;
    void SetPosition(float x, float y) override;
    void Enqueue(SDCharacter* avatar) override;
    void Dequeue() override;
    void ClearQueue() override;
    void Remove(int32_t skinCode) override;
    int32_t GetDepth(int32_t skinCode) const override;

    // For the screens and tests: the avatars on it and the codes being dragged over it.
    [[nodiscard]] std::vector<SDCharacter*> Occupants() const;
    [[nodiscard]] const std::vector<int32_t>& DetectedCodes() const { return detectedSDs; }
    [[nodiscard]] bool MarkShown() const;

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<ObjectInteraction>(*this);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::SceneObject> landPosition;
    engine::Ref<engine::ui::UISprite> check;
    std::vector<engine::Ref<engine::Component>> interactingSDs;
    std::vector<int32_t> detectedSDs;
};

class BedInteraction final : public ObjectInteraction
{
public:
    int32_t GetMaxCount() const override { return 2; }
    std::string Name() const override { return "Bed"; }
    std::string Falling() const override { return "sleep_falling"; }
    std::string Landing() const override { return "sleep_landing"; }
    int32_t SortingOrder() const override { return 32; }
    void SetCollider(engine::physics2d::CapsuleCollider2D& capsule) override;
    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<BedInteraction>(*this);
    }
};

class StoolInteraction final : public ObjectInteraction
{
public:
    std::string Name() const override { return "Stool"; }
    std::string Falling() const override { return "falling"; }
    std::string Landing() const override { return "landing"; }
    int32_t SortingOrder() const override { return 12; }
    // Sitting upright: vertical, offset (0, 135), size (146, 270).
    void SetCollider(engine::physics2d::CapsuleCollider2D& capsule) override;
    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<StoolInteraction>(*this);
    }
};

// The furniture interactions that are active, in the order they became active, so that the
// furniture marks can be cleared together. Main thread only.
class InteractionManager : public QeSingleton<InteractionManager>
{
public:
    void Add(ObjectInteraction* interaction);
    void Remove(ObjectInteraction* interaction);
    // Every registered interaction whose object still exists hears an exit of code 0, which no
    // avatar has: the marks with no avatar over them are hidden.
    void ExitInteractCheck();
    [[nodiscard]] size_t Count() const { return interactionList.size(); }

private:
    friend class QeSingleton<InteractionManager>;
    InteractionManager() = default;
    std::vector<engine::Ref<ObjectInteraction>> interactionList;
};

// Tries an interaction without a room: when it becomes active it makes a spot from its template
// under its own parent, gives it the interaction of `interactType`, places it at (x, y) and moves
// it under itself. Layouts set "template", "interactType" ("BED" | "STOOL"), "x" and "y".
class Test_Interaction : public engine::Component
{
public:
    std::shared_ptr<engine::ObjectTemplate> objectTemplate;
    InteractType interactType = InteractType::NONE;
    float x = 0.0f;
    float y = 0.0f;

    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<Test_Interaction>(*this);
    }

protected:
    void OnEnable() override;

private:
    std::string _templateName;
};

// Gives the bed and the stool their interactions (InteractTypeExtension) and registers the
// room's component kinds.
void RegisterRoomInteractions();
