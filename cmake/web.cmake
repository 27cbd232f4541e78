# cmake/web.cmake: what the phone build (the root project configured through
# emcmake, see scripts/web-build.sh) needs before the game's folders: the
# header-only packages seen through a folder of their own (the host's
# /usr/include as a whole would bring its C library along), under the target
# names the desktop's packages have, and the flags every target shares.
set(OBVERSE_HEADERS_DIR "/usr/include" CACHE PATH "where the header-only packages live")
set(packages "${CMAKE_BINARY_DIR}/packages")
file(MAKE_DIRECTORY "${packages}")
foreach(name nlohmann stb fmt)
  if(NOT EXISTS "${packages}/${name}")
    file(CREATE_LINK "${OBVERSE_HEADERS_DIR}/${name}" "${packages}/${name}" SYMBOLIC)
  endif()
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${packages}")
add_library(fmt::fmt INTERFACE IMPORTED)
target_include_directories(fmt::fmt SYSTEM INTERFACE "${packages}")
# The game formats no number by locale: a fixed thousands separator keeps
# the C++ library's locale machinery (every facet of it, 30 KB of gzip) out
# of the download.
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY=1 "FMT_STATIC_THOUSANDS_SEPARATOR=','")
set(OBVERSE_STB_DIR "${packages}/stb")

# Exceptions are part of the engine (precondition errors are thrown and the
# frame loop catches them), so catching stays on. The web C++ library keeps
# coroutines under std::experimental, which this compiler accepts with a
# notice per routine (see engine/web/compat). The game's libraries warn but
# do not fail on warnings: this compiler warns about other things than the
# desktop's; the page's own programs keep -Werror while OBVERSE_WERROR is on.
include_directories(SYSTEM "${CMAKE_SOURCE_DIR}/engine/web/compat")
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine -Wall -Wextra)
add_compile_definitions(OBVERSE_FONT_DIR="/fonts" OBVERSE_DISPLAY_FONT_DIR="/fonts")
add_link_options(-fexceptions -sDISABLE_EXCEPTION_CATCHING=0 -sALLOW_MEMORY_GROWTH=1)

# The phone build is weighed as it downloads: a release optimises for size
# (the frame holds 60 fps either way), after the -O3 it would otherwise get.
add_compile_options($<$<CONFIG:Release>:-Os>)
add_link_options($<$<CONFIG:Release>:-Os>)
# Optimising the whole program at the link drops what no path reaches and
# inlines across the game's libraries: about a tenth of the download.
add_compile_options($<$<CONFIG:Release,MinSizeRel>:-flto>)
add_link_options($<$<CONFIG:Release,MinSizeRel>:-flto>)
# The download's own build squeezes harder (-Oz: smaller than -Os, for
# frames that hold 60 fps either way), above all at the link, where the
# whole program is optimised at once.
add_compile_options($<$<CONFIG:MinSizeRel>:-Oz>)
add_link_options($<$<CONFIG:MinSizeRel>:-Oz>)
