# The header-only libraries of the browser build, from the same Debian packages as the desktop's. Emscripten
# must never see the whole of /usr/include (the machine's C library headers would shadow its own), so each
# library's folder is linked into a folder of its own and handed over as a system include.
set(SKYRAID_WEB_INCLUDES "${CMAKE_BINARY_DIR}/debian-headers")
file(MAKE_DIRECTORY "${SKYRAID_WEB_INCLUDES}")
foreach(library glm nlohmann stb)
    if(NOT EXISTS "/usr/include/${library}")
        message(FATAL_ERROR "/usr/include/${library} is missing: run scripts/setup web")
    endif()
    file(CREATE_LINK "/usr/include/${library}" "${SKYRAID_WEB_INCLUDES}/${library}" SYMBOLIC)
endforeach()

add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE "${SKYRAID_WEB_INCLUDES}")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${SKYRAID_WEB_INCLUDES}")

# Emscripten's C++ library has only <experimental/coroutine>, which clang calls deprecated.
add_compile_options(-Wno-deprecated-experimental-coroutine)
