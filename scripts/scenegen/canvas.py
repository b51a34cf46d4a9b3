"""The game's UI canvas: clock, money, the card feed's place and the panel registry with
its panels."""
from feed import card_feed
from panel_credits import credits_panel
from panel_easel import easel_panel
from panel_economy import economy_panel
from panel_inspector import inspector_panel
from panel_menus import game_menu_panel, pause_panel
from panel_win import lose_panel, win_panel
from parts import obj, rect
from audio import ui_sounds

# the height the clock and money panels take at the top, for `scale` 1
TOP_BAR = 76

# the panels that have contents: name -> builder(path of the panel root, canvas scale)
PANEL_BUILDERS = {
    # phones: larger controls, the on-screen canvas smaller, so all fits below the top bar on a
    # wide phone (about 1430 x 644 units)
    "Easel": lambda path, scale: easel_panel(path, 1.0 if scale == 1.0 else 1.25, 1.0 if scale == 1.0 else 0.85,
                                             TOP_BAR * scale),
    "Painting Inspector": lambda path, scale: inspector_panel(path, 1.0 if scale == 1.0 else 1.25),
    "Economy Overview": lambda path, scale: economy_root(path),
    "Game Menu": game_menu_panel,
    "Credits": credits_panel,
    "Pause Panel": pause_panel,
    "Win Panel": win_panel,
    "Lose Panel": lose_panel,
}


def economy_root(path):
    """The register's economy overview (panel_economy builds its contents for the canvas)."""
    components, children = economy_panel(path.split("/")[0])
    return {"name": "Economy Overview", "active": False,
            "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            "components": components, "children": children}


def ui_canvas(name, scale):
    """The UI of every act: the clock, the money and the card feed's place, with the panel
    registry (its panels come with the screens that fill them). `scale` enlarges it for phones."""
    paper = [0.96, 0.93, 0.86, 0.92]
    ink = [0.22, 0.2, 0.18, 1]
    fill = lambda n, c: {"name": n, "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                                  "sizeDelta": [-24 * scale, 0]}, "components": c}
    # the money and the clock belong to the acts, not to the main menu
    act_only = [{"type": "CanvasGroup"}, {"type": "ShowDuringActs"}]
    # the panels take the pointer ("BlockMouse"): a click on them never walks the artist
    clock = rect("Clock Panel", [1, 1], [1, 1], [-20 * scale, -20 * scale], [480 * scale, 56 * scale], tag="BlockMouse",
                 components=[{"type": "Image", "color": paper}] + act_only,
                 children=[fill("Clock", [{"type": "Text", "fontSize": int(22 * scale), "alignment": "MiddleCenter",
                                           "color": ink, "raycastTarget": False}, {"type": "DayClockText"}])])
    money = rect("Money Panel", [0, 1], [0, 1], [20 * scale, -20 * scale], [220 * scale, 56 * scale], tag="BlockMouse",
                 components=[{"type": "Image", "color": paper}] + act_only,
                 children=[fill("Money", [{"type": "Text", "fontSize": int(26 * scale), "alignment": "MiddleCenter",
                                           "color": [0.3, 0.42, 0.26, 1], "raycastTarget": False},
                                          {"type": "MoneyText", "format": "{0} €"}])])
    feed = card_feed(name, scale)
    # the nine panel roots, in the registry's order; PANEL_BUILDERS fills those that have screens
    panel_names = ["Easel", "Painting Inspector", "Economy Overview", "Main Menu", "Game Menu", "Win Panel",
                   "Lose Panel", "Credits", "Pause Panel"]
    fields = ["easel", "paintingInspector", "economyOverviewUI", "mainMenu", "gameMenu", "winPanel", "losePanel",
              "creditsUI", "pausePanel"]
    # drawn in this order, later on top: the credits lie under the game menu, which the ending
    # opens over them (the registry's order stays that of panel_names)
    drawn = [n for n in panel_names if n != "Credits"]
    drawn.insert(drawn.index("Game Menu"), "Credits")
    panels = obj("Panels", children=[
        PANEL_BUILDERS[n](f"{name}/Panels/{n}", scale) if n in PANEL_BUILDERS else
        {"name": n, "active": False, "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}
        for n in drawn])
    panels["transform"] = {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    registry = {"type": "UISystem"}
    registry.update({f: {"ref": f"{name}/Panels/{n}"} for f, n in zip(fields, panel_names)})
    registry["speechManager"] = {"ref": f"{name}/Card Feed", "component": "SpeechBubbleManager"}
    sounds, sound_sources = ui_sounds(name)
    return {"name": name, "transform": {"type": "RectTransform"},
            "components": [{"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5},
                           registry, sounds],
            "children": [money, clock, feed, panels, {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
                         sound_sources]}

