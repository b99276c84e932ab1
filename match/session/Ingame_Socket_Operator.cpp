/*
 * Sends the operator's commands and writes a line to the action log when one succeeds. Commands
 * that differ only in their data are constants, and a public method just passes its constant to
 * one of two Send overloads, picked by the command's type. The overload prepares the log line,
 * LogThenApply wraps it in a succeeded step, and the row sends the request. A new command of
 * either kind therefore needs a constant and a one-line method.
 */
#include "core/QeLogger.h"
#include "data/lookups/MatchEnumLookups.h"
#include "engine/text/Format.h"
#include "match/session/IngameAction.h"
#include "match/session/Ingame_Socket.h"
#include "model/records/ActionResult.h"
#include "model/records/MatchEnumExtensions.h"

#include <string_view>

namespace M = Varnholt::Model;

// The operator's commands: each a row of the catalogue with the tag its refusals are reported
// under and the unlocalised line its good reply logs before the returned state is applied.
namespace
{

// A command that sends one number; "{0}" of its line is that number.
struct ValueCommand
{
    // The template arguments fix the result type and the single int32_t that Send accepts, so a
    // catalogue method with another signature doesn't fit this struct.
    IngameAction<IngameCall<M::ActionResult, int32_t>> action;
    // A view, not a copy: it must refer to text that outlives the constant, which the string
    // literals below do.
    std::string_view line;
};

// A weapon-condition command: one method, a fixed "changeWeapon" value per command.
struct WeaponCommand
{
    IngameAction<IngameFixedCall<M::ActionResult>> action;
    std::string_view line;
};

// With the value 3 the logged line reads "[Admin] 레벨 +3 증가!". The plus sign is part of the text,
// not derived from the value.
constexpr ValueCommand kAdminLevel{{IngameCatalogue::AdminLevel, "Admin_Level"}, "[Admin] 레벨 +{0} 증가!"};
constexpr ValueCommand kAdminHp{{IngameCatalogue::AdminHp, "AdminHp"}, "[Admin] HP를 {0}로 변경"};
constexpr ValueCommand kAdminExp{{IngameCatalogue::AdminExp, "Admin_Exp"}, "[Admin] 경험치 +{0} 증가!"};
constexpr ValueCommand kAdminStamina{{IngameCatalogue::AdminStamina, "Admin_ST"}, "[Admin] 스테미너를 {0}로 변경"};
constexpr ValueCommand kAdminCooltime{{IngameCatalogue::AdminResetCoolTime, "Admin_Cooltime"},
                                      "[Admin] Cooltime +{0} reset!"};
constexpr ValueCommand kAdminDuration{{IngameCatalogue::AdminResetStatusEffectDuration, "Admin_Duration"},
                                      "[Admin] Duration +{0} reset!"};

constexpr WeaponCommand kAdminHalfBroken{{IngameCatalogue::AdminHalfBrokenWeapon, "Admin_Half_Broken"},
                                         "[Admin] 무기반파 적용"};
constexpr WeaponCommand kAdminRemoveHalfBroken{
    {IngameCatalogue::AdminRemoveHalfBrokenWeapon, "Admin_Remove_Half_Broken"}, "[Admin] 무기반파 취소"};
constexpr WeaponCommand kAdminBroken{{IngameCatalogue::AdminBrokenWeapon, "Admin_Broken"}, "[Admin] 무기파괴"};
constexpr WeaponCommand kAdminEnchant{{IngameCatalogue::AdminEnchantWeapon, "Admin_Enchant"}, "[Admin] 무기강화!"};
constexpr WeaponCommand kAdminWeaken{{IngameCatalogue::AdminWeakenWeapon, "Admin_Weaken"}, "[Admin] 무기약화"};

// Kept outside ValueCommand because it sends a weapon type as well as a number and chooses its
// line by the number.
constexpr IngameAction kAdminFamiliarity{IngameCatalogue::AdminFamiliarity, "Admin_Familiarty"};

// The good reply of every command: its line in the action log, then the state it returns.
IngameActionSteps<M::ActionResult> LogThenApply(std::string line)
{
    // The line is moved into the step, which then owns it; a view or reference could dangle by the
    // time the reply arrives. It is logged only on success, so a refused command leaves no success
    // line.
    return {.succeeded = [line = std::move(line)](Ingame_Socket& facade, M::ActionResult& result)
            {
                Ingame_Socket::MakeActionLog(line);
                facade.ProcessActionResult(result);
            }};
}

// The line is formatted before sending, so it shows the value that was requested, not one read
// from the reply.
void Send(Ingame_Socket& facade, const ValueCommand& command, int32_t value)
{
    (void)command.action.Send(facade, LogThenApply(engine::Format(command.line, value)), value);
}

// The line is used as written, without formatting, and is copied because LogThenApply takes an
// owned string.
void Send(Ingame_Socket& facade, const WeaponCommand& command)
{
    (void)command.action.Send(facade, LogThenApply(std::string(command.line)));
}

} // namespace

void Ingame_Socket::SendAdminFamiliarty(QeE_WEAPON_TYPE type, int32_t addPonit)
{
    // From 1 upwards the line speaks of an increase; zero and negative values take the decrease
    // text. The number keeps its sign, so -2 is shown as "-2 감소". The type's name is only for the
    // line; the request carries the enum value.
    const std::string format = addPonit >= 1 ? "[Admin] {0} 숙련도 +{1} 증가!" : "[Admin] {0} 숙련도 {1} 감소";
    const std::string line = engine::Format(format, WeaponTypeLookups::GetName(type), addPonit);
    (void)kAdminFamiliarity.Send(*this, LogThenApply(line), type, addPonit);
}

void Ingame_Socket::SendAdminLevel(int32_t addPoint)
{
    Send(*this, kAdminLevel, addPoint);
}

void Ingame_Socket::SendAdminHp(int32_t addPoint)
{
    Send(*this, kAdminHp, addPoint);
}

void Ingame_Socket::SendAdminExp(int32_t addPoint)
{
    Send(*this, kAdminExp, addPoint);
}

void Ingame_Socket::SendAdminStamina(int32_t setPoint)
{
    Send(*this, kAdminStamina, setPoint);
}

void Ingame_Socket::SendAdminResetCooltime(int32_t setCooltime)
{
    Send(*this, kAdminCooltime, setCooltime);
}

void Ingame_Socket::SendAdminStatusEffectDuration(int32_t setDuration)
{
    Send(*this, kAdminDuration, setDuration);
}

void Ingame_Socket::SendAdminHalfBrokenWeapon()
{
    Send(*this, kAdminHalfBroken);
}

void Ingame_Socket::SendAdminRemoveHalfBrokenWeapon()
{
    Send(*this, kAdminRemoveHalfBroken);
}

void Ingame_Socket::SendAdminBrokenWeapon()
{
    Send(*this, kAdminBroken);
}

void Ingame_Socket::SendAdminEnchantWeapon()
{
    Send(*this, kAdminEnchant);
}

void Ingame_Socket::SendAdminWeakenWeapon()
{
    Send(*this, kAdminWeaken);
}

void Ingame_Socket::AdminAddWound()
{
    // Leaves just this log entry, so calling it changes no match state.
    QeLogger::Log("[Ingame_Socket.AdminAddWound] the match server has no request for it; nothing sent");
}
