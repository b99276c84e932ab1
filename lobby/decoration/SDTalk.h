#pragma once

#include "core/SingletonSceneObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/runtime/Ref.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class SDCharacter;
enum class InteractDirection : int32_t;

// The talk manager's record of one avatar, with its callbacks into the avatar.
struct SDTalkInformation
{
    bool Interactable = true;
    // The talk line, 1 to 5; 0 when none.
    int32_t MesseageNumber = 0;
    // The avatar whose talk trigger this one last touched; 0 when none.
    int32_t InteractSkinCode = 0;
    int32_t SkinCode = 0;
    std::function<bool()> activeSelfFuc;
    std::function<void(int32_t, int32_t)> talkCallback;
    std::function<InteractDirection()> interactDirectionFunc;
    std::function<float()> currentPostionXFunc;

    SDTalkInformation() = default;
    // From an avatar: its code and its four callbacks, held through a weak handle (a gone avatar
    // is never free and talks no more).
    explicit SDTalkInformation(SDCharacter& avatar);

    void Reset();
    void Talk() const;
};

// The talk trigger of one avatar (a box collider on an object tagged "Talk"): counts the
// cool-down after which the avatar may talk and notes whose trigger it touched.
class SDTalk : public engine::Component, public engine::physics2d::ITriggerListener
{
public:
    SDTalk() = default;
    SDTalk(const SDTalk& other) : engine::Component(other) {}

    [[nodiscard]] int32_t SkinCode() const { return _skinCode; }
    [[nodiscard]] bool EnableTalk() const { return enableTalk; }
    [[nodiscard]] float Tick() const { return tick; }

    // Called when the avatar's model is built: takes its code and registers it for talks.
    void SetSkinCode(SDCharacter* avatar);
    // A new cool-down; the avatar's record is cleared and may talk again.
    void Reset();
    // Switches the trigger collider on or off.
    void SetActive(bool active);

    void OnTriggerEnter2D(engine::physics2d::Collider2D& other) override;

    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<SDTalk>(*this); }

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::physics2d::BoxCollider2D> talkCollider;
    float tick = 0.0f;
    bool enableTalk = false;
    int32_t _skinCode = 0;
};

// Pairs the avatars that may talk, once per frame, over a snapshot of the registered records,
// and keeps the list of avatars whose talk line is showing. A scene object of the avatar room.
class SDTalkManager : public SceneObjectInstance<SDTalkManager>
{
public:
    // Two free avatars 180 to 280 apart, facing each other, that noted each other.
    static constexpr float MAX_TALK_DISTANCE = 280.0f;
    static constexpr float MIN_TALK_DISTANCE = 180.0f;

    void AddTalker(SDCharacter* avatar);
    [[nodiscard]] const SDTalkInformation* GetTalker(int32_t code) const;
    void UpdateTalker(const SDTalkInformation& info);
    void RemoveTalker(int32_t code);
    void RemoveAll();
    void AddTalkingCharacter(int32_t code);
    void RemoveTalkingCharacter(int32_t code);
    [[nodiscard]] bool CheckTalkingCharacter(int32_t code) const;
    [[nodiscard]] bool IsExistTalkingCharacter() const { return !talkingCharacters.empty(); }
    // The partner test for talker, applied to a record.
    [[nodiscard]] std::function<bool(const SDTalkInformation&)>
    MatchPredicate(const SDTalkInformation& talker) const;

    // One pairing pass, as each frame runs it.
    void Pair();

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<SDTalkManager>(*this);
    }

protected:
    void Update() override { Pair(); }

private:
    std::map<int32_t, SDTalkInformation> talkers;
    std::vector<SDTalkInformation> activeTalkers;
    std::vector<int32_t> talkingCharacters;
};
