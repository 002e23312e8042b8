# The libraries libzor links, each once: its imported target, the find_package arguments that
# give it, and what pkg-config gives for it. The host build finds and links them through
# zor_link_dependencies; the CMake package and zor.pc (cmake/zor_package.cmake) read the same
# entries for what libzor ended up linking.
#   zor_dependency(<imported target> FIND <find_package arguments> PKG <module> | LIBS <flags>)
function(zor_dependency target)
    cmake_parse_arguments(PARSE_ARGV 1 dep "" "" "FIND;PKG;LIBS")
    set_property(GLOBAL PROPERTY ZOR_DEP_FIND_${target} "${dep_FIND}")
    set_property(GLOBAL PROPERTY ZOR_DEP_PKG_${target} "${dep_PKG}")
    set_property(GLOBAL PROPERTY ZOR_DEP_LIBS_${target} "${dep_LIBS}")
    set_property(GLOBAL APPEND PROPERTY ZOR_DEP_KNOWN ${target})
endfunction()

zor_dependency(Threads::Threads FIND Threads LIBS -pthread)
zor_dependency(JPEG::JPEG FIND JPEG PKG libjpeg)
zor_dependency(PNG::PNG FIND PNG PKG libpng)
zor_dependency(GIF::GIF FIND GIF PKG libgif)
zor_dependency(SDL2::SDL2 FIND SDL2 CONFIG PKG sdl2)
zor_dependency(X11::X11 FIND X11 PKG x11)
zor_dependency(Freetype::Freetype FIND Freetype PKG freetype2)
zor_dependency(Fontconfig::Fontconfig FIND Fontconfig PKG fontconfig)
zor_dependency(harfbuzz::harfbuzz FIND harfbuzz CONFIG PKG harfbuzz)

# Looks <target> up by its entry, in the calling folder. REQUIRED stops the configure without
# it; otherwise the caller tests whether the target exists.
function(zor_find_dependency target)
    cmake_parse_arguments(PARSE_ARGV 1 find "REQUIRED" "" "")
    get_property(known GLOBAL PROPERTY ZOR_DEP_KNOWN)
    if(NOT target IN_LIST known)
        message(FATAL_ERROR " ${target} has no entry in cmake/zor_dependencies.cmake")
    endif()
    get_property(arguments GLOBAL PROPERTY ZOR_DEP_FIND_${target})
    if(find_REQUIRED)
        find_package(${arguments} REQUIRED)
    else()
        find_package(${arguments} QUIET)
    endif()
endfunction()

#   zor_link_dependencies(<target> PUBLIC|PRIVATE <imported target>...): finds each, required.
function(zor_link_dependencies consumer visibility)
    foreach(dependency ${ARGN})
        zor_find_dependency(${dependency} REQUIRED)
    endforeach()
    target_link_libraries(${consumer} ${visibility} ${ARGN})
endfunction()
