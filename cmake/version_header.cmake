# Writes the programs' version line into a header at build time, so
# `--version` names the commit it was built from without a new configure:
#     cmake -DVERSION=0.1 -DSOURCE=dir -DOUT=file -P version_header.cmake
# A source tree that is no git checkout (a release tarball) gives the version
# alone. The header is rewritten only when the line changes, so a build
# without a new commit recompiles nothing.
set(text "${VERSION}")
find_program(GIT git)
if(GIT AND EXISTS "${SOURCE}/.git")
  execute_process(COMMAND "${GIT}" -C "${SOURCE}" describe --always --dirty --abbrev=12 --match=none
    OUTPUT_VARIABLE revision OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
  if(NOT failed AND revision)
    set(text "${VERSION} (git ${revision})")
  endif()
endif()
set(header "// Written by the build (cmake/version_header.cmake).\n#pragma once\n#define OBVERSE_VERSION_TEXT \"${text}\"\n")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL header)
  file(WRITE "${OUT}" "${header}")
endif()
