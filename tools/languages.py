"""What the voice says in each language besides English: the espeak-ng voice, the
letter names, the numbers, the menu words, the picture and animal names, and the
letter sounds. English itself lives in names.py and its clips in assets/sounds/;
every other language's clips go to assets/lang/<code>/sounds/ under the same
category and file names.

Every word here is a plain child's word, without an article. Lists run in the
order of the English tables in names.py (pictures PGID_1..52, animals
MatchingGameOne..Twelve)."""

CODES = ["en", "de", "fr", "es", "it", "nl", "pt", "pl", "sv", "da", "nb", "tr"]

# espeak-ng voice of each language; the female "+f3" variant, at the English speed
# and pitch, is used for all of them.
VOICES = {"en": "en-us", "de": "de", "fr": "fr-fr", "es": "es", "it": "it", "nl": "nl",
          "pt": "pt", "pl": "pl", "sv": "sv", "da": "da", "nb": "nb", "tr": "tr"}


def _letters(spec):
    """'A=a B=beh ...' -> {'A': 'a', ...}; '_' inside a name stands for a space."""
    out = {}
    for item in spec.split():
        k, v = item.split("=", 1)
        out[k] = v.replace("_", " ")
    return out


# The letter names. A single capital letter is left to the voice, which says its
# name well in these languages; the names it says badly are written out.
LETTER_NAMES = {
    "de": _letters("A=A B=B C=C D=D E=E F=F G=G H=H I=I J=J K=K L=L M=M N=N O=O P=P "
                   "Q=Q R=R S=S T=T U=U V=V W=W X=X Y=Y Z=Z"),
    "fr": _letters("A=A B=B C=C D=D E=E F=F G=G H=H I=I J=J K=K L=L M=M N=N O=O P=P "
                   "Q=Q R=R S=S T=T U=U V=V W=W X=X Y=Y Z=Z"),
    # Y is "ye" to children today (the voice reads it as "i").
    "es": _letters("A=A B=B C=C D=D E=E F=F G=G H=H I=I J=J K=K L=L M=M N=N O=O P=P "
                   "Q=Q R=R S=S T=T U=U V=V W=W X=X Y=ye Z=Z"),
    # T comes out with a lax vowel: "ti" written out.
    "it": _letters("A=A B=B C=C D=D E=E F=F G=G H=H I=I J=J K=K L=L M=M N=N O=O P=P "
                   "Q=Q R=R S=S T=ti U=U V=V W=W X=X Y=ipsilon Z=Z"),
    # The voice reads Y as the "ij" sound; its name is "ypsilon".
    "nl": _letters("A=A B=B C=C D=D E=E F=F G=G H=H I=I J=J K=K L=L M=M N=N O=O P=P "
                   "Q=Q R=R S=S T=T U=U V=V W=W X=X Y=ypsilon Z=Z"),
    "pt": _letters("A=A B=B C=C D=D E=E F=F G=G H=H I=I J=J K=K L=L M=M N=N O=O P=P "
                   "Q=Q R=R S=S T=T U=U V=V W=W X=X Y=Y Z=Z"),
    # The voice says "wy" and "zy" for W and Z; their names are "wu" and "zet".
    "pl": _letters("A=A B=B C=C D=D E=E F=F G=G H=H I=I J=J K=K L=L M=M N=N O=O P=P "
                   "Q=Q R=R S=S T=T U=U V=V W=wu X=X Y=Y Z=zet"),
    "sv": _letters("A=A B=B C=C D=D E=E F=F G=G H=H I=I J=J K=K L=L M=M N=N O=O P=P "
                   "Q=Q R=R S=S T=T U=U V=V W=W X=X Y=Y Z=Z"),
    "da": _letters("A=A B=B C=C D=D E=E F=F G=G H=H I=I J=J K=K L=L M=M N=N O=O P=P "
                   "Q=Q R=R S=S T=T U=U V=V W=W X=X Y=Y Z=Z"),
    "nb": _letters("A=A B=B C=C D=D E=E F=F G=G H=H I=I J=J K=K L=L M=M N=N O=O P=P "
                   "Q=Q R=R S=S T=T U=U V=V W=W X=X Y=Y Z=Z"),
    "tr": _letters("A=A B=B C=C D=D E=E F=F G=G H=H I=I J=J K=K L=L M=M N=N O=O P=P "
                   "Q=Q R=R S=S T=T U=U V=V W=W X=X Y=Y Z=Z"),
}

NUMBERS = {
    "de": "eins zwei drei vier fünf sechs sieben acht neun zehn",
    "fr": "un deux trois quatre cinq six sept huit neuf dix",
    "es": "uno dos tres cuatro cinco seis siete ocho nueve diez",
    "it": "uno due tre quattro cinque sei sette otto nove dieci",
    "nl": "één twee drie vier vijf zes zeven acht negen tien",
    "pt": "um dois três quatro cinco seis sete oito nove dez",
    "pl": "jeden dwa trzy cztery pięć sześć siedem osiem dziewięć dziesięć",
    "sv": "ett två tre fyra fem sex sju åtta nio tio",
    "da": "en to tre fire fem seks syv otte ni ti",
    "nb": "en to tre fire fem seks sju åtte ni ti",
    "tr": "bir iki üç dört beş altı yedi sekiz dokuz on",
}

# The main menu's words: (letters, numbers).
MENU = {
    "de": ("Buchstaben", "Zahlen"),
    "fr": ("lettres", "chiffres"),
    "es": ("letras", "números"),
    "it": ("lettere", "numeri"),
    "nl": ("letters", "cijfers"),
    "pt": ("letras", "números"),
    "pl": ("litery", "cyfry"),
    "sv": ("bokstäver", "siffror"),
    "da": ("bogstaver", "tal"),
    "nb": ("bokstaver", "tall"),
    "tr": ("harfler", "sayılar"),
}

# The painting pictures, PGID_1..52 (airplane, apple, bumblebee, ... zipper); "_"
# inside a name stands for a space. A word is spelled for the voice where it reads
# the right spelling as another language (French "igloo" as English: "iglou").
PICTURES = {
    "de": """Flugzeug Apfel Hummel Uhr Krone Diamant Donut Ei Auge Fahne Ordner Geschenk
             Brille Herz Haus Eis Iglu Kürbis Qualle Schlüssel König Leuchtturm Schloss
             Magnet Brief Nest Zeitung Krake Eule Pinsel Bleistift Schwein Königin Feder
             Roboter Rakete Schere Schild Thermometer Zahn Regenschirm Einrad Lieferwagen
             Geige Geldbörse Wassermelone Röntgenbild Xylofon Wolle Jo-Jo Zebra
             Reißverschluss""",
    "fr": """avion pomme bourdon horloge couronne diamant beignet œuf œil drapeau dossier
             cadeau lunettes cœur maison glace iglou citrouille méduse clé roi phare
             cadenas aimant lettre nid journal pieuvre hibou pinceau crayon cochon reine
             plume robot fusée ciseaux bouclier thermomètre dent parapluie monocycle
             camionnette violon porte-monnaie pastèque radio xylophone pelote_de_laine
             yoyo zèbre fermeture_éclair""",
    "es": """avión manzana abejorro reloj corona diamante dónut huevo ojo bandera carpeta
             regalo gafas corazón casa helado iglú calabaza medusa llave rey faro candado
             imán carta nido periódico pulpo búho pincel lápiz cerdo reina pluma robot
             cohete tijeras escudo termómetro diente paraguas monociclo furgoneta violín
             cartera sandía radiografía xilófono ovillo yoyó cebra cremallera""",
    "it": """aereo mela bombo orologio corona diamante ciambella uovo occhio bandiera
             cartella regalo occhiali cuore casa gelato igloo zucca medusa chiave re faro
             lucchetto calamita lettera nido giornale polpo gufo pennello matita maiale
             regina piuma robot razzo forbici scudo termometro dente ombrello monociclo
             furgone violino portafoglio anguria radiografia xilofono gomitolo yo-yo zebra
             cerniera""",
    "nl": """vliegtuig appel hommel klok kroon diamant donut ei oog vlag map cadeau bril
             hart huis ijsje iglo pompoen kwal sleutel koning vuurtoren slot magneet brief
             nest krant octopus uil kwast potlood varken koningin veer robot raket schaar
             schild thermometer tand paraplu eenwieler busje viool portemonnee watermeloen
             röntgenfoto xylofoon wol jojo zebra rits""",
    "pt": """avião maçã abelhão relógio coroa diamante donut ovo olho bandeira pasta
             presente óculos coração casa gelado iglu abóbora medusa chave rei farol
             cadeado íman carta ninho jornal polvo coruja pincel lápis porco rainha pena
             robô foguetão tesoura escudo termómetro dente guarda-chuva monociclo carrinha
             violino carteira melancia raio-x xilofone novelo ioiô zebra fecho""",
    "pl": """samolot jabłko trzmiel zegar korona diament pączek jajko oko flaga teczka
             prezent okulary serce dom lody igloo dynia meduza klucz król latarnia_morska
             kłódka magnes list gniazdo gazeta ośmiornica sowa pędzel ołówek świnka
             królowa pióro robot rakieta nożyczki tarcza termometr ząb parasol monocykl
             furgonetka skrzypce portfel arbuz rentgen ksylofon włóczka jojo zebra
             zamek_błyskawiczny""",
    "sv": """flygplan äpple humla klocka krona diamant munk ägg öga flagga mapp present
             glasögon hjärta hus glass igloo pumpa manet nyckel kung fyr hänglås magnet
             brev fågelbo tidning bläckfisk uggla pensel penna gris drottning fjäderpenna
             robot raket sax sköld termometer tand paraply enhjuling skåpbil fiol plånbok
             vattenmelon röntgenbild xylofon garn jojo zebra blixtlås""",
    "da": """fly æble humlebi ur krone diamant donut æg øje flag mappe gave briller hjerte
             hus is iglo græskar vandmand nøgle konge fyrtårn hængelås magnet brev rede
             avis blæksprutte ugle pensel blyant gris dronning fjerpen robot raket saks
             skjold termometer tand paraply ethjulet_cykel varevogn violin pung vandmelon
             røntgenbillede xylofon garn yoyo zebra lynlås""",
    "nb": """fly eple humle klokke krone diamant smultring egg øye flagg mappe gave briller
             hjerte hus is iglo gresskar manet nøkkel konge fyrtårn hengelås magnet brev
             reir avis blekksprut ugle pensel blyant gris dronning fjærpenn robot rakett
             saks skjold termometer tann paraply enhjulssykkel varebil fiolin lommebok
             vannmelon røntgenbilde xylofon garn jojo sebra glidelås""",
    "tr": """uçak elma arı saat taç elmas halka_tatlı yumurta göz bayrak dosya hediye
             gözlük kalp ev dondurma iglo balkabağı denizanası anahtar kral deniz_feneri
             kilit mıknatıs mektup yuva gazete ahtapot baykuş fırça kalem domuz kraliçe
             tüy_kalem robot roket makas kalkan termometre diş şemsiye tek_teker minibüs
             keman cüzdan karpuz röntgen ksilofon yün yoyo zebra fermuar""",
}

# The matching game's animals, MatchingGameOne..Twelve (cat, dog, fish, frog, lion,
# elephant, duck, pig, bear, rabbit, owl, turtle).
ANIMALS = {
    "de": "Katze Hund Fisch Frosch Löwe Elefant Ente Schwein Bär Hase Eule Schildkröte",
    "fr": "chat chien poisson grenouille lion éléphant canard cochon ours lapin hibou tortue",
    "es": "gato perro pez rana león elefante pato cerdo oso conejo búho tortuga",
    "it": "gatto cane pesce rana leone elefante anatra maiale orso coniglio gufo tartaruga",
    "nl": "kat hond vis kikker leeuw olifant eend varken beer konijn uil schildpad",
    "pt": "gato cão peixe sapo leão elefante pato porco urso coelho coruja tartaruga",
    "pl": "kot pies ryba żaba lew słoń kaczka świnka miś królik sowa żółw",
    "sv": "katt hund fisk groda lejon elefant anka gris björn kanin uggla sköldpadda",
    "da": "kat hund fisk frø løve elefant and gris bjørn kanin ugle skildpadde",
    "nb": "katt hund fisk frosk løve elefant and gris bjørn kanin ugle skilpadde",
    "tr": "kedi köpek balık kurbağa aslan fil ördek domuz ayı tavşan baykuş kaplumbağa",
}

# Letter sounds, in espeak-ng's phoneme names for each voice ([[...]] input). A sound
# that can be held (m, s, f, a) is held; a stop (b, d, k) cannot sound alone, so it is
# said with a short neutral vowel after it ("buh"). A letter missing here has no
# sound of its own in that language; MISSING_SOUNDS says why.
SOUNDS = {
    "en": _letters("A='a B=b@ C=k@ D=d@ E='E F=f: G=g@ H=h@ I='I J=dZ@ K=k@ L=l: M=m: "
                   "N=n: O='0 P=p@ Q=kw@ R=r@ S=s: T=t@ U='V V=v: W=w@ X=ksss Y=j@ Z=z:"),
    "de": _letters("A='a B=b@ C=ts@ D=d@ E='E F=f: G=g@ H=h@ I='I J=j: K=k@ L=l: M=m: "
                   "N=n: O='O P=p@ Q=kv@ R=r@ S=s: T=t@ U='U V=f: W=v: X=ksss Y='y Z=ts@"),
    "fr": _letters("A='a B=b@ C=k@ D=d@ E='@ F=f: G=g@ I='i J=Z: K=k@ L=l: M=m: "
                   "N=n: O='O P=p@ Q=k@ R=r@ S=s: T=t@ U='y V=v: W=w@ X=ksss Y='i Z=z:"),
    "es": _letters("A='a B=b@ C=k@ D=d@ E='e F=f: G=g@ I='i J=x: K=k@ L=l: M=m: "
                   "N=n: O='o P=p@ Q=k@ R=r@ S=s: T=t@ U='u V=b@ W=w@ X=ksss Y=j@ Z=T:"),
    "it": _letters("A='a B=b@ C=k@ D=d@ E='e F=f: G=g@ I='i J=j@ K=k@ L=l: M=m: "
                   "N=n: O='o P=p@ Q=k@ R=r@ S=s: T=t@ U='u V=v: W=v: X=ksss Y='i Z=dz@"),
    "nl": _letters("A='A B=b@ C=k@ D=d@ E='E F=f: G=x: H=h@ I='I J=j@ K=k@ L=l: M=m: "
                   "N=n: O='O P=p@ Q=k@ R=r@ S=s: T=t@ U='8 V=v: W=w@ X=ksss Y='i Z=z:"),
    "pt": _letters("A='a B=b@ C=k@ D=d@ E='E F=f: G=g@ I='i J=Z: K=k@ L=l: M=m: "
                   "N=n: O='O P=p@ Q=k@ R=r@ S=s: T=t@ U='u V=v: W=w@ X=S: Y='i Z=z:"),
    "pl": _letters("A='a B=b@ C=ts@ D=d@ E='E F=f: G=g@ H=x: I='i J=j@ K=k@ L=l: M=m: "
                   "N=n: O='O P=p@ R=r@ S=s: T=t@ U='u W=v: Y='y Z=z:"),
    "sv": _letters("A='a B=b@ C=s: D=d@ E='E F=f: G=g@ H=h@ I='I J=j: K=k@ L=l: M=m: "
                   "N=n: O='U P=p@ Q=k@ R=r@ S=s: T=t@ U='u- V=v: W=v: X=ksss Y='y Z=s:"),
    "da": _letters("A='a B=b@ C=s: D=d@ E='E F=f: G=g@ H=h@ I='i J=j: K=k@ L=l: M=m: "
                   "N=n: O='o P=p@ Q=k@ R=r@ S=s: T=t@ U='u V=v: W=v: X=ksss Y='y Z=s:"),
    "nb": _letters("A='a B=b@ C=s: D=d@ E='E F=f: G=g@ H=h@ I='i J=j: K=k@ L=l: M=m: "
                   "N=n: O='u P=p@ Q=k@ R=r@ S=s: T=t@ U='u- V=v: W=v: X=ksss Y='y Z=s:"),
    "tr": _letters("A='a B=b@ C=dZ@ D=d@ E='E F=f: G=g@ H=h@ I='@ J=Z: K=k@ L=l: M=m: "
                   "N=n: O='O P=p@ R=r@ S=s: T=t@ U='u V=v: Y=j@ Z=z:"),
}

MISSING_SOUNDS = {
    "fr": {"H": "silent in French"},
    "es": {"H": "silent in Spanish"},
    "it": {"H": "silent in Italian"},
    "pt": {"H": "silent in Portuguese"},
    "pl": {"Q": "not a Polish letter", "V": "not a Polish letter", "X": "not a Polish letter"},
    "tr": {"Q": "not a Turkish letter", "W": "not a Turkish letter", "X": "not a Turkish letter"},
}


def words(code, table):
    """A word list of PICTURES, ANIMALS or NUMBERS, with '_' read as a space."""
    return [w.replace("_", " ") for w in table[code].split()]
