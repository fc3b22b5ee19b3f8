/*
 * Gathers the sound settings from the sound manager, the music source, the game manager and the
 * options panel's objects, and only reads them. The result is built in a local object and moved
 * into the output at the end. Without a sound manager the "sound" key is left out; any other
 * missing piece becomes null, false or 0, so the set of keys inside stays the same.
 */
#include "game/audio/SoundReport.h"

#include "engine/audio/AudioSource.h"
#include "engine/automation/StateJson.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "game/audio/MusicPlayer.h"
#include "game/audio/SoundManager.h"
#include "game/audio/ToggleText.h"
#include "game/audio/TuneBar.h"
#include "game/core/GameManager.h"

namespace sl {
namespace {

// Gives null when no object has this name or it carries no TuneBar. The value is the bar's own
// copy, read once before its first frame, so it can differ from the reported level if something
// else writes the preference.
nlohmann::json Bar(Scene& scene, const char* name) {
  const SceneObject* o = scene.FindByName(name);
  const TuneBar* bar = o ? o->GetComponent<TuneBar>() : nullptr;
  if (!bar) return nullptr;
  return {{"value", bar->value},
          {"lit", bar->litSegments()},
          {"minusEnabled", bar->minus && bar->minus->interactable},
          {"plusEnabled", bar->plus && bar->plus->interactable}};
}

}  // namespace

void ReportSound(Scene& scene, nlohmann::json& out) {
  const SoundManager* sm = SoundManager::instance;
  if (!sm) return;
  const Prefs& prefs = scene.prefs();
  nlohmann::json s = nlohmann::json::object();
  s["sfxLevel"] = sm->sfxLevel();
  s["musicLevel"] = sm->musicLevel();
  // This is the volume last set on the source by the manager's Update, so it can trail a level
  // changed since then; the two volumes below are worked out from the stored level now.
  s["sfxVolume"] = StateNumber(sm->sfxSource ? sm->sfxSource->volume : 0);
  s["positionalVolume"] = StateNumber(sm->GetSoundVolume());
  s["clickVolume"] = StateNumber(sm->ClickVolume());

  const MusicPlayer* music = scene.FindObjectOfType<MusicPlayer>();
  const AudioSource* musicSource = music ? music->source() : nullptr;
  s["musicPlaying"] = musicSource && musicSource->isPlaying();
  s["musicVolume"] = StateNumber(musicSource ? musicSource->volume : 0);

  nlohmann::json v = nlohmann::json::object();
  // The raw number is reported, and null tells a setting never stored from a stored 0.
  v["stored"] = prefs.HasKey(SoundManager::kVibrationPref)
                    ? nlohmann::json(prefs.GetInt(SoundManager::kVibrationPref))
                    : nlohmann::json(nullptr);
  v["on"] = GameManager::instance && GameManager::instance->vibration;
  v["killsOnly"] = GameManager::instance && GameManager::instance->vibrationKillsOnly;
  const SceneObject* sw = scene.FindByName("options_buttonVibration");
  const ToggleText* toggle = sw ? sw->GetComponent<ToggleText>() : nullptr;
  v["word"] = toggle ? nlohmann::json(toggle->currentValue) : nlohmann::json(nullptr);
  s["vibration"] = std::move(v);

  s["sfxBar"] = Bar(scene, "sfxTuneBar");
  s["musicBar"] = Bar(scene, "musicTuneBar");
  out["sound"] = std::move(s);
}

}  // namespace sl
