#pragma once

namespace engine
{

// Anything a routine can wait on. The routine scheduler polls IsDone on the main thread in the
// routine step of each frame, after Update, and again after other routines of that step have
// resumed, so a waiter resumes in the frame its waitable became done (IsDone may therefore be
// called several times per frame and must be cheap). The object must stay valid while a routine
// waits on it (hold it by shared_ptr). A waitable that is done stays done: it cannot restart.
class Waitable
{
public:
    virtual ~Waitable() = default;
    virtual bool IsDone() const = 0;
};

} // namespace engine
