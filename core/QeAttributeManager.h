#pragma once

#include "core/QeAttribute.h"
#include "core/QeFieldSkillPanelAttribute.h"
#include "core/QeSingleton.h"
#include "core/QeSoundManagerAttribute.h"
#include "core/Skill.h"

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

// One class of the program as the attribute manager knows it: its name, its own tags in the order
// they are declared, and what it derives from. A class whose code does not exist yet is known by
// name only; the code that brings it registers its C++ type.
struct QeClassType
{
    std::string name;
    std::optional<std::type_index> type;
    // Every class it derives from, as the registering code declares.
    std::vector<std::type_index> bases;
    std::vector<std::shared_ptr<const QeAttribute>> attributes;

    template <class T> bool IsSubclassOf() const
    {
        return std::find(bases.begin(), bases.end(), std::type_index(typeid(T))) != bases.end();
    }
    template <class T> const T* FirstAttribute() const
    {
        for (const auto& attribute : attributes)
        {
            if (const auto* typed = dynamic_cast<const T*>(attribute.get()))
                return typed;
        }
        return nullptr;
    }

    // A registration of class C with its bases.
    template <class C, class... Bases>
    requires(std::derived_from<C, Bases>&&...) static QeClassType Of(std::string className)
    {
        return QeClassType{
            std::move(className), std::type_index(typeid(C)), {std::type_index(typeid(Bases))...}, {}};
    }
    // A registration by name only.
    static QeClassType Named(std::string className)
    {
        return QeClassType{std::move(className), std::nullopt, {}, {}};
    }

    template <class A, class... Args> QeClassType& With(Args&&... args)
    {
        attributes.push_back(std::make_shared<const A>(std::forward<Args>(args)...));
        return *this;
    }
};

// What the field-skill panel needs of the sub-panel that serves a skill; an empty name and no
// skills when none does.
struct QeFieldSkillSubPanelInfo
{
    std::string prefabs;
    bool isHideTooltip = false;
    std::optional<std::vector<Skill>> skills;
};

// Finds classes by the tags they carry, so that a screen can pick the class that serves a value
// without a table of its own. There is no reflection: the tagged classes are listed once, in one
// fixed order, by the registry that the first lookup gathers (RegisterTaggedClasses); later
// registrations append to it. Every lookup walks that order and the first match wins. Main thread.
class QeAttributeManager : public QeSingleton<QeAttributeManager>
{
public:
    // Appends a class after those gathered (gathering them first). A class with its C++ type
    // whose name is listed by name only takes that entry's place instead, tags and all.
    void Register(QeClassType classType);

    // Every registered class, in the fixed order.
    const std::vector<const QeClassType*>& GetTypes();

    // The classes that carry the tag T themselves (a tag of a base class does not count).
    template <class T> std::vector<const QeClassType*> GetAttributeTypes()
    {
        std::vector<const QeClassType*> result;
        for (const QeClassType* type : GetTypes())
        {
            if (type->FirstAttribute<T>() != nullptr)
                result.push_back(type);
        }
        return result;
    }
    // The classes derived from T.
    template <class T> std::vector<const QeClassType*> GetSubClassTypes()
    {
        std::vector<const QeClassType*> result;
        for (const QeClassType* type : GetTypes())
        {
            if (type->IsSubclassOf<T>())
                result.push_back(type);
        }
        return result;
    }
    // The first T tag of each class that carries one.
    template <class T> std::vector<const T*> GetAttributes()
    {
        std::vector<const T*> result;
        for (const QeClassType* type : GetTypes())
        {
            if (const T* attribute = type->FirstAttribute<T>())
                result.push_back(attribute);
        }
        return result;
    }
    // All T tags of each class that carries one, one list per class.
    template <class T> std::vector<std::vector<const T*>> GetAllAttributes()
    {
        std::vector<std::vector<const T*>> result;
        for (const QeClassType* type : GetTypes())
        {
            std::vector<const T*> own;
            for (const auto& attribute : type->attributes)
            {
                if (const auto* typed = dynamic_cast<const T*>(attribute.get()))
                    own.push_back(typed);
            }
            if (!own.empty())
                result.push_back(std::move(own));
        }
        return result;
    }
    // The list forms of the four lookups above; every result here is a list already.
    template <class T> std::vector<const QeClassType*> GetAttributeTypeList()
    {
        return GetAttributeTypes<T>();
    }
    template <class T> std::vector<const QeClassType*> GetSubClassTypeList() { return GetSubClassTypes<T>(); }
    template <class T> std::vector<const T*> GetAttributesList() { return GetAttributes<T>(); }
    template <class T> std::vector<std::vector<const T*>> GetAllAttributesList()
    {
        return GetAllAttributes<T>();
    }

    // The sub-panel tag that serves the skill: the first in the fixed order whose skills contain
    // it, remembered per skill. NONE logs "skill is default" and answers the empty info; a skill no
    // sub-panel serves answers the empty info and is searched again next time.
    QeFieldSkillSubPanelInfo GetFieldSkillSubPanelAttributeInfo(Skill skill);

    // The channels of the list whose class carries a QeSoundManagerAttribute of that type, in list
    // order; nothing for NONE. Channels are matched to classes by their dynamic C++ type.
    template <class Channel>
    std::vector<Channel*> GetSelectSoundManagerType(QeE_SoundManagerType type,
                                                    const std::vector<Channel*>& soundManagerList)
    {
        std::vector<Channel*> result;
        if (type == QeE_SoundManagerType::NONE)
            return result;
        for (Channel* channel : soundManagerList)
        {
            if (channel == nullptr)
                continue;
            const QeClassType* classType = FindClass(std::type_index(typeid(*channel)));
            const auto* tag =
                classType != nullptr ? classType->FirstAttribute<QeSoundManagerAttribute>() : nullptr;
            if (tag != nullptr && tag->type == type)
                result.push_back(channel);
        }
        return result;
    }

    // The registered class of a C++ type, or null.
    const QeClassType* FindClass(std::type_index type);

private:
    friend class QeSingleton<QeAttributeManager>;
    QeAttributeManager() = default;

    void Gather();

    bool _gathered = false;
    // A deque keeps every class at its address while more are appended.
    std::deque<QeClassType> _classes;
    std::vector<const QeClassType*> _cachedClasses;
    std::map<Skill, const QeFieldSkillPanelAttribute*> _cachedFieldSkillSubPanelDic;
};

// The tagged classes of the client, in their fixed order; run once by the first lookup.
void RegisterTaggedClasses(QeAttributeManager& manager);
