/*
 * Turns the paint list's JSON into PaintScheme values and gathers the faults found on the way.
 * Load and FromText differ only in where the text comes from: both give a ContentReader to Read,
 * then have that reader log its errors, which Read has also copied into the catalogue.
 * MakeMaterial works from a single scheme and needs no catalogue.
 */
#include "game/presentation/PaintCatalogue.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/storage/ContentReader.h"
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
    // Moves the earlier digits up four bits: "5d" gives 5, then 5 * 16 + 13 = 93. Six digits fill
    // 24 bits, so rgb cannot overflow.
    rgb = rgb * 16 + digit;
  }
  out = Color::Hex(rgb);
  return true;
}

}  // namespace

namespace {}  // namespace

PaintCatalogue PaintCatalogue::Load(const Storage& storage) {
  ContentReader file = ContentReader::FromFile(storage, kFileName);
  PaintCatalogue cat = Read(file);
  file.LogErrors();
  return cat;
}

PaintCatalogue PaintCatalogue::FromText(std::string_view fileName, std::string_view text) {
  ContentReader file = ContentReader::FromText(std::string(fileName), text);
  PaintCatalogue cat = Read(file);
  file.LogErrors();
  return cat;
}

PaintCatalogue PaintCatalogue::Read(ContentReader& file) {
  PaintCatalogue cat;
  if (!file.parsed()) {
    cat.errors_ = file.errors();
    return cat;
  }
  for (ContentValue entry : file.root()["paints"].Elements()) {
    // The colour and texture checks report and carry on, so one entry can give several errors; the
    // count decides at the end whether it is kept.
    const size_t errorsBefore = file.errorCount();
    if (!entry.ExpectObject()) continue;
    PaintScheme s;
    std::string color;
    if (!entry["scheme"].ReadEnum(s.scheme, kCOLORTANKNames)) continue;
    // The list follows the enumeration, so a scheme at or before the last one is a duplicate or a
    // swapped pair.
    if (!cat.schemes_.empty() && s.scheme <= cat.schemes_.back().scheme) {
      entry["scheme"].Error(std::string(COLORTANKName(s.scheme)) + " is out of enumeration order");
      // The comparison is with the last entry kept, not the last one read, so an entry dropped for
      // a bad colour does not affect the order of those after it.
      continue;
    }
    if (entry["color"].Read(color) && !ParseHexColor(color, s.color))
      entry["color"].Error("expected a colour \"#rrggbb\", found \"" + color + "\"");
    if (entry["texture"].ReadOptional(s.texture) && !s.texture.empty() &&
        std::find(std::begin(kTextures), std::end(kTextures), s.texture) == std::end(kTextures))
      entry["texture"].Error("expected camouflage, diagonalBand or diagonalStripes, found \"" + s.texture +
                             "\"");
    if (file.errorCount() == errorsBefore) cat.schemes_.push_back(std::move(s));
  }
  cat.errors_ = file.errors();
  return cat;
}
MaterialPtr PaintCatalogue::MakeMaterial(const PaintScheme& scheme) {
  MaterialPtr m = Material::Create("Paint_" + std::string(COLORTANKName(scheme.scheme)), scheme.color);
  m->shader = "Standard";
  m->mainTexture = scheme.texture;
  return m;
}

}  // namespace sl
