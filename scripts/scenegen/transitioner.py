"""The scene transitioner's template ("Singleton/SceneTransitioner"): the theatre curtains on a
canvas over everything, the title card over them, and the title cards of the scenes; and the
curtains' animation controller ("Curtain")."""
import json

from audio import audience, curtain_sound_player
from parts import rect
from widgets import stretch

VELVET = [0.5, 0.1, 0.12, 1]
VELVET_DARK = [0.38, 0.06, 0.09, 1]
GOLD = [0.78, 0.62, 0.3, 1]
FOLDS = 9
OPEN_WIDTH = 0.0    # drawn aside, the cloth gathers out of sight at the screen's edge

# title cards by scene name: (scene, title, subtitle)
CARDS = [
    ("main", "Brushmonger", "Curtain up on a painter's life"),
    ("Act1.1", "Act I: The Studio", "One window, a mattress and a head full of colour"),
    ("Act2.1", "Act II: The Loft", "Word gets around the neighbourhood"),
    ("Act2.2", "Act II: The Boutique", "Taste is a matter of who is watching"),
    ("Act3.1", "Act III: The White Cube", "The critics have learnt your name"),
    ("Act3.2", "Act III: The Warehouse", "Bigger walls, louder opinions"),
    ("Act3.3", "Act III: The Tower", "Every faction wants a piece of you"),
    ("Act3.4", "Act III: The Salon", "One last wall to fill"),
    ("ActWin3.1", "Triumph", "The white cube has made you a legend"),
    ("ActWin3.2", "Triumph", "The warehouse echoes with your name"),
    ("ActWin3.3", "Triumph", "The tower crowns its painter"),
    ("ActWin3.4", "Triumph", "The salon hangs you for good"),
    ("ActLoseBroke", "Broke", "The rent won the argument this time"),
]


def curtain(side):
    """One half of the curtain: an animator above the cloth, whose width it scales towards the
    screen's edge; the folds are stripes of the cloth, so they gather as it is drawn aside."""
    left = side == "Left"
    edge = 0 if left else 1
    folds = [{"name": f"Fold {i}", "transform": {"type": "RectTransform", "anchorMin": [i / FOLDS, 0],
                                                 "anchorMax": [(i + 1) / FOLDS, 1]},
              "components": [{"type": "Image", "color": VELVET if i % 2 == 0 else VELVET_DARK, "raycastTarget": False}]}
             for i in range(FOLDS)]
    inner = 1 - edge
    trim = {"name": "Trim", "transform": {"type": "RectTransform", "anchorMin": [inner, 0], "anchorMax": [inner, 1],
                                          "pivot": [inner, 0.5], "sizeDelta": [10, 0]},
            "components": [{"type": "Image", "color": GOLD, "raycastTarget": False}]}
    cloth = {"name": "Cloth", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                            "pivot": [edge, 0.5], "sizeDelta": [0, 0]},
             "children": folds + [trim]}
    return {"name": f"{side} Curtain",
            "transform": {"type": "RectTransform", "anchorMin": [0 if left else 0.5, 0], "anchorMax": [0.5 if left else 1, 1],
                          "sizeDelta": [16, 0], "pivot": [edge, 0.5]},
            "components": [{"type": "Animator", "controller": "Curtain"}],
            "children": [cloth]}


def transitioner_template():
    root = "SceneTransitioner"
    curtains = {"name": "Curtains", "transform": {"type": "RectTransform"},
                "components": [{"type": "Canvas", "sortingOrder": 900, "referenceResolution": [1280, 720],
                                "matchWidthOrHeight": 0.5}],
                "children": [curtain("Left"), curtain("Right")]}
    panel = rect("Act Text Panel", [0.5, 0.5], [0.5, 0.5], [0, 10], [900, 220], children=[
        rect("Title", [0.5, 1], [0.5, 1], [0, 0], [900, 90], components=[
            {"type": "Text", "text": "", "fontSize": 60, "fontStyle": "Bold", "color": [0.97, 0.92, 0.8, 1],
             "alignment": "MiddleCenter", "raycastTarget": False}]),
        rect("Rule", [0.5, 1], [0.5, 1], [0, -104], [260, 3], components=[
            {"type": "Image", "color": GOLD, "raycastTarget": False}]),
        rect("Subtitle", [0.5, 1], [0.5, 1], [0, -124], [900, 60], components=[
            {"type": "Text", "text": "", "fontSize": 30, "fontStyle": "Italic", "color": [0.93, 0.86, 0.74, 1],
             "alignment": "MiddleCenter", "raycastTarget": False}]),
    ])
    card = {"name": "Title Card", "transform": {"type": "RectTransform"},
            "components": [{"type": "Canvas", "sortingOrder": 1000, "referenceResolution": [1280, 720],
                            "matchWidthOrHeight": 0.5}],
            "children": [panel]}
    # the curtains' sounds and the audience behind them live with the curtains, across scenes
    sounds = [nested(curtain_sound_player("Curtain Sounds"), root), nested(audience("Audience"), root)]
    return {
        "name": root,
        "components": [{
            "type": "SceneTransitioner",
            "mainShot": "mainShot",
            "lCurtain": {"ref": f"{root}/Curtains/Left Curtain", "component": "Animator"},
            "rCurtain": {"ref": f"{root}/Curtains/Right Curtain", "component": "Animator"},
            "actTextPanel": {"ref": f"{root}/Title Card/Act Text Panel", "component": "RectTransform"},
            "transitionTextTitle": {"ref": f"{root}/Title Card/Act Text Panel/Title", "component": "Text"},
            "transitionTextSubtitle": {"ref": f"{root}/Title Card/Act Text Panel/Subtitle", "component": "Text"},
            "transitionText": [{"actName": a, "title": t, "subTitle": s} for a, t, s in CARDS],
        }],
        "children": [curtains, card] + sounds,
    }


def nested(o, root):
    """An object built as a scene root, put under `root`: its references get the root's path."""
    text = json.dumps(o)
    name = o["name"]
    return json.loads(text.replace(f'"ref": "{name}', f'"ref": "{root}/{name}'))


def curtain_controller():
    """"Open" draws the cloth aside towards the screen's edge; clearing it lets it fall closed
    again. The closing state carries CurtainCloseTrigger."""
    def hold(width):
        return {"length": 0.1, "loop": True, "tracks": [{"path": "Cloth", "channel": "scale.x", "keys": [[0, width], [0.1, width]]}]}
    return {
        "parameters": [{"name": "Open", "type": "Bool", "default": False}],
        "clips": {
            "Closed": hold(1.0),
            "Open": hold(OPEN_WIDTH),
            "Opening": {"length": 1.0, "loop": False, "tracks": [
                {"path": "Cloth", "channel": "scale.x", "smooth": True,
                 "keys": [[0, 1.0], [0.25, 0.86], [0.7, 0.2], [1.0, OPEN_WIDTH]]}]},
            "Closing": {"length": 1.4, "loop": False, "tracks": [
                {"path": "Cloth", "channel": "scale.x", "smooth": True,
                 "keys": [[0, OPEN_WIDTH], [0.5, 0.4], [1.15, 0.97], [1.4, 1.0]]}]},
        },
        "layers": [{
            "name": "Base", "defaultState": "Closed",
            "states": [
                {"name": "Closed", "clip": "Closed"},
                {"name": "Opening", "clip": "Opening"},
                {"name": "Open", "clip": "Open"},
                {"name": "Closing", "clip": "Closing", "behaviours": [{"type": "CurtainCloseTrigger"}]},
            ],
            "transitions": [
                {"from": "Closed", "to": "Opening", "conditions": [{"mode": "If", "parameter": "Open"}]},
                {"from": "Opening", "to": "Open", "hasExitTime": True, "exitTime": 1.0},
                {"from": "Open", "to": "Closing", "conditions": [{"mode": "IfNot", "parameter": "Open"}]},
                {"from": "Closing", "to": "Closed", "hasExitTime": True, "exitTime": 1.0},
                {"from": "Opening", "to": "Closing", "conditions": [{"mode": "IfNot", "parameter": "Open"}]},
                {"from": "Closing", "to": "Opening", "conditions": [{"mode": "If", "parameter": "Open"}]},
            ],
        }],
    }
