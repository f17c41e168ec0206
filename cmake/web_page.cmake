# SPDX-FileCopyrightText: 2026 Vemra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The web page, built from the top-level project: web/ is a project of its own
# for em++ (configured through emcmake), built below this build folder in
# web/, where it also puts the page together, in web/site/. The step runs on
# every build; web/'s own build then redoes only what changed in web/ or
# src/core.
include(ExternalProject)

find_program(VEMRA_EMCMAKE emcmake)
if(NOT VEMRA_EMCMAKE)
    message(FATAL_ERROR "The web page needs emcmake from Debian's emscripten "
                        "(scripts/bootstrap.sh installs it), or -DVEMRA_BUILD_WEB=OFF.")
endif()

set(VEMRA_WEB_BUILD_DIR ${CMAKE_BINARY_DIR}/web)
set(VEMRA_WEB_SITE ${VEMRA_WEB_BUILD_DIR}/site)

# Debian's emscripten runs its JavaScript tools with the node modules that
# Debian packages in /usr/share/nodejs; a node from elsewhere does not look there.
set(web_node_path "$ENV{NODE_PATH}")
if(NOT web_node_path)
    set(web_node_path /usr/share/nodejs)
endif()
set(web_env ${CMAKE_COMMAND} -E env NODE_PATH=${web_node_path})

ExternalProject_Add(vemra-web-page
    SOURCE_DIR ${PROJECT_SOURCE_DIR}/web
    BINARY_DIR ${VEMRA_WEB_BUILD_DIR}
    PREFIX ${CMAKE_BINARY_DIR}/web-steps
    CONFIGURE_COMMAND ${web_env} ${VEMRA_EMCMAKE} ${CMAKE_COMMAND} -S <SOURCE_DIR> -B <BINARY_DIR>
                      -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel
    BUILD_COMMAND ${web_env} ${CMAKE_COMMAND} --build <BINARY_DIR>
    BUILD_ALWAYS TRUE
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${VEMRA_WEB_SITE}/index.html
    USES_TERMINAL_BUILD TRUE)
