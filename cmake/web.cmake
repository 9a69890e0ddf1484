# The web page: the portable part of the core as a reactor module (no main: the page's worker
# calls its C interface, src/web/web_module.cpp), shrunk by binaryen's wasm-opt, and the
# page's plain files beside it in ${PROJECT_BINARY_DIR}/site, the scripts without their comment
# lines (cmake/site_files.py). Left out: the driver, the file reading and writing of each
# platform, and the hardening flags a WebAssembly module cannot take.
include(${PROJECT_SOURCE_DIR}/cmake/sources.cmake)
add_executable(borvale_web ${BORVALE_PORTABLE_SOURCES} src/web/heap.cpp src/web/web_module.cpp)
# The line engine in its compact form (draw/compact/line_form.h): one kind of mask, each loop once.
target_include_directories(borvale_web PRIVATE ${PROJECT_SOURCE_DIR}/src
                                               ${PROJECT_SOURCE_DIR}/src/draw/compact)
# The module never ends, so its globals need no destructors (which would bring in atexit, and
# with it the C library's allocator). Optimised across files at the link (4 KB smaller).
target_compile_options(borvale_web PRIVATE ${BORVALE_COMMON_FLAGS} -fno-exceptions
                       -fno-c++-static-destructors -Oz -flto)
if(BORVALE_WERROR)
  target_compile_options(borvale_web PRIVATE -Werror)
endif()
# The memory grows as a conversion needs it, to 256 MiB at most: a note of 64 MiB, the longest the
# page converts, is held once. A conversion that needs more ends in a trap, and the page says so.
target_link_options(borvale_web PRIVATE -mexec-model=reactor -flto -Wl,--strip-all -Wl,--gc-sections
                    -Wl,--max-memory=268435456)

find_program(BORVALE_WASM_OPT wasm-opt)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(site ${PROJECT_BINARY_DIR}/site)
set(page_files index.html style.css app.js converter.js worker.js borvale.js favicon.svg manifest.webmanifest
               sw.js)
set(site_files ${site}/borvale.wasm)
foreach(file IN LISTS page_files)
  list(APPEND site_files ${site}/${file})
endforeach()
if(BORVALE_WASM_OPT)
  # The module keeps nothing in its first kilobyte of memory (its data starts at 1024), which
  # lets wasm-opt fold more addresses.
  set(shrink ${BORVALE_WASM_OPT} -Oz --converge --low-memory-unused $<TARGET_FILE:borvale_web>
      -o ${site}/borvale.wasm)
else()
  set(shrink ${CMAKE_COMMAND} -E copy $<TARGET_FILE:borvale_web> ${site}/borvale.wasm)
endif()
add_custom_command(OUTPUT ${site_files}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${site}
  COMMAND ${shrink}
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/cmake/site_files.py . ${site} ${page_files}
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/web
  DEPENDS borvale_web ${PROJECT_SOURCE_DIR}/web/index.html ${PROJECT_SOURCE_DIR}/web/style.css
          ${PROJECT_SOURCE_DIR}/web/app.js ${PROJECT_SOURCE_DIR}/web/converter.js
          ${PROJECT_SOURCE_DIR}/web/worker.js
          ${PROJECT_SOURCE_DIR}/web/borvale.js ${PROJECT_SOURCE_DIR}/web/favicon.svg
          ${PROJECT_SOURCE_DIR}/web/manifest.webmanifest ${PROJECT_SOURCE_DIR}/web/sw.js
          ${PROJECT_SOURCE_DIR}/cmake/site_files.py
  VERBATIM)
add_custom_target(borvale_site ALL DEPENDS ${site_files})
