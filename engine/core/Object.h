#pragma once
// Object: the base of everything that lives in a scene (game objects and components).
// Every object has a name and a unique instance id. Destroy() is deferred to the end
// of the frame; Ref<T> is a weak reference that reads empty once the object is gone.
//
//   Ref<Camera> cam = someCamera;  ...  if (cam) cam->Render();

#include <cstdint>
#include <memory>
#include <string>

namespace bm {

class Object;

// Shared with every Ref<T> to an object; cleared when the object is destroyed.
struct ObjectAnchor {
    Object* object = nullptr;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;

    uint64_t GetInstanceID() const { return instanceId_; }
    // True once Destroy() was called (the object still exists until the end of the frame).
    bool IsDestroying() const { return destroying_; }

    // Deferred destruction: at the end of this frame, or after `delaySeconds` of scaled time.
    // Destroying a game object destroys its components and children.
    static void Destroy(Object* object, float delaySeconds = 0.0f);
    // Immediate destruction, for engine internals and tests; never call it from inside the object's own callbacks.
    static void DestroyImmediate(Object* object);

    const std::shared_ptr<ObjectAnchor>& Anchor() const { return anchor_; }

protected:
    friend class World;
    bool destroying_ = false;

private:
    uint64_t instanceId_;
    std::shared_ptr<ObjectAnchor> anchor_;
};

// Weak reference to an Object-derived T. Empty after the object is destroyed.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Reset(object); }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) { Reset(other.Get()); }

    void Reset(T* object = nullptr) {
        ptr_ = object;
        anchor_ = object ? static_cast<const Object*>(object)->Anchor() : nullptr;
    }
    T* Get() const { return anchor_ && anchor_->object ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // True if this reference was ever set (even if the object is gone now).
    bool WasSet() const { return anchor_ != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<ObjectAnchor> anchor_;
};

} // namespace bm
