#include "lobby/matchmaking/QeUIL_GameReadySetting.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"

namespace
{

engine::SceneObject* Child(engine::SceneObject* parent, const char* name)
{
    engine::SceneObject* child = parent != nullptr ? QeObjectFinder::FindChild(parent, name) : nullptr;
    if (child == nullptr)
        QeLogger::LogError("Not found child in " + (parent != nullptr ? parent->Name() : std::string("(none)")) +
                           " : " + name);
    return child;
}

template <class T> T* ComponentOf(engine::SceneObject* object)
{
    if (object == nullptr)
        return nullptr;
    T* component = object->GetComponent<T>();
    return component != nullptr ? component : object->AddComponent<T>();
}

} // namespace

void QeUIL_GameReady_Booster::Init() {}
void QeUIL_GameReady_Booster::RegisterBoosters() {}
void QeUIL_GameReady_SupplyBox::Init() {}
void QeUIL_GameReady_SupplyBox::RegisterSupplyBoxs() {}

void QeUIL_GameReadySetting::Init(QeE_UI_SCENE scene)
{
    _scene = scene;
    _titleObj = Child(Owner(), "Title");
    if (engine::SceneObject* label = _titleObj ? Child(_titleObj.Get(), "Label_Title") : nullptr)
        _titleLabel = label->GetComponent<engine::ui::UILabel>();
    engine::SceneObject* setting = Child(Owner(), "MatchingSetting");
    if (setting == nullptr)
        return;
    _perkObj = Child(setting, "Perk");
    _potentialObj = Child(setting, "Potential");
    _booster = ComponentOf<QeUIL_GameReady_Booster>(Child(setting, "Booster"));
    _supplyBox = ComponentOf<QeUIL_GameReady_SupplyBox>(Child(setting, "SupplyBox"));
    if (QeUIL_GameReady_Booster* booster = _booster.Get())
        booster->Init();
    if (QeUIL_GameReady_SupplyBox* supplyBox = _supplyBox.Get())
        supplyBox->Init();
}

void QeUIL_GameReadySetting::UpdateData() {}
