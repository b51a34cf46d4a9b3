"""The people of the act scenes, built from primitives in the part names the character
controllers animate."""
from parts import WOOD_LIGHT, mesh, obj

def person(name, coat, trousers, skin, hat, apron=None, hair=None, hat_kind="beret", head_extra=(), body_extra=()):
    """A person from primitives, in the part names the character controllers animate.
    head_extra and body_extra: further parts on the head and on the body."""
    head_parts = [
        mesh("Skull", "Sphere", skin, [0, 0, 0], [0.3, 0.32, 0.3]),
        mesh("Nose", "Sphere", skin, [0, -0.01, 0.15], [0.06, 0.07, 0.08]),
        mesh("EyeL", "Sphere", [0.15, 0.12, 0.1, 1], [-0.06, 0.03, 0.135], [0.035, 0.035, 0.02]),
        mesh("EyeR", "Sphere", [0.15, 0.12, 0.1, 1], [0.06, 0.03, 0.135], [0.035, 0.035, 0.02]),
    ]
    if hair:
        head_parts.append(mesh("Hair", "Sphere", hair, [0, 0.04, -0.03], [0.31, 0.3, 0.3]))
    if hat_kind == "beret":
        head_parts.append(mesh("Beret", "Cylinder", hat, [0.03, 0.15, -0.01], [0.36, 0.05, 0.34], [0, 0, -12]))
        head_parts.append(mesh("Stalk", "Cylinder", hat, [0.05, 0.19, -0.01], [0.03, 0.03, 0.03]))
    elif hat_kind == "cap":
        head_parts.append(mesh("Cap", "Sphere", hat, [0, 0.1, 0], [0.32, 0.2, 0.32]))
        head_parts.append(mesh("Peak", "Cube", hat, [0, 0.07, 0.15], [0.22, 0.02, 0.14]))
    else:
        head_parts.append(mesh("Brim", "Cylinder", hat, [0, 0.12, 0], [0.46, 0.02, 0.46]))
        head_parts.append(mesh("Crown", "Cylinder", hat, [0, 0.2, 0], [0.26, 0.09, 0.26]))
    head_parts += list(head_extra)
    body = [
        mesh("Torso", "Capsule", coat, [0, 0.3, 0], [0.4, 0.32, 0.26]),
        mesh("Neck", "Cylinder", skin, [0, 0.6, 0], [0.1, 0.06, 0.1]),
        obj("Head", [0, 0.78, 0], children=head_parts),
        obj("ArmL", [-0.25, 0.55, 0], children=[
            mesh("Sleeve", "Capsule", coat, [0, -0.26, 0], [0.1, 0.26, 0.1]),
            mesh("Hand", "Sphere", skin, [0, -0.54, 0], [0.09, 0.1, 0.09])]),
        obj("ArmR", [0.25, 0.55, 0], children=[
            mesh("Sleeve", "Capsule", coat, [0, -0.26, 0], [0.1, 0.26, 0.1]),
            mesh("Hand", "Sphere", skin, [0, -0.54, 0], [0.09, 0.1, 0.09]),
            mesh("Brush", "Cylinder", WOOD_LIGHT, [0, -0.6, 0.08], [0.02, 0.1, 0.02], [70, 0, 0])]),
    ]
    if apron:
        body.append(mesh("Apron", "Cube", apron, [0, 0.2, 0.125], [0.34, 0.5, 0.02]))
        body.append(mesh("Pocket", "Cube", [a * 0.85 for a in apron[:3]] + [1], [0, 0.08, 0.137], [0.16, 0.1, 0.01]))
    body += list(body_extra)
    legs = []
    for side, x in (("L", -0.1), ("R", 0.1)):
        legs.append(obj("Leg" + side, [x, 0.92, 0], children=[
            mesh("Trouser", "Capsule", trousers, [0, -0.44, 0], [0.14, 0.44, 0.14]),
            mesh("Shoe", "Cube", [0.2, 0.15, 0.12, 1], [0, -0.88, 0.05], [0.12, 0.07, 0.24])]))
    return obj(name, components=[{"type": "Animator", "controller": "Artist"}],
               children=[obj("Body", [0, 0.95, 0], children=body)] + legs)


ARTIST = person("Model", coat=[0.3, 0.36, 0.5, 1], trousers=[0.24, 0.22, 0.2, 1], skin=[0.9, 0.74, 0.6, 1],
                hat=[0.62, 0.2, 0.18, 1], apron=[0.86, 0.8, 0.66, 1], hair=[0.3, 0.2, 0.12, 1])
INK_DARK = [0.16, 0.14, 0.13, 1]
SCARF_GREEN = [0.37, 0.6, 0.39, 1]
STRIPE_BLUE = [0.25, 0.31, 0.55, 1]

# Vorlan, the quiet guest: a dark cap, round spectacles and a long green scarf over a green coat.
VORLAN = person("Char_Vorlan", coat=[0.25, 0.42, 0.31, 1], trousers=[0.3, 0.27, 0.22, 1], skin=[0.62, 0.44, 0.32, 1],
                hat=[0.2, 0.2, 0.22, 1], apron=None, hat_kind="cap",
                head_extra=[
                    mesh("LensL", "Cylinder", INK_DARK, [-0.06, 0.03, 0.15], [0.075, 0.008, 0.075], [90, 0, 0]),
                    mesh("LensR", "Cylinder", INK_DARK, [0.06, 0.03, 0.15], [0.075, 0.008, 0.075], [90, 0, 0]),
                    mesh("Bridge", "Cube", INK_DARK, [0, 0.035, 0.155], [0.05, 0.01, 0.01]),
                ],
                body_extra=[
                    mesh("Scarf", "Cylinder", SCARF_GREEN, [0, 0.58, 0], [0.2, 0.06, 0.18]),
                    mesh("Scarf End", "Cube", SCARF_GREEN, [0.07, 0.38, 0.13], [0.07, 0.3, 0.03], [8, 0, 4]),
                ])
# Zazevu, the guest from across the sea: a straw boater, a striped shirt and a curled moustache.
ZAZEVU = person("Char_FrenchZazevu_Anim", coat=[0.93, 0.91, 0.85, 1], trousers=[0.2, 0.22, 0.3, 1],
                skin=[0.95, 0.8, 0.7, 1], hat=[0.82, 0.74, 0.52, 1], apron=None,
                hair=[0.75, 0.55, 0.25, 1], hat_kind="boater",
                head_extra=[
                    mesh("Band", "Cylinder", [0.48, 0.24, 0.4, 1], [0, 0.17, 0], [0.265, 0.025, 0.265]),
                    mesh("Moustache", "Capsule", [0.54, 0.35, 0.16, 1], [0, -0.06, 0.14], [0.035, 0.07, 0.03], [0, 0, 90]),
                ],
                body_extra=[mesh("Stripe%d" % i, "Cylinder", STRIPE_BLUE, [0, 0.1 + 0.12 * i, 0], [0.41, 0.025, 0.27])
                            for i in range(4)])
