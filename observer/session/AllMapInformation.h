#pragma once

#include "engine/core/OrderedMap.h"
#include "model/records/MapRecords.h"

#include <cstdint>
#include <vector>

namespace Varnholt::Model
{
struct MyInfoData;
namespace Spectator
{
struct BattleActionSet;
}
} // namespace Varnholt::Model

using FieldStatus = Varnholt::Model::FieldStatus;

// One area of the watched match: its restriction status, the monsters in it (each class once) and
// the traps placed in it (item code to how many).
class MapInformation
{
public:
    MapInformation(FieldStatus status, bool isWillForever) : fieldStatus(status), isWillForever(isWillForever)
    {
    }

    FieldStatus fieldStatus = FieldStatus::None;
    // Announced, and restricted for good when the restriction comes.
    bool isWillForever = false;

    [[nodiscard]] size_t MonsterCount() const { return _monsters.size(); }
    [[nodiscard]] const std::vector<int32_t>& Monsters() const { return _monsters; }
    [[nodiscard]] const engine::OrderedMap<int32_t, int32_t>& Traps() const { return _traps; }
    void AddMonster(int32_t monster);
    void RemoveMonster(int32_t monster);
    // Empties the area, except that a MAGE (9) stays where it is.
    void RemoveMonsterAll();
    void AddTrap(int32_t itemCode);
    // One trap of the code fewer; a code not in the area is logged and changes nothing.
    void RemoveTrap(int32_t itemCode);
    // The trap to show: of the highest item grade, the lowest code among equals; 0 without traps.
    [[nodiscard]] int32_t GetHighGradeTrap() const;

private:
    std::vector<int32_t> _monsters;
    engine::OrderedMap<int32_t, int32_t> _traps;
};

// The map half of the watched match: every area of the session's map, night and the seconds to
// the next restriction. Raises no events (the context does after each action). Main thread only.
class AllMapInformation
{
public:
    void InitMap(const Varnholt::Model::MyInfoData& data);
    void UpdateMap(const Varnholt::Model::Spectator::BattleActionSet& set);
    void SetFieldInfo(int32_t type, bool willBan, bool ban, bool forever);
    // Monster class to area code.
    void SetMonsterInfo(const engine::OrderedMap<int32_t, int32_t>& mobLocation);
    [[nodiscard]] static FieldStatus GetFieldStatus(bool willBan, bool ban, bool forever);
    [[nodiscard]] const MapInformation* GetFieldInformation(int32_t fieldType) const;
    [[nodiscard]] bool ExistMonster(int32_t fieldType) const;
    [[nodiscard]] int32_t FindTrap(int32_t fieldType) const;
    void AddMonster(int32_t fieldType, int32_t monster);
    void RemoveMonster(int32_t monster);
    void RemoveMonster(int32_t fieldType, int32_t monster);
    void AddTrap(int32_t fieldType, int32_t itemCode);
    void RemoveTrap(int32_t fieldType, int32_t itemCode);

    [[nodiscard]] int64_t FieldRestrictRemainSec() const { return _fieldRestrictRemainSec; }
    [[nodiscard]] bool Night() const { return _isNight; }
    [[nodiscard]] bool HasMap() const { return _initialised; }
    [[nodiscard]] const engine::OrderedMap<int32_t, MapInformation>& Areas() const { return _mapIconList; }

private:
    MapInformation* Area(int32_t fieldType) { return _mapIconList.Find(fieldType); }

    engine::OrderedMap<int32_t, MapInformation> _mapIconList;
    int64_t _fieldRestrictRemainSec = 0;
    bool _isNight = false;
    bool _initialised = false;
};
