/*
 * Manages the renderer's material slots, where a null slot is allowed, and registers it with the
 * RenderWorld while enabled.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/RenderWorld.h"
#include "engine/scene/Scene.h"

namespace sl {

void MeshRenderer::SetMaterial(size_t index, MaterialPtr m) {
  if (index >= materials_.size()) materials_.resize(index + 1);
  materials_[index] = std::move(m);
}

const MaterialPtr& MeshRenderer::sharedMaterial() const {
  static const MaterialPtr kNone;
  return materials_.empty() ? kNone : materials_.front();
}

Material* MeshRenderer::MakeMaterialUnique(size_t index) {
  if (index >= materials_.size() || !materials_[index]) return nullptr;
  // Another slot of this renderer holding the same material also counts as a sharer. A sole owner
  // is not copied, so repeated calls return the same material.
  if (materials_[index].use_count() > 1) materials_[index] = std::make_shared<Material>(*materials_[index]);
  return materials_[index].get();
}

void MeshRenderer::OnEnable() { scene().render().Add(*this); }
void MeshRenderer::OnDisable() { scene().render().Remove(*this); }

}  // namespace sl
