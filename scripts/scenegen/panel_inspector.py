"""The painting inspector: a card along the bottom of the screen, below the painting the camera
looks at: the title field with OK, and a row of actions (turn, a better frame for 30, export,
save to pictures and, apart, trash), with a close button at the card's corner. The whole card is
the active area that keeps the panel raised while the title is typed."""
from panel_easel import BUTTON, CLEAR, CLOSE, DONE, INK, PAPER, TINT, WHITE, button, icon, text
from parts import rect

FIELD = [1, 1, 1, 1]


def call(root, method):
    return {"target": {"ref": root}, "component": "PaintingInspectorUI", "method": method}


def inspector_panel(root, s):
    """The panel root "Painting Inspector" at path `root`; `s` scales the controls."""
    card_path = f"{root}/Card"
    pad = 14 * s
    card_w, row_h = 900 * s, 52 * s
    card_h = pad * 3 + row_h * 2 + 20 * s

    field_path = f"{card_path}/Title"
    field_w = card_w - 2 * pad - 150 * s - 12 * s
    title = rect("Title", [0, 1], [0, 1], [pad, -(pad + 20 * s)], [field_w, row_h], components=[
        {"type": "Image", "color": FIELD},
        {"type": "InputField", "textComponent": {"ref": f"{field_path}/Text", "component": "Text"},
         "placeholder": {"ref": f"{field_path}/Placeholder", "component": "Text"}, "characterLimit": 40,
         "targetGraphic": {"ref": field_path}, "transition": 1, "colors": TINT}],
        children=[icon("Pencil", "Pencil", 26 * s, [24 * s, 0], anchor=(0, 0.5), color=[0.55, 0.5, 0.45, 1]),
                  text("Placeholder", "Name your painting", 20 * s, [0.6, 0.57, 0.52, 1], offset=(48 * s, 0, -10 * s, 0),
                       align="MiddleLeft"),
                  text("Text", "", 20 * s, INK, offset=(48 * s, 0, -10 * s, 0), align="MiddleLeft")])
    caption = text("Caption", "Title", 15 * s, INK, anchor=(0, 1), anchor_max=(1, 1),
                   offset=(pad, -(pad + 20 * s), -pad, -pad), align="LowerLeft")
    ok = button(card_path, "OK", [1, 1], [1, 1], [-pad, -(pad + 20 * s)], [150 * s, row_h], DONE, "Check", "OK", s,
                [call(root, "OnOkButtonPressed")])

    actions = [("Turn", "Turn", "Turn", "OnCanvasFlipButtonPressed", BUTTON, INK),
               ("Better Frame", "Frame", "Better frame  30 €", "OnUpgradeButtonPressed", BUTTON, INK),
               ("Export", "Export", "Export file", "OnSaveButtonPressed", BUTTON, INK),
               ("Save To Pictures", "Gallery", "To pictures", "OnSaveScreenshotButtonPressed", BUTTON, INK)]
    widths = [120 * s, 236 * s, 156 * s, 170 * s]
    gap = 10 * s
    x = pad
    row_y = -(pad * 2 + 20 * s + row_h)
    row = []
    for (name, sprite, label, method, color, ink), w in zip(actions, widths):
        row.append(button(card_path, name, [0, 1], [0, 1], [x, row_y], [w, row_h], color, sprite, label, s,
                          [call(root, method)], label_color=ink))
        x += w + gap
    trash = button(card_path, "Trash", [1, 1], [1, 1], [-pad, row_y], [card_w - pad - x - gap * 2, row_h], CLEAR,
                   "Trash", "Trash", s, [call(root, "TrashPainting")])
    close = rect("Close", [1, 1], [0.5, 0.5], [-6 * s, -6 * s], [44 * s, 44 * s], components=[
        {"type": "Image", "color": CLOSE},
        {"type": "Button", "transition": 1, "colors": TINT, "targetGraphic": {"ref": f"{card_path}/Close"},
         "onClick": [call(root, "OnCloseButtonPressed")]}],
        children=[icon("Icon", "Close", 26 * s, [0, 0], color=WHITE)])

    card = rect("Card", [0.5, 0], [0.5, 0], [0, 20 * s], [card_w, card_h], tag="BlockMouse",
                components=[{"type": "Image", "color": PAPER}],
                children=[caption, title, ok] + row + [trash, close])
    return {"name": "Painting Inspector", "active": False,
            "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            "components": [{"type": "PaintingInspectorUI", "nameText": {"ref": field_path, "component": "InputField"},
                            "activeAreas": [{"ref": card_path}]}],
            "children": [card]}
