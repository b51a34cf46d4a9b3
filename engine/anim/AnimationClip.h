#pragma once
// AnimationClip: keyed local transforms of named parts of a character, plus events.
// A track animates one channel of the part found at `path` below the animator's object
// ("" is that object itself; "Body/ArmL" a grandchild). Keys are interpolated linearly,
// or with Catmull-Rom tangents when the track is smooth. Rotation channels are Euler
// degrees in the engine's convention (Transform::EulerToQuat).

#include <any>
#include <string>
#include <vector>

namespace bm {

enum class ClipChannel { PositionX, PositionY, PositionZ, RotationX, RotationY, RotationZ, ScaleX, ScaleY, ScaleZ };
constexpr int ClipChannelCount = 9;

struct ClipKey {
    float time = 0.0f;
    float value = 0.0f;
};

struct ClipTrack {
    std::string path;
    ClipChannel channel = ClipChannel::PositionX;
    bool smooth = false;
    std::vector<ClipKey> keys; // sorted by time, at least one

    float Sample(float time) const;
};

// Calls the message `function` on the animator's object when the clip's time passes `time`,
// with `argument` (empty, a float, an int or a std::string). The argument is made once, when
// the clip is read, so firing an event copies nothing.
struct ClipEvent {
    float time = 0.0f;
    std::string function;
    std::any argument;
};

struct AnimationClip {
    std::string name;
    float length = 1.0f; // seconds, > 0
    bool loop = false;
    std::vector<ClipTrack> tracks;
    std::vector<ClipEvent> events; // sorted by time
};

} // namespace bm
