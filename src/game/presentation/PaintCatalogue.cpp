#include "game/presentation/PaintCatalogue.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/storage/Storage.h"
#include "engine/util/Log.h"

namespace sl {
namespace {

/// "#rrggbb" to a colour; false for anything else.
bool ParseHexColor(const std::string& text, Color& out) {
  if (text.size() != 7 || text[0] != '#') return false;
  uint32_t rgb = 0;
  for (size_t i = 1; i < 7; ++i) {
    char c = text[i];
    uint32_t digit;
    if (c >= '0' && c <= '9')
      digit = static_cast<uint32_t>(c - '0');
    else if (c >= 'a' && c <= 'f')
      digit = static_cast<uint32_t>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
      digit = static_cast<uint32_t>(c - 'A' + 10);
    else
      return false;
    rgb = rgb * 16 + digit;
  }
  out = Color::Hex(rgb);
  return true;
}

}  // namespace

void PaintCatalogue::Error(std::string line) {
  Log::Error(line);
  errors_.push_back(std::move(line));
}

PaintCatalogue PaintCatalogue::Load(const Storage& storage) {
  std::optional<std::string> text = storage.ReadFile(storage.ContentPath(kFileName));
  if (!text) {
    PaintCatalogue none;
    none.Error(std::string(kFileName) + ": file not found");
    return none;
  }
  return FromText(kFileName, *text);
}

PaintCatalogue PaintCatalogue::FromText(std::string_view fileName, std::string_view text) {
  PaintCatalogue cat;
  const std::string file(fileName);
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    cat.Error(file + ": not valid JSON");
    return cat;
  }
  auto list = doc.is_object() ? doc.find("paints") : doc.end();
  if (!doc.is_object() || list == doc.end() || !list->is_array()) {
    cat.Error(file + ": paints: expected a list");
    return cat;
  }
  for (size_t i = 0; i < list->size(); ++i) {
    const nlohmann::json& e = (*list)[i];
    const std::string where = file + ": paints[" + std::to_string(i) + "]";
    if (!e.is_object()) {
      cat.Error(where + ": expected an object");
      continue;
    }
    PaintScheme s;
    auto name = e.find("scheme");
    if (name == e.end() || !name->is_string()) {
      cat.Error(where + ".scheme: expected a scheme name");
      continue;
    }
    auto known = std::find(kCOLORTANKNames.begin(), kCOLORTANKNames.end(), name->get<std::string>());
    if (known == kCOLORTANKNames.end()) {
      cat.Error(where + ".scheme: unknown scheme \"" + name->get<std::string>() + "\"");
      continue;
    }
    s.scheme = static_cast<COLORTANK>(known - kCOLORTANKNames.begin());
    // The list follows the enumeration, so a scheme at or before the last one is a duplicate or a
    // swapped pair.
    if (!cat.schemes_.empty() && s.scheme <= cat.schemes_.back().scheme) {
      cat.Error(where + ".scheme: " + name->get<std::string>() + " is out of enumeration order");
      continue;
    }
    auto color = e.find("color");
    if (color == e.end() || !color->is_string() || !ParseHexColor(color->get<std::string>(), s.color)) {
      cat.Error(where + ".color: expected a colour \"#rrggbb\"");
      continue;
    }
    if (auto tex = e.find("texture"); tex != e.end()) {
      bool knownTexture = tex->is_string() && std::find(std::begin(kTextures), std::end(kTextures),
                                                        tex->get<std::string>()) != std::end(kTextures);
      if (!knownTexture) {
        cat.Error(where + ".texture: expected one of camouflage, diagonalBand, diagonalStripes");
        continue;
      }
      s.texture = tex->get<std::string>();
    }
    cat.schemes_.push_back(std::move(s));
  }
  return cat;
}

MaterialPtr PaintCatalogue::MakeMaterial(const PaintScheme& scheme) {
  MaterialPtr m = Material::Create("Paint_" + std::string(COLORTANKName(scheme.scheme)), scheme.color);
  m->shader = "Standard";
  m->mainTexture = scheme.texture;
  return m;
}

}  // namespace sl
