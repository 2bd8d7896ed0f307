# The browser build: the program as kalmiro.js and kalmiro.wasm beside its
# page, the documentation and the prime table, all static files in one
# folder that any web server can serve.

set(KALMIRO_WEB_DIR ${CMAKE_BINARY_DIR}/site CACHE PATH "Folder of the page's static files")
set(KALMIRO_WEB_SOURCE ${CMAKE_SOURCE_DIR}/platform/web)

add_executable(kalmiro ${CMAKE_SOURCE_DIR}/frame/main.cpp)
target_link_libraries(kalmiro PRIVATE ${KALMIRO_LIBS})
set_target_properties(kalmiro PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${KALMIRO_WEB_DIR} SUFFIX ".js")
# Asyncify lets the program sleep while it waits for a key or lets the page
# take its events; the stack it saves then is deep in the formula and plot
# code. The page's script is loaded before kalmiro.js and owns the canvas.
target_link_options(kalmiro PRIVATE
  -sASYNCIFY=1
  -sASYNCIFY_STACK_SIZE=1048576
  "-sASYNCIFY_IMPORTS=['kalmiro_page_wait_keys','kalmiro_page_yield','kalmiro_page_store','kalmiro_page_unstore']"
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=33554432
  -sENVIRONMENT=web
  -sFORCE_FILESYSTEM=1
  -sEXIT_RUNTIME=0
  "-sEXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency']"
  --js-library ${KALMIRO_WEB_SOURCE}/page_library.js)
set_property(TARGET kalmiro APPEND PROPERTY LINK_DEPENDS ${KALMIRO_WEB_SOURCE}/page_library.js)

# The page and the data files the program reads, copied beside it.
file(GLOB KALMIRO_PAGE_FILES CONFIGURE_DEPENDS ${KALMIRO_WEB_SOURCE}/page/*)
set(KALMIRO_PAGE_COPIES "")
foreach(file IN LISTS KALMIRO_PAGE_FILES KALMIRO_DOC KALMIRO_PRIME_TABLE)
  get_filename_component(name ${file} NAME)
  add_custom_command(
    OUTPUT ${KALMIRO_WEB_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${file} ${KALMIRO_WEB_DIR}/${name}
    DEPENDS ${file}
    VERBATIM)
  list(APPEND KALMIRO_PAGE_COPIES ${KALMIRO_WEB_DIR}/${name})
endforeach()
add_custom_target(web_page ALL DEPENDS ${KALMIRO_PAGE_COPIES})
add_dependencies(kalmiro web_page)
