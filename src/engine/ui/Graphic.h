#pragma once
// Something an interface element draws: a tinted image or a text label.
#include "engine/math/Color.h"
#include "engine/ui/UiBehaviour.h"

namespace sl {

enum class GraphicKind { Image, Text };

class Graphic : public UiBehaviour {
 public:
  GraphicKind graphicKind() const { return kind_; }

  Color color = Color::White();
  /// Whether this graphic catches pointer hits (and so blocks what lies beneath it).
  bool raycastTarget = true;

 protected:
  explicit Graphic(GraphicKind kind) : UiBehaviour(UiPart::Graphic), kind_(kind) {}

 private:
  GraphicKind kind_;
};

}  // namespace sl
