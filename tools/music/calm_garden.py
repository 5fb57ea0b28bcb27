"""A calm loop in C major at 72 beats a minute: harp arpeggios under a flute tune."""
from notes import arpeggio, score

CHORDS = ["C3+G3+E4", "A2+E3+C4", "F2+C3+A3", "G2+D3+B3"]
TUNE = ("E5:1 G5:1 A5:1.5 G5:0.5 E5:2 D5:2 C5:1 D5:1 E5:2 r:2 "
        "F5:1 E5:1 D5:1.5 C5:0.5 D5:4 E5:1 D5:1 C5:2 r:4 "
        "G5:1 A5:1 C6:1.5 A5:0.5 G5:2 E5:2 F5:1 E5:1 D5:2 r:2 "
        "E5:1 D5:1 C5:1.5 D5:0.5 E5:2 G5:2 C5:4 r:4 ")


def song():
    harp = arpeggio(CHORDS * 5, [0, 1, 2, 1], 1)
    flute = "r:16 " + TUNE
    pad = " ".join(f"{c}:4" for c in CHORDS * 5)
    return score(72, [(46, harp, 70), (73, flute, 64), (89, pad, 40)])
