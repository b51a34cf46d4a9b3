"""The main menu scene "main": a small stage with the easel that shows the painting of the week,
and the menu's own canvas "3DMainMenu" on the "3D UI" layer, seen through the camera that sees
only that layer: the buttons, the confirmation, the settings, the endless acts and the avatar."""
from parts import BOARDS, FRAME_DARK, LINEN, PLASTER, PLASTER_DARK, WOOD, WOOD_LIGHT, mat, mesh, obj, rect
from audio import music_control, music_manager
from menu_avatars import avatar_models, avatar_portrait, dressing, pirate_stuff, title_emblems
from widgets import INK, INK_SOFT, PAPER, button, call, dropdown, label, slider, stretch, toggle

UI_3D = 12                      # the "3D UI" layer
MENU = "3DMainMenu"
CANVAS_SCALE = 0.004            # metres per canvas unit
CANVAS_SIZE = [1740, 980]
EYE = [0, 1.55, -4.2]
PAINTING = [0.69 * 1.35, 0.89 * 1.35]   # the easel's canvas, portrait, a little larger than in the acts
ACT_NAMES = [("Act1_1", "Act1.1", "I: The Studio"), ("Act2_1", "Act2.1", "II: The Loft"), ("Act2_2", "Act2.2", "II: The Boutique"),
             ("Act3_1", "Act3.1", "III: The White Cube"), ("Act3_2", "Act3.2", "III: The Warehouse"),
             ("Act3_3", "Act3.3", "III: The Tower"), ("Act3_4", "Act3.4", "III: The Salon")]
AVATARS = ["Avatar: Brushmonger", "Avatar: Zazevu", "Avatar: Vorlan"]
LANGUAGES = [("en-gb", "English")]


def room():
    return [
        obj("Floor", [0, -0.05, 1], components=[], children=[mesh("Mesh", "Cube", BOARDS, scale=[14, 0.1, 9])]),
        mesh("Back Wall", "Cube", PLASTER, [0, 2.5, 3.2], [14, 5, 0.2]),
        mesh("Skirting", "Cube", WOOD, [0, 0.08, 3.08], [14, 0.16, 0.06]),
        mesh("Window", "Cube", [0.78, 0.86, 0.9, 1], [1.0, 2.7, 3.08], [1.6, 1.9, 0.04]),
        mesh("Window Frame Top", "Cube", WOOD_LIGHT, [1.0, 3.67, 3.05], [1.72, 0.08, 0.08]),
        mesh("Window Frame Bottom", "Cube", WOOD_LIGHT, [1.0, 1.73, 3.05], [1.72, 0.08, 0.08]),
        mesh("Window Bar", "Cube", WOOD_LIGHT, [1.0, 2.7, 3.05], [0.06, 1.9, 0.06]),
        mesh("Rug", "Cube", [0.62, 0.36, 0.3, 1], [1.7, 0.005, 0.6], [2.4, 0.01, 1.8]),
        mesh("Stool Seat", "Cylinder", WOOD_LIGHT, [2.9, 0.6, 0.2], [0.42, 0.04, 0.42]),
        mesh("Stool Leg", "Cylinder", WOOD, [2.9, 0.3, 0.2], [0.06, 0.3, 0.06]),
        mesh("Plant Pot", "Cylinder", [0.64, 0.4, 0.3, 1], [-3.2, 0.25, 1.6], [0.5, 0.25, 0.5]),
        mesh("Plant", "Sphere", [0.42, 0.55, 0.36, 1], [-3.2, 0.95, 1.6], [0.9, 1.1, 0.9]),
    ]


def easel():
    return obj("Easel", [1.7, 0, 0.5], [0, -8, 0], children=[
        obj("Canvas", [0, 1.62, 0], scale=[PAINTING[0], PAINTING[1], 1], components=[
            {"type": "MeshFilter", "mesh": "Quad"},
            {"type": "MeshRenderer", "material": {"shader": "Standard", "properties": {"_MainTex": "Easel/Linen"}}},
            {"type": "MainMenuPainting",
             "authorText": {"ref": f"{MENU}/Painting Caption/Author", "component": "Text"},
             "artButton": {"ref": f"{MENU}/Painting Caption/Art Button", "component": "Button"},
             "canvasMat": {"shader": "Standard", "properties": {"_MainTex": "Easel/Linen"}},
             "canvasTex": "Easel/Linen"}]),
        mesh("Frame", "Cube", FRAME_DARK, [0, 1.62, 0.02], [PAINTING[0] + 0.04, PAINTING[1] + 0.04, 0.03]),
        mesh("Leg Left", "Cube", WOOD_LIGHT, [-0.45, 0.95, 0.1], [0.06, 2.0, 0.06], [8, 0, 10]),
        mesh("Leg Right", "Cube", WOOD_LIGHT, [0.45, 0.95, 0.1], [0.06, 2.0, 0.06], [8, 0, -10]),
        mesh("Leg Back", "Cube", WOOD_LIGHT, [0, 0.9, 0.6], [0.06, 1.9, 0.06], [-22, 0, 0]),
        mesh("Ledge", "Cube", WOOD_LIGHT, [0, 1.0, 0.0], [1.0, 0.06, 0.12]),
        mesh("Top Clamp", "Cube", WOOD_LIGHT, [0, 2.24, 0.03], [0.24, 0.07, 0.1]),
    ])


def buttons_panel():
    me = lambda m: call(MENU, m, "MainMenuUI")
    rows = [("New Game", "New game", "OnStartButtonPressed", True), ("Continue", "Continue", "OnContinueButtonPressed", False),
            ("Endless", "Endless mode", "OnEndlessButtonPressed", False), ("Settings", "Settings", "OnSettingsButtonPressed", False),
            ("Exit", "Exit", "OnExitButtonPressed", False)]
    children = [button(n, t, [0, -40 - 92 * i], [420, 72], [me(m)], size=32, accent=a) for i, (n, t, m, a) in enumerate(rows)]
    return rect("Buttons", [0, 1], [0, 1], [110, -270], [500, 520], components=[{"type": "Image", "color": PAPER}],
                children=children)


def confirm_panel():
    me = lambda m: call(MENU, m, "MainMenuUI")
    return rect("Confirm Start", [0, 1], [0, 1], [110, -270], [500, 520], components=[{"type": "Image", "color": PAPER}],
                children=[
        label("Question", "Start a new game?", 38, [0, -60], [440, 60], style="Bold"),
        label("Warning", "Your saved game will be replaced by the new one.", 26, [0, -140], [420, 90], color=INK_SOFT),
        button("Yes", "Start anew", [0, -280], [380, 72], [me("OnConfirmStartButtonPressed")], size=30, accent=True),
        button("No", "Keep my game", [0, -372], [380, 72], [me("OnConfirmStartButtonCanceled")], size=30),
    ])


def settings_panel():
    p = f"{MENU}/Settings"
    me = lambda m: call(MENU, m, "MainMenuUI")
    row = lambda i: -88 - 56 * i
    caption = lambda n, t, i: label(n, t, 26, [-120, row(i)], [200, 44], align="MiddleLeft")
    children = [
        label("Title", "Settings", 38, [0, -24], [500, 56], style="Bold"),
        caption("Language Label", "Language", 0),
        dropdown(p, "Language", [110, row(0)], [260, 44], [n for _, n in LANGUAGES],
                 [{"type": "LanguageDropdown"}]),
        caption("Music Label", "Music", 1),
        slider(p, "Music Volume", [110, row(1)], [260, 44], -35, 0, -10, []),
        caption("Sound Label", "Sound", 2),
        slider(p, "Sound Volume", [110, row(2)], [260, 44], -35, 0, 0, []),
        toggle(p, "Bloom", "Soft glow (bloom)", [0, row(3)], [460, 40], False, []),
        toggle(p, "AO", "Shadows in corners (AO)", [0, row(4)], [460, 40], False, []),
        toggle(p, "CameraWaver", "Gentle camera sway", [0, row(5)], [460, 40], True, []),
        toggle(p, "FrustumJitter", "Smooth edges (jitter)", [0, row(6)], [460, 40], False, []),
        toggle(p, "Full Screen", "Full screen", [0, row(7)], [460, 40], False, [{"type": "FullScreenToggle"}]),
        button("Apply", "Done", [0, row(8) - 6], [300, 60], [me("OnApplyButtonPressed")], size=30, accent=True),
    ]
    # the screen effects: cameraEffectsOption shows, applies and stores the four toggles
    effects = {"type": "cameraEffectsOption",
               "bloomButton": {"ref": f"{p}/Bloom", "component": "Toggle"},
               "AOButton": {"ref": f"{p}/AO", "component": "Toggle"},
               "CameraWaverButton": {"ref": f"{p}/CameraWaver", "component": "Toggle"},
               "FrustumJitterButton": {"ref": f"{p}/FrustumJitter", "component": "Toggle"}}
    # the volumes: AudioOptions stores them and sets the mixer as a slider moves
    audio = {"type": "AudioOptions", "music": "music", "sounds": "sounds",
             "musicSlider": {"ref": f"{p}/Music Volume", "component": "Slider"},
             "soundSlider": {"ref": f"{p}/Sound Volume", "component": "Slider"}}
    return rect("Settings", [0, 1], [0, 1], [110, -215], [540, 630], components=[{"type": "Image", "color": PAPER}, audio, effects],
                children=children)


def endless_tree():
    p = f"{MENU}/Endless Options"
    me = lambda m: call(MENU, m, "MainMenuUI")
    acts = [button(field, text, [0, -100 - 62 * i], [420, 54], [], size=26) for i, (field, _, text) in enumerate(ACT_NAMES)]
    tree = {"type": "EndlessOptionTree", "Toggle": {"ref": f"{MENU}/Buttons/Endless", "component": "Button"}}
    tree.update({field: {"ref": f"{p}/{field}", "component": "Button"} for field, _, _ in ACT_NAMES})
    return rect("Endless Options", [0, 1], [0, 1], [110, -215], [500, 630], components=[{"type": "Image", "color": PAPER}, tree],
                children=[label("Title", "Endless: where to start?", 32, [0, -26], [460, 50], style="Bold")] + acts + [
                    button("Close", "Back", [0, -548], [300, 60], [me("OnOptionTreeClosed")], size=28, accent=True)])


def caption():
    return rect("Painting Caption", [1, 0], [1, 0], [-110, 60], [460, 190], components=[{"type": "Image", "color": PAPER}],
                children=[
        label("Heading", "Painting of the week", 26, [0, -14], [420, 36], color=INK_SOFT, style="Italic"),
        label("Author", "", 32, [0, -52], [420, 44], style="Bold"),
        button("Art Button", "See the collection", [0, -112], [320, 56], [], size=26),
    ])


# The health advice that Chinese game screens carry, shown only in Chinese; it is not translated.
HEALTH_ADVICE = ("抵制不良游戏，拒绝盗版游戏。注意自我保护，谨防受骗上当。\n"
                 "适度游戏益脑，沉迷游戏伤身。合理安排时间，享受健康生活。")


def health_advice():
    return rect("Health Advice", [0.5, 0], [0.5, 0], [-20, 60], [572, 66],
                components=[{"type": "Image", "color": PAPER}, {"type": "VisibleBaseonLang", "languageLimit": "Chinese"}],
                children=[stretch("Words", [{"type": "Text", "text": HEALTH_ADVICE, "fontSize": 18, "color": INK,
                                             "alignment": "MiddleCenter", "raycastTarget": False}], inset=8)])


def avatar_button():
    b = button("Avatar", AVATARS[0], [110, 60], [420, 66], [], size=28, anchor=(0, 0), pivot=(0, 0),
               extra=[{"type": "AvatarSwapper", "nameText": {"ref": f"{MENU}/Avatar/Label", "component": "Text"},
                       "avatarNames": AVATARS}])
    # the label makes room for the chosen avatar's portrait on the left
    b["children"][0]["transform"].update({"sizeDelta": [-76, -12], "anchoredPosition": [32, 0]})
    b["children"].append(avatar_portrait())
    return b


def menu_canvas():
    buttons = buttons_panel()
    title = rect("Title", [0, 1], [0, 1], [110, -40], [900, 200], children=[
        label("Name", "Brushmonger", 96, [0, 0], [900, 140], align="MiddleLeft", style="Bold", anchor=(0, 1), pivot=(0, 1)),
        label("Motto", "paint it, hang it, sell it", 34, [6, -136], [900, 50], align="MiddleLeft", color=INK_SOFT,
              style="Italic", anchor=(0, 1), pivot=(0, 1)),
    ] + title_emblems(MENU, [740, -6], [140, 140]))
    menu = obj(MENU, layer=UI_3D, components=[
        {"type": "Canvas", "renderMode": "WorldSpace", "worldCamera": {"ref": "Menu Camera", "component": "Camera"}},
        {"type": "CanvasGroup", "blocksRaycasts": True},
        {"type": "MainMenuUI", "continueButton": {"ref": f"{MENU}/Buttons/Continue", "component": "Button"},
         "confirmStartPanel": {"ref": f"{MENU}/Confirm Start", "component": "RectTransform"},
         "buttonsPanel": {"ref": f"{MENU}/Buttons", "component": "RectTransform"},
         "settingsPanel": {"ref": f"{MENU}/Settings", "component": "RectTransform"},
         "endlessOptionTree": {"ref": f"{MENU}/Endless Options", "component": "EndlessOptionTree"}},
    ], children=[title, buttons, confirm_panel(), settings_panel(), endless_tree(), caption(), avatar_button(),
                 health_advice()])
    menu["transform"] = {"type": "RectTransform", "position": [0, EYE[1], 0], "scale": [CANVAS_SCALE, CANVAS_SCALE, 1],
                         "sizeDelta": CANVAS_SIZE}
    return menu


def build_scene():
    menu = menu_canvas()
    every_layer_but_ui = -1 & ~(1 << UI_3D)
    return {"objects": [
        obj("Main Camera", EYE, [4, 0, 0], tag="MainCamera", components=[
            {"type": "Camera", "fieldOfView": 50, "farClipPlane": 40, "cullingMask": every_layer_but_ui,
             "backgroundColor": [0.3, 0.26, 0.24, 1]}]),
        obj("Menu Camera", EYE, [0, 0, 0], layer=UI_3D, components=[
            {"type": "Camera", "fieldOfView": 50, "farClipPlane": 40, "cullingMask": 1 << UI_3D, "depth": 1,
             "clearFlags": "Nothing"}]),
        # started directly (--scene main), the scene brings the UI canvas and its event system
        obj("UI Loader", components=[{"type": "ActUILoader"}]),
        obj("Sun", rotation=[40, -30, 0], components=[
            {"type": "Light", "color": [1, 0.92, 0.8, 1], "intensity": 0.85, "ambient": [0.5, 0.48, 0.5, 1]}]),
    ] + room() + [easel(), avatar_models(), pirate_stuff(), dressing(MENU), menu, music_manager(), music_control("main"),
                  # a game left at its ending's colour trip comes back to the menu's own colours
                  obj("Effects Reset", components=[{"type": "cameraEffectsResetTrigger"}])]}
