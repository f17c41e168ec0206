# SPDX-FileCopyrightText: 2026 Vemra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Prepares what install_tests look at, once for the whole test run, in a
# folder of the build tree that is emptied first:
#
#   cmake -DWHAT=tree -DBUILD_DIR=... -DOUTPUT=... -P install_fixture.cmake
#       `cmake --install` of the build folder with DESTDIR=OUTPUT, prefix /usr
#   cmake -DWHAT=package -DCPACK=... -DBUILD_DIR=... -DOUTPUT=... -P install_fixture.cmake
#       the Debian package made by cpack in OUTPUT, and its files unpacked
#       with dpkg-deb in OUTPUT/unpacked
#
# Nothing is installed on the system.
cmake_minimum_required(VERSION 3.22)

foreach(variable IN ITEMS WHAT BUILD_DIR OUTPUT)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "install_fixture.cmake needs -D${variable}=...")
    endif()
endforeach()

file(REMOVE_RECURSE "${OUTPUT}")
file(MAKE_DIRECTORY "${OUTPUT}")

if(WHAT STREQUAL "tree")
    set(ENV{DESTDIR} "${OUTPUT}")
    execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix /usr
                    COMMAND_ERROR_IS_FATAL ANY)
elseif(WHAT STREQUAL "package")
    execute_process(COMMAND "${CPACK}" -G DEB -B "${OUTPUT}" --config "${BUILD_DIR}/CPackConfig.cmake"
                    COMMAND_ERROR_IS_FATAL ANY)
    file(GLOB packages "${OUTPUT}/vemra_*.deb")
    list(LENGTH packages count)
    if(NOT count EQUAL 1)
        message(FATAL_ERROR "cpack made ${count} vemra_*.deb in ${OUTPUT}, not one: ${packages}")
    endif()
    execute_process(COMMAND dpkg-deb -x "${packages}" "${OUTPUT}/unpacked"
                    COMMAND_ERROR_IS_FATAL ANY)
else()
    message(FATAL_ERROR "install_fixture.cmake: WHAT is tree or package, not ${WHAT}")
endif()
