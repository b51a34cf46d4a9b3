"""Animation controllers of the act scenes: the artist, the street door, the till and the easel
screen's done button."""


def artist_controller():
    return {
        "parameters": [{"name": "Speed", "type": "Float", "default": 0},
                       {"name": "Paint", "type": "Trigger"}, {"name": "Inspect", "type": "Trigger"},
                       {"name": "Stretch", "type": "Trigger"},
                       # set by the easel screen and its painter while the player paints
                       {"name": "Painting", "type": "Bool"}, {"name": "OnCanvas", "type": "Bool"},
                       {"name": "Portrait", "type": "Bool", "default": True},
                       {"name": "Horizontal", "type": "Float", "default": 0}, {"name": "Vertical", "type": "Float", "default": 0}],
        "clips": {
            "Idle": {"length": 3.2, "loop": True, "tracks": [
                {"path": "Body", "channel": "position.y", "smooth": True, "keys": [[0, 0.95], [1.6, 0.965], [3.2, 0.95]]},
                {"path": "Body/Head", "channel": "rotation.y", "smooth": True, "keys": [[0, 0], [1.1, 10], [2.2, -7], [3.2, 0]]},
                {"path": "Body/ArmL", "channel": "rotation.z", "smooth": True, "keys": [[0, -5], [1.6, -8], [3.2, -5]]},
                {"path": "Body/ArmR", "channel": "rotation.z", "smooth": True, "keys": [[0, 5], [1.6, 8], [3.2, 5]]}]},
            "Walk": {"length": 0.9, "loop": True, "tracks": [
                {"path": "Body", "channel": "position.y", "smooth": True,
                 "keys": [[0, 0.95], [0.225, 0.99], [0.45, 0.95], [0.675, 0.99], [0.9, 0.95]]},
                {"path": "Body", "channel": "rotation.z", "smooth": True, "keys": [[0, -2], [0.45, 2], [0.9, -2]]},
                {"path": "LegL", "channel": "rotation.x", "smooth": True, "keys": [[0, 30], [0.45, -30], [0.9, 30]]},
                {"path": "LegR", "channel": "rotation.x", "smooth": True, "keys": [[0, -30], [0.45, 30], [0.9, -30]]},
                {"path": "Body/ArmL", "channel": "rotation.x", "smooth": True, "keys": [[0, -26], [0.45, 26], [0.9, -26]]},
                {"path": "Body/ArmR", "channel": "rotation.x", "smooth": True, "keys": [[0, 26], [0.45, -26], [0.9, 26]]},
                {"path": "Body/ArmL", "channel": "rotation.z", "keys": [[0, -6], [0.9, -6]]},
                {"path": "Body/ArmR", "channel": "rotation.z", "keys": [[0, 6], [0.9, 6]]}],
                "events": [{"time": 0.0, "function": "OnFootstep", "string": "left"},
                           {"time": 0.45, "function": "OnFootstep", "string": "right"}]},
            "Paint": {"length": 2.4, "tracks": [
                {"path": "Body/ArmR", "channel": "rotation.x", "smooth": True,
                 "keys": [[0, 0], [0.4, -80], [0.8, -95], [1.2, -75], [1.6, -95], [2.0, -80], [2.4, 0]]},
                {"path": "Body/ArmR", "channel": "rotation.y", "smooth": True,
                 "keys": [[0, 0], [0.8, 20], [1.2, -15], [1.6, 20], [2.4, 0]]},
                {"path": "Body/Head", "channel": "rotation.x", "smooth": True, "keys": [[0, 0], [0.4, 8], [2.0, 8], [2.4, 0]]}]},
            "Inspect": {"length": 2.0, "tracks": [
                {"path": "Body/ArmR", "channel": "rotation.x", "smooth": True, "keys": [[0, 0], [0.4, -120], [1.6, -120], [2.0, 0]]},
                {"path": "Body/ArmR", "channel": "rotation.z", "smooth": True, "keys": [[0, 6], [0.4, -30], [1.6, -30], [2.0, 6]]},
                {"path": "Body/Head", "channel": "rotation.z", "smooth": True, "keys": [[0, 0], [0.5, 10], [1.6, 10], [2.0, 0]]}]},
            "AtEasel": {"length": 1.6, "loop": True, "tracks": [
                {"path": "Body/ArmR", "channel": "rotation.x", "smooth": True, "keys": [[0, -70], [0.8, -82], [1.6, -70]]},
                {"path": "Body/ArmR", "channel": "rotation.y", "smooth": True, "keys": [[0, 10], [0.4, -8], [1.2, 14], [1.6, 10]]},
                {"path": "Body/Head", "channel": "rotation.x", "smooth": True, "keys": [[0, 6], [0.8, 9], [1.6, 6]]}]},
            "Stretch": {"length": 2.2, "tracks": [
                {"path": "Body/ArmL", "channel": "rotation.z", "smooth": True, "keys": [[0, -6], [0.6, -165], [1.6, -165], [2.2, -6]]},
                {"path": "Body/ArmR", "channel": "rotation.z", "smooth": True, "keys": [[0, 6], [0.6, 165], [1.6, 165], [2.2, 6]]},
                {"path": "Body/Head", "channel": "rotation.x", "smooth": True, "keys": [[0, 0], [0.6, -15], [1.6, -15], [2.2, 0]]}]},
        },
        "layers": [{
            "name": "Base", "defaultState": "Move",
            "states": [
                {"name": "Move", "blend": {"parameter": "Speed", "children": [
                    {"clip": "Idle", "threshold": 0}, {"clip": "Walk", "threshold": 2.0}]}},
                {"name": "Paint", "clip": "Paint"}, {"name": "Inspect", "clip": "Inspect"},
                {"name": "Stretch", "clip": "Stretch"}, {"name": "At Easel", "clip": "AtEasel"}],
            "transitions": (
                [{"from": "Move", "to": s, "duration": 0.15, "conditions": [{"mode": "If", "parameter": s}]}
                 for s in ("Paint", "Inspect", "Stretch")] +
                [{"from": s, "to": "Move", "hasExitTime": True, "exitTime": 0.92, "duration": 0.2}
                 for s in ("Paint", "Inspect", "Stretch")] +
                [{"from": "Move", "to": "At Easel", "duration": 0.2, "conditions": [{"mode": "If", "parameter": "Painting"}]},
                 {"from": "At Easel", "to": "Move", "duration": 0.2, "conditions": [{"mode": "IfNot", "parameter": "Painting"}]}]),
        }],
    }


def street_door_controller():
    return {
        "parameters": [{"name": "Trigger", "type": "Trigger"}],
        "clips": {
            "Closed": {"length": 1, "loop": True, "tracks": [{"path": "Hinge", "channel": "rotation.y", "keys": [[0, 0], [1, 0]]}]},
            "Opening": {"length": 1.2, "tracks": [
                {"path": "Hinge", "channel": "rotation.y", "smooth": True, "keys": [[0, 0], [1.2, -105]]}],
                "events": [{"time": 0.0, "function": "PlayDoorSound"}]},
            "Open": {"length": 1, "loop": True, "tracks": [{"path": "Hinge", "channel": "rotation.y", "keys": [[0, -105], [1, -105]]}]},
        },
        "layers": [{
            "name": "Base", "defaultState": "Closed",
            "states": [{"name": "Closed", "clip": "Closed"},
                       {"name": "Opening", "clip": "Opening", "behaviours": [{"type": "OnDoorFinish"}]},
                       {"name": "Open", "clip": "Open"}],
            "transitions": [
                {"from": "Closed", "to": "Opening", "duration": 0, "conditions": [{"mode": "If", "parameter": "Trigger"}]},
                {"from": "Opening", "to": "Open", "hasExitTime": True, "exitTime": 1.0, "duration": 0}],
        }],
    }


def register_controller():
    return {
        "parameters": [{"name": "Purchase", "type": "Trigger"}],
        "clips": {
            "Shut": {"length": 1, "loop": True, "tracks": [{"path": "Drawer", "channel": "position.z", "keys": [[0, 0.18], [1, 0.18]]}]},
            "Ring": {"length": 1.0, "tracks": [
                {"path": "Drawer", "channel": "position.z", "smooth": True, "keys": [[0, 0.18], [0.2, 0.36], [0.8, 0.36], [1.0, 0.18]]}]},
        },
        "layers": [{
            "name": "Base", "defaultState": "Shut",
            "states": [{"name": "Shut", "clip": "Shut"}, {"name": "Ring", "clip": "Ring"}],
            "transitions": [
                {"from": "Shut", "to": "Ring", "duration": 0, "conditions": [{"mode": "If", "parameter": "Purchase"}]},
                {"from": "Ring", "to": "Shut", "hasExitTime": True, "exitTime": 1.0, "duration": 0}],
        }],
    }



def done_button_controller():
    """The done button's refusal: a short shake about its centre when every wall slot is full."""
    return {
        "parameters": [{"name": "Shake", "type": "Trigger"}],
        "clips": {
            "Still": {"length": 1, "loop": True, "tracks": [{"path": "", "channel": "rotation.z", "keys": [[0, 0], [1, 0]]}]},
            "Shake": {"length": 0.45, "tracks": [
                {"path": "", "channel": "rotation.z", "smooth": True,
                 "keys": [[0, 0], [0.06, 7], [0.14, -7], [0.22, 5], [0.3, -4], [0.38, 2], [0.45, 0]]}]},
        },
        "layers": [{
            "name": "Base", "defaultState": "Still",
            "states": [{"name": "Still", "clip": "Still"}, {"name": "Shake", "clip": "Shake"}],
            "transitions": [
                {"from": "Still", "to": "Shake", "duration": 0, "conditions": [{"mode": "If", "parameter": "Shake"}]},
                {"from": "Shake", "to": "Still", "hasExitTime": True, "exitTime": 1.0, "duration": 0}],
        }],
    }
