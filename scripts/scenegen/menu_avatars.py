"""The main menu's avatars: the three models beside the easel (one shown, by the avatar
button), the avatar button's portrait, the title emblem that follows the language, the pirate
dressing of the pirate language and the hidden code that switches to Zazevu's language."""
import copy

from parts import mesh, obj, rect
from people import ARTIST, VORLAN, ZAZEVU

AVATAR_CODE = "paintbrushes"    # the hidden code: a setting of the scene
EMBLEMS = [("Emblem", "Title"), ("Emblem Zazevu", "Title_Zazevu"), ("Emblem Japanese", "Title_Japanese"),
           ("Emblem Chinese", "Title_Chinese")]
PORTRAITS = ["UI/Avatars/Brushmonger", "UI/Avatars/Zazevu", "UI/Avatars/Vorlan"]


def _model(person, name):
    m = copy.deepcopy(person)
    m["name"] = name
    return m


def avatar_models():
    """The three avatars on one spot beside the easel; CharacterSwapper shows the chosen one."""
    names = ["Brushmonger", "Zazevu", "Vorlan"]
    models = [_model(p, n) for p, n in zip([ARTIST, ZAZEVU, VORLAN], names)]
    return obj("Avatars", [0.55, 0, 0.9], [0, 200, 0], components=[
        {"type": "CharacterSwapper", "models": [{"ref": "Avatars/" + n} for n in names]}], children=models)


def pirate_stuff():
    """Shown only in the pirate language: a flag on the back wall and a parrot on the easel."""
    green, red, beak, black, bone = [0.3, 0.62, 0.36, 1], [0.78, 0.25, 0.2, 1], [0.9, 0.72, 0.3, 1], [0.14, 0.13, 0.13, 1], [0.9, 0.87, 0.8, 1]
    return obj("Pirate Stuff", active=False, children=[
        mesh("Flag", "Cube", black, [4.0, 2.4, 3.07], [1.1, 0.7, 0.02]),
        mesh("Flag Skull", "Sphere", bone, [4.0, 2.46, 3.05], [0.22, 0.2, 0.02]),
        mesh("Flag Bones", "Cube", bone, [4.0, 2.24, 3.05], [0.5, 0.06, 0.02], [0, 0, 20]),
        mesh("Flag Bones 2", "Cube", bone, [4.0, 2.24, 3.05], [0.5, 0.06, 0.02], [0, 0, -20]),
        obj("Parrot", [1.7, 2.3, 0.55], [0, -150, 0], children=[
            mesh("Body", "Capsule", green, [0, 0.12, 0], [0.12, 0.14, 0.12], [15, 0, 0]),
            mesh("Head", "Sphere", red, [0, 0.3, 0.02], [0.11, 0.11, 0.11]),
            mesh("Beak", "Cube", beak, [0, 0.29, 0.08], [0.04, 0.05, 0.05], [30, 0, 0]),
            mesh("Tail", "Cube", [0.2, 0.42, 0.7, 1], [0, -0.04, -0.09], [0.06, 0.2, 0.03], [-30, 0, 0]),
        ]),
    ])


def dressing(menu):
    """The stage's language and code components, on one object."""
    return obj("Avatar Dressing", components=[
        {"type": "PirateDresser", "pirateStuff": {"ref": "Pirate Stuff"}},
        {"type": "ZazevuEnabler", "code": AVATAR_CODE, "translationName": "zazevu"},
        {"type": "DisableIfZazevu", "objects": [{"ref": f"{menu}/Title/Motto"}]},
    ])


def title_emblems(menu, pos, size):
    """The emblem beside the title: one image per title, the language enables one."""
    images = []
    for i, (name, sprite) in enumerate(EMBLEMS):
        comps = [{"type": "Image", "sprite": "UI/Titles/" + sprite, "raycastTarget": False, "enabled": i == 0}]
        if i == 0:
            comps.append({"type": "TitleQuiller",
                          "zazevuImage": {"ref": f"{menu}/Title/{EMBLEMS[1][0]}", "component": "Image"},
                          "japaneseImage": {"ref": f"{menu}/Title/{EMBLEMS[2][0]}", "component": "Image"},
                          "chineseImage": {"ref": f"{menu}/Title/{EMBLEMS[3][0]}", "component": "Image"}})
        images.append(rect(name, [0, 1], [0, 1], pos, size, components=comps))
    return images


def avatar_portrait():
    """The chosen avatar's face on the avatar button."""
    return rect("Portrait", [0, 0.5], [0, 0.5], [6, 0], [54, 54], components=[
        {"type": "Image", "sprite": PORTRAITS[0], "raycastTarget": False},
        {"type": "ReplaceIfZazevu", "sprites": PORTRAITS}])
