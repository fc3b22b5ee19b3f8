/*
 * Turns the scene's calls into replay records, gathered in pending_ and passed to the sink in
 * chunks. Frames are only counted in run_ at first, so FlushRun has to come before any other
 * record is appended, or the file would lose the order in which things happened. After Finish,
 * further calls write nothing.
 */
#include "engine/replay/Recorder.h"

#include <utility>

#include "engine/util/Compat.h"

namespace sl::replay {

Recorder::Recorder(const Header& header, const std::vector<SavedFile>& files, Fingerprint fingerprint,
                   Sink sink)
    : fingerprint_(std::move(fingerprint)),
      sink_(std::move(sink)),
      checkEvery_(header.checkEvery > 0 ? header.checkEvery : kCheckEvery) {
  pending_ = EncodeStart();
  AppendHeader(pending_, header);
  for (const SavedFile& f : files) AppendFile(pending_, f);
  // The sink is called from within the constructor, so it has to be ready before the recorder is
  // built.
  Hand();
}

void Recorder::FlushRun() {
  if (run_.count == 0) return;
  AppendFrames(pending_, run_);
  run_.count = 0;
}

void Recorder::Hand() {
  // pending_ is emptied before the sink runs. Without a sink the bytes are dropped, so they do not
  // pile up.
  if (sink_ && !pending_.empty()) sink_(std::exchange(pending_, {}));
  pending_.clear();
}

void Recorder::Note(uint8_t kind, int32_t id, float x, float y) {
  if (finished_) return;
  FlushRun();
  // frames_ counts the frames begun so far, the number Parse expects: after 60 frames, an event is
  // stamped 60.
  AppendEvent(pending_, Event{frames_, kind, id, x, y});
}

void Recorder::InputWritten(const InputEvent& e) {
  Note(static_cast<uint8_t>(e.kind), e.id, e.position.x, e.position.y);
}

void Recorder::FrameBegins(float dt) {
  if (finished_) return;
  // Frames of one step in a row are one record: a fixed-step run is a few bytes a minute.
  if (run_.count > 0 && compat::BitCast<uint32_t>(run_.dt) != compat::BitCast<uint32_t>(dt)) FlushRun();
  run_.dt = dt;
  ++run_.count;
  ++frames_;
}

void Recorder::FrameEnded() {
  // With checkEvery_ at 60, checks follow frames 60, 120, 180 and so on.
  if (finished_ || frames_ % checkEvery_ != 0) return;
  FlushRun();
  AppendCheck(pending_, Check{frames_, fingerprint_ ? fingerprint_() : std::vector<uint32_t>{}});
  Hand();
}

void Recorder::Paused(bool paused) {
  Note(static_cast<uint8_t>(paused ? SteerKind::Pause : SteerKind::Resume), 0, 0, 0);
}

void Recorder::Reseeded(uint32_t seed) {
  // The seed's bits as they are: the id is a signed field.
  Note(static_cast<uint8_t>(SteerKind::Reseed), compat::BitCast<int32_t>(seed), 0, 0);
}

void Recorder::VideoScripted(VideoOutcome outcome) {
  Note(static_cast<uint8_t>(SteerKind::Video), static_cast<int32_t>(outcome), 0, 0);
}

void Recorder::Quitting() { Note(static_cast<uint8_t>(SteerKind::Quit), 0, 0, 0); }

void Recorder::Finish(const std::string& result) {
  if (finished_) return;
  FlushRun();
  AppendEnd(pending_, End{Check{frames_, fingerprint_ ? fingerprint_() : std::vector<uint32_t>{}}, result});
  finished_ = true;
  Hand();
}

}  // namespace sl::replay
