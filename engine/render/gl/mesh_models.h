// The GL side of glTF models (MeshModel): each asset's meshes uploaded once and shared by every
// object showing it, the skinned twins of the renderer's programs, and each frame's pieces to
// draw with their joint matrices. Include only from .cpp files that already see the GL headers.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/model/mesh_model.h"
#include "engine/render/gl/gl_program.h"

namespace engine::gl {

// Builds a program of the renderer's shaders with the preludes and the defines given.
Program makeProgram(const char* vertex, const char* fragment, const std::string& defines = {});
// The lit shaders with the shadow lookup they share with the ground and the plants.
Program makeLitProgram(const std::string& defines = {});

// One primitive of a model on the GPU.
class GpuPrimitive {
 public:
  explicit GpuPrimitive(const ModelPrimitive& primitive);
  ~GpuPrimitive();
  GpuPrimitive(const GpuPrimitive&) = delete;
  GpuPrimitive& operator=(const GpuPrimitive&) = delete;

  // Details: 0 is the mesh as loaded; large meshes get up to two fewer-triangle stand-ins at
  // upload, for the distance. A level past the last drawn is the coarsest there is.
  static constexpr int kDetails = 3;
  void draw(int detail = 0) const;
  // `count` copies, their ModelInstances from `first` on in `instances` (a GL buffer).
  void drawInstanced(GLuint instances, std::size_t first, std::size_t count, int detail) const;
  int details() const { return static_cast<int>(details_.size()); }
  Vec3 centre{0.0f};    // of its rest vertices, in its node's space
  float radius = 0.0f;  // around the centre
  float reach = 0.0f;   // skinned: how far a vertex lies from its heaviest joint at rest

 private:
  struct Detail {
    std::size_t first = 0;  // in the index buffer
    GLsizei count = 0;
  };
  const Detail& detail(int level) const;

  GLuint vao_ = 0;
  GLuint buffers_[2] = {0, 0};
  std::vector<Detail> details_;  // finest first
};

// One primitive to draw this frame, posed by its joints (a rigid piece has the identity).
struct ModelPiece {
  const GpuPrimitive* primitive = nullptr;
  const std::vector<glm::mat4x3>* joints = nullptr;  // relative to the model's root
  GLuint texture = 0;                                // 0: untextured
  bool skinned = false;  // false: rigid, so its copies can share one instanced draw
};

// One rigid copy of a primitive in an instanced draw, as the INSTANCED shaders read it.
struct ModelInstance {
  Mat4 model{1.0f};
  glm::mat3 normals{1.0f};  // the inverse transpose of the model matrix's rotation and scale
  Vec4 colour{1.0f};
};

class MeshModels {
 public:
  MeshModels();
  ~MeshModels();
  MeshModels(const MeshModels&) = delete;
  MeshModels& operator=(const MeshModels&) = delete;

  using AddPiece = std::function<void(const ModelPiece&, const Mat4& model, Vec4 colour,
                                      Vec3 centre, float radius)>;
  void beginFrame();
  // The model's pieces: skinned ones at the root's frame, rigid ones at their node object's.
  void gather(const GameObject& root, const MeshModel& model, const AddPiece& add);
  void endFrame();  // lets go of assets no object showed this frame

  // Binds a piece's joints (and texture, for the textured program) on the program in use.
  void bind(const Program& program, const ModelPiece& piece) const;

  // Puts a pass's instances in the instance buffer, for drawInstances to draw runs of them.
  void uploadInstances(const std::vector<ModelInstance>& instances);
  void drawInstances(const GpuPrimitive& primitive, std::size_t first, std::size_t count,
                     int detail) const;

  Program lit, litTextured, depth, outline, encodedDepthNormals, encodedDepth;
  Program litInstanced, litTexturedInstanced, depthInstanced;

 private:
  struct Uploaded {
    std::shared_ptr<const ModelAsset> asset;  // keeps the key's address from being reused
    std::vector<std::vector<std::unique_ptr<GpuPrimitive>>> meshes;
    std::vector<GLuint> textures;
    bool seen = false;
    ~Uploaded();
  };
  Uploaded& upload(const std::shared_ptr<const ModelAsset>& asset);

  std::unordered_map<const ModelAsset*, std::unique_ptr<Uploaded>> uploaded_;
  std::deque<ModelPiece> pieces_;                   // this frame's; addresses stay put
  std::deque<std::vector<glm::mat4x3>> jointSets_;  // this frame's
  std::vector<glm::mat4x3> rigid_{glm::mat4x3(1.0f)};
  GLuint instanceBuffer_ = 0;
};

}  // namespace engine::gl
