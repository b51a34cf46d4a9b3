"""The ending's credits panel (panel "Credits"): a dark overlay over the gallery, the
epilogue's text in the middle, the credits list scrolling through a masked window, and the
cinematic black bars that grow from the top and bottom edges. The list itself comes from the
notices file (resources/Credits/credits.json), read by CreditsUI."""
from panel_menus import panel_root
from parts import rect
from widgets import stretch

OVERLAY = [0.1, 0.09, 0.1, 0.62]  # dims the gallery, which stays in view
EPILOGUE_INK = [0.95, 0.91, 0.84, 1]
CREDITS_INK = [0.9, 0.87, 0.8, 1]
BAR = [0.02, 0.02, 0.02, 1]


def credits_panel(path, scale):
    """The "Credits" root at `path` (the canvas root's name first)."""
    s = scale
    bar_height = 86 * s
    bars = [
        {"name": "Bar Top", "transform": {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                          "sizeDelta": [0, bar_height]},
         "components": [{"type": "Image", "color": BAR, "raycastTarget": False}]},
        {"name": "Bar Bottom", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                                             "sizeDelta": [0, bar_height]},
         "components": [{"type": "Image", "color": BAR, "raycastTarget": False}]},
    ]
    content = {"name": "Content", "transform": {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
                                                "pivot": [0.5, 1], "sizeDelta": [0, 2000]},
               "children": [stretch("Credits Text", [{"type": "Text", "text": "", "fontSize": int(26 * s), "color": CREDITS_INK,
                                                      "alignment": "UpperCenter", "raycastTarget": False,
                                                      "horizontalOverflow": "Wrap"}])]}
    viewport = {"name": "Viewport", "transform": {"type": "RectTransform", "anchorMin": [0.2, 0], "anchorMax": [0.8, 1],
                                                  "sizeDelta": [0, 0]},
                "components": [{"type": "RectMask"}], "children": [content]}
    epilogue = rect("Epilogue", [0.5, 0.5], [0.5, 0.5], [0, 0], [900 * s, 260 * s], components=[
        {"type": "Text", "text": "", "fontSize": int(34 * s), "color": EPILOGUE_INK, "alignment": "MiddleCenter",
         "fontStyle": "Italic", "raycastTarget": False, "horizontalOverflow": "Wrap"}])
    overlay = stretch("Overlay", [{"type": "Image", "color": OVERLAY}], tag="BlockMouse")
    credits = {"type": "CreditsUI",
               "blackbarTop": {"ref": f"{path}/Bar Top", "component": "RectTransform"},
               "blackbarBot": {"ref": f"{path}/Bar Bottom", "component": "RectTransform"},
               "creditsScrollViewport": {"ref": f"{path}/Viewport", "component": "RectTransform"},
               "creditsScrollContent": {"ref": f"{path}/Viewport/Content", "component": "RectTransform"},
               "overlayImage": {"ref": f"{path}/Overlay", "component": "Image"},
               "epilogueText": {"ref": f"{path}/Epilogue", "component": "Text"},
               "creditsText": {"ref": f"{path}/Viewport/Content/Credits Text", "component": "Text"},
               "creditsFile": "Credits/credits",
               "cinematicFadeTime": 2.5, "beginScrollDelay": 1, "scrollPixelsPerSecond": 100 * s}
    return panel_root(path, [credits], [overlay, viewport, epilogue] + bars)
