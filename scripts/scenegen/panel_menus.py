"""The menus of the UI canvas: the game menu shown while an act is paused (panel "Game Menu")
and the pause control (panel "Pause Panel"). The main menu itself lives on the 3D canvas of the
scene "main" (mainmenu.py), so the "Main Menu" root stays empty here."""
from parts import rect
from widgets import INK, INK_SOFT, PAPER, button, call, label, stretch


def panel_root(path, components, children):
    """A panel root: hidden until the registry shows it, exactly the screen's size."""
    return {"name": path.rsplit("/", 1)[1], "active": False,
            "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            "components": components, "children": children}


def game_menu_panel(path, scale):
    """The "Game Menu" root at `path` (the canvas root's name first)."""
    s = scale
    me = lambda m: call(path, m, "GameMenuUI")
    # a click on the dimmed room resumes the act, like Close
    backdrop = stretch("Backdrop", [{"type": "Image", "color": [0.12, 0.1, 0.09, 0.55]},
                                    {"type": "Button", "onClick": [me("OnClickOutsideUI")]}], tag="BlockMouse")
    card = rect("Card", [0.5, 0.5], [0.5, 0.5], [0, 0], [440 * s, 400 * s], tag="BlockMouse",
                components=[{"type": "Image", "color": PAPER}], children=[
        label("Title", "Paused", int(40 * s), [0, -28 * s], [400 * s, 56 * s], style="Bold"),
        label("Note", "The gallery waits for you.", int(22 * s), [0, -86 * s], [380 * s, 34 * s], color=INK_SOFT),
        button("Resume", "Resume", [0, -140 * s], [320 * s, 64 * s], [me("OnCloseButtonPressed")], size=int(28 * s),
               accent=True),
        button("Main Menu", "Main menu", [0, -220 * s], [320 * s, 64 * s], [me("OnMainMenuButtonPressed")], size=int(28 * s)),
        button("Quit", "Quit game", [0, -300 * s], [320 * s, 64 * s], [me("OnExitButtonPressed")], size=int(28 * s)),
    ])
    # behind it all, the act frozen and blurred (time stands still while the menu is open)
    frozen = stretch("Frozen Act", [{"type": "FreezeFrameBlurred"}])
    return panel_root(path, [{"type": "GameMenuUI"}], [frozen, backdrop, card])


def pause_panel(path, scale):
    """The "Pause Panel" root at `path`: the pause button, under the money panel at the top left;
    it takes the pointer, so the click walks nobody."""
    s = scale
    root = path.split("/", 1)[0]
    bar = lambda n, x: rect(n, [0.5, 0.5], [0.5, 0.5], [x, 0], [7 * s, 24 * s],
                            components=[{"type": "Image", "color": INK, "raycastTarget": False}])
    return panel_root(path, [], [
        rect("Pause Button", [0, 1], [0, 1], [20 * s, -88 * s], [56 * s, 56 * s], tag="BlockMouse", components=[
            {"type": "Image", "color": PAPER},
            {"type": "Button", "onClick": [call(root, "OnPauseButtonPressed", "UISystem")]}],
             children=[bar("Bar Left", -7 * s), bar("Bar Right", 7 * s)])])
