"""The committed sounds are exactly what the sound generator writes.

    python3 -m unittest discover -s tests/tools -p test_soundgen.py

Runs tools/soundgen/generate.py into a temporary folder and compares it with content/sounds/
byte for byte (a recording that replaces a file must be committed together with the generator
entry's removal), and checks each file is 16-bit mono PCM at the generator's rate.
"""

import filecmp
import os
import subprocess
import sys
import tempfile
import unittest
import wave

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
GENERATOR = os.path.join(ROOT, "tools", "soundgen", "generate.py")
COMMITTED = os.path.join(ROOT, "content", "sounds")


class SoundGeneratorTest(unittest.TestCase):
    def test_the_committed_files_are_what_the_generator_writes(self):
        with tempfile.TemporaryDirectory() as folder:
            subprocess.run([sys.executable, GENERATOR, folder], check=True)
            written = sorted(os.listdir(folder))
            committed = sorted(f for f in os.listdir(COMMITTED) if f.endswith(".wav"))
            self.assertEqual(written, committed)
            _, mismatch, errors = filecmp.cmpfiles(folder, COMMITTED, written, shallow=False)
            self.assertEqual(mismatch + errors, [])

    def test_every_file_is_sixteen_bit_mono_pcm(self):
        for name in sorted(os.listdir(COMMITTED)):
            with self.subTest(name), wave.open(os.path.join(COMMITTED, name), "rb") as f:
                self.assertEqual((f.getnchannels(), f.getsampwidth()), (1, 2))
                self.assertEqual(f.getframerate(), 22050)
                self.assertGreater(f.getnframes(), 0)


if __name__ == "__main__":
    unittest.main()
