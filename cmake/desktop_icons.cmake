# The pictures of the class icon at the sizes a desktop shows: installed into the icon theme
# (desktop/CMakeLists.txt) and compiled into the program for its window's icon. The 32-pixel
# picture is the class icon itself, so it is not compiled in twice.
set(VERSOLA_ICON_SIDES 16 22 24 32 48 64 128 256)
set(VERSOLA_ICON_DIR ${CMAKE_SOURCE_DIR}/resources/icons/desktop)

set(pictures "")
set(picture_files "")
foreach(side IN LISTS VERSOLA_ICON_SIDES)
  if(NOT side EQUAL 32)
    list(APPEND pictures "${side}=${VERSOLA_ICON_DIR}/versola-${side}.png")
    list(APPEND picture_files "${VERSOLA_ICON_DIR}/versola-${side}.png")
  endif()
endforeach()
string(REPLACE ";" "|" pictures "${pictures}")
set(pictures_include ${CMAKE_BINARY_DIR}/generated/resources/versola_pictures.inc)
add_custom_command(
  OUTPUT ${pictures_include}
  COMMAND ${CMAKE_COMMAND} -DOUTPUT=${pictures_include} -DTABLE=versola_pictures
          "-DPICTURES=${pictures}" -P ${CMAKE_SOURCE_DIR}/cmake/embed_pictures.cmake
  DEPENDS ${picture_files} ${CMAKE_SOURCE_DIR}/cmake/embed_pictures.cmake
  COMMENT "Compiling in the icon's pictures"
  VERBATIM)
target_sources(versola_resources PRIVATE ${pictures_include})
target_include_directories(versola_resources PRIVATE ${CMAKE_BINARY_DIR}/generated)
