# The browser platform and the page: emscripten's html5.h and WebGL 2 through the gl renderer, Web Audio
# through emscripten's OpenAL, the save folder in IndexedDB (IDBFS), and the fonts and shaders packed with the
# page. Included from the root CMakeLists.txt when building with emscripten.

# The renderer as on the desktop, but with the fonts packed with the page instead of fontconfig's lookup.
file(GLOB_RECURSE SKYRAID_GL_SOURCES CONFIGURE_DEPENDS src/platform/gl/*.cpp)
list(REMOVE_ITEM SKYRAID_GL_SOURCES "${PROJECT_SOURCE_DIR}/src/platform/gl/font_finder.cpp")
add_library(skyraid_gl STATIC ${SKYRAID_GL_SOURCES} src/platform/web/packed_fonts.cpp)
target_link_libraries(skyraid_gl PUBLIC skyraid_engine)
target_include_directories(skyraid_gl SYSTEM PUBLIC "${SKYRAID_WEB_INCLUDES}/stb")

file(GLOB SKYRAID_WEB_SOURCES CONFIGURE_DEPENDS src/platform/web/*.cpp)
list(REMOVE_ITEM SKYRAID_WEB_SOURCES "${PROJECT_SOURCE_DIR}/src/platform/web/packed_fonts.cpp")
add_library(skyraid_web STATIC ${SKYRAID_WEB_SOURCES})
target_link_libraries(skyraid_web PUBLIC skyraid_gl skyraid_headless nlohmann_json::nlohmann_json)

file(GLOB_RECURSE SKYRAID_APP_SOURCES CONFIGURE_DEPENDS src/app/*.cpp)
add_library(skyraid_app STATIC ${SKYRAID_APP_SOURCES})
target_link_libraries(skyraid_app PUBLIC skyraid_game skyraid_sandbox)

# The two fonts, cut down to the characters the game writes: the Chinese one goes from 5 MB to some 50 kB.
set(SKYRAID_WEB_FONTS "${CMAKE_BINARY_DIR}/fonts")
file(GLOB SKYRAID_TEXT_RESOURCES CONFIGURE_DEPENDS assets/text/*)
file(GLOB_RECURSE SKYRAID_GAME_TEXT_SOURCES CONFIGURE_DEPENDS src/game/*.cpp src/game/*.h)
add_custom_command(
    OUTPUT "${SKYRAID_WEB_FONTS}/DejaVuSans.ttf" "${SKYRAID_WEB_FONTS}/wqy-microhei.ttf"
    COMMAND /usr/bin/python3 "${PROJECT_SOURCE_DIR}/web/subset_fonts.py" "${SKYRAID_WEB_FONTS}"
            ${SKYRAID_TEXT_RESOURCES} ${SKYRAID_GAME_TEXT_SOURCES}
    DEPENDS "${PROJECT_SOURCE_DIR}/web/subset_fonts.py" ${SKYRAID_TEXT_RESOURCES} ${SKYRAID_GAME_TEXT_SOURCES}
    COMMENT "Cutting the fonts down to the game's characters"
    VERBATIM)
add_custom_target(skyraid_web_fonts DEPENDS "${SKYRAID_WEB_FONTS}/DejaVuSans.ttf"
                                            "${SKYRAID_WEB_FONTS}/wqy-microhei.ttf")

# The page around the program: the shell, the manifest and the icon, copied beside skyraid.js.
set(SKYRAID_PAGE_FILES index.html manifest.webmanifest icon.svg)
foreach(page_file ${SKYRAID_PAGE_FILES})
    configure_file("web/${page_file}" "${CMAKE_BINARY_DIR}/${page_file}" COPYONLY)
endforeach()

add_executable(skyraid src/main_web.cpp)
set_target_properties(skyraid PROPERTIES SUFFIX ".js")
target_link_libraries(skyraid PRIVATE skyraid_app skyraid_web)
add_dependencies(skyraid skyraid_web_fonts)
target_link_options(skyraid PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1
    -sEXIT_RUNTIME=0
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_skyraid_dump,_skyraid_page
    -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
    -lopenal -lidbfs.js
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets/shaders@/assets/shaders"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets/text@/assets/text"
    "SHELL:--preload-file ${SKYRAID_WEB_FONTS}@/fonts")
# Packed files change the download without changing a source: the link depends on them.
file(GLOB SKYRAID_PACKED_FILES CONFIGURE_DEPENDS assets/shaders/* assets/text/*)
set_property(TARGET skyraid APPEND PROPERTY LINK_DEPENDS ${SKYRAID_PACKED_FILES}
             "${SKYRAID_WEB_FONTS}/DejaVuSans.ttf" "${SKYRAID_WEB_FONTS}/wqy-microhei.ttf")

# CI compiles the browser build from scratch on two cores: the headers nearly every source includes are
# compiled once a library rather than once a source.
foreach(library skyraid_engine skyraid_game skyraid_sandbox skyraid_headless skyraid_gl skyraid_web skyraid_app)
    target_precompile_headers(${library} PRIVATE <glm/glm.hpp> <glm/gtc/quaternion.hpp> <functional> <memory>
                              <string> <vector>)
endforeach()
foreach(library skyraid_game skyraid_sandbox skyraid_web skyraid_app)
    target_precompile_headers(${library} PRIVATE <nlohmann/json.hpp>)
endforeach()
