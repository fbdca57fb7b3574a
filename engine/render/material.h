// Material: a shader by name and the named properties it is drawn with (floats, ints, colours,
// textures), as full-screen passes and scene objects use them. Reading a property that was
// never set gives 0, black (0, 0, 0, 0) or no texture, so a shader's defaults stay in charge.
//
//   auto sky = std::make_shared<engine::SkyMaterial>();
//   sky->setFloat("_Exposure", 0.5f);
//   renderSettings.skyMaterial = sky;
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

class Material {
 public:
  explicit Material(std::string shader) : shader_(std::move(shader)) {}
  virtual ~Material() = default;

  const std::string& shader() const { return shader_; }

  void setFloat(std::string_view name, float value) { set(floats_, name, value); }
  float getFloat(std::string_view name) const { return get(floats_, name, 0.0f); }
  void setInt(std::string_view name, int value) { set(ints_, name, value); }
  int getInt(std::string_view name) const { return get(ints_, name, 0); }
  void setColour(std::string_view name, Vec4 value) { set(colours_, name, value); }
  Vec4 getColour(std::string_view name) const { return get(colours_, name, Vec4{0.0f}); }
  // The texture is not owned: it must outlive its use by the material.
  void setTexture(std::string_view name, const Texture* value) { set(textures_, name, value); }
  const Texture* getTexture(std::string_view name) const {
    return get(textures_, name, static_cast<const Texture*>(nullptr));
  }
  bool hasProperty(std::string_view name) const;

 private:
  template <class T>
  using Table = std::map<std::string, T, std::less<>>;
  template <class T>
  static void set(Table<T>& table, std::string_view name, T value) {
    table.insert_or_assign(std::string(name), value);
  }
  template <class T>
  static T get(const Table<T>& table, std::string_view name, T fallback) {
    auto it = table.find(name);
    return it == table.end() ? fallback : it->second;
  }

  std::string shader_;
  Table<float> floats_;
  Table<int> ints_;
  Table<Vec4> colours_;
  Table<const Texture*> textures_;
};

// The sky's material: a tint colour ("_Tint") and an exposure ("_Exposure"), both 1 at first.
class SkyMaterial : public Material {
 public:
  SkyMaterial();
  Vec4 tint() const { return getColour("_Tint"); }
  void setTint(Vec4 colour) { setColour("_Tint", colour); }
  float exposure() const { return getFloat("_Exposure"); }
  void setExposure(float exposure) { setFloat("_Exposure", exposure); }
};

}  // namespace engine
