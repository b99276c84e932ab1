#pragma once

// An avatar room made of the shipped templates: the avatar object "SDCharacter", the models
// "SD_{code:00000}" with their animator definitions and the furniture spot "Interaction", under a
// room parent at the origin, with the talk manager and a seeded random source. Frames run on the
// virtual clock; the fixed step equals the frame.
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/ProductDB.h"
#include "engine/anim/AnimComponents.h"
#include "engine/anim/Animator.h"
#include "engine/model2d/ModelRuntimes.h"
#include "engine/physics2d/TriggerWorld.h"
#include "engine/platform/FakeServices.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UIComponents.h"
#include "lobby/decoration/DecorationComponents.h"
#include "lobby/decoration/RoomInteractions.h"
#include "lobby/decoration/SDCharacter.h"
#include "lobby/decoration/SDCharacterAnimation.h"
#include "lobby/decoration/SDCharacterConfig.h"
#include "lobby/decoration/SDTalk.h"
#include "model/TextRows.h"
#include "support/ResourceFixture.h"

#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class AvatarRoomFixture : public ResourceFixture
{
protected:
    static nlohmann::json Shipped(const std::string& name)
    {
        std::ifstream in(std::string(VH_SOURCE_DIR) + "/content/lobby/Room/" + name + ".prefab");
        return nlohmann::json::parse(in);
    }

    void SetUp() override
    {
        ResourceFixture::SetUp();
        engine::ui::RegisterUIComponents();
        engine::RegisterAnimComponents();
        engine::model2d::RegisterModelComponents();
        RegisterDecorationComponents();
        engine::Time::SetFixedDeltaTime(kFrame);
        for (const char* name : {"SDCharacter", "Interaction", "SD_00101", "SD_00102", "SD_00901"})
            templates[name] = AddTemplate(std::string("Room/") + name + ".prefab", Shipped(name));
        // A model for an avatar of no character: the fourth one of a full room.
        nlohmann::json other = Shipped("SD_00901");
        other["name"] = "SD_00777";
        templates["SD_00777"] = AddTemplate("Room/SD_00777.prefab", other);
        AddContent();
        Register();

        auto characters = std::make_shared<CharacterDB>();
        CharacterClassData first;
        first.characterNum = 1;
        first.defaultSkinCode = 101;
        first.skins = {101, 102};
        CharacterClassData ninth;
        ninth.characterNum = 9;
        ninth.defaultSkinCode = 901;
        ninth.skins = {901};
        characters->characterClasses = {first, ninth};
        GameDB::character = characters;

        room = engine::SceneObject::Create("Avatars");
        talks = engine::SceneObject::Create("SDTalkManager")->AddComponent<SDTalkManager>();
        config = engine::SceneObject::Create("SDCharacterConfig")->AddComponent<SDCharacterConfig>();
    }
    void TearDown() override
    {
        ResourceFixture::TearDown();
        GameDB::character.reset();
        InteractionManager::ResetInstanceForTests();
        LocalizationDB::ResetForTests();
    }

    // What a derived fixture's bundle holds besides the room's templates.
    virtual void AddContent() {}

    // An avatar of that code at (x, -260), standing; nothing moves it on its own (the stand lasts
    // longer than any test and stops play no special motion) unless a test sets the config.
    SDCharacter* Avatar(int32_t code, float x)
    {
        engine::SceneObject* object = templates["SDCharacter"]->Instantiate(room);
        object->SetName("SD_Character_" + std::to_string(code));
        auto* avatar = object->Find("Character")->GetComponent<SDCharacter>();
        EXPECT_TRUE(avatar->CreateForTest(templates[ModelName(code)], code, 0, 0));
        Place(avatar, x, -260.0f);
        return avatar;
    }
    static std::string ModelName(int32_t code)
    {
        std::string name = std::to_string(code);
        return "SD_" + std::string(5 - name.size(), '0') + name;
    }
    static void Place(SDCharacter* avatar, float x, float y, float z = 0.0f)
    {
        avatar->Body()->SetLocalPosition(engine::Vector3(x, y, z));
    }
    static engine::Vector3 At(const SDCharacter* avatar) { return avatar->Body()->LocalPosition(); }
    static engine::Animator* AnimatorOf(const SDCharacter* avatar)
    {
        return avatar->Animation() != nullptr ? avatar->Animation()->GetAnimator() : nullptr;
    }
    static std::string Motion(const SDCharacter* avatar) { return AnimatorOf(avatar)->CurrentState(0); }

    // A furniture widget at (x, y) of the room holding a spot of that kind placed at (dx, dy) on it.
    template <class T> T* Furniture(const std::string& name, float x, float y, float dx, float dy)
    {
        engine::SceneObject* widget = engine::SceneObject::Create(name, room);
        widget->SetLocalPosition(engine::Vector3(x, y, 0.0f));
        engine::SceneObject* spot = templates["Interaction"]->Instantiate(widget);
        T* interaction = spot->AddComponent<T>();
        interaction->SetPosition(dx, dy);
        return interaction;
    }

    // Picks the avatar up and drags it over the spot (a contact that the spot's trigger reports),
    // so that it takes the spot's interaction.
    void DragOnto(SDCharacter* avatar, ObjectInteraction* spot)
    {
        avatar->OnPress();
        Step();
        Place(avatar, spot->InteractPosX(), spot->InteractPosY() + 100.0f);
        // The contacts the move began or ended have been delivered before the drag reaches the spot.
        Step();
        engine::physics2d::TriggerWorld::Instance().Inject(
            *avatar->Capsule(), *spot->Owner()->GetComponent<engine::physics2d::BoxCollider2D>(),
            engine::physics2d::ContactPhase::Stay);
    }
    // Runs frames until the condition holds; false after `seconds` of game time.
    template <class F> bool RunUntil(F condition, double seconds = 30.0)
    {
        for (double passed = 0.0; passed < seconds; passed += kFrame)
        {
            if (condition())
                return true;
            Step();
        }
        return condition();
    }
    // The avatars stand until a test says otherwise.
    void StandStill()
    {
        config->IDLE_SECONDS = 100000.0f;
        config->SPECIAL_PERCENT = 0.0f;
        config->MESSAGE_PERCENT = 0.0f;
    }

    engine::ScopedFakeServices services{7};
    std::map<std::string, std::shared_ptr<engine::ObjectTemplate>> templates;
    engine::SceneObject* room = nullptr;
    SDTalkManager* talks = nullptr;
    SDCharacterConfig* config = nullptr;
};
