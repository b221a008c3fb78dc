# Build helpers shared by every folder.

set(OD_SRC_DIR ${PROJECT_SOURCE_DIR}/src)

# Game code may include only platform/ and the game folders. We make that a property of the
# build, not a convention: game targets see an include folder that holds links to those folders
# alone, so an #include of engine/ or of a third-party header fails to compile.
set(OD_GAME_INCLUDE_DIR ${PROJECT_BINARY_DIR}/game-include)
file(MAKE_DIRECTORY ${OD_GAME_INCLUDE_DIR})
foreach(dir platform progress levelmode freemode world frontend ads)
  if(NOT EXISTS ${OD_GAME_INCLUDE_DIR}/${dir})
    file(CREATE_LINK ${OD_SRC_DIR}/${dir} ${OD_GAME_INCLUDE_DIR}/${dir} SYMBOLIC)
  endif()
endforeach()

function(od_warnings target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
                                             -Wno-unused-parameter)
    if(OD_WARNINGS_AS_ERRORS)
      target_compile_options(${target} PRIVATE -Werror)
    endif()
  endif()
endfunction()

# od_engine_library(NAME DEPS...): a static library of every .cpp in the calling folder.
function(od_engine_library name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${OD_SRC_DIR})
  target_link_libraries(${name} PUBLIC ${ARGN})
  od_warnings(${name})
endfunction()

# od_game_library(NAME DEPS...): game code; sees platform/ and the game folders only.
function(od_game_library name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${OD_GAME_INCLUDE_DIR})
  target_link_libraries(${name} PUBLIC od_platform ${ARGN})
  # The engine defines what platform/ declares: whoever links game code links the engine after
  # it, without the game itself seeing a single engine header.
  target_link_libraries(${name} INTERFACE "$<LINK_ONLY:od_engine>")
  od_warnings(${name})
endfunction()

# od_test(NAME SOURCES... LIBS ...): a GoogleTest program registered with CTest.
function(od_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)  # tests/support/
  target_compile_definitions(${name} PRIVATE OD_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                             OD_BINARY_DIR="${PROJECT_BINARY_DIR}")
  od_warnings(${name})
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)
endfunction()

# od_bench(NAME SOURCES... LIBS ...): a Google Benchmark program (never part of the test run).
function(od_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/bench)  # bench/support/
  target_compile_definitions(${name} PRIVATE OD_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  od_warnings(${name})
endfunction()

# od_stand_in_content(DIR GAMEPLAY_SOURCE FIRST SCENES...): a content folder at DIR for scenario
# tests, sharing the game's clips and templates, holding the listed game scenes and, under the
# name "GamePlay", the scene file GAMEPLAY_SOURCE (a small test course), with FIRST as the first
# scene of its build list.
function(od_stand_in_content dir gameplay_source first)
  file(MAKE_DIRECTORY ${dir}/scenes)
  foreach(sub clips templates)
    if(NOT EXISTS ${dir}/${sub})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/assets/${sub} ${dir}/${sub} SYMBOLIC)
    endif()
  endforeach()
  set(entries "")
  foreach(scene ${ARGN})
    configure_file("${PROJECT_SOURCE_DIR}/assets/scenes/${scene}.json" "${dir}/scenes/${scene}.json"
                   COPYONLY)
    list(APPEND entries "  {\"name\": \"${scene}\", \"file\": \"${scene}.json\"}")
  endforeach()
  configure_file("${gameplay_source}" ${dir}/scenes/GamePlay.json COPYONLY)
  list(APPEND entries "  {\"name\": \"GamePlay\", \"file\": \"GamePlay.json\"}")
  list(JOIN entries ",\n" joined)
  file(WRITE ${dir}/scenes/build.json "{\"first\": \"${first}\", \"scenes\": [\n${joined}]}\n")
endfunction()

# od_scene_scenarios(GROUP NAME:SCENE...): a scenario test scenario.GROUP.NAME for each
# NAME.scn of the calling folder, run on a fresh data folder starting in SCENE.
function(od_scene_scenarios group)
  foreach(pair ${ARGN})
    string(REPLACE ":" ";" pair "${pair}")
    list(GET pair 0 name)
    list(GET pair 1 scene)
    add_test(NAME scenario.${group}.${name}
             COMMAND ${PROJECT_SOURCE_DIR}/scripts/run-scenario $<TARGET_FILE:overdrive>
                     ${CMAKE_CURRENT_SOURCE_DIR}/${name}.scn --scene ${scene})
    set_tests_properties(scenario.${group}.${name} PROPERTIES LABELS scenario)
  endforeach()
endfunction()
