#pragma once

// Whether an active scene has also loaded what it shows. A scene whose script loads its data after
// the scene has become active marks itself loading when it wakes and ready once its data is in;
// every other scene is ready as soon as it is active. The command-line front end waits for it
// before it reports a scene as reached. Main thread only.
class SceneReadiness
{
public:
    static void SetLoading(int scene);
    static void SetReady(int scene);
    // True unless the scene marked itself loading and has not become ready since.
    [[nodiscard]] static bool IsReady(int scene);
    static void ResetForTests();
};
