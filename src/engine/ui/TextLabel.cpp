/*
 * Caches a label's plain text and runs, rebuilding them on read when `text` or `richText` differs
 * from the copies last parsed.
 */
#include "engine/ui/TextLabel.h"

#include "engine/ui/RichText.h"

namespace sl {

void TextLabel::Refresh() const {
  if (parsedOnce_ && parsedRich_ == richText && parsedFrom_ == text) return;
  parsedOnce_ = true;
  parsedRich_ = richText;
  parsedFrom_ = text;
  if (richText) {
    RichText::Parse(text, plain_, runs_);
    return;
  }
  plain_ = text;
  runs_.clear();
  if (text.empty()) return;
  // One run in the default style covers all the bytes, leaving colour and size to the label.
  TextRun whole;
  whole.length = static_cast<uint32_t>(text.size());
  runs_.push_back(whole);
}

const std::string& TextLabel::plainText() const {
  Refresh();
  return plain_;
}

const std::vector<TextRun>& TextLabel::runs() const {
  Refresh();
  return runs_;
}

}  // namespace sl
