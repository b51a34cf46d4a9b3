/*
 * Gives each object a unique id and a shared anchor pointing back at it, which the destructor
 * clears so that every Ref reads null; destruction requests go on to World.
 */
#include "engine/core/Object.h"

#include "engine/core/World.h"

#include <atomic>

namespace bm {
namespace {
std::atomic<uint64_t> nextInstanceId{1};
}

Object::Object() : instanceId_(nextInstanceId++), anchor_(std::make_shared<ObjectAnchor>()) { anchor_->object = this; }

Object::~Object() { anchor_->object = nullptr; }

void Object::Destroy(Object* object, float delaySeconds) {
    if (!object) return;
    World::ScheduleDestroy(object, delaySeconds);
}

void Object::DestroyImmediate(Object* object) {
    if (!object) return;
    World::DestroyNow(object);
}

} // namespace bm
