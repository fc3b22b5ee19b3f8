/*
 * Checks vibration and address requests with and without a platform backend behind Device.
 * Requests are recorded in both cases; a backend additionally receives them, and its answer
 * decides what OpenUrl returns. The recorded logs are bounded, while separate counters keep the
 * full totals.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/Device.h"
#include "engine/util/Log.h"

namespace sl {
namespace {

// Adds up the durations it receives and lets the test choose whether opening an address succeeds.
struct FakeBackend : DeviceBackend {
  int vibrated = 0;
  bool openResult = true;
  std::string opened;
  void Vibrate(int ms) override { vibrated += ms; }
  bool OpenUrl(const std::string& a) override {
    opened = a;
    return openResult;
  }
};

TEST(Device, HeadlessRecordsAndABackendReceives) {
  LogCapture log;
  Device device;
  EXPECT_FALSE(device.OpenUrl("market://details?id=x")) << "nothing opens an address headless";
  device.Vibrate(30);
  device.Vibrate(0);  // nothing to do
  EXPECT_EQ(device.vibrations(), std::vector<int>{30});

  auto backend = std::make_unique<FakeBackend>();
  // SetBackend takes ownership, so this raw pointer is the test's only way to the fake, and it is
  // valid only while the device keeps it.
  FakeBackend* fake = backend.get();
  device.SetBackend(std::move(backend));
  device.Vibrate(60);
  EXPECT_EQ(fake->vibrated, 60);
  EXPECT_TRUE(device.OpenUrl("https://example.org"));
  EXPECT_EQ(fake->opened, "https://example.org");
  fake->openResult = false;
  EXPECT_FALSE(device.OpenUrl("bad:"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Could not open address: bad:"));
  // One headless request, one success and one failure: the log records attempts, whatever their
  // outcome.
  EXPECT_EQ(device.openedUrls().size(), 3u);
}

// A long session vibrates far more often than the log keeps: the log stays bounded and keeps the
// latest requests, so a reader still sees what just happened.
TEST(Device, TheRequestLogsKeepTheLatestEntriesOnly) {
  LogCapture log;
  Device device;
  const int kRequests = 10000;
  for (int i = 1; i <= kRequests; ++i) device.Vibrate(i);
  const std::vector<int> kept = device.vibrations();
  ASSERT_EQ(kept.size(), Device::kLogLength);
  // Request i has duration i, so the values show which entries survived. If the log held 100, they
  // would be 9901 to 10000.
  EXPECT_EQ(kept.front(), kRequests - static_cast<int>(Device::kLogLength) + 1);
  EXPECT_EQ(kept.back(), kRequests);
  EXPECT_EQ(device.vibrationCount(), static_cast<uint64_t>(kRequests));

  for (int i = 0; i < 1000; ++i) device.OpenUrl("https://example.org/" + std::to_string(i));
  EXPECT_EQ(device.openedUrls().size(), Device::kLogLength);
  EXPECT_EQ(device.openedUrls().back(), "https://example.org/999");
  EXPECT_EQ(device.openedUrlCount(), 1000u);
}

}  // namespace
}  // namespace sl
