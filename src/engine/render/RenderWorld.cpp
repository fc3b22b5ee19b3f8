/*
 * Keeps one list per kind of drawable and turns the mesh renderers into a sorted list of draw
 * instances. Each item stores its own place in registryIndex_, with -1 for unlisted, so adding and
 * removing need no search. CollectInstances reads the poses and materials afresh on each call, and
 * its sort brings together the instances that SameBatch accepts.
 */
#include "engine/render/RenderWorld.h"

#include <algorithm>

#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldBar.h"
#include "engine/render/WorldSprite.h"
#include "engine/render/WorldText.h"
#include "engine/scene/SceneObject.h"

namespace sl {
template <class T>
void RenderWorld::AddTo(std::vector<T*>& list, T& item) {
  if (item.registryIndex_ >= 0) return;
  item.registryIndex_ = static_cast<int>(list.size());
  list.push_back(&item);
}

template <class T>
void RenderWorld::RemoveFrom(std::vector<T*>& list, T& item) {
  int i = item.registryIndex_;
  if (i < 0 || i >= static_cast<int>(list.size()) || list[static_cast<size_t>(i)] != &item) return;
  // Removing A from [A, B, C] moves C into slot 0 and gives it index 0, leaving [C, B].
  list[static_cast<size_t>(i)] = list.back();
  list[static_cast<size_t>(i)]->registryIndex_ = i;
  list.pop_back();
  // Must come last: when the item is itself the last entry, the line that renumbers the moved
  // entry has just written i back into it.
  item.registryIndex_ = -1;
}

void RenderWorld::Add(MeshRenderer& r) { AddTo(renderers_, r); }
void RenderWorld::Remove(MeshRenderer& r) { RemoveFrom(renderers_, r); }
void RenderWorld::Add(Light& l) { AddTo(lights_, l); }
void RenderWorld::Remove(Light& l) { RemoveFrom(lights_, l); }
void RenderWorld::Add(WorldText& t) { AddTo(texts_, t); }
void RenderWorld::Remove(WorldText& t) { RemoveFrom(texts_, t); }
void RenderWorld::Add(WorldBar& b) { AddTo(bars_, b); }
void RenderWorld::Remove(WorldBar& b) { RemoveFrom(bars_, b); }
void RenderWorld::Add(WorldSprite& s) { AddTo(sprites_, s); }
void RenderWorld::Remove(WorldSprite& s) { RemoveFrom(sprites_, s); }

void RenderWorld::CollectInstances(std::vector<RenderInstance>& out) const {
  out.clear();
  for (const MeshRenderer* r : renderers_) {
    const Transform& t = r->transform();
    const auto& mats = r->materials();
    int submeshes = r->mesh.submeshCount();
    uint64_t meshKey = r->mesh.Key();
    // Materials beyond the submesh count are ignored, and submeshes beyond the material list are
    // not drawn.
    for (int s = 0; s < submeshes && s < static_cast<int>(mats.size()); ++s) {
      const Material* m = mats[static_cast<size_t>(s)].get();
      if (!m) continue;
      RenderInstance inst;
      inst.meshKey = meshKey;
      inst.renderer = r;
      // Points into the renderer, so the instance must not outlive it.
      inst.mesh = &r->mesh;
      inst.material = m;
      inst.submesh = s;
      inst.position = t.position();
      inst.rotation = t.rotation();
      inst.scale = t.lossyScale();
      out.push_back(inst);
    }
  }
  // Sorting by id rather than address keeps the order of materials independent of where they were
  // allocated.
  std::sort(out.begin(), out.end(), [](const RenderInstance& a, const RenderInstance& b) {
    if (a.material->transparent != b.material->transparent) return b.material->transparent;
    if (a.meshKey != b.meshKey) return a.meshKey < b.meshKey;
    if (a.submesh != b.submesh) return a.submesh < b.submesh;
    return a.material->id() < b.material->id();
  });
}

bool RenderInstance::SameBatch(const RenderInstance& a, const RenderInstance& b) {
  // Compares the meshes themselves, since different meshes may share a key.
  return a.material == b.material && a.submesh == b.submesh && *a.mesh == *b.mesh;
}

}  // namespace sl
