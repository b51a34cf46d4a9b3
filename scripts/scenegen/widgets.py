"""UI widget builders shared by the menus: paper panels, labels, buttons, sliders, toggles and
a dropdown, in the calm paper look of the game's screens. Positions and sizes are canvas units;
`path` is the object's path in its file, for the references between its parts."""
from parts import rect

PAPER = [0.96, 0.93, 0.86, 1]
PAPER_DARK = [0.88, 0.84, 0.76, 1]
INK = [0.22, 0.2, 0.18, 1]
INK_SOFT = [0.42, 0.38, 0.33, 1]
ACCENT = [0.74, 0.4, 0.26, 1]
ACCENT_LIGHT = [0.86, 0.6, 0.46, 1]
BUTTON_COLORS = {"normalColor": "#ffffff", "highlightedColor": "#f3e6dc", "pressedColor": "#d9c2b0",
                 "selectedColor": "#ffffff", "disabledColor": "#ffffff66", "fadeDuration": 0.08}


def stretch(name, components=None, children=None, inset=0, **extra):
    o = {"name": name, "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                     "sizeDelta": [-2 * inset, -2 * inset]}}
    o.update(extra)
    if components: o["components"] = components
    if children: o["children"] = children
    return o


def label(name, text, size, pos, box, anchor=(0.5, 1), pivot=(0.5, 1), color=INK, align="MiddleCenter", style=None):
    t = {"type": "Text", "text": text, "fontSize": size, "color": color, "alignment": align, "raycastTarget": False,
         "horizontalOverflow": "Wrap"}
    if style: t["fontStyle"] = style
    return rect(name, list(anchor), list(pivot), pos, box, components=[t] + translated(text))


def translated(text):
    """The component that translates a label's text, for a label with a text of its own."""
    return [{"type": "TranslateableUIText"}] if text else []


def call(target, method, component=None, argument=None, dynamic=False):
    c = {"target": {"ref": target}, "method": method}
    if component: c["component"] = component
    if argument is not None: c["argument"] = argument
    if dynamic: c["dynamic"] = True
    return c


def button(name, text, pos, box, calls, size=30, anchor=(0.5, 1), pivot=(0.5, 1), accent=False, extra=None, **kw):
    """A button with a centred label; `calls` are its onClick persistent calls."""
    fill = ACCENT if accent else PAPER_DARK
    ink = [0.98, 0.96, 0.92, 1] if accent else INK
    comps = [{"type": "Image", "color": fill}, {"type": "Button", "colors": BUTTON_COLORS, "onClick": calls}]
    comps += extra or []
    return rect(name, list(anchor), list(pivot), pos, box, components=comps, children=[
        stretch("Label", [{"type": "Text", "text": text, "fontSize": size, "color": ink, "alignment": "MiddleCenter",
                           "raycastTarget": False}] + translated(text), inset=6)], **kw)


def slider(path, name, pos, box, lo, hi, value, extra):
    """A horizontal slider with whole-number steps from lo to hi."""
    me = f"{path}/{name}"
    return rect(name, [0.5, 1], [0.5, 1], pos, box, components=[
        {"type": "Image", "color": [0, 0, 0, 0]},
        {"type": "Slider", "minValue": lo, "maxValue": hi, "wholeNumbers": True, "value": value,
         "fillRect": {"ref": f"{me}/Fill Area/Fill"}, "handleRect": {"ref": f"{me}/Handle Area/Handle"},
         "targetGraphic": {"ref": f"{me}/Handle Area/Handle", "component": "Image"}}] + extra, children=[
        {"name": "Background", "transform": {"type": "RectTransform", "anchorMin": [0, 0.35], "anchorMax": [1, 0.65],
                                             "sizeDelta": [0, 0]},
         "components": [{"type": "Image", "color": PAPER_DARK}]},
        {"name": "Fill Area", "transform": {"type": "RectTransform", "anchorMin": [0, 0.35], "anchorMax": [1, 0.65],
                                            "sizeDelta": [-24, 0]},
         "children": [{"name": "Fill", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 1],
                                                     "sizeDelta": [24, 0]},
                       "components": [{"type": "Image", "color": ACCENT_LIGHT, "raycastTarget": False}]}]},
        {"name": "Handle Area", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                              "sizeDelta": [-24, 0]},
         "children": [{"name": "Handle", "transform": {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 1],
                                                       "sizeDelta": [24, 0]},
                       "components": [{"type": "Image", "color": ACCENT}]}]}])


def toggle(path, name, text, pos, box, is_on, extra, size=26):
    """A check box with its label to the right."""
    me = f"{path}/{name}"
    side = box[1]
    return rect(name, [0.5, 1], [0.5, 1], pos, box, components=[
        {"type": "Image", "color": [0, 0, 0, 0]},
        {"type": "Toggle", "isOn": is_on, "graphic": {"ref": f"{me}/Box/Check", "component": "Image"},
         "targetGraphic": {"ref": f"{me}/Box", "component": "Image"}}] + extra, children=[
        rect("Box", [0, 0.5], [0, 0.5], [0, 0], [side, side], components=[{"type": "Image", "color": PAPER_DARK}],
             children=[stretch("Check", [{"type": "Image", "color": ACCENT, "raycastTarget": False}], inset=side * 0.22)]),
        rect("Label", [0, 0.5], [0, 0.5], [side + 14, 0], [box[0] - side - 14, side], components=[
            {"type": "Text", "text": text, "fontSize": size, "color": INK, "alignment": "MiddleLeft", "raycastTarget": False}]
            + translated(text))])


def dropdown(path, name, pos, box, options, extra, size=26):
    me = f"{path}/{name}"
    item_h = box[1]
    return rect(name, [0.5, 1], [0.5, 1], pos, box, components=[
        {"type": "Image", "color": PAPER_DARK},
        {"type": "Dropdown", "template": {"ref": f"{me}/Template"}, "captionText": {"ref": f"{me}/Caption"},
         "options": [{"text": o} for o in options]}] + extra, children=[
        {"name": "Caption", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-28, 0]},
         "components": [{"type": "Text", "text": options[0], "fontSize": size, "color": INK, "alignment": "MiddleLeft",
                         "raycastTarget": False}]},
        {"name": "Template", "active": False,
         "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 1],
                       "anchoredPosition": [0, -2], "sizeDelta": [0, item_h * len(options) + 8]},
         "components": [{"type": "Image", "color": PAPER}],
         "children": [{"name": "Content", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                                        "sizeDelta": [-8, -8]},
                       "components": [{"type": "VerticalLayoutGroup", "childForceExpandHeight": False}],
                       "children": [{"name": "Item", "transform": {"type": "RectTransform", "sizeDelta": [100, item_h]},
                                     "components": [{"type": "LayoutElement", "preferredHeight": item_h},
                                                    {"type": "Image", "color": [1, 1, 1, 1]},
                                                    {"type": "Toggle", "isOn": False,
                                                     "graphic": {"ref": f"{me}/Template/Content/Item/Mark", "component": "Image"}}],
                                     "children": [
                                         {"name": "Mark", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1],
                                                                        "pivot": [0, 0.5], "sizeDelta": [6, 0]},
                                          "components": [{"type": "Image", "color": ACCENT, "raycastTarget": False}]},
                                         {"name": "Item Label", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                                                              "pivot": [0, 0.5], "anchoredPosition": [14, 0], "sizeDelta": [-14, 0]},
                                          "components": [{"type": "Text", "text": "Option", "fontSize": size, "color": INK,
                                                          "alignment": "MiddleLeft", "raycastTarget": False}]}]}]}]}])
