"""The first act's studio-gallery."""
import copy

from parts import (BACKING, BOARDS, CONCRETE, FRAME_DARK, FRAME_GILT, GLASS, GRAVEL, INTERACTABLE, CHARACTERS, LINEN,
                   LINEN_CANVAS,
                   PAVING, PLASTER, PLASTER_DARK, WALKABLE, WOOD, WOOD_LIGHT, mat, mesh, obj, solid)
from people import ARTIST
from unlocks import spray_unlock, unlock_object
from audio import DOOR_CLIP, REGISTER_CLIP, ambience, artist_sounds, footstep_selector, music_control, music_manager
from news import act_teaching

def floor(name, tag, x0, x1, z0, z1, color, walk=True):
    sx, sz = x1 - x0, z1 - z0
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    comps = [{"type": "PlaneCollider", "size": [sx, sz]}]
    if walk: comps.insert(0, {"type": "NavMeshSource", "shape": "Plane", "size": [sx, 0, sz], "area": "Walkable"})
    zone = obj("Footstep Zone", [0, 0.5, 0], tag=tag,
               components=[{"type": "BoxCollider", "isTrigger": True, "size": [sx, 1, sz]}, footstep_selector()])
    return obj(name, [cx, 0, cz], tag=tag, layer=WALKABLE, components=comps,
               children=[mesh("Surface", "Plane", color, scale=[sx / 10, 1, sz / 10]), zone])


def boards(x0, x1, z0, z1):
    """Thin darker seams across a boarded floor, so it reads as planks."""
    seams = []
    z = z0 + 0.5
    i = 0
    while z < z1 - 0.1:
        seams.append(mesh(f"Seam {i}", "Cube", [0.5, 0.37, 0.25, 1], [(x0 + x1) / 2, 0.003, z], [x1 - x0, 0.004, 0.025]))
        z += 0.5
        i += 1
    return obj("Board Seams", children=seams)


WALL_H = 3.0


def wall(name, x0, x1, z0, z1, y0=0.0, y1=WALL_H, color=PLASTER):
    size = [round(x1 - x0, 3), round(y1 - y0, 3), round(z1 - z0, 3)]
    return solid(name, [round((x0 + x1) / 2, 3), round((y0 + y1) / 2, 3), round((z0 + z1) / 2, 3)], size, color)


def window(name, x, y, z, w, h):
    """A window on the north wall: sky glass, a frame and a sill."""
    parts = [mesh("Glass", "Cube", GLASS, [0, 0, 0], [w, h, 0.02]),
             mesh("Frame Top", "Cube", PLASTER_DARK, [0, h / 2 + 0.04, 0], [w + 0.16, 0.08, 0.06]),
             mesh("Frame Bottom", "Cube", PLASTER_DARK, [0, -h / 2 - 0.04, 0], [w + 0.16, 0.08, 0.06]),
             mesh("Frame Left", "Cube", PLASTER_DARK, [-w / 2 - 0.04, 0, 0], [0.08, h, 0.06]),
             mesh("Frame Right", "Cube", PLASTER_DARK, [w / 2 + 0.04, 0, 0], [0.08, h, 0.06]),
             mesh("Mullion", "Cube", PLASTER_DARK, [0, 0, 0], [0.05, h, 0.04]),
             mesh("Transom", "Cube", PLASTER_DARK, [0, h * 0.15, 0], [w, 0.05, 0.04]),
             mesh("Sill", "Cube", PLASTER_DARK, [0, -h / 2 - 0.1, -0.08], [w + 0.3, 0.05, 0.18])]
    return obj(name, [x, y, z], children=parts)


# --- wall slots --------------------------------------------------------------------------------
PORTRAIT = [0.69, 0.89]  # the painting's size on the wall (the easel's canvas holder scale)
LANDSCAPE_CENTRE = [-0.346, 0.2 + 0.28]  # where a landscape painting sits in a two-frame slot


def frame(name, w, h, color, centre=(0, 0), active=True):
    b = 0.07
    cx, cy = centre
    parts = [mesh("Backing", "Cube", BACKING, [cx, cy, 0.03], [w + 0.02, h + 0.02, 0.02]),
             mesh("Top", "Cube", color, [cx, cy + h / 2 + b / 2, 0.01], [w + 2 * b, b, 0.05]),
             mesh("Bottom", "Cube", color, [cx, cy - h / 2 - b / 2, 0.01], [w + 2 * b, b, 0.05]),
             mesh("Left", "Cube", color, [cx - w / 2 - b / 2, cy, 0.01], [b, h, 0.05]),
             mesh("Right", "Cube", color, [cx + w / 2 + b / 2, cy, 0.01], [b, h, 0.05])]
    o = obj(name, children=parts)
    if not active: o["active"] = False
    return o


def slot(index, position, rotation, switch, frame_color):
    """A piece of wall holding one slot. The slot's -Z faces the room; its interaction point
    stands 1.1 in front of it, facing the wall."""
    path = f"Gallery Walls/Slot Wall {index}"
    frames = [frame("Portrait Frame", PORTRAIT[0], PORTRAIT[1], frame_color)]
    fields = {"type": "InteractablePainting",
              "interactionTransform": {"ref": f"{path}/Slot {index}/Stand Here"},
              "cameraViewPoint": {"ref": f"{path}/Slot {index}/Camera View"},
              "switchFrame": switch}
    if switch:
        frames.append(frame("Landscape Frame", PORTRAIT[1], PORTRAIT[0], frame_color, LANDSCAPE_CENTRE, active=False))
        fields["portraitFrame"] = {"ref": f"{path}/Slot {index}/Portrait Frame"}
        fields["landscapeFrame"] = {"ref": f"{path}/Slot {index}/Landscape Frame"}
    slot_obj = obj(f"Slot {index}", [0, 0, 0], layer=INTERACTABLE,
                   components=[fields, {"type": "BoxCollider", "center": [0, 0.1, 0.02], "size": [1.0, 1.3, 0.08]}],
                   children=frames + [obj("Stand Here", [0, -1.55, -1.1]),
                                      obj("Camera View", [1.4, 0.15, -3.0], [5, -25, 0])])
    lamp = mesh("Picture Light", "Cylinder", [0.3, 0.28, 0.25, 1], [0, 0.72, -0.08], [0.05, 0.22, 0.05], [0, 0, 90])
    return obj(f"Slot Wall {index}", position, rotation, children=[slot_obj, lamp])


def easel_object(position, wood, props=()):
    """The easel: the canvas holder is scaled to the canvas, so a new painting takes its size;
    `props` stand beside it."""
    return obj("Easel", position, [0, 20, 0], children=[
        obj("Canvas Holder", [0, 1.3, 0.02], scale=[PORTRAIT[0], PORTRAIT[1], 1], layer=INTERACTABLE, components=[
            {"type": "InteractableEasel", "interactionTransform": {"ref": "Easel/Stand Here"},
             "camPlacementPoint": {"ref": "Easel/Camera Placement"},
             "canvasMesh": "Quad", "canvasMaterial": LINEN_CANVAS},
            {"type": "BoxCollider", "center": [0, -0.4, 0.2], "size": [1.4, 2.2, 0.6]}]),
        mesh("Blank Canvas", "Quad", LINEN, [0, 1.3, 0.03], [PORTRAIT[0], PORTRAIT[1], 1]),
        mesh("Leg Left", "Cube", wood, [-0.38, 0.9, 0.1], [0.05, 1.85, 0.05], [8, 0, 10]),
        mesh("Leg Right", "Cube", wood, [0.38, 0.9, 0.1], [0.05, 1.85, 0.05], [8, 0, -10]),
        mesh("Leg Back", "Cube", wood, [0, 0.85, 0.55], [0.05, 1.75, 0.05], [-22, 0, 0]),
        mesh("Ledge", "Cube", wood, [0, 0.82, 0.0], [0.85, 0.05, 0.1]),
        mesh("Top Clamp", "Cube", wood, [0, 1.78, 0.04], [0.2, 0.06, 0.08]),
        *props,
        obj("Stand Here", [0.75, 0, -0.55], [0, -54, 0]),
        obj("Camera Placement", [0, 1.5, -2.2]),
        obj("Footprint", [0, 0.9, 0.2], components=[
            {"type": "NavMeshSource", "shape": "Box", "size": [0.9, 1.8, 0.7], "area": "Not Walkable"}]),
    ])


def curve(*points):
    """A smooth curve through (time, value) points: each key's slope follows its neighbours."""
    keys = []
    for i, (t, v) in enumerate(points):
        a, b = points[max(i - 1, 0)], points[min(i + 1, len(points) - 1)]
        slope = round((b[1] - a[1]) / (b[0] - a[0]), 4)
        keys.append({"time": t, "value": v, "inTangent": slope, "outTangent": slope})
    return {"keys": keys}


# the main camera's screen effects: the player switches bloom, occlusion, sway and jitter in
# the settings; a warm grade (reds lifted, blue shadows) and contrast are always on
CAMERA_EFFECTS = [
    {"type": "Bloom", "intensity": 0.6, "threshold": 0.9, "softKnee": 0.2, "iterations": 4},
    {"type": "AmbientOcclusion", "intensity": 1.6, "radius": 0.5},
    {"type": "FrustumJitter", "feedback": 0.9},
    {"type": "ContrastEnhance", "intensity": 0.3},
    {"type": "ColorCurves", "saturation": 1.08,
     "red": curve((0, 0.02), (0.5, 0.54), (1, 1)),
     "green": curve((0, 0.01), (0.5, 0.51), (1, 0.99)),
     "blue": curve((0, 0.04), (0.5, 0.46), (1, 0.94))},
    {"type": "CameraEffects"},
    {"type": "cameraEffectsReset"},
]


def build_scene():
    objects = []
    # the camera comes in from the street side along a rail over the south cutaway and settles
    # on the opening view, which frames gallery and studio; later glides use the same rail
    objects.append(obj("Camera Rig", children=[
        obj("Main Camera", [-5.2, 9.4, -11.4], [44, 18, 0], tag="MainCamera",
            components=[{"type": "Camera", "fieldOfView": 50, "farClipPlane": 60,
                         "backgroundColor": [0.74, 0.82, 0.88, 1]},
                        {"type": "CameraWaver"},
                        {"type": "CameraController", "panSpeed": 3}] + CAMERA_EFFECTS),
        obj("Camera Nodes", components=[{"type": "CameraTravelNodes"}], children=[
            obj("Street", [-3.6, 9.2, -11.0]),
            obj("Door", [-1.6, 8.9, -10.4]),
            obj("Gallery", [2.4, 6.2, -7.4]),
            obj("Studio", [3.6, 4.2, -5.0]),
        ]),
        obj("Opening View", [0.6, 8.6, -9.6], [41, 0, 0], components=[{"type": "InitialCameraPanTrigger"}]),
    ]))
    objects.append(obj("Sun", rotation=[45, -12, 0], components=[
        {"type": "Light", "color": [1, 0.93, 0.8, 1], "intensity": 0.8, "ambient": [0.5, 0.5, 0.55, 1]}]))
    objects.append(obj("Navigation", components=[
        {"type": "NavMeshSettings", "agentRadius": 0.3, "agentHeight": 1.8, "cellSize": 0.1}]))

    # floors: honey boards in the gallery, concrete in the studio corner, paving and gravel outside
    objects.append(obj("Floors", children=[
        floor("Gallery Floor", "Wood", -6.1, 1.8, -4.2, 4.0, BOARDS),
        floor("Studio Floor", "Stone", 1.8, 6.0, -4.2, 4.0, CONCRETE),
        floor("Pavement", "Stone", -11.0, -6.1, -4.6, -0.6, PAVING),
        floor("Verge", "Gravel", -11.0, -6.1, -0.6, 4.0, GRAVEL, walk=False),
        boards(-6.0, 1.8, -4.2, 4.0),
    ]))

    # walls: north and east full height, west with the street door, a low south skirting (cutaway)
    walls = [
        wall("North", -6.2, 6.2, 4.0, 4.2),
        wall("East", 6.0, 6.2, -4.4, 4.0),
        wall("West A", -6.2, -6.0, -4.4, -3.1),
        wall("West B", -6.2, -6.0, -1.9, 4.0),
        wall("Lintel", -6.2, -6.0, -3.1, -1.9, 2.2, WALL_H),
        wall("South", -6.2, 6.2, -4.4, -4.2, 0, 0.35, PLASTER_DARK),
        wall("Partition", 1.5, 1.7, -0.4, 2.6, 0, 2.4),
        wall("Skirting", -6.0, 6.0, 3.97, 4.0, 0, 0.12, FRAME_DARK),
    ]
    walls.append(window("Window North", 3.1, 1.75, 3.98, 1.3, 1.4))
    walls.append(window("Window Studio", 4.95, 1.75, 3.98, 1.1, 1.4))
    objects.append(obj("Walls", children=walls))

    # the street door opens by itself once the day starts; its block keeps agents out until then
    objects.append(obj("Street Door", [-6.1, 0, -3.1], components=[
        {"type": "Animator", "controller": "StreetDoor"},
        {"type": "AudioSource", "volume": 0.6, "clip": DOOR_CLIP},
        {"type": "OpenDelay", "block": {"ref": "Street Door/Block", "component": "NavMeshObstacle"},
         "doorSound": {"ref": "Street Door", "component": "AudioSource"}, "delayAmt": 5}],
        children=[
            obj("Hinge", children=[mesh("Leaf", "Cube", WOOD, [0, 1.1, 0.6], [0.06, 2.2, 1.2]),
                                   mesh("Handle", "Sphere", FRAME_GILT, [-0.06, 1.0, 1.05], [0.06, 0.06, 0.06])]),
            obj("Block", [0, 0, 0.6], components=[{"type": "NavMeshObstacle", "center": [0, 1, 0], "size": [0.6, 2, 1.2]}]),
        ]))
    # the back door of the studio, to the yard
    objects.append(obj("Back Door", [5.95, 0, -3.2], components=[
        {"type": "Door", "doorHinge": {"ref": "Back Door/Hinge"}, "openAngle": 100, "closedAngle": 0,
         "openTime": 1, "closeTime": 1}],
        children=[obj("Hinge", children=[mesh("Leaf", "Cube", WOOD, [0, 1.05, 0.5], [0.06, 2.1, 1.0]),
                                         mesh("Handle", "Sphere", FRAME_GILT, [-0.06, 1.0, 0.9], [0.06, 0.06, 0.06])]),
                  mesh("Frame Top", "Cube", PLASTER_DARK, [0.02, 2.15, 0.5], [0.06, 0.1, 1.2]),
                  mesh("Frame Near", "Cube", PLASTER_DARK, [0.02, 1.05, -0.05], [0.06, 2.1, 0.1]),
                  mesh("Frame Far", "Cube", PLASTER_DARK, [0.02, 1.05, 1.05], [0.06, 2.1, 0.1])]))

    # eight wall slots in a fixed order: four on the north wall, two on the west, two on the partition
    slots = [
        slot(0, [-4.9, 1.75, 3.97], [0, 0, 0], True, FRAME_DARK),
        slot(1, [-3.2, 1.75, 3.97], [0, 0, 0], False, FRAME_GILT),
        slot(2, [-1.5, 1.75, 3.97], [0, 0, 0], True, FRAME_DARK),
        slot(3, [0.2, 1.75, 3.97], [0, 0, 0], False, FRAME_GILT),
        slot(4, [-5.97, 1.75, 2.6], [0, -90, 0], True, FRAME_DARK),
        slot(5, [-5.97, 1.75, 0.6], [0, -90, 0], False, FRAME_DARK),
        slot(6, [1.47, 1.6, 1.9], [0, 90, 0], True, FRAME_GILT),
        slot(7, [1.47, 1.6, 0.3], [0, 90, 0], False, FRAME_GILT),
    ]
    objects.append(obj("Gallery Walls", components=[
        {"type": "PaintingSlotIndexer",
         "containers": [{"ref": f"Gallery Walls/Slot Wall {i}/Slot {i}", "component": "InteractablePainting"}
                        for i in range(8)]}], children=slots))

    objects.append(easel_object([3.5, 0, 0.0], WOOD_LIGHT, [
        mesh("Paint Pot", "Cylinder", [0.7, 0.3, 0.2, 1], [0.5, 0.08, -0.3], [0.14, 0.08, 0.14])]))

    # the register on its counter by the door
    objects.append(solid("Counter", [-3.6, 0.5, -3.55], [1.6, 1.0, 0.7], WOOD, children=[
        mesh("Top", "Cube", WOOD_LIGHT, [0, 0.52, 0], [1.7, 0.05, 0.8])]))
    objects.append(obj("Register", [-3.3, 1.05, -3.55], [0, 180, 0], layer=INTERACTABLE, components=[
        {"type": "InteractableRegister", "interactionTransform": {"ref": "Register/Stand Here"}},
        {"type": "BoxCollider", "center": [0, 0.15, 0], "size": [0.5, 0.35, 0.45]}],
        children=[
            obj("Till", components=[{"type": "Animator", "controller": "Register"}, {"type": "AudioSource", "volume": 0.8, "clip": REGISTER_CLIP},
                                    {"type": "RegisterTrigger"}],
                children=[mesh("Base", "Cube", [0.35, 0.38, 0.36, 1], [0, 0.08, 0], [0.42, 0.16, 0.4]),
                          mesh("Drawer", "Cube", [0.45, 0.47, 0.45, 1], [0, 0.04, 0.18], [0.36, 0.08, 0.06]),
                          mesh("Keys", "Cube", [0.8, 0.78, 0.7, 1], [0, 0.19, 0.05], [0.32, 0.06, 0.2], [-20, 0, 0]),
                          mesh("Display", "Cube", [0.3, 0.5, 0.32, 1], [0, 0.3, -0.12], [0.22, 0.12, 0.04])]),
            obj("Stand Here", [0, -1.05, -0.85], [0, 0, 0]),
        ]))

    # the bed: a mattress on the studio floor in the corner
    objects.append(obj("Bed", [4.9, 0, 2.9], layer=INTERACTABLE, components=[
        {"type": "InteractableBed", "interactionTransform": {"ref": "Bed/Stand Here"}},
        {"type": "BoxCollider", "center": [0, 0.2, 0], "size": [1.9, 0.4, 1.0]},
        {"type": "NavMeshSource", "shape": "Box", "size": [2.0, 0.4, 1.1], "area": "Not Walkable"}],
        children=[
            mesh("Mattress", "Cube", [0.78, 0.74, 0.68, 1], [0, 0.1, 0], [1.9, 0.2, 0.95]),
            mesh("Blanket", "Cube", [0.42, 0.5, 0.62, 1], [0.25, 0.21, 0], [1.3, 0.04, 0.97]),
            mesh("Pillow", "Capsule", [0.92, 0.9, 0.86, 1], [-0.7, 0.24, 0], [0.3, 0.1, 0.6], [90, 0, 0]),
            obj("Stand Here", [-0.3, 0, -0.95], [0, 0, 0]),
        ]))
    # a few props
    objects.append(solid("Bench", [-1.6, 0.22, 1.2], [1.6, 0.44, 0.45], WOOD))
    objects.append(solid("Paint Table", [4.4, 0.4, -1.6], [1.2, 0.8, 0.6], WOOD_LIGHT, children=[
        mesh("Jar A", "Cylinder", [0.35, 0.45, 0.6, 1], [-0.3, 0.48, 0], [0.12, 0.08, 0.12]),
        mesh("Jar B", "Cylinder", [0.75, 0.62, 0.3, 1], [0.0, 0.48, 0.1], [0.1, 0.07, 0.1]),
        mesh("Rag", "Cube", [0.6, 0.3, 0.28, 1], [0.3, 0.41, -0.05], [0.3, 0.02, 0.25])]))
    objects.append(solid("Canvas Stack", [5.7, 0.45, -0.2], [0.3, 0.9, 1.1], LINEN))
    objects.append(obj("Plant", [-5.5, 0, -3.7], components=[
        {"type": "NavMeshSource", "shape": "Box", "size": [0.5, 1, 0.5], "area": "Not Walkable"}],
        children=[mesh("Pot", "Cylinder", [0.6, 0.38, 0.28, 1], [0, 0.2, 0], [0.4, 0.2, 0.4]),
                  mesh("Leaves", "Sphere", [0.35, 0.5, 0.32, 1], [0, 0.75, 0], [0.7, 0.8, 0.7])]))

    # the act: clock, spawner and the entrance walk
    objects.append(obj("Act Manager", components=[
        {"type": "DayCycle", "secondsPerDay": 300, "sceneStartDate": "2007-06-03"},
        {"type": "ActManager"},
        {"type": "AIAgentStorage"},
        {"type": "AgentSpawner", "agentSpawnLocation": {"ref": "Act Manager/Spawn Point"},
         "minSpawnInterval": 15, "maxSpawnInterval": 35, "customerCapacity": 6,
         "baseCustomerCategory": "Pleb", "firstCustomerCategory": "Mats", "secondCustomerCategory": "Punk",
         "waitForFirstPainting": True, "taxIcon": "UI/AlertImage",
         "taxAlertTitle": "Economy", "taxAlertText": "Bills inbound! Rent and paint are paid at nine tonight.",
         "playerExpenses": [{"name": "Rent", "amount": 20}, {"name": "Paint and canvas", "amount": 15}]},
        {"type": "ActUILoader"},
        # the story: Punk or Mats fame at 0.6 brings the critic, whose review leads on to act 2
        {"type": "BasicProgressionTracker", "fameForProgression": 0.6, "faction1": "Punk", "faction2": "Mats",
         "agentName": "TheCritic", "loseSceneName": "ActLoseBroke", "progressSprite": "UI/Portraits/Special.TheCritic",
         "notificationText": "The review is out. Progress to the next act?"},
        # a continued game is restored here, and every act start is saved
        {"type": "SaveOnSceneLoad"}] + act_teaching("Act1.1"),
        children=[
            obj("Spawn Point", [-10.2, 0, -2.5], [0, 90, 0]),
            obj("Entrance Path", components=[{"type": "NavPath", "path": [
                {"ref": "Act Manager/Entrance Path/Pavement"},
                {"ref": "Act Manager/Entrance Path/Doorway"},
                {"ref": "Act Manager/Entrance Path/Inside"}]}],
                children=[obj("Pavement", [-8.0, 0, -2.5]), obj("Doorway", [-6.1, 0, -2.5]),
                          obj("Inside", [-4.6, 0, -1.6])]),
        ]))
    objects.append(unlock_object("Spray Unlock", spray_unlock()))
    objects.append(obj("Exit", [-5.3, 0, -2.5], tag="Exit", components=[{"type": "Exit"}]))

    # the artist
    objects.append(obj("Brushmonger", [2.6, 0, -2.2], [0, 200, 0], tag="Player", layer=CHARACTERS, components=[
        {"type": "NavMeshAgent", "speed": 2.0, "angularSpeed": 540, "acceleration": 10, "stoppingDistance": 0.05,
         "radius": 0.3, "height": 1.8},
        {"type": "NavMeshObstacle", "enabled": False, "center": [0, 0.9, 0], "size": [0.6, 1.8, 0.6]},
        {"type": "AgentActionSystem"},
        {"type": "MainCharacterController"},
        {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.3, "height": 1.8},
        {"type": "KinematicBody"}],
        children=[artist_with_sounds()]))

    objects.append(introduction())

    # music, and the street outside
    objects.append(music_manager())
    objects.append(music_control("Act1.1"))
    objects.append(ambience())
    return {"objects": objects}


# the guiding arrows of the introduction: a large arrow over the easel and chevrons on the
# floor leading to it, in the accent colour and unlit so that they stand out from the room
ARROW = {"shader": "Unlit/Color", "properties": {"_Color": [0.95, 0.42, 0.18, 1]}}


def arrow_part(name, position, scale, rotation=None):
    part = mesh(name, "Cube", [1, 1, 1, 1], position, scale, rotation)
    part["components"][1]["material"] = ARROW
    return part


def chevron(name, position, yaw, size):
    """A flat chevron on the floor, its tip at `position`, pointing along its local +Z."""
    a = size * 0.5
    arm = [size * 0.16, 0.01, round(a * 1.414, 3)]
    return obj(name, position, [0, yaw, 0], children=[
        arrow_part("Left Arm", [-a / 2, 0, -a / 2], arm, [0, 45, 0]),
        arrow_part("Right Arm", [a / 2, 0, -a / 2], arm, [0, -45, 0])])


def introduction():
    """The new game's introduction: the easel card with its arrows, then the register card."""
    over_easel = obj("Over The Easel", [3.5, 2.35, 0.0], [0, 20, 0], children=[
        arrow_part("Shaft", [0, 0.75, 0], [0.2, 0.8, 0.06]),
        arrow_part("Head Left", [-0.16, 0.16, 0], [0.16, 0.5, 0.06], [0, 0, 45]),
        arrow_part("Head Right", [0.16, 0.16, 0], [0.16, 0.5, 0.06], [0, 0, -45]),
    ])
    # from the gallery's side of the studio towards the easel, on the floor beside the partition
    trail = [chevron(f"Floor Chevron {i}", [x, 0.02, 0.45], 90, 0.6) for i, x in enumerate([2.0, 2.4, 2.8])]
    return obj("Introduction", components=[
        {"type": "GameIntroductor",
         "easelIntroduction": {"title": "The easel",
                               "text": "Tap the easel to start a painting. Pick colours from the palette, paint with your "
                                       "finger, and press Hang it to put your work on the wall for the customers.",
                               "image": "UI/Easel"},
         "registerIntroduction": {"title": "The register",
                                  "text": "This is your register. Tap it to see what you sold today, what the bills "
                                          "will cost, and how last week went.",
                                  "image": "UI/Register"},
         "arrows": {"ref": "Introduction/Tutorial Arrows", "component": "TutorialArrows"},
         "easel": {"ref": "Easel/Canvas Holder", "component": "InteractableEasel"}}],
        children=[obj("Tutorial Arrows", components=[{"type": "TutorialArrows"}], children=[over_easel] + trail)])


def artist_with_sounds():
    model = copy.deepcopy(ARTIST)
    sounds, sources = artist_sounds(f"Brushmonger/{model['name']}", start_floor="Stone")
    model["components"].append(sounds)
    model["children"].extend(sources)
    return model

