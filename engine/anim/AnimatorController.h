#pragma once
// AnimatorController: the data of a state machine, read from assets/animators/<name>.json.
//
// {
//   "parameters": [ {"name": "Speed", "type": "Float", "default": 0}, {"name": "Wave", "type": "Trigger"} ],
//   "clips": { "Walk": { "length": 1, "loop": true,
//                        "tracks": [ {"path": "Body/ArmL", "channel": "rotation.x", "keys": [[0, 30], [0.5, -30], [1, 30]]} ],
//                        "events": [ {"time": 0.5, "function": "OnStep", "string": "left"} ] } },
//   "layers": [ { "name": "Base", "defaultState": "Move",
//                 "states": [ {"name": "Move", "blend": {"parameter": "Speed", "children": [
//                                {"clip": "Idle", "threshold": 0}, {"clip": "Walk", "threshold": 1.5}]}},
//                             {"name": "Wave", "clip": "Wave", "speed": 1,
//                              "behaviours": [ {"type": "SomeStateBehaviour"} ]} ],
//                 "transitions": [ {"from": "Move", "to": "Wave", "duration": 0.1,
//                                   "conditions": [ {"mode": "If", "parameter": "Wave"} ]},
//                                  {"from": "Wave", "to": "Move", "hasExitTime": true, "exitTime": 0.9, "duration": 0.2} ] } ]
// }
// Channels: position.x|y|z, rotation.x|y|z (Euler degrees), scale.x|y|z. Condition modes:
// If, IfNot (bool, trigger), Greater, Less (float, int), Equals, NotEqual (int). A transition
// from "Any State" may start in any state. Durations are seconds; exitTime is normalised.

#include "engine/anim/AnimationClip.h"
#include "engine/core/Status.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace bm {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    int parameter = 0; // index into the parameters
    float threshold = 0.0f;
};

struct AnimatorTransition {
    int from = -1; // -1: any state
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.0f;
    bool canTransitionToSelf = false;
};

struct BlendChild {
    int clip = 0;
    float threshold = 0.0f;
};

struct StateBehaviourDef {
    std::string type;
    nlohmann::json fields; // the entry without "type"
};

struct AnimatorStateDef {
    std::string name;
    int clip = -1; // -1 for a blend state or an empty state
    float speed = 1.0f;
    int blendParameter = -1;
    std::vector<BlendChild> blend; // sorted by threshold
    std::vector<StateBehaviourDef> behaviours;
};

struct AnimatorLayerDef {
    std::string name;
    float weight = 1.0f;
    int defaultState = 0;
    std::vector<AnimatorStateDef> states;
    std::vector<AnimatorTransition> transitions; // in evaluation order
};

struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorLayerDef> layers;

    int FindParameter(std::string_view name) const;
    int FindState(int layer, std::string_view name) const;

    // Parses and validates; errors read "<file>: <where>: <problem>".
    static Result<std::shared_ptr<const AnimatorController>> Parse(const nlohmann::json& doc, const std::string& file);
    // assets/animators/<name>.json, cached. Null and an error logged when missing or bad.
    static std::shared_ptr<const AnimatorController> Load(const std::string& name);
    static void ClearCache();
};

} // namespace bm
