kel_fuzz(DataBaseReader genealogy SHARED gedcom corpora/ged)
# The database library is loaded by path at run time, as the program loads it.
add_dependencies(fuzz_DataBaseReader KdFuncn)
target_compile_definitions(fuzz_DataBaseReader PRIVATE KEL_FUZZ_KDFUNCN="$<TARGET_FILE:KdFuncn>")
