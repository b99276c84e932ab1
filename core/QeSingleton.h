#pragma once

#include <memory>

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
            s_Instance.reset(new T());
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

private:
    friend struct std::default_delete<T>;
    static inline std::unique_ptr<T> s_Instance;
};
