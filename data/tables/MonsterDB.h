#pragma once

#include "engine/assets/TextureAsset.h"
#include "engine/json/RecordInfo.h"
#include "engine/math/Rect.h"
#include "engine/reflect/Enum.h"
#include "model/records/Goods.h"
#include "model/records/MapType.h"
#include "model/records/PlayMode.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The wild-animal classes. The numbers are those of the match records' animal kind (Monster); the
// text lookups use these member names, so the names are data.
VH_ENUM(MonsterClass, int32_t, NONE = 0, CROW = 1, OSPREY = 2, BAT = 3, HUNTING_DOG = 4, BLOOD_HOUND = 5,
        GORILLA = 6, BEAR = 7, REDEDODOD = 8, MAGE = 9)

// What an animal attacks with.
VH_ENUM(MonsterWeaponType, int32_t, None = 0, Claw = 1, Teeth = 2, Injector = 3, HandCannon = 4)

// One animal class on one map. Texts and pictures are looked up on every call.
class MonsterData
{
public:
    MapType mapType = MapType::NONE;
    int32_t monsterClass = 0;
    // Areas where the animal shows up; empty when it roams at random.
    std::vector<int32_t> appearFieldTypes;
    std::vector<int32_t> fixedDropItem;
    int32_t health = 0;
    int32_t attack = 0;
    int32_t defence = 0;
    int32_t expContribution = 0;
    int32_t initialIntervalSeconds = 0;
    int32_t regenIntervalSeconds = 0;
    MonsterWeaponType monsterWeaponType = MonsterWeaponType::None;
    int32_t defaultDamage = 0;
    std::vector<Varnholt::Model::SupplyBoxType> supplyBoxTypes;

    std::string GetName() const;
    std::string GetDesc() const;
    // The line shown when the animal is watched.
    std::string GetWatchword() const;
    // "MobProfile_{class:000}", "MobFull_{class:000}" and "Fx_Event_Attack_MobProfile_{class:000}";
    // a missing picture gives the resource manager's placeholder.
    std::shared_ptr<engine::TextureAsset> GetProfileTexture() const;
    std::shared_ptr<engine::TextureAsset> GetFullTexture() const;
    std::shared_ptr<engine::TextureAsset> GetEventStatTexture() const;
    // The names of the areas where it shows up, joined by ", "; a fixed text when it roams.
    std::string monsterPlaceDesc() const;
    // The part of the full picture a frame shows, in texture coordinates; empty for a class
    // without its window.
    engine::Rect GetTextureUVRect() const;
    std::string GetWeaponName() const;
    // The supply boxes it may leave, as their texts joined by ", ".
    std::string GetRandomItemDesc() const;

private:
    int32_t code = 0;

    VH_JSON_FRIEND_RECORD(MonsterData, (code, "cod"), (mapType, "mtp"), (monsterClass, "msc"),
                          (appearFieldTypes, "aft"), (fixedDropItem, "fdi"), (health, "hlt"), (attack, "atk"),
                          (defence, "def"), (expContribution, "exp"), (initialIntervalSeconds, "iis"),
                          (regenIntervalSeconds, "ris"), (monsterWeaponType, "mwt"), (defaultDamage, "mmd"),
                          (supplyBoxTypes, "sbt"))
    VH_JSON_FRIEND_RECORD_EXTERN(MonsterData)
};

// The monster table ("monster"): one row per animal class and map, in payload order. Main thread
// only.
class MonsterDB
{
public:
    struct Model
    {
        std::vector<MonsterData> monsters;
        VH_JSON_FRIEND_RECORD(Model, (monsters, "monsters"))
        VH_JSON_FRIEND_RECORD_EXTERN(Model)
    };

    // Seconds of one step of the initial interval count.
    static constexpr int32_t kIntervalStepSeconds = 180;

    std::vector<MonsterData> monsters;

    MonsterDB() = default;
    explicit MonsterDB(Model model) : monsters(std::move(model.monsters)) {}

    // The first row of the class on the map; null when none.
    const MonsterData* Find(int32_t monsterClass, MapType mapType) const;
    // The same on the map of the play mode: the second map for the team modes (40, 41), the first
    // for every other number.
    const MonsterData* Find(int32_t monsterClass, PlayMode playMode) const;
    std::vector<const MonsterData*> FindClass(int32_t monsterClass) const;
    std::vector<const MonsterData*> FindClassAll(MapType mapType) const;

    // The answers of the class's first row on any map; empty text or no picture without one.
    std::string GetName(int32_t monsterClass) const;
    std::string GetDesc(int32_t monsterClass) const;
    std::shared_ptr<engine::TextureAsset> GetProfileTexture(int32_t monsterClass) const;
    std::shared_ptr<engine::TextureAsset> GetFullTexture(int32_t monsterClass) const;
    // The first row's initial interval in whole steps of 180 s; 0 without a row.
    int32_t GetInitialIntervalCount(int32_t monsterClass) const;

private:
    const MonsterData* First(int32_t monsterClass) const;
};
