// Draws the game's icon, a scope reticle on a dark green disc, as a square PNG of the given size.
// Run at build time for every size the desktop's icon theme wants.
//   make_icon 64 wildscope-64.png
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Rgba {
  unsigned char r, g, b, a;
};

// How much of the pixel at distance `d` from an edge lies inside a shape `half` wide each side.
float coverage(float d, float half) { return std::clamp(half - d + 0.5f, 0.0f, 1.0f); }

Rgba over(Rgba below, Rgba top, float amount) {
  auto mix = [amount](unsigned char a, unsigned char b) {
    return static_cast<unsigned char>(std::lround(a + (b - a) * amount));
  };
  return {mix(below.r, top.r), mix(below.g, top.g), mix(below.b, top.b),
          static_cast<unsigned char>(std::max<float>(below.a, amount * 255.0f))};
}

Rgba pixel(int size, int x, int y) {
  const float c = size / 2.0f;
  const float dx = x + 0.5f - c, dy = y + 0.5f - c;
  const float r = std::hypot(dx, dy);
  const float line = std::max(size / 40.0f, 0.6f);  // half a line's width
  const Rgba dark{28, 52, 34, 255}, ring{226, 214, 170, 255}, red{210, 40, 32, 255};

  Rgba out{0, 0, 0, 0};
  out = over(out, dark, coverage(r - (c - 1.0f), 0.0f));                   // the disc
  out = over(out, ring, coverage(std::fabs(r - c * 0.78f), line * 1.4f));  // the scope's rim
  // The cross hairs, with a gap round the centre.
  const float hair = coverage(std::min(std::fabs(dx), std::fabs(dy)), line);
  if (r < c * 0.78f && r > c * 0.16f) out = over(out, ring, hair);
  out = over(out, red, coverage(r, std::max(size / 22.0f, 1.0f)));  // the aim point
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const int size = argc == 3 ? std::atoi(argv[1]) : 0;
  if (size < 8 || size > 1024) {
    std::fprintf(stderr, "usage: make_icon SIZE(8..1024) OUT.png\n");
    return 2;
  }
  std::vector<Rgba> image;
  image.reserve(static_cast<std::size_t>(size) * size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) image.push_back(pixel(size, x, y));
  if (!stbi_write_png(argv[2], size, size, 4, image.data(), size * 4)) {
    std::fprintf(stderr, "make_icon: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
