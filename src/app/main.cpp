#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/SaveTool.h"
#include "engine/scene/Scene.h"

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "save") return sl::RunSaveTool(argc, argv);
  int frames = 0;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--version") { std::printf("sixlanes %s\n", SIXLANES_VERSION); return 0; }
    if (a == "--frames" && i + 1 < argc) frames = std::atoi(argv[++i]);
  }
  sl::Scene scene;
  for (int f = 0; f < frames; ++f) scene.Step(1.0f / 60.0f);
  return 0;
}
