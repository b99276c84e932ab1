/*
 * Builds the class registry on first use and answers tag lookups from it. The deque owns the
 * entries, while the pointer list handed to callers and the per-skill cache both point into it, so
 * entries must keep their addresses.
 */
#include "core/QeAttributeManager.h"

#include "core/QeLogger.h"

void QeAttributeManager::Gather()
{
    if (_gathered)
        return;
    // Register itself calls Gather, so the flag must be set before the registry runs; otherwise
    // each registration would start gathering again.
    _gathered = true;
    RegisterTaggedClasses(*this);
}

void QeAttributeManager::Register(QeClassType classType)
{
    Gather();
    // The code of a class listed by name brings its type: it takes the listed place, so the fixed
    // order stays. The remembered lookups point into the entry it replaces and are dropped.
    if (classType.type)
    {
        for (QeClassType& listed : _classes)
        {
            if (!listed.type && listed.name == classType.name)
            {
                // Assigning in place keeps the entry's address, so its pointer in _cachedClasses
                // stays valid.
                listed = std::move(classType);
                _cachedFieldSkillSubPanelDic.clear();
                return;
            }
        }
    }
    // An appended class comes last in the order, so skills already remembered keep their first
    // match.
    _classes.push_back(std::move(classType));
    _cachedClasses.push_back(&_classes.back());
}

const std::vector<const QeClassType*>& QeAttributeManager::GetTypes()
{
    Gather();
    return _cachedClasses;
}

const QeClassType* QeAttributeManager::FindClass(std::type_index type)
{
    for (const QeClassType* classType : GetTypes())
    {
        if (classType->type == type)
            return classType;
    }
    return nullptr;
}

QeFieldSkillSubPanelInfo QeAttributeManager::GetFieldSkillSubPanelAttributeInfo(Skill skill)
{
    if (skill == Skill::NONE)
    {
        QeLogger::SimpleTraceError("skill is default");
        return {};
    }
    const QeFieldSkillPanelAttribute* found = nullptr;
    if (auto cached = _cachedFieldSkillSubPanelDic.find(skill); cached != _cachedFieldSkillSubPanelDic.end())
        found = cached->second;
    else
    {
        for (const QeFieldSkillPanelAttribute* attribute : GetAttributes<QeFieldSkillPanelAttribute>())
        {
            if (std::find(attribute->skills.begin(), attribute->skills.end(), skill) !=
                attribute->skills.end())
            {
                found = attribute;
                _cachedFieldSkillSubPanelDic.emplace(skill, attribute);
                break;
            }
        }
    }
    // A miss is not remembered, so a class registered later can still serve the skill.
    if (found == nullptr)
        return {};
    return QeFieldSkillSubPanelInfo{found->prefabs, found->isHideTooltip, found->skills};
}
