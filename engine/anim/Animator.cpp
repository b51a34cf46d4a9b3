#include "engine/anim/Animator.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

#include <map>

namespace bm {

BM_REGISTER_COMPONENT(Animator, Behaviour) {
    t.Field("controller", &Animator::controller);
    t.Field("speed", &Animator::speed);
}

// Forwards the state machine's reports to behaviours and messages.
class Animator::Events : public AnimatorStateMachine::Listener {
public:
    explicit Events(Animator& a) : a_(a) {}
    void OnStateEnter(int layer, int state) override {
        for (auto& b : a_.behaviours_[layer][state]) b->OnStateEnter(a_, a_.InfoFor(layer, state), layer);
    }
    void OnStateExit(int layer, int state) override {
        for (auto& b : a_.behaviours_[layer][state]) b->OnStateExit(a_, a_.InfoFor(layer, state), layer);
    }
    void OnStateUpdate(int layer, int state) override {
        for (auto& b : a_.behaviours_[layer][state]) b->OnStateUpdate(a_, a_.InfoFor(layer, state), layer);
    }
    void OnClipEvent(const ClipEvent& e) override {
        a_.gameObject()->SendMessage(e.function, e.argument);
    }

private:
    Animator& a_;
};

void Animator::Warn(std::string_view name) const {
    if (warned_.insert(std::string(name)).second)
        Log::Warning("Animator \"{}\": no parameter \"{}\" of that type", gameObject()->name, name);
}

void Animator::SetFloat(std::string_view n, float v) {
    if (!machine_ || !machine_->SetFloat(n, v)) Warn(n);
}
void Animator::SetInteger(std::string_view n, int v) {
    if (!machine_ || !machine_->SetInteger(n, v)) Warn(n);
}
void Animator::SetBool(std::string_view n, bool v) {
    if (!machine_ || !machine_->SetBool(n, v)) Warn(n);
}
void Animator::SetTrigger(std::string_view n) {
    if (!machine_ || !machine_->SetTrigger(n)) Warn(n);
}
void Animator::ResetTrigger(std::string_view n) {
    if (!machine_ || !machine_->ResetTrigger(n)) Warn(n);
}
float Animator::GetFloat(std::string_view n) const { return machine_ ? machine_->GetFloat(n) : 0.0f; }
int Animator::GetInteger(std::string_view n) const { return machine_ ? machine_->GetInteger(n) : 0; }
bool Animator::GetBool(std::string_view n) const { return machine_ && machine_->GetBool(n); }
bool Animator::HasParameter(std::string_view n) const { return machine_ && machine_->HasParameter(n); }

bool Animator::IsInTransition(int layer) const { return machine_ && machine_->IsInTransition(layer); }
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    return machine_ ? machine_->GetCurrentStateInfo(layer) : AnimatorStateInfo{};
}
AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    return machine_ ? machine_->GetNextStateInfo(layer) : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::InfoFor(int layer, int state) const { return machine_->GetStateInfo(layer, state); }

bool Animator::Rebind() {
    machine_.reset();
    bindings_.clear();
    clipTargets_.clear();
    behaviours_.clear();
    if (controller.empty()) return false;
    asset_ = AnimatorController::Load(controller);
    if (!asset_) return false;
    machine_ = std::make_unique<AnimatorStateMachine>(asset_);

    std::map<std::string, int> byPath;
    for (const AnimationClip& clip : asset_->clips) {
        std::vector<TrackTarget> targets;
        for (const ClipTrack& track : clip.tracks) {
            auto it = byPath.find(track.path);
            if (it == byPath.end()) {
                Transform* t = track.path.empty() ? transform() : transform()->Find(track.path);
                if (!t) {
                    Log::Warning("Animator \"{}\": clip \"{}\" animates \"{}\", which is not below it", gameObject()->name, clip.name,
                                 track.path);
                    byPath[track.path] = -1;
                    continue;
                }
                Binding b;
                b.target = t;
                b.rest[0] = t->localPosition;
                b.rest[1] = Transform::QuatToEuler(t->localRotation);
                b.rest[2] = t->localScale;
                it = byPath.emplace(track.path, static_cast<int>(bindings_.size())).first;
                bindings_.push_back(b);
            }
            if (it->second < 0) continue;
            int channel = static_cast<int>(track.channel);
            bindings_[it->second].animated[channel] = true;
            targets.push_back({it->second, channel, &track});
        }
        clipTargets_.push_back(std::move(targets));
    }

    behaviours_.resize(asset_->layers.size());
    for (size_t l = 0; l < asset_->layers.size(); ++l) {
        const auto& states = asset_->layers[l].states;
        behaviours_[l].resize(states.size());
        for (size_t s = 0; s < states.size(); ++s)
            for (const StateBehaviourDef& entry : states[s].behaviours) {
                auto b = StateMachineBehaviour::Create(entry.type);
                if (!b) {
                    Log::Error("Animator \"{}\": unknown state behaviour \"{}\" on state \"{}\"", gameObject()->name, entry.type,
                               states[s].name);
                    continue;
                }
                if (!entry.fields.empty()) {
                    try {
                        ReadContext ctx;
                        StateMachineBehaviour& behaviour = *b;
                        detail::ReadRecord(typeid(behaviour), dynamic_cast<void*>(b.get()), entry.fields, ctx);
                        ctx.RunDeferred();
                    } catch (const FieldError& e) {
                        Log::Error("Animator \"{}\": state behaviour \"{}\": {}", gameObject()->name, entry.type, e.what());
                        continue;
                    }
                }
                behaviours_[l][s].push_back(std::move(b));
            }
    }
    return true;
}

void Animator::Step(float dt) {
    if (!machine_) return;
    Events events(*this);
    machine_->Update(dt, &events);
    if (machine_) ApplyPose();
}

namespace {

// The working arrays of a pose, reused by every animator so that posing does not allocate
// (main thread only).
struct AnimatorPoseScratch {
    std::vector<float> value, sum, weight, rotWeight;
    std::vector<glm::quat> rotation, rotSum;
    std::vector<glm::vec3> euler;
    std::vector<char> touched;
    std::vector<AnimatorStateMachine::ClipSample> samples;
};

AnimatorPoseScratch& PoseScratch() {
    static AnimatorPoseScratch p;
    return p;
}

} // namespace

void Animator::ApplyPose() {
    const size_t nb = bindings_.size();
    const size_t n = nb * 9;
    AnimatorPoseScratch& scratch = PoseScratch();
    std::vector<float>& value = scratch.value;
    std::vector<float>& sum = scratch.sum;
    std::vector<float>& weight = scratch.weight;
    std::vector<glm::quat>& rotation = scratch.rotation;
    std::vector<glm::quat>& rotSum = scratch.rotSum;
    std::vector<float>& rotWeight = scratch.rotWeight;
    std::vector<glm::vec3>& euler = scratch.euler;
    std::vector<char>& touched = scratch.touched;
    value.assign(n, 0.0f);
    sum.assign(n, 0.0f);
    weight.assign(n, 0.0f);
    rotation.assign(nb, glm::quat());
    rotSum.assign(nb, glm::quat());
    rotWeight.assign(nb, 0.0f);
    euler.assign(nb, glm::vec3(0.0f));
    touched.assign(nb, 0);
    for (size_t b = 0; b < nb; ++b) {
        for (int c = 0; c < 9; ++c) value[b * 9 + c] = bindings_[b].rest[c / 3][c % 3];
        rotation[b] = Transform::EulerToQuat(bindings_[b].rest[1]);
    }
    std::vector<AnimatorStateMachine::ClipSample>& samples = scratch.samples;
    for (int layer = 0; layer < machine_->layerCount(); ++layer) {
        machine_->SampleLayer(layer, samples);
        std::fill(sum.begin(), sum.end(), 0.0f);
        std::fill(weight.begin(), weight.end(), 0.0f);
        std::fill(rotSum.begin(), rotSum.end(), glm::quat(0, 0, 0, 0));
        std::fill(rotWeight.begin(), rotWeight.end(), 0.0f);
        for (const auto& s : samples) {
            std::fill(touched.begin(), touched.end(), 0);
            for (const TrackTarget& t : clipTargets_[s.clip]) {
                float v = t.track->Sample(s.time);
                if (t.channel >= 3 && t.channel < 6) {
                    // Rotations blend as quaternions built from the clip's (and rest) angles.
                    if (!touched[t.binding]) euler[t.binding] = bindings_[t.binding].rest[1];
                    touched[t.binding] = 1;
                    euler[t.binding][t.channel - 3] = v;
                    continue;
                }
                size_t i = static_cast<size_t>(t.binding) * 9 + static_cast<size_t>(t.channel);
                sum[i] += s.weight * v;
                weight[i] += s.weight;
            }
            for (size_t b = 0; b < nb; ++b) {
                if (!touched[b]) continue;
                glm::quat q = Transform::EulerToQuat(euler[b]);
                if (glm::dot(rotSum[b], q) < 0.0f) q = -q;
                rotSum[b] += q * s.weight;
                rotWeight[b] += s.weight;
            }
        }
        float layerWeight = layer == 0 ? 1.0f : asset_->layers[layer].weight;
        for (size_t i = 0; i < n; ++i) {
            if (layer > 0 && weight[i] <= 0.0f) continue; // upper layers override only what they key
            float rest = bindings_[i / 9].rest[(i % 9) / 3][i % 3];
            float layerValue = sum[i] + (1.0f - std::min(1.0f, weight[i])) * rest;
            value[i] += (layerValue - value[i]) * layerWeight;
        }
        for (size_t b = 0; b < nb; ++b) {
            if (rotWeight[b] <= 0.0f) continue;
            glm::quat q = rotSum[b];
            float restShare = 1.0f - std::min(1.0f, rotWeight[b]);
            if (layer == 0 && restShare > 0.0f) {
                glm::quat r = Transform::EulerToQuat(bindings_[b].rest[1]);
                q += (glm::dot(q, r) < 0.0f ? -r : r) * restShare;
            }
            q = glm::normalize(q);
            rotation[b] = layer == 0 ? q : glm::slerp(rotation[b], q, layerWeight);
        }
    }
    for (size_t b = 0; b < nb; ++b) {
        const Binding& bind = bindings_[b];
        Transform* t = bind.target.Get();
        if (!t) continue;
        const float* v = &value[b * 9];
        const auto& a = bind.animated;
        if (a[0] || a[1] || a[2]) t->localPosition = {v[0], v[1], v[2]};
        if (a[3] || a[4] || a[5]) t->localRotation = rotation[b];
        if (a[6] || a[7] || a[8]) t->localScale = {v[6], v[7], v[8]};
    }
}

void Animator::Awake() {
    if (!controller.empty()) Rebind();
}

void Animator::OnEnable() { AnimationSystem::Register(this); }
void Animator::OnDisable() { AnimationSystem::Unregister(this); }

} // namespace bm
