// Which widget fills which slot of a UiRect. Kept apart from the layout code because it needs
// every widget type.
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CutCorners.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Outline.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiRect.h"

namespace sl {
namespace {

// The first widget of a kind wins; a second one of the same kind on one object is ignored.
template <class T>
void Fill(T*& slot, UiBehaviour& w) {
  if (!slot) slot = static_cast<T*>(&w);
}

}  // namespace

void UiRect::Link(UiBehaviour& w) {
  switch (w.part()) {
    case UiPart::Graphic:
      Fill(graphic_, w);
      break;
    case UiPart::Button:
      Fill(button_, w);
      break;
    case UiPart::CanvasGroup:
      Fill(canvasGroup_, w);
      break;
    case UiPart::Animator:
      Fill(animator_, w);
      break;
    case UiPart::Gradient:
      Fill(gradient_, w);
      break;
    case UiPart::Shadow:
      Fill(shadow_, w);
      break;
    case UiPart::Outline:
      Fill(outline_, w);
      break;
    case UiPart::CutCorners:
      Fill(cutCorners_, w);
      break;
    case UiPart::ScrollView:
      Fill(scrollView_, w);
      break;
    case UiPart::Other:
      break;
  }
}

}  // namespace sl
