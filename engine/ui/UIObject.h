#pragma once
// CreateUIObject: a new active game object with a RectTransform, as a child of `parent` (or a
// root of the active scene), awake on return. Anchors and pivot start at the centre.

#include <string>

namespace bm {

class GameObject;
class RectTransform;

GameObject* CreateUIObject(const std::string& name, RectTransform* parent = nullptr);

} // namespace bm
