#pragma once

#include "startup/steps/QeUIS_StepBase.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine
{
class SceneObject;
}

// Makes the plug-in objects the game needs from here on: the word filter, the network
// reachability verifier, the customer-support service and the push-messaging service's object,
// each made from its template unless the scene has it already. Main thread only.
class QeUIS_Step_InitalizePlugin : public QeUIS_StepBase
{
public:
    static constexpr std::string_view kSwearWordManager = "SwearWordManager";
    static constexpr std::string_view kReachabilityVerifier = "InternetReachabilityVerifier";
    static constexpr std::string_view kPushService = "QePushInit";

    // Called with whether the object existed already, and the object (null when it could be
    // neither found nor made).
    using BindCallback = std::function<void(bool existed, engine::SceneObject* object)>;

    void _Excute() override;

    // The scene object of that name, else a copy of the template of that name (given the name and
    // kept across scene loads); a missing template is logged and leaves the object out.
    static void Bind(const std::string& objectName, const BindCallback& callback);
};
