/*
 * Keeps one table from type name to factory, so that a behaviour named by a string can be created.
 */
#include "engine/anim/StateMachineBehaviour.h"

#include <map>

namespace bm {
namespace {
// Built on first use, so registering from another file's static initialiser works.
std::map<std::string, StateMachineBehaviour::Factory, std::less<>>& Factories() {
    static std::map<std::string, StateMachineBehaviour::Factory, std::less<>> f;
    return f;
}
} // namespace

void StateMachineBehaviour::Register(std::string name, Factory factory) { Factories()[std::move(name)] = std::move(factory); }

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviour::Create(std::string_view name) {
    auto& f = Factories();
    auto it = f.find(name);
    return it == f.end() ? nullptr : it->second();
}

} // namespace bm
