#pragma once

#include "engine/math/Vector3.h"
#include "engine/runtime/Ref.h"

#include <optional>
#include <string_view>

namespace engine
{
class SceneObject;
}

namespace Scenario
{

class ScenarioManager;

// A copy of the template under the manager's object, at scale 1, named, and at the given local
// position (else where the template puts it); null, logged, when the template is missing. The
// caller owns it: it is not entered in the manager's managed objects.
engine::SceneObject* MakeOverlayObject(ScenarioManager& manager, std::string_view templateName,
                                       std::string_view objectName,
                                       std::optional<engine::Vector3> localPosition);

// One overlay object that every job of a tutorial method shares (the click blocker, the cursor,
// the explanation box ...), made from its template the first time a method is constructed while
// none is alive. It is parented under the scenario manager's object with scale 1, renamed, and
// entered in the manager's managed objects, so clearing the scenario destroys it; a destroyed one
// reads as missing and the next construction makes a new one. Main thread only.
class SharedOverlay
{
public:
    SharedOverlay(std::string_view templateName, std::string_view objectName,
                  std::optional<engine::Vector3> localPosition)
        : _templateName(templateName), _objectName(objectName), _localPosition(localPosition)
    {
    }

    // The live object, made now when missing; null (logged) when the template cannot be loaded.
    engine::SceneObject* Ensure(ScenarioManager& manager);
    // The live object, or null; one that is being destroyed counts as gone, as an older object of
    // the same name may still wait for its removal while a new one is made.
    [[nodiscard]] engine::SceneObject* Get() const;
    // Destroys the object now (a method's release); the next Ensure makes a new one.
    void Destroy();

private:
    std::string_view _templateName;
    std::string_view _objectName;
    // None keeps the template's own position.
    std::optional<engine::Vector3> _localPosition;
    engine::Ref<engine::SceneObject> _object;
};

} // namespace Scenario
