# The web build (Emscripten): the libraries come from the prefix scripts/web-deps builds, the
# header-only ones from the same Debian -dev packages the native build uses, and the game links to a
# page (index.html, .js, .wasm and the preloaded assets) in ${CMAKE_BINARY_DIR}/site.
set(PACKWISE_WEB_PREFIX "" CACHE PATH "Prefix with SDL2, Bullet, FreeType and SQLite built by emcc (scripts/web-deps)")
if(NOT EXISTS "${PACKWISE_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "PACKWISE_WEB_PREFIX='${PACKWISE_WEB_PREFIX}' has no libSDL2.a: run scripts/web (or scripts/web-deps)")
endif()
set(web_lib ${PACKWISE_WEB_PREFIX}/lib)
set(web_inc ${PACKWISE_WEB_PREFIX}/include)

# Every piece of the game throws and catches; symmetric transfer of the routines needs tail calls.
set(web_flags -fwasm-exceptions -mtail-call)
# The coroutine names come from std::experimental there (platform/motion/Coroutine.h), on purpose.
add_compile_options(${web_flags} -Wno-deprecated-experimental-coroutine)
add_link_options(${web_flags})

function(web_library name)
  cmake_parse_arguments(L "" "" "INCLUDES;LIBS;DEFINES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED)
  target_include_directories(${name} SYSTEM INTERFACE ${L_INCLUDES})
  target_link_libraries(${name} INTERFACE ${L_LIBS})
  target_compile_definitions(${name} INTERFACE ${L_DEFINES})
endfunction()

web_library(SDL2::SDL2 INCLUDES ${web_inc} ${web_inc}/SDL2 LIBS ${web_lib}/libSDL2.a)
web_library(Freetype::Freetype INCLUDES ${web_inc}/freetype2 LIBS ${web_lib}/libfreetype.a)
web_library(SQLite::SQLite3 INCLUDES ${web_inc} LIBS ${web_lib}/libsqlite3.a)
web_library(bullet_iface INCLUDES ${web_inc}/bullet LIBS ${web_lib}/libbullet.a)

# The header-only libraries, each from its own folder: never the whole system include folder, whose
# C library headers are not emcc's.
set(web_headers ${CMAKE_BINARY_DIR}/system-headers)
foreach(dir nlohmann glm spdlog fmt)
  file(MAKE_DIRECTORY ${web_headers})
  if(NOT EXISTS ${web_headers}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${web_headers}/${dir} SYMBOLIC)
  endif()
endforeach()
web_library(nlohmann_json::nlohmann_json INCLUDES ${web_headers})
web_library(glm::glm INCLUDES ${web_headers})
web_library(spdlog::spdlog INCLUDES ${web_headers} DEFINES SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY)
web_library(PkgConfig::STB INCLUDES /usr/include/stb)

set(PACKWISE_PLATFORM_LIBS SDL2::SDL2 Freetype::Freetype SQLite::SQLite3 nlohmann_json::nlohmann_json
  glm::glm spdlog::spdlog bullet_iface PkgConfig::STB)
# In the page's file system: the assets and the font are preloaded beside the wasm.
set(PACKWISE_ASSET_PATH /assets)
set(PACKWISE_FONT_PATH /fonts/DejaVuSans.ttf)
set(PACKWISE_NATIVE_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)

# Links the game's executable as the site: the page, its script, the wasm and the preloaded data.
function(packwise_web_site target)
  set(site ${CMAKE_BINARY_DIR}/site)
  file(MAKE_DIRECTORY ${site})
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX .html RUNTIME_OUTPUT_DIRECTORY ${site})
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -lidbfs.js -sFETCH=1
    -sEXPORTED_RUNTIME_METHODS=ccall,FS,HEAP8
    "-sEXPORTED_FUNCTIONS=_main,_pw_console,_pw_safe_area,_pw_frame"
    # SDL's audio calls these runtime functions (without them: "autoResumeAudioContext is not
    # defined" at start); their names start with '$', which no command line keeps, hence a file.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/runtime-functions.json
    # main returns into the browser's frames (the main loop keeps the runtime); under node the
    # headless modes end the process with main's exit code and flushed output.
    -sEXIT_RUNTIME=1
    -sMINIFY_HTML=0
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@${PACKWISE_ASSET_PATH}"
    "SHELL:--preload-file ${PACKWISE_NATIVE_FONT}@${PACKWISE_FONT_PATH}"
    "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html")
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/shell.html ${assets})
endfunction()
