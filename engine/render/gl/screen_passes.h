// ScreenPasses: the full-screen material passes the renderer knows, by shader name ("silhouette",
// "nightvision" and "copy"). A pass binds each of its program's uniforms from the material property
// of the same name; the sampler _MainTex is the pass's source. An unknown shader name is warned
// about once and drawn as a plain copy, so the picture is never lost. Include only from .cpp files.
#pragma once

#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gpu_images.h"
#include "engine/render/material.h"

namespace engine::gl {

class ScreenPasses {
 public:
  ScreenPasses(Log& log, GpuImages& images);
  ~ScreenPasses();
  ScreenPasses(const ScreenPasses&) = delete;
  ScreenPasses& operator=(const ScreenPasses&) = delete;

  // Draws `source` through `material` over the whole of the bound framebuffer's viewport.
  void run(const Material& material, GLuint source);
  // The sampler outside of whose drawn pixels the shader leaves its source as it is (the
  // silhouette pass changes only where _Silhouette has something), or null.
  const char* boundingTexture(const std::string& shader) const;

 private:
  struct Uniform {
    std::string name;
    GLint location = -1;
    GLenum type = 0;
  };
  struct Entry {
    std::unique_ptr<Program> program;
    std::vector<Uniform> uniforms;
    std::set<std::string> whiteWhenUnset;  // samplers whose neutral value is white, not black
    const char* boundedBy = nullptr;
  };

  void add(const std::string& name, const char* fragment, std::set<std::string> whiteWhenUnset,
           const char* boundedBy = nullptr);
  const Entry& entryFor(const std::string& shader);

  Log& log_;
  GpuImages& images_;
  std::map<std::string, Entry> programs_;
  std::set<std::string> warned_;
  GLuint emptyVao_ = 0;
};

}  // namespace engine::gl
