#!/usr/bin/env python3
"""check-recording.py BINARY SCENARIO: plays the scenario headless with --audio-out and checks
the recording: a 16-bit 44.1 kHz stereo WAVE file; sound in at least 90 % of the 100 ms windows
while the car drives; the engine's note higher at speed than just after pulling away; the hard
hit louder than the gentle one. Prints what it measured."""
import math
import os
import re
import struct
import subprocess
import sys
import tempfile
import wave

WINDOW = 0.1  # s
SILENT = 10 ** (-50 / 20)  # a window quieter than -50 dBFS has no sound in it


def fail(message):
    print("check-recording: " + message)
    sys.exit(1)


def main():
    binary, scenario = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as folder:
        wav_path = os.path.join(folder, "run.wav")
        run = subprocess.run([binary, "--headless", "--data-dir", os.path.join(folder, "data"),
                              "--scenario", scenario, "--audio-out", wav_path],
                             capture_output=True, text=True)
        print(run.stdout, end="")
        if run.returncode != 0:
            fail("the run ended with status %d: %s" % (run.returncode, run.stderr.strip()))
        if "GameOver=LevelComplete" not in run.stdout:
            fail("the level was not completed")
        times = [float(t) for t in re.findall(r"^time=([0-9.eE+-]+)$", run.stdout, re.M)]
        if len(times) != 7:
            fail("expected 7 time marks, found %d" % len(times))
        with wave.open(wav_path, "rb") as w:
            if (w.getnchannels(), w.getsampwidth(), w.getframerate()) != (2, 2, 44100):
                fail("not 16-bit 44.1 kHz stereo: %r" %
                     ((w.getnchannels(), w.getsampwidth() * 8, w.getframerate()),))
            frames = w.getnframes()
            raw = w.readframes(frames)
    samples = struct.unpack("<%dh" % (frames * 2), raw)
    rate = 44100
    # Both sides folded into one, as -1..1.
    mono = [(samples[2 * i] + samples[2 * i + 1]) / 65536.0 for i in range(frames)]
    print("recording: %.2f s" % (frames / rate))

    def rms(start, end):
        a, b = int(start * rate), min(frames, int(end * rate))
        if b <= a:
            return 0.0
        return math.sqrt(sum(v * v for v in mono[a:b]) / (b - a))

    def windows(start, end):
        out, t = [], start
        while t + WINDOW <= end:
            out.append(rms(t, t + WINDOW))
            t += WINDOW
        return out

    def pitch(start, end):
        """The note's fundamental (Hz) by autocorrelation, at a quarter of the rate."""
        a, b = int(start * rate), int(end * rate)
        x = [sum(mono[i:i + 4]) for i in range(a, b - 4, 4)]
        mean = sum(x) / len(x)
        x = [v - mean for v in x]
        r = rate / 4
        lags = range(int(r / 400), int(r / 40))  # 40..400 Hz
        corr = [sum(x[i] * x[i + lag] for i in range(len(x) - lag)) / (len(x) - lag)
                for lag in lags]
        best = max(corr)
        # The shortest period that repeats about as well as the best one.
        for lag, c in zip(lags, corr):
            if c >= 0.85 * best and lag > lags[0]:
                return r / lag
        return 0.0

    start, at_speed, before_gentle, after_gentle, before_hard, after_hard, _ = times
    driving = windows(start, after_hard)
    sounding = sum(1 for v in driving if v > SILENT) / len(driving)
    print("windows with sound while driving: %.1f %% of %d" % (100 * sounding, len(driving)))
    pulling_away = pitch(start + 0.25, start + 0.55)
    fast = pitch(at_speed - 0.4, at_speed - 0.1)
    print("engine note: %.1f Hz pulling away, %.1f Hz at speed" % (pulling_away, fast))
    gentle = max(windows(before_gentle, after_gentle + 0.3))
    hard = max(windows(before_hard, after_hard + 0.3))
    print("loudest window: gentle hit %.1f dBFS, hard hit %.1f dBFS" %
          (20 * math.log10(max(gentle, 1e-9)), 20 * math.log10(max(hard, 1e-9))))
    if sounding < 0.9:
        fail("sound in only %.1f %% of the windows while driving" % (100 * sounding))
    if not fast > pulling_away * 1.2:
        fail("the engine's note does not rise with the speed")
    if not hard > gentle * 1.5:
        fail("the hard hit is not louder than the gentle one")


if __name__ == "__main__":
    main()
