"""A calm loop in A minor at 60 beats a minute: piano chords, marimba figures and strings."""
from notes import arpeggio, score

CHORDS = ["A2+E3+C4", "F2+C3+A3", "C3+G3+E4", "G2+D3+B3", "A2+E3+C4", "D3+A3+F4", "E3+B3+G#4",
          "A2+E3+C4"]
TUNE = ("A4:2 C5:1 E5:1 D5:2 C5:2 B4:2 C5:1 D5:1 E5:4 G5:2 F5:1 E5:1 D5:2 E5:2 "
        "C5:2 B4:2 A4:4 ")


def song():
    piano = arpeggio(CHORDS * 2, [0, 2, 1, 2], 1)
    marimba = "r:16 " + TUNE + "r:16"
    strings = " ".join(f"{c}:4" for c in CHORDS * 2)
    return score(60, [(0, piano, 66), (12, marimba, 58), (48, strings, 36)])
