# Every third-party package, found once here so any folder may name its target. Engine targets link the
# ones they use privately (vb_library's PACKAGES); game and content see none of them.
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/WebPackages.cmake)
  return()
endif()
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)

find_package(nlohmann_json 3 REQUIRED)
# Bullet's float build: its pkg-config file defines no BT_USE_DOUBLE_PRECISION (BulletBridge.h checks it).
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(LIBMD REQUIRED IMPORTED_TARGET libmd)
