/*
 * Turns GLSL source, mesh arrays and noise texels into GL objects. A program compiles its two
 * stages, links them and throws with the driver's log on failure, after deleting what it had made.
 * A mesh records its buffers and vertex layout in a vertex array once, so drawing only binds that
 * and issues one indexed call. Everything here, destructors included, needs the GL context
 * current.
 */
#include "engine/render/gl/gl_program.h"

#include <cstddef>
#include <stdexcept>
#include <vector>

namespace engine::gl {
namespace {

std::string infoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // The reported length counts the terminating null and is 0 without a log; one zero byte then
  // still yields a valid empty string.
  std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data())
            : glGetShaderInfoLog(object, length, nullptr, text.data());
  return text.data();
}

GLuint compile(GLenum stage, const char* source) {
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // Read the log first: deleting the shader discards it.
    const std::string log = infoLog(shader, false);
    glDeleteShader(shader);
    throw std::runtime_error("shader does not compile: " + log);
  }
  return shader;
}

}  // namespace

Program::Program(const char* vertexSource, const char* fragmentSource) {
  const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource);
  GLuint fs = 0;
  // A throwing constructor never runs its destructor, so the vertex shader must be deleted here if
  // the fragment stage fails.
  try {
    fs = compile(GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    glDeleteShader(vs);
    throw;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // Attached shaders are only flagged by this; GL frees them when the program is deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    const std::string log = infoLog(id_, true);
    glDeleteProgram(id_);
    throw std::runtime_error("shader program does not link: " + log);
  }
}

Program::~Program() { glDeleteProgram(id_); }

GpuMesh::GpuMesh(const MeshData& data) : indexCount_(static_cast<GLsizei>(data.indices.size())) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(2, buffers_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  // The vertex array remembers this index buffer binding, so it must be bound before this call.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[1]);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  // The position in this list is the attribute location: 0 position, 1 normal, 2 outline, 3
  // colour. Vertex shaders must use the same numbers.
  const std::size_t offsets[] = {offsetof(MeshVertex, position), offsetof(MeshVertex, normal),
                                 offsetof(MeshVertex, outline), offsetof(MeshVertex, colour)};
  for (GLuint i = 0; i < 4; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsets[i]));
  }
  // Unbound so that a later index buffer binding cannot replace the one recorded here.
  glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
  glDeleteBuffers(2, buffers_);
  glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::draw() const {
  if (indexCount_ == 0) return;
  glBindVertexArray(vao_);
  glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
}

GLuint repeatingNoiseTexture(const std::vector<std::uint8_t>& texels, int size) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // Rows are packed without padding. At the default alignment of 4, a 6-texel row would be read as
  // 8 bytes, skewing the image.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE, texels.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return id;
}

}  // namespace engine::gl
