/*
 * Steps each layer of a controller through its states and tells which clips, at what time and
 * weight, make up the layer's pose. Setters write parameter values; Update reads them for blend
 * weights and conditions, advances time, fires events and may then start one transition per layer.
 * SampleLayer and the info queries leave the layers as the last Update left them, but blend
 * weights follow a changed parameter at once. Layers run in index order and share one set of
 * parameters.
 */
#include "engine/anim/AnimatorStateMachine.h"

#include <algorithm>
#include <cmath>

namespace bm {

namespace {
// Update divides by a state's length, so a state with no clip, or a blend whose lengths sum to
// zero, counts as one second long.
constexpr float EmptyStateLength = 1.0f;

// Blend weights of the state being looked at, reused so that stepping and sampling do not
// allocate (main thread only; no caller holds them across another call that fills them).
std::vector<float>& BlendScratch() {
    static std::vector<float> w;
    return w;
}
}

// Both vectors follow the controller's order, so its parameter and layer indices also work on
// them. The controller must not be null.
AnimatorStateMachine::AnimatorStateMachine(std::shared_ptr<const AnimatorController> controller)
    : controller_(std::move(controller)) {
    for (const auto& p : controller_->parameters) values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    for (const auto& l : controller_->layers) {
        LayerState s;
        s.current = l.defaultState;
        layers_.push_back(s);
    }
}

int AnimatorStateMachine::Param(std::string_view name, AnimatorParameterType type) const {
    int i = controller_->FindParameter(name);
    if (i < 0 || controller_->parameters[i].type != type) return -1;
    return i;
}

bool AnimatorStateMachine::SetFloat(std::string_view name, float value) {
    int i = Param(name, AnimatorParameterType::Float);
    if (i < 0) return false;
    values_[i].f = value;
    return true;
}

bool AnimatorStateMachine::SetInteger(std::string_view name, int value) {
    int i = Param(name, AnimatorParameterType::Int);
    if (i < 0) return false;
    values_[i].i = value;
    return true;
}

bool AnimatorStateMachine::SetBool(std::string_view name, bool value) {
    int i = Param(name, AnimatorParameterType::Bool);
    if (i < 0) return false;
    values_[i].b = value;
    return true;
}

bool AnimatorStateMachine::SetTrigger(std::string_view name) {
    int i = Param(name, AnimatorParameterType::Trigger);
    if (i < 0) return false;
    values_[i].b = true;
    return true;
}

bool AnimatorStateMachine::ResetTrigger(std::string_view name) {
    int i = Param(name, AnimatorParameterType::Trigger);
    if (i < 0) return false;
    values_[i].b = false;
    return true;
}

float AnimatorStateMachine::GetFloat(std::string_view name) const {
    int i = Param(name, AnimatorParameterType::Float);
    return i < 0 ? 0.0f : values_[i].f;
}

int AnimatorStateMachine::GetInteger(std::string_view name) const {
    int i = Param(name, AnimatorParameterType::Int);
    return i < 0 ? 0 : values_[i].i;
}

bool AnimatorStateMachine::GetBool(std::string_view name) const {
    int i = controller_->FindParameter(name);
    if (i < 0) return false;
    auto t = controller_->parameters[i].type;
    return (t == AnimatorParameterType::Bool || t == AnimatorParameterType::Trigger) && values_[i].b;
}

// Finds the two children around the parameter and splits the weight linearly; beyond either end,
// the end child takes it all. With thresholds 0 and 1.5, a value of 0.6 gives u = 0.4, so weights
// 0.6 and 0.4. The search relies on the children being sorted by threshold.
void AnimatorStateMachine::BlendWeights(const AnimatorStateDef& s, std::vector<float>& w) const {
    w.assign(s.blend.size(), 0.0f);
    if (s.blend.empty()) return;
    float v = values_[s.blendParameter].f;
    if (v <= s.blend.front().threshold) {
        w.front() = 1.0f;
        return;
    }
    if (v >= s.blend.back().threshold) {
        w.back() = 1.0f;
        return;
    }
    for (size_t i = 0; i + 1 < s.blend.size(); ++i) {
        float a = s.blend[i].threshold, b = s.blend[i + 1].threshold;
        if (v >= a && v <= b) {
            float u = b > a ? (v - a) / (b - a) : 0.0f;
            w[i] = 1.0f - u;
            w[i + 1] = u;
            return;
        }
    }
}

// A blend's length is the weighted mean of its children's: weights 0.6 and 0.4 on clips of 2 s and
// 1 s give 1.6 s. It shifts with the blend parameter, so Update asks for it on every step.
float AnimatorStateMachine::StateLength(int layer, int state) const {
    const auto& s = controller_->layers[layer].states[state];
    const auto& clips = controller_->clips;
    if (s.clip >= 0) return clips[s.clip].length;
    if (s.blend.empty()) return EmptyStateLength;
    std::vector<float>& w = BlendScratch();
    BlendWeights(s, w);
    float len = 0.0f;
    for (size_t i = 0; i < s.blend.size(); ++i) len += w[i] * clips[s.blend[i].clip].length;
    return len > 0.0f ? len : EmptyStateLength;
}

// A blend takes its looping from the child with the lowest threshold, whatever the weights are.
bool AnimatorStateMachine::StateLoops(int layer, int state) const {
    const auto& s = controller_->layers[layer].states[state];
    if (s.clip >= 0) return controller_->clips[s.clip].loop;
    if (!s.blend.empty()) return controller_->clips[s.blend.front().clip].loop;
    return false;
}

// Blend children share one normalised time, which keeps clips of different lengths in phase. A
// looping clip wraps, so 2.25 becomes 0.25; any other is held at its end, so 1.3 becomes 1.
void AnimatorStateMachine::AddStateSamples(int layer, int state, float normalized, float weight, std::vector<ClipSample>& out) const {
    const auto& s = controller_->layers[layer].states[state];
    const auto& clips = controller_->clips;
    auto add = [&](int clip, float w) {
        if (w <= 0.0f) return;
        const AnimationClip& c = clips[clip];
        float n = c.loop ? normalized - std::floor(normalized) : std::clamp(normalized, 0.0f, 1.0f);
        out.push_back({clip, n * c.length, w});
    };
    if (s.clip >= 0) {
        add(s.clip, weight);
        return;
    }
    std::vector<float>& w = BlendScratch();
    BlendWeights(s, w);
    for (size_t i = 0; i < s.blend.size(); ++i) add(s.blend[i].clip, w[i] * weight);
}

// Crossfades by transition progress: at 0.25 the current state gets 0.75 and the next 0.25. A bad
// layer index leaves out empty.
void AnimatorStateMachine::SampleLayer(int layer, std::vector<ClipSample>& out) const {
    out.clear();
    if (layer < 0 || layer >= layerCount()) return;
    const LayerState& l = layers_[layer];
    float w = TransitionProgress(layer);
    AddStateSamples(layer, l.current, l.time, 1.0f - w, out);
    if (l.next >= 0) AddStateSamples(layer, l.next, l.nextTime, w, out);
}

// Covers the span after from, up to and including to, so consecutive steps do not both fire an
// event on their shared boundary. Time 0 is included when from is 0, or an event at the very start
// would be missed on the first pass. Time running backwards fires nothing.
void AnimatorStateMachine::FireEvents(int layer, int state, float from, float to, Listener* listener) const {
    if (!listener || to < from) return;
    const auto& s = controller_->layers[layer].states[state];
    int clip = s.clip;
    if (clip < 0 && !s.blend.empty()) {
        // A blend fires the events of its heaviest clip only, so steps are not doubled.
        std::vector<float>& w = BlendScratch();
        BlendWeights(s, w);
        clip = s.blend[std::max_element(w.begin(), w.end()) - w.begin()].clip;
    }
    if (clip < 0) return;
    const AnimationClip& c = controller_->clips[clip];
    for (const ClipEvent& e : c.events) {
        float at = e.time / c.length;
        if (c.loop) {
            // k skips the passes already behind from. For an event at 0.5 and a step from 1.4 to
            // 2.6, k = 1, so t is 1.5, then 2.5, and the event fires twice.
            float k = std::max(0.0f, std::ceil(from - at));
            for (float t = at + k; t <= to; t += 1.0f)
                if (t > from || (from == 0.0f && t == 0.0f)) listener->OnClipEvent(e);
        } else if ((at > from || (from == 0.0f && at == 0.0f)) && at <= to) {
            listener->OnClipEvent(e);
        }
    }
}

// All conditions must hold; an empty list passes, which lets a transition depend on exit time
// alone.
bool AnimatorStateMachine::ConditionsHold(const AnimatorTransition& t) const {
    for (const auto& c : t.conditions) {
        const Value& v = values_[c.parameter];
        bool isInt = controller_->parameters[c.parameter].type == AnimatorParameterType::Int;
        float num = isInt ? static_cast<float>(v.i) : v.f;
        bool ok = false;
        switch (c.mode) {
        case AnimatorConditionMode::If: ok = v.b; break;
        case AnimatorConditionMode::IfNot: ok = !v.b; break;
        case AnimatorConditionMode::Greater: ok = num > c.threshold; break;
        case AnimatorConditionMode::Less: ok = num < c.threshold; break;
        case AnimatorConditionMode::Equals: ok = v.i == static_cast<int>(c.threshold); break;
        case AnimatorConditionMode::NotEqual: ok = v.i != static_cast<int>(c.threshold); break;
        }
        if (!ok) return false;
    }
    return true;
}

void AnimatorStateMachine::StartTransition(int layer, const AnimatorTransition& t, Listener* listener) {
    // Triggers are cleared only once a transition is chosen, so one whose other conditions fail
    // leaves them set. This comes before the listener is called, so a trigger set again inside
    // OnStateEnter survives.
    for (const auto& c : t.conditions)
        if (controller_->parameters[c.parameter].type == AnimatorParameterType::Trigger) values_[c.parameter].b = false;
    LayerState& l = layers_[layer];
    l.next = t.to;
    l.nextTime = 0.0f;
    l.elapsed = 0.0f;
    l.duration = t.duration;
    if (listener) listener->OnStateEnter(layer, t.to);
    // Without a positive duration the change finishes at once, in the usual order: enter of the
    // new state before exit of the old.
    if (t.duration <= 0.0f) {
        int old = l.current;
        l.current = l.next;
        l.time = 0.0f;
        l.next = -1;
        if (listener) listener->OnStateExit(layer, old);
    }
}

// Because parameters are shared, a trigger consumed by one layer is already clear when a later
// layer tests it in the same call. Negative dt counts as 0.
void AnimatorStateMachine::Update(float dt, Listener* listener) {
    dt = std::max(0.0f, dt);
    for (int li = 0; li < layerCount(); ++li) {
        LayerState& l = layers_[li];
        const AnimatorLayerDef& def = controller_->layers[li];
        if (!l.entered) {
            l.entered = true;
            if (listener) listener->OnStateEnter(li, l.current);
        }
        float prev = l.time;
        l.time += dt * def.states[l.current].speed / StateLength(li, l.current);
        FireEvents(li, l.current, prev, l.time, listener);
        if (listener) listener->OnStateUpdate(li, l.current);

        if (l.next >= 0) {
            float nprev = l.nextTime;
            l.nextTime += dt * def.states[l.next].speed / StateLength(li, l.next);
            FireEvents(li, l.next, nprev, l.nextTime, listener);
            l.elapsed += dt;
            if (l.elapsed >= l.duration) {
                int old = l.current;
                l.current = l.next;
                // The time gained while fading in is carried over, so the new state does not jump
                // back to its start.
                l.time = l.nextTime;
                l.next = -1;
                if (listener) listener->OnStateExit(li, old);
            }
            // No transition is looked for while one runs, nor in the step that ends it, so a
            // trigger set meanwhile waits for a later Update.
            continue;
        }

        bool loops = StateLoops(li, l.current);
        auto exitTimeReached = [&](const AnimatorTransition& t) {
            if (!t.hasExitTime) return true;
            // In a looping state, an exit time below 1 comes round on every pass. For exitTime 0.9
            // and a step from 1.85 to 1.95, k = 1 and at = 1.9, so it is reached. If the
            // conditions fail in that step, the next chance is at 2.9.
            if (loops && t.exitTime < 1.0f) {
                float k = std::ceil(prev - t.exitTime);
                if (prev == 0.0f && t.exitTime == 0.0f) k = 0.0f;
                float at = t.exitTime + std::max(0.0f, k);
                return (at > prev || (prev == 0.0f && at == 0.0f)) && at <= l.time;
            }
            return l.time >= t.exitTime;
        };
        // "Any State" transitions first, then the current state's, in file order.
        const AnimatorTransition* chosen = nullptr;
        for (int pass = 0; pass < 2 && !chosen; ++pass)
            for (const auto& t : def.transitions) {
                bool any = t.from < 0;
                if ((pass == 0) != any) continue;
                if (!any && t.from != l.current) continue;
                // Without this, an "Any State" transition whose conditions stay true would restart
                // its target over and over.
                if (any && t.to == l.current && !t.canTransitionToSelf) continue;
                if (!exitTimeReached(t) || !ConditionsHold(t)) continue;
                chosen = &t;
                break;
            }
        if (chosen) StartTransition(li, *chosen, listener);
    }
}

bool AnimatorStateMachine::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && layers_[layer].next >= 0;
}

AnimatorStateInfo AnimatorStateMachine::GetStateInfo(int layer, int state) const {
    AnimatorStateInfo info;
    if (layer < 0 || layer >= layerCount()) return info;
    const auto& states = controller_->layers[layer].states;
    if (state < 0 || state >= static_cast<int>(states.size())) return info;
    const LayerState& l = layers_[layer];
    info.name = states[state].name;
    info.state = state;
    info.normalizedTime = state == l.current ? l.time : state == l.next ? l.nextTime : 0.0f;
    info.length = StateLength(layer, state);
    info.speed = states[state].speed;
    info.loop = StateLoops(layer, state);
    return info;
}

AnimatorStateInfo AnimatorStateMachine::GetCurrentStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    return GetStateInfo(layer, layers_[layer].current);
}

AnimatorStateInfo AnimatorStateMachine::GetNextStateInfo(int layer) const {
    if (!IsInTransition(layer)) return {};
    return GetStateInfo(layer, layers_[layer].next);
}

// A transition without a positive duration is visible here only from inside its own OnStateEnter;
// it reports 1 instead of dividing by zero.
float AnimatorStateMachine::TransitionProgress(int layer) const {
    if (!IsInTransition(layer)) return 0.0f;
    const LayerState& l = layers_[layer];
    return l.duration > 0.0f ? std::clamp(l.elapsed / l.duration, 0.0f, 1.0f) : 1.0f;
}

} // namespace bm
