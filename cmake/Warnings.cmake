# Warnings are set per target so that third-party headers never fail our build.
function(sixlanes_warnings target)
  # Designated initializers that leave members at their defaults are idiomatic; GCC 12 warns on them.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
  if(SIXLANES_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Every library and program globs its own folder, so adding a file needs no edit here.
function(sixlanes_sources out dir)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${dir}/*.cpp)
  set(${out} ${files} PARENT_SCOPE)
endfunction()
