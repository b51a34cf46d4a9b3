"""Scene-document builders shared by the scene generators: objects, meshes, materials,
UI rectangles, the palette of the rooms and the file writer."""
import json
import os

import translate

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
WALKABLE, INTERACTABLE, CHARACTERS = 8, 9, 10

# --- palette: warm plaster, honey boards, grey concrete; saturation kept low --------------
PLASTER = [0.86, 0.82, 0.74, 1]
PLASTER_DARK = [0.74, 0.68, 0.6, 1]
BOARDS = [0.62, 0.47, 0.32, 1]
CONCRETE = [0.6, 0.6, 0.58, 1]
GRAVEL = [0.5, 0.49, 0.46, 1]
PAVING = [0.55, 0.53, 0.5, 1]
FRAME_DARK = [0.32, 0.22, 0.15, 1]
FRAME_GILT = [0.72, 0.58, 0.3, 1]
BACKING = [0.9, 0.88, 0.84, 1]
GLASS = [0.7, 0.82, 0.9, 1]
WOOD = [0.5, 0.34, 0.2, 1]
WOOD_LIGHT = [0.66, 0.5, 0.33, 1]
LINEN = [0.93, 0.91, 0.86, 1]
# a new canvas's material: the linen weave under the paint
LINEN_CANVAS = {"shader": "Unlit/Texture", "properties": {"_MainTex": "Easel/Linen"}}


def mat(color):
    return {"shader": "Standard", "properties": {"_Color": color}}


def mesh(name, mesh_name, color, position=None, scale=None, rotation=None):
    t = {}
    if position is not None: t["position"] = position
    if rotation is not None: t["rotation"] = rotation
    if scale is not None: t["scale"] = scale
    o = {"name": name, "components": [{"type": "MeshFilter", "mesh": mesh_name},
                                       {"type": "MeshRenderer", "material": mat(color)}]}
    if t: o["transform"] = t
    return o


def obj(name, position=None, rotation=None, scale=None, components=None, children=None, **extra):
    o = {"name": name}
    o.update(extra)
    t = {}
    if position is not None: t["position"] = position
    if rotation is not None: t["rotation"] = rotation
    if scale is not None: t["scale"] = scale
    if t: o["transform"] = t
    if components: o["components"] = components
    if children: o["children"] = children
    return o


def solid(name, position, size, color, rotation=None, nav=True, collider=True, children=None):
    """A box of furniture or wall that blocks walking and stops ray casts."""
    comps = []
    if nav: comps.append({"type": "NavMeshSource", "shape": "Box", "size": size, "area": "Not Walkable"})
    if collider: comps.append({"type": "BoxCollider", "size": size})
    return obj(name, position, rotation, components=comps,
               children=[mesh("Mesh", "Cube", color, scale=size)] + (children or []))


def rect(name, anchor, pivot, pos, size, components=None, children=None, **extra):
    o = {"name": name, "transform": {"type": "RectTransform", "anchorMin": anchor, "anchorMax": anchor,
                                     "pivot": pivot, "anchoredPosition": pos, "sizeDelta": size}}
    o.update(extra)
    if components: o["components"] = components
    if children: o["children"] = children
    return o



def write(path, doc, translated=True):
    """Writes `doc` to assets/`path`, marked for translation (translate.prepare); a test stand
    (`translated` false) keeps its texts as they are."""
    doc = translate.prepare(path, doc) if translated else translate.strip(doc)
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")

