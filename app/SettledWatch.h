#pragma once

#include <functional>
#include <optional>
#include <string>

// What the front end's "until settled PATH" waits for: the object at PATH shown, its panel and the
// panels above it at full alpha, no tween on it, above it or below it still to run (one that
// waits out its delay counts), and standing where it stood, as large, turned and opaque as it was
// at the look before (a widget's own alpha is its look: a dimmer stays at 0.7). A popup that fades or scales
// in, a list that springs into place, a card that slides: each has settled once the last frame moved nothing
// of it; a screen has settled once nothing in it fades or slides any more. A tween that loops for ever counts
// only by what it moves. Main thread only.
class SettledWatch
{
public:
    // `shown` tells whether the object at a path is shown, as "until shown" reads it (the front
    // end also counts a hit area a tap reaches, which draws nothing itself).
    SettledWatch(std::string path, std::function<bool(const std::string&)> shown);

    // Looked at once a frame; true once the object has settled.
    bool Look();
    // Why the last look found it unsettled ("not shown", "the panel UI_Root/Popup at alpha 0.42",
    // "it moved", "engine::TweenAlpha on UI_Root/Popup runs"), empty once it has settled.
    [[nodiscard]] const std::string& Unsettled() const { return _unsettled; }

private:
    struct Pose
    {
        float x, y, z;
        float scaleX, scaleY, scaleZ;
        float rotationX, rotationY, rotationZ, rotationW;
        float alpha;
        bool operator==(const Pose&) const = default;
    };

    std::string _path;
    std::function<bool(const std::string&)> _shown;
    std::optional<Pose> _last;
    std::string _unsettled = "not looked at";
};
