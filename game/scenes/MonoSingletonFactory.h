#pragma once
// MonoSingletonFactory: creates the process-wide singletons once, before the first scene,
// in one fixed order (Slots). A singleton starting up may use only those in earlier slots.
// A slot whose class the game does not have yet is named, with no Create, and is skipped.

#include <array>

namespace bm {

class MonoSingletonFactory {
public:
    struct Slot {
        const char* name;        // the singleton's class
        void (*create)();        // its MonoSingleton<T>::Create, or none
    };
    static const std::array<Slot, 8> Slots;

    // Logs "Static Initializing Singletons", then runs InitializeSingletons().
    static void Init();
    // Logs "Initializing Singletons", then creates each singleton in slot order.
    static void InitializeSingletons();
};

} // namespace bm
