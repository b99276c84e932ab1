/*
 * Keeps one run-wide table of tab lists, keyed by group, and uses it to switch the "Selected"
 * markers together. SetTabButtonUI stores the group and handler and registers the tab; disabling
 * takes it out again, so a selection leaves disabled tabs alone. A click that passes the debounce
 * plays the sound, switches the markers and calls the handler last. Tabs are compared by object
 * name, not by identity.
 */
#include "ui/widgets/QeUITabButton.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "ui/widgets/QeUIButton.h"

#include <algorithm>

std::map<QeE_TOOGLE_GROUP, std::vector<engine::Ref<QeUITabButton>>>& QeUITabButton::_dicGroup()
{
    static std::map<QeE_TOOGLE_GROUP, std::vector<engine::Ref<QeUITabButton>>> groups;
    return groups;
}

engine::SceneObject* QeUITabButton::EventClick(QeE_TOOGLE_GROUP type, engine::SceneObject* go,
                                               std::string_view objectName, Callback onClick,
                                               QeE_SOUND_FX_TYPE soundType)
{
    return EventClick(type, AddComponent(go, objectName), std::move(onClick), soundType);
}

engine::SceneObject* QeUITabButton::EventClick(QeE_TOOGLE_GROUP type, QeUITabButton* uiButton,
                                               Callback onClick, QeE_SOUND_FX_TYPE soundType)
{
    if (uiButton == nullptr)
        return nullptr;
    uiButton->SetTabButtonUI(type, std::move(onClick), soundType);
    return uiButton->Owner();
}

engine::SceneObject* QeUITabButton::EventClick(QeE_TOOGLE_GROUP type, Callback onClick,
                                               QeE_SOUND_FX_TYPE soundType)
{
    SetTabButtonUI(type, std::move(onClick), soundType);
    return Owner();
}

QeUITabButton* QeUITabButton::AddComponent(engine::SceneObject* go, std::string_view strObjectName)
{
    if (go == nullptr)
        return nullptr;
    engine::SceneObject* target = QeObjectFinder::FindChild(go, strObjectName);
    if (target == nullptr)
    {
        QeLogger::LogError("Not found child in " + go->Name() + " : " + std::string(strObjectName));
        return nullptr;
    }
    if (auto* tab = target->GetComponent<QeUITabButton>())
        return tab;
    return target->AddComponent<QeUITabButton>();
}

void QeUITabButton::SetTabButtonUI(QeE_TOOGLE_GROUP groupType, Callback onClick, QeE_SOUND_FX_TYPE sound)
{
    // Must run before _groupType changes, because Unregister finds the old list through that
    // field.
    if (groupType != _groupType)
        Unregister();
    _groupType = groupType;
    _onClick = std::move(onClick);
    _sound = sound;
    _selectUI = Owner() != nullptr ? Owner()->Find("Selected") : nullptr;
    Register();
}

void QeUITabButton::Register()
{
    // The group is None until SetTabButtonUI runs, so enabling a fresh tab lists nothing.
    if (_groupType == QeE_TOOGLE_GROUP::None)
        return;
    auto& list = _dicGroup()[_groupType];
    // Drops entries whose tab is gone; the identity test below then makes repeated registration
    // harmless, as both SetTabButtonUI and OnEnable come here.
    std::erase_if(list, [](const engine::Ref<QeUITabButton>& tab) { return !tab; });
    if (std::none_of(list.begin(), list.end(), [this](const auto& tab) { return tab.Get() == this; }))
        list.emplace_back(this);
}

void QeUITabButton::Unregister()
{
    auto found = _dicGroup().find(_groupType);
    if (found == _dicGroup().end())
        return;
    std::erase_if(found->second,
                  [this](const engine::Ref<QeUITabButton>& tab) { return !tab || tab.Get() == this; });
}

std::vector<QeUITabButton*> QeUITabButton::GroupTabs(QeE_TOOGLE_GROUP type)
{
    // A separate vector lets callers switch objects on and off while tabs registering or
    // unregistering edit the group's own list.
    std::vector<QeUITabButton*> tabs;
    auto found = _dicGroup().find(type);
    if (found == _dicGroup().end())
        return tabs;
    for (const auto& tab : found->second)
    {
        if (QeUITabButton* live = tab.Get())
            tabs.push_back(live);
    }
    return tabs;
}

void QeUITabButton::OnEnable()
{
    Register();
}

void QeUITabButton::OnDisable()
{
    Unregister();
}

void QeUITabButton::OnDestroy()
{
    Unregister();
}

void QeUITabButton::OnClick()
{
    // Without a handler the click ends here: no sound and no marker change.
    if (!_onClick)
        return;
    if (!_time.Accept(static_cast<double>(_delayTime)))
        return;
    QePlayClickSound(_sound);
    if (_dicGroup().contains(_groupType))
    {
        for (QeUITabButton* tab : GroupTabs(_groupType))
        {
            // Two tabs of the same name in one group would both show their marker.
            if (engine::SceneObject* marker = tab->p_selectUI())
                marker->SetActive(tab->Owner()->Name() == Owner()->Name());
        }
    }
    // Called through a copy, since the handler may set this tab up again and so replace _onClick
    // while it runs. Nothing after the call touches the tab.
    Callback handler = _onClick;
    handler();
}

QeUITabButton* QeUITabButton::ActiveTabButtonUI(QeE_TOOGLE_GROUP type, std::string_view targetTab)
{
    QeUITabButton* selected = nullptr;
    for (QeUITabButton* tab : GroupTabs(type))
    {
        // Every marker is hidden first, so a name that matches no tab leaves the whole group
        // unselected.
        engine::SceneObject* marker = tab->p_selectUI();
        if (marker != nullptr)
            marker->SetActive(false);
        if (tab->Owner()->Name() == targetTab)
        {
            if (marker != nullptr)
                marker->SetActive(true);
            selected = tab;
        }
    }
    return selected;
}

void QeUITabButton::ClearTab(QeE_TOOGLE_GROUP type)
{
    auto found = _dicGroup().find(type);
    // The cleared tabs keep their group type and are listed again the next time they are enabled
    // or set up.
    if (found != _dicGroup().end())
        found->second.clear();
}

void QeUITabButton::ReadProperties(const engine::PropertyReader& read)
{
    read.Float("delayTime", _delayTime);
}
