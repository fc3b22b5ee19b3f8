#pragma once
// Writing the game's save files: each manager gives the bytes of its own file, and the files that
// one moment of progress changes are written together, all or nothing (Storage::WriteGroup). A
// stage won writes the profile with the stage progress; a skill bought, the skills with the profile;
// the quit, the profile reset and leaving the screen write all three.
#include <optional>
#include <string>
#include <vector>

namespace sl {

class Scene;

/// One file of a save: its name in the data folder, its bytes, and the line logged once it is written.
struct SavePart {
  const char* fileName;
  std::string bytes;
  const char* savedLine;
};

/// Which of the game's save files a save writes.
enum SaveParts : unsigned {
  kSaveProfile = 1,
  kSaveStageProgress = 2,
  kSaveSkills = 4,
  kSaveEverything = kSaveProfile | kSaveStageProgress | kSaveSkills,
};

/// Writes `parts` as one group. On success each part's line is logged; on failure one error is
/// logged and the player's notice is raised, and every file keeps its old content. True when
/// something was written.
bool WriteSaveGroup(Scene& scene, const std::vector<SavePart>& parts);

/// How a save reaches the disk: at once (the caller waits for the fsyncs), or behind the frame (the
/// storage's writer thread; the caller goes on at once and the group lands within milliseconds).
enum class SaveTiming { Now, Behind };

/// Writes the chosen files of the profile (with its two boost preferences), the stage progress and
/// the skills as one group, each from its manager. A manager that is missing, or whose file is
/// blocked or not loaded yet, is left out. True when every chosen file that could be written was.
bool SaveProgress(Scene& scene, unsigned parts, SaveTiming timing = SaveTiming::Now);

}  // namespace sl
