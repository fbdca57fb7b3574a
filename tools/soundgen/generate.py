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


# --- The world: ambience, calls, footsteps, impacts, the shot's echo ----------------------

def lowpass(samples, cutoff):
    """A one-pole low-pass: what far terrain and soft ground leave of a sound."""
    a = 1.0 - math.exp(-2.0 * math.pi * cutoff / RATE)
    out, y = [], 0.0
    for s in samples:
        y += a * (s - y)
        out.append(y)
    return out


def highpass(samples, cutoff):
    low = lowpass(samples, cutoff)
    return [s - l for s, l in zip(samples, low)]


class Draws:
    """Repeatable draws in 0..1 from the xorshift sequence, for where and when things fall."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state ^= (self.state << 13) & 0xFFFFFFFF
        self.state ^= self.state >> 17
        self.state ^= (self.state << 5) & 0xFFFFFFFF
        return self.state / 4294967296.0


def laid(total_seconds, pieces):
    """Pieces laid at their start times over a silent bed; nothing runs past the end."""
    bed = [0.0] * count(total_seconds)
    for start, piece in pieces:
        at = count(start)
        for i, s in enumerate(piece[:max(0, len(bed) - at)]):
            bed[at + i] += s
    return bed


def ambience_birds():  # songbirds by day: chirps and trills between 2.6 and 4.8 kHz
    draws, pieces, t = Draws(101), [], 0.2
    while t < 7.2:
        low = 2600.0 + 1400.0 * draws.next()
        high = low + 400.0 + 600.0 * draws.next()
        notes_here = 2 + int(3 * draws.next())
        song = []
        for k in range(notes_here):
            up = (k + int(2 * draws.next())) % 2 == 0
            song += chirp(low, high, 0.07, 0.3) if up else chirp(high, low, 0.09, 0.3)
            song += silence(0.03)
        pieces.append((t, song))
        t += 0.35 + 0.9 * draws.next()
    return laid(8.0, pieces)


def ambience_crickets():  # a field of crickets at night: trills of a 5.2 kHz chirp
    pulse = shaped(tone(5200.0, 0.018, 0.35), swell)
    trill = sequence(*[pulse + silence(0.012) for _ in range(6)])
    draws, pieces, t = Draws(202), [], 0.1
    while t < 5.7:
        pieces.append((t, [s * (0.5 + 0.5 * draws.next()) for s in trill]))
        t += 0.22 + 0.25 * draws.next()
    far = [s * 0.4 for s in shaped(tone(4700.0, 6.0, 0.2),
                                    lambda x: 0.5 + 0.5 * math.sin(2.0 * math.pi * 40.0 * x))]
    return mix(laid(6.0, pieces), far)


def ambience_wind():  # a low, breathing rush; it loops on whole swells
    rush = lowpass(lowpass(noise(8.0, 0.0, 303, 0.9), 500.0), 700.0)
    return shaped(rush, lambda t: 0.6 + 0.4 * math.sin(2.0 * math.pi * 2.0 * t) ** 2)


def ambience_rain():  # a steady hiss with drops
    hiss = highpass(lowpass(noise(6.0, 0.0, 404, 0.5), 6000.0), 800.0)
    draws = Draws(505)
    drops = [(5.9 * draws.next(), noise(0.03, 140.0, 600 + k, 0.6)) for k in range(90)]
    return mix(hiss, laid(6.0, drops))


def stag_bark():  # the alarm: one hoarse bark
    bark = voiced(330.0, 220.0, 0.3, [1.0, 0.8, 0.6, 0.4])
    return shaped(mix(bark, noise(0.3, 6.0, 707, 0.4)), lambda t: math.exp(-3.0 * t))


def duck_quack():  # two nasal quacks
    quack = lambda seed: shaped(mix(voiced(520.0, 420.0, 0.16, [0.5, 1.0, 0.8, 0.6, 0.4]),
                                    noise(0.16, 4.0, seed, 0.2)), swell)
    return sequence(quack(808), silence(0.08), quack(809))


def eagle_cry():  # a high, thin scream falling away
    cry = voiced(2300.0, 1600.0, 0.8, [1.0, 0.4, 0.15])
    return shaped(cry, lambda t: swell(t) * (0.8 + 0.2 * math.sin(2.0 * math.pi * 14.0 * t)))


def thump(seed):
    return mix(shaped(chirp(110.0, 50.0, 0.12, 0.9), lambda t: math.exp(-5.0 * t)),
               lowpass(noise(0.1, 40.0, seed, 0.5), 400.0))


def rabbit_thump():  # the hind foot on the ground, twice
    return sequence(thump(909), silence(0.12), thump(910))


def wolf_howl():  # rising to a long note and sinking
    rise = voiced(380.0, 560.0, 0.7, [1.0, 0.3, 0.1])
    hold = voiced(560.0, 520.0, 1.4, [1.0, 0.3, 0.1])
    fall = voiced(520.0, 360.0, 0.6, [1.0, 0.3, 0.1])
    return shaped(sequence(rise, hold, fall), swell)


def boar_grunt():  # two short rough grunts
    grunt = lambda seed: shaped(mix(voiced(95.0, 80.0, 0.22, [1.0, 0.7, 0.5, 0.3]),
                                    lowpass(noise(0.22, 3.0, seed, 0.6), 900.0)), swell)
    return sequence(grunt(1001), silence(0.1), grunt(1002))


# Footsteps: each ground its own mix of thud and crunch.
def step_grass():
    return mix(lowpass(noise(0.16, 25.0, 1101, 0.5), 2500.0), highpass(noise(0.1, 40.0, 1102, 0.2), 3000.0))


def step_dirt():
    return mix(shaped(chirp(90.0, 60.0, 0.08, 0.5), lambda t: math.exp(-6.0 * t)),
               lowpass(noise(0.1, 45.0, 1201, 0.5), 1500.0))


def step_snow():  # the squeak and crunch of packed snow
    crunch = [s * (0.6 + 0.4 * math.sin(i * 0.09)) for i, s in enumerate(noise(0.22, 12.0, 1301, 0.5))]
    return lowpass(crunch, 3500.0)


def step_sand():
    return lowpass(noise(0.2, 14.0, 1401, 0.45), 1200.0)


def step_water():
    splash = highpass(noise(0.25, 10.0, 1501, 0.5), 500.0)
    return mix(splash, chirp(300.0, 900.0, 0.12, 0.15))


def impact_flesh():  # a dull slap into the body
    return mix(shaped(chirp(160.0, 70.0, 0.12, 0.8), lambda t: math.exp(-7.0 * t)),
               lowpass(noise(0.12, 35.0, 1601, 0.5), 900.0))


def impact_ground():  # a puff of earth
    return lowpass(noise(0.3, 14.0, 1701, 0.7), 1800.0)


def impact_wood():  # a knock with the wood's ring
    knock = mix(shaped(tone(420.0, 0.25, 0.5), lambda t: math.exp(-10.0 * t)),
                shaped(tone(910.0, 0.2, 0.3), lambda t: math.exp(-14.0 * t)))
    return mix(knock, noise(0.05, 80.0, 1801, 0.5))


def impact_rock():  # a hard crack and a whine off the stone
    crack = highpass(noise(0.08, 60.0, 1901, 0.8), 1500.0)
    whine = shaped(chirp(3200.0, 1800.0, 0.35, 0.25), lambda t: math.exp(-5.0 * t))
    return mix(crack, whine)


def shot_echo():  # the shot as far terrain throws it back: dull, drawn out
    return shaped(lowpass(lowpass(mix(shot(), silence(1.2)), 900.0), 1200.0),
                  lambda t: min(1.0, 8.0 * t) * math.exp(-2.5 * t))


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
    "ambience_birds": lambda: peaked(ambience_birds(), 0.5),
    "ambience_crickets": lambda: peaked(ambience_crickets(), 0.5),
    "ambience_wind": lambda: peaked(ambience_wind(), 0.5),
    "ambience_rain": lambda: peaked(ambience_rain(), 0.5),
    "stag_bark": lambda: peaked(stag_bark(), 0.8),
    "duck_quack": lambda: peaked(duck_quack(), 0.7),
    "eagle_cry": lambda: peaked(eagle_cry(), 0.7),
    "rabbit_thump": lambda: peaked(rabbit_thump(), 0.8),
    "wolf_howl": lambda: peaked(wolf_howl(), 0.7),
    "boar_grunt": lambda: peaked(boar_grunt(), 0.8),
    "step_grass": lambda: peaked(step_grass(), 0.5),
    "step_dirt": lambda: peaked(step_dirt(), 0.5),
    "step_snow": lambda: peaked(step_snow(), 0.5),
    "step_sand": lambda: peaked(step_sand(), 0.5),
    "step_water": lambda: peaked(step_water(), 0.5),
    "impact_flesh": lambda: peaked(impact_flesh(), 0.8),
    "impact_ground": lambda: peaked(impact_ground(), 0.8),
    "impact_wood": lambda: peaked(impact_wood(), 0.8),
    "impact_rock": lambda: peaked(impact_rock(), 0.8),
    "shot_echo": lambda: peaked(shot_echo(), 0.7),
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
