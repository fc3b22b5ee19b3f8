#include "game/enemies/FieldLabels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldText.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Singleton.h"
#include "game/enemies/EnemyBlock.h"
#include "game/enemies/PackObject.h"
#include "game/presentation/UIManager.h"
#include "game/scene/EnemiesBuilder.h"
#include "game/scene/SetBuilder.h"

namespace sl {

FieldLabels* FieldLabels::instance = nullptr;

namespace {

// Blocks of the pack nearer along the track and closer than this across (a block's width) can
// stand in front of a number.
constexpr float kAcross = 1.7f;
// A pack farther ahead than its own length and a row cannot cover another's numbers.
constexpr float kPackReach = 6 * 2.5f + 2.5f;
// The block's top edge farthest from the camera, from its centre.
constexpr Vec3 kTopBack{0, 0.85f, 0.85f};
// The drawn glyphs of a line of digits, with the shadow under them, take this much of its height.
constexpr float kInkHeight = 0.9f;
// Pixels kept between two numbers, so that they never touch.
constexpr float kGap = 2;

bool Shown(const EnemyBlock* b) { return b && b->gameObject().activeSelf(); }

/// Where the camera sees points, up and down: a point higher on the screen has a larger slope.
/// Projection keeps this order, so no pixel is worked out.
struct Eye {
  Vec3 position;
  Quat inverse;
  float Slope(Vec3 world) const {
    const Vec3 local = inverse * (world - position);
    return local.z > 1e-4f ? local.y / local.z : -1e9f;
  }
};

/// Whether a block of `pack` in a row before `rows`, nearer than the point `foot` of a number that
/// reaches `halfWidth` to each side, stands in front of it.
bool InFront(const PackObject& pack, size_t rows, Vec3 foot, float halfWidth, const Eye& eye) {
  const float slope = eye.Slope(foot);
  for (size_t f = 0; f < rows; ++f)
    for (const Columns& front : pack.row[f].column) {
      const EnemyBlock* a = front.block;
      if (!Shown(a)) continue;
      const Vec3 p = a->transform().position();
      if (std::fabs(p.x - foot.x) >= kAcross * 0.5f + halfWidth || foot.z <= p.z) continue;
      // The number's foot is below the nearer block's top edge: that block hides part of it.
      if (slope < eye.Slope(p + kTopBack)) return true;
    }
  return false;
}

/// The least size a crowded row may go down to at `z` on the track, in lines of the shorter side.
float Floor(float z) {
  const float near = SetPoses::kTankPosition.z, far = FieldPoses::kSpawnerZ;
  const float t = std::clamp((z - near) / (far - near), 0.0f, 1.0f);
  return FieldLabels::kNearFloor + (FieldLabels::kFarFloor - FieldLabels::kNearFloor) * t;
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width + kGap && b.x < a.x + a.width + kGap && a.y < b.y + b.height + kGap &&
         b.y < a.y + a.height + kGap;
}

}  // namespace

void FieldLabels::Awake() { ClaimInstance(instance, *this); }
void FieldLabels::OnDestroy() { ReleaseInstance(instance, *this); }

void FieldLabels::Add(PackObject& pack) {
  if (std::find(packs_.begin(), packs_.end(), &pack) == packs_.end()) packs_.push_back(&pack);
}

void FieldLabels::Remove(PackObject& pack) { std::erase(packs_, &pack); }

float FieldLabels::WidthInLines(const char* text, size_t length) {
  // Advances of the bold face in lines: digits, the point, the signs, the exponent's e.
  float w = 0;
  for (size_t i = 0; i < length; ++i) {
    const char ch = text[i];
    w += ch >= '0' && ch <= '9'   ? 0.696f
         : ch == '.' || ch == ',' ? 0.38f
         : ch == '-'              ? 0.415f
         : ch == '+'              ? 0.838f
         : ch == 'e' || ch == 'E' ? 0.683f
         : ch == ' '              ? 0.348f
                                  : 0.75f;
  }
  return length > 0 ? w + 0.07f : 0;  // the shadow lies a little to the right
}

Rect FieldLabels::RectAt(const Label& l, float least) {
  const float em = std::max(l.worldPx, least);
  float w = l.widthEm * em;
  // Too wide for its lane: drawn narrower, but never below the least height.
  if (l.limitPx > 0 && w > l.limitPx) w = std::max(l.widthEm * least, l.limitPx);
  const float h = (l.widthEm > 0 ? w / l.widthEm : em) * kInkHeight;
  return {l.centre.x - w * 0.5f, l.centre.y - h * 0.5f, w, h};
}

bool FieldLabels::LabelRect(const EnemyBlock& block, Rect& out) const {
  for (const Label& l : labels_)
    if (l.block == &block) {
      if (l.shown) out = l.rect;
      return l.shown;
    }
  return false;
}

void FieldLabels::LateUpdate() { Layout(); }

void FieldLabels::Layout() {
  labels_.clear();
  const Camera* camera = Camera::main();
  // Numbers would show through a screen drawn over the field (game over, win, pause).
  const bool overlaid = UIManager::instance && UIManager::instance->FieldCovered();
  const Transform* view = camera ? &camera->transform() : nullptr;
  const Eye eye{view ? view->position() : Vec3{}, view ? view->rotation().Normalized().Inverse() : Quat{}};
  const float shorter =
      camera ? static_cast<float>(std::min(camera->pixelWidth(), camera->pixelHeight())) : 0;
  const float unitsToPixels = camera
                                  ? static_cast<float>(camera->pixelHeight()) /
                                        (2 * std::tan(camera->VerticalFieldOfView() * 0.5f * Mathf::kDeg2Rad))
                                  : 0;

  for (size_t p = 0; p < packs_.size(); ++p) {
    const PackObject& pack = *packs_[p];
    for (size_t r = 0; r < pack.row.size(); ++r)
      for (const Columns& cell : pack.row[r].column) {
        EnemyBlock* b = cell.block;
        if (!Shown(b) || !b->display) continue;
        WorldText& text = *b->display;
        text.minScreenHeight = kLeast;
        const Vec3 at = text.transform().position();
        const Vec3 screen = camera ? camera->WorldToScreenPoint(at) : Vec3{};
        if (!camera || overlaid || screen.z <= 1e-3f) {
          text.color.a = 0;
          continue;
        }
        const float perUnit = unitsToPixels / screen.z;
        const Vec3 scale = text.transform().lossyScale();
        Label l{};
        l.at = at;
        l.up = text.transform().up();
        l.perUnit = perUnit;
        l.block = b;
        l.pack = static_cast<int>(p);
        l.row = static_cast<int>(r);
        l.depth = screen.z;
        l.centre = {screen.x, screen.y};
        l.widthEm = WidthInLines(text.text.data(), text.text.size());
        l.worldPx = text.fontSize * scale.y * perUnit;
        l.limitPx = text.maxWidth > 0 ? text.maxWidth * scale.x * perUnit : 0;
        l.least = kLeast * shorter;
        labels_.push_back(l);
      }
  }

  // A crowded row shares one smaller size, down to the floor, so its numbers stay alike.
  for (size_t i = 0; i < labels_.size();) {
    size_t j = i + 1;
    while (j < labels_.size() && labels_[j].pack == labels_[i].pack && labels_[j].row == labels_[i].row) ++j;
    std::sort(labels_.begin() + static_cast<std::ptrdiff_t>(i),
              labels_.begin() + static_cast<std::ptrdiff_t>(j),
              [](const Label& a, const Label& b) { return a.centre.x < b.centre.x; });
    float rowLeast = kLeast * shorter, rowDepth = labels_[i].depth;
    for (size_t k = i; k + 1 < j; ++k) {
      const Label &a = labels_[k], &b = labels_[k + 1];
      // Shrunk to leave twice the gap the overlap test asks for: a row fitted exactly would hang
      // on rounding, and the camera's breathing moves its numbers by hundredths of a pixel.
      const float room = b.centre.x - a.centre.x - 2 * kGap;
      if ((RectAt(a, rowLeast).width + RectAt(b, rowLeast).width) * 0.5f <= room) continue;
      rowLeast = std::min(rowLeast, std::max(Floor(a.at.z) * shorter, 2 * room / (a.widthEm + b.widthEm)));
    }
    for (size_t k = i; k < j; ++k) rowDepth = std::min(rowDepth, labels_[k].depth);
    // One depth for the row (the camera's slow turn puts its blocks a hair apart), so its numbers
    // are placed from the left.
    for (size_t k = i; k < j; ++k) {
      labels_[k].least = rowLeast;
      labels_[k].depth = rowDepth;
    }
    i = j;
  }

  // Nearest first: a number that would overlap one placed before it waits until there is room.
  std::sort(labels_.begin(), labels_.end(), [](const Label& a, const Label& b) {
    return a.depth != b.depth ? a.depth < b.depth : a.centre.x < b.centre.x;
  });
  placed_.clear();
  for (size_t i = 0; i < labels_.size(); ++i) {
    Label& l = labels_[i];
    l.rect = RectAt(l, l.least);
    // Hidden as soon as a nearer block covers the foot of its digits, across all its width: a
    // number half seen reads as another.
    const Vec3 foot = l.at - l.up * (l.rect.height * 0.5f / l.perUnit);
    const float halfWidth = l.rect.width * 0.5f / l.perUnit;
    const PackObject& own = *packs_[static_cast<size_t>(l.pack)];
    bool covered = InFront(own, static_cast<size_t>(l.row), foot, halfWidth, eye);
    // A pack close in front (packs sent in quick succession) can cover its nearest rows.
    const float z = own.transform().position().z;
    for (const PackObject* other : packs_) {
      if (covered) break;
      const float ahead = z - other->transform().position().z;
      if (other != &own && ahead > 0 && ahead < kPackReach)
        covered = InFront(*other, other->row.size(), foot, halfWidth, eye);
    }
    l.shown = !covered && std::none_of(placed_.begin(), placed_.end(),
                                       [&](size_t k) { return Overlap(labels_[k].rect, l.rect); });
    if (l.shown) placed_.push_back(i);
    l.block->display->minScreenHeight = l.least / shorter;
    l.block->display->color.a = l.shown ? 1.0f : 0.0f;
  }
}

}  // namespace sl
