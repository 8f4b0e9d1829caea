# Shared compile settings for every target of the project.
function(tallerbox_strict target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
        -Wcast-align -Wunused -Wnull-dereference -Wdouble-promotion -Wformat=2
        -Wimplicit-fallthrough -Wmisleading-indentation -Wduplicated-cond
        -Wlogical-op -Wuseless-cast)
    if(TALLERBOX_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    target_compile_definitions(${target} PRIVATE
        QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_URL_CAST_FROM_STRING
        QT_NO_CAST_FROM_BYTEARRAY QT_USE_QSTRINGBUILDER QT_STRICT_ITERATORS)
endfunction()

# A layer library: a static library when it has sources, an interface library while it has none yet.
function(tallerbox_layer target)
    cmake_parse_arguments(L "" "" "SOURCES;LINKS;INCLUDES" ${ARGN})
    # A layer links only layers defined before it: src/CMakeLists.txt lists them bottom-up.
    foreach(link IN LISTS L_LINKS)
        if(link MATCHES "^tallerbox_" AND NOT TARGET ${link})
            message(FATAL_ERROR "${target} links ${link}, which is not defined before it: "
                                "a layer may link only the layers listed before it.")
        endif()
    endforeach()
    if(NOT L_INCLUDES)
        set(L_INCLUDES ${CMAKE_CURRENT_SOURCE_DIR})
    endif()
    if(L_SOURCES)
        add_library(${target} STATIC ${L_SOURCES})
        target_include_directories(${target} PUBLIC ${L_INCLUDES})
        target_link_libraries(${target} PUBLIC ${L_LINKS})
        tallerbox_strict(${target})
    else()
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${L_INCLUDES})
        target_link_libraries(${target} INTERFACE ${L_LINKS})
    endif()
endfunction()
