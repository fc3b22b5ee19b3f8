#pragma once
// presentation/PerlinNoiseData.h: the breathing motion's data asset: what the noise drives, how far
// and how fast. Filled by the scene builder (scene/PresentationBuilder.cpp).
namespace sl {

enum class TransformTarget { Position = 0, Rotation = 1, Both = 2 };

struct PerlinNoiseData {
  TransformTarget transformTarget = TransformTarget::Position;
  float amplitude = 1;  // scale of the noise
  float frequency = 1;  // noise units per second
};

}  // namespace sl
