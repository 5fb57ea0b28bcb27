# Build helpers: warnings, sanitizers, libraries from folders, and test programs.

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    add_compile_options(-Wall -Wextra -Wno-unused-parameter)
endif()

if(VANTORO_SANITIZE STREQUAL "address")
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
elseif(VANTORO_SANITIZE STREQUAL "thread")
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
elseif(VANTORO_SANITIZE STREQUAL "fuzzer")
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
    add_link_options(-fsanitize=address,undefined)
endif()

# vantoro_library(name DIRS dir... | FILES pattern... [EXCLUDE pattern...] [LIBS lib...])
# A static library of every .cpp under the folders (or among the files that the patterns, relative
# to the top folder, match: a layer that shares a folder with the one above it); an interface
# library while they hold none. Includes name their folder ("core/KC_RENDER.h"). The library
# sees only its own folders or files and those of the Vantoro libraries in LIBS (and theirs): its
# include path is a view, a folder of links to them, so an include that points up is not found.
function(vantoro_library name)
    cmake_parse_arguments(L "" "" "DIRS;FILES;EXCLUDE;LIBS" ${ARGN})
    set(sources "")
    foreach(dir IN LISTS L_DIRS)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
        list(APPEND sources ${found})
    endforeach()
    set(files "")
    foreach(pattern IN LISTS L_FILES)
        file(GLOB found CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/${pattern})
        list(APPEND files ${found})
    endforeach()
    foreach(file IN LISTS files)
        if(file MATCHES "\\.cpp$")
            list(APPEND sources ${PROJECT_SOURCE_DIR}/${file})
        endif()
    endforeach()
    foreach(pattern IN LISTS L_EXCLUDE)
        file(GLOB found ${PROJECT_SOURCE_DIR}/${pattern})
        if(found)
            list(REMOVE_ITEM sources ${found})
        endif()
    endforeach()

    set(seen ${L_DIRS} ${files})
    foreach(lib IN LISTS L_LIBS)
        get_property(below GLOBAL PROPERTY VANTORO_SEES_${lib})
        list(APPEND seen ${below})
    endforeach()
    list(REMOVE_DUPLICATES seen)
    set_property(GLOBAL PROPERTY VANTORO_SEES_${name} ${seen})
    set(view ${CMAKE_BINARY_DIR}/layers/${name})
    file(REMOVE_RECURSE ${view})
    foreach(entry IN LISTS seen)
        # A file inside a folder that the view already links is seen through that link.
        set(covered FALSE)
        get_filename_component(parent ${entry} DIRECTORY)
        while(parent)
            if(parent IN_LIST seen)
                set(covered TRUE)
            endif()
            get_filename_component(parent ${parent} DIRECTORY)
        endwhile()
        if(NOT covered)
            get_filename_component(parent ${view}/${entry} DIRECTORY)
            file(MAKE_DIRECTORY ${parent})
            file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${entry} ${view}/${entry} SYMBOLIC)
        endif()
    endforeach()

    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${view})
        target_link_libraries(${name} PUBLIC ${L_LIBS})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${view})
        target_link_libraries(${name} INTERFACE ${L_LIBS})
    endif()
endfunction()

set(VANTORO_XVFB ${PROJECT_SOURCE_DIR}/tools/with-xvfb.sh)
# intercept_tls_get_addr=0: the sanitizer runtime guesses the extent of a library's thread-local
# block from the 16 bytes before it when the block starts 16 bytes into a page; a block that
# glibc took from ASan's heap then yields the allocator's chunk header as a range, and the leak
# scan at exit stops on it. Unintercepted, those blocks are scanned as the heap chunks they are.
# The GL driver's blocks hit this now and then in every process that draws.
set(VANTORO_TEST_ENV
    "ALSOFT_DRIVERS=null"
    "SDL_AUDIODRIVER=dummy"
    "VANTORO_NO_DIALOGS=1"
    "VANTORO_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
    "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0:intercept_tls_get_addr=0"
    "TSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/tsan.supp"
    "UBSAN_OPTIONS=print_stacktrace=1")

# Test sources see the whole tree ("tests/support/...", any library's headers) and know where it is.
function(vantoro_test_target target)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
    target_compile_definitions(${target} PRIVATE VANTORO_SOURCE_ROOT="${PROJECT_SOURCE_DIR}")
endfunction()

# vantoro_test_program(name DIRS dir... LIBS lib...)
# One GoogleTest program from tests/<dir>/*.cpp. Suites named *Display run in a second CTest
# entry on a private Xvfb server; all others run without a display.
# tests/<dir>/bench/*.cpp become the benchmark program <name>_bench (built, not run by CTest).
# tests/<dir>/stress/*.cpp become the GoogleTest program <name>_stress (label "stress").
# tests/<dir>/fuzz/*.cpp become libFuzzer targets in the fuzzer build (label "fuzz").
# ALONE names *Display suites that run in a CTest entry of their own, <name>_<suite>, instead,
# with the program arguments ALONE_ARGS.
function(vantoro_test_program name)
    cmake_parse_arguments(T "" "" "DIRS;LIBS;ALONE;ALONE_ARGS" ${ARGN})
    set(tests "")
    set(benches "")
    set(stress "")
    set(fuzzers "")
    foreach(dir IN LISTS T_DIRS)
        file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
        list(APPEND tests ${found})
        file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/bench/*.cpp)
        list(APPEND benches ${found})
        file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/stress/*.cpp)
        list(APPEND stress ${found})
        file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/fuzz/*.cpp)
        list(APPEND fuzzers ${found})
    endforeach()

    if(VANTORO_SANITIZE STREQUAL "fuzzer")
        foreach(src IN LISTS fuzzers)
            get_filename_component(fname ${src} NAME_WE)
            add_executable(fuzz_${fname} ${src})
            vantoro_test_target(fuzz_${fname})
            target_link_libraries(fuzz_${fname} PRIVATE ${T_LIBS})
            target_link_options(fuzz_${fname} PRIVATE -fsanitize=fuzzer)
            add_dependencies(vantoro_fuzz fuzz_${fname})
            # New inputs go to the first corpus folder, in the build tree; the committed seeds stay as they are,
            # and each stays in the run's corpus even when an earlier one reached the same code (a seed that
            # feeds one of several files behaves like the others until it is mutated).
            set(found_dir ${CMAKE_CURRENT_BINARY_DIR}/fuzz_found/${fname})
            file(MAKE_DIRECTORY ${found_dir})
            add_test(NAME fuzz_${fname}
                COMMAND fuzz_${fname} -max_total_time=30 -rss_limit_mb=2048 -keep_seed=1
                        ${found_dir} ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_corpus/${fname})
            set_tests_properties(fuzz_${fname} PROPERTIES LABELS fuzz ENVIRONMENT "${VANTORO_TEST_ENV}")
        endforeach()
        return()
    endif()

    if(stress)
        add_executable(${name}_stress ${stress})
        vantoro_test_target(${name}_stress)
        target_link_libraries(${name}_stress PRIVATE ${T_LIBS} GTest::gtest_main GTest::gmock)
        add_dependencies(vantoro_stress ${name}_stress)
        add_test(NAME ${name}_stress COMMAND ${name}_stress)
        set_tests_properties(${name}_stress PROPERTIES LABELS stress ENVIRONMENT "${VANTORO_TEST_ENV}")
    endif()
    if(VANTORO_SANITIZE STREQUAL "thread")
        return()
    endif()

    if(tests)
        add_executable(${name} ${tests})
        vantoro_test_target(${name})
        target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main GTest::gmock)
        add_test(NAME ${name} COMMAND ${name} --gtest_filter=-*Display.*)
        set(display_filter "*Display.*")
        set(entries ${name} ${name}_display)
        if(T_ALONE)
            list(TRANSFORM T_ALONE APPEND ".*" OUTPUT_VARIABLE alone_patterns)
            list(JOIN alone_patterns ":" alone_joined)
            string(APPEND display_filter "-${alone_joined}")
        endif()
        add_test(NAME ${name}_display COMMAND ${VANTORO_XVFB} $<TARGET_FILE:${name}> --gtest_filter=${display_filter})
        foreach(suite IN LISTS T_ALONE)
            add_test(NAME ${name}_${suite} COMMAND ${VANTORO_XVFB} $<TARGET_FILE:${name}> --gtest_filter=${suite}.* ${T_ALONE_ARGS})
            list(APPEND entries ${name}_${suite})
        endforeach()
        set_tests_properties(${entries} PROPERTIES LABELS unit ENVIRONMENT "${VANTORO_TEST_ENV}")
    endif()
    if(benches)
        add_executable(${name}_bench ${benches})
        vantoro_test_target(${name}_bench)
        target_link_libraries(${name}_bench PRIVATE ${T_LIBS} benchmark::benchmark_main)
    endif()
endfunction()
