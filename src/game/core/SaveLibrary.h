#pragma once
// The library name that the profile, stage progress and skills files give the game's record
// classes. The players' existing files were written by the original .NET build, whose record
// classes lived in the default script assembly "Assembly-CSharp" (no namespace); .NET resolves a
// class by this exact text, so every file we write carries it for the old build to read. Reading
// accepts any library name.
#include <string_view>

namespace sl {

inline constexpr std::string_view kSaveLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

}  // namespace sl
