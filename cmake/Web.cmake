# The browser build (emcmake cmake, tools/web/build_deps.sh's libraries on
# CMAKE_PREFIX_PATH): one thread, one .wasm, the assets preloaded as a .data file.
# harfbuzz's static library names the thread library (a stub in a page of one thread).
find_package(Threads REQUIRED)
find_package(SDL2 REQUIRED)
find_package(SDL2_ttf REQUIRED)
find_package(SDL2_mixer REQUIRED)
foreach(lib SDL2::SDL2 SDL2_ttf::SDL2_ttf SDL2_mixer::SDL2_mixer)
  if(NOT TARGET ${lib})
    add_library(${lib} ALIAS ${lib}-static)
  endif()
endforeach()
# The tests and the source tree's assets have no place in a page.
set(BUILD_TESTING OFF)
set(CC_SOURCE_ASSETS OFF)
# Exceptions on: a component that throws is logged and skipped, as on the desktop.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

file(WRITE "${CMAKE_BINARY_DIR}/web-library-funcs.json" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")

function(cc_web_executable target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -Os
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    -sMINIFY_HTML=0
    -sEXIT_RUNTIME=0
    -sENVIRONMENT=web
    -lidbfs.js
    "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','addRunDependency','removeRunDependency','ccall','UTF8ToString','HEAPU8']"
    "-sEXPORTED_FUNCTIONS=['_main','_cc_back','_cc_hidden','_cc_portrait','_cc_sync_done','_cc_find','_cc_scene','_cc_frames']"
    # SDL's audio needs these, or opening the device throws (a file: the build
    # tools would mangle the dollar signs).
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web-library-funcs.json"
    # The page carries English's clips only; another language's voice falls back
    # to them there until the page fetches a language's clips when it is chosen.
    "--preload-file" "${CMAKE_SOURCE_DIR}/assets@/assets"
    # (SHELL: keeps CMake from folding the repeated option into one.)
    "SHELL:--exclude-file *.md"
    "SHELL:--exclude-file */assets/lang/*/sounds/*")
endfunction()
