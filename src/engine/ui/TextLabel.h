#pragma once
// An interface text label. `text` is written freely by game code; the styled runs are parsed
// again only when the text changes (checked on read), so steady labels cost a string compare.
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAlignment.h"
#include "engine/ui/TextRun.h"

namespace sl {

class TextLabel : public Graphic {
 public:
  /// Labels do not catch hits unless asked: text over the play field must not swallow taps.
  TextLabel() : Graphic(GraphicKind::Text) { raycastTarget = false; }

  std::string text;
  /// In canvas units (the renderer multiplies by the element's screen scale).
  float fontSize = 36;
  std::string font;   // empty: the front end's default face
  bool bold = false;  // the whole label; <b> runs are bold either way
  TextAlignment alignment = TextAlignment::MiddleCenter;
  /// Interpret <b>, <i>, <color>, <size> tags; when false the text is drawn as written.
  bool richText = true;
  bool wordWrap = true;
  /// Shrink (down to minFontSize) or grow (up to maxFontSize) so the text fits its rectangle.
  bool autoSize = false;
  float minFontSize = 10;
  float maxFontSize = 72;
  float lineSpacing = 1;

  /// The visible text, markup removed.
  const std::string& plainText() const;
  /// Styled stretches of plainText(), in order, covering all of it.
  const std::vector<TextRun>& runs() const;

 private:
  void Refresh() const;

  mutable std::string parsedFrom_;
  mutable bool parsedRich_ = false;
  mutable bool parsedOnce_ = false;
  mutable std::string plain_;
  mutable std::vector<TextRun> runs_;
};

}  // namespace sl
