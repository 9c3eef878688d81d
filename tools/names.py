"""Name tables shared by the asset generators: the resource names the game loads."""

# Painting pictures, identifier 1 to 52, exactly as the game names them (misspellings included).
PAINTING = [
    "airplane", "apple", "bumblebee", "clock", "crown", "diamond", "donut", "egg", "eye",
    "flaf", "folder", "gift_box", "glasses", "heart", "house", "ice_cream", "igloo",
    "jackolantern_0033", "jellyfish", "key", "king", "lighthouse", "lock", "magnet", "mail",
    "nest", "newspaper", "octopus", "owl", "paint_brush", "pencil", "pig", "queen", "quill",
    "robot", "rocket", "scissors", "shield", "thermometre", "tooth", "umbrella", "unicucle",
    "van", "violin", "wallet", "watermelon", "xray", "xylophone_", "yarn", "yoyo", "zebra",
    "zipper",
]
PAINTING_EXTRA = ["None", "MoreToCome"]

# What a child says for each picture (the spoken clip PGID_<n>).
PAINTING_SPOKEN = {
    "airplane": "airplane", "apple": "apple", "bumblebee": "bumblebee", "clock": "clock",
    "crown": "crown", "diamond": "diamond", "donut": "donut", "egg": "egg", "eye": "eye",
    "flaf": "flag", "folder": "folder", "gift_box": "gift box", "glasses": "glasses",
    "heart": "heart", "house": "house", "ice_cream": "ice cream", "igloo": "igloo",
    "jackolantern_0033": "jack o lantern", "jellyfish": "jellyfish", "key": "key",
    "king": "king", "lighthouse": "lighthouse", "lock": "lock", "magnet": "magnet",
    "mail": "mail", "nest": "nest", "newspaper": "newspaper", "octopus": "octopus",
    "owl": "owl", "paint_brush": "paint brush", "pencil": "pencil", "pig": "pig",
    "queen": "queen", "quill": "quill", "robot": "robot", "rocket": "rocket",
    "scissors": "scissors", "shield": "shield", "thermometre": "thermometer",
    "tooth": "tooth", "umbrella": "umbrella", "unicucle": "unicycle", "van": "van",
    "violin": "violin", "wallet": "wallet", "watermelon": "watermelon", "xray": "x-ray",
    "xylophone_": "xylophone", "yarn": "yarn", "yoyo": "yo-yo", "zebra": "zebra",
    "zipper": "zipper",
}

# Matching cards, ECT_ONE to ECT_TWELVE, and the animal each shows.
MATCHING = [
    "MatchingGameOne", "MatchingGameTwo", "MatchingGameThree", "MatchingGameFour",
    "MatchingGameFive", "MatchingGameSix", "MatchingGameSeven", "MatchingGameEight",
    "MatchingGameNine", "MatchingGameTen", "MatchingGameEleven", "MatchingGameTwelve",
]
MATCHING_ANIMALS = ["cat", "dog", "fish", "frog", "lion", "elephant", "duck", "pig",
                    "bear", "rabbit", "owl", "turtle"]

LETTERS = [chr(c) for c in range(ord("A"), ord("Z") + 1)]
# What the voice is given for each letter: spellings it reads as the letter's name
# ("eff" it spells out as three letters, so F is given as itself).
LETTER_SPOKEN = {
    "A": "A", "B": "bee", "C": "see", "D": "dee", "E": "ee", "F": "F", "G": "jee",
    "H": "aitch", "I": "eye", "J": "jay", "K": "kay", "L": "ell", "M": "em", "N": "en",
    "O": "oh", "P": "pee", "Q": "cue", "R": "are", "S": "ess", "T": "tee", "U": "you",
    "V": "vee", "W": "double you", "X": "ex", "Y": "why", "Z": "zee",
}
NUMBER_SPOKEN = ["one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"]

# Pencil colours 1 to 14, and which of them the eight main-pencil pictures show.
PENCILS = [
    (255, 77, 77), (255, 149, 0), (255, 214, 0), (139, 214, 41), (34, 177, 76),
    (0, 184, 169), (41, 171, 226), (30, 100, 230), (128, 70, 200), (255, 105, 180),
    (220, 40, 160), (150, 90, 50), (128, 128, 128), (30, 30, 30),
]
MAIN_PENCILS = [1, 2, 4, 6, 8, 10, 12, 13]

ICONS = ["home", "back", "reset", "prev", "next", "sound", "case", "settings", "close",
         "playagain", "easy", "medium", "hard"]
BACKGROUNDS = ["menu", "tracing", "tracing_menu", "painting_menu", "matching"]
