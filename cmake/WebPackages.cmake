# The browser build's packages: the libraries scripts/web-deps built into VB_WEB_PREFIX, and
# emscripten's own OpenGL ES, OpenAL and fetch, under the target names the desktop build finds, so
# the folders' lists stay the same. Libraries the browser does without (curl, epoxy, fontconfig,
# threads) are empty targets.
set(VB_WEB_PREFIX "" CACHE PATH "Folder of the browser build's libraries (scripts/web-deps)")
if(NOT EXISTS "${VB_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "VB_WEB_PREFIX must name the folder scripts/web-deps filled")
endif()
set(prefix "${VB_WEB_PREFIX}")

# vb_web_package(TARGET [INCLUDES dirs...] [LIBS libs...]): an imported interface target.
function(vb_web_package target)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  if(ARG_INCLUDES)
    set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}")
  endif()
  if(ARG_LIBS)
    set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${ARG_LIBS}")
  endif()
endfunction()

vb_web_package(Threads::Threads)
vb_web_package(CURL::libcurl LIBS "-sFETCH=1")
vb_web_package(PkgConfig::EPOXY)
vb_web_package(PkgConfig::FONTCONFIG)
vb_web_package(PkgConfig::OPENAL LIBS "-lopenal")
vb_web_package(ZLIB::ZLIB INCLUDES ${prefix}/include LIBS ${prefix}/lib/libz.a)
vb_web_package(PNG::PNG INCLUDES ${prefix}/include LIBS "${prefix}/lib/libpng16.a;ZLIB::ZLIB")
vb_web_package(JPEG::JPEG INCLUDES ${prefix}/include LIBS ${prefix}/lib/libjpeg.a)
vb_web_package(SQLite::SQLite3 INCLUDES ${prefix}/include LIBS ${prefix}/lib/libsqlite3.a)
vb_web_package(PkgConfig::LIBMD INCLUDES ${prefix}/include LIBS ${prefix}/lib/libmd.a)
vb_web_package(PkgConfig::FREETYPE INCLUDES ${prefix}/include/freetype2 LIBS ${prefix}/lib/libfreetype.a)
vb_web_package(PkgConfig::SDL2 INCLUDES ${prefix}/include/SDL2 LIBS "${prefix}/lib/libSDL2.a;-sMIN_WEBGL_VERSION=2;-sMAX_WEBGL_VERSION=2")
vb_web_package(PkgConfig::BULLET INCLUDES ${prefix}/include/bullet
  LIBS "${prefix}/lib/libBulletDynamics.a;${prefix}/lib/libBulletCollision.a;${prefix}/lib/libLinearMath.a")
vb_web_package(nlohmann_json::nlohmann_json INCLUDES ${prefix}/include)
vb_web_package(GTest::gtest INCLUDES ${prefix}/include LIBS ${prefix}/lib/libgtest.a)
vb_web_package(GTest::gtest_main LIBS ${prefix}/lib/libgtest_main.a)
vb_web_package(GTest::gmock INCLUDES ${prefix}/include LIBS ${prefix}/lib/libgmock.a)

# The older standard library's missing C++20 headers, ahead of its own.
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/engine/platform/web/compat)
# Exceptions as the desktop build has them; tail calls for symmetric transfer between coroutines.
add_compile_options(-fexceptions -mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -mtail-call -sALLOW_MEMORY_GROWTH=1 -sMINIFY_HTML=0)
