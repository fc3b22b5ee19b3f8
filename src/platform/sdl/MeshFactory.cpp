#include "platform/sdl/MeshFactory.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Vec.h"

namespace sl::sdl {

namespace {
constexpr float kPi = 3.14159265f;

void AddQuad(MeshData& m, uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
  // a b c d go around the quad; two triangles a-b-c and a-c-d.
  m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

MeshVertex Vert(Vec3 p, Vec3 n, float u, float v) { return {p.x, p.y, p.z, n.x, n.y, n.z, u, v}; }

/// Drops the vertices no triangle uses: the software rasteriser shades every vertex of a draw's
/// index range, once per instance.
MeshData WithoutUnused(MeshData m) {
  std::vector<int> remap(m.vertices.size(), -1);
  MeshData out;
  for (uint16_t& i : m.indices) {
    if (remap[i] < 0) {
      remap[i] = static_cast<int>(out.vertices.size());
      out.vertices.push_back(m.vertices[i]);
    }
    i = static_cast<uint16_t>(remap[i]);
  }
  out.indices = std::move(m.indices);
  return out;
}

/// A grid of `cuts` points per side on each cube face, pushed out by `radius` round the inner box:
/// with radius 0 a plain box. With `bevelled` each vertex instead keeps the corner of the unit box
/// it rounds (position) and its direction out of the inner box (normal), for BevelledPosition.
MeshData CubeLike(const std::vector<float>& cuts, float radius, int part, bool bevelled) {
  MeshData m;
  const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  const float inner = 0.5f - radius;
  for (Vec3 n : normals) {
    Vec3 vAxis = std::fabs(n.y) > 0.5f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    Vec3 uAxis = Vec3::Cross(vAxis, n);  // u x v = n
    auto base = static_cast<uint16_t>(m.vertices.size());
    const int k = static_cast<int>(cuts.size());
    for (int j = 0; j < k; ++j)
      for (int i = 0; i < k; ++i) {
        Vec3 p = n * 0.5f + uAxis * cuts[static_cast<size_t>(i)] + vAxis * cuts[static_cast<size_t>(j)];
        Vec3 normal = n;
        if (radius > 0) {
          Vec3 c{std::clamp(p.x, -inner, inner), std::clamp(p.y, -inner, inner),
                 std::clamp(p.z, -inner, inner)};
          normal = (p - c).Normalized();
          p = bevelled ? Vec3{c.x > 0 ? 0.5f : -0.5f, c.y > 0 ? 0.5f : -0.5f, c.z > 0 ? 0.5f : -0.5f}
                       : c + normal * radius;
        }
        m.vertices.push_back(
            Vert(p, normal, cuts[static_cast<size_t>(i)] + 0.5f, cuts[static_cast<size_t>(j)] + 0.5f));
      }
    for (int j = 0; j + 1 < k; ++j)
      for (int i = 0; i + 1 < k; ++i) {
        auto at = [&](int ii, int jj) { return static_cast<uint16_t>(base + jj * k + ii); };
        // part 0: every cell; 1: the middle cell of each face; 2: the cells round it.
        bool middle = i > 0 && j > 0 && i + 2 < k && j + 2 < k;
        if ((part == 1 && !middle) || (part == 2 && middle)) continue;
        // (i,j) -> (i+1,j) -> (i+1,j+1): the cross product points along u x v = n.
        AddQuad(m, at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
      }
  }
  return WithoutUnused(std::move(m));
}

/// The rounded edges of a bevelled box as one band per edge and one triangle per corner, between
/// the corners of the flat faces: BevelFaces' outer vertices, with the same corner, normal and uv.
MeshData Chamfer() {
  MeshData m;
  auto along = [](int axis, float value) {
    return Vec3{axis == 0 ? value : 0, axis == 1 ? value : 0, axis == 2 ? value : 0};
  };
  // The vertex of the face across `axis` at the box corner with signs `s` (each +-1).
  auto vertex = [&](int axis, Vec3 s) {
    const Vec3 n = along(axis, axis == 0 ? s.x : axis == 1 ? s.y : s.z);
    const Vec3 vAxis = std::fabs(n.y) > 0.5f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    const Vec3 uAxis = Vec3::Cross(vAxis, n);
    const MeshVertex v =
        Vert(s * 0.5f, n, Vec3::Dot(s, uAxis) * 0.25f + 0.5f, Vec3::Dot(s, vAxis) * 0.25f + 0.5f);
    for (size_t i = 0; i < m.vertices.size(); ++i) {
      const MeshVertex& w = m.vertices[i];
      if (w.px == v.px && w.py == v.py && w.pz == v.pz && w.nx == v.nx && w.ny == v.ny && w.nz == v.nz)
        return static_cast<uint16_t>(i);
    }
    m.vertices.push_back(v);
    return static_cast<uint16_t>(m.vertices.size() - 1);
  };
  // Wound outward as placed with a middling radius.
  auto triangle = [&m](uint16_t a, uint16_t b, uint16_t c, Vec3 out) {
    const Vec3 f{0.2f, 0.2f, 0.2f};
    const Vec3 pa = BevelledPosition(m.vertices[a], f), pb = BevelledPosition(m.vertices[b], f),
               pc = BevelledPosition(m.vertices[c], f);
    if (Vec3::Dot(Vec3::Cross(pb - pa, pc - pa), out) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
  };
  for (int c = 0; c < 8; ++c) {
    const Vec3 s{c & 1 ? 1.0f : -1.0f, c & 2 ? 1.0f : -1.0f, c & 4 ? 1.0f : -1.0f};
    triangle(vertex(0, s), vertex(1, s), vertex(2, s), s);
  }
  // Each edge runs along axis `e` between the faces across axes a and b.
  for (int e = 0; e < 3; ++e) {
    const int a = (e + 1) % 3, b = (e + 2) % 3;
    for (int q = 0; q < 4; ++q) {
      const Vec3 side = along(a, q & 1 ? 1.0f : -1.0f) + along(b, q & 2 ? 1.0f : -1.0f);
      const Vec3 lo = side - along(e, 1), hi = side + along(e, 1);
      const uint16_t a0 = vertex(a, lo), a1 = vertex(a, hi), b0 = vertex(b, lo), b1 = vertex(b, hi);
      triangle(a0, a1, b1, side);
      triangle(a0, b1, b0, side);
    }
  }
  return m;
}

MeshData Cylinder(int segments) {
  MeshData m;
  // Side: two rings; then the caps as fans.
  for (int s = 0; s <= segments; ++s) {
    float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
    Vec3 n{std::cos(a), 0, std::sin(a)};
    float u = static_cast<float>(s) / static_cast<float>(segments);
    m.vertices.push_back(Vert({n.x * 0.5f, -0.5f, n.z * 0.5f}, n, u, 0));
    m.vertices.push_back(Vert({n.x * 0.5f, 0.5f, n.z * 0.5f}, n, u, 1));
  }
  for (int s = 0; s < segments; ++s) {
    auto b = static_cast<uint16_t>(s * 2);
    // Going round by +angle moves from +x towards +z; with y up that is clockwise seen from above,
    // so bottom(s) -> top(s) -> top(s+1) faces outward.
    AddQuad(m, b, static_cast<uint16_t>(b + 1), static_cast<uint16_t>(b + 3), static_cast<uint16_t>(b + 2));
  }
  for (int cap = 0; cap < 2; ++cap) {
    float y = cap ? 0.5f : -0.5f;
    Vec3 n{0, cap ? 1.0f : -1.0f, 0};
    auto centre = static_cast<uint16_t>(m.vertices.size());
    m.vertices.push_back(Vert({0, y, 0}, n, 0.5f, 0.5f));
    for (int s = 0; s <= segments; ++s) {
      float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
      m.vertices.push_back(Vert({std::cos(a) * 0.5f, y, std::sin(a) * 0.5f}, n, 0.5f + std::cos(a) * 0.5f,
                                0.5f + std::sin(a) * 0.5f));
    }
    for (int s = 0; s < segments; ++s) {
      auto a = static_cast<uint16_t>(centre + 1 + s), b = static_cast<uint16_t>(centre + 2 + s);
      if (cap)
        m.indices.insert(m.indices.end(), {centre, b, a});
      else
        m.indices.insert(m.indices.end(), {centre, a, b});
    }
  }
  return m;
}

/// A grid in the XY plane facing -z (towards a camera that looks along +z), with an optional wave.
MeshData Sheet(int cols, int rows, float wave) {
  MeshData m;
  for (int j = 0; j <= rows; ++j)
    for (int i = 0; i <= cols; ++i) {
      float u = static_cast<float>(i) / static_cast<float>(cols);
      float v = static_cast<float>(j) / static_cast<float>(rows);
      float z = wave * std::sin(u * 2.5f * kPi) * u;
      float slope = wave * 2.5f * kPi * std::cos(u * 2.5f * kPi) * u;
      Vec3 n = Vec3{slope, 0, -1}.Normalized();
      m.vertices.push_back(Vert({u - 0.5f, v - 0.5f, z}, n, u, v));
    }
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < cols; ++i) {
      auto at = [&](int ii, int jj) { return static_cast<uint16_t>(jj * (cols + 1) + ii); };
      // Facing -z: u = +x, v = +y gives x x y = +z, so go the other way round.
      AddQuad(m, at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j));
    }
  return m;
}

/// A flat polygon of `segments` sides round the circle of unit diameter in the XY plane, facing
/// -z, as a fan.
MeshData Outline(int segments) {
  MeshData m;
  const Vec3 n{0, 0, -1};
  const float corner = 0.5f / std::cos(kPi / static_cast<float>(segments)) * 1.01f;
  for (int s = 0; s < segments; ++s) {
    const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
    m.vertices.push_back(Vert({std::cos(a) * corner, std::sin(a) * corner, 0}, n, 0.5f + std::cos(a) * 0.5f,
                              0.5f + std::sin(a) * 0.5f));
  }
  // Counter-clockwise seen from -z, as the sheets wind to face that way.
  for (int s = 1; s + 1 < segments; ++s)
    m.indices.insert(m.indices.end(), {0, static_cast<uint16_t>(s + 1), static_cast<uint16_t>(s)});
  return m;
}

MeshData Sphere(int segments, int rings) {
  MeshData m;
  for (int r = 0; r <= rings; ++r) {
    float phi = kPi * static_cast<float>(r) / static_cast<float>(rings);
    for (int s = 0; s <= segments; ++s) {
      float theta = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
      Vec3 n{std::sin(phi) * std::cos(theta), -std::cos(phi), std::sin(phi) * std::sin(theta)};
      m.vertices.push_back(Vert(n * 0.5f, n, static_cast<float>(s) / static_cast<float>(segments),
                                static_cast<float>(r) / static_cast<float>(rings)));
    }
  }
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      auto at = [&](int ss, int rr) { return static_cast<uint16_t>(rr * (segments + 1) + ss); };
      const uint16_t a = at(s, r), b = at(s, r + 1), c = at(s + 1, r + 1), d = at(s + 1, r);
      // At the poles a cell is one triangle: its other half would have no area.
      if (r > 0) m.indices.insert(m.indices.end(), {a, c, d});
      if (r + 1 < rings) m.indices.insert(m.indices.end(), {a, b, c});
    }
  return m;
}
}  // namespace

MeshData BuildMesh(MeshShape shape) {
  switch (shape) {
    case MeshShape::Box:
      return CubeLike({-0.5f, 0.5f}, 0, 0, false);
    // Any radius below the cut gives the same topology; the drawn one comes with each instance.
    case MeshShape::BevelFaces:
      return CubeLike({-0.5f, -0.25f, 0.25f, 0.5f}, 0.25f, 1, true);
    case MeshShape::BevelEdges:
      return CubeLike({-0.5f, -0.25f, 0.25f, 0.5f}, 0.25f, 2, true);
    case MeshShape::BevelChamfer:
      return Chamfer();
    case MeshShape::Cylinder:
      return Cylinder(24);
    case MeshShape::Quad:
      return Sheet(1, 1, 0);
    case MeshShape::Flag:
      return Sheet(12, 4, 0.06f);
    case MeshShape::Plane:
      return Sheet(8, 48, 0);
    case MeshShape::Sphere:
      return Sphere(24, 14);
    case MeshShape::SmallSphere:
      return Sphere(10, 6);
    case MeshShape::TinySphere:
      return Sphere(8, 4);
    // One triangle: the shader cuts the circle out whatever it is cut from, and each triangle
    // costs the rasteriser its set-up.
    case MeshShape::SphereOutline:
      return Outline(3);
    case MeshShape::Count:
      break;
  }
  return {};
}

Vec3 BevelFraction(Vec3 size, float bevel) {
  float r = std::clamp(bevel, 0.0f, 0.5f * std::min({size.x, size.y, size.z}));
  auto part = [r](float edge) { return edge > 0 ? r / edge : 0.0f; };
  return {part(size.x), part(size.y), part(size.z)};
}

Vec3 BevelledPosition(const MeshVertex& v, Vec3 f) {
  return {v.px * (1 - 2 * f.x) + v.nx * f.x, v.py * (1 - 2 * f.y) + v.ny * f.y,
          v.pz * (1 - 2 * f.z) + v.nz * f.z};
}

}  // namespace sl::sdl
