#!/usr/bin/env python3
"""Writes the game's sounds, assets/Sound/*.wav: the effects and the main screen's music loop.

Everything is synthesised here from sine partials, filtered noise and envelopes, with fixed
random seeds, so a run writes the same files. Effects are mono 22,050 Hz, the music mono
11,025 Hz; all but the shortest are stored as IMA ADPCM WAV (4 bits a sample, which SDL reads)
to keep the game small. Loudness: every effect is scaled to the same RMS over its sounding part (EFFECT_DB), the
worker's strike, which repeats all the time, sits STRIKE_OFFSET_DB below it, and the music is a
bed MUSIC_DB under the effects. The music is rendered on a circle (a note's tail that runs past
the end comes back in at the start, and the final filtering is circular), so the loop has no seam.

Needs Debian's python3-numpy and sox (scripts/deps.sh installs both).

    python3 tools/sound_clips.py            # write the clips
    python3 tools/sound_clips.py --check    # also print sox stats, the seam jump, the ADPCM noise
                                            # and write spectrograms to build/sound/
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile
import wave

import numpy as np

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Sound")
FX_RATE = 22050
MUSIC_RATE = 11025
EFFECT_DB = -16.0  # RMS of the sounding part of every effect, dBFS
STRIKE_OFFSET_DB = -9.0
MUSIC_DB = -24.0
PEAK = 0.89  # -1 dBFS
KNEE = 0.6
# Clips this short are kept as 16-bit PCM: ADPCM's step cannot follow a click's first samples.
PCM_BELOW_SECONDS = 0.2

# IMA ADPCM as sox writes it: 505 samples a block at 11,025 Hz mono (256-byte blocks), 1017 at
# 22,050 Hz (512-byte blocks). The music is a whole number of blocks, so no padding ends the loop.
MUSIC_BLOCK = 505


# ---- building blocks ------------------------------------------------------------------------

def t_axis(seconds, rate):
    return np.arange(int(round(seconds * rate))) / rate


def env(t, attack, decay):
    """A quick linear attack, then an exponential decay with time constant `decay`."""
    a = np.clip(t / max(attack, 1e-4), 0, 1)
    return a * np.exp(-np.maximum(t - attack, 0) / decay)


def fade_out(x, rate, seconds=0.02):
    n = min(len(x), int(seconds * rate))
    if n:
        x[-n:] *= np.linspace(1, 0, n) ** 2
    return x


def tone(freq, seconds, rate, partials=((1, 1.0),), attack=0.004, decay=0.15, glide=0.0):
    """Sine partials (ratio, gain) under one envelope; higher partials die faster, like a struck bar."""
    t = t_axis(seconds, rate)
    f = freq * (1 + glide * t / max(seconds, 1e-6))
    phase = 2 * np.pi * np.cumsum(f) / rate
    out = np.zeros_like(t)
    for ratio, gain in partials:
        if freq * ratio >= rate * 0.45:
            continue
        out += gain * np.sin(ratio * phase) * env(t, attack, decay / (1 + 0.6 * (ratio - 1)))
    return out


def noise(seconds, rate, rng):
    return rng.standard_normal(int(round(seconds * rate)))


def lowpass(x, rate, cutoff):
    """A circular FFT brick wall with a soft shoulder (used on whole clips)."""
    spectrum = np.fft.rfft(x)
    f = np.fft.rfftfreq(len(x), 1 / rate)
    spectrum *= 1 / (1 + (f / cutoff) ** 4)
    return np.fft.irfft(spectrum, len(x))


def highpass(x, rate, cutoff):
    spectrum = np.fft.rfft(x)
    f = np.fft.rfftfreq(len(x), 1 / rate)
    spectrum *= (f / cutoff) ** 4 / (1 + (f / cutoff) ** 4)
    return np.fft.irfft(spectrum, len(x))


def place(buf, clip, at, rate, wrap=False):
    """Adds `clip` into `buf` from `at` seconds; with wrap the overflow comes back at the start."""
    start = int(round(at * rate))
    for i in range(0, len(clip), len(buf)):
        part = clip[i:i + len(buf)]
        s = (start + i) % len(buf) if wrap else start + i
        end = min(len(buf), s + len(part))
        buf[s:end] += part[:end - s]
        if wrap and s + len(part) > len(buf):
            rest = part[end - s:]
            buf[:len(rest)] += rest
    return buf


def midi(n):
    return 440.0 * 2 ** ((n - 69) / 12)


def sounding_rms(x, rate):
    """RMS over the 10 ms windows within 20 dB of the loudest one (the tail's silence is left out)."""
    w = max(1, int(0.01 * rate))
    frames = x[: len(x) // w * w].reshape(-1, w)
    r = np.sqrt((frames ** 2).mean(axis=1))
    loud = r[r >= r.max() * 0.1]
    return float(np.sqrt((loud ** 2).mean()))


def level(x, rate, db):
    x = x * (10 ** (db / 20) / max(sounding_rms(x, rate), 1e-9))
    # Peaks above the knee are rounded off towards -1 dBFS rather than clipped; below it nothing changes.
    a = np.abs(x)
    over = a > KNEE
    a[over] = KNEE + (PEAK - KNEE) * np.tanh((a[over] - KNEE) / (PEAK - KNEE))
    return np.sign(x) * a


# ---- effects --------------------------------------------------------------------------------

BELL = ((1, 1.0), (2.76, 0.35), (5.4, 0.12))
MARIMBA = ((1, 1.0), (4.0, 0.25), (9.9, 0.05))
SOFT = ((1, 1.0), (2, 0.2), (3, 0.06))


def fx_click(rng):
    r = FX_RATE
    x = tone(2200, 0.04, r, SOFT, attack=0.0005, decay=0.006)
    x += 0.3 * highpass(noise(0.04, r, rng), r, 3000) * env(t_axis(0.04, r), 0.0003, 0.003)
    return x


def fx_collect(rng):
    r = FX_RATE
    x = np.zeros(int(0.42 * r))
    place(x, tone(midi(83), 0.4, r, BELL, decay=0.09), 0.0, r)
    place(x, tone(midi(88), 0.34, r, BELL, decay=0.11), 0.07, r)
    x += 0.15 * highpass(noise(len(x) / r, r, rng), r, 5000) * env(t_axis(len(x) / r, r), 0.001, 0.03)
    return x


def fx_upgrade(rng):
    r = FX_RATE
    x = np.zeros(int(0.34 * r))
    for i, n in enumerate((72, 76, 79)):
        place(x, tone(midi(n), 0.3 - 0.05 * i, r, MARIMBA, decay=0.08), 0.05 * i, r)
    return x


def fx_floor_open(rng):
    r = FX_RATE
    x = np.zeros(int(0.9 * r))
    for i, n in enumerate((67, 72, 76, 79)):
        place(x, tone(midi(n), 0.9 - 0.08 * i, r, SOFT, attack=0.01, decay=0.25), 0.08 * i, r)
    place(x, 0.6 * tone(midi(84), 0.55, r, BELL, decay=0.2), 0.32, r)
    return x


def fx_prestige(rng):
    r = FX_RATE
    x = np.zeros(int(1.2 * r))
    # a rising shimmer into a wide major chord
    sweep = tone(midi(60), 0.5, r, SOFT, attack=0.25, decay=0.3, glide=1.0)
    place(x, 0.5 * sweep, 0.0, r)
    for n in (72, 76, 79, 84):
        place(x, tone(midi(n), 0.8, r, BELL, attack=0.005, decay=0.3), 0.42, r)
    sparkle = highpass(noise(1.2, r, rng), r, 4000) * env(t_axis(1.2, r), 0.4, 0.2) * 0.08
    return x + sparkle


def fx_strike(rng):
    r = FX_RATE
    t = t_axis(0.12, r)
    f = 150 * np.exp(-t / 0.03) + 55
    thump = np.sin(2 * np.pi * np.cumsum(f) / r) * env(t, 0.002, 0.035)
    body = lowpass(noise(0.12, r, rng), r, 900) * env(t, 0.001, 0.015) * 0.5
    # a short wooden knock, so a phone's small speaker hears more than the low thump
    knock = np.zeros_like(t)
    place(knock, fade_out(0.4 * tone(520, 0.06, r, ((1, 1.0), (2.3, 0.3)), attack=0.001, decay=0.012), r), 0.0, r)
    return thump + body + knock


def fx_spin(rng):
    r = FX_RATE
    x = np.zeros(int(1.6 * r))
    # ratchet ticks slowing down as the wheel loses speed
    at, gap = 0.0, 0.045
    while at < 1.45:
        place(x, tone(1500 + 300 * rng.random(), 0.03, r, SOFT, attack=0.0005, decay=0.005), at, r)
        at += gap
        gap *= 1.09
    whoosh = lowpass(noise(1.6, r, rng), r, 1200) * env(t_axis(1.6, r), 0.15, 0.35) * 0.25
    return x + whoosh


def fx_spin_stop(rng):
    r = FX_RATE
    x = np.zeros(int(0.7 * r))
    place(x, tone(midi(79), 0.7, r, BELL, decay=0.22), 0.0, r)
    place(x, 0.8 * tone(midi(84), 0.6, r, BELL, decay=0.22), 0.09, r)
    return x


def fx_purchase(rng):
    r = FX_RATE
    x = np.zeros(int(0.5 * r))
    clack = lowpass(noise(0.05, r, rng), r, 2500) * env(t_axis(0.05, r), 0.001, 0.01)
    place(x, clack, 0.0, r)
    place(x, tone(midi(86), 0.42, r, BELL, decay=0.12), 0.06, r)
    place(x, tone(midi(91), 0.36, r, BELL, decay=0.12), 0.12, r)
    return x


def fx_reward(rng):
    r = FX_RATE
    x = np.zeros(int(0.75 * r))
    for i, n in enumerate((72, 74, 76, 79, 84)):
        place(x, tone(midi(n), 0.4, r, BELL, decay=0.12), 0.07 * i, r)
    return x


def fx_notice(rng):
    r = FX_RATE
    x = np.zeros(int(0.26 * r))
    place(x, tone(midi(76), 0.12, r, SOFT, attack=0.003, decay=0.04), 0.0, r)
    place(x, tone(midi(81), 0.16, r, SOFT, attack=0.003, decay=0.05), 0.08, r)
    return x


EFFECTS = {
    "click": fx_click,
    "collect": fx_collect,
    "upgrade": fx_upgrade,
    "floor_open": fx_floor_open,
    "prestige": fx_prestige,
    "strike": fx_strike,
    "spin": fx_spin,
    "spin_stop": fx_spin_stop,
    "purchase": fx_purchase,
    "reward": fx_reward,
    "notice": fx_notice,
}


# ---- music ----------------------------------------------------------------------------------

BARS = 32
BEATS_PER_BAR = 4
# 32 bars that are a whole number of ADPCM blocks: 44 x 32 x 505 samples, about 64.5 s (119 bpm).
LOOP_SAMPLES = 44 * BARS * MUSIC_BLOCK
# C, A minor, F, G: two bars each.
CHORDS = [(48, (60, 64, 67)), (45, (57, 60, 64)), (41, (57, 60, 65)), (43, (55, 59, 62))]
PENTATONIC = (60, 62, 64, 67, 69, 72, 74, 76)


def pad(notes, seconds, rate):
    """Soft detuned partials with a slow swell: the harmony under everything."""
    t = t_axis(seconds, rate)
    out = np.zeros_like(t)
    for n in notes:
        for detune in (-0.08, 0.08):
            f = midi(n + detune)
            for k, g in ((1, 1.0), (2, 0.3), (3, 0.12), (4, 0.05)):
                if f * k < rate * 0.4:
                    out += g * np.sin(2 * np.pi * f * k * t)
    shape = np.minimum(1, t / 0.6) * np.minimum(1, (seconds - t) / 0.6)
    return out * shape


def music(rng):
    r = MUSIC_RATE
    n = LOOP_SAMPLES
    bar = n / BARS / r
    beat = bar / BEATS_PER_BAR
    buf = np.zeros(n)
    melody_a = [PENTATONIC[int(i)] for i in rng.integers(0, len(PENTATONIC), 16)]
    melody_b = [PENTATONIC[int(i)] for i in rng.integers(0, len(PENTATONIC), 16)]
    for b in range(BARS):
        root, notes = CHORDS[(b // 2) % len(CHORDS)]
        at = b * bar
        if b % 2 == 0:
            place(buf, 0.18 * pad(notes, 2 * bar + 0.5, r), at - 0.25, r, wrap=True)
        # bass on beats 1 and 3
        for k in (0, 2):
            place(buf, 0.5 * tone(midi(root), beat * 1.6, r, SOFT, attack=0.01, decay=0.35), at + k * beat, r, wrap=True)
        # a light tick on the off-beats
        for k in range(BEATS_PER_BAR):
            hat = highpass(noise(0.05, r, rng), r, 3500) * env(t_axis(0.05, r), 0.001, 0.012)
            place(buf, 0.05 * hat, at + (k + 0.5) * beat, r, wrap=True)
        # marimba melody from the second section on: eighth notes, some left out
        if b >= 8:
            phrase = melody_a if (b // 8) % 2 == 1 else melody_b
            for k in range(8):
                if rng.random() < 0.35:
                    continue
                note = phrase[(b * 8 + k) % len(phrase)]
                if note % 12 not in {(x % 12) for x in notes} and rng.random() < 0.5:
                    note = notes[int(rng.integers(0, 3))] + 12
                place(buf, 0.3 * tone(midi(note), beat * 1.5, r, MARIMBA, decay=0.18), at + k * beat / 2, r, wrap=True)
    # circular, so the filter leaves the seam alone
    return lowpass(buf, r, 3500)


# ---- writing and checking -------------------------------------------------------------------

def write_wav(path, x, rate):
    pcm = np.clip(np.round(x * 32767), -32768, 32767).astype("<i2")
    with tempfile.NamedTemporaryFile(suffix=".wav", delete=False) as tmp:
        tmp_path = tmp.name
    try:
        with wave.open(tmp_path, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(rate)
            w.writeframes(pcm.tobytes())
        if len(x) < PCM_BELOW_SECONDS * rate:
            os.replace(tmp_path, path)
        else:
            subprocess.run(["sox", "-q", "-R", "-D", tmp_path, "-e", "ima-adpcm", path], check=True)
    finally:
        if os.path.exists(tmp_path):
            os.unlink(tmp_path)


def decode(path):
    raw = subprocess.run(["sox", path, "-t", "raw", "-e", "signed", "-b", "16", "-"], check=True,
                         capture_output=True).stdout
    return np.frombuffer(raw, dtype="<i2").astype(float) / 32768


def db(v):
    return 20 * np.log10(max(v, 1e-9))


def check(name, path, source, rate, loop=False):
    x = decode(path)
    stats = subprocess.run(["sox", path, "-n", "stats"], capture_output=True, text=True).stderr
    fields = dict(re.split(r"\s{2,}", l.strip(), maxsplit=1) for l in stats.splitlines() if re.search(r"\s{2,}", l))
    n = min(len(x), len(source))
    err = x[:n] - np.clip(np.round(source[:n] * 32767), -32768, 32767) / 32768
    snr = db(np.sqrt((source[:n] ** 2).mean())) - db(np.sqrt((err ** 2).mean()))
    line = (f"{name:11s} {len(x) / rate:6.2f} s  RMS {fields.get('RMS lev dB')} dB  "
            f"sounding {db(sounding_rms(x, rate)):6.1f} dB  peak {fields.get('Pk lev dB')} dB  "
            f"coding SNR {snr:5.1f} dB  {os.path.getsize(path)} bytes")
    if loop:
        # The step across the seam against the steps inside: a click would stand far out.
        steps = np.abs(np.diff(x))
        seam = abs(x[0] - x[-1])
        line += f"\n{'':11s} seam step {seam:.5f}, inner steps p50 {np.percentile(steps, 50):.5f} " \
                f"p99 {np.percentile(steps, 99):.5f} max {steps.max():.5f}; length {len(x)} samples " \
                f"(expected {len(source)})"
    print(line)


def spectrogram(path, png, title):
    subprocess.run(["sox", path, "-n", "spectrogram", "-x", "1200", "-y", "257", "-t", title, "-o", png],
                   check=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true", help="print the numbers and write spectrograms")
    ap.add_argument("--out", default=OUT, help="the folder of the clips")
    ap.add_argument("--assets", help="an assets folder to write into (the clips go to its Sound/)")
    args = ap.parse_args()
    if args.assets:
        args.out = os.path.join(args.assets, "Sound")
    os.makedirs(args.out, exist_ok=True)
    made = {}
    for i, (name, fn) in enumerate(EFFECTS.items()):
        rng = np.random.default_rng(1000 + i)
        x = fade_out(fn(rng), FX_RATE)
        x = level(x, FX_RATE, EFFECT_DB + (STRIKE_OFFSET_DB if name == "strike" else 0))
        path = os.path.join(args.out, name + ".wav")
        write_wav(path, x, FX_RATE)
        made[name] = (path, x, FX_RATE, False)
    bgm = level(music(np.random.default_rng(7)), MUSIC_RATE, MUSIC_DB)
    path = os.path.join(args.out, "bgm.wav")
    write_wav(path, bgm, MUSIC_RATE)
    made["bgm"] = (path, bgm, MUSIC_RATE, True)
    total = sum(os.path.getsize(p) for p, *_ in made.values())
    print(f"wrote {len(made)} clips to {os.path.normpath(args.out)}, {total} bytes")
    if args.check:
        pics = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "build", "sound")
        os.makedirs(pics, exist_ok=True)
        for name, (path, x, rate, loop) in made.items():
            check(name, path, x, rate, loop)
            spectrogram(path, os.path.join(pics, name + ".png"), name)
        # the seam itself: the last two seconds followed by the first two, to look at
        x = decode(made["bgm"][0])
        two = 2 * MUSIC_RATE
        seam_path = os.path.join(pics, "bgm_seam.wav")
        with wave.open(seam_path, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(MUSIC_RATE)
            w.writeframes((np.concatenate([x[-two:], x[:two]]) * 32767).astype("<i2").tobytes())
        spectrogram(seam_path, os.path.join(pics, "bgm_seam.png"), "bgm: end then start")
        print(f"spectrograms in {os.path.normpath(pics)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
