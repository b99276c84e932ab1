#pragma once

#include <memory>

namespace singleton_detail
{
// Keeps how to drop a singleton of one type, once per type, in the order they were first made.
void RememberForTests(void (*reset)());
} // namespace singleton_detail

// Drops every singleton made so far, the last made first, so that the next Instance of each makes
// a fresh one. The running client never calls it; the test programs do after every test, so that
// what one test left in a manager cannot reach the next (see tests/support/TestIsolation.cpp).
void QeResetSingletonsForTests();

// A plain (non-scene) singleton: the instance is made by T's parameterless constructor on the
// first use of Instance and lives for the rest of the run. Main thread only, like every manager
// built on it.
//
//     class QeUserConfig : public QeSingleton<QeUserConfig> { ... };
//     QeUserConfig::Instance().GetVolumeFX();
template <typename T> class QeSingleton
{
public:
    static T& Instance()
    {
        if (!s_Instance)
        {
            s_Instance.reset(new T());
            // T's own reset where it declares one (a manager that also forgets what it registered).
            singleton_detail::RememberForTests(&T::ResetInstanceForTests);
        }
        return *s_Instance;
    }

    // Drops the instance so that the next Instance makes a fresh one. The running client never
    // calls it; tests do, so that no state leaks from one test into the next.
    static void ResetInstanceForTests() { s_Instance.reset(); }

protected:
    QeSingleton() = default;
    virtual ~QeSingleton() = default;
    QeSingleton(const QeSingleton&) = delete;
    QeSingleton& operator=(const QeSingleton&) = delete;

    // Whether an instance is made now, without making one.
    static bool HasInstance() { return s_Instance != nullptr; }

private:
    friend struct std::default_delete<T>;
    static inline std::unique_ptr<T> s_Instance;
};
