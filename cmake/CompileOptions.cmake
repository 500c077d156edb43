# One place for the compiler flags every target of the project shares.
add_library(kel_options INTERFACE)
target_compile_options(kel_options INTERFACE
    -Wall -Wextra -Wnon-virtual-dtor -Woverloaded-virtual -Wsuggest-override
    -Wimplicit-fallthrough -Werror=return-type
    # Float results must not depend on whether the compiler fuses multiply-adds.
    -ffp-contract=off)
if(KEL_WERROR)
    target_compile_options(kel_options INTERFACE -Werror)
endif()
if(ASAN)
    target_compile_options(kel_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
        -fno-sanitize-recover=undefined)
    target_link_options(kel_options INTERFACE -fsanitize=address,undefined)
endif()
