#include "startup/steps/QeUIS_Step_InitalizePlugin.h"

#include "core/QeLogger.h"
#include "engine/runtime/SceneObject.h"
#include "resources/QeResourceManager.h"
#include "services/SupportObject.h"

void QeUIS_Step_InitalizePlugin::_Excute()
{
    SetStateUI("Doing initalize plugin.");
    Bind(std::string(kSwearWordManager), nullptr);
    Bind(std::string(kReachabilityVerifier), nullptr);
    SupportObject::Instance().Init();
    Bind(std::string(kPushService), nullptr);
    End();
}

void QeUIS_Step_InitalizePlugin::Bind(const std::string& objectName, const BindCallback& callback)
{
    engine::SceneObject* object = engine::FindActiveObject(objectName);
    const bool existed = object != nullptr;
    if (!existed)
    {
        std::shared_ptr<engine::ObjectTemplate> objectTemplate =
            QeResourceManager::Instance().LoadPrefab(objectName, QeE_PRELOAD_TYPE::None);
        if (objectTemplate == nullptr)
            QeLogger::LogError("[QeUIS_Step_InitalizePlugin] no template " + objectName +
                               "; the object is not made");
        else
        {
            object = objectTemplate->Instantiate(nullptr, engine::InstantiateOptions{.name = objectName});
            // Made once per run, before the lobby: the services live for the run (the word filter
            // would otherwise leave with the start scene and the lobby would filter nothing).
            engine::DontDestroyOnLoad(object);
        }
    }
    if (callback)
        callback(existed, object);
}
