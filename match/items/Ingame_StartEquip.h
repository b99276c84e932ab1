#pragma once

#include "engine/math/Vector3.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"
#include "match/hud/Ingame_Panel.h"
#include "model/records/MatchEnums.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine
{
class SceneObject;
}

// The starting-weapon choice: the two weapon kinds the character masters best (the second only
// from a mastery of 81) and a choice of no weapon. One choice, or closing the panel without one,
// sends "takeStartEquip" once per opening; the server hands out the weapon. Nothing on the match
// screen opens it. Main thread only.
class Ingame_StartEquip : public Ingame_Panel<Ingame_StartEquip>
{
public:
    // The least mastery that earns the second kind its own choice.
    static constexpr float kSecondChoiceMastery = 81.0f;
    // Without a second kind the first choice moves right by half a slot and the no-weapon
    // choice follows it at one slot (choice width 170 plus a gap of 40).
    static constexpr float kFirstChoiceShift = 105.0f;
    static constexpr float kNoWeaponOffset = 170.0f + 40.0f;

    static constexpr const char* kFirstText = "{0} 숙련도 [dd5817]{1} 최선의 선택![-]";
    static constexpr const char* kSecondText = "{0} 숙련도 [cc9e00]{1} 나쁘지 않아요.[-]";

    // The starting weapon's item code shown for a kind; 0 for a kind without one (NONE,
    // BLADE_STAB).
    [[nodiscard]] static int32_t StartItemCode(QeE_WEAPON_TYPE weaponType);

    // The three choices, bound to the template's "SelectUI/Select_1", "SelectUI/Select_2" and
    // "SelectUI/Select_Non". `obj` is the tapped object and is not read.
    void OnClickFirst(engine::SceneObject* obj = nullptr);
    void OnClickSecond();
    void OnClickNon();
    // Sends the kind (NONE: no weapon) and closes the panel, when the panel is still waiting for
    // a choice; otherwise nothing.
    void Select(QeE_WEAPON_TYPE weaponType);
    // Fills one choice object with the kind's starting weapon, its recommendation (`textFormet`
    // with the kind's name and the mastery) and its icon. A kind without a starting weapon is
    // logged and leaves the choice as it was.
    void SetRecommendUI(engine::SceneObject* selecter, QeE_WEAPON_TYPE weaponType, float familiarity,
                        const std::string& textFormet);

    [[nodiscard]] QeE_WEAPON_TYPE p_firstWeapon() const { return firstWeapon; }
    [[nodiscard]] QeE_WEAPON_TYPE p_secondWeapon() const { return secondWeapon; }
    [[nodiscard]] bool p_isOpen() const { return isOpen; }
    [[nodiscard]] engine::SceneObject* p_select1() const { return _select1.Get(); }
    [[nodiscard]] engine::SceneObject* p_select2() const { return _select2.Get(); }
    [[nodiscard]] engine::SceneObject* p_selectNon() const { return _selectNon.Get(); }

protected:
    void _Awake() override;
    void OnOpen() override;
    void OnClosed() override;

private:
    void BindChildren();
    // Sends the kind when the panel is waiting for a choice; false when one went out already.
    bool SendChoice(QeE_WEAPON_TYPE weaponType);
    void RankWeapons();
    void PlaceChoices(bool withSecond);
    static void ClearChoice(engine::SceneObject* selecter);

    QeE_WEAPON_TYPE firstWeapon = QeE_WEAPON_TYPE::NONE;
    QeE_WEAPON_TYPE secondWeapon = QeE_WEAPON_TYPE::NONE;
    float _firstMastery = 0.0f;
    float _secondMastery = 0.0f;
    bool isOpen = false;
    bool _bound = false;
    engine::Ref<engine::SceneObject> _select1;
    engine::Ref<engine::SceneObject> _select2;
    engine::Ref<engine::SceneObject> _selectNon;
    // The template's places of the first and the no-weapon choice: every opening lays the
    // choices out from these, so openings without a second kind do not add up their shifts.
    engine::Vector3 _select1Home{};
    engine::Vector3 _selectNonHome{};
    std::vector<engine::Subscription> _taps;
};
