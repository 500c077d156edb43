# kel_layer_sources(VAR dir...): every .cpp below the given folders, so adding a file needs no edit here.
function(kel_layer_sources out)
    set(result)
    foreach(dir IN LISTS ARGN)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
        list(APPEND result ${found})
    endforeach()
    set(${out} ${result} PARENT_SCOPE)
endfunction()

# kel_test(NAME DIR LIBS... [WHOLE_RUN_PARTS n] [WHOLE_RUN_LEAVES_OUT pattern]): one GoogleTest program for
# a layer, its tests discovered by CTest.
function(kel_test name dir)
    cmake_parse_arguments(T "" "WHOLE_RUN_PARTS;WHOLE_RUN_LEAVES_OUT" "" ${ARGN})
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
    if(NOT srcs)
        return()
    endif()
    add_executable(${name} ${srcs})
    add_dependencies(${name} layer_check)
    target_link_libraries(${name} PRIVATE ${T_UNPARSED_ARGUMENTS} kel_test_support GTest::gtest GTest::gmock kel_options)
    # The test main sets the environment (data folders, library path, headless Qt) itself.
    gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} DISCOVERY_TIMEOUT 60)
    # Each test above runs in a process of its own; here they all run in one, in an order shuffled anew on
    # every run, so a test that leaves state behind for another fails. The run prints the number its order
    # was drawn from: --gtest_shuffle --gtest_random_seed=<number> runs the tests in that order again. A high
    # cost starts these long runs first, beside the short ones, so that a parallel run does not end waiting
    # for one of them. A program whose whole run would take longer than that on a busy machine runs it in
    # parts (GoogleTest's shards: GTEST_TOTAL_SHARDS=<parts> GTEST_SHARD_INDEX=<part - 1>), each part's tests
    # in one process, side by side; tests that can take nothing from another in the same process (the
    # pattern) may be left to their own runs.
    set(arguments --gtest_shuffle)
    if(T_WHOLE_RUN_LEAVES_OUT)
        list(APPEND arguments "--gtest_filter=-${T_WHOLE_RUN_LEAVES_OUT}")
    endif()
    if(NOT T_WHOLE_RUN_PARTS OR T_WHOLE_RUN_PARTS LESS 2)
        add_test(NAME "${name} whole, shuffled" COMMAND ${name} ${arguments} WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
        set_tests_properties("${name} whole, shuffled" PROPERTIES TIMEOUT 1800 COST 100000)
        return()
    endif()
    foreach(part RANGE 1 ${T_WHOLE_RUN_PARTS})
        math(EXPR index "${part} - 1")
        set(test "${name} whole, shuffled, part ${part} of ${T_WHOLE_RUN_PARTS}")
        add_test(NAME "${test}" COMMAND ${name} ${arguments} WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
        set_tests_properties("${test}" PROPERTIES TIMEOUT 1800 COST 100000
            ENVIRONMENT "GTEST_TOTAL_SHARDS=${T_WHOLE_RUN_PARTS};GTEST_SHARD_INDEX=${index}")
    endforeach()
endfunction()

# kel_layer(NAME DIRS dir... LINKS lib...): the static library of one layer, built from its folders.
function(kel_layer name)
    cmake_parse_arguments(L "" "" "DIRS;LINKS" ${ARGN})
    kel_layer_sources(srcs ${L_DIRS})
    if(srcs)
        add_library(${name} STATIC ${srcs})
        add_dependencies(${name} layer_check)
        target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
        target_link_libraries(${name} PUBLIC ${L_LINKS} PRIVATE kel_options)
    else()
        # A layer whose folders are still empty links through to the layers below it.
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${L_LINKS})
    endif()
endfunction()
