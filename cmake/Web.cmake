# The browser build's libraries: WebAssembly builds of Debian's own sources of the versions the
# desktop links, made by scripts/web-deps into OD_WEB_DEPS; header-only ones from the host.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "OD_WEB needs Emscripten's toolchain (scripts/build-web)")
endif()
if(NOT IS_DIRECTORY "${OD_WEB_DEPS}")
  message(FATAL_ERROR "OD_WEB_DEPS must name the folder scripts/web-deps filled")
endif()
set(OD_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(OD_BUILD_BENCH OFF CACHE BOOL "" FORCE)
set(OD_BUILD_FUZZ OFF CACHE BOOL "" FORCE)

# Where each library of the versions wanted was built (written by scripts/web-deps).
if(NOT EXISTS ${OD_WEB_DEPS}/libraries.cmake)
  message(FATAL_ERROR "${OD_WEB_DEPS}/libraries.cmake is missing: run scripts/web-deps")
endif()
include(${OD_WEB_DEPS}/libraries.cmake)

# Header-only libraries: only their own folders, never the host's whole include tree.
set(host_include ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${host_include})
foreach(dir nlohmann CLI)
  if(NOT EXISTS ${host_include}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${host_include}/${dir} SYMBOLIC)
  endif()
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${host_include})
add_library(CLI11::CLI11 INTERFACE IMPORTED GLOBAL)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${host_include})
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)  # no threads in the page

add_library(SQLite::SQLite3 STATIC IMPORTED GLOBAL)
set_target_properties(SQLite::SQLite3 PROPERTIES
  IMPORTED_LOCATION ${OD_WEB_sqlite}/lib/libsqlite3.a
  INTERFACE_INCLUDE_DIRECTORIES ${OD_WEB_sqlite}/include)

add_library(od_bullet INTERFACE)
target_include_directories(od_bullet SYSTEM INTERFACE ${OD_WEB_bullet}/include)
target_link_libraries(od_bullet INTERFACE ${OD_WEB_bullet}/lib/libBulletDynamics.a
                      ${OD_WEB_bullet}/lib/libBulletCollision.a ${OD_WEB_bullet}/lib/libLinearMath.a)

add_library(SDL2::SDL2 STATIC IMPORTED GLOBAL)
set_target_properties(SDL2::SDL2 PROPERTIES
  IMPORTED_LOCATION ${OD_WEB_sdl2}/build/libSDL2.a
  INTERFACE_INCLUDE_DIRECTORIES
    "${OD_WEB_sdl2}/build/include;${OD_WEB_sdl2}/build/include-config-release")
add_library(od_freetype STATIC IMPORTED GLOBAL)
set_target_properties(od_freetype PROPERTIES IMPORTED_LOCATION ${OD_WEB_freetype}/install/lib/libfreetype.a)
add_library(SDL2_ttf::SDL2_ttf STATIC IMPORTED GLOBAL)
set_target_properties(SDL2_ttf::SDL2_ttf PROPERTIES
  IMPORTED_LOCATION ${OD_WEB_sdl2_ttf}/lib/libSDL2_ttf.a
  INTERFACE_INCLUDE_DIRECTORIES ${OD_WEB_sdl2_ttf}/include
  INTERFACE_LINK_LIBRARIES "od_freetype;SDL2::SDL2")

# Emscripten's libc++ lacks a few C++20 pieces the code uses; platform/Portable.h bridges them,
# and the experimental coroutine traits it falls back on warn as deprecated.
# Its size_t is 32 bits: offsets read from a store file narrow into it (they are bounded by the
# file's pages).
add_compile_options(-Wno-deprecated-experimental-coroutine -Wno-c++11-narrowing)
