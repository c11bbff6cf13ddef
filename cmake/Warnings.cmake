# Our own targets build with strict warnings; third-party headers come in as system includes.
# Warnings stop the build only when asked (the presets and CI do), so a plain build with another
# compiler version still builds.
option(CRAFTBALL_WERROR "Treat compiler warnings as errors" OFF)

function(strict_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers)
  if(CRAFTBALL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # GCC 12 reports impossible overlaps and overflows inside std::string and std::vector at -O2 and
  # above (known false positives of its value-range analysis).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()

# Collects the sources of a folder family: every .cpp below the given folders.
function(glob_sources out)
  set(files)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# The names the game's folders use.
function(craftball_warnings target)
  strict_warnings(${target})
endfunction()
function(craftball_sources out)
  glob_sources(files ${ARGN})
  set(${out} ${files} PARENT_SCOPE)
endfunction()
