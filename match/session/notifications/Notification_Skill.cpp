#include "core/QeLogger.h"
#include "match/session/notifications/Ingame_Socket_Notification.h"
#include "model/records/MapRecords.h"
#include "model/records/MatchAnnouncements.h"
#include "model/records/TeamRecords.h"

void Ingame_Socket_Notification::SpecialtyActivated(const Varnholt::Model::SkillStatusNoti*)
{
    QeLogger::Log("[Ingame_Socket_Notification] SpecialtyActivated");
}

void Ingame_Socket_Notification::SpecialtyUpdated(const Varnholt::Model::SkillStatusNoti*)
{
    QeLogger::Log("[Ingame_Socket_Notification] SpecialtyUpdated");
}

void Ingame_Socket_Notification::SpecialtyDeactivated(const Varnholt::Model::DeactivatedSkillResult*)
{
    QeLogger::Log("[Ingame_Socket_Notification] SpecialtyDeactivated");
}

void Ingame_Socket_Notification::SpecialtyLogActivated(const Varnholt::Model::SpecialtyEffects*)
{
    QeLogger::Log("[Ingame_Socket_Notification] SpecialtyLogActivated");
}

void Ingame_Socket_Notification::StatusEffectActivated(const Varnholt::Model::StatusEffectStatus*)
{
    QeLogger::Log("[Ingame_Socket_Notification] StatusEffectActivated");
}

void Ingame_Socket_Notification::StatusEffectUpdated(const Varnholt::Model::StatusEffectStatus*)
{
    QeLogger::Log("[Ingame_Socket_Notification] StatusEffectUpdated");
}

void Ingame_Socket_Notification::StatusEffectDeactivated(const Varnholt::Model::DeactivateStatusEffect*)
{
    QeLogger::Log("[Ingame_Socket_Notification] StatusEffectDeactivated");
}

void Ingame_Socket_Notification::FieldControlActivated(const Varnholt::Model::FieldStatusNoti*)
{
    QeLogger::Log("[Ingame_Socket_Notification] FieldControlActivated");
}

void Ingame_Socket_Notification::FieldControlDeactivated(const Varnholt::Model::FieldStatusNoti*)
{
    QeLogger::Log("[Ingame_Socket_Notification] FieldControlDeactivated");
}

void Ingame_Socket_Notification::StatUpdated(const Varnholt::Model::BuffStatNoti*)
{
    QeLogger::Log("[Ingame_Socket_Notification] StatUpdated");
}

void Ingame_Socket_Notification::CharacterAbilityUpdated(const Varnholt::Model::CharacterAbilityUpdated*)
{
    QeLogger::Log("[Ingame_Socket_Notification] CharacterAbilityUpdated");
}

void Ingame_Socket_Notification::VeteranUpdated(const Varnholt::Model::VeteranNoti*)
{
    QeLogger::Log("[Ingame_Socket_Notification] VeteranUpdated");
}

void Ingame_Socket_Notification::TimeTrailExp(const Varnholt::Model::TimeTrailResult*)
{
    QeLogger::Log("[Ingame_Socket_Notification] TimeTrailExp");
}
