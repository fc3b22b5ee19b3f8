#pragma once
// Procedural meshes, built on the CPU. Every shape is unit-sized and centred on its origin;
// triangles wind so that the cross product of their first two edges points out of the shape.
#include <cstdint>
#include <vector>

namespace sl::sdl {

/// BevelFaces and BevelEdges are the two parts of one bevelled box (flat faces; rounded edges and
/// corners), painted by separate materials.
enum class MeshShape { Box, BevelFaces, BevelEdges, Cylinder, Quad, Flag, Sphere, Count };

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

}  // namespace sl::sdl
