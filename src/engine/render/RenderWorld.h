#pragma once
// What the scene draws: every enabled renderer, light, world text, world bar and world sprite of an
// active object, kept in lists by their OnEnable/OnDisable, so the front end never searches the
// scene. Order within a list is not meaningful (removal swaps the last entry in).
#include <vector>

#include "engine/render/RenderInstance.h"

namespace sl {

class MeshRenderer;
class Light;
class WorldText;
class WorldBar;
class WorldSprite;

class RenderWorld {
 public:
  const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
  const std::vector<Light*>& lights() const { return lights_; }
  const std::vector<WorldText*>& worldTexts() const { return texts_; }
  const std::vector<WorldBar*>& worldBars() const { return bars_; }
  const std::vector<WorldSprite*>& worldSprites() const { return sprites_; }

  /// Fills `out` (cleared, capacity kept) with one instance per drawn submesh, opaque materials
  /// first, then grouped by mesh, submesh and material, so that each run of
  /// RenderInstance::SameBatch neighbours is one instanced draw. Submeshes without a material are
  /// skipped. The front end sorts transparent instances by depth itself if it needs to.
  void CollectInstances(std::vector<RenderInstance>& out) const;

  void Add(MeshRenderer& r);
  void Remove(MeshRenderer& r);
  void Add(Light& l);
  void Remove(Light& l);
  void Add(WorldText& t);
  void Remove(WorldText& t);
  void Add(WorldBar& b);
  void Remove(WorldBar& b);
  void Add(WorldSprite& s);
  void Remove(WorldSprite& s);

 private:
  template <class T>
  static void AddTo(std::vector<T*>& list, T& item);
  template <class T>
  static void RemoveFrom(std::vector<T*>& list, T& item);

  std::vector<MeshRenderer*> renderers_;
  std::vector<Light*> lights_;
  std::vector<WorldText*> texts_;
  std::vector<WorldBar*> bars_;
  std::vector<WorldSprite*> sprites_;
};

}  // namespace sl
