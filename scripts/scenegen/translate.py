"""Marks a generated scene or template for translation before it is written: every root object
whose tree holds translatable texts gets a TranslateObjectTreeOnLoad (first among its
components) naming the keys' first parts, and every TranslateableUIText gets its key.

Keys: sceneSource is the scene's name, or "Resources" for a template; sourceName is the root's
name in the file. A label's key is sceneSource.sourceName.<path below the root>.Text.text.
A label that a component of the file refers to (other than an input field's placeholder) is
filled by code, so it is not translated from the data: its TranslateableUIText is dropped.
Instances of other templates ({"template": ...}) are left alone: their template carries its own."""

# component types with fields the game translates (and the UI text component itself)
TRANSLATED_TYPES = {
    "NewsArticles", "AgentSpawner", "ProgressionAgentController", "AppRateHinter", "BasicProgressionTracker",
    "GameIntroductor", "ProgressionTutorials", "SceneTransitioner", "UnlockLazyTool", "UnlockSprayTool",
    "EndGameSequencer", "Player", "PlayerEconomy", "SpeechBubbleManager", "AvatarSwapper", "TranslateableUIText",
}
TREE = "TranslateObjectTreeOnLoad"


def source_of(path):
    """The sceneSource of the file at `path` (relative to assets/), or None when it holds no objects."""
    parts = path.replace("\\", "/").split("/")
    if parts[0] == "scenes":
        return parts[-1][:-len(".json")]
    if parts[0] == "resources":
        return "Resources"
    return None


def _filled_by_code(node, out, field=None):
    """The paths of the Text components that a component field of `node` refers to."""
    if isinstance(node, dict):
        if node.get("component") == "Text" and isinstance(node.get("ref"), str) and field != "placeholder":
            out.add(node["ref"])
        for key, value in node.items():
            _filled_by_code(value, out, key if isinstance(value, (dict, list)) else field)
    elif isinstance(node, list):
        for value in node:
            _filled_by_code(value, out, field)
    return out


def _mark(obj, source, root_name, below, filled):
    found = False
    path = "/".join([root_name] + below)
    if path in filled:
        obj["components"] = [c for c in obj.get("components", []) if c["type"] != "TranslateableUIText"]
    for c in obj.get("components", []):
        if c["type"] == "TranslateableUIText":
            c["xmlName"] = ".".join([source, root_name] + below + ["Text", "text"])
        found = found or c["type"] in TRANSLATED_TYPES
    for child in obj.get("children", []):
        if "template" not in child:
            found = _mark(child, source, root_name, below + [child["name"]], filled) or found
    return found


def prepare(path, doc):
    source = source_of(path)
    if source is None:
        return doc
    roots = doc["objects"] if "objects" in doc else [doc]
    filled = _filled_by_code(roots, set())
    for root in roots:
        if "template" in root or not _mark(root, source, root["name"], [], filled):
            continue
        components = root.setdefault("components", [])
        if not any(c["type"] == TREE for c in components):
            components.insert(0, {"type": TREE, "sceneSource": source, "sourceName": root["name"]})
    return doc


def strip(doc):
    """`doc` without translation: no label of it is translated."""
    def unmark(obj):
        if "components" in obj:
            obj["components"] = [c for c in obj["components"] if c["type"] != "TranslateableUIText"]
        for child in obj.get("children", []):
            unmark(child)
    for root in doc["objects"] if "objects" in doc else [doc]:
        unmark(root)
    return doc
