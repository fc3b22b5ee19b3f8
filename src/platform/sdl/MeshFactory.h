#pragma once
// Procedural meshes, built on the CPU. Every shape is unit-sized and centred on its origin;
// triangles wind so that the cross product of their first two edges points out of the shape.
#include <cstdint>
#include <vector>

#include "engine/math/Vec.h"

namespace sl::sdl {

/// BevelFaces and BevelEdges are the two parts of one bevelled box (flat faces; rounded edges and
/// corners), painted by separate materials. Their vertices hold the corner of the unit box they
/// belong to and the direction out of the rounding; the radius is applied per instance when drawn
/// (BevelledPosition), so boxes of any size and bevel share one mesh and one draw call.
/// BevelChamfer stands in for BevelEdges where the rounding is a few pixels wide: each edge is one
/// flat band from face to face and each corner one triangle, a third of the triangles, with the
/// normals still turning smoothly across; it meets BevelFaces without a gap.
/// Plane is Quad cut into a grid, for the set's big sheets (track, floors, sky): what is worked
/// out per vertex (light, fog) then follows the eye's distance across them closely.
/// SmallSphere is the sphere with fewer facets, for spheres a few pixels across (bullets, shots):
/// at that size the facets do not show, and the triangles of a full sphere each would. TinySphere
/// has fewer again, for spheres of a dozen pixels or so, where its octagon is within a pixel of
/// a circle. SphereOutline is a triangle round the unit circle, flat and facing -z: turned
/// to the eye, the shader cuts an unlit sphere's outline and depth out of it exactly, with one
/// triangle for a sphere's hundreds.
enum class MeshShape {
  Box,
  BevelFaces,
  BevelEdges,
  BevelChamfer,
  Cylinder,
  Quad,
  Flag,
  Sphere,
  SmallSphere,
  TinySphere,
  SphereOutline,
  Plane,
  Count
};

struct MeshVertex {
  float px, py, pz;
  float nx, ny, nz;
  float u, v;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint16_t> indices;
};

/// The vertices and triangles of `shape`.
MeshData BuildMesh(MeshShape shape);

/// A box's bevel radius as a fraction of its size on each axis, so that after scaling by `size`
/// the rounding is `bevel` units on every edge; the radius is held to half the smallest edge.
Vec3 BevelFraction(Vec3 size, float bevel);
/// Where a bevelled-box vertex lies in the unit box for radii `fraction` (from BevelFraction); the
/// mesh vertex shader computes the same.
Vec3 BevelledPosition(const MeshVertex& v, Vec3 fraction);

}  // namespace sl::sdl
