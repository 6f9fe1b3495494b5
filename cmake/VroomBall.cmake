# vb_library(NAME SOURCES... [LIBS ...] [PACKAGES ...]): a static library of one layer; sources are
# globbed by the caller so each folder owns its own list. LIBS (the project's own libraries) are public,
# since a layer's headers include the layers below; PACKAGES (third-party) are private, so their include
# paths stop at the engine target that uses them.
function(vb_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;PACKAGES" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS} PRIVATE ${ARG_PACKAGES})
endfunction()

# vb_test(NAME SOURCES... [LIBS ...]): a GoogleTest program whose cases CTest lists one by one, each
# labelled with the program's name (scripts/test selects the sanitized set by it). List-valued test
# properties do not survive this CMake's test discovery, so the environment is a single entry.
function(vb_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  vb_node_program(${name})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS ${name} ENVIRONMENT ALSOFT_DRIVERS=null)
endfunction()

# vb_node_program(TARGET): in the browser build, makes TARGET a program Node runs with the machine's own
# files (tests and tools); elsewhere does nothing.
function(vb_node_program target)
  if(EMSCRIPTEN)
    target_link_options(${target} PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node)
  endif()
endfunction()

# Adds every subfolder that has a CMakeLists.txt, so a new subsystem folder joins the build by itself.
function(vb_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# vb_take_sources(OUT FROM REGEX): moves the entries of the list FROM whose names match REGEX into the
# new list OUT, so a test folder splits its sources (windowed, scene, headless) by file name.
function(vb_take_sources out from regex)
  set(taken ${${from}})
  list(FILTER taken INCLUDE REGEX "${regex}")
  set(rest ${${from}})
  list(FILTER rest EXCLUDE REGEX "${regex}")
  set(${out} ${taken} PARENT_SCOPE)
  set(${from} ${rest} PARENT_SCOPE)
endfunction()

# vb_platform_sources(LIST DESKTOP files... WEB files...): keeps in LIST only the files of the platform
# being built (the browser's under emscripten, else the desktop's), so a folder names both once.
function(vb_platform_sources list)
  cmake_parse_arguments(ARG "" "" "DESKTOP;WEB" ${ARGN})
  if(EMSCRIPTEN)
    set(other ${ARG_DESKTOP})
  else()
    set(other ${ARG_WEB})
  endif()
  set(kept ${${list}})
  foreach(file ${other})
    list(FILTER kept EXCLUDE REGEX "/${file}$")
  endforeach()
  set(${list} ${kept} PARENT_SCOPE)
endfunction()
