#pragma once
// Fills the text label on its own scene object from the language table by key, and refreshes it
// whenever a language load has ended since it last rendered.
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"

namespace sl {

class TextLabel;

class LocalizedText : public Component {
 public:
  std::string key;
  /// Append "!" to the text.
  bool exclamation = false;
  /// Append "?" (after any "!").
  bool question = false;

  void Start() override;
  void OnEnable() override;
  void Update() override;

  /// Sets the label's text from the table (an empty text when the table gives nothing).
  void LocalizeText();
  /// Localises again when a load has ended since the last render.
  void CheckForLanguageChanges();

  /// The "language" preference when the label last rendered (empty when absent).
  const std::string& renderedLanguage() const { return renderedLanguage_; }

 private:
  void Render();

  std::string renderedLanguage_;
  uint64_t renderedGeneration_ = 0;
  bool rendered_ = false;
};

}  // namespace sl
