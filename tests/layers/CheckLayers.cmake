# Fails when a layer includes code from a layer above it: no src/engine file may include game,
# platform or app code, and no src/game file platform or app code (design.md, layers).
#   cmake -DSRC=path/to/src -P CheckLayers.cmake
set(rules
    "engine|game|platform|app"
    "game|platform|app")
set(problems "")
foreach(rule ${rules})
  string(REPLACE "|" ";" parts "${rule}")
  list(POP_FRONT parts layer)
  list(JOIN parts "|" forbidden)
  file(GLOB_RECURSE files ${SRC}/${layer}/*.h ${SRC}/${layer}/*.hpp ${SRC}/${layer}/*.cpp ${SRC}/${layer}/*.inl)
  foreach(f ${files})
    file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${lines})
      # "game/x.h", <game/x.h> and relative climbs such as "../../game/x.h" all count.
      if(line MATCHES "include[ \t]*[<\"]([.][.]/)*(${forbidden})/")
        file(RELATIVE_PATH rel ${SRC} ${f})
        string(STRIP "${line}" line)
        string(APPEND problems "  ${rel}: ${line}\n")
      endif()
    endforeach()
  endforeach()
endforeach()
if(problems)
  message(FATAL_ERROR "includes across the layers (engine may not include game, platform or app; "
                      "game may not include platform or app):\n${problems}")
endif()
message(STATUS "no include crosses a layer")
