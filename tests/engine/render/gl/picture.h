// A frame as a window test measures it: the renderer's screenshot read back as RGB rows, top
// first, with the measures the pixel tests share.
#pragma once

#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/gl/renderer.h"
#include "tests/temp_file.h"

namespace wildscope::testing {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;

  engine::Vec3 at(int x, int y) const {  // 0..1, y from the top
    const unsigned char* p = &rgb[static_cast<std::size_t>((y * width + x) * 3)];
    return engine::Vec3(p[0], p[1], p[2]) / 255.0f;
  }
  // The share of the pixels in rows [y0, y1) that pass `test`.
  float share(int y0, int y1, const std::function<bool(engine::Vec3)>& test) const {
    int n = 0, all = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = 0; x < width; ++x, ++all) n += test(at(x, y)) ? 1 : 0;
    }
    return all > 0 ? static_cast<float>(n) / static_cast<float>(all) : 0.0f;
  }
  engine::Vec3 mean(int x0, int y0, int x1, int y1) const {
    engine::Vec3 sum{0.0f};
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) sum += at(x, y);
    }
    return sum / static_cast<float>(std::max(1, (x1 - x0) * (y1 - y0)));
  }
  // The mean colour of the rows from `top` to `bottom` (shares of the height from the top).
  engine::Vec3 band(float top, float bottom) const {
    return mean(0, static_cast<int>(top * static_cast<float>(height)), width,
                static_cast<int>(bottom * static_cast<float>(height)));
  }
  int differingPixels(const Picture& other) const {
    int n = 0;
    for (std::size_t i = 0; i + 2 < rgb.size() && i + 2 < other.rgb.size(); i += 3) {
      const bool same = std::abs(rgb[i] - other.rgb[i]) + std::abs(rgb[i + 1] - other.rgb[i + 1]) +
                            std::abs(rgb[i + 2] - other.rgb[i + 2]) <=
                        6;
      n += same ? 0 : 1;
    }
    return n;
  }
};

// The renderer's last frame, through a PNG under a name no other test process uses. With
// `keepAs`, the PNG is also copied there.
inline Picture screenshotPicture(const engine::Renderer& renderer, const std::string& name,
                                 const std::string& keepAs = {}) {
  const std::string path = processTempFile(name).string();
  std::string error;
  EXPECT_TRUE(renderer.screenshot(path, &error)) << error;
  Picture picture;
  int channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 3);
  if (data) {
    picture.rgb.assign(data, data + static_cast<std::size_t>(picture.width * picture.height * 3));
    stbi_image_free(data);
  }
  if (!keepAs.empty()) {
    std::filesystem::copy_file(path, keepAs, std::filesystem::copy_options::overwrite_existing);
  }
  std::filesystem::remove(path);
  return picture;
}

}  // namespace wildscope::testing
