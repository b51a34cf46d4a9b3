"""The four ending galleries, one per final act: the same grand hall plan (a street doorway in
the west wall, eight wall slots, a low south cutaway for the camera), each dressed as that
faction's dream gallery with its own colours, floor, light and furniture, and each with its
epilogue in the faction's voice. The sold paintings are hung by EndGamePaintingFiller."""
from act1 import CAMERA_EFFECTS, boards, floor, slot, wall, window
from audio import ambience, music_control, music_manager
from parts import GRAVEL, LINEN_CANVAS, PAVING, mat, mesh, obj, solid

H = 4.4           # wall height
X0, X1 = -6.0, 6.0
Z0, Z1 = -4.0, 4.5
DOOR_Z = (-3.2, -1.8)  # the doorway in the west wall

# each ending: palette, floor (footstep tag), light, frames, spawn order, epilogue
ENDINGS = {
    "ActWin3.1": {
        "faction": "Minimalist",
        "walls": [0.9, 0.9, 0.88, 1], "trim": [0.78, 0.78, 0.76, 1], "floor": [0.7, 0.7, 0.69, 1], "floor_tag": "Stone",
        "frame": [0.86, 0.86, 0.84, 1],
        "sun": {"rotation": [58, 20, 0], "color": [0.93, 0.96, 1.0, 1], "intensity": 0.85, "ambient": [0.55, 0.57, 0.6, 1]},
        "background": [0.86, 0.88, 0.9, 1],
        "overlay": [0.16, 0.16, 0.18, 0.6], "ink": [0.96, 0.96, 0.95, 1],
        "order": ["Minimalist", "Pleb", "Minimalist", "Hipster", "Minimalist", "Designer"],
        "epilogue": [
            "Eight walls. Your work. Nothing else.",
            "The critics ran out of adjectives. Good.",
            "Fewer strokes. More silence. Brushmonger.",
            "The gallery is complete. So are you.",
        ],
    },
    "ActWin3.2": {
        "faction": "Expressionist",
        "walls": [0.62, 0.3, 0.24, 1], "trim": [0.46, 0.2, 0.16, 1], "floor": [0.55, 0.38, 0.24, 1], "floor_tag": "Wood",
        "frame": [0.78, 0.6, 0.28, 1],
        "sun": {"rotation": [28, -40, 0], "color": [1.0, 0.8, 0.6, 1], "intensity": 0.95, "ambient": [0.5, 0.4, 0.38, 1]},
        "background": [0.5, 0.32, 0.3, 1],
        "overlay": [0.2, 0.08, 0.1, 0.5], "ink": [0.98, 0.86, 0.7, 1],
        "order": ["Expressionist", "Punk", "Expressionist", "Pleb", "Expressionist", "Hipster"],
        "epilogue": [
            "They wept in front of your canvases! Openly! Loudly!",
            "Colour poured out of the studio and flooded the streets!",
            "Every stroke a heartbeat, every wall ablaze!",
            "Brushmonger, you made the whole city feel something!",
        ],
    },
    "ActWin3.3": {
        "faction": "Designer",
        "walls": [0.36, 0.38, 0.42, 1], "trim": [0.82, 0.48, 0.24, 1], "floor": [0.24, 0.25, 0.28, 1], "floor_tag": "Carpet",
        "frame": [0.14, 0.14, 0.16, 1],
        "sun": {"rotation": [50, 35, 0], "color": [1.0, 0.97, 0.92, 1], "intensity": 1.0, "ambient": [0.42, 0.44, 0.5, 1]},
        "background": [0.2, 0.21, 0.24, 1],
        "overlay": [0.12, 0.13, 0.15, 0.5], "ink": [0.96, 0.72, 0.48, 1],
        "order": ["Designer", "Mats", "Designer", "Hipster", "Designer", "Minimalist"],
        "epilogue": [
            "Your name is a brand now. Clean, balanced, on trend.",
            "Three agencies want your palette for next season.",
            "Form followed function. Then fame followed form.",
            "Brushmonger: the studio, the look, the label.",
        ],
    },
    "ActWin3.4": {
        "faction": "Aristocrat",
        "walls": [0.3, 0.42, 0.34, 1], "trim": [0.74, 0.6, 0.34, 1], "floor": [0.84, 0.8, 0.74, 1], "floor_tag": "Stone",
        "frame": [0.76, 0.6, 0.3, 1],
        "sun": {"rotation": [40, -15, 0], "color": [1.0, 0.9, 0.74, 1], "intensity": 0.9, "ambient": [0.48, 0.46, 0.42, 1]},
        "background": [0.28, 0.3, 0.26, 1],
        "overlay": [0.1, 0.14, 0.11, 0.5], "ink": [0.93, 0.82, 0.56, 1],
        "order": ["Aristocrat", "Designer", "Aristocrat", "Expressionist", "Aristocrat", "Pleb"],
        "epilogue": [
            "One's collection is quite unthinkable without a Brushmonger.",
            "The finest houses now quarrel, most politely, over your canvases.",
            "Money, darling, has at last found its taste. Its taste is you.",
            "Do come to the ball. Bring a painting. Bring several.",
        ],
    },
}


def minimalist_props(e):
    return [solid("Bench", [0, 0.22, 0.8], [2.4, 0.44, 0.5], e["trim"]),
            obj("Skylight Strip", children=[mesh(f"Light {i}", "Cube", [0.97, 0.98, 1.0, 1], [x, H - 0.05, 4.2], [2.2, 0.06, 0.3])
                                            for i, x in enumerate((-4.0, 0, 4.0))])]


def expressionist_props(e):
    pots = []
    for i, (x, z) in enumerate(((-5.4, 3.9), (5.4, 3.9), (5.3, -3.3))):
        pots.append(obj(f"Plant {i}", [x, 0, z], components=[
            {"type": "NavMeshSource", "shape": "Box", "size": [0.7, 1.4, 0.7], "area": "Not Walkable"}],
            children=[mesh("Pot", "Cylinder", [0.62, 0.34, 0.22, 1], [0, 0.25, 0], [0.5, 0.25, 0.5]),
                      mesh("Leaves", "Sphere", [0.36, 0.5, 0.3, 1], [0, 0.95, 0], [0.9, 1.0, 0.9])]))
    rug = mesh("Rug", "Cube", [0.58, 0.2, 0.22, 1], [0, 0.006, 0.6], [6.0, 0.01, 3.4])
    return pots + [rug, solid("Sofa", [0, 0.3, 0.4], [2.6, 0.6, 0.8], [0.44, 0.16, 0.2, 1])]


def designer_props(e):
    plinths = [solid(f"Plinth {i}", [x, 0.5, 0.6], [0.7, 1.0, 0.7], [0.9, 0.9, 0.88, 1], children=[
        mesh("Object", "Sphere" if i % 2 else "Cube", e["trim"], [0, 0.75, 0], [0.4, 0.4, 0.4])]) for i, x in enumerate((-3.0, 0.0, 3.0))]
    stripe = mesh("Accent Line", "Cube", e["trim"], [0, 0.9, Z1 - 0.02], [X1 - X0, 0.05, 0.02])
    return plinths + [stripe]


def aristocrat_props(e):
    columns = [solid(f"Column {i}", [x, H / 2, 3.6], [0.5, H, 0.5], [0.9, 0.87, 0.8, 1]) for i, x in enumerate((-5.2, 5.2))]
    chandeliers = [obj(f"Chandelier {i}", [x, H - 0.6, 1.0], children=[
        mesh("Crown", "Sphere", e["trim"], [0, 0, 0], [0.7, 0.3, 0.7]),
        mesh("Drop", "Sphere", [1.0, 0.95, 0.8, 1], [0, -0.3, 0], [0.25, 0.25, 0.25])]) for i, x in enumerate((-3.0, 3.0))]
    checks = [mesh(f"Tile {i}", "Cube", [0.6, 0.56, 0.5, 1], [X0 + 0.5 + 1.0 * (i % 12), 0.004, Z0 + 0.5 + 1.0 * (i // 12)],
                   [1.0, 0.006, 1.0]) for i in range(12 * 8) if (i % 12 + i // 12) % 2 == 0]
    bench = solid("Ottoman", [0, 0.25, 0.6], [1.8, 0.5, 0.8], [0.5, 0.18, 0.2, 1])
    return columns + chandeliers + [obj("Marble Checks", children=checks), bench]


PROPS = {"Minimalist": minimalist_props, "Expressionist": expressionist_props, "Designer": designer_props,
         "Aristocrat": aristocrat_props}


def build_ending(scene):
    e = ENDINGS[scene]
    objects = [obj("Camera Rig", children=[
        obj("Main Camera", [0.0, 5.0, -9.0], [24, 0, 0], tag="MainCamera",
            components=[{"type": "Camera", "fieldOfView": 50, "farClipPlane": 60, "backgroundColor": e["background"]},
                        {"type": "CameraWaver"}] + CAMERA_EFFECTS)])]
    objects.append(obj("Sun", rotation=e["sun"]["rotation"], components=[
        {"type": "Light", "color": e["sun"]["color"], "intensity": e["sun"]["intensity"], "ambient": e["sun"]["ambient"]}]))
    objects.append(obj("Navigation", components=[
        {"type": "NavMeshSettings", "agentRadius": 0.3, "agentHeight": 1.8, "cellSize": 0.1}]))

    floors = [floor("Gallery Floor", e["floor_tag"], X0, X1, Z0, Z1, e["floor"]),
              floor("Pavement", "Stone", -12.0, X0, -4.6, -0.6, PAVING),
              floor("Verge", "Gravel", -12.0, X0, -0.6, 5.0, GRAVEL, walk=False)]
    if e["floor_tag"] == "Wood": floors.append(boards(X0, X1, Z0, Z1))
    objects.append(obj("Floors", children=floors))

    w, trim = e["walls"], e["trim"]
    walls = [
        wall("North", X0 - 0.2, X1 + 0.2, Z1, Z1 + 0.2, y1=H, color=w),
        wall("East", X1, X1 + 0.2, Z0 - 0.2, Z1, y1=H, color=w),
        wall("West A", X0 - 0.2, X0, Z0 - 0.2, DOOR_Z[0], y1=H, color=w),
        wall("West B", X0 - 0.2, X0, DOOR_Z[1], Z1, y1=H, color=w),
        wall("Lintel", X0 - 0.2, X0, DOOR_Z[0], DOOR_Z[1], 2.4, H, w),
        wall("South", X0 - 0.2, X1 + 0.2, Z0 - 0.2, Z0, 0, 0.35, trim),
        wall("Skirting", X0, X1, Z1 - 0.03, Z1, 0, 0.14, trim),
        wall("Cornice", X0, X1, Z1 - 0.06, Z1, H - 0.2, H, trim),
        window("Clerestory West", -3.5, 3.75, Z1 - 0.02, 2.4, 0.8),
        window("Clerestory East", 3.5, 3.75, Z1 - 0.02, 2.4, 0.8),
    ]
    objects.append(obj("Walls", children=walls))

    # eight wall slots, each with a portrait and a landscape frame: four along the north wall, two
    # on the east, two on the west beyond the door
    f = e["frame"]
    slots = [
        slot(0, [-4.2, 1.9, Z1 - 0.03], [0, 0, 0], True, f),
        slot(1, [-1.4, 1.9, Z1 - 0.03], [0, 0, 0], True, f),
        slot(2, [1.4, 1.9, Z1 - 0.03], [0, 0, 0], True, f),
        slot(3, [4.2, 1.9, Z1 - 0.03], [0, 0, 0], True, f),
        slot(4, [X1 - 0.03, 1.9, 2.4], [0, 90, 0], True, f),
        slot(5, [X1 - 0.03, 1.9, 0.0], [0, 90, 0], True, f),
        slot(6, [X0 + 0.03, 1.9, 2.8], [0, -90, 0], True, f),
        slot(7, [X0 + 0.03, 1.9, 0.6], [0, -90, 0], True, f),
    ]
    objects.append(obj("Gallery Walls", components=[
        {"type": "PaintingSlotIndexer",
         "containers": [{"ref": f"Gallery Walls/Slot Wall {i}/Slot {i}", "component": "InteractablePainting"} for i in range(8)]}],
        children=slots))
    objects.append(obj("Furniture", children=PROPS[e["faction"]](e)))

    epilogue = [{"text": t, "duration": 4.5} for t in e["epilogue"]]
    objects.append(obj("Ending", components=[
        {"type": "AIAgentStorage"},
        {"type": "EndGamePaintingFiller", "paintingMesh": "Quad", "paintingMaterial": LINEN_CANVAS},
        {"type": "EndGameAgentSpawner", "agentSpawnLocation": {"ref": "Ending/Spawn Point"}, "agentSpawnInterval": 1.0,
         "agentSpawnOrder": e["order"]},
        {"type": "EndGameSequencer", "backgroundFadeDuration": 0.8, "useCustomBackgroundColor": True,
         "backgroundColor": e["overlay"], "useCustomEpilogueColor": True, "epilogueColor": e["ink"], "epilogueText": epilogue,
         "skipCredits": False, "autoTransition": True, "autoTransitionWaitTime": 15},
        {"type": "ActUILoader"},
        # the story is over: Continue is no longer offered, endless mode stays unlocked
        {"type": "RemoveSaveOnSceneLoad"}],
        children=[
            obj("Spawn Point", [-10.5, 0, -2.5], [0, 90, 0]),
            obj("Entrance Path", components=[{"type": "NavPath", "path": [
                {"ref": "Ending/Entrance Path/Pavement"}, {"ref": "Ending/Entrance Path/Doorway"},
                {"ref": "Ending/Entrance Path/Inside"}]}],
                children=[obj("Pavement", [-8.4, 0, -2.5]), obj("Doorway", [X0, 0, -2.5]), obj("Inside", [-4.6, 0, -1.8])]),
        ]))
    objects.append(obj("Exit", [-5.4, 0, -2.5], tag="Exit", components=[{"type": "Exit"}]))
    objects.append(music_manager())
    objects.append(music_control(scene))
    objects.append(ambience())
    objects.append(obj("Effects Reset", components=[{"type": "cameraEffectsResetTrigger"}]))
    return {"objects": objects}
