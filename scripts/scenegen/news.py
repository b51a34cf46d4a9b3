"""What an act teaches and tells: its daily news (NewsArticles), its fame hints
(ProgressionHinter) and, in acts without the game's introduction, the short introduction
card (ShowIntroductionNotification). An act scene's manager object takes them all:

    components += act_teaching("Act2.1")

The first act has the full introduction (GameIntroductor) instead of the short card."""

NEWS_IMAGE = "UI/News"

# the local paper in the first acts, the arts pages once the painter is known
NEWS_TITLES = {
    "Act1.1": "The Canal Street Courier",
    "Act2.1": "The Canal Street Courier",
    "Act2.2": "The Courier: Arts and Leisure",
    "Act3.1": "The Courier: Arts Pages",
    "Act3.2": "The Courier: Arts Pages",
    "Act3.3": "The Courier: Arts Pages",
    "Act3.4": "The Courier: Arts Pages",
}

NEWS = {
    "Act1.1": [
        "Bakery on Canal Street sells out of cinnamon buns by nine. The baker blames the new painter's studio for the queue.",
        "Council promises to fix the pothole outside number 14 'this summer'. Residents note it said the same last summer.",
        "A punk band rehearsing in the laundrette has been asked to stop. They have agreed to rehearse more quietly, and louder.",
        "Local man finds a painting in a skip and hangs it in his kitchen. 'It is upside down,' says his wife. 'It is art,' says he.",
        "Rain expected all week. Umbrella sales up, gallery visits up: people will go anywhere that has a roof.",
        "The street's mechanics hold their annual fish-fry. Overalls encouraged, ties forbidden.",
        "Paint shop reports a run on ultramarine. Owner suspects 'someone new on the block with ideas'.",
        "Cat stuck on the chapel roof for the third time this month. Fire brigade considering a season ticket.",
    ],
    "Act2.1": [
        "New gallery opens above the hardware shop. Visitors praised the light and complained about the stairs.",
        "A minimalist sculptor exhibits a single brick. Critics are divided: some say it is too much.",
        "Expressionist poetry night ends in tears, as planned.",
        "Town hall repaints its corridors in 'calm beige'. Two art students have lodged a formal protest.",
        "The avant-garde café now serves coffee without cups. 'You drink it with your eyes,' says the owner.",
        "Tram line 4 delayed by a flash mob of mime artists. No one heard them coming.",
        "Survey finds that most residents own at least one painting they do not like but cannot throw away.",
    ],
    "Act2.2": [
        "Boutique on the high street sells a chair for the price of a car. 'It is a very comfortable car,' says the buyer.",
        "The old families' garden party is rained off. Guests retreat to the orangery and complain in comfort.",
        "Designer's new logo for the bus company is three dots. Passengers report the buses are still late.",
        "A duchess is seen buying her own groceries. Aides insist it was a 'cultural study'.",
        "Auction house sells a lost portrait of a horse. The horse's descendants were not available for comment.",
        "Interior magazine names 'soft sage' the colour of the season. Painters everywhere sigh.",
        "A polo match is delayed when the ball is mistaken for a sculpture and bought.",
    ],
    "Act3.1": [
        "White-cube hall reopens after repainting its white walls white. 'A subtle change,' says the curator.",
        "Minimalist collective announces its manifesto. It is one word long and still under discussion.",
        "Silence festival draws record crowds. Organisers ask visitors to stop applauding.",
        "A gallery goer spends four hours in front of an empty wall and calls it the best show of the year.",
        "Furniture shop removes all its furniture and reports its best month ever.",
        "City planners propose fewer signs. Tourists propose more.",
        "Critics agree on something for the first time in living memory: there is too much clutter in the world.",
    ],
    "Act3.2": [
        "Warehouse show ends with a standing ovation and a painting thrown, lovingly, into the canal.",
        "Expressionist troupe weeps through the whole of a weather report. Meteorologists are moved.",
        "Paint supplier reports record sales of red. 'They buy it by the bucket now,' he says.",
        "Dockside rave declared a work of art by a passing critic. The dockers would like their crates back.",
        "A painter is found asleep in the middle of her own canvas. 'I was inside the feeling,' she says.",
        "Town orchestra plays a symphony of pure emotion. The audience is still recovering.",
        "Neighbours of the warehouse ask for quieter art. The artists reply with a louder one.",
    ],
    "Act3.3": [
        "Castle tower room wins a design award for its spiral staircase. Visitors report mild dizziness.",
        "Design week opens with a keynote on the perfect margin. It runs forty minutes over.",
        "A lamp that is also a chair that is also a lamp is the hit of the fair.",
        "The castle's portcullis has been rebranded. It now raises 'with intention'.",
        "Typography society forms a rival society over the spacing of the first one's name.",
        "A studio sells a grid of nine squares to a bank. The bank is thrilled; the squares say nothing.",
        "Poll: residents prefer the new bridge in 'graphite' to the old bridge in 'grey'. It is the same bridge.",
    ],
    "Act3.4": [
        "Marble salon hosts a ball in honour of its own ceiling. The ceiling was unavailable for a speech.",
        "A baroness buys a painting for its frame and keeps the painting 'out of kindness'.",
        "Old money gathers for the season's auction. A single teacup sells for the price of a street.",
        "The salon's chandelier is cleaned for the first time in a century. Guests are blinded with delight.",
        "A count declares modern art 'acceptable, in moderation, after dinner'.",
        "Society pages report an outbreak of monocles. Opticians are in high spirits.",
        "The museum board meets to decide which wall deserves the next great painting. Debate continues.",
    ],
}

# the act's factions and what their growing fame sounds like
HINTS = {
    "Act1.1": (["Hipster", "Punk", "Mats"], [
        (0.05, "Word on the street", "A few people on the street now know your name. Sell to them again and they will bring their friends."),
        (0.1, "A small following", "Your regulars talk about you at the bar. The more they like you, the higher they bid."),
        (0.25, "The talk of the block", "The whole block is talking about the studio. A critic may not be far away."),
    ]),
    "Act2.1": (["Minimalist", "Expressionist"], [
        (0.1, "A first nod", "The avant-garde have noticed you. They say little, but they remember."),
        (0.3, "Quietly famous", "Your name comes up in the right conversations now. Keep the walls interesting."),
        (0.6, "Almost one of them", "The avant-garde nearly count you as their own. Here their opinion will not rise much further."),
    ]),
    "Act2.2": (["Designer", "Aristocrat"], [
        (0.1, "A card on the tray", "The well-off have taken your card. They expect polish and they pay for it."),
        (0.3, "Invited to dinner", "You are mentioned over dinner in the big houses. Balanced, careful work pleases them."),
        (0.6, "A society name", "High society knows your name. Here their regard will not rise much further."),
    ]),
    "Act3.1": (["Minimalist"], [
        (0.3, "Less, and more", "The minimalists approve, briefly and precisely. Fewer strokes, calmer colours."),
        (0.6, "Respected in silence", "The hall is quiet for your paintings. That is their highest praise."),
        (0.85, "On the edge of legend", "One more masterpiece and the minimalists will never forget you."),
    ]),
    "Act3.2": (["Expressionist"], [
        (0.3, "Feelings run high", "The expressionists cry at your work. That is a very good sign."),
        (0.6, "Adored", "They shout your name in the warehouse. Give them colour and speed."),
        (0.85, "On the edge of legend", "One more storm of a painting and the warehouse is yours for ever."),
    ]),
    "Act3.3": (["Designer"], [
        (0.3, "Well composed", "The designers like your balance. Keep your colours tidy and your shapes deliberate."),
        (0.6, "On trend", "Your paintings are on the mood boards of the tower. Stay sharp."),
        (0.85, "On the edge of legend", "One more perfect composition and the tower crowns you."),
    ]),
    "Act3.4": (["Aristocrat"], [
        (0.3, "Received", "The salon receives you with a polite smile. They admire finish and good taste."),
        (0.6, "In the family portraits", "Old money now hangs your work beside its ancestors."),
        (0.85, "On the edge of legend", "One more grand painting and the museum will hang you for good."),
    ]),
}

HINT_IMAGES = {"Hipster": "UI/Portraits/Customer.Hipster.Benjamin", "Punk": "UI/Portraits/Customer.Punk.Felix",
               "Mats": "UI/Portraits/Customer.Mats.Don", "Minimalist": "UI/Portraits/Customer.Minimalist.Claude",
               "Expressionist": "UI/Portraits/Customer.Expressionist.Vladimir", "Designer": "UI/Portraits/Customer.Designer.Robert",
               "Aristocrat": "UI/Portraits/Customer.Aristocrat.Elizabeth"}

# acts with the game's introduction (the easel, then the register) show no short card
INTRODUCED = {"Act1.1"}


def news_articles(scene_name):
    return {"type": "NewsArticles", "title": NEWS_TITLES[scene_name], "content": NEWS[scene_name], "image": NEWS_IMAGE}


def progression_hinter(scene_name):
    factions, hints = HINTS[scene_name]
    image = HINT_IMAGES[factions[0]]
    return {"type": "ProgressionHinter", "hints": {"factions": factions, "hints": [
        {"requiredFame": fame, "hintHeader": header, "hintText": text, "hintDuration": 6, "hintImage": image}
        for fame, header, text in hints]}}


def act_teaching(scene_name):
    """The components for the manager object of the act scene `scene_name`."""
    components = [news_articles(scene_name), progression_hinter(scene_name)]
    if scene_name not in INTRODUCED:
        components.append({"type": "ShowIntroductionNotification", "introductionSprite": "UI/Easel",
                           "hoursUntilAppearance": 1, "header": "Introduction",
                           "text": "Click the easel to start painting."})
    return components
