"""Music written as notes: a tiny score language turned into MIDI with mido.

A part is a General MIDI programme and a string of events "NOTE:BEATS" separated by blanks,
NOTE being a name such as C4, F#3 or Bb5, a chord such as C4+E4+G4, or "r" for a rest."""
import mido

NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
TICKS = 480


def pitch(name):
    base = NAMES[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        base += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return base + 12 * (int(rest) + 1)


def part(track, channel, program, events, velocity):
    track.append(mido.Message("program_change", channel=channel, program=program, time=0))
    wait = 0
    for event in events.split():
        note, beats = event.split(":")
        ticks = int(float(beats) * TICKS)
        if note == "r":
            wait += ticks
            continue
        pitches = [pitch(n) for n in note.split("+")]
        for i, p in enumerate(pitches):
            track.append(mido.Message("note_on", channel=channel, note=p, velocity=velocity,
                                      time=wait if i == 0 else 0))
        for i, p in enumerate(pitches):
            track.append(mido.Message("note_off", channel=channel, note=p, velocity=0,
                                      time=ticks if i == 0 else 0))
        wait = 0


def score(bpm, parts):
    """parts: (programme, events, velocity) per instrument."""
    song = mido.MidiFile(ticks_per_beat=TICKS)
    tempo = mido.MidiTrack()
    tempo.append(mido.MetaMessage("set_tempo", tempo=mido.bpm2tempo(bpm), time=0))
    song.tracks.append(tempo)
    for channel, (program, events, velocity) in enumerate(parts):
        track = mido.MidiTrack()
        part(track, channel, program, events, velocity)
        song.tracks.append(track)
    return song


def arpeggio(chords, pattern, beats):
    """Each chord (notes joined by '+') played as single notes in the pattern's order."""
    out = []
    for chord in chords:
        notes = chord.split("+")
        out += [f"{notes[i % len(notes)]}:{beats}" for i in pattern]
    return " ".join(out)
