"""The card feed of the UI canvas: the notification factory with its four card templates
(speech bubble, information notice, bid card, bills card), hidden when the feed starts."""
from parts import rect

TEMPLATES = [("Speech Bubble Template", "UI/Cards/SpeechBubble"),
             ("Notification Template", "UI/Cards/InformationCard"),
             ("Bid Template", "UI/Cards/BidCard"),
             ("Bills Template", "UI/Cards/BillsCard")]


def card_feed(canvas_name, scale):
    """The feed along the bottom of the screen, where the cards cover the floor rather than the
    paintings on the walls; cards line up sideways from its left end (downwards inside
    "Vertical" when the device is held upright). `scale` enlarges the cards for phones."""
    path = f"{canvas_name}/Card Feed"
    feed = rect("Card Feed", [0, 0], [0, 1], [20 * scale, 236 * scale], [0, 0], components=[{
        "type": "SpeechBubbleManager",
        "speechBubblePrefab": {"ref": f"{path}/Speech Bubble Template", "component": "SpeechBubbleInstance"},
        "notificationPrefab": {"ref": f"{path}/Notification Template", "component": "InformationInstance"},
        "bidPrefab": {"ref": f"{path}/Bid Template", "component": "BidInstance"},
        "billsPrefab": {"ref": f"{path}/Bills Template", "component": "BillsInstance"},
        "feedBubbleSpacing": 12,
        "verticalTransform": {"ref": f"{path}/Vertical"}}],
        children=[rect("Vertical", [0, 1], [0, 1], [0, 0], [0, 0])] +
                 [{"template": t, "name": n} for n, t in TEMPLATES])
    feed["transform"]["scale"] = [scale, scale, 1]
    return feed
