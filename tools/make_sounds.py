#!/usr/bin/python3
"""Makes every sound of the game: spoken words with espeak-ng, effects and the
music loop with sox, all loudness-matched and encoded as mono Ogg Vorbis.

Usage: make_sounds.py ASSETS_DIR                   every sound, every language
       make_sounds.py ASSETS_DIR --letter F        only the spoken clip of one letter
       make_sounds.py ASSETS_DIR --guide           only the tracing guide's sounds
       make_sounds.py ASSETS_DIR --language CODE   one language's spoken clips and
                                                   letter sounds (en: assets/sounds/,
                                                   others: assets/lang/CODE/sounds/)
       make_sounds.py ASSETS_DIR --all-languages   every language's spoken clips

Every clip is checked once it is encoded: one that came out silent or clipped stops
the run with its name.
"""
import multiprocessing
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import languages  # noqa: E402
import names  # noqa: E402

RATE = 22050
SPEECH_RMS_DB = -17.0      # every clip is brought to this RMS level ...
MUSIC_RMS_DB = -19.0       # ... the music a little under the voices
PEAK_LIMIT_DB = -2.0       # ... but never above this peak, so nothing clips
VOICE_SETTINGS = ["-s", "125", "-p", "62", "-a", "150", "-g", "4"]
VOICE = ["-v", "en-us+f3", *VOICE_SETTINGS]
# An encoded clip must have sound (RMS above this floor) and must not clip (peak
# under this ceiling, dBFS).
CHECK_RMS_FLOOR_DB = -30.0
CHECK_PEAK_CEILING_DB = -0.5
RETRY_PEAK_DB = -1.0


class BadClip(Exception):
    pass


def voice_of(code):
    return ["-v", languages.VOICES[code] + "+f3", *VOICE_SETTINGS]


def run(cmd):
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def sox(*args):
    # -R: repeatable mode (fixed dither seed), so every run gives the same bytes.
    run(["sox", "-R", "-V1", *args])


def levels(path):
    """(RMS dB, peak dB) of a sound file, from sox's stats effect."""
    out = subprocess.run(["sox", "-R", path, "-n", "stats"], check=True,
                         capture_output=True, text=True).stderr
    rms = pk = None
    for line in out.splitlines():
        if line.startswith("RMS lev dB"):
            rms = float(line.split()[3])
        elif line.startswith("Pk lev dB"):
            pk = float(line.split()[3])
    return rms, pk


def finish(src_wav, dst_ogg, rms_target=SPEECH_RMS_DB, peak_limit=PEAK_LIMIT_DB):
    """Loudness-match src_wav and encode it to dst_ogg (fixed stream serial)."""
    rms, pk = levels(src_wav)
    gain = min(rms_target - rms, peak_limit - pk)
    tmp = src_wav + ".norm.wav"
    os.makedirs(os.path.dirname(dst_ogg), exist_ok=True)
    for _ in range(3):
        sox(src_wav, "-r", str(RATE), "-c", "1", "-b", "16", tmp, "gain", "%.2f" % gain)
        run(["oggenc", "--quiet", "-q", "3", "-s", "20240601", "-o", dst_ogg, tmp])
        # Lossy coding can push a noisy sound ("sss") past its peak: take the
        # overshoot off the gain and encode again.
        _, encoded_pk = levels(dst_ogg)
        if encoded_pk is None or encoded_pk <= RETRY_PEAK_DB:
            break
        gain -= encoded_pk - peak_limit
    check(dst_ogg)


def check(ogg):
    """Stops the run on a clip that is silent or clipped."""
    rms, pk = levels(ogg)
    if rms is None or pk is None or rms < CHECK_RMS_FLOOR_DB:
        raise BadClip("%s: no sound (RMS %s dB)" % (ogg, rms))
    if pk > CHECK_PEAK_CEILING_DB:
        raise BadClip("%s: clipped (peak %s dB)" % (ogg, pk))


def say(text, work, voice=None):
    """The voice saying text, trimmed, with a short breath of quiet either side."""
    raw = os.path.join(work, "speak.wav")
    trimmed = os.path.join(work, "trim.wav")
    run(["espeak-ng", *(voice or VOICE), "-w", raw, text])
    rms, _ = levels(raw)
    if rms is None or rms < -60:
        raise BadClip("the voice said nothing for %r" % text)
    # Trim the silence either end, then leave a short breath of quiet.
    sox(raw, "-r", str(RATE), trimmed,
        "silence", "1", "0.01", "0.3%", "reverse", "silence", "1", "0.01", "0.3%", "reverse",
        "pad", "0.03", "0.08", "highpass", "80")
    return trimmed


def seconds(path):
    return float(subprocess.run(["soxi", "-D", path], check=True, capture_output=True,
                                text=True).stdout)


def speak(text, dst_ogg, work, voice=None):
    try:
        finish(say(text, work, voice), dst_ogg)
    except BadClip as e:
        raise BadClip("%s: %s" % (dst_ogg, e)) from None


LETTER_SOUND_PEAK_DB = -4.0
HELD_SECONDS = 0.45   # a held letter sound ("mmm", "sss") lasts about this long


def speak_sound(phonemes, dst_ogg, work, voice):
    """A letter sound from phoneme names. "m:" is a held sound: the voice cannot hold
    a lone consonant, so the phoneme is said again and again until it lasts."""
    if len(phonemes) == 2 and phonemes[1] == ":":
        for count in (3, 5, 8, 12, 16, 24):
            wav = say("[[%s]]" % (phonemes[0] * count), work, voice)
            if seconds(wav) >= HELD_SECONDS:
                break
    else:
        wav = say("[[%s]]" % phonemes, work, voice)
    if seconds(wav) < 0.25:
        raise BadClip("%s: too short to hear (%.2f s)" % (dst_ogg, seconds(wav)))
    # A hiss ("sss", "ksss") has much of its sound near the top of the band, where the
    # player's resampling overshoots: keep it under 8 kHz, with more headroom.
    soft = os.path.join(work, "soft.wav")
    sox(wav, soft, "lowpass", "8000")
    finish(soft, dst_ogg, peak_limit=LETTER_SOUND_PEAK_DB)


def tone(path, dur, freq, kind="sine", fade_in=0.005, fade_out=None, extra=()):
    fade_out = dur * 0.9 if fade_out is None else fade_out
    sox("-n", "-r", str(RATE), "-c", "1", "-b", "16", path,
        "synth", "%.4f" % dur, kind, "%.3f" % freq,
        "fade", "h" if kind == "sine" else "q", "%.4f" % fade_in, "%.4f" % dur, "%.4f" % fade_out,
        *extra)


def concat(parts, path):
    sox(*parts, path)


def mix(inputs, path):
    """inputs: list of (volume, file)."""
    args = ["-m"]
    for vol, f in inputs:
        args += ["-v", "%.3f" % vol, f]
    sox(*args, path)


def hz(semitones_from_a4):
    return 440.0 * 2 ** (semitones_from_a4 / 12.0)


NOTE = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def note_hz(name):
    """'C5', 'F#4', 'Bb3' -> Hz."""
    letter, rest = name[0], name[1:]
    shift = 0
    while rest and rest[0] in "#b":
        shift += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    octave = int(rest)
    return hz(NOTE[letter] + shift + 12 * (octave - 4))


def chime(path, notes, step, ring, work, kind="sine", vol=1.0):
    """Notes started every `step` seconds, each ringing `ring` seconds, mixed."""
    parts = []
    for i, n in enumerate(notes):
        p = os.path.join(work, "chime%d.wav" % i)
        tone(p, ring, note_hz(n), kind, 0.004, ring - 0.004, ("pad", "%.4f" % (i * step)))
        parts.append((vol, p))
    if len(parts) == 1:
        sox(parts[0][1], path)
    else:
        mix(parts, path)


def make_effects(out, work):
    fx = os.path.join(out, "sounds", "fx")
    w = lambda n: os.path.join(work, n)  # noqa: E731
    # click: a soft wooden tock
    tone(w("c1.wav"), 0.07, 880, "sine", 0.002, 0.066)
    tone(w("c2.wav"), 0.07, 1760, "sine", 0.002, 0.05)
    mix([(0.8, w("c1.wav")), (0.25, w("c2.wav"))], w("click.wav"))
    finish(w("click.wav"), os.path.join(fx, "click.ogg"))
    # deal: a short paper swish
    sox("-n", "-r", str(RATE), "-c", "1", "-b", "16", w("deal.wav"),
        "synth", "0.16", "pinknoise", "band", "3000", "2000",
        "fade", "q", "0.03", "0.16", "0.12")
    finish(w("deal.wav"), os.path.join(fx, "deal.ogg"), SPEECH_RMS_DB - 4)
    # flip: a little upward blip
    sox("-n", "-r", str(RATE), "-c", "1", "-b", "16", w("flip.wav"),
        "synth", "0.12", "sine", "500-1100", "fade", "h", "0.005", "0.12", "0.09")
    finish(w("flip.wav"), os.path.join(fx, "flip.ogg"))
    # pair found: bright rising chime
    chime(w("found.wav"), ["C6", "E6", "G6"], 0.09, 0.55, work)
    finish(w("found.wav"), os.path.join(fx, "pair_found.ogg"))
    # pair missed: a gentle falling "oh-oh", never harsh
    chime(w("missed.wav"), ["E4", "C4"], 0.2, 0.35, work, "triangle", 0.7)
    sox(w("missed.wav"), w("missed_lp.wav"), "lowpass", "1500")
    finish(w("missed_lp.wav"), os.path.join(fx, "pair_missed.ogg"))
    # complete: a happy arpeggio ending on a chord
    chime(w("arp.wav"), ["C5", "E5", "G5", "C6"], 0.12, 0.9, work)
    chime(w("chord.wav"), ["C5", "E5", "G5", "C6"], 0.0, 1.2, work)
    sox(w("chord.wav"), w("chord_d.wav"), "pad", "0.48")
    mix([(0.7, w("arp.wav")), (0.5, w("chord_d.wav"))], w("complete.wav"))
    finish(w("complete.wav"), os.path.join(fx, "complete.ogg"))
    # sparkle: quick tinkling high notes
    chime(w("sparkle.wav"), ["E7", "B6", "G#7", "E7", "B7"], 0.05, 0.3, work)
    finish(w("sparkle.wav"), os.path.join(fx, "sparkle.ogg"), SPEECH_RMS_DB - 3)


# --- Music -------------------------------------------------------------------------
BPM = 96
BEAT = 60.0 / BPM
# Chords, one per bar: C G Am F, twice, then F G C Am / F G C C.
CHORDS = ["C", "G", "Am", "F", "C", "G", "Am", "F", "F", "G", "C", "Am", "F", "G", "C", "C"]
CHORD_NOTES = {"C": ["C3", "E4", "G4"], "G": ["G2", "D4", "G4"], "Am": ["A2", "E4", "A4"],
               "F": ["F2", "F4", "A4"]}
CHORD_THIRD = {"C": "E4", "G": "B3", "Am": "C4", "F": "A3"}
# Melody, (note, beats); "-" is a rest. Four beats a bar, sixteen bars.
MELODY = [
    ("E5", 1), ("G5", 1), ("C6", 1.5), ("G5", 0.5),   # C
    ("D5", 1), ("G5", 1), ("B5", 2),                  # G
    ("C5", 1), ("E5", 1), ("A5", 1.5), ("G5", 0.5),   # Am
    ("F5", 1), ("E5", 1), ("C5", 2),                  # F
    ("E5", 1), ("G5", 1), ("C6", 1), ("D6", 1),       # C
    ("B5", 1), ("A5", 0.5), ("G5", 0.5), ("D5", 2),   # G
    ("E5", 1), ("A5", 1), ("G5", 1), ("E5", 1),       # Am
    ("F5", 1.5), ("E5", 0.5), ("C5", 2),              # F
    ("A5", 1), ("C6", 1), ("A5", 1), ("F5", 1),       # F
    ("G5", 1), ("B5", 1), ("D6", 2),                  # G
    ("C6", 1), ("G5", 1), ("E5", 1), ("G5", 1),       # C
    ("A5", 1.5), ("G5", 0.5), ("E5", 2),              # Am
    ("F5", 1), ("A5", 1), ("C6", 1), ("A5", 1),       # F
    ("G5", 1), ("F5", 0.5), ("E5", 0.5), ("D5", 2),   # G
    ("E5", 1), ("D5", 1), ("C5", 2),                  # C
    ("-", 4),                                         # C (breath before the loop)
]


def voice(seq, path, work, tag, kind, release):
    parts = []
    for i, (n, beats) in enumerate(seq):
        dur = beats * BEAT
        p = os.path.join(work, "%s%03d.wav" % (tag, i))
        if n == "-":
            sox("-n", "-r", str(RATE), "-c", "1", "-b", "16", p, "trim", "0", "%.4f" % dur)
        else:
            tone(p, dur, note_hz(n), kind, 0.02, min(release, dur - 0.02))
        parts.append(p)
    concat(parts, path)


def make_music(out, work):
    w = lambda n: os.path.join(work, n)  # noqa: E731
    total_beats = sum(b for _, b in MELODY)
    assert total_beats == 4 * len(CHORDS), total_beats
    voice(MELODY, w("mel.wav"), work, "m", "pluck", 0.6)
    voice([(n, b) for n, b in MELODY], w("mel2.wav"), work, "n", "sine", 0.5)
    # Bass: root on beats 1 and 3.
    bass = []
    for c in CHORDS:
        root = CHORD_NOTES[c][0]
        bass += [(root, 2), (root, 2)]
    voice(bass, w("bass.wav"), work, "b", "sine", 1.6)
    # Soft pad: third and fifth, one long note per bar; offbeat "ding" of the chord.
    pad1 = [(CHORD_THIRD[c], 4) for c in CHORDS]
    pad2 = [(CHORD_NOTES[c][2], 4) for c in CHORDS]
    voice(pad1, w("pad1.wav"), work, "p", "triangle", 3.0)
    voice(pad2, w("pad2.wav"), work, "q", "triangle", 3.0)
    mix([(0.42, w("mel.wav")), (0.18, w("mel2.wav")), (0.30, w("bass.wav")),
         (0.10, w("pad1.wav")), (0.10, w("pad2.wav"))], w("dry.wav"))
    # Two passes through the echo, keep the second: the tail of the end rings on
    # into the start, so the loop point is seamless.
    sox(w("dry.wav"), w("dry.wav"), w("twice.wav"))
    length = total_beats * BEAT
    sox(w("twice.wav"), w("wet.wav"), "lowpass", "5000", "reverb", "35", "50", "70",
        "trim", "%.4f" % length, "%.4f" % length)
    # A few milliseconds of fade at both ends: start and end sit at zero.
    sox(w("wet.wav"), w("loop.wav"), "fade", "t", "0.004", "-0", "0.004")
    dst = os.path.join(out, "music", "background.ogg")
    finish(w("loop.wav"), dst, MUSIC_RMS_DB)


def make_guide_sounds(out, work):
    """The tracing guide: a soft chime as the demonstration draws each stroke, and a
    cheer when a character is traced (the character's own name follows it)."""
    guide = os.path.join(out, "sounds", "guide")
    w = lambda n: os.path.join(work, n)  # noqa: E731
    chime(w("showme.wav"), ["G5", "D6"], 0.09, 0.5, work, "sine", 0.6)
    finish(w("showme.wav"), os.path.join(guide, "showme.ogg"), SPEECH_RMS_DB - 6)
    chime(w("cheer_arp.wav"), ["C5", "E5", "G5", "C6", "E6", "G6"], 0.07, 0.7, work)
    chime(w("cheer_chord.wav"), ["C5", "G5", "C6", "E6"], 0.0, 1.0, work, "triangle", 0.8)
    sox(w("cheer_chord.wav"), w("cheer_chord_d.wav"), "pad", "0.42")
    chime(w("cheer_sparkle.wav"), ["E7", "B6", "G7", "C8"], 0.06, 0.3, work)
    sox(w("cheer_sparkle.wav"), w("cheer_sparkle_d.wav"), "pad", "0.5")
    mix([(0.7, w("cheer_arp.wav")), (0.5, w("cheer_chord_d.wav")), (0.25, w("cheer_sparkle_d.wav"))],
        w("cheer.wav"))
    finish(w("cheer.wav"), os.path.join(guide, "cheer.ogg"))


def make_speech(out, work):
    for letter in names.LETTERS:
        speak_letter(letter, out, work)
    for i, word in enumerate(names.NUMBER_SPOKEN, 1):
        speak(word, os.path.join(out, "sounds", "numbers", "%d.ogg" % i), work)
    speak("letters", os.path.join(out, "sounds", "menu", "letters.ogg"), work)
    speak("numbers", os.path.join(out, "sounds", "menu", "numbers.ogg"), work)
    for i, name in enumerate(names.PAINTING, 1):
        speak(names.PAINTING_SPOKEN[name],
              os.path.join(out, "sounds", "painting", "PGID_%d.ogg" % i), work)
    for name, animal in zip(names.MATCHING, names.MATCHING_ANIMALS):
        speak(animal, os.path.join(out, "sounds", "matching", name + ".ogg"), work)


def speak_letter(letter, out, work):
    speak(names.LETTER_SPOKEN[letter], os.path.join(out, "sounds", "letters", letter + ".ogg"), work)


def make_letter_sounds(code, sounds_dir, work):
    for letter, phonemes in sorted(languages.SOUNDS[code].items()):
        speak_sound(phonemes, os.path.join(sounds_dir, "lettersounds", letter + ".ogg"),
                    work, voice_of(code))


def make_language(out, code, work):
    """One language's spoken clips: the same categories and file names as the English
    ones, under lang/<code>/sounds/ (English: its own clips under sounds/)."""
    if code == "en":
        make_speech(out, work)
        make_letter_sounds("en", os.path.join(out, "sounds"), work)
        return
    v = voice_of(code)
    sounds = os.path.join(out, "lang", code, "sounds")
    for letter in names.LETTERS:
        speak(languages.LETTER_NAMES[code][letter],
              os.path.join(sounds, "letters", letter + ".ogg"), work, v)
    for i, word in enumerate(languages.words(code, languages.NUMBERS), 1):
        speak(word, os.path.join(sounds, "numbers", "%d.ogg" % i), work, v)
    letters_word, numbers_word = languages.MENU[code]
    speak(letters_word, os.path.join(sounds, "menu", "letters.ogg"), work, v)
    speak(numbers_word, os.path.join(sounds, "menu", "numbers.ogg"), work, v)
    for i, word in enumerate(languages.words(code, languages.PICTURES), 1):
        speak(word, os.path.join(sounds, "painting", "PGID_%d.ogg" % i), work, v)
    for name, word in zip(names.MATCHING, languages.words(code, languages.ANIMALS)):
        speak(word, os.path.join(sounds, "matching", name + ".ogg"), work, v)
    make_letter_sounds(code, sounds, work)


def _language_job(args):
    out, code = args
    with tempfile.TemporaryDirectory() as work:
        make_language(out, code, work)
    return code


def make_languages(out, codes):
    # One language a process; each writes only its own folder, so the bytes are the
    # same whatever the order.
    with multiprocessing.Pool(min(4, len(codes))) as pool:
        for code in pool.imap_unordered(_language_job, [(out, c) for c in codes]):
            print("sounds: %s done" % code)


def main():
    out = sys.argv[1]
    if len(sys.argv) == 4 and sys.argv[2] == "--language":
        if sys.argv[3] not in languages.CODES:
            sys.exit("unknown language %r (known: %s)" % (sys.argv[3], " ".join(languages.CODES)))
        with tempfile.TemporaryDirectory() as work:
            make_language(out, sys.argv[3], work)
        return
    if len(sys.argv) == 3 and sys.argv[2] == "--all-languages":
        make_languages(out, languages.CODES)
        return
    if len(sys.argv) == 4 and sys.argv[2] == "--letter":
        with tempfile.TemporaryDirectory() as work:
            speak_letter(sys.argv[3], out, work)
        return
    if len(sys.argv) == 3 and sys.argv[2] == "--guide":
        with tempfile.TemporaryDirectory() as work:
            make_guide_sounds(out, work)
        return
    make_languages(out, languages.CODES)
    with tempfile.TemporaryDirectory() as work:
        make_guide_sounds(out, work)
        make_effects(out, work)
        make_music(out, work)


if __name__ == "__main__":
    main()
