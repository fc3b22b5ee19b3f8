/*
 * Stores a material's named colours in a small list searched linearly, and gives each constructed
 * object a fresh id.
 */
#include "engine/render/Material.h"

#include <atomic>

namespace sl {

uint32_t Material::NextId() {
  static std::atomic<uint32_t> next{1};
  return next++;
}

Material::Material(std::string name_, Color color) : name(std::move(name_)), id_(NextId()) {
  colors_.push_back({std::string(kColor), color});
}

// Written out by hand because id_ must not be copied; a new look field has to be added here and in
// operator=.
Material::Material(const Material& o)
    : name(o.name),
      shader(o.shader),
      mainTexture(o.mainTexture),
      mainTextureOffset(o.mainTextureOffset),
      mainTextureScale(o.mainTextureScale),
      transparent(o.transparent),
      emission(o.emission),
      colors_(o.colors_),
      id_(NextId()) {}

Material& Material::operator=(const Material& o) {
  if (this == &o) return *this;
  name = o.name;
  shader = o.shader;
  mainTexture = o.mainTexture;
  mainTextureOffset = o.mainTextureOffset;
  mainTextureScale = o.mainTextureScale;
  transparent = o.transparent;
  emission = o.emission;
  colors_ = o.colors_;
  return *this;  // keeps its own id: it is still the same material object
}

MaterialPtr Material::Create(std::string name, Color color) {
  return std::make_shared<Material>(std::move(name), color);
}

Color Material::GetColor(std::string_view property) const {
  // SetColor overwrites an existing name instead of appending a second entry, so the first match
  // is the only one.
  for (const auto& c : colors_)
    if (c.name == property) return c.value;
  // White is also a legal stored value, so only HasColor can tell a missing property from a white
  // one.
  return Color::White();
}

void Material::SetColor(std::string_view property, Color c) {
  for (auto& p : colors_)
    if (p.name == property) {
      p.value = c;
      return;
    }
  colors_.push_back({std::string(property), c});
}

bool Material::HasColor(std::string_view property) const {
  for (const auto& c : colors_)
    if (c.name == property) return true;
  return false;
}

}  // namespace sl
