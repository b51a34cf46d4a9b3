"""The economy overview, the register's panel: the day's books as a three-column table
(category, last settled, today) with the totals and the cash after the payout, on a paper card
over a dimmed room. A click beside the card or on Close ends the viewing."""
from parts import rect
from widgets import translated

PAPER = [0.96, 0.93, 0.86, 1]
EDGE = [0.8, 0.75, 0.66, 1]
INK = [0.22, 0.2, 0.18, 1]
MUTED = [0.45, 0.41, 0.36, 1]
ACCENT = [0.78, 0.42, 0.18, 1]
COLUMNS = [("Categories", 40, 300, "Category", "MiddleLeft"),
           ("Last Settled", 360, 200, "Last settled", "MiddleRight"),
           ("Today", 580, 200, "Today", "MiddleRight")]


def _text(name, anchor, pivot, pos, size, text, font_size, color, align="MiddleLeft", bold=False):
    return rect(name, anchor, pivot, pos, size, components=[
        {"type": "Text", "text": text, "fontSize": font_size, "color": color, "alignment": align,
         "fontStyle": "Bold" if bold else "Normal", "raycastTarget": False}] + translated(text))


def _call(path, method):
    return [{"target": {"ref": path}, "component": "EconomyOverviewUI", "method": method}]


def economy_panel(canvas_name):
    """The contents and component of the panel root "Economy Overview"."""
    root = f"{canvas_name}/Panels/Economy Overview"
    card = f"{root}/Card"
    top = [0, 1]
    heads = [_text(n + " Head", top, [0, 1], [x, -92], [w, 30], label, 18, MUTED, align)
             for n, x, w, label, align in COLUMNS]
    columns = [rect(n, top, [0, 1], [x, -128], [w, 210], components=[
        {"type": "VerticalLayoutGroup", "spacing": 4, "childForceExpandHeight": False,
         "childAlignment": "UpperLeft" if i == 0 else "UpperRight"}])
        for i, (n, x, w, _, _) in enumerate(COLUMNS)]
    totals = [_text("Total Label", top, [0, 1], [40, -354], [300, 32], "Total", 20, INK, bold=True),
              _text("Last Settled Total", top, [0, 1], [360, -354], [200, 32], "-", 20, INK, "MiddleRight"),
              _text("Today Total", top, [0, 1], [580, -354], [200, 32], "-", 20, INK, "MiddleRight"),
              _text("Cash Label", top, [0, 1], [40, -394], [500, 32], "Cash once today's income is paid out", 20, INK),
              _text("Cash", top, [0, 1], [580, -394], [200, 32], "-", 22, INK, "MiddleRight", bold=True)]
    rule = lambda n, y: rect(n, top, [0, 1], [40, y], [740, 2], components=[{"type": "Image", "color": EDGE,
                                                                             "raycastTarget": False}])
    close = rect("Close", [1, 0], [1, 0], [-28, 24], [150, 46], tag="BlockMouse",
                 components=[{"type": "Image", "color": ACCENT},
                             {"type": "Button", "onClick": _call(root, "OnCloseButtonPressed")}],
                 children=[rect("Label", [0.5, 0.5], [0.5, 0.5], [0, 0], [150, 46], components=[
                     {"type": "Text", "text": "Close", "fontSize": 20, "color": PAPER, "alignment": "MiddleCenter",
                      "fontStyle": "Bold", "raycastTarget": False}] + translated("Close"))])
    body = rect("Card", [0.5, 0.5], [0.5, 0.5], [0, 0], [820, 540], tag="BlockMouse",
                components=[{"type": "Image", "color": PAPER}],
                children=[_text("Title", top, [0, 1], [40, -28], [600, 44], "The books", 30, INK, bold=True)] +
                heads + [rule("Head Rule", -122)] + columns + [rule("Total Rule", -346)] + totals + [close])
    backdrop = {"name": "Backdrop", "tag": "BlockMouse",
                "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
                "components": [{"type": "Image", "color": [0.12, 0.1, 0.09, 0.55]},
                               {"type": "Button", "transition": "None", "onClick": _call(root, "OnClickOutsideUI")}]}
    component = {"type": "EconomyOverviewUI", "defaultFontSize": 20, "defaultFontColor": INK,
                 "positiveResultColor": [0.22, 0.55, 0.25, 1], "negativeResultColor": [0.75, 0.22, 0.18, 1],
                 "categoriesParent": {"ref": f"{card}/Categories"},
                 "lastWeekParent": {"ref": f"{card}/Last Settled"},
                 "currentWeekParent": {"ref": f"{card}/Today"},
                 "lastWeekSumField": {"ref": f"{card}/Last Settled Total", "component": "Text"},
                 "currentWeekSumField": {"ref": f"{card}/Today Total", "component": "Text"},
                 "cashField": {"ref": f"{card}/Cash", "component": "Text"}}
    return [component], [backdrop, body]
