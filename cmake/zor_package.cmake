# libzor as a user builds against it: the runtime with the host layer folded in, static and
# shared, its public headers under include/zor, the CMake package (zor::zor) and pkg-config files.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# The host layer is not built where the platform has the API itself (Windows).
set(zor_parts zor zorpixels)
if(TARGET zorhost)
    list(APPEND zor_parts zorhost)
endif()
set_target_properties(${zor_parts} PROPERTIES POSITION_INDEPENDENT_CODE ON)

# Everything the parts link besides each other is what libzor links.
set(zor_links "")
set(zor_objects "")
foreach(part ${zor_parts})
    get_target_property(links ${part} LINK_LIBRARIES)
    if(links)
        list(APPEND zor_links ${links})
    endif()
    list(APPEND zor_objects $<TARGET_OBJECTS:${part}>)
endforeach()
list(REMOVE_ITEM zor_links ${zor_parts})
list(REMOVE_DUPLICATES zor_links)

# How a user's build finds each of them: its entry in cmake/zor_dependencies.cmake.
set(ZOR_FIND_DEPENDENCIES "")
set(zor_pc_modules "")
set(zor_pc_flags "")
get_property(zor_known GLOBAL PROPERTY ZOR_DEP_KNOWN)
foreach(link ${zor_links})
    if(link IN_LIST zor_known)
        get_property(find GLOBAL PROPERTY ZOR_DEP_FIND_${link})
        get_property(module GLOBAL PROPERTY ZOR_DEP_PKG_${link})
        get_property(flags GLOBAL PROPERTY ZOR_DEP_LIBS_${link})
        # Imported targets are seen only in the folder that found them: find them here too.
        zor_find_dependency(${link} REQUIRED)
        list(JOIN find " " find)
        string(APPEND ZOR_FIND_DEPENDENCIES "find_dependency(${find})\n")
    elseif(link MATCHES "::")
        message(FATAL_ERROR " libzor links ${link}: give it an entry in cmake/zor_dependencies.cmake")
    else()
        # A system library by name (the platform's own on Windows) or a linker flag.
        set(module "")
        set(flags ${link})
        if(link MATCHES "^[A-Za-z0-9_.+-]+$" AND NOT link MATCHES "^-")
            set(flags -l${link})
        endif()
    endif()
    list(APPEND zor_pc_modules ${module})
    list(APPEND zor_pc_flags ${flags})
endforeach()
list(JOIN zor_pc_modules " " zor_pc_modules)
list(JOIN zor_pc_flags " " zor_pc_flags)

# The build tree's <zor/graphics.h>, for programs that add this tree with add_subdirectory.
set(zor_build_include ${PROJECT_BINARY_DIR}/include)
file(CONFIGURE OUTPUT ${zor_build_include}/zor/graphics.h
     CONTENT "// The public header as installed programs include it.\n#include \"runtime/graphics.h\"\n")

add_library(zor_static STATIC ${zor_objects})
add_library(zor_shared SHARED ${zor_objects})
target_link_libraries(zor_static PUBLIC ${zor_links})
target_link_libraries(zor_shared PRIVATE ${zor_links})
set_target_properties(zor_static PROPERTIES OUTPUT_NAME zor EXPORT_NAME static)
set_target_properties(zor_shared PROPERTIES OUTPUT_NAME zor EXPORT_NAME shared
                      VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
foreach(lib zor_static zor_shared)
    target_include_directories(${lib} INTERFACE
        $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}> $<BUILD_INTERFACE:${zor_build_include}>
        $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>
        $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/zor>)
endforeach()
add_library(zor::zor ALIAS zor_static)

# The public headers: graphics.h and every header it reaches through #include "...", at their
# own paths under include/zor (which is on the include path, so those includes resolve).
function(zor_header_closure header out)
    set(seen ${${out}})
    if(header IN_LIST seen)
        return()
    endif()
    list(APPEND seen ${header})
    file(STRINGS ${PROJECT_SOURCE_DIR}/${header} lines REGEX "^#include \"")
    foreach(line ${lines})
        string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" included "${line}")
        if(EXISTS ${PROJECT_SOURCE_DIR}/${included})
            zor_header_closure(${included} seen)
        endif()
    endforeach()
    set(${out} ${seen} PARENT_SCOPE)
endfunction()
set(zor_headers "")
zor_header_closure(runtime/graphics.h zor_headers)
foreach(header ${zor_headers})
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                 ${PROJECT_SOURCE_DIR}/${header})
    if(header STREQUAL "runtime/graphics.h")
        set(destination zor)
    else()
        get_filename_component(folder ${header} DIRECTORY)
        set(destination zor/${folder})
    endif()
    install(FILES ${header} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${destination})
endforeach()

install(TARGETS zor_static zor_shared EXPORT zorTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
set(zor_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/zor)
install(EXPORT zorTargets NAMESPACE zor:: DESTINATION ${zor_cmake_dir})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/zorConfig.cmake.in
    ${PROJECT_BINARY_DIR}/zorConfig.cmake INSTALL_DESTINATION ${zor_cmake_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/zorConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/zorConfig.cmake ${PROJECT_BINARY_DIR}/zorConfigVersion.cmake
        DESTINATION ${zor_cmake_dir})

# zor.pc links the shared library, zor-static.pc the archive with what it needs.
function(zor_pkg_config name kind)
    set(ZOR_PC_NAME ${name})
    set(ZOR_PC_KIND ${kind})
    # Relative to the .pc file, so the files stay right under any --prefix at install time.
    file(RELATIVE_PATH ZOR_PC_PREFIX_FROM_PCDIR /root/${CMAKE_INSTALL_LIBDIR}/pkgconfig /root)
    if(kind STREQUAL "shared")
        set(ZOR_PC_REQUIRES "")
        set(ZOR_PC_REQUIRES_PRIVATE "${zor_pc_modules}")
        set(ZOR_PC_LIBS "-L\${libdir} -lzor")
        set(ZOR_PC_LIBS_PRIVATE "${zor_pc_flags}")
    else()
        set(ZOR_PC_REQUIRES "${zor_pc_modules}")
        set(ZOR_PC_REQUIRES_PRIVATE "")
        set(ZOR_PC_LIBS "\${libdir}/libzor.a ${zor_pc_flags}")
        set(ZOR_PC_LIBS_PRIVATE "")
    endif()
    configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/zor.pc.in ${PROJECT_BINARY_DIR}/${name}.pc @ONLY)
    install(FILES ${PROJECT_BINARY_DIR}/${name}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endfunction()
zor_pkg_config(zor shared)
zor_pkg_config(zor-static static)
