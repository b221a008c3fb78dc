#!/usr/bin/env python3
"""check-volumes.py BINARY: a stored volume of 0 silences what plays on its bus in the
--audio-out mix. Each case stores the three volumes, plays a few seconds headless (the main
menu with its music, or level 1 driven with the gas held) and checks whether the recording is
silent."""
import os
import struct
import subprocess
import sys
import tempfile
import wave

MENU = 'wait-scene "Main Menu" 10\nwait 3\n'
DRIVE = 'set int AdmobGdpr 1\nhand-over 1 1\nthrough-countdown\nhold gas 3\n'
# Each bus is heard alone (the other at 0), then silenced by its own 0.
CASES = [  # what plays, master, music, effects, silent?
    ("menu", MENU, 1.0, 1.0, 0.0, False),
    ("menu", MENU, 1.0, 0.0, 0.0, True),
    ("driving", DRIVE, 1.0, 0.0, 0.0, True),
    ("driving", DRIVE, 1.0, 0.0, 1.0, False),
    ("driving", DRIVE, 0.0, 1.0, 1.0, True),
]


def peak(path):
    with wave.open(path, "rb") as w:
        frames = w.readframes(w.getnframes())
    samples = struct.unpack("<%dh" % (len(frames) // 2), frames)
    return max((abs(s) for s in samples), default=0)


def main():
    binary = sys.argv[1]
    failures = 0
    for what, body, master, music, effects, silent in CASES:
        with tempfile.TemporaryDirectory() as folder:
            scenario = os.path.join(folder, "case.scn")
            with open(scenario, "w") as f:
                f.write("set float VolumeMaster %g\nset float VolumeMusic %g\nset float VolumeEffects %g\n"
                        % (master, music, effects) + body)
            wav_path = os.path.join(folder, "run.wav")
            run = subprocess.run([binary, "--headless", "--data-dir", os.path.join(folder, "data"),
                                  "--scenario", scenario, "--audio-out", wav_path],
                                 capture_output=True, text=True)
            if run.returncode != 0:
                print("check-volumes: %s: status %d: %s" % (what, run.returncode, run.stderr.strip()))
                failures += 1
                continue
            top = peak(wav_path)
            ok = (top == 0) if silent else (top > 30)
            print("%s, master %g music %g effects %g: peak %d of 32767 (%s)"
                  % (what, master, music, effects, top, "silent" if top == 0 else "sound"))
            if not ok:
                print("check-volumes: expected %s" % ("silence" if silent else "sound"))
                failures += 1
    if failures:
        sys.exit(1)
    print("check-volumes: every case as expected")


if __name__ == "__main__":
    main()
