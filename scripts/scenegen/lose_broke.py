"""The lose scene "ActLoseBroke": the street outside the shut gallery at night. The shop is
boarded up with a "to let" sign in the window, and the artist sits on a suitcase under the one
working street lamp beside the few canvases that are left. The lose panel opens on top."""
import copy

from parts import PAVING, PLASTER_DARK, WOOD, mat, mesh, obj
from people import ARTIST
from audio import ambience, music_control, music_manager

NIGHT_SKY = [0.05, 0.06, 0.12, 1]
BRICK = [0.5, 0.32, 0.28, 1]
BOARD = [0.42, 0.32, 0.22, 1]
LAMP_GLOW = [1.0, 0.86, 0.52, 1]
SUITCASE = [0.36, 0.22, 0.16, 1]


def glow(name, position, scale, color=LAMP_GLOW):
    """A part drawn in flat colour, unlit: the lamp's bulb and the light it throws."""
    return {"name": name, "transform": {"position": position, "scale": scale},
            "components": [{"type": "MeshFilter", "mesh": "Sphere"},
                           {"type": "MeshRenderer", "material": {"shader": "Unlit/Color", "properties": {"_Color": color}}}]}


def shop_front():
    """The shut gallery: brick front, the boarded door, the window with its sign."""
    boards = [mesh(f"Board {i}", "Cube", BOARD, [0, 0.3 + i * 0.42, 0.02], [1.1, 0.3, 0.04], [0, 0, (i % 2) * 8 - 4])
              for i in range(5)]
    window_parts = [mesh("Glass", "Cube", [0.1, 0.12, 0.18, 1], [0, 0, 0], [2.4, 1.5, 0.02]),
                    mesh("Frame", "Cube", PLASTER_DARK, [0, -0.8, 0.02], [2.6, 0.1, 0.08]),
                    mesh("Sign", "Cube", [0.92, 0.9, 0.82, 1], [0.3, 0.1, -0.03], [1.1, 0.5, 0.01], [0, 0, -4]),
                    mesh("Sign Line 1", "Cube", [0.7, 0.1, 0.1, 1], [0.3, 0.2, -0.04], [0.8, 0.08, 0.01], [0, 0, -4]),
                    mesh("Sign Line 2", "Cube", [0.3, 0.3, 0.3, 1], [0.31, 0.02, -0.04], [0.6, 0.05, 0.01], [0, 0, -4])]
    return obj("Shop Front", [0, 0, 2], children=[
        mesh("Brick Wall", "Cube", BRICK, [0, 2.5, 0.2], [24, 5, 0.4]),
        mesh("Fascia", "Cube", [0.18, 0.18, 0.2, 1], [0, 3.2, -0.05], [6, 0.5, 0.1]),
        obj("Door", [-1.8, 0, -0.02], children=[mesh("Door Leaf", "Cube", [0.2, 0.16, 0.14, 1], [0, 1.1, 0], [1.2, 2.2, 0.06])] + boards),
        obj("Window", [1.4, 1.6, -0.02], children=window_parts),
    ])


def street_lamp():
    return obj("Street Lamp", [2.8, 0, 0.4], children=[
        mesh("Post", "Cylinder", [0.12, 0.12, 0.14, 1], [0, 1.6, 0], [0.08, 1.6, 0.08]),
        mesh("Arm", "Cube", [0.12, 0.12, 0.14, 1], [-0.3, 3.15, 0], [0.6, 0.05, 0.05]),
        mesh("Shade", "Cylinder", [0.14, 0.14, 0.16, 1], [-0.55, 3.1, 0], [0.36, 0.06, 0.36]),
        glow("Bulb", [-0.55, 3.02, 0], [0.16, 0.12, 0.16]),
        glow("Pool", [-0.9, 0.005, -0.6], [2.6, 0.01, 2.2], [0.46, 0.4, 0.3, 1]),
    ])


def seated_artist():
    """The artist, still, sitting on the suitcase with the head down."""
    model = copy.deepcopy(ARTIST)
    model["components"] = []
    model["transform"] = {"position": [1.7, -0.32, -0.2], "rotation": [0, -20, 0]}
    body = model["children"][0]
    for child in body["children"]:
        if child["name"] == "Head":
            child["transform"]["rotation"] = [28, 0, 0]
        if child["name"] in ("ArmL", "ArmR"):
            child["transform"]["rotation"] = [-40, 0, 0]
    for leg in model["children"][1:]:
        leg["transform"]["rotation"] = [-80, 0, 0]
    return model


def belongings():
    canvases = [mesh(f"Canvas {i}", "Cube", [0.9, 0.88, 0.82, 1], [0.9 + i * 0.12, 0.42, 0.9], [0.6, 0.8, 0.03], [-12, 10 - i * 6, 0])
                for i in range(3)]
    return obj("Belongings", children=[
        mesh("Suitcase", "Cube", SUITCASE, [1.7, 0.22, -0.2], [0.7, 0.44, 0.3], [0, -20, 0]),
        mesh("Handle", "Cube", [0.2, 0.14, 0.1, 1], [1.7, 0.47, -0.2], [0.2, 0.04, 0.04], [0, -20, 0]),
        mesh("Easel Leg 1", "Cube", WOOD, [0.3, 0.75, 1.2], [0.05, 1.5, 0.05], [0, 0, 12]),
        mesh("Easel Leg 2", "Cube", WOOD, [0.6, 0.75, 1.2], [0.05, 1.5, 0.05], [0, 0, -12]),
        mesh("Box", "Cube", [0.5, 0.4, 0.28, 1], [-0.4, 0.2, 0.5], [0.6, 0.4, 0.5], [0, 15, 0]),
    ] + canvases)


def build_scene():
    objects = [
        obj("Main Camera", [-0.6, 2.2, -6.6], [12, 0, 0], tag="MainCamera",
            components=[{"type": "Camera", "fieldOfView": 45, "farClipPlane": 40, "backgroundColor": NIGHT_SKY}]),
        obj("Moonlight", rotation=[50, 30, 0], components=[
            {"type": "Light", "color": [0.6, 0.66, 0.9, 1], "intensity": 0.7, "ambient": [0.26, 0.27, 0.38, 1]}]),
        obj("Street", children=[
            mesh("Pavement", "Plane", PAVING, [0, 0, 0], [2.4, 1, 0.6]),
            mesh("Kerb", "Cube", [0.4, 0.4, 0.42, 1], [0, 0.06, -2.6], [24, 0.12, 0.2]),
            mesh("Road", "Plane", [0.16, 0.16, 0.18, 1], [0, -0.02, -6], [2.4, 1, 0.6]),
        ]),
        shop_front(),
        street_lamp(),
        belongings(),
        seated_artist(),
        # the lose scene: no saved game to continue, the UI's lose panel open, its music and street
        obj("Lose Manager", components=[{"type": "ActUILoader"}, {"type": "RemoveSaveOnSceneLoad"},
                                        {"type": "OpenPanelOnStart", "panel": "LOSE_PANEL"}]),
        music_manager(),
        music_control("ActLoseBroke"),
        ambience(),
    ]
    return {"objects": objects}
