#pragma once

#include <memory>

class AttendanceEventDB;
class BattleDB;
class CharacterDB;
class CollectionDB;
class ConstantsDB;
class FieldTypeDB;
class IlvennePassDB;
class ItemDB;
class LeagueDB;
class MiniLeagueDB;
class MonsterDB;
class NavigationDB;
class PerkDB;
class ProductDB;
class QuestDB;
class RadarChartDB;
class ResearchLevelDB;
class SkillDB;
class SnsDB;
class TutorialDB;
namespace Varnholt::Model
{
class ScenarioDB;
}

// The static holder of the game tables. A field is null until its table's load job has completed
// in this run; a later load replaces the table whole (never merges into it). Tables are shared:
// a reader that keeps the table it was handed keeps it valid across a reload, and sees the old
// rows; a reader that wants the current rows takes the field at the moment of use.
//
// Fields are added by the code that loads them (GameDBJobs.cpp lists the load jobs); the tables
// whose loading comes later already have their field, holding nothing until then, so that readers
// can be written against them (TableOf answers them as a table without rows). Main thread only.
class GameDB
{
public:
    static inline std::shared_ptr<const BattleDB> battle;
    static inline std::shared_ptr<const ItemDB> item;
    static inline std::shared_ptr<const CharacterDB> character;
    static inline std::shared_ptr<const MonsterDB> monster;
    static inline std::shared_ptr<const FieldTypeDB> fieldType;
    static inline std::shared_ptr<const LeagueDB> league;
    static inline std::shared_ptr<const Varnholt::Model::ScenarioDB> scenario;
    // No job fills it: it stays null and answers through TableOf.
    static inline std::shared_ptr<const NavigationDB> navigation;
    static inline std::shared_ptr<const ProductDB> product;
    static inline std::shared_ptr<const QuestDB> quest;
    static inline std::shared_ptr<const SkillDB> skill;
    static inline std::shared_ptr<const AttendanceEventDB> attendanceEvent;
    static inline std::shared_ptr<const ResearchLevelDB> researcherLevel;
    static inline std::shared_ptr<const MiniLeagueDB> miniLeague;
    static inline std::shared_ptr<const ConstantsDB> constants;
    static inline std::shared_ptr<const SnsDB> sns;
    static inline std::shared_ptr<const IlvennePassDB> ilvennePass;
    static inline std::shared_ptr<const PerkDB> perk;
    static inline std::shared_ptr<const RadarChartDB> radarChart;
    static inline std::shared_ptr<const TutorialDB> tutorial;
    static inline std::shared_ptr<const CollectionDB> collection;
    // Cleared when the lobby scene asks for its data; nothing else reads or writes it.
    static inline bool isSpeedMode = false;

    // The table of a field, or, before it has loaded, a shared table without rows, which answers
    // every lookup as for a missing row. The reference is valid for the current call; keep the
    // field's pointer to hold a table longer.
    template <typename Table> static const Table& TableOf(const std::shared_ptr<const Table>& field)
    {
        if (field)
            return *field;
        static const Table empty{};
        return empty;
    }

    // Every field back to null (tests, and a sign-out that drops the session's data).
    static void Clear();
};
