"""The stand-alone easel room ("easel"): an easel, a small painter figure whose arm follows the
brush, and a UI canvas holding only the easel screen, which `EaselRoom` opens at start and again
after each visit. Tests and benchmarks paint here without the rest of the game."""
from canvas import TOP_BAR
from panel_easel import easel_panel
from parts import LINEN_CANVAS

# the painter figure and the easel's look, as the room has always had them
PAINTER = {'children': [{'children': [{'components': [{'mesh': 'Capsule', 'type': 'MeshFilter'},
                                            {'material': {'properties': {'_Color': [0.25, 0.35, 0.55, 1]},
                                                          'shader': 'Standard'},
                                             'type': 'MeshRenderer'}],
                             'name': 'Torso',
                             'transform': {'position': [0, 0, 0], 'rotation': [0, 0, 0], 'scale': [0.36, 0.5, 0.36]}},
                            {'components': [{'mesh': 'Sphere', 'type': 'MeshFilter'},
                                            {'material': {'properties': {'_Color': [0.93, 0.76, 0.62, 1]},
                                                          'shader': 'Standard'},
                                             'type': 'MeshRenderer'}],
                             'name': 'Head',
                             'transform': {'position': [0, 0.62, 0],
                                           'rotation': [0, 0, 0],
                                           'scale': [0.26, 0.26, 0.26]}},
                            {'children': [{'components': [{'mesh': 'Cube', 'type': 'MeshFilter'},
                                                          {'material': {'properties': {'_Color': [0.25, 0.35, 0.55,
                                                                                                  1]},
                                                                        'shader': 'Standard'},
                                                           'type': 'MeshRenderer'}],
                                           'name': 'Sleeve',
                                           'transform': {'position': [0, -0.22, 0],
                                                         'rotation': [0, 0, 0],
                                                         'scale': [0.09, 0.44, 0.09]}},
                                          {'components': [{'mesh': 'Cube', 'type': 'MeshFilter'},
                                                          {'material': {'properties': {'_Color': [0.5, 0.33, 0.18,
                                                                                                  1]},
                                                                        'shader': 'Standard'},
                                                           'type': 'MeshRenderer'}],
                                           'name': 'Brush',
                                           'transform': {'position': [0, -0.5, 0],
                                                         'rotation': [0, 0, 0],
                                                         'scale': [0.03, 0.16, 0.03]}}],
                             'name': 'Arm',
                             'transform': {'position': [0.2, 0.32, 0]}}],
               'name': 'Body',
               'transform': {'position': [0, 0.75, 0]}}],
 'components': [{'controller': 'EaselPainter', 'type': 'Animator'}],
 'name': 'Easel Painter',
 'transform': {'position': [1.05, 0, -0.3], 'rotation': [0, 55, 0], 'scale': [0.85, 0.85, 0.85]}}

EASEL = {'children': [{'components': [{'mesh': 'Cube', 'type': 'MeshFilter'},
                              {'material': {'properties': {'_Color': [0.5, 0.33, 0.18, 1]}, 'shader': 'Standard'},
                               'type': 'MeshRenderer'}],
               'name': 'Left Leg',
               'transform': {'position': [-0.33, 0.85, 0.0], 'rotation': [0, 0, -5], 'scale': [0.05, 1.75, 0.05]}},
              {'components': [{'mesh': 'Cube', 'type': 'MeshFilter'},
                              {'material': {'properties': {'_Color': [0.5, 0.33, 0.18, 1]}, 'shader': 'Standard'},
                               'type': 'MeshRenderer'}],
               'name': 'Right Leg',
               'transform': {'position': [0.33, 0.85, 0.0], 'rotation': [0, 0, 5], 'scale': [0.05, 1.75, 0.05]}},
              {'components': [{'mesh': 'Cube', 'type': 'MeshFilter'},
                              {'material': {'properties': {'_Color': [0.5, 0.33, 0.18, 1]}, 'shader': 'Standard'},
                               'type': 'MeshRenderer'}],
               'name': 'Back Leg',
               'transform': {'position': [0, 0.8, 0.3], 'rotation': [-20, 0, 0], 'scale': [0.05, 1.7, 0.05]}},
              {'components': [{'mesh': 'Cube', 'type': 'MeshFilter'},
                              {'material': {'properties': {'_Color': [0.5, 0.33, 0.18, 1]}, 'shader': 'Standard'},
                               'type': 'MeshRenderer'}],
               'name': 'Ledge',
               'transform': {'position': [0, 0.7, -0.06], 'rotation': [0, 0, 0], 'scale': [0.86, 0.04, 0.14]}},
              {'components': [{'mesh': 'Cube', 'type': 'MeshFilter'},
                              {'material': {'properties': {'_Color': [0.85, 0.82, 0.76, 1]}, 'shader': 'Standard'},
                               'type': 'MeshRenderer'}],
               'name': 'Backing',
               'transform': {'position': [0, 1.18, -0.02], 'rotation': [0, 0, 0], 'scale': [0.74, 0.94, 0.02]}},
              {'components': [{'mesh': 'Quad', 'type': 'MeshFilter'},
                              {'material': {'properties': {'_MainTex': 'Easel/Linen'}, 'shader': 'Unlit/Texture'},
                               'type': 'MeshRenderer'}],
               'name': 'Canvas Mesh',
               'transform': {'position': [0, 1.18, -0.04], 'rotation': [0, 0, 0], 'scale': [0.7, 0.9, 1]}}],
 'name': 'Easel',
 'transform': {'position': [1.75, 0, 0], 'rotation': [0, -18, 0]}}

CAMERA = {'components': [{'backgroundColor': [0.36, 0.33, 0.3, 1], 'fieldOfView': 50, 'type': 'Camera'}],
 'name': 'Main Camera',
 'tag': 'MainCamera',
 'transform': {'position': [0, 1.25, -3.2], 'rotation': [4, 0, 0]}}
SUN = {'components': [{'ambient': [0.35, 0.34, 0.33, 1], 'color': [1, 0.96, 0.9, 1], 'intensity': 0.9, 'type': 'Light'}],
 'name': 'Sun',
 'transform': {'rotation': [35, 20, 0]}}
FLOOR = {'components': [{'mesh': 'Plane', 'type': 'MeshFilter'},
                {'material': {'properties': {'_Color': [0.45, 0.4, 0.35, 1]}, 'shader': 'Standard'},
                 'type': 'MeshRenderer'}],
 'name': 'Floor',
 'transform': {'position': [0, -0.02, 0], 'scale': [1, 1, 1]}}


def room_easel():
    """The easel, its canvas holder made the room's InteractableEasel: a new painting takes the
    holder's place and size and shows the live canvas."""
    easel = dict(EASEL)
    children = []
    for c in easel["children"]:
        if c["name"] == "Canvas Mesh":
            c = {"name": "Canvas Holder", "transform": c["transform"],
                 "components": [{"type": "InteractableEasel", "canvasMesh": "Quad", "canvasMaterial": LINEN_CANVAS}]}
        children.append(c)
    easel["children"] = children
    return easel


# the registry's other panels stay empty here
OTHER_PANELS = ["Painting Inspector", "Economy Overview", "Main Menu", "Game Menu", "Win Panel", "Lose Panel", "Credits",
                "Pause Panel"]
OTHER_FIELDS = ["paintingInspector", "economyOverviewUI", "mainMenu", "gameMenu", "winPanel", "losePanel", "creditsUI",
                "pausePanel"]


def build_room():
    ui = {"name": "UI", "transform": {"type": "RectTransform"},
          "components": [{"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5},
                         dict({"type": "UISystem", "easel": {"ref": "UI/Panels/Easel"}},
                              **{f: {"ref": f"UI/Panels/{n}"} for f, n in zip(OTHER_FIELDS, OTHER_PANELS)}),
                         {"type": "UISoundScript"}],
          "children": [{"name": "Panels", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                        "children": [easel_panel("UI/Panels/Easel", 1.0, 1.0, TOP_BAR)] + [
                            {"name": n, "active": False,
                             "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}
                            for n in OTHER_PANELS]}]}
    room = {"name": "Easel Room", "components": [
        {"type": "EaselRoom", "easel": {"ref": "Easel/Canvas Holder", "component": "InteractableEasel"},
         "painter": {"ref": "Easel Painter"}}]}
    return {"objects": [CAMERA, SUN, FLOOR, room_easel(), PAINTER, {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
                        ui, room]}
