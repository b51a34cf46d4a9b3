"""The easel screen: the canvas in the middle (portrait or turned on its side), the palette and
brush size on the left, the tools, turn, clear and done on the right, and a close button at the
canvas's corner. No control overlaps the canvas in either orientation.

`s` scales the controls (phones get larger ones); `k` scales the on-screen canvas only, never
the picture, whose size in pixels is the paint layer's (resources/Painting/PaintLayer.json)."""
import json
import os

from audio import SPRAY_CLIPS
from parts import ROOT, rect
from widgets import translated

PAPER = [0.96, 0.93, 0.86, 0.94]
INK = [0.22, 0.2, 0.18, 1]
BUTTON = [0.9, 0.86, 0.78, 1]
CLEAR = [0.78, 0.42, 0.34, 1]
DONE = [0.36, 0.56, 0.34, 1]
CLOSE = [0.72, 0.28, 0.24, 1]
GLOW = [0.86, 0.6, 0.46, 1]
WHITE = [1, 1, 1, 1]
TINT = {"normalColor": [1, 1, 1, 1], "highlightedColor": [0.94, 0.94, 0.94, 1], "pressedColor": [0.78, 0.78, 0.78, 1],
        "selectedColor": [1, 1, 1, 1], "disabledColor": [0.62, 0.62, 0.62, 0.55], "colorMultiplier": 1, "fadeDuration": 0.1}


def palette_colors():
    with open(os.path.join(ROOT, "resources", "Painting", "Palette.json"), encoding="utf-8") as f:
        return json.load(f)["colors"]


def paint_layer_size():
    with open(os.path.join(ROOT, "resources", "Painting", "PaintLayer.json"), encoding="utf-8") as f:
        d = json.load(f)
    return d["width"], d["height"]


def text(name, words, size, color, anchor=(0, 0), anchor_max=(1, 1), offset=(0, 0, 0, 0), align="MiddleCenter"):
    """A label stretched between two anchors, inset by offset = (left, bottom, right, top)."""
    left, bottom, right, top = offset
    o = {"name": name, "transform": {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max),
                                     "anchoredPosition": [(left + right) / 2, (bottom + top) / 2],
                                     "sizeDelta": [right - left, top - bottom]},
         "components": [{"type": "Text", "text": words, "fontSize": int(size), "alignment": align, "color": color,
                         "raycastTarget": False}] + translated(words)}
    return o


def icon(name, sprite, size, pos, anchor=(0.5, 0.5), color=WHITE):
    return rect(name, list(anchor), [0.5, 0.5], pos, [size, size],
                components=[{"type": "Image", "sprite": "UI/Icons/" + sprite, "color": color, "raycastTarget": False}])


def button(path, name, anchor, pivot, pos, size, color, sprite, label, s, calls, extra=None, label_color=WHITE):
    """A button with an icon at its left and a label; `calls` are its persistent click calls."""
    children = [icon("Icon", sprite, 30 * s, [24 * s, 0], anchor=(0, 0.5), color=label_color)]
    if label:
        children.append(text("Label", label, 18 * s, label_color, offset=(46 * s, 0, -6 * s, 0), align="MiddleLeft"))
    comps = [{"type": "Image", "color": color},
             {"type": "Button", "transition": 1, "colors": TINT, "targetGraphic": {"ref": f"{path}/{name}"},
              "onClick": calls}]
    if extra: comps += extra
    return rect(name, anchor, pivot, pos, size, components=comps, children=children)


def call(root, method, argument=None):
    c = {"target": {"ref": root}, "component": "CanvasPainterUI", "method": method}
    if argument is not None: c["argument"] = argument
    return c


def easel_panel(root, s, k, top):
    """The panel root "Easel" at path `root` (e.g. "UI/Panels/Easel"). The canvas is centred in
    the space below the canvas's top `top` units (the clock and money panels)."""
    w, h = paint_layer_size()
    colors = palette_colors()

    # a clear shield under everything: a press beside the controls walks nobody
    shield = {"name": "Input Shield", "tag": "BlockMouse",
              "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
              "components": [{"type": "Image", "color": [0, 0, 0, 0]}]}

    # the canvas: its lower-left corner sits on the anchor; the landscape anchor is turned a
    # quarter so the picture lies on its side, centred like the portrait one
    cy = -top / 2
    portrait = rect("Portrait Anchor", [0.5, 0.5], [0, 0], [-w / 2 * k, cy - h / 2 * k], [0, 0])
    portrait["transform"]["scale"] = [k, k, 1]
    portrait["children"] = [rect("Canvas Image", [0, 0], [0, 0], [0, 0], [0, 0], components=[
        {"type": "RawImage", "color": [1, 1, 1, 1]},
        {"type": "CanvasPainter",
         "paintBrushToggle": {"ref": f"{root}/Action Column/Tools/Brush"},
         "sprayBrushToggle": {"ref": f"{root}/Action Column/Tools/Spray Can"},
         "lazyBrushToggle": {"ref": f"{root}/Action Column/Tools/Steady Pen"},
         "paintBrushTool": {"ref": f"{root}/Portrait Anchor/Canvas Image", "component": "BasicBrushTool"},
         "sprayBrushTool": {"ref": f"{root}/Portrait Anchor/Canvas Image", "component": "SprayBrushTool"},
         "lazyBrushTool": {"ref": f"{root}/Portrait Anchor/Canvas Image", "component": "LazyBrushTool"},
         "portraitAnchor": {"ref": f"{root}/Portrait Anchor"},
         "landscapeAnchor": {"ref": f"{root}/Landscape Anchor"},
         "portraitCloseButton": {"ref": f"{root}/Portrait Close"},
         "landscapeCloseButton": {"ref": f"{root}/Landscape Close"},
         "cursorPreview": {"ref": f"{root}/Cursor Preview"}},
        {"type": "BasicBrushTool", "paintVolume": 1, "paintingSound": {"ref": f"{root}/Brush Sound"}},
        {"type": "SprayBrushTool", "sprayIntensity": 0.02,
         "sprayStartSource": {"ref": f"{root}/Spray Sounds/Start", "component": "AudioSource"},
         "sprayLoopSource": {"ref": f"{root}/Spray Sounds/Loop", "component": "AudioSource"},
         "sprayEndSource": {"ref": f"{root}/Spray Sounds/End", "component": "AudioSource"}},
        {"type": "LazyBrushTool", "paintVolume": 1, "brushSpeed": 6, "paintingSound": {"ref": f"{root}/Brush Sound"}}])]
    landscape = rect("Landscape Anchor", [0.5, 0.5], [0, 0], [-h / 2 * k, cy + w / 2 * k], [0, 0])
    landscape["transform"]["rotation"] = [0, 0, -90]
    landscape["transform"]["scale"] = [k, k, 1]

    def close(name, x, y, active):
        o = rect(name, [0.5, 0.5], [0, 1], [x, y], [44 * s, 44 * s], components=[
            {"type": "Image", "color": CLOSE},
            {"type": "Button", "transition": 1, "colors": TINT, "targetGraphic": {"ref": f"{root}/{name}"},
             "onClick": [call(root, "OnCloseButtonPressed")]}],
            children=[icon("Icon", "Close", 26 * s, [0, 0])])
        if not active: o["active"] = False
        return o

    # close: just outside the canvas's upper-right corner, in either orientation
    portrait_close = close("Portrait Close", w / 2 * k + 8 * s, cy + h / 2 * k, True)
    landscape_close = close("Landscape Close", h / 2 * k + 8 * s, cy + w / 2 * k, False)

    # --- left column: palette, brush size, tools ---------------------------------------------
    cell, swatch = 48 * s, 42 * s
    pad = 12 * s
    col_w = pad * 2 + cell * 4 - (cell - swatch)
    palette_children = [rect("Selection", [0, 1], [0.5, 0.5], [swatch / 2, -swatch / 2], [swatch + 6 * s, swatch + 6 * s],
                             components=[{"type": "Image", "color": INK, "raycastTarget": False}])]
    for i, c in enumerate(colors):
        col, row = i % 4, i // 4
        palette_children.append(rect(c["name"], [0, 1], [0.5, 0.5], [swatch / 2 + col * cell, -(swatch / 2 + row * cell)],
                                     [swatch, swatch], components=[{"type": "Image", "color": c["color"]}]))
    palette_h = cell * 5 + swatch
    palette = rect("Palette", [0, 1], [0, 1], [pad, -pad], [cell * 3 + swatch, palette_h], children=palette_children)

    y = pad + palette_h + 10 * s
    size_label = text("Brush Size Label", "Brush size", 16 * s, INK, anchor=(0, 1), anchor_max=(1, 1),
                      offset=(pad, -(y + 26 * s), -pad, -y), align="MiddleLeft")
    y += 28 * s
    step = 40 * s
    slider_path = f"{root}/Tool Column/Brush Size"
    minus = button(f"{root}/Tool Column", "Smaller", [0, 1], [0, 1], [pad, -y], [step, step], BUTTON, "Minus", None, s,
                   [call(root, "AlterBrushSize", -1)], label_color=INK)
    plus = button(f"{root}/Tool Column", "Larger", [1, 1], [1, 1], [-pad, -y], [step, step], BUTTON, "Plus", None, s,
                  [call(root, "AlterBrushSize", 1)], label_color=INK)
    for b in (minus, plus):
        b["children"][0]["transform"]["anchorMin"] = b["children"][0]["transform"]["anchorMax"] = [0.5, 0.5]
        b["children"][0]["transform"]["anchoredPosition"] = [0, 0]
    slider = rect("Brush Size", [0, 1], [0, 1], [pad + step + 8 * s, -(y + step / 2 - 9 * s)],
                  [col_w - 2 * pad - 2 * step - 16 * s, 18 * s], components=[
        {"type": "Image", "color": [0.35, 0.32, 0.3, 1]},
        {"type": "Slider", "direction": 0, "minValue": 0, "maxValue": 40, "wholeNumbers": True, "value": 3,
         "targetGraphic": {"ref": f"{slider_path}/Handle Area/Handle"},
         "fillRect": {"ref": f"{slider_path}/Fill Area/Fill"}, "handleRect": {"ref": f"{slider_path}/Handle Area/Handle"}}],
        children=[
            {"name": "Fill Area", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                                "sizeDelta": [-6 * s, -6 * s]},
             "children": [{"name": "Fill", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "sizeDelta": [0, 0]},
                           "components": [{"type": "Image", "color": [0.85, 0.7, 0.45, 1], "raycastTarget": False}]}]},
            {"name": "Handle Area", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                                  "sizeDelta": [-20 * s, 0]},
             "children": [{"name": "Handle", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1],
                                                           "sizeDelta": [20 * s, 14 * s]},
                           "components": [{"type": "Image", "color": [0.97, 0.95, 0.9, 1]}]}]}])
    y += step + pad

    column = rect("Tool Column", [0, 0.5], [0, 0.5], [16 * s, cy], [col_w, y], tag="BlockMouse",
                  components=[{"type": "Image", "color": PAPER}],
                  children=[palette, size_label, minus, slider, plus])

    # --- right column: the tools, turn, clear (apart), done -------------------------------------
    bw = 214 * s
    actions_path = f"{root}/Action Column"
    # the tools: brush, spray can, steady pen; a locked tool is dimmed and shows a padlock
    tools_path = f"{actions_path}/Tools"
    tw = (bw - 2 * pad - 2 * 8 * s) / 3
    tool_children = []
    for i, (name, sprite, label) in enumerate((("Brush", "Brush", "Brush"), ("Spray Can", "Spray", "Spray"),
                                                ("Steady Pen", "Pen", "Steady"))):
        p = f"{tools_path}/{name}"
        tool_children.append(rect(name, [0, 1], [0, 1], [i * (tw + 8 * s), 0], [tw, 60 * s], components=[
            {"type": "Image", "color": BUTTON},
            {"type": "Toggle", "isOn": i == 0, "group": {"ref": tools_path}, "transition": 1, "colors": TINT,
             "targetGraphic": {"ref": p}, "graphic": {"ref": f"{p}/Chosen"}},
            {"type": "Highlighted", "highlightImage": {"ref": f"{p}/Highlight", "component": "Image"}}],
            children=[
                # shown from an unlock until the toggle is first used
                {"name": "Highlight",
                 "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                 "components": [{"type": "Image", "color": GLOW, "raycastTarget": False, "enabled": False}]},
                rect("Chosen", [0.5, 0], [0.5, 0], [0, 0], [tw, 4 * s],
                     components=[{"type": "Image", "color": INK, "raycastTarget": False}]),
                icon("Icon", sprite, 28 * s, [0, -20 * s], anchor=(0.5, 1), color=INK),
                text("Label", label, 13 * s, INK, anchor=(0, 0), anchor_max=(1, 0), offset=(0, 6 * s, 0, 24 * s)),
                dict(icon("Locked", "Lock", 18 * s, [-12 * s, -12 * s], anchor=(1, 1), color=INK),
                     components=[{"type": "Image", "sprite": "UI/Icons/Lock", "color": INK, "raycastTarget": False},
                                 {"type": "LockedMark"}])]))
    tools = rect("Tools", [0, 1], [0, 1], [pad, -pad], [bw - 2 * pad, 60 * s], components=[{"type": "ToggleGroup"}],
                 children=tool_children)
    y = pad + 60 * s + 24 * s
    turn = button(actions_path, "Turn", [0.5, 1], [0.5, 1], [0, -y], [bw - 2 * pad, 52 * s], BUTTON, "Turn",
                  "Turn canvas", s, [call(root, "OnCanvasFlipButtonPressed")], label_color=INK)
    y += 52 * s + 36 * s
    clear = button(actions_path, "Clear", [0.5, 1], [0.5, 1], [0, -y], [bw - 2 * pad, 52 * s], CLEAR,
                   "Clear", "Clear canvas", s, [call(root, "OnClearButtonPressed")])
    y += 52 * s + 56 * s
    done = button(actions_path, "Done", [0.5, 0], [0.5, 0], [0, pad], [bw - 2 * pad, 68 * s], DONE, "Check", "Hang it",
                  s, [], extra=[{"type": "Animator", "controller": "DoneButton"}, {"type": "CanvasPainterOkButton"}])
    actions = rect("Action Column", [1, 0.5], [1, 0.5], [-16 * s, cy], [bw, y + 68 * s + pad],
                   tag="BlockMouse", components=[{"type": "Image", "color": PAPER}], children=[tools, turn, clear, done])

    preview = rect("Cursor Preview", [0, 0], [0.5, 0.5], [0, 0], [2, 2],
                   components=[{"type": "RawImage", "raycastTarget": False}])
    sound = {"name": "Brush Sound",
             "components": [{"type": "AudioSource", "clip": "Brush/Stroke", "loop": True, "volume": 0, "playOnAwake": True}]}
    spray = {"name": "Spray Sounds", "children": [
        {"name": part.capitalize(), "components": [{"type": "AudioSource", "clip": clip, "loop": part == "loop",
                                                    "outputAudioMixerGroup": "sounds", "volume": 0.7}]}
        for part, clip in SPRAY_CLIPS.items()]}
    return {"name": "Easel", "active": False,
            "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            "components": [
                {"type": "CanvasPainterUI", "colorSelectionBackdrop": {"ref": f"{root}/Tool Column/Palette/Selection",
                                                                       "component": "Image"},
                 "colors": [{"ref": f"{root}/Tool Column/Palette/{c['name']}", "component": "Image"} for c in colors]},
                {"type": "ChangeColorSound", "CCAudioSource": {"ref": f"{root}/Color Sound", "component": "AudioSource"}}],
            "children": [shield, portrait, landscape, column, actions, portrait_close, landscape_close, preview, sound, spray,
                         {"name": "Color Sound", "components": [{"type": "AudioSource", "volume": 0.5}]}]}
