# One place for the compiler flags every target of the project shares: kel_warnings for all, kel_options
# with the sanitizers besides for all but the few that must run on the system's own allocator.
add_library(kel_warnings INTERFACE)
target_compile_options(kel_warnings INTERFACE
    -Wall -Wextra -Wnon-virtual-dtor -Woverloaded-virtual -Wsuggest-override
    -Wimplicit-fallthrough -Werror=return-type
    # Float results must not depend on whether the compiler fuses multiply-adds.
    -ffp-contract=off)
# GCC 12 warns of overlapping copies inside an optimised "text" + std::string, which cannot overlap: a
# known false positive of that version, fixed in the next.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(kel_warnings INTERFACE -Wno-restrict)
endif()
if(KEL_WERROR)
    target_compile_options(kel_warnings INTERFACE -Werror)
endif()
add_library(kel_sanitizers INTERFACE)
if(ASAN)
    target_compile_options(kel_sanitizers INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
        -fno-sanitize-recover=undefined)
    target_link_options(kel_sanitizers INTERFACE -fsanitize=address,undefined)
elseif(UBSAN)
    target_compile_options(kel_sanitizers INTERFACE -fsanitize=undefined -fno-sanitize-recover=undefined)
    target_link_options(kel_sanitizers INTERFACE -fsanitize=undefined)
endif()
add_library(kel_options INTERFACE)
target_link_libraries(kel_options INTERFACE kel_warnings kel_sanitizers)
