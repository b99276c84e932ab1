#pragma once

// A match root with a skill table, the sound manager on a recording engine and a memory bundle for
// effect templates: the ground the skill and status effect components stand on. On the virtual
// clock.
#include "core/QeUserConfig.h"
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/SkillDB.h"
#include "engine/anim/AnimComponents.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/runtime/SceneObject.h"
#include "match/Ingame.h"
#include "match/hud/FieldSkillPanel.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/IngameProgress.h"
#include "match/state/PlayerContext.h"
#include "model/records/MatchSeams.h"
#include "support/ResourceFixture.h"
#include "support/SoundRig.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace skilleffects
{

namespace M = Varnholt::Model;

inline SkillData Row(int32_t id, SkillLogNotiType type = SkillLogNotiType::None)
{
    SkillData row;
    row.id = id;
    row.skillId = id;
    row.skillType = SkillType::FIELD;
    row.holder = SkillHolder::CHARACTER;
    row.skillLogNotiType = type;
    return row;
}

// A template whose particles and animator ("start", "end" and `extra` states) sit on the root or
// on its "Effect" child.
inline nlohmann::json EffectTemplate(bool onChild, std::initializer_list<const char*> extra = {})
{
    nlohmann::json states = nlohmann::json::array();
    for (const char* name : {"Idle", "start", "end"})
        states.push_back({{"name", name}, {"length", 1}});
    for (const char* name : extra)
        states.push_back({{"name", name}, {"length", 1}});
    nlohmann::json parts = {{{"type", "ParticleSystem"}, {"playOnAwake", false}, {"loop", true}},
                            {{"type", "Animator"}, {"default", "Idle"}, {"states", states}}};
    if (!onChild)
        return {{"components", parts}};
    return {{"children", {{{"name", "Effect"}, {"components", parts}}}}};
}

class SkillEffectFixture : public ResourceFixture
{
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        engine::RegisterAnimComponents();
        GameDB::Clear();
        FieldSkillPanel::ClearOptions();
        sound = std::make_unique<SoundRig>(world);
        skills = std::make_shared<SkillDB>();
        data.mode = static_cast<int32_t>(PlayMode::NORMAL);
        data.fieldType = 5;
        data.fieldCharacter = M::FieldCharacter();
        data.fieldCharacter->userNickname = "Ansel";
    }
    void TearDown() override
    {
        if (holder != nullptr)
            engine::DestroyImmediate(holder);
        Ingame::inst.reset();
        IngameProgress::Destroy();
        FieldSkillPanel::ClearOptions();
        QeUserConfig::Instance().SetIngameEffectOption(true);
        sound.reset();
        GameDB::Clear();
        ResourceFixture::TearDown();
    }

    void AddTemplate(const std::string& name, nlohmann::json root) { ResourceFixture::AddTemplate(name + ".prefab", std::move(root)); }
    // Publishes the rows and templates and starts the match root; the player holds the skills of
    // `own`.
    void StartMatch(std::initializer_list<int32_t> own = {})
    {
        Register();
        GameDB::skill = skills;
        bus = std::make_shared<IngameEventManager>();
        Ingame::inst = std::make_shared<Ingame>(bus, std::make_unique<PlayerContext>(bus, data),
                                                std::make_unique<GameContext>(bus, &data), false);
        for (int32_t id : own)
            Ingame::inst->player().AddSkillContext(*GameDB::TableOf(GameDB::skill).Find(id));
    }
    // The object that owns the components under test, made active.
    template <class T> T* Add()
    {
        if (holder == nullptr)
            holder = engine::SceneObject::Create("Effects");
        return holder->AddComponent<T>();
    }
    static IngameEventManager& Bus() { return Ingame::inst->eventManager(); }

    // Paths of the skill-effect sounds that should be heard (the others stay silent).
    void Hear(std::initializer_list<std::string> paths) const
    {
        for (const std::string& path : paths)
            sound->Engine().AddEvent(path);
    }
    size_t Started(const std::string& path) const
    {
        const auto& starts = sound->Engine().Starts();
        return static_cast<size_t>(
            std::count_if(starts.begin(), starts.end(), [&](const auto& start) { return start.path == path; }));
    }
    size_t StartedWith(const std::string& prefix) const
    {
        const auto& starts = sound->Engine().Starts();
        return static_cast<size_t>(std::count_if(starts.begin(), starts.end(), [&](const auto& start)
                                                 { return start.path.rfind(prefix, 0) == 0; }));
    }
    size_t Logged(std::string_view text) const
    {
        size_t count = 0;
        for (const engine::LogRecord& record : logs->Records())
            count += record.text.find(text) != std::string::npos ? 1 : 0;
        return count;
    }
    // The animator's state under the effect root (on the root or its "Effect" child).
    static std::string State(engine::SceneObject* root)
    {
        if (root == nullptr)
            return "<none>";
        engine::Animator* animator = root->GetComponent<engine::Animator>();
        if (animator == nullptr)
            if (engine::SceneObject* child = root->Find("Effect"))
                animator = child->GetComponent<engine::Animator>();
        return animator != nullptr ? std::string(animator->CurrentState()) : "<no animator>";
    }

    std::unique_ptr<SoundRig> sound;
    std::shared_ptr<SkillDB> skills;
    std::shared_ptr<IngameEventManager> bus;
    M::MyInfoData data;
    engine::SceneObject* holder = nullptr;
};

} // namespace skilleffects
