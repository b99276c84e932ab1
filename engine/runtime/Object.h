#pragma once

#include <cstdint>
#include <memory>

namespace engine
{

namespace detail
{
// Shared by an object and every Ref to it; cleared when the object is destroyed.
struct LifeAnchor
{
    bool alive = true;
};
} // namespace detail

class Object;
void Destroy(Object* object, double delaySeconds);
void DestroyImmediate(Object* object);

// Base of everything that lives in the object tree: scene objects and their components.
// Objects are owned by the runtime (roots), by their parent (children) or by their scene
// object (components); nobody else deletes them. Hold one across frames with Ref<T>.
class Object
{
public:
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    // Unique for the life of the process, never reused.
    uint64_t InstanceId() const { return _id; }

    // True from Destroy until the object is torn down (the end of the frame, or its delay).
    bool IsDestroying() const { return _destroying; }
    // True once the object has been torn down; a Ref to it reads as null from then on.
    bool IsDestroyed() const { return !_anchor->alive; }
    // Teardown has begun (OnDisable/OnDestroy are running or ran): no more hooks run.
    bool IsTearingDown() const { return _tearingDown; }

protected:
    Object();
    // A copy is a new object: it gets its own id and life anchor, never the source's.
    Object(const Object&);

private:
    friend class Runtime;
    friend void Destroy(Object*, double);
    friend void DestroyImmediate(Object*);
    friend const std::shared_ptr<detail::LifeAnchor>& AnchorOf(const Object& object);

    uint64_t _id;
    bool _destroying = false;
    bool _tearingDown = false; // teardown has begun; hooks run no more

    std::shared_ptr<detail::LifeAnchor> _anchor;
};

const std::shared_ptr<detail::LifeAnchor>& AnchorOf(const Object& object);

// Destroys a scene object (with its subtree) or a component at the end of the current frame,
// in the frame's deferred-destroy step. The object keeps working until then; calling it twice,
// or on null, does nothing. Main thread only.
void Destroy(Object* object);
// As Destroy, but not before delaySeconds of scaled game time have passed.
void Destroy(Object* object, double delaySeconds);
// Tears the object down at once: OnDisable and OnDestroy run inside this call and every Ref to it
// reads as null on return. The memory is released at the end of the frame, so a hook that
// destroys its own object immediately may still return safely. Prefer Destroy.
void DestroyImmediate(Object* object);

} // namespace engine
