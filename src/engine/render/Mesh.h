#pragma once
// The shape a renderer draws: a kind and its dimensions, from which the front end builds (and
// caches) the geometry. Every mesh is centred on its object's origin, y up; a Quad lies in the
// x-y plane facing -z, towards a camera that looks down the track (+z).
//
// Submeshes, painted by the renderer's material of the same index:
//   BevelledBox  0 = the flat faces, 1 = the bevelled edges and corners
//   Flag         0 = the pole, 1 = the cloth
//   every other kind has one submesh.
#include <cstdint>

#include "engine/math/Vec.h"

namespace sl {

enum class MeshKind : uint8_t { Box, BevelledBox, Cylinder, Quad, Flag, Sphere };

struct Mesh {
  MeshKind kind = MeshKind::Box;
  /// Box kinds: edge lengths. Cylinder: diameter (x, z) and height (y). Sphere: diameters.
  /// Quad: width and height (z unused). Flag: cloth width (x), pole height (y), pole diameter (z).
  Vec3 size{1, 1, 1};
  /// BevelledBox: radius of the rounded edges, at most half the smallest edge.
  float bevel = 0;
  /// Round kinds: segments around the circumference (the front end clamps to what it supports).
  int segments = 24;

  static constexpr Mesh Box(Vec3 size) { return {MeshKind::Box, size, 0, 24}; }
  static constexpr Mesh BevelledBox(Vec3 size, float bevel) {
    return {MeshKind::BevelledBox, size, bevel, 24};
  }
  static constexpr Mesh Cylinder(float diameter, float height) {
    return {MeshKind::Cylinder, {diameter, height, diameter}, 0, 24};
  }
  static constexpr Mesh Quad(float width, float height) {
    return {MeshKind::Quad, {width, height, 0}, 0, 24};
  }
  static constexpr Mesh Flag(float clothWidth, float poleHeight, float poleDiameter) {
    return {MeshKind::Flag, {clothWidth, poleHeight, poleDiameter}, 0, 24};
  }
  static constexpr Mesh Sphere(float diameter) {
    return {MeshKind::Sphere, {diameter, diameter, diameter}, 0, 24};
  }

  constexpr int submeshCount() const {
    return kind == MeshKind::BevelledBox || kind == MeshKind::Flag ? 2 : 1;
  }
  /// Equal meshes have equal keys, so the front end can share geometry and batch by it.
  uint64_t Key() const;
  constexpr bool operator==(const Mesh&) const = default;
};

}  // namespace sl
