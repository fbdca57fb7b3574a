/*
 * Compiles a fixed set of full-screen programs at construction and draws one on request. Each
 * program is asked once which uniforms it really uses, and that list then drives every draw, so a
 * shader gains a parameter without new binding code here. Drawing looks the program up by the
 * material's shader name, loads the listed uniforms and covers the viewport with one triangle.
 * Construction, drawing and destruction all need a current GL context.
 */
#include "engine/render/gl/screen_passes.h"

#include "engine/render/gl/shaders.h"
#include "engine/render/render_queue.h"

namespace engine::gl {
namespace {

constexpr const char* kCopy = "copy";

}  // namespace

ScreenPasses::ScreenPasses(Log& log, GpuImages& images) : log_(log), images_(images) {
  add(kCopy, shaders::kCopyFragment, {});
  add(kSilhouettePassShader, shaders::kSilhouetteFragment, {"_PatternTex", "_RampTex"},
      "_Silhouette");
  add(kNightVisionPassShader, shaders::kNightVisionFragment, {});
  glGenVertexArrays(1, &emptyVao_);
}

ScreenPasses::~ScreenPasses() { glDeleteVertexArrays(1, &emptyVao_); }

// `boundedBy` is kept as a bare pointer, so it must outlive this object; a string literal does.
void ScreenPasses::add(const std::string& name, const char* fragment,
                       std::set<std::string> whiteWhenUnset, const char* boundedBy) {
  Entry entry;
  entry.boundedBy = boundedBy;
  entry.program = std::make_unique<Program>(shaders::kFullScreenVertex, fragment);
  entry.whiteWhenUnset = std::move(whiteWhenUnset);
  const GLuint id = entry.program->id();
  GLint count = 0;
  glGetProgramiv(id, GL_ACTIVE_UNIFORMS, &count);
  for (GLint i = 0; i < count; ++i) {
    char uniformName[128] = {};
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(id, static_cast<GLuint>(i), sizeof(uniformName), nullptr, &size, &type,
                       uniformName);
    entry.uniforms.push_back({uniformName, glGetUniformLocation(id, uniformName), type});
  }
  programs_.emplace(name, std::move(entry));
}

// Null means either an unknown shader or one that may change any pixel; unlike entryFor, it does
// not warn.
const char* ScreenPasses::boundingTexture(const std::string& shader) const {
  auto it = programs_.find(shader);
  return it == programs_.end() ? nullptr : it->second.boundedBy;
}

const ScreenPasses::Entry& ScreenPasses::entryFor(const std::string& shader) {
  auto it = programs_.find(shader);
  if (it != programs_.end()) return it->second;
  // insert reports true only for a name not yet in the set, which limits the warning to one per
  // name.
  if (warned_.insert(shader).second) {
    log_.warning("renderer: unknown full-screen shader \"" + shader +
                 "\"; the pass copies its source");
  }
  return programs_.at(kCopy);
}

void ScreenPasses::run(const Material& material, GLuint source) {
  const Entry& entry = entryFor(material.shader());
  entry.program->use();
  GLint unit = 0;
  for (const Uniform& u : entry.uniforms) {
    switch (u.type) {
      case GL_FLOAT:
        glUniform1f(u.location, material.getFloat(u.name));
        break;
      case GL_INT:
      case GL_BOOL:
        glUniform1i(u.location, material.getInt(u.name));
        break;
      case GL_FLOAT_VEC4:
        setVec4(u.location, material.getColour(u.name));
        break;
      case GL_SAMPLER_2D: {
        const Fallback fallback =
            entry.whiteWhenUnset.contains(u.name) ? Fallback::White : Fallback::Black;
        // Unit first: an upload on the way binds the texture to the active unit.
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        const GLuint texture =
            u.name == "_MainTex" ? source : images_.texture(material.getTexture(u.name), fallback);
        glBindTexture(GL_TEXTURE_2D, texture);
        glUniform1i(u.location, unit);
        // Only samplers take a unit, so two samplers before a third leave it unit 2.
        ++unit;
        break;
      }
      default:
        break;
    }
  }
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_DEPTH_TEST);
  // The mask goes back on after the draw because depth clears obey it too; depth test and blending
  // stay off for the caller.
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glBindVertexArray(emptyVao_);
  // The vertex shader makes the corners (-1,-1), (3,-1) and (-1,3) from gl_VertexID, but a core
  // profile still needs a vertex array bound.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
}

}  // namespace engine::gl
