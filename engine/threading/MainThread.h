#pragma once

#include <cassert>

namespace engine
{

// Whether the caller runs on the process's main thread (the thread that ran static
// initialisation, which is where main() and the frame loop run).
bool IsMainThread();

} // namespace engine

// State that is main-thread only by design (nothing there is locked) asserts it in development
// builds; release builds check nothing.
#ifndef NDEBUG
#define VH_ASSERT_MAIN_THREAD() assert(::engine::IsMainThread() && "main thread only")
#else
#define VH_ASSERT_MAIN_THREAD() ((void)0)
#endif
