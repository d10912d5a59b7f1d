# The browser build: the same engine, framework and game compiled by Emscripten into one page,
# build/web/index.html with its .js, .wasm and .data (the content and the font, preloaded).
# Libraries come only from what Emscripten has built in (GLFW 3, WebGL 2, the html5 API, IDBFS,
# OpenAL) and the header-only ones of the host, which are reached through a folder of links to
# just those libraries, so that the host's C library headers never mix with Emscripten's.

set(TRACER_WEB_SYSINC ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${TRACER_WEB_SYSINC})
foreach(lib nlohmann glm fmt stb)
  if(NOT EXISTS /usr/include/${lib})
    message(FATAL_ERROR "web build: /usr/include/${lib} is missing, run scripts/install-deps.sh")
  endif()
  file(CREATE_LINK /usr/include/${lib} ${TRACER_WEB_SYSINC}/${lib} SYMBOLIC)
endforeach()

# Shared by every library of the build: fmt without its compiled part, the host's header-only
# libraries, a libepoxy stand-in that hands the renderer WebGL 2 through GLES 3, and the C++20
# pieces Emscripten's standard library lacks.
add_library(tracer_web_base INTERFACE)
target_compile_definitions(tracer_web_base INTERFACE FMT_HEADER_ONLY GLM_FORCE_LEFT_HANDED
  GLM_ENABLE_EXPERIMENTAL)
target_include_directories(tracer_web_base SYSTEM INTERFACE ${TRACER_WEB_SYSINC}
  ${TRACER_WEB_SYSINC}/stb ${CMAKE_CURRENT_SOURCE_DIR}/web/include)
target_include_directories(tracer_web_base INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_options(tracer_web_base INTERFACE
  "SHELL:-include ${CMAKE_CURRENT_SOURCE_DIR}/web/include/older_libcxx.h")

tracer_sources(ENGINE_CORE_SRC engine/core engine/math engine/streams engine/tween
  engine/prefs engine/physics engine/input engine/data engine/ui engine/audio engine/fx)
list(FILTER ENGINE_CORE_SRC EXCLUDE REGEX "/engine/(audio/alsa|fx/gl)/")
add_library(engine_core STATIC ${ENGINE_CORE_SRC})
set_source_files_properties(engine/tween/easing_runs.cpp PROPERTIES
  COMPILE_OPTIONS "-fno-trapping-math;-fno-math-errno")
target_link_libraries(engine_core PUBLIC tracer_web_base PRIVATE tracer_warnings)

tracer_sources(FRAMEWORK_SRC framework)
add_library(framework STATIC ${FRAMEWORK_SRC})
target_link_libraries(framework PUBLIC engine_core PRIVATE tracer_warnings)

tracer_sources(GAME_SRC game)
add_library(game STATIC ${GAME_SRC})
target_link_libraries(game PUBLIC framework PRIVATE tracer_warnings)
target_compile_definitions(game PUBLIC TRACER_CONTENT_DIR="/content")

# The desktop's sound goes out through ALSA, which a browser does not have: the page plays
# through the silent backend for now.
tracer_sources(ENGINE_WINDOW_SRC engine/render engine/text engine/fx/gl engine/platform)
add_library(engine_window STATIC ${ENGINE_WINDOW_SRC})
target_link_libraries(engine_window PUBLIC engine_core PRIVATE tracer_warnings)
target_compile_definitions(engine_window PUBLIC TRACER_FONT_PATH="/fonts/DejaVuSans.ttf")

set(TRACER_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(TRACER_WEB_BOLD_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
file(GLOB_RECURSE TRACER_CONTENT_FILES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/content/*)

# Content is checked before it is packed: the checker is the game's own content check built
# for node, reading the source folder directly, so the page never ships content the game
# would reject.
add_executable(tracer-check-content web/check_content_main.cpp)
target_link_libraries(tracer-check-content PRIVATE game tracer_warnings)
# Beside it, the check of the standard library pieces web/include/older_libcxx.h adds, which
# saves and content are read and written with.
add_executable(tracer-check-older-libcxx web/older_libcxx_check.cpp)
target_link_libraries(tracer-check-older-libcxx PRIVATE tracer_web_base tracer_warnings)
foreach(checker tracer-check-content tracer-check-older-libcxx)
  # Compiled synchronously: node's fetch cannot load a wasm file from a path.
  target_link_options(${checker} PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node
    -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0)
endforeach()
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/content-checked.stamp
  COMMAND node ${CMAKE_BINARY_DIR}/tracer-check-older-libcxx.js
  COMMAND node ${CMAKE_BINARY_DIR}/tracer-check-content.js ${CMAKE_CURRENT_SOURCE_DIR}/content
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/content-checked.stamp
  DEPENDS tracer-check-content tracer-check-older-libcxx ${TRACER_CONTENT_FILES}
  COMMENT "Checking the standard library additions and the content before it is packed")
add_custom_target(tracer-content-check ALL DEPENDS ${CMAKE_BINARY_DIR}/content-checked.stamp)

add_executable(tracer-run-web web/main.cpp)
set_target_properties(tracer-run-web PROPERTIES OUTPUT_NAME index SUFFIX ".html")
target_link_libraries(tracer-run-web PRIVATE game engine_window tracer_warnings)
add_dependencies(tracer-run-web tracer-content-check)
target_link_options(tracer-run-web PRIVATE
  -sUSE_GLFW=3 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sMINIFY_HTML=0
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sEXIT_RUNTIME=0
  -sEXPORTED_RUNTIME_METHODS=[ccall,FS]
  -lidbfs.js -lopenal
  "SHELL:--shell-file ${CMAKE_CURRENT_SOURCE_DIR}/web/shell.html"
  "SHELL:--pre-js ${CMAKE_CURRENT_SOURCE_DIR}/web/pre.js"
  "SHELL:--preload-file ${CMAKE_CURRENT_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${TRACER_WEB_FONT}@/fonts/DejaVuSans.ttf"
  "SHELL:--preload-file ${TRACER_WEB_BOLD_FONT}@/fonts/DejaVuSans-Bold.ttf")
set_property(TARGET tracer-run-web APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/web/shell.html ${CMAKE_CURRENT_SOURCE_DIR}/web/pre.js
  ${TRACER_CONTENT_FILES})
