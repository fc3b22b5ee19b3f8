#pragma once
// Draws its object's mesh with a list of materials (material i paints submesh i). Drawn while the
// component is enabled and its object active; it registers with the scene's RenderWorld then.
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace sl {

class MeshRenderer : public Component {
 public:
  Mesh mesh;
  bool castShadows = true;

  /// The material list (shared materials). Callers edit a copy and give it back, or set a slot.
  const std::vector<MaterialPtr>& materials() const { return materials_; }
  void SetMaterials(std::vector<MaterialPtr> materials) { materials_ = std::move(materials); }
  /// Puts `material` in slot `index`, growing the list with empty slots if needed.
  void SetMaterial(size_t index, MaterialPtr material);
  /// The first material, or null.
  Material* material() const { return materials_.empty() ? nullptr : materials_.front().get(); }
  const MaterialPtr& sharedMaterial() const;
  /// Replaces slot `index` by a copy of its material, so that edits reach this renderer only;
  /// returns it (null for an empty slot).
  Material* MakeMaterialUnique(size_t index = 0);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderWorld;
  std::vector<MaterialPtr> materials_;
  int registryIndex_ = -1;
};

}  // namespace sl
