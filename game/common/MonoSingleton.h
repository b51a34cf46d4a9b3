#pragma once
// MonoSingleton<T>: a component class with one process-wide instance, created by the
// singleton factory before the first scene and kept across every scene load.
//
//   class InputService : public MonoSingleton<InputService> { ... };
//   InputService::Instance()->GetButton("Fire1");
//
// With ResourceSingletonAttribute the instance is a copy of the resource template at its
// Path (default "Singleton/" + class name); without it, a new empty object named after
// the class gets the component. Create() does not check for an existing instance.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"
#include "game/common/ResourceSingleton.h"

#include <string>

namespace bm {

template <typename T>
class MonoSingleton : public Behaviour {
public:
    static T* Instance() { return instance_.Get(); }

    static void Create() {
        const TypeInfo* info = TypeRegistry::Of<T>();
        std::string className = info ? info->name : std::string("Singleton");
        T* component = nullptr;
        if constexpr (HasResourceSingleton<T>) {
            ResourceSingletonAttribute attr = T::resourceSingleton;
            std::string path = attr.Path && *attr.Path ? std::string(attr.Path) : "Singleton/" + className;
            auto templ = Resources::LoadTemplate(path);
            GameObject* copy = templ ? Instantiate(*templ) : nullptr;
            component = copy ? copy->GetComponent<T>() : nullptr;
            if (!component) {
                if (copy) Object::DestroyImmediate(copy);
                Log::Error("Object is null for: {}", path);
                return;
            }
        } else {
            GameObject* go = GameObject::Create(className);
            component = go->AddComponent<T>();
        }
        GameObject::DontDestroyOnLoad(component->gameObject());
        instance_ = component;
    }

    // Has no effect; kept for the start-up hooks that call it.
    static void Load() {}

private:
    static inline Ref<T> instance_;
};

} // namespace bm
