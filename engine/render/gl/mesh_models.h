// The GL side of glTF models (MeshModel): each asset's meshes uploaded once and shared by every
// object showing it, the skinned twins of the renderer's programs, and each frame's pieces to
// draw with their joint matrices. Include only from .cpp files that already see the GL headers.
#pragma once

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

// One primitive of a model on the GPU.
class GpuPrimitive {
 public:
  explicit GpuPrimitive(const ModelPrimitive& primitive);
  ~GpuPrimitive();
  GpuPrimitive(const GpuPrimitive&) = delete;
  GpuPrimitive& operator=(const GpuPrimitive&) = delete;

  // Coarse: the fewer-triangle stand-in made at upload for rigid meshes, where there is one.
  void draw(bool coarse = false) const;
  bool hasCoarse() const { return coarseCount_ > 0; }
  Vec3 centre{0.0f};    // of its rest vertices, in its node's space
  float radius = 0.0f;  // around the centre
  float reach = 0.0f;   // skinned: how far a vertex lies from its heaviest joint at rest

 private:
  GLuint vao_ = 0;
  GLuint buffers_[2] = {0, 0};
  GLsizei indexCount_ = 0;
  GLsizei coarseCount_ = 0;  // its indices follow the full mesh's in the same buffer
};

// One primitive to draw this frame, posed by its joints (a rigid piece has the identity).
struct ModelPiece {
  const GpuPrimitive* primitive = nullptr;
  const std::vector<glm::mat4x3>* joints = nullptr;  // relative to the model's root
  GLuint texture = 0;                                // 0: untextured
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

  Program lit, litTextured, depth, outline, encodedDepthNormals, encodedDepth;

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
};

}  // namespace engine::gl
