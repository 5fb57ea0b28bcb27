#!/usr/bin/python3
"""Makes the sound effects with sox and the music with python3-mido and FluidSynth, encodes
them to Ogg Vorbis and writes sound.xml (beside the other settings files), the music manager's list of groups and tracks.

    sounds.py effects.txt MUSIC_DIR OUT_DIR
"""
import glob
import importlib.util
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

FOLDER = "data/share/sound"
SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"


def run(*command):
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def encode(wav, ogg):
    run("oggenc", "-Q", "-q", "5", "-o", ogg, wav)


def effects(listing, folder, work):
    names = []
    with open(listing, encoding="utf-8") as f:
        for line in f:
            if not line.strip() or line.startswith("#"):
                continue
            name, *args = line.split()
            wav = os.path.join(work, name + ".wav")
            # Stereo: the listener the game sets up plays a mono source at a lower level. -R seeds
            # the noise generators, so every build makes the same sounds.
            run("sox", "-R", "-n", "-r", "44100", "-c", "2", "-b", "16", wav, *args)
            encode(wav, os.path.join(folder, name + ".ogg"))
            names.append(name)
    return names


def music(music_dir, folder, work):
    names = []
    for score in sorted(glob.glob(os.path.join(music_dir, "*.py"))):
        name = os.path.splitext(os.path.basename(score))[0]
        if name == "notes":
            continue
        spec = importlib.util.spec_from_file_location(name, score)
        module = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(module)
        midi = os.path.join(work, name + ".mid")
        module.song().save(midi)
        wav = os.path.join(work, name + ".wav")
        run("fluidsynth", "-ni", "-g", "0.7", "-F", wav, "-r", "44100", SOUND_FONT, midi)
        # Peak at -2 dB, without the silence the synthesiser leaves after the last note.
        level = os.path.join(work, name + ".level.wav")
        run("sox", "-R", wav, level, "reverse", "silence", "1", "0.05", "0.02%", "reverse", "norm", "-2")
        encode(level, os.path.join(folder, name + ".ogg"))
        names.append(name)
    return names


def main():
    listing, music_dir, out = sys.argv[1:4]
    sys.path.insert(0, music_dir)
    folder = os.path.join(out, FOLDER)
    os.makedirs(folder, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        sounds = effects(listing, folder, work)
        songs = music(music_dir, folder, work)
    root = ET.Element("sound")
    # "streamed" true decodes a track whole at loading; a minute of music is 11 MB of PCM, so
    # the songs are streamed ("false").
    group = ET.SubElement(root, "group", {"name": "music"})
    for name in songs:
        ET.SubElement(group, "track", {"name": name, "path": f"{FOLDER} {name}.ogg",
                                       "streamed": "false", "cnt_buffers": "4"})
    group = ET.SubElement(root, "group", {"name": "sounds"})
    for name in sounds:
        ET.SubElement(group, "track", {"name": name, "path": f"{FOLDER} {name}.ogg",
                                       "streamed": "false", "cnt_buffers": "1"})
    ET.indent(root)
    listing_dir = os.path.join(out, "data/share/main/other")
    os.makedirs(listing_dir, exist_ok=True)
    ET.ElementTree(root).write(os.path.join(listing_dir, "sound.xml"), encoding="utf-8",
                               xml_declaration=True)


if __name__ == "__main__":
    main()
