# Writes OUT: the build id, a hash of the program's own sources below ROOT (its src/ folder and its
# CMake files), by their paths from ROOT and their bytes. The same sources give the same id on every
# machine and for every target (desktop or browser); any change to them gives another. Run by the
# build (src/app/CMakeLists.txt) whenever one of those files changes.
file(GLOB_RECURSE _files RELATIVE ${ROOT} ${ROOT}/src/*.cpp ${ROOT}/src/*.h ${ROOT}/src/*CMakeLists.txt
     ${ROOT}/cmake/*.cmake)
list(APPEND _files CMakeLists.txt)
list(SORT _files)
set(_all "")
foreach(f IN LISTS _files)
  file(SHA256 ${ROOT}/${f} _h)
  string(APPEND _all "${f} ${_h}\n")
endforeach()
string(SHA256 _id "${_all}")
string(SUBSTRING ${_id} 0 16 _id)
set(_text "// Written by cmake/BuildId.cmake.\n#include \"app/replay/BuildId.h\"\n\nconst char* sl::app::BuildId() { return \"${_id}\"; }\n")
# Written only when it changes, so an unchanged id costs no compile.
set(_old "")
if(EXISTS ${OUT})
  file(READ ${OUT} _old)
endif()
if(NOT _old STREQUAL _text)
  file(WRITE ${OUT} "${_text}")
endif()
