"""The review and the lose panels. The review (WIN_PANEL): a paper card over a dimmed screen,
the visitor's heading across the top, the judged painting on the left with its caption, the
verdict on the right in a scrolling viewport (the critic's text carries its own size tags), one
or two buttons below the verdict and a close button at the card's corner. The lose panel
(LOSE_PANEL): a smaller card with the news and two buttons, back to the main menu and quit."""
from panel_easel import CLOSE, DONE, INK, PAPER, TINT, WHITE, button, icon, text
from parts import rect

DIM = [0.05, 0.05, 0.07, 0.6]
PAGE = [1, 0.99, 0.96, 1]
FRAME = [0.32, 0.22, 0.15, 1]
SECOND = [0.42, 0.46, 0.62, 1]


def stretched(name, inset, components=None, children=None, **extra):
    o = {"name": name, "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                     "sizeDelta": [-2 * inset[0], -2 * inset[1]]}}
    o.update(extra)
    if components: o["components"] = components
    if children: o["children"] = children
    return o


def columns(name, x0, x1, bottom, top, components=None, children=None):
    """A rect between the card's fractions x0..x1 across, inset `bottom` and `top` units."""
    o = {"name": name, "transform": {"type": "RectTransform", "anchorMin": [x0, 0], "anchorMax": [x1, 1],
                                     "anchoredPosition": [0, (bottom - top) / 2], "sizeDelta": [0, -(bottom + top)]}}
    if components: o["components"] = components
    if children: o["children"] = children
    return o


def win_panel(root, s):
    """The panel root "Win Panel" at path `root`; `s` scales the controls (phones 1.5)."""
    card = f"{root}/Card"
    pad, head, foot = 22 * s, 64 * s, 84 * s
    # the card fills the screen below a margin; on phones it takes nearly all of it
    margin = (60, 40) if s == 1.0 else (16, 12)
    title = text("Title", "", 32 * s, INK, anchor=(0, 1), anchor_max=(1, 1), offset=(pad + 50 * s, -head, -pad - 50 * s, -10 * s))
    title["components"][0]["fontStyle"] = "Bold"

    left = f"{card}/Left"
    frame_h = 440 if s == 1.0 else 380
    painting = rect("Painting Image", [0.5, 0.5], [0.5, 0.5], [0, 18 * s], [frame_h * 0.78, frame_h],
                    components=[{"type": "Image", "color": FRAME, "raycastTarget": False}],
                    children=[rect("Portrait", [0.5, 0.5], [0.5, 0.5], [0, 0], [frame_h * 0.78 - 20, frame_h - 20],
                                   components=[{"type": "RawImage", "color": WHITE, "raycastTarget": False}])])
    caption = text("Image Text", "", 16 * s, [0.42, 0.38, 0.33, 1], anchor=(0, 0), anchor_max=(1, 0),
                   offset=(0, 0, 0, 34 * s))
    caption["components"][0]["fontStyle"] = "Italic"
    left_col = columns("Left", 0, 0.4, foot * 0.2, head, children=[painting, caption])

    view = f"{card}/Right/Inset/Viewport"
    verdict = {"name": "Content", "transform": {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
                                                "pivot": [0.5, 1], "anchoredPosition": [0, 0], "sizeDelta": [-24 * s, 400]},
               "components": [{"type": "Text", "text": "", "fontSize": int(18 * s), "color": INK, "alignment": "UpperLeft",
                               "richText": True, "horizontalOverflow": "Wrap", "verticalOverflow": "Overflow",
                               "raycastTarget": False}]}
    viewport = stretched("Viewport", (0, 0), components=[
        {"type": "Image", "color": PAGE}, {"type": "RectMask"},
        {"type": "ScrollingText", "content": {"ref": f"{view}/Content"}, "text": {"ref": f"{view}/Content", "component": "Text"}}],
        children=[verdict])
    inset = {"name": "Inset", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                            "anchoredPosition": [-pad / 2, 0], "sizeDelta": [-pad, 0]},
             "children": [viewport]}
    right_col = columns("Right", 0.42, 1, foot + pad * 0.5, head, children=[inset])

    bh = 58 * s
    # the two buttons share the width under the verdict; alone, the right one is the main one
    left_button = button(card, "Left Button", [0, 0], [0.5, 0], [0, pad], [0, bh], SECOND, "Check", "", s, [])
    right_button = button(card, "Right Button", [0, 0], [0.5, 0], [0, pad], [0, bh], DONE, "Check", "", s, [])
    for b, (x0, x1) in ((left_button, (0.42, 0.71)), (right_button, (0.71, 1.0))):
        b["transform"]["anchorMin"], b["transform"]["anchorMax"] = [x0, 0], [x1, 0]
        b["transform"]["anchoredPosition"] = [-pad * 0.75 if x0 > 0.5 else -pad * 0.25, pad]
        b["transform"]["sizeDelta"] = [-pad, bh]
        b["children"].append(text("Label", "", 20 * s, WHITE, offset=(46 * s, 0, -8 * s, 0), align="MiddleLeft"))
    close = rect("Close", [1, 1], [1, 1], [-10 * s, -10 * s], [44 * s, 44 * s], components=[
        {"type": "Image", "color": CLOSE},
        {"type": "Button", "transition": 1, "colors": TINT, "targetGraphic": {"ref": f"{card}/Close"}}],
        children=[icon("Icon", "Close", 28 * s, [0, 0], color=WHITE)])

    card_obj = stretched("Card", margin, tag="BlockMouse", components=[{"type": "Image", "color": PAPER}],
                         children=[title, left_col, right_col, left_button, right_button, close])
    win = {"type": "WinUI", "title": {"ref": f"{card}/Title", "component": "Text"},
           "content": {"ref": f"{view}/Content", "component": "Text"},
           "imageText": {"ref": f"{left}/Image Text", "component": "Text"},
           "background": {"ref": card, "component": "Image"},
           "images": [{"ref": f"{left}/Painting Image"}],
           "portrait": {"ref": f"{left}/Painting Image/Portrait", "component": "RawImage"},
           "leftButton": {"ref": f"{card}/Left Button", "component": "Button"},
           "rightButton": {"ref": f"{card}/Right Button", "component": "Button"},
           "closeButton": {"ref": f"{card}/Close", "component": "Button"}}
    return {"name": "Win Panel", "active": False,
            "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            "components": [{"type": "Image", "color": DIM}, win], "tag": "BlockMouse", "children": [card_obj]}


def lose_panel(root, s):
    """The panel root "Lose Panel" at path `root`."""
    card = f"{root}/Card"
    w, h = 520 * s, 340 * s
    call = lambda method: {"target": {"ref": root}, "component": "LoseUI", "method": method}
    heading = text("Title", "Broke", 40 * s, INK, anchor=(0, 1), anchor_max=(1, 1), offset=(24 * s, -90 * s, -24 * s, -24 * s))
    heading["components"][0]["fontStyle"] = "Bold"
    words = text("Content", "The money ran out. The landlord changed the locks, and the paintings went for the rent.",
                 22 * s, INK, anchor=(0, 0), anchor_max=(1, 1), offset=(36 * s, 100 * s, -36 * s, -96 * s))
    menu = button(card, "Main Menu", [0, 0], [0, 0], [24 * s, 28 * s], [300 * s, 60 * s], DONE, "Check",
                  "Back to the main menu", s, [call("OnMainMenuButtonPressed")])
    quit_button = button(card, "Exit", [1, 0], [1, 0], [-24 * s, 28 * s], [150 * s, 60 * s], CLOSE, "Close", "Quit", s,
                         [call("OnExitButtonPressed")])
    # the card keeps to the left, so the street and the artist stay in view
    card_obj = rect("Card", [0, 0.5], [0, 0.5], [60 * s if s == 1.0 else 24 * s, 0], [w, h], tag="BlockMouse",
                    components=[{"type": "Image", "color": PAPER}], children=[heading, words, menu, quit_button])
    return {"name": "Lose Panel", "active": False,
            "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            "components": [{"type": "LoseUI"}],
            "children": [card_obj]}
