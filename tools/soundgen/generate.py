#!/usr/bin/env python3
"""Writes the game's sounds as 16-bit mono PCM WAV files into content/sounds/.

    python3 tools/soundgen/generate.py [output folder]

The same bytes every run: the noise comes from our own xorshift generator, never from the
clock. A recording saved under a sound's name replaces it without touching code.
"""

import math
import os
import struct
import sys
import wave

RATE = 22050
FADE_SECONDS = 0.005


# --- Generators: lists of samples in -1..1 at RATE ----------------------------------------

def count(seconds):
    return int(round(seconds * RATE)) if seconds > 0 else 0


def fade_ends(samples):
    """Linear ramps at both ends, so a sound never starts or stops with a click."""
    ramp = min(len(samples) // 2, int(FADE_SECONDS * RATE))
    for i in range(ramp):
        gain = i / ramp
        samples[i] *= gain
        samples[len(samples) - 1 - i] *= gain
    return samples


def tone(frequency, seconds, amplitude=0.5):
    step = 2.0 * math.pi * frequency / RATE
    return fade_ends([amplitude * math.sin(step * i) for i in range(count(seconds))])


def noise(seconds, decay, seed, amplitude=0.5):
    state = seed if seed else 0x9E3779B9
    out = []
    for i in range(count(seconds)):
        state ^= (state << 13) & 0xFFFFFFFF
        state ^= state >> 17
        state ^= (state << 5) & 0xFFFFFFFF
        envelope = math.exp(-decay * i / RATE)
        out.append(amplitude * envelope * (state / 2147483648.0 - 1.0))
    return fade_ends(out)


def chirp(start, end, seconds, amplitude=0.5):
    n = count(seconds)
    sweep = (end - start) / seconds if n else 0.0
    out = []
    for i in range(n):
        t = i / RATE
        out.append(amplitude * math.sin(2.0 * math.pi * (start * t + 0.5 * sweep * t * t)))
    return fade_ends(out)


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def mix(*parts):
    total = [0.0] * max(len(p) for p in parts)
    for part in parts:
        for i, s in enumerate(part):
            total[i] += s
    return total


def sequence(*parts):
    return [s for part in parts for s in part]


def shaped(samples, envelope):
    last = max(1.0, len(samples) - 1.0)
    return [s * envelope(i / last) for i, s in enumerate(samples)]


def voiced(start, end, seconds, overtones):
    total = []
    for harmonic, amplitude in enumerate(overtones, start=1):
        part = chirp(start * harmonic, end * harmonic, seconds, amplitude)
        total = mix(total, part) if total else part
    return total


def note(semitones):
    return 440.0 * 2.0 ** (semitones / 12.0)


def notes(semitones, seconds, amplitude):
    return sequence(*[tone(note(n), seconds, amplitude) for n in semitones])


def swell(t):
    return math.sin(math.pi * t) ** 0.6


def peaked(samples, peak):
    """Sums can overshoot: the sound is scaled to its own peak so it never clips."""
    loudest = max((abs(s) for s in samples), default=0.0)
    return [s * peak / loudest for s in samples] if loudest > 0 else samples


# --- The sound bank --------------------------------------------------------------------

def shot():
    crack = noise(0.7, 7.0, 11, 0.6)
    boom = shaped(chirp(120.0, 45.0, 0.4, 0.6), lambda t: math.exp(-6.0 * t))
    return mix(crack, boom)


def metal_click(seed):
    return mix(noise(0.035, 120.0, seed, 0.5), tone(2300.0, 0.03, 0.25))


def reload():
    slide = mix(noise(0.14, 18.0, 5, 0.25), chirp(500.0, 900.0, 0.14, 0.1))
    return sequence(metal_click(3), silence(0.2), slide, silence(0.12), metal_click(4))


def click():
    return mix(tone(1800.0, 0.025, 0.5), noise(0.02, 150.0, 9, 0.3))


def jingle_clear():  # C5 E5 G5, then C6 held
    return sequence(notes([3, 7, 10], 0.12, 0.5), tone(note(15), 0.4, 0.5))


def jingle_fail():  # G4 F#4 F4, sinking to C4
    return sequence(notes([-2, -3, -4], 0.2, 0.5), chirp(note(-5), note(-9), 0.6, 0.5))


def menu_music():  # two bars in A minor over a four-chord bass; loops without a seam
    melody = notes([0, 3, 7, 5, 3, 0, -2, 0, 3, 5, 7, 10, 7, 5, 3, 5], 0.2, 0.3)
    bass = notes([-24, -28, -21, -26], 0.8, 0.3)
    fifth = notes([-17, -21, -14, -19], 0.8, 0.12)
    return mix(melody, bass, fifth)


def stag_call():  # a long bellow that rises a little and sinks
    bellow = voiced(150.0, 105.0, 1.5, [1.0, 0.7, 0.45, 0.25])
    return shaped(mix(bellow, noise(1.5, 0.8, 21, 0.15)), swell)


def lion_roar():  # a falling growl with a rasp, swelling and dying
    growl = voiced(140.0, 70.0, 2.2, [1.0, 0.7, 0.5, 0.35, 0.2])
    rasp = noise(2.2, 0.5, 33, 0.35)
    return shaped(mix(growl, rasp),
                  lambda t: swell(t) * (0.75 + 0.25 * math.sin(2.0 * math.pi * 60.0 * t)))


def bird_call():  # two rising chirps and a falling one
    return sequence(chirp(2800.0, 4200.0, 0.08, 0.4), silence(0.04),
                    chirp(3000.0, 4400.0, 0.08, 0.4), silence(0.05),
                    chirp(4200.0, 2600.0, 0.18, 0.4))


# --- The clips the scenes use ------------------------------------------------------------

def melody(frequencies, seconds, amplitude):
    return sequence(*[tone(f, seconds, amplitude) for f in frequencies])


def timer_beep():  # a short beep and the rest of a second of silence, looped
    beep = tone(1200.0, 0.08)
    return beep + [0.0] * (RATE - len(beep))


SOUNDS = {
    "shot": lambda: peaked(shot(), 0.9),
    "reload": lambda: peaked(reload(), 0.6),
    "click": lambda: peaked(click(), 0.5),
    "tick": lambda: peaked(tone(1000.0, 0.06, 0.5), 0.5),
    "jingle_clear": lambda: peaked(jingle_clear(), 0.6),
    "jingle_fail": lambda: peaked(jingle_fail(), 0.6),
    "menu_music": lambda: peaked(menu_music(), 0.5),
    "stag_call": lambda: peaked(stag_call(), 0.8),
    "lion_roar": lambda: peaked(lion_roar(), 0.9),
    "bird_call": lambda: peaked(bird_call(), 0.5),
    "button_click": lambda: tone(880.0, 0.05),
    "equip": lambda: chirp(300.0, 600.0, 0.2),
    "mission_complete": lambda: chirp(440.0, 880.0, 0.6),
    "mission_failed": lambda: chirp(440.0, 220.0, 0.8),
    "timer_beep": timer_beep,
    "menu_theme": lambda: melody([220.0, 277.2, 329.6, 440.0, 329.6, 277.2], 0.5, 0.25),
    "outdoors_air": lambda: melody([110.0, 98.0], 4.0, 0.08),
    "tyres": lambda: noise(1.0, 0.5, 11, 0.15),
    "bike_idle": lambda: tone(70.0, 1.0, 0.2),
    "bird_call_1": lambda: chirp(2400.0, 3200.0, 0.3),
    "bird_call_2": lambda: chirp(3000.0, 2200.0, 0.25),
    "bird_call_3": lambda: chirp(2000.0, 2800.0, 0.4),
}


def pcm16(samples):
    clamp = lambda s: max(-32768, min(32767, int(round(s * 32767.0))))
    return struct.pack("<%dh" % len(samples), *[clamp(s) for s in samples])


def write(path, samples):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(pcm16(samples))


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    folder = argv[1] if len(argv) > 1 else os.path.join(here, "..", "..", "content", "sounds")
    os.makedirs(folder, exist_ok=True)
    for name, build in sorted(SOUNDS.items()):
        write(os.path.join(folder, name + ".wav"), build())


if __name__ == "__main__":
    main(sys.argv)
