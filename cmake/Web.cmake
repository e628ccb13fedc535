# The browser build: the same engine, game and scenes, compiled to WebAssembly,
# on the HTML5 platform of src/platform/browser. No SDL, curl, SQLite or OpenSSL.
# HEXDOTS_HOST_ASSET_DIR is the asset folder a desktop build generated (scripts/web makes it).
set(HEXDOTS_HOST_ASSET_DIR "${CMAKE_SOURCE_DIR}/build/assets" CACHE PATH
  "Generated pictures and sound clips to pack into the page")
set(HEXDOTS_WEB_PACKAGES "${CMAKE_SOURCE_DIR}/web/node_modules" CACHE PATH
  "npm packages of web/ (the MD5 library)")

# The platform this program runs on: the one folder of src/platform, a library of its own.
set(HEXDOTS_PLATFORM_DIR src/platform/browser)

# nlohmann/json is header-only: the toolchain's sysroot sees the Debian headers through
# a folder of their own, not all of /usr/include.
find_path(HEXDOTS_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH
  REQUIRED)
set(web_json_dir ${CMAKE_BINARY_DIR}/json-include)
file(MAKE_DIRECTORY ${web_json_dir})
file(CREATE_LINK ${HEXDOTS_JSON_INCLUDE}/nlohmann ${web_json_dir}/nlohmann SYMBOLIC)

add_compile_options(-Wno-deprecated-experimental-coroutine -fexceptions)
add_link_options(-fexceptions)

function(hexdots_web_library name)
  set(srcs)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE dir_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND srcs ${dir_srcs})
  endforeach()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
  target_include_directories(${name} SYSTEM PUBLIC ${CMAKE_SOURCE_DIR}/cmake/web-include
    ${web_json_dir})
endfunction()

hexdots_web_library(hexdots_engine src/engine)
hexdots_web_library(hexdots_platform ${HEXDOTS_PLATFORM_DIR})
target_link_libraries(hexdots_platform PUBLIC hexdots_engine)
hexdots_web_library(hexdots_game src/game)
target_link_libraries(hexdots_game PUBLIC hexdots_engine)
hexdots_web_library(hexdots_scenes src/scenes)
target_link_libraries(hexdots_scenes PUBLIC hexdots_game)

# The page: hexdots.js + hexdots.wasm + hexdots.data (assets), beside the page's own files, are
# put together in page/; web/site.mjs makes the served site/ of them (names carrying the build's
# hash, each file stored compressed beside itself).
set(web_src ${CMAKE_SOURCE_DIR}/${HEXDOTS_PLATFORM_DIR})
set(web_page ${CMAKE_BINARY_DIR}/page)
set(web_out ${CMAKE_BINARY_DIR}/site)
get_filename_component(web_host_build ${HEXDOTS_HOST_ASSET_DIR} DIRECTORY)
add_executable(hexdots ${CMAKE_SOURCE_DIR}/src/app/web/WebMain.cpp
  ${CMAKE_SOURCE_DIR}/src/app/ProgramOptions.cpp ${CMAKE_SOURCE_DIR}/src/app/GameSetup.cpp)
target_include_directories(hexdots PRIVATE ${CMAKE_SOURCE_DIR}/src/app)
target_link_libraries(hexdots PRIVATE hexdots_scenes hexdots_platform)
set_target_properties(hexdots PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${web_page} SUFFIX ".js")
find_program(HEXDOTS_CWEBP cwebp REQUIRED)
set(web_pictures ${CMAKE_BINARY_DIR}/pictures)
add_custom_command(OUTPUT ${web_pictures}/.stamp
  COMMAND ${CMAKE_COMMAND} -DFROM=${HEXDOTS_HOST_ASSET_DIR}/sprites -DTO=${web_pictures}
    -DCWEBP=${HEXDOTS_CWEBP} -P ${CMAKE_SOURCE_DIR}/cmake/WebPictures.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${web_pictures}/.stamp
  DEPENDS ${HEXDOTS_HOST_ASSET_DIR}/.gen_assets.stamp ${CMAKE_SOURCE_DIR}/cmake/WebPictures.cmake
  COMMENT "Preparing the page's pictures" VERBATIM)
add_custom_target(hexdots_web_pictures DEPENDS ${web_pictures}/.stamp)
add_dependencies(hexdots hexdots_web_pictures)
target_link_options(hexdots PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432 -sMODULARIZE=1 -sEXPORT_NAME=HexDotsModule
  -sENVIRONMENT=web -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,stringToUTF8,lengthBytesUTF8,FS,addRunDependency,removeRunDependency
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  "--js-library=${web_src}/hexdots-library.js"
  "--preload-file=${HEXDOTS_HOST_ASSET_DIR}/music@/assets/music"
  "--preload-file=${web_pictures}@/assets/sprites"
  "--exclude-file=*.stamp" "--exclude-file=.stamp")
# Packed again whenever the generator has made the pictures and sounds anew.
set_property(TARGET hexdots APPEND PROPERTY LINK_DEPENDS ${web_src}/hexdots-library.js
  ${HEXDOTS_HOST_ASSET_DIR}/.gen_assets.stamp ${web_pictures}/.stamp)

# The page's static files: the page, its script, the service worker, manifest and icon.
set(web_static index.html hexdots-page.js hexdots-service-worker.js manifest.webmanifest icon.svg)
set(web_copied)
foreach(f ${web_static})
  add_custom_command(OUTPUT ${web_page}/${f} COMMAND ${CMAKE_COMMAND} -E copy ${web_src}/${f} ${web_page}/${f}
    DEPENDS ${web_src}/${f} VERBATIM)
  list(APPEND web_copied ${web_page}/${f})
endforeach()
# The app icons the host build drew, the MD5 library.
set(web_extra "${HEXDOTS_WEB_PACKAGES}/spark-md5/spark-md5.min.js|spark-md5.min.js")
foreach(icon icon-192.png icon-512.png icon-maskable-512.png apple-touch-icon.png)
  list(APPEND web_extra "${web_host_build}/app_icons/${icon}|${icon}")
endforeach()
foreach(pair ${web_extra})
  string(REPLACE "|" ";" parts "${pair}")
  list(GET parts 0 from)
  list(GET parts 1 to)
  add_custom_command(OUTPUT ${web_page}/${to} COMMAND ${CMAKE_COMMAND} -E copy ${from} ${web_page}/${to}
    DEPENDS ${from} VERBATIM)
  list(APPEND web_copied ${web_page}/${to})
endforeach()
# The host's picture NAME: the generator writes each as WebP or PNG, whichever is smaller.
function(hexdots_host_sprite name out)
  set(file ${HEXDOTS_HOST_ASSET_DIR}/sprites/${name}.webp)
  if(NOT EXISTS ${file})
    set(file ${HEXDOTS_HOST_ASSET_DIR}/sprites/${name}.png)
  endif()
  set(${out} ${file} PARENT_SCOPE)
endfunction()
hexdots_host_sprite(logo host_logo)
hexdots_host_sprite(bg0 host_background)
# The install prompt's screenshots, and the splash's logo and background the page paints
# before the game has loaded (small, written into the page itself), as WebP.
foreach(pair "${web_host_build}/app_icons/screenshot-menu.png|screenshot-menu.webp|-q;80"
             "${web_host_build}/app_icons/screenshot-game.png|screenshot-game.webp|-q;80"
             "${host_logo}|splash-logo.webp|-q;70;-resize;256;128"
             "${host_background}|splash-background.webp|-q;60;-resize;360;640")
  string(REPLACE "|" ";" parts "${pair}")
  list(GET parts 0 from)
  list(GET parts 1 to)
  list(SUBLIST parts 2 -1 options)
  add_custom_command(OUTPUT ${web_page}/${to}
    COMMAND ${HEXDOTS_CWEBP} -quiet ${options} ${from} -o ${web_page}/${to}
    DEPENDS ${from} VERBATIM)
  list(APPEND web_copied ${web_page}/${to})
endforeach()
# The label fonts as WOFF2 holding the characters the game draws (Latin with its punctuation);
# anything else a feed brings is drawn in the browser's own fonts.
find_program(HEXDOTS_FONT_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
  REQUIRED)
set(web_font_characters "U+0020-007E,U+00A0-00FF,U+2010-2027,U+2030-203A,U+20AC,U+2122,U+2190-2193,U+00D7")
foreach(pair "${HEXDOTS_FONT_PATH}|label.woff2" "${HEXDOTS_FONT_BOLD_PATH}|label-bold.woff2")
  string(REPLACE "|" ";" parts "${pair}")
  list(GET parts 0 from)
  list(GET parts 1 to)
  add_custom_command(OUTPUT ${web_page}/fonts/${to}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${web_page}/fonts
    COMMAND ${HEXDOTS_FONT_PYTHON} -m fontTools.subset ${from} --unicodes=${web_font_characters}
      --flavor=woff2 --layout-features=* --output-file=${web_page}/fonts/${to}
    DEPENDS ${from} VERBATIM)
  list(APPEND web_copied ${web_page}/fonts/${to})
endforeach()
find_program(HEXDOTS_NODE node NO_CMAKE_FIND_ROOT_PATH REQUIRED)
add_custom_command(OUTPUT ${web_out}/index.html
  COMMAND ${HEXDOTS_NODE} ${CMAKE_SOURCE_DIR}/web/site.mjs ${web_page} ${web_out}
  DEPENDS ${web_copied} hexdots ${CMAKE_SOURCE_DIR}/web/site.mjs
  COMMENT "Making the served site: hashed names, brotli and gzip" VERBATIM)
add_custom_target(hexdots_site ALL DEPENDS ${web_out}/index.html)
