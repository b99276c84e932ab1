#pragma once

#include "match/hud/Ingame_VibratingPanel.h"
#include "model/records/FieldCharacter.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The corpse panel: a found corpse's name, picture and up to twelve items to loot.
class Ingame_Corpse : public Ingame_VibratingPanel<Ingame_Corpse>
{
protected:
    void _Awake() override { SetOption(PanelOptions::Closable); }

public:
    static constexpr size_t kSlots = 12;

    // A dead player's corpse: its nickname and skin, and who killed it (a player's nickname, or
    // an animal's class when `killerMonsterClass` is set and not 0).
    void SetDeadEnemy(const std::string& deadNickname, int32_t skinType, const std::string& killerNickname,
                      std::optional<int32_t> killerMonsterClass);
    // A dead animal's corpse of that class, killed by that player.
    void SetDeadMonster(int32_t monsterClass, const std::string& killerNickname);
    // Fills the slots in order; items past the twelfth are not shown.
    void SetCorpseItem(const std::optional<std::vector<Varnholt::Model::FieldItem>>& items);
    // Empties the twelve slots.
    void ClearCorpseItem();

    [[nodiscard]] const std::array<std::optional<Varnholt::Model::FieldItem>, kSlots>& p_slots() const { return _slots; }
    [[nodiscard]] size_t p_filledSlots() const;
    [[nodiscard]] const std::string& p_title() const { return _title; }
    [[nodiscard]] int32_t p_skinType() const { return _skinType; }
    [[nodiscard]] int32_t p_monsterClass() const { return _monsterClass; }

private:
    std::array<std::optional<Varnholt::Model::FieldItem>, kSlots> _slots{};
    std::string _title;
    int32_t _skinType = 0;
    int32_t _monsterClass = 0;
};
