#include "engine/platform/AnalyticsProvider.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "engine/util/Compat.h"

namespace sl {

FileAnalytics::FileAnalytics(std::filesystem::path file) : file_(std::move(file)) {}

FileAnalytics::~FileAnalytics() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (writer_.joinable()) writer_.join();
}

void FileAnalytics::Initialize(std::function<void(bool)> done) {
  initialized_ = true;
  if (done) done(true);
}

void FileAnalytics::LogEvent(const std::string& name, const nlohmann::json& parameters) {
  ++count_;
  nlohmann::json line = {{"seq", ++sequence_}, {"event", name}};
  if (parameters.is_object() && !parameters.empty()) line["params"] = parameters;
  std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if constexpr (!compat::kHasThreads) {
    // No writer thread to hand it to: an append to the file is cheap enough on the frame.
    Write(text);
    return;
  }
  {
    std::lock_guard lock(mutex_);
    if (queue_.size() >= kMaxQueued) {
      ++dropped_;
      return;
    }
    queue_.push_back(std::move(text));
    if (!writer_.joinable()) writer_ = std::thread([this] { Run(); });
  }
  wake_.notify_one();
}

void FileAnalytics::Flush() {
  std::unique_lock lock(mutex_);
  // writing_ covers a batch that has left the queue but is still being written. With no writer
  // thread nothing was ever queued, so the wait ends at once.
  idle_.wait(lock, [this] { return (queue_.empty() && !writing_) || !writer_.joinable(); });
}

uint64_t FileAnalytics::dropped() const {
  std::lock_guard lock(mutex_);
  return dropped_;
}

void FileAnalytics::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
    // Stopping alone does not end the loop: lines still queued are written first.
    if (queue_.empty() && stop_) break;
    std::deque<std::string> batch;
    // Taking the whole queue lets the disk work run unlocked, so LogEvent never waits for it.
    batch.swap(queue_);
    writing_ = true;
    lock.unlock();
    for (const std::string& line : batch) Write(line);
    lock.lock();
    writing_ = false;
    idle_.notify_all();
  }
  idle_.notify_all();
}

void FileAnalytics::Write(const std::string& line) {
  if (file_.empty()) return;  // no data folder: the log is off
  std::error_code ec;
  // Rotate before the line that would pass the bound: the newest events are always kept.
  auto size = std::filesystem::file_size(file_, ec);
  if (!ec && size + line.size() + 1 > kMaxFileBytes) {
    std::filesystem::path older = file_;
    older += ".1";
    std::filesystem::rename(file_, older, ec);
    if (ec) std::filesystem::remove(file_, ec);
  }
  std::filesystem::create_directories(file_.parent_path(), ec);
  // Never through a link: one planted at the log's path must not lead the game to append elsewhere.
  const int fd = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return;
  const std::string text = line + '\n';
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
}

}  // namespace sl
