#pragma once

namespace engine
{

// Anything a routine can wait on. The routine scheduler polls IsDone once per frame on the
// main thread, after Update; the object must stay valid while a routine waits on it (hold it
// by shared_ptr). A waitable that is done stays done: it cannot restart.
class Waitable
{
public:
    virtual ~Waitable() = default;
    virtual bool IsDone() const = 0;
};

} // namespace engine
