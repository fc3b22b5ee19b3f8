/*
 * Adds the state of the videos and analytics to a JSON report, reading from the game's components
 * and from the scene's providers. Each function leaves its key out when its component does not
 * exist, so a reader must allow for a missing key.
 */
#include "game/services/ServicesReport.h"

#include "engine/automation/StateJson.h"
#include "engine/platform/AnalyticsProvider.h"
#include "engine/platform/RewardedVideo.h"
#include "engine/scene/Scene.h"
#include "game/services/AdRewardManager.h"
#include "game/services/Analytics.h"

namespace sl {

void ReportAds(Scene& scene, nlohmann::json& out) {
  const AdRewardManager* ads = AdRewardManager::instance;
  if (!ads) return;
  nlohmann::json slots = nlohmann::json::array();
  // The retryPending value uses the same sign rule as the manager's countdown: zero or more means
  // a retry is waiting.
  for (const AdRewardManager::VideoSlot* s : {&ads->rewardBasedVideo, &ads->rewardBasedVideo2})
    slots.push_back({{"slot", s->number},
                     {"state", SlotStateName(s->state)},
                     {"loads", s->loads},
                     {"failures", s->failures},
                     {"rewards", s->rewards},
                     {"retryPending", s->retryIn >= 0},
                     {"unitId", scene.rewardedVideo().lastUnitId(s->number)}});
  // Stays a JSON null unless the provider is drawing a video, so the "onScreen" key is present
  // either way.
  nlohmann::json onScreen = nullptr;
  if (std::optional<VideoOnScreen> v = scene.rewardedVideo().onScreen())
    onScreen = {{"slot", v->slot}, {"secondsLeft", StateNumber(v->secondsLeft)}};
  out["ads"] = {{"test", ads->test},
                {"slots", std::move(slots)},
                {"pendingEvents", ads->pendingEvents()},
                {"onScreen", std::move(onScreen)}};
}

void ReportAnalytics(Scene& scene, nlohmann::json& out) {
  const Analytics* a = scene.FindObjectOfType<Analytics>();
  if (!a) return;
  out["analytics"] = {{"on", a->on()},
                      {"balancing", a->balancingEvents},
                      {"initialised", scene.analytics().IsInitialized()},
                      {"events", scene.analytics().eventCount()}};
}

}  // namespace sl
