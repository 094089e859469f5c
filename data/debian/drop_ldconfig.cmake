# SPDX-License-Identifier: GPL-3.0-or-later
# CPack gives a package ldconfig calls after install and removal as soon as a shared
# object lies under /usr/lib, even in a folder of its own that the dynamic linker never
# searches: the record window's module in /usr/lib/picoram, which only the program
# loads. Run after CPack (CPACK_POST_BUILD_SCRIPTS), this rebuilds each .deb without
# them; the package has no maintainer scripts of its own, so anything else is an error.
find_program(DPKG_DEB dpkg-deb REQUIRED)
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  set(tree "${deb}.tree")
  file(REMOVE_RECURSE "${tree}")
  execute_process(COMMAND "${DPKG_DEB}" --raw-extract "${deb}" "${tree}" COMMAND_ERROR_IS_FATAL ANY)
  set(dropped 0)
  foreach(name postinst postrm triggers)
    set(script "${tree}/DEBIAN/${name}")
    if(NOT EXISTS "${script}")
      continue()
    endif()
    file(READ "${script}" text)
    # What is left once CPack's own lines are taken out must be blank.
    string(REGEX REPLACE "#!/bin/sh|set -e|if \\[ \"\\$1\" = \"(configure|remove)\" \\]; then|fi|activate-noawait ldconfig|ldconfig" "" rest "${text}")
    if(NOT rest MATCHES "^[ \t\n]*$")
      message(FATAL_ERROR "${deb}: ${name} does more than call ldconfig:\n${text}")
    endif()
    file(REMOVE "${script}")
    math(EXPR dropped "${dropped} + 1")
  endforeach()
  if(dropped GREATER 0)
    execute_process(COMMAND "${DPKG_DEB}" --root-owner-group --build "${tree}" "${deb}"
      OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  endif()
  file(REMOVE_RECURSE "${tree}")
endforeach()
