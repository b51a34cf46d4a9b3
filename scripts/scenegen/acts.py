"""The galleries of the later acts. Every act is the same kind of place grown up: a street or
landing outside the west wall with the entrance door, the gallery in the west part of the
room, the studio (easel, bed, back door) in the east behind a hanging wall, and the south
wall cut away for the camera. `build_act(room)` lays one out from a room description; the
six descriptions at the bottom give each act its size, materials, light, furniture, crowd
and bills."""
import copy

from act1 import CAMERA_EFFECTS, artist_with_sounds, easel_object, floor, slot, wall, window
from audio import DOOR_CLIP, REGISTER_CLIP, ambience, music_control, music_manager
from news import act_teaching
from parts import CHARACTERS, INTERACTABLE, LINEN, mesh, obj, solid
from unlocks import lazy_unlock, unlock_object

DOOR_HALF = 0.6  # half the street door's width


def shade(color, f):
    """The colour `color` darker (f < 1) or lighter (f > 1), kept in range."""
    return [round(min(max(c * f, 0.0), 1.0), 3) for c in color[:3]] + [1]


def r3(v):
    return [round(x, 3) for x in v]


# --- the room's fixed layout, from its size ----------------------------------------------------

class Layout:
    def __init__(self, room):
        self.w, self.d, self.h = room["size"]
        self.x0, self.x1 = -self.w / 2, self.w / 2
        self.z0, self.z1 = -self.d / 2, self.d / 2
        self.studio = room["studio"]                      # the studio's width
        self.xp = round(self.x1 - self.studio - 0.2, 3)   # the hanging wall's west face
        self.door_z = round(self.z0 + 1.7, 3)             # the street door's centre
        s = max(self.w / 12.2, self.d / 8.2)
        self.scale = s


def camera_rig(room, lay):
    """The camera starts high over the street, glides along the rail over the south cutaway
    and rests on the opening view, which frames gallery and studio."""
    s, x0, z0 = lay.scale, lay.x0, lay.z0
    view = room.get("view", {})
    look = view.get("pitch", 41)
    vx = view.get("x", 0.6 * s)
    vy = round(view.get("y", 8.6 * s), 2)
    vz = round(z0 - view.get("back", 5.4 * s), 2)
    return obj("Camera Rig", children=[
        obj("Main Camera", r3([x0 + 0.8, 9.4 * s, z0 - 7.2 * s]), [44, 18, 0], tag="MainCamera",
            components=[{"type": "Camera", "fieldOfView": 50, "farClipPlane": round(60 * s),
                         "backgroundColor": room["sky"]},
                        {"type": "CameraWaver"},
                        # glides as long as the first act's over a rail as much longer
                        {"type": "CameraController", "panSpeed": round(3 * s, 2)}] + copy.deepcopy(CAMERA_EFFECTS)),
        obj("Camera Nodes", components=[{"type": "CameraTravelNodes"}], children=[
            obj("Street", r3([x0 + 2.4, 9.2 * s, z0 - 6.8 * s])),
            obj("Door", r3([x0 + 4.4, 8.9 * s, z0 - 6.2 * s])),
            obj("Gallery", r3([lay.xp + 0.7, 6.2 * s, z0 - 3.2 * s])),
            obj("Studio", r3([lay.xp + 1.9, 4.2 * s, z0 - 0.8 * s])),
        ]),
        obj("Opening View", [vx, vy, vz], [look, 0, 0], components=[{"type": "InitialCameraPanTrigger"}]),
    ])


def shell(room, lay):
    """The walls: north and east full height, the west with the street door, a low south
    skirting, the hanging wall between gallery and studio; the windows and the room's own
    pieces of wall."""
    p, h = room["palette"], lay.h
    x0, x1, z0, z1, dz = lay.x0, lay.x1, lay.z0, lay.z1, lay.door_z
    walls = [
        wall("North", x0 - 0.2, x1 + 0.2, z1, z1 + 0.2, 0, h, p["wall"]),
        wall("East", x1, x1 + 0.2, z0 - 0.2, z1, 0, h, p.get("east", p["wall"])),
        wall("West A", x0 - 0.2, x0, z0 - 0.2, dz - DOOR_HALF, 0, h, p["wall"]),
        wall("West B", x0 - 0.2, x0, dz + DOOR_HALF, z1, 0, h, p["wall"]),
        wall("Lintel", x0 - 0.2, x0, dz - DOOR_HALF, dz + DOOR_HALF, 2.2, h, p["wall"]),
        wall("South", x0 - 0.2, x1 + 0.2, z0 - 0.2, z0, 0, 0.35, p["trim"]),
        wall("Hanging Wall", lay.xp, lay.xp + 0.2, room["hanging"][0], room["hanging"][1], 0, min(2.6, h - 0.3),
             p.get("hanging", p["wall"])),
        wall("Skirting", x0, x1, z1 - 0.03, z1, 0, 0.12, p["skirting"]),
    ]
    for i, (x, y, w, wh) in enumerate(room["windows"]):
        walls.append(window(f"Window {i + 1}", x, y, z1 - 0.02, w, wh))
    walls.extend(room.get("extra_walls", []))
    return obj("Walls", children=walls)


def floors(room, lay):
    """The room's floors (non-overlapping pieces, each with its footstep zone) and, outside the
    west wall, the way in and the verge beside it."""
    x0, z0 = lay.x0, lay.z0
    split = round(lay.xp + 0.1, 3)  # under the hanging wall
    (gtag, gcolor), (stag, scolor) = room["gallery_floor"], room["studio_floor"]
    # the gallery floor and the way in meet in the doorway, half way through the wall
    pieces = [floor("Gallery Floor", gtag, x0 - 0.1, split, z0, lay.z1, gcolor),
              floor("Studio Floor", stag, split, lay.x1, z0, lay.z1, scolor)]
    out = room["outside"]
    pieces.append(floor(out["name"], "Stone", x0 - 5.0, x0 - 0.1, z0 - 0.4, z0 + 3.6, out["color"]))
    pieces.append(floor("Verge", "Gravel", x0 - 5.0, x0 - 0.2, z0 + 3.6, lay.z1 + 0.2, out["verge"], walk=False))
    return obj("Floors", children=pieces + room.get("floor_marks", []))


def street_door(room, lay):
    """Opens by itself once the day starts; its block keeps agents out until then."""
    p = room["palette"]
    hinge_z = lay.door_z - DOOR_HALF
    return obj("Street Door", [lay.x0 - 0.1, 0, hinge_z], components=[
        {"type": "Animator", "controller": "StreetDoor"},
        {"type": "AudioSource", "volume": 0.6, "clip": DOOR_CLIP},
        {"type": "OpenDelay", "block": {"ref": "Street Door/Block", "component": "NavMeshObstacle"},
         "doorSound": {"ref": "Street Door", "component": "AudioSource"}, "delayAmt": 5}],
        children=[
            obj("Hinge", children=[mesh("Leaf", "Cube", p["door"], [0, 1.1, 0.6], [0.06, 2.2, 1.2]),
                                   mesh("Handle", "Sphere", p["metal"], [-0.06, 1.0, 1.05], [0.06, 0.06, 0.06])]),
            obj("Block", [0, 0, 0.6], components=[{"type": "NavMeshObstacle", "center": [0, 1, 0], "size": [0.6, 2, 1.2]}]),
        ])


def back_door(room, lay):
    p = room["palette"]
    return obj("Back Door", [lay.x1 - 0.05, 0, lay.z0 + 1.0], components=[
        {"type": "Door", "doorHinge": {"ref": "Back Door/Hinge"}, "openAngle": 100, "closedAngle": 0,
         "openTime": 1, "closeTime": 1}],
        children=[obj("Hinge", children=[mesh("Leaf", "Cube", p["door"], [0, 1.05, 0.5], [0.06, 2.1, 1.0]),
                                         mesh("Handle", "Sphere", p["metal"], [-0.06, 1.0, 0.9], [0.06, 0.06, 0.06])]),
                  mesh("Frame Top", "Cube", p["trim"], [0.02, 2.15, 0.5], [0.06, 0.1, 1.2]),
                  mesh("Frame Near", "Cube", p["trim"], [0.02, 1.05, -0.05], [0.06, 2.1, 0.1]),
                  mesh("Frame Far", "Cube", p["trim"], [0.02, 1.05, 1.05], [0.06, 2.1, 0.1])])


def gallery_walls(room, lay):
    """The wall slots in their fixed order: along the north wall from the west, down the
    west wall, then the hanging wall and the room's own panels."""
    frames = room["frames"]
    slots = []
    placed = []
    placed += [([x, 1.75, lay.z1 - 0.03], [0, 0, 0]) for x in room["north_slots"]]
    placed += [([lay.x0 + 0.03, 1.75, z], [0, -90, 0]) for z in room["west_slots"]]
    placed += [([lay.xp - 0.03, 1.6, z], [0, 90, 0]) for z in room["hanging_slots"]]
    placed += room.get("panel_slots", [])
    for i, (position, rotation) in enumerate(placed):
        slots.append(slot(i, r3(position), rotation, i % 2 == 0, frames[i % len(frames)]))
    return obj("Gallery Walls", components=[
        {"type": "PaintingSlotIndexer",
         "containers": [{"ref": f"Gallery Walls/Slot Wall {i}/Slot {i}", "component": "InteractablePainting"}
                        for i in range(len(slots))]}], children=slots)


def easel(room, lay):
    x, z = room["easel"]
    return easel_object([x, 0, z], room["palette"]["easel"])


def register(room, lay):
    """The register on its counter by the door, the artist's side towards the room."""
    p = room["palette"]
    cx, cz = lay.x0 + 2.4, lay.z0 + 0.65
    counter = solid("Counter", [cx, 0.5, cz], [1.6, 1.0, 0.7], p["counter"], children=[
        mesh("Top", "Cube", p["counter_top"], [0, 0.52, 0], [1.7, 0.05, 0.8])])
    till = obj("Register", [cx + 0.3, 1.05, cz], [0, 180, 0], layer=INTERACTABLE, components=[
        {"type": "InteractableRegister", "interactionTransform": {"ref": "Register/Stand Here"}},
        {"type": "BoxCollider", "center": [0, 0.15, 0], "size": [0.5, 0.35, 0.45]}],
        children=[
            obj("Till", components=[{"type": "Animator", "controller": "Register"},
                                    {"type": "AudioSource", "volume": 0.8, "clip": REGISTER_CLIP},
                                    {"type": "RegisterTrigger"}],
                children=[mesh("Base", "Cube", p["till"], [0, 0.08, 0], [0.42, 0.16, 0.4]),
                          mesh("Drawer", "Cube", shade(p["till"], 1.2), [0, 0.04, 0.18], [0.36, 0.08, 0.06]),
                          mesh("Keys", "Cube", [0.8, 0.78, 0.7, 1], [0, 0.19, 0.05], [0.32, 0.06, 0.2], [-20, 0, 0]),
                          mesh("Display", "Cube", [0.3, 0.5, 0.32, 1], [0, 0.3, -0.12], [0.22, 0.12, 0.04])]),
            obj("Stand Here", [0, -1.05, -0.85], [0, 0, 0]),
        ])
    return [counter, till]


def bed(room, lay):
    """The bed in the studio's north-east corner, lying along the north wall."""
    b = room["bed"]
    length, width, height = b["size"]
    x, z = round(lay.x1 - length / 2 - 0.1, 3), round(lay.z1 - width / 2 - 0.1, 3)
    parts = [
        mesh("Frame", "Cube", b["frame"], [0, height * 0.35, 0], [length, height * 0.7, width]),
        mesh("Mattress", "Cube", [0.86, 0.84, 0.8, 1], [0, height * 0.85, 0], [length - 0.08, height * 0.3, width - 0.06]),
        mesh("Blanket", "Cube", b["blanket"], [0.22, height + 0.01, 0], [length * 0.66, 0.04, width - 0.02]),
        mesh("Pillow", "Capsule", [0.93, 0.91, 0.87, 1], [-length / 2 + 0.3, height + 0.05, 0], [0.3, 0.1, width * 0.6], [90, 0, 0]),
    ]
    if b.get("headboard"):
        parts.append(mesh("Headboard", "Cube", b["frame"], [-length / 2 - 0.04, height + 0.35, 0], [0.08, 0.9, width + 0.04]))
    for i, (px, pz) in enumerate(b.get("posts", [])):
        parts.append(mesh(f"Post {i + 1}", "Cylinder", b["frame"], [px * length / 2, 1.0, pz * width / 2], [0.08, 1.0, 0.08]))
    if b.get("posts"):
        parts.append(mesh("Canopy", "Cube", b["blanket"], [0, 2.0, 0], [length + 0.08, 0.06, width + 0.08]))
    parts.append(obj("Stand Here", [-0.3, 0, -width / 2 - 0.5], [0, 0, 0]))
    return obj("Bed", [x, 0, z], layer=INTERACTABLE, components=[
        {"type": "InteractableBed", "interactionTransform": {"ref": "Bed/Stand Here"}},
        {"type": "BoxCollider", "center": [0, height / 2, 0], "size": [length, height, width]},
        # tall enough that its top is no step the navigation could climb onto
        {"type": "NavMeshSource", "shape": "Box", "size": [length + 0.1, 1.2, width + 0.1], "area": "Not Walkable"}],
        children=parts)


def act_manager(room, lay):
    """The act: clock, catalogue, spawner with this act's crowd and bills, the UI and the save;
    the spawn point out on the street and the entrance walk through the door."""
    crowd = room["crowd"]
    x0, dz = lay.x0, lay.door_z
    return obj("Act Manager", components=[
        {"type": "DayCycle", "secondsPerDay": 300, "sceneStartDate": room["date"]},
        {"type": "ActManager"},
        {"type": "AIAgentStorage"},
        {"type": "AgentSpawner", "agentSpawnLocation": {"ref": "Act Manager/Spawn Point"},
         "minSpawnInterval": crowd["interval"][0], "maxSpawnInterval": crowd["interval"][1],
         "customerCapacity": crowd["capacity"],
         "baseCustomerCategory": crowd["base"], "firstCustomerCategory": crowd["first"],
         "secondCustomerCategory": crowd["second"],
         "waitForFirstPainting": True, "taxIcon": "UI/AlertImage",
         "taxAlertTitle": "Economy", "taxAlertText": room["bills_text"],
         "playerExpenses": [{"name": n, "amount": a} for n, a in room["expenses"]]},
        {"type": "ActUILoader"},
        # a continued game is restored here, and every act start is saved
        {"type": "SaveOnSceneLoad"}] + room.get("trackers", []) + act_teaching(room["name"]),
        children=[
            obj("Spawn Point", [x0 - 4.2, 0, dz], [0, 90, 0]),
            obj("Entrance Path", components=[{"type": "NavPath", "path": [
                {"ref": "Act Manager/Entrance Path/Outside"},
                {"ref": "Act Manager/Entrance Path/Doorway"},
                {"ref": "Act Manager/Entrance Path/Inside"}]}],
                children=[obj("Outside", [x0 - 2.0, 0, dz]), obj("Doorway", [x0 - 0.1, 0, dz]),
                          obj("Inside", [x0 + 1.4, 0, round(dz + 0.9, 3)])]),
        ])


def brushmonger(lay):
    return obj("Brushmonger", [round(lay.xp + 1.1, 3), 0, round(lay.z0 + 2.0, 3)], [0, 200, 0], tag="Player",
               layer=CHARACTERS, components=[
        {"type": "NavMeshAgent", "speed": 2.0, "angularSpeed": 540, "acceleration": 10, "stoppingDistance": 0.05,
         "radius": 0.3, "height": 1.8},
        {"type": "NavMeshObstacle", "enabled": False, "center": [0, 0.9, 0], "size": [0.6, 1.8, 0.6]},
        {"type": "AgentActionSystem"},
        {"type": "MainCharacterController"},
        {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.3, "height": 1.8},
        {"type": "KinematicBody"}],
        children=[artist_with_sounds()])


def build_act(room):
    lay = Layout(room)
    objects = [
        camera_rig(room, lay),
        obj("Sun", rotation=room["sun"]["rotation"], components=[dict({"type": "Light"}, **room["sun"]["light"])]),
        obj("Navigation", components=[{"type": "NavMeshSettings", "agentRadius": 0.3, "agentHeight": 1.8, "cellSize": 0.1}]),
        floors(room, lay),
        shell(room, lay),
        street_door(room, lay),
        back_door(room, lay),
        gallery_walls(room, lay),
        easel(room, lay),
    ]
    objects += register(room, lay)
    objects.append(bed(room, lay))
    objects += room["props"](room, lay)
    objects.append(act_manager(room, lay))
    objects.append(obj("Exit", [round(lay.x0 + 0.7, 3), 0, lay.door_z], tag="Exit", components=[{"type": "Exit"}]))
    objects.append(brushmonger(lay))
    if room.get("steady_pen"): objects.append(unlock_object("Steady Pen Unlock", lazy_unlock()))
    objects.append(music_manager())
    objects.append(music_control(room["name"]))
    objects.append(ambience())
    return {"objects": objects}


# --- progression -------------------------------------------------------------------------------

def basic_tracker(faction1, faction2):
    """An act two: each faction's fame at 0.7 brings that faction's letter writer."""
    return {"type": "BasicProgressionTracker", "loseSceneName": "ActLoseBroke", "progressSprite": "UI/NotificationImage",
            "fameForProgression": 0.7, "faction1": faction1, "faction2": faction2, "useTwoAgents": True,
            "agentName": faction1, "agentNameAdditional": faction2}


def win_tracker(faction, act):
    """A final act: the faction's fame above 0.9 sets off the euphoria and the win."""
    return {"type": "WinProgressionTracker", "faction": faction, "fameTarget": 0.9,
            "winLevelName": f"ActWin{act}", "loseLevelName": "ActLoseBroke",
            "achievementToTrigger": f"CompleteAct{act.replace('.', '_')}"}


# --- furniture ------------------------------------------------------------------------------------

def plant(name, position, pot, leaves, height=1.0):
    x, z = position
    return obj(name, [x, 0, z], components=[
        {"type": "NavMeshSource", "shape": "Box", "size": [0.5, height, 0.5], "area": "Not Walkable"}],
        children=[mesh("Pot", "Cylinder", pot, [0, 0.2, 0], [0.4, 0.2, 0.4]),
                  mesh("Leaves", "Sphere", leaves, [0, 0.35 + height * 0.4, 0], [0.7, height * 0.8, 0.7])])


def tall_plant(name, position, pot, leaves):
    """A palm in an urn: a stem and three crowns."""
    x, z = position
    return obj(name, [x, 0, z], components=[
        {"type": "NavMeshSource", "shape": "Box", "size": [0.6, 2.0, 0.6], "area": "Not Walkable"}],
        children=[mesh("Urn", "Cylinder", pot, [0, 0.3, 0], [0.5, 0.3, 0.5]),
                  mesh("Stem", "Cylinder", [0.42, 0.34, 0.24, 1], [0, 1.0, 0], [0.06, 0.6, 0.06]),
                  mesh("Crown A", "Sphere", leaves, [0, 1.7, 0], [0.9, 0.35, 0.9]),
                  mesh("Crown B", "Sphere", shade(leaves, 0.85), [0.15, 1.45, 0.1], [0.7, 0.3, 0.7]),
                  mesh("Crown C", "Sphere", shade(leaves, 1.1), [-0.12, 1.95, -0.05], [0.5, 0.25, 0.5])])


def bench(name, position, size, seat, legs=None):
    """A seat: a solid footprint with a cushion and, if given, darker legs."""
    x, z = position
    w, h, d = size
    children = [mesh("Seat", "Cube", seat, [0, h - 0.06, 0], [w, 0.12, d])]
    leg = legs or shade(seat, 0.6)
    for i, (sx, sz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
        children.append(mesh(f"Leg {i + 1}", "Cube", leg, [sx * (w / 2 - 0.06), (h - 0.12) / 2, sz * (d / 2 - 0.06)],
                             [0.06, h - 0.12, 0.06]))
    return obj(name, [x, 0, z], components=[
        {"type": "NavMeshSource", "shape": "Box", "size": [w, h, d], "area": "Not Walkable"},
        {"type": "BoxCollider", "center": [0, h / 2, 0], "size": [w, h, d]}], children=children)


def sofa(name, position, width, color):
    x, z = position
    return obj(name, [x, 0, z], components=[
        {"type": "NavMeshSource", "shape": "Box", "size": [width, 0.8, 0.9], "area": "Not Walkable"},
        {"type": "BoxCollider", "center": [0, 0.4, 0], "size": [width, 0.8, 0.9]}],
        children=[mesh("Base", "Cube", shade(color, 0.85), [0, 0.2, 0], [width, 0.4, 0.9]),
                  mesh("Cushion", "Cube", color, [0, 0.45, -0.05], [width - 0.3, 0.12, 0.7]),
                  mesh("Back", "Cube", color, [0, 0.6, 0.35], [width, 0.5, 0.2]),
                  mesh("Arm Left", "Cube", shade(color, 0.9), [-width / 2 + 0.1, 0.5, 0], [0.2, 0.3, 0.9]),
                  mesh("Arm Right", "Cube", shade(color, 0.9), [width / 2 - 0.1, 0.5, 0], [0.2, 0.3, 0.9])])


def plinth(name, position, color, top, top_mesh="Sphere", top_scale=(0.4, 0.4, 0.4)):
    """A sculpture on a plinth."""
    x, z = position
    return obj(name, [x, 0, z], components=[
        {"type": "NavMeshSource", "shape": "Box", "size": [0.6, 1.0, 0.6], "area": "Not Walkable"},
        {"type": "BoxCollider", "center": [0, 0.5, 0], "size": [0.6, 1.0, 0.6]}],
        children=[mesh("Block", "Cube", color, [0, 0.5, 0], [0.55, 1.0, 0.55]),
                  mesh("Sculpture", top_mesh, top, [0, 1.0 + top_scale[1] / 2, 0], list(top_scale))])


def pendant(name, position, shade_color, height, drop=0.9):
    """A lamp hanging from the ceiling: a cord and a shade."""
    x, z = position
    return obj(name, [x, height, z], children=[
        mesh("Cord", "Cylinder", [0.2, 0.2, 0.2, 1], [0, -drop / 2, 0], [0.02, drop / 2, 0.02]),
        mesh("Shade", "Cylinder", shade_color, [0, -drop, 0], [0.4, 0.12, 0.4]),
        mesh("Bulb", "Sphere", [0.98, 0.94, 0.8, 1], [0, -drop - 0.1, 0], [0.14, 0.14, 0.14])])


def seams(name, x0, x1, z0, z1, color, step, along_x=True):
    """Thin lines across a floor: boards, tiles or the joints of polished concrete."""
    lines = []
    i = 0
    if along_x:
        z = z0 + step
        while z < z1 - 0.05:
            lines.append(mesh(f"Seam {i}", "Cube", color, [(x0 + x1) / 2, 0.003, round(z, 3)], [x1 - x0, 0.004, 0.02]))
            z += step
            i += 1
    else:
        x = x0 + step
        while x < x1 - 0.05:
            lines.append(mesh(f"Seam {i}", "Cube", color, [round(x, 3), 0.003, (z0 + z1) / 2], [0.02, 0.004, z1 - z0]))
            x += step
            i += 1
    return obj(name, children=lines)


def checker(name, x0, x1, z0, z1, color, step):
    """Every other tile of a floor in a second colour."""
    tiles = []
    nx, nz = int((x1 - x0) / step), int((z1 - z0) / step)
    for i in range(nx):
        for j in range(nz):
            if (i + j) % 2 == 0:
                tiles.append(mesh(f"Tile {i}.{j}", "Cube", color,
                                  r3([x0 + (i + 0.5) * step, 0.002, z0 + (j + 0.5) * step]), [step, 0.003, step]))
    return obj(name, children=tiles)


def column(name, position, height, color, radius=0.3, square=False):
    x, z = position
    parts = [mesh("Shaft", "Cube" if square else "Cylinder", color, [0, height / 2, 0],
                  [radius * 2, height if square else height / 2, radius * 2])]
    return obj(name, [x, 0, z], components=[
        {"type": "NavMeshSource", "shape": "Box", "size": [radius * 2 + 0.1, height, radius * 2 + 0.1], "area": "Not Walkable"},
        {"type": "BoxCollider", "center": [0, height / 2, 0], "size": [radius * 2, height, radius * 2]}], children=parts)


def studio_kit(lay, table, jars):
    """The paint table and the stack of blank canvases of every studio."""
    return [
        solid("Paint Table", [round(lay.x1 - 1.6, 3), 0.4, round(lay.z0 + 2.6, 3)], [1.2, 0.8, 0.6], table, children=[
            mesh("Jar A", "Cylinder", jars[0], [-0.3, 0.48, 0], [0.12, 0.08, 0.12]),
            mesh("Jar B", "Cylinder", jars[1], [0.0, 0.48, 0.1], [0.1, 0.07, 0.1]),
            mesh("Rag", "Cube", jars[2], [0.3, 0.41, -0.05], [0.3, 0.02, 0.25])]),
        solid("Canvas Stack", [round(lay.x1 - 0.3, 3), 0.45, round(lay.z0 + 3.6, 3)], [0.3, 0.9, 1.1], LINEN),
    ]


JARS = ([0.35, 0.45, 0.6, 1], [0.75, 0.62, 0.3, 1], [0.6, 0.3, 0.28, 1])


# --- Act 2.1: a loft upstairs in town, for the avant-garde -------------------------------------

def loft_props(room, lay):
    p = room["palette"]
    stairs = [mesh(f"Step {i}", "Cube", [0.5, 0.47, 0.44, 1], [lay.x0 - 3.0 - 0.0, -0.18 * (i + 1), lay.z0 - 0.7 - 0.3 * i],
                   [2.4, 0.18, 0.3]) for i in range(4)]
    return [
        obj("Stairwell", children=stairs + [
            mesh("Rail", "Cube", p["metal"], [lay.x0 - 3.0, 0.95, lay.z0 + 3.5], [4.4, 0.05, 0.05]),
            mesh("Rail Post A", "Cube", p["metal"], [lay.x0 - 4.9, 0.48, lay.z0 + 3.5], [0.05, 0.95, 0.05]),
            mesh("Rail Post B", "Cube", p["metal"], [lay.x0 - 1.1, 0.48, lay.z0 + 3.5], [0.05, 0.95, 0.05])]),
        sofa("Sofa", [-2.8, 1.0], 2.0, [0.36, 0.42, 0.44, 1]),
        solid("Low Table", [-2.8, 0.2, -0.2], [1.0, 0.4, 0.5], [0.3, 0.22, 0.16, 1]),
        plinth("Plinth", [-5.6, -0.6], [0.82, 0.8, 0.76, 1], [0.28, 0.3, 0.34, 1], "Cube", (0.24, 0.5, 0.24)),
        plant("Fig", [lay.x0 + 0.5, lay.z1 - 0.5], [0.42, 0.3, 0.24, 1], [0.33, 0.48, 0.3, 1], 1.4),
        plant("Fern", [lay.xp - 0.5, lay.z0 + 0.6], [0.3, 0.3, 0.32, 1], [0.38, 0.52, 0.34, 1], 0.8),
        pendant("Lamp West", [-4.2, 0.4], [0.2, 0.22, 0.24, 1], 3.3),
        pendant("Lamp East", [-1.0, 0.4], [0.2, 0.22, 0.24, 1], 3.3),
        solid("Work Bench", [round(lay.x1 - 0.45, 3), 0.45, round(lay.z0 + 5.2, 3)], [0.7, 0.9, 1.2], [0.45, 0.34, 0.24, 1]),
    ] + studio_kit(lay, [0.55, 0.42, 0.3, 1], JARS)


LOFT = {
    "name": "Act2.1", "steady_pen": True, "trackers": [basic_tracker("Minimalist", "Expressionist")],
    "date": "2007-09-02",
    "size": (14.0, 9.0, 3.4), "studio": 4.6, "hanging": (-0.6, 2.8),
    "sky": [0.7, 0.76, 0.82, 1],
    "sun": {"rotation": [42, -18, 0], "light": {"color": [1, 0.94, 0.84, 1], "intensity": 0.85, "ambient": [0.52, 0.52, 0.56, 1]}},
    "palette": {"wall": [0.87, 0.85, 0.8, 1], "east": [0.7, 0.54, 0.46, 1], "hanging": [0.8, 0.8, 0.78, 1],
                "trim": [0.34, 0.34, 0.36, 1], "skirting": [0.3, 0.3, 0.32, 1], "door": [0.32, 0.34, 0.36, 1],
                "metal": [0.22, 0.23, 0.25, 1], "easel": [0.66, 0.5, 0.33, 1], "counter": [0.28, 0.29, 0.31, 1],
                "counter_top": [0.55, 0.42, 0.3, 1], "till": [0.35, 0.38, 0.36, 1]},
    "gallery_floor": ("Wood", [0.44, 0.33, 0.24, 1]), "studio_floor": ("Stone", [0.56, 0.56, 0.55, 1]),
    "floor_marks": [seams("Board Seams", -7.0, 2.2, -4.5, 4.5, [0.34, 0.25, 0.18, 1], 0.35)],
    "outside": {"name": "Landing", "color": [0.5, 0.48, 0.45, 1], "verge": [0.42, 0.41, 0.4, 1]},
    "windows": [(3.4, 1.8, 1.5, 1.9), (5.5, 1.8, 1.5, 1.9), (1.2, 2.75, 1.0, 0.6)],
    "frames": [[0.18, 0.18, 0.2, 1], [0.86, 0.84, 0.8, 1]],
    "north_slots": [-5.8, -4.2, -2.6, -1.0],
    "west_slots": [3.0, 1.1],
    "hanging_slots": [2.0, 0.4],
    "bed": {"size": (2.0, 1.3, 0.45), "frame": [0.4, 0.3, 0.22, 1], "blanket": [0.52, 0.36, 0.3, 1]},
    "easel": (3.9, 0.4),
    "props": loft_props,
    "crowd": {"base": "Pleb", "first": "Minimalist", "second": "Expressionist", "interval": (15, 35), "capacity": 6},
    "bills_text": "Bills inbound! Rent for the loft and materials are paid at nine tonight.",
    "expenses": [("Rent", 35), ("Paint and canvas", 20), ("Lighting", 5)],
}


# --- Act 2.2: a bright boutique for design and old money ----------------------------------------

def boutique_props(room, lay):
    p = room["palette"]
    return [
        bench("Velvet Bench", [-3.0, 0.4], (1.8, 0.45, 0.5), [0.46, 0.24, 0.28, 1], [0.62, 0.5, 0.3, 1]),
        solid("Display Table", [-3.0, 0.38, -1.6], [1.2, 0.76, 0.6], [0.9, 0.88, 0.84, 1], children=[
            mesh("Vase", "Cylinder", [0.36, 0.52, 0.58, 1], [-0.3, 0.5, 0], [0.14, 0.12, 0.14]),
            mesh("Books", "Cube", [0.66, 0.56, 0.4, 1], [0.25, 0.42, 0], [0.3, 0.08, 0.22])]),
        tall_plant("Palm West", [lay.x0 + 0.55, lay.z1 - 0.55], [0.86, 0.84, 0.8, 1], [0.34, 0.5, 0.34, 1]),
        tall_plant("Palm Door", [lay.x0 + 0.55, lay.z0 + 3.3], [0.86, 0.84, 0.8, 1], [0.36, 0.52, 0.36, 1]),
        obj("Track Lights", children=[mesh(f"Spot {i}", "Cylinder", p["metal"], [x, 3.1, lay.z1 - 1.0], [0.12, 0.1, 0.12])
                                      for i, x in enumerate((-5.8, -4.1, -2.4, -0.7, 1.0))] +
            [mesh("Track", "Cube", p["metal"], [-2.4, 3.2, lay.z1 - 1.0], [8.4, 0.04, 0.06])]),
        mesh("Awning", "Cube", [0.36, 0.5, 0.5, 1], [lay.x0 - 0.6, 2.45, lay.door_z], [0.8, 0.05, 1.6], [0, 0, -12]),
        solid("Dresser", [round(lay.x1 - 0.35, 3), 0.45, round(lay.z1 - 2.5, 3)], [0.6, 0.9, 0.9], [0.72, 0.6, 0.44, 1]),
        plant("Orchid", [lay.xp - 0.5, lay.z0 + 0.6], [0.88, 0.86, 0.82, 1], [0.62, 0.5, 0.6, 1], 0.6),
    ] + studio_kit(lay, [0.72, 0.6, 0.44, 1], JARS)


BOUTIQUE = {
    "name": "Act2.2", "steady_pen": True, "trackers": [basic_tracker("Designer", "Aristocrat")],
    "date": "2007-09-02",
    "size": (14.0, 9.0, 3.4), "studio": 4.4, "hanging": (-0.6, 2.8),
    "sky": [0.76, 0.84, 0.9, 1],
    "sun": {"rotation": [48, -10, 0], "light": {"color": [1, 0.96, 0.88, 1], "intensity": 0.9, "ambient": [0.58, 0.58, 0.6, 1]}},
    "palette": {"wall": [0.9, 0.88, 0.83, 1], "east": [0.78, 0.82, 0.8, 1], "hanging": [0.78, 0.82, 0.8, 1],
                "trim": [0.8, 0.76, 0.68, 1], "skirting": [0.72, 0.66, 0.55, 1], "door": [0.36, 0.5, 0.5, 1],
                "metal": [0.72, 0.6, 0.36, 1], "easel": [0.72, 0.6, 0.44, 1], "counter": [0.9, 0.88, 0.84, 1],
                "counter_top": [0.72, 0.6, 0.44, 1], "till": [0.42, 0.44, 0.42, 1]},
    "gallery_floor": ("Wood", [0.74, 0.6, 0.42, 1]), "studio_floor": ("Carpet", [0.66, 0.64, 0.6, 1]),
    "floor_marks": [seams("Parquet Seams", -7.0, 2.4, -4.5, 4.5, [0.62, 0.49, 0.34, 1], 0.6),
                    seams("Parquet Joints", -7.0, 2.4, -4.5, 4.5, [0.62, 0.49, 0.34, 1], 1.2, along_x=False)],
    "outside": {"name": "Pavement", "color": [0.6, 0.58, 0.55, 1], "verge": [0.5, 0.52, 0.46, 1]},
    "windows": [(3.6, 1.75, 1.6, 1.9), (5.6, 1.75, 1.4, 1.9)],
    "frames": [[0.72, 0.58, 0.3, 1], [0.9, 0.88, 0.84, 1]],
    "north_slots": [-5.8, -4.1, -2.4, -0.7, 1.0],
    "west_slots": [3.2, 1.4],
    "hanging_slots": [2.0, 0.4],
    "bed": {"size": (2.1, 1.5, 0.55), "frame": [0.72, 0.6, 0.44, 1], "blanket": [0.36, 0.5, 0.5, 1], "headboard": True},
    "easel": (4.0, 0.3),
    "props": boutique_props,
    "crowd": {"base": "Pleb", "first": "Designer", "second": "Aristocrat", "interval": (15, 35), "capacity": 6},
    "bills_text": "Bills inbound! The boutique's rent and materials are paid at nine tonight.",
    "expenses": [("Rent", 40), ("Paint and canvas", 20), ("Flowers", 5)],
}


# --- Act 3.1: a white-cube hall ------------------------------------------------------------------

def cube_props(room, lay):
    p = room["palette"]
    return [
        bench("Bench", [-3.2, 0.6], (2.4, 0.42, 0.5), [0.78, 0.78, 0.76, 1], [0.6, 0.6, 0.6, 1]),
        plinth("Plinth", [-6.4, -1.2], [0.88, 0.88, 0.86, 1], [0.7, 0.7, 0.72, 1], "Sphere", (0.36, 0.36, 0.36)),
        plinth("Cube Plinth", [-0.6, -2.2], [0.86, 0.86, 0.84, 1], [0.36, 0.36, 0.38, 1], "Cube", (0.45, 0.45, 0.45)),
        solid("Shelf", [round(lay.x1 - 0.3, 3), 0.6, round(lay.z1 - 2.8, 3)], [0.4, 1.2, 1.2], [0.84, 0.84, 0.82, 1]),
    ] + studio_kit(lay, [0.82, 0.82, 0.8, 1], JARS)


WHITE_CUBE = {
    "name": "Act3.1", "trackers": [win_tracker("Minimalist", "3.1")],
    "date": "2008-03-02",
    "size": (17.0, 10.0, 4.0), "studio": 4.6, "hanging": (-1.0, 3.4),
    "sky": [0.82, 0.85, 0.88, 1],
    "view": {"y": 11.6, "back": 7.6, "pitch": 42},
    "sun": {"rotation": [55, -8, 0], "light": {"color": [0.98, 0.97, 0.94, 1], "intensity": 0.82, "ambient": [0.64, 0.64, 0.66, 1]}},
    "palette": {"wall": [0.9, 0.9, 0.88, 1], "hanging": [0.9, 0.9, 0.88, 1], "trim": [0.8, 0.8, 0.78, 1],
                "skirting": [0.82, 0.82, 0.8, 1], "door": [0.84, 0.84, 0.82, 1], "metal": [0.6, 0.6, 0.6, 1],
                "easel": [0.78, 0.76, 0.72, 1], "counter": [0.86, 0.86, 0.84, 1], "counter_top": [0.7, 0.7, 0.7, 1],
                "till": [0.5, 0.5, 0.52, 1]},
    "gallery_floor": ("Stone", [0.74, 0.74, 0.72, 1]), "studio_floor": ("Wood", [0.7, 0.66, 0.6, 1]),
    "floor_marks": [seams("Joints", -8.5, 3.7, -5.0, 5.0, [0.66, 0.66, 0.64, 1], 2.5, along_x=False),
                    seams("Joints Across", -8.5, 3.7, -5.0, 5.0, [0.66, 0.66, 0.64, 1], 2.5)],
    "outside": {"name": "Forecourt", "color": [0.68, 0.68, 0.66, 1], "verge": [0.56, 0.58, 0.52, 1]},
    "windows": [(5.2, 2.2, 1.2, 2.6), (7.1, 2.2, 1.2, 2.6), (-6.1, 3.45, 2.6, 0.6), (-2.5, 3.45, 2.6, 0.6),
                (1.1, 3.45, 2.6, 0.6)],
    "frames": [[0.26, 0.26, 0.27, 1], [0.66, 0.6, 0.5, 1]],
    "north_slots": [-7.0, -5.2, -3.4, -1.6, 0.2, 2.0],
    "west_slots": [3.4, 1.4],
    "hanging_slots": [2.4, 0.6],
    "bed": {"size": (2.1, 1.5, 0.4), "frame": [0.7, 0.7, 0.7, 1], "blanket": [0.84, 0.84, 0.82, 1]},
    "easel": (5.4, 0.8),
    "props": cube_props,
    "crowd": {"base": "Hipster", "first": "Minimalist", "second": "Expressionist", "interval": (14, 30), "capacity": 7},
    "bills_text": "Bills inbound! The hall's rent, insurance and materials are paid at nine tonight.",
    "expenses": [("Rent", 60), ("Paint and canvas", 25), ("Insurance", 15)],
}


# --- Act 3.2: a loud warehouse ------------------------------------------------------------------

def warehouse_props(room, lay):
    p = room["palette"]
    splashes = []
    colours = ([0.72, 0.3, 0.24, 1], [0.24, 0.44, 0.62, 1], [0.82, 0.66, 0.24, 1], [0.3, 0.56, 0.38, 1])
    spots = ((-6.5, -2.5), (-4.0, 1.8), (-1.5, -3.2), (0.9, 2.4), (-7.8, 2.6), (2.6, -1.0), (-3.0, -1.0))
    for i, (x, z) in enumerate(spots):
        splashes.append(mesh(f"Splash {i}", "Cylinder", colours[i % 4], [x, 0.004, z], [0.5 + 0.1 * (i % 3), 0.003, 0.4]))
    return [
        obj("Paint Splashes", children=splashes),
        column("Column A", [-5.0, 0.2], lay.h, p["metal"], 0.16, square=True),
        column("Column B", [-0.6, 0.2], lay.h, p["metal"], 0.16, square=True),
        sofa("Sofa", [-2.8, 2.6], 2.4, [0.62, 0.34, 0.26, 1]),
        obj("Crates", [1.8, 0, round(lay.z0 + 0.8, 3)], components=[
            {"type": "NavMeshSource", "shape": "Box", "size": [1.4, 1.2, 0.8], "area": "Not Walkable"}],
            children=[mesh("Crate A", "Cube", [0.56, 0.44, 0.3, 1], [-0.3, 0.3, 0], [0.7, 0.6, 0.7]),
                      mesh("Crate B", "Cube", [0.5, 0.4, 0.28, 1], [0.35, 0.25, 0.05], [0.6, 0.5, 0.6]),
                      mesh("Crate C", "Cube", [0.6, 0.48, 0.32, 1], [-0.25, 0.85, 0.05], [0.5, 0.5, 0.5], [0, 20, 0])]),
        plinth("Plinth", [-7.4, -1.6], [0.5, 0.5, 0.5, 1], [0.8, 0.44, 0.3, 1], "Capsule", (0.3, 0.5, 0.3)),
        pendant("Lamp A", [-6.2, 0.0], [0.82, 0.66, 0.24, 1], lay.h, 1.0),
        pendant("Lamp B", [-3.4, 0.0], [0.24, 0.44, 0.62, 1], lay.h, 1.0),
        pendant("Lamp C", [0.6, 0.0], [0.72, 0.3, 0.24, 1], lay.h, 1.0),
        obj("Roller Door", [lay.x1 - 0.08, 0, lay.z0 + 4.2], children=[
            mesh("Shutter", "Cube", [0.46, 0.5, 0.5, 1], [0, 1.5, 0], [0.04, 3.0, 2.6])] +
            [mesh(f"Slat {i}", "Cube", [0.38, 0.42, 0.42, 1], [-0.03, 0.2 + 0.3 * i, 0], [0.02, 0.03, 2.6]) for i in range(10)]),
    ] + studio_kit(lay, [0.5, 0.4, 0.3, 1], JARS)


WAREHOUSE = {
    "name": "Act3.2", "trackers": [win_tracker("Expressionist", "3.2")],
    "date": "2008-03-02",
    "size": (18.0, 11.0, 4.6), "studio": 4.8, "hanging": (-1.4, 3.8),
    "sky": [0.68, 0.72, 0.76, 1],
    "view": {"y": 12.4, "back": 8.2, "pitch": 42},
    "sun": {"rotation": [40, -22, 0], "light": {"color": [1, 0.9, 0.76, 1], "intensity": 0.85, "ambient": [0.52, 0.5, 0.52, 1]}},
    "palette": {"wall": [0.78, 0.72, 0.64, 1], "east": [0.5, 0.6, 0.6, 1], "hanging": [0.76, 0.56, 0.34, 1],
                "trim": [0.4, 0.38, 0.36, 1], "skirting": [0.3, 0.3, 0.3, 1], "door": [0.6, 0.3, 0.24, 1],
                "metal": [0.3, 0.32, 0.34, 1], "easel": [0.6, 0.46, 0.3, 1], "counter": [0.36, 0.5, 0.52, 1],
                "counter_top": [0.5, 0.4, 0.3, 1], "till": [0.36, 0.38, 0.36, 1]},
    "gallery_floor": ("Stone", [0.54, 0.54, 0.52, 1]), "studio_floor": ("Wood", [0.5, 0.38, 0.27, 1]),
    "floor_marks": [seams("Slabs", -9.0, 3.8, -5.5, 5.5, [0.46, 0.46, 0.44, 1], 3.0, along_x=False)],
    "outside": {"name": "Yard", "color": [0.52, 0.5, 0.47, 1], "verge": [0.46, 0.45, 0.42, 1]},
    "windows": [(5.6, 2.6, 1.8, 2.4), (7.8, 2.6, 1.6, 2.4), (-3.0, 3.8, 4.0, 0.9), (1.8, 3.8, 3.0, 0.9)],
    "frames": [[0.2, 0.2, 0.22, 1], [0.72, 0.3, 0.24, 1], [0.24, 0.44, 0.62, 1]],
    "north_slots": [-7.4, -5.7, -4.0, -2.3, -0.6, 1.1, 2.8],
    "west_slots": [3.8, 1.8],
    "hanging_slots": [2.8, 1.2, -0.4],
    "bed": {"size": (2.1, 1.6, 0.45), "frame": [0.5, 0.4, 0.3, 1], "blanket": [0.72, 0.3, 0.24, 1], "headboard": True},
    "easel": (5.8, 0.6),
    "props": warehouse_props,
    "crowd": {"base": "Hipster", "first": "Expressionist", "second": "Minimalist", "interval": (14, 30), "capacity": 7},
    "bills_text": "Bills inbound! The warehouse's rent, heating and materials are paid at nine tonight.",
    "expenses": [("Rent", 55), ("Paint and canvas", 30), ("Heating", 15)],
}


# --- Act 3.3: a designer's tower room in a castle --------------------------------------------------

def tower_props(room, lay):
    p = room["palette"]
    stones = []
    for i in range(6):
        stones.append(mesh(f"Course {i}", "Cube", shade(p["wall"], 0.9), [0, 0.5 + 0.6 * i, lay.z1 - 0.005],
                           [lay.w, 0.03, 0.02]))
    merlons = []
    x = lay.x0 - 0.1
    while x < lay.x1:
        merlons.append(mesh(f"North {len(merlons)}", "Cube", p["wall"], r3([x + 0.25, lay.h + 0.25, lay.z1 + 0.1]), [0.5, 0.5, 0.2]))
        x += 1.0
    z = lay.z0
    while z < lay.z1:
        merlons.append(mesh(f"East {len(merlons)}", "Cube", p["wall"], r3([lay.x1 + 0.1, lay.h + 0.25, z + 0.25]), [0.2, 0.5, 0.5]))
        z += 1.0
    return [
        obj("Battlements", children=merlons),
        obj("Stone Courses", children=stones),
        column("Column A", [-4.4, 0.3], lay.h, shade(p["wall"], 1.05), 0.28),
        sofa("Designer Sofa", [-2.2, 1.8], 2.2, [0.3, 0.42, 0.5, 1]),
        obj("Egg Chair", [-6.2, 0, -0.6], components=[
            {"type": "NavMeshSource", "shape": "Box", "size": [0.9, 1.2, 0.9], "area": "Not Walkable"}],
            children=[mesh("Shell", "Sphere", [0.86, 0.84, 0.8, 1], [0, 0.75, 0], [0.9, 1.0, 0.9]),
                      mesh("Seat", "Sphere", [0.72, 0.36, 0.3, 1], [0, 0.62, -0.12], [0.62, 0.5, 0.5]),
                      mesh("Stand", "Cylinder", [0.3, 0.3, 0.32, 1], [0, 0.12, 0], [0.5, 0.12, 0.5])]),
        obj("Round Rug", [-2.4, 0.004, -0.6], children=[
            mesh("Rug", "Cylinder", [0.64, 0.58, 0.5, 1], [0, 0, 0], [3.0, 0.004, 3.0]),
            mesh("Ring", "Cylinder", [0.5, 0.36, 0.3, 1], [0, 0.002, 0], [2.4, 0.004, 2.4]),
            mesh("Centre", "Cylinder", [0.64, 0.58, 0.5, 1], [0, 0.004, 0], [2.1, 0.004, 2.1])]),
        plinth("Plinth", [-0.4, -2.6], [0.3, 0.3, 0.32, 1], [0.72, 0.58, 0.3, 1], "Sphere", (0.3, 0.5, 0.3)),
        tall_plant("Olive", [lay.x0 + 0.6, lay.z1 - 0.6], [0.5, 0.42, 0.36, 1], [0.44, 0.52, 0.38, 1]),
        pendant("Globe Lamp", [-2.4, -0.6], [0.86, 0.84, 0.8, 1], lay.h, 1.4),
        solid("Desk", [round(lay.x1 - 0.45, 3), 0.38, round(lay.z1 - 2.9, 3)], [0.7, 0.76, 1.4], [0.3, 0.3, 0.32, 1]),
    ] + studio_kit(lay, [0.58, 0.44, 0.3, 1], JARS)


TOWER = {
    "name": "Act3.3", "trackers": [win_tracker("Designer", "3.3")],
    "date": "2008-03-02",
    "size": (16.0, 10.0, 4.2), "studio": 4.6, "hanging": (-1.0, 3.4),
    "sky": [0.66, 0.74, 0.84, 1],
    "view": {"y": 11.2, "back": 7.4, "pitch": 42},
    "sun": {"rotation": [38, -14, 0], "light": {"color": [1, 0.92, 0.8, 1], "intensity": 0.88, "ambient": [0.5, 0.52, 0.58, 1]}},
    "palette": {"wall": [0.62, 0.62, 0.6, 1], "hanging": [0.84, 0.82, 0.78, 1], "trim": [0.5, 0.48, 0.45, 1],
                "skirting": [0.42, 0.4, 0.38, 1], "door": [0.4, 0.28, 0.2, 1], "metal": [0.3, 0.3, 0.32, 1],
                "easel": [0.3, 0.3, 0.32, 1], "counter": [0.3, 0.3, 0.32, 1], "counter_top": [0.58, 0.44, 0.3, 1],
                "till": [0.5, 0.5, 0.52, 1]},
    "gallery_floor": ("Wood", [0.5, 0.36, 0.25, 1]), "studio_floor": ("Carpet", [0.5, 0.56, 0.6, 1]),
    "floor_marks": [seams("Board Seams", -8.0, 3.2, -5.0, 5.0, [0.4, 0.28, 0.19, 1], 0.45, along_x=False)],
    "outside": {"name": "Stair Landing", "color": [0.56, 0.54, 0.5, 1], "verge": [0.46, 0.45, 0.42, 1]},
    "windows": [(4.8, 2.0, 0.9, 2.4), (6.6, 2.0, 0.9, 2.4), (-5.4, 3.4, 0.7, 0.9), (-0.9, 3.4, 0.7, 0.9)],
    "frames": [[0.3, 0.3, 0.32, 1], [0.82, 0.8, 0.76, 1], [0.72, 0.58, 0.3, 1]],
    "north_slots": [-6.6, -3.6, -2.0, 0.6, 2.2],
    "west_slots": [3.4, 1.5],
    "hanging_slots": [2.4, 0.6],
    "panel_slots": [([-4.4, 1.75, -0.02], [0, 0, 0])],
    "bed": {"size": (2.1, 1.6, 0.4), "frame": [0.3, 0.3, 0.32, 1], "blanket": [0.72, 0.36, 0.3, 1], "headboard": True},
    "easel": (5.0, 0.7),
    "props": tower_props,
    "crowd": {"base": "Hipster", "first": "Designer", "second": "Aristocrat", "interval": (14, 30), "capacity": 7},
    "bills_text": "Bills inbound! The tower's lease, the stair lift and materials are paid at nine tonight.",
    "expenses": [("Lease", 60), ("Paint and canvas", 25), ("Stair lift", 15)],
}


# --- Act 3.4: a marble salon ----------------------------------------------------------------------

def salon_props(room, lay):
    p = room["palette"]
    gilt = p["metal"]
    panel = [0.74, 0.66, 0.54, 1]
    wainscot = [mesh("North", "Cube", panel, [(lay.x0 + lay.x1) / 2, 0.45, lay.z1 - 0.01], [lay.w, 0.9, 0.02]),
                mesh("North Rail", "Cube", gilt, [(lay.x0 + lay.x1) / 2, 0.92, lay.z1 - 0.02], [lay.w, 0.05, 0.04]),
                mesh("West", "Cube", panel, [lay.x0 + 0.01, 0.45, (lay.door_z + 0.6 + lay.z1) / 2],
                     [0.02, 0.9, lay.z1 - lay.door_z - 0.6]),
                mesh("West Rail", "Cube", gilt, [lay.x0 + 0.02, 0.92, (lay.door_z + 0.6 + lay.z1) / 2],
                     [0.04, 0.05, lay.z1 - lay.door_z - 0.6])]
    drops = [mesh(f"Drop {i}", "Sphere", [0.96, 0.92, 0.8, 1], [0.5 * ((i % 3) - 1), -0.5, 0.5 * ((i // 3) - 0.5)],
                  [0.14, 0.2, 0.14]) for i in range(6)]
    return [
        obj("Wainscot", children=wainscot),
        obj("Cornice", children=[mesh("Moulding", "Cube", gilt, [0, lay.h - 0.1, lay.z1 - 0.08], [lay.w, 0.12, 0.16])]),
        plinth("Urn West", [-6.0, -1.0], [0.9, 0.88, 0.82, 1], gilt, "Sphere", (0.34, 0.42, 0.34)),
        plinth("Urn East", [-0.2, -1.0], [0.9, 0.88, 0.82, 1], gilt, "Sphere", (0.34, 0.42, 0.34)),
        sofa("Settee", [-3.1, 2.0], 2.2, [0.44, 0.22, 0.28, 1]),
        bench("Ottoman", [-3.1, -1.2], (1.2, 0.45, 1.2), [0.36, 0.42, 0.34, 1], gilt),
        obj("Chandelier", [-3.1, lay.h, 0.4], children=[
            mesh("Chain", "Cylinder", gilt, [0, -0.4, 0], [0.03, 0.4, 0.03]),
            mesh("Hub", "Sphere", gilt, [0, -0.85, 0], [0.3, 0.2, 0.3]),
            obj("Drops", [0, -0.5, 0], children=drops)]),
        tall_plant("Palm North", [lay.x0 + 0.6, lay.z1 - 0.6], [0.86, 0.8, 0.66, 1], [0.32, 0.48, 0.32, 1]),
        tall_plant("Palm Hall", [lay.xp - 0.6, lay.z0 + 0.7], [0.86, 0.8, 0.66, 1], [0.34, 0.5, 0.34, 1]),
        plinth("Bust", [-8.0, -1.4], [0.9, 0.88, 0.82, 1], [0.86, 0.84, 0.8, 1], "Capsule", (0.3, 0.46, 0.26)),
        solid("Wardrobe", [round(lay.x1 - 0.35, 3), 1.1, round(lay.z1 - 2.8, 3)], [0.6, 2.2, 1.2], [0.5, 0.32, 0.22, 1], children=[
            mesh("Gilding", "Cube", gilt, [-0.31, 0.0, 0], [0.02, 1.8, 0.9])]),
    ] + studio_kit(lay, [0.5, 0.32, 0.22, 1], JARS)


SALON = {
    "name": "Act3.4", "trackers": [win_tracker("Aristocrat", "3.4")],
    "date": "2008-03-02",
    "size": (18.0, 11.0, 4.6), "studio": 5.0, "hanging": (-1.4, 3.8),
    "sky": [0.78, 0.8, 0.86, 1],
    "view": {"y": 12.4, "back": 8.2, "pitch": 42},
    "sun": {"rotation": [44, -16, 0], "light": {"color": [1, 0.93, 0.82, 1], "intensity": 0.9, "ambient": [0.58, 0.56, 0.58, 1]}},
    "palette": {"wall": [0.84, 0.78, 0.68, 1], "east": [0.62, 0.66, 0.58, 1], "hanging": [0.62, 0.66, 0.58, 1],
                "trim": [0.86, 0.82, 0.74, 1], "skirting": [0.7, 0.58, 0.36, 1], "door": [0.48, 0.3, 0.22, 1],
                "metal": [0.76, 0.62, 0.32, 1], "easel": [0.5, 0.32, 0.22, 1], "counter": [0.5, 0.32, 0.22, 1],
                "counter_top": [0.88, 0.86, 0.8, 1], "till": [0.66, 0.54, 0.32, 1]},
    "gallery_floor": ("Stone", [0.88, 0.86, 0.8, 1]), "studio_floor": ("Carpet", [0.5, 0.3, 0.3, 1]),
    "floor_marks": [checker("Marble Tiles", -9.0, 3.8, -5.5, 5.5, [0.7, 0.68, 0.64, 1], 1.0)],
    "outside": {"name": "Terrace", "color": [0.74, 0.72, 0.66, 1], "verge": [0.46, 0.52, 0.4, 1]},
    "windows": [(5.3, 2.2, 1.5, 2.8), (7.6, 2.2, 1.5, 2.8)],
    "frames": [[0.76, 0.62, 0.32, 1], [0.66, 0.5, 0.26, 1]],
    "north_slots": [-7.2, -5.1, -3.4, -1.7, 0.0, 1.7, 3.2],
    "west_slots": [3.9, 1.9],
    "hanging_slots": [2.8, 1.2, -0.4],
    "bed": {"size": (2.2, 1.7, 0.55), "frame": [0.5, 0.32, 0.22, 1], "blanket": [0.6, 0.26, 0.3, 1], "headboard": True,
            "posts": [(-1, -1), (1, -1), (-1, 1), (1, 1)]},
    "easel": (6.0, 0.6),
    "props": salon_props,
    "crowd": {"base": "Hipster", "first": "Aristocrat", "second": "Designer", "interval": (14, 30), "capacity": 7},
    "bills_text": "Bills inbound! The salon's rent, the staff and the gilding are paid at nine tonight.",
    "expenses": [("Rent", 70), ("Paint and canvas", 30), ("Staff", 20)],
}

ROOMS = [LOFT, BOUTIQUE, WHITE_CUBE, WAREHOUSE, TOWER, SALON]
