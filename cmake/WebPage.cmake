# The browser page: vroomball.js and vroomball.wasm beside our own index.html, with the data folder
# and the interface font packed into vroomball.data. The user folder lives in the browser's
# IndexedDB (app/web/pre.js mounts it before the game starts).
set(WEB_DIR ${PROJECT_SOURCE_DIR}/app/web)
set(FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
file(GLOB_RECURSE WEB_DATA_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/data/*)
set_target_properties(vroomball PROPERTIES SUFFIX ".js" LINK_DEPENDS "${WEB_DIR}/pre.js;${WEB_DATA_FILES}")
target_link_options(vroomball PRIVATE -lidbfs.js -sFETCH=1 -sEXIT_RUNTIME=0
  "SHELL:--pre-js ${WEB_DIR}/pre.js"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content/data@/data"
  "SHELL:--preload-file ${FONT}@${FONT}")
add_custom_command(TARGET vroomball POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${WEB_DIR}/index.html ${CMAKE_BINARY_DIR}/index.html)

# The same game as a Node program on the machine's own files, for headless runs and simulations
# under the browser's engine, as fast as it can (vroomball_node.js --simulate N).
add_executable(vroomball_node main.cpp FrameLoop.cpp)
target_link_libraries(vroomball_node PRIVATE vb_app)
set_target_properties(vroomball_node PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
vb_node_program(vroomball_node)
