// Small RAII wrappers over OpenGL objects, for the renderer's own use. Include only from .cpp
// files that already see the GL headers.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/gl/shapes.h"

namespace engine::gl {

// A linked shader program; throws std::runtime_error with the driver's log when it does not build.
class Program {
 public:
  Program(const char* vertexSource, const char* fragmentSource);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  void use() const { glUseProgram(id_); }
  GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }
  GLuint id() const { return id_; }

 private:
  GLuint id_ = 0;
};

// A mesh uploaded once: positions, normals, outline directions and colours, indexed.
class GpuMesh {
 public:
  explicit GpuMesh(const MeshData& data);
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  void draw() const;
  bool empty() const { return indexCount_ == 0; }

 private:
  GLuint vao_ = 0;
  GLuint buffers_[2] = {0, 0};
  GLsizei indexCount_ = 0;
};

// A square single-channel texture of `size` texels a side that repeats, smoothly filtered and
// without mipmaps (llvmpipe then needs no derivatives): the painters' noise. The caller deletes it.
GLuint repeatingNoiseTexture(const std::vector<std::uint8_t>& texels, int size);

inline void setMat4(GLint location, const Mat4& m) {
  glUniformMatrix4fv(location, 1, GL_FALSE, &m[0][0]);
}
inline void setVec3(GLint location, Vec3 v) { glUniform3f(location, v.x, v.y, v.z); }
inline void setVec4(GLint location, Vec4 v) { glUniform4f(location, v.x, v.y, v.z, v.w); }

}  // namespace engine::gl
