"""The tool unlocks of the act scenes: components for a scene object of their own.

The spray can comes with the punks' and the Mats' notice (fame 0.2); the steady pen comes
with the act scenes that grant it, as soon as the scene starts."""

HEADER = "Tool Unlocked"
TEXT = "You have unlocked a new tool"


def spray_unlock():
    return {"type": "UnlockSprayTool", "fameToUnlockAt": 0.2, "forFactions": ["Punk", "Mats"],
            "notificationHeader": HEADER,
            "notificationText": TEXT,
            "notificationImage": "UI/Cards/Unlock/Spray"}


def lazy_unlock():
    return {"type": "UnlockLazyTool", "fameToUnlockAt": 0.2, "forFactions": ["Hipster", "Minimalist"],
            "notificationHeader": HEADER,
            "notificationText": TEXT,
            "notificationImage": "UI/Cards/Unlock/SteadyPen"}


def unlock_object(name, component):
    """A scene object holding one unlock component."""
    return {"name": name, "components": [component]}
