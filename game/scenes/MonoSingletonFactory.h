#pragma once
// MonoSingletonFactory: creates the process-wide singletons once, before the first scene,
// in one fixed order.

namespace bm {

class MonoSingletonFactory {
public:
    // Logs "Static Initializing Singletons", then runs InitializeSingletons().
    static void Init();
    // Logs "Initializing Singletons", then creates each singleton in the fixed order.
    static void InitializeSingletons();
};

} // namespace bm
